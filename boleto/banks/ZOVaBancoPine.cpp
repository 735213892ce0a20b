// ZOVaBancoPine.cpp - Banco Pine (643), CNAB 400 remittance and return layout.
#include "boleto/banks/ZOVaBancoPine.h"

#include "boleto/ZOVaTabelaCodigos.h"
#include "boleto/banks/ZOVaAgenciaOperacao.h"
#include "boleto/banks/ZOVaRemessaComum.h"

namespace
{

// Return occurrences (109-110); 01 reads as a confirmed entry and converts back to 02.
constexpr TZOVaCodigoTipo kRetorno[] = {
    {2, toRetornoRegistroConfirmado},
    {1, toRetornoRegistroConfirmado},
    {3, toRetornoRegistroRecusado},
    {6, toRetornoLiquidado},
    {8, toRetornoLiquidadoEmCartorio},
    {9, toRetornoBaixaAutomatica},
    {10, toRetornoBaixaPorTerSidoLiquidado},
    {12, toRetornoAbatimentoConcedido},
    {13, toRetornoAbatimentoCancelado},
    {14, toRetornoVencimentoAlterado},
    {15, toRetornoBaixaRejeitada},
    {16, toRetornoInstrucaoRejeitada},
    {19, toRetornoRecebimentoInstrucaoProtestar},
    {20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {22, toRetornoAlteracaoSeuNumero},
    {23, toRetornoEncaminhadoACartorio},
    {24, toRetornoRecebimentoInstrucaoNaoProtestar},
    {28, toRetornoTarifaMensalLiquidacoesBancosCorrespCarteira},
    {40, toRetornoTarifaDeRelacaoDasLiquidacoes},
    {43, toRetornoBaixaPorProtesto},
    {96, toRetornoTarifaInstrucao},
    {97, toRetornoTarifaMensalBaixasCarteira},
};

constexpr TZOVaCodigoTexto kTexto[] = {
    {2, "Entrada Confirmada"},
    {3, "Entrada Rejeitada"},
    {6, "Liquidação Normal"},
    {8, "Liquidação em Cartório"},
    {9, "Baixa Automática"},
    {10, "Baixa por ter sido liquidado"},
    {12, "Confirma Abatimento"},
    {13, "Abatimento Cancelado"},
    {14, "Vencimento Alterado"},
    {15, "Baixa Rejeitada"},
    {16, "Instrução Rejeitada"},
    {19, "Confirma Recebimento de Ordem de Protesto"},
    {20, "Confirma Recebimento de Ordem de Sustação"},
    {22, "Seu número alterado"},
    {23, "Título enviado para cartório"},
    {24, "Confirma recebimento de ordem de não protestar"},
    {28, "Débito de Tarifas/Custas – Correspondentes"},
    {40, "Tarifa de Entrada (debitada na Liquidação)"},
    {43, "Baixado por ter sido protestado"},
    {96, "Tarifa Sobre Instruções – Mês anterior"},
    {97, "Tarifa Sobre Baixas – Mês Anterior"},
};

// Remittance occurrences (109-110); any other is a registration ("01").
constexpr TZOVaCodigoTipo kRemessa[] = {
    {2, toRemessaBaixar},
    {4, toRemessaConcederAbatimento},
    {5, toRemessaCancelarAbatimento},
    {6, toRemessaAlterarVencimento},
    {9, toRemessaProtestar},
    {18, toRemessaSustarProtesto},
    {10, toRemessaNaoProtestar},
    {47, toRemessaAlterarValorTitulo},
};

// Species (148-149 of the remittance, 174-175 of the return).
constexpr std::pair<std::string_view, int> kEspecies[] = {
    {"DM", 1}, {"NP", 2}, {"CH", 3}, {"LC", 4}, {"RE", 5}, {"AS", 8}, {"DS", 12}, {"CD", 31}, {"OU", 99},
};

// Rejection reasons (378-387) as the bank's manual words them.
constexpr TZOVaMotivoTexto kMotivos[] = {
    {toRetornoBaixaRejeitada, 5, "05-Solicitação de baixa para título já baixado ou liquidado"},
    {toRetornoBaixaRejeitada, 6, "06-Solicitação de baixa para título não registrado no sistema"},
    {toRetornoBaixaRejeitada, 8, "08-Solicitação de baixa para título em float"},
    {toRetornoInstrucaoRejeitada, 4, "04-Data de vencimento não numérica ou inválida"},
    {toRetornoInstrucaoRejeitada, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {toRetornoInstrucaoRejeitada, 14, "14-Registro em duplicidade"},
    {toRetornoInstrucaoRejeitada, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoInstrucaoRejeitada, 20, "20-Campo livre não informado"},
    {toRetornoInstrucaoRejeitada, 21, "21-Título não registrado no sistema"},
    {toRetornoInstrucaoRejeitada, 22, "22-Título baixado ou liquidado"},
    {toRetornoInstrucaoRejeitada, 26, "26-Espécie de documento inválida "},
    {toRetornoInstrucaoRejeitada, 27,
     "27-Instrução não aceita, por não ter sido emitida ordem de protesto ao cartório"},
    {toRetornoInstrucaoRejeitada, 28, "28-Título tem instrução de cartório ativa"},
    {toRetornoInstrucaoRejeitada, 29, "29-Título não tem instrução de carteira ativa"},
    {toRetornoInstrucaoRejeitada, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoInstrucaoRejeitada, 37, "37-Título Descontado – Instrução não permitida para a carteira"},
    {toRetornoInstrucaoRejeitada, 38,
     "38-Valor do abatimento não numérico ou maior que a soma do valor do título + permanência + multa"},
    {toRetornoInstrucaoRejeitada, 39, "39-Título em cartório"},
    {toRetornoInstrucaoRejeitada, 40, "40-Instrução recusada – Reprovado no Represamento para Análise"},
    {toRetornoInstrucaoRejeitada, 44, "44-Título zerado ou em branco; ou não numérico na remessa"},
    {toRetornoInstrucaoRejeitada, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido"},
    {toRetornoInstrucaoRejeitada, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoInstrucaoRejeitada, 57,
     "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto "
     "inválido."},
    {toRetornoInstrucaoRejeitada, 99, "99-Ocorrência desconhecida na remessa."},
    {toRetornoRegistroRecusado, 3, "03-CEP inválido – Não temos cobrador – Cobrador não Localizado "},
    {toRetornoRegistroRecusado, 4, "04-Sigla do Estado inválida "},
    {toRetornoRegistroRecusado, 5, "05-Data de Vencimento inválida ou fora do prazo mínimo s"},
    {toRetornoRegistroRecusado, 6, "06-Código do Banco inválido "},
    {toRetornoRegistroRecusado, 8, "08-Nome do sacado não informado "},
    {toRetornoRegistroRecusado, 10, "10-Logradouro não informado"},
    {toRetornoRegistroRecusado, 14, "14-Registro em duplicidade"},
    {toRetornoRegistroRecusado, 19, "19-Data de desconto inválida ou maior que a data de vencimento"},
    {toRetornoRegistroRecusado, 20, "20-Valor de IOF não numérico"},
    {toRetornoRegistroRecusado, 21, "21-Movimento para título não cadastrado no sistema "},
    {toRetornoRegistroRecusado, 22, "22-Valor de desconto + abatimento maior que o valor do título "},
    {toRetornoRegistroRecusado, 25, "25-CNPJ ou CPF do sacado inválido (aceito com restrições) "},
    {toRetornoRegistroRecusado, 26, "26-Espécie de documento inválida "},
    {toRetornoRegistroRecusado, 27, "27-Data de emissão do título inválida"},
    {toRetornoRegistroRecusado, 28, "28-Seu número não informado"},
    {toRetornoRegistroRecusado, 29, "29-CEP é igual a espaço ou zeros; ou não numérico"},
    {toRetornoRegistroRecusado, 30, "30-Valor do título não numérico ou inválido "},
    {toRetornoRegistroRecusado, 36, "36-Valor de permanência (mora) não numérico"},
    {toRetornoRegistroRecusado, 37,
     "37-Valor de permanência inconsistente, pois, dentro de um mês, será maior que o valor do título "},
    {toRetornoRegistroRecusado, 38, "38-Valor de desconto/abatimento não numérico ou inválido"},
    {toRetornoRegistroRecusado, 39, "39-Valor de abatimento não numérico"},
    {toRetornoRegistroRecusado, 42, "42-Título já existente em nossos registros. Nosso número não aceito "},
    {toRetornoRegistroRecusado, 43, "43-Título enviado em duplicidade nesse movimento "},
    {toRetornoRegistroRecusado, 44, "44-Título zerado ou em branco; ou não numérico na remessa "},
    {toRetornoRegistroRecusado, 46, "46-Título enviado fora da faixa de Nosso Número, estipulada para o cliente"},
    {toRetornoRegistroRecusado, 51, "51-Tipo/Número de Inscrição Sacador/Avalista Inválido "},
    {toRetornoRegistroRecusado, 52, "52-Sacador/Avalista não informado"},
    {toRetornoRegistroRecusado, 53, "53-Prazo de vencimento do título excede ao da contratação"},
    {toRetornoRegistroRecusado, 54, "54-Banco informado não é nosso correspondente 140-142"},
    {toRetornoRegistroRecusado, 55,
     "55-Banco correspondente informado não cobra este CEP ou não possui faixas de CEP cadastradas"},
    {toRetornoRegistroRecusado, 56, "56-Nosso número no correspondente não foi informado"},
    {toRetornoRegistroRecusado, 57,
     "57-Remessa contendo duas instruções incompatíveis – não protestar e dias de protesto ou prazo para protesto "
     "inválido"},
    {toRetornoRegistroRecusado, 58, "58-Entradas Rejeitadas – Reprovado no Represamento para Análise"},
    {toRetornoRegistroRecusado, 60, "60-CNPJ/CPF do sacado inválido – título recusado"},
    {toRetornoRegistroRecusado, 87, "87-Excede Prazo máximo entre emissão e vencimento"},
};

// A day count in its two positions: never cut.
std::string Dias(std::string_view campo, TDateTime de, TDateTime ate)
{
    return de.value() > 0 ? CnabIdentificador(campo, std::to_string(DaysBetween(de, ate)), 2) : "00";
}

} // namespace

TZOVaBancoPine::TZOVaBancoPine(TZOVaBanco &holder) : TZOVaBancoClass(holder)
{
    fpNumero = 643;
    fpDigito = 2;
    fpNome = "Pine";
    fpTamanhoMaximoNossoNum = 10;
    fpTamanhoAgencia = 4;
    fpTamanhoConta = 6;
    fpTamanhoCarteira = 3;
}

const char *TZOVaBancoPine::Banco() const
{
    return fCorrespondente ? "O Banco Pine através do Bradesco" : "O Banco Pine";
}

std::string TZOVaBancoPine::GetLocalPagamento() const
{
    return fCorrespondente ? "Pagável preferencialmente na Rede Bradesco ou Bradesco Expresso"
                           : "Canais eletrônicos, agências ou correspondentes bancários de todo o BRASIL";
}

// ----- numbers and barcode -------------------------------------------------------------------------------------

std::string TZOVaBancoPine::CalcularDigitoVerificador(const TZOVaTitulo &t) const
{
    // Modulo 10, weights 2 and 1 from the right, over agency, wallet and nosso número.
    fpModulo.CalculoPadrao();
    fpModulo.setMultiplicadorInicial(1);
    fpModulo.setMultiplicadorFinal(2);
    fpModulo.setMultiplicadorAtual(2);
    fpModulo.setFormulaDigito(frModulo10);
    fpModulo.setDocumento(Cedente().Agencia() + t.Carteira() + t.NossoNumero());
    fpModulo.Calcular();
    return std::to_string(fpModulo.DigitoFinal());
}

std::string TZOVaBancoPine::MontarCampoNossoNumero(const TZOVaTitulo &t) const
{
    return t.NossoNumero() + "-" + CalcularDigitoVerificador(t);
}

std::string TZOVaBancoPine::MontarCampoCodigoCedente(const TZOVaTitulo &) const
{
    return Cedente().Agencia() + "/" + Cedente().CodigoCedente;
}

std::string TZOVaBancoPine::MontarCodigoBarras(const TZOVaTitulo &t) const
{
    const TZOVaCedente &c = Cedente();
    return MontarCodigoBarrasComCampoLivre(
        t, ZOVaCampoLivreAgenciaOperacao(OnlyNumber(c.Agencia()), t.Carteira(), CnabDireita(Trim(c.Operacao), 7),
                                         t.NossoNumero(), CalcularDigitoVerificador(t)));
}

// ----- code tables ---------------------------------------------------------------------------------------------

TZOVaTipoOcorrencia TZOVaBancoPine::CodOcorrenciaToTipo(int codigo) const
{
    return ZOVaProcurarTipo(kRetorno, codigo).value_or(toTipoOcorrenciaNenhum);
}

std::string TZOVaBancoPine::TipoOCorrenciaToCod(TZOVaTipoOcorrencia t) const
{
    const auto codigo = ZOVaProcurarCodigo(kRetorno, t);
    return codigo ? CnabZeros(*codigo, 2) : std::string();
}

std::string TZOVaBancoPine::TipoOcorrenciaToDescricao(TZOVaTipoOcorrencia t) const
{
    const auto codigo = ZOVaProcurarCodigo(kRetorno, t);
    const char *texto = codigo ? ZOVaProcurarTexto(kTexto, *codigo) : nullptr;
    return texto ? texto : "";
}

std::string TZOVaBancoPine::CodMotivoRejeicaoToDescricao(TZOVaTipoOcorrencia t, int motivo) const
{
    const char *texto = ZOVaProcurarMotivo(kMotivos, t, motivo);
    return texto ? texto : ZOVaOutrosMotivos(motivo);
}

std::string TZOVaBancoPine::TipoOcorrenciaRemessaToCod(TZOVaTipoOcorrencia t)
{
    return CnabZeros(ZOVaProcurarCodigo(kRemessa, t).value_or(1), 2);
}

std::string TZOVaBancoPine::EspecieDocToCod(std::string_view especie)
{
    const std::string e = Trim(especie);
    for (const auto &[sigla, codigo] : kEspecies)
        if (e == sigla)
            return CnabZeros(codigo, 2);
    return e;
}

std::string TZOVaBancoPine::CodToEspecie(int codigo)
{
    for (const auto &[sigla, cod] : kEspecies)
        if (cod == codigo)
            return std::string(sigla);
    return "OU";
}

// ----- CNAB 400 ------------------------------------------------------------------------------------------------

std::string TZOVaBancoPine::CalcularNossoNumero(const TZOVaTitulo &t) const
{
    const std::string nn = Cedente().ResponEmissao == tbCliEmite
                               ? CnabIdentificador("Nosso Número", t.NossoNumero(), 10) + CalcularDigitoVerificador(t)
                               : std::string(11, '0');
    return nn + std::string(16, ' ');
}

std::string TZOVaBancoPine::CalcularCarteira(const TZOVaTitulo &) const
{
    return Cedente().ResponEmissao == tbCliEmite ? "D" : "1";
}

void TZOVaBancoPine::LerNossoNumero(const std::string &linha, TZOVaTitulo &t) const
{
    t.setNossoNumero(CnabCopy(linha, 63, 10));
}

void TZOVaBancoPine::GerarRegistroHeader400(int, TStringList &aRemessa)
{
    TZOVaRegistroCNAB r(400);
    r.Texto("01REMESSA01")
        .Brancos("COBRANCA", 15)
        .Brancos(CnabSemControle(Cedente().CodigoCedente), 20)
        .Brancos(CnabSemControle(Cedente().Nome), 30)
        .Texto("643")
        .Brancos("BANCO PINE", 15)
        .Data(Hoje(), "ddmmyy")
        .Espacos(294)
        .Texto("000001");
    aRemessa.Add(r.FimMaiusculas());
}

std::string TZOVaBancoPine::MontarPosicoesSacador(const TZOVaTitulo &t, bool mensagem) const
{
    if (mensagem)
        return CnabBrancos(t.Mensagem.Count() > 0 ? CnabSemControle(t.Mensagem[0]) : std::string(), 40);
    return CnabBrancos(CnabSemControle(t.Sacado.SacadoAvalista.NomeAvalista), 40);
}

std::string TZOVaBancoPine::MontarRegistroMensagens(const TZOVaTitulo &t, bool mensagem, size_t linhas) const
{
    // With the flag the first line went to the detail; lines past the fifth are not sent.
    const size_t primeira = mensagem ? 1 : 0;
    if (t.Mensagem.Count() <= primeira)
        return {};
    TZOVaRegistroCNAB r(400);
    r.Texto("20");
    for (size_t i = primeira; i < 5; ++i)
        r.Brancos(i < t.Mensagem.Count() ? CnabSemControle(t.Mensagem[i]) : std::string(), 69);
    r.Espacos(394 - r.Posicao()).Zeros(int64_t(linhas) + 1, 6);
    return r.FimMaiusculas();
}

std::string TZOVaBancoPine::MontarRegistroSacador(const TZOVaTitulo &t, size_t linhas) const
{
    const TZOVaSacadoAvalista &a = t.Sacado.SacadoAvalista;
    TZOVaRegistroCNAB r(400);
    r.Texto("5")
        .Espacos(120)
        .Texto(a.Pessoa == pFisica ? "01" : "02")
        .ZerosDigitos(a.CNPJCPF, 14)
        .Brancos(CnabSemControle(a.Logradouro + " " + a.Numero + " " + a.Complemento), 40)
        .Brancos(CnabSemControle(a.Bairro), 12)
        .ZerosDigitos(a.CEP, 8)
        .Brancos(CnabSemControle(a.Cidade), 15)
        .Brancos(CnabSemControle(a.UF), 2)
        .Espacos(180)
        .Zeros(int64_t(linhas) + 1, 6);
    return r.FimMaiusculas();
}

void TZOVaBancoPine::GerarRegistroTransacao400(TZOVaTitulo &t, TStringList &aRemessa)
{
    ZOVaExigirDatasTitulo(t);
    const TZOVaCedente &c = Cedente();
    const TZOVaSacado &s = t.Sacado;
    const std::string especie = EspecieDocToCod(t.EspecieDoc);
    if (especie.size() > 2)
        throw EZOVaBoletoException("Espécie do documento com mais de duas posições: " + especie);
    if (Trim(s.UF).size() > 2)
        throw EZOVaBoletoException("UF do sacado com mais de duas posições: " + s.UF);
    std::string multa = "0" + std::string(13, '0') + "00";
    if (t.PercentualMulta > 0)
        multa = (t.MultaValorFixo ? "1" + CnabZeros(CnabCentesimos(t.PercentualMulta), 13)
                                  : "2" + CnabZeros(CnabCentesimos(t.PercentualMulta * 100), 13)) +
                Dias("Dias de multa", t.DataMulta, t.Vencimento());
    const bool mensagem = Trim(t.Instrucao1) == "94" || Trim(t.Instrucao2) == "94";
    const bool desconto = t.ValorDesconto > 0 && t.DataDesconto.value() > 0;

    TZOVaRegistroCNAB r(400);
    r.Texto("1")
        .Texto(c.TipoInscricao == pFisica ? "01" : "02")
        .ZerosDigitos(c.CNPJCPF(), 14)
        .Brancos(CnabSemControle(c.CodigoCedente), 20)
        .Brancos(CnabSemControle(t.NumeroDocumento), 25)
        .Texto(CalcularNossoNumero(t))
        .Texto(multa)
        .Espacos(2)
        .Texto(CalcularCarteira(t))
        .Texto(TipoOcorrenciaRemessaToCod(t.OcorrenciaOriginal.Tipo))
        .Brancos(CnabSemControle(Trim(t.SeuNumero).empty() ? t.NumeroDocumento : t.SeuNumero), 10)
        .Data(t.Vencimento(), "ddmmyy")
        .Valor(t.ValorDocumento(), 13)
        .Zeros(fpNumero, 3)
        .Texto("00000")
        .Brancos(especie, 2)
        .Texto(t.Aceite == atSim ? "A" : "N")
        .Data(t.DataDocumento, "ddmmyy")
        .Identificador("Instrução 1", Trim(t.Instrucao1), 2)
        .Identificador("Instrução 2", Trim(t.Instrucao2), 2)
        .Valor(t.ValorMoraJuros, 13)
        .Data(desconto ? t.DataDesconto : TDateTime(), "ddmmyy")
        .Valor(t.ValorDesconto, 13)
        .Valor(t.ValorIOF, 13)
        .Valor(t.ValorAbatimento, 13)
        .Texto(s.Pessoa == pFisica ? "01" : "02")
        .ZerosDigitos(s.CNPJCPF, 14)
        .Brancos(CnabSemControle(s.NomeSacado), 30)
        .Espacos(10)
        .Brancos(CnabSemControle(s.Logradouro + " " + s.Numero + " " + s.Complemento), 40)
        .Brancos(CnabSemControle(s.Bairro), 12)
        .BrancosEsq(OnlyNumber(s.CEP), 8)
        .Brancos(CnabSemControle(s.Cidade), 15)
        .Brancos(Trim(s.UF), 2)
        .Texto(MontarPosicoesSacador(t, mensagem))
        .Texto(Dias("Dias de protesto", t.DataProtesto(), t.Vencimento()))
        .Texto("0")
        .Zeros(int64_t(aRemessa.Count()) + 1, 6);
    aRemessa.Add(r.FimMaiusculas());
    if (std::string m = MontarRegistroMensagens(t, mensagem, aRemessa.Count()); !m.empty())
        aRemessa.Add(std::move(m));
    if (!fCorrespondente && !Trim(s.SacadoAvalista.NomeAvalista).empty())
        aRemessa.Add(MontarRegistroSacador(t, aRemessa.Count()));
    if (t.ListaDadosNFe.Count() > 0)
        ZOVaRegistrosNFe400(t, aRemessa, true);
}

// No CNAB 240 layout of its own: the file is refused at its header, before any title.
std::string TZOVaBancoPine::GerarRegistroHeader240(int)
{
    throw EZOVaBoletoException(std::string(Banco()) + " não tem layout de remessa CNAB240: use o CNAB400");
}

std::string TZOVaBancoPine::GerarRegistroTransacao240(TZOVaTitulo &t)
{
    return GerarRegistroHeader240(IndiceTitulo(t));
}

void TZOVaBancoPine::LerRetorno240(const TStringList &aRetorno)
{
    TZOVaBancoClass::LerRetorno240(aRetorno); // no layout of its own: the FEBRABAN return
}

void TZOVaBancoPine::LerRetorno400(const TStringList &aRetorno)
{
    DOZErUrozor &b = Boleto();
    TZOVaCedente &ced = Cedente();
    // The files are Pine's, also for the titles collected through Bradesco.
    if (aRetorno.Count() == 0 || CnabLerInt(aRetorno[0], 77, 3, -1) != 643)
        throw EZOVaBoletoException(b.NomeArqRetorno + "não é um arquivo de retorno do Banco Pine");
    if (aRetorno.Count() < 2)
        throw EZOVaBoletoException(b.NomeArqRetorno + ": arquivo de retorno sem registro de detalhe");
    const std::string &h = aRetorno[0];
    const std::string codigo = CnabLerTexto(h, 27, 20);
    const std::string nome = CnabLerTexto(h, 47, 30);
    b.NumeroArquivo = int(CnabLerNumero(h, 109, 5));
    b.DataArquivo = CnabLerData(h, 95, 6);
    const std::string &l1 = aRetorno[1];
    const bool cpf = CnabLerNumero(l1, 2, 2) == 1;
    const std::string documento = cpf ? CnabCopy(l1, 7, 11) : CnabCopy(l1, 4, 14);
    ValidarDadosRetorno("", "", OnlyNumber(documento), false);
    if (!b.LeCedenteRetorno && codigo != Trim(ced.CodigoCedente))
        throw EZOVaBoletoException("Código da Empresa do arquivo inválido " + codigo + " c:" + ced.CodigoCedente);
    ced.TipoInscricao = cpf ? pFisica : pJuridica;
    if (b.LeCedenteRetorno)
    {
        ced.setCNPJCPF(documento);
        ced.CodigoCedente = codigo;
        ced.Nome = nome;
    }

    b.ListadeBoletos.Clear();
    for (size_t i = 1; i + 1 < aRetorno.Count(); ++i)
    {
        const std::string &l = aRetorno[i];
        if (CnabCopy(l, 1, 1) != "1")
            continue;
        TZOVaTitulo &t = b.CriarTituloNaLista();
        t.NumeroDocumento = CnabCopy(l, 38, 25);
        t.SeuNumero = CnabCopy(l, 117, 10);
        t.setCarteira(CnabCopy(l, 83, 3));
        t.EspecieDoc = CodToEspecie(int(CnabLerNumero(l, 174, 2)));
        LerNossoNumero(l, t);
        const std::string carac = CnabCopy(l, 108, 1);
        t.CaracTitulo = carac == "1" ? tcSimples : carac == "2" ? tcVinculada : carac == "3" ? tcCaucionada : tcDireta;
        t.setValorDocumento(CnabLerValor(l, 153, 13));
        t.ValorAbatimento = CnabLerValor(l, 228, 13);
        t.ValorDesconto = CnabLerValor(l, 241, 13);
        t.ValorPago = CnabLerValor(l, 254, 13);
        t.ValorMoraJuros = CnabLerValor(l, 267, 13);
        t.ValorRecebido = t.ValorPago + t.ValorMoraJuros;
        if (CnabCopy(l, 147, 2) != "00")
            t.setVencimento(CnabLerData(l, 147, 6));
        if (CnabCopy(l, 386, 2) != "00")
            t.DataCredito = CnabLerData(l, 386, 6);
        const int ocorrencia = int(CnabLerNumero(l, 109, 2));
        LerOcorrencia(t.OcorrenciaOriginal, ocorrencia);
        t.DataOcorrencia = CnabLerData(l, 111, 6);
        if (ocorrencia == 3 || ocorrencia == 15 || ocorrencia == 16)
            for (size_t m = 0; m < 5; ++m)
            {
                const std::string motivo = CnabCopy(l, 378 + 2 * m, 2);
                if (CnabLerInt(motivo, 1, 2) > 0) // a letter code is passed over
                    AdicionarMotivo(t, motivo);
            }
    }
}
