// uXmlZip: the archive "Salvar XML" writes for several documents, through libzip.
#pragma once

#include <QByteArray>
#include <QString>

// Adds `conteudo` to the zip archive `arquivo` as entry `nome`, deflated: the archive is created when missing
// and kept otherwise, so entries of earlier runs stay (an entry of the same name is replaced). Raises
// std::runtime_error with libzip's text when the archive cannot be opened or written.
void AdicionaAoZip(const QString &arquivo, const QString &nome, const QByteArray &conteudo);
