/*
 * Places the plate's band on a beam in plan, draws it, stores its values and writes its line for a
 * section that crosses the beam. Drawing goes from vDraw through vGetPlanBand to vNarrowOutline,
 * which cuts the beam's four corners down to the band. vWriteLine finds the same band from the
 * beam origin that the exchange service supplies, then takes the height from the top edge that
 * lnFindChordEdge picks. Both paths read m_nPosition and dGetOffset, so a change to how a position
 * is measured has to be made in both.
 */
#include "truss/steel_beam_plate.h"

#include <algorithm>
#include <cmath>

#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/archive.h"
#include "platform/collections.h"
#include "truss/truss.h"
#include "truss/truss_services.h"

IMPLEMENT_SERIAL(CRSteelBeamPlate, CObject, 0)

double CRSteelBeamPlate::dGetOffset() const {
  switch (m_nPosition) {
    case 0:
    case 1:
      return m_dOffset;
    case 2:
      return -m_dOffset;
    default:
      return 0;
  }
}

// Two points s and e are set on the band's edges, nearer side 0 and side 2, and the lines through
// them along the beam are cut with the beam's two end edges, so skewed ends stay skewed. With
// corners 200 apart, a centred plate 100 wide and offset 0, s lies 50 and e 150 from side 0.
void CRSteelBeamPlate::vNarrowOutline(CGPoint c[4]) const {
  if (!m_bUsed) return;
  const CGLine e0(c[0], c[1]);
  const CGLine e1(c[2], c[3]);
  const double a = dGetDirection(c[0], c[3]);
  const double b = a + 90;
  const double o = dGetOffset();
  CGPoint s;
  CGPoint e;
  switch (m_nPosition) {
    case 0:
      vPolarPntZ(c[0], o, b, s);
      vPolarPntZ(s, m_dWidth, b, e);
      break;
    case 1:
      vPolarPntZ(e0.vGetMidPnt(), o - m_dWidth / 2, b, s);
      vPolarPntZ(s, m_dWidth, b, e);
      break;
    case 2:
      // The offset is negative here, so a positive stored offset moves the band inwards from side
      // 2, just as it moves it inwards from side 0 in position 0.
      vPolarPntZ(c[1], o, b, e);
      vPolarPntZ(e, m_dWidth, b - 180, s);
      break;
    default:
      return;
  }
  // e0 and e1 were built from the old corners, which is why c can now be overwritten in place.
  c[0] = e0.vGetCutDir(s, a);
  c[3] = e1.vGetCutDir(s, a);
  c[1] = e0.vGetCutDir(e, a);
  c[2] = e1.vGetCutDir(e, a);
}

void CRSteelBeamPlate::vGetPlanBand(const CRTruss& beam, CGPoint pnts[4], int& nCount) const {
  pnts[0] = beam.pntGetOutlineSideEnd(0, 0);
  pnts[1] = beam.pntGetOutlineSideEnd(0, 2);
  pnts[2] = beam.pntGetOutlineSideEnd(1, 2);
  pnts[3] = beam.pntGetOutlineSideEnd(1, 0);
  vNarrowOutline(pnts);
  nCount = 4;
}

void CRSteelBeamPlate::vDraw(const CRTruss& beam, CDC*, CRDrawContext* pCtx, short nMode) const {
  if (!m_bUsed || !pCtx) return;
  int nBrush = 6;
  int nPen = 4;
  if (nMode != 1 && pCtx->bUseColours()) {
    if (pCtx->GetTransform().dScale <= 0.2) {
      nPen = 7;
    } else {
      nBrush = 8;
    }
  }
  pCtx->vSelectBrush(CBrush(nGetColor(nBrush, false, -1)));
  pCtx->vSelectPen(CPen(PS_SOLID, 1, nGetColor(nPen, false, -1)));
  const short nOldRecord = pCtx->nSetRecord(1);
  CGPoint band[4];
  int nCount = 0;
  vGetPlanBand(beam, band, nCount);
  if (nMode != 1 && nMode != 6) pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  pCtx->vDrawPolygon(band, nCount);
  pCtx->nSetRecord(nOldRecord);
}

void CRSteelBeamPlate::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The flag travels as an int, and the order here has to match the extraction below, field for
    // field.
    ar << (m_bUsed ? 1 : 0) << m_dHeight << m_dWidth << m_nPosition << m_dOffset;
  } else {
    int nUsed = 0;
    ar >> nUsed >> m_dHeight >> m_dWidth >> m_nPosition >> m_dOffset;
    m_bUsed = nUsed != 0;
  }
}

// Smaller x first is what lnFindChordEdge needs, since it passes start and end to bInRange as low
// and high. Without the exchange service the list stays empty.
void CRSteelBeamPlate::vGetChordEdges(const CRTruss& beam, std::vector<CGLine>& edges) {
  edges.clear();
  if (CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get())
    pExchange->vGetChordTopEdges(beam, edges);
  // Each edge with its smaller x first.
  for (CGLine& e : edges)
    if (e.m_pntStart.x > e.m_pntEnd.x) e = e.vGetReversed();
}

// The first edge containing a or b wins, limits included. Otherwise the edge with the nearest end
// is taken, the earlier one on a tie: for a = 900 and b = 1100, an edge from 1000 to 1050 contains
// neither and scores 50. With no edges at all, a level line at height 0 stands in.
CGLine CRSteelBeamPlate::lnFindChordEdge(const std::vector<CGLine>& edges, double a, double b, double dLength) {
  for (const CGLine& e : edges)
    if (bInRange(e.m_pntStart.x, e.m_pntEnd.x, a) || bInRange(e.m_pntStart.x, e.m_pntEnd.x, b)) return e;
  const CGLine* pBest = nullptr;
  double dBest = 0;
  for (const CGLine& e : edges) {
    const double d = std::min({std::fabs(a - e.m_pntStart.x), std::fabs(b - e.m_pntStart.x),
                               std::fabs(a - e.m_pntEnd.x), std::fabs(b - e.m_pntEnd.x)});
    if (!pBest || d < dBest) {
      pBest = &e;
      dBest = d;
    }
  }
  if (pBest) return *pBest;
  return CGLine(CGPoint(0, 0, 0), CGPoint(dLength, 0, 0));
}

CGLine CRSteelBeamPlate::lnFindChordEdge(const CRTruss& beam, double a, double b) {
  std::vector<CGLine> edges;
  vGetChordEdges(beam, edges);
  return lnFindChordEdge(edges, a, b, beam.dGetOverallLength());
}

void CRSteelBeamPlate::vWriteLine(const CRTruss& beam, const CGLine& section, CStringArray& lines) const {
  if (!m_bUsed) return;
  CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
  CGPoint o;
  // Without the design program's frame of the beam there is no place to write.
  if (!pExchange || !pExchange->bGetKbwOrigin(beam, 1, -1, o)) return;
  const double a = beam.dGetAngle();
  vPolarPntZ(o, dGetOffset(), a + 90, o);
  const double w = beam.dGetPlanWidth();
  CGPoint r;
  CGPoint s;
  switch (m_nPosition) {
    case 0:
      vPolarPntZ(o, w / 2, a - 90, r);
      vPolarPntZ(r, m_dWidth, a + 90, s);
      break;
    case 1:
      vPolarPntZ(o, m_dWidth / 2, a - 90, r);
      vPolarPntZ(o, m_dWidth / 2, a + 90, s);
      break;
    case 2:
      vPolarPntZ(o, w / 2, a + 90, s);
      vPolarPntZ(s, m_dWidth, a - 90, r);
      break;
    default:
      break;
  }
  // Both band edges slide along the beam onto the section line, so an oblique section sees a wider
  // plate: 100 wide crossed at 45 degrees gives about 141.
  r = section.vGetCutDir(r, a);
  s = section.vGetCutDir(s, a);
  CGLine common;
  if (!section.bGetOverlap(CGLine(r, s), common)) return;
  const double da = dProjectOnDir(o, a, r);
  const double db = dProjectOnDir(o, a, s);
  const CGLine e = lnFindChordEdge(beam, da, db);
  // Height of the plate's underside at da. The line below adds half the plate height and subtracts
  // the section's start: beam height 2400, edge at 300, plate 50 high and section start 0 give
  // 2725.
  const double z = beam.m_dHeight[0] + dYAtX(e.m_pntStart.x, e.m_pntStart.z, e.m_pntEnd.x, e.m_pntEnd.z, da);
  CString sLine = CString::Formatted("0,%.2f,%.2f,%.2f,%.2f", section.dPosOf(r.vGetMid(s)),
                                     z + m_dHeight / 2 - section.m_pntStart.z, common.dLength2D(), m_dHeight);
  sLine += CString::Formatted(",%d,%d,%d,%s", beam.m_nId, beam.m_nMainType * 100 + beam.m_nSubType, 0,
                              beam.sGetDesignName().c_str());
  lines.Add(sLine);
}
