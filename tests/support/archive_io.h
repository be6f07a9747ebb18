// Writing and reading archives in memory with a document at a chosen file version.
#pragma once

#include <functional>
#include <vector>

#include "platform/archive.h"
#include "platform/document.h"
#include "platform/file.h"

// Runs a caller's write or read function on an in-memory archive tied to a document whose file
// version is set first, so version gates can be tested without files. The document keeps that
// version afterwards.
inline std::vector<BYTE> StoreWith(CDocument& doc, short nVersion, const std::function<void(CArchive&)>& write) {
  doc.m_nVerToLoad = nVersion;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    write(ar);
    ar.Close();
  }
  // The bytes are taken only after the archive has been closed, since it may still buffer some
  // until then.
  return file.Detach();
}

inline void LoadWith(CDocument& doc, short nVersion, std::vector<BYTE> bytes,
                     const std::function<void(CArchive&)>& read) {
  doc.m_nVerToLoad = nVersion;
  CMemFile file(std::move(bytes));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  read(ar);
}

inline std::vector<BYTE> StoreAt(short nVersion, const std::function<void(CArchive&)>& write) {
  CDocument doc;
  return StoreWith(doc, nVersion, write);
}

inline void LoadAt(short nVersion, std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read) {
  CDocument doc;
  LoadWith(doc, nVersion, std::move(bytes), read);
}
