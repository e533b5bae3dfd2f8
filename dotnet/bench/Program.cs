// SPDX-License-Identifier: MIT
// Calarith against .NET's own DateOnly, in one run: fixed-seed random
// inputs, each contender over the same arrays, results as ratios to the
// DateOnly baseline of its category.
using BenchmarkDotNet.Attributes;
using BenchmarkDotNet.Configs;
using BenchmarkDotNet.Running;
using CalendarArithmetic;

BenchmarkRunner.Run<Conversions>(args: args);
BenchmarkRunner.Run<WholeArrays>(args: args);

[InProcess]
[GroupBenchmarksBy(BenchmarkLogicalGroupRule.ByCategory)]
[CategoriesColumn]
public class Conversions
{
    private const int N = 4096;
    private readonly int[] _years = new int[N], _months = new int[N], _days = new int[N], _dayNumbers = new int[N];

    [GlobalSetup]
    public void Setup()
    {
        var random = new Random(2452999);
        for (int i = 0; i < N; i++)
        {
            var d = DateOnly.FromDayNumber(random.Next(DateOnly.MinValue.DayNumber, DateOnly.MaxValue.DayNumber + 1));
            (_years[i], _months[i], _days[i], _dayNumbers[i]) = (d.Year, d.Month, d.Day, d.DayNumber);
        }
    }

    [Benchmark(Baseline = true, OperationsPerInvoke = N), BenchmarkCategory("to day number")]
    public int DateOnlyDayNumber()
    {
        int sum = 0;
        for (int i = 0; i < N; i++)
            sum += new DateOnly(_years[i], _months[i], _days[i]).DayNumber;
        return sum;
    }

    [Benchmark(OperationsPerInvoke = N), BenchmarkCategory("to day number")]
    public int CalarithToJdn()
    {
        int sum = 0;
        for (int i = 0; i < N; i++)
            sum += Calarith.ToJdn(_years[i], _months[i], _days[i]);
        return sum;
    }

    [Benchmark(Baseline = true, OperationsPerInvoke = N), BenchmarkCategory("from day number")]
    public int DateOnlyFromDayNumber()
    {
        int sum = 0;
        for (int i = 0; i < N; i++)
        {
            var d = DateOnly.FromDayNumber(_dayNumbers[i]);
            sum += d.Year + d.Month + d.Day;
        }
        return sum;
    }

    [Benchmark(OperationsPerInvoke = N), BenchmarkCategory("from day number")]
    public int CalarithFromJdn()
    {
        int sum = 0;
        for (int i = 0; i < N; i++)
        {
            CalendarDate d = Calarith.FromJdn(_dayNumbers[i] + 1721426);
            sum += d.Year + d.Month + d.Day;
        }
        return sum;
    }
}

[InProcess]
public class WholeArrays
{
    private const int N = 10_000_000;
    private readonly int[] _dayNumbers = new int[N], _years = new int[N], _months = new int[N], _days = new int[N];

    [GlobalSetup(Targets = new[] { nameof(DateOnlyLoop), nameof(CalarithSpans) })]
    public void Setup()
    {
        var random = new Random(2452999);
        for (int i = 0; i < N; i++)
            _dayNumbers[i] = random.Next(DateOnly.MinValue.DayNumber, DateOnly.MaxValue.DayNumber + 1);
    }

    [Benchmark(Baseline = true)]
    public void DateOnlyLoop()
    {
        for (int i = 0; i < N; i++)
        {
            var d = DateOnly.FromDayNumber(_dayNumbers[i]);
            (_years[i], _months[i], _days[i]) = (d.Year, d.Month, d.Day);
        }
    }

    [Benchmark]
    public void CalarithSpans() => Calarith.FromJdn(_dayNumbers, _years, _months, _days);

    // The other way, over the dates of the same day numbers.
    private readonly int[] _fromYears = new int[N], _fromMonths = new int[N], _fromDays = new int[N], _back = new int[N];

    // DateOnly's day 0 is 0001-01-01, day number 1721426.
    [GlobalSetup(Targets = new[] { nameof(DateOnlyDayNumbers), nameof(CalarithToJdnSpans) })]
    public void SetupDates()
    {
        Setup();
        for (int i = 0; i < N; i++)
        {
            var d = DateOnly.FromDayNumber(_dayNumbers[i]);
            (_fromYears[i], _fromMonths[i], _fromDays[i]) = (d.Year, d.Month, d.Day);
        }
    }

    [Benchmark]
    public void DateOnlyDayNumbers()
    {
        for (int i = 0; i < N; i++)
            _back[i] = new DateOnly(_fromYears[i], _fromMonths[i], _fromDays[i]).DayNumber;
    }

    [Benchmark]
    public void CalarithToJdnSpans() => Calarith.ToJdn(_fromYears, _fromMonths, _fromDays, _back);
}
