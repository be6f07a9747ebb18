/*
 * Packs folders with CGZipFile and bZipFolder, unpacks them with nUnzip, and compares whole folder
 * trees and entry lists as sets, so order does not matter. The fixture puts its own sink in place
 * of the log service and collects the lines in g_logLines, where tests can count and read them.
 * Archives with unusual contents, such as names leading out of the target, links or shared
 * members, are made with libzip directly or put together byte by byte. nUnzip gives 0 for success
 * and 1 for a refused or unreadable archive.
 */
#include "platform/zipfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/messages.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace {

std::vector<CString> g_logLines;
class CCaptureLog : public CRZipLog {
 public:
  void vWriteLine(const CString& line) override { g_logLines.push_back(line); }
};

class ZipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_logLines.clear();
    m_previousSink = TRService<CRZipLog>::Set(&m_capture);
  }
  // Runs before the fixture's members are destroyed, so the service does not keep a pointer to a
  // dead m_capture.
  void TearDown() override { TRService<CRZipLog>::Set(m_previousSink); }

  // Every file and folder below `root`, relative, folders ending in '/'.
  static std::set<std::string> Tree(const std::string& root) {
    std::set<std::string> out;
    // The directory iterator throws on a missing folder. An empty set instead lets a test state
    // that nothing was unpacked, whether or not the target was created.
    if (!std::filesystem::exists(root)) return out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      std::string rel = std::filesystem::relative(e.path(), root).string();
      out.insert(e.is_directory() ? rel + "/" : rel);
    }
    return out;
  }

  static std::set<std::string> EntryNames(const std::string& archive) {
    std::set<std::string> names;
    zip_t* za = zip_open(archive.c_str(), ZIP_RDONLY, nullptr);
    if (!za) return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) names.insert(zip_get_name(za, i, 0));
    // Closes the archive without writing anything back.
    zip_discard(za);
    return names;
  }

  // Builds an archive with libzip directly: entries of (name, content).
  static void MakeArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    // An ASSERT returns from the function it stands in, which therefore must be void. A failure
    // here ends the helper but not the test that called it.
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_TRUE(za != nullptr);
    for (const auto& [name, content] : entries) {
      // The 0 leaves the buffer with the caller. libzip reads it as late as zip_close, so the
      // contents must live until then; here the entries parameter keeps them alive.
      zip_source_t* src = zip_source_buffer(za, content.data(), content.size(), 0);
      ASSERT_GE(zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_RAW), 0) << name;
    }
    ASSERT_EQ(0, zip_close(za));
  }

  // Covers the shapes that matter for a round trip: files at the top, a nested folder, a tmp
  // folder with content, and an empty folder, which survives just if folders get entries of their
  // own.
  void MakeProject() {
    m_dir.Write("proj/house.vgp", "project");
    m_dir.Write("proj/T1.kbi", "[General]\n");
    m_dir.Write("proj/sub/deep/n.txt", "deep");
    m_dir.Write("proj/tmp/quote.kbi", "quote");
    std::filesystem::create_directories(m_dir / "proj/empty");
  }

  CTempFolder m_dir;
  CCaptureLog m_capture;
  CRZipLog* m_previousSink = nullptr;
};

TEST_F(ZipTest, ProjectFolderRoundTripWithAndWithoutTmp) {
  MakeProject();
  // Taken before packing, and the archive is written beside the folder, so it does not appear in
  // the expected tree.
  const std::set<std::string> all = Tree(m_dir / "proj");
  struct Case {
    bool bWithTmp;
    std::set<std::string> expected;
  };
  std::set<std::string> withoutTmp = all;
  withoutTmp.erase("tmp/");
  withoutTmp.erase("tmp/quote.kbi");
  const Case cases[] = {{true, all}, {false, withoutTmp}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bWithTmp);
    const std::string archive = m_dir / "my archive.zip";
    const std::string target = m_dir / (c.bWithTmp ? "with/proj" : "without/proj");
    // Both cases write the same archive path. The last argument removes the old archive first;
    // without it the second case would add to one that already holds the tmp entries.
    ASSERT_TRUE(bZipFolder(CString(archive), sStoredPath(CString(m_dir / "proj")), c.bWithTmp, true));
    ASSERT_EQ(0, nUnzip(CString(archive), CString(target), 1));
    EXPECT_EQ(c.expected, Tree(target));
    EXPECT_EQ("deep", CTempFolder::Read(target + "/sub/deep/n.txt"));
  }
}

TEST_F(ZipTest, UnzipWithoutTmpLeavesTheTmpFolderOut) {
  MakeProject();
  const std::string archive = m_dir / "a.zip";
  ASSERT_TRUE(bZipFolder(CString(archive), CString(m_dir / "proj"), true, false));
  // The archive does hold tmp, packed by the true above; the final 0 makes the unpacking leave it
  // out.
  ASSERT_EQ(0, nUnzip(CString(archive), CString(m_dir / "out"), 0));
  EXPECT_FALSE(std::filesystem::exists(m_dir / "out/tmp"));
  EXPECT_TRUE(std::filesystem::exists(m_dir / "out/house.vgp"));
}

TEST_F(ZipTest, NothingToPackWritesNothing) {
  const std::string archive = m_dir / "a.zip";
  CGZipFile zip;
  zip.vSetArchivePath(CString(archive));
  // Having no items counts as success, and no archive file is made.
  EXPECT_TRUE(zip.bZip());
  EXPECT_FALSE(std::filesystem::exists(archive));

  std::filesystem::create_directories(m_dir / "emptyproj");
  EXPECT_TRUE(bZipFolder(CString(archive), CString(m_dir / "emptyproj"), false, false));
  EXPECT_FALSE(std::filesystem::exists(archive));

  // The file is not even a zip. With no items and no removal asked for, it must be left untouched.
  m_dir.Write("a.zip", "keep");
  EXPECT_TRUE(zip.bZip());
  EXPECT_EQ("keep", CTempFolder::Read(archive));
  // Remove-first removes even when nothing is packed; a blank in the path is quoted.
  CGZipFile blank;
  const std::string spaced = m_dir.Write("with blank.zip", "old");
  blank.vSetArchivePath(CString(spaced));
  EXPECT_EQ(CString("\"" + spaced + "\""), blank.m_sArchive);
  blank.m_bRemoveFirst = TRUE;
  EXPECT_TRUE(blank.bZip());
  EXPECT_FALSE(std::filesystem::exists(spaced));
}

TEST_F(ZipTest, FolderModeStoresNamesWithoutTheFolderAndAddsToTheArchive) {
  MakeProject();
  const std::string archive = m_dir / "pkg.vgv";
  CGZipFile first;
  first.vSetArchivePath(CString(archive));
  first.m_sFolder = sStoredPath(CString(m_dir / "proj"));
  first.m_arItems.Add("house.vgp");
  ASSERT_TRUE(first.bZip());
  CGZipFile second;
  second.vSetArchivePath(CString(archive));
  second.m_sFolder = CString(m_dir / "proj");
  // Masks ignore case, so this one finds T1.kbi. A backslash in an item separates folders, while
  // the stored entry has a slash: tmp/quote.kbi.
  second.m_arItems.Add("*.KBI");
  second.m_arItems.Add("tmp\\*.*");
  // Removal was not asked for, so house.vgp from the first run stays in the archive beside the new
  // entries.
  ASSERT_TRUE(second.bZip());
  EXPECT_EQ((std::set<std::string>{"house.vgp", "T1.kbi", "tmp/quote.kbi"}), EntryNames(archive));
  // An item that matches nothing fails the zip.
  CGZipFile missing;
  missing.vSetArchivePath(CString(archive));
  missing.m_sFolder = CString(m_dir / "proj");
  missing.m_arItems.Add("US???");
  EXPECT_FALSE(missing.bZip());
  EXPECT_FALSE(g_logLines.empty());
}

TEST_F(ZipTest, FailedPackIsLeftToTheCallerToShow) {
  MakeProject();
  CRScriptedMessages messages;
  // The folder for the archive does not exist, and packing fails instead of creating it.
  EXPECT_FALSE(bZipFolder(CString(m_dir / "no/such/folder/a.zip"), CString(m_dir / "proj"), false, false));
  EXPECT_TRUE(messages.Records().empty()) << "the platform shows nothing itself";
}

TEST(ZipQuoting, JoinsItemsInQuotes) {
  struct Case {
    std::vector<const char*> items;
    const char* joined;
  };
  // An item already in quotes is not quoted again. An empty item adds no quotes but keeps its
  // separator, which leaves two blanks between a and b.
  const Case cases[] = {
      {{}, ""},
      {{"a"}, "\"a\""},
      {{"c:\\p q\\*", "\"already\""}, "\"c:\\p q\\*\" \"already\""},
      {{"a", "", "b"}, "\"a\"  \"b\""},
  };
  for (const Case& c : cases) {
    CStringArray items;
    for (const char* item : c.items) items.Add(item);
    EXPECT_EQ(CString(c.joined), sJoinQuoted(items));
  }
  CGZipFile zip;
  // A path gets quotes when it holds a blank, and one set of them at most; a path without a blank
  // stays bare.
  zip.vSetArchivePath("\"c:\\a b.zip\"");
  EXPECT_EQ(CString("\"c:\\a b.zip\""), zip.m_sArchive);
  zip.vSetArchivePath("c:\\ab.zip");
  EXPECT_EQ(CString("c:\\ab.zip"), zip.m_sArchive);
  zip.m_arExclude.Add("tmp");
  zip.m_arExclude.Add("tmp\\*");
  EXPECT_EQ(CString("\"tmp\" \"tmp\\*\""), zip.sGetExcludeList());
}

TEST_F(ZipTest, EntriesLeavingTheTargetAreRefused) {
  // Parent steps, absolute paths and drive letters, with both kinds of slash. In a/../../x the
  // first step back cancels a and the second leaves the target.
  const char* names[] = {"../x", "/x", "c:\\x", "C:x", "a/../../x", "..\\x", "sub\\..\\..\\x"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    g_logLines.clear();
    const std::string archive = m_dir / "evil.zip";
    // The good entry comes first, so an unpacker that checked names one by one while writing would
    // leave fine.txt behind. All names have to be checked before the first write.
    MakeArchive(archive, {{"fine.txt", "ok"}, {name, "evil"}});
    const std::string target = m_dir / "deep/target";
    EXPECT_EQ(1, nUnzip(CString(archive), CString(target), 1));
    EXPECT_TRUE(Tree(m_dir / "deep").empty());  // nothing unpacked, not even the good entry
    // Places the names could reach from deep/target: one step up gives deep/x, two steps give x in
    // the test folder, and an absolute name the root.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "deep/x"));
    EXPECT_FALSE(std::filesystem::exists(m_dir / "x"));
    EXPECT_FALSE(std::filesystem::exists("/x"));
    ASSERT_EQ(1u, g_logLines.size());
    EXPECT_GE(g_logLines[0].Find("refused"), 0);
    std::filesystem::remove_all(m_dir / "deep");
  }
}

TEST_F(ZipTest, BackslashEntriesBecomeFoldersAndLinksAreNotCreated) {
  const std::string archive = m_dir / "peer.zip";
  MakeArchive(archive, {{"sub\\x.txt", "x"}, {"./top.txt", "t"}});
  zip_t* za = zip_open(archive.c_str(), 0, nullptr);
  ASSERT_TRUE(za != nullptr);
  const std::string target = "/etc/passwd";
  zip_source_t* src = zip_source_buffer(za, target.data(), target.size(), 0);
  const zip_int64_t index = zip_file_add(za, "link", src, 0);
  ASSERT_GE(index, 0);
  // The upper 16 bits hold the Unix file mode. S_IFLNK there makes the entry a symbolic link, with
  // the entry's content as the path it points to.
  ASSERT_EQ(0, zip_file_set_external_attributes(za, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16));
  ASSERT_EQ(0, zip_close(za));

  // The link entry is passed over without failing the archive: the result is 0 and no link appears
  // in the tree.
  EXPECT_EQ(0, nUnzip(CString(archive), CString(m_dir / "out"), 1));
  EXPECT_EQ((std::set<std::string>{"sub/", "sub/x.txt", "top.txt"}), Tree(m_dir / "out"));

  // A link already in the target is not followed.
  std::filesystem::create_directories(m_dir / "elsewhere");
  std::filesystem::create_directories(m_dir / "out2");
  // The archive holds sub\x.txt, so following this link would write x.txt into elsewhere, outside
  // the target. The unpacking has to fail instead.
  std::filesystem::create_directory_symlink(m_dir / "elsewhere", m_dir / "out2/sub");
  EXPECT_EQ(1, nUnzip(CString(archive), CString(m_dir / "out2"), 1));
  EXPECT_TRUE(Tree(m_dir / "elsewhere").empty());
}

TEST_F(ZipTest, EntryWithoutANameIsSkipped) {
  const std::string archive = m_dir / "noname.zip";
  MakeArchive(archive, {{"", "nameless"}, {"fine.txt", "ok"}});
  // One nameless entry does not spoil the archive: the result is still success and the named file
  // is unpacked.
  EXPECT_EQ(0, nUnzip(CString(archive), CString(m_dir / "out"), 1));
  EXPECT_EQ((std::set<std::string>{"fine.txt"}), Tree(m_dir / "out"));
}

TEST_F(ZipTest, UnreadableArchiveFails) {
  const std::string bad = m_dir.Write("bad.zip", "not a zip");
  EXPECT_EQ(1, nUnzip(CString(bad), CString(m_dir / "out"), 1));
  EXPECT_EQ(1, nUnzip(CString(m_dir / "none.zip"), CString(m_dir / "out"), 1));
  // One line for the damaged file and one for the missing file.
  EXPECT_EQ(2u, g_logLines.size());
}

}  // namespace

namespace {

TEST_F(ZipTest, ANewArchiveReplacesTheOldOneOnlyWhenComplete) {
  MakeProject();
  // The old archive also matches the mask used below, so the packer has to leave it out while
  // building its replacement.
  const std::string archive = m_dir / "proj/pkg.vgv";  // inside the folder it packs
  MakeArchive(archive, {{"old.txt", "old"}});
  const auto pack = [&](const char* item) {
    CGZipFile zip;
    zip.vSetArchivePath(CString(archive));
    zip.m_sFolder = CString(m_dir / "proj");
    zip.m_arItems.Add(item);
    zip.m_nZipOption = 1;
    zip.m_bRemoveFirst = TRUE;
    return zip.bZip();
  };
  // A failed pack leaves the old archive as it was.
  EXPECT_FALSE(pack("US???"));
  EXPECT_EQ((std::set<std::string>{"old.txt"}), EntryNames(archive));
  // A complete one takes its place, holding neither the old archive nor itself.
  ASSERT_TRUE(pack("*"));
  EXPECT_EQ((std::set<std::string>{"house.vgp", "T1.kbi", "sub/", "sub/deep/", "sub/deep/n.txt", "tmp/",
                                   "tmp/quote.kbi", "empty/"}),
            EntryNames(archive));
  // Nothing is left beside it.
  EXPECT_EQ((std::set<std::string>{"house.vgp", "T1.kbi", "pkg.vgv", "sub/", "sub/deep/", "sub/deep/n.txt", "tmp/",
                                   "tmp/quote.kbi", "empty/"}),
            Tree(m_dir / "proj"));
}

// Works out the usual zip checksum bit by bit. The term 0u - (crc & 1u) is all ones when the low
// bit is set and 0 otherwise, so the constant is mixed in without a branch. A member with a wrong
// sum would be rejected as damaged, whatever else the test wanted to show.
uint32_t nCrc32(const std::string& data) {
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char c : data) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends the lowest nBytes bytes, low byte first as zip wants them: 0x04034b50 in four bytes
// becomes 50 4B 03 04. Higher bytes are dropped without notice.
void vPut(std::string& out, uint32_t value, int nBytes) {
  for (int i = 0; i < nBytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A zip whose central directory lists several members that all point at one
// stored member: each name unpacks the same bytes again.
std::string OverlappingZip(const std::vector<std::string>& names, const std::string& data) {
  // Checksum and size are worked out once, since all listed members share these bytes. names must
  // not be empty, because its first entry names the stored member.
  const uint32_t crc = nCrc32(data);
  const auto size = static_cast<uint32_t>(data.size());
  std::string out;
  vPut(out, 0x04034b50, 4);  // local header of the one real member
  vPut(out, 20, 2);
  vPut(out, 0, 2);
  vPut(out, 0, 2);  // stored
  vPut(out, 0, 4);  // time, date
  vPut(out, crc, 4);
  vPut(out, size, 4);
  vPut(out, size, 4);
  vPut(out, static_cast<uint32_t>(names[0].size()), 2);
  vPut(out, 0, 2);
  out += names[0];
  out += data;
  // The directory starts here, right after the data. The position is kept now because the end
  // record has to state it.
  const auto central = static_cast<uint32_t>(out.size());
  for (const std::string& name : names) {
    // A directory record repeats the checksum and sizes of the stored member; just the name and
    // its length differ from record to record.
    vPut(out, 0x02014b50, 4);
    vPut(out, 20, 2);
    vPut(out, 20, 2);
    vPut(out, 0, 2);
    vPut(out, 0, 2);
    vPut(out, 0, 4);
    vPut(out, crc, 4);
    vPut(out, size, 4);
    vPut(out, size, 4);
    vPut(out, static_cast<uint32_t>(name.size()), 2);
    vPut(out, 0, 2);
    vPut(out, 0, 2);
    vPut(out, 0, 2);
    vPut(out, 0, 2);
    vPut(out, 0, 4);
    vPut(out, 0, 4);  // every member at the same offset
    out += name;
  }
  const auto centralSize = static_cast<uint32_t>(out.size()) - central;
  // The end record, from which a reader finds the directory. The number of members appears twice,
  // for this disk and for the whole archive, followed by the directory's size and position.
  vPut(out, 0x06054b50, 4);
  vPut(out, 0, 4);
  vPut(out, static_cast<uint32_t>(names.size()), 2);
  vPut(out, static_cast<uint32_t>(names.size()), 2);
  vPut(out, centralSize, 4);
  vPut(out, central, 4);
  vPut(out, 0, 2);
  return out;
}

TEST_F(ZipTest, OverlappingMembersRefuseTheArchive) {
  const std::string data(4096, 'A');
  // The crafted layout itself is sound: one name reads back.
  const std::string single = m_dir.Write("single.zip", OverlappingZip({"a.txt"}, data));
  ASSERT_EQ(0, nUnzip(CString(single), CString(m_dir / "one"), 1));
  EXPECT_EQ(data, CTempFolder::Read(m_dir / "one/a.txt"));

  // Four names over one member would unpack to 4 * 4096 = 16384 bytes from 4096 stored ones.
  const std::string bomb = m_dir.Write("bomb.zip", OverlappingZip({"a.txt", "b.txt", "c.txt", "d.txt"}, data));
  g_logLines.clear();
  EXPECT_EQ(1, nUnzip(CString(bomb), CString(m_dir / "out"), 1));
  EXPECT_TRUE(Tree(m_dir / "out").empty());
  ASSERT_EQ(1u, g_logLines.size());
}

TEST_F(ZipTest, ArchivesPastTheLimitsAreRefusedWhole) {
  const std::string archive = m_dir / "three.zip";
  // Three entries with 20 bytes in all: the folder counts as an entry but adds no bytes.
  MakeArchive(archive, {{"a.txt", std::string(10, 'a')}, {"b.txt", std::string(10, 'b')}, {"c/", ""}});
  struct Case {
    const char* name;
    // In order: number of entries, bytes in one entry, bytes in all. A value that just meets its
    // limit passes, and one above it refuses the archive.
    CGUnzipLimits limits;
    const char* logged;  // null: unpacked
  };
  const Case cases[] = {
      {"the defaults", CGUnzipLimits{}, nullptr},
      {"exactly at every limit", {3, 10, 20}, nullptr},
      {"too many entries", {2, 10, 20}, "3 entries, more than the 2 allowed"},
      {"an entry too large", {3, 9, 20}, "unpacks to 10 bytes, more than the 9 allowed"},
      {"too much in all", {3, 10, 19}, "more than the 19 bytes allowed"},
  };
  for (const Case& c : cases) {
    const CGUnzipLimits previous = SetUnzipLimits(c.limits);
    g_logLines.clear();
    const std::string target = m_dir / "out";
    const int nResult = nUnzip(CString(archive), CString(target), 1);
    // Put back before the checks, because a failing ASSERT below leaves the test at once and would
    // keep the small limits in force for later tests.
    SetUnzipLimits(previous);
    if (!c.logged) {
      EXPECT_EQ(0, nResult) << c.name;
      EXPECT_EQ((std::set<std::string>{"a.txt", "b.txt", "c/"}), Tree(target)) << c.name;
    } else {
      EXPECT_EQ(1, nResult) << c.name;
      EXPECT_TRUE(Tree(target).empty()) << c.name;
      // Must stop the test on failure, since the next line reads the first log line.
      ASSERT_EQ(1u, g_logLines.size()) << c.name;
      EXPECT_GE(g_logLines[0].Find(c.logged), 0) << c.name << ": " << g_logLines[0].c_str();
    }
    // The next case unpacks to the same target and expects to find just its own files, or none.
    std::filesystem::remove_all(target);
  }
}

}  // namespace
