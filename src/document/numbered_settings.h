// Numbered workstation settings, addressed by (type, number), and the program INI.
//
// Only what the document reads is here yet, answering the settings' defaults;
// the full table with its INI sections, keys and setup-first rules comes with
// the numbered-settings work.
#pragma once

#include "platform/tstring.h"

void vGetSettingString(short nType, short nNumber, CString& sText);
int nGetSetting(short nType, short nNumber);
void vSetSettingString(short nType, short nNumber, const CString& sText);

// The program INI ("ZuzUdezuv.ini" unless the setup INI names another; the
// application shell resolves it).
CString sGetProgramIni();
