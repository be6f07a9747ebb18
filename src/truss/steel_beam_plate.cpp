#include "truss/steel_beam_plate.h"

#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/archive.h"
#include "truss/truss.h"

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
      vPolarPntZ(c[1], o, b, e);
      vPolarPntZ(e, m_dWidth, b - 180, s);
      break;
    default:
      return;
  }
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
    ar << (m_bUsed ? 1 : 0) << m_dHeight << m_dWidth << m_nPosition << m_dOffset;
  } else {
    int nUsed = 0;
    ar >> nUsed >> m_dHeight >> m_dWidth >> m_nPosition >> m_dOffset;
    m_bUsed = nUsed != 0;
  }
}
