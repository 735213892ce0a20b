// uCadastrosFiscais: registration of the numbering series, operation natures and fiscal operations windows.
#include "management/uCadastrosFiscais.h"

#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/unDM.h"
#include "management/unNaturezaDeOperacao.h"
#include "management/unNumeroNota.h"
#include "management/unOperacoesNFE.h"

#include <QLineEdit>
#include <QPushButton>

// Registers the three fiscal windows by name and implements the base shared by registers with a
// single description column. The base window is configured from a TDescricao and the table data of
// its register, and the overrides supply its search text, its checks before saving, changing or
// removing, and its button states. A register's own statements can run through GravaNaTransacao,
// with confirmaGravacao called once the write is committed to bring the list row up to date.
void RegistraJanelasCadastrosFiscais()
{
    RegistraJanela(QStringLiteral("TdfmNumeroNota"), [](QWidget *parent) { return new TdfmNumeroNota(parent); });
    RegistraJanela(QStringLiteral("TdfmNaturezaDeOperacao"),
                   [](QWidget *parent) { return new TdfmNaturezaDeOperacao(parent); });
    RegistraJanela(QStringLiteral("TdfmOperacoesNFE"), [](QWidget *parent) { return new TdfmOperacoesNFE(parent); });
}

bool GravaNaTransacao(const std::function<void(TDBConnection &)> &passos)
{
    TDBConnection &c = *DM->unConn;
    try
    {
        // Declared inside the try so that an exception from passos or commit destroys it before
        // the handler runs. The transaction is therefore over by the time the message waits for
        // the user.
        TDBTransaction tx(c);
        passos(c);
        tx.commit();
        return true;
    }
    catch (const std::exception &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + TextoErro(e), MsgError);
        return false;
    }
}

bool RegistroNativo(TDBQuery *q)
{
    // The null test matters: a null bd would convert to 0 and pass for a delivered row. A closed
    // or empty query counts as not native.
    return q->active() && !q->isEmpty() && !q->value(QStringLiteral("bd")).isNull() &&
           q->value(QStringLiteral("bd")).toInt() == 0;
}

namespace
{
// A free function, because the base constructor needs this value before any member of the class
// exists.
TdfmCadastro::TConfiguracao configuracao(const TdfmCadastroFiscal::TDescricao &d)
{
    const TTabelaCadastroFiscal &t = TabelaCadastroFiscal(d.cadastro);
    return {d.titulo, d.entidade, t.tabela, t.sequencia, t.alias, 0, 0, 0};
}
} // namespace

TdfmCadastroFiscal::TdfmCadastroFiscal(const TDescricao &d, QWidget *parent)
    : TdfmCadastro(configuracao(d), parent), fDescricao(d), fTabela(TabelaCadastroFiscal(d.cadastro))
{
    setProperty(kAbreMaximizada, true);
    btnExcluir->setText(QStringLiteral("&Remover (F8)"));
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edDescricao = filtroTexto(d.rotuloDescricao, QStringLiteral("edDescricao"));
    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    edDescricaoRegistro = campo(fTabela.colunaDescricao, d.rotuloDescricao, 60, cxTexto);
    edDescricaoRegistro->setMaxLength(60);
}

void TdfmCadastroFiscal::stDados()
{
    // The base goes first, so that the button states set by controles are the ones that remain.
    TdfmCadastro::stDados();
    controles(!emEdicao());
}

void TdfmCadastroFiscal::controles(bool navegacao)
{
    // Without a current row there is nothing to change or remove, so an empty list leaves only the
    // new button on in browse mode.
    const bool temLinha = qrDados->active() && !qrDados->isEmpty();
    btnNovo->setEnabled(navegacao);
    btnAlterar->setEnabled(navegacao && temLinha);
    btnExcluir->setEnabled(navegacao && temLinha);
    btnSalvar->setEnabled(!navegacao);
}

QString TdfmCadastroFiscal::textoBusca(TDBParams &params)
{
    return TextoBuscaCadastroFiscal(fDescricao.cadastro, edCodigo->text(), edDescricao->text(), params);
}

void TdfmCadastroFiscal::limpaFiltros()
{
    edCodigo->clear();
    edDescricao->clear();
    edCodigo->setFocus();
}

bool TdfmCadastroFiscal::validaGravacao()
{
    if (!emEdicao())
        return true;
    // Trimmed, so a description of blanks alone is refused as well. The value is read from the row
    // in edition, not from the edit control.
    if (qrDados->value(fTabela.colunaDescricao).toString().trimmed().isEmpty())
    {
        Mensagem(fDescricao.mensagemVazia, MsgInformation);
        edDescricaoRegistro->setFocus();
        return false;
    }
    return true;
}

bool TdfmCadastroFiscal::podeAlterar()
{
    // With no row at all this also answers true; that case is held back by controles, which
    // disables the button.
    if (!RegistroNativo(qrDados))
        return true;
    Mensagem(QStringLiteral("Não é permitido alterar esse registro por ser nativo do sistema!"), MsgInformation);
    return false;
}

bool TdfmCadastroFiscal::podeExcluir()
{
    if (!RegistroNativo(qrDados))
        return true;
    Mensagem(QStringLiteral("Não é permitido remover este registro!"), MsgInformation);
    return false;
}

QWidget *TdfmCadastroFiscal::focoEdicao()
{
    return edDescricaoRegistro;
}

void TdfmCadastroFiscal::confirmaGravacao(int id)
{
    // Call this only after the commit. The id is set while the row is still in edition, before
    // post ends it.
    qrDados->setValue(QStringLiteral("id"), id);
    qrDados->post();
    qrDados->commitUpdates();
}
