#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite. CTest starts and removes the throwaway
# PostgreSQL cluster itself (fixture kivo_db), also when tests fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" --tests
export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure --timeout 600 -j"$(nproc)" "$@"
