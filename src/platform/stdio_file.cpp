/*
 * Passes text as raw bytes through the virtual Write, which picks the target or the disk file.
 */
#include "platform/stdio_file.h"

#include <string>

void CStdioFile::WriteString(const CString& text) {
  const std::string& s = text.str();
  Write(s.data(), static_cast<UINT>(s.size()));
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (m_pTarget)
    m_pTarget->Write(lpBuf, nCount);
  else
    CFile::Write(lpBuf, nCount);
}
