// ZOVaBancoSafra.cpp - Banco Safra (422): boleto, CNAB 400 remittance and return, code tables.
#include "boleto/banks/ZOVaBancoSafra.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrence codes (109-110) and their texts, from Safra's CNAB 400 collection manual.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {4, toRetornoTransferenciaCarteiraEntrada},
    {5, toRetornoTransferenciaCarteiraBaixa},
    {6, toRetornoLiquidado},
    {7, toRetornoLiquidadoParcialmente},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixadoInstAgencia},
    {11, toRetornoTituloEmSer},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoLiquidadoEmCartorio},
    {16, toRetornoBaixadoFrancoPagamento},
    {17, toRetornoEntradaBorderoManual},
    {18, toRetornoAlteracaoUsoCedente},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {21, toRetornoTransferenciaCedente},
    {23, toRetornoEncaminhadoACartorio},
    {40, toRetornoBaixaPorProtesto},
    {41, toRetornoLiquidadoAposBaixaOuNaoRegistro},
    {42, toRetornoRetiradoDeCartorio},
    {43, toRetornoDespesaCartorio},
    {44, toRetornoDebitoDiretoAutorizado},
    {45, toRetornoDebitoDiretoNaoAutorizado},
    {51, toRetornoRecebimentoInstrucaoAlterarValorTitulo},
    {52, toRetornoAlteracaoDataEmissao},
    {53, toRetornoAlteracaoEspecie},
    {54, toRetornoAlteracaoSeuNumero},
    {60, toRetornoEqualizacaoVendor},
    {77, toRetornoRecebimentoInstrucaoAlterarJuros},
};

constexpr TZOVaCodigoTexto kDescricoes[] = {
    {2, "02-ENTRADA CONFIRMADA"},
    {3, "03-ENTRADA REJEITADA"},
    {4, "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)"},
    {5, "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)"},
    {6, "06-LIQUIDAÇÃO NORMAL"},
    {7, "07-LIQUIDAÇÃO PARCIAL"},
    {9, "09-BAIXADO AUTOMATICAMENTE"},
    {10, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)"},
    {12, "12-ABATIMENTO CONCEDIDO"},
    {13, "13-ABATIMENTO CANCELADO"},
    {14, "14-VENCIMENTO ALTERADO"},
    {15, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO"},
    {17, "17-ENTRADA POR BORDERO MANUAL"},
    {18, "18-ALTERACAO DE USO DO CEDENTE"},
    {19, "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO"},
    {20, "20-CONFIRMAÇÃO DE SUSTAR PROTESTO"},
    {21, "21-TRANSFERÊNCIA DE CEDENTE"},
    {23, "23-TÍTULO ENVIADO A CARTÓRIO"},
    {40, "40-BAIXA DE TÍTULO PROTESTADO"},
    {41, "41-LIQUIDAÇÃO DE TÍTULO BAIXADO"},
    {42, "42-TÍTULO RETIRADO DO CARTÓRIO"},
    {43, "43-DESPESA DE CARTÓRIO"},
    {44, "44-ACEITE DO TÍTULO DDA PELO SACADO"},
    {45, "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO"},
    {51, "51-VALOR DO TÍTULO ALTERADO"},
    {52, "52-ACERTO DE DATA DE EMISSAO"},
    {53, "53-ACERTO DE COD ESPECIE DOCTO"},
    {54, "54-ALTERACAO DE SEU NUMERO"},
    {60, "60-EQUALIZACAO VENDOR"},
    {77, "77-ALT. INSTR. COBR. - JUROS"},
};

// Remittance occurrence codes (109-110), both ways; "01" registers.
constexpr TZOVaCodigoTipo kRemessa[] = {
    {1, toRemessaRegistrar},
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {7, toRemessaAlterarExclusivoCliente},
    {8, toRemessaAlterarNumeroControle},
    {9, toRemessaProtestar},
    {10, toRemessaNaoProtestar},
    {11, toRemessaNaoCobrarJurosMora},
    {16, toRemessaCobrarJurosMora},
    {31, toRemessaAlterarValorTitulo},
};

// Reasons of a rejected entry (105-107) whose texts Safra's manual gives; any other code is "Outros Motivos".
constexpr TZOVaCodigoTexto kMotivos[] = {
    {1, "001-MOEDA INVÁLIDA"},
    {4, "004-TIPO DE IOF. INVÁLIDO PARA CPBRANÇA DE SEGUROS"},
    {8, "008-VALOR JUROS AO DIA MAIOR QUE 5% DO VALOR DO TÍTULO"},
    {12, "012-CEP DE CIDADE INEXISTENTE"},
    {13, "013 - CEP FORA DE FAIXA DA CIDADE"},
    {14, "014 - UF INVALIDO PARA CEP DA CIDADE"},
    {16, "016 - CEP NÃO CONSTA NA TABELA SAFRA"},
    {17, "017 - CEP NÃO CONSTA TABELA BCO. CORRESPONDENTE"},
    {28, "028 - NOSSO NÚMERO NÃO NUMÉRICO OU ZERADO"},
    {29, "029 - NOSSO NÚMERO COM DÍGITO DE CONTROLE ERRADO"},
    {63, "063 - Carteira inválida para Cobrança Direta"},
    {65, "065 - OPERAÇÃO / Título JÁ EXISTENTE"},
    {74, "074 - TÍTULO FORA DE SEQÜÊNCIA"},
    {80, "080 - TÍTULO JÁ Baixado"},
    {85, "085 - CÓDIGO OPERAÇÃO COM PCB INVÁLIDO (OPERAÇÃO INVÁLIDA P/ CARTEIRA)"},
    {99, "099 - INCLUSÃO DE TERCEIRA MOEDA INVÁLIDA"},
    {115, "115 - ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"},
};

struct TEspecieSafra
{
    std::string_view Especie, Codigo;
};
constexpr TEspecieSafra kEspecies[] = {{"DM", "01"}, {"NP", "02"}, {"NS", "03"}, {"RC", "05"}, {"DS", "09"}};

std::string NossoNumero9(const TZOVaTitulo &t)
{
    return CnabZeros(CnabDireita(t.NossoNumero(), 9), 9);
}

std::string Agencia4(const TZOVaCedente &c)
{
    return CnabZeros(CnabDireita(c.Agencia(), 4), 4);
}

} // namespace

std::string ZOVaEspecieSafra(std::string_view especie, std::string_view outra)
{
    for (const auto &e : kEspecies)
        if (especie == e.Especie)
            return std::string(e.Codigo);
    return std::string(outra);
}

TZOVaBancoSafra::TZOVaBancoSafra(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 422;
    fpDigito = 7;
    fpNome = "Banco Safra";
    fpTamanhoMaximoNossoNum = 9;
    fpTamanhoAgencia = 5;
    fpTamanhoConta = 8;
    fpTamanhoCarteira = 1;
}

std::string TZOVaBancoSafra::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    fpModulo.CalculoPadrao();
    fpModulo.setDocumento(t.NossoNumero());
    fpModulo.Calcular();
    const int resto = fpModulo.ModuloFinal();
    return resto == 0 ? "1" : resto == 1 ? "0" : std::to_string(11 - resto);
}

std::string TZOVaBancoSafra::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const char *texto = ZOVaProcurarTexto(kDescricoes, int(CnabNumero(TipoOCorrenciaToCod(t))));
    return texto ? texto : "";
}

TZOVaTipoOcorrencia TZOVaBancoSafra::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toRetornoOutrasOcorrencias);
}

std::string TZOVaBancoSafra::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRetorno, t).value_or(2), 2);
}

std::string TZOVaBancoSafra::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    if (t != toRetornoRegistroRecusado)
        return "";
    const char *texto = ZOVaProcurarTexto(kMotivos, motivo);
    return texto ? texto : CnabZeros(motivo, 3) + " - Outros Motivos";
}

TZOVaTipoOcorrencia TZOVaBancoSafra::CodOcorrenciaToTipoRemessa(int codigo) const
{
    return ZOVaProcurarTipo(kRemessa, codigo).value_or(toRemessaRegistrar);
}

std::string TZOVaBancoSafra::CodigoRemessa(const TZOVaTitulo &t) const
{
    return CnabZeros(ZOVaProcurarCodigo(kRemessa, t.OcorrenciaOriginal.Tipo).value_or(1), 2);
}

std::string TZOVaBancoSafra::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    // The account is written as held: a free field of another width than 25 would move the nosso número.
    const std::string campoLivre = "7" + Agencia4(c) + CnabIdentificador("Dígito da Agência", c.AgenciaDigito, 1) +
                                   CnabIdentificador("Conta", c.Conta(), 8) +
                                   CnabIdentificador("Dígito da Conta", c.ContaDigito, 1) + NossoNumero9(t) + "2";
    return MontarCodigoBarrasComCampoLivre(t, campoLivre);
}

std::string TZOVaBancoSafra::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return NossoNumero9(t);
}

std::string TZOVaBancoSafra::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    const TZOVaCedente &c = Cedente();
    return Agencia4(c) + CnabZeros(c.AgenciaDigito, 1) + " / " + CnabZeros(c.Conta(), 8) + CnabZeros(c.ContaDigito, 1);
}

std::string ZOVaHeaderSafra400(const TZOVaCedente &c, TDateTime hoje, int numeroRemessa)
{
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Identificador("Código do Cedente", c.CodigoCedente, 14)
        .Espacos(6)
        .Brancos(CnabSemControle(c.Nome), 30)
        .Texto("422")
        .Brancos("BANCO SAFRA", 15)
        .Data(hoje, "ddmmyy")
        .Espacos(291)
        .Zeros(numeroRemessa, 3)
        .Texto("000001");
    return r.FimMaiusculas();
}

std::string ZOVaTrailerSafra400(int64_t quantidade, int64_t totalCentavos, int numeroRemessa, size_t linhas)
{
    TZOVaRegistroCNAB r(400);
    r.Texto("9")
        .Espacos(367)
        .Zeros(quantidade, 8)
        .Zeros(totalCentavos, 15)
        .Zeros(numeroRemessa, 3)
        .Zeros(int64_t(linhas) + 1, 6);
    return r.FimMaiusculas();
}

void ZOVaSacadoSafra400(TZOVaRegistroCNAB &r, const TZOVaSacado &s, std::string_view cep, int numeroRemessa,
                        size_t linhas)
{
    r.Texto(s.Pessoa == pFisica     ? "01"
            : s.Pessoa == pJuridica ? "02"
                                    : "03")
        .Zeros(OnlyNumber(s.CNPJCPF), 14)
        .Brancos(CnabSemControle(s.NomeSacado), 40)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero), 40)
        .Brancos(CnabSemControle(s.Bairro), 10)
        .Espacos(2)
        .Brancos(cep, 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(CnabSemControle(s.UF), 2)
        .Brancos(CnabSemControle(s.SacadoAvalista.NomeAvalista), 30)
        .Espacos(7)
        .Texto("422")
        .Zeros(numeroRemessa, 3)
        .Zeros(int64_t(linhas) + 1, 6);
}

void TZOVaBancoSafra::GerarRegistroHeader400(int numeroRemessa, TStringList &aRemessa)
{
    fQuantidade400 = 0;
    fTotal400 = 0;
    fNumeroRemessa = numeroRemessa;
    aRemessa.Add(ZOVaHeaderSafra400(Cedente(), Hoje(), numeroRemessa));
}

void TZOVaBancoSafra::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string ocorrencia = CodigoRemessa(t);
    const int instrucao3 = ValorInteiro(t.Instrucao3);

    const std::string especie = ZOVaEspecieSafra(Trim(t.EspecieDoc), Trim(t.EspecieDoc));

    const auto comeca16 = [](const std::string &i) { return i.compare(0, 2, "16") == 0; };
    const bool multa =
        ocorrencia == "01" && t.PercentualMulta > 0 && (comeca16(t.Instrucao1) || comeca16(t.Instrucao2));
    if (multa && t.DataMulta.value() <= 0)
        throw EZOVaBoletoException("Título " + t.NumeroDocumento + " com multa sem data da multa");

    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .Zeros(OnlyNumber(c.CNPJCPF()), 14)
        .Texto(Agencia4(c))
        .Identificador("Dígito da Agência", c.AgenciaDigito, 1)
        .Identificador("Conta", c.Conta(), 8)
        .Identificador("Dígito da Conta", c.ContaDigito, 1)
        .Espacos(6)
        .Brancos(CnabSemControle(t.SeuNumero), 25)
        .Texto(NossoNumero9(t))
        .Espacos(30)
        .Texto("0")
        .Texto("00")
        .Espacos(1)
        .Zeros(int64_t(instrucao3), 2)
        .Identificador("Carteira", t.Carteira(), 1)
        .Texto(ocorrencia)
        .Brancos(CnabSemControle(t.NumeroDocumento), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Texto("422")
        .Texto("00000")
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Identificador("Instrução 1", Trim(t.Instrucao1), 2)
        .Texto(instrucao3 > 0 ? "10" : CnabIdentificador("Instrução 2", Trim(t.Instrucao2), 2))
        .Valor(t.ValorMoraJuros, 13)
        .Data(t.DataDesconto, "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13);
    if (multa)
        r.Data(t.DataMulta, "ddmmyy").Zeros(CnabCentesimos(t.PercentualMulta), 4).Texto("000");
    else
        r.Valor(t.ValorAbatimento, 13);
    ZOVaSacadoSafra400(r, s, CnabSemControle(s.CEP), fNumeroRemessa, aRemessa.Count());
    aRemessa.Add(r.Fim());
    fTotal400 += CnabCentavos(t.ValorDocumento());
    ++fQuantidade400;
}

void TZOVaBancoSafra::GerarRegistroTrailler400(TStringList &aRemessa)
{
    aRemessa.Add(ZOVaTrailerSafra400(fQuantidade400, fTotal400, fNumeroRemessa, aRemessa.Count()));
}

std::string TZOVaBancoSafra::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException("A remessa CNAB240 do Banco Safra ainda não é gerada: use o CNAB400");
}

std::string TZOVaBancoSafra::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoSafra::LerRetorno240(const TStringList &)
{
    throw EZOVaBoletoException("O retorno CNAB240 do Banco Safra ainda não é lido: use o CNAB400");
}

void TZOVaBancoSafra::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &c = Cedente();
    ValidarBancoRetorno(aRetorno.Count() > 0 ? int(CnabLerInt(aRetorno[0], 77, 3, -1)) : -1);
    b.ListadeBoletos.Clear();
    // The beneficiary's data come from the first detail: a file of header and trailer only has no titles.
    if (aRetorno.Count() < 3)
        return;
    const std::string &header = aRetorno[0];
    const std::string &primeiro = aRetorno[1];
    const std::string codigoEmpresa = Trim(CnabCopy(header, 27, 14));
    const std::string nome = CnabLerTexto(header, 47, 30);
    b.DataArquivo = CnabLerData(header, 95, 6);
    b.NumeroArquivo = int(CnabLerInt(header, 392, 3));

    const std::string agencia = Trim(CnabCopy(primeiro, 18, 5));
    const std::string agenciaDigito = Trim(CnabCopy(primeiro, 22, 1));
    const std::string conta = Trim(CnabCopy(primeiro, 23, 8));
    const std::string contaDigito = CnabCopy(primeiro, 31, 1);
    ValidarDadosRetorno(agencia, conta, "", false);
    if (!b.LeCedenteRetorno && codigoEmpresa != CnabZeros(c.CodigoCedente, 14))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido");
    c.TipoInscricao = CnabLerInt(primeiro, 2, 2) == 1 ? pFisica : pJuridica;
    if (b.LeCedenteRetorno)
    {
        try
        {
            c.setCNPJCPF(CnabCopy(primeiro, 4, 14));
        }
        catch (const EZOVaBoletoException &)
        {
            // an invalid document in the file keeps the one the issuer has
        }
        c.CodigoCedente = codigoEmpresa;
        c.Nome = nome;
        c.setAgencia(agencia);
        c.AgenciaDigito = agenciaDigito;
        c.setConta(conta);
        c.ContaDigito = contaDigito;
    }

    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.SeuNumero = CnabCopy(l, 38, 25);
        t.setNossoNumero(CnabCopy(l, 63, 9));
        t.setCarteira(CnabCopy(l, 108, 1));
        const int codigo = int(CnabLerInt(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, codigo);
        if (codigo == 3) // only a rejected entry carries its reason (105-107)
            AdicionarMotivo(t, CnabCopy(l, 105, 3));
        t.NumeroDocumento = CnabCopy(l, 117, 10);
        LerValoresRetorno400(t, l);
        t.EspecieDoc = CnabCopy(l, 174, 2);
        t.ValorDespesaCobranca = CnabLerValor(l, 176, 13);
        t.ValorOutrasDespesas = CnabLerValor(l, 189, 13);
        if (CnabCopy(l, 296, 2) != "00")
            t.DataCredito = CnabLerData(l, 296, 6);
    }
}
