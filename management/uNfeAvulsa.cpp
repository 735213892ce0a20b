// uNfeAvulsa: the rows of an NF-e made by hand.
#include "management/uNfeAvulsa.h"
#include "core/catalogues/uCodigos.h"

#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "issuing/unDmNfeTabelas.h"

namespace
{
// Reads the first row, so the caller must have made sure there is one. A NULL column comes back as
// empty text.
QString Texto(const TDBResult &r, const char *coluna)
{
    return r.value(0, QString::fromLatin1(coluna)).toString();
}

// Converts through text, so it serves columns stored as numbers or as text. NULL, blank or
// non-numeric content gives nullopt and not 0, which keeps "not registered" apart from a real
// code; " 3 " gives 3.
std::optional<int> Inteiro(const TDBResult &r, const char *coluna)
{
    bool ok = false;
    const int v = r.value(0, QString::fromLatin1(coluna)).toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

int GravaNfeAvulsa(TDBConnection &c, const TNfeAvulsa &a)
{
    TDBTransaction tx(c);
    // City, state and country are LEFT JOINs, so a company without a city is still found and
    // merely leaves those issuer fields empty. The date is asked in the same query so that it is
    // the server's and not the workstation's.
    const TDBResult emp = c.exec(
        QStringLiteral("SELECT e.emp_cnpj, e.emp_nome, e.emp_fantasia, e.emp_endereco, e.emp_bairro, e.emp_cep, "
                       "e.emp_fone, e.emp_ie, e.emp_im, e.emp_cnae, e.emp_crt, c.cid_codigo_ibge AS cod_cidade, "
                       "c.cid_nome, u.uf_sigla, pa.pai_codigo_ibge AS cod_pai, pa.pai_descricao, current_date AS hoje "
                       "FROM empresa e LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
                       "LEFT JOIN pais pa ON pa.id = u.id_pais WHERE e.id = :id"),
        {P("id", a.idEmpresa)});
    // Checked before the first insert: with no company there is nothing to copy the issuer from.
    if (emp.isEmpty())
        throw EDatabaseError(QStringLiteral("Empresa %1 não encontrada.").arg(a.idEmpresa));

    TNfe n;
    // The id is drawn before the insert because the identification and the issuer rows both refer
    // to it. The header row is therefore written first.
    n.id = NovoIdNfe<TNfe>(c);
    n.id_pessoa_endereco = a.idPessoaEndereco;
    n.versao = QLatin1String("");
    n.id_chave = QStringLiteral("0");
    // Each document written here starts in this state, the placeholder of a voided range included,
    // since GravaFaixaInutilizada goes through this method as well.
    n.id_status = stnEdicao;
    n.id_operacao = a.idOperacao;
    n.id_empresa = a.idEmpresa;
    n.entsai = QStringLiteral("0");
    InsereLinhaNfe(c, n);

    TNfe_ide i;
    i.id = NovoIdNfe<TNfe_ide>(c);
    i.id_nfe = n.id;
    i.cuf = 0;
    i.cnf = 0;
    i.natop = QLatin1String("");
    i.indpag = 0;
    i.mod = a.modelo;
    i.serie = a.serie;
    i.nnf = a.nnf;
    i.demi = emp.value(0, QStringLiteral("hoje")).toDate();
    i.tpnf = 0;
    i.cmunfg = 0;
    i.tpamb = a.tpamb;
    InsereLinhaNfe(c, i);

    TNfe_emit e;
    e.id = NovoIdNfe<TNfe_emit>(c);
    e.id_nfe = n.id;
    e.cnpj = Texto(emp, "emp_cnpj");
    e.xnome = Texto(emp, "emp_nome");
    e.xfant = Texto(emp, "emp_fantasia");
    e.xlgr = Texto(emp, "emp_endereco");
    e.xbairro = Texto(emp, "emp_bairro");
    e.cmun = Inteiro(emp, "cod_cidade");
    e.xmun = Texto(emp, "cid_nome");
    e.uf = Texto(emp, "uf_sigla");
    bool ok = false;
    // The CEP is kept as a number, so 01001000 is held as 1001000. One that does not convert, a
    // blank one included, is stored as no value and not as 0.
    const int cep = fRemoveChar(Texto(emp, "emp_cep")).toInt(&ok);
    e.cep = ok ? std::optional<int>(cep) : std::nullopt;
    e.cpais = Inteiro(emp, "cod_pai");
    e.xpais = Texto(emp, "pai_descricao");
    e.fone = fRemoveChar(Texto(emp, "emp_fone"));
    e.ie = Texto(emp, "emp_ie");
    e.im = Texto(emp, "emp_im");
    e.cnae = Texto(emp, "emp_cnae");
    e.crt = Inteiro(emp, "emp_crt");
    InsereLinhaNfe(c, e);
    tx.commit();
    return *n.id;
}

// Takes the lowest number from two sources. A note counts when its own number lies in the range; a
// voiding counts when the two ranges overlap, that is, when it starts at or before `final` and
// ends at or after `inicial`. greatest() clips its start to the range asked for: for 10 to 20, a
// voiding of 5 to 12 answers 10 and one of 15 to 30 answers 15. The model is bound twice because
// it is compared as text in nfe_ide and as a number in nfe_inutilizacao.
int FaixaEmUso(TDBConnection &c, int idEmpresa, const QString &modelo, int serie, int inicial, int final)
{
    // A voiding covers its whole range through the one document that carries it.
    const TDBResult r = c.exec(
        QStringLiteral("SELECT coalesce(min(x.n), 0) AS n FROM (SELECT i.nnf AS n FROM nfe n JOIN nfe_ide i ON "
                       "i.id_nfe = n.id WHERE n.id_empresa = :e AND i.mod = :m AND i.serie = :s AND i.nnf BETWEEN "
                       "CAST(:ini AS integer) AND CAST(:fin AS integer) UNION ALL SELECT greatest(u.nfe_inu_nnfini, "
                       "CAST(:ini AS integer)) FROM nfe n JOIN nfe_inutilizacao u ON u.id_nfe = n.id WHERE "
                       "n.id_empresa = :e AND u.nfe_inu_mod = :mi AND u.nfe_inu_serie = :s AND "
                       "u.nfe_inu_nnfini <= CAST(:fin AS integer) AND u.nfe_inu_nnffin >= CAST(:ini AS integer)) x"),
        {P("e", idEmpresa), P("m", modelo), P("mi", modelo.toInt()), P("s", serie), P("ini", inicial),
         P("fin", final)});
    return r.integer(0, QStringLiteral("n"));
}

int GravaFaixaInutilizada(TDBConnection &c, const TNfeAvulsa &a, int final)
{
    TDBTransaction tx(c);
    const TDBParams serie{P("e", a.idEmpresa), P("m", a.modelo), P("s", a.serie)};
    // Shared by two statements, as the body of an EXISTS and as the FROM of an UPDATE. Both must
    // call tipo_operacao_numero `n` and bind the values in `serie`.
    const QString daSerie = QStringLiteral("FROM tipo_operacao t WHERE t.id = n.id_tipo_operacao AND n.id_empresa = :e "
                                           "AND t.tip_ope_modelo_documento_fiscal = :m AND n.tip_ope_num_serie = :s");
    // The numbering's own function takes the series' lock without drawing a number; in id order, so two voidings
    // of one model never wait on each other crosswise.
    c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(x.id, false) FROM (SELECT n.id FROM "
                          "tipo_operacao_numero n WHERE EXISTS (SELECT 1 ") +
               daSerie + QStringLiteral(") ORDER BY n.id) x"),
           serie);
    // Has to come after the lock: checked earlier, a number could be drawn and used between the
    // check and the write.
    if (FaixaEmUso(c, a.idEmpresa, a.modelo, a.serie, a.nnf, final) > 0)
    {
        tx.rollback();
        return 0;
    }
    // Joins the transaction opened above, so the placeholder and the counters below are committed
    // together or not at all.
    const int id = GravaNfeAvulsa(c, a);
    TDBParams ate = serie;
    ate << P("fin", final);
    // The last condition only lets a counter move forward. After voiding 10 to 20, a counter at 15
    // becomes 20 while one already at 35 stays, so numbers in use are not issued again.
    c.exec(QStringLiteral("UPDATE tipo_operacao_numero n SET tip_ope_num_sequencia = :fin ") + daSerie +
               QStringLiteral(" AND n.tip_ope_num_sequencia < :fin"),
           ate);
    tx.commit();
    return id;
}

bool TemPedidoInutilizacao(TDBConnection &c, int idNfe)
{
    // A NULL status marks a request still open. A document whose requests were all answered, or
    // that has none, gives false.
    return !c.exec(QStringLiteral("SELECT 1 FROM nfe_inutilizacao WHERE id_nfe = :id AND nfe_inu_proc_cstat IS NULL"),
                   {P("id", idNfe)})
                .isEmpty();
}
