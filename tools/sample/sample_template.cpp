#include <cstdio>
#include <cstdlib>

#include "document/vogdoc.h"
#include "model/grid.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "sample.h"
#include "shell/current_doc.h"
#include "walls/wall_type.h"

void vTemplateSettings(CVogDoc& doc) {
  // The settings every new project starts from are the document's own
  // defaults; on top of them two wall types, so that walls can be drawn at
  // once, and a drawing grid of one metre that shows the plan's scale.
  auto* pOuter = new CRWallType("Outer wall 300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  auto* pInner = new CRWallType("Inner wall 120", 120.0, 45.0, 0.0, CRWallType::kInner);
  doc.pGetWallTypeAr()->Add(pOuter);
  doc.pGetWallTypeAr()->Add(pInner);
  doc.m_pWallType = pOuter;
  CRLayoutGrid* pGrid = doc.pGetLayoutGrid();
  pGrid->vSetOn(true);
  pGrid->vSetLineStyle(true);
  pGrid->vSetSpacing(1000.0, 1000.0);
}

int nWriteTemplate(const CString& sPath) {
  CVogDoc doc;
  {
    CRCurrentDocScope scope(&doc);
    vTemplateSettings(doc);
  }
  try {
    const CRCurrentDocScope scope(&doc);
    doc.vTemplateFile(sStoredPath(sPath), true);
  } catch (const CException& e) {
    CString reason;
    e.GetErrorMessage(reason);
    std::fprintf(stderr, "tegvald_sample: cannot write %s: %s\n", sPath.c_str(), reason.c_str());
    return EXIT_FAILURE;
  }
  // The writer reports a folder it cannot write into without raising.
  if (!doc.sGetLastSaveError().IsEmpty()) {
    std::fprintf(stderr, "tegvald_sample: cannot write %s: %s\n", sPath.c_str(), doc.sGetLastSaveError().c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
