// How a dimension line draws itself: the chain kinds (line, legs, ticks or
// arrows, texts), the angle and the level mark. Sizes are millimetres on
// paper turned into model units through the view's drawing scale.
#include <algorithm>
#include <cmath>
#include <vector>

#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {

COLORREF Invert(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

CRDimPens MakeDimPens(const CRDrawContext& ctx, int nMode) {
  const COLORREF color = nGetColor(ctx.nColorFor(14, nMode), false, -1);
  CRDimPens pens;
  pens.m_color = CPen(PS_SOLID, 1, color);
  pens.m_inverted = CPen(PS_SOLID, 1, Invert(color));
  pens.m_black = CPen(PS_SOLID, 1, RGB(0, 0, 0));
  pens.m_white = CPen(PS_SOLID, 1, RGB(255, 255, 255));
  pens.m_draw = nMode == 3 ? pens.m_inverted : ctx.bUseColours() ? pens.m_color : pens.m_black;
  return pens;
}

CGPoint Polar(const CGPoint& p, double d, double a) {
  CGPoint out;
  vPolarPntZ(p, d, a, out);
  return out;
}

// A length in whole millimetres or in metres with three decimals, by the project's dimension unit.
CString sLength(const CVogDoc* pDoc, double d) {
  // A line without a project counts as millimetres. A length of 2500 is written as 2500 when the
  // display factor is 1000, otherwise as 2.500.
  const bool bMillimetres = !pDoc || pDoc->m_nDisplayFactor == 1000;
  return bMillimetres ? sFormatFixed(d, 0) : sFormatFixed(d / 1000.0, 3);
}

bool bMillimetres(const CVogDoc* pDoc) { return !pDoc || pDoc->m_nDisplayFactor == 1000; }

}  // namespace

// The texts of one drawing of a chain dimension line.
class CRDimTextBuilder {
 public:
  // The builder keeps references to the line, the context, the device context and the feet, so
  // these must outlive it. The side is copied here, which is why vDraw runs vUpdateSide before the
  // texts. The feet must already be sorted along the line and number at least two, because the
  // first and the last are read directly.
  CRDimTextBuilder(CRMLine& line, CRDrawContext& ctx, CDC& dc, int nMode, const CGPointArray& feet, double a)
      : m_line(line), m_ctx(ctx), m_dc(dc), m_nMode(nMode), m_feet(feet), m_a(a), m_bSide(line.m_nSide != 0) {
    const CGViewTransform& t = ctx.GetTransform();
    m_dHf = dMillimetresToModel(1.5 * line.m_dTextHeight, t);
    m_dL = dMillimetresToModel(line.m_dLegLength, t);
    m_dL2 = 0.5 * m_dL;
  }

  using Group = std::vector<CGPoint>;

  // Cuts the sorted feet into segments, two feet each, and for kinds 2, 9 and 10 extends a group
  // while the spacing stays equal. Neighbouring groups share the foot between them. Feet at 0,
  // 1000, 2000 and 3500 give {0, 1000, 2000} and {2000, 3500} for kind 2, but three pairs for kind
  // 1. Fewer than two feet give no group.
  static void vGroup(int nKind, const CGPointArray& f, std::vector<Group>& out) {
    if (f.GetSize() < 2) return;
    Group g{f[0], f[1]};
    // Spacings are compared after rounding, so 999.6 and 1000.4 count as equal. The comparison is
    // with the first spacing of the group, so small differences cannot add up along it.
    int s = nRound(f[0].dDist2D(f[1]));
    for (int i = 1; i + 1 < f.GetSize(); ++i) {
      const int t = nRound(f[i].dDist2D(f[i + 1]));
      if (t == s && (nKind == 2 || nKind == 9 || nKind == 10)) {
        g.push_back(f[i + 1]);
      } else {
        out.push_back(g);
        g = Group{f[i], f[i + 1]};
        s = t;
      }
    }
    // The loop stores a group only when the next one starts, so the last group is still pending
    // here.
    out.push_back(g);
  }

  // Dividing by the scale turns a drawn distance into the real one: at 1:10 the value is 0.1, and
  // a distance of 50 reads 500. Kinds below 3 give the length of the single segment, a joined
  // group gives count and spacing, and the higher kinds give the distance from the origin foot.
  CString sValueText(int nKind, const Group& g, const CGPoint& origin) const {
    const double r = m_line.m_Scale.dGetValue();
    const double d1 = g[0].dDist2D(g[1]);
    const int p = static_cast<int>(g.size());
    const CVogDoc* pDoc = pDocOf(m_line);
    if (p == 2 && nKind < 3) return sLength(pDoc, d1 / r);
    if (nKind == 2) {
      const int nSpacing = nRound(d1 / r);
      // A group of p feet has p - 1 segments, so four feet spaced 1000 apart read 3x1000.
      return bMillimetres(pDoc) ? CString::Formatted("%dx%d", p - 1, nSpacing)
                                : CString::Formatted("%dx%s", p - 1, sFormatFixed(nSpacing / 1000.0, 3));
    }
    const CGPoint& end = m_line.bIsReversed() ? g[0] : g[1];
    return sLength(pDoc, origin.dDist2D(end) / r);
  }

  // Picks the group whose value carries the user's text. For five groups, position 3 gives index
  // 2, 6 gives 1 and 7 gives 3. The longest group is judged by its first spacing, not by its total
  // length.
  int nUserTextGroup(const std::vector<Group>& groups) const {
    const int n = static_cast<int>(groups.size());
    CGMaxValue<double, int> longest(0.0, -1);
    for (int i = 0; i < n; ++i)
      longest.vOffer(groups[static_cast<size_t>(i)][0].dDist2D(groups[static_cast<size_t>(i)][1]), i);
    int t = 0;
    switch (m_line.m_nTextPos) {
      case 0:
        t = longest.m_Item;
        break;
      case 1:
        t = 0;
        break;
      case 2:
        t = n - 1;
        break;
      case 3:
        t = n / 2;
        break;
      case 4:
        t = 1;
        break;
      case 5:
        t = std::max(0, n - 2);
        break;
      case 6:
        t = std::max(0, n / 2 - 1);
        break;
      case 7:
        t = n / 2 + 1;
        break;
      case 8:
      case 9:
        // Positions 8 and 9 put the text beside an end of the chain, so no group may match; -1
        // equals no loop index in vDrawRow.
        t = -1;
        break;
      default:
        t = 0;
        break;
    }
    // Short chains have no second or following group. With one group, position 4 asks for index 1
    // and is brought back to 0.
    return std::clamp(t, -1, n - 1);
  }

  // Used when a value has been moved outside an end of the chain, where the user's text would
  // stand too. Both become one string, with the text before the value at position 8 and after it
  // at position 9, and the flag keeps vDrawUserText from drawing the text again.
  bool bJoinUserText(int nPos, CString& text) {
    if (m_line.m_sText.IsEmpty() || m_line.m_nTextPos != nPos) return false;
    text = nPos == 8 ? m_line.m_sText + " " + text : text + " " + m_line.m_sText;
    m_bTextPlaced = true;
    return true;
  }

  // Distance of the text's top edge from the line, positive towards a + 90. Row 0 is the ordinary
  // single row, row 1 the upper and row 2 the lower row of the two-row kinds. In row 0 an
  // alternate text clears the short end of the legs: its lower edge lies half a leg above the line
  // on side 0, its top edge half a leg below on side 1.
  double dAcross(bool bAlternate, int nRow) const {
    double v = 0;
    if (nRow == 0)
      v = !bAlternate ? m_dHf : !m_bSide ? m_dHf + m_dL2 : -m_dL2;
    else if (nRow == 1)
      v = !bAlternate ? 1.5 * m_dL : 2.5 * m_dL;
    else
      v = !bAlternate ? 0.0 : -m_dL2;
    if (m_nMode == 4) v += 0.3 * m_dL;
    return v;
  }

  // Returns the shift along the line and sets anchor and alignment. A value narrower than one
  // spacing is centred on its segment. Otherwise the first one goes before the chain, the last one
  // behind it, and those between switch between the normal and the alternate height so that
  // neighbours do not overlap. A lone narrow segment counts as the first.
  double dPlaceChain(const Group& g, int i, int n, double w, CString& text, CGPoint& anchor, UINT& align) {
    const bool bJoined = g.size() > 2;
    align = TA_CENTER | TA_TOP;
    size_t seg = 0;
    if (bJoined) {
      // Takes the middle segment of the joined group: four feet give segment 1 of 0 to 2, and five
      // feet also give segment 1.
      seg = g.size() / 2 - 1;
      m_bAlternate = false;
    }
    anchor = g[seg].vGetMid(g[seg + 1]);
    if (g[0].dDist2D(g[1]) > w) {
      m_bAlternate = false;
      return 0.0;
    }
    if (i > 0 || bJoined) {
      if (i == n - 1 && !bJoined) {
        anchor = g.back();
        m_bAlternate = false;
        align = TA_LEFT | TA_TOP;
        // The width was measured before the user's text is added. That does no harm here, since
        // the left-aligned string grows away from the chain.
        bJoinUserText(9, text);
        return 0.3 * m_dHf;
      }
      if (bJoined) anchor = g.front().vGetMid(g.back());
      // For a joined group the flag was cleared above, so this sets it and a joined value that
      // does not fit takes the alternate height.
      m_bAlternate = !m_bAlternate;
      return 0.0;
    }
    anchor = g[0];
    m_bAlternate = false;
    align = TA_RIGHT | TA_TOP;
    bJoinUserText(8, text);
    return -0.3 * m_dHf;
  }

  // The value stands at the foot it measures to and runs back towards the origin: right-aligned at
  // g[1] going forward, left-aligned at g[0] going backward. It normally keeps half a leg away
  // from that foot. When the segment is shorter than this gap plus the text, the height switches,
  // and a text at the alternate height sits at the foot without the gap.
  double dPlaceRunning(const Group& g, int i, double w, CGPoint& anchor, UINT& align) {
    const bool bForward = !m_line.bIsReversed();
    anchor = bForward ? g[1] : g[0];
    align = (bForward ? TA_RIGHT : TA_LEFT) | TA_TOP;
    const double sgn = bForward ? -1.0 : 1.0;
    // Going forward, the first value is not tested against its segment, as no earlier value stands
    // before it.
    if ((bForward && i > 0) || !bForward) {
      if (g[0].dDist2D(g[1]) < m_dL2 + w) {
        m_bAlternate = !m_bAlternate;
      } else {
        m_bAlternate = false;
        return sgn * m_dL2;
      }
    }
    return m_bAlternate ? 0.0 : sgn * m_dL2;
  }

  // Draws one row, left to right along the sorted feet. The alternate flag carries over from one
  // group to the next, so the groups must be handled in this order and the flag must be cleared at
  // the start of each row.
  void vDrawRow(const CFont& measuring, const std::vector<Group>& groups, int nKind, int nRow) {
    const CGPoint origin = m_line.bIsReversed() ? m_feet[m_feet.GetSize() - 1] : m_feet[0];
    const int n = static_cast<int>(groups.size());
    m_bAlternate = false;
    const int ti = nUserTextGroup(groups);
    for (int i = 0; i < n; ++i) {
      const Group& g = groups[static_cast<size_t>(i)];
      CString text = sValueText(nKind, g, origin);
      // Two-row kinds draw rows 1 and 2, so leaving out row 1 puts the user's text in the lower
      // row and not in both.
      if (i == ti && nRow != 1) text = m_line.sGetLabel(text);
      // The width is taken with the unrotated font, then the drawing font is selected again before
      // the text is drawn.
      const CFont drawing = m_dc.SelectObject(measuring);
      const double w = dDeviceToWorld(m_dc.GetTextExtent(text).cx, m_dc, m_ctx.GetTransform());
      m_dc.SelectObject(drawing);
      UINT align = TA_LEFT | TA_TOP;
      CGPoint anchor = g[0];
      const double u = nKind > 2 ? dPlaceRunning(g, i, w, anchor, align) : dPlaceChain(g, i, n, w, text, anchor, align);
      const double v = dAcross(m_bAlternate, nRow);
      // A joined group must not pass its alternate height on, or the next narrow segment would
      // switch back to the normal height.
      if (g.size() > 2) m_bAlternate = false;
      CGPoint at;
      // The shift is built as if the line were horizontal and then turned about the anchor, so u
      // runs along the line and v across it at whatever angle.
      vRotateAbout(anchor, CGPoint(anchor.x + u, anchor.y + v, anchor.z), m_a, at);
      m_dc.SetTextAlign(align);
      m_ctx.vDrawText(at, m_dHf, m_a, text);
    }
  }

  // Draws the user's text on its own beside the chain for positions 8 and 9. It must run after the
  // rows, because only then is it known whether a value outside the chain has already taken the
  // text along.
  void vDrawUserText() {
    if (m_bTextPlaced || m_line.m_sText.IsEmpty()) return;
    CGPoint at;
    if (m_line.m_nTextPos == 8) {
      m_dc.SetTextAlign(TA_RIGHT | TA_TOP);
      at = Polar(m_feet[0], 0.3 * m_dHf, m_a + 180.0);
    } else if (m_line.m_nTextPos == 9) {
      m_dc.SetTextAlign(TA_LEFT | TA_TOP);
      at = Polar(m_feet[m_feet.GetSize() - 1], 0.3 * m_dHf, m_a);
    } else {
      return;
    }
    at = Polar(at, dAcross(false, 0), m_a + 90.0);
    m_ctx.vDrawText(at, m_dHf, m_a, m_line.m_sText);
  }

  double dGetFontHeight() const { return m_dHf; }

 private:
  CRMLine& m_line;
  CRDrawContext& m_ctx;
  CDC& m_dc;
  int m_nMode;
  const CGPointArray& m_feet;
  double m_a;
  bool m_bSide;
  double m_dHf = 0;
  double m_dL = 0;
  double m_dL2 = 0;
  // Set by bJoinUserText and kept over both rows, so the user's text is drawn once.
  bool m_bTextPlaced = false;
  bool m_bAlternate = false;
};

// Expects at least two feet, sorted along the angle, as vDraw passes them. The device context and
// the project's DXF layer are changed for the texts and put back at the end, so an early return
// added in between would have to restore them too.
void CRMLine::vDrawTexts(CRDrawContext* pCtx, CDC* pDC, int nMode, const CGPointArray& feet, double dAngle) {
  CRDrawContext& ctx = *pCtx;
  CDC& dc = *pDC;
  CVogDoc* pDoc = pDocOf(*this);
  CString sOldLayer;
  if (nMode == 4 && pDoc) {
    sOldLayer = pDoc->m_sDxfLayer;
    const char* pszLayer = pszGetCatalogueText(IDS_DXF_DIMENSION_TEXTS);
    pDoc->m_sDxfLayer = pszLayer ? pszLayer : "";
  }
  CRDimTextBuilder builder(*this, ctx, dc, nMode, feet, dAngle);
  const CGViewTransform& t = ctx.GetTransform();
  const CFont measuring = vCreateTypeFont(dc, t, builder.dGetFontHeight(), 0.0, 0, 0, 2);
  const CFont rotated = vCreateTypeFont(dc, t, builder.dGetFontHeight(), dAngle, 0, 0, 2);
  const CFont oldFont = dc.SelectObject(rotated);
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  const COLORREF oldColor = dc.GetTextColor();
  if (ctx.bUseColours()) dc.SetTextColor(nGetColor(ctx.nColorFor(14, nMode), false, -1));
  const UINT nOldAlign = dc.GetTextAlign();

  std::vector<CRDimTextBuilder::Group> groups;
  CRDimTextBuilder::vGroup(m_nType, feet, groups);
  builder.vDrawRow(measuring, groups, m_nType, bHasTwoRows() ? 1 : 0);
  if (bHasTwoRows()) {
    // The first row of the two-row kinds shows distances from the origin, the second the single
    // spacings, joined for kinds 9 and 10. Feet at 0, 1000 and 2500 with kind 7 at scale 1:1 give
    // 1000 and 2500 above, 1000 and 1500 below.
    const int k = m_nType == 9 || m_nType == 10 ? 2 : 1;
    std::vector<CRDimTextBuilder::Group> second;
    CRDimTextBuilder::vGroup(k, feet, second);
    builder.vDrawRow(measuring, second, k, 2);
  }
  builder.vDrawUserText();

  dc.SetBkMode(nOldBk);
  dc.SetTextAlign(nOldAlign);
  dc.SelectObject(oldFont);
  dc.SetTextColor(oldColor);
  if (nMode == 4 && pDoc) pDoc->m_sDxfLayer = sOldLayer;
}

// Mode 3 ignores layer visibility, keeps the stored position and stops after the line itself. The
// angle and level kinds branch off early because they need no feet.
void CRMLine::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  CRDrawContext& ctx = *pCtx;
  if (nMode != 3 && !ctx.bLayerVisible(nGetLayer())) return;
  ctx.nSetColor(7);
  if (m_nType == 5) {
    vDrawAngle(*pDC, ctx, nMode);
    return;
  }
  if (m_nType == 6) {
    vDrawLevel(*pDC, ctx, nMode);
    return;
  }
  const double a = dGetAngle();
  // The position has to be refreshed before vGetFeet, since the feet are projected onto the line
  // through it.
  if (nMode != 3) vUpdatePosition();
  CGPointArray feet;
  vGetFeet(a, feet);
  if (feet.GetSize() < 2) return;
  // The later steps take the first and last foot as the ends and neighbouring feet as segments, so
  // the sort must come before them.
  vSortAlong(a, feet);
  vUpdateSide(nMode);
  const CRDimPens pens = MakeDimPens(ctx, nMode);
  ctx.vSelectPen(pens.m_draw);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  ctx.pSetObject(this, nMode);
  ctx.nSetRecord(nMode == 3 ? 0 : 1);
  vDrawLine(ctx, nMode, feet, a, pens);
  if (nMode == 3) return;
  vDrawLegs(ctx, feet, a);
  vDrawArrows(ctx, nMode, feet, a, pens);
  vDrawTexts(pCtx, pDC, nMode, feet, a);
}

// Chains reach half a leg beyond both end feet, 1.25 mm on paper for a leg of 2.5 mm. Kinds 3 and
// 4 get a line in mode 3 only; otherwise their arrows stand alone.
void CRMLine::vDrawLine(CRDrawContext& ctx, int nMode, const CGPointArray& feet, double a, const CRDimPens& pens) {
  const CGPoint& first = feet[0];
  const CGPoint& last = feet[feet.GetSize() - 1];
  CGPoint from = first;
  CGPoint to = last;
  const double dHalfLeg = 0.5 * dMillimetresToModel(m_dLegLength, ctx.GetTransform());
  if (m_nType >= 7 && m_nType <= 10) {
    // Arrow chains run from the first to the last foot point.
  } else if (m_nType == 1 || m_nType == 2 || nMode == 3) {
    from = Polar(first, dHalfLeg, a + 180.0);
    to = Polar(last, dHalfLeg, a);
  } else {
    return;  // the running kinds show no line once placed
  }
  // Mode 1 lays a solid white line first so that the gaps of the dashed line show white. The
  // dashed type and the pen stay selected, and vDrawLegs goes on with them.
  if (nMode == 1) {
    ctx.vSelectPen(pens.m_white);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    ctx.bDrawLine(from, to);
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    ctx.vSelectPen(ctx.bUseColours() ? pens.m_color : pens.m_black);
  }
  ctx.bDrawLine(from, to);
}

void CRMLine::vDrawLegs(CRDrawContext& ctx, const CGPointArray& feet, double a) {
  const double l = dMillimetresToModel(m_dLegLength, ctx.GetTransform());
  // Each leg reaches half a length along this direction and a full length against it. At angle 0
  // on side 1 the long part therefore points up, otherwise down.
  const double dLeg = m_nSide == 1 ? a + 270.0 : a + 90.0;
  for (int i = 0; i < feet.GetSize(); ++i) {
    const CGPoint& f = feet[i];
    ctx.bDrawLine(Polar(f, l / 2.0, dLeg), Polar(f, -l, dLeg));
    if (m_nType <= 2) ctx.bDrawLine(Polar(f, l / 4.0, a + 45.0), Polar(f, -l / 4.0, a + 45.0));
  }
}

void CRMLine::vDrawArrows(CRDrawContext& ctx, int nMode, const CGPointArray& feet, double a, const CRDimPens& pens) {
  if (!(m_nType == 3 || m_nType == 4 || (m_nType >= 7 && m_nType <= 10))) return;
  const double l = dMillimetresToModel(m_dLegLength, ctx.GetTransform());
  const bool bForward = !bIsReversed();
  for (int i = 0; i < feet.GetSize(); ++i) {
    const CGPoint& f = feet[i];
    double h = 1.25 * l;
    if (i > 0) {
      const double gap = f.dDist2D(feet[i - 1]);
      // Shortens the arrow when the previous foot is closer than 1.25 leg lengths. A gap of one
      // length gives 0.9, which leaves a tenth free before that foot.
      if (gap < h) h = gap - 0.1 * l;
    }
    const CGPoint tail = Polar(f, bForward ? -h : h, a);
    // Two coinciding points have no direction, so the arrow then takes angle 0.
    const bool bAtTail = std::fabs(f.x - tail.x) < 0.0001 && std::fabs(f.y - tail.y) < 0.0001;
    const double t = bAtTail ? 0.0 : dGetDirection(f, tail);
    // The head is a triangle with its tip on the foot, half a leg length long and a full one wide;
    // the shaft runs from its base to the tail.
    const CGPoint base = Polar(f, l / 2.0, t);
    const CGPoint s1 = Polar(base, l / 2.0, a + 90.0);
    const CGPoint s2 = Polar(base, l / 2.0, a - 90.0);
    if (nMode == 1) {
      ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
      ctx.vSelectPen(pens.m_white);
      ctx.bDrawLine(tail, base);
      ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
      ctx.vSelectPen(ctx.bUseColours() ? pens.m_color : pens.m_black);
    }
    ctx.bDrawLine(tail, base);
    ctx.bDrawLine(f, s1);
    ctx.bDrawLine(f, s2);
    ctx.bDrawLine(s1, s2);
  }
}

// The angle is measured at the second point but drawn at the stored position, with arms one leg
// length long. Without exactly three points nothing is drawn.
void CRMLine::vDrawAngle(CDC& dc, CRDrawContext& ctx, int nMode) {
  const CRDimPens pens = MakeDimPens(ctx, nMode);
  if (m_arrMPoints.size() != 3) return;
  CGPoint p0, p1, p2;
  m_arrMPoints[0]->vGetPnt(p0);
  m_arrMPoints[1]->vGetPnt(p1);
  m_arrMPoints[2]->vGetPnt(p2);
  const double t = dGetDirection(p1, p2);
  const double u = dGetDirection(p1, p0);
  const double v = dAngle180(t - u);
  // Orders the two arms so that end - w is the size of the smaller angle. Arms at 350 and 20
  // degrees give v = 30 and run from -10 to 20; in the opposite order v is -30 and they run from
  // 350 to 380.
  const double w = v > 0 ? t - v : t;
  const double end = v > 0 ? t : t - v;
  const double r = dMillimetresToModel(m_dLegLength, ctx.GetTransform());
  const CGPoint& c = m_PntAlignAbs;
  const CGPoint e1 = Polar(c, r, w);
  const CGPoint e2 = Polar(c, r, end);
  ctx.pSetObject(this, nMode);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  const CPen& normal = ctx.bUseColours() ? pens.m_color : pens.m_black;
  if (nMode == 1) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(pens.m_white);
    ctx.bDrawLine(c, e1);
    ctx.bDrawLine(c, e2);
    ctx.vSetLineType(LINETYPE_DASHED, 100, 100, 0);
    ctx.nSetRecord(1);
    ctx.vSelectPen(normal);
  } else if (nMode == 3) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(pens.m_inverted);
  } else {
    ctx.nSetRecord(1);
    ctx.vSelectPen(normal);
  }
  ctx.bDrawLine(c, e1);
  ctx.bDrawLine(c, e2);
  ctx.vDrawArc(c, r, e1, e2);
  if (nMode == 3) return;

  CString sNumber;
  vFormatNumber(std::fabs(end - w), sNumber, 1, 0);
  const CString text = sGetLabel(sNumber + "\xC2\xB0");
  const double hf = dMillimetresToModel(1.5 * m_dTextHeight, ctx.GetTransform());
  const CFont oldFont = dc.SelectObject(vCreateTypeFont(dc, ctx.GetTransform(), hf, 0.0, 0, 0, 2));
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  if (ctx.bUseColours()) dc.SetTextColor(nGetColor(ctx.nColorFor(14, nMode), false, -1));
  const UINT nOldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  const double m = (w + end) / 2.0;
  CGPoint at = Polar(c, 1.1 * r, m);
  const double width = dDeviceToWorld(dc.GetTextExtent(text).cx, dc, ctx.GetTransform());
  // The middle angle can lie outside 0 to 360, such as 365 for arms at 350 and 380, and is
  // normalised to 5 before the sector is chosen. The text then moves outward until it lies beyond
  // both arm ends in that sector's direction.
  const double g = dNormAngle360(m);
  if (g > 315 || g < 45) {
    at.y += hf / 2.0;
    at.x = std::max({at.x, e1.x, e2.x});
  } else if (g > 45 && g < 134) {
    at.y += hf / 2.0;
    at.x -= width / 2.0;
    at.y = std::max({at.y, e1.y + hf, e2.y + hf});
  } else if (g > 134 && g < 225) {
    at.x -= width;
    at.y += hf / 2.0;
    at.x = std::min({at.x, e1.x - width, e2.x - width});
  } else if (g > 225 && g < 315) {
    at.x -= width / 2.0;
    at.y = std::min({at.y, e1.y, e2.y});
  }
  ctx.vDrawText(at, hf, 0.0, text);
  dc.SetTextAlign(nOldAlign);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}

void CRMLine::vDrawLevel(CDC& dc, CRDrawContext& ctx, int nMode) {
  const CRDimPens pens = MakeDimPens(ctx, nMode);
  if (m_arrMPoints.empty()) return;
  const CGViewTransform& t = ctx.GetTransform();
  const auto mm = [&](double d) { return dMillimetresToModel(d, t); };
  ctx.vSelectPen(pens.m_draw);
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  ctx.pSetObject(this, nMode);
  ctx.nSetRecord(nMode == 3 ? 0 : 1);
  CGPoint s;
  m_arrMPoints[0]->vGetPnt(s);
  // For this kind the stored position is an offset from the measured point, except in mode 3,
  // where it is taken as an absolute position.
  const CGPoint p = nMode == 3 ? m_PntAlignAbs : s + m_PntAlignAbs;
  const CGPoint left(p.x - mm(2.5), p.y, p.z);
  const CGPoint right(p.x + mm(2.5), p.y, p.z);
  ctx.bDrawLine(left, right);
  ctx.nSetRecord(0);
  // The leader goes to the end of the bar facing the point: with the point at x = 0 and the bar
  // from 7.5 to 12.5 it takes the left end. It starts 1 mm away from the point.
  const CGPoint far = right.x > s.x ? left : right;
  const CGPoint near = Polar(s, mm(1.0), dGetDirection(s, far));
  if (nMode == 1) {
    ctx.vSelectPen(pens.m_white);
    ctx.bDrawLine(near, far);
    ctx.vSetLineType(LINETYPE_DASHED, 200, 200, 0);
    ctx.vSelectPen(pens.m_draw);
  }
  ctx.bDrawLine(near, far);
  const CGPoint t1(p.x - mm(1.5), p.y + mm(1.5), p.z);
  const CGPoint t2(p.x + mm(1.5), p.y + mm(1.5), p.z);
  ctx.bDrawLine(t1, t2);
  ctx.bDrawLine(t2, p);
  ctx.bDrawLine(p, t1);
  // The value is written only when the measured point belongs to a building part.
  if (nMode == 3 || !m_arrMPoints[0]->bIsBuildingPart()) return;
  // The sign is written separately and the number formatted from the absolute value, so a level of
  // 0 reads with a plus.
  const char sign = s.z < 0 ? '-' : '+';
  const CString value = CString::Formatted(
      "%c%s", sign,
      bMillimetres(pDocOf(*this)) ? sFormatFixed(std::fabs(s.z), 0) : sFormatFixed(std::fabs(s.z) / 1000.0, 3));
  const double hf = mm(1.5 * m_dTextHeight);
  const CFont oldFont = dc.SelectObject(vCreateTypeFont(dc, t, hf, 0.0, 0, 0, 2));
  const int nOldBk = dc.SetBkMode(TRANSPARENT);
  if (ctx.bUseColours()) dc.SetTextColor(nGetColor(ctx.nColorFor(14, nMode), false, -1));
  const UINT nOldAlign = dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  CGPoint at(p.x, p.y + mm(1.5), p.z);
  if (nMode == 4) at.y += 0.3 * mm(m_dLegLength);
  ctx.vDrawText(at, hf, 0.0, sGetLabel(value));
  dc.SetTextAlign(nOldAlign);
  dc.SetBkMode(nOldBk);
  dc.SelectObject(oldFont);
}
