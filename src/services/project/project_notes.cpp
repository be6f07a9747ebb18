/*
 * Translates note variables between tags and names, stores predefined notes in INI files and
 * builds the printed notes text. The stored notes rest on one rule shared by reading, writing and
 * searching: numbers run from 1 to "NumberOfNotes", and an empty title marks a free number. Line
 * ends are "\r\n" in memory and "||" in the files, converted on each read and write.
 */
#include "services/project/project_notes.h"

#include "document/common.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/resources.h"

namespace {

// The position counts, not only the value: entry i belongs to catalogue string
// kIdsNoteVariableFirst + i, so index 6 pairs tag 101 with string 64966. Inserting or moving an
// entry shifts the names of those behind it.
constexpr int kTags[kNoteVariables] = {10,  11,  12,  13,  14,  15,  101, 102, 103, 104, 105, 115, 20,
                                       21,  200, 201, 202, 203, 210, 212, 211, 213, 220, 221, 222, 230,
                                       240, 250, 260, 270, 271, 280, 121, 122, 123, 124, 125, 290, 291,
                                       300, 310, 311, 312, 313, 314, 315, 316, 317, 318};

void vReplaceAll(CString& s, const CString& from, const CString& to) {
  if (from.IsEmpty()) return;
  s.Replace(from.c_str(), to.c_str());
}

// Values are read through 4,096-character buffers.
CString sReadValue(const char* pszSection, const char* pszKey, const CString& sFile) {
  // One character of the buffer goes to the terminator, so longer values are cut to 4,095.
  return sGetIniString(pszSection, pszKey, "", sFile).Left(4095);
}

}  // namespace

int nNoteVariableTag(int i) { return i >= 0 && i < kNoteVariables ? kTags[i] : 0; }

CString sConvertNoteVariables(const CString& sText, bool bToNames) {
  CString s = sText;
  for (int i = 0; i < kNoteVariables; ++i) {
    const char* pszName = pszGetCatalogueText(kIdsNoteVariableFirst + static_cast<unsigned>(i));
    if (!pszName || !*pszName) continue;
    // The closing bracket keeps tags apart: "<10>" does not match inside "<101>".
    const CString sTag = CString::Formatted("<%d>", kTags[i]);
    if (bToNames)
      vReplaceAll(s, sTag, pszName);
    else
      vReplaceAll(s, pszName, sTag);
  }
  return s;
}

bool bReadPredefinedNote(int i, CRNotes& note, const CString& sFile) {
  // The title is read into a local first, so the caller's note stays untouched when the number is
  // free.
  const CString sTitle = sReadValue("General", CString::Formatted("Title_%i", i), sFile);
  if (sTitle.IsEmpty()) return false;
  note.sTitle = sTitle;
  note.sText = sReadValue(CString::Formatted("Text_%i", i), "Text", sFile);
  note.sText.Replace("||", "\r\n");
  return true;
}

bool bWritePredefinedNote(int* pnNumber, const CRNotes& note, const CString& sUserFile) {
  // With "NumberOfNotes" 5 and an empty "Title_3" the note becomes number 3 and the count stays 5;
  // with all five titles filled it becomes number 6 and the count is raised to 6. As numbers start
  // at 1, nFree 0 can mean "none found".
  if (*pnNumber == -1) {
    const int n = nGetIniInt("General", "NumberOfNotes", 0, sUserFile);
    CRNotes existing;
    int nFree = 0;
    for (int i = 1; i <= n && nFree == 0; ++i)
      if (!bReadPredefinedNote(i, existing, sUserFile)) nFree = i;
    if (nFree == 0) {
      nFree = n + 1;
      bWriteIniString("General", "NumberOfNotes", CString::Formatted("%i", nFree), sUserFile);
    }
    *pnNumber = nFree;
  }
  CString sText = note.sText;
  sText.Replace("\r\n", "||");
  bWriteIniString("General", CString::Formatted("Title_%i", *pnNumber), note.sTitle, sUserFile);
  bWriteIniString(CString::Formatted("Text_%i", *pnNumber), "Text", sText, sUserFile);
  return true;
}

bool bFindPredefinedNote(const CString& sTitle, CRNotes& note, const CString& sUserFile, const CString& sSuppliedFile) {
  for (const CString& sFile : {sUserFile, sSuppliedFile}) {
    const int n = nGetIniInt("General", "NumberOfNotes", 0, sFile);
    for (int i = 1; i <= n; ++i) {
      // Only the title is read until one matches, so the caller's note changes only on a hit.
      // Empty titles are passed over, so an empty sTitle finds nothing.
      const CString sFound = sReadValue("General", CString::Formatted("Title_%i", i), sFile);
      if (!sFound.IsEmpty() && sFound.CompareNoCase(sTitle) == 0) return bReadPredefinedNote(i, note, sFile);
    }
  }
  return false;
}

CString sGetNotesText(const CRNotesAr& notes, const CRCommon& common, const CString& sCaption,
                      const FResolveNoteField& resolve) {
  CString sResult = CString::Formatted("[%s,%i]\r\n", common.sGetString(kCommonTextFrameFont).c_str(),
                                       common.nGetShort(kCommonShortFrameTextSize));
  if (common.nGetShort(kCommonShortNotesCaption) != 0) sResult += sCaption + "\r\n\r\n";
  for (int n = 1; n <= notes.GetSize(); ++n) {
    const CRNotes& note = notes[n - 1];
    if (common.nGetShort(kCommonShortNotesNumbered) == 1) {
      // Works on a copy, so the stored note keeps its field references.
      CString sText = note.sText;
      // Each field reference is resolved once; one that cannot be resolved ends the round.
      for (int nGuard = 0; nGuard < 1000 && resolve; ++nGuard) {
        const int nOpen = sText.Find('<');
        if (nOpen < 0 || sText.Find('>', nOpen) < 0 || !resolve(sText)) break;
      }
      CString sControl;
      const int nLineEnd = sText.Find("\r\n");
      if (nLineEnd >= 0) {
        const CString sFirst = sText.Left(nLineEnd + 2);
        // sFirst still includes "\r\n", so the closing bracket sits third from the end:
        // "[Arial,90]\r\n" has 12 characters and "]" at index 9. The control line is taken off
        // here so that the number goes behind it, not in front.
        if (sFirst.GetLength() > 3 && sFirst.Left(1) == "[" && sFirst.Mid(sFirst.GetLength() - 3, 1) == "]") {
          sControl = sFirst;
          sText = sText.Mid(nLineEnd + 2);
        }
      }
      const CString sNumber = CString::Formatted("%d. ", n);
      // Note 3 gives "3. " and an indent of 3 + 1 = 4 blanks; note 12 gives "12. " and 4 + 1 + 1 =
      // 6.
      const int nIndent = sNumber.GetLength() + (n > 9 ? 1 : 0) + 1;
      sText.Replace("\r\n", ("\r\n" + std::string(static_cast<size_t>(nIndent), ' ')).c_str());
      sResult += sControl + sNumber + sText;
    } else {
      // Unnumbered notes go in as stored; resolve is not called for them.
      sResult += note.sText;
    }
    sResult += "\r\n\r\n";
  }
  return sResult;
}
