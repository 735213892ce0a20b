#!/usr/bin/python3
"""Local SMTP test server of the mail tests (aiosmtpd).

Listens on 127.0.0.1 at a free port, printed as the first line on stdout. Offers STARTTLS with the given
certificate and, with --usuario/--senha, requires that login (PLAIN/LOGIN, after STARTTLS). Every message is
saved to --pasta as <n>.eml, with <n>.env holding the envelope (sender, recipients, TLS on or off). With --dsn
it announces the delivery status notification extension (RFC 3461), accepts its parameters and writes the
parameters of the sender and recipient commands to <n>.env. --recusa ADDRESS refuses that recipient (550) and
--recusa-quit answers QUIT with 554, as a server that fails a step does.
"""
import argparse
import os
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

DSN_PARAMS = ('RET', 'ENVID', 'NOTIFY', 'ORCPT')


RECUSA_QUIT = [False]


class SMTPComDSN(SMTP):
    """Takes the DSN parameters out of the ones the server checks; the envelope keeps them as sent."""

    async def smtp_QUIT(self, arg):
        if RECUSA_QUIT[0]:
            await self.push('554 5.3.0 logout recusado')
            return
        await super().smtp_QUIT(arg)

    def _getparams(self, params):
        r = super()._getparams(params)
        if r is not None:
            for k in DSN_PARAMS:
                r.pop(k, None)
        return r


class ControladorComDSN(Controller):
    def factory(self):
        return SMTPComDSN(self.handler, **self.SMTP_kwargs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--cert', required=True)
    ap.add_argument('--key', required=True)
    ap.add_argument('--pasta', required=True)
    ap.add_argument('--usuario')
    ap.add_argument('--senha')
    ap.add_argument('--implicito', action='store_true', help='TLS from the first byte instead of STARTTLS')
    ap.add_argument('--dsn', action='store_true', help='announce and accept delivery status notifications')
    ap.add_argument('--recusa', action='append', default=[], help='a recipient refused with 550')
    ap.add_argument('--recusa-quit', action='store_true', help='QUIT answered with 554')
    a = ap.parse_args()
    RECUSA_QUIT[0] = a.recusa_quit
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
                if a.dsn:
                    f.write('mail_options=%s\n' % ' '.join(envelope.mail_options))
                    f.write('rcpt_options=%s\n' % ' '.join(envelope.rcpt_options))
            return '250 OK'

        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if address in a.recusa:
                return '550 5.1.1 destinatario recusado'
            envelope.rcpt_tos.append(address)
            envelope.rcpt_options.extend(rcpt_options)
            return '250 OK'

        async def handle_EHLO(self, server, session, envelope, hostname, responses):
            session.host_name = hostname
            if a.dsn:
                responses.insert(len(responses) - 1, '250-DSN')
            return responses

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
    classe = ControladorComDSN if a.dsn or a.recusa_quit else Controller
    if a.implicito:
        c = classe(Tratador(), hostname='127.0.0.1', port=porta, ssl_context=ctx, **extra)
    else:
        c = classe(Tratador(), hostname='127.0.0.1', port=porta, tls_context=ctx, require_starttls=False,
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
