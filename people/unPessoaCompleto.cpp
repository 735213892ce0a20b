// unPessoaCompleto: complete person register.
#include "people/unPessoaCompleto.h"

#include "people/uPessoasUi.h"

#include "core/catalogues/uConstantes.h"
#include "core/uJanelas.h"
#include "core/uMensagem.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "people/unConsultaCreditoCliente.h"
#include "people/unEndereco.h"
#include "people/unPessoa.h"
#include "people/unDmPessoaCompleto.h"
#include "people/unLancamentoCreditoPessoa.h"
#include "people/unPessoaCompletoPesProp.h"
#include "people/unPessoaCompletoProp.h"
#include "people/unPessoaExportarMovimento.h"
#include "people/unRelatoriosPessoa.h"
#include "people/unResumoFinanceiroPessoa.h"
#include "people/unTabela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

QPointer<TdfmPessoaCompleto> dfmPessoaCompleto;

TdfmPessoaCompleto::TdfmPessoaCompleto(QWidget *parent)
    : TdfmCadastro({QStringLiteral("Cadastro Completo e Manutenção de Pessoas"), QStringLiteral("Pessoa"),
                    QStringLiteral("pessoa"), QStringLiteral("seq_pessoa_id"), QStringLiteral("p"),
                    PERM_CADASTROS_PESSOA_COMPLETO_INCLUIR, PERM_CADASTROS_PESSOA_COMPLETO_ALTERAR,
                    PERM_CADASTROS_PESSOA_COMPLETO_EXCLUIR},
                   parent)
{
    setObjectName(QStringLiteral("dfmPessoaCompleto"));
    dfmPessoaCompleto = this;
    edCodigo = filtroTexto(QStringLiteral("Código:"), QStringLiteral("edCodigo"), true);
    edNome = filtroTexto(QStringLiteral("Nome:"), QStringLiteral("edNome"));
    edDocumento = filtroTexto(QStringLiteral("C.P.F./C.N.P.J.:"), QStringLiteral("edDocumento"));

    campo(QStringLiteral("id"), QStringLiteral("Código:"), 10, cxTexto)->setEnabled(false);
    cbTipo = campoLista(
        QStringLiteral("pes_tipo_pessoa"), QStringLiteral("Tipo da Pessoa:"),
        {{QStringLiteral("Física"), QStringLiteral("F")}, {QStringLiteral("Jurídica"), QStringLiteral("J")}});
    edPesNome = campo(QStringLiteral("pes_nome"), QStringLiteral("Nome:"), 100);
    campo(QStringLiteral("pes_fantasia"), QStringLiteral("Apelido:"), 100);
    edPesCPF = campo(QStringLiteral("pes_cpf"), QStringLiteral("C.P.F.:"), 11, cxTexto);
    // The alphanumeric CNPJ brings upper-case letters into its first twelve places.
    edPesCNPJ = campo(QStringLiteral("pes_cnpj"), QStringLiteral("C.N.P.J.:"), 14);
    campo(QStringLiteral("pes_rg"), QStringLiteral("Nº R.G.:"), 11);
    campo(QStringLiteral("pes_rg_orgao"), QStringLiteral("Orgão R.G.:"), 10);
    campo(QStringLiteral("pes_ie"), QStringLiteral("Ins. Est.:"), 14);
    campo(QStringLiteral("pes_im"), QStringLiteral("Insc. Municipal:"), 15);
    campo(QStringLiteral("pes_observacao"), QStringLiteral("Observação:"), 100);
    campoLogico(QStringLiteral("pes_ativa"), QStringLiteral("Ativa?"));
    campoLogico(QStringLiteral("pes_vendedor"), QStringLiteral("Vendedor?"));
    campoLogico(QStringLiteral("pes_funcionario"), QStringLiteral("Funcionário?"));
    campoLogico(QStringLiteral("pes_fornecedor"), QStringLiteral("Fornecedor?"));
    campoLogico(QStringLiteral("pes_transportadora"), QStringLiteral("Transporta."));
    cbBloqueado = campoLogico(QStringLiteral("pes_bloqueado"), QStringLiteral(" Bloqueado na tela de vendas"));
    cbBloqueado->setToolTip(QStringLiteral("Bloqueia pessoa na hora de realizar uma venda"));
    cbVendedor = new QComboBox(tsDados);
    cbVendedor->setObjectName(QStringLiteral("cbVendedor"));
    pnlCampos->addRow(QStringLiteral("Vendedor"), cbVendedor);
    edNacionalidade = new QLineEdit(tsDados);
    edNacionalidade->setObjectName(QStringLiteral("edNacionalidade"));
    pnlCampos->addRow(QStringLiteral("Nacionalidade:"), edNacionalidade);
    edNomeMae = new QLineEdit(tsDados);
    pnlCampos->addRow(QStringLiteral("Nome Mãe:"), edNomeMae);
    edNomePai = new QLineEdit(tsDados);
    pnlCampos->addRow(QStringLiteral("Nome Pai:"), edNomePai);
    for (QLineEdit *e : {edNacionalidade, edNomeMae, edNomePai})
        Maiusculas(e);

    // Limite e Bloqueio
    edValorLimite = new QDoubleSpinBox(tsDados);
    edValorLimite->setObjectName(QStringLiteral("edValorLimite"));
    edValorLimite->setMaximum(1e9);
    edValorLimite->setDecimals(2);
    pnlCampos->addRow(QStringLiteral("Valor do Limite:"), edValorLimite);
    edVencimento = new QDateEdit(tsDados);
    edVencimento->setObjectName(QStringLiteral("edVencimento"));
    edVencimento->setCalendarPopup(true);
    pnlCampos->addRow(QStringLiteral("Vencimento: "), edVencimento);
    cxCalcEdit1 = new QLineEdit(tsDados);
    cxCalcEdit1->setReadOnly(true);
    pnlCampos->addRow(QStringLiteral("Valor em Aberto:"), cxCalcEdit1);
    auto *botoes = new QHBoxLayout;
    btnPesLimIncluir = new QPushButton(QStringLiteral("Incluir"), tsDados);
    BitBtn6 = new QPushButton(QStringLiteral("Desativa/Ativa"), tsDados);
    BitBtn6->setToolTip(QStringLiteral("Desativa/Ativa o limite selecionado"));
    botoes->addWidget(btnPesLimIncluir);
    botoes->addWidget(BitBtn6);
    pnlCampos->addRow(QString(), botoes);
    qrLimites = new TDBQuery(DM->unConn, this);
    auto *modeloLimites = new TDatasetModel(qrLimites, this);
    modeloLimites->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                               {QStringLiteral("usr_nome"), QStringLiteral("Usuário"), QString(), false},
                               {QStringLiteral("pes_lim_data_hora"), QStringLiteral("Data Inclusão"), QString(), false},
                               {QStringLiteral("pes_lim_valor_limite"), QStringLiteral("Limite"), QString(), false},
                               {QStringLiteral("pes_lim_vencimento"), QStringLiteral("Vencimento"), QString(), false},
                               {QStringLiteral("status"), QStringLiteral("Status"), QString(), false}});
    grdLimites = new QTableView(tsDados);
    grdLimites->setModel(modeloLimites);
    pnlCampos->addRow(grdLimites);
    connect(btnPesLimIncluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnPesLimIncluirClick);
    connect(BitBtn6, &QPushButton::clicked, this, &TdfmPessoaCompleto::BitBtn6Click);

    qrEnderecos = new TDBQuery(DM->unConn, this);
    qrEnderecos->setSQL(QStringLiteral("SELECT e.id, t.tab_ite_nome, e.pes_end_endereco, e.pes_end_numero, "
                                       "e.pes_end_bairro, e.pes_end_cep, e.pes_end_ativo FROM pessoa_endereco e "
                                       "LEFT JOIN tabela_item t ON t.id = e.id_ti_tipo_endereco WHERE e.id_pessoa = "
                                       ":p ORDER BY e.id"));
    auto *me = new TDatasetModel(qrEnderecos, this);
    me->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                    {QStringLiteral("tab_ite_nome"), QStringLiteral("Tipo"), QString(), false},
                    {QStringLiteral("pes_end_endereco"), QStringLiteral("Endereço"), QString(), false},
                    {QStringLiteral("pes_end_numero"), QStringLiteral("Nº"), QString(), false},
                    {QStringLiteral("pes_end_bairro"), QStringLiteral("Bairro"), QString(), false},
                    {QStringLiteral("pes_end_cep"), QStringLiteral("CEP"), QString(), false},
                    {QStringLiteral("pes_end_ativo"), QStringLiteral("Ativo"), QString(), false}});
    grdEnderecos = new QTableView(tsDados);
    grdEnderecos->setModel(me);
    pnlCampos->addRow(QStringLiteral("Endereços"), grdEnderecos);
    auto *botoesEnd = new QHBoxLayout;
    btnEnderecoNovo = new QPushButton(QStringLiteral("Novo endereço"), tsDados);
    btnEnderecoAlterar = new QPushButton(QStringLiteral("Alterar"), tsDados);
    btnEnderecoExcluir = new QPushButton(QStringLiteral("Excluir"), tsDados);
    btnEnderecoExcluir->setToolTip(QStringLiteral("Exclui o endereço selecionado"));
    btnEnderecoDesativar = new QPushButton(QStringLiteral("Desativar"), tsDados);
    btnEnderecoDesativar->setToolTip(QStringLiteral("Desativa o endereço selecionado"));
    for (QPushButton *b : {btnEnderecoNovo, btnEnderecoAlterar, btnEnderecoExcluir, btnEnderecoDesativar})
        botoesEnd->addWidget(b);
    pnlCampos->addRow(botoesEnd);
    connect(btnEnderecoNovo, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoNovoClick);
    connect(btnEnderecoAlterar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoAlterarClick);
    connect(btnEnderecoExcluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoExcluirClick);
    connect(btnEnderecoDesativar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnEnderecoDesativarClick);
    connect(grdEnderecos, &QTableView::doubleClicked, this, &TdfmPessoaCompleto::btnEnderecoAlterarClick);
    connect(grdEnderecos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &i) {
                if (i.isValid() && qrEnderecos->active() && i.row() != qrEnderecos->recNo())
                    qrEnderecos->setRecNo(i.row());
            });
    editaEndereco = [this](int idEndereco) {
        TdfmEndereco editor(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                            qrDados->fieldByName(QStringLiteral("pes_tipo_pessoa")).asString(), idEndereco, this);
        return editor.exec() == QDialog::Accepted;
    };

    grdAnimais = new QTableWidget(0, 4, tsDados);
    grdAnimais->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Data Nascimento"), QStringLiteral("Porte")});
    pnlCampos->addRow(QStringLiteral("Animais"), grdAnimais);
    auto *botoesAnimais = new QHBoxLayout;
    btnAnimalNovo = new QPushButton(QStringLiteral("+"), tsDados);
    btnAnimalNovo->setToolTip(QStringLiteral("Novo"));
    btnAnimalAlterar = new QPushButton(QStringLiteral("..."), tsDados);
    btnAnimalAlterar->setToolTip(QStringLiteral("Alterar"));
    btnAnimalExcluir = new QPushButton(QStringLiteral("-"), tsDados);
    btnAnimalExcluir->setToolTip(QStringLiteral("Excluir"));
    for (QPushButton *b : {btnAnimalNovo, btnAnimalAlterar, btnAnimalExcluir})
        botoesAnimais->addWidget(b);
    pnlCampos->addRow(botoesAnimais);
    connect(btnAnimalNovo, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalNovoClick);
    connect(btnAnimalAlterar, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalAlterarClick);
    connect(btnAnimalExcluir, &QPushButton::clicked, this, &TdfmPessoaCompleto::btnAnimalExcluirClick);
    connect(grdAnimais, &QTableWidget::cellDoubleClicked, this, &TdfmPessoaCompleto::btnAnimalAlterarClick);
    editaAnimal = [this](TAnimal &a) {
        TdfmPessoaCompleto_PesProp editor(a, this);
        if (editor.exec() != QDialog::Accepted)
            return false;
        a = editor.animal;
        return true;
    };

    BitBtn3 = new QPushButton(QStringLiteral("Movimento"), tsDados);
    BitBtn3->setToolTip(QStringLiteral("Movimento Financeiro por Pessoa"));
    pnlCampos->addRow(BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, &TdfmPessoaCompleto::BitBtn3Click);
    grdDados->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdDados, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Resumo Financeiro por Pessoa"), this,
                       &TdfmPessoaCompleto::ResumoFinanceiroClick);
        menu.addAction(QStringLiteral("Exportar movimento"), this, &TdfmPessoaCompleto::ExportarMovimentoClick);
        menu.exec(grdDados->viewport()->mapToGlobal(p));
    });

    modelo->setColumns({{QStringLiteral("id"), QStringLiteral("Código"), QString(), false},
                        {QStringLiteral("pes_nome"), QStringLiteral("Razão Social"), QString(), false},
                        {QStringLiteral("pes_fantasia"), QStringLiteral("Nome Fantasia"), QString(), false},
                        {QStringLiteral("pes_cpf"), QStringLiteral("CPF"), QString(), false},
                        {QStringLiteral("pes_cnpj"), QStringLiteral("CNPJ"), QString(), false},
                        {QStringLiteral("pes_rg"), QStringLiteral("RG"), QString(), false},
                        {QStringLiteral("pes_ie"), QStringLiteral("Inscrição Estadual"), QString(), false},
                        {QStringLiteral("pes_tipo_pessoa"), QStringLiteral("Tipo Pessoa"), QString(), false},
                        {QStringLiteral("pes_data_cadastro"), QStringLiteral("Data Cadastro"), QString(), false},
                        {QStringLiteral("pes_bloqueado"), QStringLiteral("Bloqueado"), QString(), false}});
    stDados();
}

void TdfmPessoaCompleto::showEvent(QShowEvent *e)
{
    carregaVendedores();
    bool ok = false;
    const int dias =
        LeParametro(PAR_CADASTROS_PESSOAS_QUANTIDADE_DE_DIAS_PADRAO_NA_INCLUSAO_DE_LIMITE__PARA_PESSOA, 0).toInt(&ok);
    edVencimento->setDate(SERVIDOR_DATA().addDays(ok ? dias : 365));
    TdfmCadastro::showEvent(e);
}

void TdfmPessoaCompleto::carregaVendedores()
{
    cbVendedor->clear();
    cbVendedor->addItem(QString(), 0);
    const TDBResult r = DM->unConn->exec(QStringLiteral("SELECT id, pes_nome FROM pessoa WHERE pes_vendedor = true AND "
                                                        "pes_bloqueado = false ORDER BY pes_nome"));
    for (const auto &l : r.rows)
        cbVendedor->addItem(l[1].toString(), l[0].toInt());
}

QString TdfmPessoaCompleto::textoBusca(TDBParams &params)
{
    QString sql = BuscaPessoas(edCodigo->text(), edNome->text(), params);
    if (!edDocumento->text().trimmed().isEmpty())
    {
        sql += QStringLiteral(" AND (p.pes_cpf LIKE :doc OR p.pes_cnpj LIKE :doc)");
        params.append(
            {QStringLiteral("doc"), QLatin1Char('%') + edDocumento->text().trimmed().toUpper() + QLatin1Char('%')});
    }
    return sql;
}

void TdfmPessoaCompleto::limpaFiltros()
{
    for (QLineEdit *e : {edCodigo, edNome, edDocumento})
        e->clear();
    edCodigo->setFocus();
}

bool TdfmPessoaCompleto::validaGravacao()
{
    return true; // the rules run in the data module, inside the save
}

TPessoa TdfmPessoaCompleto::pessoaDosEditores()
{
    TPessoa p;
    if (qrDados->state() == TDBQuery::dsEdit)
        if (auto atual = dmPessoaCompleto->CarregaPessoa(qrDados->fieldByName(QStringLiteral("id")).asInteger()))
            p = *atual; // what this window does not show travels unchanged
    auto texto = [this](const char *c) { return qrDados->fieldByName(QString::fromLatin1(c)).asString(); };
    auto logico = [this](const char *c) { return qrDados->fieldByName(QString::fromLatin1(c)).asBoolean(); };
    p.nome = texto("pes_nome");
    p.fantasia = texto("pes_fantasia");
    p.cpf = texto("pes_cpf");
    p.cnpj = texto("pes_cnpj");
    p.rg = texto("pes_rg");
    p.rgOrgao = texto("pes_rg_orgao");
    p.ie = texto("pes_ie");
    p.im = texto("pes_im");
    p.observacao = texto("pes_observacao");
    p.tipo = texto("pes_tipo_pessoa").isEmpty() ? QStringLiteral("F") : texto("pes_tipo_pessoa");
    p.ativa = qrDados->fieldByName(QStringLiteral("pes_ativa")).isNull() || logico("pes_ativa");
    p.vendedor = logico("pes_vendedor");
    p.funcionario = logico("pes_funcionario");
    p.fornecedor = logico("pes_fornecedor");
    p.transportadora = logico("pes_transportadora");
    p.bloqueado = logico("pes_bloqueado");
    p.idVendedor = cbVendedor->currentData().toInt();
    p.animais = animais;
    p.fisica.nacionalidade = edNacionalidade->text();
    p.fisica.nomeMae = edNomeMae->text();
    p.fisica.nomePai = edNomePai->text();
    return p;
}

QWidget *TdfmPessoaCompleto::editorDoCampo(const QString &coluna)
{
    if (coluna == QLatin1String("pes_cpf"))
        return edPesCPF;
    if (coluna == QLatin1String("pes_cnpj"))
        return edPesCNPJ;
    return edPesNome;
}

bool TdfmPessoaCompleto::gravaRegistro()
{
    TPessoa p = pessoaDosEditores();
    try
    {
        const TRecusa r = dmPessoaCompleto->GravaPessoa(p);
        if (r.recusado())
        {
            if (!r.mostrada)
                Mensagem(r.mensagem, MsgInformation);
            editorDoCampo(r.campo)->setFocus();
            return false;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message(), MsgError);
        return false;
    }
    // Written by the data module: the row leaves edition without being applied a second time.
    qrDados->fieldByName(QStringLiteral("id")).setValue(p.id);
    qrDados->post();
    qrDados->commitUpdates();
    return true;
}

QWidget *TdfmPessoaCompleto::focoEdicao()
{
    return edPesNome;
}

void TdfmPessoaCompleto::registroCarregado()
{
    std::optional<TPessoa> p;
    if (qrDados->active() && !qrDados->isEmpty() && qrDados->state() != TDBQuery::dsInsert)
        p = dmPessoaCompleto->CarregaPessoa(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    const TPessoa vazio;
    const TPessoa &x = p ? *p : vazio;
    cbVendedor->setCurrentIndex(std::max(0, cbVendedor->findData(x.idVendedor)));
    edNacionalidade->setText(x.fisica.nacionalidade);
    edNomeMae->setText(x.fisica.nomeMae);
    edNomePai->setText(x.fisica.nomePai);
    cxCalcEdit1->setText(p ? QString::number(dmPessoaCompleto->ValorEmAberto(x.id), 'f', 2)
                                 .replace(QLatin1Char('.'), FormatSettings().decimalSeparator)
                           : QString());
    animais = x.animais;
    mostraAnimais();
    abreEnderecos();
    abreLimites();
}

void TdfmPessoaCompleto::abreEnderecos()
{
    qrEnderecos->close();
    if (!qrDados->active() || qrDados->isEmpty() || qrDados->state() == TDBQuery::dsInsert)
        return; // addresses are added once the person has been saved
    qrEnderecos->setParam(QStringLiteral("p"), qrDados->fieldByName(QStringLiteral("id")).asInteger());
    qrEnderecos->open();
}

void TdfmPessoaCompleto::btnEnderecoNovoClick()
{
    if (qrDados->state() != TDBQuery::dsEdit)
        return;
    if (editaEndereco && editaEndereco(0))
        abreEnderecos();
}

void TdfmPessoaCompleto::btnEnderecoAlterarClick()
{
    if (qrDados->state() != TDBQuery::dsEdit || !qrEnderecos->active() || qrEnderecos->isEmpty())
        return;
    if (editaEndereco && editaEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger()))
        abreEnderecos();
}

void TdfmPessoaCompleto::btnEnderecoExcluirClick()
{
    if (!qrEnderecos->active() || qrEnderecos->isEmpty())
    {
        Mensagem(QStringLiteral("Selecione o registro que deverá ser excluído!"), MsgInformation);
        return;
    }
    if (Mensagem(QStringLiteral("Confirma a exclusão deste Registro de endereço e seu(s) telefone(s) e e-mail?\n\r"
                                "Deseja realmente excluir este registro?"),
                 MsgQuestion) != mrYes)
        return;
    try
    {
        const TRecusa r = dmPessoaCompleto->ExcluiEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger());
        if (!r.mensagem.isEmpty())
            Mensagem(r.mensagem, MsgInformation);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
    }
    abreEnderecos();
}

void TdfmPessoaCompleto::btnEnderecoDesativarClick()
{
    if (!qrEnderecos->active() || qrEnderecos->isEmpty())
        return;
    try
    {
        dmPessoaCompleto->AlternaEndereco(qrEnderecos->fieldByName(QStringLiteral("id")).asInteger());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência ao desabilitar o endereço EDatabaseError Mensagem: ") +
                     e.message(),
                 MsgError);
    }
    abreEnderecos();
}

void TdfmPessoaCompleto::mostraAnimais()
{
    grdAnimais->setRowCount(animais.size());
    for (int i = 0; i < animais.size(); ++i)
    {
        const TAnimal &a = animais[i];
        const QStringList textos{a.id ? QString::number(a.id) : QString(), a.nome,
                                 a.nascimento.toString(FormatSettings().shortDateFormat), a.porte};
        for (int c = 0; c < textos.size(); ++c)
            grdAnimais->setItem(i, c, new QTableWidgetItem(textos[c]));
    }
}

void TdfmPessoaCompleto::btnAnimalNovoClick()
{
    if (!emEdicao())
        return; // the animals are edited with the person
    TAnimal a;
    if (editaAnimal && editaAnimal(a))
    {
        animais.append(a);
        mostraAnimais();
    }
}

void TdfmPessoaCompleto::btnAnimalAlterarClick()
{
    const int i = grdAnimais->currentRow();
    if (!emEdicao() || i < 0 || i >= animais.size())
        return;
    TAnimal a = animais[i];
    if (editaAnimal && editaAnimal(a))
    {
        animais[i] = a;
        mostraAnimais();
    }
}

void TdfmPessoaCompleto::btnAnimalExcluirClick()
{
    const int i = grdAnimais->currentRow();
    if (!emEdicao() || i < 0 || i >= animais.size())
        return;
    try
    {
        if (animais[i].id > 0)
            dmPessoaCompleto->ExcluiAnimal(animais[i].id);
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        return;
    }
    animais.removeAt(i);
    mostraAnimais();
}

void TdfmPessoaCompleto::abreLimites()
{
    qrLimites->close();
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    qrLimites->setSQL(QStringLiteral("SELECT l.id, l.id_pessoa, l.id_usuario, l.pes_lim_data_hora, "
                                     "l.pes_lim_valor_limite, l.pes_lim_vencimento, l.pes_lim_ativo, u.usr_nome, "
                                     "CASE WHEN l.pes_lim_ativo THEN 'Ativo' ELSE 'Desativado' END AS status "
                                     "FROM pessoa_limite l LEFT JOIN usuario u ON u.id = l.id_usuario "
                                     "WHERE l.id_pessoa = :p ORDER BY l.pes_lim_ativo DESC, l.id"));
    qrLimites->setParam(QStringLiteral("p"), qrDados->fieldByName(QStringLiteral("id")).asInteger());
    qrLimites->open();
}

void TdfmPessoaCompleto::stDados()
{
    TdfmCadastro::stDados();
    btnPesLimIncluir->setEnabled(qrDados->state() == TDBQuery::dsEdit);
}

void TdfmPessoaCompleto::btnPesLimIncluirClick()
{
    if (qrDados->state() != TDBQuery::dsEdit)
        return;
    try
    {
        const TRecusa r = dmPessoaCompleto->IncluiLimite(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                                         edValorLimite->value(), edVencimento->date());
        if (r.recusado())
        {
            Mensagem(r.mensagem, MsgInformation);
            return;
        }
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(e.message(), MsgError);
        Mensagem(QStringLiteral("Houve uma inconsistência ao gravar o limite! Por favor entre em contato com o setor "
                                "de suporte!"),
                 MsgError);
    }
    abreLimites();
}

void TdfmPessoaCompleto::BitBtn6Click()
{
    if (!qrLimites->active() || qrLimites->isEmpty())
        return;
    if (Permissao(PERM_CADASTROS_PESSOA_COMPLETO_LIMITE) != QLatin1String("TRUE"))
        return;
    try
    {
        dmPessoaCompleto->AlternaLimite(qrLimites->fieldByName(QStringLiteral("id")).asInteger());
    }
    catch (const EDatabaseError &e)
    {
        Mensagem(QStringLiteral("Houve uma inconsistência ao desabilitar o limite EDatabaseError Mensagem: ") +
                     e.message(),
                 MsgError);
    }
    abreLimites();
}

void TdfmPessoaCompleto::ResumoFinanceiroClick()
{
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    auto *w = new TdfmResumoFinanceiroPessoa;
    w->abre(qrDados->fieldByName(QStringLiteral("id")).asInteger());
    w->show();
}

void TdfmPessoaCompleto::ExportarMovimentoClick()
{
    if (!qrDados->active())
    {
        Mensagem(QStringLiteral("Nenhuma busca foi realizada."), MsgInformation);
        return;
    }
    if (qrDados->isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum registro selecionado"), MsgInformation);
        return;
    }
    if (!dfmPessoaExportarMovimento)
        new TdfmPessoaExportarMovimento;
    dfmPessoaExportarMovimento->AbreForm(qrDados->fieldByName(QStringLiteral("id")).asInteger(),
                                         qrDados->fieldByName(QStringLiteral("pes_nome")).asString());
}

void TdfmPessoaCompleto::BitBtn3Click()
{
    if (!qrDados->active() || qrDados->isEmpty())
        return;
    const QDate hoje = QDate::currentDate();
    constexpr int RELATORIO_MOVIMENTO_FINANCEIRO = 93;
    MostraRelatorioPessoa(
        RELATORIO_MOVIMENTO_FINANCEIRO,
        {{QStringLiteral("pID_PESSOA"), EntreAspas(qrDados->fieldByName(QStringLiteral("id")).asString())},
         {QStringLiteral("pDATAI"), EntreAspas(hoje.addDays(-30).toString(FormatSettings().shortDateFormat))},
         {QStringLiteral("pDATAF"), EntreAspas(hoje.toString(FormatSettings().shortDateFormat))}});
}

void RegistraJanelasPessoas()
{
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_GrupoProp"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_GrupoProp(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_SubGrupoProp"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_SubGrupoProp(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoaCompleto_Prop"),
                   [](QWidget *parent) { return new TdfmPessoaCompleto_Prop(parent); });
    RegistraJanela(QStringLiteral("TdfmPessoa"), [](QWidget *parent) { return new TdfmPessoa(parent); });
    RegistraJanela(QStringLiteral("TdfmTabela"), [](QWidget *parent) { return new TdfmTabela(parent); });
    RegistraJanela(QStringLiteral("TdfmConsultaCreditoCliente"),
                   [](QWidget *parent) { return new TdfmConsultaCreditoCliente(parent); });
    RegistraJanela(QStringLiteral("TdfmLancamentoCreditoPessoaa"),
                   [](QWidget *parent) { return new TdfmLancamentoCreditoPessoaa(parent); });
}
