// SPDX-License-Identifier: MIT
using System.Diagnostics.CodeAnalysis;
using System.Runtime.InteropServices;

namespace CalendarArithmetic;

/// <summary>
/// The library's date record, field for field: six consecutive 32-bit
/// integers, 24 bytes, passed by reference to the functions of
/// <see cref="Calarith.Raw"/>.  Code ported from C, VB6 or Delphi fills and
/// reads it as it did there.
/// </summary>
[StructLayout(LayoutKind.Sequential)]
[SuppressMessage("Design", "CA1051", Justification = "The fields are the native record's layout.")]
[SuppressMessage("Performance", "CA1815", Justification = "A record of the native library; it is not compared.")]
public struct DateRecord
{
    /// <summary>The astronomical year: year 0 is 1 BC, year -1 is 2 BC.</summary>
    public int Year;

    /// <summary>The month, from 1: 1-12 Gregorian and Julian, 1-11 selvine.</summary>
    public int Month;

    /// <summary>The day of the month, from 1.</summary>
    public int Day;

    /// <summary>The calendar letter's character code: 'G', 'J' or 'A'.</summary>
    public int Calendar;

    /// <summary>The Julian Day Number of the date.</summary>
    public int Jdn;

    /// <summary>1 when the last function that checked or converted the record found its date valid, else 0.</summary>
    public int Valid;
}
