// Lists of texts in INI files, copying a section, a section's key names, and
// numbered choice lists.
//
// A list called N in a section is the count key N + "_No" and one key per
// item N + "_1" .. N + "_<count>". Keys compare without regard to case.
#pragma once

#include <vector>

#include "platform/collections.h"
#include "platform/tstring.h"

// Appends the items to the array (not cleared first). Empty or missing items
// are skipped; a missing or non-numeric count reads nothing.
void vReadStringList(const CString& section, const CString& name, const CString& iniFile, CStringArray& items);
// Writes the count and the items; keys of a longer list written before stay
// in the file (readers stop at the count).
void vWriteStringList(const CString& section, const CString& name, const CStringArray& items, const CString& iniFile);
// Copies every key of the section with its value; keys only the target has stay.
void vCopyIniSection(const CString& section, const CString& sourceIni, const CString& targetIni);
// Appends the section's key names in file order.
void vReadIniKeyNames(const CString& section, const CString& iniFile, CStringArray& keys);

// One entry of a numbered choice list: "TextNr" entries "Text_1" .. "Text_<n>",
// each a text or "<code>,<text>".
struct CRIniChoice {
  CString sText;
  int nData = 0;  // the code before the comma, else the entry's number
};
std::vector<CRIniChoice> ReadIniChoiceList(const CString& iniFile, const CString& section);

// Refills a combo box (any class with the framework's combo-box operations)
// from a numbered choice list. The selection index is kept; when the list got
// shorter, the last item is selected.
template <class ComboBox>
void vFillComboFromIniTexts(const CString& iniFile, const CString& section, ComboBox& combo) {
  int nSel = combo.GetCurSel();
  combo.ResetContent();
  const std::vector<CRIniChoice> choices = ReadIniChoiceList(iniFile, section);
  for (size_t i = 0; i < choices.size(); ++i) {
    combo.AddString(choices[i].sText);
    combo.SetItemData(static_cast<int>(i), static_cast<DWORD_PTR>(choices[i].nData));
  }
  const int n = static_cast<int>(choices.size());
  if (nSel >= n) nSel = n - 1;
  combo.SetCurSel(nSel);
}
