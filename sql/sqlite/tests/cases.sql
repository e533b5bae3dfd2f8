-- SPDX-License-Identifier: MIT
-- The SQLite extension's functions, a case a line; errors are shown by the
-- shell (bail off), so that each line's outcome is in the expected output.
SELECT calarith_to_jdn(2003, 12, 25);
SELECT calarith_to_jdn(2003, 12, 12, 'J');
SELECT calarith_to_jdn(10522, 10, 31, 'selvine');
SELECT calarith_to_jdn(2003.0, 12, 25, 'gregorian');
SELECT calarith_to_jdn(5874898, 6, 3), calarith_to_jdn(-5884323, 5, 15);
SELECT calarith_to_jdn(5874777, 10, 17, 'J'), calarith_to_jdn(-5884202, 3, 16, 'J');
SELECT calarith_date(2147483647), calarith_date(-2147483648);
SELECT calarith_date(2452999, 'J'), calarith_date(2452999, 'A'), calarith_date(0);
SELECT calarith_year(2452999), calarith_month(2452999), calarith_day(2452999);
SELECT calarith_weekday(2452999), calarith_weekday(-1), calarith_selvine_weekday(2453371);
SELECT calarith_is_valid(2003, 2, 29), calarith_is_valid(2004, 2, 29), calarith_is_valid(1900, 2, 29, 'J');
SELECT calarith_parse('12/25/2003'), calarith_parse('25.12.2003', 'dmy'), calarith_parse('2003-12-25 j', 'ymd', 'auto');
SELECT calarith_group('1234567'), calarith_group('-1234567', '.'), calarith_group('12');
SELECT calarith_to_jdn(NULL, 1, 1) IS NULL, calarith_date(NULL) IS NULL, calarith_date(1, NULL) IS NULL;
SELECT calarith_to_jdn(2003, 2, 30);
SELECT calarith_to_jdn(5874898, 6, 4);
SELECT calarith_to_jdn('2003', 12, 25);
SELECT calarith_to_jdn(2003.5, 12, 25);
SELECT calarith_to_jdn(4294967296, 12, 25);
SELECT calarith_to_jdn(2003, 12, 25, 'X');
SELECT calarith_date(2147483648);
SELECT calarith_parse('hello');
SELECT calarith_parse('2/29/1900');
SELECT calarith_parse('1/1/2003', 'xyz');
SELECT calarith_group('12a');
SELECT calarith_to_jdn(2003, 12);
