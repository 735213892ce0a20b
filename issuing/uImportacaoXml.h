// uImportacaoXml: the bulk import of the company's own issued NF-e and NFC-e XML files into the NF-e mirror,
// apart from its window: the walk of a folder tree and the import of one file (`InsereXml`).
//
// A file is outside input: only regular files are opened (no link, device or pipe), never beyond the size
// limit; a document is taken only when its emitter is one of the user's companies and its protocol, when it has
// one, names its own key. Each file is one transaction on the auxiliary connection: a failed file leaves none of
// its rows, is logged and the run goes on with the next one. The stored text is the file's own.
#pragma once

#include <cstdint>

#include "core/data/DBConnection.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TNFe;
struct TDocumentoNfe;

class TImportacaoXml
{
public:
    enum TForma
    {
        ColocarEmEdicao = 0,
        SomenteAprovadas = 1,
    };
    enum TResultado
    {
        Importado,
        Ignorado, // skipped without writing (empty, duplicate, refused)
        Falhou,   // rolled back
    };

    // `conexao`: the auxiliary connection (DM->unConnAux when null).
    explicit TImportacaoXml(TDBConnection *conexao = nullptr);

    TForma forma = SomenteAprovadas;

    // The registers a document names, written by their owners inside the file's transaction on `c` (the caller
    // wires them; a run without them imports nothing); each says what it adds through `log`.
    using TLog = std::function<void(const QString &)>;
    struct TCadastros
    {
        // The recipient's address (the person and address made when none has its document): its id, 0 for none.
        std::function<int(TDBConnection &c, const TNFe &nfe, int idEmpresa, const TLog &log)> destinatario;
        // The products of the items whose codes are not registered.
        std::function<void(TDBConnection &c, const TNFe &nfe, const TLog &log)> produtos;
        // The carrier as a person with its address, when no carrier has its number yet.
        std::function<void(TDBConnection &c, const TNFe &nfe, const TLog &log)> transportadora;
        // The company of an issuer that is none of the user's companies: its id, 0 to leave the file (optional).
        std::function<int(TDBConnection &c, const TNFe &nfe, const TLog &log)> empresa;
    } Cadastros;
    static constexpr qint64 kTamanhoMaximo = 10 * 1024 * 1024;

    // Each log entry (the window adds it with a leading line break).
    std::function<void(const QString &)> Log;
    // A failure message (the window shows it); the run goes on.
    std::function<void(const QString &)> Avisa;
    // Before each file: position and maximum of the folder in hand and of the whole run.
    std::function<void(int pastaPosicao, int pastaMaximo, int totalPosicao, int totalMaximo)> Progresso;

    // The XML files ("...xml", lower case) of the tree, links not followed, only regular files.
    static QStringList ArquivosDaPasta(const QString &pasta, bool recursivo);
    static int ContaTotal(const QString &pasta);
    // The XML files of the folder itself, the maximum of its bar.
    static int ContaArquivos(const QString &diretorio);
    // The XML files of the whole tree of the run in hand, the maximum of the total bar.
    int iCount = 0;
    // One run over the tree, depth first; the number of files imported.
    int Importa(const QString &pasta);
    TResultado InsereXml(const QString &caminho);
    // The size in bytes of a file; 0 when it cannot be read.
    static std::uintmax_t TamanhoArquivo(const QString &arquivo);
    bool Checa_Duplicidade_NFe(const QString &chave);

    // The file in hand, overwritten by each file: the emitter's company, the recipient and its address, and the
    // rows of the document the later groups refer to.
    int iCodigoEmpresa = 0, iCodigoPessoa = 0, iCodigoPessoaEndereco = 0, ixml = 0, iCodigoNFE = 0, iCodigoNFE_IDE = 0;
    int iCodigoTransportadora = 0, iCodigoFatura = 0, iCodigoInformacaoAdicional = 0;

private:
    void procurar(const QString &pasta);
    void grava(TNFe &nfe, const QByteArray &texto, int idEmpresa);
    // The steps of one file, in this order, each calling the next.
    void pXML();
    void pInsereCabecalhoNota();
    void pInsereXML();
    void pInsereNfeIDE();
    void pInsereEmitente();
    void pInsereAvulsa();
    void pDestinatario();
    void pRetirada();
    void pEntrega();
    void pNotasReferenciadas();
    void pProdutos();
    void pTotais();
    void pFatura();
    void pDuplicata();
    void pTransporte();
    void pTransporta();
    void pTransporteRETTRANSP();
    void pTransporteREBOQUE();
    void pTransporteVEICTRANSP();
    void pTransporteVOL();
    void pProdutoDI();
    void pProdutosVEICPROD();
    void pProdutosMED();
    void pProdutosARMA();
    void pProdutosCOMB();
    void pInformacoesAdicionais();
    TNFe *fNFe = nullptr;
    TDocumentoNfe *fDoc = nullptr;
    const QByteArray *fTexto = nullptr;
    std::vector<int> fProdutosDosItens; // each item's nfe_det_prod row

    TDBConnection &conn();
    void log(const QString &t);

    TDBConnection *fConexao;
    int fPosicao = 0, fImportados = 0;
};
