// The roof surface's side of the roof-plane property sheet: the values it
// offers, the values it takes back, and the property operation that runs the
// sheet through the dialogs' interface.
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/edited_objects.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_services.h"
#include "roof/roof_surface.h"
#include "roof/surface_sheet_values.h"

// Carries values between the edited surfaces and one shared set of sheet values. nEditProperties
// lets the surfaces offer what they hold, runs the sheet and, once it is accepted, has them take
// the values back before roof and spaces are recalculated. A value that the sheet returns empty
// leaves the surface's field as it was.
void CRRoofSurface::vGetValues(CRSurfaceSheetValues& values) const {
  short nPlaneType = CRSurfaceSheetValues::kFixedPlaneType;
  // Without a parent, or with a parent of more than a few surfaces, the fixed type stays.
  if (m_pMyParent && m_pMyParent->bHasFewSurfaces()) nPlaneType = m_pMyParent->bIsCombined() ? 1 : 0;
  values.vOffer(nPlaneType, m_dPlaneAngle, m_dHeightBase1, m_bGetHeightP1 != 0, m_dHeightBase2, m_bGetHeightP2 != 0,
                m_bClipBaseLine == 0, m_bGetHeightTr != 0, m_dTextHeight, m_dSymbolSize);
  values.vOfferTopOffset(m_dTopOffset);
}

void CRRoofSurface::vSetValues(const CRSurfaceSheetValues& values) {
  if (auto b = values.PlaneType(); b && m_pMyParent) m_pMyParent->vSetCombined(*b);
  if (auto b = values.GetHeightP1()) m_bGetHeightP1 = *b;
  if (auto b = values.GetHeightP2()) m_bGetHeightP2 = *b;
  // The sheet shows the opposite of the stored flag.
  if (auto b = values.ClipBaseLine()) m_bClipBaseLine = !*b;
  if (auto b = values.GetHeightTr()) m_bGetHeightTr = *b;
  if (auto d = values.PlaneAngle()) m_dPlaneAngle = *d;
  if (auto d = values.Height1()) m_dHeightBase1 = *d;
  if (auto d = values.Height2()) m_dHeightBase2 = *d;
  if (auto d = values.TextHeight()) m_dTextHeight = *d;
  if (auto d = values.SymbolSize()) m_dSymbolSize = *d;
  if (auto d = values.TopOffset()) m_dTopOffset = *d;
  // The offset comes after the absolute heights and adds to them: 2500 with an offset of 100 gives
  // 2600. Where no height was given, it raises the old one.
  m_dHeightBase1 += values.dGetHeightOffset();
  m_dHeightBase2 += values.dGetHeightOffset();
}

int CRRoofSurface::nEditProperties(CObArray* pSel, bool bFollowHeight) {
  auto* pDialogs = TRService<CRRoofDialogServices>::Get();
  // Throwing keeps a missing sheet apart from a cancelled one, which returns FALSE.
  if (!pDialogs) throw CNotSupportedException("the roof-plane property sheet is not installed");
  CRSurfaceSheetValues values;
  values.vClearOffset();
  values.vReset();
  CObArray surfaces;
  vGetEditedObjects(this, pSel, surfaces);
  for (CObject* p : surfaces) static_cast<CRRoofSurface*>(p)->vGetValues(values);
  // Leaving here means that no surface has been changed yet.
  if (!pDialogs->bRunSurfaceSheet(pGetProject(), values, surfaces, bFollowHeight)) return FALSE;
  for (CObject* p : surfaces) static_cast<CRRoofSurface*>(p)->vSetValues(values);
  m_bUserHeights = 1;
  if (CVogDoc* pDoc = pGetProject()) {
    pDoc->vRecalc(kRecalcRoof);
    pDoc->vRecalc(kRecalcSpaces);
  }
  return TRUE;
}
