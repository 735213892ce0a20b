#!/usr/bin/env python3
"""Which folders write each table, and whether any table has more than one.

Reads the C++ sources of the program side (tests, benchmarks and fuzzers aside) and finds, in their string
literals, INSERT INTO, UPDATE, DELETE FROM, COPY ... FROM and TRUNCATE on a table the schema creates, and the
dataset's apply-to-table (`setUpdatingTable`). A column list (an .inc of KIVO_..._TABELA(row type, table, ...) rows)
names its tables through row types: its column writer, a function that composes its statements from the list's table
description (the type the row types' `Tabela()` returns), writes every table of the list, and a caller that hands
it rows calls that owner's routine. Where the table name comes from a variable (`UPDATE %1`,
`"DELETE FROM " + t`, a dataset or register form handed its table), every literal of the file that is a table's
whole name counts as written there. A folder is the nearest one with a CMakeLists.txt, read through OWNERS so that
a folder renamed is one line here.

    table-owners.py [--root DIR] [--list] [--table T]

Exits 1 when a table has two writing owners and is not in EXCEPTIONS, or an exception no longer holds.
"""
import argparse
import os
import re
import sys

# Folder (as found in the tree) -> owner. Several folders of one area are one owner.
OWNERS = {
    "admin": "admin",
    "app": "app",
    "backup": "backup",
    "copier": "copier",
    "core": "core",
    "core/data": "core",
    "core/schema": "core",
    "dashboard": "dashboard",
    "finance": "finance",
    "ledger": "finance",
    "bookkeeping": "bookkeeping",
    "manifests": "manifests",
    "services": "services",
    "issuing": "issuing",
    "management": "management",
    "printing": "printing",
    "monitor": "monitor",
    "people": "people",
    "products": "products",
    "purchases": "purchases",
    "scheduling": "scheduling",
    "sales": "sales",
    "updater": "updater",
}

# Tables another owner writes on purpose: table -> (the owners allowed, why).
EXCEPTIONS = {
    # The fiscal operations and rules registers are management's; the rule a supplier entry learns is added
    # by issuing's routine, the one of the two folders the entry may link.
    "operacao_empresa": (("issuing", "management"), "regra aprendida na entrada"),
    "operacao_empresa_regra": (("issuing", "management"), "regra aprendida na entrada"),
    # The users register is admin's; the start-up creates the installation's default administrator when the table
    # is missing, and a user changes his own password from the main window, both core's, below admin.
    "usuario": (("admin", "core"), "administrador padrão e troca da própria senha"),
}

# Files whose writes reach other owners' tables on purpose: file -> why.
EXCEPTION_FILES = {
    # The maker's data-repair routines, offered in support mode only: one-off corrections of whole tables of every
    # area (check digits, lots, statement rows, schedule and instalment sequences), run from one window.
    "admin/uRotinasProgramador.cpp": "rotinas internas de correção",
}

# Not read: the engines (no database), tests, benchmarks and fuzzers; the dataset itself, which writes the table each
# caller names (counted at the caller); the schema installer, which creates, seeds and upgrades every table.
SKIPPED = ("base", "boleto", "devices", "fiscal/common", "fiscal/nfe", "fiscal/mdfe", "fiscal/nfse", "fiscal/sped",
           "reports", "testing", "bench", "fuzz", "core/data", "core/schema")

# Files whose writes name their table in a list kept elsewhere: file -> the tables it may write.
DECLARED = {
    # The property levels' register forms take their table from the people module's column table.
    "people/unPessoaCompletoProp.cpp": ("propriedade_grupo", "propriedade_subgrupo", "propriedade"),
    # Merging two products repoints every column that references produto, read from the catalogue when it runs:
    # the rows stay their tables' own.
    "products/unDmProduto.cpp": (),
    # The commercial document's one writer takes its tables from its column list (uDocumentoColunas.inc).
    "products/uDocumento.cpp": ("documento", "documento_atendimento", "documento_transporte",
                                "documento_transporte_volume", "documento_parcela", "documento_produto",
                                "produto_movimento"),
}

# Tables of the schema that no program writes: kept by the structure run for the databases that hold them, with no
# window or routine of their own. Any other table must have a writer the scan sees (a program's, or the schema's own
# functions and seeds), so that a writer the patterns stop seeing fails here instead of dropping out of the count.
UNWRITTEN = {
    "do esquema de origem, sem tela nem rotina": (
        "balanco", "balanco_itens", "banco", "bandeira", "caixa_detalhe", "centro_custo",
        "documento_produto_movimento", "empresa_regra_plano", "grupo_produto", "lancamento_contabil",
        "lista_produto_atacado", "marca", "mesa", "nfse_gerador", "pessoa_consulta", "pessoa_estatistica",
        "pessoa_grupo", "pessoa_imagem", "pessoa_ref_comercial", "pessoa_regiao", "regime_tributario", "regra_contabil_centro_custo",
        "regra_contabil_plano_conta", "regra_plano", "tipo_pagamento_operadora"),
    "grupos do MDF-e que o manifesto não emite": (
        "mdfe_autxml", "mdfe_doc_mun_nfe_tran", "mdfe_doc_mun_nfe_tran_carga", "mdfe_doc_mun_nfe_tran_carga_lac",
        "mdfe_doc_mun_nfe_tran_lac", "mdfe_lacres", "mdfe_rodo_veictracao_prop"),
}

NAME = r"(?:public\.)?([a-z_][a-z0-9_]*)"
WRITES = [
    re.compile(r"\bINSERT\s+INTO\s+" + NAME, re.I),
    re.compile(r"\bUPDATE\s+(?:ONLY\s+)?" + NAME, re.I),
    re.compile(r"\bDELETE\s+FROM\s+(?:ONLY\s+)?" + NAME, re.I),
    re.compile(r"\bCOPY\s+" + NAME + r"\s*(?:\([^)]*\))?\s+FROM\b", re.I),
    re.compile(r"\bTRUNCATE\s+(?:TABLE\s+)?(?:ONLY\s+)?" + NAME, re.I),
]
# The statement's table is put in later: a placeholder, or the literal ends where the name goes.
DYNAMIC = re.compile(r"(?<!FOR )\b(?:INSERT\s+INTO|UPDATE|DELETE\s+FROM|TRUNCATE(?:\s+TABLE)?)\s*(?:%\d|$)", re.I)
APPLY_LITERAL = re.compile(r"setUpdatingTable\s*\(\s*(?:QStringLiteral|QString::fromLatin1|QLatin1String)?\s*\(?\s*\"")
APPLY_ANY = re.compile(r"setUpdatingTable\s*\(")
# Calls whose text argument is a parameter or column name, never a table.
READ_OR_BIND = re.compile(r"(?:\bP|setParam|value|fieldByName|text|integer|boolean|date|dateTime|number|isNull|"
                          r"asString|asInteger)\s*\(\s*(?:\w+\s*,\s*)?(?:QStringLiteral\s*\(\s*)?$")
# Register forms are handed their table in the configuration they are built with.
REGISTER_FORM = re.compile(r"\bTdfmCadastro\s*\(\s*\{")


def schema_tables(root):
    names = set()
    folder = os.path.join(root, "core", "schema", "sql", "tables")
    create = re.compile(r"\bCREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:public\.)?([a-z_][a-z0-9_]*)", re.I)
    for f in sorted(os.listdir(folder)):
        if f.endswith(".sql"):
            with open(os.path.join(folder, f), encoding="utf-8", errors="replace") as h:
                names.update(m.group(1).lower() for m in create.finditer(h.read()))
    return names


TABLE_ROW = re.compile(r"^\s*KIVO_\w+_TABELA\s*\(\s*(\w+)\s*,\s*(\w+)", re.M)
# Tabela() written out, or through the shared row macro of core/data/DBColunas.h (its second argument)
DESCRIPTION = re.compile(r"static\s+const\s+(\w+)\s*&\s*Tabela\s*\(|\bKIVO_COLUNAS_LINHA\s*\(\s*\w+\s*,\s*(\w+)\s*\)")


def column_lists(root):
    """Table-description type -> the tables of the column list whose row types return it from Tabela()."""
    lists, headers = {}, []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build")]
        for f in filenames:
            path = os.path.join(dirpath, f)
            if f.endswith(".inc"):
                with open(path, encoding="utf-8", errors="replace") as h:
                    rows = TABLE_ROW.findall(h.read())
                if rows:
                    lists[f] = {t.lower() for _, t in rows}
            elif f.endswith(".h"):
                headers.append(path)
    found = {}
    for path in headers:
        with open(path, encoding="utf-8", errors="replace") as h:
            text = h.read()
        for inc in re.findall(r'#\s*include\s*"(?:[^"]*/)?([^"/]+\.inc)"', text):
            for escrito, macro in DESCRIPTION.findall(text) if inc in lists else ():
                found.setdefault(escrito or macro, set()).update(lists[inc])
    return found


def schema_writes(root):
    """The tables the schema's own SQL and installer write: functions, triggers and seeds, the reference data."""
    names = set()
    folder = os.path.join(root, "core", "schema")
    for dirpath, _, filenames in os.walk(folder):
        for f in filenames:
            if f.endswith((".sql", ".cpp")) and "tests" not in dirpath.split(os.sep):
                with open(os.path.join(dirpath, f), encoding="utf-8", errors="replace") as h:
                    text = h.read()
                for rx in WRITES:
                    names.update(m.group(1).lower() for m in rx.finditer(text))
    return names


def literals(text):
    """The string literals of a C++ text, adjacent ones joined, with where each starts; comments skipped."""
    out = []
    i, n = 0, len(text)
    pending = None  # [start, content, end]
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        if text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + m.group(1) + '"'
            j = text.find(close, i + m.end())
            j = n if j < 0 else j
            content, end = text[i + m.end():j], j + len(close)
        elif c == '"':
            j, buf = i + 1, []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    buf.append({"n": "\n", "t": "\t"}.get(text[j + 1], text[j + 1]))
                    j += 2
                    continue
                buf.append(text[j])
                j += 1
            content, end = "".join(buf), j + 1
        elif c == "'" and not (i > 0 and text[i - 1].isalnum()):  # char literal, not a digit separator
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            continue
        else:
            i += 1
            continue
        if pending is not None and text[pending[2]:i].strip() == "":
            pending[1] += content
            pending[2] = end
        else:
            if pending is not None:
                out.append((pending[0], pending[1]))
            pending = [i, content, end]
        i = end
    if pending is not None:
        out.append((pending[0], pending[1]))
    return out


def masked(text):
    """The text with literal contents and comments blanked, so that braces and names can be counted."""
    out = list(text)
    for start, end in spans(text):
        for k in range(start, end):
            if out[k] != "\n":
                out[k] = " "
    return "".join(out)


def spans(text):
    """Where the comments and string contents of a C++ text lie."""
    res = []
    i, n = 0, len(text)
    while i < n:
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            res.append((i, j))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            res.append((i, j))
            i = j
        elif text[i] == '"':
            m = re.match(r'R"([^(\s]*)\(', text[i - 1:i + 40]) if i > 0 and text[i - 1] == "R" else None
            if m:
                close = ")" + m.group(1) + '"'
                j = text.find(close, i)
                j = n if j < 0 else j + len(close)
            else:
                j = i + 1
                while j < n and text[j] != '"':
                    j += 2 if text[j] == "\\" else 1
                j += 1
            res.append((i + 1, max(i + 1, j - 1)))
            i = j
        elif text[i] == "'" and not (i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            res.append((i + 1, j))
            i = j + 1
        else:
            i += 1
    return res


CONTAINER = re.compile(r"(?:\b(?:namespace|class|struct|union|enum)\b[^;{}()]*|extern\s+\"C\"\s*)$")


def units(code):
    """(start, end, head) of each outermost block that is not a namespace or class: a function body or a
    file-scope initializer; head is the text before it back to the previous statement."""
    res, stack = [], []
    for i, c in enumerate(code):
        if c == "{":
            seg_start = max(code.rfind(";", 0, i), code.rfind("}", 0, i), code.rfind("{", 0, i)) + 1
            head = code[seg_start:i]
            container = bool(CONTAINER.search(head.strip() + " ")) or bool(CONTAINER.search(head.rstrip()))
            inside_unit = any(not k for _, k, _ in stack)
            stack.append((i, container or inside_unit, head))
        elif c == "}" and stack:
            start, skip, head = stack.pop()
            if not skip and not any(not k for _, k, _ in stack):
                res.append((start, i + 1, head))
    return res


def folder_of(root, path):
    d = os.path.dirname(os.path.relpath(path, root))
    while d and not os.path.exists(os.path.join(root, d, "CMakeLists.txt")):
        d = os.path.dirname(d)
    return d


class Source:
    def __init__(self, root, path, tables):
        self.rel = os.path.relpath(path, root)
        self.folder = folder_of(root, path)
        with open(path, encoding="utf-8", errors="replace") as h:
            self.text = h.read()
        self.code = masked(self.text)
        self.lits = literals(self.text)
        self.units = units(self.code)
        self.tables = tables
        # Names given a table at file scope: const QString tabelaRegra = QStringLiteral("...");
        self.named = {}
        inside = [(a, b) for a, b, _ in self.units if not re.search(r"=\s*$", self.units_head(a))]
        for m in re.finditer(r"([A-Za-z_]\w*)\s*(?:\[\s*\]\s*)?=[^=;][^;]*;", self.code):
            if any(a <= m.start() < b for a, b in inside):
                continue
            found = self.table_literals(m.start(), m.end())
            if found:
                self.named.setdefault(m.group(1), set()).update(found)

    def units_head(self, start):
        for a, _, h in self.units:
            if a == start:
                return h
        return ""

    def line(self, pos):
        return "%s:%d" % (self.rel, self.text.count("\n", 0, pos) + 1)

    def table_literals(self, a, b):
        return {s.lower() for p, s in self.lits
                if a <= p < b and s.lower() in self.tables and not self.column_or_parameter(p, s)}

    def column_or_parameter(self, pos, s):
        """A literal that names a bound parameter or a column read: P("x", ..), {"x", ..}, value("x")."""
        before = self.code[max(0, pos - 60):pos]
        after = self.code[pos + len(s) + 2:pos + len(s) + 12]
        if READ_OR_BIND.search(before):
            return True
        return bool(re.search(r"\{\s*(?:QStringLiteral\s*\(\s*)?$", before)) and \
            bool(re.match(r"\s*\)?\s*,", after)) and not re.match(r"\s*\)?\s*,\s*(?:QStringLiteral|\")", after)

    def unit_of(self, pos):
        for a, b, h in self.units:
            if a <= pos < b:
                return a, b, h
        return 0, len(self.text), ""

    def resolve_local(self, pos, a, b, depth=0):
        """Tables given, inside the function, to the names a stretch of code uses (a variable or a loop over a
        list of tables)."""
        ua, ub, _ = self.unit_of(pos)
        found = set()
        for name in set(re.findall(r"[A-Za-z_]\w*", self.code[a:b])):
            defin = re.compile(r"\b%s\s*(?:\[\s*\]\s*)?(?:=[^=]|\{|:[^:])" % re.escape(name))
            for m in defin.finditer(self.code, ua, ub):
                end = self.code.find(";", m.end())
                if self.code[m.end() - 1] == ":" or self.code[m.end() - 2] == ":":
                    # a range-for: the list is between the colon and the closing parenthesis
                    level, j = 0, m.end()
                    while j < ub and not (self.code[j] == ")" and level == 0):
                        level += {"(": 1, ")": -1}.get(self.code[j], 0)
                        j += 1
                    end = j
                end = end if end > 0 else ub
                found |= self.resolve(m.start(), end)
                if depth < 2 and (m.start(), end) != (a, b):
                    found |= self.resolve_local(pos, m.end(), end, depth + 1)
        return found

    def resolve(self, a, b):
        """Tables a stretch of code names: its own table literals and those of the file-scope names it uses."""
        found = self.table_literals(a, b)
        for name in set(re.findall(r"[A-Za-z_]\w*", self.code[a:b])):
            found |= self.named.get(name, set())
        return found


def split_args(text):
    """The arguments of a list, split at the commas outside brackets (each with its spaces)."""
    out, level, start = [], 0, 0
    for i, c in enumerate(text):
        if c in "([{<" and not (c == "<" and text[i - 1:i] == " "):
            level += 1
        elif c in ")]}>" and not (c == ">" and text[i - 1:i] in (" ", "-")):
            level -= 1
        elif c == "," and level == 0:
            out.append(text[start:i])
            start = i + 1
    out.append(text[start:])
    return out


def call_args(code, pos):
    """End of the parenthesised argument list that opens at or after pos."""
    i = code.index("(", pos)
    depth = 0
    for j in range(i, len(code)):
        if code[j] == "(":
            depth += 1
        elif code[j] == ")":
            depth -= 1
            if depth == 0:
                return j + 1
    return len(code)


def signature(head):
    """(name, parameters, is a constructor) of the function whose body follows head, or None."""
    head = re.sub(r"\)\s*:\s*[^()]*(?:\([^()]*\)[^()]*)*$", ")", head.strip()) if ") :" in head else head
    m = re.search(r"((?:[A-Za-z_]\w*::)*)([A-Za-z_]\w*)\s*\(((?:[^()]|\([^()]*\))*)\)[^()]*$", head)
    if not m:
        return None
    scope = m.group(1).rstrip(":").split("::")[-1] if m.group(1) else ""
    return m.group(2), m.group(3), scope == m.group(2)


def scan(root, tables, declared):
    """table -> owner -> [file:line, ...], and the writes whose table could not be read."""
    found, unread, sources = {}, [], []
    described = column_lists(root)
    wrappers = {}  # helper handed its table -> (folder, is a constructor)

    def note(table, src, pos):
        found.setdefault(table, {}).setdefault(OWNERS.get(src.folder, src.folder), []).append(src.line(pos))

    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        dirnames[:] = [d for d in dirnames
                       if not d.startswith(".") and d != "tests" and not d.startswith("build")
                       and os.path.normpath(os.path.join(rel_dir, d)) not in SKIPPED]
        for f in sorted(filenames):
            if f.endswith((".cpp", ".h")):
                src = Source(root, os.path.join(dirpath, f), tables)
                if src.folder not in SKIPPED and not src.folder.startswith(tuple(e + "/" for e in SKIPPED)):
                    sources.append(src)

    def resolve_site(src, pos, a, b, must):
        """A write whose table is a name: read it from a column list's description, the code, the function's
        callers, or DECLARED."""
        ua, ub, head = src.unit_of(pos)
        unit = head + src.code[ua:ub]
        listed = set().union(*(t for d, t in described.items() if re.search(r"\b%s\b" % re.escape(d), unit)))
        if listed:
            for t in sorted(listed & tables):
                note(t, src, pos)
            return
        got = src.resolve(a, b) or src.resolve_local(pos, a, b)
        if got:
            for t in got:
                note(t, src, pos)
            return
        _, _, head = src.unit_of(pos)
        sig = signature(head)
        used = set(re.findall(r"[A-Za-z_]\w*", src.code[a:b]))
        # and the names the local variables it uses are made from
        ua, ub, _ = src.unit_of(pos)
        for name in list(used):
            for m in re.finditer(r"\b%s\s*=[^=][^;]*;" % re.escape(name), src.code[ua:ub]):
                used |= set(re.findall(r"[A-Za-z_]\w*", m.group(0)))
        params = set(re.findall(r"[A-Za-z_]\w*", sig[1])) if sig else set()
        if sig and used & params and sig[0] not in wrappers:
            names = [re.findall(r"[A-Za-z_]\w*", re.sub(r"=.*", "", a)) for a in split_args(sig[1])]
            # the parameter the table comes in: a text one used in the write
            hits = [i for i, n in enumerate(names) if n and n[-1] in used]
            texts = [i for i in hits if re.search(r"QString|char|Latin1|string", " ".join(names[i]))]
            index = (texts or hits or [None])[0]
            wrappers[sig[0]] = (src.folder, sig[2], must, index)
            pending.append(sig[0])
        elif src.rel in declared:
            for t in declared[src.rel]:
                note(t, src, pos)
        elif not (sig and used & params) and must:
            unread.append(src.line(pos))

    pending = []
    for src in sources:
        for pos, s in src.lits:
            for rx in WRITES:
                for m in rx.finditer(s):
                    if m.group(1).lower() in tables:
                        note(m.group(1).lower(), src, pos)
            if DYNAMIC.search(s):
                end = src.code.find(";", pos)
                resolve_site(src, pos, pos, end if end > 0 else len(src.code), True)
        for m in APPLY_ANY.finditer(src.code):
            resolve_site(src, m.start(), m.end(), call_args(src.code, m.start()), True)
        for m in REGISTER_FORM.finditer(src.code):
            resolve_site(src, m.start(), m.end(), call_args(src.code, m.start()), True)

    while pending:
        name = pending.pop()
        folder, constructor, must, index = wrappers[name]
        call = re.compile(r"(?<![\w~])(?:\w+::)?%s\s*\(" % re.escape(name))
        for src in sources:
            if not constructor and src.folder != folder:
                continue
            for m in call.finditer(src.code):
                unit = src.unit_of(m.start())
                if unit[0] > m.start() or (unit[0] == 0 and unit[1] == len(src.code)) or \
                        src.code.find("{", m.start()) == unit[0]:
                    continue  # a declaration or the helper's own head, not a call
                a, b = m.end(), call_args(src.code, m.start()) - 1
                if index is not None:
                    # only the argument the helper takes its table from
                    pos = a
                    for i, arg in enumerate(split_args(src.code[a:b])):
                        if i == index:
                            a, b = pos, pos + len(arg)
                            break
                        pos += len(arg) + 1
                resolve_site(src, m.start(), a, b, constructor)
    return found, unread


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    ap.add_argument("--list", action="store_true", help="every written table with its owners")
    ap.add_argument("--table", help="where each owner writes this table")
    ap.add_argument("--no-exceptions", action="store_true", help="every table with two writers fails")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    tables = schema_tables(root)
    if not tables:
        print("nenhuma tabela encontrada no esquema em %s" % root, file=sys.stderr)
        return 2
    found, unread = scan(root, tables, dict((f, set(t)) for f, t in DECLARED.items()))

    if args.table:
        for owner, places in sorted(found.get(args.table, {}).items()):
            print("%s: %s" % (owner, " ".join(places)))
        return 0

    allowed = {}
    if not args.no_exceptions:
        allowed = dict((t, set(o)) for t, (o, _) in EXCEPTIONS.items())
    if not args.no_exceptions:
        for t in list(found):
            for owner in list(found[t]):
                if all(w.rsplit(":", 1)[0] in EXCEPTION_FILES for w in found[t][owner]):
                    del found[t][owner]
            if not found[t]:
                del found[t]
    multi = sorted(t for t, w in found.items() if len(w) > 1)
    if args.list:
        for t in sorted(found):
            print("%-40s %s" % (t, ", ".join(sorted(found[t]))))
    failures = 0
    for t in multi:
        owners = set(found[t])
        if t in allowed and owners <= allowed[t]:
            continue
        failures += 1
        print("tabela %s gravada por %d pastas:" % (t, len(owners)), file=sys.stderr)
        for owner in sorted(owners):
            print("    %s: %s" % (owner, " ".join(found[t][owner])), file=sys.stderr)
    for where in unread:
        failures += 1
        print("%s: a tabela gravada aqui não pôde ser lida; declare-a em DECLARED" % where, file=sys.stderr)
    for t in sorted(allowed):
        if t not in found or len(found[t]) < 2:
            failures += 1
            print("exceção sem uso: %s já tem um só dono" % t, file=sys.stderr)
        else:
            for owner in sorted(allowed[t] - set(found[t])):
                failures += 1
                print("exceção sem uso: %s já não grava %s" % (owner, t), file=sys.stderr)
    unwritten = {t for ts in UNWRITTEN.values() for t in ts}
    by_schema = schema_writes(root) & tables
    for t in sorted(tables - set(found) - by_schema - unwritten):
        failures += 1
        print("tabela %s sem quem a grave: a gravação não foi vista, ou declare-a em UNWRITTEN" % t, file=sys.stderr)
    for t in sorted(unwritten & (set(found) | by_schema)):
        failures += 1
        print("UNWRITTEN sem uso: %s tem quem a grave" % t, file=sys.stderr)
    print("%d tabelas gravadas, %d por mais de uma pasta, %d fora das exceções" % (len(found), len(multi), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
