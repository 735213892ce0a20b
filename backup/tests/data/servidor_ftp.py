#!/usr/bin/python3
# Local FTP server of the backup tests (pyftpdlib). Arguments: root folder, user, password, and "1" for the variant
# that keeps one byte less of every file it receives. Prints the port it listens on (127.0.0.1), then serves.
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

raiz, usuario, senha, curto = sys.argv[1:5]


class Tratador(FTPHandler):
    def on_file_received(self, arquivo):
        if curto == "1":
            with open(arquivo, "r+b") as f:
                f.seek(0, 2)
                f.truncate(max(0, f.tell() - 1))


autorizador = DummyAuthorizer()
autorizador.add_user(usuario, senha, raiz, perm="elradfmwMT")
Tratador.authorizer = autorizador
servidor = FTPServer(("127.0.0.1", 0), Tratador)
print(servidor.address[1], flush=True)
servidor.serve_forever()
