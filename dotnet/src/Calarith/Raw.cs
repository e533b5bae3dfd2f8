// SPDX-License-Identifier: MIT
using System.Text;

namespace CalendarArithmetic;

public static partial class Calarith
{
    /// <summary>
    /// The library's ten functions one to one, over <see cref="DateRecord"/>,
    /// with the names and arguments of the host guide's C# class: code
    /// written against that class runs unchanged with
    /// <c>using Calarith = CalendarArithmetic.Calarith.Raw;</c>.  Statuses
    /// come back as the library returns them; nothing throws.  Texts are
    /// passed to the library as UTF-8.
    /// </summary>
    /// <remarks>jdn_to_dates, jdn_to_dates_mixed, dates_to_jdn, dates_to_jdn_mixed, euro_days_of_week not offered: the ten alone, as the 32-bit DLL has them.</remarks>
    public static class Raw
    {
        /// <summary>euro_date_to_jdn: the day number of the record's Gregorian or Julian date ('J' or 'j' Julian, every other letter Gregorian); writes Jdn and Valid; 0 with Valid 0 when the date does not exist.</summary>
        /// <param name="r">The record: Year, Month, Day and Calendar are read.</param>
        /// <returns>The day number, or 0 when the date is invalid.</returns>
        public static int EuroDateToJdn(ref DateRecord r) => Native.EuroDateToJdn(ref r);

        /// <summary>jdn_to_euro_date: the Gregorian or Julian date of the record's day number; writes Year, Month, Day, Valid (1) and the upper-cased letter.</summary>
        /// <param name="r">The record: Jdn and Calendar are read.</param>
        /// <returns>The record's native address, which .NET code ignores.</returns>
        public static IntPtr JdnToEuroDate(ref DateRecord r) => Native.JdnToEuroDate(ref r);

        /// <summary>selvine_date_is_valid: 1 when the record's Year, Month and Day form a selvine date, else 0; writes Valid.</summary>
        /// <param name="r">The record.</param>
        /// <returns>1 or 0.</returns>
        public static int SelvineDateIsValid(ref DateRecord r) => Native.SelvineDateIsValid(ref r);

        /// <summary>selvine_date_to_jdn: the day number of the record's selvine date into Jdn.</summary>
        /// <param name="r">The record.</param>
        /// <returns>The selvine weekday, 0-5, or -1 when the date is invalid or its day number lies outside 32 bits.</returns>
        public static int SelvineDateToJdn(ref DateRecord r) => Native.SelvineDateToJdn(ref r);

        /// <summary>jdn_to_selvine_date: the selvine date of the record's day number.</summary>
        /// <param name="r">The record: Jdn and Calendar are read.</param>
        /// <returns>The selvine weekday, 0-5 (0 for the intercalary day).</returns>
        public static int JdnToSelvineDate(ref DateRecord r) => Native.JdnToSelvineDate(ref r);

        /// <summary>euro_day_of_week: the weekday of a day number, 0 Sunday to 6 Saturday.</summary>
        /// <param name="jdn">The day number.</param>
        /// <returns>0-6.</returns>
        public static int EuroDayOfWeek(int jdn) => Native.EuroDayOfWeek(jdn);

        /// <summary>days_elapsed: first's day number minus second's, both converted by their letters.</summary>
        /// <param name="first">The later date, for a positive result.</param>
        /// <param name="second">The earlier date.</param>
        /// <param name="status">0 on success, -1 on failure.</param>
        /// <returns>The difference, or 0 on failure.</returns>
        public static int DaysElapsed(ref DateRecord first, ref DateRecord second, out int status) =>
            Native.DaysElapsed(ref first, ref second, out status);

        /// <summary>str_to_date: reads a date written as three numbers into the record and validates it.</summary>
        /// <param name="text">The text; it ends at its first NUL, as a C string does.</param>
        /// <param name="order">0 month/day/year, 1 day/month/year, 2 year/month/day.</param>
        /// <param name="r">The record that receives the date.</param>
        /// <param name="letter">'G', 'J', 'A', or '?' for the letter that follows the date in the text.</param>
        /// <returns>0, or the library's negative status.</returns>
        public static unsafe int StrToDate(string text, int order, ref DateRecord r, int letter)
        {
            ArgumentNullException.ThrowIfNull(text);
            fixed (byte* bytes = Text.NulTerminated(text))
            {
                return Native.StrToDate(bytes, order, ref r, letter);
            }
        }

        /// <summary>separate_thousands: digits with a separator between every group of three from the right, into buffer.</summary>
        /// <param name="digits">The digits, optionally with a leading '-'.</param>
        /// <param name="separator">The separator's character code; its low 8 bits are written.</param>
        /// <param name="buffer">The result; its capacity is the length (in UTF-8 bytes) of the text it holds on entry, such as spaces.</param>
        /// <returns>1 when the result fits, 0 when it does not (the buffer then holds the part written, backwards).</returns>
        public static unsafe int SeparateThousands(string digits, int separator, StringBuilder buffer)
        {
            ArgumentNullException.ThrowIfNull(digits);
            ArgumentNullException.ThrowIfNull(buffer);
            byte[] room = Text.NulTerminated(buffer.ToString());
            int fits;
            fixed (byte* input = Text.NulTerminated(digits))
            fixed (byte* output = room)
            {
                fits = Native.SeparateThousands(input, separator, output);
            }
            buffer.Clear().Append(Text.UpToNul(room));
            return fits;
        }

        /// <summary>get_timezone: seconds to add to local standard time to get UTC, positive west of Greenwich; daylight saving time is never included.</summary>
        /// <returns>The offset in seconds.</returns>
        public static int GetTimezone() => Native.GetTimezone();
    }
}
