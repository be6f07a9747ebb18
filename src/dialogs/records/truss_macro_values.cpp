#include "dialogs/records/truss_macro_values.h"

#include "platform/archive.h"

void CRTrussMacroValues::Serialize(CArchive& ar) {
  // The truss macros this program knows, in the order they are stored.
  constexpr WORD kKnownMacros = 0;
  if (ar.IsStoring()) {
    ar << kKnownMacros;
    return;
  }
  WORD nCount = 0;
  ar >> nCount;
  if (nCount > kKnownMacros)
    ar.Fail(CArchiveException::badClass,
            CString::Formatted("CRTrussMacroDlg: the project stores the values of %u truss macros, which this program "
                               "does not know",
                               static_cast<unsigned>(nCount)));
}
