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


# 1970-01-01, the day NumPy's datetime64 counts from.
_UNIX_EPOCH_JDN = 2440588


def _is_bool(value):
    """Python's bool or NumPy's, which are no numbers of days."""
    return isinstance(value, bool) or (
        type(value).__name__ in ("bool_", "bool") and
        type(value).__module__ == "numpy")


def _datetimes(values):
    """values as a NumPy datetime64[D] array and its mask of missing days
    (NaT), where they are datetimes: a datetime64 array, a pandas
    DatetimeIndex or datetime Series; else None."""
    if type(values).__module__.split(".")[0] not in ("numpy", "pandas"):
        return None
    import numpy
    dtype = getattr(values, "dtype", None)
    if dtype is None or getattr(dtype, "kind", None) != "M":
        return None
    days = numpy.asarray(values).astype("datetime64[D]")
    return days, numpy.isnat(days)


def jdn_of(date):
    """The Julian Day Number of a datetime.date (or datetime); of each day
    of a datetime64 array, a pandas DatetimeIndex or datetime Series, as an
    int32 array (a pandas Series of dtype Int32 for a Series, with <NA>
    where the day is missing; a missing day of a NumPy array is a
    ValueError)."""
    import datetime
    found = _datetimes(date)
    if found is not None:
        import numpy
        days, missing = found
        jdns = numpy.zeros(days.shape, dtype=numpy.int64)
        jdns[~missing] = days[~missing].astype(numpy.int64) + _UNIX_EPOCH_JDN
        if jdns.size and (jdns.max() > JDN_MAX or jdns.min() < JDN_MIN):
            raise OverflowError("a day outside the 32-bit day numbers")
        jdns = jdns.astype(numpy.int32)
        if type(date).__module__.startswith("pandas"):
            import pandas
            values = pandas.arrays.IntegerArray(jdns.ravel(), missing.ravel())
            index = getattr(date, "index", None)
            return pandas.Series(values, index=index) if index is not None \
                and type(date).__name__ == "Series" else pandas.Series(values)
        if missing.any():
            raise ValueError("NaT has no day number")
        return jdns
    if not isinstance(date, datetime.date):
        raise TypeError(f"date must be a datetime.date or datetime64 days, "
                        f"not {type(date).__name__}")
    return date.toordinal() + _ORDINAL_OFFSET


def date_of(jdn):
    """The datetime.date of a day number (any integer, as to_jdn takes
    them); ValueError outside its years, 1 to 9999.  Of an array of day
    numbers, a datetime64[D] array (a NumPy array, or a pandas array with
    missing values: NaT for each)."""
    import datetime
    import operator
    masked = _missing(jdn)
    if masked is not None or (type(jdn).__module__ == "numpy" and
                              getattr(jdn, "ndim", 0) > 0):
        import numpy
        values, missing = masked if masked is not None else (jdn, None)
        values = numpy.asarray(values)
        if values.dtype.kind not in "iu":
            raise TypeError(f"jdns must hold integers, not "
                            f"{values.dtype}")
        days = (values.astype(numpy.int64) - _UNIX_EPOCH_JDN).astype(
            "datetime64[D]")
        if missing is not None:
            days[missing] = numpy.datetime64("NaT")
        return days
    if _is_bool(jdn) or not hasattr(type(jdn), "__index__"):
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


def _missing(values):
    """(values with every missing item 0, mask of the missing items) for
    inputs that can miss items: a NumPy masked array, a pandas nullable
    integer array or Series of one (Int64 and its kin, as read_csv and
    SQL readers give); None for any other input."""
    kind = type(values).__module__.split(".")[0]
    if kind == "numpy" and type(values).__name__ == "MaskedArray":
        import numpy
        return values.filled(0), numpy.ma.getmaskarray(values)
    if kind == "pandas":
        dtype = getattr(values, "dtype", None)
        if dtype is not None and type(dtype).__name__.endswith("Dtype") and \
                getattr(dtype, "kind", None) in ("i", "u") and \
                hasattr(values, "isna"):
            import numpy
            mask = numpy.asarray(values.isna(), dtype=bool)
            return values.to_numpy(dtype="int64", na_value=0), mask
    return None


def _with_missing(original, mask, results):
    """The results of an input that can miss items, missing where it
    misses them: masked arrays for a masked array, Int32 Series (with the
    original's index) for pandas."""
    if type(original).__module__.split(".")[0] == "numpy":
        import numpy
        return tuple(numpy.ma.array(r, mask=mask) for r in results)
    import pandas
    index = getattr(original, "index", None)
    out = []
    for r in results:
        values = pandas.arrays.IntegerArray(r, mask.copy())
        out.append(pandas.Series(values, index=index)
                   if type(original).__name__ == "Series" else values)
    return tuple(out)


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


# Array.arrays and NumPy arrays in one call to C; NotImplemented for the
# inputs that from_jdn_array and to_jdn_array take their general way.
_from_jdn_plain = _calarith._from_jdn_plain
_to_jdn_plain = _calarith._to_jdn_plain


def from_jdn_array(jdns, calendar="G"):
    """The dates of an array of day numbers as three int32 arrays (years,
    months, days) of the same kind: for a NumPy array (of any integer
    dtype, byte order, shape and strides) NumPy arrays of its shape, for a
    pandas Series Series with its index, else array('i').  bytes and
    bytearray are raw native int32 values.  A day number outside 32 bits
    is an OverflowError naming the first one; floats are a TypeError.
    Large arrays are converted without holding the GIL."""
    found = _from_jdn_plain(jdns, calendar)
    if found is not NotImplemented:
        return found
    if _datetimes(jdns) is not None:
        raise TypeError("jdns must hold day numbers, not datetime64 dates: "
                        "jdn_of gives their day numbers")
    masked = _missing(jdns)
    if masked is not None:
        # Only the items that are there are converted.
        import numpy
        values, mask = masked
        present = numpy.ascontiguousarray(values[~mask])
        found = from_jdn_array(present, calendar)
        results = []
        for part in found:
            full = numpy.zeros(values.shape, dtype=numpy.int32)
            full[~mask] = part
            results.append(full)
        return _with_missing(jdns, mask, results)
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
    found = _to_jdn_plain(years, months, days, calendar)
    if found is not NotImplemented:
        return found
    masked = [_missing(a) for a in (years, months, days)]
    if any(m is not None for m in masked):
        import numpy
        parts = [m if m is not None else (numpy.asarray(a), None)
                 for m, a in zip(masked, (years, months, days))]
        shape = parts[0][0].shape
        if any(p[0].shape != shape for p in parts):
            raise ValueError("years, months and days must be of the same "
                             "length")
        mask = numpy.zeros(shape, dtype=bool)
        for _, m in parts:
            if m is not None:
                mask |= m
        present = [numpy.ascontiguousarray(p[0][~mask]) for p in parts]
        jdns, valid = to_jdn_array(*present, calendar)
        results = []
        for part in (jdns, valid):
            full = numpy.zeros(shape, dtype=numpy.int32)
            full[~mask] = part
            results.append(full)
        template = next(a for a, m in zip((years, months, days), masked)
                        if m is not None)
        return _with_missing(template, mask, results)
    original = years
    years, months, days = _arrays_in(years, months, days)
    n = _count(years, "years")
    if _count(months, "months") != n or _count(days, "days") != n:
        raise ValueError("years, months and days must be of the same length")
    jdns, valid = _like(years, n), _like(years, n)
    _calarith._to_jdn_buffers(years, months, days, jdns, valid,
                              _letter(calendar))
    return _series_like(original, (jdns, valid))
