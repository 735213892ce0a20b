// ZOVaBoletoRemessa.cpp - remittance and return driver of the boleto component, and its shared services.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "boleto/ZOVaBancoClass.h"
#include "boleto/ZOVaBoleto.h"

namespace
{

constexpr const char *kCRLF = "\r\n";

// Return files come as the banks' systems and the ways they travel leave them: CR LF, LF or CR line ends (a CR
// before the LF belongs to the line end), a DOS end-of-file mark, blank lines after the trailer.
std::vector<std::string> LinhasRetorno(std::string_view dados)
{
    while (!dados.empty() && (dados.back() == '\x1A' || dados.back() == '\n' || dados.back() == '\r'))
        dados.remove_suffix(1);
    const char fim = dados.find('\n') != std::string_view::npos ? '\n' : '\r';
    std::vector<std::string> linhas;
    size_t i = 0;
    while (i <= dados.size() && !dados.empty())
    {
        size_t f = dados.find(fim, i);
        if (f == std::string_view::npos)
            f = dados.size();
        std::string_view l = dados.substr(i, f - i);
        while (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        linhas.emplace_back(l);
        i = f + 1;
    }
    while (!linhas.empty() && linhas.back().find_first_not_of(" \x1A") == std::string::npos)
        linhas.pop_back();
    return linhas;
}

std::string FormatarValor(Currency v)
{
    return "R$ " + v.toText(2, ',', '.');
}

std::string FormatarTaxa(Currency v)
{
    std::string s = v.toText(4, ',');
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == ',')
        s.pop_back();
    return s;
}

int DiasEntre(TDateTime a, TDateTime b)
{
    return int(std::abs(std::floor(b.value()) - std::floor(a.value())));
}

// A title is an object of its own of some two kilobytes, and ten thousand of them pass the caches: while one title
// is written, the lines of the next that the writers read are asked for, so its fields are at hand when its turn
// comes (the rest of the object, return and printing data, would only take memory bandwidth).
void Antecipar(const TListadeBoletos &lista, size_t i)
{
    if (i >= lista.Count())
        return;
    const TZOVaTitulo &t = lista[i];
    const char *const p = reinterpret_cast<const char *>(&t);
    // The span is a constant of the class: the loop unrolls into the prefetches alone.
#pragma GCC unroll 32
    for (size_t b = 0; b < t.CamposDeRemessa(); b += 64)
        __builtin_prefetch(p + b);
}

// The check of every title before the first record reads only its numbers: those are asked for some titles
// ahead, and the rest of each title waits for its record.
void AnteciparNumero(const TListadeBoletos &lista, size_t i)
{
    if (i >= lista.Count())
        return;
    const TZOVaTitulo &t = lista[i];
    __builtin_prefetch(&t.NossoNumero());
    __builtin_prefetch(&t.Carteira());
    __builtin_prefetch(&t.RecusaNossoNumero());
}

struct FecharArquivo
{
    void operator()(std::FILE *f) const { std::fclose(f); }
};

} // namespace

// ----- remittance ----------------------------------------------------------------------------------------------

void DOZErUrozor::MontarRemessa(int NumeroRemessa, std::string &arquivo)
{
    TZOVaBancoClass &banco = Banco().BancoClass();
    AvisosRemessa.Clear();
    // Every title is checked before the first record: a file is made for all titles or for none, and a fault of
    // the issuer's numbers (which the header carries too) is reported with the title it stops.
    ZOVaNoTitulo(ListadeBoletos[0], [&] { banco.ConferirTitulo(ListadeBoletos[0], false); });
    for (size_t i = 0; i < ListadeBoletos.Count(); ++i)
    {
        AnteciparNumero(ListadeBoletos, i + 8);
        const TZOVaTitulo &t = ListadeBoletos[i];
        ZOVaNoTitulo(t, [&] { banco.ConferirNumeroTitulo(t, false); });
    }
    banco.IniciarRemessa();

    // The file grows as the writers hand over their records; a record of another width than the layout's is a
    // writer's fault, reported with the title it was writing.
    const size_t largura = LayoutRemessa == c240 ? 240 : 400;
    arquivo.clear();
    arquivo.reserve((largura + 2) * (ListadeBoletos.Count() * (LayoutRemessa == c240 ? 3 : 1) + 4));
    TZOVaArquivoCnab registros(arquivo, largura);
    if (LayoutRemessa == c240)
    {
        registros.Acrescentar(banco.GerarRegistroHeader240(NumeroRemessa));
        for (size_t i = 0; i < ListadeBoletos.Count(); ++i)
        {
            Antecipar(ListadeBoletos, i + 1);
            TZOVaTitulo &t = ListadeBoletos[i];
            ZOVaNoTitulo(t, [&] { registros.Acrescentar(banco.GerarRegistroTransacao240(t)); });
        }
        registros.Acrescentar(banco.GerarRegistroTrailler240(registros.Lista()));
    }
    else
    {
        banco.GerarRegistroHeader400(NumeroRemessa, registros.Lista());
        registros.Receber(banco.LarguraHeader400());
        for (size_t i = 0; i < ListadeBoletos.Count(); ++i)
        {
            Antecipar(ListadeBoletos, i + 1);
            TZOVaTitulo &t = ListadeBoletos[i];
            ZOVaNoTitulo(t, [&] { banco.EscreverTransacao400(t, registros); });
        }
        banco.EscreverTrailler400(registros);
    }
    if (RemoveAcentosArqRemessa)
        CnabRemoverAcentosAnsi(arquivo);
}

std::string DOZErUrozor::GerarRemessaStream(int NumeroRemessa, std::string &Stream)
{
    if (ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    const std::string path = NomeArqRemessa.empty() ? Banco().CalcularNomeArquivoRemessa()
                                                    : (std::filesystem::path(DirArqRemessa) / NomeArqRemessa).string();
    // Written into the caller's string, whose memory a caller making one file after another keeps warm; a
    // remittance that fails leaves it empty, never half written.
    try
    {
        MontarRemessa(NumeroRemessa, Stream);
    }
    catch (...)
    {
        Stream.clear();
        throw;
    }
    return path;
}

std::string DOZErUrozor::GerarRemessa(int NumeroRemessa)
{
    if (ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Lista de Boletos está vazia");
    ChecarDadosObrigatorios();
    std::error_code ec;
    if (!DirArqRemessa.empty())
        std::filesystem::create_directories(DirArqRemessa, ec);
    if (!DirArqRemessa.empty() && !std::filesystem::is_directory(DirArqRemessa, ec))
        throw EZOVaBoletoException(std::string("Diretório inválido:") + kCRLF + DirArqRemessa);

    std::string conteudo;
    MontarRemessa(NumeroRemessa, conteudo);
    // The name is taken with an exclusive create, so two workstations writing to one folder never share a file
    // and an existing remittance is never replaced; a lost race moves on to the next free name.
    for (int tentativa = 0; tentativa < 100; ++tentativa)
    {
        const std::string path = NomeArqRemessa.empty()
                                     ? Banco().CalcularNomeArquivoRemessa()
                                     : (std::filesystem::path(DirArqRemessa) / NomeArqRemessa).string();
        std::unique_ptr<std::FILE, FecharArquivo> f(std::fopen(path.c_str(), "wbx"));
        if (!f)
        {
            if (errno == EEXIST && NomeArqRemessa.empty())
                continue;
            if (errno == EEXIST)
                throw EZOVaBoletoException("Arquivo de remessa já existe:" + std::string(kCRLF) + path);
            throw EZOVaBoletoException("Não foi possível criar o arquivo de remessa:" + std::string(kCRLF) + path);
        }
        const bool ok = std::fwrite(conteudo.data(), 1, conteudo.size(), f.get()) == conteudo.size();
        if (std::fclose(f.release()) != 0 || !ok)
        {
            std::filesystem::remove(path, ec);
            throw EZOVaBoletoException("Erro ao gravar o arquivo de remessa:" + std::string(kCRLF) + path);
        }
        return path;
    }
    throw EZOVaBoletoException("Não há nome livre para o arquivo de remessa em " + DirArqRemessa);
}

// ----- return --------------------------------------------------------------------------------------------------

void DOZErUrozor::LerRetorno(const std::string *AStream)
{
    ListadeBoletos.Clear();
    std::string dados;
    std::string path;
    if (AStream)
        dados = *AStream;
    else
    {
        if (NomeArqRetorno.empty())
            throw EZOVaBoletoException("NomeArqRetorno deve ser informado.");
        std::error_code ec;
        path = NomeArqRetorno;
        if (!std::filesystem::is_regular_file(path, ec))
            path = (std::filesystem::path(DirArqRetorno) / NomeArqRetorno).string();
        if (!std::filesystem::is_regular_file(path, ec))
            throw EZOVaBoletoException(std::string("Arquivo não encontrado:") + kCRLF + path);
        auto lido = LoadFileToString(path);
        if (!lido)
            throw EZOVaBoletoException(std::string("Arquivo não encontrado:") + kCRLF + path);
        dados = std::move(*lido);
    }
    // A UTF-8 byte-order mark selects UTF-8; the readers work on one byte per position.
    if (dados.starts_with("\xEF\xBB\xBF"))
        dados = UTF8ToCP1252(dados.substr(3));

    std::vector<std::string> bruto = LinhasRetorno(dados);
    const std::string inicio = std::string("O Arquivo de Retorno:") + kCRLF + path + kCRLF;
    if (bruto.empty())
        throw EZOVaBoletoException(inicio + "está vazio." + kCRLF + " Não há dados para processar");
    // The layout by the first record: a CNAB 400 return header opens with "02RETORNO", and any record reaching
    // past 240 is CNAB 400 even when its trailing blanks were stripped; a CNAB 240 record may lose its trailing
    // blanks or carry one more.
    const std::string &primeira = bruto[0];
    const size_t significativa = primeira.find_last_not_of(' ') + 1;
    size_t largura;
    if (significativa <= 400 && (primeira.size() == 400 || significativa > 240 || primeira.starts_with("02RETORNO")))
        largura = 400;
    else if (significativa <= 240)
        largura = 240;
    else
        throw EZOVaBoletoException(path + kCRLF + "Não é um arquivo de  Retorno de cobrança CNAB240 ou CNAB400");

    // Every record to the layout's width: blanks make up a short one, a surplus of blanks is dropped, anything
    // else beyond the width is refused with its line.
    TStringList linhas;
    for (size_t i = 0; i < bruto.size(); ++i)
    {
        std::string &l = bruto[i];
        if (l.size() > largura && l.find_first_not_of(' ', largura) != std::string::npos)
            throw EZOVaBoletoException(inicio + "tem a linha " + std::to_string(i + 1) + " com " +
                                       std::to_string(l.size()) + " posições; esperado " + std::to_string(largura) +
                                       ".");
        l.resize(largura, ' ');
        linhas.Add(std::move(l));
    }

    std::string bancoArquivo;
    if (largura == 240)
    {
        if (CnabCopy(linhas[0], 143, 1) != "2")
            throw EZOVaBoletoException(path + kCRLF + "Não é um arquivo de Retorno de cobrança com layout CNAB240");
        bancoArquivo = CnabCopy(linhas[0], 1, 3);
        LayoutRemessa = c240;
    }
    else
    {
        if (!linhas[0].starts_with("02RETORNO"))
            throw EZOVaBoletoException(path + kCRLF + "Não é um arquivo de Retorno de cobrança com layout CNAB400");
        bancoArquivo = CnabCopy(linhas[0], 77, 3);
        LayoutRemessa = c400;
    }

    // A file ends with its trailer (record type 9: position 001 in CNAB 400, 008 in CNAB 240); a file cut short
    // would otherwise lose its last title as if it were the trailer.
    const std::string &ultima = linhas[linhas.Count() - 1];
    if (linhas.Count() < 2 || ultima[largura == 400 ? 0 : 7] != '9')
        throw EZOVaBoletoException(inicio + "está incompleto (sem registro trailer).");
    if (bancoArquivo != CnabZeros(Banco().Numero(), 3) && bancoArquivo != CnabZeros(Banco().NumeroCorrespondente(), 3))
    {
        if (!LeCedenteRetorno)
            throw EZOVaBoletoException("Arquivo de retorno de banco diferente do Cedente");
        const std::string n = Trim(bancoArquivo);
        Banco().setTipoCobranca(GetTipoCobranca(StrIsNumber(n) ? StrToIntDef(n, 0) : 0));
    }
    try
    {
        if (LayoutRemessa == c240)
            Banco().BancoClass().LerRetorno240(linhas);
        else
            Banco().BancoClass().LerRetorno400(linhas);
    }
    catch (const EZOVaCampoIlegivel &e)
    {
        for (size_t i = 0; i < linhas.Count(); ++i)
            if (linhas[i].data() == e.Linha)
                throw EZOVaBoletoException(inicio + "linha " + std::to_string(i + 1) + ": " + e.what());
        throw EZOVaBoletoException(inicio + e.what());
    }
}

// ----- shared services -----------------------------------------------------------------------------------------

void DOZErUrozor::ChecarDadosObrigatorios() const
{
    const TZOVaCedente &c = Cedente();
    const TZOVaTipoCobranca tipo = Banco().TipoCobranca();
    const auto um = [tipo](std::initializer_list<TZOVaTipoCobranca> l) {
        return std::find(l.begin(), l.end(), tipo) != l.end();
    };
    if (Trim(c.Nome).empty())
        throw EZOVaBoletoException("Nome do cedente não informado");
    if (Trim(c.Conta()).empty())
        throw EZOVaBoletoException("Conta não informada");
    if (Trim(c.ContaDigito).empty() && !um({cobBanestes, cobBanese, cobCitiBank}))
        throw EZOVaBoletoException("Dígito da conta não informado");
    if (Trim(c.Agencia()).empty())
        throw EZOVaBoletoException("Agência não informada");
    if (Trim(c.AgenciaDigito).empty() &&
        !um({cobCaixaEconomica, cobCaixaSicob, cobItau, cobBanrisul, cobBanestes, cobBanese, cobCitiBank}))
        throw EZOVaBoletoException("Dígito da agência não informado");
}

TZOVaTipoCobranca DOZErUrozor::GetTipoCobranca(int NumeroBanco, std::string_view Carteira)
{
    struct Linha
    {
        int numero;
        TZOVaTipoCobranca tipo;
    };
    // Bank number of a return or INI file to the bank class that reads it; 422 goes to the Bradesco-served
    // Safra class and 643 depends on the wallet.
    static constexpr Linha kBancos[] = {{1, cobBancoDoBrasil},    {3, cobBancoDaAmazonia},
                                        {4, cobBancoDoNordeste},  {8, cobSantander},
                                        {33, cobSantander},       {353, cobSantander},
                                        {21, cobBanestes},        {41, cobBanrisul},
                                        {47, cobBanese},          {70, cobBRB},
                                        {84, cobUniprimeNortePR}, {85, cobBancoCECRED},
                                        {91, cobUnicredRS},       {97, cobCrediSIS},
                                        {99, cobUniprime},        {104, cobCaixaEconomica},
                                        {136, cobUnicredES},      {237, cobBradesco},
                                        {246, cobBancoABCBrasil}, {341, cobItau},
                                        {389, cobBancoMercantil}, {399, cobHSBC},
                                        {422, cobSafraBradesco},  {707, cobDaycoval},
                                        {745, cobCitiBank},       {748, cobSicred},
                                        {756, cobBancoob}};
    if (NumeroBanco == 643)
    {
        const std::string c = Trim(Carteira);
        return StrIsNumber(c) && StrToIntDef(c, -1) == 9 ? cobBancoPineBradesco : cobBancoPine;
    }
    for (const Linha &l : kBancos)
        if (l.numero == NumeroBanco)
            return l.tipo;
    throw EZOVaBoletoException(std::string("Erro ao configurar o tipo de cobrança.") + kCRLF +
                               "Número do Banco inválido: " + std::to_string(NumeroBanco));
}

TZOVaOcorrenciasRemessa DOZErUrozor::GetOcorrenciasRemessa()
{
    static constexpr const char *kDescricoes[] = {"Remessa Registrar",
                                                  "Remessa Baixar",
                                                  "Remessa Debitar Em Conta",
                                                  "Remessa Conceder Abatimento",
                                                  "Remessa Cancelar Abatimento",
                                                  "Remessa Conceder Desconto",
                                                  "Remessa Cancelar Desconto",
                                                  "Remessa Alterar Vencimento",
                                                  "Remessa Alterar Vencimento Sustar Protesto",
                                                  "Remessa Protestar",
                                                  "Remessa Sustar Protesto",
                                                  "Remessa Cancelar Instrucao Protesto Baixa",
                                                  "Remessa Cancelar Instrucao Protesto",
                                                  "Remessa Dispensar Juros",
                                                  "Remessa Alterar Nome Endereco Sacado",
                                                  "Remessa Alterar Numero Controle",
                                                  "Remessa Outras Ocorrencias",
                                                  "Remessa Alterar Controle Participante",
                                                  "Remessa Alterar SeuNumero",
                                                  "Remessa Transf Cessao Credito ID Prod10",
                                                  "Remessa Transferencia Carteira",
                                                  "Remessa Dev Transferencia Carteira",
                                                  "Remessa Desagendar Debito Automatico",
                                                  "Remessa Acertar Rateio Credito",
                                                  "Remessa Cancelar Rateio Credito",
                                                  "Remessa Alterar Uso Empresa",
                                                  "Remessa Nao Protestar",
                                                  "Remessa Protesto Fins Falimentares",
                                                  "Remessa Baixa Por Pagto Direto Cedente",
                                                  "Remessa Cancelar Instrucao",
                                                  "Remessa Alterar Venc Sustar Protesto",
                                                  "Remessa Cedente Discorda Sacado",
                                                  "Remessa Cedente Solicita Dispensa Juros",
                                                  "Remessa Outras Alteracoes",
                                                  "Remessa Alterar Modalidade",
                                                  "Remessa Alterar Exclusivo Cliente",
                                                  "Remessa Nao Cobrar Juros Mora",
                                                  "Remessa Cobrar Juros Mora",
                                                  "Remessa Alterar Valor Titulo",
                                                  "Remessa Excluir Sacador Avalista",
                                                  "Remessa Alterar Numero Dias Protesto",
                                                  "Remessa Alterar Prazo Protesto",
                                                  "Remessa Alterar Prazo Devolucao",
                                                  "Remessa Alterar Outros Dados",
                                                  "Remessa Alterar Dados Emissao Bloqueto",
                                                  "Remessa Alterar Protesto Devolucao",
                                                  "Remessa Alterar Devolucao Protesto",
                                                  "Remessa Negativacao Serasa"};
    TZOVaOcorrenciasRemessa r;
    for (size_t i = 0; i < std::size(kDescricoes); ++i)
        r.push_back({TZOVaTipoOcorrencia(i), kDescricoes[i]});
    return r;
}

void DOZErUrozor::AdicionarMensagensPadroes(const TZOVaTitulo &Titulo, TStringList &AStringList) const
{
    if (!ImprimirMensagemPadrao)
        return;
    const TZOVaTitulo &t = Titulo;
    const auto prazo = [&](TDateTime data, int dias, TZOVaTipoDiasIntrucao tipo, const char *no, const char *em) {
        if (data.value() == 0)
            return;
        if (tipo == diUteis)
            AStringList.Add(std::string(no) + std::to_string(std::max(dias, 1)) + "º dia útil após o vencimento");
        else
            AStringList.Add(std::string(em) + std::to_string(DiasEntre(data, t.Vencimento())) +
                            " dias corridos após o vencimento");
    };
    prazo(t.DataProtesto(), t.DiasDeProtesto(), t.TipoDiasProtesto(), "Protestar no ", "Protestar em ");
    prazo(t.DataNegativacao(), t.DiasDeNegativacao(), t.TipoDiasNegativacao(), "Negativar no ", "Negativar em ");

    if (!t.ValorAbatimento.isZero())
        AStringList.Add("Conceder abatimento de " + FormatarValor(t.ValorAbatimento) +
                        (t.DataAbatimento.value() != 0 ? " para pagamento ate " + DateToStr(t.DataAbatimento) : ""));
    const auto desconto = [&](Currency valor, TDateTime data) {
        if (valor.isZero())
            return;
        AStringList.Add("Conceder desconto de " + FormatarValor(valor) +
                        (data.value() != 0 ? " para pagamento até " + DateToStr(data) : " por dia de antecipaçao"));
    };
    desconto(t.ValorDesconto, t.DataDesconto);
    desconto(t.ValorDesconto2, t.DataDesconto2);

    if (!t.ValorMoraJuros.isZero())
    {
        const bool mensal = t.CodigoMoraJuros == cjTaxaMensal || t.CodigoMoraJuros == cjValorMensal ||
                            t.CodigoMora() == "2" || t.CodigoMora() == "B";
        const std::string taxa =
            mensal ? FormatarTaxa(t.ValorMoraJuros) + "% ao mês" : FormatarValor(t.ValorMoraJuros) + " por dia";
        if (t.DataMoraJuros.value() != 0)
            AStringList.Add("Cobrar juros de " + taxa + " de atraso para pagamento " +
                            (SameDate(t.DataMoraJuros, t.Vencimento()) ? std::string("após o vencimento.")
                                                                       : "a partir de " + DateToStr(t.DataMoraJuros)));
        else
            AStringList.Add("Cobrar juros de " + taxa + " de atraso");
    }

    if (t.PercentualMulta != 0)
    {
        // In integer cents: the rate is taken to four decimals first, so 1.1 % of R$ 100,00 is exactly R$ 1,10
        // (the truncation of the amount then drops only true fractions of a cent).
        Currency multa;
        if (t.MultaValorFixo)
            multa = Currency::fromDouble(t.PercentualMulta);
        else
        {
            const int64_t taxa = std::llround(t.PercentualMulta * 10000.0); // percent x 10^4
            const int64_t centavos = CnabCentavos(t.ValorDocumento()) * taxa / 1000000;
            multa = Currency::fromRaw(centavos * 100);
        }
        if (t.DataMulta.value() != 0)
            AStringList.Add("Cobrar multa de " + FormatarValor(multa) + " para pagamento" +
                            (SameDate(t.DataMulta, t.Vencimento()) ? std::string(" após o vencimento.")
                                                                   : " a partir de " + DateToStr(t.DataMulta)));
        else
            AStringList.Add("Multa de " + FormatarValor(multa) + " após o vencimento.");
    }

    if (t.DataLimitePagto.value() != 0)
    {
        if (t.DataLimitePagto > t.Vencimento())
            AStringList.Add("Não Receber após " + std::to_string(DiasEntre(t.Vencimento(), t.DataLimitePagto)) +
                            " dias");
        else
            AStringList.Add("Não Receber após o Vencimento");
    }
}
