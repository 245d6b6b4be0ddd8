#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds everything but the benchmarks (the program, tovelin-cli, every test
# and the screenshot tool) with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-sanitize/ and runs every test, then tovelin-cli check on an empty
# input; any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "sanitize: building and testing with ASan and UBSan" >&2
bash scripts/claim-build-folder.sh sanitize build-sanitize
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVELIN_SANITIZE=ON -DTOVELIN_BENCHMARKS=OFF > /dev/null
cmake --build build-sanitize
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-sanitize --output-on-failure --timeout 300
# check with nothing to check: its empty output must reach fwrite as no call
# at all, never as a null pointer.
./build-sanitize/cli/tovelin-cli check --dir examples < /dev/null
