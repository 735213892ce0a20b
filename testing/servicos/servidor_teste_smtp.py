#!/usr/bin/python3
"""Local SMTP test server of the mail tests (aiosmtpd).

Listens on 127.0.0.1 at a free port, printed as the first line on stdout. Offers STARTTLS with the given
certificate and, with --usuario/--senha, requires that login (PLAIN/LOGIN, after STARTTLS). Every message is
saved to --pasta as <n>.eml, with <n>.env holding the envelope (sender, recipients, TLS on or off).
"""
import argparse
import os
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--cert', required=True)
    ap.add_argument('--key', required=True)
    ap.add_argument('--pasta', required=True)
    ap.add_argument('--usuario')
    ap.add_argument('--senha')
    ap.add_argument('--implicito', action='store_true', help='TLS from the first byte instead of STARTTLS')
    a = ap.parse_args()
    contador = [0]

    class Tratador:
        async def handle_DATA(self, server, session, envelope):
            contador[0] += 1
            base = os.path.join(a.pasta, str(contador[0]))
            with open(base + '.eml', 'wb') as f:
                f.write(envelope.original_content or envelope.content)
            with open(base + '.env', 'w') as f:
                f.write('from=%s\n' % envelope.mail_from)
                for r in envelope.rcpt_tos:
                    f.write('rcpt=%s\n' % r)
                tls = session.ssl or server.transport.get_extra_info('ssl_object')
                f.write('tls=%s\n' % ('sim' if tls else 'nao'))
            return '250 OK'

    def autenticar(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.usuario and \
                auth_data.password.decode() == a.senha:
            return AuthResult(success=True)
        return AuthResult(success=False, handled=False)

    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(a.cert, a.key)
    with socket.socket() as s:
        s.bind(('127.0.0.1', 0))
        porta = s.getsockname()[1]
    extra = {}
    if a.usuario:
        extra = dict(authenticator=autenticar, auth_required=True, auth_require_tls=not a.implicito)
    if a.implicito:
        c = Controller(Tratador(), hostname='127.0.0.1', port=porta, ssl_context=ctx, **extra)
    else:
        c = Controller(Tratador(), hostname='127.0.0.1', port=porta, tls_context=ctx, require_starttls=False,
                       **extra)
    c.start()
    print(porta, flush=True)
    try:
        while True:
            time.sleep(3600)
    finally:
        c.stop()


if __name__ == '__main__':
    sys.exit(main())
