/* SPDX-License-Identifier: MIT */
/* calarith's functions for Python: the conversions one call each, in the
 * manner of CPython's own _datetime (fast-call argument parsing, the
 * standard exception types), whole buffers of 32-bit integers converted
 * without the GIL, and the record-level calls of calarith.raw.  Built on
 * the library's static archive and its public header only.  This file is
 * the functions and the module; the other parts are named in
 * _calarith.h. */
#include "_calarith.h"

/* Drops the weekday that calarith_host_date_of_jdn returns, since from_jdn wants only the year,
   month and day left in the record. */
static void date_of_jdn(int32_t jdn, int letter, date_record *r) {
  calarith_host_date_of_jdn(jdn, letter, r);
}

/* CPython takes the text up to the "--" line as the function's signature for help() and inspect,
   with $module standing for the bound first argument, and leaves it out of __doc__. The names and
   defaults here must be kept in step with the parsing code by hand. */
PyDoc_STRVAR(
    to_jdn_doc,
    "to_jdn($module, year, month, day, calendar='G')\n--\n\n"
    "The Julian Day Number of a date of the Gregorian ('G'), Julian ('J') or\n"
    "selvine ('A') calendar.  Raises ValueError for a date that does not\n"
    "exist, OverflowError for one whose day number does not fit in 32 bits.");

/* The arguments (year, month, day, calendar='G') of a fast call, into a
 * record's year, month, day and calendar; 0 with an exception set. */
static int date_arguments(PyObject *const *args, Py_ssize_t nargs,
                          PyObject *kwnames, const char *name, date_record *r) {
  static const char *const names[4] = {"year", "month", "day", "calendar"};
  PyObject *p[4], *cal;
  int letter = 'G';
  /* Of the four parameters the first three are required, so p[0] to p[2] are non-NULL after this
     call and only p[3] can be NULL. */
  if (!parse_args(args, nargs, kwnames, name, names, 4, 3, p)) return 0;
  cal = p[3];
  if (!int32_of(p[0], "year", &r->year) ||
      !int32_of(p[1], "month", &r->month) || !int32_of(p[2], "day", &r->day))
    return 0;
  /* A calendar left out keeps 'G'. A calendar given as None is not NULL, so it reaches calendar_of
     and is a TypeError, not the default. The 0 refuses 'auto', as there is no text here to take a
     letter from. */
  if (cal && !(letter = calendar_of(cal, 0))) return 0;
  r->calendar = letter;
  return 1;
}

static PyObject *to_jdn(PyObject *module, PyObject *const *args,
                        Py_ssize_t nargs, PyObject *kwnames) {
  date_record r;
  int32_t jdn;
  (void)module;
  /* Both calls set their own exception on failure, and the || keeps jdn_of_fields from reading the
     record before date_arguments has filled it. */
  if (!date_arguments(args, nargs, kwnames, "to_jdn", &r) ||
      !jdn_of_fields(r.year, r.month, r.day, r.calendar, &jdn))
    return NULL;
  return PyLong_FromLong(jdn);
}

PyDoc_STRVAR(
    from_jdn_doc,
    "from_jdn($module, jdn, calendar='G')\n--\n\n"
    "The date of a Julian Day Number in the Gregorian ('G'), Julian ('J') or\n"
    "selvine ('A') calendar, as Date(year, month, day, calendar).  Every\n"
    "32-bit day number has one; OverflowError outside 32 bits.");

static PyObject *from_jdn(PyObject *module, PyObject *const *args,
                          Py_ssize_t nargs, PyObject *kwnames) {
  static const char *const names[2] = {"jdn", "calendar"};
  PyObject *p[2], *cal;
  int32_t jdn;
  int letter = 'G';
  date_record r;
  (void)module;
  if (!parse_args(args, nargs, kwnames, "from_jdn", names, 2, 1, p))
    return NULL;
  cal = p[1];
  if (!int32_of(p[0], "jdn", &jdn)) return NULL;
  /* The letter is settled before the conversion, and new_date below is given this same letter. The
     day number is checked first, so a call with both arguments wrong reports jdn. */
  if (cal && !(letter = calendar_of(cal, 0))) return NULL;
  date_of_jdn(jdn, letter, &r);
  return new_date(state_of(module), r.year, r.month, r.day, letter);
}

PyDoc_STRVAR(
    is_valid_doc,
    "is_valid($module, year, month, day, calendar='G')\n--\n\n"
    "Whether the date exists in the calendar and has a 32-bit day number.");

/* Answers False only for a date that reads as three 32-bit integers. A month of 13 gives False,
   while a float, a bool or a year of 2**31 raises as in to_jdn, because date_arguments is shared. */
static PyObject *is_valid(PyObject *module, PyObject *const *args,
                          Py_ssize_t nargs, PyObject *kwnames) {
  date_record r = {0, 0, 0, 0, 0, 0};
  (void)module;
  if (!date_arguments(args, nargs, kwnames, "is_valid", &r)) return NULL;
  /* Gregorian and Julian dates share one library function, which has the record's calendar letter
     to tell them apart; selvine dates have their own. Here its day number is not used, only the
     valid field it leaves. */
  if (r.calendar == 'A')
    selvine_date_to_jdn(&r);
  else
    euro_date_to_jdn(&r);
  return PyBool_FromLong(r.valid);
}

PyDoc_STRVAR(
    parse_doc,
    "parse($module, text, order='mdy', calendar='G')\n--\n\n"
    "The date that a text names, read by the library's parser: three\n"
    "numbers separated by '/', '-' or '.' in the order given ('mdy', 'dmy'\n"
    "or 'ymd'), in the calendar given or, with calendar='auto', the one\n"
    "whose letter follows in the text (G, J or A; Gregorian when none\n"
    "does).  Raises ValueError with the library's reason for a text that\n"
    "is no date.\n\n"
    "    >>> parse('25.12.2003 j', order='dmy', calendar='auto').jdn\n"
    "    2453012");

static PyObject *parse(PyObject *module, PyObject *const *args,
                       Py_ssize_t nargs, PyObject *kwnames) {
  static const char *const names[3] = {"text", "order", "calendar"};
  PyObject *p[3];
  Py_ssize_t length, order_length;
  int order = 0, letter = 'G';
  (void)module;
  if (!parse_args(args, nargs, kwnames, "parse", names, 3, 1, p)) return NULL;
  if (!PyUnicode_Check(p[0])) {
    type_error("text", "a str", p[0]);
    return NULL;
  }
  if (p[1] != NULL) {
    /* Three cases meet here. A str with a UTF-8 form goes to the library; a str without one leaves
       o NULL with an exception set, which is passed on; anything else, None included, leaves o
       NULL with no exception, becomes order -1 and gets the ValueError below. */
    const char *o = PyUnicode_Check(p[1])
                        ? PyUnicode_AsUTF8AndSize(p[1], &order_length)
                        : NULL;
    if (o == NULL && PyErr_Occurred()) return NULL;
    order = o ? calarith_host_order(o, (size_t)order_length) : -1;
    if (order < 0) {
      PyErr_Format(PyExc_ValueError,
                   "unknown order %R: use 'mdy', 'dmy' or 'ymd'", p[1]);
      return NULL;
    }
  }
  /* The 1 admits 'auto' as well, which lets the text name its own calendar. */
  if (p[2] != NULL && !(letter = calendar_of(p[2], 1))) return NULL;
  /* As UTF-8 every character past ASCII is bytes of 128 and more, which
   * end a date as the library reads it; a NUL would end the C string
   * before the text does, so a text that holds one is no date.  Lone
   * surrogates are written as UTF-8 would write them (surrogatepass). */
  PyObject *encoded = NULL;
  /* The UTF-8 form is cached in the str object itself, so this pointer is borrowed, is not freed
     and lasts as long as p[0]. */
  const char *text = PyUnicode_AsUTF8AndSize(p[0], &length);
  if (text == NULL) {
    /* Only a failure to encode has the second way; another error, such as lack of memory, goes to
       the caller unchanged. */
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return NULL;
    PyErr_Clear();
    encoded = PyUnicode_AsEncodedString(p[0], "utf-8", "surrogatepass");
    if (encoded == NULL) return NULL;
    text = PyBytes_AsString(encoded);
    length = PyBytes_Size(encoded);
  }
  /* Starting from the form error means that a text the parser is not given fails just as a
     malformed one does. The text '1/2/2003' followed by NUL and 'x' has length 10 but strlen 8, so
     the call is skipped and this status stands. */
  int32_t status = CALARITH_ERR_FORM;
  date_record r = {0, 0, 0, 0, 0, 0};
  if ((Py_ssize_t)strlen(text) == length)
    status = calarith_host_parse(text, order, letter, &r);
  /* This must come after the parsing, since text may point into encoded. The error message below
     prints p[0], which does not depend on it. */
  Py_XDECREF(encoded);
  if (status != CALARITH_OK) {
    PyErr_Format(PyExc_ValueError, "%s: %R", calarith_host_status_text(status),
                 p[0]);
    return NULL;
  }
  /* The calendar comes from the record, not from letter: with 'auto' the letter in the text
     decides, and letter holds only what was asked for. */
  return new_date(state_of(module), r.year, r.month, r.day, r.calendar);
}

PyDoc_STRVAR(weekday_doc,
             "weekday($module, jdn)\n--\n\n"
             "The seven-day weekday of a day number: 0 Sunday to 6 Saturday.");

/* The one argument jdn of a fast call, by position or keyword. */
static int jdn_argument(PyObject *const *args, Py_ssize_t nargs,
                        PyObject *kwnames, const char *name, int32_t *jdn) {
  static const char *const names[1] = {"jdn"};
  PyObject *p[1];
  /* The common call, one positional argument, goes straight to the integer check; a keyword or a
     wrong count goes to parse_args, which words the errors. */
  if (nargs == 1 && kwnames == NULL) return int32_of(args[0], "jdn", jdn);
  return parse_args(args, nargs, kwnames, name, names, 1, 1, p) &&
         int32_of(p[0], "jdn", jdn);
}

static PyObject *weekday(PyObject *module, PyObject *const *args,
                         Py_ssize_t nargs, PyObject *kwnames) {
  int32_t jdn;
  (void)module;
  if (!jdn_argument(args, nargs, kwnames, "weekday", &jdn)) return NULL;
  return PyLong_FromLong(euro_day_of_week(jdn));
}

PyDoc_STRVAR(
    selvine_weekday_doc,
    "selvine_weekday($module, jdn)\n--\n\n"
    "The five-day selvine weekday of a day number, 1 to 5, or 0 on the\n"
    "intercalary day.");

static PyObject *selvine_weekday(PyObject *module, PyObject *const *args,
                                 Py_ssize_t nargs, PyObject *kwnames) {
  int32_t jdn;
  date_record r = {0, 0, 0, 'G', 0, 0};
  (void)module;
  if (!jdn_argument(args, nargs, kwnames, "selvine_weekday", &jdn)) return NULL;
  r.jdn = jdn;
  /* The library takes its day number from r.jdn and returns the weekday as the function's value;
     the date it writes into r is dropped. */
  return PyLong_FromLong(jdn_to_selvine_date(&r));
}

/* ---- The record-level calls of calarith.raw ----------------------------- */

/* A record as a 6-tuple of ints, in and out. */
static int record_of(PyObject *t, date_record *r) {
  static const char *const fields[6] = {"year",     "month", "day",
                                        "calendar", "jdn",   "valid"};
  /* Runs parallel to fields: entry i of the tuple is checked under fields[i] and stored through
     slot[i]. tuple_of must list the members in this same order, or a record would not survive a
     round trip. */
  int32_t *slot[6] = {&r->year,     &r->month, &r->day,
                      &r->calendar, &r->jdn,   &r->valid};
  if (!PyTuple_Check(t) || PyTuple_Size(t) != 6) {
    PyErr_SetString(PyExc_TypeError, "a record is a tuple of 6 ints");
    return 0;
  }
  /* PyTuple_GetItem lends its reference, so there is nothing to release. A bad item leaves the
     record partly filled, and the callers then return without using it. */
  for (int i = 0; i < 6; ++i)
    if (!int32_of(PyTuple_GetItem(t, i), fields[i], slot[i])) return 0;
  return 1;
}
/* Returns a new reference. The calendar goes out as its character code, so 'G' appears in the
   tuple as 71, and goes in the same way. */
static PyObject *tuple_of(const date_record *r) {
  return Py_BuildValue("(iiiiii)", r->year, r->month, r->day, r->calendar,
                       r->jdn, r->valid);
}

PyDoc_STRVAR(
    raw_record_doc,
    "_raw_record(which, record) -> (result, record)\n\n"
    "Calls one of the record functions (0 euro_date_to_jdn, 1\n"
    "jdn_to_euro_date, 2 selvine_date_is_valid, 3 selvine_date_to_jdn, 4\n"
    "jdn_to_selvine_date) on a record given and returned as a 6-tuple.");

static PyObject *raw_record(PyObject *module, PyObject *const *args,
                            Py_ssize_t nargs) {
  date_record r;
  /* jdn_to_euro_date gives no value, so for which = 1 the result in the returned pair is this 0. */
  long which, result = 0;
  (void)module;
  if (nargs != 2 || !PyLong_Check(args[0])) {
    PyErr_SetString(PyExc_TypeError, "_raw_record(which, record)");
    return NULL;
  }
  which = PyLong_AsLong(args[0]);
  if (!record_of(args[1], &r)) return NULL;
  switch (which) {
    case 0:
      result = euro_date_to_jdn(&r);
      break;
    case 1:
      jdn_to_euro_date(&r);
      break;
    case 2:
      result = selvine_date_is_valid(&r);
      break;
    case 3:
      result = selvine_date_to_jdn(&r);
      break;
    case 4:
      result = jdn_to_selvine_date(&r);
      break;
    default:
      PyErr_SetString(PyExc_ValueError, "no such record function");
      return NULL;
  }
  /* N hands the new tuple's reference over to the pair, where O would add one and leak it. If
     tuple_of fails and gives NULL, Py_BuildValue fails too and its exception goes on. */
  return Py_BuildValue("(lN)", result, tuple_of(&r));
}

static PyObject *raw_days_elapsed(PyObject *module, PyObject *const *args,
                                  Py_ssize_t nargs) {
  date_record a, b;
  int32_t status = 0, days;
  (void)module;
  if (nargs != 2 || !record_of(args[0], &a) || !record_of(args[1], &b)) {
    /* record_of has already set an exception that names the bad field; only a wrong number of
       arguments gets here without one. Testing nargs first also keeps args[1] from being read when
       it was not passed. */
    if (!PyErr_Occurred())
      PyErr_SetString(PyExc_TypeError, "_raw_days_elapsed(first, second)");
    return NULL;
  }
  /* Called in a statement of its own because C does not fix the order in which arguments are
     evaluated: status and both records must be read after the library may have changed them. */
  days = days_elapsed(&a, &b, &status);
  return Py_BuildValue("(iiNN)", days, status, tuple_of(&a), tuple_of(&b));
}

/* str_to_date(text: bytes, order, record, letter) -> (status, record) */
static PyObject *raw_str_to_date(PyObject *module, PyObject *const *args,
                                 Py_ssize_t nargs) {
  date_record r;
  int32_t order, letter;
  const char *text;
  (void)module;
  if (nargs != 4 || !PyBytes_Check(args[0])) {
    PyErr_SetString(PyExc_TypeError,
                    "_raw_str_to_date(text: bytes, order, record, letter)");
    return NULL;
  }
  if (!int32_of(args[1], "order", &order) || !record_of(args[2], &r) ||
      !int32_of(args[3], "letter", &letter))
    return NULL;
  text = PyBytes_AsString(args[0]);
  /* The library reads a C string, which would end at the first NUL and silently drop the rest of
     the bytes. */
  if ((Py_ssize_t)strlen(text) != PyBytes_Size(args[0])) {
    PyErr_SetString(PyExc_ValueError, "text holds a NUL byte");
    return NULL;
  }
  int32_t status = str_to_date(text, order, &r, letter);
  return Py_BuildValue("(iN)", status, tuple_of(&r));
}

/* separate_thousands(digits: bytes, separator, buffer: bytes) ->
 * (result, buffer after the call) */
static PyObject *raw_separate_thousands(PyObject *module, PyObject *const *args,
                                        Py_ssize_t nargs) {
  int32_t separator;
  (void)module;
  if (nargs != 3 || !PyBytes_Check(args[0]) || !PyBytes_Check(args[2])) {
    PyErr_SetString(PyExc_TypeError,
                    "_raw_separate_thousands(digits: bytes, separator, "
                    "buffer: bytes)");
    return NULL;
  }
  if (!int32_of(args[1], "separator", &separator)) return NULL;
  const char *digits = PyBytes_AsString(args[0]);
  Py_ssize_t size = PyBytes_Size(args[2]);
  /* Both arguments go to the library as C strings, so each must hold no NUL before its end. */
  if ((Py_ssize_t)strlen(digits) != PyBytes_Size(args[0]) ||
      (Py_ssize_t)strlen(PyBytes_AsString(args[2])) != size) {
    PyErr_SetString(PyExc_ValueError, "digits or buffer hold a NUL byte");
    return NULL;
  }
  /* Bytes objects are immutable, so the library works on a copy. The extra byte is for the final
     NUL, which CPython keeps after the contents of every bytes object: for 3 bytes, 4 are
     allocated and 4 copied. */
  char *buffer = PyMem_Malloc((size_t)size + 1);
  if (buffer == NULL) return PyErr_NoMemory();
  memcpy(buffer, PyBytes_AsString(args[2]), (size_t)size + 1);
  int32_t result = separate_thousands(digits, separator, buffer);
  /* y# copies size bytes whatever they hold, so the caller sees the whole buffer, with any NUL
     written inside it, and the buffer can be freed straight after. The length must be a
     Py_ssize_t, as PY_SSIZE_T_CLEAN in the header requires. */
  PyObject *out = Py_BuildValue("(iy#)", result, buffer, size);
  PyMem_Free(buffer);
  return out;
}

PyDoc_STRVAR(
    timezone_offset_doc,
    "timezone_offset($module, /)\n--\n\n"
    "Seconds to add to local standard time to get UTC (positive west of\n"
    "Greenwich), by the library's rule: TZ as it stood when the library was\n"
    "loaded, else the system's zone; daylight saving time is never included.");

static PyObject *timezone_offset(PyObject *module, PyObject *unused) {
  (void)module;
  (void)unused;
  return PyLong_FromLong(get_timezone());
}

/* The Python layer's share of the host layer: a calendar argument's letter
 * and a parser status's text. */
static PyObject *calendar_letter(PyObject *module, PyObject *const *args,
                                 Py_ssize_t nargs) {
  int letter;
  (void)module;
  if (nargs != 2) {
    PyErr_SetString(PyExc_TypeError, "_calendar_letter(calendar, allow_auto)");
    return NULL;
  }
  letter = calendar_of(args[0], PyObject_IsTrue(args[1]));
  /* A letter of 0 means that calendar_of has set the exception. */
  if (letter == 0) return NULL;
  return PyUnicode_FromOrdinal(letter);
}

static PyObject *version(PyObject *module, PyObject *unused) {
  (void)module;
  (void)unused;
  return PyUnicode_FromString(CALARITH_VERSION_STRING);
}

/* The flags must match each function's real parameters, since the casts hide a mismatch from the
   compiler: METH_FASTCALL passes args and nargs, METH_KEYWORDS adds kwnames, METH_NOARGS passes
   NULL as the second argument. The cast by way of void (*)(void) avoids a warning about
   incompatible function types. The row of NULLs ends the table. */
static PyMethodDef methods[] = {
    {"to_jdn", (PyCFunction)(void (*)(void))to_jdn,
     METH_FASTCALL | METH_KEYWORDS, to_jdn_doc},
    {"from_jdn", (PyCFunction)(void (*)(void))from_jdn,
     METH_FASTCALL | METH_KEYWORDS, from_jdn_doc},
    {"is_valid", (PyCFunction)(void (*)(void))is_valid,
     METH_FASTCALL | METH_KEYWORDS, is_valid_doc},
    {"parse", (PyCFunction)(void (*)(void))parse, METH_FASTCALL | METH_KEYWORDS,
     parse_doc},
    {"weekday", (PyCFunction)(void (*)(void))weekday,
     METH_FASTCALL | METH_KEYWORDS, weekday_doc},
    {"selvine_weekday", (PyCFunction)(void (*)(void))selvine_weekday,
     METH_FASTCALL | METH_KEYWORDS, selvine_weekday_doc},
    {"timezone_offset", timezone_offset, METH_NOARGS, timezone_offset_doc},
    {"_from_jdn_buffers", (PyCFunction)(void (*)(void))from_jdn_buffers,
     METH_FASTCALL, from_jdn_buffers_doc},
    {"_from_jdn_plain", (PyCFunction)(void (*)(void))from_jdn_plain,
     METH_FASTCALL, from_jdn_plain_doc},
    {"_to_jdn_plain", (PyCFunction)(void (*)(void))to_jdn_plain, METH_FASTCALL,
     to_jdn_plain_doc},
    {"_to_jdn_buffers", (PyCFunction)(void (*)(void))to_jdn_buffers,
     METH_FASTCALL, to_jdn_buffers_doc},
    {"_raw_record", (PyCFunction)(void (*)(void))raw_record, METH_FASTCALL,
     raw_record_doc},
    {"_raw_days_elapsed", (PyCFunction)(void (*)(void))raw_days_elapsed,
     METH_FASTCALL, NULL},
    {"_raw_str_to_date", (PyCFunction)(void (*)(void))raw_str_to_date,
     METH_FASTCALL, NULL},
    {"_raw_separate_thousands",
     (PyCFunction)(void (*)(void))raw_separate_thousands, METH_FASTCALL, NULL},
    {"_library_version", version, METH_NOARGS, NULL},
    {"_calendar_letter", (PyCFunction)(void (*)(void))calendar_letter,
     METH_FASTCALL, NULL},
    {NULL, NULL, 0, NULL},
};

/* ---- The module: multi-phase initialisation ----------------------------- */

/* calarith.Calendar, a StrEnum of the three letters, made here so that the
 * module stands on its own. */
static PyObject *make_calendar(void) {
  PyObject *enum_module = PyImport_ImportModule("enum");
  if (enum_module == NULL) return NULL;
  PyObject *str_enum = PyObject_GetAttrString(enum_module, "StrEnum");
  Py_DECREF(enum_module);
  if (str_enum == NULL) return NULL;
  /* Builds ('Calendar', [('GREGORIAN', 'G'), ...]), the arguments of the enum module's functional
     form. The values are given outright because StrEnum's own automatic ones would be the
     lower-cased names. */
  PyObject *args = Py_BuildValue("(s[(ss)(ss)(ss)])", "Calendar", "GREGORIAN",
                                 "G", "JULIAN", "J", "SELVINE", "A");
  /* Without these two names enum would have to work out the module from the calling frame, which a
     call from C does not offer. Pickling needs them, as it finds the class again as
     calarith.Calendar. */
  PyObject *kw =
      Py_BuildValue("{ssss}", "module", "calarith", "qualname", "Calendar");
  /* Either dictionary or tuple may be NULL after a failure; the call is then skipped and the
     releases below serve both outcomes. */
  PyObject *calendar = args && kw ? PyObject_Call(str_enum, args, kw) : NULL;
  Py_XDECREF(args);
  Py_XDECREF(kw);
  Py_DECREF(str_enum);
  PyObject *doc = PyUnicode_FromString(
      "A calendar, as its letter: Calendar.GREGORIAN == 'G'.");
  /* A class without its docstring counts as a failure: Py_CLEAR makes the return value NULL, with
     the exception still set. */
  if (calendar != NULL &&
      (doc == NULL || PyObject_SetAttrString(calendar, "__doc__", doc) != 0))
    Py_CLEAR(calendar);
  Py_XDECREF(doc);
  return calendar;
}

/* Fills the state step by step and returns -1 at the first failure. What the state already holds
   is not released here: CPython zeroes the state at creation, and module_clear drops whatever was
   filled when the failed module is freed. */
static int module_exec(PyObject *module) {
  static const char *const members[3] = {"GREGORIAN", "JULIAN", "SELVINE"};
  module_state *state = state_of(module);
  PyObject *calendar = make_calendar();
  if (calendar == NULL) return -1;
  for (int i = 0; i < 3; ++i) {
    /* The order of members must agree with calendar_index, which maps 'G' to 0, 'J' to 1 and 'A'
       to 2; otherwise Dates would carry the wrong Calendar member. */
    state->calendars[i] = PyObject_GetAttrString(calendar, members[i]);
    if (state->calendars[i] == NULL) {
      Py_DECREF(calendar);
      return -1;
    }
  }
  /* PyModule_AddObject takes over the reference only when it succeeds, so on failure it has to be
     released here. */
  if (PyModule_AddObject(module, "Calendar", calendar) != 0) {
    Py_DECREF(calendar);
    return -1;
  }
  /* Makes Date a subclass of tuple, created anew for each module object and tied to it, so that
     code holding the type can get back to this module's state. */
  state->date_type = (PyTypeObject *)PyType_FromModuleAndSpec(
      module, &calarith_date_spec, (PyObject *)&PyTuple_Type);
  if (state->date_type == NULL) return -1;
  /* Two references are needed: the one from the creation stays with the state, and this one is for
     PyModule_AddObject to take. */
  Py_INCREF((PyObject *)state->date_type);
  if (PyModule_AddObject(module, "Date", (PyObject *)state->date_type) != 0) {
    Py_DECREF((PyObject *)state->date_type);
    return -1;
  }
  PyObject *array = PyImport_ImportModule("array");
  if (array == NULL) return -1;
  /* The format builds the call array('i', [0]). outputs_like repeats this one item n times to make
     an output array, and plain_kind compares types with it to recognise an array.array, so it must
     be set before either runs. */
  state->array_zero = PyObject_CallMethod(array, "array", "s[i]", "i", 0);
  Py_DECREF(array);
  return state->array_zero == NULL ? -1 : 0;
}

/* The state refers to the Date type and the type refers back to the module, a cycle that the
   collector can free only if each reference held in the state is visited. A field added to
   module_state needs a line here and in module_clear. */
static int module_traverse(PyObject *module, visitproc visit, void *arg) {
  module_state *state = state_of(module);
  for (int i = 0; i < 3; ++i) Py_VISIT(state->calendars[i]);
  Py_VISIT((PyObject *)state->date_type);
  Py_VISIT(state->array_zero);
  /* These three stay NULL until is_ndarray finds NumPy imported; Py_VISIT and Py_CLEAR pass over
     NULL. */
  Py_VISIT(state->ndarray);
  Py_VISIT(state->numpy_empty);
  Py_VISIT(state->numpy_int32);
  return 0;
}

/* Py_CLEAR sets the field to NULL before it drops the reference, so this may run twice, once for
   the collector and again from module_free, without releasing anything a second time. */
static int module_clear(PyObject *module) {
  module_state *state = state_of(module);
  for (int i = 0; i < 3; ++i) Py_CLEAR(state->calendars[i]);
  Py_CLEAR(state->date_type);
  Py_CLEAR(state->array_zero);
  Py_CLEAR(state->ndarray);
  Py_CLEAR(state->numpy_empty);
  Py_CLEAR(state->numpy_int32);
  return 0;
}

/* Covers a module that is freed without the collector having cleared it first. */
static void module_free(void *module) { module_clear((PyObject *)module); }

/* The exec slot runs once for each module object created, so each gets a Calendar and a Date of
   its own. */
static PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, (void *)module_exec},
    {0, NULL},
};

/* A size above zero asks CPython for a separate module_state per module object, the memory that
   state_of returns. */
static struct PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "calarith._calarith",
    "The C half of calarith: the library's functions for Python.",
    sizeof(module_state),
    methods,
    module_slots,
    module_traverse,
    module_clear,
    module_free,
};

/* Returns only the definition. The import system then creates the module from it and runs
   module_exec, so a failure there surfaces as an exception of the import. */
PyMODINIT_FUNC PyInit__calarith(void) { return PyModuleDef_Init(&module_def); }
