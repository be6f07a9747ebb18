/*
 * Opens a file dialog from a button click and carries the edit field's text into it and back. In
 * multi-selection mode StartFromText turns the field text into a start folder and file names, and
 * sResultText turns the confirmed answer into field text again. Both are static and work on text
 * without touching the field; cancelling leaves it unchanged.
 */
#include "widgets/browse_btn.h"

#include <QLineEdit>

#include "document/numbered_settings.h"
#include "util/fileexists.h"
#include "util/format.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"
#include "widgets/qt_text.h"

CRBrowseBtn::CRBrowseBtn(QWidget* pParent) : QPushButton(pParent) {
  connect(this, &QPushButton::clicked, this, [this] { vBrowse(); });
}

bool CRBrowseBtn::bLoadFilter(UINT nStringId) { return bLoadString(nStringId, m_sFilter) != FALSE; }

CRBrowseBtn::CRStart CRBrowseBtn::StartFromText(const CString& text) {
  CRStart start;
  CStringArray names;
  // Text without a quote is one plain path, split without checking that the file exists.
  if (text.Find('"') < 0) {
    start.sFolder = sGetPathDir(text);
    names.Add(sGetFileName(text));
  } else {
    CStringArray kept;
    int nPos = 0;
    for (;;) {
      const int nOpen = text.Find('"', nPos);
      if (nOpen < 0) break;
      const int nClose = text.Find('"', nOpen + 1);
      if (nClose < 0) break;  // an unmatched quote ends the list
      const CString path = text.Mid(nOpen + 1, nClose - nOpen - 1);
      // Files that no longer exist are dropped, so the start folder comes from the first one still
      // present.
      if (bFileExists(path)) kept.Add(path);
      nPos = nClose + 1;
    }
    if (!kept.IsEmpty()) start.sFolder = sGetPathDir(kept[0]);
    for (int i = 0; i < kept.GetSize(); ++i) names.Add(sGetFileName(kept[i]));
  }
  start.sFileText = start.sFolder + "\\";
  if (names.GetSize() > 1) {
    // The quoted paths C:\a\x.txt and C:\a\y.txt give "C:\a\x.txt; y.txt; ".
    for (int i = 0; i < names.GetSize(); ++i) start.sFileText += names[i] + "; ";
  } else if (names.GetSize() == 1) {
    start.sFileText += names[0];
  }
  return start;
}

CString CRBrowseBtn::sResultText(const CString& fileText, const CString& folder, const CStringArray& chosen) {
  CStringArray paths;
  // A semicolon means the file-name text holds a list, which then takes precedence over the chosen
  // paths.
  if (fileText.Find(';') >= 0) {
    int nPos = 0;
    CString rest = fileText;
    while (true) {
      const int nSemi = rest.Find(';', nPos);
      CString piece = nSemi < 0 ? rest.Mid(nPos) : rest.Mid(nPos, nSemi - nPos);
      // A piece with a separator counts as a full path, as the first name from StartFromText does;
      // others get the folder in front.
      if (piece.Find('\\') >= 0 || piece.Find('/') >= 0) {
        piece.Trim();
        paths.Add(piece);
      } else {
        piece.TrimLeft();
        piece.TrimRight();
        // Skips the blank piece after a trailing "; ".
        if (!piece.IsEmpty()) paths.Add(folder + "\\" + piece);
      }
      if (nSemi < 0) break;
      nPos = nSemi + 1;
    }
  } else {
    paths = chosen;
  }
  // A single path stays unquoted, the form StartFromText reads as a plain path; no paths give
  // empty text.
  if (paths.GetSize() == 1) return paths[0];
  CString result;
  for (int i = 0; i < paths.GetSize(); ++i) {
    if (i) result += ", ";
    result += "\"" + paths[i] + "\"";
  }
  return result;
}

void CRBrowseBtn::vBrowse() {
  // QPointer turns null when the edit field is destroyed, so this covers that case too.
  if (!m_pEdit) return;
  const CString text = CText(m_pEdit->text());
  CFileDialogEx dialog(kPlacesSystem, TRUE, CString(), text,
                       OFN_HIDEREADONLY | (m_bMultiSelect ? OFN_ALLOWMULTISELECT : 0), m_sFilter, nullptr);
  if (text.IsEmpty()) {
    CString folder;
    vGetSettingString(SETTING_FOLDERS, 1, folder);
    dialog.m_sInitialDir = folder;
  }
  CRStart start;
  if (m_bMultiSelect && !text.IsEmpty()) {
    start = StartFromText(text);
    dialog.m_sFileName = start.sFileText;
    dialog.m_sInitialDir = start.sFolder;
  }
  if (!m_sTitle.IsEmpty()) dialog.m_sTitle = m_sTitle;
  if (dialog.DoModal() != IDOK) return;
  if (m_bMultiSelect) {
    // If the dialog reports no folder, bare names are resolved against the folder it started in.
    const CString folder = dialog.GetFolderPath().IsEmpty() ? start.sFolder : dialog.GetFolderPath();
    m_pEdit->setText(QText(sResultText(dialog.GetFileText(), folder, dialog.GetPathNames())));
  } else {
    m_pEdit->setText(QText(dialog.GetPathName()));
  }
}
