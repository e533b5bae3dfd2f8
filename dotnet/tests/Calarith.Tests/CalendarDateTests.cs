// SPDX-License-Identifier: MIT
using System.Globalization;

namespace CalendarArithmetic.Tests;

/// <summary>CalendarDate as a value: made only of a date that exists, equal by fields and calendar, ordered by day.</summary>
public class CalendarDateTests
{
    private const CalendarKind G = CalendarKind.Gregorian, J = CalendarKind.Julian, A = CalendarKind.Selvine;

    [Theory]
    [InlineData(2003, 2, 30, G, "day")]
    [InlineData(1900, 2, 29, G, "day")]
    [InlineData(2003, 13, 1, G, "month")]
    [InlineData(2003, 0, 1, J, "month")]
    [InlineData(10522, 12, 1, A, "month")]
    [InlineData(10522, 1, 37, A, "day")]
    [InlineData(2003, 12, 0, G, "day")]
    [InlineData(5874898, 6, 4, G, "year")]
    [InlineData(-5884323, 5, 14, G, "year")]
    [InlineData(2003, 12, 25, (CalendarKind)'X', "calendar")]
    public void TheConstructorRefusesWhatIsNoDate(int year, int month, int day, CalendarKind calendar, string parameter)
    {
        Assert.Throws<ArgumentOutOfRangeException>(parameter, () => new CalendarDate(year, month, day, calendar));
        Assert.Throws<ArgumentOutOfRangeException>(parameter, () => Calarith.ToJdn(year, month, day, calendar));
    }

    [Fact]
    public void TheDefaultIsADate()
    {
        CalendarDate d = default;
        Assert.Equal((0, 1, 1, G), (d.Year, d.Month, d.Day, d.Calendar));
        Assert.Equal(Calarith.ToJdn(0, 1, 1), d.Jdn);
        Assert.Equal(new CalendarDate(0, 1, 1, G), d);
    }

    [Fact]
    public void EqualByFieldsAndCalendarOrderedByDay()
    {
        var gregorian = new CalendarDate(2003, 12, 25, G);
        var julian = gregorian.To(J);
        Assert.NotEqual(gregorian, julian);
        Assert.True(gregorian.SameDay(julian));
        Assert.False(gregorian.SameDay(gregorian.AddDays(1)));
        Assert.Equal(gregorian, new CalendarDate(2003, 12, 25, G));
        Assert.Equal(gregorian.GetHashCode(), new CalendarDate(2003, 12, 25, G).GetHashCode());
        var (y, m, day, c) = julian;
        Assert.Equal((2003, 12, 12, J), (y, m, day, c));
        // By day number first: 2003-12-12 Julian is a later day than
        // 2003-12-20 Gregorian; then G, J, A on one day.
        var sorted = new[] { julian, new CalendarDate(2003, 12, 20, G), gregorian.To(A), gregorian };
        Array.Sort(sorted);
        Assert.Equal(new[] { new CalendarDate(2003, 12, 20, G), gregorian, julian, gregorian.To(A) }, sorted);
        Assert.True(new CalendarDate(2003, 12, 20, G) < julian && julian >= gregorian);
        Assert.Equal(1, gregorian.CompareTo(null));
        Assert.Throws<ArgumentException>(() => gregorian.CompareTo("2003-12-25"));
    }

    [Fact]
    public void AddDaysInTheSameCalendar()
    {
        Assert.Equal(new CalendarDate(2004, 3, 1, J), new CalendarDate(2004, 2, 29, J).AddDays(1));
        Assert.Equal(new CalendarDate(10523, 10, 37, A), new CalendarDate(10523, 11, 1, A).AddDays(-1));
        Assert.Equal(int.MaxValue, Calarith.FromJdn(int.MaxValue - 5).AddDays(5).Jdn);
        Assert.Throws<ArgumentOutOfRangeException>("days", () => Calarith.FromJdn(int.MaxValue).AddDays(1));
        Assert.Throws<ArgumentOutOfRangeException>("days", () => Calarith.FromJdn(int.MinValue).AddDays(-1));
    }

    [Fact]
    public void FormattedAndParsedByThePlatformsInterfaces()
    {
        var julian = new CalendarDate(2003, 12, 12, J);
        var early = Calarith.FromJdn(int.MinValue);
        Assert.Equal("2003-12-12 (Julian)", julian.ToString());
        Assert.Equal("2003-12-12 (Julian)", julian.ToString("O", CultureInfo.GetCultureInfo("ar-SA")));
        Assert.Equal("2003-12-12", julian.ToString("I", null));
        Assert.Equal("-5884323-05-15", early.ToString("O", null));
        Assert.Equal("date -5884323-05-15 (Gregorian)", $"date {early}");
        Assert.Equal("on 2003-12-12", string.Create(CultureInfo.InvariantCulture, $"on {julian:I}"));
        Assert.Throws<FormatException>(() => julian.ToString("yyyy", null));
        Span<char> small = stackalloc char[5];
        Assert.False(julian.TryFormat(small, out int none, "I", null));
        Assert.Equal(0, none);
        Span<char> room = stackalloc char[32];
        Assert.True(julian.TryFormat(room, out int written, "", null));
        Assert.Equal("2003-12-12 (Julian)", room[..written].ToString());
        foreach (var d in new[] { julian, early, Calarith.FromJdn(int.MaxValue, A), default, new CalendarDate(-1, 2, 3, G) })
        {
            Assert.Equal(d, CalendarDate.Parse(d.ToString(), null));
            Assert.Equal(d, CalendarDate.Parse(d.ToString("O", null).AsSpan(), null));
        }
        foreach (string bad in new[] { "", "2003-12-5", "03-12-25", "2003-02-30", "2003-12-25 (julian)", "2003-12-25 (Julian",
                                       "+2003-12-25", "2003-12-25 ", "5874898-06-04", "2003-1-25" })
        {
            Assert.False(CalendarDate.TryParse(bad, null, out CalendarDate nothing), bad);
            Assert.Equal(default, nothing);
            Assert.Throws<FormatException>(() => CalendarDate.Parse(bad, null));
        }
        Assert.True(ParseAny<CalendarDate>("10522-10-31 (selvine)") == new CalendarDate(10522, 10, 31, A));
    }

    private static T ParseAny<T>(string text) where T : IParsable<T> => T.Parse(text, CultureInfo.InvariantCulture);
}
