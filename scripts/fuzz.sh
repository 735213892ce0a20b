#!/usr/bin/env bash
# Fuzzing of the readers of outside input with clang's libFuzzer, in build-fuzz/ (sanitized, no test programs).
#   bash scripts/fuzz.sh replay                   builds, then replays every target over its seed corpus
#   bash scripts/fuzz.sh run [seconds] [name...]  builds, then fuzzes each target (or the named ones; the names are
#                                                 those of fuzz/corpus/) for that many seconds (default 60)
# A run keeps the inputs it finds in build-fuzz/fuzz-corpus/<name>/ (the seeds in fuzz/corpus/ stay as
# committed). It goes on past a finding (libFuzzer's fork mode), so that one fault does not hide the next: each
# crash, sanitizer report or broken property leaves its input in build-fuzz/fuzz-findings/<name>/, the log names
# its first line, and the script fails. Needs Debian's clang and libclang-rt-14-dev (libFuzzer, sanitizer runtimes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
modo=${1:-replay}
# Sanitized compilers take about 2 GB each: as many as the memory holds, at most one per core.
mem_gb=$(awk '/MemTotal/ {print int($2 / 1048576)}' /proc/meminfo)
jobs=$((mem_gb / 2 < 1 ? 1 : mem_gb / 2))
jobs=$((jobs < $(nproc) ? jobs : $(nproc)))
jobs=${KIVO_FUZZ_JOBS:-$jobs}
# The folders the targets read with.
folders="base;fiscal/common;devices;fiscal/nfe;fiscal/mdfe;fiscal/nfse;boleto;boleto/banks;reports;core;ledger;people;admin;products;issuing;sales;purchases"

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
        achados="$build/fuzz-findings/$nome"
        rm -rf "$achados" "$achados.log"
        mkdir -p "$build/fuzz-corpus/$nome" "$achados"
        echo "== $nome: ${segundos}s"
        "$alvo" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -print_funcs=0 \
            -max_total_time="$segundos" -timeout=30 -artifact_prefix="$achados/" \
            "$build/fuzz-corpus/$nome" "$root/fuzz/corpus/$nome" >"$achados.log" 2>&1 || falhas+=("$nome")
        grep -E "^#[0-9]+:" "$achados.log" | tail -1 || true
        if compgen -G "$achados/*" >/dev/null; then
            [[ " ${falhas[*]} " == *" $nome "* ]] || falhas+=("$nome")
            # Each finding run again alone: the first line of its report, counted by kind.
            for entrada in "$achados"/*; do
                relato=$("$alvo" "$entrada" 2>&1 || true)
                grep -m1 -E "runtime error:|ERROR: (Address|Leak)Sanitizer|^$nome: |ERROR: libFuzzer" <<<"$relato" |
                    sed -E 's/^==[0-9]+==//; s/0x[0-9a-f]+//g' || true
            done | sort | uniq -c
        fi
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
