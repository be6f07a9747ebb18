// The main frame's save commands and its commands on the selection.
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/doc_questions.h"
#include "app/frame_links.h"
#include "app/mainfrm.h"
#include "commands/context_menu.h"
#include "commands/engine.h"
#include "commands/menu_ids.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbi_geometry.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/string_ids.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/format.h"
#include "widgets/parsed_edit.h"

namespace {

// The wait cursor for the time of a command.
class CRBusyCursor {
 public:
  CRBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~CRBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  CRBusyCursor(const CRBusyCursor&) = delete;
  CRBusyCursor& operator=(const CRBusyCursor&) = delete;
};

// What a delete changed, by the class it took: help lines, walls (and the
// dimension lines measuring them), dimension lines, trusses (their loads and
// dimension lines), or anything.
void vRecalcAfterDelete(CVogDoc& doc, short nFilter) {
  switch (nFilter) {
    case kClassHelpLine:
      doc.vRecalc(kRecalcHelpLines);
      break;
    case kClassWall:
      doc.vRecalc(kRecalcWalls);
      doc.vRecalc(kRecalcDimensionLines);
      break;
    case kClassMLine:
      doc.vRecalc(kRecalcDimensionLines);
      break;
    case kClassTruss:
      doc.vRecalc(kRecalcLoads);
      doc.vRecalc(kRecalcDimensionLines);
      break;
    default:
      doc.vRecalc(kRecalcAll);
      break;
  }
}

}  // namespace

bool CMainFrame::bDeleteSelection(CVogDoc& doc) {
  const CRBusyCursor busy;
  CRCommandEngine& engine = GetCommandEngine();
  // A selection of points is for moving them, never for deleting their objects.
  if (engine.m_nSelMode == 2) return false;
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  vEnableObjectInfo(false);
  doc.vAddUndo(ID_EDIT_DELETE, 0);
  pSelection->vFilterSel(ID_EDIT_DELETE);
  const short nFilter = engine.m_nKindFilter;
  CObArray objects;
  pSelection->vGetByCode(nFilter, &objects);
  if (objects.IsEmpty()) {
    // Nothing to delete: the undo point would undo nothing.
    doc.vDropUndo();
    return false;
  }
  doc.vDeleteObjects(objects);
  pSelection->vRemoveAll();
  if (nFilter == kClassTruss || nFilter == 0)
    if (auto* pOrder = TRService<CRFrameKbpOrderLink>::Get()) pOrder->vRemoveUnknownMarks(doc);
  vRecalcAfterDelete(doc, nFilter);
  doc.vSetChanged();
  doc.vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  return true;
}

namespace {

// Every selected object is a truss and the truss property sheet is not there.
bool bTrussSheetMissing(const CRSelAr* pSelection) {
  if (!pSelection || pSelection->IsEmpty() || TRService<CRTrussSheetServices>::bInstalled()) return false;
  for (int i = 0; i < pSelection->GetSize(); ++i)
    if (pSelection->nGetItemCode(i) != kClassTruss) return false;
  return true;
}

}  // namespace

void CMainFrame::vAddSelectionCommands() {
  const auto withDocument = [this](UINT) { return pGetActiveDocument() != nullptr; };
  const auto withSelection = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
  };
  m_commands.vAdd(
      ID_FILE_SAVE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bDocFileSave(*pDoc, this);
      },
      withDocument);
  m_commands.vAdd(
      ID_FILE_SAVE_AS,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bDocFileSaveAs(*pDoc, this);
      },
      withDocument);
  m_commands.vAdd(
      ID_EDIT_DELETE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bDeleteSelection(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  // The Delete key takes every class. While a label of the object list is
  // being edited, the key belongs to that editor, which takes it before any
  // shortcut of the menus.
  m_commands.vAdd(
      ID_DELETE_KEY,
      [this](const CRInputEvent&) {
        CRCommandEngine& engine = GetCommandEngine();
        engine.m_nKindFilter = 0;
        engine.m_nRepeatCmd = ID_EDIT_DELETE;
        if (CVogDoc* pDoc = pGetActiveDocument()) bDeleteSelection(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_PROPERTIES,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bEditSelectionProperties(*pDoc);
        vUpdateCommandStates();
      },
      [this, withSelection](UINT nID) {
        return withSelection(nID) && !bTrussSheetMissing(pGetActiveDocument()->m_pSelection);
      });
  m_commands.vSetReason(ID_PROPERTIES, [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && bTrussSheetMissing(pDoc->m_pSelection) ? sLoadString(IDS_TRUSS_SHEET_LATER) : CString();
  });
  m_commands.vAdd(
      ID_OVERHANG,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bEditOverhang(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  // Offset chords go to the other side of every selected truss; the
  // selection is let go so that the trusses show their new side.
  m_commands.vAdd(
      ID_TOGGLE_CHORD_OFFSET,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bToggleChordOffsets(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
  // The chamfer of every selected truss goes to its other side.
  m_commands.vAdd(
      ID_TRUSS_TOGGLE,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument(); pDoc && bToggleChamferModes(*pDoc))
          if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
        vUpdateCommandStates();
      },
      withSelection);
}

bool CMainFrame::bToggleChordOffsets(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray trusses;
  pSelection->vGetByCode(kClassTruss, &trusses);
  if (trusses.IsEmpty()) return false;
  doc.vAddUndo(ID_TOGGLE_CHORD_OFFSET, 0);
  for (CObject* p : trusses) {
    auto* pTruss = static_cast<CRTruss*>(p);
    pTruss->m_bOffsetChordSide = !pTruss->m_bOffsetChordSide;
  }
  pSelection->vRemoveAll();
  doc.vSetChanged();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  return true;
}

bool CMainFrame::bEditSelectionProperties(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  const short nFilter = GetCommandEngine().m_nKindFilter;
  CObArray objects;
  for (int i = 0; i < pSelection->GetSize(); ++i)
    if (pSelection->nGetItemCode(i) == nFilter) objects.Add(pSelection->pGetItem(i));
  if (objects.IsEmpty()) return false;
  // Trusses are edited in their property sheet; without it nothing is begun.
  if (nGetClassCode(objects.GetAt(0)) == kClassTruss && !TRService<CRTrussSheetServices>::bInstalled()) return false;
  doc.vAddUndo(ID_PROPERTIES, 0);
  // The truss change set of the design queue is emptied here and the carried
  // trusses offered to the design program afterwards once marks keep one.
  const int nResult = static_cast<CRObject*>(objects.GetAt(0))->nProperties(&objects);
  if (nResult != 0)
    doc.vSetChanged();
  else
    doc.vDropUndo();
  pSelection->vRemoveAll();
  doc.vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  return nResult != 0;
}

bool CMainFrame::bEditOverhang(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  CObArray surfaces;
  if (pSelection) pSelection->vGetByCode(kClassRoofSurface, &surfaces);
  bool bChanged = false;
  if (!surfaces.IsEmpty()) {
    std::vector<double> overhangs;
    for (CObject* p : surfaces) overhangs.push_back(static_cast<CRRoofSurface*>(p)->dGetOverhang(&doc));
    const bool bSame = std::all_of(overhangs.begin(), overhangs.end(),
                                   [&](double d) { return std::fabs(d - overhangs.front()) <= 0.1; });
    CROverhangDlg dlg(this);
    if (bSame) dlg.m_sOverhang.Format("%f", overhangs.front());
    if (dlg.DoModal() == IDOK) {
      doc.vAddUndo(ID_OVERHANG, 0);
      const double dAddition = std::atof(dlg.m_sAddition.c_str());
      const bool bOwn = dlg.m_sOverhang.IsEmpty();
      const double dTyped = std::atof(dlg.m_sOverhang.c_str());
      for (int i = 0; i < surfaces.GetSize(); ++i) {
        // Moving one eaves drags the ends of its neighbours: each surface
        // measures from outlines cut after the moves before it.
        if (i > 0) doc.pGetRoofPlaneAr()->vRecutSurfaces();
        const double dTarget = (bOwn ? overhangs[static_cast<size_t>(i)] : dTyped) + dAddition;
        static_cast<CRRoofSurface*>(surfaces.GetAt(i))->vSetOverhang(&doc, dTarget);
      }
      doc.vRecalc(kRecalcRoof);
      doc.vSetChanged();
      bChanged = true;
    }
  }
  if (pSelection) pSelection->vRemoveAll();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  return bChanged;
}

bool CMainFrame::bKindItemEnabled(UINT nID) const {
  CVogDoc* pDoc = pGetActiveDocument();
  const CRSelAr* pSelection = pDoc ? pDoc->m_pSelection : nullptr;
  // Without a selection the command has nothing to take.
  if (!pSelection || pSelection->IsEmpty()) return false;
  // The items restrict the command of the popup opened last.
  const UINT nCommand = GetCommandEngine().m_nPendingCommand;
  if (nID == ID_KIND_ALL) return bAllKindsAllowed(nCommand);
  return bKindItemAllowed(nCommand, nID);
}

bool CMainFrame::bIsKindItem(UINT nID) { return nID == ID_KIND_ALL || nKindItemCode(nID) != 0; }
