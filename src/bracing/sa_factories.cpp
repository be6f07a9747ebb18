/*
 * Generates the bracing of two factories from truss groups and adds struts and beams to the plan
 * as trusses. The tie-beam path collects the points where runners cross each truss, orders the
 * records across the trusses, cuts them into aisles and then gives an aisle either zigzag braces
 * or beams. The web path places positions along a run, picks three or five pairs around each and
 * joins them with braces broken at the restraints they meet. The records own the points while
 * aisles and pieces hold bare pointers to them, so the records must live until the aisles are
 * done. The span is stored in the factory per aisle before the beam choice and the beam plan read
 * it. Added members wait in one list until a closing step marks them and recalculates the
 * document.
 */
#include "bracing/sa_factories.h"

#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "bracing/exchange_order.h"
#include "bracing/nearest_line_index.h"
#include "bracing/sa_geometry.h"
#include "bracing/sa_rules.h"
#include "bracing/segment_cells.h"
#include "bracing/wind_brace.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/truss_bearings.h"
#include "exchange/truss_frame.h"
#include "geometry/plane.h"
#include "marks/roof_queries.h"
#include "marks/spacing.h"
#include "marks/truss_geometry_functions.h"
#include "marks/truss_splitter.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"
#include "walls/wall_queries.h"
#include "walls/wall_services.h"

namespace {

using sa::dDir;
using sa::dHeightOn;
using sa::lnOuter;
using sa::pntMid;
using sa::pntMoved;

// Lies below kHighBracing, so an aisle without a bracing record counts as low and takes beams as
// soon as its span exceeds 13500.
constexpr double kNoBracingValue = 400;
constexpr double kDefaultSpanMax = 9000;
// The bracing record kinds of the two truss ends.
constexpr int kBracingKindEnd0 = 1;
constexpr int kBracingKindEnd1 = 2;
// Added members: beams are wind-brace kinds; struts beam kinds under a low roof, else common.
constexpr short kBeamMainType = kMainTypeWindBrace;
constexpr short kStrutLowMainType = kMainTypeBeam;
constexpr short kStrutMainType = kMainTypeCommon;
constexpr double kLowRoofClearance = 226;
constexpr short kFixedLink = 2;
constexpr int kStrutHeightDim = 2;
constexpr double kSaStrutPlyThickness = 38;
// Tie-beam and web braces: width x thickness.
constexpr double kTieWidth = 114;
constexpr double kNarrowWidth = 76;
constexpr double kWideWebWidth = 152;
constexpr double kBraceThickness = 38;
constexpr double kHighBracing = 450;
constexpr int kRunnerType = 12;
constexpr int kRestraintType = 5;

// The document's format table, when there is one, translates the kind into its own type index;
// without it the kind is used directly. The new truss is not in the document until vAdd is called
// on it.
CRTruss* pNewTruss(CVogDoc& doc, short nMain, short nSub) {
  if (CRFormats* p = doc.pGetFormats()) return new CRTruss(&doc, p->nGetTypeIndex(nMain, nSub));
  return new CRTruss(&doc, CRTrussKind(nMain, nSub));
}

// Compares pointers, so two different trusses at the same place both stay in the list; a null
// truss is ignored.
void vAddUnique(CObArray& list, CRTruss* t) {
  if (!t) return;
  for (CObject* o : list)
    if (o == t) return;
  list.Add(t);
}

}  // namespace

// ---------------------------------------------------------------- measures

double dGetEndBracingValue(const CRTruss* pTruss, const CGPoint& pnt) {
  if (!pTruss) return kNoBracingValue;
  const CRBracing* pRecords = pTruss->m_Bracing.pAs<CRBracing>();
  if (!pRecords) return kNoBracingValue;
  // A point equally far from both ends counts as end 0, because the comparison includes equality.
  const bool bNear0 = pnt.dDist2D(pTruss->pntGetEnd(0)) <= pnt.dDist2D(pTruss->pntGetEnd(1));
  const CRBracData* r = pRecords->pFindKind(bNear0 ? kBracingKindEnd0 : kBracingKindEnd1);
  return r && r->m_dReal != 0 ? r->m_dReal : kNoBracingValue;
}

double dGetPairBracingValue(const CRBraceRun& run) {
  for (const CRBracePair& p : run)
    if (p.m_pTruss) return dGetEndBracingValue(p.m_pTruss, p.m_pnt0);
  return kNoBracingValue;
}

double dGetClearGap(const CRTruss& A, const CRTruss& B) {
  // With B's end 1000 from A's outer line and both trusses 38 wide, the gap is 1000 - 38 = 962.
  return lnOuter(A).dDistToLine(pntGetOuterEnd(B, 0)) - (A.dGetPlanWidth() + B.dGetPlanWidth()) / 2;
}

double dGetRoofClearance(const CGLine& line, CVogDoc& doc) {
  double z = 0;
  // Without a roof over the point z stays 0, so a wall height of 2400 gives -2400. That is below
  // kLowRoofClearance, and pMakeStrut then takes the low-roof kind.
  if (CRRoofSurface* s = pGetHighestSurfaceAt(doc, line.m_pntStart)) z = dHeightOn(*s, line.m_pntStart);
  return z - dGetWallHeightAt(doc, line.m_pntStart);
}

double dGetSupportSpan(CVogDoc& doc, const CRTruss& truss) {
  CGPointArray crossings;
  std::vector<int> flags;
  vGetWallCrossingsEx(doc, truss, crossings, nullptr, &flags, false);
  CGPointArray bearing;
  // Crossings come two by two, the entry and exit of one wall, with one flag per pair. A pair
  // beyond the end of the flags still counts as a bearing.
  for (int i = 0; i + 1 < crossings.GetSize(); i += 2) {
    const size_t k = static_cast<size_t>(i / 2);
    if (k < flags.size() && flags[k] == 0) continue;  // inner walls bear nothing here
    bearing.Add(crossings[i]);
    bearing.Add(crossings[i + 1]);
  }
  if (bearing.GetSize() < 2) return 0;
  // The span is read from the first and last point, so the points must be in order along x before
  // that.
  bearing.vSortSegsByX();
  return bearing[0].dDist2D(bearing[bearing.GetSize() - 1]);
}

double dGetPairRunLimit(CVogDoc& doc, const CRBraceRun& run) {
  // A run whose first pair has no truss gets the limit for a span of 0, while an empty run gets 0,
  // which makes vPlacePositions place nothing.
  if (run.empty() || !run.front().m_pTruss) return run.empty() ? 0 : dGetRunLimit(0);
  return dGetRunLimit(dGetSupportSpan(doc, *run.front().m_pTruss));
}

// ---------------------------------------------------------------- added members

CRTruss* CRAddedTrusses::pAddBeam(const CGLine& line, CRTruss& A, CRTruss& B) {
  CRTruss* t = pNewTruss(*m_pDoc, kBeamMainType, 0);
  t->vSetEnd(0, line.m_pntStart);
  t->vSetEnd(1, line.m_pntEnd);
  // The side of the line on which B's end 0 lies decides the reference line, so reversing the
  // line's direction changes the result.
  t->m_nRefLine = line.bIsLeft(B.pntGetEnd(0)) ? 0 : 2;
  t->m_dDepth = dGetClearGap(A, B);
  t->m_nMarkAnchor = 1;
  t->m_nMarkSide = 1;
  t->vAdd(m_pDoc);
  m_trusses.push_back(t);
  return t;
}

void CRAddedTrusses::vAddBeamIfFree(const CGLine& line, CRTruss& A, CRTruss& B) {
  if (bLineTaken(*m_pDoc->pGetTrussAr(), line)) return;
  vSetTrussEndHeights(*pAddBeam(line, A, B), line.m_pntStart.z);
}

CRTruss* CRAddedTrusses::pMakeStrut(CRTruss& A, CRTruss& B, const CGPoint& pnt) {
  CVogDoc& doc = *m_pDoc;
  // The strut runs between the feet of the point on both outer lines, so the point itself need not
  // lie on either truss.
  const CGLine strut(lnOuter(A).vGetFoot(pnt), lnOuter(B).vGetFoot(pnt));
  const double dClearance = dGetRoofClearance(strut, doc);
  // The limit itself is not low: a clearance of 225 gives the beam kind, 226 the common kind.
  const short nMain = dClearance < kLowRoofClearance ? kStrutLowMainType : kStrutMainType;
  CRTruss* t = pNewTruss(doc, nMain, 0);
  t->vSetEnd(0, strut.m_pntStart);
  t->vSetEnd(1, strut.m_pntEnd);
  t->iLink(0, &A, kFixedLink);
  t->iLink(1, &B, kFixedLink);
  t->vClearTransfer();
  if (nMain == kStrutLowMainType) {
    // The strut takes its height from A. With a design status the smaller of the two maxima counts
    // if both are positive, so 220 and 170 give 170, while 220 and 0 give 220. Without that status
    // the first record decides, and a result of 0 leaves the strut's own dimension unchanged.
    int v = 0;
    if (const CRDimensions* pDims = A.m_Dimensions.pAs<CRDimensions>()) {
      if (A.bHasDesignStatus()) {
        const int g1 = pDims->nGetMaxValue(1), g2 = pDims->nGetMaxValue(2);
        v = g1 > 0 && g2 > 0 ? std::min(g1, g2) : std::max(std::max(g1, g2), 0);
      } else if (!pDims->Records().empty()) {
        v = pDims->Records().front().m_nValue;
      }
    }
    if (v > 0) t->vSetDimension(kStrutHeightDim, v);
    if (doc.m_nDesignCode == 15) t->vSetPlyThickness(kSaStrutPlyThickness, false);
  }
  // The height comes from the roof at two points, the strut's middle and a point one plan width to
  // its side, and the higher of the two counts. The side is chosen from how the middle of A's
  // outer line lies to the strut.
  double d = 0;
  if (CRRoofSurface* s = pGetHighestSurfaceAt(doc, t->pntGetEnd(0))) {
    const CGPoint mid = strut.vGetMidPnt();
    const double h1 = dHeightOn(*s, mid);
    const double a = strut.dGetDirection();
    const CGPoint midA = lnOuter(A).vGetMidPnt();
    const double dSide = bIsOnPositiveSide(midA, a, mid) ? a + 90 : a - 90;
    const double h2 = dHeightOn(*s, pntMoved(mid, t->dGetPlanWidth(), dSide));
    d = std::max(h1, h2);
    const double dPitch = s->dGetPlaneAngle();
    const double f = std::fabs(dPitch - 90);
    // These are the pitches whose cosine is practically 0, such as 90 or 270 degrees. The gap is
    // left out there because the division below would blow up.
    const bool bUpright = f <= 0.005 || std::fabs(f - 180) <= 0.005 || std::fabs(f - 360) <= 0.005;
    // The top gap is measured square to the roof plane and turned into a vertical distance: a gap
    // of 50 under a 30 degree pitch lowers the strut by 50 / 0.866, about 57.7.
    if (!bUpright) d -= doc.dGetCommonDouble(kCommonRealSpacerTopGap) / std::cos(dPitch * dPI / 180);
  } else {
    // Without a roof the strut stands on the point's level, using the height dimension that may
    // have been set above; that step has to come first.
    d = t->nGetDimensionValue(kStrutHeightDim) + pnt.z;
  }
  vSetTrussEndHeights(*t, d);
  return t;
}

void CRAddedTrusses::vAddStrut(CRTruss& A, CRTruss& B, const CGLine& line) {
  // Just the start of the line places the strut; its middle serves below to choose the reference
  // line.
  CRTruss* t = pMakeStrut(A, B, line.m_pntStart);
  t->vAdd(m_pDoc);
  t->m_nRefLine = t->lnGetLine().bIsLeft(line.vGetMidPnt()) ? 2 : 0;
  m_trusses.push_back(t);
}

int CRAddedTrusses::nAddStrutAndBeam(const CGLine& line, CRTruss& A, CRTruss& B) {
  // The line is tested once, before either member exists. Adding the beam through vAddBeamIfFree
  // instead could find the new strut on the line and leave the beam out.
  if (bLineTaken(*m_pDoc->pGetTrussAr(), line)) return 0;
  vAddStrut(A, B, line);
  pAddBeam(line, A, B);
  return 2;
}

// Marks and recalculation are done once for all members of a generation. The list is emptied
// before the recalculation, so a second call without new members does nothing; the trusses
// themselves stay in the document.
void CRAddedTrusses::vFinish() {
  if (m_trusses.empty()) return;
  vMarkNewTrusses(*m_pDoc, m_trusses);
  m_trusses.clear();
  m_pDoc->vRecalc(kRecalcAll);
}

// ---------------------------------------------------------------- runner records

void CRRunnerData::vGetOrigin(CGPoint& origin, double& dDirection) const {
  origin = pTruss ? pTruss->pntGetEnd(0) : CGPoint();
  dDirection = dGetNormal();
}

double CRRunnerData::dGetNormal() const { return (pTruss ? pTruss->dGetAngle() : 0) + 90; }

// The first point stands for the whole record; a record without points lies at 0.
double CRRunnerData::dPosAlong(const CGPoint& origin, double dDirection) const {
  return arPnts.GetSize() ? dProjectOnDir(origin, dDirection, arPnts[0]) : 0;
}

// Measured on this record's axis to the other's first point. For trusses that are not parallel,
// swapping the two records can give a different distance.
double CRRunnerData::dGetDistance(const CRRunnerData& other) const {
  CGPoint o;
  double d = 0;
  vGetOrigin(o, d);
  return std::fabs(other.dPosAlong(o, d));
}

double CRRunnerData::dGetLength() const {
  return arPnts.GetSize() < 2 ? 0 : arPnts[0].dDist2D(arPnts[arPnts.GetSize() - 1]);
}

CGPoint CRRunnerData::pntGetMid() const {
  if (arPnts.GetSize() == 0) return CGPoint();
  return pntMid(arPnts[0], arPnts[arPnts.GetSize() - 1]);
}

CGLine CRRunnerData::lnGetMidLink(const CRRunnerData& other) const { return CGLine(pntGetMid(), other.pntGetMid()); }

// Returns a default line when there is no truss or fewer than two points, since neither width nor
// direction is known then.
CGLine CRRunnerData::lnGetFace(const CGPoint& towards) const {
  if (arPnts.GetSize() < 2 || !pTruss) return CGLine();
  const CGLine l(arPnts[0], arPnts[arPnts.GetSize() - 1]);
  return l.vShift(pTruss->dGetPlanWidth() / 2, l.dNormalTowards(towards));
}

// The angle between the truss's normal and the line from its first point to the other's second,
// which is the first brace vAddZigzag would draw. With trusses 1000 apart and the second point
// 1000 further along, it is 45.
double CRRunnerData::dGetSkew(const CRRunnerData& other) const {
  if (arPnts.GetSize() < 2 || other.arPnts.GetSize() < 2) return 0;
  return std::fabs(dNormAngle90(dGetNormal() - dDir(arPnts[0], other.arPnts[1])));
}

// Needs a truss. At equal distance the new point goes after the present one, and duplicates are
// kept: with points at 0, 500 and 900, another at 500 gets index 2.
int CRRunnerData::nInsertIndex(const CGPoint& pnt) const {
  const CGPoint s = lnOuter(*pTruss).m_pntStart;
  const double d = s.dDist2D(pnt);
  for (int i = 0; i < arPnts.GetSize(); ++i)
    if (s.dDist2D(arPnts[i]) > d) return i;
  return arPnts.GetSize();
}

void CRRunnerData::vAddRunnerCross(const CGLine& runner) {
  CGPoint x;
  if (lnOuter(*pTruss).bCrossing(runner, x)) vInsert(x);
}

// Support values come in pairs per bearing, and their x is the distance from the truss's outer
// start. Values 0, 90, 5910 and 6000 add points at 0 and 6000; a single bearing adds just its near
// edge.
void CRRunnerData::vAddBearings(CVogDoc& doc) {
  CGPointArray supports;
  pTruss->vGetSupportPoints(&doc, nullptr, supports);
  supports.vSortSegsByX();
  const CGPoint s = pntGetOuterEndOnSide(*pTruss, 0, -1);
  const double a = pTruss->dGetAngle();
  if (supports.GetSize() >= 2) vInsert(pntMoved(s, supports[0].x, a));
  if (supports.GetSize() >= 4) vInsert(pntMoved(s, supports[supports.GetSize() - 1].x, a));
  // The level is set after the bearings are inserted so that they get it along with the runner
  // crossings.
  const double z = dGetSplitBearingLevel(doc, *pTruss, nullptr);
  for (int i = 0; i < arPnts.GetSize(); ++i) arPnts[i].z = z;
}

void CRRunnerData::vAddTrussTo(CObArray& list) const { vAddUnique(list, pTruss); }

// ---------------------------------------------------------------- aisles

double CRRunAr::dGetSpanMax(const CVogDoc* pDoc) const {
  for (const CRRunnerData* r : *this)
    if (r->pTruss) return ::dGetSpanMax(*r->pTruss, pDoc);
  return kDefaultSpanMax;
}

double CRRunAr::dGetBracingValue() const {
  for (const CRRunnerData* r : *this)
    if (r->pTruss) return dGetEndBracingValue(r->pTruss, r->pntGetMid());
  return kNoBracingValue;
}

int CRRunAr::nGetPositionCount() const {
  int n = 0;
  for (const CRRunnerData* r : *this)
    if (r->pTruss) n += ::nGetPositionCount(*r->pTruss);
  return n;
}

double CRRunAr::dGetTrussSpacing(CVogDoc* pDoc) const {
  CObArray trusses;
  for (const CRRunnerData* r : *this) trusses.Add(r->pTruss);
  return ::dGetTrussSpacing(pDoc, trusses);
}

// The limit depends on the first record's length alone, so the order of the records matters.
double CRRunAr::dGetLimit() const { return empty() ? 0 : dGetRunLimit(front()->dGetLength()); }

double CRRunAr::dGetWidth() const { return size() < 2 ? 0 : front()->dGetDistance(*back()); }

// Expects records ordered along the aisle, as it stops at the first one farther than x from record
// i. At 0, 600, 1200 and 1800, with i = 0 and x = 1300, the result is 2. A result equal to i means
// no neighbour is near enough.
int CRRunAr::nLastWithin(int i, double x) const {
  const int n = static_cast<int>(size());
  if (i >= n) return n;
  for (int j = i + 1; j < n; ++j)
    if ((*this)[i]->dGetDistance(*(*this)[j]) > x) return j - 1;
  return n - 1;
}

void CRRunAr::vAddTrussesTo(CObArray& list) const {
  for (const CRRunnerData* r : *this) r->vAddTrussTo(list);
}

void CRRunAr::vSplitPieces(std::vector<CRRunAr>& pieces) const {
  const double a = dGetLimit();
  const double b = dGetWidth();
  // A width within 0.0005 of the limit is not accepted as one piece here but goes through the even
  // division below.
  if (b < a && std::fabs(b - a) >= 0.0005) {
    pieces.push_back(*this);
    return;
  }
  // A limit of 0 (an aisle of records without length) cannot be divided: each
  // record stands alone then, and a lone record forms no piece.
  if (a <= 0) return;
  // A width of 3600 with a limit of 2000 gives two parts of 1800. Rounding the number of parts up
  // keeps them within the limit.
  vSplitEvenly(b / std::ceil(b / a), pieces);
}

// Pieces share no record. Seven records 600 apart with x = 1800 give records 0 to 3 and 4 to 6.
// The loop ends at the first record without a neighbour within x.
void CRRunAr::vSplitEvenly(double x, std::vector<CRRunAr>& pieces) const {
  int i = 0;
  while (i < static_cast<int>(size())) {
    const int k = nLastWithin(i, x);
    if (k <= i) break;
    pieces.emplace_back();
    pieces.back().assign(begin() + i, begin() + k + 1);
    i = k + 1;
  }
}

// ---------------------------------------------------------------- tie-beam factory

CRTieBeamFactory::CRTieBeamFactory(CVogDoc* pDoc, int nLayer) : CRCeilingFactory(pDoc, nLayer), added(pDoc) {}

void CRTieBeamFactory::vCollectRunners(const CRTrussGroup& group,
                                       std::vector<std::unique_ptr<CRRunnerData>>& out) const {
  // The runners' axes in the list's order, read once and kept in cells: a
  // truss tests only the runners whose boxes meet its outer line's.
  std::vector<CGLine> runners;
  if (CRBraceTypedAr* pBraces = m_pDoc->pGetBraceAr())
    for (int i = 0; i < pBraces->GetSize(); ++i) {
      const CRBrace* b = pBraces->GetAt(i);
      if (b && b->m_nType == kRunnerType) runners.push_back(b->lnGetAxis());
    }
  const CRSegmentCells cells(runners);
  std::vector<size_t> near;
  for (CRTruss* t : group) {
    if (!t) continue;
    auto r = std::make_unique<CRRunnerData>();
    r->pTruss = t;
    cells.vNear(lnOuter(*t), near);
    for (const size_t i : near) r->vAddRunnerCross(runners[i]);
    // A truss no runner crosses gets no record, so it takes no part in the aisles and is not
    // reported as unbraced either.
    if (r->arPnts.GetSize() == 0) continue;
    r->vAddBearings(*m_pDoc);
    out.push_back(std::move(r));
  }
}

void CRTieBeamFactory::vMakeAisles(const std::vector<std::unique_ptr<CRRunnerData>>& records,
                                   std::vector<CRRunAr>& aisles) const {
  CRRunAr sorted;
  for (const auto& r : records) sorted.push_back(r.get());
  if (sorted.empty()) return;
  CGPoint o;
  double d = 0;
  // The axis of the first record in group order serves for all keys, which makes the positions
  // comparable; vSplitAisle then needs neighbours to follow each other.
  sorted.front()->vGetOrigin(o, d);
  std::vector<double> keys(sorted.size());
  for (size_t i = 0; i < sorted.size(); ++i) keys[i] = sorted[i]->dPosAlong(o, d);
  vOrderAsExchange(sorted, std::move(keys));
  vSplitAisle(sorted, aisles);
}

void CRTieBeamFactory::vSplitAisle(const CRRunAr& sorted, std::vector<CRRunAr>& aisles) const {
  // The 100 allows for uneven spacing. At a spacing of 760 the limit is 860, so links of 760, 760
  // and 1500 give an aisle of three records and one of a single record.
  const double dLimit = sorted.dGetTrussSpacing(m_pDoc) + 100;
  size_t nStart = 0;
  for (size_t i = 1; i <= sorted.size(); ++i) {
    // The step past the last record closes the final aisle; it must be recognised before sorted[i]
    // is read.
    bool bSplit = i == sorted.size();
    if (!bSplit) {
      const CGLine link = sorted[i]->lnGetMidLink(*sorted[i - 1]);
      bSplit = link.dLength2D() > dLimit || bCrossesFireWall(link);
    }
    if (!bSplit) continue;
    aisles.emplace_back();
    aisles.back().assign(sorted.begin() + static_cast<long>(nStart), sorted.begin() + static_cast<long>(i));
    nStart = i;
  }
}

// Reads dSpanMax, which must already belong to the aisle at hand. A span of 14000 takes beams for
// a value of 400 but not 450, 15000 takes them for any value, and 13500 takes none.
bool CRTieBeamFactory::bUseBeams(double v) const { return dSpanMax > 13500 && (v < kHighBracing || dSpanMax >= 15000); }

void CRTieBeamFactory::vBracePiece(const CRRunAr& piece, CObArray& unbraced) {
  const int n = static_cast<int>(piece.size());
  if (n <= 1) {
    piece.vAddTrussesTo(unbraced);
    return;
  }
  // Each record but the last gets the later record whose first brace comes nearest 45 degrees;
  // among equally good ones the first stays.
  std::vector<int> partner(piece.size(), -1);
  for (int i = 0; i + 1 < n; ++i) {
    double dBest = 0;
    for (int j = i + 1; j < n; ++j) {
      const double d = std::fabs(piece[i]->dGetSkew(*piece[j]) - 45);
      if (partner[i] < 0 || d < dBest) partner[i] = j, dBest = d;
    }
  }
  // The middle between a record's truss start and its foot across on the other's truss line.
  const auto normalFoot = [](const CRRunnerData& a, const CRRunnerData& b) {
    const CGPoint p = a.pTruss->pntGetEnd(0);
    CGPoint f;
    if (!bIntersectDir(b.pTruss->pntGetEnd(0), b.pTruss->dGetAngle(), p, a.pTruss->dGetAngle() + 90, f)) f = p;
    return pntMid(p, f);
  };
  // The middle across the whole piece is the target. Of all the record and partner pairs, the one
  // whose own middle lies nearest to it is braced, so a piece gets one zigzag.
  const CGPoint r = normalFoot(*piece.front(), *piece.back());
  int nChosen = -1;
  double dBest = 0;
  for (int i = 0; i < n; ++i) {
    if (partner[i] < 0) continue;
    const double d = normalFoot(*piece[i], *piece[partner[i]]).dDist2D(r);
    if (nChosen < 0 || d < dBest) nChosen = i, dBest = d;
  }
  if (nChosen < 0) {
    piece.vAddTrussesTo(unbraced);
    return;
  }
  vAddZigzag(*piece[nChosen], *piece[partner[nChosen]]);
}

void CRTieBeamFactory::vAddZigzag(const CRRunnerData& record, const CRRunnerData& partner) {
  const int m = record.arPnts.GetSize();
  // The zigzag pairs points by index, so records with different numbers of points get no braces.
  if (m < 2 || partner.arPnts.GetSize() != m) return;
  const CRRunnerData* a = &record;
  const CRRunnerData* b = &partner;
  for (int k = 1; k < m; ++k) {
    auto* pBrace = new CRBrace(m_pDoc, m_nBraceType, a->arPnts[k - 1], b->arPnts[k]);
    pBrace->vSetSection(kTieWidth, kBraceThickness);
    vAddBrace(pBrace);
    // Swapping the sides joins the braces end to end. With three points they run from record point
    // 0 to partner point 1, then from there to record point 2.
    std::swap(a, b);
  }
}

// Spreads beams by position counts rather than distance, one at the middle of each equal share.
// With 12 positions and q = 5 there are 3 beams at shares of 4, so t is 2, 6 and 10; with one
// position per truss these are reached at records 1, 5 and 9, giving bays 0, 4 and 8.
void CRTieBeamFactory::vPlanBeams(const CRRunAr& aisle, std::vector<std::pair<int, int>>& plan) const {
  const int q = nGetCountsPerPosition(dSpanMax);
  if (q == 0) return;
  const int b = aisle.nGetPositionCount();
  int n = static_cast<int>(std::ceil(static_cast<double>(b) / q));
  if (n <= 0) return;
  const double c = static_cast<double>(b) / n;
  if (c < 1) return;
  const int nRecords = static_cast<int>(aisle.size());
  double t = c / 2;
  double s = 0;
  for (int i = 0; i < nRecords && n > 0; ++i) {
    if (aisle[i]->pTruss) s += nGetPositionCount(*aisle[i]->pTruss);
    if (s > t || std::fabs(s - t) < 0.0005) {
      int h = nGetSecondBay(t, i);
      if (h < 0) h = 1;
      // The first number is the bay before the record that reached the target. A second bay past
      // the last record is replaced by i - 2, which may be negative; vAddBeams tests for that.
      plan.emplace_back(std::max(i - 1, 0), h < nRecords ? h : i - 2);
      t += c;
      --n;
    }
  }
}

void CRTieBeamFactory::vAddBeams(const CRRunAr& aisle) {
  std::vector<std::pair<int, int>> plan;
  vPlanBeams(aisle, plan);
  const int nRecords = static_cast<int>(aisle.size());
  const auto beam = [&](int i, int j) {
    const CGLine line = aisle[i]->lnGetFace(aisle[j]->pntGetMid());
    added.vAddBeamIfFree(line, *aisle[i]->pTruss, *aisle[j]->pTruss);
  };
  for (const auto& [a, h] : plan) {
    // Bay a lies between records a and a + 1, so the last record opens none.
    if (a < 0 || a >= nRecords - 1) continue;
    beam(a, a + 1);
    // The second beam is left out also when the bay index equals the number
    // of planned beams, as the design program's placements expect.
    if (20 * dGetClearGap(*aisle[a]->pTruss, *aisle[a + 1]->pTruss) < dSpanMax && h >= 0 && h < nRecords &&
        a != static_cast<int>(plan.size())) {
      if (a < h)
        beam(a + 1, h);
      else
        beam(h, a);
    }
  }
}

void CRTieBeamFactory::vGenerate(CRTrussGroup& group, CObArray& unbraced) {
  std::vector<std::unique_ptr<CRRunnerData>> records;
  vCollectRunners(group, records);
  std::vector<CRRunAr> aisles;
  vMakeAisles(records, aisles);
  for (const CRRunAr& aisle : aisles) {
    // Set anew for each aisle before bUseBeams, as the choice and both beam steps read it from the
    // factory.
    dSpanMax = aisle.dGetSpanMax(m_pDoc);
    if (!bUseBeams(aisle.dGetBracingValue())) {
      std::vector<CRRunAr> pieces;
      aisle.vSplitPieces(pieces);
      for (const CRRunAr& piece : pieces) vBracePiece(piece, unbraced);
    } else {
      vAddBeams(aisle);
    }
  }
  // Called after the last aisle, so the document is recalculated once and not between aisles.
  added.vFinish();
}

// ---------------------------------------------------------------- web bracing factory

void CRWebBracingFactory::vGenerate(CRTrussGroup& group, CObArray&) {
  const std::vector<CRBraceRun> runs = GroupRuns(group);
  for (const CRBraceRun& run : runs) {
    if (run.empty()) continue;
    std::vector<CRBraceRun> subs;
    vSplitRun(run, subs);
    for (const CRBraceRun& sub : subs) vCreateBraces(sub);
  }
}

// A length of 10000 with a limit of 4000 gives three stretches of 3333.3 with middles at 1666.7,
// 5000 and 8333.3. They are laid out along the direction between the first two pairs, so the run
// is taken as straight.
void CRWebBracingFactory::vPlacePositions(const CRBraceRun& run, double L, double m, CGPointArray& out) const {
  if (run.size() < 2 || m <= 0) return;
  const int n = static_cast<int>(std::ceil(L / m));
  if (n <= 0) return;
  const double d = L / n;
  const CGPoint s = run.front().m_pTruss ? run.front().m_pTruss->pntGetEnd(0) : run.front().m_pnt0;
  const double a = dDir(run[0].m_pnt0, run[1].m_pnt0);
  for (int k = 0; k < n; ++k) out.Add(pntMoved(s, d / 2 + k * d, a));
}

void CRWebBracingFactory::vSplitRun(const CRBraceRun& run, std::vector<CRBraceRun>& subs) const {
  CGPointArray positions;
  vPlacePositions(run, dGetPairRunLength(run), dGetPairRunLimit(*m_pDoc, run), positions);
  // A run of fewer than three pairs yields no stretch and therefore gets no braces from vGenerate.
  if (run.size() < 3 || positions.GetSize() == 0) return;
  // The lines do not depend on the position: read once, ordered across.
  const CRNearestLineIndex lines(lnPairLines(run));
  for (int i = 0; i < positions.GetSize(); ++i) nPickAround(run, lines.nNearest(positions[i]), subs);
}

std::vector<CGLine> CRWebBracingFactory::lnPairLines(const CRBraceRun& run) {
  std::vector<CGLine> lines;
  lines.reserve(run.size());
  for (const CRBracePair& p : run) lines.push_back(p.m_pTruss ? lnOuter(*p.m_pTruss) : CGLine(p.m_pnt0, p.m_pnt1));
  return lines;
}

int CRWebBracingFactory::nPickPairs(const CRBraceRun& run, const CGPoint& pos, std::vector<CRBraceRun>& subs) const {
  if (run.size() < 3) return 0;
  return nPickAround(run, CRNearestLineIndex::nNearestByWalk(lnPairLines(run), pos), subs);
}

int CRWebBracingFactory::nPickAround(const CRBraceRun& run, int b, std::vector<CRBraceRun>& subs) {
  const int n = static_cast<int>(run.size());
  if (n < 3 || b < 0) return 0;
  bool bFive = false;
  // Five pairs are possible just where two neighbours stand on both sides. They win if their
  // diagonal is nearer 45 degrees: 60 over three pairs is 15 off, 50 over five is 5 off, so five
  // are taken.
  if (n > 4 && 1 < b && b < n - 2) {
    const double narrow = dAxisAngleDiff(std::fabs(dGetDiagonalAngle(run[b - 1], run[b + 1])), 45);
    const double wide = dAxisAngleDiff(std::fabs(dGetDiagonalAngle(run[b - 2], run[b + 2])), 45);
    bFive = narrow > wide;
  }
  CRBraceRun& sub = subs.emplace_back();
  for (int k = bFive ? -2 : -1; k <= (bFive ? 2 : 1); ++k)
    if (b + k >= 0 && b + k < n) sub.push_back(run[b + k]);
  return static_cast<int>(sub.size());
}

double CRWebBracingFactory::dGetDiagonalAngle(const CRBracePair& A, const CRBracePair& B) {
  const double a = dDir(A.m_pnt0, A.m_pnt1);
  CGPoint X;
  // X is the foot of B's second point on A's line in plan; if the lines do not meet, A's first
  // point is used.
  if (!bIntersectDir(A.m_pnt0, a, B.m_pnt1, a + 90, X)) X = A.m_pnt0;
  const double dSlope = dAtan2Deg(0 - A.m_pnt0.z, A.m_pnt0.dDist2D(X));
  const double f = std::fabs(90 - dSlope);
  // A slope this close to vertical makes the cosine below nearly 0. The angle then comes from the
  // rise and the x difference: 2400 up over 2400 gives 45.
  if (f <= 0.1 || std::fabs(f - 180) <= 0.1 || std::fabs(f - 360) <= 0.1)
    return dAtan2Deg(B.m_pnt1.z - A.m_pnt0.z, B.m_pnt1.x - A.m_pnt0.x);
  const double c = dDir(A.m_pnt0, B.m_pnt1);
  const double q = std::sin(c * dPI / 180) / std::cos(dSlope * dPI / 180);
  // Rounding or geometry can push the quotient past 1, where no arcsine exists; the angle counts
  // as 0 then.
  return std::fabs(q) <= 1 ? std::asin(q) * 180 / dPI : 0;
}

void CRWebBracingFactory::vAddPairBrace(const CRBracePair& pair) {
  auto* b = new CRBrace(m_pDoc, m_nBraceType, pair.m_pnt0, pair.m_pnt1);
  // Both ends are bound to the same truss, since this brace runs along one pair and not across to
  // another.
  b->vBindEnd(0, pair.m_pTruss);
  b->vBindEnd(1, pair.m_pTruss);
  const bool bFourPly = pair.m_pTruss && pair.m_pTruss->m_nPlies == 4;
  b->vSetSection(bFourPly ? kWideWebWidth : kTieWidth, kBraceThickness);
  vAddBrace(b);
}

void CRWebBracingFactory::vCreateBraces(const CRBraceRun& sub) {
  // Two pairs are too few for a diagonal across the stretch, so each gets a brace of its own.
  if (sub.size() <= 2) {
    for (const CRBracePair& p : sub) vAddPairBrace(p);
    return;
  }
  CGPointArray ends;
  vGetZigzag(sub, ends);
  bool bFlip = sub.front().m_bJointFlag;
  for (int i = 0; i + 1 < ends.GetSize(); i += 2) {
    auto* b = new CRBrace(m_pDoc, m_nBraceType, ends[i], ends[i + 1]);
    b->vSetSection(kNarrowWidth, kBraceThickness);
    b->vSetDepth(sub.front().m_dDepth, bFlip);
    // With the joint flag, successive braces alternate sides; without it, all keep the unflipped
    // one.
    if (sub.front().m_bJointFlag) bFlip = !bFlip;
    vAddBrace(b);
  }
}

// Filters the brace list incrementally: after 40 braces were read and 3 appended, only entries 40
// to 42 are tested. What was kept stays valid while the list has not shrunk and the first and last
// braces read are still in their places.
const std::vector<const CRBrace*>& CRWebBracingFactory::rRestraints() const {
  CRBraceTypedAr* pBraces = m_pDoc->pGetBraceAr();
  const int n = pBraces ? pBraces->GetSize() : 0;
  // The factory appends its own braces as it goes: only those are new.
  const bool bKept =
      n >= m_nBracesRead && (m_nBracesRead == 0 || (pBraces->GetAt(0) == m_pFirstBraceRead &&
                                                    pBraces->GetAt(m_nBracesRead - 1) == m_pLastBraceRead));
  if (!bKept) {
    m_restraints.clear();
    m_nBracesRead = 0;
  }
  for (int i = m_nBracesRead; i < n; ++i)
    if (const CRBrace* b = pBraces->GetAt(i); b && b->m_nType == kRestraintType) m_restraints.push_back(b);
  m_nBracesRead = n;
  m_pFirstBraceRead = n > 0 ? pBraces->GetAt(0) : nullptr;
  m_pLastBraceRead = n > 0 ? pBraces->GetAt(n - 1) : nullptr;
  return m_restraints;
}

void CRWebBracingFactory::vCollectWebCrossings(const CRBraceRun& sub, CGPointArray& out) const {
  const CRBracePair& first = sub.front();
  const CRBracePair& last = sub.back();
  const CGLine L(first.m_pnt0, last.m_pnt1);
  const double l = L.dLength2D();
  for (const CRBrace* b : rRestraints()) {
    CGPoint x;
    if (b->lnGetAxis().bCrossing(L, x)) {
      // The height is interpolated along the diagonal: rising from 0 to 2400 over 3000, a crossing
      // 1500 from the start lies at 1200. A diagonal without plan length has no such ratio and
      // takes the start height.
      x.z = l > 0 ? dYAtX(0, L.m_pntStart.z, l, L.m_pntEnd.z, L.m_pntStart.dDist2D(x)) : L.m_pntStart.z;
      // Catches restraints that do not cross the diagonal in plan but start beside it within the
      // depth and between its end heights. Their point is put above the first pair's first point.
      out.Add(x);
    } else if (L.dDistToLine(b->m_pntStart) <= first.m_dDepth + 0.1 &&
               bBetween(first.m_pnt0.z, last.m_pnt1.z, b->m_pntStart.z, 0.1)) {
      out.Add(CGPoint(first.m_pnt0.x, first.m_pnt0.y, b->m_pntStart.z));
    }
  }
  // Nearest first; at one distance (within 0.01) the lower point first.
  const CGPoint s = first.m_pnt0;
  for (int i = 0; i + 1 < out.GetSize(); ++i)
    for (int j = i + 1; j < out.GetSize(); ++j) {
      const double di = s.dDist2D(out[i]), dj = s.dDist2D(out[j]);
      if (dj < di - 0.01 || (std::fabs(dj - di) <= 0.01 && out[j].z < out[i].z)) out.vSwap(i, j);
    }
}

void CRWebBracingFactory::vGetZigzag(const CRBraceRun& sub, CGPointArray& out) const {
  const CRBracePair& first = sub.front();
  CGPointArray crossings;
  vCollectWebCrossings(sub, crossings);
  // With at most one crossing and no joint flag, a single straight brace spans the stretch from
  // corner to corner.
  if (crossings.GetSize() <= 1 && !first.m_bJointFlag) {
    out.Add(first.m_pnt0);
    out.Add(sub.back().m_pnt1);
    return;
  }
  CObArray trusses;
  for (const CRBracePair& p : sub)
    if (p.m_pTruss) trusses.Add(p.m_pTruss);
  const double dSpacing = dGetTrussSpacing(m_pDoc, trusses);
  // The gap between the first two feet on the first truss: its first point,
  // the crossings, its second point.
  const CGLine firstLine = first.m_pTruss ? lnOuter(*first.m_pTruss) : CGLine(first.m_pnt0, first.m_pnt1);
  CGPointArray feet;
  feet.Add(firstLine.vGetFoot(first.m_pnt0));
  for (int i = 0; i < crossings.GetSize(); ++i) feet.Add(firstLine.vGetFoot(crossings[i]));
  feet.Add(firstLine.vGetFoot(first.m_pnt1));
  const double dGap = dDist3D(feet[0], feet[1]);
  // Chooses how many bays the zigzag spans so that its braces come near 45 degrees. A gap of 1800
  // at a spacing of 600 gives g = 3 bays, hence k = 4 trusses; in a stretch of five these are
  // records 0 to 3. Less than one bay falls back to two trusses.
  const int g = dSpacing > 0 ? static_cast<int>(std::lround(dGap / dSpacing)) : 0;
  const int k = g >= 1 ? g + 1 : 2;
  const int n = static_cast<int>(sub.size());
  const int i = std::max(0, n / 2 - k / 2);
  const int j = std::min(i + k - 1, n - 1);
  const auto line = [&](int x) {
    return sub[x].m_pTruss ? lnOuter(*sub[x].m_pTruss) : CGLine(sub[x].m_pnt0, sub[x].m_pnt1);
  };
  const CGLine r = line(i);
  const CGLine s = line(j);
  CGPoint q = r.vGetFoot(first.m_pnt0);
  // The far corner is appended as the last turning point so that the zigzag reaches the end of the
  // stretch. This has to follow the feet above, which use the crossings alone.
  crossings.Add(sub.back().m_pnt1);
  bool bOnS = true;
  for (int c = 0; c < crossings.GetSize(); ++c) {
    const CGPoint f = (bOnS ? s : r).vGetFoot(crossings[c]);
    // The flag merely reverses each brace's direction; the feet are the same. From q0 on r the
    // braces go to f1 on s and back to f2 on r, each starting where the previous one ended.
    if (first.m_bJointFlag) {
      out.Add(q);
      out.Add(f);
    } else {
      out.Add(f);
      out.Add(q);
    }
    q = f;
    bOnS = !bOnS;
  }
}
