#include "widgets/guide_dlg.h"

#include <QAbstractButton>
#include <QHBoxLayout>

bool bGuideShowsOkCancel(int nMode) { return !(nMode == 1 || nMode == 4 || nMode == 6); }

bool bGuideShowsGuideButtons(int nMode) { return !(nMode == 0 || nMode == 3 || nMode == 5); }

CGGuideDlg::CGGuideDlg(UINT nIDTemplate, QWidget* pParent) : CRDialog(nIDTemplate, pParent) {}

namespace {
// The six buttons of a guide dialog, left to right.
struct GuideButton {
  int nId;
  UINT nText;
};
constexpr GuideButton kButtons[] = {
    {kIdGuideBack, kIdsButtonBack},     {kIdGuideNext, kIdsButtonNext}, {kIdGuideFinish, kIdsButtonFinish},
    {kIdGuideCancel, kIdsButtonCancel}, {IDOK, kIdsButtonOk},           {IDCANCEL, kIdsButtonCancel}};
}  // namespace

QHBoxLayout* CGGuideDlg::pGuideButtonRow() {
  auto* pRow = new QHBoxLayout;
  pRow->addStretch(1);
  for (const GuideButton& b : kButtons) pRow->addWidget(pAddButton(b.nId, sButtonText(b.nText)));
  return pRow;
}

void CGGuideDlg::vAddGuideButtons() {
  const int nWidth = 85;
  const int nGap = 6;
  int x = width() - static_cast<int>(std::size(kButtons)) * (nWidth + nGap);
  for (const GuideButton& b : kButtons) {
    if (GetDlgItem(b.nId)) continue;
    QAbstractButton* pButton = pAddButton(b.nId, sButtonText(b.nText));
    pButton->setGeometry(x, height() - 34, nWidth, 26);
    vAnchorItem(b.nId, kAnchorRight | kAnchorBottom);
    x += nWidth + nGap;
  }
}

BOOL CGGuideDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_nEndCode = 0;
  const bool bOkCancel = bGuideShowsOkCancel(m_nMode);
  const bool bGuide = bGuideShowsGuideButtons(m_nMode);
  for (int nId : {kIdGuideCancel, kIdGuideBack, kIdGuideNext, kIdGuideFinish}) {
    if (QWidget* pButton = GetDlgItem(nId)) pButton->setVisible(bGuide);
  }
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL)}) {
    if (QWidget* pButton = GetDlgItem(nId)) pButton->setVisible(bOkCancel);
  }
  return TRUE;
}

BOOL CGGuideDlg::OnCommand(int nId) {
  const BOOL bHandled = bDispatch(nId);
  // A step refused by the dialog's own checks keeps it open: no end code yet,
  // so that a later Cancel is not read as the refused Next or Finish.
  if (bIsOpen()) m_nEndCode = 0;
  return bHandled;
}

BOOL CGGuideDlg::bDispatch(int nId) {
  switch (nId) {
    case kIdGuideNext:
      vOnGuideNext();
      return TRUE;
    case kIdGuideFinish:
      vOnGuideFinish();
      return TRUE;
    case kIdGuideBack:
      vOnGuideBack();
      return TRUE;
    case kIdGuideCancel:
      vOnGuideCancel();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

void CGGuideDlg::OnOK() {
  if (m_nEndCode == 0) m_nEndCode = IDOK;
  CRDialog::OnOK();
}

void CGGuideDlg::OnCancel() {
  if (m_nEndCode == 0) m_nEndCode = IDCANCEL;
  CRDialog::OnCancel();
}

void CGGuideDlg::vOnGuideNext() {
  m_nEndCode = kIdGuideNext;
  OnOK();
}

void CGGuideDlg::vOnGuideFinish() {
  m_nEndCode = kIdGuideFinish;
  OnOK();
}

void CGGuideDlg::vOnGuideBack() {
  m_nEndCode = kIdGuideBack;
  OnCancel();
}

void CGGuideDlg::vOnGuideCancel() {
  m_nEndCode = IDCANCEL;
  OnCancel();
}
