# SPDX-License-Identifier: MIT
"""calarith over Dask: whole columns of day numbers or dates converted on a
cluster, one chunk (or partition) at a time by the array functions, on
whichever workers hold it.  Dask is not a dependency of calarith: this
module imports it when it is used.

    >>> import dask.array as da
    >>> jdns = da.from_array(numpy.arange(2452999, 2453009), chunks=4)
    >>> years, months, days = calarith.dask.from_jdn_array(jdns, "J")
    >>> days.compute().tolist()
    [12, 13, 14, 15, 16, 17, 18, 19, 20, 21]
"""
import calarith


def _fields(block, calendar):
    import numpy
    return numpy.stack(calarith.from_jdn_array(block, calendar))


def from_jdn_array(jdns, calendar="G"):
    """The dates of a Dask array of day numbers (any integer dtype, any
    chunks) as three Dask int32 arrays (years, months, days) of its chunks,
    each block converted once; nothing is computed until they are."""
    import numpy
    calarith._letter(calendar)  # an unknown calendar fails here, not later
    fields = jdns.map_blocks(_fields, calendar, new_axis=0,
                             chunks=((3,),) + jdns.chunks, dtype=numpy.int32)
    return fields[0], fields[1], fields[2]


def _jdns(years, months, days, calendar):
    import numpy
    return numpy.stack(calarith.to_jdn_array(years, months, days, calendar))


def to_jdn_array(years, months, days, calendar="G"):
    """The day numbers of Dask arrays of years, months and days, chunked
    alike, and their validity (1 or 0), as two Dask int32 arrays."""
    import dask.array
    import numpy
    calarith._letter(calendar)
    out = dask.array.map_blocks(_jdns, years, months, days, calendar,
                                new_axis=0, chunks=((2,),) + years.chunks,
                                dtype=numpy.int32)
    return out[0], out[1]


def _partition_dates(frame, column, calendar, prefix):
    years, months, days = calarith.from_jdn_array(frame[column], calendar)
    out = frame.copy()
    out[prefix + "year"], out[prefix + "month"], out[prefix + "day"] = \
        years, months, days
    return out


def with_dates(frame, column, calendar="G", prefix=""):
    """A Dask (or pandas) DataFrame with the year, month and day of its
    day-number column added as int32 columns PREFIX + 'year', 'month' and
    'day', computed partition by partition where the partitions are."""
    calarith._letter(calendar)
    if not hasattr(frame, "map_partitions"):
        return _partition_dates(frame, column, calendar, prefix)
    import numpy
    meta = frame._meta.assign(**{prefix + name: numpy.int32(0)
                                 for name in ("year", "month", "day")})
    return frame.map_partitions(_partition_dates, column, calendar, prefix,
                                meta=meta)
