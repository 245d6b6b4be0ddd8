#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds Tovelin and runs every test through CTest; exits non-zero if any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "test: building and running the tests" >&2
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --timeout 120
