// The per-user key store that takes the place of the registry.
//
// Values live in "registry.ini" in the INI folder (sGetIniFolder): one section
// per key, named by the key path under the current user ("Software\Oxel\Export"),
// one entry per value name. The file is written like every INI file (atomically).
#pragma once

#include "platform/tstring.h"

// Writes the text as value `valueName` of the key "Software\Oxel\" + subKey; true
// on success. A key or value name that the store cannot hold (a line end, "]" in
// the key, "=" in the name) gives false and writes nothing.
bool bWriteRegString(const CString& subKey, const CString& valueName, const CString& text);
// The value, or the default when the key or value is missing.
CString sReadRegString(const CString& subKey, const CString& valueName, const CString& def = CString());

// The store's file name in the INI folder.
inline constexpr const char* kRegistryIni = "registry.ini";
