// Plan drawing of a truss.
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

CRPrintColor* CRTruss::pGetPrintColor() { return &m_pLoads->m_PrintColor; }

CRPrintColor* CRTruss::pPrintColor() { return &m_pLoads->m_PrintColor; }

CString CRTruss::sGetMarkText() const { return m_sMark; }

CGPoint CRTruss::pntGetMarkPos() const { return m_pntEnd[0].vGetMid(m_pntEnd[1]) + m_pntMarkOffset; }

void CRTruss::vDraw(CDC*, CRDrawContext* pCtx, short, int nPass) {
  if (!pCtx || (nPass != 0 && nPass != 1)) return;
  CGPoint pnts[6];
  const int n = nGetOutlinePoints(pnts);
  pCtx->vDrawPolygon(pnts, n);
}
