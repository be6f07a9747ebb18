// The framework's document base: what the archive and the views need of a document.
#pragma once

#include "platform/object.h"
#include "platform/tstring.h"

class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
};

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)

 public:
  CDocument() = default;

  virtual void SetTitle(const CString& title) { m_strTitle = title; }
  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetPathName(const CString& path, bool bAddToMRU = true);
  const CString& GetPathName() const { return m_strPathName; }
  virtual bool IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(bool bModified = true) { m_bModified = bModified; }
  virtual void DeleteContents() {}

  // The file version that the read or write in progress uses; every Serialize
  // of a model class gates its fields on it (kept here so that the archive can
  // hand it to classes that know nothing of the project document).
  short m_nVerToLoad = 0;
  // The version of the file as it was read.
  short m_nVerLoaded = 0;

 protected:
  CString m_strTitle;
  CString m_strPathName;
  bool m_bModified = false;
};
