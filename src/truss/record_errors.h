// A record that fails to read says which record it was: an archive error
// raised while a record class reads itself comes out with the class's name in
// front of its reason ("CRDimensions: the file ends early"), so a damaged
// project names the record it broke in.
#pragma once

#include <cstring>

#include "platform/archive.h"
#include "platform/exceptions.h"

template <class F>
void vReadNamed(CArchive& ar, const char* pszClassName, F serialize) {
  if (ar.IsStoring()) {
    serialize();
    return;
  }
  try {
    serialize();
  } catch (const CArchiveException& e) {
    if (std::strstr(e.what(), pszClassName)) throw;
    throw CArchiveException(e.m_cause, CString::Formatted("%s: %s", pszClassName, e.what()), e.m_strFileName);
  }
}
