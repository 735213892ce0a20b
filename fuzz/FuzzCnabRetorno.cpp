// FuzzCnabRetorno.cpp - the CNAB 240 and 400 return readers, through the boleto component and the banks' factory.
//
// The first line's width picks the layout. The text is read once per issuer below; the one that takes the issuer
// and the bank from the file has the factory create that bank's class. The component answers bad files with
// EZOVaBoletoException; its field readers give 0 or empty text for what they cannot read.
#include <string>

#include "FuzzAlvo.h"
#include "boleto/ZOVaBoleto.h"
#include "boleto/ZOVaCnab.h"
#include "boleto/banks/ZOVaBancoFactory.h"

namespace
{
// The issuers of the bank tests: a Bradesco one that refuses a file of another issuer, and a Banco do Brasil one
// that takes issuer and bank from the file.
struct TEmissor
{
    TZOVaTipoCobranca banco;
    const char *nome, *agencia, *agenciaDigito, *conta, *contaDigito, *codigoCedente, *convenio, *modalidade;
    bool leCedenteRetorno;
};
constexpr TEmissor kEmissores[] = {
    {cobBradesco, "Padaria São José Ltda", "2949", "1", "6580", "7", "4271", "", "", false},
    {cobBancoDoBrasil, "Agropecuária Boa Vista Ltda", "1234", "3", "56789", "0", "", "1207113", "019", true},
};

void Ler(const TEmissor &e, const std::string &dados)
{
    DOZErUrozor boleto{ZOVaCriarBancoClass};
    boleto.Agora = [] { return EncodeDateTime(2025, 3, 25, 10, 30, 15); };
    boleto.Banco().setTipoCobranca(e.banco);
    boleto.LeCedenteRetorno = e.leCedenteRetorno;
    TZOVaCedente &c = boleto.Cedente();
    c.Nome = e.nome;
    c.TipoInscricao = pJuridica;
    c.setCNPJCPF("11.222.333/0001-81");
    c.setAgencia(e.agencia);
    c.AgenciaDigito = e.agenciaDigito;
    c.setConta(e.conta);
    c.ContaDigito = e.contaDigito;
    c.CodigoCedente = e.codigoCedente;
    c.Convenio = e.convenio;
    c.Modalidade = e.modalidade;
    try
    {
        boleto.LerRetorno(&dados);
    }
    catch (const EZOVaBoletoException &)
    {
        return;
    }
    // What was read is shown to the user: every title's occurrence must have its description.
    for (const TZOVaTitulo &t : boleto.ListadeBoletos)
        (void)t.OcorrenciaOriginal.Descricao();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string dados = Entrada(data, size);
    for (const TEmissor &e : kEmissores)
        Ler(e, dados);
    return 0;
}
