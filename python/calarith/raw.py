# SPDX-License-Identifier: MIT
"""The calarith library's ten functions one to one, for code ported from
another host: the same names, the same 24-byte record (as DateRecord), the
same letters as character codes and the same statuses.  No exception for
an invalid date: the record's valid field and the return values say it,
as the C header documents.

    >>> from calarith import raw
    >>> r = raw.DateRecord(2003, 12, 25, ord("G"))
    >>> raw.euro_date_to_jdn(r), r.jdn, r.valid
    (2452999, 2452999, 1)
"""
# jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed, euro_days_of_week not offered: the ten alone, as the 32-bit DLL has them.
from . import _calarith

__all__ = [
    "DateRecord", "euro_date_to_jdn", "jdn_to_euro_date",
    "selvine_date_is_valid", "selvine_date_to_jdn", "jdn_to_selvine_date",
    "euro_day_of_week", "days_elapsed", "str_to_date", "separate_thousands",
    "get_timezone", "CALARITH_OK", "CALARITH_ERR_FORM",
    "CALARITH_ERR_EURO_DATE", "CALARITH_ERR_LETTER", "CALARITH_ERR_TOO_LARGE",
    "CALARITH_ERR_SELVINE_DATE", "CALARITH_ERR_ELAPSED",
]

CALARITH_OK = 0
CALARITH_ERR_FORM = -1
CALARITH_ERR_EURO_DATE = -2
CALARITH_ERR_LETTER = -3
CALARITH_ERR_TOO_LARGE = -5
CALARITH_ERR_SELVINE_DATE = -6
CALARITH_ERR_ELAPSED = -1


class DateRecord:
    """The library's date record: year, month, day, calendar (a character
    code), jdn and valid, each a 32-bit integer."""

    __slots__ = ("year", "month", "day", "calendar", "jdn", "valid")

    def __init__(self, year=0, month=0, day=0, calendar=0, jdn=0, valid=0):
        (self.year, self.month, self.day, self.calendar, self.jdn,
         self.valid) = year, month, day, calendar, jdn, valid

    def _get(self):
        return (self.year, self.month, self.day, self.calendar, self.jdn,
                self.valid)

    def _set(self, fields):
        (self.year, self.month, self.day, self.calendar, self.jdn,
         self.valid) = fields

    def __eq__(self, other):
        return isinstance(other, DateRecord) and self._get() == other._get()

    def __repr__(self):
        return ("DateRecord(year={}, month={}, day={}, calendar={}, jdn={}, "
                "valid={})".format(*self._get()))


def _record_call(which, record):
    result, fields = _calarith._raw_record(which, record._get())
    record._set(fields)
    return result


def euro_date_to_jdn(record):
    """The day number of record's Gregorian or Julian date, 0 when invalid;
    writes jdn and valid."""
    return _record_call(0, record)


def jdn_to_euro_date(record):
    """Fills year, month, day of record from its jdn; returns the record."""
    _record_call(1, record)
    return record


def selvine_date_is_valid(record):
    """1 when record holds a selvine date, else 0; writes valid."""
    return _record_call(2, record)


def selvine_date_to_jdn(record):
    """The selvine weekday (0-5) of record's date, writing its jdn; -1 when
    invalid."""
    return _record_call(3, record)


def jdn_to_selvine_date(record):
    """Fills record's selvine date from its jdn; returns the weekday."""
    return _record_call(4, record)


def euro_day_of_week(jdn):
    """0 Sunday to 6 Saturday."""
    return _calarith.weekday(jdn)


def days_elapsed(first, second, status):
    """Days from second to first; status is a one-element list that gets
    CALARITH_OK or CALARITH_ERR_ELAPSED, as the C function's out-parameter
    does."""
    days, code, a, b = _calarith._raw_days_elapsed(first._get(), second._get())
    first._set(a)
    second._set(b)
    status[0] = code
    return days


def str_to_date(text, order, record, letter):
    """The library's parser on text (bytes, or a str of Latin-1
    characters); returns its status and fills record."""
    if isinstance(text, str):
        text = text.encode("latin-1")
    status, fields = _calarith._raw_str_to_date(text, order, record._get(),
                                                letter)
    record._set(fields)
    return status


def separate_thousands(digits, separator, buffer):
    """Writes digits with separators into buffer (a bytearray whose text,
    up to its first NUL, sets the capacity, as in C); returns 1 when the
    result fitted, else 0."""
    if isinstance(digits, str):
        digits = digits.encode("latin-1")
    end = buffer.find(0)
    text = bytes(buffer if end < 0 else buffer[:end])
    result, written = _calarith._raw_separate_thousands(digits, separator,
                                                        text)
    buffer[:len(written)] = written
    return result


def get_timezone():
    """Seconds west of UTC of local standard time."""
    return _calarith.timezone_offset()
