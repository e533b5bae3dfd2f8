/* SPDX-License-Identifier: MIT */
/* The Python extension's arguments: calendars, 32-bit integers, fast-call
 * parameters, and the exceptions of a date with no day number. */
#include "_calarith.h"

/* TypeError: "WHAT must be EXPECTED, not TYPE". */
void type_error(const char *what, const char *expected, PyObject *o) {
  PyObject *name = PyType_GetName(Py_TYPE(o));
  if (name == NULL) return;
  PyErr_Format(PyExc_TypeError, "%s must be %s, not %U", what, expected, name);
  Py_DECREF(name);
}

/* A calendar argument: a str, 'G', 'J', 'A' or a name (gregorian, julian,
 * selvine) in any letter case, with allow_auto also 'auto' or '?'; a
 * Calendar member is such a str.  Returns the letter, or 0 with an
 * exception set. */
int calendar_of(PyObject *o, int allow_auto) {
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
int is_bool(PyObject *o) {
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

int int32_of(PyObject *o, const char *what, int32_t *out) {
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
int parse_args(PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames,
               const char *name, const char *const *names, Py_ssize_t total,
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
int jdn_of_fields(int32_t year, int32_t month, int32_t day, int letter,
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
