// ZOVaNFeConfiguracoes.cpp - NF-e engine settings.
#include "fiscal/nfe/ZOVaNFeConfiguracoes.h"

#include <filesystem>

#include "base/ZOVaUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "fiscal/common/ZOVaDFe.h"

namespace
{
// Gives the NF-e engine its own general and file settings on top of the common configuration. The
// constructor builds the groups again once this class exists, so the factories in the header
// supply the NF-e types that its casting accessors rely on. Both groups let the base copy, save or
// load first and then handle their own values in the section named here. On loading, the current
// member serves as fallback, so a key missing from the INI changes nothing. The folder getters
// turn a configured root and a literal into a path through the base GetPath.
const char *const kSecao = "NFe";
}

TConfiguracoesNFe::TConfiguracoesNFe(TZOVaDFe *AOwner) : TConfiguracoes(AOwner)
{
    // The base built the generic groups before this class existed; now the NF-e ones.
    CriarGrupos();
    SessaoIni = kSecao;
    WebServices().setResourceName("ZOVaNFeServicos");
}

// ----- general ------------------------------------------------------------------------------------------------------

void TGeralConfNFe::setModeloDF(TpcnModeloDF v)
{
    // The numeric code is kept beside the enum and is refreshed here alone, so any change of model
    // has to pass through this setter. A text that is no number gives 0.
    FModeloDF = v;
    FModeloDFCodigo = StrToIntDef(ModeloDFToStr(v), 0);
}

void TGeralConfNFe::setIdCSC(const std::string &v)
{
    // An id that was never set stays empty when an empty text arrives, because the two are equal
    // and the padding below is not reached.
    if (v == FIdCSC)
        return;
    const std::string t = Trim(v);
    // Nine digits at most keep std::stoi inside the range of an int, beyond which it throws. "1"
    // becomes "000001"; "12a" and a ten-digit text count as 0 and become "000000".
    const int n = StrIsNumber(t) && !t.empty() && t.size() <= 9 ? std::stoi(t) : 0;
    FIdCSC = IntToStrZero(n, 6);
}

void TGeralConfNFe::setCSC(const std::string &v)
{
    if (v != FCSC)
        FCSC = Trim(v);
}

void TGeralConfNFe::Assign(const TGeralConf &DeGeralConfNFe)
{
    TGeralConf::Assign(DeGeralConfNFe);
    // A source that is a plain TGeralConf has no NF-e values, so the members below keep theirs.
    const auto *d = dynamic_cast<const TGeralConfNFe *>(&DeGeralConfNFe);
    if (!d)
        return;
    // Goes through the setter so that FModeloDFCodigo follows the copied model.
    setModeloDF(d->FModeloDF);
    setVersaoDF(d->FVersaoDF);
    AtualizarXMLCancelado = d->AtualizarXMLCancelado;
    setIdCSC(d->FIdCSC);
    setCSC(d->FCSC);
    VersaoQRCode = d->VersaoQRCode;
    CamposFatObrigatorios = d->CamposFatObrigatorios;
    ForcarGerarTagRejeicao938 = d->ForcarGerarTagRejeicao938;
}

void TGeralConfNFe::GravarIni(TMemIniFile &AIni) const
{
    TGeralConf::GravarIni(AIni);
    AIni.WriteString(kSecao, "IdCSC", FIdCSC);
    // CifrarINI here and DecifrarINI in LerIni are a pair; changing one alone makes stored values
    // unreadable.
    AIni.WriteString(kSecao, "CSC", fDono->CifrarINI(FCSC));
    AIni.WriteInteger(kSecao, "ModeloDF", FModeloDF);
    AIni.WriteInteger(kSecao, "VersaoDF", FVersaoDF);
    AIni.WriteBool(kSecao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    AIni.WriteInteger(kSecao, "VersaoQRCode", VersaoQRCode);
    AIni.WriteBool(kSecao, "CamposFatObrigatorios", CamposFatObrigatorios);
    // The key differs from the member's name and LerIni uses the same one, so both must change
    // together.
    AIni.WriteInteger(kSecao, "TagNT2018005", ForcarGerarTagRejeicao938);
}

void TGeralConfNFe::LerIni(const TMemIniFile &AIni)
{
    TGeralConf::LerIni(AIni);
    setIdCSC(AIni.ReadString(kSecao, "IdCSC", FIdCSC));
    // The key is tested first because the current CSC is plain text and must not pass through
    // DecifrarINI as a fallback.
    if (AIni.ValueExists(kSecao, "CSC"))
        setCSC(fDono->DecifrarINI(AIni.ReadString(kSecao, "CSC", "")));
    setModeloDF(TpcnModeloDF(AIni.ReadInteger(kSecao, "ModeloDF", FModeloDF) == 1 ? 1 : 0));
    const int versao = AIni.ReadInteger(kSecao, "VersaoDF", FVersaoDF);
    // The range is checked before the cast: 7, for instance, keeps the current version instead of
    // making an enum value without a member.
    setVersaoDF(versao >= 0 && versao <= 3 ? TpcnVersaoDF(versao) : FVersaoDF);
    AtualizarXMLCancelado = AIni.ReadBool(kSecao, "AtualizarXMLCancelado", AtualizarXMLCancelado);
    const int qr = AIni.ReadInteger(kSecao, "VersaoQRCode", VersaoQRCode);
    VersaoQRCode = qr >= 0 && qr <= 2 ? TpcnVersaoQrCode(qr) : VersaoQRCode;
    CamposFatObrigatorios = AIni.ReadBool(kSecao, "CamposFatObrigatorios", CamposFatObrigatorios);
    const int tag = AIni.ReadInteger(kSecao, "TagNT2018005", ForcarGerarTagRejeicao938);
    ForcarGerarTagRejeicao938 = tag >= 0 && tag <= 3 ? TForcarGeracaoTag(tag) : ForcarGerarTagRejeicao938;
}

// ----- files --------------------------------------------------------------------------------------------------------

void TArquivosConfNFe::Assign(const TArquivosConf &DeArquivosConfNFe)
{
    TArquivosConf::Assign(DeArquivosConfNFe);
    const auto *d = dynamic_cast<const TArquivosConfNFe *>(&DeArquivosConfNFe);
    if (!d)
        return;
    EmissaoPathNFe = d->EmissaoPathNFe;
    SalvarEvento = d->SalvarEvento;
    SalvarApenasNFeProcessadas = d->SalvarApenasNFeProcessadas;
    NormatizarMunicipios = d->NormatizarMunicipios;
    PathNFe = d->PathNFe;
    PathInu = d->PathInu;
    PathEvento = d->PathEvento;
    PathArquivoMunicipios = d->PathArquivoMunicipios;
}

void TArquivosConfNFe::GravarIni(TMemIniFile &AIni) const
{
    TArquivosConf::GravarIni(AIni);
    AIni.WriteBool(kSecao, "SalvarEvento", SalvarEvento);
    AIni.WriteBool(kSecao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
    AIni.WriteBool(kSecao, "EmissaoPathNFe", EmissaoPathNFe);
    AIni.WriteBool(kSecao, "NormatizarMunicipios", NormatizarMunicipios);
    AIni.WriteString(kSecao, "PathNFe", PathNFe);
    AIni.WriteString(kSecao, "PathInu", PathInu);
    AIni.WriteString(kSecao, "PathEvento", PathEvento);
    AIni.WriteString(kSecao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfNFe::LerIni(const TMemIniFile &AIni)
{
    TArquivosConf::LerIni(AIni);
    SalvarEvento = AIni.ReadBool(kSecao, "SalvarEvento", SalvarEvento);
    SalvarApenasNFeProcessadas = AIni.ReadBool(kSecao, "SalvarApenasNFeProcessadas", SalvarApenasNFeProcessadas);
    EmissaoPathNFe = AIni.ReadBool(kSecao, "EmissaoPathNFe", EmissaoPathNFe);
    NormatizarMunicipios = AIni.ReadBool(kSecao, "NormatizarMunicipios", NormatizarMunicipios);
    PathNFe = AIni.ReadString(kSecao, "PathNFe", PathNFe);
    PathInu = AIni.ReadString(kSecao, "PathInu", PathInu);
    PathEvento = AIni.ReadString(kSecao, "PathEvento", PathEvento);
    PathArquivoMunicipios = AIni.ReadString(kSecao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

// Without an owning engine the folder literal falls back to "NFe".
std::string TArquivosConfNFe::modeloDoMotor() const
{
    TZOVaDFe *motor = fDono->Owner();
    return motor ? motor->GetNomeModeloDFe() : std::string("NFe");
}

std::string TArquivosConfNFe::GetPathNFe(TDateTime Data, const std::string &CNPJ, const std::string &IE, int Modelo)
{
    const std::string literal = Modelo == 0 ? modeloDoMotor() : Modelo == 55 ? "NFe" : Modelo == 65 ? "NFCe" : "";
    return GetPath(PathNFe, literal, CNPJ, IE, Data, literal);
}

std::string TArquivosConfNFe::GetPathEvento(TpcnTpEvento tipoEvento, const std::string &CNPJ, const std::string &IE,
                                            TDateTime Data)
{
    std::string dir = GetPath(PathEvento, "Evento", CNPJ, IE, Data);
    if (AdicionarLiteral)
    {
        // The event's description adds a level below the folder GetPath returned, so it has to be
        // created here. create_directories accepts a folder that already exists and throws when
        // creation fails.
        dir = (std::filesystem::path(dir) / TpEventoToDescStr(tipoEvento)).string();
        std::filesystem::create_directories(dir);
    }
    return dir;
}

std::string TArquivosConfNFe::GetPathInu(const std::string &CNPJ, const std::string &IE)
{
    return GetPath(PathInu, "Inu", CNPJ, IE);
}
