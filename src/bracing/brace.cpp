/*
 * Implements the brace: a straight member between two points, each end optionally bound to a truss
 * joint. The type number steers most of it, choosing the section from the settings, the default
 * chord plane and the chord tests, so it has to be set before the defaults are derived. Editing
 * works on the two end points in plan and treats heights separately. Saving writes truss
 * references as positions in the document's truss array, so the trusses must be loaded before the
 * braces.
 */
#include "bracing/brace.h"

#include <cmath>
#include <vector>

#include "bracing/brace_settings.h"
#include "bracing/bracing_dialog_services.h"
#include "bracing/bracing_gates.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/line_touch.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/record_errors.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "util/settingsexchange.h"

IMPLEMENT_SERIAL(CRBrace, CRMeasObj, 1)

namespace {

// The smallest brace record: two points, an empty name, type, line type, layer.
constexpr ULONGLONG kMinBraceBytes = 24 + 24 + 1 + 4 + 4 + 2;

}  // namespace

bool bIsFloorBraceType(int nType) { return nType == 8 || nType == 9 || nType == 10 || nType == 16; }

bool bIsSteelBraceType(int nType) { return nType == 6 || nType == 7 || nType == 9; }

// Turns a list position into a type number; the list order is not numeric. Position 6 gives type
// 11 and position 14 gives type 16, while a position outside the table gives -1.
int nBraceTypeAt(int nPosition) {
  static const int k[kBraceTypes] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 6, 7, 8, 16, 9, 10};
  return nPosition >= 0 && nPosition < kBraceTypes ? k[nPosition] : -1;
}

CRBrace::CRBrace() { vInit(); }

CRBrace::CRBrace(CVogDoc* pDoc, int nType, const CGPoint& start, const CGPoint& end)
    : m_nType(nType), m_pntStart(start), m_pntEnd(end) {
  vSetDoc(pDoc);
  const CRBraceSettings* pSettings = pDoc ? pDoc->pGetBraceSettings() : nullptr;
  const CRBraceSettings defaults;
  // A brace without a document, or whose document has no brace settings, takes the values of
  // default-constructed settings.
  const CRBraceSettings& s = pSettings ? *pSettings : defaults;
  m_sName = s.sGetPrefix(nType);
  m_nLineType = s.nGetLineType(nType);
  m_nLineThickness = s.nGetLineThickness(nType);
  vSetSectionFromSettings(s);
  vInit();
}

// Reads m_nType for the chord plane, so the type must be set first. Name, line style, section and
// end points are left alone, which lets the constructor call this last.
void CRBrace::vInit() {
  for (int n = 0; n < 2; ++n) vUnbindEnd(n);
  m_bManual = true;
  m_pntMarkOffset = CGPoint();
  m_dPlaneAngle = 0;
  m_nChordPlane = nDefaultChordPlane(m_nType);
  m_dDepth = 0;
  m_bFlip = false;
  m_dRotation = 0;
  m_bAutoRotation = true;
}

void CRBrace::vSetSectionFromSettings(const CRBraceSettings& s) {
  double dFirst = 0;
  double dSecond = 0;
  switch (m_nType) {
    case 6:
    case 7:
      s.vGetSteelSize(dFirst, dSecond);
      break;
    case 8:
    case 16: {
      // The getter also delivers the grade; a brace does not keep it.
      CString sGrade;
      s.vGetStrongbackSize(dFirst, dSecond, sGrade);
      break;
    }
    case 9:
      s.vGetRsSize(dFirst, dSecond);
      break;
    case 10:
      s.vGetRsnSize(dFirst, dSecond);
      break;
    default:
      s.vGetBoardSize(dFirst, dSecond);
      break;
  }
  m_dThickness = dFirst;
  m_dWidth = dSecond;
}

// Chord planes: 1 is the top chord, 2 the bottom chord, 3 both and 0 neither.
int CRBrace::nDefaultChordPlane(int nType) {
  switch (nType) {
    case 3:
    case 7:
    case 12:
      return 2;
    case 4:
    case 6:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
      return 1;
    default:
      return 0;
  }
}

// Only type 0 is judged by its chord plane. The other types listed are on the bottom chord
// whatever m_nChordPlane holds.
bool CRBrace::bOnBottomChord() const {
  return (m_nType == 0 && (m_nChordPlane == 2 || m_nChordPlane == 3)) || m_nType == 3 || m_nType == 7 || m_nType == 12;
}

bool CRBrace::bOnTopChord() const {
  return (m_nType == 0 && (m_nChordPlane == 1 || m_nChordPlane == 3)) || m_nType == 4 || m_nType == 6 ||
         m_nType == 11 || m_nType == 15;
}

// Goes by the chord plane alone, whatever the type: filter 1 wants the bottom chord, 2 the top
// chord, and plane 3 passes both. Filter 0 lets everything through, an unknown filter nothing.
bool CRBrace::bPassesChordFilter(int nFilter) const {
  if (nFilter == 0) return true;
  if (nFilter == 1) return m_nChordPlane == 2 || m_nChordPlane == 3;
  if (nFilter == 2) return m_nChordPlane == 1 || m_nChordPlane == 3;
  return false;
}

void CRBrace::vGetEnds(CGPoint& start, CGPoint& end) const {
  start = m_pntStart;
  end = m_pntEnd;
}

// Width comes first here, while vSetSectionFromSettings receives thickness first; both are
// doubles, so a swapped call still compiles.
void CRBrace::vSetSection(double dWidth, double dThickness) {
  m_dWidth = dWidth;
  m_dThickness = dThickness;
}

void CRBrace::vSetDepth(double dDepth, bool bFlip) {
  m_dDepth = dDepth;
  m_bFlip = bFlip;
}

CGPoint CRBrace::pntMid() const {
  return CGPoint((m_pntStart.x + m_pntEnd.x) / 2, (m_pntStart.y + m_pntEnd.y) / 2, (m_pntStart.z + m_pntEnd.z) / 2);
}

double CRBrace::dGetLength() const {
  const double dx = m_pntEnd.x - m_pntStart.x;
  const double dy = m_pntEnd.y - m_pntStart.y;
  const double dz = m_pntEnd.z - m_pntStart.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Each dimension is divided by 1000 before the factor: length 4000, width 100 and thickness 50
// give 4 * 0.1 * 0.05 * 500 = 10.
double CRBrace::dGetMass() const { return dGetLength() / 1000 * m_dWidth / 1000 * m_dThickness / 1000 * 500; }

// A slope keeps its sign and size. Any other angle is folded into 0 up to but not including 180,
// since a plane looks the same turned by half a circle: 200 becomes 20, -30 becomes 150 and 180
// becomes 0.
void CRBrace::vSetPlane(double dAngle, int nChordPlane) {
  if (bAngleIsSlope()) {
    m_dPlaneAngle = dAngle;
  } else {
    double a = dAngle180(dAngle);
    if (a < 0)
      a += 180;
    else if (a >= 180)
      a -= 180;
    m_dPlaneAngle = a;
  }
  m_nChordPlane = nChordPlane;
}

// An end is bound only with both a truss and a joint of 0 or more; otherwise the whole end is
// cleared, so no half-set pair remains. Only the lowest bit of nEnd counts.
void CRBrace::vBindEnd(int nEnd, CRTruss* pTruss, int nJoint) {
  const int n = nEnd & 1;
  m_pTruss[n] = pTruss;
  m_nJoint[n] = nJoint;
  m_bBound[n] = pTruss && nJoint >= 0;
  if (!m_bBound[n]) vUnbindEnd(n);
}

void CRBrace::vUnbindEnd(int nEnd) {
  const int n = nEnd & 1;
  m_bBound[n] = false;
  m_pTruss[n] = nullptr;
  m_nJoint[n] = -1;
}

void CRBrace::vGetPnt(int nPnt, CGPoint& pnt) const { pnt = nPnt == 0 ? m_pntStart : m_pntEnd; }

double CRBrace::dGetAngle() const { return dGetDirection(m_pntStart, m_pntEnd); }

void CRBrace::vMove(double dx, double dy) {
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) {
    p->x += dx;
    p->y += dy;
  }
}

// An index other than 0 or 1 moves nothing, whereas vGetPnt answers the end point for any index
// but 0.
void CRBrace::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint* p = nPnt == 0 ? &m_pntStart : nPnt == 1 ? &m_pntEnd : nullptr;
  if (!p) return;
  p->x += dx;
  p->y += dy;
}

void CRBrace::vMoveHeight(double dz, CObArray*, BOOL) {
  m_pntStart.z += dz;
  m_pntEnd.z += dz;
}

// The copy is not added to the document. It does not take over the layer, the truss bindings or
// the manual mark: it starts unbound and manual, and the caller sets the layer, as pSplitAt does.
CRObject* CRBrace::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* p = new CRBrace;
  p->vSetDoc(pGetDoc());
  p->m_nType = m_nType;
  p->m_pntStart = m_pntStart;
  p->m_pntEnd = m_pntEnd;
  p->m_sName = m_sName;
  p->m_dWidth = m_dWidth;
  p->m_dThickness = m_dThickness;
  p->m_nLineType = m_nLineType;
  p->m_nLineThickness = m_nLineThickness;
  p->m_dDepth = m_dDepth;
  p->m_bFlip = m_bFlip;
  p->m_dPlaneAngle = m_dPlaneAngle;
  p->m_nChordPlane = m_nChordPlane;
  p->m_pntMarkOffset = m_pntMarkOffset;
  p->m_bAutoRotation = m_bAutoRotation;
  p->m_dRotation = m_dRotation;
  return p;
}

// One body both stores and loads, so the order of the fields is the file format. A newer field is
// read only from the version that introduced it; older files get a default or keep what vInit set.
void CRBrace::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRBrace", [&] {
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    const CObArray* pTrusses = pDoc ? pDoc->pGetTrussAr() : nullptr;
    const int nTrusses = pTrusses ? pTrusses->GetSize() : 0;
    CGPoint* ends[2] = {&m_pntStart, &m_pntEnd};
    for (int n = 0; n < 2; ++n) {
      ends[n]->Serialize(ar);
      if (v < kVerBraceJoints) continue;
      vStoreOrLoad(ar, m_nJoint[n]);
      vStoreOrLoadFlag16(ar, m_bBound[n]);
      // When storing, the truss pointer becomes its index in the document's array, or -1 for none.
      // When loading, this only provides a start value that the next line overwrites.
      int nIndex = bLoad || !pTrusses ? -1 : pTrusses->Find(m_pTruss[n]);
      vStoreOrLoad(ar, nIndex);
      if (bLoad) {
        // Without a truss array nTrusses is 0, so any index but -1 is refused before GetAt is
        // reached.
        if (nIndex != -1 && (nIndex < 0 || nIndex >= nTrusses))
          ar.Fail(CArchiveException::badIndex,
                  CString::Formatted("a brace (CRBrace) names truss %d of %d", nIndex, nTrusses));
        m_pTruss[n] = nIndex == -1 ? nullptr : static_cast<CRTruss*>(pTrusses->GetAt(nIndex));
      }
    }
    vStoreOrLoad(ar, m_sName);
    vStoreOrLoad(ar, m_nType);
    vStoreOrLoad(ar, m_nLineType);
    // Older files number the line types five lower: a stored 0 becomes 5.
    if (bLoad && v < kVerBraceLineTypes) m_nLineType += 5;
    if (v >= kVerBraceLineThickness)
      vStoreOrLoad(ar, m_nLineThickness);
    else if (bLoad)
      m_nLineThickness = 1;
    int nLayer = nGetLayer();
    // The layer takes two bytes in the file, so it passes through a WORD.
    WORD wLayer = static_cast<WORD>(nLayer);
    vStoreOrLoad(ar, wLayer);
    if (bLoad) vSetLayer(wLayer);
    if (v >= kVerBraceManual) {
      int nManual = m_bManual ? 1 : 0;
      vStoreOrLoad(ar, nManual);
      m_bManual = nManual != 0;
    }
    if (v >= kVerBraceMarkOffset) m_pntMarkOffset.Serialize(ar);
    if (v >= kVerBracePlane) {
      vStoreOrLoad(ar, m_dPlaneAngle);
      vStoreOrLoad(ar, m_nChordPlane);
    } else if (bLoad) {
      m_dPlaneAngle = 0;
      // Depends on m_nType, which has been read further up.
      m_nChordPlane = nDefaultChordPlane(m_nType);
    }
    if (v >= kVerBraceDepth)
      vStoreOrLoad(ar, m_dDepth);
    else if (bLoad)
      m_dDepth = 0;
    if (v >= kVerBraceFlip)
      vStoreOrLoadFlag16(ar, m_bFlip);
    else if (bLoad)
      m_bFlip = false;
    if (v >= kVerBraceSection) {
      // Thickness precedes width in the file, the reverse of the parameter order of vSetSection.
      vStoreOrLoad(ar, m_dThickness);
      vStoreOrLoad(ar, m_dWidth);
    } else if (bLoad) {
      const CRBraceSettings* pSettings = pDoc ? pDoc->pGetBraceSettings() : nullptr;
      vSetSectionFromSettings(pSettings ? *pSettings : CRBraceSettings());
    }
    if (v >= kVerBraceRotation) {
      vStoreOrLoad(ar, m_dRotation);
      vSerializeBool(ar, m_bAutoRotation);
    }
  });
}

namespace {

constexpr int kStrongbackType = 8;
constexpr int kPlanOnlyStrongback = 3;

}  // namespace

// Works for strongbacks of type 8 only. The answer looks at the whole of out, so pass it in empty
// if true is to mean that this brace crosses a truss.
bool CRBrace::bGetCrossedTrusses(const CObArray& trusses, bool bWithSupport, CObArray& out) const {
  if (m_nType != kStrongbackType) return false;
  const CGLine axis = lnGetAxis();
  for (CObject* p : trusses) {
    auto* t = dynamic_cast<CRTruss*>(p);
    CGPoint x;
    if (!t || !bCrossesOrTouches(axis, t->lnGetOuterLineOrAxis(), x)) continue;
    if (bWithSupport) {
      const CRTrussLoads* pLoads = t->pGetLoads();
      const int i = pLoads ? nFindStrongback(x, pLoads->m_aStrongbacks) : -1;
      // Without load data i is -1, so the first test also keeps pLoads from being used when null.
      if (i < 0 || pLoads->m_aStrongbacks[static_cast<size_t>(i)].m_nState != kPlanOnlyStrongback) continue;
    }
    out.Add(t);
  }
  return !out.IsEmpty();
}

void vCollectBracesOfType(const CObArray& braces, int nType, CObArray& out) {
  for (CObject* p : braces)
    if (auto* pBrace = dynamic_cast<CRBrace*>(p); pBrace && pBrace->m_nType == nType) out.Add(pBrace);
}

void vSerializeBraceAr(CArchive& ar, CVogDoc& doc) {
  CObArray& braces = *doc.pGetBraceAr();
  if (ar.IsStoring()) {
    ar << static_cast<int>(braces.GetSize());
    for (CObject* p : braces) p->Serialize(ar);
    return;
  }
  int nCount = 0;
  ar >> nCount;
  // Has to come before the cast below, which would turn -1 into a huge unsigned count.
  if (nCount < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("%d braces (CRBrace)", nCount));
  // A record takes at least 24 + 24 + 1 + 4 + 4 + 2 = 59 bytes, so a count of 1000 needs 59000.
  // Checking this first keeps a damaged count from creating braces without end.
  ar.CheckCount(static_cast<ULONGLONG>(nCount), kMinBraceBytes);
  for (int i = 0; i < nCount; ++i) {
    // The brace joins the document before it reads, so that a failure leaves
    // nothing the document does not own.
    auto* pBrace = new CRBrace;
    pBrace->vSetDoc(&doc);
    braces.Add(pBrace);
    pBrace->Serialize(ar);
  }
}

// Edits the braces in the selection, or this one when the selection is null or holds none. Only a
// dialog closed with OK recalculates the bracing and gives 1.
int CRBrace::nProperties(CObArray* pSel) {
  CRBracingDialogServices* pDialogs = TRService<CRBracingDialogServices>::Get();
  if (!pDialogs) throw CNotSupportedException("the brace dialog is not installed");
  std::vector<CRBrace*> braces;
  if (pSel)
    for (CObject* p : *pSel)
      if (auto* pBrace = dynamic_cast<CRBrace*>(p)) braces.push_back(pBrace);
  if (braces.empty()) braces.push_back(this);
  if (pDialogs->nRunBraceDialog(braces) != IDOK) return 0;
  if (CVogDoc* pDoc = pDocOf(*this)) pDoc->vRecalc(kRecalcBracing);
  return 1;
}

// ---------------------------------------------------------------- editing

void CRBrace::vMoveDir(double dAngle, double dDist) {
  const double dx = dDist * std::cos(dDegToRad(dAngle));
  const double dy = dDist * std::sin(dDegToRad(dAngle));
  vMove(dx, dy);
}

void CRBrace::vRotatePnt(int nPnt, const CGPoint& centre, double dAngle) {
  CGPoint* ends[2] = {&m_pntStart, &m_pntEnd};
  if (nPnt < 0 || nPnt > 1) return;
  CGPoint q;
  vRotateAbout(centre, *ends[nPnt], dAngle, q);
  // The turn is meant for the plan only, so the end keeps its own height.
  q.z = ends[nPnt]->z;
  *ends[nPnt] = q;
}

void CRBrace::vRotate(const CGPoint& centre, double dAngle) {
  vRotatePnt(0, centre, dAngle);
  vRotatePnt(1, centre, dAngle);
}

void CRBrace::vMirror(const CGPoint& pnt, double dAngle) {
  for (CGPoint* p : {&m_pntStart, &m_pntEnd}) {
    CGPoint q;
    // Mirrors by turning the point through twice its angle to the axis: with the axis at 0, a
    // point at 30 turns by -60 and lands at -30. The angle differs for each end, so each gets its
    // own turn.
    vRotateAbout(pnt, *p, 2 * (dAngle - dGetDirection(pnt, *p)), q);
    q.z = p->z;
    *p = q;
  }
}

void CRBrace::vReplaceRefs(CObArray* pOld, CObArray* pNew) {
  if (!pOld || !pNew) return;
  for (CRTruss*& pTruss : m_pTruss) {
    // Matching is by position: the truss at index j of the old array is replaced by the one at j
    // of the new. A truss not in the old array stays.
    const int j = pOld->Find(pTruss);
    // Callers pass arrays of equal length; a shorter one leaves the end as it is.
    if (pTruss && j >= 0 && j < pNew->GetSize()) pTruss = dynamic_cast<CRTruss*>(pNew->GetAt(j));
  }
}

// Cuts the brace at the foot of pnt on its axis. This brace keeps the start part when bKeepStart
// is true, else the end part, and the copy gets the other. Without a document the copy is not
// added anywhere and the caller has to take care of it.
CRBrace* CRBrace::pSplitAt(CVogDoc* pDoc, const CGPoint& pnt, bool bKeepStart) {
  auto* pCopyBrace = static_cast<CRBrace*>(pCopy(nullptr, nullptr, nullptr));
  const CGLine axis = lnGetAxis();
  CGPoint foot = axis.vGetFoot(pnt);
  const double dPlan = axis.dLength2D();
  // The height follows the brace's slope: rising from 0 to 1000 over a plan length of 4000, a foot
  // 1000 from the start lies at 250. A vertical brace has no plan length to divide by and uses the
  // start height.
  foot.z = dPlan > 0 ? m_pntStart.z + (m_pntEnd.z - m_pntStart.z) * foot.dDist2D(m_pntStart) / dPlan : m_pntStart.z;
  if (bKeepStart) {
    pCopyBrace->m_pntStart = foot;
    pCopyBrace->m_pntEnd = m_pntEnd;
    m_pntEnd = foot;
  } else {
    pCopyBrace->m_pntStart = m_pntStart;
    pCopyBrace->m_pntEnd = foot;
    m_pntStart = foot;
  }
  // Needed because pCopy leaves the layer out.
  pCopyBrace->vSetLayer(nGetLayer());
  if (pDoc) pCopyBrace->vAdd(pDoc);
  return pCopyBrace;
}

void CRBrace::vSplit(CDocument* pDoc, const CGPoint& pnt) { pSplitAt(dynamic_cast<CVogDoc*>(pDoc), pnt, true); }

// pnt is written once the lines intersect, even if bCanSplitAt then refuses the point. Its height
// is 0, as only the plan matters here.
bool CRBrace::bSplitPntWith(const CGLine& line, CGPoint& pnt) const {
  double x = 0, y = 0;
  if (!bIntersectLinesXY(m_pntStart.x, m_pntStart.y, m_pntEnd.x, m_pntEnd.y, line.m_pntStart.x, line.m_pntStart.y,
                         line.m_pntEnd.x, line.m_pntEnd.y, x, y))
    return false;
  pnt = CGPoint(x, y, 0);
  return bCanSplitAt(pnt);
}

bool CRBrace::bCanSplitAt(const CGPoint& pnt) const {
  CGPoint foot;
  if (!bPerpFoot(m_pntStart, m_pntEnd, pnt, foot)) return false;
  // The point may lie at most 1 off the brace in plan. The next test refuses a foot on either end,
  // which would leave a part without length.
  if (foot.dDist2D(pnt) > 1) return false;
  return !foot.bSame2D(m_pntStart) && !foot.bSame2D(m_pntEnd);
}

void CRBrace::vExtendTo(const CGPoint& pnt, double dAngle, int nSide) {
  CGPoint x;
  // No intersection, as with parallel lines, leaves the brace unchanged.
  if (!bIntersectDir(m_pntStart, dGetDirection(m_pntStart, m_pntEnd), pnt, dAngle, x)) return;
  const bool bStartPos = bIsOnPositiveSide(pnt, dAngle, m_pntStart);
  const bool bEndPos = bIsOnPositiveSide(pnt, dAngle, m_pntEnd);
  int nMove = 1;
  if (bStartPos == bEndPos) {
    // Both on one side: the end nearer the line moves (the end point on a tie).
    const CGPoint far(pnt.x + 10000 * std::cos(dDegToRad(dAngle)), pnt.y + 10000 * std::sin(dDegToRad(dAngle)), 0);
    nMove = dDistToSeg(m_pntStart, pnt, far) < dDistToSeg(m_pntEnd, pnt, far) ? 0 : 1;
  } else {
    // The end on the side the code names stays.
    const bool bKeepPositive = nSide != 0;
    nMove = bStartPos == bKeepPositive ? 1 : 0;
  }
  CGPoint& moving = nMove == 0 ? m_pntStart : m_pntEnd;
  const CGPoint& fixed = nMove == 0 ? m_pntEnd : m_pntStart;
  const double dSpan = fixed.dDist2D(moving);
  // Carries the height on along the slope: with the fixed end at 0 and the moving end at 300 over
  // 3000, a new point 4000 away gets 400. This has to happen before moving is overwritten, as
  // moving still refers to the old end.
  x.z = dSpan > 0.001 ? fixed.z + (moving.z - fixed.z) * fixed.dDist2D(x) / dSpan : moving.z;
  // The end leaves its place at the joint, so its binding is dropped.
  if (m_bBound[nMove]) vUnbindEnd(nMove);
  moving = x;
}

// Adds two commands to those of the base class, which decides on the rest.
bool CRBrace::bKindOffers(UINT nCmd) const {
  switch (nCmd) {
    case ID_EDIT_Z_LEVEL:
    case ID_SEND_BRACED_TRUSSES:
      return true;
    default:
      return CRMeasObj::bKindOffers(nCmd);
  }
}
