/*
 * Puts POSIX file calls behind CFile and gives CMemFile the same interface over a byte vector.
 * Open fills m_fd, on which the reading, writing and seeking methods work; -1 there means closed.
 * Failures of system calls are raised as CFileException, while Open hands them back through
 * pError. Creating, removing, renaming and linking first ask a disk-fault hook, whose non-zero
 * answer takes the place of the system call, and on success they update the kept folder names
 * through vNotePathEntry.
 */
#include "platform/file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/disk_faults.h"
#include "platform/folder_names.h"

CFile::CFile(const CString& path, UINT nOpenFlags) {
  CFileException error;
  if (!Open(path, nOpenFlags, &error)) throw error;
}

CFile::~CFile() {
  if (m_fd >= 0) ::close(m_fd);
}

bool CFile::Open(const CString& path, UINT nOpenFlags, CFileException* pError) {
  // An object can be reused: the file it still holds is closed first, and an error of that close
  // is raised, not put into pError.
  if (m_fd >= 0) Close();
  m_strFileName = path;
  int flags = O_CLOEXEC;
  switch (nOpenFlags & 3) {
    case modeRead:
      flags |= O_RDONLY;
      break;
    case modeWrite:
      flags |= O_WRONLY;
      break;
    default:
      flags |= O_RDWR;
      break;
  }
  if (nOpenFlags & modeCreate) {
    flags |= O_CREAT;
    if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
  }
  int fault = 0;
  // An existing file counts as opened for writing and a missing one as created. A missing file
  // without modeCreate gets no hook, as open itself then fails.
  if ((nOpenFlags & 3) != modeRead) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
      fault = nDiskFaultOnOpenForWrite(path.str());
    else if (nOpenFlags & modeCreate)
      fault = nDiskFaultOnCreate(path.str());
  }
  const int fd = fault ? -1 : ::open(path.c_str(), flags, 0666);
  // The hook's number goes into errno, so a simulated failure takes the same path below as a real
  // one.
  if (fault) errno = fault;
  if (fd < 0) {
    if (pError) *pError = CFileException(CFileException::OsErrorToCause(errno), errno, path);
    return false;
  }
  // Noted before the lock is tried, because the file exists from here on even if the lock is
  // refused. Noting a name already listed changes nothing.
  if (flags & O_CREAT) vNotePathEntry(path.str(), true);
  // Exclusive sharing: another holder of the file makes the open fail rather than wait.
  if ((nOpenFlags & 0x70) == shareExclusive && (nOpenFlags & 0x70) != 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Kept before close, which may overwrite errno.
      const int err = errno;
      ::close(fd);
      if (pError) *pError = CFileException(CFileException::sharingViolation, err, path);
      return false;
    }
  }
  m_fd = fd;
  return true;
}

void CFile::Close() {
  if (m_fd < 0) return;
  const int fd = m_fd;
  // Cleared before the close, so that when the close fails and raises, the destructor does not
  // close the same number again.
  m_fd = -1;
  if (::close(fd) != 0) ThrowOsError(errno);
}

void CFile::Abort() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
}

void CFile::ThrowOsError(int err) const {
  throw CFileException(CFileException::OsErrorToCause(err), err, m_strFileName);
}

// Repeats short reads until nCount bytes are there, so a smaller answer means the end of the file
// was reached. A signal (EINTR) only restarts the read.
UINT CFile::Read(void* lpBuf, UINT nCount) {
  auto* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    const ssize_t n = ::read(m_fd, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    if (n == 0) break;
    done += static_cast<UINT>(n);
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  const auto* p = static_cast<const char*>(lpBuf);
  int fault = 0;
  // The hook says how many bytes may still go out. With nCount 100 and an answer of 60, the first
  // 60 bytes are really written and then the fault is raised, which leaves a partly written file
  // as a full disk would.
  const UINT nWritable = static_cast<UINT>(nDiskFaultWritable(nCount, &fault));
  UINT done = 0;
  while (done < nWritable) {
    const ssize_t n = ::write(m_fd, p + done, nWritable - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowOsError(errno);
    }
    done += static_cast<UINT>(n);
  }
  if (nWritable < nCount) ThrowOsError(fault);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // Whatever is neither begin nor current counts from the end.
  const int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
  const off_t r = ::lseek(m_fd, static_cast<off_t>(lOff), whence);
  if (r < 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetPosition() const {
  const off_t r = ::lseek(m_fd, 0, SEEK_CUR);
  if (r < 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(r);
}

ULONGLONG CFile::GetLength() const {
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) ThrowOsError(errno);
  return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG len) {
  if (::ftruncate(m_fd, static_cast<off_t>(len)) != 0) ThrowOsError(errno);
}

void CFile::Flush() {
  // EINVAL is passed over because fsync reports it for descriptors that cannot be synced, such as
  // pipes. A closed file is left alone without an error.
  if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL) ThrowOsError(errno);
}

CString CFile::GetFileName() const {
  const std::string& s = m_strFileName.str();
  // Takes both separators, since the path may be in either form: "a\b/c.txt" gives "c.txt". A path
  // without one is returned whole.
  const size_t slash = s.find_last_of("/\\");
  return CString(slash == std::string::npos ? s : s.substr(slash + 1));
}

namespace {

// Does for the static helpers, which have no object, what ThrowOsError does for an open file; the
// caller picks the path to be named.
[[noreturn]] void vThrowPathError(int err, const CString& path) {
  throw CFileException(CFileException::OsErrorToCause(err), err, path);
}

}  // namespace

void CFile::Remove(const CString& path) {
  if (const int fault = nDiskFaultOnRemove(path.str())) vThrowPathError(fault, path);
  if (::unlink(path.c_str()) != 0) vThrowPathError(errno, path);
  vNotePathEntry(path.str(), false);
}

void CFile::Rename(const CString& oldPath, const CString& newPath) {
  if (const int fault = nDiskFaultOnRename(oldPath.str(), newPath.str())) vThrowPathError(fault, oldPath);
  if (::rename(oldPath.c_str(), newPath.c_str()) != 0) vThrowPathError(errno, oldPath);
  // The old name is taken out before the new one is put in. When both paths are the same, the name
  // thus stays listed; the other order would lose it.
  vNotePathEntry(oldPath.str(), false);
  vNotePathEntry(newPath.str(), true);
}

void CFile::Link(const CString& existingPath, const CString& newPath) {
  // Errors name the new path, as that is the entry which could not be made.
  if (const int fault = nDiskFaultOnLink(existingPath.str(), newPath.str())) vThrowPathError(fault, newPath);
  if (::link(existingPath.c_str(), newPath.c_str()) != 0) vThrowPathError(errno, newPath);
  vNotePathEntry(newPath.str(), true);
}

void CFile::Replace(const CString& newFile, const CString& target) {
  // The file keeps the permissions of the one it replaces; a new one is
  // readable by all, not private as a temporary file.
  struct stat st {};
  // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640. They are set
  // before the rename, so the target does not first appear with the temporary file's permissions.
  const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  ::chmod(newFile.c_str(), mode);
  Rename(newFile, target);
}

void CFile::Copy(const CString& from, const CString& to) {
  try {
    CFile source(from, modeRead | typeBinary);
    CFile copy(to, modeCreate | modeWrite | typeBinary);
    // Copies in pieces of 65536 bytes: a file of 150000 goes as 65536, 65536 and 18928, and the
    // next Read answers 0 and ends the loop.
    std::vector<char> buffer(1 << 16);
    while (const UINT n = source.Read(buffer.data(), static_cast<UINT>(buffer.size()))) copy.Write(buffer.data(), n);
    copy.Flush();
    // Closed explicitly because Close raises a failure, while the destructor would drop it and
    // leave a bad copy in place.
    copy.Close();
  } catch (const CException&) {
    ::unlink(to.c_str());
    // Both files are already closed here, as their objects ended with the try block. The kept
    // names must lose the entry too.
    vNotePathEntry(to.str(), false);
    throw;
  }
}

int CFile::ReadOnlyError(const CString& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  if (bDiskFaultReadOnlyFile(path.str())) return EACCES;
  // No write permission for anybody marks the file read-only, also for the superuser.
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return EACCES;
  // The mode bits come first because access grants writing to the superuser even on a file with
  // mode 0444. What is left for access are other owners and read-only file systems.
  return ::access(path.c_str(), W_OK) != 0 ? errno : 0;
}

bool CFile::IsReadOnly(const CString& path) { return ReadOnlyError(path) != 0; }

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // Seek may have put the position past the end; the comparison then gives 0 instead of letting
  // the unsigned subtraction wrap. With 10 bytes and position 8, a request for 4 copies 2.
  const size_t avail = m_pos < m_data.size() ? m_data.size() - m_pos : 0;
  const size_t n = nCount < avail ? nCount : avail;
  if (n) std::memcpy(lpBuf, m_data.data() + m_pos, n);
  m_pos += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  const auto* p = static_cast<const BYTE*>(lpBuf);
  if (m_pos == m_data.size()) {
    // Appending, the usual case: no zero fill before the copy.
    m_data.insert(m_data.end(), p, p + nCount);
  } else {
    // Overwrites in place and grows only by what sticks out: 10 bytes, position 8 and 4 new bytes
    // give 12. From position 15 the size becomes 19, and bytes 10 to 14 are zero.
    if (m_pos + nCount > m_data.size()) m_data.resize(m_pos + nCount);
    if (nCount) std::memcpy(m_data.data() + m_pos, p, nCount);
  }
  m_pos += nCount;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base =
      nFrom == begin ? 0 : (nFrom == current ? static_cast<LONGLONG>(m_pos) : static_cast<LONGLONG>(m_data.size()));
  const LONGLONG target = base + lOff;
  // Only a position before the start is refused. One past the end is kept, and the data does not
  // grow until something is written.
  if (target < 0) throw CFileException(CFileException::badSeek, 0, CString("memory file"));
  m_pos = static_cast<size_t>(target);
  return m_pos;
}

void CMemFile::SetLength(ULONGLONG len) {
  // Growing fills with zeros; shrinking pulls a position beyond the new end back to it.
  m_data.resize(static_cast<size_t>(len));
  if (m_pos > m_data.size()) m_pos = m_data.size();
}
