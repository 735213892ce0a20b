// A counter sale's boleto paid at the bank and settled from the bank's return file, through the program's own
// wiring: the sale saved with two on-account instalments and "Boleto bancário" ticked, its boletos generated and
// printed after the save, the remittance written in the remittance window, a Bradesco CNAB 400 return paying the
// first nosso número read in the return window, and "Baixar" settling the receivable into the open cashbox.
#include "app/uLigacoes.h"
#include "boleto/ZOVaCnab.h"
#include "core/uGridUtils.h"
#include "core/unDmRelatorios.h"
#include "finance/uBoletoBancario.h"
#include "finance/unBanco.h"
#include "finance/unContaBanco.h"
#include "finance/unDmFinanceiro.h"
#include "finance/unRemessa.h"
#include "finance/unRetorno.h"
#include "ledger/uRotinasBoleto.h"
#include "reports/ReportOutput.h"
#include "sales/tests/TesteVenda.h"
#include "testing/CnabVerificador.h"
#include "testing/RespostaAutomatica.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class BoletoVendaRetornoTest : public TTesteVenda
{
protected:
    void SetUp() override
    {
        TTesteVenda::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        ASSERT_TRUE(pasta.isValid());
        LigaModulos(); // the sale's boleto print goes to finance, as in the program
        // The delivered templates, the boleto layouts among them, as the structure run stores them.
        relatorios = std::make_unique<TDmRelatorios>();
        relatorios->EntregaModelos(TDmRelatorios::ModelosDoPrograma());
        // The company and the customer with the data a boleto and a remittance need.
        sql("UPDATE empresa SET emp_cnpj = '11222333000181', emp_endereco = 'RUA DA LOJA', emp_bairro = 'CENTRO', "
            "emp_cep = '01001000', id_cidade = (SELECT min(id) FROM cidade) WHERE id = 1");
        sql(QStringLiteral("UPDATE pessoa SET pes_cpf = '52998224725' WHERE id = :p"), {P("p", cliente)});
        sql(QStringLiteral("UPDATE pessoa_endereco SET pes_end_endereco = 'RUA DO CLIENTE', pes_end_numero = '10', "
                           "pes_end_bairro = 'BAIRRO', pes_end_cep = '01002000', id_cidade = (SELECT min(id) FROM "
                           "cidade) WHERE id = :e"),
            {P("e", enderecoCliente)});
        // Bank 237 in the bank register, on the user's default account (the one of the open cashbox) in the account
        // register; its boleto setting saved as the account register saves it.
        {
            TdfmBanco bancos;
            bancos.btnBuscarClick();
            bancos.btnNovoClick();
            bancos.edBanNumero->setText(QStringLiteral("237"));
            bancos.edBanDescricao->setText(QStringLiteral("BRADESCO"));
            TRespostaAutomatica ok;
            bancos.btnSalvarClick();
            ASSERT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
        }
        {
            TdfmContaBanco contas;
            contas.btnBuscarClick();
            ASSERT_TRUE(contas.qrDados->locate(QStringLiteral("id"), 1));
            contas.btnAlterarClick();
            ASSERT_TRUE(contas.emEdicao());
            contas.edIdBanco->setText(QStringLiteral("237"));
            emit contas.edIdBanco->editingFinished();
            TRespostaAutomatica ok;
            contas.btnSalvarClick();
            ASSERT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
        }
        ASSERT_EQ(admin
                      ->exec(QStringLiteral("SELECT b.ban_codigo FROM conta_banco c JOIN banco b ON b.id = c.id_banco "
                                            "WHERE c.id = 1"))
                      .rows.value(0)
                      .value(0)
                      .toString(),
                  QStringLiteral("237"));
        TdmFinanceiro financeiro;
        TContaBancoBoleto b = financeiro.NovoBoleto(1);
        b.descricao = QStringLiteral("BRADESCO");
        b.cedente = QStringLiteral("6580");
        b.cedenteDigito = QStringLiteral("0");
        b.convenio = QStringLiteral("6580");
        b.modalidade = QStringLiteral("01");
        b.agencia = QStringLiteral("2949");
        b.agenciaDigito = QStringLiteral("1");
        b.conta = QStringLiteral("6580");
        b.contaDigito = QStringLiteral("7");
        b.carteira = QStringLiteral("09");
        b.localPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO");
        b.bancoNumero = QStringLiteral("237");
        b.layout = QStringLiteral("c400");
        b.tipoCobranca = QStringLiteral("cobBradesco");
        b.tipoCarteira = QStringLiteral("Com Registro");
        b.layoutImpressao = QStringLiteral("Padrao");
        b.geraRemessa = true;
        b.numeroBoleto = 100;
        const TRecusaFinanceiro gravado = financeiro.GravaBoleto(b);
        ASSERT_FALSE(gravado.recusado()) << gravado.mensagem.toStdString();
        contaBoleto = b.id;
        ASSERT_GT(contaBoleto, 0);
        EscolheContaBoleto() = [this] { return contaBoleto; };
        // The remittance goes to the folder the user picks for the account.
        escolhePasta = TdfmRemessa::EscolhePasta();
        TdfmRemessa::EscolhePasta() = [this](QWidget *, const QString &, const QString &) {
            return pasta.filePath(QStringLiteral("REMESSA"));
        };
        abrePasta = GridUtils::AbrePasta;
        GridUtils::AbrePasta = [](const QString &) {};
        pastaRemessa = PastaRemessa();
    }
    void TearDown() override
    {
        if (escolhePasta)
            TdfmRemessa::EscolhePasta() = escolhePasta;
        if (abrePasta)
            GridUtils::AbrePasta = abrePasta;
        PastaRemessa() = pastaRemessa;
        PastasRemessaContas().clear();
        EscolheContaBoleto() = nullptr;
        TTesteVenda::TearDown();
    }
    // A Bradesco CNAB 400 return detail paying `pago` (cents) of a title of 45,00 with the occurrence given.
    static std::string Detalhe(const std::string &nosso, const char *ocorrencia, const char *pago, int seq)
    {
        return Registro(400, {{1, "1"},
                              {2, "02"},
                              {4, "11222333000181"},
                              {21, "0009029490006580"},
                              {37, "7"},
                              {71, CnabZeros(nosso, 11)},
                              {108, "9"},
                              {109, ocorrencia},
                              {111, "100326"},
                              {147, "050226"},
                              {153, CnabZeros("4500", 13)},
                              {166, "237"},
                              {169, "1234"},
                              {176, CnabZeros("0", 13)},
                              {254, CnabZeros(pago, 13)},
                              {267, CnabZeros("0", 13)},
                              {296, "110326"},
                              {395, CnabZeros(std::to_string(seq), 6)}});
    }
    static std::string Cabecalho()
    {
        return Registro(400, {{1, "02RETORNO01COBRANCA"},
                              {27, CnabZeros("6580", 20)},
                              {77, "237BRADESCO"},
                              {95, "110326"},
                              {109, "00001"},
                              {395, "000001"}});
    }
    // The eleven digits of the number the bank prints as wallet/number-digit ("09/00000000101-P").
    std::string nossoNumero(int idReceber)
    {
        const QString impresso =
            admin
                ->exec(QStringLiteral("SELECT b.bol_nosso_numero FROM receber r JOIN boleto b ON b.id = r.id_boleto "
                                      "WHERE r.id = :r"),
                       {P("r", idReceber)})
                .rows.value(0)
                .value(0)
                .toString();
        return impresso.mid(3, 11).toStdString();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TDmRelatorios> relatorios;
    int contaBoleto = 0;
    std::function<QString(QWidget *, const QString &, const QString &)> escolhePasta;
    std::function<void(const QString &)> abrePasta;
    std::string pastaRemessa;
};

TEST_F(BoletoVendaRetornoTest, PaidBoletoOfACounterSaleIsSettledFromTheReturnFile)
{
    // The sale: two on-account instalments with "Boleto bancário" ticked; the boletos come after the save and are
    // printed in the preview, which the user closes.
    parametro(148, 1, QStringLiteral("FALSE"));
    const TProdutoTeste a = produto(QStringLiteral("P-BOLETO"), 1, 90.00, 10);
    clienteDaVenda();
    cab.boleto = true;
    venda.itens = {item(a, 1, 90.00)};
    venda.parcelas = {pagamento(1, kPagamentoCarteira, "45.00"), pagamento(1, kPagamentoCarteira, "45.00")};
    TGravaVenda g(venda, cab);
    ASSERT_FALSE(grava(g).has_value());
    {
        TRespostaModal<TReportPreview> fecha([](TReportPreview *p) { p->reject(); });
        TRespostaAutomatica ok;
        EXPECT_TRUE(g.AposGravar());
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(fecha.vistas, 1) << "the boletos shown once";
    }
    const int documento = venda.empresas.value(0).id_documento;
    const TDBResult titulos =
        admin->exec(QStringLiteral("SELECT r.id, r.id_boleto, b.id_receber, b.bol_nosso_numero IS NOT NULL FROM "
                                   "receber r JOIN documento_parcela p ON p.id = r.id_documento_parcela LEFT JOIN "
                                   "boleto b ON b.id = r.id_boleto WHERE p.id_documento = :d ORDER BY r.id"),
                    {P("d", documento)});
    ASSERT_EQ(titulos.rows.size(), 2);
    for (const auto &t : titulos.rows)
    {
        EXPECT_GT(t[1].toInt(), 0) << "each instalment has its boleto";
        EXPECT_EQ(t[2].toInt(), t[0].toInt()) << "the boleto names its receivable";
        EXPECT_TRUE(t[3].toBool()) << "numbered by the print";
    }
    const int primeiro = titulos.rows[0][0].toInt(), segundo = titulos.rows[1][0].toInt();
    // The second boleto as an earlier version stored it, without its receivable.
    sql(QStringLiteral("UPDATE boleto SET id_receber = NULL WHERE id = :b"), {P("b", titulos.rows[1][1])});

    // The remittance window: the company's boletos listed, all selected, the file written.
    {
        TdfmRemessa w;
        w.cboEmpresa->setCurrentIndex(w.cboEmpresa->findData(1));
        w.btnBuscarClick();
        ASSERT_EQ(w.grdRemessa->rowCount(), 2);
        w.BtnSelecionaClick();
        TRespostaAutomatica ok;
        w.btnConfirmaClick();
        ASSERT_EQ(UltimasRemessas().size(), 1u) << ok.textos.join(QLatin1Char('|')).toStdString();
        QFile f(QString::fromStdString(UltimasRemessas()[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(LinhasCnab(f.readAll().toStdString()).size(), 4u) << "header, two titles, trailer";
    }

    // The bank's return: both titles paid (occurrence 06), 45,00 each.
    const QString retorno = pasta.filePath(QStringLiteral("RETORNO"));
    ASSERT_TRUE(QDir().mkpath(retorno));
    {
        QFile f(retorno + QStringLiteral("/CB110301.ret"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string bytes = Cabecalho() + "\r\n" + Detalhe(nossoNumero(primeiro), "06", "4500", 2) + "\r\n" +
                                  Detalhe(nossoNumero(segundo), "06", "4500", 3) + "\r\n" +
                                  Registro(400, {{1, "9"}, {395, "000004"}}) + "\r\n";
        f.write(bytes.data(), qint64(bytes.size()));
    }
    TdfmRetorno w;
    w.escolheArquivo = [&](QWidget *) { return retorno + QStringLiteral("/CB110301.ret"); };
    w.btnDiretorioClick();
    ASSERT_EQ(w.Grid_Arquivo->rowCount(), 2);
    EXPECT_EQ(w.TbArquivo[0].idReceber, primeiro);
    EXPECT_EQ(w.TbArquivo[1].idReceber, segundo);
    ASSERT_EQ(w.cmbContaBancaria->currentData().toInt(), caixa) << "the open cashbox of the boleto's account";
    ASSERT_EQ(w.Grid_Arquivo->currentRow(), 0);
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        w.btnBaixarClick();
        EXPECT_TRUE(ok.textos.isEmpty()) << ok.textos.join(QLatin1Char('|')).toStdString();
    }
    for (int t : {primeiro, segundo})
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(admin
                      ->exec(QStringLiteral("SELECT a.rec_apl_valor_capital_pago || '|' || e.ext_valor || '|' || "
                                            "e.id_caixa FROM receber_aplicado a JOIN extrato e ON e.id = "
                                            "a.id_extrato WHERE a.id_receber = :r"),
                             {P("r", t)})
                      .rows.value(0)
                      .value(0)
                      .toString(),
                  QStringLiteral("45.00|45.00|%1").arg(caixa));
        EXPECT_EQ(
            admin
                ->exec(QStringLiteral("SELECT status FROM fn_financeiro('R', 'WHERE REC.id = ' || :r, 0)"), {P("r", t)})
                .rows.value(0)
                .value(0)
                .toInt(),
            kTituloQuitado);
    }
    // The return's row of the paid boleto reads as settled, and a second "Baixar" refuses it.
    w.Grid_Arquivo->setCurrentCell(0, 0);
    ASSERT_EQ(w.Grid_Parcela->rowCount(), 1);
    EXPECT_EQ(w.Grid_Parcela->item(0, 6)->text(), QStringLiteral("BAIXADA"));
    {
        TRespostaAutomatica ok;
        w.btnBaixarClick();
        EXPECT_EQ(ok.textos, QStringList{QStringLiteral("Parcela já baixada.")});
    }
    EXPECT_EQ(inteiro(QStringLiteral("SELECT count(*) FROM receber_aplicado")), 2);
}
