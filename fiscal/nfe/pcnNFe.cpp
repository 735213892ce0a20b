// pcnNFe.cpp - derived values and copying of the NF-e object model.
#include "fiscal/nfe/pcnNFe.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "fiscal/nfe/pcnNFeR.h"

std::string TInfNFe::GetVersaoStr() const
{
    if (Versao <= 0)
        return "versao=\"2.00\"";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", Versao);
    return std::string("versao=\"") + buf + "\"";
}

std::string TInfNFe::Chave() const
{
    std::string_view id = ID;
    if (id.substr(0, 3) == "NFe")
        id.remove_prefix(3);
    std::string chave;
    for (char c : id)
        if (std::isalnum(static_cast<unsigned char>(c)))
            chave += char(std::toupper(static_cast<unsigned char>(c)));
    return chave;
}

std::string TveicProd::GetCombDescricao() const
{
    static constexpr std::array<std::string_view, 18> kTextos = {
        "01 - ALCOOL",
        "02 - GASOLINA",
        "03 - DIESEL",
        "04 - GASOGENIO",
        "05 - GAS METANO",
        "06 - ELETRICO/FONTE INTERNA",
        "07 - ELETRICO/FONTE EXTERNA",
        "08 - GASOL/GAS NATURAL COMBUSTIVEL",
        "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
        "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
        "11 - VIDE/CAMPO/OBSERVACAO",
        "12 - ALCOOL/GAS NATURAL VEICULAR",
        "13 - GASOLINA/GAS NATURAL VEICULAR",
        "14 - DIESEL/GAS NATURAL VEICULAR",
        "15 - GAS NATURAL VEICULAR",
        "16 - ALCOOL/GASOLINA",
        "17 - GASOLINA/ALCOOL/GAS NATURAL",
        "18 - GASOLINA/ELETRICO",
    };
    const int codigo = StrToIntDef(tpComb, 0);
    if (codigo >= 1 && codigo <= int(kTextos.size()))
        return std::string(kTextos[size_t(codigo - 1)]);
    return tpComb;
}

void TNFe::Assign(const TNFe &Source)
{
    if (this == &Source)
        return;
    infNFe.Assign(Source.infNFe);
    Ide = Source.Ide;
    Emit = Source.Emit;
    Avulsa = Source.Avulsa;
    Dest = Source.Dest;
    Retirada = Source.Retirada;
    Entrega = Source.Entrega;
    autXML = Source.autXML;
    Det = Source.Det;
    Total = Source.Total;
    Cobr = Source.Cobr;
    pag.Assign(Source.pag);
    infIntermed = Source.infIntermed;
    Transp = Source.Transp;
    InfAdic = Source.InfAdic;
    exporta = Source.exporta;
    compra = Source.compra;
    cana = Source.cana;
    infNFeSupl = Source.infNFeSupl;
    signature.Assign(Source.signature);
    procNFe.Assign(Source.procNFe);
    infRespTec = Source.infRespTec;
    infSolicNFF = Source.infSolicNFF;
}

void TNFe::SetXMLString(const std::string &AValue)
{
    TNFeR leitor(*this);
    leitor.Leitor.Arquivo = AValue;
    leitor.LerXml();
}
