#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts KivoZunt. The private PostgreSQL cluster of
# scripts/local-db.sh is created when the settings file beside the program names no server, and started when the
# settings name it and it is not running. The build puts the delivered reference data beside the program (dados),
# where the first structure run loads it from. The first run ends by showing the password of the user admin.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh"

bindir="$root/build/app"
[ -f "$bindir/dados/cidade.csv" ] || { echo "Dados de referência ausentes em $bindir/dados." >&2; exit 1; }
# A cluster created now has a new password: it is shown once, when the first run of the program ends.
senha=$(mktemp)
trap 'rm -f "$senha"' EXIT
KIVO_SENHA_NOVA="$senha" bash "$root/scripts/local-db.sh" start "$bindir"
if [ ! -s "$senha" ]; then
    rm -f "$senha"
    exec "$bindir/KivoZunt"
fi
status=0
"$bindir/KivoZunt" || status=$?
echo
cat "$senha"
exit "$status"
