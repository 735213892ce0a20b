// The company services window as the clerk uses it: the catalogue services not yet linked to the chosen company,
// the company's own, their counts and searches; and the editor's look-up listing only the company's services.
#include "services/unServicoEmpresa.h"

#include "core/data/DBQuery.h"
#include "core/unPesquisar.h"
#include "testing/DMTeste.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

namespace
{
class ServicosEmpresaTest : public TTesteComDM
{
protected:
    void SetUp() override
    {
        KIVO_REQUIRE_DATABASE();
        prepara(bdEsquema);
        // The ZZ prefix sets these three apart from whatever the catalogue already holds, so
        // searches starting with it have known counts.
        admin->execScript(QStringLiteral(
            "INSERT INTO empresa (id, emp_nome, emp_fantasia, emp_crt) VALUES (61, 'AGRO PET LTDA', 'AGRO PET', 1), "
            "(62, 'CLINICA VET LTDA', 'CLINICA', 1);"
            "INSERT INTO servicos (id, ser_codigo, ser_prec, ser_cnae, ser_descricao) VALUES "
            "(990501, '05.09', '', '', 'ZZBanho e tosa de animais'), "
            "(990502, '05.08', '', '', 'ZZVeterinária e congêneres'), "
            "(990503, '05.01', '', '', 'ZZHospedagem de animais');"));
        // Counted after the insert, so it includes the three rows above and the tests do not
        // depend on the size of the catalogue.
        total = conta(QStringLiteral("SELECT count(*) FROM servicos"));
    }

    // Finds the entry by the company id stored as its data, not by its position. An id that is not
    // listed gives -1, which leaves no company chosen.
    void Escolhe(TdfmServicosEmpresa &w, int empresa) { w.cbEmpresa->setCurrentIndex(w.cbEmpresa->findData(empresa)); }
    // Types the search as the clerk does and chooses the first row of the available list.
    void AdicionaPrimeiro(TdfmServicosEmpresa &w, const QString &busca)
    {
        // keyClicks adds to what the field holds, so text left from an earlier search would be
        // searched together with the new one.
        w.edPesquisaDisponiveis->clear();
        QTest::keyClicks(w.edPesquisaDisponiveis, busca);
        // Row 0 is the wanted service only if busca narrows the list to it, so callers pass text
        // that a single service matches.
        w.grdDisponiveis->setCurrentIndex(w.grdDisponiveis->model()->index(0, 0));
        w.btAdicionarServico->click();
    }
    // The label is compared whole, so its wording in the window has to stay exactly like this.
    static QString Total(int n) { return QStringLiteral("Total Registro: %1").arg(n); }
    // Reads column 0, the service id, from the rows loaded at the moment; a search still in force
    // hides services from it.
    static bool Oferece(TDBQuery *q, int servico)
    {
        for (int i = 0; i < q->recordCount(); ++i)
            if (q->value(i, 0).toInt() == servico)
                return true;
        return false;
    }

    int total = 0;
};
} // namespace

TEST_F(ServicosEmpresaTest, ServicoLigadoSaiDosDisponiveisEVoltaAoRemover)
{
    // Answers the window's messages in place of a person and keeps their texts, so it has to exist
    // before the first button is clicked.
    TRespostaAutomatica respostas(mrYes);
    TdfmServicosEmpresa w;
    w.show();
    Escolhe(w, 61);
    EXPECT_EQ(w.lbTotalDisponiveis->text(), Total(total));
    EXPECT_EQ(w.lbTotalEmpresa->text(), Total(0));

    AdicionaPrimeiro(w, QStringLiteral("zzbanho"));
    EXPECT_EQ(respostas.textos, QStringList{QStringLiteral("Adicionado com sucesso")});
    EXPECT_EQ(conta(QStringLiteral("SELECT count(*) FROM servico_empresa WHERE id_empresa = 61 AND id_servico = "
                                   "990501")),
              1);
    // Both lists reloaded unfiltered: the service moved from one to the other.
    EXPECT_EQ(w.lbTotalDisponiveis->text(), Total(total - 1));
    EXPECT_EQ(w.lbTotalEmpresa->text(), Total(1));
    EXPECT_FALSE(Oferece(w.qrDisponiveis, 990501));
    // ASSERT stops the test here if the list is empty, before the next line reads row 0.
    ASSERT_EQ(w.qrServicosEmpresa->recordCount(), 1);
    EXPECT_EQ(w.qrServicosEmpresa->value(0, 1).toString(), QStringLiteral("05.09"));

    // Searched again, it is not offered for the same company; another company still has it.
    w.edPesquisaDisponiveis->clear();
    // In capitals this time, while the service was added with the search in lower case.
    QTest::keyClicks(w.edPesquisaDisponiveis, QStringLiteral("ZZBANHO"));
    EXPECT_EQ(w.qrDisponiveis->recordCount(), 0);
    Escolhe(w, 62);
    // The search field still held ZZBANHO when the company changed, so the full count also shows
    // that the change drops the filter; kept, it would leave 1 row.
    EXPECT_EQ(w.qrDisponiveis->recordCount(), total);
    EXPECT_TRUE(Oferece(w.qrDisponiveis, 990501));
    EXPECT_EQ(w.lbTotalEmpresa->text(), Total(0));

    // Removed, it comes back, also for a window opened afresh.
    Escolhe(w, 61);
    w.grdEmpresa->setCurrentIndex(w.grdEmpresa->model()->index(0, 0));
    // Forgets the message of the adding, so the comparison below sees just the question and the
    // confirmation, in that order.
    respostas.textos.clear();
    w.btRemoverServico->click();
    EXPECT_EQ(respostas.textos,
              (QStringList{QStringLiteral("Confirma remover serviço ?"), QStringLiteral("Excluido com sucesso.")}));
    EXPECT_EQ(w.lbTotalDisponiveis->text(), Total(total));
    EXPECT_EQ(w.lbTotalEmpresa->text(), Total(0));
    // A second window loads its lists from the database, so the service being there shows the link
    // was deleted and not merely taken off the first window's lists.
    TdfmServicosEmpresa outra;
    outra.show();
    Escolhe(outra, 61);
    EXPECT_TRUE(Oferece(outra.qrDisponiveis, 990501));
}

TEST_F(ServicosEmpresaTest, PesquisaEstreitaSemDiferencaDeMaiusculasETomaOTextoAoPeDaLetra)
{
    TRespostaAutomatica respostas(mrYes);
    TdfmServicosEmpresa w;
    w.show();
    Escolhe(w, 61);
    // Blanks around the text are ignored: "  zz  " finds the three rows. The signs % and _ are
    // plain characters: as a LIKE wildcard "zz%" would find all three, but no description contains
    // it, so 0. A count of -1 means at least 2, since the catalogue may have services with
    // "animais" besides the two inserted here.
    const struct
    {
        const char *busca;
        int linhas;
    } casos[] = {{"zzhosp", 1}, {"ZZHOSPEDAGEM", 1}, {"  zz  ", 3}, {"zz%", 0}, {"zz_", 0}, {"animais", -1}};
    for (const auto &c : casos)
    {
        w.edPesquisaDisponiveis->clear();
        QTest::keyClicks(w.edPesquisaDisponiveis, QString::fromUtf8(c.busca));
        if (c.linhas >= 0)
            EXPECT_EQ(w.qrDisponiveis->recordCount(), c.linhas) << c.busca;
        else
            EXPECT_GE(w.qrDisponiveis->recordCount(), 2) << c.busca;
        // The label has to follow the filtered list, not the size of the catalogue.
        EXPECT_EQ(w.lbTotalDisponiveis->text(), Total(w.qrDisponiveis->recordCount())) << c.busca;
    }
    // The company's list has a search of its own.
    AdicionaPrimeiro(w, QStringLiteral("zzhosp"));
    AdicionaPrimeiro(w, QStringLiteral("zzbanho"));
    // Two services are linked by now, so 1 row shows that the filter works. The word stands inside
    // "ZZBanho", so the match is not tied to the start of the description.
    QTest::keyClicks(w.edPesquisaEmpresa, QStringLiteral("BANHO"));
    ASSERT_EQ(w.qrServicosEmpresa->recordCount(), 1);
    EXPECT_EQ(w.qrServicosEmpresa->value(0, 2).toString(), QStringLiteral("ZZBanho e tosa de animais"));
    EXPECT_EQ(w.lbTotalEmpresa->text(), Total(1));
}

TEST_F(ServicosEmpresaTest, PesquisaDeServicosListaOsDaEmpresa)
{
    {
        // The inner block closes the window and ends the automatic answers before the look-up
        // opens; the links remain in the database.
        TRespostaAutomatica respostas(mrYes);
        TdfmServicosEmpresa w;
        w.show();
        Escolhe(w, 61);
        AdicionaPrimeiro(w, QStringLiteral("zzbanho"));
        AdicionaPrimeiro(w, QStringLiteral("zzveter"));
        Escolhe(w, 62);
        AdicionaPrimeiro(w, QStringLiteral("zzhosp"));
    }
    QSet<int> vistos;
    // exibe is shared by all look-ups of the process, so the earlier value is kept and put back
    // below.
    const auto anterior = TdfmPesquisar::exibe;
    // Stands in for showing the dialog: it collects the ids from the loaded rows and returns
    // Rejected, as if the user had closed it without choosing.
    TdfmPesquisar::exibe = [&](TdfmPesquisar *p) {
        for (int i = 0; i < p->qrDados->recordCount(); ++i)
            vistos.insert(p->qrDados->value(i, 0).toInt());
        return int(QDialog::Rejected);
    };
    TdfmPesquisar p;
    p.Pesquisar_Servicos(QStringLiteral("61"));
    // The replacement holds a reference to vistos, a local of this test, so it must not stay
    // installed after the test ends.
    TdfmPesquisar::exibe = anterior;
    // Equality also rules out 990503, which is linked only to company 62. A set ignores the order
    // of the rows and any repeats.
    EXPECT_EQ(vistos, (QSet<int>{990501, 990502}));
}
