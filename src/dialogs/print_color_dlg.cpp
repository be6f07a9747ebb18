/*
 * Lets one dialog edit the print colours of several objects together. The free functions reduce
 * the list to one shown state and one shown colour, and write the user's choice back to every
 * entry. m_aPrintColors must be filled before OnInitDialog runs, and its pointers are borrowed, so
 * the colours must stay alive until OnOK has written them.
 */
#include "dialogs/print_color_dlg.h"

#include <QCheckBox>

#include "dialogs/attr_controls.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "model/object.h"
#include "model/print_color.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"

// Null entries and objects of other classes fail the cast and are skipped. The vector is not
// cleared first, so several calls can gather into one list.
void vCollectDrawAttrs(const CObArray& objects, std::vector<CRPrintColor*>& colors) {
  for (CObject* p : objects)
    if (auto* pObj = dynamic_cast<CRObject*>(p))
      if (CRPrintColor* pColor = pObj->pPrintColor()) colors.push_back(pColor);
}

int nSharedOwnColourState(const std::vector<CRPrintColor*>& colors) {
  if (colors.empty()) return 0;
  const bool bFirst = colors.front()->bGetOwnColor();
  for (const CRPrintColor* p : colors)
    if (p->bGetOwnColor() != bFirst) return 2;
  return bFirst ? 1 : 0;
}

// Black is also returned when all of them are black, so the result alone does not tell whether the
// colours differ.
COLORREF nSharedPrintColour(const std::vector<CRPrintColor*>& colors, COLORREF nNone) {
  if (colors.empty()) return nNone;
  const COLORREF nFirst = colors.front()->nGetColor();
  for (const CRPrintColor* p : colors)
    if (p->nGetColor() != nFirst) return RGB(0, 0, 0);
  return nFirst;
}

// Flag and colour are independent: with state 2 and a chosen colour, every entry gets the colour
// and keeps its own flag.
void vApplyPrintColors(int nCheck, std::optional<COLORREF> chosen, const std::vector<CRPrintColor*>& colors) {
  for (CRPrintColor* p : colors) {
    if (nCheck == 0 || nCheck == 1) p->vSetOwnColor(nCheck == 1);
    if (chosen) p->vSetColor(*chosen);
  }
}

CRPrintColorDlg::CRPrintColorDlg(UINT nIDTemplate, QWidget* pParent)
    : CRDialog(nIDTemplate, pParent),
      m_pOwnColour(new QCheckBox(dlgutil::Text(dlgstr::kOwnColour, "Own colour"), this)),
      m_pColourButton(new CColorBtn(this)) {
  vWatchColourChoice(m_pColourButton, &m_bColourChosen);
  vSetDlgCtrlId(m_pOwnColour, kIdOwnColour);
  vSetDlgCtrlId(m_pColourButton, kIdColourButton);
  connect(m_pOwnColour, &QCheckBox::stateChanged, this,
          [this](int nState) { m_pColourButton->setEnabled(nState == Qt::Checked); });
}

BOOL CRPrintColorDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  const int nState = nSharedOwnColourState(m_aPrintColors);
  dlgutil::vShowShared(m_pOwnColour, nState == 2 ? std::nullopt : std::optional<bool>(nState == 1));
  m_pColourButton->m_color = nSharedPrintColour(m_aPrintColors, m_pColourButton->m_color);
  // Set directly, because stateChanged is only sent on a change: a box that stays unchecked would
  // leave the button enabled.
  m_pColourButton->setEnabled(m_pOwnColour->checkState() == Qt::Checked);
  return TRUE;
}

void CRPrintColorDlg::OnOK() {
  const std::optional<bool> own = dlgutil::Determined(m_pOwnColour);
  const int nCheck = own ? (*own ? 1 : 0) : 2;
  // Without a choice by the user no colour is written; otherwise the black shown for differing
  // colours would overwrite them all.
  const std::optional<COLORREF> chosen =
      m_bColourChosen ? std::optional<COLORREF>(m_pColourButton->m_color) : std::nullopt;
  vApplyPrintColors(nCheck, chosen, m_aPrintColors);
  EndDialog(IDOK);
}
