// ZOVaIBPTax.cpp
//   The IBPT tax-burden table: CSV reading, look-up, exports and the web-service queries.
#include "fiscal/common/ZOVaIBPTax.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "fiscal/common/ZOVaDFeUtil.h"
#include "fiscal/common/pcnAuxiliar.h"
#include "base/ZOVaValidador.h"

namespace
{
constexpr size_t kColunas = 13;

// Fields split by ";": a field opened by a double quote runs to its closing quote (doubled quotes are one quote);
// blanks and control characters after each ";" are skipped; a final ";" adds an empty field.
std::vector<std::string> DividirCSV(const std::string &linha)
{
    std::vector<std::string> campos;
    size_t i = 0;
    const size_t n = linha.size();
    for (;;)
    {
        std::string campo;
        if (i < n && linha[i] == '"')
        {
            ++i;
            while (i < n)
            {
                if (linha[i] == '"')
                {
                    if (i + 1 < n && linha[i + 1] == '"')
                    {
                        campo += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += linha[i++];
            }
            while (i < n && linha[i] != ';')
                campo += linha[i++];
        }
        else
            while (i < n && linha[i] != ';')
                campo += linha[i++];
        campos.push_back(campo);
        if (i >= n)
            break;
        ++i; // the ";"
        while (i < n && static_cast<unsigned char>(linha[i]) <= ' ')
            ++i;
        if (i >= n)
        {
            campos.emplace_back();
            break;
        }
    }
    return campos;
}

using ZOVaDFeUtil::LerDecimal;

TDateTime LerData(const std::string &s)
{
    const std::string t = Trim(s);
    if (t.empty() || t == "0")
        return TDateTime();
    return TryStrToDate(t).value_or(TDateTime());
}

// Shortest form up to 15 significant digits, "." as the mark.
std::string Numero(double v, char separador = '.')
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    if (separador != '.')
        for (auto &c : s)
            if (c == '.')
                c = separador;
    return s;
}

std::vector<std::string> Linhas(const std::string &texto)
{
    TStringList l;
    l.setText(texto);
    return l.items();
}
} // namespace

// ============================================================================================
// Loading
// ============================================================================================

TZOVaIBPTaxRegistro *TZOVaIBPTaxRegistros::New()
{
    push_back(std::make_unique<TZOVaIBPTaxRegistro>());
    return back().get();
}

int TZOVaIBPTax::PopularItens()
{
    if (Arquivo.empty())
        throw EZOVaIBPTax("Arquivo de itens não foi baixado!");
    FVersaoArquivo.clear();
    Fonte.clear();
    FChaveArquivo.clear();
    FVigenciaInicio = FVigenciaFim = TDateTime();
    Itens.clear();
    if (Arquivo.size() < 2)
        return 0; // the header alone: no rows
    const auto primeira = DividirCSV(Arquivo[1]);
    if (primeira.size() == kColunas)
    {
        FVigenciaInicio = LerData(primeira[8]);
        FVigenciaFim = LerData(primeira[9]);
        FChaveArquivo = primeira[10];
        FVersaoArquivo = primeira[11];
        Fonte = primeira[12];
    }
    auto avisar = [this](const std::string &linha, const std::string &erro) {
        if (OnErroImportacao)
            OnErroImportacao(linha, erro);
    };
    for (size_t i = 1; i < Arquivo.size(); ++i)
    {
        const std::string &linha = Arquivo[i];
        if (Trim(linha).empty())
            continue; // a blank line (the end of a downloaded file) holds no record
        const auto campos = DividirCSV(linha);
        if (campos.size() >= 3 && Trim(campos[2]).empty())
        {
            avisar(linha, "Linha " + std::to_string(i) + ": Registro inválido, registro em branco!");
            continue;
        }
        if (campos.size() != kColunas)
        {
            avisar(linha, "Linha " + std::to_string(i) + ": Registro inválido, quantidade de colunas \"" +
                              std::to_string(campos.size()) + "\" diferente do esperado \"" + std::to_string(kColunas) +
                              "\"!");
            continue;
        }
        TZOVaIBPTaxRegistro &reg = *Itens.New();
        reg.NCM = campos[0];
        reg.Excecao = campos[1];
        const std::string tipo = Trim(campos[2]);
        if (!StrIsNumber(tipo))
        {
            avisar(linha, "Linha " + std::to_string(i + 1) + ": \"" + tipo + "\" não é um valor inteiro válido");
            continue;
        }
        reg.Tabela = static_cast<TZOVaIBPTaxTabela>(StrToIntDef(tipo, 0));
        reg.Descricao = campos[3];
        reg.FederalNacional = LerDecimal(campos[4]);
        reg.FederalImportado = LerDecimal(campos[5]);
        reg.Estadual = LerDecimal(campos[6]);
        reg.Municipal = LerDecimal(campos[7]);
    }
    return static_cast<int>(Itens.size());
}

bool TZOVaIBPTax::AbrirTabela(const std::string &AFileName)
{
    if (!Trim(AFileName).empty())
    {
        auto texto = std::filesystem::is_regular_file(AFileName) ? LoadFileToString(AFileName) : std::nullopt;
        if (!texto)
            throw EZOVaIBPTax("Arquivo informado \"" + AFileName + "\" não encontrando!");
        Arquivo = Linhas(*texto);
        return PopularItens() > 0;
    }
    if (Arquivo.empty())
    {
        if (Trim(URLDownload).empty())
            throw EZOVaIBPTax("URL para download da tabela IBPT não foi informada!");
        DownloadTabela();
    }
    return !Itens.empty();
}

bool TZOVaIBPTax::AbrirTabela(std::istream &AConteudoArquivo)
{
    std::ostringstream ss;
    ss << AConteudoArquivo.rdbuf();
    Arquivo = Linhas(ss.str());
    return PopularItens() > 0;
}

bool TZOVaIBPTax::AbrirTabela(const std::vector<std::string> *AConteudoArquivo)
{
    if (!AConteudoArquivo)
        throw std::invalid_argument("TStringList não pode ser vazio!");
    Arquivo = *AConteudoArquivo;
    return PopularItens() > 0;
}

bool TZOVaIBPTax::DownloadTabela()
{
    if (Trim(URLDownload).empty())
        throw EZOVaIBPTax("URL do arquivo .csv não foi informado em \"URLDownload!\"");
    HTTPGet(Trim(URLDownload));
    Arquivo = RespHTTP.items();
    PopularItens();
    return true;
}

// ============================================================================================
// Look-up
// ============================================================================================

namespace
{
bool CodigoConfere(const std::string &procurado, const std::string &ncm, bool parcial)
{
    const std::string a = Trim(procurado), b = Trim(ncm);
    if (parcial)
        return !a.empty() && b.find(a) != std::string::npos;
    return SameText(a, b);
}
} // namespace

void TZOVaIBPTax::ExigirItens() const
{
    if (Itens.empty())
        throw EZOVaIBPTax("Tabela de itens ainda não foi aberta!");
}

const TZOVaIBPTaxRegistro *TZOVaIBPTax::Procurar(const std::string &ACodigo, const std::string &AEX,
                                                 TZOVaIBPTaxTabela ATabela, bool BuscaParcial) const
{
    ExigirItens();
    for (const auto &r : Itens)
        if (CodigoConfere(ACodigo, r->NCM, BuscaParcial) && SameText(Trim(r->Excecao), Trim(AEX)) &&
            r->Tabela == ATabela)
            return r.get();
    return nullptr;
}

bool TZOVaIBPTax::Procurar(const std::string &ACodigo, std::string &ex, std::string &descricao, int &tabela,
                           double &aliqFedNac, double &aliqFedImp, double &aliqEstadual, double &aliqMunicipal,
                           bool BuscaParcial) const
{
    ExigirItens();
    for (const auto &r : Itens)
        if (CodigoConfere(ACodigo, r->NCM, BuscaParcial))
        {
            ex = r->Excecao;
            descricao = r->Descricao;
            tabela = r->Tabela;
            aliqFedNac = r->FederalNacional;
            aliqFedImp = r->FederalImportado;
            aliqEstadual = r->Estadual;
            aliqMunicipal = r->Municipal;
            return true;
        }
    return false;
}

// ============================================================================================
// Exports
// ============================================================================================

std::string TZOVaIBPTax::TextoDelimitado(const std::string &ADelimitador, bool AQuoted) const
{
    std::string t;
    for (const auto &r : Itens)
    {
        for (const std::string &campo :
             {r->NCM, r->Excecao, std::to_string(r->Tabela), Numero(r->FederalNacional), Numero(r->FederalImportado),
              Numero(r->Estadual), Numero(r->Municipal), r->Descricao})
            t += (AQuoted ? "\"" + campo + "\"" : campo) + ADelimitador;
        t += "\r\n";
    }
    return t;
}

std::string TZOVaIBPTax::TextoExportacao(TZOVaIBPTaxExporta ATipo) const
{
    std::string t;
    const auto campos = [](const TZOVaIBPTaxRegistro &r, char separador) {
        return std::vector<std::string>{r.NCM,
                                        r.Excecao,
                                        std::to_string(r.Tabela),
                                        Numero(r.FederalNacional, separador),
                                        Numero(r.FederalImportado, separador),
                                        Numero(r.Estadual, separador),
                                        Numero(r.Municipal, separador),
                                        EscaparTextoXML(r.Descricao)};
    };
    switch (ATipo)
    {
    case exTXT:
        for (const auto &r : Itens)
        {
            t += PadRight(r->NCM, 10) + PadRight(r->Excecao, 2) + PadRight(std::to_string(r->Tabela), 1);
            for (double v : {r->FederalNacional, r->FederalImportado, r->Estadual, r->Municipal})
                t += PadLeft(Numero(v * 100), 4, '0');
            t += PadRight(r->Descricao, 400) + "\r\n";
        }
        break;
    case exCSV: t = TextoDelimitado(";", true); break;
    case exDSV:
        for (const auto &r : Itens)
        {
            const auto c = campos(*r, '.');
            for (size_t i = 0; i < c.size(); ++i)
                t += (i ? "," : "") + ("\"" + (i == 7 ? r->Descricao : c[i]) + "\"");
            t += "\r\n";
        }
        break;
    case exXML:
    {
        static const char *const tags[] = {"ncm",        "ex",      "tabela",  "aliqFedNac",
                                           "aliqFedImp", "aliqEst", "aliqMun", "descricao"};
        t = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><IBPTax>";
        for (const auto &r : Itens)
        {
            const auto c = campos(*r, '.');
            t += "<imposto>";
            for (size_t i = 0; i < c.size(); ++i)
                t += std::string("<") + tags[i] + ">" + c[i] + "</" + tags[i] + ">";
            t += "</imposto>";
        }
        t += "</IBPTax>\r\n";
        break;
    }
    case exHTML:
    {
        t = "<html>\r\n<head>\r\n    <title>Tabela Imposto no Cupom</title>\r\n    <style type=\"text/css\">\r\n"
            "        body{font-family: Arial;}\r\n"
            "        th{color:white; font-size:8pt; background-color: black;}\r\n"
            "        tr{font-size:8pt;}\r\n"
            "        tr:nth-child(2n+1) {background-color: #DCDCDC;}\r\n"
            "    </style>\r\n</head>\r\n<body>\r\n    <table>\r\n        <tr>\r\n";
        for (const char *th : {"NCM", "Exceção", "Tabela", "Aliq. Federal Nacional", "Aliq. Federal Importado",
                               "Aliq. Estadual", "Aliq. Municipal", "Descrição"})
            t += std::string("          <th>") + th + "</th>\r\n";
        t += "        </tr>\r\n";
        for (const auto &r : Itens)
        {
            t += "<tr>\r\n";
            for (const auto &c : campos(*r, ','))
                t += "<td>" + c + "</td>\r\n";
            t += "</tr>\r\n";
        }
        t += "    </table>\r\n</body>\r\n</html>\r\n\r\n";
        break;
    }
    }
    return t;
}

void TZOVaIBPTax::Exportar(const std::string &AArquivo, TZOVaIBPTaxExporta ATipo) const
{
    ExigirItens();
    const std::string t = TextoExportacao(ATipo);
    if (!Trim(t).empty())
        WriteStringToFile(AArquivo, UTF8ToCP1252(t));
}

void TZOVaIBPTax::Exportar(const std::string &AArquivo, const std::string &ADelimitador, bool AQuoted) const
{
    ExigirItens();
    const std::string t = TextoDelimitado(ADelimitador, AQuoted);
    if (!Trim(t).empty())
        WriteStringToFile(AArquivo, UTF8ToCP1252(t));
}

// ============================================================================================
// Web-service queries
// ============================================================================================

void TZOVaIBPTax::ValidarConsulta(const std::string &codigo, const char *semCodigo, const std::string &AUF)
{
    if (Trim(Token).empty())
        throw EZOVaIBPTax("Token não foi configurado no componente ZOVaIBPTax.");
    if (Trim(CNPJEmpresa).empty())
        throw EZOVaIBPTax("CNPJ não foi configurado no componente ZOVaIBPTax.");
    if (!ValidarCNPJ(OnlyNumber(CNPJEmpresa)).empty())
        throw EZOVaIBPTax("CNPJ configurado é inválido.");
    if (Trim(codigo).empty())
        throw EZOVaIBPTax(semCodigo);
    if (Trim(AUF).empty())
        throw EZOVaIBPTax("UF não foi informado.");
}

TStringList TZOVaIBPTax::Consultar(const std::string &caminho,
                                   const std::vector<std::pair<std::string, std::string>> &chaves, std::string &json)
{
    std::string url = URLServico + caminho;
    for (size_t i = 0; i < chaves.size(); ++i)
        url += (i ? "&" : "?") + chaves[i].first + "=" + AjustaParam(chaves[i].second);
    HTTPGet(url);
    json = RespHTTP.Text();
    // A flat reading: braces out, '","' pairs to lines, quotes out, ':' to '='.
    std::string plano;
    for (size_t i = 0; i < json.size(); ++i)
    {
        const char c = json[i];
        if (c == '{' || c == '}')
            continue;
        if (c == ',' && i + 1 < json.size() && json[i + 1] == '"')
            plano += '\n';
        else if (c == '"')
            continue;
        else if (c == ':')
            plano += '=';
        else
            plano += c;
    }
    TStringList pares;
    pares.setText(plano);
    for (size_t i = 0; i < pares.Count(); ++i)
        pares.setStrings(i, Trim(pares[i]));
    return pares;
}

namespace
{
std::string Valor2(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (s.back() == '0')
        s.pop_back();
    if (s.back() == '.')
        s.pop_back();
    return s;
}

double Quatro(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

void PreencherComum(TZOVaIBPTaxDTO &d, const TStringList &p)
{
    d.Codigo = p.Values("Codigo");
    d.UF = p.Values("UF");
    d.Descricao = p.Values("Descricao");
    d.Nacional = LerDecimal(p.Values("Nacional"));
    d.Estadual = LerDecimal(p.Values("Estadual"));
    d.Municipal = LerDecimal(p.Values("Municipal"));
    d.Importado = LerDecimal(p.Values("Importado"));
    d.VigenciaInicio = LerData(p.Values("VigenciaInicio"));
    d.VigenciaFim = LerData(p.Values("VigenciaFim"));
    d.Chave = p.Values("Chave");
    d.Versao = p.Values("Versao");
    d.Fonte = p.Values("Fonte");
    d.Valor = LerDecimal(p.Values("Valor"));
    d.ValorTributoNacional = Quatro(LerDecimal(p.Values("ValorTributoNacional")));
    d.ValorTributoEstadual = Quatro(LerDecimal(p.Values("ValorTributoEstadual")));
    d.ValorTributoMunicipal = Quatro(LerDecimal(p.Values("ValorTributoMunicipal")));
    d.ValorTributoImportado = Quatro(LerDecimal(p.Values("ValorTributoImportado")));
}
} // namespace

TZOVaIBPTaxProdutoDTO TZOVaIBPTax::API_ConsultarProduto(const std::string &ANCM, const std::string &AUF, int AExcecao,
                                                        const std::string &ACodigoProprio,
                                                        const std::string &ADescricaoProduto,
                                                        const std::string &AUnidadeMedida, double AValorUnitario,
                                                        const std::string &AGtin)
{
    ValidarConsulta(ANCM, "NCM não foi informado.", AUF);
    if (AExcecao < 0)
        throw EZOVaIBPTax("Informe 0 quando não houver exceção ou o código da exceção.");
    std::vector<std::pair<std::string, std::string>> chaves = {{"token", Token},
                                                               {"cnpj", OnlyNumber(CNPJEmpresa)},
                                                               {"codigo", ANCM},
                                                               {"uf", AUF},
                                                               {"ex", std::to_string(AExcecao)},
                                                               {"descricao", ADescricaoProduto},
                                                               {"unidadeMedida", AUnidadeMedida},
                                                               {"valor", Valor2(AValorUnitario)},
                                                               {"gtin", AGtin}};
    if (!Trim(ACodigoProprio).empty())
        chaves.emplace_back("codigoInterno", ACodigoProprio);
    TZOVaIBPTaxProdutoDTO d;
    const TStringList p = Consultar("/api/v1/produtos", chaves, d.JSON);
    PreencherComum(d, p);
    d.EX = StrToIntDef(p.Values("EX"), 0);
    return d;
}

TZOVaIBPTaxServicoDTO TZOVaIBPTax::API_ConsultarServico(const std::string &ANBS_LC116, const std::string &AUF,
                                                        const std::string &ADescricaoServico,
                                                        const std::string &AUnidadeMedida, double AValorUnitario)
{
    ValidarConsulta(ANBS_LC116, "Código NBS/LC-116 não foi informado.", AUF);
    const std::vector<std::pair<std::string, std::string>> chaves = {{"token", Token},
                                                                     {"cnpj", OnlyNumber(CNPJEmpresa)},
                                                                     {"codigo", ANBS_LC116},
                                                                     {"uf", AUF},
                                                                     {"descricao", ADescricaoServico},
                                                                     {"unidadeMedida", AUnidadeMedida},
                                                                     {"valor", Valor2(AValorUnitario)}};
    TZOVaIBPTaxServicoDTO d;
    const TStringList p = Consultar("/api/v1/servicos", chaves, d.JSON);
    PreencherComum(d, p);
    d.Tipo = p.Values("Tipo");
    return d;
}
