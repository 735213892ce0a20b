// ZOVaBoletoIni.cpp - the boleto INI exchange: issuer, bank, account and titles in; return data out.
//
// Decimals use the decimal comma and dates "dd/mm/yyyy", as the program's regional settings write them;
// enumerations are stored as ordinals. Files are Windows-1252 unless they start with a UTF-8 byte-order mark.
#include <cctype>
#include <filesystem>

#include "boleto/ZOVaBoleto.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"
#include "fiscal/common/pcnLeitor.h"

namespace
{

class TLeitorIni
{
public:
    explicit TLeitorIni(const TMemIniFile &ini, std::string secao) : fIni(ini), fSecao(std::move(secao)) {}
    std::string Texto(const char *chave, const std::string &def = {}) const
    {
        return fIni.ReadString(fSecao, chave, def);
    }
    // Numbers are read as strictly as the XML's: an absent or empty key takes the default, a value that is no
    // number is refused with its key, never read as 0.
    int Inteiro(const char *chave, int def) const
    {
        const std::string t = Trim(Texto(chave));
        if (t.empty())
            return def;
        if (const std::optional<int> n = InteiroDeTexto(t))
            return *n;
        Recusar(chave, t, "número inteiro inválido");
    }
    bool Logico(const char *chave, bool def) const { return fIni.ReadBool(fSecao, chave, def); }
    Currency Valor(const char *chave, Currency def) const
    {
        const std::string t = Trim(Texto(chave));
        if (t.empty())
            return def;
        if (const std::optional<Currency> v = DecimalDeTexto<Currency>(t))
            return *v;
        Recusar(chave, t, "número decimal inválido");
    }
    double Decimal(const char *chave, double def) const { return Valor(chave, Currency::fromDouble(def)).toDouble(); }
    TDateTime Data(const char *chave, TDateTime def) const
    {
        if (!fIni.ValueExists(fSecao, chave))
            return def;
        return TryStrToDate(Trim(Texto(chave))).value_or(def);
    }
    template <class E>
    E Enum(const char *chave, E def) const
    {
        return E(Inteiro(chave, int(def)));
    }

private:
    [[noreturn]] void Recusar(const char *chave, const std::string &valor, const char *motivo) const
    {
        throw EZOVaBoletoException("Seção [" + fSecao + "], chave \"" + chave + "\": " + motivo + " \"" + valor +
                                   "\".");
    }
    const TMemIniFile &fIni;
    std::string fSecao;
};

// "\x" followed by two hexadecimal digits is the character of that Windows-1252 code.
std::string DecodificarHex(const std::string &s)
{
    std::string r;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if (s[i] == '\\' && i + 3 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2])) && std::isxdigit(static_cast<unsigned char>(s[i + 3])))
        {
            const char byte = char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            r += CP1252ToUTF8(std::string(1, byte));
            i += 3;
        }
        else
            r += s[i];
    }
    return r;
}

TStringList PorBarras(const std::string &v)
{
    TStringList l;
    if (!v.empty())
        for (const std::string &parte : Split(v, '|'))
            l.Add(parte);
    return l;
}

std::string DataIni(TDateTime d)
{
    return DateToStr(d);
}

std::string ValorIni(Currency v)
{
    return v.toText(2, ',');
}

void ExigirBanco(const DOZErUrozor &b)
{
    if (Trim(b.Banco().Nome()) == "Não definido")
        throw EZOVaBoletoException("Banco não definido ou não implementado no DORaRuzore!");
}

} // namespace

bool DOZErUrozor::LerArqIni(const std::string &AIniBoletos)
{
    std::string texto;
    const std::string &a = AIniBoletos;
    const size_t lt = a.find('<');
    const bool xml = lt != std::string::npos && a.find('>', lt) != std::string::npos;
    if (a.find('[') != std::string::npos && a.find(']') != std::string::npos && a.find('=') != std::string::npos)
        texto = DecodificarHex(a);
    else if (!a.empty() && !xml && a.size() < 255)
    {
        auto lido = LoadFileToString(a);
        if (!lido)
            throw EZOVaBoletoException("Arquivo: " + a + " não encontrado.");
        texto = lido->starts_with("\xEF\xBB\xBF") ? lido->substr(3) : CP1252ToUTF8(*lido);
    }
    else
        throw EZOVaBoletoException("String INI informada não é válida.");

    TMemIniFile ini;
    TStringList linhas;
    linhas.setText(texto);
    try
    {
        ini.SetStrings(linhas.items());
    }
    catch (const EZOVaDFeException &e)
    {
        throw EZOVaBoletoException(e.what());
    }
    bool lido = false;

    if (ini.SectionExists("Cedente"))
    {
        lido = true;
        const TLeitorIni s(ini, "Cedente");
        TZOVaCedente &c = Cedente();
        c.TipoInscricao = s.Inteiro("TipoPessoa", 2) == 0 ? pFisica : pJuridica;
        c.Nome = s.Texto("Nome", c.Nome);
        c.setCNPJCPF(s.Texto("CNPJCPF", c.CNPJCPF()));
        c.Logradouro = s.Texto("Logradouro", c.Logradouro);
        c.NumeroRes = s.Texto("Numero", c.NumeroRes);
        c.Bairro = s.Texto("Bairro", c.Bairro);
        c.Cidade = s.Texto("Cidade", c.Cidade);
        c.CEP = s.Texto("CEP", c.CEP);
        c.Complemento = s.Texto("Complemento", c.Complemento);
        c.UF = s.Texto("UF", c.UF);
        c.CodigoCedente = s.Texto("CodigoCedente", c.CodigoCedente);
        c.Modalidade = s.Texto("MODALIDADE", c.Modalidade);
        c.CodigoTransmissao = s.Texto("CODTRANSMISSAO", c.CodigoTransmissao);
        c.Convenio = s.Texto("CONVENIO", c.Convenio);
        c.CaracTitulo = s.Enum("CaracTitulo", c.CaracTitulo);
        c.TipoCarteira = s.Enum("TipoCarteira", c.TipoCarteira);
        c.TipoDocumento = uint8_t(s.Inteiro("TipoDocumento", c.TipoDocumento));
        c.ResponEmissao = s.Enum("RespEmis", c.ResponEmissao);
        if (DOZErUrozorFCClass *fc = DORaRuzoreFC())
            fc->LayOut = s.Enum("LAYOUTBOL", fc->LayOut);
    }

    if (ini.SectionExists("Banco"))
    {
        lido = true;
        const TLeitorIni s(ini, "Banco");
        if (ini.ValueExists("Banco", "CNAB"))
            LayoutRemessa = s.Inteiro("CNAB", 1) == 0 ? c240 : c400;
        const int indice = s.Inteiro("IndiceZOVa", s.Inteiro("TipoCobranca", 0));
        const int numero = s.Inteiro("Numero", 0);
        if (indice > 0 && indice < kZOVaTipoCobrancaCount)
            Banco().setTipoCobranca(TZOVaTipoCobranca(indice));
        else if (numero > 0)
            Banco().setTipoCobranca(GetTipoCobranca(numero));
        ExigirBanco(*this);
        if (s.Inteiro("VersaoArquivo", 0) > 0)
            Banco().setLayoutVersaoArquivo(s.Inteiro("VersaoArquivo", 0));
        if (s.Inteiro("VersaoLote", 0) > 0)
            Banco().setLayoutVersaoLote(s.Inteiro("VersaoLote", 0));
    }

    if (ini.SectionExists("Conta"))
    {
        lido = true;
        const TLeitorIni s(ini, "Conta");
        TZOVaCedente &c = Cedente();
        c.setConta(s.Texto("Conta", c.Conta()));
        c.ContaDigito = s.Texto("DigitoConta", c.ContaDigito);
        c.setAgencia(s.Texto("Agencia", c.Agencia()));
        c.AgenciaDigito = s.Texto("DigitoAgencia", c.AgenciaDigito);
        c.DigitoVerificadorAgenciaConta = s.Texto("DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
    }

    if (!ini.SectionExists("Titulo") && !ini.SectionExists("Titulo1"))
        return lido;
    ExigirBanco(*this);
    // A title the file cannot give whole refuses the file: no title of it stays in the list.
    const size_t antes = ListadeBoletos.Count();
    try
    {
        for (int n = 1;; ++n)
        {
            std::string secao = "Titulo" + std::to_string(n);
            std::string numDoc = ini.ReadString(secao, "NumeroDocumento", "FIM");
            if (numDoc == "FIM" && n == 1)
            {
                secao = "Titulo";
                numDoc = ini.ReadString(secao, "NumeroDocumento", "FIM");
            }
            if (numDoc == "FIM")
                break;
            lido = true;
            const TLeitorIni s(ini, secao);
            const TDateTime agora = Agora();
            TZOVaTitulo &t = CriarTituloNaLista();
            t.Aceite = s.Enum("Aceite", atNao);
            t.Sacado.Pessoa = s.Enum("Sacado.Pessoa", pOutras);
            t.OcorrenciaOriginal.Tipo = s.Enum("OcorrenciaOriginal.TipoOcorrencia", toRemessaRegistrar);
            t.setTipoDiasProtesto(s.Enum("TipoDiasProtesto", diCorridos));
            t.setTipoDiasNegativacao(s.Enum("TipoDiasNegativacao", diCorridos));
            t.TipoImpressao = s.Enum("TipoImpressao", tipNormal);
            t.TipoDesconto = s.Enum("TipoDesconto", tdNaoConcederDesconto);
            t.TipoDesconto2 = s.Enum("TipoDesconto2", tdNaoConcederDesconto);
            t.CarteiraEnvio = s.Enum("CarteiraEnvio", tceCedente);
            t.MultaValorFixo = s.Logico("MultaValorFixo", false);
            t.setVencimento(s.Data("Vencimento", agora));
            t.DataDocumento = s.Data("DataDocumento", agora);
            t.DataProcessamento = s.Data("DataProcessamento", agora);
            t.DataAbatimento = s.Data("DataAbatimento", TDateTime());
            t.DataDesconto = s.Data("DataDesconto", TDateTime());
            t.DataMoraJuros = s.Data("DataMoraJuros", TDateTime());
            t.DataMulta = s.Data("DataMulta", TDateTime());
            t.setDiasDeProtesto(s.Inteiro("DiasDeProtesto", 0));
            if (t.DiasDeProtesto() == 0)
                t.setDataProtesto(s.Data("DataProtesto", TDateTime()));
            t.setDiasDeNegativacao(s.Inteiro("DiasDeNegativacao", 0));
            if (t.DiasDeNegativacao() == 0)
                t.setDataNegativacao(s.Data("DataNegativacao", TDateTime()));
            t.DataBaixa = s.Data("DataBaixa", TDateTime());
            t.DataLimitePagto = s.Data("DataLimitePagto", TDateTime());
            const std::string local = s.Texto("LocalPagamento");
            if (!Trim(local).empty())
                t.LocalPagamento = local;
            t.NumeroDocumento = numDoc;
            t.EspecieDoc = s.Texto("Especie", t.EspecieDoc);
            t.setCarteira(Trim(s.Texto("Carteira")));
            t.setNossoNumero(s.Texto("NossoNumero"));
            t.setValorDocumento(s.Valor("ValorDocumento", t.ValorDocumento()));
            TZOVaSacado &sac = t.Sacado;
            sac.NomeSacado = s.Texto("Sacado.NomeSacado");
            sac.CNPJCPF = OnlyNumber(s.Texto("Sacado.CNPJCPF"));
            sac.Logradouro = s.Texto("Sacado.Logradouro");
            sac.Numero = s.Texto("Sacado.Numero");
            sac.Bairro = s.Texto("Sacado.Bairro");
            sac.Complemento = s.Texto("Sacado.Complemento");
            sac.Cidade = s.Texto("Sacado.Cidade");
            sac.UF = s.Texto("Sacado.UF");
            sac.CEP = OnlyNumber(s.Texto("Sacado.CEP"));
            sac.Email = s.Texto("Sacado.Email", sac.Email);
            t.EspecieMod = s.Texto("EspecieMod", t.EspecieMod);
            t.Mensagem = PorBarras(s.Texto("Mensagem"));
            t.Detalhamento = PorBarras(s.Texto("Detalhamento"));
            t.Instrucao1 = CnabBrancosEsquerda(s.Texto("Instrucao1", t.Instrucao1), 2);
            t.Instrucao2 = CnabBrancosEsquerda(s.Texto("Instrucao2", t.Instrucao2), 2);
            t.setTotalParcelas(s.Inteiro("TotalParcelas", t.TotalParcelas()));
            t.setParcela(s.Inteiro("Parcela", t.Parcela()));
            t.ValorAbatimento = s.Valor("ValorAbatimento", t.ValorAbatimento);
            t.ValorDesconto = s.Valor("ValorDesconto", t.ValorDesconto);
            t.ValorMoraJuros = s.Valor("ValorMoraJuros", t.ValorMoraJuros);
            t.ValorIOF = s.Valor("ValorIOF", t.ValorIOF);
            t.ValorOutrasDespesas = s.Valor("ValorOutrasDespesas", t.ValorOutrasDespesas);
            t.SeuNumero = s.Texto("SeuNumero", t.SeuNumero);
            t.PercentualMulta = s.Decimal("PercentualMulta", t.PercentualMulta);
            t.setCodigoMora(s.Texto("CodigoMora", "1"));
            t.CodigoMoraJuros = s.Enum("CodigoMoraJuros", cjIsento);
            t.setCodigoGeracao(s.Texto("CodigoGeracao", "2"));
            t.Competencia = s.Texto("Competencia", t.Competencia);
            t.ArquivoLogoEmp = s.Texto("ArquivoLogoEmp", t.ArquivoLogoEmp);
            t.Verso = s.Logico("Verso", false);
            TZOVaSacadoAvalista &av = sac.SacadoAvalista;
            av.NomeAvalista = s.Texto("Sacado.SacadoAvalista.NomeAvalista");
            av.CNPJCPF = s.Texto("Sacado.SacadoAvalista.CNPJCPF");
            av.Logradouro = s.Texto("Sacado.SacadoAvalista.Logradouro");
            av.Numero = s.Texto("Sacado.SacadoAvalista.Numero");
            av.Complemento = s.Texto("Sacado.SacadoAvalista.Complemento");
            av.Bairro = s.Texto("Sacado.SacadoAvalista.Bairro");
            av.Cidade = s.Texto("Sacado.SacadoAvalista.Cidade");
            av.UF = s.Texto("Sacado.SacadoAvalista.UF");
            av.CEP = s.Texto("Sacado.SacadoAvalista.CEP");
            av.Email = s.Texto("Sacado.SacadoAvalista.Email");
            av.Fone = s.Texto("Sacado.SacadoAvalista.Fone");
            av.InscricaoNr = s.Texto("Sacado.SacadoAvalista.InscricaoNr");
            // The NF-e sections belong to the file: every title gets all of them.
            for (int k = 1;; ++k)
            {
                const TLeitorIni nfe(ini, "NFe" + std::to_string(k));
                const std::string chave = nfe.Texto("ChaveNFe");
                if (chave.empty())
                    break;
                TZOVaDadosNFe &d = t.CriarNFeNaLista();
                d.ChaveNFe = chave;
                d.NumNFe = nfe.Texto("NumNFe");
                d.ValorNFe = nfe.Valor("ValorNFe", Currency());
                d.EmissaoNFe = nfe.Data("EmissaoNFe", TDateTime());
            }
        }
    }
    catch (const EZOVaBoletoException &)
    {
        while (ListadeBoletos.Count() > antes)
            ListadeBoletos.Delete(ListadeBoletos.Count() - 1);
        throw;
    }
    return lido;
}

void DOZErUrozor::GravarArqIni(const std::string &DirIniRetorno, const std::string &NomeArquivo)
{
    const std::filesystem::path caminho =
        std::filesystem::path(DirIniRetorno) / (NomeArquivo.empty() ? std::string("Retorno.ini") : NomeArquivo);
    TMemIniFile ini;
    if (const auto existente = LoadFileToString(caminho.string()))
    {
        TStringList l;
        l.setText(existente->starts_with("\xEF\xBB\xBF") ? existente->substr(3) : CP1252ToUTF8(*existente));
        ini.SetStrings(l.items());
    }
    const TZOVaCedente &c = Cedente();
    ini.WriteString("CEDENTE", "Nome", c.Nome);
    ini.WriteString("CEDENTE", "CNPJCPF", c.CNPJCPF());
    ini.WriteString("CEDENTE", "CodigoCedente", c.CodigoCedente);
    ini.WriteString("CEDENTE", "MODALIDADE", c.Modalidade);
    ini.WriteString("CEDENTE", "CODTRANSMISSAO", c.CodigoTransmissao);
    ini.WriteString("CEDENTE", "CONVENIO", c.Convenio);
    ini.WriteInteger("BANCO", "Numero", Banco().Numero());
    ini.WriteInteger("BANCO", "IndiceZOVa", int(Banco().TipoCobranca()));
    ini.WriteInteger("BANCO", "NumeroCorrespondente", Banco().NumeroCorrespondente());
    ini.WriteInteger("BANCO", "VersaoArquivo", Banco().LayoutVersaoArquivo());
    ini.WriteInteger("BANCO", "VersaoLote", Banco().LayoutVersaoLote());
    ini.WriteString("CONTA", "Conta", c.Conta());
    ini.WriteString("CONTA", "DigitoConta", c.ContaDigito);
    ini.WriteString("CONTA", "Agencia", c.Agencia());
    ini.WriteString("CONTA", "DigitoAgencia", c.AgenciaDigito);
    ini.WriteString("CONTA", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
    int n = 0;
    for (const TZOVaTitulo &t : ListadeBoletos)
    {
        const std::string s = "Titulo" + std::to_string(++n);
        ini.WriteString(s, "Sacado.Nome", t.Sacado.NomeSacado);
        ini.WriteString(s, "Sacado.CNPJCPF", t.Sacado.CNPJCPF);
        ini.WriteString(s, "Vencimento", DataIni(t.Vencimento()));
        ini.WriteString(s, "DataDocumento", DataIni(t.DataDocumento));
        ini.WriteString(s, "DataProcessamento", DataIni(t.DataProcessamento));
        ini.WriteString(s, "NumeroDocumento", t.NumeroDocumento);
        ini.WriteString(s, "NossoNumero", t.NossoNumero());
        ini.WriteString(s, "Carteira", t.Carteira());
        ini.WriteString(s, "SeuNumero", t.SeuNumero);
        ini.WriteString(s, "ValorDocumento", ValorIni(t.ValorDocumento()));
        ini.WriteString(s, "DataOcorrencia", DataIni(t.DataOcorrencia));
        ini.WriteString(s, "DataCredito", DataIni(t.DataCredito));
        ini.WriteString(s, "DataBaixa", DataIni(t.DataBaixa));
        ini.WriteString(s, "DataMoraJuros", DataIni(t.DataMoraJuros));
        ini.WriteString(s, "ValorDespesaCobranca", ValorIni(t.ValorDespesaCobranca));
        ini.WriteString(s, "ValorAbatimento", ValorIni(t.ValorAbatimento));
        ini.WriteString(s, "ValorDesconto", ValorIni(t.ValorDesconto));
        ini.WriteString(s, "ValorMoraJuros", ValorIni(t.ValorMoraJuros));
        ini.WriteString(s, "ValorIOF", ValorIni(t.ValorIOF));
        ini.WriteString(s, "ValorOutrasDespesas", ValorIni(t.ValorOutrasDespesas));
        ini.WriteString(s, "ValorOutrosCreditos", ValorIni(t.ValorOutrosCreditos));
        ini.WriteString(s, "ValorRecebido", ValorIni(t.ValorRecebido));
        ini.WriteString(s, "CodTipoOcorrencia", TipoOcorrenciaToNome(t.OcorrenciaOriginal.Tipo));
        ini.WriteString(s, "DescricaoTipoOcorrencia", t.OcorrenciaOriginal.Descricao());
        for (size_t i = 0; i < t.DescricaoMotivoRejeicaoComando.Count(); ++i)
            ini.WriteString(s, ("MotivoRejeicao" + std::to_string(i + 1)).c_str(), t.DescricaoMotivoRejeicaoComando[i]);
    }
    TStringList saida;
    for (const std::string &l : ini.GetStrings())
        saida.Add(l);
    if (!WriteStringToFile(caminho.string(), UTF8ToCP1252(saida.Text())))
        throw EZOVaBoletoException("Não foi possível gravar o arquivo: " + caminho.string());
}
