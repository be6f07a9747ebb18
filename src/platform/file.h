// Binary files: CFile over the operating system's file, CMemFile over memory.
// Paths are UTF-8; a path stored with backslashes must be converted with
// sNativePath (platform/paths.h) before it is opened.
#pragma once

#include <vector>

#include "platform/exceptions.h"
#include "platform/tstring.h"

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  // Opens at once; raises CFileException on failure.
  CFile(const CString& path, UINT nOpenFlags);
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  // False (and the cause in *pError) when the file cannot be opened.
  virtual bool Open(const CString& path, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual void Close();
  virtual void Abort();  // closes without raising
  bool IsOpen() const { return m_fd >= 0; }

  // Reads up to nCount bytes; answers how many were read (0 at the end).
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  void SeekToBegin() { Seek(0, begin); }
  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG len);
  virtual void Flush();

  const CString& GetFilePath() const { return m_strFileName; }
  CString GetFileName() const;

  // File-system helpers that raise CFileException on failure.
  static void Remove(const CString& path);
  static void Rename(const CString& oldPath, const CString& newPath);
  // A second name for an existing file (a hard link); newPath must not exist.
  static void Link(const CString& existingPath, const CString& newPath);
  // Renames a file written apart over the target, giving it the target's
  // permissions (or 0644 when there is no target).
  static void Replace(const CString& newFile, const CString& target);
  // Writes a copy of a file (made or emptied) and syncs it; a copy cut short
  // is removed.
  static void Copy(const CString& from, const CString& to);
  // An existing file this user may not write, or that nobody may write (a
  // file marked read-only, which is left alone even by the superuser).
  static bool IsReadOnly(const CString& path);
  // Why such a file may not be written (EACCES, EROFS ...); 0 when it may,
  // or when there is no such file.
  static int ReadOnlyError(const CString& path);

 protected:
  [[noreturn]] void ThrowOsError(int err) const;

  int m_fd = -1;
  CString m_strFileName;
};

// A file in memory: undo snapshots and tests write and read archives through it.
class CMemFile : public CFile {
 public:
  CMemFile() = default;
  explicit CMemFile(std::vector<BYTE> data) : m_data(std::move(data)) {}

  bool Open(const CString&, UINT, CFileException* = nullptr) override { return true; }
  void Close() override {}
  void Abort() override {}
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetPosition() const override { return m_pos; }
  ULONGLONG GetLength() const override { return m_data.size(); }
  void SetLength(ULONGLONG len) override;
  void Flush() override {}

  const std::vector<BYTE>& Data() const { return m_data; }
  std::vector<BYTE> Detach() {
    m_pos = 0;
    return std::move(m_data);
  }

 private:
  std::vector<BYTE> m_data;
  size_t m_pos = 0;
};
