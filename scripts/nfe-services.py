#!/usr/bin/env python3
"""Makes the NF-e engine's built-in services table from the authorities' published addresses.

    nfe-services.py [--official DIR] [--out FILE]     writes the table (default fiscal/nfe/data/ZOVaNFeServicos.ini)
    nfe-services.py [--official DIR] --check FILE     compares FILE with what the lists give now; exit 1 on a difference

One section per model, authority and environment ("NFe_SP_P", "NFCe_SVRS_H"); a key per service and version
("NfeStatusServico_4.00"). A state served by another authority names its section under "Usar"; an NFC-e section
also holds the QR-code and consultation addresses. Where an authority's SOAP operation or method differs from the
one the engine computes, the section names a "WSDL" or "SoapAction" section that says it.
"""
import argparse
import json
import os
import sys
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_OFFICIAL = os.path.join(ROOT, "official", "lists", "nfe-services")
DEFAULT_OUT = os.path.join(ROOT, "fiscal", "nfe", "data", "ZOVaNFeServicos.ini")
WSDL = "http://www.portalfiscal.inf.br/nfe/wsdl/"

STATES = ["AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
          "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"]
AUTHORITY = {"SVCAN": "SVC-AN", "SVCRS": "SVC-RS"}
# The published element names that the engine's service names call otherwise.
SERVICE = {"NfeDistribuicaoDFe": "NFeDistribuicaoDFe", "RecepcaoEPEC": "EventoEPEC"}
# The operation and method the engine uses when the table names none.
DEFAULT = {
    "NfeStatusServico": ("NFeStatusServico4", "nfeStatusServicoNF"),
    "NfeAutorizacao": ("NFeAutorizacao4", "nfeAutorizacaoLote"),
    "NfeRetAutorizacao": ("NFeRetAutorizacao4", "nfeRetAutorizacaoLote"),
    "NfeConsultaProtocolo": ("NFeConsultaProtocolo4", "nfeConsultaNF"),
    "NfeInutilizacao": ("NFeInutilizacao4", "nfeInutilizacaoNF"),
    "NfeConsultaCadastro": ("CadConsultaCadastro4", "consultaCadastro"),
    "RecepcaoEvento": ("NFeRecepcaoEvento4", "nfeRecepcaoEvento"),
    "NFeDistribuicaoDFe": ("NFeDistribuicaoDFe", "nfeDistDFeInteresse"),
    "AdministrarCSCNFCe": ("CscNFCe", "admCscNFCe"),
}
ENV = {"homologacao": "H", "producao": "P"}


def version(text):
    return "%.2f" % float(text)


def read_xml(path, model, out):
    """out[(model, authority, env)] = {"keys": [(key, url)], "wsdl": [...], "soap": [...]}"""
    for uf in ET.parse(path).getroot().findall("UF"):
        authority = uf.findtext("sigla").strip()
        authority = AUTHORITY.get(authority, authority)
        for env_tag, env in ENV.items():
            node = uf.find(env_tag)
            if node is None:
                continue
            section = out.setdefault((model, authority, env), {"keys": [], "wsdl": [], "soap": []})
            for service in node:
                url = (service.text or "").strip()
                if not url:
                    continue
                if service.tag == "NfeConsultaQR":
                    qr_version = version(int(service.get("version")) / 100)
                    section["keys"].append(("URL-QRCode_" + qr_version, url))
                    continue
                name = SERVICE.get(service.tag, service.tag)
                key = name + "_" + version(service.get("version"))
                section["keys"].append((key, url))
                operation, method = service.get("operation"), service.get("method")
                default = DEFAULT.get(name)
                if default and operation != default[0]:
                    section["wsdl"].append((key, WSDL + operation))
                if default and (operation, method) != default:
                    section["soap"].append((key, WSDL + operation + "/" + method))


def build(official):
    sections = {}
    read_xml(os.path.join(official, "wsnfe_4.00_mod55.xml"), "NFe", sections)
    read_xml(os.path.join(official, "wsnfe_4.00_mod65.xml"), "NFCe", sections)
    with open(os.path.join(official, "autorizadores.json"), encoding="utf-8") as f:
        authorizers = json.load(f)
    with open(os.path.join(official, "uri_consulta_nfce.json"), encoding="utf-8") as f:
        consulta = json.load(f)

    for model, code in (("NFe", "55"), ("NFCe", "65")):
        for state in STATES:
            authority = AUTHORITY.get(authorizers[code].get(state, state), authorizers[code].get(state, state))
            for env in ("P", "H"):
                section = sections.setdefault((model, state, env), {"keys": [], "wsdl": [], "soap": []})
                if authority != state:
                    section["usar"] = "%s_%s_%s" % (model, authority, env)
    for (model, state, env), section in sections.items():
        if model != "NFCe":
            continue
        url = consulta["1" if env == "P" else "2"].get(state)
        if url:
            section["keys"] += [("URL-ConsultaNFCe", url), ("URL-ConsultaNFCe_2.00", url)]
        # The plain key serves any QR version: the version-2 address, or the only one published.
        qr = sorted((k, u) for k, u in section["keys"] if k.startswith("URL-QRCode_"))
        chosen = [u for k, u in qr if k == "URL-QRCode_2.00"] or [u for k, u in qr]
        if chosen:
            section["keys"].append(("URL-QRCode", chosen[0]))

    lines = ["; NF-e and NFC-e web-service addresses, made by scripts/nfe-services.py from the published lists.", ""]
    extra = []
    for (model, authority, env) in sorted(sections):
        section = sections[(model, authority, env)]
        name = "%s_%s_%s" % (model, authority, env)
        lines.append("[%s]" % name)
        if "usar" in section:
            lines.append("Usar=" + section["usar"])
        for kind, label in (("wsdl", "WSDL"), ("soap", "SoapAction")):
            if section[kind]:
                lines.append("%s=%s_%s" % (label, label.upper(), name))
                extra.append(("%s_%s" % (label.upper(), name), section[kind]))
        for key, url in sorted(section["keys"]):
            lines.append("%s=%s" % (key, url))
        lines.append("")
    for name, keys in extra:
        lines.append("[%s]" % name)
        lines += ["%s=%s" % kv for kv in keys]
        lines.append("")
    return "\r\n".join(lines)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--official", default=DEFAULT_OFFICIAL)
    p.add_argument("--out", default=DEFAULT_OUT)
    p.add_argument("--check")
    a = p.parse_args()
    text = build(a.official)
    if a.check:
        with open(a.check, encoding="utf-8", newline="") as f:
            if f.read() != text:
                print("%s differs from what the published lists give; run scripts/nfe-services.py" % a.check)
                return 1
        return 0
    with open(a.out, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
