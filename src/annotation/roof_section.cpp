#include "annotation/roof_section.h"

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRRoofSection, CRLine, 1)
IMPLEMENT_SERIAL(CRRoofSectionSettings, CObject, 1)

IMPLEMENT_DOC_RECORD(CRRoofSectionSettings, pGetRoofSectionSettings, m_pData->m_RoofSectionSettings)

CRRoofSection::CRRoofSection() {
  CVogDoc* pDoc = pGetCurrentDoc();
  const CRRoofSectionSettings* pSettings = pDoc ? pDoc->pGetRoofSectionSettings() : nullptr;
  if (!pSettings) return;
  m_nMarkStyle = pSettings->nMarkStyle;
  m_dMarkSize = pSettings->dMarkSize;
  m_Limits.bUpper = pSettings->bUpperLimit;
  m_Limits.bLower = pSettings->bLowerLimit;
  m_Limits.dUpper = pSettings->dUpperLimit;
  m_Limits.dLower = pSettings->dLowerLimit;
}

void CRRoofSection::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  CRLine::Serialize(ar);
  if (ar.IsStoring())
    ar << m_sName << m_nMarkStyle << m_dMarkSize;
  else
    ar >> m_sName >> m_nMarkStyle >> m_dMarkSize;
  drawobj::vSerializeBool32(ar, m_bMarkStart);
  drawobj::vSerializeBool32(ar, m_bMarkEnd);
  if (v < kVerSectionNoOldList) {
    // The old list is dropped. Writing such a version stores it empty, so
    // that the file reads back (and the older program reads it) in step.
    if (ar.IsStoring()) {
      ar << 0;
    } else {
      int n = 0;
      ar >> n;
      if (n < 0) ar.Fail(CArchiveException::badIndex, CString::Formatted("CRRoofSection: a list of %d values", n));
      ar.CheckCount(static_cast<ULONGLONG>(n), 4);
      for (int i = 0; i < n; ++i) {
        int nDropped = 0;
        ar >> nDropped;
      }
    }
  }
  if (v >= kVerSectionLimits) {
    drawobj::vSerializeBool32(ar, m_Limits.bUpper);
    drawobj::vSerializeBool32(ar, m_Limits.bLower);
    if (ar.IsStoring())
      ar << m_Limits.dUpper << m_Limits.dLower;
    else
      ar >> m_Limits.dUpper >> m_Limits.dLower;
  }
}

void CRRoofSectionSettings::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << dTextHeight << sFontName << nMarkStyle << dMarkSize << bUpperLimit << bLowerLimit << dUpperLimit
       << dLowerLimit << sName;
    if (ar.nGetVersion() >= kVerSectionSettingsLine) ar << nLineType << nThickness;
  } else {
    ar >> dTextHeight >> sFontName >> nMarkStyle >> dMarkSize >> bUpperLimit >> bLowerLimit >> dUpperLimit >>
        dLowerLimit >> sName;
    if (ar.nGetVersion() >= kVerSectionSettingsLine) ar >> nLineType >> nThickness;
  }
}
