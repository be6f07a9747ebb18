// Small accessors of a truss that other subsystems call: its PDF drawing, its
// stored infill data and its plates of chosen types.
#include <algorithm>

#include "document/vogdoc.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "util/fileexists.h"

namespace {

// A file of the project folder named after a text of the truss; none when
// the text would reach outside the folder.
CString sProjectFile(const CVogDoc* pDoc, const CString& sName, const char* pszExt) {
  if (!pDoc || sName.IsEmpty()) return CString();
  if (sName.Find('/') >= 0 || sName.Find('\\') >= 0 || sName.Find("..") >= 0) return CString();
  CString sDir = pDoc->sGetProjectDir();
  if (sDir.IsEmpty()) return CString();
  if (sDir.Right(1) != "\\" && sDir.Right(1) != "/") sDir += "/";
  return sDir + sName + pszExt;
}

}  // namespace

CString CRTruss::sGetPdfPath(const CVogDoc* pDoc) const {
  if (!pDoc) pDoc = pDocOf(*this);
  for (const CString* pName : {&m_sDesignName, &m_sMark}) {
    const CString sPath = sProjectFile(pDoc, *pName, ".pdf");
    if (!sPath.IsEmpty() && bFileExists(sPath)) return sPath;
  }
  return CString();
}

bool CRTruss::bHasPdf(const CVogDoc* pDoc) const { return !sGetPdfPath(pDoc).IsEmpty(); }

void CRTruss::vClearInfillData() {
  m_anInfillIndex.RemoveAll();
  m_adOpeningCuts.RemoveAll();
}

bool CRTruss::bGetPlates(const std::vector<int>* pTypes, std::vector<const CRPlate*>& out, bool bClear) const {
  if (bClear) out.clear();
  if (!bEnsurePlates(pDocOf(*this))) return false;
  bool bAny = false;
  for (const auto& p : m_aPlates) {
    if (pTypes && std::find(pTypes->begin(), pTypes->end(), p->m_nType) == pTypes->end()) continue;
    out.push_back(p.get());
    bAny = true;
  }
  return bAny;
}
