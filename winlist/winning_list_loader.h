#pragma once

#include "winlist/load_error.h"

#include <QByteArray>

#include <optional>

struct CheckState;
class CheckView;

inline constexpr char WinningListFileName[] = "plovane.dat";

// The main window's load event: reads "plovane.dat" in `folder` (the bytes
// of its path, "." for the working folder; see ReadListFile) once, shows its
// title through SetLabel5 and its entries, as read, through SetText2, and
// fills the check state: Entries and Candidates hold the entries with the
// group mark 組 dropped (一等 45組123456 is kept as 一等 45123456), and the
// check stands at its start. `state` must be fresh (zero and empty).
// On failure, returns why; the operations already made stay made.
std::optional<LoadError> LoadWinningList(const QByteArray &folder, CheckState &state, CheckView &view);
