// SPDX-License-Identifier: MIT
namespace CalendarArithmetic;

public static partial class Calarith
{
    /// <summary>The dates of many day numbers at once: element i of the three outputs is the date of <paramref name="jdns"/>[i].  One call of the native library's whole-array function, but on 32-bit Windows, whose DLL converts a day at a time.</summary>
    /// <param name="jdns">The day numbers.</param>
    /// <param name="years">The years, as long as <paramref name="jdns"/>.</param>
    /// <param name="months">The months, as long as <paramref name="jdns"/>.</param>
    /// <param name="days">The days, as long as <paramref name="jdns"/>.</param>
    /// <param name="calendar">The calendar of the dates.</param>
    /// <exception cref="ArgumentException">The spans differ in length, or two of them share memory.</exception>
    public static unsafe void FromJdn(ReadOnlySpan<int> jdns, Span<int> years, Span<int> months, Span<int> days,
                                      CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(jdns.Length, years.Length, months.Length, days.Length);
        Checked(calendar, nameof(calendar));
        Apart(years, jdns, months, days);
        Apart(months, jdns, days, days);
        Apart(days, jdns, jdns, jdns);
        // One call of the library's whole-array function, in vector code,
        // where the native library has it; the 32-bit DLL has only the ten.
        if (!Native.Decorated)
        {
            fixed (int* j = jdns, y = years, m = months, d = days)
                Native.JdnToDates((nuint)jdns.Length, (int)calendar, j, y, m, d);
            return;
        }
        var record = new DateRecord { Calendar = (int)calendar };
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
    /// <exception cref="ArgumentException">The spans differ in length, or the day numbers share memory with another span.</exception>
    /// <exception cref="ArgumentOutOfRangeException">A date does not exist or lies outside 32-bit day numbers; the message names the first such element, and the day numbers before it are written (those after it may be).</exception>
    public static unsafe void ToJdn(ReadOnlySpan<int> years, ReadOnlySpan<int> months, ReadOnlySpan<int> days, Span<int> jdns,
                                    CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(years.Length, months.Length, days.Length, jdns.Length);
        Checked(calendar, nameof(calendar));
        Apart(jdns, years, months, days);
        if (Native.Decorated)
        {
            for (int i = 0; i < years.Length; i++)
                jdns[i] = ToJdnAt(years, months, days, calendar, i);
            return;
        }
        // In pieces, whose validity stays on the stack; the first invalid
        // date is then named by the single-date functions.
        Span<int> valid = stackalloc int[Piece];
        for (int start = 0; start < years.Length; start += Piece)
        {
            int n = Math.Min(Piece, years.Length - start);
            nuint ok;
            fixed (int* y = years, m = months, d = days, j = jdns, v = valid)
                ok = Native.DatesToJdn((nuint)n, (int)calendar, y + start, m + start, d + start, j + start, v);
            if (ok != (nuint)n)
                ToJdnAt(years, months, days, calendar, start + valid[..n].IndexOf(0));
        }
    }

    /// <summary>The pieces a long span is converted in, with the validity of each on the stack.</summary>
    private const int Piece = 4096;

    /// <summary>Element i's day number, or the exception that names it.</summary>
    private static int ToJdnAt(ReadOnlySpan<int> years, ReadOnlySpan<int> months, ReadOnlySpan<int> days,
                               CalendarKind calendar, int i)
    {
        var record = new DateRecord { Year = years[i], Month = months[i], Day = days[i], Calendar = (int)calendar };
        if (ConvertOnly(ref record, calendar) == 1)
            return record.Jdn;
        Outcome outcome = Convert(ref record, calendar);
        var failure = Failure(outcome, years[i], months[i], days[i], calendar);
        throw new ArgumentOutOfRangeException(failure.ParamName + "s", $"element {i}: {failure.Message}");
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
    /// <exception cref="ArgumentException">The spans differ in length, or the day numbers share memory with another span.</exception>
    public static unsafe int TryToJdn(ReadOnlySpan<int> years, ReadOnlySpan<int> months, ReadOnlySpan<int> days,
                                      Span<int> jdns, Span<bool> valid, CalendarKind calendar = CalendarKind.Gregorian)
    {
        SameLength(years.Length, months.Length, days.Length, jdns.Length);
        SameLength(years.Length, valid.Length, valid.Length, valid.Length);
        Checked(calendar, nameof(calendar));
        Apart(jdns, years, months, days);
        int count = 0;
        if (Native.Decorated)
        {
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
        Span<int> flags = stackalloc int[Piece];
        for (int start = 0; start < years.Length; start += Piece)
        {
            int n = Math.Min(Piece, years.Length - start);
            fixed (int* y = years, m = months, d = days, j = jdns, v = flags)
                count += (int)Native.DatesToJdn((nuint)n, (int)calendar, y + start, m + start, d + start, j + start, v);
            for (int i = 0; i < n; i++)
                valid[start + i] = flags[i] == 1;
        }
        return count;
    }

    /// <summary>Refuses an output that shares memory with another span, as the library's arrays may not.</summary>
    private static void Apart(ReadOnlySpan<int> output, ReadOnlySpan<int> second, ReadOnlySpan<int> third,
                              ReadOnlySpan<int> fourth)
    {
        if (output.Overlaps(second) || output.Overlaps(third) || output.Overlaps(fourth))
            throw new ArgumentException("an output span must not share memory with another span");
    }

    private static void SameLength(int first, int second, int third, int fourth)
    {
        if (second != first || third != first || fourth != first)
            throw new ArgumentException($"the spans must be of one length, not {first}, {second}, {third} and {fourth}");
    }
}
