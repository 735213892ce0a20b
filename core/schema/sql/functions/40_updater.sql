-- Update store: the checksum of a file fraction. The database computes every checksum of the store, so the
-- receiver compares fractions by what the server summed, never by a program's own digest. The trigger fires on
-- update too: a fraction the receiver rewrites with an emptied checksum gets the checksum of its new bytes.
-- The updater installs this same function and trigger from this text.
--@ function fn_arquivo_fracao_bi
CREATE OR REPLACE FUNCTION public.fn_arquivo_fracao_bi() RETURNS trigger AS
$body$
BEGIN
  IF new.arq_fra_md5 IS NULL THEN
    new.arq_fra_md5 := md5(new.arq_fra_arquivo);
  END IF;
  RETURN new;
END;
$body$
LANGUAGE plpgsql VOLATILE CALLED ON NULL INPUT SECURITY INVOKER COST 100;

-- The store's tables come from the programs' start-up, not from this text: until the table exists the trigger
-- waits for the next run.
--@ trigger tr_arquivo_fracao_bi
DO $body$
BEGIN
  IF to_regclass('atualizador.arquivo_fracao') IS NOT NULL THEN
    CREATE TRIGGER tr_arquivo_fracao_bi BEFORE INSERT OR UPDATE ON atualizador.arquivo_fracao
      FOR EACH ROW EXECUTE PROCEDURE public.fn_arquivo_fracao_bi();
  END IF;
END;
$body$;
