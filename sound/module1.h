// SPDX-License-Identifier: MIT
// Names kept from the program's design (Form1, Text1, KeyAscii...): docs/hacking.md.
#pragma once

#include "check/effect_player.h"

#include <QString>
#include <QStringList>

class EffectPlayback;
class QThread;

// Plays the check's sound effects, WAV files in the working folder, through
// the PulseAudio library on the default audio output. All work with files
// and the sound server happens on a thread of its own, so no call here ever
// waits for either. Create and destroy it while a QCoreApplication exists.
class Module1 : public EffectPlayer {
public:
    // Starts the sound thread, which at once connects to the sound server
    // (never starting one) and reads the files of the working folder named
    // soundNames, the sounds that will be played, so that the first effect
    // starts as quickly as any other. Other files of the folder are read only
    // when asked for. Returns at once.
    explicit Module1(const QStringList &soundNames);
    // Stops the sound playing. Waits at most a quarter of a second for the
    // sound thread; one held up (in a file, in the sound server library) is
    // left behind, and the process then ends as soon as it exits, with its
    // exit status but without the libraries' clean-up at exit.
    ~Module1() override;
    Module1(const Module1 &) = delete;
    Module1 &operator=(const Module1 &) = delete;

    // Returns at once. Plays the file SoundName of the working folder as it
    // stands at the call, kept decoded while it is unchanged. A new sound
    // stops the one still playing, so at most one effect sounds at a time.
    // Asked for before the sound server is reached or while a stream is being
    // opened, the latest sound waits and plays once it can. A missing,
    // unreadable or unplayable file, no audio device and no sound server are
    // all silent: nothing is reported (see TOVELIN_SOUND_MESSAGES in the
    // README) and nothing else is printed, but for one line when a sound is
    // longer than a sound effect is kept (sound_file_decoding.h).
    void PlayEffect(const QString &SoundName) override;

private:
    EffectPlayback *playback_;  // used by thread_; deleted once it has ended
    QThread *thread_;
};
