// The NFS-e road as the clerk walks it: the editor stores the whole NFS-e, the management window finds it and
// sends its RPS once; the editor's service look-up and "Adicionar"; the management window's refusals.
#include "core/uJanelas.h"
#include "services/uJanelasNfse.h"
#include "services/unNFSeGerencial.h"
#include "services/unNfSeGerencialAltera.h"
#include "services/unNFSeGerencialNovo.h"
#include "services/unServicoEmpresa.h"
#include "services/tests/NfseTeste.h"

#include "core/data/DBQuery.h"
#include "core/unPesquisar.h"
#include "testing/RespostaPesquisa.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

using namespace nfseteste;

namespace
{
// Fixture for company 51: its SetUp runs on top of the shared NFS-e fixture and leaves one service
// linked to the company and one not. Digita writes into an editor field by column name, and
// Preenche uses it to build a complete note that passes every check on saving, so a test can spoil
// one field and know which refusal to expect.
class NFSeGerencialTest : public TTesteNfse
{
protected:
    void SetUp() override
    {
        TTesteNfse::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be looked at again here. Without this line the code below would go on to use a module
        // and a connection that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The windows and the tests meet in this global module: the editor adds services to its
        // qrServicos and the tests read them back from there.
        dmNfse = modulo.get();
        // This is the user's own company. The service look-up accepts only services linked to it,
        // and the management window starts with it chosen.
        dm->EmpresaID = 51;
        // The codes are stored with a dot, '05.09', while the editor shows and stores "0509" and
        // the lot sent carries "05.09" again. Both forms are checked further down.
        admin->exec(QStringLiteral("INSERT INTO servicos (id, ser_codigo, ser_prec, ser_cnae, ser_descricao) VALUES "
                                   "(990501, '05.09', '', '', 'ZZBanho e tosa de animais'), (990502, '05.08', '', '', "
                                   "'ZZVeterinária')"));
        // Must exist before the click below, so that a message the window raises gets its Yes
        // instead of waiting for a person.
        TRespostaAutomatica r(mrYes);
        TdfmServicosEmpresa w;
        w.show();
        w.cbEmpresa->setCurrentIndex(w.cbEmpresa->findData(51));
        // Narrows the available services to 990501, which makes row 0 the right one to add. 990502
        // does not match the text and so stays unlinked, as the look-up test needs.
        w.edPesquisaDisponiveis->setText(QStringLiteral("zzbanho"));
        w.grdDisponiveis->setCurrentIndex(w.grdDisponiveis->model()->index(0, 0));
        w.btAdicionarServico->click();
    }

    // Finds the editor for a column and writes to it according to its widget kind. For a combo box
    // the text is the item's data as a number, not its caption: "2" for issretido picks the item
    // whose data is 2. The ASSERT leaves only this function, so after a missing editor the caller
    // carries on with the next field, with the failure recorded.
    static void Digita(TdfmNFSeGerencialNovo &e, const char *campo, const QString &texto)
    {
        QWidget *w = e.Editor(QString::fromLatin1(campo));
        ASSERT_NE(w, nullptr) << campo;
        if (auto *l = qobject_cast<QLineEdit *>(w))
            l->setText(texto);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            m->setPlainText(texto);
        else if (auto *c = qobject_cast<QComboBox *>(w))
            c->setCurrentIndex(c->findData(texto.toInt()));
    }

    // A new NFS-e typed in the editor for company 51: 1000,00 less 100,00 and 50,00 at 0,05.
    void Preenche(TdfmNFSeGerencialNovo &e, bool comEmpresa = true)
    {
        // Starts a new note, so whatever the editor held before is dropped. That is why it comes
        // first, and why calling Preenche on an editor already in use gives the same note as on a
        // fresh one.
        e.Carrega(-1);
        // The company is chosen before any field is typed, so typed values win over whatever the
        // choice fills in. With comEmpresa false this step is left out, which is how the missing
        // company refusal is reached.
        if (comEmpresa)
            e.cbEmpresa->setCurrentIndex(e.cbEmpresa->findData(51));
        // Amounts are typed the Brazilian way, with a dot for thousands and a comma for decimals.
        // "simplesnacional" is left out on purpose of no typed value: it keeps what the chosen
        // company gives it, and a later test depends on that.
        const struct
        {
            const char *campo, *texto;
        } campos[] = {{"razaosocialprestador", "AGRO PET LTDA"},
                      {"cnpjprestador", "11222333000181"},
                      {"inscricaoprestador", "123456"},
                      {"enderecoprestador", "Rua das Flores"},
                      {"numeroenderecoprestador", "100"},
                      {"bairroprestador", "Centro"},
                      {"cidadeprestador", "5103403"},
                      {"ufprestador", "MT"},
                      {"cepprestador", "78005000"},
                      {"indicacaocpfcnpj", "1"},
                      {"cpfcnpjtomador", "12345678909"},
                      {"razaosocialtomador", "MARIA DA SILVA"},
                      {"enderecotomador", "Avenida Paulista"},
                      {"numeroenderecotomador", "1000"},
                      {"bairrotomador", "Bela Vista"},
                      {"cidadetomador", "3550308"},
                      {"uftomador", "SP"},
                      {"ceptomador", "01310100"},
                      {"codigomunicipiogerador", "5103403"},
                      {"ufgerador", "MT"},
                      {"codigoobra", "CEI123"},
                      {"art", "ART456"},
                      {"valorservicos", "1.000,00"},
                      {"valordeducoes", "100,00"},
                      {"valordescontoincodicionado", "50,00"},
                      {"aliquotaservicos", "0,05"},
                      {"itemlistaservico", "0509"},
                      {"issretido", "2"},
                      {"municipioprestacaoservico", "5103403"},
                      {"discriminacao", "Banho e tosa"}};
        for (const auto &c : campos)
            Digita(e, c.campo, QString::fromUtf8(c.texto));
    }
};
} // namespace

// Follows one note through its life: saved, reopened and changed, sent as an RPS, then sent again
// as a substitute. Each stage works on the rows left by the one before, so the order of the blocks
// matters.
TEST_F(NFSeGerencialTest, EditorGuardaANotaInteiraEOGerencialEnviaSeuRpsUmaVez)
{
    TRespostaAutomatica r(mrYes);
    TdfmNFSeGerencialNovo e;
    Preenche(e);
    e.btSalvar->click();
    // Comparing the whole list, not just looking for the text, also proves that no other message
    // or question came up while saving.
    ASSERT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
    // Fatal on purpose: the reads that follow have no WHERE and mean this note only while it is
    // the single row.
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 1);
    const qint64 id = valor(QStringLiteral("SELECT id FROM nfse")).toLongLong();
    EXPECT_EQ(valor(QStringLiteral("SELECT id_empresa FROM nfse")).toInt(), 51);
    // Each part of the note gets its own row even when nothing was typed for it: no intermediary
    // field is in Preenche, yet nfse_intermediario must have one.
    for (const char *t :
         {"nfse_servico", "nfse_prestador", "nfse_tomador", "nfse_gerador", "nfse_intermediario", "nfse_const_civil"})
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM %1 WHERE id_nfse = %2").arg(QLatin1String(t)).arg(id)), 1)
            << t;
    // "1.000,00" has to arrive as 1000. Reading the dot as a decimal point would store 1.
    EXPECT_EQ(valor(QStringLiteral("SELECT valorservicos FROM nfse_servico")).toDouble(), 1000.0);
    EXPECT_EQ(valor(QStringLiteral("SELECT aliquotaservicos FROM nfse_servico")).toDouble(), 0.05);
    // The postal code is kept as a number, so the typed "01310100" loses its leading zero and
    // reads back as 1310100.
    EXPECT_EQ(valor(QStringLiteral("SELECT ceptomador FROM nfse_tomador")).toInt(), 1310100);
    EXPECT_EQ(valor(QStringLiteral("SELECT codigoobra FROM nfse_const_civil")), QStringLiteral("CEI123"));

    // Opened again, it shows what was stored; a change is stored over it, not beside it.
    {
        TdfmNFSeGerencialNovo e2;
        e2.Carrega(id);
        auto *nome = qobject_cast<QLineEdit *>(e2.Editor(QStringLiteral("razaosocialtomador")));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->text(), QStringLiteral("MARIA DA SILVA"));
        EXPECT_EQ(qobject_cast<QLineEdit *>(e2.Editor(QStringLiteral("valorservicos")))->text().toDouble(), 1000.0);
        EXPECT_EQ(e2.cbEmpresa->currentData().toInt(), 51);
        nome->setText(QStringLiteral("MARIA SOUZA"));
        r.textos.clear();
        e2.btSalvar->click();
        EXPECT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
        // Saving a reopened note must update its row and its child rows. A count of 2 in either
        // table would mean an insert.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_tomador")), 1);
        EXPECT_EQ(valor(QStringLiteral("SELECT razaosocialtomador FROM nfse_tomador")), QStringLiteral("MARIA SOUZA"));
    }

    // The management window lists it for the company and sends it.
    notaAtual = id;
    // The web service's reply has to be in place before the button is pressed, since the click
    // sends the lot at once.
    Responder("RecepcionarLoteRps.xml", Resposta("RecepcionarLoteRps", kRecibo));
    TdfmNFSeGerencial g;
    g.show();
    // The list is filled by the search, not by choosing the company, so both steps are needed
    // before a note can be sent.
    g.cbEmpresa->setCurrentIndex(g.cbEmpresa->findData(51));
    g.btPesquisar->click();
    ASSERT_EQ(g.qrNotas->recordCount(), 1);
    r.textos.clear();
    g.btGerarRPS->click();
    // One question only: the note has no RPS yet, so the one about a substitute must not appear.
    EXPECT_EQ(r.textos, QStringList{QStringLiteral("Gerar RPS ?")});
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 1);
    const qint64 rps = valor(QStringLiteral("SELECT id FROM nfse_rps")).toLongLong();
    // The note points to its current RPS by holding the id of the nfse_rps row in numerorps.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse")).toLongLong(), rps);
    const std::string lote = Lote(1);
    // The lot must hold against the ABRASF schema as a whole. The text searches after it only
    // check two values worked out from the note.
    EXPECT_EQ(ValidarSchema(lote, "nfse/ABRASF/nfse_v2_04.xsd"), "") << lote;
    // 1000.00 less 100.00 of deductions and 50.00 of unconditional discount leaves 850.00, and
    // 850.00 x 0.05 = 42.50.
    EXPECT_NE(lote.find("<ValorIss>42.50</ValorIss>"), std::string::npos) << lote;
    EXPECT_NE(lote.find("<ItemListaServico>05.09</ItemListaServico>"), std::string::npos) << lote;
    EXPECT_EQ(ContaPDF(pdf.Caminho()), 1);

    // A Yes sends a substitute RPS naming the first as the one it replaces; the list shows the new number.
    r.textos.clear();
    // The same click now takes the other path, because numerorps of the note is already filled.
    g.btGerarRPS->click();
    // Fatal because the next line reads the second text, which must exist.
    ASSERT_EQ(r.textos.size(), 2);
    EXPECT_EQ(r.textos[1], QStringLiteral("Já existe um RPS para esta nota, deseja gerar um RPS substituto?"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 2);
    const qint64 novo = valor(QStringLiteral("SELECT max(id) FROM nfse_rps")).toLongLong();
    // The link runs from new to old: the newer row names the first RPS, and the note itself moves
    // on to the newer one.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorpssubstituto FROM nfse_rps WHERE id = %1").arg(novo)).toLongLong(),
              rps);
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse")).toLongLong(), novo);
    // No new search is made here, so the window has to refresh its own list after sending.
    EXPECT_EQ(g.qrNotas->value(QStringLiteral("numerorps")).toLongLong(), novo);
}

TEST_F(NFSeGerencialTest, SemEmpresaOuSemPrestadorNadaEGuardado)
{
    // With empresa false the note is complete apart from the company and apaga is null. In the
    // other cases apaga names the single field emptied after a full fill, so only one refusal can
    // apply.
    const struct
    {
        bool empresa;
        const char *apaga;
        const char *mensagem;
    } casos[] = {{false, nullptr, "Selecione uma empresa"},
                 {true, "cnpjprestador", "Informe o CNPJ do prestador."},
                 {true, "itemlistaservico", "Informe o item da lista de serviços de cada serviço."},
                 {true, "ufgerador", "Informe o município e a UF do órgão gerador."},
                 {true, "art", "Informe a ART da obra."}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mensagem);
        TRespostaAutomatica r(mrYes);
        TdfmNFSeGerencialNovo e;
        Preenche(e, c.empresa);
        if (c.apaga)
            Digita(e, c.apaga, QString());
        e.btSalvar->click();
        EXPECT_EQ(r.textos, QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 0);
        // The child table is checked as well, because a refusal must leave no part of the note
        // behind.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_servico")), 0);
        // What was typed stays: completed, the same note is stored.
        if (!c.empresa)
            e.cbEmpresa->setCurrentIndex(e.cbEmpresa->findData(51));
        // qstrcmp accepts a null pointer and reports it as different, so the case without a field
        // name simply does not enter here.
        if (qstrcmp(c.apaga, "cnpjprestador") == 0)
            Digita(e, c.apaga, QStringLiteral("11222333000181"));
        // Only the company and the CNPJ cases are completed and saved a second time. The other
        // three end with the refusal and leave the tables empty.
        if (!c.empresa || qstrcmp(c.apaga, "cnpjprestador") == 0)
        {
            r.textos.clear();
            e.btSalvar->click();
            EXPECT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
            EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse")), 1);
            // The next case expects an empty nfse table. The child tables are emptied before nfse,
            // the table their id_nfse refers to.
            admin->execScript(QStringLiteral(
                "DELETE FROM nfse_servico; DELETE FROM nfse_prestador; DELETE FROM nfse_tomador; DELETE FROM "
                "nfse_gerador; DELETE FROM nfse_intermediario; DELETE FROM nfse_const_civil; DELETE FROM nfse;"));
        }
    }
}

// Covers the service picker of the editor: adding without a service chosen, adding one linked to
// the company, and looking up one that is not linked or has just lost its link.
TEST_F(NFSeGerencialTest, BuscaDeServicoSoTomaOsLigadosAEmpresaEAdicionarPedeUm)
{
    TRespostaAutomatica r(mrYes);
    TdfmNFSeGerencialNovo e;
    e.Carrega(-1);
    // Counts are compared with this starting figure, so the test does not depend on how many
    // service rows a new note begins with.
    const int linhas = dmNfse->qrServicos->recordCount();
    e.btAdicionarItem->click();
    EXPECT_EQ(r.textos, QStringList{QStringLiteral("Selecione um serviço")});
    EXPECT_EQ(dmNfse->qrServicos->recordCount(), linhas);

    // The look-up goes by the service's id and fills both fields. The code loses its dot on the
    // way: '05.09' becomes "0509".
    e.LocalizaServico(990501);
    EXPECT_EQ(e.edServicoCodigo->text(), QStringLiteral("0509"));
    EXPECT_EQ(e.edServicoDescricao->text(), QStringLiteral("ZZBanho e tosa de animais"));
    r.textos.clear();
    e.btAdicionarItem->click();
    EXPECT_TRUE(r.textos.isEmpty());
    ASSERT_EQ(dmNfse->qrServicos->recordCount(), linhas + 1);
    // Rows count from zero, so the old count is the position of the row just added: with 1 row
    // before, the new one is at position 1.
    dmNfse->qrServicos->setRecNo(linhas);
    EXPECT_EQ(dmNfse->qrServicos->value(QStringLiteral("itemlistaservico")).toString(), QStringLiteral("0509"));
    // A new service starts from zero amounts, ISS not withheld as 0 and the text "0"; the withheld ISS stays empty.
    for (const char *c :
         {"valorservicos", "valordeducoes", "valorpis", "valorcofins", "valorinss", "valorir", "valorcsll",
          "basecalculo", "aliquotaservicos", "valoriss", "valorliquidonfse", "outrasretencoes", "valorcredito",
          "issretido", "valordescontoincodicionado", "valordescontocodicionado", "municipioprestacaoservico"})
    {
        const QVariant v = dmNfse->qrServicos->value(QString::fromLatin1(c));
        // Checked apart from the value, since a null QVariant also turns into 0.0 and would pass
        // the next line.
        EXPECT_FALSE(v.isNull()) << c;
        EXPECT_EQ(v.toDouble(), 0.0) << c;
    }
    EXPECT_EQ(dmNfse->qrServicos->value(QStringLiteral("discriminacao")).toString().trimmed(), QStringLiteral("0"));
    EXPECT_TRUE(dmNfse->qrServicos->value(QStringLiteral("valorissretido")).isNull());

    // Not linked to the user's company (or no longer): both fields are cleared.
    e.LocalizaServico(990502);
    EXPECT_TRUE(e.edServicoCodigo->text().isEmpty());
    EXPECT_TRUE(e.edServicoDescricao->text().isEmpty());
    // Fills the fields again first. Otherwise they would still be empty from the failed look-up,
    // and the check after the link is removed would prove nothing.
    e.LocalizaServico(990501);
    // The link goes straight out of the table, behind the editor's back, so the look-up must ask
    // the database each time and not rely on an earlier result.
    admin->exec(QStringLiteral("DELETE FROM servico_empresa WHERE id_servico = 990501"));
    e.LocalizaServico(990501);
    EXPECT_TRUE(e.edServicoCodigo->text().isEmpty());
}

// Each button is pressed twice, before any search and after a search that finds nothing. Its
// wording differs between the two states and also between the buttons, down to the final full
// stop, and the list follows the order of the clicks.
TEST_F(NFSeGerencialTest, GerencialSemPesquisaOuSemNotaAvisa)
{
    TRespostaAutomatica r(mrYes);
    TdfmNFSeGerencial g;
    g.show();
    g.btAlterar->click();
    g.btGerarRPS->click();
    g.cbEmpresa->setCurrentIndex(g.cbEmpresa->findData(51));
    g.btPesquisar->click();
    g.btAlterar->click();
    g.btGerarRPS->click();
    EXPECT_EQ(r.textos,
              (QStringList{QStringLiteral("Nenhuma pesquisa realizada"), QStringLiteral("Nenhuma busca realizada."),
                           QStringLiteral("Nenhuma nota selecionada"), QStringLiteral("Nenhuma nota selecionada.")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 0);
}

namespace
{} // namespace

TEST_F(NFSeGerencialTest, BotoesDeBuscaPoemOQueAEscolhaDaNosCamposQueNomeiam)
{
    // São Paulo (row id 9001, IBGE 3550308) in SP (row id 35), beside Cuiabá of the fixture; a taker with a CNPJ,
    // an inactive first address and an active one with two phones.
    admin->execScript(QStringLiteral(
        "INSERT INTO uf (id, uf_sigla, uf_nome) SELECT 35, 'SP', 'São Paulo' WHERE NOT EXISTS (SELECT 1 FROM uf WHERE "
        "id = 35); INSERT INTO cidade (id, cid_nome, cid_codigo_ibge, id_uf) VALUES (9001, 'São Paulo', '3550308', "
        "35); INSERT INTO pessoa (id, pes_nome, pes_cnpj, pes_cpf, pes_im, pes_tipo_pessoa) VALUES (9101, 'PADARIA "
        "BOM PAO LTDA', '11444777000161', NULL, '778899', 'J'); INSERT INTO pessoa_endereco (id, id_pessoa, "
        "id_ti_tipo_endereco, pes_end_endereco, pes_end_ativo) VALUES (9201, 9101, 2001, 'Endereço antigo', false); "
        "INSERT INTO pessoa_endereco (id, id_pessoa, id_ti_tipo_endereco, pes_end_endereco, pes_end_numero, "
        "pes_end_complemento, pes_end_bairro, pes_end_cep, id_cidade, pes_end_ativo) VALUES (9202, 9101, 2001, "
        "'Rua Augusta', '250', 'Loja 2', 'Consolação', '01305000', 9001, true); INSERT INTO pessoa_telefone (id, "
        "id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone, pes_tel_principal) SELECT 9301, "
        "9202, id, '11', '3333-4444', false FROM tabela_item ORDER BY id LIMIT 1; INSERT INTO pessoa_telefone (id, "
        "id_pessoa_endereco, id_ti_tipo_telefone, pes_tel_ddd, pes_tel_telefone, pes_tel_principal) SELECT 9302, "
        "9202, id, '11', '98888-7777', true FROM tabela_item ORDER BY id LIMIT 1; INSERT INTO pessoa_email (id, "
        "id_pessoa_endereco, id_ti_departamento, pes_ema_email) SELECT 9401, 9202, id, 'compras@bompao.com.br' FROM "
        "tabela_item ORDER BY id LIMIT 1;"));
    TRespostaAutomatica r(mrYes);
    // Answers the search windows: Escolhe names the row to pick, and the next click on a look-up
    // button takes it.
    TRespostaPesquisa pesquisa;
    TdfmNFSeGerencialNovo e;
    e.Carrega(-1);
    // A missing editor, or one that is not a line edit, gives a marker text, so the comparison
    // fails with a readable message instead of reading through a null pointer.
    auto campo = [&e](const char *c) {
        auto *l = qobject_cast<QLineEdit *>(e.Editor(QString::fromLatin1(c)));
        return l ? l->text() : QStringLiteral("<sem editor>");
    };
    // The cases share one editor and run in order. Choosing a UF does not touch the city, so the
    // btUfPrestador case still expects 3550308 from the case before it. For the taker the active
    // address and the principal phone must win: '11' and '98888-7777' become "11988887777".
    const struct
    {
        QPushButton *botao;
        const char *escolha;
        std::vector<std::pair<const char *, const char *>> campos;
    } casos[] = {
        {e.btCidadePrestador, "9001", {{"cidadeprestador", "3550308"}, {"ufprestador", "SP"}}},
        {e.btUfPrestador, "51", {{"ufprestador", "MT"}, {"cidadeprestador", "3550308"}}},
        {e.btMunicipioServico, "5103403", {{"municipioprestacaoservico", "5103403"}}},
        {e.btMunicipioGerador, "9001", {{"codigomunicipiogerador", "3550308"}, {"ufgerador", "SP"}}},
        {e.btUfGerador, "51", {{"ufgerador", "MT"}, {"codigomunicipiogerador", "3550308"}}},
        {e.btPessoa,
         "9101",
         {{"cpfcnpjtomador", "11444777000161"},
          {"inscricaomunicipaltomador", "778899"},
          {"razaosocialtomador", "PADARIA BOM PAO LTDA"},
          {"enderecotomador", "Rua Augusta"},
          {"numeroenderecotomador", "250"},
          {"complementoenderecotomador", "Loja 2"},
          {"bairrotomador", "Consolação"},
          {"cidadetomador", "3550308"},
          {"uftomador", "SP"},
          {"ceptomador", "01305000"},
          {"telefonetomador", "11988887777"},
          {"emailtomador", "compras@bompao.com.br"}}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.escolha);
        // Set before the click, because the look-up opens and is answered inside it.
        pesquisa.Escolhe(QString::fromLatin1(c.escolha));
        c.botao->click();
        for (const auto &[nome, esperado] : c.campos)
            EXPECT_EQ(campo(nome), QString::fromUtf8(esperado)) << nome;
    }
    auto *indicacao = qobject_cast<QComboBox *>(e.Editor(QStringLiteral("indicacaocpfcnpj")));
    ASSERT_NE(indicacao, nullptr);
    // The person chosen has a CNPJ, so the indicator moves to 2. Preenche uses 1 together with a
    // CPF.
    EXPECT_EQ(indicacao->currentData().toInt(), 2);

    // Giving up the look-up leaves what is there.
    pesquisa.Escolhe(QStringLiteral("nenhuma"));
    e.btCidadePrestador->click();
    e.btPessoa->click();
    EXPECT_EQ(campo("cidadeprestador"), QStringLiteral("3550308"));
    EXPECT_EQ(campo("razaosocialtomador"), QStringLiteral("PADARIA BOM PAO LTDA"));

    // What the look-ups filled is what "Salvar" stores.
    Preenche(e);
    // Preenche has just put back MARIA DA SILVA and Cuiabá, so the values read from the tables
    // below can only have come from these two look-ups.
    pesquisa.Escolhe(QStringLiteral("9101"));
    e.btPessoa->click();
    pesquisa.Escolhe(QStringLiteral("9001"));
    e.btMunicipioGerador->click();
    e.btSalvar->click();
    ASSERT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT cpfcnpjtomador FROM nfse_tomador")), QStringLiteral("11444777000161"));
    EXPECT_EQ(valor(QStringLiteral("SELECT indicacaocpfcnpj FROM nfse_tomador")).toInt(), 2);
    // "01305000" shown in the field is stored as the number 1305000, like any postal code here.
    EXPECT_EQ(valor(QStringLiteral("SELECT ceptomador FROM nfse_tomador")).toInt(), 1305000);
    EXPECT_EQ(valor(QStringLiteral("SELECT codigomunicipiogerador FROM nfse_gerador")).toInt(), 3550308);
    EXPECT_EQ(valor(QStringLiteral("SELECT ufgerador FROM nfse_gerador")), QStringLiteral("SP"));
}

TEST_F(NFSeGerencialTest, NotaComRpsSoOuveAPerguntaDoSubstitutoEUmNaoNadaFaz)
{
    NotaEnviada();
    ASSERT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 1);
    // Sending the first RPS already produced requests, so the count is taken now and compared at
    // the end: a No must not reach the web service at all.
    const size_t pedidos = servico->Requisicoes().size();
    TdfmNFSeGerencial g;
    g.show();
    g.cbEmpresa->setCurrentIndex(g.cbEmpresa->findData(51));
    g.btPesquisar->click();
    ASSERT_EQ(g.qrNotas->recordCount(), 1);
    QStringList perguntas;
    TRespostaModal<TdfmMsg> simNao([&perguntas](TdfmMsg *m) {
        perguntas << m->lblTexto->text();
        // The text is added before the answer is chosen, so a size of 1 means the first question,
        // answered Yes, and the second gets No.
        m->done(perguntas.size() == 1 ? mrYes : mrNo);
    });
    g.btGerarRPS->click();
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("Gerar RPS ?"),
                                      QStringLiteral("Já existe um RPS para esta nota, deseja gerar um RPS "
                                                     "substituto?")}));
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse_rps")), 1);
    EXPECT_EQ(servico->Requisicoes().size(), pedidos);
}

// Records by hand what the city hall answered for a note. Three notes are needed: one with no RPS,
// one that receives the answer and one that later tries to reuse the same number.
TEST_F(NFSeGerencialTest, ManutencaoGuardaARespostaDaPrefeituraERecusaOQueNaoServe)
{
    TRespostaAutomatica r(mrYes);
    const qint64 semRps = Nota(QStringLiteral("0.05"), 2, 0);
    const qint64 id = NotaEnviada();
    const qint64 outra = NotaEnviada();
    ASSERT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('\n')).toStdString();

    // Reached from the management window for the chosen note.
    TdfmNFSeGerencial g;
    g.show();
    g.cbEmpresa->setCurrentIndex(g.cbEmpresa->findData(51));
    g.btPesquisar->click();
    ASSERT_EQ(g.qrNotas->recordCount(), 3);
    // Row 1 is the middle of the three notes, which is the one in id whether the list runs up or
    // down by id.
    g.grdNotas->setCurrentIndex(g.grdNotas->model()->index(1, 0));
    g.btManutencao->click();
    ASSERT_NE(dfmNFSeGerencialAltera, nullptr);
    // A guarded pointer, which turns null by itself when the window is destroyed. The end of the
    // test relies on this.
    QPointer<TdfmNFSeGerencialAltera> w = dfmNFSeGerencialAltera;
    auto digita = [&w](const char *numero, const char *codigo, const char *data, const char *substituida) {
        w->edNumeroNfse->setText(QString::fromLatin1(numero));
        w->edCodigoVerificacao->setText(QString::fromLatin1(codigo));
        w->edDataEmissao->setText(QString::fromLatin1(data));
        w->edNumeroSubstituida->setText(QString::fromLatin1(substituida));
    };
    // Each row spoils one thing and keeps the rest valid. "0" is all digits and still refused,
    // 31/02/2024 is no calendar date, and 14/03/2024 23:59:59 falls one second before the day of
    // the RPS.
    const struct
    {
        const char *numero, *codigo, *data, *substituida, *recusa;
    } casos[] = {
        {"", "AB12CD34", "15/03/2024 10:30:00", "", "Informe o número da NFS-e (somente dígitos, até 15)."},
        {"2024A", "AB12CD34", "15/03/2024 10:30:00", "", "Informe o número da NFS-e (somente dígitos, até 15)."},
        {"0", "AB12CD34", "15/03/2024 10:30:00", "", "Informe o número da NFS-e (somente dígitos, até 15)."},
        {"202400000000123", " ", "15/03/2024 10:30:00", "",
         "Informe o código de verificação da NFS-e (até 9 caracteres)."},
        {"202400000000123", "AB12CD34", "31/02/2024", "",
         "Data de emissão da NFS-e inválida: use dd/mm/aaaa hh:mm:ss."},
        {"202400000000123", "AB12CD34", "14/03/2024 23:59:59", "",
         "A NFS-e não pode ter sido emitida antes do RPS (15/03/2024)."},
        {"202400000000123", "AB12CD34", "01/01/2999 10:00:00", "", "A data de emissão da NFS-e não pode ser futura."},
        {"202400000000123", "AB12CD34", "15/03/2024 10:30:00", "12x", "Número da NFS-e substituída inválido."},
        {"202400000000123", "AB12CD34", "15/03/2024 10:30:00", "202400000000123",
         "Uma NFS-e não substitui a si mesma."},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.recusa);
        digita(c.numero, c.codigo, c.data, c.substituida);
        r.textos.clear();
        w->btSalvar->click();
        EXPECT_EQ(r.textos, QStringList{QString::fromUtf8(c.recusa)});
        // A note with no answer yet holds 0 in numeronfse, so this counts the notes that got a
        // number.
        EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse WHERE numeronfse <> 0")), 0);
    }

    // The replaced number belongs to none of the stored notes and is still accepted: only its
    // form, and its being different from the note's own number, were refused above.
    digita("202400000000123", "AB12CD34", "15/03/2024 10:30:00", "202400000000099");
    r.textos.clear();
    w->btSalvar->click();
    ASSERT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
    EXPECT_EQ(valor(QStringLiteral("SELECT numeronfse FROM nfse WHERE id = %1").arg(id)),
              QStringLiteral("202400000000123"));
    // Trimmed because the comparison is about the code, not about blanks the column may add after
    // it.
    EXPECT_EQ(valor(QStringLiteral("SELECT trim(codigoverific) FROM nfse WHERE id = %1").arg(id)),
              QStringLiteral("AB12CD34"));
    EXPECT_EQ(valor(QStringLiteral("SELECT numerosubstituida FROM nfse WHERE id = %1").arg(id)),
              QStringLiteral("202400000000099"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(extract(epoch FROM dataemissaonfse) AS bigint) FROM nfse WHERE id = %1")
                        .arg(id))
                  .toLongLong(),
              QDateTime(QDate(2024, 3, 15), QTime(10, 30)).toSecsSinceEpoch());
    // Nothing else of the note changed.
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse WHERE numeronfse <> 0")), 1);
    // This note was sent before the other one, so its RPS has the lowest id. Recording the answer
    // must leave that link alone.
    EXPECT_EQ(valor(QStringLiteral("SELECT numerorps FROM nfse WHERE id = %1").arg(id)).toLongLong(),
              valor(QStringLiteral("SELECT min(id) FROM nfse_rps")).toLongLong());

    // Opened again it shows what was stored.
    ASSERT_TRUE(w->Carrega(id));
    EXPECT_EQ(w->edNumeroNfse->text(), QStringLiteral("202400000000123"));
    EXPECT_EQ(w->edDataEmissao->text(), QStringLiteral("15/03/2024 10:30:00"));

    // The same municipal number on another note of the company is refused; a note without RPS has no answer.
    ASSERT_TRUE(w->Carrega(outra));
    digita("202400000000123", "ZZ99", "16/03/2024 08:00:00", "");
    r.textos.clear();
    w->btSalvar->click();
    // The refusal names the note that already holds the number, so the clerk can go and find it.
    EXPECT_EQ(r.textos,
              QStringList{QStringLiteral("A NFS-e número 202400000000123 já está registrada na nota %1.").arg(id)});
    ASSERT_TRUE(w->Carrega(semRps));
    // A number not yet used, so the refusal can only come from the missing RPS. The note still
    // loads, and it is saving that is refused.
    digita("202400000000124", "ZZ99", "16/03/2024 08:00:00", "");
    r.textos.clear();
    w->btSalvar->click();
    EXPECT_EQ(r.textos,
              QStringList{QStringLiteral("A nota ainda não tem RPS: gere e envie o RPS antes de informar a NFS-e.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM nfse WHERE numeronfse <> 0")), 1);

    // Closing drops the data module's NFS-e queries.
    w->close();
    EXPECT_FALSE(modulo->qrNfse->active());
    // A window deleted through deleteLater waits for an event loop, and none runs here. Delivering
    // the deferred deletions by hand lets the two pointers below be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(dfmNFSeGerencialAltera.isNull());
}

// Runs without the fixture, as it only reads the register of windows. It checks that each class
// name has a creating function but calls none of them, so no window is built.
TEST(JanelasNfse, AsTresJanelasEAManutencaoSaoAbertasPeloNomeDaClasse)
{
    RegistraJanelasNfse();
    for (const char *classe : {"TdfmServicosEmpresa", "TdfmNFSeGerencial", "TdfmNFSeGerencialAltera"})
    {
        SCOPED_TRACE(classe);
        TJanelaRegistrada *j = JanelaRegistrada(QString::fromLatin1(classe));
        ASSERT_NE(j, nullptr);
        ASSERT_TRUE(j->cria);
    }
    const QStringList registradas = JanelasRegistradas();
    EXPECT_TRUE(registradas.contains(QStringLiteral("TdfmNFSeGerencialAltera")));
}

// The console starts with the user's company chosen; a new note answers "Simples Nacional" by the regime of the
// company chosen for it (Simples Nacional with or without excess: yes; normal regime: no).
TEST_F(NFSeGerencialTest, ConsoleStartsWithTheUsersCompanyAndANewNoteTakesItsRegime)
{
    TdfmNFSeGerencial g;
    g.show();
    // Nothing was chosen or searched in this window, so the 51 comes from the company set in
    // SetUp.
    EXPECT_EQ(g.cbEmpresa->currentData().toInt(), 51);

    const struct
    {
        int crt, simples;
    } casos[] = {{1, 1}, {2, 1}, {3, 2}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.crt);
        // The regime is changed before the editor is created and the company chosen, so that
        // choice sees the new value.
        admin->exec(QStringLiteral("UPDATE empresa SET emp_crt = %1 WHERE id = 51").arg(c.crt));
        TdfmNFSeGerencialNovo e;
        Preenche(e);
        auto *simples = qobject_cast<QComboBox *>(e.Editor(QStringLiteral("simplesnacional")));
        ASSERT_NE(simples, nullptr);
        // Preenche never types this field, so the value can only come from the regime of company
        // 51: 1 is the yes and 2 the no.
        EXPECT_EQ(simples->currentData().toInt(), c.simples);
        TRespostaAutomatica r(mrYes);
        e.btSalvar->click();
        ASSERT_EQ(r.textos, QStringList{QStringLiteral("Salvo com sucesso.")});
        // Has no WHERE and relies on a single note being stored, which is why every pass empties
        // the tables at its end.
        EXPECT_EQ(valor(QStringLiteral("SELECT simplesnacional FROM nfse")).toInt(), c.simples);
        admin->execScript(QStringLiteral(
            "DELETE FROM nfse_servico; DELETE FROM nfse_prestador; DELETE FROM nfse_tomador; DELETE FROM "
            "nfse_gerador; DELETE FROM nfse_intermediario; DELETE FROM nfse_const_civil; DELETE FROM nfse;"));
    }
}

// The editor on a 1366 x 768 screen (less the task bar): it fits with its buttons, and each field is wide enough
// for what it shows (the date-time of the note whole, not "4:15").
TEST_F(NFSeGerencialTest, EditorFitsTheScreenWithReadableFields)
{
    TdfmNFSeGerencialNovo e;
    e.Carrega(-1);
    e.show();
    // Lets the pending show and layout events run. Before that the sizes read below might not be
    // the final ones.
    QCoreApplication::processEvents();
    const QSize tamanho = e.size();
    EXPECT_LE(tamanho.width(), 1366);
    // 768 less 40 pixels for the task bar.
    EXPECT_LE(tamanho.height(), 728);
    // The button's corner is translated into the editor's coordinates, since it may sit inside
    // inner panels, and its whole rectangle must lie within the window.
    for (QPushButton *b : {e.btSalvar, e.btFechar})
        EXPECT_TRUE(e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size()))) << b->text().toStdString();
    auto *data = qobject_cast<QLineEdit *>(e.Editor(QStringLiteral("dataemissaonfse")));
    ASSERT_NE(data, nullptr);
    // An empty text would need almost no width and let the next check pass for nothing, so a new
    // note must come with its date filled.
    ASSERT_FALSE(data->text().isEmpty());
    EXPECT_GE(data->width(), data->fontMetrics().horizontalAdvance(data->text()) + 6) << data->text().toStdString();
    for (QLineEdit *l : e.findChildren<QLineEdit *>())
    {
        // Hidden fields, such as those on a page not being shown, may not have been given their
        // real width yet.
        if (!l->isVisible())
            continue;
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(QStringLiteral("0000000")))
            << l->objectName().toStdString();
    }
    // Saves a picture of the editor only when the variable names a folder. An ordinary run writes
    // no file.
    if (const QString pasta = qEnvironmentVariable("KIVO_TELAS"); !pasta.isEmpty())
        e.grab().save(pasta + QStringLiteral("/nfse_editor.png"));
}
