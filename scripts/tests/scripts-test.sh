#!/usr/bin/env bash
# The set-up scripts in a temporary home: the package check calls no package manager once everything is there,
# and the run command's private cluster is created once and started again after it was stopped.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

# A home the postgres account can enter when the tests run as root (the cluster then belongs to it).
work=$(mktemp -d /tmp/kivo-scripts.XXXXXX)
chmod 755 "$work"
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
# Run from a folder only the caller may enter, as a clone in a home or mktemp -d folder is.
mkdir -m 700 "$work/fechada"
cd "$work/fechada"
[ "$(id -u)" -eq 0 ] && export KIVO_LOCAL_DB_DIR="$work/kivo"
cleanup() {
    bash "$scripts/local-db.sh" stop >/dev/null 2>&1
    KIVO_LOCAL_DB_DIR="$work/kivo2" bash "$scripts/local-db.sh" stop >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

# --- install-deps.sh: apt, sudo and dpkg-query replaced by recorders on PATH ---
fake="$work/bin"
mkdir -p "$fake"
for c in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >> "%s/apt.log"\n' "$c" "$work" > "$fake/$c"
done
# Reports the real packages less the one named by KIVO_TESTE_SEM.
cat > "$fake/dpkg-query" <<FAKE
#!/bin/sh
/usr/bin/dpkg-query "\$@" | grep -v "|\${KIVO_TESTE_SEM:-^}|"
FAKE
chmod +x "$fake"/*

PATH="$fake:$PATH" bash "$scripts/install-deps.sh" > "$work/deps.out" 2>&1 || fail "install-deps.sh terminou com erro: $(cat "$work/deps.out")"
if [ -s "$work/apt.log" ]; then
    fail "com tudo instalado, install-deps.sh chamou: $(cat "$work/apt.log")"
fi
rm -f "$work/apt.log"
KIVO_TESTE_SEM=ninja-build PATH="$fake:$PATH" bash "$scripts/install-deps.sh" > "$work/deps.out" 2>&1
grep -q "install .* ninja-build\$" "$work/apt.log" 2>/dev/null || fail "pacote ausente não instalado: $(cat "$work/apt.log" 2>/dev/null)"
grep -q "install .*postgresql-contrib-15" "$work/apt.log" 2>/dev/null && fail "pacote virtual pedido ao apt: $(cat "$work/apt.log")"

# --- local-db.sh: the program is a stand-in that writes the settings as plain keys ---
bindir="$work/app"
mkdir -p "$bindir"
cat > "$bindir/KivoZunt" <<'FAKE'
#!/bin/sh
[ "$1" = "--gravar-conexao-local" ] || exit 3
read -r senha
[ -n "$senha" ] || exit 4
printf '[Connection]\nHostName=%s\nPorta=%s\nDataBaseName=%s\nUser Name=%s\nPassword=%s\n' "$2" "$3" "$4" "$5" "$senha" > "$(dirname "$0")/kivozunt.ini"
FAKE
chmod +x "$bindir/KivoZunt"

out=$(bash "$scripts/local-db.sh" start "$bindir" 2>&1) || fail "primeira execução: $out"
printf '%s' "$out" | grep -qi "could not change directory" && fail "initdb ou pg_ctl num diretório inacessível: $out"
port=$(sed -n 's/^Porta=//p' "$bindir/kivozunt.ini" 2>/dev/null)
[ -n "$port" ] || fail "configurações não gravadas"
pgbin=/usr/lib/postgresql/15/bin
ready() { "$pgbin/pg_isready" -q -h 127.0.0.1 -p "$port"; }
ready || fail "servidor não aceita conexões após a criação"
# The password is made at random, handed to the program for its settings, and told once with where it is kept.
senha=$(sed -n 's/^Password=//p' "$bindir/kivozunt.ini")
[ "${#senha}" -eq 16 ] && [ "$senha" != 'Q%ri8264' ] || fail "senha não aleatória: '$senha'"
printf '%s' "$out" | grep -qF "admin (no programa e no banco de dados local): $senha" || fail "senha não mostrada: $out"
printf '%s' "$out" | grep -qF "[Connection] de $bindir/kivozunt.ini" || fail "onde a senha fica não foi dito: $out"
PGPASSWORD="$senha" "$pgbin/psql" -h 127.0.0.1 -p "$port" -U admin -d kivo -qAtc 'SELECT 1' >/dev/null 2>&1 ||
    fail "o papel admin não entra com a senha gravada"
PGPASSWORD='Q%ri8264' "$pgbin/psql" -h 127.0.0.1 -p "$port" -U admin -d kivo -qAtc 'SELECT 1' >/dev/null 2>&1 &&
    fail "o papel admin entra com a senha fixa de antes"

out=$(bash "$scripts/local-db.sh" start "$bindir" 2>&1) || fail "segunda execução: $out"
[ -z "$out" ] || fail "com o servidor no ar, a segunda execução disse: $out"

bash "$scripts/local-db.sh" stop >/dev/null || fail "stop"
ready && fail "servidor ainda no ar depois de stop"
out=$(bash "$scripts/local-db.sh" start "$bindir" 2>&1) || fail "execução com o servidor parado: $out"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] && printf '%s' "$out" | grep -q "^Iniciando o banco de dados local na porta $port" ||
    fail "esperada uma linha em português ao iniciar, veio: $out"
ready || fail "servidor parado não foi iniciado"

# A build folder made anew: the settings get the cluster's connection back, with its password.
cp "$bindir/kivozunt.ini" "$work/antes.ini"
rm "$bindir/kivozunt.ini"
out=$(bash "$scripts/local-db.sh" start "$bindir" 2>&1) || fail "sem configurações, com o cluster: $out"
[ "$(sed -n 's/^Password=//p' "$bindir/kivozunt.ini" 2>/dev/null)" = "$senha" ] &&
    [ "$(sed -n 's/^Porta=//p' "$bindir/kivozunt.ini")" = "$port" ] || fail "conexão não recuperada: $(cat "$bindir/kivozunt.ini")"

# Settings that name another server leave this cluster alone.
bash "$scripts/local-db.sh" stop >/dev/null
printf '[Connection]\nHostName=db.example.lan\nPorta=%s\n' "$port" > "$bindir/kivozunt.ini"
out=$(bash "$scripts/local-db.sh" start "$bindir" 2>&1) || fail "com outro servidor: $out"
[ -z "$out" ] && ! ready || fail "com outro servidor nas configurações o cluster local foi iniciado: $out"

# --- the README's own set-up lines: run.sh in a project copy whose build is a stand-in, the stop, and run.sh again ---
readme_linha() { # the command line of the README's Set-up that holds the text $1
    awk '/^## /{on = ($0 == "## Set-up"); next} on && /^    /{sub(/^    /, ""); print}' "$scripts/../README.md" | grep -F -- "$1"
}
linha_run=$(readme_linha "run.sh")
linha_stop=$(readme_linha "local-db.sh stop")
[ -n "$linha_run" ] && [ -n "$linha_stop" ] || fail "o README não dá as linhas de run.sh e de stop: '$linha_run' '$linha_stop'"
copia="$work/copia"
mkdir -p "$copia/scripts" "$copia/build/app/dados"
cp "$scripts/run.sh" "$scripts/local-db.sh" "$copia/scripts/"
printf '#!/usr/bin/env bash\nexit 0\n' > "$copia/scripts/build.sh"
: > "$copia/build/app/dados/cidade.csv"
cp "$bindir/KivoZunt" "$copia/build/app/KivoZunt"
# The stand-in program also starts: without arguments it ends at once.
sed -i 's/^\[ "$1" = "--gravar-conexao-local" \] || exit 3$/[ $# -eq 0 ] \&\& exit 0; [ "$1" = "--gravar-conexao-local" ] || exit 3/' \
    "$copia/build/app/KivoZunt"
na_copia() { (cd "$copia" && HOME="$work/home2" XDG_DATA_HOME="$work/home2/.local/share" KIVO_LOCAL_DB_DIR="$work/kivo2" \
    bash -c "$1" 2>&1); }
mkdir -p "$work/home2"
out=$(na_copia "$linha_run") || fail "$linha_run: $out"
printf '%s' "$out" | grep -q "admin (no programa e no banco de dados local): " || fail "$linha_run não mostrou a senha: $out"
port2=$(sed -n 's/^Porta=//p' "$copia/build/app/kivozunt.ini" 2>/dev/null)
"$pgbin/pg_isready" -q -h 127.0.0.1 -p "${port2:-1}" || fail "$linha_run não deixou o servidor no ar"
out=$(na_copia "$linha_stop") || fail "$linha_stop: $out"
printf '%s' "$out" | grep -q "^Banco de dados local parado" || fail "$linha_stop disse: $out"
"$pgbin/pg_isready" -q -h 127.0.0.1 -p "${port2:-1}" && fail "servidor ainda no ar depois de $linha_stop"
out=$(na_copia "$linha_run") || fail "$linha_run depois do stop: $out"
[ "$out" = "Iniciando o banco de dados local na porta $port2 ($work/kivo2/pgdata)." ] ||
    fail "$linha_run depois do stop devia dizer uma linha, disse: $out"
"$pgbin/pg_isready" -q -h 127.0.0.1 -p "${port2:-1}" || fail "$linha_run não iniciou o servidor parado"
na_copia "$linha_stop" >/dev/null

# --- official-refresh.sh: a project copy of the script, refreshed from a folder of newer copies ---
proj="$work/projeto"
mkdir -p "$proj/scripts" "$proj/official/schemas/nfe/PL_009_V4"
cp "$scripts/official-refresh.sh" "$proj/scripts/"
echo antigo > "$proj/official/schemas/nfe/PL_009_V4/antigo.xsd"
mkdir -p "$proj/official/lists"
echo suplemento > "$proj/official/lists/city.additions.csv"
novo="$work/novas"
# the NFS-e providers' packages the script copies are the ones the project carries
familias=$(cd "$scripts/../official/schemas" && ls -d nfse/*/ | sed 's#/$##' | grep -v '^nfse/ABRASF$')
for s in nfe/PL_009_V4 mdfe/PL_MDFe_300b_NT012025_1.03 mdfe/PL_MDFe_300a nfse/ABRASF $familias; do
    mkdir -p "$novo/schemas/$s"
    echo "$s" > "$novo/schemas/$s/pacote.xsd"
done
mkdir -p "$novo/data/official/nfe-services"
for l in city.csv city.siafi.csv country.state.csv country.bacen.csv cfop.csv ncm.csv nbs.csv cest.csv service.type.csv README.md \
    efd-contribuicoes.cod_ver.csv nfe-services/wsnfe_4.00_mod55.xml; do
    echo "$l" > "$novo/data/official/$l"
done
# A folder lacking a package copies nothing.
mv "$novo/schemas/nfse" "$work/nfse"
bash "$proj/scripts/official-refresh.sh" "$novo" > "$work/refresh.out" 2>&1 && fail "sem o pacote NFS-e a cópia terminou bem"
grep -q "nfse/ABRASF" "$work/refresh.out" || fail "pacote ausente não nomeado: $(cat "$work/refresh.out")"
[ -f "$proj/official/schemas/nfe/PL_009_V4/antigo.xsd" ] || fail "uma cópia recusada mexeu nas cópias do projeto"
mv "$work/nfse" "$novo/schemas/nfse"
bash "$proj/scripts/official-refresh.sh" "$novo" > "$work/refresh.out" 2>&1 || fail "cópia: $(cat "$work/refresh.out")"
[ -f "$proj/official/schemas/nfe/PL_009_V4/antigo.xsd" ] && fail "um schema que o pacote novo não tem ficou"
[ "$(cat "$proj/official/schemas/nfse/ABRASF/pacote.xsd" 2>/dev/null)" = nfse/ABRASF ] || fail "pacote NFS-e não copiado"
[ "$(cat "$proj/official/schemas/mdfe/PL_MDFe_300a/pacote.xsd" 2>/dev/null)" = mdfe/PL_MDFe_300a ] || fail "pacote MDF-e \"a\" não copiado"
[ "$(cat "$proj/official/lists/ncm.csv" 2>/dev/null)" = ncm.csv ] || fail "lista NCM não copiada"
[ -f "$proj/official/lists/nfe-services/wsnfe_4.00_mod55.xml" ] || fail "endereços dos serviços não copiados"
[ "$(cat "$proj/official/lists/city.siafi.csv" 2>/dev/null)" = city.siafi.csv ] || fail "códigos SIAFI não copiados"
[ "$(cat "$proj/official/lists/efd-contribuicoes.cod_ver.csv" 2>/dev/null)" = efd-contribuicoes.cod_ver.csv ] ||
    fail "códigos de leiaute da EFD-Contribuições não copiados"
[ "$(cat "$proj/official/lists/city.additions.csv" 2>/dev/null)" = suplemento ] ||
    fail "o suplemento do projeto não ficou como estava"

# --- test-db.sh: each CTest run (the parent of the script) has its own cluster in one build folder ---
base="$work/testdb"
pgready=/usr/lib/postgresql/15/bin/pg_isready
# A run: a parent that starts its cluster and stays, as ctest does while its tests run.
corrida() {
    bash -c "bash '$scripts/test-db.sh' start '$base' > '$work/corrida.\$\$.out' 2>&1; exec sleep 300" >/dev/null 2>&1 &
    echo $!
}
espera_porta() {
    for _ in $(seq 1 600); do [ -s "$base/run-$1/port" ] && return 0; sleep 0.1; done
    return 1
}
responde() { "$pgready" -q -h 127.0.0.1 -p "$(cat "$base/run-$1/port" 2>/dev/null || echo 1)"; }
para() { KIVO_TESTDB="$base/run-$1" bash "$scripts/test-db.sh" stop "$base" >/dev/null 2>&1; }
r1=$(corrida)
espera_porta "$r1" || fail "a primeira corrida não iniciou o seu cluster"
r2=$(corrida)
espera_porta "$r2" || fail "a segunda corrida não iniciou o seu cluster"
responde "$r1" || fail "o início de uma segunda corrida parou o cluster da primeira"
responde "$r2" || fail "o cluster da segunda corrida não responde"
[ "$(cat "$base/run-$r1/port" 2>/dev/null)" != "$(cat "$base/run-$r2/port" 2>/dev/null)" ] ||
    fail "as duas corridas usam a mesma porta"
para "$r1"
responde "$r2" || fail "o fim da primeira corrida parou o cluster da segunda"
# A run that is gone leaves its cluster; the next start removes it.
kill "$r1" "$r2" 2>/dev/null
while kill -0 "$r2" 2>/dev/null; do sleep 0.1; done
r3=$(corrida)
espera_porta "$r3" || fail "a terceira corrida não iniciou o seu cluster"
[ -d "$base/run-$r2" ] && fail "o cluster de uma corrida terminada ficou"
para "$r3"
kill "$r3" 2>/dev/null
para "$r2"

if [ "$failures" -gt 0 ]; then
    echo "$failures verificações falharam" >&2
    exit 1
fi
echo "scripts: todas as verificações passaram"
