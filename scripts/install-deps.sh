#!/bin/bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages Tovelin needs to build, run and test.
set -euo pipefail
echo "install-deps: installing Debian packages for Tovelin" >&2

if [ "$(id -u)" -ne 0 ]; then
    exec sudo bash "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
# libpulse-dev: sounds are played through the PulseAudio client library (which
# PipeWire's PulseAudio service serves too); libsndfile1-dev: sound files are
# read with libsndfile.
# pulseaudio and pulseaudio-utils (parec, pactl): the sound tests start a
# PulseAudio server of their own and record what it plays. dpkg-dev and file:
# CPack computes the package's dependencies with them; lintian,
# desktop-file-utils and appstream check the package. libxcb-xtest0-dev and
# libxcb-damage0-dev: the window benchmarks type into the window under Xvfb
# and watch it mapped and drawn. qt6-wayland lets the program run on Wayland;
# weston is the headless compositor its test starts. xdotool presses real keys
# on the test's X server. dbus-daemon (dbus-run-session), dbus-bin (dbus-send)
# and at-spi2-core give the accessibility bridge a session and an
# accessibility bus.
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev libpulse-dev libgl-dev libsndfile1-dev \
    fonts-ipafont-mincho fonts-ipafont-gothic \
    libbenchmark-dev clang libclang-rt-14-dev \
    pulseaudio pulseaudio-utils \
    xvfb xauth xdotool libxcb-xtest0-dev libxcb-damage0-dev \
    qt6-wayland weston \
    dbus-daemon dbus-bin at-spi2-core \
    dpkg-dev file lintian desktop-file-utils appstream \
    > /dev/null
echo "install-deps: done" >&2
