#!/usr/bin/env bash
# The include-layer check: over a small tree whose README lays out four rows, every include that runs up or
# sideways is named and every one that runs down passes; over the project's own tree it passes.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
check="$scripts/layers.py"
failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/kivo-camadas.XXXXXX)
trap 'rm -rf "$work"' EXIT

base() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/eng/sub" "$work/tree/eng/tests" "$work/tree/core/x" "$work/tree/top/tests" \
        "$work/tree/left" "$work/tree/right" "$work/tree/testing"
    cat > "$work/tree/README.md" <<'MD'
# Tree

## Layout

| folder | holds | may link |
| --- | --- | --- |
| `eng/` | engine | nothing |
| `eng/sub/` | engine part | eng |
| `core/` | core | eng |
| `left/`, `right/` | two of a row | core |
| `top/` | program | all |
| `testing/` | tests | what it tests |

## Next section

| `top/` | a table of another section, not read | |
MD
    printf '#include "eng/E.h"\n' > "$work/tree/eng/sub/S.h"
    printf '#include "eng/sub/S.h"\n#include "eng/E.h"\n#include <QString>\n#include "Local.h"\n' \
        > "$work/tree/core/C.cpp"
    printf '#include "core/C.h"\n#include "eng/sub/S.h"\n' > "$work/tree/top/T.cpp"
    mkdir -p "$work/tree/core/tests"
    printf '#include "testing/Apoio.h"\n#include "eng/sub/S.h"\n' > "$work/tree/core/tests/TesteX.h"
    printf '#include "testing/Apoio.h"\n#include "core/C.h"\n' > "$work/tree/top/tests/TTest.cpp"
    printf '#include "top/T.h"\n' > "$work/tree/testing/Apoio.h"
    printf '#include "core/C.h"\n' > "$work/tree/left/L.cpp"
}
run() { python3 "$check" --root "$work/tree" > "$work/out" 2>&1; }

base
run || fail "árvore em camadas recusada: $(cat "$work/out")"

# Each case adds one file; the check must fail and name the file and the folder it reaches.
while IFS='|' read -r nome arquivo linha alvo; do
    [ -z "$nome" ] && continue
    base
    mkdir -p "$(dirname "$work/tree/$arquivo")"
    printf '%s\n' "$linha" > "$work/tree/$arquivo"
    if run; then
        fail "$nome: $arquivo não apontado"
    elif ! grep -q "^$arquivo: inclui .* de $alvo/" "$work/out"; then
        fail "$nome: saída não nomeia $arquivo e $alvo/: $(cat "$work/out")"
    fi
done <<'CASES'
motor inclui o núcleo|eng/M.cpp|#include "core/C.h"|core
parte inclui a linha de baixo|eng/sub/P.h|#include "core/C.h"|core
cabeçalho da subpasta de baixo|eng/E2.cpp|#include "eng/sub/S.h"|eng/sub
código inclui a biblioteca de testes|core/x/Y.cpp|#include "testing/Apoio.h"|testing
núcleo inclui o programa|core/x/D.h|  #  include "top/T.h"|top
vizinhos da mesma linha|left/V.cpp|#include "right/R.h"|right
teste inclui acima da pasta|eng/tests/ETest.cpp|#include "core/C.h"|core
teste da subpasta|core/x/tests/XTest.cpp|#include "top/T.h"|top
modelo gerado|core/G.h.in|#include "top/T.h"|top
CASES

# The test library is outside the layers, and a folder outside the table is not read.
base
printf '#include "top/T.h"\n' > "$work/tree/testing/Mais.cpp"
mkdir -p "$work/tree/cmake"
printf '#include "top/T.h"\n' > "$work/tree/cmake/F.cpp"
run || fail "biblioteca de testes ou pasta fora da tabela lida: $(cat "$work/out")"

# Without the layout table the check says so instead of passing.
base
printf '# Tree\n' > "$work/tree/README.md"
run && fail "árvore sem tabela de camadas aceita"

# The project's own tree.
root=$(cd "$scripts/.." && pwd)
python3 "$check" --root "$root" > "$work/out" 2>&1 || fail "a árvore do projeto tem inclusões acima da camada: $(cat "$work/out")"

[ "$failures" -eq 0 ] || { echo "$failures falha(s)" >&2; exit 1; }
echo "ok"
