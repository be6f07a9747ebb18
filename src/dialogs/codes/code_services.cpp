#include "dialogs/codes/code_services.h"

#include "dialogs/codes/code_data_exchange.h"

#include "dialogs/codes/code_files.h"
#include "dialogs/codes/design_codes.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "truss/truss_services.h"

namespace {

class CRDesignCodesForDocument final : public CRDocDesignCodeServices {
 public:
  CString sGetCodeName(int nCode) override { return ::sGetCodeName(nCode); }
  CString sGetCodeFilePath(const CVogDoc& doc) override { return doc.sGetCodeFilePath(); }
  int nCodeFromName(const CString& sName) override { return ::nCodeFromName(sName); }
};

class CRDesignCodesForTrusses final : public CRTrussCodeServices {
 public:
  short nDefaultBuildingType() override { return nGetDefaultBuildingType(); }
  int nDefaultSnowDuration() override { return nGetDefaultSnowDuration(); }
  int nDefaultWindDuration() override { return nGetDefaultWindDuration(); }
};

CRDesignCodesForDocument g_codesForDocument;
CRDesignCodesForTrusses g_codesForTrusses;

}  // namespace

void vInstallDesignCodeServices() {
  TRService<CRDocDesignCodeServices>::Set(&g_codesForDocument);
  TRService<CRTrussCodeServices>::Set(&g_codesForTrusses);
  vInstallCodeExchangeServices();
}
