#include "util/host.h"

#include <mutex>

namespace {

std::mutex g_namesMutex;
CRAppIniNames g_names;

// Before the document subsystem is there: no document, empty settings.
class CRNoDocServices : public CRDocServices {
 public:
  CDocument* pGetCurrentDoc() override { return nullptr; }
  CString sGetProjectDir(CDocument*) override { return CString(); }
  CString sGetProjectName(CDocument*) override { return CString(); }
  short nGetCommonShort(const CDocument*, int) override { return 0; }
  int nGetDesignCode(const CDocument*) override { return 0; }
  int nGetLoadUnit(CDocument*) override { return 0; }
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int) override { return CString(); }
  void vGetSettingString(int, int, CString& sValue) override { sValue.Empty(); }
  void vSetSettingString(int, int, const CString&) override {}
};

CRNoDocServices g_noDoc;
CRDocServices* g_pDocServices = nullptr;

}  // namespace

void vSetAppIniNames(const CRAppIniNames& names) {
  std::lock_guard lock(g_namesMutex);
  g_names = names;
}

CRAppIniNames GetAppIniNames() {
  std::lock_guard lock(g_namesMutex);
  return g_names;
}

CRDocServices* pSetDocServices(CRDocServices* pServices) {
  CRDocServices* pPrevious = g_pDocServices;
  g_pDocServices = pServices;
  return pPrevious;
}

CRDocServices& DocServices() { return g_pDocServices ? *g_pDocServices : g_noDoc; }
