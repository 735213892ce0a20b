// unNfeGerencialOpcoes: the option lists of the NF-e editor, each option the code its column stores and the text
// the list shows.
#pragma once

// One option of a list: the code stored and the text shown.
struct TOpcaoNfe
{
    // The code is text, not a number, because some lists use letters, as "S" or "2B". Both members
    // point at string literals, which live for the whole run, so nobody frees them. Compare the
    // characters: == on two pointers compares addresses.
    const char *codigo;
    // Mostly the code followed by its meaning, but the separator varies between lists and
    // kOpcoesTPag shows no code, so the code is to be taken from codigo and not cut out of this
    // text.
    const char *texto;
};

// No closing entry marks the end of the array. The length is part of its type, so a range-for
// works, while a function that takes a plain pointer must get the count as well. Codes start at 1
// here: position 0 holds "1".
inline constexpr TOpcaoNfe kOpcoesTpAmb[] = {{"1", "1 - Produção"}, {"2", "2 - Homologação"}};
// Codes start at 0 and match the positions, unlike kOpcoesTpAmb, so a position cannot stand in for
// a code across the lists.
inline constexpr TOpcaoNfe kOpcoesTpNF[] = {{"0", "0 - Entrada"}, {"1", "1 - Saída"}};
inline constexpr TOpcaoNfe kOpcoesIndPag[] = {
    {"0", "0 - Pagamento à vista"}, {"1", "1 - Pagamento à prazo"}, {"2", "2 - Outros"}};
// The codes run from 1 to 9 without a gap, so the code is the position plus one: position 5 holds
// "6". The first text uses a long dash and the others a hyphen.
inline constexpr TOpcaoNfe kOpcoesTpEmis[] = {
    {"1", "1 – Normal – emissão normal"}, {"2", "2 - Contingência FS"},     {"3", "3 - Contingência SCAN"},
    {"4", "4 - Contingência DPEC"},       {"5", "5 - Contingência FS-DA"},  {"6", "6 - Contingência SVC-AN"},
    {"7", "7 - Contingência SVC-RS"},     {"8", "8 - Contingência SVC-SP"}, {"9", "9 - Contingência Offilne"}};
inline constexpr TOpcaoNfe kOpcoesFinNFe[] = {
    {"1", "1 - NF-e normal"}, {"2", "2 - NF-e complementar"}, {"3", "3 - NF-e de ajuste"}, {"4", "4 - NF-e devolução"}};
inline constexpr TOpcaoNfe kOpcoesTpImp[] = {{"1", "1 - Retrato"}, {"2", "2 - Paisagem"}};
inline constexpr TOpcaoNfe kOpcoesIndFinal[] = {{"0", "0 - Normal"}, {"1", "1 - Consumidor Final"}};
inline constexpr TOpcaoNfe kOpcoesIdDest[] = {
    {"1", "1 - Operação Interna"}, {"2", "2 - Operação Interestadual"}, {"3", "3 - Operação Exterior"}};
// The codes jump from "5" to "9": position 6 holds "9", so a combo index must be turned into
// codigo before it is stored.
inline constexpr TOpcaoNfe kOpcoesIndPres[] = {
    {"0", "0 - Não se aplica (por exemplo, Nota Fiscal complementar ou de ajuste)"},
    {"1", "1 - Operação presencial"},
    {"2", "2 - Operação não presencial, pela Internet"},
    {"3", "3 - Operação não presencial, Teleatendimento"},
    {"4", "4 - NFC-e em operação com entrega a domicílio"},
    {"5", "5 - Operação presencial, fora do estabelecimento"},
    {"9", "9 - Operação não presencial, outros"}};
// The same regime has another code in kOpcoesRegime: normal taxation is "3" here and "0" there,
// while Simples Nacional is "1" in both. Values cannot be copied from one to the other unchanged.
inline constexpr TOpcaoNfe kOpcoesCRT[] = {{"1", "1 – Simples Nacional"},
                                           {"2", "2 – Simples Nacional – excesso de sublimite de receita bruta"},
                                           {"3", "3 – Regime Normal"}};
inline constexpr TOpcaoNfe kOpcoesTipoDocumento[] = {{"1", "1 - CNPJ"}, {"2", "2 - CPF"}};
// "9" stands at position 2, after "1" and "2"; a search by code finds it, an index computed from
// the number does not.
inline constexpr TOpcaoNfe kOpcoesIndIEDest[] = {
    {"1", "1 - Contribuinte ICMS (informar a IE do destinatário)"},
    {"2", "2 - Contribuinte isento de Inscrição no cadastro de Contribuintes do ICMS"},
    {"9", "9 - Não Contribuinte, que pode ou não possuir Inscrição Estadual no Cadastro de Contribuintes do ICMS."}};
inline constexpr TOpcaoNfe kOpcoesRegime[] = {{"0", "0 - Tributação Normal"}, {"1", "1 - Simples Nacional"}};
// Codes 0 to 8 match their positions. The texts of 0, 1 and 2 refer to other entries by code (3,
// 4, 5, 8, 6 and 7), so changing a code means changing those texts too.
inline constexpr TOpcaoNfe kOpcoesOrigem[] = {
    {"0", "0 - Nacional, exceto as indicadas nos códigos 3,4,5 E 8"},
    {"1", "1 - Estrangeira - Importação direta, exceto a indicada no código 6"},
    {"2", "2 - Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7"},
    {"3", "3 - Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%"},
    {"4", "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos"},
    {"5", "5 - Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%"},
    {"6", "6 - Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX"},
    {"7", "7 - Estrangeira - Adquirida no mercado interno, sem similar nacional, constante em lista da CAMEX"},
    {"8", "8 - Naciona, mercadoria ou bem com conteúdo de importação superior a 70%"}};
// Not interchangeable with kOpcoesModBCST, where the same numbers mean other things: the
// added-value margin is "0" here and "4" there, the fixed price list (pauta) "1" here and "5"
// there.
inline constexpr TOpcaoNfe kOpcoesModBC[] = {{"0", "0 - Margem Valor Agregado (%)"},
                                             {"1", "1 - Pauta (valor)"},
                                             {"2", "2 - Preço Tabelado Máximo (valor)"},
                                             {"3", "3 - Valor da Operação"}};
// Codes have one or two digits and are not in step with the positions: position 2 holds "12".
// Sorting them as text would put "12" before "3".
inline constexpr TOpcaoNfe kOpcoesMotDesIcms[] = {
    {"3", "3=Uso na agropecuária"}, {"9", "9=Outros"}, {"12", "12=Órgão de fomento e desenvolvimento agropecuário"}};
inline constexpr TOpcaoNfe kOpcoesModBCST[] = {{"0", "0 - Preço Tabelado ou Máximo Sugerido"},
                                               {"1", "1 - Lista Negativa (valor)"},
                                               {"2", "2 - Lista Positiva (valor)"},
                                               {"3", "3 - Lista Neutra (valor)"},
                                               {"4", "4 - Margem Valor Agregado (%)"},
                                               {"5", "5 - Pauta (valor)"}};
// Shares only "9" with kOpcoesMotDesIcms. "7" exists just here, "3" and "12" just there, so a
// reason chosen for one list may have no entry in the other.
inline constexpr TOpcaoNfe kOpcoesMotDesIcmsST[] = {{"7", "7=SUFRAMA"}, {"9", "9=Outros"}};
// Letter codes: converting one to a number would give 0 for both options.
inline constexpr TOpcaoNfe kOpcoesIndEscala[] = {{"S", "S - Produzido em Escala Relevante"},
                                                 {"N", "N - Produzido em Escala NÃO Relevante"}};
inline constexpr TOpcaoNfe kOpcoesTipoCalculoIPI[] = {{"", ""}, {"0", "0 - Percentual"}, {"1", "1 - Em valor"}};
// Same codes as kOpcoesTipoCalculoIPI; only the text of "1" differs, "Dinheiro" against "Em
// valor".
inline constexpr TOpcaoNfe kOpcoesTipoCalculo[] = {{"", ""}, {"0", "0 - Percentual"}, {"1", "1 - Dinheiro"}};
inline constexpr TOpcaoNfe kOpcoesModFrete[] = {{"0", "0 - Contratação do Frete por conta do Remetente (CIF);"},
                                                {"1", "1 - Contratação do Frete por conta do Destinatário (FOB);"},
                                                {"2", "2 - Contratação do Frete por conta de Terceiros;"},
                                                {"3", "3 - Transporte Próprio por conta do Remetente;"},
                                                {"4", "4 - Transporte Próprio por conta do Destinatário;"},
                                                {"9", "9 - Sem Ocorrência de Transporte."}};
// The codes carry no leading zero ("1", not "01"), and a search must use that same form. They also
// have gaps: "5" is followed by "10" and "14" by "90".
inline constexpr TOpcaoNfe kOpcoesTPag[] = {{"1", "Dinheiro"},          {"2", "Cheque"},
                                            {"3", "Cartão de Crédito"}, {"4", "Cartão de Débito"},
                                            {"5", "Crédito Loja"},      {"10", "Vale Alimentação"},
                                            {"11", "Vale Refeição"},    {"12", "Vale Presente"},
                                            {"13", "Vale Combustível"}, {"14", "Duplicata Mercantil"},
                                            {"90", "Sem pagamento"},    {"99", "Outros"}};
inline constexpr TOpcaoNfe kOpcoesTpIntegra[] = {{"1", "1 - Integrado"}, {"2", "2 - Não integrado"}};
// "9" and "99" are different options, Cabal at position 8 and the others at position 9, so a match
// must compare the whole code and not its beginning.
inline constexpr TOpcaoNfe kOpcoesTBand[] = {
    {"1", "1 - Visa"},        {"2", "2 - Master Card"}, {"3", "3 - American Express"}, {"4", "4 - Sorocred"},
    {"5", "5 - Diners Club"}, {"6", "6 - Elo"},         {"7", "7 - Hipercard"},        {"8", "8 - Aura"},
    {"9", "9 - Cabal"},       {"99", "99 - Outros"}};
inline constexpr TOpcaoNfe kOpcoesModRefNF[] = {{"1", "1 - NF avulsa"}};
// "1" and "4" are the only codes, so position 1 holds "4". kOpcoesModRefNF also has a "1", with
// another text.
inline constexpr TOpcaoNfe kOpcoesModRefNFP[] = {{"1", "1 - NFe avulsa"}, {"4", "4 - NFe produtor"}};
// The codes mix a digit and a letter, so they have to stay text; QString::toInt on "2B" fails and
// gives 0.
inline constexpr TOpcaoNfe kOpcoesModRefECF[] = {
    {"2B", "2B - quando se tratar de Cupom Fiscal emitido por máquina registradora (não ECF)"},
    {"2C", "2C - quando se tratar de Cupom Fiscal PDV"},
    {"2D", "2D - quando se tratar de Cupom Fiscal (emitido por ECF)"}};
