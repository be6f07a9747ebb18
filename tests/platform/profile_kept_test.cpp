// The INI files' kept texts: lookups answer by the same rules in every form a
// text takes (as read, indexed, edited, through the file helpers), a kept
// text takes a small multiple of its file's bytes, and files read in turn,
// many or large, are parsed once each (an opening reads the design files of
// all its trusses so, listing them in the INI trace).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/profile.h"
#include "support/temp_folder.h"

namespace {

// Forms that other programs and older versions leave: keys before any
// section, comments, blanks around names and values, quotes, a header without
// its bracket, names beyond ASCII, a section and keys named twice (the first
// counts), an empty section name and an empty key.
constexpr const char* kKeptRulesText =
    "Loose=before any section\r\n"
    "[S]\r\nA=1\r\n; A=comment\r\nA=second\r\n  b = two  \r\nQ=\"quoted\"\r\nR='single'\r\nE=\r\n"
    "[ s ]\r\nA=other section\r\nC=3\r\n"
    "[T\r\nX=unclosed\r\n"
    "[Größe]\r\nWert=ä\r\n"
    "[]\r\nE=empty name\r\n"
    "[U]\r\n"
    "[S]\r\nD=late\r\n"
    "[V] trailing\r\nK = v1\r\nk = v2\r\n"
    "[w]\r\n=empty key\r\nkey with blanks = spaced\r\n\t Tabbed\t= t\r\nÖl=oil\r\nüber=over\r\n"
    // A section long enough for its keys to be indexed, with names twice.
    "[Long]\r\nK0=0\r\nK1=1\r\n; K2=comment\r\nK2=2\r\nk1=again\r\nK3=3\r\nK4=4\r\nK5=5\r\nK6=6\r\n"
    "K7=7\r\nK8=8\r\nK9=9\r\n K3 = again \r\nKä=ä\r\nKÄ=again\r\nK10='10'\r\nK11=\r\nK12=12\r\n";

struct CKeptLookup {
  const char* pszSection;
  const char* pszKey;
  const char* pszValue;  // null: missing
};

constexpr CKeptLookup kKeptLookups[] = {
    {"S", "A", "1"},
    {"s", "B", "two"},
    {"S", "C", nullptr},
    {"S", "D", nullptr},
    {"S", "Q", "quoted"},
    {"S", "R", "single"},
    {"S", "E", ""},
    {"T", "X", "unclosed"},
    {"GRÖSSE", "wert", nullptr},
    {"größe", "WERT", "ä"},
    {"GRÖßE", "wert", "ä"},
    {"", "E", "empty name"},
    {"U", "A", nullptr},
    {"Missing", "A", nullptr},
    {"S", "Loose", nullptr},
    {"V", "K", "v1"},
    {"v", "k", "v1"},
    {"W", "", "empty key"},
    {"w", "KEY WITH BLANKS", "spaced"},
    {"w", " key with blanks", nullptr},
    {"W", "tabbed", "t"},
    {"w", "öL", "oil"},
    {"w", "ÜBER", "over"},
    {"w", "ber", nullptr},
    {"long", "k1", "1"},
    {"LONG", "K3", "3"},
    {"Long", "k2", "2"},
    {"Long", "KÄ", "ä"},
    {"Long", "K10", "10"},
    {"Long", "K11", ""},
    {"Long", "K12", "12"},
    {"Long", "K13", nullptr},
    {"Long", "Loose", nullptr},
};

void vExpectKeptRules(const CGProfileText& text, const std::vector<CString>& extraSections) {
  for (const CKeptLookup& c : kKeptLookups) {
    SCOPED_TRACE(std::string(c.pszSection) + "/" + c.pszKey);
    CString value("<untouched>");
    const bool bFound = text.bGetValue(c.pszSection, c.pszKey, value);
    EXPECT_EQ(bFound, c.pszValue != nullptr);
    if (c.pszValue) {
      EXPECT_EQ(value, CString(c.pszValue));
    }
  }
  std::vector<CString> sections = {"S", "T", "Größe", "", "U", "V", "w", "Long"};
  sections.insert(sections.end(), extraSections.begin(), extraSections.end());
  EXPECT_EQ(text.SectionNames(), sections);
  std::vector<CString> keys;
  ASSERT_TRUE(text.bGetKeyNames("s", keys));
  EXPECT_EQ(keys, (std::vector<CString>{"A", "b", "Q", "R", "E"}));
  std::vector<CString> lines;
  ASSERT_TRUE(text.bGetSectionLines("S", lines));
  EXPECT_EQ(lines, (std::vector<CString>{"A=1", "A=second", "b=two", "Q=\"quoted\"", "R='single'", "E="}));
  CIniValues values;
  ASSERT_TRUE(text.bGetSectionValues("v", values));
  EXPECT_EQ(values, (CIniValues{{"K", "v1"}}));
  EXPECT_FALSE(text.bGetKeyNames("Missing", keys));
}

TEST(KeptProfiles, LookupsAnswerByTheSameRulesInEveryForm) {
  {
    SCOPED_TRACE("as read");
    vExpectKeptRules(CGProfileText(kKeptRulesText), {});
  }
  CGProfileText indexed(kKeptRulesText);
  indexed.vBuildIndex();
  {
    SCOPED_TRACE("indexed");
    vExpectKeptRules(indexed, {});
  }
  {
    SCOPED_TRACE("edited");
    ASSERT_TRUE(indexed.bSetValue("Zz", "K", "1"));
    vExpectKeptRules(indexed, {"Zz"});
    indexed.vSetEncoding(EIniEncoding::utf8);
    EXPECT_EQ(indexed.Text(), std::string(kKeptRulesText) + "\r\n[Zz]\r\nK=1\r\n");
  }
  {
    SCOPED_TRACE("edited and indexed again");
    indexed.vBuildIndex();
    vExpectKeptRules(indexed, {"Zz"});
  }
  // Through the file helpers, from the text kept for the file.
  CTempFolder dir;
  const std::string file = dir.Write("rules.ini", kKeptRulesText);
  for (const CKeptLookup& c : kKeptLookups) {
    SCOPED_TRACE(std::string(c.pszSection) + "/" + c.pszKey);
    EXPECT_EQ(sGetIniString(c.pszSection, c.pszKey, "<none>", file.c_str()),
              CString(c.pszValue ? c.pszValue : "<none>"));
  }
  char buffer[256];
  const int n = nGetIniString(nullptr, nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), std::string("S\0T\0Größe\0\0U\0V\0w\0Long\0", 24));
  const int nKeys = nGetIniString("s", nullptr, "", buffer, sizeof buffer, file.c_str());
  EXPECT_EQ(std::string(buffer, static_cast<size_t>(nKeys)), std::string("A\0b\0Q\0R\0E\0", 10));
}

// Design files of many sections: one line of a header and one of a key each.
std::string ManySections(int nSections, int nSalt) {
  std::string text = "[Truss]\r\nSpan=" + std::to_string(8000 + nSalt) + "\r\n";
  for (int s = 0; s < nSections; ++s)
    text += "[Member_" + std::to_string(s) + "]\r\nX=" + std::to_string(s * 7 + nSalt) + "\r\n";
  return text;
}

TEST(KeptProfiles, AKeptTextTakesASmallMultipleOfItsBytes) {
  struct Case {
    const char* pszName;
    std::string text;
    double dMaxFactor;
  };
  const Case cases[] = {
      {"many sections", ManySections(100000, 0), 3.0},
      {"long values", "[S]\r\n" + std::string(20000, 'k') + "=" + std::string(2000000, 'v') + "\r\n", 1.2},
      {"short keys",
       "[S]\r\n" +
           [] {
             std::string s;
             for (int i = 0; i < 100000; ++i) s += "k" + std::to_string(i) + "=1\r\n";
             return s;
           }(),
       3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGProfileText text(c.text);
    text.vBuildIndex();
    EXPECT_LE(static_cast<double>(text.nMemoryBytes()), c.dMaxFactor * static_cast<double>(c.text.size()));
    CString value;
    EXPECT_TRUE(text.bGetValue("S", "k99999", value) || text.bGetValue("member_99999", "x", value) ||
                text.bGetValue("s", std::string(20000, 'K'), value));
  }
}

// More files than the kept texts' count, read in turn: the files the INI
// trace lists are parsed once each while it lasts, a trace within it
// notwithstanding.
TEST(KeptProfiles, TheFilesOfTheTraceAreParsedOnceHoweverMany) {
  vForgetProfileEncodings();
  CTempFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 300; ++i)
    files.push_back(dir.Write("MARK" + std::to_string(i) + ".kbi", "[S]\r\nK=" + std::to_string(i) + "\r\n"));
  vInitIniTrace(files[0].c_str());
  for (const std::string& file : files) vAddIniTrace(file.c_str());
  // A job's own trace within ends without ending the outer one.
  vInitIniTrace(files[1].c_str());
  vEndIniTrace();
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < files.size(); ++i)
      ASSERT_EQ(nGetIniInt("S", "K", -1, files[i].c_str()), static_cast<int>(i));
  for (const std::string& file : files) EXPECT_EQ(nGetProfileParseCount(CString(file)), 1u) << file;
  vEndIniTrace();
  // The trace over, the kept texts are within their count again: a further round parses some anew.
  const unsigned long long nParsed = nGetProfileParseCount();
  for (size_t i = 0; i < files.size(); ++i) ASSERT_EQ(nGetIniInt("S", "K", -1, files[i].c_str()), static_cast<int>(i));
  EXPECT_GT(nGetProfileParseCount(), nParsed);
  vForgetProfileEncodings();
}

// Seventeen design files of many sections, some 37 MB in all, read in turn
// without a trace: each is parsed once, for their texts fit the budget.
TEST(KeptProfiles, LargeDesignFilesReadInTurnAreParsedOnce) {
  vForgetProfileEncodings();
  CTempFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < 17; ++i) files.push_back(dir.Write("D" + std::to_string(i) + ".kbi", ManySections(90000, i)));
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < files.size(); ++i) {
      const int s = round * 30000 + static_cast<int>(i);
      ASSERT_EQ(nGetIniInt(("member_" + std::to_string(s)).c_str(), "X", -1, files[i].c_str()),
                s * 7 + static_cast<int>(i));
    }
  for (const std::string& file : files) EXPECT_EQ(nGetProfileParseCount(CString(file)), 1u) << file;
  vForgetProfileEncodings();
}

// The kept texts go least recently read first once there are more than 256
// of them: which file a further reading parses anew tells the order. Files
// the INI trace lists stand outside the order until it ends (then they are
// the most recently read), and a file found missing leaves its place.
TEST(KeptProfiles, TheLeastRecentlyReadTextGoesFirst) {
  constexpr int kKept = 256;
  CTempFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < kKept + 3; ++i)
    files.push_back(dir.Write("E" + std::to_string(i) + ".kbi", "[S]\r\nK=" + std::to_string(i) + "\r\n"));
  enum class EStep { read, readRange, trace, endTrace, remove };
  struct CStep {
    EStep e;
    int nFirst;
    int nLast = 0;  // readRange: nFirst to nLast
  };
  struct CCase {
    const char* pszName;
    std::vector<CStep> steps;
    int nProbe;        // the file read last
    bool bParsedAnew;  // whether that reading parses it again
  };
  const CCase cases[] = {
      {"the oldest goes", {{EStep::readRange, 0, kKept}}, 0, true},
      {"the next oldest stays", {{EStep::readRange, 0, kKept}}, 1, false},
      {"the newest stays", {{EStep::readRange, 0, kKept}}, kKept, false},
      {"all stay within the count", {{EStep::readRange, 0, kKept - 1}}, 0, false},
      {"a text read again is the newest",
       {{EStep::readRange, 0, kKept - 1}, {EStep::read, 0}, {EStep::read, kKept}},
       0,
       false},
      {"the one after it goes instead",
       {{EStep::readRange, 0, kKept - 1}, {EStep::read, 0}, {EStep::read, kKept}},
       1,
       true},
      {"two beyond the count: the two oldest go", {{EStep::readRange, 0, kKept + 1}}, 1, true},
      {"two beyond the count: the third stays", {{EStep::readRange, 0, kKept + 1}}, 2, false},
      {"a traced text is outside the count", {{EStep::trace, 0}, {EStep::readRange, 0, kKept}}, 1, false},
      {"a trace's end makes its texts the newest",
       {{EStep::trace, 0}, {EStep::readRange, 0, kKept}, {EStep::endTrace, 0}},
       0,
       false},
      {"a trace's end trims the oldest",
       {{EStep::trace, 0}, {EStep::readRange, 0, kKept}, {EStep::endTrace, 0}},
       1,
       true},
      {"a missing file leaves its place",
       {{EStep::readRange, 0, kKept - 1}, {EStep::remove, 5}, {EStep::read, 5}, {EStep::read, kKept}},
       0,
       false},
  };
  const auto read = [&](int i) { return nGetIniInt("S", "K", -1, files[static_cast<size_t>(i)].c_str()); };
  vSetProfileClockLead(std::chrono::seconds(10));
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    vForgetProfileEncodings();
    bool bRemoved = false;
    int nTraces = 0;
    for (const CStep& step : c.steps) {
      switch (step.e) {
        case EStep::read:
          read(step.nFirst);
          break;
        case EStep::readRange:
          for (int i = step.nFirst; i <= step.nLast; ++i) ASSERT_EQ(read(i), i);
          break;
        case EStep::trace:
          vInitIniTrace(files[static_cast<size_t>(step.nFirst)].c_str());
          ++nTraces;
          break;
        case EStep::endTrace:
          vEndIniTrace();
          --nTraces;
          break;
        case EStep::remove:
          std::filesystem::rename(files[static_cast<size_t>(step.nFirst)], dir / "aside");
          bRemoved = true;
          break;
      }
    }
    const unsigned long long nBefore = nGetProfileParseCount(CString(files[static_cast<size_t>(c.nProbe)]));
    EXPECT_EQ(read(c.nProbe), c.nProbe);
    EXPECT_EQ(nGetProfileParseCount(CString(files[static_cast<size_t>(c.nProbe)])) - nBefore, c.bParsedAnew ? 1u : 0u);
    for (; nTraces > 0; --nTraces) vEndIniTrace();
    if (bRemoved) std::filesystem::rename(dir / "aside", files[5]);
  }
  vSetProfileClockLead(std::chrono::seconds(0));
  vForgetProfileEncodings();
}

// Names are compared and hashed eight bytes at a time: names of a word's
// length and around it, differing in the last byte of a word or of the rest,
// the bytes next to the capitals ("@" and "[" fold to nothing), and a byte
// beyond ASCII after the first word. Each is looked for in a short section
// (searched line by line) and a long one (its keys indexed), in a text as
// read and indexed, and through the file helpers in a read scope, where a
// name or a value holding a zero byte goes the way of a C text (cut there).
TEST(KeptProfiles, NamesOfEveryLengthAreFoundWithoutRegardToCase) {
  std::string body =
      "Key7Abc=seven\r\nKEY8ABCD=eight\r\nKey9Abcde=nine\r\nSixteenCharsKey1=sixteen\r\n"
      "SeventeenCharKey1=seventeen\r\nAt@Key=at\r\nBr[Key=bracket\r\nAbcdefghÄ=umlaut\r\n";
  body += std::string("Nul7=abcdefg\0hij\r\nNul8=abcdefgh\0ij\r\n", 36);
  std::string text = "[Case Names]\r\n" + body + "[Long Case Names]\r\n" + body;
  for (int i = 0; i < 10; ++i) text += "Filler" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  struct CName {
    const char* pszKey;
    const char* pszValue;  // null: missing
  };
  const CName names[] = {
      {"key7abc", "seven"},
      {"KEY7ABC", "seven"},
      {"key7ab", nullptr},
      {"key8abcd", "eight"},
      {"KEY8ABCE", nullptr},
      {"kEY9ABCDE", "nine"},
      {"Key9Abcdf", nullptr},
      {"sixteencharskey1", "sixteen"},
      {"SIXTEENCHARSKEY2", nullptr},
      {"SEVENTEENCHARKEY1", "seventeen"},
      {"seventeencharkey2", nullptr},
      {"at@key", "at"},
      {"AT`KEY", nullptr},
      {"br[key", "bracket"},
      {"BR{KEY", nullptr},
      {"ABCDEFGHä", "umlaut"},
      {"abcdefghö", nullptr},
      {"filler9", nullptr},  // only in the long section (checked below)
  };
  CGProfileText read(text);
  CGProfileText indexed(text);
  indexed.vBuildIndex();
  for (const char* pszSection : {"case names", "LONG CASE NAMES"}) {
    for (const CName& n : names) {
      SCOPED_TRACE(std::string(pszSection) + "/" + n.pszKey);
      const bool bLong = pszSection[0] == 'L';
      const char* pszWant = std::string(n.pszKey) == "filler9" && bLong ? "9" : n.pszValue;
      for (const CGProfileText* pText : {&read, &indexed}) {
        CString value;
        EXPECT_EQ(pText->bGetValue(pszSection, n.pszKey, value), pszWant != nullptr);
        if (pszWant) EXPECT_EQ(value, CString(pszWant));
      }
    }
  }
  CGProfileText::CSectionAt at;
  EXPECT_TRUE(indexed.bFindSection("LONG CASE NAMEs", at));
  EXPECT_FALSE(indexed.bFindSection("LONG CASE NAME", at));
  EXPECT_FALSE(indexed.bFindSection("LONG CASE NAMEt", at));

  CTempFolder dir;
  const CString file(dir.Write("names.ini", text).c_str());
  struct CRaw {
    std::string section, key;
    const char* pszValue;
  };
  const CRaw raws[] = {
      {"CASE NAMES", "seventeencharkey1", "seventeen"},
      {"Case Names", std::string("Key7Abc\0zz", 10), "seven"},
      {"Case Names", std::string("KEY8ABCD\0", 9), "eight"},
      {std::string("Case Names\0x", 12), "key9abcde", "nine"},
      {std::string("Case Nam\0es", 11), "key9abcde", nullptr},
      {"Case Names", "nul7", "abcdefg"},
      {"long case names", "NUL8", "abcdefgh"},
      {"long case names", "missing", nullptr},
  };
  for (int round = 0; round < 2; ++round) {
    const CIniReadScope scope;
    for (const CRaw& r : raws) {
      SCOPED_TRACE(r.section + "/" + r.key);
      CString value("<untouched>");
      EXPECT_EQ(bGetIniValue(CString(r.section), CString(r.key), value, file), r.pszValue != nullptr);
      EXPECT_EQ(value, CString(r.pszValue ? r.pszValue : ""));
    }
  }
}

// A text made of bytes shared with their reader (as an exchange file's is)
// and every copy of it edit only their own lines: the bytes, the text and
// the other copies read as before.
TEST(KeptProfiles, AnEditOfASharedTextLeavesItsBytesAndOtherCopies) {
  const std::string sBytes = "[S]\r\nA=1\r\nB=2\r\n[T]\r\nC=3\r\n";
  const auto pBytes = std::make_shared<const std::string>(sBytes);
  struct CEdit {
    const char* pszName;
    bool (*edit)(CGProfileText&);
    const char* pszEdited;  // the edited copy's bytes
  };
  const CEdit edits[] = {
      {"a value set", [](CGProfileText& t) { return t.bSetValue("S", "A", "9"); },
       "[S]\r\nA=9\r\nB=2\r\n[T]\r\nC=3\r\n"},
      {"a key deleted", [](CGProfileText& t) { return t.bDeleteKey("s", "b"); }, "[S]\r\nA=1\r\n[T]\r\nC=3\r\n"},
      {"a section replaced", [](CGProfileText& t) { return t.bReplaceSection("T", {CString("D=4")}); },
       "[S]\r\nA=1\r\nB=2\r\n[T]\r\nD=4\r\n"},
  };
  for (const CEdit& e : edits) {
    SCOPED_TRACE(e.pszName);
    const CGProfileText text(pBytes);
    CGProfileText copy = text;
    ASSERT_TRUE(e.edit(copy));
    EXPECT_EQ(copy.Text(), e.pszEdited);
    EXPECT_EQ(*pBytes, sBytes);
    EXPECT_EQ(text.Text(), sBytes);
    CString value;
    EXPECT_TRUE(text.bGetValue("T", "C", value));
    EXPECT_EQ(value, CString("3"));
  }
}

// Keys of two files read in turn, section after section, by every getter,
// in a read scope and outside one: each file's entry remembers the section
// it read last, which must never answer for another file, another section
// or a file written meanwhile.
TEST(KeptProfiles, KeysOfFilesReadInTurnAnswerFromTheirOwnSections) {
  CTempFolder dir;
  const std::string a = dir.Write("a.ini", "[S]\r\nK=11\r\n[T]\r\nK=12\r\n");
  const std::string b = dir.Write("b.ini", "[S]\r\nK=21\r\nJ=24\r\n[T]\r\nK=22\r\n[S2]\r\nK=23\r\n");
  enum class EGet { integer, text, value, write };
  struct CStep {
    EGet e;
    const std::string* pFile;
    const char* pszSection;
    const char* pszKey;
    int nWant;  // -1: missing (the default)
  };
  const CStep steps[] = {
      {EGet::integer, &a, "S", "K", 11},    {EGet::integer, &a, "T", "K", 12},  {EGet::value, &b, "S", "K", 21},
      {EGet::integer, &a, "S", "K", 11},    {EGet::value, &b, "T", "K", 22},    {EGet::text, &b, "s2", "K", 23},
      {EGet::value, &b, "S2", "K", 23},     {EGet::value, &b, "S", "J", 24},    {EGet::integer, &a, "T", "K", 12},
      {EGet::text, &a, "Missing", "K", -1}, {EGet::value, &b, "S", "Nope", -1}, {EGet::text, &b, "s", "j", 24},
      {EGet::write, &b, "S", "K", 31},      {EGet::value, &b, "S", "K", 31},    {EGet::integer, &a, "S", "K", 11},
      {EGet::integer, &b, "S", "J", 24},    {EGet::value, &a, "T", "K", 12},    {EGet::write, &b, "S", "K", 21},
      {EGet::text, &b, "S", "K", 21},
  };
  for (const bool bScope : {true, false}) {
    SCOPED_TRACE(bScope ? "in a read scope" : "without one");
    std::unique_ptr<CIniReadScope> pScope;
    if (bScope) pScope = std::make_unique<CIniReadScope>();
    int nStep = 0;
    for (const CStep& st : steps) {
      SCOPED_TRACE(nStep++);
      const char* pszFile = st.pFile->c_str();
      CString value;
      switch (st.e) {
        case EGet::integer:
          EXPECT_EQ(nGetIniInt(st.pszSection, st.pszKey, -1, pszFile), st.nWant);
          break;
        case EGet::text:
          nGetIniText(st.pszSection, st.pszKey, "-1", value, pszFile);
          EXPECT_EQ(value, CString(std::to_string(st.nWant)));
          break;
        case EGet::value:
          EXPECT_EQ(bGetIniValue(st.pszSection, st.pszKey, value, CString(pszFile)), st.nWant >= 0);
          EXPECT_EQ(value, CString(st.nWant >= 0 ? std::to_string(st.nWant) : std::string()));
          break;
        case EGet::write:
          ASSERT_TRUE(bWriteIniInt(st.pszSection, st.pszKey, st.nWant, pszFile));
          break;
      }
    }
  }
}

// More files than a read scope remembers by name, read in turn in several
// orders: names of one length differing in their last byte, a name and the
// same name with more after it. Each read answers from its own file.
TEST(KeptProfiles, ManyFilesReadInTurnInAScopeAnswerEachFromItsOwn) {
  CTempFolder dir;
  const std::vector<std::string> names = {"f1.ini", "f2.ini", "f3.ini", "f4.ini", "f5.ini", "f1.ini2", "f1.in"};
  std::vector<std::string> files;
  for (size_t i = 0; i < names.size(); ++i)
    files.push_back(dir.Write(names[i], "[S]\r\nK=" + std::to_string(i + 1) + "\r\n"));
  const std::vector<std::vector<size_t>> orders = {
      {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6},
      {6, 5, 4, 3, 2, 1, 0, 0, 6, 6, 5},
      {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 1, 6, 2, 5},
      {4, 4, 3, 4, 2, 4, 1, 4, 0, 5, 6, 3},
  };
  int nOrder = 0;
  for (const std::vector<size_t>& order : orders) {
    SCOPED_TRACE(nOrder++);
    const CIniReadScope scope;
    bool bByValue = false;
    for (const size_t i : order) {
      SCOPED_TRACE(names[i]);
      const int nWant = static_cast<int>(i) + 1;
      if (bByValue) {
        CString value;
        EXPECT_TRUE(bGetIniValue("S", "K", value, CString(files[i])));
        EXPECT_EQ(value, CString(std::to_string(nWant)));
      } else {
        EXPECT_EQ(nGetIniInt("S", "K", -1, files[i].c_str()), nWant);
      }
      bByValue = !bByValue;
    }
  }
}

// Reads of many files in long sequences of several shapes (in turn, by a
// stride, at random, a few often among many once), some of them missing for
// a while: every reading parses a file anew exactly when a list of the 256
// most recently read would not hold it, and answers the file's own value.
TEST(KeptProfiles, ReadsInAnyOrderParseAnewWhatTheRecentlyReadListLacks) {
  constexpr int kFiles = 400;
  constexpr size_t kKept = 256;
  CTempFolder dir;
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i)
    files.push_back(dir.Write("R" + std::to_string(i) + ".kbi", "[S]\r\nK=" + std::to_string(i) + "\r\n"));
  const auto strided = [](int nStride, int nSteps) {
    std::vector<int> v;
    for (int k = 0; k < nSteps; ++k) v.push_back(k * nStride % kFiles);
    return v;
  };
  const auto random = [](unsigned nSeed, int nRange, int nSteps) {
    std::vector<int> v;
    for (int k = 0; k < nSteps; ++k) {
      nSeed = nSeed * 1103515245u + 12345u;
      v.push_back(static_cast<int>((nSeed >> 8) % static_cast<unsigned>(nRange)));
    }
    return v;
  };
  std::vector<int> hotAndSweep;
  for (int k = 0; k < 1200; ++k) hotAndSweep.push_back(k % 3 == 0 ? k % 10 : 10 + k % (kFiles - 10));
  const std::vector<std::pair<const char*, std::vector<int>>> shapes = {
      {"in turn", strided(1, 2 * kFiles)},  {"by a stride", strided(7, 2000)},
      {"at random", random(7u, 300, 3000)}, {"at random among all", random(11u, kFiles, 3000)},
      {"a few often", hotAndSweep},
  };
  const std::filesystem::path asideFolder = dir.Path() / "aside";
  std::filesystem::create_directories(asideFolder);
  vSetProfileClockLead(std::chrono::seconds(10));
  for (const auto& [pszShape, order] : shapes) {
    SCOPED_TRACE(pszShape);
    vForgetProfileEncodings();
    std::list<int> recent;  // the model: most recently read first
    std::vector<bool> aside(kFiles, false);
    int nStep = 0;
    for (const int i : order) {
      ++nStep;
      const std::string& file = files[static_cast<size_t>(i)];
      // Every 97th step takes the file away, and brings it back at its next reading after.
      if (nStep % 97 == 0) {
        std::filesystem::rename(file, asideFolder / std::to_string(i));
        aside[static_cast<size_t>(i)] = true;
      }
      const unsigned long long nBefore = nGetProfileParseCount(CString(file));
      const int nRead = nGetIniInt("S", "K", -1, file.c_str());
      const bool bParsed = nGetProfileParseCount(CString(file)) != nBefore;
      const auto it = std::find(recent.begin(), recent.end(), i);
      if (aside[static_cast<size_t>(i)]) {
        ASSERT_EQ(nRead, -1) << nStep;
        if (it != recent.end()) recent.erase(it);
        std::filesystem::rename(asideFolder / std::to_string(i), file);
        aside[static_cast<size_t>(i)] = false;
        continue;
      }
      ASSERT_EQ(nRead, i) << nStep;
      ASSERT_EQ(bParsed, it == recent.end()) << nStep;
      if (it != recent.end()) recent.erase(it);
      recent.push_front(i);
      if (recent.size() > kKept) recent.pop_back();
    }
  }
  vSetProfileClockLead(std::chrono::seconds(0));
  vForgetProfileEncodings();
}

}  // namespace
