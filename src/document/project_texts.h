// Project names and titles: the design-code tag of window titles and the file
// dialogs' filter text.
#pragma once

#include "document/doc_state.h"

#include "platform/collections.h"
#include "platform/tstring.h"

// " [" + code name + "]" while option flag 14 (append the design code) is on, else empty.
CString sGetCodeTag(int nCode);
// description + "|" + pattern + "|" for every description, then one more "|"
// (empty for no description).
CString sBuildFileFilter(const CStringArray& descriptions, const CString& pattern);

// A part of the project document (document/vogdoc.h): project texts, titles and names. The bodies are in
// document/project_texts.cpp.
class CDocTexts : public virtual CDocState {
 public:
  // Project texts, titles and names.
  CString sGetProjectText(int n) const;
  void vSetProjectText(int n, const CString& sText);
  void vTakeLinkedTexts();
  void vSetTitleEx(const CString& title, bool bAsIs);
  CString sGetTitleWithoutCode() const;
  CString sGetProjectName() const;

 protected:
  CDocTexts() = default;
  ~CDocTexts() = default;
};
