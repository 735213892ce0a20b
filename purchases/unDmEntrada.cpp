// unDmEntrada: the goods entry's routines (see the header).
#include "purchases/unDmEntrada.h"
#include "core/data/DBNovoId.h"
#include "core/uParametrosDaPassagem.h"
#include "core/data/DBConfirmacao.h"
#include "core/catalogues/uParametros.h"
#include "core/catalogues/uCodigos.h"
#include "core/catalogues/uConstantes.h"

#include "core/uEditNumero.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/ZOVaDFeSSL.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/pcnConversao.h"
#include "issuing/unDmNFE.h"
#include "issuing/unDmNfeConversao.h"
#include "issuing/uEntradaNfe.h"
#include "issuing/unDmNfeEspelho.h"
#include "issuing/unDmNfeTabelas.h"
#include "fiscal/nfe/ZOVaNFe.h"
#include "fiscal/nfe/ZOVaNFeNotasFiscais.h"
#include "fiscal/nfe/pcnNFe.h"
#include "people/unDmPessoaCompleto.h"
#include "products/unDmProduto.h"
#include "products/uDadosDocumento.h"
#include "products/uDecimalExato.h"
#include "products/uGravaDocumento.h"
#include "products/uMovimentoEstoque.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace
{
using namespace DecimalExato;

// Turns the std::string fields of the NF-e structures into QString; fromStdString reads the bytes
// as UTF-8, so accented names and addresses keep their letters.
QString texto(const std::string &s)
{
    return QString::fromStdString(s);
}

// A double for comparisons, percentages and quantities. Amounts that get stored stay in Currency
// or TDecimal, so this conversion is not the way to carry money from one field to another.
double d(const Currency &c)
{
    return c.toDouble();
}

// The supplier's unit less the unit share of the relieved ICMS, that share to four decimals as it was always cut.
TDecimal UnitarioSemDesonerado(const TDecimal &unitario, Currency deson, double quantidade)
{
    // Without relief the unit price goes back untouched, with the decimals the supplier gave. With
    // it, a price of 10.00, a relief of 5.00 and a quantity of 4 take 1.25 off the unit and give
    // 8.75. `quantidade` is a divisor here, which is one reason ConfereXml refuses items whose
    // quantity is not above zero.
    if (deson.isZero())
        return unitario;
    return deDecimos10(emDecimos10(unitario) - emDecimos10(Quociente(deson, quantidade, 4)));
}

// `valor` grown by each rate, in whole cents.
Currency ComTaxas(const TDecimal &valor, std::initializer_list<double> percentuais)
{
    // The work is done at twenty decimals and rounded once at the end, so a chain of rates does
    // not gather a rounding error per rate. A negative rate is a reduction: 200.00 with {-10}
    // gives 180.00, which is how the reduced ICMS base and the cash price are obtained.
    return arredonda20(comTaxas(emDecimos20(valor), percentuais), 2);
}

using DecimalExato::UnitarioLiquido;

// `percentual` % of `base`, in whole cents.
Currency Percentual(Currency base, double percentual)
{
    // Integer arithmetic: the percentage is scaled by ten decimals, so the divisor is 100 times
    // that same scale. A base of 200.00 at 18 gives 36.00, and cents are rounded only on the final
    // value.
    return arredonda20(
        multiplicaDivide(emDecimos20(base), emDecimos10(TDecimal::fromDouble(percentual)), i128(100) * kDecimo10), 2);
}

// An absent date in the XML gives an invalid QDateTime and from it an empty text, so a batch
// without a date shows a blank and not a made-up day.
QString dataTexto(TDateTime t)
{
    const QDateTime q = DataHoraQt(t);
    return q.isValid() ? q.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A failure of a routine under the save: the save rolls back and shows it.
struct EFalhaEntrada : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// Being [[noreturn]], it can end a function or a lambda that still owes a value, as
// Checa_Duplicidade_NFe does in its handler. The text travels as UTF-8 inside what(), and
// textoErro decodes it the same way.
[[noreturn]] void falha(const QString &texto)
{
    throw EFalhaEntrada(texto.toStdString());
}

// A routine that failed tells it in its own words (`texto`: its lead-in and the reason); the caller that stops
// because of it then tells its own, unless `unica`.
struct EFalhaRotina : EFalhaEntrada
{
    // Two texts are kept on purpose. The base class gets the reason alone, so what() and textoErro
    // give it without the lead-in; `texto` holds lead-in plus reason. A caller first shows `texto`
    // and then its own sentence followed by the bare reason, and so the lead-in is not repeated
    // inside the second message.
    EFalhaRotina(const QString &leadIn, const QString &motivo, bool unica = false)
        : EFalhaEntrada(motivo.toStdString()), texto(leadIn + motivo), unica(unica)
    {}
    QString texto;
    // True when the first message is enough. Finaliza and ReprocessaSped then return after showing
    // `texto` and leave out their own message.
    bool unica;
};

// Declared ahead because `rotina` calls it with a type that does not depend on the template
// parameter, so the name has to be known where the template is written.
QString textoErro(const std::exception &e);

// `f()`, whose failure is told with `leadIn`; a failure already told by an inner routine passes as it is.
template <class F>
auto rotina(const QString &leadIn, F &&f, bool unica = false) -> decltype(f())
{
    // The value of f() is returned as it is, so a look-up can be wrapped without changing its
    // caller. An exception that does not derive from std::exception passes through both handlers.
    try
    {
        return f();
    }
    catch (const EFalhaRotina &)
    {
        // This handler has to come before the general one, since EFalhaRotina is also a
        // std::exception. Without it a failure inside nested routines would be wrapped again,
        // piling one lead-in on another and losing the inner `unica`.
        throw;
    }
    catch (const std::exception &e)
    {
        throw EFalhaRotina(leadIn, textoErro(e), unica);
    }
}

// Products' work for the entry, whose failing write is told in its routine's words like the entry's own.
template <class F>
auto deProdutos(F &&f) -> decltype(f())
{
    // Only EFalhaEfeitoEntrada is translated; a database error or another exception leaves as it
    // came. The translated failure has `unica` false, so Finaliza shows the routine's message and
    // then its own.
    try
    {
        return f();
    }
    catch (const EFalhaEfeitoEntrada &e)
    {
        throw EFalhaRotina(e.leadIn, e.motivo);
    }
}

// The supplier note is already entered: the save rolls back and says so in its own words.
struct EEntradaDuplicada : EFalhaEntrada
{
    using EFalhaEntrada::EFalhaEntrada;
};

// Shared by the refusal at the load (RecusaNotaLancada) and by the one inside the save (Finaliza),
// so that the user reads the same sentence whichever check finds the note.
QString textoDuplicada(const QString &chave)
{
    return QStringLiteral("Nota fiscal com chave ") + chave +
           QStringLiteral(" já lançada, verifique em busca documento. Documento não será gravado.");
}

// A database error is told by its own message(); anything else by what(), read as UTF-8 because
// falha and EFalhaRotina store it that way. The dynamic_cast works on the reference each handler
// caught, so the handlers must catch by reference.
QString textoErro(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const EDatabaseError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}

// Item CST of the NF-e: the CSOSN of a Simples Nacional item (the reader leaves the CST at its default when the
// group has none), else the CST.
QString codigoIcms(const TICMS &icms)
{
    // The length of the answer matters later: a CSOSN has three digits and a CST two. With the
    // origin digit in front they become four and three characters, and itemNfe uses that length to
    // choose between the csosn and the cst column.
    if (icms.CSOSN != csosnVazio)
        return QString::fromStdString(CSOSNIcmsToStr(icms.CSOSN));
    return QString::fromStdString(CSTICMSToStr(icms.CST));
}

// Indexed by cab.tipoNota. cabecalhoNfe writes the model from here and abreCabecalho maps the
// stored text back to the index with its own comparisons, so a change of order or a new entry has
// to be made in both. Index 0 is the electronic note, the one whose key and duplicity are checked.
const char *const kNomeTipoNota[] = {"55", "01", "1B", "04"};

// The next of the ids taken beforehand for `tabela`, or a new one when they are spent.
int proximoId(QVector<int> &ids, TDBConnection &c, const char *tabela)
{
    // Takes from the front of the list and shortens it, so the caller's list is used up as the
    // items go by. A reprocessing asks for zero ids beforehand and therefore comes to NovoId for
    // each new row.
    return ids.isEmpty() ? NovoId(c, QLatin1String(tabela)) : ids.takeFirst();
}
} // namespace

// Reduces the Id attribute of infNFe to the form in which the key is compared and stored.
// ConfereXml applies the same fRemoveChar to the key in the protocol, so both sides of that
// comparison have passed the same filter.
QString ChaveDoId(const QString &id)
{
    return fRemoveChar(id);
}

TDmEntrada::TDmEntrada(TDBConnection *conexao) : fConexao(conexao)
{
    // Finds the entry company by the recipient's number, among the companies linked to the logged
    // user. The stored CNPJ is stripped of punctuation in the query, so `cnpj` has to arrive as
    // bare digits. The lowest id wins when several match, and 0 means none. Being a member
    // function object, it can be replaced by the owner of this class.
    EmpresaDestinataria = [this](const QString &cnpj) {
        const TDBResult empresa = conn().exec(
            QStringLiteral("SELECT e.id FROM empresa e JOIN usuario_empresa u ON u.id_empresa = e.id WHERE "
                           "u.id_usuario = :u AND e.id > 0 AND regexp_replace(coalesce(e.emp_cnpj, ''), '[^0-9]', "
                           "'', 'g') = :c ORDER BY e.id LIMIT 1"),
            {P("u", DM->getUserID()), P("c", cnpj)});
        return empresa.isEmpty() ? 0 : empresa.value(0, QStringLiteral("id")).toInt();
    };
    // The default way to show a message; an empty title takes the Mensagem form that has no title
    // argument. `avisa` tolerates an empty Avisa, so the class can also run without showing
    // anything.
    Avisa = [](const QString &texto, const QString &titulo, TMsg tipo) {
        if (titulo.isEmpty())
            Mensagem(texto, tipo, 0);
        else
            Mensagem(texto, titulo, tipo, lSim);
    };
}

TDmEntrada::~TDmEntrada() = default;

// The connection used by the routines of this class: the one given to the constructor, else
// DM->unConnEntrada. Opening is put off to the first use, and a connection that dropped is opened
// again here. Routines call conn() repeatedly and get the same object, which is what lets inner
// look-ups run inside the transaction opened by Finaliza.
TDBConnection &TDmEntrada::conn()
{
    TDBConnection &c = fConexao ? *fConexao : *DM->unConnEntrada;
    if (!c.connected())
    {
        // The access data come from the main connection, so the entry's connection reaches the
        // same database without settings of its own.
        c.assignConnectionValues(*DM->unConn);
        c.connect();
    }
    return c;
}

void TDmEntrada::avisa(const QString &texto, const QString &titulo, TMsg tipo)
{
    if (Avisa)
        Avisa(texto, titulo, tipo);
}

// Shows the text and answers false, so that a check can refuse in a single `return recusa(...)`.
bool TDmEntrada::recusa(const QString &texto, const QString &titulo)
{
    avisa(texto, titulo, MsgInformation);
    return false;
}

// The link to the user is read from the database at the time of the call, so a company taken away
// from the user after the window opened is refused at the save.
bool TDmEntrada::empresaDoUsuario(int idEmpresa)
{
    return !conn()
                .exec(QStringLiteral("SELECT 1 FROM usuario_empresa WHERE id_usuario = :u AND id_empresa = :e AND "
                                     "id_empresa > 0"),
                      {P("u", DM->getUserID()), P("e", idEmpresa)})
                .isEmpty();
}

// Empties the entry for the next one. The company, the buyer and the cashbox survive because they
// are the user's working choices and not data of the note; the rest of the header goes back to its
// defaults. Callers that still need the key or the document id have to copy them before this call,
// as RecusaNotaLancada and Finaliza do.
void TDmEntrada::Limpa()
{
    const TCabecalhoEntrada anterior = cab;
    cab = TCabecalhoEntrada();
    cab.idEmpresa = anterior.idEmpresa;
    cab.idComprador = anterior.idComprador;
    cab.idCaixa = anterior.idCaixa;
    TbItens_XML.clear();
    TbItens.clear();
    TbParcela.clear();
    TbFornecedor.reset();
    totais = TTotaisEntrada();
    Local_XML.clear();
    XmlLido.clear();
    id_documento = id_pessoa = id_pessoa_endereco = numero_documento = 0;
    // Zero means that the supplier's state is unknown, which MarcaConsumo treats as a case of its
    // own.
    fUfFornecedor = 0;
}

// ---- supplier XML load ---------------------------------------------------------------------------------------

QString TDmEntrada::caminhoSchemas()
{
    // A folder set by the owner wins. Otherwise a temporary engine is asked for its path,
    // configured by DmNfe when that module exists and with the engine's own default when it does
    // not. ConfereXml appends the schema's file name directly to this text, so the folder has to
    // end with its separator.
    if (!PastaSchemas.isEmpty())
        return PastaSchemas;
    TZOVaNFe motor;
    if (DmNfe)
        DmNfe->ConfiguraPastas(motor);
    return QString::fromStdString(motor.Configuracoes().Arquivos().PathSchemas());
}

// Answers nullopt when the note is accepted, else the sentence for the user. The order goes from
// the document to its meaning: signature, schema, reading, reference of the signature, protocol,
// key, recipient and items. Two things are left behind on success, `nfe` and cab.idEmpresa; on a
// refusal the caller puts the company back.
std::optional<QString> TDmEntrada::ConfereXml(const QByteArray &bytes, TNFe &nfe)
{
    // Built from pointer and size, so the text checked has the same bytes and length as the file
    // read.
    const std::string xml(bytes.constData(), std::size_t(bytes.size()));
    // The signature and the schema come first: both parse without DTD, entities or network and refuse a DOCTYPE,
    // so nothing of the text is read before it is known to be the signed document.
    {
        TDFeSSL ssl;
        ssl.setSSLCryptLib(cryOpenSSL);
        ssl.setSSLXmlSignLib(xsLibXml2);
        std::string erro;
        // The check answers with its message: what the back-end raises is a signature that does not hold.
        bool assinada = false;
        try
        {
            assinada = ssl.VerificarAssinatura(xml, erro, "infNFe", "", "", "", "Id");
        }
        catch (const std::exception &e)
        {
            erro = e.what();
        }
        // `erro` may hold the back-end's message or the text of a caught exception; when both left
        // it empty, a general wording takes their place so that the sentence does not end in
        // nothing.
        if (!assinada)
            return QStringLiteral("A assinatura do XML não confere: %1")
                .arg(erro.empty() ? QStringLiteral("assinatura inválida") : texto(erro));
        // This is the schema of the note together with its authorisation protocol, so an XML
        // holding the note alone does not pass here.
        const std::string schema = (caminhoSchemas() + QStringLiteral("procNFe_v4.00.xsd")).toStdString();
        bool valido = false;
        try
        {
            valido = ssl.Validar(xml, schema, erro);
        }
        catch (const std::exception &e)
        {
            erro = e.what();
        }
        if (!valido)
            return QStringLiteral("O XML não está de acordo com o schema do processo da NF-e: %1").arg(texto(erro));
    }
    TZOVaNFe motor;
    // Cleared before the load because the note is then read from position 0, which must be the one
    // just loaded.
    motor.NotasFiscais().Clear();
    try
    {
        if (!motor.NotasFiscais().LoadFromString(xml))
            return QStringLiteral("O arquivo não contém uma NF-e.");
    }
    catch (const std::exception &e)
    {
        return QStringLiteral("O arquivo não contém uma NF-e: %1").arg(QString::fromUtf8(e.what()));
    }
    // The caller's `nfe` is filled here, before `motor` goes out of scope on return.
    nfe = motor.NotasFiscais().Items(0).NFe();
    const QString chave = ChaveDoId(texto(nfe.infNFe.ID));
    // The signature covered the element its Reference names: it must be this document's infNFe.
    if (texto(nfe.signature.URI) != QStringLiteral("#") + texto(nfe.infNFe.ID))
        return QStringLiteral("A assinatura do XML não se refere à NF-e %1 (referência \"%2\").")
            .arg(texto(nfe.infNFe.ID), texto(nfe.signature.URI));
    if (nfe.procNFe.cStat != 100)
        return QStringLiteral("A NF-e não tem protocolo de autorização (cStat %1 %2).")
            .arg(nfe.procNFe.cStat)
            .arg(texto(nfe.procNFe.xMotivo));
    // The verified signature covers infNFe and not the protocol beside it, so the protocol is tied
    // to this note by its key. Without this comparison the authorisation of one note could
    // accompany another.
    if (fRemoveChar(texto(nfe.procNFe.chNFe)) != chave)
        return QStringLiteral("O protocolo de autorização (chave %1) não é da NF-e %2.")
            .arg(texto(nfe.procNFe.chNFe), chave);
    // The check digit is computed from the first 43 digits and compared with the last. This test
    // exists for its clearer message: a key of another length, or one whose digit cannot be
    // computed, falls through to the general comparison below.
    const std::string ch = chave.toStdString();
    // The schema's pattern takes any 44 digits: a key whose last digit is not its check digit is told as such.
    int digito = 0;
    if (ch.size() == 44 && !DigitoDaChaveConfere(ch) && GerarDigito(digito, ch.substr(0, 43)))
        return QStringLiteral("O dígito verificador da chave de acesso %1 não confere: o dígito certo é %2.")
            .arg(chave)
            .arg(digito);
    // The key repeats data of the note, and here they are compared. Counting from zero, the model
    // is at 20 with two digits and the number at 25 with nine, so 000001234 must equal nNF 1234.
    // The issuer is compared by its right end because a CPF has 11 digits and the field of the key
    // has 14.
    const QString emitente = fRemoveChar(texto(nfe.Emit.CNPJCPF));
    // An issuer read empty would match the right end of any key.
    if (!ValidarChave(ch) || emitente.isEmpty() ||
        QString::fromStdString(ExtrairCNPJChaveAcesso(ch)).right(emitente.size()) != emitente ||
        ExtrairSerieChaveAcesso(ch) != nfe.Ide.serie || chave.mid(25, 9).toInt() != nfe.Ide.nNF ||
        chave.mid(20, 2).toInt() != nfe.Ide.modelo)
        return QStringLiteral("A chave de acesso %1 não confere com o emitente %2, a série %3 e o número %4 da nota.")
            .arg(chave, emitente)
            .arg(nfe.Ide.serie)
            .arg(nfe.Ide.nNF);
    const QString destinatario = fRemoveChar(texto(nfe.Dest.CNPJCPF));
    // A note without a recipient number gives 0 without asking the database, and so takes the same
    // refusal as a recipient that is not one of the user's companies.
    const int idEmpresa = destinatario.isEmpty() ? 0 : EmpresaDestinataria(destinatario);
    if (idEmpresa <= 0)
        return QStringLiteral("O destinatário da nota (CNPJ/CPF %1) não é uma empresa do usuário. A nota não será "
                              "lançada.")
            .arg(destinatario);
    // Set before the items are checked, so a refusal further down leaves it changed; CarregaXML
    // restores the previous company in that case.
    cab.idEmpresa = idEmpresa;
    for (const auto &det : nfe.Det)
    {
        // The items are checked here because later steps rely on it. The quantity divides the
        // relief and the unit price. The net value divides freight and other expenses: goods of
        // 50.00 with a discount of 50.00 and freight of 10.00 would ask for a percentage of zero.
        // Code, barcode and unit are held to the lengths tested below.
        const TProd &p = det.Prod;
        const QString nome = QStringLiteral("%1 (%2)").arg(p.nItem).arg(texto(p.xProd));
        if (d(p.qCom) <= 0)
            return QStringLiteral("Quantidade inválida no item %1 da nota: %2.").arg(nome).arg(d(p.qCom));
        if (d(p.vProd) - d(p.vDesc) <= 0 && (d(p.vFrete) > 0 || d(p.vOutro) > 0))
            return QStringLiteral("Valor líquido zero no item %1 da nota com frete ou outras despesas.").arg(nome);
        if (p.cProd.size() > 50 || p.cEAN.size() > 14 || QString::fromStdString(p.uCom).size() > 6)
            return QStringLiteral("Código, código de barras ou unidade longos demais no item %1 da nota.").arg(nome);
    }
    return std::nullopt;
}

// Only fills TbFornecedor in memory; the person is written by gravaFornecedor during the save. The
// structure is built apart and assigned as the last step, so an invalid city code throws without
// leaving a half-filled supplier.
void TDmEntrada::Insere_Fornecedor(const QString &razao, const QString &fantasia, const QString &cnpj,
                                   const QString &cpf, const QString &inscricao, const QString &fone,
                                   const QString &endereco, const QString &numero, const QString &bairro,
                                   const QString &cep, const QString &cidade, const QString &tipo)
{
    rotina(QStringLiteral("Ocorreu uma falha ao Inserir o Fornecedor. "), [&] {
        TFornecedorEntrada f;
        f.RAZAO = razao;
        f.FANTASIA = fantasia;
        f.CNPJ = cnpj;
        f.CPF = cpf;
        f.INSCRICAO = inscricao;
        // The kind of person follows from which number was given: without a CNPJ it is a natural
        // person.
        f.TIPO = cnpj.isEmpty() ? QStringLiteral("F") : QStringLiteral("J");
        f.FONE = fone;
        f.ENDERECO = endereco;
        f.NUMERO = numero;
        f.BAIRRO = bairro;
        f.CEP = cep;
        bool ok = false;
        f.ID_CIDADE = cidade.toInt(&ok);
        if (!ok)
            falha(QStringLiteral("Código de cidade do fornecedor inválido: \"%1\".").arg(cidade));
        // Two states are enough for the save, insert or edit. CarregaXML also passes "U" for a
        // company already registered, and it becomes "E" here like the rest.
        f.INSERE_EDITA = tipo == QLatin1String("I") ? QStringLiteral("I") : QStringLiteral("E");
        TbFornecedor = f;
    });
}

// Reads, verifies and turns a supplier's XML into a proposal: header, supplier, items and
// instalments. The entry is cleared first, so a file that is refused leaves no data of the
// previous note behind. The entry itself is not saved here, but units and NCM codes that the
// proposal needs may be registered on the way.
bool TDmEntrada::CarregaXML(const QString &caminho)
{
    Limpa();
    const QFileInfo info(caminho);
    // Only a regular file is opened (no device, no pipe) and never more than the limit is read.
    if (!info.exists() || !info.isFile())
        return recusa(QStringLiteral("Arquivo XML não encontrado: %1").arg(caminho), QString());
    if (info.size() > kTamanhoMaximoXml)
        return recusa(QStringLiteral("O arquivo XML passa do tamanho aceito (%1 bytes).").arg(kTamanhoMaximoXml),
                      QString());
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return recusa(QStringLiteral("Não foi possível ler o arquivo XML: %1").arg(f.errorString()), QString());
    // Asks for one byte more than the limit. A file that grew after its size was read then shows
    // up as too large, while the amount held in memory stays bounded.
    const QByteArray bytes = f.read(kTamanhoMaximoXml + 1);
    if (bytes.size() > kTamanhoMaximoXml)
        return recusa(QStringLiteral("O arquivo XML passa do tamanho aceito (%1 bytes).").arg(kTamanhoMaximoXml),
                      QString());
    try
    {
        TNFe nfe;
        // ConfereXml may already have changed the company when it refuses an item, so the choice
        // the user had is kept here to be put back.
        const int empresaAntes = cab.idEmpresa;
        if (const std::optional<QString> erro = ConfereXml(bytes, nfe))
        {
            cab.idEmpresa = empresaAntes;
            avisa(*erro, QString(), MsgError);
            return false;
        }
        // The path and the bytes are remembered only after the checks pass. cabecalhoNfe later
        // stores XmlLido itself and not a text rebuilt from the structures.
        Local_XML = caminho;
        XmlLido = bytes;
        cab.idOperacao = kOperacaoEntradaNfe;
        cab.emissao = DataHoraQt(nfe.Ide.dEmi).date();
        cab.lancamento = SERVIDOR_DATA();
        cab.chave = ChaveDoId(texto(nfe.infNFe.ID));
        // Two decimals, so a layout read as 4 is kept as "4.00". When no version was read the
        // field stays empty and cabecalhoNfe uses its own mark.
        if (nfe.infNFe.Versao > 0)
            cab.versao = QString::number(nfe.infNFe.Versao, 'f', 2);
        cab.numeroNfe = nfe.Ide.nNF;
        cab.serie = nfe.Ide.serie;
        cab.modelo = nfe.Ide.modelo;
        cab.tipoNota = 0;

        // Eleven digits mean a CPF and choose the column to search; other lengths are searched as
        // CNPJ. The digits are compared with the stored text as it stands, and among several
        // people with the same number the oldest id is taken.
        const QString doc = fRemoveChar(texto(nfe.Emit.CNPJCPF));
        const bool pessoaFisica = doc.size() == 11;
        const TDBResult pessoa =
            conn().exec(pessoaFisica ? QStringLiteral("SELECT id FROM pessoa WHERE pes_cpf = :d ORDER BY id LIMIT 1")
                                     : QStringLiteral("SELECT id FROM pessoa WHERE pes_cnpj = :d ORDER BY id LIMIT 1"),
                        {P("d", doc)});
        const int idPessoa = pessoa.isEmpty() ? 0 : pessoa.value(0, QStringLiteral("id")).toInt();
        // The CEP is a number in the model: its eight digits keep their leading zero.
        Insere_Fornecedor(texto(nfe.Emit.xNome), texto(nfe.Emit.xFant), pessoaFisica ? QString() : doc,
                          pessoaFisica ? doc : QString(), pessoaFisica ? QString() : fRemoveChar(texto(nfe.Emit.IE)),
                          fRemoveChar(texto(nfe.Emit.EnderEmit.fone)), texto(nfe.Emit.EnderEmit.xLgr),
                          texto(nfe.Emit.EnderEmit.nro), texto(nfe.Emit.EnderEmit.xBairro),
                          QStringLiteral("%1").arg(nfe.Emit.EnderEmit.CEP, 8, 10, QLatin1Char('0')),
                          QString::number(nfe.Emit.EnderEmit.cMun),
                          !idPessoa      ? QStringLiteral("I")
                          : pessoaFisica ? QStringLiteral("E")
                                         : QStringLiteral("U"));
        // The id goes to the supplier record as well, because gravaFornecedor needs it to edit an
        // existing person. For a new supplier both are 0, which verificaFornecedor accepts as long
        // as TbFornecedor is filled.
        TbFornecedor->idPessoa = idPessoa;
        cab.idFornecedor = idPessoa;

        const TDBResult cidade = conn().exec(QStringLiteral("SELECT id FROM cidade WHERE cid_codigo_ibge = :c"),
                                             {P("c", QString::number(nfe.Emit.EnderEmit.cMun))});
        // A supplier whose city is not registered stops the load: the state taken from it decides
        // the entry CFOP and the tax rule of the items.
        if (cidade.isEmpty())
            falha(QStringLiteral("Cidade %1 do fornecedor não cadastrada.").arg(nfe.Emit.EnderEmit.cMun));
        // The state is the first two digits of the city's id, so 3550308 gives 35. propoeItens
        // reads the state of the entry company in the same way, and the two are compared.
        fUfFornecedor = cidade.value(0, QStringLiteral("id")).toString().left(2).toInt();
        propoeItens(nfe, fUfFornecedor);
        propoeParcelas(nfe);
        return true;
    }
    catch (const std::exception &e)
    {
        // The proposal is withdrawn so that a partly built list cannot be copied into the entry.
        // CopiaItensXML refuses an empty list.
        TbItens_XML.clear();
        TbParcela.clear();
        TbFornecedor.reset();
        Local_XML.clear();
        XmlLido.clear();
        // A failure of an inner routine is told in its own words first; the general message of the
        // load follows in both cases.
        if (const auto *r = dynamic_cast<const EFalhaRotina *>(&e))
            avisa(r->texto, QString(), MsgError);
        avisa(QStringLiteral("Ocorreu uma falha ao carregar itens xml. ") + textoErro(e), QString(), MsgError);
        return false;
    }
}

// Returns the id of a unit, registering it when neither the symbol nor the description matches.
// The comparison ignores case and outer spaces, so " un" finds "UN".
int TDmEntrada::Verifica_Unidade(const QString &sigla)
{
    return rotina(QStringLiteral("Ocorreu uma falha ao Inserir a Undiade Medida. "), [&] {
        TDBConnection &c = conn();
        // By its symbol, else by its description.
        for (const char *coluna : {"uni_sigla", "uni_descricao"})
        {
            // The column name comes from the fixed pair in the loop and the typed symbol is a
            // parameter, so no outside text enters the statement.
            const TDBResult r =
                c.exec(QStringLiteral("SELECT id FROM unidade_medida WHERE upper(%1) = upper(:s) ORDER BY id LIMIT 1")
                           .arg(QLatin1String(coluna)),
                       {P("s", sigla.trimmed())});
            if (!r.isEmpty())
                return r.value(0, QStringLiteral("id")).toInt();
        }
        // Joins the caller's transaction when one is open.
        TDBTransaction tx(c);
        // During a plain load there is no outer transaction, so the unit stays registered even
        // when the entry is not saved afterwards. During the save it is rolled back together with
        // the entry.
        const qint64 id = NovoId(c, QStringLiteral("unidade_medida"));
        c.exec(QStringLiteral("INSERT INTO unidade_medida (id, uni_descricao, uni_sigla) VALUES (:id, :s, :s)"),
               {P("id", id), P("s", sigla.trimmed().toUpper())});
        tx.commit();
        return int(id);
    });
}

// Seven digits are accepted as well as eight, since a code of chapters 01 to 09 loses its leading
// zero when kept as a number: 01012100 becomes 1012100. A shorter one is refused outside `rotina`,
// so that message carries no lead-in about inserting.
int TDmEntrada::Verifica_ncm(const QString &ncmTexto)
{
    const QString ncm = fRemoveChar(ncmTexto);
    if (ncm.size() < 7)
        falha(QStringLiteral("NCM \"%1\" inválido.").arg(ncmTexto));
    return rotina(QStringLiteral("Ocorreu uma falha ao inserir o código ncm. "), [&] { return registraNcm(ncm); });
}

int TDmEntrada::registraNcm(const QString &ncm)
{
    // The row id is the code itself read as a number, so finding the code and finding its id are
    // the same thing, and the return value serves directly as the foreign key.
    const int numero = ncm.toInt();
    TDBConnection &c = conn();
    if (!c.exec(QStringLiteral("SELECT 1 FROM ncm WHERE id = :n"), {P("n", numero)}).isEmpty())
        return numero;
    // A code the shop's table lacks takes the description of a code of its heading (the first four digits).
    const QString oito = ncm.rightJustified(8, QLatin1Char('0'));
    // Stored ids are padded back to eight digits before the comparison. Without that, 1012100
    // would be compared by "1012" and not by its heading "0101".
    const TDBResult irma = c.exec(QStringLiteral("SELECT ncm_descricao FROM ncm WHERE lpad(id::text, 8, '0') LIKE "
                                                 ":posicao || '%' AND id <> 0 ORDER BY id LIMIT 1"),
                                  {P("posicao", oito.left(4))});
    const QString descricao = irma.isEmpty() ? QStringLiteral("CADASTRO AUTOMATICO.")
                                             : irma.value(0, QStringLiteral("ncm_descricao")).toString();
    // The delivered table groups codes by chapter (two digits) and heading (four): a new code goes under its own,
    // made with that description when the table has none.
    const int capitulo = oito.left(2).toInt();
    // For 84713012 the chapter is 84 and the heading 8471; both are used as ids of their own
    // tables, like the code.
    const int posicao = oito.left(4).toInt();
    TDBTransaction tx(c);
    // Group, then subgroup, then code, because the later rows refer to the earlier ones. ON
    // CONFLICT leaves an existing group or subgroup with its own description, and the one
    // transaction keeps a failure from leaving a group without its code.
    c.exec(
        QStringLiteral("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) VALUES (:g, :d) ON CONFLICT (id) DO NOTHING"),
        {P("g", capitulo), P("d", descricao)});
    c.exec(QStringLiteral("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) VALUES (:s, :g, :d) "
                          "ON CONFLICT (id) DO NOTHING"),
           {P("s", posicao), P("g", capitulo), P("d", descricao)});
    c.exec(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao, ncm_tabela, "
                          "ncm_aliq_tipi, ncm_aliq_tipi_nt, ncm_aliq_nac, ncm_aliq_imp, id_unidade_medida) SELECT :n, "
                          ":g, s.id, :d, 0, 0, false, 0, 0, 2 FROM ncm_subgrupo s WHERE s.id = :s "
                          // Another workstation may register the same code at the same moment.
                          "ON CONFLICT (id) DO NOTHING"),
           {P("n", numero), P("g", capitulo), P("s", posicao), P("d", descricao)});
    tx.commit();
    return numero;
}

namespace
{
// The supplier's codes, taxes and values of the item; the ICMS relief comes off the unit price and the value.
void valoresItemXml(TItemXml &x, const TDetCollectionItem &det, const QString &cfopEntrada)
{
    // First step over the values of an item. It needs nothing from the product register, but
    // precosItemXml uses the percentages worked out here and regraItemXml may replace the entry
    // CFOP, the CST and the ICMS figures, so it has to run before both.
    const TProd &p = det.Prod;
    const TICMS &icms = det.Imposto.ICMS;
    const TIPI &ipi = det.Imposto.IPI;
    x.UNIDADE = texto(p.uCom);
    x.CST = texto(OrigToStr(icms.orig)) + codigoIcms(icms);
    x.CFOP = fRemoveChar(texto(p.CFOP));
    x.ID_CFOP = cfopEntrada;
    // The supplier's code keeps the origin in CST, while the code proposed for the entry starts
    // from origin 0. An item of origin 1 and CST 00 gives "100" in CST and "000" in ID_CST.
    x.ID_CST = QStringLiteral("0") + codigoIcms(icms);
    x.VREDBCICMS = d(icms.pRedBC);
    x.BCICMS = icms.vBC;
    x.ALIQUOTAICMS = d(icms.pICMS);
    x.VICMS = icms.vICMS;
    x.VREDBCICMSST = d(icms.pRedBCST);
    x.BCICMS_SUBSTITUICA = icms.vBCST;
    x.ALIQUOTAICMSST = d(icms.pICMSST);
    x.VLICMS_SUBSTITUICAO = icms.vICMSST;
    x.BCIPI = ipi.vBC;
    x.ALIQUOTAIPI = d(ipi.pIPI);
    x.VIPI = ipi.vIPI;
    // The rates are copied to the IMPOSTO fields, which CalculaVenda uses for the sale price,
    // apart from the tax fields that go to the fiscal mirror.
    x.IMPOSTO_ICMS = x.ALIQUOTAICMS;
    x.IMPOSTO_ICMS_ST = x.ALIQUOTAICMSST;
    x.IMPOSTO_IPI = x.ALIQUOTAIPI;
    const double qCom = d(p.qCom), vProd = d(p.vProd), vDesc = d(p.vDesc);
    const double liquido = vProd - vDesc;
    // Freight and other expenses become percentages of the net value, since the sale price is
    // formed with rates. Goods of 110.00 with a discount of 10.00 and freight of 5.00 give 5.00 %.
    // Without the charge there is no division, and with it ConfereXml has already refused a net
    // value of zero.
    x.IMPOSTO_FRETE = d(p.vFrete) > 0 ? fRound(d(p.vFrete) / liquido * 100, 2) : 0;
    x.IMPOSTO_DESPESA = d(p.vOutro) > 0 ? fRound(d(p.vOutro) / liquido * 100, 2) : 0;
    x.QUANTIDADE = qCom;
    x.VALOR_UNITARIO = UnitarioSemDesonerado(p.vUnCom, icms.vICMSDeson, qCom);
    x.DESCONTO = p.vDesc;
    // Gross of the discount and net of the relief: 100.00 with a relief of 7.00 becomes 93.00,
    // while the discount stays apart in DESCONTO. Soma subtracts the discount later, so taking it
    // off here would count it twice.
    x.VPROD = (p.vProd - icms.vICMSDeson).round(2);
    x.TOTAL_UNITARIO = x.VPROD;
    x.VSEGURO = p.vSeg;
    x.VFRETE = p.vFrete;
    x.VOUTRO = p.vOutro;
    // An item can bring several batches in the XML; the first one fills the batch fields.
    if (p.rastro.Count() > 0)
    {
        const auto &r = p.rastro.Items(0);
        x.DATA_FABRICACAO = dataTexto(r.dFab);
        x.VALIDADE = dataTexto(r.dVal);
        x.PARTIDA = texto(r.nLote);
    }
}

// The quantity and unit price of the item in the product's own unit (the supplier's times the conversion).
void quantidadesItemXml(TItemXml &x, const TDetCollectionItem &det)
{
    const TProd &p = det.Prod;
    const double qCom = d(p.qCom);
    const Currency deson = det.Imposto.ICMS.vICMSDeson;
    x.UNIDADE_PRODUTO = texto(p.uCom);
    x.NCM_PRODUTO = texto(p.NCM);
    // The conversion must be known by now, either from the supplier link or set to 1 for a new
    // product. With 2 boxes, a factor of 12 and goods of 120.00, the entry gets 24 units at 5.00.
    // The relief is then shared over the 24 and not over the 2. Without a positive factor the
    // supplier's own quantity and price are kept.
    if (x.QUANTIDADE_CONVERTIDA <= 0)
    {
        x.QUANTIDADE_PRODUTO = qCom;
        x.UNITARIO_PRODUTO = UnitarioSemDesonerado(p.vUnCom, deson, qCom);
    }
    else
    {
        // The own unit to the ten decimals of the item's unit price column.
        const double q = x.QUANTIDADE_CONVERTIDA * qCom;
        x.QUANTIDADE_PRODUTO = q;
        x.UNITARIO_PRODUTO = UnitarioSemDesonerado(Quociente(p.vProd, q, TDecimal::kDecimals), deson, q);
    }
}
} // namespace

// What every item of one proposal shares: the company's regime, the entry CFOP, the default margin and lots.
struct TDmEntrada::TPropostaItens
{
    QString fornecedor; // the supplier's CNPJ or CPF digits
    // Compared with 1 in regraItemXml to choose between the rule's CSOSN and its CST; a company
    // that is not found counts as 1.
    int regime = 1;
    int ufFornecedor = 0;
    QString cfopEntrada;
    double margemPadrao = 0;
    // When set, the items arrive with the lot mark off even if the company controls lots.
    bool lotePadraoDesmarcado = false;
    // Zero when the operation is not set up for the company; the tax rule search is then skipped.
    int idOperacaoEmpresa = 0;
    // Carried from item to item so that two new products in the same note are not offered the same
    // code.
    qint64 contador = 0; // the last product code proposed
};

// A product's figures for an item: margin and sale prices from the company's main price list, where it has them,
// and its outgoing ICMS, Simples, PIS and COFINS.
struct TDmEntrada::TFigurasLista
{
    double margem = 0;
    Currency prazo, vista;
    double saida = 0, simples = 0, pis = 0, cofins = 0;
};

void TDmEntrada::propoeItens(TNFe &nfe, int ufFornecedor)
{
    TDBConnection &c = conn();
    TPropostaItens ctx;
    ctx.fornecedor = fRemoveChar(texto(nfe.Emit.CNPJCPF));
    ctx.ufFornecedor = ufFornecedor;
    const TDBResult crt = c.exec(
        QStringLiteral("SELECT coalesce(emp_crt, 1) AS emp_crt, coalesce(id_cidade, 0) AS id_cidade FROM empresa "
                       "WHERE id = :e"),
        {P("e", cab.idEmpresa)});
    ctx.regime = crt.isEmpty() ? 1 : crt.integer(0, QStringLiteral("emp_crt"));
    // The pair of CFOPs of an entry: inside the entry company's state or from another one.
    const int ufEmpresa = crt.isEmpty() ? 0 : crt.text(0, QStringLiteral("id_cidade")).left(2).toInt();
    // Supplier and company in the same state, such as 35 and 35, give 1102; 35 and 51 give 2102. A
    // company without a city counts as state 0 and so falls under the second case.
    ctx.cfopEntrada = ufEmpresa == ufFornecedor ? QStringLiteral("1102") : QStringLiteral("2102");
    ctx.margemPadrao = ParametroNumero(PAR_ENTRADAS_CONFIGURACAO_PORCENTAGEM_LUCRO_EMP, cab.idEmpresa).value_or(0);
    ctx.lotePadraoDesmarcado = ParametroBool(PAR_ESTOQUE_LOTES_PADRAO_LOTE_DESMARCADO_EMP, cab.idEmpresa);
    const TDBResult opEmp =
        c.exec(QStringLiteral("SELECT id FROM operacao_empresa WHERE id_operacao = :o AND id_empresa = :e LIMIT 1"),
               {P("o", cab.idOperacao), P("e", cab.idEmpresa)});
    ctx.idOperacaoEmpresa = opEmp.isEmpty() ? 0 : opEmp.value(0, QStringLiteral("id")).toInt();

    for (const auto &det : nfe.Det)
    {
        TbItens_XML << propoeItem(det, ctx);
        // Handles pending window events between items, so a long note does not freeze the window.
        // Code run by such an event sees TbItens_XML partly filled.
        QCoreApplication::processEvents();
    }
}

// Builds one row in a fixed order. The link comes first because it decides whose unit, NCM and
// conversion hold. The values feed the prices, the rule may replace the proposed codes, and the
// quantities need the conversion. CST_PRODUTO and CFOP_AUX are copied after the rule so that they
// hold its result.
TItemXml TDmEntrada::propoeItem(const TDetCollectionItem &det, TPropostaItens &ctx)
{
    TDBConnection &c = conn();
    const TProd &p = det.Prod;
    TItemXml x;
    x.ORDEM = p.nItem;
    x.CODIGO_FABRICANTE = texto(p.cProd);
    x.PRODUTO = texto(p.xProd);
    x.CEAN = texto(p.cEAN);
    const bool vinculado = VerificaItem(x, ctx.fornecedor);
    // A linked product brings its own unit and NCM from the register. An unlinked item takes the
    // supplier's, and both are registered here if the tables do not have them.
    if (!vinculado)
    {
        x.ID_UNIDADE = Verifica_Unidade(texto(p.uCom));
        x.ID_NCM = Verifica_ncm(texto(p.NCM));
    }
    const TDBResult uni =
        c.exec(QStringLiteral("SELECT uni_sigla FROM unidade_medida WHERE id = :i"), {P("i", x.ID_UNIDADE)});
    x.DESCRICAO_UNIDADE = uni.isEmpty() ? QString() : uni.value(0, QStringLiteral("uni_sigla")).toString();
    valoresItemXml(x, det, ctx.cfopEntrada);
    precosItemXml(x, det, vinculado, ctx);
    regraItemXml(x, ctx);
    quantidadesItemXml(x, det);
    x.CST_PRODUTO = x.ID_CST;
    // Keeps the proposed CFOP aside, so that MarcaConsumo can bring it back when the consumption
    // mark is removed.
    x.CFOP_AUX = x.ID_CFOP;
    x.LOTE = !ctx.lotePadraoDesmarcado && ParametroBool(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, cab.idEmpresa);
    x.REGRA = false;
    x.TOTALIZA = true;
    return x;
}

// Link: only this supplier's active ones; by barcode when one is given, else by his product code; among several
// the newest product.
bool TDmEntrada::VerificaItem(TItemXml &x, const QString &fornecedor)
{
    // A look-up that fails stops the load: taking the item for a new product would register a second one.
    const TDBResult link = rotina(QStringLiteral("Ocorreu uma falha ao verificar itens xml. "), [&] {
        // The same supplier product can match by code and by barcode, and the first sort key puts
        // a barcode match ahead. That key is wrapped in coalesce because a null barcode would make
        // it null, and PostgreSQL puts nulls first in a descending order. An empty barcode and
        // "SEM GTIN" are left out, or unrelated products without a barcode would match each other.
        return conn().exec(
            QStringLiteral("SELECT pp.id_produto, coalesce(pp.pro_pes_conversao_quantidade, 1) AS conversao, "
                           "pr.pro_codigo, pr.pro_descricao, coalesce(pr.id_unidade_medida, 0) AS id_unidade_medida, "
                           "coalesce(pr.id_ncm, 0) AS id_ncm, coalesce(pr.id_grupo_produto, 0) AS id_grupo_produto, "
                           "coalesce(pr.id_marca, 0) AS id_marca FROM produto_pessoa pp JOIN "
                           "pessoa pe ON pe.id = pp.id_pessoa JOIN produto pr ON pr.id = pp.id_produto WHERE "
                           "coalesce(pp.pro_pes_ativo, false) AND (pe.pes_cnpj = :f OR pe.pes_cpf = :f) AND "
                           "(pp.pro_pes_codigo_fabricante = :cod OR (:ean <> '' AND :ean <> 'SEM GTIN' AND "
                           "pp.pro_pes_cean = :ean)) ORDER BY coalesce(:ean <> '' AND :ean <> 'SEM "
                           "GTIN' AND pp.pro_pes_cean = :ean, false) DESC, pr.id DESC LIMIT 1"),
            {P("f", fornecedor), P("cod", x.CODIGO_FABRICANTE), P("ean", x.CEAN)});
    });
    if (link.isEmpty())
        return false;
    auto l = [&link](const char *coluna) { return link.value(0, QLatin1String(coluna)); };
    x.ID_PRODUTO = l("id_produto").toInt();
    // A factor of zero or below counts as 1, so the own quantity equals the supplier's.
    x.QUANTIDADE_CONVERTIDA = l("conversao").toDouble() > 0 ? l("conversao").toDouble() : 1;
    x.CODIGO_PRODUTO = l("pro_codigo").toString();
    x.DESCRICAO_PRODUTO = l("pro_descricao").toString();
    x.ID_UNIDADE = l("id_unidade_medida").toInt();
    x.ID_NCM = l("id_ncm").toInt();
    x.ID_GRUPO = l("id_grupo_produto").toInt();
    x.ID_MARCA = l("id_marca").toInt();
    return true;
}

// The margin and sale prices proposed: the principal list's for a linked product, else the cost with freight,
// expenses, IPI and ICMS ST and the company's default margin; a new product gets the next free code.
void TDmEntrada::precosItemXml(TItemXml &x, const TDetCollectionItem &det, bool vinculado, TPropostaItens &ctx)
{
    // The cost starts from the supplier's unit price less its share of the discount, and the rates
    // of freight, expenses, IPI, ICMS ST and margin are applied to it in one chain that is rounded
    // once.
    const TProd &p = det.Prod;
    const i128 liquido = UnitarioLiquido(p.vUnCom, p.vDesc, d(p.qCom));
    auto formula = [&](double margem) {
        return arredonda20(
            comTaxas(liquido, {x.IMPOSTO_FRETE, x.IMPOSTO_DESPESA, x.ALIQUOTAIPI, x.ALIQUOTAICMSST, margem}), 2);
    };
    if (!vinculado)
    {
        // Marks the item for registration: CopiaItensXML gives it product id 0, and the save
        // creates the product.
        x.CADASTROAUTO = true;
        x.DESCRICAO_PRODUTO = x.PRODUTO;
        x.QUANTIDADE_CONVERTIDA = 1;
        x.MARGEM_LUCRO = ctx.margemPadrao;
        x.VENDA_PRAZO = formula(ctx.margemPadrao);
        x.VENDA_VISTA = x.VENDA_PRAZO;
        // The code the save will give, as a proposal: the save takes it again inside its transaction.
        ctx.contador = ProximoCodigoDisponivel(ctx.contador);
        x.CODIGO_PRODUTO = QString::number(ctx.contador);
        return;
    }
    // The fallback term price is formed with the company's default margin. The lambda ignores the
    // margin it receives, so a margin found in the list does not alter this price.
    const Currency prazo = formula(ctx.margemPadrao);
    aplicaFiguras(x, figurasDaLista(x.ID_PRODUTO, ctx.margemPadrao, [prazo](double) { return prazo; }));
}

// Without a list margin the margin is `margemPadrao`; without a list term price, `prazoSemLista` of the margin.
TDmEntrada::TFigurasLista TDmEntrada::figurasDaLista(int idProduto, double margemPadrao,
                                                     const std::function<Currency(double)> &prazoSemLista)
{
    // Starts from the product and joins the list on the left, so a product outside the company's
    // principal list still brings its outgoing percentages. The cost row is the one with the
    // lowest id, and a product without one yields zeros.
    const TDBResult lista = conn().exec(
        QStringLiteral("SELECT coalesce(lp.lis_pro_preco, 0) AS preco, coalesce(lp.lis_pro_preco_prazo, 0) AS prazo, "
                       "coalesce(lp.lis_pro_margem, 0) AS margem, coalesce(k.pro_cus_saida, 0) AS saida, "
                       "coalesce(k.pro_cus_simples, 0) AS simples, coalesce(k.pro_cus_pis, 0) AS pis, "
                       "coalesce(k.pro_cus_cofins, 0) AS cofins FROM produto pr LEFT JOIN (lista_produto lp JOIN lista "
                       "l ON l.id = lp.id_lista AND l.lis_principal AND l.id_empresa = :e) ON lp.id_produto = pr.id "
                       "LEFT JOIN LATERAL (SELECT * FROM produto_custo c WHERE c.id_produto = pr.id ORDER BY c.id "
                       "LIMIT 1) k ON true WHERE pr.id = :p ORDER BY lp.id LIMIT 1"),
        {P("e", cab.idEmpresa), P("p", idProduto)});
    const auto numero = [&lista](const char *coluna) {
        const double v = lista.isEmpty() ? 0 : lista.value(0, QLatin1String(coluna)).toDouble();
        // Zero and negative figures both count as "not informed", which is what lets the lines
        // below fall back on the defaults.
        return v > 0 ? fRound(v, 2) : 0.0;
    };
    const Currency preco = lista.isEmpty() ? Currency() : lista.currency(0, QStringLiteral("preco"));
    const Currency prazo = lista.isEmpty() ? Currency() : lista.currency(0, QStringLiteral("prazo"));
    TFigurasLista f;
    // The order of the three lines matters: the margin feeds the fallback term price, and the term
    // price is the fallback of the cash price. A list with a term price of 12.50 and no cash price
    // gives 12.50 for both.
    f.margem = numero("margem") > 0 ? numero("margem") : margemPadrao;
    f.prazo = prazo > 0 ? prazo.round(2) : prazoSemLista(f.margem);
    f.vista = preco > 0 ? preco.round(2) : f.prazo;
    f.saida = numero("saida");
    f.simples = numero("simples");
    f.pis = numero("pis");
    f.cofins = numero("cofins");
    return f;
}

// Used at the load and again when the user links a product by hand. It overwrites the seven fields
// even with zeros, so figures of a previous proposal do not remain mixed with those of the new
// product.
void TDmEntrada::aplicaFiguras(TItemXml &x, const TFigurasLista &f)
{
    x.MARGEM_LUCRO = f.margem;
    x.VENDA_PRAZO = f.prazo;
    x.VENDA_VISTA = f.vista;
    x.IMPOSTO_IMCS_SAIDA = f.saida;
    x.IMPOSTO_SIMPLES = f.simples;
    x.IMPOSTO_PIS = f.pis;
    x.IMPOSTO_COFINS = f.cofins;
}

// Tax rule of the company's operation for this item: its CFOP (never a sale's), CST or CSOSN, reduction and rate.
void TDmEntrada::regraItemXml(TItemXml &x, const TPropostaItens &ctx)
{
    // An id below seven digits is no usable code, and without the company's operation there are no
    // rules to search. In both cases the item keeps the codes valoresItemXml gave it.
    if (x.ID_NCM < 1000000 || ctx.idOperacaoEmpresa <= 0)
        return;
    // Uses the issuing module when it is already loaded. Otherwise a temporary one is created for
    // this search, and `proprio` destroys it when the method returns.
    TDmNfe *nfeDm = DmNfe;
    std::unique_ptr<TDmNfe> proprio;
    if (!nfeDm)
    {
        proprio = std::make_unique<TDmNfe>();
        nfeDm = proprio.get();
    }
    // The search goes by the supplier's own CFOP (x.CFOP) and not by the entry CFOP proposed,
    // together with the product, the NCM and the supplier's state.
    const int regra = nfeDm->RegraOperacao(ctx.idOperacaoEmpresa, x.ID_PRODUTO, x.ID_NCM, x.CFOP.toInt(),
                                           ctx.ufFornecedor, -1, -1, -1);
    if (regra <= 0)
        return;
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT coalesce(id_cfop, 0) AS id_cfop, coalesce(ope_reg_icms_orig, 0) AS "
                                   "ope_reg_icms_orig, coalesce(id_icms_csosn, 0) AS id_icms_csosn, "
                                   "coalesce(id_icms_cst, -1) AS id_icms_cst, coalesce(ope_reg_icms_predbc, 0) "
                                   "AS ope_reg_icms_predbc, coalesce(ope_reg_icms_picms, 0) AS "
                                   "ope_reg_icms_picms FROM "
                                   "operacao_empresa_regra WHERE id = :r"),
                    {P("r", regra)});
    if (r.isEmpty())
        return;
    auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    // A rule without a CFOP, or with one of the two sale codes, gives the entry CFOP of the
    // proposal: a rule holding 6102 therefore becomes 1102 or 2102 according to the supplier's
    // state.
    QString cfop = l("id_cfop").toInt() > 0 ? l("id_cfop").toString() : ctx.cfopEntrada;
    if (cfop.startsWith(QLatin1String("5102")) || cfop.startsWith(QLatin1String("6102")))
        cfop = ctx.cfopEntrada;
    x.ID_CFOP = cfop;
    // Origin digit first, then the CSOSN for regime 1 or the CST for the others. Origin 0 with
    // CSOSN 102 gives "0102", and with CST 60 gives "060". itemNfe relies on these lengths of four
    // and three when it chooses the column.
    x.ID_CST = l("ope_reg_icms_orig").toString() +
               (ctx.regime == 1
                    ? (l("id_icms_csosn").toInt() > 0 ? l("id_icms_csosn").toString() : QStringLiteral("900"))
                    : (l("id_icms_cst").toInt() > 0 ? l("id_icms_cst").toString().rightJustified(2, QLatin1Char('0'))
                                                    : QStringLiteral("90")));
    if (l("ope_reg_icms_predbc").toDouble() > 0)
    {
        x.VREDBCICMS = l("ope_reg_icms_predbc").toDouble();
        // The base is the goods value less the reduction: 1000.00 with 30 % gives 700.00. It has
        // to be settled before the rate below, whose tax is taken of this base: at 18 % that makes
        // 126.00.
        x.BCICMS = arredonda20(comTaxas(emDecimos20(x.VPROD), {-x.VREDBCICMS}), 2);
    }
    if (l("ope_reg_icms_picms").toDouble() > 0)
    {
        x.ALIQUOTAICMS = l("ope_reg_icms_picms").toDouble();
        x.VICMS = Percentual(x.BCICMS, x.ALIQUOTAICMS);
    }
}

void TDmEntrada::propoeParcelas(TNFe &nfe)
{
    // Proposes the instalments from the note's duplicates. Without an open cashbox of this user in
    // the entry company nothing is proposed, and the list is left for the user to fill.
    TDBConnection &c = conn();
    const TDBResult caixa = c.exec(
        QStringLiteral("SELECT c.id FROM caixa c JOIN conta_banco cb ON cb.id = c.id_conta_banco WHERE c.id_usuario = "
                       ":u AND c.cai_fechamento_data_hora IS NULL AND cb.id_empresa = :e ORDER BY c.id LIMIT 1"),
        {P("u", DM->getUserID()), P("e", cab.idEmpresa)});
    if (caixa.isEmpty())
        return;
    // A cashbox already chosen is kept; Limpa carries it over from the entry before.
    if (!cab.idCaixa)
        cab.idCaixa = caixa.value(0, QStringLiteral("id")).toInt();
    // The instalments go to an open cashbox of the user's default account (any open one of his when that account
    // has none); a user without a default account books them on the default cashbox.
    TCaixaEntrada destino{101, 0, QStringLiteral("CAIXA PADRAO")};
    const bool temPadrao =
        !c.exec(QStringLiteral("SELECT 1 FROM usuario_conta_banco WHERE id_usuario = :u AND usu_con_ban_padrao"),
                {P("u", DM->getUserID())})
             .isEmpty();
    // CaixasAbertos sorts the default account first, so its first row is the wanted one. When the
    // list is empty the default cashbox set above remains.
    if (temPadrao)
        if (const QVector<TCaixaEntrada> abertos = CaixasAbertos(cab.idEmpresa); !abertos.isEmpty())
            destino = abertos.first(); // his default account's first
    // Counted apart from the loop, so that skipped duplicates leave no gap: values of 0, 100.00
    // and 200.00 give instalments 1 and 2.
    int ordem = 0;
    for (const auto &dup : nfe.Cobr.Dup)
    {
        if (d(dup.vDup) <= 0)
            continue;
        TParcelaEntrada p;
        p.ORDEM = ++ordem;
        p.VENCIMENTO = DataHoraQt(dup.dVenc).date();
        p.VALOR = dup.vDup;
        p.ID_BANCO = destino.id;
        p.CONTA_DESTINO = destino.rotulo;
        TbParcela << p;
    }
    // A note without usable duplicates still gets one instalment, due today and worth the note's
    // total, so that the sum of the instalments can be compared with the entry.
    if (TbParcela.isEmpty())
    {
        TParcelaEntrada p;
        p.ORDEM = 1;
        p.VENCIMENTO = QDate::currentDate();
        p.VALOR = nfe.Total.ICMSTot.vNF;
        p.ID_BANCO = destino.id;
        p.CONTA_DESTINO = destino.rotulo;
        TbParcela << p;
    }
}

namespace
{
// The first gap of the required item data, in the order the user is asked for them.
struct TDadoItem
{
    // True means that the datum is present. Two callers fill this from different row types, and
    // walkItens then applies the same order and texts to both.
    bool unidade, ncm, cst, cfop, quantidade, unitario;
};
template <class TLinha, class FDados>
bool walkItens(const QVector<TLinha> &linhas, FDados dados, int &linhaLacuna, TDmEntrada::TCampoXml &campo,
               const std::function<bool(const QString &, const QString &)> &recusa)
{
    using C = TDmEntrada::TCampoXml;
    // Both results are reset first, so after a complete walk the row is -1 and the field is
    // Nenhum. An empty list also counts as complete, which is why CopiaItensXML tests for
    // emptiness before it.
    linhaLacuna = -1;
    campo = C::Nenhum;
    for (int k = 0; k < linhas.size(); ++k)
    {
        const TDadoItem d = dados(linhas[k]);
        // The order of this table is the order in which the gaps are reported. The walk stops at
        // the first one, so a row lacking both unit and quantity is told about the unit.
        const struct
        {
            bool tem;
            C campo;
            const char *texto, *titulo;
        } regras[] = {
            {d.unidade, C::Unidade, "Preenchimento de unidade de medida obrigatório.", "Informar a unida de medida"},
            {d.ncm, C::Ncm, "Preenchimento de ncm obrigatório.", "Informar o ncm"},
            {d.cst, C::Cst, "Preenchimento de cst obrigatório.", "Informar o cst"},
            {d.cfop, C::Cfop, "Preenchimento de cfop obrigatório.", "Informar o cfop"},
            {d.quantidade, C::Quantidade, "Preenchimento de quantidade obrigatório.", "Informar o quantidade"},
            {d.unitario, C::Unitario, "Preenchimento de valor unitário obrigatório.", "Informar o valor unitário"},
        };
        for (const auto &r : regras)
            if (!r.tem)
            {
                // The position is recorded before the message, so it is already there for code
                // that runs while the message is shown. The value returned is that of `recusa`.
                linhaLacuna = k;
                campo = r.campo;
                return recusa(QString::fromUtf8(r.texto), QString::fromUtf8(r.titulo));
            }
    }
    return true;
}
} // namespace

bool TDmEntrada::Valida_Produto_XML()
{
    // The previous gap is dropped before the walk, so that a failure on the way does not leave an
    // old position behind.
    LacunaXml = {};
    try
    {
        return walkItens(
            TbItens_XML,
            [](const TItemXml &x) {
                // Tests the product side of the row (own quantity, own unit price, proposed CST
                // and CFOP), because those are the values CopiaItensXML carries into the entry.
                return TDadoItem{!x.DESCRICAO_UNIDADE.isEmpty(), x.ID_NCM > 0,
                                 !x.CST_PRODUTO.isEmpty(),       !x.ID_CFOP.isEmpty(),
                                 x.QUANTIDADE_PRODUTO > 0,       x.UNITARIO_PRODUTO > TDecimal(0)};
            },
            LacunaXml.linha, LacunaXml.campo, [this](const QString &t, const QString &ti) { return recusa(t, ti); });
    }
    catch (const std::exception &e)
    {
        avisa(QStringLiteral("Ocorreu uma falha ao checar o(s) produto(s). ") + textoErro(e), QString(), MsgError);
        return false;
    }
}

bool TDmEntrada::Valida_Produto()
{
    LacunaItens = {};
    try
    {
        return walkItens(
            TbItens,
            [](const TItemEntrada &i) {
                // Here the unit, CST and CFOP are trimmed, since they can come from typing: a
                // field with only spaces counts as missing.
                return TDadoItem{!i.UNIDADE.trimmed().isEmpty(),
                                 !fRemoveChar(i.NCM).isEmpty(),
                                 !i.CST.trimmed().isEmpty(),
                                 !i.CFOP.trimmed().isEmpty(),
                                 i.QUANTIDADE > 0,
                                 i.VALOR_UNITARIO > TDecimal(0)};
            },
            LacunaItens.linha, LacunaItens.campo,
            [this](const QString &t, const QString &ti) { return recusa(t, ti); });
    }
    catch (const std::exception &e)
    {
        avisa(QStringLiteral("Ocorreu uma falha ao checar o(s) produto(s). ") + textoErro(e), QString(), MsgError);
        return false;
    }
}

bool TDmEntrada::CopiaItensXML()
{
    // The check runs before the old items are dropped, so a proposal with a gap leaves TbItens as
    // it was.
    if (TbItens_XML.isEmpty() || !Valida_Produto_XML())
        return false;
    TbItens.clear();
    for (const TItemXml &x : TbItens_XML)
    {
        TItemEntrada i;
        i.ORDEM = x.ORDEM;
        i.CEAN = x.CEAN;
        i.CODIGO_FABRICANTE = x.CODIGO_FABRICANTE;
        i.VREDBCICMS = x.VREDBCICMS;
        i.BCICMS = x.BCICMS;
        i.ALIQUOTAICMS = x.ALIQUOTAICMS;
        i.VICMS = x.VICMS;
        i.VREDBCICMSST = x.VREDBCICMSST;
        i.BCICMS_SUBSTITUICA = x.BCICMS_SUBSTITUICA;
        i.ALIQUOTAICMSST = x.ALIQUOTAICMSST;
        i.VLICMS_SUBSTITUICAO = x.VLICMS_SUBSTITUICAO;
        i.BCIPI = x.BCIPI;
        i.ALIQUOTAIPI = x.ALIQUOTAIPI;
        i.VIPI = x.VIPI;
        i.VSEGURO = x.VSEGURO;
        i.VFRETE = x.VFRETE;
        i.VOUTRO = x.VOUTRO;
        i.LOTE = x.LOTE;
        i.REGRA = x.REGRA;
        i.QUANTIDADE_CONVERTIDA = x.QUANTIDADE_CONVERTIDA;
        i.DATA_FABRICACAO = x.DATA_FABRICACAO;
        i.PARTIDA = x.PARTIDA;
        i.VALIDADE = x.VALIDADE;
        i.FABRICANTE = x.FABRICANTE;
        i.MARGEM_LUCRO = x.MARGEM_LUCRO;
        i.VENDA_VISTA = x.VENDA_VISTA;
        i.VENDA_PRAZO = x.VENDA_PRAZO;
        i.TOTALIZA = x.TOTALIZA;
        i.CODIGO = x.CODIGO_PRODUTO;
        i.PRODUTO = x.DESCRICAO_PRODUTO;
        i.UNIDADE = x.DESCRICAO_UNIDADE;
        i.ID_UNIDADE = x.ID_UNIDADE;
        // The supplier's unit is kept beside the own one, since quantity and price are already
        // converted; with boxes turned into units, this field still says box.
        i.UNIDADE_MEDIDA_ORIGINAL = x.UNIDADE;
        // The NCM as its eight-digit text: chapters 01 to 09 keep their leading zero.
        i.NCM = x.ID_NCM > 0 ? QString::number(x.ID_NCM).rightJustified(8, QLatin1Char('0')) : QString();
        // Two CFOPs travel on: the one of this entry, and in CFOP_ORIGEM the one the supplier
        // used. The second is what gravaRegra registers as the origin of a rule and what itemNfe
        // converts for the mirror.
        i.CFOP = x.ID_CFOP;
        i.CST = x.CST_PRODUTO;
        i.CFOP_ORIGEM = x.CFOP;
        i.QUANTIDADE = x.QUANTIDADE_PRODUTO;
        i.VALOR_UNITARIO = x.UNITARIO_PRODUTO;
        i.DESCONTO_RS = x.DESCONTO;
        // The goods value of the entry is the converted total, quantity times unit price after the
        // user's changes, and not the value first read from the XML.
        i.VPROD = x.TOTAL_UNITARIO;
        i.CADASTRO_AUTO = x.CADASTROAUTO;
        // Id 0 together with CADASTRO_AUTO means a product still to be created; gravaDocumento
        // replaces it with the real id.
        i.ID_PRODUTO = x.CADASTROAUTO ? 0 : x.ID_PRODUTO;
        i.ID_GRUPO = x.ID_GRUPO;
        i.ID_MARCA = x.ID_MARCA;
        i.IMPOSTO_IPI = x.IMPOSTO_IPI;
        i.IMPOSTO_ICMS = x.IMPOSTO_ICMS;
        i.IMPOSTO_ICMS_ST = x.IMPOSTO_ICMS_ST;
        i.IMPOSTO_FRETE = x.IMPOSTO_FRETE;
        i.IMPOSTO_DESPESA = x.IMPOSTO_DESPESA;
        i.ICMS_SAIDA = x.IMPOSTO_IMCS_SAIDA;
        i.IMPOSTO_SIMPLES = x.IMPOSTO_SIMPLES;
        i.IMPOSTO_PIS = x.IMPOSTO_PIS;
        i.IMPOSTO_COFINS = x.IMPOSTO_COFINS;
        TbItens << i;
    }
    Soma();
    return true;
}

// Applies to the NF-e operation only; the other operation answers false without asking the
// database. It is called at the load, outside a transaction, and again inside the save.
bool TDmEntrada::Checa_Duplicidade_NFe()
{
    if (cab.idOperacao != kOperacaoEntradaNfe)
        return false;
    const QString chave = fRemoveChar(cab.chave);
    try
    {
        // A null doc_cancelado is a document that was not cancelled.
        const TDBResult r = conn().exec(
            QStringLiteral("SELECT regexp_replace(coalesce(em.cnpj, ''), '[^0-9]', '', 'g') AS emitente, "
                           "regexp_replace(coalesce(e.emp_cnpj, ''), '[^0-9]', '', 'g') AS empresa FROM nfe n JOIN "
                           "liga_documento_nfe l ON l.id_nfe = n.id JOIN documento d ON d.id = l.id_documento LEFT "
                           "JOIN nfe_emit em ON em.id_nfe = n.id LEFT JOIN empresa e ON e.id = :emp WHERE "
                           "NOT coalesce(d.doc_cancelado, false) AND n.id_chave = :ch"),
            {P("ch", chave), P("emp", cab.idEmpresa)});
        if (r.isEmpty())
            return false;
        // A note issued by the entry company itself may already be linked once, to the document
        // that issued it, and this does not count as entered. One row with another issuer is
        // enough to refuse, and so are two rows of the company's own. A mirror without an issuer
        // row gives an empty text, which differs from a company that has a CNPJ and is refused
        // too.
        for (int i = 0; i < r.rows.size(); ++i)
            if (r.text(i, QStringLiteral("emitente")) != r.text(i, QStringLiteral("empresa")))
                return true;
        return r.rows.size() > 1;
    }
    catch (const std::exception &e)
    {
        // Fails closed: a key that cannot be checked is not entered.
        falha(QStringLiteral("Ocorreu uma falha ao checar lançamento da nfe chave ") + chave + QStringLiteral(". ") +
              textoErro(e));
    }
}

// Meant for the moment after a load: if the key is already entered, the proposal is thrown away
// and the user told. A look-up that fails is not swallowed here; the exception goes to the caller.
bool TDmEntrada::RecusaNotaLancada()
{
    if (cab.tipoNota != 0 || !Checa_Duplicidade_NFe())
        return false;
    // Copied before Limpa, which empties the header, because the message below still needs the
    // key.
    const QString chave = cab.chave;
    const int empresa = cab.idEmpresa;
    Limpa();
    cab.idEmpresa = empresa;
    Local_XML.clear();
    XmlLido.clear();
    recusa(textoDuplicada(chave), QString());
    return true;
}

// Inside the save's transaction, so that the check and the document that holds the key are one step; the unique
// key of the document stops a second workstation whose check ran before this one committed.
void TDmEntrada::duplicidadeNaTransacao()
{
    // Thrown as a type of its own, so that Finaliza can tell it apart from a failure and show only
    // the duplicate message.
    if (cab.idOperacao == kOperacaoEntradaNfe && cab.tipoNota == 0 && Checa_Duplicidade_NFe())
        throw EEntradaDuplicada(cab.chave.toStdString());
}

// Maps the supplier's CFOP to one the cfop table holds. "6102" comes back as 6102 when registered;
// an empty code, an unknown one or a failed query gives 5102.
int TDmEntrada::CFOP_ORIGINAL_NFE(TDBConnection &c, const QString &cfop)
{
    try
    {
        const QString cod = fRemoveChar(cfop);
        if (cod.isEmpty())
            return 5102;
        const TDBResult r =
            c.exec(QStringLiteral("SELECT cfop_codigo FROM cfop WHERE cfop_codigo::text = :c LIMIT 1"), {P("c", cod)});
        return r.isEmpty() ? 5102 : cod.toInt();
    }
    catch (const std::exception &)
    {
        return 5102;
    }
}

// ---- totals and instalments ------------------------------------------------------------------------------------

TTotaisEntrada TDmEntrada::Soma()
{
    // Every row counts in the partial totals; only the rows marked "<>" make the entry total, which is rounded
    // row by row.
    Limpa_Total();
    // Built in a local and assigned at the end, so the result and the member `totais` hold the
    // same figures. The instalment checks read the member, so a change to the items has to be
    // followed by this call.
    TTotaisEntrada t;
    // Values of zero or less are ignored in the partial totals, and the sum is rounded at each
    // addition.
    const auto soma = [](Currency &total, Currency valor) {
        if (valor > 0)
            total = (total + valor).round(2);
    };
    for (const TItemEntrada &i : TbItens)
    {
        soma(t.bcIcms, i.BCICMS);
        soma(t.icms, i.VICMS);
        soma(t.bcIcmsSt, i.BCICMS_SUBSTITUICA);
        soma(t.icmsSt, i.VLICMS_SUBSTITUICAO);
        soma(t.produtos, i.VPROD);
        soma(t.frete, i.VFRETE);
        soma(t.desconto, i.DESCONTO_RS);
        soma(t.seguro, i.VSEGURO);
        soma(t.ipi, i.VIPI);
        soma(t.outro, i.VOUTRO);
        // The ICMS itself is not added, since it is already contained in the price, while ST, IPI,
        // freight, insurance and other values come on top. Goods of 100.00 with ST of 10.00,
        // freight of 5.00 and a discount of 3.00 give 112.00.
        if (i.TOTALIZA)
            t.total =
                (t.total + i.VPROD + i.VLICMS_SUBSTITUICAO + i.VFRETE + i.VSEGURO + i.VIPI + i.VOUTRO - i.DESCONTO_RS)
                    .round(2);
    }
    totais = t;
    return t;
}

// Splits a total in equal parts and lets the first instalment absorb the difference. For 100.00 in
// 3 the part is 33.33 and the first is 100.00 - 66.66 = 33.34, so the sum is exact. Due dates fall
// 30, 60 and 90 days after `base`; a count of zero or less gives an empty list.
QVector<TParcelaEntrada> TDmEntrada::GeraParcelas(Currency total, int n, const QDate &base)
{
    QVector<TParcelaEntrada> r;
    if (n <= 0)
        return r;
    const Currency parte = Proporcao(total, 1, n);
    const Currency primeira = (total - parte * (n - 1)).round(2);
    for (int i = 0; i < n; ++i)
    {
        TParcelaEntrada p;
        p.ORDEM = i + 1;
        p.VENCIMENTO = base.addDays(30 * (i + 1));
        p.VALOR = i == 0 ? primeira : parte;
        r << p;
    }
    return r;
}

// Spreads a discount in money over the rows in proportion to their goods value, replacing the
// discounts they had. It answers false, with the rows untouched, when there are no goods to spread
// it over.
bool TDmEntrada::AplicarDesconto(Currency valor)
{
    const TTotaisEntrada t = Soma();
    // The percentage is taken of what it is applied to, the goods: taken of the whole note (its taxes, freight,
    // insurance and other values too) it would give the rows less than the amount the dialog asked and showed.
    const Currency base = t.produtos.round(2);
    if (base <= 0)
        return false;
    // The row's VPROD is its gross value; what the row is worth after the discount is VPROD less DESCONTO_RS.
    const double porcentagem = valor.toDouble() * 100 / base.toDouble();
    for (TItemEntrada &i : TbItens)
    {
        i.DESCONTO_RS = Proporcao(valor, i.VPROD, base);
        i.DESCONTO_PORC = porcentagem;
    }
    // One cent in the raw scale of Currency, the step in which the rounding difference is
    // corrected.
    const Currency centavo = Currency::fromRaw(Currency::kScale / 100);
    Currency diferenca = ValidaTotalDesconto(valor);
    // Rounding per row can miss the amount asked. With 1.00 over three rows of 10.00 each gets
    // 0.33, the sum is 0.99 and the difference -0.01, so the last row goes to 0.34 and the loop
    // ends. It runs from the last row to the first and moves at most one cent per row, provided
    // the net value of that row allows it.
    for (int r = int(TbItens.size()) - 1; r >= 0 && !diferenca.isZero(); --r)
    {
        TItemEntrada &i = TbItens[r];
        const Currency liquido = (i.VPROD - i.DESCONTO_RS).round(2);
        bool mudou = false;
        if (diferenca > 0 && liquido >= (i.DESCONTO_RS - centavo).round(2))
        {
            i.DESCONTO_RS -= centavo;
            mudou = true;
        }
        else if (diferenca < 0 && liquido >= (i.DESCONTO_RS + diferenca).round(2))
        {
            i.DESCONTO_RS += centavo;
            mudou = true;
        }
        // A row that was moved no longer has the common percentage, so its own is worked out
        // again; a row without goods value is skipped, as it would divide by zero.
        if (mudou && i.VPROD > 0)
            i.DESCONTO_PORC = i.DESCONTO_RS.toDouble() * 100 / i.VPROD.toDouble();
        diferenca = ValidaTotalDesconto(valor);
    }
    // The discounts have changed since the sum at the top, so the totals are taken again.
    Soma();
    return true;
}

// Positive when the rows hold more discount than asked, negative when they hold less;
// AplicarDesconto chooses the direction of the cent by this sign.
Currency TDmEntrada::ValidaTotalDesconto(Currency valor) const
{
    Currency soma;
    for (const TItemEntrada &i : TbItens)
        soma = (soma + i.DESCONTO_RS).round(2);
    return (soma - valor).round(2);
}

Currency TDmEntrada::CustoMedio(double saldo, Currency custoAtual, double quantidade, const TDecimal &custoEntrada)
{
    return EfeitosEntrada::CustoMedio(saldo, custoAtual, quantidade, custoEntrada);
}

// Adds a signed amount to one instalment, found by its ORDEM and not by its place, since
// RetiraParcela can leave gaps in the numbering. An instalment of 50.00 with -50.00 is refused and
// stays at 50.00, because a result of zero or less is not accepted.
bool TDmEntrada::AjustaParcela(int ordem, Currency valor)
{
    for (TParcelaEntrada &p : TbParcela)
        if (p.ORDEM == ordem)
        {
            const Currency novo = (p.VALOR + valor).round(2);
            if (novo <= Currency(0))
                return recusa(QStringLiteral("O débito deixa a parcela %1 com valor zero ou negativo.").arg(ordem),
                              QStringLiteral("Valor da parcela."));
            p.VALOR = novo;
            return true;
        }
    return recusa(QStringLiteral("Parcela %1 não encontrada.").arg(ordem), QStringLiteral("Valor da parcela."));
}

// Instalments of zero or less do not count, the same view that the comparison with the entry total
// and the check for unchecked instalments take.
Currency TDmEntrada::SomaParcelas() const
{
    Currency soma;
    for (const TParcelaEntrada &p : TbParcela)
        if (p.VALOR > Currency(0))
            soma = (soma + p.VALOR).round(2);
    return soma;
}

// One instalment is added to the list with the amount given. Two or more replace the whole list
// and divide the entry total, so `valor` then serves only for the test that it is above zero. An
// amount of zero or less is turned away without a message.
bool TDmEntrada::IncluiParcelas(int quantidade, const QDate &vencimento, Currency valor, const TCaixaEntrada &caixa)
{
    if (valor <= Currency(0))
        return false;
    if (caixa.id <= 0)
        return recusa(QStringLiteral("Preenchimento de Campo Obrigatório"),
                      QStringLiteral("Informar o Banco Destino."));
    if (quantidade < 1)
        return recusa(QStringLiteral("Preenchimento de Campo Obrigatório"),
                      QStringLiteral("Informar Quantidade de Parcelas."));
    const auto destino = [&caixa](TParcelaEntrada &p) {
        p.ID_PAGAMENTO = kPagamentoCarteira;
        p.TIPO_PAGAMENTO = QStringLiteral("CARTEIRA");
        p.ID_BANCO = caixa.id;
        p.CONTA_DESTINO = caixa.rotulo;
    };
    cab.idCaixa = caixa.id;
    if (quantidade == 1)
    {
        TParcelaEntrada p;
        p.ORDEM = int(TbParcela.size()) + 1;
        // A single instalment falls due on the date itself, whereas GeraParcelas counts from it:
        // with 1 March one instalment is due on 1 March, while two are due on 31 March and 30
        // April. An invalid date is replaced by the server's.
        p.VENCIMENTO = vencimento.isValid() ? vencimento : SERVIDOR_DATA();
        p.VALOR = valor.round(2);
        destino(p);
        TbParcela << p;
        return true;
    }
    TbParcela = GeraParcelas(totais.total, quantidade, vencimento.isValid() ? vencimento : SERVIDOR_DATA());
    for (TParcelaEntrada &p : TbParcela)
        destino(p);
    return true;
}

void TDmEntrada::RetiraParcela(int indice)
{
    // The others keep their ORDEM.
    if (indice >= 0 && indice < TbParcela.size())
        TbParcela.remove(indice);
}

// Spreads a debit or a credit over the instalments, or takes an earlier one back when `estorna` is
// set.
bool TDmEntrada::LancaDebitoCredito(Currency valor, bool credito, bool estorna)
{
    if (valor <= Currency(0))
        return false;
    if (TbParcela.isEmpty())
        return recusa(QStringLiteral("Ocorreu uma falha ao realizar o lançamento de Débito/Crédito nas parcelas do "
                                     "formulário. Não há parcelas."),
                      QString());
    // A credit adds and a debit subtracts, and a reversal swaps the two: a reversed credit
    // subtracts, a reversed debit adds.
    const bool soma = credito != estorna;
    Currency total;
    for (const TParcelaEntrada &p : TbParcela)
        total = (total + p.VALOR.round(2)).round(2);
    // The sum the instalments must reach is fixed before they change, so the rounding can be
    // measured against it. A credit of 10.00 on three instalments of 100.00 gives 3.33 each and a
    // sum of 309.99; the target is 310.00, so the first ends at 103.34.
    const Currency alvo = (soma ? total + valor : total - valor).round(2);
    const Currency parte = Proporcao(valor, 1, int(TbParcela.size()));
    Currency novo;
    for (TParcelaEntrada &p : TbParcela)
    {
        p.VALOR = (soma ? p.VALOR + parte : p.VALOR - parte).round(2);
        novo += p.VALOR;
    }
    TbParcela.first().VALOR = (TbParcela.first().VALOR + alvo - novo).round(2);
    return true;
}

// Returns the number the entry would get, as the highest one plus 1, for display. Nothing is
// reserved by it: gravaDocumento asks the database for the real number during the save, and that
// one can be different.
qint64 TDmEntrada::PreparaFechamento(const TCaixaEntrada &caixa)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT coalesce(max(tip_ope_num_sequencia), 0) AS n FROM tipo_operacao_numero WHERE "
                       "id_tipo_operacao = :t AND id_empresa = :e"),
        {P("t", kTipoOperacaoNumeroEntrada), P("e", cab.idEmpresa)});
    // An entry with nothing to pay gets a single instalment of no value in place of the list, on
    // the cashbox given or, without one, on the default cashbox.
    if (totais.total.isZero())
    {
        TParcelaEntrada p;
        p.ORDEM = 1;
        p.VENCIMENTO = QDate::currentDate();
        p.ID_BANCO = caixa.id > 0 ? caixa.id : 101;
        p.CONTA_DESTINO = caixa.id > 0 ? caixa.rotulo : QStringLiteral("CAIXA PADRAO");
        TbParcela = {p};
    }
    return r.value(0, QStringLiteral("n")).toLongLong() + 1;
}

// Open cashboxes, those without a closing time, of the accounts linked to the user in this
// company. The default account sorts first, and propoeParcelas relies on that when it takes the
// first row.
QVector<TCaixaEntrada> TDmEntrada::CaixasAbertos(int idEmpresa)
{
    const TDBResult r = conn().exec(
        QStringLiteral(
            "SELECT c.id, cb.id AS banco, CAST(' Nº: ' || c.cai_numero || ' - ' || '/ CONTA: ' || "
            "coalesce(cb.con_ban_agencia, '') || ' - ' || coalesce(cb.con_ban_conta, '') || ' - ' || "
            "coalesce(cb.con_ban_titular, '') AS varchar(150)) AS rotulo FROM caixa c JOIN conta_banco cb ON "
            "cb.id = c.id_conta_banco JOIN usuario_conta_banco ucb ON ucb.id_conta_banco = cb.id AND "
            "ucb.id_usuario = :u WHERE c.cai_fechamento_data_hora IS NULL AND cb.id_empresa = :e ORDER BY "
            "ucb.usu_con_ban_padrao DESC, c.id"),
        {P("u", DM->getUserID()), P("e", idEmpresa)});
    QVector<TCaixaEntrada> caixas;
    for (int i = 0; i < r.rows.size(); ++i)
        caixas << TCaixaEntrada{r.integer(i, QStringLiteral("id")), r.integer(i, QStringLiteral("banco")),
                                r.text(i, QStringLiteral("rotulo"))};
    return caixas;
}

// Starting values for a new entry. The cashbox query uses the company found just before it, so the
// two cannot be swapped. Whatever is not found keeps the default of the structure.
TPadraoUsuario TDmEntrada::PadraoDoUsuario()
{
    TDBConnection &c = conn();
    const int usuario = DM->getUserID();
    TPadraoUsuario p;
    const TDBResult empresa =
        c.exec(QStringLiteral("SELECT id_empresa FROM usuario_empresa WHERE id_usuario = :u AND id_empresa > 0 ORDER "
                              "BY id_empresa LIMIT 1"),
               {P("u", usuario)});
    if (!empresa.isEmpty())
        p.idEmpresa = empresa.integer(0, QStringLiteral("id_empresa"));
    const TDBResult caixa = c.exec(
        QStringLiteral("SELECT c.id FROM caixa c JOIN conta_banco cb ON cb.id = c.id_conta_banco JOIN "
                       "usuario_conta_banco ucb ON ucb.id_conta_banco = cb.id AND ucb.id_usuario = :u AND "
                       "ucb.usu_con_ban_padrao WHERE c.cai_fechamento_data_hora IS NULL AND cb.id_empresa = :e ORDER "
                       "BY c.id LIMIT 1"),
        {P("u", usuario), P("e", p.idEmpresa)});
    if (!caixa.isEmpty())
        p.idCaixa = caixa.integer(0, QStringLiteral("id"));
    const TDBResult pessoa = c.exec(
        QStringLiteral("SELECT coalesce(id_pessoa, 0) AS id_pessoa FROM usuario WHERE id = :u"), {P("u", usuario)});
    if (!pessoa.isEmpty())
        p.idComprador = pessoa.integer(0, QStringLiteral("id_pessoa"));
    return p;
}

// ---- product search -----------------------------------------------------------------------------------------------

const QVector<std::pair<QString, QString>> &TDmEntrada::BuscaColunas()
{
    // Serves both the choice shown to the user and the list of permitted columns in BuscaProdutos.
    // The first entry is the fallback there, so its position counts.
    static const QVector<std::pair<QString, QString>> colunas{
        {QStringLiteral("pro_descricao"), QStringLiteral("Descrição")},
        {QStringLiteral("pro_codigo"), QStringLiteral("Código")},
        {QStringLiteral("pro_cean"), QStringLiteral("Código Barras")},
        {QStringLiteral("pro_codigo_fabricante"), QStringLiteral("Código Fabricante")}};
    return colunas;
}

TDBResult TDmEntrada::BuscaProdutos(int idEmpresa, const QString &coluna, const QString &texto)
{
    // The column comes from the list only; the typed text is a parameter.
    QString campo = BuscaColunas().first().first;
    for (const auto &[nome, titulo] : BuscaColunas())
        if (nome == coluna)
            campo = nome;
    // LIKE tells capitals from small letters, so the typed text is turned to capitals before it is
    // compared. "par" searches "PAR%", from the start of the field, and "*par" searches "%PAR%",
    // anywhere in it. An empty text becomes "%" and matches the active products of the list.
    const QString t = texto.trimmed().toUpper();
    const QString padrao =
        t.startsWith(QLatin1Char('*')) ? QLatin1Char('%') + t.mid(1, 100) + QLatin1Char('%') : t + QLatin1Char('%');
    // The joins to the price list are inner ones: a product that is not on the company's principal
    // list does not appear, even when active. Without a company, company 1 is used.
    return conn().exec(
        QStringLiteral("SELECT p.id, p.pro_codigo, p.pro_descricao, coalesce(p.pro_cean, '') AS pro_cean, "
                       "coalesce(p.pro_codigo_fabricante, '') AS pro_codigo_fabricante, coalesce(u.uni_sigla, '') AS "
                       "uni_sigla, coalesce(m.mar_descricao, '') AS mar_descricao, coalesce(p.id_ncm, 0) AS ncm, "
                       "coalesce(p.pro_custo_final, 0) AS pro_custo_final, coalesce(lp.lis_pro_preco, 0) AS "
                       "lis_pro_preco, coalesce(lp.lis_pro_preco_prazo, 0) AS lis_pro_preco_prazo, "
                       "coalesce(fn_produto_estoque_fisico(p.id), 0) AS saldo_fisico FROM produto p JOIN "
                       "lista_produto lp ON lp.id_produto = p.id JOIN lista l ON l.id = lp.id_lista AND "
                       "l.lis_principal AND l.id_empresa = :e LEFT JOIN unidade_medida u ON u.id = "
                       "p.id_unidade_medida LEFT JOIN marca m ON m.id = p.id_marca WHERE coalesce(p.pro_ativo, "
                       "false) AND coalesce(p.") +
            campo + QStringLiteral(", '') LIKE :t ORDER BY p.") + campo + QStringLiteral(", p.id"),
        {P("e", idEmpresa > 0 ? idEmpresa : 1), P("t", padrao)});
}

TDBResult TDmEntrada::LotesDoProduto(int idProduto)
{
    // A batch without an active mark counts as active. The balance is that of the batch at the
    // place found, not the product's whole stock.
    return conn().exec(
        // The place of the batch's first movement, place 1 when it has none.
        QStringLiteral("SELECT l.id, coalesce(l.pro_lot_partida, '') AS pro_lot_partida, coalesce(l.pro_lot_validade, "
                       "'') AS pro_lot_validade, coalesce(l.pro_lot_fabricante, '') AS pro_lot_fabricante, "
                       "coalesce(lp.loc_pro_nome_local, '') AS local, coalesce(e.emp_nome, '') AS empresa, "
                       "coalesce(fn_produto_estoque_fisico_por_lote(l.id_produto, lp.id, l.id), 0) AS saldo_fisico "
                       "FROM produto_lote l JOIN local_produto lp ON lp.id = coalesce((SELECT m.id_local_produto FROM "
                       "produto_movimento m WHERE m.id_produto_lote = l.id ORDER BY m.id LIMIT 1), 1) LEFT JOIN "
                       "empresa e ON e.id = lp.id_empresa WHERE l.id_produto = :p AND coalesce(l.pro_lot_ativo, "
                       "true) ORDER BY lp.loc_pro_nome_local, l.id"),
        {P("p", idProduto)});
}

// ---- supplier ---------------------------------------------------------------------------------------------------

std::optional<TFornecedorBusca> TDmEntrada::fornecedor(const QString &condicao, const QVariant &valor)
{
    // `condicao` is a fixed fragment written by the two callers, with the value in :v. When
    // several people match, one marked as supplier comes first; NULLS LAST is needed because a
    // descending order would otherwise start with the people whose mark is null.
    const TDBResult r =
        conn().exec(QStringLiteral("SELECT id, coalesce(pes_nome, '') AS pes_nome, "
                                   "coalesce(pes_fantasia, '') AS pes_fantasia, coalesce(pes_cnpj, '') "
                                   "AS pes_cnpj, coalesce(pes_fornecedor, false) AS fornecedor FROM "
                                   "pessoa WHERE ") +
                        condicao + QStringLiteral(" ORDER BY pes_fornecedor DESC NULLS LAST, id LIMIT 1"),
                    {P("v", valor)});
    if (r.isEmpty())
    {
        recusa(QStringLiteral("Fornecedor não encontrado. "), QString());
        return std::nullopt;
    }
    TFornecedorBusca f{r.integer(0, QStringLiteral("id")), r.text(0, QStringLiteral("pes_nome")),
                       r.text(0, QStringLiteral("pes_fantasia")), r.text(0, QStringLiteral("pes_cnpj"))};
    // Told apart from "not found": the person exists but lacks the supplier mark, and the message
    // names it so that the user can correct the register.
    if (!r.boolean(0, QStringLiteral("fornecedor")))
    {
        recusa(QStringLiteral("%1 - %2 não está cadastrado como fornecedor. ").arg(f.id).arg(f.nome),
               QStringLiteral("Informar o fornecedor."));
        return std::nullopt;
    }
    return f;
}

std::optional<TFornecedorBusca> TDmEntrada::FornecedorPorCodigo(int id)
{
    return fornecedor(QStringLiteral("id = :v"), id);
}

std::optional<TFornecedorBusca> TDmEntrada::FornecedorPorCnpj(const QString &cnpj)
{
    return fornecedor(QStringLiteral("pes_cnpj = :v"), fRemoveChar(cnpj));
}

// Answers nullopt for a person not marked as carrier. The freight CST and CFOP are proposed from
// the city of the carrier's first address: a code starting with 51 gives 1353 and another, such as
// 3550308, gives 2353. Without a city they keep the defaults of the structure.
std::optional<TDmEntrada::TTransportadora> TDmEntrada::Transportadora(int idPessoa)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.pes_nome, coalesce(c.cid_codigo_ibge, '') AS ibge FROM pessoa p LEFT JOIN "
                       "pessoa_endereco e ON e.id = (SELECT min(id) FROM pessoa_endereco WHERE id_pessoa = p.id) "
                       "LEFT JOIN cidade c ON c.id = e.id_cidade WHERE p.id = :p AND p.pes_transportadora"),
        {P("p", idPessoa)});
    if (r.isEmpty())
        return std::nullopt;
    TTransportadora t;
    t.nome = r.text(0, QStringLiteral("pes_nome"));
    const QString ibge = r.text(0, QStringLiteral("ibge"));
    if (!ibge.isEmpty())
    {
        t.cst = QStringLiteral("090");
        t.cfop = ibge.startsWith(QLatin1String("51")) ? QStringLiteral("1353") : QStringLiteral("2353");
    }
    return t;
}

TChavesEmpresa TDmEntrada::ChavesEmpresa(int idEmpresa)
{
    TChavesEmpresa c;
    c.descontoArredondamento = ParametroBool(PAR_ENTRADAS_CONFIGURACAO_DESCONTO_DE_ARRENDONDAMENTO_EMP, idEmpresa);
    c.controleLote = ParametroBool(PAR_ESTOQUE_LOTES_CONTROLE_DE_VARIOS_LOTES_EMP, idEmpresa);
    c.regraFiscal = ParametroBool(PAR_ENTRADAS_CONFIGURACAO_INLCUIR_REGRA_FISCAL_EMP, idEmpresa);
    c.mudaVenda = ParametroBool(PAR_ENTRADAS_CONFIGURACAO_MUDA_VALOR_DE_VENDA_EMP, idEmpresa);
    c.loteVisivel = ParametroBool(PAR_ENTRADAS_CONFIGURACAO_CAMPOS_DO_LOTE_VISIVEL_EMP, idEmpresa);
    return c;
}

// ---- finalisation ----------------------------------------------------------------------------------------------

bool TDmEntrada::Verifica_Campos()
{
    // A check that cannot be made refuses the save: nothing is written on a guess.
    try
    {
        return verificaCampos();
    }
    catch (const std::exception &e)
    {
        avisa(QStringLiteral("Ocorreu uma falha ao Validar os Campos. ") + textoErro(e), QString(), MsgError);
        return false;
    }
}

// The checks in the order the user is told of them; the first refusal stops.
bool TDmEntrada::verificaCampos()
{
    // The && chain stops at the first refusal, so the user sees one message at a time. Later
    // checks can count on the earlier ones, and the comparison of the instalments uses `totais`,
    // which must come from a Soma made after the last change to the items.
    return verificaFornecedor() && verificaItens() && verificaParcelas() && verificaNota() && verificaResponsaveis() &&
           verificaSomaParcelas() && verificaFrete();
}

// A supplier chosen or taken from the XML, with an address; a person typed by hand must be marked as supplier.
bool TDmEntrada::verificaFornecedor()
{
    // A supplier read from the XML skips the tests on the register, since gravaFornecedor writes
    // person and address from it. A chosen one must already have an address, because the document
    // refers to the address and not to the person.
    TDBConnection &c = conn();
    if (cab.idFornecedor <= 0 && !TbFornecedor)
        return recusa(QStringLiteral("Preenchimento de fornecedor obrigatório"),
                      QStringLiteral("Informar o fornecedor."));
    if (!TbFornecedor && !FornecedorPorCodigo(cab.idFornecedor))
        return false;
    if (!TbFornecedor &&
        c.exec(QStringLiteral("SELECT 1 FROM pessoa_endereco WHERE id_pessoa = :p"), {P("p", cab.idFornecedor)})
            .isEmpty())
        return recusa(QStringLiteral("Preenchimento do endereço de fornecedor obrigatório. Preencher o campo Cidade "
                                     "no cadastro de pessoas."),
                      QStringLiteral("Informar o endereço do fornecedor."));
    return true;
}

// Items with a quantity, finite values and texts that fit their columns.
bool TDmEntrada::verificaItens()
{
    if (TbItens.isEmpty())
        return recusa(QStringLiteral("Preenchimento de iten(s) produto(s) obrigatório"),
                      QStringLiteral("Informar produto(s)."));
    for (const TItemEntrada &i : TbItens)
    {
        const QString nome = QStringLiteral("%1 (%2)").arg(i.ORDEM).arg(i.PRODUTO);
        // Written as a negated comparison so that a value that is not a number is refused as well;
        // the second test catches infinity.
        if (!(i.QUANTIDADE > 0) || !std::isfinite(i.QUANTIDADE))
            return recusa(QStringLiteral("Quantidade inválida no item %1.").arg(nome),
                          QStringLiteral("Informar o quantidade"));
        if (i.VALOR_UNITARIO.negativo())
            return recusa(QStringLiteral("Valor inválido no item %1.").arg(nome),
                          QStringLiteral("Informar o valor unitário"));
        // Lengths are tested here so that a long text is refused with the item's name in the
        // message, before the save has started.
        if (i.PRODUTO.size() > 120 || i.CODIGO_FABRICANTE.size() > 50 || i.PARTIDA.size() > 100 ||
            i.FABRICANTE.size() > 100 || i.UNIDADE_MEDIDA_ORIGINAL.size() > 50)
            return recusa(QStringLiteral("Texto longo demais no item %1.").arg(nome),
                          QStringLiteral("Informar produto(s)."));
    }
    return true;
}

// The destination cashbox and, unless they are not checked, every installment filled. Unchecked instalments
// still book the debt: an entry with something to pay and no instalment above zero would leave no payable, and
// is refused; only an entry of total zero, whose instalment the finance rule skips, books none.
bool TDmEntrada::verificaParcelas()
{
    if (cab.idCaixa <= 0)
        return recusa(QStringLiteral("Preenchimento de Campo Obrigatório"),
                      QStringLiteral("Informar o Banco Destino."));
    // Applies only when the user asked not to check the instalments; their sum may then differ
    // from the total, but it has to be above zero if there is something to pay.
    if (cab.naoValidarParcelas && totais.total > Currency(0) && SomaParcelas() <= Currency(0))
        return recusa(QStringLiteral("Preenchimento parcelas de pagamento obrigatório"),
                      QStringLiteral("Tipo de pagamento."));
    if (!cab.naoValidarParcelas)
    {
        if (TbParcela.isEmpty())
            return recusa(QStringLiteral("Preenchimento parcelas de pagamento obrigatório"),
                          QStringLiteral("Tipo de pagamento."));
        for (const TParcelaEntrada &p : TbParcela)
        {
            if (p.ORDEM <= 0)
                return recusa(QStringLiteral("Preenchimento ordem das parcelas inválido."),
                              QStringLiteral("Tipo de pagamento."));
            if (p.TIPO_PAGAMENTO.isEmpty())
                return recusa(QStringLiteral("Preenchimento tipo pagamento inválido."),
                              QStringLiteral("Tipo de pagamento."));
            if (p.CONTA_DESTINO.isEmpty())
                return recusa(QStringLiteral("Preenchimento conta destino inválido."),
                              QStringLiteral("Conta de destino."));
            if (!p.VENCIMENTO.isValid())
                return recusa(QStringLiteral("Preenchimento vencimento inválido."),
                              QStringLiteral("Vencimento da parcela."));
            if (p.VALOR <= Currency(0))
                return recusa(QStringLiteral("Preenchimento valor inválido."), QStringLiteral("Valor da parcela."));
        }
    }
    return true;
}

// The invoice's date and number; for an NF-e entry its receipt date, series, key and model, once.
bool TDmEntrada::verificaNota()
{
    if (!cab.emissao.isValid())
        return recusa(QStringLiteral("Preenchimento data da Nota Fiscal Obrigatório"),
                      QStringLiteral("Data Lançamento Nota Fiscal."));
    if (cab.numeroNfe <= 0)
        return recusa(QStringLiteral("Preenchimento Número Nota Fiscal Obrigatório"),
                      QStringLiteral("Número Nota Fiscal."));
    // A note of another model, or of the other operation, has no electronic key, so series, key
    // and model are asked only here. The key must be exactly 44 characters as held in the header,
    // with no separators, and then pass ValidarChave. Series 0 is valid and only a negative one
    // counts as missing.
    if (cab.idOperacao == kOperacaoEntradaNfe && cab.tipoNota == 0)
    {
        if (!cab.lancamento.isValid())
            return recusa(QStringLiteral("Preenchimento data Recebimento Nota Fiscal Obrigatório"),
                          QStringLiteral("Data Nota Fiscal."));
        if (cab.serie < 0)
            return recusa(QStringLiteral("Preenchimento série da Nota Fiscal Obrigatório"),
                          QStringLiteral("Série Nota Fiscal."));
        if (cab.chave.size() != 44)
            return recusa(QStringLiteral("Preenchimento chave da Nota Fiscal Inválida"),
                          QStringLiteral("Chave Nota Fiscal."));
        if (cab.modelo <= 0)
            return recusa(QStringLiteral("Preenchimento modelo da Nota Fiscal Obrigatório"),
                          QStringLiteral("Modelo Nota Fiscal."));
        if (!ValidarChave(cab.chave.toStdString()))
            return recusa(QStringLiteral("Chave Nota Fiscal Inválida"), QStringLiteral("Chave Nota Fiscal Inválida."));
    }
    if (cab.numeroEntrada <= 0)
        return recusa(QStringLiteral("Preenchimento Número Entrada Obrigatório"),
                      QStringLiteral("Número Entrada Inválido."));
    return true;
}

bool TDmEntrada::verificaResponsaveis()
{
    // The company is looked up again for this user, so that the save does not rest on what the
    // window offered when it was opened.
    if (cab.idEmpresa <= 0 || !empresaDoUsuario(cab.idEmpresa))
        return recusa(QStringLiteral("Seleção de Empresa Obrigatório"), QStringLiteral("Seleção de Empresa Inválido."));
    if (cab.idComprador <= 0)
        return recusa(QStringLiteral("Seleção de Comprador Obrigatório\n\r\n\rUm comprador é uma pessoa marcada como "
                                     "\"Funcionário?\" e \"Vendedor?\" no cadastro de pessoas."),
                      QStringLiteral("Seleção de Comprador Inválido."));
    return true;
}

bool TDmEntrada::verificaSomaParcelas()
{
    return cab.naoValidarParcelas || Soma_Parcela(true);
}

// Compares the instalments with the entry total to the cent. A total of 100.00 against instalments
// of 99.90 is refused and shows 0.10; the difference is shown without its sign.
bool TDmEntrada::Soma_Parcela(bool confere)
{
    if (!confere)
        return true;
    // Instalments of zero or less are left out of the sum.
    const Currency soma = SomaParcelas();
    const Currency total = totais.total.round(2);
    if (soma != total)
        return recusa(QStringLiteral("Diferença de Valores: ") +
                          LocaleNumeros().toString(std::abs((total - soma).toDouble()), 'f', 2) +
                          QStringLiteral("\n\rValor Inválido !"),
                      QStringLiteral("Confira os Valores das Parcelas com Total da Nota !"));
    return true;
}

// A freight bill names its carrier, with an address, and its due date.
bool TDmEntrada::verificaFrete()
{
    // Without a freight value the other freight fields are not looked at. The address is asked for
    // here because `frete` refers to it, and would otherwise fail in the middle of the save.
    TDBConnection &c = conn();
    if (cab.freteValor > Currency(0))
    {
        if (cab.idTransportadora <= 0)
            return recusa(QStringLiteral("Preenchimento de transportadora obrigatório"),
                          QStringLiteral("Informar transportadora."));
        if (!cab.freteVencimento.isValid())
            return recusa(QStringLiteral("Preenchimento vencimento do frete obrigatório"),
                          QStringLiteral("Informar a data de vencimento."));
        if (c.exec(QStringLiteral("SELECT 1 FROM pessoa_endereco WHERE id_pessoa = :p"), {P("p", cab.idTransportadora)})
                .isEmpty())
            return recusa(QStringLiteral("Preenchimento do endereço da transportadora obrigatório. Preencher o campo "
                                         "Cidade no cadastro de pessoas."),
                          QStringLiteral("Informar o endereço do fornecedor."));
    }
    return true;
}

// The save as a whole: the checks, then one transaction with the supplier, the document and the
// fiscal mirror. The order follows the ids, since the document needs the address of the supplier,
// and the mirror needs the document and its product ids. On a refusal or a failure the form keeps
// its data so that the user can correct and try again.
bool TDmEntrada::Finaliza()
{
    if (!Verifica_Campos())
        return false;
    TDBConnection &c = conn();
    id_documento = id_pessoa = id_pessoa_endereco = numero_documento = 0;
    try
    {
        // The settings as they stood when the save began, each read once for all the items.
        const TParametrosDaPassagem parametros;
        // Being local to the try block, the transaction is destroyed, and so rolled back, before a
        // handler runs. The messages below are therefore shown with no transaction left open while
        // the user reads them.
        TDBTransaction tx(c);
        duplicidadeNaTransacao();
        gravaFornecedor();
        gravaDocumento();
        insereNfe(0);
        CommitConfirmado(tx, c, QStringLiteral("documento"), id_documento);
    }
    catch (const EEntradaDuplicada &)
    {
        // The number of the failed attempt must not reach the print that follows a save, so the
        // document id goes back to zero here as in the general handler.
        id_documento = 0;
        recusa(textoDuplicada(cab.chave), QString());
        return false;
    }
    catch (const std::exception &e)
    {
        // The guard has rolled back; nothing of the entry is stored and the connection is left idle.
        id_documento = 0;
        const auto *r = dynamic_cast<const EFalhaRotina *>(&e);
        if (r)
            avisa(r->texto, QString(), MsgError);
        // The fiscal mirror's failure has just been told in full, so the general message is left
        // out.
        if (r && r->unica)
            return false;
        avisa(QStringLiteral("Falha ao Inserir os Dados da Entrada. Seus Dados não Serão Gravados ! Motivo... ") +
                  textoErro(e),
              QString(), MsgError);
        return false;
    }
    // Ready for the next entry; the document stays known for the print that follows.
    const qint64 documento = id_documento, numero = numero_documento;
    // Limpa zeroes the document id and number, which is why both were copied before it and are set
    // again after it.
    Limpa();
    id_documento = documento;
    numero_documento = numero;
    return true;
}

// Leaves id_pessoa and id_pessoa_endereco filled, which the document, the supplier links and the
// mirror then use. A supplier chosen from the register is not rewritten, only its first address is
// taken; one read from the XML is inserted or updated.
void TDmEntrada::gravaFornecedor()
{
    TDBConnection &c = conn();
    if (!TbFornecedor)
    {
        id_pessoa = cab.idFornecedor;
        const TDBResult e = c.exec(QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p ORDER BY id "
                                                  "LIMIT 1"),
                                   {P("p", id_pessoa)});
        if (e.isEmpty())
            falha(QStringLiteral("Fornecedor sem endereço."));
        id_pessoa_endereco = e.value(0, QStringLiteral("id")).toLongLong();
        return;
    }
    const TFornecedorEntrada &f = *TbFornecedor;
    TPessoa p;
    // Id 0 asks for a new person; an edit uses the id found at the load.
    p.id = f.INSERE_EDITA == QLatin1String("I") ? 0 : f.idPessoa;
    p.tipo = f.TIPO == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("F");
    p.nome = f.RAZAO;
    p.fantasia = f.FANTASIA;
    p.cnpj = f.CNPJ;
    p.cpf = f.CPF;
    p.ie = f.INSCRICAO;
    TEnderecoPessoa e;
    e.endereco = f.ENDERECO;
    e.numero = f.NUMERO;
    e.bairro = f.BAIRRO;
    e.cep = f.CEP;
    // ID_CIDADE holds the IBGE code from the XML, not the id of the row, so the city is looked up
    // by that code once more.
    e.idCidade = c.exec(QStringLiteral("SELECT id FROM cidade WHERE cid_codigo_ibge = :c"),
                        {P("c", QString::number(f.ID_CIDADE))})
                     .integer(0, QStringLiteral("id"));
    // The indicator follows from the state registration: 9 without one, 1 with one.
    e.indicadorIE = f.INSCRICAO.isEmpty() ? 9 : 1;
    const TRecusa r = TdmPessoaCompleto::GravaFornecedorDeEntrada(c, p, e, f.FONE);
    if (r.recusado())
        falha(QStringLiteral("Fornecedor não cadastrado: ") + r.mensagem);
    // The ids are read after the call because for a new supplier they exist only once it has been
    // written.
    id_pessoa = p.id;
    id_pessoa_endereco = e.id;
}

// Numbers, assembles and writes the document with its attendant, instalments, freight and items.
// Products and lots are settled first because the document's lines refer to them. Costs and tax
// rules come last, since they need the lines or the final product ids.
void TDmEntrada::gravaDocumento()
{
    TDBConnection &c = conn();
    const TDBResult serie = c.exec(QStringLiteral("SELECT id FROM tipo_operacao_numero WHERE id_tipo_operacao = :t "
                                                  "AND id_empresa = :e ORDER BY id LIMIT 1"),
                                   {P("t", kTipoOperacaoNumeroEntrada), P("e", cab.idEmpresa)});
    numero_documento = 1;
    if (!serie.isEmpty())
    {
        // The database function hands out the next number of the company's series inside this
        // transaction. A company without a series row, or an answer of null or zero, leaves the
        // number at 1.
        const QVariant n = c.exec(QStringLiteral("SELECT fn_proximo_tipo_operacao_numero(:s) AS numero"),
                                  {P("s", serie.value(0, QStringLiteral("id")))})
                               .value(0, QStringLiteral("numero"));
        if (!n.isNull() && n.toLongLong() > 0)
            numero_documento = n.toLongLong();
    }
    id_documento = NovoId(c, QStringLiteral("documento"));
    const QString chave = fRemoveChar(cab.chave);
    // Only an NF-e entry with a full key stores it; the others store null. A unique key in
    // PostgreSQL does not compare nulls with each other, so entries without a key do not collide.
    const bool comChave = cab.idOperacao == kOperacaoEntradaNfe && chave.size() == 44;
    // Issued and moved at the server's second, conferred and not cancelled.
    TDocumento d;
    TRegDocumento &h = d.cabecalho;
    h.id = id_documento;
    h.id_empresa = cab.idEmpresa;
    h.id_operacao = cab.idOperacao;
    h.id_pessoa_endereco = id_pessoa_endereco;
    h.doc_numero = numero_documento;
    h.doc_emissao_data_hora = h.doc_movimento_data_hora = TCampoDocumento::Agora();
    // The total already has the discount taken off, so the subtotal adds it back: 95.00 with a
    // discount of 5.00 gives 100.00.
    h.doc_subtotal = (totais.total + totais.desconto).round(2);
    h.doc_desconto = totais.desconto;
    h.doc_total = totais.total;
    h.doc_observacao = cab.observacao.left(200);
    h.doc_cancelado = false;
    h.doc_conferido = true;
    h.doc_calcula_custo = cab.atualizaCusto;
    h.doc_reajusta_venda = cab.atualizaVenda;
    h.doc_emissao_data_sped = cab.lancamento.isValid() ? QVariant(cab.lancamento) : QVariant();
    h.id_caixa_conferido = cab.idCaixa;
    h.doc_chave_entrada = comChave ? QVariant(chave) : QVariant();
    d.atendimentos.push_back(RegistroAtendente(0, cab.idComprador));
    // The instalments are numbered again from 1 in the order of the list, since the ORDEM of the
    // form can have gaps after a removal.
    int seq = 0;
    for (const TParcelaEntrada &p : TbParcela)
    {
        TRegParcela &parcela = d.parcelas.emplace_back();
        parcela.id_ti_tipo_parcela = kTipoParcelaDocumento;
        parcela.id_tipo_pagamento = p.ID_PAGAMENTO;
        parcela.doc_par_valor = p.VALOR.round(2);
        parcela.doc_par_vencimento = p.VENCIMENTO;
        parcela.seq_parcela = ++seq;
    }
    frete(d);
    const TDBResult op =
        c.exec(QStringLiteral("SELECT coalesce(ope_movimentacao, '') AS movimentacao FROM operacao WHERE id = :o"),
               {P("o", cab.idOperacao)});
    fMovimentacao = op.isEmpty() ? QString() : op.value(0, QStringLiteral("movimentacao")).toString();
    fLocal = Fid_local_padrao_empresa(cab.idEmpresa);
    // The items' products, supplier links and lots before the document, their costs after it, all by products.
    TEntradaDeProdutos entrada;
    entrada.idDocumento = id_documento;
    entrada.idFornecedor = id_pessoa;
    entrada.movimentacao = fMovimentacao;
    entrada.idEmpresa = cab.idEmpresa;
    entrada.idOperacao = cab.idOperacao;
    entrada.idLocal = fLocal;
    entrada.atualizaVenda = cab.atualizaVenda;
    entrada.atualizaCusto = cab.atualizaCusto;
    entrada.freteValor = cab.freteValor;
    entrada.totalEntrada = totais.total;
    // Lets the products' code ask for the register data of an item. It runs during the call below,
    // on this same connection, so a unit or NCM registered by it belongs to the save's
    // transaction.
    entrada.cadastro = [this](const TItemEntrada &item) { return cadastroDoItem(item); };
    const std::vector<int> lotesNovos =
        deProdutos([&] { return EfeitosEntrada::ProdutosDaEntrada(c, entrada, TbItens, d.linhas); });
    // The lines stand in the same order as the items, one for each. The ids are copied back
    // because an item registered in this save still had 0, and the mirror and the tax rule need
    // the real product.
    for (int k = 0; k < TbItens.size(); ++k)
        TbItens[k].ID_PRODUTO = d.linhas[std::size_t(k)].produto.id_produto.valor().toInt();
    try
    {
        GravaDocumento(c, d);
    }
    catch (const EDatabaseError &erro)
    {
        // Another workstation entered the same note while this one was checking it.
        if (comChave && erro.isUniqueViolation())
            throw EEntradaDuplicada(chave.toStdString());
        // Other database errors go on unchanged to Finaliza, which shows them as a failure of the
        // save.
        throw;
    }
    deProdutos([&] { EfeitosEntrada::CustosDaEntrada(c, entrada, TbItens, d.linhas, lotesNovos); });
    for (TItemEntrada &item : TbItens)
        gravaRegra(item);
}

// Adds the transport row and one instalment of the freight type to the document; without a freight
// value the document is left as it is. verificaFrete has already asked for the carrier's address,
// and the test here covers one removed in the meantime.
void TDmEntrada::frete(TDocumento &d)
{
    if (cab.freteValor <= Currency(0))
        return;
    TDBConnection &c = conn();
    // The transport row goes before the instalments: the database reads the carrier from it when the freight
    // instalment becomes a payable.
    const TDBResult e =
        c.exec(QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p ORDER BY id LIMIT 1"),
               {P("p", cab.idTransportadora)});
    if (e.isEmpty())
        falha(QStringLiteral("Transportadora sem endereço."));
    TRegTransporte &transporte = d.transportes.emplace_back().transporte;
    transporte.id_pessoa_endereco = e.value(0, QStringLiteral("id"));
    transporte.doc_tra_emissao = cab.freteEmissao.isValid() ? QVariant(cab.freteEmissao) : QVariant();
    // Key, CFOP and CST are cleaned and cut to 44, 4 and 4 characters, so a value typed with extra
    // characters still fits.
    transporte.doc_tra_chave = fRemoveChar(cab.freteChave).left(44);
    transporte.doc_tra_cfop = fRemoveChar(cab.freteCfop).left(4);
    transporte.doc_tra_cst = fRemoveChar(cab.freteCst).left(4);
    TRegParcela &frete = d.parcelas.emplace_back();
    frete.id_ti_tipo_parcela = kTipoParcelaFrete;
    frete.id_tipo_pagamento = kPagamentoCarteira;
    frete.doc_par_valor = cab.freteValor.round(2);
    frete.doc_par_vencimento = cab.freteVencimento;
    // The freight has a sequence of its own, starting at 1 whatever the number of instalments of
    // the goods.
    frete.seq_parcela = 1;
}

qint64 TDmEntrada::ProximoCodigoDisponivel(qint64 contador)
{
    return deProdutos([&] { return EfeitosEntrada::ProximoCodigoDisponivel(conn(), contador); });
}

// Looks up the oldest active lot of the product and answers 0 when there is none. Nothing is
// written here, although the lead-in of its message speaks of inserting.
int TDmEntrada::Verifica_Lote(int idProduto)
{
    const TDBResult r = rotina(QStringLiteral("Ocorreu uma falha ao Inserir Lote do Produto. "), [&] {
        return conn().exec(
            QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = :p AND pro_lot_ativo ORDER BY id LIMIT 1"),
            {P("p", idProduto)});
    });
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id")).toInt();
}

// The register data of one item, as products' code asks for them during the save. It may register
// an NCM or a unit on the way.
TProdutoDeEntrada TDmEntrada::cadastroDoItem(const TItemEntrada &item)
{
    const QString ncm = fRemoveChar(item.NCM);
    TProdutoDeEntrada p;
    p.descricao = item.PRODUTO;
    p.codigoFabricante = item.CODIGO_FABRICANTE;
    // An item without a usable NCM keeps the product's.
    p.ncm = ncm.size() >= 7 ? Verifica_ncm(ncm) : 0;
    // The genus is the chapter of the NCM: "84713012" gives 84, and 1012100, padded to "01012100",
    // gives 1. An empty NCM becomes eight zeros and so 0.
    p.genero = ncm.rightJustified(8, QLatin1Char('0')).left(2).toInt();
    // An item typed by hand may carry only the symbol of the unit; it is then looked up, and
    // registered if needed.
    p.idUnidade = item.ID_UNIDADE > 0 ? item.ID_UNIDADE : Verifica_Unidade(item.UNIDADE);
    p.idGrupo = item.ID_GRUPO;
    p.idMarca = item.ID_MARCA;
    return p;
}

// True means that no equal rule exists, so one may be written. Without an operation id there is
// nothing to compare with, and the answer is true as well.
bool TDmEntrada::ValidaRegra(const TItemEntrada &item, int idOperacaoEmpresa, int uf)
{
    if (idOperacaoEmpresa <= 0)
        return true;
    // Padded to eight digits so that group, subgroup and code come from fixed places: 84713012 is
    // compared as 84, 8471 and 84713012.
    const QString ncm = fRemoveChar(item.NCM).rightJustified(8, QLatin1Char('0'));
    // The same key as the register's unique index, so that a rule found equal is never written twice.
    return conn()
        .exec(
            QStringLiteral("SELECT 1 FROM operacao_empresa_regra WHERE id_operacao_empresa = :oe AND "
                           "coalesce(id_produto, 0) = :p AND coalesce(id_cfop_origem, 0) = :co AND "
                           "coalesce(id_ncm_grupo, 0) = :g AND coalesce(id_ncm_subgrupo, 0) = :sg AND "
                           "coalesce(id_ncm, 0) = :n AND coalesce(id_uf, 0) = :uf AND coalesce(ope_reg_indfinal, 0) = "
                           "-1 AND coalesce(ope_reg_indiedest, 0) = -1 AND coalesce(ope_reg_tipo_tributo, 0) = -1 "
                           "AND ope_reg_vigencia_inicial = DATE '2000-01-01' AND ope_reg_vigencia_final = DATE "
                           "'2099-12-31' LIMIT 1"),
            {P("oe", idOperacaoEmpresa), P("p", item.ID_PRODUTO), P("co", fRemoveChar(item.CFOP_ORIGEM).toInt()),
             P("g", ncm.left(2).toInt()), P("sg", ncm.left(4).toInt()), P("n", ncm.toInt()), P("uf", uf)})
        .isEmpty();
}

// Registers a tax rule from what the user settled on the item, when the item asks for it. It runs
// after the document is written, because the rule refers to the product id, which a new product
// receives only then.
void TDmEntrada::gravaRegra(TItemEntrada &item)
{
    if (!item.REGRA)
        return;
    TDBConnection &c = conn();
    const TDBResult uf = c.exec(QStringLiteral("SELECT ci.id_uf FROM pessoa_endereco e JOIN cidade ci ON ci.id = "
                                               "e.id_cidade WHERE e.id = :e"),
                                {P("e", id_pessoa_endereco)});
    // The supplier's state, taken from the address of this entry; 0 when the address has no city,
    // and the rule is then written without a state.
    const int idUf = uf.isEmpty() ? 0 : uf.value(0, QStringLiteral("id_uf")).toInt();
    const int idOperacaoEmpresa = OperacaoEmpresaEntrada(c, cab.idOperacao, cab.idEmpresa);
    // An equal rule already there: nothing is written and the item no longer asks for one.
    if (!ValidaRegra(item, idOperacaoEmpresa, idUf))
    {
        item.REGRA = false;
        return;
    }
    const TDBResult crt = c.exec(QStringLiteral("SELECT coalesce(emp_crt, 1) AS crt FROM empresa WHERE id = :e"),
                                 {P("e", cab.idEmpresa)});
    const bool simples = crt.isEmpty() || crt.value(0, QStringLiteral("crt")).toInt() == 1;
    const QString ncm = fRemoveChar(item.NCM).rightJustified(8, QLatin1Char('0'));
    // The code without its origin digit: "0102" gives 102 and "060" gives 60. The regime of the
    // company decides below whether it goes to the CSOSN or to the CST of the rule.
    const QString codigo = item.CST.mid(1, 3);
    TRegraEntrada r;
    r.idOperacaoEmpresa = idOperacaoEmpresa;
    r.idProduto = item.ID_PRODUTO;
    r.ncm = ncm;
    if (!fRemoveChar(item.CFOP_ORIGEM).isEmpty())
        r.cfopOrigem = fRemoveChar(item.CFOP_ORIGEM).toInt();
    r.cfop = fRemoveChar(item.CFOP).toInt();
    (simples ? r.csosn : r.cst) = codigo.toInt();
    r.picms = item.ALIQUOTAICMS;
    r.predbc = item.VREDBCICMS;
    r.origem = item.CST.left(1).toInt();
    if (idUf > 0)
        r.uf = idUf;
    InsereRegraEntrada(c, r);
}

// Checks one item before it joins the list. A product id of 0 is accepted only with the mark that
// the save will register the product. The discount may equal the goods value but not pass it, so
// the row's net value does not become negative.
bool TDmEntrada::Verifica_Item(const TItemEntrada &item)
{
    const QString nome = QStringLiteral("%1 (%2)").arg(item.ORDEM).arg(item.PRODUTO);
    if (item.ID_PRODUTO <= 0 && !item.CADASTRO_AUTO)
        return recusa(QStringLiteral("Produto não informado no item %1.").arg(nome),
                      QStringLiteral("Informar produto(s)."));
    if (item.UNIDADE.isEmpty())
        return recusa(QStringLiteral("Preenchimento de unidade de medida obrigatório."),
                      QStringLiteral("Informar a unida de medida"));
    if (!(item.QUANTIDADE > 0) || !std::isfinite(item.QUANTIDADE))
        return recusa(QStringLiteral("Quantidade inválida no item %1.").arg(nome),
                      QStringLiteral("Informar o quantidade"));
    if (item.VALOR_UNITARIO.negativo() || item.DESCONTO_RS < 0)
        return recusa(QStringLiteral("Valor inválido no item %1.").arg(nome),
                      QStringLiteral("Informar o valor unitário"));
    if (item.DESCONTO_RS > item.VPROD)
        return recusa(QStringLiteral("Desconto maior que o valor do item %1.").arg(nome),
                      QStringLiteral("Informar o valor unitário"));
    return true;
}

// The item is taken by value because it is completed here before it is checked and stored. When it
// is refused, the list and the totals stay as they were.
bool TDmEntrada::Adiciona_Item(TItemEntrada item)
{
    if (item.ORDEM <= 0)
    {
        // One more than the highest number in use, not the count of rows: with items 1 and 5 the
        // new one becomes 6.
        int maior = 0;
        for (const TItemEntrada &i : TbItens)
            maior = qMax(maior, i.ORDEM);
        item.ORDEM = maior + 1;
    }
    // A quantity the checks refuse gives no value.
    if (item.VPROD <= 0 && item.QUANTIDADE > 0 && std::isfinite(item.QUANTIDADE))
        item.VPROD = TDecimal::fromDouble(item.QUANTIDADE).vezes(item.VALOR_UNITARIO, 2);
    if (!Verifica_Item(item))
        return false;
    // Keeps the list sorted by ORDEM. An item 2 goes between 1 and 3, and one with a number
    // already present goes after its equal.
    auto lugar =
        std::find_if(TbItens.begin(), TbItens.end(), [&](const TItemEntrada &i) { return i.ORDEM > item.ORDEM; });
    TbItens.insert(lugar, item);
    Soma();
    return true;
}

int TDmEntrada::NfeDaEntrada(qint64 idDocumento)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT id_nfe FROM liga_documento_nfe WHERE id_documento = :d ORDER BY id_nfe LIMIT 1"),
        {P("d", idDocumento)});
    return r.isEmpty() ? 0 : r.value(0, QStringLiteral("id_nfe")).toInt();
}

// One row per line of the document, with the quantity to label. The prices are those of list 1,
// and the join is an inner one, so a product missing from that list gives no label row.
TDBResult TDmEntrada::ItensEtiqueta(qint64 idDocumento)
{
    return conn().exec(
        QStringLiteral("SELECT p.pro_codigo, coalesce(p.pro_cean, '') AS pro_cean, p.pro_descricao, "
                       "p.id, coalesce(lp.lis_pro_preco, 0) AS preco, coalesce(lp.lis_pro_preco_prazo, "
                       "0) AS preco_prazo, dp.doc_pro_quantidade FROM documento_produto dp JOIN produto p ON p.id = "
                       "dp.id_produto JOIN lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 "
                       "WHERE dp.id_documento = :d ORDER BY p.id, dp.id"),
        {P("d", idDocumento)});
}

// Prepares an item from the register for typing. Quantity, price, CFOP and CST are not set here;
// they are for the user to give before Adiciona_Item.
std::optional<TItemEntrada> TDmEntrada::ProdutoPorCodigo(const QString &codigo)
{
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.id, p.pro_codigo, coalesce(p.pro_cean, '') AS pro_cean, "
                       "coalesce(p.pro_codigo_fabricante, '') AS pro_codigo_fabricante, p.pro_descricao, "
                       "coalesce(u.uni_sigla, '') AS uni_sigla, coalesce(p.id_unidade_medida, 0) AS id_unidade_medida, "
                       "coalesce(m.mar_descricao, '') AS mar_descricao, coalesce(p.id_ncm, 0) AS id_ncm FROM produto p "
                       "LEFT JOIN unidade_medida "
                       "u ON u.id = p.id_unidade_medida LEFT JOIN marca m ON m.id = p.id_marca WHERE p.pro_codigo = "
                       ":c ORDER BY p.id LIMIT 1"),
        {P("c", codigo)});
    if (r.integer(0, QStringLiteral("id")) <= 0)
        return std::nullopt;
    auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    TItemEntrada i;
    i.ID_PRODUTO = l("id").toInt();
    i.CODIGO = l("pro_codigo").toString();
    i.CEAN = l("pro_cean").toString();
    i.CODIGO_FABRICANTE = l("pro_codigo_fabricante").toString();
    i.PRODUTO = l("pro_descricao").toString();
    i.UNIDADE = l("uni_sigla").toString();
    i.ID_UNIDADE = l("id_unidade_medida").toInt();
    i.MARCA = l("mar_descricao").toString();
    i.NCM =
        l("id_ncm").toInt() > 0 ? QString::number(l("id_ncm").toInt()).rightJustified(8, QLatin1Char('0')) : QString();
    return i;
}

// Ties an XML item to a registered product at the user's choice, with the conversion from the
// supplier's unit. Only an active product is accepted, and the row is not touched until it has
// been found.
bool TDmEntrada::VinculaProduto(int indice, int idProduto, double fator)
{
    if (indice < 0 || indice >= TbItens_XML.size())
        return false;
    const TDBResult r = conn().exec(
        QStringLiteral("SELECT p.pro_codigo, p.pro_descricao, coalesce(p.id_grupo_produto, 0) AS id_grupo_produto, "
                       "coalesce(p.id_marca, 0) AS id_marca FROM produto p WHERE p.id = :p AND "
                       "coalesce(p.pro_ativo, false)"),
        {P("p", idProduto)});
    if (r.isEmpty())
        return recusa(QStringLiteral("Produto %1 não encontrado ou inativo.").arg(idProduto),
                      QStringLiteral("Informar produto(s)."));
    TItemXml &x = TbItens_XML[indice];
    auto l = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    // Without this the copy to the entry would still send product id 0 and the save would register
    // a second product.
    x.CADASTROAUTO = false;
    x.ID_PRODUTO = idProduto;
    x.CODIGO_PRODUTO = l("pro_codigo").toString();
    x.DESCRICAO_PRODUTO = l("pro_descricao").toString();
    // The unit and NCM stay those the load proposed for the supplier's item.
    x.ID_GRUPO = l("id_grupo_produto").toInt();
    x.ID_MARCA = l("id_marca").toInt();
    // Own units from the supplier's; the relieved ICMS share is already out of the item's value.
    x.QUANTIDADE_CONVERTIDA = fator > 0 ? fator : 1;
    // From the supplier's quantity, not from the converted one, so that linking again with another
    // factor does not multiply twice: 2 boxes with a factor of 12 give 24, and corrected to 10
    // give 20.
    x.QUANTIDADE_PRODUTO = x.QUANTIDADE * x.QUANTIDADE_CONVERTIDA;
    recalculaConversao(x);
    // The product's own figures replace those proposed for a new one; without a list price, the supplier's unit
    // value with the default margin.
    const double margem = ParametroNumero(PAR_ENTRADAS_CONFIGURACAO_PORCENTAGEM_LUCRO_EMP, cab.idEmpresa).value_or(0);
    const Currency prazo = ComTaxas(x.VALOR_UNITARIO, {margem});
    aplicaFiguras(x, figurasDaLista(idProduto, margem, [prazo](double) { return prazo; }));
    return true;
}

// Derives the unit price from the goods value, so the value stays put while the quantity changes:
// 100.00 over 3 gives 33.3333, and three times that rounds back to 100.00. QUANTIDADE_PRODUTO must
// be set and above zero before the call.
void TDmEntrada::recalculaConversao(TItemXml &x)
{
    x.UNITARIO_PRODUTO = Quociente(x.VPROD, x.QUANTIDADE_PRODUTO, 4);
    x.TOTAL_UNITARIO = x.UNITARIO_PRODUTO.vezes(TDecimal::fromDouble(x.QUANTIDADE_PRODUTO), 2);
}

bool TDmEntrada::AlteraConversao(int indice, double fator)
{
    if (indice < 0 || indice >= TbItens_XML.size())
        return false;
    TItemXml &x = TbItens_XML[indice];
    if (!(fator > 0) || !std::isfinite(fator))
        return recusa(QStringLiteral("Conversão inválida no item %1 (%2).").arg(x.ORDEM).arg(x.PRODUTO),
                      QStringLiteral("Informar a conversão."));
    // An unchanged factor leaves the row alone; recalculating would overwrite a unit price typed
    // through AlteraUnitario.
    if (fator == x.QUANTIDADE_CONVERTIDA)
        return true;
    x.QUANTIDADE_CONVERTIDA = fator;
    x.QUANTIDADE_PRODUTO = x.QUANTIDADE * fator;
    recalculaConversao(x);
    return true;
}

// The reverse of AlteraConversao: the user gives the own quantity and the factor follows from it,
// 24 units over 2 boxes giving 12. The supplier's quantity is the divisor, so it is tested
// together with the new one.
bool TDmEntrada::AlteraQuantidadeProduto(int indice, double quantidade)
{
    if (indice < 0 || indice >= TbItens_XML.size())
        return false;
    TItemXml &x = TbItens_XML[indice];
    if (!(quantidade > 0) || !std::isfinite(quantidade) || !(x.QUANTIDADE > 0))
        return recusa(QStringLiteral("Quantidade inválida no item %1 (%2).").arg(x.ORDEM).arg(x.PRODUTO),
                      QStringLiteral("Informar a quantidade."));
    if (quantidade == x.QUANTIDADE_PRODUTO)
        return true;
    x.QUANTIDADE_PRODUTO = quantidade;
    x.QUANTIDADE_CONVERTIDA = quantidade / x.QUANTIDADE;
    recalculaConversao(x);
    return true;
}

// Changes the unit price and the row total but not VPROD, the value from the note. A later change
// of conversion or quantity starts from VPROD again and replaces this price. Zero is accepted here
// and reported later by Valida_Produto_XML.
void TDmEntrada::AlteraUnitario(int indice, const TDecimal &unitario)
{
    if (indice < 0 || indice >= TbItens_XML.size() || unitario.negativo())
        return;
    TItemXml &x = TbItens_XML[indice];
    x.UNITARIO_PRODUTO = unitario;
    x.TOTAL_UNITARIO = unitario.vezes(TDecimal::fromDouble(x.QUANTIDADE_PRODUTO), 2);
}

// Marks one row, or with a negative index the whole list, as goods for own consumption, and
// changes the CFOP to match: 1556 within the state, 2556 from another.
void TDmEntrada::MarcaConsumo(int indice, bool consumo)
{
    if (TbItens_XML.isEmpty())
        return;
    QString cfop;
    if (consumo)
    {
        const TDBResult e =
            conn().exec(QStringLiteral("SELECT coalesce(id_cidade, 0) AS id_cidade FROM empresa WHERE id = :e"),
                        {P("e", cab.idEmpresa)});
        const int ufEmpresa = e.isEmpty() ? 0 : e.value(0, QStringLiteral("id_cidade")).toString().left(2).toInt();
        if (fUfFornecedor > 0)
            cfop = fUfFornecedor == ufEmpresa ? QStringLiteral("1556") : QStringLiteral("2556");
    }
    for (int i = 0; i < TbItens_XML.size(); ++i)
    {
        // A negative `indice` skips no row; otherwise the rows other than the chosen one are
        // passed over.
        if (indice >= 0 && i != indice)
            continue;
        TItemXml &x = TbItens_XML[i];
        x.CONSUMO = consumo;
        // Removing the mark brings back the CFOP that propoeItem set aside. With the supplier's
        // state unknown the present CFOP is kept, and 1556 fills only an empty one.
        if (!consumo)
            x.ID_CFOP = x.CFOP_AUX;
        else if (!cfop.isEmpty())
            x.ID_CFOP = cfop;
        else if (x.ID_CFOP.isEmpty()) // supplier's state unknown
            x.ID_CFOP = QStringLiteral("1556");
    }
}

// Works out both sale prices from the own unit price and the percentages of the row, but only in
// companies that have the automatic calculation switched on. In the others the prices stay as
// proposed or typed.
void TDmEntrada::CalculaVenda(int indice)
{
    if (indice < 0 || indice >= TbItens_XML.size() ||
        !ParametroBool(PAR_ENTRADAS_CONFIGURACAO_CALCULO_AUTOMATICO_VALOR_DE_VENDA_EMP, cab.idEmpresa))
        return;
    TItemXml &x = TbItens_XML[indice];
    x.VENDA_PRAZO = ComTaxas(x.UNITARIO_PRODUTO, {x.IMPOSTO_IPI, x.IMPOSTO_ICMS_ST, x.IMPOSTO_FRETE, x.IMPOSTO_DESPESA,
                                                  x.IMPOSTO_SIMPLES, x.IMPOSTO_PIS, x.IMPOSTO_COFINS, x.MARGEM_LUCRO});
    const double p =
        ParametroNumero(PAR_ENTRADAS_CONFIGURACAO_PORCENTAGEM_DESCONTO_A_VISTA_EMP, cab.idEmpresa).value_or(0);
    // The cash price is the term price less the company's discount: 100.00 with 5 gives 95.00. A
    // percentage of 1 or less gives no discount, and both prices are equal.
    x.VENDA_VISTA = p <= 1 ? x.VENDA_PRAZO : ComTaxas(x.VENDA_PRAZO, {-p});
}

// The mirror's failure is told once, by it: the save or the reprocessing that called it rolls back silently.
void TDmEntrada::insereNfe(int id_nfe)
{
    rotina(
        QStringLiteral("Ocorreu uma falha ao Inserir Dados da Entrada para o Sped Fiscal. "),
        [&] { Insere_NFe(id_nfe); }, true);
}

// Builds the fiscal mirror of the entry. The parts are collected in `doc` and written together,
// and the stock movements are linked afterwards because they point at item rows that must already
// exist. An id other than 0 means that the NF-e row is there and only its groups are made again.
void TDmEntrada::Insere_NFe(int id_nfe)
{
    TDBConnection &c = conn();
    TDocumentoNfe doc;
    // The converted CFOPs are remembered for one mirror only, so that a change in the cfop table
    // is seen by the next save.
    fCfopOriginal.clear();
    const int idNfe = cabecalhoNfe(doc, id_nfe);
    // A reprocessing keeps the items' rows it finds; the ids of a new mirror come for all the items at once.
    const int itens = fReprocessando ? 0 : int(TbItens.size());
    fIdsDet = NovosIds(c, QLatin1String(TNfe_det::Tabela().nome), itens);
    fIdsProd = NovosIds(c, QLatin1String(TNfe_det_prod::Tabela().nome), itens);
    fIdsIcms = NovosIds(c, QLatin1String(TNfe_det_prod_icms::Tabela().nome), itens);
    fIdsIpi = NovosIds(c, QLatin1String(TNfe_det_prod_ipi::Tabela().nome), itens);
    partesNfe(doc, idNfe);
    for (const TItemEntrada &i : TbItens)
        itemNfe(doc, i, idNfe);
    totaisNfe(doc, idNfe);
    GravaDocumentoNfe(c, doc);
    ligaMovimentosFiscais();
}

// The stored XML, the NF-e row (unless the mirror exists already: `id_nfe`) and its identification; the NF-e's id.
int TDmEntrada::cabecalhoNfe(TDocumentoNfe &doc, int id_nfe)
{
    TDBConnection &c = conn();
    int idXml = 0;
    if (!XmlLido.isEmpty())
    {
        // The text read at the load, byte for byte: what the stored XML's readers load and what was signed.
        TXml x;
        // Written straight away and not collected in `doc`, since the NF-e row below refers to its
        // id. An entry typed by hand and a reprocessing have no text here and skip this block.
        x.id = NovoIdNfe<TXml>(c);
        x.xml_arquivo = XmlLido;
        InsereLinhaNfe(c, x);
        idXml = *x.id;
    }
    const int idNfe = id_nfe ? id_nfe : NovoIdNfe<TNfe>(c);
    // A reprocessing keeps the NF-e row with its key, status and stored XML; only the
    // identification that follows is made anew.
    if (!id_nfe)
    {
        TNfe &n = doc.nfe.emplace_back();
        n.id = idNfe;
        // The supplier's layout as its XML has it; a note typed by hand keeps the older mark.
        n.versao = cab.versao.isEmpty() ? QStringLiteral("3.10") : cab.versao;
        // A note typed by hand may carry no key: the column holds the empty text, never null.
        n.id_chave = cab.chave.isNull() ? QString::fromLatin1("", 0) : cab.chave;
        n.id_status = stnAprovada;
        n.id_operacao = cab.idOperacao;
        n.id_empresa = cab.idEmpresa;
        n.data_autorizacao = QDateTime(cab.emissao, QTime(0, 0));
        n.id_pessoa_endereco = int(id_pessoa_endereco);
        if (idXml)
            n.id_xml = idXml;
        n.entsai = QStringLiteral("E");
    }
    TNfe_ide &ide = doc.nfe_ide.emplace_back();
    ide.id = NovoIdNfe<TNfe_ide>(c);
    ide.id_nfe = idNfe;
    TIde id;
    id.natOp = "COMPRA DE MERCADORIA PARA REVENDA";
    id.serie = cab.serie;
    id.nNF = cab.numeroNfe;
    id.tpNF = tnEntrada;
    // Only the elements an entry knows of the supplier's note: the rest stays absent, as the entry never read it.
    std::vector<TValorGrupo<TIde>> conhecidas;
    for (const TValorGrupo<TIde> &v : ValoresGrupo<TIde>())
        if (v.tag == "natOp" || v.tag == "serie" || v.tag == "nNF" || v.tag == "tpNF" || v.tag == "cUF" ||
            v.tag == "cNF" || v.tag == "cMunFG")
            conhecidas.push_back(v);
    GravaIdentificacaoNfe(id, ide, conhecidas);
    // The index is tested against the size of the table before use, and a value outside it is
    // written as model 55.
    ide.mod = QString::fromLatin1(cab.tipoNota >= 0 && cab.tipoNota < 4 ? kNomeTipoNota[cab.tipoNota] : "55");
    ide.demi = cab.emissao;
    // The payment indicator of the NF-e layout: 0 at sight, 1 on term, 2 other. Two instalments or
    // more give 1; a single one gives 1 when due after today and 0 otherwise; none gives 2.
    ide.indpag = TbParcela.size() >= 2   ? 1
                 : TbParcela.size() == 1 ? (TbParcela[0].VENCIMENTO > QDate::currentDate() ? 1 : 0)
                                         : 2;

    return idNfe;
}

// The issuer (the supplier, from its register) and the recipient (the entry's company).
void TDmEntrada::partesNfe(TDocumentoNfe &doc, int idNfe)
{
    // Both parties are read from the register and not from the XML, so entries with and without an
    // XML are mirrored alike. In the save, gravaFornecedor has already brought the supplier up to
    // date, and its person and address ids are used here.
    TDBConnection &c = conn();
    const TDBResult emitente = c.exec(
        QStringLiteral("SELECT coalesce(p.pes_cnpj, '') AS pes_cnpj, coalesce(p.pes_cpf, '') AS pes_cpf, "
                       "coalesce(p.pes_nome, '') AS pes_nome, coalesce(p.pes_fantasia, '') AS pes_fantasia, "
                       "coalesce(e.pes_end_endereco, '') AS pes_end_endereco, coalesce(e.pes_end_numero, '') AS "
                       "pes_end_numero, coalesce(e.pes_end_bairro, '') AS pes_end_bairro, coalesce(e.id_cidade, 0) AS "
                       "id_cidade, coalesce(ci.cid_nome, '') AS cid_nome, coalesce(u.uf_sigla, '') AS uf_sigla, "
                       "coalesce(e.pes_end_cep, '') AS pes_end_cep, coalesce(p.pes_ie, '') AS pes_ie, "
                       "coalesce(e.pes_end_complemento, '') AS pes_end_complemento, coalesce(t.pes_tel_ddd, '') AS "
                       "pes_tel_ddd, coalesce(t.pes_tel_telefone, '') AS pes_tel_telefone, coalesce(p.pes_im, '') "
                       "AS pes_im, coalesce(p.pes_tipo_pessoa, '') AS pes_tipo_pessoa, "
                       "coalesce(e.pes_end_fazenda_ie, '') AS pes_end_fazenda_ie FROM pessoa p "
                       "LEFT JOIN pessoa_endereco e ON e.id = :end LEFT JOIN cidade ci ON ci.id = e.id_cidade LEFT "
                       "JOIN uf u ON u.id = ci.id_uf LEFT JOIN LATERAL (SELECT x.pes_tel_ddd, x.pes_tel_telefone "
                       "FROM pessoa_telefone x WHERE x.id_pessoa_endereco = e.id ORDER BY x.pes_tel_principal IS "
                       "NOT TRUE, x.id LIMIT 1) t ON true WHERE p.id = :p"),
        {P("p", id_pessoa), P("end", id_pessoa_endereco)});
    // Without the person no issuer row is written. Checa_Duplicidade_NFe reads the issuer's CNPJ
    // from this row to tell the company's own notes from a supplier's.
    if (!emitente.isEmpty())
    {
        auto l = [&emitente](const char *coluna) { return emitente.value(0, QLatin1String(coluna)); };
        auto t = [&l](const char *coluna) { return l(coluna).toString().toStdString(); };
        TEmit em;
        // The CNPJ when there is one, otherwise the CPF; both go to the one field of the
        // structure.
        em.CNPJCPF = fRemoveChar(l("pes_cnpj").toString()).isEmpty()
                         ? fRemoveChar(l("pes_cpf").toString()).toStdString()
                         : fRemoveChar(l("pes_cnpj").toString()).toStdString();
        em.xNome = fRemoveAcento(l("pes_nome").toString()).toStdString();
        em.xFant = fRemoveAcento(l("pes_fantasia").toString()).toStdString();
        em.EnderEmit.xLgr = fRemoveAcento(l("pes_end_endereco").toString()).toStdString();
        em.EnderEmit.nro = fRemoveChar(l("pes_end_numero").toString()).toStdString();
        em.EnderEmit.xCpl = fRemoveAcento(l("pes_end_complemento").toString()).toStdString();
        em.EnderEmit.xBairro = fRemoveAcento(l("pes_end_bairro").toString()).toStdString();
        // The id of the city goes in as the municipality code, so ids in the cidade table must
        // follow the IBGE numbering.
        em.EnderEmit.cMun = l("id_cidade").toInt();
        em.EnderEmit.xMun = fRemoveAcento(l("cid_nome").toString()).toStdString();
        em.EnderEmit.UF = t("uf_sigla");
        em.EnderEmit.CEP = fRemoveChar(l("pes_end_cep").toString()).toInt();
        em.EnderEmit.cPais = 1058;
        em.EnderEmit.xPais = "Brasil";
        em.EnderEmit.fone = fRemoveChar(l("pes_tel_ddd").toString() + l("pes_tel_telefone").toString()).toStdString();
        // A person supplying is a rural producer: its registration is the farm address's.
        em.IE =
            fRemoveChar(
                l(l("pes_tipo_pessoa").toString() == QLatin1String("J") ? "pes_ie" : "pes_end_fazenda_ie").toString())
                .toStdString();
        em.IM = fRemoveChar(l("pes_im").toString()).toStdString();
        TNfe_emit &e = doc.nfe_emit.emplace_back();
        e.id = NovoIdNfe<TNfe_emit>(c);
        e.id_nfe = idNfe;
        GravaEmitenteNfe(em, e);
    }
    const TDBResult dest =
        c.exec(QStringLiteral("SELECT coalesce(m.emp_cnpj, '') AS emp_cnpj, coalesce(m.emp_nome, '') AS emp_nome, "
                              "coalesce(m.emp_ie, '') AS emp_ie, coalesce(m.emp_endereco, '') AS emp_endereco, "
                              "coalesce(m.emp_endereco_numero, '') AS emp_endereco_numero, "
                              "coalesce(m.emp_complemento, '') AS emp_complemento, coalesce(m.emp_bairro, '') AS "
                              "emp_bairro, coalesce(m.id_cidade, 0) AS id_cidade, coalesce(ci.cid_nome, '') AS "
                              "cid_nome, coalesce(u.uf_sigla, '') AS uf_sigla, coalesce(m.emp_cep, '') AS emp_cep, "
                              "coalesce(m.emp_fone, '') AS emp_fone, coalesce(m.emp_im, '') AS emp_im FROM empresa "
                              "m LEFT JOIN cidade ci ON ci.id = m.id_cidade LEFT JOIN uf u ON u.id = ci.id_uf "
                              "WHERE m.id = :e"),
               {P("e", cab.idEmpresa)});
    if (!dest.isEmpty())
    {
        auto d = [&dest](const char *coluna) { return dest.text(0, QLatin1String(coluna)); };
        TDest de;
        de.CNPJCPF = fRemoveChar(d("emp_cnpj")).toStdString();
        de.xNome = fRemoveAcento(d("emp_nome")).toStdString();
        de.IE = fRemoveChar(d("emp_ie")).toStdString();
        de.IM = fRemoveChar(d("emp_im")).toStdString();
        de.EnderDest.xLgr = fRemoveAcento(d("emp_endereco")).toStdString();
        de.EnderDest.nro = fRemoveChar(d("emp_endereco_numero")).toStdString();
        de.EnderDest.xCpl = fRemoveAcento(d("emp_complemento")).toStdString();
        de.EnderDest.xBairro = fRemoveAcento(d("emp_bairro")).toStdString();
        de.EnderDest.cMun = dest.value(0, QStringLiteral("id_cidade")).toInt();
        de.EnderDest.xMun = fRemoveAcento(d("cid_nome")).toStdString();
        de.EnderDest.UF = d("uf_sigla").toStdString();
        de.EnderDest.CEP = fRemoveChar(d("emp_cep")).toInt();
        de.EnderDest.fone = fRemoveChar(d("emp_fone")).toStdString();
        de.EnderDest.cPais = 1058;
        de.EnderDest.xPais = "Brasil";
        // What the load takes for a recipient without an indicator.
        de.indIEDest = inNaoContribuinte;
        TNfe_dest &e = doc.nfe_dest.emplace_back();
        e.id = NovoIdNfe<TNfe_dest>(c);
        e.id_nfe = idNfe;
        GravaDestinatarioNfe(de, e);
    }
}

// One item with its ICMS and IPI rows.
void TDmEntrada::itemNfe(TDocumentoNfe &doc, const TItemEntrada &i, int idNfe)
{
    // Writes the item in one of two ways. A new row is collected in `doc` and stored later with
    // the others; a row found during a reprocessing is updated at once under its old ids, so that
    // whatever refers to them keeps its target.
    TDBConnection &c = conn();
    // In the rewrite of a reprocessing the item of the same number keeps its rows and ids; an item the NF-e
    // does not hold gets new rows.
    const TDBResult existente =
        fReprocessando
            ? c.exec(QStringLiteral("SELECT d.id AS id_det, p.id AS id_prod, (SELECT min(x.id) FROM "
                                    "nfe_det_prod_icms x WHERE x.id_nfe_det_prod = p.id) AS id_icms, (SELECT "
                                    "min(x.id) FROM nfe_det_prod_ipi x WHERE x.id_nfe_det_prod = p.id) AS id_ipi "
                                    "FROM nfe_det d JOIN nfe_det_prod p ON p.id_nfe_det "
                                    "= d.id WHERE d.id_nfe = :n AND d.nitem = :i ORDER BY d.id LIMIT 1"),
                     {P("n", idNfe), P("i", i.ORDEM)})
            : TDBResult();
    // An item lacking its ICMS or its IPI row is not edited, since one of the updates would have
    // no id to work on.
    const bool edita = !existente.isEmpty() && !existente.isNull(0, QStringLiteral("id_icms")) &&
                       !existente.isNull(0, QStringLiteral("id_ipi"));
    // `novo` is called only when there is no row to keep, so an edited item does not use up ids.
    auto id = [&](const char *coluna, auto novo) {
        return edita ? existente.integer(0, QLatin1String(coluna)) : novo();
    };
    TNfe_det det;
    det.id = id("id_det", [&] { return proximoId(fIdsDet, c, TNfe_det::Tabela().nome); });
    det.id_nfe = idNfe;
    det.nitem = i.ORDEM;
    TNfe_det_prod p;
    p.id = id("id_prod", [&] { return proximoId(fIdsProd, c, TNfe_det_prod::Tabela().nome); });
    p.id_nfe_det = det.id;
    p.id_produto = i.ID_PRODUTO;
    // The conversion asks the database once for each different code; items with the same supplier
    // CFOP reuse the answer.
    const auto cfop = fCfopOriginal.constFind(i.CFOP_ORIGEM);
    p.id_cfop_convertido = cfop != fCfopOriginal.constEnd()
                               ? *cfop
                               : *fCfopOriginal.insert(i.CFOP_ORIGEM, CFOP_ORIGINAL_NFE(c, i.CFOP_ORIGEM));
    TProd pr;
    pr.cProd = i.CODIGO.toStdString();
    pr.cEAN = pr.cEANTrib = fRemoveChar(i.CEAN).toStdString();
    pr.xProd = fRemoveAcento(i.PRODUTO).toStdString();
    pr.NCM = fRemoveChar(i.NCM).toStdString();
    pr.CFOP = fRemoveChar(i.CFOP).toStdString();
    pr.uCom = pr.uTrib = i.UNIDADE.toStdString();
    pr.qCom = pr.qTrib = Currency::fromDouble(i.QUANTIDADE);
    pr.vUnCom = pr.vUnTrib = i.VALOR_UNITARIO;
    // The mirror holds the value net of the discount, with the discount beside it: 100.00 less
    // 5.00 is stored as 95.00. abreItens adds the discount back, so both places have to keep the
    // same convention.
    pr.vProd = (i.VPROD - i.DESCONTO_RS).round(2);
    pr.vFrete = i.VFRETE;
    pr.vSeg = i.VSEGURO;
    pr.vDesc = i.DESCONTO_RS;
    pr.vOutro = i.VOUTRO;
    pr.IndTot = i.TOTALIZA ? itSomaTotalNFe : itNaoSomaTotalNFe;
    GravaProdutoNfe(pr, p);
    p.nitemped = 0;
    TNfe_det_prod_icms icms;
    icms.id = id("id_icms", [&] { return proximoId(fIdsIcms, c, TNfe_det_prod_icms::Tabela().nome); });
    icms.id_nfe_det_prod = p.id;
    icms.orig = i.CST.left(1).toInt();
    // Origin plus three digits is a CSOSN, origin plus two a CST: "0102" goes to csosn as "102"
    // and "060" to cst as "60". The other column is left unset.
    if (i.CST.size() == 4)
        icms.csosn = i.CST.mid(1, 3);
    else
        icms.cst = i.CST.mid(1, 2);
    icms.predbc = TDecimal::fromDouble(i.VREDBCICMS);
    icms.vbc = i.BCICMS;
    icms.picms = TDecimal::fromDouble(i.ALIQUOTAICMS);
    icms.vicms = i.VICMS;
    icms.predbcst = TDecimal::fromDouble(i.VREDBCICMSST);
    icms.vbcst = i.BCICMS_SUBSTITUICA;
    icms.picmsst = TDecimal::fromDouble(i.ALIQUOTAICMSST);
    icms.vicmsst = i.VLICMS_SUBSTITUICAO;
    TNfe_det_prod_ipi ipi;
    ipi.id = id("id_ipi", [&] { return proximoId(fIdsIpi, c, TNfe_det_prod_ipi::Tabela().nome); });
    ipi.id_nfe_det_prod = p.id;
    ipi.cst = QStringLiteral("49");
    ipi.vbc = i.BCIPI;
    ipi.pipi = TDecimal::fromDouble(i.ALIQUOTAIPI);
    ipi.vipi = i.VIPI;
    if (edita)
    {
        AtualizaLinhaNfe(c, det);
        AtualizaLinhaNfe(c, p);
        AtualizaLinhaNfe(c, icms);
        AtualizaLinhaNfe(c, ipi);
    }
    else
    {
        doc.nfe_det.push_back(det);
        doc.nfe_det_prod.push_back(p);
        doc.nfe_det_prod_icms.push_back(icms);
        doc.nfe_det_prod_ipi.push_back(ipi);
    }
}

// Takes the totals from the last Soma and adds the row that links the NF-e to the document. That
// link is what the duplicate check, the search and the reopening follow, so a mirror without it
// would not be found from its document.
void TDmEntrada::totaisNfe(TDocumentoNfe &doc, int idNfe)
{
    TDBConnection &c = conn();
    TNfe_total_icmstot &t = doc.nfe_total_icmstot.emplace_back();
    t.id = NovoIdNfe<TNfe_total_icmstot>(c);
    t.id_nfe = idNfe;
    TICMSTot tt;
    tt.vBC = totais.bcIcms;
    tt.vICMS = totais.icms;
    tt.vBCST = totais.bcIcmsSt;
    tt.vST = totais.icmsSt;
    tt.vProd = totais.produtos;
    tt.vFrete = totais.frete;
    tt.vSeg = totais.seguro;
    tt.vDesc = totais.desconto;
    tt.vIPI = totais.ipi;
    tt.vOutro = totais.outro;
    tt.vNF = totais.total;
    GravaGrupoNfe(tt, t);
    TLiga_documento_nfe &liga = doc.liga_documento_nfe.emplace_back();
    liga.id = NovoIdNfe<TLiga_documento_nfe>(c);
    liga.id_documento = int(id_documento);
    liga.id_nfe = idNfe;
}

// Runs after the mirror is written, because the movements are tied to its product lines. Only
// fiscal movements of this document that still have no line are taken, so links already made are
// left alone.
void TDmEntrada::ligaMovimentosFiscais()
{
    TDBConnection &c = conn();
    // The fiscal movements to the NF-e's product lines: one line per movement, by product and quantity.
    const TDBResult movs =
        c.exec(QStringLiteral(
                   "SELECT m.id, m.id_produto, dp.doc_pro_quantidade, dp.id AS id_item FROM produto_movimento m JOIN "
                   "documento_produto dp ON dp.id = m.id_documento_produto WHERE dp.id_documento = :doc AND "
                   "m.pro_mov_movimentacao = 'F' AND m.id_nfe_det_prod IS NULL ORDER BY m.id"),
               {P("doc", id_documento)});
    QVector<TMovimentoNfe> todos;
    for (int m = 0; m < movs.rows.size(); ++m)
        todos.append({movs.value(m, QStringLiteral("id")), movs.value(m, QStringLiteral("id_produto")),
                      movs.value(m, QStringLiteral("doc_pro_quantidade"))});
    // A link that fails leaves its movement unlinked: its savepoint takes back only what failed and the save goes
    // on. All the links go at once under one savepoint; when one fails they are taken back and made one by one.
    const auto liga = [&](const QVector<TMovimentoNfe> &movimentos) {
        try
        {
            // When the call below throws, leaving this block undoes the work since the savepoint,
            // and the transaction can go on. release() keeps the links.
            TDBSavepoint sp(c);
            LigaMovimentosNfe(c, id_documento, movimentos);
            sp.release();
            return true;
        }
        catch (const EDatabaseError &)
        {
            // If the transaction is still in a failed state after the savepoint was undone,
            // nothing more can be written in it, so the error goes up and ends the save.
            if (c.transactionFailed())
                throw;
            return false;
        }
    };
    // A single movement that failed alone would fail in the same way again, so it is not tried a
    // second time.
    if (todos.isEmpty() || liga(todos) || todos.size() == 1)
        return;
    for (const TMovimentoNfe &m : todos)
        liga({m});
}

// ---- search and cancellation -----------------------------------------------------------------------------------

namespace
{
// The common base of the search, the cancellation and the reopening. The inner join with
// usuario_empresa limits it to companies of the logged user, so a routine that starts from it also
// checks the right to the entry. The attendant is the one of the document, hence the test for a
// null item. The text ends in a blank because callers append conditions that start with AND.
const char *const kSelectEntradas =
    "SELECT d.doc_emissao_data_hora AS data_hora, d.doc_numero AS numero, i.nnf AS numero_nota, "
    "coalesce(d.doc_cancelado, false) AS cancelado, pf.pes_nome AS fornecedor, d.doc_total AS valor, e.emp_nome AS "
    "empresa, pc.pes_nome AS comprador, d.id, pc.id AS id_1, x.id AS id_2, d.id_caixa_conferido FROM documento d "
    "JOIN empresa e ON e.id = d.id_empresa JOIN usuario_empresa ue ON ue.id_empresa = d.id_empresa AND ue.id_usuario "
    "= :usuario LEFT JOIN documento_atendimento a ON a.id_documento = d.id AND a.id_documento_produto IS NULL LEFT "
    "JOIN pessoa pc ON pc.id = a.id_pessoa_atendimento LEFT JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco "
    "LEFT JOIN pessoa pf ON pf.id = pe.id_pessoa LEFT JOIN liga_documento_nfe l ON l.id_documento = d.id LEFT JOIN "
    "nfe n ON n.id = l.id_nfe LEFT JOIN nfe_ide i ON i.id_nfe = n.id LEFT JOIN xml x ON x.id = n.id_xml WHERE "
    "d.id_operacao IN (:opnfe, :opmanual) ";

// The parameters of kSelectEntradas.
TDBParams ParametrosEntradas()
{
    // The names match the placeholders of the statement above. Callers append their own parameters
    // to this list, so a new placeholder there needs its value here.
    return {P("usuario", DM->getUserID()), P("opnfe", kOperacaoEntradaNfe), P("opmanual", kOperacaoEntradaManual)};
}
}

const QStringList &TDmEntrada::ColunasPesquisa()
{
    // These are the aliases of kSelectEntradas. Pesquisa accepts an order only if it is in this
    // list, so a renamed alias has to be changed in both places.
    static const QStringList colunas{QStringLiteral("data_hora"),   QStringLiteral("numero"),
                                     QStringLiteral("numero_nota"), QStringLiteral("cancelado"),
                                     QStringLiteral("fornecedor"),  QStringLiteral("valor"),
                                     QStringLiteral("empresa"),     QStringLiteral("comprador")};
    return colunas;
}

// Starts from the user's entries and narrows them by the filters that were filled; an id or number
// of zero, and an invalid date, leave theirs out. The text of a condition and its parameter are
// added together, so placeholders and values stay in step.
TDBResult TDmEntrada::Pesquisa(const TFiltroEntrada &f)
{
    // The order comes from the grid's columns only; typed text never reaches the statement's text.
    const QStringList &colunas = ColunasPesquisa();
    QString sql = QString::fromLatin1(kSelectEntradas);
    TDBParams p = ParametrosEntradas();
    if (f.idFornecedor > 0)
    {
        sql += QStringLiteral("AND pf.id = :forn ");
        p << P("forn", f.idFornecedor);
    }
    if (f.inicio.isValid())
    {
        sql += QStringLiteral("AND d.doc_emissao_data_hora >= :ini ");
        p << P("ini", f.inicio.startOfDay());
    }
    if (f.fim.isValid())
    {
        sql += QStringLiteral("AND d.doc_emissao_data_hora < :fim ");
        // The end is the start of the following day, exclusive. With a final day of 31 March the
        // limit is 1 April at 00:00, so an entry made on the 31st at 18:30 is still found.
        p << P("fim", f.fim.addDays(1).startOfDay());
    }
    if (f.numero > 0)
    {
        sql += QStringLiteral("AND d.doc_numero = :num ");
        p << P("num", f.numero);
    }
    if (f.notaFiscal > 0)
    {
        sql += QStringLiteral("AND i.nnf = :nf ");
        p << P("nf", f.notaFiscal);
    }
    if (f.idEmpresa > 0)
    {
        sql += QStringLiteral("AND d.id_empresa = :emp ");
        p << P("emp", f.idEmpresa);
    }
    if (f.idComprador > 0)
    {
        sql += QStringLiteral("AND pc.id = :comp ");
        p << P("comp", f.idComprador);
    }
    // A column's title orders by that column; otherwise the latest entries first.
    if (colunas.contains(f.ordem))
        sql += QStringLiteral("ORDER BY %1, d.id").arg(f.ordem);
    else
        sql += QStringLiteral("ORDER BY data_hora DESC, numero DESC, empresa, d.id");
    return conn().exec(sql, p);
}

// Returns a list, since entries are numbered per company and the same number can exist in several
// companies of the user.
TDBResult TDmEntrada::ListaCancelamento(int numero)
{
    return conn().exec(QString::fromLatin1(kSelectEntradas) +
                           QStringLiteral("AND d.doc_numero = :num ORDER BY d.doc_emissao_data_hora DESC, d.doc_numero "
                                          "DESC, e.emp_nome"),
                       ParametrosEntradas() << P("num", numero));
}

// Cancels an entry of the user's companies and its payables in one step. The reason is required
// before anything is read. Both writes share the transaction, so a failure while reversing the
// payables also takes back the cancellation mark.
bool TDmEntrada::Cancela(qint64 idDocumento, const QString &motivo)
{
    if (motivo.trimmed().isEmpty())
        return recusa(QStringLiteral("Preenchimento do motivo cancelamento obrigatório"),
                      QStringLiteral("Informar o motivo."));
    TDBConnection &c = conn();
    try
    {
        // Only an entry of the user's companies.
        const TDBResult doc = c.exec(QString::fromLatin1(kSelectEntradas) + QStringLiteral("AND d.id = :id"),
                                     ParametrosEntradas() << P("id", idDocumento));
        if (doc.isEmpty())
            return recusa(QStringLiteral("Não foi encontrado o documento da entrada. Informação obrigatória"),
                          QStringLiteral("Informar a entrada."));
        TDBTransaction tx(c);
        // The mark holds its condition: of two cancellations at once the second finds no row to mark and
        // reverses nothing.
        if (!CancelaDocumentoInteiro(c, idDocumento, fRemoveAcento(motivo)))
        {
            avisa(QStringLiteral("Documento já cancelado. "), QString(), MsgInformation);
            return false;
        }
        // Once per document, with or without stock rows: the payables go with it.
        c.exec(QStringLiteral("SELECT fn_can_financeiro(:id, :m, true, :cx)"),
               {P("id", idDocumento), P("m", motivo),
                P("cx", doc.value(0, QStringLiteral("id_caixa_conferido")).toInt())});
        tx.commit();
    }
    catch (const std::exception &e)
    {
        avisa(QStringLiteral("Ocorreu uma falha ao cancelar o documento: ") + textoErro(e), QString(), MsgError);
        return false;
    }
    avisa(QStringLiteral("Documento cancelado com sucesso. "), QString(), MsgInformation);
    return true;
}

// ---- opening and reprocessing ----------------------------------------------------------------------------------

bool TDmEntrada::AbreEntrada(qint64 idDocumento)
{
    // A failure half-way leaves the form empty and not with part of an entry, which could
    // otherwise be taken for a complete one.
    try
    {
        return abreEntrada(idDocumento);
    }
    catch (const std::exception &e)
    {
        Limpa();
        avisa(QStringLiteral("Ocorreu uma falha ao Carregar o Documento no formulário. ") + textoErro(e), QString(),
              MsgError);
        return false;
    }
}

bool TDmEntrada::abreEntrada(qint64 idDocumento)
{
    Limpa();
    TDBConnection &c = conn();
    // The shared statement serves here as a check: an entry of a company outside the user's reach
    // gives no row and is refused as not found.
    const TDBResult cabecalho = c.exec(QString::fromLatin1(kSelectEntradas) + QStringLiteral("AND d.id = :id"),
                                       ParametrosEntradas() << P("id", idDocumento));
    if (cabecalho.isEmpty())
        return recusa(QStringLiteral("Não foi encontrado o documento da entrada. Informação obrigatória"),
                      QStringLiteral("Informar a entrada."));
    const qint64 idNfe = abreCabecalho(idDocumento);
    id_documento = idDocumento;
    // An entry without a fiscal mirror opens with its header and instalments but no items, because
    // the items are read from the mirror.
    if (idNfe > 0)
        abreItens(idNfe);
    abreParcelas(idDocumento);
    // The totals are formed again from the items read, not taken from the document, so that the
    // mirror rewritten by ReprocessaSped agrees with its own rows.
    Soma();
    return true;
}

// The header fields of a saved entry from the document and its NF-e mirror; the mirror's id, 0 when none.
qint64 TDmEntrada::abreCabecalho(qint64 idDocumento)
{
    // The joins to the mirror are left joins, so an entry without an NF-e still fills the company,
    // operation and supplier. With several linked notes the one with the lowest id is used.
    TDBConnection &c = conn();
    const TDBResult r = c.exec(
        QStringLiteral("SELECT d.id_empresa, d.id_operacao, coalesce(d.doc_observacao, '') AS doc_observacao, "
                       "d.doc_emissao_data_sped, d.id_pessoa_endereco, pe.id_pessoa, n.id AS id_nfe, "
                       "coalesce(n.id_chave, '') AS id_chave, i.demi, coalesce(i.nnf, 0) AS nnf, coalesce(i.serie, 0) "
                       "AS serie, coalesce(i.mod, '55') AS mod, d.id_caixa_conferido, d.doc_numero FROM documento d "
                       "LEFT JOIN pessoa_endereco pe ON pe.id = d.id_pessoa_endereco "
                       "LEFT JOIN liga_documento_nfe l ON l.id_documento = d.id LEFT JOIN nfe n ON n.id = l.id_nfe "
                       "LEFT JOIN nfe_ide i ON i.id_nfe = n.id WHERE d.id = :id ORDER BY n.id LIMIT 1"),
        {P("id", idDocumento)});
    auto h = [&r](const char *coluna) { return r.value(0, QLatin1String(coluna)); };
    cab.idEmpresa = h("id_empresa").toInt();
    cab.idOperacao = h("id_operacao").toInt();
    cab.observacao = h("doc_observacao").toString();
    cab.lancamento = h("doc_emissao_data_sped").toDate();
    id_pessoa_endereco = h("id_pessoa_endereco").toLongLong();
    id_pessoa = cab.idFornecedor = h("id_pessoa").toInt();
    cab.chave = h("id_chave").toString();
    cab.emissao = h("demi").toDate();
    cab.numeroNfe = h("nnf").toInt();
    cab.serie = h("serie").toInt();
    const QString mod = h("mod").toString();
    // The reverse of kNomeTipoNota; a model that is not one of the three older ones counts as
    // index 0.
    cab.tipoNota = mod == QLatin1String("01") ? 1 : mod == QLatin1String("1B") ? 2 : mod == QLatin1String("04") ? 3 : 0;
    // "01" gives 1 and "04" gives 4; "1B" is not a number and falls back to 55.
    cab.modelo = mod.toInt() > 0 ? mod.toInt() : 55;
    cab.idCaixa = h("id_caixa_conferido").toInt();
    cab.numeroEntrada = h("doc_numero").toInt();
    return h("id_nfe").toLongLong();
}

// The items of the entry as its NF-e mirror holds them.
void TDmEntrada::abreItens(qint64 idNfe)
{
    // Rebuilds the rows in the shape the save works with, undoing the conventions of itemNfe. The
    // CST comes back as origin plus code, so origin 0 with CSOSN 102 reads "0102" again and keeps
    // the length that itemNfe tests.
    TDBConnection &c = conn();
    const double margemPadrao =
        ParametroNumero(PAR_ENTRADAS_CONFIGURACAO_PORCENTAGEM_LUCRO_EMP, cab.idEmpresa).value_or(0);
    const TDBResult itens = c.exec(
        QStringLiteral("SELECT d.nitem, coalesce(p.cprod, '') AS cprod, coalesce(pr.pro_cean, '') AS pro_cean, "
                       "coalesce(pr.pro_codigo_fabricante, '') AS pro_codigo_fabricante, coalesce(p.xprod, '') AS "
                       "xprod, coalesce(p.ucom, '') AS ucom, coalesce(p.ncm, '') AS ncm, coalesce(p.cfop, '') AS "
                       "cfop, coalesce(ic.orig, 0)::text || coalesce(ic.cst, ic.csosn, '') AS cst, "
                       "coalesce(p.qcom, 0) AS qcom, coalesce(p.vuncom, 0)::text AS vuncom, coalesce(p.vdesc, 0) AS "
                       "vdesc, coalesce(p.vprod, 0) AS vprod, coalesce(ic.predbc, 0) AS predbc, coalesce(ic.vbc, "
                       "0) AS vbc, coalesce(ic.picms, 0) AS picms, coalesce(ic.vicms, 0) AS vicms, "
                       "coalesce(ic.predbcst, 0) AS predbcst, coalesce(ic.vbcst, 0) AS vbcst, "
                       "coalesce(ic.picmsst, 0) AS picmsst, coalesce(ic.vicmsst, 0) AS vicmsst, coalesce(ip.vbc, "
                       "0) AS ipi_vbc, coalesce(ip.pipi, 0) AS pipi, coalesce(ip.vipi, 0) AS vipi, "
                       "coalesce(p.vfrete, 0) AS vfrete, coalesce(p.vseg, 0) AS vseg, coalesce(p.voutro, 0) AS "
                       "voutro, coalesce(p.id_produto, 0) AS id_produto, coalesce(p.indtot, 1) AS indtot, "
                       "coalesce(p.id_cfop_convertido, 0) AS id_cfop_convertido FROM nfe_det d JOIN nfe_det_prod p "
                       "ON p.id_nfe_det = d.id LEFT JOIN nfe_det_prod_icms ic "
                       "ON ic.id_nfe_det_prod = p.id LEFT JOIN nfe_det_prod_ipi ip ON ip.id_nfe_det_prod = p.id "
                       "LEFT JOIN produto pr ON pr.id = p.id_produto WHERE d.id_nfe = :n ORDER BY d.id"),
        {P("n", idNfe)});
    for (int r = 0; r < itens.rows.size(); ++r)
    {
        auto l = [&itens, r](const char *coluna) { return itens.value(r, QLatin1String(coluna)); };
        TItemEntrada i;
        i.ORDEM = l("nitem").toInt();
        i.CODIGO = l("cprod").toString();
        i.CEAN = l("pro_cean").toString();
        i.CODIGO_FABRICANTE = l("pro_codigo_fabricante").toString();
        i.PRODUTO = l("xprod").toString();
        i.UNIDADE = l("ucom").toString();
        i.NCM = l("ncm").toString();
        i.CFOP = l("cfop").toString();
        i.CST = l("cst").toString();
        i.QUANTIDADE = l("qcom").toDouble();
        // The unit price is fetched as text and parsed into TDecimal, so its decimals do not pass
        // through a double.
        i.VALOR_UNITARIO = TDecimal::fromText(itens.text(r, QStringLiteral("vuncom")).toStdString());
        i.DESCONTO_RS = itens.currency(r, QStringLiteral("vdesc"));
        // The stored value is net of the discount; adding it back gives the gross VPROD that Soma
        // expects: 95.00 plus 5.00 is 100.00.
        i.VPROD = (itens.currency(r, QStringLiteral("vprod")) + i.DESCONTO_RS).round(2);
        i.VREDBCICMS = l("predbc").toDouble();
        i.BCICMS = itens.currency(r, QStringLiteral("vbc"));
        i.ALIQUOTAICMS = l("picms").toDouble();
        i.VICMS = itens.currency(r, QStringLiteral("vicms"));
        i.VREDBCICMSST = l("predbcst").toDouble();
        i.BCICMS_SUBSTITUICA = itens.currency(r, QStringLiteral("vbcst"));
        i.ALIQUOTAICMSST = l("picmsst").toDouble();
        i.VLICMS_SUBSTITUICAO = itens.currency(r, QStringLiteral("vicmsst"));
        i.BCIPI = itens.currency(r, QStringLiteral("ipi_vbc"));
        i.ALIQUOTAIPI = l("pipi").toDouble();
        i.VIPI = itens.currency(r, QStringLiteral("vipi"));
        i.VFRETE = itens.currency(r, QStringLiteral("vfrete"));
        i.VSEGURO = itens.currency(r, QStringLiteral("vseg"));
        i.VOUTRO = itens.currency(r, QStringLiteral("voutro"));
        i.ID_PRODUTO = l("id_produto").toInt();
        i.TOTALIZA = l("indtot").toInt() == 1;
        i.CFOP_ORIGEM = l("id_cfop_convertido").toInt() > 0 ? l("id_cfop_convertido").toString() : QString();
        // Margin, prices and outgoing percentages are not part of the mirror, so they come from
        // today's price list; a product without a list price gets its unit value with the margin
        // found.
        const TFigurasLista f = figurasDaLista(i.ID_PRODUTO, margemPadrao,
                                               [&i](double margem) { return ComTaxas(i.VALOR_UNITARIO, {margem}); });
        i.MARGEM_LUCRO = f.margem;
        i.VENDA_PRAZO = f.prazo;
        i.VENDA_VISTA = f.vista;
        i.ICMS_SAIDA = f.saida;
        i.IMPOSTO_SIMPLES = f.simples;
        i.IMPOSTO_PIS = f.pis;
        i.IMPOSTO_COFINS = f.cofins;
        TbItens << i;
    }
}

void TDmEntrada::abreParcelas(qint64 idDocumento)
{
    TDBConnection &c = conn();
    const TDBResult parcelas = c.exec(QStringLiteral("SELECT id_tipo_pagamento, doc_par_vencimento, doc_par_valor FROM "
                                                     "documento_parcela WHERE id_documento = :d AND "
                                                     "id_ti_tipo_parcela = 11001 ORDER BY id"),
                                      {P("d", idDocumento)});
    // Shown on the user's default account, when his first account is it; else on the default cashbox.
    TCaixaEntrada destino{101, 0, QStringLiteral("CAIXA PADRAO")};
    const TDBResult conta =
        c.exec(QStringLiteral("SELECT u.usu_con_ban_padrao, u.id_conta_banco, coalesce(cb.con_ban_titular, '') AS "
                              "titular FROM usuario_conta_banco u LEFT JOIN conta_banco cb ON cb.id = u.id_conta_banco "
                              "WHERE u.id_usuario = :u ORDER BY u.id LIMIT 1"),
               {P("u", DM->getUserID())});
    if (!conta.isEmpty() && conta.value(0, QStringLiteral("usu_con_ban_padrao")).toBool())
        destino = {conta.integer(0, QStringLiteral("id_conta_banco")), 0, conta.text(0, QStringLiteral("titular"))};
    for (int r = 0; r < parcelas.rows.size(); ++r)
    {
        TParcelaEntrada p;
        // Numbered again from 1 in the order the rows were stored, since the query does not bring
        // a sequence.
        p.ORDEM = int(TbParcela.size()) + 1;
        p.ID_PAGAMENTO = parcelas.integer(r, QStringLiteral("id_tipo_pagamento"));
        p.VENCIMENTO = parcelas.date(r, QStringLiteral("doc_par_vencimento"));
        p.VALOR = parcelas.currency(r, QStringLiteral("doc_par_valor"));
        p.ID_BANCO = destino.id;
        p.CONTA_DESTINO = destino.rotulo;
        TbParcela << p;
    }
}

// Rebuilds the fiscal mirror of a saved entry from what the mirror and the document hold. The NF-e
// row and the item rows that are found keep their ids, while the other groups are removed and
// written again in one transaction.
bool TDmEntrada::ReprocessaSped(qint64 idDocumento)
{
    TDBConnection &c = conn();
    try
    {
        const TDBResult liga =
            c.exec(QStringLiteral("SELECT coalesce(min(id_nfe), 0) AS id_nfe FROM liga_documento_nfe WHERE "
                                  "id_documento = :d"),
                   {P("d", idDocumento)});
        const int idNfe = liga.value(0, QStringLiteral("id_nfe")).toInt();
        if (idNfe <= 0)
            falha(QStringLiteral("a entrada não tem NF-e vinculada."));
        // The entry is read into memory before the transaction starts to remove groups, because
        // its items and header come from that same mirror. AbreEntrada has already told the user
        // why it failed.
        if (!AbreEntrada(idDocumento))
            return false;
        TDBTransaction tx(c);
        ApagaGruposEntradaNfe(c, idNfe);
        DesligaMovimentosNfe(c, int(idDocumento), kOperacaoEntradaNfe, kOperacaoEntradaManual);
        DesligaDocumentoNfe(c, idNfe, idDocumento);
        DataSpedPelaEmissao(c, idDocumento);
        XmlLido.clear(); // the stored supplier text stays where it is
        // Makes itemNfe look for existing rows and Insere_NFe take no ids beforehand. It has to go
        // back to false on both ways out, or the next ordinary save would run as a reprocessing.
        fReprocessando = true;
        // The id given keeps the NF-e row in place; ligaMovimentosFiscais then links again the
        // movements that were unlinked above.
        insereNfe(idNfe);
        fReprocessando = false;
        tx.commit();
    }
    catch (const std::exception &e)
    {
        fReprocessando = false;
        const auto *r = dynamic_cast<const EFalhaRotina *>(&e);
        if (r)
            avisa(r->texto, QString(), MsgError);
        if (r && r->unica)
            return false;
        avisa(QStringLiteral("Ocorreu uma falha ao reprocessar as informações para o sped fiscal. ") + textoErro(e),
              QString(), MsgError);
        return false;
    }
    Limpa();
    return true;
}

// Reads again the stored XML of the documents given and rewrites the converted CFOP of their lines
// from the supplier's. One transaction covers the list, so an exception takes back the documents
// already done. The form is used as a work area and is left empty in both outcomes.
bool TDmEntrada::ReprocessaCFOPOriginal(const QVector<qint64> &documentos)
{
    TDBConnection &c = conn();
    QString chave;
    try
    {
        TDBTransaction tx(c);
        for (qint64 documento : documentos)
        {
            const TDBResult x = c.exec(QStringLiteral("SELECT x.xml_arquivo FROM liga_documento_nfe l JOIN nfe n ON "
                                                      "n.id = l.id_nfe JOIN xml x ON x.id = n.id_xml WHERE "
                                                      "l.id_documento = :d ORDER BY n.id LIMIT 1"),
                                       {P("d", documento)});
            // An entry without a stored XML has no supplier CFOP to go by and is passed over.
            if (x.isEmpty() || x.value(0, QStringLiteral("xml_arquivo")).isNull())
                continue;
            // A private file of this user, removed when the row is done.
            QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/KivoEntradaXXXXXX.xml"));
            if (!arquivo.open())
                falha(QStringLiteral("não foi possível criar o arquivo temporário: ") + arquivo.errorString());
            arquivo.write(x.value(0, QStringLiteral("xml_arquivo")).toByteArray());
            // The bytes must reach the disk before CarregaXML opens the same path through another
            // file object.
            arquivo.flush();
            const bool carregou = CarregaXML(arquivo.fileName());
            // Kept outside the try block so that the message of a failure can name the note being
            // worked on.
            chave = cab.chave;
            // A note that CarregaXML refuses has been reported by it already; the others in the
            // list are still processed.
            if (!carregou || TbItens_XML.isEmpty())
                continue;
            const TDBResult nfe =
                c.exec(QStringLiteral("SELECT n.id FROM nfe n JOIN liga_documento_nfe l ON l.id_nfe = "
                                      "n.id JOIN documento d ON d.id = l.id_documento WHERE "
                                      "n.id_chave = :c ORDER BY n.id LIMIT 1"),
                       {P("c", chave)});
            if (nfe.isEmpty())
                continue;
            for (const TItemXml &i : TbItens_XML)
            {
                if (i.ID_PRODUTO <= 0)
                    continue; // no own product to find its line by
                // A code the CFOP table does not hold is written as the save writes it, not as a broken reference.
                GravaCfopConvertidoNfe(c, nfe.value(0, QStringLiteral("id")).toInt(), i.ID_PRODUTO,
                                       CFOP_ORIGINAL_NFE(c, i.CFOP));
            }
        }
        tx.commit();
    }
    catch (const std::exception &e)
    {
        avisa(QStringLiteral("Ocorreu uma falha ao checar cfop origem da nfe chave ") + chave + textoErro(e), QString(),
              MsgError);
        Limpa();
        return false;
    }
    Limpa();
    return true;
}

namespace DadosEntrada
{
namespace
{
// Turns a result into pairs of id and text for the choice lists. The query must name its key
// column `id`, and the text column is the one passed in.
QVector<std::pair<int, QString>> Opcoes(const TDBResult &r, const char *texto)
{
    QVector<std::pair<int, QString>> linhas;
    for (int i = 0; i < r.rows.size(); ++i)
        linhas.push_back({r.integer(i, QStringLiteral("id")), r.text(i, QString::fromLatin1(texto))});
    return linhas;
}
} // namespace

// These look-ups for the window use the main connection, DM->unConn, and not the entry's own, so
// they do not take part in an entry's transaction.
QVector<std::pair<int, QString>> EmpresasDoUsuario(int idUsuario)
{
    return Opcoes(DM->unConn->exec(QStringLiteral("SELECT e.id, e.emp_nome FROM empresa e JOIN usuario_empresa u ON "
                                                  "u.id_empresa = e.id WHERE u.id_usuario = :u AND e.id > 0 ORDER BY "
                                                  "e.id"),
                                   {P("u", idUsuario)}),
                  "emp_nome");
}

// Limited to the two operations a goods entry uses, and of these the ones of an active type and
// marked as incoming.
QVector<std::pair<int, QString>> Operacoes()
{
    return Opcoes(DM->unConn->exec(QStringLiteral("SELECT o.id, o.ope_descricao FROM operacao o JOIN tipo_operacao t "
                                                  "ON t.id = o.id_tipo_operacao AND t.tip_ope_ativo WHERE o.id IN (5, "
                                                  "6) AND o.ope_tipo_movimento = 'E' ORDER BY o.id")),
                  "ope_descricao");
}

// A buyer needs both marks, employee and seller; a null mark excludes the person. This matches the
// explanation verificaResponsaveis gives when no buyer is chosen.
QVector<std::pair<int, QString>> Compradores()
{
    return Opcoes(DM->unConn->exec(QStringLiteral(
                      "SELECT id, pes_nome FROM pessoa WHERE pes_funcionario AND pes_vendedor ORDER BY pes_nome")),
                  "pes_nome");
}

// Zero when the user does not exist, which verificaResponsaveis treats as no buyer if it ends up
// in the header.
int PessoaDoUsuario(int idUsuario)
{
    const TDBResult u =
        DM->unConn->exec(QStringLiteral("SELECT id_pessoa FROM usuario WHERE id = :u"), {P("u", idUsuario)});
    return u.isEmpty() ? 0 : u.integer(0, QStringLiteral("id_pessoa"));
}

QVector<std::pair<int, QString>> CfopsDeEntrada()
{
    return Opcoes(DM->unConn->exec(QStringLiteral(
                      "SELECT id, cfop_codigo FROM cfop WHERE cfop_operacao = 'E' ORDER BY cfop_codigo")),
                  "cfop_codigo");
}

// The codes of both tables, CST and CSOSN, with origin 0 in front, the same form that
// valoresItemXml proposes in ID_CST. UNION ALL keeps the rows of both without looking for repeated
// codes.
QStringList SituacoesIcms()
{
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT '0' || cst_icms_codigo AS codigo FROM cst_icms UNION "
                                                        "ALL SELECT '0' || csosn_icms_codigo FROM csosn_icms"));
    QStringList codigos;
    for (int i = 0; i < r.rows.size(); ++i)
        codigos << r.text(i, QStringLiteral("codigo"));
    return codigos;
}

// Rows with id 0 or below are left out of the choice, here and in Marcas; an item without a group
// carries 0, as VerificaItem sets it.
QVector<std::pair<int, QString>> Grupos()
{
    return Opcoes(DM->unConn->exec(QStringLiteral(
                      "SELECT id, gru_pro_descricao FROM grupo_produto WHERE id > 0 ORDER BY gru_pro_descricao")),
                  "gru_pro_descricao");
}

QVector<std::pair<int, QString>> Marcas()
{
    return Opcoes(
        DM->unConn->exec(QStringLiteral("SELECT id, mar_descricao FROM marca WHERE id > 0 ORDER BY mar_descricao")),
        "mar_descricao");
}
} // namespace DadosEntrada
