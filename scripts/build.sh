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
# A build folder configured with these settings only builds: Ninja runs CMake again by itself when a CMakeLists
# changed. Other arguments, another folder list or another warning setting configure it.
cache="$root/build/CMakeCache.txt"
if [ $# -gt 0 ] || [ ! -f "$root/build/build.ninja" ] || ! grep -qx 'KIVO_ONLY:STRING=' "$cache" ||
    ! grep -qx "KIVO_WERROR:BOOL=$werror" "$cache" || ! grep -qx 'KIVO_BUILD_BENCH:BOOL=ON' "$cache"; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKIVO_ONLY= -DKIVO_BUILD_BENCH=ON \
        -DKIVO_WERROR="$werror" "$@" >/dev/null
fi
nice -n 10 cmake --build "$root/build" -j"$jobs" "${targets[@]}"
