/*
 * Merges the values offered by several roof surfaces into one record, so that a property has a
 * value only where the surfaces agree. Each value starts unset, takes the first offer and turns to
 * differing at the first offer that disagrees; it then stays so until the next reset or until a
 * setter gives it a new value.
 */
#include "roof/surface_sheet_values.h"

#include <cmath>
#include <utility>

namespace {

void vMergeReal(double& dKept, short& nState, double dOffered, double dTolerance) {
  if (nState == CRSurfaceSheetValues::kDiffering) return;
  if (nState == CRSurfaceSheetValues::kUnset) {
    dKept = dOffered;
    nState = CRSurfaceSheetValues::kGiven;
  } else if (std::fabs(dOffered - dKept) > dTolerance) {
    nState = CRSurfaceSheetValues::kDiffering;
  }
}

void vMergeFlag(short& nKept, short nOffered) {
  if (nKept == CRSurfaceSheetValues::kDiffering) return;
  if (nKept == CRSurfaceSheetValues::kUnset)
    nKept = nOffered;
  else if (nKept != nOffered)
    nKept = CRSurfaceSheetValues::kDiffering;
}

}  // namespace

void CRSurfaceSheetValues::vReset() {
  m_nPlaneType = m_nGetHeightP1 = m_nGetHeightP2 = m_nClipBaseLine = m_nGetHeightTr = kUnset;
  for (auto [pValue, pState] :
       {std::pair{&m_dPlaneAngle, &m_nPlaneAngleState}, std::pair{&m_dHeight1, &m_nHeight1State},
        std::pair{&m_dHeight2, &m_nHeight2State}, std::pair{&m_dTopOffset, &m_nTopOffsetState},
        std::pair{&m_dTextHeight, &m_nTextHeightState}, std::pair{&m_dSymbolSize, &m_nSymbolSizeState}}) {
    *pValue = 0;
    *pState = kUnset;
  }
}

// A plane type already differing is not turned into the fixed one: offers 0, 1, 4 end as 3, while
// 0, 4, 1 end as 4. PlaneType() answers nothing in both cases.
void CRSurfaceSheetValues::vOffer(short nPlaneType, double dPitch, double dHeight1, bool bGetHeightP1, double dHeight2,
                                  bool bGetHeightP2, bool bClip, bool bGetHeightTr, double dTextHeight,
                                  double dSymbolSize) {
  // A plane that may not change its type keeps the whole selection from changing it.
  if (m_nPlaneType != kDiffering && (nPlaneType == kFixedPlaneType || m_nPlaneType == kFixedPlaneType))
    m_nPlaneType = kFixedPlaneType;
  else
    vMergeFlag(m_nPlaneType, nPlaneType);
  vMergeReal(m_dPlaneAngle, m_nPlaneAngleState, dPitch, 0.0005);
  vMergeReal(m_dHeight1, m_nHeight1State, dHeight1, 0.5);
  vMergeFlag(m_nGetHeightP1, bGetHeightP1 ? 1 : 0);
  vMergeReal(m_dHeight2, m_nHeight2State, dHeight2, 0.5);
  vMergeFlag(m_nGetHeightP2, bGetHeightP2 ? 1 : 0);
  vMergeFlag(m_nClipBaseLine, bClip ? 1 : 0);
  vMergeFlag(m_nGetHeightTr, bGetHeightTr ? 1 : 0);
  vMergeReal(m_dTextHeight, m_nTextHeightState, dTextHeight, 0.1);
  vMergeReal(m_dSymbolSize, m_nSymbolSizeState, dSymbolSize, 0.1);
}

void CRSurfaceSheetValues::vOfferTopOffset(double dTopOffset) {
  vMergeReal(m_dTopOffset, m_nTopOffsetState, dTopOffset, 0.1);
}
