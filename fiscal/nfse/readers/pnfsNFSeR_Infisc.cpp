// pnfsNFSeR_Infisc.cpp - NFS-e of the Infisc layout, versions 1.00 and 1.1.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/readers/pnfsNFSeR.h"

namespace
{

// dEmi "yyyy-mm-dd" and hEmi "hh:mm"; a missing or impossible piece leaves the date unset.
TDateTime DataHoraInfisc(const std::string &dEmi, const std::string &hEmi)
{
    auto parte = [](const std::string &s, size_t pos, size_t n) {
        const std::string p = s.size() >= pos + n ? s.substr(pos, n) : std::string();
        return StrIsNumber(p) ? StrToIntDef(p, -1) : -1;
    };
    const int ano = parte(dEmi, 0, 4), mes = parte(dEmi, 5, 2), dia = parte(dEmi, 8, 2);
    const int hora = parte(hEmi, 0, 2), minuto = parte(hEmi, 3, 2);
    if (ano < 0 || mes < 0 || dia < 0 || hora < 0 || minuto < 0)
        return TDateTime();
    const auto d = TryEncodeDate(ano, mes, dia);
    const auto t = TryEncodeTime(hora, minuto, 0);
    return d && t ? ComposeDateTime(*d, *t) : TDateTime();
}

} // namespace

void TNFSeR::LerEnderecoInfisc(TEndereco &e)
{
    e.Endereco = str("xLgr");
    e.Numero = str("nro");
    e.Complemento = str("xCpl");
    e.Bairro = str("xBairro");
    e.CodigoMunicipio = str("cMun");
    e.xMunicipio = CodCidadeToCidade(StrToIntDef(e.CodigoMunicipio, 0));
    e.UF = str("UF");
    e.CEP = str("CEP");
}

void TNFSeR::LerDataEStatusInfisc()
{
    FNFSe.Competencia = str("dEmi");
    FNFSe.DataEmissao = DataHoraInfisc(str("dEmi"), str("hEmi"));
    FNFSe.Status = UpperCase(str("anulada")) == "S" ? srCancelado : srNormal;
}

bool TNFSeR::LerNFSe_Infisc()
{
    Leitor.Grupo = Leitor.Arquivo;
    if (Leitor.Arquivo.find("<NFS-e>") == std::string::npos && Leitor.Arquivo.find("<infNFSe ") == std::string::npos)
        return false;
    return VersaoNFSe == ve110 ? LerNFSe_Infisc_V11() : LerNFSe_Infisc_V10();
}

bool TNFSeR::LerNFSe_Infisc_V10()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    VersaoXML = "1";
    if (grupo(1, "Id"))
    {
        n.CodigoVerificacao = str("cNFS-e");
        bool ok = false;
        n.NaturezaOperacao = StrToNaturezaOperacao(ok, str("natOp"));
        n.SeriePrestacao = str("serie");
        n.Numero = str("nNFS-e");
        LerDataEStatusInfisc();
        n.Servico.CodigoMunicipio = str("cMunFG");
        n.ChaveNFSe = str("refNF");
    }
    n.InfID.ID = OnlyNumber(n.CodigoVerificacao);
    n.Servico.MunicipioIncidencia = StrToIntDef(n.Servico.CodigoMunicipio, 0);
    if (grupo(1, "emit"))
    {
        n.Prestador.Cnpj = str("CNPJ");
        n.PrestadorServico.IdentificacaoPrestador.Cnpj = n.Prestador.Cnpj;
        n.PrestadorServico.RazaoSocial = str("xNome");
        n.Prestador.InscricaoMunicipal = str("IM");
        n.PrestadorServico.IdentificacaoPrestador.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        n.PrestadorServico.NomeFantasia = str("xFant");
        if (grupo(2, "end"))
        {
            LerEnderecoInfisc(n.PrestadorServico.Endereco);
            n.PrestadorServico.Contato.Telefone = str("fone");
            n.PrestadorServico.Contato.Email = str("xEmail");
        }
    }
    if (grupo(1, "TomS"))
    {
        n.Tomador.IdentificacaoTomador.CpfCnpj = Trim(Leitor.rCampoCNPJCPF());
        n.Tomador.RazaoSocial = str("xNome");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("IM");
        // The e-mail stands inside the address or after it, as our own RPS writes it.
        n.Tomador.Contato.Email = str("xEmail");
        if (grupo(2, "ender"))
        {
            LerEnderecoInfisc(n.Tomador.Endereco);
            n.Tomador.Contato.Telefone = str("fone");
        }
    }
    for (int i = 1; grupo(1, "det", i); ++i)
    {
        if (!grupo(2, "serv"))
            continue;
        auto &item = n.Servico.ItemServico.New();
        item.Codigo = str("cServ");
        item.Descricao = str("xServ");
        item.Discriminacao = item.Codigo + " - " + item.Descricao;
        item.Quantidade = moeda("qTrib");
        item.ValorUnitario = moeda("vUnit");
        item.ValorServicos = moeda("vServ");
        item.DescontoIncondicionado = moeda("vDesc");
        item.BaseCalculo = moeda("vBCISS");
        item.Aliquota = real("pISS");
        item.ValorIss = moeda("vISS");
        item.ValorIr = moeda("vRetIRF");
        item.ValorPis = moeda("vRetLei10833-PIS-PASEP");
        item.ValorCofins = moeda("vRetLei10833-COFINS");
        item.ValorCsll = moeda("vRetLei10833-CSLL");
        item.ValorInss = moeda("vRetINSS");
    }
    if (grupo(1, "total"))
    {
        v.ValorServicos = moeda("vServ");
        v.DescontoIncondicionado = moeda("vDesc");
        v.ValorLiquidoNfse = moeda("vtLiq");
        if (grupo(2, "ISS"))
        {
            v.BaseCalculo = moeda("vBCISS");
            v.ValorIss = moeda("vISS");
            v.ValorIssRetido = moeda("vSTISS");
            if (v.ValorIssRetido > Currency())
            {
                v.IssRetido = stRetencao;
                n.Servico.MunicipioIncidencia = StrToIntDef(n.Tomador.Endereco.CodigoMunicipio, 0);
            }
        }
    }
    if (grupo(1, "Observacoes"))
        n.OutrasInformacoes = !str("xInf").empty() ? str("xInf") : str("xinf"); // the RPS writes it in lower case
    return true;
}

bool TNFSeR::LerNFSe_Infisc_V11()
{
    TNFSe &n = FNFSe;
    TValores &v = n.Servico.Valores;
    VersaoXML = "1.1";
    Leitor.Grupo = Leitor.Arquivo;
    n.Servico.CodigoMunicipio = str("infAdicLT");
    if (grupo(1, "Id"))
    {
        n.Numero = str("nNFS-e");
        n.CodigoVerificacao = str("cNFS-e");
        n.SeriePrestacao = str("serie");
        n.ModeloNFSe = str("mod");
        LerDataEStatusInfisc();
        bool ok = false;
        n.Cancelada = StrToSimNaoInFisc(ok, str("cancelada"));
        n.MotivoCancelamento = str("motCanc");
        n.InfID.ID = OnlyNumber(n.CodigoVerificacao);
        n.ChaveNFSe = str("refNF");
        n.Producao = StrToSimNao(ok, str("ambienteEmi"));
    }
    if (grupo(1, "prest"))
    {
        n.Prestador.Cnpj = str("CNPJ");
        n.Prestador.InscricaoEstadual = str("IE");
        n.PrestadorServico.RazaoSocial = str("xNome");
        n.PrestadorServico.NomeFantasia = str("xFant");
        n.Prestador.InscricaoMunicipal = str("IM");
        auto &id = n.PrestadorServico.IdentificacaoPrestador;
        id.Cnpj = n.Prestador.Cnpj;
        id.InscricaoMunicipal = n.Prestador.InscricaoMunicipal;
        id.InscricaoEstadual = n.Prestador.InscricaoEstadual;
        n.PrestadorServico.Contato.Telefone = str("fone");
        n.PrestadorServico.Contato.Email = str("xEmail");
        const std::string regime = str("regimeTrib");
        if (regime == "1")
            n.RegimeEspecialTributacao = retSimplesNacional;
        else if (regime == "2")
            n.RegimeEspecialTributacao = retMicroempresarioEmpresaPP;
        else if (regime == "3")
            n.RegimeEspecialTributacao = retLucroReal;
        if (grupo(2, "end"))
        {
            LerEnderecoInfisc(n.PrestadorServico.Endereco);
            n.PrestadorServico.Endereco.CodigoPais = StrToIntDef(digitos("cPais"), 0);
            n.PrestadorServico.Endereco.xPais = str("xPais");
        }
    }
    if (grupo(1, "TomS"))
    {
        n.Tomador.IdentificacaoTomador.CpfCnpj = Trim(Leitor.rCampoCNPJCPF());
        n.Tomador.RazaoSocial = str("xNome");
        n.Tomador.Contato.Email = str("xEmail");
        n.Tomador.IdentificacaoTomador.InscricaoEstadual = str("IE");
        n.Tomador.IdentificacaoTomador.InscricaoMunicipal = str("IM");
        n.Tomador.Contato.Telefone = str("fone");
        if (grupo(2, "ender"))
        {
            LerEnderecoInfisc(n.Tomador.Endereco);
            n.Tomador.Endereco.CodigoPais = StrToIntDef(digitos("cPais"), 0);
            n.Tomador.Endereco.xPais = str("xPais");
        }
    }
    n.Servico.MunicipioIncidencia = 0;
    for (int i = 1; grupo(1, "det", i); ++i)
    {
        if (!grupo(2, "serv"))
            continue;
        if (n.Servico.MunicipioIncidencia == 0)
            n.Servico.MunicipioIncidencia = StrToIntDef(digitos("localTributacao"), 0);
        auto &item = n.Servico.ItemServico.New();
        item.CodServ = str("cServ");
        item.CodLCServ = str("cLCServ");
        item.Descricao = str("xServ");
        item.Discriminacao = item.CodServ + " - " + item.Descricao;
        item.Quantidade = moeda("qTrib");
        item.ValorUnitario = moeda("vUnit");
        item.ValorTotal = moeda("vServ");
        item.ValorServicos = item.ValorTotal;
        item.DescontoIncondicionado = moeda("vDesc");
        item.BaseCalculo = moeda("vBCISS");
        item.Aliquota = real("pISS");
        item.ValorIss = moeda("vISS");
        item.ValorIr = moeda("vRetIR");
        item.ValorPis = moeda("vRetPISPASEP");
        item.ValorCofins = moeda("vRetCOFINS");
        item.ValorCsll = moeda("vRetCSLL");
        item.ValorInss = moeda("vRetINSS");
        if (grupo(2, "ISSST"))
        {
            item.AlicotaISSST = moeda("pISSST");
            item.ValorISSST = moeda("vISSST");
        }
    }
    for (int i = 1; grupo(1, "despesas", i); ++i)
    {
        auto &d = n.Despesa.New();
        d.nItemDesp = str("nItemDesp");
        d.xDesp = str("xDesp");
        d.dDesp = data(tcDat, "dDesp");
        d.vDesp = moeda("vDesp");
    }
    if (grupo(1, "total"))
    {
        v.ValorServicos = moeda("vServ");
        v.DescontoIncondicionado = moeda("vDesc");
        v.ValorLiquidoNfse = moeda("vtLiq");
        v.ValorDespesasNaoTributaveis = moeda("vtDespesas");
        if (grupo(2, "ISS"))
        {
            v.BaseCalculo = moeda("vBCISS");
            v.ValorIss = moeda("vISS");
            v.ValorIssRetido = moeda("vSTISS");
            if (v.ValorIssRetido > Currency())
                v.IssRetido = stRetencao;
        }
        if (grupo(2, "Ret"))
        {
            v.ValorIr = moeda("vRetIR");
            v.ValorPis = moeda("vRetPISPASEP");
            v.ValorCofins = moeda("vRetCOFINS");
            v.ValorCsll = moeda("vRetCSLL");
            v.ValorInss = moeda("vRetINSS");
        }
    }
    if (grupo(1, "transportadora"))
    {
        auto &t = n.Transportadora;
        t.xNomeTrans = str("xNomeTrans");
        t.xCpfCnpjTrans = str("xCpfCnpjTrans");
        t.xInscEstTrans = str("xInscEstTrans");
        t.xPlacaTrans = str("xPlacaTrans");
        t.xEndTrans = str("xEndTrans");
        t.cMunTrans = StrToIntDef(digitos("cMunTrans"), 0);
        t.xMunTrans = str("xMunTrans");
        t.xUFTrans = str("xUfTrans");
        t.cPaisTrans = StrToIntDef(digitos("cPaisTrans"), 0);
        t.vTipoFreteTrans = str("vTipoFreteTrans") == "1" ? tfTomador : tfPrestador;
    }
    if (grupo(1, "faturas"))
        for (int i = 1; grupo(2, "fat", i); ++i)
        {
            auto &p = n.CondicaoPagamento.Parcelas.New();
            p.Parcela = StrToIntDef(digitos("nFat"), 0);
            p.DataVencimento = data(tcDat, "dVenc");
            p.Valor = moeda("vFat");
        }
    n.OutrasInformacoes.clear();
    for (int i = 1; grupo(1, "infAdic", i); ++i)
        n.OutrasInformacoes += str("infAdic");
    return true;
}
