#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds Tovelin into build/ and makes its Debian package with CPack; prints
# the package's path on the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "package: building, then making the Debian package" >&2
bash scripts/build.sh > /dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! cpack --config build/CPackConfig.cmake > "$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log"
