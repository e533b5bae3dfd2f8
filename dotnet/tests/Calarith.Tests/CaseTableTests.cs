// SPDX-License-Identifier: MIT
using System.Globalization;

namespace CalendarArithmetic.Tests;

/// <summary>The table of cases that every host runs, through this package's API.</summary>
public class CaseTableTests
{
    private static readonly string TablePath = Environment.GetEnvironmentVariable("CALARITH_CASES")
        ?? throw new InvalidOperationException("CALARITH_CASES names the host case table");

    /// <summary>
    /// Each row, by its line number and text, so that a failure names it;
    /// rows with a NULL argument are no question for this host, whose
    /// integers have no null, nor are the time zone's, whose TZ the native
    /// library reads once, when this test process loads it (the tool's and
    /// the other hosts' suites run them on the same native library).
    /// </summary>
    public static TheoryData<int, string> Rows()
    {
        var rows = new TheoryData<int, string>();
        string[] lines = File.ReadAllLines(TablePath);
        for (int i = 0; i < lines.Length; i++)
        {
            if (lines[i].Length > 0 && !lines[i].StartsWith('#') && !lines[i].Split('\t').Contains("NULL") &&
                !lines[i].StartsWith("timezone_offset\t", StringComparison.Ordinal))
                rows.Add(i + 1, lines[i]);
        }
        return rows;
    }

    [Theory]
    [MemberData(nameof(Rows))]
    public void Row(int line, string text)
    {
        string[] fields = text.Split('\t');
        Assert.True(fields.Length >= 3, $"line {line} has too few fields");
        string got = Evaluate(fields[0], fields[1], fields[3..]);
        Assert.Equal(fields[2], got);
    }

    private static string Evaluate(string function, string calendar, string[] args)
    {
        try
        {
            return function switch
            {
                "to_jdn" => Calarith.ToJdn(Int(args[0]), Int(args[1]), Int(args[2]), Kind(calendar)).ToString(CultureInfo.InvariantCulture),
                "is_valid" => Calarith.IsValid(Int(args[0]), Int(args[1]), Int(args[2]), Kind(calendar)) ? "true" : "false",
                "from_jdn" => Calarith.FromJdn(Int(args[0]), Kind(calendar)).ToIsoString(),
                "weekday" => ((int)Calarith.DayOfWeek(Int(args[0]))).ToString(CultureInfo.InvariantCulture),
                "selvine_weekday" => Calarith.SelvineWeekday(Int(args[0])).ToString(CultureInfo.InvariantCulture),
                "days_between" => Calarith.DaysBetween(Date(args[0], args[1]), Date(args[2], args[3])).ToString(CultureInfo.InvariantCulture),
                "parse" => Parsed(args[0], args[1], calendar),
                "group" => Calarith.GroupDigits(args[0], args[1][0]),
                "date_new" => new CalendarDate(Int(args[0]), Int(args[1]), Int(args[2]), Kind(calendar)).ToIsoString(),
                "date_compare" => Math.Sign(Date(args[0], args[1]).CompareTo(Date(args[2], args[3]))).ToString(CultureInfo.InvariantCulture),
                "date_equal" => Date(args[0], args[1]).Equals(Date(args[2], args[3])) ? "true" : "false",
                "date_same_day" => Date(args[0], args[1]).SameDay(Date(args[2], args[3])) ? "true" : "false",
                _ => throw new InvalidOperationException($"no function {function} in the table's vocabulary"),
            };
        }
        catch (ArgumentOutOfRangeException e) when (e.ParamName is "calendar")
        {
            return "!unknown_calendar";
        }
        catch (Exception e) when (e is ArgumentOutOfRangeException or FormatException &&
                                  ErrorClass(e.Message) is { } failure)
        {
            return failure;
        }
    }

    /// <summary>The table's error classes, by the words their messages hold, in order.</summary>
    private static readonly (string Failure, string Words)[] Classes =
        File.ReadAllLines(TablePath).Where(line => line.StartsWith("#:\t", StringComparison.Ordinal))
            .Select(line => line.Split('\t')).Select(f => (f[1], f[2])).ToArray();

    /// <summary>The error class of a message; null for a message of none.</summary>
    private static string? ErrorClass(string message) =>
        Classes.FirstOrDefault(c => message.Contains(c.Words, StringComparison.Ordinal)).Failure;

    /// <summary>
    /// The parser's failures read as the C hosts read them: this host cannot
    /// include the host layer's header, so its texts are held to it here.
    /// </summary>
    [Theory]
    [InlineData("CALARITH_ERR_FORM", "hello", CalendarKind.Gregorian)]
    [InlineData("CALARITH_ERR_EURO_DATE", "2/30/2003", CalendarKind.Gregorian)]
    [InlineData("CALARITH_ERR_LETTER", "1/1/2003 x", null)]
    [InlineData("CALARITH_ERR_TOO_LARGE", "1/1/5800001", CalendarKind.Gregorian)]
    [InlineData("CALARITH_ERR_SELVINE_DATE", "1/37/10522", CalendarKind.Selvine)]
    public void StatusTextsAreTheHostLayers(string status, string text, CalendarKind? calendar)
    {
        string header = File.ReadAllText(Environment.GetEnvironmentVariable("CALARITH_HOST_HEADER")
            ?? throw new InvalidOperationException("CALARITH_HOST_HEADER names host_layer/calarith_host.h"));
        var match = System.Text.RegularExpressions.Regex.Match(header, $@"case {status}:\s*return ""([^""]+)"";");
        Assert.True(match.Success, $"no text for {status} in the host layer");
        var e = Assert.Throws<FormatException>(() => Calarith.Parse(text, DateOrder.MonthDayYear, calendar));
        Assert.StartsWith(match.Groups[1].Value + ": ", e.Message, StringComparison.Ordinal);
    }

    private static string Parsed(string order, string text, string calendar)
    {
        DateOrder o = order switch
        {
            "mdy" => DateOrder.MonthDayYear,
            "dmy" => DateOrder.DayMonthYear,
            "ymd" => DateOrder.YearMonthDay,
            _ => throw new InvalidOperationException($"order {order}"),
        };
        CalendarKind? kind = calendar is "?" || calendar.Equals("auto", StringComparison.OrdinalIgnoreCase) ? null : Kind(calendar);
        CalendarDate date = Calarith.Parse(text, o, kind);
        bool tried = Calarith.TryParse(text, o, kind, out CalendarDate same);
        Assert.True(tried);
        Assert.Equal(date, same);
        return $"{date.ToIsoString()} {(char)date.Calendar}";
    }

    /// <summary>
    /// The table's spelling of a calendar as the enum a .NET caller passes;
    /// a spelling no host accepts becomes a value that is no CalendarKind,
    /// which the API must refuse.
    /// </summary>
    internal static CalendarKind Kind(string spelling) => spelling.ToUpperInvariant() switch
    {
        "G" or "GREGORIAN" => CalendarKind.Gregorian,
        "J" or "JULIAN" => CalendarKind.Julian,
        "A" or "SELVINE" => CalendarKind.Selvine,
        _ => (CalendarKind)'X',
    };

    private static int Int(string text) => int.Parse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture);

    private static CalendarDate Date(string iso, string letter)
    {
        // [-]Y-M-D: the year's own sign first.
        int start = iso.StartsWith('-') ? 1 : 0;
        string[] parts = iso[start..].Split('-');
        int year = Int(parts[0]);
        return new CalendarDate(start == 1 ? -year : year, Int(parts[1]), Int(parts[2]), Kind(letter));
    }
}
