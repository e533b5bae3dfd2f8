-- SPDX-License-Identifier: MIT
-- The extension calarith from 0.2.0 to 1.0.  Builds before the extension
-- had a version of its own named it after the library, 0.2.0; its objects
-- are 1.0's (its script differed only in its first comment), so only the
-- version changes.
\echo Use "ALTER EXTENSION calarith UPDATE" to load this file. \quit
