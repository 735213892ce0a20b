// ZOVaEPCBloco_0.h - EFD-Contribuições block 0: file header, accountant, regime, establishments and their
// participants, units, items and natures, chart of accounts, cost centres and the revenue summary.
#pragma once

#include <memory>

#include "fiscal/sped/efd-contribuicoes/ZOVaEPCBloco.h"

namespace ZOVaEPC
{

struct TRegistro0000
{
    // Read through CodVerDe as well as written in the line, so it must be set before any block of
    // the file is written.
    TZOVaCodVer fCOD_VER = vlVersao100;
    TZOVaTipoEscrit fTIPO_ESCRIT = tpEscrOriginal;
    TZOVaIndSitEsp fIND_SIT_ESP = indSitAbertura;
    // Reaches the file only when fTIPO_ESCRIT is tpEscrRetificadora; otherwise the field goes out
    // empty even if this is filled.
    std::string fNUM_REC_ANTERIOR;
    TDateTime fDT_INI;
    TDateTime fDT_FIN;
    std::string fNOME;
    std::string fCNPJ;
    std::string fUF;
    int fCOD_MUN = 0;
    std::string fSUFRAMA;
    TZOVaIndNatPJ fIND_NAT_PJ = indNatPJSocEmpresariaGeral;
    TZOVaIndAtiv fIND_ATIV = indAtivIndustrial;
};

// Kept whatever the period, but written only when the period starts on or after 1 March 2014.
struct TRegistro0035
{
    std::string fCOD_SCP, fDESC_SCP, fINF_COMP;
};

// The writer reports a missing name or CRC, and also the absence of both fCPF and fCNPJ; one of
// the two documents is enough.
struct TRegistro0100
{
    std::string fNOME, fCPF, fCRC, fCNPJ, fCEP, fEND, fNUM, fCOMPL, fBAIRRO, fFONE, fFAX, fEMAIL;
    int fCOD_MUN = 0;
};

struct TRegistro0111
{
    Currency fREC_BRU_NCUM_TRIB_MI, fREC_BRU_NCUM_NT_MI, fREC_BRU_NCUM_EXP, fREC_BRU_CUM, fREC_BRU_TOTAL;
};

// The line is not written straight from these members: the writer turns each into a code and
// blanks those that the regime or the layout version does not use.
struct TRegistro0110
{
    TZOVaCodIncTrib fCOD_INC_TRIB = codEscrOpIncNaoCumulativo;
    TZOVaIndAproCred fIND_APRO_CRED = indMetodoApropriacaoDireta;
    TZOVaCodTipoCont fCOD_TIPO_CONT = codIndTipoConExclAliqBasica;
    TZOVaIndRegCum fIND_REG_CUM = codRegimeCaixa;
    // Held by value, so it exists even when unused. Whether it is written depends on fCOD_INC_TRIB
    // and fIND_APRO_CRED, not on its amounts.
    TRegistro0111 Registro0111;
};

struct TRegistro0120
{
    std::string fMES_DISPENSA, fINF_COMP;
};

struct TRegistro0145
{
    // Doubles as the switch of the register: while it is empty no 0145 line is written, even with
    // the amounts filled.
    std::string fCOD_INC_TRIB;
    Currency fVL_REC_TOT, fVL_REC_ATIV, fVL_REC_DEMAIS_ATIV;
    std::string fINFO_COMPL;
};

struct TRegistro0150
{
    std::string fCOD_PART, fNOME, fCOD_PAIS, fCNPJ, fCPF, fIE;
    int fCOD_MUN = 0;
    std::string fSUFRAMA, fEND, fNUM, fCOMPL, fBAIRRO;
};

struct TRegistro0190
{
    std::string fUNID, fDESCR;
};

struct TRegistro0205
{
    std::string fDESCR_ANT_ITEM;
    TDateTime fDT_INI, fDT_FIM;
    std::string fCOD_ANT_ITEM;
};

struct TRegistro0206
{
    // A blank code means that the item has no 0206 line.
    std::string fCOD_COMB;
};

struct TRegistro0208
{
    // The default stands for no table and suppresses the 0208 line, so filling only the group or
    // the brand writes nothing.
    TZOVaIndCodIncidencia fCOD_TAB = codIndiTabNaoTem;
    std::string fCOD_GRU, fMARCA_COM;
};

struct TRegistro0200
{
    std::string fCOD_ITEM, fDESCR_ITEM, fCOD_BARRA, fCOD_ANT_ITEM, fUNID_INV;
    TZOVaTipoItem fTIPO_ITEM = tiMercadoriaRevenda;
    std::string fCOD_NCM, fEX_IPI, fCOD_GEN, fCOD_LST;
    // A variant rather than a number, so that a rate never assigned can be told from a rate of
    // zero.
    TVariantSPED fALIQ_ICMS;
    // An item may have many 0205 records, but only one 0206 and one 0208, which are embedded and
    // written only when their own code is filled.
    TRegistroList<TRegistro0205> Registro0205;
    TRegistro0206 Registro0206;
    TRegistro0208 Registro0208;
};

struct TRegistro0400
{
    std::string fCOD_NAT, fDESCR_NAT;
};

struct TRegistro0450
{
    std::string fCOD_INF, fTXT;
};

// Participants: a key of 14 characters is a CNPJ, of 11 a CPF, any other a participant code.
class TRegistro0150List : public TRegistroList<TRegistro0150>
{
public:
    // Searches the participants of one establishment; the same participant under another 0140 is
    // not seen from here.
    bool LocalizaRegistro(std::string_view Chave) const;
};
class TRegistro0190List : public TRegistroList<TRegistro0190>
{
public:
    bool LocalizaRegistro(std::string_view UNID) const;
};
class TRegistro0200List : public TRegistroList<TRegistro0200>
{
public:
    bool LocalizaRegistro(std::string_view COD_ITEM) const;
};
class TRegistro0400List : public TRegistroList<TRegistro0400>
{
public:
    bool LocalizaRegistro(std::string_view COD_NAT) const;
};

// Owns the records that hang from one establishment. The writer puts them right after its 0140
// line, before the next establishment, since in the file a child belongs to the parent line above
// it.
struct TRegistro0140
{
    std::string fCOD_EST, fNOME, fCNPJ, fUF, fIE;
    int fCOD_MUN = 0;
    std::string fIM, fSUFRAMA;
    TRegistro0145 Registro0145;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0400List Registro0400;
    TRegistroList<TRegistro0450> Registro0450;
};

struct TRegistro0500
{
    TDateTime fDT_ALT;
    // Not the code itself: the writer derives the two digits from the position of the member, with
    // ncgOutras treated apart.
    TZOVaNaturezaConta fCOD_NAT_CC = ncgAtivo;
    TZOVaIndCTA fIND_CTA = indCTASintetica;
    std::string fNIVEL, fCOD_CTA, fNOME_CTA, fCOD_CTA_REF, fCNPJ_EST;
};

class TRegistro0500List : public TRegistroList<TRegistro0500>
{
public:
    // Looks in the chart of accounts of the whole file, because 0500 hangs from 0001 and not from
    // an establishment.
    bool LocalizaRegistro(std::string_view COD_CTA) const;
};

struct TRegistro0600
{
    TDateTime fDT_ALT;
    std::string fCOD_CCUS, fCCUS;
};

// Gross revenue by block; each "not in the base" amount may be left unassigned.
struct TRegistro0900
{
    Currency fREC_TOTAL_BLOCO_A;
    TVariantSPED fREC_NRB_BLOCO_A;
    Currency fREC_TOTAL_BLOCO_C;
    TVariantSPED fREC_NRB_BLOCO_C;
    Currency fREC_TOTAL_BLOCO_D;
    TVariantSPED fREC_NRB_BLOCO_D;
    Currency fREC_TOTAL_BLOCO_F;
    TVariantSPED fREC_NRB_BLOCO_F;
    Currency fREC_TOTAL_BLOCO_I;
    TVariantSPED fREC_NRB_BLOCO_I;
    Currency fREC_TOTAL_BLOCO_1;
    TVariantSPED fREC_NRB_BLOCO_1;
    // The period totals are stored as given by the caller; the writer does not add up the blocks.
    Currency fREC_TOTAL_PERIODO;
    TVariantSPED fREC_TOTAL_NRB_PERIODO;
};

// Root of the block's data. The members follow the order in which the writer puts them in the
// file, and the base class part carries the indicator that decides whether any of them is written.
struct TRegistro0001 : TOpenBlocos
{
    TRegistroList<TRegistro0035> Registro0035;
    TRegistroList<TRegistro0100> Registro0100;
    TRegistro0110 Registro0110;
    TRegistroList<TRegistro0120> Registro0120;
    TRegistroList<TRegistro0140> Registro0140;
    TRegistro0500List Registro0500;
    TRegistroList<TRegistro0600> Registro0600;
    std::unique_ptr<TRegistro0900> Registro0900; // absent until Registro0900New
};

struct TRegistro0990
{
    int fQTD_LIN_0 = 0;
};

} // namespace ZOVaEPC
