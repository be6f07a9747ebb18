// The timber treatments the design program's quote file offers: the file a
// project's design code and design configuration use, and the names it lists.
#pragma once

#include <vector>

#include "platform/tstring.h"

class CVogDoc;

// The quote file of the project's design code and a design configuration:
// the project's own "QUOT.dat" when the project keeps its quote file
// (16-bit setting 227); otherwise, in the design program's data folder, the
// file its settings name under key "QUOTE" of section "FILES_<code>" (a
// configuration below 1) or "FILES_<code>_<configuration>": "QUOTE.INI" for
// -1 or none, else "QUOT<firm>NN.DAT".
CString sGetQuoteFilePath(CVogDoc& doc, int nConfig);
// The file's section "TREATMENT": "COUNT" names "Treat_1" to "Treat_<COUNT>"
// (each at most 255 characters; a missing one is empty). A missing file or
// section gives none; a count beyond what any list holds is cut.
std::vector<CString> ReadQuoteTreatments(const CString& sQuoteFile);
