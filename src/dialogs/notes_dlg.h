// The note editor and the notes options. CREditNotesDlg edits a note's title
// and text; the text shows the variables by their names and stores them as
// tags. For a predefined note (not a project note) OK checks the user's notes
// file: a supplied note is saved as a new user note (asked first), and a
// title another user note has already is replaced only when the user says so.
// CRNotesOptionsDlg edits how the notes are printed (size, font, width,
// caption, numbering) in the project's common settings.
#pragma once

#include "services/records/notes.h"
#include "widgets/dlg_help.h"

class CFontComboBox;
class CParsedEdit;
class CRCommon;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

enum : UINT {
  kIdsNotesCaption = 64940,
  kIdsNotesTitle = 64941,
  kIdsNotesText = 64942,
  kIdsNotesInsertVariable = 64943,
  kIdsNotesOptionsCaption = 64944,
  kIdsNoteFromSupplied = 64945,  // save the supplied note as a user note?
  kIdsNoteTitleExists = 64946,   // replace the user note of that title?
  kIdsNotesSize = 64947,
  kIdsNotesFont = 64948,
  kIdsNotesWidth = 64949,
  kIdsNotesCaptionCheck = 64950,
  kIdsNotesNumbered = 64951,
};

class CREditNotesDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 620;
  static constexpr int kIdTitle = 1739;
  static constexpr int kIdText = 1180;
  static constexpr int kIdInsertVariable = 1607;

  // sUserFile: the user's notes file, checked unless m_bProjectNote is set.
  CREditNotesDlg(CRNotes* pNote, bool bFromSupplied, int nIndex, bool bAutoOK, const CString& sUserFile,
                 QWidget* pParent = nullptr);

  BOOL OnCommand(int nId) override;
  // Inserts a text at the caret of the text field (a selection is not replaced).
  void vInsertText(const CString& sText);

  CRNotes* m_pNote;
  bool m_bProjectNote = false;
  bool m_bFromSupplied;
  int m_nIndex;
  bool m_bReplaced = false;
  bool m_bAutoOK;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_sUserFile;
  QLineEdit* m_pTitle;
  QPlainTextEdit* m_pText;
};

class CRNotesOptionsDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 900;
  static constexpr int kIdSize = 1091;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdWidth = 1123;
  static constexpr int kIdCaption = 1793;
  static constexpr int kIdNumbered = 1743;

  explicit CRNotesOptionsDlg(CRCommon& common, QWidget* pParent = nullptr);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CRCommon& m_common;
  QLineEdit* m_pSize;
  CFontComboBox* m_pFont;
  QLineEdit* m_pWidth;
  QCheckBox* m_pCaption;
  QCheckBox* m_pNumbered;
};
