#include "platform/exceptions.h"

#include <cerrno>
#include <cstring>

bool CArchiveException::GetErrorMessage(CString& text) const {
  static const char* const kCauses[] = {
      "no error",
      "unknown archive error",
      "archive is read-only",
      "unexpected end of data",
      "archive is write-only",
      "invalid object reference",
      "unknown or unexpected class",
      "unsupported class version",
      "archive buffer full",
  };
  const char* cause = (m_cause >= 0 && m_cause <= bufferFull) ? kCauses[m_cause] : kCauses[1];
  text = cause;
  if (!m_strDetail.IsEmpty()) text += CString(": ") + m_strDetail;
  if (!m_strFileName.IsEmpty()) text += CString(" (") + m_strFileName + ")";
  return true;
}

int CFileException::OsErrorToCause(int err) {
  switch (err) {
    case 0:
      return none;
    case ENOENT:
      return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
      return badPath;
    case EMFILE:
    case ENFILE:
      return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return accessDenied;
    case EBUSY:
      return sharingViolation;
    case ENOSPC:
    case EDQUOT:
      return diskFull;
    case ESPIPE:
      return badSeek;
    case EIO:
      return hardIO;
    default:
      return genericException;
  }
}

bool CFileException::GetErrorMessage(CString& text) const {
  text.Format("%s: %s", m_strFileName.IsEmpty() ? "file" : m_strFileName.c_str(),
              m_lOsError ? std::strerror(static_cast<int>(m_lOsError)) : "file error");
  if (!m_strDetail.IsEmpty()) text += CString(" (") + m_strDetail + ")";
  return true;
}
