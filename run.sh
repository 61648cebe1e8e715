#!/usr/bin/env bash
# Installs what is missing, builds Orva3D and starts it. With arguments it
# runs the command-line mixer instead: ./run.sh LEFT.bmp RIGHT.bmp OUT.bmp [options]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps" >&2
"$here/scripts/build" >&2
if [ $# -gt 0 ]; then
    exec "$here/build/cli/orva3d-mix" "$@"
fi
exec "$here/build/ui/orva3d"
