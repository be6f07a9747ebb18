/*
 * Shows the names in the sheet's working copy as list rows and uses a row's number as the index of
 * its entry in that copy, so an operation has to change both sides. Buttons reach their methods
 * through OnCommand by control id, and the Delete button is set again after changes of row or
 * content. Sets live in one INI file: an index section numbers the set names from 1, and each set
 * has a section under its own name with a count and one text line per type. Saving writes that
 * section from the copy; loading reads it back, merges it into the copy and refills the list.
 */
#include "dialogs/prefs/pref_type.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/prefs/prog_pref.h"
#include "dialogs/wall_dialogs.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "walls/wall_type.h"

namespace {

// The settings folder among the numbered folder settings.
constexpr short kSettingsFolder = 1;

// Callers count from 1, so with the fallback format a set's first type is stored under WallType1.
// Saving and reading both build their keys here and so stay in step.
CString sSetTypeKey(int n) { return CString::Formatted(sLoadString(IDS_WALL_SET_TYPE_KEY, "WallType%d").c_str(), n); }

// Names are taken as UTF-8; RowNames turns the row texts back the same way.
QString QTypeText(const CString& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

CRPrefType::CRPrefType(CVogDoc& doc, CRPrefWallTypeAr& types)
    : CRPropPage(kTemplate, 0), m_pList(new QListWidget(this)), m_doc(doc), m_types(types) {
  vSetCaption(sLoadString(IDS_PREF_TYPE_CAPTION));
  vSetDlgCtrlId(m_pList, kIdList);
  // Rows move by dragging; the page follows each move in the working copy.
  m_pList->setDragDropMode(QAbstractItemView::InternalMove);
  m_pList->setDefaultDropAction(Qt::MoveAction);
  // With three rows, dragging row 0 below row 2 arrives as nStart 0 and nRow 3 and becomes
  // vMove(0, 2). Dragging row 2 to the top arrives as 2 and 0 and needs no correction.
  connect(m_pList->model(), &QAbstractItemModel::rowsMoved, this,
          [this](const QModelIndex&, int nStart, int, const QModelIndex&, int nRow) {
            // The view's row is the place before the move; the copy's is after it.
            m_types.vMove(nStart, nRow > nStart ? nRow - 1 : nRow);
            vUpdateDelete();
          });
  connect(m_pList, &QListWidget::currentRowChanged, this, [this](int) { vUpdateDelete(); });
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { vEdit(); });

  CStringArray texts;
  // A short resource string is filled up with empty captions, because the button loop reads five
  // of them.
  vSplitString(sLoadString(IDS_PREF_TYPE_BUTTONS), "|", texts);
  while (texts.GetSize() < 5) texts.Add(CString());
  auto* pButtons = new QVBoxLayout;
  // These ids follow the order of the captions in the string; reordering one without the other
  // gives buttons the wrong action.
  const int ids[] = {kIdNew, kIdEdit, kIdDelete, kIdLoadSet, kIdSaveSet};
  for (int i = 0; i < 5; ++i) {
    auto* p = new QPushButton(QTypeText(texts[i]), this);
    vSetDlgCtrlId(p, ids[i]);
    const int nId = ids[i];
    connect(p, &QPushButton::clicked, this, [this, nId]() { OnCommand(nId); });
    pButtons->addWidget(p);
  }
  pButtons->addStretch(1);
  auto* pLayout = new QHBoxLayout(this);
  pLayout->addWidget(m_pList, 1);
  pLayout->addLayout(pButtons);
}

// The wanted type is matched against the origin of each entry, not the entry itself, since the
// list works on copies. Without a match the first row is selected.
BOOL CRPrefType::OnInitDialog() {
  CRPropPage::OnInitDialog();
  vFillRows();
  int nRow = 0;
  if (m_pInitialType)
    for (int i = 0; i < m_types.GetSize(); ++i)
      if (m_types.pGetOrigin(i) == m_pInitialType) nRow = i;
  if (m_pList->count() > 0) m_pList->setCurrentRow(nRow);
  // An empty list signals no row change, so the button is set here as well.
  vUpdateDelete();
  return TRUE;
}

BOOL CRPrefType::OnCommand(int nId) {
  switch (nId) {
    case kIdNew:
      vNew();
      return TRUE;
    case kIdEdit:
      vEdit();
      return TRUE;
    case kIdDelete:
      vDelete();
      return TRUE;
    case kIdLoadSet:
      vLoadSet();
      return TRUE;
    case kIdSaveSet:
      vSaveSet();
      return TRUE;
    default:
      return FALSE;
  }
}

// Blocking the list's signals keeps row-change handling out of a half-built list. Afterwards no
// row is current, and the callers select one.
void CRPrefType::vFillRows() {
  const QSignalBlocker block(m_pList);
  m_pList->clear();
  for (int i = 0; i < m_types.GetSize(); ++i) m_pList->addItem(QTypeText(m_types.pGetAt(i)->sGetName()));
}

CStringArray CRPrefType::RowNames() const {
  CStringArray names;
  for (int i = 0; i < m_pList->count(); ++i) names.Add(CString(m_pList->item(i)->text().toStdString()));
  return names;
}

// The range test comes before bCanRemove, so an empty selection (row -1) never reaches it as an
// index.
void CRPrefType::vUpdateDelete() {
  const int nRow = m_pList->currentRow();
  if (QWidget* p = GetDlgItem(kIdDelete))
    p->setEnabled(nRow >= 0 && nRow < m_types.GetSize() && m_types.bCanRemove(nRow, m_doc));
}

void CRPrefType::vNew() {
  CRWallDefDlg dlg(this);
  dlg.vSetNames(RowNames());
  if (dlg.DoModal() != IDOK || !dlg.pGetType()) return;
  m_types.vAddNew(dlg.pGetType());
  m_pList->addItem(QTypeText(dlg.pGetType()->sGetName()));
  m_pList->setCurrentRow(m_pList->count() - 1);
  vUpdateDelete();
}

// The dialog is given the copy's own entry; after OK the row text is read from that entry again,
// as the name may have changed.
void CRPrefType::vEdit() {
  const int nRow = m_pList->currentRow();
  if (nRow < 0 || nRow >= m_types.GetSize()) return;
  CRWallDefDlg dlg(this);
  dlg.vSetNames(RowNames());
  dlg.vSetType(m_types.pGetAt(nRow));
  if (dlg.DoModal() != IDOK) return;
  m_pList->item(nRow)->setText(QTypeText(m_types.pGetAt(nRow)->sGetName()));
  m_pList->setCurrentRow(nRow);
}

void CRPrefType::vDelete() {
  const int nRow = m_pList->currentRow();
  if (nRow < 0 || nRow >= m_types.GetSize() || !m_types.bCanRemove(nRow, m_doc)) return;
  // The entry goes before the row. Taking the row out can signal a row change while the copy is
  // already one shorter; the range test in vUpdateDelete covers that moment, and the later call
  // sets the final state.
  m_types.vRemoveAt(nRow);
  delete m_pList->takeItem(nRow);
  // Deleting row 3 selects row 2; deleting row 0 selects the row that moved up into its place.
  if (m_pList->count() > 0) m_pList->setCurrentRow(nRow > 0 ? nRow - 1 : 0);
  vUpdateDelete();
  if (m_refillWallPage) m_refillWallPage(m_pList->currentRow());
}

void CRPrefType::vDrop(int nSource, bool bOverList, int nTarget) {
  if (nSource < 0 || nSource >= m_types.GetSize()) return;
  if (!bOverList) {
    // vDelete works on the current row, so the dragged row must be made current first.
    m_pList->setCurrentRow(nSource);
    if (m_types.bCanRemove(nSource, m_doc)) vDelete();
    return;
  }
  // Below the last row: to the end.
  if (nTarget < 0 || nTarget >= m_types.GetSize()) nTarget = m_types.GetSize() - 1;
  if (nTarget == nSource) return;
  // Refilling the list clears and adds rows, which is not reported as a row move, so the handler
  // in the constructor does not move the entry a second time.
  m_types.vMove(nSource, nTarget);
  vFillRows();
  m_pList->setCurrentRow(nTarget);
}

CString CRPrefType::sSetFile() { return sGetFolderSetting(kSettingsFolder) + sWallTypeSetFile(); }

void CRPrefType::vSaveSet() {
  if (m_pList->count() == 0) {
    QApplication::beep();
    return;
  }
  CRSaveDlg dlg(this);
  if (dlg.DoModal() != IDOK || dlg.m_sName.IsEmpty()) return;
  const CString sFile = sSetFile();
  const CString sIndex = sWallTypeSetIndex();
  // Set names are compared without regard to case. A new name is numbered after the last: with two
  // sets stored, the count becomes 3 and the name goes under key 3. An existing name keeps its
  // number, and answering No leaves the file untouched.
  const int nSets = nGetIniInt(sIndex, sWallTypeSetCountKey(), 0, sFile);
  bool bFound = false;
  for (int i = 1; i <= nSets && !bFound; ++i)
    bFound = sGetIniString(sIndex, sWallTypeSetKey(i), "", sFile).CompareNoCase(dlg.m_sName) == 0;
  if (bFound) {
    CString sAsk;
    sAsk.Format(IDS_WALL_SET_OVERWRITE, dlg.m_sName.c_str());
    if (nMessageBoxText(sAsk, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
  } else {
    bWriteIniInt(sIndex, sWallTypeSetCountKey(), nSets + 1, sFile);
    bWriteIniString(sIndex, sWallTypeSetKey(nSets + 1), dlg.m_sName, sFile);
  }
  std::vector<std::pair<CString, CString>> values;
  // The count limits what ReadSet looks at: after saving two types it reads keys 1 and 2 and no
  // further.
  values.emplace_back(sLoadString(IDS_WALL_SET_COUNT_KEY, "Count"), CString::Formatted("%d", m_types.GetSize()));
  for (int i = 0; i < m_types.GetSize(); ++i)
    values.emplace_back(sSetTypeKey(i + 1), m_types.pGetAt(i)->sGetProfileText());
  bWriteIniValues(dlg.m_sName, values, sFile);
}

// A missing set has count 0 and gives an empty result. Empty lines are skipped, so a count of 3
// with an empty second line yields two types.
std::vector<CRWallType*> CRPrefType::ReadSet(const CString& sFile, const CString& sName) {
  std::vector<CRWallType*> types;
  const int nCount = nGetIniInt(sName, sLoadString(IDS_WALL_SET_COUNT_KEY, "Count"), 0, sFile);
  for (int i = 1; i <= nCount; ++i) {
    const CString sLine = sGetIniString(sName, sSetTypeKey(i), "", sFile);
    if (sLine.IsEmpty()) continue;
    auto* p = new CRWallType();
    if (p->bParseProfileText(sLine))
      types.push_back(p);
    else
      delete p;  // an unreadable line is dropped
  }
  return types;
}

void CRPrefType::vLoadSet() {
  const CString sFile = sSetFile();
  CRArchiveDlg dlg(sFile, this);
  if (dlg.DoModal() != IDOK || dlg.m_sName.IsEmpty()) return;
  std::vector<CRWallType*> read = ReadSet(sFile, dlg.m_sName);
  // The copy is changed only once at least one type has been read.
  if (read.empty()) return;
  // The types walls use stay; all others give way to the set.
  for (int i = m_types.GetSize() - 1; i >= 0; --i)
    if (m_types.bCanRemove(i, m_doc)) m_types.vRemoveAt(i);
  // Each read type is either handed to the copy or deleted at the end of its pass. When a kept
  // entry has the same name but other values, the user decides, with No as the default.
  for (auto it = read.rbegin(); it != read.rend(); ++it) {
    CRWallType* pRead = *it;
    CRWallType* pKept = nullptr;
    for (int i = 0; i < m_types.GetSize() && !pKept; ++i)
      if (m_types.pGetAt(i)->sGetName() == pRead->sGetName()) pKept = m_types.pGetAt(i);
    if (!pKept) {
      m_types.vAddNew(pRead);
      continue;
    }
    if (!pKept->bSameAs(pRead)) {
      CString sAsk;
      sAsk.Format(IDS_WALL_SET_UPDATE, pRead->sGetName().c_str());
      if (nMessageBoxText(sAsk, MB_YESNO | MB_DEFBUTTON2) == IDYES) *pKept = *pRead;
    }
    delete pRead;
  }
  vFillRows();
  if (m_refillWallPage) m_refillWallPage(-1);
  if (m_pList->count() > 0) m_pList->setCurrentRow(0);
  vUpdateDelete();
}
