// uVinculoPacote: the package booking window's steps.
#include "scheduling/uVinculoPacote.h"

namespace
{
// A null or invalid column becomes an empty optional, so a slot without a state or an animal stays
// distinct from one whose value is 0, which toInt alone would merge.
std::optional<int> Opcional(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toInt();
}
} // namespace

// Lists the day's open and reserved slots, a null state counting as open. The range is half open:
// for 10 March a start at 00:00 that day is included, and one at 00:00 on 11 March belongs to the
// next day. Products and groups come from subqueries, so a slot with three products is still one
// row, and the left joins keep slots that have no animal or client.
QVector<TLinhaHorario> HorariosDoDia(TDBConnection &c, const QDate &dia)
{
    const TDBResult q = c.exec(
        QStringLiteral(
            "SELECT a.id, a.age_start_age, a.age_finish, a.age_state, a.id_pessoa_propriedade, "
            "coalesce(a.age_prioridade, 0) AS age_prioridade, coalesce(a.age_sequencia, 0) AS age_sequencia, "
            "(SELECT count(*) FROM agenda_produto ap WHERE ap.id_agenda = a.id) AS qtd_produtos, pp.pes_pro_nome, "
            "pp.pes_pro_observacao, "
            "u.usr_nome, pe.pes_nome, (SELECT string_agg(g.gru_pro_descricao, ', ' ORDER BY "
            "g.gru_pro_descricao) FROM agenda_grupo_produto ag JOIN grupo_produto g ON g.id = "
            "ag.id_grupo_produto WHERE ag.id_agenda = a.id) AS grupos, (SELECT string_agg(p.pro_descricao, ', ') "
            "FROM agenda_produto ap JOIN produto p ON p.id = ap.id_produto WHERE ap.id_agenda = a.id) AS produtos, "
            "a.age_messagem, a.age_caption, ") +
            CasoEstadoSql(QStringLiteral("a.age_state"), TRotuloEstado::Vinculo) +
            QStringLiteral(
                " AS situacao FROM agenda a JOIN usuario u ON u.id = a.id_usuario LEFT JOIN pessoa_propriedade pp ON "
                "pp.id = a.id_pessoa_propriedade LEFT JOIN pessoa_endereco en ON en.id = "
                "a.id_pessoa_endereco LEFT JOIN pessoa pe ON pe.id = en.id_pessoa WHERE a.age_start_age >= "
                ":de AND a.age_start_age < :ate AND coalesce(a.age_state, :aberto) IN (:aberto, :reservado) ORDER BY "
                "coalesce(a.age_prioridade, 0) DESC, a.age_start_age, a.age_sequencia, a.id"),
        TDBParams{P("de", QDateTime(dia, QTime(0, 0))), P("ate", QDateTime(dia.addDays(1), QTime(0, 0)))} +
            ParametrosEstadoAgenda());
    QVector<TLinhaHorario> r;
    for (int i = 0; i < q.rows.size(); ++i)
    {
        TLinhaHorario l;
        l.h.id = q.value(i, QStringLiteral("id")).toInt();
        l.h.inicio = q.value(i, QStringLiteral("age_start_age")).toDateTime();
        l.h.fim = q.value(i, QStringLiteral("age_finish")).toDateTime();
        // The raw state, possibly empty, goes to l.h.estado; the label built by CasoEstadoSql goes
        // to l.estado below.
        l.h.estado = Opcional(q.value(i, QStringLiteral("age_state")));
        l.h.animal = Opcional(q.value(i, QStringLiteral("id_pessoa_propriedade")));
        l.h.prioridade = q.value(i, QStringLiteral("age_prioridade")).toInt();
        l.h.sequencia = q.value(i, QStringLiteral("age_sequencia")).toInt();
        l.h.produtos = q.value(i, QStringLiteral("qtd_produtos")).toInt();
        l.animal = q.value(i, QStringLiteral("pes_pro_nome")).toString();
        l.descricaoAnimal = q.value(i, QStringLiteral("pes_pro_observacao")).toString();
        l.usuario = q.value(i, QStringLiteral("usr_nome")).toString();
        l.cliente = q.value(i, QStringLiteral("pes_nome")).toString();
        l.grupos = q.value(i, QStringLiteral("grupos")).toString();
        l.produtos = q.value(i, QStringLiteral("produtos")).toString();
        l.observacao = q.value(i, QStringLiteral("age_messagem")).toString();
        l.detalhe = q.value(i, QStringLiteral("age_caption")).toString();
        l.estado = q.value(i, QStringLiteral("situacao")).toString();
        r.push_back(l);
    }
    return r;
}

// nullopt only when the document does not exist. The left joins keep a document without company,
// address or person; its ids then come back as 0 and its names as empty strings.
std::optional<TDocumentoCliente> DocumentoCliente(TDBConnection &c, int idDocumento)
{
    const TDBResult q = c.exec(QStringLiteral("SELECT en.id_pessoa, d.id_pessoa_endereco, d.doc_numero, e.emp_nome, "
                                              "p.pes_nome FROM documento d LEFT JOIN empresa e ON e.id = d.id_empresa "
                                              "LEFT JOIN pessoa_endereco en ON en.id = d.id_pessoa_endereco LEFT JOIN "
                                              "pessoa p ON p.id = en.id_pessoa WHERE d.id = :d"),
                               {P("d", idDocumento)});
    if (q.isEmpty())
        return std::nullopt;
    auto v = [&q](const char *coluna) { return q.value(0, QString::fromLatin1(coluna)); };
    return TDocumentoCliente{v("id_pessoa").toInt(), v("id_pessoa_endereco").toInt(), v("doc_numero").toString(),
                             v("emp_nome").toString(), v("pes_nome").toString()};
}

// Keeps only products with more than zero uses in produto_dado, a null count being taken as 0.
// DISTINCT is needed because a product on two lines of the document, or with several produto_dado
// rows, would otherwise be listed more than once.
QVector<QPair<int, QString>> ProdutosPacoteDocumento(TDBConnection &c, int idDocumento)
{
    const TDBResult q = c.exec(QStringLiteral("SELECT DISTINCT p.id, p.pro_descricao FROM documento_produto dp JOIN "
                                              "produto p ON p.id = dp.id_produto JOIN produto_dado pd ON "
                                              "pd.id_produto = p.id WHERE dp.id_documento = :d AND "
                                              "coalesce(pd.pro_dad_numero_usos, 0) > 0 ORDER BY p.pro_descricao, p.id"),
                               {P("d", idDocumento)});
    QVector<QPair<int, QString>> r;
    for (int i = 0; i < q.rows.size(); ++i)
        r.push_back({q.value(i, QStringLiteral("id")).toInt(), q.value(i, QStringLiteral("pro_descricao")).toString()});
    return r;
}

// A person with three animals and two addresses gets six pairs, each animal id appearing twice, so
// the id is not a unique key of this list. A person without an address gets none. Inactive animals
// are listed too, unlike in the constructor of TVinculoPacote.
QVector<QPair<int, QString>> AnimaisDaPessoa(TDBConnection &c, qint64 idPessoa)
{
    // One entry per animal and address of the person, as the one-off window's look-ups offer them.
    const TDBResult q = c.exec(QStringLiteral("SELECT pp.id, pp.pes_pro_nome FROM pessoa_propriedade pp JOIN "
                                              "pessoa_endereco e ON e.id_pessoa = pp.id_pessoa WHERE pp.id_pessoa = :p "
                                              "ORDER BY pp.pes_pro_nome, pp.id, e.id"),
                               {P("p", idPessoa)});
    QVector<QPair<int, QString>> r;
    for (int i = 0; i < q.rows.size(); ++i)
        r.push_back({q.value(i, QStringLiteral("id")).toInt(), q.value(i, QStringLiteral("pes_pro_nome")).toString()});
    return r;
}

// Loads the client's active animals, all unmarked, and proposes a first day and hour from the
// earliest slot that qualifies. When none does, primeiroDia and horaPreferencial keep their
// initial values.
TVinculoPacote::TVinculoPacote(TDBConnection &c, int pessoaCliente, int enderecoCliente, int documentoVenda)
    : fConn(c), fPessoa(pessoaCliente), fEndereco(enderecoCliente), fDocumento(documentoVenda)
{
    const TDBResult a = c.exec(QStringLiteral("SELECT id, pes_pro_nome, pes_pro_porte, pes_pro_observacao FROM "
                                              "pessoa_propriedade WHERE id_pessoa = :p AND pes_pro_ativo IS TRUE "
                                              "ORDER BY pes_pro_nome, id"),
                               {P("p", fPessoa)});
    for (int i = 0; i < a.rows.size(); ++i)
        animais.push_back({a.value(i, QStringLiteral("id")).toInt(),
                           a.value(i, QStringLiteral("pes_pro_nome")).toString(),
                           a.value(i, QStringLiteral("pes_pro_porte")).toString(),
                           a.value(i, QStringLiteral("pes_pro_observacao")).toString(), false});
    // Reserved slots count whatever they hold, open ones only while no product is attached. The
    // search starts at today's midnight, so a slot from earlier today can still be the minimum.
    const TDBResult m = c.exec(
        QStringLiteral(
            "SELECT min(a.age_start_age) AS primeira FROM agenda a WHERE coalesce(a.age_state, :aberto) IN (:aberto, "
            ":reservado) AND a.age_start_age >= :hoje AND (coalesce(a.age_state, :aberto) = :reservado OR NOT EXISTS "
            "(SELECT 1 FROM "
            "agenda_produto ap WHERE ap.id_agenda = a.id))"),
        TDBParams{P("hoje", QDateTime(HojeAgenda(), QTime(0, 0)))} + ParametrosEstadoAgenda());
    // min() over no rows still returns one row holding null, so testing isEmpty alone would let an
    // invalid date through.
    if (!m.isEmpty() && !m.value(0, QStringLiteral("primeira")).isNull())
    {
        const QDateTime t = m.value(0, QStringLiteral("primeira")).toDateTime();
        primeiroDia = t.date();
        // Seconds are dropped: a slot at 09:30:45 proposes 09:30.
        horaPreferencial = QTime(t.time().hour(), t.time().minute());
    }
}

// Marks work like radio buttons: marking an item clears the others and marks only the animal it
// belongs to, which keeps itemMarcado and animalMarcado in step. Unmarking changes that item
// alone. An item whose animal is not in animais leaves no animal marked, and verificaPrincipal
// then refuses.
void TVinculoPacote::marcaItem(int indice, bool marcado)
{
    if (indice < 0 || indice >= itens.size())
        return;
    itens[indice].marca = marcado;
    if (!marcado)
        return;
    for (int i = 0; i < itens.size(); ++i)
        if (i != indice)
            itens[i].marca = false;
    for (TAnimalVinculo &a : animais)
        a.marca = a.id == itens[indice].idAnimal;
}

// Gives an index into itens, not a product id. With marks on 0 and 2, r ends at 2 but n is 2, so
// the answer is -1, the same as for no mark at all; test it before indexing.
int TVinculoPacote::itemMarcado() const
{
    int r = -1, n = 0;
    for (int i = 0; i < itens.size(); ++i)
        if (itens[i].marca)
            r = i, ++n;
    return n == 1 ? r : -1;
}

int TVinculoPacote::animalMarcado() const
{
    int r = -1, n = 0;
    for (int i = 0; i < animais.size(); ++i)
        if (animais[i].marca)
            r = i, ++n;
    return n == 1 ? r : -1;
}

// Where the two index methods fold none and several into -1, this one tells them apart for the
// user. nullopt means that exactly one product and one animal are marked, which is what makes
// indexing with itemMarcado and animalMarcado valid afterwards.
std::optional<QString> TVinculoPacote::verificaPrincipal() const
{
    const auto nItens = std::count_if(itens.begin(), itens.end(), [](const auto &i) { return i.marca; });
    if (nItens >= 2)
        return QStringLiteral("Só é possível selecionar um produto por vez!");
    if (nItens == 0)
        return QStringLiteral("É necessário que seja selecionado um produto!");
    const auto nAnimais = std::count_if(animais.begin(), animais.end(), [](const auto &a) { return a.marca; });
    if (nAnimais >= 2)
        return QStringLiteral("Só é possível selecionar um animal por vez!");
    if (nAnimais == 0)
        return QStringLiteral("É necessário que seja selecionado um animal!");
    return std::nullopt;
}

// Without exactly one marked animal the list is empty. Reservations count from the midnight of
// hoje and come in date order, on which reutilizaReservas relies when it takes the first n. The
// state is compared directly, so a slot with a null state is left out here.
QVector<THorarioAgenda> TVinculoPacote::reservasDoAnimal(const QDate &hoje) const
{
    QVector<THorarioAgenda> r;
    const int a = animalMarcado();
    if (a < 0)
        return r;
    const TDBResult q = fConn.exec(
        QStringLiteral("SELECT id, age_start_age, age_finish, coalesce(age_sequencia, 0) AS age_sequencia FROM "
                       "agenda WHERE "
                       "age_state = :reservado AND id_pessoa_propriedade = :a AND age_start_age >= :hoje ORDER BY "
                       "age_start_age, age_sequencia, id"),
        {P("a", animais[a].id), P("hoje", QDateTime(hoje, QTime(0, 0))), P("reservado", EstadoAgenda::Reservado)});
    for (int i = 0; i < q.rows.size(); ++i)
    {
        THorarioAgenda h;
        h.id = q.value(i, QStringLiteral("id")).toInt();
        h.inicio = q.value(i, QStringLiteral("age_start_age")).toDateTime();
        h.fim = q.value(i, QStringLiteral("age_finish")).toDateTime();
        h.estado = EstadoAgenda::Reservado;
        h.animal = animais[a].id;
        h.sequencia = q.value(i, QStringLiteral("age_sequencia")).toInt();
        r.push_back(h);
    }
    return r;
}

// Turns reservations the animal already has into the bookings of the marked product, then suggests
// as many new reservations after them and links both. nullopt comes back after linking, and also
// when there are fewer reservations than uses; in that case the suggestions and links stay as they
// were.
std::optional<QString> TVinculoPacote::reutilizaReservas(const QDate &hoje)
{
    const int i = itemMarcado(), a = animalMarcado();
    if (i < 0 || a < 0)
        return verificaPrincipal();
    const QVector<THorarioAgenda> reservas = reservasDoAnimal(hoje);
    const int n = itens[i].numeroMaxMarcacoes;
    if (reservas.size() < n || n <= 0)
        return std::nullopt;
    sugestoes.clear();
    reservasSugeridas.clear();
    QDateTime ultima;
    // The maximum runs over all the reservations, not just the n taken below. With n = 2 and
    // reservations on 3, 10 and 17 March, the first two become bookings and the new dates are
    // counted from the 17th.
    for (const THorarioAgenda &h : reservas)
        ultima = std::max(ultima, h.inicio);
    QSet<int> ocupados = usados();
    for (int k = 0; k < n; ++k)
    {
        const THorarioAgenda &h = reservas[k];
        TSugestao s;
        s.diaDaSemana = NomeDiaSemana(h.inicio.date());
        s.data = h.inicio.date();
        s.hora = h.inicio.time();
        s.disponivel = true;
        s.idAgenda = h.id;
        s.dataFinal = h.fim.date();
        s.horaFinal = h.fim.time();
        sugestoes.push_back(s);
        // Adds the slot just taken to those handed to CasaSugestoes as occupied.
        ocupados.insert(h.id);
    }
    for (int k = 1; k <= n; ++k)
    {
        TSugestao s;
        // k starts at 1, so the first new date lies one period after the last reservation: from 17
        // March, with a period of 7 and n = 2, the dates are 24 and 31 March at the same hour. The
        // qint64 keeps the product from overflowing an int.
        s.data = ultima.date().addDays(qint64(k) * itens[i].periodicidade);
        s.diaDaSemana = NomeDiaSemana(s.data);
        s.hora = ultima.time();
        // true leaves the sequence out of the count, so this step does not depend on a slot having
        // been chosen through escolheModelo.
        s.disponivel = VerificaQtdHorarioDisponivel(s.data, s.hora.toString(QStringLiteral("HH:mm:ss")), true) > 0;
        reservasSugeridas.push_back(s);
    }
    if (!reservasSugeridas.isEmpty())
    {
        QVector<QDateTime> inicios;
        for (const TSugestao &s : reservasSugeridas)
            inicios.push_back(QDateTime(s.data, s.hora));
        QVector<TSugestao> disponiveis;
        for (const TSugestao &s : reservasSugeridas)
            if (s.disponivel)
                disponiveis.push_back(s);
        CasaSugestoes(disponiveis, LeHorariosEm(fConn, inicios), animais[a].id, ocupados);
        // Only the available dates went to the matching, so k walks the full list and j the short
        // one. If entries 0 and 2 of three are available, disponiveis[0] goes back to 0 and
        // disponiveis[1] to 2. This holds only while CasaSugestoes keeps the number and order of
        // the entries.
        for (int k = 0, j = 0; k < reservasSugeridas.size(); ++k)
            if (reservasSugeridas[k].disponivel)
                reservasSugeridas[k] = disponiveis[j++];
    }
    return realizaVinculo();
}

// Copies the chosen slot into the request and replaces the weekday marks with that slot's day
// alone. It also sets idAgendaModelo and sequencia, without which recusaSugestao turns sugere
// away.
void TVinculoPacote::escolheModelo(const THorarioAgenda &h)
{
    primeiroDia = h.inicio.date();
    horaPreferencial = h.inicio.time();
    idAgendaModelo = h.id;
    sequencia = h.sequencia;
    for (bool &d : dias)
        d = false;
    // Qt numbers the days from Monday 1 to Sunday 7, while dias covers Monday to Saturday: a
    // Wednesday gives 3 and marks dias[2], a Sunday marks none.
    const int dow = h.inicio.date().dayOfWeek();
    if (dow >= 1 && dow <= 6)
        dias[dow - 1] = true;
}

// Fills the two suggestion lists for the marked product and animal. With automatica they are
// linked at once if nothing is missing; otherwise avisos says which list has gaps, and both lists
// stay filled for adjustment by hand. vinculou is true only when that linking was not refused.
TVinculoPacote::TResultado TVinculoPacote::sugere(bool automatica)
{
    TResultado r;
    // Must come first: it ends in verificaPrincipal, so past it both marked indexes are valid and
    // the lookups below cannot run with -1. A refusal here also leaves the earlier suggestions
    // standing, since the lists are cleared only afterwards.
    r.recusa = recusaSugestao();
    if (r.recusa)
        return r;
    sugestoes.clear();
    reservasSugeridas.clear();
    const TItemVinculo &item = itens[itemMarcado()];
    const TAnimalVinculo &animal = animais[animalMarcado()];
    // A dependent product is not spread over dates: it gets a single suggestion on the chosen
    // slot. Even under automatica it is not linked here, which is left to a later realizaVinculo.
    if (ItemRegra(fConn, item.idProduto, animal.id).dependente)
    {
        r.recusa = sugereDependente();
        return r;
    }
    const TPedidoSugestao p = pedidoSugestao(item, animal);
    QSet<int> ocupados = usados();
    const TResultadoSugestao s = SugerePacote(fConn, p, ocupados);
    sugestoes = s.marcacoes;
    reservasSugeridas = s.reservas;
    // Either lack is enough to count an entry as missing: no slot matched to it, or a slot not
    // available.
    auto faltam = [](const QVector<TSugestao> &l) {
        return std::count_if(l.begin(), l.end(), [](const TSugestao &x) { return x.idAgenda <= 0 || !x.disponivel; });
    };
    if (automatica)
    {
        const auto i = faltam(sugestoes), j = faltam(reservasSugeridas);
        if (i == 0 && j == 0)
        {
            r.recusa = realizaVinculo();
            r.vinculou = !r.recusa;
            return r;
        }
        if (i > 0)
            r.avisos << QStringLiteral(
                "Existem horários que não estão disponíveis. Por favor realize o ajuste manualmente!");
        if (j > 0)
            r.avisos << QStringLiteral(
                "Existem reservas que não estão disponíveis. Por favor realize o ajuste manualmente!");
    }
    return r;
}

// Midnight stands for an hour not entered, so 00:00 is refused like an invalid time. sequencia is
// an optional: an empty one is refused, but a sequence of 0 passes.
std::optional<QString> TVinculoPacote::recusaSugestao()
{
    if (horaPreferencial == QTime(0, 0) || !horaPreferencial.isValid())
        return QStringLiteral("Insira uma hora preferencial!");
    // The sequence of the availability test comes from a chosen slot; without one the run would test nothing.
    if (idAgendaModelo <= 0 || !sequencia)
        return QStringLiteral("Escolha um horário do dia antes de prosseguir!");
    return verificaPrincipal();
}

// Needs at least one independent product in the chosen slot. Those reported by LeSlotRegra and
// those linked to the slot in this object both count, so a main product and its dependent can be
// linked one after the other before finaliza writes either.
std::optional<QString> TVinculoPacote::sugereDependente()
{
    int independentes = 0;
    if (const auto s = LeSlotRegra(fConn, idAgendaModelo))
        independentes = s->produtosIndependentes;
    for (const TLinkVinculo &l : vinculados)
        if (l.idAgenda == idAgendaModelo && !ItemRegra(fConn, l.idProduto, l.idAnimal).dependente)
            ++independentes;
    if (independentes <= 0)
        return QStringLiteral("Este produto é um produto dependente e só pode ser atribuído a um horário que "
                              "contenha um produto que não é dependente!");
    const TDBResult f =
        fConn.exec(QStringLiteral("SELECT age_finish FROM agenda WHERE id = :id"), {P("id", idAgendaModelo)});
    TSugestao s;
    // primeiro ends at the first marked weekday, or at 6 when none is marked, which gives an empty
    // name. With only Thursday marked it stops at 3 and gives Quinta.
    int primeiro = 0;
    while (primeiro < 6 && !dias[primeiro])
        ++primeiro;
    static const char *const nomes[6] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado"};
    s.diaDaSemana = primeiro < 6 ? QString::fromUtf8(nomes[primeiro]) : QString();
    s.data = primeiroDia;
    s.hora = horaPreferencial;
    s.disponivel = true;
    s.idAgenda = idAgendaModelo;
    if (!f.isEmpty())
    {
        s.dataFinal = f.value(0, QStringLiteral("age_finish")).toDateTime().date();
        s.horaFinal = f.value(0, QStringLiteral("age_finish")).toDateTime().time();
    }
    sugestoes.push_back(s);
    return std::nullopt;
}

// Moves one suggestion by a number of days; the parameter dias hides the weekday array of the same
// name. An index outside the list is ignored without a message, and a refused move leaves the line
// as it was. Only backward moves are held against hoje: from 12 March, -7 gives 5 March, refused
// if today is the 10th.
std::optional<QString> TVinculoPacote::deslocaSugestao(bool reserva, int linha, int dias, const QDate &hoje)
{
    QVector<TSugestao> &lista = reserva ? reservasSugeridas : sugestoes;
    if (linha < 0 || linha >= lista.size())
        return std::nullopt;
    TSugestao &s = lista[linha];
    const QDate nova = s.data.addDays(dias);
    if (dias < 0 && nova < hoje)
        return QStringLiteral("Não é permitida a marcação de horários retroativos!");
    s.data = nova;
    // The slot belonged to the previous date, so it is dropped. realizaVinculo refuses the whole
    // set until this line has a slot again, even if disponivel comes out true.
    s.idAgenda = 0;
    s.disponivel = VerificaQtdHorarioDisponivel(nova, s.hora.toString(QStringLiteral("HH:mm:ss")), false) > 0;
    return std::nullopt;
}

// hora must have the form HH:mm:ss, or fromString yields an invalid time. Without a single marked
// product or animal, 0 is passed for it; semSequencia passes an empty optional in place of the
// chosen sequence.
int TVinculoPacote::VerificaQtdHorarioDisponivel(const QDate &data, const QString &hora, bool semSequencia) const
{
    const int i = itemMarcado(), a = animalMarcado();
    return ContaHorariosDisponiveis(fConn, data, QTime::fromString(hora, QStringLiteral("HH:mm:ss")),
                                    i >= 0 ? itens[i].idProduto : 0, a >= 0 ? animais[a].id : 0,
                                    semSequencia ? std::nullopt : sequencia);
}

// Lays the links held in this object over rows such as those of HorariosDoDia, which know only
// what the database holds. Just the given rows change. A slot found in both lists ends with the
// reservation's values, as that list is read last.
void TVinculoPacote::marcaHorariosVinculados(QVector<TLinhaHorario> &linhas) const
{
    if (vinculados.isEmpty())
        return;
    for (TLinhaHorario &l : linhas)
        for (const auto *lista : {&vinculados, &reservasVinculadas})
            for (const TLinkVinculo &v : *lista)
                if (v.idAgenda == l.h.id)
                {
                    l.produtos = v.descricao;
                    l.h.animal = v.idAnimal;
                    l.animal = l.descricaoAnimal = v.animal;
                }
}

// Joins the choices made in the window with the product's reservation settings. Only the
// produto_dado row with the lowest id is read; without one, the reservation fields keep the
// defaults of TPedidoSugestao.
TPedidoSugestao TVinculoPacote::pedidoSugestao(const TItemVinculo &item, const TAnimalVinculo &animal)
{
    const TDBResult pd = fConn.exec(
        QStringLiteral("SELECT pro_dad_reserva_tipo, coalesce(pro_dad_reserva_repeticoes, "
                       "0) AS repeticoes, coalesce(pro_dad_intervalo_repeticoes, 0) AS intervalo FROM produto_dado "
                       "WHERE id_produto = :p ORDER BY id LIMIT 1"),
        {P("p", item.idProduto)});
    TPedidoSugestao p;
    p.idProduto = item.idProduto;
    p.idAnimal = animal.id;
    p.primeiroDia = primeiroDia;
    p.hora = horaPreferencial;
    p.sequencia = sequencia;
    p.periodicidade = item.periodicidade;
    p.usos = item.numeroMaxMarcacoes;
    std::copy(std::begin(dias), std::end(dias), p.dias);
    if (!pd.isEmpty())
    {
        p.tipoReserva = pd.value(0, QStringLiteral("pro_dad_reserva_tipo")).toString();
        p.reservas = pd.value(0, QStringLiteral("repeticoes")).toInt();
        p.intervaloReservas = pd.value(0, QStringLiteral("intervalo")).toInt();
    }
    return p;
}

// Slots taken by the links of this object, which reach the database only through finaliza. sugere
// and reutilizaReservas pass them to the slot search, which could not learn of them from the
// tables.
QSet<int> TVinculoPacote::usados() const
{
    QSet<int> r;
    for (const TLinkVinculo &l : vinculados)
        r.insert(l.idAgenda);
    for (const TLinkVinculo &l : reservasVinculadas)
        r.insert(l.idAgenda);
    return r;
}

// Last check before linking. Every entry of both lists needs a slot, so a single reservation
// without one holds back the bookings too, and a refusal changes nothing. The animals are counted
// because realizaVinculoSemVerificar indexes with animalMarcado, which is -1 unless exactly one is
// marked.
std::optional<QString> TVinculoPacote::realizaVinculo()
{
    for (const TSugestao &s : sugestoes)
        if (s.idAgenda <= 0)
            return QStringLiteral("Existem horários sem marcação. Analise os horários em vermelho!");
    for (const TSugestao &s : reservasSugeridas)
        if (s.idAgenda <= 0)
            return QStringLiteral("Existem reservas sem marcação. Analise as reservas em vermelho!");
    const auto nAnimais = std::count_if(animais.begin(), animais.end(), [](const auto &a) { return a.marca; });
    if (nAnimais == 0)
        return QStringLiteral("Para realizar o vinculo é necessário selecionar um animal!");
    if (nAnimais >= 2)
        return QStringLiteral("O vínculo só pode ser realizado um animal por vez!");
    return realizaVinculoSemVerificar();
}

// Requires exactly one marked animal and does not test for it. The links are made in memory only.
std::optional<QString> TVinculoPacote::realizaVinculoSemVerificar()
{
    const TAnimalVinculo &animal = animais[animalMarcado()];
    for (TItemVinculo &item : itens)
    {
        if (!item.marca)
            continue;
        // Linked again: the links it still has give way to the new set.
        vinculados.erase(std::remove_if(vinculados.begin(), vinculados.end(),
                                        [&](const TLinkVinculo &l) {
                                            return l.idProduto == item.idProduto && l.idAnimal == animal.id;
                                        }),
                         vinculados.end());
        // Bookings and reservations share this shape. Which of the two a link is follows only from
        // the list that holds it, and finaliza turns that into a flag.
        auto link = [&](const TSugestao &s) {
            TLinkVinculo l;
            l.idProduto = item.idProduto;
            l.idAgenda = s.idAgenda;
            l.descricao = item.descricao;
            l.diaDaSemana = s.diaDaSemana;
            l.inicio = s.data;
            l.fim = s.dataFinal;
            l.horaInicio = s.hora;
            l.horaFim = s.horaFinal;
            l.idDocumento = item.idDocumento;
            l.idAnimal = animal.id;
            l.animal = animal.nome;
            l.qtdUsos = item.numeroMaxMarcacoes;
            l.periodicidade = item.periodicidade;
            return l;
        };
        for (const TSugestao &s : sugestoes)
            vinculados.push_back(link(s));
        // Reservations are optional extras at this point: one that is not available is left out,
        // while the bookings above are linked without looking at disponivel.
        for (const TSugestao &s : reservasSugeridas)
            if (s.disponivel)
                reservasVinculadas.push_back(link(s));
        item.marca = false;
        item.vinculado = true;
    }
    // With marks and suggestions cleared, the next product starts from nothing: verificaPrincipal
    // refuses until something is marked again.
    for (TAnimalVinculo &a : animais)
        a.marca = false;
    sugestoes.clear();
    reservasSugeridas.clear();
    return std::nullopt;
}

// Also true when there are no items.
bool TVinculoPacote::todosVinculados() const
{
    return std::all_of(itens.begin(), itens.end(), [](const TItemVinculo &i) { return i.vinculado; });
}

// Removes the marked bookings and sends their products back to be linked. Losing one link of four
// is enough to reset the item; the other three stay until realizaVinculoSemVerificar replaces
// them. The items must be reset before the erase, because the marks disappear with the links.
void TVinculoPacote::desfazVinculos()
{
    for (const TLinkVinculo &l : vinculados)
        if (l.marca)
            for (TItemVinculo &i : itens)
                if (i.idProduto == l.idProduto)
                    i.vinculado = false;
    vinculados.erase(
        std::remove_if(vinculados.begin(), vinculados.end(), [](const TLinkVinculo &l) { return l.marca; }),
        vinculados.end());
}

// vinculado is left alone: finaliza asks for each item to be linked but not for reservations, so
// they can be dropped without linking the product again.
void TVinculoPacote::desfazReservas()
{
    reservasVinculadas.erase(std::remove_if(reservasVinculadas.begin(), reservasVinculadas.end(),
                                            [](const TLinkVinculo &l) { return l.marca; }),
                             reservasVinculadas.end());
}

// Writes through aux rather than the connection used for reading. The first item not yet linked
// stops it before anything is written; otherwise the answer of GravaVinculos is passed on as it
// is.
std::optional<QString> TVinculoPacote::finaliza(TDBConnection &aux)
{
    for (const TItemVinculo &i : itens)
        if (!i.vinculado)
            return QStringLiteral("Existem produtos que ainda não foram vinculados. Produto : ") + i.descricao;
    // Bookings and reservations go in one vector to a single call, told apart by the last field:
    // false for a booking, true for a reservation.
    QVector<TVinculoAgenda> v;
    for (const TLinkVinculo &l : vinculados)
        v.push_back({l.idProduto, l.idAgenda, fDocumento, l.idAnimal, false});
    for (const TLinkVinculo &l : reservasVinculadas)
        v.push_back({l.idProduto, l.idAgenda, fDocumento, l.idAnimal, true});
    // A database error becomes a message for the user, and the links stay in memory, so finaliza
    // can be called again. Exceptions of other types pass through to the caller.
    try
    {
        return GravaVinculos(aux, v, fEndereco);
    }
    catch (const EDatabaseError &e)
    {
        return QStringLiteral("Houve uma inconsistência durante o processo. Mensagem: ") + e.message();
    }
}
