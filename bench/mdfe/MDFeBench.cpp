// MDFeBench.cpp - generate, sign and validate (modal, then document) an MDF-e of 1, 100 and 1,000 NF-e on one core,
// beside one RSA-2048 signature.
#include <string>

#include "base/ZOVaUtil.h"
#include "bench/DFeBench.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/mdfe/pmdfeMDFeR.h"
#include "fiscal/mdfe/pmdfeMDFeW.h"

using namespace pmdfe;

namespace
{
// Measures the making of a road MDF-e (XML generation, signature, validation against the schemas)
// and its reading back, for documents listing different numbers of NF-e. The benchmarks share one
// environment, built on the first call, which supplies the signer, the validator and the path of
// the document schema. Each benchmark fills its own model through preencher and ties a writer to
// it; the XML must be generated before it can be signed, and signed before it is validated or
// read. One benchmark times the whole chain, another a single step of it, and the last the reader.
dfebench::TAmbiente &Ambiente()
{
    static dfebench::TAmbiente a("mdfe/PL_MDFe_300b_NT012025_1.03/mdfe_v3.00.xsd");
    return a;
}

std::string ChaveNFe(int n)
{
    // The fixed prefix has 26 digits, then come n in 9, a 1 and n in 7, which makes 43; the check
    // digit computed over them completes the 44. For n = 12 the middle is 000000012 1 0000012.
    // Distinct values of n give distinct keys as long as n fits in 7 digits.
    const std::string k = "35240304252011000110550010" + IntToStrZero(n, 9) + "1" + IntToStrZero(n, 7);
    int dv = 0;
    GerarDigito(dv, k);
    return k + std::to_string(dv);
}

// Expects a newly built model: the New calls append, so filling the same one twice would double
// its municipalities, driver and notes.
void preencher(TMDFe &m, int notas)
{
    m.infMDFe.versao = 3.0;
    m.Ide.cUF = 35;
    m.Ide.tpAmb = taHomologacao;
    m.Ide.tpEmit = teTranspCargaPropria;
    m.Ide.modelo = "58";
    m.Ide.serie = 1;
    m.Ide.nMDF = 1;
    m.Ide.cMDF = 40213785;
    m.Ide.modal = moRodoviario;
    m.Ide.dhEmi = EncodeDateTime(2024, 3, 15, 10, 0, 0, 0);
    m.Ide.verProc = "bench";
    m.Ide.UFIni = "SP";
    m.Ide.UFFim = "SP";
    auto &c = m.Ide.infMunCarrega.New();
    c.cMunCarrega = 3550308;
    c.xMunCarrega = "SAO PAULO";
    m.emit.CNPJCPF = "11222333000181";
    m.emit.IE = "110042490114";
    m.emit.xNome = "EMITENTE";
    m.emit.enderEmit.xLgr = "RUA A";
    m.emit.enderEmit.nro = "1";
    m.emit.enderEmit.xBairro = "CENTRO";
    m.emit.enderEmit.cMun = 3550308;
    m.emit.enderEmit.xMun = "SAO PAULO";
    m.emit.enderEmit.UF = "SP";
    m.rodo.veicTracao.placa = "ABC1D23";
    m.rodo.veicTracao.tara = 8000;
    auto &cond = m.rodo.veicTracao.condutor.New();
    cond.xNome = "MOTORISTA";
    cond.CPF = "11144477735";
    m.rodo.veicTracao.tpRod = trToco;
    m.rodo.veicTracao.tpCar = tcFechada;
    m.rodo.veicTracao.UF = "SP";
    auto &d = m.infDoc.infMunDescarga.New();
    d.cMunDescarga = 3509502;
    d.xMunDescarga = "CAMPINAS";
    for (int i = 1; i <= notas; ++i)
        d.infNFe.New().chNFe = ChaveNFe(i);
    // The totals follow the number of keys added above: 100 notes give qNFe 100, vCarga 100,000
    // and qCarga 1,000.
    m.tot.qNFe = notas;
    m.tot.vCarga = 1000.0 * notas;
    m.tot.cUnid = uKG;
    m.tot.qCarga = 10.0 * notas;
}

void BM_GerarAssinarValidarMDFe(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    const std::string modalXsd =
        std::string(KIVO_SCHEMAS_DIR) + "/mdfe/PL_MDFe_300b_NT012025_1.03/mdfeModalRodoviario_v3.00.xsd";
    TMDFe mdfe;
    preencher(mdfe, int(state.range(0)));
    TMDFeW w(mdfe);
    std::string erro;
    const auto documento = [&] {
        w.GerarXml();
        const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "MDFe", "infMDFe");
        // Inside the document, rodo takes its namespace from an enclosing element. Cut out on its
        // own it would have none and would not match the modal schema, so the tag is rebuilt with
        // the namespace declared.
        const std::string modal = "<rodo xmlns=\"http://www.portalfiscal.inf.br/mdfe\">" +
                                  RetornarConteudoEntre(assinado, "<rodo>", "</rodo>") + "</rodo>";
        // The modal goes first, and if it fails the document is not validated, so erro keeps the
        // message of the check that failed.
        if (!a.ssl.Validar(modal, modalXsd, erro) || !a.ssl.Validar(assinado, a.schema, erro))
            state.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(assinado.data());
    };
    for (auto _ : state)
        documento();
    // Receives the same lambda as the timed loop, so both measure identical work.
    dfebench::MedirContraPiso(state, documento);
}
BENCHMARK(BM_GerarAssinarValidarMDFe)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The steps apart for 100 NF-e, to show where the time of one document goes.
void BM_EtapaMDFe(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    TMDFe mdfe;
    preencher(mdfe, 100);
    TMDFeW w(mdfe);
    w.GerarXml();
    // Prepared outside the loop, so that signing alone has an XML to sign and validating alone has
    // a signed document.
    const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "MDFe", "infMDFe");
    std::string erro;
    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case 0: w.GerarXml(); break;
        case 1: benchmark::DoNotOptimize(a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "MDFe", "infMDFe")); break;
        // Covers the document schema alone; the modal check of the full chain is not part of this
        // step.
        default: benchmark::DoNotOptimize(a.ssl.Validar(assinado, a.schema, erro)); break;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "gerar" : state.range(0) == 1 ? "assinar" : "validar");
}
// The argument selects the step: 0 generates, 1 signs, 2 validates.
BENCHMARK(BM_EtapaMDFe)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Reading one signed MDF-e of 1, 100 and 1,000 NF-e back into the model.
void BM_LerMDFe(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    TMDFe mdfe;
    preencher(mdfe, int(state.range(0)));
    TMDFeW w(mdfe);
    w.GerarXml();
    const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "MDFe", "infMDFe");
    for (auto _ : state)
    {
        // A fresh model per pass, so the count below reflects one read; building and destroying it
        // is part of the measured time.
        TMDFe lido;
        TMDFeR r(lido);
        r.Leitor.Arquivo = assinado;
        r.LerXml();
        // preencher puts all the notes under a single unloading municipality, so index 0 must hold
        // the full number.
        if (int(lido.infDoc.infMunDescarga[0].infNFe.Count()) != state.range(0))
            state.SkipWithError("notas perdidas na leitura");
        benchmark::DoNotOptimize(lido.tot.vCarga);
    }
}
BENCHMARK(BM_LerMDFe)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
