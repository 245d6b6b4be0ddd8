// SPDX-License-Identifier: MIT
#pragma once

#include "check/effect_player.h"

#include <QString>

class EffectPlayback;
class QThread;

// Plays the check's sound effects, WAV files in the working folder, through
// Qt Multimedia on the default audio output. All work with files and the
// sound server happens on a thread of its own, so no call here ever waits for
// either. Create and destroy it while a QCoreApplication exists. The first
// Module1 of a process installs a message handler that keeps Qt Multimedia's
// routine warnings off the terminal (see quiet_multimedia.h).
class Module1 : public EffectPlayer {
public:
    Module1();
    // Stops the sound playing. Waits at most a quarter of a second for the
    // sound thread; one held up by a sound server that does not answer is
    // left behind. The process then ends as soon as it exits, with its exit
    // status but without the libraries' clean-up at exit, which would wait
    // for such a server and may abort with one that answers.
    ~Module1() override;
    Module1(const Module1 &) = delete;
    Module1 &operator=(const Module1 &) = delete;

    // Call once, after the main window is shown, with the names of the
    // sounds that will be played. Returns at once; in the background connects
    // to the sound server and reads those files of the working folder, so
    // that the first effect starts as quickly as any other. Other files of the
    // folder are never read.
    void prepare(const QStringList &soundNames);

    // Returns at once. Plays the file SoundName of the working folder as it
    // stands at the call, cached while it is unchanged. A new sound stops the
    // one still playing, so at most one effect sounds at a time. A missing,
    // unreadable or unplayable file, no audio device and no sound server are
    // all silent: nothing is reported, nothing is printed.
    void PlayEffect(const QString &SoundName) override;

private:
    QThread *thread_;
    EffectPlayback *playback_;  // lives on thread_, deleted there when it finishes
};
