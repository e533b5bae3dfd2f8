// SPDX-License-Identifier: MIT
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace CalendarArithmetic;

/// <summary>
/// The ten functions of the native library, as each platform exports them.
/// 32-bit Windows exports them <c>__stdcall</c> under decorated names,
/// <c>_name@N</c> with N bytes of arguments; every other platform has one C
/// calling convention and the plain names.  Which of the two declarations
/// is called is decided once, by a static read-only flag that the JIT folds
/// into a constant, so the choice costs nothing per call.
/// </summary>
/// <remarks>
/// The record functions and elapsed days run in a few nanoseconds and never
/// block, so they skip the GC transition.  The parser and the grouping take
/// time in proportion to their texts, and the time zone query takes a lock
/// and may read a file: those keep the transition.  So does the weekday:
/// its signature needs no marshalling, so the P/Invoke itself is called
/// from the dispatcher below, and the runtime binds a P/Invoke that skips
/// the transition when it compiles its caller, both arms of the choice: on
/// Linux it would look for the decorated name and throw.  The record
/// functions are reached through the generated wrappers, each bound only
/// when it runs.  Texts are passed as NUL-terminated UTF-8 bytes, which
/// callers make.
/// </remarks>
internal static unsafe partial class Native
{
    /// <summary>The name P/Invoke probes: calarith.dll, libcalarith.so.</summary>
    private const string Library = "calarith";

    /// <summary>True in a 32-bit Windows process.</summary>
    internal static readonly bool Decorated =
        OperatingSystem.IsWindows() && RuntimeInformation.ProcessArchitecture == Architecture.X86;

    internal static int EuroDateToJdn(ref DateRecord record) =>
        Decorated ? X86.EuroDateToJdn(ref record) : Plain.EuroDateToJdn(ref record);

    internal static nint JdnToEuroDate(ref DateRecord record) =>
        Decorated ? X86.JdnToEuroDate(ref record) : Plain.JdnToEuroDate(ref record);

    internal static int SelvineDateIsValid(ref DateRecord record) =>
        Decorated ? X86.SelvineDateIsValid(ref record) : Plain.SelvineDateIsValid(ref record);

    internal static int SelvineDateToJdn(ref DateRecord record) =>
        Decorated ? X86.SelvineDateToJdn(ref record) : Plain.SelvineDateToJdn(ref record);

    internal static int JdnToSelvineDate(ref DateRecord record) =>
        Decorated ? X86.JdnToSelvineDate(ref record) : Plain.JdnToSelvineDate(ref record);

    internal static int EuroDayOfWeek(int dayNumber) =>
        Decorated ? X86.EuroDayOfWeek(dayNumber) : Plain.EuroDayOfWeek(dayNumber);

    internal static int DaysElapsed(ref DateRecord first, ref DateRecord second, out int status) =>
        Decorated
            ? X86.DaysElapsed(ref first, ref second, out status)
            : Plain.DaysElapsed(ref first, ref second, out status);

    internal static int StrToDate(byte* text, int order, ref DateRecord record, int letter) =>
        Decorated ? X86.StrToDate(text, order, ref record, letter) : Plain.StrToDate(text, order, ref record, letter);

    internal static int SeparateThousands(byte* digits, int separator, byte* buffer) =>
        Decorated ? X86.SeparateThousands(digits, separator, buffer) : Plain.SeparateThousands(digits, separator, buffer);

    internal static int GetTimezone() => Decorated ? X86.GetTimezone() : Plain.GetTimezone();

    /// <summary>64-bit Windows, Linux and every other platform: plain names.</summary>
    private static partial class Plain
    {
        [LibraryImport(Library, EntryPoint = "euro_date_to_jdn"), SuppressGCTransition]
        internal static partial int EuroDateToJdn(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "jdn_to_euro_date"), SuppressGCTransition]
        internal static partial nint JdnToEuroDate(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "selvine_date_is_valid"), SuppressGCTransition]
        internal static partial int SelvineDateIsValid(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "selvine_date_to_jdn"), SuppressGCTransition]
        internal static partial int SelvineDateToJdn(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "jdn_to_selvine_date"), SuppressGCTransition]
        internal static partial int JdnToSelvineDate(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "euro_day_of_week")]
        internal static partial int EuroDayOfWeek(int dayNumber);

        [LibraryImport(Library, EntryPoint = "days_elapsed"), SuppressGCTransition]
        internal static partial int DaysElapsed(ref DateRecord first, ref DateRecord second, out int status);

        [LibraryImport(Library, EntryPoint = "str_to_date")]
        internal static partial int StrToDate(byte* text, int order, ref DateRecord record, int letter);

        [LibraryImport(Library, EntryPoint = "separate_thousands")]
        internal static partial int SeparateThousands(byte* digits, int separator, byte* buffer);

        [LibraryImport(Library, EntryPoint = "get_timezone")]
        internal static partial int GetTimezone();
    }

    /// <summary>32-bit Windows: <c>__stdcall</c>, decorated names.</summary>
    private static partial class X86
    {
        [LibraryImport(Library, EntryPoint = "_euro_date_to_jdn@4"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int EuroDateToJdn(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "_jdn_to_euro_date@4"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial nint JdnToEuroDate(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "_selvine_date_is_valid@4"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int SelvineDateIsValid(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "_selvine_date_to_jdn@4"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int SelvineDateToJdn(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "_jdn_to_selvine_date@4"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int JdnToSelvineDate(ref DateRecord record);

        [LibraryImport(Library, EntryPoint = "_euro_day_of_week@4")]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int EuroDayOfWeek(int dayNumber);

        [LibraryImport(Library, EntryPoint = "_days_elapsed@12"), SuppressGCTransition]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int DaysElapsed(ref DateRecord first, ref DateRecord second, out int status);

        [LibraryImport(Library, EntryPoint = "_str_to_date@16")]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int StrToDate(byte* text, int order, ref DateRecord record, int letter);

        [LibraryImport(Library, EntryPoint = "_separate_thousands@12")]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int SeparateThousands(byte* digits, int separator, byte* buffer);

        [LibraryImport(Library, EntryPoint = "_get_timezone@0")]
        [UnmanagedCallConv(CallConvs = [typeof(CallConvStdcall)])]
        internal static partial int GetTimezone();
    }
}
