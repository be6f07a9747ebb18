/*
 * Lets the user arrange the production printout in two lists of truss marks, joined groups,
 * separators and valley runs, then starts the production run. bRunProductionCommand loads the
 * stored order, opens the dialog, stores the new order and hands the first list to the run; the
 * second list is kept but not printed. Inside the dialog, scope and filter changes lead to
 * vFillLists, which rebuilds the rows, while the edit methods copy a list's rows, change them and
 * set them back. OnOK leaves its results in members that are read after DoModal. The ordinary and
 * the valleys variant share the code and differ by m_bValleys.
 */
#include "printing/prod_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/heights.h"
#include "marks/mark_lookup.h"
#include "marks/truss_runs.h"
#include "marks/truss_searches.h"
#include "model/command_ids.h"
#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "platform/qt/printers.h"
#include "printing/frame/grid_cells.h"
#include "printing/frame/prod_run.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "printing/truss_choice_controls.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/drag_list.h"
#include "widgets/menus.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The settings below are stored under this type. Index 0 of the pairs is the ordinary variant and
// index 1 the valleys one, so the two remember their choices separately.
constexpr short kProdSettingType = 6;
// Settings of the ordinary and the valleys variant.
constexpr short kProdThinSetting[2] = {67, 74};
constexpr short kProdSignedSetting[2] = {80, 81};
constexpr short kProdPerSheetSetting[2] = {78, 79};
// The paper key belongs to the INI section [Printer], the jig key to [KbwPrint].
constexpr const char* kProdPaperKey[2] = {"PrintProdPaperSize", "PrintProdPaperSize2"};
constexpr const char* kProdJigKey[2] = {"ProdJigFiles", "ProdJigFilesValleys"};
// Project settings: only trusses with the production flag, no valley trusses,
// joined groups sorted by height.
constexpr int kProdFlaggedOnlySetting = 219;
constexpr int kProdNoValleysSetting = 220;
constexpr int kProdSortByHeightSetting = 22;
// Option flag: the grid printout takes this order.
constexpr int kProdGridOption = 5;
// The command whose text the valleys variant takes as its caption.
constexpr UINT kProdValleysCommand = ID_PRINT_PROD_VALLEYS;

QRadioButton* pProdRadio(QWidget* pParent, int nId, const char* pszText) {
  auto* p = new QRadioButton(Text(0, pszText), pParent);
  vSetDlgCtrlId(p, nId);
  return p;
}

QPushButton* pProdButton(CDialog* pDlg, int nId, const char* pszText) {
  return qobject_cast<QPushButton*>(pDlg->pAddButton(nId, FromQ(Text(0, pszText)), pDlg));
}

// Converts between two row types with the same text and kind; Rows() is the way back.
std::vector<CRDragRows::CRow> ProdDragRows(const CRProdRows& rows) {
  std::vector<CRDragRows::CRow> out;
  for (const CRProdRow& r : rows) out.push_back({r.sText, r.nData});
  return out;
}

}  // namespace

// Builds and connects the controls; their values come in OnInitDialog. The step name prefixes the
// INI keys, so the ordinary variant keeps its PDF choice as PrintProdPDF and the valleys one as
// BatchedProdValleysPDF.
CRPrintProdDlg::CRPrintProdDlg(CVogDoc& doc, bool bValleys, QWidget* pParent)
    : CRPrintStepDialog(kTemplate, bValleys ? "BatchedProdValleys" : "PrintProd", pParent),
      m_doc(doc),
      m_bValleys(bValleys),
      m_pFirst(new CRDragListCtrl(this, kIdFirst)),
      m_pSecond(new CRDragListCtrl(this, kIdSecond)) {
  vSetDlgCtrlId(m_pFirst, kIdFirst);
  vSetDlgCtrlId(m_pSecond, kIdSecond);
  auto* pLists = new QHBoxLayout;
  pLists->addWidget(m_pFirst, 1);
  pLists->addWidget(m_pSecond, 1);
  auto* pEdit = new QHBoxLayout;
  // The drag mode and the truss choice are two groups of their own.
  auto* pModes = new QButtonGroup(this);
  // Qt makes radio buttons with one parent exclude each other unless they are grouped, so without
  // the groups ticking a drag mode would clear the truss choice.
  for (auto [nId, pszText] : {std::pair{kIdMove, "&Move rows"}, std::pair{kIdJoin, "&Join rows"}}) {
    QRadioButton* p = pProdRadio(this, nId, pszText);
    pModes->addButton(p);
    pEdit->addWidget(p);
  }
  pEdit->addWidget(dlgutil::pCheckBox(this, kIdSortByHeight, 0, "Sort joined by &height"));
  pEdit->addWidget(pProdButton(this, kIdSeparator, "Se&parator"));
  pEdit->addWidget(pProdButton(this, kIdUngroup, "&Ungroup"));
  pEdit->addWidget(pProdButton(this, kIdReset, "&Reset"));
  auto* pScope = new QGridLayout;
  vAddScopeRadios(*this, *pScope, kScopeIds, new QButtonGroup(this));
  auto* pOptions = new QGridLayout;
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdFlaggedOnly, 0, "Only trusses marked for pro&duction"), 0, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdNoValleys, 0, "Lea&ve out valley trusses"), 1, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdGridTakes, 0, "The &grid printout takes this order"), 2, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdThin, 0, "&Narrow paper"), 3, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdSigned, 0, "S&igned"), 4, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdJigFiles, 0, "Ji&g files"), 5, 0);
  pOptions->addWidget(dlgutil::pCheckBox(this, kIdPostProc, 0, "Run the p&ost-processing"), 6, 0);
  auto* pPerSheet = new QComboBox(this);
  vSetDlgCtrlId(pPerSheet, kIdPerSheet);
  auto* pOutput = new QGridLayout;
  auto* pPerSheetLabel = new QLabel(Text(0, "Trusses per &sheet"), this);
  pPerSheetLabel->setBuddy(pPerSheet);
  pOutput->addWidget(pPerSheetLabel, 0, 0);
  pOutput->addWidget(pPerSheet, 0, 1);
  vAddStepOutputRows(*pOutput, 1, "Print on pape&r", "Print to P&DF");
  auto* pSave = pAddButton(kIdStepSaveOnly, FromQ(Text(kIdsStepSaveOnly, "&Save only")), this);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pLists, 1);
  pMain->addLayout(pEdit);
  auto* pBelow = new QHBoxLayout;
  pBelow->addLayout(pScope);
  pBelow->addLayout(pOptions);
  pBelow->addLayout(pOutput);
  pMain->addLayout(pBelow);
  pMain->addLayout(pOkCancelRow({pSave}));
  // A change of scope toggles two radios, one off and one on; reacting to the one switched on
  // handles it once.
  for (int nId : {kIdAll, kIdShown, kIdSelected, kIdFloor})
    connect(qobject_cast<QRadioButton*>(GetDlgItem(nId)), &QRadioButton::toggled, this, [this](bool bOn) {
      if (bOn) OnTrussChoice();
    });
  connect(qobject_cast<QComboBox*>(GetDlgItem(kIdFloorCombo)), qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int) { OnTrussChoice(); });
  for (int nId : {kIdMove, kIdJoin})
    connect(qobject_cast<QRadioButton*>(GetDlgItem(nId)), &QRadioButton::toggled, this,
            [this](bool) { vUpdateModes(); });
  // These two filters change which trusses are listed, so the lists are rebuilt; the other options
  // leave the rows alone.
  for (int nId : {kIdFlaggedOnly, kIdNoValleys})
    connect(qobject_cast<QCheckBox*>(GetDlgItem(nId)), &QCheckBox::toggled, this, [this](bool) { vFillLists(false); });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdPaper)), &QCheckBox::toggled, this, [this](bool bOn) {
    GetDlgItem(kIdThin)->setEnabled(bOn);
    vUpdateCopies();
  });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdPdf)), &QCheckBox::toggled, this, [this](bool) { vUpdateShowPdf(); });
  connect(qobject_cast<QCheckBox*>(GetDlgItem(kIdPostProc)), &QCheckBox::toggled, this, [this](bool bOn) {
    if (bOn) OnPostProc();
  });
  // The index counts from 0, so index 2 means three trusses per sheet. The first list alone is
  // grouped, as it is the one that is printed.
  connect(pPerSheet, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int n) { m_pFirst->vSetGroupSize(static_cast<short>(n + 1)); });
  // A row dragged out of one list goes to the end of the other.
  for (CRDragListCtrl* p : {m_pFirst, m_pSecond}) {
    connect(p, &CRDragListCtrl::rowRemoved, this, [this](int nId, int nRow) { OnMoveToOther(nId, nRow); });
    // A drop changes the order by hand, so there is now something to reset.
    connect(p, &CRDragListCtrl::dropped, this, [this](int, int) { GetDlgItem(kIdReset)->setEnabled(true); });
    // Remembers the list whose selection changed last; OnUngroup works on that one.
    connect(p, &QListWidget::itemSelectionChanged, this,
            [this, p]() { m_nFocusList = p == m_pFirst ? kIdFirst : kIdSecond; });
  }
  // Set for the first list only; bJoin keeps the same difference by using the default merge for
  // the second.
  m_pFirst->vSetMergeFunction(
      [this](const CString& sTarget, const CString& sSource) { return sJoinDroppedMarks(sTarget, sSource); });
}

CRPrintProdDlg::~CRPrintProdDlg() = default;

// Call it before DoModal, because OnInitDialog already merges this order into the first fill.
void CRPrintProdDlg::vSetStoredOrder(const CStringArray& first, const CStringArray& second) {
  m_storedFirst.Copy(first);
  m_storedSecond.Copy(second);
}

// An id other than kIdSecond gives the first list.
CRDragListCtrl* CRPrintProdDlg::pList(int nList) const { return nList == kIdSecond ? m_pSecond : m_pFirst; }

// Returns a copy, so changes reach the list only through vSetRows.
CRProdRows CRPrintProdDlg::Rows(int nList) const {
  CRProdRows rows;
  for (const CRDragRows::CRow& r : pList(nList)->Rows().Rows()) rows.push_back({r.sText, r.nData});
  return rows;
}

void CRPrintProdDlg::vSetRows(int nList, const CRProdRows& rows) { pList(nList)->vSetRows(ProdDragRows(rows)); }

// The result is the scope number that vGetTrussesInScope takes: 0 all, 1 shown, 2 selected, 3 one
// floor. With no radio ticked it is 0.
int CRPrintProdDlg::nTrussChoice() const {
  const int ids[] = {kIdAll, kIdShown, kIdSelected, kIdFloor};
  for (int i = 0; i < 4; ++i)
    if (bChecked(ids[i])) return i;
  return 0;
}

// The order matters: the floors are listed before the scope is preset, and the filter boxes are
// set before the first fill, which reads them.
BOOL CRPrintProdDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  SetWindowText(sGetMenuText(m_bValleys ? kProdValleysCommand : static_cast<UINT>(ID_PRINT_PROD), 0));
  vSetChecked(kIdMove, true);
  GetDlgItem(kIdUngroup)->setEnabled(false);
  vFillScopeFloors(*this, m_doc, kIdFloorCombo);
  // The truss choice preset (the floor the project kept from its last
  // choice among them), without filling yet.
  vPresetScope(*this, m_doc, kScopeIds);
  const int v = m_bValleys ? 1 : 0;
  // Blocks the toggled signal, since presetting the filter boxes would refill the lists and
  // presetting the post-processing box could open its preferences.
  const auto setQuiet = [this](int nId, bool bOn) {
    const QSignalBlocker block(GetDlgItem(nId));
    vSetChecked(nId, bOn);
  };
  setQuiet(kIdGridTakes, bGetOption(kProdGridOption));
  setQuiet(kIdNoValleys, m_doc.nGetCommonShort(kProdNoValleysSetting) != 0);
  // The valleys variant has no use for these two boxes; OnOK leaves their stored values untouched
  // there.
  GetDlgItem(kIdGridTakes)->setVisible(!m_bValleys);
  GetDlgItem(kIdNoValleys)->setVisible(!m_bValleys);
  setQuiet(kIdFlaggedOnly, m_doc.nGetCommonShort(kProdFlaggedOnlySetting) != 0);
  setQuiet(kIdPostProc, nGetIniInt("PostProc", "PrintProdActive", 0, sGetProgramIni().c_str()) != 0);
  setQuiet(kIdThin, nGetSetting(kProdSettingType, kProdThinSetting[v]) != 0);
  setQuiet(kIdSigned, nGetSetting(kProdSettingType, kProdSignedSetting[v]) != 0);
  setQuiet(kIdJigFiles, nGetIniInt("KbwPrint", kProdJigKey[v], 0, sGetProgramIni().c_str()) != 0);
  setQuiet(kIdSortByHeight, m_doc.bGetCommonBool(kProdSortByHeightSetting) != 0);
  // Matches no choice, so OnTrussChoice passes its "nothing changed" test and does the first fill.
  m_nLastChoice = -1;
  OnTrussChoice();
  auto* pPerSheet = qobject_cast<QComboBox*>(GetDlgItem(kIdPerSheet));
  for (int i = 1; i <= 4; ++i) pPerSheet->addItem(QString::number(i), i);
  // A stored 0 becomes 1 and selects index 0; a stored 7 becomes 4 and selects index 3.
  pPerSheet->setCurrentIndex(std::clamp(nGetSetting(kProdSettingType, kProdPerSheetSetting[v]), 1, 4) - 1);
  m_pFirst->vSetGroupSize(static_cast<short>(pPerSheet->currentIndex() + 1));
  vFillStepPaperSizes(kProdPaperKey[v], m_nPaperPreset);
  vAttachStepOutput();
  // vAttachStepOutput blocks the paper box's signal, so the handler that enables narrow paper has
  // not run for the first value.
  GetDlgItem(kIdThin)->setEnabled(bChecked(kIdPaper));
  vUpdateModes();
  if (m_bSetByWizard) vSetStepButtons(*this);
  return TRUE;
}

void CRPrintProdDlg::OnTrussChoice() {
  const int c = nTrussChoice();
  const auto* pFloors = qobject_cast<const QComboBox*>(GetDlgItem(kIdFloorCombo));
  const int f = pFloors && pFloors->currentIndex() >= 0 ? pFloors->currentData().toInt() : 0;
  GetDlgItem(kIdFloorCombo)->setEnabled(c == 3);
  // A refill discards what was arranged by hand in the first list, so it is skipped when the scope
  // is the same. The floor counts only for choice 3: with "all" ticked, another floor changes
  // nothing.
  if (c == m_nLastChoice && (c != 3 || f == m_nLastFloor)) return;
  vFillLists(false);
}

void CRPrintProdDlg::vUpdateModes() {
  const bool bJoin = bChecked(kIdJoin);
  m_pFirst->vSetCombining(bJoin);
  m_pSecond->vSetCombining(bJoin);
  // Sorting by height takes effect only when marks are joined.
  GetDlgItem(kIdSortByHeight)->setEnabled(bJoin);
}

// Collects the marks in scope, adds valley runs in the valleys variant, filters them, and then
// either fits them into the stored order or lists them sorted. With bReset the stored order is
// forgotten and the second list emptied.
void CRPrintProdDlg::vFillLists(bool bReset) {
  const int c = nTrussChoice();
  const auto* pFloors = qobject_cast<const QComboBox*>(GetDlgItem(kIdFloorCombo));
  const int f = pFloors && pFloors->currentIndex() >= 0 ? pFloors->currentData().toInt() : 0;
  // Recorded here and not in OnTrussChoice, so a refill from a filter box or from Reset is
  // remembered too.
  m_nLastChoice = c;
  m_nLastFloor = f;
  CObArray inScope;
  vGetTrussesInScope(m_doc, static_cast<short>(c), inScope, static_cast<short>(f));
  CStringArray entries;
  vGetMarks(inScope, entries);
  if (m_bValleys) {
    // For all trusses or one floor the valleys variant lists runs alone; for the shown or selected
    // trusses the single marks stay as candidates beside the runs.
    if (c == 0 || c == 3) entries.RemoveAll();
    for (const auto& pRun : ProdValleyRuns(m_doc)) {
      CStringArray marks;
      for (CObject* p : *pRun) {
        auto* t = dynamic_cast<CRTruss*>(p);
        if (!t || t->nGetQuantity() == 0) continue;
        bool bIn = false;
        // Membership is tested by object and not by mark, so a truss outside the scope does not
        // count because another one shares its mark.
        for (CObject* q : inScope) bIn = bIn || q == p;
        if (bIn && nFindStr(marks, t->m_sMark) < 0) marks.Add(t->m_sMark);
      }
      // A run with no truss in scope gets no entry.
      if (marks.GetSize() == 0) continue;
      vSortStringArray(marks);
      // A run is one entry, a star and its name followed by its marks: run V1 with marks T1 and T2
      // becomes "*V1;T1;T2".
      CString s = "*" + pRun->m_sName;
      for (const CString& m : marks) s += ";" + m;
      entries.Add(s);
    }
  }
  // In the valleys variant valley trusses come in through their runs, so their single marks are
  // dropped whatever the hidden box says.
  const bool bNoValleys = m_bValleys || bChecked(kIdNoValleys);
  CObArray all;
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses()) all.Append(*pAll);
  // Runs backwards so that removing an entry does not shift those still to be checked.
  for (int i = entries.GetSize() - 1; i >= 0; --i) {
    // Run entries were already checked for scope and quantity above, and their text is not a mark
    // that could be looked up.
    if (entries[i].Left(1) == "*") continue;
    const CRTruss* t = pFindTrussByMark(entries[i], all);
    // A mark without a truss is kept, since there is nothing to filter it by.
    if (!t) continue;
    if (t->nGetQuantity() == 0 || (bChecked(kIdFlaggedOnly) && t->m_bProdFlag == 0) ||
        (bNoValleys && t->GetKind().bIs0Sub4()))
      entries.RemoveAt(i);
  }
  vSortStringArray(entries);
  CRProdRows second = bReset ? CRProdRows() : Rows(kIdSecond);
  // Shift held down forgets the stored first list.
  if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) m_storedFirst.RemoveAll();
  CRProdRows rows;
  if (m_storedFirst.GetSize() > 0 && !bReset) {
    // The merge works on copies, so the stored order stays whole: after a narrow scope, going back
    // to a wider one finds the full order again.
    CStringArray first, stored2;
    first.Copy(m_storedFirst);
    stored2.Copy(m_storedSecond);
    vMergeProdOrder(first, stored2, entries);
    vProdRowsFromEntries(first, rows);
    // Replaces the rows taken over from the second list above.
    vProdRowsFromEntries(stored2, second);
    GetDlgItem(kIdReset)->setEnabled(true);
  } else {
    vProdRowsFromEntries(entries, rows);
    GetDlgItem(kIdReset)->setEnabled(false);
    // Without this the next change of scope would bring the stored order back.
    if (bReset) {
      m_storedFirst.RemoveAll();
      m_storedSecond.RemoveAll();
    }
  }
  vSetRows(kIdFirst, rows);
  vSetRows(kIdSecond, second);
  if (bReset) m_pFirst->setFocus();
}

// Reads the row from the source list, so it must run while the row is still there. It appends to
// the target and does not remove the row from the source.
void CRPrintProdDlg::OnMoveToOther(int nList, int nRow) {
  CRDragListCtrl* pFrom = pList(nList);
  CRDragListCtrl* pTo = pList(nList == kIdFirst ? kIdSecond : kIdFirst);
  if (nRow < 0 || nRow >= pFrom->Rows().nCount()) return;
  std::vector<CRDragRows::CRow> rows = pTo->Rows().Rows();
  rows.push_back(pFrom->Rows().Row(nRow));
  pTo->vSetRows(rows);
}

void CRPrintProdDlg::OnPostProc() {
  // With a command already set there is nothing to ask; otherwise the preferences open, if the
  // caller supplied a way to, and a true result marks the project as changed.
  if (!sGetIniString("PostProc", "PrintProdCmd", "", sGetProgramIni().c_str()).IsEmpty()) return;
  if (m_openPostProcPrefs && m_openPostProcPrefs()) m_doc.vSetChanged();
}

// Gives the text of a joined row: T2 dropped on "T1, T3" gives "T1, T3, T2", put in order of
// height when that box is ticked.
CString CRPrintProdDlg::sJoinDroppedMarks(const CString& sTarget, const CString& sSource) const {
  CString sJoined = sTarget + ", " + sSource;
  if (!bChecked(kIdSortByHeight)) return sJoined;
  CStringArray marks;
  vSplitString(sJoined, ",", marks);
  // Splitting at the comma leaves the blank that follows it, and a mark with a leading blank would
  // not match its truss.
  for (CString& m : marks) m.Trim();
  CObArray all;
  if (CRTrussAr* pAll = m_doc.pGetAllTrusses()) all.Append(*pAll);
  vSortMarksByHeight(all, marks);
  sJoined.Empty();
  // Rejoined with comma and blank, the separator OnUngroup splits at.
  for (int i = 0; i < marks.GetSize(); ++i) sJoined += (i > 0 ? ", " : "") + marks[i];
  return sJoined;
}

// Joins row nSource into row nTarget of one list. Returns false and changes nothing when the rows
// are the same, out of range, or neither marks nor groups, such as separators.
bool CRPrintProdDlg::bJoin(int nList, int nSource, int nTarget) {
  CRProdRows rows = Rows(nList);
  const auto joinable = [&](int n) {
    return n >= 0 && n < static_cast<int>(rows.size()) &&
           (rows[static_cast<size_t>(n)].nData == kProdRowMark || rows[static_cast<size_t>(n)].nData == kProdRowGroup);
  };
  if (nSource == nTarget || !joinable(nSource) || !joinable(nTarget)) return false;
  CRProdRow& target = rows[static_cast<size_t>(nTarget)];
  const CString sSource = rows[static_cast<size_t>(nSource)].sText;
  target.sText = nList == kIdFirst ? sJoinDroppedMarks(target.sText, sSource)
                                   : CRDragListCtrl::sDefaultMerge(target.sText, sSource);
  target.nData = kProdRowGroup;
  // Erased after the target is written, because the erase moves the rows behind it: joining row 1
  // into row 3 leaves the group at row 2, and the reference to the target no longer holds.
  rows.erase(rows.begin() + nSource);
  vSetRows(nList, rows);
  GetDlgItem(kIdReset)->setEnabled(true);
  return true;
}

void CRPrintProdDlg::OnInsertSeparator() {
  const int nRow = m_pFirst->nGetFirstSelected();
  if (nRow < 0) return;
  CRProdRows rows = Rows(kIdFirst);
  // Goes in before the selected row, which moves down by one.
  rows.insert(rows.begin() + nRow, CRProdRow{sLoadString(kIdsProdSeparator), kProdRowSeparator});
  vSetRows(kIdFirst, rows);
  GetDlgItem(kIdReset)->setEnabled(true);
}

void CRPrintProdDlg::OnUngroup() {
  CRDragListCtrl* p = pList(m_nFocusList);
  const int nRow = p->nGetFirstSelected();
  CRProdRows rows = Rows(m_nFocusList);
  if (nRow < 0 || nRow >= static_cast<int>(rows.size())) return;
  CStringArray marks;
  vSplitString(rows[static_cast<size_t>(nRow)].sText, ", ", marks);
  rows.erase(rows.begin() + nRow);
  // The marks take the group's place in their order: a group "T1, T2" at row 4 becomes T1 at row 4
  // and T2 at row 5.
  for (int i = 0; i < marks.GetSize(); ++i) rows.insert(rows.begin() + nRow + i, CRProdRow{marks[i], kProdRowMark});
  vSetRows(m_nFocusList, rows);
  GetDlgItem(kIdReset)->setEnabled(true);
}

BOOL CRPrintProdDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdSeparator:
      OnInsertSeparator();
      return TRUE;
    case kIdUngroup:
      OnUngroup();
      return TRUE;
    case kIdReset:
      vFillLists(true);
      return TRUE;
    case kIdStepSaveOnly:
      // Takes the OK path all the same, so the settings and the order are stored; the caller sees
      // the cleared m_bPrint and passes no entries to the run.
      m_bPrint = false;
      return CRDialog::OnCommand(IDOK);
    default:
      return CRDialog::OnCommand(nId);
  }
}

// Reads the controls into settings, the project and the result members before the base class
// closes the dialog. Apart from the step's output values and the paper size, the choices are
// stored in a wizard run as well.
void CRPrintProdDlg::OnOK() {
  const int v = m_bValleys ? 1 : 0;
  m_nFloor = nKeepScopeFloor(*this, m_doc, kScopeIds);
  vProdEntriesFromRows(Rows(kIdFirst), m_asFirst);
  vProdEntriesFromRows(Rows(kIdSecond), m_asSecond);
  CRProdFlagChoices c;
  vSetSetting(kProdSettingType, kProdThinSetting[v], bChecked(kIdThin) ? 1 : 0);
  c.bThin = bChecked(kIdThin);
  vSetSetting(kProdSettingType, kProdSignedSetting[v], bChecked(kIdSigned) ? 1 : 0);
  c.bSigned = bChecked(kIdSigned);
  bWriteIniString("KbwPrint", kProdJigKey[v], bChecked(kIdJigFiles) ? "1" : "0", sGetProgramIni().c_str());
  c.bJigFiles = bChecked(kIdJigFiles);
  if (!m_bValleys) {
    vSetOption(kProdGridOption, bChecked(kIdGridTakes));
    // Hands over the two lists collected above, so it has to follow them.
    if (bChecked(kIdGridTakes) && m_gridTakes) m_gridTakes(m_asFirst, m_asSecond);
  }
  const auto* pPerSheet = qobject_cast<const QComboBox*>(GetDlgItem(kIdPerSheet));
  c.nRowsPerSheet = pPerSheet && pPerSheet->currentIndex() >= 0 ? pPerSheet->currentIndex() + 1 : 1;
  vSetSetting(kProdSettingType, kProdPerSheetSetting[v], c.nRowsPerSheet);
  c.nPaperCode = nStepPaperSize();
  vKeepStepPaperSize(kProdPaperKey[v], c.nPaperCode);
  c.bValleys = m_bValleys;
  // Skipped for valleys, where the box is hidden and its state is not the user's choice.
  if (!m_bValleys) m_doc.vSetCommonShort(kProdNoValleysSetting, bChecked(kIdNoValleys) ? 1 : 0);
  m_doc.vSetCommonShort(kProdFlaggedOnlySetting, bChecked(kIdFlaggedOnly) ? 1 : 0);
  m_doc.vSetCommonBool(kProdSortByHeightSetting, bChecked(kIdSortByHeight) ? 1 : 0);
  bWriteIniString("PostProc", "PrintProdActive", bChecked(kIdPostProc) ? "1" : "0", sGetProgramIni().c_str());
  // Must come before the next lines: it brings m_bPdf and m_bPaper up to date from the boxes.
  vSaveStep();
  c.bPdf = m_bPdf;
  c.bPaper = m_bPaper;
  c.bWizard = m_bSetByWizard;
  // Packs the choices gathered in c, so each field has to be set by now.
  m_nPrintFlags = nProdPrintFlags(c);
  m_doc.vSetChanged();
  CRDialog::OnOK();
}

// Returns false when the dialog is cancelled, with the stored order unchanged; otherwise the
// result of the production run.
bool bRunProductionCommand(CVogDoc& doc, QWidget* pParent, bool bValleys, const CRPrintingType* pRow, bool bShowPdf,
                           CRProdFrame& frame, std::function<bool()> openPostProcPrefs) {
  CRPrintProdDlg dlg(doc, bValleys, pParent);
  dlg.m_openPostProcPrefs = std::move(openPostProcPrefs);
  // Ticked, the grid printout prints in this order too, its text and layout
  // blocks kept where they stood.
  dlg.m_gridTakes = [&doc](const CStringArray& first, const CStringArray& second) {
    // Without a grid layout in the project there is nothing to reorder.
    if (CRPlmLayout* pLayout = pGetPlmLayout(doc)) vTakeProdOrder(*pLayout, first, second);
  };
  CStringArray first, second;
  vGetOrderLists(doc, first, second, bValleys);
  dlg.vSetStoredOrder(first, second);
  if (pRow) {
    // After the constructor, which reads the INI values this replaces, and before DoModal, which
    // shows them.
    dlg.vSetup(pRow->m_bPdf, pRow->m_bPaper, pRow->m_nCopies, bShowPdf, -9999, -9999);
    dlg.vSetPaperPreset(pRow->m_nPaper);
  }
  if (dlg.DoModal() != IDOK) return false;
  // Stored even when the dialog was closed to save only.
  vSetOrderLists(doc, dlg.m_asFirst, dlg.m_asSecond, bValleys);
  CRProdJob job;
  job.bValleys = bValleys;
  job.bWizard = pRow != nullptr;
  job.bByGroup = dlg.bFloorChosen();
  job.nGroup = dlg.m_nFloor;
  job.nOptions = dlg.m_nPrintFlags;
  CStringArray entries;
  // Left empty after saving only, though the run is still called with the other choices.
  if (dlg.m_bPrint) entries.Copy(dlg.m_asFirst);
  return bRunProduction(doc, entries, job, frame);
}
