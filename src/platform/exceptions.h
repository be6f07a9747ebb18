// The framework's exception family. Exceptions are thrown by value and caught
// by reference; every one carries a text that says what went wrong.
#pragma once

#include <exception>
#include <string>

#include "platform/tstring.h"

class CException : public std::exception {
 public:
  CException() = default;
  explicit CException(CString detail) : m_strDetail(std::move(detail)) {}
  const char* what() const noexcept override { return m_strDetail.c_str(); }
  // The text shown to users and written to the log.
  virtual bool GetErrorMessage(CString& text) const {
    text = m_strDetail;
    return !text.IsEmpty();
  }

 protected:
  CString m_strDetail;
};

// An index or argument outside what the callee accepts.
class CInvalidArgException : public CException {
 public:
  using CException::CException;
};

class CNotSupportedException : public CException {
 public:
  using CException::CException;
};

class CMemoryException : public CException {
 public:
  using CException::CException;
};

// Thrown by dialog data validation after it has told the user what is wrong.
class CUserException : public CException {
 public:
  using CException::CException;
};

class CArchiveException : public CException {
 public:
  enum {
    none,
    genericException,
    readOnly,
    endOfFile,
    writeOnly,
    badIndex,
    badClass,
    badSchema,
    bufferFull,
  };
  CArchiveException(int cause, CString detail, CString fileName = CString())
      : CException(std::move(detail)), m_cause(cause), m_strFileName(std::move(fileName)) {}
  bool GetErrorMessage(CString& text) const override;

  int m_cause;
  CString m_strFileName;
};

class CFileException : public CException {
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile,
  };
  CFileException() = default;
  CFileException(int cause, long osError, CString fileName)
      : CException(), m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {}
  // Maps an errno value to a cause.
  static int OsErrorToCause(int err);
  bool GetErrorMessage(CString& text) const override;

  int m_cause = none;
  long m_lOsError = 0;
  CString m_strFileName;
};
