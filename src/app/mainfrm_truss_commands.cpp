// The main frame's commands that change trusses directly, without an
// interactive command: renumbering and unique marks, partner trusses, fitting
// trusses to the roof, the load-transfer resets, even spacing and sending
// braced trusses, wall panels along walls; and the trace of the selection
// for the developers.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "app/childfrm.h"
#include "app/kbw_link.h"
#include "app/mainfrm.h"
#include "bracing/brace.h"
#include "commands/engine.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbp_order.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/mark_parts.h"
#include "marks/rename_marks.h"
#include "marks/split_marks.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/obarray.h"
#include "platform/hollow.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "util/format.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/small_dlgs.h"

namespace {

// Commands whose items stay greyed until what they wait for is there.
TEGVALD_HOLLOW("main frame <- truss commands", "the truss run's follow-up (32893)",
               "a rule naming the command that follows the truss run", nullptr)

// The design program's command that takes the names of braced trusses.
constexpr int kKbwCmdBracedTrusses = 42;
// The question before the load transfers of trusses are reset.
constexpr UINT kIdsAskResetTransfers = 64774;
// Why the menu items of commands still waiting are greyed.
constexpr UINT kIdsTrussRunOpen = 65409;
// Why the load-transfer reset is greyed: transfers by hand are off, or there is no truss.
constexpr UINT kIdsNoManualTransfers = 65410;
// Design code 15 spaces trusses in steps of 10 mm; every other code in 50 mm.
constexpr short kCodeSteps10 = 15;

void vRedrawTrussViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

// Ends a truss command: one that changed nothing leaves no undo step; a
// change marks the project, recalculates its loads and redraws the views,
// with the truss list when marks changed.
bool bEndTrussCommand(CVogDoc& doc, bool bChanged, bool bMarksChanged) {
  if (!bChanged) {
    doc.vDropUndo();
    vRedrawTrussViews(doc);
    return false;
  }
  doc.vSetChanged();
  doc.vRecalc(kRecalcLoads);
  if (bMarksChanged) vUpdateListViews(doc);
  vRedrawTrussViews(doc);
  return true;
}

std::vector<CRTruss*> SelectedTrusses(const CRSelAr& selection) {
  CObArray objects;
  selection.vGetByCode(kClassTruss, &objects);
  std::vector<CRTruss*> trusses;
  for (CObject* p : objects)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p)) trusses.push_back(pTruss);
  return trusses;
}

// The distinct marks of the trusses, in order of first appearance.
CStringArray MarksOf(const std::vector<CRTruss*>& trusses) {
  CObArray array;
  for (CRTruss* p : trusses) array.Add(p);
  CStringArray marks;
  vGetMarks(array, marks);
  return marks;
}

}  // namespace

double CMainFrame::dNominalSpacing(double dSpacing, short nDesignCode) {
  const int nStep = nDesignCode == kCodeSteps10 ? 10 : 50;
  const int nWhole = static_cast<int>(dSpacing);
  int nNominal = (nWhole / nStep) * nStep;
  if (std::fabs(dSpacing - nNominal) > 0.9) nNominal += nStep;
  return nNominal;
}

bool CMainFrame::bRenumberMarks(CVogDoc& doc, int nStep) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  const std::vector<CRTruss*> trusses = SelectedTrusses(*pSelection);
  if (trusses.empty()) return false;
  CString sPrefix, sNumber, sSuffix;
  vSplitLitt(trusses.front()->m_sMark, sPrefix, sNumber, sSuffix);
  CStringArray marks;
  vGetMarksInRange(*doc.pGetAllTrusses(), sPrefix, marks, kMarksFrom, sNumber);
  if (marks.IsEmpty()) return false;
  CStringArray shifted;
  vShiftMarks(marks, nStep, shifted);
  doc.vAddUndo(nStep > 0 ? ID_MARKS_UP : ID_MARKS_DOWN, 0);
  // A renaming the marks do not allow (two marks would become one) or the
  // user declines changes nothing.
  // The renaming may ask first; no undo may change the marks meanwhile.
  const int nUndoAllowed = doc.m_bUndoAllowed;
  doc.m_bUndoAllowed = 0;
  const bool bRenamed = bValidRenaming(marks, shifted, *doc.pGetAllTrusses()) && bCheckTrussFiles(doc, marks, shifted);
  doc.m_bUndoAllowed = nUndoAllowed;
  if (!bRenamed) {
    doc.vDropUndo();
    return false;
  }
  pSelection->vRemoveAll();
  return bEndTrussCommand(doc, true, true);
}

bool CMainFrame::bMakeMarksUnique(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  const std::vector<CRTruss*> trusses = SelectedTrusses(*pSelection);
  if (trusses.empty()) return false;
  doc.vAddUndo(ID_UNIQUE_MARKS, 0);
  CObArray array;
  for (CRTruss* p : trusses) array.Add(p);
  vMakeUnique(doc, array);
  pSelection->vRemoveAll();
  return bEndTrussCommand(doc, true, true);
}

bool CMainFrame::bNeedsPartners(const CObArray& group, double dLimit) {
  // A group of one mark gets partners when one of its trusses stands higher
  // above its wall than the limit: such a truss is too tall to make or carry
  // in one piece. Without a limit no group needs them.
  if (dLimit <= 0) return false;
  for (CObject* p : group) {
    double dHeight = 0;
    if (auto* pTruss = dynamic_cast<CRTruss*>(p); pTruss && pTruss->bGetHeightAboveWall(dHeight) && dHeight > dLimit)
      return true;
  }
  return false;
}

bool CMainFrame::bCreatePartners(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  const CStringArray marks = MarksOf(SelectedTrusses(*pSelection));
  if (marks.IsEmpty()) return false;
  const double dLimit = doc.dGetCommonDouble(kCommonRealPartnerHeightLimit);
  doc.vAddUndo(ID_PARTNER_TRUSSES_CREATE, 0);
  int nMade = 0;
  for (const CString& sMark : marks) {
    CObArray group;
    vGetTrussesByMark(*doc.pGetTrussAr(), sMark, group);
    if (group.IsEmpty() || !bNeedsPartners(group, dLimit)) continue;
    auto* pFirst = static_cast<CRTruss*>(group[0]);
    const CString sPartnerMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CObject* p : group) {
      auto* pTruss = static_cast<CRTruss*>(p);
      if (pTruss->pGetPair()) continue;
      pTruss->vMakePair(&doc, sPartnerMark);
      nMade += pTruss->pGetPair() ? 1 : 0;
    }
  }
  pSelection->vRemoveAll();
  return bEndTrussCommand(doc, nMade > 0, true);
}

bool CMainFrame::bRemovePartners(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  pSelection->vFilterSel(ID_PARTNER_TRUSSES_REMOVE);
  const CStringArray marks = MarksOf(SelectedTrusses(*pSelection));
  // The first truss of each pair owns it: the partner goes with it.
  std::vector<CRTruss*> owners;
  for (const CString& sMark : marks) {
    CObArray group;
    vGetTrussesByMark(*doc.pGetTrussAr(), sMark, group);
    for (CObject* p : group) {
      auto* pTruss = static_cast<CRTruss*>(p);
      CRTrussPair* pPair = pTruss->pGetPair();
      if (!pPair) continue;
      CRTruss* pOwner = pPair->m_pFirst;
      if (pOwner && std::find(owners.begin(), owners.end(), pOwner) == owners.end()) owners.push_back(pOwner);
    }
  }
  pSelection->vRemoveAll();
  if (owners.empty()) return false;
  doc.vAddUndo(ID_PARTNER_TRUSSES_REMOVE, 0);
  for (CRTruss* pOwner : owners) pOwner->vDeletePair(&doc);
  return bEndTrussCommand(doc, true, true);
}

bool CMainFrame::bFitTrussesToRoof(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  doc.vAddUndo(ID_FIT_TRUSSES_TO_ROOF, 0);
  pSelection->vFilterSel(ID_FIT_TRUSSES_TO_ROOF);
  int nFitted = 0;
  for (CRTruss* pTruss : SelectedTrusses(*pSelection)) {
    const double dOld = pTruss->m_dRefOffset;
    if (pTruss->bFitSideOffsetToRoof() && std::fabs(pTruss->m_dRefOffset - dOld) > 1e-9) ++nFitted;
  }
  pSelection->vRemoveAll();
  return bEndTrussCommand(doc, nFitted > 0, false);
}

bool CMainFrame::bClearLoadTransfers(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  const std::vector<CRTruss*> trusses = SelectedTrusses(*pSelection);
  pSelection->vRemoveAll();
  const bool bAny = std::any_of(trusses.begin(), trusses.end(),
                                [](CRTruss* p) { return p->pGetLoads() && !p->pGetLoads()->m_aManual.empty(); });
  if (!bAny) return false;
  doc.vAddUndo(ID_CLEAR_LOAD_TRANSFERS, 0);
  for (CRTruss* p : trusses)
    if (CRTrussLoads* pLoads = p->pGetLoads()) pLoads->m_aManual.clear();
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  vRedrawTrussViews(doc);
  return true;
}

int CMainFrame::nResetLoadTransfers(const CObArray& trusses) {
  int nMoved = 0;
  for (CObject* pT : trusses) {
    auto* t = dynamic_cast<CRTruss*>(pT);
    if (!t || !t->pGetLoads()) continue;
    for (CObject* pU : t->m_aLinkedBy) {
      auto* u = dynamic_cast<CRTruss*>(pU);
      if (!u || u == t || !u->pGetLoads()) continue;
      std::vector<CRTransferData>& sent = u->pGetLoads()->m_aManual;
      for (auto it = sent.begin(); it != sent.end();) {
        if (it->m_pTruss != t) {
          ++it;
          continue;
        }
        // The load goes back to the truss it comes from, as the automatic transfer would take it.
        CRTransferData back = *it;
        back.m_pTruss = u;
        t->pGetLoads()->m_aIncoming.push_back(back);
        it = sent.erase(it);
        ++nMoved;
      }
    }
  }
  return nMoved;
}

bool CMainFrame::bResetLoadTransfers(CVogDoc& doc) {
  if (nMessageBox(kIdsAskResetTransfers, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  CObArray trusses;
  CRSelAr* pSelection = doc.m_pSelection;
  if (pSelection && !pSelection->IsEmpty()) pSelection->vGetByCode(kClassTruss, &trusses);
  if (trusses.IsEmpty() && doc.pGetTrussAr()) trusses.Append(*doc.pGetTrussAr());
  if (pSelection) pSelection->vRemoveAll();
  if (trusses.IsEmpty()) return false;
  doc.vAddUndo(ID_RESET_LOAD_TRANSFERS, 0);
  nResetLoadTransfers(trusses);
  doc.vRecalc(kRecalcLoads);
  doc.vSetChanged();
  vRedrawTrussViews(doc);
  return true;
}

bool CMainFrame::bSpaceTrussesEvenly(CVogDoc& doc) {
  CRCommandEngine& engine = GetCommandEngine();
  CRSelAr* pSelection = doc.m_pSelection;
  // As the other edit commands: nothing on points picked by area.
  if (!pSelection || pSelection->IsEmpty() || engine.m_nSelMode == 2) return false;
  pSelection->vFilterSel(ID_EVEN_SPACING);
  const short nFilter = engine.m_nKindFilter;
  if (nFilter != 0 && nFilter != kClassTruss) return false;
  // An infill truss stands where its infill section puts it, and the section
  // makes its trusses again when the trusses around it move: spacing it by
  // hand would only add trusses. Only the other trusses are spaced.
  std::vector<CRTruss*> taken = SelectedTrusses(*pSelection);
  taken.erase(
      std::remove_if(taken.begin(), taken.end(),
                     [](CRTruss* p) { return p->m_nMainType == kMainTypeInfill && p->m_aInfill.GetSize() > 0; }),
      taken.end());
  if (taken.empty()) return false;
  // The trusses leave the selection, as an edit command takes them.
  for (int i = pSelection->GetSize() - 1; i >= 0; --i)
    if (pSelection->nGetItemCode(i) == kClassTruss) pSelection->vRemoveAt(i);
  engine.m_nSelMode = 0;
  CRTrussAr all;
  for (CRTruss* p : taken) all.Add(p);
  const CRRunSet runs(&doc, all, false);
  all.RemoveAll();
  doc.vAddUndo(ID_EVEN_SPACING, 0);
  int nMoved = 0;
  for (int r = 0; r < runs.nGetRunCount(); ++r) {
    CObArray row;
    row.Append(*runs.pGetRun(r));
    if (row.GetSize() < 2) continue;
    vSortTrussesAlong(static_cast<CRTruss*>(row[0])->dGetAngle() - 90, row);
    const CGLine first = static_cast<CRTruss*>(row[0])->lnGetOuterLineOrAxis();
    const CGPoint lastStart = static_cast<CRTruss*>(row[row.GetSize() - 1])->lnGetOuterLineOrAxis().m_pntStart;
    const CGPoint foot = first.vGetFoot(lastStart);
    const double dTotal = foot.dDist2D(lastStart);
    if (dTotal < 1e-9) continue;
    const double dSpacing = dTotal / (row.GetSize() - 1);
    const double dNominal = dNominalSpacing(dSpacing, doc.m_nDesignCode);
    // The unit step from the first truss's line towards the last truss.
    const double nx = (lastStart.x - foot.x) / dTotal;
    const double ny = (lastStart.y - foot.y) / dTotal;
    for (int i = 1; i + 1 < row.GetSize(); ++i) {
      auto* pTruss = static_cast<CRTruss*>(row[i]);
      const CGPoint start = pTruss->lnGetOuterLineOrAxis().m_pntStart;
      const CGPoint at = first.vGetFoot(start);
      const double dNow = (start.x - at.x) * nx + (start.y - at.y) * ny;
      const double dMove = i * dSpacing - dNow;
      if (std::fabs(dMove) > 1e-9) {
        pTruss->vMove(nx * dMove, ny * dMove);
        ++nMoved;
      }
      pTruss->m_dCC = dNominal;
      ++nMoved;
    }
  }
  return bEndTrussCommand(doc, nMoved > 0, false);
}

bool CMainFrame::bSendBracedTrusses(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CObArray braces;
  pSelection->vGetByCode(kClassBrace, &braces);
  pSelection->vRemoveAll();
  CObArray crossed;
  for (CObject* p : braces)
    if (auto* pBrace = dynamic_cast<CRBrace*>(p); pBrace && doc.pGetTrussAr())
      pBrace->bGetCrossedTrusses(*doc.pGetTrussAr(), false, crossed);
  CStringArray marks;
  vGetMarks(crossed, marks);
  if (marks.IsEmpty()) return false;
  CString sNames;
  {
    const CRKbiBatch batch;  // "general.kbi" once for all of them
    for (const CString& sMark : marks) {
      CRTruss* pTruss = pFindTrussByMark(sMark, *doc.pGetTrussAr());
      if (!pTruss) continue;
      vWriteFiles(doc, pTruss, true, 0, false);
      if (!sNames.IsEmpty()) sNames += "|";
      sNames += pTruss->sGetDesignName();
    }
  }
  vRedrawTrussViews(doc);
  if (const std::unique_ptr<CRKbwWindow> pWindow = pFindKbwWindow(1, 0))
    vSendToKbw(pWindow.get(), kKbwCmdBracedTrusses, sNames, true);
  return true;
}

bool CMainFrame::bEditEqualCantilever(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  CObArray surfaces;
  if (pSelection) pSelection->vGetByCode(kClassRoofSurface, &surfaces);
  bool bChanged = false;
  if (!surfaces.IsEmpty()) {
    // The depth the cantilever is measured with: the project's first dimension.
    const CRDimensions* pDimensions = doc.pGetDimensions();
    const double dDepth = pDimensions ? pDimensions->nGetValue(0) : 0;
    std::vector<double> cantilevers;
    for (CObject* p : surfaces)
      cantilevers.push_back(static_cast<CRRoofSurface*>(p)->dOverhangForClearance(&doc, dDepth));
    const bool bSame = std::all_of(cantilevers.begin(), cantilevers.end(),
                                   [&](double d) { return std::fabs(d - cantilevers.front()) <= 0.1; });
    CREqualCantDlg dlg(this);
    if (bSame) dlg.m_sFirst.Format("%f", cantilevers.front());
    dlg.m_dSecond = dDepth;
    // The surfaces are held while the dialog asks: no undo may take them away meanwhile.
    const int nUndoAllowed = doc.m_bUndoAllowed;
    doc.m_bUndoAllowed = 0;
    const int nAnswer = dlg.DoModal();
    doc.m_bUndoAllowed = nUndoAllowed;
    if (nAnswer == IDOK) {
      doc.vAddUndo(ID_EQUAL_CANTILEVER, 0);
      const double dCantilever = std::atof(dlg.m_sFirst.c_str());
      for (int i = 0; i < surfaces.GetSize(); ++i) {
        // Each surface fits to the outlines cut after the moves before it.
        if (i > 0 && doc.pGetRoofPlaneAr()) doc.pGetRoofPlaneAr()->vRecutSurfaces();
        static_cast<CRRoofSurface*>(surfaces.GetAt(i))->vFitToWall(&doc, dCantilever, dlg.m_dSecond);
      }
      doc.vRecalc(kRecalcRoof);
      doc.vSetChanged();
      bChanged = true;
    }
  }
  if (pSelection) pSelection->vRemoveAll();
  vRedrawTrussViews(doc);
  return bChanged;
}

bool CMainFrame::bTraceSelection(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  CRSelAr* pTaken = nullptr;
  pSelection->vSplitByCode(GetCommandEngine().m_nKindFilter, &pTaken);
  const std::unique_ptr<CRSelAr> taken(pTaken);
  if (!taken || taken->IsEmpty()) return false;
  for (int i = 0; i < taken->GetSize(); ++i)
    if (const CRObject* pObject = taken->pGetItem(i)) pObject->vTrace(-1);
  // Drawn at once, as the trace shows them: no longer selected.
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink())
    pPlanLink()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
      CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
      taken->vDraw(&dc, &ctx, 0, 0);
    });
  return true;
}

bool CMainFrame::bMakeWallPanelTrusses(CVogDoc& doc) {
  CRFormats* pFormats = doc.pGetFormats();
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pFormats || !pTrusses) return false;
  doc.vAddUndo(ID_WALL_PANEL_TRUSSES, 0);
  std::vector<CRWall*> walls;
  if (CRSelAr* pSelection = doc.m_pSelection) {
    CObArray objects;
    pSelection->vGetByCode(kClassWall, &objects);
    for (CObject* p : objects)
      if (auto* pWall = dynamic_cast<CRWall*>(p)) walls.push_back(pWall);
    pSelection->vRemoveAll();
  }
  const int nTypeIndex = pFormats->nGetTypeIndex(kMainTypeWallPanel, 0);
  pFormats->vSetLastType(ID_WALL_PANEL_TRUSSES, nTypeIndex);
  CObject* pShowMode = nullptr;
  int* pFrameLayer = nullptr;
  vGetDocFrameSettings(doc, &pShowMode, &pFrameLayer);
  const int nLayer = pFrameLayer ? *pFrameLayer : 0;
  // One panel from one wall is shown at once, to be adjusted or given up.
  const bool bAskForOne = walls.size() == 1 && walls.front()->nGetLayerCount() == 1;
  int nMade = 0;
  for (CRWall* pWall : walls) {
    const CRWallType* pType = pWall->pGetWallType();
    for (int nSide = 0; pType && nSide < pType->nGetLayerCount(); ++nSide) {
      CGPoint a, b;
      int nRefLine = 0;
      if (!pWall->bGetLayerRefLine(nSide, a, b, nRefLine)) continue;
      const double dFirst = pWall->dGetEndHeight(0, 0);
      const double dSecond = pWall->dGetEndHeight(0, 1);
      const double dUpper = std::max(dFirst, dSecond);
      auto* pPanel = new CRTruss(&doc, nTypeIndex);
      pPanel->vSetLayer(nLayer);
      pPanel->iSetMark(sMakeMarkInDoc(doc, nTypeIndex));
      pPanel->m_dPanelHeight = std::fabs(dSecond - dFirst);
      pPanel->m_dHeight[0] = dUpper;
      pPanel->m_dHeight[1] = dUpper;
      pPanel->vSetEnd(0, a);
      pPanel->vSetEnd(1, b);
      pPanel->m_nRefLine = static_cast<short>(nRefLine);
      pPanel->vSetPlyThickness(pType->dGetLayerThickness(nSide), false);
      pPanel->vAutoLinkEnd(0);
      pPanel->vAutoLinkEnd(1);
      pPanel->nAttachEnds(*pTrusses);
      pPanel->vReadKbi(&doc, true, 0);
      // Wall panels of one type keep together: the truss goes in after the
      // last of them, at the front when it is the first.
      pPanel->vAdd(&doc);
      if (bAskForOne) {
        CObArray one;
        one.Add(pPanel);
        // The sheet holds the new truss: no undo may take it away meanwhile.
        const int nUndoAllowed = doc.m_bUndoAllowed;
        doc.m_bUndoAllowed = 0;
        const int nAnswer = pPanel->nProperties(&one);
        doc.m_bUndoAllowed = nUndoAllowed;
        if (nAnswer == 0) {
          pPanel->vRemove(&doc);
          delete pPanel;
          // The project is read back from before the command: its derived
          // data, the layer bar and the list forms (which held the objects
          // read over) follow, as after an undo.
          doc.pGetUndo()->vUndoAndDrop();
          doc.vAfterUndo();
          vFillLayers();
          for (CChildFrame* pFrame : GetChildFrames())
            if (pFrame->GetActiveDocument() == &doc) pFrame->vUpdateList();
          vRedrawTrussViews(doc);
          return false;
        }
      }
      pPanel->vUpdate();
      doc.vSetCommonDouble(kCommonRealLastPanelEndHeight, pPanel->m_dHeight[0]);
      doc.vSetCommonDouble(kCommonRealLastPanelHeight, pPanel->m_dPanelHeight);
      ++nMade;
    }
  }
  if (nMade == 0) {
    doc.vDropUndo();
    vRedrawTrussViews(doc);
    return false;
  }
  doc.vSetChanged();
  if (CRKbpOrder* pOrder = doc.pGetKbpOrder()) pOrder->vRemoveUnknown(&doc);
  doc.vRecalc(kRecalcAll);
  doc.vUpdateExtents();
  vUpdateListViews(doc);
  vRedrawTrussViews(doc);
  return true;
}

void CMainFrame::vAddTrussCommands() {
  const auto withSelection = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pDoc && pDoc->m_pSelection && !pDoc->m_pSelection->IsEmpty();
  };
  // Each runs on the active project and the menus follow what it changed.
  const auto add = [&](UINT nID, bool (CMainFrame::*pRun)(CVogDoc&)) {
    m_commands.vAdd(
        nID,
        [this, pRun](const CRInputEvent&) {
          if (CVogDoc* pDoc = pGetActiveDocument()) (this->*pRun)(*pDoc);
          vUpdateCommandStates();
        },
        withSelection);
  };
  m_commands.vAdd(
      ID_MARKS_UP,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bRenumberMarks(*pDoc, 1);
        vUpdateCommandStates();
      },
      withSelection);
  m_commands.vAdd(
      ID_MARKS_DOWN,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bRenumberMarks(*pDoc, -1);
        vUpdateCommandStates();
      },
      withSelection);
  add(ID_UNIQUE_MARKS, &CMainFrame::bMakeMarksUnique);
  add(ID_PARTNER_TRUSSES_CREATE, &CMainFrame::bCreatePartners);
  add(ID_PARTNER_TRUSSES_REMOVE, &CMainFrame::bRemovePartners);
  add(ID_FIT_TRUSSES_TO_ROOF, &CMainFrame::bFitTrussesToRoof);
  add(ID_CLEAR_LOAD_TRANSFERS, &CMainFrame::bClearLoadTransfers);
  add(ID_EVEN_SPACING, &CMainFrame::bSpaceTrussesEvenly);
  add(ID_SEND_BRACED_TRUSSES, &CMainFrame::bSendBracedTrusses);
  add(ID_TRACE_SELECTION, &CMainFrame::bTraceSelection);
  add(ID_WALL_PANEL_TRUSSES, &CMainFrame::bMakeWallPanelTrusses);
  add(ID_EQUAL_CANTILEVER, &CMainFrame::bEditEqualCantilever);
  // The reset takes every truss when none is selected: enabled while transfers
  // are made by hand and the project has trusses.
  m_commands.vAdd(
      ID_RESET_LOAD_TRANSFERS,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bResetLoadTransfers(*pDoc);
        vUpdateCommandStates();
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->nGetCommonShort(kCommonShortLoadTransfer) != 0 && pDoc->pGetTrussAr() &&
               pDoc->pGetTrussAr()->GetSize() > 0;
      });
  m_commands.vSetReason(ID_RESET_LOAD_TRANSFERS, [this](UINT nID) {
    return pGetActiveDocument() && !m_commands.bIsEnabled(nID) ? sLoadString(kIdsNoManualTransfers) : CString();
  });
  // Waiting: their items show greyed and say for what (marked below for the
  // start-up check).
  const auto never = [](UINT) { return false; };
  const std::pair<UINT, UINT> waitingCommands[] = {{ID_TRUSS_RUN, kIdsTrussRunOpen}};
  for (const std::pair<UINT, UINT>& waiting : waitingCommands) {
    const UINT nReason = waiting.second;
    m_commands.vAdd(
        waiting.first, [](const CRInputEvent&) {}, never);
    m_commands.vSetReason(waiting.first, [nReason](UINT) { return sLoadString(nReason); });
  }
}
