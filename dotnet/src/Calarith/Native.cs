// SPDX-License-Identifier: MIT
using System.Reflection;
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
/// from its dispatcher (Native.g.cs), and the runtime binds a P/Invoke that skips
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

    /// <summary>
    /// Binds the package's own library.  For <c>calarith</c> P/Invoke tries
    /// <c>calarith.so</c> before <c>libcalarith.so</c>, in the program's
    /// folders and then in the system's library path, where another file of
    /// that name may be (Debian's SQLite module links
    /// <c>/usr/lib/TRIPLET/calarith.so</c>, so that <c>.load calarith</c>
    /// finds it): it would be bound in place of the library, and every call
    /// would fail for want of its functions.  So outside Windows the
    /// library's own file name is asked for first, by the same search.
    /// Every call reaches the library through this class, whose static
    /// constructor runs before the first.
    /// </summary>
    static Native() => NativeLibrary.SetDllImportResolver(typeof(Native).Assembly, Resolve);

    private static IntPtr Resolve(string name, Assembly assembly, DllImportSearchPath? path) =>
        name == Library && !OperatingSystem.IsWindows() &&
        NativeLibrary.TryLoad(OperatingSystem.IsMacOS() ? "libcalarith.dylib" : "libcalarith.so",
                              assembly, path, out var handle)
            ? handle
            : IntPtr.Zero;

    /// <summary>True in a 32-bit Windows process.</summary>
    internal static readonly bool Decorated =
        OperatingSystem.IsWindows() && RuntimeInformation.ProcessArchitecture == Architecture.X86;

    // The dispatchers and both declarations of each function are generated
    // (Native.g.cs) from one list, native.tsv.
}
