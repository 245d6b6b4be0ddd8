#!/bin/bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the window on the sample list in examples/
# under a virtual X server (xvfb-run), into docs/.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "take-screenshots: building, then taking the screenshots into docs/" >&2
bash scripts/build.sh
mkdir -p docs
cd examples
env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 800x600x24" \
    ../build/tools/tovelin-screenshots ../docs
