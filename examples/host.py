#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""A Python host of calarith through ctypes, on Linux (CDLL) or Windows
(WinDLL, the decorated __stdcall names of the 32-bit DLL).

    python3 host.py [path of libcalarith.so or calarith.dll]
"""
import ctypes
import os
import sys


class DateRecord(ctypes.Structure):
    """The 24-byte date_record: six 32-bit fields, no padding."""
    _fields_ = [("year", ctypes.c_int32), ("month", ctypes.c_int32),
                ("day", ctypes.c_int32), ("calendar", ctypes.c_int32),
                ("jdn", ctypes.c_int32), ("valid", ctypes.c_int32)]


assert ctypes.sizeof(DateRecord) == 24

# Argument bytes of each function: the N of its 32-bit Windows name _name@N.
ARG_BYTES = {"euro_date_to_jdn": 4, "jdn_to_euro_date": 4,
             "selvine_date_is_valid": 4, "selvine_date_to_jdn": 4,
             "jdn_to_selvine_date": 4, "euro_day_of_week": 4,
             "days_elapsed": 12, "str_to_date": 16,
             "separate_thousands": 12, "get_timezone": 0}


def load(path):
    if os.name == "nt":
        dll = ctypes.WinDLL(path)
        wide = ctypes.sizeof(ctypes.c_void_p) == 8  # 64-bit: plain names
        name = (lambda f: f) if wide else (lambda f: f"_{f}@{ARG_BYTES[f]}")
    else:
        dll = ctypes.CDLL(path)
        name = lambda f: f
    fn = {f: getattr(dll, name(f)) for f in ARG_BYTES}
    record = ctypes.POINTER(DateRecord)
    i32 = ctypes.c_int32
    fn["euro_date_to_jdn"].argtypes = [record]
    fn["jdn_to_euro_date"].argtypes = [record]
    fn["jdn_to_euro_date"].restype = record
    fn["jdn_to_selvine_date"].argtypes = [record]
    fn["euro_day_of_week"].argtypes = [i32]
    fn["days_elapsed"].argtypes = [record, record, ctypes.POINTER(i32)]
    fn["str_to_date"].argtypes = [ctypes.c_char_p, i32, record, i32]
    fn["separate_thousands"].argtypes = [ctypes.c_char_p, i32, ctypes.c_char_p]
    for f in fn.values():
        if f.restype is not record:
            f.restype = i32
    return fn


def main():
    default = "calarith.dll" if os.name == "nt" else "libcalarith.so"
    lib = load(sys.argv[1] if len(sys.argv) > 1 else default)

    d = DateRecord(2003, 12, 25, ord("G"), 0, 0)
    jdn = lib["euro_date_to_jdn"](ctypes.byref(d))
    print(f"2003-12-25 is day {jdn}, weekday {lib['euro_day_of_week'](jdn)}")

    parsed = DateRecord()
    status = lib["str_to_date"](b"25.12.2003", 1, ctypes.byref(parsed), ord("g"))
    print(f"str_to_date: status {status}, jdn {parsed.jdn}")

    selvine = DateRecord(0, 0, 0, ord("A"), jdn, 0)
    weekday = lib["jdn_to_selvine_date"](ctypes.byref(selvine))
    print(f"selvine {selvine.year}-{selvine.month:02}-{selvine.day:02}, "
          f"weekday {weekday}")

    buffer = ctypes.create_string_buffer(b" " * 16)
    lib["separate_thousands"](b"1234567", ord(","), buffer)
    print(f"grouped {buffer.value.decode()}")

    ok = (jdn == 2452999 and status == 0 and parsed.jdn == jdn and
          (selvine.year, selvine.month, selvine.day, weekday) ==
          (10522, 10, 31, 4) and buffer.value == b"1,234,567")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
