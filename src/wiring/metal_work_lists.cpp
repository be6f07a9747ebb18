/*
 * Hands the cassette list's metal-work request to the free list function and declines every frame
 * text, leaving sText untouched.
 */
#include "wiring/metal_work_lists.h"

#include "loads/metal_work_lists.h"

CString CRCassetteListsFromLoads::sListMetalWorkForTrusses(CVogDoc& doc, const CObArray& trusses,
                                                           const CString& sPrefix) {
  return ::sListMetalWorkForTrusses(doc, trusses, false, sPrefix);
}

bool CRCassetteListsFromLoads::bGetFrameLangText(const char*, CString&) { return false; }
