// A supplier's note from the goods entry's save to the SPED fiscal file of its month: the participant (0150) of
// the entry's issuer as the people register keeps it, a rural producer with its farm's state registration.
#include "bookkeeping/uGeracaoSpedFiscal.h"
#include "people/unDmPessoaCompleto.h"
#include "purchases/tests/TesteEntrada.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Campos(const std::string &linha)
{
    std::vector<std::string> f;
    size_t de = 0;
    for (size_t p; (p = linha.find('|', de)) != std::string::npos; de = p + 1)
        f.push_back(linha.substr(de, p - de));
    f.push_back(linha.substr(de));
    return f;
}

// The 0150 lines of the file, split ([2] the participant's code).
std::vector<std::vector<std::string>> Participantes(const QString &arquivo)
{
    QFile f(arquivo);
    std::vector<std::vector<std::string>> r;
    if (!f.open(QIODevice::ReadOnly))
        return r;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("|0150|"))
            r.push_back(Campos(l.trimmed().toStdString()));
    return r;
}
} // namespace

class EntradaSpedTest : public TTesteEntrada
{};

TEST_F(EntradaSpedTest, TheSupplierOfASavedEntryIsItsMonthsParticipantWithComplementAndRegistration)
{
    // What the SPED's opening registers need of the company.
    const int contador = inteiro("INSERT INTO contador (con_nome, con_cpf, con_crc, con_cep, con_endereco, con_numero, "
                                 "con_bairro, con_email) VALUES ('JOSE CONTADOR', '111.444.777-35', '1SP123456', "
                                 "'01310100', 'RUA A', '1', 'CENTRO', 'contador@exemplo.com.br') RETURNING id");
    sql(QStringLiteral("UPDATE empresa SET emp_nome = 'LOJA UM LTDA', emp_ie = '131234567', emp_perfil = 'A', "
                       "emp_tipo_atividade = '1', emp_endereco = 'RUA UM', emp_endereco_numero = '10', emp_bairro = "
                       "'CENTRO', emp_cep = '78005000', id_contador = :c WHERE id = 1"),
        {P("c", contador)});
    struct Caso
    {
        const char *nome, *documento, *ie, *fazendaIE;
        int nota;
        std::string cnpj, cpf, ieEsperada;
    } casos[] = {
        {"ATACADO DE FERRAGENS LTDA", "11222333000181", "110042490114", "", 501, "11222333000181", "", "110042490114"},
        // A person's own registration is none of the farm's: the farm's goes out.
        {"JOAO PRODUTOR RURAL", "52998224725", "99.999.999-9", "13.123.456-0", 502, "", "52998224725", "131234560"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const bool pessoaFisica = std::string(c.documento).size() == 11;
        TdmPessoaCompleto pessoas;
        TClienteRapido r;
        r.pessoa.nome = QString::fromUtf8(c.nome);
        r.pessoa.tipo = pessoaFisica ? QStringLiteral("F") : QStringLiteral("J");
        (pessoaFisica ? r.pessoa.cpf : r.pessoa.cnpj) = QString::fromLatin1(c.documento);
        r.pessoa.ie = QString::fromLatin1(c.ie);
        r.pessoa.fornecedor = true;
        // The street of the note; the complement, which the note lacks, only in the register.
        r.endereco.endereco = QStringLiteral("RUA DAS FLORES");
        r.endereco.numero = QStringLiteral("100");
        r.endereco.complemento = QStringLiteral("LOTE 12");
        r.endereco.bairro = QStringLiteral("CENTRO");
        r.endereco.cep = QStringLiteral("01001000");
        r.endereco.idCidade = 3550308;
        r.endereco.fazendaIE = QString::fromLatin1(c.fazendaIE);
        r.endereco.indicadorIE = 1;
        const TRecusa recusa = pessoas.GravaClienteRapido(r);
        ASSERT_FALSE(recusa.recusado()) << recusa.mensagem.toStdString();

        // The supplier's note as it arrives, entered in March 2024 ("Lançamento(SPED)").
        TNotaTeste nota;
        nota.nNF = c.nota;
        nota.ajuste = [&c](TNFe &n) {
            n.Emit.CNPJCPF = c.documento;
            n.Emit.xNome = c.nome;
            n.Emit.IE = c.ieEsperada;
            if (std::string(c.documento).size() == 11)
                n.Ide.serie = 920; // the series of a person issuing
                                   // a producer issues under the farm's registration
        };
        auto e = novaEntrada();
        ASSERT_TRUE(e->CarregaXML(arquivo(GeraNotaFornecedor(nota))))
            << mensagens.join(QLatin1Char('\n')).toStdString();
        ASSERT_TRUE(e->CopiaItensXML()) << mensagens.join(QLatin1Char('\n')).toStdString();
        e->cab.lancamento = QDate(2024, 3, 20);
        e->cab.idCaixa = caixa;
        ASSERT_TRUE(e->Finaliza()) << mensagens.join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    TGeracaoSpedFiscal g(*admin);
    TParametrosSpedFiscal p;
    p.idEmpresa = 1;
    p.periodo = QStringLiteral("03/2024");
    p.pastaPrograma = pasta.path();
    const TResultadoSped sped = g.Gera(p);
    ASSERT_TRUE(sped.gerado) << sped.erros.join(QLatin1Char('\n')).toStdString();
    const auto participantes = Participantes(sped.arquivo);
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const auto f = std::find_if(participantes.begin(), participantes.end(),
                                    [&c](const auto &l) { return l.size() > 13 && l[3] == c.nome; });
        ASSERT_NE(f, participantes.end());
        const std::vector<std::string> &l = *f;
        EXPECT_EQ(l[5], c.cnpj);
        EXPECT_EQ(l[6], c.cpf);
        EXPECT_EQ(l[7], c.ieEsperada);
        EXPECT_EQ(l[8], "3550308");
        EXPECT_EQ(l[10], "RUA DAS FLORES");
        EXPECT_EQ(l[11], "100");
        EXPECT_EQ(l[12], "LOTE 12");
        EXPECT_EQ(l[13], "CENTRO");
    }
}
