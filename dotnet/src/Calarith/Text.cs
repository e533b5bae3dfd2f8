// SPDX-License-Identifier: MIT
using System.Text;

namespace CalendarArithmetic;

/// <summary>Texts to and from the library's NUL-terminated 8-bit strings.</summary>
internal static class Text
{
    /// <summary>The UTF-8 bytes of a text and a NUL; a NUL inside the text ends the C string there.</summary>
    internal static byte[] NulTerminated(string text)
    {
        var bytes = new byte[Encoding.UTF8.GetByteCount(text) + 1];
        Encoding.UTF8.GetBytes(text, bytes);
        return bytes;
    }

    /// <summary>The text of a byte buffer up to its first NUL.</summary>
    internal static string UpToNul(ReadOnlySpan<byte> bytes)
    {
        int end = bytes.IndexOf((byte)0);
        return Encoding.UTF8.GetString(end < 0 ? bytes : bytes[..end]);
    }
}
