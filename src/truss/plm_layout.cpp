/*
 * Copies, saves and loads the settings of the grid printout. Serialize handles both directions,
 * with the archive's version deciding which parts are read, and passes lists from older files
 * through vConvertOldList.
 */
#include "truss/plm_layout.h"

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/version_gates.h"
#include "platform/archive.h"

IMPLEMENT_DYNCREATE(CRPlmLayout, CObject)

CRPlmLayout& CRPlmLayout::operator=(const CRPlmLayout& o) {
  // Without this test, self-assignment would empty the lists before copying them.
  if (this == &o) return *this;
  m_nRows = o.m_nRows;
  m_nColumns = o.m_nColumns;
  m_nBlockRows = o.m_nBlockRows;
  m_nBlockColumns = o.m_nBlockColumns;
  m_nPlaneRows = o.m_nPlaneRows;
  m_nPlaneColumns = o.m_nPlaneColumns;
  m_bBlock = o.m_bBlock;
  m_bPlane = o.m_bPlane;
  m_sText = o.m_sText;
  m_sText2 = o.m_sText2;
  m_asOrder.RemoveAll();
  m_asOrder.Append(o.m_asOrder);
  m_asOrder2.RemoveAll();
  m_asOrder2.Append(o.m_asOrder2);
  return *this;
}

void CRPlmLayout::vConvertOldList(CStringArray& list) {
  for (int i = 0; i < list.GetSize(); ++i) {
    CString s = list[i];
    // This must come first, or the separators written by the next step would be turned too: "a?b,
    // c" becomes "a¤b?c".
    s.Replace("?", "\xC2\xA4");  // the currency sign of code page 1252 (164)
    s.Replace(", ", "?");
    list[i] = s;
  }
}

void CRPlmLayout::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  // The order of this array is the order in the file, for saving and loading alike.
  int* numbers[] = {&m_nRows,      &m_nColumns,      &m_nBlockRows, &m_nBlockColumns,
                    &m_nPlaneRows, &m_nPlaneColumns, &m_bBlock,     &m_bPlane};
  if (ar.IsStoring()) {
    for (int* p : numbers) ar << *p;
    // Every version the program writes holds both texts.
    ar << m_sText << m_sText2;
    m_asOrder.Serialize(ar);
    if (v >= kVerPlmOrder2) m_asOrder2.Serialize(ar);
    return;
  }
  for (int* p : numbers) ar >> *p;
  // A file too old to hold a text leaves that member as it was.
  if (v >= 243) ar >> m_sText;
  if (v >= 247) ar >> m_sText2;
  m_asOrder.Serialize(ar);
  if (v >= kVerPlmOrder2) m_asOrder2.Serialize(ar);
  if (v < 366) {
    vConvertOldList(m_asOrder);
    vConvertOldList(m_asOrder2);
  }
}

CRPlmLayout* pGetPlmLayout(CVogDoc& doc) { return doc.m_pData->m_ProdList.pAs<CRPlmLayout>(); }
