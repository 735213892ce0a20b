-- The login roles of the program's users. No user role holds CREATEROLE (with it a role can grant itself the
-- right to run programs on the server); the users register changes roles only through these functions, which run
-- as their owner, answer only to an active master user and quote every name and password they put in a statement.
-- The suite's tables are granted to one group role, not to PUBLIC: an active user's role is a member of it and
-- inherits its rights, a blocked user's role is not.

-- The group role's name, fixed by the installer from its setting (":grupo" is the quoted name, which holds only
-- lower-case letters, digits and "_"). A name the users register could pass in would let a master user make
-- anyone a member of any role.
--@ template fn_grupo_usuarios
CREATE OR REPLACE FUNCTION fn_grupo_usuarios() RETURNS name AS
$body$
  SELECT CAST(:grupo AS name);
$body$
LANGUAGE sql IMMUTABLE;
ALTER FUNCTION fn_grupo_usuarios() OWNER TO admin;

--@ function fn_usuario_role_verifica
CREATE OR REPLACE FUNCTION fn_usuario_role_verifica(p_login character varying) RETURNS void AS
$body$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM usuario WHERE usr_login = session_user AND usr_master AND COALESCE(usr_ativo, true)) THEN
    RAISE EXCEPTION 'Somente um usuário master pode alterar os usuários do banco de dados.'
      USING ERRCODE = '42501';
  END IF;
  IF p_login IS NULL OR p_login <> btrim(p_login) OR length(p_login) NOT BETWEEN 1 AND 30
     OR p_login ~ '[[:cntrl:]]' OR lower(p_login) LIKE 'pg\_%' THEN
    RAISE EXCEPTION 'Login de usuário inválido.' USING ERRCODE = '22023';
  END IF;
  -- The administration accounts are not users' roles: the owner of these functions, superusers and roles that
  -- create roles without being a user of the program.
  IF p_login = current_user OR p_login = fn_grupo_usuarios() OR EXISTS (
       SELECT 1 FROM pg_catalog.pg_roles r
        WHERE r.rolname = p_login
          AND (r.rolsuper OR r.rolreplication OR r.rolbypassrls
               OR (r.rolcreaterole AND NOT EXISTS (SELECT 1 FROM usuario u WHERE u.usr_login = p_login)))) THEN
    RAISE EXCEPTION 'O login % pertence a uma conta de administração do banco de dados.', quote_ident(p_login)
      USING ERRCODE = '42501';
  END IF;
END;
$body$
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_verifica(character varying) OWNER TO admin;

--@ function fn_usuario_role_membro
CREATE OR REPLACE FUNCTION fn_usuario_role_membro(p_login character varying) RETURNS boolean AS
$body$
  SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_auth_members m
                   JOIN pg_catalog.pg_roles g ON g.oid = m.roleid
                   JOIN pg_catalog.pg_roles u ON u.oid = m.member
                  WHERE g.rolname = fn_grupo_usuarios() AND u.rolname = p_login);
$body$
LANGUAGE sql STABLE SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_membro(character varying) OWNER TO admin;

--@ function fn_usuario_role_cria
CREATE OR REPLACE FUNCTION fn_usuario_role_cria(p_login character varying, p_senha character varying) RETURNS void AS
$body$
BEGIN
  PERFORM fn_usuario_role_verifica(p_login);
  IF COALESCE(p_senha, '') = '' THEN
    RAISE EXCEPTION 'Senha de usuário inválida.' USING ERRCODE = '22023';
  END IF;
  -- INHERIT: the role uses the group's rights without SET ROLE. No grant by name: it would tie the role to this
  -- database, and dropping it from another database of the server would fail.
  EXECUTE format('CREATE ROLE %I LOGIN INHERIT ENCRYPTED PASSWORD %L NOSUPERUSER NOCREATEDB NOCREATEROLE '
                 'NOREPLICATION VALID UNTIL %L', p_login, p_senha, 'infinity');
  EXECUTE format('GRANT %I TO %I', fn_grupo_usuarios(), p_login);
END;
$body$
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_cria(character varying, character varying) OWNER TO admin;

--@ function fn_usuario_role_renomeia
CREATE OR REPLACE FUNCTION fn_usuario_role_renomeia(p_login_antigo character varying, p_login_novo character varying)
RETURNS void AS
$body$
BEGIN
  PERFORM fn_usuario_role_verifica(p_login_antigo);
  PERFORM fn_usuario_role_verifica(p_login_novo);
  IF p_login_antigo = session_user THEN
    RAISE EXCEPTION 'Não é permitido alterar o login do usuário que está logado.' USING ERRCODE = '42501';
  END IF;
  EXECUTE format('ALTER ROLE %I RENAME TO %I', p_login_antigo, p_login_novo);
END;
$body$
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_renomeia(character varying, character varying) OWNER TO admin;

--@ function fn_usuario_role_acesso
CREATE OR REPLACE FUNCTION fn_usuario_role_acesso(p_login character varying, p_ativo boolean) RETURNS void AS
$body$
BEGIN
  PERFORM fn_usuario_role_verifica(p_login);
  IF p_login = session_user AND NOT COALESCE(p_ativo, false) THEN
    RAISE EXCEPTION 'Não é permitido bloquear o usuário que está logado.' USING ERRCODE = '42501';
  END IF;
  -- NOCREATEROLE every time: it also takes the right away from roles that older versions gave it. A blocked
  -- user leaves the group, so a connection already open loses the tables as well.
  IF COALESCE(p_ativo, false) THEN
    EXECUTE format('ALTER ROLE %I LOGIN INHERIT NOCREATEROLE', p_login);
    IF NOT fn_usuario_role_membro(p_login) THEN
      EXECUTE format('GRANT %I TO %I', fn_grupo_usuarios(), p_login);
    END IF;
  ELSE
    EXECUTE format('ALTER ROLE %I NOLOGIN NOCREATEROLE', p_login);
    IF fn_usuario_role_membro(p_login) THEN
      EXECUTE format('REVOKE %I FROM %I', fn_grupo_usuarios(), p_login);
    END IF;
  END IF;
END;
$body$
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_acesso(character varying, boolean) OWNER TO admin;

--@ function fn_usuario_role_exclui
CREATE OR REPLACE FUNCTION fn_usuario_role_exclui(p_login character varying) RETURNS void AS
$body$
BEGIN
  PERFORM fn_usuario_role_verifica(p_login);
  IF p_login = session_user THEN
    RAISE EXCEPTION 'Não é permitido excluir usuário que esta logado!' USING ERRCODE = '42501';
  END IF;
  IF EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = p_login) THEN
    -- Its membership of the group goes with it.
    EXECUTE format('DROP ROLE %I', p_login);
  END IF;
END;
$body$
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_exclui(character varying) OWNER TO admin;

--@ function fn_usuario_role_senha
CREATE OR REPLACE FUNCTION fn_usuario_role_senha(p_login character varying, p_senha character varying) RETURNS void AS
$body$
BEGIN
  -- A user changes his own password; a master user any user's.
  IF p_login IS DISTINCT FROM session_user THEN
    PERFORM fn_usuario_role_verifica(p_login);
  ELSIF NOT EXISTS (SELECT 1 FROM usuario WHERE usr_login = session_user) THEN
    RAISE EXCEPTION 'Login de usuário inválido.' USING ERRCODE = '22023';
  END IF;
  IF COALESCE(p_senha, '') = '' THEN
    RAISE EXCEPTION 'Senha de usuário inválida.' USING ERRCODE = '22023';
  END IF;
  EXECUTE format('ALTER ROLE %I ENCRYPTED PASSWORD %L', p_login, p_senha);
END;
$body$
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp;
ALTER FUNCTION fn_usuario_role_senha(character varying, character varying) OWNER TO admin;
