#!/usr/bin/env bash
# Lists, per table, the folders whose program code writes it: INSERT, UPDATE and DELETE in the SQL texts, and the
# rows of the NF-e mirror a folder puts into a document (`doc.nfe_x.emplace_back`, `NovoIdNfe<TNfe_x>`).
# Tests, benchmarks, fuzz targets, the test library and the schema installer are left out.
#
#   bash scripts/tabelas-escritas.sh              every table written by some folder: "table<TAB>folder folder ..."
#   bash scripts/tabelas-escritas.sh purchases    only the tables that folder (or a folder below it) writes
set -euo pipefail
cd "$(dirname "$0")/.."

filtro="${1:-}"

find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) -print |
    sed 's|^\./||' |
    grep -Ev '(^|/)(tests|bench|fuzz|testing|build[^/]*)/|^core/schema/' |
    sort |
    while read -r arquivo; do
        pasta=$(dirname "$arquivo")
        {
            grep -oE 'INSERT INTO [a-z_][a-z_0-9]*|UPDATE [a-z_][a-z_0-9]* SET|DELETE FROM [a-z_][a-z_0-9]*' \
                "$arquivo" | sed -E 's/^(INSERT INTO|DELETE FROM|UPDATE) //; s/ SET$//' || true
            grep -oE '\.(nfe|liga_documento_nfe)[a-z_0-9]*\.emplace_back' "$arquivo" |
                sed -E 's/^\.//; s/\.emplace_back$//' || true
            grep -oE 'NovoIdNfe<T[A-Za-z_0-9]+>' "$arquivo" |
                sed -E 's/^NovoIdNfe<T//; s/>$//' | tr 'A-Z' 'a-z' || true
        } | sort -u | sed "s|\$|	$pasta|"
    done |
    sort -u |
    awk -F'\t' '
        { if ($1 in pastas) pastas[$1] = pastas[$1] " " $2; else pastas[$1] = $2 }
        END { for (t in pastas) print t "\t" pastas[t] }' |
    sort |
    if [ -n "$filtro" ]; then
        awk -F'\t' -v f="$filtro" '{ n = split($2, p, " "); for (i = 1; i <= n; i++) if (p[i] == f || index(p[i], f "/") == 1) { print; break } }'
    else
        cat
    fi
