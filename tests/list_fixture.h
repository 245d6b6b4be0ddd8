#pragma once

#include "check/check_state.h"
#include "cli/recording_view.h"
#include "winlist/load_error.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// The bytes a Japanese Windows editor would save for `text`.
QByteArray cp932(const QString &text);

// `lines` joined and ended with CR LF, in code page 932.
QByteArray cp932Lines(const QStringList &lines);

// A working folder of its own holding plovane.dat.
class ListFolder {
public:
    explicit ListFolder(const QByteArray &listBytes);
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A list loaded into a fresh state, with the operations the loader made.
struct LoadedList {
    CheckState state;
    RecordingView view;
    std::optional<LoadError> error;
};

LoadedList LoadList(const QByteArray &listBytes);

// Entries(1..TousenSu) and Candidates(1..CandidateCount) as lists.
QStringList EntriesOf(const CheckState &state);
QStringList CandidatesOf(const CheckState &state);
