#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts KivoZunt. The private PostgreSQL cluster of
# scripts/local-db.sh is created when the settings file beside the program names no server, and started when the
# settings name it and it is not running. The build puts the delivered reference data beside the program (dados),
# where the first structure run loads it from.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"

bindir="$root/build/app"
[ -f "$bindir/dados/cidade.csv" ] || { echo "Dados de referência ausentes em $bindir/dados." >&2; exit 1; }
bash "$root/scripts/local-db.sh" start "$bindir"
exec "$bindir/KivoZunt"
