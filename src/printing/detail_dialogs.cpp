/*
 * Runs three modal dialogs on values the caller passes by reference. Scale, view level, current
 * layer and the all-layers flag are written back only after OK, while the show mode and the layers
 * themselves go to the dialogs by pointer.
 */
#include "printing/detail_dialogs.h"

#include "dialogs/detail_dlgs.h"
#include "dialogs/layer_dlg.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "views/draw_alt.h"
#include "widgets/menus.h"
#include "widgets/prop_sheet.h"

bool CRDetailDialogs::bAskScale(double& dScale) {
  CRScaleDlg dlg(sGetMenuText(ID_DETAIL_SCALE, 0, kDetailMenu), dScale);
  if (dlg.DoModal() != IDOK) return false;
  dScale = dlg.m_dScale;
  return true;
}

bool CRDetailDialogs::bEditShowMode(CVogDoc& doc, CRShowMode& showMode, bool& bChanged) {
  CRPropertySheet sheet(sGetMenuText(ID_DETAIL_DISPLAY_SETTINGS, 0, kDetailMenu));
  CRShowPage page(&showMode, doc.pGetCommon());
  // The view level is carried by a member of the page, so it is copied in here and stored back
  // after OK.
  page.m_nLevel = showMode.nGetValue(SHOW_VIEW_LEVEL);
  sheet.nAddPage(&page, 0);
  if (sheet.DoModal() != IDOK) return false;
  showMode.vSetValue(SHOW_VIEW_LEVEL, page.m_nLevel);
  bChanged = page.bChanged;
  return true;
}

bool CRDetailDialogs::bEditLayers(CVogDoc& doc, CRLayers& layers, int& nCurrentLayer, bool& bAllLayers) {
  CRLayerDlg sheet(&doc, &layers, nCurrentLayer, bAllLayers);
  if (sheet.DoModal() != IDOK) return false;
  nCurrentLayer = sheet.m_nCurrentLayer;
  bAllLayers = sheet.m_bAllLayers;
  return true;
}
