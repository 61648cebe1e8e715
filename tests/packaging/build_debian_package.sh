#!/usr/bin/env bash
# Makes the Debian package from the finished build and unpacks it with
# `dpkg -x` into WORK_DIR/root, where the checks find it under usr/.
#   build_debian_package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
packages=("$work"/*.deb)
[ ${#packages[@]} -eq 1 ] || { echo "expected one .deb in $work, found ${packages[*]}" >&2; exit 1; }
dpkg-deb --info "${packages[0]}"
dpkg -x "${packages[0]}" "$work/root"
