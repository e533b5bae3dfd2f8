# SPDX-License-Identifier: MIT
"""calarith's cell functions for LibreOffice Calc: the add-in's component.

Calc finds the functions through the add-in's configuration
(CalcAddIns.xcu) and calls these methods of the service
org.calarith.calc.Calarith, which a Basic macro can also create
(createUnoService).  Each method hands its arguments to the native library
of this platform (native/TREE/calarith_calc.so or .dll, C on the calarith
library), which decides every answer; a failure comes back as an
exception, which Calc shows as an error value:
  IllegalArgumentException  Err:502: a date that does not exist or has no
                            32-bit day number, an unknown calendar or
                            order, digits that are no integer;
  RuntimeException          #VALUE!: a text that the parser refuses, or no
                            native library for this platform.
"""
import ctypes
import os
import platform
import sys

import uno
import unohelper
from com.sun.star.lang import IllegalArgumentException, XServiceInfo
from com.sun.star.uno import RuntimeException
from org.calarith.calc import XCalarith

IMPLEMENTATION = "org.calarith.calc.Calarith"
SERVICES = ("com.sun.star.sheet.AddIn", IMPLEMENTATION)
BAD_ARGUMENT, NOT_A_DATE = 1, 2
MESSAGE_SIZE = 160
ISO_SIZE = 36
GROUP_SIZE = 1024


def _tree():
    """The folder of native/ for this process: OS, processor, pointer."""
    machine = platform.machine().lower()
    wide = sys.maxsize > 2**32
    if sys.platform.startswith("linux") and wide:
        return {"x86_64": "linux-x86_64", "amd64": "linux-x86_64",
                "aarch64": "linux-aarch64", "arm64": "linux-aarch64"}.get(
                    machine)
    if sys.platform == "win32" and wide and machine in ("amd64", "x86_64"):
        return "windows-x86_64"
    return None


def _load():
    tree = _tree()
    name = "calarith_calc.dll" if sys.platform == "win32" else "calarith_calc.so"
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "native", tree or "", name)
    if tree is None or not os.path.exists(path):
        return None, (f"calarith: this extension has no native library for "
                      f"{sys.platform} on {platform.machine()}")
    lib = ctypes.CDLL(path)
    i32, p, n, out = (ctypes.c_int32, ctypes.c_char_p, ctypes.c_size_t,
                      ctypes.POINTER(ctypes.c_int32))
    for name, args in (
            ("to_jdn", [i32, i32, i32, p, n, out, p]),
            ("is_valid", [i32, i32, i32, p, n, out, p]),
            ("from_jdn", [i32, p, n, out, p]),
            ("iso", [i32, p, n, p, p]),
            ("days_between", [i32, i32, i32, p, n, i32, i32, i32, p, n,
                              ctypes.POINTER(ctypes.c_double), p]),
            ("parse", [p, p, n, p, n, out, p, p]),
            ("group", [p, n, p, n, p, n, p])):
        f = getattr(lib, "calarith_calc_" + name)
        f.argtypes, f.restype = args, ctypes.c_int
    for name, args in (("weekday", [i32]), ("selvine_weekday", [i32]),
                       ("timezone", [])):
        f = getattr(lib, "calarith_calc_" + name)
        f.argtypes, f.restype = args, ctypes.c_int32
    return lib, None


_lib, _missing = _load()


def _native():
    if _lib is None:
        raise RuntimeException(_missing, None)
    return _lib


def _text(value, what):
    """An optional text argument as bytes and their count; None (left out,
    or an empty cell) for the default.  Anything but text is refused."""
    if value is None:
        return None, 0
    if isinstance(value, str):
        data = value.encode("utf-8", "surrogatepass")
        return data, len(data)
    raise IllegalArgumentException(
        f"the {what} must be text, not {value!r}", None, 0)


class Calarith(unohelper.Base, XCalarith, XServiceInfo):
    def __init__(self, context):
        self.context = context

    # What the library answered: the value, or the exception Calc shows.
    @staticmethod
    def _check(code, message):
        if code == 0:
            return
        text = message.value.decode("utf-8", "replace")
        if code == NOT_A_DATE:
            raise RuntimeException(text, None)
        raise IllegalArgumentException(text, None, 0)

    def _int_call(self, name, *args):
        out, message = ctypes.c_int32(), ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(getattr(_native(), "calarith_calc_" + name)(
            *args, ctypes.byref(out), message), message)
        return out.value

    def _fields(self, jdn, calendar):
        fields = (ctypes.c_int32 * 3)()
        message = ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(_native().calarith_calc_from_jdn(
            jdn, *_text(calendar, "calendar"), fields, message), message)
        return fields

    def calarithToJdn(self, year, month, day, calendar):
        return self._int_call("to_jdn", year, month, day,
                              *_text(calendar, "calendar"))

    def calarithIsValid(self, year, month, day, calendar):
        return self._int_call("is_valid", year, month, day,
                              *_text(calendar, "calendar"))

    def calarithYear(self, jdn, calendar):
        return self._fields(jdn, calendar)[0]

    def calarithMonth(self, jdn, calendar):
        return self._fields(jdn, calendar)[1]

    def calarithDay(self, jdn, calendar):
        return self._fields(jdn, calendar)[2]

    def calarithIsoDate(self, jdn, calendar):
        text = ctypes.create_string_buffer(ISO_SIZE)
        message = ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(_native().calarith_calc_iso(
            jdn, *_text(calendar, "calendar"), text, message), message)
        return text.value.decode()

    def calarithWeekday(self, jdn):
        return _native().calarith_calc_weekday(jdn)

    def calarithSelvineWeekday(self, jdn):
        return _native().calarith_calc_selvine_weekday(jdn)

    def calarithDaysBetween(self, year1, month1, day1, year2, month2, day2,
                            calendar1, calendar2):
        first = _text(calendar1, "calendar")
        second = first if calendar2 is None else _text(calendar2, "calendar")
        out = ctypes.c_double()
        message = ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(_native().calarith_calc_days_between(
            year1, month1, day1, *first, year2, month2, day2, *second,
            ctypes.byref(out), message), message)
        return out.value

    def _parse(self, text, order, calendar):
        jdn, letter = ctypes.c_int32(), ctypes.create_string_buffer(1)
        message = ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(_native().calarith_calc_parse(
            text.encode("utf-8", "surrogatepass"), *_text(order, "order"),
            *_text(calendar, "calendar"), ctypes.byref(jdn), letter, message),
            message)
        return jdn.value, letter.raw.decode()

    def calarithParse(self, text, order, calendar):
        return self._parse(text, order, calendar)[0]

    def calarithParseCalendar(self, text, order, calendar):
        return self._parse(text, order, calendar)[1]

    def calarithGroup(self, digits, separator):
        # A number cell gives its integer's digits; a fraction, or a number
        # beyond what a double holds exactly, is no integer to group.
        if isinstance(digits, float):
            if not digits.is_integer() or abs(digits) >= 2.0**53:
                raise IllegalArgumentException(
                    f"not an integer: {digits!r}", None, 0)
            digits = str(int(digits))
        data, length = _text(digits, "digits")
        if data is None:
            data, length = b"", 0
        text = ctypes.create_string_buffer(GROUP_SIZE)
        message = ctypes.create_string_buffer(MESSAGE_SIZE)
        self._check(_native().calarith_calc_group(
            data, length, *_text(separator, "separator"), text, GROUP_SIZE,
            message), message)
        return text.value.decode()

    def calarithTimezone(self):
        return _native().calarith_calc_timezone()

    # XServiceInfo
    def getImplementationName(self):
        return IMPLEMENTATION

    def supportsService(self, name):
        return name in SERVICES

    def getSupportedServiceNames(self):
        return SERVICES


g_ImplementationHelper = unohelper.ImplementationHelper()
g_ImplementationHelper.addImplementation(Calarith, IMPLEMENTATION, SERVICES)
