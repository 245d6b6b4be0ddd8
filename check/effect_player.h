// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include <QString>

// Plays the sound effects of the check. PlayEffect returns at once; a sound
// that cannot be played is silent, and a new sound replaces one still playing.
class EffectPlayer {
public:
    virtual ~EffectPlayer() = default;
    // SoundName is a bare WAV file name such as "pin.wav", looked for in the
    // working folder.
    virtual void PlayEffect(const QString &SoundName) = 0;
};
