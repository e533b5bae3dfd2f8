// SPDX-License-Identifier: MIT
using System.Globalization;

namespace CalendarArithmetic;

/// <summary>The calendars of the library; each value is its letter's character code.</summary>
public enum CalendarKind
{
    /// <summary>The proleptic Gregorian calendar, letter 'G'.</summary>
    Gregorian = 'G',

    /// <summary>The proleptic Julian calendar, letter 'J'.</summary>
    Julian = 'J',

    /// <summary>
    /// The selvine calendar, letter 'A': year Y begins on 1 January of
    /// Gregorian year Y - 8519 and has ten months of 36 (odd) and 37 (even)
    /// days, then in leap years month 11 of one intercalary day.
    /// </summary>
    Selvine = 'A',
}

/// <summary>The order of the three numbers in a date text.</summary>
public enum DateOrder
{
    /// <summary>Month, day, year: 12/25/2003.</summary>
    MonthDayYear = 0,

    /// <summary>Day, month, year: 25.12.2003.</summary>
    DayMonthYear = 1,

    /// <summary>Year, month, day: 2003-12-25.</summary>
    YearMonthDay = 2,
}

/// <summary>
/// A date of one of the library's calendars, which exists there and has a
/// 32-bit day number: the constructor refuses any other, and
/// <c>default</c> is 0000-01-01 (Gregorian), a date like any other.
/// Equality compares the fields and the calendar, so the same day in two
/// calendars gives two unequal values (<see cref="SameDay"/> compares
/// days); ordering is by day number, then by calendar (G, J, A).
/// Formatted and parsed in ISO 8601 form, with the calendar after it
/// unless that is Gregorian: 2003-12-25, 2003-12-12 (Julian).
/// </summary>
public readonly struct CalendarDate :
    IEquatable<CalendarDate>, IComparable<CalendarDate>, IComparable,
    ISpanFormattable, IParsable<CalendarDate>, ISpanParsable<CalendarDate>
{
    // Stored as their distance from default's 0000-01-01 Gregorian.
    private readonly int _year;
    private readonly int _monthFrom1;
    private readonly int _dayFrom1;
    private readonly byte _calendar; // 0 Gregorian, 1 Julian, 2 selvine

    /// <summary>A date that exists in its calendar and has a 32-bit day number.</summary>
    /// <param name="year">The astronomical year: 0 is 1 BC, -1 is 2 BC.</param>
    /// <param name="month">The month, from 1 (1-12; selvine 1-11).</param>
    /// <param name="day">The day of the month, from 1.</param>
    /// <param name="calendar">The calendar.</param>
    /// <exception cref="ArgumentOutOfRangeException">
    /// Naming the parameter at fault: <c>calendar</c> for none of the three,
    /// <c>month</c> for no month of the calendar, <c>day</c> for no day of
    /// that month, <c>year</c> for a date whose day number lies outside 32 bits.
    /// </exception>
    public CalendarDate(int year, int month, int day, CalendarKind calendar)
    {
        Calarith.Check(year, month, day, calendar);
        (_year, _monthFrom1, _dayFrom1, _calendar) = (year, month - 1, day - 1, IndexOf(calendar));
    }

    /// <summary>A date already known to exist: the library's own answers.</summary>
    internal CalendarDate(int year, int month, int day, CalendarKind calendar, bool _) =>
        (_year, _monthFrom1, _dayFrom1, _calendar) = (year, month - 1, day - 1, IndexOf(calendar));

    private static byte IndexOf(CalendarKind calendar) =>
        calendar switch { CalendarKind.Julian => 1, CalendarKind.Selvine => 2, _ => 0 };

    /// <summary>The astronomical year: 0 is 1 BC, -1 is 2 BC.</summary>
    public int Year => _year;

    /// <summary>The month, from 1.</summary>
    public int Month => _monthFrom1 + 1;

    /// <summary>The day of the month, from 1.</summary>
    public int Day => _dayFrom1 + 1;

    /// <summary>The calendar.</summary>
    public CalendarKind Calendar =>
        _calendar switch { 1 => CalendarKind.Julian, 2 => CalendarKind.Selvine, _ => CalendarKind.Gregorian };

    /// <summary>The fields, as a tuple deconstructs.</summary>
    public void Deconstruct(out int year, out int month, out int day, out CalendarKind calendar) =>
        (year, month, day, calendar) = (Year, Month, Day, Calendar);

    /// <summary>The date's Julian Day Number.</summary>
    public int Jdn => Calarith.ToJdn(this);

    /// <summary>The same day in another calendar.</summary>
    /// <param name="calendar">The calendar wanted.</param>
    /// <returns>The date in that calendar.</returns>
    public CalendarDate To(CalendarKind calendar) => Calarith.FromJdn(Jdn, calendar);

    /// <summary>The date <paramref name="days"/> days later (earlier when negative), in the same calendar.</summary>
    /// <param name="days">The days to add.</param>
    /// <returns>The date.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The day number leaves 32 bits.</exception>
    public CalendarDate AddDays(int days)
    {
        long jdn = (long)Jdn + days;
        return jdn is < int.MinValue or > int.MaxValue
            ? throw new ArgumentOutOfRangeException(nameof(days), days, "the day number leaves 32 bits")
            : Calarith.FromJdn((int)jdn, Calendar);
    }

    /// <summary>Whether two dates, of any calendars, name the same day.</summary>
    /// <param name="other">The other date.</param>
    /// <returns>True for the same day number.</returns>
    public bool SameDay(CalendarDate other) => Jdn == other.Jdn;

    /// <summary>The same day as a <see cref="DateOnly"/> (proleptic Gregorian, years 1-9999).</summary>
    /// <returns>The DateOnly.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The day lies outside DateOnly's years.</exception>
    public DateOnly ToDateOnly() => Calarith.DateOnlyOf(Jdn);

    /// <summary>The Gregorian date of a <see cref="DateOnly"/>.</summary>
    /// <param name="date">The date.</param>
    /// <returns>The same date, with <see cref="CalendarKind.Gregorian"/>.</returns>
    public static CalendarDate FromDateOnly(DateOnly date) =>
        new(date.Year, date.Month, date.Day, CalendarKind.Gregorian, true);

    /// <summary>The date in ISO 8601 form: at least four year digits, '-' before a negative year.</summary>
    /// <returns>The text, such as 2003-12-25 or -4713-11-24.</returns>
    public string ToIsoString() => Iso(Year, Month, Day);

    /// <summary>The ISO form of any three numbers, as messages show them.</summary>
    internal static string Iso(int year, int month, int day) =>
        string.Create(CultureInfo.InvariantCulture, $"{((long)year).ToString("0000", CultureInfo.InvariantCulture)}-{month:00}-{day:00}");

    /// <summary>The ISO text and the calendar: 2003-12-12 (Julian), 2003-12-25 (Gregorian).</summary>
    /// <returns>The text.</returns>
    public override string ToString() => $"{ToIsoString()} ({Calendar})";

    /// <summary>
    /// The date as text: format null, "" or "G" as <see cref="ToString()"/>,
    /// "O" (round trip) the ISO form with the calendar after it unless that is
    /// Gregorian, "I" the ISO form alone.  The culture does not change it.
    /// </summary>
    /// <param name="format">null, "", "G", "O" or "I".</param>
    /// <param name="formatProvider">Not used: the forms are the invariant ones.</param>
    /// <returns>The text.</returns>
    /// <exception cref="FormatException">Another format.</exception>
    public string ToString(string? format, IFormatProvider? formatProvider) => format switch
    {
        null or "" or "G" => ToString(),
        "O" => Calendar == CalendarKind.Gregorian ? ToIsoString() : ToString(),
        "I" => ToIsoString(),
        _ => throw new FormatException($"the format of a CalendarDate is G, O or I, not \"{format}\""),
    };

    /// <summary>The date as <see cref="ToString(string?, IFormatProvider?)"/> gives it, into a span.</summary>
    /// <param name="destination">The span.</param>
    /// <param name="charsWritten">The characters written.</param>
    /// <param name="format">"", "G", "O" or "I".</param>
    /// <param name="provider">Not used.</param>
    /// <returns>False when the span is too short.</returns>
    public bool TryFormat(Span<char> destination, out int charsWritten, ReadOnlySpan<char> format,
                          IFormatProvider? provider)
    {
        string text = ToString(format.IsEmpty ? null : format.ToString(), provider);
        charsWritten = text.Length <= destination.Length ? text.Length : 0;
        return text.AsSpan().TryCopyTo(destination);
    }

    /// <summary>The date that <see cref="ToString(string?, IFormatProvider?)"/> wrote: [-]YYYY-MM-DD, then optionally " (Gregorian)", " (Julian)" or " (selvine)".</summary>
    /// <param name="s">The text.</param>
    /// <param name="provider">Not used.</param>
    /// <returns>The date.</returns>
    /// <exception cref="FormatException">No such form, or no such date.</exception>
    public static CalendarDate Parse(string s, IFormatProvider? provider)
    {
        ArgumentNullException.ThrowIfNull(s);
        return Parse(s.AsSpan(), provider);
    }

    /// <inheritdoc cref="Parse(string, IFormatProvider?)"/>
    public static CalendarDate Parse(ReadOnlySpan<char> s, IFormatProvider? provider) =>
        TryRead(s, out CalendarDate date, out string? error)
            ? date
            : throw new FormatException($"{error}: \"{s}\"");

    /// <summary>The date of a text as <see cref="Parse(string, IFormatProvider?)"/> reads it, or false.</summary>
    /// <param name="s">The text.</param>
    /// <param name="provider">Not used.</param>
    /// <param name="result">The date, or default.</param>
    /// <returns>Whether the text is such a date.</returns>
    public static bool TryParse(string? s, IFormatProvider? provider, out CalendarDate result) =>
        TryParse(s.AsSpan(), provider, out result);

    /// <inheritdoc cref="TryParse(string?, IFormatProvider?, out CalendarDate)"/>
    public static bool TryParse(ReadOnlySpan<char> s, IFormatProvider? provider, out CalendarDate result) =>
        TryRead(s, out result, out _);

    private static bool TryRead(ReadOnlySpan<char> s, out CalendarDate date, out string? error)
    {
        date = default;
        error = "not a date of the form [-]YYYY-MM-DD [(calendar)]";
        var kind = CalendarKind.Gregorian;
        int open = s.IndexOf(" (", StringComparison.Ordinal);
        if (open >= 0)
        {
            if (!s.EndsWith(")", StringComparison.Ordinal))
                return false;
            ReadOnlySpan<char> name = s[(open + 2)..^1];
            if (name.SequenceEqual("Gregorian")) kind = CalendarKind.Gregorian;
            else if (name.SequenceEqual("Julian")) kind = CalendarKind.Julian;
            else if (name.SequenceEqual("selvine") || name.SequenceEqual("Selvine")) kind = CalendarKind.Selvine;
            else return false;
            s = s[..open];
        }
        int sign = s.StartsWith("-", StringComparison.Ordinal) ? 1 : 0;
        int first = s[sign..].IndexOf('-');
        if (first < 4)
            return false;
        first += sign;
        ReadOnlySpan<char> rest = s[(first + 1)..];
        int second = rest.IndexOf('-');
        if (second != 2 || rest.Length != 5)
            return false;
        const NumberStyles digits = NumberStyles.None;
        if (!long.TryParse(s[sign..first], digits, CultureInfo.InvariantCulture, out long year) ||
            !int.TryParse(rest[..2], digits, CultureInfo.InvariantCulture, out int month) ||
            !int.TryParse(rest[3..], digits, CultureInfo.InvariantCulture, out int day))
            return false;
        year = sign == 1 ? -year : year;
        if (year is < int.MinValue or > int.MaxValue || !Calarith.IsValid((int)year, month, day, kind))
        {
            error = "no such date";
            return false;
        }
        date = new CalendarDate((int)year, month, day, kind, true);
        return true;
    }

    /// <summary>Equal fields and calendar.</summary>
    /// <param name="other">The other date.</param>
    /// <returns>Whether they are the same date of the same calendar.</returns>
    public bool Equals(CalendarDate other) =>
        _year == other._year && _monthFrom1 == other._monthFrom1 && _dayFrom1 == other._dayFrom1 &&
        _calendar == other._calendar;

    /// <inheritdoc/>
    public override bool Equals(object? obj) => obj is CalendarDate other && Equals(other);

    /// <inheritdoc/>
    public override int GetHashCode() => HashCode.Combine(_year, _monthFrom1, _dayFrom1, _calendar);

    /// <summary>By day number, then by calendar: Gregorian, Julian, selvine.</summary>
    /// <param name="other">The other date.</param>
    /// <returns>Negative, zero or positive.</returns>
    public int CompareTo(CalendarDate other)
    {
        int days = Jdn.CompareTo(other.Jdn);
        return days != 0 ? days : _calendar.CompareTo(other._calendar);
    }

    /// <inheritdoc/>
    public int CompareTo(object? obj) => obj switch
    {
        null => 1,
        CalendarDate other => CompareTo(other),
        _ => throw new ArgumentException("a CalendarDate compares with CalendarDates only", nameof(obj)),
    };

    /// <summary>Equal fields and calendar.</summary>
    public static bool operator ==(CalendarDate left, CalendarDate right) => left.Equals(right);

    /// <summary>Not equal fields or calendar.</summary>
    public static bool operator !=(CalendarDate left, CalendarDate right) => !left.Equals(right);

    /// <summary>Earlier, or the same day in an earlier calendar.</summary>
    public static bool operator <(CalendarDate left, CalendarDate right) => left.CompareTo(right) < 0;

    /// <summary>Later, or the same day in a later calendar.</summary>
    public static bool operator >(CalendarDate left, CalendarDate right) => left.CompareTo(right) > 0;

    /// <summary>Not later.</summary>
    public static bool operator <=(CalendarDate left, CalendarDate right) => left.CompareTo(right) <= 0;

    /// <summary>Not earlier.</summary>
    public static bool operator >=(CalendarDate left, CalendarDate right) => left.CompareTo(right) >= 0;
}
