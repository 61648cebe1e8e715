#!/usr/bin/env bash
# Installs what is missing, builds Orva3D and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

# The core, the command-line mixer and their tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer. The desktop program stays out: Qt itself is
# not instrumented, its font and plugin caches read as leaks, and the core code
# the window calls is covered here already.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=ON \
    -DORVA_BUILD_UI=OFF -DORVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
