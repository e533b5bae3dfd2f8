-- SPDX-License-Identifier: MIT
-- Included by upgrade.sql: the extension as the catalog holds it, in one
-- text (the psql variable PREFIX_catalog): every function as pg_dump would
-- make it, with its comment; every row type with its columns and comment;
-- every cast; the list of the extension's members.  The functions whose
-- names match the psql variable skip (a regular expression) are left out,
-- as members too.
SELECT string_agg(line, E'\n' ORDER BY line) AS catalog FROM (
  SELECT pg_get_functiondef(p.oid) || '-- ' ||
         coalesce(obj_description(p.oid, 'pg_proc'), '(no comment)') AS line
  FROM pg_proc p WHERE p.pronamespace = 'calarith'::regnamespace
    AND p.proname !~ :'skip'
  UNION ALL
  SELECT format('type %s (%s): %s', t.typname,
                (SELECT string_agg(a.attname || ' ' ||
                                   format_type(a.atttypid, a.atttypmod),
                                   ', ' ORDER BY a.attnum)
                 FROM pg_attribute a
                 WHERE a.attrelid = t.typrelid AND a.attnum > 0),
                coalesce(obj_description(t.oid, 'pg_type'), '(no comment)'))
  FROM pg_type t
  WHERE t.typnamespace = 'calarith'::regnamespace AND t.typtype = 'c'
  UNION ALL
  SELECT format('cast (%s AS %s) WITH %s %s', c.castsource::regtype,
                c.casttarget::regtype, c.castfunc::regprocedure, c.castcontext)
  FROM pg_cast c
  WHERE c.castsource IN (SELECT oid FROM pg_type
                         WHERE typnamespace = 'calarith'::regnamespace)
  UNION ALL
  SELECT 'member ' || pg_describe_object(d.classid, d.objid, d.objsubid)
  FROM pg_depend d JOIN pg_extension e ON d.refobjid = e.oid
  WHERE d.refclassid = 'pg_extension'::regclass AND e.extname = 'calarith'
    AND d.deptype = 'e'
    AND NOT (d.classid = 'pg_proc'::regclass AND
             (SELECT proname FROM pg_proc WHERE oid = d.objid) ~ :'skip')
) AS lines \gset :prefix
