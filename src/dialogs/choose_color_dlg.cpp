/*
 * Runs a modal dialog over a set of print-colour records. The constructor hands the record
 * pointers to the base class and lays out controls the base already owns, OnInitDialog adds the
 * caption, and bChoosePrintColors waits for the result.
 */
#include "dialogs/choose_color_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "widgets/colour_btn.h"
#include "widgets/menus.h"

CRChooseColorDlg::CRChooseColorDlg(const std::vector<CRPrintColor*>& colors, QWidget* pParent)
    : CRPrintColorDlg(kTemplate, pParent) {
  // Only the pointers are copied, so the records must outlive the dialog.
  m_aPrintColors = colors;
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(m_pOwnColour, 0, 0);
  pGrid->addWidget(m_pColourButton, 0, 1);
  auto* pButtons = pOkCancelRow();
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pButtons);
}

BOOL CRChooseColorDlg::OnInitDialog() {
  CRPrintColorDlg::OnInitDialog();
  const CString sCaption = sGetMenuText(kCaptionCommand, 0, kCaptionMenu);
  // Without a menu text the title falls back to the dialog string.
  setWindowTitle(sCaption.IsEmpty() ? dlgutil::Text(dlgstr::kPrintColourCaption, "Print colour")
                                    : dlgutil::ToQ(sCaption));
  return TRUE;
}

bool bChoosePrintColors(const std::vector<CRPrintColor*>& colors) {
  CRChooseColorDlg dlg(colors, QApplication::activeWindow());
  return dlg.DoModal() == IDOK;
}
