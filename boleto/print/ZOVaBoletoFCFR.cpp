// ZOVaBoletoFCFR.cpp - the boleto printer over the suite's report engine.
#include "boleto/print/ZOVaBoletoFCFR.h"

#include "boleto/banks/ZOVaBancoBanestes.h"

#include <QFile>
#include <QImage>

#include "reports/ReportError.h"
#include "reports/ReportOutput.h"

namespace
{

QString Q(const std::string &s)
{
    return QString::fromStdString(s);
}

// Turns a date field into the variant its dataset column takes. The zero test comes first because
// a zero TDateTime would otherwise be decoded into a real calendar day and be printed as one.
QVariant Data(TDateTime d)
{
    if (d.value() == 0)
        return QVariant(); // no date: a null field
    int a, m, dia, h, n, s, ms;
    DecodeDateTime(d, a, m, dia, h, n, s, ms);
    return QDateTime(QDate(a, m, dia), QTime(h, n, s, ms));
}

// Money goes into the datasets as a double, since its columns are declared ftFloat in
// DataModuleCreate.
QVariant Valor(Currency v)
{
    return v.toDouble();
}

} // namespace

// Runs while the printer itself is still being constructed, because fDmBoleto is one of its
// members and is initialised with *this. So the constructor just keeps the address and defines the
// fields. Calling the printer from here would reach members that don't exist yet.
TdmDORaRuzoreFCFR::TdmDORaRuzoreFCFR(DOZErUrozorFCFR &printer) : FDORaRuzoreReport(&printer)
{
    DataModuleCreate();
}

// Runs once, from the constructor. The names form a contract with two sides: PrepareBoletos sets
// values by these names, and templates read them in expressions such as [Titulo.NumeroDocumento].
// Renaming a field means changing both.
void TdmDORaRuzoreFCFR::DataModuleCreate()
{
    using enum TReportFieldType;
    // Writing std::pair in the first entry gives the list its element type. The bare-brace entries
    // after it have no type to deduce from, so removing it stops the loop from compiling.
    for (const auto &[nome, tam] :
         {std::pair{"Numero", 20}, {"Digito", 1}, {"Nome", 100}, {"DirLogo", 254}, {"OrientacoesBanco", 254}})
        cdsBanco.addField(nome, ftString, tam);
    for (const auto &[nome, tam] : {std::pair{"Nome", 100},
                                    {"CodigoCedente", 20},
                                    {"CodigoTransmissao", 20},
                                    {"Agencia", 5},
                                    {"AgenciaDigito", 2},
                                    {"Conta", 20},
                                    {"ContaDigito", 2},
                                    {"Modalidade", 20},
                                    {"Convenio", 20},
                                    {"CNPJCPF", 18},
                                    {"Logradouro", 100},
                                    {"NumeroRes", 10},
                                    {"Complemento", 100},
                                    {"Bairro", 100},
                                    {"Cidade", 100},
                                    {"UF", 2},
                                    {"CEP", 9},
                                    {"Telefone", 15}})
        cdsCedente.addField(nome, ftString, tam);
    // Enumerations are stored as their ordinal numbers, so a template that tests these two fields
    // depends on the order of the enumerators.
    cdsCedente.addField("ResponEmissao", ftInteger);
    cdsCedente.addField("TipoInscricao", ftInteger);
    for (const auto &[nome, tam] : {std::pair{"NossoNum", 100},
                                    {"CodCedente", 100},
                                    {"CodBarras", 100},
                                    {"LinhaDigitavel", 100},
                                    {"TipoDoc", 10},
                                    {"NumeroDocumento", 20},
                                    {"EspecieDoc", 10},
                                    {"EspecieMod", 10},
                                    {"NossoNumero", 20},
                                    {"Carteira", 20},
                                    {"LocalPagamento", 100},
                                    {"Mensagem", 600},
                                    {"Instrucao1", 300},
                                    {"Instrucao2", 300},
                                    {"Asbace", 40},
                                    {"Sacado_NomeSacado", 100},
                                    {"Sacado_CNPJCPF", 18},
                                    {"Sacado_Logradouro", 100},
                                    {"Sacado_Complemento", 100},
                                    {"Sacado_Numero", 10},
                                    {"Sacado_Bairro", 100},
                                    {"Sacado_Cidade", 100},
                                    {"Sacado_UF", 2},
                                    {"Sacado_CEP", 9},
                                    {"Sacado_Avalista", 100},
                                    {"Sacado_Avalista_CNPJCPF", 18},
                                    {"Sacado_Fone", 100}})
        cdsTitulo.addField(nome, ftString, tam);
    for (const char *nome : {"Vencimento", "DataDocumento", "DataProcessamento", "DataMoraJuros", "DataDesconto",
                             "DataAbatimento", "DataProtesto"})
        cdsTitulo.addField(nome, ftDateTime);
    // Aceite and OcorrenciaOriginal also hold enumerator ordinals, while the two Parcela fields
    // are plain counts.
    for (const char *nome : {"TotalParcelas", "Parcela", "Aceite", "OcorrenciaOriginal"})
        cdsTitulo.addField(nome, ftInteger);
    for (const char *nome : {"ValorDocumento", "ValorMoraJuros", "ValorDesconto", "ValorAbatimento", "PercentualMulta"})
        cdsTitulo.addField(nome, ftFloat);
    cdsTitulo.addField("TextoLivre", ftMemo);
}

// Called on each preparation, hence the clearing first: otherwise a second printout would register
// the same datasets again. The report receives pointers to members of this object, so the datasets
// must stay in place as long as the report uses them.
void TdmDORaRuzoreFCFR::SetDataSetsToFrxReport()
{
    frxReport.clearDataSets();
    frxReport.addDataSet(&cdsBanco);
    frxReport.addDataSet(&cdsTitulo);
    frxReport.addDataSet(&cdsCedente);
}

// Called by PreparaRelatorio itself. The template must already be loaded, because the pictures are
// looked up in it.
void TdmDORaRuzoreFCFR::frxReportProgressStart()
{
    for (const char *nome : {"Logo_1", "Logo_2", "Logo_3"})
        ImprimeLogoMarca(QString::fromLatin1(nome));
}

void TdmDORaRuzoreFCFR::ImprimeLogoMarca(const QString &nome)
{
    // The cast gives null both when the template has no object of that name and when the object
    // isn't a picture. Leaving here also means that no logo is requested for it: a template with
    // just Logo_1 asks for one logo.
    auto *figura = dynamic_cast<TReportPicture *>(frxReport.reportTemplate().findObject(nome));
    if (!figura)
        return;
    std::string logo;
    FDORaRuzoreReport->CarregaLogo(logo, FDORaRuzoreReport->DORaRuzore()->Banco().Numero());
    // The bytes are decoded by their content, whatever image format they hold. Empty or unreadable
    // bytes give a null image, and the picture then keeps what the template gave it.
    if (const QImage imagem = QImage::fromData(QByteArray::fromStdString(logo)); !imagem.isNull())
        figura->image = imagem;
}

DOZErUrozorFCFR::DOZErUrozorFCFR() = default;

// A missing boleto and an index at or past the end of the list raise the same error. The result
// refers to the title inside the list, so it's valid only while that title stays there.
const TZOVaTitulo &DOZErUrozorFCFR::GetZOVaTitulo() const
{
    const DOZErUrozor *b = DORaRuzore();
    if (!b || fIndiceTitulo >= b->ListadeBoletos.Count())
        throw EDORaRuzoreFCFR("Lista de Boletos está vazia");
    return b->ListadeBoletos[fIndiceTitulo];
}

bool DOZErUrozorFCFR::CarregaFastReportFile()
{
    const std::string v = Trim(FastReportFile);
    if (v.empty())
        throw EDORaRuzoreFCFR("Caminho ou o arquivo de impressão do boleto não assinalado.");
    // The comparison is made on an upper-case copy, so "boleto.fr3" and "boleto.Xml" both count as
    // files. ".FR3" may stand anywhere in the value, but ".XML" must end it. Anything else is
    // loaded as template text.
    const std::string maiusculo = UpperCase(v);
    if (maiusculo.find(".FR3") != std::string::npos || maiusculo.ends_with(".XML"))
    {
        // The lookup uses the trimmed path, while the message quotes FastReportFile exactly as the
        // caller set it.
        if (!QFile::exists(Q(v)))
            throw EDORaRuzoreFCFR("Caminho do arquivo de impressão do boleto \"" + FastReportFile + "\" inválido.");
        fDmBoleto.frxReport.loadFromFile(Q(v));
        return true;
    }
    fDmBoleto.frxReport.loadFromXml(QByteArray::fromStdString(v));
    return false;
}

// Appends one row to Banco, one to Cedente and one to Titulo for each title to print. It doesn't
// empty the datasets, which PreparedReport does beforehand, and it needs at least one title,
// because the cedente's code is built from the first.
void DOZErUrozorFCFR::PrepareBoletos()
{
    DOZErUrozor &b = *DORaRuzore();
    TZOVaBanco &banco = b.Banco();
    const TZOVaCedente &c = b.Cedente();
    TReportMemDataSet &dBanco = fDmBoleto.cdsBanco, &dCedente = fDmBoleto.cdsCedente, &dTitulo = fDmBoleto.cdsTitulo;
    dBanco.append();
    dBanco.setValue("Numero", Q(CnabZeros(banco.Numero(), 3)));
    // The field is one character wide, so a digit above 9 is written as "X": 10 becomes "X" and 7
    // stays "7".
    dBanco.setValue("Digito", banco.Digito() > 9 ? QString("X") : QString::number(banco.Digito()));
    dBanco.setValue("Nome", Q(banco.Nome()));
    dBanco.setValue("DirLogo", Q(DirLogo()));
    std::string orientacoes = banco.OrientacoesBanco().Text();
    // The list's text ends each line with a line break. The loop removes trailing breaks until
    // none is left, so "A\r\nB\r\n" becomes "A\r\nB" and empty last lines take no room on the
    // boleto.
    while (orientacoes.ends_with("\r\n"))
        orientacoes.resize(orientacoes.size() - 2);
    dBanco.setValue("OrientacoesBanco", Q(orientacoes));

    dCedente.append();
    const std::pair<const char *, std::string> cedente[] = {
        {"Nome", c.Nome},
        {"CodigoCedente", banco.MontarCampoCodigoCedente(b.ListadeBoletos[0])},
        {"CodigoTransmissao", c.CodigoTransmissao},
        {"Agencia", c.Agencia()},
        {"AgenciaDigito", c.AgenciaDigito},
        {"Conta", c.Conta()},
        {"ContaDigito", c.ContaDigito},
        {"Modalidade", c.Modalidade},
        {"Convenio", c.Convenio},
        {"CNPJCPF", c.CNPJCPF()},
        {"Logradouro", c.Logradouro},
        {"NumeroRes", c.NumeroRes},
        {"Complemento", c.Complemento},
        {"Bairro", c.Bairro},
        {"Cidade", c.Cidade},
        {"UF", c.UF},
        {"CEP", c.CEP},
        {"Telefone", c.Telefone}};
    for (const auto &[campo, valor] : cedente)
        dCedente.setValue(campo, Q(valor));
    dCedente.setValue("ResponEmissao", int(c.ResponEmissao));
    dCedente.setValue("TipoInscricao", int(c.TipoInscricao));

    // One title's output holds that title alone; otherwise every title of the list.
    const int indice = IndiceImprimirIndividual();
    // An index of -1 selects the whole list. The sign is tested before the conversion because
    // size_t(-1) is a huge number that matches no title, and each one would be skipped. With index
    // 1 and three titles, only the second gets a row.
    for (size_t i = 0; i < b.ListadeBoletos.Count(); ++i)
    {
        if (indice >= 0 && size_t(indice) != i)
            continue;
        const TZOVaTitulo &t = b.ListadeBoletos[i];
        // The list is a member reused for each title, so without this the lines of one title would
        // also appear on the next.
        MensagemPadrao.Clear();
        for (const std::string &l : t.Mensagem)
            MensagemPadrao.Add(l);
        // The list already holds the title's own lines at this point, and its text is read
        // afterwards, so lines added by this call reach the Mensagem field too.
        b.AdicionarMensagensPadroes(t, MensagemPadrao);
        std::string textoMensagem = MensagemPadrao.Text();
        while (textoMensagem.ends_with("\r\n"))
            textoMensagem.resize(textoMensagem.size() - 2);
        // Built once and used for both CodBarras and LinhaDigitavel, so the bars and the typed
        // line of a row come from the same digits.
        const std::string cb = banco.MontarCodigoBarras(t);
        const TZOVaSacado &s = t.Sacado;
        dTitulo.append();
        // TipoDoc depends on the cedente's TipoInscricao and not on the title, so it's the same on
        // each row of a printout.
        const std::pair<const char *, std::string> textos[] = {
            {"NossoNum", banco.MontarCampoNossoNumero(t)},
            {"CodCedente", banco.MontarCampoCodigoCedente(t)},
            {"CodBarras", cb},
            {"LinhaDigitavel", banco.MontarLinhaDigitavel(cb, t)},
            {"TipoDoc", c.TipoInscricao == pFisica ? "CPF: " : (c.TipoInscricao == pJuridica ? "CNPJ: " : "DOC.: ")},
            {"NumeroDocumento", t.NumeroDocumento},
            {"EspecieDoc", t.EspecieDoc},
            {"EspecieMod", t.EspecieMod},
            {"NossoNumero", t.NossoNumero()},
            {"Carteira", banco.MontarCampoCarteira(t)},
            {"LocalPagamento", t.LocalPagamento},
            {"Mensagem", textoMensagem},
            {"Instrucao1", t.Instrucao1},
            {"Instrucao2", t.Instrucao2},
            {"Sacado_NomeSacado", s.NomeSacado},
            {"Sacado_CNPJCPF", s.CNPJCPF},
            {"Sacado_Logradouro", s.Logradouro},
            {"Sacado_Complemento", s.Complemento},
            {"Sacado_Numero", s.Numero},
            {"Sacado_Bairro", s.Bairro},
            {"Sacado_Cidade", s.Cidade},
            {"Sacado_UF", s.UF},
            {"Sacado_CEP", s.CEP},
            {"Sacado_Avalista", s.Avalista()},
            {"Sacado_Avalista_CNPJCPF", s.SacadoAvalista.CNPJCPF},
            {"Sacado_Fone", s.Fone}};
        for (const auto &[campo, valor] : textos)
            dTitulo.setValue(campo, Q(valor));
        dTitulo.setValue("TextoLivre", Q(t.TextoLivre));
        // Banestes prints its ASBACE key; every other bank leaves the field empty.
        const auto *banestes = dynamic_cast<const TZOVaBancoBanestes *>(&banco.BancoClass());
        // The pointer is null for another bank's class. It's tested before the call, so the key is
        // calculated only when the number and the class both agree.
        dTitulo.setValue("Asbace", Q(banco.Numero() == 21 && banestes ? banestes->CalcularCampoASBACE(t) : ""));
        const std::pair<const char *, TDateTime> datas[] = {{"Vencimento", t.Vencimento()},
                                                            {"DataDocumento", t.DataDocumento},
                                                            {"DataProcessamento", t.DataProcessamento},
                                                            {"DataMoraJuros", t.DataMoraJuros},
                                                            {"DataDesconto", t.DataDesconto},
                                                            {"DataAbatimento", t.DataAbatimento},
                                                            {"DataProtesto", t.DataProtesto()}};
        // Dates that weren't set reach the dataset as null through Data, so the template sees no
        // value instead of a zero date.
        for (const auto &[campo, valor] : datas)
            dTitulo.setValue(campo, Data(valor));
        dTitulo.setValue("TotalParcelas", t.TotalParcelas());
        dTitulo.setValue("Parcela", t.Parcela());
        dTitulo.setValue("Aceite", int(t.Aceite));
        dTitulo.setValue("OcorrenciaOriginal", int(t.OcorrenciaOriginal.Tipo));
        dTitulo.setValue("ValorDocumento", Valor(t.ValorDocumento()));
        dTitulo.setValue("ValorMoraJuros", Valor(t.ValorMoraJuros));
        dTitulo.setValue("ValorDesconto", Valor(t.ValorDesconto));
        dTitulo.setValue("ValorAbatimento", Valor(t.ValorAbatimento));
        dTitulo.setValue("PercentualMulta", t.PercentualMulta);
    }
}

// The order matters. The template must be loaded before its logo pictures can be found, and the
// rows and logos must be in place before prepare builds the pages. A template error leaves before
// any row is added.
void DOZErUrozorFCFR::PreparaRelatorio()
{
    fDmBoleto.SetDataSetsToFrxReport();
    CarregaFastReportFile();
    fDmBoleto.frxReportProgressStart();
    PrepareBoletos();
    fDmBoleto.frxReport.prepare(true);
}

const TPreparedReport &DOZErUrozorFCFR::PreparedReport()
{
    // The qualified name runs the base class's own step. An unqualified call would go to the
    // override below, which calls PreparedReport again and would never end.
    DOZErUrozorFCClass::Imprimir();
    DORaRuzore()->ChecarDadosObrigatorios();
    // Without clearing, a second printout would still hold the rows of the first. The field
    // definitions have to survive this, as DataModuleCreate isn't run again.
    fDmBoleto.cdsBanco.clear();
    fDmBoleto.cdsCedente.clear();
    fDmBoleto.cdsTitulo.clear();
    PreparaRelatorio();
    return fDmBoleto.frxReport.prepared();
}

void DOZErUrozorFCFR::Imprimir()
{
    const TPreparedReport &paginas = PreparedReport();
    TReportPdfInfo &info = fDmBoleto.frxPDFExport;
    // Reset through a reference to the member, so no setting of an earlier printout remains and
    // dmBoleto() shows the values used last.
    info = TReportPdfInfo();
    info.title = "Boleto";
    info.subject = info.title;
    info.keywords = info.title;
    info.author = info.creator = info.producer = Q(SoftwareHouse);
    // A password makes the PDF open only with it and permit printing alone (also a PDF saved from the preview).
    info.userPassword = Q(PdfSenha);
    const QString arquivo = Q(NomeArquivo());
    try
    {
        switch (Filtro)
        {
        case fiPDF: ExportPdf(paginas, arquivo, info); break;
        case fiHTML: ExportHtml(paginas, arquivo, info.title); break;
        case fiJPG: ExportPageImages(paginas, arquivo, "JPEG", 160, true); break;
        case fiNenhum:
            // ModoThread overrides both dialogs. Even with MostrarPreview and MostrarSetup on, it
            // prints directly and passes false for the setup, because Qt windows belong to the
            // main thread.
            if (!MostrarPreview || ModoThread)
                PrintPrepared(paginas, Q(Impressora), NumCopias(), Q(TituloPreview), MostrarSetup && !ModoThread);
            else
            {
                // The preview gets the same settings and file name as a direct export, so a PDF
                // saved from it matches one made with fiPDF.
                TReportPreview preview(paginas, info);
                preview.setPdfFileName(arquivo);
                preview.exec();
            }
            break;
        }
    }
    catch (const EReportError &e)
    {
        // Callers need to catch just the boleto exceptions for output failures. The message is
        // carried over, but the original exception type is not.
        throw EDORaRuzoreFCFR(e.what());
    }
}
