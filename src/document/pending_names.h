// The project's list of truss marks waiting to be read again from their
// exchange files, with the flag that lets the next save skip that once (the
// autosave sets it, so a timed save does not consume the list).
#pragma once

#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CRPendingNames : public CObject {
  DECLARE_DYNCREATE(CRPendingNames)

 public:
  CRPendingNames() = default;

  // Adds the mark unless it is listed (exact comparison).
  void vAdd(const CString& sMark);
  // Removes the mark (exact comparison); false when it was not listed.
  bool bRemove(const CString& sMark);
  bool bContains(const CString& sMark) const;
  // When the first mark is listed, the second is listed too.
  void vCarry(const CString& sFrom, const CString& sTo);
  void vRemoveAll() { m_asNames.RemoveAll(); }
  int nGetCount() const { return static_cast<int>(m_asNames.GetSize()); }
  const CStringArray& GetNames() const { return m_asNames; }

  // The skip-once flag: set before an automatic save, read and cleared by the
  // step that would otherwise work the list off.
  void vSetSkipOnce(bool b) { m_bSkipOnce = b; }
  bool bTakeSkipOnce() {
    const bool b = m_bSkipOnce;
    m_bSkipOnce = false;
    return b;
  }
  bool bGetSkipOnce() const { return m_bSkipOnce; }

 private:
  CStringArray m_asNames;
  bool m_bSkipOnce = false;
};
