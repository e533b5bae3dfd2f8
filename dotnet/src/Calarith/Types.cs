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
/// A date of one of the library's calendars.  Equality compares the four
/// fields, so the same day in two calendars gives two unequal values: compare
/// <see cref="Jdn"/> to compare days.  Nothing is checked on construction;
/// every operation that needs the day checks the date and throws for one
/// that does not exist.
/// </summary>
/// <param name="Year">The astronomical year: 0 is 1 BC, -1 is 2 BC.</param>
/// <param name="Month">The month, from 1.</param>
/// <param name="Day">The day of the month, from 1.</param>
/// <param name="Calendar">The calendar.</param>
public readonly record struct CalendarDate(int Year, int Month, int Day, CalendarKind Calendar)
{
    /// <summary>The date's Julian Day Number.</summary>
    /// <exception cref="ArgumentOutOfRangeException">The date does not exist, or its day number lies outside 32 bits.</exception>
    public int Jdn => Calarith.ToJdn(this);

    /// <summary>The same day in another calendar.</summary>
    /// <param name="calendar">The calendar wanted.</param>
    /// <returns>The date in that calendar.</returns>
    public CalendarDate To(CalendarKind calendar) => Calarith.FromJdn(Jdn, calendar);

    /// <summary>The same day as a <see cref="DateOnly"/> (proleptic Gregorian, years 1-9999).</summary>
    /// <returns>The DateOnly.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The day lies outside DateOnly's years.</exception>
    public DateOnly ToDateOnly() => Calarith.DateOnlyOf(Jdn);

    /// <summary>The Gregorian date of a <see cref="DateOnly"/>.</summary>
    /// <param name="date">The date.</param>
    /// <returns>The same date, with <see cref="CalendarKind.Gregorian"/>.</returns>
    public static CalendarDate FromDateOnly(DateOnly date) =>
        new(date.Year, date.Month, date.Day, CalendarKind.Gregorian);

    /// <summary>The date in ISO 8601 form: at least four year digits, '-' before a negative year.</summary>
    /// <returns>The text, such as 2003-12-25 or -4713-11-24.</returns>
    public string ToIsoString()
    {
        string year = ((long)Year).ToString("0000", CultureInfo.InvariantCulture);
        return string.Create(CultureInfo.InvariantCulture, $"{year}-{Month:00}-{Day:00}");
    }

    /// <summary>The ISO text and the calendar: 2003-12-12 (Julian).</summary>
    /// <returns>The text.</returns>
    public override string ToString() => $"{ToIsoString()} ({Calendar})";
}
