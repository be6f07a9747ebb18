// CStdioFile: a text file written line by line (macro text files). It writes
// either to a file on disk (Open) or, given a target, into that file object
// (a CMemFile in tests and for texts built in memory).
#pragma once

#include "platform/file.h"
#include "platform/tstring.h"

class CStdioFile : public CFile {
 public:
  CStdioFile() = default;
  // Writes into the target, which stays the caller's.
  explicit CStdioFile(CFile* pTarget) : m_pTarget(pTarget) {}

  // The text's bytes (UTF-8) as they are; line ends are the caller's "\n".
  void WriteString(const CString& text);
  void Write(const void* lpBuf, UINT nCount) override;

 private:
  CFile* m_pTarget = nullptr;
};
