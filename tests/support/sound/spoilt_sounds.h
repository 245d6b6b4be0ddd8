// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Writes into `folder` one file of each kind no sound effect can be played
// from: garbage.wav (RIFF WAVE bytes that hold no sound), empty.wav,
// unknown.wav (a WAV file of a form no decoder knows), folder.wav (a
// folder), pipe.wav (a named pipe, which would wait for a writer that never
// comes), device.wav (a link to /dev/null) and huge.wav (a playable file too
// large to be an effect). missing.wav is not there. Ends the test program
// when one cannot be made.
void writeSpoiltSounds(const QString &folder);
