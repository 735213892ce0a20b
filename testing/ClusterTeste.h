// ClusterTeste: a throwaway PostgreSQL 15 cluster of a test's own, apart from the suite's: password authentication
// on 127.0.0.1, trust on its socket for postgres and, optionally, the superuser role admin. Run as root it runs as
// the postgres account, which the server requires. For the tests that walk every database of a server or restore
// onto another one.
#pragma once

#include "testing/Arquivos.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace kivotest
{
const std::string kBinPostgres = "/usr/lib/postgresql/15/bin/";

// A loopback port nobody listens on now.
inline int PortaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n);
    ::close(s);
    return ntohs(a.sin_port);
}

// A shell command that must succeed; its output.
inline std::string Roda(const std::string &comando)
{
    std::string saida;
    const int rc = Executar(comando, &saida);
    EXPECT_EQ(rc, 0) << comando << "\n" << saida;
    return saida;
}

class TClusterTeste
{
public:
    // `senha` is the password of postgres over TCP and of the role admin; `comAdmin` false leaves admin out.
    explicit TClusterTeste(const std::string &senha, bool comAdmin = true)
    {
        char modelo[] = "/tmp/kivo-cluster-teste.XXXXXX";
        fPasta = ::mkdtemp(modelo);
        fPorta = PortaLivre();
        const bool root = ::geteuid() == 0;
        fComo = root ? "cd / && runuser -u postgres -- " : "";
        if (root)
            Roda("chown postgres " + Citar(fPasta));
        Roda(fComo + "bash -c " + Citar("umask 077; echo " + Citar(senha) + " > " + fPasta + "/pw"));
        Roda(fComo + kBinPostgres + "initdb -D " + fPasta + "/data -U postgres --pwfile=" + fPasta +
             "/pw -E LATIN1 --locale=C --auth-local=trust --auth-host=scram-sha-256 >/dev/null 2>&1");
        Roda(fComo + kBinPostgres + "pg_ctl -D " + fPasta + "/data -l " + fPasta + "/server.log -w -t 60 -o " +
             Citar("-p " + std::to_string(fPorta) + " -k " + fPasta +
                   " -c listen_addresses=127.0.0.1 -c fsync=off -c log_connections=on "
                   "-c DateStyle='ISO, MDY'") +
             " start >/dev/null");
        if (comAdmin)
            sql("template1", "CREATE ROLE admin LOGIN SUPERUSER PASSWORD " + literal(senha));
    }
    ~TClusterTeste()
    {
        Executar(fComo + kBinPostgres + "pg_ctl -D " + fPasta + "/data -m immediate -w stop >/dev/null 2>&1");
        Executar("rm -rf " + Citar(fPasta));
    }
    TClusterTeste(const TClusterTeste &) = delete;
    TClusterTeste &operator=(const TClusterTeste &) = delete;

    static std::string literal(const std::string &s)
    {
        std::string out = "'";
        for (char c : s)
            out += c == '\'' ? std::string("''") : std::string(1, c);
        return out + "'";
    }
    static std::string identificador(const std::string &s)
    {
        std::string out = "\"";
        for (char c : s)
            out += c == '"' ? std::string("\"\"") : std::string(1, c);
        return out + "\"";
    }
    // psql over the socket as postgres (trust), never through the database postgres.
    std::string sql(const std::string &banco, const std::string &comando) const
    {
        return Roda("PGPASSWORD= " + kBinPostgres + "psql -h " + fPasta + " -p " + std::to_string(fPorta) +
                    " -U postgres -qAt -v ON_ERROR_STOP=1 -d " + Citar(banco) + " -c " + Citar(comando) + " 2>&1");
    }
    // Connection options of the client programs: the socket, as postgres.
    std::string opcoes() const { return "-h " + fPasta + " -p " + std::to_string(fPorta) + " -U postgres"; }
    std::string psqlArgs(const std::string &banco) const
    {
        return kBinPostgres + "psql " + opcoes() + " -qAt -d " + Citar(banco);
    }
    // The libpq variables of a client program run as postgres over the socket.
    std::string ambiente() const
    {
        return "PGHOST=" + Citar(fPasta) + " PGPORT=" + std::to_string(fPorta) + " PGUSER=postgres PGPASSWORD= ";
    }
    int porta() const { return fPorta; }
    std::string pasta() const { return fPasta; }
    std::string logServidor() const { return LerArquivo(fPasta + "/server.log"); }

private:
    std::string fPasta, fComo;
    int fPorta = 0;
};
} // namespace kivotest
