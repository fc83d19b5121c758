#!/usr/bin/env bash
# The run command: installs what is missing, builds and starts Mirrowin.
# Arguments are passed on to mirrowin-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh >&2
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target mirrowin-cli >/dev/null
exec build/native/cli/mirrowin-cli "$@"
