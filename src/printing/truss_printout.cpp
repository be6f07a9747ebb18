/*
 * Runs the truss printout from the choice of trusses to the printed page. The settings page
 * supplies the grouping and collecting rules, by which the ordering page fills a tree of groups
 * and marks; on OK the tree goes into the record and, when printing, into one list text.
 * TrussPrintPages turns that text into pages, one per truss and configuration, and CRTrussPrintJob
 * draws them on paper or into a PDF. Writer and reader of the list must agree on its form, above
 * all that a configuration pair is written only where it changes.
 */
#include "printing/truss_printout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "dialogs/dlg_util.h"
#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/mark_lookup.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/qt/ddx.h"
#include "platform/qt/print_target.h"
#include "platform/qt/qpainter_dc.h"
#include "platform/string_ids.h"
#include "printing/records/pdf_output.h"
#include "printing/truss_choice_controls.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/import_pickers.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Catalogue texts of the sheet and its tree.
constexpr UINT kIdsTrussColumnConfig = 69202;
constexpr UINT kIdsTrussRoot = 69203;
constexpr UINT kIdsTrussOtherGroup = 69204;
constexpr UINT kIdsTrussColumnRow = 62453;
constexpr UINT kIdsTrussColumnCollect = 64644;
constexpr UINT kIdsTrussPrint = IDS_PRINT_BUTTON;
constexpr UINT kIdsTrussStandardGroup = IDS_FORMAT_COMMON_TRUSS;
constexpr UINT kIdsTrussInfillGroup = IDS_LIST_TYPE5_GROUP;
// Texts of a printed truss page.
constexpr UINT kIdsTrussPageMark = 69205;
constexpr UINT kIdsTrussPageConfig = 69206;
constexpr UINT kIdsTrussPageNoDrawing = 69207;
// Item data of the tree's rows.
constexpr int kTrussRowKindRole = Qt::UserRole;
// Shares its number with the row kind role without a clash: the kind is kept in the text column,
// the entry number in the configuration columns.
constexpr int kTrussEntryRole = Qt::UserRole;
// Tells a cell without an entry from one holding configuration 0, since vSetEntry stores the
// number 0 for both.
constexpr int kTrussEntrySetRole = Qt::UserRole + 1;

CString sTrussText(UINT nId, const char* pszFallback) { return FromQ(Text(nId, pszFallback)); }

int nTrussIni(const char* pszKey, int nDefault) {
  return nGetIniInt("PrintTruss", pszKey, nDefault, sGetProgramIni().c_str());
}

void vWriteTrussIni(const char* pszKey, int nValue) {
  bWriteIniString("PrintTruss", pszKey, CString::Formatted("%i", nValue).c_str(), sGetProgramIni().c_str());
}

bool bTrussChecked(const QWidget* pPage, int nId) {
  const auto* p = qobject_cast<const QAbstractButton*>(pGetDlgItem(pPage, nId));
  return p && p->isChecked();
}

void vTrussEnable(const QWidget* pPage, int nId, bool bEnable) {
  if (QWidget* p = pGetDlgItem(pPage, nId)) p->setEnabled(bEnable);
}

QCheckBox* pTrussCheck(QWidget* pPage, int nId, const char* pszText) {
  return dlgutil::pCheckBox(pPage, nId, 0, pszText);
}

QRadioButton* pTrussRadio(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QRadioButton(QString::fromUtf8(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// Order and case do not count: t2, T1 matches T1, T2. The sizes are compared first, so looking up
// a's marks in b is enough as long as no list holds a mark twice.
bool bSameMarkSet(const CStringArray& a, const CStringArray& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i) {
    bool bFound = false;
    for (int j = 0; j < b.GetSize() && !bFound; ++j) bFound = a[i].CompareNoCase(b[j]) == 0;
    if (!bFound) return false;
  }
  return true;
}

// The configuration cells are chosen from the tree's entry list.
class CRPrintTreeDelegate : public QStyledItemDelegate {
 public:
  CRPrintTreeDelegate(CRPrintTree& tree, std::function<void(QTreeWidgetItem*, int, const CRConfigEntry&)> edited)
      : QStyledItemDelegate(&tree), m_tree(tree), m_edited(std::move(edited)) {}
  QWidget* createEditor(QWidget* pParent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    // The rows are flagged editable as a whole, so the mark and Collect columns are kept from
    // editing here, by giving them no editor.
    if (index.column() < CRPrintTree::kColConfig1 || index.column() > CRPrintTree::kColViewer) return nullptr;
    auto* pCombo = new QComboBox(pParent);
    for (const CRConfigEntry& e : m_tree.ConfigEntries()) pCombo->addItem(ToQ(e.sText), e.nNumber);
    return pCombo;
  }
  void setEditorData(QWidget* pEditor, const QModelIndex& index) const override {
    auto* pCombo = static_cast<QComboBox*>(pEditor);
    // A group cell that is blank because its trusses differ finds no text and leaves the combo
    // without a selection, which setModelData then ignores.
    pCombo->setCurrentIndex(pCombo->findText(index.data().toString()));
  }
  void setModelData(QWidget* pEditor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* pCombo = static_cast<QComboBox*>(pEditor);
    // The combo was filled from ConfigEntries in the same order, so its index is also the entry's
    // position there. The entry list must not change while an editor is open.
    const int n = pCombo->currentIndex();
    if (n < 0 || n >= static_cast<int>(m_tree.ConfigEntries().size())) return;
    QTreeWidgetItem* pItem = m_tree.itemFromIndex(index);
    // Handed to the ordering page instead of the model, because an edit also has to reach the rows
    // below and the group cells above.
    if (pItem && m_edited) m_edited(pItem, index.column(), m_tree.ConfigEntries()[static_cast<size_t>(n)]);
  }

 private:
  CRPrintTree& m_tree;
  std::function<void(QTreeWidgetItem*, int, const CRConfigEntry&)> m_edited;
};

}  // namespace

// ================================================================ settings page

CRPrintTrussSettings::CRPrintTrussSettings() : CRPropPage(kTemplate) {
  vSetCaption(FromQ(Text(0, "Settings")));
  auto* pGrouping = new QGroupBox(Text(0, "Grouping"), this);
  auto* pRadios = new QVBoxLayout(pGrouping);
  pRadios->addWidget(pTrussRadio(this, kIdGroupByType, "By truss &type"));
  pRadios->addWidget(pTrussRadio(this, kIdGroupByType + 1, "&Standard and other trusses"));
  pRadios->addWidget(pTrussRadio(this, kIdGroupByType + 2, "&No groups"));
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(pGrouping);
  pMain->addWidget(pTrussCheck(this, kIdCollInfill, "Collect &infill trusses in one group"));
  pMain->addWidget(pTrussCheck(this, kIdCollectDefault, "New groups are &collected"));
  pMain->addWidget(pTrussCheck(this, kIdCollectAllDefault, "&All trusses collected"));
  pMain->addWidget(pTrussCheck(this, kIdSepTypes, "Separate &PDF files by truss type"));
  pMain->addWidget(pTrussCheck(this, kIdSepFolders, "Separate &folders"));
  pMain->addWidget(pTrussCheck(this, kIdConfNames, "Configuration &names in file names"));
  pMain->addStretch();
  // The ids of the three radios must stay consecutive: the offset from kIdGroupByType is the
  // grouping number, 0 by type, 1 standard and other, 2 no groups. Changing the choice toggles two
  // radios, and only the one going on is acted upon.
  for (int nId = kIdGroupByType; nId <= kIdGroupByType + 2; ++nId)
    if (auto* p = qobject_cast<QRadioButton*>(pGetDlgItem(this, nId)))
      connect(p, &QRadioButton::toggled, this, [this](bool bOn) {
        if (bOn) OnGrouping();
      });
  const auto wire = [this](int nId, void (CRPrintTrussSettings::*pfn)()) {
    if (auto* p = qobject_cast<QCheckBox*>(pGetDlgItem(this, nId)))
      connect(p, &QCheckBox::toggled, this, [this, pfn](bool) { (this->*pfn)(); });
  };
  wire(kIdSepTypes, &CRPrintTrussSettings::OnSepTypes);
  wire(kIdCollectDefault, &CRPrintTrussSettings::OnCollectDefault);
  wire(kIdCollInfill, &CRPrintTrussSettings::OnCollInfill);
}

// Until OnInitDialog has run, the answer comes from the ini file, afterwards from the check box.
// The ordering page can therefore ask for the settings while this page has never been opened.
bool CRPrintTrussSettings::bBox(int nId, const char* pszKey, int nDefault) const {
  if (m_bShown) return bTrussChecked(this, nId);
  return nTrussIni(pszKey, nDefault) != 0;
}

bool CRPrintTrussSettings::bSepTypes() const { return bBox(kIdSepTypes, "SepTypes", 0); }
bool CRPrintTrussSettings::bSepFolders() const { return bBox(kIdSepFolders, "SepFolders", 1); }
bool CRPrintTrussSettings::bConfNames() const { return bBox(kIdConfNames, "ConfNames", 0); }
bool CRPrintTrussSettings::bCollInfill() const { return bBox(kIdCollInfill, "CollInfill", 0); }
bool CRPrintTrussSettings::bCollectDefault() const { return bBox(kIdCollectDefault, "CollectDefault", 0); }
bool CRPrintTrussSettings::bCollectAllDefault() const { return bBox(kIdCollectAllDefault, "CollectAllDefault", 0); }

int CRPrintTrussSettings::nGrouping() const {
  if (m_bShown || m_nGrouping >= 0) return m_nGrouping;
  // A stored number outside the three choices is brought back into range, 7 to 2 for example, so
  // that adding it to kIdGroupByType always meets a radio.
  return std::clamp(nTrussIni("Grouping", 0), 0, 2);
}

BOOL CRPrintTrussSettings::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_nGrouping = nGrouping();
  if (auto* p = qobject_cast<QRadioButton*>(pGetDlgItem(this, kIdGroupByType + m_nGrouping))) {
    const QSignalBlocker block(p);
    p->setChecked(true);
  }
  // The values are read before the boxes are set, while bBox still goes to the ini file on the
  // first run. On a later run m_bShown is already true and the boxes give their own state back.
  const std::pair<int, bool> boxes[] = {{kIdSepTypes, bSepTypes()},
                                        {kIdSepFolders, bSepFolders()},
                                        {kIdConfNames, bConfNames()},
                                        {kIdCollInfill, bCollInfill()},
                                        {kIdCollectDefault, bCollectDefault()},
                                        {kIdCollectAllDefault, bCollectAllDefault()}};
  for (const auto& [nId, bOn] : boxes)
    if (auto* p = qobject_cast<QCheckBox*>(pGetDlgItem(this, nId))) {
      const QSignalBlocker block(p);
      p->setChecked(bOn);
    }
  vTrussEnable(this, kIdCollInfill, m_nGrouping == 0);
  // These two read the boxes, so they have to follow the loop that sets them.
  OnSepTypes();
  OnCollectDefault();
  // Set last: from here on bBox trusts the check boxes, and a change of grouping counts as one the
  // tree has to follow.
  m_bShown = true;
  return TRUE;
}

void CRPrintTrussSettings::OnGrouping() {
  int nNew = -1;
  for (int i = 0; i < 3 && nNew < 0; ++i)
    if (bTrussChecked(this, kIdGroupByType + i)) nNew = i;
  if (nNew < 0) return;
  // Only a real change marks the tree for refilling, and only once the page is set up. The refill
  // itself waits for OnKillActive, so switching back and forth here costs nothing.
  if (nNew != m_nGrouping) {
    m_nGrouping = nNew;
    vTrussEnable(this, kIdCollInfill, nNew == 0);
    if (m_bShown) m_bChanged = true;
  }
  OnCollectDefault();
}

void CRPrintTrussSettings::OnSepTypes() { vTrussEnable(this, kIdSepFolders, bTrussChecked(this, kIdSepTypes)); }

void CRPrintTrussSettings::OnCollectDefault() {
  // Collecting all trusses is a choice between the root and the groups. Without groups there is
  // nothing to choose, as vFillTree then collects the root by the default alone.
  vTrussEnable(this, kIdCollectAllDefault,
               bTrussChecked(this, kIdCollectDefault) && !bTrussChecked(this, kIdGroupByType + 2));
}

void CRPrintTrussSettings::OnCollInfill() { m_bChanged = true; }

BOOL CRPrintTrussSettings::OnKillActive() {
  // The refill keeps the configurations and, while the set of marks is the same, their order,
  // because vFillTree(false) takes them from the old tree before clearing it.
  if (m_bChanged && m_pOrdering) {
    m_pOrdering->vFillTree(false);
    m_bChanged = false;
  }
  // The ordering page's folder box depends on the two separation boxes of this page, so its state
  // is worked out again even when the tree did not change.
  if (m_pOrdering && m_pOrdering->bIsInitialized()) m_pOrdering->OnPdf();
  return TRUE;
}

void CRPrintTrussSettings::OnOK() {
  // Goes through the getters, so a page that was never opened writes back what the ini file held,
  // or the default.
  vWriteTrussIni("SepTypes", bSepTypes() ? 1 : 0);
  vWriteTrussIni("SepFolders", bSepFolders() ? 1 : 0);
  vWriteTrussIni("ConfNames", bConfNames() ? 1 : 0);
  vWriteTrussIni("CollInfill", bCollInfill() ? 1 : 0);
  vWriteTrussIni("Grouping", nGrouping());
  vWriteTrussIni("CollectDefault", bCollectDefault() ? 1 : 0);
  vWriteTrussIni("CollectAllDefault", bCollectAllDefault() ? 1 : 0);
}

// ================================================================ the tree

CRPrintTree::CRPrintTree(QWidget* pParent) : QTreeWidget(pParent) {
  setColumnCount(5);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setRootIsDecorated(true);
  const CString sConfig = sTrussText(kIdsTrussColumnConfig, "Configuration");
  setHeaderLabels({Text(kIdsTrussColumnRow, "Truss"), ToQ(sConfig + " 1"), ToQ(sConfig + " 2"), "Viewer",
                   Text(kIdsTrussColumnCollect, "Collect")});
  const int widths[] = {130, 124, 124, 124, 50};
  for (int i = 0; i < 5; ++i) {
    setColumnWidth(i, widths[i]);
    // Remembered apart from the header, since vShowColumn needs a width to restore after a column
    // was hidden.
    m_widths[i] = widths[i];
  }
  setEditTriggers(QAbstractItemView::AllEditTriggers);
}

void CRPrintTree::vLoadConfigNames(const CVogDoc* pDoc) {
  // Borrows a passing record for its loader, so that the tree and the record build the entry list
  // by the same rules and in the same order.
  CRPrintTrussData data;
  data.vLoadConfigNames(pDoc);
  m_aConfigEntries = data.m_aConfigEntries;
}

CRPrintTree::ERowKind CRPrintTree::RowKind(const QTreeWidgetItem* pItem) {
  // No row counts as a truss row, the kind that cannot be collected.
  return pItem ? static_cast<ERowKind>(pItem->data(kColText, kTrussRowKindRole).toInt()) : kRowTruss;
}

CString CRPrintTree::sRowText(const QTreeWidgetItem* pItem) { return pItem ? FromQ(pItem->text(kColText)) : CString(); }

bool CRPrintTree::bCollected(const QTreeWidgetItem* pItem) {
  return pItem && RowKind(pItem) != kRowTruss && pItem->checkState(kColCollect) == Qt::Checked;
}

void CRPrintTree::vSetCollected(QTreeWidgetItem* pItem, bool bCollect) {
  // Truss rows get no check state at all, which in Qt means that no box is drawn in their Collect
  // cell.
  if (pItem && RowKind(pItem) != kRowTruss) pItem->setCheckState(kColCollect, bCollect ? Qt::Checked : Qt::Unchecked);
}

static QTreeWidgetItem* pNewPrintRow(CRPrintTree::ERowKind kind, const CString& sText) {
  auto* p = new QTreeWidgetItem;
  p->setText(CRPrintTree::kColText, ToQ(sText));
  p->setData(CRPrintTree::kColText, kTrussRowKindRole, static_cast<int>(kind));
  // Tree items are not editable by default. The flag covers the whole row; the delegate decides
  // which columns really open an editor.
  p->setFlags(p->flags() | Qt::ItemIsEditable);
  return p;
}

QTreeWidgetItem* CRPrintTree::pInsertRoot(const CString& sText, bool bCollect) {
  QTreeWidgetItem* p = pNewPrintRow(kRowRoot, sText);
  addTopLevelItem(p);
  vSetCollected(p, bCollect);
  return p;
}

QTreeWidgetItem* CRPrintTree::pInsertGroup(QTreeWidgetItem* pParent, const CString& sText, bool bCollect) {
  QTreeWidgetItem* p = pNewPrintRow(kRowGroup, sText);
  pParent->addChild(p);
  vSetCollected(p, bCollect);
  return p;
}

QTreeWidgetItem* CRPrintTree::pInsertTruss(QTreeWidgetItem* pParent, const CString& sMark) {
  QTreeWidgetItem* p = pNewPrintRow(kRowTruss, sMark);
  pParent->addChild(p);
  return p;
}

bool CRPrintTree::bGetEntry(const QTreeWidgetItem* pItem, int nCol, CRConfigEntry& entry) {
  // Returns false without touching the entry, so callers that have put a default into it keep that
  // default.
  if (!pItem || !pItem->data(nCol, kTrussEntrySetRole).toBool()) return false;
  entry.sText = FromQ(pItem->text(nCol));
  entry.nNumber = pItem->data(nCol, kTrussEntryRole).toInt();
  return true;
}

void CRPrintTree::vSetEntry(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry* pEntry) {
  if (!pItem) return;
  pItem->setText(nCol, pEntry ? ToQ(pEntry->sText) : QString());
  pItem->setData(nCol, kTrussEntryRole, pEntry ? pEntry->nNumber : 0);
  // Clearing a cell must reset this flag too, otherwise the cell would read as the standard
  // configuration with an empty text.
  pItem->setData(nCol, kTrussEntrySetRole, pEntry != nullptr);
}

// The maps are keyed by row text and take in root and group rows beside the trusses. Parents are
// visited before their children, and a later row with the same text replaces an earlier one.
void CRPrintTree::vGetConfigColumns(std::map<CString, CRConfigEntry> maps[3]) const {
  std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* p) {
    for (int c = 0; c < 3; ++c) {
      CRConfigEntry e;
      if (bGetEntry(p, kColConfig1 + c, e)) maps[c][sRowText(p)] = e;
    }
    for (int i = 0; i < p->childCount(); ++i) walk(p->child(i));
  };
  for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
}

void CRPrintTree::vGetLeafMarks(CStringArray& marks) const {
  std::function<void(const QTreeWidgetItem*)> walk = [&](const QTreeWidgetItem* p) {
    // Goes by the row kind and not by the lack of children, so that a root left empty is not taken
    // for a mark. The walk from top to bottom gives the print order.
    if (RowKind(p) == kRowTruss) marks.Add(sRowText(p));
    for (int i = 0; i < p->childCount(); ++i) walk(p->child(i));
  };
  for (int i = 0; i < topLevelItemCount(); ++i) walk(topLevelItem(i));
}

void CRPrintTree::vSetColumnBelow(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry* pEntry) {
  for (int i = 0; i < pItem->childCount(); ++i) {
    vSetEntry(pItem->child(i), nCol, pEntry);
    vSetColumnBelow(pItem->child(i), nCol, pEntry);
  }
}

// Works from the bottom up, as a group's cell must be settled before its parent compares it. With
// two trusses on the same configuration the group shows it; once one differs the group goes blank,
// and the root too, because a blank child has no entry to agree with.
void CRPrintTree::vUpdateGroupColumn(QTreeWidgetItem* pItem, int nCol) {
  if (!pItem || pItem->childCount() == 0) return;
  for (int i = 0; i < pItem->childCount(); ++i) vUpdateGroupColumn(pItem->child(i), nCol);
  CRConfigEntry first;
  bool bSame = bGetEntry(pItem->child(0), nCol, first);
  for (int i = 1; i < pItem->childCount() && bSame; ++i) {
    CRConfigEntry e;
    bSame = bGetEntry(pItem->child(i), nCol, e) && e.sText.CompareNoCase(first.sText) == 0;
  }
  vSetEntry(pItem, nCol, bSame ? &first : nullptr);
}

void CRPrintTree::vShowColumn(int nCol, bool bShow) {
  if (bShow) {
    setColumnHidden(nCol, false);
    setColumnWidth(nCol, m_widths[nCol]);
  } else {
    // A hidden column reports width 0 in Qt. Without this test, hiding a column twice would
    // overwrite the remembered width and the column would come back with no width.
    if (columnWidth(nCol) > 0) m_widths[nCol] = columnWidth(nCol);
    setColumnHidden(nCol, true);
  }
}

// ================================================================ ordering page

CRPrintTrussOrdering::CRPrintTrussOrdering(CVogDoc& doc, CRPrintTrussData& data, CRPrintTrussSettings& settings)
    : CRPropPage(kTemplate),
      CRPrintWizardStep("PrintTrusses"),
      m_doc(doc),
      m_data(data),
      m_settings(settings),
      m_pTree(new CRPrintTree(this)) {
  vSetCaption(FromQ(Text(0, "Trusses")));
  vSetDlgCtrlId(m_pTree, kIdTree);
  // The delegate changes nothing by itself; its edits come back through vOnCellEdited, which
  // spreads them over the tree.
  m_pTree->setItemDelegate(new CRPrintTreeDelegate(
      *m_pTree, [this](QTreeWidgetItem* p, int nCol, const CRConfigEntry& e) { vOnCellEdited(p, nCol, e); }));
  auto* pScope = new QGridLayout;
  pScope->addWidget(pTrussRadio(this, kIdAll, "&All trusses with a design"), 0, 0);
  pScope->addWidget(pTrussRadio(this, kIdShown, "Trusses on the &shown layers"), 1, 0);
  pScope->addWidget(pTrussRadio(this, kIdSelected, "S&elected trusses"), 2, 0);
  pScope->addWidget(pTrussRadio(this, kIdFloor, "Trusses of &floor"), 3, 0);
  auto* pFloors = new QComboBox(this);
  vSetDlgCtrlId(pFloors, kIdFloorCombo);
  pScope->addWidget(pFloors, 3, 1);
  auto* pCopies = new QComboBox(this);
  vSetDlgCtrlId(pCopies, kIdCopies);
  auto* pOutput = new QGridLayout;
  pOutput->addWidget(pTrussCheck(this, kIdPaper, "Print on &paper"), 0, 0);
  pOutput->addWidget(pCopies, 0, 1);
  pOutput->addWidget(pTrussCheck(this, kIdSelectPrinter, "Choose the p&rinter"), 1, 0);
  pOutput->addWidget(pTrussCheck(this, kIdPdf, "Print to P&DF"), 2, 0);
  pOutput->addWidget(pTrussCheck(this, kIdShowPdf, "S&how the PDF"), 2, 1);
  pOutput->addWidget(pTrussCheck(this, kIdViewer, "PDF for the &viewer"), 3, 0);
  pOutput->addWidget(pTrussCheck(this, kIdClearFolder, "&Clear the PDF folder"), 3, 1);
  pOutput->addWidget(pTrussCheck(this, kIdDualConfig, "Print the &second configuration"), 4, 0);
  auto* pDefaults = new QPushButton(Text(0, "&Defaults"), this);
  vSetDlgCtrlId(pDefaults, kIdDefaults);
  pOutput->addWidget(pDefaults, 4, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pTree, 1);
  auto* pBelow = new QHBoxLayout;
  pBelow->addLayout(pScope);
  pBelow->addLayout(pOutput);
  pMain->addLayout(pBelow);
  for (int nId : {kIdAll, kIdShown, kIdSelected, kIdFloor})
    connect(qobject_cast<QRadioButton*>(pGetDlgItem(this, nId)), &QRadioButton::toggled, this, [this](bool bOn) {
      if (bOn) OnTrussChoice();
    });
  // Connected before the list is filled, which is why OnInitDialog has to block its signals while
  // adding the floors.
  connect(pFloors, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) { OnTrussChoice(); });
  connect(qobject_cast<QCheckBox*>(pGetDlgItem(this, kIdPaper)), &QCheckBox::toggled, this,
          [this](bool) { OnPaper(); });
  connect(qobject_cast<QCheckBox*>(pGetDlgItem(this, kIdPdf)), &QCheckBox::toggled, this, [this](bool) { OnPdf(); });
  for (int nId : {kIdDualConfig, kIdViewer})
    connect(qobject_cast<QCheckBox*>(pGetDlgItem(this, nId)), &QCheckBox::toggled, this,
            [this](bool) { vUpdateColumns(); });
  connect(pDefaults, &QPushButton::clicked, this, [this] { vFillTree(true); });
}

void CRPrintTrussOrdering::vSetupStep(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, BYTE nViewer) {
  vSetup(bPdf, bPaper, nCopies, bShowPdf, -9999, -9999);
  m_nViewer = nViewer;
}

void CRPrintTrussOrdering::vPresetStep(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, BYTE nViewer) {
  vSetup(bPdf, bPaper, nCopies, bShowPdf, -9999, -9999);
  // With this flag off, the viewer setting reaches OnInitDialog through m_bViewerPreset alone,
  // which vPresetViewer sets next.
  m_bSetByWizard = false;
  vPresetViewer(nViewer);
}

void CRPrintTrussOrdering::vPresetViewer(BYTE nViewer) {
  m_nViewer = nViewer;
  // Makes OnInitDialog take the viewer box from m_nViewer instead of the ini file, and keeps OnOK
  // from writing the preset over the user's stored setting.
  m_bViewerPreset = 1;
}

int CRPrintTrussOrdering::nGetTrussChoice() const {
  // The position in this array is passed on as the scope number and compared with kScopeGroup, so
  // the order of the ids has to follow the scope constants.
  const int ids[] = {kIdAll, kIdShown, kIdSelected, kIdFloor};
  for (int i = 0; i < 4; ++i)
    if (bTrussChecked(this, ids[i])) return i;
  return -1;
}

// The viewer box can stay checked while it is disabled, so it counts only together with the PDF
// box.
bool CRPrintTrussOrdering::bViewer() const { return bTrussChecked(this, kIdPdf) && bTrussChecked(this, kIdViewer); }
bool CRPrintTrussOrdering::bPaperChecked() const { return bTrussChecked(this, kIdPaper); }
bool CRPrintTrussOrdering::bPdfChecked() const { return bTrussChecked(this, kIdPdf); }

int CRPrintTrussOrdering::nCopiesChosen() const {
  const auto* p = qobject_cast<const QComboBox*>(pGetDlgItem(this, kIdCopies));
  // The first entry stands for one copy, so index 2 gives 3; without a selection one copy is
  // printed.
  return p && p->currentIndex() >= 0 ? p->currentIndex() + 1 : 1;
}

void CRPrintTrussOrdering::vInitTrussChoice() {
  const auto any = [this](short nScope) {
    CObArray trusses;
    vGetTrussesInScope(m_doc, nScope, trusses, 0);
    return trusses.GetSize() > 0;
  };
  const bool bSelected = any(kScopeSelected);
  const bool bShown = any(kScopeShown);
  vTrussEnable(this, kIdSelected, bSelected);
  vTrussEnable(this, kIdShown, bShown);
  // The floor controls and the floor the project kept from its last choice;
  // the floor radio is checked by that choice unless trusses are selected.
  CRDialogTrussChoice controls(*this);
  // Id 0 is ignored by the controls, so the choice routine handles the floor radio and the floor
  // list only. The list must be filled before this point.
  const CRTrussChoiceIds floorIds{0, 0, 0, 0, kIdFloor, kIdFloorCombo};
  ::vInitTrussChoice(m_doc, controls, floorIds, false, TrussChoiceMemory(m_doc));
  if (bSelected || !controls.bIsChecked(kIdFloor))
    controls.vCheck(bSelected ? kIdSelected : bShown ? kIdShown : kIdAll, true);
}

BOOL CRPrintTrussOrdering::OnInitDialog() {
  CRPropPage::OnInitDialog();
  if (auto* pSheet = dynamic_cast<CDialog*>(window()))
    pSheet->SetWindowText(sTrussText(kIdsTrussSheetCaption, "Print trusses"));
  // Has to come before the first fill of the tree, which takes the standard configuration from the
  // entry list.
  m_pTree->vLoadConfigNames(&m_doc);
  auto* pFloors = qobject_cast<QComboBox*>(pGetDlgItem(this, kIdFloorCombo));
  {
    // The list is already connected to OnTrussChoice. Unblocked, the first floor added would fill
    // the tree before the scope is set.
    const QSignalBlocker block(pFloors);
    for (int i = 1; i <= m_doc.nGetCommonShort(kCommonShortGroupCount); ++i) pFloors->addItem(QString::number(i), i);
    if (pFloors->count() > 0) pFloors->setCurrentIndex(0);
  }
  vInitTrussChoice();
  {
    // Attaching the controls may change their state. The reactions are held back here and run
    // once, in order, at the end of this method.
    const QSignalBlocker b1(pGetDlgItem(this, kIdPaper)), b2(pGetDlgItem(this, kIdPdf));
    vAttachPaperCheck(qobject_cast<QCheckBox*>(pGetDlgItem(this, kIdPaper)));
    vAttachPdfCheck(qobject_cast<QCheckBox*>(pGetDlgItem(this, kIdPdf)));
    vAttachShowPdf(qobject_cast<QCheckBox*>(pGetDlgItem(this, kIdShowPdf)));
    vAttachCopies(qobject_cast<QComboBox*>(pGetDlgItem(this, kIdCopies)));
  }
  const auto set = [this](int nId, bool bOn) {
    if (auto* p = qobject_cast<QCheckBox*>(pGetDlgItem(this, nId))) {
      const QSignalBlocker block(p);
      p->setChecked(bOn);
    }
  };
  set(kIdSelectPrinter, nTrussIni("SelectPrinter", 0) != 0);
  set(kIdDualConfig, nTrussIni("DualConfig", 0) != 0);
  set(kIdViewer, m_bSetByWizard || m_bViewerPreset ? m_nViewer != 0 : nTrussIni("Viewer", 0) != 0);
  // Comes after the attached settings so that it overrides them: without a PDF printer the box is
  // cleared as well as disabled, since bViewer and OnPdf read its check state.
  if (!bHasPdfPrinter()) {
    set(kIdPdf, false);
    vTrussEnable(this, kIdPdf, false);
  }
  set(kIdClearFolder, nTrussIni("ClearFolder", 1) != 0);
  // No checked radio gives -1, so this value makes the following call see a new choice and fill
  // the tree.
  m_nLastChoice = -1;
  OnTrussChoice();
  OnPdf();
  OnPaper();
  return TRUE;
}

void CRPrintTrussOrdering::OnTrussChoice() {
  const int c = nGetTrussChoice();
  const auto* pFloors = qobject_cast<const QComboBox*>(pGetDlgItem(this, kIdFloorCombo));
  const int f = pFloors && pFloors->currentIndex() >= 0 ? pFloors->currentData().toInt() : 0;
  // Picking the same scope again would only rebuild the same tree. The floor matters just for the
  // floor scope: the list moving from 1 to 2 while all trusses are chosen changes nothing.
  if (c == m_nLastChoice && (c != kScopeGroup || f == m_nLastFloor)) return;
  m_nLastChoice = static_cast<short>(c);
  // Must be stored before vFillTree, which reads the floor from here and not from the list.
  m_nLastFloor = static_cast<short>(f);
  vTrussEnable(this, kIdFloorCombo, c == kScopeGroup);
  vFillTree(false);
}

void CRPrintTrussOrdering::OnPaper() {
  vUpdateCopies();
  vTrussEnable(this, kIdSelectPrinter, bTrussChecked(this, kIdPaper));
}

void CRPrintTrussOrdering::OnPdf() {
  const bool bPdf = bTrussChecked(this, kIdPdf);
  // The folder can be cleared only where PDF files go to separate folders by type. That depends on
  // the settings page, which calls this method again when it is left.
  vTrussEnable(this, kIdClearFolder, bPdf && m_settings.bSepTypes() && m_settings.bSepFolders());
  vTrussEnable(this, kIdViewer, bPdf);
  vUpdateShowPdf();
  vUpdateColumns();
}

// The viewer replaces the other columns: with it on, only its own configuration column stays
// beside the marks. Otherwise the first column shows, the second when two configurations are
// printed, and Collect when a PDF is made.
void CRPrintTrussOrdering::vUpdateColumns() {
  const bool bView = bViewer();
  m_pTree->vShowColumn(CRPrintTree::kColConfig1, !bView);
  m_pTree->vShowColumn(CRPrintTree::kColConfig2, !bView && bTrussChecked(this, kIdDualConfig));
  m_pTree->vShowColumn(CRPrintTree::kColViewer, bView);
  m_pTree->vShowColumn(CRPrintTree::kColCollect, !bView && bTrussChecked(this, kIdPdf));
  vTrussEnable(this, kIdDualConfig, !bView);
}

void CRPrintTrussOrdering::vFillTree(bool bDefaults) {
  // The old tree's entries and order are taken out first, because clear() deletes the rows that
  // hold them.
  std::map<CString, CRConfigEntry> old[3];
  m_pTree->vGetConfigColumns(old);
  CStringArray leaves;
  m_pTree->vGetLeafMarks(leaves);
  const bool bHadRows = m_pTree->topLevelItemCount() > 0;
  m_pTree->clear();
  m_doc.pRefillAllTrusses();
  CStringArray scope;
  // With no radio checked the scope falls back to 0, the position of all trusses.
  const int nChoice = std::max(nGetTrussChoice(), 0);
  vGetMarksInScope(m_doc, static_cast<short>(nChoice), scope, nChoice == kScopeGroup ? m_nLastFloor : 0);
  std::vector<CString> sorted(scope.begin(), scope.end());
  // Plain comparison of the characters: T10 comes before T2, and capitals come before small
  // letters.
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  CStringArray s;
  for (const CString& m : sorted) s.Add(m);
  const int nGrouping = m_settings.nGrouping();
  const bool bCollectDefault = m_settings.bCollectDefault();
  const bool bCollectAll = m_settings.bCollectAllDefault();
  // The root is collected either because everything goes into one document or because there are no
  // groups that could be collected in its place.
  QTreeWidgetItem* pRoot = m_pTree->pInsertRoot(sTrussText(kIdsTrussRoot, "All trusses"),
                                                bCollectDefault && (bCollectAll || nGrouping == 2));
  const bool bGroupCollect = bCollectDefault && !bCollectAll;
  CStringArray order;
  // A tree without trusses, as on the first fill, has no order to keep, so the stored one is
  // tried. A refill with defaults skips it and sorts by mark.
  if (!bDefaults && leaves.GetSize() == 0) leaves.Copy(m_data.m_asPrintOrder);
  // The remembered order holds only while it covers exactly the marks in scope. One truss more or
  // less, or another scope, brings back the sorted order.
  if (!bDefaults && bSameMarkSet(leaves, s)) {
    // The remembered order, each mark as the project's trusses spell it.
    for (const CString& sMark : leaves)
      for (const CString& sScope : s)
        if (sScope.CompareNoCase(sMark) == 0) {
          order.Add(sScope);
          break;
        }
  } else {
    order.Copy(s);
  }
  CObArray* pAll = m_doc.pRefillAllTrusses();
  const auto trussOf = [&](const CString& sMark) { return pAll ? pFindTrussByMark(sMark, *pAll) : nullptr; };
  const auto group = [&](const CString& sName, const std::function<bool(const CRTruss&)>& take) {
    // The group is added before it is known whether a truss belongs to it, and goes again if none
    // does. Deleting a tree item also takes it out of its parent.
    QTreeWidgetItem* pGroup = m_pTree->pInsertGroup(pRoot, sName, bGroupCollect);
    for (const CString& sMark : order)
      if (const CRTruss* t = trussOf(sMark); t && take(*t)) m_pTree->pInsertTruss(pGroup, sMark);
    if (pGroup->childCount() == 0) delete pGroup;
  };
  if (nGrouping == 0) {
    const CRFormats* pFormats = m_doc.pGetFormats();
    const bool bInfill = m_settings.bCollInfill();
    // Without the formats no type groups are made, and the trusses meant for them do not appear in
    // the tree.
    for (short g = 0; pFormats && g < CRFormats::kGroups; ++g) {
      // Skipped here when the infill trusses are collected, as a single group for them follows
      // after the loop.
      if (g == 5 && bInfill) continue;
      const int nSize = pFormats->nGetGroupSize(g);
      for (int k = 0; k < nSize; ++k) {
        // The common types come first in group 0: entry 5 takes the place of entry 2.
        short j = static_cast<short>(k);
        // With seven names k = 0 to 6 gives j = 0, 1, 5, 2, 3, 4, 6. It is a mere reordering, so
        // no type is lost or listed twice; with five names or fewer entry 5 does not exist and the
        // order stays as it is.
        if (g == 0 && nSize > 5 && k >= 2 && k <= 5) j = static_cast<short>(k == 2 ? 5 : k - 1);
        group(pFormats->sGetName(g, j), [g, j](const CRTruss& t) { return t.m_nMainType == g && t.m_nSubType == j; });
      }
    }
    if (bInfill)
      group(sTrussText(kIdsTrussInfillGroup, "Infill trusses"),
            [](const CRTruss& t) { return t.m_nMainType == kMainTypeInfill; });
  } else if (nGrouping == 1) {
    group(sTrussText(kIdsTrussStandardGroup, "Common truss"),
          [](const CRTruss& t) { return CRTrussKind(&t).bIs0Sub0(); });
    group(sTrussText(kIdsTrussOtherGroup, "Other trusses"),
          [](const CRTruss& t) { return !(t.m_nMainType == kMainTypeCommon && t.m_nSubType == 0); });
  } else {
    for (const CString& sMark : order) m_pTree->pInsertTruss(pRoot, sMark);
  }
  // The configuration columns.
  const CRConfigEntry standard = m_pTree->ConfigEntries().size() > 1 ? m_pTree->ConfigEntries()[1] : CRConfigEntry{};
  std::function<void(QTreeWidgetItem*)> fill = [&](QTreeWidgetItem* p) {
    for (int c = 0; c < 3; ++c) {
      CRConfigEntry e = standard;
      if (!bDefaults) {
        // Once the tree has had rows it is the newer source, holding edits not yet stored in the
        // record. A row the old tree did not have keeps the standard entry; the record is
        // consulted only on the first fill.
        if (bHadRows) {
          const auto it = old[c].find(CRPrintTree::sRowText(p));
          if (it != old[c].end()) e = it->second;
        } else {
          // The result is not tested: this relies on e staying the standard entry when the record
          // has none for the mark.
          m_data.bLookup(c, CRPrintTree::sRowText(p), e);
        }
      }
      CRPrintTree::vSetEntry(p, CRPrintTree::kColConfig1 + c, &e);
    }
    for (int i = 0; i < p->childCount(); ++i) fill(p->child(i));
  };
  fill(pRoot);
  // Group cells were filled like the others, by their row text. This replaces them with what their
  // trusses really share, and must therefore follow the filling.
  for (int c = CRPrintTree::kColConfig1; c <= CRPrintTree::kColViewer; ++c) m_pTree->vUpdateGroupColumn(pRoot, c);
  m_pTree->expandAll();
}

void CRPrintTrussOrdering::vOnCellEdited(QTreeWidgetItem* pItem, int nCol, const CRConfigEntry& entry) {
  CRPrintTree::vSetEntry(pItem, nCol, &entry);
  // Editing a group sets the rows below it as well. The update after it starts at the root,
  // because one changed truss can alter the cell of its group and of the root.
  if (pItem->childCount() > 0) m_pTree->vSetColumnBelow(pItem, nCol, &entry);
  m_pTree->vUpdateGroupColumn(m_pTree->pGetRoot(), nCol);
}

// Writes a row and what lies below it as list text. A group Common with designs D1 and D2, both on
// configuration 0 and without a second one, becomes a carriage return followed by
// Common|0|D1&0,-1|D2. D2 carries no pair because it repeats the last one written, and so does a
// next group that stays on it.
CString CRPrintTrussOrdering::sBuildPrintList(QTreeWidgetItem* pRow, bool bReset, bool bParentCollected) {
  if (!pRow) return CString();
  const bool bView = bViewer();
  const bool bDual = bTrussChecked(this, kIdDualConfig) && !bView;
  // The last pair written runs on through all recursive calls, so only the outermost call may
  // reset it. The start value matches TrussPrintPages, and as a truss with -1,-1 is left out, the
  // first truss listed always carries its pair.
  if (bReset) m_nPairE = m_nPairF = -1;
  // Collecting has no meaning for the viewer, whose pages go into one file per design.
  const bool bCollected = !bView && CRPrintTree::bCollected(pRow);
  CString sText;
  int nCounted = 0;
  CObArray* pAll = m_doc.pRefillAllTrusses();
  for (int i = 0; i < pRow->childCount(); ++i) {
    QTreeWidgetItem* pChild = pRow->child(i);
    if (pChild->childCount() > 0) {
      sText += sBuildPrintList(pChild, false, bCollected);
      continue;
    }
    if (CRPrintTree::RowKind(pChild) != CRPrintTree::kRowTruss) continue;
    const CRTruss* pTruss = pAll ? pFindTrussByMark(CRPrintTree::sRowText(pChild), *pAll) : nullptr;
    // A mark the project no longer has is passed over, and so does not touch the running pair.
    if (!pTruss) continue;
    CRConfigEntry e1, e2;
    const int e =
        CRPrintTree::bGetEntry(pChild, bView ? CRPrintTree::kColViewer : CRPrintTree::kColConfig1, e1) ? e1.nNumber : 0;
    const int f = bDual ? (CRPrintTree::bGetEntry(pChild, CRPrintTree::kColConfig2, e2) ? e2.nNumber : 0) : -1;
    // Left out only when neither configuration is printed. A pair such as -1,2 stays in the list
    // and yields just the page of configuration 2.
    if (e < 0 && f < 0) continue;
    sText += pTruss->sGetDesignName();
    if (e != m_nPairE || f != m_nPairF) {
      sText += CString::Formatted("&%i,%i", e, f);
      m_nPairE = e;
      m_nPairF = f;
    }
    sText += "|";
    ++nCounted;
  }
  while (!sText.IsEmpty() && sText.Right(1) == "|") sText = sText.Left(sText.GetLength() - 1);
  // A row with only groups below it, usually the root, adds no section of its own; the sections of
  // its groups pass up unchanged.
  if (nCounted == 0 && !bCollected) return sText;
  // A collected parent takes the trusses into its own section, so the heading is dropped. The bar
  // parts them from the group before and leaves an empty piece behind the parent's flag, as in All
  // trusses|1||D1&0,-1|D2|D3, which the reader skips.
  if (bParentCollected) return "|" + sText;
  return CString::Formatted("\r%s|%i|%s", CRPrintTree::sRowText(pRow).c_str(), bCollected ? 1 : 0, sText.c_str());
}

void CRPrintTrussOrdering::OnOK() {
  vWriteTrussIni("SelectPrinter", bTrussChecked(this, kIdSelectPrinter) ? 1 : 0);
  vWriteTrussIni("DualConfig", bTrussChecked(this, kIdDualConfig) ? 1 : 0);
  // A viewer choice made by the wizard or a preset holds for this run only and must not replace
  // the stored one.
  if (!m_bSetByWizard && !m_bViewerPreset) vWriteTrussIni("Viewer", bTrussChecked(this, kIdViewer) ? 1 : 0);
  vWriteTrussIni("ClearFolder", bTrussChecked(this, kIdClearFolder) ? 1 : 0);
  std::function<void(QTreeWidgetItem*)> store = [&](QTreeWidgetItem* p) {
    // Group rows are stored under their names too. Marks outside the present scope have no row
    // here, so their entries in the record are not touched.
    for (int c = 0; c < 3; ++c) {
      CRConfigEntry e;
      if (CRPrintTree::bGetEntry(p, CRPrintTree::kColConfig1 + c, e)) m_data.vSetAt(c, CRPrintTree::sRowText(p), e);
    }
    for (int i = 0; i < p->childCount(); ++i) store(p->child(i));
  };
  if (QTreeWidgetItem* pRoot = m_pTree->pGetRoot()) store(pRoot);
  CStringArray order;
  m_pTree->vGetLeafMarks(order);
  // Replaces the stored order by the marks now in the tree, which vFillTree will use again only
  // for the same set of marks.
  m_data.m_asPrintOrder.Copy(order);
  vKeepTrussChoice(*this, m_doc);
  m_doc.vSetChanged();
  vSaveStep();
  // Save only has stored everything above by now; its empty list means that there is nothing to
  // print.
  m_sLastList = m_bPrint ? sBuildPrintList(m_pTree->pGetRoot(), true, false) : CString();
}

// Drops a list left from an earlier run, so that a cancelled sheet cannot print it again.
void CRPrintTrussOrdering::OnCancel() { m_sLastList.Empty(); }

// ================================================================ the sheet

CRPrintTrussSheet::CRPrintTrussSheet(CVogDoc& doc, CRPrintTrussData& data, const CString& sCaption, QWidget* pParent)
    : CRPropertySheet(sCaption, pParent),
      m_pSettings(std::make_unique<CRPrintTrussSettings>()),
      m_pOrdering(std::make_unique<CRPrintTrussOrdering>(doc, data, *m_pSettings)) {
  // The pages know each other: the ordering page gets the settings by reference and so needs them
  // built first, and the way back is set once both exist.
  m_pSettings->vSetOrdering(m_pOrdering.get());
}

CRPrintTrussSheet::~CRPrintTrussSheet() = default;

int CRPrintTrussSheet::DoModal() {
  // The pages belong to the sheet and are added once, so the same sheet can be run again.
  if (GetPageCount() == 0) {
    AddPage(m_pOrdering.get());
    AddPage(m_pSettings.get());
  }
  // Set on each run, because Save only in an earlier one leaves it false.
  m_pOrdering->m_bPrint = true;
  return CRPropertySheet::DoModal();
}

BOOL CRPrintTrussSheet::OnInitDialog() {
  CRPropertySheet::OnInitDialog();
  auto* pOk = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
  // Adds the button only if the sheet does not have it yet.
  if (pOk && !GetDlgItem(kIdStepSaveOnly)) {
    QAbstractButton* pSave =
        pAddButton(kIdStepSaveOnly, FromQ(Text(kIdsStepSaveOnly, "&Save only")), pOk->parentWidget());
    // The size of OK, left of it by the distance from Cancel to OK, moving
    // with the sheet's bottom-right corner like the standard buttons.
    QWidget* pCancel = GetDlgItem(IDCANCEL);
    // With OK at 300 and Cancel at 390 the step is 90 and the new button stands at 210. Without a
    // Cancel button the width of OK and a small gap are used.
    const int nStep = pCancel ? pCancel->x() - pOk->x() : pOk->width() + 6;
    pSave->setGeometry(pOk->x() - nStep, pOk->y(), pOk->width(), pOk->height());
    pSave->show();
    setTabOrder(pOk, pSave);
    Resizer().vAddItem(pSave, kAnchorRight | kAnchorBottom, this);
    pOk->setText(Text(kIdsTrussPrint, "&Print"));
  }
  if (m_pOrdering->bSetByWizard()) vSetStepButtons(*this);
  return TRUE;
}

BOOL CRPrintTrussSheet::OnCommand(int nId) {
  if (nId == kIdStepSaveOnly) {
    // Must be set before IDOK is passed on, since the ordering page's OnOK reads it to decide
    // whether to build the list.
    m_pOrdering->m_bPrint = false;
    return CRPropertySheet::OnCommand(IDOK);
  }
  return CRPropertySheet::OnCommand(nId);
}

// ================================================================ the printout

std::vector<CRTrussPrintPage> TrussPrintPages(const CString& sList) {
  std::vector<CRTrussPrintPage> pages;
  // Declared outside the loop over the sections: a design without a pair takes the last one read,
  // even from the group before. The start values are those sBuildPrintList resets to.
  int e = -1, f = -1;
  CString sGroup;
  const std::string& list = sList.str();
  size_t nStart = 0;
  while (nStart <= list.size()) {
    const size_t nEnd = std::min(list.find('\r', nStart), list.size());
    const std::string section = list.substr(nStart, nEnd - nStart);
    // For the last section the end is the length of the list, so this steps past it and ends the
    // loop.
    nStart = nEnd + 1;
    if (section.empty()) continue;
    std::vector<std::string> pieces;
    for (size_t a = 0;;) {
      const size_t b = section.find('|', a);
      pieces.push_back(section.substr(a, b == std::string::npos ? std::string::npos : b - a));
      if (b == std::string::npos) break;
      a = b + 1;
    }
    // A section needs its name and its collect flag before the designs, which begin at piece 2.
    // The flag itself is not used for the pages.
    if (pieces.size() < 2) continue;
    sGroup = CString(pieces[0].c_str());
    for (size_t i = 2; i < pieces.size(); ++i) {
      std::string design = pieces[i];
      // Empty pieces come from groups merged into a collected parent.
      if (design.empty()) continue;
      // Looks for the last ampersand, and only one followed by a comma counts, so a name may hold
      // an ampersand itself: A&B&0,-1 gives the design A&B with the pair 0 and -1.
      const size_t amp = design.rfind('&');
      if (amp != std::string::npos && design.find(',', amp) != std::string::npos) {
        // atoi stops at the comma, so the first number needs no cutting out. Both must be read
        // before resize removes them from the text.
        e = std::atoi(design.c_str() + amp + 1);
        f = std::atoi(design.c_str() + design.find(',', amp) + 1);
        design.resize(amp);
      }
      // Both pages of a design follow each other: D1&0,2|D2 gives D1 with 0, D1 with 2, D2 with 0,
      // D2 with 2. A negative number yields no page.
      if (e >= 0) pages.push_back({sGroup, CString(design.c_str()), e});
      if (f >= 0) pages.push_back({sGroup, CString(design.c_str()), f});
    }
  }
  return pages;
}

namespace {

// The first of the project's trusses whose design name (or mark) is a text,
// without regard to case, as pFindTrussByMark finds it, through one index of
// the names instead of a walk over every truss for each page. ASCII names are
// indexed folded to lower case; the few names with other characters are
// compared one by one, as their folding may meet an ASCII name.
class CTrussPageIndex {
 public:
  CTrussPageIndex(const CObArray& trusses, bool bDesignName) : m_trusses(trusses), m_bDesignName(bDesignName) {
    for (int i = 0; i < trusses.GetSize(); ++i) {
      const auto* p = static_cast<const CRTruss*>(trusses[i]);
      if (!p) continue;
      // try_emplace leaves an existing key alone, so of several trusses with one name the first
      // keeps its place, as in a walk from the front.
      const CString& s = sNameOf(*p);
      if (bIsAscii(s))
        m_first.try_emplace(sAsciiLower(s), i);
      else
        m_others.push_back(i);
    }
  }
  CRTruss* pFind(const CString& sName) const {
    // The index is folded for ASCII only, so another name goes the slow way through the common
    // search.
    if (!bIsAscii(sName)) return pFindTrussByMark(sName, m_trusses, 0, m_bDesignName);
    const auto it = m_first.find(sAsciiLower(sName));
    int nBest = it == m_first.end() ? m_trusses.GetSize() : it->second;
    for (int i : m_others) {
      // The indices ascend, so from here on no truss could come before the one already found.
      if (i >= nBest) break;
      if (sNameOf(*static_cast<const CRTruss*>(m_trusses[i])).CompareNoCase(sName) == 0) nBest = i;
    }
    return nBest < m_trusses.GetSize() ? static_cast<CRTruss*>(m_trusses[nBest]) : nullptr;
  }

 private:
  const CString& sNameOf(const CRTruss& t) const { return m_bDesignName ? t.m_sDesignName : t.m_sMark; }
  static bool bIsAscii(const CString& s) {
    return std::all_of(s.str().begin(), s.str().end(), [](char c) { return (c & 0x80) == 0; });
  }
  static std::string sAsciiLower(const CString& s) {
    std::string folded = s.str();
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  }

  // Held by reference, and the index stores positions in it: the array must outlive the index and
  // stay unchanged while it is in use.
  const CObArray& m_trusses;
  bool m_bDesignName;
  std::unordered_map<std::string, int> m_first;
  std::vector<int> m_others;  // ascending
};

}  // namespace

CRTrussPrintJob::CRTrussPrintJob(CVogDoc& doc, std::vector<CRTrussPrintPage> pages)
    : m_doc(doc), m_pages(std::move(pages)) {}

CRTrussPrintJob::~CRTrussPrintJob() = default;

bool CRTrussPrintJob::bPreparePrinting(CPrintInfo* pInfo, bool bNoDialog) {
  // An empty job still announces one page, which vPrintPage then leaves blank.
  pInfo->SetMaxPage(static_cast<UINT>(std::max<size_t>(m_pages.size(), 1)));
  CRPrintTrussData data;
  data.vLoadConfigNames(&m_doc);
  m_aConfigEntries = std::move(data.m_aConfigEntries);
  // Each page's truss: the one of its design name, else of its mark.
  m_pageTrusses.assign(m_pages.size(), nullptr);
  if (const CObArray* pAll = m_doc.pRefillAllTrusses()) {
    const CTrussPageIndex byDesign(*pAll, true);
    const CTrussPageIndex byMark(*pAll, false);
    for (size_t i = 0; i < m_pages.size(); ++i) {
      CRTruss* p = byDesign.pFind(m_pages[i].sDesignName);
      m_pageTrusses[i] = p ? p : byMark.pFind(m_pages[i].sDesignName);
    }
  }
  // Forgets the design file held from an earlier run, so that a file changed in between is read
  // again.
  m_sHeldKbi.Empty();
  m_heldMembers.clear();
  m_pReader.reset();
  // The page's texts, as the catalogue has them.
  m_sMarkFormat = FromQ(Text(kIdsTrussPageMark, "Truss %s"));
  m_sConfigFormat = FromQ(Text(kIdsTrussPageConfig, "Configuration: %s"));
  m_sNoDrawing = FromQ(Text(kIdsTrussPageNoDrawing, "No design drawing"));
  // Without the dialog the run goes ahead even when there are no pages; with it an empty job is
  // refused before the dialog opens.
  if (bNoDialog) return true;
  return !m_pages.empty() && bDoPreparePrinting(*pInfo);
}

void CRTrussPrintJob::vPrintPage(CDC* pDC, CPrintInfo* pInfo) {
  // Pages count from 1. Testing for less than 1 first matters because the index below is the page
  // number less one, which would wrap round for 0.
  if (!pInfo || !pInfo->m_pTarget || pInfo->m_nCurPage < 1 || pInfo->m_nCurPage > m_pages.size()) return;
  QPainter* pPainter = pPrintTargetPainter(pInfo->m_pTarget.get());
  if (!pPainter) return;
  const CRTrussPrintPage& page = m_pages[pInfo->m_nCurPage - 1];
  const CRect rc = pInfo->m_pTarget->rcPageDevice();
  const int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // Margin and font follow the longer side, so both orientations get the same sizes: a page of
  // 6000 by 4500 has a margin of 200, a font height of 133 and a line step of 199.
  const int nMargin = std::max(w, h) / 30;
  // The page's context from the run (its state saved and given back around
  // the page); one of its own only for a page drawn without one. A second
  // context on the page would save and restore the painter once more.
  std::optional<CQPainterDC> ownDC;
  CDC& dc = pDC ? *pDC : ownDC.emplace(*pPainter);
  // The texts stand on the blank top of the page, clear of the drawing:
  // a background box would paint white on white.
  dc.SetBkMode(TRANSPARENT);
  CFont font;
  font.m_nHeight = std::max(h, w) / 45;
  font.m_sFaceName = "Arial";
  // The context may belong to the whole run, so the old font is put back at the end. There must be
  // no early return from here on.
  const CFont oldFont = dc.SelectObject(font);
  const int nLine = font.m_nHeight * 3 / 2;
  int y = nMargin + font.m_nHeight;
  // Null when neither the design name nor the mark is found. The page is still printed, with the
  // design name as its title and the note that there is no drawing.
  CRTruss* pTruss = pInfo->m_nCurPage <= m_pageTrusses.size() ? m_pageTrusses[pInfo->m_nCurPage - 1] : nullptr;
  CString sConfig;
  for (const CRConfigEntry& e : m_aConfigEntries)
    if (e.nNumber == page.nConfig) sConfig = e.sText;
  // The mark, and the design it prints when the mark is not its name.
  CString sTitle = pTruss ? pTruss->m_sMark : page.sDesignName;
  if (sTitle != page.sDesignName) sTitle += " (" + page.sDesignName + ")";
  dc.TextOut(nMargin, y, CString::Formatted(m_sMarkFormat.c_str(), sTitle.c_str()));
  y += nLine;
  dc.TextOut(nMargin, y, page.sGroup);
  y += nLine;
  // A number the entry list does not hold is printed as the number itself.
  dc.TextOut(nMargin, y,
             CString::Formatted(m_sConfigFormat.c_str(),
                                sConfig.IsEmpty() ? CString::Formatted("%i", page.nConfig).c_str() : sConfig.c_str()));
  y += nLine;
  dc.TextOut(w - nMargin - font.m_nHeight * 6, nMargin + font.m_nHeight,
             CString::Formatted("%u / %u", pInfo->m_nCurPage, static_cast<UINT>(m_pages.size())));
  bool bDrawn = false;
  const CString sKbi = pTruss ? pTruss->sGetKbiPath(&m_doc) : CString();
  // A design file that is not there reads as one without members.
  if (pTruss && !sKbi.IsEmpty()) {
    CRTrussPicture picture;
    picture.m_pDoc = &m_doc;
    picture.m_sMark = pTruss->m_sMark;
    // The two configurations of a truss are neighbouring pages, so its design file is read once
    // for both. The chamfer side belongs to the key because it is given to the reader before
    // reading.
    if (sKbi != m_sHeldKbi || pTruss->m_nChamfer != m_nHeldChamfer) {
      // The members of the design file, read through a stand-in so that the
      // project's truss keeps what it holds (one for the run: reading sets
      // all of the stand-in it goes by but its chamfer side).
      if (!m_pReader) m_pReader = std::make_unique<CRTruss>(&m_doc);
      m_pReader->m_nChamfer = pTruss->m_nChamfer;
      m_pReader->iReadMembers(&m_doc, sKbi);
      m_heldMembers = std::move(m_pReader->m_aChords);
      m_pReader->m_aChords.clear();
      m_sHeldKbi = sKbi;
      m_nHeldChamfer = pTruss->m_nChamfer;
    }
    // Moved to spare a copy for every page. The members have to be moved back after drawing, or
    // the next page with the same file would take an empty list for the held one.
    picture.m_aMembers = std::move(m_heldMembers);
    CGRect extents;
    std::vector<double> rows;
    // Without extents there is nothing to draw, and the page gets the note instead.
    if (picture.bGetExtents(extents, rows)) {
      picture.vDraw(&dc, nMargin, y + nLine, w - nMargin, h - nMargin);
      bDrawn = true;
    }
    m_heldMembers = std::move(picture.m_aMembers);
  }
  if (!bDrawn) dc.TextOut(nMargin, y + nLine, m_sNoDrawing);
  dc.SelectObject(oldFont);
}

CString sGetTrussPdfPath(CVogDoc& doc, bool bViewer) {
  const int nType = bViewer ? 9 : 7;
  // The type is passed here one lower than to sGetPdfName: 6 beside 7, 8 beside 9. A setting that
  // already names a PDF file is returned as it stands.
  CString sPath = doc.sGetPdfPath(static_cast<short>(nType - 1), -1, 0, false);
  if (sPath.Right(4).CompareNoCase(".pdf") == 0) return sPath;
  CString sName = sGetPdfName(doc, nType, false, false, CString(), 0);
  // One name inside the PDF folder, whatever separators the setting holds.
  for (const char* psz : {"\\", "/", ":"}) sName.Replace(psz, "_");
  if (sName.IsEmpty()) sName = bViewer ? "TrussesViewer" : "Trusses";
  // A separator is added only to a folder that lacks one. With an empty path the result is the
  // bare file name.
  if (!sPath.IsEmpty() && sPath.Right(1) != "\\" && sPath.Right(1) != "/") sPath += "\\";
  return sPath + sName + ".pdf";
}

bool bGetTrussDrawingFiles(CVogDoc& doc, const CObArray& selection, CStringArray& files) {
  std::vector<CString> seen;
  for (CObject* p : selection) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    // Several trusses with one mark give one file. Case counts here, so t1 and T1 are two marks.
    if (!t || std::any_of(seen.begin(), seen.end(), [&](const CString& s) { return s.Compare(t->m_sMark) == 0; }))
      continue;
    seen.push_back(t->m_sMark);
    const CString sFile = t->sGetPdfPath(&doc);
    // Stops at the first truss without a path. The files added so far stay in the list, so it is
    // complete only when the result is true.
    if (sFile.IsEmpty()) return false;
    files.Add(sFile);
  }
  return true;
}

CString sGetViewerPdfFolder(CVogDoc& doc) {
  CString sFolder = sGetIniString("PDF", "ViewerOutputPath", CDocFolders::sGetPdfFolderPattern(true).c_str(),
                                  sGetProgramIni().c_str());
  // Both the setting and its default pattern may hold folder macros, so they are expanded for this
  // document.
  vExpandFolderMacros(&doc, sFolder);
  return sFolder;
}

namespace {

// The viewer's drawings: the pages of each design (in their order, every
// configuration) in a file of the design's name. A design name that is no
// plain file name could write outside the folder: it prints nothing and
// counts as not printed.
bool bPrintViewerPdfs(CVogDoc& doc, const std::vector<CRTrussPrintPage>& pages) {
  const CString sFolder = sGetViewerPdfFolder(doc);
  // The designs are gathered without regard to case, as the pages are below. Two spellings of a
  // name thus share one file, and the second does not overwrite the first.
  std::vector<CString> designs;
  for (const CRTrussPrintPage& page : pages)
    if (std::none_of(designs.begin(), designs.end(),
                     [&](const CString& s) { return s.CompareNoCase(page.sDesignName) == 0; }))
      designs.push_back(page.sDesignName);
  bool bOk = true;
  for (const CString& sDesign : designs) {
    if (!bIsPlainName(sDesign)) {
      bOk = false;
      continue;
    }
    std::vector<CRTrussPrintPage> own;
    for (const CRTrussPrintPage& page : pages)
      if (page.sDesignName.CompareNoCase(sDesign) == 0) own.push_back(page);
    CRTrussPrintJob job(doc, own);
    job.vSetTitle(sDesign);
    // The printing stands before bOk, so one failed file does not keep the remaining designs from
    // being printed.
    bOk = bPrintJobToPdfFile(job, sFolder + sDesign + ".pdf") && bOk;
  }
  return bOk;
}

}  // namespace

bool bPrintTrussPages(CVogDoc& doc, const std::vector<CRTrussPrintPage>& pages, bool bPaper, int nCopies, bool bPdf,
                      bool bViewer) {
  // Nothing to print counts as a success only when no output was asked for.
  if (pages.empty()) return !bPaper && !bPdf;
  bool bOk = true;
  CRTrussPrintJob job(doc, pages);
  job.vSetTitle(doc.sGetProjectName());
  if (bPaper) {
    // The printer settings are shared by the whole program, so the number of copies is changed for
    // this run only and put back.
    const int nOldCopies = AppPrinter().m_nCopies;
    AppPrinter().m_nCopies = nCopies;
    job.vDoPrint();
    AppPrinter().m_nCopies = nOldCopies;
    bOk = job.bLastRunPrinted();
  }
  // The PDF is made even after a failure on paper; the result is true only if both succeeded. The
  // viewer makes its own job for each design, the ordinary PDF uses the same job as the paper.
  if (bPdf)
    bOk = (bViewer ? bPrintViewerPdfs(doc, pages) : bPrintJobToPdfFile(job, sGetTrussPdfPath(doc, false))) && bOk;
  return bOk;
}
