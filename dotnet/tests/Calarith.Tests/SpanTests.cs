// SPDX-License-Identifier: MIT
namespace CalendarArithmetic.Tests;

public class SpanTests
{
    public static TheoryData<CalendarKind> Calendars() =>
        new() { CalendarKind.Gregorian, CalendarKind.Julian, CalendarKind.Selvine };

    private static int[] DayNumbers()
    {
        var random = new Random(2452999);
        var jdns = new List<int> { int.MinValue, int.MinValue + 1, -1, 0, 1, 2451545, int.MaxValue - 1, int.MaxValue };
        for (int i = 0; i < 20_000; i++)
            jdns.Add(random.Next(int.MinValue, int.MaxValue));
        return [.. jdns];
    }

    /// <summary>
    /// The dates of day numbers by the span form, each held to the single
    /// date's, and back to the same day numbers: the spans it filled.
    /// </summary>
    private static (int[] Years, int[] Months, int[] Days, int[] Back) RoundTrip(int[] jdns, CalendarKind calendar)
    {
        int n = jdns.Length;
        int[] years = new int[n], months = new int[n], days = new int[n], back = new int[n];
        Calarith.FromJdn(jdns, years, months, days, calendar);
        for (int i = 0; i < n; i++)
            Assert.Equal(Calarith.FromJdn(jdns[i], calendar), new CalendarDate(years[i], months[i], days[i], calendar));
        Calarith.ToJdn(years, months, days, back, calendar);
        Assert.Equal(jdns, back);
        return (years, months, days, back);
    }

    [Theory]
    [MemberData(nameof(Calendars))]
    public void SpansAgreeWithTheScalarFunctions(CalendarKind calendar)
    {
        int[] jdns = DayNumbers();
        int n = jdns.Length;
        var (years, months, days, back) = RoundTrip(jdns, calendar);

        // One date in three spoilt: the flags and the count say which.
        bool[] valid = new bool[n];
        int spoilt = 0;
        for (int i = 0; i < n; i += 3, spoilt++)
            days[i] = 38;
        Assert.Equal(n - spoilt, Calarith.TryToJdn(years, months, days, back, valid, calendar));
        for (int i = 0; i < n; i++)
        {
            Assert.Equal(i % 3 != 0, valid[i]);
            Assert.Equal(i % 3 != 0 ? jdns[i] : 0, back[i]);
        }
    }

    [Fact]
    public void ToJdnNamesTheFirstBadElement()
    {
        int[] years = [2003, 2003, 5874898, 1900], months = [12, 2, 6, 2], days = [25, 28, 4, 29];
        int[] jdns = new int[4];
        var e = Assert.Throws<ArgumentOutOfRangeException>("years", () => Calarith.ToJdn(years, months, days, jdns));
        Assert.Contains("element 2: the Gregorian date 5874898-06-04 is outside the range", e.Message, StringComparison.Ordinal);
        Assert.Equal([2452999, 2452699, 0, 0], jdns);
        days[2] = 3;
        e = Assert.Throws<ArgumentOutOfRangeException>("days", () => Calarith.ToJdn(years, months, days, jdns));
        Assert.Contains("element 3: no such Gregorian date: 1900-02-29", e.Message, StringComparison.Ordinal);
    }

    [Fact]
    public void SpansMustBeOfOneLength()
    {
        int[] three = new int[3], two = new int[2];
        Assert.Throws<ArgumentException>(() => Calarith.FromJdn(three, three, two, three));
        Assert.Throws<ArgumentException>(() => Calarith.ToJdn(three, three, three, two));
        Assert.Throws<ArgumentException>(() => Calarith.TryToJdn(three, three, three, three, new bool[2]));
        Assert.Throws<ArgumentOutOfRangeException>("calendar", () => Calarith.FromJdn(three, three, three, three, (CalendarKind)0));
        Calarith.FromJdn([], [], [], []);
        Assert.Equal(0, Calarith.TryToJdn([], [], [], [], []));
    }

    [Theory]
    [MemberData(nameof(Calendars))]
    public void EveryLengthAroundAPieceAgrees(CalendarKind calendar)
    {
        // 0, 1, and across the 4,096 of a piece (the whole-array calls and
        // the validity kept on the stack), with an invalid date in the
        // second piece.
        foreach (int n in new[] { 0, 1, 4095, 4096, 4097, 9000 })
        {
            int[] jdns = new int[n];
            for (int i = 0; i < n; i++)
                jdns[i] = 2451545 + i * 37 - 100_000;
            var (years, months, days, back) = RoundTrip(jdns, calendar);
            if (n < 9000)
                continue;
            days[4100] = 40;
            var valid = new bool[n];
            Assert.Equal(n - 1, Calarith.TryToJdn(years, months, days, back, valid, calendar));
            Assert.False(valid[4100]);
            Assert.Equal(0, back[4100]);
            Assert.True(valid[4099] && valid[4101] && back[4101] == jdns[4101]);
            var e = Assert.Throws<ArgumentOutOfRangeException>("days", () => Calarith.ToJdn(years, months, days, back, calendar));
            Assert.Contains("element 4100: no such", e.Message, StringComparison.Ordinal);
        }
    }

    [Fact]
    public void OutputsThatShareMemoryAreRefused()
    {
        int[] a = new int[8], b = new int[8], c = new int[8], d = new int[8];
        Assert.Throws<ArgumentException>(() => Calarith.FromJdn(a, b, b, c));
        Assert.Throws<ArgumentException>(() => Calarith.FromJdn(a, b, c, a));
        Assert.Throws<ArgumentException>(() => Calarith.FromJdn(a.AsSpan(0, 4), a.AsSpan(2, 4), b.AsSpan(0, 4), c.AsSpan(0, 4)));
        Assert.Throws<ArgumentException>(() => Calarith.ToJdn(a, b, c, b));
        // Inputs may be one span: the years are the days here.
        Array.Fill(a, 2003); Array.Fill(b, 12);
        Calarith.ToJdn(b, b, b, d);
        Assert.Equal(Calarith.ToJdn(12, 12, 12), d[0]);
    }
}
