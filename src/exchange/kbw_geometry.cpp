/*
 * Reads the designed section of an exchange file and turns it into member polygons, openings and a
 * reference height. The overloads that take a path load and check the file first, then hand the
 * text to the overloads that do the reading. Numbered items are read under a capped count, and a
 * bad item is passed over without ending the list. The openings read here are afterwards applied
 * to chords, which they cut, or to single points, which they are tested against.
 */
#include "exchange/kbw_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "exchange/kbi_check.h"
#include "exchange/kbi_read.h"
#include "exchange/truss_bearings.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "util/log.h"

namespace {

// A numbered list is never followed further than a fit file may hold.
int nCappedCount(const CRKbiText& text, const CString& sSection, const CString& sKey) {
  // A missing or unparsable count gives 0, a negative one is raised to 0, and a too large one is
  // lowered to the limit, so the callers' loops stay bounded.
  const std::string_view* p = text.pGet(sSection, sKey);
  if (!p) return 0;
  int n = 0;
  if (!bParseKbiInt(CString(*p), n)) return 0;
  return std::clamp(n, 0, CRKbiLimits().nMaxItems);
}

// At most nBuffer - 1 bytes of the key's text, as a reader with a fixed buffer sees it.
CString sItem(const CRKbiText& text, const CString& sSection, const CString& sKey, size_t nBuffer) {
  // One byte is taken off for the terminator of such a buffer: a size of 128 lets 127 bytes
  // through.
  const std::string_view* p = text.pGet(sSection, sKey);
  if (!p) return CString();
  return CString(p->substr(0, nBuffer - 1));
}

double dField(const CString& s) { return std::atof(s.str().c_str()); }

// A missing file is passed over silently, as a truss need not have one; other failures are logged
// with their reason.
bool bLoadText(const CString& sPath, CRKbiText& text) {
  CString why;
  if (text.bLoad(sPath, why)) return true;
  if (!text.bMissing())
    vWriteLog(kLogLevelHigh, CString::Formatted("The designed geometry of %s is not read: %s.", sPath, why));
  return false;
}

}  // namespace

int nGetGeom(const CRKbiText& text, std::vector<CGPoint>& pnts, std::vector<int>& ends,
             std::vector<std::unique_ptr<CGPointArray>>& outline) {
  vWriteLog(0, "CRTruss::nGetGeom");
  const CString sSection = sKbiTrussSection();
  const int nCount = nCappedCount(text, sSection, sKbiMemberCountKey());
  if (nCount == 0) return 0;
  // The vectors may already hold entries of earlier calls, so the starting sizes are kept and only
  // the new part is turned into polygons.
  const size_t nFirst = pnts.size();
  const size_t nFirstEnd = ends.size();
  int nLast = static_cast<int>(pnts.size()) - 1;
  for (int i = 1; i <= nCount; ++i) {
    const std::vector<CString> f = KbiFields(sItem(text, sSection, sKbiMemberKey(i), 3000));
    if (f.size() < 3) continue;
    const long n = std::strtol(f[1].str().c_str(), nullptr, 10);
    // The first test keeps a negative count from becoming huge in the cast. The second ensures
    // that all n pairs are present: with 10 fields, 4 points fit (fields 2 to 9) and 5 do not.
    if (n <= 0 || static_cast<size_t>(n) * 2 > f.size() - 2) continue;
    const size_t nStart = pnts.size();
    for (long k = 0; k < n; ++k) pnts.emplace_back(dField(f[2 + 2 * k]), 0, dField(f[3 + 2 * k]));
    // The depth counts only with the integer that follows it.
    const size_t nRest = 2 + 2 * static_cast<size_t>(n);
    // For 4 points the depth is field 10, and it is taken only if field 11 exists too.
    const double dDepth = f.size() - nRest >= 2 ? dField(f[nRest]) : 0;
    for (size_t k = nStart; k < pnts.size(); ++k) pnts[k].y = dDepth;
    nLast += static_cast<int>(n);
    // Starting from empty vectors, members of 4 and 3 points store 3 and 6, so the polygons below
    // take points 0 to 3 and 4 to 6.
    ends.push_back(nLast);
  }
  vWriteLog(0, "CRTruss::nGetGeom,exit");
  size_t nFrom = nFirst;
  for (size_t j = nFirstEnd; j < ends.size(); ++j) {
    auto pPoly = std::make_unique<CGPointArray>();
    for (size_t k = nFrom; k <= static_cast<size_t>(ends[j]); ++k) pPoly->Add(pnts[k]);
    nFrom = static_cast<size_t>(ends[j]) + 1;
    outline.push_back(std::move(pPoly));
  }
  return static_cast<int>(ends.size() - nFirstEnd);
}

int nGetGeom(const CString& sPath, std::vector<CGPoint>& pnts, std::vector<int>& ends,
             std::vector<std::unique_ptr<CGPointArray>>& outline) {
  CRKbiText text;
  if (!bLoadText(sPath, text)) return 0;
  return nGetGeom(text, pnts, ends, outline);
}

void vReadKbwOpenings(const CRKbiText& text, std::vector<CRKbwOpening>& out) {
  const CString sSection = sKbiTrussSection();
  const int nCount = nCappedCount(text, sSection, "Open_no");
  if (nCount == 0) return;
  CRKbiNumberedKeys openingKeys("Open_");
  CRKbiNumberedKeys memberKeys("OpenPoly_");
  for (int i = 1; i <= nCount; ++i) {
    const CString s = sItem(text, sSection, openingKeys.pszKey(i), 128);
    if (s.IsEmpty()) continue;
    const std::vector<CString> f = KbiFields(s);
    // At least four fields are needed; the opening's number stays used, so the following keys do
    // not shift.
    if (f.size() <= 3) continue;
    CRKbwOpening o;
    o.vSetFromFields(f);
    const CString sMembers = sItem(text, sSection, memberKeys.pszKey(i), 128);
    if (!sMembers.IsEmpty()) o.vSetMembers(sMembers);
    out.push_back(std::move(o));
  }
}

void vReadKbwOpenings(const CString& sPath, std::vector<CRKbwOpening>& out) {
  CRKbiText text;
  if (bLoadText(sPath, text)) vReadKbwOpenings(text, out);
}

void vCutChordByOpenings(const std::vector<CRKbwOpening>& openings, CRChord& chord) {
  for (const CRKbwOpening& o : openings) {
    // The sign is tested before the cast, which would turn -1 into a very large member number.
    if (chord.m_nNumber < 0 || !o.bAppliesTo(static_cast<unsigned>(chord.m_nNumber))) continue;
    CRChordPolygon a;
    CRChordPolygon b;
    // The openings work in sequence: each one cuts the outline that the previous ones left in
    // m_polyShape.
    if (!o.bCutMember(chord.m_polyShape, a, b)) continue;
    if (a.nGetCount() > 0) {
      chord.m_polyShape = std::move(a);
      if (b.nGetCount() > 0) chord.m_aPieces.push_back(std::make_unique<CRChordPolygon>(std::move(b)));
    } else {
      // With an empty first part the second takes over the outline, so a remaining part is not
      // filed as a mere extra piece.
      chord.m_polyShape = std::move(b);
    }
  }
}

bool bInKbwOpening(const std::vector<CRKbwOpening>& openings, const CGPoint& pnt) {
  return std::any_of(openings.begin(), openings.end(), [&](const CRKbwOpening& o) { return o.bContainsPoint(pnt); });
}

double dGetZref(const CRTruss& t, CVogDoc* pDoc, const CRKbiText& text) {
  if (t.m_nOrigin != 1) return 0;
  double z = 0;
  CGPointArray cross;
  if (pDoc) vGetWallCrossingsEx(*pDoc, t, cross, nullptr, nullptr, true);
  if (cross.GetSize() > 0) {
    z = cross[0].z;
    for (int i = 1; i < cross.GetSize(); ++i) {
      const double e = cross[i].z;
      // A later crossing replaces the kept one when it is nearer to 0, or when it is lower and the
      // two distances from 0 differ by less than 10. After 2800, a crossing at 150 is taken.
      if ((std::fabs(std::fabs(e) - std::fabs(z)) < 10 && e < z) || std::fabs(e) < std::fabs(z)) z = e;
    }
  }
  // Without crossings: the ceiling of a girder an end hangs on. The girder
  // the load container records as carrying an end waits for the loads'
  // carrier records; the end links answer meanwhile.
  auto* pHeights = TRService<CRExchangeHeightServices>::Get();
  if (cross.GetSize() == 0 && pDoc && pHeights)
    for (int e = 0; e < 2; ++e) {
      const auto* pGirder = dynamic_cast<const CRTruss*>(t.pGetLink(e));
      if (!t.bLinkUsed(e) || (t.nGetLinkType(e) != 2 && t.nGetLinkType(e) != 3) || !pGirder || !pGirder->bIsGirder())
        continue;
      double dHeight = 0;
      if (pHeights->bGetCeilingHeight(*pDoc, *pGirder, t.pntGetEnd(static_cast<short>(e)), t.dGetAngle(), dHeight)) {
        // The first end that yields a height decides, so end 0 goes before end 1. If neither does,
        // z stays 0.
        z = dHeight - t.m_dHeight[0];
        break;
      }
    }
  const CString s = sItem(text, sKbiTrussSection(), "Zref", 3000);
  const double dRef = s.IsEmpty() ? 0 : std::atof(s.str().c_str());
  // A missing "Zref" counts 0. The conversion also accepts texts such as "inf" and "nan", which
  // would spoil the result and are ignored. A crossing at 2800 with a "Zref" of 150 gives 2650.
  return std::isfinite(dRef) ? z - dRef : z;
}

double dGetZref(const CRTruss& t, CVogDoc* pDoc, const CString& sPath) {
  // Testing the mode first avoids loading a file whose content would not be used. An unreadable
  // file gives 0, whatever the crossings are.
  if (t.m_nOrigin != 1) return 0;
  CRKbiText text;
  if (!bLoadText(sPath, text)) return 0;
  return dGetZref(t, pDoc, text);
}
