// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <optional>

// The folder of the sample list and sounds that come with the program: the
// installed examples folder, found from the program's own folder as
// `cmake --install` and the package lay them out, or, for a program run from
// its build, the checkout's examples/. Empty when neither is there.
QString samplesFolder();

// Copies the sample plovane.dat and the sounds of the check (effectSoundNames)
// from `samples` into the working folder. A file of the same name already
// there is kept as it is: a file is only ever created, never replaced. On
// failure, returns why, in Japanese; the files copied so far stay.
std::optional<QString> copySampleFiles(const QString &samples);
