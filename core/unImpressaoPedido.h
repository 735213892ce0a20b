// unImpressaoPedido: the plain-text printout of a sale document for a dot-matrix printer, with Epson ESC/P
// control codes: a delivery note ("ROMANEIO") for operation 1, a quote ("ORCAMENTO") otherwise.
//
// The page is built from plain data (TPedidoImpressao) so that its layout is tested apart from the database
// and the printer. Texts reach the printer in Windows-1252 after accents are removed.
#pragma once

#include "base/Currency.h"
#include "base/Decimal.h"

#include <QByteArray>
#include <QString>
#include <QVector>

struct TPedidoImpressao
{
    struct Item
    {
        QString codigo, animal, descricao, unidade;
        double quantidade = 0;
        TDecimal bruto;    // doc_pro_valor_unitario_bruto, ten decimals as kept
        TDecimal lista;    // doc_pro_valor_unitario_lista
        Currency desconto; // doc_pro_desconto
    };
    struct Parcela
    {
        QString vencimento; // as text, dd/MM/yyyy
        Currency valor;
        QString tipo; // tip_pag_descricao; "CARTEIRA" is on account
        QString cheque;
    };
    bool romaneio = true; // operation 1
    QString empresa;      // name, or trade name with the company parameter
    QString empEndereco, empNumero, empFone;
    QString docNumero, vendedor, emissao;
    QString idPessoa, cliente, cnpjCpf;
    QString endereco, numero, bairro, cep, cidade, fone, uf, ieRg;
    QVector<Item> itens;
    Currency subtotal, desconto, total;
    QVector<Parcela> parcelas;
    bool valorLista = false; // print the list price and total at it
};

// The whole page, from SI ESC "2" ESC "C" "!" to SI FF. A line's value is its quantity times its exact unit
// value, rounded half away from zero to the cent; the sums are exact.
QByteArray TextoPedido(const TPedidoImpressao &p);

// Reads the document (header, items, payments) and the two parameters on the main connection. Raises
// EDatabaseError on a failed query and std::runtime_error when the document does not exist.
TPedidoImpressao CarregaPedido(int id_documento);

// The printer of the document kind: key IMPRESSORA_OPERACAO_ROMANEIO or IMPRESSORA_OPERACAO_ORCAMENTO of
// section "Impressoras", or, when empty, the installation's default order printer (IMPRESSORA_PEDIDO_PADRAO).
// Raises std::runtime_error when neither names one.
QString PortaImpressoraPedido(bool romaneio);

// Sends the bytes through the device component to `porta` (a device port text: "TCP:host:port", a file, a
// serial port, a raw printer ...). Raises on a port that cannot be opened or written.
void EnviaImpressora(const QString &porta, const QByteArray &bytes);
