// pnfsNFSeW_CONAM.cpp - the register-shaped RPS of the CONAM layout (register 20 with its register 30 taxes).
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

class TNFSeW_CONAM : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string NomeClasse() const override { return "TNFSeW_CONAM"; }
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }
    bool GerarXml() override;

    int QtdReg30 = 0;
    double ValReg30 = 0;

private:
    void Texto(const char *tag, int min, int max, int ocorrencias, const std::string &valor, const char *descricao = "")
    {
        Gerador.wCampo(tcStr, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor, descricao);
    }
    // Amounts are always written, a zero included, without the missing-value alert.
    void Valor(const char *tag, int max, const TValor &valor)
    {
        Gerador.wCampo(tcDe2, "", tag, 1, int16_t(max), 2, valor);
    }
    static std::string Cidade(const std::string &nome) { return UpperCase(StringReplace(nome, "'", " ")); }
    void GerarXML_CONAM();
    void GerarListaServicos();
    void GeraTributos();
};

bool TNFSeW_CONAM::GerarXml()
{
    Gerador.ListaDeAlertas.Clear();
    Gerador.ArquivoFormatoXML.clear();
    // The counters belong to the RPS being written, never to the one before.
    QtdReg30 = 0;
    ValReg30 = 0;
    GerarXML_CONAM();
    return SemAlertas();
}

void TNFSeW_CONAM::GerarXML_CONAM()
{
    Gerador.Opcoes.DecimalChar = ',';
    Gerador.Opcoes.QuebraLinha = QuebradeLinha;
    GerarListaServicos();
}

void TNFSeW_CONAM::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    const auto &local =
        n.LogradouLocalPrestacaoServico == llpPrestador ? n.PrestadorServico.Endereco : n.Tomador.Endereco;
    Gerador.wGrupo("Reg20Item");
    Texto("TipoNFS", 1, 3, 1, n.IdentificacaoRps.Tipo == trRPS ? "RPS" : "RPC");
    Texto("NumRps", 1, 9, 1, n.IdentificacaoRps.Numero, "Numero do RPS");
    Texto("SerRps", 1, 3, 1, n.IdentificacaoRps.Serie.empty() ? "001" : n.IdentificacaoRps.Serie, "Serie do RPS");
    Texto("DtEmi", 1, 10, 1,
          n.DataEmissaoRps.isNull() ? std::string() : FormatDateTime("dd/mm/yyyy", n.DataEmissaoRps));
    Texto("RetFonte", 1, 3, 1, v.IssRetido == stNormal ? "NAO" : "SIM");
    Texto("CodSrv", 1, 5, 1, n.Servico.ItemListaServico);
    Texto("DiscrSrv", 1, 4000, 1, ComQuebras(n.Servico.Discriminacao));
    Valor("VlNFS", 16, v.ValorServicos);
    Valor("VlDed", 16, v.ValorDeducoes);
    Texto("DiscrDed", 1, 4000, 1, ComQuebras(v.JustificativaDeducao));
    Valor("VlBasCalc", 16, v.BaseCalculo);
    Valor("AlqIss", 5, v.Aliquota);
    Valor("VlIss", 16, v.ValorIss);
    Valor("VlIssRet", 16, v.ValorIssRetido);
    const std::string documento = UpperCase(
        StringReplace(StringReplace(StringReplace(t.IdentificacaoTomador.CpfCnpj, ".", ""), "-", ""), "/", ""));
    const bool consumidor = documento == "CONSUMIDOR";
    Texto("CpfCnpTom", 1, 14, 1, documento);
    Texto("RazSocTom", 1, 60, 1, t.RazaoSocial);
    Texto("TipoLogtom", 1, 10, 1, t.Endereco.TipoLogradouro);
    Texto("LogTom", 1, 60, 1, t.Endereco.Endereco);
    Texto("NumEndTom", 1, 10, 1, t.Endereco.Numero);
    Texto("ComplEndTom", 1, 60, 0, t.Endereco.Complemento);
    Texto("BairroTom", 1, 60, 1, t.Endereco.Bairro);
    Texto("MunTom", 1, 60, 1, Cidade(consumidor ? n.PrestadorServico.Endereco.xMunicipio : t.Endereco.xMunicipio));
    Texto("SiglaUFTom", 1, 2, 1, consumidor ? n.PrestadorServico.Endereco.UF : t.Endereco.UF);
    Texto("CepTom", 1, 8, 1, Digitos(t.Endereco.CEP));
    const std::string fone = Digitos(t.Contato.Telefone);
    Texto("Telefone", 0, 10, 1, fone.size() > 8 ? fone.substr(fone.size() - 8) : fone);
    Texto("InscricaoMunicipal", 1, 20, 1, t.IdentificacaoTomador.InscricaoMunicipal);
    Texto("TipoLogLocPre", 1, 10, 1, local.TipoLogradouro);
    Texto("LogLocPre", 1, 60, 1, local.Endereco);
    Texto("NumEndLocPre", 1, 10, 1, local.Numero);
    Texto("ComplEndLocPre", 1, 60, 0, local.Complemento);
    Texto("BairroLocPre", 1, 60, 1, local.Bairro);
    Texto("MunLocPre", 1, 60, 1, Cidade(local.xMunicipio));
    Texto("SiglaUFLocpre", 1, 2, 1, local.UF);
    Texto("CepLocPre", 1, 8, 1, Digitos(local.CEP));
    Texto("Email1", 1, 120, 1, t.Contato.Email);
    for (size_t i = 0; i < n.email.Count(); ++i)
        Texto(("Email" + std::to_string(i + 2)).c_str(), 1, 120, 1, n.email.Items(i).emailCC);
    GeraTributos();
    Gerador.wGrupo("/Reg20Item");
}

void TNFSeW_CONAM::GeraTributos()
{
    const auto &v = NFSe->Servico.Valores;
    const struct
    {
        const char *sigla;
        const Currency &aliquota;
        const Currency &valor;
    } tributos[] = {{"PIS", v.AliquotaPis, v.ValorPis},
                    {"COFINS", v.AliquotaCofins, v.ValorCofins},
                    {"CSLL", v.AliquotaCsll, v.ValorCsll},
                    {"INSS", v.AliquotaInss, v.ValorInss},
                    {"IR", v.AliquotaIr, v.ValorIr}};
    // A tax withheld at a zero rate is still a tax withheld.
    auto retido = [](const auto &t) { return t.aliquota > Currency() || t.valor > Currency(); };
    bool algum = false;
    for (const auto &t : tributos)
        algum = algum || retido(t);
    if (!algum)
        return;
    Gerador.wGrupo("Reg30");
    for (const auto &t : tributos)
        if (retido(t))
        {
            Gerador.wGrupo("Reg30Item");
            Texto("TributoSigla", 1, 6, 1, t.sigla);
            Valor("TributoAliquota", 5, t.aliquota);
            Valor("TributoValor", 16, t.valor);
            Gerador.wGrupo("/Reg30Item");
            ++QtdReg30;
            ValReg30 += t.valor.toDouble();
        }
    Gerador.wGrupo("/Reg30");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_CONAM(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_CONAM>(AOwner);
}

int QtdReg30CONAM(const TNFSeWClass &escritor)
{
    const auto *conam = dynamic_cast<const TNFSeW_CONAM *>(&escritor);
    return conam ? conam->QtdReg30 : 0;
}

double ValReg30CONAM(const TNFSeWClass &escritor)
{
    const auto *conam = dynamic_cast<const TNFSeW_CONAM *>(&escritor);
    return conam ? conam->ValReg30 : 0;
}
