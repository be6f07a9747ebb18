#include "bracing/cassette.h"

#include <cmath>

#include "bracing/brace.h"
#include "bracing/bracing_gates.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "truss/record_errors.h"
#include "truss/truss.h"

IMPLEMENT_SERIAL(CRCassette, CRMeasObj, 1)
IMPLEMENT_SERIAL(CRCassetteAr, CRObAr, 1)

IMPLEMENT_DOC_RECORD(CRCassetteAr, pGetCassetteAr, m_pData->m_Cassettes)

namespace {

// A list of members by their place in an array: a 32-bit count and the
// places; reading skips places outside the array, writing gives -1 to a
// member the array does not hold.
void vSerializeMembers(CArchive& ar, CObArray& members, const CObArray* pArray, const char* pszWhat) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(members.GetSize());
    for (CObject* p : members) ar << (pArray ? pArray->Find(p) : -1);
    return;
  }
  int n = 0;
  ar >> n;
  if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("a cassette (CRCassette) with %d %s", n, pszWhat));
  ar.CheckCount(static_cast<ULONGLONG>(n), 4);
  members.RemoveAll();
  for (int i = 0; i < n; ++i) {
    int nIndex = -1;
    ar >> nIndex;
    if (pArray && nIndex >= 0 && nIndex < pArray->GetSize()) members.Add(pArray->GetAt(nIndex));
  }
}

}  // namespace

CRCassette::CRCassette() = default;

CRCassette::CRCassette(const CGPointArray& points, const CObArray& trusses, const CObArray& braces) {
  for (const CGPoint& p : points) m_aPoints.Add(p);
  m_aTrusses.Append(trusses);
  m_aBraces.Append(braces);
  vResetOffsets();
  m_sName = "KRC1";
}

CRCassette::CRCassette(const CRCassette& o)
    : CRMeasObj(),
      m_aOffsets(o.m_aOffsets),
      m_nLineType(o.m_nLineType),
      m_nThickness(o.m_nThickness),
      m_PrintColor(o.m_PrintColor),
      m_sName(o.m_sName),
      m_aTrusses(o.m_aTrusses),
      m_aBraces(o.m_aBraces) {
  for (const CGPoint& p : o.m_aPoints) m_aPoints.Add(p);
}

void CRCassette::vResetOffsets() {
  m_aOffsets.RemoveAll();
  for (int i = 0; i < m_aPoints.GetSize(); ++i) m_aOffsets.Add(0.0);
}

void CRCassette::vRemoveTruss(CObject* pTruss) {
  const int i = m_aTrusses.Find(pTruss);
  if (i >= 0) m_aTrusses.RemoveAt(i);
}

void CRCassette::vRemoveBrace(CObject* pBrace) {
  const int i = m_aBraces.Find(pBrace);
  if (i >= 0) m_aBraces.RemoveAt(i);
}

void CRCassette::vGetSize(double& dLength, double& dWidth) const {
  if (m_aPoints.GetSize() < 3)
    throw CInvalidArgException(CString::Formatted("a cassette of %d corners has no size", m_aPoints.GetSize()));
  dLength = m_aPoints[0].dDist2D(m_aPoints[1]);
  dWidth = m_aPoints[1].dDist2D(m_aPoints[2]);
}

void CRCassette::vGetPnt(int nPnt, CGPoint& pnt) const { pnt = m_aPoints.GetAt(nPnt); }

void CRCassette::vMovePnt(int nPnt, double dx, double dy) {
  CGPoint& p = m_aPoints.ElementAt(nPnt);
  p.x += dx;
  p.y += dy;
}

void CRCassette::vMove(double dx, double dy) {
  for (CGPoint& p : m_aPoints) {
    p.x += dx;
    p.y += dy;
  }
}

CRObject* CRCassette::pCopy(CObArray*, CObArray*, CObArray*) const { return new CRCassette(*this); }

void CRCassette::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRCassette", [&] {
    const int v = ar.nGetVersion();
    const bool bLoad = ar.IsLoading();
    auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
    if (bLoad) {
      ar >> m_sName >> m_nLineType >> m_nThickness;
      int nLayer = 0;
      ar >> nLayer;
      vSetLayer(nLayer);
    } else {
      ar << m_sName << m_nLineType << m_nThickness << static_cast<int>(nGetLayer());
    }
    m_PrintColor.Serialize(ar);
    if (bLoad) m_aPoints.RemoveAll();
    m_aPoints.Serialize(ar);
    vSerializeMembers(ar, m_aTrusses, pDoc ? pDoc->pGetAllTrusses() : nullptr, "trusses");
    if (v >= kVerCassetteBraces) vSerializeMembers(ar, m_aBraces, pDoc ? pDoc->pGetBraceAr() : nullptr, "braces");
    if (v >= kVerCassetteOffsets)
      m_aOffsets.Serialize(ar);
    else if (bLoad)
      vResetOffsets();
  });
}
