// DORaRuzoreRetorno.cpp - the INI text of the registration replies.
#include "boleto/DORaRuzoreRetorno.h"

#include <filesystem>

#include "boleto/ZOVaBoletoWS.h"
#include "fiscal/common/ZOVaDFeConfiguracoes.h"

namespace
{
constexpr const char *kCRLF = "\r\n";
} // namespace

// Builds the whole INI in memory from ListaRetornoWeb and writes it to disk once at the end, so an
// error along the way leaves no half-filled file. With no replies the file is still written,
// without sections. Throws EZOVaBoletoException if the folder can't be used or the write fails.
void DOZErUrozor::GravarIniRetornoWeb(const std::string &DirRetorno, const std::string &NomeArquivo)
{
    // An empty folder means the current directory of the process.
    const std::filesystem::path dir =
        DirRetorno.empty() ? std::filesystem::current_path() : std::filesystem::path(DirRetorno);
    // The error of create_directories is not looked at, since the check that follows decides:
    // whatever happened, the path must now be a directory. Passing ec keeps both calls from
    // throwing their own exception in place of the one below.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec))
        throw EZOVaBoletoException(std::string("Diretório inválido:") + kCRLF + dir.string());
    TMemIniFile ini;
    int n = 0;
    for (const TRetEnvio &r : ListaRetornoWeb())
    {
        // Numbered from 1: the first reply goes to REGISTRO1.
        const std::string reg = "REGISTRO" + std::to_string(++n);
        ini.WriteString(reg, "Cod_Retorno", r.CodRetorno);
        ini.WriteString(reg, "Msg_Retorno", r.MsgRetorno);
        ini.WriteString(reg, "Ori_Retorno", r.OriRetorno);
        // From here on the section names carry no number, so the file has one HEADER, DADOS and so
        // on, holding the values written last; only the REGISTRO sections are kept per reply.
        const THeader &h = r.Header;
        ini.WriteString("HEADER", "Versao", h.Versao);
        ini.WriteString("HEADER", "Autenticacao", h.Autenticacao);
        ini.WriteString("HEADER", "Usuario_Servico", h.Usuario_Servico);
        ini.WriteString("HEADER", "Usuario", h.Usuario);
        ini.WriteString("HEADER", "Operacao", TipoOperacaoToStr(h.Operacao));
        ini.WriteInteger("HEADER", "Indice", h.Indice);
        ini.WriteString("HEADER", "Sistema_Origem", h.Sistema_Origem);
        ini.WriteInteger("HEADER", "Agencia", h.Agencia);
        ini.WriteString("HEADER", "ID_Origem", h.Id_Origem);
        ini.WriteString("HEADER", "Data_Hora", DateTimeToStr(h.Data_Hora));
        ini.WriteString("HEADER", "ID_Processo", h.Id_Processo);
        ini.WriteString("DADOS", "Excessao", r.DadosRet.Excecao);
        const TControleNegocial &cn = r.DadosRet.ControleNegocial;
        ini.WriteString("CONTROLE_NEGOCIAL", "Origem_Retorno", cn.OriRetorno);
        ini.WriteString("CONTROLE_NEGOCIAL", "NSU", cn.NSU);
        ini.WriteString("CONTROLE_NEGOCIAL", "Cod_Retorno", cn.CodRetorno);
        ini.WriteString("CONTROLE_NEGOCIAL", "Msg_Retorno", cn.Retorno);
        ini.WriteString("COMPROVANTE", "Data", DateToStr(r.DadosRet.Comprovante.Data));
        ini.WriteString("COMPROVANTE", "Hora", r.DadosRet.Comprovante.Hora);
        const TIDBoleto &id = r.DadosRet.IDBoleto;
        ini.WriteString("ID_BOLETO", "Codigo_Barras", id.CodBarras);
        ini.WriteString("ID_BOLETO", "Linha_Digitavel", id.LinhaDig);
        ini.WriteString("ID_BOLETO", "Nosso_Numero", id.NossoNum);
        ini.WriteString("ID_BOLETO", "URL", id.URL);
        const TTituloRet &tr = r.DadosRet.TituloRet;
        // The section is written only for a reply that brings a document number, so a reader must
        // allow for its absence.
        if (!tr.NumeroDocumento.empty())
        {
            ini.WriteString("CONSULTA_BOLETO", "Numero_Documento", tr.NumeroDocumento);
            ini.WriteString("CONSULTA_BOLETO", "Data_Vencimento", DateToStr(tr.Vencimento));
            ini.WriteString("CONSULTA_BOLETO", "Valor", ZOVaTextoCurto(tr.ValorDocumento));
        }
    }
    TStringList saida;
    for (const std::string &l : ini.GetStrings())
        saida.Add(l);
    // The default name applies only when the caller gives none.
    const std::filesystem::path arquivo =
        dir / (NomeArquivo.empty() ? std::string("Retorno_Registro.ini") : NomeArquivo);
    // The text is held in UTF-8 and converted to Windows-1252 just before writing, so accented
    // messages must be read back in that code page.
    if (!WriteStringToFile(arquivo.string(), UTF8ToCP1252(saida.Text())))
        throw EZOVaBoletoException("Não foi possível gravar o arquivo: " + arquivo.string());
}
