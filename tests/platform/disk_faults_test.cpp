// The faults a test puts on the disk reach every write of the file layer as a
// full disk, a read-only folder or file and a failing rename would, whoever
// runs the test; without faults in force nothing changes.
#include "platform/disk_faults.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "support/temp_folder.h"

namespace disk_faults_test {

namespace fs = std::filesystem;

// The errno of the file exception an action raises; 0 when it raises none.
template <class F>
long nErrorOf(F action) {
  try {
    action();
  } catch (const CFileException& e) {
    return e.m_lOsError;
  }
  return 0;
}

TEST(DiskFaultsTest, AFullDiskTakesWhatFitsAndRefusesTheRest) {
  CTempFolder folder;
  const CString path((folder / "a.bin").c_str());
  CRDiskFaults faults;
  faults.nFreeBytes = 10;
  const CRDiskFaultScope scope(faults);
  CFile file(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
  file.Write("0123456", 7);
  EXPECT_EQ(nErrorOf([&] { file.Write("789abc", 6); }), ENOSPC);
  file.Close();
  EXPECT_EQ(CTempFolder::Read(path.str()), "0123456789") << "what fitted is on the disk";
  EXPECT_EQ(faults.nFreeBytes, 0);
  // Atomic writes of settings files leave the file as it was.
  folder.Write("s.ini", "old");
  EXPECT_FALSE(bWriteFileAtomic(CString((folder / "s.ini").c_str()), "new text"));
  EXPECT_EQ(CTempFolder::Read(folder / "s.ini"), "old");
}

TEST(DiskFaultsTest, AReadOnlyFolderTakesNoNewRemovedOrRenamedFile) {
  CTempFolder folder;
  const std::string locked = folder.Write("locked/old.txt", "old");
  folder.Write("free/x.txt", "x");
  CRDiskFaults faults;
  faults.readOnlyFolders = {(folder.Path() / "locked/").string()};
  const CRDiskFaultScope scope(faults);
  const CString sLocked((folder / "locked").c_str());
  EXPECT_EQ(nErrorOf([&] { CFile made(sLocked + "/new.txt", CFile::modeCreate | CFile::modeWrite); }), EACCES);
  EXPECT_TRUE(sMakeTempFile(".t.", "tmp", sLocked).IsEmpty());
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(nErrorOf([&] { CFile::Remove(CString(locked.c_str())); }), EACCES);
  EXPECT_EQ(nErrorOf([&] { CFile::Rename(CString((folder / "free/x.txt").c_str()), sLocked + "/x.txt"); }), EACCES);
  EXPECT_EQ(nErrorOf([&] { CFile::Link(CString(locked.c_str()), CString((folder / "free/l.txt").c_str())); }), 0);
  EXPECT_EQ(nErrorOf([&] { CFile::Link(CString((folder / "free/x.txt").c_str()), sLocked + "/l.txt"); }), EACCES);
  // An existing file there may still be written, as in a real read-only folder.
  CFile file(CString(locked.c_str()), CFile::modeWrite | CFile::modeNoTruncate | CFile::modeCreate);
  file.Write("n", 1);
  file.Close();
  EXPECT_EQ(CTempFolder::Read(locked), "nld");
  EXPECT_EQ(fs::directory_iterator(folder.Path() / "locked")->path().filename(), "old.txt");
}

TEST(DiskFaultsTest, ReadOnlyFilesFailingRenamesAndMissingLinks) {
  CTempFolder folder;
  const std::string target = folder.Write("t.vgp", "old");
  const std::string source = folder.Write("s.tmp", "new");
  const CString sTarget(target.c_str());
  const CString sSource(source.c_str());
  {
    CRDiskFaults faults;
    faults.readOnlyFiles = {target};
    faults.failingRenames = {target};
    faults.bNoHardLinks = true;
    const CRDiskFaultScope scope(faults);
    EXPECT_TRUE(CFile::IsReadOnly(sTarget));
    EXPECT_FALSE(CFile::IsReadOnly(sSource));
    EXPECT_EQ(nErrorOf([&] { CFile opened(sTarget, CFile::modeWrite); }), EACCES);
    EXPECT_EQ(nErrorOf([&] { CFile::Replace(sSource, sTarget); }), EIO);
    EXPECT_EQ(nErrorOf([&] { CFile::Link(sTarget, sTarget + ".2"); }), EPERM);
  }
  EXPECT_EQ(CTempFolder::Read(target), "old");
  EXPECT_FALSE(CFile::IsReadOnly(sTarget)) << "the faults end with their scope";
  // A file nobody may write counts as read-only, for the superuser too.
  chmod(target.c_str(), 0444);
  EXPECT_TRUE(CFile::IsReadOnly(sTarget));
  EXPECT_EQ(CFile::ReadOnlyError(sTarget), EACCES);
  EXPECT_EQ(CFile::ReadOnlyError(sSource), 0);
  EXPECT_FALSE(CFile::IsReadOnly(CString((folder / "missing").c_str())));
  EXPECT_FALSE(CFile::IsReadOnly(CString(folder.Path().c_str()))) << "a folder is no read-only file";
}

TEST(DiskFaultsTest, ACopyCutShortIsRemovedAndReplaceKeepsPermissions) {
  CTempFolder folder;
  const std::string big(5000, 'b');
  const CString sFrom(folder.Write("from.bin", big).c_str());
  const CString sTo((folder / "to.bin").c_str());
  {
    CRDiskFaults faults;
    faults.nFreeBytes = 4000;
    const CRDiskFaultScope scope(faults);
    EXPECT_EQ(nErrorOf([&] { CFile::Copy(sFrom, sTo); }), ENOSPC);
  }
  EXPECT_FALSE(fs::exists(sTo.str()));
  CFile::Copy(sFrom, sTo);
  EXPECT_EQ(CTempFolder::Read(sTo.str()), big);

  // The new file takes the place and the permissions of the old one.
  const std::string target = folder.Write("shared.vgp", "old");
  chmod(target.c_str(), 0640);
  const CString sNew(folder.Write("new.tmp", "new").c_str());
  chmod(sNew.c_str(), 0600);
  CFile::Replace(sNew, CString(target.c_str()));
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(CTempFolder::Read(target), "new");
  EXPECT_FALSE(fs::exists(sNew.str()));
}

}  // namespace disk_faults_test
