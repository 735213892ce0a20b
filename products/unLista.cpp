// unLista: price list register.
#include "products/unLista.h"
#include "core/catalogues/uConstantes.h"
#include "core/catalogues/uPermissao.h"

#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "products/uDadosListaPreco.h"
#include "products/unLista_ListaRegra.h"
#include "products/unLista_Precos.h"
#include "products/unLista_Produtos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

QPointer<TdfmLista> dfmLista;

namespace
{
bool permitido(int permissao)
{
    return PermissaoConcedida(permissao, 0, true);
}
} // namespace

TdfmLista::TdfmLista(QWidget *parent)
    : TdfmCadastro({QStringLiteral("GERENCIAR LISTA DE PREÇOS"), QStringLiteral("Lista"), QStringLiteral("lista"),
                    QStringLiteral("seq_lista_id"), QStringLiteral("l"), 166, 165, 167},
                   parent)
{
    setObjectName(QStringLiteral("dfmLista"));
    setWindowTitle(QStringLiteral("Gerenciar lista de preço"));
    dfmLista = this;

    QVector<QPair<QString, QVariant>> empresas;
    try
    {
        for (const TItemLista &e : EmpresasPorNome())
            empresas.append({e.descricao, e.id});
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgInformation);
    }
    cbEmpresa = campoLista(QStringLiteral("id_empresa"), QStringLiteral("Empresa"), empresas);
    edNome = campo(QStringLiteral("lis_nome_lista"), QStringLiteral("Nome da lista"), 100);
    edDataInicial = campo(QStringLiteral("lis_data_inicial"), QStringLiteral("Data Inicial (Vigência)"), 10, cxTexto);
    edDataFinal = campo(QStringLiteral("lis_data_final"), QStringLiteral("Data Final (Vigência)"), 10, cxTexto);
    for (QLineEdit *e : {edDataInicial, edDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    edOrdem = campo(QStringLiteral("lis_ordem"), QStringLiteral("Ordem"), 6, cxNumero);
    chkAtivo = campoLogico(QStringLiteral("lis_ativo"), QStringLiteral("Ativo"));

    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Id"), QString(), false},
                        {QStringLiteral("lis_ordem"), QStringLiteral("Ordem"), QString(), false},
                        {QStringLiteral("empresa"), QStringLiteral("Empresa"), QString(), false},
                        {QStringLiteral("lis_nome_lista"), QStringLiteral("Nome"), QString(), false},
                        {QStringLiteral("principal"), QStringLiteral("Principal"), QString(), false},
                        {QStringLiteral("lis_ativo"), QStringLiteral("Ativo"), QString(), false},
                        {QStringLiteral("lis_data_inicial"), QStringLiteral("Data Inicial"), QString(), false},
                        {QStringLiteral("lis_data_final"), QStringLiteral("Data Final"), QString(), false}});

    auto *botoes = new QHBoxLayout;
    btnProdutos = new QPushButton(QStringLiteral("Produtos..."), tsPesquisa);
    btnPrecos = new QPushButton(QStringLiteral("Preços..."), tsPesquisa);
    btnRegras = new QPushButton(QStringLiteral("Regras..."), tsPesquisa);
    for (QPushButton *b : {btnProdutos, btnPrecos, btnRegras})
        botoes->addWidget(b);
    botoes->addStretch();
    if (auto *v = qobject_cast<QVBoxLayout *>(tsPesquisa->layout()))
        v->addLayout(botoes);
    connect(btnProdutos, &QPushButton::clicked, this, &TdfmLista::btnProdutosClick);
    connect(btnPrecos, &QPushButton::clicked, this, &TdfmLista::btnPrecosClick);
    connect(btnRegras, &QPushButton::clicked, this, &TdfmLista::btnRegrasClick);
    // Choosing the company of a list in edition proposes the next order of that company.
    connect(cbEmpresa, &QComboBox::activated, this, [this] {
        if (!emEdicao())
            return;
        try
        {
            edOrdem->setText(QString::number(ProximaOrdemLista(cbEmpresa->currentData().toInt())));
        }
        catch (const std::exception &)
        {}
    });
    btnBuscarClick();
}

QString TdfmLista::textoBusca(TDBParams &)
{
    return TextoBuscaListas();
}

void TdfmLista::registroCarregado()
{
    if (qrDados->state() == TDBQuery::dsInsert)
    {
        fOrdemAntiga = 0;
        chkAtivo->setChecked(true);
    }
}

bool TdfmLista::podeAlterar()
{
    fOrdemAntiga = qrDados->fieldByName(QStringLiteral("lis_ordem")).asInteger();
    return true;
}

QWidget *TdfmLista::focoEdicao()
{
    if (qrDados->state() == TDBQuery::dsInsert)
        return cbEmpresa;
    return edNome;
}

bool TdfmLista::validaGravacao()
{
    const auto vazia = [](QLineEdit *e) {
        return QString(e->text()).remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty();
    };
    if (cbEmpresa->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Empresa é obrigatório"), MsgInformation);
        cbEmpresa->showPopup();
        return false;
    }
    if (edNome->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Nome da lista é obrigatório"), MsgInformation);
        edNome->setFocus();
        return false;
    }
    if (!vazia(edDataInicial) && vazia(edDataFinal))
    {
        Mensagem(QStringLiteral("Data final é obrigatório"), MsgInformation);
        return false;
    }
    if (vazia(edDataInicial) && !vazia(edDataFinal))
    {
        Mensagem(QStringLiteral("Data inicio é obrigatório"), MsgInformation);
        return false;
    }
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).isNull())
        qrDados->setValue(QStringLiteral("lis_principal"), false);
    // An empty date box holds only its mask's marks.
    for (const auto &[editor, coluna] : {std::pair{edDataInicial, "lis_data_inicial"}, {edDataFinal, "lis_data_final"}})
        if (vazia(editor))
            qrDados->setValue(QString::fromLatin1(coluna), QVariant());
    return true;
}

bool TdfmLista::gravaRegistro()
{
    const int idEmpresa = cbEmpresa->currentData().toInt();
    const int ordem = edOrdem->text().trimmed().toInt();
    const int idLista = qrDados->fieldByName(QStringLiteral("id")).asInteger();
    try
    {
        const auto gravaLinha = [this] {
            return Gravar(fCfg.tabela, fCfg.sequencia, QStringLiteral("id"), qrDados, false);
        };
        if (!GravaListaTrocandoOrdem(gravaLinha, idLista, idEmpresa, fOrdemAntiga, ordem))
            return false;
    }
    catch (const std::exception &e)
    {
        Mensagem(TextoErro(e), MsgError);
        return false;
    }
    fOrdemAntiga = 0;
    return true;
}

void TdfmLista::btnProdutosClick()
{
    if (!qrDados->active() || qrDados->isEmpty() || !permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean())
        Mensagem(QStringLiteral("Lista PRINCIPAL, não é possivel EDITAR. Clique em OK para continuar."),
                 MsgInformation);
    TdfmLista_Produtos produtos(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                qrDados->fieldByName(QStringLiteral("id_empresa")).asInteger(),
                                qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean(),
                                qrDados->fieldByName(QStringLiteral("lis_nome_lista")).asString(), this);
    produtos.exec();
}

void TdfmLista::btnPrecosClick()
{
    if (!qrDados->active() || qrDados->isEmpty() || !permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    TdfmLista_Precos precos(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                            qrDados->fieldByName(QStringLiteral("lis_nome_lista")).asString(), this);
    precos.exec();
}

void TdfmLista::btnRegrasClick()
{
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    if (qrDados->fieldByName(QStringLiteral("lis_principal")).asBoolean())
        Mensagem(QStringLiteral("LISTA PRINCIPAL, clique em ok para continuar."), MsgInformation);
    if (!permitido(PERM_PRODUTOS_LISTA_DE_PRECO_ALTERAR))
        return;
    if (!dfmLista_ListaRegra)
    {
        dfmLista_ListaRegra = new TdfmLista_ListaRegra();
        dfmLista_ListaRegra->setAttribute(Qt::WA_DeleteOnClose);
    }
    dfmLista_ListaRegra->Carrega(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    dfmLista_ListaRegra->show();
    dfmLista_ListaRegra->raise();
}
