// pcnNFeR.h - TNFeR, the reader of an NF-e or NFC-e XML text (bare NFe, nfeProc, or any text holding one).
//
// LerXml raises std::runtime_error "Não encontrei o atributo: Id" / "... versao" when the infNFe identity is
// missing, the conversion errors of dates that cannot be read, and EZOVaLeitorException naming the element's path
// for a number (whole, amount, quantity) that is none or a negative whole number. Comments, processing
// instructions and CDATA sections are neutralised before the tag search, so text outside the elements cannot
// change what is read. A code that no table knows is not turned into the table's first member: the member keeps
// its value and the code is reported in Alertas.
#pragma once

#include <string>

#include "fiscal/common/pcnLeitor.h"
#include "fiscal/nfe/pcnNFe.h"

struct TCodigoICMS;

class TNFeR
{
public:
    explicit TNFeR(TNFe &ANFe) : NFe(ANFe) {}
    virtual ~TNFeR() = default;
    TNFeR(const TNFeR &) = delete;
    TNFeR &operator=(const TNFeR &) = delete;

    TLeitor Leitor;
    TNFe &NFe;
    // One line per code that no table knows: "<element>: código desconhecido <code>".
    TStringList Alertas;

    bool LerXml();

private:
    void lerIde();
    void lerPartes();
    void lerItens();
    void lerItem(TDetCollectionItem &item);
    void lerImposto(TDetCollectionItem &item);
    void lerTotais();
    void lerTransp();
    void lerCobrPag();
    void lerFechamento();
    void lerIntermediador();
    void lerObservacao(std::string_view tag, TObservacao &o);
    // The elements of a group of amounts and texts, each by its row (pcnNFeCampos.h).
    template <class G>
    void lerValores(G &grupo, std::string_view de = {}, std::string_view ate = {});
    template <class G, class Filtro>
    void lerValores(G &grupo, Filtro lido);

    std::string str(std::string_view tag);
    std::string esp(std::string_view tag);
    int inteiro(std::string_view tag);
    Currency moeda(std::string_view tag);
    int64_t inteiro64(std::string_view tag);
    TDecimal decimal(std::string_view tag);
    TDateTime data(TpcnTipoCampo tipo, std::string_view tag);
    // A date-time with its UTC offset ("-03:00"), which goes to `UTC` ("" when the text has none).
    TDateTime dataUTC(std::string_view tag, std::string &UTC);
    // An unknown code keeps `atual` (or becomes `desconhecido` when given); a tax situation code is kept as read.
    template <class E>
    E codigo(E (*conv)(bool &, std::string_view), std::string_view tag, E atual);
    template <class E>
    E codigoComo(E (*conv)(bool &, std::string_view), std::string_view tag, E desconhecido);
    template <class E>
    E codigoTributario(E (*conv)(bool &, std::string_view), std::string_view tag, E atual, bool numero = false);
    void lerCodigoICMS(const TCodigoICMS &c, TICMS &i);
    template <class E>
    E codigoNumero(E (*conv)(bool &, std::string_view), std::string_view tag, E atual);
    bool grupo(int nivel, std::string_view tag, int item = 1);
};
