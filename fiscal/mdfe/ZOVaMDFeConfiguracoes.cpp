// ZOVaMDFeConfiguracoes.cpp - MDF-e engine settings.
#include "fiscal/mdfe/ZOVaMDFeConfiguracoes.h"

#include <filesystem>

namespace pmdfe
{

namespace
{
// Fills in what the MDF-e adds to the common configuration: the constructor builds the groups and
// sets the section, the services table and the schema folder, and each group extends copying,
// saving and loading. Every Assign, GravarIni and LerIni runs the base step first and then handles
// its own fields. They all write to the one section named below, so a key must be spelt the same
// in writer and reader. The path methods pass the configured folder to the base's GetPath.
const char *const kSecao = "MDFe";
}

TConfiguracoesMDFe::TConfiguracoesMDFe(TZOVaDFe *AOwner) : TConfiguracoes(AOwner)
{
    // The base built the generic groups before this class existed; now the MDF-e ones.
    CriarGrupos();
    SessaoIni = kSecao;
    WebServices().setResourceName("ZOVaMDFeServicos");
    // Never the NF-e folder: both packages carry files of the same names (xmldsig, tipos).
    if (AOwner)
        Arquivos().setPathSchemas(TConfiguracoes::PastaPrograma() + "Schemas/MDFe");
}

void TGeralConfMDFe::Assign(const TGeralConf &DeGeralConfMDFe)
{
    TGeralConf::Assign(DeGeralConfMDFe);
    // A source of the plain base type carries no layout version; the cast then gives null and the
    // current one stays.
    if (const auto *m = dynamic_cast<const TGeralConfMDFe *>(&DeGeralConfMDFe))
        FVersaoDF = m->FVersaoDF;
}

void TGeralConfMDFe::GravarIni(TMemIniFile &AIni) const
{
    TGeralConf::GravarIni(AIni);
    AIni.WriteInteger(kSecao, "VersaoDF", FVersaoDF);
}

void TGeralConfMDFe::LerIni(const TMemIniFile &AIni)
{
    TGeralConf::LerIni(AIni);
    const int v = AIni.ReadInteger(kSecao, "VersaoDF", FVersaoDF);
    // The stored number 0 selects ve100 and 1 selects ve300; any other, such as 7, leaves the
    // version unchanged.
    SetVersaoDF(v == 0 ? ve100 : v == 1 ? ve300 : FVersaoDF);
}

void TArquivosConfMDFe::Assign(const TArquivosConf &DeArquivosConfMDFe)
{
    TArquivosConf::Assign(DeArquivosConfMDFe);
    if (const auto *m = dynamic_cast<const TArquivosConfMDFe *>(&DeArquivosConfMDFe))
    {
        EmissaoPathMDFe = m->EmissaoPathMDFe;
        SalvarApenasMDFeProcessados = m->SalvarApenasMDFeProcessados;
        NormatizarMunicipios = m->NormatizarMunicipios;
        PathMDFe = m->PathMDFe;
        PathEvento = m->PathEvento;
        PathArquivoMunicipios = m->PathArquivoMunicipios;
    }
}

void TArquivosConfMDFe::GravarIni(TMemIniFile &AIni) const
{
    TArquivosConf::GravarIni(AIni);
    AIni.WriteBool(kSecao, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
    AIni.WriteBool(kSecao, "EmissaoPathMDFe", EmissaoPathMDFe);
    AIni.WriteBool(kSecao, "NormatizarMunicipios", NormatizarMunicipios);
    AIni.WriteString(kSecao, "PathMDFe", PathMDFe);
    AIni.WriteString(kSecao, "PathEvento", PathEvento);
    AIni.WriteString(kSecao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

void TArquivosConfMDFe::LerIni(const TMemIniFile &AIni)
{
    TArquivosConf::LerIni(AIni);
    // Each current value serves as the default of its own key, so a text without the key keeps the
    // setting.
    SalvarApenasMDFeProcessados = AIni.ReadBool(kSecao, "SalvarApenasMDFeProcessados", SalvarApenasMDFeProcessados);
    EmissaoPathMDFe = AIni.ReadBool(kSecao, "EmissaoPathMDFe", EmissaoPathMDFe);
    NormatizarMunicipios = AIni.ReadBool(kSecao, "NormatizarMunicipios", NormatizarMunicipios);
    PathMDFe = AIni.ReadString(kSecao, "PathMDFe", PathMDFe);
    PathEvento = AIni.ReadString(kSecao, "PathEvento", PathEvento);
    PathArquivoMunicipios = AIni.ReadString(kSecao, "PathArquivoMunicipios", PathArquivoMunicipios);
}

std::string TArquivosConfMDFe::GetPathMDFe(TDateTime Data, const std::string &CNPJ, const std::string &IE)
{
    return GetPath(PathMDFe, "MDFe", CNPJ, IE, Data, "MDFe");
}

std::string TArquivosConfMDFe::GetPathEvento(TpcnTpEvento tipoEvento, const std::string &CNPJ, const std::string &IE,
                                             TDateTime Data)
{
    std::string dir = GetPath(PathEvento, "Evento", CNPJ, IE, Data);
    // The subfolder named after the event type is added after GetPath has returned, so it has to
    // be created here; create_directories accepts one that already exists.
    if (AdicionarLiteral)
    {
        dir = (std::filesystem::path(dir) / TpEventoToDescStr(tipoEvento)).string();
        std::filesystem::create_directories(dir);
    }
    return dir;
}

} // namespace pmdfe
