// ZOVaNFSe.cpp - the NFS-e component.
#include "fiscal/nfse/component/ZOVaNFSe.h"

#include <utility>

#include <charconv>
#include <cstdio>

#include <chrono>
#include <thread>

#include "base/ZOVaUtil.h"
#include "fiscal/nfse/webservices/ZOVaNFSeWebServices.h"

TZOVaNFSe::TZOVaNFSe()
{
    // Configuracoes() casts to TConfiguracoesNFSe without checking, so the settings must be those
    // of this class's CreateConfiguracoes. A virtual call made in the base constructor could not
    // reach that override, hence the step here.
    RecriarConfiguracoes();
    Aguardar = [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // Comes after the settings, so that the web services are given a component that already has
    // them.
    FWebServices = std::make_unique<TWebServices>(this);
}

TZOVaNFSe::~TZOVaNFSe()
{
    // Runs while the members are still alive, so the printer receives a reference to a component
    // it can still use in ComponenteDesligado. The printer itself is not owned and not freed.
    SetDANFSE(nullptr);
}

void TZOVaNFSe::SetDANFSE(TDANFSeNFSe *Value)
{
    // Setting the same printer again makes no calls. This also ends the recursion when a printer,
    // while being linked, sets itself on the component once more.
    if (Value == FDANFSE)
        return;
    // Stored first: a printer that lets go of another component on the way finds this link already made.
    TDANFSeNFSe *antigo = std::exchange(FDANFSE, Value);
    // The old printer hears first, then the new one; by then DANFSE() already returns the new
    // value.
    if (antigo)
        antigo->ComponenteDesligado(*this);
    if (Value)
        Value->ComponenteLigado(*this);
}

std::unique_ptr<TConfiguracoes> TZOVaNFSe::CreateConfiguracoes()
{
    return std::make_unique<TConfiguracoesNFSe>(this);
}

void TZOVaNFSe::SetStatus(TStatusZOVaNFSe stNewStatus)
{
    // OnStatusChange fires on real changes only, so repeated settings of the same status stay
    // silent.
    if (stNewStatus == FStatus)
        return;
    FStatus = stNewStatus;
    if (OnStatusChange)
        OnStatusChange();
}

std::string TZOVaNFSe::NomeServicoToNomeSchema(const std::string &NomeServico)
{
    // A service name that is not known gives an empty string, which GerarNomeArqSchema passes on
    // as "no schema file".
    bool ok = false;
    const TLayOutNFSe l = ServicoToLayOutNFSe(ok, NomeServico);
    return ok ? SchemaNFSeToStr(LayOutNFSeToSchema(l)) : std::string();
}

std::string TZOVaNFSe::GerarNomeArqSchema(TLayOutNFSe ALayOut, double VersaoServico)
{
    const std::string nome = NomeServicoToNomeSchema(LayOutNFSeToServico(ALayOut));
    return nome.empty() ? std::string() : AchaArquivoSchema(nome, VersaoServico);
}

std::string TZOVaNFSe::LerVersaoDeParams(TLayOutNFSe LayOutServico)
{
    const auto &ws = Configuracoes().WebServices();
    // 1.00 goes in as the starting version; the number found is then written with two decimals, so
    // 2 becomes "2.00".
    const double versao =
        LerVersaoDeParams(GetNomeModeloDFe(), ws.UF(), ws.Ambiente, LayOutNFSeToServico(LayOutServico), 1.00);
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.2f", versao);
    return texto;
}

// Picks one address of the provider's set by operation and environment. The version parameter is
// unnamed and keeps the caller's value. An operation added to the enumeration needs a case here,
// or URL stays as the caller passed it.
void TZOVaNFSe::LerServicoDeParams(TLayOutNFSe LayOutServico, double &, std::string &URL)
{
    const TConfigURL &u = Configuracoes().Geral().ConfigURL();
    const bool hom = Configuracoes().WebServices().Ambiente == taHomologacao;
    switch (LayOutServico)
    {
    case LayNfseRecepcaoLote: URL = hom ? u.HomRecepcaoLoteRPS : u.ProRecepcaoLoteRPS; break;
    case LayNfseConsultaLote: URL = hom ? u.HomConsultaLoteRPS : u.ProConsultaLoteRPS; break;
    case LayNfseConsultaNfseRps: URL = hom ? u.HomConsultaNFSeRPS : u.ProConsultaNFSeRPS; break;
    case LayNfseConsultaSitLoteRps: URL = hom ? u.HomConsultaSitLoteRPS : u.ProConsultaSitLoteRPS; break;
    case LayNfseConsultaNfse: URL = hom ? u.HomConsultaNFSe : u.ProConsultaNFSe; break;
    case LayNfseCancelaNfse: URL = hom ? u.HomCancelaNFSe : u.ProCancelaNFSe; break;
    case LayNfseGerar: URL = hom ? u.HomGerarNFSe : u.ProGerarNFSe; break;
    case LayNfseRecepcaoLoteSincrono: URL = hom ? u.HomRecepcaoSincrono : u.ProRecepcaoSincrono; break;
    case LayNfseSubstituiNfse: URL = hom ? u.HomSubstituiNFSe : u.ProSubstituiNFSe; break;
    case LayNfseAbrirSessao: URL = hom ? u.HomAbrirSessao : u.ProAbrirSessao; break;
    case LayNfseFecharSessao: URL = hom ? u.HomFecharSessao : u.ProFecharSessao; break;
    }
}

std::string TZOVaNFSe::GetNumID(const TNFSe *ANFSe)
{
    if (!ANFSe)
        throw EZOVaNFSeException("Não foi informado o objeto TNFSe para gerar a chave!");
    // A note that has no number yet goes by its RPS: with Numero empty, RPS number "12" and series
    // "A" the short form is "12A".
    const std::string numero = ANFSe->Numero.empty() ? ANFSe->IdentificacaoRps.Numero : ANFSe->Numero;
    if (Configuracoes().Arquivos().NomeLongoNFSe)
    {
        // The provider's identification is preferred, and the Prestador group fills in when it is
        // empty. Only digits are kept, so punctuation never reaches the file name.
        std::string cnpj = ANFSe->PrestadorServico.IdentificacaoPrestador.Cnpj;
        if (cnpj.empty())
            cnpj = ANFSe->Prestador.Cnpj;
        std::string digitos;
        for (char c : cnpj)
            if (c >= '0' && c <= '9')
                digitos += c;
        // stoll takes leading digits, so "123A" counts as 123. Text that starts with no number, or
        // one too large for the type, throws and is taken as 0 so that a name can still be formed.
        int64_t n = 0;
        try
        {
            n = std::stoll(numero);
        }
        catch (const std::exception &)
        {
            n = 0;
        }
        return GerarNomeNFSe(Configuracoes().WebServices().UFCodigo(), ANFSe->DataEmissao.fValue, digitos, n, 56);
    }
    return numero + ANFSe->IdentificacaoRps.Serie;
}

TSchemaNFSe TZOVaNFSe::IdentificaSchema(const std::string &AXML)
{
    return AXML.find("<infCanc") != std::string::npos && AXML.find("<infNFSe") == std::string::npos ? schCancNFSe
                                                                                                    : schNFSe;
}

std::string TZOVaNFSe::GerarIntegridade(const std::string &AXML)
{
    std::string t;
    // Only '!' to '~' pass, which drops spaces, line breaks and every byte of an accented letter:
    // "a b" is hashed as "ab". Indentation therefore does not change the result. The access key is
    // appended after the filter and goes in whole.
    for (char c : AXML)
        if (c >= '!' && c <= '~')
            t += c;
    t += Configuracoes().Geral().Emitente.WebChaveAcesso;
    // The providers compare the lower-case form.
    return LowerCase(SSL().CalcHash(UTF8ToCP1252(t), dgstSHA512, outHexa));
}

std::string TZOVaNFSe::LinkNFSe(int ANumeroNFSe, const std::string &ACodVerificacao, const std::string &AChaveAcesso)
{
    const auto &g = Configuracoes().Geral();
    const bool hom = Configuracoes().WebServices().Ambiente == taHomologacao;
    // The template of the environment is filled in one placeholder after another. "%LinkURL%"
    // comes last, so placeholders inside that address itself are not replaced. With the address
    // "X", the template "%LinkURL%?n=%NumeroNFSe%" and note 15 give "X?n=15".
    std::string t = hom ? g.ConfigGeral().HomLinkNFSe : g.ConfigGeral().ProLinkNFSe;
    t = StringReplace(t, "%CodVerif%", ACodVerificacao);
    t = StringReplace(t, "%NumeroNFSe%", std::to_string(ANumeroNFSe));
    t = StringReplace(t, "%NomeMunicipio%", hom ? g.xNomeURL_H() : g.xNomeURL_P());
    t = StringReplace(t, "%InscMunic%", g.Emitente.InscMun);
    t = StringReplace(t, "%ChaveAcesso%", AChaveAcesso);
    t = StringReplace(t, "%Cnpj%", g.Emitente.CNPJ);
    return StringReplace(t, "%LinkURL%", hom ? g.xLinkURL_H() : g.xLinkURL_P());
}

void TZOVaNFSe::ImprimirConfirmadas(bool Imprimir)
{
    // A missing printer is no error here, unlike in NotaFiscal::Imprimir, which throws. The batch
    // has already been sent, and an exception now would hide its result.
    if (!FDANFSE)
        return;
    if (Imprimir)
        for (int i = 0; i < FNotasFiscais.Count(); ++i)
            if (FNotasFiscais.Items(i).Confirmada)
                FNotasFiscais.Items(i).Imprimir();
    SetStatus(stNFSeIdle);
}

void TZOVaNFSe::PrepararLote(const std::string &ALote, int Maximo)
{
    // The count is checked before anything is signed. A count equal to Maximo still passes: with
    // 50, the fiftieth RPS is accepted and the fifty-first refused.
    const int n = FNotasFiscais.Count();
    if (n <= 0)
        GerarException("ERRO: Nenhum RPS adicionado ao Lote");
    if (n > Maximo)
        GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(Maximo) +
                       " RPS) excedido. Quantidade atual: " + std::to_string(n));
    // The batch number is stored on the list because ValidarLote quotes it in its error message.
    FNotasFiscais.NumeroLote = ALote;
    FNotasFiscais.Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
}

bool TZOVaNFSe::Enviar(const std::string &ALote, bool Imprimir)
{
    PrepararLote(ALote, 50);
    const bool r = FWebServices->Envia(ALote);
    // Runs whatever the result was: after a partial failure the notes that were confirmed are
    // still printed, and the others are skipped.
    ImprimirConfirmadas(Imprimir);
    return r;
}

bool TZOVaNFSe::EnviarSincrono(const std::string &ALote, bool Imprimir)
{
    PrepararLote(ALote, 50);
    const bool r = FWebServices->EnviaSincrono(ALote);
    ImprimirConfirmadas(Imprimir);
    return r;
}

// Does not go through PrepararLote: the limit comes from the provider's row, signing follows the
// separate RpsGerar setting, and the list's NumeroLote is left alone.
bool TZOVaNFSe::Gerar(int ARps, int ALote, bool Imprimir)
{
    const int n = FNotasFiscais.Count();
    if (n <= 0)
        GerarException("ERRO: Nenhum RPS adicionado ao componente");
    const int maximo = EscolhasDoProvedor(Configuracoes().Geral().Provedor()).MaximoRpsGerar;
    if (n > maximo)
        GerarException("ERRO: Conjunto de RPS transmitidos (máximo de " + std::to_string(maximo) +
                       " RPS) excedido. Quantidade atual: " + std::to_string(n));
    FNotasFiscais.Assinar(Configuracoes().Geral().ConfigAssinar().RpsGerar);
    const bool r = FWebServices->Gera(ARps, ALote);
    ImprimirConfirmadas(Imprimir);
    return r;
}

bool TZOVaNFSe::TesteEnviar(const std::string &ALote)
{
    // Prepares and signs exactly as Enviar does, so the test sees the same documents, but nothing
    // is printed.
    PrepararLote(ALote, 50);
    return FWebServices->TestaEnvio(ALote);
}

bool TZOVaNFSe::GerarLote(const std::string &ALote, int AqMaxRps, bool ASincrono)
{
    PrepararLote(ALote, AqMaxRps);
    return FWebServices->GeraLote(ALote, AqMaxRps, ASincrono);
}

// Takes the protocol first and the batch number second, while ConsultarLoteRps takes them the
// other way round. Both are strings, so the compiler will not notice a swap.
bool TZOVaNFSe::ConsultarSituacao(const std::string &AProtocolo, const std::string &ANumLote)
{
    return FWebServices->ConsultaSituacao(AProtocolo, ANumLote);
}

bool TZOVaNFSe::ConsultarLoteRps(const std::string &ANumLote, const std::string &AProtocolo)
{
    return FWebServices->ConsultaLoteRps(ANumLote, AProtocolo);
}

bool TZOVaNFSe::ConsultarNFSeporRps(const std::string &ANumero, const std::string &ASerie, const std::string &ATipo,
                                    const std::string &ANumLote)
{
    return FWebServices->ConsultaNFSeporRps(ANumero, ASerie, ATipo, ANumLote);
}

bool TZOVaNFSe::ConsultarNFSe(TDateTime ADataInicial, TDateTime ADataFinal, const std::string &ANumeroNFSe, int APagina,
                              const std::string &ACNPJTomador, const std::string &AIMTomador,
                              const std::string &ANomeInter, const std::string &ACNPJInter, const std::string &AIMInter,
                              const std::string &ASerie)
{
    return FWebServices->ConsultaNFSe(ADataInicial, ADataFinal, ANumeroNFSe, APagina, ACNPJTomador, AIMTomador,
                                      ANomeInter, ACNPJInter, AIMInter, ASerie);
}

void TZOVaNFSe::EnviarEmail(const std::string &sPara, const std::string &sAssunto,
                            const std::vector<std::string> *sMensagem, const std::vector<std::string> *sCC,
                            const std::vector<std::string> *Anexos, std::istream *StreamNFSe,
                            const std::string &NomeArq, const std::vector<std::string> *sReplyTo)
{
    SetStatus(stNFSeEmail);
    // Its destructor sets the status back when the function is left, by return or by exception.
    struct Ocioso
    {
        TZOVaNFSe *c;
        ~Ocioso() { c->SetStatus(stNFSeIdle); }
    } ocioso{this};
    TZOVaDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamNFSe, NomeArq, sReplyTo);
}

// Two routes: providers with CancelaGerando get the first note of the list generated again as
// cancelled, the others get a cancellation request. The first route works on the loaded note
// itself, so an empty list is refused up front.
bool TZOVaNFSe::CancelarNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                             const std::string &AMotivoCancelamento, const std::string &ANumLote)
{
    if (FNotasFiscais.Count() < 1)
        GerarException("ERRO: Nenhuma NFS-e carregada ao componente");
    if (EscolhasDoProvedor(Configuracoes().Geral().Provedor()).CancelaGerando)
    {
        // The provider cancels a note when its RPS comes again marked cancelled.
        TNFSe &n = FNotasFiscais[0].NFSe();
        // Refused, the document stays as it was: it was not cancelled.
        struct Desfazer
        {
            TNFSe &n;
            TnfseStatusRPS status;
            std::string numero, outras;
            bool feito = false;
            ~Desfazer()
            {
                if (feito)
                    return;
                n.Status = status;
                n.Numero = numero;
                n.OutrasInformacoes = outras;
            }
        } desfazer{n, n.Status, n.Numero, n.OutrasInformacoes};
        // The old values were copied just before this line. If Gerar returns false or throws,
        // feito is still false and the destructor puts all three back.
        n.Status = srCancelado;
        if (!ANumeroNFSe.empty())
            n.Numero = ANumeroNFSe;
        if (!AMotivoCancelamento.empty())
            n.OutrasInformacoes = AMotivoCancelamento;
        int rps = 0;
        // The whole text must be a number that fits: "12" gives 12, while "12A", an empty text or
        // an overflow gives 0.
        const std::string &numero = n.IdentificacaoRps.Numero;
        const auto [fim, erro] = std::from_chars(numero.data(), numero.data() + numero.size(), rps);
        if (erro != std::errc() || fim != numero.data() + numero.size())
            rps = 0;
        // Printing is turned off, since this call cancels a note and does not issue one.
        desfazer.feito = Gerar(rps, 1, false);
        return desfazer.feito;
    }
    return FWebServices->CancelaNFSe(ACodigoCancelamento, ANumeroNFSe, AMotivoCancelamento, ANumLote);
}

bool TZOVaNFSe::SubstituirNFSe(const std::string &ACodigoCancelamento, const std::string &ANumeroNFSe,
                               const std::string &AMotivoCancelamento)
{
    // The arguments are checked before the list, so an incomplete call fails before any RPS is
    // signed. The reason for the cancellation may stay empty.
    if (ACodigoCancelamento.empty())
        GerarException("ERRO: Código de Cancelamento não informado");
    if (ANumeroNFSe.empty())
        GerarException("ERRO: Numero da NFS-e não informada");
    if (FNotasFiscais.Count() <= 0)
        GerarException("ERRO: Nenhum RPS adicionado ao Lote");
    FNotasFiscais.Assinar(Configuracoes().Geral().ConfigAssinar().RPS);
    return FWebServices->SubstituiNFSe(ACodigoCancelamento, ANumeroNFSe, AMotivoCancelamento);
}
