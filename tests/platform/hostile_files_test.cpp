// What a shared machine or a careless setting can put where the program looks:
// a stale $TMPDIR, an INI "file" that is a folder, a pipe, a device or huge, a
// link or a stranger's folder planted in the temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/private_folder.h"
#include "platform/profile.h"
#include "platform/reports.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Another user of the machine, for what a test plants in their name.
constexpr uid_t kStranger = 12345;
// Giving a folder to another user takes root's rights, so the stranger cases run only as root and
// are left out otherwise.
bool bCanPlantForOthers() { return geteuid() == 0; }

// Collects the reported lines in order, so that a test can count them and search their text.
class CCapturedReports : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { lines.push_back(sLine.str()); }
  std::vector<std::string> lines;
};

class HostileFilesTest : public ::testing::Test {
 protected:
  // Some reports are made only once, so each test starts and ends by forgetting them; otherwise a
  // test's outcome could depend on the one run before it.
  void SetUp() override { vForgetPlatformReports(); }
  void TearDown() override { vForgetPlatformReports(); }

  // The lines reported that mention the text.
  size_t nReportsAbout(const std::string& text) const {
    // Counts lines, not occurrences: a line that names the text twice still counts once.
    size_t n = 0;
    for (const std::string& line : m_reports.lines) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string AllReports() const {
    std::string all;
    for (const std::string& line : m_reports.lines) all += line + "\n";
    return all;
  }

  CTempFolder m_dir;
  CCapturedReports m_reports;
  // Holds a pointer to m_reports and so must be declared after it: members are destroyed in
  // reverse order, which ends the scope while the collector still exists.
  TRServiceScope<CGPlatformReports> m_scope{&m_reports};
};

// ---------------------------------------------------------------- the temporary folder

TEST_F(HostileFilesTest, AStaleTmpdirFallsBackToTmpAndIsToldOnce) {
  const std::string file = m_dir.Write("a-file", "x");
  struct Case {
    const char* name;
    std::string value;
    const char* expected;  // null: the value itself
    const char* told;      // null: nothing told
  };
  // A usable value comes back with a slash added, the others give /tmp/. Each bad row has its own
  // value, so each is due its own report.
  const Case cases[] = {
      {"an existing folder", m_dir.Path().string(), nullptr, nullptr},
      {"a missing folder", m_dir / "gone", "/tmp/", "is missing"},
      {"a file", file, "/tmp/", "is not a folder"},
      {"a relative path", "relative/tmp", "/tmp/", "not an absolute path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_reports.lines.clear();
    // Lives for one round of the loop, so the next case sets the variable anew.
    CScopedEnv tmp("TMPDIR", c.value.c_str());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sGetTempFolder().str(), c.expected ? std::string(c.expected) : c.value + "/");
    if (c.told) {
      ASSERT_EQ(m_reports.lines.size(), 1u) << "told once, however often asked: " << AllReports();
      EXPECT_NE(m_reports.lines[0].find(c.told), std::string::npos) << m_reports.lines[0];
      // The report must name the bad value too, or the user could not tell which setting to
      // correct.
      EXPECT_NE(m_reports.lines[0].find(c.value), std::string::npos) << m_reports.lines[0];
    } else {
      EXPECT_TRUE(m_reports.lines.empty()) << AllReports();
    }
  }
}

// ---------------------------------------------------------------- INI files that are none

// Reads a key of the file on another thread: a reading that hangs shows as a timeout.
bool bReadsWithin(const std::string& path, std::chrono::seconds limit, int& nValue) {
  // The path is copied into the lambda, so the thread does not depend on the caller's string. The
  // default 7 is what a file that cannot be read should give.
  auto reading = std::async(std::launch::async, [path]() { return nGetIniInt("S", "K", 7, path.c_str()); });
  const bool bDone = reading.wait_for(limit) == std::future_status::ready;
  if (!bDone) {
    // Free a reader stuck on a pipe: it sees the pipe's end.
    const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    // With no reader waiting, the non-blocking open of a pipe fails at once and there is nothing
    // to close. With one waiting, closing this only writing end gives it the end of file.
    if (fd >= 0) close(fd);
  }
  // Waits for the thread, so the release above has to come first; otherwise a stuck reading would
  // hang the test instead of failing it.
  nValue = reading.get();
  return bDone;
}

TEST_F(HostileFilesTest, AnIniThatIsNoRegularFileIsReportedAndReadsAsMissing) {
  const std::string folder = m_dir / "folder.ini";
  fs::create_directories(folder);
  const std::string fifo = m_dir / "fifo.ini";
  // A plain open of a pipe for reading blocks until someone opens it for writing, and here nobody
  // does.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = m_dir / "socket.ini";
  const int nSocket = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copies at most one byte less than the array holds; the structure was zeroed, so the path stays
  // terminated.
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  // Binding is enough to make the socket's name appear in the folder; nobody has to listen on it.
  ASSERT_EQ(bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    const char* name;
    std::string path;
    const char* told;
  };
  const Case cases[] = {
      {"a folder", folder, "is a folder"},
      {"a pipe", fifo, "not a regular file"},
      {"a device without end", "/dev/zero", "not a regular file"},
      {"a socket", socketPath, "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_reports.lines.clear();
    for (int i = 0; i < 3; ++i) {
      int nValue = 0;
      // Stops the test on a timeout, so the string reading below, which runs on this thread with
      // no time limit, is not reached.
      ASSERT_TRUE(bReadsWithin(c.path, std::chrono::seconds(5), nValue)) << "the reading must not wait";
      EXPECT_EQ(nValue, 7) << "the default";
      EXPECT_EQ(sGetIniString("S", "K", "dflt", c.path.c_str()), CString("dflt"));
    }
    ASSERT_EQ(nReportsAbout(c.path), 1u) << "told once: " << AllReports();
    EXPECT_NE(m_reports.lines[0].find(c.told), std::string::npos) << m_reports.lines[0];
    // Nor is one ever replaced by a write.
    if (c.path != "/dev/zero") {
      // A refused write must return false. The device is not tried, as it is the system's own and
      // not one of the test's entries.
      EXPECT_FALSE(bWriteIniString("S", "K", "1", c.path.c_str()));
    }
  }
  close(nSocket);
  // The refused writes left no trace: the folder is still an empty folder and the pipe still a
  // pipe, not a regular file put in their place.
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(HostileFilesTest, AnIniIsReadUpToTheLimitAndRefusedBeyondIt) {
  const std::string head = "[S]\r\nK=5\r\n";
  const auto make = [&](const std::string& name, size_t nBytes) {
    const std::string path = m_dir / name;
    std::ofstream out(path, std::ios::binary);
    // The head, one semicolon and nBytes - 11 letters add up to nBytes, as the head is 10 bytes
    // long. The filler is a comment line, so it adds no key.
    out << head << ';' << std::string(nBytes - head.size() - 1, 'x');
    return path;
  };
  // A huge file that costs no disk: a hole after the first key.
  const std::string sparse = m_dir / "sparse.ini";
  {
    // The temporary stream is closed at the end of this statement, so the head is in the file
    // before truncate stretches it to 64 MiB.
    std::ofstream(sparse, std::ios::binary) << head;
    ASSERT_EQ(truncate(sparse.c_str(), 64 << 20), 0);
  }
  struct Case {
    const char* name;
    std::string path;
    int expected;
    bool bTold;
  };
  // One byte decides: at the limit K gives 5, past it the default 7 comes back. The key stands at
  // the very start, so 7 also shows that no shortened part of the file is used.
  const Case cases[] = {
      {"exactly at the limit", make("at.ini", kMaxProfileBytes), 5, false},
      {"a byte past the limit", make("past.ini", kMaxProfileBytes + 1), 7, true},
      {"64 MiB", sparse, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_reports.lines.clear();
    // Taken before the readings, so that a refused file can be shown to leave the count as it was.
    const unsigned long long nParsed = nGetProfileParseCount(CString(c.path));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(nGetIniInt("S", "K", 7, c.path.c_str()), c.expected);
    EXPECT_EQ(nReportsAbout(c.path), c.bTold ? 1u : 0u) << AllReports();
    if (c.bTold) {
      // The report states the limit in bytes: 8388608 is 8 * 1024 * 1024.
      EXPECT_NE(AllReports().find("more than the 8388608 read"), std::string::npos) << AllReports();
      EXPECT_EQ(nGetProfileParseCount(CString(c.path)), nParsed) << "a refused file is never parsed";
    }
  }
}

// ---------------------------------------------------------------- one parse per state of a file

TEST_F(HostileFilesTest, ManyKeysOfOneFileCostOneParseAndAWriteIsSeenByTheNextRead) {
  std::string text = "[First]\r\n";
  for (int k = 0; k < 300; ++k) text += "Key" + std::to_string(k) + "=" + std::to_string(k) + "\r\n";
  text += "[Second]\r\nName=one\r\n";
  const std::string ini = m_dir.Write("many.ini", text);
  const CString path(ini);
  // Section and key are asked for in another case than written. The default -1 equals no k, so a
  // key that is not found fails the test.
  for (int k = 0; k < 300; ++k) ASSERT_EQ(nGetIniInt("first", ("KEY" + std::to_string(k)).c_str(), -1, ini.c_str()), k);
  EXPECT_EQ(nGetProfileParseCount(path), 1u) << "300 keys, one parse";

  // Our own write is seen at once, and read with one parse again.
  ASSERT_TRUE(bWriteIniString("Second", "Name", "two", ini.c_str()));
  EXPECT_EQ(sGetIniString("Second", "Name", "", ini.c_str()), CString("two"));
  EXPECT_EQ(nGetIniInt("First", "Key299", -1, ini.c_str()), 299);
  // The write and the two readings after it add one parse in all, from 1 to 2.
  EXPECT_EQ(nGetProfileParseCount(path), 2u);

  // Another program's write in place, of the same size, right after the reading.
  std::string changed = CTempFolder::Read(ini);
  // Eight bytes replace eight, so the file's size gives no hint of the change.
  changed.replace(changed.find("Name=two"), 8, "Name=six");
  {
    // Opened without trunc, the same file is overwritten from its start instead of being replaced
    // by a new one.
    std::fstream out(ini, std::ios::in | std::ios::out | std::ios::binary);
    out << changed;
  }
  EXPECT_EQ(sGetIniString("Second", "Name", "", ini.c_str()), CString("six"));
  EXPECT_EQ(nGetIniInt("First", "Key7", -1, ini.c_str()), 7);
  // The first reading after the outside change parses again, and the second uses that result.
  EXPECT_EQ(nGetProfileParseCount(path), 3u);
}

// A file read well after its last change is trusted by its status alone, and
// any later change of it (content, size, the file itself) is still seen.
TEST_F(HostileFilesTest, AnOldFileIsReadAgainOnlyWhenItChanges) {
  const std::string ini = m_dir.Write("old.ini", "[S]\nA=1\nB=2\n");
  const CString path(ini);
  // Puts the last change more than two seconds before the first reading, so this test covers the
  // old file trusted by its status; the test above covers a file changed just before.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(nGetIniInt("S", "A", 0, ini.c_str()), 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(nGetIniInt("S", "B", 0, ini.c_str()), 2);
  EXPECT_EQ(nGetProfileParseCount(path), 1u);

  struct Step {
    const char* name;
    const char* bytes;
    int expected;
  };
  // The first step keeps the 12 bytes of the original, so the size cannot betray it; the second
  // makes 13.
  const Step steps[] = {
      {"the same size in place", "[S]\nA=1\nB=3\n", 3},
      {"a new size", "[S]\nA=1\nB=40\n", 40},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    {
      std::fstream out(ini, std::ios::in | std::ios::out | std::ios::binary | std::ios::trunc);
      out << step.bytes;
    }
    EXPECT_EQ(nGetIniInt("S", "B", 0, ini.c_str()), step.expected);
  }
  // From here on the default 0 must come back, not the 40 read last.
  fs::remove(ini);
  EXPECT_EQ(nGetIniInt("S", "B", 0, ini.c_str()), 0) << "a file that is gone is missing";
  fs::create_directories(ini);
  EXPECT_EQ(nGetIniInt("S", "B", 0, ini.c_str()), 0) << "and a folder in its place is no file";
}

// The look-up index answers exactly what a pass over the lines answers.
TEST_F(HostileFilesTest, IndexedLookupsAgreeWithAPassOverTheLines) {
  // Packs the awkward cases together: a key before any section, a commented key, a repeated key,
  // blanks around names and values, a section named twice more, a bracket never closed, an empty
  // section name and a section without keys.
  const std::string text =
      "Loose=before any section\n"
      "[S]\nA=1\n; A=comment\nA=second\n  b = two  \n[ s ]\nA=other section\nC=3\n"
      "[T\nX=unclosed\n[Größe]\nWert=ä\n[]\nE=empty name\n[U]\n[S]\nD=late\n";
  CGProfileText plain(text);
  CGProfileText indexed(text);
  indexed.vBuildIndex();
  struct Case {
    const char* section;
    const char* key;
    const char* expected;  // null: missing
  };
  // The first match wins: A gives 1, not second. Only the first section S is searched, so C and D,
  // which stand in later ones, are missing. Upper and lower case match letter by letter: Ö finds
  // ö, but SS does not find ß.
  const Case cases[] = {
      {"S", "A", "1"},        {"s", "B", "two"},           {"S", "C", nullptr},     {"S", "D", nullptr},
      {"T", "X", "unclosed"}, {"GRÖSSE", "wert", nullptr}, {"größe", "WERT", "ä"},  {"", "E", "empty name"},
      {"U", "A", nullptr},    {"Missing", "A", nullptr},   {"S", "Loose", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    CString fromPlain, fromIndex;
    const bool bPlain = plain.bGetValue(c.section, c.key, fromPlain);
    const bool bIndexed = indexed.bGetValue(c.section, c.key, fromIndex);
    EXPECT_EQ(bIndexed, bPlain);
    // Compared for missing keys as well, so both ways must leave the value in the same state when
    // they find nothing.
    EXPECT_EQ(fromIndex, fromPlain);
    EXPECT_EQ(bIndexed, c.expected != nullptr);
    if (c.expected) {
      EXPECT_EQ(fromIndex, CString(c.expected));
    }
  }
  // An edit drops the index: what it changed is found.
  ASSERT_TRUE(indexed.bSetValue("S", "D", "new"));
  CString value;
  ASSERT_TRUE(indexed.bGetValue("S", "D", value));
  // The same key was missing in the table above, since D=late stands in a later section; the edit
  // adds it to the first.
  EXPECT_EQ(value, CString("new"));
  // Removes only the first matching section, so A is next found under [ s ], whose name counts as
  // S despite blanks and case.
  ASSERT_TRUE(indexed.bDeleteSection("S"));
  ASSERT_TRUE(indexed.bGetValue("S", "A", value)) << "the second [S] is the first now";
  EXPECT_EQ(value, CString("other section"));
}

// ---------------------------------------------------------------- private folders

TEST_F(HostileFilesTest, OnlyAPrivateFolderOfOursIsUsed) {
  const std::string victim = m_dir / "victim";
  m_dir.Write("victim/keep.txt", "keep");
  // Sets the rights outright, so the process's umask has no say in what the test starts from.
  chmod(victim.c_str(), 0755);
  const std::string link = m_dir / "link";
  fs::create_directory_symlink(victim, link);
  const std::string file = m_dir.Write("file", "x");
  const std::string open = m_dir / "open";
  fs::create_directories(open);
  chmod(open.c_str(), 0755);
  const std::string mine = m_dir / "mine";
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  const std::string stranger = m_dir / "stranger";
  ASSERT_EQ(mkdir(stranger.c_str(), 0700), 0);
  // True only if the folder really changed hands; a chown that fails drops the stranger rows
  // instead of failing the test.
  const bool bStranger = bCanPlantForOthers() && chown(stranger.c_str(), kStranger, kStranger) == 0;
  const std::string openToo = m_dir / "open-too";
  fs::create_directories(openToo);
  chmod(openToo.c_str(), 0777);
  const std::string linkToOpen = m_dir / "link-to-open";
  fs::create_directory_symlink(openToo, linkToOpen);
  struct Case {
    const char* name;
    std::string path;
    // With refuse, a folder of ours that others may enter is turned down; with narrow, its rights
    // are cut to 0700 and it is used.
    EOpenFolder eOpen;
    bool bOk;
    const char* why;
  };
  // The rows with a link or a file ask for narrow, the more lenient choice, and are refused all
  // the same. Closing a folder must not become a way to change what a link points to.
  std::vector<Case> cases = {
      {"missing: made", m_dir / "new", EOpenFolder::refuse, true, ""},
      {"ours and private", mine, EOpenFolder::refuse, true, ""},
      {"a link to a folder of ours", link, EOpenFolder::narrow, false, "symbolic link"},
      {"a file", file, EOpenFolder::narrow, false, "not a folder"},
      {"ours but open to others", open, EOpenFolder::refuse, false, "others may enter it"},
      {"a link to a folder of ours open to others", linkToOpen, EOpenFolder::narrow, false, "symbolic link"},
      {"ours, open to others, closed", openToo, EOpenFolder::narrow, true, ""},
      {"a missing parent", m_dir / "none/new", EOpenFolder::refuse, false, "cannot be made"},
  };
  if (bStranger) {
    // Opened to everyone, so that nothing but its owner can be the ground for refusing it.
    chmod(stranger.c_str(), 0777);
    cases.push_back({"another user's", stranger, EOpenFolder::narrow, false, "another user"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CString sWhy;
    EXPECT_EQ(bMakePrivateFolder(CString(c.path), sWhy, c.eOpen), c.bOk);
    // Asked after the call, the check must agree with its result: what was made or narrowed is
    // private, and what was refused has not become so.
    EXPECT_EQ(bIsPrivateFolder(CString(c.path)), c.bOk);
    // An empty reason is found in every string, so the accepted rows demand nothing of the text.
    EXPECT_NE(sWhy.str().find(c.why), std::string::npos) << sWhy.str();
    if (c.bOk) {
      struct stat st;
      // lstat looks at the entry itself, so a link in its place would not pass with the rights of
      // its target.
      ASSERT_EQ(lstat(c.path.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
  }
  EXPECT_EQ(CTempFolder::Read(victim + "/keep.txt"), "keep");
  EXPECT_EQ(fs::status(victim).permissions(), fs::perms(0755)) << "a link's target is not changed";
  if (bStranger) {
    EXPECT_EQ(fs::status(stranger).permissions(), fs::perms(0777)) << "nor another user's folder";
  }
}

TEST_F(HostileFilesTest, APlantedNameUnderTheTemporaryFolderIsPassedBy) {
  // Makes the test's own folder the temporary one, so that names can be planted in it beforehand.
  CScopedEnv tmp("TMPDIR", m_dir.Path().c_str());
  const std::string uid = std::to_string(geteuid());
  const std::string victim = m_dir / "victim";
  m_dir.Write("victim/X/keep.txt", "keep");
  fs::create_directory_symlink(victim, m_dir / "Work");

  // The plain name is a planted link: the name with the user's id serves.
  const CString first = sGetPrivateTempFolder("Work");
  // For user id 1000 this would be Work-1000/ beside the planted link.
  EXPECT_EQ(first.str(), m_dir / ("Work-" + uid + "/"));
  EXPECT_TRUE(bIsPrivateFolder(first));
  EXPECT_EQ(nReportsAbout("symbolic link"), 1u) << AllReports();

  // That one taken as well: a new folder of this process, the same on every call.
  fs::remove(first.str());
  // A plain file now holds the second name too, which leaves only a name that is not fixed in
  // advance.
  m_dir.Write("Work-" + uid, "a file in the way");
  const CString fresh = sGetPrivateTempFolder("Work");
  // rfind with position 0 tests for a beginning: the new name carries on after the user's id, and
  // its ending is not fixed here.
  EXPECT_EQ(fresh.str().rfind(m_dir / ("Work-" + uid + "-"), 0), 0u) << fresh.str();
  EXPECT_TRUE(bIsPrivateFolder(fresh));
  // The folder is remembered, not made anew, so later callers in the process find the files of
  // earlier ones.
  EXPECT_EQ(sGetPrivateTempFolder("Work"), fresh);
  EXPECT_EQ(CTempFolder::Read(victim + "/X/keep.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(m_dir / "Work")) << "what was planted is left alone";
}

TEST_F(HostileFilesTest, AFreshFolderReplacesOnlyALeftOverOfOurs) {
  const std::string parent = m_dir / "root";
  // The parent has to be private itself, for in a folder open to others an entry could be swapped
  // between the check and its use.
  ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
  const std::string outside = m_dir / "outside";
  m_dir.Write("outside/keep.txt", "keep");
  // A left-over of an earlier run, with a link inside that must not be followed.
  m_dir.Write("root/old/sub/stale.txt", "stale");
  fs::create_directory_symlink(outside, parent + "/old/sub/into-outside");
  fs::create_directory_symlink(outside, parent + "/linked");
  m_dir.Write("root/plain", "x");
  const std::string stranger = parent + "/stranger";
  ASSERT_EQ(mkdir(stranger.c_str(), 0700), 0);
  const bool bStranger = bCanPlantForOthers() && chown(stranger.c_str(), kStranger, kStranger) == 0;
  struct Case {
    const char* name;
    const char* entry;
    bool bMade;
  };
  // Only a missing entry or a real folder of our own may be replaced; a link, a file or a
  // stranger's folder makes the call fail and stays as it was.
  std::vector<Case> cases = {
      {"nothing there", "new", true},
      {"a left-over folder of ours", "old", true},
      {"a link", "linked", false},
      {"a file", "plain", false},
  };
  if (bStranger) cases.push_back({"another user's folder", "stranger", false});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CGFolderIdentity identity;
    CString sWhy;
    EXPECT_EQ(bMakeFreshPrivateFolder(CString(parent), c.entry, identity, sWhy), c.bMade) << sWhy.str();
    const std::string path = parent + "/" + c.entry;
    if (c.bMade) {
      // For the entry old this means that sub, stale.txt and the inner link are gone, not merely
      // that the folder exists.
      EXPECT_TRUE(fs::is_empty(path)) << "fresh";
      EXPECT_TRUE(bIsPrivateFolder(CString(path)));
    }
  }
  EXPECT_EQ(CTempFolder::Read(outside + "/keep.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(parent + "/linked"));
  EXPECT_EQ(CTempFolder::Read(parent + "/plain"), "x");
  if (bStranger) {
    EXPECT_TRUE(fs::is_directory(stranger));
  }

  // A parent that is a link is not entered at all.
  fs::create_directory_symlink(parent, m_dir / "root-link");
  CGFolderIdentity identity;
  CString sWhy;
  EXPECT_FALSE(bMakeFreshPrivateFolder(CString(m_dir / "root-link"), "other", identity, sWhy));
  // Looked up through the real parent, where a folder made by way of the link would have appeared.
  EXPECT_FALSE(fs::exists(parent + "/other"));
}

TEST_F(HostileFilesTest, AFolderIsRemovedOnlyWhileItIsTheOneMade) {
  const std::string parent = m_dir / "root";
  ASSERT_EQ(mkdir(parent.c_str(), 0700), 0);
  m_dir.Write("outside/keep.txt", "keep");
  CGFolderIdentity made;
  CString sWhy;
  // Fills made with the identity of the new folder; the removals below go by that and not by the
  // name alone.
  ASSERT_TRUE(bMakeFreshPrivateFolder(CString(parent), "job", made, sWhy));
  m_dir.Write("root/job/a.txt", "a");
  fs::create_directory_symlink(m_dir / "outside", parent + "/job/link");

  // Swapped for another folder meanwhile: left alone.
  fs::rename(parent + "/job", parent + "/job-moved");
  // Writing the file makes a second folder called job, with the right name but another identity.
  m_dir.Write("root/job/b.txt", "b");
  EXPECT_FALSE(bRemovePrivateFolder(CString(parent), "job", made));
  EXPECT_EQ(CTempFolder::Read(parent + "/job/b.txt"), "b");

  fs::remove_all(parent + "/job");
  // Renaming keeps a folder's identity, so the one moved away is recognised again once it is back
  // under its name.
  fs::rename(parent + "/job-moved", parent + "/job");
  EXPECT_TRUE(bRemovePrivateFolder(CString(parent), "job", made));
  EXPECT_FALSE(fs::exists(parent + "/job"));
  EXPECT_EQ(CTempFolder::Read(m_dir / "outside/keep.txt"), "keep") << "a link inside is removed, not followed";
  // A folder that no longer exists counts as removed, so cleaning up twice is no error.
  EXPECT_TRUE(bRemovePrivateFolder(CString(parent), "job", made)) << "gone already";
}

TEST(PlainFileNames, RefuseWhatReachesOutsideTheFolder) {
  struct Case {
    const char* name;
    bool bPlain;
  };
  // Dots are refused only when they are the whole name, so ..bmp and a..b.bmp pass. Backslashes
  // and drive letters are refused as well, though Linux would take them as ordinary characters,
  // and so is a line break.
  const Case cases[] = {
      {"oak.bmp", true},
      {"Oak Tree 2.BMP", true},
      {"..bmp", true},
      {"a..b.bmp", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../oak.bmp", false},
      {"..\\oak.bmp", false},
      {"tex/oak.bmp", false},
      {"/etc/passwd", false},
      {"c:oak.bmp", false},
      {"C:\\tex\\oak.bmp", false},
      {"oak\n.bmp", false},
  };
  for (const Case& c : cases) EXPECT_EQ(bIsPlainFileName(c.name), c.bPlain) << c.name;
}

}  // namespace
