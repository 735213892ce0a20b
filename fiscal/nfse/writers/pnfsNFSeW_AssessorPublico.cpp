// pnfsNFSeW_AssessorPublico.cpp - the RPS layouts of AssessorPublico, WebFisco, Lencois and Giap.
#include "base/DateTime.h"
#include "base/ZOVaUtil.h"
#include "fiscal/nfse/writers/pnfsNFSeW.h"

namespace
{

// The writers of these layouts write plain fields without alert identifiers.
class TNFSeWPlano : public TNFSeWClass
{
public:
    using TNFSeWClass::TNFSeWClass;
    std::string ObterNomeArquivo() override { return Digitos(NFSe->InfID.ID) + ".xml"; }

protected:
    void Campo(TpcnTipoCampo tipo, const char *tag, int min, int max, int ocorrencias, const TValor &valor)
    {
        Gerador.wCampo(tipo, "", tag, int16_t(min), int16_t(max), int16_t(ocorrencias), valor);
    }
};

class TNFSeW_AssesorPublico : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_AssesorPublico"; }
    bool GerarXml() override;

private:
    // The layout's widths are one character for every field; each is given room for what it carries, or every
    // RPS would be refused by its own alerts.
    void Texto(const char *tag, const std::string &valor) { Campo(tcStr, tag, 1, 500, 1, valor); }
    void Valor(const char *tag, const TValor &c) { Campo(tcDe2, tag, 1, 15, 1, c); }
    void GerarNotas();
    void GerarServicos();
};

bool TNFSeW_AssesorPublico::GerarXml()
{
    Iniciar();
    Gerador.Prefixo = Prefixo4;
    GerarNotas();
    return SemAlertas();
}

void TNFSeW_AssesorPublico::GerarNotas()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    auto texto = [this](const char *tag, const std::string &valor) { Texto(tag, valor); };
    auto valor = [this](const char *tag, const TValor &c) { Valor(tag, c); };
    Gerador.wGrupo("NOTA");
    texto("LOTE", n.NumeroLote);
    texto("SEQUENCIA", n.IdentificacaoRps.Numero);
    texto("DATAEMISSAO", FormatDateTime("dd/mm/yyyy", n.DataEmissao));
    Campo(tcHor, "HORAEMISSAO", 1, 8, 1, n.DataEmissao);
    texto("LOCAL", n.Servico.CodigoMunicipio == std::to_string(n.Servico.MunicipioIncidencia) ? "D" : "F");
    texto("SITUACAO", n.Situacao);
    texto("RETIDO", v.IssRetido == stRetencao ? "S" : "N");
    texto("ATIVIDADE", n.Servico.ItemListaServico);
    valor("ALIQUOTAAPLICADA", v.Aliquota);
    valor("DEDUCAO", v.ValorDeducoes);
    valor("IMPOSTO", v.valorOutrasRetencoes);
    valor("RETENCAO", v.ValorIssRetido);
    texto("OBSERVACAO", n.Servico.Discriminacao);
    texto("CPFCNPJ", t.IdentificacaoTomador.CpfCnpj);
    texto("RGIE", t.IdentificacaoTomador.InscricaoEstadual);
    texto("NOMERAZAO", t.RazaoSocial);
    texto("NOMEFANTASIA", t.RazaoSocial);
    texto("MUNICIPIO", t.Endereco.CodigoMunicipio);
    texto("BAIRRO", t.Endereco.Bairro);
    texto("CEP", t.Endereco.CEP);
    texto("PREFIXO", "RUA");
    texto("LOGRADOURO", t.Endereco.Endereco);
    texto("COMPLEMENTO", t.Endereco.Complemento);
    texto("NUMERO", t.Endereco.Numero);
    texto("DENTROPAIS", "S");
    valor("PIS", v.ValorPis);
    valor("COFINS", v.ValorCofins);
    valor("INSS", v.ValorInss);
    valor("IR", v.ValorIr);
    valor("CSLL", v.ValorCsll);
    GerarServicos();
    Gerador.wGrupo("/NOTA");
}

void TNFSeW_AssesorPublico::GerarServicos()
{
    const TNFSe &n = *NFSe;
    auto texto = [this](const char *tag, const std::string &valor) { Texto(tag, valor); };
    auto valor = [this](const char *tag, const TValor &c) { Valor(tag, c); };
    Gerador.wGrupo("SERVICOS");
    for (size_t i = 0; i < n.Servico.ItemServico.Count(); ++i)
    {
        const auto &item = n.Servico.ItemServico.Items(i);
        Gerador.wGrupo("SERVICO");
        texto("DESCRICAO", item.Descricao);
        valor("VALORUNIT", item.ValorUnitario);
        Campo(tcDe4, "QUANTIDADE", 1, 15, 1, item.Quantidade);
        Gerador.wGrupo("/SERVICO");
    }
    Gerador.wGrupo("/SERVICOS");
}

class TNFSeW_WebFisco : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_WebFisco"; }
    bool GerarXml() override;

private:
    static constexpr const char *Tipo = "xsi:type=\"xsd:string\"";
    void Texto(const char *tag, int max, const std::string &valor, bool comTipo = true)
    {
        Gerador.wCampo(tcStr, "", tag, 1, int16_t(max), 1, valor, {}, true, comTipo ? Tipo : "");
    }
    void Valor(const char *tag, int max, const TValor &valor)
    {
        Gerador.wCampo(tcDe2, "", tag, 1, int16_t(max), 1, valor, {}, true, Tipo);
    }
    void GerarNotas();
};

bool TNFSeW_WebFisco::GerarXml()
{
    Iniciar();
    Gerador.Prefixo = Prefixo4;
    Gerador.Opcoes.TagVaziaNoFormatoResumido = false;
    GerarNotas();
    return SemAlertas();
}

void TNFSeW_WebFisco::GerarNotas()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    const auto &t = n.Tomador;
    const bool simples = n.OptanteSimplesNacional == snSim;
    Gerador.wGrupo("EnvNfe");
    // Credentials go as text: a password with leading zeros or letters must reach the provider as typed.
    const TWebFiscoCredenciais &teste = simples ? WebFiscoTesteSimples : WebFiscoTesteOutros;
    const bool homologacao = Ambiente == taHomologacao;
    const std::string usuario = n.Prestador.Usuario > 0 ? std::to_string(n.Prestador.Usuario) : std::string();
    Texto("usuario", 6, homologacao ? teste.Usuario : usuario);
    Texto("pass", 6, homologacao ? teste.Senha : n.Prestador.Senha);
    Texto("prf", 18, homologacao ? teste.CnpjPrefeitura : n.Prestador.CNPJ_Prefeitura);
    Texto("usr", 18, homologacao ? teste.CnpjEmissor : n.Prestador.Cnpj);
    Texto("ctr", 8, n.IdentificacaoRps.Numero);
    Texto("cnpj", 18, t.IdentificacaoTomador.CpfCnpj);
    Texto("cnpjn", 60, t.RazaoSocial);
    Texto("ie", 20, t.IdentificacaoTomador.InscricaoEstadual);
    Texto("im", 15, t.IdentificacaoTomador.InscricaoMunicipal);
    Texto("lgr", 60, t.Endereco.Endereco);
    Texto("num", 6, t.Endereco.Numero);
    Texto("cpl", 20, t.Endereco.Complemento);
    Texto("bai", 40, t.Endereco.Bairro);
    Texto("cid", 40, t.Endereco.xMunicipio);
    Texto("est", 2, t.Endereco.UF);
    Texto("cep", 8, t.Endereco.CEP);
    Texto("fon", 12, t.Contato.Telefone);
    Texto("mail", 50, t.Contato.Email);
    Gerador.wCampo(tcDatVcto, "", "dat", 1, 10, 1, n.DataEmissao, {}, true, Tipo);
    for (int i = 1; i <= 6; ++i)
    {
        const std::string f = "f" + std::to_string(i);
        Texto((f + "n").c_str(), 15, "");
        Texto((f + "d").c_str(), 10, "");
        Valor((f + "v").c_str(), 12, 0.0);
    }
    // A numbered run of slots: the first one (when "de" is 1) carries the value, the rest are empty or zero.
    auto serie = [&](const char *nome, int de, int ate, int max, TpcnTipoCampo tipo, const TValor &primeiro) {
        for (int i = de; i <= ate; ++i)
        {
            const TValor vazio = tipo == tcStr ? TValor(std::string()) : TValor(0.0);
            Gerador.wCampo(tipo, "", nome + std::to_string(i), 1, int16_t(max), 1, i == 1 ? primeiro : vazio, {}, true,
                           Tipo);
        }
    };
    serie("item", 1, 3, 5, tcStr, n.Servico.ItemListaServico);
    serie("aliq", 1, 3, 5, tcDe2, v.Aliquota);
    // The first item's value and text; an RPS without items writes them empty and says so.
    const bool temItem = n.Servico.ItemServico.Count() > 0;
    if (!temItem)
        Gerador.wAlerta("", "val1", "Servico.ItemServico", "Nenhum item de serviço informado");
    serie("val", 1, 3, 12, tcDe2, temItem ? TValor(n.Servico.ItemServico.Items(0).ValorUnitario) : TValor(0.0));
    Texto("loc", 4,
          n.PrestadorServico.Endereco.CodigoMunicipio != std::to_string(n.Servico.MunicipioIncidencia)
              ? n.Servico.CodigoMunicipio
              : "0000",
          false);
    Texto("ret", 3, v.IssRetido == stRetencao ? "SIM" : "NAO", false);
    Texto("txt", 720, temItem ? n.Servico.ItemServico.Items(0).Descricao : std::string());
    Valor("val", 12, v.ValorServicos);
    Valor("valtrib", 12, v.ValorServicos);
    Valor("iss", 12, v.ValorIss);
    Valor("issret", 12, v.ValorIssRetido);
    Valor("desci", 12, v.DescontoIncondicionado);
    Valor("desco", 12, v.DescontoCondicionado);
    for (const char *b : {"binss", "birrf", "bcsll", "bpis", "bcofins"})
        Valor(b, 12, 0.0);
    for (const char *a : {"ainss", "airrf", "acsll", "apis", "acofins"})
        Valor(a, 6, 0.0);
    Valor("inss", 12, v.ValorInss);
    Valor("irrf", 12, 0.0);
    Valor("csll", 12, 0.0);
    Valor("pis", 12, v.ValorPis);
    Valor("cofins", 12, v.ValorCofins);
    serie("item", 4, 8, 5, tcStr, "");
    serie("aliq", 4, 8, 5, tcDe2, 0.0);
    serie("val", 4, 8, 12, tcDe2, 0.0);
    serie("iteser", 1, 8, 5, tcStr, n.Servico.ItemListaServico);
    serie("alqser", 1, 8, 5, tcDe2, v.Aliquota);
    serie("valser", 1, 8, 12, tcDe2, v.ValorServicos);
    Texto("paisest", 60, "");
    Valor("sssrecbr", 12, simples ? TValor(n.Prestador.ValorReceitaBruta) : TValor(0.0));
    Texto("ssanexo", 15, "");
    Texto("ssdtini", 10, simples ? FormatDateTime("dd/mm/yyyy", n.Prestador.DataInicioAtividade) : " ");
    Texto("percded", 6, "");
    for (int i = 1; i <= 5; ++i)
        for (const char *c : {"itemsac", "itemsaq", "itemsav"})
            Texto((c + std::to_string(i)).c_str(), 60, "");
    Gerador.wGrupo("/EnvNfe");
}

class TNFSeW_Lencois : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_Lencois"; }
    bool GerarXml() override;

private:
    void GerarXML_Lencois();
    void GerarTomador();
    void GerarServicoValores();
};

bool TNFSeW_Lencois::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    DefTipos = ServicoEnviar;
    if (!URL.ends_with("/") && !DefTipos.empty())
        DefTipos = "/" + DefTipos;
    const std::string nome = StringReplace(Trim(Prefixo4), ":", "");
    Atributo = TGerador::Atributo(nome.empty() ? std::string("xmlns") : "xmlns:" + nome, URL + DefTipos);
    Gerador.wGrupo("Nota" + Atributo);
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_Lencois();
    Gerador.wGrupo("/Nota");
    return SemAlertas();
}

void TNFSeW_Lencois::GerarXML_Lencois()
{
    const TNFSe &n = *NFSe;
    Campo(tcStr, "Versao", 1, 30, 1, "1.1");
    Campo(tcStr, "InscricaoMunicipal", 1, 5, 1, n.Prestador.InscricaoMunicipal);
    Gerador.wGrupo("PASNF");
    Campo(tcInt, "Numero", 1, 5, 1, StrToIntDef(Digitos(n.Numero).substr(0, 9), 0));
    Campo(tcDat, "Data", 10, 10, 1, n.DataEmissao);
    Gerador.wGrupo("/PASNF");
    GerarTomador();
    if (!n.Servico.CodigoMunicipio.empty())
        Campo(tcInt, "CidadeExecucao", 1, 7, 1, StrToIntDef(Digitos(n.Servico.CodigoMunicipio).substr(0, 9), 0));
    Campo(tcStr, "Descricao", 1, 1000, 1, n.Servico.Descricao);
    GerarServicoValores();
}

void TNFSeW_Lencois::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    if (t.IdentificacaoTomador.CpfCnpj.empty() && t.RazaoSocial.empty() && t.Endereco.Endereco.empty() &&
        t.Contato.Telefone.empty() && t.Contato.Email.empty())
        Campo(tcStr, "Tomador", 0, 1, 1, "");
    else
    {
        Gerador.wGrupo("Tomador");
        if (t.Endereco.UF != "EX")
            Campo(tcStr, "CPF_CNPJ", 11, 14, 1, Digitos(t.IdentificacaoTomador.CpfCnpj));
        Campo(tcStr, "Nome", 1, 50, 0, t.RazaoSocial);
        Gerador.wGrupo("Endereco");
        Campo(tcStr, "Logradouro", 1, 95, 1, t.Endereco.Endereco);
        Campo(tcStr, "Numero", 1, 15, 1, t.Endereco.Numero);
        Campo(tcStr, "Complemento", 1, 20, 1, t.Endereco.Complemento);
        Campo(tcStr, "Bairro", 1, 75, 1, t.Endereco.Bairro);
        Campo(tcStr, "Municipio", 7, 7, 1, Digitos(t.Endereco.CodigoMunicipio));
        Gerador.wGrupo("/Endereco");
        Campo(tcStr, "Email", 1, 50, 0, t.Contato.Email);
        // A private person or a company, by the taker's own number.
        Campo(tcStr, "Particular", 1, 1, 1, Digitos(t.IdentificacaoTomador.CpfCnpj).size() > 11 ? "0" : "1");
        Gerador.wGrupo("/Tomador");
    }
}

void TNFSeW_Lencois::GerarServicoValores()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Campo(tcDe2, "ValorTotal", 1, 15, 1, v.ValorServicos);
    Campo(tcDe2, "ValorDeducao", 1, 15, 1, v.ValorDeducoes);
    Campo(tcDe6, "Aliquota", 1, 7, 1, v.Aliquota);
    if (n.OptanteSimplesNacional == snNao)
    {
        Campo(tcDe2, "ValorPIS", 1, 15, 1, v.ValorPis);
        Campo(tcDe2, "ValorCOFINS", 1, 15, 1, v.ValorCofins);
    }
    Campo(tcDe2, "RetencaoIRRF", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "RetencaoINSS", 1, 15, 1, v.ValorInss);
    Campo(tcDe2, "RetencaoPIS", 1, 15, 1, v.ValorPis);
    Campo(tcDe2, "RetencaoCOFINS", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "RetencaoCSLL", 1, 15, 1, v.ValorCsll);
    Campo(tcInt, "EnviarEmail", 1, 1, 1, 1);
    Campo(tcInt, "TributacaoISS", 1, 2, 1, 0);
    if (n.Servico.MunicipioIncidencia > 0)
    {
        Gerador.wGrupo("RecolhimentoFora");
        Campo(tcDe6, "Aliquota", 1, 8, 1, v.Aliquota);
        Campo(tcInt, "Obrigacao", 1, 1, 1, n.Servico.ResponsavelRetencao == ptTomador ? 1 : 0);
        Gerador.wGrupo("/RecolhimentoFora");
    }
}

class TNFSeW_Giap : public TNFSeWPlano
{
public:
    using TNFSeWPlano::TNFSeWPlano;
    std::string NomeClasse() const override { return "TNFSeW_Giap"; }
    bool GerarXml() override;

private:
    void GerarXML_Giap();
    void GerarPrestador();
    void GerarTomador();
    void GerarServicoValores();
    void GerarListaServicos();
};

bool TNFSeW_Giap::GerarXml()
{
    Iniciar();
    TNFSe &n = *NFSe;
    Gerador.Prefixo = Prefixo4;
    Atributo.clear();
    Gerador.wGrupo("notaFiscal");
    n.InfID.ID = Digitos(n.IdentificacaoRps.Numero) + n.IdentificacaoRps.Serie;
    GerarXML_Giap();
    Gerador.wGrupo("/notaFiscal");
    return SemAlertas();
}

void TNFSeW_Giap::GerarXML_Giap()
{
    GerarPrestador();
    GerarTomador();
    GerarServicoValores();
}

void TNFSeW_Giap::GerarPrestador()
{
    const TNFSe &n = *NFSe;
    const auto &p = n.PrestadorServico.Endereco;
    Gerador.wGrupo("dadosPrestador");
    Campo(tcDatVcto, "dataEmissao", 1, 21, 1, n.DataEmissaoRps);
    Campo(tcStr, "im", 1, 11, 1, n.Prestador.InscricaoMunicipal);
    Campo(tcStr, "numeroRps", 1, 11, 1, n.IdentificacaoRps.Numero);
    if (!Trim(n.Numero).empty())
        Campo(tcStr, "numeroNota", 1, 11, 1, n.Numero);
    if (!Trim(n.CodigoVerificacao).empty())
        Campo(tcStr, "codigoVerificacao", 1, 11, 1, n.CodigoVerificacao);
    if (!Trim(n.Link).empty())
        Campo(tcStr, "link", 1, 11, 1, n.Link);
    Gerador.wGrupo("/dadosPrestador");
    Gerador.wGrupo("dadosServico");
    Campo(tcStr, "bairro", 1, 25, 1, p.Bairro);
    Campo(tcStr, "cep", 1, 9, 1, Digitos(p.CEP));
    Campo(tcStr, "cidade", 1, 30, 1, p.xMunicipio);
    Campo(tcStr, "complemento", 1, 30, 1, p.Complemento);
    Campo(tcStr, "logradouro", 1, 50, 1, p.Endereco);
    Campo(tcStr, "numero", 1, 10, 1, p.Numero);
    Campo(tcStr, "pais", 1, 9, 1, p.xPais);
    Campo(tcStr, "uf", 1, 2, 1, p.UF);
    Gerador.wGrupo("/dadosServico");
}

void TNFSeW_Giap::GerarTomador()
{
    const auto &t = NFSe->Tomador;
    const std::string documento = Digitos(t.IdentificacaoTomador.CpfCnpj);
    Gerador.wGrupo("dadosTomador");
    Campo(tcStr, "bairro", 1, 50, 1, t.Endereco.Bairro);
    Campo(tcStr, "cep", 1, 9, 1, Digitos(t.Endereco.CEP));
    Campo(tcStr, "cidade", 1, 50, 1,
          t.Endereco.CodigoMunicipio != "9999999" ? CodCidadeToCidade(StrToIntDef(t.Endereco.CodigoMunicipio, 0))
                                                  : t.Endereco.xMunicipio);
    Campo(tcStr, "complemento", 1, 60, 1, t.Endereco.Complemento);
    Campo(tcStr, "documento", 1, 14, 1, documento);
    Campo(tcStr, "email", 1, 60, 1, t.Contato.Email);
    Campo(tcStr, "ie", 1, 14, 1, Digitos(t.IdentificacaoTomador.InscricaoEstadual));
    Campo(tcStr, "logradouro", 1, 50, 1, t.Endereco.Endereco);
    Campo(tcStr, "nomeTomador", 1, 120, 1, t.RazaoSocial);
    Campo(tcStr, "numero", 1, 50, 1, t.Endereco.Numero);
    Campo(tcStr, "pais", 1, 50, 1, t.Endereco.xPais);
    Campo(tcStr, "tipoDoc", 1, 120, 1, documento.size() == 11 ? "F" : "J");
    Campo(tcStr, "uf", 1, 50, 1, t.Endereco.UF);
    Gerador.wGrupo("/dadosTomador");
}

void TNFSeW_Giap::GerarServicoValores()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    // The layout's width of two would refuse every amount, "0.00" itself.
    Gerador.wGrupo("detalheServico");
    Campo(tcDe2, "cofins", 1, 15, 1, v.ValorCofins);
    Campo(tcDe2, "csll", 1, 15, 1, v.ValorCsll);
    Campo(tcDe2, "deducaoMaterial", 1, 15, 1, v.ValorDeducoes);
    Campo(tcDe2, "descontoIncondicional", 1, 15, 1, v.DescontoIncondicionado);
    Campo(tcDe2, "inss", 1, 15, 1, v.ValorInss);
    Campo(tcDe2, "ir", 1, 15, 1, v.ValorIr);
    Campo(tcDe2, "issRetido", 1, 15, 1, v.ValorIssRetido);
    GerarListaServicos();
    Campo(tcStr, "obs", 1, 4000, 1, n.OutrasInformacoes);
    Campo(tcDe2, "pisPasep", 1, 15, 1, v.ValorPis);
    Gerador.wGrupo("/detalheServico");
}

void TNFSeW_Giap::GerarListaServicos()
{
    const TNFSe &n = *NFSe;
    const auto &v = n.Servico.Valores;
    Gerador.wGrupo("item");
    Campo(tcDe2, "aliquota", 1, 15, 1, v.Aliquota);
    Campo(tcStr, "cnae", 1, 8, 1, Digitos(n.Servico.CodigoCnae));
    Campo(tcStr, "codigo", 1, 4, 1, Digitos(n.Servico.ItemListaServico));
    Campo(tcStr, "descricao", 1, 4000, 1, ComQuebras(n.Servico.Discriminacao));
    Campo(tcDe2, "valor", 1, 15, 1, v.ValorServicos);
    Gerador.wGrupo("/item");
}

} // namespace

std::unique_ptr<TNFSeWClass> CriarNFSeW_AssessorPublico(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_AssesorPublico>(AOwner);
}

std::unique_ptr<TNFSeWClass> CriarNFSeW_WebFisco(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_WebFisco>(AOwner);
}

std::unique_ptr<TNFSeWClass> CriarNFSeW_Lencois(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Lencois>(AOwner);
}

std::unique_ptr<TNFSeWClass> CriarNFSeW_Giap(TNFSeW *AOwner)
{
    return std::make_unique<TNFSeW_Giap>(AOwner);
}
