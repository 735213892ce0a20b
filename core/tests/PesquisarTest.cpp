// Look-up window: every preset on the installed schema, the typed-text match and the companies a user may see.
#include "core/data/DBQuery.h"
#include "core/data/DatasetModel.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"
#include "core/unPesquisar.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>

#include <functional>

class PesquisarTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        dm->ConfiguraUser(1, QStringLiteral("Administrador"));
        TdfmPesquisar::exibe = [this](TdfmPesquisar *p) {
            mostrado = true;
            titulos.clear();
            for (int c = 0; c < p->modelo->columnCount(); ++c)
                titulos << p->modelo->headerData(c, Qt::Horizontal).toString();
            linhas.clear();
            for (int r = 0; r < p->qrDados->recordCount(); ++r)
            {
                QStringList l;
                for (int c = 0; c < p->qrDados->fieldCount(); ++c)
                    l << p->qrDados->value(r, c).toString();
                linhas << l;
            }
            return resposta ? resposta(p) : int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        TdfmPesquisar::exibe = [](TdfmPesquisar *p) { return p->exec(); };
        TTesteComDM::TearDown();
    }
    // Runs one preset; the messages it showed are returned.
    QStringList roda(const std::function<void(TdfmPesquisar &)> &preset)
    {
        mostrado = false;
        TRespostaAutomatica r;
        TdfmPesquisar p;
        preset(p);
        return r.textos;
    }
    QStringList coluna(int c) const
    {
        QStringList out;
        for (const QStringList &l : linhas)
            out << l.value(c);
        return out;
    }

    bool mostrado = false;
    QStringList titulos;
    QVector<QStringList> linhas;
    std::function<int(TdfmPesquisar *)> resposta;
};

TEST_F(PesquisarTest, EveryPresetRunsAndShowsItsColumnTitles)
{
    using P = TdfmPesquisar;
    const QString txt = QStringLiteral("a");
    const struct
    {
        const char *preset;
        std::function<void(P &)> roda;
        QStringList titulos;
    } casos[] = {
        {"Operacao_Documentos", [&](P &p) { p.Pesquisar_Operacao_Documentos(txt); }, {"Código", "Descrição"}},
        {"Operacao_Fiscal", [&](P &p) { p.Pesquisar_Operacao_Fiscal(txt); }, {"Código", "Descrição"}},
        {"Operacao", [&](P &p) { p.Pesquisar_Operacao(txt); }, {"Código", "Descrição"}},
        {"Tipo_Operacao", [&](P &p) { p.Pesquisar_Tipo_Operacao(txt); }, {"Código", "Descrição"}},
        {"Conta_Banco", [&](P &p) { p.Pesquisar_Conta_Banco(txt); }, {"Codigo", "Descrição", "Codigo da Empresa"}},
        {"Caixa_Conta_Banco",
         [&](P &p) { p.Pesquisar_Caixa_Conta_Banco(txt); },
         {"CAIXA", "CODIGO BANCO", "DESCRIÇÃO", "ABERTURA"}},
        {"Documento",
         [](P &p) { p.Pesquisar_Documento(false); },
         {"DOCUMENTO", "Empresa", "Cliente", "Emissao", "Código do Documento"}},
        {"Documento agenda",
         [](P &p) { p.Pesquisar_Documento(true); },
         {"DOCUMENTO", "Empresa", "Cliente", "Emissao", "Código do Documento"}},
        {"Cidade", [&](P &p) { p.Pesquisar_Cidade(txt, QStringLiteral("SP")); }, {"Código", "Nome da Cidade", "UF"}},
        {"produto_movimento",
         [&](P &p) { p.Pesquisar_produto_movimento(txt); },
         {"ID", "Código", "Barras", "Fabricante", "Descrição"}},
        {"produto", [&](P &p) { p.Pesquisar_produto(txt); }, {"ID", "Código", "Descrição", "pro_ativo"}},
        {"partida", [](P &p) { p.Pesquisar_partida(QStringLiteral("1")); }, {"Código", "Partida"}},
        {"local_produto", [&](P &p) { p.Pesquisar_local_produto(txt); }, {"Código", "Local", "Empresa"}},
        {"lote_produto", [](P &p) { p.Pesquisar_lote_produto(1); }, {"Código", "Lote", "NF-e Entrada"}},
        {"Pessoa_Animal",
         [](P &p) { p.Pesquisar_Pessoa_Animal(); },
         {"Código", "Proprietário", "Animal", "id_pessoa_endereco", "id_pessoa"}},
        {"Pessoa_Endereco",
         [&](P &p) { p.Pesquisar_Pessoa_Endereco(txt); },
         {"CÓDIGO ENDEREÇO", "NOME PESSOA", "TIPO ENDERECO", "ENDEREÇO"}},
        {"Contador", [&](P &p) { p.Pesquisar_Contador(txt); }, {"Código", "Nome do Contador"}},
        {"Banco", [&](P &p) { p.Pesquisar_Banco(txt); }, {"Código", "Banco"}},
        {"Servico_Agenda", [](P &p) { p.Pesquisar_Servico_Agenda(1, true); }, {"Código", "Serviço da Agenda"}},
        {"Empresa", [](P &p) { p.Pesquisar_Empresa(); }, {"Código", "Razão Social", "Fantasia", "C.N.P.J.      "}},
        {"Empresa_Monitor",
         [](P &p) { p.Pesquisar_Empresa_Monitor(); },
         {"Código", "Razão Social", "Fantasia", "C.N.P.J.      "}},
        {"Conta_Boleto", [](P &p) { p.Pesquisar_Conta_Boleto(); }, {"Código", "Descrição"}},
        {"Veiculo", [](P &p) { p.Pesquisar_Veiculo(); }, {"Código", "Apelido", "Placa"}},
        {"Condutor", [](P &p) { p.Pesquisar_Condutor(); }, {"Código", "Nome", "CPF"}},
        {"Estado", [](P &p) { p.Pesquisar_Estado(); }, {"Código", "Descrição"}},
        {"SubGrupoNCM", [](P &p) { p.Pesquisar_SubGrupoNCM(1); }, {"CÓDIGO", "DESCRIÇÃO"}},
        {"Genero", [&](P &p) { p.Pesquisar_Genero(txt); }, {"Código", "Nome do Gênero"}},
        {"Status", [&](P &p) { p.Pesquisar_Status(txt); }, {"Código", "Descrição"}},
        {"Marca", [&](P &p) { p.Pesquisar_Marca(txt); }, {"Código", "Nome da Marca"}},
        {"Grupo_Produto", [&](P &p) { p.Pesquisar_Grupo_Produto(txt); }, {"Código", "Descrição do Produto"}},
        {"Grupo_Produto_Com_Servico", [](P &p) { p.Pesquisar_Grupo_Produto_Com_Servico(); }, {"Código", "Descrição"}},
        {"GRUPO_NCM", [&](P &p) { p.Pesquisar_GRUPO_NCM(txt); }, {"CÓDIGO", "DESCRIÇÃO"}},
        {"CFOP", [](P &p) { p.Pesquisar_CFOP(QStringLiteral("5")); }, {"Código", "Descrição"}},
        {"CEST", [&](P &p) { p.Pesquisar_CEST(txt); }, {"Código", "CEST", "NCM", "Descrição do CEST"}},
        {"NCM", [&](P &p) { p.Pesquisar_NCM(txt); }, {"Código", "Descrição do NCM"}},
        {"NCM_Regra", [](P &p) { p.Pesquisar_NCM_Regra(1, 1); }, {"CÓDIGO", "DESCRIÇÃO"}},
        {"Pais", [&](P &p) { p.Pesquisar_Pais(txt); }, {"Código", "Nome do País"}},
        {"TipoProduto", [&](P &p) { p.Pesquisar_TipoProduto(txt); }, {"Código", "Descrição do Tipo do Produto"}},
        {"Usuario", [](P &p) { p.Pesquisar_Usuario(); }, {"Código", "Nome do Usuário"}},
        {"Pessoa_Extrato",
         [&](P &p) { p.Pesquisar_Pessoa_Extrato(txt); },
         {"Código", "Razão Social", "Fantasia", "CNPJ"}},
        {"Funcionario", [&](P &p) { p.Pesquisar_Funcionario(txt); }, {"Código", "Funcionário"}},
        {"Funcionario_Vendedor", [](P &p) { p.Pesquisar_Funcionario_Vendedor(); }, {"Código", "Funcionário"}},
        {"Vendedor", [&](P &p) { p.Pesquisar_Vendedor(txt); }, {"Código da Pessoa", "Vendedor"}},
        {"Municipio", [](P &p) { p.Pesquisar_Municipio(QString()); }, {"Código", "Cidade", "UF"}},
        {"Pessoa", [&](P &p) { p.Pesquisar_Pessoa(txt); }, {"Código", "Razão Social", "Fantasia", "CPF/CNPJ"}},
        {"Pessoa_Receber",
         [&](P &p) { p.Pesquisar_Pessoa_Receber(txt); },
         {"Empresa", "Nome", "Documento", "Emissão", "Vencimento", "Valor", "Código", "Código Empresa",
          "Código Pessoa"}},
        {"Agronomo", [&](P &p) { p.Pesquisar_Agronomo(txt); }, {"Código", "Agrônomo"}},
        {"Pessoa_Fornecedor",
         [&](P &p) { p.Pesquisar_Pessoa_Fornecedor(txt); },
         {"Código", "Razão Social", "Fantasia", "CNPJ"}},
        {"Pessoa_Fornecedor_Transportadora",
         [&](P &p) { p.Pesquisar_Pessoa_Fornecedor_Transportadora(txt); },
         {"Código", "Razão Social", "Fantasia", "CNPJ"}},
        {"Servicos", [](P &p) { p.Pesquisar_Servicos(QStringLiteral("1")); }, {"id", "Código", "Descrição"}},
        {"Itens_Salvo_Venda", [](P &p) { p.Pesquisar_Itens_Salvo_Venda(); }, {"id", "arq_nome", "arq_data_hora"}},
        {"Romaneio",
         [](P &p) { p.Pesquisar_Romaneio(); },
         {"Empresa", "Documento", "Nfe / NFce", "Data e hora venda", "Comprador", "Total", "Vendedor", "id",
          "id_empresa", "id_pessoa_endereco", "id_pessoa"}},
        {"Entrada",
         [](P &p) { p.Pesquisar_Entrada(); },
         {"Empresa", "Documento", "NFe", "Data e hora entrada", "Pessoa", "Total", "Vendedor", "id", "id_empresa",
          "id_pessoa_endereco", "id_pessoa"}},
        {"Romaneio_Storno",
         [](P &p) { p.Pesquisar_Romaneio_Storno(); },
         {"Empresa", "Emissao", "Numero", "Pessoa", "Tipo Lancamento", "saldo", "id_empresa", "id_pessoa",
          "id_documento"}},
    };
    for (const auto &k : casos)
    {
        const QStringList msgs = roda(k.roda);
        EXPECT_TRUE(msgs.isEmpty()) << k.preset << ": " << msgs.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(mostrado) << k.preset;
        EXPECT_EQ(titulos, k.titulos) << k.preset;
    }
}

TEST_F(PesquisarTest, CityTextMatchesWithoutAccentsOrCase)
{
    admin->exec(QStringLiteral(
        "INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9999901, 'SÃO PAULO', 9999901, 35)"));
    roda([](TdfmPesquisar &p) { p.Pesquisar_Cidade(QStringLiteral("sao paulo"), QString()); });
    EXPECT_TRUE(coluna(1).contains(QStringLiteral("SÃO PAULO"))) << coluna(1).join(QLatin1Char('|')).toStdString();
    roda([](TdfmPesquisar &p) { p.Pesquisar_Cidade(QStringLiteral("paulo"), QStringLiteral("33")); });
    EXPECT_FALSE(coluna(1).contains(QStringLiteral("SÃO PAULO"))) << "another state";
    roda([](TdfmPesquisar &p) { p.Pesquisar_Cidade(QString(), QString()); });
    EXPECT_EQ(linhas.size(), conta(QStringLiteral("SELECT count(*) FROM cidade"))) << "empty text lists every city";
}

TEST_F(PesquisarTest, OrdinaryUserSeesOnlyHisCompanies)
{
    admin->execScript(QStringLiteral(
        "INSERT INTO empresa (id, emp_nome, emp_crt, emp_ativa) VALUES (9101, 'OUTRA EMPRESA', 1, true), "
        "(9102, 'MINHA EMPRESA', 1, true);"
        "INSERT INTO usuario (id, usr_nome, usr_login, usr_senha, usr_master) VALUES (9201, 'COMUM', 'comum_pesq', "
        "'x', false);"
        "INSERT INTO usuario_empresa (id, id_usuario, id_empresa, usu_emp_padrao) VALUES (9301, 9201, 9102, true)"));
    roda([](TdfmPesquisar &p) { p.Pesquisar_Empresa(); });
    EXPECT_TRUE(coluna(1).contains(QStringLiteral("OUTRA EMPRESA"))) << "a master sees every active company";
    dm->ConfiguraUser(9201, QStringLiteral("COMUM"));
    for (const auto &preset : {&TdfmPesquisar::Pesquisar_Empresa, &TdfmPesquisar::Pesquisar_Empresa_Monitor})
    {
        roda([preset](TdfmPesquisar &p) { (p.*preset)(); });
        EXPECT_EQ(coluna(1), QStringList{QStringLiteral("MINHA EMPRESA")});
    }
}

TEST_F(PesquisarTest, SelectionHandsBackTheFirstColumnAndEmptyResultSelectsNothing)
{
    resposta = [](TdfmPesquisar *p) {
        p->SetCodigo();
        return p->result();
    };
    TdfmPesquisar p;
    p.Pesquisar_Usuario();
    EXPECT_EQ(p.result(), int(QDialog::Accepted));
    EXPECT_EQ(p.CodigoSelecionado, QStringLiteral("1"));

    TdfmPesquisar vazio;
    vazio.Pesquisar_Contador(QStringLiteral("nenhum contador com este nome"));
    EXPECT_NE(vazio.result(), int(QDialog::Accepted));
    EXPECT_TRUE(vazio.CodigoSelecionado.isEmpty());
}

// An empty grid says so over its rows; the text goes when rows come, and comes back when the filter row leaves none.
TEST_F(PesquisarTest, EmptyGridShowsNenhumRegistro)
{
    QList<bool> avisos;
    resposta = [&](TdfmPesquisar *p) {
        EXPECT_EQ(p->lblSemRegistros->text(), QStringLiteral("<Nenhum registro encontrado...>"));
        avisos << p->lblSemRegistros->isVisibleTo(p->grid);
        if (p->filtro->rowCount() > 0 && !p->filtros.isEmpty())
        {
            p->filtros[1]->setText(QStringLiteral("nada que exista"));
            QTest::qWait(600);
            avisos << p->lblSemRegistros->isVisibleTo(p->grid);
        }
        return int(QDialog::Rejected);
    };
    TdfmPesquisar vazio;
    vazio.Pesquisar_Contador(QStringLiteral("nenhum contador com este nome"));
    TdfmPesquisar cheio;
    cheio.Pesquisar_Usuario();
    EXPECT_EQ(avisos, (QList<bool>{true, false, true}));
}

TEST_F(PesquisarTest, PartidaWithoutProductSaysSoAndShowsNothing)
{
    const QStringList msgs = roda([](TdfmPesquisar &p) { p.Pesquisar_partida(QStringLiteral(" ")); });
    EXPECT_EQ(msgs, QStringList{QStringLiteral("Produto, não informado.")});
    EXPECT_FALSE(mostrado);
}

TEST_F(PesquisarTest, QueryFailureIsShownAndKeepsTheCallersTransaction)
{
    dm->unConnAux->startTransaction();
    dm->unConnAux->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (99801, 'MARCA PENDENTE')"));
    const QStringList msgs =
        roda([](TdfmPesquisar &p) { p.ExecutaSQL(QStringLiteral("SELECT * FROM tabela_que_nao_existe")); });
    ASSERT_EQ(msgs.size(), 1);
    EXPECT_FALSE(mostrado);
    dm->unConnAux->commit();
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM marca WHERE id = 99801")), 1);
}

TEST_F(PesquisarTest, ValueColumnIsSortedDescendingExceptForPersons)
{
    admin->exec(QStringLiteral("INSERT INTO marca (id, mar_descricao) VALUES (99701, 'ALFA'), (99702, 'ZETA')"));
    admin->exec(QStringLiteral("INSERT INTO pessoa (id, pes_nome) VALUES (99711, 'ANA'), (99712, 'ZECA')"));
    QString primeira;
    int coluna = -1;
    resposta = [&](TdfmPesquisar *p) {
        p->show();
        coluna = p->filtro->sortColumn();
        primeira = p->filtro->index(0, 1).data().toString();
        p->reject();
        return p->result();
    };
    roda([](TdfmPesquisar &p) { p.Pesquisar_Marca(QString()); });
    EXPECT_EQ(coluna, 1);
    EXPECT_EQ(primeira, QStringLiteral("ZETA"));
    roda([](TdfmPesquisar &p) { p.Pesquisar_Pessoa(QString()); });
    EXPECT_EQ(coluna, -1) << "persons keep the query's order by name";
    EXPECT_EQ(primeira, valor(QStringLiteral("SELECT pes_nome FROM pessoa ORDER BY pes_nome LIMIT 1")));
}

TEST_F(PesquisarTest, BoundPainterShowsInactiveProductsOnRed)
{
    admin->exec(
        QStringLiteral("INSERT INTO produto (id, pro_codigo, pro_descricao, pro_ativo, id_unidade_medida) SELECT "
                       "v.id, v.codigo, v.descricao, v.ativo, (SELECT min(id) FROM unidade_medida) FROM (VALUES "
                       "(99721, 'A1', 'PRODUTO ATIVO XYZ', true), (99722, 'A2', 'PRODUTO INATIVO XYZ', false)) "
                       "v(id, codigo, descricao, ativo)"));
    QMap<QString, QVariant> fundo;
    resposta = [&](TdfmPesquisar *p) {
        for (int r = 0; r < p->filtro->rowCount(); ++r)
            fundo[p->filtro->index(r, 2).data().toString()] = p->filtro->index(r, 2).data(Qt::BackgroundRole);
        return int(QDialog::Rejected);
    };
    roda([](TdfmPesquisar &p) {
        p.gridDBTableView1CustomDrawCell();
        p.Pesquisar_produto(QStringLiteral("xyz"));
    });
    ASSERT_EQ(fundo.size(), 2);
    EXPECT_EQ(fundo.value(QStringLiteral("PRODUTO INATIVO XYZ")).value<QColor>(), QColor(255, 102, 102));
    EXPECT_FALSE(fundo.value(QStringLiteral("PRODUTO ATIVO XYZ")).isValid());
}

TEST_F(PesquisarTest, BatchPresetsShowTheDefaultBatchOfANewProduct)
{
    const int produto =
        conta(QStringLiteral("INSERT INTO produto (pro_codigo, pro_descricao, id_unidade_medida) VALUES "
                             "('L1', 'PRODUTO COM LOTE', 1) RETURNING id"));
    const QString lote = valor(QStringLiteral("SELECT id FROM produto_lote WHERE id_produto = %1").arg(produto));
    roda([&](TdfmPesquisar &p) { p.Pesquisar_partida(QString::number(produto)); });
    EXPECT_EQ(linhas, QList<QStringList>({{lote, QStringLiteral("PADRÃO")}}));
    roda([&](TdfmPesquisar &p) { p.Pesquisar_lote_produto(produto); });
    EXPECT_EQ(linhas, QList<QStringList>({{lote, QStringLiteral("CFOP:0 PAR: LOTE: VCTO:"), QStringLiteral("0")}}));
}
