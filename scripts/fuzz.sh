#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# SECONDS (default 60) from its seed corpus in fuzz/corpus/. A crash fails the
# run; its input is left in build-fuzz/ to be kept as a test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
if ! command -v clang++ > /dev/null; then
    echo "fuzz: skipped: clang is not installed (scripts/install-deps.sh installs it)" >&2
    exit 0
fi
echo "fuzz: building the fuzz targets and running each for ${seconds}s" >&2
bash scripts/claim-build-folder.sh fuzz build-fuzz
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DTOVELIN_FUZZ=ON > /dev/null
cmake --build build-fuzz
for target in loader check lint results; do
    work="build-fuzz/corpus-${target}"
    log="build-fuzz/${target}.log"
    mkdir -p "$work"
    if ! "./build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -max_len=4096 \
            -artifact_prefix="build-fuzz/${target}-" -print_final_stats=1 \
            "$work" "fuzz/corpus/${target}" > "$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz: ${target}_fuzzer failed; see $log" >&2
        exit 1
    fi
    echo "fuzz: ${target}_fuzzer: $(grep -E '^Done' "$log")"
done
