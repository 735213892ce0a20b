#!/usr/bin/env bash
# Fuzzing of the readers of outside input with clang's libFuzzer, in build-fuzz/ (sanitized, no test programs).
#   bash scripts/fuzz.sh replay                   builds, then replays every target over its seed corpus
#   bash scripts/fuzz.sh run [seconds] [name...]  builds, then fuzzes each target (or the named ones; the names are
#                                                 those of fuzz/corpus/) for that many seconds (default 60)
# A run keeps the inputs it finds in build-fuzz/fuzz-corpus/<name>/ (the seeds in fuzz/corpus/ stay as
# committed); a crash, a sanitizer report or a broken property leaves its input in build-fuzz/fuzz-findings/<name>/
# and makes the script fail. Needs Debian's clang and libclang-rt-14-dev (libFuzzer and the sanitizer runtimes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
modo=${1:-replay}
jobs=${KIVO_FUZZ_JOBS:-4}
# The folders the targets read with.
folders="base;fiscal/common;fiscal/nfe;boleto;boleto/banks;reports;core"

configurar() {
    if ! command -v clang++ >/dev/null; then
        echo "clang++ não encontrado: instale os pacotes clang e libclang-rt-14-dev" >&2
        exit 1
    fi
    # Coverage for libFuzzer in every library, not only in the targets.
    local flags="-fsanitize=fuzzer-no-link"
    # The build's KIVO_SANITIZE switch instruments every library; a tree without it gets the same flags here.
    if ! grep -qs KIVO_SANITIZE "$root/cmake/KivoBuild.cmake" "$root/CMakeLists.txt"; then
        flags="$flags -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"
    fi
    CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DKIVO_BUILD_FUZZ=ON -DKIVO_SANITIZE=ON \
        -DKIVO_BUILD_TESTS=OFF -DKIVO_ONLY="$folders" >/dev/null
    cmake --build "$build" -j"$jobs" --target fuzz/all
}

export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

case "$modo" in
replay)
    configurar
    ctest --test-dir "$build/fuzz" --output-on-failure
    ;;
run)
    segundos=${2:-60}
    shift $(($# > 1 ? 2 : 1))
    configurar
    nomes=("$@")
    if [ ${#nomes[@]} -eq 0 ]; then
        for d in "$root"/fuzz/corpus/*/; do
            nomes+=("$(basename "$d")")
        done
    fi
    falhas=()
    for nome in "${nomes[@]}"; do
        alvo="$build/fuzz/fuzz_$nome"
        if [ ! -x "$alvo" ]; then
            echo "alvo desconhecido: $nome" >&2
            exit 1
        fi
        mkdir -p "$build/fuzz-corpus/$nome" "$build/fuzz-findings/$nome"
        echo "== $nome: ${segundos}s"
        if ! "$alvo" -max_total_time="$segundos" -timeout=30 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz-findings/$nome/" \
            "$build/fuzz-corpus/$nome" "$root/fuzz/corpus/$nome" 2>"$build/fuzz-findings/$nome.log"; then
            falhas+=("$nome")
        fi
        grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::peak_rss_mb)|^==[0-9]+==ERROR|^SUMMARY" \
            "$build/fuzz-findings/$nome.log" || true
    done
    if [ ${#falhas[@]} -gt 0 ]; then
        echo "achados em: ${falhas[*]} (entradas em $build/fuzz-findings/, registros em $build/fuzz-findings/*.log)" >&2
        exit 1
    fi
    ;;
*)
    echo "uso: bash scripts/fuzz.sh replay | run [segundos] [alvo...]" >&2
    exit 2
    ;;
esac
