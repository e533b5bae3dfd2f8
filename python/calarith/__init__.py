# SPDX-License-Identifier: MIT
"""Exact calendar arithmetic on 32-bit Julian Day Numbers.

The Gregorian, Julian and selvine calendars over every 32-bit day number,
by the calarith C library: dates to day numbers and back, weekdays, days
between dates, a date-text parser, digit grouping, the local time zone
offset, datetime.date both ways, and whole arrays of day numbers at C speed.

    >>> import calarith
    >>> calarith.to_jdn(2003, 12, 25)
    2452999
    >>> calarith.from_jdn(2452999, "J")
    calarith.Date(year=2003, month=12, day=12, calendar=<Calendar.JULIAN: 'J'>)

Errors are exceptions: ValueError for a date that does not exist or a text
that is none, OverflowError for a value or a day number outside 32 bits,
TypeError for an argument of the wrong type.  calarith.raw has the
library's ten functions one to one, for code ported from other hosts.
"""
# The library's functions, as this interface offers them (the C extension,
# through the host layer): euro_date_to_jdn, selvine_date_to_jdn: to_jdn,
# jdn_of; selvine_date_is_valid: is_valid; jdn_to_euro_date,
# jdn_to_selvine_date: from_jdn, date_of; euro_day_of_week: weekday;
# days_elapsed: days_between; str_to_date: parse; separate_thousands:
# group; get_timezone: timezone_offset; jdn_to_dates: from_jdn_array;
# dates_to_jdn: to_jdn_array.
# jdn_to_dates_mixed, dates_to_jdn_mixed not offered: an array has one calendar here.
# euro_days_of_week not offered: NumPy's (jdns + 1) % 7 is as fast.
from . import _calarith
from ._calarith import Calendar, Date, from_jdn, is_valid, parse
from ._calarith import selvine_weekday
from ._calarith import timezone_offset, to_jdn, weekday

__all__ = [
    "Calendar", "Date", "to_jdn", "from_jdn", "is_valid", "weekday",
    "selvine_weekday", "days_between", "parse", "group", "timezone_offset",
    "jdn_of", "date_of", "from_jdn_array", "to_jdn_array", "JDN_MIN",
    "JDN_MAX",
]

__version__ = _calarith._library_version()

JDN_MIN = -(2**31)
JDN_MAX = 2**31 - 1

# datetime.date's ordinal of a day plus this is its day number: ordinal 1,
# date(1, 1, 1), is day 1721426.
_ORDINAL_OFFSET = 1721425


def days_between(a, b):
    """Days from date b to date a (a - b), each a Date, a (year, month, day,
    calendar) tuple or a datetime.date; exact for any two dates, also more
    than 2**31 days apart.  Gregorian and Julian dates mix; a selvine date
    mixes with them too, since every calendar counts the same days."""
    return _jdn_of_any(a) - _jdn_of_any(b)


def _jdn_of_any(d):
    import datetime
    if isinstance(d, datetime.date):
        return jdn_of(d)
    if isinstance(d, tuple) and len(d) in (3, 4):
        return to_jdn(*d)
    raise TypeError(f"a date must be a Date, a (year, month, day[, calendar])"
                    f" tuple or a datetime.date, not {type(d).__name__}")




def _letter(calendar):
    if isinstance(calendar, Calendar):
        return calendar.value
    return _calarith._calendar_letter(calendar, False)


def group(digits, separator=","):
    """digits, an optional '-' and decimal digits, with separator (one
    character) between each group of three digits from the right:
    group('-1234567') == '-1,234,567'."""
    if not isinstance(digits, str) or not isinstance(separator, str):
        raise TypeError("digits and separator must be str")
    body = digits[1:] if digits.startswith("-") else digits
    if not body or not body.isascii() or not body.isdigit():
        raise ValueError(f"not an integer: {digits!r}")
    if len(separator) != 1 or not separator.isascii():
        raise ValueError(f"the separator must be one ASCII character, not "
                         f"{separator!r}")
    capacity = len(digits) + (len(body) - 1) // 3
    fits, text = _calarith._raw_separate_thousands(
        digits.encode(), ord(separator), b" " * capacity)
    if fits != 1:
        # The capacity above is the library's own rule; a result that does
        # not fit it is a fault, not the caller's.
        raise RuntimeError(f"separate_thousands found {capacity} bytes too "
                           f"few for {digits!r}")
    return text.split(b"\0", 1)[0].decode()


def jdn_of(date):
    """The Julian Day Number of a datetime.date (or datetime)."""
    import datetime
    if not isinstance(date, datetime.date):
        raise TypeError(f"date must be a datetime.date, not "
                        f"{type(date).__name__}")
    return date.toordinal() + _ORDINAL_OFFSET


def date_of(jdn):
    """The datetime.date of a day number (any integer, as to_jdn takes
    them); ValueError outside its years, 1 to 9999."""
    import datetime
    import operator
    if isinstance(jdn, bool) or not hasattr(type(jdn), "__index__"):
        raise TypeError(f"jdn must be an int, not {type(jdn).__name__}")
    jdn = operator.index(jdn)
    ordinal = jdn - _ORDINAL_OFFSET
    if not 1 <= ordinal <= datetime.date.max.toordinal():
        raise ValueError(f"day {jdn} is outside datetime.date's years "
                         f"1-9999 (days {1 + _ORDINAL_OFFSET} to "
                         f"{datetime.date.max.toordinal() + _ORDINAL_OFFSET})")
    return datetime.date.fromordinal(ordinal)


def _like(template, n):
    """A new int32 buffer of n items of the template's kind: a NumPy array
    of the template's shape for a NumPy array, else an array('i')."""
    if type(template).__module__ == "numpy":
        import numpy
        return numpy.empty(template.shape, dtype=numpy.int32)
    import array
    return array.array("i", bytes(4 * n))


def _count(buffer, what):
    """The number of items of an input buffer (raw bytes count four to an
    item); the C half checks their kind."""
    try:
        view = memoryview(buffer)
    except TypeError:
        raise TypeError(f"{what} must be a buffer of integers (a NumPy "
                        f"array, array('i'), bytes), not "
                        f"{type(buffer).__name__}") from None
    with view:
        if isinstance(buffer, (bytes, bytearray, memoryview)) and \
                view.format == "B":
            if view.nbytes % 4:
                raise ValueError(f"{what}: {view.nbytes} bytes is no whole "
                                 f"number of 32-bit integers")
            return view.nbytes // 4
        return view.nbytes // view.itemsize if view.itemsize else 0


def _arrays_in(*objects):
    """Inputs that are no buffer but give a NumPy array (a pandas Series,
    anything with __array__) as that array; the others as they are."""
    out = []
    for o in objects:
        if not isinstance(o, (bytes, bytearray, memoryview)) and \
                hasattr(o, "__array__"):
            try:
                memoryview(o).release()
            except TypeError:
                import numpy
                o = numpy.asarray(o)
        out.append(o)
    return out


def _series_like(original, results):
    """The results as pandas Series with the original's index, where the
    original was a Series; else as they are."""
    if type(original).__name__ == "Series" and \
            type(original).__module__.startswith("pandas"):
        return tuple(type(original)(r, index=original.index) for r in results)
    return results


def from_jdn_array(jdns, calendar="G"):
    """The dates of an array of day numbers as three int32 arrays (years,
    months, days) of the same kind: for a NumPy array (of any integer
    dtype, byte order, shape and strides) NumPy arrays of its shape, for a
    pandas Series Series with its index, else array('i').  bytes and
    bytearray are raw native int32 values.  A day number outside 32 bits
    is an OverflowError naming the first one; floats are a TypeError.
    Large arrays are converted without holding the GIL."""
    original = jdns
    jdns, = _arrays_in(jdns)
    n = _count(jdns, "jdns")
    years, months, days = (_like(jdns, n) for _ in range(3))
    _calarith._from_jdn_buffers(jdns, years, months, days, _letter(calendar))
    return _series_like(original, (years, months, days))


def to_jdn_array(years, months, days, calendar="G"):
    """The day numbers of arrays of years, months and days (of any integer
    kind, as from_jdn_array takes them), and a validity array: (jdns, valid), valid 1 or 0 for each date (jdns holds
    0 where valid is 0), of the kind of years.  No exception for an invalid
    date: the batch goes on."""
    original = years
    years, months, days = _arrays_in(years, months, days)
    n = _count(years, "years")
    if _count(months, "months") != n or _count(days, "days") != n:
        raise ValueError("years, months and days must be of the same length")
    jdns, valid = _like(years, n), _like(years, n)
    _calarith._to_jdn_buffers(years, months, days, jdns, valid,
                              _letter(calendar))
    return _series_like(original, (jdns, valid))
