#include "platform/registry.h"

#include "platform/ini.h"

namespace {

CString KeyPath(const CString& subKey) { return CString("Software\\Oxel\\") + subKey; }

}  // namespace

// Values are written in double quotes, which reading takes off again, so blanks
// at either end and quotes of the text itself survive.
bool bWriteRegString(const CString& subKey, const CString& valueName, const CString& text) {
  return bWriteIniString(KeyPath(subKey), valueName, "\"" + text + "\"", kRegistryIni);
}

CString sReadRegString(const CString& subKey, const CString& valueName, const CString& def) {
  return sGetIniString(KeyPath(subKey), valueName, def, kRegistryIni);
}
