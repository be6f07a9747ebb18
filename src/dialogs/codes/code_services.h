// The design codes' side of the services the lower libraries wait for: the
// document's code names and code-file path, the trusses' code defaults. The
// composition root installs one of each (src/wiring).
#pragma once

#include "document/doc_services.h"
#include "truss/truss_services.h"

class CRDesignCodesForDocument final : public CRDocDesignCodeServices {
 public:
  CString sGetCodeName(int nCode) override;
  CString sGetCodeFilePath(const CVogDoc& doc) override;
  int nCodeFromName(const CString& sName) override;
};

class CRDesignCodesForTrusses final : public CRTrussCodeServices {
 public:
  short nDefaultBuildingType(const CVogDoc* pDoc) override;
  int nDefaultSnowDuration(const CVogDoc* pDoc) override;
  int nDefaultWindDuration(const CVogDoc* pDoc) override;
};
