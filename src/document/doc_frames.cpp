// The document's windows: list-form notifications to every window of the
// document, the extents and display items of the active plan view, the
// drawing scales of printouts and plan views, and the command updates that
// ask the project services.

#include "document/doc_frames.h"

#include <clocale>
#include <cmath>
#include <cstring>

#include "document/auto_scale.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/display_items.h"

namespace {

CRDocFrameLink* pFrameLink() { return TRService<CRDocFrameLink>::Get(); }

// The windows of the program that show this document, in the application's order.
CRDocFrameList FramesOf(CVogDoc* pDoc) {
  CRDocFrameList frames;
  CRDocFrameLink* pLink = pFrameLink();
  if (!pLink) return frames;
  pLink->vGetFrames(frames);
  CRDocFrameList mine;
  for (auto& pFrame : frames)
    if (pFrame && pFrame->pGetDocument() == pDoc) mine.push_back(std::move(pFrame));
  return mine;
}

// The active plan view, when it shows this document.
bool bActiveViewShows(CVogDoc* pDoc) { return pFrameLink() && pFrameLink()->pGetActivePlanDocument() == pDoc; }

}  // namespace

void vGetDocFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) {
  *ppShowMode = nullptr;
  *ppLayer = nullptr;
  if (CRDocFrameLink* pLink = pFrameLink()) pLink->vGetFrameSettings(doc, ppShowMode, ppLayer);
}

int nGetDocFrameLayer(CVogDoc& doc) {
  CObject* pShowMode = nullptr;
  int* pLayer = nullptr;
  vGetDocFrameSettings(doc, &pShowMode, &pLayer);
  return pLayer ? *pLayer : 0;
}

void vResetDecimalPoint(const char* pszSaved) {
  const char* pszNow = std::localeconv()->decimal_point;
  if (!pszSaved || !pszNow || std::strcmp(pszNow, pszSaved) != 0) std::setlocale(LC_NUMERIC, "C");
}

// ---------------------------------------------------------------- list forms

void CDocFrames::vUpdateInLists(CObject* pObject) {
  for (auto& pFrame : FramesOf(&Doc())) pFrame->vUpdateInList(pObject);
}

void CDocFrames::vRemoveFromLists(CObject* pObject) {
  for (auto& pFrame : FramesOf(&Doc())) pFrame->vRemoveFromList(pObject);
}

void CDocFrames::vSelectInLists(const CObArray& objects) {
  for (auto& pFrame : FramesOf(&Doc())) pFrame->vSelectInList(objects);
}

void CDocFrames::vReplaceInLists(const CObArray& oldObjects, const CObArray& newObjects) {
  for (auto& pFrame : FramesOf(&Doc())) pFrame->vReplaceInList(oldObjects, newObjects);
}

int CDocFrames::nCountFrames() { return static_cast<int>(FramesOf(&Doc()).size()); }

// ---------------------------------------------------------------- the active plan view

int CDocFrames::vUpdateExtents() {
  // The active view of another project does not measure &Doc() one.
  if (!bActiveViewShows(&Doc())) return 0;
  CGRect extents;
  if (!pFrameLink()->bComputeActiveExtents(extents)) return 0;
  m_Extents = extents;
  return 1;
}

void CDocFrames::OnToggleBackground() {
  if (!bActiveViewShows(&Doc())) return;
  if (pFrameLink()->bToggleActiveViewItem(SHOW_BACKGROUND)) vUpdateExtents();
}

bool CDocFrames::OnUpdateShowBackground(bool& bChecked) {
  bChecked = bActiveViewShows(&Doc()) && pFrameLink()->nGetActiveViewItem(SHOW_BACKGROUND) > 0;
  return Doc().bHasBackground();
}

bool CDocFrames::OnUpdateUsersCommand() const {
  auto* pProject = pDocService<CRDocProjectServices>();
  return pProject && pProject->bSignInActive();
}

bool CDocFrames::OnUpdateMail() const {
  auto* pProject = pDocService<CRDocProjectServices>();
  return pProject && pProject->bMailAvailable();
}

// ---------------------------------------------------------------- drawing scales

double CDocFrames::dGetPrintScale(double dFactor, const CGRect& extents, const CRect& page) {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  bool bAuto = false;
  double dScale = 0.0;
  // Without a print record there is no scale to give.
  if (!pPrint || !pPrint->bGetPrintScale(Doc(), bAuto, dScale)) return 0.0;
  if (!bAuto) return dScale;
  MyScaleChecker checker;
  checker.m_dModelWidth = std::fabs(extents.right - extents.left);
  checker.m_dModelHeight = std::fabs(extents.top - extents.bottom);
  checker.m_dPaperWidth = std::abs(page.right - page.left);
  checker.m_dPaperHeight = std::abs(page.bottom - page.top);
  checker.m_dFactor = dFactor;
  const CRAutoScale defaults;
  const CRAutoScale* pList = pFrameLink() ? pFrameLink()->pGetScaleList() : nullptr;
  const int nFound = (pList ? *pList : defaults).nFindScale(checker);
  pPrint->vSetFoundPrintScale(Doc(), nFound);
  pPrint->bGetPrintScale(Doc(), bAuto, dScale);
  return dScale;
}

void CDocFrames::vApplyDrawScale() {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  bool bAuto = false;
  double dScale = 0.0;
  // A fixed scale of 0 would give no drawing factor at all.
  if (!pPrint || !pPrint->bGetPrintScale(Doc(), bAuto, dScale) || dScale <= 0.0) return;
  for (auto& pFrame : FramesOf(&Doc())) pFrame->vSetDrawScale(10.0 / dScale);
}
