#!/usr/bin/env bash
# Installs what is missing and builds the suite into build/ (RelWithDebInfo, Ninja, ccache when present).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=$(nproc)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVO_ONLY= -DKIVO_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$root/build" -j"$jobs"
