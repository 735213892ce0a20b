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

QVariant Data(TDateTime d)
{
    if (d.value() == 0)
        return QVariant(); // no date: a null field
    int a, m, dia, h, n, s, ms;
    DecodeDateTime(d, a, m, dia, h, n, s, ms);
    return QDateTime(QDate(a, m, dia), QTime(h, n, s, ms));
}

QVariant Valor(Currency v)
{
    return v.toDouble();
}

} // namespace

DOZErUrozorFCFR::DOZErUrozorFCFR()
{
    DefinirDataSets();
}

void DOZErUrozorFCFR::DefinirDataSets()
{
    using enum TReportFieldType;
    for (const auto &[nome, tam] :
         {std::pair{"Numero", 20}, {"Digito", 1}, {"Nome", 100}, {"DirLogo", 254}, {"OrientacoesBanco", 254}})
        fBanco.addField(nome, ftString, tam);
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
        fCedente.addField(nome, ftString, tam);
    fCedente.addField("ResponEmissao", ftInteger);
    fCedente.addField("TipoInscricao", ftInteger);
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
        fTitulo.addField(nome, ftString, tam);
    for (const char *nome : {"Vencimento", "DataDocumento", "DataProcessamento", "DataMoraJuros", "DataDesconto",
                             "DataAbatimento", "DataProtesto"})
        fTitulo.addField(nome, ftDateTime);
    for (const char *nome : {"TotalParcelas", "Parcela", "Aceite", "OcorrenciaOriginal"})
        fTitulo.addField(nome, ftInteger);
    for (const char *nome : {"ValorDocumento", "ValorMoraJuros", "ValorDesconto", "ValorAbatimento", "PercentualMulta"})
        fTitulo.addField(nome, ftFloat);
    fTitulo.addField("TextoLivre", ftMemo);
}

bool DOZErUrozorFCFR::CarregaFastReportFile()
{
    const std::string v = Trim(FastReportFile);
    if (v.empty())
        throw EDORaRuzoreFCFR("Caminho ou o arquivo de impressão do boleto não assinalado.");
    const std::string maiusculo = UpperCase(v);
    if (maiusculo.find(".FR3") != std::string::npos || maiusculo.ends_with(".XML"))
    {
        if (!QFile::exists(Q(v)))
            throw EDORaRuzoreFCFR("Caminho do arquivo de impressão do boleto \"" + FastReportFile + "\" inválido.");
        fReport.loadFromFile(Q(v));
        return true;
    }
    fReport.loadFromXml(QByteArray::fromStdString(v));
    return false;
}

void DOZErUrozorFCFR::PrepareBoletos()
{
    DOZErUrozor &b = *DORaRuzore();
    TZOVaBanco &banco = b.Banco();
    const TZOVaCedente &c = b.Cedente();
    fBanco.append();
    fBanco.setValue("Numero", Q(CnabZeros(banco.Numero(), 3)));
    fBanco.setValue("Digito", banco.Digito() > 9 ? QString("X") : QString::number(banco.Digito()));
    fBanco.setValue("Nome", Q(banco.Nome()));
    fBanco.setValue("DirLogo", Q(DirLogo()));
    std::string orientacoes = banco.OrientacoesBanco().Text();
    while (orientacoes.ends_with("\r\n"))
        orientacoes.resize(orientacoes.size() - 2);
    fBanco.setValue("OrientacoesBanco", Q(orientacoes));

    fCedente.append();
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
        fCedente.setValue(campo, Q(valor));
    fCedente.setValue("ResponEmissao", int(c.ResponEmissao));
    fCedente.setValue("TipoInscricao", int(c.TipoInscricao));

    // One title's output holds that title alone; otherwise every title of the list.
    const int indice = IndiceImprimirIndividual();
    for (size_t i = 0; i < b.ListadeBoletos.Count(); ++i)
    {
        if (indice >= 0 && size_t(indice) != i)
            continue;
        const TZOVaTitulo &t = b.ListadeBoletos[i];
        TStringList mensagem;
        for (const std::string &l : t.Mensagem)
            mensagem.Add(l);
        b.AdicionarMensagensPadroes(t, mensagem);
        std::string textoMensagem = mensagem.Text();
        while (textoMensagem.ends_with("\r\n"))
            textoMensagem.resize(textoMensagem.size() - 2);
        const std::string cb = banco.MontarCodigoBarras(t);
        const TZOVaSacado &s = t.Sacado;
        fTitulo.append();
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
            fTitulo.setValue(campo, Q(valor));
        fTitulo.setValue("TextoLivre", Q(t.TextoLivre));
        // Banestes prints its ASBACE key; every other bank leaves the field empty.
        const auto *banestes = dynamic_cast<const TZOVaBancoBanestes *>(&banco.BancoClass());
        fTitulo.setValue("Asbace", Q(banco.Numero() == 21 && banestes ? banestes->CalcularCampoASBACE(t) : ""));
        const std::pair<const char *, TDateTime> datas[] = {{"Vencimento", t.Vencimento()},
                                                            {"DataDocumento", t.DataDocumento},
                                                            {"DataProcessamento", t.DataProcessamento},
                                                            {"DataMoraJuros", t.DataMoraJuros},
                                                            {"DataDesconto", t.DataDesconto},
                                                            {"DataAbatimento", t.DataAbatimento},
                                                            {"DataProtesto", t.DataProtesto()}};
        for (const auto &[campo, valor] : datas)
            fTitulo.setValue(campo, Data(valor));
        fTitulo.setValue("TotalParcelas", t.TotalParcelas());
        fTitulo.setValue("Parcela", t.Parcela());
        fTitulo.setValue("Aceite", int(t.Aceite));
        fTitulo.setValue("OcorrenciaOriginal", int(t.OcorrenciaOriginal.Tipo));
        fTitulo.setValue("ValorDocumento", Valor(t.ValorDocumento()));
        fTitulo.setValue("ValorMoraJuros", Valor(t.ValorMoraJuros));
        fTitulo.setValue("ValorDesconto", Valor(t.ValorDesconto));
        fTitulo.setValue("ValorAbatimento", Valor(t.ValorAbatimento));
        fTitulo.setValue("PercentualMulta", t.PercentualMulta);
    }
}

void DOZErUrozorFCFR::PreparaRelatorio()
{
    fReport.clearDataSets();
    fReport.addDataSet(&fBanco);
    fReport.addDataSet(&fTitulo);
    fReport.addDataSet(&fCedente);
    CarregaFastReportFile();
    // The bank logos go to the picture objects the template names for them.
    const std::string logo = CarregaLogo(DORaRuzore()->Banco().Numero());
    const QImage imagem = QImage::fromData(QByteArray::fromStdString(logo));
    fReport.OnBeforePrint = [imagem](TReportComponent &componente) {
        if (componente.name == "Logo_1" || componente.name == "Logo_2" || componente.name == "Logo_3")
            if (auto *p = dynamic_cast<TReportPicture *>(&componente); p && !imagem.isNull())
                p->image = imagem;
    };
    PrepareBoletos();
    fReport.prepare(true);
}

const TPreparedReport &DOZErUrozorFCFR::PreparedReport()
{
    DOZErUrozorFCClass::Imprimir();
    DORaRuzore()->ChecarDadosObrigatorios();
    fBanco.clear();
    fCedente.clear();
    fTitulo.clear();
    PreparaRelatorio();
    return fReport.prepared();
}

void DOZErUrozorFCFR::Imprimir()
{
    const TPreparedReport &paginas = PreparedReport();
    TReportPdfInfo info;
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
            if (!MostrarPreview || ModoThread)
                PrintPrepared(paginas, Q(Impressora), NumCopias(), Q(TituloPreview), MostrarSetup && !ModoThread);
            else
            {
                TReportPreview preview(paginas, info);
                preview.setPdfFileName(arquivo);
                preview.exec();
            }
            break;
        }
    }
    catch (const EReportError &e)
    {
        throw EDORaRuzoreFCFR(e.what());
    }
}
