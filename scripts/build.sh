#!/usr/bin/env bash
# Installs what is missing and builds the suite into build/ (RelWithDebInfo, Ninja, ccache when present).
#   build.sh              the programs only (what the run command starts)
#   build.sh --tests      everything: programs, test programs and benchmarks
# Further arguments go to CMake and override these settings. The compiler gets half the cores (KIVO_JOBS sets
# another count) at a lower priority, so the machine stays usable while it builds. Under CI (CI=true) every
# warning is an error.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=(--target kivo_programas)
if [ "${1:-}" = "--tests" ]; then
    targets=()
    shift
fi
bash "$root/scripts/install-deps.sh"
cores=$(nproc)
jobs=${KIVO_JOBS:-$(((cores + 1) / 2))}
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVO_ONLY= -DKIVO_BUILD_BENCH=ON \
    -DKIVO_WERROR="$werror" "$@" >/dev/null
nice -n 10 cmake --build "$root/build" -j"$jobs" "${targets[@]}"
