-- SPDX-License-Identifier: MIT
-- A trusted extension: the owner of a database, who is no superuser,
-- creates it there and uses it.
\set regression_database :DBNAME
\set regression_user :USER
CREATE ROLE calarith_owner LOGIN;
CREATE DATABASE calarith_owned OWNER calarith_owner;
\c calarith_owned calarith_owner
SELECT rolsuper FROM pg_roles WHERE rolname = current_user;
CREATE EXTENSION calarith;
SELECT calarith.to_jdn(2003, 12, 25), calarith.from_jdn(2452999, 'J');
\c :regression_database :regression_user
DROP DATABASE calarith_owned;
DROP ROLE calarith_owner;
