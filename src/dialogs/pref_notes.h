// CRPrefNotes: the page on which the user keeps the project's notes. The left
// list holds the project's notes (copies; the document changes only on OK),
// the right list the notes library: the user's own notes, then the supplied
// ones with their titles in parentheses. Notes are edited in CREditNotesDlg,
// copied from the library into the project and from the project into the
// user's library; the user's library file changes at once with every library
// action, whatever the page ends with.
//
// Library entries carry their note's number: 1000 + i for note i of the
// user's file, i for note i of the supplied file.
#pragma once

#include <vector>

#include "services/records/notes.h"
#include "widgets/prop_sheet.h"

class CListBoxEx;
class CVogDoc;
class QAbstractButton;
class QListWidgetItem;
class QPlainTextEdit;

enum : UINT {
  kIdsPrefNotesCaption = 64952,  // the page's caption
  kIdsPrefNotesProject = 64953,  // the project list's label
  kIdsPrefNotesLibrary = 64954,  // the library list's label
  kIdsPrefNotesSheet = 64955,    // the caption of the sheet that shows the page alone
  kIdsPrefNotesUp = 64956,       // the move-up button's text
  kIdsPrefNotesDown = 64957,     // the move-down button's text
  kIdsPrefNotesAdd = 64958,      // the add-to-project button's text
  kIdsPrefNotesOptions = 64937,  // the options button's text
  kIdsPrefNoteNew = 1741,        // the buttons' texts: "status\ntool tip"
  kIdsPrefNoteEdit = 1747,
  kIdsPrefNoteDelete = 1745,
  kIdsPrefNoteSave = 1076,
  kIdsPrefLibraryNew = 1742,
  kIdsPrefLibraryEdit = 1748,
  kIdsPrefLibraryDelete = 1746,
};

class CRPrefNotes : public CRPropPage {
 public:
  static constexpr UINT kTemplate = 619;
  static constexpr int kIdProjectList = 1734;
  static constexpr int kIdLibraryList = 1735;
  static constexpr int kIdText = 1744;
  static constexpr int kIdNewNote = 1741;
  static constexpr int kIdEditNote = 1747;
  static constexpr int kIdDeleteNotes = 1745;
  static constexpr int kIdSaveToLibrary = 1076;
  static constexpr int kIdNewLibraryNote = 1742;
  static constexpr int kIdEditLibraryNote = 1748;
  static constexpr int kIdDeleteLibraryNotes = 1746;
  static constexpr int kIdMoveUp = 1736;
  static constexpr int kIdMoveDown = 1737;
  static constexpr int kIdAddToProject = 1738;
  static constexpr int kIdOptions = 1792;
  // Item data of a user-library entry: this plus the note's number.
  static constexpr int kUserLibrary = 1000;

  // sUserFile, sSuppliedFile: the user's and the supplied notes file.
  CRPrefNotes(CVogDoc& doc, const CString& sUserFile, const CString& sSuppliedFile);
  ~CRPrefNotes() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // The page's actions, each as its button runs it.
  void vOnCommand(int nId);
  // A double click: in the project list edits that note, in the library
  // adds the selected notes to the project.
  void vOnDoubleClick(int nListId);
  // The text display follows the focused list's current entry; the other
  // list's selection is cleared.
  void vOnSelChange(bool bLibraryFocused);

  // Set by the sheet in its mode 2: the options redraw every view.
  bool m_bRedrawAfterOptions = false;

  // What the page shows, for its callers and tests.
  CListBoxEx* ProjectList() const { return m_pProject; }
  CListBoxEx* LibraryList() const { return m_pLibrary; }
  QPlainTextEdit* TextDisplay() const { return m_pText; }
  const std::vector<CRNotes>& ProjectNotes() const { return m_aNotes; }
  QAbstractButton* Button(int nId) const;

 private:
  void vReadLibrary(const CString& sFile, bool bUser);
  void vNumberNotes();
  void vUpdateButtons();
  void vShowText(const CRNotes* pNote);
  void vShowCurrent();
  std::vector<int> SelectedRows(const CListBoxEx& list) const;
  bool bReadLibraryEntry(int nRow, CRNotes& note) const;
  // The row after the last user-library entry.
  int nUserLibraryEnd() const;
  // The library row carrying that item data; -1 when none does.
  int nFindLibraryRow(int nData) const;
  void vSelectLibraryRow(int nRow);
  // Writes the note to the user's library file under its number and shows it
  // selected in the library list (a note that replaced one keeps its entry).
  void vStoreLibraryNote(const CRNotes& note, int nIndex);
  void vInsertLibraryEntry(int nRow, const CString& sTitle, int nData);

  void vNewNote();
  void vEditNote();
  void vDeleteNotes();
  void vMove(bool bUp);
  void vAddFromLibrary();
  void vSaveToLibrary();
  void vNewLibraryNote();
  void vEditLibraryNote();
  void vDeleteLibraryNotes();
  void vOptions();

  CVogDoc& m_doc;
  CString m_sUserFile;
  CString m_sSuppliedFile;
  std::vector<CRNotes> m_aNotes;  // the project list's copies, in list order
  CListBoxEx* m_pProject;
  CListBoxEx* m_pLibrary;
  QPlainTextEdit* m_pText;
  bool m_bLibraryFocused = false;
};

// The notes page in a sheet of its own, as the Projects menu shows it: OK
// marks the document changed. Answers the sheet's result.
int nRunProjectNotesSheet(CVogDoc& doc, QWidget* pParent);
