// pnfsNFSeG.cpp - the ABRASF request bodies.
#include "fiscal/nfse/webservices/pnfsNFSeG.h"

#include <cctype>

std::string TNFSeG::OnlyDigits(const std::string &v)
{
    std::string r;
    for (char c : v)
        if (std::isdigit(static_cast<unsigned char>(c)))
            r += c;
    return r;
}

bool TNFSeG::Abrasf() const
{
    const TLayOutXML l = ProvedorToLayoutXML(Provedor);
    return Provedor != proNenhum && (l == loABRASFv1 || l == loABRASFv2);
}

void TNFSeG::PreparaAtributos()
{
    FaVersao = VersaoDados.empty() ? std::string() : " versao=\"" + VersaoDados + "\"";
    // The national 1.00 batch has no version attribute.
    if (VersaoNFSe == ve100)
        FaVersao.clear();
    FaNameSpace.clear();
    IdLote = NumeroLote;
    FaIdentificador = Identificador.empty() ? std::string() : " " + Identificador + "=\"" + IdLote + "\"";
    Gerador.ArquivoFormatoXML.clear();
}

void TNFSeG::GerarCpfCnpj(const std::string &valor, bool comGrupo)
{
    if (!comGrupo)
    {
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, valor);
        return;
    }
    Gerador.wGrupo("CpfCnpj");
    if (valor.size() > 11)
        Gerador.wCampo(tcStr, "#1", "Cnpj", 14, 14, 1, valor);
    else
        Gerador.wCampo(tcStr, "#1", "Cpf", 11, 11, 1, valor);
    Gerador.wGrupo("/CpfCnpj");
}

void TNFSeG::GerarPrestador()
{
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("Prestador" + FaNameSpace);
    Gerador.Prefixo = Prefixo4;
    GerarCpfCnpj(FCNPJ, VersaoNFSe != ve100);
    Gerador.wCampo(tcStr, "#2", "InscricaoMunicipal", 1, 15, 1, IM);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/Prestador");
}

std::string TNFSeG::Terminar(bool vazio)
{
    PossuiAlertas = Gerador.ListaDeAlertas.Count() > 0;
    return vazio ? std::string() : Gerador.ArquivoFormatoXML;
}

std::string TNFSeG::Gera_DadosMsgEnviarLote()
{
    PreparaAtributos();
    if (Em(Provedor, {proSP, proNotaBlu}))
        return Gera_CabecalhoSP(true);
    if (Em(Provedor, {proSMARAPD, proIPM, proGiap}))
    {
        Gerador.wTexto(Notas);
        return Terminar(false);
    }
    if (!Abrasf())
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("LoteRps" + FaIdentificador + FaVersao + FaNameSpace);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "NumeroLote", 1, 15, 1, NumeroLote);
    if (VersaoNFSe == ve100)
    {
        GerarCpfCnpj(FCNPJ, false);
        Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
    }
    else
    {
        // 2.02 on put the issuer in a Prestador group (tcIdentificacaoPessoaEmpresa of the 2.04 schema).
        Gerador.wGrupo("Prestador");
        GerarCpfCnpj(FCNPJ, true);
        Gerador.wCampo(tcStr, "#3", "InscricaoMunicipal", 1, 15, 1, IM);
        Gerador.wGrupo("/Prestador");
    }
    Gerador.wCampo(tcInt, "#4", "QuantidadeRps", 1, 4, 1, QtdeNotas);
    Gerador.wTexto("<" + Prefixo4 + "ListaRps>" + Notas + "</" + Prefixo4 + "ListaRps>");
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/LoteRps");
    return Terminar(false);
}

std::string TNFSeG::Gera_CabecalhoSP(bool SuprimirDecimais)
{
    // Whole amounts go without decimals in this header only.
    Gerador.Opcoes.SuprimirDecimais = SuprimirDecimais;
    Gerador.Prefixo.clear();
    const std::string versao = VersaoDados.empty() ? std::string() : " Versao=\"" + VersaoDados + "\"";
    Gerador.wGrupo("Cabecalho" + versao + " xmlns=\"\"");
    Gerador.wGrupo("CPFCNPJRemetente");
    Gerador.wCampoCNPJCPF("#1", "#2", FCNPJ);
    Gerador.wGrupo("/CPFCNPJRemetente");
    Gerador.wCampo(tcStr, "#3", "transacao", 1, 5, 0, std::string(Transacao ? "true" : "false"));
    Gerador.wCampo(tcDat, "#4", "dtInicio", 1, 10, 1, DataInicial);
    Gerador.wCampo(tcDat, "#5", "dtFim", 1, 10, 1, DataFinal);
    Gerador.wCampo(tcInt, "#6", "QtdRPS", 1, 14, 1, QtdeNotas);
    Gerador.wCampo(tcDe2, "#7", "ValorTotalServicos", 1, 15, 1, ValorTotalServicos);
    Gerador.wCampo(tcDe2, "#8", "ValorTotalDeducoes", 1, 15, 1, ValorTotalDeducoes);
    Gerador.wGrupo("/Cabecalho");
    Gerador.Opcoes.SuprimirDecimais = false;
    Gerador.wTexto(Notas);
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgEnviarSincrono()
{
    // The same body as the batch; the national providers publish no synchronous send of their own.
    const std::string r = Gera_DadosMsgEnviarLote();
    return Em(Provedor, {proABRASFv1, proABRASFv2}) ? std::string() : r;
}

std::string TNFSeG::Gera_DadosMsgGerarNFSe()
{
    PreparaAtributos();
    // The ABRASF 2 generation is the signed RPS itself; the national providers publish none.
    const bool v2 = ProvedorToLayoutXML(Provedor) == loABRASFv2 && !Em(Provedor, {proABRASFv1, proABRASFv2});
    Gerador.wTexto(Notas);
    return Terminar(!v2);
}

std::string TNFSeG::Gera_DadosMsgConsSitLote()
{
    PreparaAtributos();
    if (!Abrasf())
        return Terminar(true);
    GerarPrestador();
    Gerador.Prefixo = Prefixo3;
    Gerador.wCampo(tcStr, "#3", "Protocolo", 1, 50, 1, Protocolo);
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgConsLote()
{
    return Gera_DadosMsgConsSitLote();
}

std::string TNFSeG::Gera_DadosMsgConsNFSeRPS()
{
    PreparaAtributos();
    if (!Abrasf())
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("IdentificacaoRps" + FaNameSpace);
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "Numero", 1, 15, 1, NumeroRps);
    Gerador.wCampo(tcStr, "#2", "Serie", 1, 5, 1, SerieRps);
    Gerador.wCampo(tcStr, "#3", "Tipo", 1, 1, 1, TipoRps);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/IdentificacaoRps");
    GerarPrestador();
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgConsNFSe()
{
    PreparaAtributos();
    if (!Abrasf())
        return Terminar(true);
    GerarPrestador();
    Gerador.Prefixo = Prefixo3;
    if (!NumeroNFSe.empty())
        Gerador.wCampo(tcStr, "#1", "NumeroNfse", 1, 15, 1, NumeroNFSe);
    if (DataInicial.fValue > 0 && DataFinal.fValue > 0)
    {
        Gerador.wGrupo("PeriodoEmissao");
        Gerador.wCampo(tcDat, "#2", "DataInicial", 10, 10, 1, DataInicial);
        Gerador.wCampo(tcDat, "#3", "DataFinal", 10, 10, 1, DataFinal);
        Gerador.wGrupo("/PeriodoEmissao");
    }
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgCancelarNFSe()
{
    PreparaAtributos();
    if (Em(Provedor, {proSP, proNotaBlu}))
    {
        Gerador.Prefixo.clear();
        const std::string versao = VersaoDados.empty() ? std::string() : " Versao=\"" + VersaoDados + "\"";
        Gerador.wGrupo("Cabecalho" + versao + " xmlns=\"\"");
        Gerador.wGrupo("CPFCNPJRemetente");
        Gerador.wCampoCNPJCPF("#1", "#2", FCNPJ);
        Gerador.wGrupo("/CPFCNPJRemetente");
        Gerador.wCampo(tcStr, "#3", "transacao", 1, 5, 0, std::string(Transacao ? "true" : "false"));
        Gerador.wGrupo("/Cabecalho");
        Gerador.wGrupo("Detalhe xmlns=\"\"");
        Gerador.wGrupo("ChaveNFe");
        Gerador.wCampo(tcStr, "#4", "InscricaoPrestador", 1, 11, 1, IM);
        Gerador.wCampo(tcStr, "#5", "NumeroNFe", 1, 12, 1, NumeroNFSe);
        Gerador.wGrupo("/ChaveNFe");
        Gerador.wCampo(tcStr, "#6", "AssinaturaCancelamento", 1, 2000, 1, AssinaturaCan);
        Gerador.wGrupo("/Detalhe");
        return Terminar(false);
    }
    if (Provedor == proSMARAPD)
    {
        // Complete elements: every value escaped, the ampersand first.
        const auto esc = [](const std::string &t) {
            std::string r;
            for (char c : t)
                r += c == '&'   ? "&amp;"
                     : c == '<' ? "&lt;"
                     : c == '>' ? "&gt;"
                     : c == '"' ? "&quot;"
                                : std::string(1, c);
            return r;
        };
        Gerador.Prefixo.clear();
        Gerador.wGrupo("nfd");
        Gerador.wTexto("<inscricaomunicipalemissor>" + esc(IM) + "</inscricaomunicipalemissor><numeronf>" +
                       esc(NumeroNFSe) + "</numeronf><motivocancelamento>" + esc(MotivoCanc) +
                       "</motivocancelamento><datacancelamento>" + FormatDateTime("dd/mm/yyyy", Now()) +
                       "</datacancelamento>");
        Gerador.wGrupo("/nfd");
        return Terminar(false);
    }
    // The national providers publish no cancellation of their own: the body stays empty and the service refuses.
    return Terminar(true);
}

std::string TNFSeG::Gera_DadosMsgAbrirSessao()
{
    PreparaAtributos();
    if (Provedor != proEL)
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("autenticarContribuinte");
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "identificacaoPrestador", 14, 14, 1, FCNPJ);
    Gerador.wCampo(tcStr, "#2", "senha", 1, 14, 1, SenhaWeb);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/autenticarContribuinte");
    return Terminar(false);
}

std::string TNFSeG::Gera_DadosMsgFecharSessao()
{
    PreparaAtributos();
    if (Provedor != proEL)
        return Terminar(true);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("finalizarSessao");
    Gerador.Prefixo = Prefixo4;
    Gerador.wCampo(tcStr, "#1", "hashIdentificador", 1, 40, 1, HashIdent);
    Gerador.Prefixo = Prefixo3;
    Gerador.wGrupo("/finalizarSessao");
    return Terminar(false);
}
