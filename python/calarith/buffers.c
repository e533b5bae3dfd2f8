/* SPDX-License-Identifier: MIT */
/* Whole buffers of 32-bit integers (NumPy arrays, array.array, anything
 * with the buffer protocol) converted by the library's whole-array
 * functions, without the GIL for large ones. */
#include "_calarith.h"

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

const char from_jdn_buffers_doc[] = PyDoc_STR(
    "_from_jdn_buffers(jdns, years, months, days, calendar)\n\n"
    "Fills the writable buffers years, months, days with the dates of jdns.");

/* The dates of in's day numbers into y, m, d: -1, or the index of the
 * first day number outside 32 bits (the rest then not converted). */
static Py_ssize_t dates_of_items(const int32_items *in, int letter, int32_t *y,
                                 int32_t *m, int32_t *d) {
  const Py_ssize_t n = in->n;
  int32_t chunk[ITEMS_CHUNK];
  Py_ssize_t bad = -1;
  PyThreadState *state = n >= WITHOUT_GIL_FROM ? PyEval_SaveThread() : NULL;
  for (Py_ssize_t start = 0; start < n; start += ITEMS_CHUNK) {
    Py_ssize_t count = n - start < ITEMS_CHUNK ? n - start : ITEMS_CHUNK;
    const int32_t *jdns = items_from(in, start, count, chunk, &bad);
    if (jdns == NULL) break;
    jdn_to_dates((size_t)count, letter, jdns, y + start, m + start, d + start);
  }
  if (state) PyEval_RestoreThread(state);
  return bad;
}

PyObject *from_jdn_buffers(PyObject *module, PyObject *const *args,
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
  Py_ssize_t bad =
      dates_of_items(&in, letter, out[0].buf, out[1].buf, out[2].buf);
  if (bad >= 0) item_range_error(&in, bad, "jdns");
  for (k = 0; k < 3; ++k) PyBuffer_Release(&out[k]);
  release_items(&in);
  if (bad >= 0) return NULL;
  Py_RETURN_NONE;
}

/* Whether o is exactly a NumPy array (no subclass: a masked array is
 * not), NumPy's three names fetched the first time that NumPy is there. */
static int is_ndarray(module_state *state, PyObject *o) {
  if (state->ndarray == NULL) {
    PyObject *name = PyUnicode_FromString("numpy");
    PyObject *numpy = name ? PyImport_GetModule(name) : NULL;
    Py_XDECREF(name);
    if (numpy == NULL) {
      PyErr_Clear();
      return 0; /* not imported: nothing here is its array */
    }
    state->numpy_empty = PyObject_GetAttrString(numpy, "empty");
    state->numpy_int32 = PyObject_GetAttrString(numpy, "int32");
    state->ndarray = PyObject_GetAttrString(numpy, "ndarray");
    Py_DECREF(numpy);
    if (!state->numpy_empty || !state->numpy_int32 || !state->ndarray) {
      Py_CLEAR(state->numpy_empty);
      Py_CLEAR(state->numpy_int32);
      Py_CLEAR(state->ndarray);
      PyErr_Clear();
      return 0;
    }
  }
  return (PyObject *)Py_TYPE(o) == state->ndarray;
}

/* count new int32 outputs of n items of the input's kind into outs:
 * NumPy arrays of its shape, or array('i')s.  1, or 0 with an exception
 * set. */
static int outputs_like(module_state *state, PyObject *input, int numpy,
                        Py_ssize_t n, int count, PyObject **outs) {
  PyObject *args = NULL, *shape;
  int k;
  if (numpy) {
    if (!(shape = PyObject_GetAttrString(input, "shape"))) return 0;
    args = PyTuple_Pack(2, shape, state->numpy_int32);
    Py_DECREF(shape);
    if (args == NULL) return 0;
  }
  for (k = 0; k < count; ++k) {
    outs[k] = numpy ? PyObject_Call(state->numpy_empty, args, NULL)
                    : PySequence_Repeat(state->array_zero, n);
    if (outs[k] == NULL) break;
  }
  Py_XDECREF(args);
  return k == count;
}

/* 1 for an array.array, 2 for a NumPy array (exactly those types), else 0:
 * the inputs that the one-call ways take. */
static int plain_kind(module_state *state, PyObject *o) {
  if (Py_TYPE(o) == Py_TYPE(state->array_zero)) return 1;
  return is_ndarray(state, o) ? 2 : 0;
}

const char from_jdn_plain_doc[] = PyDoc_STR(
    "_from_jdn_plain(jdns, calendar)\n\n"
    "from_jdn_array in one call for an array.array or a NumPy array (not a\n"
    "subclass) of integers and a calendar given as text: (years, months,\n"
    "days) of its kind.  NotImplemented for every other input, which\n"
    "from_jdn_array then takes its general way.");

PyObject *from_jdn_plain(PyObject *module, PyObject *const *args,
                         Py_ssize_t nargs) {
  module_state *state = state_of(module);
  PyObject *outs[3] = {NULL, NULL, NULL}, *result = NULL;
  int32_items in;
  Py_buffer out[3];
  int letter, numpy, k;
  if (nargs != 2) {
    PyErr_SetString(PyExc_TypeError, "_from_jdn_plain takes 2 arguments");
    return NULL;
  }
  if (!(numpy = plain_kind(state, args[0]))) Py_RETURN_NOTIMPLEMENTED;
  numpy = numpy == 2;
  if (!PyUnicode_Check(args[1])) Py_RETURN_NOTIMPLEMENTED;
  if (!(letter = calendar_of(args[1], 0))) return NULL;
  /* An input that is no buffer of integers (datetime64, floats) is the
   * general way's to refuse, in its words. */
  if (!int32_items_of(args[0], &in, "jdns")) {
    PyErr_Clear();
    Py_RETURN_NOTIMPLEMENTED;
  }
  if (!outputs_like(state, args[0], numpy, in.n, 3, outs) ||
      !output_buffers(outs, 3, out, in.n * 4))
    goto done;
  Py_ssize_t bad =
      dates_of_items(&in, letter, out[0].buf, out[1].buf, out[2].buf);
  for (k = 0; k < 3; ++k) PyBuffer_Release(&out[k]);
  if (bad >= 0)
    item_range_error(&in, bad, "jdns");
  else
    result = PyTuple_Pack(3, outs[0], outs[1], outs[2]);
done:
  for (k = 0; k < 3; ++k) Py_XDECREF(outs[k]);
  release_items(&in);
  return result;
}

const char to_jdn_buffers_doc[] = PyDoc_STR(
    "_to_jdn_buffers(years, months, days, jdns, valid, calendar)\n\n"
    "Fills the writable buffers jdns and valid (1 or 0 each, 0 also in jdns\n"
    "for an invalid date) from the dates of years, months, days.");

static const char *const field_names[3] = {"years", "months", "days"};

/* The three inputs' items into in, all of one length: 1, or 0 with an
 * exception set and nothing held. */
static int field_items_of(PyObject *const *objects, int32_items *in) {
  for (int k = 0; k < 3; ++k) {
    if (!int32_items_of(objects[k], &in[k], field_names[k])) {
      while (k-- > 0) release_items(&in[k]);
      return 0;
    }
    if (in[k].n != in[0].n) {
      PyErr_SetString(PyExc_ValueError,
                      "years, months and days must be of the same length");
      while (k >= 0) release_items(&in[k--]);
      return 0;
    }
  }
  return 1;
}

/* The day numbers and validity of in's dates into js and vs; 1, or 0 with
 * an OverflowError naming the first field item outside 32 bits. */
static int jdns_of_items(const int32_items *in, int letter, int32_t *js,
                         int32_t *vs) {
  const Py_ssize_t n = in[0].n;
  int32_t chunks[3][ITEMS_CHUNK];
  Py_ssize_t bad = -1;
  int bad_input = 0, k;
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
  if (bad >= 0) item_range_error(&in[bad_input], bad, field_names[bad_input]);
  return bad < 0;
}

PyObject *to_jdn_buffers(PyObject *module, PyObject *const *args,
                         Py_ssize_t nargs) {
  int32_items in[3];
  Py_buffer out[2];
  int letter, k, ok;
  (void)module;
  if (nargs != 6) {
    PyErr_SetString(PyExc_TypeError, "_to_jdn_buffers takes 6 arguments");
    return NULL;
  }
  if (!(letter = calendar_of(args[5], 0))) return NULL;
  if (!field_items_of(args, in)) return NULL;
  if (!output_buffers(args + 3, 2, out, in[0].n * 4)) {
    for (k = 0; k < 3; ++k) release_items(&in[k]);
    return NULL;
  }
  ok = jdns_of_items(in, letter, out[0].buf, out[1].buf);
  for (k = 0; k < 2; ++k) PyBuffer_Release(&out[k]);
  for (k = 0; k < 3; ++k) release_items(&in[k]);
  if (!ok) return NULL;
  Py_RETURN_NONE;
}

const char to_jdn_plain_doc[] = PyDoc_STR(
    "_to_jdn_plain(years, months, days, calendar)\n\n"
    "to_jdn_array in one call where years, months and days are each an\n"
    "array.array or a NumPy array (not a subclass) of integers and the\n"
    "calendar is text: (jdns, valid) of the kind of years.  NotImplemented\n"
    "for every other input, which to_jdn_array then takes its general way.");

PyObject *to_jdn_plain(PyObject *module, PyObject *const *args,
                       Py_ssize_t nargs) {
  module_state *state = state_of(module);
  PyObject *outs[3] = {NULL, NULL, NULL}, *result = NULL;
  int32_items in[3];
  Py_buffer out[2];
  int letter, numpy, k;
  if (nargs != 4) {
    PyErr_SetString(PyExc_TypeError, "_to_jdn_plain takes 4 arguments");
    return NULL;
  }
  if (!(numpy = plain_kind(state, args[0])) || !plain_kind(state, args[1]) ||
      !plain_kind(state, args[2]) || !PyUnicode_Check(args[3]))
    Py_RETURN_NOTIMPLEMENTED;
  if (!(letter = calendar_of(args[3], 0))) return NULL;
  if (!field_items_of(args, in)) {
    /* Inputs of other lengths are refused in the general way's words
     * too; those that are no buffers of integers are its to refuse. */
    if (PyErr_ExceptionMatches(PyExc_ValueError)) return NULL;
    PyErr_Clear();
    Py_RETURN_NOTIMPLEMENTED;
  }
  if (outputs_like(state, args[0], numpy == 2, in[0].n, 2, outs) &&
      output_buffers(outs, 2, out, in[0].n * 4)) {
    int ok = jdns_of_items(in, letter, out[0].buf, out[1].buf);
    for (k = 0; k < 2; ++k) PyBuffer_Release(&out[k]);
    if (ok) result = PyTuple_Pack(2, outs[0], outs[1]);
  }
  for (k = 0; k < 3; ++k) {
    Py_XDECREF(outs[k]);
    release_items(&in[k]);
  }
  return result;
}
