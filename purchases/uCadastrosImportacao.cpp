// uCadastrosImportacao: the registers the bulk import of issued XML adds for what a document names (see the
// header).
#include "purchases/uCadastrosImportacao.h"

#include "admin/uDadosEmpresa.h"
#include "base/ZOVaUtil.h"
#include "core/data/DBConnection.h"
#include "core/uRotinas.h"
#include "core/unDM.h"
#include "fiscal/common/pcnConversao.h"
#include "issuing/unDmNfeConversao.h"
#include "fiscal/nfe/pcnNFe.h"
#include "people/unDmPessoaCompleto.h"
#include "products/unDmProduto.h"
#include "purchases/unDmEntrada.h"

#include <memory>

namespace
{
// The unit the import gives the products it registers.
constexpr int kUnidadeImportacao = 2;

QString t(const std::string &s)
{
    return TextoQt(s);
}
QString digitos(const std::string &s)
{
    return fRemoveChar(TextoQt(s));
}
// An eight-digit CEP of the model's number, its leading zero kept.
QString cep(int v)
{
    return v > 0 ? QStringLiteral("%1").arg(v, 8, 10, QLatin1Char('0')) : QString();
}

// The people module of the program; one of the import's own where the program has none (a bench, a test).
template <class F>
auto comPessoas(F f)
{
    std::unique_ptr<TdmPessoaCompleto> proprio;
    TdmPessoaCompleto *dm = dmPessoaCompleto;
    if (!dm)
    {
        proprio = std::make_unique<TdmPessoaCompleto>();
        dm = proprio.get();
    }
    return f(*dm);
}

// A person of the document with a new address, through the people register's own routine in the file's
// transaction: the address's id, 0 when the register refuses the person (a name missing, or the same name with the
// same document), which is logged and leaves the document without it.
int incluiPessoa(TDBConnection &c, TPessoa &p, TEnderecoPessoa &e, const TImportacaoXml::TLog &log)
{
    const TRecusa r = comPessoas([&](TdmPessoaCompleto &dm) { return dm.IncluiPessoaComEndereco(c, p, e); });
    if (!r.recusado())
        return e.id;
    log(QStringLiteral("Pessoa não cadastrada: ") + r.mensagem);
    return 0;
}

// A person of a CNPJ or a CPF (up to eleven digits), named by the document.
TPessoa pessoaDoDocumento(const QString &numero, const std::string &nome, const std::string &ie)
{
    TPessoa p;
    const bool fisica = numero.size() == 11;
    p.nome = p.fantasia = t(nome).left(100);
    (fisica ? p.cpf : p.cnpj) = numero;
    p.tipo = fisica ? QStringLiteral("F") : QStringLiteral("J");
    p.ie = t(ie).left(14);
    return p;
}

// The recipient's main address added to the person (a new one, or one found without an address), made the file's
// recipient address: its id, 0 when the register refuses it.
int AdicionaEndereco(TDBConnection &c, TPessoa &p, const TNFe &nfe, int idEmpresa, const TImportacaoXml::TLog &log)
{
    log(QStringLiteral("Adicionando endereço para pessoa: ") + t(nfe.Dest.xNome));
    const auto &ed = nfe.Dest.EnderDest;
    QVariant cidade;
    if (ed.cMun > 0)
    {
        const TDBResult r = c.exec(QStringLiteral("SELECT id FROM cidade WHERE cid_codigo_ibge = :c"),
                                   {P("c", QString::number(ed.cMun))});
        if (!r.isEmpty())
            cidade = r.value(0, QStringLiteral("id"));
    }
    if (cidade.isNull())
        cidade = c.exec(QStringLiteral("SELECT id_cidade FROM empresa WHERE id = :e"), {P("e", idEmpresa)})
                     .value(0, QStringLiteral("id_cidade"));
    TEnderecoPessoa e;
    e.endereco = t(ed.xLgr).left(100);
    e.numero = t(ed.nro).left(20);
    e.complemento = t(ed.xCpl).left(100);
    e.bairro = t(ed.xBairro).left(100);
    e.cep = cep(ed.CEP);
    e.idCidade = cidade.toInt();
    return incluiPessoa(c, p, e, log);
}

int destinatario(TDBConnection &c, const TNFe &nfe, int idEmpresa, const TImportacaoXml::TLog &log)
{
    const QString doc = digitos(nfe.Dest.CNPJCPF);
    if (doc.isEmpty())
        return nfe.Ide.modelo == 65 ? 1 : 0;
    const TDBResult achada = c.exec(
        QStringLiteral("SELECT id FROM pessoa WHERE pes_cpf = :d OR pes_cnpj = :d ORDER BY id LIMIT 1"), {P("d", doc)});
    TPessoa p;
    if (!achada.isEmpty())
    {
        p.id = achada.integer(0, QStringLiteral("id"));
        const TDBResult e = c.exec(
            QStringLiteral("SELECT id FROM pessoa_endereco WHERE id_pessoa = :p ORDER BY id LIMIT 1"), {P("p", p.id)});
        if (!e.isEmpty())
            return e.integer(0, QStringLiteral("id"));
    }
    else
    {
        log(QStringLiteral("Adicionando pessoa: ") + t(nfe.Dest.xNome));
        p = pessoaDoDocumento(doc, nfe.Dest.xNome, nfe.Dest.IE);
        p.im = t(nfe.Dest.IM).left(14);
    }
    const int id = AdicionaEndereco(c, p, nfe, idEmpresa, log);
    return id > 0 ? id : nfe.Ide.modelo == 65 ? 1 : 0;
}

void transportadora(TDBConnection &c, const TNFe &nfe, const TImportacaoXml::TLog &log)
{
    const TTransporta &tr = nfe.Transp.Transporta;
    const QString numero = digitos(tr.CNPJCPF);
    if (numero.size() <= 1)
        return;
    if (!c.exec(QStringLiteral("SELECT 1 FROM pessoa WHERE coalesce(pes_transportadora, false) AND (pes_cpf = :n OR "
                               "pes_cnpj = :n) LIMIT 1"),
                {P("n", numero)})
             .isEmpty())
        return;
    const QString nome = t(tr.xNome).left(100);
    log(QStringLiteral("Adicionando pessoa transportadora: ") + nome);
    TPessoa p = pessoaDoDocumento(numero, tr.xNome, tr.IE);
    p.transportadora = true;
    // The city by its name within the state, both compared without accents in upper case; none when not found.
    const TDBResult cidade =
        c.exec(QStringLiteral(
                   "SELECT ci.id FROM cidade ci JOIN uf u ON u.id = ci.id_uf WHERE upper(fn_remove_acento(u.uf_sigla)) "
                   "= upper(fn_remove_acento(:uf)) AND upper(fn_remove_acento(ci.cid_nome)) = "
                   "upper(fn_remove_acento(:m)) ORDER BY ci.id LIMIT 1"),
               {P("uf", t(tr.UF)), P("m", t(tr.xMun))});
    TEnderecoPessoa e;
    e.endereco = t(tr.xEnder).left(100);
    e.idCidade = cidade.value(0, QStringLiteral("id")).toInt();
    if (incluiPessoa(c, p, e, log) > 0)
        log(QStringLiteral("Adicionando endereço para pessoa transportadora: ") + nome);
}

void produtos(TDBConnection &c, const TNFe &nfe, const TImportacaoXml::TLog &log)
{
    for (const auto &det : nfe.Det)
    {
        const TProd &p = det.Prod;
        if (p.cProd.empty() ||
            !c.exec(QStringLiteral("SELECT 1 FROM produto WHERE pro_codigo = :c LIMIT 1"), {P("c", t(p.cProd))})
                 .isEmpty())
            continue;
        const QString ncm = digitos(p.NCM);
        QVariant idNcm;
        int genero = 0;
        if (ncm.size() == 8)
        {
            const int n = ncm.toInt(), g = ncm.left(2).toInt(), sg = ncm.left(4).toInt();
            if (c.exec(QStringLiteral("SELECT 1 FROM ncm WHERE id = :n"), {P("n", n)}).isEmpty())
            {
                c.exec(QStringLiteral("INSERT INTO ncm_grupo (id, ncm_grupo_descricao) SELECT :g, 'ADICIONADO NA "
                                      "IMPORTAÇÃO' WHERE NOT EXISTS (SELECT 1 FROM ncm_grupo WHERE id = :g) ON "
                                      "CONFLICT (id) DO NOTHING"),
                       {P("g", g)});
                c.exec(QStringLiteral("INSERT INTO ncm_subgrupo (id, id_ncm_grupo, ncm_subgrupo_descricao) SELECT :s, "
                                      ":g, 'ADICIONADO NA IMPORTAÇÃO' WHERE NOT EXISTS (SELECT 1 FROM ncm_subgrupo "
                                      "WHERE id = :s) ON CONFLICT (id) DO NOTHING"),
                       {P("s", sg), P("g", g)});
                c.exec(QStringLiteral("INSERT INTO ncm (id, id_ncm_grupo, id_ncm_subgrupo, ncm_descricao) VALUES (:n, "
                                      ":g, :s, 'ADICIONADO NA IMPORTACAO') ON CONFLICT (id) DO NOTHING"),
                       {P("n", n), P("g", g), P("s", sg)});
            }
            idNcm = n;
            genero = g; // the NCM's chapter
        }
        log(QStringLiteral("Adicionando produtos: ") + t(p.xProd));
        TProdutoDeEntrada novo;
        novo.codigo = t(p.cProd).left(60);
        novo.descricao = t(p.xProd);
        novo.cean = digitos(p.cEAN);
        novo.ncm = idNcm.toInt();
        novo.genero = genero;
        novo.exTipi = digitos(p.EXTIPI).toInt();
        novo.idUnidade = kUnidadeImportacao;
        const TRecusaProduto r = TdmProduto::IncluiProdutoDeEntrada(c, novo);
        if (r.recusado())
        {
            log(QStringLiteral("Produto não cadastrado: ") + r.mensagem);
            continue;
        }
        const Currency preco = Currency::fromText(p.vUnCom.toText(Currency::kDecimals));
        TdmProduto::AtualizaPrecosDeEntrada(c, novo.id, 0, {preco, preco, std::nullopt, std::nullopt});
    }
}

// The issuer of the first file of a fresh installation takes its company 1, when the user has it. Any other issuer
// outside the user's companies leaves its file: the import never gives a user a company he did not have.
int empresa(TDBConnection &c, const TNFe &nfe, const TImportacaoXml::TLog &log)
{
    const TEmit &em = nfe.Emit;
    const TEndereco &ed = em.EnderEmit;
    TEmpresaEmitente e;
    e.nome = t(em.xNome);
    e.fantasia = t(em.xFant);
    e.cnpj = digitos(em.CNPJCPF);
    e.ie = t(em.IE);
    e.im = t(em.IM);
    e.endereco = t(ed.xLgr);
    e.numero = t(ed.nro);
    e.complemento = t(ed.xCpl);
    e.bairro = t(ed.xBairro);
    e.cep = cep(ed.CEP);
    e.fone = digitos(ed.fone);
    e.cnae = digitos(em.CNAE);
    e.crt = QString::fromStdString(CRTToStr(em.CRT)).toInt();
    const TDBResult cidade =
        c.exec(QStringLiteral("SELECT id FROM cidade WHERE cid_codigo_ibge = :c"), {P("c", QString::number(ed.cMun))});
    e.idCidade = cidade.isEmpty() ? 0 : cidade.integer(0, QStringLiteral("id"));
    if (e.cnpj.isEmpty() || DadosEmpresa::AssumeEmpresaPadrao(c, e, DM->getUserID()) == 0)
        return 0;
    log(QStringLiteral("Adicionando empresa: ") + e.fantasia);
    return 1;
}
} // namespace

TImportacaoXml::TCadastros CadastrosImportacao()
{
    return {destinatario, produtos, transportadora, empresa};
}
