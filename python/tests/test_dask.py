# SPDX-License-Identifier: MIT
"""calarith.dask on a real cluster: a LocalCluster of two worker
processes converts a Dask array of day numbers made on the workers, and
a Dask DataFrame column, and the results agree with the scalar functions
element by element (on a sample) and with the local array functions
(on all of them); the dates go back to the same day numbers."""
import numpy
import pytest

import calarith

distributed = pytest.importorskip("dask.distributed")
dask_array = pytest.importorskip("dask.array")
dask_frame = pytest.importorskip("dask.dataframe")
pandas = pytest.importorskip("pandas")
import calarith.dask  # noqa: E402

# Debian's distributed starts tornado's loop in a way tornado 6.2 warns of.
pytestmark = pytest.mark.filterwarnings(
    "ignore:make_current is deprecated:DeprecationWarning")

N = 4_000_000


@pytest.fixture(scope="module")
def client(tmp_path_factory):
    # The workers' spill folder in the test's own, not dask-worker-space
    # in the machine's temporary folder, where it would stay.
    with distributed.LocalCluster(
            n_workers=2, threads_per_worker=1, processes=True,
            dashboard_address=None,
            local_directory=str(tmp_path_factory.mktemp("workers"))) as \
            cluster, distributed.Client(cluster) as client:
        yield client


def test_arrays_on_the_workers(client):
    jdns = dask_array.random.RandomState(7).randint(
        -2**31, 2**31 - 1, size=N, chunks=N // 8, dtype=numpy.int64)
    years, months, days = calarith.dask.from_jdn_array(jdns, "J")
    back, valid = calarith.dask.to_jdn_array(years, months, days, "J")
    j, y, m, d, b, v = dask_array.compute(jdns, years, months, days, back,
                                          valid)
    assert y.dtype == numpy.int32 and y.shape == (N,)
    local = calarith.from_jdn_array(j, "J")
    for got, want in zip((y, m, d), local):
        assert numpy.array_equal(got, want)
    assert numpy.array_equal(b, j) and v.all()
    for i in numpy.random.default_rng(7).integers(0, N, 20_000):
        assert (y[i], m[i], d[i]) == \
            tuple(calarith.from_jdn(int(j[i]), "J"))[:3]


def test_a_dataframe_column(client):
    rng = numpy.random.default_rng(9)
    frame = pandas.DataFrame({"id": numpy.arange(100_000),
                              "jdn": rng.integers(0, 5_000_000, 100_000)})
    spread = dask_frame.from_pandas(frame, npartitions=6)
    out = calarith.dask.with_dates(spread, "jdn", "G", prefix="g_").compute()
    assert list(out.columns) == ["id", "jdn", "g_year", "g_month", "g_day"]
    assert (out["id"] == frame["id"]).all()
    for row in out.sample(2_000, random_state=3).itertuples():
        date = calarith.from_jdn(int(row.jdn))
        assert (row.g_year, row.g_month, row.g_day) == tuple(date)[:3]
    with pytest.raises(ValueError, match="unknown calendar"):
        calarith.dask.with_dates(spread, "jdn", "X")


def test_a_pandas_series_keeps_its_index():
    series = pandas.Series([2452999, 0], index=["a", "b"])
    years, months, days = calarith.from_jdn_array(series)
    assert list(years.index) == ["a", "b"] and list(years) == [2003, -4713]
    jdns, valid = calarith.to_jdn_array(years, months, days)
    assert list(jdns) == [2452999, 0] and list(jdns.index) == ["a", "b"]
