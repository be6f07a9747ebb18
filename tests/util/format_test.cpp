#include "util/format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "util_fixture.h"

namespace {

using utiltest::FakeDocServices;

struct DecimalsCase {
  const char* text;
  short nMax;
  short nMin;
  const char* expected;
};

const DecimalsCase kDecimalsCases[] = {
    {"12.5", 0, 0, "13"},
    {"-12.5", 0, 0, "-13"},
    {"0.125", 2, 0, "0.13"},
    {"1.005", 2, 0, "1.01"},
    {"1.0", 2, 0, "1"},
    {"3.1", 3, 2, "3.10"},
    {"2.50", 3, 0, "2.5"},
    {"2.50", 3, 1, "2.5"},
    {"2.50", 3, 3, "2.500"},
    {"2.50", 0, 0, "3"},
    {"0", 2, 0, "0"},
    {"", 2, 0, "0"},
    {"100", 0, 0, "100"},
    {"1.23456789012345", 12, 0, "1.2345678901"},  // at most 10 decimals
    {"0.12345678904", 10, 0, "0.123456789"},      // the half is not rounded twice
    {"1.5", 1, 4, "1.5"},                         // fewest lowered to most
    {"-0.001", 2, 0, "0"},                        // no "-0"
    {"-0.004", 2, 2, "0.00"},
};

struct NumberCase {
  double d;
  short nMax;
  short nMin;
  const char* expected;
};

const NumberCase kNumberCases[] = {
    {12.5, 0, 0, "13"},           {-12.5, 0, 0, "-13"}, {0.125, 2, 0, "0.13"}, {2.0, 3, 0, "2"},     {2.5, 3, 0, "2.5"},
    {1234.5678, 2, 0, "1234.57"}, {5e-8, 2, 0, "0"},    {-1e-8, 2, 0, "0"},    {100.0, 0, 0, "100"}, {-0.5, 0, 0, "-1"},
};

TEST(FormatDecimalsTest, RoundsHalfAwayFromZeroAndTrims) {
  for (const DecimalsCase& c : kDecimalsCases) {
    CString out;
    vFormatDecimals(c.text, out, c.nMax, c.nMin);
    EXPECT_EQ(out, c.expected) << c.text << " " << c.nMax << "/" << c.nMin;
  }
}

TEST(FormatNumberTest, Table) {
  for (const NumberCase& c : kNumberCases) {
    CString out;
    vFormatNumber(c.d, out, c.nMax, c.nMin);
    EXPECT_EQ(out, c.expected) << c.d << " " << c.nMax << "/" << c.nMin;
  }
  EXPECT_EQ(sFormatNumber(1234.5678, 1), "1234.6");
}

TEST(FormatFixedTest, Table) {
  EXPECT_EQ(sFormatFixed(1.5, -1), "1.500000");
  EXPECT_EQ(sFormatFixed(1.5, 0), "2");
  EXPECT_EQ(sFormatFixed(1.25, 3), "1.250");
}

// Exact halves go away from zero, as every length shown does, where the C
// library's "%.0f" takes them to the even neighbour (1234.5 to 1234).
TEST(FormatFixedTest, HalvesRoundAwayFromZeroAtTheLastDecimal) {
  struct Case {
    double d;
    int nDecimals;
    const char* expected;
  };
  const Case cases[] = {
      {1234.5, 0, "1235"},
      {-1234.5, 0, "-1235"},
      {2.5, 0, "3"},
      {0.5, 0, "1"},
      {1233.5, 0, "1234"},
      {1234.49, 0, "1234"},
      {1234.51, 0, "1235"},
      {1.2345, 3, "1.235"},
      {1.2344, 3, "1.234"},
      {2.675, 2, "2.68"},
      {-2.675, 2, "-2.68"},
      {0.0, 2, "0.00"},
      {1000000.5, 0, "1000001"},
      {12.25, 1, "12.3"},
      {1.5, 12, "1.5000000000"},  // at most 10 decimals
  };
  for (const Case& c : cases) EXPECT_EQ(sFormatFixed(c.d, c.nDecimals), c.expected) << c.d << " " << c.nDecimals;
}

// Under a locale with a decimal comma every text still uses and reads ".".
TEST(FormatLocaleTest, DecimalPointWhateverTheLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.utf8") && !std::setlocale(LC_ALL, "de_DE.UTF-8")) {
    GTEST_SKIP() << "no locale with a decimal comma installed";
  }
  for (const DecimalsCase& c : kDecimalsCases) {
    CString out;
    vFormatDecimals(c.text, out, c.nMax, c.nMin);
    EXPECT_EQ(out, c.expected) << c.text;
  }
  for (const NumberCase& c : kNumberCases) {
    CString out;
    vFormatNumber(c.d, out, c.nMax, c.nMin);
    EXPECT_EQ(out, c.expected) << c.d;
  }
  EXPECT_EQ(sFormatFixed(1.25, 2), "1.25");
  CString slope = "30%";
  EXPECT_EQ(nSlopeToDegrees(slope), 1);
  EXPECT_EQ(slope, "16.699244");
  std::setlocale(LC_ALL, saved.c_str());
}

// Sets the time zone for one test and puts the old one back.
class TimeZoneScope {
 public:
  explicit TimeZoneScope(const char* zone) {
    const char* old = std::getenv("TZ");
    m_bHadZone = old != nullptr;
    if (old) m_sOld = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~TimeZoneScope() {
    if (m_bHadZone) {
      setenv("TZ", m_sOld.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool m_bHadZone = false;
  std::string m_sOld;
};

LONGLONG tUtc(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  return static_cast<LONGLONG>(timegm(&tm));
}

TEST(DatePatternTest, FirstRunOfEachLetterFilled) {
  const TimeZoneScope zone("UTC");
  const LONGLONG t = tUtc(2011, 3, 5, 14, 23, 7);
  const struct {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"DD.MM.YYYY", "05.03.2011"}, {"YYMMDD", "110305"}, {"M", "3"},     {"YYYY-YYYY", "2011-YYYY"}, {"abc", "abc"},
      {"yyyy-mm", "yyyy-mm"},       {"YYYYYY", "002011"}, {"D/M", "5/3"},
  };
  for (const auto& c : cases) EXPECT_EQ(sFillDatePattern(c.pattern, t), c.expected) << c.pattern;
  EXPECT_EQ(nGetYear(t), 2011);
  EXPECT_EQ(nGetMonth(t), 3);
}

TEST(DatePatternTest, UsesLocalTime) {
  // 03:00 UTC on New Year's Day is still the old year five hours west.
  const TimeZoneScope zone("EST5");
  const LONGLONG t = tUtc(2011, 1, 1, 3, 0, 0);
  EXPECT_EQ(sFillDatePattern("YYYY-MM-DD", t), "2010-12-31");
  EXPECT_EQ(nGetYear(t), 2010);
  EXPECT_EQ(nGetMonth(t), 12);
}

TEST(PadDigitsTest, EveryDigitRunPadded) {
  EXPECT_EQ(sPadDigits("T7b12", 3, '0'), "T007b012");
  EXPECT_EQ(sPadDigits("abc", 3, '0'), "abc");
  EXPECT_EQ(sPadDigits("12", 1, '0'), "12");
  EXPECT_EQ(sPadDigits("A1234", 3, '0'), "A1234");
  EXPECT_EQ(sPadDigits("Ä9", 2, ' '), "Ä 9");
}

TEST(DigitTest, Table) {
  EXPECT_TRUE(bIsAllDigits(""));
  EXPECT_TRUE(bIsAllDigits("0123"));
  EXPECT_FALSE(bIsAllDigits("1.5"));
  EXPECT_FALSE(bIsDigit('a'));
  EXPECT_EQ(nIntTextLength(-123), 4);
  EXPECT_EQ(nMaxLength("ab", 5), 5);
  EXPECT_EQ(nIntFieldWidth(12345, 3), 5);
  EXPECT_EQ(nRealFieldWidth(1234.7, 2), 4);
  EXPECT_EQ(nRealFieldWidth(3.2, 2), 2);
}

TEST(SlopeTest, PercentAndRatio) {
  const struct {
    const char* text;
    int nResult;
    const char* expected;
  } cases[] = {
      {"30%", 1, "16.699244"}, {"1/2", 1, "26.565051"}, {"/2", 1, "26.565051"},
      {"3/0", 2, "3/0"},       {"45", 0, "45"},         {"100%", 1, "45.000000"},
  };
  for (const auto& c : cases) {
    CString text = c.text;
    EXPECT_EQ(nSlopeToDegrees(text), c.nResult) << c.text;
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

// The unit is the given project's, whichever project is current.
TEST(LoadUnitTest, FollowsTheProjectGiven) {
  FakeDocServices doc;
  doc.m_bHasDoc = false;  // no current project
  EXPECT_EQ(sGetLoadUnit(&doc.m_doc, FALSE), "kN");
  EXPECT_EQ(sGetLoadUnit(&doc.m_doc, TRUE), "kN/m");
  doc.m_nLoadUnit = 1;
  EXPECT_EQ(sGetLoadUnit(&doc.m_doc, TRUE), "N/m");
  EXPECT_EQ(sGetLoadUnit(&doc.m_doc, FALSE), "N");
  doc.m_bHasDoc = true;
  CDocument other;
  EXPECT_EQ(sGetLoadUnit(&other, FALSE), "kN") << "another project's unit, not the current one's";
  EXPECT_EQ(sGetLoadUnit(nullptr, TRUE), "kN/m");
}

class CatalogueTextTest : public utiltest::UtilTest {};

TEST_F(CatalogueTextTest, StringsAndFormats) {
  EXPECT_EQ(sGetFirmCode(), "XB");
  EXPECT_EQ(sLoadString(1), "");
  CString text = "old";
  EXPECT_FALSE(bLoadString(1, text));
  EXPECT_TRUE(bLoadString(63121, text));
  // A text with its fallback: the catalogue's where it has one.
  EXPECT_EQ(sLoadString(63121, "Fallback"), "Autosave");
  EXPECT_EQ(sLoadString(1, "Fallback"), "Fallback");
  EXPECT_EQ(sLoadString(1, nullptr), "");
  EXPECT_EQ(sLoadFormat(63122, 3), "File3");
  EXPECT_EQ(sFormat("%s-%d", CString("a"), 2), "a-2");
  EXPECT_EQ(sPrependChar('#', "12"), "#12");
  char buffer[8];
  EXPECT_STREQ(pszCopyFirmCode(buffer, sizeof buffer), "XB");
  EXPECT_STREQ(pszCopyFirmCode(buffer, 2), "X");
}

}  // namespace

TEST(WholeNumberTest, OnlyAWholeNumberWithBlanksAroundIt) {
  const struct {
    const char* text;
    bool bOk;
    long long n;
  } cases[] = {
      {"42", true, 42}, {" +7\t", true, 7}, {"-3", true, -3},  {"", false, 0},    {"  ", false, 0},
      {"+", false, 0},  {"4.5", false, 0},  {"12a", false, 0}, {"1 2", false, 0}, {"99999999999999999999", false, 0}};
  for (const auto& c : cases) {
    long long n = 0;
    EXPECT_EQ(bReadWholeNumber(c.text, n), c.bOk) << c.text;
    if (c.bOk) EXPECT_EQ(n, c.n) << c.text;
  }
}
