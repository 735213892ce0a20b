// pnfsNFSeR_SP.cpp - RPS and NFS-e of the São Paulo layout (SP and NotaBlu).
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

namespace
{

TnfseTTributacaoRPS Tributacao(const std::string &texto)
{
    bool ok = false;
    return StrToTTributacaoRPS(ok, texto);
}

} // namespace

// SP writes its rates as fractions; the model holds percentages.
double TNFSeR::aliquotaSP(std::string_view tag)
{
    const double a = real(tag);
    return Leitura(Provedor).AliquotaFracao ? a * 100 : a;
}

void TNFSeR::LerEnderecoSP(TEndereco &e, bool comTipo)
{
    if (comTipo)
        e.TipoLogradouro = str("TipoLogradouro");
    e.Endereco = str("Logradouro");
    e.Numero = str("NumeroEndereco");
    e.Complemento = str("ComplementoEndereco");
    e.Bairro = str("Bairro");
    e.CodigoMunicipio = str("Cidade");
    e.UF = str("UF");
    e.CEP = str("CEP");
}

bool TNFSeR::LerRPS_SP()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    if (grupo(1, "RPS"))
    {
        n.DataEmissaoRps = data(tcDat, "DataEmissao");
        n.Status = str("StatusRPS") == "C" ? srCancelado : srNormal;
        n.TipoTributacaoRPS = Tributacao(str("TributacaoRPS"));
        n.Servico.Discriminacao = str("Discriminacao");
        n.Servico.CodigoTributacaoMunicipio = str("CodigoServico");
        v.ValorServicos = moeda("ValorServicos");
        v.ValorDeducoes = moeda("ValorDeducoes");
        v.Aliquota = aliquotaSP("AliquotaServicos");
        v.IssRetido = str("ISSRetido") == "true" ? stRetencao : stNormal;
        v.ValorPis = moeda("ValorPIS");
        v.ValorCofins = moeda("ValorCOFINS");
        v.ValorInss = moeda("ValorINSS");
        v.ValorIr = moeda("ValorIR");
        v.ValorCsll = moeda("ValorCSLL");
        v.AliquotaPis = moeda("AliquotaPIS");
        v.AliquotaCofins = moeda("AliquotaCOFINS");
        v.AliquotaInss = moeda("AliquotaINSS");
        v.AliquotaIr = moeda("AliquotaIR");
        v.AliquotaCsll = moeda("AliquotaCSLL");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("InscricaoMunicipalTomador");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("InscricaoEstadualTomador");
        n.Tomador.RazaoSocial = str("RazaoSocialTomador");
        n.Tomador.Contato.Email = str("EmailTomador");
        n.OutrasInformacoes = str("Discriminacao");
    }
    SetxItemListaServico();
    if (grupo(2, "EnderecoTomador"))
        LerEnderecoSP(n.Tomador.Endereco, false);
    if (grupo(1, "ChaveRPS"))
    {
        n.Prestador.InscricaoMunicipal = str("InscricaoPrestador");
        n.IdentificacaoRps.Serie = str("SerieRPS");
        n.IdentificacaoRps.Numero = str("NumeroRPS");
        n.IdentificacaoRps.Tipo = trRPS;
        n.InfID.ID = OnlyNumber(n.IdentificacaoRps.Numero);
    }
    if (grupo(1, "CPFCNPJTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = Trim(Leitor.rCampoCNPJCPF());
    return true;
}

bool TNFSeR::LerNFSe_SP()
{
    TNFSe &n = FNFSe;
    if (!LerNotaPlana(npSP))
        return false;
    if (grupo(2, "CPFCNPJPrestador"))
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = str("CNPJ");
    if (grupo(2, "EnderecoPrestador"))
    {
        LerEnderecoSP(n.PrestadorServico.Endereco, true);
        n.PrestadorServico.Endereco.xMunicipio =
            CodCidadeToCidade(StrToIntDef(n.PrestadorServico.Endereco.CodigoMunicipio, 0));
    }
    if (grupo(2, "CPFCNPJTomador"))
        n.Tomador.IdentificacaoTomador.CpfCnpj = Trim(Leitor.rCampoCNPJCPF());
    if (grupo(2, "EnderecoTomador"))
    {
        LerEnderecoSP(n.Tomador.Endereco, false);
        n.Tomador.Endereco.xMunicipio = CodCidadeToCidade(StrToIntDef(n.Tomador.Endereco.CodigoMunicipio, 0));
    }
    return true;
}
