#include "dialogs/truss_sheet/truss_sheet_service.h"

#include <utility>

#include "dialogs/truss_sheet/truss_sheet.h"
#include "document/vogdoc.h"
#include "platform/hollow.h"
#include "shell/current_doc.h"
#include "truss/truss.h"

namespace {

CRTrussPropertySheets::DesignOpener& SheetDesignOpener() {
  static CRTrussPropertySheets::DesignOpener opener;
  return opener;
}

}  // namespace

void CRTrussPropertySheets::vSetDesignOpener(DesignOpener opener) { SheetDesignOpener() = std::move(opener); }

int CRTrussPropertySheets::nEditProperties(CObArray& trusses) {
  CVogDoc* pDoc = pGetCurrentDoc();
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

// Until the infill-section list page is built the sheet has no page for a
// section alone, and the building command keeps its section as it is.
TEGVALD_HOLLOW("trusses <- truss property sheet", "nEditInfillSection", "the infill-section list page",
               "CRSectionPage::OnInitDialog")
int CRTrussPropertySheets::nEditInfillSection(CObject& section) {
  CVogDoc* pDoc = pGetCurrentDoc();
  if (!pDoc) return 0;
  CRTrussSheet sheet(*pDoc);
  sheet.vSetInfillSection(&section);
  sheet.vBuildPages();
  // Without the section's page the building command keeps its section as it is.
  if (sheet.GetPageCount() == 0) return 1;
  return sheet.DoModal() == IDOK ? 1 : 0;
}
