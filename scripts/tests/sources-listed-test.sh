#!/usr/bin/env bash
# The source-list check: over a small tree, a unit no build file names is caught however near a listed name comes,
# and every way a unit is listed passes; over the project's own tree it passes.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
check="$scripts/sources-listed.py"
failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/kivo-fontes.XXXXXX)
trap 'rm -rf "$work"' EXIT

# Folder lib lists a.cpp, widgets/w.cpp (a subfolder without a build file of its own) and a fragment's unit; its
# tests have a build file of their own, and use a helper of another folder by its path from the root.
base() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/lib/widgets" "$work/tree/lib/tests" "$work/tree/other/tests"
    printf 'add_subdirectory(lib)\n' > "$work/tree/CMakeLists.txt"
    printf 'add_library(lib STATIC a.cpp widgets/w.cpp)\ninclude(${CMAKE_CURRENT_SOURCE_DIR}/parte.cmake)\n' \
        > "$work/tree/lib/CMakeLists.txt"
    printf 'target_sources(lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/p.cpp)\n' > "$work/tree/lib/parte.cmake"
    printf 'add_executable(t T.cpp\n    "${PROJECT_SOURCE_DIR}/other/tests/Apoio.cpp")\n' > "$work/tree/lib/tests/CMakeLists.txt"
    printf '\n' > "$work/tree/other/CMakeLists.txt"
    touch "$work/tree/lib/a.cpp" "$work/tree/lib/widgets/w.cpp" "$work/tree/lib/p.cpp" "$work/tree/lib/tests/T.cpp" \
        "$work/tree/other/tests/Apoio.cpp"
}
run() { python3 "$check" --root "$work/tree" > "$work/out" 2>&1; }

base
run || fail "árvore com todas as fontes listadas recusada: $(cat "$work/out")"

# Each case adds one unit that no build file names; the check must name it and fail.
while IFS='|' read -r nome arquivo; do
    [ -z "$nome" ] && continue
    base
    mkdir -p "$(dirname "$work/tree/$arquivo")"
    touch "$work/tree/$arquivo"
    if run; then
        fail "$nome: $arquivo fora da lista não apontado"
    elif ! grep -q "^$arquivo: não está na lista" "$work/out"; then
        fail "$nome: saída não nomeia $arquivo: $(cat "$work/out")"
    fi
done <<'CASES'
unidade nova|lib/b.cpp
nome que termina como um listado|lib/xa.cpp
subpasta sem CMakeLists|lib/widgets/v.cpp
mesmo nome em outra subpasta|lib/outra/a.cpp
teste com CMakeLists próprio|lib/tests/U.cpp
pasta sem lista alguma|other/o.cpp
CASES

# A listed name that only ends with the unit's name does not list it.
base
printf 'add_library(lib STATIC a.cpp widgets/w.cpp xb.cpp)\ninclude(${CMAKE_CURRENT_SOURCE_DIR}/parte.cmake)\n' \
    > "$work/tree/lib/CMakeLists.txt"
touch "$work/tree/lib/xb.cpp" "$work/tree/lib/b.cpp"
run && fail "lib/b.cpp dado por listado por xb.cpp"
grep -q "^lib/xb.cpp" "$work/out" && fail "lib/xb.cpp listado e apontado: $(cat "$work/out")"

# A unit listed only by the build file of another folder, by its bare name, is not listed where it is.
base
touch "$work/tree/other/a.cpp"
run && fail "other/a.cpp dado por listado pelo nome em lib/"
base
printf 'add_library(o STATIC a.cpp)\n' > "$work/tree/other/CMakeLists.txt"
touch "$work/tree/other/a.cpp"
run || fail "other/a.cpp listado na própria pasta recusado: $(cat "$work/out")"

# The project's own tree.
root=$(cd "$scripts/.." && pwd)
python3 "$check" --root "$root" > "$work/out" 2>&1 || fail "a árvore do projeto tem fontes fora das listas: $(cat "$work/out")"

[ "$failures" -eq 0 ] || { echo "$failures falha(s)" >&2; exit 1; }
echo "ok"
