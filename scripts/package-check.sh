#!/bin/bash
# SPDX-License-Identifier: MIT
# Builds the Debian package and checks it: lintian, the desktop entry and the
# AppStream metadata; then installs it with apt as a user would, runs both
# programs from /usr/bin, and removes it again, checking that none of its
# files is left. Needs root, as CI has.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "package-check: building, checking, installing and removing the package" >&2
package=$(bash scripts/package.sh | tail -n 1)
export LC_ALL=C.UTF-8

contents=$(mktemp -d)
installed=""
# A failed check leaves no package behind on the machine it ran on.
clean_up() {
    rm -rf "$contents"
    if [ -n "$installed" ]; then
        apt-get purge -y -qq -o DPkg::Lock::Timeout=120 tovelin > /dev/null
    fi
}
trap clean_up EXIT
dpkg-deb -x "$package" "$contents"

# The warnings docs/packaging.md lists with their reasons are the only ones
# allowed; any other warning or error fails.
lintian --fail-on error,warning --suppress-tags initial-upload-closes-no-bugs "$package"
desktop_report=$(desktop-file-validate "$contents"/usr/share/applications/*.desktop 2>&1) || {
    echo "$desktop_report" >&2
    exit 1
}
if [ -n "$desktop_report" ]; then
    echo "$desktop_report" >&2
    echo "package-check: desktop-file-validate warns" >&2
    exit 1
fi
appstreamcli validate-tree --no-net --strict "$contents"

apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=120 "$package" > /dev/null
installed=yes
checked=$(cd / && /usr/bin/tovelin-cli check --dir /usr/share/tovelin/examples 107組153828)
if [ "$checked" != "107組153828: 一等" ]; then
    echo "package-check: tovelin-cli check printed: $checked" >&2
    exit 1
fi
package_version=$(dpkg-deb -f "$package" Version)
version=$(cd / && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM /usr/bin/tovelin --version)
if [ "$version" != "tovelin ${package_version%-*}" ]; then
    echo "package-check: tovelin --version printed: $version" >&2
    exit 1
fi

apt-get purge -y -qq -o DPkg::Lock::Timeout=120 tovelin > /dev/null
installed=""
if dpkg-query -W tovelin > /dev/null 2>&1; then
    echo "package-check: tovelin is still known to dpkg after purging" >&2
    exit 1
fi
left=$(cd "$contents" && find . ! -type d | sed 's|^\.||' | while read -r file; do
    if [ -e "$file" ]; then echo "$file"; fi
done)
for folder in /usr/share/tovelin /usr/share/doc/tovelin; do
    if [ -e "$folder" ]; then left+=" $folder"; fi
done
if [ -n "$left" ]; then
    echo "package-check: left after purging: $left" >&2
    exit 1
fi
echo "package-check: $(basename "$package") passes lintian, desktop-file-validate and appstreamcli, installs, runs and purges cleanly"
