// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

// Where the sound server is reached, found without making anything: asked
// with nothing running, the PulseAudio library makes its runtime folders and
// files in the user's home or /tmp to look for one.
//
// An empty address leaves the choice to the library: when PULSE_SERVER names
// a server, or the socket of the user's own server (PulseAudio, or PipeWire's
// PulseAudio service) is there in the user's runtime folder. Else the address
// of the system-wide server's socket when it is there; nothing when no server
// is to be found.
std::optional<QByteArray> soundServerAddress();
