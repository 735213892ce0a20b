// NFeBench.cpp - generate, sign and validate an NF-e per document on one core, beside one RSA-2048 signature.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/DFeBench.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/nfe/pcnNFeR.h"
#include "fiscal/nfe/pcnNFeW.h"

namespace
{
// Times the life of an NF-e in memory: preencher fills a TNFe, TNFeW writes it as XML into its
// Gerador, the shared environment signs that text and validates it against the schema, and TNFeR
// reads it back. The environment is built on first use and then shared by the benchmarks that call
// it, so its setup is paid once. One benchmark times the whole path, another each step alone, and
// the last ones the reading and a bare signature.
dfebench::TAmbiente &Ambiente()
{
    static dfebench::TAmbiente a("nfe/PL_009_V4/nfe_v4.00.xsd");
    return a;
}

// Expects a new TNFe: items and payment are appended and the product total is added to, so a
// second call on the same object would double them.
void preencher(TNFe &nfe, int itens)
{
    nfe.infNFe.Versao = 4.00;
    nfe.Ide.cUF = 35;
    nfe.Ide.cNF = 40213785;
    nfe.Ide.natOp = "VENDA";
    nfe.Ide.modelo = 55;
    nfe.Ide.serie = 1;
    nfe.Ide.nNF = 1;
    nfe.Ide.dEmi = EncodeDateTime(2024, 3, 15, 10, 0, 0);
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.idDest = doInterna;
    nfe.Ide.cMunFG = 3550308;
    nfe.Ide.tpImp = tiRetrato;
    nfe.Ide.tpAmb = taHomologacao;
    nfe.Ide.indPres = pcPresencial;
    nfe.Ide.verProc = "bench";
    nfe.Emit.CNPJCPF = "11222333000181";
    nfe.Emit.xNome = "EMITENTE";
    nfe.Emit.EnderEmit = TenderEmit();
    nfe.Emit.EnderEmit.xLgr = "RUA A";
    nfe.Emit.EnderEmit.nro = "1";
    nfe.Emit.EnderEmit.xBairro = "CENTRO";
    nfe.Emit.EnderEmit.cMun = 3550308;
    nfe.Emit.EnderEmit.xMun = "SAO PAULO";
    nfe.Emit.EnderEmit.UF = "SP";
    nfe.Emit.EnderEmit.CEP = 1001000;
    nfe.Emit.IE = "110042490114";
    nfe.Dest.CNPJCPF = "04252011000110";
    nfe.Dest.EnderDest.xLgr = "RUA B";
    nfe.Dest.EnderDest.nro = "2";
    nfe.Dest.EnderDest.xBairro = "CENTRO";
    nfe.Dest.EnderDest.cMun = 3550308;
    nfe.Dest.EnderDest.xMun = "SAO PAULO";
    nfe.Dest.EnderDest.UF = "SP";
    nfe.Dest.indIEDest = inNaoContribuinte;
    for (int i = 1; i <= itens; ++i)
    {
        TDetCollectionItem &d = nfe.Det.New();
        d.Prod.nItem = i;
        d.Prod.cProd = std::to_string(i);
        d.Prod.xProd = "PRODUTO " + std::to_string(i);
        d.Prod.NCM = "61091000";
        d.Prod.CFOP = "5102";
        d.Prod.uCom = d.Prod.uTrib = "UN";
        d.Prod.qCom = d.Prod.qTrib = 1;
        d.Prod.vUnCom = d.Prod.vUnTrib = 10;
        d.Prod.vProd = 10;
        d.Imposto.ICMS.CST = cst00;
        d.Imposto.ICMS.modBC = dbiValorOperacao;
        d.Imposto.ICMS.vBC = 10;
        d.Imposto.ICMS.pICMS = 18;
        // 18% of the base of 10.
        d.Imposto.ICMS.vICMS = Currency::fromText("1.8");
        // Ten items of 10 bring the total to 100; the note's value and its single payment are then
        // copied from it, so the three agree for any number of items.
        nfe.Total.ICMSTot.vProd += d.Prod.vProd;
    }
    nfe.Total.ICMSTot.vNF = nfe.Total.ICMSTot.vProd;
    nfe.Transp.modFrete = mfSemFrete;
    nfe.pag.New().vPag = nfe.Total.ICMSTot.vNF;
}

// Besides the time per document, "vezes_piso" is that time over one RSA-2048 signature measured right after it
// on the same core, so a busy machine moves both alike.
void BM_GerarAssinarValidarNFe(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    TNFe nfe;
    preencher(nfe, int(state.range(0)));
    TNFeW w(nfe);
    std::string erro;
    // One document from model to validated text. The same lambda serves the timed loop and the
    // comparison with the floor, so both measure identical work.
    const auto documento = [&] {
        w.GerarXml();
        const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe");
        // A document that fails the schema marks the benchmark as failed with the validator's
        // message, so a fast but invalid result is not reported as a time.
        if (!a.ssl.Validar(assinado, a.schema, erro))
            state.SkipWithError(erro.c_str());
        benchmark::DoNotOptimize(assinado.data());
    };
    for (auto _ : state)
        documento();
    // Called after the loop has ended, so its extra runs of the document stay out of the time
    // reported per iteration.
    dfebench::MedirContraPiso(state, documento);
}
BENCHMARK(BM_GerarAssinarValidarNFe)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The three steps apart, to show where the time of one document goes.
void BM_Etapa(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    TNFe nfe;
    preencher(nfe, 10);
    TNFeW w(nfe);
    // Generated and signed once outside the loop: signing needs the writer's text and validation
    // needs the signed one, whichever step is being timed.
    w.GerarXml();
    const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe");
    std::string erro;
    for (auto _ : state)
    {
        // The argument picks the step: 0 generates, 1 signs, and anything else, here 2, validates.
        // The label below follows the same order.
        switch (state.range(0))
        {
        case 0: w.GerarXml(); break;
        case 1: benchmark::DoNotOptimize(a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe")); break;
        default: benchmark::DoNotOptimize(a.ssl.Validar(assinado, a.schema, erro)); break;
        }
    }
    state.SetLabel(state.range(0) == 0 ? "gerar" : state.range(0) == 1 ? "assinar" : "validar");
}
BENCHMARK(BM_Etapa)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Reading one signed NF-e of 1, 10 and 100 items back into the model.
void BM_LerNFe(benchmark::State &state)
{
    dfebench::TAmbiente &a = Ambiente();
    TNFe nfe;
    preencher(nfe, int(state.range(0)));
    TNFeW w(nfe);
    w.GerarXml();
    const std::string assinado = a.ssl.Assinar(w.Gerador.ArquivoFormatoXML, "NFe", "infNFe");
    for (auto _ : state)
    {
        // A new model and reader on each turn, so items from an earlier reading cannot make up the
        // count checked below.
        TNFe lida;
        TNFeR r(lida);
        r.Leitor.Arquivo = assinado;
        r.LerXml();
        // Guards against a reader that is quick because it drops items: a note written with 100
        // must come back with 100.
        if (int(lida.Det.Count()) != state.range(0))
            state.SkipWithError("itens perdidos na leitura");
        benchmark::DoNotOptimize(lida.Total.ICMSTot.vNF);
    }
}
BENCHMARK(BM_LerNFe)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The floor alone.
void BM_AssinaturaRSA2048(benchmark::State &state)
{
    // Creating an RSA key costs far more than signing with it, so one key is made before the loop
    // and freed after it.
    EVP_PKEY *chave = EVP_RSA_gen(2048);
    for (auto _ : state)
        dfebench::AssinarRSA2048(chave);
    EVP_PKEY_free(chave);
}
BENCHMARK(BM_AssinaturaRSA2048)->Unit(benchmark::kMillisecond);
} // namespace
