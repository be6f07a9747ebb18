// Faults of the disk, made on purpose. The program's own writes (CFile, the
// temporary files made beside a target, the atomic writes of settings files,
// renames, removals and links) ask the faults in force before they touch the
// disk, so a test drives a save through a disk that fills in the middle of a
// file, a folder or a file that takes no writes, or a rename that fails,
// without mounting anything and whoever runs it (the superuser writes into
// read-only folders all the same). The program itself puts none in force:
// every question then answers "no fault".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One step by which the safe write (bWriteFileAtomic) puts a file on the disk
// for good. A test replays them to see what a crash between any two of them
// would leave: data not flushed may be lost or torn, a rename not followed by a
// flush of its folder may be undone.
struct CRDiskStep {
  enum EKind { kWrite, kSyncFile, kRename, kSyncFolder };
  EKind eKind = kWrite;
  std::string path;    // the file written or flushed, the rename's source, the folder flushed
  std::string target;  // the rename's target
  std::string bytes;   // what the write put in the file
};

struct CRDiskFaults {
  // Bytes the disk still takes, counted down by every write; a write beyond
  // them puts what fits and then fails with ENOSPC. Negative: no limit.
  // Removing a file gives nothing back.
  long long nFreeBytes = -1;
  // Folders in which no file may be made, removed or renamed (EACCES).
  std::vector<std::string> readOnlyFolders;
  // Files that may not be opened for writing (EACCES) and count as read-only.
  std::vector<std::string> readOnlyFiles;
  // Renames onto these paths fail with EIO.
  std::vector<std::string> failingRenames;
  // Hard links fail with EPERM, as on a file system that has none.
  bool bNoHardLinks = false;
  // Flushing a folder fails with EIO.
  bool bFailingFolderSyncs = false;
  // When set, the safe write's steps are appended here (native paths).
  std::vector<CRDiskStep>* pSteps = nullptr;
};

// Puts the faults in force for the life of the scope (the object is read, and
// its free bytes counted down, while in force); the previous ones come back.
class CRDiskFaultScope {
 public:
  explicit CRDiskFaultScope(CRDiskFaults& faults);
  ~CRDiskFaultScope();
  CRDiskFaultScope(const CRDiskFaultScope&) = delete;
  CRDiskFaultScope& operator=(const CRDiskFaultScope&) = delete;

 private:
  CRDiskFaults* m_pPrevious;
};

// The questions the file layer asks, with native paths. Each answers 0 to go
// on, or the error number the operation fails with.
// Making a new file or folder at the path.
int nDiskFaultOnCreate(const std::string& path);
// Opening an existing file for writing.
int nDiskFaultOnOpenForWrite(const std::string& path);
// How many of nBytes a write may put on the disk (counted as written); when
// fewer, *pError is the error the rest fails with.
size_t nDiskFaultWritable(size_t nBytes, int* pError);
int nDiskFaultOnRename(const std::string& from, const std::string& to);
int nDiskFaultOnRemove(const std::string& path);
int nDiskFaultOnLink(const std::string& existing, const std::string& link);
// A step of the safe write, recorded when the faults in force ask for it; the
// answer is the error a folder's flush fails with (other steps: 0).
int nDiskFaultOnStep(CRDiskStep::EKind eKind, const std::string& path, const std::string& target = std::string(),
                     std::string_view bytes = std::string_view());
// True when a fault in force makes the file read-only.
bool bDiskFaultReadOnlyFile(const std::string& path);
