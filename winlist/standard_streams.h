// SPDX-License-Identifier: MIT
#pragma once

// Which of the standard streams the program was started without.
struct ClosedStandardStreams {
    bool input = false;
    bool output = false;
    bool error = false;
};

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (input
// for reading, output and error for writing) and says which were closed.
// Called first thing in main, before any library opens a file or a socket:
// one that took a free standard descriptor would receive what is written to
// the stream (a warning written into the display server's connection hangs
// the window). A descriptor /dev/null cannot be opened for stays closed.
ClosedStandardStreams openClosedStandardStreams();
