// uServicosVenda: the counter sale's services from other units and their defaults.
#include "sales/uServicosVenda.h"

#include "core/uMensagem.h"

#include <QInputDialog>
#include <QLineEdit>

QString AvisoNFeIndisponivel()
{
    return QStringLiteral("A emissão de NF-e/NFC-e ainda não está disponível nesta versão do sistema.");
}

QString AvisoBoletoIndisponivel()
{
    return QStringLiteral("A emissão de boletos bancários ainda não está disponível nesta versão do sistema.");
}

namespace
{
// Builds a new set on each call, so the replacements made through ServicosVenda() never reach the
// defaults. GuardaAvisosNota is left empty on purpose: test it before calling, since an empty
// std::function throws when invoked.
TServicosVenda Padrao()
{
    TServicosVenda s;
    s.PesquisarProduto = [](QWidget *parent, const QString &texto) -> std::optional<TProdutoPesquisado> {
        bool ok = false;
        const QString codigo =
            QInputDialog::getText(parent, QStringLiteral("Pesquisar produto"), QStringLiteral("Código do produto:"),
                                  QLineEdit::Normal, texto, &ok)
                .trimmed();
        // A cancelled prompt and a blank code both count as nothing picked.
        if (!ok || codigo.isEmpty())
            return std::nullopt;
        return TProdutoPesquisado{codigo, 0, 0};
    };
    s.VerificaDestinatarioNFE = [](const QString &, int) { return true; };
    s.GerarNotaFiscal = [](int, int, bool, int, int &idNfe) {
        // Cleared before the notice, so that the caller's variable cannot keep an earlier
        // document's id.
        idNfe = 0;
        Mensagem(AvisoNFeIndisponivel(), MsgInformation);
        return false;
    };
    s.SituacaoNota = [](int) { return QString(); };
    s.Boleto_Bancario = [](int, int, bool, bool, bool, bool) { Mensagem(AvisoBoletoIndisponivel(), MsgInformation); };
    return s;
}
} // namespace

TServicosVenda &ServicosVenda()
{
    // Created on the first call and shared by reference: a member replaced here changes for every
    // later caller.
    static TServicosVenda s = Padrao();
    return s;
}

void RestauraServicosVenda()
{
    ServicosVenda() = Padrao();
}
