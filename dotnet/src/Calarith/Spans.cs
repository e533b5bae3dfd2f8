// SPDX-License-Identifier: MIT
namespace CalendarArithmetic;

public static partial class Calarith
{
    /// <summary>The dates of many day numbers at once: element i of the three outputs is the date of <paramref name="jdns"/>[i].</summary>
    /// <param name="jdns">The day numbers.</param>
    /// <param name="years">The years, as long as <paramref name="jdns"/>.</param>
    /// <param name="months">The months, as long as <paramref name="jdns"/>.</param>
    /// <param name="days">The days, as long as <paramref name="jdns"/>.</param>
    /// <param name="calendar">The calendar of the dates.</param>
    /// <exception cref="ArgumentException">The spans differ in length.</exception>
    public static void FromJdn(ReadOnlySpan<int> jdns, Span<int> years, Span<int> months, Span<int> days,
                               CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(jdns.Length, years.Length, months.Length, days.Length);
        var record = new DateRecord { Calendar = (int)Checked(calendar, nameof(calendar)) };
        for (int i = 0; i < jdns.Length; i++)
        {
            record.Jdn = jdns[i];
            record.Calendar = (int)calendar;
            FromJdnRecord(ref record, calendar);
            years[i] = record.Year;
            months[i] = record.Month;
            days[i] = record.Day;
        }
    }

    /// <summary>The day numbers of many dates at once: element i of <paramref name="jdns"/> is the day number of the i-th date.</summary>
    /// <param name="years">The years.</param>
    /// <param name="months">The months, as long as <paramref name="years"/>.</param>
    /// <param name="days">The days, as long as <paramref name="years"/>.</param>
    /// <param name="jdns">The day numbers, as long as <paramref name="years"/>.</param>
    /// <param name="calendar">The calendar of the dates.</param>
    /// <exception cref="ArgumentException">The spans differ in length.</exception>
    /// <exception cref="ArgumentOutOfRangeException">A date does not exist or lies outside 32-bit day numbers; the message names the first such element, and the day numbers before it are written.</exception>
    public static void ToJdn(ReadOnlySpan<int> years, ReadOnlySpan<int> months, ReadOnlySpan<int> days, Span<int> jdns,
                             CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(years.Length, months.Length, days.Length, jdns.Length);
        Checked(calendar, nameof(calendar));
        for (int i = 0; i < years.Length; i++)
        {
            var record = new DateRecord { Year = years[i], Month = months[i], Day = days[i], Calendar = (int)calendar };
            if (ConvertOnly(ref record, calendar) == 0)
            {
                Outcome outcome = Convert(ref record, calendar);
                var failure = Failure(outcome, years[i], months[i], days[i], calendar);
                throw new ArgumentOutOfRangeException(failure.ParamName + "s", $"element {i}: {failure.Message}");
            }
            jdns[i] = record.Jdn;
        }
    }

    /// <summary>
    /// The day numbers of many dates at once, with a flag for each: where a
    /// date does not exist or lies outside 32-bit day numbers, its day
    /// number is 0 and its flag false.
    /// </summary>
    /// <param name="years">The years.</param>
    /// <param name="months">The months, as long as <paramref name="years"/>.</param>
    /// <param name="days">The days, as long as <paramref name="years"/>.</param>
    /// <param name="jdns">The day numbers, as long as <paramref name="years"/>.</param>
    /// <param name="valid">The flags, as long as <paramref name="years"/>.</param>
    /// <param name="calendar">The calendar of the dates.</param>
    /// <returns>The number of valid dates.</returns>
    /// <exception cref="ArgumentException">The spans differ in length.</exception>
    public static int TryToJdn(ReadOnlySpan<int> years, ReadOnlySpan<int> months, ReadOnlySpan<int> days,
                               Span<int> jdns, Span<bool> valid, CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(years.Length, months.Length, days.Length, jdns.Length);
        SameLength(years.Length, valid.Length, valid.Length, valid.Length);
        Checked(calendar, nameof(calendar));
        int count = 0;
        for (int i = 0; i < years.Length; i++)
        {
            var record = new DateRecord { Year = years[i], Month = months[i], Day = days[i], Calendar = (int)calendar };
            bool ok = ConvertOnly(ref record, calendar) == 1;
            jdns[i] = ok ? record.Jdn : 0;
            valid[i] = ok;
            count += ok ? 1 : 0;
        }
        return count;
    }

    private static void SameLength(int first, int second, int third, int fourth)
    {
        if (second != first || third != first || fourth != first)
            throw new ArgumentException($"the spans must be of one length, not {first}, {second}, {third} and {fourth}");
    }
}
