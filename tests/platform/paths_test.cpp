/*
 * Checks the two forms of a path, the stored one with backslashes and drive letters and the native
 * one, and what is built on them: absolute paths, the program folder, lookups that ignore case,
 * temporary files and folder walks. Most tests create files in a folder of their own, pass its
 * stored form to the function under test and compare the text that comes back. The drive root and
 * the current directory belong to the whole process and decide many of the results, so the fixture
 * restores both after each test.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/findfile.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

// Restores the drive root and the current directory that a test changes.
class PathsTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the current directory has already left the test
  // folder when m_dir goes.
  void TearDown() override {
    vSetDriveRoot(m_savedRoot);
    vSetCurrentDir(m_savedCwd);
  }
  // The stored form of a native path inside the test folder.
  CString Stored(const std::string& name = "") const {
    // The result depends on the drive root at the time of the call: a path below a drive folder
    // gets its letter, another one just a leading backslash.
    return sStoredPath(CString(name.empty() ? m_dir.Path().string() : m_dir / name));
  }

  CTempFolder m_dir;
  // Read while the fixture is constructed, before the test body can change either value.
  CString m_savedRoot = sGetDriveRoot();
  CString m_savedCwd = sGetCurrentDir();
};

TEST_F(PathsTest, ConvertsBetweenStoredAndNativeForms) {
  struct Case {
    const char* root;
    const char* stored;
    const char* native;
    const char* back;
  };
  // The way back starts from the native path and need not give the first text again. Without a
  // root the letter is lost: "c:\vog\exe" becomes "/vog/exe" and then "\vog\exe". With "/mnt/dos"
  // the letter becomes a folder in lower case, and "Vog" keeps its capital.
  const Case cases[] = {
      {"", "c:\\vog\\exe", "/vog/exe", "\\vog\\exe"},
      {"", "C:vog", "/vog", "\\vog"},
      {"", "sub\\a.kbi", "sub/a.kbi", "sub\\a.kbi"},
      {"", "/already/native", "/already/native", "\\already\\native"},
      {"/mnt/dos", "C:\\Vog\\exe", "/mnt/dos/c/Vog/exe", "c:\\Vog\\exe"},
      {"/mnt/dos/", "d:\\", "/mnt/dos/d/", "d:\\"},
      {"/mnt/dos", "\\other", "/other", "\\other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    vSetDriveRoot(c.root);
    EXPECT_EQ(CString(c.native), sNativePath(c.stored));
    EXPECT_EQ(CString(c.back), sStoredPath(c.native));
  }
  vSetDriveRoot("/mnt/dos");
  EXPECT_EQ(CString("c:"), sStoredPath("/mnt/dos/c"));
  EXPECT_EQ(CString("\\mnt\\dos\\cd"), sStoredPath("/mnt/dos/cd"));  // not a drive folder
}

TEST_F(PathsTest, MakesPathsAbsoluteWithoutChangingTheCurrentDirectory) {
  std::filesystem::create_directories(m_dir / "a/b");
  vSetCurrentDir(Stored());
  const CString cwd = Stored();
  // The expected values below are built from this folder, so going on with another current
  // directory would only blur the failures.
  ASSERT_EQ(cwd, sGetCurrentDir());
  const CString a = Stored("a");

  struct Case {
    CString name;
    CString expected;
  };
  // Two setup names come back bare and in lower case, while another .ini name also gets the
  // current directory. A path ending in "." or ".." is a folder and ends in a backslash. If the
  // folder part does not exist, only the last name is kept, under the current directory. That is
  // why "missing\..\x" does not end up in a: "missing" is looked for on disk and not cancelled
  // against the "..".
  const Case cases[] = {
      {"VogSetup.ini", "vogsetup.ini"},
      {"BALKMONT.INI", "balkmont.ini"},
      {"Other.ini", cwd + "\\other.ini"},
      {a + "\\b\\..", a + "\\"},
      {a + "\\b\\.", a + "\\b\\"},
      {sNativePath(a) + "/b/File.txt", a + "\\b\\File.txt"},
      {"a\\b\\x", a + "\\b\\x"},
      {"q:\\none\\exe", cwd + "\\exe"},  // a folder that does not exist
      {a + "\\missing\\..\\x", cwd + "\\x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.c_str());
    EXPECT_EQ(c.expected, sMakeAbsolutePath(c.name));
    EXPECT_EQ(cwd, sGetCurrentDir());
  }
}

TEST_F(PathsTest, DriveLettersMapUnderTheDriveRoot) {
  // The folders must exist, since a missing one would send the result to the current directory.
  std::filesystem::create_directories(m_dir / "c/vog/exe");
  vSetDriveRoot(m_dir.Path().string().c_str());
  EXPECT_EQ(CString("c:\\vog\\exe"), sMakeAbsolutePath("c:/vog/exe"));
  EXPECT_EQ(CString("c:\\vog\\"), sMakeAbsolutePath("C:\\vog\\exe\\.."));
  EXPECT_TRUE(std::filesystem::is_directory(sNativePath("c:\\vog\\exe").str()));
}

TEST_F(PathsTest, TheUsersDriveRootFollowsTheHomeVariables) {
  struct Case {
    const char* home;
    const char* xdg;
    const char* user;
    const char* expected;
  };
  // The first variable that has a value wins, and an empty TEGVALD_HOME is passed over. The part
  // added differs: "drives" alone, "tegvald/drives", or the whole ".local/share" path below HOME.
  const Case cases[] = {
      {"/t/home/", "/t/xdg", "/t/user", "/t/home/drives"},
      {"", "/t/xdg", "/t/user", "/t/xdg/tegvald/drives"},
      {nullptr, nullptr, "/t/user", "/t/user/.local/share/tegvald/drives"},
  };
  for (const Case& c : cases) {
    CScopedEnv home("TEGVALD_HOME", c.home);
    CScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    CScopedEnv user("HOME", c.user);
    EXPECT_EQ(CString(c.expected), sGetUserDriveRoot()) << c.expected;
  }
}

TEST_F(PathsTest, ReadsTheProgramFolderFromTheSetupIni) {
  CScopedEnv home("TEGVALD_HOME", (m_dir / "home").c_str());
  std::filesystem::create_directories(m_dir / "prog/exe");
  vSetCurrentDir(Stored());
  // With no entry in the file the reader answers this fixed folder as text; PathManager then makes
  // it absolute, which is where the current directory comes in.
  EXPECT_EQ(CString("c:\\vog\\exe"), sReadExeDir("vogsetup.ini"));
  EXPECT_EQ(Stored() + "\\exe", PathManager("vogsetup.ini").sGetExeDir());  // "c:\vog" does not exist here
  // Written as "VogSetup.ini" and read below as "vogsetup.ini": both spellings must reach the same
  // file.
  ASSERT_TRUE(bWriteIniString("Directories", "Exe", Stored("prog/exe"), "VogSetup.ini"));
  EXPECT_EQ(Stored("prog/exe"), PathManager("vogsetup.ini").sGetExeDir());

  vInitPathManager("vogsetup.ini");
  const auto first = pGetPathManager();
  ASSERT_NE(nullptr, first);
  // The first call wins: a second one with another file keeps the existing manager.
  vInitPathManager("other.ini");
  EXPECT_EQ(first, pGetPathManager());
}

TEST_F(PathsTest, FindsFileNamesWithoutRegardToCase) {
  m_dir.Write("GENERAL.KBI", "x");
  m_dir.Write("house.vgp", "x");
  // The folder may be given in either form; the answer is native and spells the name as it stands
  // on disk.
  EXPECT_EQ(CString(m_dir / "GENERAL.KBI"), sFindFileNoCase(Stored(), "general.kbi"));
  EXPECT_EQ(CString(m_dir / "house.vgp"), sFindFileNoCase(m_dir.Path().string().c_str(), "House.VGP"));
  EXPECT_EQ(CString(), sFindFileNoCase(Stored(), "none.kbi"));
  EXPECT_EQ(CString(m_dir / "GENERAL.KBI"), sResolveNoCase(Stored() + "\\General.kbi"));
  // On a miss this one keeps the name asked for and still converts the folder, where
  // sFindFileNoCase answers an empty string.
  EXPECT_EQ(CString(m_dir / "new.kbi"), sResolveNoCase(Stored() + "\\new.kbi"));
}

TEST_F(PathsTest, TemporaryFilesAreUniqueAndHonourTmpdir) {
  CScopedEnv tmp("TMPDIR", m_dir.Path().string().c_str());
  EXPECT_EQ(CString(m_dir.Path().string() + "/"), sGetTempFolder());
  const CString a = sMakeTempFile("vgz-", "vgp");
  // The extension may come with or without its dot.
  const CString b = sMakeTempFile("vgz-", ".vgp");
  EXPECT_NE(a, b);
  for (const CString& f : {a, b}) {
    EXPECT_TRUE(std::filesystem::exists(f.str()));
    // A position of 0 means the path starts with the folder and the prefix; the next check wants
    // the four characters of ".vgp" at the very end.
    EXPECT_EQ(0, f.Find(CString(m_dir / "vgz-")));
    EXPECT_EQ(f.GetLength() - 4, f.Find(".vgp"));
  }
  const CString folder = sMakeTempFolder("TegvaldViewer-");
  EXPECT_TRUE(std::filesystem::is_directory(folder.str()));
  CScopedEnv noTmp("TMPDIR", nullptr);
  EXPECT_EQ(CString("/tmp/"), sGetTempFolder());
}

TEST(MaskMatching, IgnoresCaseAndKnowsBothWildcards) {
  struct Case {
    const char* name;
    const char* mask;
    bool match;
  };
  // A "?" takes exactly one character, so "name?.txt" refuses "name12.txt". "*.*" also accepts a
  // name without a dot. Case is compared letter by letter, umlauts included, so "ß" does not equal
  // "SS".
  const Case cases[] = {
      {"house.vgp", "*", true},
      {"HOUSE.VGP", "*.vgp", true},
      {"house.vgpx", "*.vgp", false},
      {"name1.txt", "name?.txt", true},
      {"name12.txt", "name?.txt", false},
      {"noext", "*.*", true},
      {"US001", "US???", true},
      {"Größe.kbi", "GRÖSSE.kbi", false},
      {"Größe.KBI", "größe.kbi", true},
      {"a.b.c", "*.c", true},
      {"abc", "a*b*c", true},
      {"ab", "a*b*c", false},
      {"*ax", "*x", true},  // a "*" in the name does not stop the pattern's "*" from matching more
      {"*a", "*b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.mask);
    EXPECT_EQ(c.match, bMatchMask(c.name, c.mask));
  }
}

class FindFileTest : public PathsTest {
 protected:
  // Walks an opened search to its end, so the search is used up afterwards. The sets drop the
  // order, and the full paths are collected only on request.
  std::set<std::string> Walk(CGFindFile& find, std::set<std::string>* paths = nullptr) {
    std::set<std::string> names;
    CString name, path;
    while (find.bFindNext(name, &path)) {
      names.insert(name.str());
      if (paths) paths->insert(path.str());
    }
    return names;
  }
};

TEST_F(FindFileTest, FilesOnlyAndFoldersOnly) {
  std::filesystem::create_directories(m_dir / "sub1");
  std::filesystem::create_directories(m_dir / "sub2");
  CGFindFile files;
  EXPECT_TRUE(files.bOpen(Stored() + "\\*"));  // "." and ".." are there
  EXPECT_TRUE(Walk(files).empty());
  CGFindDir dirs;
  dirs.bOpen(Stored() + "\\*");
  EXPECT_EQ((std::set<std::string>{"sub1", "sub2"}), Walk(dirs));

  m_dir.Write("a.vgp", "x");
  m_dir.Write("B.VGP", "x");
  m_dir.Write("c.txt", "x");
  CGFindFile vgp;
  std::set<std::string> paths;
  vgp.bOpen(Stored() + "\\*.vgp");
  EXPECT_EQ((std::set<std::string>{"a.vgp", "B.VGP"}), Walk(vgp, &paths));
  // The full path takes its folder from the mask, in the mask's form, and its name from the disk,
  // capitals included.
  EXPECT_EQ((std::set<std::string>{(Stored() + "\\a.vgp").str(), (Stored() + "\\B.VGP").str()}), paths);
  // A native mask gives native full paths.
  CGFindFile native;
  paths.clear();
  native.bOpen(CString(m_dir / "*.txt"));
  Walk(native, &paths);
  EXPECT_EQ((std::set<std::string>{m_dir / "c.txt"}), paths);
}

TEST_F(FindFileTest, ClosesAsSoonAsTheLastEntryIsHandedOut) {
  m_dir.Write("a.vgp", "x");
  m_dir.Write("b.vgp", "x");
  CGFindFile find;
  ASSERT_TRUE(find.bOpen(Stored() + "\\*.vgp"));
  CString name;
  ASSERT_TRUE(find.bFindNext(name));
  EXPECT_EQ(CString("a.vgp"), name);  // entries come in name order
  EXPECT_TRUE(find.bIsOpen());
  ASSERT_TRUE(find.bFindNext(name));
  // Handing out the last match already closes the search, so bIsOpen tells whether more will come,
  // not whether the last call succeeded.
  EXPECT_FALSE(find.bIsOpen());
  EXPECT_FALSE(find.bFindNext(name));
}

TEST_F(FindFileTest, FullPathsOfTheMaskConstructorLackTheFolder) {
  m_dir.Write("a.vgp", "x");
  const CString mask = Stored() + "\\*.vgp";
  CString name, path;
  // The same mask is used twice: given to the constructor, the full path loses its folder; given
  // to bOpen, it keeps it.
  CGFindFile byConstructor(mask);
  ASSERT_TRUE(byConstructor.bFindNext(name, &path));
  EXPECT_EQ(CString("\\a.vgp"), path);
  CGFindFile byOpen;
  byOpen.bOpen(mask);
  ASSERT_TRUE(byOpen.bFindNext(name, &path));
  EXPECT_EQ(Stored() + "\\a.vgp", path);
  // A mask without any folder: relative to the current directory, and the path is "\" and the name.
  vSetCurrentDir(Stored());
  CGFindFile bare;
  ASSERT_TRUE(bare.bOpen("*.VGP"));
  ASSERT_TRUE(bare.bFindNext(name, &path));
  EXPECT_EQ(CString("\\a.vgp"), path);
}

TEST_F(FindFileTest, FilesOnlyCanBeSwitchedOffDuringTheWalk) {
  m_dir.Write("a.txt", "x");
  std::filesystem::create_directories(m_dir / "b");
  m_dir.Write("c.txt", "x");
  CGFindFile find;
  ASSERT_TRUE(find.bOpen(Stored() + "\\*"));
  // Right after opening, the search stands on a dot entry, which the walk then skips.
  EXPECT_TRUE(find.bIsDotEntry());
  CString name;
  ASSERT_TRUE(find.bFindNext(name));
  EXPECT_EQ(CString("a.txt"), name);
  // The change must take effect at once: "b" comes directly after "a.txt", and a walk that had
  // already moved on to the next file would hand out "c.txt".
  find.vSetFilesOnly(false);
  ASSERT_TRUE(find.bFindNext(name));
  EXPECT_EQ(CString("b"), name);
}

TEST_F(FindFileTest, MissingFoldersAndEmptyFolders) {
  CGFindFile find;
  CString name;
  EXPECT_FALSE(find.bOpen(Stored() + "\\none\\*"));
  EXPECT_FALSE(find.bFindNext(name));
  // A missing folder counts as empty, so a true answer does not prove that the folder exists.
  EXPECT_TRUE(bIsFolderEmpty(Stored() + "\\none"));
  std::filesystem::create_directories(m_dir / "empty");
  std::filesystem::create_directories(m_dir / "withdir/sub");
  m_dir.Write("withfile/x", "");
  EXPECT_TRUE(bIsFolderEmpty(Stored("empty")));
  // A subfolder alone is enough to make a folder count as not empty.
  EXPECT_FALSE(bIsFolderEmpty(Stored("withdir")));
  EXPECT_FALSE(bIsFolderEmpty(CString(m_dir / "withfile")));
}

}  // namespace
