#!/usr/bin/env python3
"""Makes the installer's reference data files from the published official lists.

    reference-data.py [--official DIR] [--out DIR]     writes the files (default core/schema/data)
    reference-data.py [--official DIR] --check DIR     compares DIR with what the lists give now; exit 1 on a difference

One UTF-8 CSV file per seed set, in the layout of core/schema/tests/data/README.md. Text is mapped to what LATIN1
holds exactly as the installer maps it (TextoLatin1), so the installer stores what the file says. The small tables
in reference-data/ beside this script hold what the official files lack: the NCM chapter titles, the fixed ids of
the countries, the country names the iso-codes translation lacks and the chart-of-accounts sample.
"""
import argparse
import csv
import gettext
import io
import json
import os
import re
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference-data")
ISO_JSON = "/usr/share/iso-codes/json"
ISO_MO = "/usr/share/locale/pt_BR/LC_MESSAGES"

BRASIL_ID = 30  # the id the program's code and the delivered states refer to


class DataError(Exception):
    pass


# ---------------------------------------------------------------------------------------------------------------
# Text


def latin1(text):
    """The installer's mapping: typographic dashes and quotes become plain ones, other characters LATIN1 cannot
    hold lose their marks (compatibility decomposition), and one without a Latin-1 base letter becomes "?"."""
    out = []
    for c in text:
        o = ord(c)
        if o <= 0xFF:
            out.append(c)
        elif o in (0x2013, 0x2014, 0x2212):
            out.append("-")
        elif o in (0x2018, 0x2019):
            out.append("'")
        elif o in (0x201C, 0x201D):
            out.append('"')
        else:
            base = "".join(
                d for d in unicodedata.normalize("NFKD", c) if ord(d) <= 0xFF and unicodedata.category(d) != "Mn"
            )
            out.append(base or "?")
    return "".join(out)


def clean(text):
    """One line of text: the published lists break long names where their printed page did."""
    return latin1(" ".join(text.split()))


def digits(code):
    return re.sub(r"\D", "", code)


def read_csv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f))


def need(row, column, where):
    if column not in row:
        raise DataError(f"{where}: coluna {column} ausente")
    return row[column]


# ---------------------------------------------------------------------------------------------------------------
# Countries: the central bank's codes of the NF-e with names from Debian's iso-codes (pt_BR)

# ISO 3166-1 keeps UK exceptionally reserved for GB; the central bank's list uses it.
ISO_ALIASES = {"UK": "GB"}


class _Untranslated(gettext.NullTranslations):
    def gettext(self, message):
        return None


class CountryNames:
    def __init__(self, json_dir, mo_dir):
        try:
            with open(os.path.join(json_dir, "iso_3166-1.json"), encoding="utf-8") as f:
                self.current = {c["alpha_2"]: c for c in json.load(f)["3166-1"]}
            with open(os.path.join(json_dir, "iso_3166-3.json"), encoding="utf-8") as f:
                self.former = json.load(f)["3166-3"]
            with open(os.path.join(mo_dir, "iso_3166-1.mo"), "rb") as f:
                self.tr1 = gettext.GNUTranslations(f)
            with open(os.path.join(mo_dir, "iso_3166-3.mo"), "rb") as f:
                self.tr3 = gettext.GNUTranslations(f)
            self.tr1.add_fallback(_Untranslated())
            self.tr3.add_fallback(_Untranslated())
        except OSError as e:
            raise DataError(f"iso-codes (pacote Debian iso-codes) ausente: {e}")
        self.own = {r["iso_alpha2"]: r["name"] for r in read_csv(os.path.join(TABLES, "country-names.csv"))}

    def name(self, alpha2):
        if alpha2 in self.own:
            return self.own[alpha2]
        c = self.current.get(ISO_ALIASES.get(alpha2, alpha2))
        if c is not None:
            # The short name where the translation has it ("Bolívia"), else the list name ("Irã, República
            # Islâmica do"); a name the translation lacks is the same in both languages ("Andorra").
            common = c.get("common_name")
            if common and self.tr1.gettext(common) is not None:
                return self.tr1.gettext(common)
            return self.tr1.gettext(c["name"]) or c["name"]
        for f in self.former:  # withdrawn codes keep their alpha-2 as the first half of alpha-4
            if f["alpha_4"][:2] == alpha2:
                return self.tr3.gettext(f["name"]) or f["name"]
        raise DataError(f"país {alpha2}: nome não encontrado nas listas do iso-codes")


def fold(text):
    return "".join(c for c in unicodedata.normalize("NFKD", text) if unicodedata.category(c) != "Mn").upper()


def country_ids(codes, names, ids_path):
    """The fixed id of each country: the table beside the script, and the next free ids for new codes (in name
    order; from 1 on for an empty table), Brasil always 30. Returns the ids and whether the table grew."""
    known = {r["iso_alpha2"]: int(r["id"]) for r in read_csv(ids_path)} if os.path.exists(ids_path) else {}
    if "BR" in known and known["BR"] != BRASIL_ID:
        raise DataError(f"{ids_path}: BR deve ter o id {BRASIL_ID}")
    known.setdefault("BR", BRASIL_ID)
    used = set(known.values())
    if len(used) != len(known):
        raise DataError(f"{ids_path}: ids repetidos")
    new = sorted((c for c in codes if c not in known), key=lambda c: fold(names[c]))
    nxt = max((i for c, i in known.items() if c != "BR"), default=0) + 1
    for c in new:
        while nxt in used:
            nxt += 1
        known[c] = nxt
        used.add(nxt)
    return known, bool(new)


def make_pais(official, ids_path, write_ids):
    names_src = CountryNames(ISO_JSON, ISO_MO)
    rows = read_csv(os.path.join(official, "country.bacen.csv"))
    names, codes = {}, {}
    for r in rows:
        a2 = need(r, "iso_alpha2", "country.bacen.csv")
        code = need(r, "bc_code", "country.bacen.csv")
        if not re.fullmatch(r"\d{4}", code):
            raise DataError(f"country.bacen.csv: {a2}: código {code!r} não tem 4 dígitos")
        names[a2] = names_src.name(a2)
        codes[a2] = code
    if codes.get("BR") != "1058":
        raise DataError("country.bacen.csv: Brasil sem o código 1058")
    ids, grew = country_ids(codes, names, ids_path)
    if grew and write_ids:
        with open(ids_path, "w", encoding="utf-8", newline="") as f:
            w = csv.writer(f, lineterminator="\n")
            w.writerow(["iso_alpha2", "id"])
            for a2, i in sorted(ids.items(), key=lambda kv: kv[1]):
                w.writerow([a2, i])
    out = [[ids[a2], clean(names[a2]).upper(), codes[a2]] for a2 in codes]
    return sorted(out, key=lambda r: r[0])


# ---------------------------------------------------------------------------------------------------------------
# States and cities (IBGE)


def states(official):
    out = {}
    for r in read_csv(os.path.join(official, "country.state.csv")):
        m = re.fullmatch(r"base\.state_br_([a-z]{2})", need(r, "id", "country.state.csv"))
        if not m or not re.fullmatch(r"\d{2}", r["ibge_code"]):
            raise DataError(f"country.state.csv: linha {r}")
        out[m.group(1).upper()] = int(r["ibge_code"])
    return out


def check_uf(official):
    """The states are a set of the schema text (with the row for abroad); they must be the published ones."""
    seeds = os.path.join(ROOT, "core", "schema", "sql", "seeds", "seed_sets.sql")
    with open(seeds, encoding="utf-8") as f:
        text = f.read()
    block = text.split("--@ seed mmUF", 1)[1].split("--@ seed ", 1)[0]
    carried = {m.group(2): int(m.group(1)) for m in re.finditer(r"^\(\s*(\d+),\s*'([A-Z]{2})'", block, re.M)}
    carried.pop("EX", None)
    published = states(official)
    if carried != published:
        raise DataError(f"mmUF difere de country.state.csv: {sorted(set(carried.items()) ^ set(published.items()))}")
    return published


def make_cidade(official, uf):
    out = []
    for r in read_csv(os.path.join(official, "city.csv")):
        code = need(r, "ibge_code", "city.csv")
        if not re.fullmatch(r"\d{7}", code):
            raise DataError(f"city.csv: código IBGE {code!r}")
        m = re.fullmatch(r"base\.state_br_([a-z]{2})", r["state_id:id"])
        if not m or uf.get(m.group(1).upper()) != int(code[:2]):
            raise DataError(f"city.csv: {code} não pertence ao estado {r['state_id:id']}")
        out.append([int(code), clean(r["name"]), code, int(code[:2])])
    # Municipalities installed after the IBGE copy was taken.
    known = {row[0] for row in out}
    for r in read_csv(os.path.join(official, "city.additions.csv")):
        code = need(r, "ibge_code", "city.additions.csv")
        if not re.fullmatch(r"\d{7}", code) or uf.get(r["state"].upper()) != int(code[:2]):
            raise DataError(f"city.additions.csv: {code} não pertence ao estado {r['state']}")
        if int(code) not in known:
            out.append([int(code), clean(r["name"]), code, int(code[:2])])
    return sorted(out)


# ---------------------------------------------------------------------------------------------------------------
# CFOP


def make_cfop(official):
    out = []
    for r in read_csv(os.path.join(official, "cfop.csv")):
        code = need(r, "code", "cfop.csv")
        if not re.fullmatch(r"[1-35-7]\d{3}", code):
            raise DataError(f"cfop.csv: código {code!r}")
        # Ajuste SINIEF 07/01: 1 to 3 are entries (state, other state, abroad), 5 to 7 the matching exits.
        kind = "E" if code[0] in "123" else "S"
        if r.get("type_in_out") and {"in": "E", "out": "S"}.get(r["type_in_out"]) != kind:
            raise DataError(f"cfop.csv: {code} marcado {r['type_in_out']}")
        out.append([int(code), code, clean(r["name"]), kind])
    return sorted(out)


# ---------------------------------------------------------------------------------------------------------------
# NCM and NBS with their chapters and headings

# Units of the seed set mmUNIDADE_MEDIDA for the statistical units of the NCM list.
UNITS = {
    "uom.product_uom_kgm": 1,
    "uom.product_uom_unit": 2,
    "uom.product_uom_ton": 3,
    "uom.product_uom_dozen": 4,
    "uom.product_uom_litre": 5,
    "uom.product_uom_meter": 6,
    "UOM_M2": 7,
    "UOM_M3": 8,
    "UOM_PARES": 9,
    "UOM_UN1000": 10,
    "UOM_QUILATE": 11,
    "UOM_MWH": 12,
    "uom.product_uom_gram": 13,
}


def ipi(tax):
    """(rate, NT flag) of a TIPI tax id: tax_ipi_3_25 is 3,25 %, tax_ipi_nt "não tributado"."""
    if not tax:
        return "", ""
    if tax == "tax_ipi_nt":
        return "", "true"
    m = re.fullmatch(r"tax_ipi_(\d+)(?:_(\d+))?", tax)
    if not m:
        raise DataError(f"ncm.csv: alíquota de IPI {tax!r}")
    return (m.group(1) + ("." + m.group(2) if m.group(2) else "")), "false"


def heading_title(names):
    """A heading's own text, which its codes' names repeat before the subheadings (". - ")."""
    if len(names) == 1:
        cut = names[0].find(". - ")
        title = names[0] if cut < 0 else names[0][: cut + 1]
    else:
        common = os.path.commonprefix(names)
        cut = common.find(". - ")
        if cut < 0:
            cut = common.rfind(". ")
        title = common[: cut + 1] if cut > 0 else ""
    title = title.rstrip(" .")
    return title if title and not title.startswith("-") else None


def make_ncm(official, chapters):
    by_code = {}
    for r in read_csv(os.path.join(official, "ncm.csv")):
        if need(r, "active", "ncm.csv") != "True":
            continue
        code = digits(r["code"])
        if len(code) != 8:
            raise DataError(f"ncm.csv: código {r['code']!r}")
        # An exception row ("ex" of the TIPI) belongs to its code: the code's own row carries it.
        prev = by_code.get(code)
        if prev is None or (prev["exception"] and not r["exception"]):
            by_code[code] = r
    ncm, headings = [], {}
    for code, r in sorted(by_code.items()):
        rate, nt = ipi(r["tax_ipi_id:id"])
        unit = r["uoe_id:id"]
        if unit and unit not in UNITS:
            raise DataError(f"ncm.csv: {code}: unidade {unit!r}")
        name = clean(r["name"])
        ncm.append([int(code), int(code[:2]), int(code[:4]), name, "", rate, nt, "", "", UNITS.get(unit, ""), "", ""])
        if not r["exception"]:
            headings.setdefault(code[:4], []).append(name)

    # Every chapter but those the Harmonized System reserves (77, 98): chapter 99, Brazil's special export
    # operations, has no code of its own in the list.
    grupo = {ch: t for ch, t in chapters.items() if not t.startswith("(Reservado")}
    subgrupo = {}
    for code in (c for c in by_code if c != "00000000"):
        if int(code[:2]) not in grupo:
            raise DataError(f"ncm.csv: {code} num capítulo reservado")
    for h, names in headings.items():
        if h == "0000":
            continue
        subgrupo[int(h)] = [int(h[:2]), heading_title(names) or f"Posição {h[:2]}.{h[2:]} da NCM"]
    if "00000000" in by_code:  # "Sem NCM" is its own chapter and heading
        title = clean(by_code["00000000"]["name"])
        grupo[0] = title
        subgrupo[0] = [0, title]

    # NBS (Decreto 7.708/2012): 1.0101.10.00 is section 1, chapter 01, heading 01; its chapters and headings get
    # ids of three and five digits, apart from the NCM's two and four.
    for r in read_csv(os.path.join(official, "nbs.csv")):
        code = digits(need(r, "code", "nbs.csv"))
        if len(code) != 9:
            raise DataError(f"nbs.csv: código {r['code']!r}")
        ch, hd = int(code[:3]), int(code[:5])
        grupo.setdefault(ch, f"Capítulo {code[0]}.{code[1:3]} da NBS")
        subgrupo.setdefault(hd, [ch, f"Posição {code[0]}.{code[1:5]} da NBS"])
        ncm.append([int(code), ch, hd, clean(r["name"]), 1, "", "", "", "", "", "", ""])
    ids = [r[0] for r in ncm]
    if len(ids) != len(set(ids)):
        raise DataError("ncm: códigos repetidos entre NCM e NBS")
    return (
        sorted(ncm),
        sorted([k, v] for k, v in grupo.items()),
        sorted([k] + v for k, v in subgrupo.items()),
    )


def read_chapters():
    out = {}
    for r in read_csv(os.path.join(TABLES, "ncm-chapters.csv")):
        out[int(r["chapter"])] = clean(r["title"])
    if sorted(out) != list(range(1, 100)):
        raise DataError("ncm-chapters.csv: os capítulos 1 a 99")
    return out


def make_genero(chapters):
    # The SPED item genre list (Guia Prático EFD, tabela 4.2.1): 00 services, then one genre per NCM chapter.
    return [[0, "Serviço"]] + [[ch, chapters[ch]] for ch in sorted(chapters)]


# ---------------------------------------------------------------------------------------------------------------
# Service list of LC 116/2003


def make_servicos(official):
    out = []
    for r in read_csv(os.path.join(official, "service.type.csv")):
        if need(r, "internal_type", "service.type.csv") == "view":
            continue  # a group title, not an item
        m = re.fullmatch(r"(\d{1,2})\.(\d{2})", r["code"])
        if not m:
            raise DataError(f"service.type.csv: item {r['code']!r}")
        # The id follows the item (1.01 is 101), so that a newer list keeps the ids the companies' services use.
        group, item = int(m.group(1)), int(m.group(2))
        out.append([group * 100 + item, f"{group:02d}.{item:02d}", "", "", clean(r["name"])])
    # The annex as amended since (LC 157/2016, LC 183/2021): subitems added or reworded, vetoed ones taken out, so
    # that the catalogue offers what may be invoiced today.
    por_id = {row[0]: row for row in out}
    for r in read_csv(os.path.join(official, "service.type.amended.csv")):
        m = re.fullmatch(r"(\d{1,2})\.(\d{2})", r["code"])
        if not m:
            raise DataError(f"service.type.amended.csv: item {r['code']!r}")
        group, item = int(m.group(1)), int(m.group(2))
        if r["name"].strip().upper() == "(VETADO)":
            por_id.pop(group * 100 + item, None)
        else:
            por_id[group * 100 + item] = [group * 100 + item, f"{group:02d}.{item:02d}", "", "", clean(r["name"])]
    # The list pairs no item with a CNAE subclass: ser_cnae stays empty and ser_prec unknown.
    return sorted(por_id.values())


# ---------------------------------------------------------------------------------------------------------------
# CEST (Convênio ICMS 142/2018) and the NCM prefixes under tax substitution


def ncm_prefix(p, cest):
    if not re.fullmatch(r"\d{2,8}", p):
        raise DataError(f"cest.csv: {cest}: prefixo NCM {p!r}")
    # The list drops the leading zero of chapters 01 to 09 in some headings ("403" is 0403, yogurt).
    return p.zfill(4)


def make_cest(official):
    cest, prefixes = [], set()
    n = 0
    for r in read_csv(os.path.join(official, "cest.csv")):
        code = digits(need(r, "code", "cest.csv"))
        if len(code) != 7:
            raise DataError(f"cest.csv: CEST {r['code']!r}")
        name = clean(r["name"])
        ps = []
        for p in (x.strip() for x in r["ncms"].split(",")):
            if p and ncm_prefix(p, code) not in ps:
                ps.append(ncm_prefix(p, code))
        for p in ps or [""]:
            n += 1
            cest.append([n * 100 + 1, code, p, name])
        prefixes.update(ps)
    tributo = [[i + 1, 2, p] for i, p in enumerate(sorted(prefixes))]
    return cest, tributo


# ---------------------------------------------------------------------------------------------------------------
# Files

HEADERS = {
    "pais.csv": ["id", "pai_descricao", "pai_codigo_ibge"],
    "cidade.csv": ["id", "cid_nome", "cid_codigo_ibge", "id_uf"],
    "cfop.csv": ["id", "cfop_codigo", "cfop_descricao", "cfop_operacao"],
    "ncm_grupo.csv": ["id", "ncm_grupo_descricao"],
    "ncm_subgrupo.csv": ["id", "id_ncm_grupo", "ncm_subgrupo_descricao"],
    "ncm.csv": [
        "id",
        "id_ncm_grupo",
        "id_ncm_subgrupo",
        "ncm_descricao",
        "ncm_tabela",
        "ncm_aliq_tipi",
        "ncm_aliq_tipi_nt",
        "ncm_aliq_nac",
        "ncm_aliq_imp",
        "id_unidade_medida",
        "ncm_vigencia_inicio",
        "ncm_vigencia_fim",
    ],
    "genero_produto.csv": ["id", "gen_descricao"],
    "servicos.csv": ["id", "ser_codigo", "ser_prec", "ser_cnae", "ser_descricao"],
    "plano_conta.csv": ["id", "id_plano_conta", "pla_con_grau", "pla_con_codigo", "pla_con_descricao"],
    "cest.csv": ["id", "ces_cest", "ces_ncm", "ces_descricao"],
    "ncm_tributo.csv": ["id", "id_tipo_tributo", "ncm_tri_ncm"],
}


def csv_text(header, rows):
    buf = io.StringIO()
    w = csv.writer(buf, lineterminator="\n")
    w.writerow(header)
    w.writerows(rows)
    return buf.getvalue()


def make_all(official, write_ids):
    chapters = read_chapters()
    uf = check_uf(official)
    ncm, grupo, subgrupo = make_ncm(official, chapters)
    cest, tributo = make_cest(official)
    with open(os.path.join(TABLES, "plano-conta.csv"), encoding="utf-8", newline="") as f:
        plano = [[clean(v) for v in r] for r in list(csv.reader(f))[1:]]
    sets = {
        "pais.csv": make_pais(official, os.path.join(TABLES, "country-ids.csv"), write_ids),
        "cidade.csv": make_cidade(official, uf),
        "cfop.csv": make_cfop(official),
        "ncm_grupo.csv": grupo,
        "ncm_subgrupo.csv": subgrupo,
        "ncm.csv": ncm,
        "genero_produto.csv": make_genero(chapters),
        "servicos.csv": make_servicos(official),
        "plano_conta.csv": plano,
        "cest.csv": cest,
        "ncm_tributo.csv": tributo,
    }
    return {f: csv_text(HEADERS[f], rows) for f, rows in sets.items()}


def check(files, folder):
    """Lists what differs between the files made now and those of the folder; True when nothing does."""
    same = True
    present = {f for f in os.listdir(folder) if f.endswith(".csv")} if os.path.isdir(folder) else set()
    for f in sorted(present - set(files)):
        print(f"{folder}/{f}: arquivo que as listas não fazem", file=sys.stderr)
        same = False
    for f, text in sorted(files.items()):
        path = os.path.join(folder, f)
        if not os.path.exists(path):
            print(f"{path}: ausente", file=sys.stderr)
            same = False
            continue
        with open(path, encoding="utf-8", newline="") as h:
            old = h.read()
        if old != text:
            a, b = old.split("\n"), text.split("\n")
            line = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
            print(f"{path}, linha {line + 1}: gravado {a[line] if line < len(a) else '(fim)'!r}, "
                  f"listas de agora {b[line] if line < len(b) else '(fim)'!r}", file=sys.stderr)
            same = False
    return same


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--official", default=os.path.join(ROOT, "official", "lists"))
    ap.add_argument("--out", default=os.path.join(ROOT, "core", "schema", "data"))
    ap.add_argument("--check", metavar="DIR")
    args = ap.parse_args()
    try:
        files = make_all(args.official, write_ids=args.check is None)
    except (DataError, OSError, KeyError) as e:
        print(f"reference-data: {e}", file=sys.stderr)
        return 2
    if args.check:
        if not check(files, args.check):
            print("Os arquivos de dados diferem das listas oficiais: rode scripts/reference-data.py", file=sys.stderr)
            return 1
        print(f"{len(files)} arquivos iguais às listas oficiais")
        return 0
    os.makedirs(args.out, exist_ok=True)
    for f, text in files.items():
        with open(os.path.join(args.out, f), "w", encoding="utf-8", newline="") as h:
            h.write(text)
    print(f"{len(files)} arquivos gravados em {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
