/*
 * Checks the helpers that split, join and complete stored paths, which use backslashes, and those
 * that look up folders, INI files and file times. The first tests work on text alone.
 * ProjectPathTest seeds numbered settings and a project in the fake services and writes INI
 * values, while FileTimeTest creates real files with chosen times. Both build on UtilTest, which
 * points the program's INI names into a new temporary folder for each test and puts the old names
 * back, so no value carries over to the next test.
 */
#include "util/pathutil.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/ini.h"
#include "platform/paths.h"
#include "util_fixture.h"

namespace {

using utiltest::FakeDocServices;

TEST(PathTextTest, PartsOfStoredPaths) {
  EXPECT_EQ(sGetExtension("C:\\a.b\\file"), "b\\file");  // the last point wins
  EXPECT_EQ(sGetExtension("C:\\x.vgp\""), "vgp");
  EXPECT_EQ(sGetExtension("file"), "");
  // The cut is made at the last point of the whole text, even when it belongs to a folder name.
  // vSplitPath below differs: it keeps "my.dir" whole and reports an empty extension.
  EXPECT_EQ(sStripExtension("C:\\my.dir\\file"), "C:\\my");
  EXPECT_EQ(sStripExtension("file"), "file");
  EXPECT_EQ(sGetPathDir("file.vgp"), "");
  EXPECT_EQ(sGetPathDirSlash("file.vgp"), "");
  EXPECT_EQ(sGetPathDir("C:\\file.vgp"), "C:");
  EXPECT_EQ(sGetPathDirSlash("C:\\file.vgp"), "C:\\");
  EXPECT_EQ(sGetFileName("C:\\p\\a.b.vgp", TRUE), "a.b");
  EXPECT_EQ(sGetFileName("C:\\p\\a.b.vgp"), "a.b.vgp");
  EXPECT_EQ(sGetFileName("name"), "name");
  EXPECT_EQ(sGetLastPathPart("C:\\a\\b\\"), "b");
  EXPECT_EQ(sGetLastPathPart("C:\\a\\b"), "b");
  EXPECT_EQ(sGetLastPathPart(""), "");
  EXPECT_TRUE(bEndsWithNoCase("ABC", "bc"));
  EXPECT_FALSE(bEndsWithNoCase("c", "abc"));
}

TEST(PathTextTest, SplitPath) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\p\\House.vgp", "C:\\p\\", "House", "vgp"},
      {"C:\\my.dir\\House", "C:\\my.dir\\", "House", ""},
      {"House.vgp", "", "House", "vgp"},
      {"C:\\p\\", "C:\\p\\", "", ""},
  };
  for (const auto& c : cases) {
    // The outputs start as "x", so a part that should be empty fails the test if vSplitPath leaves
    // it untouched.
    CString folder = "x", name = "x", extension = "x";
    vSplitPath(c.path, folder, name, extension);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(name, c.name) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
}

TEST(PathTextTest, CombinePath) {
  const struct {
    const char* base;
    const char* path;
    const char* expected;
  } cases[] = {
      {"C:\\base", "D:\\x", "D:\\x"},       {"C:\\base\\", "\\x", "C:\\base\\x"},
      {"C:\\base", "x", "C:\\base\\x"},     {"", "x", "\\x"},
      {"C:\\b", "\\\\srv", "C:\\b\\\\srv"},
  };
  // A path with a drive replaces the base. Otherwise the two are joined with one backslash,
  // whether base, path or neither brings it, and an empty base still yields the leading one. Two
  // backslashes at the front of the path are both kept.
  for (const auto& c : cases) EXPECT_EQ(sCombinePath(c.base, c.path), c.expected) << c.base << " + " << c.path;
}

TEST(PathTextTest, QuotesAndFolders) {
  EXPECT_EQ(sQuoteIfBlank(" "), "\" \"");
  EXPECT_EQ(sQuoteIfBlank("a b"), "\"a b\"");
  EXPECT_EQ(sQuoteIfBlank("\"a b\""), "\"a b\"");
  // A quote at the front alone does not count as quoted, so the text gets a further pair around
  // it.
  EXPECT_EQ(sQuoteIfBlank("\"a b"), "\"\"a b\"");
  EXPECT_EQ(sQuoteIfBlank("ab"), "ab");
  EXPECT_TRUE(bSameFolder("C:\\A\\\\", "c:\\a"));
  EXPECT_FALSE(bSameFolder("C:\\a", "C:\\b"));
}

TEST(PathTextTest, PlainNames) {
  for (const char* name : {"A12", "a..b", "Truss 1", "Größe"}) EXPECT_TRUE(bIsPlainName(name)) << name;
  // Points and blanks inside a name are accepted, but "." and ".." alone, separators, a colon and
  // a line break are not, as such a text could not serve as a single file name inside a folder.
  for (const char* name : {"", ".", "..", "a\\b", "a/b", "C:x", "..\\x", "a\nb"}) {
    EXPECT_FALSE(bIsPlainName(name)) << name;
  }
}

class ProjectPathTest : public utiltest::UtilTest {
 protected:
  void SetUp() override {
    UtilTest::SetUp();
    // The projects folder, the template folder and the folder of the conversion INI, in this
    // order; the paths expected below start with them.
    m_doc.m_settings[{0, 2}] = "P:\\proj\\";
    m_doc.m_settings[{0, 4}] = "T:\\tmpl\\";
    m_doc.m_settings[{0, 7}] = "C:\\conv\\";
    m_doc.m_sProjectDir = "C:\\proj\\House";
    m_doc.m_sProjectName = "House";
  }
  CString sIni() const { return GetAppIniNames().m_sIniPath; }
};

TEST_F(ProjectPathTest, CompleteProjectPath) {
  const struct {
    int nKind;
    const char* name;
    const char* expected;
  } cases[] = {
      {0, "House", "P:\\proj\\House\\House.vgp"},
      {0, "House.vgp", "P:\\proj\\House\\House.vgp"},
      {0, "C:\\p\\House", "C:\\p\\House\\House.vgp"},
      {0, "C:\\p\\House.vgp", "C:\\p\\House.vgp"},
      {1, "Roof", "T:\\tmpl\\Roof.vgt"},
      {1, "C:\\t\\Roof", "C:\\t\\Roof.vgt"},
      {0, "C:\\p\\", "C:\\p\\"},
  };
  // Kind 0 puts a bare project name into a folder of the same name, and does so for a full path
  // without extension too; a full path that already ends in .vgp stays as it is. Kind 1 adds just
  // .vgt and no folder. A path that ends in a backslash has no name to complete and comes back
  // unchanged.
  for (const auto& c : cases) EXPECT_EQ(sCompleteProjectPath(c.nKind, c.name), c.expected) << c.name;
}

TEST_F(ProjectPathTest, PlaceholdersOfTheProjectGiven) {
  m_doc.m_bHasDoc = false;  // no current project: the one given counts
  EXPECT_EQ(sExpandPathMacros("%p\\%f.pdf|%P|%F|%j|%J", &m_doc.m_doc),
            "C:\\proj\\House\\House.pdf|C:\\proj\\House|House|P:\\proj\\|P:\\proj\\");
  EXPECT_EQ(sGetProjectsFolder(), "P:\\proj\\");
  EXPECT_EQ(sGetConvIniPath(), "C:\\conv\\vog_conv.ini");
}

TEST_F(ProjectPathTest, ViewerOutputPath) {
  m_doc.m_bHasDoc = false;
  // With no INI entry the file takes the project's folder and name.
  EXPECT_EQ(sGetViewerOutputPath(&m_doc.m_doc), "C:\\proj\\House\\House.vgv");
  bWriteIniString("Viewer", "OutputFile", "%f_*%", sIni());
  // The pattern yields the project name twice and then gets .vgv. "pkg.VGV" below already has that
  // extension apart from case, so nothing is added to it.
  EXPECT_EQ(sGetViewerOutputPath(&m_doc.m_doc), "C:\\proj\\House\\House_House.vgv");
  bWriteIniString("Viewer", "OutputPath", "D:\\out\\", sIni());
  bWriteIniString("Viewer", "OutputFile", "pkg.VGV", sIni());
  EXPECT_EQ(sGetViewerOutputPath(&m_doc.m_doc), "D:\\out\\pkg.VGV");
  bWriteIniString("Viewer", "OutputPath", "", sIni());
  bWriteIniString("Viewer", "OutputFile", "", sIni());
  // Empty entries count like missing ones, so the default path is back.
  EXPECT_EQ(sGetViewerOutputPath(&m_doc.m_doc), "C:\\proj\\House\\House.vgv");
}

TEST_F(ProjectPathTest, DirectorySettings) {
  const CString setup = GetAppIniNames().m_sSetupIni;
  EXPECT_EQ(sGetDirectorySetting("Root"), "");
  bWriteIniString("Directories", "Root", "C:\\prog", sIni());
  EXPECT_EQ(sGetDirectorySetting("Root"), "C:\\prog");
  bWriteIniString("Directories", "Root", "C:\\setup", setup);
  // The setup INI wins over the program INI, which still holds "C:\prog" at this point.
  EXPECT_EQ(sGetDirectorySetting("Root"), "C:\\setup");

  EXPECT_EQ(sGetArchiveDir(), "P:\\proj\\");
  // The dump folder falls back in steps: its own entry, then the Archive entry, then the projects
  // folder. The writes below fill these from the last step to the first, so each new value hides
  // the one before.
  EXPECT_EQ(sGetArchiveDumpDir(), "P:\\proj\\");
  bWriteIniString("Directories", "Archive", "A:\\arch\\", sIni());
  EXPECT_EQ(sGetArchiveDumpDir(), "A:\\arch\\");
  vSetArchiveDumpDir("D:\\dump\\");
  EXPECT_EQ(sGetIniString("Directories", "ArchiveDump", "", sIni()), "D:\\dump\\");
  EXPECT_EQ(sGetArchiveDumpDir(), "D:\\dump\\");
}

class FileTimeTest : public utiltest::UtilTest {
 protected:
  void vTouch(const std::string& name, LONGLONG tSeconds) {
    vWriteFile(name, "x");
    // Access and write time get the same whole second, so two files differ by exactly the seconds
    // of the table.
    const timespec times[2] = {{static_cast<time_t>(tSeconds), 0}, {static_cast<time_t>(tSeconds), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native(name).c_str(), times, 0), 0);
  }
};

TEST_F(FileTimeTest, CompareBySeconds) {
  const LONGLONG t0 = 1299335040;  // a whole minute
  const struct {
    LONGLONG t1;
    LONGLONG t2;
    int expected;
  } cases[] = {
      {t0 + 5, t0 + 7, 0}, {t0 + 7, t0 + 5, 0}, {t0 + 5, t0 + 8, -1},
      {t0 + 8, t0 + 5, 1}, {t0 - 1, t0, 0},  // 59 s and the next minute's 0 s
      {t0, t0 + 60, -1},   {t0 + 60, t0, 1},
  };
  // A difference of two seconds still counts as equal and three do not. The pairs 60 seconds apart
  // have the same seconds within the minute, so they would pass as equal if the minutes were left
  // out of the comparison.
  for (const auto& c : cases) {
    vTouch("one.vgp", c.t1);
    vTouch("two.vgp", c.t2);
    EXPECT_EQ(nCompareFileTimes(sStored("one.vgp"), sStored("two.vgp")), c.expected) << c.t1 - c.t2;
  }
  EXPECT_EQ(nCompareFileTimes(sStored("one.vgp"), sStored("missing.vgp")), -1);
  // A missing file gives -1 on either side, so a caller cannot read -1 as proof that the first
  // file is the older one.
  EXPECT_EQ(nCompareFileTimes(sStored("missing.vgp"), sStored("one.vgp")), -1);
}

TEST_F(FileTimeTest, LastWriteTimeOfTheFirstMatch) {
  vTouch("b.vgp", 2000000000);
  vTouch("a.vgp", 1000000000);
  // Starts at 1 so that the 0 of a successful call is seen to be written. The wildcard finds a.vgp
  // first, although b.vgp was created earlier and has the later time. With no match the time is 0
  // and the status -1.
  int nStatus = 1;
  EXPECT_EQ(ftGetLastWriteTime(sStored("*.vgp"), nStatus), 1000000000);
  EXPECT_EQ(nStatus, 0);
  EXPECT_EQ(ftGetLastWriteTime(sStored("b.vgp"), nStatus), 2000000000);
  EXPECT_EQ(ftGetLastWriteTime(sStored("*.txt"), nStatus), 0);
  EXPECT_EQ(nStatus, -1);
}

TEST_F(FileTimeTest, DirExists) {
  vWriteFile("sub/file.txt", "x");
  EXPECT_TRUE(bDirExists(sStored("sub")));
  EXPECT_FALSE(bDirExists(sStored("sub\\file.txt")));  // stored separators inside
  EXPECT_FALSE(bDirExists(sStored("none")));
}

TEST(IniPathTest, ResolveIniPath) {
  EXPECT_EQ(sResolveIniPath("D:\\x.ini", TRUE), "D:\\x.ini");
  EXPECT_EQ(sResolveIniPath("x.ini", FALSE), "x.ini");
  // With TRUE a bare name is placed in the stored Windows folder, which sNativePath then maps to
  // the INI folder on disk; with FALSE it stays bare.
  const CString resolved = sResolveIniPath("x.ini", TRUE);
  EXPECT_EQ(resolved, sGetWindowsFolder() + "\\x.ini");
  EXPECT_EQ(sNativePath(resolved), sGetIniFolder() + "x.ini");
}

}  // namespace
