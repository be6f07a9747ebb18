// The cassette list's metal work, served by the loads' metal-work lists.
#pragma once

#include "bracing/cassette_list.h"

class CRCassetteListsFromLoads final : public CRCassetteListServices {
 public:
  CString sListMetalWorkForTrusses(CVogDoc& doc, const CObArray& trusses, const CString& sPrefix) override;
  // The page frame's words wait for the print language file: none yet, so the
  // frame's counts go without a unit word.
  bool bGetFrameLangText(const char* pszKey, CString& sText) override;
};
