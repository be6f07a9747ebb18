#include "dialogs/records/truss_macro_values.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "document/version_table.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "walls/macro_manager.h"

namespace {

// The registry's list of macros whose values a project stores.
constexpr int kStoredMacrosList = 101;
// Releases up to save key 1 read at most this many truss-macro records.
constexpr int kOldReleaseKey = 1;
constexpr WORD kOldReleaseMaxMacros = 39;

// The registry's macros for one use; deleted at the end of it.
class CMacroList {
 public:
  CMacroList(CRMacroManager* pManager, CVogDoc* pDoc) {
    CObArray macros;
    if (pManager) pManager->vGetTrussMacros(pDoc, kStoredMacrosList, 0, macros);
    for (CObject* o : macros) m_macros.emplace_back(static_cast<CRTrussMacroBas*>(o));
  }
  int nGetSize() const { return static_cast<int>(m_macros.size()); }
  CRTrussMacroBas& rGet(int i) const { return *m_macros[static_cast<size_t>(i)]; }
  std::vector<const CRTrussMacroBas*> Kinds() const {
    std::vector<const CRTrussMacroBas*> out;
    for (const auto& p : m_macros) out.push_back(p.get());
    return out;
  }

 private:
  std::vector<std::unique_ptr<CRTrussMacroBas>> m_macros;
};

}  // namespace

void CRTrussMacroValues::Serialize(CArchive& ar) {
  auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  const bool bViewerPackage = pDoc && pDoc->pGetData() && pDoc->pGetData()->m_bViewerPackage;
  CRMacroManager* pManager = pGetMacroManager();
  const CMacroList macros(pManager, pDoc);
  WORD nCount = 0;
  if (ar.IsStoring()) {
    nCount = bViewerPackage ? 0 : static_cast<WORD>(std::min(macros.nGetSize(), 0xFFFF));
    // Without a document the file is written in the current version.
    if (ar.m_pDocument && ar.nGetVersion() <= nGetFileVersion(kOldReleaseKey))
      nCount = std::min(nCount, kOldReleaseMaxMacros);
    ar << nCount;
    for (int i = 0; i < nCount; ++i) macros.rGet(i).Serialize(ar);
  } else {
    ar >> nCount;
    // The surplus records have no length this program knows, and the rest of
    // the project lies behind them: reading on would take their bytes for the
    // settings that follow.
    if (nCount > macros.nGetSize())
      ar.Fail(CArchiveException::badClass,
              CString::Formatted("CRTrussMacroDlg: the project stores the values of %u truss macros; this program "
                                 "knows %d",
                                 static_cast<unsigned>(nCount), macros.nGetSize()));
    for (int i = 0; i < nCount; ++i) macros.rGet(i).Serialize(ar);
  }
  if (bViewerPackage) return;
  for (int i = nCount; i < macros.nGetSize(); ++i) macros.rGet(i).vSetDefaults(pDoc);
  if (pManager) pManager->vResetOthers(pDoc, macros.Kinds());
}
