#!/usr/bin/env bash
# Installs what is missing and builds the suite into build/ (RelWithDebInfo, Ninja, ccache when present).
# Under CI (CI=true) every warning is an error; arguments go to cmake and override these settings. KIVO_JOBS
# limits the parallel jobs (default: one per processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
jobs=${KIVO_JOBS:-$(nproc)}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVO_ONLY= -DKIVO_BUILD_BENCH=ON \
    -DKIVO_WERROR="$werror" "$@" >/dev/null
cmake --build "$root/build" -j"$jobs"
