// Packing a folder that holds its own archive: the archive is left out of
// itself, whether it is new, replaced or added to, and whether the folder is
// packed whole or by a mask.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/zipfile.h"
#include "support/temp_folder.h"

namespace {

std::set<std::string> Entries(const std::string& archive) {
  std::set<std::string> out;
  int err = 0;
  zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY, &err);
  if (!z) return out;
  const zip_int64_t n = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < n; ++i) out.insert(zip_get_name(z, static_cast<zip_uint64_t>(i), 0));
  zip_close(z);
  return out;
}

class ZipSelf : public ::testing::Test {
 protected:
  ZipSelf() {
    std::filesystem::create_directories(m_dir / "project/sub");
    std::ofstream(m_dir / "project/a.vgp") << "project";
    std::ofstream(m_dir / "project/sub/b.txt") << "b";
  }
  std::string Folder() const { return m_dir / "project"; }
  std::string Archive() const { return m_dir / "project/backup.zip"; }

  CTempFolder m_dir;
  CScopedEnv m_home{"TEGVALD_HOME", (m_dir / "home").c_str()};
};

TEST_F(ZipSelf, TheArchiveIsNotPackedIntoItself) {
  struct Case {
    const char* pszName;
    bool bRemoveFirst;
  };
  for (const Case& c : {Case{"new archive", true}, Case{"archive added to", false}, Case{"replaced", true}}) {
    SCOPED_TRACE(c.pszName);
    ASSERT_TRUE(bZipFolder(CString(Archive().c_str()), CString(Folder().c_str()), true, c.bRemoveFirst));
    const std::set<std::string> names = Entries(Archive());
    EXPECT_TRUE(names.count("a.vgp")) << "the project is packed";
    EXPECT_TRUE(names.count("sub/b.txt"));
    EXPECT_FALSE(names.count("backup.zip")) << "the archive holds itself";
  }
}

TEST_F(ZipSelf, MasksInFolderModeLeaveTheArchiveOut) {
  for (const char* pszMask : {"*", "*.*", "*.zip"}) {
    SCOPED_TRACE(pszMask);
    std::filesystem::remove(Archive());
    // A first archive, so that the mask finds one on the second run.
    for (int nRun = 0; nRun < 2; ++nRun) {
      CGZipFile zip;
      zip.m_sFolder = CString(Folder().c_str());
      zip.m_arItems.Add(pszMask);
      zip.m_arItems.Add("a.vgp");
      zip.m_nZipOption = 1;
      zip.m_bRemoveFirst = TRUE;
      zip.vSetArchivePath(CString(Archive().c_str()));
      zip.bZip();
    }
    EXPECT_FALSE(Entries(Archive()).count("backup.zip"));
  }
}

}  // namespace
