// SPDX-License-Identifier: MIT
namespace CalendarArithmetic.Tests;

public class ApiTests
{
    /// <summary>Every day of DateOnly's range, 0001-01-01 to 9999-12-31, both ways, against .NET's own day count.</summary>
    [Fact]
    public void EveryDayOfDateOnlyAgreesWithDotNet()
    {
        for (int n = DateOnly.MinValue.DayNumber; n <= DateOnly.MaxValue.DayNumber; n++)
        {
            DateOnly d = DateOnly.FromDayNumber(n);
            int jdn = n + 1721426;
            if (Calarith.ToJdn(d.Year, d.Month, d.Day) != jdn || Calarith.JdnOf(d) != jdn)
                Assert.Fail($"{d:O}: ToJdn {Calarith.ToJdn(d.Year, d.Month, d.Day)}, expected {jdn}");
            CalendarDate back = Calarith.FromJdn(jdn);
            if (back != new CalendarDate(d.Year, d.Month, d.Day, CalendarKind.Gregorian) || Calarith.DateOnlyOf(jdn) != d)
                Assert.Fail($"day {jdn}: {back}, expected {d:O}");
            if (Calarith.DayOfWeek(jdn) != d.DayOfWeek)
                Assert.Fail($"day {jdn}: {Calarith.DayOfWeek(jdn)}, expected {d.DayOfWeek}");
        }
    }

    [Fact]
    public void DateOnlyAndDateTimeInterop()
    {
        Assert.Equal(2452999, Calarith.JdnOf(new DateOnly(2003, 12, 25)));
        Assert.Equal(2452999, Calarith.JdnOf(new DateTime(2003, 12, 25, 23, 59, 59, DateTimeKind.Utc)));
        Assert.Equal(new DateOnly(2003, 12, 25), new CalendarDate(2003, 12, 12, CalendarKind.Julian).ToDateOnly());
        Assert.Equal(new CalendarDate(1, 1, 1, CalendarKind.Gregorian), CalendarDate.FromDateOnly(DateOnly.MinValue));
        Assert.Equal(DateOnly.MinValue, Calarith.DateOnlyOf(1721426));
        Assert.Equal(DateOnly.MaxValue, Calarith.DateOnlyOf(5373484));
        Assert.Throws<ArgumentOutOfRangeException>("jdn", () => Calarith.DateOnlyOf(1721425));
        Assert.Throws<ArgumentOutOfRangeException>("jdn", () => Calarith.DateOnlyOf(5373485));
        Assert.Throws<ArgumentOutOfRangeException>("jdn", () => Calarith.DateOnlyOf(int.MinValue));
    }

    [Fact]
    public void CalendarDateForms()
    {
        var julian = new CalendarDate(2003, 12, 12, CalendarKind.Julian);
        Assert.Equal(2452999, julian.Jdn);
        Assert.Equal(new CalendarDate(2003, 12, 25, CalendarKind.Gregorian), julian.To(CalendarKind.Gregorian));
        Assert.Equal(new CalendarDate(10522, 10, 31, CalendarKind.Selvine), julian.To(CalendarKind.Selvine));
        Assert.Equal("2003-12-12 (Julian)", julian.ToString());
        Assert.Equal("-0001-02-03", new CalendarDate(-1, 2, 3, CalendarKind.Gregorian).ToIsoString());
        Assert.Equal("-5884323-05-15", Calarith.FromJdn(int.MinValue).ToIsoString());
        // Equality is by field: one day in two calendars is two values.
        Assert.NotEqual(julian, julian.To(CalendarKind.Gregorian));
        // The calendar is a field: the same numbers in another calendar are
        // another date.
        Assert.NotEqual(julian, new CalendarDate(2003, 12, 12, CalendarKind.Gregorian));
        Assert.NotEqual(julian.GetHashCode(), new CalendarDate(2003, 12, 12, CalendarKind.Gregorian).GetHashCode());
        Assert.Equal(julian.Jdn, julian.To(CalendarKind.Gregorian).Jdn);
    }

    [Fact]
    public void ErrorsAreDotNetExceptions()
    {
        var x = (CalendarKind)'X';
        Assert.Throws<ArgumentOutOfRangeException>("calendar", () => Calarith.ToJdn(2003, 12, 25, x));
        Assert.Throws<ArgumentOutOfRangeException>("calendar", () => new CalendarDate(2003, 12, 25, x));
        Assert.Throws<ArgumentOutOfRangeException>("calendar", () => Calarith.FromJdn(0, x));
        Assert.Throws<ArgumentOutOfRangeException>("calendar", () => Calarith.Parse("12/25/2003", DateOrder.MonthDayYear, x));
        Assert.Throws<ArgumentOutOfRangeException>("order", () => Calarith.Parse("12/25/2003", (DateOrder)3));
        Assert.False(Calarith.TryToJdn(2003, 12, 25, x, out int none));
        Assert.Equal(0, none);
        Assert.False(Calarith.IsValid(2003, 12, 25, (CalendarKind)'g'));

        var noSuch = Assert.Throws<ArgumentOutOfRangeException>("day", () => Calarith.ToJdn(2003, 2, 30));
        Assert.StartsWith("no such Gregorian date: 2003-02-30", noSuch.Message, StringComparison.Ordinal);
        var outside = Assert.Throws<ArgumentOutOfRangeException>(() => Calarith.ToJdn(5874777, 10, 18, CalendarKind.Julian));
        Assert.StartsWith("the Julian date 5874777-10-18 is outside the range of 32-bit day numbers", outside.Message, StringComparison.Ordinal);

        // The library reads a C string: a NUL inside the text must not make
        // the date before it count.
        var nul = Assert.Throws<FormatException>(() => Calarith.Parse("12/25/2003\0x"));
        Assert.StartsWith("not the form of a date", nul.Message, StringComparison.Ordinal);
        Assert.False(Calarith.TryParse(null, out _));
        Assert.False(Calarith.TryParse("2/30/2003", out CalendarDate nothing));
        Assert.Equal(default, nothing);
        Assert.Throws<ArgumentNullException>(() => Calarith.Parse(null!));
        // Non-ASCII text ends the date as a byte of 128 or more does.
        Assert.Equal(2452999, Calarith.Parse("12/25/2003\u00e9").Jdn);
        Assert.Equal(CalendarKind.Julian, Calarith.Parse("12/25/2003 \u00e9 j", DateOrder.MonthDayYear, null).Calendar);

        Assert.Throws<ArgumentOutOfRangeException>("separator", () => Calarith.GroupDigits("1234", '\u00e9'));
        // The first character past ASCII, whose UTF-16 unit would fit a byte.
        Assert.Throws<ArgumentOutOfRangeException>("separator", () => Calarith.GroupDigits("1234", '\u0080'));
        Assert.Equal("1\u007f234", Calarith.GroupDigits("1234", '\u007f'));
        Assert.Throws<ArgumentOutOfRangeException>("separator", () => Calarith.GroupDigits("1234", '\0'));
        Assert.Throws<FormatException>(() => Calarith.GroupDigits("\u0661\u0662\u0663\u0664"));
        Assert.Equal(new string('9', 1000).Length * 4 / 3, Calarith.GroupDigits(new string('9', 1000)).Length);
    }

    [Fact]
    public void TimeZoneOffsetIsTheLibrarys()
    {
        int offset = Calarith.TimeZoneOffset();
        Assert.Equal(Calarith.Raw.GetTimezone(), offset);
        // run-tests.sh starts the test process with this zone.
        if (Environment.GetEnvironmentVariable("TZ") == "EST5EDT")
            Assert.Equal(18000, offset);
    }

    [Fact]
    public void ThreadsGetTheSameAnswers()
    {
        var random = new Random(20031225);
        int[] jdns = new int[100_000];
        for (int i = 0; i < jdns.Length; i++)
            jdns[i] = random.Next(int.MinValue, int.MaxValue);
        CalendarDate[] expected = Array.ConvertAll(jdns, j => Calarith.FromJdn(j, CalendarKind.Julian));
        int failures = 0;
        Parallel.For(0, 16, new ParallelOptions { MaxDegreeOfParallelism = 16 }, t =>
        {
            for (int round = 0; round < 4; round++)
            {
                for (int i = t; i < jdns.Length; i += 3)
                {
                    CalendarDate d = Calarith.FromJdn(jdns[i], CalendarKind.Julian);
                    if (d != expected[i] || Calarith.ToJdn(d) != jdns[i])
                        Interlocked.Increment(ref failures);
                }
                Calarith.TimeZoneOffset();
            }
        });
        Assert.Equal(0, failures);
    }
}
