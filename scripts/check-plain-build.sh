#!/bin/bash
# SPDX-License-Identifier: MIT
# Checks that the program builds from its own packages alone: configures
# build-plain/ with the tests off, builds tovelin and tovelin-cli, and looks up
# the Debian package of every system file CMake and the compiler read. Each
# must be one of the packages docs/hacking.md names for the plain build, or
# one they depend on.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "check-plain-build: building tovelin and tovelin-cli with the tests off into build-plain/" >&2
own_packages="build-essential cmake ninja-build pkg-config qt6-base-dev libpulse-dev libgl-dev libsndfile1-dev"

rm -rf build-plain
mkdir build-plain
cmake -S . -B build-plain -G Ninja -DBUILD_TESTING=OFF \
    --trace-format=json-v1 --trace-redirect=build-plain/trace.json > /dev/null
cmake --build build-plain --target tovelin tovelin-cli > /dev/null

# CMake's own scripts and the package configurations it read, the headers
# the compiler read, and the libraries the programs are linked with.
files=build-plain/files-read
{
    sed -n 's/.*"file":"\(\/usr\/[^":]*\)[":].*/\1/p' build-plain/trace.json
    ninja -C build-plain -t deps | sed -n 's/^ *\(\/usr\/.*\)$/\1/p'
    ninja -C build-plain -t commands tovelin tovelin-cli | grep -o '/usr/[^ ]*\.so[^ ]*' || true
} | sort -u > "$files"

allowed=build-plain/packages-allowed
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks --no-replaces \
    --no-enhances $own_packages | grep -v '^ ' | sed 's/:.*//' | sort -u > "$allowed"

used=build-plain/packages-used
owners=build-plain/owners
xargs -a "$files" dpkg -S > "$owners" 2> build-plain/unowned || true
sed 's/: .*//; s/, /\n/g' "$owners" | sed 's/:.*//' | sort -u > "$used"
unowned=$(sed -n 's/^dpkg-query: no path found matching pattern //p' build-plain/unowned)

foreign=$(comm -23 "$used" "$allowed")
if [ -n "$foreign" ]; then
    echo "check-plain-build: the plain build reads files of other packages:" >&2
    echo "$foreign" >&2
    exit 1
fi
echo "check-plain-build: $(wc -l < "$files") system files read, all from $(wc -l < "$used") packages of the program's own or their dependencies${unowned:+ (some files belong to no package: $unowned)}"
