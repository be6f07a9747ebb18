#include "document/numbered_settings.h"

#include "util/host.h"

void vGetSettingString(short, short, CString& sText) {
  // Text settings (1, 12) and (1, 13) default to the empty text.
  sText.Empty();
}

// Nothing is kept yet: the settings answer their defaults.
void vSetSettingString(short, short, const CString&) {}

int nGetSetting(short nType, short nNumber) {
  if (nType == 5 && nNumber == 53) return 10;  // undo depth
  if (nType == 5 && nNumber == 54) return 1;   // undo switch
  return 0;
}

CString sGetProgramIni() { return GetAppIniNames().m_sIniPath; }
