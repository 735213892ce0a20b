// pcnNFeTXT.cpp - the TXT import layouts of the NF-e, layouts 4.00, 3.10, 2.00 and 1.10 (records of the authority's
// former free issuing program, one record per group of the document). 4.00 and 2.00 are listed whole; 3.10 is
// 4.00 and 1.10 is 2.00 with the records and fields that differ.
#include "fiscal/nfe/pcnNFeTXT.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <vector>

#include "base/ZOVaUtil.h"
#include "fiscal/nfe/pcnNFeCampos.h"

namespace
{
// One record: the writer's group identifier, the record name, its fields in order ("" for a record without
// fields) and a fixed text put after the name instead of fields (the document count, the version and the
// identifier placeholder). A record of an element that has no group of its own is keyed by the enclosing group
// when the element occurs once (CEST, the interstate totals), otherwise the writer opens the record's own key
// (NVE, nRECOPI, vagao, balsa, vTroco, refCTe).
struct TRegistroTXT
{
    std::string_view chave, registro, campos, fixo = {};
};

// The records of the groups of amounts take their fields from the rows of the group (pcnNFeCampos.h), by layout
// version; the amounts that came after a record was fixed follow it in records of their own.
constexpr std::string_view kICMSTot = "^ICMSTot^";
constexpr std::string_view kRetTrib = "^retTrib^";
constexpr std::string_view kICMSUFDest = "^ICMSUFDest^";
constexpr std::string_view kII = "^II^";
constexpr std::string_view kISSQN = "^ISSQN^";
constexpr std::string_view kIPI = "^IPI^";
constexpr std::string_view kISSQNtot = "^ISSQNtot^";
constexpr std::string_view kRetTransp = "^retTransp^";
constexpr std::string_view kTransp = "^transp^";
constexpr std::string_view kVagao = "^transp1^"; // the wagon, a part of its own
constexpr std::string_view kBalsa = "^transp2^"; // the barge
constexpr std::string_view kTransporta = "^transporta^";
constexpr std::string_view kVeicTransp = "^veicTransp^";
constexpr std::string_view kReboque = "^reboque^";
constexpr std::string_view kLacres = "^lacres^";
constexpr std::string_view kProd = "^prod^";           // among the fields of the product's record, the second run
constexpr std::string_view kProdComercial = "^prod1^"; // and the first
constexpr std::string_view kProdPedido = "^prod2^";    // the third
constexpr std::string_view kProdCodigo = "^prod3^";    // the code
constexpr std::string_view kProdNCM = "^prod4^";       // the description and NCM
constexpr std::string_view kProdRECOPI = "^prod5^";    // after the fuel, a record of its own
constexpr std::string_view kProdBeneficio = "^prod6^"; // after the CEST block
constexpr std::string_view kProdEscala = "^prod9^";    // of the CEST block
constexpr std::string_view kDup = "^dup^";
constexpr std::string_view kVol = "^vol^";
constexpr std::string_view kInfAdic = "^infAdic^";
constexpr std::string_view kProcRef = "^procRef^";
constexpr std::string_view kExporta = "^exporta^";
constexpr std::string_view kCompra = "^compra^";
constexpr std::string_view kAvulsa = "^avulsa^";
constexpr std::string_view kCana = "^cana^";
constexpr std::string_view kDeduc = "^deduc^";
constexpr std::string_view kFat = "^fat^";
constexpr std::string_view kVeicProd = "^veicProd^";
constexpr std::string_view kCIDE = "^CIDE^";
constexpr std::string_view kEncerrante = "^encerrante^";
constexpr std::string_view kICMSComb = "^ICMSComb^";
constexpr std::string_view kICMSInter = "^ICMSInter^";
constexpr std::string_view kICMSCons = "^ICMSCons^";
constexpr std::string_view kComb = "^comb^";
constexpr std::string_view kComb1 = "^comb1^";
constexpr std::string_view kEmit = "^emit^";
constexpr std::string_view kEnderEmit = "^enderEmit^";
constexpr std::string_view kDest = "^dest^";
constexpr std::string_view kEnderDest = "^enderDest^";
constexpr std::string_view kPag = "^pag^";
constexpr std::string_view kCard = "^card^";
constexpr std::string_view kIde = "^ide^";
constexpr std::string_view kRefNF = "^refNF^";
constexpr std::string_view kRefECF = "^refECF^";
constexpr std::string_view kRefNFP = "^refNFP^";
constexpr std::string_view kNFref = "^NFref^";
constexpr std::string_view kRefCTe = "^refCTe^";
// The product's repeated subgroups.
constexpr std::string_view kRastro = "^rastro^";
constexpr std::string_view kArma = "^arma^";
constexpr std::string_view kDI = "^DI^";
constexpr std::string_view kAdi = "^adi^";
constexpr std::string_view kDetExport = "^detExport^";
constexpr std::string_view kExportInd = "^exportInd^";
constexpr std::string_view kMed = "^med^";
constexpr std::string_view kAutXML = "^autXML^";
constexpr std::string_view kRetirada = "^retirada^";
constexpr std::string_view kEntrega = "^entrega^";

constexpr TRegistroTXT kLayout400[] = {
    {"B", "NOTA FISCAL", "", "|1"},
    {"B01", "A", "", "|4.00|^id^"},
    {"B01", "B", kIde},
    {"B12a", "BA02", kNFref},
    {"B14", "BA03", kRefNF},
    {"B20a", "BA10", "^refNFP^,^refCTe^"},
    {"B20j", "BA20", kRefECF},
    {"C01", "C", kEmit},
    {"C05", "C05", kEnderEmit},
    {"D01", "D", kAvulsa},
    {"E01", "E", kDest},
    {"E05", "E05", kEnderDest},
    {"F01", "F", kRetirada},
    {"G01", "G", kEntrega},
    {"G50", "GA02", kAutXML},
    {"H01", "H", "NItem,InfAdProd"},
    {"I01", "I", "^prod3^,^prod4^,^prod1^,^prod^,^prod2^,^prod9^,^prod6^"},
    {"I05A", "I05a", "NVE"},
    {"I18", "I18", kDI},
    {"I25", "I25", kAdi},
    {"I50", "I50", kDetExport},
    {"I52", "I52", kExportInd},
    {"I80", "I80", kRastro},
    {"J01", "JA", kVeicProd},
    {"K01", "K", kMed},
    {"L01", "L", kArma},
    {"L01", "LA", "^comb^,^comb1^"},
    {"L105", "LA07", kCIDE},
    {"LA11", "LA11", kEncerrante},
    {"LB", "LB", "^prod5^"},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", "", "|"},
    {"N02", "N02", "Orig,CST,ModBC,VBC,PICMS,VICMS,pFCP,vFCP"},
    // The single-phase fuel groups of NT 2023.001, which the former issuing program never had: records of this
    // importer's own, named after the groups' positions, so that a fuel item is not written as a bare "N|".
    {"N02a", "N02a", "Orig,CST,qBCMono,adRemICMS,vICMSMono"},
    {"N03a", "N03a",
     "Orig,CST,qBCMono,adRemICMS,vICMSMono,qBCMonoReten,adRemICMSReten,vICMSMonoReten,pRedAdRem,motRedAdRem"},
    {"N07a", "N07a", "Orig,CST,qBCMono,adRemICMS,vICMSMonoOp,pDif,vICMSMonoDif,vICMSMono,qBCMonoDif,adRemICMSDif"},
    {"N08a", "N08a", "Orig,CST,qBCMonoRet,adRemICMSRet,vICMSMonoRet"},
    {"N03", "N03",
     "Orig,CST,ModBC,VBC,PICMS,VICMS,vBCFCP,pFCP,vFCP,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST,"
     "vBCFCPST,pFCPST,vFCPST"},
    {"N04", "N04", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,vBCFCP,pFCP,vFCP,VICMSDeson,MotDesICMS"},
    {"N05", "N05",
     "Orig,CST,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST,vBCFCPST,pFCPST,vFCPST,VICMSDeson,"
     "MotDesICMS"},
    {"N06", "N06", "Orig,CST,vICMSDeson,MotDesICMS"},
    {"N07", "N07", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMSOp,PDif,VICMSDif,VICMS,vBCFCP,pFCP,vFCP"},
    {"N08", "N08",
     "Orig,CST,VBCSTRet,pST,vICMSSubstituto,vICMSSTRet,vBCFCPSTRet,pFCPSTRet,vFCPSTRet,pRedBCEfet,"
     "vBCEfet,pICMSEfet,vICMSEfet"},
    {"N09", "N09",
     "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,vBCFCP,pFCP,vFCP,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,"
     "VICMSST,vBCFCPST,pFCPST,vFCPST,VICMSDeson,MotDesICMS"},
    {"N12", "N10",
     "Orig,CST,ModBC,VBC,PRedBC,PICMS,VICMS,vBCFCP,pFCP,vFCP,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,"
     "VICMSST,vBCFCPST,pFCPST,vFCPST,VICMSDeson,MotDesICMS"},
    {"N10a", "N10a", "Orig,CST,ModBC,VBC,PRedBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST,pBCOp,UFST"},
    {"N10b", "N10b",
     "Orig,CST,vBCSTRet,pST,vICMSSubstituto,vICMSSTRet,vBCFCPSTRet,pFCPSTRet,vFCPSTRet,vBCSTDest,"
     "vICMSSTDest,pRedBCEfet,vBCEfet,pICMSEfet,vICMSEfet"},
    {"N10c", "N10c", "Orig,CSOSN,pCredSN,vCredICMSSN"},
    {"N10d", "N10d", "Orig,CSOSN"},
    {"N10e", "N10e",
     "Orig,CSOSN,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST,vBCFCPST,pFCPST,vFCPST,pCredSN,"
     "vCredICMSSN"},
    {"N10f", "N10f", "Orig,CSOSN,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST,vBCFCPST,pFCPST,vFCPST"},
    {"N10g", "N10g",
     "Orig,CSOSN,vBCSTRet,pST,vICMSSubstituto,vICMSSTRet,vBCFCPSTRet,pFCPSTRet,vFCPSTRet,pRedBCEfet,"
     "vBCEfet,pICMSEfet,vICMSEfet"},
    {"N10h", "N10h",
     "Orig,CSOSN,modBC,vBC,pRedBC,pICMS,vICMS,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST,vBCFCPST,"
     "pFCPST,vFCPST,pCredSN,vCredICMSSN"},
    {"NA01", "NA", kICMSUFDest},
    {"O01", "O", kIPI},
    {"O07", "O07", "CST,^IPI:AQ^"},
    {"O07", "O10", "^IPI:A+^"},
    {"O07", "O11", "^IPI:Q+^"},
    {"O08", "O08", "CST"},
    {"P01", "P", kII},
    {"Q01", "Q", ""},
    {"Q02", "Q02", "CST,^PIS:A+^"},
    {"Q03", "Q03", "CST,^PIS:Q+^"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST,^PIS:AQ^"},
    {"Q05", "Q07", "^PIS:A+^"},
    {"Q05", "Q10", "^PIS:Q^"},
    {"R01", "R", "^PISST:AQ^"},
    {"R01", "R02", "^PISST:A+^"},
    {"R01", "R04", "^PISST:Q+^"},
    {"S01", "S", ""},
    {"S02", "S02", "CST,^COFINS:A+^"},
    {"S03", "S03", "CST,^COFINS:Q+^"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST,^COFINS:AQ^"},
    {"S05", "S07", "^COFINS:A^"},
    {"S05", "S09", "^COFINS:Q^"},
    {"T01", "T", "^COFINSST:AQ^"},
    {"T01", "T02", "^COFINSST:A^"},
    {"T01", "T04", "^COFINSST:Q^"},
    {"U01", "U", kISSQN},
    {"U50", "UA", "PDevol"},
    {"U60", "UA3", "vIPIDevol"},
    {"W01", "W", ""},
    {"W02", "W02", kICMSTot},
    {"W17", "W17", kISSQNtot},
    {"W23", "W23", kRetTrib},
    {"X01", "X", kTransp},
    {"X03", "X03", kTransporta},
    {"X11", "X11", kRetTransp},
    {"X18", "X18", kVeicTransp},
    {"X22", "X22", kReboque},
    {"X25a", "X25a", kVagao},
    {"X25b", "X25b", kBalsa},
    {"X26", "X26", kVol},
    {"X33", "X33", kLacres},
    {"Y01", "Y", ""},
    {"Y02", "Y02", kFat},
    {"Y07", "Y07", kDup},
    {"YA01", "YA", ""},
    {"YA01a", "YA01", kPag},
    {"YA04", "YA04", kCard},
    {"YA09", "YA09", "vTroco"},
    {"Z01", "Z", kInfAdic},
    {"Z04", "Z04", "XCampo,XTexto"},
    {"Z07", "Z07", "XCampo,XTexto"},
    {"Z10", "Z10", kProcRef},
    {"ZA01", "ZA", kExporta},
    {"ZB01", "ZB", kCompra},
    {"ZC01", "ZC", kCana},
    {"ZC04", "ZC04", "Dia,Qtde"},
    {"ZC10", "ZC10", kDeduc},
    {"#081", "ZD01", "CNPJ,xContato,email,fone"},
    {"#081", "ZD07", "idCSRT,hashCSRT"},
};

// A record of a base layout, by key and record name (letter case aside).
struct TRefRegistro
{
    std::string_view chave, registro;
};

// A field list without some of its fields.
struct TSemCampos
{
    TRefRegistro alvo;
    std::string_view retirados;
};

// A record put after a record of the base layout.
struct TInsercao
{
    TRefRegistro apos;
    TRegistroTXT registro;
};

// A layout given as another one with records removed, replaced (same key and name, new fields or fixed text),
// stripped of some fields, or inserted.
struct TLayoutDerivado
{
    std::span<const TRegistroTXT> base;
    std::span<const TRefRegistro> removidos;
    std::span<const TRegistroTXT> substituidos;
    std::span<const TSemCampos> reduzidos;
    std::span<const TInsercao> inseridos;
};

// ----- 3.10: 4.00 with these differences --------------------------------------------------------------------------
constexpr TRefRegistro kRemovidos310[] = {
    {"I80", "I80"},   {"LA11", "LA11"},  {"U50", "UA"},    {"U60", "UA3"},   {"X25a", "X25a"}, {"X25b", "X25b"},
    {"YA01", "YA"},   {"YA01a", "YA01"}, {"YA04", "YA04"}, {"YA09", "YA09"}, {"#081", "ZD01"}, {"#081", "ZD07"},
    {"N02a", "N02a"}, {"N03a", "N03a"},  {"N07a", "N07a"}, {"N08a", "N08a"},
};

constexpr TRegistroTXT kSubstituidos310[] = {
    {"B01", "A", "", "|3.10|^id^"},
    {"B01", "B", kIde},
    {"K01", "K", kMed},
    {"N01", "N", ""},
    {"N02", "N02", "Orig,CST,ModBC,VBC,PICMS,VICMS"},
    {"N03", "N03", "Orig,CST,ModBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
    {"N04", "N04", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,VICMSDeson,MotDesICMS"},
    {"N05", "N05", "Orig,CST,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST,VICMSDeson,MotDesICMS"},
    {"N07", "N07", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMSOp,PDif,VICMSDif,VICMS"},
    {"N08", "N08", "Orig,CST,VBCSTRet,VICMSSTRet"},
    {"N10b", "N10b", "Orig,CST,vBCSTRet,vICMSSTRet,vBCSTDest,vICMSSTDest"},
    {"N10g", "N10g", "Orig,CSOSN,vBCSTRet,vICMSSTRet"},
    {"R01", "R02", "^PISST:A^"},
    {"R01", "R04", "^PISST:Q^"},
    // A trailer's rows, then the wagon and the barge, which 3.10 has in no record of their own.
    {"X22", "X22", "^reboque^,^transp1^,^transp2^"},
};

constexpr std::string_view kFCP = "vBCFCP,pFCP,vFCP,vBCFCPST,pFCPST,vFCPST";
constexpr std::string_view kFCPST = "vBCFCPST,pFCPST,vFCPST";
constexpr TSemCampos kReduzidos310[] = {
    {{"N09", "N09"}, kFCP},     {{"N12", "N10"}, kFCP},     {{"N10e", "N10e"}, kFCPST},
    {{"N10f", "N10f"}, kFCPST}, {{"N10h", "N10h"}, kFCPST},
};

constexpr TInsercao kInseridos310[] = {
    {{"U01", "U"}, {"UA", "UA", "ImpostoDevol,PDevol,IPI,VIPIDevol"}},
    {{"Y07", "Y07"}, {"YA", "YA", "TPag,VPag,Card,CNPJ,TBand,CAut"}},
};

constexpr TLayoutDerivado kLayout310{kLayout400, kRemovidos310, kSubstituidos310, kReduzidos310, kInseridos310};

// ----- 2.00 -------------------------------------------------------------------------------------------------------
constexpr TRegistroTXT kLayout200[] = {
    {"B01", "NOTA FISCAL", "", "|1"},
    {"B01", "A", "", "|2.00|^id^"},
    {"B01", "B", kIde},
    {"B12a", "B13", kNFref},
    {"B14", "B14", kRefNF},
    // The producer's CNPJ and CPF records (B20d, B20e) and the CT-e key's are under the key the writer opens for
    // them: under their own keys they were never filled.
    {"B20a", "B20a", kRefNFP},
    {"B20a", "B20i", kRefCTe},
    {"B20j", "B20j", kRefECF},
    {"C01", "C", kEmit},
    {"C05", "C05", kEnderEmit},
    {"D01", "D", kAvulsa},
    {"E01", "E", kDest},
    {"E05", "E05", kEnderDest},
    {"F01", "F", kRetirada},
    {"G01", "G", kEntrega},
    {"H01", "H", "NItem,InfAdProd"},
    {"I01", "I", "^prod3^,^prod4^,^prod1^,^prod^,^prod2^"},
    {"I18", "I18", kDI},
    {"I25", "I25", kAdi},
    {"J01", "J", kVeicProd},
    {"K01", "K", kMed},
    {"L00", "L", kArma},
    {"L01", "L01", "^comb^,^comb1^"},
    {"L105", "L105", kCIDE},
    {"L109", "L109", kICMSComb},
    {"L114", "L114", kICMSInter},
    {"L117", "L117", kICMSCons},
    {"M01", "M", "VTotTrib"},
    {"N01", "N", ""},
    {"N02", "N02", "Orig,CST,ModBC,VBC,PICMS,VICMS"},
    {"N03", "N03", "Orig,CST,ModBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
    {"N04", "N04", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS"},
    {"N05", "N05", "Orig,CST,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
    {"N06", "N06", "Orig,CST"},
    {"N07", "N07", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS"},
    {"N08", "N08", "Orig,CST,VBCSTRet,VICMSSTRet"},
    {"N09", "N09", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
    {"N10", "N10", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
    {"N10a", "N10a", "Orig,CST,ModBC,PRedBC,VBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST,pBCOp,UFST"},
    {"N10b", "N10b", "Orig,CST,vBCSTRet,vICMSSTRet,vBCSTDest,vICMSSTDest"},
    {"N10c", "N10c", "Orig,CSOSN,pCredSN,vCredICMSSN"},
    {"N10d", "N10d", "Orig,CSOSN"},
    {"N10e", "N10e", "Orig,CSOSN,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST,pCredSN,vCredICMSSN"},
    {"N10f", "N10f", "Orig,CSOSN,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST"},
    {"N10g", "N10g", "Orig,CSOSN,modBCST,vBCSTRet,vICMSSTRet"},
    {"N10h", "N10h",
     "Orig,CSOSN,modBC,vBC,pRedBC,pICMS,vICMS,modBCST,pMVAST,pRedBCST,vBCST,pICMSST,vICMSST,pCredSN,"
     "vCredICMSSN"},
    {"O01", "O", kIPI},
    {"O07", "O07", "CST,^IPI:AQ^"},
    {"O07", "O10", "^IPI:A^"},
    {"O07", "O11", "^IPI:Q^"},
    {"O08", "O08", "CST"},
    {"P01", "P", kII},
    {"Q01", "Q", ""},
    {"Q02", "Q02", "CST,^PIS:A+^"},
    {"Q03", "Q03", "CST,^PIS:Q+^"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST,^PIS:AQ^"},
    {"Q05", "Q07", "^PIS:A^"},
    {"Q05", "Q10", "^PIS:Q^"},
    {"R01", "R", "^PISST:AQ^"},
    {"R01", "R02", "^PISST:A^"},
    {"R01", "R04", "^PISST:Q^"},
    {"S01", "S", ""},
    {"S02", "S02", "CST,^COFINS:A+^"},
    {"S03", "S03", "CST,^COFINS:Q+^"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST,^COFINS:AQ^"},
    {"S05", "S07", "^COFINS:A^"},
    {"S05", "S09", "^COFINS:Q^"},
    {"T01", "T", "^COFINSST:AQ^"},
    {"T01", "T02", "^COFINSST:A^"},
    {"T01", "T04", "^COFINSST:Q^"},
    {"U01", "U", kISSQN},
    {"W01", "W", ""},
    {"W02", "W02", kICMSTot},
    {"W17", "W17", kISSQNtot},
    {"W23", "W23", kRetTrib},
    {"X01", "X", kTransp},
    // The carrier's state came before its city in 2.00: the record keeps its own order.
    {"X03", "X03", "XNome,IE,XEnder,UF,XMun"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", kRetTransp},
    {"X18", "X18", kVeicTransp},
    {"X22", "X22", kReboque},
    {"X26", "X26", kVol},
    {"X33", "X33", kLacres},
    {"Y01", "Y", ""},
    {"Y02", "Y02", kFat},
    {"Y07", "Y07", kDup},
    {"Z01", "Z", kInfAdic},
    {"Z04", "Z04", "XCampo,XTexto"},
    {"Z07", "Z07", "XCampo,XTexto"},
    {"Z10", "Z10", kProcRef},
    {"ZA01", "ZA", kExporta},
    {"ZB01", "ZB", kCompra},
};

// ----- 1.10: 2.00 with these differences --------------------------------------------------------------------------
constexpr TRefRegistro kRemovidos110[] = {
    {"B20a", "B20a"}, {"B20a", "B20i"}, {"B20j", "B20j"}, {"N10a", "N10a"}, {"N10b", "N10b"}, {"N10c", "N10c"},
    {"N10d", "N10d"}, {"N10e", "N10e"}, {"N10f", "N10f"}, {"N10g", "N10g"}, {"N10h", "N10h"}, {"Z07", "Z07"},
};

constexpr TRegistroTXT kSubstituidos110[] = {
    {"B01", "A", "", "|1.10|^id^"},
    {"B01", "B",
     "cUF,cNF,NatOp,indPag,mod,serie,nNF,dEmi,dSaiEnt,tpNF,cMunFG,TpImp,TpEmis,CDV,TpAmb,FinNFe,ProcEmi,"
     "VerProc"},
    {"C01", "C", "XNome,XFant,IE,IEST,IM,CNAE"},
    {"E01", "E", "XNome,IE,ISUF"},
    {"F01", "F", "CNPJ,XLgr,Nro,XCpl,XBairro,CMun,XMun,UF"},
    {"G01", "G", "CNPJ,XLgr,Nro,XCpl,XBairro,CMun,XMun,UF"},
    {"I01", "I",
     "CProd,CEAN,XProd,NCM,EXTIPI,Genero,CFOP,UCom,QCom,VUnCom,VProd,CEANTrib,UTrib,QTrib,VUnTrib,VFrete,"
     "VSeg,VDesc"},
    {"N08", "N08", "Orig,CST,VBCST,VICMSST"},
    {"N10", "N10", "Orig,CST,ModBC,VBC,PRedBC,PICMS,VICMS,ModBCST,PMVAST,PRedBCST,VBCST,PICMSST,VICMSST"},
};

// The issuer's and recipient's records of 1.10 list their fields: their CNPJ and CPF records follow them as in 2.00.
constexpr TInsercao kInseridos110[] = {
    {{"C01", "C"}, {"C01", "C02", "CNPJ"}},
    {{"C01", "C02"}, {"C01", "C02a", "CPF"}},
    {{"E01", "E"}, {"E01", "E02", "CNPJ"}},
    {{"E01", "E02"}, {"E01", "E03", "CPF"}},
};

constexpr TLayoutDerivado kLayout110{kLayout200, kRemovidos110, kSubstituidos110, {}, kInseridos110};

bool Igual(std::string_view a, std::string_view b)
{
    return UpperCase(std::string(a)) == UpperCase(std::string(b));
}

// A record of a layout being built, owning its field list (a reduced list is new text).
struct TRegistro
{
    TRegistroTXT r;
    std::string campos;
    std::string_view apos = {}; // the record a row's record of its own follows, when not its group's
    explicit TRegistro(const TRegistroTXT &x) : r(x), campos(x.campos) {}
    bool Eh(const TRefRegistro &ref) const { return Igual(r.chave, ref.chave) && Igual(r.registro, ref.registro); }
};

std::vector<TRegistro> Registros(std::span<const TRegistroTXT> layout)
{
    return std::vector<TRegistro>(layout.begin(), layout.end());
}

// The records of a derived layout, in the base layout's order. Every difference must name a record of the base:
// a slip in these tables fails at once instead of leaving a record unchanged.
std::vector<TRegistro> Registros(const TLayoutDerivado &d)
{
    std::vector<TRegistro> r = Registros(d.base);
    auto achar = [&](const TRefRegistro &ref) {
        auto it = std::find_if(r.begin(), r.end(), [&](const TRegistro &x) { return x.Eh(ref); });
        if (it == r.end())
            throw std::logic_error("TXT layout: no record " + std::string(ref.chave) + " " + std::string(ref.registro));
        return it;
    };
    for (const TRegistroTXT &s : d.substituidos)
        *achar({s.chave, s.registro}) = TRegistro(s);
    for (const TSemCampos &s : d.reduzidos)
    {
        auto it = achar(s.alvo);
        const std::vector<std::string> fora = Split(std::string(s.retirados), ',');
        std::string campos;
        for (const std::string &c : Split(it->campos, ','))
            if (std::none_of(fora.begin(), fora.end(), [&](const std::string &f) { return Igual(f, c); }))
                campos += (campos.empty() ? "" : ",") + c;
        it->campos = campos;
    }
    for (const TInsercao &i : d.inseridos)
        r.insert(achar(i.apos) + 1, TRegistro(i.registro));
    for (const TRefRegistro &ref : d.removidos)
        r.erase(achar(ref));
    return r;
}

// Whether a row of a tax by form belongs to the form a marker names: A and Q the rows of that form alone, AQ the
// rows of both, A+ and Q+ the rows of the form, those of both included.
bool DaForma(unsigned situacoes, std::string_view forma)
{
    const bool a = situacoes & svAliquota, q = situacoes & svQuantidade;
    return forma == "A"    ? a && !q
           : forma == "Q"  ? q && !a
           : forma == "AQ" ? a && q
           : forma == "A+" ? a
           : forma == "Q+" ? q
                           : throw std::logic_error("TXT layout: form " + std::string(forma));
}

// The fields of the situation records of a tax whose elements depend on its form (PIS, COFINS and their
// substitution groups): a marker ^G:F^ in a record stands for the rows of group G of the form F, in the rows'
// order; the situation code stays with the record.
template <class G>
void Situacoes(std::vector<TRegistro> &registros, std::string_view grupo, double versao)
{
    const std::string prefixo = "^" + std::string(grupo) + ":";
    for (TRegistro &r : registros)
        for (size_t p = r.campos.find(prefixo); p != std::string::npos; p = r.campos.find(prefixo))
        {
            const size_t fim = r.campos.find('^', p + prefixo.size());
            const std::string forma = r.campos.substr(p + prefixo.size(), fim - p - prefixo.size());
            std::string campos;
            for (const TValorGrupo<G> &v : ValoresGrupo<G>())
                if (NaVersao(v, versao) && v.txt == rtGrupo && DaForma(v.situacoes, forma))
                    campos += (campos.empty() ? "" : ",") + std::string(v.tag);
            // A form without rows leaves no empty field behind.
            const size_t inicio = campos.empty() && p > 0 && r.campos[p - 1] == ',' ? p - 1 : p;
            r.campos.replace(inicio, fim + 1 - inicio, campos);
        }
}

// The fields of a group's record and the records of their own after it, as the rows of the version give; a
// layout without the group's record has none of them. The record of a subgroup takes the rows of rtSubgrupo.
template <class G>
void Valores(std::vector<TRegistro> &registros, std::string_view marcador, double versao,
             TRegistroTXTValor registro = rtGrupo, int parte = 0)
{
    // The marker is the record's fields, or one of them where the record has fields of its own around the rows.
    auto reg = std::find_if(registros.begin(), registros.end(), [&](const TRegistro &r) {
        const std::vector<std::string> campos = Split(r.campos, ',');
        return std::find(campos.begin(), campos.end(), std::string(marcador)) != campos.end();
    });
    if (reg == registros.end())
        return;
    std::string campos;
    std::vector<TRegistro> proprios;
    for (const TValorGrupo<G> &v : ValoresGrupo<G>())
    {
        // A form's rows go to its situation records.
        if (!NaVersao(v, versao) || versao < v.txtDesde || v.situacoes != 0 || v.parte != parte)
            continue;
        if (v.txt == registro)
            campos += (campos.empty() ? "" : ",") + std::string(v.tag);
        else if (v.txt == rtProprio && registro == rtGrupo)
        {
            proprios.emplace_back(TRegistroTXT{reg->r.chave, RegistroProprio(v, versao), v.tag});
            proprios.back().apos = v.aposTXT;
            // A CNPJ or CPF: the CPF in a record of its own after the CNPJ's.
            if (CNPJouCPF(v))
                proprios.emplace_back(TRegistroTXT{reg->r.chave, RegistroCPF(v, versao), "CPF"});
        }
    }
    // A record of the marker alone, whose rows all have records of their own, only holds their place (the authorised
    // downloaders').
    const bool soLugar = reg->campos == marcador && campos.empty() && !proprios.empty();
    const size_t p = reg->campos.find(marcador);
    // No rows leave no empty field behind.
    const size_t inicio = campos.empty() && p > 0 ? p - 1 : p;
    const size_t fim = campos.empty() && p == 0 && reg->campos.size() > marcador.size() ? marcador.size() + 1
                                                                                        : p + marcador.size() - inicio;
    reg->campos.replace(inicio, fim, campos);
    const auto inseridos = registros.insert(reg + 1, proprios.begin(), proprios.end());
    if (soLugar)
        registros.erase(inseridos - 1);
    // A record that follows another than its group's moves after that one (the CEST after the NVE).
    for (const TRegistro &p : proprios)
        if (!p.apos.empty())
        {
            auto de = std::find_if(registros.begin(), registros.end(), [&](const TRegistro &r) {
                return Igual(r.r.chave, p.r.chave) && Igual(r.r.registro, p.r.registro);
            });
            TRegistro movido = *de;
            registros.erase(de);
            auto apos = std::find_if(registros.begin(), registros.end(),
                                     [&](const TRegistro &r) { return Igual(r.r.registro, p.apos); });
            if (apos == registros.end())
                throw std::logic_error("TXT layout: no record " + std::string(p.apos) + " before " +
                                       std::string(p.r.registro));
            registros.insert(apos + 1, movido);
        }
}

constexpr std::string_view kMarcador = "\xC2\xA8"; // "¨"
} // namespace

std::string CarregarLayoutTXT(std::string_view Versao)
{
    std::vector<TRegistro> registros;
    double versao = 0;
    if (Versao == "4.00")
        registros = Registros(kLayout400), versao = 4.00;
    else if (Versao == "3.10")
        registros = Registros(kLayout310), versao = 3.10;
    else if (Versao == "2.00")
        registros = Registros(kLayout200), versao = 2.00;
    else if (Versao == "1.10")
        registros = Registros(kLayout110), versao = 1.10;
    else
        return {};
    Valores<TICMSTot>(registros, kICMSTot, versao);
    Valores<TretTrib>(registros, kRetTrib, versao);
    Valores<TICMSUFDest>(registros, kICMSUFDest, versao);
    Valores<TII>(registros, kII, versao);
    Valores<TISSQN>(registros, kISSQN, versao);
    Valores<TIPI>(registros, kIPI, versao);
    Valores<TISSQNtot>(registros, kISSQNtot, versao);
    Valores<TretTransp>(registros, kRetTransp, versao);
    Valores<TTransp>(registros, kTransp, versao);
    Valores<TTransp>(registros, kVagao, versao, rtGrupo, 1);
    Valores<TTransp>(registros, kBalsa, versao, rtGrupo, 2);
    Valores<TTransporta>(registros, kTransporta, versao);
    Valores<TveicTransp>(registros, kVeicTransp, versao);
    Valores<TreboqueCollectionItem>(registros, kReboque, versao);
    Valores<TLacresCollectionItem>(registros, kLacres, versao);
    Valores<TProd>(registros, kProd, versao);
    Valores<TProd>(registros, kProdComercial, versao, rtGrupo, 1);
    Valores<TProd>(registros, kProdPedido, versao, rtGrupo, 2);
    Valores<TProd>(registros, kProdCodigo, versao, rtGrupo, 3);
    Valores<TProd>(registros, kProdNCM, versao, rtGrupo, 4);
    Valores<TProd>(registros, kProdRECOPI, versao, rtGrupo, 5);
    Valores<TProd>(registros, kProdBeneficio, versao, rtGrupo, 6);
    Valores<TProd>(registros, kProdEscala, versao, rtGrupo, 9);
    Valores<TveicProd>(registros, kVeicProd, versao);
    Valores<TCIDE>(registros, kCIDE, versao);
    Valores<Tencerrante>(registros, kEncerrante, versao);
    Valores<TICMSComb>(registros, kICMSComb, versao);
    Valores<TICMSInter>(registros, kICMSInter, versao);
    Valores<TICMSCons>(registros, kICMSCons, versao);
    Valores<TComb>(registros, kComb, versao);
    Valores<TComb>(registros, kComb1, versao, rtGrupo, 1);
    Situacoes<TIPI>(registros, "IPI", versao);
    Situacoes<TPIS>(registros, "PIS", versao);
    Situacoes<TPISST>(registros, "PISST", versao);
    Situacoes<TCOFINS>(registros, "COFINS", versao);
    Situacoes<TCOFINSST>(registros, "COFINSST", versao);
    Valores<TDupCollectionItem>(registros, kDup, versao);
    Valores<TVolCollectionItem>(registros, kVol, versao);
    Valores<TInfAdic>(registros, kInfAdic, versao);
    Valores<TprocRefCollectionItem>(registros, kProcRef, versao);
    Valores<TExporta>(registros, kExporta, versao);
    Valores<TCompra>(registros, kCompra, versao);
    Valores<TAvulsa>(registros, kAvulsa, versao);
    Valores<TCana>(registros, kCana, versao);
    Valores<TDeducCollectionItem>(registros, kDeduc, versao);
    Valores<TFat>(registros, kFat, versao);
    Valores<TEmit>(registros, kEmit, versao);
    Valores<TenderEmit>(registros, kEnderEmit, versao);
    Valores<TDest>(registros, kDest, versao);
    Valores<TenderDest>(registros, kEnderDest, versao);
    Valores<TpagCollectionItem>(registros, kPag, versao);
    Valores<TpagCollectionItem>(registros, kCard, versao, rtSubgrupo);
    Valores<TIde>(registros, kIde, versao);
    Valores<TRefNF>(registros, kRefNF, versao);
    Valores<TRefECF>(registros, kRefECF, versao);
    Valores<TRefNFP>(registros, kRefNFP, versao);
    Valores<TNFrefCollectionItem>(registros, kNFref, versao);
    Valores<TNFrefCollectionItem>(registros, kRefCTe, versao, rtGrupo, 1);
    Valores<TRastroCollectionItem>(registros, kRastro, versao);
    Valores<TarmaCollectionItem>(registros, kArma, versao);
    Valores<TDICollectionItem>(registros, kDI, versao);
    Valores<TAdiCollectionItem>(registros, kAdi, versao);
    Valores<TdetExportCollectionItem>(registros, kDetExport, versao);
    Valores<TdetExportCollectionItem>(registros, kExportInd, versao, rtGrupo, 1);
    Valores<TmedCollectionItem>(registros, kMed, versao);
    Valores<TautXMLCollectionItem>(registros, kAutXML, versao);
    Valores<TRetirada>(registros, kRetirada, versao);
    Valores<TEntrega>(registros, kEntrega, versao);
    std::string layout;
    auto LoadLayout = [&](const std::string &linha) { layout += UpperCase(linha) + "\r\n"; };
    for (const TRegistro &r : registros)
    {
        std::string linha = "<" + std::string(r.r.chave) + "> " + std::string(r.r.registro) + std::string(r.r.fixo);
        if (!r.campos.empty())
            for (const std::string &campo : Split(r.campos, ','))
                linha += "|" + campo + std::string(kMarcador);
        LoadLayout(linha);
    }
    return layout;
}
