#include "platform/ini.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_folder.h"

namespace {

class IniTest : public ::testing::Test {
 protected:
  std::string Ini(const std::string& name = "test.ini") const { return m_dir / name; }

  CTempFolder m_dir;
  CScopedEnv m_home{"TEGVALD_HOME", (m_dir / "home").c_str()};
};

TEST_F(IniTest, MissingFileGivesTheDefaultAndItsLength) {
  char buffer[64];
  EXPECT_EQ(7, nGetIniString("S", "K", "default", buffer, sizeof buffer, Ini("none.ini").c_str()));
  EXPECT_STREQ("default", buffer);
  EXPECT_EQ(42, nGetIniInt("S", "K", 42, Ini("none.ini").c_str()));
  EXPECT_EQ(CString("x"), sGetIniString("S", "K", "x", Ini("none.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(Ini("none.ini")));
}

TEST_F(IniTest, LongValueIsCutToTheBuffer) {
  const std::string value(300, 'v');
  ASSERT_TRUE(bWriteIniString("S", "K", value.c_str(), Ini().c_str()));
  char buffer[256];
  EXPECT_EQ(255, nGetIniString("S", "K", "", buffer, sizeof buffer, Ini().c_str()));
  EXPECT_EQ(std::string(255, 'v'), buffer);
  // A character is never split: "ö" is two bytes in UTF-8.
  ASSERT_TRUE(bWriteIniString("S", "U", "aö", Ini().c_str()));
  char small[3];
  EXPECT_EQ(1, nGetIniString("S", "U", "", small, sizeof small, Ini().c_str()));
  EXPECT_STREQ("a", small);
}

TEST_F(IniTest, NumbersAreWrittenAndReadAsText) {
  const std::string ini = Ini();
  EXPECT_DOUBLE_EQ(0.123457, dGetIniReal("S", "Missing", 0.1234567, ini.c_str()));
  ASSERT_TRUE(bWriteIniReal("S", "R", 2.5, ini.c_str()));
  ASSERT_TRUE(bWriteIniInt("S", "I", -3, ini.c_str()));
  ASSERT_TRUE(bWriteIniLong("S", "L", 1234567890L, ini.c_str()));
  EXPECT_EQ(CString("2.500000"), sGetIniString("S", "R", "", ini.c_str()));
  EXPECT_EQ(CString("-3"), sGetIniString("S", "I", "", ini.c_str()));
  EXPECT_EQ(-3, nGetIniInt("S", "I", 0, ini.c_str()));
  EXPECT_EQ(1234567890, nGetIniInt("S", "L", 0, ini.c_str()));

  struct Case {
    const char* stored;
    int nInt;
    double dReal;
  };
  const Case cases[] = {{"12abc", 12, 12.0}, {"abc", 0, 0.0}, {" 7 ", 7, 7.0}, {"-1.75", -1, -1.75}, {"", 99, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(bWriteIniString("N", "V", c.stored, ini.c_str()));
    EXPECT_EQ(c.nInt, nGetIniInt("N", "V", 99, ini.c_str()));
    EXPECT_DOUBLE_EQ(c.dReal, dGetIniReal("N", "V", 5.0, ini.c_str()));
  }
}

TEST_F(IniTest, NumbersIgnoreTheProcessLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  const std::string ini = Ini();
  const bool written = bWriteIniReal("S", "R", 2.5, ini.c_str());
  const CString text = sGetIniString("S", "R", "", ini.c_str());
  const double read = dGetIniReal("S", "R", 0.0, ini.c_str());
  const double def = dGetIniReal("S", "Missing", 0.1234567, ini.c_str());
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_TRUE(written);
  EXPECT_EQ(CString("2.500000"), text);
  EXPECT_DOUBLE_EQ(2.5, read);
  EXPECT_DOUBLE_EQ(0.123457, def);
}

TEST_F(IniTest, SectionsAndKeysIgnoreCase) {
  const std::string ini = Ini();
  ASSERT_TRUE(bWriteIniString("General", "MacroFile", "a.vgt", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("GENERAL", "macrofile", "b.vgt", ini.c_str()));
  EXPECT_EQ(CString("b.vgt"), sGetIniString("general", "MACROFILE", "", ini.c_str()));
  EXPECT_EQ("[General]\r\nMacroFile=b.vgt\r\n", CTempFolder::Read(ini));
}

TEST_F(IniTest, EnumeratesSectionsAndKeys) {
  const std::string ini = Ini();
  ASSERT_TRUE(bWriteIniString("One", "A", "1", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("One", "B", "2", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("Two", "C", "3", ini.c_str()));
  char buffer[64];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(4, nGetIniString("One", nullptr, "", buffer, sizeof buffer, ini.c_str()));
  EXPECT_EQ(0, std::memcmp("A\0B\0\0", buffer, 5));
  EXPECT_EQ(8, nGetIniString(nullptr, nullptr, "", buffer, sizeof buffer, ini.c_str()));
  EXPECT_EQ(0, std::memcmp("One\0Two\0\0", buffer, 9));
  EXPECT_EQ(8, nGetIniSection("one", buffer, sizeof buffer, ini.c_str()));
  EXPECT_EQ(0, std::memcmp("A=1\0B=2\0\0", buffer, 9));
  // A list that does not fit is cut and still ends with two zeros.
  char small[5];
  EXPECT_EQ(3, nGetIniString(nullptr, nullptr, "", small, sizeof small, ini.c_str()));
  EXPECT_EQ(0, std::memcmp("One\0\0", small, 5));
  // No such section: an empty list.
  EXPECT_EQ(0, nGetIniString("Three", nullptr, "", buffer, sizeof buffer, ini.c_str()));
  EXPECT_EQ(0, std::memcmp("\0\0", buffer, 2));
}

TEST_F(IniTest, DeletesKeysAndSections) {
  const std::string ini = Ini();
  ASSERT_TRUE(bWriteIniString("S", "A", "1", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("S", "B", "2", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("T", "C", "3", ini.c_str()));

  ASSERT_TRUE(bWriteIniString("S", "A", nullptr, ini.c_str()));
  EXPECT_EQ(CString("gone"), sGetIniString("S", "A", "gone", ini.c_str()));
  EXPECT_EQ(CString("2"), sGetIniString("S", "B", "", ini.c_str()));

  ASSERT_TRUE(bWriteIniString("S", nullptr, nullptr, ini.c_str()));
  EXPECT_EQ(CString("gone"), sGetIniString("S", "B", "gone", ini.c_str()));
  EXPECT_EQ(CString("3"), sGetIniString("T", "C", "", ini.c_str()));

  ASSERT_TRUE(bWriteIniSection("T", nullptr, ini.c_str()));
  EXPECT_EQ("", CTempFolder::Read(ini));
  // A flush, and deleting from a file that does not exist, succeed and create nothing.
  EXPECT_TRUE(bWriteIniString(nullptr, nullptr, nullptr, ini.c_str()));
  EXPECT_TRUE(bWriteIniString("S", "A", nullptr, Ini("none.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(Ini("none.ini")));
}

TEST_F(IniTest, WritesWholeSections) {
  const std::string ini = m_dir.Write("s.ini", "[S]\nOld=1\n; note\n\n[T]\nX=1\n");
  ASSERT_TRUE(bWriteIniSection("S", "A=1\0B=two\0", ini.c_str()));
  EXPECT_EQ("[S]\nA=1\nB=two\n\n[T]\nX=1\n", CTempFolder::Read(ini));
  ASSERT_TRUE(bWriteIniSection("New", "", ini.c_str()));
  EXPECT_EQ("[S]\nA=1\nB=two\n\n[T]\nX=1\n\n[New]\n", CTempFolder::Read(ini));
}

TEST_F(IniTest, RewriteKeepsCommentsOrderAndLineEnds) {
  const std::string before = "; settings of the workstation\r\n[A]\r\nx = 1\r\n; y is off\r\ny=2\r\n\r\n[B]\r\nz=3\r\n";
  const std::string ini = m_dir.Write("c.ini", before);
  ASSERT_TRUE(bWriteIniString("a", "X", "10", ini.c_str()));
  ASSERT_TRUE(bWriteIniString("A", "w", "new", ini.c_str()));
  EXPECT_EQ("; settings of the workstation\r\n[A]\r\nx=10\r\n; y is off\r\ny=2\r\nw=new\r\n\r\n[B]\r\nz=3\r\n",
            CTempFolder::Read(ini));
}

TEST_F(IniTest, ReadsFilesOfPeersInCodePage1252) {
  const std::string ini = m_dir.Write("peer.kbi",
                                      "[Sektion]\r\nName=Gr\xF6\xDF"
                                      "e\r\n");
  EXPECT_EQ(CString("Größe"), sGetIniString("sektion", "name", "", ini.c_str()));
  // Rewriting keeps the peer's code page while every character has a form in it.
  ASSERT_TRUE(bWriteIniString("Sektion", "Neu", "ä", ini.c_str()));
  EXPECT_EQ(
      "[Sektion]\r\nName=Gr\xF6\xDF"
      "e\r\nNeu=\xE4\r\n",
      CTempFolder::Read(ini));
  EXPECT_EQ(CString("ä"), sGetIniString("Sektion", "Neu", "", ini.c_str()));
  // A character without one turns the file into UTF-8, so nothing is lost.
  ASSERT_TRUE(bWriteIniString("Sektion", "Greek", "α", ini.c_str()));
  EXPECT_EQ("[Sektion]\r\nName=Größe\r\nNeu=ä\r\nGreek=α\r\n", CTempFolder::Read(ini));
}

// A file's encoding is decided once and kept: the same bytes never read
// differently after an edit, and new files follow the code-page rule.
TEST_F(IniTest, AFileKeepsItsEncoding) {
  struct Step {
    const char* key;
    const char* value;  // null: delete the key
  };
  struct Case {
    const char* name;
    const char* initial;  // null: no file yet
    std::vector<Step> steps;
    const char* bytes;  // the file afterwards
    const char* key;    // ... read back under this key
    const char* value;  // ... as this text
  };
  const Case cases[] = {
      // "Ã©" in code page 1252 is C3 A9, which is also UTF-8 for "é"; the lone
      // E9 made the file 1252. Deleting it must not turn the name into "é".
      {"code page 1252 after its last byte invalid in UTF-8 goes",
       "[S]\r\nName=\xC3\xA9\r\nOld=\xE9\r\n",
       {{"Old", nullptr}},
       "[S]\r\nName=\xC3\xA9\r\n",
       "Name",
       "Ã©"},
      {"a new file in code page 1252",
       nullptr,
       {{"Name", "Grüße €"}},
       "[S]\r\nName=Gr\xFC\xDF"
       "e \x80\r\n",
       "Name",
       "Grüße €"},
      {"a new file in UTF-8 when a character has no 1252 form",
       nullptr,
       {{"Name", "Łódź"}},
       "[S]\r\nName=Łódź\r\n",
       "Name",
       "Łódź"},
      {"an ASCII file in code page 1252 once it needs more",
       "[S]\r\nA=1\r\n",
       {{"B", "ä"}},
       "[S]\r\nA=1\r\nB=\xE4\r\n",
       "B",
       "ä"},
      {"a UTF-8 file stays UTF-8", "[S]\r\nA=ö\r\n", {{"B", "ä"}}, "[S]\r\nA=ö\r\nB=ä\r\n", "A", "ö"},
      {"a byte-order mark keeps UTF-8",
       "\xEF\xBB\xBF[S]\r\nA=1\r\n",
       {{"B", "ä"}},
       "\xEF\xBB\xBF[S]\r\nA=1\r\nB=ä\r\n",
       "B",
       "ä"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string ini = Ini("enc" + std::to_string(++n) + ".ini");
    if (c.initial) m_dir.Write("enc" + std::to_string(n) + ".ini", c.initial);
    if (c.initial) sGetIniString("S", "A", "", ini.c_str());  // the first reading decides
    for (const Step& step : c.steps) ASSERT_TRUE(bWriteIniString("S", step.key, step.value, ini.c_str())) << c.name;
    EXPECT_EQ(c.bytes, CTempFolder::Read(ini)) << c.name;
    EXPECT_EQ(CString(c.value), sGetIniString("S", c.key, "", ini.c_str())) << c.name;
  }
}

// A section read whole and many keys written at once, each in one pass.
TEST_F(IniTest, ReadsAndWritesManyKeysAtOnce) {
  const std::string ini =
      m_dir.Write("many.ini", "[S]\r\nA=1\r\n; note\r\nb=\"2\"\r\nB=shadowed\r\n\r\n[T]\r\nA=9\r\n");
  std::vector<std::pair<CString, CString>> values;
  ASSERT_TRUE(bGetIniValues("s", values, ini.c_str()));
  const std::vector<std::pair<CString, CString>> expected{{"A", "1"}, {"b", "2"}};
  EXPECT_EQ(values, expected);
  EXPECT_FALSE(bGetIniValues("missing", values, ini.c_str()));

  ASSERT_TRUE(bWriteIniValues("S", {{"a", "10"}, {"C", "3"}, {"c", "4"}, {"D", "5"}}, ini.c_str()));
  EXPECT_EQ("[S]\r\nA=10\r\n; note\r\nb=\"2\"\r\nB=shadowed\r\nC=4\r\nD=5\r\n\r\n[T]\r\nA=9\r\n",
            CTempFolder::Read(ini));
  // One bad text refuses the whole edit.
  EXPECT_FALSE(bWriteIniValues("S", {{"E", "6"}, {"F", "x\ny"}}, ini.c_str()));
  EXPECT_EQ(CString(), sGetIniString("S", "E", "", ini.c_str()));
  ASSERT_TRUE(bWriteIniValues("New", {{"K", "v"}}, ini.c_str()));
  EXPECT_EQ(CString("v"), sGetIniString("New", "K", "", ini.c_str()));
}

TEST_F(IniTest, QuotedValuesLoseTheirQuotes) {
  const std::string ini = m_dir.Write("q.ini", "[S]\nA=\"c:\\a b\"\nB='x'\nC=\"open\n");
  EXPECT_EQ(CString("c:\\a b"), sGetIniString("S", "A", "", ini.c_str()));
  EXPECT_EQ(CString("x"), sGetIniString("S", "B", "", ini.c_str()));
  EXPECT_EQ(CString("\"open"), sGetIniString("S", "C", "", ini.c_str()));
}

TEST_F(IniTest, RefusesTextsThatWouldBreakTheFile) {
  const std::string ini = m_dir.Write("r.ini", "[S]\nA=1\n");
  EXPECT_FALSE(bWriteIniString("S", "A", "1\n[Evil]\nB=2", ini.c_str()));
  EXPECT_FALSE(bWriteIniString("S]x", "A", "1", ini.c_str()));
  EXPECT_FALSE(bWriteIniString("S", "A=B", "1", ini.c_str()));
  EXPECT_FALSE(bWriteIniSection("S", "[Evil]\0", ini.c_str()));
  EXPECT_EQ("[S]\nA=1\n", CTempFolder::Read(ini));
}

// A key holding a NUL byte is a different key from the one before the NUL:
// writing "Status" must not replace it and leave "Status" unreadable.
TEST_F(IniTest, AKeyHoldingANulByteIsNotTheKeyBeforeIt) {
  const std::string ini = m_dir.Write("n.ini", std::string("[S]\nStatus\0r=2\n", 15));
  EXPECT_TRUE(bWriteIniString("S", "Status", "0", ini.c_str()));
  EXPECT_EQ(CString("0"), sGetIniString("S", "Status", "", ini.c_str()));
  EXPECT_EQ(std::string("[S]\nStatus\0r=2\nStatus=0\n", 24), CTempFolder::Read(ini));
}

TEST_F(IniTest, RewriteIsAtomic) {
  const std::string ini = m_dir.Write("a.ini", "[S]\nK=old\n");
  struct stat before;
  ASSERT_EQ(0, stat(ini.c_str(), &before));
  std::ifstream reader(ini, std::ios::binary);  // opened on the old file
  ASSERT_TRUE(bWriteIniString("S", "K", "new", ini.c_str()));
  const std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ("[S]\nK=old\n", seen);
  EXPECT_EQ("[S]\nK=new\n", CTempFolder::Read(ini));
  struct stat after;
  ASSERT_EQ(0, stat(ini.c_str(), &after));
  EXPECT_NE(before.st_ino, after.st_ino);  // replaced by a rename, not rewritten in place
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(m_dir.Path())) files += e.is_regular_file();
  EXPECT_EQ(1, files);  // no temporary file left behind
}

TEST_F(IniTest, BareNamesLiveInTheIniFolder) {
  EXPECT_EQ(CString(m_dir / "home/"), sGetIniFolder());
  ASSERT_TRUE(bWriteIniString("S", "K", "v", "Bare.ini"));  // creates the folder
  EXPECT_TRUE(std::filesystem::exists(m_dir / "home/Bare.ini"));
  EXPECT_EQ(CString("v"), sGetIniString("S", "K", "", "BARE.INI"));  // file names ignore case too
  ASSERT_TRUE(bWriteIniString("S", "K2", "w", "bare.ini"));
  EXPECT_EQ("[S]\r\nK=v\r\nK2=w\r\n", CTempFolder::Read(m_dir / "home/Bare.ini"));
  {
    CScopedEnv noHome("TEGVALD_HOME", nullptr);
    CScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(CString("/xdg/tegvald/"), sGetIniFolder());
  }
  // A stored path with backslashes names a native file.
  const std::string stored = CString(m_dir / "sub/x.ini").str();
  std::filesystem::create_directories(m_dir / "sub");
  CString backslashed(stored);
  backslashed.Replace('/', '\\');
  ASSERT_TRUE(bWriteIniString("S", "K", "1", backslashed));
  EXPECT_EQ(1, nGetIniInt("S", "K", 0, (m_dir / "sub/x.ini").c_str()));
}

TEST(IniHelpers, HoldNoFileOpen) {
  EXPECT_EQ(0, nGetOpenIniCount());
  vCloseOpenIni();
  vInitIniTrace("x.ini");
  vAddIniTrace("x.ini");
  vClearIniTrace();
  vEndIniTrace();
  EXPECT_EQ(0, nGetOpenIniCount());
}

}  // namespace

namespace {

// A numbered list gives its present items in the order of their numbers, up
// to the count; a count far beyond the file's keys is no reason to ask them
// one by one, and keys that only look like items are not items.
TEST_F(IniTest, NumberedListsTakeThePresentItemsInOrderUpToTheCount) {
  struct Case {
    const char* pszText;
    std::vector<std::string> expected;
  };
  const std::string sLongList = "[L]\nN=1\nI_1=" + std::string(300, 'x') + "\n";
  const Case cases[] = {
      {"[L]\nN=3\nI_2=b\nI_1=a\nI_3=c\n", {"a", "b", "c"}},
      {"[L]\nN=5\nI_1=a\nI_2=b\nI_5=e\n", {"a", "b", "e"}},  // gaps skipped
      {"[L]\nN=2\nI_1=a\nI_3=c\n", {"a"}},                   // beyond the count
      {"[L]\nN=2000000000\nI_1=a\nI_7=g\n", {"a", "g"}},     // a hostile count
      {"[L]\nN=3\ni_1=a\nI_02=b\nI_3=\nI_x=d\nI_1=shadowed\n", {"a"}},
      {"[L]\nN=-1\nI_1=a\n", {}},
      {"[L]\nI_1=a\n", {}},
      {sLongList.c_str(), {std::string(255, 'x')}},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    const std::string ini = m_dir.Write("list" + std::to_string(k++) + ".ini", c.pszText);
    std::vector<std::string> got;
    vForEachIniListValue("L", "N", "I_%d", ini.c_str(), [&got](const CString& s) { got.push_back(s.str()); });
    EXPECT_EQ(got, c.expected);
  }
}

}  // namespace
