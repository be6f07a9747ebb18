/*
 * Shows sign-off rows in a read-only grid and turns a chosen row into the document's selection.
 * OnInitDialog settles the scope and the columns, then vFill collects trusses through
 * TrussesInScope, has SignatureRows turn them into m_rows and ends in vShowRows. Sorting reorders
 * m_rows itself and redraws, so grid row r stands for m_rows[r - 1], which vChooseRow relies on.
 * Switching the scope runs vFill again and drops the sorting.
 */
#include "dialogs/signatures_dlg.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

#include "commands/command_host.h"
#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "services/records/sign_block.h"
#include "truss/truss.h"
#include "util/format.h"
#include "widgets/spread.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The built-in text stands in when the string table yields nothing. Either text must name the
// columns in the order of the kCol constants, the hidden key included.
CString sColumnHeaders() {
  CString s = sLoadString(kIdsSignaturesColumns);
  return s.IsEmpty() ? CString("Mark|Designed by|Approved by|Numbers|Key") : s;
}

// The default case covers kColMark as well as kColKey, so asking for the mark yields the sort key.
// The reference points into the row and lasts only as long as it does.
const CString& sField(const CRSignatureRow& row, int nCol) {
  switch (nCol) {
    case CRSignaturesDlg::kColDesigned:
      return row.sDesignedBy;
    case CRSignaturesDlg::kColApproved:
      return row.sApprovedBy;
    case CRSignaturesDlg::kColNumbers:
      return row.sNumbers;
    default:
      return row.sSortKey;
  }
}

}  // namespace

CRSignaturesDlg::CRSignaturesDlg(CVogDoc& doc, QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_doc(doc),
      m_pAll(new QRadioButton(Text(kIdsSignaturesAll, "&All visible trusses"), this)),
      m_pSelected(new QRadioButton(Text(kIdsSignaturesSelected, "&Selected trusses"), this)),
      m_pDesigner(new QLineEdit(this)),
      m_pReviewer(new QLineEdit(this)),
      m_pSheet(new CGSpread(this)) {
  setWindowTitle(Text(kIdsSignaturesCaption, "Signatures"));
  vSetName("SignaturesDialog");
  vSetResizable(true);
  vSetDlgCtrlId(m_pAll, kIdAll);
  vSetDlgCtrlId(m_pSelected, kIdSelected);
  vSetDlgCtrlId(m_pDesigner, kIdDesigner);
  vSetDlgCtrlId(m_pReviewer, kIdReviewer);
  vSetDlgCtrlId(m_pSheet, kIdSheet);
  m_pDesigner->setReadOnly(true);
  m_pReviewer->setReadOnly(true);
  m_pSheet->setMinimumSize(460, 280);
  m_pSheet->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_pSheet->setSelectionBehavior(QAbstractItemView::SelectRows);
  auto* pMain = new QVBoxLayout(this);
  auto* pNames = new QGridLayout;
  pNames->addWidget(new QLabel(Text(kIdsSignaturesDesigner, "Designer:"), this), 0, 0);
  pNames->addWidget(m_pDesigner, 0, 1);
  pNames->addWidget(new QLabel(Text(kIdsSignaturesReviewer, "Reviewer:"), this), 1, 0);
  pNames->addWidget(m_pReviewer, 1, 1);
  pMain->addLayout(pNames);
  auto* pScope = new QHBoxLayout;
  pScope->addWidget(m_pAll);
  pScope->addWidget(m_pSelected);
  pScope->addStretch(1);
  pMain->addLayout(pScope);
  pMain->addWidget(m_pSheet, 1);
  pMain->addLayout(pOkCancelRow());
  if (QWidget* pCancel = GetDlgItem(IDCANCEL)) pCancel->hide();
  // The signal is clicked, not toggled, so the setChecked calls in OnInitDialog do not fill the
  // sheet before its columns exist.
  connect(m_pAll, &QRadioButton::clicked, this, [this] { vFill(); });
  connect(m_pSelected, &QRadioButton::clicked, this, [this] { vFill(); });
  // Qt counts header sections and model rows from 0, the dialog from 1: section 0 is kColMark.
  connect(m_pSheet->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int nSection) { vSortByColumn(nSection + 1); });
  connect(m_pSheet, &QAbstractItemView::activated, this,
          [this](const QModelIndex& index) { vChooseRow(index.row() + 1); });
  connect(m_pSheet, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& index) { vChooseRow(index.row() + 1); });
}

BOOL CRSignaturesDlg::OnInitDialog() {
  if (!CRDialog::OnInitDialog()) return FALSE;
  vCheckSignatures(m_doc);
  bool bDesignedSelected = false;
  // One truss with a design status is enough to start on the selection. The scope then takes in
  // the selected trusses without that status too.
  if (CRSelAr* pSel = m_doc.m_pSelection)
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (auto* pTruss = dynamic_cast<CRTruss*>(pSel->GetAt(i)); pTruss && pTruss->bHasDesignStatus())
        bDesignedSelected = true;
  m_pSelected->setChecked(bDesignedSelected);
  m_pAll->setChecked(!bDesignedSelected);
  // Without such a truss the choice is disabled, so the scope stays on the visible trusses.
  m_pSelected->setEnabled(bDesignedSelected);
  m_bNumbers = m_doc.pGetCommon() && m_doc.pGetCommon()->nGetShort(kCommonShortGroupsInUse) != 0;
  // The key column must exist although it is hidden, because vShowRows writes to it.
  m_pSheet->vSetMaxCols(kColKey);
  m_pSheet->vSetColumnHeaders(sColumnHeaders());
  m_pSheet->vShowCol(kColNumbers, m_bNumbers);
  m_pSheet->vShowCol(kColKey, false);
  vFill();
  // The shares add up to 0.99 with the numbers column and without it, so the columns stay just
  // inside the width. At 460 with numbers they become 87, 147, 147 and 73, together 454.
  const int nWidth = std::max(400, m_pSheet->viewport()->width());
  const double dShares[] = {0.19, m_bNumbers ? 0.32 : 0.4, m_bNumbers ? 0.32 : 0.4, 0.16};
  for (int c = 0; c < (m_bNumbers ? 4 : 3); ++c) m_pSheet->setColumnWidth(c, static_cast<int>(dShares[c] * nWidth));
  return TRUE;
}

// Works out the scope afresh on each call from the radio buttons; the pointers are borrowed from
// the document.
std::vector<CObject*> CRSignaturesDlg::TrussesInScope() const {
  std::vector<CObject*> trusses;
  if (m_pSelected->isChecked()) {
    if (CRSelAr* pSel = m_doc.m_pSelection)
      for (int i = 0; i < pSel->GetSize(); ++i)
        if (dynamic_cast<CRTruss*>(pSel->GetAt(i))) trusses.push_back(pSel->GetAt(i));
    return trusses;
  }
  CRLayers* pLayers = m_doc.pGetLayers();
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses())
    for (int i = 0; i < pAll->GetSize(); ++i) {
      auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i));
      // Without a layer table every truss counts as visible.
      if (pTruss && (!pLayers || pLayers->bIsShown(pTruss->nGetLayer()))) trusses.push_back(pTruss);
    }
  return trusses;
}

void CRSignaturesDlg::vFill() {
  if (const CRSignBlock* pBlock = pGetSignBlock(m_doc)) {
    m_pReviewer->setText(ToQ(pBlock->sGetName(1)));
    m_pDesigner->setText(ToQ(pBlock->sGetName(0)));
  }
  const int nFloors = m_doc.pGetCommon() ? m_doc.pGetCommon()->nGetShort(kCommonShortGroupCount) : 0;
  m_rows = SignatureRows(TrussesInScope(), nFloors);
  // The mark column is noted as ascending, so the first click on its header sorts descending,
  // while a first click on another column sorts ascending.
  std::fill(std::begin(m_nOrder), std::end(m_nOrder), 0);
  m_nOrder[kColMark] = 1;
  vShowRows();
}

void CRSignaturesDlg::vShowRows() {
  CGSpreadModel& model = m_pSheet->Model();
  model.vSetMaxRows(static_cast<int>(m_rows.size()));
  for (int r = 0; r < static_cast<int>(m_rows.size()); ++r) {
    const CRSignatureRow& row = m_rows[static_cast<size_t>(r)];
    model.vSetText(kColMark, r + 1, row.sMark);
    model.vSetText(kColDesigned, r + 1, row.sDesignedBy);
    model.vSetText(kColApproved, r + 1, row.sApprovedBy);
    model.vSetText(kColNumbers, r + 1, row.sNumbers);
    model.vSetText(kColKey, r + 1, row.sSortKey);
  }
}

// The range check also guards the index into m_nOrder. The other columns keep their last order: a
// column sorted ascending earlier comes back descending when it is clicked again.
void CRSignaturesDlg::vSortByColumn(int nCol) {
  if (nCol < kColMark || nCol > kColKey) return;
  // Each click turns the column's order round; a column not sorted yet starts ascending.
  const int nOrder = m_nOrder[nCol] == 1 ? -1 : 1;
  m_nOrder[nCol] = nOrder;
  // The mark column sorts by the sort key, so that numbers sort naturally.
  const int nBy = nCol == kColMark ? kColKey : nCol;
  // Rows with equal text follow the sort key upwards in both directions, so one designer's marks
  // stay in natural order even when the designers run backwards.
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const CRSignatureRow& a, const CRSignatureRow& b) {
    const int n = sField(a, nBy).Compare(sField(b, nBy).c_str());
    if (n != 0) return nOrder > 0 ? n < 0 : n > 0;
    return a.sSortKey.Compare(b.sSortKey.c_str()) < 0;
  });
  vShowRows();
}

// A row outside the list is ignored and the dialog stays open. Otherwise it closes with IDOK, even
// when no truss in scope bears the mark; the selection and m_pChosen then stay as they were.
void CRSignaturesDlg::vChooseRow(int nRow) {
  if (nRow < 1 || nRow > static_cast<int>(m_rows.size())) return;
  const CString& sMark = m_rows[static_cast<size_t>(nRow - 1)].sMark;
  // The loop runs over a copy of the pointers, so replacing the document's selection inside it
  // does not disturb it.
  for (CObject* o : TrussesInScope()) {
    auto* pTruss = dynamic_cast<CRTruss*>(o);
    if (!pTruss || pTruss->m_sMark != sMark) continue;
    if (m_doc.m_pSelection) m_doc.m_pSelection->vDeselectAll();
    auto* pSel = new CRSelAr;
    pSel->Add(pTruss);
    vSetDocSelection(&m_doc, pSel);
    m_pChosen = pTruss;
    break;
  }
  EndDialog(IDOK);
}

BOOL CRSignaturesDlg::OnCommand(int nId) { return CRDialog::OnCommand(nId); }
