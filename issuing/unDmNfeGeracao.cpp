// unDmNfeGeracao: the mirror of an NF-e or NFC-e from a sale document: header, parties, items with their tax
// groups, totals, transport, billing, payment and additional information, written in one transaction.
#include "issuing/unDmNFE.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uParametros.h"
#include "issuing/uRotinasNfe.h"
#include "issuing/unDmNfeEspelho.h"
#include "issuing/unDmNfeImpostos.h"
#include "core/data/DBConnection.h"

#include "core/catalogues/uConstantes.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaDFeUtil.h"

#include <map>

namespace
{

// The payment code (tPag) of the NF-e 4.00 layout for a payment type; an NFC-e cannot carry a trade duplicate.
int CodigoPagamento(int tipo, bool nfce)
{
    // An instalment on account is 14, trade duplicate, in an NF-e and 99, others, in an NFC-e. A
    // type without a case of its own goes out as 1, cash.
    switch (tipo)
    {
    case kPagamentoCarteira: return nfce ? 99 : 14;
    case kPagamentoCartaoCredito: return 3;
    case kPagamentoCartaoDebito: return 4;
    case kPagamentoCheque: return 2;
    case kPagamentoBoleto: return 15;
    case kPagamentoHaver: return 5;
    default: return 1;
    }
}

// Reads the first row and gives null for a result without rows. texto and inteiro build on it, so
// a missing record reads as empty text and 0, and callers need no test of their own before
// reading.
QVariant campo(const TDBResult &r, const char *nome)
{
    return r.isEmpty() ? QVariant() : r.value(0, QLatin1String(nome));
}
QString texto(const TDBResult &r, const char *nome)
{
    return campo(r, nome).toString().trimmed();
}
// Null and 0 look the same here. Code that must tell them apart tests campo(...).isNull() first,
// as is done for id_uf.
int inteiro(const TDBResult &r, const char *nome)
{
    return campo(r, nome).toInt();
}
// Passes through a double and ends in a Currency, which suits amounts. The unit value needs more
// decimals than that, so produto takes it from its text instead.
Currency moeda(const QVariant &v)
{
    return v.isNull() ? Currency() : Currency::fromDouble(v.toDouble());
}
TNfeTexto textoOuNulo(const QString &t)
{
    return t.isEmpty() ? QString() : t;
}
QString regional(Currency v)
{
    return QString::fromStdString(v.toText(2, ',', '.'));
}
QVariant em(const TDBResult &r, int linha, const char *nome)
{
    return r.value(linha, QLatin1String(nome));
}

// The lot's details an item's text names, in this order.
struct TParteLote
{
    // The leading space in each label keeps the parts apart once joined, as in " Lote:A1
    // Partida:7".
    const char *rotulo;
    // Column of produto_lote; when its value is empty the label is left out too.
    const char *coluna;
};
constexpr TParteLote kPartesLote[] = {{" Lote:", "pro_lot_lote"},
                                      {" Partida:", "pro_lot_partida"},
                                      {" Validade:", "pro_lot_validade"},
                                      {" Fabricante:", "pro_lot_fabricante"},
                                      {" Fabricacao:", "pro_lot_data_fabricacao"}};

// A refusal told to the user: the generation ends with false and nothing written.
struct TRecusa
{
    QString titulo;
    // Left empty when the user has already seen the reason, as after VerificaDestinatarioNFE;
    // GerarNotaFiscal then shows no second message.
    QString texto;
    TPerguntaNfe::TTipoMensagem tipo = TPerguntaNfe::tmInformacao;
};

} // namespace

// ---- checks ---------------------------------------------------------------------------------------------------------

bool TDmNfe::VerificaDestinatarioNFE(qint64 id_pessoa_endereco, const QString &ModeloFiscal)
{
    // One query feeds all the checks, which stop at the first failure, so the user gets one
    // message at a time. The LEFT JOIN keeps an address without a city in the result: the refusal
    // can then speak of the city, not of a missing name.
    const TDBResult r = aux().exec(
        QStringLiteral("SELECT p.pes_nome, p.pes_cnpj, p.pes_cpf, p.pes_ie, e.pes_end_endereco, e.pes_end_numero, "
                       "e.pes_end_bairro, e.pes_end_cep, e.id_cidade, c.cid_codigo_ibge, e.pes_end_fazenda_ie "
                       "FROM pessoa_endereco e JOIN pessoa p ON p.id = e.id_pessoa "
                       "LEFT JOIN cidade c ON c.id = e.id_cidade WHERE e.id = :id"),
        {{QStringLiteral("id"), id_pessoa_endereco}});
    auto falha = [this](const QString &msg, const QString &titulo = QStringLiteral("Atenção!")) {
        Pergunta().Mensagem(titulo, msg, TPerguntaNfe::tmInformacao);
        return false;
    };
    if (texto(r, "pes_nome").isEmpty())
        return falha(QStringLiteral("Obrigatório nome do cliente!"));
    if (texto(r, "cid_codigo_ibge").isEmpty())
        return falha(QStringLiteral("Obrigatório cidade no endereço do cliente!"));
    if (ModeloFiscal == QLatin1String("55"))
    {
        if (campo(r, "id_cidade").isNull())
            return falha(QStringLiteral("Obrigatório cidade no cadastro do cliente!"));
        if (texto(r, "pes_end_bairro").isEmpty())
            return falha(QStringLiteral("Obrigatório bairro no endereço do cliente!"));
        // One complete document is enough: 14 characters for a CNPJ or 11 for a CPF. Length alone
        // is tested here, not the check digits.
        if (fRemoveChar(texto(r, "pes_cnpj")).size() < 14 && fRemoveChar(texto(r, "pes_cpf")).size() < 11)
            return falha(QStringLiteral("Obrigatório dados CNPJ/CPF cliente!"));
        if (texto(r, "pes_end_endereco").isEmpty())
            return falha(QStringLiteral("Obrigatório endereço do cliente!"));
        if (texto(r, "pes_end_numero").isEmpty())
            return falha(QStringLiteral("Obrigatório numero no endereço do cliente!"));
        if (fRemoveChar(texto(r, "pes_end_cep")).size() < 8)
            return falha(QStringLiteral("Obrigatório CEP no endereço do cliente!"));
    }
    // A registration on the person or on the address is enough to refuse an NFC-e.
    if (ModeloFiscal == QLatin1String("65") &&
        (!texto(r, "pes_ie").isEmpty() || !texto(r, "pes_end_fazenda_ie").isEmpty()))
        return falha(QStringLiteral("Cupom Fiscal não permitido para cliente que possua INSCRIÇÃO ESTADUAL. Somente "
                                    "modelo NFe."),
                     QString());
    return true;
}

bool TDmNfe::VerificaProdutosNFE(qint64 id_documento)
{
    // Looks for the first line, in document order, whose product has no NCM. No row means that the
    // check passes.
    const TDBResult r = aux().exec(QStringLiteral("SELECT p.pro_codigo, p.pro_descricao FROM documento_produto dp "
                                                  "JOIN produto p ON p.id = dp.id_produto WHERE dp.id_documento = :id "
                                                  "AND p.id_ncm IS NULL ORDER BY dp.id LIMIT 1"),
                                   {{QStringLiteral("id"), id_documento}});
    if (r.isEmpty())
        return true;
    Pergunta().Mensagem(QStringLiteral("Informação do NCM obrigatória!"),
                        QStringLiteral("NCM inexistente no produto ") + texto(r, "pro_codigo") +
                            QStringLiteral(" -  ") + texto(r, "pro_descricao") + QStringLiteral("!"),
                        TPerguntaNfe::tmInformacao);
    return false;
}

// ---- the generation -------------------------------------------------------------------------------------------

namespace
{

// Settings every item of the document shares.
struct TContextoItens
{
    // True for tax regime (CRT) 3; LeRegraImposto receives it when a rule is read.
    bool regimeNormal = false;
    // Lets the manufacturer's code stand as the product code, for products that have one.
    bool codigoFabricante = false;
    // Chooses the base of the destination state's ICMS: the item's ICMS base when true, otherwise
    // its value less discount plus IPI.
    bool difalPelaBase = false;
    int operacaoEmpresa = 0;
    int ufDestino = 0;
    int ufOrigem = 0;
    bool entrada = false; // the items of one entry document, valued as they came in
};
// An item's amounts, computed once in umItem and handed to the product group and to each tax step,
// so that they all start from the same rounded figures.
struct TValoresItem
{
    Currency quantidade;
    Currency desconto;
    Currency valor; // quantity times unit value, rounded
};
// A tax rule and the CFOP read with it, kept together so that one reading serves every item under
// the rule.
struct TRegraLida
{
    TRegraImpostoNfe regra;
    QString cfop;
};

} // namespace

// Builds one note. Use one object per note, inside an open transaction and in this order: gera
// fills the rows of d in memory, GravaDocumentoNfe writes them, numera stamps the number. Within
// gera each step leans on the ones before: groups link to the current row through back(), the rule
// search reads the identification and the recipient, and totals, invoice and payments read what
// the items added to fTot.
class TGeracaoNfe
{
public:
    TGeracaoNfe(TDmNfe &dm, qint64 documento, int operacao, int agrupa)
        : fDm(dm), fC(dm.aux()), fDocumento(documento), fOperacao(operacao), fAgrupa(agrupa)
    {}

    // Fills the document without its number; raises TRecusa for a refusal, anything else for a failure.
    void gera(bool fila);
    // Once the document is written: takes its number and stamps it into the rows.
    void numera();
    // The rows of the note by mirror table. The ids that link them are drawn while it is filled,
    // so children can point to parents before anything is inserted.
    TDocumentoNfe d;

private:
    bool devolucao() const
    {
        return fOperacao == kOperacaoDevolucaoVendaNfe || fOperacao == kOperacaoDevolucaoCompraNfe;
    }
    bool nfce() const { return fModelo == QLatin1String("65"); }
    void cabecalho(bool fila);
    void nota(bool fila);
    void identificacao(const QDateTime &agora);
    QString naturezaOperacao();
    bool entradaPelaOperacao();
    void referenciada();
    void emitente();
    void destinatario();
    void depositante();
    TDest dadosDoDestinatario();
    void compradorDoCupom(TDest &t);
    void inscricaoDoDestinatario(TDest &t);

    void itens();
    TContextoItens contextoItens();
    std::pair<QString, QString> colunasValorQuantidade();
    TDBResult linhasDosItens(bool entrada);
    void umItem(const TContextoItens &contexto, const TDBResult &linhas, int l, int item);
    const TRegraLida &regraDoItem(const TContextoItens &contexto, int produto, int ncm, int cfopLote, int tipoTributo);
    TNfe_det &detalhe(int item, const TDBResult &lote, const QVariant &informacao);
    TNfe_det_prod &produto(const TContextoItens &contexto, const TDBResult &linhas, int l, const TNfe_det &det,
                           const QString &cfop, const TValoresItem &valores);
    // The item's tax groups from its rule: ICMS, PIS and PIS-ST, COFINS and COFINS-ST, IPI, the tax burden and
    // the destination state's ICMS, each adding to the running totals.
    TNfe_det_prod_icms &DadosIcms(const TRegraImpostoNfe &r, const TNfe_det_prod &prod, const TValoresItem &valores);
    void DadosPIS(const TRegraImpostoNfe &r, const TNfe_det_prod &prod, const TValoresItem &valores);
    void DadosCOFINS(const TRegraImpostoNfe &r, const TNfe_det_prod &prod, const TValoresItem &valores);
    // The IPI row when the rule gives one.
    const TNfe_det_prod_ipi *pCalculaIPI(const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                                         const TValoresItem &valores);
    void DadosRegra(const TContextoItens &contexto, const TRegraImpostoNfe &r, const TNfe_det_prod &prod, int ncm,
                    const TValoresItem &valores);
    void icmsDestino(const TContextoItens &contexto, const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                     Currency base);
    // The document's groups in their chain: each step ends by calling the next.
    void pCalculaTotais();
    void pLancaTransportadora();
    void pCobrancaFatura();
    // Duplicates and payments of the invoice (none for a return), then the additional information.
    void pCobrancaParcela(const TNfe_cobr_fat *fat, const TDBResult &parcelas, Currency soma);
    TNfe_pag &pagamento(int tpag, Currency vpag, const QString &caut);
    const TNfe_cobr_fat &fatura(Currency carteira);
    void duplicataDoRetornoSimbolico(const TNfe_cobr_fat &fat, const TDBResult &parcelas);
    void pagamentosDasParcelas(const TNfe_cobr_fat &fat, const TDBResult &parcelas, Currency soma);
    void duplicata(const TNfe_cobr_fat &fat, const TDBResult &parcelas, int i, Currency valor);
    void pInformacoesAdicionais();
    // At most one text of a deposit or symbolic-return CFOP.
    void VerificaObsCFOPSaida();
    QString textoCfopDeposito();
    void AddInfAdic(const QString &t);

    // Held by reference, like its connection below, so both must outlive this object.
    TDmNfe &fDm;
    TDBConnection &fC;
    qint64 fDocumento;
    int fOperacao;
    // Carries two meanings. 1 groups the lines by product and price; 2 or more is the id of an
    // entry document, and the items are then limited to the lots that came in with it. Other
    // values give one item per document line.
    int fAgrupa;
    // Query results read through campo, texto and inteiro. fDest is loaded in destinatario, so the
    // steps that read it must come later.
    TDBResult fDoc, fEmit, fDest;
    int fEmpresa = 0;
    // The recipient's address id. For a symbolic return depositante may replace it, which has to
    // happen before fDest is read.
    int fEndereco = 0;
    QString fModelo;
    QString fVersao;
    int fSerie = 0;
    int fNumero = 0;
    // Running totals: the tax calculations and DadosRegra add to them item by item. They are
    // complete once itens returns, and the later groups and texts depend on that.
    TTotaisNfe fTot;
    // One entry per item, repeats included. Empty after the loop means that no goods line was
    // found.
    QList<int> fRegras;
    // Rules already read, by id. A std::map does not move its elements when it grows, which keeps
    // the reference returned by regraDoItem valid while later items add rules.
    std::map<int, TRegraLida> fRegrasLidas;
    // Set by an item under NCM position 1209 when the company has a RENASEM registration; it
    // brings that registration into the additional information.
    bool fSemente = false;
    bool fReceituario = false; // a product of the document needs an agronomic prescription
};

// Makes the refusals that depend on the document, the numbering and the registers before the first
// row is built. No number is taken here: identification and invoice rows leave without it.
void TGeracaoNfe::gera(bool fila)
{
    fDoc = fC.exec(QStringLiteral("SELECT d.*, (SELECT p.pes_nome FROM documento_atendimento a JOIN pessoa p ON p.id = "
                                  "a.id_pessoa_atendimento WHERE a.id_documento = d.id ORDER BY a.id LIMIT 1) AS "
                                  "vendedor FROM documento d WHERE d.id = :id"),
                   {{QStringLiteral("id"), fDocumento}});
    if (fDoc.isEmpty())
        throw TRecusa{QStringLiteral("Atenção!"), QStringLiteral("Nenhum documento selecionado!")};
    fEmpresa = inteiro(fDoc, "id_empresa");
    fEndereco = inteiro(fDoc, "id_pessoa_endereco");
    // The series and model without locking the numbering row; the number itself is taken last (numera).
    const TDBResult serie =
        fC.exec(QStringLiteral("SELECT n.tip_ope_num_serie, t.tip_ope_modelo_documento_fiscal FROM operacao o JOIN "
                               "tipo_operacao t ON t.id = o.id_tipo_operacao JOIN tipo_operacao_numero n ON "
                               "n.id_tipo_operacao = t.id AND n.id_empresa = :e WHERE o.id = :o"),
                {{QStringLiteral("e"), fEmpresa}, {QStringLiteral("o"), fOperacao}});
    if (serie.isEmpty())
        throw TRecusa{QStringLiteral("Atenção!"), QStringLiteral("Operação sem numeração para a empresa!")};
    fSerie = serie.integer(0, QStringLiteral("tip_ope_num_serie"));
    fModelo = serie.text(0, QStringLiteral("tip_ope_modelo_documento_fiscal"));
    // Both checks tell the user themselves, hence the refusal without text. The || also means that
    // the products are not checked once the recipient has failed.
    if (!fDm.VerificaDestinatarioNFE(fEndereco, fModelo) || !fDm.VerificaProdutosNFE(fDocumento))
        throw TRecusa{};
    fEmit = fC.exec(QStringLiteral("SELECT e.*, c.cid_codigo_ibge, c.cid_nome, c.id_uf, u.uf_sigla FROM empresa e "
                                   "LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
                                   "WHERE e.id = :id"),
                    {{QStringLiteral("id"), fEmpresa}});
    // The header goes before the items because the search for a tax rule reads indfinal and
    // indiedest from its rows, and the destination state's ICMS reads iddest.
    cabecalho(fila);
    itens();
    // The document's groups, each step calling the next: totals, transport, invoice, instalments, and the
    // additional information.
    pCalculaTotais();
}

// The number is taken last, inside this transaction, once the document's rows are written: the numbering row
// stays locked only for the stamp and the commit, and a generation that fails gives its number back.
void TGeracaoNfe::numera()
{
    // Running on fC puts the lock and the increment in the caller's transaction, so a rollback
    // undoes them together with the note's rows.
    fNumero = Proximo_Numero(fOperacao, fEmpresa, fSerie, fModelo, true, &fC);
    // No usable number is a refusal even this late: the exception skips the commit, and the rows
    // already written are undone.
    if (fNumero <= 0)
        throw TRecusa{QStringLiteral("Atenção!"), QStringLiteral("Operação sem numeração para a empresa!")};
    for (TNfe_ide &i : d.nfe_ide)
    {
        // The numeric code is made from the number, so it cannot be filled earlier. The row is
        // already in the table, hence an update.
        i.cnf = ZOVaDFeUtil::GerarCodigoDFe(fNumero);
        i.nnf = fNumero;
        AtualizaLinhaNfe(fC, i);
    }
    // A return has no invoice row, and the loop then does nothing.
    for (TNfe_cobr_fat &f : d.nfe_cobr_fat)
    {
        f.nfat = QString::number(fNumero);
        AtualizaLinhaNfe(fC, f);
    }
}

void TGeracaoNfe::cabecalho(bool fila)
{
    // Each model follows its own layout parameter: 111 for the NF-e, 126 for the NFC-e.
    const QString layout =
        ParametroTexto(fModelo == QLatin1String("55") ? PAR_FISCAL_NFE_VERSAO_NFE_EMP : PAR_FISCAL_NFCE_VERSAO_NFCE_EMP,
                       fEmpresa)
            .trimmed();
    // An exact "3.10" keeps the older layout; an empty or different setting becomes 4.00. The rest
    // of the class can therefore treat the version as one of two values.
    fVersao = layout == QLatin1String("3.10") ? layout : QStringLiteral("4.00");
    // Brazil has more than one time zone, so the emission time is asked for in the issuer's state.
    // fEmit must be loaded by now.
    const QDateTime agora = HoraDoServidorNoEstado(fC, campo(fEmit, "uf_sigla").toString());
    // The order is fixed by the links: nota creates the row whose id the others take,
    // identificacao creates the row that destinatario completes with iddest and indfinal, and
    // referenciada points to the id of that same row.
    nota(fila);
    identificacao(agora);
    destinatario();
    referenciada();
    emitente();
}

// The document's own row, its queue request and its link to the sale document.
void TGeracaoNfe::nota(bool fila)
{
    TNfe &n = d.nfe.emplace_back();
    n.id = NovoIdNfe<TNfe>(fC);
    n.versao = fVersao;
    // An access key contains the note's number, which is not known yet; "0" holds the place.
    n.id_chave = QStringLiteral("0");
    // Status and queue request go together: with fila true the note starts as stnFila and gets an
    // authorisation row below, otherwise it starts as stnEdicao without one.
    n.id_status = fila ? stnFila : stnEdicao;
    n.id_empresa = fEmpresa;
    n.id_pessoa_endereco = fEndereco;
    n.id_operacao = fOperacao;
    // A sale return brings goods back in, so it is an entry; a purchase return sends them out and
    // stays an exit like the other operations.
    n.entsai = fOperacao == kOperacaoDevolucaoVendaNfe ? QStringLiteral("E") : QStringLiteral("S");
    if (fila)
        d.nfe_autorizacao.emplace_back().id_nfe = n.id;

    TLiga_documento_nfe &liga = d.liga_documento_nfe.emplace_back();
    liga.id_documento = int(fDocumento);
    liga.id_nfe = n.id;
}

// The identification group; cnf and nnf are written as 0 and stamped with the number (numera).
void TGeracaoNfe::identificacao(const QDateTime &agora)
{
    TNfe_ide &i = d.nfe_ide.emplace_back();
    i.id = NovoIdNfe<TNfe_ide>(fC);
    // Set to 0 rather than left null because the table requires both columns when the row is
    // inserted.
    i.cnf = 0;
    i.nnf = 0;
    i.id_nfe = d.nfe.back().id;
    if (!campo(fEmit, "id_uf").isNull())
        i.cuf = inteiro(fEmit, "id_uf");
    i.cmunfg = inteiro(fEmit, "cid_codigo_ibge");
    i.natop = fRemoveAcento(naturezaOperacao());
    // True when at least one instalment of the document is on account.
    const bool aPrazo = inteiro(fC.exec(QStringLiteral("SELECT count(*) AS n FROM documento_parcela WHERE "
                                                       "id_documento = :id AND id_tipo_pagamento = :carteira"),
                                        {P("id", fDocumento), P("carteira", kPagamentoCarteira)}),
                                "n") > 0;
    // Grouped sales, returns and a symbolic return are emitted without the buyer present and paid otherwise.
    const bool semPresenca =
        fOperacao == kOperacaoRetornoSimbolicoNfe || (fOperacao == kOperacaoNfe && fAgrupa == 1) || devolucao();
    // 0 is paid at sight, 1 on term and 2 otherwise. A sale with one instalment on account gives
    // 1, while a return gives 2 whatever its instalments are.
    i.indpag = semPresenca ? 2 : aPrazo ? 1 : 0;
    i.mod = fModelo;
    i.serie = fSerie;
    i.demi = agora.date();
    i.dsaient = agora.date();
    i.hsaient = agora.time();
    // 0 is an entry and 1 an exit. The value comes from the movement registered for the operation,
    // not from the entsai column of the note.
    i.tpnf = entradaPelaOperacao() ? 0 : 1;
    // 4 is the printed form of the NFC-e, 1 the portrait form of the NF-e.
    i.tpimp = nfce() ? 4 : 1;
    i.indpres = semPresenca ? 0 : 1;
    i.tpemis = 1;
    i.cdv = 0;
    i.procemi = 0;
    i.tpamb = ParametroInt(PAR_FISCAL_NFE_TIPO_AMBIENTE_EMP, fEmpresa).value_or(0);
    // 4 marks a return of goods and 1 an ordinary note. pCobrancaFatura reads this value back to
    // decide that nothing is billed.
    i.finnfe = devolucao() ? 4 : 1;
    i.verproc = fVersao;
}

QString TGeracaoNfe::naturezaOperacao()
{
    return fC
        .exec(QStringLiteral("SELECT n.nat_ope_descricao FROM operacao_empresa oe JOIN natureza_operacao n ON "
                             "n.id = oe.id_natureza_operacao WHERE oe.id_empresa = :e AND oe.id_operacao = :o"),
              {{QStringLiteral("e"), fEmpresa}, {QStringLiteral("o"), fOperacao}})
        .value(0, QStringLiteral("nat_ope_descricao"))
        .toString();
}

bool TGeracaoNfe::entradaPelaOperacao()
{
    return fC.exec(QStringLiteral("SELECT ope_tipo_movimento FROM operacao WHERE id = :id"),
                   {{QStringLiteral("id"), fOperacao}})
               .value(0, QStringLiteral("ope_tipo_movimento"))
               .toString() == QLatin1String("E");
}

// A return references the NF-e of the document it returns, when that one has an NF-e.
void TGeracaoNfe::referenciada()
{
    // A return without a referenced document, or whose document has no linked NF-e, goes on
    // without a reference; neither case is refused.
    if (!devolucao() || campo(fDoc, "id_documento_referenciado").isNull())
        return;
    const TDBResult ref = fC.exec(QStringLiteral("SELECT n.id_chave FROM liga_documento_nfe l JOIN nfe n ON n.id = "
                                                 "l.id_nfe WHERE l.id_documento = :d ORDER BY l.id LIMIT 1"),
                                  {{QStringLiteral("d"), campo(fDoc, "id_documento_referenciado")}});
    if (ref.isEmpty())
        return;
    TNfe_ide_nfref &r = d.nfe_ide_nfref.emplace_back();
    r.id_nfe_ide = d.nfe_ide.back().id;
    r.tipo_ref = QStringLiteral("NFE");
    r.refnfe = texto(ref, "id_chave");
}

// Builds a model issuer from the company row and leaves the conversion to GravaEmitenteNfe, so
// this road stores the columns by the same rules as the others that use it.
void TGeracaoNfe::emitente()
{
    TNfe_emit &e = d.nfe_emit.emplace_back();
    e.id_nfe = d.nfe.back().id;
    auto t = [this](const char *coluna) { return texto(fEmit, coluna).toStdString(); };
    TEmit em;
    em.CNPJCPF = t("emp_cnpj");
    em.xNome = t("emp_nome");
    em.xFant = t("emp_fantasia");
    em.EnderEmit.xLgr = t("emp_endereco");
    em.EnderEmit.nro = t("emp_endereco_numero");
    em.EnderEmit.xCpl = t("emp_complemento");
    em.EnderEmit.xBairro = t("emp_bairro");
    em.EnderEmit.cMun = inteiro(fEmit, "cid_codigo_ibge");
    // The writer stores an empty text as null; "0" keeps the city name filled when the company has
    // no city.
    em.EnderEmit.xMun = campo(fEmit, "cid_nome").isNull() ? std::string("0") : t("cid_nome");
    em.EnderEmit.UF = t("uf_sigla");
    em.EnderEmit.CEP = fRemoveChar(texto(fEmit, "emp_cep")).toInt();
    // 1058 is the country code of Brazil in the table the NF-e uses.
    em.EnderEmit.cPais = 1058;
    em.EnderEmit.xPais = "Brasil";
    em.EnderEmit.fone = fRemoveChar(texto(fEmit, "emp_fone")).toStdString();
    em.IE = t("emp_ie");
    em.IM = t("emp_im");
    em.CNAE = t("emp_cnae");
    bool ok = false;
    em.CRT = StrToCRT(ok, t("emp_crt"));
    GravaEmitenteNfe(em, e);
    // A regime the layout lacks stays as stored, for the load to refuse by its number.
    if (!ok)
        e.crt = inteiro(fEmit, "emp_crt");
}

void TGeracaoNfe::destinatario()
{
    // Has to precede the query below, which is run with the address this call may change.
    if (fOperacao == kOperacaoRetornoSimbolicoNfe)
        depositante();
    // The LATERAL join with LIMIT 1 brings one phone per address, the principal one first and then
    // the lowest id, so several phones do not multiply the row. The two COALESCE calls keep the
    // phone when the area code is null, since joining with null would give null.
    fDest = fC.exec(
        QStringLiteral("SELECT u.id AS id_uf, p.pes_cnpj, p.pes_cpf, p.pes_nome, e.pes_end_endereco, e.pes_end_numero, "
                       "e.pes_end_complemento, e.pes_end_bairro, e.id_cidade, c.cid_codigo_ibge, c.cid_nome, "
                       "u.uf_sigla, e.pes_end_cep, p.pes_ie, p.pes_im, e.pes_end_indicador_ie, e.pes_end_fazenda_ie, "
                       "e.pes_end_fazenda_nome, COALESCE(t.pes_tel_ddd, '') || COALESCE(t.pes_tel_telefone, '') AS "
                       "telefone FROM pessoa_endereco e JOIN pessoa p ON p.id = e.id_pessoa "
                       "LEFT JOIN cidade c ON c.id = e.id_cidade LEFT JOIN uf u ON u.id = c.id_uf "
                       "LEFT JOIN LATERAL (SELECT * FROM pessoa_telefone t WHERE t.id_pessoa_endereco = e.id ORDER BY "
                       "t.pes_tel_principal DESC NULLS LAST, t.id LIMIT 1) t ON true WHERE e.id = :id"),
        {{QStringLiteral("id"), fEndereco}});
    if (!campo(fDest, "id_uf").isNull())
    {
        TNfe_ide &i = d.nfe_ide.back();
        const int uf = inteiro(fDest, "id_uf");
        // 1 is an operation inside the state, 2 between states and 3 with a foreign country. An
        // issuer in UF 43 selling to UF 35 gives 2; with no UF on the issuer the result falls back
        // to 1, and with none on the recipient iddest stays unset.
        i.iddest = uf == 54 ? 3 : (i.cuf && uf != *i.cuf) ? 2 : 1;
    }
    TDest de = dadosDoDestinatario();
    compradorDoCupom(de);
    inscricaoDoDestinatario(de);
    TNfe_dest &t = d.nfe_dest.emplace_back();
    t.id_nfe = d.nfe.back().id;
    GravaDestinatarioNfe(de, t);
    // The indicator as the address registers it (the model knows only the layout's three).
    if (!nfce())
        t.indiedest = inteiro(fDest, "pes_end_indicador_ie");
}

// The recipient of a symbolic return is the one who deposited the goods: the sender of the entry document the
// items' lots came from.
void TGeracaoNfe::depositante()
{
    // Goes from the document's lines to their lots and on to the entry document of the lot. The
    // join to nfe_ide accepts just entries that have an NF-e in the mirror, and the first line in
    // document order decides.
    const TDBResult r =
        fC.exec(QStringLiteral("SELECT e.id_pessoa_endereco FROM documento_produto dp JOIN produto_lote l ON l.id = "
                               "dp.id_produto_lote JOIN documento e ON e.id = l.id_documento_entrada JOIN "
                               "liga_documento_nfe g ON g.id_documento = e.id JOIN nfe_ide ni ON ni.id_nfe = g.id_nfe "
                               "WHERE dp.id_documento = :d ORDER BY dp.id LIMIT 1"),
                {{QStringLiteral("d"), fDocumento}});
    // Without such an entry the address of the sale document stays.
    if (r.isEmpty())
        return;
    fEndereco = inteiro(r, "id_pessoa_endereco");
    // nota has already built the note's row with the old address, so it is changed here as well as
    // the field.
    d.nfe.back().id_pessoa_endereco = fEndereco;
}

// The recipient's name, documents and address from its row; a farm's name leads the street.
TDest TGeracaoNfe::dadosDoDestinatario()
{
    auto s = [](const QString &x) { return x.toStdString(); };
    TDest t;
    // The CNPJ goes first; the CPF is used when the person has no CNPJ.
    const QString cnpj = fRemoveChar(texto(fDest, "pes_cnpj"));
    t.CNPJCPF = s(!cnpj.isEmpty() ? cnpj : fRemoveChar(texto(fDest, "pes_cpf")));
    t.xNome = s(texto(fDest, "pes_nome"));
    TenderDest &e = t.EnderDest;
    const QString fazenda = texto(fDest, "pes_end_fazenda_nome");
    const QString rua = texto(fDest, "pes_end_endereco");
    // The trim removes the joining space when the address has a farm name but no street.
    e.xLgr = s(fazenda.isEmpty() ? rua : (fazenda + QLatin1Char(' ') + rua).trimmed());
    e.nro = s(texto(fDest, "pes_end_numero"));
    e.xCpl = s(texto(fDest, "pes_end_complemento"));
    e.xBairro = s(texto(fDest, "pes_end_bairro"));
    e.fone = s(fRemoveChar(texto(fDest, "telefone")));
    e.cMun = inteiro(fDest, "cid_codigo_ibge");
    e.xMun = s(texto(fDest, "cid_nome"));
    e.UF = s(texto(fDest, "uf_sigla"));
    e.cPais = 1058;
    e.xPais = "Brasil";
    e.CEP = fRemoveChar(texto(fDest, "pes_end_cep")).toInt();
    return t;
}

// A consumer who gives a valid CPF at an NFC-e is named by it, without the customer's address.
void TGeracaoNfe::compradorDoCupom(TDest &t)
{
    const QString cpfComprador = fRemoveChar(texto(fDoc, "doc_cpf_comprador"));
    // A CPF that is too short or fails validation is not refused: the customer's own data simply
    // stays.
    if (!nfce() || cpfComprador.size() != 11 || !fValidarCPF(cpfComprador))
        return;
    t.CNPJCPF = cpfComprador.toStdString();
    TenderDest &e = t.EnderDest;
    // Document, street data, phone and postal code give way to the CPF, while name, city and UF
    // stay as registered.
    e.xLgr = e.nro = e.xCpl = e.xBairro = e.fone = std::string();
    e.CEP = 0;
}

// The state registration: the farm's own first, a company's otherwise, none for an exempt recipient or at an
// NFC-e; only a contributor (indicator 1) buys other than as the final consumer.
void TGeracaoNfe::inscricaoDoDestinatario(TDest &t)
{
    const int indicador = inteiro(fDest, "pes_end_indicador_ie");
    if (nfce())
        t.indIEDest = inNaoContribuinte;
    else
    {
        // 1 is a contributor and 2 an exempt one; every other number, 0 for a missing value
        // included, counts as a non-contributor.
        t.indIEDest = indicador == 1 ? inContribuinte : indicador == 2 ? inIsento : inNaoContribuinte;
        if (indicador != 2)
        {
            const QString fazendaIe = texto(fDest, "pes_end_fazenda_ie");
            // More than 11 digits means a CNPJ. A person with a CPF and no farm registration
            // therefore gets an empty IE, even if one is stored with the person.
            const bool empresa = OnlyNumber(t.CNPJCPF).size() > 11;
            t.IE = (!fazendaIe.isEmpty() ? fazendaIe : empresa ? texto(fDest, "pes_ie") : QString()).toStdString();
        }
    }
    // Written into the identification row because this is where the indicator is known. An exempt
    // buyer (2) in a sale gives 1, final consumer; a return gives 0 for everybody. regraDoItem
    // uses the result to pick the rule.
    d.nfe_ide.back().indfinal = devolucao() ? 0 : indicador != 1 ? 1 : 0;
    t.IM = texto(fDest, "pes_im").toStdString();
}

TContextoItens TGeracaoNfe::contextoItens()
{
    TContextoItens c;
    c.regimeNormal = inteiro(fEmit, "emp_crt") == 3;
    c.codigoFabricante = ParametroBool(PAR_FISCAL_NFE_CODIGO_FABRICANTE_NO_CAMPO_CODIGO_DO_PRODUTO_EMP, fEmpresa);
    c.difalPelaBase = ParametroBool(PAR_FISCAL_NFE_BASE_DE_CALCULO_DIFAL_VALOR_BASE_DE_CALCULO_ICMS_EMP, fEmpresa);
    c.operacaoEmpresa = Fid_operacao_empresa(fEmpresa, fOperacao);
    c.ufDestino = inteiro(fDest, "id_uf");
    // An IBGE city code has seven digits and begins with the UF: 3550308 / 100000 = 35.
    c.ufOrigem = inteiro(fEmit, "cid_codigo_ibge") / 100000;
    // Any value from 2 up is an entry document's id; 1 is the grouping switch and does not count
    // as an entry.
    c.entrada = fAgrupa >= 2;
    return c;
}

// Value and quantity columns: the NF-e ones for a sale return, for a purchase return when the document's first
// item has them, the ordinary ones otherwise. Names only, from this list.
std::pair<QString, QString> TGeracaoNfe::colunasValorQuantidade()
{
    // These names are spliced into the SQL text, where a bound parameter cannot stand for a
    // column, so they must come from the literals in this method.
    QString colValor = QStringLiteral("doc_pro_valor_unitario_bruto");
    QString colQuantidade = QStringLiteral("doc_pro_quantidade");
    if (fOperacao == kOperacaoDevolucaoVendaNfe || fOperacao == kOperacaoDevolucaoCompraNfe)
    {
        // Needed for a purchase return, which decides each column by itself: a first line with an
        // NF-e quantity above 0 but no NF-e value takes the ordinary value and the _nfe quantity.
        // A null reads as 0 and keeps the ordinary column.
        const TDBResult p =
            fC.exec(QStringLiteral("SELECT doc_pro_valor_unitario_bruto_nfe, doc_pro_quantidade_nfe FROM "
                                   "documento_produto WHERE id_documento = :d ORDER BY id LIMIT 1"),
                    {{QStringLiteral("d"), fDocumento}});
        if (fOperacao == kOperacaoDevolucaoVendaNfe || campo(p, "doc_pro_valor_unitario_bruto_nfe").toDouble() > 0)
            colValor += QStringLiteral("_nfe");
        if (fOperacao == kOperacaoDevolucaoVendaNfe || campo(p, "doc_pro_quantidade_nfe").toDouble() > 0)
            colQuantidade += QStringLiteral("_nfe");
    }
    return {colValor, colQuantidade};
}

// The document's lines with their product, one per item: grouped into one line per product and price when the
// NF-e groups (fAgrupa 1), only the lots of the entry document fAgrupa names, valued as they came in, otherwise.
TDBResult TGeracaoNfe::linhasDosItens(bool entrada)
{
    const auto [colValor, colQuantidade] = colunasValorQuantidade();
    // For an entry the price is looked up by lot in the entry document, not taken from the line
    // being issued.
    const QString valor = entrada ? QStringLiteral("(SELECT e.doc_pro_valor_unitario_bruto FROM documento_produto e "
                                                   "WHERE e.id_documento = :entrada AND e.id_produto_lote = "
                                                   "dp.id_produto_lote ORDER BY e.id LIMIT 1)")
                                  : QStringLiteral("dp.") + colValor;
    // With grouping the line id becomes the constant 1 and the lot the document's first one, so
    // these two columns no longer separate the lines. Two lines of one product at the same price,
    // with quantities 5 and 3, become one item of 8, and the lot details printed are those of that
    // first lot.
    const QString chave = fAgrupa == 1 ? QStringLiteral("1 AS linha, (SELECT id_produto_lote FROM documento_produto "
                                                        "WHERE id_documento = :d ORDER BY id LIMIT 1) AS lote")
                                       : QStringLiteral("dp.id AS linha, dp.id_produto_lote AS lote");
    QString sql =
        QStringLiteral(
            "SELECT %1, dp.id_produto, %2 AS valor, p.id_ncm, p.id_cest, p.pro_codigo, "
            "p.pro_codigo_fabricante, p.pro_descricao, p.pro_cean, u.uni_sigla, p.pro_servico, "
            "pd.pro_dad_informacao_adicional, p.id_tipo_tributo, c.ces_cest, "
            "EXISTS (SELECT 1 FROM liga_receituario_produto lr JOIN receita r ON r.id = "
            "lr.id_receiturario WHERE lr.id_produto = p.id) AS receituario, "
            "sum(dp.%3) AS quantidade, sum(COALESCE(dp.doc_pro_desconto, 0)) AS desconto, (%2)::text AS valor_texto "
            "FROM documento_produto dp JOIN produto p ON p.id = dp.id_produto "
            "LEFT JOIN produto_dado pd ON pd.id_produto = p.id LEFT JOIN unidade_medida u ON u.id = "
            "p.id_unidade_medida LEFT JOIN cest c ON c.id = p.id_cest ")
            .arg(chave, valor, colQuantidade);
    TDBParams params{{QStringLiteral("d"), fDocumento}};
    if (entrada)
    {
        // An inner join, so lines from other lots drop out of the result. The :entrada parameter
        // is bound here because the SQL mentions it in this case alone.
        sql += QStringLiteral(
            "JOIN produto_lote pl ON pl.id = dp.id_produto_lote AND pl.id_documento_entrada = :entrada ");
        params.append({QStringLiteral("entrada"), fAgrupa});
    }
    // The numbers are positions in the select list: sixteen plain columns before the two sums. A
    // column added among them shifts the positions and must be counted here. valor_texto needs no
    // place, being a cast of the fourth column. Ordering by the smallest line id keeps the
    // document's order after grouping.
    sql += QStringLiteral("WHERE dp.id_documento = :d GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 "
                          "ORDER BY min(dp.id)");
    return fC.exec(sql, params);
}

void TGeracaoNfe::itens()
{
    const TContextoItens contexto = contextoItens();
    const TDBResult linhas = linhasDosItens(contexto.entrada);
    // Counted apart from the row index because services are skipped: goods, service, goods give
    // items 1 and 2 without a gap.
    int item = 1;
    for (int l = 0; l < linhas.rows.size(); ++l)
    {
        if (em(linhas, l, "pro_servico").toBool())
            continue;
        umItem(contexto, linhas, l, item);
        ++item;
    }
    // umItem records a rule for each goods line, so an empty list means there were none, for
    // example a document made up of services.
    if (fRegras.isEmpty())
        throw TRecusa{QStringLiteral("Atenção!"), QStringLiteral("Documento sem produtos para o documento fiscal!")};
}

// One line of the document as an item: its rule, the product group and its taxes.
void TGeracaoNfe::umItem(const TContextoItens &contexto, const TDBResult &linhas, int l, int item)
{
    const int ncm = em(linhas, l, "id_ncm").toInt();
    // NCM position 1209 covers seeds for sowing. Without a RENASEM number there is nothing to
    // print, so the flag stays off.
    if (QString::number(ncm).startsWith(QLatin1String("1209")) && !texto(fEmit, "emp_registro_renasem").isEmpty())
        fSemente = true;
    if (em(linhas, l, "receituario").toBool())
        fReceituario = true;

    const TDBResult lote = fC.exec(QStringLiteral("SELECT * FROM produto_lote WHERE id = :id"),
                                   {{QStringLiteral("id"), em(linhas, l, "lote")}});
    const Currency quantidade = moeda(em(linhas, l, "quantidade"));
    // Quantity times unit price is rounded once here, so 3 at 10.50 is 31.50 for the product value
    // and for every tax base. Items of an entry document carry no discount.
    const TValoresItem valores{quantidade,
                               contexto.entrada ? Currency() : ArredondaNfe(moeda(em(linhas, l, "desconto"))),
                               ArredondaNfe(quantidade * moeda(em(linhas, l, "valor")))};
    // A product without a tax type reads as 0 and is passed on as -1.
    const int tipo = em(linhas, l, "id_tipo_tributo").toInt();
    const TRegraLida &regra = regraDoItem(contexto, em(linhas, l, "id_produto").toInt(), ncm,
                                          inteiro(lote, "pro_lot_cfop"), tipo > 0 ? tipo : -1);
    // The item row comes first because the product row stores its id, and the product row comes
    // before the taxes for the same reason.
    const TNfe_det &det = detalhe(item, lote, em(linhas, l, "pro_dad_informacao_adicional"));
    const TNfe_det_prod &prod = produto(contexto, linhas, l, det, regra.cfop, valores);
    DadosRegra(contexto, regra.regra, prod, ncm, valores);
}

const TRegraLida &TGeracaoNfe::regraDoItem(const TContextoItens &contexto, int produto, int ncm, int cfopLote,
                                           int tipoTributo)
{
    // Reads the last identification and recipient rows, which is why the header has to be complete
    // before the first item. The regime does not take part in the search; it is used when the rule
    // is read.
    const int regra =
        fDm.RegraOperacao(contexto.operacaoEmpresa, produto, ncm, cfopLote, contexto.ufDestino,
                          d.nfe_ide.back().indfinal.value_or(0), d.nfe_dest.back().indiedest.value_or(-1), tipoTributo);
    if (regra == 0)
        throw TRecusa{QStringLiteral("Atenção!"),
                      QStringLiteral("Não encontrou regra fiscal, documento fiscal não será gerado!"),
                      TPerguntaNfe::tmAviso};
    // Recorded for every item, even when the rule is already in the map: itens tests the list and
    // the additional information takes its texts from it.
    fRegras << regra;
    // Items of one rule share its settings: read once per document.
    auto lida = fRegrasLidas.find(regra);
    if (lida == fRegrasLidas.end())
    {
        TRegraLida r;
        r.regra = fDm.LeRegraImposto(regra, contexto.regimeNormal, &r.cfop);
        lida = fRegrasLidas.emplace(regra, std::move(r)).first;
    }
    return lida->second;
}

// The item and its text: the lot's details, then the product's own additional text, without accents.
TNfe_det &TGeracaoNfe::detalhe(int item, const TDBResult &lote, const QVariant &informacao)
{
    // Creates the item row with an id of its own, so that the product group can link to it before
    // anything is in the database.
    TNfe_det &det = d.nfe_det.emplace_back();
    det.id = NovoIdNfe<TNfe_det>(fC);
    det.id_nfe = d.nfe.back().id;
    det.nitem = item;
    QString info;
    for (const TParteLote &p : kPartesLote)
        if (!texto(lote, p.coluna).isEmpty())
            info += QLatin1String(p.rotulo) + texto(lote, p.coluna);
    info = fRemoveAcento(info + informacao.toString().trimmed());
    // An item with neither lot details nor product text stores null instead of an empty text.
    det.infadprod = textoOuNulo(info);
    return det;
}

TNfe_det_prod &TGeracaoNfe::produto(const TContextoItens &contexto, const TDBResult &linhas, int l, const TNfe_det &det,
                                    const QString &cfop, const TValoresItem &valores)
{
    auto v = [&](const char *nome) { return em(linhas, l, nome); };
    TNfe_det_prod &prod = d.nfe_det_prod.emplace_back();
    prod.id = NovoIdNfe<TNfe_det_prod>(fC);
    prod.id_nfe_det = det.id;
    prod.id_produto = v("id_produto").toInt();
    const QString fabricante = v("pro_codigo_fabricante").toString().trimmed();
    TProd p;
    // The manufacturer's code needs both the company's setting and a filled value; otherwise the
    // product's own code is used.
    p.cProd =
        (contexto.codigoFabricante && !fabricante.isEmpty() ? fabricante : v("pro_codigo").toString()).toStdString();
    p.xProd = v("pro_descricao").toString().toStdString();
    p.NCM = QString::number(v("id_ncm").toInt()).toStdString();
    p.CEST = v("ces_cest").toString().trimmed().toStdString();
    p.CFOP = cfop.toStdString();
    p.cEAN = p.cEANTrib = v("pro_cean").toString().trimmed().toStdString();
    p.uCom = p.uTrib = v("uni_sigla").toString().toStdString();
    // Commercial and taxable unit are the same here, so quantity, price, unit and bar code are
    // given to both.
    p.qCom = p.qTrib = valores.quantidade;
    // The unit value keeps its ten decimals: its text, not the Currency the line value was computed from.
    if (!v("valor").isNull())
        p.vUnCom = p.vUnTrib = TDecimal::fromText(v("valor_texto").toString().toStdString());
    p.vProd = valores.valor;
    p.vDesc = valores.desconto;
    // Says that the item's value is part of the note's total, which agrees with DadosRegra adding
    // each item to fTot.vProd.
    p.IndTot = itSomaTotalNFe;
    GravaProdutoNfe(p, prod);
    return prod;
}

// The item's tax groups by its rule, its approximate tax burden and its share of the totals.
TNfe_det_prod_icms &TGeracaoNfe::DadosIcms(const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                                           const TValoresItem &valores)
{
    // The row is returned by reference because DadosRegra still has to put the tax burden into it.
    // That reference is good until the next ICMS row is added.
    TNfe_det_prod_icms &icms = d.nfe_det_prod_icms.emplace_back();
    icms.id_nfe_det_prod = prod.id;
    CalculaIcmsNfe(r, valores.valor, valores.desconto, icms, fTot);
    return icms;
}

void TGeracaoNfe::DadosPIS(const TRegraImpostoNfe &r, const TNfe_det_prod &prod, const TValoresItem &valores)
{
    // The PIS row is made for each item, the PIS-ST row just when the calculation fills the
    // optional. The ST row is linked to the product before it is copied into d, since later
    // changes to the local would not reach the copy.
    TNfe_det_prod_pis &pis = d.nfe_det_prod_pis.emplace_back();
    pis.id_nfe_det_prod = prod.id;
    std::optional<TNfe_det_prod_pisst> pisst;
    CalculaPisNfe(r, valores.valor, valores.desconto, pis, pisst, fTot);
    if (pisst)
    {
        pisst->id_nfe_det_prod = prod.id;
        d.nfe_det_prod_pisst.push_back(*pisst);
    }
}

void TGeracaoNfe::DadosCOFINS(const TRegraImpostoNfe &r, const TNfe_det_prod &prod, const TValoresItem &valores)
{
    // Follows the same path as DadosPIS: one COFINS row per item and an ST row when the
    // calculation gives one.
    TNfe_det_prod_cofins &cofins = d.nfe_det_prod_cofins.emplace_back();
    cofins.id_nfe_det_prod = prod.id;
    std::optional<TNfe_det_prod_cofinsst> cofinsst;
    CalculaCofinsNfe(r, valores.valor, valores.desconto, cofins, cofinsst, fTot);
    if (cofinsst)
    {
        cofinsst->id_nfe_det_prod = prod.id;
        d.nfe_det_prod_cofinsst.push_back(*cofinsst);
    }
}

const TNfe_det_prod_ipi *TGeracaoNfe::pCalculaIPI(const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                                                  const TValoresItem &valores)
{
    // No value means that the rule gives no IPI, and then no row is stored. Otherwise the caller
    // gets a pointer to the stored row, good until the next IPI row is added.
    std::optional<TNfe_det_prod_ipi> ipi = CalculaIpiNfe(r, valores.valor, valores.desconto, fTot);
    if (!ipi)
        return nullptr;
    ipi->id_nfe_det_prod = prod.id;
    d.nfe_det_prod_ipi.push_back(*ipi);
    return &d.nfe_det_prod_ipi.back();
}

void TGeracaoNfe::DadosRegra(const TContextoItens &contexto, const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                             int ncm, const TValoresItem &valores)
{
    const Currency valorItem = valores.valor;
    const Currency desconto = valores.desconto;
    // The ICMS row comes first because the tax burden below is written into it. IPI has to be
    // known before the base of the destination state's ICMS is formed, as its value may be part of
    // it.
    TNfe_det_prod_icms &icms = DadosIcms(r, prod, valores);
    DadosPIS(r, prod, valores);
    DadosCOFINS(r, prod, valores);
    const TNfe_det_prod_ipi *ipi = pCalculaIPI(r, prod, valores);
    // Approximate tax burden (Law 12.741/2012) at the national federal rate of the IBPT table, whose NCM
    // codes keep their leading zeros.
    const Currency aliquotaIbpt = fDm.pCalculaTotalTributario(QStringLiteral("%1").arg(ncm, 8, 10, QLatin1Char('0')));
    // Taken on the value after discount: 100.00 less 10.00 at 20 percent gives 18.00. The total
    // adds the rounded figure, so it equals the sum of the items.
    const Currency vTotTrib = ArredondaNfe((valorItem - desconto) * aliquotaIbpt / 100);
    icms.vtottrib = vTotTrib;
    fTot.vTotTrib += vTotTrib;
    fTot.vProd += valorItem;
    fTot.vDesc += desconto;

    // With the setting off, 100.00 less 10.00 plus 5.00 of IPI gives 95.00. With it on, the item's
    // ICMS base is used, or 0 when the rule left it empty. The roundings bring the row's wider
    // decimals to those of Currency.
    const Currency base =
        contexto.difalPelaBase
            ? icms.vbc.value_or(0).arredonda(Currency::kDecimals)
            : valorItem - desconto + (ipi ? ipi->vipi.value_or(0).arredonda(Currency::kDecimals) : Currency());
    icmsDestino(contexto, r, prod, base);
}

// The ICMS of the destination state, only for a consumer without a state registration in another state
// (EC 87/2015), on `base`.
void TGeracaoNfe::icmsDestino(const TContextoItens &contexto, const TRegraImpostoNfe &r, const TNfe_det_prod &prod,
                              Currency base)
{
    const TNfe_ide &ide = d.nfe_ide.back();
    // iddest 2 is an interstate operation and indiedest 9 a non-contributor. Both were set in
    // destinatario; for any other pair the item gets no such group.
    if (ide.iddest != 2 || d.nfe_dest.back().indiedest != 9)
        return;
    const TDBResult uf = fC.exec(QStringLiteral("SELECT aliquotas, pobreza FROM aliquotas_estaduais_difal WHERE "
                                                "id_uf = :uf ORDER BY id LIMIT 1"),
                                 {{QStringLiteral("uf"), contexto.ufDestino}});
    // Takes the share of the latest year not after the emission year, with earlier years read as
    // 2019. Without a row the destination state gets 100 percent.
    const TDBResult partilha = fC.exec(QStringLiteral("SELECT destino FROM porcentagem_difal WHERE ano <= "
                                                      "GREATEST(2019, :ano) ORDER BY ano DESC LIMIT 1"),
                                       {{QStringLiteral("ano"), ide.demi.year()}});
    // 2 and 9 repeat the two conditions tested above. The calculation may still give no group, in
    // which case no row is stored.
    std::optional<TNfe_det_prod_icmsufdest> g = CalculaIcmsUfDestNfe(
        2, 9, contexto.ufOrigem, contexto.ufDestino, r.orig, base, moeda(campo(uf, "aliquotas")),
        moeda(campo(uf, "pobreza")), partilha.isEmpty() ? Currency(100) : moeda(campo(partilha, "destino")), fTot);
    if (g)
    {
        g->id_nfe_det_prod = prod.id;
        d.nfe_det_prod_icmsufdest.push_back(*g);
    }
}

// Closes the sums: no item may be added after this, since the row is a copy of fTot at this
// moment. vNF is computed from the other totals, and the invoice and payments call the same
// function, so they agree with the row.
void TGeracaoNfe::pCalculaTotais()
{
    TNfe_total_icmstot &t = d.nfe_total_icmstot.emplace_back();
    t.id_nfe = d.nfe.back().id;
    TICMSTot tt;
    tt.vBC = fTot.vBC;
    tt.vICMS = fTot.vICMS;
    tt.vBCST = fTot.vBCST;
    tt.vST = fTot.vST;
    tt.vProd = fTot.vProd;
    tt.vDesc = fTot.vDesc;
    tt.vIPI = fTot.vIPI;
    tt.vPIS = fTot.vPIS;
    tt.vCOFINS = fTot.vCOFINS;
    tt.vNF = fTot.vNF();
    tt.vTotTrib = fTot.vTotTrib;
    tt.vFCPUFDest = fTot.vFCPUFDest;
    tt.vICMSUFDest = fTot.vICMSUFDest;
    tt.vICMSUFRemet = fTot.vICMSUFRemet;
    GravaGrupoNfe(tt, t);
    pLancaTransportadora();
}

void TGeracaoNfe::pLancaTransportadora()
{
    const TDBResult tr =
        fC.exec(QStringLiteral("SELECT * FROM documento_transporte WHERE id_documento = :d ORDER BY id "
                               "LIMIT 1"),
                {{QStringLiteral("d"), fDocumento}});
    // The row is created in every case, and the document's transport data fills what it can.
    TNfe_transp &t = d.nfe_transp.emplace_back();
    t.id = NovoIdNfe<TNfe_transp>(fC);
    t.id_nfe = d.nfe.back().id;
    const int modalidade = inteiro(tr, "doc_tra_modfrete");
    TTransp tp;
    bool conhecida = false;
    tp.modFrete = StrTomodFrete(conhecida, std::to_string(modalidade));
    GravaGrupoNfe(tp, t);
    if (!conhecida)
        t.modfrete = modalidade; // a number the code table lacks, kept as the document has it
    // 9 means no freight, so neither volume nor carrier rows are made. The call before the return
    // keeps the chain going; without it the note would have no invoice, payments or additional
    // information.
    if (modalidade == 9)
    {
        pCobrancaFatura();
        return;
    }
    const TDBResult vol = fC.exec(QStringLiteral("SELECT * FROM documento_transporte_volume WHERE "
                                                 "id_documento_transporte = :t ORDER BY id LIMIT 1"),
                                  {{QStringLiteral("t"), campo(tr, "id")}});
    TNfe_transp_vol &v = d.nfe_transp_vol.emplace_back();
    v.id_nfe_transp = t.id;
    TVolCollectionItem vo;
    vo.qVol = campo(vol, "doc_tra_vol_quantidade").toLongLong();
    vo.esp = texto(vol, "doc_tra_vol_especie").toStdString();
    vo.marca = texto(vol, "doc_tra_vol_marca").toStdString();
    vo.nVol = texto(vol, "doc_tra_vol_numeracao").toStdString();
    // The texts above go through campo, which accepts an empty result. The weights are read
    // straight from row 0, so they need a row to be there.
    if (!vol.isEmpty())
    {
        vo.pesoL = vol.currency(0, QStringLiteral("doc_tra_vol_peso_liquido"));
        vo.pesoB = vol.currency(0, QStringLiteral("doc_tra_vol_peso_bruto"));
    }
    GravaGrupoNfe(vo, v);
    // The transport row's address column holds the carrier's person id.
    const TDBResult c =
        fC.exec(QStringLiteral(
                    "SELECT p.pes_cnpj, p.pes_cpf, p.pes_nome, p.pes_ie, e.pes_end_endereco, ci.cid_nome, u.uf_sigla "
                    "FROM pessoa p LEFT JOIN LATERAL (SELECT * FROM pessoa_endereco e WHERE e.id_pessoa = p.id AND "
                    "e.pes_end_ativo ORDER BY e.id LIMIT 1) e ON true LEFT JOIN cidade ci ON ci.id = e.id_cidade "
                    "LEFT JOIN uf u ON u.id = ci.id_uf WHERE p.id = :p"),
                {{QStringLiteral("p"), campo(tr, "id_pessoa_endereco")}});
    TNfe_transp_transporta &tt = d.nfe_transp_transporta.emplace_back();
    tt.id_nfe_transp = t.id;
    TTransporta ta;
    // A carrier without a CNPJ is given by the CPF; both travel in the model's single CNPJCPF
    // field.
    const QString cnpj = texto(c, "pes_cnpj");
    ta.CNPJCPF = (!cnpj.trimmed().isEmpty() ? cnpj : texto(c, "pes_cpf")).toStdString();
    ta.xNome = texto(c, "pes_nome").toStdString();
    ta.IE = texto(c, "pes_ie").toStdString();
    ta.xEnder = texto(c, "pes_end_endereco").toStdString();
    ta.xMun = texto(c, "cid_nome").toStdString();
    ta.UF = texto(c, "uf_sigla").toStdString();
    GravaGrupoNfe(ta, tt);
    pCobrancaFatura();
}

void TGeracaoNfe::pCobrancaFatura()
{
    // A return has no invoice and no instalments to read. The null pointer tells the next step so,
    // and it still has to run because it leads on to the additional information.
    if (d.nfe_ide.back().finnfe == 4)
    {
        pCobrancaParcela(nullptr, TDBResult(), Currency());
        return;
    }
    const TDBResult parcelas =
        fC.exec(QStringLiteral(
                    "SELECT doc.id_tipo_pagamento, doc.doc_par_valor, doc.doc_par_vencimento, "
                    "doc.doc_par_cartao_comprovante, doc.seq_parcela, pag.tip_pag_descricao FROM documento_parcela doc "
                    "JOIN tipo_pagamento pag ON pag.id = doc.id_tipo_pagamento WHERE doc.id_documento = :id "
                    "ORDER BY doc.doc_par_vencimento, doc.id"),
                {{QStringLiteral("id"), fDocumento}});
    // soma takes every instalment, carteira those on account: the first is compared with the
    // note's total, the second decides how much the invoice bills.
    Currency soma, carteira;
    for (int i = 0; i < parcelas.rows.size(); ++i)
    {
        const Currency v = moeda(parcelas.value(i, QStringLiteral("doc_par_valor")));
        soma += v;
        if (parcelas.value(i, QStringLiteral("id_tipo_pagamento")).toInt() == kPagamentoCarteira)
            carteira += v;
    }
    // The invoice row is created first, since the duplicates need its id.
    pCobrancaParcela(&fatura(carteira), parcelas, soma);
}

void TGeracaoNfe::pCobrancaParcela(const TNfe_cobr_fat *fat, const TDBResult &parcelas, Currency soma)
{
    // The 4.00 layout has payment rows and 3.10 does not, so every call to pagamento depends on
    // the version.
    const bool layout4 = fVersao == QLatin1String("4.00");
    if (!fat)
    {
        // A return bills nothing: its payment is "no payment".
        if (layout4)
            pagamento(90, 0, QStringLiteral("0"));
    }
    else if (fOperacao == kOperacaoRetornoSimbolicoNfe)
        duplicataDoRetornoSimbolico(*fat, parcelas);
    else if (parcelas.rows.isEmpty())
    {
        // Without instalments the note is also declared as having no payment; the invoice made
        // before remains.
        if (layout4)
            pagamento(90, 0, QString());
    }
    else
        pagamentosDasParcelas(*fat, parcelas, soma);
    // Placed after all the branches, so each kind of note ends with its additional information.
    pInformacoesAdicionais();
}

TNfe_pag &TGeracaoNfe::pagamento(int tpag, Currency vpag, const QString &caut)
{
    TNfe_pag &p = d.nfe_pag.emplace_back();
    p.id_nfe = int(*d.nfe.back().id);
    TpagCollectionItem pag;
    pag.vPag = vpag;
    pag.cAut = caut.trimmed().toStdString();
    // The writer runs before the columns below are assigned, so that those values prevail over
    // whatever the model's defaults put there.
    GravaGrupoNfe(pag, p);
    // The means by its number, whatever the code table holds, and the integration the company never has.
    p.tpag = tpag;
    p.tpintegra = 2;
    // Starts at 0; pagamentosDasParcelas sets the change afterwards on the last row, through the
    // reference returned here.
    p.vtroco = 0;
    return p;
}

// The invoice bills what is on account, or the whole note when nothing is (or for a symbolic return).
const TNfe_cobr_fat &TGeracaoNfe::fatura(Currency carteira)
{
    TNfe_cobr_fat &fat = d.nfe_cobr_fat.emplace_back();
    fat.id = NovoIdNfe<TNfe_cobr_fat>(fC);
    fat.id_nfe = int(*d.nfe.back().id);
    // For a note of 500.00 with 300.00 on account and 200.00 in cash the invoice is 300.00. With
    // everything paid in cash it is the full 500.00.
    const Currency faturado = fOperacao == kOperacaoRetornoSimbolicoNfe || carteira.isZero() ? fTot.vNF() : carteira;
    fat.vorig = fat.vliq = faturado;
    fat.vdesc = 0;
    return fat;
}

// One duplicate of the whole note, numbered and due as the last instalment (001 due on the emission date without one).
void TGeracaoNfe::duplicataDoRetornoSimbolico(const TNfe_cobr_fat &fat, const TDBResult &parcelas)
{
    const Currency vNF = fTot.vNF();
    TNfe_cobr_fat_dup &dup = d.nfe_cobr_fat_dup.emplace_back();
    dup.id_nfe_cobr_fat = fat.id;
    // -1 when there are no instalments, which sends number and due date to their fallbacks. With a
    // last instalment of sequence 3 the duplicate is "003".
    const int ultima = int(parcelas.rows.size()) - 1;
    dup.ndup = QStringLiteral("%1").arg(ultima >= 0 ? parcelas.value(ultima, QStringLiteral("seq_parcela")).toInt() : 1,
                                        3, 10, QLatin1Char('0'));
    dup.dvenc =
        ultima >= 0 ? parcelas.value(ultima, QStringLiteral("doc_par_vencimento")).toDate() : d.nfe_ide.back().demi;
    dup.vdup = vNF;
    // One payment row for the whole note, whatever types the instalments have.
    if (fVersao == QLatin1String("4.00"))
        pagamento(1, vNF, QString());
}

// Payments short of vNF (ST or IPI added to the note) are raised in proportion so that they sum to vNF, the
// rounding remainder on the last one; an excess over vNF is the change (vTroco).
void TGeracaoNfe::pagamentosDasParcelas(const TNfe_cobr_fat &fat, const TDBResult &parcelas, Currency soma)
{
    const Currency vNF = fTot.vNF();
    const bool layout4 = fVersao == QLatin1String("4.00");
    // Instalments of 60.00 and 40.00 for a note of 110.00 become 66.00 and 44.00. When the sum
    // already reaches the total, the amounts stay as they are.
    const bool completa = soma < vNF;
    Currency distribuido;
    // Taken anew from each pagamento call, because adding a row may move the earlier ones. It
    // stays null under layout 3.10.
    TNfe_pag *ultimo = nullptr;
    for (int i = 0; i < parcelas.rows.size(); ++i)
    {
        auto v = [&](const char *nome) { return parcelas.value(i, QLatin1String(nome)); };
        const Currency original = moeda(v("doc_par_valor"));
        // The test for zero avoids a division by zero. If all instalments are 0 the amounts stay 0
        // and the last one takes the whole note.
        Currency valor = completa && !soma.isZero() ? ArredondaNfe(original * vNF / soma) : original;
        // Three instalments of 10.00 for a note of 100.00 give 33.33 and 33.33, and the last is
        // 100.00 - 66.66 = 33.34. Rounding it like the others would leave one cent missing.
        if (completa && i == parcelas.rows.size() - 1)
            valor = vNF - distribuido;
        distribuido += valor;
        const int tipo = v("id_tipo_pagamento").toInt();
        // Layout 3.10 has no payment rows: an NFC-e's payments, of every kind, are read back from its duplicates
        // (an NFC-e carries no billing group, so they reach no document as duplicates).
        if (tipo == kPagamentoCarteira || (!layout4 && nfce()))
            duplicata(fat, parcelas, i, valor);
        if (layout4)
        {
            // A card payment without a receipt number sends "0" as its authorisation; other
            // payments send an empty one.
            const QString comprovante =
                v("doc_par_cartao_comprovante").isNull() ? QString() : v("doc_par_cartao_comprovante").toString();
            const bool cartao = tipo == kPagamentoCartaoCredito || tipo == kPagamentoCartaoDebito;
            ultimo = &pagamento(CodigoPagamento(tipo, nfce()), valor,
                                cartao ? (comprovante.isEmpty() ? QStringLiteral("0") : comprovante) : QString());
        }
    }
    // Instalments of 120.00 for a note of 110.00 keep their amounts and put 10.00 of change on the
    // last payment row.
    if (ultimo && soma > vNF)
        ultimo->vtroco = soma - vNF;
}

// valor is the amount after the proportional raise, not the one stored with the instalment. The
// number is padded to three digits, so sequence 2 gives "002".
void TGeracaoNfe::duplicata(const TNfe_cobr_fat &fat, const TDBResult &parcelas, int i, Currency valor)
{
    TNfe_cobr_fat_dup &dup = d.nfe_cobr_fat_dup.emplace_back();
    dup.id_nfe_cobr_fat = fat.id;
    dup.ndup =
        QStringLiteral("%1").arg(parcelas.value(i, QStringLiteral("seq_parcela")).toInt(), 3, 10, QLatin1Char('0'));
    dup.dvenc = parcelas.value(i, QStringLiteral("doc_par_vencimento")).toDate();
    dup.vdup = valor;
    dup.descricao_parcela = fRemoveAcento(parcelas.value(i, QStringLiteral("tip_pag_descricao")).toString());
}

// Adds one text to the last additional information row, which must already exist. The first text
// starts the field; later ones are set apart by spaces, so callers need no separators of their
// own.
void TGeracaoNfe::AddInfAdic(const QString &t)
{
    TNfe_infadic &i = d.nfe_infadic.back();
    if (i.infcpl.trimmed().isEmpty())
        i.infcpl = t + QLatin1Char(' ');
    else
        i.infcpl += QLatin1Char(' ') + t + QLatin1Char(' ');
}

void TGeracaoNfe::pInformacoesAdicionais()
{
    // The row has to be there before the first AddInfAdic. From here on the order of the calls is
    // the order of the texts in the note.
    TNfe_infadic &info = d.nfe_infadic.emplace_back();
    info.id_nfe = d.nfe.back().id;
    const QDate hoje = SERVIDOR_DATA();
    const QDate vencimento = campo(fEmit, "emp_cnd_vencimento").toDate();
    // The clearance certificate is quoted up to and including its last day, by the server's date.
    // Without a number or a valid due date it is left out.
    if (!texto(fEmit, "emp_cnd_numero").isEmpty() && vencimento.isValid() && hoje <= vencimento)
        AddInfAdic(QStringLiteral(" CND NRO: ") + texto(fEmit, "emp_cnd_numero") + QStringLiteral(" CND AUTE: ") +
                   texto(fEmit, "emp_cnd_autenticidade") + QStringLiteral(" CND EMISSÂO: ") +
                   campo(fEmit, "emp_cnd_emissao").toDate().toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" CND VENCIMENTO: ") + vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    // Reads the regime from the issuer row just built; 1 is the Simples Nacional.
    if (d.nfe_emit.back().crt == 1)
        AddInfAdic(QStringLiteral("EMPRESA OPTANTE PELO SIMPLES NACIONAL"));

    // Rule texts, each distinct pair once; a positive complementary rate fills the placeholders &RESERVADO1
    // (the complementary ICMS amount) and &RESERVADO2 (the rate), numbered once per document.
    QStringList ids;
    for (int r : fRegras)
        ids << QString::number(r);
    // The ids travel as one array literal such as {12,12,15}; a repeated id does no harm because
    // ANY tests membership. min(id) gives each distinct text a place in the order.
    const TDBResult textos = fC.exec(
        QStringLiteral("SELECT ope_reg_informacao_complementar, ope_reg_aliq_complementar, min(id) AS ordem "
                       "FROM operacao_empresa_regra WHERE id = ANY(CAST(:ids AS integer[])) GROUP BY 1, 2 ORDER BY 3"),
        {{QStringLiteral("ids"), QStringLiteral("{") + ids.join(QLatin1Char(',')) + QStringLiteral("}")}});
    int marcador = 1;
    for (int i = 0; i < textos.rows.size(); ++i)
    {
        const QString t = textos.value(i, QStringLiteral("ope_reg_informacao_complementar")).toString();
        const Currency aliquota = moeda(textos.value(i, QStringLiteral("ope_reg_aliq_complementar")));
        if (t.trimmed().isEmpty())
            continue;
        if (aliquota <= 0)
        {
            AddInfAdic(t);
            continue;
        }
        // Upper case lets the markers be found however they were typed, and it is the upper-case
        // text that goes into the note.
        const QString u = t.toUpper();
        // The first text with markers uses 1 and 2, the next one 3 and 4, so a rule's text must
        // carry the numbers that fall to it in the order of the query.
        const QString m1 = QStringLiteral("&RESERVADO%1").arg(marcador);
        const QString m2 = QStringLiteral("&RESERVADO%1").arg(marcador + 1);
        const int p1 = u.indexOf(m1);
        // A text with a complementary rate but without its expected marker is left out, and the
        // numbering does not advance for it.
        if (p1 < 0)
            continue;
        AddInfAdic(u.left(p1) + regional(fTot.vICMSCompl));
        const int p2 = u.indexOf(m2);
        // "Compl &reservado1 taxa &reservado2 fim" goes in as two pieces: "COMPL " with the
        // amount, then " TAXA " with the rate and " FIM". Both figures are the document's totals,
        // not those of a single item.
        if (p2 >= 0)
            AddInfAdic(u.mid(p1 + m1.size(), p2 - p1 - m1.size()) + regional(fTot.pAliqCompl) + u.mid(p2 + m2.size()));
        marcador += 2;
    }
    if (ParametroBool(PAR_FISCAL_NFE_NOME_DO_VENDEDOR_NA_OBS_DA_NFE_EMP, fEmpresa))
        AddInfAdic(QStringLiteral("Vendedor : ") + texto(fDoc, "vendedor"));
    if (!texto(fDoc, "doc_observacao").isEmpty())
        AddInfAdic(campo(fDoc, "doc_observacao").toString());
    // Pesticides: the sales invoice names where the buyer returns the empty packaging (Lei 7.802/1989 as
    // amended by Lei 9.974/2000, Decreto 4.074/2002); the company's setting holds that place.
    const QString aviso =
        fReceituario ? ParametroTexto(PAR_FISCAL_NFE_AVISO_DEVOLUCAO_EMBALAGENS_AGROTOXICOS_EMP, fEmpresa).trimmed()
                     : QString();
    if (!aviso.isEmpty())
    {
        // The carriage return sets the notice apart from the texts before it.
        AddInfAdic(QStringLiteral("\r"));
        AddInfAdic(aviso);
    }
    if (fSemente)
    {
        AddInfAdic(QStringLiteral("\r"));
        AddInfAdic(QStringLiteral("REGISTRO RENASEM : ") + texto(fEmit, "emp_registro_renasem"));
    }
    // Looks through the product rows, so it depends on the items being complete.
    VerificaObsCFOPSaida();
    if (fTot.vICMSUFDest > 0)
        AddInfAdic(QStringLiteral("VALOR ICMS DESTINO R$ :") + regional(fTot.vICMSUFDest));
}

void TGeracaoNfe::VerificaObsCFOPSaida()
{
    const QString texto = textoCfopDeposito();
    if (!texto.isEmpty())
        AddInfAdic(texto);
}

QString TGeracaoNfe::textoCfopDeposito()
{
    // The first item with one of the four CFOPs decides: the loop returns from it even when the
    // query finds no entry, so later items are not tried.
    for (const TNfe_det_prod &p : d.nfe_det_prod)
    {
        // The first digit separates operations inside the state (5) from those between states (6);
        // the rest of the code is the same operation.
        const bool retorno = p.cfop == QLatin1String("5907") || p.cfop == QLatin1String("6907");
        const bool saida = p.cfop == QLatin1String("5934") || p.cfop == QLatin1String("6934");
        if (!retorno && !saida)
            continue;
        QString sql = QStringLiteral(
            "SELECT ni.nnf, pe.pes_nome FROM documento_produto dp JOIN produto_lote l ON l.id = dp.id_produto_lote "
            "JOIN documento e ON e.id = l.id_documento_entrada JOIN liga_documento_nfe g ON g.id_documento = e.id "
            "JOIN nfe_ide ni ON ni.id_nfe = g.id_nfe JOIN pessoa_endereco pen ON pen.id = e.id_pessoa_endereco "
            "JOIN pessoa pe ON pe.id = pen.id_pessoa WHERE dp.id_documento = :d");
        TDBParams params{{QStringLiteral("d"), fDocumento}};
        // A symbolic return names the entry document it was made for, whose id is in fAgrupa. A
        // deposit exit takes the entry of the document's first line that has one.
        if (retorno)
        {
            sql += QStringLiteral(" AND e.id = :entrada");
            params.append({QStringLiteral("entrada"), fAgrupa});
        }
        const TDBResult r = fC.exec(sql + QStringLiteral(" ORDER BY dp.id LIMIT 1"), params);
        if (r.isEmpty())
            return QString();
        const QString nota = texto(r, "nnf") + QStringLiteral(" - ") + texto(r, "pes_nome");
        return retorno
                   ? QStringLiteral("DEVOLUCAO SIMBOLICA CFE NF ENTRADA ") + nota
                   : QStringLiteral("SAIDA DE MERCADORIAS DEPOSITADAS EM CFE COM A NF DE VENDA DOS PRODUTOS NUMERO ") +
                         nota + QStringLiteral(" LEI N° 11.154, DE 23 DE JUNHO DE 2020");
    }
    return QString();
}

bool TDmNfe::GerarNotaFiscal(qint64 id_documento, int id_operacao, bool Envia_Fila, int Agrupa_Nfe_entrada,
                             qint64 &id_nfe)
{
    // Stays 0 on every failure; the real id is assigned after the commit, so a caller does not
    // receive the id of a note that was undone.
    id_nfe = 0;
    if (id_operacao <= 0)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Favor selecionar uma operação para NFe!"),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    if (id_documento <= 0)
    {
        Pergunta().Mensagem(QStringLiteral("Atenção!"), QStringLiteral("Nenhum documento selecionado!"),
                            TPerguntaNfe::tmInformacao);
        return false;
    }
    TDBConnection &c = aux();
    try
    {
        // Opened before anything is read or built and committed as the last step. An exception
        // leaves the block without commit, which undoes rows and number together.
        TDBTransaction tx(c);
        TGeracaoNfe g(*this, id_documento, id_operacao, Agrupa_Nfe_entrada);
        g.gera(Envia_Fila);
        // The rows must be in the database before numera, which updates them by id.
        GravaDocumentoNfe(c, g.d);
        g.numera();
        tx.commit();
        id_nfe = *g.d.nfe.front().id;
        return true;
    }
    catch (const TRecusa &r)
    {
        // TRecusa does not derive from std::exception, so it has a handler of its own and shows
        // its own title and message kind instead of the failure text below.
        if (!r.texto.isEmpty())
            Pergunta().Mensagem(r.titulo, r.texto, r.tipo);
    }
    catch (const std::exception &e)
    {
        // A database error carries its message as a QString; for the others what() is read as
        // UTF-8, so that accents survive.
        const auto *db = dynamic_cast<const EDatabaseError *>(&e);
        Pergunta().Mensagem(QStringLiteral("Atenção!"),
                            QStringLiteral("FALHA AO INSERIR OS DADOS: \n\r") +
                                (db ? db->message() : QString::fromUtf8(e.what())),
                            TPerguntaNfe::tmInformacao);
    }
    // Reached after either handler, once the user has been told and nothing was committed.
    return false;
}
