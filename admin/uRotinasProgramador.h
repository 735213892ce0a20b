// uRotinasProgramador: the one-off data repairs of the support staff, apart from their window.
//
// Each routine runs in one transaction on the connection it is given (joining none: the caller hands it a free
// connection), reads what it needs when it starts, binds every value it takes from a row, and raises on any
// failure; the guard then rolls the whole run back, so nothing of a failed run stays. `progresso` hears the bar's
// position and maximum: (0, n) before the walk, then each row or group done.
#pragma once

#include "core/data/DBConnection.h"

#include <functional>

using TProgressoRotina = std::function<void(int posicao, int maximo)>;
// A routine run on a connection with its progress.
using TExecutaRotina = std::function<void(TDBConnection &, const TProgressoRotina &)>;

namespace RotinasProgramador
{
// Statement rows settled against a title of another person take the title's person.
void CorrigeExtratoPessoa(TDBConnection &c, const TProgressoRotina &progresso = {});
// Every statement row conciliated on its issue date.
void ConciliaExtratos(TDBConnection &c, const TProgressoRotina &progresso = {});
// 13-character barcodes get the GTIN check digit in place of their last character; 7-character ones gain it as
// their eighth. A code of other characters than digits yields no digit and is left as it is.
void CorrigeDigitoEAN13(TDBConnection &c, const TProgressoRotina &progresso = {});
void CorrigeDigitoEAN8(TDBConnection &c, const TProgressoRotina &progresso = {});
// Tax type 2 for a product whose eight-digit NCM begins with a prefix of ncm_tributo, 1 otherwise.
void AtualizaTributoProdutos(TDBConnection &c, const TProgressoRotina &progresso = {});
// Authorised NF-e of a cancelled entry document become cancelled.
void AtualizaStatusCancelada(TDBConnection &c, const TProgressoRotina &progresso = {});
// Slots of the same start numbered 1, 2, 3... in id order.
void AtualizaSequenciaAgenda(TDBConnection &c, const TProgressoRotina &progresso = {});
void NomesAnimaisMaiusculas(TDBConnection &c, const TProgressoRotina &progresso = {});
// Each receivable takes the sequence of its payment row (null without one).
void AtualizaSequenciaParcela(TDBConnection &c, const TProgressoRotina &progresso = {});
// Descriptions imported as "NAME CODIGO DE BARRA: x CODIGO PRODUTO: y" are split into their three columns.
void CorrigeDescricaoImportada(TDBConnection &c, const TProgressoRotina &progresso = {});

// ---- lots and stock movements ----
// Every lot replaced by one default lot per product, which every movement, document item and recount uses.
// Every row of `tabela` (documento_produto, produto_movimento or produto_recontagem) takes the first lot of its
// product, 0 when it has none; a failure raises with the lot check's own lead-in.
void Verifica_Lote(TDBConnection &c, const QString &tabela);
void VoltaLotePadrao(TDBConnection &c, const TProgressoRotina &progresso = {});
// Rows on a lot of another product move to an identical lot of their own product, made when missing.
void ConfereProdutoLote(TDBConnection &c, const TProgressoRotina &progresso = {});
// Identical lots of a product merged into one.
void ConfereDuplicidadeLote(TDBConnection &c, const TProgressoRotina &progresso = {});
// Movements of entry documents at their company's stock place.
void ConfereLocalPadraoEntrada(TDBConnection &c, const TProgressoRotina &progresso = {});
// A negative movement becomes a cancelled exit of the opposite quantity.
void RetiraNegativos(TDBConnection &c, const TProgressoRotina &progresso = {});
// Each recount's previous balance recomputed at its own movement's stock place, up to one second before it, and
// its movement made to bring that balance to the counted quantity.
void CorrigeRecontagem(TDBConnection &c, const TProgressoRotina &progresso = {});
// The missing fiscal movements of the items of authorised or cancelled exit NF-e. `emProcesso` hears the NF-e
// and item being worked on, for the message of a failure.
void InsereSaidaFiscal(TDBConnection &c, const TProgressoRotina &progresso = {},
                       const std::function<void(int idNfe, int idItem)> &emProcesso = {});
// Fiscal entry movements linked to the NF-e item of the same product and quantity.
void LigaEntradasNfe(TDBConnection &c, const TProgressoRotina &progresso = {});
} // namespace RotinasProgramador
