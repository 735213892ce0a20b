// uAgendaRegras: the rules of the pet-care schedule that every schedule window shares, apart from the windows.
//
// A slot is one `agenda` row with its `agenda_pet`, `agenda_produto` and `agenda_grupo_produto` rows. The
// routines that touch the database take the connection to run on and run in the transaction open on it (they
// open none unless they say so); every value reaches the server as a bound parameter. Failures leave as
// EDatabaseError with the server's SQLSTATE.
//
// The pure parts (slot generation, package date suggestion, slot matching, the rule-3 test over a slot read into
// memory) take everything as arguments and read no clock and no database, so that windows, tests and the
// benchmark call the same code. Dates and times the windows stamp or propose come from RelogioAgenda(), the
// database server's clock unless a test puts another in its place.
#pragma once

#include "core/catalogues/uCodigos.h" // EstadoAgenda
#include "core/data/DBConnection.h"   // Currency too

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVector>

#include <functional>
#include <optional>

// ---- states ----------------------------------------------------------------------------------------------------

// The states themselves (EstadoAgenda) are named with the other stored codes, in core/catalogues/uCodigos.h.

// The families of windows that name the states differently.
enum class TRotuloEstado
{
    Calendario, // calendar, check-in, follow-up: 3 "Adiado", 4 and 9 without text
    Checkout,   // check-out: 3 "Adiado", 4 "Entregue", 9 without text
    Geracao,    // slot generation and reservations control: 3 "Reservado", 9 "Cancelado"
    Vinculo,    // the linking windows: 3 "Reservado", 4 "Entregue", 9 without text
    Visao,      // overview: 2 "Pronto", 3 "Reservado", 9 "Cancelado"
    Quadro,     // weekly board: 0 without text, 2 "Pronto"
};

// The label of a stored state (null reads as 0) in a family of windows; an unknown state gives an empty text.
QString TextoEstado(std::optional<int> estado, TRotuloEstado familia);
// The same as an SQL CASE over `coluna` (e.g. "a.age_state"), for the listings that show the state as a column.
QString CasoEstadoSql(const QString &coluna, TRotuloEstado familia);

// ---- the clock -------------------------------------------------------------------------------------------------

using TRelogioAgenda = std::function<QDateTime()>;
// The date and time the schedule stamps and proposes: the database server's (SERVIDOR_DATA_HORA) by default.
QDateTime RelogioAgenda();
QDate HojeAgenda();
// Puts `relogio` in place of the server's clock; an empty function restores the server's.
void DefineRelogioAgenda(TRelogioAgenda relogio);

// ---- rule 1: days, times, parallel slots -----------------------------------------------------------------------

// The sequence of a new parallel slot at exactly `inicio`: the highest `age_sequencia` there plus 1, 1 when there is
// none. Read in the caller's transaction, so slots it wrote before count.
int ProximaSequencia(TDBConnection &c, const QDateTime &inicio);

// The order of a day's slots in every listing.
inline constexpr const char *kOrdemHorarios = "age_start_age, age_sequencia, id";

// ---- rule 2: open, booked, reserved ----------------------------------------------------------------------------

// The states as named parameters (":aberto", ":em_execucao", ":executado", ":reservado", ":entregue",
// ":cancelado"), for the SQL that compares or writes them.
TDBParams ParametrosEstadoAgenda();

// SQL conditions over the `agenda` row of alias `a` (e.g. "a"), for the windows' queries; they bind the states
// of ParametrosEstadoAgenda.
QString CondicaoAberto(const QString &a);    // coalesce(state, 0) = 0
QString CondicaoMarcado(const QString &a);   // open, an agenda_produto row, address and animal set
QString CondicaoReservado(const QString &a); // state 3, address and animal set, no agenda_produto row

// ---- rule 3: can a slot take a sold item -----------------------------------------------------------------------

// A slot as rule 3 reads it.
struct TSlotRegra
{
    std::optional<int> estado;     // stored age_state; null is not taken by this rule
    std::optional<int> animal;     // id_pessoa_propriedade
    int produtos = 0;              // agenda_produto rows
    int produtosIndependentes = 0; // of them, rows whose product is not dependent (null counts as not)
    QVector<int> grupos;           // agenda_grupo_produto groups; empty accepts every group
};

// A sold item of product P for animal A.
struct TItemRegra
{
    int grupo = 0;           // P's id_grupo_produto
    bool dependente = false; // P's pro_dependente
    int animal = 0;          // A
};

// Rule 3: the stored state is 0 or 3; a state-3 slot is held for A; a state-0 slot names no other animal; when the
// slot has group rows one of them is P's group. An independent product needs a slot without agenda_produto rows; a
// dependent one a slot that already holds an independent product.
bool PodeReceber(const TSlotRegra &slot, const TItemRegra &item);

// The same test as SQL over the `agenda` row of alias `a`, with the parameters :id_produto and :id_animal (the
// caller binds them); backs the availability count and the re-test before a link is written.
QString CondicaoPodeReceber(const QString &a);

// Reads slot `idAgenda` for rule 3 (std::nullopt when it does not exist); with `trava` the row is locked
// (FOR UPDATE) until the caller's transaction ends.
std::optional<TSlotRegra> LeSlotRegra(TDBConnection &c, int idAgenda, bool trava = false);
// The product's group and dependent flag, with `animal` as A.
TItemRegra ItemRegra(TDBConnection &c, int idProduto, int animal);

// The availability test of the package booking: the slots at `data` and `hora` that can take `idProduto` for
// `idAnimal` by rule 3 (a null state never counts), with `age_sequencia` equal to `sequencia` unless it is empty.
int ContaHorariosDisponiveis(TDBConnection &c, const QDate &data, const QTime &hora, int idProduto, int idAnimal,
                             std::optional<int> sequencia);

// ---- rule 4: a cancelled sale frees what it booked -------------------------------------------------------------

// The name under which the release is registered with the sale cancellation.
inline constexpr const char *kEtapaCancelamentoAgenda = "agenda";
// Rule 4 for sale document `idDocumento`, in the caller's transaction: its slots in state 0 lose address, animal,
// caption and observation; the state-3 slots held for those slots' animals are cleared likewise and set to 0; the
// freed slots' agenda_pet rows and the document's agenda_produto rows are deleted.
void LiberaHorariosDocumento(TDBConnection &c, int idDocumento);

// ---- rule 5: the weekly board's template -----------------------------------------------------------------------

// 1 January 2001 is the template's Monday, 7 January its Sunday.
QDate SegundaModelo();
bool DataDoModelo(const QDate &d);

// ---- rule 7: deletion ------------------------------------------------------------------------------------------

// Deletes slot `idAgenda` with its children: agenda_grupo_produto, agenda_produto, agenda_pet, then the row.
void ExcluiHorario(TDBConnection &c, int idAgenda);

// ---- slot generation -------------------------------------------------------------------------------------------

// The inputs of the slot generation window.
struct TParametrosGeracao
{
    QTime inicioManha{7, 0}, finalManha{11, 0};
    QTime inicioTarde{13, 0}, finalTarde{16, 0};
    QTime intervalo{0, 30};
    int quantidade = 0;
    bool manha = true, tarde = true;
    QDate dataInicial, dataFinal;
    bool dias[7] = {};   // Segunda, Terça, Quarta, Quinta, Sexta, Sábado, Domingo
    QVector<int> grupos; // allowed product groups, in the list's order
};

// "HH:mm" + "HH:mm" over texts of the long time format; seconds dropped.
QString IncHoras(const QString &hora, const QString &intervalo);
int retornaMinutos(const QTime &hora);

// The input checks in their fixed order: the first refusal's message, or nothing.
std::optional<QString> VerificaGeracao(const TParametrosGeracao &p);

// One pass over one period: the (start, end) times of the slots that fit entirely inside it.
QVector<QPair<QTime, QTime>> HorariosDoPeriodo(const QTime &inicio, const QTime &fim, const QTime &intervalo);

// One period of one day, as the generation writes it: `quantidade` passes of HorariosDoPeriodo.
struct TPeriodoGerado
{
    QDate dia;
    bool manha = true;
    QVector<QPair<QDateTime, QDateTime>> horarios; // in insertion order
};
// The slots of the morning (or afternoon) of `dia`, whatever the day and period choices say.
TPeriodoGerado PeriodoDoDia(const TParametrosGeracao &p, const QDate &dia, bool manha);
// Every period to write, day by day in date order, morning before afternoon (the checks are not run here).
QVector<TPeriodoGerado> PlanoGeracao(const TParametrosGeracao &p);

// One period of one day written on `c` as GeraHorarios writes it: nothing, or the period's failure message.
QStringList GeraHorariosMatutinos(TDBConnection &c, const TParametrosGeracao &p, const QDate &data, int idUsuario);
QStringList GeraHorariosVespertinos(TDBConnection &c, const TParametrosGeracao &p, const QDate &data, int idUsuario);

// Writes the plan on `c`, one transaction per period (inside a transaction of the caller, a savepoint per period
// and the caller commits), each slot with the next sequence and the group rows; a failing period is rolled back and
// its message collected
// (the lead-in of its period, class and text), and generation goes on. Returns the messages, empty when every
// period was written.
QStringList GeraHorarios(TDBConnection &c, const TParametrosGeracao &p, int idUsuario);

// The listing "Horários já Gerados": every slot that names its creating user, latest first.
struct THorarioGerado
{
    int id = 0;
    QDateTime inicio, fim;
    QString animal, descricaoAnimal, pessoa, observacao, status, produtos;
};
QVector<THorarioGerado> ListaHorariosGerados(TDBConnection &c);
// Removes the slots of `ids` that have no attending person, address or animal (their group rows first) in one
// transaction, committed (inside a transaction of the caller, the caller commits); the others are passed over.
// A failure rolls back what it began and leaves as EDatabaseError. Returns the number removed.
int RemoveHorariosLivres(TDBConnection &c, const QVector<int> &ids);

// ---- package booking: suggestion and matching ------------------------------------------------------------------

// "Segunda" ... "Sábado" for Monday to Saturday, "Domingo" for Sunday.
QString NomeDiaSemana(const QDate &d);

// One suggested booking or reservation.
struct TSugestao
{
    QString diaDaSemana;
    QDate data;
    QTime hora;
    bool disponivel = false;
    int idAgenda = 0; // 0 until matched
    QDate dataFinal;
    QTime horaFinal;
};

// The booking dates of a package item from `primeiroDia`: with fewer than two weekday boxes ticked (`dias`, Segunda
// to Sábado) one use every `periodicidade` days, a Sunday dropped but counted as a use; with two or more, every
// ticked weekday from the first day on until `usos` dates exist. `parou` receives the date the steps stopped at
// (the first day when no step was taken).
QVector<QDate> DatasMarcacao(const QDate &primeiroDia, int periodicidade, int usos, const bool dias[6],
                             QDate *parou = nullptr);

// The reservation dates: type "I" from each booking but the latest, then on from the latest; type "F" on from the
// latest; `n` steps of `d` days, a Sunday dropped but counted; nothing for n <= 0 or another type (lower case too).
// `marcacoes` in creation order; with none, the steps start from `parou`.
QVector<QDate> DatasReserva(const QVector<QDate> &marcacoes, const QDate &parou, const QString &tipo, int n, int d);

// A slot as the matching reads it.
struct THorarioAgenda
{
    int id = 0;
    QDateTime inicio, fim;
    std::optional<int> estado;
    std::optional<int> animal;
    int prioridade = 0;
    int sequencia = 0;
    int produtos = 0; // agenda_produto rows
};

// Gives each suggestion without a slot the first slot, by priority descending then sequence, at its date and time
// that is in state 3 held for `animal`, or open with no animal and no product, and not in `usados`. A slot taken is
// added to `usados`, so one slot never serves two suggestions. `disponivel` is not changed.
void CasaSugestoes(QVector<TSugestao> &sugestoes, const QVector<THorarioAgenda> &horarios, int animal,
                   QSet<int> &usados);

// The slots of the days `datas` as CasaSugestoes reads them.
QVector<THorarioAgenda> LeHorariosDosDias(TDBConnection &c, const QVector<QDate> &datas);
// The slots that start at exactly one of `inicios`, all the matching can take.
QVector<THorarioAgenda> LeHorariosEm(TDBConnection &c, const QVector<QDateTime> &inicios);

// One run of "Próximo" of the package booking: the booking dates, the reservation dates, the availability test of
// each with the preferred time, and the matching of both lists to the slots of their days.
struct TPedidoSugestao
{
    int idProduto = 0;
    int idAnimal = 0;
    QDate primeiroDia;
    QTime hora;                   // the preferred time
    std::optional<int> sequencia; // the template slot's sequence
    int periodicidade = 0;        // the item's
    int usos = 0;                 // the item's numero_max_marcacoes
    bool dias[6] = {};            // Segunda to Sábado
    QString tipoReserva;          // produto_dado.pro_dad_reserva_tipo
    int reservas = 0;             // pro_dad_reserva_repeticoes
    int intervaloReservas = 0;    // pro_dad_intervalo_repeticoes
};
struct TResultadoSugestao
{
    QVector<TSugestao> marcacoes; // in creation order (earliest first)
    QVector<TSugestao> reservas;
};
// One suggestion appended to the booking, respectively the reservation, list of `r`: the weekday name, the date, the
// time read from `hora` ("hh:nn:ss") and available when the test with the template's lane counts a slot there.
void addSugestaoHorario(TDBConnection &c, const TPedidoSugestao &p, TResultadoSugestao &r, const QString &hora,
                        const QString &diaDaSemana, const QDate &data);
void addSugestaoReserva(TDBConnection &c, const TPedidoSugestao &p, TResultadoSugestao &r, const QString &hora,
                        const QString &diaDaSemana, const QDate &data);
// `usados`: the slots the window already holds by its links; the slots matched here are added to it.
TResultadoSugestao SugerePacote(TDBConnection &c, const TPedidoSugestao &p, QSet<int> &usados);

// ---- package booking: linking and finishing --------------------------------------------------------------------

// A link of the package booking window: a booking (with an agenda_produto row) or a reservation.
struct TVinculoAgenda
{
    int idProduto = 0;
    int idAgenda = 0;
    int idDocumento = 0;
    int idAnimal = 0;
    bool reserva = false;
};

// Writes the links on `c` in one transaction, committed; inside a transaction of the opener it keeps a savepoint
// and the opener commits: per booking one agenda_produto row and its slot set to state 0 with the address and the
// animal; per reservation its slot set to state 3 with both. Each slot is first re-read under a row lock and re-tested
// (rule 3 for a booking; open and free, or reserved for the same animal, for a reservation): a slot taken meanwhile
// rolls everything it wrote back and returns the refusal naming its date and time. A database error rolls back and
// leaves as EDatabaseError.
std::optional<QString> GravaVinculos(TDBConnection &c, const QVector<TVinculoAgenda> &vinculos, int idEndereco);

// The uses still to book of a sold package item: quantity × uses − bookings made, never below 0.
int MarcacoesPendentes(double quantidade, int usos, int marcadas);

// ---- one-off linking and reserving -----------------------------------------------------------------------------

// The observation of a slot reserved by hand: "Horário reservado para o animal " + animal + " Dono: " + person.
QString TextoReservaAvulsa(const QString &animal, const QString &pessoa);
// Books each slot of `vistos`, as the one-off listing showed it, for the document's item of `idProduto` and the
// animal, on `c` in one transaction that it commits (inside a transaction of the caller, the caller commits): a
// listed slot, open or reserved (for whichever animal), with no item, is booked whatever its groups. Each slot is
// re-read under its row lock: one that has meanwhile got an item, left the two states or changed its state or animal
// was taken at another desk: everything is rolled back and the refusal names its date and time. The address is the
// document's. A database error rolls back and leaves as EDatabaseError.
std::optional<QString> VinculaHorariosListados(TDBConnection &c, const QVector<THorarioAgenda> &vistos, int idDocumento,
                                               int idProduto, int idAnimal);
// VinculaHorariosListados for slots `ids` taken as they are now.
std::optional<QString> VinculaHorariosAvulsos(TDBConnection &c, const QVector<int> &ids, int idDocumento, int idProduto,
                                              int idAnimal);
// Reserves each open slot of `ids` (null state included) that has no item for the animal and the address, with
// TextoReservaAvulsa as observation; slots in another state are left as they are. Each slot is locked before it is
// tested, so of two desks reserving or booking one slot at once the second finds it taken. One transaction,
// committed (or the caller's). Returns the number reserved.
int ReservaHorariosAvulsos(TDBConnection &c, const QVector<int> &ids, int idEndereco, int idAnimal);
// What the desk is told when a slot was taken at another desk: its date and time.
QString AvisoHorarioOcupado(const QDateTime &inicio);

// ---- documents with package uses still to book -----------------------------------------------------------------

struct TDocumentoSemMarcacao
{
    int id = 0;
    QString numero, empresa, cliente;
    QDateTime emissao;
    int idPessoaEndereco = 0;
    int idPessoa = 0;
};
// The sale documents emitted from the start of `inicial` to the start of `final`, not cancelled, with an installment
// and an attending person, having a package item whose uses × its own quantity exceed its bookings (qtd_marcado);
// by emission time, then id.
QVector<TDocumentoSemMarcacao> DocumentosSemMarcacao(TDBConnection &c, const QDate &inicial, const QDate &final);

struct TItemPacote
{
    int idDocumentoProduto = 0;
    int idProduto = 0;
    QString codigo, descricao;
    int usos = 0;           // pro_dad_numero_usos
    int periodicidade = 0;  // pro_dad_periodicidade_dias
    double quantidade = 0;  // doc_pro_quantidade
    int totalMarcacoes = 0; // usos × the item's quantity
    int marcado = 0;        // qtd_marcado: the document's bookings of the product in slots of the item's animal
    int numeroMaxMarcacoes = 0;
    Currency valorUnitario, valorTotal; // doc_pro_valor_unitario_bruto, doc_pro_valor_total
    int idAnimal = 0;
    QString animal;
};
// The document's package items that still have uses to book.
QVector<TItemPacote> ItensPacoteDocumento(TDBConnection &c, int idDocumento);
