#!/bin/bash
# Installs the Debian 12 packages Tovelin needs to build, run and test.
set -euo pipefail
echo "install-deps: installing Debian packages for Tovelin" >&2

if [ "$(id -u)" -ne 0 ]; then
    exec sudo bash "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
# libsndfile1-dev: sound files are read with libsndfile.
# pulseaudio and pulseaudio-utils (parec, pactl): the sound tests start a
# PulseAudio server of their own and record what it plays.
# libxtst-dev: the sound benchmark types into the real window through XTest.
apt-get update -qq
apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-multimedia-dev libgl-dev libsndfile1-dev \
    fonts-ipafont-mincho fonts-ipafont-gothic \
    libbenchmark-dev clang libclang-rt-14-dev \
    pulseaudio pulseaudio-utils \
    xvfb xauth libxtst-dev \
    > /dev/null
echo "install-deps: done" >&2
