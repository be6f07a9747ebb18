/*
 * Asks a question with Yes, No, Cancel and two option boxes, and remembers the answers. The
 * constructor finds out which boxes apply and loads the INI key names for the job kind; DoModal
 * then either answers IDNO at once or runs the base dialog. OnInitDialog sets the controls from
 * the stored values, and OnOK and OnNo store the new ones before they end the dialog. Other
 * commands, Cancel among them, go to the base class.
 */
#include "widgets/confirm_dlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/truss_main_types.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/host.h"
#include "widgets/qt_text.h"
#include "widgets/widget_link.h"

namespace {

CString sIniPath() { return GetAppIniNames().m_sIniPath; }

}  // namespace

CRConfirmDlg::CRConfirmDlg(CDocument* pProject, const std::vector<CRConfirmTruss>& trusses, int nKind, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pProject(pProject), m_nKind(nKind) {
  // One matching truss is enough to enable a box, and the search stops when both are found.
  for (const CRConfirmTruss& t : trusses) {
    if (t.nMainType == kMainTypeInfill) m_bOptionA = true;
    if (t.nMainType == kMainTypeCommon && t.nSubType == 4) m_bOptionB = true;
    if (m_bOptionA && m_bOptionB) break;
  }
  // The three id ranges lie 5 apart, so a kind must stay below 5 or its keys run into the next
  // range. Kind 2 uses 61992, 61987 and 61982.
  m_sKeyA = sLoadString(kIdsConfirmKeyOptionA + nKind);
  m_sKeyB = sLoadString(kIdsConfirmKeyOptionB + nKind);
  m_sKeyC = sLoadString(kIdsConfirmKeyNo + nKind);
  // Read here and not in OnInitDialog, so nGetDefaultNo() answers before the dialog has run.
  m_nDefaultNo = nGetIniInt("Confirm", m_sKeyC.c_str(), 0, sIniPath().c_str());

  auto* pLayout = new QVBoxLayout(this);
  m_pQuestion = new QLabel(this);
  m_pQuestion->setWordWrap(true);
  m_pOptionA = new QCheckBox(this);
  m_pOptionB = new QCheckBox(this);
  vSetDlgCtrlId(m_pQuestion, kIdQuestion);
  vSetDlgCtrlId(m_pOptionA, kIdOptionA);
  vSetDlgCtrlId(m_pOptionB, kIdOptionB);
  // The keys name the stored states; the boxes say what they apply to.
  m_pOptionA->setText(QText(sLoadString(kIdsConfirmLabelA)));
  m_pOptionB->setText(QText(sLoadString(kIdsConfirmLabelB)));
  pLayout->addWidget(m_pQuestion);
  pLayout->addWidget(m_pOptionA);
  pLayout->addWidget(m_pOptionB);
  auto* pButtons = new QHBoxLayout;
  pButtons->addStretch();
  m_pYes = static_cast<QPushButton*>(pAddButton(IDYES, sButtonText(kIdsButtonYes), this));
  m_pNo = static_cast<QPushButton*>(pAddButton(IDNO, sButtonText(kIdsButtonNo), this));
  pButtons->addWidget(m_pYes);
  pButtons->addWidget(m_pNo);
  pButtons->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), this));
  pLayout->addLayout(pButtons);
}

int CRConfirmDlg::nOptionFlag(int nKind) {
  switch (nKind) {
    case 0:
      return 8;
    case 1:
      return 2;
    // Kind 2 and any value not listed share flag 1.
    default:
      return 1;
  }
}

int CRConfirmDlg::DoModal() {
  if (!bWidgetOption(nOptionFlag(m_nKind))) return IDNO;
  return CRDialog::DoModal();
}

BOOL CRConfirmDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  SetWindowText(sLoadString(kIdsAppTitle));
  m_pQuestion->setText(QText(sLoadString(kIdsConfirmQuestion)));
  // A missing key reads as 1, so a box starts ticked until a Yes has stored otherwise.
  m_pOptionA->setChecked(nGetIniInt("Confirm", m_sKeyA.c_str(), 1, sIniPath().c_str()) != 0);
  m_pOptionB->setChecked(nGetIniInt("Confirm", m_sKeyB.c_str(), 1, sIniPath().c_str()) != 0);
  // A box that does not apply is greyed but keeps its stored tick; OnOK then writes the same value
  // back.
  m_pOptionA->setEnabled(m_bOptionA);
  m_pOptionB->setEnabled(m_bOptionB);
  QPushButton* pDefault = m_nDefaultNo == 1 ? m_pNo : m_pYes;
  QPushButton* pOther = m_nDefaultNo == 1 ? m_pYes : m_pNo;
  // The other button also loses its auto-default property, since Qt makes an auto-default button
  // the default when it gets the focus.
  pOther->setDefault(false);
  pOther->setAutoDefault(false);
  pDefault->setAutoDefault(true);
  pDefault->setDefault(true);
  pDefault->setFocus();
  return FALSE;
}

BOOL CRConfirmDlg::OnCommand(int nId) {
  // Yes ends through OnOK, so callers of DoModal receive IDOK and not IDYES.
  if (nId == IDYES) {
    OnOK();
    return TRUE;
  }
  if (nId == IDNO) {
    OnNo();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CRConfirmDlg::OnOK() {
  // Box B comes first in the project file: A ticked and B clear is written as "0,1".
  const int nA = m_pOptionA->isChecked() ? 1 : 0;
  const int nB = m_pOptionB->isChecked() ? 1 : 0;
  const CString folder = m_pProject ? DocServices().sGetProjectDir(m_pProject) : CString();
  // Without a project there is no design settings file to write into.
  if (!folder.IsEmpty())
    bWriteIniString("General", "Confirm", CString::Formatted("%i,%i", nB, nA).c_str(),
                    (folder + "\\general.kbi").c_str());
  // Yes clears the mark left by an earlier No, so Yes is the default button next time.
  bWriteIniInt("Confirm", m_sKeyC.c_str(), 0, sIniPath().c_str());
  bWriteIniInt("Confirm", m_sKeyA.c_str(), nA, sIniPath().c_str());
  bWriteIniInt("Confirm", m_sKeyB.c_str(), nB, sIniPath().c_str());
  EndDialog(IDOK);
}

// Stores only the answer; changes made to the two boxes are not written.
void CRConfirmDlg::OnNo() {
  bWriteIniInt("Confirm", m_sKeyC.c_str(), 1, sIniPath().c_str());
  UpdateData(TRUE);
  EndDialog(IDNO);
}

LRESULT CRConfirmDlg::OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) {
  if (nMessage == kMsgRepaint) {
    update();
    return 0;
  }
  return CRDialog::OnUserMessage(nMessage, wParam, lParam);
}
