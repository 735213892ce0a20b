// ZOVaEPCGuiaPratico.cpp - Guia Prático da EFD-Contribuições, field tables (REG left out: it is the code).
// Version numbers are COD_VER of register 0000 (table 3.1.1): 3 = "003" (layout 2.01) ... 6 = "006" (3.2.0).
#include "fiscal/sped/efd-contribuicoes/ZOVaEPCGuiaPratico.h"

namespace ZOVaEPC
{
namespace
{

// Builds a text field ('C'). The second argument is the first version that has the field, while in
// N the same position is the number of decimals: C("X", 3) would mean "from version 3", N("X", 3)
// means "three decimals". A text field gets 0 decimals.
TCampoGuia C(std::string_view n, int desde = 0)
{
    // The name is kept as a view in the caller's argument, not as a string made here, so callers
    // have to pass text that lives as long as the table. The string literals used below last for
    // the whole program.
    return {n, 'C', 0, desde, 999};
}
// Builds a numeric field ('N') with an optional number of decimals and first version. To reach the
// version, the decimals must be written out even when they are zero, as in N("IND_REG_CUM", 0, 3).
// 'N' does not imply a quantity: CNPJ, CPF and dates use it too, and turning those into integers
// drops leading zeros, so a DT_INI of 01012020 would become 1012020.
TCampoGuia N(std::string_view n, int dec = 0, int desde = 0)
{
    return {n, 'N', dec, desde, 999};
}
// Shorthand for a numeric field with two decimals, present from version 0. It takes no version, so
// a two-decimal field that starts later has to be written with N, as m210 does with
// N("VL_AJUS_ACRES_BC", 2, 5). It serves two-decimal rates as well as amounts, so its use does not
// prove that a field is money.
TCampoGuia V(std::string_view n)
{
    return N(n, 2);
}

// Fills the table row by row: code, level, parent code, field list. Two rules hold for the rows
// and must be kept when adding one: a child's level is its parent's level plus one (C400 is 3,
// C405 is 4, C481 is 5), and the parent code is that of another row. push_back checks neither
// these rules nor duplicate codes, so a wrong row goes in silently.
TLayoutGuia monta()
{
    TLayoutGuia g;
    // Gives the block order by the first character of the record codes. It has to be spelled out
    // because sorting the codes would put block 1 right after block 0, whereas here it comes after
    // P and just before 9. A new block needs an entry here as well as in both loops below.
    g.OrdemBlocos = "0ACDFIMP19";
    // The reference matters: with a plain auto the rows would go into a local copy and g would be
    // returned with no records.
    auto &r = g.Registros;
    // Field order is the order on the line, so moving an entry shifts the ones after it. As REG is
    // not stored, entry i of a list is field i + 2 when REG counts as field 1: COD_VER is entry 0
    // and field 2, TIPO_ESCRIT is entry 1 and field 3. Level 0 goes with an empty parent, which
    // marks a root.
    r.push_back({"0000",
                 0,
                 "",
                 {C("COD_VER"), N("TIPO_ESCRIT"), N("IND_SIT_ESP"), C("NUM_REC_ANTERIOR"), N("DT_INI"), N("DT_FIN"),
                  C("NOME"), N("CNPJ"), C("UF"), N("COD_MUN"), C("SUFRAMA"), N("IND_NAT_PJ"), N("IND_ATIV")}});
    // The opening records share one shape, so they come from a loop: level 1, child of 0000, one
    // indicator. The ten codes match the ten characters of OrdemBlocos one for one.
    for (std::string_view c : {"0001", "A001", "C001", "D001", "F001", "I001", "M001", "P001", "1001", "9001"})
        r.push_back({c, 1, "0000", {N("IND_MOV")}});
    // The closing records are siblings of the opening ones, children of 0000 and not of their
    // block's x001 record. A walk down from C001 therefore does not reach C990.
    for (std::string_view c : {"0990", "A990", "C990", "D990", "F990", "I990", "M990", "P990", "1990", "9990"})
        r.push_back({c, 1, "0000", {N("QTD_LIN")}});
    // The file's closing record is a second root beside 0000, not its child. It is pushed before
    // 9900, which shows that the position of a row in the vector is not the order of records in a
    // file.
    r.push_back({"9999", 0, "", {N("QTD_LIN")}});
    r.push_back({"9900", 2, "9001", {C("REG_BLC"), N("QTD_REG_BLC")}});

    // Block 0.
    r.push_back({"0035", 2, "0001", {C("COD_SCP"), C("DESC_SCP"), C("INF_COMP")}});
    r.push_back({"0100",
                 2,
                 "0001",
                 {C("NOME"), N("CPF"), C("CRC"), N("CNPJ"), N("CEP"), C("END"), C("NUM"), C("COMPL"), C("BAIRRO"),
                  C("FONE"), C("FAX"), C("EMAIL"), N("COD_MUN")}});
    // IND_REG_CUM exists from version 3 on. It is the last field, so a line of an earlier version
    // is simply one field shorter and the first three keep their positions.
    r.push_back(
        {"0110", 2, "0001", {N("COD_INC_TRIB"), N("IND_APRO_CRED"), N("COD_TIPO_CONT"), N("IND_REG_CUM", 0, 3)}});
    r.push_back({"0111",
                 3,
                 "0110",
                 {V("REC_BRU_NCUM_TRIB_MI"), V("REC_BRU_NCUM_NT_MI"), V("REC_BRU_NCUM_EXP"), V("REC_BRU_CUM"),
                  V("REC_BRU_TOTAL")}});
    r.push_back({"0120", 2, "0001", {C("MES_DISPENSA"), C("INF_COMP")}});
    r.push_back({"0140",
                 2,
                 "0001",
                 {C("COD_EST"), C("NOME"), N("CNPJ"), C("UF"), C("IE"), N("COD_MUN"), C("IM"), C("SUFRAMA")}});
    r.push_back({"0145",
                 3,
                 "0140",
                 {N("COD_INC_TRIB"), V("VL_REC_TOT"), V("VL_REC_ATIV"), V("VL_REC_DEMAIS_ATIV"), C("INFO_COMPL")}});
    // Participants, units, items, operation natures and complementary texts (0150, 0190, 0200,
    // 0400, 0450) hang from 0140, not from 0001. Their codes thus belong to the establishment
    // record above them, and a lookup across the file has to keep track of which 0140 is open.
    r.push_back({"0150",
                 3,
                 "0140",
                 {C("COD_PART"), C("NOME"), N("COD_PAIS"), N("CNPJ"), N("CPF"), C("IE"), N("COD_MUN"), C("SUFRAMA"),
                  C("END"), C("NUM"), C("COMPL"), C("BAIRRO")}});
    r.push_back({"0190", 3, "0140", {C("UNID"), C("DESCR")}});
    r.push_back({"0200",
                 3,
                 "0140",
                 {C("COD_ITEM"), C("DESCR_ITEM"), C("COD_BARRA"), C("COD_ANT_ITEM"), C("UNID_INV"), N("TIPO_ITEM"),
                  C("COD_NCM"), C("EX_IPI"), N("COD_GEN"), C("COD_LST"), N("ALIQ_ICMS", 2)}});
    // The end date is named DT_FIM here and in P100, but DT_FIN in 0000 and C180. Code that finds
    // fields by name has to use the spelling of the record at hand.
    r.push_back({"0205", 4, "0200", {C("DESCR_ANT_ITEM"), N("DT_INI"), N("DT_FIM"), C("COD_ANT_ITEM")}});
    r.push_back({"0206", 4, "0200", {C("COD_COMB")}});
    r.push_back({"0208", 4, "0200", {N("COD_TAB"), C("COD_GRU"), C("MARCA_COM")}});
    r.push_back({"0400", 3, "0140", {C("COD_NAT"), C("DESCR_NAT")}});
    r.push_back({"0450", 3, "0140", {N("COD_INF"), C("TXT")}});
    // Accounts and, in 0600, cost centres are level 2 under 0001, so unlike the item and
    // participant tables they are not tied to an establishment record.
    r.push_back({"0500",
                 2,
                 "0001",
                 {N("DT_ALT"), N("COD_NAT_CC"), C("IND_CTA"), N("NIVEL"), C("COD_CTA"), C("NOME_CTA"), C("COD_CTA_REF"),
                  N("CNPJ_EST")}});
    r.push_back({"0600", 2, "0001", {N("DT_ALT"), C("COD_CCUS"), C("CCUS")}});
    r.push_back({"0900",
                 2,
                 "0001",
                 {V("REC_TOTAL_BLOCO_A"), V("REC_NRB_BLOCO_A"), V("REC_TOTAL_BLOCO_C"), V("REC_NRB_BLOCO_C"),
                  V("REC_TOTAL_BLOCO_D"), V("REC_NRB_BLOCO_D"), V("REC_TOTAL_BLOCO_F"), V("REC_NRB_BLOCO_F"),
                  V("REC_TOTAL_BLOCO_I"), V("REC_NRB_BLOCO_I"), V("REC_TOTAL_BLOCO_1"), V("REC_NRB_BLOCO_1"),
                  V("REC_TOTAL_PERIODO"), V("REC_TOTAL_NRB_PERIODO")}});

    // Block A.
    r.push_back({"A010", 2, "A001", {N("CNPJ")}});
    // The columns are only alignment; the list is read across each row, so the third field is
    // COD_PART and not VL_DOC. The same goes for the other aligned tables, such as C100, C600 and
    // D500.
    r.push_back(
        {"A100", 3, "A010", {N("IND_OPER"),     N("IND_EMIT"),  C("COD_PART"),   N("COD_SIT"),       C("SER"),
                             C("SUB"),          C("NUM_DOC"),   C("CHV_NFSE"),   N("DT_DOC"),        N("DT_EXE_SERV"),
                             V("VL_DOC"),       C("IND_PGTO"),  V("VL_DESC"),    V("VL_BC_PIS"),     V("VL_PIS"),
                             V("VL_BC_COFINS"), V("VL_COFINS"), V("VL_PIS_RET"), V("VL_COFINS_RET"), V("VL_ISS")}});
    // COD_INF is numeric here and in 0450 but text in C110. The kind belongs to the record and not
    // to the field name, so one rule per name would not work.
    r.push_back({"A110", 4, "A100", {N("COD_INF"), C("TXT_COMPL")}});
    r.push_back({"A111", 4, "A100", {C("NUM_PROC"), N("IND_PROC")}});
    r.push_back({"A120",
                 4,
                 "A100",
                 {V("VL_TOT_SERV"), V("VL_BC_PIS"), V("VL_PIS_IMP"), N("DT_PAG_PIS"), V("VL_BC_COFINS"),
                  V("VL_COFINS_IMP"), N("DT_PAG_COFINS"), N("LOC_EXE_SERV")}});
    // Rates have four decimals while bases and amounts have two. A rate of 1.6500 on a base of
    // 1000.00 gives 16.50; held with two decimals, a rate such as 0.6542 would already be cut to
    // 0.65.
    r.push_back({"A170",
                 4,
                 "A100",
                 {N("NUM_ITEM"), C("COD_ITEM"), C("DESCR_COMPL"), V("VL_ITEM"), V("VL_DESC"), C("NAT_BC_CRED"),
                  N("IND_ORIG_CRED"), N("CST_PIS"), V("VL_BC_PIS"), N("ALIQ_PIS", 4), V("VL_PIS"), N("CST_COFINS"),
                  V("VL_BC_COFINS"), N("ALIQ_COFINS", 4), V("VL_COFINS"), C("COD_CTA"), C("COD_CCUS")}});

    // Block C.
    r.push_back({"C010", 2, "C001", {N("CNPJ"), N("IND_ESCRI")}});
    // Includes CHV_NFE as a numeric field, but an access key of 44 digits does not fit a 64-bit
    // integer or keep its digits in a double. It has to be handled as a string of digits in spite
    // of its 'N'.
    r.push_back(
        {"C100", 3, "C010", {N("IND_OPER"),  N("IND_EMIT"),      C("COD_PART"),    C("COD_MOD"),    N("COD_SIT"),
                             C("SER"),       N("NUM_DOC"),       N("CHV_NFE"),     N("DT_DOC"),     N("DT_E_S"),
                             V("VL_DOC"),    N("IND_PGTO"),      V("VL_DESC"),     V("VL_ABAT_NT"), V("VL_MERC"),
                             N("IND_FRT"),   V("VL_FRT"),        V("VL_SEG"),      V("VL_OUT_DA"),  V("VL_BC_ICMS"),
                             V("VL_ICMS"),   V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"),  V("VL_IPI"),     V("VL_PIS"),
                             V("VL_COFINS"), V("VL_PIS_ST"),     V("VL_COFINS_ST")}});
    r.push_back({"C110", 4, "C100", {C("COD_INF"), C("TXT_COMPL")}});
    r.push_back({"C111", 4, "C100", {C("NUM_PROC"), N("IND_PROC")}});
    // NUM_DOC__IMP has two underscores here and in C199, so a lookup by name must spell it that
    // way. The amounts differ in name between the two records (PIS_IMP here, VL_PIS_IMP there),
    // which is why they do not share a list.
    r.push_back(
        {"C120", 4, "C100", {N("COD_DOC_IMP"), C("NUM_DOC__IMP"), V("PIS_IMP"), V("COFINS_IMP"), C("NUM_ACDRAW")}});
    // Thirty-six fields, written one per line because positions are easy to lose. Each tax has a
    // group of six: CST, value base, percentage rate, quantity base, rate per unit and amount. The
    // two bases are alternatives: 1000.00 at 1.6500 percent gives 16.50, while 10.000 units at
    // 0.5000 each give 5.00. PIS starts at entry 23 and COFINS at entry 29, counted from 0.
    r.push_back({"C170",
                 4,
                 "C100",
                 {N("NUM_ITEM"),
                  C("COD_ITEM"),
                  C("DESCR_COMPL"),
                  N("QTD", 5),
                  C("UNID"),
                  V("VL_ITEM"),
                  V("VL_DESC"),
                  N("IND_MOV"),
                  N("CST_ICMS"),
                  N("CFOP"),
                  C("COD_NAT"),
                  V("VL_BC_ICMS"),
                  V("ALIQ_ICMS"),
                  V("VL_ICMS"),
                  V("VL_BC_ICMS_ST"),
                  V("ALIQ_ST"),
                  V("VL_ICMS_ST"),
                  N("IND_APUR"),
                  C("CST_IPI"),
                  C("COD_ENQ"),
                  V("VL_BC_IPI"),
                  V("ALIQ_IPI"),
                  V("VL_IPI"),
                  N("CST_PIS"),
                  V("VL_BC_PIS"),
                  N("ALIQ_PIS", 4),
                  N("QUANT_BC_PIS", 3),
                  N("ALIQ_PIS_QUANT", 4),
                  V("VL_PIS"),
                  N("CST_COFINS"),
                  V("VL_BC_COFINS"),
                  N("ALIQ_COFINS", 4),
                  N("QUANT_BC_COFINS", 3),
                  N("ALIQ_COFINS_QUANT", 4),
                  V("VL_COFINS"),
                  C("COD_CTA")}});
    // A summary by CFOP with the same six-field tax groups as C170, but without item, ICMS or IPI
    // fields. The PIS group therefore starts at entry 3 instead of 23.
    r.push_back(
        {"C175",
         4,
         "C100",
         {N("CFOP"), V("VL_OPR"), V("VL_DESC"), N("CST_PIS"), V("VL_BC_PIS"), N("ALIQ_PIS", 4), N("QUANT_BC_PIS", 3),
          N("ALIQ_PIS_QUANT", 4), V("VL_PIS"), N("CST_COFINS"), V("VL_BC_COFINS"), N("ALIQ_COFINS", 4),
          N("QUANT_BC_COFINS", 3), N("ALIQ_COFINS_QUANT", 4), V("VL_COFINS"), C("COD_CTA"), C("INFO_COMPL")}});

    // Lists used by more than one record are held as locals, so twin records cannot drift apart. A
    // change to one of them reaches every record that names it; check those push_back lines before
    // editing. Being const, a list cannot be moved from and stays whole for its next use.
    const std::vector<TCampoGuia> c180 = {C("COD_MOD"), N("DT_INI"), N("DT_FIN"),     C("COD_ITEM"),
                                          C("COD_NCM"), C("EX_IPI"), V("VL_TOT_ITEM")};
    // The names carry no tax suffix because C181 uses the list for PIS and C185 for COFINS. Which
    // tax "VL" or "CST" refers to follows from the record code alone, so a search for VL_PIS finds
    // nothing in either.
    const std::vector<TCampoGuia> c181 = {N("CST"),   N("CFOP"),    V("VL_ITEM"),     V("VL_DESC"),
                                          V("VL_BC"), N("ALIQ", 4), N("QUANT_BC", 3), N("ALIQ_QUANT", 4),
                                          V("VL"),    C("COD_CTA")};
    // The same ten fields as c181 behind a leading CNPJ_CPF_PART, which moves each of them by one:
    // CST is entry 0 in c181 and entry 1 here.
    const std::vector<TCampoGuia> c191 = {N("CNPJ_CPF_PART"), N("CST"),   N("CFOP"),    V("VL_ITEM"),
                                          V("VL_DESC"),       V("VL_BC"), N("ALIQ", 4), N("QUANT_BC", 3),
                                          N("ALIQ_QUANT", 4), V("VL"),    C("COD_CTA")};
    // Holds the same nine fields as c481 further down, in another order: COD_ITEM is entry 1 here
    // and entry 7 there. The two must not be merged, since a line read with the wrong one would
    // put an item code into VL_ITEM.
    const std::vector<TCampoGuia> c381 = {N("CST"),         C("COD_ITEM"),      V("VL_ITEM"), V("VL_BC"),  N("ALIQ", 4),
                                          N("QUANT_BC", 3), N("ALIQ_QUANT", 4), V("VL"),      C("COD_CTA")};
    const std::vector<TCampoGuia> c501 = {N("CST"),     V("VL_ITEM"), C("NAT_BC_CRED"), V("VL_BC"),
                                          N("ALIQ", 4), V("VL"),      C("COD_CTA")};
    const std::vector<TCampoGuia> c601 = {N("CST"), V("VL_ITEM"), V("VL_BC"), N("ALIQ", 4), V("VL"), C("COD_CTA")};
    // Process reference shared by several block C records. Blocks D and F have their own equal
    // lists, and other records write the two fields inline, so a change here does not reach those.
    const std::vector<TCampoGuia> processo = {C("NUM_PROC"), N("IND_PROC")};
    r.push_back({"C180", 3, "C010", c180});
    r.push_back({"C181", 4, "C180", c181});
    r.push_back({"C185", 4, "C180", c181});
    r.push_back({"C188", 4, "C180", processo});
    r.push_back({"C190", 3, "C010", c180});
    r.push_back({"C191", 4, "C190", c191});
    r.push_back({"C195", 4, "C190", c191});
    r.push_back({"C198", 4, "C190", processo});
    r.push_back({"C199",
                 4,
                 "C190",
                 {N("COD_DOC_IMP"), C("NUM_DOC__IMP"), V("VL_PIS_IMP"), V("VL_COFINS_IMP"), C("NUM_ACDRAW")}});
    r.push_back({"C380",
                 3,
                 "C010",
                 {C("COD_MOD"), N("DT_DOC_INI"), N("DT_DOC_FIN"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), V("VL_DOC"),
                  V("VL_DOC_CANC")}});
    r.push_back({"C381", 4, "C380", c381});
    r.push_back({"C385", 4, "C380", c381});
    r.push_back({"C395",
                 3,
                 "C010",
                 {C("COD_MOD"), C("COD_PART"), C("SER"), C("SUB_SER"), C("NUM_DOC"), N("DT_DOC"), V("VL_DOC")}});
    r.push_back(
        {"C396",
         4,
         "C395",
         {C("COD_ITEM"), V("VL_ITEM"), V("VL_DESC"), C("NAT_BC_CRED"), N("CST_PIS"), V("VL_BC_PIS"), N("ALIQ_PIS", 4),
          V("VL_PIS"), N("CST_COFINS"), V("VL_BC_COFINS"), N("ALIQ_COFINS", 4), V("VL_COFINS"), C("COD_CTA")}});
    // CHV_DOCe starts at version 6. As the last field it can be left out without moving the
    // others: 13 fields before version 6, 14 from then on. The final lower-case e is part of the
    // name, as in TP_CT_e of D100, and matters to a case-sensitive comparison.
    r.push_back({"C500",
                 3,
                 "C010",
                 {C("COD_PART"), C("COD_MOD"), N("COD_SIT"), C("SER"), N("SUB"), N("NUM_DOC"), N("DT_DOC"), N("DT_ENT"),
                  V("VL_DOC"), V("VL_ICMS"), C("COD_INF"), V("VL_PIS"), V("VL_COFINS"), N("CHV_DOCe", 0, 6)}});
    r.push_back({"C501", 4, "C500", c501});
    r.push_back({"C505", 4, "C500", c501});
    r.push_back({"C509", 4, "C500", processo});
    r.push_back({"C600", 3, "C010", {C("COD_MOD"),    N("COD_MUN"),  C("SER"),           N("SUB"),        N("COD_CONS"),
                                     N("QTD_CONS"),   N("QTD_CANC"), N("DT_DOC"),        V("VL_DOC"),     V("VL_DESC"),
                                     N("CONS"),       V("VL_FORN"),  V("VL_SERV_NT"),    V("VL_TERC"),    V("VL_DA"),
                                     V("VL_BC_ICMS"), V("VL_ICMS"),  V("VL_BC_ICMS_ST"), V("VL_ICMS_ST"), V("VL_PIS"),
                                     V("VL_COFINS")}});
    r.push_back({"C601", 4, "C600", c601});
    r.push_back({"C605", 4, "C600", c601});
    r.push_back({"C609", 4, "C600", processo});
    const std::vector<TCampoGuia> c481 = {N("CST"),     V("VL_ITEM"),     V("VL_BC"),
                                          N("ALIQ", 4), N("QUANT_BC", 3), N("ALIQ_QUANT", 4),
                                          V("VL"),      C("COD_ITEM"),    C("COD_CTA")};
    // Here COD_ITEM comes first and a CFOP follows the CST, so this list fits neither c381 nor
    // c481 although the tax fields have the same names.
    const std::vector<TCampoGuia> c491 = {C("COD_ITEM"), N("CST"),     N("CFOP"),        V("VL_ITEM"),
                                          V("VL_BC"),    N("ALIQ", 4), N("QUANT_BC", 3), N("ALIQ_QUANT", 4),
                                          V("VL"),       C("COD_CTA")};
    r.push_back({"C400", 3, "C010", {C("COD_MOD"), C("ECF_MOD"), C("ECF_FAB"), N("ECF_CX")}});
    r.push_back({"C405", 4, "C400", {N("DT_DOC"), N("CRO"), N("CRZ"), N("NUM_COO_FIN"), V("GT_FIN"), V("VL_BRT")}});
    r.push_back({"C481", 5, "C405", c481});
    r.push_back({"C485", 5, "C405", c481});
    // A child of C400 and so a sibling of C405, not part of it. When it follows C481 or C485, the
    // reader has to go back from level 5 to level 3 to find its parent.
    r.push_back({"C489", 4, "C400", {C("NUM_PROC"), N("IND_PROC")}});
    r.push_back({"C490", 3, "C010", {N("DT_DOC_INI"), N("DT_DOC_FIN"), C("COD_MOD")}});
    r.push_back({"C491", 4, "C490", c491});
    r.push_back({"C495", 4, "C490", c491});
    r.push_back({"C499", 4, "C490", {C("NUM_PROC"), N("IND_PROC")}});
    r.push_back({"C860", 3, "C010", {C("COD_MOD"), N("NR_SAT"), N("DT_DOC"), N("DOC_INI"), N("DOC_FIM")}});
    const std::vector<TCampoGuia> c870 = {C("COD_ITEM"),   N("CFOP"),         V("VL_ITEM"),        V("VL_DESC"),
                                          N("CST_PIS"),    V("VL_BC_PIS"),    N("ALIQ_PIS", 4),    V("VL_PIS"),
                                          N("CST_COFINS"), V("VL_BC_COFINS"), N("ALIQ_COFINS", 4), V("VL_COFINS"),
                                          C("COD_CTA")};
    r.push_back({"C870", 4, "C860", c870});
    // The counterpart of C870 for tax by quantity: quantity bases with three decimals and unit
    // rates replace value bases and percentages. There is also no VL_DESC, so CST_PIS is entry 3
    // here against entry 4 in C870.
    r.push_back({"C880",
                 4,
                 "C860",
                 {C("COD_ITEM"), N("CFOP"), V("VL_ITEM"), N("CST_PIS"), N("QUANT_BC_PIS", 3), N("ALIQ_PIS_QUANT", 4),
                  V("VL_PIS"), N("CST_COFINS"), N("QUANT_BC_COFINS", 3), N("ALIQ_COFINS_QUANT", 4), V("VL_COFINS"),
                  C("COD_CTA")}});
    r.push_back({"C890", 4, "C860", {C("NUM_PROC"), N("IND_PROC")}});

    // Block D.
    const std::vector<TCampoGuia> processoD = {C("NUM_PROC"), N("IND_PROC")};
    // VL_ITEM stands before CST here, the reverse of d201 and d501. The amounts cannot be picked
    // by a position common to the block D lists.
    const std::vector<TCampoGuia> d101 = {N("IND_NAT_FRT"), V("VL_ITEM"), N("CST"), C("NAT_BC_CRED"),
                                          V("VL_BC"),       N("ALIQ", 4), V("VL"),  C("COD_CTA")};
    const std::vector<TCampoGuia> d201 = {N("CST"), V("VL_ITEM"), V("VL_BC"), N("ALIQ", 4), V("VL"), C("COD_CTA")};
    const std::vector<TCampoGuia> d501 = {N("CST"),     V("VL_ITEM"), C("NAT_BC_CRED"), V("VL_BC"),
                                          N("ALIQ", 4), V("VL"),      C("COD_CTA")};
    const std::vector<TCampoGuia> d601 = {N("COD_CLASS"), V("VL_ITEM"), V("VL_DESC"), N("CST"),
                                          V("VL_BC"),     N("ALIQ", 4), V("VL"),      C("COD_CTA")};
    r.push_back({"D010", 2, "D001", {N("CNPJ")}});
    r.push_back({"D100", 3, "D010", {N("IND_OPER"), N("IND_EMIT"), C("COD_PART"),    C("COD_MOD"), N("COD_SIT"),
                                     C("SER"),      C("SUB"),      N("NUM_DOC"),     N("CHV_CTE"), N("DT_DOC"),
                                     N("DT_A_P"),   C("TP_CT_e"),  N("CHV_CTE_REF"), V("VL_DOC"),  V("VL_DESC"),
                                     N("IND_FRT"),  V("VL_SERV"),  V("VL_BC_ICMS"),  V("VL_ICMS"), V("VL_NT"),
                                     C("COD_INF"),  C("COD_CTA")}});
    r.push_back({"D101", 4, "D100", d101});
    r.push_back({"D105", 4, "D100", d101});
    r.push_back({"D111", 4, "D100", processoD});
    r.push_back({"D200",
                 3,
                 "D010",
                 {C("COD_MOD"), N("COD_SIT"), C("SER"), C("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("CFOP"),
                  N("DT_REF"), V("VL_DOC"), V("VL_DESC")}});
    r.push_back({"D201", 4, "D200", d201});
    r.push_back({"D205", 4, "D200", d201});
    r.push_back({"D209", 4, "D200", processoD});
    // Carries both taxes in the record itself, unlike D200, which leaves them to its children D201
    // and D205. Code that sums block D by tax has to read both shapes.
    r.push_back({"D300",
                 3,
                 "D010",
                 {C("COD_MOD"), C("SER"), N("SUB"), N("NUM_DOC_INI"), N("NUM_DOC_FIN"), N("CFOP"), N("DT_REF"),
                  V("VL_DOC"), V("VL_DESC"), N("CST_PIS"), V("VL_BC_PIS"), N("ALIQ_PIS", 4), V("VL_PIS"),
                  N("CST_COFINS"), V("VL_BC_COFINS"), N("ALIQ_COFINS", 4), V("VL_COFINS"), C("COD_CTA")}});
    r.push_back({"D309", 4, "D300", processoD});
    r.push_back({"D350",
                 3,
                 "D010",
                 {C("COD_MOD"),
                  C("ECF_MOD"),
                  C("ECF_FAB"),
                  N("DT_DOC"),
                  N("CRO"),
                  N("CRZ"),
                  N("NUM_COO_FIN"),
                  V("GT_FIN"),
                  V("VL_BRT"),
                  N("CST_PIS"),
                  V("VL_BC_PIS"),
                  N("ALIQ_PIS", 4),
                  N("QUANT_BC_PIS", 3),
                  N("ALIQ_PIS_QUANT", 4),
                  V("VL_PIS"),
                  N("CST_COFINS"),
                  V("VL_BC_COFINS"),
                  N("ALIQ_COFINS", 4),
                  N("QUANT_BC_COFINS", 3),
                  N("ALIQ_COFINS_QUANT", 4),
                  V("VL_COFINS"),
                  C("COD_CTA")}});
    r.push_back({"D359", 4, "D350", processoD});
    r.push_back(
        {"D500", 3, "D010", {N("IND_OPER"), N("IND_EMIT"),   C("COD_PART"), C("COD_MOD"), N("COD_SIT"),    C("SER"),
                             N("SUB"),      N("NUM_DOC"),    N("DT_DOC"),   N("DT_A_P"),  V("VL_DOC"),     V("VL_DESC"),
                             V("VL_SERV"),  V("VL_SERV_NT"), V("VL_TERC"),  V("VL_DA"),   V("VL_BC_ICMS"), V("VL_ICMS"),
                             C("COD_INF"),  V("VL_PIS"),     V("VL_COFINS")}});
    r.push_back({"D501", 4, "D500", d501});
    r.push_back({"D505", 4, "D500", d501});
    r.push_back({"D509", 4, "D500", processoD});
    r.push_back({"D600",
                 3,
                 "D010",
                 {C("COD_MOD"), N("COD_MUN"), C("SER"), N("SUB"), N("IND_REC"), N("QTD_CONS"), N("DT_DOC_INI"),
                  N("DT_DOC_FIN"), V("VL_DOC"), V("VL_DESC"), V("VL_SERV"), V("VL_SERV_NT"), V("VL_TERC"), V("VL_DA"),
                  V("VL_BC_ICMS"), V("VL_ICMS"), V("VL_PIS"), V("VL_COFINS")}});
    r.push_back({"D601", 4, "D600", d601});
    r.push_back({"D605", 4, "D600", d601});
    r.push_back({"D609", 4, "D600", processoD});

    // Block F.
    const std::vector<TCampoGuia> processoF = {C("NUM_PROC"), N("IND_PROC")};
    // Common tail of F120 and F130: eleven fields holding the two tax groups, the account, the
    // cost centre and the description.
    const std::vector<TCampoGuia> pisCofinsBem = {
        N("CST_PIS"),        V("VL_BC_PIS"), N("ALIQ_PIS", 4), V("VL_PIS"),   N("CST_COFINS"),   V("VL_BC_COFINS"),
        N("ALIQ_COFINS", 4), V("VL_COFINS"), C("COD_CTA"),     C("COD_CCUS"), C("DESC_BEM_IMOB")};
    // Joins a record's own fields and a shared tail. The first list is taken by value, so it can
    // be extended and returned without touching the caller's; the tail is only read and stays
    // intact for the next call. The parameter type is spelled out because a braced list could not
    // be deduced for an auto parameter.
    auto junta = [](std::vector<TCampoGuia> a, const std::vector<TCampoGuia> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    r.push_back({"F010", 2, "F001", {N("CNPJ")}});
    // Both bases have four decimals here, so V would not do: a base of 12.3456 would be cut to
    // 12.35. 1011 follows the same rule, while F120 and F130 keep two decimals.
    r.push_back(
        {"F100",
         3,
         "F010",
         {N("IND_OPER"), C("COD_PART"), C("COD_ITEM"), N("DT_OPER"), V("VL_OPER"), N("CST_PIS"), N("VL_BC_PIS", 4),
          N("ALIQ_PIS", 4), V("VL_PIS"), N("CST_COFINS"), N("VL_BC_COFINS", 4), N("ALIQ_COFINS", 4), V("VL_COFINS"),
          C("NAT_BC_CRED"), N("IND_ORIG_CRED"), C("COD_CTA"), C("COD_CCUS"), C("DESC_DOC_OPER")}});
    r.push_back({"F111", 4, "F100", processoF});
    // Six own fields plus the eleven of the tail make 17, with CST_PIS at entry 6.
    r.push_back({"F120", 3, "F010",
                 junta({C("NAT_BC_CRED"), N("IDENT_BEM_IMOB"), N("IND_ORIG_CRED"), N("IND_UTIL_BEM_IMOB"),
                        V("VL_OPER_DEP"), V("PARC_OPER_NAO_BC_CRED")},
                       pisCofinsBem)});
    r.push_back({"F129", 4, "F120", processoF});
    // Nine own fields plus the tail make 20, with CST_PIS at entry 9. A field added in front moves
    // the whole tail, so positions in F120 and F130 cannot be used interchangeably.
    r.push_back(
        {"F130", 3, "F010",
         junta({C("NAT_BC_CRED"), N("IDENT_BEM_IMOB"), N("IND_ORIG_CRED"), N("IND_UTIL_BEM_IMOB"), N("MES_OPER_AQUIS"),
                V("VL_OPER_AQUIS"), V("PARC_OPER_NAO_BC_CRED"), V("VL_BC_CRED"), N("IND_NR_PARC")},
               pisCofinsBem)});
    r.push_back({"F139", 4, "F130", processoF});
    // Has one monthly base, VL_BC_MEN_EST, for both taxes. The PIS and COFINS groups hold just
    // CST, rate and credit, and code that expects a VL_BC_PIS will not find one.
    r.push_back({"F150",
                 3,
                 "F010",
                 {C("NAT_BC_CRED"), V("VL_TOT_EST"), V("EST_IMP"), V("VL_BC_EST"), V("VL_BC_MEN_EST"), N("CST_PIS"),
                  N("ALIQ_PIS", 4), V("VL_CRED_PIS"), N("CST_COFINS"), N("ALIQ_COFINS", 4), V("VL_CRED_COFINS"),
                  C("DESC_EST"), C("COD_CTA")}});
    r.push_back({"F200", 3, "F010", {N("IND_OPER"),       N("UNID_IMOB"),     C("IDENT_EMP"),      C("DESC_UNID_IMOB"),
                                     C("NUM_CONT"),       N("CPF_CNPJ_ADQU"), N("DT_OPER"),        V("VL_TOT_VEND"),
                                     V("VL_REC_ACUM"),    V("VL_TOT_REC"),    N("CST_PIS"),        V("VL_BC_PIS"),
                                     N("ALIQ_PIS", 4),    V("VL_PIS"),        N("CST_COFINS"),     V("VL_BC_COFINS"),
                                     N("ALIQ_COFINS", 4), V("VL_COFINS"),     V("PERC_REC_RECEB"), N("IND_NAT_EMP"),
                                     C("INF_COMP")}});
    r.push_back({"F205",
                 4,
                 "F200",
                 {V("VL_CUS_INC_ACUM_ANT"), V("VL_CUS_INC_PER_ESC"), V("VL_CUS_INC_ACUM"), V("VL_EXC_BC_CUS_INC_ACUM"),
                  V("VL_BC_CUS_INC"), N("CST_PIS"), N("ALIQ_PIS", 4), V("VL_CRED_PIS_ACUM"), V("VL_CRED_PIS_DESC_ANT"),
                  V("VL_CRED_PIS_DESC"), V("VL_CRED_PIS_DESC_FUT"), N("CST_COFINS"), N("ALIQ_COFINS", 4),
                  V("VL_CRED_COFINS_ACUM"), V("VL_CRED_COFINS_DESC_ANT"), V("VL_CRED_COFINS_DESC"),
                  V("VL_CRED_COFINS_DESC_FUT")}});
    r.push_back({"F210",
                 4,
                 "F200",
                 {V("VL_CUS_ORC"), V("VL_EXC"), V("VL_CUS_ORC_AJU"), V("VL_BC_CRED"), N("CST_PIS"), N("ALIQ_PIS", 4),
                  V("VL_CRED_PIS_UTIL"), N("CST_COFINS"), N("ALIQ_COFINS", 4), V("VL_CRED_COFINS_UTIL")}});
    r.push_back({"F211", 4, "F200", processoF});
    // Shared by F500 and F550. It has 15 entries, as many as f510, so the field count does not
    // tell the two shapes apart; the record code has to.
    const std::vector<TCampoGuia> f500 = {V("VL_REC"),       N("CST_PIS"),        V("VL_DESC_PIS"), V("VL_BC_PIS"),
                                          N("ALIQ_PIS", 4),  V("VL_PIS"),         N("CST_COFINS"),  V("VL_DESC_COFINS"),
                                          V("VL_BC_COFINS"), N("ALIQ_COFINS", 4), V("VL_COFINS"),   C("COD_MOD"),
                                          N("CFOP"),         C("COD_CTA"),        C("INFO_COMPL")};
    // Matches f500 position by position except for the base and rate of each tax. Entry 3 is
    // VL_BC_PIS with two decimals there and QUANT_BC_PIS with three here, and entry 4 changes from
    // percentage to rate per unit. Used by F510 and F560.
    const std::vector<TCampoGuia> f510 = {V("VL_REC"),
                                          N("CST_PIS"),
                                          V("VL_DESC_PIS"),
                                          N("QUANT_BC_PIS", 3),
                                          N("ALIQ_PIS_QUANT", 4),
                                          V("VL_PIS"),
                                          N("CST_COFINS"),
                                          V("VL_DESC_COFINS"),
                                          N("QUANT_BC_COFINS", 3),
                                          N("ALIQ_COFINS_QUANT", 4),
                                          V("VL_COFINS"),
                                          C("COD_MOD"),
                                          N("CFOP"),
                                          C("COD_CTA"),
                                          C("INFO_COMPL")};
    r.push_back({"F500", 3, "F010", f500});
    r.push_back({"F510", 3, "F010", f510});
    // Two differences from f500 are easy to miss: the CST fields are text, and INFO_COMPL comes
    // before COD_CTA instead of after it.
    r.push_back({"F525",
                 3,
                 "F010",
                 {V("VL_REC"), N("IND_REC"), C("CNPJ_CPF"), C("NUM_DOC"), C("COD_ITEM"), V("VL_REC_DET"), C("CST_PIS"),
                  C("CST_COFINS"), C("INFO_COMPL"), C("COD_CTA")}});
    r.push_back({"F550", 3, "F010", f500});
    r.push_back({"F559", 4, "F550", processoF});
    r.push_back({"F560", 3, "F010", f510});
    r.push_back({"F600",
                 3,
                 "F010",
                 {N("IND_NAT_RET"), N("DT_RET"), N("VL_BC_RET", 4), V("VL_RET"), C("COD_REC"), N("IND_NAT_REC"),
                  N("CNPJ"), V("VL_RET_PIS"), V("VL_RET_COFINS"), N("IND_DEC")}});
    r.push_back({"F700",
                 3,
                 "F010",
                 {N("IND_ORI_DED"), N("IND_NAT_DED"), V("VL_DED_PIS"), V("VL_DED_COFINS"), V("VL_BC_OPER"), N("CNPJ"),
                  C("INF_COMP")}});
    r.push_back({"F800",
                 3,
                 "F010",
                 {N("IND_NAT_EVEN"), N("DT_EVEN"), N("CNPJ_SUCED"), N("PA_CONT_CRED"), N("COD_CRED"), V("VL_CRED_PIS"),
                  V("VL_CRED_COFINS"), V("PER_CRED_CIS")}});

    // Block I.
    r.push_back({"I010", 2, "I001", {N("CNPJ"), N("IND_ATIV"), C("INFO_COMPL")}});
    // One CST_PIS_COFINS serves both taxes, and the rates have two decimals instead of the usual
    // four. A formatter that assumes four decimals for each ALIQ_ field would write this record
    // wrongly.
    r.push_back(
        {"I100",
         3,
         "I010",
         {V("VL_REC"), N("CST_PIS_COFINS"), V("VL_TOT_DED_GER"), V("VL_TOT_DED_ESP"), V("VL_BC_PIS"), N("ALIQ_PIS", 2),
          V("VL_PIS"), V("VL_BC_COFINS"), N("ALIQ_COFINS", 2), V("VL_COFINS"), C("INFO_COMPL")}});
    r.push_back({"I199", 4, "I100", {C("NUM_PROC"), N("IND_PROC")}});
    // Start of the deepest branch in the table: I100 is level 4's parent, I200 is 4, I300 is 5 and
    // I399 is 6. I199, I299 and I399 have equal fields but refer to I100, I200 and I300 in turn,
    // so the parent code decides what a process belongs to.
    r.push_back({"I200", 4, "I100", {N("NUM_CAMPO"), N("COD_DET"), V("DET_VALOR"), C("COD_CTA"), C("INFO_COMPL")}});
    r.push_back({"I299", 5, "I200", {C("NUM_PROC"), N("IND_PROC")}});
    r.push_back({"I300", 5, "I200", {C("COD_COMP"), V("DET_VALOR"), C("COD_CTA"), C("INFO_COMPL")}});
    r.push_back({"I399", 6, "I300", {C("NUM_PROC"), N("IND_PROC")}});

    // Block M: PIS and its COFINS twins.
    const std::vector<TCampoGuia> m200 = {V("VL_TOT_CONT_NC_PER"), V("VL_TOT_CRED_DESC"),    V("VL_TOT_CRED_DESC_ANT"),
                                          V("VL_TOT_CONT_NC_DEV"), V("VL_RET_NC"),           V("VL_OUT_DED_NC"),
                                          V("VL_CONT_NC_REC"),     V("VL_TOT_CONT_CUM_PER"), V("VL_RET_CUM"),
                                          V("VL_OUT_DED_CUM"),     V("VL_CONT_CUM_REC"),     V("VL_TOT_CONT_REC")};
    const std::vector<TCampoGuia> m205 = {N("NUM_CAMPO"), C("COD_REC"), V("VL_DEBITO")};
    // The three base adjustment fields start at version 5 and sit in the middle of the line. Up to
    // version 4 the record has 12 fields and ALIQ is entry 3; from version 5 it has 15 and ALIQ is
    // entry 6. Versions must be filtered before positions are assigned, or an older line would
    // have its rate read as VL_AJUS_ACRES_BC.
    const std::vector<TCampoGuia> m210 = {C("COD_CONT"),
                                          V("VL_REC_BRT"),
                                          V("VL_BC_CONT"),
                                          N("VL_AJUS_ACRES_BC", 2, 5),
                                          N("VL_AJUS_REDUC_BC", 2, 5),
                                          N("VL_BC_CONT_AJUS", 2, 5),
                                          N("ALIQ", 4),
                                          N("QUANT_BC", 3),
                                          N("ALIQ_QUANT", 4),
                                          V("VL_CONT_APUR"),
                                          V("VL_AJUS_ACRES"),
                                          V("VL_AJUS_REDUC"),
                                          V("VL_CONT_DIFER"),
                                          V("VL_CONT_DIFER_ANT"),
                                          V("VL_CONT_PER")};
    const std::vector<TCampoGuia> m400 = {N("CST"), V("VL_TOT_REC"), C("COD_CTA"), C("DESC_COMPL")};
    const std::vector<TCampoGuia> m410 = {N("NAT_REC"), V("VL_REC"), C("COD_CTA"), C("DESC_COMPL")};
    const std::vector<TCampoGuia> m100 = {C("COD_CRED"),      N("IND_CRED_ORI"),  V("VL_BC"),        N("ALIQ", 4),
                                          N("QUANT_BC", 3),   N("ALIQ_QUANT", 4), V("VL_CRED"),      V("VL_AJUS_ACRES"),
                                          V("VL_AJUS_REDUC"), V("VL_CRED_DIF"),   V("VL_CRED_DISP"), N("IND_DESC_CRED"),
                                          V("VL_CRED_DESC"),  V("SLD_CRED")};
    const std::vector<TCampoGuia> m105 = {C("NAT_BC_CRED"),     N("CST"),         V("VL_BC_TOT"),
                                          V("VL_BC_CUM"),       V("VL_BC_NC"),    V("VL_BC"),
                                          N("QUANT_BC_TOT", 3), N("QUANT_BC", 3), C("DESC_CRED")};
    // Used for adjustments of credits (M110, M510) and of the contribution (M220, M620). Those sit
    // at levels 3 and 4, so the same fields appear at different depths.
    const std::vector<TCampoGuia> m110 = {N("IND_AJ"),  V("VL_AJ"),    C("COD_AJ"),
                                          C("NUM_DOC"), C("DESCR_AJ"), N("DT_REF")};
    const std::vector<TCampoGuia> m115 = {V("DET_VALOR_AJ"), N("CST"),     N("DET_BC_CRED", 3), N("DET_ALIQ", 4),
                                          N("DT_OPER_AJ"),   C("DESC_AJ"), C("COD_CTA"),        C("INFO_COMPL")};
    const std::vector<TCampoGuia> m211 = {N("IND_TIP_COOP"), V("VL_BC_CONT_ANT_EXC_COOP"), V("VL_EXC_COOP_GER"),
                                          V("VL_EXC_ESP_COOP"), V("VL_BC_CONT")};
    const std::vector<TCampoGuia> m215 = {N("IND_AJ_BC"), V("VL_AJ_BC"),    C("COD_AJ_BC"),
                                          C("NUM_DOC"),   C("DESCR_AJ_BC"), N("DT_REF"),
                                          C("COD_CTA"),   N("CNPJ"),        C("INFO_COMPL")};
    const std::vector<TCampoGuia> m230 = {N("CNPJ"),        V("VL_VEND"),     V("VL_NAO_RECEB"),
                                          V("VL_CONT_DIF"), V("VL_CRED_DIF"), C("COD_CRED")};
    const std::vector<TCampoGuia> m300 = {
        C("COD_CONT"),          V("VL_CONT_APUR_DIFER"), C("NAT_CRED_DESC"), V("VL_CRED_DESC_DIFER"),
        V("VL_CONT_DIFER_ANT"), N("PER_APUR"),           N("DT_RECEB")};
    // From here each list is pushed twice, the COFINS code being the PIS code plus 400: M100 and
    // M500, M210 and M610, M300 and M700. The parent has to move by 400 as well; M505 under M100
    // would attach a COFINS detail to a PIS credit.
    r.push_back({"M100", 2, "M001", m100});
    r.push_back({"M500", 2, "M001", m100});
    r.push_back({"M105", 3, "M100", m105});
    r.push_back({"M505", 3, "M500", m105});
    r.push_back({"M110", 3, "M100", m110});
    r.push_back({"M510", 3, "M500", m110});
    r.push_back({"M115", 4, "M110", m115});
    r.push_back({"M515", 4, "M510", m115});
    // M211 is pushed before its parent M210, which comes further down. Parents therefore have to
    // be looked up by code once the table is complete; resolving them while reading the rows in
    // order would fail here.
    r.push_back({"M211", 4, "M210", m211});
    r.push_back({"M611", 4, "M610", m211});
    r.push_back({"M215", 4, "M210", m215});
    r.push_back({"M615", 4, "M610", m215});
    r.push_back({"M220", 4, "M210", m110});
    r.push_back({"M620", 4, "M610", m110});
    r.push_back({"M225", 5, "M220", m115});
    r.push_back({"M625", 5, "M620", m115});
    r.push_back({"M230", 4, "M210", m230});
    r.push_back({"M630", 4, "M610", m230});
    r.push_back({"M300", 2, "M001", m300});
    r.push_back({"M700", 2, "M001", m300});
    // Contribution on payroll, which exists for PIS alone. This is the exception to the plus 400
    // rule: there is no M750.
    r.push_back({"M350",
                 2,
                 "M001",
                 {V("VL_TOT_FOL"), V("VL_EXC_BC"), V("VL_TOT_BC"), N("ALIQ_PIS_FOL", 2), V("VL_TOT_CONT_FOL")}});
    r.push_back({"M200", 2, "M001", m200});
    r.push_back({"M205", 3, "M200", m205});
    r.push_back({"M210", 3, "M200", m210});
    r.push_back({"M400", 2, "M001", m400});
    r.push_back({"M410", 3, "M400", m410});
    r.push_back({"M600", 2, "M001", m200});
    r.push_back({"M605", 3, "M600", m205});
    r.push_back({"M610", 3, "M600", m210});
    r.push_back({"M800", 2, "M001", m400});
    r.push_back({"M810", 3, "M800", m410});

    // Block 1.
    const std::vector<TCampoGuia> c1100 = {N("PER_APU_CRED"),       N("ORIG_CRED"),
                                           N("CNPJ_SUC"),           N("COD_CRED"),
                                           V("VL_CRED_APU"),        V("VL_CRED_EXT_APU"),
                                           V("VL_TOT_CRED_APU"),    V("VL_CRED_DESC_PA_ANT"),
                                           V("VL_CRED_PER_PA_ANT"), V("VL_CRED_DCOMP_PA_ANT"),
                                           V("SD_CRED_DISP_EFD"),   V("VL_CRED_DESC_EFD"),
                                           V("VL_CRED_PER_EFD"),    V("VL_CRED_DCOMP_EFD"),
                                           V("VL_CRED_TRANS"),      V("VL_CRED_OUT"),
                                           V("SLD_CRED_FIM")};
    // VL_BC has three decimals here and in c1210, against two in the block C and D lists. Copying
    // a base from those adds a zero; copying back can lose a digit.
    const std::vector<TCampoGuia> c1101 = {
        C("COD_PART"),   C("COD_ITEM"),   C("COD_MOD"), C("SER"),  C("SUB_SER"),     N("NUM_DOC"),
        N("DT_OPER"),    N("CHV_NFE"),    V("VL_OPER"), N("CFOP"), C("NAT_BC_CRED"), N("IND_ORIG_CRED"),
        N("CST"),        N("VL_BC", 3),   N("ALIQ", 4), V("VL"),   C("COD_CTA"),     C("COD_CCUS"),
        C("DESC_COMPL"), N("PER_ESCRIT"), N("CNPJ")};
    const std::vector<TCampoGuia> c1102 = {V("VL_CRED_TRIB_MI"), V("VL_CRED_NT_MI"), V("VL_CRED_EXP")};
    const std::vector<TCampoGuia> c1200 = {N("PER_APUR_ANT"), C("NAT_CONT_REC"), V("VL_CONT_APUR"), V("VL_CRED_DESC"),
                                           V("VL_CONT_DEV"),  V("VL_OUT_DED"),   V("VL_CONT_EXT"),  V("VL_MUL"),
                                           V("VL_JUR"),       N("DT_RECOL")};
    const std::vector<TCampoGuia> c1210 = {N("CNPJ"),     N("CST"),     C("COD_PART"), N("DT_OPER"), V("VL_OPER"),
                                           N("VL_BC", 3), N("ALIQ", 4), V("VL"),       C("COD_CTA"), C("DESC_COMPL")};
    const std::vector<TCampoGuia> c1220 = {N("PER_APU_CRED"), N("ORIG_CRED"), N("COD_CRED"), V("VL_CRED")};
    const std::vector<TCampoGuia> c1300 = {N("IND_NAT_RET"), N("PR_REC_RET"),   V("VL_RET_APU"), V("VL_RET_DED"),
                                           V("VL_RET_PER"),  V("VL_RET_DCOMP"), V("SLD_RET")};
    r.push_back(
        {"1010",
         2,
         "1001",
         {C("NUM_PROC"), C("ID_SEC_JUD"), C("ID_VARA"), N("IND_NAT_ACAO"), C("DESC_DEC_JUD"), N("DT_SENT_JUD")}});
    // Four tax groups of equal shape follow the operation fields: PIS, COFINS, then both again
    // with the suffix _SUSP. They start at entries 6, 10, 14 and 18. The suffix is the only
    // difference in the names, so a match on the prefix VL_PIS would hit two fields.
    r.push_back({"1011",
                 3,
                 "1010",
                 {C("REG_REF"),
                  C("CHAVE_DOC"),
                  C("COD_PART"),
                  C("COD_ITEM"),
                  N("DT_OPER"),
                  V("VL_OPER"),
                  N("CST_PIS"),
                  N("VL_BC_PIS", 4),
                  N("ALIQ_PIS", 4),
                  V("VL_PIS"),
                  N("CST_COFINS"),
                  N("VL_BC_COFINS", 4),
                  N("ALIQ_COFINS", 4),
                  V("VL_COFINS"),
                  N("CST_PIS_SUSP"),
                  N("VL_BC_PIS_SUSP", 4),
                  N("ALIQ_PIS_SUSP", 4),
                  V("VL_PIS_SUSP"),
                  N("CST_COFINS_SUSP"),
                  N("VL_BC_COFINS_SUSP", 4),
                  N("ALIQ_COFINS_SUSP", 4),
                  V("VL_COFINS_SUSP"),
                  C("COD_CTA"),
                  C("COD_CCUS"),
                  C("DESC_DOC_OPER")}});
    r.push_back({"1020", 2, "1001", {C("NUM_PROC"), N("IND_NAT_ACAO"), N("DT_DEC_ADM")}});
    // A total is followed by eleven amounts, one per CST. For CST 01 to 09 the entry is the CST
    // plus 3, so CST 09 is entry 12. The list then jumps to 49 and 99 at entries 13 and 14, so
    // that formula cannot be used for them.
    r.push_back(
        {"1050",
         2,
         "1001",
         {N("DT_REF"), C("IND_AJ_BC"), N("CNPJ"), V("VL_AJ_TOT"), V("VL_AJ_CST01"), V("VL_AJ_CST02"), V("VL_AJ_CST03"),
          V("VL_AJ_CST04"), V("VL_AJ_CST05"), V("VL_AJ_CST06"), V("VL_AJ_CST07"), V("VL_AJ_CST08"), V("VL_AJ_CST09"),
          V("VL_AJ_CST49"), V("VL_AJ_CST99"), C("IND_APROP"), C("NUM_REC"), C("INFO_COMPL")}});
    // The plus 400 pairing of block M applies here too: 1100 and 1500, 1200 and 1600, 1300 and
    // 1700, with children moved along with their parents.
    r.push_back({"1100", 2, "1001", c1100});
    r.push_back({"1101", 3, "1100", c1101});
    // A child of 1101 and not of 1100, hence level 4: it splits the credit of one operation.
    r.push_back({"1102", 4, "1101", c1102});
    r.push_back({"1200", 2, "1001", c1200});
    r.push_back({"1210", 3, "1200", c1210});
    r.push_back({"1220", 3, "1200", c1220});
    r.push_back({"1300", 2, "1001", c1300});
    r.push_back({"1500", 2, "1001", c1100});
    r.push_back({"1501", 3, "1500", c1101});
    r.push_back({"1502", 4, "1501", c1102});
    r.push_back({"1600", 2, "1001", c1200});
    r.push_back({"1610", 3, "1600", c1210});
    r.push_back({"1620", 3, "1600", c1220});
    r.push_back({"1700", 2, "1001", c1300});
    r.push_back({"1800",
                 2,
                 "1001",
                 {C("INC_IMOB"), V("REC_RECEB_RET"), V("REC_FIN_RET"), V("BC_RET"), N("ALIQ_RET", 2), V("VL_REC_UNI"),
                  N("DT_REC_UNI"), C("COD_REC")}});
    r.push_back({"1809", 3, "1800", {C("NUM_PROC"), N("IND_PROC")}});
    r.push_back({"1900",
                 2,
                 "1001",
                 {N("CNPJ"), C("COD_MOD"), C("SER"), C("SUB_SER"), N("COD_SIT"), V("VL_TOT_REC"), N("QUANT_DOC"),
                  N("CST_PIS"), N("CST_COFINS"), N("CFOP"), C("INF_COMPL"), C("COD_CTA")}});

    // Block P.
    r.push_back({"P010", 2, "P001", {N("CNPJ")}});
    r.push_back({"P100",
                 3,
                 "P010",
                 {N("DT_INI"), N("DT_FIM"), V("VL_REC_TOT_EST"), C("COD_ATIV_ECON"), V("VL_REC_ATIV_ESTAB"),
                  V("VL_EXC"), V("VL_BC_CONT"), N("ALIQ_CONT", 4), V("VL_CONT_APU"), C("COD_CTA"), C("INFO_COMPL")}});
    // NUM_CAMPO and COD_DET are text here but numeric in I200, although both records detail a
    // field of their parent.
    r.push_back({"P110", 4, "P100", {C("NUM_CAMPO"), C("COD_DET"), V("DET_VALOR"), C("INF_COMPL")}});
    r.push_back({"P199", 4, "P100", {C("NUM_PROC"), N("IND_PROC")}});
    // Level 2 under P001, a sibling of P010. It is thus not part of an establishment, and a reader
    // has to close the open P010 before taking it.
    r.push_back({"P200",
                 2,
                 "P001",
                 {N("PER_REF"), V("VL_TOT_CONT_APU"), V("VL_TOT_AJ_REDUC"), V("VL_TOT_AJ_ACRES"), V("VL_TOT_CONT_DEV"),
                  C("COD_REC")}});
    // The same six fields as m110, written out separately, so an edit to m110 does not change this
    // record.
    r.push_back({"P210", 3, "P200", {N("IND_AJ"), V("VL_AJ"), C("COD_AJ"), C("NUM_DOC"), C("DESCR_AJ"), N("DT_REF")}});
    return g;
}

} // namespace

// Gives access to the one shared table. It is returned by const reference, so callers neither copy
// nor change it, and the reference stays valid until static objects are destroyed at program exit.
const TLayoutGuia &GuiaEFDContribuicoes()
{
    // Built on the first call and reused afterwards. The language makes this initialisation safe
    // when several threads arrive at once: one runs monta and the others wait. If monta throws,
    // for instance for lack of memory, the table counts as not built and the next call tries
    // again.
    static const TLayoutGuia g = monta();
    return g;
}

} // namespace ZOVaEPC
