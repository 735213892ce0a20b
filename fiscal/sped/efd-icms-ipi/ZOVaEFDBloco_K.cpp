// ZOVaEFDBloco_K.cpp - block K of the EFD ICMS/IPI file (Guia Prático, registers K100 to K302).
#include "fiscal/sped/efd-icms-ipi/ZOVaEFDBloco_K.h"

namespace efd_icms
{
namespace
{

// Quantities carry six decimals from layout "013" on and three before it.
template <class R>
TCampoSPED<R> quantidade(std::string_view nome, double R::*m, bool vazioSeZero = false)
{
    // The table is built before the version is known, so the six-decimal format is stored here and
    // reduced, if needed, when the field is written.
    const TFormato f = vazioSeZero ? VazioSeZero(fNumero(6)) : fNumero(6);
    return {{nome, f},
            [m](TEscritaCampo &e, const R &r, const TContextoSPED &c) {
                // Works on a copy, because a change to the original format would carry over to
                // later uses of it. Only Decimais is altered, so the option to leave a zero empty
                // is kept.
                TFormato era = e.Formato;
                // Layout "012" and earlier get three decimals: 1.23456 is then limited to three
                // places, while "013" gives room for all five of its digits.
                if (c.CodVer < vlVersao112)
                    era.Decimais = 3;
                // A second writer is built with the same block, line, register and name as the one
                // received, differing only in the format, and is then called with the value of the
                // record.
                TEscritaCampo{e.Bloco, e.Linha, e.Registro, e.Nome, era, e.Nulo, e.Captura}(r.*m);
            },
            {},
            {}};
}
// For quantities declared in a base struct shared by several registers. The address of such a
// member has the type of the base, so the register type cannot be deduced from it and must be
// given by the caller.
template <class R, class B>
TCampoSPED<R> quantidadeDe(std::string_view nome, double B::*m)
{
    // A pointer to a member of the base converts to a pointer to a member of the derived type; the
    // code does not compile if the register does not derive from that base.
    return quantidade<R>(nome, static_cast<double R::*>(m));
}

// An unset date becomes an empty field; the rules that make a date mandatory are in the Write
// methods and not in the format.
TFormato data()
{
    return VazioSeZero(fData());
}

// The dates are those of the K100 record and not of the file, since one file may hold several K100
// periods. WriteRegistroK100 checks that they fall inside the period of the file.
const TLayoutRegistro<TRegistroK100> kLayoutK100{"K100",
                                                 {
                                                     Campo("DT_INI", &TRegistroK100::fDT_INI, data()),
                                                     Campo("DT_FIN", &TRegistroK100::fDT_FIN, data()),
                                                 }};

using R200 = TRegistroK200;
// The stock quantity uses a fixed three decimals in all versions, so it must not be changed to
// quantidade, which would give it six from layout "013" on.
const TLayoutRegistro<R200> kLayoutK200{"K200",
                                        {
                                            Campo("DT_EST", &R200::fDT_EST, data()),
                                            Campo("COD_ITEM", &R200::fCOD_ITEM, fTexto()),
                                            Campo("QTD", &R200::fQTD, fFixo(3)),
                                            Campo("IND_EST", &R200::fIND_EST, fInteiro()),
                                            Campo("COD_PART", &R200::fCOD_PART, fTexto()),
                                        }};

using R210 = TRegistroK210;
const TLayoutRegistro<R210> kLayoutK210{"K210",
                                        {
                                            Campo("DT_INI_OS", &R210::fDT_INI_OS, data()),
                                            Campo("DT_FIN_OS", &R210::fDT_FIN_OS, data()),
                                            Campo("COD_DOC_OS", &R210::fCOD_DOC_OS, fTexto()),
                                            Campo("COD_ITEM_ORI", &R210::fCOD_ITEM_ORI, fTexto()),
                                            quantidade("QTD_ORI", &R210::fQTD_ORI),
                                        }};

const TLayoutRegistro<TRegistroK215> kLayoutK215{"K215",
                                                 {
                                                     Campo("COD_ITEM_DES", &TRegistroK215::fCOD_ITEM_DES, fTexto()),
                                                     quantidade("QTD_DES", &TRegistroK215::fQTD_DES),
                                                 }};

using R220 = TRegistroK220;
// QTD_DEST exists from January 2018 and depends on the date, while the decimals of both quantities
// depend on the version; the two conditions are separate.
const TLayoutRegistro<R220> kLayoutK220{"K220",
                                        {
                                            Campo("DT_MOV", &R220::fDT_MOV, data()),
                                            Campo("COD_ITEM_ORI", &R220::fCOD_ITEM_ORI, fTexto()),
                                            Campo("COD_ITEM_DEST", &R220::fCOD_ITEM_DEST, fTexto()),
                                            quantidade("QTD", &R220::fQTD),
                                            quantidade("QTD_DEST", &R220::fQTD_DEST).Se(DesdeData(2018, 1, 1)),
                                        }};

using R230 = TRegistroK230;
const TLayoutRegistro<R230> kLayoutK230{"K230",
                                        {
                                            Campo("DT_INI_OP", &R230::fDT_INI_OP, data()),
                                            Campo("DT_FIN_OP", &R230::fDT_FIN_OP, data()),
                                            Campo("COD_DOC_OP", &R230::fCOD_DOC_OP, fTexto()),
                                            Campo("COD_ITEM", &R230::fCOD_ITEM, fTexto()),
                                            quantidade("QTD_ENC", &R230::fQTD_ENC),
                                        }};

// One table for the two registers derived from TInsumoK. Only the register code and the name of
// the date field vary, so a change to the fields here affects K235 and K255 alike.
template <class R>
TLayoutRegistro<R> layoutInsumo(std::string_view codigo, std::string_view nomeData)
{
    return {codigo,
            {
                CampoDe<R>(nomeData, &TInsumoK::fDT_SAIDA, data()),
                CampoDe<R>("COD_ITEM", &TInsumoK::fCOD_ITEM, fTexto()),
                quantidadeDe<R>("QTD", &TInsumoK::fQTD),
                CampoDe<R>("COD_INS_SUBST", &TInsumoK::fCOD_INS_SUBST, fTexto()),
            }};
}
const auto kLayoutK235 = layoutInsumo<TRegistroK235>("K235", "DT_SAIDA");
// The date is kept in fDT_SAIDA for this register too, although the field is named DT_CONS in the
// layout.
const auto kLayoutK255 = layoutInsumo<TRegistroK255>("K255", "DT_CONS");

using R250 = TRegistroK250;
const TLayoutRegistro<R250> kLayoutK250{"K250",
                                        {
                                            Campo("DT_PROD", &R250::fDT_PROD, data()),
                                            Campo("COD_ITEM", &R250::fCOD_ITEM, fTexto()),
                                            quantidade("QTD", &R250::fQTD),
                                        }};

using R260 = TRegistroK260;
const TLayoutRegistro<R260> kLayoutK260{"K260",
                                        {
                                            Campo("COD_OP_OS", &R260::fCOD_OP_OS, fTexto()),
                                            Campo("COD_ITEM", &R260::fCOD_ITEM, fTexto()),
                                            Campo("DT_SAIDA", &R260::fDT_SAIDA, data()),
                                            quantidade("QTD_SAIDA", &R260::fQTD_SAIDA),
                                            Campo("DT_RET", &R260::fDT_RET, data()),
                                            quantidade("QTD_RET", &R260::fQTD_RET),
                                        }};

// Here a zero quantity is written as a number, since the flag for an empty zero is not passed as
// it is in K270 and K275.
const TLayoutRegistro<TRegistroK265> kLayoutK265{"K265",
                                                 {
                                                     Campo("COD_ITEM", &TRegistroK265::fCOD_ITEM, fTexto()),
                                                     quantidade("QTD_CONS", &TRegistroK265::fQTD_CONS),
                                                     quantidade("QTD_RET", &TRegistroK265::fQTD_RET),
                                                 }};

using R270 = TRegistroK270;
// The flag leaves a zero correction empty, so a line shows just the direction that applies: with
// QTD_COR_POS 5 and QTD_COR_NEG 0, the second field is blank.
const TLayoutRegistro<R270> kLayoutK270{"K270",
                                        {
                                            Campo("DT_INI_AP", &R270::fDT_INI_AP, data()),
                                            Campo("DT_FIN_AP", &R270::fDT_FIN_AP, data()),
                                            Campo("COD_OP_OS", &R270::fCOD_OP_OS, fTexto()),
                                            Campo("COD_ITEM", &R270::fCOD_ITEM, fTexto()),
                                            quantidade("QTD_COR_POS", &R270::fQTD_COR_POS, true),
                                            quantidade("QTD_COR_NEG", &R270::fQTD_COR_NEG, true),
                                            Campo("ORIGEM", &R270::fORIGEM, fTexto()),
                                        }};

using R275 = TRegistroK275;
const TLayoutRegistro<R275> kLayoutK275{"K275",
                                        {
                                            Campo("COD_ITEM", &R275::fCOD_ITEM, fTexto()),
                                            quantidade("QTD_COR_POS", &R275::fQTD_COR_POS, true),
                                            quantidade("QTD_COR_NEG", &R275::fQTD_COR_NEG, true),
                                            Campo("COD_INS_SUBST", &R275::fCOD_INS_SUBST, fTexto()),
                                        }};

using R280 = TRegistroK280;
// The corrections keep the three fixed decimals of the stock quantity in K200, which they adjust,
// and a zero is left empty as in K270.
const TLayoutRegistro<R280> kLayoutK280{"K280",
                                        {
                                            Campo("DT_EST", &R280::fDT_EST, data()),
                                            Campo("COD_ITEM", &R280::fCOD_ITEM, fTexto()),
                                            Campo("QTD_COR_POS", &R280::fQTD_COR_POS, VazioSeZero(fFixo(3))),
                                            Campo("QTD_COR_NEG", &R280::fQTD_COR_NEG, VazioSeZero(fFixo(3))),
                                            Campo("IND_EST", &R280::fIND_EST, fInteiro()),
                                            Campo("COD_PART", &R280::fCOD_PART, fTexto()),
                                        }};

using R290 = TRegistroK290;
const TLayoutRegistro<R290> kLayoutK290{"K290",
                                        {
                                            Campo("DT_INI_OP", &R290::fDT_INI_OP, data()),
                                            Campo("DT_FIN_OP", &R290::fDT_FIN_OP, data()),
                                            Campo("COD_DOC_OP", &R290::fCOD_DOC_OP, fTexto()),
                                        }};

// Common table for the registers that hold an item and a quantity through TItemQuantidadeK. Their
// lists are written by escreveQuantidades, which adds the rule on the quantity.
template <class R>
TLayoutRegistro<R> layoutItemQuantidade(std::string_view codigo)
{
    return {codigo,
            {
                CampoDe<R>("COD_ITEM", &TItemQuantidadeK::fCOD_ITEM, fTexto()),
                quantidadeDe<R>("QTD", &TItemQuantidadeK::fQTD),
            }};
}
const auto kLayoutK291 = layoutItemQuantidade<TRegistroK291>("K291");
const auto kLayoutK292 = layoutItemQuantidade<TRegistroK292>("K292");
const auto kLayoutK301 = layoutItemQuantidade<TRegistroK301>("K301");
const auto kLayoutK302 = layoutItemQuantidade<TRegistroK302>("K302");

// The line has just the production date; what was produced and consumed goes in the K301 and K302
// lists below it.
const TLayoutRegistro<TRegistroK300> kLayoutK300{"K300",
                                                 {
                                                     Campo("DT_PROD", &TRegistroK300::fDT_PROD, data()),
                                                 }};

// A failed rule of the block stops the generation with its text.
void regra(bool ok, const char *mensagem)
{
    // None of the Write methods of this block catches the exception, so it reaches the caller of
    // WriteRegistroK001 with the lines written so far still in the buffer.
    if (!ok)
        throw std::runtime_error(mensagem);
}

// Both ends count as inside: for a K100 of 1 to 31 January, the 1st and the 31st pass and 1
// February fails.
bool dentro(TDateTime d, const TRegistroK100 &k100)
{
    return d >= k100.fDT_INI && d <= k100.fDT_FIN;
}

// Shared by K220, K250 and K300, whose dates must all fall in the period of their K100.
const char *kForaDoPeriodo =
    "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";

// Each line checked before it is written: the lines of the list before a faulty one are already in the buffer.
template <class R, class L>
void escreveQuantidades(TZOVaSPED &Bloco, const TLayoutRegistro<R> &Layout, const L &Lista)
{
    // A plain loop instead of EscreveLista, because each record has to pass the rule before its
    // own line goes out.
    for (const auto &r : Lista)
    {
        // Zero is refused as well as a negative value. The register code in the message comes from
        // the layout, so the text fits whichever list is being written.
        if (r.fQTD <= 0)
            throw std::runtime_error("Não é admitida quantidade negativa, valor deve ser maior que zero, informado em "
                                     "QTD do Registro " +
                                     std::string(Layout.Codigo));
        Bloco.EscreveRegistro(Layout, r);
    }
}

} // namespace

// ----- creation -------------------------------------------------------------------------------------------------

TRegistroK100 &TBloco_K::K100Pai(const char *Filho)
{
    // Gives the last K100 created, to which a direct child is attached. Filho is the code of that
    // child, passed to UltimoPai beside the code of the parent.
    return UltimoPai<std::runtime_error>(fAbertura->RegistroK100, Filho, "K100");
}

// The grandchildren of K100 hang on the last child of the last K100.
template <class L>
auto &ultimoFilho(const L &Lista, const char *Filho, const char *Pai)
{
    // Takes the list of possible parents and returns its last element, on which the callers below
    // create the new record.
    return UltimoPai<std::runtime_error>(Lista, Filho, Pai);
}

// Needs a K100 and, under it, a K210 created beforehand. If two K210 are created and then one
// K215, the K215 belongs to the second; nothing links it to the first.
TRegistroK215 &TBloco_K::RegistroK215New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK210, "K215", "K210").RegistroK215.New(Arena());
}
// A consumed input goes to the production order created last, so fill in the inputs of one K230
// before creating the next.
TRegistroK235 &TBloco_K::RegistroK235New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK230, "K235", "K230").RegistroK235.New(Arena());
}
// Same rule as for K235, with the production of K250 as the parent.
TRegistroK255 &TBloco_K::RegistroK255New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK250, "K255", "K250").RegistroK255.New(Arena());
}
// The materials follow the last K260, so they have to be added before the next K260 is started.
TRegistroK265 &TBloco_K::RegistroK265New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK260, "K265", "K260").RegistroK265.New(Arena());
}
// The correction of an input hangs on the last K270, whose fields say which period and order are
// being corrected.
TRegistroK275 &TBloco_K::RegistroK275New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK270, "K275", "K270").RegistroK275.New(Arena());
}
// K291 and K292 share the last K290 as parent but go to separate lists, so they may be created in
// any mix and still come out grouped.
TRegistroK291 &TBloco_K::RegistroK291New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK290, "K291", "K290").RegistroK291.New(Arena());
}
TRegistroK292 &TBloco_K::RegistroK292New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK290, "K292", "K290").RegistroK292.New(Arena());
}
// K301 and K302 relate to K300 as K291 and K292 do to K290: one parent, two lists.
TRegistroK301 &TBloco_K::RegistroK301New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK300, "K301", "K300").RegistroK301.New(Arena());
}
TRegistroK302 &TBloco_K::RegistroK302New()
{
    return ultimoFilho(fAbertura->RegistroK100.Ultimo().RegistroK300, "K302", "K300").RegistroK302.New(Arena());
}

// ----- writing --------------------------------------------------------------------------------------------------

void TBloco_K::WriteRegistroK001()
{
    // The opening line is written whether or not there is data; the K100 periods follow only when
    // fIND_MOV says that there is some.
    EscreveAbertura("K001", *fAbertura);
    if (fAbertura->fIND_MOV != imComDados)
        return;
    WriteRegistroK100(*fAbertura);
}

void TBloco_K::WriteRegistroK100(const TRegistroK001 &K001)
{
    for (const auto &k100 : K001.RegistroK100)
    {
        // Each end of the K100 period must lie within the period of the file, limits included. For
        // a file of 1 to 31 January, a K100 of 16 to 31 January passes, and one that ends on 1
        // February stops the generation.
        regra(k100.fDT_INI >= DT_INI() && k100.fDT_INI <= DT_FIN(), "A data inicial está fora do periodo do EFD!");
        regra(k100.fDT_FIN >= DT_INI() && k100.fDT_FIN <= DT_FIN(), "A data final está fora do periodo do EFD!");
        // Comes after both rules, so a refused K100 leaves no line of its own, though earlier K100
        // and their children are already written.
        EscreveRegistro(kLayoutK100, k100);
        // The calls follow the numeric order of the registers, and each method writes the whole
        // list of this K100 with its children. A new register has to be placed by its number.
        WriteRegistroK200(k100);
        WriteRegistroK210(k100);
        WriteRegistroK220(k100);
        WriteRegistroK230(k100);
        WriteRegistroK250(k100);
        WriteRegistroK260(k100);
        WriteRegistroK270(k100);
        WriteRegistroK280(k100);
        WriteRegistroK290(k100);
        WriteRegistroK300(k100);
    }
}

void TBloco_K::WriteRegistroK200(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK200)
    {
        // The stock is the one at the close of the period, so its date must equal DT_FIN exactly;
        // a date merely inside the period is refused.
        regra(r.fDT_EST == K100.fDT_FIN, "A data do estoque deve ser igual à data final do período de apuração – "
                                         "campo DT_FIN do Registro K100");
        // Read as an implication: when IND_EST is anything but estPropInformantePoder, a
        // participant is required. Trim makes a code of blanks count as missing.
        regra(r.fIND_EST == estPropInformantePoder || !Trim(r.fCOD_PART).empty(),
              "O campo COD_PART será obrigatório conforme informação do campo IND_EST");
        EscreveRegistro(kLayoutK200, r);
    }
}

void TBloco_K::WriteRegistroK210(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK210)
    {
        // Does the work of regra, but throws EZOVaSPEDFiscalException, so a K210 failure differs
        // in type from the std::runtime_error that regra throws for the other registers.
        auto falha = [](bool ok, const char *m) {
            if (!ok)
                throw EZOVaSPEDFiscalException(m);
        };
        // The document code decides which of the rules below apply. For a K100 of 1 to 31 January,
        // an order with a document, opened on 10 December and closed on 12 January, passes them
        // all: it may start before the period but must end inside it.
        const bool temDoc = !r.fCOD_DOC_OS.empty();
        // The form !(a || b) || c means that if either of the first two is given, the third must
        // be too: a document or an end date calls for a start date.
        falha(!(temDoc || !r.fDT_FIN_OS.isNull()) || !r.fDT_INI_OS.isNull(),
              "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS");
        // The reverse direction: a start date calls for a document. With the rule above, the two
        // are either both given or both absent.
        falha(r.fDT_INI_OS.isNull() || temDoc,
              "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.");
        falha(!temDoc || r.fDT_INI_OS <= K100.fDT_FIN,
              "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.");
        falha(!temDoc || dentro(r.fDT_FIN_OS, K100),
              "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100");
        // Applies with or without a document; an order that starts and ends on the same day
        // passes.
        falha(r.fDT_INI_OS <= r.fDT_FIN_OS, "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS");
        // The K210 line must go out before its K215 lines, which belong to the line above them in
        // the file.
        EscreveRegistro(kLayoutK210, r);
        WriteRegistroK215(r);
    }
}

void TBloco_K::WriteRegistroK215(const TRegistroK210 &K210)
{
    // No rule applies to K215 here, so the list is handed to EscreveLista as it is.
    EscreveLista(kLayoutK215, K210.RegistroK215);
}

void TBloco_K::WriteRegistroK220(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK220)
    {
        // A movement between items has to fall in the period of its K100, limits included.
        regra(dentro(r.fDT_MOV, K100), kForaDoPeriodo);
        EscreveRegistro(kLayoutK220, r);
    }
}

void TBloco_K::WriteRegistroK230(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK230)
    {
        // Taken with the next rule, this leaves two valid forms: no document and no dates, or a
        // document with a start date. In the second form the end date may be absent, which suits
        // an order still in progress; an end date alone fails.
        regra(!(!r.fCOD_DOC_OP.empty() || !r.fDT_FIN_OP.isNull()) || !r.fDT_INI_OP.isNull(),
              "O campo DT_INI_OS será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        regra(!(!r.fDT_INI_OP.isNull() || !r.fDT_FIN_OP.isNull()) || !r.fCOD_DOC_OP.empty(),
              "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OS ou DT_FIN_OS");
        EscreveRegistro(kLayoutK230, r);
        WriteRegistroK235(r);
    }
}

void TBloco_K::WriteRegistroK235(const TRegistroK230 &K230)
{
    for (const auto &k235 : K230.RegistroK235)
    {
        // The comparison is with the parent K230 and not with K100, which is why the method
        // receives the order. A departure on the day the order starts is accepted.
        regra(k235.fDT_SAIDA >= K230.fDT_INI_OP, "A data de saída deve ser igual ou posterior ao início da "
                                                 "produção, informado em DT_INI_OP do Registro K230");
        EscreveRegistro(kLayoutK235, k235);
    }
}

void TBloco_K::WriteRegistroK250(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK250)
    {
        // The date is checked before the line and its K255 children are written, so a refused
        // production leaves nothing of itself in the buffer.
        regra(dentro(r.fDT_PROD, K100), kForaDoPeriodo);
        EscreveRegistro(kLayoutK250, r);
        WriteRegistroK255(r);
    }
}

void TBloco_K::WriteRegistroK255(const TRegistroK250 &K250)
{
    EscreveLista(kLayoutK255, K250.RegistroK255);
}

void TBloco_K::WriteRegistroK260(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK260)
    {
        // Only the end of the period is a limit: a departure before DT_INI of K100 is accepted,
        // since the goods may have left in an earlier period.
        regra(r.fDT_SAIDA <= K100.fDT_FIN, "A data de saída deve ser menor ou igual a DT_FIN do Registro K100");
        EscreveRegistro(kLayoutK260, r);
        WriteRegistroK265(r);
    }
}

void TBloco_K::WriteRegistroK265(const TRegistroK260 &K260)
{
    EscreveLista(kLayoutK265, K260.RegistroK265);
}

void TBloco_K::WriteRegistroK270(const TRegistroK100 &K100)
{
    // With no rule to check, EscreveLista does the loop and the callback writes the K275 children
    // of each K270.
    EscreveLista(kLayoutK270, K100.RegistroK270, [&](const TRegistroK270 &r) { WriteRegistroK275(r); });
}

void TBloco_K::WriteRegistroK275(const TRegistroK270 &K270)
{
    EscreveLista(kLayoutK275, K270.RegistroK275);
}

void TBloco_K::WriteRegistroK280(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK280)
    {
        // Strictly earlier, because K280 corrects the stock of a past period: for a K100 that
        // starts on 1 February, 31 January passes and 1 February does not.
        regra(r.fDT_EST < K100.fDT_INI, "A data do estoque que está sendo corrigido deve ser anterior à data "
                                        "informada no campo DT_INI do Registro K100");
        EscreveRegistro(kLayoutK280, r);
    }
}

void TBloco_K::WriteRegistroK290(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK290)
    {
        // The same pair of rules as in K230: document and start date come together or not at all,
        // and an end date requires both.
        regra(!(!r.fCOD_DOC_OP.empty() || !r.fDT_FIN_OP.isNull()) || !r.fDT_INI_OP.isNull(),
              "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP");
        regra(!(!r.fDT_INI_OP.isNull() || !r.fDT_FIN_OP.isNull()) || !r.fCOD_DOC_OP.empty(),
              "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP");
        EscreveRegistro(kLayoutK290, r);
        // All K291 lines of the order come before its K292 lines, in the numeric order of the
        // registers.
        WriteRegistroK291(r);
        WriteRegistroK292(r);
    }
}

void TBloco_K::WriteRegistroK291(const TRegistroK290 &K290)
{
    // Goes through escreveQuantidades and not EscreveLista so that a quantity of zero or less
    // stops the generation.
    escreveQuantidades(*this, kLayoutK291, K290.RegistroK291);
}

void TBloco_K::WriteRegistroK292(const TRegistroK290 &K290)
{
    escreveQuantidades(*this, kLayoutK292, K290.RegistroK292);
}

void TBloco_K::WriteRegistroK300(const TRegistroK100 &K100)
{
    for (const auto &r : K100.RegistroK300)
    {
        // Checked once for the parent; K301 and K302 have no date in their layouts and depend on
        // this one.
        regra(dentro(r.fDT_PROD, K100), kForaDoPeriodo);
        EscreveRegistro(kLayoutK300, r);
        WriteRegistroK301(r);
        WriteRegistroK302(r);
    }
}

void TBloco_K::WriteRegistroK301(const TRegistroK300 &K300)
{
    escreveQuantidades(*this, kLayoutK301, K300.RegistroK301);
}

void TBloco_K::WriteRegistroK302(const TRegistroK300 &K300)
{
    escreveQuantidades(*this, kLayoutK302, K300.RegistroK302);
}

void TBloco_K::WriteRegistroK990()
{
    // Writing K990 first lets its own line enter the count stored below. It must be called after
    // WriteRegistroK001, when the lines of the block have been written.
    EscreveEncerramento("K990");
    fEncerramento->fQTD_LIN_K = LinhasEscritas();
}

} // namespace efd_icms
