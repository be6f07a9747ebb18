// Saving on a disk that fills in the middle of the file, into a read-only
// folder, over a read-only file and with a rename that fails: the file on the
// disk stays byte for byte, the reason names the file the user knows, and
// nothing else changes (the document stays modified, its path, lock and
// format stay; a viewer package of that name stays too).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "platform/disk_faults.h"

namespace save_faults_test {

namespace fs = std::filesystem;

// Every file below a folder, by its path relative to it, with its size and a
// hash of its bytes (short enough to show when two differ).
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    if (!e.is_regular_file()) continue;
    const std::string bytes = CTempFolder::Read(e.path().string());
    files[fs::relative(e.path(), folder).string()] =
        std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// One way the disk refuses a save of the file at `target` in `folder`.
struct FaultCase {
  const char* name;
  enum Kind { full, readOnlyFolder, readOnlyFile, markedReadOnly, failingRename } eKind;
  long long nFreeBytes;  // for a full disk
  const char* reason;
};

const FaultCase kFaults[] = {
    {"a disk with no room at all", FaultCase::full, 0, "No space left on device"},
    {"a disk that fills after 100 bytes", FaultCase::full, 100, "No space left on device"},
    {"a disk that fills in the middle", FaultCase::full, -2, "No space left on device"},
    {"a disk that fills one byte short of the end", FaultCase::full, -3, "No space left on device"},
    {"a read-only folder", FaultCase::readOnlyFolder, 0, "Permission denied"},
    {"a read-only file", FaultCase::readOnlyFile, 0, "Permission denied"},
    {"a file nobody may write", FaultCase::markedReadOnly, 0, "Permission denied"},
    {"a rename that fails", FaultCase::failingRename, 0, "Input/output error"},
};

// The faults of a case; nSize is the size of what is written (-2: half of it,
// -3: all but one byte), nBefore what the disk takes first.
CRDiskFaults FaultsOf(const FaultCase& c, const std::string& target, long long nSize, long long nBefore = 0) {
  CRDiskFaults faults;
  switch (c.eKind) {
    case FaultCase::full:
      faults.nFreeBytes = nBefore + (c.nFreeBytes == -2 ? nSize / 2 : c.nFreeBytes == -3 ? nSize - 1 : c.nFreeBytes);
      break;
    case FaultCase::readOnlyFolder:
      faults.readOnlyFolders = {fs::path(target).parent_path().string()};
      break;
    case FaultCase::readOnlyFile:
      faults.readOnlyFiles = {target};
      break;
    case FaultCase::markedReadOnly:
      chmod(target.c_str(), 0444);
      break;
    case FaultCase::failingRename:
      faults.failingRenames = {target};
      break;
  }
  return faults;
}

class SaveFaultsTest : public documenttest::DocTest {
 protected:
  static void Fill(CVogDoc& doc, const char* pszText) {
    doc.vSetProjectText(4, pszText);
    for (int i = 0; i < 40; ++i) doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(10 * i, 20, 0), 5));
  }
  std::string Out(const std::string& name) const { return m_folder / name; }

  CTempFolder m_folder;
};

TEST_F(SaveFaultsTest, AFailedSaveLeavesTheFileAndTheDocumentAsTheyWere) {
  const std::string path = Out("house.vgp");
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    Fill(doc, "first");
    doc.SetPathName(path.c_str(), false);
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    const auto before = Snapshot(m_folder.Path());
    doc.vSetProjectText(4, "second");
    doc.vSetChanged();
    CRDiskFaults faults = FaultsOf(c, path, static_cast<long long>(fs::file_size(path)));
    {
      const CRDiskFaultScope scope(faults);
      EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    }
    EXPECT_EQ(Snapshot(m_folder.Path()), before) << "the old file stays and nothing is left beside it";
    EXPECT_TRUE(doc.IsModified());
    const std::string reason = doc.sGetLastSaveError().str();
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_NE(reason.find(path), std::string::npos) << "the project the user knows: " << reason;
    chmod(path.c_str(), 0644);
    fs::remove(path);
  }
}

TEST_F(SaveFaultsTest, ASaveAsThatFailsKeepsThePathTheLockAndTheFormat) {
  const std::string first = Out("first.vgp");
  const std::string other = (m_folder.Path() / "elsewhere" / "other.vgp").string();
  fs::create_directories(fs::path(other).parent_path());
  for (const FaultCase& c : kFaults) {
    if (c.eKind == FaultCase::markedReadOnly || c.eKind == FaultCase::readOnlyFile) continue;  // no file there yet
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    Fill(doc, "first");
    doc.SetPathName(first.c_str(), false);
    ASSERT_TRUE(doc.OnSaveDocument(first.c_str()));
    doc.vTakeLock(first.c_str());
    ASSERT_TRUE(doc.bHoldsLock());
    const CString sTitle = doc.GetTitle();
    const int nKey = doc.m_pData->m_nSaveVersionKey;
    doc.vSetChanged();
    const auto before = Snapshot(m_folder.Path());
    const int nOlder = nGetVersionKeyByName("2009");
    CVogDoc probe;
    Fill(probe, "first");
    const auto nSize = static_cast<long long>(documenttest::SaveProject(probe, nOlder).size());
    CRDiskFaults faults = FaultsOf(c, other, nSize);
    {
      const CRDiskFaultScope scope(faults);
      EXPECT_FALSE(doc.bSaveAs(other.c_str(), nOlder));
    }
    EXPECT_EQ(Snapshot(m_folder.Path()), before) << "no file, no lock and no temporary file at the new path";
    EXPECT_EQ(doc.GetPathName(), CString(first.c_str()));
    EXPECT_EQ(doc.GetTitle(), sTitle);
    EXPECT_EQ(doc.m_pData->m_nSaveVersionKey, nKey) << "the next save keeps the project's own format";
    EXPECT_EQ(doc.m_pData->m_nSaveVersionKey2, nKey);
    EXPECT_TRUE(doc.bHoldsLock()) << "the project keeps its lock";
    EXPECT_TRUE(doc.IsModified());
    doc.vReleaseLock(first.c_str());
    fs::remove(first);
  }
}

TEST_F(SaveFaultsTest, ALockThatCannotBeWrittenIsNotTakenAndLeavesNothingHalfWritten) {
  const std::string project = Out("house.vgp");
  const std::string lock = Out("house.__#");
  for (const bool bLeftLock : {false, true}) {
    for (const FaultCase& c : kFaults) {
      if (c.eKind != FaultCase::full && c.eKind != FaultCase::readOnlyFolder) continue;
      CRDiskFaults faults = FaultsOf(c, lock, 22);  // a blank, a line end and the time
      if (faults.nFreeBytes >= 22) continue;        // room for the whole lock
      SCOPED_TRACE(std::string(c.name) + (bLeftLock ? ", with another's lock there" : ""));
      if (bLeftLock) m_folder.Write("house.__#", "Anna Berg\r\n2026-01-02 03:04:05");
      const auto before = Snapshot(m_folder.Path());
      CVogDoc doc;
      {
        const CRDiskFaultScope scope(faults);
        doc.vTakeLock(project.c_str());
      }
      EXPECT_FALSE(doc.bHoldsLock());
      EXPECT_EQ(Snapshot(m_folder.Path()), before) << "no empty or half-written lock file";
      fs::remove(lock);
    }
  }
}

TEST_F(SaveFaultsTest, APackageThatCannotBeWrittenLeavesThePackageOfThatName) {
  const fs::path temp = m_folder.Path() / "tmp";
  fs::create_directories(temp);
  const CScopedEnv tmpdir("TMPDIR", temp.c_str());
  const fs::path out = m_folder.Path() / "out";
  fs::create_directories(out);
  const std::string package = (out / "house.vgv").string();
  for (const FaultCase& c : kFaults) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    Fill(doc, "packed");
    ASSERT_TRUE(doc.vCreateViewerPackage(package.c_str(), false, false, "").bWritten);
    // What the package's project takes in the work folder before the package
    // is written: the disk fills only while the package takes its place.
    CRDiskFaults measure;
    measure.nFreeBytes = 1LL << 40;
    {
      const CRDiskFaultScope scope(measure);
      ASSERT_TRUE(doc.vCreateViewerPackage(package.c_str(), false, false, "").bWritten);
    }
    // The package as the faulted write finds it: it carries the time it was
    // written, so it is taken after the last write that succeeded.
    const auto before = Snapshot(out);
    const long long nPackage = static_cast<long long>(fs::file_size(package));
    const long long nBefore = (1LL << 40) - measure.nFreeBytes - nPackage;
    CRDiskFaults faults = FaultsOf(c, package, nPackage, nBefore);
    CVogDoc::CRPackageResult result;
    {
      const CRDiskFaultScope scope(faults);
      result = doc.vCreateViewerPackage(package.c_str(), false, false, "");
    }
    EXPECT_FALSE(result.bWritten);
    EXPECT_EQ(Snapshot(out), before) << "the package of that name stays, nothing is left beside it";
    const std::string reason = result.sReason.str();
    EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    EXPECT_NE(reason.find(package), std::string::npos) << "the package the user knows: " << reason;
    EXPECT_TRUE(fs::is_empty(temp)) << "the work folder goes";
    chmod(package.c_str(), 0644);
    fs::remove(package);
  }
}

}  // namespace save_faults_test
