#!/usr/bin/env bash
# Installs the build into a fresh PREFIX with `cmake --install`, as a user
# would, so that the checks can run the installed programs from there.
#   install_into_prefix.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
