// uBoletoBancario: the boletos of receivables.
#include "finance/uBoletoBancario.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"

#include "base/ZOVaUtil.h"
#include "boleto/banks/ZOVaBancoFactory.h"
#include "boleto/print/ZOVaBoletoFCFR.h"
#include "core/catalogues/uConstantes.h"
#include "core/data/DBConnection.h"
#include "core/unDM.h"
#include "core/unDmRelatorios.h"
#include "core/unEmail.h"
#include "core/uParametro.h"
#include "core/uRotinas.h"
#include "finance/uCalculoTitulos.h"
#include "finance/unDmFinTitulos.h"
#include "finance/unDmFinanceiro.h"
#include "ledger/uLinhasFinanceiro.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <map>
#include <memory>

namespace
{
// A null column becomes an empty string, so callers test for empty text and not for null.
std::string S(const QVariant &v)
{
    return v.toString().toStdString();
}

std::string SemAcento(const QVariant &v)
{
    return TiraAcentos(S(v));
}

TDateTime Data(const QVariant &v)
{
    // A null or unreadable date gives a default TDateTime; EncodeDate is never handed the zero
    // year, month and day of an invalid QDate.
    const QDate d = v.toDate();
    return d.isValid() ? EncodeDate(d.year(), d.month(), d.day()) : TDateTime();
}

// The bank of each code (the first three digits of banco.ban_codigo).
constexpr std::pair<int, TZOVaTipoCobranca> bancos[] = {
    {1, cobBancoDoBrasil}, {4, cobBancoDoNordeste},  {8, cobSantander}, {21, cobBanestes},        {33, cobSantander},
    {41, cobBanrisul},     {53, cobSantander},       {70, cobBRB},      {104, cobCaixaEconomica}, {237, cobBradesco},
    {341, cobItau},        {389, cobBancoMercantil}, {399, cobHSBC},    {748, cobSicred},         {756, cobBancoob},
};

// The print layout named by the account, with the number of its template in table relatorio (0: none).
struct Layout
{
    const char *nome;
    TZOVaBolLayOut layout;
    int modelo;
};
// The names are compared exactly, including case, with the text stored in the account. Padrao and
// PadraoEntrega share template 28 and differ only in the layout value given to the printer.
constexpr Layout layouts[] = {
    {"Padrao", lPadrao, 28},           {"Carne", lCarne, 65},
    {"Fatura", lFatura, 66},           {"PadraoEntrega", lPadraoEntrega, 28},
    {"ReciboTopo", lReciboTopo, 67},   {"PadraoEntrega2", lPadraoEntrega2, 68},
    {"FaturaDetal", lFaturaDetal, 69}, {"Termica80mm", lTermica80mm, 0},
};

// Keeps the boleto component and its printer together, because the printer holds a pointer to the
// boleto member beside it. Copying or moving this struct would leave the copy's printer pointing
// at the old boleto. What the constructor sets lasts as long as the thread's instance; bank,
// issuer and titles are replaced by each run.
struct Componente
{
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    DOZErUrozorFCFR impressora;
    Componente()
    {
        boleto.Banco().setTamanhoMaximoNossoNum(10);
        boleto.Banco().setCasasDecimaisMoraJuros(2);
        boleto.Cedente().IdentDistribuicao = tbBancoDistribui;
        impressora.setDORaRuzore(&boleto);
    }
};

// One per thread, as each workstation has its own.
Componente &componente()
{
    // Built on the thread's first use and kept afterwards, so whatever one run leaves in the
    // component is still there for the next. That is why Monta and LerRetornos clear the title
    // list and set the bank again before using it.
    static thread_local Componente c;
    return c;
}

TZOVaTipoCobranca Banco(const QVariant &codigo, const QVariant &tipoConta)
{
    // The account's setting names the layout the bank agreed with the shop (BB for SICOOB, Caixa SICOB, ...);
    // the bank's code only gives the default of an account that names none.
    const int daConta = TipoCobrancaDoNome(tipoConta.toString());
    // Zero is a valid type, so only a negative result means that the account's text names none.
    if (daConta >= 0)
        return TZOVaTipoCobranca(daConta);
    // Only the first three characters count: "0019" gives "001", then 1, which is
    // cobBancoDoBrasil. An empty or non-numeric code gives 0, matches no entry and ends in the
    // exception below.
    const int numero = codigo.toString().left(3).toInt();
    for (const auto &[n, tipo] : bancos)
        if (n == numero)
            return tipo;
    throw EBoletoBancario("Banco " + codigo.toString().toStdString() +
                          " sem classe de cobrança: informe o tipo de cobrança na conta do boleto.");
}

// The left joins keep a boleto without an account in the result, with its account columns null, so
// an empty result means that the boleto itself does not exist. The bol_* columns are the values
// stored with the boleto, while con_ban_bol_* are the account's present settings. The account's
// and bank's ids get aliases because b.* already brings a column named id.
const char *const sqlBoleto = R"(
    SELECT b.*, cbb.con_ban_bol_layout_impressao, cbb.con_ban_bol_codigo_transmissao, cbb.con_ban_bol_dias_protesto,
           cbb.con_ban_bol_tipo_cobranca, cbb.id AS id_conta_boleto, ba.id AS id_banco, ba.ban_codigo
      FROM boleto b
      LEFT JOIN conta_banco_boleto cbb ON cbb.id = b.id_conta_banco_boleto
      LEFT JOIN conta_banco cb ON cb.id = cbb.id_conta_banco
      LEFT JOIN banco ba ON ba.id = cb.id_banco
     WHERE b.id = :id)";

// The receivables of a run with their payer; `:conta` is the boleto account of a remittance's receivables.
const char *const sqlReceberColunas = R"(
    SELECT b0.id_conta_banco_boleto, r.id, r.id_empresa, r.id_boleto, r.rec_valor, r.rec_vencimento, r.rec_emissao,
           COALESCE(r.rec_observacao, '') AS rec_observacao, COALESCE(r.rec_seq_parcela, 0) AS rec_seq_parcela,
           COALESCE(a.id, 0) AS id_documento, COALESCE(p.pes_nome, '') AS pes_nome, COALESCE(p.pes_cpf, '') AS pes_cpf,
           COALESCE(p.pes_cnpj, '') AS pes_cnpj, p.pes_tipo_pessoa, pe.pes_end_endereco, pe.pes_end_numero,
           pe.pes_end_bairro, pe.pes_end_cep, COALESCE(d.id, 0) AS id_cidade, d.cid_nome AS nome_cidade,
           COALESCE(u.id, 0) AS id_uf, u.uf_sigla AS nome_estado,
           (SELECT string_agg(m.pes_ema_email, ', ') FROM pessoa_email m WHERE m.id_pessoa_endereco = pe.id)
             AS pes_ema_email
      FROM receber r
      JOIN boleto b0 ON b0.id = r.id_boleto
      LEFT JOIN documento_parcela dp ON dp.id = r.id_documento_parcela
      LEFT JOIN documento a ON a.id = dp.id_documento
      LEFT JOIN pessoa p ON p.id = r.id_pessoa
      LEFT JOIN pessoa_endereco pe ON pe.id = r.id_pessoa_endereco
      LEFT JOIN cidade d ON d.id = pe.id_cidade
      LEFT JOIN uf u ON u.id = d.id_uf)";

// A document number of 1 or more selects all its receivables; otherwise the single receivable :rec
// is taken. With doc = 0 and rec = 57 the run holds receivable 57 alone. The inner join on boleto
// above drops receivables that have no boleto, so a document may give fewer rows than it has
// instalments.
const char *const sqlReceberDoDocumento = R"(
     WHERE CASE WHEN :doc >= 1 THEN a.id = :doc ELSE r.id = :rec END
     ORDER BY r.id_pessoa, r.rec_emissao, r.rec_seq_parcela)";

// A boleto waiting for the remittance: marked, and never sent, or changed to a write-off not sent as one yet.
const char *const sqlBoletoAEnviar = R"( b0.bol_gerar_remessa
       AND ((b0.bol_numero_remessa IS NULL AND b0.id_arquivo_remessa IS NULL)
            OR (b0.bol_alterado AND b0.bol_instrucao_de_movimento = 23 AND b0.id_arquivo_remessa_baixa IS NULL)))";

// A title cancelled after its boleto was marked (a sale whose conference was undone) never goes to the bank as a new
// registration; a write-off still does.
const char *const sqlTituloEmVigor = R"(
       AND ((r.rec_exclusao IS NULL AND NOT COALESCE(r.rec_inativo, false) AND NOT COALESCE(a.doc_cancelado, false))
            OR (b0.bol_alterado AND b0.bol_instrucao_de_movimento = 23)))";

// The boletos of the next remittance, of an account that takes part; by account, then in the order of the other
// runs. Locked until the run ends; those another workstation's run holds are left to it.
const char *const sqlReceberDaRemessa = R"(
      JOIN conta_banco_boleto cc ON cc.id = b0.id_conta_banco_boleto
     WHERE cc.con_ban_bol_gera_remessa AND)";
// The lock names b0 alone: PostgreSQL refuses FOR UPDATE on the nullable side of an outer join,
// and the query has several. The account comes first in the order, so accounts are handled in
// ascending id and each file keeps its titles by payer, issue date and instalment.
const char *const sqlOrdemDaRemessa = R"(
     ORDER BY b0.id_conta_banco_boleto, r.id_pessoa, r.rec_emissao, r.rec_seq_parcela
       FOR UPDATE OF b0 SKIP LOCKED)";

// Fills the issuer from two sources: the agreement's data from `bol`, the name and address from
// the company row. `bol` may be a boleto's row or, in LerRetornos, an account's row whose columns
// were renamed to bol_*; a new column read here must be supplied by both queries. The component's
// bank must be set beforehand, because the Sicred document type depends on it.
void Cedente(TDBConnection &c, DOZErUrozor &b, int idEmpresa, const TDBResult &bol)
{
    const TDBResult e = c.exec(QStringLiteral("SELECT e.emp_nome, e.emp_bairro, e.emp_cep, e.emp_cnpj, e.emp_endereco, "
                                              "d.cid_nome, u.uf_sigla FROM empresa e LEFT JOIN cidade d ON d.id = "
                                              "e.id_cidade LEFT JOIN uf u ON u.id = d.id_uf WHERE e.id = :e"),
                               {P("e", idEmpresa)});
    TZOVaCedente &ced = b.Cedente();
    const auto v = [&](const char *col) { return bol.value(0, QLatin1String(col)); };
    ced.setAgencia(S(v("bol_agencia")));
    ced.AgenciaDigito = S(v("bol_agencia_digito"));
    ced.Convenio = S(v("bol_convenio"));
    ced.CodigoCedente = S(v("bol_cedente"));
    ced.setConta(S(v("bol_conta")));
    ced.ContaDigito = S(v("bol_conta_digito"));
    ced.Modalidade = S(v("bol_modalidade"));
    ced.CaracTitulo = tcVinculada;
    ced.CodigoTransmissao = S(v("con_ban_bol_codigo_transmissao"));
    ced.ResponEmissao = tbCliEmite;
    // Compares the 12 characters of "Sem Registro", so text after them does not matter. Anything
    // else, a null included, counts as a registered portfolio.
    ced.TipoCarteira =
        v("bol_tipo_carteira").toString().left(12) == QLatin1String("Sem Registro") ? tctSimples : tctRegistrada;
    if (b.Banco().TipoCobranca() == cobSicred)
        ced.TipoDocumento = 2;
    if (e.isEmpty())
        return;
    const auto ve = [&](const char *col) { return e.value(0, QLatin1String(col)); };
    ced.Nome = SemAcento(ve("emp_nome"));
    ced.Bairro = SemAcento(ve("emp_bairro"));
    ced.CEP = OnlyNumber(S(ve("emp_cep")));
    ced.Cidade = SemAcento(ve("cid_nome"));
    ced.UF = S(ve("uf_sigla"));
    ced.Logradouro = SemAcento(ve("emp_endereco"));
    const std::string cnpj = OnlyNumber(S(ve("emp_cnpj")));
    ced.TipoInscricao = ve("emp_cnpj").toString().size() >= 14 ? pJuridica : pFisica;
    if (!cnpj.empty())
        ced.setCNPJCPF(cnpj);
}

// The printer's template for the account's layout, saved where the printer reads it.
void Modelo(DOZErUrozorFCFR &impressora, const QVariant &nomeLayout)
{
    // This layout stays in force when the account names none or names one that is not in the
    // table.
    Layout escolhido{"PadraoEntrega", lPadraoEntrega, 28};
    for (const Layout &l : layouts)
        if (nomeLayout.toString().trimmed() == QLatin1String(l.nome))
            escolhido = l;
    impressora.LayOut = escolhido.layout;
    // Termica80mm has no stored template; its layout value, set just above, is all the printer
    // gets from here.
    if (escolhido.modelo == 0)
        return;
    // With no report module loaded the result is the same as for a missing template: an exception,
    // before anything is printed.
    std::optional<QByteArray> texto = DmRelatorios ? DmRelatorios->RetornarRelatorio(escolhido.modelo) : std::nullopt;
    if (!texto)
        throw EBoletoBancario("Modelo de impressão do boleto nº " + std::to_string(escolhido.modelo) +
                              " não encontrado.");
    impressora.FastReportFile = texto->toStdString();
}

// The bare nosso número of a boleto, taking a new one from the account's counter for a registration.
std::string NossoNumero(TDBConnection &c, const TDBResult &bol, TZOVaTipoCobranca banco)
{
    // A boleto that already has a printed number keeps it: the bare number is recovered from the
    // printed form and the counter is not touched. Printing a boleto again therefore does not use
    // up a new number.
    const QString impresso = bol.value(0, QStringLiteral("bol_nosso_numero")).toString().trimmed();
    if (!impresso.isEmpty())
        return NossoNumeroDoImpresso(banco, impresso.toStdString());
    const int movimento = bol.value(0, QStringLiteral("bol_tipo_movimento")).toInt();
    const int instrucao = bol.value(0, QStringLiteral("bol_instrucao_de_movimento")).toInt();
    const int conta = bol.value(0, QStringLiteral("id_conta_boleto")).toInt();
    // A change of amount (17), a change of due date (19) or a write-off (23) refers to a title the
    // bank already knows, so it must not take a number from the counter. The caller then leaves
    // the title's number unset.
    if (movimento == 5 && (instrucao == 17 || instrucao == 19 || instrucao == 23))
        return {};
    // Raising the counter and reading it in one statement locks the account's row until the
    // transaction ends, so two workstations cannot receive the same number. A counter at 41
    // becomes 42, and 42 is the number returned. If the run is rolled back, the counter goes back
    // with it.
    const TDBResult n = c.exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_numero_boleto = "
                                              "con_ban_bol_numero_boleto + 1 WHERE id = :c RETURNING "
                                              "con_ban_bol_numero_boleto"),
                               {P("c", conta)});
    if (n.isEmpty())
        throw EBoletoBancario("Boleto sem conta de cobrança.");
    return movimento == 5 ? std::string() : S(n.value(0, QStringLiteral("con_ban_bol_numero_boleto")));
}

// Writes the printed number and the digitable line of a new boleto; a number some other boleto already holds
// moves up until it is free, and the counter follows it.
void GravaNumero(TDBConnection &c, DOZErUrozor &b, TZOVaTitulo &t, int idBoleto, int idConta)
{
    // Ends at the first number no other boleto holds. If 41 is taken, the title moves to 42, the
    // counter is raised to at least 42, and the printed form is built again and checked again,
    // because it changes along with the number.
    for (;;)
    {
        const std::string impresso = b.Banco().MontarCampoNossoNumero(t);
        // The search covers the boletos of all accounts, not just this one. Leaving out the
        // boleto's own id lets a boleto that is already numbered find its own number free and keep
        // it.
        const TDBResult usado =
            c.exec(QStringLiteral("SELECT count(*) AS quantos FROM boleto WHERE bol_nosso_numero = :n AND id "
                                  "<> :id"),
                   {P("n", QString::fromStdString(impresso)), P("id", idBoleto)});
        if (usado.integer(0, QStringLiteral("quantos")) == 0)
        {
            // The line is derived from the barcode, which is built from the title, so it can be
            // made only once the number is final. Only its digits are stored.
            const std::string linha = OnlyNumber(b.Banco().MontarLinhaDigitavel(b.Banco().MontarCodigoBarras(t), t));
            c.exec(
                QStringLiteral("UPDATE boleto SET bol_nosso_numero = :n, bol_linha_digitavel = :l WHERE id = :id"),
                {P("n", QString::fromStdString(impresso)), P("l", QString::fromStdString(linha)), P("id", idBoleto)});
            return;
        }
        // std::stoll drops leading zeros, so "0000000041" gives 41 and the next number is "42". A
        // number that is not numeric throws here, and Boleto_Bancario turns that into its own
        // exception.
        const long long proximo = std::stoll(t.NossoNumero()) + 1;
        t.setNossoNumero(std::to_string(proximo));
        // GREATEST keeps the counter from going back when it already stands beyond this number.
        c.exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_numero_boleto = GREATEST("
                              "con_ban_bol_numero_boleto, :n) WHERE id = :c"),
               {P("n", proximo), P("c", idConta)});
    }
}

// Adds one title to the component for each receivable, reading that receivable's own boleto again,
// since amounts, instructions and numbers differ between them. Bank and issuer are not set here:
// they hold for the whole list and come from Monta, which must have run that part first.
void Titulos(TDBConnection &c, DOZErUrozor &b, const TDBResult &rec, int nnf)
{
    for (int i = 0; i < rec.rows.size(); ++i)
    {
        const auto v = [&](const char *col) { return rec.value(i, QLatin1String(col)); };
        const TDBResult bol = c.exec(QString::fromLatin1(sqlBoleto), {P("id", v("id_boleto"))});
        const auto bv = [&](const char *col) { return bol.value(0, QLatin1String(col)); };
        TZOVaTitulo &t = b.CriarTituloNaLista();
        // Movement 0 is a new registration; movement 5 changes a known title, with the instruction
        // telling what changes: 19 the due date, 17 the amount, 23 a write-off. Any other pair
        // leaves the occurrence type as the component created it.
        const int movimento = bv("bol_tipo_movimento").toInt();
        const int instrucao = bv("bol_instrucao_de_movimento").toInt();
        if (movimento == 0)
            t.OcorrenciaOriginal.Tipo = toRemessaRegistrar;
        else if (movimento == 5 && instrucao == 19)
            t.OcorrenciaOriginal.Tipo = toRemessaAlterarVencimento;
        else if (movimento == 5 && instrucao == 17)
            t.OcorrenciaOriginal.Tipo = toRemessaAlterarValorTitulo;
        else if (movimento == 5 && instrucao == 23)
            t.OcorrenciaOriginal.Tipo = toRemessaBaixar;
        t.Aceite = atNao;
        t.EspecieDoc = "DM";
        t.setCarteira(S(bv("bol_carteira")));
        t.LocalPagamento = SemAcento(bv("bol_local_pagamento"));
        t.setValorDocumento(rec.currency(i, QStringLiteral("rec_valor")));
        t.setVencimento(Data(v("rec_vencimento")));
        t.DataDocumento = Data(v("rec_emissao"));
        t.NumeroDocumento = S(bv("bol_numero_boleto"));
        if (b.Banco().TipoCobranca() == cobSicred)
        {
            t.setCodigoGeracao("2");
            t.TipoDesconto = tdValorFixoAteDataInformada;
        }
        t.DataProcessamento = b.Agora();
        t.setTotalParcelas(int(rec.rows.size()));
        t.setParcela(v("rec_seq_parcela").toInt() >= 1 ? v("rec_seq_parcela").toInt() : 1);
        // The account's monthly rate as an amount per day.
        t.ValorMoraJuros = (rec.currency(i, QStringLiteral("rec_valor")) *
                            bol.currency(0, QStringLiteral("bol_juros")) / Currency(3000))
                               .round(2);
        // Zero days or no setting means no protest, and the title gets no protest date.
        if (bv("con_ban_bol_dias_protesto").toInt() >= 1)
            t.setDataProtesto(DataProtesto(t.Vencimento(), bv("con_ban_bol_dias_protesto").toInt()));
        // Interest and fine both start the day after the due date: a title due on 2 April bears
        // them from 3 April.
        t.DataMoraJuros = IncDay(t.Vencimento());
        t.DataMulta = IncDay(t.Vencimento());
        t.PercentualMulta = bv("bol_multa").toDouble();
        t.MultaValorFixo = false; // the account's fine is a rate ("Multa %:")
        t.TipoImpressao = tipNormal;
        if (b.Banco().TipoCobranca() == cobBancoob)
            t.setCodigoMora("1");
        // May raise the account's counter, so it is called once per title. An empty answer is not
        // passed on, because it stands for a change to a title whose number is unknown here.
        const std::string numero = NossoNumero(c, bol, b.Banco().TipoCobranca());
        if (!numero.empty())
            t.setNossoNumero(numero);

        std::string nome = SemAcento(v("pes_nome"));
        // A name pasted with tabs would otherwise carry them into the printed boleto and the
        // remittance.
        std::erase(nome, '\t');
        t.Sacado.NomeSacado = nome;
        // The person's type decides which document is used: F takes the CPF, any other value the
        // CNPJ. With no type at all the payer is treated as a natural person and no document is
        // filled in.
        const QVariant tipo = v("pes_tipo_pessoa");
        if (tipo.isNull())
            t.Sacado.Pessoa = pFisica;
        else if (tipo.toString() == QLatin1String("F"))
        {
            t.Sacado.Pessoa = pFisica;
            t.Sacado.CNPJCPF = OnlyNumber(S(v("pes_cpf")));
        }
        else
        {
            t.Sacado.Pessoa = pJuridica;
            t.Sacado.CNPJCPF = OnlyNumber(S(v("pes_cnpj")));
        }
        t.Sacado.Logradouro = SemAcento(v("pes_end_endereco"));
        t.Sacado.Numero = SemAcento(v("pes_end_numero"));
        t.Sacado.Bairro = SemAcento(v("pes_end_bairro"));
        t.Sacado.Cidade = SemAcento(v("nome_cidade"));
        t.Sacado.UF = S(v("nome_estado"));
        t.Sacado.CEP = OnlyNumber(S(v("pes_end_cep")));
        // The messages keep a fixed order: the boleto's four instructions, the receivable's note,
        // then the invoice number. Blank ones are skipped so they leave no empty lines.
        for (const char *col : {"bol_instrucao1", "bol_instrucao2", "bol_instrucao3", "bol_instrucao4"})
            if (!bv(col).toString().trimmed().isEmpty())
                t.Mensagem.Add(SemAcento(bv(col)));
        if (!v("rec_observacao").toString().trimmed().isEmpty())
            t.Mensagem.Add(SemAcento(v("rec_observacao")));
        if (nnf >= 1)
            t.Mensagem.Add("Nota Fiscal: " + std::to_string(nnf));
        // Comes last because the barcode and the digitable line take in the amount, due date,
        // portfolio and number set above. It also runs for a registration numbered earlier: the
        // number stays as it is, but the digitable line is computed again from the receivable's
        // current data.
        if (movimento == 0 && instrucao == 0)
            GravaNumero(c, b, t, bv("id").toInt(), bv("id_conta_boleto").toInt());
    }
}
} // namespace

DOZErUrozor &BoletoBancarioComponente()
{
    // Returns the calling thread's own component, the same one Boleto_Bancario and LerRetornos
    // work on. Its titles are those of the last run on this thread, and the next run clears them.
    return componente().boleto;
}

DOZErUrozorFCFR &BoletoBancarioImpressora()
{
    return componente().impressora;
}

std::string PastaTemporariaBoleto()
{
    // One folder per user, readable by him alone: boleto PDFs carry the payer's data.
    const QString usuario = DM ? QString::number(DM->getUserID()) : QStringLiteral("0");
    // The name joins the system user and the program's user id, for example "kivo-caixa-7", so two
    // logins on one machine do not share a folder. With no DM the second part is 0.
    const QString pasta = QDir::temp().filePath(QStringLiteral("kivo-%1-%2").arg(qgetenv("USER"), usuario));
    QDir().mkpath(pasta);
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Ends with a slash, because callers append the file name directly.
    return QDir(pasta).absolutePath().toStdString() + "/";
}

// Opens the e-mail window already filled in and returns at once; nothing is sent by this function.
// If the receivable or the connection is missing, the window still opens, with company 0 and empty
// names.
void Envia_Email(const std::string &para, const std::string &id_receber, const std::string &anexo)
{
    // The e-mail goes out in the name of the receivable's company, not of the one the user is working in.
    TDBResult empresa;
    if (DM && DM->unConnAux)
        empresa = DM->unConnAux->exec(QStringLiteral("SELECT e.emp_nome, e.id, e.emp_fantasia FROM receber r JOIN "
                                                     "empresa e ON e.id = r.id_empresa WHERE r.id = :id"),
                                      {P("id", QString::fromStdString(id_receber).toInt())});
    const int idEmpresa = empresa.isEmpty() ? 0 : empresa.integer(0, QStringLiteral("id"));
    // The window has no parent and deletes itself when closed, so the pointer must not be kept
    // beyond this function.
    auto *w = new TdfmEmail(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->edtEmail->setText(QString::fromStdString(para));
    w->edtAssunto->setText(QStringLiteral("Boleto bancário referente a empresa ") +
                           (empresa.isEmpty() ? QString() : empresa.text(0, QStringLiteral("emp_fantasia"))));
    w->setEmpresa(idEmpresa, empresa.isEmpty() ? QString() : empresa.text(0, QStringLiteral("emp_nome")));
    w->lbAnexo->clear();
    w->lbAnexo->addItem(QString::fromStdString(anexo));
    w->lbAnexo->setToolTip(QFileInfo(QString::fromStdString(anexo)).absolutePath());
    w->setProperty("id_receber", QString::fromStdString(id_receber));
    w->show();
    w->edtCopiaOculta->clear();
    w->RodaPe(idEmpresa);
    const QString aviso = QStringLiteral(" ********** FAVOR NÃO RESPONDER ESSE EMAIL ********** ");
    w->mmTexto->setPlainText(aviso + QStringLiteral("\n\n") + QStringLiteral("Segue anexo o Boleto bancário. ") +
                             QStringLiteral("\n\n") + aviso);
}

namespace
{
// Sets the component up from the first receivable's boleto and builds one title per receivable; the boleto row
// of the first receivable, or an empty result when it has none.
TDBResult Monta(TDBConnection &c, Componente &comp, const TDBResult &rec, bool imprimir)
{
    DOZErUrozor &b = comp.boleto;
    const TDBResult bol = c.exec(QString::fromLatin1(sqlBoleto), {P("id", rec.value(0, QStringLiteral("id_boleto")))});
    // Returns before the component is touched; callers take the empty result as nothing to do.
    if (bol.isEmpty())
        return bol;
    int nnf = 0;
    if (const int doc = rec.value(0, QStringLiteral("id_documento")).toInt(); doc >= 1)
    {
        // Takes the newest invoice of the document that is approved or still queued. With none,
        // nnf stays 0 and Titulos adds no invoice message.
        const TDBResult n =
            c.exec(QStringLiteral("SELECT i.nnf FROM liga_documento_nfe l JOIN nfe n ON n.id = "
                                  "l.id_nfe JOIN nfe_ide i ON i.id_nfe = n.id WHERE l.id_documento "
                                  "= :d AND n.id_status IN (:aprovada, :fila) ORDER BY n.id DESC LIMIT 1"),
                   {P("d", doc), P("aprovada", stnAprovada), P("fila", stnFila)});
        if (!n.isEmpty())
            nnf = n.integer(0, QStringLiteral("nnf"));
    }
    b.ListadeBoletos.Clear();
    // Preview, progress and setup dialogs appear only when printing. Remittances pass false, and
    // so do callers that merely want a PDF.
    comp.impressora.MostrarPreview = comp.impressora.MostrarProgresso = comp.impressora.MostrarSetup = imprimir;
    const std::string pasta = PastaTemporariaBoleto();
    const QString codigoBanco = bol.value(0, QStringLiteral("ban_codigo")).toString().trimmed();
    // The logo is fetched from the database once and then reused from the folder, under the bank's
    // code. A boleto with no bank code, or a run without the report module, goes on without
    // fetching one.
    if (!codigoBanco.isEmpty() && DmRelatorios &&
        !QFile::exists(QString::fromStdString(pasta) + codigoBanco + QStringLiteral(".bmp")))
        DmRelatorios->Salvar_BMP_Pasta_Temporaria(QStringLiteral("banco"), QStringLiteral("ban_logo"),
                                                  QStringLiteral("id = ") +
                                                      QString::number(bol.value(0, QStringLiteral("id_banco")).toInt()),
                                                  QString::fromStdString(pasta) + codigoBanco + QStringLiteral(".bmp"));
    comp.impressora.setDirLogo(pasta);
    // The bank must be chosen before Cedente and Titulos, which both ask for its type and use it
    // to format numbers. Doing it later would apply the previous run's bank to this run's titles.
    b.Banco().setTipoCobranca(
        Banco(bol.value(0, QStringLiteral("ban_codigo")), bol.value(0, QStringLiteral("con_ban_bol_tipo_cobranca"))));
    // Only a layout text starting with "c400" selects the 400 layout; everything else, an empty
    // one included, gives 240.
    b.LayoutRemessa =
        bol.value(0, QStringLiteral("bol_layout")).toString().left(4) == QLatin1String("c400") ? c400 : c240;
    Cedente(c, b, rec.value(0, QStringLiteral("id_empresa")).toInt(), bol);
    Titulos(c, b, rec, nnf);
    return bol;
}

// The first two lists run in parallel: entry i of gRemessasTitulos is the number of titles in file
// i of gRemessas. The warnings have no such pairing; each carries its file's name instead. All
// three belong to the thread that ran the remittance.
thread_local std::vector<std::string> gRemessas;
thread_local std::vector<int> gRemessasTitulos;
thread_local std::vector<std::string> gRemessasAvisos;

// One file per boleto account, with that account's issuer and counter; only the boletos written lose their mark.
void Remessa_(TDBConnection &c, Componente &comp)
{
    gRemessas.clear();
    gRemessasTitulos.clear();
    gRemessasAvisos.clear();
    // The pieces fit in this order alone: the account condition ends in AND, the waiting condition
    // starts without one, the title condition brings its own, and the ordering with its lock
    // closes the statement.
    const TDBResult todos = c.exec(QString::fromLatin1(sqlReceberColunas) + QString::fromLatin1(sqlReceberDaRemessa) +
                                   QString::fromLatin1(sqlBoletoAEnviar) + QString::fromLatin1(sqlTituloEmVigor) +
                                   QString::fromLatin1(sqlOrdemDaRemessa));
    QVector<int> contas;
    for (int i = 0; i < todos.rows.size(); ++i)
        if (const int cb = todos.value(i, QStringLiteral("id_conta_banco_boleto")).toInt(); !contas.contains(cb))
            contas << cb;
    for (int conta : contas)
    {
        const QString pasta = QString::fromStdString(PastaRemessaConta(conta));
        if (!QDir().mkpath(pasta))
            throw EBoletoBancario("Não foi possível criar a pasta da remessa: " + pasta.toStdString());
        // A result with the same columns but one account's rows, so Monta, which sets bank and
        // issuer from the first row, cannot mix agreements in one file.
        TDBResult rec;
        rec.columns = todos.columns;
        for (int i = 0; i < todos.rows.size(); ++i)
            if (todos.value(i, QStringLiteral("id_conta_banco_boleto")).toInt() == conta)
                rec.rows << todos.rows[i];
        DOZErUrozor &b = comp.boleto;
        if (Monta(c, comp, rec, false).isEmpty())
            continue;
        // Has to follow Monta, since Cedente has just overwritten this field with the boleto's own
        // value.
        if (b.Banco().TipoCobranca() == cobSicred)
            b.Cedente().Modalidade = "A";
        // Raises and reads the account's file counter in one step: 11 becomes 12, and 12 goes into
        // the file. The row stays locked until the transaction ends, so another workstation cannot
        // use the same number, and a rollback takes the increment back.
        const TDBResult sequencia = c.exec(QStringLiteral("UPDATE conta_banco_boleto SET con_ban_bol_numero_remessa = "
                                                          "con_ban_bol_numero_remessa + 1 WHERE id = :c RETURNING "
                                                          "con_ban_bol_numero_remessa"),
                                           {P("c", conta)});
        // A remittance numbered 0 would be refused by the bank, or taken for another: no account, no file.
        if (sequencia.isEmpty())
            throw EBoletoBancario("Conta de boleto não encontrada: " + std::to_string(conta));
        const int numero = sequencia.integer(0, QStringLiteral("con_ban_bol_numero_remessa"));
        b.DirArqRemessa = pasta.toStdString();
        // The component is reused from one account to the next, so the previous file's name must
        // be cleared before a new file is generated.
        b.NomeArqRemessa.clear();
        const std::string caminho = b.GerarRemessa(numero);
        for (size_t i = 0; i < b.AvisosRemessa.Count(); ++i)
            gRemessasAvisos.push_back(QFileInfo(QString::fromStdString(caminho)).fileName().toStdString() + ": " +
                                      b.AvisosRemessa[i]);
        QFile arquivo(QString::fromStdString(caminho));
        if (!arquivo.open(QIODevice::ReadOnly))
            throw EBoletoBancario("Arquivo de remessa não encontrado: " + caminho);
        const QString nome = QFileInfo(arquivo).fileName();
        // The file's bytes are stored in the database as well as on disk, and the row's id is what
        // the boletos below are linked to.
        TArquivoBanco remessa;
        remessa.idTipo = 14;
        remessa.conteudo = arquivo.readAll();
        remessa.idUsuario = DM->getUserID();
        remessa.nome = pasta + QLatin1Char('/') + nome;
        const QVariant idArquivo = GravaArquivoBanco(c, remessa);
        // Marked sent only while still waiting: a boleto another run sent meanwhile undoes this run.
        for (int i = 0; i < rec.rows.size(); ++i)
            if (c.exec(QStringLiteral("UPDATE boleto b0 SET bol_numero_remessa = :n, bol_gerar_remessa = false, "
                                      "id_arquivo_remessa_baixa = CASE WHEN bol_tipo_movimento = 5 AND "
                                      "bol_instrucao_de_movimento = 23 THEN :a ELSE id_arquivo_remessa_baixa END, "
                                      "id_arquivo_remessa = CASE WHEN bol_tipo_movimento = 5 AND "
                                      "bol_instrucao_de_movimento = 23 THEN id_arquivo_remessa ELSE :a END WHERE "
                                      "b0.id = :b AND") +
                           QString::fromLatin1(sqlBoletoAEnviar) + QStringLiteral(" RETURNING b0.id"),
                       {P("n", nome), P("a", idArquivo), P("b", rec.value(i, QStringLiteral("id_boleto")))})
                    .isEmpty())
            {
                // The rollback covers the database but not the disk, so the file just written is
                // removed here before the exception leaves.
                arquivo.close();
                QFile::remove(QString::fromStdString(caminho));
                throw EBoletoBancario("Um boleto desta remessa foi enviado por outra estação enquanto ela era gerada; "
                                      "gere a remessa novamente.");
            }
        gRemessas.push_back(caminho);
        gRemessasTitulos.push_back(int(rec.rows.size()));
    }
}
} // namespace

// Refers to the thread's own list, which the next remittance run on this thread clears; copy it if
// it must last longer. A call from another thread sees that thread's list, not this one's.
const std::vector<std::string> &UltimasRemessas()
{
    return gRemessas;
}

const std::vector<int> &UltimasRemessasTitulos()
{
    return gRemessasTitulos;
}

const std::vector<std::string> &UltimasRemessasAvisos()
{
    return gRemessasAvisos;
}

std::string PastaRemessaPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("kivo/REMESSA"))
        .toStdString();
}

std::string &PastaRemessa()
{
    // Starts as the default folder and is handed out by reference, so a caller can assign another
    // one. Unlike the lists of the last run, it is shared by all threads.
    static std::string pasta = PastaRemessaPadrao();
    return pasta;
}

std::map<int, std::string> &PastasRemessaContas()
{
    // Holds folders chosen for single accounts, by account id. An account without an entry falls
    // back to a subfolder of PastaRemessa.
    static std::map<int, std::string> pastas;
    return pastas;
}

QString NomePastaRemessaConta(int idContaBoleto)
{
    // concat_ws skips nulls, and nullif turns blank parts into nulls, so a missing part leaves no
    // doubled hyphen. Bank 237, agency 1234, account 5678 and portfolio 09 give
    // "237-1234-5678-09"; without the portfolio the name is "237-1234-5678". The account's own
    // bank number goes before the bank table's code.
    const TDBResult r = DM->unConn->exec(
        QStringLiteral(
            "SELECT concat_ws('-', coalesce(nullif(trim(cbb.con_ban_bol_banco_numero), ''), "
            "nullif(trim(ba.ban_codigo), '')), nullif(trim(cbb.con_ban_bol_agencia), ''), "
            "nullif(trim(cbb.con_ban_bol_conta), ''), nullif(trim(cbb.con_ban_bol_carteira), '')) AS nome FROM "
            "conta_banco_boleto cbb LEFT JOIN conta_banco cb ON cb.id = cbb.id_conta_banco LEFT JOIN "
            "banco ba ON ba.id = cb.id_banco WHERE cbb.id = :c"),
        {P("c", idContaBoleto)});
    // Only what every file system takes: the bank's codes are digits and letters, anything else becomes '_'.
    QString nome = r.text(0, QStringLiteral("nome"));
    // "1234/5" becomes "1234_5", and an accented letter also becomes '_' because its code is above
    // 127. The hyphen is kept because it separates the parts.
    for (QChar &ch : nome)
        if (!(ch.isLetterOrNumber() && ch.unicode() < 128) && ch != QLatin1Char('-'))
            ch = QLatin1Char('_');
    // An account with all parts blank, or one not found, is still given a name of its own, such as
    // "CONTA-7".
    return nome.isEmpty() ? QStringLiteral("CONTA-%1").arg(idContaBoleto) : nome;
}

std::string PastaRemessaConta(int idContaBoleto)
{
    // A chosen folder is used exactly as given, with no account subfolder added.
    if (const auto escolhida = PastasRemessaContas().find(idContaBoleto); escolhida != PastasRemessaContas().end())
        return escolhida->second;
    return QDir(QString::fromStdString(PastaRemessa())).filePath(NomePastaRemessaConta(idContaBoleto)).toStdString();
}

void Boleto_Bancario(int id_documento, int ID_Receber, bool Remessa, bool Email, bool Imprimir, bool Envia_Junto_NFe)
{
    Q_ASSERT(DM && DM->unConnAux);
    TDBConnection &c = *DM->unConnAux;
    Componente &comp = componente();
    DOZErUrozor &b = comp.boleto;
    try
    {
        // Our own savepoint: a failure undoes this call's writes and nothing the caller left open.
        TDBTransaction tx(c, TDBTransaction::Savepoint);
        // A remittance ignores the document and receivable numbers and gathers whatever is
        // waiting. With Email also set, the call goes on to the document path instead.
        if (Remessa && !Email)
        {
            Remessa_(c, comp);
            tx.commit();
            return;
        }
        const TDBResult rec =
            c.exec(QString::fromLatin1(sqlReceberColunas) + QString::fromLatin1(sqlReceberDoDocumento),
                   {P("doc", id_documento), P("rec", ID_Receber)});
        // Nothing has been written at this point, so leaving without a commit loses nothing.
        if (rec.isEmpty())
            return;
        const TDBResult bol = Monta(c, comp, rec, Imprimir);
        if (bol.isEmpty())
            return;
        const std::string pasta = PastaTemporariaBoleto();

        const bool pdf = Envia_Junto_NFe || Email;
        // The template is loaded only when there is something to draw. A call with no output flag
        // still numbers the boletos and commits them.
        if (pdf || Imprimir)
            Modelo(comp.impressora, bol.value(0, QStringLiteral("con_ban_bol_layout_impressao")));
        // The PDF holds all titles of the run but is named after the last one, so a document with
        // three instalments gives one file.
        const std::string nosso = b.ListadeBoletos[b.ListadeBoletos.Count() - 1].NossoNumero();
        // This PDF goes into its own subfolder for the invoice's e-mail and rules out printing
        // below. It does not rule out the Email branch, so both flags together write two files.
        if (Envia_Junto_NFe)
        {
            QDir().mkpath(QString::fromStdString(pasta + "EmailKivo"));
            comp.impressora.setNomeArquivo(pasta + "EmailKivo/BOLETO_" + nosso + ".pdf");
            b.GerarPDF();
        }
        if (Email)
        {
            const std::string arquivo = pasta + "BOLETO_" + nosso + ".pdf";
            comp.impressora.setNomeArquivo(arquivo);
            b.GerarPDF();
            // Commits before the window opens: the number is already in the PDF, so it must be
            // stored whatever the user does with the message. The return also means that an
            // e-mailed boleto is not printed in the same call.
            tx.commit();
            // Address and receivable are taken from the last row, the same one that names the
            // file.
            const int ultimo = int(rec.rows.size()) - 1;
            Envia_Email(TiraAcentos(S(rec.value(ultimo, QStringLiteral("pes_ema_email")))),
                        S(rec.value(ultimo, QStringLiteral("id"))), arquivo);
            return;
        }
        if (Imprimir && !Envia_Junto_NFe)
            b.Imprimir();
        tx.commit();
    }
    catch (const EBoletoBancario &)
    {
        throw;
    }
    catch (const std::exception &e)
    {
        // Database and conversion errors are given the module's own type with their text kept, so
        // callers of Boleto_Bancario need to catch just one.
        throw EBoletoBancario(e.what());
    }
}

// ---- return files ------------------------------------------------------------------------------------------------

namespace
{
// A nosso número compared without the zeros that fill it to each file's width.
std::string Chave(const std::string &digitos)
{
    // "0000123" and "123" both give "123". A number made only of zeros, or an empty one, gives an
    // empty key.
    const size_t i = digitos.find_first_not_of('0');
    return i == std::string::npos ? std::string() : digitos.substr(i);
}
} // namespace

bool TRetornoLido::liquidacao() const
{
    // The integer was stored by LerRetornos from the same enumeration. An occurrence not listed
    // here does not count as a payment, and BaixarRetorno refuses it.
    switch (TZOVaTipoOcorrencia(tipoOcorrencia))
    {
    case toRetornoLiquidado:
    case toRetornoLiquidadoAposBaixaOuNaoRegistro:
    case toRetornoLiquidadoEmCartorio:
    case toRetornoLiquidadoParcialmente:
    case toRetornoLiquidadoPorConta:
    case toRetornoLiquidadoSaldoRestante:
    case toRetornoLiquidadoSemRegistro:
    case toRetornoLiquidadoOnLine: return true;
    default: return false;
    }
}

std::vector<TRetornoLido> LerRetornos(int idContaBoleto, const std::string &pasta)
{
    Q_ASSERT(DM && DM->unConnAux);
    TDBConnection &c = *DM->unConnAux;
    // The account's columns are renamed to the bol_* names that Cedente reads, since no boleto is
    // at hand yet. The agreement number comes from the same column as the issuer code.
    const TDBResult conta = c.exec(
        QStringLiteral("SELECT cbb.*, cb.id_empresa, ba.ban_codigo, cbb.con_ban_bol_cedente AS bol_cedente, "
                       "cbb.con_ban_bol_agencia AS bol_agencia, cbb.con_ban_bol_agencia_digito AS bol_agencia_digito, "
                       "cbb.con_ban_bol_conta AS bol_conta, cbb.con_ban_bol_conta_digito AS bol_conta_digito, "
                       "cbb.con_ban_bol_cedente AS bol_convenio, cbb.con_ban_bol_modalidade AS bol_modalidade, "
                       "cbb.con_ban_bol_tipo_carteira AS bol_tipo_carteira FROM "
                       "conta_banco_boleto cbb JOIN conta_banco cb ON cb.id = cbb.id_conta_banco LEFT JOIN banco ba ON "
                       "ba.id = cb.id_banco WHERE cbb.id = :c"),
        {P("c", idContaBoleto)});
    if (conta.isEmpty())
        throw EBoletoBancario("Conta de boleto não encontrada.");
    DOZErUrozor &b = componente().boleto;
    b.ListadeBoletos.Clear();
    const TZOVaTipoCobranca banco = Banco(conta.value(0, QStringLiteral("ban_codigo")),
                                          conta.value(0, QStringLiteral("con_ban_bol_tipo_cobranca")));
    b.Banco().setTipoCobranca(banco);
    Cedente(c, b, conta.value(0, QStringLiteral("id_empresa")).toInt(), conta);
    // Must come after Cedente, which has just set both fields for issuing; reading a return
    // replaces them.
    b.Cedente().CaracTitulo = tcSimples;
    b.Cedente().TipoCarteira = tctRegistrada;
    b.LerNossoNumeroCompleto = banco == cobSicred;

    // The account's boletos by their bare number: a return title is matched only among them, since the same
    // number at another account is another agreement's title. The receivable names its boleto; the boleto's own
    // link to it is missing on the rows older versions stored.
    std::map<std::string, std::pair<int, int>> boletos;
    // The order is what settles duplicates: each assignment to the map replaces the one before, so
    // when two receivables lead to the same key, the one with the lowest id remains.
    const TDBResult daConta = c.exec(QStringLiteral("SELECT b.bol_nosso_numero, r.id, r.id_empresa FROM boleto b JOIN "
                                                    "receber r ON r.id_boleto = b.id WHERE "
                                                    "b.id_conta_banco_boleto = :c AND b.bol_nosso_numero IS NOT NULL "
                                                    "ORDER BY r.id DESC"),
                                     {P("c", idContaBoleto)});
    for (int i = 0; i < daConta.rows.size(); ++i)
        boletos[Chave(
            OnlyNumber(NossoNumeroDoImpresso(banco, S(daConta.value(i, QStringLiteral("bol_nosso_numero"))))))] = {
            daConta.integer(i, QStringLiteral("id")), daConta.integer(i, QStringLiteral("id_empresa"))};

    QStringList filtros{QStringLiteral("*.ret"), QStringLiteral("*.RET")};
    if (banco == cobSicred)
        filtros = QStringList{QStringLiteral("*.crt"), QStringLiteral("*.CRT")};
    const QDir dir(QString::fromStdString(pasta));
    std::vector<TRetornoLido> lidos;
    for (const QFileInfo &f : dir.entryInfoList(filtros, QDir::Files, QDir::Name))
    {
        QFile arq(f.absoluteFilePath());
        if (!arq.open(QIODevice::ReadOnly))
            continue;
        // Just the first line is read to tell a return from other files. The size is tested first,
        // because a shorter line has no index 142. Files that match neither form are passed over
        // without a message, as are those that cannot be opened.
        const QByteArray primeira = arq.readLine();
        // CNAB 240: record type "0" and "2" (return) at position 143 of the file header; CNAB 400: "02RETORNO".
        if (!(primeira.size() > 142 && primeira[142] == '2') && !primeira.startsWith("02RETORNO"))
            continue;
        arq.close();
        // The component's list must be emptied for each file, or the titles of the previous one
        // could be reported again under this file's name.
        b.ListadeBoletos.Clear();
        b.DirArqRetorno = f.absolutePath().toStdString();
        b.NomeArqRetorno = f.fileName().toStdString();
        b.LerRetorno();
        for (size_t i = 0; i < b.ListadeBoletos.Count(); ++i)
        {
            const TZOVaTitulo &t = b.ListadeBoletos[i];
            TRetornoLido r;
            r.arquivo = f.fileName().toStdString();
            r.nossoNumero = t.NossoNumero();
            r.tipoOcorrencia = int(t.OcorrenciaOriginal.Tipo);
            r.ocorrencia = t.OcorrenciaOriginal.Descricao();
            r.liquidacaoDescricao = t.CodigoLiquidacaoDescricao;
            r.numeroDocumento = t.NumeroDocumento;
            r.motivos = t.DescricaoMotivoRejeicaoComando.Text();
            r.vencimento = t.Vencimento();
            r.valorDocumento = t.ValorDocumento();
            r.valorIOF = t.ValorIOF;
            r.valorAbatimento = t.ValorAbatimento;
            r.valorDesconto = t.ValorDesconto;
            r.valorOutrosCreditos = t.ValorOutrosCreditos;
            r.valorOutrasDespesas = t.ValorOutrasDespesas;
            r.valorRecebido = t.ValorRecebido;
            r.valorMoraJuros = t.ValorMoraJuros;
            r.valorDespesaCobranca = t.ValorDespesaCobranca;
            r.dataOcorrencia = t.DataOcorrencia;
            r.dataCredito = t.DataCredito;
            // The key is built in the same way as for the map, so padding and punctuation do not
            // prevent a match. A title with no match is still returned, so that it can be shown;
            // BaixarRetorno refuses it when it has no receivable id.
            const auto achado = boletos.find(Chave(OnlyNumber(t.NossoNumero())));
            if (achado != boletos.end())
            {
                r.idReceber = achado->second.first;
                r.idEmpresa = achado->second.second;
            }
            lidos.push_back(r);
        }
    }
    return lidos;
}

// Settles one returned title. A refusal comes back as a text and success as an empty string, while
// a missing cash register throws, so callers must handle both. The tests that refuse come before
// the first insert, and the receipt, statement entry, settlement and bank fee are committed
// together or not at all.
std::string BaixarRetorno(const TRetornoLido &r, int idCaixa)
{
    if (r.idReceber <= 0)
        return "Parcela não encontrada.";
    TDBConnection &c = *DM->unConnAux;
    TDBTransaction tx(c);
    // A clerk settling the title meanwhile, or the same return read at another workstation: the second waits on
    // the title's lock and, reading in a statement of its own, finds it settled.
    c.exec(QStringLiteral("SELECT id FROM receber WHERE id = :r FOR UPDATE"), {P("r", r.idReceber)});
    const TDBResult t =
        c.exec(QStringLiteral("SELECT status, id_pessoa, rec_valor FROM fn_financeiro('R', 'WHERE REC.id "
                              "= ' || :r, 0)"),
               {P("r", r.idReceber)});
    if (t.isEmpty())
        return "Parcela não encontrada.";
    // Status 1 is a title already settled. This test makes it harmless to process the same file
    // twice: the second pass stops here and writes nothing.
    if (t.integer(0, QStringLiteral("status")) == 1)
        return "Parcela já baixada.";
    if (r.valorRecebido <= 0)
        return "Valor Recebido Zerado";
    if (!r.liquidacao())
        return "Ocorrência não é de liquidação: " + r.ocorrencia;

    const auto data = [](TDateTime d) {
        int a, m, di;
        DecodeDate(d, a, m, di);
        return QDate(a, m, di);
    };
    // The file's dates are kept only when the setting asks for them: the credit date, else the occurrence date.
    QDate quando = SERVIDOR_DATA();
    // If neither date is in the file, the server's date remains in use even with the setting on.
    if (ParametroBool(PAR_FINANCEIRO_QUITACAO_MANTER_DATA_OCORRENCIA_DO_ARQUIVO_RETORNO_DO_BANCO, 0))
    {
        if (!r.dataCredito.isNull())
            quando = data(r.dataCredito);
        else if (!r.dataOcorrencia.isNull())
            quando = data(r.dataOcorrencia);
    }
    if (CaixaFechado(c, idCaixa))
        return MSG_CAIXA_FECHADO_LANCAMENTO;
    const TDBResult cx =
        c.exec(QStringLiteral("SELECT cb.id, cb.id_empresa, cb.id_pessoa, COALESCE(cb.con_ban_existe_taxa_boleto, "
                              "false) AS taxa FROM caixa x JOIN conta_banco cb ON cb.id = x.id_conta_banco "
                              "WHERE x.id = :c"),
               {P("c", idCaixa)});
    if (cx.isEmpty())
        throw EBoletoBancario("Caixa não encontrado.");
    // The receipt belongs to the receivable's company, whereas the fee's receipt below belongs to
    // the company the user is working in.
    const QVariant recibo = NovoRecibo(c, r.idEmpresa);
    TLinhaExtrato extrato;
    extrato.idContaBanco = cx.value(0, QStringLiteral("id"));
    extrato.idTipoPagamento = kPagamentoDinheiro;
    extrato.idCaixa = idCaixa;
    extrato.idPessoa = t.value(0, QStringLiteral("id_pessoa"));
    extrato.tipoMovimento = QStringLiteral("C");
    extrato.emissao = quando;
    // The entry is reconciled from the start, on the same date as its issue, because the bank
    // itself reported the money.
    extrato.conciliado = quando;
    extrato.valor = DBValue(r.valorRecebido);
    extrato.idRecibo = recibo;
    const QVariant credito = InsereExtrato(c, extrato);
    // The bank's amount holds the interest it collected: capital paid is what remains of it.
    c.exec(
        QStringLiteral("INSERT INTO receber_aplicado (id, id_receber, id_regra_contabil, id_extrato, id_recibo, "
                       "id_usuario_quitacao, rec_apl_valor_capital, rec_apl_valor_juros, rec_apl_valor_capital_pago, "
                       "rec_apl_valor_juros_pago, rec_apl_valor_desconto_cap, rec_apl_valor_desconto_jur, "
                       "rec_apl_valor_multa, rec_apl_percentual_juros, rec_apl_percentual_multa, "
                       "rec_apl_data_quitacao, rec_apl_hora_quitacao) VALUES (gera_id('seq_receber_aplicado_id'), :r, "
                       "101, :x, :rec, :u, :vc, :j, :cp, :j, 0, 0, 0, 0, 0, :d, localtime)"),
        {P("r", r.idReceber), P("x", credito), P("rec", recibo), P("u", DM->getUserID()),
         P("vc", t.value(0, QStringLiteral("rec_valor"))), P("j", r.valorMoraJuros.round(2)),
         P("cp", (r.valorRecebido - r.valorMoraJuros).round(2)), P("d", quando)});
    // If the account is set to charge the fee, the bank's charge becomes a payable to the
    // account's person and is settled at once. The title's credit keeps the full amount received,
    // and the fee leaves as a debit of its own.
    if (cx.boolean(0, QStringLiteral("taxa")))
    {
        const QVariant reciboTaxa = NovoRecibo(c, DM->getEmpresa());
        const QVariant pagar =
            c.exec(QStringLiteral(
                       "INSERT INTO pagar (id, id_empresa, id_pessoa, id_regra_contabil, pag_emissao, pag_valor, "
                       "pag_observacao, id_tipo_pagamento) VALUES (gera_id('seq_pagar_id'), :e, :p, 101, :d, "
                       ":v, :o, :dinheiro) RETURNING id"),
                   {P("e", cx.value(0, QStringLiteral("id_empresa"))), P("p", cx.value(0, QStringLiteral("id_pessoa"))),
                    P("d", quando), P("v", r.valorDespesaCobranca), P("dinheiro", kPagamentoDinheiro),
                    P("o", QStringLiteral("TAXA DE BOLETO ") + QString::fromStdString(r.nossoNumero))})
                .value(0, QStringLiteral("id"));
        // Starts from the credit entry to keep the same account, cash register, payment type and
        // dates; only person, direction, amount and receipt change.
        TLinhaExtrato taxa = extrato;
        taxa.idPessoa = cx.value(0, QStringLiteral("id_pessoa"));
        taxa.tipoMovimento = QStringLiteral("D");
        taxa.valor = DBValue(r.valorDespesaCobranca);
        taxa.idRecibo = reciboTaxa;
        const QVariant debito = InsereExtrato(c, taxa);
        // Capital and capital paid take the same value, so the fee's payable is closed in full as
        // soon as it exists.
        c.exec(QStringLiteral("INSERT INTO pagar_aplicado (id, id_pagar, id_regra_contabil, id_extrato, "
                              "pag_apl_valor_capital, pag_apl_valor_capital_pago, id_usuario_quitacao, "
                              "pag_apl_data_quitacao, pag_apl_hora_quitacao, id_recibo) VALUES "
                              "(gera_id('seq_pagar_aplicado_id'), :g, 101, :x, :v, :v, :u, now(), localtime, :rec)"),
               {P("g", pagar), P("x", debito), P("v", r.valorDespesaCobranca), P("u", DM->getUserID()),
                P("rec", reciboTaxa)});
    }
    tx.commit();
    return {};
}

void MoverRetornos(const std::string &pasta)
{
    const QString destino = QDir(PastaPrograma()).filePath(QStringLiteral("REPOSITO RETORNO"));
    QDir().mkpath(destino);
    const QDir dir(QString::fromStdString(pasta));
    // Moves the return files of both extensions, whatever the bank and whether or not LerRetornos
    // accepted them, so it belongs after the reading and settling are done.
    for (const QFileInfo &f : dir.entryInfoList(
             {QStringLiteral("*.ret"), QStringLiteral("*.RET"), QStringLiteral("*.crt"), QStringLiteral("*.CRT")},
             QDir::Files))
    {
        const QString alvo = QDir(destino).filePath(f.fileName());
        // QFile::copy does not overwrite, so an earlier file of the same name has to go first; the
        // newer file takes its place.
        QFile::remove(alvo);
        // The source is deleted only once the copy has succeeded. If it fails, the file stays in
        // the folder for the next attempt.
        if (QFile::copy(f.absoluteFilePath(), alvo))
            QFile::remove(f.absoluteFilePath());
    }
}
