#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds what the Debian package holds (tovelin, tovelin-cli, the manual
# pages and the compressed changelog), with the tests and benchmarks off,
# into build-package/, and makes the package with CPack. Progress goes to
# standard error; the package's path, under build/package/, is printed on
# the last line.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "package: configuring build-package/ without the tests and benchmarks" >&2
bash scripts/claim-build-folder.sh package build-package
# The package's programs are stripped, so no debug information is compiled.
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DBUILD_TESTING=OFF > /dev/null
echo "package: building tovelin, tovelin-cli and the manual pages" >&2
cmake --build build-package >&2
echo "package: making the Debian package" >&2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# Into build/package/, where the README has always said the package is.
if ! cpack --config build-package/CPackConfig.cmake -B "$PWD/build/package" > "$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi
sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$log"
