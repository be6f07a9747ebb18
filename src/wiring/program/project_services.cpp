#include "wiring/program/project_services.h"

#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/design_config.h"
#include "platform/ini.h"
#include "platform/mail.h"
#include "platform/service.h"
#include "services/project/project_archive.h"
#include "services/project/signing.h"
#include "services/project/users.h"

namespace {

// Numbered folder settings: the projects folder and the archive folder.
constexpr short kProjectsFolder = 2;
constexpr short kArchiveFolder = 15;

class CRProgramProjectServices final : public CRDocProjectServices {
 public:
  void vCheckSignatures(CVogDoc& doc) override { ::vCheckSignatures(doc); }
  CString sGetSignedInUser() override {
    if (GetUsersSettings().m_nActive == 0) return CString();
    return GetCurrentUser().m_sUser;
  }
  bool bSignInActive() override { return GetUsersSettings().m_nActive != 0; }
  bool bMailAvailable() override { return ::bMailAvailable(); }
  // The document closed: its folder goes back into its archive (or, for a
  // new project marked for archiving, into the default place).
  bool bArchiveProject(const CString& sFolder, const CString& sName, const CString& sTarget) override {
    return ::bArchiveProject(sFolder, sName, sTarget, false, true, false, sGetProgramIni(),
                             sGetFolderSetting(kProjectsFolder), sGetFolderSetting(kArchiveFolder));
  }
  void vAddIniTrace(const CString& sPath) override { ::vAddIniTrace(sPath); }
  void vEndIniTrace() override { ::vEndIniTrace(); }
  // The project as it was opened is the one its signatures hold for: its
  // fingerprint is taken once, so that the first check after opening finds
  // it unchanged.
  void vAfterOpenChecks(CVogDoc& doc) override {
    // The splice pins the design code does not allow go first.
    vCheckSplicePinTypes(doc, false);
    bProjectChanged(doc);
  }
};

}  // namespace

void vInstallProjectServices() { ProvideService<CRDocProjectServices, CRProgramProjectServices>(); }
