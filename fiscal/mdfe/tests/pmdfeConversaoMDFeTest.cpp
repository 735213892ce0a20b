// pmdfeConversaoMDFeTest.cpp - MDF-e code texts, both ways, including the misses.
#include <gtest/gtest.h>

#include "fiscal/mdfe/pmdfeConversaoMDFe.h"

using namespace pmdfe;

// Checks the conversions between MDF-e code texts and enum members in both directions. Reading a
// text yields two results, the member returned and a success flag set through the first argument,
// and both are compared because a miss still returns a usable member. The first test gathers all
// conversions into a table and then checks it; the second compares single calls for the way back.
TEST(ConversaoMDFe, TextoParaMembroAceitaSoOsCodigosInteiros)
{
    struct Caso
    {
        const char *nome;
        // Members are held as int so that results of different enums fit in one table. TIndPag is
        // the one that needs an explicit cast below.
        int obtido;
        bool ok;
        int esperado;
        bool okEsperado;
    };
    bool ok = false;
    std::vector<Caso> casos;
    // The flag is read inside the body, after the conversion among the arguments has run. Passed
    // as a further argument it could be read too early, as C++ leaves the order of evaluating
    // arguments open.
    auto add = [&](const char *n, int v, int esperado, bool okEsperado) {
        casos.push_back({n, v, ok, esperado, okEsperado});
    };
    // Codes match as whole texts: "01", "04" and "3.0" miss although "3" and "3.00" are found.
    add("modal vazio", StrToModal(ok, ""), moRodoviario, false);
    add("modal 4", StrToModal(ok, "4"), moFerroviario, true);
    add("emitente 01", StrToTpEmitente(ok, "01"), teTransportadora, false);
    add("emitente 3", StrToTpEmitente(ok, "3"), teTranspCTeGlobalizado, true);
    add("carga 1", StrToTCarga(ok, "1"), tcGranelSolido, false);
    add("carga 11", StrToTCarga(ok, "11"), tcPerigosaCargaGeral, true);
    add("versao 3.0", StrToVersaoMDFe(ok, "3.0"), ve100, false);
    add("versao 3.00", StrToVersaoMDFe(ok, "3.00"), ve300, true);
    add("seguro EMITENTE", StrToRspSeguroMDFe(ok, "EMITENTE"), rsEmitente, false);
    add("seguro 2", StrToRspSeguroMDFe(ok, "2"), rsTomadorServico, true);
    add("componente 04", StrToTComp(ok, "04"), tcValePedagio, false);
    add("componente 99", StrToTComp(ok, "99"), tcOutros, true);
    // The text -99999 is the real code of teNaoMapeado, while 110113 merely falls back to it. The
    // member is the same, so only the flag tells them apart.
    add("evento -99999", StrToTpEventoMDFe(ok, "-99999"), teNaoMapeado, true);
    add("evento 110113", StrToTpEventoMDFe(ok, "110113"), teNaoMapeado, false);
    add("evento 110116", StrToTpEventoMDFe(ok, "110116"), tePagamentoOperacao, true);
    // Service names are matched without regard to case.
    add("servico minusculo", ServicoToLayOut(ok, "mdferecepcao"), LayMDFeRecepcao, true);
    add("indPag 1", int(StrToTIndPag(ok, "1")), int(TIndPag::ipPrazo), true);
    add("versao 2.0", DblToVersaoMDFe(ok, 2.0), ve100, false);
    for (const auto &c : casos)
    {
        EXPECT_EQ(c.obtido, c.esperado) << c.nome;
        EXPECT_EQ(c.ok, c.okEsperado) << c.nome;
    }
}

TEST(ConversaoMDFe, MembroParaTexto)
{
    EXPECT_EQ(LayOutToSchema(LayMDFeRecepcaoSinc), schMDFe);
    EXPECT_EQ(LayOutToServico(LayMDFeConsulta), "MDFeConsultaProtocolo");
    EXPECT_EQ(LayOutToServico(LayMDFeEvento), "RecepcaoEvento");
    EXPECT_EQ(SchemaMDFeToStr(schErro), "Erro");
    EXPECT_EQ(SchemaMDFeToStr(schmdfeModalRodoviario), "mdfeModalRodoviario");
    EXPECT_EQ(SchemaMDFeToStr(schevPagtoOperMDFe), "evPagtoOperMDFe");
    // The version of the modal follows that of the document: ve300 gives 3.00 and ve100 gives 1.00
    // for the modals tried here.
    EXPECT_EQ(GetVersaoModalMDFe(ve300, moAquaviario), "3.00");
    EXPECT_EQ(GetVersaoModalMDFe(ve100, moAereo), "1.00");
    EXPECT_EQ(VersaoMDFeToDbl(ve300), 3.0);
    EXPECT_EQ(TCompToStr(tcOutros), "99");
    EXPECT_EQ(RspSeguroMDFeToStrText(rsTomadorServico), "TOMADOR SERVICO");
    EXPECT_EQ(TTransportadorToStr(ttCTC), "3");
}
