// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

// The files that come with the program are found where `cmake --install`
// and the package lay them out, seen from the program's own folder, or, for
// a program run from its build, in the checkout.

// The folder of the sample list and sounds: the installed examples folder or
// the checkout's examples/. Empty when neither is there.
QString samplesFolder();

// The README: the installed one or the checkout's. Empty when neither is
// there.
QString readmeFile();

// Copies the sample plovane.dat and the sounds of the check (effectSoundNames)
// from `samples` into the working folder. A file of the same name already
// there is kept as it is: a file is only ever created, never replaced. On
// failure, returns why, in Japanese; the files copied so far stay.
std::optional<QString> copySampleFiles(const QString &samples);
