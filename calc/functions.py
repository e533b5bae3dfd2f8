# SPDX-License-Identifier: MIT
"""The Calc add-in's cell functions, once: each one's method in the
component, its name in a sheet, its category, what it returns and its
arguments, with the texts that Calc's Function Wizard shows.  pack.py
writes the interface (IDL) and the add-in's configuration (CalcAddIns.xcu)
from this table; the tests hold the component and the sample sheet to it.

An argument of type "any" is optional in a sheet: left out (or an empty
cell) it takes the default its text names.  Integers ("long") are
converted by Calc as its own functions convert them: truncated toward
zero, an empty cell 0, a number outside 32 bits Err:502.
"""

CALENDAR = ("calendar", "any",
            "The calendar: G (Gregorian, the default), J (Julian) or A "
            "(selvine), or its name")
JDN = ("jdn", "long", "A Julian Day Number (a whole number of 32 bits)")
DATE = [("year", "long", "The year (0 is 1 BC, -1 is 2 BC)"),
        ("month", "long", "The month (1-12; selvine 1-10)"),
        ("day", "long", "The day of the month")]


DATES = [(name + n, kind, text.replace("The ", f"The {which} date's ", 1))
         for n, which in (("1", "first"), ("2", "second"))
         for name, kind, text in DATE]


# method, name in a sheet, category, returns, description, arguments
FUNCTIONS = [
    ("calarithToJdn", "CALARITH.TOJDN", "Date&Time", "long",
     "The Julian Day Number of a date; Err:502 when the date does not "
     "exist or its day number lies outside 32 bits",
     DATE + [CALENDAR]),
    ("calarithYear", "CALARITH.YEAR", "Date&Time", "long",
     "The year of a Julian Day Number's date in a calendar",
     [JDN, CALENDAR]),
    ("calarithMonth", "CALARITH.MONTH", "Date&Time", "long",
     "The month of a Julian Day Number's date in a calendar",
     [JDN, CALENDAR]),
    ("calarithDay", "CALARITH.DAY", "Date&Time", "long",
     "The day of the month of a Julian Day Number's date in a calendar",
     [JDN, CALENDAR]),
    ("calarithIsoDate", "CALARITH.ISODATE", "Date&Time", "string",
     "A Julian Day Number's date in a calendar as text, YYYY-MM-DD",
     [JDN, CALENDAR]),
    ("calarithIsValid", "CALARITH.ISVALID", "Date&Time", "long",
     "1 when the date exists in its calendar and has a 32-bit Julian Day "
     "Number, else 0",
     DATE + [CALENDAR]),
    ("calarithWeekday", "CALARITH.WEEKDAY", "Date&Time", "long",
     "The weekday of a Julian Day Number: 0 Sunday to 6 Saturday",
     [JDN]),
    ("calarithSelvineWeekday", "CALARITH.SELVINEWEEKDAY", "Date&Time", "long",
     "The selvine weekday of a Julian Day Number, 0 to 5",
     [JDN]),
    ("calarithDaysBetween", "CALARITH.DAYSBETWEEN", "Date&Time", "double",
     "The days from the second date to the first (positive when the first "
     "is later), exact for any two dates",
     DATES +
     [("calendar1", "any", "The first date's calendar: G (the default), "
       "J or A, or its name"),
      ("calendar2", "any", "The second date's calendar; the first date's "
       "when left out")]),
    ("calarithParse", "CALARITH.PARSE", "Date&Time", "long",
     "The Julian Day Number of a date written as three numbers, such as "
     "12/25/2003; #VALUE! when the text is no date",
     [("text", "string", "The date as text"),
      ("order", "any", "The order of its numbers: mdy (the default), dmy "
       "or ymd"),
      ("calendar", "any", "Its calendar: G (the default), J, A, or auto to "
       "read the letter after the date in the text")]),
    ("calarithParseCalendar", "CALARITH.PARSECALENDAR", "Date&Time", "string",
     "The calendar letter (G, J or A) of a date written as three numbers: "
     "with auto, the letter after the date in the text",
     [("text", "string", "The date as text"),
      ("order", "any", "The order of its numbers: mdy (the default), dmy "
       "or ymd"),
      ("calendar", "any", "Its calendar: G (the default), J, A or auto")]),
    ("calarithGroup", "CALARITH.GROUP", "Text", "string",
     "An integer's digits with a separator between each group of three, "
     "from the right: 1234567 gives 1,234,567",
     [("digits", "any", "The integer: a number or its digits as text, with "
       "an optional leading -"),
      ("separator", "any", "One character; a comma when left out")]),
    ("calarithTimezone", "CALARITH.TIMEZONE", "Date&Time", "long",
     "Seconds west of UTC of the local standard time (daylight saving "
     "left out): 18000 in New York, -3600 in Berlin",
     []),
]

MODULE = "org.calarith.calc"
INTERFACE = "XCalarith"
SERVICE = MODULE + ".Calarith"
