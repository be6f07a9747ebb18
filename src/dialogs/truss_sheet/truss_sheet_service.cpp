#include "dialogs/truss_sheet/truss_sheet_service.h"

#include <utility>

#include "bracing/infill.h"
#include "dialogs/truss_sheet/truss_sheet.h"
#include "document/vogdoc.h"
#include "truss/truss.h"

namespace {

CRTrussPropertySheets::DesignOpener& SheetDesignOpener() {
  static CRTrussPropertySheets::DesignOpener opener;
  return opener;
}

// The project of a section being made: its trusses' (it is not part of the
// project until its sheet is accepted); else its own.
CVogDoc* pSectionProject(CObject& section) {
  if (auto* pSection = dynamic_cast<CRInfillSection*>(&section))
    if (CVogDoc* pDoc = pSection->pGetProject()) return pDoc;
  auto* pObject = dynamic_cast<CRObject*>(&section);
  return pObject ? pDocOf(*pObject) : nullptr;
}

}  // namespace

void CRTrussPropertySheets::vSetDesignOpener(DesignOpener opener) { SheetDesignOpener() = std::move(opener); }

// The trusses' own project, whichever project is active.
int CRTrussPropertySheets::nEditProperties(CObArray& trusses) {
  CVogDoc* pDoc = pDocOfFirst(trusses);
  if (!pDoc) return 0;
  std::vector<CRTruss*> edited;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<CRTruss*>(o)) edited.push_back(t);
  if (edited.empty()) return 0;
  CRTrussSheet sheet(*pDoc);
  sheet.vSetTrusses(edited);
  const int nResult = sheet.DoModal();
  if (nResult != IDOK) return 0;
  return sheet.m_bDesignRequested ? 2 : 1;
}

void CRTrussPropertySheets::vOpenInDesignProgram(CRTruss& truss, bool bHasExchangeFile) {
  if (SheetDesignOpener()) SheetDesignOpener()(truss, bHasExchangeFile);
}

// The sheet with the infill-section page alone, on the new section.
int CRTrussPropertySheets::nEditInfillSection(CObject& section) {
  CVogDoc* pDoc = pSectionProject(section);
  if (!pDoc) return 0;
  CRTrussSheet sheet(*pDoc);
  sheet.vSetInfillSection(&section);
  sheet.vBuildPages();
  // A sheet without a page (no section to edit) keeps the section as it is.
  if (sheet.GetPageCount() == 0) return 1;
  return sheet.DoModal() == IDOK ? 1 : 0;
}
