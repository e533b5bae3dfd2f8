/* SPDX-License-Identifier: MIT */
/* What the parts of the Python extension share: the module's state, the
 * reading of arguments (arguments.c), the making of Dates (date.c) and the
 * buffer functions (buffers.c), which the module's table (_calarith.c)
 * names.  Nothing here leaves the extension: it is built with hidden
 * visibility, and only PyInit__calarith is exported. */
#ifndef CALARITH_PYTHON_H
#define CALARITH_PYTHON_H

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
 * of calarith.Calendar, which Dates carry, and the type calarith.Date; for
 * from_jdn_array's own outputs, array('i', [0]) and, once NumPy has been
 * imported by someone, numpy.ndarray, numpy.empty and numpy.int32. */
typedef struct {
  PyObject *calendars[3]; /* G, J, A */
  PyTypeObject *date_type;
  PyObject *array_zero;
  PyObject *ndarray, *numpy_empty, *numpy_int32;
} module_state;

static inline module_state *state_of(PyObject *module) {
  return (module_state *)PyModule_GetState(module);
}

static inline int calendar_index(int letter) {
  return letter == 'J' ? 1 : letter == 'A' ? 2 : 0;
}

/* arguments.c */
void type_error(const char *what, const char *expected, PyObject *o);
int calendar_of(PyObject *o, int allow_auto);
int is_bool(PyObject *o);
int int32_of(PyObject *o, const char *what, int32_t *out);
int parse_args(PyObject *const *args, Py_ssize_t nargs, PyObject *kwnames,
               const char *name, const char *const *names, Py_ssize_t total,
               Py_ssize_t required, PyObject **out);
int jdn_of_fields(int32_t year, int32_t month, int32_t day, int letter,
                  int32_t *jdn);

/* date.c */
extern PyType_Spec calarith_date_spec;
PyObject *new_date(module_state *state, int32_t year, int32_t month,
                   int32_t day, int letter);

/* buffers.c */
extern const char from_jdn_buffers_doc[], to_jdn_buffers_doc[],
    from_jdn_plain_doc[], to_jdn_plain_doc[];
PyObject *from_jdn_plain(PyObject *module, PyObject *const *args,
                         Py_ssize_t nargs);
PyObject *to_jdn_plain(PyObject *module, PyObject *const *args,
                       Py_ssize_t nargs);
PyObject *from_jdn_buffers(PyObject *module, PyObject *const *args,
                           Py_ssize_t nargs);
PyObject *to_jdn_buffers(PyObject *module, PyObject *const *args,
                         Py_ssize_t nargs);

#endif
