// uVinculoPacote: the state and steps of the package booking window apart from its widgets: the package items of
// one sale document, the customer's animals, the template slot, the suggestions of one run and the links kept in
// memory until "Finalizar" writes them.
//
// Steps return the message to show (std::nullopt when the step went through). Nothing is written before
// Finaliza, which writes every link on the given connection in one transaction: committed, or the opener's when
// one is open there.
#pragma once

#include "scheduling/uAgendaRegras.h"

#include <QString>
#include <QVector>

#include <optional>

struct TItemVinculo
{
    int idProduto = 0;
    QString descricao;
    double quantidade = 0;
    Currency valorUnitario, valorTotal;
    int periodicidade = 0;
    int numeroMaxMarcacoes = 0; // uses still to book
    int idDocumento = 0;
    int idAnimal = 0; // the animal the item was sold for
    int ordem = 0;
    bool marca = false;
    bool vinculado = false;
};

struct TAnimalVinculo
{
    int id = 0;
    QString nome, porte, observacao;
    bool marca = false;
};

// A booking or reservation kept in memory.
struct TLinkVinculo
{
    int idProduto = 0;
    int idAgenda = 0;
    QString descricao;
    QString diaDaSemana;
    QDate inicio, fim;
    QTime horaInicio, horaFim;
    int idDocumento = 0;
    int idAnimal = 0;
    QString animal;
    int qtdUsos = 0;
    int periodicidade = 0;
    bool marca = false;
};

// A slot row of the day grids: open (null included) or reserved.
struct TLinhaHorario
{
    THorarioAgenda h;
    QString animal, descricaoAnimal, usuario, cliente, grupos, produtos, estado;
    QString observacao, detalhe; // age_messagem, age_caption
};

// The slots of `dia` in state 0 or 3 (null read as 0) with a creating user, by priority descending, time and
// sequence.
QVector<TLinhaHorario> HorariosDoDia(TDBConnection &c, const QDate &dia);

// The one-off window's look-ups: a document's customer, its package products, a person's animals.
struct TDocumentoCliente
{
    int idPessoa = 0, idEndereco = 0;
    QString numero, empresa, cliente;
};
std::optional<TDocumentoCliente> DocumentoCliente(TDBConnection &c, int idDocumento);
QVector<QPair<int, QString>> ProdutosPacoteDocumento(TDBConnection &c, int idDocumento);
// Every animal of the person once per address of the person.
QVector<QPair<int, QString>> AnimaisDaPessoa(TDBConnection &c, qint64 idPessoa);

class TVinculoPacote
{
public:
    // Reads the customer's active animals and presets the template from the earliest open or reserved slot from
    // today on.
    TVinculoPacote(TDBConnection &c, int pessoaCliente, int enderecoCliente, int documentoVenda);

    QVector<TItemVinculo> itens;
    QVector<TAnimalVinculo> animais;
    QVector<TSugestao> sugestoes, reservasSugeridas;
    QVector<TLinkVinculo> vinculados, reservasVinculadas;

    // The template of "Escolha do Dia".
    QDate primeiroDia;
    QTime horaPreferencial;
    int idAgendaModelo = 0;
    std::optional<int> sequencia;
    bool dias[6] = {};

    int pessoaCliente() const { return fPessoa; }
    int enderecoCliente() const { return fEndereco; }
    int documentoVenda() const { return fDocumento; }

    // Ticking an item unticks the others and ticks only the animal it was sold for.
    void marcaItem(int indice, bool marcado);
    int itemMarcado() const;   // -1 unless exactly one
    int animalMarcado() const; // -1 unless exactly one

    // "Próximo" of "Principal": the counts of ticked items and animals.
    std::optional<QString> verificaPrincipal() const;
    // The ticked animal's reservations from `hoje` on, by start.
    QVector<THorarioAgenda> reservasDoAnimal(const QDate &hoje) const;
    // Reuses the ticked animal's reservations for the ticked item's uses: each becomes a booking suggestion, and as
    // many reservation suggestions follow the latest reservation every `periodicidade` days, each with its own
    // weekday and the free slot found at its date and time; then performs realizaVinculo.
    std::optional<QString> reutilizaReservas(const QDate &hoje);

    // The template from a slot of the day grid; a Sunday slot ticks no weekday.
    void escolheModelo(const THorarioAgenda &h);

    // "Próximo" of "Escolha do Dia": the suggestion of both lists and their matching. `automatica`: with every
    // suggestion matched and available the links are made at once (`vinculou`); otherwise `avisos` holds the
    // messages of the unmatched lists.
    struct TResultado
    {
        std::optional<QString> recusa;
        QStringList avisos;
        bool vinculou = false;
    };
    TResultado sugere(bool automatica);

    // "+Dia"/"-Dia"/"+Semana"/"-Semana": moves suggestion `linha` of one list by `dias`, drops its slot and tests
    // the new date again; a move back before `hoje` is refused.
    std::optional<QString> deslocaSugestao(bool reserva, int linha, int dias, const QDate &hoje);

    // The slots that can take the ticked item for the ticked animal at `data` and `hora` ("hh:nn:ss"): open or
    // reserved for the animal, with no product, of an allowed group and, unless `semSequencia`, of the template's
    // sequence. The window's own links are not looked at.
    int VerificaQtdHorarioDisponivel(const QDate &data, const QString &hora, bool semSequencia) const;

    // Marks in memory the rows of `linhas` that the window's links hold: the linked product, the animal and its
    // name; the reservations after the bookings. Nothing while no booking is linked.
    void marcaHorariosVinculados(QVector<TLinhaHorario> &linhas) const;

    // "Realizar Vínculo". Linking an item again replaces the booking links it still has.
    std::optional<QString> realizaVinculo();
    bool todosVinculados() const;
    // The slots held by the window's links (not matched again).
    QSet<int> usados() const;

    // "Desfazer Vínculo" of the two link pages: the ticked links go; a booking link's product must be linked again.
    void desfazVinculos();
    void desfazReservas();

    // "Finalizar": every item linked, then the links written on `aux` (committed, or in the opener's transaction).
    std::optional<QString> finaliza(TDBConnection &aux);

private:
    std::optional<QString> realizaVinculoSemVerificar();
    // The refusal of a suggestion before anything is looked up.
    std::optional<QString> recusaSugestao();
    // A dependent item goes into the template slot alone, beside an independent one; the refusal otherwise.
    std::optional<QString> sugereDependente();
    // The suggestion's request: the template, the item's period and uses, the product's reservation rule.
    TPedidoSugestao pedidoSugestao(const TItemVinculo &item, const TAnimalVinculo &animal);

    TDBConnection &fConn;
    int fPessoa, fEndereco, fDocumento;
};
