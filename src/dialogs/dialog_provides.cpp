/*
 * Connects the service interfaces of the annotation, wall, roof and truss code to the dialogs that
 * do the work. The wall, surface, line-type and image-file entries forward to free functions and
 * return their results unchanged. nRunDialog picks the dialog class from an enum value and reduces
 * the outcome to TRUE or FALSE, and nRunForArea translates the truss dialog's end codes into
 * CRTrussArea results. The classes add no state of their own: objects and documents come in as
 * arguments.
 */
#include "dialogs/dialog_provides.h"

#include <QApplication>
#include <memory>

#include "annotation/module_line.h"
#include "document/vogdoc.h"
#include "roof/truss_area.h"
#include "walls/truss_macro_bas.h"

#include "dialogs/groupmark_dlg.h"
#include "dialogs/image_file.h"
#include "dialogs/line_dlg.h"
#include "dialogs/line_types_dlg.h"
#include "dialogs/mline_dlg.h"
#include "dialogs/module_line_dlg.h"
#include "dialogs/polygon_dlg.h"
#include "dialogs/section_line_dlg.h"
#include "dialogs/surface_sheet.h"
#include "dialogs/text_dlg.h"
#include "dialogs/text_tables.h"
#include "dialogs/truss_macro_dlg.h"
#include "dialogs/wall_sheet.h"

CString CRAnnotationPropertyDialogs::sAskImageFile(const CVogDoc& doc) {
  // The leading :: reaches the free function, which the member of the same name would otherwise
  // hide.
  return ::sAskImageFile(&doc, QApplication::activeWindow());
}

// Builds the dialog for the enum value on the active window and runs it modally. A value without a
// case leaves pDlg empty, which gives FALSE just as a cancelled dialog does.
int CRAnnotationPropertyDialogs::nRunDialog(ERAnnotationDialog eDialog, CObArray& objects, bool bForSelection) {
  QWidget* pParent = QApplication::activeWindow();
  std::unique_ptr<CDialog> pDlg;
  switch (eDialog) {
    case ERAnnotationDialog::line:
      pDlg = std::make_unique<CRLineDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::arc:
      pDlg = std::make_unique<CRArcDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::circle:
      pDlg = std::make_unique<CRCircleDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::rectangle:
      pDlg = std::make_unique<CRRectangleDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::polygon:
      pDlg = std::make_unique<CRPolygonDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::text:
      pDlg = std::make_unique<CRTextDlg>(objects, bForSelection, pParent);
      break;
    case ERAnnotationDialog::mline:
    case ERAnnotationDialog::mlineFromCommand:
      pDlg = std::make_unique<CRMLineDlg>(objects, eDialog == ERAnnotationDialog::mlineFromCommand, pParent);
      break;
    case ERAnnotationDialog::groupmark:
      pDlg = std::make_unique<CRGroupmarkDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::section:
      pDlg = std::make_unique<CRSectionLineDlg>(objects, pParent);
      break;
    case ERAnnotationDialog::moduleLine: {
      CVogDoc* pDoc = pDocOfFirst(objects);
      const CRModuleLineSettings* pSettings = pDoc ? pDoc->pGetModuleLineSettings() : nullptr;
      // Automatic labels are on unless the document's settings say otherwise, so they stay on when
      // there is no document or no settings object.
      pDlg = std::make_unique<CRModuleLineDlg>(objects, !pSettings || pSettings->bAutoLabel, pParent);
      break;
    }
  }
  return pDlg && pDlg->DoModal() == IDOK ? TRUE : FALSE;
}

int CRWallPropertySheet::nEditProperties(CObArray& walls) { return nRunWallSheet(walls); }

bool CRSurfacePropertySheet::bRunSurfaceSheet(CVogDoc* pDoc, CRSurfaceSheetValues& values, CObArray& surfaces,
                                              bool bFollowHeight) {
  // Unqualified, this name would find the member itself and recurse without end.
  return ::bRunSurfaceSheet(pDoc, values, surfaces, bFollowHeight);
}

bool CRLineTypeEditor::bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen) {
  return ::bEditLineTypes(doc, nSelected, nChosen);
}

int CRTrussAreaMacroDialog::nRunForArea(CVogDoc* pDoc, const CRTrussArea& area, int /*nSelect*/, bool bFinishing,
                                        int& nChosen) {
  // Stays -1 unless the run ends in kNext or kFinish.
  nChosen = -1;
  CObArray candidates;
  for (int i = 0; i < area.nGetCandidateCount(); ++i) candidates.Add(area.pGetCandidate(i));
  // The dialog proposes the area type's remembered macro itself, as the area does.
  CRTrussMacroDlg dlg(pDoc, QApplication::activeWindow());
  dlg.vSetMode(2);
  dlg.vLendMacros(candidates);
  if (bFinishing) dlg.vSetFinishAtOnce();
  const int nModal = static_cast<int>(dlg.DoModal());
  // A nonzero end code from the dialog takes precedence over DoModal's result.
  const int nEnd = dlg.nGetEndCode() != 0 ? dlg.nGetEndCode() : nModal;
  switch (nEnd) {
    case kIdGuideNext:
    case kIdGuideFinish:
    case IDOK:
      // Ending with OK, Next or Finish but no macro chosen gives kAgain and leaves nChosen at -1.
      if (dlg.pGetChosen() == nullptr) return CRTrussArea::kAgain;
      nChosen = dlg.nGetChosenIndex();
      return nEnd == kIdGuideFinish ? CRTrussArea::kFinish : CRTrussArea::kNext;
    case kIdGuideBack:
      return CRTrussArea::kBack;
    case CRTrussMacroDlg::kIdClose:
      return CRTrussArea::kSkip;
    case IDCANCEL:
    case kIdGuideCancel:
      return CRTrussArea::kCancel;
    default:
      return CRTrussArea::kAgain;
  }
}
