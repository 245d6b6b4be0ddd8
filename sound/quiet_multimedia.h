// SPDX-License-Identifier: MIT
#pragma once

// A sound that cannot be played is silent, yet Qt Multimedia reports a missing
// sound server, a failed stream and the like as warnings on the terminal, most
// of them in the default category. These two calls keep them off it.

// Installs, once per process, a message handler that drops the debug, info and
// warning messages of the qt.multimedia categories and those raised on a
// thread marked with markSoundThread() or on a thread of the PulseAudio client
// library. Critical and fatal messages, and all other messages, go on to the
// handler installed before. With the environment variable
// TOVELIN_SOUND_MESSAGES set to anything but empty, installs nothing, so that
// every message shows.
void quietMultimediaMessages();

// Marks the calling thread as one that does nothing but play sounds.
void markSoundThread();
