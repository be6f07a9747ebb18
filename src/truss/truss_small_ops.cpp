/*
 * Free functions that each read, change or derive one thing of a truss handed in by reference,
 * with no state kept here. The two production-text functions share one shift from text number to
 * array index, so they must keep the same bounds. The chamfer answers build on each other: the
 * text comes from bChamferOn, which asks bChamferApplies with the truss's own type pair. The
 * ladder outline is the only one that appends to a caller's array.
 */
#include "truss/truss_small_ops.h"

#include "document/vogdoc.h"
#include "geometry/point_array.h"
#include "model/draw_utils.h"
#include "truss/ladder.h"
#include "truss/truss.h"

namespace {
constexpr int kFirstProdText = 15;
constexpr int kLastProdText = 21;
}  // namespace

CString sGetProdText(const CRTruss& t, int nNumber) {
  // The bounds keep the index inside the array: 15 reads slot 0, 17 slot 2 and 21 slot 6.
  if (nNumber < kFirstProdText || nNumber > kLastProdText) return CString();
  return t.m_sProdText[nNumber - kFirstProdText];
}

void vSetProdText(CRTruss& t, int nNumber, const CString& sText) {
  if (nNumber >= kFirstProdText && nNumber <= kLastProdText) t.m_sProdText[nNumber - kFirstProdText] = sText;
}

bool bLinksTo(const CRTruss& t, const CRTruss& other) {
  for (int n = 0; n < 2; ++n)
    if (t.nGetLinkUsed(n) == 1 && t.pGetLink(n) == &other) return true;
  return false;
}

// The mask keeps the index at 0 or 1, so an nEnd of 2 reads end 0 again.
int nGetEndType(const CRTruss& t, int nEnd) { return t.m_nDormerType[nEnd & 1]; }

double dGetRoomSize2(const CRTruss& t) { return t.m_dRoomSize[1]; }

CString sGetSubGroup(const CRTruss& t) { return t.sGetGroup(); }

void vToggleChamferMode(CRTruss& t) {
  // A truss read from an older file may keep no flag to mark the change in.
  if (t.m_abFlags.GetSize() < 1) t.m_abFlags.SetSize(1);
  t.vChangeChamferSide(t.m_nChamfer == 1 ? 0 : 1);
}

int nGetToggleValue(const CRTruss& t) { return t.m_nChamfer; }

void vGetLadderOutline(const CRTruss& truss, CVogDoc& doc, CGPointArray& out) {
  CGPoint p[4];
  if (truss.m_nMainType == kMainTypeLadder) {
    const CRLadder* pLadder = doc.pGetLadder(&truss);
    if (!pLadder) return;
    pLadder->vGetOutline(truss, p);
  } else if (truss.bHasLadder()) {
    // Built from the end the ladder's side starts at, so that the corners
    // always run end, out, out, end.
    const bool bPlus = truss.bLadderSide();
    const CGPoint& a = truss.m_pntEnd[bPlus ? 0 : 1];
    const CGPoint& b = truss.m_pntEnd[bPlus ? 1 : 0];
    // With bPlus a truss at 30 degrees is offset towards 120, otherwise towards -60.
    const double d = truss.dGetAngle() + (bPlus ? 90 : -90);
    p[0] = a;
    p[1] = drawutil::pntMoved(a, truss.m_dLadderWidth, d);
    p[2] = drawutil::pntMoved(b, truss.m_dLadderWidth, d);
    p[3] = b;
  } else {
    return;
  }
  // Points are appended, so what out already held stays in front.
  for (const CGPoint& q : p) out.Add(q);
}

bool bChamferApplies(const CRTruss& truss, const CVogDoc* pDoc, short nMain, short nSub) {
  return truss.bHasPlacementEdges(pDoc, nMain, nSub);
}

bool bChamferOn(const CRTruss& truss, const CVogDoc* pDoc) {
  return truss.bHasChamfer() && bChamferApplies(truss, pDoc, truss.m_nMainType, truss.m_nSubType);
}

CString sChamferOnText(const CRTruss& truss, const CVogDoc* pDoc) { return bChamferOn(truss, pDoc) ? "1" : "0"; }
