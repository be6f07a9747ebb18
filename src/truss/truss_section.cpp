/*
 * Draws trusses into a roof section and as upright profiles. vDrawInSection compares the truss's
 * direction with the section line and sends either member shapes or one rectangle per ply through
 * vToSectionPoints to the drawer, gathering extents on the way to place the name. vDrawSectionCut
 * instead turns text records into lines with vDrawCutRecord and labels what the drawer leaves in
 * the list. vDrawProfile reads members into a temporary truss, draws them directly and lowers the
 * caller's origin. Members have to be loaded before m_aChords is walked.
 */
#include "truss/truss_section.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/dc.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "util/fileexists.h"

// A centre of (100, 50) with width 40 and height 20 gives a = (80, 40) and c = (120, 60), and six
// lines are appended.
void vAddCutRect(double cx, double cy, double w, double h, std::vector<CGLine>& lines) {
  const CGPoint a(cx - w / 2, cy - h / 2);
  const CGPoint b(cx + w / 2, cy - h / 2);
  const CGPoint c(cx + w / 2, cy + h / 2);
  const CGPoint d(cx - w / 2, cy + h / 2);
  lines.emplace_back(a, b);
  lines.emplace_back(b, c);
  lines.emplace_back(c, d);
  lines.emplace_back(d, a);
  lines.emplace_back(a, c);
  lines.emplace_back(b, d);
}

void vAddCutPolygon(const CGPointArray& pnts, std::vector<CGLine>& lines) {
  const int n = pnts.GetSize();
  if (n < 2) return;
  for (int i = 0; i < n; ++i) lines.emplace_back(pnts[i], pnts.vGetNext(i));
  if (n == 4) {
    lines.emplace_back(pnts[0], pnts[2]);
    lines.emplace_back(pnts[1], pnts[3]);
  }
}

namespace {

// Splits at commas and yields at least one field, even for empty text. A field without a number
// counts as 0, so "3,,5" gives 3, 0, 5.
std::vector<double> Fields(const CString& s) {
  std::vector<double> v;
  const std::string text = s.str();
  size_t start = 0;
  // The <= admits one more pass when a comma ends the text, so a trailing empty field is counted
  // too.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string f = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    v.push_back(std::atof(f.c_str()));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return v;
}

}  // namespace

void vDrawCutRecord(const CString& sRecord, std::vector<CGLine>& lines) {
  if (sRecord.IsEmpty()) return;
  const std::vector<double> f = Fields(sRecord);
  const int nCode = static_cast<int>(f[0]);
  if (nCode >= 0 && nCode <= 9) {
    if (f.size() < 5) return;
    vAddCutRect(f[1], f[2], f[3], f[4], lines);
  } else if (nCode == 10 || nCode == 11) {
    if (f.size() < 2) return;
    const int n = static_cast<int>(f[1]);
    // A count the record cannot hold is refused rather than read past its end.
    if (n < 0 || f.size() < static_cast<size_t>(2 * n + 2)) return;
    CGPointArray pnts;
    // Point i sits in fields 2 + 2i and 3 + 2i: "10,3,0,0,50,0,50,20" has the 8 fields three
    // points need and gives (0,0), (50,0), (50,20). Further fields are ignored.
    for (int i = 0; i < n; ++i) pnts.Add(CGPoint(f[2 + 2 * i], f[3 + 2 * i]));
    vAddCutPolygon(pnts, lines);
  }
}

// Works in place and drops the member's y. With the origin at (1000, 2700), x 300 and z 500 become
// (1300, 3200), or (700, 3200) when mirrored.
void vToSectionPoints(CGPointArray& pnts, const CGPoint& o, bool bMirror) {
  for (int i = 0; i < pnts.GetSize(); ++i) {
    const CGPoint p = pnts[i];
    pnts[i] = CGPoint(bMirror ? o.x - p.x : o.x + p.x, o.y + p.z);
  }
}

// Widens the given ranges without resetting them, so a caller can gather several polygons in one
// pair.
void vSectionExtents(const CGPointArray& pnts, CGMinMax& x, CGMinMax& y) {
  for (const CGPoint& p : pnts) {
    x.vAdd(p.x);
    y.vAdd(p.y);
  }
}

void vLineExtents(const std::vector<CGLine>& lines, CGMinMax& x, CGMinMax& y) {
  for (const CGLine& l : lines)
    for (const CGPoint& p : {l.m_pntStart, l.m_pntEnd}) {
      x.vAdd(p.x);
      y.vAdd(p.y);
    }
}

bool bMemberHeightRect(const std::vector<const CRChord*>& members, double dThickness, CGPointArray& out) {
  CGMinMax z;
  bool bAny = false;
  for (const CRChord* c : members)
    for (const CGPoint& p : c->m_polyShape.Points()) {
      z.vAdd(p.z);
      bAny = true;
    }
  // Without a point the range holds no usable minimum or maximum, so nothing is built from it.
  if (!bAny) return false;
  const double lo = z.m_Min.m_Value;
  const double hi = z.m_Max.m_Value;
  out.Add(CGPoint(0, 0, lo));
  out.Add(CGPoint(0, 0, hi));
  out.Add(CGPoint(dThickness, 0, hi));
  out.Add(CGPoint(dThickness, 0, lo));
  return true;
}

namespace {

bool bParallelOrOpposite(double a, double b) { return bParallel(a, b, 0.005); }

}  // namespace

void CRTruss::vDrawInSection(CRSectionDrawer& drawer) const {
  const CGLine section = drawer.lnGetSectionLine();
  const double dSection = section.dGetDirection();
  const double dTruss = dGetAngle();
  CVogDoc* pDoc = pDocOf(*this);
  if (bParallelOrOpposite(dTruss, dSection)) {
    // The section line must lie on the truss's line, not merely beside it.
    CGLine overlap;
    // The directions already agree, so the distance of one end settles whether both lie on one
    // line. The overlap test then drops a truss that lies further along it; the overlap itself is
    // not used.
    if (section.dDistToLine(m_pntEnd[0]) > 0.1 || !lnGetLine().bGetOverlap(section, overlap)) return;
    bLoadMembers(pDoc);
    const CGPoint o = drawer.pntToSection(pntGetKbwOrigin(2, -1));
    const bool bMirror = !bSameAngle(dTruss, dSection, 0.005);
    CGMinMax x;
    CGMinMax y;
    for (const auto& c : m_aChords) {
      CGPointArray pnts;
      c->vAddShapePoints(pnts);
      vToSectionPoints(pnts, o, bMirror);
      vSectionExtents(pnts, x, y);
      drawer.vDrawPolygon(pnts);
    }
    if (!m_aChords.empty())
      drawer.vDrawText(CGPoint(x.m_Min.m_Value, y.m_Max.m_Value), m_dMarkTextHeight, TA_LEFT, m_sDesignName);
    return;
  }
  CGPoint foot;
  // Only the success of the projection counts: a truss whose first end does not project onto the
  // section line is left out.
  if (!section.bProject(m_pntEnd[0], foot)) return;
  bLoadMembers(pDoc);
  std::vector<const CRChord*> members;
  for (const auto& c : m_aChords) members.push_back(c.get());
  CGPointArray rect;
  if (!bMemberHeightRect(members, m_dPlyThickness, rect)) return;
  // The rectangle's x runs across the plies, so the truss direction is turned by 90 first: with a
  // section at 0, a truss at 90 is not mirrored and one at 270 is.
  const bool bMirror = !bSameAngle(dTruss - 90, dSection, 0.005);
  CGMinMax x;
  CGMinMax y;
  for (int i = 0; i < m_nPlies; ++i) {
    // A fresh copy for each ply, because vToSectionPoints overwrites its points.
    CGPointArray pnts = rect;
    vToSectionPoints(pnts, drawer.pntToSection(pntGetKbwOrigin(2, i)), bMirror);
    vSectionExtents(pnts, x, y);
    drawer.vDrawPolygon(pnts);
  }
  if (m_nPlies > 0)
    drawer.vDrawText(CGPoint(x.m_Max.m_Value, y.m_Max.m_Value), m_dMarkTextHeight, TA_LEFT, m_sDesignName);
}

void CRTruss::vDrawSectionCut(CVogDoc* pDoc, CRSectionDrawer& drawer) const {
  const CGLine section = drawer.lnGetSectionLine();
  CGPoint crossing;
  if (!lnGetOuterLineOrAxis().bCrossing(section, crossing)) return;
  CRTrussSectionServices* pCuts = TRService<CRTrussSectionServices>::Get();
  if (!pCuts) return;
  CStringArray records;
  pCuts->vGetSectionCuts(*this, pDoc, section, records);
  std::vector<CGLine> lines;
  for (int i = 0; i < records.GetSize(); ++i) vDrawCutRecord(records[i], lines);
  drawer.vDrawLines(lines);
  // Tested after vDrawLines, which removes lines drawn before: a truss that adds nothing new gets
  // no second label, and the label is centred over the remaining lines.
  if (lines.empty()) return;
  CGMinMax x;
  CGMinMax y;
  vLineExtents(lines, x, y);
  drawer.vDrawText(CGPoint((x.m_Min.m_Value + x.m_Max.m_Value) / 2, y.m_Max.m_Value), m_dMarkTextHeight,
                   TA_CENTER | TA_BOTTOM, m_sDesignName);
}

void CRTruss::vDrawProfile(CDC* pDC, CRDrawContext& ctx, CGPoint& origin) const {
  CVogDoc* pDoc = pDocOf(*this);
  const CString sPath = sGetKbiPath(pDoc);
  if (!pDC || sPath.IsEmpty() || !bFileExists(sPath)) return;
  // Read through a stand-in, so that the truss keeps the members it holds.
  CRTruss reader(pDoc);
  reader.m_nChamfer = m_nChamfer;
  reader.iReadMembers(pDoc, sPath);
  if (reader.m_aChords.empty()) return;

  const CPen oldPen = pDC->GetCurrentPen();
  const CBrush oldBrush = pDC->GetCurrentBrush();
  ctx.vSelectPen(CPen(PS_SOLID, 1, nGetColor(4, false, -1)));
  ctx.vSelectBrush(CBrush(nGetColor(6, false, -1)));
  CGMinMax height;
  for (const auto& c : reader.m_aChords) {
    // The design program's frame stands upright: x along the truss, z up.
    CGPointArray pnts;
    for (const CGPoint& p : c->m_polyShape.Points()) {
      // Height moves from z to y: with the origin at (0, 1000, 0), a point (200, 0, 300) is drawn
      // at (200, 1300, 0).
      const CGPoint q(origin.x + p.x, origin.y + p.z, origin.z + p.y);
      height.vAdd(q.y);
      pnts.Add(q);
    }
    ctx.vDrawPointArray(pnts);
  }

  CString t = sGetMarkText();
  // Finds where the mark ends, so that the text can be cut there: "2 x T12 / 600" with mark "T12"
  // gives g = 4 and keeps 7 characters, "2 x T12". An empty or unfound mark keeps the full text.
  const int g = m_sMark.IsEmpty() ? -1 : t.Find(m_sMark);
  if (g >= 0 && !ctx.bIsShown(SHOW_FULL_MARK_TEXTS)) t = t.Left(g + m_sMark.GetLength());
  if (!t.IsEmpty()) {
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const UINT oldAlign = pDC->SetTextAlign(TA_RIGHT);
    ctx.vDrawText(CGPoint(origin.x - 100, origin.y, origin.z),
                  dMillimetresToModel(m_dMarkTextHeight * 1.5, ctx.GetTransform()), 0, t);
    pDC->SetTextAlign(oldAlign);
    pDC->SetBkMode(oldBk);
    pDC->SetTextColor(oldText);
  }
  pDC->SelectObject(oldPen);
  pDC->SelectObject(oldBrush);
  // Lowers the caller's origin by the drawn height, so a next profile drawn from it starts further
  // down. The early returns leave it unchanged.
  origin.y -= height.m_Max.m_Value - height.m_Min.m_Value;
}
