#include "annotation/help_geometry.h"

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRHelpLine, CRObject, 1)
IMPLEMENT_SERIAL(CRSpaceLine, CRHelpLine, 1)
IMPLEMENT_SERIAL(CRHelpCircle, CGCircle, 1)
IMPLEMENT_SERIAL(CRHelpLineAr, CRObAr, 1)
IMPLEMENT_SERIAL(CRSpaceAr, CRObAr, 1)

IMPLEMENT_DOC_RECORD(CRHelpLineAr, pGetHelpLineAr, m_pData->m_HelpLines)
IMPLEMENT_DOC_RECORD(CRSpaceAr, pGetSpaceAr, m_pData->m_Spaces)

namespace {

void vAddTo(CDocument* pDoc, ERDocArray eArray, CObject* pObj) {
  CObArray* pArray = pGetDocArray(pDoc, eArray);
  if (pArray && nFindPtr(*pArray, pObj) < 0) pArray->Add(pObj);
}

void vRemoveFrom(CDocument* pDoc, ERDocArray eArray, CObject* pObj) {
  CObArray* pArray = pGetDocArray(pDoc, eArray);
  const int nAt = pArray ? nFindPtr(*pArray, pObj) : -1;
  if (nAt >= 0) pArray->RemoveAt(nAt);
}

}  // namespace

void CRHelpLine::vAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::helpLines, this); }
void CRHelpLine::vRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::helpLines, this); }
void CRSpaceLine::vAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::spaceLines, this); }
void CRSpaceLine::vRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::spaceLines, this); }
void CRHelpCircle::vAdd(CDocument* pDoc) { vAddTo(pDoc, ERDocArray::helpCircles, this); }
void CRHelpCircle::vRemove(CDocument* pDoc) { vRemoveFrom(pDoc, ERDocArray::helpCircles, this); }

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRHelpLine::Serialize(CArchive& ar) {
  m_Pnt.Serialize(ar);
  if (ar.IsStoring())
    ar << dAng;
  else
    ar >> dAng;
  if (ar.nGetVersion() >= kVerHelpLayer) drawobj::vSerializeLayer16(ar, *this);
}

void CRSpaceLine::Serialize(CArchive& ar) {
  CRHelpLine::Serialize(ar);
  if (ar.IsStoring())
    ar << dSlope;
  else
    ar >> dSlope;
}

void CRHelpCircle::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  m_pntCentre.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dRadius;
    if (v >= kVerHelpCircleDivisions) {
      ar.WriteCount(static_cast<ULONGLONG>(m_DivAngles.GetSize()));
      for (int i = 0; i < m_DivAngles.GetSize(); ++i) ar << m_DivAngles[i];
    }
  } else {
    ar >> m_dRadius;
    m_DivAngles.RemoveAll();
    if (v >= kVerHelpCircleDivisions) {
      const ULONGLONG n = ar.ReadCount();
      ar.CheckCount(n, sizeof(double));
      for (ULONGLONG i = 0; i < n; ++i) {
        double d = 0;
        ar >> d;
        m_DivAngles.Add(d);
      }
    }
  }
  if (v >= kVerHelpLayer) drawobj::vSerializeLayer16(ar, *this);
}
