// SPDX-License-Identifier: MIT
using System.Globalization;

namespace CalendarArithmetic;

/// <summary>
/// Exact calendar arithmetic on 32-bit Julian Day Numbers: the Gregorian,
/// Julian and selvine calendars over every day number from
/// -2147483648 to 2147483647, weekdays, days between dates, a date-text
/// parser, digit grouping and the local time zone offset, by the native
/// calarith library.
/// </summary>
/// <remarks>
/// A date that does not exist, or whose day number lies outside 32 bits,
/// is an <see cref="ArgumentOutOfRangeException"/>; a text that is no date a
/// <see cref="FormatException"/>.  <see cref="Raw"/> has the library's ten
/// functions one to one.  Every member may be called from any number of
/// threads at once.
/// </remarks>
public static partial class Calarith
{
    /// <summary>The first day number, -2147483648: Gregorian -5884323-05-15.</summary>
    public const int MinJdn = int.MinValue;

    /// <summary>The last day number, 2147483647: Gregorian 5874898-06-03.</summary>
    public const int MaxJdn = int.MaxValue;

    // DateOnly.DayNumber counts from 0001-01-01 (Gregorian), which is day
    // 1721426; DateOnly.FromDayNumber(0) is that day.
    private const int DayNumberOffset = 1721426;

    /// <summary>The day number of a date.</summary>
    /// <param name="year">The astronomical year.</param>
    /// <param name="month">The month, from 1.</param>
    /// <param name="day">The day of the month, from 1.</param>
    /// <param name="calendar">The date's calendar.</param>
    /// <returns>The Julian Day Number.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The date does not exist, its day number lies outside 32 bits, or the calendar is none of the three.</exception>
    public static int ToJdn(int year, int month, int day, CalendarKind calendar = CalendarKind.Gregorian)
    {
        var record = Record(year, month, day, calendar);
        Outcome outcome = Convert(ref record, calendar);
        return outcome == Outcome.Ok ? record.Jdn : throw Failure(outcome, year, month, day, calendar);
    }

    /// <summary>
    /// Throws where (year, month, day) is no date of the calendar with a
    /// 32-bit day number, naming the parameter at fault.
    /// </summary>
    internal static void Check(int year, int month, int day, CalendarKind calendar)
    {
        var record = Record(year, month, day, calendar);
        Outcome outcome = Convert(ref record, calendar);
        if (outcome != Outcome.Ok)
            throw Failure(outcome, year, month, day, calendar);
    }

    /// <summary>The day number of a date.</summary>
    /// <param name="date">The date.</param>
    /// <returns>The Julian Day Number.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The date does not exist or its day number lies outside 32 bits.</exception>
    public static int ToJdn(CalendarDate date)
    {
        // Every CalendarDate exists and has a 32-bit day number.
        var record = new DateRecord { Year = date.Year, Month = date.Month, Day = date.Day, Calendar = (int)date.Calendar };
        ConvertOnly(ref record, date.Calendar);
        return record.Jdn;
    }

    /// <summary>The day number of a date, or false where <see cref="ToJdn(int, int, int, CalendarKind)"/> would throw.</summary>
    /// <param name="year">The astronomical year.</param>
    /// <param name="month">The month, from 1.</param>
    /// <param name="day">The day of the month, from 1.</param>
    /// <param name="calendar">The date's calendar.</param>
    /// <param name="jdn">The day number, or 0.</param>
    /// <returns>Whether the date exists and has a 32-bit day number.</returns>
    public static bool TryToJdn(int year, int month, int day, CalendarKind calendar, out int jdn)
    {
        jdn = 0;
        if (!IsCalendar(calendar))
            return false;
        var record = new DateRecord { Year = year, Month = month, Day = day, Calendar = (int)calendar };
        if (ConvertOnly(ref record, calendar) == 0)
            return false;
        jdn = record.Jdn;
        return true;
    }

    /// <summary>Whether a date exists in the calendar and has a 32-bit day number.</summary>
    /// <param name="year">The astronomical year.</param>
    /// <param name="month">The month, from 1.</param>
    /// <param name="day">The day of the month, from 1.</param>
    /// <param name="calendar">The date's calendar.</param>
    /// <returns>True when <see cref="ToJdn(int, int, int, CalendarKind)"/> succeeds.</returns>
    public static bool IsValid(int year, int month, int day, CalendarKind calendar = CalendarKind.Gregorian) =>
        TryToJdn(year, month, day, calendar, out _);

    /// <summary>The date of a day number.  Every 32-bit day number is a date of every calendar.</summary>
    /// <param name="jdn">The Julian Day Number.</param>
    /// <param name="calendar">The calendar wanted.</param>
    /// <returns>The date.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The calendar is none of the three.</exception>
    public static CalendarDate FromJdn(int jdn, CalendarKind calendar = CalendarKind.Gregorian)
    {
        var record = new DateRecord { Jdn = jdn, Calendar = (int)Checked(calendar, nameof(calendar)) };
        FromJdnRecord(ref record, calendar);
        return new CalendarDate(record.Year, record.Month, record.Day, calendar, true);
    }

    /// <summary>The seven-day weekday of a day number.</summary>
    /// <param name="jdn">The Julian Day Number.</param>
    /// <returns>The weekday; day 2451545 (2000-01-01) is a Saturday.</returns>
    public static DayOfWeek DayOfWeek(int jdn) => (DayOfWeek)Native.EuroDayOfWeek(jdn);

    /// <summary>The five-day selvine weekday of a day number: 1 to 5, or 0 for the intercalary day (month 11).</summary>
    /// <param name="jdn">The Julian Day Number.</param>
    /// <returns>0-5.</returns>
    public static int SelvineWeekday(int jdn)
    {
        var record = new DateRecord { Jdn = jdn, Calendar = 'A' };
        return Native.JdnToSelvineDate(ref record);
    }

    /// <summary>
    /// The days from <paramref name="earlier"/> to <paramref name="later"/>
    /// (later minus earlier), exact for any two dates, in any calendars.
    /// </summary>
    /// <param name="later">The date counted to.</param>
    /// <param name="earlier">The date counted from.</param>
    /// <returns>The number of days, negative when <paramref name="later"/> is the earlier date.</returns>
    /// <exception cref="ArgumentOutOfRangeException">A date does not exist or lies outside 32-bit day numbers.</exception>
    public static long DaysBetween(CalendarDate later, CalendarDate earlier) =>
        (long)ToJdn(later) - ToJdn(earlier);

    /// <summary>
    /// The date that a text names, read by the library's parser: leading
    /// spaces, three numbers separated by the same one of '/', '-' or '.'
    /// (the first may take a sign, the last a '-'), then the end of the text
    /// or a space and anything.
    /// </summary>
    /// <param name="text">The text, such as 12/25/2003.</param>
    /// <param name="order">The order of the three numbers.</param>
    /// <param name="calendar">The date's calendar, or null for the calendar whose letter (G, J or A, either case) first follows the date in the text (Gregorian when none does).</param>
    /// <returns>The date, which exists.</returns>
    /// <exception cref="FormatException">The text is no date, names a date that does not exist, has a number above 5800000, or a letter that is no calendar.</exception>
    public static CalendarDate Parse(string text, DateOrder order = DateOrder.MonthDayYear,
                                     CalendarKind? calendar = CalendarKind.Gregorian)
    {
        ArgumentNullException.ThrowIfNull(text);
        int status = ParseStatus(text, order, calendar, out CalendarDate date);
        return status == 0 ? date : throw new FormatException($"{StatusText(status)}: \"{text}\"");
    }

    /// <summary>The date that a text names, as <see cref="Parse"/> reads it, or false where Parse would throw.</summary>
    /// <param name="text">The text.</param>
    /// <param name="date">The date, or default.</param>
    /// <returns>Whether the text names a date (month, day, year; Gregorian).</returns>
    public static bool TryParse(string? text, out CalendarDate date) =>
        TryParse(text, DateOrder.MonthDayYear, CalendarKind.Gregorian, out date);

    /// <summary>The date that a text names, as <see cref="Parse"/> reads it, or false where Parse would throw.</summary>
    /// <param name="text">The text.</param>
    /// <param name="order">The order of the three numbers.</param>
    /// <param name="calendar">The calendar, or null for the letter in the text.</param>
    /// <param name="date">The date, or default.</param>
    /// <returns>Whether the text names a date.</returns>
    public static bool TryParse(string? text, DateOrder order, CalendarKind? calendar, out CalendarDate date)
    {
        date = default;
        return text is not null && ParseStatus(text, order, calendar, out date) == 0;
    }

    /// <summary>
    /// An integer's digits with a separator between every group of three
    /// from the right: GroupDigits("-1234567") is "-1,234,567".
    /// </summary>
    /// <param name="digits">An optional '-' and one or more decimal digits.</param>
    /// <param name="separator">One ASCII character, not NUL.</param>
    /// <returns>The grouped text.</returns>
    /// <exception cref="FormatException">The digits are not an integer.</exception>
    /// <exception cref="ArgumentOutOfRangeException">The separator is not ASCII, or is NUL.</exception>
    public static unsafe string GroupDigits(string digits, char separator = ',')
    {
        ArgumentNullException.ThrowIfNull(digits);
        ReadOnlySpan<char> body = digits.StartsWith('-') ? digits.AsSpan(1) : digits;
        if (body.IsEmpty || body.ContainsAnyExceptInRange('0', '9'))
            throw new FormatException($"not an integer: \"{digits}\"");
        if (separator is '\0' or > '\x7f')
            throw new ArgumentOutOfRangeException(nameof(separator), separator, "the separator must be one ASCII character, not NUL");
        // One separator before each group of three but the first.
        int capacity = digits.Length + (body.Length - 1) / 3;
        byte[] input = Text.NulTerminated(digits);
        var output = new byte[capacity + 1];
        output.AsSpan(0, capacity).Fill((byte)' ');
        fixed (byte* from = input)
        fixed (byte* to = output)
        {
            Native.SeparateThousands(from, separator, to);
        }
        return Text.UpToNul(output);
    }

    /// <summary>
    /// The seconds to add to local standard time to get UTC: positive west of
    /// Greenwich, negative east; daylight saving time is never included.  TZ
    /// as the process had it when the library was loaded, else the system's
    /// zone.
    /// </summary>
    /// <returns>The offset in seconds, such as 18000 for EST5EDT.</returns>
    public static int TimeZoneOffset() => Native.GetTimezone();

    /// <summary>The day number of a <see cref="DateOnly"/>.</summary>
    /// <param name="date">The date.</param>
    /// <returns>Its Julian Day Number.</returns>
    public static int JdnOf(DateOnly date) => date.DayNumber + DayNumberOffset;

    /// <summary>The day number of a <see cref="DateTime"/>'s date, whatever its kind (a UTC time gives its UTC date).</summary>
    /// <param name="dateTime">The time.</param>
    /// <returns>The Julian Day Number of its date.</returns>
    public static int JdnOf(DateTime dateTime) => JdnOf(DateOnly.FromDateTime(dateTime));

    /// <summary>The <see cref="DateOnly"/> of a day number.</summary>
    /// <param name="jdn">The Julian Day Number.</param>
    /// <returns>The date.</returns>
    /// <exception cref="ArgumentOutOfRangeException">The day lies outside DateOnly's years 1-9999 (days 1721426 to 5373484).</exception>
    public static DateOnly DateOnlyOf(int jdn)
    {
        long dayNumber = (long)jdn - DayNumberOffset;
        if (dayNumber < DateOnly.MinValue.DayNumber || dayNumber > DateOnly.MaxValue.DayNumber)
            throw new ArgumentOutOfRangeException(nameof(jdn), jdn,
                $"day {jdn} is outside DateOnly's years 1-9999 (days {JdnOf(DateOnly.MinValue)} to {JdnOf(DateOnly.MaxValue)})");
        return DateOnly.FromDayNumber((int)dayNumber);
    }

    // ---- Shared by the members above and the span functions ----------------

    private enum Outcome
    {
        Ok,
        NoSuchDate,
        OutsideRange,
    }

    private static bool IsCalendar(CalendarKind calendar) =>
        calendar is CalendarKind.Gregorian or CalendarKind.Julian or CalendarKind.Selvine;

    private static CalendarKind Checked(CalendarKind calendar, string paramName) =>
        IsCalendar(calendar)
            ? calendar
            : throw new ArgumentOutOfRangeException(paramName, calendar, "the calendar must be Gregorian, Julian or Selvine");

    private static DateRecord Record(int year, int month, int day, CalendarKind calendar,
                                     string calendarParam = "calendar") =>
        new() { Year = year, Month = month, Day = day, Calendar = (int)Checked(calendar, calendarParam) };

    /// <summary>The library's conversion of a record's date: writes Jdn and Valid, returns Valid.</summary>
    private static int ConvertOnly(ref DateRecord record, CalendarKind calendar)
    {
        if (calendar == CalendarKind.Selvine)
            Native.SelvineDateToJdn(ref record);
        else
            Native.EuroDateToJdn(ref record);
        return record.Valid;
    }

    /// <summary>
    /// Converts the record's date, and on failure tells a date that does not
    /// exist from one whose day number lies outside 32 bits; only a failure
    /// pays for the second look.
    /// </summary>
    private static Outcome Convert(ref DateRecord record, CalendarKind calendar)
    {
        if (ConvertOnly(ref record, calendar) == 1)
            return Outcome.Ok;
        var probe = record;
        if (calendar == CalendarKind.Selvine)
            return Native.SelvineDateIsValid(ref probe) == 1 ? Outcome.OutsideRange : Outcome.NoSuchDate;
        // The same month and day in a year of the same leap pattern, which
        // lies well inside the range: the 400-year Gregorian cycle holds the
        // 4-year Julian one.
        probe.Year = 2000 + (int)(((long)record.Year % 400 + 400) % 400);
        Native.EuroDateToJdn(ref probe);
        return probe.Valid == 1 ? Outcome.OutsideRange : Outcome.NoSuchDate;
    }

    /// <summary>
    /// The exception of a date with no day number, naming the parameter at
    /// fault: the year for one outside 32 bits, the month where the
    /// calendar has no such month, else the day.
    /// </summary>
    private static ArgumentOutOfRangeException Failure(Outcome outcome, int year, int month, int day,
                                                       CalendarKind calendar)
    {
        string date = CalendarDate.Iso(year, month, day);
        string name = CalendarName(calendar);
        string paramName = outcome == Outcome.OutsideRange ? "year"
            : month < 1 || month > (calendar == CalendarKind.Selvine ? 11 : 12) ? "month"
            : "day";
        return new ArgumentOutOfRangeException(paramName, outcome == Outcome.OutsideRange
            ? $"the {name} date {date} is outside the range of 32-bit day numbers"
            : $"no such {name} date: {date}");
    }

    private static string CalendarName(CalendarKind calendar) => calendar switch
    {
        CalendarKind.Julian => "Julian",
        CalendarKind.Selvine => "selvine",
        _ => "Gregorian",
    };

    private static void FromJdnRecord(ref DateRecord record, CalendarKind calendar)
    {
        if (calendar == CalendarKind.Selvine)
            Native.JdnToSelvineDate(ref record);
        else
            Native.JdnToEuroDate(ref record);
    }

    private static unsafe int ParseStatus(string text, DateOrder order, CalendarKind? calendar, out CalendarDate date)
    {
        date = default;
        if (order is < DateOrder.MonthDayYear or > DateOrder.YearMonthDay)
            throw new ArgumentOutOfRangeException(nameof(order), order, "the order must be MonthDayYear, DayMonthYear or YearMonthDay");
        int letter = calendar is { } known ? (int)Checked(known, nameof(calendar)) : '?';
        // A C string ends at its first NUL: a text that holds one is no date,
        // rather than the date before it.
        if (text.Contains('\0', StringComparison.Ordinal))
            return FormStatus;
        var record = new DateRecord();
        int status;
        fixed (byte* bytes = Text.NulTerminated(text))
        {
            status = Native.StrToDate(bytes, (int)order, ref record, letter);
        }
        if (status == 0)
            date = new CalendarDate(record.Year, record.Month, record.Day, (CalendarKind)record.Calendar, true);
        return status;
    }

    /// <summary>The parser's status for a text that is no date.</summary>
    private const int FormStatus = -1;

    private static string StatusText(int status) => status switch
    {
        -1 => "not the form of a date",
        -2 => "no such Gregorian or Julian date",
        -3 => "the calendar letter is none of G, J, A",
        -5 => "a number above 5800000",
        -6 => "no such selvine date",
        _ => string.Create(CultureInfo.InvariantCulture, $"status {status}"),
    };
}
