// The design program's INI files and the folders and files listed in their
// environment sections, the timber treatment names of its price file, and the
// two lists of web sites or documents that the main frame offers as commands.
#pragma once

#include "platform/collections.h"
#include "platform/tstring.h"

class CDocument;

// With bLocal, the design program's setup INI when its [ENV] "KBW2" is set;
// otherwise its main INI.
CString sGetKbwIniFile(BOOL bLocal);
// The ";"-separated folder list under [section] key (setup INI first, then the
// main INI): with an empty file name the first folder; otherwise the file in
// the first folder that holds it, else in the first folder; empty without a list.
// With a design-program language code, [ENV] "KBW2"/"KBW3" are read from
// section "ENV" + the code.
CString sFindInKbwEnv(const CString& section, const CString& key, const CString& fileName);
// The design program's data folder: the first folder of [ENV] "KBW2" with a
// trailing backslash (empty when none is set). Always TRUE.
BOOL sGetKbwDataFolder(CString& folder);
// Index 0: "untreated" (catalogue text 64292). Index i from 1 to the price
// file's [TREATMENT] "COUNT" + 1: "Treat_<i>" (empty when absent). FALSE and an
// empty name otherwise. The price file is the one of pDoc's design code.
BOOL bGetTreatmentName(const CDocument* pDoc, int nIndex, CString& name);

// Site-list command ids: entry i (1 to 20) of the first list is 846 + i, of the
// second 866 + i.
// Entry i (up to 20) of a site file; TRUE when both address and text are set.
BOOL bGetSite(int nIndex, CString& address, CString& text, const CString& siteFile);
// Entries 1, 3, 4, ... (or 2, 3, 4, ... with the application's switch) up to
// the first missing one. TRUE when at least one was found.
BOOL bCollectSites(CStringArray& addresses, CStringArray& texts, CDWordArray& commandIds, BOOL bSecondList);
// Opens the entry with this command id with the desktop's handler.
void vOpenSite(UINT nCommandId);
