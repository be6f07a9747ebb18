// An exchange file read back is split and indexed once: the fitness check
// hands its lines, sections and keys over to the INI service, which makes
// its text of them instead of parsing the bytes again, but only for files
// both read alike. On files that the two read differently (quotes, stray
// carriage returns, keys before any section, code page 1252, a byte-order
// mark) each keeps its own answers; on every file the INI answers are those
// of its own parse, and the check's are its own.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "exchange/kbi_check.h"
#include "kbi_file_fixture.h"
#include "platform/ini.h"
#include "platform/profile.h"

namespace {

constexpr const char* kMissing = "\x01";

// What a look-up answered: the value, or kMissing.
struct CAnswer {
  const char* section;
  const char* key;
  const char* value;
};

struct CLinesCase {
  const char* name;
  std::string bytes;
  bool bFit;                   // the check finds the file fit
  bool bHanded;                // and its lines go over to the INI service
  std::vector<CAnswer> ini;    // the INI service's answers, written by hand
  std::vector<CAnswer> check;  // the check's
};

std::string LongSection() {
  std::string s = "[L]\n";
  for (int i = 1; i <= 30; ++i) s += "k" + std::to_string(i) + "=" + std::to_string(i * 10) + "\n";
  return s + "[S]\nz=0\n";
}

// More sections and keys than the tables are first made for (the check
// sizes its key table by the lines and grows its section table).
std::string ManySections() {
  std::string s;
  for (int i = 1; i <= 300; ++i) {
    const std::string n = std::to_string(i);
    s += "[S" + n + "]\nk=" + n + "\nm" + n + "=x" + n + "\n";
  }
  return s;
}

std::vector<CLinesCase> LinesCases() {
  const std::string longValue(5000, 'x');
  return {
      {"plain",
       "[A]\nk=v\nK2 = two words \n\n;c=x\n[B]\nx=1\n",
       true,
       true,
       {{"A", "k", "v"},
        {"a", "K", "v"},
        {"A", "k2", "two words"},
        {"A", "c", kMissing},
        {"B", "x", "1"},
        {"B", "k", kMissing},
        {"C", "k", kMissing}},
       {{"A", "k", "v"}, {"a", "K2", "two words"}, {"B", "x", "1"}, {"A", "c", kMissing}}},
      {"line ends CR LF",
       "[A]\r\nk=v\r\nq=\"in quotes\"\r\n[B]\r\nx=1\r\n",
       true,
       true,
       {{"A", "k", "v"}, {"A", "q", "in quotes"}, {"B", "x", "1"}},
       {{"A", "k", "v"}, {"A", "q", "in quotes"}, {"B", "x", "1"}}},
      {"single quotes",
       "[A]\nk='v'\nm='\n",
       true,
       true,
       {{"A", "k", "v"}, {"A", "m", "'"}},
       {{"A", "k", "'v'"}, {"A", "m", "'"}}},
      {"carriage return alone",
       "[A]\nk\r=v\nm=a\rb\n",
       true,
       false,
       {{"A", "k", kMissing}, {"A", "k\r", "v"}, {"A", "m", "a\rb"}},
       {{"A", "k", "v"}, {"A", "m", "a\rb"}}},
      {"two returns ending a line",
       "[A]\r\nk=v\r\r\nm=1\r\n",
       true,
       false,
       {{"A", "m", "1"}},
       {{"A", "k", "v"}, {"A", "m", "1"}}},
      {"last line ends in a carriage return", "[A]\nk=v\r", true, true, {{"A", "k", "v"}}, {{"A", "k", "v"}}},
      {"key before any section",
       "k0=zero\n[A]\nk=v\n",
       true,
       false,
       {{"", "k0", kMissing}, {"A", "k", "v"}},
       {{"", "k0", "zero"}, {"A", "k", "v"}}},
      {"nameless header",
       "[]\nk=v\n[A]\nx=1\n",
       true,
       true,
       {{"", "k", "v"}, {"A", "x", "1"}, {"A", "k", kMissing}},
       {{"", "k", "v"}, {"A", "x", "1"}}},
      {"section twice", "[A]\nk=1\n[a]\nk=2\nm=3\n", false, false, {{"A", "k", "1"}, {"A", "m", kMissing}}, {}},
      {"key twice", "[A]\nk=1\nK=2\n", false, false, {{"A", "k", "1"}}, {}},
      {"code page 1252", "[A]\nk=caf\xE9\n", true, false, {{"A", "k", "caf\xC3\xA9"}}, {{"A", "k", "caf\xE9"}}},
      {"names beyond ASCII",
       "[\xC3\x84]\nk=v\n",
       true,
       false,
       {{"\xC3\x84", "k", "v"}, {"\xC3\xA4", "k", "v"}},
       {{"\xC3\x84", "k", "v"}, {"\xC3\xA4", "k", kMissing}}},
      {"byte-order mark",
       "\xEF\xBB\xBF[A]\nk=v\n",
       true,
       false,
       {{"A", "k", "v"}},
       {{"A", "k", kMissing}, {"", "k", "v"}}},
      {"empty values",
       "[A]\nk=\nm=\"\"\n",
       true,
       true,
       {{"A", "k", ""}, {"A", "m", ""}, {"A", "n", kMissing}},
       {{"A", "k", ""}, {"A", "m", ""}}},
      {"long section",
       LongSection(),
       true,
       true,
       {{"L", "k1", "10"},
        {"l", "K17", "170"},
        {"L", "k30", "300"},
        {"L", "k31", kMissing},
        {"S", "z", "0"},
        {"S", "k1", kMissing}},
       {{"L", "k17", "170"}, {"S", "z", "0"}}},
      {"many sections",
       ManySections(),
       true,
       true,
       {{"S1", "k", "1"}, {"s300", "K", "300"}, {"S299", "m299", "x299"}, {"S299", "m298", kMissing}},
       {{"S1", "k", "1"}, {"s300", "K", "300"}, {"S299", "m299", "x299"}, {"S299", "m298", kMissing}}},
      {"very long line", "[A]\nk=" + longValue + "\nm=1\n", true, true, {{"A", "m", "1"}}, {{"A", "m", "1"}}},
      {"no final line end", "[A]\nk=v", true, true, {{"A", "k", "v"}}, {{"A", "k", "v"}}},
      {"blanks around names",
       "  [ A ]  \n\t k \t=\t v \t\n",
       true,
       true,
       {{"A", "k", "v"}, {" A ", "k", kMissing}},
       {{"A", "k", "v"}}},
      {"lines that hold no key",
       "[A]\njunk\n;k=x\nk=v\n[B] trailing\nx=1\n",
       true,
       true,
       {{"A", "k", "v"}, {"A", "junk", kMissing}, {"B", "x", "1"}},
       {{"A", "k", "v"}, {"B", "x", "1"}}},
  };
}

// Every look-up the table above makes, and the lists the INI service gives.
std::vector<std::string> IniAnswers(const CLinesCase& c, const CString& path) {
  std::vector<std::string> out;
  std::vector<const char*> sections = {"A", "a", "B", "", "L", "S", "C", " A ", "\xC3\x84", "\xC3\xA4"};
  std::vector<const char*> keys = {"k", "K", "k2", "m", "q", "x", "k0", "k1", "k17", "k30", "z", "junk", "k\r"};
  for (const CAnswer& a : c.ini) {
    sections.push_back(a.section);
    keys.push_back(a.key);
  }
  for (const char* s : sections)
    for (const char* k : keys) out.push_back(sGetIniString(s, k, kMissing, path).str());
  char buffer[4096];
  const int n = nGetIniString(nullptr, nullptr, "", buffer, static_cast<int>(sizeof buffer), path);
  out.emplace_back(buffer, static_cast<size_t>(n));
  for (const char* s : sections) {
    const int nKeys = nGetIniString(s, nullptr, "", buffer, static_cast<int>(sizeof buffer), path);
    out.emplace_back(buffer, static_cast<size_t>(nKeys));
  }
  return out;
}

class KbiLinesTest : public KbiFileTest {};

TEST_F(KbiLinesTest, TheCheckAndTheIniServiceKeepTheirAnswersWhetherTheLinesGoOverOrNot) {
  int nCase = 0;
  for (const CLinesCase& c : LinesCases()) {
    SCOPED_TRACE(c.name);
    const CString path(m_folder.Write("case" + std::to_string(++nCase) + ".kbi", c.bytes).c_str());
    // The INI service's own parse of the file, outside any read scope.
    vForgetProfileEncodings();
    const std::vector<std::string> own = IniAnswers(c, path);
    for (const CAnswer& a : c.ini)
      EXPECT_EQ(sGetIniString(a.section, a.key, kMissing, path).str(), a.value) << a.section << "/" << a.key;
    // The check first, as the read-back does; the INI reads after it in the same scope.
    vForgetProfileEncodings();
    const CIniReadScope read;
    CRKbiText text;
    CString why;
    ASSERT_EQ(text.bLoad(path, why), c.bFit) << why.str();
    const unsigned long long nTakenBefore = nGetProfileLinesTaken();
    const std::vector<std::string> afterCheck = IniAnswers(c, path);
    EXPECT_EQ(nGetProfileLinesTaken() - nTakenBefore, c.bHanded ? 1u : 0u);
    EXPECT_EQ(afterCheck, own);
    for (const CAnswer& a : c.check) {
      const std::string_view* p = text.pGet(a.section, a.key);
      EXPECT_EQ(p ? std::string(*p) : std::string(kMissing), a.value) << a.section << "/" << a.key;
    }
  }
}

// Each byte of a line is looked at, wherever it stands in it (the check
// looks at whole words of plain text at once): a control byte but tab and
// carriage return, or 127, makes the file binary; a byte beyond ASCII or a
// carriage return within a line keeps the file fit but its lines its own.
TEST_F(KbiLinesTest, EveryByteOfALineIsLookedAtWhereverItStands) {
  struct Byte {
    char c;
    bool bFit;
    bool bHanded;
  } bytes[] = {{'\0', false, false},  {'\x01', false, false}, {'\x1F', false, false}, {'\x7F', false, false},
               {'\x80', true, false}, {'\xFF', true, false},  {'\t', true, true},     {'\r', true, false},
               {' ', true, true},     {'~', true, true}};
  const std::string line = "value=abcdefghijklmnopq";  // three words and a tail
  int nFile = 0;
  for (const Byte& b : bytes)
    for (size_t at = 6; at <= line.size(); ++at) {
      std::string value = line;
      value.insert(at, 1, b.c);
      SCOPED_TRACE(testing::Message() << "byte " << static_cast<int>(static_cast<unsigned char>(b.c)) << " at " << at);
      const std::string file = "[A]\n" + value + "\n";
      CRKbiText parsed;
      CString why;
      EXPECT_EQ(parsed.bParse(file, why), b.bFit) << why.str();
      if (!b.bFit) EXPECT_EQ(why.str(), "line 2 holds binary bytes");
      // A carriage return ending the line is a line end, not a stray one.
      const bool bHanded = b.bHanded || (b.c == '\r' && at == line.size());
      const CString path(m_folder.Write("byte" + std::to_string(++nFile) + ".kbi", file).c_str());
      vForgetProfileEncodings();
      const CIniReadScope read;
      CRKbiText loaded;
      loaded.bLoad(path, why);
      const unsigned long long nBefore = nGetProfileLinesTaken();
      sGetIniString("A", "value", "", path);
      EXPECT_EQ(nGetProfileLinesTaken() - nBefore, bHanded ? 1u : 0u);
    }
}

// A byte belongs to the line it stands in wherever the line feed before it
// falls among the bytes looked at together: a control byte just after a
// feed makes the next line binary, not this one; a carriage return just
// before a feed ends its line.
TEST(KbiTextTest, EachByteCountsForItsOwnLineWhereverTheFeedFalls) {
  for (size_t nValue = 0; nValue <= 17; ++nValue) {
    SCOPED_TRACE(nValue);
    const std::string value(nValue, 'x');
    const std::string first = "[A]\nk=" + value + "\r\n";
    CRKbiText text;
    CString why;
    ASSERT_TRUE(text.bParse(first + "m=1\x80\n", why)) << why.str();
    ASSERT_NE(text.pGet("A", "k"), nullptr);
    EXPECT_EQ(*text.pGet("A", "k"), value);
    ASSERT_NE(text.pGet("A", "m"), nullptr);
    EXPECT_EQ(*text.pGet("A", "m"), "1\x80");
    EXPECT_FALSE(text.bParse(first + "\x01m=1\n", why));
    EXPECT_EQ(why.str(), "line 3 holds binary bytes");
    EXPECT_FALSE(text.bParse(first + "\x7F", why));
    EXPECT_EQ(why.str(), "line 3 holds binary bytes");
    EXPECT_FALSE(text.bParse("[A]\nk=" + value + "\x02\nm=1\n", why));
    EXPECT_EQ(why.str(), "line 2 holds binary bytes");
  }
}

// Lines that are not those of the bytes are never taken: the text splits and
// indexes the bytes itself and answers as its own parse does.
TEST(ProfileLines, LinesThatDoNotFitTheBytesAreLeftAside) {
  const std::string bytes = "[A]\nk=v\n[B]\nx=1\n";
  CGProfileText own(bytes);
  own.vBuildIndex();
  const auto lines = [](std::vector<uint32_t> starts, std::vector<CProfileLines::CSection> sections,
                        std::vector<CProfileLines::CKey> keys) {
    CProfileLines l;
    l.starts = std::move(starts);
    l.sections = std::move(sections);
    l.keys = std::move(keys);
    return l;
  };
  const uint64_t a = nIniAsciiFoldedHash("A"), b = nIniAsciiFoldedHash("B");
  const uint64_t k = nIniAsciiFoldedHash("k"), x = nIniAsciiFoldedHash("x");
  struct Case {
    const char* name;
    CProfileLines lines;
    bool bTaken;
  } cases[] = {
      {"as split", lines({0, 4, 8, 12, 16}, {{0, a}, {2, b}}, {{1, 0, k}, {3, 1, x}}), true},
      {"no starts", lines({}, {{0, a}, {2, b}}, {{1, 0, k}, {3, 1, x}}), false},
      {"short of the end", lines({0, 4, 8, 12}, {{0, a}, {2, b}}, {{1, 0, k}, {3, 1, x}}), false},
      {"past the end", lines({0, 4, 8, 12, 18}, {{0, a}, {2, b}}, {{1, 0, k}, {3, 1, x}}), false},
      {"going back", lines({0, 8, 4, 12, 16}, {{0, a}, {2, b}}, {{1, 0, k}, {3, 1, x}}), false},
      {"headers out of order", lines({0, 4, 8, 12, 16}, {{2, b}, {0, a}}, {{1, 0, k}, {3, 1, x}}), false},
      {"a key outside its section", lines({0, 4, 8, 12, 16}, {{0, a}, {2, b}}, {{3, 0, k}}), false},
      {"a key of no section", lines({0, 4, 8, 12, 16}, {{0, a}, {2, b}}, {{1, 5, k}}), false},
      {"a header past the lines", lines({0, 4, 8, 12, 16}, {{0, a}, {9, b}}, {}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const unsigned long long nBefore = nGetProfileLinesTaken();
    const CGProfileText text(bytes, c.lines);
    EXPECT_EQ(nGetProfileLinesTaken() - nBefore, c.bTaken ? 1u : 0u);
    for (const char* s : {"A", "a", "B", "C"})
      for (const char* key : {"k", "K", "x", "y"}) {
        CString mine, theirs;
        EXPECT_EQ(text.bGetValue(s, key, mine), own.bGetValue(s, key, theirs)) << s << "/" << key;
        EXPECT_EQ(mine, theirs) << s << "/" << key;
      }
    EXPECT_EQ(text.SectionNames(), own.SectionNames());
    EXPECT_EQ(text.Text(), own.Text());
  }
}

// The hash the check gives the service is the one the service's index
// takes, and the names it takes for the same are those the equality beside
// it finds the same: ASCII letters fold, in every word of a long name and its last
// bytes; nothing else does (not the bytes beyond ASCII whose low seven bits
// are a letter, nor the signs beside the letters).
TEST(ProfileLines, TheAsciiFoldedHashAndEqualityIgnoreTheCaseOfLettersOnly) {
  struct Pair {
    std::string_view a;
    std::string_view b;
    bool bSame;
  } pairs[] = {
      {"Member_No", "member_no", true},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", true},
      {"OpenPoly_12", "openpoly_12", true},
      {"a", "b", false},
      {"@", "`", false},
      {"[", "{", false},
      {"Z", "z", true},
      {"\xC1", "\xE1", false},  // 0x41 and 0x61 with the top bit set
      {"longer_name_Here", "longer_name_here", true},
      {"longer_name_Here", "longer_name_hera", false},
      {"Member_No1", "MEMBER_NO1", true},
      {"Member_No1", "member_no2", false},
      {std::string_view("a\0b", 3), "a", false},
      {std::string_view("a\0", 2), "a", false},
      {"", std::string_view("\0", 1), false},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(nIniAsciiFoldedHash(p.a) == nIniAsciiFoldedHash(p.b), p.bSame) << p.a << " / " << p.b;
    EXPECT_EQ(bIniAsciiFoldedEqual(p.a, p.b), p.bSame) << p.a << " / " << p.b;
  }
}

}  // namespace
