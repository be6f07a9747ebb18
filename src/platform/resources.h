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

#include <string>

#include "platform/tstring.h"

// The catalogue text of an id, or nullptr when the catalogue has none. When no
// catalogue was loaded yet, the one named by $TEGVALD_CATALOGUE, else the default
// catalogue beside the program, is loaded first. The text stays valid for the
// life of the program, also when the catalogue is loaded again.
const char* pszGetCatalogueText(UINT nID);

// The kinds of argument a printf format takes, in order: 'i' an int (or
// smaller), 'l' a 64-bit integer, 'f' a double, 's' a text. False when the
// format holds a conversion the program never passes (%n, %p, %ls, ...).
bool bFormatArgKinds(const char* pszFormat, std::string& kinds);

// The catalogue text of an id used as a printf format whose arguments are of
// the kinds given: the text when its conversions take exactly those, else the
// id written as text, so a damaged or mistranslated entry can never make
// formatting read an argument that is not there.
CString sGetCatalogueFormat(UINT nID, const char* pszKinds);

// Loads (replaces) the catalogue from a file. False when the file cannot be read.
// The entries the program uses as formats are checked against their arguments
// here; a bad one is replaced by its id and reported on standard error.
bool bLoadCatalogue(const CString& path);

// The catalogue file that stands for a resource library name: the program
// folder, the name's stem and ".lang" ("ZuzUdezuv_SA.dll" -> ".../ZuzUdezuv_SA.lang").
CString sCatalogueFileFor(const CString& libraryName);

// The default resource library name.
inline constexpr const char* kDefaultResourceLibrary = "ZuzUdezuv_SA.dll";

// The folder of the running program, with a trailing '/'.
CString sGetProgramFolder();
