/*
 * Keeps a cassette's member lists, outline and offsets, and edits them together with the
 * document's cassette and brace arrays. Members are borrowed pointers, so they are stored as
 * places in the document's arrays and redirected after a copy. Adding a truss or brace first takes
 * it from the cassette that lists it. The outline has to be in place before braces are set,
 * because a strongback joining the cassette is cut where it crosses the corners held at that
 * moment. The free functions near the end supply the geometry of that cut.
 */
#include "bracing/cassette.h"

#include <vector>

#include <cmath>

#include "bracing/brace.h"
#include "bracing/bracing_dialog_services.h"
#include "bracing/bracing_gates.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/record_errors.h"
#include "truss/truss.h"
#include "util/namemaker.h"

IMPLEMENT_SERIAL(CRCassette, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRCassetteAr, CRObAr, 1)

IMPLEMENT_DOC_RECORD(CRCassetteAr, pGetCassetteAr, m_pData->m_Cassettes)

namespace {

// A list of members by their place in an array: a 32-bit count and the
// places; reading skips places outside the array, writing gives -1 to a
// member the array does not hold.
void vSerializeMembers(CArchive& ar, CObArray& members, const CObArray* pArray, const char* pszWhat) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(members.GetSize());
    for (CObject* p : members) ar << (pArray ? pArray->Find(p) : -1);
    return;
  }
  int n = 0;
  ar >> n;
  // The sign is tested before the cast below, which would turn a negative count into a huge one.
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("a cassette (CRCassette) with %d %s", n, pszWhat));
  // Each place takes 4 bytes, so the count is checked against that before the loop starts.
  ar.CheckCount(static_cast<ULONGLONG>(n), 4);
  members.RemoveAll();
  for (int i = 0; i < n; ++i) {
    int nIndex = -1;
    ar >> nIndex;
    // The place has been read by now even if it is skipped, so the archive stays in step and the
    // list may end up shorter than n.
    if (pArray && nIndex >= 0 && nIndex < pArray->GetSize()) members.Add(pArray->GetAt(nIndex));
  }
}

}  // namespace

CRCassette::CRCassette() = default;

CRCassette::CRCassette(const CGPointArray& points, const CObArray& trusses, const CObArray& braces) {
  for (const CGPoint& p : points) m_aPoints.Add(p);
  m_aTrusses.Append(trusses);
  m_aBraces.Append(braces);
  vResetOffsets();
  m_sName = "KRC1";
}

// The copy points at the same trusses and braces as the original until vReplaceRefs redirects it.
CRCassette::CRCassette(const CRCassette& o)
    : CRMeasObj(),
      m_aOffsets(o.m_aOffsets),
      m_nLineType(o.m_nLineType),
      m_nThickness(o.m_nThickness),
      m_PrintColor(o.m_PrintColor),
      m_sName(o.m_sName),
      m_aTrusses(o.m_aTrusses),
      m_aBraces(o.m_aBraces) {
  for (const CGPoint& p : o.m_aPoints) m_aPoints.Add(p);
}

void CRCassette::vResetOffsets() {
  m_aOffsets.RemoveAll();
  for (int i = 0; i < m_aPoints.GetSize(); ++i) m_aOffsets.Add(0.0);
}

void CRCassette::vRemoveTruss(CObject* pTruss) {
  const int i = m_aTrusses.Find(pTruss);
  if (i >= 0) m_aTrusses.RemoveAt(i);
}

void CRCassette::vRemoveBrace(CObject* pBrace) {
  const int i = m_aBraces.Find(pBrace);
  if (i >= 0) m_aBraces.RemoveAt(i);
}

// Corners (0, 0), (6000, 0) and (6000, 2400) give length 6000 and width 2400. Fewer than three
// corners throw, so callers test the count first if that can happen.
void CRCassette::vGetSize(double& dLength, double& dWidth) const {
  if (m_aPoints.GetSize() < 3)
    throw CInvalidArgException(CString::Formatted("a cassette of %d corners has no size", m_aPoints.GetSize()));
  dLength = m_aPoints[0].dDist2D(m_aPoints[1]);
  dWidth = m_aPoints[1].dDist2D(m_aPoints[2]);
}

void CRCassette::vGetPnt(int nPnt, CGPoint& pnt) const { pnt = m_aPoints.GetAt(nPnt); }

void CRCassette::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint& p = m_aPoints.ElementAt(nPnt);
  p.x += dx;
  p.y += dy;
}

void CRCassette::vMove(double dx, double dy) {
  for (CGPoint& p : m_aPoints) {
    p.x += dx;
    p.y += dy;
  }
}

CRObject* CRCassette::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRCassette(*this); }

void CRCassette::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRCassette", [&] {
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    if (bLoad) {
      ar >> m_sName >> m_nLineType >> m_nThickness;
      int nLayer = 0;
      ar >> nLayer;
      vSetLayer(nLayer);
    } else {
      ar << m_sName << m_nLineType << m_nThickness << static_cast<int>(nGetLayer());
    }
    m_PrintColor.Serialize(ar);
    if (bLoad) m_aPoints.RemoveAll();
    m_aPoints.Serialize(ar);
    vSerializeMembers(ar, m_aTrusses, pDoc ? pDoc->pGetAllTrusses() : nullptr, "trusses");
    // The order here is that of the stored form, not of the versions: braces came later (413) than
    // offsets (387) but stand before them. A version 400 file therefore goes from the trusses
    // straight to the offsets.
    if (v >= kVerCassetteBraces) vSerializeMembers(ar, m_aBraces, pDoc ? pDoc->pGetBraceAr() : nullptr, "braces");
    if (v >= kVerCassetteOffsets)
      m_aOffsets.Serialize(ar);
    else if (bLoad)
      vResetOffsets();
  });
}

// ---------------------------------------------------------------- membership and editing

namespace {

constexpr int kCassetteStrongbackType = 8;
// The project's text setting of the cassette name pattern.
constexpr int kLapType = 16;

CRCassetteAr* pCassettesOf(CDocument* pDoc) {
  auto* pVog = dynamic_cast<CVogDoc*>(pDoc);
  return pVog ? pVog->pGetCassetteAr() : nullptr;
}

// The first cassette of the document that lists the member, else none.
CRCassette* pCassetteListing(CRCassetteAr* pCassettes, CObject* pMember, bool bBrace) {
  for (int i = 0; pCassettes && i < pCassettes->GetSize(); ++i)
    if (CRCassette* c = pCassettes->pGetCassette(i))
      if ((bBrace ? c->m_aBraces : c->m_aTrusses).Find(pMember) >= 0) return c;
  return nullptr;
}

// The selection lets go of the object.
void vForgetSelected(CDocument* pDoc, CObject* pObj) {
  auto* pVog = dynamic_cast<CVogDoc*>(pDoc);
  CRSelAr* pSel = pVog ? pVog->m_pSelection : nullptr;
  // Runs backwards so that a removal does not shift the entries still to be visited.
  for (int i = pSel ? pSel->GetSize() - 1 : -1; i >= 0; --i)
    if (pSel->GetAt(i) == pObj) pSel->vRemoveAt(i);
}

}  // namespace

// Replaces the corners only; the edge offsets stay as they are.
void CRCassette::vRebuildOutline() { vRectFromTrusses(m_aTrusses, m_aPoints); }

// The donor's outline is rebuilt at once, but a donor left without members stays in the project
// here, unlike in vOnAdd. The argument must not be this cassette's own m_aTrusses, which changes
// during the loop.
void CRCassette::vAddTrusses(const CObArray& trusses) {
  CRCassetteAr* pCassettes = pCassettesOf(pDocOf(*this));
  bool bAny = false;
  for (CObject* t : trusses) {
    if (CRCassette* c = pCassetteListing(pCassettes, t, false)) {
      c->vRemoveTruss(t);
      c->vRebuildOutline();
    }
    // Listed once, also by a cassette not yet in the project.
    if (const int j = m_aTrusses.Find(t); j >= 0) m_aTrusses.RemoveAt(j);
    m_aTrusses.Add(t);
    bAny = true;
  }
  if (bAny) vRebuildOutline();
}

// Adds to the present braces and drops none. A brace already listed is skipped, so its strongback
// is not lapped a second time.
void CRCassette::vSetBraces(CVogDoc* pDoc, const CObArray& braces) {
  CRCassetteAr* pCassettes = pDoc ? pDoc->pGetCassetteAr() : nullptr;
  for (CObject* b : braces) {
    if (m_aBraces.Find(b) >= 0) continue;
    if (CRCassette* c = pCassetteListing(pCassettes, b, true)) c->vRemoveBrace(b);
    if (auto* pBrace = dynamic_cast<CRBrace*>(b); pBrace && pBrace->m_nType == kCassetteStrongbackType) {
      // Both ends are tried; an end that does not leave the outline comes back uncut.
      vLapStrongback(pDoc, *pBrace, 0);
      vLapStrongback(pDoc, *pBrace, 1);
    }
    m_aBraces.Add(b);
  }
}

void CRCassette::vMakeFreeName(CVogDoc* pDoc) {
  CStringArray names;
  if (CRCassetteAr* pCassettes = pDoc ? pDoc->pGetCassetteAr() : nullptr)
    for (int i = 0; i < pCassettes->GetSize(); ++i) {
      const CRCassette* c = pCassettes->pGetCassette(i);
      // Its own name is left out, so a cassette being renamed does not block the name it already
      // has.
      if (!c || c == this) continue;
      bool bKnown = false;
      for (int k = 0; k < names.GetSize(); ++k) bKnown = bKnown || names[k] == c->m_sName;
      if (!bKnown) names.Add(c->m_sName);
    }
  CString sPattern = pDoc ? pDoc->sGetCommonString(kCommonTextCassetteName) : CString();
  if (sPattern.IsEmpty()) sPattern = "Cassette %";
  m_sName = CRNameMaker(pDoc).sGetFreeName(sPattern, names);
}

// Weighs the members, then the boards over the plain outline, without the edge offsets. The member
// casts are unchecked, so the lists must hold only trusses and braces respectively.
double CRCassette::dGetWeight(const CVogDoc* pDoc) const {
  double d = 0;
  for (CObject* t : m_aTrusses) d += static_cast<const CRTruss*>(t)->dGetWeight();
  for (CObject* b : m_aBraces) d += static_cast<const CRBrace*>(b)->dGetMass();
  // Also keeps vGetSize from throwing on an outline without three corners.
  if (!pDoc || m_aPoints.GetSize() < 3) return d;
  double dLength = 0, dWidth = 0;
  vGetSize(dLength, dWidth);
  // Millimetres become square metres. An outline of 6000 by 2400 gives 14.4; with a board 18 thick
  // at 650 per cubic metre this adds 650 * (18 * 14.4 / 1000) = 168.48.
  const double dArea = (dLength / 1000) * (dWidth / 1000);
  d += pDoc->dGetCommonDouble(kCommonRealChipBoardWeight) *
       (pDoc->dGetCommonDouble(kCommonRealChipBoardThickness) * dArea / 1000);
  if (pDoc->nGetCommonShort(kCommonShortKronfeltFlag318) != 0)
    d += pDoc->dGetCommonDouble(kCommonRealPlasterBoardWeight) *
         (pDoc->dGetCommonDouble(kCommonRealPlasterBoardThickness) * dArea / 1000);
  return d;
}

int CRCassette::nProperties(CObArray* pSel) {
  CRBracingDialogServices* pDialogs = TRService<CRBracingDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the cassette dialog is not installed");
  std::vector<CRCassette*> cassettes;
  if (pSel)
    for (CObject* p : *pSel)
      if (auto* c = dynamic_cast<CRCassette*>(p)) cassettes.push_back(c);
  // A selection without cassettes counts like none, so the dialog gets at least this one.
  if (cassettes.empty()) cassettes.push_back(this);
  return pDialogs->nRunCassetteDialog(cassettes) == IDOK ? 1 : 0;
}

void CRCassette::vOnAdd(CDocument* pDoc) {
  CRCassetteAr* pCassettes = pCassettesOf(pDoc);
  if (!pCassettes) return;
  // Backwards, because an emptied cassette is removed from the array inside the loop.
  for (int i = pCassettes->GetSize() - 1; i >= 0; --i) {
    CRCassette* c = pCassettes->pGetCassette(i);
    if (!c || c == this) continue;
    for (CObject* t : m_aTrusses) c->vRemoveTruss(t);
    for (CObject* b : m_aBraces) c->vRemoveBrace(b);
    // A cassette left empty leaves the project and is freed. Undo keeps whole
    // snapshots, so only the selection can still point at it.
    if (c->m_aTrusses.IsEmpty() && c->m_aBraces.IsEmpty()) {
      pCassettes->RemoveAt(i);
      vForgetSelected(pDoc, c);
      delete c;
    }
  }
  // The test keeps a second call from listing the cassette twice.
  if (pCassettes->Find(this) < 0) pCassettes->Add(this);
}

// Takes the cassette off the list without freeing it; its members are left untouched.
void CRCassette::vOnRemove(CDocument* pDoc) {
  CRCassetteAr* pCassettes = pCassettesOf(pDoc);
  for (int i = pCassettes ? pCassettes->GetSize() - 1 : -1; i >= 0; --i)
    if (pCassettes->GetAt(i) == this) pCassettes->RemoveAt(i);
}

void CRCassette::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  CGPoint p = m_aPoints.GetAt(nPnt);
  CGPoint q;
  vRotateAbout(centre, p, dAngle, q);
  // The rotation is one in plan, so the corner keeps its height.
  q.z = p.z;
  m_aPoints.SetAt(nPnt, q);
}

void CRCassette::vRotate(const CGPoint& centre, double dAngle) {
  for (int i = 0; i < m_aPoints.GetSize(); ++i) vRotatePnt(i, centre, dAngle);
}

void CRCassette::vMirror(const CGPoint& pnt, double dAngle) {
  for (int i = 0; i < m_aPoints.GetSize(); ++i) {
    const CGPoint p = m_aPoints[i];
    CGPoint q;
    // A reflection done as a rotation by twice the angle from the corner to the axis. With the
    // axis at 90 degrees, a corner seen at 30 turns by 120 and ends at 150.
    vRotateAbout(pnt, p, 2 * (dAngle - dGetDirection(pnt, p)), q);
    q.z = p.z;
    m_aPoints.SetAt(i, q);
  }
  // Reflecting turns the corner order round, so it is reversed to run counter-clockwise again.
  if (!bIsCounterClockwise(m_aPoints)) m_aPoints.vReverse();
}

// The two arrays run in parallel: a member at place 3 of pOld becomes entry 3 of pNew. If either
// array is null, the members stay unchanged.
void CRCassette::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  if (!pOld || !pNew) return;
  for (CRObAr* pList : {&m_aTrusses, &m_aBraces})
    for (int i = pList->GetSize() - 1; i >= 0; --i) {
      const int j = pOld->Find(pList->GetAt(i));
      if (j < 0 || j >= pNew->GetSize())
        pList->RemoveAt(i);
      else
        pList->SetAt(i, pNew->GetAt(j));
    }
}

// ---------------------------------------------------------------- strongback laps

bool bFindOutlineCrossing(const CGLine& line, const CGPointArray& corners, CGPoint& out) {
  const int n = corners.GetSize();
  const double dDir = line.dGetDirection();
  int nCrossed = 0;
  bool bFound = false;
  double dBest = 0;
  for (int i = 0; i < n; ++i) {
    const CGLine edge(corners[i], corners[(i + 1) % n]);
    CGPoint x;
    if (!edge.bCutByDir(line.m_pntStart, dDir, x)) continue;
    ++nCrossed;
    const double d = line.dPosOf(x);
    // The smallest signed position wins, so a crossing behind the line's start beats one ahead. A
    // line starting at 1000 inside an outline from 0 to 6000 gets -1000, which is not on the line,
    // and the result is false. The end to be tested must therefore be the line's start.
    if (!bFound || d < dBest) bFound = true, dBest = d, out = x;
  }
  return nCrossed == 2 && bFound && line.bOnLine(out);
}

namespace {

// The nearest truss crossings behind and ahead of X along the line.
bool bFindLapTrusses(const CGLine& line, const CGPoint& X, const CObArray& trusses, CGPoint& R, CGPoint& S) {
  const double dDir = line.dGetDirection();
  bool bBehind = false, bAhead = false;
  double dBehind = 0, dAhead = 0;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    CGLine outer;
    if (!t) continue;
    outer = t->lnGetOuterLineOrAxis();
    CGPoint Q;
    if (!outer.bCrossing(line, Q)) continue;
    const double d = dProjectOnDir(X, dDir, Q);
    // A truss within 0.1 of X counts as behind, so one standing on the outline edge cannot serve
    // as both R and S. With X at 2000 and trusses at 1800 and 2400, R is at 1800 and S at 2400.
    if (d > 0.1) {
      if (!bAhead || d < dAhead) bAhead = true, dAhead = d, S = Q;
    } else if (!bBehind || std::fabs(d) < dBehind) {
      bBehind = true, dBehind = std::fabs(d), R = Q;
    }
  }
  return bBehind && bAhead;
}

// Of the truss's two faces, the crossing with the line farther from its middle.
CGPoint pntGetOuterFace(const CRTruss& t, const CGLine& G) {
  const CGPoint mid = G.vGetMidPnt();
  CGPoint best;
  // Below any real distance, so the first crossing found is taken; if it is still negative at the
  // end, neither face crossed and the start of G is returned.
  double dBest = -1;
  for (int nSide : {0, 2}) {
    const CGPoint a = t.pntGetSideEnd(-1, 0, nSide), b = t.pntGetSideEnd(-1, 1, nSide);
    double x = 0, y = 0;
    if (!bIntersectLinesXY(G.m_pntStart.x, G.m_pntStart.y, G.m_pntEnd.x, G.m_pntEnd.y, a.x, a.y, b.x, b.y, x, y))
      continue;
    const CGPoint p(x, y, 0);
    if (p.dDist2D(mid) > dBest) dBest = p.dDist2D(mid), best = p;
  }
  return dBest < 0 ? G.m_pntStart : best;
}

// G is the overlap from R to S. The lap brace reaches past it to the next truss on either side,
// and is moved sideways by the strongback's thickness to lie beside it. Without a truss beyond
// both ends, G itself is returned, unmoved.
CGLine lnGetLapBrace(const CRBrace& strongback, const CObArray& trusses, const CGLine& G) {
  const CGPoint& R = G.m_pntStart;
  const double dDir = G.dGetDirection();
  const CRTruss* pBeyondR = nullptr;
  const CRTruss* pBeyondS = nullptr;
  double dR = 0, dS = 0;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    CGLine outer;
    if (!t) continue;
    outer = t->lnGetOuterLineOrAxis();
    CGPoint Q;
    // Trusses crossing within the overlap, such as those at R and S, are not the ones beyond it.
    if (!outer.bCutByDir(R, dDir, Q) || G.bOnLine(Q)) continue;
    const double a = G.dPosOf(Q);
    if (a < 0) {
      if (!pBeyondR || std::fabs(a) < dR) pBeyondR = t, dR = std::fabs(a);
    } else if (!pBeyondS || a < dS) {
      pBeyondS = t, dS = a;
    }
  }
  if (!pBeyondR || !pBeyondS) return G;
  // For a strongback at angle 0 and thickness 35 the shift points to -90 degrees, which moves both
  // ends by -35 in y.
  const double dShift = strongback.dGetAngle() - 90;
  CGPoint P1 = pntGetOuterFace(*pBeyondR, G), P2 = pntGetOuterFace(*pBeyondS, G);
  for (CGPoint* p : {&P1, &P2}) {
    p->x += strongback.m_dThickness * std::cos(dDegToRad(dShift));
    p->y += strongback.m_dThickness * std::sin(dDegToRad(dShift));
    // The face crossings come with height 0, so the height is taken from the overlap line.
    p->z = G.dHeightAt(*p);
  }
  return CGLine(P1, P2);
}

// Compares in plan and in both directions, so a brace drawn from the other end also counts.
bool bBraceExists(const CGLine& line, const CObArray& braces) {
  for (CObject* o : braces) {
    const auto* b = dynamic_cast<const CRBrace*>(o);
    if (!b) continue;
    const bool bSame = (b->m_pntStart.bSame2D(line.m_pntStart) && b->m_pntEnd.bSame2D(line.m_pntEnd)) ||
                       (b->m_pntStart.bSame2D(line.m_pntEnd) && b->m_pntEnd.bSame2D(line.m_pntStart));
    if (bSame) return true;
  }
  return false;
}

}  // namespace

// With trusses every 600, an axis from 0 to 6000 and an outline starting at 2000, end 0 gives one
// piece from 0 to 2400 and one from 1800 to 6000, overlapping by 600.
void CRCassette::vLapStrongback(CVogDoc* pDoc, CRBrace& strongback, int nEnd) {
  CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
  CRBraceTypedAr* pBraces = pDoc ? pDoc->pGetBraceAr() : nullptr;
  if (!pTrusses || !pBraces) return;
  // Taken before the split, so the heights below come from the uncut strongback.
  const CGLine axis = strongback.lnGetAxis();
  const CGLine L = nEnd == 1 ? axis.vGetReversed() : axis;
  CGPoint X;
  // Nothing is cut if the strongback merely ends on the outline.
  if (!bFindOutlineCrossing(L, m_aPoints, X) || L.bIsEnd(X)) return;
  CGPoint R, S;
  // Searches the project's trusses, not just the members, because the overlap needs one on either
  // side of the outline.
  if (!bFindLapTrusses(L, X, *pTrusses, R, S)) return;
  // Afterwards S is nearer the axis start than R at either end: for end 1 the line was reversed,
  // which already gives that order.
  if (nEnd == 0) std::swap(R, S);
  R.z = axis.dHeightAt(R);
  S.z = axis.dHeightAt(S);
  CRBrace* pPiece = strongback.pSplitAt(pDoc, R, nEnd == 1);
  CRBrace& onward = nEnd == 1 ? *pPiece : strongback;
  // The piece running on to the axis end is pulled back to S while the other stops at R, which
  // makes the overlap.
  onward.m_pntStart = S;
  const CGLine lap = lnGetLapBrace(strongback, *pTrusses, CGLine(R, S));
  // The strongback stays cut; only a second lap brace in the same place is avoided.
  if (bBraceExists(lap, *pBraces)) return;
  auto* pLap = new CRBrace(pDoc, kLapType, lap.m_pntStart, lap.m_pntEnd);
  pLap->vSetLayer(strongback.nGetLayer());
  pLap->vAdd(pDoc);
}

// The commands named here are decided without asking the base class; the rest follow its answer.
bool CRCassette::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_PRINT_CASSETTES:
    case ID_EXPORT_CASSETTES_DXF:
      return true;
    case ID_EDIT_MOVE_ANGLED:
    case ID_MARKS_DOWN:
    case ID_MARKS_UP:
      return false;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
