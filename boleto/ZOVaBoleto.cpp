// ZOVaBoleto.cpp - the boleto component, its issuer and titles, and the bank holder.
#include "boleto/ZOVaBoleto.h"

#include <cmath>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaBoletoWS.h"
#include "base/ZOVaCalcDigito.h"
#include "base/ZOVaValidador.h"

namespace
{

// ----- working days (Monday to Friday; holidays play no part) -------------------------------------------------

bool DiaUtil(TDateTime d)
{
    const int dow = DayOfWeek(d); // 1 = Sunday ... 7 = Saturday
    return dow != 1 && dow != 7;
}

// A working day comes back unchanged; a Saturday moves on two days and a Sunday one.
TDateTime ProximoDiaUtil(TDateTime d)
{
    while (!DiaUtil(d))
        d = IncDay(d, 1);
    return d;
}

// Each step goes to the next calendar day and then off the weekend, so Friday plus 1 gives Monday,
// and Saturday plus 1 also gives Monday. Zero or fewer days only roll the date itself off a
// weekend.
TDateTime SomarDiasUteis(TDateTime d, int n)
{
    if (n <= 0)
        return ProximoDiaUtil(d);
    for (int i = 0; i < n; ++i)
        d = ProximoDiaUtil(IncDay(d, 1));
    return d;
}

// Counts the working days after the due date up to and including `data`, the reverse of
// SomarDiasUteis: due on a Friday, the following Tuesday gives 2. A date on or before the due date
// gives 0.
int DiasUteisEntre(TDateTime vencimento, TDateTime data)
{
    // Without a due date the loop would start at day zero and walk through every day up to `data`.
    if (vencimento.value() <= 0)
        return 0;
    int n = 0;
    for (TDateTime d = IncDay(DateOf(vencimento), 1); d <= DateOf(data); d = IncDay(d, 1))
        if (DiaUtil(d))
            ++n;
    return n;
}

// Trimmed text as a whole number, when it is one.
std::optional<int64_t> Inteiro(std::string_view s)
{
    const std::string t = Trim(s);
    // Eighteen digits always fit in an int64_t, while some nineteen-digit numbers do not.
    if (!StrIsNumber(t) || t.size() > 18)
        return std::nullopt;
    return StrToInt64Def(t, 0);
}

// Zero-filled to `largura` when the trimmed value is a number satisfying `aceita`, else the value unchanged.
// `cortar` keeps the first digits of a longer number; without it a longer number stays as given.
std::string PadNumero(std::string_view v, int largura, bool (*aceita)(int64_t), bool cortar)
{
    const auto n = Inteiro(v);
    if (!n || !aceita(*n))
        return std::string(v);
    // A negative width would turn into a huge size_t, so it counts as zero.
    const size_t w = size_t(std::max(largura, 0));
    // Only significant digits are measured, because the number has lost its leading zeros: at
    // width 4, "000123" becomes "0123", while "12345" is returned as given.
    if (!cortar && std::to_string(*n).size() > w)
        return std::string(v);
    return CnabZeros(*n, w);
}

} // namespace

// ----- occurrence ----------------------------------------------------------------------------------------------

std::string TZOVaOcorrencia::CodigoBanco() const
{
    // -1 means that no code was read, so a code of 0 still counts and comes back as "00".
    if (Tipo == toRetornoOutrasOcorrencias && CodigoLido >= 0)
        return CnabZeros(CodigoLido, 2);
    return fOwner.DORaRuzore().Banco().TipoOCorrenciaToCod(Tipo);
}

// The text comes from the bank class current at the time of the call, so changing the bank can
// change the description of an occurrence already read.
std::string TZOVaOcorrencia::Descricao() const
{
    return fOwner.DORaRuzore().Banco().TipoOcorrenciaToDescricao(Tipo);
}

// ----- title ---------------------------------------------------------------------------------------------------

TZOVaTitulo::TZOVaTitulo(DOZErUrozor &owner) : fOwner(owner)
{
    // These defaults are copied once, so the bank and issuer should be set up before titles are
    // created; later changes to them do not reach existing titles. Reading LocalPagamento also
    // makes the holder store the bank's default when it has no text of its own.
    LocalPagamento = owner.Banco().LocalPagamento();
    DataProcessamento = owner.Agora();
    CaracTitulo = owner.Cedente().CaracTitulo;
    CarteiraEnvio = owner.Cedente().ResponEmissao == tbCliEmite ? tceCedente : tceBanco;
}

TZOVaDadosNFe &TZOVaTitulo::CriarNFeNaLista()
{
    return ListaDadosNFe.New();
}

// A protest or negativation date already present stays put and its days are counted again: with
// the date on the 20th, moving the due date from the 10th to the 15th turns 10 calendar days into
// 5. Days given before there was a due date get their date here.
void TZOVaTitulo::setVencimento(TDateTime v)
{
    if (v == fVencimento)
        return;
    fVencimento = v;
    AtualizaDadosProtesto();
    AtualizaDadosNegativacao();
}

// The width depends on the carteira and the issuer's Convenio, so both must be set first; changing
// them later does not resize the stored number. With a width of 11, "123" is stored as
// "00000000123". There is no shortcut for an equal value, so giving the stored number again
// validates it anew and can clear an earlier refusal.
void TZOVaTitulo::setNossoNumero(std::string_view v)
{
    const std::string digitos = OnlyNumber(v);
    // The width lookup is inside the try as well, so a refusal raised by the bank class is
    // remembered like one for excess length. Exceptions of other types pass through unrecorded.
    try
    {
        const int max = fOwner.Banco().CalcularTamMaximoNossoNumero(fCarteira, digitos, fOwner.Cedente().Convenio);
        if (int(digitos.size()) > max)
            throw EZOVaBoletoException("Tamanho Máximo do Nosso Número é: " + std::to_string(max));
        fNossoNumero = CnabZeros(digitos, size_t(max));
    }
    catch (const EZOVaBoletoException &e)
    {
        fRecusaNossoNumero = e.what();
        throw;
    }
    fRecusaNossoNumero.clear();
}

std::string TZOVaTitulo::Identificacao() const
{
    std::string id = "nº " + std::to_string(fOwner.ListadeBoletos.IndexOf(this) + 1);
    std::string numeros;
    const auto junta = [&](const char *nome, const std::string &valor) {
        if (valor.empty())
            return;
        // The separator goes in front of every number but the first, and empty values never get
        // this far.
        numeros += numeros.empty() ? "" : ", ";
        numeros += nome + valor;
    };
    junta("Documento ", NumeroDocumento);
    // SeuNumero stands in only when there is no document number; otherwise junta gets an empty
    // text and skips it.
    junta("Seu Número ", NumeroDocumento.empty() ? SeuNumero : std::string());
    junta("Nosso Número ", fNossoNumero);
    return numeros.empty() ? id : id + " (" + numeros + ")";
}

// With a bank width of 2, "9" becomes "09", while "0" or a text with letters is stored as given.
// Set it before NossoNumero, whose width is looked up with the carteira of that moment.
void TZOVaTitulo::setCarteira(std::string_view v)
{
    if (v == fCarteira)
        return;
    fCarteira = PadNumero(
        v, fOwner.Banco().TamanhoCarteira(), [](int64_t n) { return n >= 1; }, true);
}

void TZOVaTitulo::setCodigoMora(std::string_view v)
{
    if (v == fCodigoMora)
        return;
    // The empty text is tested apart because find would locate it at position 0 and accept it. A
    // bank class that lists no codes refuses every new code.
    if (v.empty() || fOwner.Banco().CodigosMoraAceitos().find(v) == std::string::npos)
        throw EZOVaBoletoException("Código de Mora/Juros informado não é permitido para este banco!");
    fCodigoMora = std::string(v);
}

// The initial "2" is not checked against the bank: setting it again returns before the lookup.
void TZOVaTitulo::setCodigoGeracao(std::string_view v)
{
    if (v == fCodigoGeracao)
        return;
    if (v.empty() || fOwner.Banco().CodigosGeracaoAceitos().find(v) == std::string::npos)
        throw EZOVaBoletoException("Código de Geração Inválido!");
    fCodigoGeracao = std::string(v);
}

void TZOVaTitulo::setValorDocumento(Currency v)
{
    // ABNT NBR 5891: exactly half a cent goes to the even cent. Currency keeps four decimals, so "exactly half"
    // is the 50 ten-thousandths remainder itself.
    fValorDocumento = Currency::fromRaw(CnabCentavos(v) * 100);
}

// The limit applies only while a printer with the carnê layout is linked. The total starts at 0,
// so in that case it must be set before the first parcel number; a number equal to the total is
// accepted.
void TZOVaTitulo::setParcela(int v)
{
    const DOZErUrozorFCClass *fc = fOwner.DORaRuzoreFC();
    if (fc && fc->LayOut == lCarne && v > fTotalParcelas)
        throw EZOVaBoletoException("Numero da Parcela Atual deve ser menor que o Total de Parcelas do Carnê");
    fParcela = v;
}

// The counterpart of setParcela: with a carnê printer linked, the total cannot drop below the
// current parcel number.
void TZOVaTitulo::setTotalParcelas(int v)
{
    const DOZErUrozorFCClass *fc = fOwner.DORaRuzoreFC();
    if (fc && fc->LayOut == lCarne && v < fParcela)
        throw EZOVaBoletoException("Numero da Parcela Atual deve ser menor ou igual o Total de Parcelas do Carnê");
    fTotalParcelas = v;
}

// A date, when present, decides the days; only without one do the days produce the date. Due on a
// Friday, 3 calendar days give Monday and 3 working days give Wednesday. A date before the due
// date gives negative calendar days but zero working days. Without a due date nothing changes, and
// the values wait for setVencimento.
void TZOVaTitulo::Atualiza(TPrazo &p) const
{
    if (fVencimento.value() <= 0)
        return;
    if (p.Data.value() <= 0)
    {
        if (p.Dias > 0)
            p.Data = p.Tipo == diUteis ? SomarDiasUteis(fVencimento, p.Dias) : IncDay(fVencimento, p.Dias);
    }
    else
        p.Dias = p.Tipo == diUteis ? DiasUteisEntre(fVencimento, p.Data)
                                   : int(std::floor(p.Data.value()) - std::floor(fVencimento.value()));
}

void TZOVaTitulo::SetDias(TPrazo &p, int v)
{
    if (v == p.Dias)
        return;
    p.Dias = v;
    // The old date must go first, or Atualiza would recount the days from it and overwrite the new
    // value. Setting 0 days therefore leaves no date either.
    p.Data = TDateTime();
    Atualiza(p);
}

void TZOVaTitulo::SetData(TPrazo &p, TDateTime v)
{
    if (v == p.Data)
        return;
    // In working days a weekend date is stored as the following Monday. The test for a positive
    // value keeps "no date" from being rolled to a weekday.
    p.Data = (p.Tipo == diUteis && v.value() > 0) ? ProximoDiaUtil(v) : v;
    // Stale days must not survive: with an empty date, Atualiza would use them to build the date
    // again.
    p.Dias = 0;
    Atualiza(p);
}

void TZOVaTitulo::SetTipo(TPrazo &p, TZOVaTipoDiasIntrucao v)
{
    if (v == p.Tipo)
        return;
    p.Tipo = v;
    // The day count is kept and the date worked out again under the new kind: due on a Friday with
    // 3 days, going from calendar to working days moves Monday to Wednesday. Without days, an
    // existing date stays and is counted again.
    if (p.Dias > 0)
        p.Data = TDateTime();
    Atualiza(p);
}

// ----- issuer --------------------------------------------------------------------------------------------------

void TZOVaCedente::setCNPJCPF(std::string_view v)
{
    // The stored text is formatted, so only the same formatted text returns early; bare digits are
    // validated again.
    if (v == fCNPJCPF)
        return;
    const std::string digitos = OnlyNumber(v);
    // Input without any digit clears the document instead of being refused.
    if (digitos.empty())
    {
        fCNPJCPF.clear();
        return;
    }
    // TipoInscricao must be set before the number, since it picks the width and the check;
    // changing it later does not validate the stored document again.
    const bool cnpj = TipoInscricao != pFisica;
    const size_t tam = cnpj ? 14 : 11;
    // The last digits of the kind's width, as the validator is given them.
    TZOVaValidador val;
    val.setTipoDocto(cnpj ? docCNPJ : docCPF);
    val.setIgnorarChar("./-");
    val.setDocumento(CnabDireita(digitos, tam));
    if (!val.Validar())
        throw EZOVaBoletoException(val.MsgErro());
    fCNPJCPF = val.Formatar();
}

// With a bank width of 4, "123" becomes "0123", while "12345" and "0" are stored as given. The
// width is that of the bank current now; a later change of bank does not pad the value again, so
// choose the bank first.
void TZOVaCedente::setAgencia(std::string_view v)
{
    if (v == fAgencia)
        return;
    fAgencia = PadNumero(
        v, fOwner.Banco().TamanhoAgencia(), [](int64_t n) { return n != 0; }, false);
}

// Works as setAgencia does, with the account width of the current bank.
void TZOVaCedente::setConta(std::string_view v)
{
    if (v == fConta)
        return;
    fConta = PadNumero(
        v, fOwner.Banco().TamanhoConta(), [](int64_t n) { return n != 0; }, false);
}

// ----- bank holder ---------------------------------------------------------------------------------------------

std::unique_ptr<TZOVaBancoClass> ZOVaCriarBancoBase(TZOVaTipoCobranca, TZOVaBanco &holder)
{
    return std::make_unique<TZOVaBancoClass>(holder);
}

// A plain bank object is created at once, whatever the factory, so the forwarders always have a
// target. It receives a holder still under construction, so its constructor must not call back
// into the holder.
TZOVaBanco::TZOVaBanco(DOZErUrozor &owner, TZOVaFabricaBanco fabrica)
    : fOwner(owner), fFabrica(fabrica ? std::move(fabrica) : ZOVaCriarBancoBase),
      fBancoClass(std::make_unique<TZOVaBancoClass>(*this))
{}

// Defined here because deleting the bank object needs the complete TZOVaBancoClass, which the
// header only declares.
TZOVaBanco::~TZOVaBanco() = default;

// The factory runs before anything is changed, so an exception from it leaves the old bank, its
// type and the payment place intact. The payment place must be compared while the old bank object
// still exists. References obtained from BancoClass() die with the replacement.
void TZOVaBanco::CriarBancoClass(TZOVaTipoCobranca v)
{
    std::unique_ptr<TZOVaBancoClass> novo;
    if (v != cobNenhum)
        novo = fFabrica(v, *this);
    // The payment place that is only the old bank's default gives way to the new bank's default.
    if (fLocalPagamento == fBancoClass->GetLocalPagamento())
        fLocalPagamento.clear();
    // A factory that returns nothing yields the plain base class, which keeps fBancoClass from
    // ever being null.
    fBancoClass = novo ? std::move(novo) : std::make_unique<TZOVaBancoClass>(*this);
    fTipoCobranca = v;
}

// Choosing the current member again keeps the bank object, and with it the widths and layout
// versions written through the holder.
void TZOVaBanco::setTipoCobranca(TZOVaTipoCobranca v)
{
    if (v != fTipoCobranca)
        CriarBancoClass(v);
}

void TZOVaBanco::setFabricaBanco(TZOVaFabricaBanco f)
{
    // Stored first because CriarBancoClass calls it; with cobNenhum it is not called until a bank
    // is chosen.
    fFabrica = f ? std::move(f) : ZOVaCriarBancoBase;
    CriarBancoClass(fTipoCobranca);
}

int TZOVaBanco::Numero() const
{
    return fBancoClass->Numero();
}
int TZOVaBanco::Digito() const
{
    return fBancoClass->Digito();
}
std::string TZOVaBanco::Nome() const
{
    return fBancoClass->Nome();
}
int TZOVaBanco::NumeroCorrespondente() const
{
    return fBancoClass->NumeroCorrespondente();
}
int TZOVaBanco::TamanhoMaximoNossoNum() const
{
    return fBancoClass->TamanhoMaximoNossoNum();
}
// The value is written into the current bank object, as with the other forwarding setters, so it
// lasts only until that object is replaced.
void TZOVaBanco::setTamanhoMaximoNossoNum(int v)
{
    fBancoClass->setTamanhoMaximoNossoNum(v);
}
int TZOVaBanco::LayoutVersaoArquivo() const
{
    return fBancoClass->LayoutVersaoArquivo();
}
void TZOVaBanco::setLayoutVersaoArquivo(int v)
{
    fBancoClass->setLayoutVersaoArquivo(v);
}
int TZOVaBanco::LayoutVersaoLote() const
{
    return fBancoClass->LayoutVersaoLote();
}
void TZOVaBanco::setLayoutVersaoLote(int v)
{
    fBancoClass->setLayoutVersaoLote(v);
}
int TZOVaBanco::CasasDecimaisMoraJuros() const
{
    return fBancoClass->CasasDecimaisMoraJuros();
}
void TZOVaBanco::setCasasDecimaisMoraJuros(int v)
{
    fBancoClass->setCasasDecimaisMoraJuros(v);
}
std::string TZOVaBanco::DensidadeGravacao() const
{
    return fBancoClass->DensidadeGravacao();
}
void TZOVaBanco::setDensidadeGravacao(std::string_view v)
{
    fBancoClass->setDensidadeGravacao(v);
}
int TZOVaBanco::TamanhoAgencia() const
{
    return fBancoClass->TamanhoAgencia();
}
int TZOVaBanco::TamanhoConta() const
{
    return fBancoClass->TamanhoConta();
}
int TZOVaBanco::TamanhoCarteira() const
{
    return fBancoClass->TamanhoCarteira();
}
int TZOVaBanco::TamanhoNumeroDocumento() const
{
    return fBancoClass->TamanhoNumeroDocumento();
}
std::string TZOVaBanco::CodigosMoraAceitos() const
{
    return fBancoClass->CodigosMoraAceitos();
}
std::string TZOVaBanco::CodigosGeracaoAceitos() const
{
    return fBancoClass->CodigosGeracaoAceitos();
}
const TStringList &TZOVaBanco::OrientacoesBanco() const
{
    return fBancoClass->OrientacoesBanco();
}
void TZOVaBanco::setOrientacoesBanco(const TStringList &v)
{
    fBancoClass->OrientacoesBanco().setText(v.Text());
}

// Not const, because the first read stores the default. CriarBancoClass later recognises a default
// by comparing texts, so a caller's text equal to the old bank's default also gives way when the
// bank changes.
std::string TZOVaBanco::LocalPagamento()
{
    if (fLocalPagamento.empty())
        fLocalPagamento = fBancoClass->GetLocalPagamento();
    return fLocalPagamento;
}

// A text of blanks only ends up empty, which brings the bank's default back on the next read.
void TZOVaBanco::setLocalPagamento(std::string_view v)
{
    fLocalPagamento = TrimRight(v);
}

std::string TZOVaBanco::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    return fBancoClass->TipoOcorrenciaToDescricao(t);
}
TZOVaTipoOcorrencia TZOVaBanco::CodOcorrenciaToTipo(int codigo) const
{
    return fBancoClass->CodOcorrenciaToTipo(codigo);
}
std::string TZOVaBanco::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return fBancoClass->TipoOCorrenciaToCod(t);
}
std::string TZOVaBanco::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    return fBancoClass->CodMotivoRejeicaoToDescricao(t, motivo);
}
TZOVaTipoOcorrencia TZOVaBanco::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return fBancoClass->CodOcorrenciaToTipoRemessa(codigo);
}
std::string TZOVaBanco::TipoOcorrenciaToCodRemessa(TZOVaTipoOcorrencia t) const
{
    return fBancoClass->TipoOcorrenciaToCodRemessa(t);
}
std::string TZOVaBanco::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    return fBancoClass->CalcularDigitoVerificador(t);
}
int TZOVaBanco::CalcularTamMaximoNossoNumero(std::string_view carteira, std::string_view nossoNumero,
                                             std::string_view convenio) const
{
    return fBancoClass->CalcularTamMaximoNossoNumero(carteira, nossoNumero, convenio);
}
std::string TZOVaBanco::MontarCampoCarteira(const TZOVaTitulo &t) const
{
    return fBancoClass->MontarCampoCarteira(t);
}
std::string TZOVaBanco::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return fBancoClass->MontarCampoNossoNumero(t);
}
// The title is checked before anything is built from it, and the finished barcode before it is
// returned. A failure raised as EZOVaBoletoException gains the title's name, for example " no
// título nº 3 (Documento NF3)".
std::string TZOVaBanco::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    return ZOVaNoTitulo(t, [&] {
        fBancoClass->ConferirTitulo(t, true);
        std::string codigo = fBancoClass->MontarCodigoBarras(t);
        fBancoClass->ConferirCodigoBarras(codigo, &t);
        return codigo;
    });
}
// The barcode comes from the caller and need not be this title's, so both checks run again here.
std::string TZOVaBanco::MontarLinhaDigitavel(std::string_view codigoBarras, const TZOVaTitulo &t) const
{
    return ZOVaNoTitulo(t, [&] {
        fBancoClass->ConferirTitulo(t, true);
        fBancoClass->ConferirCodigoBarras(codigoBarras, &t);
        return fBancoClass->MontarLinhaDigitavel(codigoBarras, t);
    });
}
std::string TZOVaBanco::MontarLinhaDigitavel(std::string_view codigoBarras) const
{
    // A barcode read by a scanner comes without its title: only its own form is checked.
    fBancoClass->ConferirCodigoBarras(codigoBarras, nullptr);
    // The bank class needs a title to build the line, so a temporary one with default values is
    // passed; it never enters ListadeBoletos.
    const TZOVaTitulo semTitulo(fOwner);
    return fBancoClass->MontarLinhaDigitavel(codigoBarras, semTitulo);
}
std::string TZOVaBanco::MontarCampoCodigoCedente(const TZOVaTitulo &t) const
{
    return fBancoClass->MontarCampoCodigoCedente(t);
}
std::string TZOVaBanco::CalcularNomeArquivoRemessa() const
{
    return fBancoClass->CalcularNomeArquivoRemessa();
}

// ----- component -----------------------------------------------------------------------------------------------

DOZErUrozor::DOZErUrozor(TZOVaFabricaBanco fabricaBanco)
    : fBanco(std::make_unique<TZOVaBanco>(*this, std::move(fabricaBanco))),
      fCedente(std::make_unique<TZOVaCedente>(*this)), fListaRetornoWeb(std::make_unique<TZOVaObjectList<TRetEnvio>>())
{}

TConfiguracoesBoleto &DOZErUrozor::Configuracoes()
{
    // Created on first use: the HTTPS transport settings are only needed by the registration services.
    if (!fConfiguracoes)
        fConfiguracoes = std::make_unique<TConfiguracoesBoleto>();
    return *fConfiguracoes;
}

TZOVaObjectList<TRetEnvio> &DOZErUrozor::ListaRetornoWeb()
{
    return *fListaRetornoWeb;
}

// The printer is not owned, so it is told to drop its pointer to this component. The titles are
// cleared by hand because they refer back to the component, and the list, declared first, would
// otherwise be destroyed after the bank and issuer.
DOZErUrozor::~DOZErUrozor()
{
    if (fFC)
        fFC->Notification(this, opRemove);
    ListadeBoletos.Clear();
}

// The list owns the new title, so the reference holds only while the title stays in it.
TZOVaTitulo &DOZErUrozor::CriarTituloNaLista()
{
    return ListadeBoletos.Add(std::make_unique<TZOVaTitulo>(*this));
}
