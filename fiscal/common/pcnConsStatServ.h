// pcnConsStatServ.h - service-status and batch-receipt messages of the authorities' web services, shared by the
// NF-e and MDF-e engines.
//
// The tag group is appended to the outer element name and to the protocol and key names ("" and "NFe" for the
// NF-e, "MDFe" for the MDF-e); the namespace attribute text is written as given. Writers report only through
// GerarXML's result and Gerador.ListaDeAlertas; readers give false when their group is missing or reading raises.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "fiscal/common/pcnConversao.h"
#include "fiscal/common/pcnGerador.h"
#include "fiscal/common/pcnLeitor.h"

class TConsStatServ
{
public:
    TConsStatServ(std::string versao, std::string nameSpace, std::string tagGrupo, bool gerarcUF);

    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    int cUF = 0;

    bool GerarXML();
    // Local date and time "yyyymmddhhnnss" + "-ped-sta.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string fVersao, fNameSpace, fTagGrupo;
    bool fGerarcUF;
};

class TRetConsStatServ
{
public:
    explicit TRetConsStatServ(std::string tagGrupo) : fTagGrupo(std::move(tagGrupo)) {}

    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    TDateTime dhRecbto;
    int tMed = 0;
    TDateTime dhRetorno;
    std::string xObs;

    bool LerXml();

private:
    std::string fTagGrupo;
};

class TConsReciDFe
{
public:
    TConsReciDFe(std::string versao, std::string nameSpace, std::string tagGrupo);

    TGerador Gerador;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string nRec;

    bool GerarXML();
    // The digits of nRec + "-ped-rec.xml".
    std::string ObterNomeArquivo() const;

private:
    std::string fVersao, fNameSpace, fTagGrupo;
};

class TProtDFeCollectionItem
{
public:
    std::string Id;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string chDFe;
    TDateTime dhRecbto;
    std::string nProt;
    std::string digVal;
    int cStat = 0;
    std::string xMotivo;
    std::string XMLprotDFe; // the whole protocol element as the answer has it
    int cMSg = 0;
    std::string xMsg;
};

// An owning list; New appends an item and returns it. Copies are deep.
template <class T>
class TColecaoDFe
{
public:
    TColecaoDFe() = default;
    TColecaoDFe(const TColecaoDFe &o) { Assign(o); }
    TColecaoDFe &operator=(const TColecaoDFe &o)
    {
        if (this != &o)
            Assign(o);
        return *this;
    }
    TColecaoDFe(TColecaoDFe &&) noexcept = default;
    TColecaoDFe &operator=(TColecaoDFe &&) noexcept = default;

    T &New()
    {
        fItens.push_back(std::make_unique<T>());
        return *fItens.back();
    }
    T &Add() { return New(); }
    T &operator[](size_t i) { return *fItens.at(i); }
    const T &operator[](size_t i) const { return *fItens.at(i); }
    void Set(size_t i, const T &item) { *fItens.at(i) = item; }
    size_t Count() const { return fItens.size(); }
    void Clear() { fItens.clear(); }
    // The entries of the other list in place of the own.
    void Assign(const TColecaoDFe &o)
    {
        fItens.clear();
        for (const auto &p : o.fItens)
            fItens.push_back(std::make_unique<T>(*p));
    }

private:
    std::vector<std::unique_ptr<T>> fItens;
};

using TProtDFeCollection = TColecaoDFe<TProtDFeCollectionItem>;

class TRetConsReciDFe
{
public:
    explicit TRetConsReciDFe(std::string tagGrupo) : fTagGrupo(std::move(tagGrupo)) {}

    TLeitor Leitor;
    std::string versao;
    TpcnTipoAmbiente tpAmb = taProducao;
    std::string verAplic;
    std::string nRec;
    int cStat = 0;
    std::string xMotivo;
    int cUF = 0;
    int cMsg = 0;
    std::string xMsg;
    TProtDFeCollection ProtDFe;

    void SetProtDFe(const TProtDFeCollection &lista) { ProtDFe.Assign(lista); }
    // The protocols are read only for answer 104 (batch processed); a second read appends.
    bool LerXML();

private:
    std::string fTagGrupo;
};

// Helpers of the message readers and writers.
namespace pcnMensagem
{
// "yyyymmddhhnnss" of the local clock.
std::string CarimboArquivo();
std::string Digitos(std::string_view s);
// The text of an element of the current group, its integer, its date-time (offset ignored).
std::string Texto(TLeitor &l, std::string_view tag);
int Inteiro(TLeitor &l, std::string_view tag);
TDateTime DataHora(TLeitor &l, std::string_view tag);
TpcnTipoAmbiente Ambiente(TLeitor &l);

// The frame of every answer reader: the group extracted, its version, environment, application, status and reason
// read into `alvo`, then the reader's own fields, all from the answer's normal form; false when the answer is no
// document, the group is missing or reading raises.
template <class T, class F>
bool LerResposta(TLeitor &l, const std::string &grupo, T &alvo, F resto)
{
    try
    {
        l.Arquivo = FormaNormal(l.Arquivo);
        l.Grupo = l.Arquivo;
        if (l.rExtrai(1, grupo).empty())
            return false;
        alvo.versao = l.rAtributo("versao").texto();
        alvo.tpAmb = Ambiente(l);
        alvo.verAplic = Texto(l, "verAplic");
        alvo.cStat = Inteiro(l, "cStat");
        alvo.xMotivo = Texto(l, "xMotivo");
        resto();
        return true;
    }
    catch (const std::exception &)
    {
        return false;
    }
}
} // namespace pcnMensagem
