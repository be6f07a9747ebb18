/*
 * Shows the notes of a project next to a notes library and runs the actions that change either
 * one. Opening the page copies the document's notes into m_aNotes, and row i of the project list
 * stands for m_aNotes[i], so an action that adds, removes or moves a note has to change both.
 * Clicks reach an action through vOnCommand, and an action that goes through ends by showing the
 * current entry again and bringing the buttons up to date. m_bLibraryFocused tells which list
 * feeds the text display. OK writes the copies back to the document, while library actions write
 * to the user's file as they run.
 */
#include "dialogs/pref_notes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "dialogs/list_box_ex.h"
#include "dialogs/notes_dlg.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "services/project/project_notes.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The role under which a library item carries its note's number. Project items carry no data,
// since their row is the index into m_aNotes.
constexpr int kData = Qt::UserRole;

// The tool-bar texts: the string of a button's id holds the status text and,
// after a line break, the tool tip (at most 80 characters).
void vSetToolTexts(QAbstractButton* pButton, UINT nId, const char* pszFallback) {
  const QString text = Text(nId, pszFallback);
  const qsizetype nBreak = text.indexOf('\n');
  // "Saves the note\nSave" gives the text and tool tip "Save" and the status text "Saves the
  // note". Without a line break the whole string serves for all three, and just the button text
  // and tool tip are cut to 80 characters.
  pButton->setText(nBreak >= 0 ? text.mid(nBreak + 1).left(80) : text.left(80));
  pButton->setToolTip(pButton->text());
  pButton->setStatusTip(nBreak >= 0 ? text.left(nBreak) : text);
}

}  // namespace

// Builds and connects the controls only; the lists stay empty until OnInitDialog fills them from
// the files and the document.
CRPrefNotes::CRPrefNotes(CVogDoc& doc, const CString& sUserFile, const CString& sSuppliedFile)
    : CRPropPage(kTemplate),
      m_doc(doc),
      m_sUserFile(sUserFile),
      m_sSuppliedFile(sSuppliedFile),
      m_pProject(new CListBoxEx(this)),
      m_pLibrary(new CListBoxEx(this)),
      m_pText(new QPlainTextEdit(this)) {
  vSetCaption(FromQ(Text(kIdsPrefNotesCaption, "Notes")));
  vSetDlgCtrlId(m_pProject, kIdProjectList);
  vSetDlgCtrlId(m_pLibrary, kIdLibraryList);
  vSetDlgCtrlId(m_pText, kIdText);
  m_pText->setReadOnly(true);
  m_pText->setMinimumHeight(120);
  m_pProject->setMinimumSize(240, 200);
  m_pLibrary->setMinimumSize(240, 200);

  // For a tool button the control id is also the id of its string: 1741 is both kIdNewNote and
  // kIdsPrefNoteNew. The push buttons below have separate ids for their texts.
  const auto tool = [this](int nId, const char* pszFallback) {
    auto* p = new QToolButton(this);
    vSetDlgCtrlId(p, nId);
    vSetToolTexts(p, static_cast<UINT>(nId), pszFallback);
    // nId is captured by value because the click comes long after this call has ended.
    connect(p, &QToolButton::clicked, this, [this, nId] { vOnCommand(nId); });
    return p;
  };
  const auto button = [this](int nId, UINT nText, const char* pszFallback) {
    auto* p = new QPushButton(Text(nText, pszFallback), this);
    vSetDlgCtrlId(p, nId);
    connect(p, &QPushButton::clicked, this, [this, nId] { vOnCommand(nId); });
    return p;
  };
  // The project's tool bar over its list, the library's over the other.
  auto* pProjectBar = new QHBoxLayout;
  pProjectBar->addWidget(tool(kIdNewNote, "New note"));
  pProjectBar->addWidget(tool(kIdEditNote, "Edit note"));
  pProjectBar->addWidget(tool(kIdDeleteNotes, "Delete notes"));
  pProjectBar->addWidget(tool(kIdSaveToLibrary, "Save to the library"));
  pProjectBar->addStretch(1);
  auto* pLibraryBar = new QHBoxLayout;
  pLibraryBar->addWidget(tool(kIdNewLibraryNote, "New library note"));
  pLibraryBar->addWidget(tool(kIdEditLibraryNote, "Edit library note"));
  pLibraryBar->addWidget(tool(kIdDeleteLibraryNotes, "Delete library notes"));
  pLibraryBar->addStretch(1);
  auto* pMiddle = new QVBoxLayout;
  pMiddle->addStretch(1);
  pMiddle->addWidget(button(kIdMoveUp, kIdsPrefNotesUp, "Move up"));
  pMiddle->addWidget(button(kIdMoveDown, kIdsPrefNotesDown, "Move down"));
  pMiddle->addWidget(button(kIdAddToProject, kIdsPrefNotesAdd, "< Add"));
  pMiddle->addStretch(1);
  pMiddle->addWidget(button(kIdOptions, kIdsPrefNotesOptions, "&Options..."));

  auto* pGrid = new QGridLayout;
  auto* pProjectLabel = new QLabel(Text(kIdsPrefNotesProject, "Notes of the &project:"), this);
  auto* pLibraryLabel = new QLabel(Text(kIdsPrefNotesLibrary, "Notes &library:"), this);
  pProjectLabel->setBuddy(m_pProject);
  pLibraryLabel->setBuddy(m_pLibrary);
  pGrid->addWidget(pProjectLabel, 0, 0);
  pGrid->addWidget(pLibraryLabel, 0, 2);
  pGrid->addLayout(pProjectBar, 1, 0);
  pGrid->addLayout(pLibraryBar, 1, 2);
  pGrid->addWidget(m_pProject, 2, 0);
  pGrid->addLayout(pMiddle, 2, 1);
  pGrid->addWidget(m_pLibrary, 2, 2);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid, 1);
  pMain->addWidget(m_pText);

  // Qt raises this signal for selections made in code too. The focus test lets through only
  // changes in the list the user is working in, so clearing the library's selection in vNewNote
  // does not turn the display over to the library.
  connect(m_pProject, &QListWidget::itemSelectionChanged, this, [this] {
    if (m_pProject->hasFocus()) vOnSelChange(false);
  });
  connect(m_pLibrary, &QListWidget::itemSelectionChanged, this, [this] {
    if (m_pLibrary->hasFocus()) vOnSelChange(true);
  });
  connect(m_pProject, &QListWidget::itemDoubleClicked, this, [this] { vOnDoubleClick(kIdProjectList); });
  connect(m_pLibrary, &QListWidget::itemDoubleClicked, this, [this] { vOnDoubleClick(kIdLibraryList); });
}

CRPrefNotes::~CRPrefNotes() = default;

QAbstractButton* CRPrefNotes::Button(int nId) const { return qobject_cast<QAbstractButton*>(GetDlgItem(nId)); }

BOOL CRPrefNotes::OnInitDialog() {
  if (!CRPropPage::OnInitDialog()) return FALSE;
  m_pLibrary->clear();
  // The user's file is read first so that its entries stand above the supplied ones;
  // nUserLibraryEnd relies on this order when a new entry is placed.
  vReadLibrary(m_sUserFile, true);
  vReadLibrary(m_sSuppliedFile, false);
  m_aNotes.clear();
  m_pProject->clear();
  // A document without a notes array leaves the project list empty.
  if (const CRNotesAr* pNotes = m_doc.pGetNotesAr())
    for (const CRNotes& note : pNotes->m_aNotes) {
      m_aNotes.push_back(note);
      m_pProject->addItem(ToQ(note.sTitle));
    }
  vNumberNotes();
  vUpdateButtons();
  return TRUE;
}

// Adds one file's notes to the library list. An empty path adds nothing. Notes count from 1, and a
// number that cannot be read is passed over, so a row does not tell the note's number: with note 2
// gone, note 3 stands in row 1. That is why each item carries the number as data.
void CRPrefNotes::vReadLibrary(const CString& sFile, bool bUser) {
  if (sFile.IsEmpty()) return;
  const int n = nGetIniInt("General", "NumberOfNotes", 0, sFile);
  for (int i = 1; i <= n; ++i) {
    CRNotes note;
    if (!bReadPredefinedNote(i, note, sFile)) continue;
    auto* pItem = new QListWidgetItem(ToQ(bUser ? note.sTitle : "(" + note.sTitle + ")"));
    // User note 1 becomes 1001, the lowest value a user entry can have, so a test for "greater
    // than kUserLibrary" picks the user's entries as long as supplied numbers stay at 1000 or
    // below.
    pItem->setData(kData, bUser ? kUserLibrary + i : i);
    m_pLibrary->addItem(pItem);
  }
}

// Rewrites the project list's texts from m_aNotes, as "3. Title" or plain "Title" by the
// document's setting. The number belongs to the row and is never put into the note, so this has to
// run after every change of order, count or title.
void CRPrefNotes::vNumberNotes() {
  const bool bNumbered = m_doc.nGetCommonShort(kCommonShortNotesNumbered) != 0;
  for (int i = 0; i < m_pProject->count() && i < static_cast<int>(m_aNotes.size()); ++i) {
    const CString& sTitle = m_aNotes[static_cast<size_t>(i)].sTitle;
    m_pProject->item(i)->setText(ToQ(bNumbered ? CString::Formatted("%i. %s", i + 1, sTitle.c_str()) : sTitle));
  }
}

// Returns the selected rows in ascending order, whatever order they were clicked in. Callers build
// on this: rows.front() is the topmost row, and walking backwards removes rows from the bottom up.
std::vector<int> CRPrefNotes::SelectedRows(const CListBoxEx& list) const {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->isSelected()) rows.push_back(i);
  return rows;
}

void CRPrefNotes::vUpdateButtons() {
  const std::vector<int> project = SelectedRows(*m_pProject);
  const std::vector<int> library = SelectedRows(*m_pLibrary);
  // all_of answers true for an empty range, so without the test for emptiness the delete button
  // would be enabled with nothing selected. One supplied entry in the selection is enough to
  // disable it.
  const bool bAllUser = !library.empty() && std::all_of(library.begin(), library.end(), [this](int nRow) {
    return m_pLibrary->item(nRow)->data(kData).toInt() > kUserLibrary;
  });
  const auto enable = [this](int nId, bool b) {
    // Button gives null when the id belongs to no button, and such an id is passed over.
    if (QAbstractButton* p = Button(nId)) p->setEnabled(b);
  };
  enable(kIdEditNote, project.size() == 1);
  enable(kIdSaveToLibrary, project.size() == 1);
  enable(kIdDeleteNotes, !project.empty());
  enable(kIdEditLibraryNote, library.size() == 1);
  enable(kIdDeleteLibraryNotes, bAllUser);
  enable(kIdAddToProject, !library.empty());
  enable(kIdMoveUp, !project.empty());
  enable(kIdMoveDown, !project.empty());
  enable(kIdNewNote, true);
  enable(kIdNewLibraryNote, true);
}

void CRPrefNotes::vShowText(const CRNotes* pNote) {
  if (!pNote) {
    m_pText->clear();
    return;
  }
  CString sText = sConvertNoteVariables(pNote->sText, true);
  // The replacement works on the local text, so the note keeps its own line breaks.
  sText.Replace("\r\n", "\n");
  m_pText->setPlainText(ToQ(sText));
}

// Reads the note behind a library row from its file each time, as the list keeps titles and
// numbers only. Data 1003 reads note 3 of the user's file, data 3 reads note 3 of the supplied
// file. A row outside the list, such as -1 for no current entry, answers false.
bool CRPrefNotes::bReadLibraryEntry(int nRow, CRNotes& note) const {
  if (nRow < 0 || nRow >= m_pLibrary->count()) return false;
  const int nData = m_pLibrary->item(nRow)->data(kData).toInt();
  return nData > kUserLibrary ? bReadPredefinedNote(nData - kUserLibrary, note, m_sUserFile)
                              : bReadPredefinedNote(nData, note, m_sSuppliedFile);
}

// Shows the current entry of the list that m_bLibraryFocused names, so callers set that flag
// first. With several rows selected it is still the one current entry that is shown. A missing or
// unreadable entry clears the display. The buttons are updated here as well, which spares the
// actions a call of their own.
void CRPrefNotes::vShowCurrent() {
  if (m_bLibraryFocused) {
    CRNotes note;
    vShowText(bReadLibraryEntry(m_pLibrary->nGetCurrent(), note) ? &note : nullptr);
  } else {
    const int nRow = m_pProject->nGetCurrent();
    vShowText(nRow >= 0 && nRow < static_cast<int>(m_aNotes.size()) ? &m_aNotes[static_cast<size_t>(nRow)] : nullptr);
  }
  vUpdateButtons();
}

void CRPrefNotes::vOnSelChange(bool bLibraryFocused) {
  m_bLibraryFocused = bLibraryFocused;
  CListBoxEx* pOther = bLibraryFocused ? m_pProject : m_pLibrary;
  {
    // Without the blocker, clearing the other list would raise its own selection signal in the
    // middle of this change.
    const QSignalBlocker block(pOther);
    pOther->clearSelection();
  }
  vShowCurrent();
}

void CRPrefNotes::vOnDoubleClick(int nListId) {
  if (nListId == kIdProjectList)
    vEditNote();
  else if (nListId == kIdLibraryList)
    vAddFromLibrary();
}

void CRPrefNotes::vOnCommand(int nId) {
  switch (nId) {
    case kIdNewNote:
      return vNewNote();
    case kIdEditNote:
      return vEditNote();
    case kIdDeleteNotes:
      return vDeleteNotes();
    case kIdSaveToLibrary:
      return vSaveToLibrary();
    case kIdNewLibraryNote:
      return vNewLibraryNote();
    case kIdEditLibraryNote:
      return vEditLibraryNote();
    case kIdDeleteLibraryNotes:
      return vDeleteLibraryNotes();
    case kIdMoveUp:
      return vMove(true);
    case kIdMoveDown:
      return vMove(false);
    case kIdAddToProject:
      return vAddFromLibrary();
    case kIdOptions:
      return vOptions();
    default:
      return;
  }
}

// ------------------------------------------------------------ project actions

void CRPrefNotes::vNewNote() {
  CRNotes note;
  // The dialog edits the note through the pointer; on anything but OK the local note is dropped
  // and nothing has changed.
  CREditNotesDlg dlg(&note, false, -1, false, m_sUserFile, this);
  dlg.m_bProjectNote = true;
  if (dlg.DoModal() != IDOK) return;
  m_aNotes.push_back(note);
  m_pProject->addItem(ToQ(note.sTitle));
  m_pProject->vSelectOnly(m_pProject->count() - 1);
  // The focus moves to the project list before the library's selection is cleared, so that the
  // library's handler, which tests for focus, ignores the change.
  m_pProject->setFocus();
  m_bLibraryFocused = false;
  m_pLibrary->clearSelection();
  vNumberNotes();
  vShowCurrent();
}

void CRPrefNotes::vEditNote() {
  const std::vector<int> rows = SelectedRows(*m_pProject);
  // A double click gets here without passing the button, so the rule of exactly one selected note
  // is tested again.
  if (rows.size() != 1) return;
  const int nRow = rows[0];
  // The dialog works on a copy, which replaces the note in m_aNotes only after OK.
  CRNotes note = m_aNotes[static_cast<size_t>(nRow)];
  CREditNotesDlg dlg(&note, false, -1, false, m_sUserFile, this);
  dlg.m_bProjectNote = true;
  if (dlg.DoModal() != IDOK) return;
  m_aNotes[static_cast<size_t>(nRow)] = note;
  m_pProject->item(nRow)->setText(ToQ(note.sTitle));
  m_pProject->vSelectOnly(nRow);
  m_bLibraryFocused = false;
  vNumberNotes();
  vShowCurrent();
}

void CRPrefNotes::vDeleteNotes() {
  const std::vector<int> rows = SelectedRows(*m_pProject);
  if (rows.empty()) return;
  // Goes from the bottom up so that the rows still to be removed keep their numbers: for rows 1
  // and 3, row 3 goes first and row 1 is still row 1. takeItem hands the item over, so it is
  // deleted here.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    delete m_pProject->takeItem(*it);
    m_aNotes.erase(m_aNotes.begin() + *it);
  }
  // Selects the note that moved up into the first gap, or the last one left. Deleting rows 3 and 4
  // of 5 leaves 3 notes, and min(3, 2) selects row 2.
  if (m_pProject->count() > 0) m_pProject->vSelectOnly(std::min(rows.front(), m_pProject->count() - 1));
  m_bLibraryFocused = false;
  vNumberNotes();
  vShowCurrent();
}

// Moves the selected notes one place each. Take notes A B C D with A, B and D selected, moving up:
// A is at the end and stays, B stays because A above it did, and D changes places with C. The
// result is A B D C with rows 0, 1 and 2 selected.
void CRPrefNotes::vMove(bool bUp) {
  std::vector<int> rows = SelectedRows(*m_pProject);
  if (rows.empty()) return;
  const size_t nCount = m_aNotes.size();
  // Per row: 1 a selected note there, 2 a selected note that stayed.
  std::vector<char> state(nCount, 0);
  for (int r : rows) state[static_cast<size_t>(r)] = 1;
  // Ascending for up, descending for down: a note moves unless it is at the
  // end or its neighbour that way is selected and stayed, so a block moves
  // whole and a block at the end stays.
  if (!bUp) std::reverse(rows.begin(), rows.end());
  for (int r : rows) {
    const size_t nFrom = static_cast<size_t>(r);
    const bool bAtEnd = bUp ? r == 0 : nFrom + 1 >= nCount;
    const size_t nTo = bUp ? nFrom - 1 : nFrom + 1;
    // For row 0 moving up, nTo has wrapped round to a huge value, and for the last row moving down
    // it lies past the end. bAtEnd must therefore be tested before state[nTo] is read.
    if (bAtEnd || state[nTo] == 2) {
      state[nFrom] = 2;
      continue;
    }
    std::swap(m_aNotes[nFrom], m_aNotes[nTo]);
    // The mark travels with its note, so state ends up saying which rows to select.
    std::swap(state[nFrom], state[nTo]);
  }
  // Stays in force to the end of the method, so setting the rows one by one does not refresh the
  // page each time; vShowCurrent does it once.
  const QSignalBlocker block(m_pProject);
  m_pProject->clearSelection();
  for (size_t i = 0; i < nCount; ++i) {
    m_pProject->item(static_cast<int>(i))->setText(ToQ(m_aNotes[i].sTitle));
    m_pProject->item(static_cast<int>(i))->setSelected(state[i] != 0);
  }
  vNumberNotes();
  vShowCurrent();
}

// Appends copies of the selected library notes to the project in library order. Titles are not
// compared, so adding a note twice gives two entries.
void CRPrefNotes::vAddFromLibrary() {
  const std::vector<int> rows = SelectedRows(*m_pLibrary);
  if (rows.empty()) return;
  std::vector<int> added;
  for (int nRow : rows) {
    CRNotes note;
    // A note whose file entry has gone stops the action; what was added stays.
    if (!bReadLibraryEntry(nRow, note)) return;
    m_aNotes.push_back(note);
    m_pProject->addItem(ToQ(note.sTitle));
    added.push_back(m_pProject->count() - 1);
  }
  {
    // Both lists stay silent until the new selection is complete; otherwise the handlers would run
    // on a half-made state.
    const QSignalBlocker blockLibrary(m_pLibrary);
    const QSignalBlocker blockProject(m_pProject);
    m_pLibrary->clearSelection();
    m_pProject->clearSelection();
    for (int r : added) m_pProject->item(r)->setSelected(true);
  }
  m_pProject->setFocus();
  m_bLibraryFocused = false;
  vNumberNotes();
  vShowCurrent();
}

void CRPrefNotes::vSaveToLibrary() {
  const std::vector<int> rows = SelectedRows(*m_pProject);
  if (rows.size() != 1) return;
  // The dialog gets a copy, so whatever it changes goes to the library and not back into the
  // project's note.
  CRNotes note = m_aNotes[static_cast<size_t>(rows[0])];
  // The editor confirms itself at once: only its questions can show.
  CREditNotesDlg dlg(&note, false, -1, true, m_sUserFile, this);
  if (dlg.DoModal() != IDOK) return;
  vStoreLibraryNote(note, dlg.m_nIndex);
}

// ------------------------------------------------------------ library actions

int CRPrefNotes::nUserLibraryEnd() const {
  int nEnd = 0;
  for (int i = 0; i < m_pLibrary->count(); ++i)
    if (m_pLibrary->item(i)->data(kData).toInt() > kUserLibrary) nEnd = i + 1;
  return nEnd;
}

int CRPrefNotes::nFindLibraryRow(int nData) const {
  for (int i = 0; i < m_pLibrary->count(); ++i)
    if (m_pLibrary->item(i)->data(kData).toInt() == nData) return i;
  return -1;
}

// The title is shown as it is, without parentheses, so this is for user entries only. The list
// owns the item once it is inserted.
void CRPrefNotes::vInsertLibraryEntry(int nRow, const CString& sTitle, int nData) {
  auto* pItem = new QListWidgetItem(ToQ(sTitle));
  pItem->setData(kData, nData);
  m_pLibrary->insertItem(nRow, pItem);
}

void CRPrefNotes::vStoreLibraryNote(const CRNotes& note, int nIndex) {
  // nIndex goes in by address and its value after the call is the one used below, so the row can
  // only be looked up once the note is written.
  bWritePredefinedNote(&nIndex, note, m_sUserFile);
  // A note that replaced one of the same title keeps that note's entry.
  int nRow = nFindLibraryRow(kUserLibrary + nIndex);
  if (nRow >= 0) {
    m_pLibrary->item(nRow)->setText(ToQ(note.sTitle));
  } else {
    nRow = nUserLibraryEnd();
    vInsertLibraryEntry(nRow, note.sTitle, kUserLibrary + nIndex);
  }
  vSelectLibraryRow(nRow);
}

// Makes the row the only selection of both lists. The signals are blocked meanwhile, and the flag
// is set by hand before the single refresh.
void CRPrefNotes::vSelectLibraryRow(int nRow) {
  {
    const QSignalBlocker blockLibrary(m_pLibrary);
    const QSignalBlocker blockProject(m_pProject);
    m_pProject->clearSelection();
    m_pLibrary->vSelectOnly(nRow);
  }
  m_pLibrary->setFocus();
  m_bLibraryFocused = true;
  vShowCurrent();
}

void CRPrefNotes::vNewLibraryNote() {
  CRNotes note;
  CREditNotesDlg dlg(&note, false, -1, false, m_sUserFile, this);
  if (dlg.DoModal() != IDOK) return;
  vStoreLibraryNote(note, dlg.m_nIndex);
}

void CRPrefNotes::vEditLibraryNote() {
  const std::vector<int> rows = SelectedRows(*m_pLibrary);
  if (rows.size() != 1) return;
  const int nRow = rows[0];
  CRNotes note;
  if (!bReadLibraryEntry(nRow, note)) return;
  const int nData = m_pLibrary->item(nRow)->data(kData).toInt();
  const bool bSupplied = nData <= kUserLibrary;
  // A supplied note is never written back to its own file. It opens with no old number (-1), and
  // OK stores it in the user's file as a note of the user's.
  const int nOld = bSupplied ? -1 : nData - kUserLibrary;
  CREditNotesDlg dlg(&note, bSupplied, nOld, false, m_sUserFile, this);
  if (dlg.DoModal() != IDOK) return;
  int nIndex = dlg.m_nIndex;
  bWritePredefinedNote(&nIndex, note, m_sUserFile);
  int nAt = nRow;
  // Supplied note 3 saved as user note 5 looks for data 1005 and leaves its own entry in the list.
  // User note 3 saved again as 3 only needs a new title in its row.
  if (bSupplied || nIndex != nOld) {
    // Saved under another number: that number's entry shows it, or a new
    // entry at the top when the number had none. An entry is never doubled.
    nAt = nFindLibraryRow(kUserLibrary + nIndex);
    if (nAt >= 0) {
      m_pLibrary->item(nAt)->setText(ToQ(note.sTitle));
    } else {
      nAt = 0;
      vInsertLibraryEntry(nAt, note.sTitle, kUserLibrary + nIndex);
    }
  } else {
    m_pLibrary->item(nRow)->setText(ToQ(note.sTitle));
  }
  vSelectLibraryRow(nAt);
}

void CRPrefNotes::vDeleteLibraryNotes() {
  const std::vector<int> rows = SelectedRows(*m_pLibrary);
  if (rows.empty()) return;
  // The whole selection is checked before anything is removed, so a mixed selection deletes
  // nothing at all.
  for (int nRow : rows)
    if (m_pLibrary->item(nRow)->data(kData).toInt() <= kUserLibrary) return;  // the supplied notes stay
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // Data 1003 stands for Title_3 and Text_3. The other notes keep their numbers and
    // NumberOfNotes is not written here, so the data of the remaining items still fits the file.
    const int i = m_pLibrary->item(*it)->data(kData).toInt() - kUserLibrary;
    bWriteIniString("General", CString::Formatted("Title_%i", i), nullptr, m_sUserFile);
    bWriteIniString(CString::Formatted("Text_%i", i), nullptr, nullptr, m_sUserFile);
    delete m_pLibrary->takeItem(*it);
  }
  {
    const QSignalBlocker block(m_pLibrary);
    if (m_pLibrary->count() > 0)
      m_pLibrary->vSelectOnly(std::min(rows.front(), m_pLibrary->count() - 1));
    else
      m_pLibrary->clearSelection();
  }
  m_bLibraryFocused = true;
  vShowCurrent();
}

void CRPrefNotes::vOptions() {
  // The options act on the document's common settings, so without them there is nothing to edit.
  if (!m_doc.pGetCommon()) return;
  CRNotesOptionsDlg dlg(*m_doc.pGetCommon(), this);
  if (dlg.DoModal() != IDOK) return;
  // Unlike the notes, the options do not wait for the page's OK, so the document is marked as
  // changed right here.
  m_doc.vSetChanged();
  vNumberNotes();
  vUpdateButtons();
  if (m_bRedrawAfterOptions) vRefreshDocViews(&m_doc);
}

// ------------------------------------------------------------ closing

void CRPrefNotes::OnOK() {
  CRPropPage::OnOK();
  CRNotesAr* pNotes = m_doc.pGetNotesAr();
  if (!pNotes) return;
  pNotes->RemoveAll();
  for (const CRNotes& note : m_aNotes) pNotes->Add(note);
  m_aNotes.clear();
}

void CRPrefNotes::OnCancel() {
  CRPropPage::OnCancel();
  m_aNotes.clear();
}

int nRunProjectNotesSheet(CVogDoc& doc, QWidget* pParent) {
  CRPropertySheet sheet(FromQ(Text(kIdsPrefNotesSheet, "Project notes")), pParent);
  // Declared after the sheet, the page is destroyed before it. A Qt parent deletes the children it
  // still has, which must not happen to an object on the stack.
  CRPrefNotes page(doc, doc.sGetNotes2File(), doc.sGetNotesFile());
  sheet.nAddPage(&page, 0);
  const int nResult = sheet.DoModal();
  if (nResult == IDOK) doc.vSetChanged();
  return nResult;
}
