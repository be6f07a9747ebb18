#include "dialogs/records/pieces.h"

#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRSepPiece, CObject, 1)
IMPLEMENT_SERIAL(CRPieceAr, CObArray, 1)

IMPLEMENT_DOC_RECORD(CRPieceAr, pGetPieceAr, m_pData->m_Pieces)

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRSepPiece::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_sName << m_nKind << m_nCount << m_dValue1 << m_dValue2 << m_dValue3 << m_sNote;
    if (v >= kVerPieceFourthMeasure) ar << m_dValue4;
    if (v >= kVerPieceGroup) ar << m_nGroup;
    return;
  }
  ar >> m_sName >> m_nKind >> m_nCount >> m_dValue1 >> m_dValue2 >> m_dValue3 >> m_sNote;
  if (v >= kVerPieceFourthMeasure)
    ar >> m_dValue4;
  else
    m_dValue4 = m_dValue3;
  if (v >= kVerPieceGroup) ar >> m_nGroup;
}
