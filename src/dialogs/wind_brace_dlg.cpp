/*
 * Lets the user edit one set of wind-bracing values held in m_values. The constructor builds and
 * connects the controls, OnInitDialog fills them from m_values, and OnOK reads them back there for
 * the caller. A number that cannot be read keeps its former value instead of blocking OK. A change
 * of count or kind runs vApplyRules, which greys out what the choice does not use.
 */
#include "dialogs/wind_brace_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/bracing_strings.h"
#include "dialogs/dlg_util.h"
#include "model/command_ids.h"
#include "util/format.h"
#include "widgets/menus.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

QString WindBraceDlgFormatted(double d) { return ToQ(sFormatNumber(d, 2)); }

// The field read as a decimal number; the fallback when empty or unreadable.
double dRead(const QLineEdit* p, double dFallback) {
  bool bOk = false;
  // A decimal comma counts as a point, so 1,5 reads as 1.5. Thousands separators are not
  // understood: 1,234.5 turns into 1.234.5, fails to parse and gives the fallback.
  const double d = p->text().trimmed().replace(',', '.').toDouble(&bOk);
  return bOk ? d : dFallback;
}

}  // namespace

CRWindBraceDlg::CRWindBraceDlg(const CRWindBraceValues& values, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_values(values),
      m_pCount(new QLineEdit(this)),
      m_pKind(new QComboBox(this)),
      m_pRidgeGap(new QLineEdit(this)),
      m_pWallMargin(new QLineEdit(this)),
      m_pStrutOffset(new QLineEdit(this)),
      m_pSingleBay(new QCheckBox(
          Text(bracestr::kWindSingleBay, "Braces from the first and last truss to the middle bay"), this)) {
  vSetDlgCtrlId(m_pCount, kIdCount);
  vSetDlgCtrlId(m_pKind, kIdKind);
  vSetDlgCtrlId(m_pRidgeGap, kIdRidgeGap);
  vSetDlgCtrlId(m_pWallMargin, kIdWallMargin);
  vSetDlgCtrlId(m_pStrutOffset, kIdStrutOffset);
  vSetDlgCtrlId(m_pSingleBay, kIdSingleBay);
  auto* pPreferences = pAddButton(kIdPreferences, FromQ(Text(bracestr::kWindPreferences, "Preferences...")), this);
  vSetDlgCtrlId(pPreferences, kIdPreferences);
  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(bracestr::kWindCount, "Braced bays per run:", m_pCount);
  row(bracestr::kWindKind, "Members:", m_pKind);
  row(bracestr::kWindRidgeGap, "Ridge gap:", m_pRidgeGap);
  row(bracestr::kWindWallMargin, "Wall margin:", m_pWallMargin);
  row(bracestr::kWindStrutOffset, "Strut offset:", m_pStrutOffset);
  pGrid->addWidget(m_pSingleBay, row.nRow++, 0, 1, 2);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  pMain->addLayout(pOkCancelRow({pPreferences}));
  // Connected before OnInitDialog fills the fields, so filling them already runs the rules. That
  // is harmless because vApplyRules only reads controls and sets their enabled state.
  connect(m_pCount, &QLineEdit::textChanged, this, [this] { OnCountChange(); });
  connect(m_pKind, &QComboBox::currentIndexChanged, this, [this](int) { OnKindChange(); });
}

BOOL CRWindBraceDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  const CString sTitle = sGetMenuText(ID_WIND_BRACING, 0, 0);
  setWindowTitle(sTitle.IsEmpty() ? Text(bracestr::kWindCaption, "Wind bracing") : ToQ(sTitle));
  dlgutil::vAddCatalogueItems(
      m_pKind, bracestr::kWindKinds,
      "Spacers, face struts at the ridge and web struts|One face strut over the whole face|Both");
  if (QWidget* p = GetDlgItem(kIdPreferences)) p->hide();
  m_pCount->setText(QString::number(m_values.nCount));
  // The items must be in the list by now, since the kind is checked against their number. A kind
  // outside the list shows the first item.
  m_pKind->setCurrentIndex(m_values.nKind >= 0 && m_values.nKind < m_pKind->count() ? m_values.nKind : 0);
  m_pRidgeGap->setText(WindBraceDlgFormatted(m_values.dRidgeGap));
  m_pWallMargin->setText(WindBraceDlgFormatted(m_values.dWallMargin));
  m_pStrutOffset->setText(WindBraceDlgFormatted(m_values.dStrutOffset));
  m_pSingleBay->setChecked(m_values.bSingleBayBraces);
  // Still needed after the handlers above, because setting what a control already holds sends no
  // signal.
  vApplyRules();
  return TRUE;
}

void CRWindBraceDlg::vApplyRules() {
  const int nKind = m_pKind->currentIndex();
  bool bOk = false;
  const int nCount = m_pCount->text().trimmed().toInt(&bOk);
  m_pRidgeGap->setEnabled(nKind != 1);
  m_pStrutOffset->setEnabled(nKind != 1);
  // Needs a readable count of exactly 1, so an empty or non-numeric count greys the box. Its tick
  // is kept meanwhile.
  m_pSingleBay->setEnabled(bOk && nCount == 1 && nKind != 1);
}

void CRWindBraceDlg::OnCountChange() { vApplyRules(); }

void CRWindBraceDlg::OnKindChange() { vApplyRules(); }

void CRWindBraceDlg::OnOK() {
  bool bOk = false;
  const int nCount = m_pCount->text().trimmed().toInt(&bOk);
  // A field that holds no whole number keeps the last value.
  if (bOk) m_values.nCount = nCount;
  m_values.nKind = m_pKind->currentIndex() >= 0 ? m_pKind->currentIndex() : m_values.nKind;
  // Greyed fields are read as well, so what they hold is kept under a kind that does not use them.
  m_values.dRidgeGap = dRead(m_pRidgeGap, m_values.dRidgeGap);
  m_values.dWallMargin = dRead(m_pWallMargin, m_values.dWallMargin);
  m_values.dStrutOffset = dRead(m_pStrutOffset, m_values.dStrutOffset);
  m_values.bSingleBayBraces = m_pSingleBay->isChecked();
  CRDialog::OnOK();
}
