// When the INI reader goes to the disk: every change of a file, by this
// program or another, is seen by the next read; a value written as it was
// neither rewrites the file nor makes the reader take it again; and a read
// scope takes each file once for a short job, dropping what it holds when
// this program writes, and showing others' changes once it ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/profile.h"
#include "support/temp_folder.h"

namespace {

// Readings take the clock this much later: files just written count as
// changed long ago, the way a start finds the program's settings.
class CClockLead {
 public:
  explicit CClockLead(std::chrono::seconds lead) { vSetProfileClockLead(lead); }
  ~CClockLead() { vSetProfileClockLead(std::chrono::seconds(0)); }
};

// Writes the bytes over the start of the file (made when missing), as an
// editor that keeps the file does.
void vRewriteInPlace(const std::string& path, const char* pszBytes) {
  std::FILE* f = std::fopen(path.c_str(), "r+b");
  if (!f) f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs(pszBytes, f);
  std::fclose(f);
}

class IniReadsTest : public ::testing::Test {
 protected:
  IniReadsTest() { vForgetProfileEncodings(); }
  unsigned long long nReads() const { return nGetProfileReadCount(CString(m_path.c_str())); }
  CString sValue(const char* pszKey = "K") const { return sGetIniString("S", pszKey, "-", m_path.c_str()); }

  CTempFolder m_dir;
  const std::string m_path = m_dir.Write("settings.ini", "[S]\r\nK=one\r\nL=two\r\n");
};

// Another program changes the file after a read: the next read sees it,
// whether the file counts as just written or as written long ago.
TEST_F(IniReadsTest, AChangeOnDiskIsSeenByTheNextRead) {
  struct CChange {
    const char* pszName;
    bool bOld;  // the file counts as written long ago
    std::function<void(const std::string&)> change;
    const char* pszValue;  // K after the change
  };
  const CChange changes[] = {
      // Same size, in place, at once: only the bytes tell.
      {"in place, same size", false, [](const std::string& p) { vRewriteInPlace(p, "[S]\r\nK=new\r\nL=two\r\n"); },
       "new"},
      {"in place, longer", true, [](const std::string& p) { vRewriteInPlace(p, "[S]\r\nK=longer\r\nL=two\r\n"); },
       "longer"},
      {"replaced", true,
       [](const std::string& p) {
         vRewriteInPlace(p + ".new", "[S]\r\nK=swap\r\nL=two\r\n");
         std::filesystem::rename(p + ".new", p);
       },
       "swap"},
      {"removed", true, [](const std::string& p) { std::filesystem::remove(p); }, "-"},
  };
  for (const CChange& c : changes) {
    SCOPED_TRACE(c.pszName);
    vForgetProfileEncodings();
    m_dir.Write("settings.ini", "[S]\r\nK=one\r\nL=two\r\n");
    const CClockLead lead(std::chrono::seconds(c.bOld ? 60 : 0));
    EXPECT_EQ(sValue(), CString("one"));
    EXPECT_EQ(sValue("L"), CString("two"));
    c.change(m_path);
    EXPECT_EQ(sValue(), CString(c.pszValue));
  }
}

// A value written as the file holds it: the file stays as it was, and its
// kept text serves the next reads without the disk.
TEST_F(IniReadsTest, AValueWrittenAsItWasLeavesTheFileAndItsKeptText) {
  const CClockLead lead(std::chrono::seconds(60));
  ASSERT_EQ(sValue(), CString("one"));
  struct stat before {};
  ASSERT_EQ(stat(m_path.c_str(), &before), 0);
  const unsigned long long nBefore = nReads();
  EXPECT_TRUE(bWriteIniString("S", "K", "one", m_path.c_str()));
  EXPECT_TRUE(bWriteIniString("s", "l", "two", m_path.c_str()));
  EXPECT_EQ(sValue(), CString("one"));
  EXPECT_EQ(sValue("L"), CString("two"));
  EXPECT_EQ(nReads(), nBefore);
  struct stat after {};
  ASSERT_EQ(stat(m_path.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  // A value that differs is written and read back.
  EXPECT_TRUE(bWriteIniString("S", "K", "three", m_path.c_str()));
  EXPECT_EQ(sValue(), CString("three"));
  EXPECT_EQ(CTempFolder::Read(m_path), std::string("[S]\r\nK=three\r\nL=two\r\n"));
}

// Within a read scope a file is taken once however often its keys are read,
// also while it counts as just written; this program's writes show at once,
// another program's once the scope ends.
TEST_F(IniReadsTest, AReadScopeTakesAFileOnceAndSeesItsOwnWrites) {
  const unsigned long long nBefore = nReads();
  {
    const CIniReadScope scope;
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(sValue(), CString("one"));
      EXPECT_EQ(sValue("L"), CString("two"));
    }
    EXPECT_EQ(nReads(), nBefore + 1);
    // Written as it was: nothing to write, nothing to take again.
    EXPECT_TRUE(bWriteIniString("S", "K", "one", m_path.c_str()));
    EXPECT_EQ(nReads(), nBefore + 1);
    // Written by this program: the next read sees it.
    ASSERT_TRUE(bWriteIniString("S", "K", "mine", m_path.c_str()));
    EXPECT_EQ(sValue(), CString("mine"));
    // A refused write stays refused within the scope.
    EXPECT_FALSE(bWriteIniString("S", "bad=key", "x", m_path.c_str()));
    // Another program's change: the job goes on with the file it took.
    m_dir.Write("settings.ini", "[S]\r\nK=theirs\r\nL=two\r\n");
    EXPECT_EQ(sValue(), CString("mine"));
    {
      const CIniReadScope inner;  // scopes nest: the inner one's end keeps the texts
    }
    EXPECT_EQ(sValue(), CString("mine"));
  }
  EXPECT_EQ(sValue(), CString("theirs"));
}

// A scope keeps every file it read for its whole life, more files than the
// INI service keeps between reads: a batch over a thousand design files takes
// each of them once, however often the batch comes back to it.
TEST_F(IniReadsTest, AReadScopeKeepsEveryFileItRead) {
  const CIniReadScope scope;
  EXPECT_EQ(sValue(), CString("one"));
  std::vector<std::string> others;
  for (int i = 0; i < 300; ++i)
    others.push_back(m_dir.Write("f" + std::to_string(i) + ".ini", "[S]\r\nK=" + std::to_string(i) + "\r\n"));
  for (size_t i = 0; i < others.size(); ++i)
    EXPECT_EQ(sGetIniString("S", "K", "-", others[i].c_str()), CString(std::to_string(i).c_str()));
  const unsigned long long nAll = nGetProfileReadCount();
  // Changed by another program meanwhile: the batch goes on with what it took.
  m_dir.Write("f0.ini", "[S]\r\nK=changed\r\n");
  EXPECT_EQ(sValue(), CString("one"));
  for (size_t i = 0; i < others.size(); ++i)
    EXPECT_EQ(sGetIniString("S", "K", "-", others[i].c_str()), CString(std::to_string(i).c_str()));
  EXPECT_EQ(nGetProfileReadCount(), nAll);
}

// Keys read in a row from one section find the section once; any other
// section, file or text of the file (changed meanwhile) is looked for anew,
// and the first section of a name still counts.
TEST_F(IniReadsTest, KeysReadInARowAnswerAsEachReadAlone) {
  const std::string other = m_dir.Write("other.ini", "[S]\r\nK=elsewhere\r\n");
  const std::string twice = m_dir.Write("twice.ini", "[T]\nK=t\n[S]\nK=first\nM=m\n[s]\nK=second\nN=n\n[Empty]\n");
  const CClockLead lead(std::chrono::hours(1));
  struct CRead {
    const std::string* path;
    const char* section;
    const char* key;
    const char* value;
  } reads[] = {
      {&m_path, "S", "K", "one"},    {&m_path, "S", "L", "two"},  {&other, "S", "K", "elsewhere"},
      {&m_path, "S", "K", "one"},    {&twice, "S", "K", "first"}, {&twice, "s", "M", "m"},
      {&twice, "S", "N", "-"},       {&twice, "T", "K", "t"},     {&twice, "Empty", "K", "-"},
      {&twice, "Missing", "K", "-"}, {&twice, "S", "M", "m"},     {&m_path, "Missing", "K", "-"},
      {&m_path, "S", "L", "two"},
  };
  for (const CRead& r : reads)
    EXPECT_EQ(sGetIniString(r.section, r.key, "-", r.path->c_str()), CString(r.value))
        << *r.path << " [" << r.section << "] " << r.key;
  // The file's text changes (another length, the section elsewhere): the
  // key read next comes from the new text.
  EXPECT_EQ(sValue("L"), "two");
  vRewriteInPlace(m_path, "[X]\r\nL=x\r\n[S]\r\nK=new\r\nL=three\r\n");
  EXPECT_EQ(sValue("L"), "three");
  EXPECT_EQ(sValue("K"), "new");
  EXPECT_EQ(sGetIniString("X", "L", "-", m_path.c_str()), "x");
}

// A value asked for with names of known length answers as the same key read
// with an empty default does: in and out of a read scope, held or not, a
// value cut by the reading buffer (4,095 bytes at most, no zero byte) as well.
TEST_F(IniReadsTest, AValueOfNamesOfKnownLengthAnswersAsTheTextRead) {
  std::string bytes = "[S]\nK=one\nEmpty=\nQuoted=\"q\"\nLong=" + std::string(5000, 'x') + "\nZero=a";
  bytes += '\0';
  bytes += "b\n";
  const std::string path = m_dir.Write("names.ini", bytes);
  const CString file(path.c_str());
  const std::vector<std::pair<CString, CString>> names = {{"S", "K"},
                                                          {"s", "k"},
                                                          {"S", "Empty"},
                                                          {"S", "Quoted"},
                                                          {"S", "Long"},
                                                          {"S", "Zero"},
                                                          {"S", "Missing"},
                                                          {"T", "K"},
                                                          {CString(std::string("S\0T", 3)), "K"},
                                                          {"S", CString(std::string("K\0X", 3))}};
  const auto vCompare = [&](const char* pszWhere) {
    for (const auto& [section, key] : names) {
      CString value = "stale";
      const bool bFound = bGetIniValue(section, key, value, file);
      const CString expected = sGetIniString(section, key, "", file);
      EXPECT_EQ(value, expected) << pszWhere << " [" << section.str() << "] " << key.str();
      EXPECT_EQ(bFound, !expected.IsEmpty()) << pszWhere << " [" << section.str() << "] " << key.str();
    }
  };
  vCompare("outside a scope");
  {
    const CIniReadScope read;
    vCompare("in a scope, first");
    vCompare("in a scope, held");
    // A file name cut short by a zero byte names the file before it, as a C text does.
    CString value;
    EXPECT_TRUE(bGetIniValue("S", "K", value, CString(path + std::string(1, '\0') + "x")));
    EXPECT_EQ(value, "one");
  }
  // The values themselves, written by hand.
  CString value;
  EXPECT_TRUE(bGetIniValue("S", "K", value, file));
  EXPECT_EQ(value, "one");
  EXPECT_FALSE(bGetIniValue("S", "Empty", value, file));
  EXPECT_EQ(value, "");
  const CIniReadScope read;
  EXPECT_TRUE(bGetIniValue("S", "Long", value, file));
  EXPECT_EQ(value.str(), std::string(4095, 'x'));
  EXPECT_TRUE(bGetIniValue("S", "Zero", value, file));
  EXPECT_EQ(value.str(), "a");
  EXPECT_TRUE(bGetIniValue("s", "QUOTED", value, file));
  EXPECT_EQ(value, "q");
}

}  // namespace
