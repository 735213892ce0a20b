#!/usr/bin/python3
"""Local HTTPS test service of the fiscal common layer.

Listens on 127.0.0.1 (port chosen by the system, printed as the first line on stdout), presents the given server
certificate and, with --ca, checks client certificates against that CA (--exigir-cliente makes one required).
Every request is logged as one JSON line (method, path, headers, body, client certificate subject) to --log,
and its raw body to --log + '.<n>' (n from 1).

Answers:
  /status/<n>        status n with a small SOAP body
  /lento/<s>         waits s seconds, then answers 200
  /arquivo/<nome>    the content of <respostas>/<nome> (200), 404 when missing
  a SOAP request     answered by its action (the SOAPAction header of SOAP 1.1, the action parameter of the
                     Content-Type of SOAP 1.2), named by the action's last segment A: the n-th request of A gets
                     <respostas>/A.<n>.xml, or <respostas>/A.xml when there is no such file (a scripted sequence
                     whose last answer repeats); <respostas>/A.atraso holds seconds to wait first, and
                     <respostas>/A.status an HTTP status; the reply's Content-Type is the request's SOAP one
  anything else      by its last path segment S as a SOAP request by its action (<respostas>/S.<n>.xml, else
                     <respostas>/S.xml) when such a file exists, else a SOAP echo of the body
"""
import re
import argparse
import http.server
import json
import os
import ssl
import sys
import threading
import time

ENVELOPE = ('<?xml version="1.0" encoding="utf-8"?><soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/'
            'soap-envelope"><soap12:Body>{}</soap12:Body></soap12:Envelope>')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--cert', required=True)
    ap.add_argument('--key', required=True)
    ap.add_argument('--ca')
    ap.add_argument('--exigir-cliente', action='store_true')
    ap.add_argument('--respostas', default='.')
    ap.add_argument('--log', required=True)
    a = ap.parse_args()
    trava = threading.Lock()
    contador = [0]
    por_acao = {}

    class Tratador(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def log_message(self, *args):
            pass

        def _registrar(self, corpo):
            sujeito = ''
            cert = self.connection.getpeercert()
            if cert:
                sujeito = ', '.join('%s=%s' % kv for rdn in cert.get('subject', ()) for kv in rdn)
            linha = {'method': self.command, 'path': self.path, 'headers': dict(self.headers.items()),
                     'body': corpo.decode('utf-8', 'replace'), 'client_subject': sujeito}
            with trava:
                contador[0] += 1
                with open('%s.%d' % (a.log, contador[0]), 'wb') as f:
                    f.write(corpo)
                with open(a.log, 'a', encoding='utf-8') as f:
                    f.write(json.dumps(linha) + '\n')

        def _responder(self, status, corpo, tipo='application/soap+xml; charset=utf-8'):
            dados = corpo if isinstance(corpo, bytes) else corpo.encode('utf-8')
            self.send_response(status)
            self.send_header('Content-Type', tipo)
            self.send_header('Content-Length', str(len(dados)))
            self.end_headers()
            self.wfile.write(dados)

        def _tratar(self):
            n = int(self.headers.get('Content-Length') or 0)
            corpo = self.rfile.read(n) if n else b''
            self._registrar(corpo)
            partes = [p for p in self.path.split('?')[0].split('/') if p]
            tipo = self.headers.get('Content-Type') or ''
            acao = (self.headers.get('SOAPAction') or '').strip().strip('"')
            if not acao:
                m = re.search(r'action="?([^";]+)"?', tipo)
                acao = m.group(1) if m else ''
            nome = re.sub(r'[^A-Za-z0-9_.-]', '', acao.rstrip('/').split('/')[-1]) if acao else ''
            if nome:
                with trava:
                    por_acao[nome] = por_acao.get(nome, 0) + 1
                    n = por_acao[nome]
                base = os.path.join(a.respostas, nome)
                if os.path.isfile(base + '.atraso'):
                    with open(base + '.atraso') as f:
                        time.sleep(float(f.read().strip() or '0'))
                status = 200
                if os.path.isfile(base + '.status'):
                    with open(base + '.status') as f:
                        status = int(f.read().strip())
                resposta_tipo = ('text/xml; charset=utf-8' if tipo.startswith('text/xml')
                                 else 'application/soap+xml; charset=utf-8')
                for caminho in ('%s.%d.xml' % (base, n), base + '.xml'):
                    if os.path.isfile(caminho):
                        with open(caminho, 'rb') as f:
                            return self._responder(status, f.read(), resposta_tipo)
            if len(partes) == 2 and partes[0] == 'status':
                return self._responder(int(partes[1]), ENVELOPE.format('<status>%s</status>' % partes[1]))
            if len(partes) == 2 and partes[0] == 'lento':
                time.sleep(float(partes[1]))
                return self._responder(200, ENVELOPE.format('<lento/>'))
            if len(partes) == 2 and partes[0] == 'arquivo':
                caminho = os.path.join(a.respostas, os.path.basename(partes[1]))
                if not os.path.isfile(caminho):
                    return self._responder(404, b'', 'text/plain')
                with open(caminho, 'rb') as f:
                    return self._responder(200, f.read(), 'application/octet-stream')
            if partes:
                nome = os.path.basename(partes[-1])
                with trava:
                    por_acao['/' + nome] = por_acao.get('/' + nome, 0) + 1
                    n = por_acao['/' + nome]
                base = os.path.join(a.respostas, nome)
                for caminho in ('%s.%d.xml' % (base, n), base + '.xml'):
                    if os.path.isfile(caminho):
                        with open(caminho, 'rb') as f:
                            return self._responder(200, f.read())
            return self._responder(200, ENVELOPE.format('<eco>%d</eco>' % len(corpo)))

        do_GET = _tratar
        do_POST = _tratar

    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(a.cert, a.key)
    if a.ca:
        ctx.load_verify_locations(a.ca)
        ctx.verify_mode = ssl.CERT_REQUIRED if a.exigir_cliente else ssl.CERT_OPTIONAL
    srv = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Tratador)
    srv.daemon_threads = True
    srv.socket = ctx.wrap_socket(srv.socket, server_side=True)
    print(srv.server_address[1], flush=True)
    srv.serve_forever()


if __name__ == '__main__':
    sys.exit(main())
