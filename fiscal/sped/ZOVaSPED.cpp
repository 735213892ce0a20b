// ZOVaSPED.cpp - block base, line counting and the generic register line writer.
#include "fiscal/sped/ZOVaSPED.h"

#include <memory>

TPresencaCampo DesdeVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer >= CodVer; };
}

TPresencaCampo AteVersao(int CodVer)
{
    return [CodVer](const TContextoSPED &c) { return c.CodVer <= CodVer; };
}

TPresencaCampo DesdeData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI >= d; };
}

TPresencaCampo AntesData(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_INI < d; };
}

TPresencaCampo DesdeDataFin(int Ano, int Mes, int Dia)
{
    TDateTime d = EncodeDate(Ano, Mes, Dia);
    return [d](const TContextoSPED &c) { return c.DT_FIN >= d; };
}

TPresencaCampo Todas(std::vector<TPresencaCampo> Regras)
{
    return [Regras = std::move(Regras)](const TContextoSPED &c) {
        for (const auto &r : Regras)
            if (!r(c))
                return false;
        return true;
    };
}

void TZOVaSPED::LimpaRegistros()
{
    LiberaRegistros();
    LimpaConteudo();
    ZeraContagem();
    CriaRegistros();
}

void TZOVaSPED::ZeraContagem()
{
    fLinhasEscritas = 0;
    fContagem.clear();
}

int TZOVaSPED::ContaRegistro(std::string_view Codigo) const
{
    auto it = fContagem.find(Codigo);
    return it == fContagem.end() ? 0 : it->second;
}

TContextoSPED TZOVaSPED::Contexto() const
{
    return {0, fDT_INI, fDT_FIN, {}};
}

void TZOVaSPED::EscreveEvento(const TWriteRegistroEvent &Evento)
{
    if (!Evento)
        return;
    std::string linha;
    Evento(linha);
    AdicionaLinha(linha);
}

void TZOVaSPED::AdicionaLinha(const std::string &Linha)
{
    std::string s = TrimString() ? Trim(Linha) : Linha;
    if (Add(s, true) < 0)
        return;
    // The code is the first field: what lies between the first two delimiters.
    std::string_view v(s);
    const std::string &d = Delimitador();
    if (!d.empty() && v.substr(0, d.size()) == d)
        v.remove_prefix(d.size());
    size_t fim = d.empty() ? std::string_view::npos : v.find(d);
    std::string codigo(v.substr(0, fim));
    ++fLinhasEscritas;
    ++fContagem[codigo];
}

void TZOVaSPED::EscreveLinhaAbertura(const std::string &Codigo, int64_t IndMov)
{
    AdicionaLinha(LFill(Codigo) + LFill(IndMov, 0));
}

std::string TZOVaSPED::LinhaEncerramento(const std::string &Codigo)
{
    return LFill(Codigo) + LFill(int64_t(LinhasEscritas() + 1), 0);
}

std::string TZOVaSPED::FormataCampo(std::string_view Registro, std::string_view Nome, const TValorCampo &Valor,
                                    const TFormato &Formato, bool Nulo)
{
    using enum TFormatoCampo;
    if (const std::string *s = std::get_if<std::string>(&Valor))
    {
        std::string texto = *s;
        if (LimpaTexto(texto))
            AssignError("(" + std::string(Registro.substr(0, 1)) + "-" + std::string(Registro) + ") O campo " +
                        std::string(Nome) + " continha o delimitador ou uma quebra de linha, trocados por espaço: \"" +
                        texto + "\"");
        if (Formato.Tipo == fcDireita)
            return RFill(texto, Formato.Tamanho, Formato.Caracter);
        return LFill(std::string_view(texto), Formato.Tamanho, Nulo, Formato.Caracter);
    }
    if (const int64_t *i = std::get_if<int64_t>(&Valor))
    {
        if (Formato.Tipo == fcNumero || Formato.Tipo == fcFixo)
            return Formato.Tipo == fcFixo
                       ? DFill(Currency(*i), Formato.Decimais, Nulo)
                       : LFill(Currency(*i), Formato.Tamanho, Formato.Decimais, Nulo, '0', Formato.Mascara);
        return LFill(*i, Formato.Tamanho, Nulo, Formato.Caracter);
    }
    if (const TDateTime *d = std::get_if<TDateTime>(&Valor))
        return LFill(*d, Formato.Mascara.empty() ? std::string_view("ddmmyyyy") : Formato.Mascara, Nulo);
    if (const TVariantSPED *v = std::get_if<TVariantSPED>(&Valor))
    {
        if (Formato.Tipo == fcVariante)
            return VDFill(*v, Formato.Decimais);
        return VLFill(*v, Formato.Tamanho, Formato.Decimais, '0', Formato.Mascara);
    }
    if (const Currency *c = std::get_if<Currency>(&Valor))
    {
        if (Formato.Tipo == fcFixo)
            return DFill(*c, Formato.Decimais, Nulo);
        return LFill(*c, Formato.Tamanho, Formato.Decimais, Nulo, '0', Formato.Mascara);
    }
    double x = std::get<double>(Valor);
    if (Formato.Tipo == fcFixo)
        return DFill(x, Formato.Decimais, Nulo);
    return LFill(x, Formato.Tamanho, Formato.Decimais, Nulo, '0', Formato.Mascara);
}
