/*
 * Setting a document's path also titles it with what follows its last slash or backslash.
 */
#include "platform/document.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

void CDocument::SetPathName(const CString& path, bool) {
  m_strPathName = path;
  const std::string& s = path.str();
  const size_t slash = s.find_last_of("/\\");
  SetTitle(CString(slash == std::string::npos ? s : s.substr(slash + 1)));
}
