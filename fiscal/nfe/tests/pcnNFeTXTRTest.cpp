// pcnNFeTXTRTest.cpp - reading the 4.00 TXT form back: the round trip of complete documents, the records the
// writer's keys reach, bad lines and several documents in one text.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "NFeTesteSupport.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnNFeTXT.h"
#include "fiscal/nfe/pcnNFeTXTR.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
struct TGerado
{
    std::string txt, xml;
};

// The technical manager's CSRT belongs to the writer, so both writings get the same.
TGerado Gerar(TNFe &nfe)
{
    TNFeW w(nfe);
    w.Opcoes.GerarTXTSimultaneamente = true;
    w.IdCSRT = 1;
    w.CSRT = "G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO";
    w.GerarXml();
    return {w.Gerador.ArquivoFormatoTXT, w.Gerador.ArquivoFormatoXML};
}

using TPreencher = void (*)(TNFe &);
const TPreencher kFixtures[] = {nfeteste::PreencherNFe, nfeteste::PreencherNFeCompleta, nfeteste::PreencherNFeSimples};

TGerado GerarFixture(TPreencher preencher)
{
    TNFe nfe;
    preencher(nfe);
    return Gerar(nfe);
}

std::vector<std::string> Linhas(const std::string &texto)
{
    TStringList l;
    l.setText(texto);
    return std::vector<std::string>(l.begin(), l.end());
}

std::string Nome(const std::string &linha)
{
    return UpperCase(linha.substr(0, linha.find('|')));
}

// The line number (from 1) of the n-th record of the name.
size_t LinhaDo(const std::vector<std::string> &linhas, const std::string &registro, int n = 0)
{
    for (size_t i = 0; i < linhas.size(); ++i)
        if (Nome(linhas[i]) == UpperCase(registro) && n-- == 0)
            return i + 1;
    ADD_FAILURE() << "sem registro " << registro;
    return 0;
}

// The record with the value of one field replaced, the field located by the layout's list.
std::string Trocar(const std::string &linha, const std::string &campo, const std::string &valor)
{
    const std::string nome = Nome(linha);
    for (const std::string &l : Linhas(CarregarLayoutTXT("4.00")))
    {
        const std::string r = Trim(l.substr(l.find('>') + 1));
        if (Nome(r) != nome)
            continue;
        std::vector<std::string> campos = Split(r, '|'), valores = Split(linha, '|');
        for (size_t i = 1; i < campos.size(); ++i)
            if (campos[i] == UpperCase(campo) + "\xC2\xA8")
                valores[i] = valor;
        return Join(valores, "|");
    }
    return linha;
}

std::string Juntar(const std::vector<std::string> &linhas)
{
    return Join(linhas, "\r\n");
}
} // namespace

// Written, read back and written again: the same TXT and the same XML, for documents that fill every record.
TEST(NFeTXTLeitura, CompleteDocumentsRoundTrip)
{
    for (TPreencher preencher : kFixtures)
    {
        const TGerado original = GerarFixture(preencher);
        SCOPED_TRACE(original.txt);
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(original.txt));
        ASSERT_EQ(leitor.NFes.Count(), 1u);
        EXPECT_EQ(leitor.Alertas.Count(), 0u) << leitor.Alertas.Text();
        const TGerado relido = Gerar(leitor.NFes[0]);
        EXPECT_EQ(relido.txt, original.txt);
        EXPECT_EQ(relido.xml, original.xml);
    }
}

// The layout's keys meet the writer's identifiers: every record of 4.00 that holds data shows up in some fixture.
TEST(NFeTXTLeitura, EveryRecordOfTheLayoutIsWritten)
{
    std::set<std::string> escritos;
    for (TPreencher preencher : kFixtures)
        for (const std::string &l : Linhas(GerarFixture(preencher).txt))
            escritos.insert(Nome(l));
    for (const std::string &l : Linhas(CarregarLayoutTXT("4.00")))
    {
        const std::string nome = Nome(Trim(l.substr(l.find('>') + 1)));
        if (nome != "NOTA FISCAL") // only the document list writes the count
        {
            EXPECT_TRUE(escritos.count(nome)) << l;
        }
    }
}

// A later occurrence of a group does not fill what an earlier one left empty: only the second item has a CEST,
// and with it a scale indicator.
TEST(NFeTXTEscrita, AnItemDoesNotFillTheFieldsOfAnEarlierOne)
{
    const std::vector<std::string> l = Linhas(GerarFixture(nfeteste::PreencherNFe).txt);
    const std::string i1 = l[LinhaDo(l, "I", 0) - 1], i2 = l[LinhaDo(l, "I", 1) - 1];
    EXPECT_EQ(Trocar(i1, "indEscala", ""), i1) << i1;
    EXPECT_NE(Trocar(i2, "indEscala", ""), i2) << i2;
}

TEST(NFeTXTLeitura, BadLinesNameLineAndRecordAndKeepWhatWasRead)
{
    const std::vector<std::string> base = Linhas(GerarFixture(nfeteste::PreencherNFe).txt);
    const std::string id = Split(base[0], '|')[2];
    const std::string linhaI = std::to_string(LinhaDo(base, "I"));
    struct Caso
    {
        const char *nome;
        std::vector<std::string> linhas;
        std::string mensagem, registro;
        size_t notas, itens; // read before the bad line: documents, items of the last one
    };
    auto com = [&](const std::string &registro, const std::string &campo, const std::string &valor) {
        std::vector<std::string> l = base;
        const size_t n = LinhaDo(l, registro);
        l[n - 1] = Trocar(l[n - 1], campo, valor);
        return l;
    };
    auto inserido = [&](size_t antesDaLinha, const std::string &linha) {
        std::vector<std::string> l = base;
        l.insert(l.begin() + long(antesDaLinha - 1), linha);
        return l;
    };
    std::vector<std::string> campoDemais = base;
    campoDemais[LinhaDo(base, "C02") - 1] += "|9";
    std::vector<std::string> versao = base;
    versao[0] = "A|3.10|" + id;
    const std::vector<Caso> casos = {
        {"desconhecido", inserido(3, "XYZ|1"), "Registro desconhecido na linha 3: XYZ", "XYZ", 1, 0},
        {"campos", campoDemais,
         "Quantidade de campos inválida na linha " + std::to_string(LinhaDo(base, "C02")) +
             " (registro C02): 2 campos, esperados 1",
         "C02", 1, 0},
        {"numero", com("I", "QCom", "2,x"), "Número inválido na linha " + linhaI + " (registro I, campo QCom): 2,x",
         "I", 1, 1},
        {"inteiro", com("H", "NItem", "1a"),
         "Número inválido na linha " + std::to_string(LinhaDo(base, "H")) + " (registro H, campo NItem): 1a", "H", 1,
         1},
        {"data", com("Y07", "DVenc", "2024-02-30"),
         "Data inválida na linha " + std::to_string(LinhaDo(base, "Y07")) + " (registro Y07, campo DVenc): 2024-02-30",
         "Y07", 1, 3},
        {"data e hora", com("B", "dhEmi", "2024-03-15T25:00:00-03:00"),
         "Data inválida na linha 2 (registro B, campo dhEmi): 2024-03-15T25:00:00-03:00", "B", 1, 0},
        {"versao", versao, "Versão não suportada na linha 1 (registro A): 3.10", "A", 0, 0},
        {"adicao sem DI", inserido(LinhaDo(base, "I") + 1, "I25|1|1|FAB||"),
         "Registro fora de ordem na linha " + std::to_string(LinhaDo(base, "I") + 1) + ": I25 sem o registro I18",
         "I25", 1, 1},
        {"antes de A", {"C02|11222333000181"}, "Registro fora de ordem na linha 1: C02 sem o registro A", "C02", 0, 0},
        {"contagem", inserido(1, "NOTA FISCAL|2"),
         "Quantidade de notas inválida na linha 1 (registro NOTA FISCAL): informadas 2, lidas 1", "NOTA FISCAL", 1, 3},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TNFeTXTR leitor;
        try
        {
            leitor.LerTXT(Juntar(c.linhas));
            ADD_FAILURE() << "sem erro";
        }
        catch (const ENFeTXTException &e)
        {
            EXPECT_EQ(std::string(e.what()), c.mensagem);
            EXPECT_EQ(e.Registro, c.registro);
        }
        ASSERT_EQ(leitor.NFes.Count(), c.notas);
        if (c.notas > 0)
        {
            EXPECT_EQ(leitor.NFes[0].infNFe.ID, id);
            EXPECT_EQ(leitor.NFes[0].Det.Count(), c.itens);
        }
    }
}

TEST(NFeTXTLeitura, UnknownCodesAreKeptAndReported)
{
    std::vector<std::string> l = Linhas(GerarFixture(nfeteste::PreencherNFe).txt);
    const size_t b = LinhaDo(l, "B"), n02 = LinhaDo(l, "N02"), ya01 = LinhaDo(l, "YA01");
    l[b - 1] = Trocar(l[b - 1], "tpNF", "7");
    l[n02 - 1] = Trocar(l[n02 - 1], "CST", "77");
    l[ya01 - 1] = Trocar(l[ya01 - 1], "tPag", "55");
    TNFeTXTR leitor;
    ASSERT_TRUE(leitor.LerTXT(Juntar(l)));
    const std::vector<std::string> alertas(leitor.Alertas.begin(), leitor.Alertas.end());
    EXPECT_EQ(alertas, (std::vector<std::string>{
                           "Linha " + std::to_string(b) + ", registro B, campo tpNF: código desconhecido 7",
                           "Linha " + std::to_string(n02) + ", registro N02, campo CST: código desconhecido 77",
                           "Linha " + std::to_string(ya01) + ", registro YA01, campo tPag: código desconhecido 55"}));
    TNFe &nfe = leitor.NFes[0];
    EXPECT_EQ(nfe.Ide.tpNF, TIde().tpNF); // not the table's first member by accident: the default kept
    EXPECT_EQ(nfe.pag[0].tPag, fpOutro);
    // The tax code is kept as read; no group of the layout takes it, so the writer names the item.
    EXPECT_EQ(CodigoTexto(nfe.Det[0].Imposto.ICMS.CST, CSTICMSToStr, 2), "77");
    TNFeW w(nfe);
    w.GerarXml();
    EXPECT_NE(w.Gerador.ListaDeAlertas.Text().find("Item 1: nenhum grupo de ICMS para CST \"77\""), std::string::npos);
}

// Several documents behind the count, with CR LF or LF line ends: each reads back to its own TXT.
TEST(NFeTXTLeitura, SeveralDocuments)
{
    const TGerado a = GerarFixture(nfeteste::PreencherNFeCompleta), b = GerarFixture(nfeteste::PreencherNFeSimples);
    const std::string texto = "NOTA FISCAL|2\r\n" + a.txt + "\r\n" + b.txt + "\r\n";
    for (const std::string &t : {texto, StringReplace(texto, "\r\n", "\n")})
    {
        TNFeTXTR leitor;
        ASSERT_TRUE(leitor.LerTXT(t));
        ASSERT_EQ(leitor.NFes.Count(), 2u);
        EXPECT_EQ(leitor.Completas, 2u);
        EXPECT_EQ(Gerar(leitor.NFes[0]).xml, a.xml);
        EXPECT_EQ(Gerar(leitor.NFes[1]).xml, b.xml);
    }
    TNFeTXTR vazio;
    EXPECT_FALSE(vazio.LerTXT("\r\n"));
}
