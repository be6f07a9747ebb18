#include "util/fileutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ini.h"
#include "platform/messages.h"
#include "util_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Items(const CStringArray& a) {
  std::vector<std::string> v;
  for (const CString& s : a) v.push_back(s.str());
  return v;
}

TEST(TempNameTest, ProjectExtensionReplaced) {
  ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  EXPECT_EQ(sGetTempName("C:\\p\\House.VGP"), "C:\\p\\House.$$$");
  EXPECT_EQ(sGetTempName("House.txt"), "House.txt.$$$");
  EXPECT_EQ(sGetTempName("C:\\p.vgp\\House"), "C:\\p.vgp\\House.$$$");
}

class AutosaveTest : public utiltest::UtilTest {
 protected:
  CString sIni() const { return GetAppIniNames().m_sIniPath; }
  // The list as the program INI holds it, "File1", "File2", ... until the first gap.
  std::vector<std::string> Entries() const {
    std::vector<std::string> v;
    for (int i = 1; i < 10; ++i) {
      const CString value = sGetIniString("Autosave", CString::Formatted("File%d", i), "", sIni());
      if (value.IsEmpty()) break;
      v.push_back(value.str());
    }
    return v;
  }
};

TEST_F(AutosaveTest, AddingWritesEachCopyOnce) {
  vAddAutosaveEntry("C:\\p\\A.$$$");
  vAddAutosaveEntry("C:\\p\\B.$$$");
  vAddAutosaveEntry("c:\\P\\a.$$$");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"C:\\p\\A.$$$", "C:\\p\\B.$$$"}));
}

TEST_F(AutosaveTest, RemovingClosesTheGap) {
  for (const char* p : {"A.$$$", "B.$$$", "C.$$$"}) vAddAutosaveEntry(p);
  vRemoveAutosaveEntry("b.$$$");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"A.$$$", "C.$$$"}));
  EXPECT_EQ(sGetIniString("Autosave", "File3", "", sIni()), "");

  const std::string before = sReadFile("program.ini");
  vRemoveAutosaveEntry("X.$$$");
  EXPECT_EQ(sReadFile("program.ini"), before);
}

TEST_F(AutosaveTest, DeleteTempFile) {
  vWriteFile("House.$$$", "copy");
  const CString copy = sStored("House.$$$");
  vAddAutosaveEntry(copy);
  m_doc.m_settings[{5, 55}] = copy;
  vDeleteTempFile(copy);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(m_doc.m_settings[(std::pair{5, 55})], "");
  EXPECT_FALSE(fs::exists(Native("House.$$$")));

  vDeleteTempFile(copy);  // already gone: nothing to report
}

TEST_F(AutosaveTest, EmptyPathDoesNothing) {
  m_doc.m_settings[{5, 55}] = "keep";
  vDeleteTempFile("");
  EXPECT_EQ(m_doc.m_settings[(std::pair{5, 55})], "keep");
  EXPECT_FALSE(fs::exists(Native("program.ini")));
}

TEST_F(AutosaveTest, DocumentCopy) {
  vWriteFile("House.$$$", "copy");
  vWriteFile(".$$$", "not ours");
  CDocument doc;
  vDeleteDocTempFile(&doc);  // never saved: no copy of its own
  EXPECT_TRUE(fs::exists(Native(".$$$")));
  doc.SetPathName(sStored("House.vgp"), false);
  vDeleteDocTempFile(&doc);
  EXPECT_FALSE(fs::exists(Native("House.$$$")));
  vDeleteDocTempFile(nullptr);
}

class CopyFileTest : public utiltest::UtilTest {
 protected:
  CRScriptedMessages m_messages;
};

TEST_F(CopyFileTest, AsksOnlyForAnExistingTarget) {
  vWriteFile("src.txt", "new");
  EXPECT_TRUE(bCopyFileAsk(sStored("src.txt"), sStored("dst.txt"), TRUE));
  EXPECT_EQ(sReadFile("dst.txt"), "new");
  EXPECT_TRUE(m_messages.Records().empty());
}

TEST_F(CopyFileTest, NoKeepsTheTarget) {
  vWriteFile("src.txt", "new");
  vWriteFile("dst.txt", "old");
  m_messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(bCopyFileAsk(sStored("src.txt"), sStored("dst.txt"), TRUE));
  EXPECT_EQ(sReadFile("dst.txt"), "old");
  ASSERT_EQ(m_messages.Records().size(), 1u);
  const CRMessageRecord& question = m_messages.Records()[0];
  EXPECT_NE(question.sText.Find(sStored("dst.txt")), -1);
  EXPECT_EQ(question.nType & 0x0F, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(nDefaultAnswer(question.nType), IDNO);

  m_messages.vQueueAnswer(IDYES);
  EXPECT_TRUE(bCopyFileAsk(sStored("src.txt"), sStored("dst.txt"), TRUE));
  EXPECT_EQ(sReadFile("dst.txt"), "new");
}

TEST_F(CopyFileTest, WithoutAskingOverwrites) {
  vWriteFile("src.txt", "new");
  vWriteFile("dst.txt", "old");
  EXPECT_TRUE(bCopyFileAsk(sStored("src.txt"), sStored("dst.txt"), FALSE));
  EXPECT_EQ(sReadFile("dst.txt"), "new");
  EXPECT_FALSE(bCopyFileAsk(sStored("missing.txt"), sStored("dst.txt"), FALSE));
  EXPECT_TRUE(m_messages.Records().empty());
}

class ShortcutTest : public utiltest::UtilTest {};

TEST_F(ShortcutTest, ShortcutsAreSymbolicLinks) {
  EXPECT_TRUE(bIsShortcut("C:\\x.LNK.d\\file"));
  EXPECT_FALSE(bIsShortcut("C:\\x\\file"));

  vWriteFile("target/House.vgp", "x");
  fs::create_symlink("target", Native("House.lnk"));
  CString path = sStored("House.lnk");
  EXPECT_TRUE(bResolveShortcut(path));
  EXPECT_EQ(path, sStored("target"));

  CString plain = sStored("target\\House.vgp");
  EXPECT_FALSE(bResolveShortcut(plain));
  EXPECT_EQ(plain, sStored("target\\House.vgp"));
}

TEST_F(ShortcutTest, PatternParts) {
  m_doc.m_settings[{0, 1}] = sStoredDir();
  vWriteFile("frame02.sec", "");
  vWriteFile("frame01.sec", "");
  vWriteFile("other.sec", "");
  fs::create_directories(Native("frameXX.sec"));
  CStringArray parts;
  vListPatternParts("frame*.sec", parts);
  EXPECT_EQ(Items(parts), (std::vector<std::string>{"01", "02"}));
  vListPatternParts("frame01.sec", parts);
  EXPECT_EQ(parts.GetSize(), 2);
}

TEST(AbbreviatePathTest, DropsWholeFoldersFromTheMiddle) {
  const struct {
    const char* path;
    int nMost;
    const char* expected;
  } cases[] = {
      {"C:\\aaaa\\bbbb\\cc.vgp", 30, "C:\\aaaa\\bbbb\\cc.vgp"},
      {"C:\\aaa\\bbb\\ccc\\ddd\\file.vgp", 20, "C:\\aaa\\bbb\\...\\file.vgp"},
      {"C:\\aaa\\bbb\\ccc\\ddd\\eee\\file.vgp", 20, "C:\\aaa\\bbb\\...\\file.vgp"},
      {"C:\\a\\b\\c\\d\\e\\f\\g\\h\\i\\j\\k\\l\\file.vgp", 16, "C:\\a\\b\\...\\file.vgp"},
  };
  for (const auto& c : cases) {
    CString path = c.path;
    vAbbreviatePath(path, c.nMost);
    EXPECT_EQ(path, c.expected) << c.path;
  }
}

}  // namespace
