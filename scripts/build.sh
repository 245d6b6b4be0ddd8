#!/bin/bash
# SPDX-License-Identifier: MIT
# Configures and builds Tovelin into build/ (a release build with debug info).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "build: building Tovelin into build/" >&2
bash scripts/claim-build-folder.sh build build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build
