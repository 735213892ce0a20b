#!/usr/bin/env bash
# Refreshes the project's copies of the published schemas and official lists (official/) from a folder holding
# newer ones, by default ../shared beside the project:
#     bash scripts/official-refresh.sh [FOLDER]
# FOLDER holds schemas/ (the authorities' schema packages) and data/official/ (the reference lists). Only what the
# project reads is copied: the schema packages it validates with and the lists its data scripts read. After a
# refresh, run scripts/reference-data.py, scripts/nfe-services.py, scripts/sped-municipios.py and
# scripts/nfse-tabelas.py when the lists changed. The project's own supplements in lists/ (*.additions.csv,
# *.amended.csv) are no copies and stay as they are, and so does lists/README.md: it is the project's own account
# of each list's source, kept by hand, so a refresh says to check it rather than overwrite it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
from=${1:-$root/../shared}
dest=$root/official

SCHEMAS=(nfe/PL_009_V4 mdfe/PL_MDFe_300b_NT012025_1.03 mdfe/PL_MDFe_300a nfse/ABRASF)
# The NFS-e providers' own schema sets, read by the engine's tests of each family's requests.
for f in BETHA CENTI DSF EL E_RECEITA FIORILLI FISSLEX GINFES GINFES_V03 GOVDIGITAL ISSNET ISSONLINE4R LEXSOM METROPOLIS \
    NATALENSE PAULISTANA PRONIN PUBLICA SALVADOR_BA SH3 SIMPLISS SISPMJP TINUS VITORIA_ES WEBISS; do
    SCHEMAS+=("nfse/$f")
done
LISTS=(city.csv city.siafi.csv country.state.csv country.bacen.csv cfop.csv ncm.csv nbs.csv cest.csv service.type.csv
    efd-contribuicoes.cod_ver.csv)

for s in "${SCHEMAS[@]}"; do
    [ -d "$from/schemas/$s" ] || { echo "Pacote de schemas não encontrado: $from/schemas/$s" >&2; exit 1; }
done
for l in "${LISTS[@]}" nfe-services; do
    [ -e "$from/data/official/$l" ] || { echo "Lista oficial não encontrada: $from/data/official/$l" >&2; exit 1; }
done

for s in "${SCHEMAS[@]}"; do
    rm -rf "${dest:?}/schemas/$s"
    mkdir -p "$dest/schemas/$(dirname "$s")"
    cp -R "$from/schemas/$s" "$dest/schemas/$s"
done
mkdir -p "$dest/lists"
for l in "${LISTS[@]}"; do
    cp "$from/data/official/$l" "$dest/lists/$l"
done
rm -rf "$dest/lists/nfe-services"
cp -R "$from/data/official/nfe-services" "$dest/lists/nfe-services"
echo "Cópias atualizadas em $dest a partir de $from"
if ! cmp -s "$from/data/official/README.md" "$dest/lists/README.md"; then
    echo "A descrição das listas mudou na origem: confira $dest/lists/README.md com $from/data/official/README.md"
fi
