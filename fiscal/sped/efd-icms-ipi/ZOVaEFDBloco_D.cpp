// ZOVaEFDBloco_D.cpp - block D of the EFD ICMS/IPI file (Guia Prático, registers D100 to D197).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_D.h"

namespace efd_icms
{
namespace
{

bool anulado(const TRegistroD100 &r)
{
    return CodSitSemValores(r.fCOD_SIT);
}

// IND_FRT of transport documents changed its codes in July 2012 ("0" became the issuer).
std::string indFrtD100(const TRegistroD100 &r, const TContextoSPED &c)
{
    const bool antes = c.DT_INI < EncodeDate(2012, 7, 1);
    switch (r.fIND_FRT)
    {
    case tfPorContaEmitente:
    case tfProprioPorContaRemetente: return antes ? "1" : "0";
    case tfPorContaDestinatario:
    case tfProprioPorContaDestinatario: return antes ? "2" : "1";
    case tfPorContaTerceiros: return antes ? "0" : "2";
    case tfSemCobrancaFrete: return "9";
    case tfNenhum: break;
    }
    return "";
}

using R100 = TRegistroD100;
TCampoSPED<R100> valorD100(std::string_view nome, Currency R100::*m)
{
    return Campo(nome, m, fNumero(2)).VazioQuando([](const R100 &r, const TContextoSPED &) { return anulado(r); });
}

const TLayoutRegistro<R100> kLayoutD100{"D100", {
    Campo("IND_OPER", &R100::fIND_OPER, fInteiro()),
    Campo("IND_EMIT", &R100::fIND_EMIT, fInteiro()),
    Campo("COD_PART", &R100::fCOD_PART, fTexto()),
    Campo("COD_MOD", &R100::fCOD_MOD, fTexto()),
    Campo("COD_SIT", [](const R100 &r) { return CodSitToStr(r.fCOD_SIT); }, fTexto()),
    Campo("SER", &R100::fSER, fTexto()),
    Campo("SUB", &R100::fSUB, fTexto()),
    Campo("NUM_DOC", &R100::fNUM_DOC, fTexto()),
    Campo("CHV_CTE", [](const R100 &r) { return r.fCOD_SIT == sdDoctoNumInutilizada ? std::string() : r.fCHV_CTE; },
          fTexto()),
    Campo("DT_DOC", &R100::fDT_DOC, VazioSeZero(fData())),
    Campo("DT_A_P", &R100::fDT_A_P, VazioSeZero(fData())),
    Campo("TP_CT-e", &R100::fTP_CT_e, fTexto()),
    Campo("CHV_CTE_REF", &R100::fCHV_CTE_REF, fTexto()),
    valorD100("VL_DOC", &R100::fVL_DOC),
    valorD100("VL_DESC", &R100::fVL_DESC),
    Campo("IND_FRT", indFrtD100, fTexto()),
    valorD100("VL_SERV", &R100::fVL_SERV),
    valorD100("VL_BC_ICMS", &R100::fVL_BC_ICMS),
    valorD100("VL_ICMS", &R100::fVL_ICMS),
    valorD100("VL_NT", &R100::fVL_NT),
    Campo("COD_INF", &R100::fCOD_INF, fTexto()),
    Campo("COD_CTA", &R100::fCOD_CTA, fTexto()),
    Campo("COD_MUN_ORIG", &R100::fCOD_MUN_ORIG, fTexto()).Se(DesdeData(2018, 1, 1)),
    Campo("COD_MUN_DEST", &R100::fCOD_MUN_DEST, fTexto()).Se(DesdeData(2018, 1, 1)),
}};

const auto kLayoutD101 = LayoutPartilhaICMSUF<TRegistroD101>("D101");

const TLayoutRegistro<TRegistroD110> kLayoutD110{"D110", {
    Campo("NUM_ITEM", &TRegistroD110::fNUN_ITEM, fInteiro(3)),
    Campo("COD_ITEM", &TRegistroD110::fCOD_ITEM, fTexto()),
    Campo("VL_SERV", &TRegistroD110::fVL_SERV, fNumero(2)),
    Campo("VL_OUT", &TRegistroD110::fVL_OUT, fNumero(2)),
}};

using R120 = TRegistroD120;
const TLayoutRegistro<R120> kLayoutD120{"D120", {
    Campo("COD_MUN_ORIG", &R120::fCOD_MUN_ORIG, fTexto()),
    Campo("COD_MUN_DEST", &R120::fCOD_MUN_DEST, fTexto()),
    Campo("VEIC_ID", &R120::fVEIC_ID, fTexto()),
    Campo("UF_ID", &R120::fUF_ID, fTexto()),
}};

using R190 = TRegistroD190;
const TLayoutRegistro<R190> kLayoutD190{"D190", {
    Campo("CST_ICMS", &R190::fCST_ICMS, fTexto()),
    Campo("CFOP", [](const R190 &r) { return r.CFOP(); }, fTexto()),
    Campo("ALIQ_ICMS", &R190::fALIQ_ICMS, fNumero(2)),
    Campo("VL_OPR", &R190::fVL_OPR, fNumero(2)),
    Campo("VL_BC_ICMS", &R190::fVL_BC_ICMS, fNumero(2)),
    Campo("VL_ICMS", &R190::fVL_ICMS, fNumero(2)),
    Campo("VL_RED_BC", &R190::fVL_RED_BC, fNumero(2)),
    Campo("COD_OBS", &R190::fCOD_OBS, fTexto()),
}};

const TLayoutRegistro<TRegistroD195> kLayoutD195{"D195", {
    Campo("COD_OBS", &TRegistroD195::fCOD_OBS, fTexto()),
    Campo("TXT_COMPL", &TRegistroD195::fTXT_COMPL, fTexto()),
}};

const auto kLayoutD197 = LayoutAjusteDocumentoICMS<TRegistroD197>("D197");

const TEventsBloco_D kSemEventos{};

} // namespace

void TRegistroD190::setCFOP(const std::string &Value)
{
    std::string v;
    for (char c : Value)
        if (std::string_view(" (),-./").find(c) == std::string_view::npos)
            v += c;
    fCFOP = v;
}

TRegistroD110 &TBloco_D::RegistroD110New()
{
    return UltimoPai<EZOVaSPEDFiscalException>(fAbertura->RegistroD100, "D110", "D100").RegistroD110.New();
}

void TBloco_D::WriteRegistroD001()
{
    EscreveAbertura("D001", *fAbertura);
    if (fAbertura->fIND_MOV != imComDados)
        return;
    const TEventsBloco_D &ev = fEventos ? *fEventos : kSemEventos;
    EscreveEvento(ev.OnBeforeWriteRegistroD100);
    EscreveLista(
        kLayoutD100, fAbertura->RegistroD100,
        [&](const TRegistroD100 &d100) {
            EscreveLista(kLayoutD101, d100.RegistroD101);
            EscreveEvento(ev.OnBeforeWriteRegistroD110);
            EscreveLista(
                kLayoutD110, d100.RegistroD110,
                [&](const TRegistroD110 &d110) { EscreveLista(kLayoutD120, d110.RegistroD120); },
                ev.OnWriteRegistroD110);
            EscreveEvento(ev.OnAfterWriteRegistroD110);
            EscreveLista(kLayoutD190, d100.RegistroD190);
            EscreveLista(kLayoutD195, d100.RegistroD195,
                         [&](const TRegistroD195 &d195) { EscreveLista(kLayoutD197, d195.RegistroD197); });
        },
        ev.OnWriteRegistroD100);
    EscreveEvento(ev.OnAfterWriteRegistroD100);
}

void TBloco_D::WriteRegistroD990()
{
    EscreveEncerramento("D990");
    fEncerramento->fQTD_LIN_D = LinhasEscritas();
}

} // namespace efd_icms
