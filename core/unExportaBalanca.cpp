// unExportaBalanca: the item file "Itensmgv.txt" of the scales' management software.
#include "core/unExportaBalanca.h"

#include "base/ZOVaUtil.h"
#include "core/data/DBConnection.h"
#include "core/uJanelas.h"
#include "core/uLancador.h"
#include "core/uMensagem.h"
#include "core/uParametro.h"
#include "core/unDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <stdexcept>

namespace
{
// Sum of the field widths LinhaItensMgv appends: 18 for prefix, code, price and three zeros, 50
// for the description, then 22, 24 and 45 fixed digits, 70 blanks and 14 zeros. Widening one field
// means narrowing another.
constexpr int kLarguraLinha = 243;

// Right-aligned in six, left-padded with "0", blanks inside read as "0"; nullopt when longer than six.
std::optional<QString> seisDigitos(const QString &texto)
{
    QString t = texto.trimmed();
    // The length is tested after the trim, so outer blanks cost nothing but inner ones count. "12
    // 4" becomes "1204" and then "001204"; an empty text becomes "000000".
    if (t.size() > 6)
        return std::nullopt;
    t.replace(QLatin1Char(' '), QLatin1Char('0'));
    return t.rightJustified(6, QLatin1Char('0'));
}

// A start past the end of the text yields an empty piece, which the padding turns into blanks. A
// 30-character description therefore fills the first 25 columns and gives 5 characters plus 20
// blanks in the second field.
QString campoTexto(const QString &texto, int inicio, int largura)
{
    return texto.mid(inicio, largura).leftJustified(largura, QLatin1Char(' '));
}

// The flush after each write makes a full disk or lost drive surface at the line that failed, not
// later when the file object closes.
void grava(QFile &arquivo, const QByteArray &bytes)
{
    if (arquivo.write(bytes) != bytes.size() || !arquivo.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(arquivo.fileName(), arquivo.errorString())
                                     .toStdString());
}

void abre(QFile &f)
{
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(f.fileName(), f.errorString()).toStdString());
}
} // namespace

std::optional<QString> LinhaItensMgv(const TItemBalanca &item)
{
    const auto codigo = seisDigitos(item.codigo);
    // The price in cents, as its two-decimal text without separators; negative prices have no place.
    const qint64 centavos = item.preco.round(2).raw() / (Currency::kScale / 100);
    // The largest price that fits is 9999.99, which is 999999 cents; 12.34 gives 1234 and then
    // "001234".
    const auto preco = centavos < 0 ? std::nullopt : seisDigitos(QString::number(centavos));
    if (!codigo || !preco)
        return std::nullopt;
    QString l;
    l.reserve(kLarguraLinha);
    l += QStringLiteral("01") + QStringLiteral("0") + *codigo + *preco + QStringLiteral("000");
    l += campoTexto(item.descricao, 0, 25) + campoTexto(item.descricao, 25, 25);
    l += QStringLiteral("000000") + QStringLiteral("0000") + QStringLiteral("000000") + QStringLiteral("0") +
         QStringLiteral("1") + QStringLiteral("0000");
    l += QString(12, QLatin1Char('0')) + QString(11, QLatin1Char('0')) + QStringLiteral("0");
    l +=
        QString(24, QLatin1Char('0')) + QString(13, QLatin1Char('0')) + QStringLiteral("000000") + QStringLiteral("00");
    l += QString(70, QLatin1Char(' '));
    l += QStringLiteral("0000") + QStringLiteral("0000") + QStringLiteral("000000");
    // Checked in debug builds: the fields have no separators, so one field of the wrong width
    // would shift every field after it.
    Q_ASSERT(l.size() == kLarguraLinha);
    return l;
}

TExportacaoBalanca ExportaBalanca(TDBConnection *conexao, const QString &pastaTrabalho, const QString &pastaBalanca)
{
    TExportacaoBalanca r;
    QFile trabalho(QDir(pastaTrabalho).filePath(QStringLiteral("Itensmgv.txt")));
    // Truncated before the query runs, so a failed query leaves an empty working file rather than
    // the previous export.
    abre(trabalho);
    if (!QDir().mkpath(pastaBalanca))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1").arg(pastaBalanca).toStdString());

    const TDBResult q =
        conexao->exec(QStringLiteral("SELECT p.pro_codigo, p.pro_descricao, lp.lis_pro_preco_prazo FROM produto p "
                                     "INNER JOIN lista_produto lp ON lp.id_produto = p.id AND lp.id_lista = 1 "
                                     "WHERE p.id_tipo_produto = 11 ORDER BY p.id"));
    // Collects the same bytes as the working file, so that the scale folder's copy is written in
    // one go after the loop.
    QByteArray todas;
    for (int i = 0; i < q.rows.size(); ++i)
    {
        TItemBalanca item;
        item.codigo = q.text(i, QStringLiteral("pro_codigo"));
        item.preco = q.currency(i, QStringLiteral("lis_pro_preco_prazo"));
        item.descricao = q.text(i, QStringLiteral("pro_descricao"));
        const auto linha = LinhaItensMgv(item);
        // A product that does not fit is noted by code and description, and the loop goes on with
        // the next one.
        if (!linha)
        {
            r.deixadosDeFora << item.codigo.trimmed() + QStringLiteral(" - ") + item.descricao.trimmed();
            continue;
        }
        // The line end is added before the conversion, so the bytes written to both files are
        // already in the target encoding.
        const std::string bytes = UTF8ToCP1252((*linha + QStringLiteral("\r\n")).toStdString());
        const QByteArray b(bytes.data(), qsizetype(bytes.size()));
        grava(trabalho, b);
        todas += b;
        ++r.exportados;
        // Lets the wait panel repaint while the loop keeps the window's thread busy.
        QCoreApplication::processEvents();
    }
    if (r.exportados > 0)
    {
        // Opened, and so emptied, after every line has been built. A run that raises earlier or
        // exports nothing leaves the file from the previous export in this folder untouched.
        QFile balanca(QDir(pastaBalanca).filePath(QStringLiteral("Itensmgv.txt")));
        abre(balanca);
        grava(balanca, todas);
    }
    return r;
}

void ExecutaExportaBalanca(QWidget *janela)
{
    if (Mensagem(QStringLiteral("Deseja exportar produtos para a balança?"), QStringLiteral("Carga de balança!"),
                 MsgQuestion, lNao) != mrYes)
        return;
    try
    {
        TExportacaoBalanca r;
        const QString pastaBalanca = QDir(PastaPrograma()).filePath(QStringLiteral("BALANCA"));
        {
            // The inner block ends the panel's life before the folder is opened or a message is
            // shown; r is declared outside it to survive.
            TAguarde aguarde(janela, QStringLiteral("Aguarde... Gerando Dados..."));
            r = ExportaBalanca(DM->unConnAux, QDir::currentPath(), pastaBalanca);
        }
        if (r.exportados > 0)
            AbrePasta(pastaBalanca);
        if (!r.deixadosDeFora.isEmpty())
            Mensagem(QStringLiteral("Produtos não exportados (código ou preço com mais de seis dígitos):\n") +
                         r.deixadosDeFora.join(QLatin1Char('\n')),
                     MsgInformation);
    }
    catch (const std::exception &e)
    {
        // The texts raised in ExportaBalanca were made with toStdString, which gives UTF-8, so
        // they are read back as UTF-8 to keep their accents.
        Mensagem(QStringLiteral("Ocorreu uma falha ao processar as informações. Motivo ... ") +
                     QString::fromUtf8(e.what()),
                 MsgError);
    }
}

void RegistraExportaBalanca()
{
    RegistraJanela(
        QStringLiteral("TdfmExportaBalanca"),
        [](QWidget *parent) -> QWidget * {
            // The action runs to its end inside this call, and the null result tells the caller
            // that there is no window to show.
            ExecutaExportaBalanca(parent);
            return nullptr;
        },
        false);
}
