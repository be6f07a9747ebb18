/*
 * Turns one comma-separated plate line into the plate's fields and answers questions about the
 * result. bSetLine keeps the line in a plain and a cambered form and passes control to bParse,
 * which reads whichever form is asked for, so bParse can be called again to switch. The size text,
 * the ordering and the visibility test work on the parsed fields, so they need a successful parse
 * first.
 */
#include "truss/plate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/member_text.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "walls/opening.h"

bool CRPlate::bSetLine(const CString& sLine, const CString& sCamber, bool bCambered) {
  m_sLine = sLine;
  m_sCamberLine = sLine;
  if (!sCamber.IsEmpty()) {
    std::vector<std::string_view> f;
    vSplitFields(sLine.str(), ',', f);
    std::string s = sCamber.str();
    // The camber text stands for the first two fields, so copying starts at the third:
    // "100,50,0,1" with camber "102,55" becomes "102,55,0,1".
    for (size_t i = 2; i < f.size(); ++i) {
      s += ',';
      s += f[i];
    }
    m_sCamberLine = CString(std::move(s));
  }
  return bParse(bCambered);
}

bool CRPlate::bParse(bool bCambered) {
  std::vector<std::string_view> f;
  vSplitFields((bCambered ? m_sCamberLine : m_sLine).str(), ',', f);
  if (f.size() < 9) return false;
  // The line holds x, z, y in that order, not x, y, z.
  m_pntPos.x = dFieldReal(f[0]);
  m_pntPos.z = dFieldReal(f[1]);
  m_pntPos.y = dFieldReal(f[2]);
  m_nTimber = nFieldInt(f[3]);
  m_dAngle = dFieldReal(f[4]);
  m_nLength = nFieldInt(f[5]);
  m_nWidth = nFieldInt(f[6]);
  m_nDepth = nFieldInt(f[7]);
  m_nType = nFieldInt(f[8]);
  m_nPlacement = f.size() > 9 ? nFieldInt(f[9]) : 0;
  m_sName = f.size() > 10 ? CString(std::string(f[10])) : CString();
  // Without a twelfth field, or for another type, the fold is half of the length less 60, with the
  // sign dropped: length 200 gives 70, length 40 gives 10.
  m_nFold = m_nType == 3 && f.size() > 11 ? nFieldInt(f[11]) : std::abs((m_nLength - 60) / 2);
  return true;
}

CString CRPlate::sGetSizeText() const {
  CString s = CString::Formatted("%-10s %3i x %3i", m_sName.c_str(), m_nWidth, m_nLength);
  if (m_nType == 4) s += CString::Formatted(" x %3i", m_nDepth);
  return s;
}

int CRPlate::nCompare(const CRPlate& o) const {
  const auto cmp = [](auto a, auto b) { return a < b ? -1 : a > b ? 1 : 0; };
  if (int c = cmp(m_nType, o.m_nType)) return c;
  // The string comparison may return any negative or positive number, so it is reduced to -1 or 1
  // like the other steps.
  if (int c = m_sName.str().compare(o.m_sName.str())) return c < 0 ? -1 : 1;
  if (int c = cmp(m_nWidth, o.m_nWidth)) return c;
  if (int c = cmp(m_nLength, o.m_nLength)) return c;
  return cmp(m_nDepth, o.m_nDepth);
}

namespace {

// Moves a point in plan by d along an angle in degrees and keeps its z; 1000 at 90 degrees adds
// 1000 to y.
CGPoint pntStepped(const CGPoint& p, double d, double dAngle) {
  const double a = dAngle * M_PI / 180.0;
  return CGPoint(p.x + d * std::cos(a), p.y + d * std::sin(a), p.z);
}

}  // namespace

// One corner that meets a roof test is enough to hide the plate; when none does, control goes on
// to the openings.
bool CRPlate::bHidden(CVogDoc* pDoc, const CRTruss* pTruss, const CGPointArray& corners) const {
  if (!pTruss || pTruss->m_nMainType != kMainTypeCommon) return false;
  const int nSub = pTruss->m_nSubType;
  if (nSub == 3 || nSub == 8) {
    // A jack or hip whose design runs past the roof: the corners beyond its
    // overall length and above the roof there are not shown.
    const double L = pTruss->dGetOverallLength();
    CGPoint outer;
    CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
    if (pExchange && pExchange->bGetOuterEnd(*pTruss, 0, outer)) {
      CGPoint P = pntStepped(outer, L, pTruss->dGetAngle());
      if (const CRRoofSurface* pSurface = pFindSurfaceAt(pDoc, P, true, nullptr)) {
        pSurface->vSetPointHeight(P);
        for (const CGPoint& c : corners)
          if (c.x > L && c.z > P.z) return true;
      }
    }
  }
  if (nSub == 1) {
    // A hip hides the corners between its two side distances that stand above the roof there.
    double d1 = 0;
    double d0 = 0;
    CGPoint outer;
    CRTrussExchangeServices* pExchange = TRService<CRTrussExchangeServices>::Get();
    if (pTruss->bGetSideDistance(pDoc, 1, d1) && pTruss->bGetSideDistance(pDoc, 0, d0) && pExchange &&
        pExchange->bGetOuterEnd(*pTruss, 0, outer)) {
      CGPoint P = pntStepped(outer, d1, pTruss->dGetAngle());
      if (const CRRoofSurface* pSurface = pFindSurfaceAt(pDoc, P, true, nullptr)) {
        pSurface->vSetPointHeight(P);
        // Either side distance may be the larger, hence min and max; a corner exactly at one of
        // them does not count.
        for (const CGPoint& c : corners)
          if (c.x > std::min(d0, d1) && c.x < std::max(d0, d1) && c.z > P.z) return true;
      }
    }
  }
  if (pTruss->GetKind().bIs1to9Not4()) return false;
  if (!pDoc || !pDoc->pGetOpeningAr()) return false;
  const CGLine line = pTruss->lnGetLine();
  const CROpeningTypedAr& openings = *pDoc->pGetOpeningAr();
  for (int i = 0; i < openings.GetSize(); ++i) {
    const CROpening* pOpening = openings.GetAt(i);
    double dNear = 0;
    double dFar = 0;
    // Here the plate's own position decides, not its corners, and a plate exactly on a limit of
    // the range stays visible.
    if (pOpening && pOpening->nGetMethod() == 2 && pOpening->bGetCutRange(line, dNear, dFar) && m_pntPos.x > dNear &&
        m_pntPos.x < dFar)
      return true;
  }
  return false;
}
