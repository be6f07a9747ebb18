/*
 * Draws the elevation of a designed truss into a rectangle of any size and either y direction.
 * Setting a truss or a mark loads the members from the truss's exchange file; drawing then
 * measures their extents, fits scale and offsets to the rectangle, and sends each point through
 * that one mapping. With details on, bracing boards and plate circles follow the members through
 * the same mapping, so the fit has to come before anything is drawn. The members are owned here,
 * while the plates are only pointed at.
 */
#include "truss/truss_picture.h"

#include <algorithm>
#include <cmath>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "platform/dc.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/member_text.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "util/fileexists.h"

namespace {

// The option flag that lets pictures show the bracing boards of webs.
constexpr int kOptionPictureBracing = 11;
// Type-15 members (the design program's extra pieces) stand in rows this far below.
constexpr double kRowDrop = 400;
// Half the side of the square around a plate, in truss units, so the circle scales with the
// picture: at scale 0.1 its radius is 25 pixels.
constexpr double kPlateCircle = 250;

CGPoint pntTrussPictureMovedXZ(const CGPoint& p, double d, double dAngle) {
  const double a = dDegToRad(dAngle);
  return CGPoint(p.x + d * std::cos(a), 0, p.z + d * std::sin(a));
}

}  // namespace

// Constructor and destructor are defined here because the header only declares CRChord, and
// unique_ptr needs the full type to delete a member.
CRTrussPicture::CRTrussPicture() = default;
CRTrussPicture::~CRTrussPicture() { vFreeMembers(); }

void CRTrussPicture::vFreeMembers() { m_aMembers.clear(); }

void CRTrussPicture::vReadMembers(const CRTruss& truss) {
  // Clearing comes first, so a missing exchange file leaves an empty picture and not the members
  // of the truss shown before.
  vFreeMembers();
  const CString sPath = truss.sGetKbiPath(m_pDoc);
  if (sPath.IsEmpty() || !bFileExists(sPath)) return;
  // Read through a stand-in, so that the truss keeps the members it holds.
  CRTruss reader(m_pDoc);
  reader.m_nChamfer = truss.m_nChamfer;
  reader.iReadMembers(m_pDoc, sPath);
  m_aMembers = std::move(reader.m_aChords);
}

void CRTrussPicture::vSetTruss(const CRTruss& truss) {
  m_sMark = truss.m_sMark;
  if (truss.bHasDesignStatus()) vReadMembers(truss);
}

// Set m_bDetails before this call, since the plates are gathered only here. The first match
// counts, ignoring case. m_aPlates holds plain pointers obtained from the truss, so call this
// again before drawing if its plates have been replaced.
void CRTrussPicture::vSetMark(const CString& sMark) {
  m_sMark = sMark;
  const CObArray* pTrusses = m_pDoc ? m_pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return;
  const CRTruss* pTruss = nullptr;
  for (CObject* p : *pTrusses)
    if (static_cast<const CRTruss*>(p)->m_sMark.CompareNoCase(sMark) == 0) {
      pTruss = static_cast<const CRTruss*>(p);
      break;
    }
  if (!pTruss || !pTruss->bHasDesignStatus()) return;
  vReadMembers(*pTruss);
  m_aPlates.clear();
  if (!m_bDetails) return;
  std::vector<const CRPlate*> plates;
  const std::vector<int> types = {2, 3, 4};
  pTruss->bGetPlates(&types, plates, true);
  m_aPlates = plates;
}

int CRTrussPicture::nRowOf(const std::vector<double>& rows, double x) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (std::fabs(rows[i] - x) <= 5) return static_cast<int>(i);
  return 0;
}

// Works in two passes, because the drop of the type-15 members depends on how many distinct rows
// there are, and that is known only after all members have been seen.
bool CRTrussPicture::bGetExtents(CGRect& rect, std::vector<double>& rows) const {
  rows.clear();
  bool bAny = false;
  double x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  const auto vOffer = [&](double x, double z) {
    x0 = bAny ? std::min(x0, x) : x;
    x1 = bAny ? std::max(x1, x) : x;
    z0 = bAny ? std::min(z0, z) : z;
    z1 = bAny ? std::max(z1, z) : z;
    bAny = true;
  };
  for (const auto& m : m_aMembers) {
    const auto& p = m->m_polyShape.Points();
    if (m->m_nType == 15) {
      if (!p.empty()) rows.push_back(p.front().x);
      continue;
    }
    for (const CGPoint& q : p) vOffer(q.x, q.z);
  }
  // Runs from the back so that erasing does not shift entries still to be tested. With x positions
  // 100, 103 and 900, 103 falls within 5 of 100 and goes, leaving two rows and a drop of 800.
  for (size_t i = rows.size(); i-- > 1;)
    for (size_t k = 0; k < i; ++k)
      if (std::fabs(rows[i] - rows[k]) <= 5) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  std::sort(rows.begin(), rows.end());
  const double dDrop = kRowDrop * static_cast<double>(rows.size());
  for (const auto& m : m_aMembers)
    if (m->m_nType == 15)
      for (const CGPoint& q : m->m_polyShape.Points()) vOffer(q.x, q.z - dDrop);
  if (!bAny) return false;
  // The top is the larger z, as z points up.
  rect = CGRect(x0, z1, x1, z0);
  return true;
}

// Compares the two aspect ratios by cross-multiplying, so a zero height needs no division. A truss
// of 10000 by 2000 in 500 by 200 pixels is limited by its width: scale 0.05, drawn 100 pixels high
// and centred.
void CRTrussPicture::vFit(const CGRect& rect, int nLeft, int nTop, int nRight, int nBottom) {
  const double w = std::abs(nRight - nLeft);
  const double h = std::abs(nBottom - nTop);
  const double W = std::fabs(rect.right - rect.left);
  const double H = std::fabs(rect.top - rect.bottom);
  if (W * h > H * w)
    m_dScale = W > 0 ? std::fabs(w / W) : 1;
  else
    m_dScale = H > 0 ? std::fabs(h / H) : 1;
  // A bottom below the top in number means y runs upwards; otherwise z is flipped. In the example
  // above, with the box at 0,0 and z from 0 to 2000, the y offset is 100 + 50 = 150, so z = 0
  // lands on 150 and z = 2000 on 50.
  m_nYSign = nBottom < nTop ? 1 : -1;
  const double cx = (nLeft + nRight) / 2.0;
  const double cy = (nTop + nBottom) / 2.0;
  m_nOffsetX = static_cast<int>(cx - static_cast<int>((rect.left + rect.right) / 2 * m_dScale));
  m_nOffsetY = static_cast<int>(cy - static_cast<int>(m_dScale * (rect.top + rect.bottom) / 2) * m_nYSign);
}

CPoint CRTrussPicture::ptToPixel(const CGPoint& p) const {
  return CPoint(static_cast<int>(m_dScale * p.x) + m_nOffsetX,
                static_cast<int>(m_dScale * p.z) * m_nYSign + m_nOffsetY);
}

void CRTrussPicture::vDrawPolygon(CDC* pDC, const CGPointArray& pnts) const {
  std::vector<CPoint> pixels;
  for (int i = 0; i < pnts.GetSize(); ++i) pixels.push_back(ptToPixel(pnts[i]));
  if (!pixels.empty()) pDC->Polygon(pixels.data(), static_cast<int>(pixels.size()));
}

CRTruss* pFirstCountedTruss(const CObArray& chosen) {
  for (CObject* p : chosen)
    if (auto* pTruss = dynamic_cast<CRTruss*>(p); pTruss && pTruss->nGetCount() != 0) return pTruss;
  return nullptr;
}

void CRTrussPicture::vDrawAlone(CDC* pDC, CPoint offset) {
  CGRect rect;
  std::vector<double> rows;
  if (m_aMembers.empty() || !pDC || !bGetExtents(rect, rows)) return;
  const int nWidth = std::max(1, static_cast<int>(std::lround(std::fabs(rect.right - rect.left))));
  const int nHeight = std::max(1, static_cast<int>(std::lround(std::fabs(rect.top - rect.bottom))));
  // The rectangle has the size of the extents, which makes the scale 1 up to rounding, and its
  // bottom lies below its top in number, which makes vFit choose y upwards.
  vDraw(pDC, offset.x, offset.y, offset.x + nWidth, offset.y - nHeight);
}

void CRTrussPicture::vDraw(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) {
  if (m_aMembers.empty() || !pDC) return;
  CGRect rect;
  std::vector<double> rows;
  // Extents cover hidden members too, so leaving them out below does not change the scale.
  if (!bGetExtents(rect, rows)) return;
  vFit(rect, nLeft, nTop, nRight, nBottom);
  const CBrush oldBrush = pDC->SelectObject(CBrush(RGB(255, 255, 128)));
  const CPen oldPen = pDC->SelectObject(CPen(PS_SOLID, 1, RGB(128, 128, 0)));
  const bool bShowHidden = m_pDoc && m_pDoc->nGetCommonShort(kCommonShortHipType) != 0;
  // One buffer of pixels for all the members: a page draws its members
  // without a copy of their points each.
  std::vector<CPoint> pixels;
  for (const auto& m : m_aMembers) {
    if (m_bDetails && !bShowHidden && !m->m_bShown) continue;
    const auto& points = m->m_polyShape.Points();
    pixels.clear();
    if (m->m_nType == 15 && !points.empty()) {
      // Row 0 is lowered by 400, row 1 by 800, down to the full drop that bGetExtents allowed for.
      const double dDrop = kRowDrop * (nRowOf(rows, points.front().x) + 1);
      for (const CGPoint& q : points) pixels.push_back(ptToPixel(CGPoint(q.x, q.y, q.z - dDrop)));
    } else {
      for (const CGPoint& q : points) pixels.push_back(ptToPixel(q));
    }
    if (!pixels.empty()) pDC->Polygon(pixels.data(), static_cast<int>(pixels.size()));
  }
  if (m_bDetails) {
    vDrawBracing(pDC);
    // An empty brush keeps the circles from covering the members and boards already drawn.
    pDC->SelectObject(CBrush::Null());
    pDC->SelectObject(CPen(PS_SOLID, 3, RGB(0, 0, 0)));
    for (const CRPlate* p : m_aPlates) {
      const CPoint a = ptToPixel(CGPoint(p->m_pntPos.x - kPlateCircle, 0, p->m_pntPos.z - kPlateCircle));
      const CPoint b = ptToPixel(CGPoint(p->m_pntPos.x + kPlateCircle, 0, p->m_pntPos.z + kPlateCircle));
      pDC->Ellipse(a.x, a.y, b.x, b.y);
    }
  }
  // Pen and brush are changed several times above, so the ones saved at the start are put back for
  // the caller.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
}

void CRTrussPicture::vReadBracing(const CString& sPath, CRBracingMap& map) {
  const int n = nGetIniInt("Bracing", "NoWebs", 0, sPath);
  for (int i = 1; i <= n; ++i) {
    CString s = sGetIniString("Bracing", CString::Formatted("Web_%d", i), "", sPath);
    // The cut comes before the split, so a record whose ninth field starts beyond 255 characters
    // is passed over.
    if (s.GetLength() > 255) s = s.Left(255);
    std::vector<std::string_view> f;
    vSplitFields(s.str(), ',', f);
    if (f.size() < 9) continue;
    const int nBoards = nFieldInt(f[3]);
    if (nBoards == 0) continue;
    // Fields 2 and 7 give key 2007; webs stay distinct as long as field 1 is below 1000.
    const int nKey = nFieldInt(f[0]) * 1000 + nFieldInt(f[1]);
    const auto it = map.find(nKey);
    // The map is shared by all the linked designs, so the largest board count across their files
    // wins; on a tie the record read first stays.
    if (it == map.end() || nBoards > it->second.first) map[nKey] = {nBoards, s};
  }
}

void CRTrussPicture::vDrawBracing(CDC* pDC) {
  if (!bGetOption(kOptionPictureBracing) || !m_pDoc) return;
  CRTrussPictureServices* pServices = TRService<CRTrussPictureServices>::Get();
  const CObArray* pTrusses = m_pDoc->pGetTrussAr();
  if (!pServices || !pTrusses) return;
  const CRTruss* pTruss = nullptr;
  for (CObject* p : *pTrusses)
    if (static_cast<const CRTruss*>(p)->m_sMark == m_sMark) {
      pTruss = static_cast<const CRTruss*>(p);
      break;
    }
  if (!pTruss) return;
  CStringArray names;
  pServices->vGetLinkedNames(*m_pDoc, *pTruss, names);
  CRBracingMap map;
  for (int i = 0; i < names.GetSize(); ++i) vReadBracing(m_pDoc->sGetKbiPath(names[i]), map);
  for (const auto& [nKey, kept] : map) vDrawBracingRecord(pDC, kept.second);
}

void CRTrussPicture::vDrawBracingRecord(CDC* pDC, const CString& sRecord) const {
  std::vector<std::string_view> f;
  vSplitFields(sRecord.str(), ',', f);
  if (f.size() < 9) return;
  const int n = nFieldInt(f[3]);
  if (n < 1) return;
  const CGPoint s(dFieldReal(f[4]), 0, dFieldReal(f[5]));
  const CGPoint t(dFieldReal(f[6]), 0, dFieldReal(f[7]));
  const double dOffset = dFieldReal(f[8]);
  const double g = dRadToDeg(std::atan2(t.z - s.z, t.x - s.x));
  const double L = std::hypot(t.x - s.x, t.z - s.z);
  // The boards split the web into n + 1 equal parts: two boards on a length of 3000 stand at 1000
  // and 2000.
  const double dStep = L / (n + 1);
  double T = 0;
  double B = 0;
  if (CRTrussPictureServices* pServices = TRService<CRTrussPictureServices>::Get(); pServices && m_pDoc)
    pServices->vGetBoardSize(*m_pDoc, T, B);
  for (int i = 1; i <= n; ++i) {
    const CGPoint v = pntTrussPictureMovedXZ(s, i * dStep, g);
    const CGPoint c = pntTrussPictureMovedXZ(v, dOffset, g - 90);
    CGPointArray board;
    // Starts at one corner and walks round the board. For a level web with B = 100, T = 40 and c
    // at 0,0 the corners are (50,20), (-50,20), (-50,-20) and (50,-20).
    CGPoint p = pntTrussPictureMovedXZ(pntTrussPictureMovedXZ(c, B / 2, g), T / 2, g + 90);
    board.Add(p);
    p = pntTrussPictureMovedXZ(p, B, g + 180);
    board.Add(p);
    p = pntTrussPictureMovedXZ(p, T, g - 90);
    board.Add(p);
    p = pntTrussPictureMovedXZ(p, B, g);
    board.Add(p);
    vDrawPolygon(pDC, board);
  }
}
