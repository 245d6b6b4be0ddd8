#!/bin/bash
# SPDX-License-Identifier: MIT
# Usage: claim-build-folder.sh NAME FOLDER
# Makes FOLDER (relative to the top of this repository) a build folder of
# this source tree: one whose CMake cache was made for another source or
# build folder, as a copy of the checkout made elsewhere leaves it, is
# removed with a line saying so, for CMake to configure afresh. NAME is the
# calling script's, for that line.
set -euo pipefail
cd "$(dirname "$0")/.."
name=$1
folder=$2
cache="$folder/CMakeCache.txt"
[ -f "$cache" ] || exit 0
cached_value() {
    sed -n "s/^$1:INTERNAL=//p" "$cache"
}
source_dir=$(cached_value CMAKE_HOME_DIRECTORY)
build_dir=$(cached_value CMAKE_CACHEFILE_DIR)
if [ "$source_dir" -ef . ] && [ "$build_dir" -ef "$folder" ]; then
    exit 0
fi
echo "$name: $folder/ was configured for ${source_dir:-another source folder}; replacing it with a build of this one" >&2
rm -rf "$folder"
