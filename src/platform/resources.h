// The string catalogue: every message, caption and format the program shows,
// by number. It takes the place of the resource library of the original
// platform: a UTF-8 text file installed beside the program, one entry a line:
//
//   <id><TAB><text>      text with C escapes (\n \t \\ \")
//   # comment
//
// A resource library name such as "ZuzUdezuv_SA.dll" names the catalogue with
// the same stem and the extension ".lang".
#pragma once

#include "platform/tstring.h"

// The catalogue text of an id, or nullptr when the catalogue has none. When no
// catalogue was loaded yet, the one named by $TEGVALD_CATALOGUE, else the default
// catalogue beside the program, is loaded first.
const char* pszGetCatalogueText(UINT nID);

// Loads (replaces) the catalogue from a file. False when the file cannot be read.
bool bLoadCatalogue(const CString& path);

// The catalogue file that stands for a resource library name: the program
// folder, the name's stem and ".lang" ("ZuzUdezuv_SA.dll" -> ".../ZuzUdezuv_SA.lang").
CString sCatalogueFileFor(const CString& libraryName);

// The default resource library name.
inline constexpr const char* kDefaultResourceLibrary = "ZuzUdezuv_SA.dll";

// The folder of the running program, with a trailing '/'.
CString sGetProgramFolder();
