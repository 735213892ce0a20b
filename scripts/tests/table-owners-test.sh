#!/usr/bin/env bash
# The table-ownership check: over a small tree, every way a second folder can write a table is caught and none of
# the reads is; over the project's own tree it passes, and fails once its listed exceptions are set aside.
set -uo pipefail
scripts=$(cd "$(dirname "$0")/.." && pwd)
check="$scripts/table-owners.py"
failures=0
fail() { echo "FALHOU: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d /tmp/kivo-donos.XXXXXX)
trap 'rm -rf "$work"' EXIT

# A tree of two folders: people writes pessoa, products writes produto.
base() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/core/schema/sql/tables" "$work/tree/people" "$work/tree/products/tests" \
        "$work/tree/products/janelas"
    cat > "$work/tree/core/schema/sql/tables/01.sql" <<'SQL'
CREATE TABLE pessoa (id integer PRIMARY KEY, nome varchar(60));
CREATE TABLE IF NOT EXISTS produto (id integer PRIMARY KEY, id_pessoa integer);
CREATE TABLE agenda (id integer PRIMARY KEY);
SQL
    touch "$work/tree/people/CMakeLists.txt" "$work/tree/products/CMakeLists.txt"
    cat > "$work/tree/people/unDmPessoa.cpp" <<'CPP'
void Grava(TDBConnection &c)
{
    c.exec(QStringLiteral("INSERT INTO pessoa (id, nome) VALUES (:id, :nome) ON CONFLICT (id) DO UPDATE SET "
                          "nome = excluded.nome"));
    c.exec(QStringLiteral("INSERT INTO agenda (id) VALUES (:id)"));
}
CPP
    cat > "$work/tree/products/unDmProduto.cpp" <<'CPP'
void Grava(TDBConnection &c)
{
    c.exec(QStringLiteral("UPDATE produto SET id_pessoa = :p WHERE id = :id"));
}
CPP
}

run() { python3 "$check" --root "$work/tree" --no-exceptions "$@" > "$work/out" 2>&1; }

base
run || fail "árvore de um dono por tabela recusada: $(cat "$work/out")"

# Each case is added to products; the check must then name pessoa with both folders.
while IFS='|' read -r nome arquivo codigo; do
    [ -z "$nome" ] && continue
    base
    printf '%b\n' "$codigo" > "$work/tree/products/$arquivo"
    if run; then
        fail "$nome: segunda pasta gravando pessoa não apontada"
    elif ! grep -q "tabela pessoa gravada por 2 pastas" "$work/out" || ! grep -q "products: products/$arquivo:" "$work/out"; then
        fail "$nome: saída não diz pessoa, products e onde: $(cat "$work/out")"
    fi
done <<'CASES'
INSERT|a.cpp|void f(TDBConnection &c) { c.exec(QStringLiteral("insert into pessoa (id) values (1)")); }
literais juntos|a.cpp|void f(TDBConnection &c)\n{\n    c.exec(QStringLiteral("DELETE FROM "\n                          "pessoa WHERE id = 1"));\n}
texto cru|a.cpp|void f(TDBConnection &c) { c.exec(QString::fromUtf8(R"(UPDATE public.pessoa SET nome = 'x')")); }
COPY|a.cpp|void f(TDBConnection &c) { c.copyIn(QStringLiteral("COPY pessoa (id, nome) FROM STDIN")); }
variável|a.cpp|void f(TDBConnection &c)\n{\n    const QString t = QStringLiteral("pessoa");\n    c.exec(QStringLiteral("UPDATE %1 SET nome = NULL").arg(t));\n}
lista percorrida|a.cpp|void f(TDBConnection &c)\n{\n    for (const char *t : {"agenda", "pessoa"})\n        c.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));\n}
constante do arquivo|a.cpp|namespace\n{\nconst QString tabelaPessoa = QStringLiteral("pessoa");\n}\nvoid f(TDBConnection &c) { c.exec(QStringLiteral("DELETE FROM %1").arg(tabelaPessoa)); }
rotina que recebe a tabela|a.cpp|namespace\n{\nvoid apaga(TDBConnection &c, int id, const QString &tabela)\n{\n    c.exec(QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(tabela), {P("id", id)});\n}\n}\nvoid f(TDBConnection &c) { apaga(c, 1, QStringLiteral("pessoa")); }
conjunto de dados|a.cpp|void f(TDBQuery *q) { q->setUpdatingTable(QStringLiteral("pessoa")); }
conjunto por ajudante|a.cpp|TDBQuery *nova(QObject *dono, const QString &sql, const QString &tabela)\n{\n    auto *q = new TDBQuery(dono);\n    q->setSQL(sql);\n    q->setUpdatingTable(tabela);\n    return q;\n}\nvoid f(QObject *o) { nova(o, QStringLiteral("SELECT * FROM pessoa"), QStringLiteral("pessoa")); }
cadastro|a.cpp|TdfmX::TdfmX(QWidget *p) : TdfmCadastro({QStringLiteral("Pessoas"), QStringLiteral("Pessoa"), QStringLiteral("pessoa")}, p) {}
pasta sem CMakeLists|janelas/a.cpp|void f(TDBConnection &c) { c.exec(QStringLiteral("DELETE FROM pessoa")); }
CASES

# Reads, comments, tests and a helper's other arguments are no writes.
base
cat > "$work/tree/products/b.cpp" <<'CPP'
// INSERT INTO pessoa is written by people
/* UPDATE pessoa SET nome = 'x' */
void f(TDBConnection &c, TDBQuery *q)
{
    c.exec(QStringLiteral("SELECT nome FROM pessoa WHERE id = :id FOR UPDATE"));
    c.exec(QStringLiteral("SELECT 1 FROM agenda FOR UPDATE SKIP LOCKED"));
    c.copyOut(QStringLiteral("COPY pessoa TO STDOUT"));
    q->value(QStringLiteral("pessoa"));
    const QString aviso = QStringLiteral("Não foi possível gravar: a pessoa está em uso.");
}
namespace
{
int insere(TDBConnection &c, const char *tabela, const TDBParams &campos)
{
    c.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(QLatin1String(tabela)), campos);
    return 0;
}
}
void g(TDBConnection &c) { insere(c, "produto", {P("pessoa", 1)}); }
void h(TDBConnection &c, TDBResult &r)
{
    const QString t = QStringLiteral("produto");
    const TDBParams p{{QStringLiteral("pessoa"), r.value(0, QStringLiteral("pessoa"))}};
    c.exec(QStringLiteral("UPDATE %1 SET id_pessoa = :pessoa").arg(t), p);
}
CPP
echo 'void t(TDBConnection &c) { c.exec(QStringLiteral("DELETE FROM pessoa")); }' > "$work/tree/products/tests/T.cpp"
run || fail "leituras, comentários ou testes tomados por gravação: $(cat "$work/out")"

# A write whose table the check cannot read is named, not passed over.
base
echo 'void f(TDBConnection &c) { c.exec(QStringLiteral("DELETE FROM %1").arg(NomeDaTabela())); }' \
    > "$work/tree/products/c.cpp"
run && fail "gravação de tabela ilegível aceita"
grep -q "products/c.cpp:1: a tabela gravada aqui não pôde ser lida" "$work/out" || fail "gravação ilegível não apontada: $(cat "$work/out")"

# A table of the schema that nothing is seen writing fails the check, unless the schema's own SQL writes it.
base
echo 'CREATE TABLE avulsa (id integer PRIMARY KEY);' >> "$work/tree/core/schema/sql/tables/01.sql"
run && fail "tabela sem quem a grave aceita"
grep -q "tabela avulsa sem quem a grave" "$work/out" || fail "tabela sem quem a grave não apontada: $(cat "$work/out")"
mkdir -p "$work/tree/core/schema/sql/functions"
echo 'CREATE FUNCTION f() RETURNS void AS $$ INSERT INTO avulsa VALUES (1) $$ LANGUAGE sql;' \
    > "$work/tree/core/schema/sql/functions/01.sql"
run || fail "tabela gravada pelas funções do esquema recusada: $(cat "$work/out")"

# A column list names its tables through row types: the writer that composes its statements from the list's table
# description writes every table of the list, so a raw write of one of them elsewhere is a second owner; a caller
# handing rows to that writer is not.
colunas() {
    base
    mkdir -p "$work/tree/people/data"
    cat > "$work/tree/people/data/Colunas.inc" <<'INC'
KIVO_CAD_TABELA(TAgenda, agenda, , 1)
KIVO_CAD_COLUNA(TAgenda, id, Inteiro)
KIVO_CAD_FIM(TAgenda)
INC
    cat > "$work/tree/people/data/Tabelas.h" <<'H'
#define KIVO_CAD_TABELA(T, tabela, pai, doc) struct T { static const TTabelaCad &Tabela();
#include "people/data/Colunas.inc"
void InsereLinhaCad(TDBConnection &c, const TTabelaCad &tabela, void *linha);
H
    cat > "$work/tree/people/data/Tabelas.cpp" <<'CPP'
void InsereLinhaCad(TDBConnection &c, const TTabelaCad &tabela, void *linha)
{
    c.exec(QStringLiteral("INSERT INTO %1 (id) VALUES (:id)").arg(QLatin1String(tabela.nome)));
}
CPP
    printf 'void g(TDBConnection &c)\n{\n    TAgenda a;\n    InsereLinhaCad(c, TAgenda::Tabela(), &a);\n}\n' \
        > "$work/tree/products/Chama.cpp"
}
colunas
run || fail "quem entrega linhas ao gravador da lista tomado por dono: $(cat "$work/out")"
# the row types made by the shared row macro name their description as its second argument
sed -i 's/struct T { static const TTabelaCad &Tabela();/KIVO_COLUNAS_LINHA(T, TTabelaCad)/' "$work/tree/people/data/Tabelas.h"
sed -i '/INSERT INTO agenda/d' "$work/tree/people/unDmPessoa.cpp"
run || fail "gravador da lista por macro não visto: $(cat "$work/out")"
colunas
python3 "$check" --root "$work/tree" --table agenda > "$work/out" 2>&1
grep -q "^people: .*people/data/Tabelas.cpp:3" "$work/out" || fail "gravador da lista de colunas não conta: $(cat "$work/out")"
grep -q "products" "$work/out" && fail "chamada do gravador contada como gravação: $(cat "$work/out")"
echo 'void f(TDBConnection &c) { c.exec(QStringLiteral("DELETE FROM agenda WHERE id = 1")); }' \
    > "$work/tree/products/d.cpp"
run && fail "tabela da lista de colunas gravada por outra pasta aceita"
grep -q "tabela agenda gravada por 2 pastas" "$work/out" || fail "segunda pasta da lista não apontada: $(cat "$work/out")"

# The project's own tree: passes with its exceptions, and without them shows the tables still shared.
root=$(cd "$scripts/.." && pwd)
python3 "$check" --root "$root" > "$work/out" 2>&1 || fail "a árvore do projeto não passa: $(cat "$work/out")"
python3 "$check" --root "$root" --no-exceptions > "$work/out" 2>&1 &&
    fail "sem as exceções a árvore do projeto passaria: as exceções listadas não são usadas"

[ "$failures" -eq 0 ] || { echo "$failures falha(s)" >&2; exit 1; }
echo "ok"
