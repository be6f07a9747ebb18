/*
 * Turns a member's comma-separated text into a chord and maintains the outlines it consists of.
 * bSetLines keeps the texts, builds the cambered variant and hands over to bParse, which fills the
 * designed and the shaped outline with the same points. The queries at the end then rely on the
 * parsed type, section and first point. An outline keeps points and bevels in two vectors of equal
 * length, and its changing methods advance one revision counter shared by all outlines.
 */
#include "truss/chord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/exceptions.h"
#include "truss/member_text.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

namespace {

// A new profile of the 3-D drawing library; null without it.
std::unique_ptr<CRMemberProfile> pNewProfile() {
  CRTrussProfileServices* pProfiles = TRService<CRTrussProfileServices>::Get();
  return pProfiles ? pProfiles->pNewProfile() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- polygon

namespace {

unsigned long long g_nPolygonRevision = 0;

}  // namespace

unsigned long long CRChordPolygon::nGetRevision() { return g_nPolygonRevision; }
void CRChordPolygon::vChanged() { ++g_nPolygonRevision; }

CRChordPolygon::CRChordPolygon(const CRChordPolygon& other) { vCopyFrom(other); }

// A move empties the source outline too, so it counts as a change although no point is new.
CRChordPolygon::CRChordPolygon(CRChordPolygon&& other) noexcept
    : m_aPnts(std::move(other.m_aPnts)), m_aBevels(std::move(other.m_aBevels)) {
  vChanged();
}

CRChordPolygon& CRChordPolygon::operator=(CRChordPolygon&& other) noexcept {
  if (this != &other) {
    m_aPnts = std::move(other.m_aPnts);
    m_aBevels = std::move(other.m_aBevels);
    vChanged();
  }
  return *this;
}

CRChordPolygon& CRChordPolygon::operator=(const CRChordPolygon& other) {
  // Without this test, assigning an outline to itself would clear the points before they could be
  // copied.
  if (this != &other) {
    vRemoveAll();
    vCopyFrom(other);
  }
  return *this;
}

// Valid indices run from 0 to the count less one; a negative index is refused before the cast to
// size_t.
size_t CRChordPolygon::nCheck(int i) const {
  if (i < 0 || i >= nGetCount())
    throw CInvalidArgException(CString::Formatted("point %d outside a chord outline of %d", i, nGetCount()));
  return static_cast<size_t>(i);
}

CGPoint CRChordPolygon::pntGetAt(int i) const { return m_aPnts[nCheck(i)]; }

void CRChordPolygon::vAddPnt(const CGPoint& pnt, const CRAvfInfo* pBevel) {
  vChanged();
  m_aPnts.push_back(pnt);
  // The bevel is copied, so the caller keeps its own. A point without one still gets a null slot,
  // which keeps the two vectors in step.
  m_aBevels.push_back(pBevel ? std::make_unique<CRAvfInfo>(*pBevel) : nullptr);
}

void CRChordPolygon::vSetPoints(std::vector<CGPoint> pnts) {
  vChanged();
  m_aBevels.clear();
  // Resizing fills the slots with null. The size is taken before the points are moved away in the
  // next statement.
  m_aBevels.resize(pnts.size());
  m_aPnts = std::move(pnts);
}

void CRChordPolygon::vInsertPnt(int i, const CGPoint& pnt) {
  vChanged();
  // An index equal to the count is allowed and appends. The new point's edge has no bevel, while
  // the edge leading to it keeps the record of the point before.
  if (i < 0 || i > nGetCount())
    throw CInvalidArgException(CString::Formatted("insert at %d into a chord outline of %d", i, nGetCount()));
  m_aPnts.insert(m_aPnts.begin() + i, pnt);
  m_aBevels.insert(m_aBevels.begin() + i, nullptr);
}

void CRChordPolygon::vRemovePnt(int i) {
  vChanged();
  const size_t n = nCheck(i);
  m_aPnts.erase(m_aPnts.begin() + static_cast<std::ptrdiff_t>(n));
  // The record of the edge that began at this point goes with it; the previous point's record now
  // applies to the edge to the following point.
  m_aBevels.erase(m_aBevels.begin() + static_cast<std::ptrdiff_t>(n));
}

void CRChordPolygon::vRemoveAll() {
  vChanged();
  m_aPnts.clear();
  m_aBevels.clear();
}

void CRChordPolygon::vCopyFrom(const CRChordPolygon& other) {
  m_aPnts.reserve(m_aPnts.size() + other.m_aPnts.size());
  for (size_t i = 0; i < other.m_aPnts.size(); ++i) vAddPnt(other.m_aPnts[i], other.m_aBevels[i].get());
}

void CRChordPolygon::vSetPoints(const CGPointArray& pnts) {
  for (const CGPoint& p : pnts) vAddPnt(p);
}

const CRAvfInfo* CRChordPolygon::pGetBevel(int i) const { return m_aBevels[nCheck(i)].get(); }

void CRChordPolygon::vSetBevel(int i, std::unique_ptr<CRAvfInfo> pBevel) {
  vChanged();
  m_aBevels[nCheck(i)] = std::move(pBevel);
}

void CRChordPolygon::vMirrorBevels() {
  vChanged();
  for (auto& p : m_aBevels)
    if (p) p->vReverse();
}

void CRChordPolygon::vReverse() {
  vChanged();
  std::reverse(m_aPnts.begin(), m_aPnts.end());
  std::reverse(m_aBevels.begin(), m_aBevels.end());
}

// The modulo brings in the closing edge from the last point to the first. Direction matters: an
// edge running from b to a is not found.
int CRChordPolygon::nFindEdge(const CGPoint& a, const CGPoint& b) const {
  const int n = nGetCount();
  for (int i = 0; i < n; ++i)
    if (m_aPnts[static_cast<size_t>(i)].bEqual(a) && m_aPnts[static_cast<size_t>((i + 1) % n)].bEqual(b)) return i;
  return -1;
}

namespace {

CGPoint pntUnit(const CGPoint& from, const CGPoint& to) {
  const CGPoint d(to.x - from.x, to.y - from.y, to.z - from.z);
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Two coincident points give a default point instead of a division by zero.
  return len > 0 ? CGPoint(d.x / len, d.y / len, d.z / len) : CGPoint();
}

}  // namespace

// The direction d must have unit length, and an edge running the opposite way does not match.
int CRChordPolygon::nFindEdgeByDir(const CGPoint& d) const {
  const int n = nGetCount();
  for (int i = 0; i < n; ++i) {
    const CGPoint u = pntUnit(m_aPnts[static_cast<size_t>(i)], m_aPnts[static_cast<size_t>((i + 1) % n)]);
    if (std::fabs(u.x - d.x) <= 0.01 && std::fabs(u.y - d.y) <= 0.01 && std::fabs(u.z - d.z) <= 0.01) return i;
  }
  return -1;
}

CGPoint CRChordPolygon::pntClosingDir() const {
  if (m_aPnts.empty()) return CGPoint();
  return pntUnit(m_aPnts.back(), m_aPnts.front());
}

void CRChordPolygon::vAlignStart(const CRChordPolygon& a, CRChordPolygon& b) {
  if (a.nGetCount() < 2 || b.nGetCount() == 0) return;
  const int k = b.nFindEdgeByDir(a.pntClosingDir());
  if (k < 0) return;
  // Moving the first point to the end k + 1 times makes edge k the closing edge.
  vChanged();
  // With four points and k = 1, two turns bring point 2 to the front and point 1 to the end, so
  // edge 1 closes the outline. Bevels turn along with their points.
  for (int i = 0; i <= k; ++i) {
    std::rotate(b.m_aPnts.begin(), b.m_aPnts.begin() + 1, b.m_aPnts.end());
    std::rotate(b.m_aBevels.begin(), b.m_aBevels.begin() + 1, b.m_aBevels.end());
  }
}

// ---------------------------------------------------------------- chord

CRChord::CRChord() : m_dShade(static_cast<double>(std::rand() % 32768) / 32767.0) {}

CRChord::~CRChord() = default;

bool CRChord::bSetLines(int nNumber, const CString& sLine, const CString& sCamber, bool bUseCamber,
                        const CString& sProfile) {
  m_sLine = sLine;
  m_sCamberLine = sLine;
  m_sProfile = sProfile;
  m_nNumber = nNumber;
  // A text that cannot be read leaves no profile, though the text itself is kept. An empty text
  // leaves the present profile alone.
  if (!sProfile.IsEmpty()) {
    m_pProfile = pNewProfile();
    if (m_pProfile && !m_pProfile->bRead(sProfile)) m_pProfile.reset();
  }
  if (!sCamber.IsEmpty()) {
    std::vector<std::string_view> f;
    vSplitFields(sLine.str(), ',', f);
    if (f.size() < 2) return false;
    // The camber text stands in place of the count and the point pairs.
    const size_t n = static_cast<size_t>(std::max(0, nFieldInt(f[1])));
    std::string s(f[0]);
    s += ',';
    s += sCamber.str();
    // Skips the count and n pairs of the plain line and keeps the rest. For
    // "45,2,0,0,100,0,12,1001" with camber "3,0,0,50,5,100,0" the tail starts at field 6, giving
    // "45,3,0,0,50,5,100,0,12,1001".
    for (size_t i = 2 * n + 2; i < f.size(); ++i) {
      s += ',';
      s += f[i];
    }
    m_sCamberLine = CString(std::move(s));
  }
  return bParse(bUseCamber);
}

// Both outlines are emptied first and filled only at the end, so a failed parse leaves them
// without points.
bool CRChord::bParse(bool bUseCamber) {
  m_polyShape.vRemoveAll();
  m_polyDesign.vRemoveAll();
  std::vector<std::string_view> f;
  vSplitFields((bUseCamber ? m_sCamberLine : m_sLine).str(), ',', f);
  if (f.size() < 2) return false;
  m_dThickness = nFieldInt(f[0]);
  const int n = nFieldInt(f[1]);
  size_t at = 2;
  // The declared count is checked against the fields present before any pair is read, so the loop
  // below cannot run past the end.
  if (n <= 0 || f.size() - at < 2 * static_cast<size_t>(n)) return false;
  std::vector<CGPoint> pnts;
  pnts.reserve(static_cast<size_t>(n));
  // The y given here is provisional; the offset replaces it once it has been read.
  for (int i = 0; i < n; ++i, at += 2) pnts.emplace_back(dFieldReal(f[at]), m_dThickness, dFieldReal(f[at + 1]));
  double dOffset = 0;
  if (f.size() - at >= 2) {
    dOffset = dFieldReal(f[at]);
    const int nTypeNumber = nFieldInt(f[at + 1]);
    at += 2;
    // The number joins side and type: 1001 is type 1 with side 2, 2004 is type 4 with side 1, and
    // 3015 is type 15 with side 3. Other thousands give side 0.
    m_nType = nTypeNumber % 1000;
    const int nThousands = nTypeNumber / 1000;
    m_nSide = static_cast<short>(nThousands == 1 ? 2 : nThousands == 2 ? 1 : nThousands == 3 ? 3 : 0);
  } else {
    m_nType = 0;
    m_nSide = 0;
  }
  m_bShown = true;
  m_dSectionValue = 0;
  if (at >= f.size()) {
    m_nSection = 0;
  } else {
    m_nSection = nFieldInt(f[at++]);
    // Adding 100 to a section marks the member as not shown: 106 becomes section 6 with m_bShown
    // false.
    if (m_nSection >= 100) {
      m_nSection -= 100;
      m_bShown = false;
    }
    if ((m_nSection == 1 || m_nSection == 10) && at < f.size()) {
      m_dSectionValue = dFieldReal(f[at]);
    } else if (m_nSection == 6 && at < f.size()) {
      // This profile replaces one that bSetLines read from the profile text. The prefix makes the
      // lone field the third field of a profile text.
      m_pProfile = pNewProfile();
      if (m_pProfile && !m_pProfile->bRead(CString("x,2,") + CString(std::string(f[at])))) m_pProfile.reset();
    }
  }
  // The offset places the member across the truss plane; a closing point
  // that repeats the first is dropped.
  if (pnts.size() >= 2 && pnts.back().bEqual(pnts.front())) pnts.pop_back();
  // The sign turns over: an offset of 12 puts every point at y = -12.
  for (CGPoint& p : pnts) p.y = -dOffset;
  // The designed outline takes a copy; the shaped one takes the vector itself and so must come
  // second.
  m_polyDesign.vSetPoints(pnts);
  m_polyShape.vSetPoints(std::move(pnts));
  return true;
}

bool CRChord::bIsWritable(int nTrussMainType) const {
  // Types 5 and 6 depend on the truss's main type alone; their outline is not looked at.
  if (m_nType == 5 || m_nType == 6) return nTrussMainType == kMainTypeWindBrace;
  if (m_nType == 8 || m_nType == 9 || m_nType == 10 || m_nType == 15) return false;
  return m_polyShape.nGetCount() > 0;
}

bool CRChord::bIsOffset(double dLimit) const {
  // The test for an empty outline also keeps pntGetAt(0) from throwing.
  if (m_nType == 15 || m_nType == 20 || m_nSection == 7 || m_polyShape.nGetCount() == 0) return false;
  const double y = m_polyShape.pntGetAt(0).y;
  // Up to 1 either way counts as no offset, and so does a negative y short of the limit. With a
  // limit of 50, -30 is not offset, but -50 and 30 are.
  return std::fabs(y) > 1 && !(y < 0 && y > -dLimit);
}

// A limit of 0 exempts no negative y, and the sign test then leaves y above 1.
bool CRChord::bIsOffsetPositive() const { return bIsOffset(0) && m_polyShape.pntGetAt(0).y > 0; }

void CRChord::vMirrorBevels() {
  m_polyDesign.vMirrorBevels();
  m_polyShape.vMirrorBevels();
  for (auto& p : m_aPieces) p->vMirrorBevels();
}

// Main type 2 with sub-type 13 gives 213; the codes stay distinct as long as sub-types lie between
// 0 and 99.
int nKindCode(const CRTruss& truss) { return truss.m_nMainType * 100 + truss.m_nSubType; }
