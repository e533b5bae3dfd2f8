// SPDX-License-Identifier: MIT
// What TZ texts and the operating system's answers make of the offset,
// fed straight into the rules so the results do not depend on the machine.
#include "timezone/tz_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#ifndef _WIN32
#include <unistd.h>

#include <cstdlib>

#include "timezone/zone_file.h"
#endif

namespace {

using calarith::tz_setting;

constexpr int32_t keep = 999999999;  // stands for "the offset stays"

TEST(TzText, Texts) {
  const struct {
    const char *tz;
    int32_t offset;  // or keep
  } cases[] = {
      {"EST5EDT", 18000},
      {"CET-1", -3600},
      {"IST-5:30", -19800},
      {"GMT0", 0},
      {"PST8PDT,M3.2.0,M11.1.0", 28800},
      {"NPT-5:45", -20700},
      {"XXX+3", 10800},
      {"ABC-0:30:15", -1815},
      {"ABC1:2:3DEF", 3723},
      {"ABC1:2:3:4", 3723},  // a fourth field is not read
      {"ABC005", 18000},
      {"ABC25", 90000},  // no cap at 24 hours
      {"ABC-596523:14:07", -2147483647},
      {"ABC596523:14:07", 2147483647},
      {"ABC596523:14:08", keep},  // 2^31 seconds west: outside 32 bits
      {"ABC-596523:14:08", INT32_MIN},
      {"ABC-596523:14:09", keep},
      // Each field alone at the largest value whose offset fits, the one
      // whose negative is -2^31, and the first past them.
      {"ABC:35791394:07", 2147483647},
      {"ABC:35791394:08", keep},
      {"ABC-:35791394:08", INT32_MIN},
      {"ABC::2147483647", 2147483647},
      {"ABC::2147483648", keep},
      {"ABC-::2147483648", INT32_MIN},
      {"ABC-::2147483649", keep},
      {"ABC-2147483648", keep},
      {"ABC99999999999999999999999", keep},
      {"ABC1:99999999999999999999999", keep},
      {"abc-2", -7200},
      {"1234", 4 * 3600},  // the name is any three characters
      {"UTC", 0},
      {"ABC:30", 1800},
      {"ABC-", 0},
      {"AB", 0},  // shorter than a name: no offset follows
      {"A", 0},
      {"", keep},
  };
  for (const auto &c : cases) {
    const tz_setting s = calarith::tz_setting_of(c.tz);
    if (c.offset == keep) {
      EXPECT_EQ(s.kind, tz_setting::keep) << '"' << c.tz << '"';
    } else {
      EXPECT_EQ(s.kind, tz_setting::fixed) << '"' << c.tz << '"';
      EXPECT_EQ(s.offset, c.offset) << '"' << c.tz << '"';
    }
  }
  EXPECT_EQ(calarith::tz_setting_of(nullptr).kind, tz_setting::absent);
}

// Windows reads its environment in UTF-16 and counts the name in UTF-8
// bytes, so every text means what its UTF-8 bytes mean on Linux.
TEST(TzText, Utf16TextsMeanWhatTheirUtf8BytesMean) {
  // At each length where a character's UTF-8 form grows (U+007F/U+0080,
  // U+07FF/U+0800, U+FFFF/U+10000), the name ends after the third byte or
  // inside the character, and then no offset follows.
  const struct {
    const char16_t *utf16;
    const char *utf8;
    int32_t offset;  // or keep
  } cases[] = {
      // clang-format off
      {u"EST5EDT", "EST5EDT", 18000},
      {u"\u00C4B5", "\xC3\x84" "B5", 18000},  // 2 + 1 bytes of name
      {u"\u00C4\u00D6\u00DC5", "\xC3\x84\xC3\x96\xC3\x9C" "5", 0},
      {u"\u20AC5", "\xE2\x82\xAC" "5", 18000},  // 3 bytes
      {u"\U0001F600-1", "\xF0\x9F\x98\x80-1", 0},  // a surrogate pair
      {u"\x7F" u"AB5", "\x7F" "AB5", 18000},  // 1 + 1 + 1
      {u"\x80" u"B5", "\xC2\x80" "B5", 18000},  // 2 + 1
      {u"\x80" u"AB5", "\xC2\x80" "AB5", 0},  // B is past the name
      {u"\u07FF" u"A5", "\xDF\xBF" "A5", 18000},  // 2 + 1
      {u"\u0800" u"A5", "\xE0\xA0\x80" "A5", 0},  // 3, then A
      {u"\uFFFF" u"5", "\xEF\xBF\xBF" "5", 18000},  // 3
      {u"\U00010000" u"5", "\xF0\x90\x80\x80" "5", 0},  // 4
      {u"AB", "AB", 0},
      {u"", "", keep},
      // clang-format on
  };
  for (const auto &c : cases) {
    const tz_setting a = calarith::tz_setting_of_utf16(c.utf16);
    const tz_setting b = calarith::tz_setting_of(c.utf8);
    EXPECT_EQ(a.kind, b.kind) << c.utf8;
    EXPECT_EQ(a.offset, b.offset) << c.utf8;
    EXPECT_EQ(a.kind, c.offset == keep ? tz_setting::keep : tz_setting::fixed)
        << c.utf8;
    if (c.offset != keep) {
      EXPECT_EQ(a.offset, c.offset) << c.utf8;
    }
  }
  EXPECT_EQ(calarith::tz_setting_of("\xC3\x84"
                                    "B5")
                .offset,
            18000);
  EXPECT_EQ(calarith::tz_setting_of_utf16(u"\u00C4\u00D6\u00DC5").offset, 0);
  EXPECT_EQ(calarith::tz_setting_of_utf16<char16_t>(nullptr).kind,
            tz_setting::absent);
}

TEST(TzText, EnvironmentEntries) {
  const struct {
    const char *entry, *value;
  } cases[] = {
      {"TZ=EST5", "EST5"}, {"tz=EST5", "EST5"},   {"Tz=", ""},
      {"TZ", nullptr},     {"TZZ=1", nullptr},    {"T=1", nullptr},
      {"", nullptr},       {"=C:=C:\\", nullptr}, {"XTZ=1", nullptr},
  };
  for (const auto &c : cases) {
    const char *value = calarith::tz_value_of_entry(c.entry);
    if (c.value == nullptr)
      EXPECT_EQ(value, nullptr) << c.entry;
    else
      EXPECT_STREQ(value, c.value) << c.entry;
  }
}

TEST(TzText, TheFirstTzEntryOfTheEnvironmentWins) {
  const char *tz_first[] = {"HOME=/", "TZ=EST5", "tz=CET-1", nullptr};
  const char *lower_first[] = {"tz=CET-1", "TZ=EST5", nullptr};
  const char *none[] = {"HOME=/", "TZZ=1", nullptr};
  EXPECT_STREQ(calarith::tz_value_in_environment(tz_first), "EST5");
  EXPECT_STREQ(calarith::tz_value_in_environment(lower_first), "CET-1");
  EXPECT_EQ(calarith::tz_value_in_environment(none), nullptr);
}

TEST(TzText, EachCallMovesTheOffsetOn) {
  using calarith::tz_next_offset;
  const tz_setting absent{}, empty{tz_setting::keep, 0},
      fixed{tz_setting::fixed, -3600};
  // A fixed TZ wins over everything.
  EXPECT_EQ(tz_next_offset(28800, fixed, true, 18000), -3600);
  // An empty TZ keeps the offset, whatever the system says.
  EXPECT_EQ(tz_next_offset(28800, empty, true, 18000), 28800);
  // Without TZ the system decides; a failed query keeps the last offset.
  int32_t offset = calarith::tz_initial_offset;
  offset = tz_next_offset(offset, absent, false, 0);
  EXPECT_EQ(offset, 28800);
  offset = tz_next_offset(offset, absent, true, 18000);
  EXPECT_EQ(offset, 18000);
  offset = tz_next_offset(offset, absent, false, 0);
  EXPECT_EQ(offset, 18000);
}

TEST(TzText, PosixRulesOfZoneFiles) {
  const struct {
    const char *rule;
    bool ok;
    int32_t offset;
  } cases[] = {
      {"EST5EDT,M3.2.0,M11.1.0", true, 18000},
      {"CET-1CEST,M3.5.0,M10.5.0/3", true, -3600},
      {"IST-5:30", true, -19800},
      {"<+0545>-5:45", true, -20700},
      {"<-03>3", true, 10800},
      {"UTC0", true, 0},
      {"", false, 0},
      {"EST", false, 0},
      {"<+03", false, 0},
      {"AB5", false, 0},
  };
  for (const auto &c : cases) {
    int32_t offset = 12345;
    EXPECT_EQ(calarith::tz_rule_standard_offset(c.rule, &offset), c.ok)
        << c.rule;
    if (c.ok) {
      EXPECT_EQ(offset, c.offset) << c.rule;
    }
  }
}

#ifndef _WIN32
TEST(TzText, CompiledZoneFiles) {
  const struct {
    const char *zone;
    int32_t offset;
  } cases[] = {
      {"America/New_York", 18000},    {"Europe/Berlin", -3600},
      {"Asia/Kolkata", -19800},       {"Asia/Kathmandu", -20700},
      {"America/Sao_Paulo", 10800},   {"Etc/UTC", 0},
      {"Australia/Adelaide", -34200},
  };
  for (const auto &c : cases) {
    int32_t offset = 12345;
    const std::string path = std::string("/usr/share/zoneinfo/") + c.zone;
    EXPECT_TRUE(calarith::tz_zone_file_offset(path.c_str(), &offset)) << path;
    EXPECT_EQ(offset, c.offset) << path;
  }
  int32_t offset = 12345;
  EXPECT_FALSE(calarith::tz_zone_file_offset("/nonexistent/zone", &offset));
  EXPECT_FALSE(calarith::tz_zone_file_offset("/etc/hostname", &offset));
  EXPECT_FALSE(calarith::tz_zone_file_offset("/dev/null", &offset));
  EXPECT_EQ(offset, 12345);
}

// A file of its own in the temporary folder, holding data: a fixed name
// could be another user's file, or another run's.
std::string write_temp_file(const std::string &data) {
  std::string path = testing::TempDir() + "calarith-zone.XXXXXX";
  const int fd = mkstemp(path.data());
  EXPECT_GE(fd, 0) << path;
  if (fd < 0) return path;
  EXPECT_EQ(write(fd, data.data(), data.size()),
            static_cast<ssize_t>(data.size()));
  close(fd);
  return path;
}

// A zone file of the given version byte, with no transitions, followed by
// the text of a rule line.  Only version 2 and later files have that line.
std::string write_zone_file(char version) {
  std::string data = "TZif";
  data += version;
  data.append(15 + 6 * 4, '\0');  // reserved bytes and six zero counts
  data += "\nEST5\n";
  return write_temp_file(data);
}

TEST(TzText, OnlyVersion2ZoneFilesHaveARuleLine) {
  int32_t offset = 12345;
  const std::string v0 = write_zone_file('\0'), v2 = write_zone_file('2');
  EXPECT_FALSE(calarith::tz_zone_file_offset(v0.c_str(), &offset));
  EXPECT_EQ(offset, 12345);
  EXPECT_TRUE(calarith::tz_zone_file_offset(v2.c_str(), &offset));
  EXPECT_EQ(offset, 18000);
  std::remove(v0.c_str());
  std::remove(v2.c_str());
}

// Where the footer is found: the last line, after the last newline but the
// final one, looked for in the file's last 511 bytes, every one of them.
TEST(TzText, ZoneFileFooters) {
  const std::string head = std::string("TZif2") + std::string(39, '\0');
  const std::string rule_509 = "EST5" + std::string(505, 'E');
  const struct {
    const char *what;
    std::string data;
    bool ok;
  } cases[] = {
      {"a footer", head + "\nEST5\n", true},
      {"no magic", "TZiX2" + head.substr(5) + "\nEST5\n", false},
      {"version 1", "TZif1" + head.substr(5) + "\nEST5\n", false},
      {"the last line wins", head + "\nCET-1\n\n\nEST5\n", true},
      {"the newline is the tail's first byte",
       head + std::string(600, 'x') + "\n" + rule_509 + "\n", true},
      {"the newline is one byte before the tail",
       head + std::string(600, 'x') + "\n" + rule_509 + "E\n", false},
      {"no newline before the footer", head + "EST5\n", false},
      {"no final newline", head + "\nEST55", false},
      {"only the magic", "TZif2", false},
  };
  for (const auto &c : cases) {
    const std::string path = write_temp_file(c.data);
    int32_t offset = 12345;
    EXPECT_EQ(calarith::tz_zone_file_offset(path.c_str(), &offset), c.ok)
        << c.what;
    EXPECT_EQ(offset, c.ok ? 18000 : 12345) << c.what;
    std::remove(path.c_str());
  }
}
#endif

}  // namespace
