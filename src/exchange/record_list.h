// The layout the record lists of a truss definition share (dead loads, live
// loads, bracing, dimensions): records in order, each with a kind first, an
// active flag, and a default-form flag that says the list still holds the
// program's default set (it is exchanged with the design program in its short
// form and not read back). The default-form flag is not stored.
//
// The records are held by value: a list owns them, copies copy them, and a
// list of a truss definition is one allocation however many records it holds.
#pragma once

#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/object.h"

// An int member stored as a field of the type STORED: BYTE, WORD (unsigned)
// or short (signed); read back through that type.
template <class STORED>
void vSerializeIntAs(CArchive& ar, int& n) {
  if (ar.IsStoring()) {
    ar << static_cast<STORED>(n);
  } else {
    STORED stored = 0;
    ar >> stored;
    n = stored;
  }
}

template <class RECORD>
class CRRecordList : public CObject {
 public:
  int nGetCount() const { return static_cast<int>(m_aRecords.size()); }
  // Record i; outside the list raises CInvalidArgException.
  const RECORD& GetAt(int i) const { return m_aRecords[nCheck(i)]; }
  RECORD& GetAt(int i) { return m_aRecords[nCheck(i)]; }
  const std::vector<RECORD>& Records() const { return m_aRecords; }

  // Deletes all records.
  void vRemoveAll() { m_aRecords.clear(); }
  // Some record has that kind.
  bool bHasKind(int nKind) const { return pFindKind(nKind) != nullptr; }
  // Kind of record i; 0 outside the list.
  int nGetKindAt(int i) const { return i >= 0 && i < nGetCount() ? m_aRecords[static_cast<size_t>(i)].m_nKind : 0; }
  // The first record of the kind, or null.
  const RECORD* pFindKind(int nKind) const {
    for (const RECORD& r : m_aRecords)
      if (r.m_nKind == nKind) return &r;
    return nullptr;
  }
  RECORD* pFindKind(int nKind) {
    for (RECORD& r : m_aRecords)
      if (r.m_nKind == nKind) return &r;
    return nullptr;
  }

  // The field of the first record of the kind; a value-initialised one (0,
  // an empty text) when no record has the kind.
  template <class FIELD>
  FIELD FieldOfKind(int nKind, FIELD RECORD::*pField) const {
    const RECORD* p = pFindKind(nKind);
    return p ? p->*pField : FIELD();
  }
  // Sets the field of every record of the kind.
  template <class FIELD, class VALUE>
  void vSetFieldOfKind(int nKind, FIELD RECORD::*pField, const VALUE& value) {
    for (RECORD& r : m_aRecords)
      if (r.m_nKind == nKind) r.*pField = value;
  }

  bool bIsActive() const { return m_bActive != 0; }
  void vSetActive(bool b) { m_bActive = b ? 1 : 0; }
  bool bIsDefaultForm() const { return m_bDefaultForm != 0; }
  void vSetDefaultForm(bool b) { m_bDefaultForm = b ? 1 : 0; }

  int m_bActive = 1;
  int m_bDefaultForm = 1;

 protected:
  size_t nCheck(int i) const {
    if (i < 0 || i >= nGetCount())
      throw CInvalidArgException(CString::Formatted("record %d outside a list of %d", i, nGetCount()));
    return static_cast<size_t>(i);
  }

  // Reads the 16-bit count and that many records (each reading itself);
  // the count is checked against what is left of the file first.
  void vReadRecords(CArchive& ar, WORD nCount, ULONGLONG nMinRecordBytes) {
    ar.CheckCount(nCount, nMinRecordBytes);
    m_aRecords.clear();
    m_aRecords.resize(nCount);
    for (RECORD& r : m_aRecords) r.Serialize(ar);
  }
  // The active flag as one byte.
  void vSerializeFlagByte(CArchive& ar, int& nFlag) { vSerializeIntAs<BYTE>(ar, nFlag); }

  std::vector<RECORD> m_aRecords;
};
