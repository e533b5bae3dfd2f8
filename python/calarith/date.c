/* SPDX-License-Identifier: MIT */
/* calarith.Date: a tuple (year, month, day, Calendar) of a date that
 * exists in its calendar and has a 32-bit day number. */
#include "_calarith.h"

/* A Date of fields already checked: a tuple (year, month, day, Calendar)
 * of calarith.Date's type. */
PyObject *new_date(module_state *state, int32_t year, int32_t month,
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

/* ---- calarith.Date ------------------------------------------------------ */

PyDoc_STRVAR(
    date_doc,
    "Date(year, month, day, calendar='G')\n--\n\n"
    "A date that exists in its calendar and has a 32-bit day number: a\n"
    "tuple (year, month, day, calendar), immutable and hashable.  Equal by\n"
    "its fields and its calendar, as its tuple is (a Date equals its own\n"
    "tuple and hashes as it does), so one day in two calendars is two\n"
    "values; same_day() compares days.  Ordered by day number, then by\n"
    "calendar (G, J, A): a list of Dates sorts in time order.  ValueError\n"
    "for a date that does not exist, OverflowError for one outside 32 bits.");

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

/* The order of the calendars on one day: G, J, A. */
static int calendar_rank(PyObject *d) {
  return calendar_index(calendar_of(PyTuple_GetItem(d, 3), 0));
}

static PyObject *date_richcompare(PyObject *a, PyObject *b, int op) {
  /* Equality is the tuple's: the fields and the calendar, with Dates and
   * with plain tuples alike. */
  if (op == Py_EQ || op == Py_NE) {
    richcmpfunc tuple_compare =
        (richcmpfunc)PyType_GetSlot(&PyTuple_Type, Py_tp_richcompare);
    return tuple_compare(a, b, op);
  }
  /* Two Dates: objects of the one type with this comparison. */
  if (Py_TYPE(a) != Py_TYPE(b) ||
      PyType_GetSlot(Py_TYPE(a), Py_tp_richcompare) !=
          (void *)date_richcompare) {
    /* A tuple would take the comparison as one of tuples: refused. */
    if (PyTuple_Check(a) && PyTuple_Check(b)) {
      PyErr_SetString(PyExc_TypeError,
                      "a Date is ordered with Dates only, not with tuples");
      return NULL;
    }
    Py_RETURN_NOTIMPLEMENTED;
  }
  /* By day number, then by calendar: one order, which agrees with
   * equality (equal Dates are one day in one calendar). */
  int64_t x = (int64_t)jdn_of_date(a) * 4 + calendar_rank(a);
  int64_t y = (int64_t)jdn_of_date(b) * 4 + calendar_rank(b);
  Py_RETURN_RICHCOMPARE(x, y, op);
}

/* The tuple's hash, as equality is the tuple's. */
static Py_hash_t date_hash(PyObject *d) {
  hashfunc tuple_hash = (hashfunc)PyType_GetSlot(&PyTuple_Type, Py_tp_hash);
  return tuple_hash(d);
}

static PyObject *date_same_day(PyObject *d, PyObject *other) {
  if (Py_TYPE(other) != Py_TYPE(d)) {
    type_error("other", "a Date", other);
    return NULL;
  }
  return PyBool_FromLong(jdn_of_date(d) == jdn_of_date(other));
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
    {"same_day", date_same_day, METH_O,
     "same_day($self, other, /)\n--\n\n"
     "Whether other, a Date of any calendar, names the same day."},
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

PyType_Spec calarith_date_spec = {"calarith.Date", 0, 0, Py_TPFLAGS_DEFAULT,
                                  date_slots};
