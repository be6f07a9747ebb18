#include "dialogs/truss_sheet/truss_draw.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "dialogs/dlg_util.h"
#include "platform/qt/ddx.h"

CRTrussDraw::CRTrussDraw() : CRTrussPage(kTemplate) {
  vSetCaption("Drawing");
  auto* pForm = new QFormLayout(this);
  m_pDrawTexts = dlgutil::pCheckBox(this, kIdDrawTexts, 0, "Drawing texts");
  pForm->addRow(m_pDrawTexts);
  for (size_t i = 0; i < m_pTexts.size(); ++i) {
    m_pTexts[i] = new QLineEdit(this);
    const bool bDate = i == kDrawTextLines;
    vSetDlgCtrlId(m_pTexts[i], bDate ? kIdProdDate : kIdLine[i]);
    pForm->addRow(bDate ? QString("Production date") : QString("Line %1").arg(i + 1), m_pTexts[i]);
  }
  connect(m_pDrawTexts, &QCheckBox::stateChanged, this, [this](int) { vUpdateLines(); });
}

BOOL CRTrussDraw::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  m_start = DrawTextsOf(Trusses());
  for (size_t i = 0; i < m_pTexts.size(); ++i) m_pTexts[i]->setText(dlgutil::ToQ(m_start.texts[i]));
  dlgutil::vShowShared(m_pDrawTexts, m_start.bDrawTexts);
  vUpdateLines();
  return TRUE;
}

void CRTrussDraw::vUpdateLines() {
  const Qt::CheckState s = m_pDrawTexts->checkState();
  if (s == Qt::PartiallyChecked) return;
  for (size_t i = 0; i < kDrawTextLines; ++i) m_pTexts[i]->setEnabled(s == Qt::Checked);
}

CRDrawTexts CRTrussDraw::EditedTexts() const {
  CRDrawTexts v;
  for (size_t i = 0; i < m_pTexts.size(); ++i) v.texts[i] = dlgutil::FromQ(m_pTexts[i]->text());
  v.bDrawTexts = dlgutil::Determined(m_pDrawTexts);
  return v;
}

void CRTrussDraw::OnOK() {
  if (bWasOpened()) vApplyDrawTexts(m_start, EditedTexts(), Trusses(), SameMark());
  CRTrussPage::OnOK();
}
