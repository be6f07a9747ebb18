#include "util/host.h"

#include <mutex>

namespace {

std::mutex g_namesMutex;
CRAppIniNames g_names;

CRDefaultDocServices g_noDoc;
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
