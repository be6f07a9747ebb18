// The file pickers of the two import commands (text import files ".vgi" and
// the design program's truss projects ".kbp"), each remembering its folder in
// section "Directories" of the program INI; and three small helpers around
// project files and external programs.
#pragma once

#include <memory>

#include "platform/collections.h"
#include "platform/string_ids.h"
#include "platform/tstring.h"

class CDocument;

// Catalogue texts of the pickers.
inline constexpr UINT kIdsKbpPickerTitle = IDS_KBP_IMPORT_TITLE;
inline constexpr UINT kIdsKbpPickerFilter = IDS_KBP_IMPORT_FILTER;
inline constexpr UINT kIdsImportPickerTitle = 62186;
inline constexpr UINT kIdsImportPickerFilter = 62197;

// The pickers run for a project (its folder is their project place; null: none).
// The ".vgi" picker: on OK the chosen paths joined by "|"; null on cancel.
std::unique_ptr<CString> pPickImportFiles(const CDocument* pProject);
// The ".kbp" picker: the array is cleared, then receives the chosen paths; true on OK.
bool bPickKbpFiles(const CDocument* pProject, CStringArray& paths);

// Replaces every "%f" by the project's name (no folder, no extension), then
// every "%p" by its folder, and makes the text end with a backslash.
void vExpandFolderMacros(CDocument* pDoc, CString& folder);
// The run of decimal digits at the end of the text ("" when it ends otherwise).
CString sGetTrailingDigits(const CString& text);
// True when the firm code is exactly "XB": the converter programs then get
// the switch " /XB".
bool bIsXbVariant();
