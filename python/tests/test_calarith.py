# SPDX-License-Identifier: MIT
"""calarith as Python users call it: tables of cases, the errors, the
oracles (datetime.date for the Gregorian calendar, convertdate for the
Julian one), the array functions against the scalar ones, the raw layer,
and no leak over a million calls."""
import array
import datetime
import gc
import inspect
import sys
import threading
import tracemalloc

import pytest
from hypothesis import given, settings, strategies as st

import calarith
from calarith import Calendar, _calarith, raw

G, J, A = Calendar.GREGORIAN, Calendar.JULIAN, Calendar.SELVINE

DATES = [
    # (year, month, day, calendar, jdn)
    (2003, 12, 25, G, 2452999),
    (2003, 12, 12, J, 2452999),
    (10522, 10, 31, A, 2452999),
    (2000, 1, 1, G, 2451545),
    (2000, 2, 29, G, 2451604),
    (1582, 10, 15, G, 2299161),
    (1582, 10, 4, J, 2299160),
    (-4713, 11, 24, G, 0),
    (-4712, 1, 1, J, 0),
    (0, 3, 1, G, 1721120),
    (-5884323, 5, 15, G, -2**31),
    (5874898, 6, 3, G, 2**31 - 1),
    (-5884202, 3, 16, J, -2**31),
    (5874777, 10, 17, J, 2**31 - 1),
    (-5875804, 4, 26, A, -2**31),
    (5883417, 5, 8, A, 2**31 - 1),
    (10523, 11, 1, A, 2453371),  # the intercalary day
]


@pytest.mark.parametrize("year,month,day,calendar,jdn", DATES)
def test_both_ways(year, month, day, calendar, jdn):
    assert calarith.to_jdn(year, month, day, calendar) == jdn
    assert calarith.to_jdn(year, month, day, calendar=calendar.value) == jdn
    date = calarith.from_jdn(jdn, calendar)
    assert tuple(date) == (year, month, day, calendar)
    assert (date.year, date.month, date.day, date.calendar) == tuple(date)
    assert date.calendar is calendar and date.jdn == jdn
    assert calarith.Date(year, month, day, calendar) == date
    assert calarith.is_valid(year, month, day, calendar)


@pytest.mark.parametrize("args,error,message", [
    ((2003, 2, 29), ValueError, "no such Gregorian date: 2003-02-29"),
    ((1900, 2, 29, "G"), ValueError, "no such Gregorian date: 1900-02-29"),
    ((2003, 13, 1, "J"), ValueError, "no such Julian date: 2003-13-01"),
    ((10522, 11, 1, "A"), ValueError, "no such selvine date: 10522-11-01"),
    ((10522, 1, 37, "A"), ValueError, "no such selvine date"),
    ((5874898, 6, 4), OverflowError, "outside the range of 32-bit day numbers"),
    ((-5884323, 5, 14), OverflowError, "outside the range"),
    ((5883417, 5, 9, "A"), OverflowError, "outside the range"),
    ((2**31, 1, 1), OverflowError, "year 2147483648 does not fit in 32 bits"),
    ((2003, -2**31 - 1, 1), OverflowError, "month"),
    ((10**30, 1, 1), OverflowError, "does not fit in 32 bits"),
    ((2003.0, 1, 1), TypeError, "year must be an int, not float"),
    (("2003", 1, 1), TypeError, "not str"),
    ((2003, 1, 1, "X"), ValueError, "unknown calendar 'X'"),
    ((2003, 1, 1, "GJ"), ValueError, "unknown calendar"),
    ((2003, 1, 1, 71), TypeError, "calendar must be"),
    ((2003, 1), TypeError, "missing required argument 'day'"),
])
def test_to_jdn_errors(args, error, message):
    with pytest.raises(error, match=message.replace("(", r"\(")):
        calarith.to_jdn(*args)


def test_call_errors():
    with pytest.raises(TypeError, match="unexpected keyword argument 'cal'"):
        calarith.to_jdn(2003, 1, 1, cal="G")
    with pytest.raises(TypeError, match="multiple values for argument 'calendar'"):
        calarith.from_jdn(1, "G", calendar="G")
    with pytest.raises(OverflowError):
        calarith.from_jdn(2**31)
    with pytest.raises(TypeError):
        calarith.weekday(1.5)
    assert not calarith.is_valid(2003, 2, 29)
    assert not calarith.is_valid(5874898, 6, 4)
    # No argument is silently dropped.
    with pytest.raises(TypeError, match="at most 4 positional arguments"):
        calarith.to_jdn(2003, 12, 25, "G", 5)
    with pytest.raises(TypeError, match="at most 2 positional arguments"):
        calarith.from_jdn(2452999, "G", 5)
    with pytest.raises(TypeError, match="at most 1 positional"):
        calarith.weekday(1, 2)


# A value for each parameter name of the stubs.
ARGUMENTS = {
    "year": 2003, "month": 12, "day": 25, "calendar": "J", "jdn": 2452999,
    "a": (2004, 1, 1), "b": (2003, 1, 1), "text": "12/25/2003",
    "order": "mdy", "digits": "1234567", "separator": ".",
    "date": datetime.date(2000, 1, 1), "jdns": array.array("i", [2452999]),
    "years": array.array("i", [2003]), "months": array.array("i", [12]),
    "days": array.array("i", [25]),
}


def test_every_function_by_keyword_as_its_stub_declares():
    import ast
    import pathlib
    stub = pathlib.Path(calarith.__file__).with_name("__init__.pyi")
    functions = [node for node in ast.parse(stub.read_text()).body
                 if isinstance(node, ast.FunctionDef)]
    assert {f.name for f in functions} == {
        name for name in calarith.__all__
        if inspect.isroutine(getattr(calarith, name))}
    for node in functions:
        names = [a.arg for a in node.args.args]
        function = getattr(calarith, node.name)
        positional = function(*(ARGUMENTS[n] for n in names))
        by_keyword = function(**{n: ARGUMENTS[n] for n in names})
        assert by_keyword == positional, node.name
        assert list(inspect.signature(function).parameters) == names, \
            node.name
    # A datetime is a date too; a separator is one byte of the library's.
    assert calarith.days_between(datetime.datetime(2004, 1, 1, 12),
                                 datetime.date(2003, 1, 1)) == 365
    with pytest.raises(ValueError, match="one ASCII character"):
        calarith.group("1234", "\u00e9")


def test_weekdays_days_between_and_the_rest():
    assert [calarith.weekday(j) for j in (2452999, 0, -1, 2**31 - 1)] == \
        [4, 1, 0, 2]
    assert calarith.selvine_weekday(2453371) == 0
    assert calarith.days_between((2004, 1, 1), (2003, 1, 1)) == 365
    assert calarith.days_between((1582, 10, 15, G), (1582, 10, 4, J)) == 1
    assert calarith.days_between(datetime.date(2000, 1, 2),
                                 (2000, 1, 1)) == 1
    # Exact where the library's 32-bit difference could not be.
    assert calarith.days_between((5874898, 6, 3), (-5884323, 5, 15)) == \
        2**32 - 1
    with pytest.raises(TypeError):
        calarith.days_between("2003-01-01", (2003, 1, 1))
    assert calarith.group("1234567") == "1,234,567"
    assert calarith.group("-1234567", ".") == "-1.234.567"
    assert calarith.group("123") == "123"
    for bad in ("", "-", "12a", "1.5", "+1", "١٢٣"):
        with pytest.raises(ValueError):
            calarith.group(bad)
    with pytest.raises(ValueError):
        calarith.group("1", ",,")
    assert isinstance(calarith.timezone_offset(), int)


@pytest.mark.parametrize("text,order,calendar,expected", [
    ("12/25/2003", "mdy", "G", (2003, 12, 25, G)),
    ("25.12.2003", "dmy", "G", (2003, 12, 25, G)),
    ("2003-12-25", "ymd", "gregorian", (2003, 12, 25, G)),
    ("12/12/2003", "MDY", "J", (2003, 12, 12, J)),
    ("12/25/2003 julian", "mdy", "auto", (2003, 12, 25, J)),
    ("10/31/10522", "mdy", A, (10522, 10, 31, A)),
    # Past ASCII, a character is bytes of 128 and more, which end a date.
    ("1/1/2003\u20ac", "mdy", "G", (2003, 1, 1, G)),
    ("1/1/2003 \u20ac j", "mdy", "auto", (2003, 1, 1, J)),
])
def test_parse(text, order, calendar, expected):
    assert tuple(calarith.parse(text, order=order, calendar=calendar)) == \
        expected


@pytest.mark.parametrize("text,message", [
    ("hello", "not the form of a date: 'hello'"),
    ("2/29/1900", "no such Gregorian or Julian date"),
    ("1/1/5800001", "a number above 5800000"),
    ("1/1/2003 x", "the calendar letter is none of G, J, A"),
    ("1/1/2003\0", "not the form of a date"),
])
def test_parse_errors(text, message):
    with pytest.raises(ValueError, match=message):
        calarith.parse(text, calendar="auto" if " x" in text else "G")
    with pytest.raises(ValueError, match="unknown order"):
        calarith.parse("1/1/2003", order="xyz")


def test_datetime_both_ways():
    assert calarith.jdn_of(datetime.date(2000, 1, 1)) == 2451545
    assert calarith.date_of(2451545) == datetime.date(2000, 1, 1)
    assert calarith.date_of(calarith.jdn_of(datetime.date.min)) == \
        datetime.date.min
    assert calarith.date_of(calarith.jdn_of(datetime.date.max)) == \
        datetime.date.max
    for outside in (calarith.jdn_of(datetime.date.min) - 1,
                    calarith.jdn_of(datetime.date.max) + 1):
        with pytest.raises(ValueError, match="outside datetime.date's years"):
            calarith.date_of(outside)


ordinals = st.integers(1, datetime.date.max.toordinal())


@given(ordinals)
@settings(max_examples=2000)
def test_gregorian_against_datetime(ordinal):
    d = datetime.date.fromordinal(ordinal)
    jdn = calarith.to_jdn(d.year, d.month, d.day)
    assert jdn == calarith.jdn_of(d)
    assert calarith.from_jdn(jdn)[:3] == (d.year, d.month, d.day)
    assert calarith.weekday(jdn) == d.isoweekday() % 7


@given(st.integers(-2**31, 2**31 - 1))
@settings(max_examples=2000)
def test_julian_against_convertdate(jdn):
    from convertdate import julian
    date = calarith.from_jdn(jdn, J)
    assert julian.from_jd(jdn - 0.5) == date[:3]
    assert int(julian.to_jd(*date[:3]) + 0.5) == jdn


@given(st.integers(-2**31, 2**31 - 1), st.sampled_from([G, J, A]))
def test_every_day_number_round_trips(jdn, calendar):
    assert calarith.to_jdn(*calarith.from_jdn(jdn, calendar)) == jdn


def test_raw_layer():
    r = raw.DateRecord(2003, 12, 25, ord("G"))
    assert raw.euro_date_to_jdn(r) == 2452999 and r.valid == 1
    assert raw.euro_day_of_week(r.jdn) == 4
    assert raw.jdn_to_selvine_date(r) == 4
    assert (r.year, r.month, r.day, r.calendar) == (10522, 10, 31, ord("G"))
    bad = raw.DateRecord(2003, 2, 30, ord("G"), 777, 1)
    assert raw.euro_date_to_jdn(bad) == 0 and bad.valid == 0
    status = [99]
    later, earlier = raw.DateRecord(2004, 1, 1, ord("G")), \
        raw.DateRecord(2003, 1, 1, ord("G"))
    assert raw.days_elapsed(later, earlier, status) == 365 and status == [0]
    parsed = raw.DateRecord()
    assert raw.str_to_date("25.12.2003", 1, parsed, ord("g")) == raw.CALARITH_OK
    assert parsed.jdn == 2452999
    assert raw.str_to_date(b"2/30/2003", 0, parsed, ord("G")) == \
        raw.CALARITH_ERR_EURO_DATE
    buffer = bytearray(b" " * 15)
    assert raw.separate_thousands("1234567", ord(","), buffer) == 1
    assert bytes(buffer).split(b"\0")[0] == b"1,234,567"
    small = bytearray(b" " * 5)
    assert raw.separate_thousands("1234567", ord(","), small) == 0
    assert isinstance(raw.get_timezone(), int)
    selvine = raw.DateRecord(10522, 10, 31, ord("A"))
    assert raw.selvine_date_is_valid(selvine) == 1
    assert raw.selvine_date_to_jdn(selvine) == 4 and selvine.jdn == 2452999


try:
    import numpy
except ImportError:  # NumPy is no dependency: its cases need it here
    numpy = None
needs_numpy = pytest.mark.skipif(numpy is None, reason="NumPy is not installed")


@needs_numpy
@pytest.mark.parametrize("calendar", [G, J, A])
@pytest.mark.parametrize("n", [0, 1, 1000, 10000])
def test_arrays_against_the_scalar_functions(calendar, n):
    rng = numpy.random.default_rng(n)
    jdns = rng.integers(-2**31, 2**31, n, dtype=numpy.int64).astype(
        numpy.int32)
    years, months, days = calarith.from_jdn_array(jdns, calendar)
    assert all(isinstance(a, numpy.ndarray) and a.dtype == numpy.int32
               for a in (years, months, days))
    for i in range(0, n, max(1, n // 200)):
        assert calarith.from_jdn(int(jdns[i]), calendar)[:3] == \
            (years[i], months[i], days[i])
    back, valid = calarith.to_jdn_array(years, months, days, calendar)
    assert (back == jdns).all() and (valid == 1).all()


@needs_numpy
@pytest.mark.parametrize("calendar", ["G", "J", "A"])
def test_one_call_path_agrees_with_the_general_one(calendar):
    """from_jdn_array takes an array.array or a NumPy array in one call to C
    (_from_jdn_plain), every other input its general way: the two give the
    same arrays, of the same kind and shape."""
    plain = calarith._calarith._from_jdn_plain
    values = [2452999, -2**31, 2**31 - 1, 0, 1721060]
    cases = [array.array("i", values), array.array("q", values * 1000),
             array.array("i"), array.array("i", [2452999]),
             numpy.array(values, dtype=numpy.int32),
             numpy.array(values * 2, dtype=">i8").reshape(2, 5),
             numpy.arange(2452999, 2452999 + 5000, dtype=numpy.int64)[::3],
             numpy.array([], dtype=numpy.int16)]
    for jdns in cases:
        got = plain(jdns, calendar)
        assert got is not NotImplemented, type(jdns)
        general = calarith.from_jdn_array(memoryview(jdns) if isinstance(
            jdns, array.array) else numpy.ma.array(jdns), calendar)
        for ours, theirs in zip(got, general):
            assert type(ours) is type(jdns)
            assert list(numpy.asarray(ours).ravel()) == \
                list(numpy.asarray(theirs).ravel())
            if isinstance(jdns, numpy.ndarray):
                assert ours.shape == jdns.shape and ours.dtype == numpy.int32
            else:
                assert ours.typecode == "i"
    # The other kinds, and a calendar not given as text, go the general way
    # (a Calendar is text: its letter).
    class Sub(numpy.ndarray):
        pass
    for other in (numpy.ma.array([1]), numpy.array([1]).view(Sub),
                  memoryview(array.array("i", [1])), b"\0\0\0\0", [1],
                  numpy.array(["2003-12-25"], dtype="datetime64[D]"),
                  numpy.array([1.5])):
        assert plain(other, calendar) is NotImplemented, type(other)
    assert plain(array.array("i", [1]), 74) is NotImplemented
    assert plain(array.array("i", [2452999]), calarith.Calendar.JULIAN)[2][0] \
        == 12
    with pytest.raises(ValueError, match="unknown calendar"):
        plain(array.array("i", [1]), "X")
    with pytest.raises(OverflowError, match="jdns"):
        plain(numpy.array([0, 2**31]), calendar)


@needs_numpy
@pytest.mark.parametrize("calendar", ["G", "J", "A"])
def test_one_call_path_of_to_jdn_array_agrees_with_the_general_one(calendar):
    plain = calarith._calarith._to_jdn_plain
    fields = ([2003, 1900, 5874898, -5884323, 10522] * 1000,
              [12, 2, 6, 5, 10] * 1000, [25, 29, 4, 15, 31] * 1000)
    kinds = [lambda v: array.array("i", v), lambda v: array.array("q", v),
             lambda v: numpy.array(v, dtype=numpy.int32),
             lambda v: numpy.array(v, dtype=">i8")]
    for make in kinds:
        for n in (0, 1, 5000):
            args = [make(v[:n]) for v in fields]
            got = plain(*args, calendar)
            assert got is not NotImplemented
            general = calarith.to_jdn_array(
                *(memoryview(a) if isinstance(a, array.array) else
                  numpy.ma.array(a) for a in args), calendar)
            for ours, theirs in zip(got, general):
                assert type(ours) is type(args[0])
                assert list(ours) == list(numpy.asarray(theirs))
    # Mixed plain kinds are taken; any other kind, and a calendar given
    # otherwise than as text, go the general way.
    mixed = plain(array.array("i", [2003]), numpy.array([12]),
                  array.array("b", [25]), calendar)
    assert isinstance(mixed[0], array.array)
    one = array.array("i", [1])
    for other in ((numpy.ma.array([1]), one, one), (one, [1], one),
                  (one, one, memoryview(one))):
        assert plain(*other, calendar) is NotImplemented
    assert plain(one, one, one, 71) is NotImplemented
    with pytest.raises(ValueError, match="same length"):
        plain(one, array.array("i", [1, 2]), one, calendar)
    with pytest.raises(OverflowError, match="days: item 0"):
        plain(one, one, numpy.array([2**40]), calendar)


def test_to_jdn_array_marks_invalid_dates():
    years = array.array("i", [2003, 2003, 1900, 5874898, -2**31])
    months = array.array("i", [12, 2, 2, 6, 1])
    days = array.array("i", [25, 29, 29, 4, 1])
    jdns, valid = calarith.to_jdn_array(years, months, days)
    assert isinstance(jdns, array.array) and jdns.typecode == "i"
    assert list(valid) == [1, 0, 0, 0, 0]
    assert list(jdns) == [2452999, 0, 0, 0, 0]


@needs_numpy
def test_array_kinds_and_wrong_buffers():
    as_bytes = array.array("i", [2452999, 0]).tobytes()
    years, months, days = calarith.from_jdn_array(as_bytes)
    assert list(years) == [2003, -4713] and isinstance(years, array.array)
    with pytest.raises(ValueError, match="no whole number"):
        calarith.from_jdn_array(b"123")
    with pytest.raises(TypeError, match="buffer of integers"):
        calarith.from_jdn_array([2452999])
    # Numbers that are no integers, whatever their size.
    for kind in ("float64", "float32", "float16", "bool", "complex64"):
        with pytest.raises(TypeError, match="must hold integers"):
            calarith.from_jdn_array(numpy.zeros(4, dtype=kind))
    with pytest.raises(TypeError, match="must hold integers"):
        calarith.from_jdn_array(array.array("d", [1.0]))
    for lengths in ((1, 2, 1), (1, 1, 2), (2, 1, 1)):
        with pytest.raises(ValueError, match="same length"):
            calarith.to_jdn_array(*(array.array("i", [1] * n) for n in lengths))
    # A NUL inside the text would end the C string early: refused.
    with pytest.raises(ValueError, match="NUL"):
        raw.str_to_date(b"12/25/2003\0x", 0, raw.DateRecord(), ord("G"))
    with pytest.raises(ValueError, match="unknown calendar"):
        calarith.from_jdn_array(array.array("i"), "X")


# Every integer kind and byte order NumPy has, each read as the numbers it
# holds (never its bytes as int32): (dtype, day numbers that fit it).
INTEGER_KINDS = [
    ("int8", [-128, -1, 0, 127]), ("uint8", [0, 1, 200, 255]),
    ("int16", [-32768, 0, 2000, 32767]), ("uint16", [0, 40000, 65535, 7]),
    ("int32", [-2**31, 0, 2452999, 2**31 - 1]),
    ("uint32", [0, 2452999, 2**31 - 1, 5]),
    ("int64", [-2**31, 0, 2452999, 2**31 - 1]),
    ("uint64", [0, 2452999, 2**31 - 1, 9]),
    (">i4", [-2**31, 0, 2452999, 2**31 - 1]), (">i8", [-5, 0, 2452999, 9]),
    (">u2", [0, 1, 2, 65535]), ("<i2", [-3, 0, 3, 32767]),
]


def shapes(values, kind):
    """The values as NumPy arrays of several shapes: (name, array)."""
    flat = numpy.array(values, dtype=kind)
    read_only = flat.copy()
    read_only.flags.writeable = False
    return [("0-d", flat[2].reshape(())), ("1-d", flat),
            ("2-d", flat.reshape(2, 2)), ("2-d, Fortran order",
                                         numpy.asfortranarray(flat.reshape(2, 2))),
            ("strided", numpy.repeat(flat, 3)[::3]),
            ("reversed", flat[::-1]), ("read-only", read_only),
            ("empty", flat[:0])]


@needs_numpy
@pytest.mark.parametrize("kind, values", INTEGER_KINDS,
                         ids=[k for k, _ in INTEGER_KINDS])
def test_from_jdn_array_of_every_integer_kind_and_shape(kind, values):
    for name, jdns in shapes(values, kind):
        for calendar in (G, J, A):
            years, months, days = calarith.from_jdn_array(jdns, calendar)
            for out in (years, months, days):
                assert out.shape == jdns.shape and out.dtype == numpy.int32, \
                    (name, out)
            for index in numpy.ndindex(jdns.shape):
                date = calarith.from_jdn(int(jdns[index]), calendar)
                assert (years[index], months[index], days[index]) == \
                    (date.year, date.month, date.day), (name, index)


@needs_numpy
@pytest.mark.parametrize("kind", ["int8", "uint8", "int16", "int64", "uint64",
                                  ">i4", ">i8"])
def test_to_jdn_array_of_every_integer_kind_and_shape(kind):
    fields = {"years": [100, 1, 120, 0], "months": [1, 2, 12, 13],
              "days": [1, 29, 31, 1]}
    arrays = {k: dict(shapes(v, kind)) for k, v in fields.items()}
    for name in arrays["years"]:
        years, months, days = (arrays[k][name] for k in fields)
        jdns, valid = calarith.to_jdn_array(years, months, days, J)
        assert jdns.shape == years.shape and valid.dtype == numpy.int32
        for index in numpy.ndindex(years.shape):
            y, m, d = int(years[index]), int(months[index]), int(days[index])
            ok = calarith.is_valid(y, m, d, J)
            assert valid[index] == ok, (name, index)
            assert jdns[index] == (calarith.to_jdn(y, m, d, J) if ok else 0)


@needs_numpy
def test_arrays_outside_32_bits_name_the_first_item():
    with pytest.raises(OverflowError, match=r"jdns: item 2, 2147483648,"):
        calarith.from_jdn_array(numpy.array([0, 1, 2**31, -2**40]))
    with pytest.raises(OverflowError, match=r"item 1, -2147483649,"):
        calarith.from_jdn_array(numpy.array([0, -2**31 - 1]))
    with pytest.raises(OverflowError, match=r"item 0, 18446744073709551615,"):
        calarith.from_jdn_array(numpy.array([2**64 - 1], dtype=numpy.uint64))
    with pytest.raises(OverflowError, match=r"days: item 0"):
        calarith.to_jdn_array(*(numpy.array([v], dtype=numpy.int64)
                                for v in (2003, 1, 2**35)))


def test_buffer_values_are_the_numbers_they_hold():
    # Unsigned 32-bit values of 2^31 and more are outside the day numbers,
    # not negative ones.
    with pytest.raises(OverflowError, match=r"jdns: item 1, 2147483648,"):
        calarith.from_jdn_array(array.array("I", [0, 2**31]))
    # Format 'n' (ssize_t) is signed: a negative value is that value.
    signed = memoryview(array.array("q", [-5, 0]).tobytes()).cast("n")
    assert list(calarith.from_jdn_array(signed, J)[2]) == \
        [calarith.from_jdn(-5, J).day, 1]


def test_buffer_functions_refuse_buffers_of_other_lengths():
    # What calarith's own functions never pass: outputs longer than the
    # input, or inputs of different lengths.
    jdns = array.array("i", [0, 1])
    right, longer = (lambda n: array.array("i", [0] * n)), array.array("i", [0] * 3)
    with pytest.raises(ValueError, match="another size"):
        _calarith._from_jdn_buffers(jdns, right(2), right(2), longer, "G")
    with pytest.raises(ValueError, match="another size"):
        _calarith._to_jdn_buffers(jdns, jdns, jdns, right(2), longer, "G")
    with pytest.raises(ValueError, match="same length"):
        _calarith._to_jdn_buffers(jdns, jdns, longer, right(2), right(2), "G")
    with pytest.raises(ValueError, match="same length"):
        calarith.to_jdn_array(jdns, jdns, longer)


def test_array_module_arrays_of_every_integer_code():
    for code in "bBhHiIlLqQ":
        jdns = array.array(code, [0, 1, 100])
        years, months, days = calarith.from_jdn_array(jdns, J)
        assert isinstance(years, array.array) and years.typecode == "i"
        assert [(y, m, d) for y, m, d in zip(years, months, days)] == \
            [tuple(calarith.from_jdn(j, J))[:3] for j in (0, 1, 100)], code
    # Only bytes-like objects of bytes are raw int32 values.
    raw_bytes = array.array("i", [2452999]).tobytes()
    for data in (raw_bytes, bytearray(raw_bytes), memoryview(raw_bytes)):
        assert list(calarith.from_jdn_array(data)[0]) == [2003], type(data)


def test_bools_are_no_numbers_of_dates():
    for value in (True, False):
        with pytest.raises(TypeError, match="not bool"):
            calarith.from_jdn(value)
        with pytest.raises(TypeError, match="not bool"):
            calarith.to_jdn(2003, 12, value)


@needs_numpy
def test_numpy_integer_scalars_are_integers():
    assert calarith.from_jdn(numpy.int64(2452999)).year == 2003
    for kind in (numpy.int8, numpy.uint16, numpy.int32, numpy.uint64):
        assert calarith.to_jdn(kind(100), kind(1), kind(1)) == \
            calarith.to_jdn(100, 1, 1)
        assert calarith.weekday(kind(5)) == calarith.weekday(5)
    with pytest.raises(OverflowError):
        calarith.from_jdn(numpy.int64(2**31))
    for value in (numpy.float64(5), numpy.bool_(True)):
        with pytest.raises(TypeError):
            calarith.from_jdn(value)


@needs_numpy
def test_large_arrays_let_other_threads_run():
    """A large array is converted without the GIL: while one thread is
    inside the call, the main thread's Python code keeps running."""
    import time
    jdns = numpy.arange(20_000_000, dtype=numpy.int32)
    span = []

    def convert():
        begin = time.perf_counter()
        calarith.from_jdn_array(jdns)
        span.extend((begin, time.perf_counter()))

    worker = threading.Thread(target=convert)
    worker.start()
    ticks = []
    while worker.is_alive():
        ticks.append(time.perf_counter())
    worker.join()
    begin, end = span
    points = [begin] + [t for t in ticks if begin < t < end] + [end]
    gap = max(b - a for a, b in zip(points, points[1:]))
    # With the GIL held through the conversion (most of a second here),
    # this thread would stand still that long; without it, it only waits
    # for the GIL's switches around the call (5 ms each), a machine busy
    # elsewhere allowed for.
    print(f"longest wait of the main thread: {gap * 1000:.1f} ms")
    assert gap < 0.1


@needs_numpy
def test_threads_convert_in_parallel():
    jdns = numpy.arange(-2**31, -2**31 + 400000, dtype=numpy.int32)
    expected = calarith.from_jdn_array(jdns, J)
    results = [None] * 4

    def work(k):
        results[k] = calarith.from_jdn_array(jdns, J)

    threads = [threading.Thread(target=work, args=(k,)) for k in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for r in results:
        assert all((a == b).all() for a, b in zip(r, expected))


def test_no_leak_over_a_million_calls():
    member = Calendar.JULIAN
    refs = sys.getrefcount(member)
    tracemalloc.start()
    calarith.from_jdn(0, member)
    before, _ = tracemalloc.get_traced_memory()
    for jdn in range(1000000):
        calarith.from_jdn(jdn, member)
        calarith.to_jdn(2003, 12, 25, member)
        if jdn % 10 == 0:
            try:
                calarith.to_jdn(2003, 2, 30)
            except ValueError:
                pass
    after, _ = tracemalloc.get_traced_memory()
    tracemalloc.stop()
    assert sys.getrefcount(member) == refs
    assert after - before < 10000


def test_raw_calls_and_arrays_release_what_they_take():
    """A reference kept by a raw call that returns a tuple, a buffer export
    never released, or a grouping buffer never freed, shows as blocks that
    stay allocated, or as an array that can no longer be resized."""
    r = raw.DateRecord(2003, 12, 25, ord("G"))
    other = raw.DateRecord(2003, 1, 1, ord("G"))
    jdns = array.array("i", range(2452999, 2452999 + 16))
    years, months, days = (array.array("i", [0] * 16) for _ in range(3))

    def calls():
        raw.jdn_to_euro_date(r)
        raw.days_elapsed(r, other, [0])
        raw.str_to_date(b"12/25/2003", 0, r, ord("G"))
        raw.separate_thousands(b"1234567", ord(","), bytearray(b" " * 9))
        calarith.from_jdn_array(jdns)
        calarith.to_jdn_array(years, months, days)
        calarith.group("-1234567")

    calls()
    # Whatever earlier tests left to the cyclic collector is freed first,
    # and the collector is held off during the loop: else it could free
    # their garbage there, and so hide blocks that the calls keep.
    gc.collect()
    gc.disable()
    try:
        before = sys.getallocatedblocks()
        for _ in range(20000):
            calls()
        gc.collect()
        assert sys.getallocatedblocks() - before < 100
    finally:
        gc.enable()
    # Every buffer export ended with its call: the arrays resize.
    for a in (jdns, years, months, days):
        a.append(0)
        a.pop()


def test_date_is_made_only_of_a_date_that_exists():
    assert tuple(calarith.Date(2003, 12, 25)) == (2003, 12, 25, G)
    assert calarith.Date(year=2003, month=12, day=12, calendar="julian") == \
        calarith.Date((2003, 12, 12, J))
    for args, error in [((2003, 2, 30), ValueError),
                        ((5874898, 6, 4), OverflowError),
                        ((2003, 12, 25, "X"), ValueError),
                        ((2003.0, 12, 25), TypeError),
                        ((2003, 12), TypeError),
                        (((2003, 2, 30, G),), ValueError)]:
        with pytest.raises(error):
            calarith.Date(*args)
    date = calarith.Date(2003, 12, 25)
    with pytest.raises(AttributeError):
        date.year = 2004
    import pickle
    assert pickle.loads(pickle.dumps(date)) == date
    assert type(pickle.loads(pickle.dumps(date))) is calarith.Date
    # A Date comes back in its own calendar: equal dates of another
    # calendar would pass the comparison above.
    for calendar in (G, J, A):
        d = calarith.from_jdn(2452999, calendar)
        assert tuple(pickle.loads(pickle.dumps(d))) == tuple(d), calendar


def test_dates_are_equal_by_fields_and_calendar_ordered_by_day():
    julian, gregorian = calarith.Date(2003, 12, 12, J), \
        calarith.Date(2003, 12, 25, G)
    selvine = calarith.from_jdn(2452999, A)
    # One day in three calendars: three values, one day.
    assert julian != gregorian and len({julian, gregorian, selvine}) == 3
    assert julian.same_day(gregorian) and selvine.same_day(julian)
    assert not gregorian.same_day(calarith.Date(2003, 12, 26))
    with pytest.raises(TypeError, match="must be a Date"):
        gregorian.same_day((2003, 12, 25, G))
    # As its tuple: equal to it, with its hash.
    assert gregorian == (2003, 12, 25, G) and gregorian == (2003, 12, 25, "G")
    assert hash(gregorian) == hash((2003, 12, 25, G))
    assert gregorian != (2003, 12, 25, J) and julian != (2003, 12, 12, G)
    assert calarith.from_jdn(0) == (-4713, 11, 24, "G")
    # By day, then G, J, A; later day first whatever the fields.
    assert calarith.Date(2003, 12, 13, J) > gregorian > calarith.Date(2003, 12, 24)
    assert sorted([selvine, julian, gregorian]) == [gregorian, julian, selvine]
    with pytest.raises(TypeError):
        gregorian < (2003, 12, 26, G)


@settings(max_examples=300, deadline=None)
@given(st.lists(st.tuples(st.integers(-2**31, 2**31 - 1),
                          st.sampled_from([G, J, A])), min_size=1,
                max_size=20))
def test_dates_sort_as_their_day_numbers(days):
    rank = {G: 0, J: 1, A: 2}
    dates = [calarith.from_jdn(jdn, calendar) for jdn, calendar in days]
    assert [(d.jdn, rank[d.calendar]) for d in sorted(dates)] == \
        sorted((jdn, rank[c]) for jdn, c in days)
    for (a, c), x in zip(days, dates):
        for (b, k), y in zip(days, dates):
            same = (a, c) == (b, k)
            assert (x < y, x == y, x.same_day(y)) == \
                ((a, rank[c]) < (b, rank[k]), same, a == b)
            assert hash(x) == hash(y) or not same


def test_datetime_conversions_refuse_what_is_no_date():
    for value in ("2003-12-25", 2452999, None, (2003, 12, 25)):
        with pytest.raises(TypeError, match="must be a datetime.date"):
            calarith.jdn_of(value)
    for value in ("2452999", 2452999.0, True, None):
        with pytest.raises(TypeError, match="jdn must be an int"):
            calarith.date_of(value)


def test_the_docstrings_examples():
    import doctest
    runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
    parser = doctest.DocTestParser()
    globs = {name: getattr(calarith, name) for name in calarith.__all__}
    globs["calarith"] = calarith
    tested = 0
    documented = [("calarith", calarith)] + list(globs.items())
    try:
        import importlib
        importlib.import_module("dask.array")
        globs["numpy"] = numpy
        documented.append(("calarith.dask",
                           importlib.import_module("calarith.dask")))
    except ImportError:
        pass
    for name, obj in documented:
        doc = getattr(obj, "__doc__", None)
        if not isinstance(doc, str) or ">>>" not in doc:
            continue
        runner.run(parser.get_doctest(doc, dict(globs), name, None, 0))
        tested += 1
    assert tested >= 2 and runner.failures == 0, runner.summarize()
    assert runner.tries >= 2


def test_the_extension_stands_on_its_own():
    """Multi-phase initialisation: a second instance of the C module, made
    from its own file, has its own Calendar and Date and needs no set-up
    from the Python layer."""
    import importlib.util
    from calarith import _calarith
    spec = importlib.util.spec_from_file_location("calarith._calarith",
                                                  _calarith.__file__)
    again = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(again)
    date = again.from_jdn(2452999, "J")
    assert type(date) is again.Date and type(date) is not calarith.Date
    assert date.calendar is again.Calendar.JULIAN and date.jdn == 2452999
    assert repr(Calendar.JULIAN) == "<Calendar.JULIAN: 'J'>"
    assert str(Calendar.JULIAN) == "J" and Calendar("A") is A
    import pickle
    assert pickle.loads(pickle.dumps(Calendar.SELVINE)) is A



try:
    import pandas
except ImportError:
    pandas = None
needs_pandas = pytest.mark.skipif(pandas is None, reason="pandas is not installed")


@needs_pandas
def test_pandas_nullable_integers_keep_their_missing_values():
    # What read_csv(..., dtype="Int64") and SQL readers give.
    jdns = pandas.Series([2452999, None, 0], dtype="Int64", index=[5, 6, 7])
    years, months, days = calarith.from_jdn_array(jdns, J)
    for out in (years, months, days):
        assert str(out.dtype) == "Int32" and list(out.index) == [5, 6, 7]
        assert out.isna().tolist() == [False, True, False]
    assert years[5] == 2003 and months[5] == 12 and days[5] == 12
    assert (years[7], months[7], days[7]) == (-4712, 1, 1)
    # No missing value at all: the same, not "not items of format 'O'".
    full = calarith.from_jdn_array(pandas.Series([2452999, 0], dtype="Int64"))
    assert full[0].tolist() == [2003, -4713]
    # to_jdn_array: a date missing in any of its fields is missing.
    jdn, valid = calarith.to_jdn_array(
        pandas.Series([2003, 2003, None], dtype="Int64"),
        pandas.Series([12, None, 1], dtype="Int32"),
        numpy.array([25, 1, 1]))
    assert jdn.isna().tolist() == [False, True, True]
    assert jdn[0] == 2452999 and valid[0] == 1 and valid.isna()[1]


@needs_numpy
def test_masked_arrays_keep_their_mask():
    jdns = numpy.ma.array([2452999, 0, 1], mask=[False, True, False])
    years, months, days = calarith.from_jdn_array(jdns)
    for out in (years, months, days):
        assert isinstance(out, numpy.ma.MaskedArray)
        assert out.mask.tolist() == [False, True, False]
    assert years[0] == 2003 and years[2] == -4713
    # The masked item is never converted: a value outside 32 bits there is
    # no error.
    wild = numpy.ma.array(numpy.array([2452999, 2**40]), mask=[False, True])
    assert calarith.from_jdn_array(wild)[0][0] == 2003
    jdn, valid = calarith.to_jdn_array(
        numpy.ma.array([2003, 2003], mask=[False, True]),
        numpy.array([12, 12]), numpy.array([25, 25]))
    assert jdn.mask.tolist() == [False, True] and jdn[0] == 2452999


@needs_numpy
def test_datetime64_days_both_ways():
    days = numpy.array(["2003-12-25", "1970-01-01", "-4713-11-24"],
                       dtype="datetime64[D]")
    jdns = calarith.jdn_of(days)
    assert jdns.dtype == numpy.int32 and jdns.tolist() == [2452999, 2440588, 0]
    assert (calarith.date_of(jdns) == days).all()
    assert calarith.date_of(jdns).dtype == numpy.dtype("datetime64[D]")
    with pytest.raises(ValueError, match="NaT"):
        calarith.jdn_of(numpy.array(["NaT"], dtype="datetime64[D]"))
    with pytest.raises(TypeError, match="not datetime64 dates: jdn_of"):
        calarith.from_jdn_array(days)
    if pandas is not None:
        index = pandas.DatetimeIndex(["2003-12-25", None])
        got = calarith.jdn_of(index)
        assert str(got.dtype) == "Int32" and got.isna().tolist() == [False, True]
        series = pandas.Series(pandas.to_datetime(["2000-01-01"]), index=[9])
        assert calarith.jdn_of(series)[9] == 2451545
        back = calarith.date_of(pandas.Series([2451545, None], dtype="Int64"))
        assert str(back[0]) == "2000-01-01" and numpy.isnat(back[1])


@needs_numpy
def test_numpy_bools_are_no_day_numbers():
    for value in (numpy.bool_(True), numpy.bool_(False), True):
        with pytest.raises(TypeError, match="bool"):
            calarith.date_of(value)
