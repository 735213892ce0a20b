// ZOVaBoletoFC.cpp - the printer base of the boleto component: links, file-name and logo rules, export wrappers,
// and the print operations of the component and of one title.
#include <filesystem>

#include "boleto/ZOVaBoleto.h"
#include "fiscal/common/ZOVaMail.h"

namespace fs = std::filesystem;

namespace
{

// Restores the caller's output settings however an export ends.
struct TGuardaSaida
{
    DOZErUrozorFCClass &fc;
    DOZErUrozorFCFiltro filtro = fc.Filtro;
    bool preview = fc.MostrarPreview, setup = fc.MostrarSetup;
    std::string impressora = fc.PrinterName;
    ~TGuardaSaida()
    {
        fc.Filtro = filtro;
        fc.MostrarPreview = preview;
        fc.MostrarSetup = setup;
        fc.PrinterName = impressora;
    }
};

std::string TrocarExtensao(const std::string &nome, const char *extensao)
{
    return fs::path(nome).replace_extension(extensao).string();
}

// A document number used in a file name keeps only safe characters: no title can name a path elsewhere.
std::string NomeSeguro(std::string_view s)
{
    std::string r;
    for (unsigned char c : s)
        r += std::isalnum(c) || c == '-' || c == '_' || c == '.' ? char(c) : '_';
    return r;
}

} // namespace

DOZErUrozorFCClass::~DOZErUrozorFCClass()
{
    if (fBoleto)
        fBoleto->Notification(this, opRemove);
}

void DOZErUrozorFCClass::Notification(const DOZErUrozor *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && fBoleto)
        setDORaRuzore(nullptr);
}

void DOZErUrozor::Notification(const DOZErUrozorFCClass *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && fFC)
        setDORaRuzoreFC(nullptr);
}

void DOZErUrozor::Notification(const TZOVaMail *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent && MAIL)
        MAIL = nullptr;
}

void DOZErUrozorFCClass::setDORaRuzore(DOZErUrozor *b)
{
    if (b == fBoleto)
        return;
    DOZErUrozor *antigo = fBoleto;
    fBoleto = b;
    if (antigo && antigo->DORaRuzoreFC() == this)
        antigo->setDORaRuzoreFC(nullptr);
    if (b && b->DORaRuzoreFC() != this)
        b->setDORaRuzoreFC(this);
}

void DOZErUrozor::setDORaRuzoreFC(DOZErUrozorFCClass *fc)
{
    if (fc == fFC)
        return;
    DOZErUrozorFCClass *antigo = fFC;
    fFC = fc;
    if (antigo && antigo->DORaRuzore() == this)
        antigo->setDORaRuzore(nullptr);
    if (fc && fc->DORaRuzore() != this)
        fc->setDORaRuzore(this);
}

std::string DOZErUrozorFCClass::PastaPrograma() const
{
    return DirPrograma.empty() ? fs::current_path().string() : DirPrograma;
}

std::string DOZErUrozorFCClass::DirLogo()
{
    if (fDirLogo.empty())
        fDirLogo = (fs::path(PastaPrograma()) / "Logos").string();
    return fDirLogo;
}

void DOZErUrozorFCClass::setDirLogo(std::string_view v)
{
    std::string d = Trim(v);
    while (d.size() > 1 && (d.back() == '/' || d.back() == '\\'))
        d.pop_back();
    fDirLogo = d;
}

std::string DOZErUrozorFCClass::ArquivoLogo()
{
    const int numero = fBoleto ? fBoleto->Banco().Numero() : 0;
    return (fs::path(DirLogo()) / (CnabZeros(numero, 3) + ".bmp")).string();
}

void DOZErUrozorFCClass::CarregaLogo(std::string &PictureLogo, int NumeroBanco)
{
    if (OnObterLogo)
    {
        OnObterLogo(PictureLogo, NumeroBanco);
        return;
    }
    // The file is the current bank's, whatever number was asked for.
    if (auto logo = LoadFileToString(ArquivoLogo()))
        PictureLogo = std::move(*logo);
}

std::string DOZErUrozorFCClass::CarregaLogo(int numeroBanco)
{
    std::string logo;
    CarregaLogo(logo, numeroBanco);
    return logo;
}

void TZOVaTitulo::CarregaLogoEmp(std::string &PictureLogo) const
{
    if (ArquivoLogoEmp.empty())
        return;
    if (auto logo = LoadFileToString(ArquivoLogoEmp))
        PictureLogo = std::move(*logo);
}

std::string DOZErUrozorFCClass::NomeArquivo()
{
    if (fNomeCompleto.empty())
    {
        const fs::path p(fNomeArquivo);
        const fs::path pasta = p.has_parent_path() ? p.parent_path() : fs::path(PastaPrograma());
        const std::string nome = p.has_filename() ? p.filename().string() : std::string("boleto");
        fNomeCompleto = Trim((pasta / nome).string());
    }
    return fNomeCompleto;
}

void DOZErUrozorFCClass::setNomeArquivo(std::string_view v)
{
    fNomeArquivo = Trim(v);
    fNomeCompleto.clear();
}

std::string DOZErUrozorFCClass::NomeArquivoPdfIndividual(const std::string &base, int indice) const
{
    std::string doc;
    if (fBoleto && indice >= 0 && size_t(indice) < fBoleto->ListadeBoletos.Count())
        doc = NomeSeguro(fBoleto->ListadeBoletos[size_t(indice)].NumeroDocumento);
    if (base.empty())
        return TrocarExtensao((fs::path(PastaPrograma()) / doc).string(), ".pdf");
    const fs::path b(base);
    return TrocarExtensao((b.parent_path() / (b.stem().string() + "_" + doc)).string(), ".pdf");
}

void DOZErUrozorFCClass::Imprimir()
{
    if (!fBoleto)
        throw EZOVaBoletoException("Componente não está associado a DORaRuzore");
    if (fBoleto->ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Lista de Boletos está vazia");
}

void DOZErUrozorFCClass::GerarPDF()
{
    if (NomeArquivo().empty())
        throw EZOVaBoletoException("NomeArquivo não especificado");
    if (!fBoleto)
        throw EZOVaBoletoException("Componente não está associado a DORaRuzore");
    const std::string completo = NomeArquivo();
    TGuardaSaida guarda{*this};
    Filtro = fiPDF;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    if (fBoleto->ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Lista de Boletos está vazia");
    if (fIndice < 0)
    {
        setNomeArquivo(TrocarExtensao(completo, ".pdf"));
        Imprimir();
        return;
    }
    setNomeArquivo(NomeArquivoPdfIndividual(completo, fIndice));
    struct Volta
    {
        DOZErUrozorFCClass &fc;
        std::string nome;
        ~Volta() { fc.setNomeArquivo(nome); }
    } volta{*this, completo};
    Imprimir();
}

void DOZErUrozorFCClass::Exportar(DOZErUrozorFCFiltro filtro, const char *extensao)
{
    if (NomeArquivo().empty())
        throw EZOVaBoletoException("NomeArquivo não especificado");
    setNomeArquivo(TrocarExtensao(NomeArquivo(), extensao));
    TGuardaSaida guarda{*this};
    Filtro = filtro;
    MostrarPreview = false;
    MostrarSetup = false;
    PrinterName.clear();
    Imprimir();
}

void DOZErUrozorFCClass::GerarHTML()
{
    Exportar(fiHTML, ".html");
}

void DOZErUrozorFCClass::GerarJPG()
{
    Exportar(fiJPG, ".jpg");
}

// ----- the component and the title ----------------------------------------------------------------------------

namespace
{

DOZErUrozorFCClass &Impressora(const DOZErUrozor &b)
{
    if (!b.DORaRuzoreFC())
        throw EZOVaBoletoException("Nenhum componente \"DORaRuzoreFC\" associado");
    return *b.DORaRuzoreFC();
}

} // namespace

void DOZErUrozor::Imprimir()
{
    DOZErUrozorFCClass &fc = Impressora(*this);
    if (Banco().Numero() == 0)
        throw EZOVaBoletoException("Banco não definido, impossivel listar boleto");
    ChecarDadosObrigatorios();
    fc.Imprimir();
}

void DOZErUrozor::GerarPDF()
{
    DOZErUrozorFCClass &fc = Impressora(*this);
    ChecarDadosObrigatorios();
    fc.GerarPDF();
}

void DOZErUrozor::GerarHTML()
{
    DOZErUrozorFCClass &fc = Impressora(*this);
    ChecarDadosObrigatorios();
    fc.GerarHTML();
}

void DOZErUrozor::GerarJPG()
{
    DOZErUrozorFCClass &fc = Impressora(*this);
    ChecarDadosObrigatorios();
    fc.GerarJPG();
}

namespace
{

// Runs a print operation of the component for one title: the printer's index names the title, and is set back
// to the whole list however the operation ends.
template <class F>
void SoEsteTitulo(TZOVaTitulo &t, F &&operacao)
{
    DOZErUrozor &b = t.DORaRuzore();
    DOZErUrozorFCClass &fc = Impressora(b);
    if (b.ListadeBoletos.Count() == 0)
        throw EZOVaBoletoException("Nenhum Título encontrado na Lista de Boletos");
    fc.setIndiceImprimirIndividual(b.ListadeBoletos.IndexOf(&t));
    struct Volta
    {
        DOZErUrozorFCClass &fc;
        ~Volta() { fc.setIndiceImprimirIndividual(-1); }
    } volta{fc};
    operacao(b);
}

} // namespace

void TZOVaTitulo::Imprimir()
{
    SoEsteTitulo(*this, [](DOZErUrozor &b) { b.Imprimir(); });
}

void TZOVaTitulo::GerarPDF()
{
    SoEsteTitulo(*this, [](DOZErUrozor &b) { b.GerarPDF(); });
}

void TZOVaTitulo::EnviarEmail(const std::string &sPara, const std::string &sAssunto, const TStringList *sMensagem,
                              bool EnviaPDF, const TStringList *sCC, const TStringList *Anexos)
{
    if (!DORaRuzore().MAIL)
    {
        Impressora(DORaRuzore());
        if (DORaRuzore().ListadeBoletos.Count() == 0)
            throw EZOVaBoletoException("Nenhum Título encontrado na Lista de Boletos");
        throw EZOVaBoletoException("Nenhum componente \"ZOVaMail\" associado");
    }
    SoEsteTitulo(*this, [&](DOZErUrozor &b) { b.EnviarEmail(sPara, sAssunto, sMensagem, EnviaPDF, sCC, Anexos); });
}

std::vector<std::string> DOZErUrozor::DividirDestinatarios(const std::string &sPara)
{
    const char sep = sPara.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::string> itens;
    std::string atual;
    size_t i = 0;
    const auto pularBrancos = [&] {
        while (i < sPara.size() && static_cast<unsigned char>(sPara[i]) <= ' ')
            ++i;
    };
    pularBrancos();
    while (i < sPara.size())
    {
        if (sPara[i] == '"' && atual.empty())
        {
            // A quoted item; a doubled quote inside stands for one.
            for (++i; i < sPara.size(); ++i)
            {
                if (sPara[i] == '"' && i + 1 < sPara.size() && sPara[i + 1] == '"')
                    atual += sPara[++i];
                else if (sPara[i] == '"')
                {
                    ++i;
                    break;
                }
                else
                    atual += sPara[i];
            }
            continue;
        }
        if (sPara[i] == sep)
        {
            itens.push_back(atual);
            atual.clear();
            ++i;
            pularBrancos();
            if (i >= sPara.size())
                itens.emplace_back(); // a delimiter at the very end
            continue;
        }
        atual += sPara[i++];
    }
    if (!atual.empty() || (itens.empty() && !sPara.empty()))
        itens.push_back(atual);
    return itens;
}

void DOZErUrozor::EnviarEmail(const std::string &sPara, const std::string &sAssunto, const TStringList *sMensagem,
                              bool EnviaPDF, const TStringList *sCC, const TStringList *Anexos)
{
    if (!MAIL)
        throw EZOVaBoletoException("Componente ZOVaMail não associado");
    TZOVaMail &m = *MAIL;
    m.Clear();
    for (const std::string &d : DividirDestinatarios(sPara))
        m.AddAddress(d);
    m.Subject = sAssunto;
    if (sMensagem)
    {
        if (m.IsHTML)
            m.Body = sMensagem->items();
        // The plain-text body is the message without its markup tags.
        std::string texto = sMensagem->Text();
        std::string limpo;
        for (size_t i = 0; i < texto.size(); ++i)
        {
            if (texto[i] == '<')
            {
                const size_t f = texto.find('>', i);
                if (f != std::string::npos)
                {
                    i = f;
                    continue;
                }
            }
            limpo += texto[i];
        }
        TStringList linhas;
        linhas.setText(limpo);
        m.AltBody = linhas.items();
    }
    m.ClearAttachments();
    DOZErUrozorFCClass &fc = Impressora(*this);
    std::string anexo;
    if (EnviaPDF)
    {
        GerarPDF();
        anexo = fc.IndiceImprimirIndividual() < 0
                    ? fc.NomeArquivo()
                    : fc.NomeArquivoPdfIndividual(fc.NomeArquivo(), fc.IndiceImprimirIndividual());
    }
    else
    {
        GerarHTML();
        anexo = fc.NomeArquivo();
    }
    m.AddAttachment(anexo, fs::path(anexo).filename().string(), adInline);
    if (sCC)
        for (const std::string &c : *sCC)
            m.AddCC(c);
    if (Anexos)
        for (const std::string &a : *Anexos)
            m.AddAttachment(a, fs::path(a).filename().string(), adInline);
    m.Send();
}
