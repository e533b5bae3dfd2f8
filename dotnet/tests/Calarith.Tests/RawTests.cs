// SPDX-License-Identifier: MIT
using System.IO.Compression;
using System.Reflection;
using System.Reflection.PortableExecutable;
using System.Runtime.InteropServices;
using System.Text;
using System.Text.RegularExpressions;

namespace CalendarArithmetic.Tests;

public partial class RawTests
{
    [Fact]
    public void TheTenFunctionsOverTheRecord()
    {
        var r = new DateRecord { Year = 2003, Month = 12, Day = 25, Calendar = 'g' };
        Assert.Equal(2452999, Calarith.Raw.EuroDateToJdn(ref r));
        Assert.Equal((1, 'g'), (r.Valid, (char)r.Calendar));
        r.Calendar = 'j';
        Calarith.Raw.JdnToEuroDate(ref r);
        Assert.Equal((2003, 12, 12, 'J'), (r.Year, r.Month, r.Day, (char)r.Calendar));
        r.Calendar = 'A';
        Assert.Equal(4, Calarith.Raw.JdnToSelvineDate(ref r));
        Assert.Equal((10522, 10, 31), (r.Year, r.Month, r.Day));
        Assert.Equal(1, Calarith.Raw.SelvineDateIsValid(ref r));
        r.Month = 9;
        r.Day = 37;
        Assert.Equal(-1, Calarith.Raw.SelvineDateToJdn(ref r));
        Assert.Equal((0, 2452999), (r.Valid, r.Jdn));
        Assert.Equal(4, Calarith.Raw.EuroDayOfWeek(2452999));

        var first = new DateRecord { Year = 1582, Month = 10, Day = 15, Calendar = 'G' };
        var second = new DateRecord { Year = 1582, Month = 10, Day = 4, Calendar = 'J' };
        Assert.Equal(1, Calarith.Raw.DaysElapsed(ref first, ref second, out int status));
        Assert.Equal(0, status);
        second.Calendar = 'A';
        Assert.Equal(0, Calarith.Raw.DaysElapsed(ref first, ref second, out status));
        Assert.Equal(-1, status);

        var parsed = new DateRecord();
        Assert.Equal(-3, Calarith.Raw.StrToDate("12/25/2003 x", 0, ref parsed, '?'));
        Assert.Equal('X', parsed.Calendar);
        Assert.Equal(-5, Calarith.Raw.StrToDate("5800001/1/1", 2, ref parsed, 'G'));

        var buffer = new StringBuilder("     ");
        Assert.Equal(0, Calarith.Raw.SeparateThousands("1234567", ',', buffer));
        Assert.Equal("765,4", buffer.ToString());
        buffer = new StringBuilder(new string(' ', 20));
        Assert.Equal(1, Calarith.Raw.SeparateThousands("1-234-567", ',', buffer));
        Assert.Equal("1-2,34-567", buffer.ToString());
    }

    /// <summary>
    /// The raw layer has the host guide's C# class's members, with the same
    /// results and arguments, so that code written against that class runs
    /// with the package (run-tests.sh runs the guide's example so).
    /// </summary>
    [Fact]
    public void RawLayerIsTheHostGuidesClass()
    {
        string guide = File.ReadAllText(Environment.GetEnvironmentVariable("CALARITH_HOST_GUIDE")
            ?? throw new InvalidOperationException("CALARITH_HOST_GUIDE names docs/hosts.md"));
        int start = guide.IndexOf("public static class Calarith {", StringComparison.Ordinal);
        string block = guide[start..guide.IndexOf("```", start, StringComparison.Ordinal)];
        var declared = new SortedSet<string>(StringComparer.Ordinal);
        foreach (Match m in GuideMember().Matches(block))
        {
            string parameters = string.Join(", ", m.Groups[3].Value.Split(',', StringSplitOptions.TrimEntries | StringSplitOptions.RemoveEmptyEntries)
                .Select(p => p[..p.LastIndexOf(' ')]));
            declared.Add($"{m.Groups[1].Value} {m.Groups[2].Value}({parameters})");
        }
        var package = new SortedSet<string>(StringComparer.Ordinal);
        foreach (MethodInfo method in typeof(Calarith.Raw).GetMethods(BindingFlags.Public | BindingFlags.Static))
            package.Add($"{CSharp(method.ReturnType)} {method.Name}({string.Join(", ", method.GetParameters().Select(CSharp))})");
        Assert.Equal(10, declared.Count);
        Assert.Equal(declared, package);
    }

    [GeneratedRegex(@"public static (\w+) (\w+)\(([^)]*)\) =>")]
    private static partial Regex GuideMember();

    private static string CSharp(ParameterInfo p) =>
        (p.IsOut ? "out " : p.ParameterType.IsByRef ? "ref " : "") + CSharp(p.ParameterType.IsByRef ? p.ParameterType.GetElementType()! : p.ParameterType);

    private static string CSharp(Type t) =>
        t == typeof(int) ? "int" : t == typeof(string) ? "string" : t.Name;

    /// <summary>
    /// Each native library in the package exports the names its platform's
    /// declarations call: the decorated stdcall names on 32-bit Windows,
    /// exactly those; the plain ones on 64-bit Windows, whose DLL also
    /// exports the whole-array functions, which the package does not call
    /// (the DLL's whole table is the build's own test, from its export
    /// list).  A missing name would load and fail only at the first call.
    /// </summary>
    [Theory]
    [InlineData("win-x86", "X86", (ushort)Machine.I386)]
    [InlineData("win-x64", "Plain", (ushort)Machine.Amd64)]
    public void WindowsExportsAreTheNamesCalled(string rid, string declarations, ushort machine)
    {
        string nupkg = Environment.GetEnvironmentVariable("CALARITH_NUPKG")
            ?? throw new InvalidOperationException("CALARITH_NUPKG names the package under test");
        using var zip = ZipFile.OpenRead(nupkg);
        using var bytes = new MemoryStream();
        using (Stream dll = zip.GetEntry($"runtimes/{rid}/native/calarith.dll")!.Open())
            dll.CopyTo(bytes);
        bytes.Position = 0;
        using var pe = new PEReader(bytes);
        Assert.Equal(machine, (ushort)pe.PEHeaders.CoffHeader.Machine);
        if (declarations == "X86")
            Assert.Equal(EntryPoints(declarations), ExportedNames(pe));
        else
            Assert.Subset(ExportedNames(pe), EntryPoints(declarations));
    }

    /// <summary>The EntryPoint of every P/Invoke of one of the package's declaration classes.</summary>
    private static SortedSet<string> EntryPoints(string declarations)
    {
        Type type = typeof(Calarith).Assembly.GetType($"CalendarArithmetic.Native+{declarations}", throwOnError: true)!;
        var names = new SortedSet<string>(StringComparer.Ordinal);
        foreach (MethodInfo m in type.GetMethods(BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Static | BindingFlags.DeclaredOnly))
        {
            if (m.GetCustomAttribute<DllImportAttribute>() is { } import)
                names.Add(import.EntryPoint ?? m.Name);
        }
        // The ten, and on the plain names the whole-array functions that
        // the spans call (jdn_to_dates, dates_to_jdn).
        Assert.Equal(declarations == "X86" ? 10 : 12, names.Count);
        return names;
    }

    /// <summary>The names in a PE file's export table.</summary>
    private static SortedSet<string> ExportedNames(PEReader pe)
    {
        DirectoryEntry exports = pe.PEHeaders.PEHeader!.ExportTableDirectory;
        Assert.True(exports.Size > 0, "no export table");
        ReadOnlySpan<byte> Block(int rva) => pe.GetSectionData(rva).GetReader().ReadBytes(pe.GetSectionData(rva).Length);
        ReadOnlySpan<byte> directory = Block(exports.RelativeVirtualAddress);
        int count = BitConverter.ToInt32(directory[24..]);
        int namesRva = BitConverter.ToInt32(directory[32..]);
        var names = new SortedSet<string>(StringComparer.Ordinal);
        for (int i = 0; i < count; i++)
        {
            ReadOnlySpan<byte> name = Block(BitConverter.ToInt32(Block(namesRva + 4 * i)));
            names.Add(Encoding.ASCII.GetString(name[..name.IndexOf((byte)0)]));
        }
        return names;
    }
}
