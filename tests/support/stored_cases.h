// Tables of stored-form cases: bytes written field by field (CRStoredBytes),
// read into a new object of the class at the case's file version, the values
// checked, and the object written back at the same version, which must give
// the same bytes (unless the case says that version changes them).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"
#include "support/stored_fields.h"

struct CRStoredCase {
  std::string name;
  int nVersion;
  std::function<void(CRStoredBytes&)> write;  // the stored form, field by field
  std::function<CObject*()> make;             // the object read into
  std::function<void(CObject&)> expect;       // the values that must come out
  bool bWritesBack = true;                    // written again it gives the same bytes
};

// The bytes our own writer gives a record at a file version (the model's
// records that a record under test embeds: display settings, layer tables).
template <class T>
std::vector<BYTE> ModelBytes(T& record, int v) {
  CDocument doc;
  doc.m_nVerToLoad = static_cast<short>(v);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    record.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

template <class T>
T& StoredAs(CObject& o) {
  return dynamic_cast<T&>(o);
}

// Reads the case's bytes into a new object with the document at the case's
// version; the whole record is read, nothing is left.
inline void vRunStoredCase(const CRStoredCase& c, CDocument& doc) {
  SCOPED_TRACE(c.name);
  CRStoredBytes bytes(c.nVersion);
  c.write(bytes);
  std::unique_ptr<CObject> pObj(c.make());
  doc.m_nVerToLoad = static_cast<short>(c.nVersion);
  {
    CMemFile file(bytes.Bytes());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    ASSERT_NO_THROW(pObj->Serialize(ar));
    EXPECT_EQ(ar.GetRemaining(), 0u) << "the whole record is read";
  }
  c.expect(*pObj);
  if (!c.bWritesBack) return;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    ar.m_pDocument = &doc;
    pObj->Serialize(ar);
    ar.Close();
  }
  EXPECT_EQ(out.Detach(), bytes.Bytes()) << "written back as stored";
}

// Every shorter piece of the case's bytes fails to read with an archive
// exception whose text names the class (or a read past the end), never
// anything else.
inline void vExpectTruncationsFail(const CRStoredCase& c, CDocument& doc) {
  SCOPED_TRACE(c.name + " truncated");
  CRStoredBytes bytes(c.nVersion);
  c.write(bytes);
  const std::vector<BYTE>& all = bytes.Bytes();
  for (size_t n = 0; n < all.size(); ++n) {
    std::unique_ptr<CObject> pObj(c.make());
    doc.m_nVerToLoad = static_cast<short>(c.nVersion);
    CMemFile file(std::vector<BYTE>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    EXPECT_THROW(pObj->Serialize(ar), CArchiveException) << n << " of " << all.size() << " bytes";
  }
}
