#include "dialogs/noggin_dlg.h"

#include <QFormLayout>
#include <QVBoxLayout>

#include "dialogs/bracing_strings.h"
#include "dialogs/dlg_util.h"
#include "platform/messages.h"
#include "widgets/parsed_edit.h"

using dlgutil::Text;

namespace {
constexpr WORD kDistanceStyle = 161;
constexpr int kDecimals = 2;
}  // namespace

CRNogginDlg::CRNogginDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pFields{dlgutil::pNumberField(this, kIdFirst, kDistanceStyle),
                dlgutil::pNumberField(this, kIdLast, kDistanceStyle),
                dlgutil::pNumberField(this, kIdSpacing, kDistanceStyle)} {
  setWindowTitle(Text(bracestr::kNogginCaption, "Noggins"));
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(bracestr::kNogginFirst, "First noggin from the start:"), m_pFields[0]);
  pForm->addRow(Text(bracestr::kNogginLast, "Last noggin from the end:"), m_pFields[1]);
  pForm->addRow(Text(bracestr::kNogginSpacing, "Spacing:"), m_pFields[2]);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRNogginDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  m_pFields[0]->vSetValue(m_dFirst, kDecimals);
  m_pFields[1]->vSetValue(m_dLast, kDecimals);
  m_pFields[2]->vSetValue(m_dSpacing, kDecimals);
  return TRUE;
}

void CRNogginDlg::OnOK() {
  double values[3] = {m_dFirst, m_dLast, m_dSpacing};
  for (int i = 0; i < 3; ++i) {
    double d = 0;
    if (m_pFields[i]->bGetValue(d)) values[i] = d;
  }
  // Noggins need a spacing to step by: the dialog stays open until it has one.
  if (!(values[2] > 0)) {
    nMessageBox(bracestr::kNogginSpacingInvalid, MB_OK | MB_ICONWARNING);
    return;
  }
  m_dFirst = values[0];
  m_dLast = values[1];
  m_dSpacing = values[2];
  EndDialog(IDOK);
}
