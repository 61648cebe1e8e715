#!/usr/bin/env bash
# Installs what is missing, builds Orva3D and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"
