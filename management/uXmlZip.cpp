// uXmlZip: one entry into a zip archive.
#include "management/uXmlZip.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

// Adds `conteudo` to the archive as entry `nome`, creating the archive if needed and replacing an
// entry of the same name. Nothing reaches the disk until zip_close, so each earlier failure
// discards the pending changes and throws std::runtime_error.
void AdicionaAoZip(const QString &arquivo, const QString &nome, const QByteArray &conteudo)
{
    int erro = 0;
    zip_t *z = zip_open(arquivo.toLocal8Bit().constData(), ZIP_CREATE, &erro);
    if (!z)
    {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        // Error texts are copied before the fini or discard that frees them.
        const std::string texto = zip_error_strerror(&e);
        zip_error_fini(&e);
        throw std::runtime_error("Não foi possível abrir o arquivo " + arquivo.toStdString() + ": " + texto);
    }
    // libzip keeps the source until zip_close writes the archive; the copy lives in the source (freep 1).
    void *dados = ::malloc(conteudo.size() > 0 ? size_t(conteudo.size()) : 1);
    // At least one byte is requested, so null means failure even for empty content.
    if (!dados)
    {
        zip_discard(z);
        throw std::runtime_error("Memória insuficiente para o arquivo zip");
    }
    ::memcpy(dados, conteudo.constData(), size_t(conteudo.size()));
    zip_source_t *fonte = zip_source_buffer(z, dados, zip_uint64_t(conteudo.size()), 1);
    if (!fonte)
    {
        ::free(dados);
        // No source took the buffer, hence the free above.
        const std::string texto = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Erro no arquivo zip: " + texto);
    }
    const QByteArray entrada = nome.toUtf8();
    const zip_int64_t indice = zip_file_add(z, entrada.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (indice < 0)
    {
        // The archive owns the source only after a successful add.
        zip_source_free(fonte);
        const std::string texto = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Erro no arquivo zip: " + texto);
    }
    zip_set_file_compression(z, zip_uint64_t(indice), ZIP_CM_DEFLATE, 0);
    if (zip_close(z) < 0)
    {
        // A failed zip_close leaves the handle open, so it still needs discarding.
        const std::string texto = zip_strerror(z);
        zip_discard(z);
        throw std::runtime_error("Erro ao gravar o arquivo zip: " + texto);
    }
}
