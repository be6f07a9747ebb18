// CRRoofPlaneIndex: a roof plane, one of its surfaces or one of its limit
// lines named by position, for references that must survive saving.
#pragma once

#include "model/meas_obj.h"

class CRRoofPlaneIndex : public CRIndex {
  DECLARE_SERIAL(CRRoofPlaneIndex)

 public:
  CRRoofPlaneIndex() = default;
  CRRoofPlaneIndex(short nPlane, short nSurface, short nLine)
      : m_nPlane(nPlane), m_nSurface(nSurface), m_nLine(nLine) {}

  void vSet(short nPlane, short nSurface, short nLine) {
    m_nPlane = nPlane;
    m_nSurface = nSurface;
    m_nLine = nLine;
  }
  bool bIsEmpty() const { return m_nPlane < 0; }
  // Three 16-bit values; the base's two are not stored. Reading takes the
  // archive's document as the one named.
  void Serialize(CArchive& ar) override;
  // The plane, surface or limit line in the index's document (m_pDoc); null without one.
  CRObject* pGetObject() const override;
  BOOL bIsValid() const override { return 2; }

  short m_nPlane = -1;
  short m_nSurface = -1;
  short m_nLine = -1;
};
