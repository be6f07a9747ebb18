#include "annotation/module_line.h"

#include "annotation/draw_object.h"
#include "document/vogdoc.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRModuleLine, CRLine, 1)
IMPLEMENT_SERIAL(CRModuleLineSettings, CObject, 1)

IMPLEMENT_DOC_RECORD(CRModuleLineSettings, pGetModuleLineSettings, m_pData->m_ModuleLineSettings)

void CRModuleLine::Serialize(CArchive& ar) {
  CRLine::Serialize(ar);
  if (ar.IsStoring())
    ar << m_sLabel;
  else
    ar >> m_sLabel;
  drawobj::vSerializeBool32(ar, m_bLabelStart);
  drawobj::vSerializeBool32(ar, m_bLabelEnd);
  // Both directions keep to the gate, so that every version read can be written.
  if (ar.nGetVersion() >= kVerModuleLineAutoLabel) drawobj::vSerializeBool32(ar, m_bAutoLabel);
}

void CRModuleLineSettings::Serialize(CArchive& ar) {
  drawobj::vSerializeBool32(ar, bAutoLabel);
  drawobj::vSerializeBool32(ar, bMainLetters);
  drawobj::vSerializeBool32(ar, bMainAscending);
  drawobj::vSerializeBool32(ar, bCrossAscending);
  if (ar.IsStoring()) {
    ar << nMainLabelEnds << nCrossLabelEnds << dTextHeight << sFontName << dMainAngle << nLineType << nThickness
       << sFirstLetter << sFirstNumber;
  } else {
    ar >> nMainLabelEnds >> nCrossLabelEnds >> dTextHeight >> sFontName >> dMainAngle >> nLineType >> nThickness >>
        sFirstLetter >> sFirstNumber;
  }
}
