// ZOVaEFDGuiaPratico.cpp - Guia Prático da EFD ICMS/IPI, field tables (REG left out: it is the code itself).
// Version numbers are COD_VER of register 0000 (table 3.1.1): 13 = "013" (2019) ... 20 = "020" (2026).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDGuiaPratico.h"

namespace efd_icms
{
namespace
{

TCampoGuia C(std::string_view n, int desde = 0)
{
    return {n, 'C', 0, desde, 999};
}
TCampoGuia N(std::string_view n, int dec = 0, int desde = 0)
{
    return {n, 'N', dec, desde, 999};
}

// Fields given first, then a run of numbers with the same decimals.
std::vector<TCampoGuia> numeros(std::vector<TCampoGuia> inicio, std::initializer_list<std::string_view> nomes, int dec)
{
    for (auto n : nomes)
        inicio.push_back(N(n, dec));
    return inicio;
}

std::vector<TCampoGuia> valores(std::initializer_list<std::string_view> nomes)
{
    std::vector<TCampoGuia> v;
    for (auto n : nomes)
        v.push_back(N(n, 2));
    return v;
}

// The ICMS-ST restitution or complement of an item (C330; C380, C430 and C480 end with CST and CFOP).
std::vector<TCampoGuia> restituicao(bool comCfop)
{
    std::vector<TCampoGuia> v{C("COD_MOT_REST_COMPL"), N("QUANT_CONV", 6), C("UNID")};
    for (auto n :
         {"VL_UNIT_CONV", "VL_UNIT_ICMS_NA_OPERACAO_CONV", "VL_UNIT_ICMS_OP_CONV", "VL_UNIT_ICMS_OP_ESTOQUE_CONV",
          "VL_UNIT_ICMS_ST_ESTOQUE_CONV", "VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", "VL_UNIT_ICMS_ST_CONV_REST",
          "VL_UNIT_FCP_ST_CONV_REST", "VL_UNIT_ICMS_ST_CONV_COMPL", "VL_UNIT_FCP_ST_CONV_COMPL"})
        v.push_back(N(n, 6));
    if (comCfop)
    {
        v.push_back(N("CST_ICMS"));
        v.push_back(N("CFOP"));
    }
    return v;
}

// D590, D696: the analytic line of communication services, with the ICMS of the other state.
std::vector<TCampoGuia> analiticoComunicacao()
{
    return {N("CST_ICMS"),      N("CFOP"),       N("ALIQ_ICMS", 2),     N("VL_OPR", 2),
            N("VL_BC_ICMS", 2), N("VL_ICMS", 2), N("VL_BC_ICMS_UF", 2), N("VL_ICMS_UF", 2),
            N("VL_RED_BC", 2),  C("COD_OBS")};
}

using TRegistros = std::vector<TRegistroGuia>;

// Block B: ISS of the Federal District.
void blocoB(TRegistros &r)
{
    const auto parcela = [](std::string_view codigo, std::string_view pai) {
        return TRegistroGuia{codigo,
                             3,
                             pai,
                             {N("VL_CONT_P", 2), N("VL_BC_ISS_P", 2), N("ALIQ_ISS", 2), N("VL_ISS_P", 2),
                              N("VL_ISNT_ISS_P", 2), N("COD_SERV")}};
    };
    r.push_back({"B020",
                 2,
                 "B001",
                 {C("IND_OPER"),     C("IND_EMIT"),        C("COD_PART"),     C("COD_MOD"),        N("COD_SIT"),
                  C("SER"),          N("NUM_DOC"),         N("CHV_NFE"),      N("DT_DOC"),         N("COD_MUN_SERV"),
                  N("VL_CONT", 2),   N("VL_MAT_TERC", 2),  N("VL_SUB", 2),    N("VL_ISNT_ISS", 2), N("VL_DED_BC", 2),
                  N("VL_BC_ISS", 2), N("VL_BC_ISS_RT", 2), N("VL_ISS_RT", 2), N("VL_ISS", 2),      C("COD_INF_OBS")}});
    r.push_back(parcela("B025", "B020"));
    r.push_back({"B030",
                 2,
                 "B001",
                 {C("COD_MOD"), C("SER"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("DT_DOC"), N("QTD_CANC"),
                  N("VL_CONT", 2), N("VL_ISNT_ISS", 2), N("VL_BC_ISS", 2), N("VL_ISS", 2), C("COD_INF_OBS")}});
    r.push_back(parcela("B035", "B030"));
    r.push_back({"B350",
                 2,
                 "B001",
                 {C("COD_CTD"), C("CTA_ISS"), C("CTA_COSIF"), N("QTD_OCOR"), N("COD_SERV"), N("VL_CONT", 2),
                  N("VL_BC_ISS", 2), N("ALIQ_ISS", 2), N("VL_ISS", 2), C("COD_INF_OBS")}});
    r.push_back(
        {"B420",
         2,
         "B001",
         {N("VL_CONT", 2), N("VL_BC_ISS", 2), N("ALIQ_ISS", 2), N("VL_ISNT_ISS", 2), N("VL_ISS", 2), N("COD_SERV")}});
    r.push_back({"B440",
                 2,
                 "B001",
                 {C("IND_OPER"), C("COD_PART"), N("VL_CONT_RT", 2), N("VL_BC_ISS_RT", 2), N("VL_ISS_RT", 2)}});
    r.push_back(
        {"B460",
         2,
         "B001",
         {C("IND_DED"), N("VL_DED", 2), C("NUM_PROC"), C("IND_PROC"), C("PROC"), C("COD_INF_OBS"), C("IND_OBR")}});
    r.push_back(
        {"B470", 2, "B001",
         valores({"VL_CONT", "VL_MAT_TERC", "VL_MAT_PROP", "VL_SUB", "VL_ISNT", "VL_DED_BC", "VL_BC_ISS",
                  "VL_BC_ISS_RT", "VL_ISS", "VL_ISS_RT", "VL_DED", "VL_ISS_REC", "VL_ISS_ST", "VL_ISS_REC_UNI"})});
    r.push_back({"B500", 2, "B001", {N("VL_REC", 2), N("QTD_PROF"), N("VL_OR", 2)}});
    r.push_back({"B510", 3, "B500", {C("IND_PROF"), C("IND_ESC"), C("IND_SOC"), N("CPF"), C("NOME")}});
}

// Block C: complements of goods documents and of their items.
void documentosC(TRegistros &r)
{
    r.push_back({"C105", 3, "C100", {N("OPER"), C("UF")}});
    r.push_back({"C111", 4, "C110", {C("NUM_PROC"), C("IND_PROC")}});
    r.push_back({"C112",
                 4,
                 "C110",
                 {N("COD_DA"), C("UF"), C("NUM_DA"), C("COD_AUT"), N("VL_DA", 2), N("DT_VCTO"), N("DT_PGTO")}});
    r.push_back({"C113",
                 4,
                 "C110",
                 {C("IND_OPER"), C("IND_EMIT"), C("COD_PART"), C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC"),
                  N("DT_DOC"), N("CHV_DOCe", 0, 11)}});
    r.push_back({"C114", 4, "C110", {C("COD_MOD"), C("ECF_FAB"), N("ECF_CX"), N("NUM_DOC"), N("DT_DOC")}});
    r.push_back({"C115",
                 4,
                 "C110",
                 {N("IND_CARGA"), N("CNPJ_COL"), C("IE_COL"), N("CPF_COL"), N("COD_MUN_COL"), N("CNPJ_ENTG"),
                  C("IE_ENTG"), N("CPF_ENTG"), N("COD_MUN_ENTG")}});
    r.push_back({"C116", 4, "C110", {C("COD_MOD"), N("NR_SAT"), N("CHV_CFE"), N("NUM_CFE"), N("DT_DOC")}});
    r.push_back({"C120",
                 3,
                 "C100",
                 {N("COD_DOC_IMP"), C("NUM_DOC__IMP"), N("PIS_IMP", 2), N("COFINS_IMP", 2), C("NUM_ACDRAW")}});
    r.push_back({"C130", 3, "C100",
                 valores({"VL_SERV_NT", "VL_BC_ISSQN", "VL_ISSQN", "VL_BC_IRRF", "VL_IRRF", "VL_BC_PREV", "VL_PREV"})});
    r.push_back(
        {"C140", 3, "C100", {C("IND_EMIT"), C("IND_TIT"), C("DESC_TIT"), C("NUM_TIT"), N("QTD_PARC"), N("VL_TIT", 2)}});
    r.push_back({"C141", 4, "C140", {N("NUM_PARC"), N("DT_VCTO"), N("VL_PARC", 2)}});
    r.push_back({"C160",
                 3,
                 "C100",
                 {C("COD_PART"), C("VEIC_ID"), N("QTD_VOL"), N("PESO_BRT", 2), N("PESO_LIQ", 2), C("UF_ID")}});
    r.push_back({"C165",
                 3,
                 "C100",
                 {C("COD_PART"), C("VEIC_ID"), C("COD_AUT"), C("NR_PASSE"), N("HORA"), N("TEMPER", 1), N("QTD_VOL"),
                  N("PESO_BRT", 2), N("PESO_LIQ", 2), C("NOM_MOT"), N("CPF"), C("UF_ID")}});
    r.push_back({"C171", 4, "C170", {C("NUM_TANQUE"), N("QTDE", 3)}});
    r.push_back({"C172", 4, "C170", {N("VL_BC_ISSQN", 2), N("ALIQ_ISSQN", 2), N("VL_ISSQN", 2)}});
    r.push_back(
        {"C173",
         4,
         "C170",
         {C("LOTE_MED"), N("QTD_ITEM", 3), N("DT_FAB"), N("DT_VAL"), C("IND_MED"), C("TP_PROD"), N("VL_TAB_MAX", 2)}});
    r.push_back({"C174", 4, "C170", {C("IND_ARM"), C("NUM_ARM"), C("DESCR_COMPL")}});
    r.push_back({"C175", 4, "C170", {C("IND_VEIC_OPER"), N("CNPJ"), C("UF"), C("CHASSI_VEIC")}});
    r.push_back({"C176",
                 4,
                 "C170",
                 {C("COD_MOD_ULT_E"),
                  N("NUM_DOC_ULT_E"),
                  C("SER_ULT_E"),
                  N("DT_ULT_E"),
                  C("COD_PART_ULT_E"),
                  N("QUANT_ULT_E", 3),
                  N("VL_UNIT_ULT_E", 3),
                  N("VL_UNIT_BC_ST", 3),
                  N("CHAVE_NFE_ULT_E"),
                  N("NUM_ITEM_ULT_E"),
                  N("VL_UNIT_BC_ICMS_ULT_E", 2),
                  N("ALIQ_ICMS_ULT_E", 2),
                  N("VL_UNIT_LIMITE_BC_ICMS_ULT_E", 2),
                  N("VL_UNIT_ICMS_ULT_E", 3),
                  N("ALIQ_ST_ULT_E", 2),
                  N("VL_UNIT_RES", 3),
                  C("COD_RESP_RET"),
                  C("COD_MOT_RES"),
                  N("CHAVE_NFE_RET"),
                  C("COD_PART_NFE_RET"),
                  C("SER_NFE_RET"),
                  N("NUM_NFE_RET"),
                  N("ITEM_NFE_RET"),
                  C("COD_DA"),
                  C("NUM_DA"),
                  N("VL_UNIT_RES_FCP_ST", 3)}});
    r.push_back({"C177", 4, "C170", {C("COD_INF_ITEM")}});
    r.push_back({"C178", 4, "C170", {C("CL_ENQ"), N("VL_UNID", 2), N("QUANT_PAD", 3)}});
    r.push_back(
        {"C179", 4, "C170", valores({"BC_ST_ORIG_DEST", "ICMS_ST_REP", "ICMS_ST_COMPL", "BC_RET", "ICMS_RET"})});
    r.push_back({"C180",
                 4,
                 "C170",
                 {C("COD_RESP_RET"), N("QUANT_CONV", 6), C("UNID"), N("VL_UNIT_CONV", 6), N("VL_UNIT_ICMS_OP_CONV", 6),
                  N("VL_UNIT_BC_ICMS_ST_CONV", 6), N("VL_UNIT_ICMS_ST_CONV", 6), N("VL_UNIT_FCP_ST_CONV", 6),
                  C("COD_DA"), C("NUM_DA")}});
    auto c185 = restituicao(false);
    c185.insert(c185.begin(), {N("NUM_ITEM"), C("COD_ITEM"), N("CST_ICMS"), N("CFOP")});
    r.push_back({"C185", 3, "C100", c185});
}

// Block C: fiscal printers.
void consumidorC(TRegistros &r)
{
    r.push_back({"C400", 2, "C001", {C("COD_MOD"), C("ECF_MOD"), C("ECF_FAB"), N("ECF_CX")}});
    r.push_back(
        {"C405", 3, "C400", {N("DT_DOC"), N("CRO"), N("CRZ"), N("NUM_COO_FIN"), N("GT_FIN", 2), N("VL_BRT", 2)}});
    r.push_back({"C410", 4, "C405", {N("VL_PIS", 2), N("VL_COFINS", 2)}});
    r.push_back({"C420", 4, "C405", {C("COD_TOT_PAR"), N("VLR_ACUM_TOT", 2), N("NR_TOT"), C("DESCR_NR_TOT")}});
    r.push_back({"C425",
                 5,
                 "C420",
                 {C("COD_ITEM"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_PIS", 2), N("VL_COFINS", 2)}});
    r.push_back({"C430", 6, "C425", restituicao(true)});
    r.push_back({"C460",
                 4,
                 "C405",
                 {C("COD_MOD"), N("COD_SIT"), N("NUM_DOC"), N("DT_DOC"), N("VL_DOC", 2), N("VL_PIS", 2),
                  N("VL_COFINS", 2), N("CPF_CNPJ"), C("NOM_ADQ")}});
    r.push_back({"C465", 5, "C460", {N("CHV_CFE"), N("NUM_CCF")}});
    r.push_back({"C470",
                 5,
                 "C460",
                 {C("COD_ITEM"), N("QTD", 3), N("QTD_CANC", 3), C("UNID"), N("VL_ITEM", 2), N("CST_ICMS"), N("CFOP"),
                  N("ALIQ_ICMS", 2), N("VL_PIS", 2), N("VL_COFINS", 2)}});
    r.push_back({"C480", 6, "C470", restituicao(true)});
    r.push_back({"C490",
                 4,
                 "C405",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  C("COD_OBS")}});
}

// Block C: utility invoices (energy, water, gas), their items, analytic lines and adjustments.
void utilidadesC(TRegistros &r)
{
    auto c500 = numeros({C("IND_OPER"), C("IND_EMIT"), C("COD_PART"), C("COD_MOD"), N("COD_SIT"), C("SER"), C("SUB"),
                         C("COD_CONS"), N("NUM_DOC"), N("DT_DOC"), N("DT_E_S")},
                        {"VL_DOC", "VL_DESC", "VL_FORN", "VL_SERV_NT", "VL_TERC", "VL_DA", "VL_BC_ICMS", "VL_ICMS",
                         "VL_BC_ICMS_ST", "VL_ICMS_ST"},
                        2);
    // Layout "014" (2020) brought the NF3e fields, "017" (2023) the referred document and injected energy.
    c500.insert(c500.end(), {C("COD_INF"), N("VL_PIS", 2), N("VL_COFINS", 2), N("TP_LIGACAO"), C("COD_GRUPO_TENSAO"),
                             N("CHV_DOCe", 0, 14), N("FIN_DOCe", 0, 14), N("CHV_DOCe_REF", 0, 14), N("IND_DEST", 0, 14),
                             N("COD_MUN_DEST", 0, 14), C("COD_CTA", 14), C("COD_MOD_DOC_REF", 17),
                             C("HASH_DOC_REF", 17), C("SER_DOC_REF", 17), N("NUM_DOC_REF", 0, 17),
                             N("MES_DOC_REF", 0, 17), N("ENER_INJET", 2, 17), N("OUTRAS_DED", 2, 17)});
    r.push_back({"C500", 2, "C001", c500});
    r.push_back({"C510",
                 3,
                 "C500",
                 {N("NUM_ITEM"),     C("COD_ITEM"),   N("COD_CLASS"),        N("QTD", 3),       C("UNID"),
                  N("VL_ITEM", 2),   N("VL_DESC", 2), N("CST_ICMS"),         N("CFOP"),         N("VL_BC_ICMS", 2),
                  N("ALIQ_ICMS", 2), N("VL_ICMS", 2), N("VL_BC_ICMS_ST", 2), N("ALIQ_ST", 2),   N("VL_ICMS_ST", 2),
                  N("IND_REC"),      C("COD_PART"),   N("VL_PIS", 2),        N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back({"C590",
                 3,
                 "C500",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), N("VL_RED_BC", 2), C("COD_OBS")}});
    r.push_back({"C591", 4, "C590", valores({"VL_FCP_OP", "VL_FCP_ST"})});
    r.push_back({"C595", 3, "C500", {C("COD_OBS"), C("TXT_COMPL")}});
    r.push_back({"C597",
                 4,
                 "C595",
                 {C("COD_AJ"), C("DESCR_COMPL_AJ"), C("COD_ITEM"), N("VL_BC_ICMS", 2), N("ALIQ_ICMS", 2),
                  N("VL_ICMS", 2), N("VL_OUTROS", 2)}});
}

// Block C: electronic coupons (CF-e SAT) one by one and summed per equipment.
void cuponsC(TRegistros &r)
{
    const std::vector<TCampoGuia> analitico = {N("CST_ICMS"),      N("CFOP"),       N("ALIQ_ICMS", 2), N("VL_OPR", 2),
                                               N("VL_BC_ICMS", 2), N("VL_ICMS", 2), C("COD_OBS")};
    auto restituicaoCupom = restituicao(false);
    r.push_back({"C800",
                 2,
                 "C001",
                 {C("COD_MOD"), N("COD_SIT"), N("NUM_CFE"), N("DT_DOC"), N("VL_CFE", 2), N("VL_PIS", 2),
                  N("VL_COFINS", 2), N("CNPJ_CPF"), N("NR_SAT"), N("CHV_CFE"), N("VL_DESC", 2), N("VL_MERC", 2),
                  N("VL_OUT_DA", 2), N("VL_ICMS", 2), N("VL_PIS_ST", 2), N("VL_COFINS_ST", 2)}});
    r.push_back({"C810",
                 3,
                 "C800",
                 {N("NUM_ITEM"), C("COD_ITEM"), N("QTD", 5), C("UNID"), N("VL_ITEM", 2), N("CST_ICMS"), N("CFOP")}});
    r.push_back({"C815", 4, "C810", restituicaoCupom});
    r.push_back({"C850", 3, "C800", analitico});
    r.push_back({"C860", 2, "C001", {C("COD_MOD"), N("NR_SAT"), N("DT_DOC"), N("DOC_INI"), N("DOC_FIM")}});
    r.push_back({"C870", 3, "C860", {C("COD_ITEM"), N("QTD", 5), C("UNID"), N("CST_ICMS"), N("CFOP")}});
    r.push_back({"C880", 4, "C870", restituicaoCupom});
    r.push_back({"C890", 3, "C860", analitico});
}

// Block D: consolidated communication services to final consumers.
void comunicacaoD(TRegistros &r)
{
    r.push_back({"D600", 2, "D001",
                 numeros({C("COD_MOD"), N("COD_MUN"), C("SER"), N("SUB"), C("COD_CONS"), N("QTD_CONS"), N("DT_DOC")},
                         {"VL_DOC", "VL_DESC", "VL_SERV", "VL_SERV_NT", "VL_TERC", "VL_DA", "VL_BC_ICMS", "VL_ICMS",
                          "VL_PIS", "VL_COFINS"},
                         2)});
    auto d610 = numeros(
        {C("COD_CLASS"), C("COD_ITEM"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_DESC", 2), N("CST_ICMS"),
         N("CFOP")},
        {"ALIQ_ICMS", "VL_BC_ICMS", "VL_ICMS", "VL_BC_ICMS_UF", "VL_ICMS_UF", "VL_RED_BC", "VL_PIS", "VL_COFINS"}, 2);
    d610.push_back(C("COD_CTA"));
    r.push_back({"D610", 3, "D600", d610});
    r.push_back({"D690", 3, "D600", analiticoComunicacao()});
}

// Block E: ICMS-ST by state, DIFAL and poverty fund by state, IPI.
void apuracoesE(TRegistros &r)
{
    const std::vector<TCampoGuia> processo = {C("NUM_DA"), C("NUM_PROC"), C("IND_PROC"), C("PROC"), C("TXT_COMPL")};
    const std::vector<TCampoGuia> ajuste = {C("COD_AJ_APUR"), C("DESCR_COMPL_AJ"), N("VL_AJ_APUR", 2)};
    const auto documentos = [](int desdeChave) {
        return std::vector<TCampoGuia>{C("COD_PART"), C("COD_MOD"),       C("SER"),
                                       C("SUB"),      N("NUM_DOC"),       N("DT_DOC"),
                                       C("COD_ITEM"), N("VL_AJ_ITEM", 2), N("CHV_DOCe", 0, desdeChave)};
    };
    const std::vector<TCampoGuia> obrigacao = {C("COD_OR"),  N("VL_OR", 2),  N("DT_VCTO"),
                                               C("COD_REC"), C("NUM_PROC"),  C("IND_PROC"),
                                               C("PROC"),    C("TXT_COMPL"), N("MES_REF")};
    const std::vector<TCampoGuia> ufPeriodo = {C("UF"), N("DT_INI"), N("DT_FIN")};
    r.push_back({"E112", 5, "E111", processo});
    r.push_back({"E113", 5, "E111", documentos(11)});
    r.push_back({"E115", 4, "E110", {C("COD_INF_ADIC"), N("VL_INF_ADIC", 2), C("DESCR_COMPL_AJ")}});
    r.push_back({"E200", 2, "E001", ufPeriodo});
    r.push_back({"E210", 3, "E200",
                 numeros({N("IND_MOV_ST")},
                         {"VL_SLD_CRED_ANT_ST", "VL_DEVOL_ST", "VL_RESSARC_ST", "VL_OUT_CRED_ST", "VL_AJ_CREDITOS_ST",
                          "VL_RETENCAO_ST", "VL_OUT_DEB_ST", "VL_AJ_DEBITOS_ST", "VL_SLD_DEV_ANT_ST", "VL_DEDUCOES_ST",
                          "VL_ICMS_RECOL_ST", "VL_SLD_CRED_ST_TRANSPORTAR", "DEB_ESP_ST"},
                         2)});
    r.push_back({"E220", 4, "E210", ajuste});
    r.push_back({"E230", 5, "E220", processo});
    r.push_back({"E240", 5, "E220", documentos(14)});
    r.push_back({"E250", 4, "E210", obrigacao});
    r.push_back({"E300", 2, "E001", ufPeriodo});
    r.push_back({"E310", 3, "E300",
                 numeros({N("IND_MOV_FCP_DIFAL")},
                         {"VL_SLD_CRED_ANT_DIFAL",
                          "VL_TOT_DEBITOS_DIFAL",
                          "VL_OUT_DEB_DIFAL",
                          "VL_TOT_CREDITOS_DIFAL",
                          "VL_OUT_CRED_DIFAL",
                          "VL_SLD_DEV_ANT_DIFAL",
                          "VL_DEDUCOES_DIFAL",
                          "VL_RECOL_DIFAL",
                          "VL_SLD_CRED_TRANSPORTAR_DIFAL",
                          "DEB_ESP_DIFAL",
                          "VL_SLD_CRED_ANT_FCP",
                          "VL_TOT_DEB_FCP",
                          "VL_OUT_DEB_FCP",
                          "VL_TOT_CRED_FCP",
                          "VL_OUT_CRED_FCP",
                          "VL_SLD_DEV_ANT_FCP",
                          "VL_DEDUCOES_FCP",
                          "VL_RECOL_FCP",
                          "VL_SLD_CRED_TRANSPORTAR_FCP",
                          "DEB_ESP_FCP"},
                         2)});
    r.push_back({"E311", 4, "E310", ajuste});
    r.push_back({"E312", 5, "E311", processo});
    r.push_back({"E313",
                 5,
                 "E311",
                 {C("COD_PART"), C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC"), N("CHV_DOCe"), N("DT_DOC"),
                  C("COD_ITEM"), N("VL_AJ_ITEM", 2)}});
    r.push_back({"E316", 4, "E310", obrigacao});
    r.push_back({"E500", 2, "E001", {C("IND_APUR"), N("DT_INI"), N("DT_FIN")}});
    r.push_back({"E510", 3, "E500", {N("CFOP"), C("CST_IPI"), N("VL_CONT_IPI", 2), N("VL_BC_IPI", 2), N("VL_IPI", 2)}});
    r.push_back(
        {"E520", 3, "E500",
         valores({"VL_SD_ANT_IPI", "VL_DEB_IPI", "VL_CRED_IPI", "VL_OD_IPI", "VL_OC_IPI", "VL_SC_IPI", "VL_SD_IPI"})});
    r.push_back(
        {"E530", 4, "E520", {C("IND_AJ"), N("VL_AJ", 2), C("COD_AJ"), C("IND_DOC"), C("NUM_DOC"), C("DESCR_AJ")}});
    auto e531 = documentos(0);
    e531.back().Nome = "CHV_NFE";
    r.push_back({"E531", 5, "E530", e531});
}

// Block G: ICMS credit on fixed assets (CIAP).
void blocoG(TRegistros &r)
{
    r.push_back({"G110",
                 2,
                 "G001",
                 {N("DT_INI"), N("DT_FIN"), N("SALDO_IN_ICMS", 2), N("SOM_PARC", 2), N("VL_TRIB_EXP", 2),
                  N("VL_TOTAL", 2), N("IND_PER_SAI", 8), N("ICMS_APROP", 2), N("SOM_ICMS_OC", 2)}});
    r.push_back({"G125",
                 3,
                 "G110",
                 {C("COD_IND_BEM"), N("DT_MOV"), C("TIPO_MOV"), N("VL_IMOB_ICMS_OP", 2), N("VL_IMOB_ICMS_ST", 2),
                  N("VL_IMOB_ICMS_FRT", 2), N("VL_IMOB_ICMS_DIF", 2), N("NUM_PARC"), N("VL_PARC_PASS", 2)}});
    r.push_back({"G126",
                 4,
                 "G125",
                 {N("DT_INI"), N("DT_FIM"), N("NUM_PARC"), N("VL_PARC_PASS", 2), N("VL_TRIB_OC", 2), N("VL_TOTAL", 2),
                  N("IND_PER_SAI", 8), N("VL_PARC_APROP", 2)}});
    r.push_back({"G130",
                 4,
                 "G125",
                 {C("IND_EMIT"), C("COD_PART"), C("COD_MOD"), C("SERIE"), N("NUM_DOC"), N("CHV_NFE_CTE"), N("DT_DOC"),
                  C("NUM_DA", 14)}});
    r.push_back(
        {"G140",
         5,
         "G130",
         {N("NUM_ITEM"), C("COD_ITEM"), N("QTDE", 5, 14), C("UNID", 14), N("VL_ICMS_OP_APLICADO", 2, 14),
          N("VL_ICMS_ST_OP_APLICADO", 2, 14), N("VL_ICMS_FRT_APLICADO", 2, 14), N("VL_ICMS_DIF_APLICADO", 2, 14)}});
}

// Block K: production orders, third parties, corrections and the other production registers.
void producaoK(TRegistros &r)
{
    const std::vector<TCampoGuia> itemQtd = {C("COD_ITEM"), N("QTD", 6)};
    r.push_back(
        {"K210", 3, "K100", {N("DT_INI_OS"), N("DT_FIN_OS"), C("COD_DOC_OS"), C("COD_ITEM_ORI"), N("QTD_ORI", 6)}});
    r.push_back({"K215", 4, "K210", {C("COD_ITEM_DES"), N("QTD_DES", 6)}});
    r.push_back({"K250", 3, "K100", {N("DT_PROD"), C("COD_ITEM"), N("QTD", 6)}});
    r.push_back({"K255", 4, "K250", {N("DT_CONS"), C("COD_ITEM"), N("QTD", 6), C("COD_INS_SUBST")}});
    r.push_back({"K260",
                 3,
                 "K100",
                 {C("COD_OP_OS"), C("COD_ITEM"), N("DT_SAIDA"), N("QTD_SAIDA", 6), N("DT_RET"), N("QTD_RET", 6)}});
    r.push_back({"K265", 4, "K260", {C("COD_ITEM"), N("QTD_CONS", 6), N("QTD_RET", 6)}});
    r.push_back({"K270",
                 3,
                 "K100",
                 {N("DT_INI_AP"), N("DT_FIN_AP"), C("COD_OP_OS"), C("COD_ITEM"), N("QTD_COR_POS", 6),
                  N("QTD_COR_NEG", 6), C("ORIGEM")}});
    r.push_back({"K275", 4, "K270", {C("COD_ITEM"), N("QTD_COR_POS", 6), N("QTD_COR_NEG", 6), C("COD_INS_SUBST")}});
    r.push_back({"K280",
                 3,
                 "K100",
                 {N("DT_EST"), C("COD_ITEM"), N("QTD_COR_POS", 3), N("QTD_COR_NEG", 3), C("IND_EST"), C("COD_PART")}});
    r.push_back({"K290", 3, "K100", {N("DT_INI_OP"), N("DT_FIN_OP"), C("COD_DOC_OP")}});
    r.push_back({"K291", 4, "K290", itemQtd});
    r.push_back({"K292", 4, "K290", itemQtd});
    r.push_back({"K300", 3, "K100", {N("DT_PROD")}});
    r.push_back({"K301", 4, "K300", itemQtd});
    r.push_back({"K302", 4, "K300", itemQtd});
}

// Block 1: exports, credit transfers, restitutions, municipal shares, forms and air transport.
void bloco1(TRegistros &r)
{
    r.push_back({"1100",
                 2,
                 "1001",
                 {C("IND_DOC"), N("NRO_DE"), N("DT_DE"), C("NAT_EXP"), N("NRO_RE"), N("DT_RE"), C("CHC_EMB"),
                  N("DT_CHC"), N("DT_AVB"), C("TP_CHC"), N("PAIS")}});
    r.push_back(
        {"1105", 3, "1100", {C("COD_MOD"), C("SERIE"), N("NUM_DOC"), N("CHV_NFE"), N("DT_DOC"), C("COD_ITEM")}});
    r.push_back({"1110",
                 4,
                 "1105",
                 {C("COD_PART"), C("COD_MOD"), C("SER"), N("NUM_DOC"), N("DT_DOC"), N("CHV_NFE"), N("NR_MEMO"),
                  N("QTD", 3), C("UNID")}});
    r.push_back({"1200", 2, "1001",
                 numeros({C("COD_AJ_APUR")}, {"SLD_CRED", "CRED_APR", "CRED_RECEB", "CRED_UTIL", "SLD_CRED_FIM"}, 2)});
    r.push_back({"1210", 3, "1200", {C("TIPO_UTIL"), C("NR_DOC"), N("VL_CRED_UTIL", 2), N("CHV_DOCe")}});
    r.push_back(
        {"1250", 2, "1001",
         valores({"VL_CREDITO_ICMS_OP", "VL_ICMS_ST_REST", "VL_FCP_ST_REST", "VL_ICMS_ST_COMPL", "VL_FCP_ST_COMPL"})});
    r.push_back({"1255", 3, "1250",
                 numeros({C("COD_MOT_REST_COMPL")},
                         {"VL_CREDITO_ICMS_OP_MOT", "VL_ICMS_ST_REST_MOT", "VL_FCP_ST_REST_MOT", "VL_ICMS_ST_COMPL_MOT",
                          "VL_FCP_ST_COMPL_MOT"},
                         2)});
    r.push_back({"1400", 2, "1001", {C("COD_ITEM_IPM"), N("MUN"), N("VALOR", 2)}});
    r.push_back({"1700",
                 2,
                 "1001",
                 {N("COD_DISP"), C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("NUM_AUT")}});
    r.push_back({"1710", 3, "1700", {N("NUM_DOC_INI"), N("NUM_DOC_FIN")}});
    r.push_back({"1800",
                 2,
                 "1001",
                 {N("VL_CARGA", 2), N("VL_PASS", 2), N("VL_FAT", 2), N("IND_RAT", 6), N("VL_ICMS_ANT", 2),
                  N("VL_BC_ICMS", 2), N("VL_ICMS_APUR", 2), N("VL_BC_ICMS_APUR", 2), N("VL_DIF", 2)}});
}

TLayoutGuia monta()
{
    TLayoutGuia g;
    g.OrdemBlocos = "0BCDEGHK19";
    auto &r = g.Registros;
    r.push_back({"0000",
                 0,
                 "",
                 {C("COD_VER"), N("COD_FIN"), N("DT_INI"), N("DT_FIN"), C("NOME"), N("CNPJ"), N("CPF"), C("UF"),
                  C("IE"), N("COD_MUN"), C("IM"), C("SUFRAMA"), C("IND_PERFIL"), N("IND_ATIV")}});
    // Opening and closing registers of every block.
    for (std::string_view c : {"0001", "B001", "C001", "D001", "E001", "G001", "H001", "K001", "1001", "9001"})
        r.push_back({c, 1, "0000", {N("IND_MOV")}});
    for (std::string_view c : {"0990", "B990", "C990", "D990", "E990", "G990", "H990", "K990", "1990"})
        r.push_back({c, 1, "0000", {N("QTD_LIN")}});
    r.push_back({"0002", 2, "0001", {C("CLAS_ESTAB_IND")}});
    r.push_back(
        {"0005",
         2,
         "0001",
         {C("FANTASIA"), N("CEP"), C("END"), C("NUM"), C("COMPL"), C("BAIRRO"), C("FONE"), C("FAX"), C("EMAIL")}});
    r.push_back({"0015", 2, "0001", {C("UF_ST"), C("IE_ST")}});
    r.push_back({"0100",
                 2,
                 "0001",
                 {C("NOME"), N("CPF"), C("CRC"), N("CNPJ"), N("CEP"), C("END"), C("NUM"), C("COMPL"), C("BAIRRO"),
                  C("FONE"), C("FAX"), C("EMAIL"), N("COD_MUN")}});
    r.push_back({"0150",
                 2,
                 "0001",
                 {C("COD_PART"), C("NOME"), N("COD_PAIS"), N("CNPJ"), N("CPF"), C("IE"), N("COD_MUN"), C("SUFRAMA"),
                  C("END"), C("NUM"), C("COMPL"), C("BAIRRO")}});
    r.push_back({"0175", 3, "0150", {N("DT_ALT"), N("NR_CAMPO"), C("CONT_ANT")}});
    r.push_back({"0190", 2, "0001", {C("UNID"), C("DESCR")}});
    r.push_back({"0200",
                 2,
                 "0001",
                 {C("COD_ITEM"), C("DESCR_ITEM"), C("COD_BARRA"), C("COD_ANT_ITEM"), C("UNID_INV"), N("TIPO_ITEM"),
                  C("COD_NCM"), C("EX_IPI"), N("COD_GEN"), C("COD_LST"), N("ALIQ_ICMS", 2), C("CEST", 11)}});
    r.push_back({"0205", 3, "0200", {C("DESCR_ANT_ITEM"), N("DT_INI"), N("DT_FIM"), C("COD_ANT_ITEM")}});
    r.push_back({"0206", 3, "0200", {C("COD_COMB")}});
    r.push_back({"0210", 3, "0200", {C("COD_ITEM_COMP"), N("QTD_COMP", 6), N("PERDA", 4)}});
    r.push_back({"0220", 3, "0200", {C("UNID_CONV"), N("FAT_CONV", 6), C("COD_BARRA", 16)}});
    r.push_back({"0300",
                 2,
                 "0001",
                 {C("COD_IND_BEM"), N("IDENT_MERC"), C("DESCR_ITEM"), C("COD_PRNC"), C("COD_CTA"), N("NR_PARC")}});
    r.push_back({"0305", 3, "0300", {C("COD_CCUS"), C("FUNC"), N("VIDA_UTIL")}});
    r.push_back(
        {"0500", 2, "0001", {N("DT_ALT"), C("COD_NAT_CC"), C("IND_CTA"), N("NIVEL"), C("COD_CTA"), C("NOME_CTA")}});
    r.push_back({"0600", 2, "0001", {N("DT_ALT"), C("COD_CCUS"), C("CCUS")}});
    r.push_back({"0400", 2, "0001", {C("COD_NAT"), C("DESCR_NAT")}});
    r.push_back({"0450", 2, "0001", {C("COD_INF"), C("TXT")}});
    r.push_back({"0460", 2, "0001", {C("COD_OBS"), C("TXT")}});

    r.push_back({"C100",
                 2,
                 "C001",
                 {C("IND_OPER"),     C("IND_EMIT"),         C("COD_PART"),       C("COD_MOD"),       N("COD_SIT"),
                  C("SER"),          N("NUM_DOC"),          N("CHV_NFE"),        N("DT_DOC"),        N("DT_E_S"),
                  N("VL_DOC", 2),    C("IND_PGTO"),         N("VL_DESC", 2),     N("VL_ABAT_NT", 2), N("VL_MERC", 2),
                  C("IND_FRT"),      N("VL_FRT", 2),        N("VL_SEG", 2),      N("VL_OUT_DA", 2),  N("VL_BC_ICMS", 2),
                  N("VL_ICMS", 2),   N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2),  N("VL_IPI", 2),     N("VL_PIS", 2),
                  N("VL_COFINS", 2), N("VL_PIS_ST", 2),     N("VL_COFINS_ST", 2)}});
    r.push_back({"C101", 3, "C100", valores({"VL_FCP_UF_DEST", "VL_ICMS_UF_DEST", "VL_ICMS_UF_REM"})});
    r.push_back({"C110", 3, "C100", {C("COD_INF"), C("TXT_COMPL")}});
    r.push_back({"C170",
                 3,
                 "C100",
                 {N("NUM_ITEM"),
                  C("COD_ITEM"),
                  C("DESCR_COMPL"),
                  N("QTD", 5),
                  C("UNID"),
                  N("VL_ITEM", 2),
                  N("VL_DESC", 2),
                  C("IND_MOV"),
                  N("CST_ICMS"),
                  N("CFOP"),
                  C("COD_NAT"),
                  N("VL_BC_ICMS", 2),
                  N("ALIQ_ICMS", 2),
                  N("VL_ICMS", 2),
                  N("VL_BC_ICMS_ST", 2),
                  N("ALIQ_ST", 2),
                  N("VL_ICMS_ST", 2),
                  C("IND_APUR"),
                  C("CST_IPI"),
                  C("COD_ENQ"),
                  N("VL_BC_IPI", 2),
                  N("ALIQ_IPI", 2),
                  N("VL_IPI", 2),
                  N("CST_PIS"),
                  N("VL_BC_PIS", 2),
                  N("ALIQ_PIS", 4),
                  N("QUANT_BC_PIS", 3),
                  N("ALIQ_PIS_QUANT", 4),
                  N("VL_PIS", 2),
                  N("CST_COFINS"),
                  N("VL_BC_COFINS", 2),
                  N("ALIQ_COFINS", 4),
                  N("QUANT_BC_COFINS", 3),
                  N("ALIQ_COFINS_QUANT", 4),
                  N("VL_COFINS", 2),
                  C("COD_CTA"),
                  N("VL_ABAT_NT", 2, 13)}});
    r.push_back({"C190",
                 3,
                 "C100",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), N("VL_RED_BC", 2), N("VL_IPI", 2), C("COD_OBS")}});
    r.push_back({"C191", 4, "C190", valores({"VL_FCP_OP", "VL_FCP_ST", "VL_FCP_RET"})});
    r.push_back({"C195", 3, "C100", {C("COD_OBS"), C("TXT_COMPL")}});
    r.push_back({"C197",
                 4,
                 "C195",
                 {C("COD_AJ"), C("DESCR_COMPL_AJ"), C("COD_ITEM"), N("VL_BC_ICMS", 2), N("ALIQ_ICMS", 2),
                  N("VL_ICMS", 2), N("VL_OUTROS", 2)}});

    // Consumer invoices, printers' monthly summary, consolidated utility invoices, special-arrangement issue.
    r.push_back({"C300",
                 2,
                 "C001",
                 {C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("DT_DOC"), N("VL_DOC", 2),
                  N("VL_PIS", 2), N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back({"C310", 3, "C300", {N("NUM_DOC_CANC")}});
    r.push_back({"C320",
                 3,
                 "C300",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_RED_BC", 2), C("COD_OBS")}});
    r.push_back({"C321",
                 4,
                 "C320",
                 {C("COD_ITEM"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_DESC", 2), N("VL_BC_ICMS", 2),
                  N("VL_ICMS", 2), N("VL_PIS", 2), N("VL_COFINS", 2)}});
    r.push_back({"C330", 5, "C321", restituicao(false)});
    r.push_back({"C350",
                 2,
                 "C001",
                 {C("SER"), C("SUB_SER"), N("NUM_DOC"), N("DT_DOC"), N("CNPJ_CPF"), N("VL_MERC", 2), N("VL_DOC", 2),
                  N("VL_DESC", 2), N("VL_PIS", 2), N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back(
        {"C370", 3, "C350", {N("NUM_ITEM"), C("COD_ITEM"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_DESC", 2)}});
    r.push_back({"C380", 4, "C370", restituicao(true)});
    r.push_back({"C390",
                 3,
                 "C350",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_RED_BC", 2), C("COD_OBS")}});
    r.push_back({"C495",
                 2,
                 "C001",
                 {N("ALIQ_ICMS", 2), C("COD_ITEM"), N("QTD", 3), N("QTD_CANC", 3), C("UNID"), N("VL_ITEM", 2),
                  N("VL_DESC", 2), N("VL_CANC", 2), N("VL_ACMO", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_ISEN", 2), N("VL_NT", 2), N("VL_ICMS_ST", 2)}});
    r.push_back({"C600", 2, "C001", {C("COD_MOD"),       N("COD_MUN"),          C("SER"),           C("SUB"),
                                     N("COD_CONS"),      N("QTD_CONS"),         N("QTD_CANC"),      N("DT_DOC"),
                                     N("VL_DOC", 2),     N("VL_DESC", 2),       N("CONS", 3),       N("VL_FORN", 2),
                                     N("VL_SERV_NT", 2), N("VL_TERC", 2),       N("VL_DA", 2),      N("VL_BC_ICMS", 2),
                                     N("VL_ICMS", 2),    N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), N("VL_PIS", 2),
                                     N("VL_COFINS", 2)}});
    r.push_back({"C601", 3, "C600", {N("NUM_DOC_CANC")}});
    r.push_back({"C610",
                 3,
                 "C600",
                 {N("COD_CLASS"), C("COD_ITEM"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_DESC", 2),
                  N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), N("VL_PIS", 2), N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back({"C690",
                 3,
                 "C600",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_RED_BC", 2), N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), C("COD_OBS")}});
    r.push_back({"C700",
                 2,
                 "C001",
                 {C("COD_MOD"), C("SER"), N("NRO_ORD_INI"), N("NRO_ORD_FIN"), N("DT_DOC_INI"), N("DT_DOC_FIN"),
                  C("NOM_MEST"), C("CHV_COD_DIG")}});
    r.push_back({"C790",
                 3,
                 "C700",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2), N("VL_RED_BC", 2), C("COD_OBS")}});
    r.push_back({"C791", 4, "C790", {C("UF"), N("VL_BC_ICMS_ST", 2), N("VL_ICMS_ST", 2)}});

    // Block D: transport documents and their complements by mode.
    r.push_back({"D100",
                 2,
                 "D001",
                 {C("IND_OPER"),
                  C("IND_EMIT"),
                  C("COD_PART"),
                  C("COD_MOD"),
                  N("COD_SIT"),
                  C("SER"),
                  C("SUB"),
                  N("NUM_DOC"),
                  N("CHV_CTE"),
                  N("DT_DOC"),
                  N("DT_A_P"),
                  N("TP_CT-e"),
                  N("CHV_CTE_REF"),
                  N("VL_DOC", 2),
                  N("VL_DESC", 2),
                  C("IND_FRT"),
                  N("VL_SERV", 2),
                  N("VL_BC_ICMS", 2),
                  N("VL_ICMS", 2),
                  N("VL_NT", 2),
                  C("COD_INF"),
                  C("COD_CTA"),
                  N("COD_MUN_ORIG", 0, 12),
                  N("COD_MUN_DEST", 0, 12)}});
    r.push_back({"D101", 3, "D100", valores({"VL_FCP_UF_DEST", "VL_ICMS_UF_DEST", "VL_ICMS_UF_REM"})});
    r.push_back({"D110", 3, "D100", {N("NUM_ITEM"), C("COD_ITEM"), N("VL_SERV", 2), N("VL_OUT", 2)}});
    r.push_back({"D120", 4, "D110", {N("COD_MUN_ORIG"), N("COD_MUN_DEST"), C("VEIC_ID"), C("UF_ID")}});
    r.push_back({"D130",
                 3,
                 "D100",
                 {C("COD_PART_CONSG"), C("COD_PART_RED"), C("IND_FRT_RED"), N("COD_MUN_ORIG"), N("COD_MUN_DEST"),
                  C("VEIC_ID"), N("VL_LIQ_FRT", 2), N("VL_SEC_CAT", 2), N("VL_DESP", 2), N("VL_PEDG", 2),
                  N("VL_OUT", 2), N("VL_FRT", 2), C("UF_ID")}});
    r.push_back({"D140",
                 3,
                 "D100",
                 {C("COD_PART_CONSG"), N("COD_MUN_ORIG"), N("COD_MUN_DEST"), C("IND_VEIC"), C("VEIC_ID"), C("IND_NAV"),
                  C("VIAGEM"), N("VL_FRT_LIQ", 2), N("VL_DESP_PORT", 2), N("VL_DESP_CAR_DESC", 2), N("VL_OUT", 2),
                  N("VL_FRT_BRT", 2), N("VL_FRT_MM", 2)}});
    r.push_back({"D150",
                 3,
                 "D100",
                 {N("COD_MUN_ORIG"), N("COD_MUN_DEST"), C("VEIC_ID"), C("VIAGEM"), C("IND_TFA"), N("VL_PESO_TX", 2),
                  N("VL_TX_TERR", 2), N("VL_TX_RED", 2), N("VL_OUT", 2), N("VL_TX_ADV", 2)}});
    r.push_back({"D160",
                 3,
                 "D100",
                 {C("DESPACHO"), N("CNPJ_CPF_REM"), C("IE_REM"), N("COD_MUN_ORI"), N("CNPJ_CPF_DEST"), C("IE_DEST"),
                  N("COD_MUN_DEST")}});
    r.push_back({"D161",
                 4,
                 "D160",
                 {N("IND_CARGA"), N("CNPJ_CPF_COL"), C("IE_COL"), N("COD_MUN_COL"), N("CNPJ_CPF_ENTG"), C("IE_ENTG"),
                  N("COD_MUN_ENTG")}});
    r.push_back({"D162",
                 4,
                 "D160",
                 {C("COD_MOD"), C("SER"), N("NUM_DOC"), N("DT_DOC"), N("VL_DOC", 2), N("VL_MERC", 2), N("QTD_VOL"),
                  N("PESO_BRT", 2), N("PESO_LIQ", 2)}});
    r.push_back({"D170",
                 3,
                 "D100",
                 {C("COD_PART_CONSG"), C("COD_PART_RED"), N("COD_MUN_ORIG"), N("COD_MUN_DEST"), C("OTM"),
                  C("IND_NAT_FRT"), N("VL_LIQ_FRT", 2), N("VL_GRIS", 2), N("VL_PDG", 2), N("VL_OUT", 2), N("VL_FRT", 2),
                  C("VEIC_ID"), C("UF_ID")}});
    r.push_back({"D180",
                 3,
                 "D100",
                 {N("NUM_SEQ"), C("IND_EMIT"), N("CNPJ_CPF_EMIT"), C("UF_EMIT"), C("IE_EMIT"), N("COD_MUN_ORIG"),
                  N("CNPJ_CPF_TOM"), C("UF_TOM"), C("IE_TOM"), N("COD_MUN_DEST"), C("COD_MOD"), C("SER"), C("SUB"),
                  N("NUM_DOC"), N("DT_DOC"), N("VL_DOC", 2)}});
    r.push_back({"D190",
                 3,
                 "D100",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2),
                  N("VL_RED_BC", 2), C("COD_OBS")}});
    r.push_back({"D195", 3, "D100", {C("COD_OBS"), C("TXT_COMPL")}});
    r.push_back({"D197",
                 4,
                 "D195",
                 {C("COD_AJ"), C("DESCR_COMPL_AJ"), C("COD_ITEM"), N("VL_BC_ICMS", 2), N("ALIQ_ICMS", 2),
                  N("VL_ICMS", 2), N("VL_OUTROS", 2)}});

    // Block D: passenger transport, communication services, single-form authentication.
    r.push_back(
        {"D300",
         2,
         "D001",
         {C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("CST_ICMS"), N("CFOP"),
          N("ALIQ_ICMS", 2), N("DT_DOC"), N("VL_OPR", 2), N("VL_DESC", 2), N("VL_SERV", 2), N("VL_SEG", 2),
          N("VL_OUT_DESP", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2), N("VL_RED_BC", 2), C("COD_OBS"), C("COD_CTA")}});
    r.push_back({"D301", 3, "D300", {N("NUM_DOC_CANC")}});
    r.push_back({"D310", 3, "D300", {N("COD_MUN_ORIG"), N("VL_SERV", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2)}});
    r.push_back({"D350", 2, "D001", {C("COD_MOD"), C("ECF_MOD"), C("ECF_FAB"), N("ECF_CX")}});
    r.push_back(
        {"D355", 3, "D350", {N("DT_DOC"), N("CRO"), N("CRZ"), N("NUM_COO_FIN"), N("GT_FIN", 2), N("VL_BRT", 2)}});
    r.push_back({"D360", 4, "D355", {N("VL_PIS", 2), N("VL_COFINS", 2)}});
    r.push_back({"D365", 4, "D355", {C("COD_TOT_PAR"), N("VLR_ACUM_TOT", 2), N("NR_TOT"), C("DESCR_NR_TOT")}});
    r.push_back(
        {"D370", 5, "D365", {N("COD_MUN_ORIG"), N("VL_SERV", 2), N("QTD_BILH"), N("VL_BC_ICMS", 2), N("VL_ICMS", 2)}});
    r.push_back({"D390",
                 4,
                 "D355",
                 {N("CST_ICMS"), N("CFOP"), N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_BC_ISSQN", 2), N("ALIQ_ISSQN", 2),
                  N("VL_ISSQN", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2), C("COD_OBS")}});
    r.push_back({"D400",
                 2,
                 "D001",
                 {C("COD_PART"), C("COD_MOD"), N("COD_SIT"), C("SER"), C("SUB"), N("NUM_DOC"), N("DT_DOC"),
                  N("VL_DOC", 2), N("VL_DESC", 2), N("VL_SERV", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2), N("VL_PIS", 2),
                  N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back(
        {"D410",
         3,
         "D400",
         {C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("DT_DOC"), N("CST_ICMS"), N("CFOP"),
          N("ALIQ_ICMS", 2), N("VL_OPR", 2), N("VL_DESC", 2), N("VL_SERV", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2)}});
    r.push_back({"D411", 4, "D410", {N("NUM_DOC_CANC")}});
    r.push_back({"D420", 3, "D400", {N("COD_MUN_ORIG"), N("VL_SERV", 2), N("VL_BC_ICMS", 2), N("VL_ICMS", 2)}});
    r.push_back({"D500", 2, "D001", {C("IND_OPER"),      C("IND_EMIT"),      C("COD_PART"),    C("COD_MOD"),
                                     N("COD_SIT"),       C("SER"),           C("SUB"),         N("NUM_DOC"),
                                     N("DT_DOC"),        N("DT_A_P"),        N("VL_DOC", 2),   N("VL_DESC", 2),
                                     N("VL_SERV", 2),    N("VL_SERV_NT", 2), N("VL_TERC", 2),  N("VL_DA", 2),
                                     N("VL_BC_ICMS", 2), N("VL_ICMS", 2),    C("COD_INF"),     N("VL_PIS", 2),
                                     N("VL_COFINS", 2),  C("COD_CTA"),       N("TP_ASSINANTE")}});
    r.push_back(
        {"D510",
         3,
         "D500",
         {N("NUM_ITEM"), C("COD_ITEM"), N("COD_CLASS"), N("QTD", 3), C("UNID"), N("VL_ITEM", 2), N("VL_DESC", 2),
          N("CST_ICMS"), N("CFOP"), N("VL_BC_ICMS", 2), N("ALIQ_ICMS", 2), N("VL_ICMS", 2), N("VL_BC_ICMS_UF", 2),
          N("VL_ICMS_UF", 2), C("IND_REC"), C("COD_PART"), N("VL_PIS", 2), N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back({"D530",
                 3,
                 "D500",
                 {C("IND_SERV"), N("DT_INI_SERV"), N("DT_FIN_SERV"), N("PER_FISCAL"), C("COD_AREA"), N("TERMINAL")}});
    r.push_back({"D590", 3, "D500", analiticoComunicacao()});
    r.push_back({"D695",
                 2,
                 "D001",
                 {C("COD_MOD"), C("SER"), N("NRO_ORD_INI"), N("NRO_ORD_FIN"), N("DT_DOC_INI"), N("DT_DOC_FIN"),
                  C("NOM_MEST"), C("CHV_COD_DIG")}});
    r.push_back({"D696", 3, "D695", analiticoComunicacao()});
    r.push_back({"D697", 4, "D696", {C("UF"), N("VL_BC_ICMS", 2), N("VL_ICMS", 2)}});

    r.push_back({"E100", 2, "E001", {N("DT_INI"), N("DT_FIN")}});
    r.push_back(
        {"E110", 3, "E100",
         valores({"VL_TOT_DEBITOS", "VL_AJ_DEBITOS", "VL_TOT_AJ_DEBITOS", "VL_ESTORNOS_CRED", "VL_TOT_CREDITOS",
                  "VL_AJ_CREDITOS", "VL_TOT_AJ_CREDITOS", "VL_ESTORNOS_DEB", "VL_SLD_CREDOR_ANT", "VL_SLD_APURADO",
                  "VL_TOT_DED", "VL_ICMS_RECOLHER", "VL_SLD_CREDOR_TRANSPORTAR", "DEB_ESP"})});
    r.push_back({"E111", 4, "E110", {C("COD_AJ_APUR"), C("DESCR_COMPL_AJ"), N("VL_AJ_APUR", 2)}});
    r.push_back({"E116",
                 4,
                 "E110",
                 {C("COD_OR"), N("VL_OR", 2), N("DT_VCTO"), C("COD_REC"), C("NUM_PROC"), C("IND_PROC"), C("PROC"),
                  C("TXT_COMPL"), N("MES_REF", 0, 4)}});

    r.push_back({"H005", 2, "H001", {N("DT_INV"), N("VL_INV", 2), N("MOT_INV", 0, 5)}});
    r.push_back({"H010",
                 3,
                 "H005",
                 {C("COD_ITEM"), C("UNID"), N("QTD", 3), N("VL_UNIT", 6), N("VL_ITEM", 2), C("IND_PROP"), C("COD_PART"),
                  C("TXT_COMPL"), C("COD_CTA"), N("VL_ITEM_IR", 2, 9)}});
    r.push_back({"H020", 4, "H010", {N("CST_ICMS"), N("BC_ICMS", 2), N("VL_ICMS", 2)}});

    r.push_back({"K100", 2, "K001", {N("DT_INI"), N("DT_FIN")}});
    r.push_back({"K200", 3, "K100", {N("DT_EST"), C("COD_ITEM"), N("QTD", 3), C("IND_EST"), C("COD_PART")}});
    r.push_back(
        {"K220", 3, "K100", {N("DT_MOV"), C("COD_ITEM_ORI"), C("COD_ITEM_DEST"), N("QTD", 6), N("QTD_DEST", 6, 12)}});
    r.push_back({"K230", 3, "K100", {N("DT_INI_OP"), N("DT_FIN_OP"), C("COD_DOC_OP"), C("COD_ITEM"), N("QTD_ENC", 6)}});
    r.push_back({"K235", 4, "K230", {N("DT_SAIDA"), C("COD_ITEM"), N("QTD", 6), C("COD_INS_SUBST")}});

    r.push_back({"1010",
                 2,
                 "1001",
                 {C("IND_EXP"), C("IND_CCRF"), C("IND_COMB"), C("IND_USINA"), C("IND_VA"), C("IND_EE"), C("IND_CART"),
                  C("IND_FORM"), C("IND_AER"), C("IND_GIAF1", 13), C("IND_GIAF3", 13), C("IND_GIAF4", 13),
                  C("IND_REST_RESSARC_COMPL_ICMS", 14)}});
    r.push_back({"1600", 2, "1001", {C("COD_PART"), N("TOT_CREDITO", 2), N("TOT_DEBITO", 2)}});
    const std::initializer_list<std::string_view> volumes = {
        "ESTQ_ABERT", "VOL_ENTR", "VOL_DISP", "VOL_SAIDAS", "ESTQ_ESCR", "VAL_AJ_PERDA", "VAL_AJ_GANHO", "FECH_FISICO"};
    r.push_back({"1300", 2, "1001", numeros({C("COD_ITEM"), N("DT_FECH")}, volumes, 3)});
    r.push_back({"1310", 3, "1300", numeros({C("NUM_TANQUE")}, volumes, 3)});
    r.push_back(
        {"1320", 4, "1310",
         numeros({C("NUM_BICO"), N("NR_INTERV"), C("MOT_INTERV"), C("NOM_INTERV"), N("CNPJ_INTERV"), N("CPF_INTERV")},
                 {"VAL_FECHA", "VAL_ABERT", "VOL_AFERI", "VOL_VENDAS"}, 3)});
    r.push_back({"1350", 2, "1001", {C("SERIE"), C("FABRICANTE"), C("MODELO"), N("TIPO_MEDICAO")}});
    r.push_back({"1360", 3, "1350", {C("NUM_LACRE"), N("DT_APLICACAO")}});
    r.push_back({"1370", 3, "1350", {C("NUM_BICO"), C("COD_ITEM"), C("NUM_TANQUE")}});
    r.push_back({"1390", 2, "1001", {C("COD_PROD")}});
    auto r1391 =
        numeros({N("DT_REGISTRO")},
                {"QTD_MOID", "ESTQ_INI", "QTD_PRODUZ", "ENT_ANID_HID", "OUTR_ENTR", "PERDA", "CONS", "SAI_ANI_HID",
                 "SAIDAS", "ESTQ_FIN", "ESTQ_INI_MEL", "PROD_DIA_MEL", "UTIL_MEL", "PROD_ALC_MEL"},
                2);
    r1391.insert(r1391.end(), {C("OBS"), C("COD_ITEM", 14), N("TP_RESIDUO", 0, 14), N("QTD_RESIDUO", 2, 14)});
    r.push_back({"1391", 3, "1390", r1391});
    r.push_back({"1500", 2, "1001",
                 numeros({C("IND_OPER"), C("IND_EMIT"), C("COD_PART"), C("COD_MOD"), N("COD_SIT"), C("SER"), C("SUB"),
                          C("COD_CONS"), N("NUM_DOC"), N("DT_DOC"), N("DT_E_S")},
                         {"VL_DOC", "VL_DESC", "VL_FORN", "VL_SERV_NT", "VL_TERC", "VL_DA", "VL_BC_ICMS", "VL_ICMS",
                          "VL_BC_ICMS_ST", "VL_ICMS_ST"},
                         2)});
    r.back().Campos.insert(r.back().Campos.end(),
                           {C("COD_INF"), N("VL_PIS", 2), N("VL_COFINS", 2), N("TP_LIGACAO"), C("COD_GRUPO_TENSAO")});
    r.push_back({"1510",
                 3,
                 "1500",
                 {N("NUM_ITEM"),     C("COD_ITEM"),   N("COD_CLASS"),        N("QTD", 3),       C("UNID"),
                  N("VL_ITEM", 2),   N("VL_DESC", 2), N("CST_ICMS"),         N("CFOP"),         N("VL_BC_ICMS", 2),
                  N("ALIQ_ICMS", 2), N("VL_ICMS", 2), N("VL_BC_ICMS_ST", 2), N("ALIQ_ST", 2),   N("VL_ICMS_ST", 2),
                  N("IND_REC"),      C("COD_PART"),   N("VL_PIS", 2),        N("VL_COFINS", 2), C("COD_CTA")}});
    r.push_back({"1900", 2, "1001", {C("IND_APUR_ICMS"), C("DESCR_COMPL_OUT_APUR")}});
    r.push_back({"1910", 3, "1900", {N("DT_INI"), N("DT_FIN")}});
    r.push_back(
        {"1920", 4, "1910",
         numeros({},
                 {"VL_TOT_TRANSF_DEBITOS_OA", "VL_TOT_AJ_DEBITOS_OA", "VL_ESTORNOS_CRED_OA",
                  "VL_TOT_TRANSF_CREDITOS_OA", "VL_TOT_AJ_CREDITOS_OA", "VL_ESTORNOS_DEB_OA", "VL_SLD_CREDOR_ANT_OA",
                  "VL_SLD_APURADO_OA", "VL_TOT_DED", "VL_ICMS_RECOLHER_OA", "VL_SLD_CREDOR_TRANSP_OA", "DEB_ESP_OA"},
                 2)});
    r.push_back({"1921", 5, "1920", {C("COD_AJ_APUR"), C("DESCR_COMPL_AJ"), N("VL_AJ_APUR", 2)}});
    r.push_back({"1922", 6, "1921", {C("NUM_DA"), C("NUM_PROC"), C("IND_PROC"), C("PROC"), C("TXT_COMPL")}});
    r.push_back({"1923",
                 6,
                 "1921",
                 {C("COD_PART"), C("COD_MOD"), C("SER"), C("SUB"), N("NUM_DOC"), N("DT_DOC"), C("COD_ITEM"),
                  N("VL_AJ_ITEM", 2), N("CHV_DOCe")}});
    r.push_back({"1925", 5, "1920", {C("COD_INF_ADIC"), N("VL_INF_ADIC", 2), C("DESCR_COMPL_AJ")}});
    r.push_back({"1926",
                 5,
                 "1920",
                 {C("COD_OR"), N("VL_OR", 2), N("DT_VCTO"), C("COD_REC"), C("NUM_PROC"), C("IND_PROC"), C("PROC"),
                  C("TXT_COMPL"), N("MES_REF")}});
    r.push_back(
        {"1960", 2, "1001",
         numeros({C("IND_AP")},
                 {"G1_01", "G1_02", "G1_03", "G1_04", "G1_05", "G1_06", "G1_07", "G1_08", "G1_09", "G1_10", "G1_11"},
                 2)});
    r.push_back(
        {"1970", 2, "1001",
         numeros({C("IND_AP")},
                 {"G3_01", "G3_02", "G3_03", "G3_04", "G3_05", "G3_06", "G3_07", "G3_T", "G3_08", "G3_09"}, 2)});
    r.push_back({"1975", 3, "1970", numeros({}, {"ALIQ_IMP_BASE", "G3_10", "G3_11", "G3_12"}, 2)});
    r.push_back({"1980", 2, "1001",
                 numeros({C("IND_AP")},
                         {"G4_01", "G4_02", "G4_03", "G4_04", "G4_05", "G4_06", "G4_07", "G4_08", "G4_09", "G4_10",
                          "G4_11", "G4_12"},
                         2)});

    blocoB(r);
    documentosC(r);
    consumidorC(r);
    utilidadesC(r);
    cuponsC(r);
    comunicacaoD(r);
    apuracoesE(r);
    blocoG(r);
    r.push_back({"H030", 4, "H010", numeros({}, {"VL_ICMS_OP", "VL_BC_ICMS_ST", "VL_ICMS_ST", "VL_FCP"}, 6)});
    producaoK(r);
    bloco1(r);

    r.push_back({"9900", 2, "9001", {C("REG_BLC"), N("QTD_REG_BLC")}});
    r.push_back({"9990", 1, "0000", {N("QTD_LIN_9")}});
    r.push_back({"9999", 0, "", {N("QTD_LIN")}});
    return g;
}

} // namespace

const TLayoutGuia &LayoutGuiaEFDICMSIPI()
{
    static const TLayoutGuia g = monta();
    return g;
}

} // namespace efd_icms
