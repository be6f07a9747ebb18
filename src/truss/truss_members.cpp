// What the design program returned for a truss, read back from its exchange
// file on first use: members, connector plates and supports; the design
// program's frame on the plan; overhangs cut at girders.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "platform/ini.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/member_text.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "util/fileexists.h"
#include "util/log.h"

namespace {

// Both limits cut text rather than refuse it: sReadItem keeps the first 3000 characters of a
// member line and the first 255 of a plate or support line, and the shortened text then goes to
// the parser.
constexpr int kMaxMemberText = 3000;
constexpr int kMaxPlateText = 255;

using drawutil::pntMoved;

// The counts of an exchange file come from another program: one beyond what
// any truss holds is a damaged or hostile file, and its list is read as empty
// rather than looped over item by item.
constexpr int kMaxListItems = 5000;

// A missing key and a negative count both read as 0, and 5001 is logged and read as 0. Callers can
// therefore pass the result to reserve and loop from 1 to n without a check of their own.
int nReadCount(const CString& sSection, const CString& sKey, const CString& sPath) {
  const int n = nGetIniInt(sSection, sKey, 0, sPath);
  if (n <= kMaxListItems) return std::max(n, 0);
  vWriteLog(0, CString::Formatted("Exchange file %s: count %s=%d refused", sPath.c_str(), sKey.c_str(), n));
  return 0;
}

// An absent key comes back as an empty string, which the readers below take as a missing item.
CString sReadItem(const CString& sSection, const char* pszKey, const CString& sPath, int nMax) {
  CString s = sGetIniString(sSection, pszKey, "", sPath);
  s.Truncate(std::max(nMax, 0));
  return s;
}

// A numbered list of the section: the count under sCount, the items under
// sItem with the number; each item split at its first comma into its number
// and the rest (or kept whole). Answers the listed items that are missing.
int iReadNumberedList(const CString& sSection, const CString& sPath, const char* pszCount, const char* pszItem,
                      bool bWhole, std::map<int, CString>& out) {
  const int n = nReadCount(sSection, pszCount, sPath);
  int nMissing = 0;
  CRKbiNumberedKeys keys(pszItem);
  for (int i = 1; i <= n; ++i) {
    CString s = sReadItem(sSection, keys.pszKey(i), sPath, kMaxMemberText);
    if (s.IsEmpty()) {
      ++nMissing;
      continue;
    }
    // The number before the first comma: atoi stops there by itself.
    const int nKey = std::atoi(s.c_str());
    // With bWhole false the item "3,12.5,0" is stored as "12.5,0" under key 3; with bWhole true
    // the full text is stored under 3. A number that occurs twice keeps the later item, and text
    // without a leading number lands under key 0, which the lookups from 1 upwards do not reach.
    if (bWhole) {
      out[nKey] = std::move(s);
    } else {
      const int k = s.Find(',');
      out[nKey] = k < 0 ? CString() : s.Mid(k + 1);
    }
  }
  return nMissing;
}

// A list read the usual way: count under name + "_no", items under name + "_1", "_2", ...
std::vector<CString> ReadStringList(const CString& sSection, const CString& sPath, const char* pszName) {
  // Empty items are skipped without being counted, so a position in the result need not match the
  // item's number in the file.
  std::vector<CString> out;
  const std::string sName(pszName);
  const int n = nReadCount(sSection, CString(sName + "_no"), sPath);
  out.reserve(static_cast<size_t>(n));
  CRKbiNumberedKeys keys(sName + "_");
  for (int i = 1; i <= n; ++i) {
    CString s = sReadItem(sSection, keys.pszKey(i), sPath, 1024);
    if (!s.IsEmpty()) out.push_back(std::move(s));
  }
  return out;
}

bool bUseCamber(const CVogDoc* pDoc) { return pDoc && pDoc->nGetCommonShort(kCommonShortShow3DCamber) != 0; }

}  // namespace

// ---------------------------------------------------------------- reading

void CRTruss::vGetMemberClipOutline(CVogDoc* pDoc, CGPointArray& out) const {
  // Emptied before the checks, so each early return hands back an empty outline and no points left
  // over from the caller.
  out.RemoveAll();
  // Only UK trusses of these special kinds have their members clipped at the
  // sloping segments of their outline, and only with trimmed members shown.
  if (!pDoc || pDoc->nGetCommonShort(kCommonShortShow3DMembers) == 0 || !bIsUkCode(pDoc->m_nDesignCode) ||
      !GetKind().bIs5Sub1or10or14())
    return;
  // The truss's outline in its own frame is its load line, both sides.
  if (CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get())
    pSupports->vGetLoadLine(*pDoc, *this, out, 2);
}

// Rebuilds the chord list from scratch. Each member is parsed, bevelled, housed, trimmed and
// clipped on its own; holes and openings then work on the finished list, and the cut-outs are
// applied last, when all of them are known.
int CRTruss::iReadMembers(CVogDoc* pDoc, const CString& sPath) const {
  m_aChords.clear();
  m_aPolygons.clear();
  const CString sSection = sKbiTrussSection();
  const int n = nReadCount(sSection, sKbiMemberCountKey(), sPath);
  if (n <= 0) return 0;
  // The chord lists can change in a const method, but the origin fields cannot, hence the casts.
  // The value stored here is the one vGetKbwOrigin later switches on.
  const_cast<CRTruss*>(this)->m_nOrigin = nGetIniInt(sSection, "Origin", 0, sPath);
  // Only origin kind 1 needs a height from the exchange service; vGetKbwOrigin returns it as z.
  // Without the service m_dOrigin keeps the value it had.
  if (m_nOrigin == 1)
    if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
      const_cast<CRTruss*>(this)->m_dOrigin = pExchange->dGetZref(*this, pDoc, sPath);
  std::vector<CRChamfer3D> chamfers;
  for (const CString& s : ReadStringList(sSection, sPath, "Chamf")) {
    CRChamfer3D c;
    if (c.bParse(s)) chamfers.push_back(c);
  }
  std::vector<std::unique_ptr<CRHousing>> housings;
  for (const CString& s : ReadStringList(sSection, sPath, "Housing"))
    if (auto p = CRHousing::pParse(s)) housings.push_back(std::move(p));
  // A chamfered truss whose own mirror flag is set takes its chamfers seen from the other end.
  if (m_nChamfer == 1)
    for (CRChamfer3D& c : chamfers) c.vMirror();
  const bool bCamber = bUseCamber(pDoc);
  const CObArray* pOpenings = pDoc ? pDoc->pGetOpeningAr() : nullptr;
  CGPointArray outline;
  vGetMemberClipOutline(pDoc, outline);
  std::map<int, CString> cambers;
  std::map<int, CString> profiles;
  // Missing camber and profile items are added to the same counter as missing members, so the
  // method's result can be lower than the number of chords actually read.
  int nMissing = iReadNumberedList(sSection, sPath, "Camb_No", "Camb_", false, cambers);
  nMissing += iReadNumberedList(sSection, sPath, "Prof_No", "Prof_", true, profiles);
  CRKbiNumberedKeys memberKeys = KbiMemberKeys();
  m_aChords.reserve(static_cast<size_t>(n));
  for (int j = 1; j <= n; ++j) {
    const CString sLine = sReadItem(sSection, memberKeys.pszKey(j), sPath, kMaxMemberText);
    if (sLine.IsEmpty()) {
      ++nMissing;
      continue;
    }
    auto pChord = std::make_unique<CRChord>();
    const auto itC = cambers.find(j);
    const auto itP = profiles.find(j);
    // The member number j links the three lists: it picks the member line, its camber text and its
    // profile text. A member with no entry in a map is parsed with an empty string for it.
    if (!pChord->bSetLines(j, sLine, itC == cambers.end() ? CString() : itC->second, bCamber,
                           itP == profiles.end() ? CString() : itP->second)) {
      ++nMissing;
      continue;
    }
    pChord->vApplyBevels(chamfers, j);
    // The list is passed as changeable owning pointers, so a chord can take over a housing.
    // Whatever is still in the list when the method returns is destroyed with it.
    pChord->vTakeHousings(housings, j);
    pChord->vTrim(*this, pOpenings);
    pChord->vClipToOutline(outline);
    m_aChords.push_back(std::move(pChord));
  }
  // Holes: member, x, height, radius; members outside the list have none.
  const int nHoles = nReadCount(sSection, "Hole_no", sPath);
  CRKbiNumberedKeys holeKeys("Hole_");
  std::vector<std::string_view> f;
  for (int i = 1; i <= nHoles; ++i) {
    const CString s = sReadItem(sSection, holeKeys.pszKey(i), sPath, 128);
    // The fields are views into the text of s, so they are cleared and refilled in each round and
    // read only while that s is alive.
    f.clear();
    vSplitFields(s.str(), ',', f);
    if (f.size() != 4) continue;
    const int m = nFieldInt(f[0]);
    // The match is by member number and not by list index, because members that were missing or
    // failed to parse leave no gap in m_aChords.
    for (auto& c : m_aChords)
      if (c->m_nNumber == m) c->vAddHole(dFieldReal(f[1]), dFieldReal(f[2]), dFieldReal(f[3]));
  }
  if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
    pExchange->vCutMembersByOpenings(sPath, m_aChords);
  // Has to follow the holes and the openings: it runs once per chord, and a cut added after it
  // would not be in the polygons copied below.
  for (auto& c : m_aChords) c->vApplyCutOuts();
  m_aPolygons.reserve(m_aChords.size());
  // Polygon i is a copy of the design outline of chord i, so the two lists must keep the same
  // length and order.
  for (auto& c : m_aChords) {
    const auto& points = c->m_polyDesign.Points();
    auto pOutline = std::make_unique<CGPointArray>();
    pOutline->SetSize(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) pOutline->ElementAt(static_cast<int>(i)) = points[i];
    m_aPolygons.push_back(std::move(pOutline));
  }
  // The floor is needed because the counter covers three lists: 2 members with 5 missing camber
  // items would otherwise give -3.
  return std::max(0, n - nMissing);
}

// Only plate lines that fail to parse lower the result. With ten plates listed, one unreadable and
// two inside openings, it returns 9 while m_aPlates holds seven.
int CRTruss::iReadPlates(const CString& sPath) const {
  vWriteLog(0, "CRTruss::iReadPlates");
  m_aPlates.clear();
  const CString sSection = sKbiTrussSection();
  const int n = nReadCount(sSection, sKbiCheckKey(), sPath);
  if (n <= 0) return 0;
  m_aPlates.reserve(static_cast<size_t>(n));
  const bool bCamber = bUseCamber(pDocOf(*this));
  std::map<int, CString> cambers;
  // Missing camber items are not counted here; such a plate is simply parsed with an empty camber
  // text.
  iReadNumberedList(sSection, sPath, "PlCamb_No", "PlCamb_", false, cambers);
  int nMissing = 0;
  CRKbiNumberedKeys plateKeys = KbiPlateKeys();
  for (int i = 1; i <= n; ++i) {
    const CString sLine = sReadItem(sSection, plateKeys.pszKey(i), sPath, kMaxPlateText);
    if (sLine.IsEmpty()) continue;
    auto pPlate = std::make_unique<CRPlate>();
    const auto it = cambers.find(i);
    if (!pPlate->bSetLine(sLine, it == cambers.end() ? CString() : it->second, bCamber)) {
      ++nMissing;
      continue;
    }
    // A plate in an opening of the design is not there.
    if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
        pExchange && pExchange->bPlateInOpening(sPath, pPlate->m_pntPos))
      continue;
    m_aPlates.push_back(std::move(pPlate));
  }
  return std::max(0, n - nMissing);
}

// The filled list itself is the sign that loading is done, so a truss that yields no chords looks
// for its files again on each call. A null document is replaced by the truss's own.
bool CRTruss::bLoadMembers(CVogDoc* pDoc) const {
  if (!m_aChords.empty()) return true;
  if (!pDoc) pDoc = pDocOf(*this);
  const CString sName = sGetKbiPath(pDoc);
  if (!sName.IsEmpty() && bFileExists(sName)) iReadMembers(pDoc, sName);
  if (m_aChords.empty()) {
    const CString sMark = sGetKbiPathOfMark(pDoc);
    // The file of the mark is tried only when the first one gave no chords, and not when both
    // paths are the same. Since iReadMembers clears the lists first, chords of two files never
    // mix.
    if (!sMark.IsEmpty() && sMark != sName && bFileExists(sMark)) iReadMembers(pDoc, sMark);
  }
  return !m_aChords.empty();
}

// Follows the same two steps as bLoadMembers but keeps its own list, so members and plates of one
// truss may come from different files.
bool CRTruss::bEnsurePlates(CVogDoc* pDoc) const {
  if (!m_aPlates.empty()) return true;
  if (!pDoc) pDoc = pDocOf(*this);
  const CString sName = sGetKbiPath(pDoc);
  if (!sName.IsEmpty() && bFileExists(sName)) iReadPlates(sName);
  if (m_aPlates.empty()) {
    const CString sMark = sGetKbiPathOfMark(pDoc);
    if (!sMark.IsEmpty() && sMark != sName && bFileExists(sMark)) iReadPlates(sMark);
  }
  return !m_aPlates.empty();
}

// Touches only what is already loaded and starts no reading. A truss read later takes its camber
// choice from the document setting instead.
void CRTruss::vReparseMembers(bool bCambered) const {
  for (auto& c : m_aChords) c->bParse(bCambered);
  for (auto& p : m_aPlates) p->bParse(bCambered);
}

bool CRTruss::bHasChordOfKind(int nType) const {
  // A truss without a positive design status answers at once, before any file is looked for.
  if (m_nDesignStatus <= 0) return false;
  bLoadMembers(nullptr);
  return std::any_of(m_aChords.begin(), m_aChords.end(), [&](const auto& c) { return c->m_nType == nType; });
}

// Finds the centre line of the first chord, in list order, that accepts the segment from A to B.
// The outputs are written only on success.
bool CRTruss::bGetChordFeet(const CGPoint& A, const CGPoint& B, CGPoint& outA, CGPoint& outB, double& dValue) const {
  if (!bLoadMembers(nullptr)) return false;
  const CGPoint& e0 = m_pntEnd[0];
  const double d = dGetAngle();
  // In the truss frame x is the plan distance from end 0 and z the height above it. With end 0 at
  // (1000, 0), height 2500 and angle 0, the point (1400, 0, 2700) becomes (400, 0, 200), and
  // toPlan turns it back. The distance has no sign, so the points must lie from end 0 towards end
  // 1.
  const auto toFrame = [&](const CGPoint& p) { return CGPoint(e0.dDist2D(p), 0, p.z - m_dHeight[0]); };
  const auto toPlan = [&](const CGPoint& f) {
    CGPoint p = pntMoved(e0, f.x, d);
    p.z = m_dHeight[0] + f.z;
    return p;
  };
  const CGPoint a = toFrame(A);
  const CGPoint b = toFrame(B);
  for (const auto& c : m_aChords) {
    CGPoint fa;
    CGPoint fb;
    double w = 0;
    if (!c->bGetCentreLine(a, b, fa, fb, w)) continue;
    outA = toPlan(fa);
    outB = toPlan(fb);
    dValue = w;
    return true;
  }
  return false;
}

// Answers how many chords of types 1 to 3 have an axis angle. With several of them dAngle is that
// of the last one, and it stays 0 when there is none.
int CRTruss::nGetChordAxisAngle(double& dAngle) const {
  bLoadMembers(nullptr);
  int n = 0;
  dAngle = 0;
  for (const auto& c : m_aChords) {
    double a = 0;
    if (c->m_nType < 1 || c->m_nType > 3 || !c->bGetAxisAngle(a)) continue;
    a = std::fmod(a, 180.0);
    // Folds the direction into a slope: 200 becomes 20 through the remainder, and 135 becomes 45
    // here.
    dAngle = a > 90 ? 180 - a : a;
    ++n;
  }
  return n;
}

// With bClear false the values are appended, so one array can collect several trusses. The result
// counts this truss's chords, not the entries of the array, and equal thicknesses are repeated.
int CRTruss::nGetChordThicknesses(CRDoubleAr& out, bool bClear) const {
  bLoadMembers(nullptr);
  if (bClear) out.RemoveAll();
  for (const auto& c : m_aChords) out.Add(c->m_dThickness);
  return static_cast<int>(m_aChords.size());
}

// Looks only at chords already loaded. A result of 0 can therefore mean a chord at height 0 or no
// chord that offered a range.
double CRTruss::dGetLowestChordZ() const {
  double dMin = 0;
  double dMax = 0;
  bool bAny = false;
  for (const auto& c : m_aChords) c->vOfferZRange(dMin, dMax, bAny);
  return bAny ? dMin : 0.0;
}

// ---------------------------------------------------------------- members in plan

namespace {

// The numbers run crosswise: side 2 selects the first-side types and side 1 the second-side types.
// Any other value lets every chord through.
bool bChordOnSide(const CRChord& c, int nSide) {
  if (nSide == 2) return c.bIsFirstSideType();
  if (nSide == 1) return c.bIsSecondSideType();
  return true;
}

// Points of the design frame (x along, y across) turned into plan about the origin.
void vMoveRotatePoints(std::vector<CGPointArray>& polys, const CGPoint& origin, double dAngle) {
  const double a = dAngle * M_PI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  for (CGPointArray& poly : polys)
    for (int i = 0; i < poly.GetSize(); ++i) {
      const CGPoint p = poly[i];
      // With origin (100, 200, 0) and an angle of 90, the frame point (50, 10, 0) lands at (90,
      // 250, 0). Heights are only shifted, never turned.
      poly[i] = CGPoint(origin.x + p.x * c - p.y * s, origin.y + p.x * s + p.y * c, origin.z + p.z);
    }
}

}  // namespace

// Appends to out without clearing it. A truss with no readable members passes the request to the
// exchange service, and adds nothing if that is absent too.
void CRTruss::vGetChordOutlines(CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) const {
  if (!bLoadMembers(pDoc)) {
    if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
      pExchange->vGetChordOutlines(*this, pDoc, nSide, out);
    return;
  }
  // Collected apart from out, because the turn into plan below moves every polygon it is given and
  // must not touch those the caller already had.
  std::vector<CGPointArray> polys;
  for (const auto& c : m_aChords)
    if (bChordOnSide(*c, nSide) && c->bIsOffset(m_dPlyThickness))
      c->vGetPlanRects(dGetPlanWidth(), m_bOffsetChordSide, polys);
  vMoveRotatePoints(polys, pntGetKbwOrigin(2, -1), dGetAngle());
  for (CGPointArray& p : polys) out.push_back(std::move(p));
}

void CRTruss::vGetChordRects(CVogDoc* pDoc, int nSide, std::vector<CGPointArray>& out) const {
  if (!bLoadMembers(pDoc)) {
    if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
      pExchange->vGetChordRects(*this, pDoc, nSide, out);
    return;
  }
  std::vector<CGPointArray> spans;
  for (const auto& c : m_aChords)
    if (bChordOnSide(*c, nSide)) c->vGetPlanSpans(spans);
  std::vector<std::pair<double, double>> ranges;
  // Only the x values of a span's first two points are used, so a span needs at least two points
  // with the lower x first.
  for (const CGPointArray& s : spans) ranges.emplace_back(s[0].x, s[1].x);
  // Projections that overlap within 0.1 along the truss merge.
  for (bool bMerged = true; bMerged;) {
    // The scan starts over after each merge, since a widened range may now reach one it missed
    // before. From 0-100, 200-300 and 99-201 the first pass makes 0-201, and the second joins that
    // with 200-300 to give 0-300.
    bMerged = false;
    for (size_t i = 0; i < ranges.size() && !bMerged; ++i)
      for (size_t j = i + 1; j < ranges.size() && !bMerged; ++j) {
        if (ranges[j].first > ranges[i].second + 0.1 || ranges[i].first > ranges[j].second + 0.1) continue;
        ranges[i] = {std::min(ranges[i].first, ranges[j].first), std::max(ranges[i].second, ranges[j].second)};
        // Erasing invalidates the position j, but the flag set next ends both loops before it is
        // used again. Index i stays valid because j is always larger.
        ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(j));
        bMerged = true;
      }
  }
  const CGPoint origin = pntGetKbwOrigin(0, -1);
  const double d = dGetAngle();
  const double w = dGetPlanWidth();
  // Each range becomes four corners: out across the width at x0, along by the length of the range,
  // and back across. The first corner is not repeated at the end.
  for (const auto& [x0, x1] : ranges) {
    CGPointArray r;
    const CGPoint a = pntMoved(origin, x0, d);
    const CGPoint b = pntMoved(a, w, d + 90);
    const CGPoint c = pntMoved(b, x1 - x0, d);
    r.Add(a);
    r.Add(b);
    r.Add(c);
    r.Add(pntMoved(c, w, d - 90));
    out.push_back(std::move(r));
  }
}

// Unlike the outlines and rectangles above, there is no fallback to the exchange service: without
// members nothing is added.
void CRTruss::vGetMemberPlanLines(CVogDoc* pDoc, std::vector<CGPointArray>& out) const {
  if (!bLoadMembers(pDoc)) return;
  std::vector<CGPointArray> faces;
  for (const auto& c : m_aChords) c->vGetPlanFaces(dGetPlanWidth(), m_bOffsetChordSide, faces);
  vMoveRotatePoints(faces, pntGetKbwOrigin(0, -1), dGetAngle());
  for (CGPointArray& p : faces) out.push_back(std::move(p));
}

// ---------------------------------------------------------------- the design program's frame

void CRTruss::vGetKbwOrigin(double& x, double& z) const {
  // A negative value means the origin kind has not been read yet. After this it is kept, also as 0
  // when there is no path, so the file is asked only once.
  if (m_nOrigin < 0) {
    const CString sPath = sGetKbiPath();
    const_cast<CRTruss*>(this)->m_nOrigin = sPath.IsEmpty() ? 0 : nGetIniInt(sKbiTrussSection(), "Origin", 0, sPath);
  }
  x = 0;
  z = 0;
  switch (m_nOrigin) {
    case 1:
      z = m_dOrigin;
      break;
    case 2: {
      // The highest point of the top load line; of points equally high
      // (within 0.1) the one nearest to end 0. A load line may ask the
      // designed trusses under it for their origins: a truss asked again
      // while its own load line is being found answers (0, 0).
      static thread_local std::vector<const CRTruss*> s_finding;
      if (std::find(s_finding.begin(), s_finding.end(), this) != s_finding.end()) break;
      CGPointArray line;
      CVogDoc* pDoc = pDocOf(*this);
      if (CRTrussSupportServices* pSupports = TRService<CRTrussSupportServices>::Get(); pSupports && pDoc) {
        // The mark must be set before the load line is requested, because that request can come
        // back to this method for the same truss.
        s_finding.push_back(this);
        struct CFound {
          // Removes the mark when the block is left, also by an exception. Nested searches end in
          // reverse order, so the last entry is always the one this call added.
          ~CFound() { s_finding.pop_back(); }
        } const found;
        pSupports->vGetLoadLine(*pDoc, *this, line, 0);
      }
      if (line.GetSize() == 0) {
        const_cast<CRTruss*>(this)->m_dOrigin = 0;
        break;
      }
      CGPoint best(0, 0, 0);
      for (int i = 0; i < line.GetSize(); ++i) {
        const CGPoint& p = line[i];
        // After (3000, 0, 1200) the point (3500, 0, 1200.05) does not win: it counts as equally
        // high and lies further from end 0. The result stays x 3000 and z 1200.
        const bool bHigher = std::fabs(p.z - best.z) > 0.1 && p.z > best.z;
        const bool bLevelNearer = std::fabs(p.z - best.z) <= 0.1 && p.x < best.x;
        if (bHigher || bLevelNearer) best = p;
      }
      x = best.x;
      z = best.z;
      break;
    }
    case 3:
      x = m_pntOrigin.x;
      z = m_pntOrigin.z;
      break;
    default:
      break;
  }
}

// The slope is signed: a rise from 1000 to 4000 over 3000 in plan gives 45, and a lower end 1
// gives a negative angle. Ends that coincide in plan but differ in height give 90 or -90.
double CRTruss::dGetHeightAngle() const {
  const double dh = m_dHeight[1] - m_dHeight[0];
  const double l = m_pntEnd[0].dDist2D(m_pntEnd[1]);
  if (dh == 0 && l == 0) return 0;
  return std::atan2(dh, l) * 180.0 / M_PI;
}

// Builds the point in stages: the side end, pushed back over the overhang unless that end is cut,
// then the height, the roof and tilt corrections, and last the shift from vGetKbwOrigin. Ply -1
// leaves out the tilt correction.
CGPoint CRTruss::pntGetKbwOrigin(int nPosition, int nPly) const {
  const double d = dGetAngle();
  CGPoint start = GetKind().bIsTiltedType4() ? m_pntEnd[0] : pntGetSideEnd(nPly, 0, nPosition);
  if (!bEndAtLink(0)) {
    // The start moves along the axis to the rearmost outline point.
    CGPoint pnts[6];
    const int n = nGetOutlinePoints(pnts);
    double xMin = 0;
    for (int i = 0; i < n; ++i) {
      CGPoint q;
      // Turning by -d about the start lays the axis along x, so the smallest x is the rearmost
      // point. If that is -300 and the extra length is 50, the start ends up 350 behind where it
      // was.
      vRotateAbout(start, pnts[i], -d, q);
      const double x = q.x - start.x;
      if (i == 0 || x < xMin) xMin = x;
    }
    if (n > 0) start = pntMoved(start, xMin, d);
    start = pntMoved(start, m_dExtraLength, d + 180);
  }
  start.z = m_dHeight[0];
  const double b = dGetHeightAngle();
  if (m_nMainType == kMainTypeRoofCutBeam) {
    const CGLine line(m_pntEnd[0], m_pntEnd[1]);
    // The start need no longer be at end 0, so its height is corrected for its place on the line
    // between the ends.
    start.z += line.dPosOf(start) * std::sin(b * M_PI / 180.0);
  }
  if (std::fabs(m_dTilt) > 0.1 && nPly != -1) {
    // The offset of the ply caused by the tilt: thickness 38, ply 2 and a tilt of 30 give 38. The
    // lines below turn it with the slope b, leaving g times cos(b) upwards and g times sin(b)
    // backwards along the axis. A level truss is only lifted.
    const double g = m_dPlyThickness * nPly * std::sin(m_dTilt * M_PI / 180.0);
    start.z += g;
    start.z -= (1 - std::cos(b * M_PI / 180.0)) * g;
    const double w = -std::sin(b * M_PI / 180.0) * g;
    start.x += std::cos(d * M_PI / 180.0) * w;
    start.y += std::sin(d * M_PI / 180.0) * w;
  }
  double x = 0;
  double z = 0;
  vGetKbwOrigin(x, z);
  // The height is held aside during the move along the axis, so the final z depends on nothing but
  // h and the origin's own z.
  const double h = start.z;
  start = pntMoved(start, x, d);
  start.z = h + z;
  return start;
}

CGPoint CRTruss::pntGetKbwOriginMid() const {
  CGPoint p = pntMoved(pntGetKbwOrigin(0, -1), dGetPlanWidth() / 2, dGetAngle() + 90);
  double x = 0;
  double z = 0;
  vGetKbwOrigin(x, z);
  // Replaces the height from pntGetKbwOrigin, so the roof and slope corrections made there do not
  // reach this point.
  p.z = m_dHeight[0] + z;
  return p;
}

// ---------------------------------------------------------------- overhangs cut at girders

bool CRTruss::bEndAtLink(int nEnd) const {
  // Only the lowest bit counts, which keeps the index at 0 or 1 for whatever end number comes in.
  const int n = nEnd & 1;
  // The end's own flag first: most ends are not cut, and the design code is
  // asked of the project.
  if (!m_bEndCutoff[n] || !bExtendsEnds()) return false;
  const auto* pLinked = dynamic_cast<const CRTruss*>(m_pLink[n]);
  // A link in use to a girder, with a type below 100, takes precedence: the end then does not
  // count as cut even though its cutoff is stored.
  const bool bOnGirderLink = m_nLinkUsed[n] == 1 && m_nLinkType[n] < 100 && pLinked && pLinked->bIsGirder();
  return !bOnGirderLink;
}

bool CRTruss::bCutEndAtGirder(CVogDoc*, int nEnd, CRTruss* pGirder, const CGPoint& cutoff) {
  if (!pGirder) return false;
  CGPoint x;
  // The cutoff must lie within 300 in plan of the point where the two truss lines cross. Nothing
  // is stored before this passes, so a refused cut leaves the truss as it was.
  if (!lnGetLine().bCrossing(pGirder->lnGetLine(), x) || x.dDist2D(cutoff) > 300.0) return false;
  m_bOvhCutoff = true;
  m_bEndCutoff[nEnd & 1] = true;
  m_pCutGirder[nEnd & 1] = pGirder;
  m_pntCutoff[nEnd & 1] = cutoff;
  // The end has moved, so an outline computed earlier no longer fits and is marked as not valid.
  m_bOutlineValid = 0;
  return true;
}

// Asks bEndAtLink instead of the stored flag, so a cutoff overruled by a girder link gives the
// plain end point.
CGPoint CRTruss::pntGetEndCut(int nEnd) const { return bEndAtLink(nEnd) ? m_pntCutoff[nEnd & 1] : m_pntEnd[nEnd & 1]; }

// Searches only the half of the truss between the given end and its middle, and returns the girder
// crossing nearest to the middle. With crossings 4000 and 2000 away from the middle, the one at
// 2000 is chosen; on a tie the earlier girder stays.
CRTruss* CRTruss::pGetCrossingGirder(CVogDoc* pDoc, int nEnd) const {
  if (!pDoc || !pDoc->pGetTrussAr()) return nullptr;
  const CGPoint r = m_pntEnd[nEnd & 1];
  const CGPoint m = m_pntEnd[0].vGetMid(m_pntEnd[1]);
  const bool bAllLayers = pDoc->nGetCommonShort(kCommonShortAllLayersForTruss) != 0;
  CRTruss* pBest = nullptr;
  double dBest = 0;
  for (CObject* p : *pDoc->pGetTrussAr()) {
    auto* g = static_cast<CRTruss*>(p);
    if (g == this || !g->bIsGirder() || (!bAllLayers && g->nGetLayer() != nGetLayer())) continue;
    CGPoint q;
    if (!bSegIntersect(g->m_pntEnd[0], g->m_pntEnd[1], r, m, q)) continue;
    // Crossings at an end point of either segment are ignored; the girder has to pass right
    // through this half.
    if (q.bSame2D(r) || q.bSame2D(m) || q.bSame2D(g->m_pntEnd[0]) || q.bSame2D(g->m_pntEnd[1])) continue;
    const double dist = m.dDist2D(q);
    if (!pBest || dist < dBest) pBest = g, dBest = dist;
  }
  return pBest;
}

// ---------------------------------------------------------------- supports

const std::vector<CRSupportResult>& CRTruss::GetSupportResults(const CVogDoc* pDoc) const {
  if (m_bSupportsRead) return m_aSupports;
  // Set before the file is looked for, so a missing file is remembered as well and later calls
  // return the empty list without another search.
  m_bSupportsRead = true;
  m_aSupports.clear();
  const CString sPath = sGetKbiPath(pDoc);
  if (sPath.IsEmpty() || !bFileExists(sPath)) return m_aSupports;
  const CString sSection("Load_Trans");
  const int n = nReadCount(sSection, "Sup_No", sPath);
  m_aSupports.reserve(static_cast<size_t>(n));
  CRKbiNumberedKeys lineKeys("Sup_");
  CRKbiNumberedKeys sideKeys("SupV_");
  for (int i = 1; i <= n; ++i) {
    CRSupportResult r;
    const CString sLine = sReadItem(sSection, lineKeys.pszKey(i), sPath, kMaxPlateText);
    // A record that does not parse keeps its place as one to skip, so indices stay those of the file.
    if (!r.bParse(sLine, nGetIniInt(sSection, sideKeys.pszKey(i), -1, sPath))) r.m_nType = -1;
    m_aSupports.push_back(r);
  }
  return m_aSupports;
}

double CRTruss::dGetSupportPosition(CVogDoc* pDoc, const CRSupportResult& sup) const {
  // Supports on neighbouring trusses move with the side distances of the
  // design exchange; without it every support keeps its stored place.
  if (!pDoc) pDoc = pDocOf(*this);
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  if (!pDoc || !pExchange) return sup.m_pntPos.x;
  return pExchange->dGetHipSupportPos(*pDoc, *this, sup.m_nType, sup.m_pntPos.x);
}

// The distance has a meaning only when the result is true; trusses of any other main type are
// refused before the service is asked.
bool CRTruss::bGetSideDistance(CVogDoc* pDoc, int nSide, double& dDistance) const {
  if (m_nMainType != kMainTypeCommon) return false;
  if (!pDoc) pDoc = pDocOf(*this);
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  return pDoc && pExchange && pExchange->bGetSideDistance(*pDoc, *this, nSide, dDistance);
}

void CRTruss::vGetSupportPositions(CVogDoc* pDoc, int nSide, std::vector<CRSupportPos>& out) const {
  if (!pDoc) pDoc = pDocOf(*this);
  const CGPoint o = pntGetKbwOrigin(1, -1);
  const double d = dGetAngle();
  const std::vector<CRSupportResult>& sups = GetSupportResults(pDoc);
  for (size_t i = 0; i < sups.size(); ++i) {
    const CRSupportResult& s = sups[i];
    if (s.m_nType == -1 || !s.bIsBearing()) continue;
    if (nSide == 1 && s.m_nSide != -1 && !s.bIsSecondSide()) continue;
    if (nSide == 2 && s.m_nSide != -1 && !s.bIsFirstSide()) continue;
    CRSupportPos pos;
    pos.pnt = pntMoved(o, dGetSupportPosition(pDoc, s), d);
    pos.pnt.z = o.z + s.m_pntPos.z;
    // The index into GetSupportResults, not into out, so it still finds the record after others
    // were skipped.
    pos.nIndex = static_cast<int>(i);
    // In a support record y holds the width of the support and not a place across the truss; x is
    // the position along it and z the height above the origin.
    pos.dWidth = s.m_pntPos.y;
    out.push_back(pos);
  }
}

void CRTruss::vAddCutEnds(CGPointArray& pnts) const {
  for (int e = 0; e < 2; ++e)
    if (bEndAtLink(e)) pnts.Add(m_pntCutoff[e]);
}

// A cut end gives the girder that cut it, and an uncut one the truss it is linked to. In both
// cases the answer is null if that truss is not a girder.
CRTruss* CRTruss::pGetGirderAt(int nEnd) const {
  const int e = nEnd & 1;
  CRTruss* p = nullptr;
  if (bEndAtLink(e))
    p = m_pCutGirder[e];
  else if (m_nLinkUsed[e] == 1 && m_nLinkType[e] < 100)
    p = dynamic_cast<CRTruss*>(m_pLink[e]);
  return p && p->bIsGirder() ? p : nullptr;
}

// ---------------------------------------------------------------- member queries for the 3-D view

std::unique_ptr<CGPointArray> pRotatedCopy(const CGPointArray& pnts, double dAngle, const CGPoint& offset) {
  // Turns about the zero point first and adds the offset afterwards. The input stays unchanged,
  // unlike with vMoveRotatePoints, and the caller owns the copy.
  auto p = std::make_unique<CGPointArray>();
  const double a = dAngle * M_PI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  for (const CGPoint& q : pnts)
    p->Add(CGPoint(q.x * c - q.y * s + offset.x, q.x * s + q.y * c + offset.y, q.z + offset.z));
  return p;
}

namespace {

// Two plan polygons meet when an edge of one crosses or touches an edge of
// the other, or when one lies inside the other.
bool bPolygonsMeet(const CGPointArray& a, const CGPointArray& b) {
  // An empty polygon meets nothing, and the test at the end reads the first point of both.
  if (a.GetSize() == 0 || b.GetSize() == 0) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    for (int j = 0; j < b.GetSize(); ++j) {
      CGPoint x;
      if (bSegIntersect(a[i], a.vGetNext(i), b[j], b.vGetNext(j), x)) return true;
    }
  // No edges met, so each polygon lies wholly inside or outside the other and one point of each
  // decides. With fewer than three points a polygon has no inside to test.
  return (b.GetSize() >= 3 && nPntInPoly(a[0], b, 0.05) >= 0) || (a.GetSize() >= 3 && nPntInPoly(b[0], a, 0.05) >= 0);
}

}  // namespace

bool bPolygonMeetsAny(const CGPointArray& pnts, const std::vector<CGPointArray>& polygons) {
  return std::any_of(polygons.begin(), polygons.end(), [&](const CGPointArray& p) { return bPolygonsMeet(pnts, p); });
}

bool CRTruss::bMembersTouch(const std::vector<CGPointArray>& polygons) const {
  // A tilted truss is answered with false without comparing any faces.
  if (std::fabs(m_dTilt) > 0.1) return false;
  std::vector<CGPointArray> lines;
  vGetMemberPlanLines(nullptr, lines);
  return std::any_of(lines.begin(), lines.end(), [&](const CGPointArray& l) { return bPolygonMeetsAny(l, polygons); });
}

bool CRTruss::bHasRaisedChord(CVogDoc* pDoc) const {
  // The result can be ignored: if loading fails the list is empty and the answer below is false.
  bLoadMembers(pDoc);
  return std::any_of(m_aChords.begin(), m_aChords.end(), [](const auto& c) { return c->bIsOffset(0); });
}

// On entry pnt is the point to start from: it is moved by half the truss length and gets the top
// height as z. If neither height query succeeds it is left unchanged.
bool CRTruss::bGetTopCentre(CVogDoc* pDoc, CGPoint& pnt) const {
  CRTrussTopHeightServices* pHeights = TRService<CRTrussTopHeightServices>::Get();
  double v = 0;
  if (!pHeights || (!pHeights->bGetTopHeight(*this, pDoc, v) && !pHeights->bGetTopHeightAlt(*this, pDoc, false, v)))
    return false;
  pnt = pntMoved(pnt, dGetLength2D() / 2, dGetAngle());
  pnt.z = v;
  return true;
}

int CRTruss::nGetMaxDimensionOfGroup(int nGroup) const {
  CRTrussRecordServices* pRecords = TRService<CRTrussRecordServices>::Get();
  // Pending dimensions are not fetched here, so 0 also stands for values that are not there yet.
  if (!pRecords || m_Dimensions.bIsPending() || !m_Dimensions.pGet()) return 0;
  return pRecords->nGetMaxDimensionValue(*m_Dimensions.pGet(), nGroup);
}
