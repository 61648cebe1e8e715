#!/usr/bin/env bash
# Installs what is missing, builds Orva3D and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
scripts/build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)"

# Every C++ file laid out as .clang-format says.
scripts/format --check

# The core, the command-line mixer and their tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer. The desktop program stays out: Qt itself is
# not instrumented, so a sanitized widget build would check little beyond the
# core code the window calls, which runs sanitized here already, and would
# add a second build of the Qt parts to every run on two cores.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVA_SANITIZE=ON \
    -DORVA_BUILD_UI=OFF -DORVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j "$(nproc)"
