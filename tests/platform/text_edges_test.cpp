// Texts at their edges: case folding over every letter of code page 1252,
// tokenizing that reports where it stopped after each token, and bytes that
// only look like UTF-8 (overlong forms, surrogates) taken as code page 1252.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ini.h"
#include "platform/tstring.h"
#include "support/temp_folder.h"

namespace {

// Every upper-case letter of code page 1252 with its lower-case partner.
struct CasePair {
  int nUpper;
  int nLower;
};
constexpr CasePair kPairs1252[] = {
    {0x8A, 0x9A},  // Š š
    {0x8C, 0x9C},  // Œ œ
    {0x8E, 0x9E},  // Ž ž
    {0x9F, 0xFF},  // Ÿ ÿ
};

CString From1252(int b) { return CString::FromCp1252(std::string(1, static_cast<char>(b))); }

TEST(TextEdges, CaseFoldingOverCodePage1252) {
  // Letters A-Z and the Latin-1 range À-Þ (but the multiplication sign) pair with +0x20.
  for (int b = 0x41; b <= 0x5A; ++b) EXPECT_EQ(From1252(b).CompareNoCase(From1252(b + 0x20)), 0) << b;
  for (int b = 0xC0; b <= 0xDE; ++b) {
    if (b == 0xD7) continue;
    EXPECT_EQ(From1252(b).CompareNoCase(From1252(b + 0x20)), 0) << std::hex << b;
    CString upper = From1252(b + 0x20);
    EXPECT_EQ(upper.MakeUpper(), From1252(b)) << std::hex << b;
    CString lower = From1252(b);
    EXPECT_EQ(lower.MakeLower(), From1252(b + 0x20)) << std::hex << b;
  }
  for (const CasePair& p : kPairs1252) {
    EXPECT_EQ(From1252(p.nUpper).CompareNoCase(From1252(p.nLower)), 0) << std::hex << p.nUpper;
    CString lower = From1252(p.nUpper);
    EXPECT_EQ(lower.MakeLower(), From1252(p.nLower)) << std::hex << p.nUpper;
    CString upper = From1252(p.nLower);
    EXPECT_EQ(upper.MakeUpper(), From1252(p.nUpper)) << std::hex << p.nLower;
  }
  // Signs that are no letters stay apart: × ÷, ß has no single upper-case partner here.
  EXPECT_NE(From1252(0xD7).CompareNoCase(From1252(0xF7)), 0);
  EXPECT_NE(From1252(0xDF).CompareNoCase(From1252(0xFF)), 0);
  // Every byte compares equal to itself without case, and the order is a strict one.
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;
    EXPECT_EQ(From1252(b).CompareNoCase(From1252(b)), 0) << b;
  }
  EXPECT_LT(CString("ÄPFEL").CompareNoCase("äpfel und birnen"), 0);
  EXPECT_LT(CString("zebra").CompareNoCase("ÄPFEL"), 0) << "folded text compares by code point";
}

// Tokenize hands back each token and the index just past the delimiter that
// ended it (one past the end for the last token); the call after the last
// token gives an empty text and -1.
TEST(TextEdges, TokenizeReportsItsPosition) {
  struct Step {
    const char* pszToken;
    int nNext;
  };
  struct Case {
    const char* pszText;
    const char* pszDelims;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"a,b,c", ",", {{"a", 2}, {"b", 4}, {"c", 6}, {"", -1}}},
      {",,a,,b,", ",", {{"a", 4}, {"b", 7}, {"", -1}}},
      {"Größe;Länge", ";", {{"Größe", 6}, {"Länge", 12}, {"", -1}}},
      {"x y\tz", " \t", {{"x", 2}, {"y", 4}, {"z", 6}, {"", -1}}},
      {"", ",", {{"", -1}}},
      {",,,", ",", {{"", -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    const CString text(c.pszText);
    int i = 0;
    for (const Step& s : c.steps) {
      const CString token = text.Tokenize(c.pszDelims, i);
      EXPECT_EQ(token, CString(s.pszToken));
      EXPECT_EQ(i, s.nNext) << "after \"" << s.pszToken << "\"";
    }
  }
}

// Bytes that are not well-formed UTF-8 are taken as code page 1252, every byte one character.
TEST(TextEdges, OverlongAndSurrogateFormsAreNotUtf8) {
  struct Case {
    const char* pszName;
    std::string bytes;
    int nLength;  // characters
  };
  const Case cases[] = {
      {"overlong slash", "\xC0\xAF", 2},
      {"overlong NUL", "\xC0\x80", 2},
      {"overlong three-byte A", "\xE0\x81\x81", 3},
      {"overlong four-byte", "\xF0\x80\x80\xAF", 4},
      {"surrogate", "\xED\xA0\x80", 3},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"lone continuation", "\x80", 1},
      {"cut short", "\xC3", 1},
      {"well-formed ä", "\xC3\xA4", 1},
      {"well-formed €", "\xE2\x82\xAC", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    const CString s = CString::FromExternal(c.bytes);
    EXPECT_EQ(s.GetLength(), c.nLength);
  }
  // The 1252 reading of an overlong form: "À¯".
  EXPECT_EQ(CString::FromExternal("\xC0\xAF"), CString("\xC3\x80\xC2\xAF"));
}

// Over the whole printable range of code page 1252, two characters compare
// equal without case exactly when they are the same or a letter pair, folding
// goes to the partner or leaves the character as it is, and the order without
// case is antisymmetric. A fold that joins two unrelated characters, or turns
// one into a third, would make names in INI files and lists match wrongly.
TEST(TextEdges, CaseInsensitiveComparisonOverTheWholeCodePage1252) {
  std::set<std::pair<int, int>> pairs;
  for (int b = 0x41; b <= 0x5A; ++b) pairs.insert({b, b + 0x20});
  for (int b = 0xC0; b <= 0xDE; ++b)
    if (b != 0xD7) pairs.insert({b, b + 0x20});
  for (const CasePair& p : kPairs1252) pairs.insert({p.nUpper, p.nLower});
  const auto bPair = [&](int a, int b) { return pairs.count({a, b}) || pairs.count({b, a}); };
  std::vector<int> bytes;
  for (int b = 0x20; b <= 0xFF; ++b)
    if (b != 0x7F) bytes.push_back(b);
  for (int a : bytes) {
    const CString sa = From1252(a);
    CString upper = sa;
    CString lower = sa;
    upper.MakeUpper();
    lower.MakeLower();
    for (const CString& folded : {upper, lower}) {
      bool bKnown = folded == sa;
      for (int b : bytes) bKnown = bKnown || (bPair(a, b) && folded == From1252(b));
      EXPECT_TRUE(bKnown) << std::hex << "0x" << a << " folds to " << folded.c_str();
    }
    for (int b : bytes) {
      const int r = sa.CompareNoCase(From1252(b));
      EXPECT_EQ(r == 0, a == b || bPair(a, b)) << std::hex << "0x" << a << " and 0x" << b;
      EXPECT_EQ(r, -From1252(b).CompareNoCase(sa)) << std::hex << "0x" << a << " and 0x" << b;
    }
  }
}

// A file of a peer whose only bytes above ASCII form an overlong sequence is
// code page 1252: the bytes C0 AF read as "À¯", never as a slash that could
// steer a path.
TEST(TextEdges, AnIniFileWithAnOverlongFormIsReadAsCodePage1252) {
  CTempFolder dir;
  const std::string ini = dir.Write("peer.ini",
                                    "[Paths]\r\nFolder=a\xC0\xAF"
                                    "b\r\n");
  EXPECT_EQ(sGetIniString("Paths", "Folder", "", ini.c_str()), CString("a\xC3\x80\xC2\xAF"
                                                                       "b"));
  EXPECT_EQ(sGetIniString("Paths", "Folder", "", ini.c_str()).Find('/'), -1);
}

}  // namespace
