/*
 * Lays the macro lists of all kinds end to end in one table, lets the user tick offers and first
 * choices, and hands both to the macro manager on OK. Rows carry no link to their entries: the
 * filling, nListOfRow and OnOK each count from row 1 through m_arSets in the same order, so that
 * vector must not be reordered or resized while the page is open. Until OK the ticks live only in
 * the table.
 */
#include "dialogs/prefs/pref_macro.h"

#include <QVBoxLayout>

#include "dialogs/prefs/page_helpers.h"
#include "document/vogdoc.h"
#include "widgets/spread.h"

using namespace prefpage;

CRPrefMacro::CRPrefMacro(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_MACRO_CAPTION));
  m_pTable = pNewControl<CGSpread>(this, kIdTable);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(m_pTable);
  // A click on a chosen-column box makes that row the choice of its kind.
  connect(&m_pTable->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // The page's own ticks must not come back in as clicks: m_bInitialised is still false
            // while the table fills, and m_bChoosing is set while vChooseRow clears the other
            // rows.
            if (m_bChoosing || !m_bInitialised) return;
            // Model indexes count from 0 and table columns from 1; a change of model columns 0 to
            // 1 ends at 2, before kColChosen, and is skipped.
            if (topLeft.column() + 1 > kColChosen || bottomRight.column() + 1 < kColChosen) return;
            for (int r = topLeft.row() + 1; r <= bottomRight.row() + 1; ++r)
              if (m_pTable->nGetCellInt(kColChosen, r) != 0) vChooseRow(r);
          });
}

int CRPrefMacro::nGetRowCount() const {
  int n = 0;
  for (const CRMacroPrefList& list : m_arSets) n += static_cast<int>(list.entries.size());
  return n;
}

// With lists of 3 and 2 entries, row 4 passes the first list (rows 1 to 3), nFirst becomes 4 and
// the result is 1; row 6 gives -1.
int CRPrefMacro::nListOfRow(int nRow) const {
  int nFirst = 1;
  for (size_t i = 0; i < m_arSets.size(); ++i) {
    const int nCount = static_cast<int>(m_arSets[i].entries.size());
    if (nRow >= nFirst && nRow < nFirst + nCount) return static_cast<int>(i);
    nFirst += nCount;
  }
  return -1;
}

BOOL CRPrefMacro::OnInitDialog() {
  CRPropPage::OnInitDialog();
  static const CGSpreadCol cols[3] = {{0.3f, 0, 0}, {1.05f, 0, 0}, {0.3f, 0, 0}};
  m_arSets.clear();
  if (CRMacroManager* pManager = pGetMacroManager()) pManager->vFillPrefLists(&m_doc, m_arSets);
  m_pTable->vSetMaxRows(nGetRowCount());
  m_pTable->vSetupColumns(cols, 3, sLoadString(IDS_PREF_MACRO_HEADERS), TRUE);
  m_pTable->vSetCheckColumn(kColOffered, FALSE);
  m_pTable->vSetCheckColumn(kColChosen, FALSE);
  int nRow = 1;
  for (size_t i = 0; i < m_arSets.size(); ++i)
    for (const CRMacroPrefEntry& entry : m_arSets[i].entries) {
      m_pTable->vSetCheck(kColOffered, nRow, entry.bOffered ? 1 : 0);
      m_pTable->Model().vSetText(kColName, nRow, entry.sName);
      m_pTable->Model().vSetLock(kColName, nRow, true);
      m_pTable->vSetCheck(kColChosen, nRow, entry.nId == m_arSets[i].nFirstChoice ? 1 : 0);
      // The macros of no area kind are offered or not, but never proposed first.
      if (i + 1 == m_arSets.size()) m_pTable->Model().vSetLock(kColChosen, nRow, true);
      ++nRow;
    }
  m_bInitialised = true;
  return TRUE;
}

void CRPrefMacro::vChooseRow(int nRow) {
  const int nList = nListOfRow(nRow);
  if (nList < 0 || nList + 1 == static_cast<int>(m_arSets.size())) return;
  m_bChoosing = true;
  for (int r = 1; r <= nGetRowCount(); ++r)
    if (nListOfRow(r) == nList) m_pTable->vSetCheck(kColChosen, r, r == nRow ? 1 : 0);
  m_bChoosing = false;
}

void CRPrefMacro::OnOK() {
  if (!m_bInitialised) return;
  CRMacroManager* pManager = pGetMacroManager();
  if (!pManager) return;
  const short nCode = m_doc.m_nDesignCode;
  int nRow = 1;
  std::vector<int> chosen;
  for (CRMacroPrefList& list : m_arSets) {
    for (const CRMacroPrefEntry& entry : list.entries) {
      pManager->nSetFlag(nCode, entry.nId, m_pTable->nGetCellInt(kColOffered, nRow) != 0);
      // A list with no ticked row keeps the first choice it was filled with.
      if (m_pTable->nGetCellInt(kColChosen, nRow) != 0) list.nFirstChoice = entry.nId;
      ++nRow;
    }
    chosen.push_back(list.nFirstChoice);
  }
  pManager->vSave(nCode, chosen);
  vForgetDocument(&m_doc);
  CRPropPage::OnOK();
}
