#include "dialogs/line_types_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "annotation/line_type.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "widgets/line_pickers.h"
#include "widgets/picture_btn.h"

using dlgutil::FromQ;
using dlgutil::Text;

namespace {

enum : UINT {
  IDS_LINE_KIND_DASHED = 64683,
  IDS_LINE_KIND_DASH_DOT = 64684,
  IDS_LINE_KIND_DASH_DOT_DOT = 64685,
  IDS_LINE_KIND_CONTINUOUS = 64686,
};
// The kind list's texts, in entry order.
constexpr UINT kKindTexts[] = {IDS_LINE_KIND_DASHED, IDS_LINE_KIND_DASH_DOT, IDS_LINE_KIND_DASH_DOT_DOT,
                               IDS_LINE_KIND_CONTINUOUS};

}  // namespace

CREditLineTypesDlg::CREditLineTypesDlg(CVogDoc& doc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pList(new CRLineTypeList(this)),
      m_pPicture(new CGPicture(this)),
      m_pKind(new QComboBox(this)) {
  m_pEdit = std::make_unique<CRLineTypeEdit>(doc);
  m_pList->vSetDocument(&doc);
  setWindowTitle(Text(dlgstr::kLineTypesCaption, "Line types"));

  vSetDlgCtrlId(m_pList, kIdList);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pKind, kIdKind);
  m_pList->setMinimumSize(180, 200);
  const int aEditIds[] = {kIdA, kIdB, kIdC};
  const int aLabelIds[] = {kIdLabelA, kIdLabelB, kIdLabelC};
  const UINT aLabelTexts[] = {dlgstr::kLineTypeA, dlgstr::kLineTypeB, dlgstr::kLineTypeC};
  const char* aLabelFallbacks[] = {"Dash:", "Gap:", "Dot:"};
  auto* pFields = new QGridLayout;
  pFields->addWidget(new QLabel(Text(dlgstr::kLineTypeKind, "Kind:"), this), 0, 0);
  pFields->addWidget(m_pKind, 0, 1);
  for (int i = 0; i < 3; ++i) {
    m_pLabels[i] = new QLabel(Text(aLabelTexts[i], aLabelFallbacks[i]), this);
    m_pNumbers[i] = new QLineEdit(this);
    vSetDlgCtrlId(m_pLabels[i], aLabelIds[i]);
    vSetDlgCtrlId(m_pNumbers[i], aEditIds[i]);
    pFields->addWidget(m_pLabels[i], i + 1, 0);
    pFields->addWidget(m_pNumbers[i], i + 1, 1);
    connect(m_pNumbers[i], &QLineEdit::textChanged, this, [this] { vApplyNumbers(); });
  }
  pFields->addWidget(m_pPicture, 4, 0, 1, 2, Qt::AlignCenter);
  pFields->setRowStretch(5, 1);

  auto* pListButtons = new QHBoxLayout;
  pListButtons->addWidget(pAddButton(kIdNew, FromQ(Text(dlgstr::kLineTypeNew, "&New"))));
  pListButtons->addWidget(pAddButton(kIdDelete, FromQ(Text(dlgstr::kLineTypeDelete, "&Delete"))));
  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pList);
  pLeft->addLayout(pListButtons);

  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft);
  pTop->addLayout(pFields);
  auto* pButtons = pOkCancelRow();
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pTop);
  pMain->addLayout(pButtons);

  connect(m_pList, &QListWidget::currentRowChanged, this, [this] {
    if (!m_bFilling) vShowSelected();
  });
  connect(m_pKind, QOverload<int>::of(&QComboBox::activated), this, [this](int nEntry) { vApplyKind(nEntry); });
}

CREditLineTypesDlg::~CREditLineTypesDlg() = default;

BOOL CREditLineTypesDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_bFilling = true;
  vRefill();
  for (UINT nText : kKindTexts)
    m_pKind->addItem(Text(nText, nText == IDS_LINE_KIND_CONTINUOUS ? "Continuous" : "Dashed"));
  m_pList->vSetCurSel(m_nSelection < 0 ? 0 : m_nSelection);
  vShowSelected();
  m_bFilling = false;
  return TRUE;
}

void CREditLineTypesDlg::vRefill() {
  std::vector<CRLineTypeValues> types;
  for (int i = 0; i < m_pEdit->nCount(); ++i) types.push_back(m_pEdit->pGetType(i)->GetValues());
  const QSignalBlocker block(m_pList);
  m_pList->nRefill(std::move(types));
}

void CREditLineTypesDlg::vShowSelected() {
  const int nRow = m_pList->nGetCurSel();
  const CRUserLineType* p = m_pEdit->pGetType(nRow);
  if (!p) {
    GetDlgItem(kIdDelete)->setEnabled(false);
    return;
  }
  const int aValues[] = {p->m_nDash, p->m_nGap, p->m_nDot};
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker block(m_pNumbers[i]);
    m_pNumbers[i]->setText(QString::asprintf("%d", aValues[i]));
  }
  const int nEntry = nEntryOfKind(p->m_nKind);
  m_pKind->setCurrentIndex(nEntry);
  vApplyKind(nEntry);
  GetDlgItem(kIdDelete)->setEnabled(m_pEdit->bCanDelete(nRow));
  GetDlgItem(IDOK)->setEnabled(m_pEdit->bCanAccept(nRow));
}

void CREditLineTypesDlg::vApplyKind(int nEntry) {
  // Continuous uses no numbers; only the dotted kinds use the third. The
  // values stay in the line type whatever the kind.
  const bool bNumbers = nEntry != 3;
  for (int i = 0; i < 3; ++i) {
    const bool bOn = bNumbers && (i < 2 || nEntry == 1 || nEntry == 2);
    m_pNumbers[i]->setEnabled(bOn);
    m_pLabels[i]->setEnabled(bOn);
  }
  const bool bPicture = nEntry >= 0 && nEntry < 3;
  m_pPicture->setVisible(bPicture);
  if (bPicture) m_pPicture->vSetBitmap(kFirstKindPicture + static_cast<UINT>(nEntry));
  m_pEdit->vSetKindEntry(m_pList->nGetCurSel(), nEntry);
  if (!m_bFilling) vRefill();
}

void CREditLineTypesDlg::vApplyNumbers() {
  if (m_bFilling) return;
  const int nRow = m_pList->nGetCurSel();
  const QByteArray a = m_pNumbers[0]->text().toUtf8();
  const QByteArray b = m_pNumbers[1]->text().toUtf8();
  const QByteArray c = m_pNumbers[2]->text().toUtf8();
  if (m_pEdit->bSetNumbers(nRow, a.constData(), b.constData(), c.constData())) vRefill();
  GetDlgItem(IDOK)->setEnabled(m_pEdit->bCanAccept(nRow));
}

void CREditLineTypesDlg::vNew() {
  const int nRow = m_pEdit->nNew(m_pList->nGetCurSel());
  vRefill();
  m_pList->vSetCurSel(nRow);
  vShowSelected();
}

void CREditLineTypesDlg::vDelete() {
  const int nNext = m_pEdit->nDelete(m_pList->nGetCurSel());
  if (nNext == -2) return;
  vRefill();
  m_pList->vSetCurSel(nNext);
  vShowSelected();
}

BOOL CREditLineTypesDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdNew:
      vNew();
      return TRUE;
    case kIdDelete:
      vDelete();
      return TRUE;
    default:
      return CRDialog::OnCommand(nId);
  }
}

void CREditLineTypesDlg::OnOK() {
  m_nSelection = m_pList->nGetCurSel();
  m_pEdit->vCommit();
  EndDialog(IDOK);
}

void CREditLineTypesDlg::OnCancel() {
  m_pEdit->vRestore();
  EndDialog(IDCANCEL);
}

bool bEditLineTypes(CVogDoc& doc, int nSelected, int& nChosen) {
  CREditLineTypesDlg dlg(doc, QApplication::activeWindow());
  dlg.m_nSelection = nSelected;
  if (dlg.DoModal() != IDOK) return false;
  nChosen = dlg.m_nSelection;
  return true;
}
