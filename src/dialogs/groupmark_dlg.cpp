/*
 * Edits the label orientation shared by a set of group marks in a single combo box, which opens on
 * the common value or blank and is written back on OK only when an entry is chosen.
 */
#include "dialogs/groupmark_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

#include "annotation/groupmark.h"
#include "dialogs/dlg_util.h"
#include "platform/messages.h"
#include "widgets/control_utils.h"

using dlgutil::Text;

namespace {

// The label's caption in the dialog.
constexpr UINT kIdsOrientationLabel = 64359;
// Orientations 0 to 3.
constexpr int kOrientations = 4;

}  // namespace

CRGroupmarkDlg::CRGroupmarkDlg(const CObArray& marks, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pOrientation(new QComboBox(this)) {
  m_marks.Copy(marks);
  vSetDlgCtrlId(m_pOrientation, kIdOrientation);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(kIdsOrientationLabel, "&Label:"), m_pOrientation);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRGroupmarkDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  vFillComboFromStrings(kIdsOrientations, m_pOrientation, true, false, false);
  // -1 stands for no common value. Once two marks differ it stays that way: orientations 2, 0, 2
  // give 2, then -1, and the last 2 no longer matches.
  int nShared = -1;
  for (int i = 0; i < m_marks.GetSize(); ++i) {
    const int n = static_cast<CRGroupmark*>(m_marks[i])->nGetOrientation();
    if (i == 0)
      nShared = n;
    else if (n != nShared)
      nShared = -1;
  }
  m_pOrientation->setCurrentIndex(nShared >= 0 && nShared < m_pOrientation->count() ? nShared : -1);
  return TRUE;
}

void CRGroupmarkDlg::OnOK() {
  const int n = m_pOrientation->currentIndex();
  // A blank combo gives -1, so OK then leaves differing marks as they are.
  if (n >= 0 && n < kOrientations)
    for (int i = 0; i < m_marks.GetSize(); ++i) static_cast<CRGroupmark*>(m_marks[i])->vSetOrientation(n);
  EndDialog(IDOK);
}
