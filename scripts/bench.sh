#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds Tovelin and prints its speed figures beside their floors: the key
# event and the loader (Google Benchmark), tovelin-cli check on 1,000,000
# tickets over a 30-entry list, the program's start-up and peak memory beside
# a bare Qt window under Xvfb, how soon a sound effect starts after its call
# and after its key, and key to screen under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "bench: building, then measuring" >&2
bash scripts/build.sh > /dev/null

echo "== key event and loader"
if [ -x build/bench/core_bench ]; then
    ./build/bench/core_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true
else
    echo "skipped: not built, Google Benchmark (libbenchmark-dev) is not installed"
fi

echo "== tovelin-cli check: 1,000,000 tickets (100 ranges of 10,000) over bench/list/plovane.dat"
tickets=$(mktemp)
trap 'rm -f "$tickets"' EXIT
for group in $(seq 100 199); do echo "${group}組100000-109999"; done > "$tickets"
best=""
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    ./build/cli/tovelin-cli check --dir bench/list < "$tickets" > /dev/null
    elapsed=$(( $(date +%s%N) - start ))
    if [ -z "$best" ] || [ "$elapsed" -lt "$best" ]; then best=$elapsed; fi
done
awk -v ns="$best" 'BEGIN {
    rate = 1000000 / (ns / 1e9)
    printf "best of 5: %.3f s, %.0f tickets per second (target >= 1000000: %s)\n", ns / 1e9, rate, (rate >= 1000000 ? "met" : "MISSED")
}'

echo "== start-up to the window mapped under Xvfb, and peak memory, beside a bare Qt window with the same faces"
if ! command -v xvfb-run > /dev/null; then
    echo "skipped: xvfb-run (xvfb) is not installed"
elif [ ! -x build/bench/startup_bench ]; then
    echo "skipped: not built, libxcb-xtest0-dev and libxcb-damage0-dev are not installed"
else
    env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 800x600x24" ./build/bench/startup_bench build/ui/tovelin \
        build/bench/bare_window examples 15
fi

echo "== sound effects: PlayEffect return, call to the first sample, key and first key to the first sample"
if [ ! -x build/bench/effect_latency ]; then
    echo "skipped: not built, libxcb-xtest0-dev and libxcb-damage0-dev are not installed"
elif command -v xvfb-run > /dev/null; then
    env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 800x600x24" ./build/bench/effect_latency
else
    ./build/bench/effect_latency
fi

echo "== key to screen under Xvfb, beside a bare Qt window showing the same (no window manager, no sound server)"
if ! command -v xvfb-run > /dev/null; then
    echo "skipped: xvfb-run (xvfb) is not installed"
elif [ ! -x build/bench/key_to_screen ]; then
    echo "skipped: not built, libxcb-xtest0-dev and libxcb-damage0-dev are not installed"
else
    env -u WAYLAND_DISPLAY xvfb-run -a -s "-screen 0 800x600x24" ./build/bench/key_to_screen \
        build/ui/tovelin build/bench/bare_text_box bench/list 7
fi
