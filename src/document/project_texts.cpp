// Project texts, window titles and project names.

#include <algorithm>

#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/project_texts.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "util/pathutil.h"
#include "util/stringlist.h"

namespace {

// Texts 0 to 6 and 7 to 13 are two blocks of seven that vTakeLinkedTexts fills with the same
// values.
constexpr int kProjectTexts = 14;

// The position of the last folder separator of a stored or native path, -1 for none.
int nLastSeparator(const CString& path) { return std::max(path.ReverseFind('\\'), path.ReverseFind('/')); }

}  // namespace

CString sGetCodeTag(int nCode) {
  auto* pShell = pDocService<CRDocShellServices>();
  if (!pShell || !pShell->bAppendCodeOption()) return CString();
  return CString::Formatted(" [%s]", sDocCodeName(nCode));
}

// Each description is paired with the same pattern: "A" and "B" with "*.x" give "A|*.x|B|*.x||".
// The doubled bar at the end closes the list, as MFC file dialogs expect.
CString sBuildFileFilter(const CStringArray& descriptions, const CString& pattern) {
  CString filter;
  for (const CString& description : descriptions) filter += description + "|" + pattern + "|";
  if (!descriptions.IsEmpty()) filter += "|";
  return filter;
}

CString CDocTexts::sGetProjectText(int n) const {
  // The array may hold fewer texts than the limit, so its size is tested too; an index that fails
  // gives an empty text.
  if (n < 0 || n >= kProjectTexts || n >= m_asString.GetSize()) return CString();
  return m_asString[n];
}

void CDocTexts::vSetProjectText(int n, const CString& sText) { m_asString.SetAt(n, sText); }

void CDocTexts::vTakeLinkedTexts() {
  const CString& path = Doc().GetPathName();
  const int n = nLastSeparator(path);
  // Left(n + 1) keeps the separator; a path without one leaves the bare file name.
  const CString file = (n < 0 ? CString() : path.Left(n + 1)) + "general.kbi";

  char active[256];
  nGetIniString("Text_Link", "Active", "0", active, sizeof active, file);
  CStringArray pieces;
  vTokenize(active, ',', pieces, TRUE);
  for (const CString& piece : pieces) {
    const int nLink = static_cast<int>(lTextToLong(piece));
    // With "1,3" in Active, link 3 reads Text3 and fills texts 2 and 9. Skipping numbers outside 1
    // to 7 keeps both indexes within 0 to 13, and the default "0" selects nothing.
    if (nLink < 1 || nLink > 7) continue;
    char text[256];
    nGetIniString("Text_Link", CString::Formatted("Text%d", nLink), "", text, sizeof text, file);
    vSetProjectText(nLink - 1, text);
    vSetProjectText(nLink + 6, text);
  }
  // Clears the list once the texts are taken, so that a later call does not overwrite texts
  // changed since.
  bWriteIniString("Text_Link", "Active", "0", file);
}

void CDocTexts::vSetTitleEx(const CString& title, bool bAsIs) {
  if (bAsIs) {
    Doc().CDocument::SetTitle(title);
    return;
  }
  // Without the main frame's test flags the plain title takes the code tag.
  Doc().CDocument::SetTitle(title + sGetCodeTag(m_nDesignCode));
}

CString CDocTexts::sGetTitleWithoutCode() const {
  const CString& title = Doc().GetTitle();
  // Built here and not by sGetCodeTag, which returns nothing while the append option is off: a tag
  // already in the title is still found.
  const CString tag = CString::Formatted(" [%s]", sDocCodeName(m_nDesignCode));
  const int nTitle = title.GetLength();
  const int nTag = tag.GetLength();
  if (nTitle >= nTag && title.Right(nTag).CompareNoCase(tag) == 0) return title.Left(nTitle - nTag);
  return title;
}

CString CDocTexts::sGetProjectName() const {
  CString folder;
  CString name;
  CString extension;
  vSplitPath(sStoredPath(Doc().GetPathName()), folder, name, extension);
  return name;
}
