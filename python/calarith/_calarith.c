/* SPDX-License-Identifier: MIT */
/* calarith's functions for Python: the conversions one call each, in the
 * manner of CPython's own _datetime (fast-call argument parsing, the
 * standard exception types), whole buffers of 32-bit integers converted
 * without the GIL, and the record-level calls of calarith.raw.  Built on
 * the library's static archive and its public header only. */
#define PY_SSIZE_T_CLEAN
/* The limited API of Python 3.11 (one wheel, abi3, for every later
 * Python): measured no slower than the full one for these calls. */
#define Py_LIMITED_API 0x030B0000
#include <Python.h>
#include <stdint.h>
#include <string.h>

#include "calarith.h"
#include "calarith_host.h"

/* What the module holds, in its state (no static of its own): the members
 * of calarith.Calendar, which Dates carry, and the type calarith.Date. */
typedef struct {
  PyObject *calendars[3]; /* G, J, A */
  PyTypeObject *date_type;
} module_state;

static module_state *state_of(PyObject *module) {
  return (module_state *)PyModule_GetState(module);
}

/* TypeError: "WHAT must be EXPECTED, not TYPE". */
static void type_error(const char *what, const char *expected, PyObject *o) {
  PyObject *name = PyType_GetName(Py_TYPE(o));
  if (name == NULL) return;
  PyErr_Format(PyExc_TypeError, "%s must be %s, not %U", what, expected, name);
  Py_DECREF(name);
}

static int calendar_index(int letter) {
  return letter == 'J' ? 1 : letter == 'A' ? 2 : 0;
}

/* A calendar argument: a str, 'G', 'J', 'A' or a name (gregorian, julian,
 * selvine) in any letter case, with allow_auto also 'auto' or '?'; a
 * Calendar member is such a str.  Returns the letter, or 0 with an
 * exception set. */
static int calendar_of(PyObject *o, int allow_auto) {
  Py_ssize_t length;
  const char *text;
  int letter;
  if (!PyUnicode_Check(o)) {
    type_error("calendar", "a Calendar or a str", o);
    return 0;
  }
  if ((text = PyUnicode_AsUTF8AndSize(o, &length)) == NULL) return 0;
  letter = calarith_host_calendar(text, (size_t)length, allow_auto);
  if (letter == 0)
    PyErr_Format(
        PyExc_ValueError, "unknown calendar %R: %s", o,
        allow_auto ? CALARITH_HOST_CALENDARS_AUTO : CALARITH_HOST_CALENDARS);
  return letter;
}

/* A 32-bit integer argument: TypeError for a non-integer, OverflowError
 * outside 32 bits. */
/* Whether o is a bool: Python's, or NumPy's (numpy.bool_, whose __index__
 * NumPy 1 still honours). */
static int is_bool(PyObject *o) {
  if (PyBool_Check(o)) return 1;
  PyObject *name = PyType_GetName(Py_TYPE(o));
  if (name == NULL) {
    PyErr_Clear();
    return 0;
  }
  int r = PyUnicode_CompareWithASCIIString(name, "bool_") == 0 ||
          PyUnicode_CompareWithASCIIString(name, "bool") == 0;
  Py_DECREF(name);
  return r;
}

static int int32_of(PyObject *o, const char *what, int32_t *out) {
  long v;
  /* An int, or any integer that says so by __index__ (NumPy's scalars);
   * not a bool, which is an int to Python but no date's number. */
  if (!PyLong_CheckExact(o) && (!PyIndex_Check(o) || is_bool(o))) {
    type_error(what, "an int", o);
    return 0;
  }
  PyObject *number = PyNumber_Index(o);
  if (number == NULL) return 0;
  v = PyLong_AsLong(number);
  Py_DECREF(number);
  if ((v == -1 && PyErr_Occurred()) || v < INT32_MIN || v > INT32_MAX) {
    PyErr_Clear();
    PyErr_Format(PyExc_OverflowError, "%s %R does not fit in 32 bits", what, o);
    return 0;
  }
  *out = (int32_t)v;
  return 1;
}

/* The arguments of a fast call by position or by keyword, as a Python
 * function with these parameter names takes them: the first required ones
 * must be given, the others are NULL when they are not.  1, or 0 with an
 * exception set. */
static int parse_args(PyObject *const *args, Py_ssize_t nargs,
                      PyObject *kwnames, const char *name,
                      const char *const *names, Py_ssize_t total,
                      Py_ssize_t required, PyObject **out) {
  Py_ssize_t i, k, nkw = kwnames ? PyTuple_Size(kwnames) : 0;
  if (nargs > total) {
    PyErr_Format(PyExc_TypeError,
                 "%s() takes at most %zd positional arguments (%zd given)",
                 name, total, nargs);
    return 0;
  }
  for (k = 0; k < total; ++k) out[k] = k < nargs ? args[k] : NULL;
  for (i = 0; i < nkw; ++i) {
    PyObject *key = PyTuple_GetItem(kwnames, i);
    for (k = 0; k < total; ++k)
      if (PyUnicode_CompareWithASCIIString(key, names[k]) == 0) break;
    if (k == total) {
      PyErr_Format(PyExc_TypeError,
                   "%s() got an unexpected keyword argument %R", name, key);
      return 0;
    }
    if (out[k] != NULL) {
      PyErr_Format(PyExc_TypeError,
                   "%s() got multiple values for argument '%s'", name,
                   names[k]);
      return 0;
    }
    out[k] = args[nargs + i];
  }
  for (k = 0; k < required; ++k)
    if (out[k] == NULL) {
      PyErr_Format(PyExc_TypeError,
                   "%s() missing required argument '%s' (pos %zd)", name,
                   names[k], k + 1);
      return 0;
    }
  return 1;
}

/* A date's day number in any calendar; raises for a date that does not
 * exist (ValueError) or whose day number has no 32-bit form
 * (OverflowError). */
static int jdn_of_fields(int32_t year, int32_t month, int32_t day, int letter,
                         int32_t *jdn) {
  char message[CALARITH_HOST_DATE_MESSAGE_SIZE];
  int outcome = calarith_host_jdn_of_date(year, month, day, letter, jdn);
  if (outcome == CALARITH_HOST_OK) return 1;
  calarith_host_date_failure(message, outcome, letter, year, month, day);
  PyErr_SetString(outcome == CALARITH_HOST_OUT_OF_RANGE ? PyExc_OverflowError
                                                        : PyExc_ValueError,
                  message);
  return 0;
}

/* A Date of fields already checked: a tuple (year, month, day, Calendar)
 * of calarith.Date's type. */
static PyObject *new_date(module_state *state, int32_t year, int32_t month,
                          int32_t day, int letter) {
  allocfunc alloc = (allocfunc)PyType_GetSlot(state->date_type, Py_tp_alloc);
  PyObject *d = alloc(state->date_type, 4);
  if (d == NULL) return NULL;
  PyObject *c = state->calendars[calendar_index(letter)];
  Py_INCREF(c);
  PyObject *items[4] = {PyLong_FromLong(year), PyLong_FromLong(month),
                        PyLong_FromLong(day), c};
  for (int i = 0; i < 4; ++i) {
    if (items[i] == NULL || PyTuple_SetItem(d, i, items[i]) != 0) {
      while (++i < 4) Py_XDECREF(items[i]);
      Py_DECREF(d);
      return NULL;
    }
  }
  return d;
}

static void date_of_jdn(int32_t jdn, int letter, date_record *r) {
  calarith_host_date_of_jdn(jdn, letter, r);
}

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
  if (!parse_args(args, nargs, kwnames, name, names, 4, 3, p)) return 0;
  cal = p[3];
  if (!int32_of(p[0], "year", &r->year) ||
      !int32_of(p[1], "month", &r->month) || !int32_of(p[2], "day", &r->day))
    return 0;
  if (cal && !(letter = calendar_of(cal, 0))) return 0;
  r->calendar = letter;
  return 1;
}

static PyObject *to_jdn(PyObject *module, PyObject *const *args,
                        Py_ssize_t nargs, PyObject *kwnames) {
  date_record r;
  int32_t jdn;
  (void)module;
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
  if (cal && !(letter = calendar_of(cal, 0))) return NULL;
  date_of_jdn(jdn, letter, &r);
  return new_date(state_of(module), r.year, r.month, r.day, letter);
}

PyDoc_STRVAR(
    is_valid_doc,
    "is_valid($module, year, month, day, calendar='G')\n--\n\n"
    "Whether the date exists in the calendar and has a 32-bit day number.");

static PyObject *is_valid(PyObject *module, PyObject *const *args,
                          Py_ssize_t nargs, PyObject *kwnames) {
  date_record r = {0, 0, 0, 0, 0, 0};
  (void)module;
  if (!date_arguments(args, nargs, kwnames, "is_valid", &r)) return NULL;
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
  if (p[2] != NULL && !(letter = calendar_of(p[2], 1))) return NULL;
  /* As UTF-8 every character past ASCII is bytes of 128 and more, which
   * end a date as the library reads it; a NUL would end the C string
   * before the text does, so a text that holds one is no date.  Lone
   * surrogates are written as UTF-8 would write them (surrogatepass). */
  PyObject *encoded = NULL;
  const char *text = PyUnicode_AsUTF8AndSize(p[0], &length);
  if (text == NULL) {
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) return NULL;
    PyErr_Clear();
    encoded = PyUnicode_AsEncodedString(p[0], "utf-8", "surrogatepass");
    if (encoded == NULL) return NULL;
    text = PyBytes_AsString(encoded);
    length = PyBytes_Size(encoded);
  }
  int32_t status = CALARITH_ERR_FORM;
  date_record r = {0, 0, 0, 0, 0, 0};
  if ((Py_ssize_t)strlen(text) == length)
    status = calarith_host_parse(text, order, letter, &r);
  Py_XDECREF(encoded);
  if (status != CALARITH_OK) {
    PyErr_Format(PyExc_ValueError, "%s: %R", calarith_host_status_text(status),
                 p[0]);
    return NULL;
  }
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
  return PyLong_FromLong(jdn_to_selvine_date(&r));
}

/* ---- Buffers ------------------------------------------------------------ */

/* The integers of an input buffer as native int32 values, in C order:
 * the buffer's own memory where it holds exactly that, else read a chunk
 * at a time by read_items, which converts and checks them. */
typedef struct {
  Py_buffer view;
  const int32_t *items;       /* the native int32 values, or NULL: read_items */
  const unsigned char *bytes; /* else: the items in C order */
  unsigned char *flat;        /* PyMem_Malloc'd copy of a strided view */
  Py_ssize_t n, itemsize;
  int is_signed, swap;
} int32_items;

static void release_items(int32_items *in) {
  PyMem_Free(in->flat);
  PyBuffer_Release(&in->view);
}

/* The integer of size bytes (1, 2, 4 or 8), signed or not, at p, in the
 * machine's byte order or the other one (swap). */
static int64_t item_at(const unsigned char *p, Py_ssize_t size, int is_signed,
                       int swap) {
  switch (size) {
    case 1:
      return is_signed ? (int64_t)(int8_t)p[0] : (int64_t)p[0];
    case 2: {
      uint16_t u;
      memcpy(&u, p, 2);
      if (swap) u = __builtin_bswap16(u);
      return is_signed ? (int64_t)(int16_t)u : (int64_t)u;
    }
    case 4: {
      uint32_t u;
      memcpy(&u, p, 4);
      if (swap) u = __builtin_bswap32(u);
      return is_signed ? (int64_t)(int32_t)u : (int64_t)u;
    }
    default: {
      uint64_t u;
      memcpy(&u, p, 8);
      if (swap) u = __builtin_bswap64(u);
      return (int64_t)u; /* unsigned above INT64_MAX: negative, refused */
    }
  }
}

/* The items of o: any buffer of integers (NumPy's integer dtypes in either
 * byte order, array.array's integer codes), of any shape and strides, read
 * in C order; bytes, bytearray and a memoryview of format 'B' are raw
 * native int32 values.  Floats, bools and other formats are a TypeError,
 * a value outside 32 bits an OverflowError naming the first one.  1, or 0
 * with an exception set and nothing held. */
static int int32_items_of(PyObject *o, int32_items *in, const char *what) {
  memset(in, 0, sizeof *in);
  if (PyObject_GetBuffer(o, &in->view, PyBUF_RECORDS_RO) != 0) {
    if (PyErr_ExceptionMatches(PyExc_BufferError) ||
        PyErr_ExceptionMatches(PyExc_TypeError)) {
      PyErr_Clear();
      type_error(what,
                 "a buffer of integers (a NumPy array, array('i'), bytes)", o);
    }
    return 0;
  }
  Py_buffer *v = &in->view;
  const char *f = v->format ? v->format : "B";
  const uint16_t probe = 1;
  const int machine_big_endian = *(const unsigned char *)&probe == 0;
  int big_endian = machine_big_endian;
  if (*f == '<' || *f == '>' || *f == '!' || *f == '=' || *f == '@') {
    if (*f == '<') big_endian = 0;
    if (*f == '>' || *f == '!') big_endian = 1;
    ++f;
  }
  const int native = big_endian == machine_big_endian;
  int raw =
      (PyBytes_Check(o) || PyByteArray_Check(o) || PyMemoryView_Check(o)) &&
      strcmp(f, "B") == 0;
  int is_signed = f[0] != '\0' && strchr("bhilqn", f[0]) != NULL;
  int integer =
      f[0] != '\0' && f[1] == '\0' && strchr("bBhHiIlLqQnN", f[0]) != NULL;
  if (!raw && !integer) {
    PyErr_Format(PyExc_TypeError,
                 "%s must hold integers, not items of format '%s'", what,
                 v->format ? v->format : "B");
    PyBuffer_Release(v);
    return 0;
  }
  if (raw) {
    if (v->len % 4 != 0) {
      PyErr_Format(PyExc_ValueError,
                   "%s: %zd bytes is no whole number of 32-bit integers", what,
                   v->len);
      PyBuffer_Release(v);
      return 0;
    }
    in->n = v->len / 4;
  } else {
    in->n = v->len / v->itemsize;
  }
  int contiguous = PyBuffer_IsContiguous(v, 'C');
  if (contiguous && v->itemsize == 4 && is_signed && native &&
      (uintptr_t)v->buf % sizeof(int32_t) == 0) {
    in->items = v->buf; /* already native int32: no copy */
    return 1;
  }
  if (contiguous && raw && (uintptr_t)v->buf % sizeof(int32_t) == 0) {
    in->items = v->buf;
    return 1;
  }
  if (v->itemsize != 1 && v->itemsize != 2 && v->itemsize != 4 &&
      v->itemsize != 8 && !raw) {
    PyErr_Format(PyExc_TypeError, "%s: items of %zd bytes are no integers",
                 what, v->itemsize);
    PyBuffer_Release(v);
    return 0;
  }
  /* Another layout or kind: read a chunk at a time (read_items). */
  in->bytes = v->buf;
  in->itemsize = raw ? 4 : v->itemsize;
  in->is_signed = raw || is_signed;
  in->swap = !raw && !native;
  if (!contiguous || (uintptr_t)v->buf % 8 != 0) {
    in->flat = PyMem_Malloc(v->len ? (size_t)v->len : 1);
    if (in->flat == NULL) {
      PyBuffer_Release(v);
      PyErr_NoMemory();
      return 0;
    }
    if (PyBuffer_ToContiguous(in->flat, v, v->len, 'C') != 0) {
      release_items(in);
      return 0;
    }
    in->bytes = in->flat;
  }
  return 1;
}

/* Items start .. start + count - 1 of in (read_items' kind) as int32 into
 * out; -1, or the index of the first item outside 32 bits.  No Python
 * call: it runs without the GIL. */
static Py_ssize_t read_items(const int32_items *in, Py_ssize_t start,
                             Py_ssize_t count, int32_t *out) {
  const unsigned char *p = in->bytes + start * in->itemsize;
  if (in->itemsize == 8 && in->is_signed && !in->swap) {
    /* NumPy's default int64, in a loop the compiler vectorises: the
     * bytes are 8-aligned here (int32_items_of), the range tested for the
     * whole chunk; a chunk with a value outside it is read again below,
     * which finds the first. */
    const int64_t *q = (const int64_t *)(const void *)p;
    int fits = 1;
    for (Py_ssize_t i = 0; i < count; ++i) {
      fits &= (q[i] >= INT32_MIN) & (q[i] <= INT32_MAX);
      out[i] = (int32_t)q[i];
    }
    if (fits) return -1;
  }
  for (Py_ssize_t i = 0; i < count; ++i, p += in->itemsize) {
    int64_t x = item_at(p, in->itemsize, in->is_signed, in->swap);
    /* An unsigned 8-byte item above INT64_MAX reads as negative. */
    if (x < INT32_MIN || x > INT32_MAX || (!in->is_signed && x < 0))
      return start + i;
    out[i] = (int32_t)x;
  }
  return -1;
}

/* The OverflowError of item i of in, which read_items refused. */
static void item_range_error(const int32_items *in, Py_ssize_t i,
                             const char *what) {
  int64_t x = item_at(in->bytes + i * in->itemsize, in->itemsize, in->is_signed,
                      in->swap);
  if (!in->is_signed && x < 0)
    PyErr_Format(PyExc_OverflowError,
                 "%s: item %zd, %llu, does not fit in 32 bits", what, i,
                 (unsigned long long)x);
  else
    PyErr_Format(PyExc_OverflowError,
                 "%s: item %zd, %lld, does not fit in 32 bits", what, i,
                 (long long)x);
}

/* Items converted a chunk at a time, on the stack. */
#define ITEMS_CHUNK 1024

/* The int32 values of items start .. start + count - 1 of in: in's own, or
 * chunk filled; NULL with *bad the first item outside 32 bits. */
static const int32_t *items_from(const int32_items *in, Py_ssize_t start,
                                 Py_ssize_t count, int32_t *chunk,
                                 Py_ssize_t *bad) {
  if (in->items) return in->items + start;
  *bad = read_items(in, start, count, chunk);
  return *bad < 0 ? chunk : NULL;
}

/* The n writable output buffers of objects, each of len bytes: 1, or 0
 * with an exception set and none of them held. */
static int output_buffers(PyObject *const *objects, int n, Py_buffer *out,
                          Py_ssize_t len) {
  for (int k = 0; k < n; ++k) {
    if (PyObject_GetBuffer(objects[k], &out[k], PyBUF_WRITABLE) != 0) {
      while (k-- > 0) PyBuffer_Release(&out[k]);
      return 0;
    }
    if (out[k].len != len) {
      PyErr_SetString(PyExc_ValueError, "output buffers of another size");
      while (k >= 0) PyBuffer_Release(&out[k--]);
      return 0;
    }
  }
  return 1;
}

/* Arrays above this many items are converted without the GIL. */
#define WITHOUT_GIL_FROM 4096

PyDoc_STRVAR(
    from_jdn_buffers_doc,
    "_from_jdn_buffers(jdns, years, months, days, calendar)\n\n"
    "Fills the writable buffers years, months, days with the dates of jdns.");

static PyObject *from_jdn_buffers(PyObject *module, PyObject *const *args,
                                  Py_ssize_t nargs) {
  int32_items in;
  Py_buffer out[3];
  int letter, k;
  (void)module;
  if (nargs != 5) {
    PyErr_SetString(PyExc_TypeError, "_from_jdn_buffers takes 5 arguments");
    return NULL;
  }
  if (!(letter = calendar_of(args[4], 0))) return NULL;
  if (!int32_items_of(args[0], &in, "jdns")) return NULL;
  if (!output_buffers(args + 1, 3, out, in.n * 4)) {
    release_items(&in);
    return NULL;
  }
  const Py_ssize_t n = in.n;
  int32_t *y = out[0].buf, *m = out[1].buf, *d = out[2].buf;
  int32_t chunk[ITEMS_CHUNK];
  Py_ssize_t bad = -1;
  PyThreadState *state = n >= WITHOUT_GIL_FROM ? PyEval_SaveThread() : NULL;
  for (Py_ssize_t start = 0; start < n; start += ITEMS_CHUNK) {
    Py_ssize_t count = n - start < ITEMS_CHUNK ? n - start : ITEMS_CHUNK;
    const int32_t *jdns = items_from(&in, start, count, chunk, &bad);
    if (jdns == NULL) break;
    jdn_to_dates((size_t)count, letter, jdns, y + start, m + start, d + start);
  }
  if (state) PyEval_RestoreThread(state);
  if (bad >= 0) item_range_error(&in, bad, "jdns");
  for (k = 0; k < 3; ++k) PyBuffer_Release(&out[k]);
  release_items(&in);
  if (bad >= 0) return NULL;
  Py_RETURN_NONE;
}

PyDoc_STRVAR(
    to_jdn_buffers_doc,
    "_to_jdn_buffers(years, months, days, jdns, valid, calendar)\n\n"
    "Fills the writable buffers jdns and valid (1 or 0 each, 0 also in jdns\n"
    "for an invalid date) from the dates of years, months, days.");

static PyObject *to_jdn_buffers(PyObject *module, PyObject *const *args,
                                Py_ssize_t nargs) {
  static const char *const names[3] = {"years", "months", "days"};
  int32_items in[3];
  Py_buffer out[2];
  int letter, k;
  (void)module;
  if (nargs != 6) {
    PyErr_SetString(PyExc_TypeError, "_to_jdn_buffers takes 6 arguments");
    return NULL;
  }
  if (!(letter = calendar_of(args[5], 0))) return NULL;
  for (k = 0; k < 3; ++k) {
    if (!int32_items_of(args[k], &in[k], names[k])) {
      while (k-- > 0) release_items(&in[k]);
      return NULL;
    }
    if (in[k].n != in[0].n) {
      PyErr_SetString(PyExc_ValueError,
                      "years, months and days must be of the same length");
      while (k >= 0) release_items(&in[k--]);
      return NULL;
    }
  }
  if (!output_buffers(args + 3, 2, out, in[0].n * 4)) {
    for (k = 0; k < 3; ++k) release_items(&in[k]);
    return NULL;
  }
  const Py_ssize_t n = in[0].n;
  int32_t *js = out[0].buf, *vs = out[1].buf;
  int32_t chunks[3][ITEMS_CHUNK];
  Py_ssize_t bad = -1;
  int bad_input = 0;
  PyThreadState *state = n >= WITHOUT_GIL_FROM ? PyEval_SaveThread() : NULL;
  for (Py_ssize_t start = 0; start < n && bad < 0; start += ITEMS_CHUNK) {
    Py_ssize_t count = n - start < ITEMS_CHUNK ? n - start : ITEMS_CHUNK;
    const int32_t *fields[3];
    for (k = 0; k < 3 && bad < 0; ++k) {
      fields[k] = items_from(&in[k], start, count, chunks[k], &bad);
      bad_input = k;
    }
    if (bad >= 0) break;
    dates_to_jdn((size_t)count, letter, fields[0], fields[1], fields[2],
                 js + start, vs + start);
  }
  if (state) PyEval_RestoreThread(state);
  if (bad >= 0) item_range_error(&in[bad_input], bad, names[bad_input]);
  for (k = 0; k < 2; ++k) PyBuffer_Release(&out[k]);
  for (k = 0; k < 3; ++k) release_items(&in[k]);
  if (bad >= 0) return NULL;
  Py_RETURN_NONE;
}

/* ---- The record-level calls of calarith.raw ----------------------------- */

/* A record as a 6-tuple of ints, in and out. */
static int record_of(PyObject *t, date_record *r) {
  static const char *const fields[6] = {"year",     "month", "day",
                                        "calendar", "jdn",   "valid"};
  int32_t *slot[6] = {&r->year,     &r->month, &r->day,
                      &r->calendar, &r->jdn,   &r->valid};
  if (!PyTuple_Check(t) || PyTuple_Size(t) != 6) {
    PyErr_SetString(PyExc_TypeError, "a record is a tuple of 6 ints");
    return 0;
  }
  for (int i = 0; i < 6; ++i)
    if (!int32_of(PyTuple_GetItem(t, i), fields[i], slot[i])) return 0;
  return 1;
}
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
  return Py_BuildValue("(lN)", result, tuple_of(&r));
}

static PyObject *raw_days_elapsed(PyObject *module, PyObject *const *args,
                                  Py_ssize_t nargs) {
  date_record a, b;
  int32_t status = 0, days;
  (void)module;
  if (nargs != 2 || !record_of(args[0], &a) || !record_of(args[1], &b)) {
    if (!PyErr_Occurred())
      PyErr_SetString(PyExc_TypeError, "_raw_days_elapsed(first, second)");
    return NULL;
  }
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
  if ((Py_ssize_t)strlen(digits) != PyBytes_Size(args[0]) ||
      (Py_ssize_t)strlen(PyBytes_AsString(args[2])) != size) {
    PyErr_SetString(PyExc_ValueError, "digits or buffer hold a NUL byte");
    return NULL;
  }
  char *buffer = PyMem_Malloc((size_t)size + 1);
  if (buffer == NULL) return PyErr_NoMemory();
  memcpy(buffer, PyBytes_AsString(args[2]), (size_t)size + 1);
  int32_t result = separate_thousands(digits, separator, buffer);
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
  if (letter == 0) return NULL;
  return PyUnicode_FromOrdinal(letter);
}

static PyObject *version(PyObject *module, PyObject *unused) {
  (void)module;
  (void)unused;
  return PyUnicode_FromString(CALARITH_VERSION_STRING);
}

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

/* ---- calarith.Date ------------------------------------------------------ */

PyDoc_STRVAR(
    date_doc,
    "Date(year, month, day, calendar='G')\n--\n\n"
    "A date that exists in its calendar and has a 32-bit day number: a\n"
    "tuple (year, month, day, calendar), immutable and hashable.  Dates\n"
    "compare by the day they name, whatever their calendars: a Julian and a\n"
    "Gregorian Date of one day are equal, have one hash, and a list of both\n"
    "sorts in time order.  A Date equals no plain tuple.  ValueError for a\n"
    "date that does not exist, OverflowError for one outside 32 bits.");

/* The day number of a Date, whose fields were checked when it was made. */
static int32_t jdn_of_date(PyObject *d) {
  date_record r = {(int32_t)PyLong_AsLong(PyTuple_GetItem(d, 0)),
                   (int32_t)PyLong_AsLong(PyTuple_GetItem(d, 1)),
                   (int32_t)PyLong_AsLong(PyTuple_GetItem(d, 2)),
                   0,
                   0,
                   0};
  int32_t jdn = 0;
  r.calendar = calendar_of(PyTuple_GetItem(d, 3), 0);
  calarith_host_jdn_of_date(r.year, r.month, r.day, r.calendar, &jdn);
  return jdn;
}

static PyObject *date_new(PyTypeObject *type, PyObject *args, PyObject *kw) {
  static char *names[] = {"year", "month", "day", "calendar", NULL};
  PyObject *y, *m, *d, *c = NULL, *fields = NULL;
  date_record r;
  int32_t jdn;
  /* Date((year, month, day, calendar)), the tuple form, as well. */
  if (PyTuple_Size(args) == 1 && kw == NULL &&
      !PyIndex_Check(PyTuple_GetItem(args, 0))) {
    fields = PySequence_Tuple(PyTuple_GetItem(args, 0));
    if (fields == NULL) return NULL;
    args = fields;
  }
  int ok = PyArg_ParseTupleAndKeywords(args, kw, "OOO|O:Date", names, &y, &m,
                                       &d, &c) &&
           int32_of(y, "year", &r.year) && int32_of(m, "month", &r.month) &&
           int32_of(d, "day", &r.day) &&
           (r.calendar = c ? calendar_of(c, 0) : 'G') != 0 &&
           jdn_of_fields(r.year, r.month, r.day, r.calendar, &jdn);
  Py_XDECREF(fields);
  module_state *state = ok ? PyType_GetModuleState(type) : NULL;
  return state ? new_date(state, r.year, r.month, r.day, r.calendar) : NULL;
}

static PyObject *date_richcompare(PyObject *a, PyObject *b, int op) {
  /* Two Dates: objects of the one type with this comparison. */
  if (Py_TYPE(a) != Py_TYPE(b) ||
      PyType_GetSlot(Py_TYPE(a), Py_tp_richcompare) !=
          (void *)date_richcompare) {
    if (op == Py_EQ) Py_RETURN_FALSE;
    if (op == Py_NE) Py_RETURN_TRUE;
    /* A tuple would take the comparison as one of tuples: refused. */
    if (PyTuple_Check(a) && PyTuple_Check(b)) {
      PyErr_SetString(PyExc_TypeError,
                      "a Date is ordered with Dates only, not with tuples");
      return NULL;
    }
    Py_RETURN_NOTIMPLEMENTED;
  }
  int32_t x = jdn_of_date(a), y = jdn_of_date(b);
  Py_RETURN_RICHCOMPARE(x, y, op);
}

static Py_hash_t date_hash(PyObject *d) {
  PyObject *jdn = PyLong_FromLong(jdn_of_date(d));
  if (jdn == NULL) return -1;
  Py_hash_t h = PyObject_Hash(jdn);
  Py_DECREF(jdn);
  return h;
}

static PyObject *date_repr(PyObject *d) {
  return PyUnicode_FromFormat(
      "calarith.Date(year=%R, month=%R, day=%R, calendar=%R)",
      PyTuple_GetItem(d, 0), PyTuple_GetItem(d, 1), PyTuple_GetItem(d, 2),
      PyTuple_GetItem(d, 3));
}

static PyObject *date_field(PyObject *d, void *index) {
  PyObject *item = PyTuple_GetItem(d, (Py_ssize_t)(intptr_t)index);
  Py_XINCREF(item);
  return item;
}

static PyObject *date_jdn(PyObject *d, void *unused) {
  (void)unused;
  return PyLong_FromLong(jdn_of_date(d));
}

/* Pickled as Date(year, month, day, calendar), checked again. */
static PyObject *date_getnewargs(PyObject *d, PyObject *unused) {
  (void)unused;
  return PyTuple_GetSlice(d, 0, 4);
}

static PyGetSetDef date_getset[] = {
    {"year", date_field, NULL, "the astronomical year (year 0 is 1 BC)",
     (void *)0},
    {"month", date_field, NULL, "the month, 1-12 (selvine 1-11)", (void *)1},
    {"day", date_field, NULL, "the day of the month, from 1", (void *)2},
    {"calendar", date_field, NULL, "the Calendar", (void *)3},
    {"jdn", date_jdn, NULL, "the Julian Day Number of the date", NULL},
    {NULL, NULL, NULL, NULL, NULL},
};

static PyMethodDef date_methods[] = {
    {"__getnewargs__", date_getnewargs, METH_NOARGS, NULL},
    {NULL, NULL, 0, NULL},
};

static PyType_Slot date_slots[] = {
    {Py_tp_doc, (void *)date_doc},
    {Py_tp_new, (void *)date_new},
    {Py_tp_richcompare, (void *)date_richcompare},
    {Py_tp_hash, (void *)date_hash},
    {Py_tp_repr, (void *)date_repr},
    {Py_tp_getset, date_getset},
    {Py_tp_methods, date_methods},
    {0, NULL},
};

static PyType_Spec date_spec = {"calarith.Date", 0, 0, Py_TPFLAGS_DEFAULT,
                                date_slots};

/* ---- The module: multi-phase initialisation ----------------------------- */

/* calarith.Calendar, a StrEnum of the three letters, made here so that the
 * module stands on its own. */
static PyObject *make_calendar(void) {
  PyObject *enum_module = PyImport_ImportModule("enum");
  if (enum_module == NULL) return NULL;
  PyObject *str_enum = PyObject_GetAttrString(enum_module, "StrEnum");
  Py_DECREF(enum_module);
  if (str_enum == NULL) return NULL;
  PyObject *args = Py_BuildValue("(s[(ss)(ss)(ss)])", "Calendar", "GREGORIAN",
                                 "G", "JULIAN", "J", "SELVINE", "A");
  PyObject *kw =
      Py_BuildValue("{ssss}", "module", "calarith", "qualname", "Calendar");
  PyObject *calendar = args && kw ? PyObject_Call(str_enum, args, kw) : NULL;
  Py_XDECREF(args);
  Py_XDECREF(kw);
  Py_DECREF(str_enum);
  PyObject *doc = PyUnicode_FromString(
      "A calendar, as its letter: Calendar.GREGORIAN == 'G'.");
  if (calendar != NULL &&
      (doc == NULL || PyObject_SetAttrString(calendar, "__doc__", doc) != 0))
    Py_CLEAR(calendar);
  Py_XDECREF(doc);
  return calendar;
}

static int module_exec(PyObject *module) {
  static const char *const members[3] = {"GREGORIAN", "JULIAN", "SELVINE"};
  module_state *state = state_of(module);
  PyObject *calendar = make_calendar();
  if (calendar == NULL) return -1;
  for (int i = 0; i < 3; ++i) {
    state->calendars[i] = PyObject_GetAttrString(calendar, members[i]);
    if (state->calendars[i] == NULL) {
      Py_DECREF(calendar);
      return -1;
    }
  }
  if (PyModule_AddObject(module, "Calendar", calendar) != 0) {
    Py_DECREF(calendar);
    return -1;
  }
  state->date_type = (PyTypeObject *)PyType_FromModuleAndSpec(
      module, &date_spec, (PyObject *)&PyTuple_Type);
  if (state->date_type == NULL) return -1;
  Py_INCREF((PyObject *)state->date_type);
  if (PyModule_AddObject(module, "Date", (PyObject *)state->date_type) != 0) {
    Py_DECREF((PyObject *)state->date_type);
    return -1;
  }
  return 0;
}

static int module_traverse(PyObject *module, visitproc visit, void *arg) {
  module_state *state = state_of(module);
  for (int i = 0; i < 3; ++i) Py_VISIT(state->calendars[i]);
  Py_VISIT((PyObject *)state->date_type);
  return 0;
}

static int module_clear(PyObject *module) {
  module_state *state = state_of(module);
  for (int i = 0; i < 3; ++i) Py_CLEAR(state->calendars[i]);
  Py_CLEAR(state->date_type);
  return 0;
}

static void module_free(void *module) { module_clear((PyObject *)module); }

static PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, (void *)module_exec},
    {0, NULL},
};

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

PyMODINIT_FUNC PyInit__calarith(void) { return PyModuleDef_Init(&module_def); }
