// A push button tied to an edit field: it opens the program's open-file
// dialog on the file or files the field names and writes the choice back. In
// multi-selection mode the field holds several paths, each in double quotes,
// separated by ", "; a single chosen file is written as its plain path.
#pragma once

#include <QPointer>
#include <QPushButton>

#include "platform/collections.h"
#include "platform/tstring.h"

class QLineEdit;

class CRBrowseBtn : public QPushButton {
  Q_OBJECT
 public:
  explicit CRBrowseBtn(QWidget* pParent = nullptr);

  void vSetEdit(QLineEdit* pEdit) { m_pEdit = pEdit; }
  // Loads the filter ("description|pattern|..." pairs) from the catalogue.
  bool bLoadFilter(UINT nStringId);
  // What a click does; nothing without an edit field.
  void vBrowse();

  // Where the dialog starts for a field text in multi-selection mode: the
  // folder (stored form, no trailing backslash) and the file-name text
  // ("folder\a; b; " for several names, "folder\a" for one).
  struct CRStart {
    CString sFolder;
    CString sFileText;
  };
  static CRStart StartFromText(const CString& text);
  // The field text after a confirmed multi-selection: from the file-name text
  // as confirmed (when it holds ";"), else from the dialog's chosen paths.
  static CString sResultText(const CString& fileText, const CString& folder, const CStringArray& chosen);

  CString m_sTitle;
  CString m_sFilter;
  BOOL m_bMultiSelect = FALSE;

 private:
  QPointer<QLineEdit> m_pEdit;
};
