// What the dialogs serve the libraries below them. The composition root
// installs one of each (src/wiring/program/).
#pragma once

#include "annotation/annotation_services.h"
#include "dialogs/dialog_services.h"
#include "roof/roof_services.h"
#include "walls/wall_services.h"

// The property dialogs of the plan annotations, modal on the active window.
class CRAnnotationPropertyDialogs final : public CRAnnotationDialogServices {
 public:
  int nRunDialog(ERAnnotationDialog eDialog, CObArray& objects, bool bForSelection) override;
  CString sAskImageFile(const CVogDoc& doc) override;
};

// The wall property sheet (nRunWallSheet).
class CRWallPropertySheet final : public CRWallDialogServices {
 public:
  int nEditProperties(CObArray& walls) override;
};

// The roof-plane property sheet (bRunSurfaceSheet).
class CRSurfacePropertySheet final : public CRRoofDialogServices {
 public:
  bool bRunSurfaceSheet(CVogDoc* pDoc, CRSurfaceSheetValues& values, CObArray& surfaces, bool bFollowHeight) override;
};

// The truss-macro dialog over one area of the truss-area run: the area's
// candidates shown in the handed-over mode, its buttons turned into the
// area's result.
class CRTrussAreaMacroDialog final : public CRTrussAreaDialogServices {
 public:
  int nRunForArea(CVogDoc* pDoc, const CRTrussArea& area, int nSelect, bool bFinishing, int& nChosen) override;
};

// The line-type editor (bEditLineTypes).
class CRLineTypeEditor final : public CRLineTypeEditorServices {
 public:
  bool bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen) override;
};
