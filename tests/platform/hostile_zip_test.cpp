// Unpacking where others could read or steer it: private unpacking, the
// depth and size limits and the free space, each refused before anything is
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/zipfile.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Shared by every test in the file, and SetUp empties it before each one. Each vWriteLine call
// adds one element, so a size of 1 means that exactly one line was reported.
std::vector<std::string> g_log;
class CCapture : public CRZipLog {
 public:
  void vWriteLine(const CString& line) override { g_log.push_back(line.str()); }
};

// m_logging holds a pointer to m_capture, so m_capture has to be declared before it: members are
// destroyed in reverse order, and the capture must outlive its registration.
class HostileZipTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }

  // An archive of (name, content) entries, built with libzip directly.
  std::string Archive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = m_dir / name;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    EXPECT_TRUE(za != nullptr);
    for (const auto& [entry, content] : entries) {
      // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
      // zip_close. The entries must therefore stay alive until then, which the reference parameter
      // gives for the whole call.
      zip_source_t* src = zip_source_buffer(za, content.data(), content.size(), 0);
      EXPECT_GE(zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_RAW), 0) << entry;
    }
    EXPECT_EQ(zip_close(za), 0);
    return path;
  }
  std::string PrivateFolder(const std::string& name) {
    const std::string path = m_dir / name;
    fs::create_directories(path);
    // The mode create_directories gives depends on the umask; chmod makes it exactly 0700.
    chmod(path.c_str(), 0700);
    return path;
  }
  static mode_t Mode(const std::string& path) {
    struct stat st;
    // lstat looks at the path itself, so a link would report its own mode and not its target's. A
    // missing path gives 0, which fails a comparison with 0600 or 0700.
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
  }
  std::string Log() const {
    std::string all;
    for (const std::string& line : g_log) all += line + "\n";
    return all;
  }

  CTempFolder m_dir;
  CCapture m_capture;
  TRServiceScope<CRZipLog> m_logging{&m_capture};
};

TEST_F(HostileZipTest, APrivateUnpackIsForTheUserAlone) {
  // The archive has no entries for sub or sub/deep, so unpacking has to make these folders itself,
  // and their modes are checked below along with those of the files.
  const std::string archive = Archive("p.zip", {{"house.vgp", "project"}, {"sub/deep/T1.kbi", "[General]\n"}});
  const std::string target = PrivateFolder("private");
  ASSERT_EQ(nUnzip(CString(archive), CString(target), 1, EUnzipAccess::privateToUser), 0) << Log();
  EXPECT_EQ(Mode(target + "/house.vgp"), 0600u);
  EXPECT_EQ(Mode(target + "/sub/deep/T1.kbi"), 0600u);
  EXPECT_EQ(Mode(target + "/sub"), 0700u);
  EXPECT_EQ(Mode(target + "/sub/deep"), 0700u);
  EXPECT_EQ(CTempFolder::Read(target + "/sub/deep/T1.kbi"), "[General]\n");
}

TEST_F(HostileZipTest, APrivateUnpackGoesOnlyIntoAPrivateFolderReachedWithoutALink) {
  const std::string archive = Archive("p.zip", {{"house.vgp", "project"}});
  const std::string victim = PrivateFolder("victim");
  // The folder behind the link would qualify by itself, so the link is the only ground for
  // refusing this case.
  fs::create_directory_symlink(victim, m_dir / "link");
  const std::string open = m_dir / "open";
  fs::create_directories(open);
  chmod(open.c_str(), 0755);
  struct Case {
    const char* name;
    std::string target;
  };
  std::vector<Case> cases = {
      {"a link to a private folder", m_dir / "link"},
      {"a folder others may enter", open},
      {"a folder that is not there", m_dir / "missing"},
  };
  const std::string stranger = PrivateFolder("stranger");
  // Only root can give the folder away. For other users the case is left out, and the folder just
  // stays empty for the last check. Root could write there whatever the mode, so the refusal has
  // to come from the owner.
  if (geteuid() == 0 && chown(stranger.c_str(), 12345, 12345) == 0) cases.push_back({"another user's", stranger});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    EXPECT_EQ(nUnzip(CString(archive), CString(c.target), 1, EUnzipAccess::privateToUser), 1);
    ASSERT_EQ(g_log.size(), 1u) << Log();
    EXPECT_NE(g_log[0].find("no private folder of this user"), std::string::npos) << Log();
  }
  EXPECT_TRUE(fs::is_empty(victim));
  EXPECT_TRUE(fs::is_empty(open));
  EXPECT_FALSE(fs::exists(m_dir / "missing"));
  EXPECT_TRUE(fs::is_empty(stranger));
}

TEST_F(HostileZipTest, DeepEntriesAndAFullDiskRefuseTheArchiveWhole) {
  std::string deep;
  // 31 folders and the file name make 32 parts, the deepest path accepted; the extra "d/" in the
  // second archive makes 33. Both archives start with a.txt, so a check made entry by entry during
  // unpacking would leave that file behind and fail the test.
  for (int i = 0; i < 31; ++i) deep += "d/";
  const std::string archive = Archive("deep.zip", {{"a.txt", "a"}, {deep + "at-the-limit.txt", "x"}});
  const std::string deeper = Archive("deeper.zip", {{"a.txt", "a"}, {deep + "d/past-the-limit.txt", "x"}});
  struct Case {
    const char* name;
    std::string archive;
    unsigned long long nKeepFree;
    const char* logged;  // null: unpacked
  };
  // The last case reuses the archive that the first one unpacks, so only the reserve differs.
  // ~0ull >> 1 is 9223372036854775807, more than a disk has free, and adding a small archive's
  // size to it does not wrap round.
  const Case cases[] = {
      {"32 parts deep", archive, CGUnzipLimits{}.nKeepFreeBytes, nullptr},
      {"33 parts deep", deeper, CGUnzipLimits{}.nKeepFreeBytes, "more than 32 parts deep"},
      {"a disk that cannot keep its reserve", archive, ~0ull >> 1, "more than the disk of"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_log.clear();
    CGUnzipLimits limits;
    limits.nKeepFreeBytes = c.nKeepFree;
    const CGUnzipLimits previous = SetUnzipLimits(limits);
    const std::string target = m_dir / "out";
    const int nResult = nUnzip(CString(c.archive), CString(target), 1);
    // The limits outlast the call, so they are put back before the checks: a failing ASSERT
    // returns from the test at once and would leave them changed for later tests.
    SetUnzipLimits(previous);
    if (!c.logged) {
      EXPECT_EQ(nResult, 0) << Log();
      EXPECT_EQ(CTempFolder::Read(target + "/" + deep + "at-the-limit.txt"), "x");
    } else {
      EXPECT_EQ(nResult, 1);
      EXPECT_TRUE(!fs::exists(target) || fs::is_empty(target)) << "nothing written";
      ASSERT_EQ(g_log.size(), 1u) << Log();
      EXPECT_NE(g_log[0].find(c.logged), std::string::npos) << Log();
    }
    // The next case must not find a.txt from this one, or its check for an empty target would
    // fail.
    fs::remove_all(target);
  }
}

// A package of a few hundred kilobytes that would unpack to more than any
// real project is refused by the limits as they stand, with nothing written.
TEST_F(HostileZipTest, TheDefaultLimitsRefuseAnEntryPastWhatRealProjectsHold) {
  const std::string big = m_dir / "zeros.bin";
  {
    std::ofstream(big, std::ios::binary) << "";
    // Extending the empty file gives one byte more than an entry may hold, all reading as zero,
    // without writing that much data.
    ASSERT_EQ(truncate(big.c_str(), static_cast<off_t>(CGUnzipLimits{}.nMaxEntryBytes + 1)), 0);
  }
  const std::string archive = m_dir / "bomb.zip";
  {
    zip_t* za = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    ASSERT_TRUE(za != nullptr);
    ASSERT_GE(zip_file_add(za, "zeros.bin", zip_source_file(za, big.c_str(), 0, -1), 0), 0);
    ASSERT_EQ(zip_close(za), 0);
  }
  // zip_source_file reads its file during zip_close, so the big file can go only after the archive
  // is closed.
  fs::remove(big);
  // 2u << 20 is 2097152 bytes. Long runs of zeros deflate to about a thousandth of their size, so
  // the archive's own size gives no hint of what it unpacks to.
  EXPECT_LT(fs::file_size(archive), 2u << 20) << "a small package";
  const std::string target = m_dir / "out";
  EXPECT_EQ(nUnzip(CString(archive), CString(target), 1), 1);
  EXPECT_TRUE(!fs::exists(target) || fs::is_empty(target));
  ASSERT_EQ(g_log.size(), 1u) << Log();
  EXPECT_NE(g_log[0].find("more than the 268435456 allowed"), std::string::npos) << Log();
}

}  // namespace
