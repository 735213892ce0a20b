// unEntradaDocumento: what the document search does with a saved entry besides showing it: its supplier XML opened
// or its DANFE printed, and its items sent to the label window.
#include "core/uMensagem.h"
#include "issuing/unDmNFE.h"
#include "products/unEtiquetaTermica.h"
#include "purchases/unEntrada.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QComboBox>
#include <QPointer>
#include <QTableWidget>
#include <QTemporaryFile>
#include <QUrl>

namespace
{
// The issuing module the program keeps, or one of this use.
TDmNfe &moduloNfe(std::unique_ptr<TDmNfe> &proprio)
{
    if (DmNfe)
        return *DmNfe;
    proprio = std::make_unique<TDmNfe>();
    return *proprio;
}
} // namespace

void TdfmEntrada::AbrirXMLdoFornecedor1Click()
{
    const int r = Grid_Busca_Doc->currentRow();
    if (r < 0 || !Grid_Busca_Doc->item(r, 0))
        return;
    const int idXml = Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole + 1).toInt();
    try
    {
        if (idXml <= 0)
            throw std::runtime_error("a entrada não tem xml do fornecedor");
        if (!fXmlAberto.isEmpty())
            QFile::remove(fXmlAberto);
        // A file of this user only (mode 0600) under a name no one can guess beforehand.
        QTemporaryFile arquivo(QDir::tempPath() + QStringLiteral("/KivoAquivoXml-XXXXXX.xml"));
        arquivo.setAutoRemove(false);
        if (!arquivo.open())
            throw std::runtime_error(arquivo.errorString().toStdString());
        fXmlAberto = arquivo.fileName();
        arquivo.close();
        std::unique_ptr<TDmNfe> proprio;
        if (!moduloNfe(proprio).SalvaXML(idXml, fXmlAberto))
            throw std::runtime_error("não foi possível gravar o arquivo temporário");
        const auto abre = AbreArquivo ? AbreArquivo : [](const QString &c) {
            return QDesktopServices::openUrl(QUrl::fromLocalFile(c));
        };
        if (!abre(fXmlAberto))
            throw std::runtime_error("nenhum programa abriu o arquivo");
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Ocorreu um erro ao abrir o arquivo xml do documento selecionado ! Motivo... \r") +
                     QString::fromUtf8(e.what()),
                 MsgError, 0);
    }
}

void TdfmEntrada::ImprimirDanfeFornecedor1Click()
{
    const int r = Grid_Busca_Doc->currentRow();
    if (r < 0 || !Grid_Busca_Doc->item(r, 0) || Grid_Busca_Doc->item(r, 0)->data(Qt::UserRole + 1).toInt() <= 0)
        return;
    const int idNfe = fDm->NfeDaEntrada(documentoSelecionado());
    if (idNfe <= 0)
        return;
    std::unique_ptr<TDmNfe> proprio;
    try
    {
        moduloNfe(proprio).ImprimirDanfeFastA4(idNfe, 0);
    }
    catch (const std::exception &e)
    {
        Mensagem(QString::fromUtf8(e.what()), MsgError, 0);
    }
}

TdfmEtiquetaTermica *TdfmEntrada::PreparaEtiqueta(qint64 idDocumento)
{
    static QPointer<TdfmEtiquetaTermica> janela;
    if (janela)
    {
        janela->showNormal();
        janela->raise();
        janela->activateWindow();
    }
    else
    {
        janela = new TdfmEtiquetaTermica;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->show();
    }
    janela->LimparEtiquetas();
    const bool vista = janela->cbTipoPreco->currentText() == QLatin1String("VISTA");
    const TDBResult itens = fDm->ItensEtiqueta(idDocumento);
    for (int i = 0; i < itens.rows.size(); ++i)
    {
        auto l = [&itens, i](const char *coluna) { return itens.value(i, QLatin1String(coluna)); };
        janela->PreencheProduto(
            l("id").toInt(), l("pro_codigo").toString(), l("pro_cean").toString(), l("pro_descricao").toString(),
            vista ? l("preco").toDouble() : l("preco_prazo").toDouble(), l("doc_pro_quantidade").toDouble());
        // "Adiciona" refuses by itself a quantity of zero or less and an invalid barcode.
        janela->Adiciona();
    }
    return janela;
}
