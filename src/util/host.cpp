#include "util/host.h"

#include <mutex>

namespace {

std::mutex g_namesMutex;
CRAppIniNames g_names;

CRDefaultDocServices g_noDoc;

}  // namespace

void vSetAppIniNames(const CRAppIniNames& names) {
  std::lock_guard lock(g_namesMutex);
  g_names = names;
}

CRAppIniNames GetAppIniNames() {
  std::lock_guard lock(g_namesMutex);
  return g_names;
}

CRDocServices& DocServices() {
  CRDocServices* pServices = TRService<CRDocServices>::Get();
  return pServices ? *pServices : g_noDoc;
}
