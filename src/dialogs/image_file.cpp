/*
 * Runs a modal picture chooser and keeps its folder and filter choice in the program INI between
 * uses. The sAskImageFile function reads the INI values into a CRImageFileDialog, runs it, and
 * writes them back only after OK with a path that is not empty. The dialog class translates
 * between the stored filter index and the filter selected in Qt.
 */
#include "dialogs/image_file.h"

#include <QFileDialog>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/host.h"
#include "util/pathutil.h"
#include "widgets/file_dialog.h"

namespace {

constexpr UINT kIdsTitle = 65484;
constexpr UINT kIdsFilter = 65485;

// The file dialog with the filter index of the framework (counted from 1).
class CRImageFileDialog : public CFileDialogEx {
 public:
  CRImageFileDialog(const CString& filter, QWidget* pParent)
      : CFileDialogEx(kPlacesProject, TRUE, "*.jpg", CString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter, pParent) {
  }
  int m_nFilterIndex = 1;

 protected:
  // Filters are read after the base class has prepared the dialog. With two filters, index 2
  // selects filters[1]; an index of 0 or 3 changes nothing.
  void vPrepare(QFileDialog& dialog) override {
    CFileDialogEx::vPrepare(dialog);
    const QStringList filters = dialog.nameFilters();
    if (m_nFilterIndex >= 1 && m_nFilterIndex <= filters.size()) dialog.selectNameFilter(filters[m_nFilterIndex - 1]);
  }
  void OnAccepted() override {
    CFileDialogEx::OnAccepted();
    if (QFileDialog* p = pGetDialog()) {
      const int n = static_cast<int>(p->nameFilters().indexOf(p->selectedNameFilter()));
      // A filter not found gives -1 and leaves the former index in place.
      if (n >= 0) m_nFilterIndex = n + 1;
    }
  }
};

}  // namespace

CString sAskImageFile(const CVogDoc* pDoc, QWidget* pParent) {
  const CString sIni = GetAppIniNames().m_sIniPath;
  CString sDefaultDir;
  if (pDoc) sDefaultDir = sGetPathDirSlash(pDoc->GetPathName());
  CString sFilter = sLoadString(kIdsFilter);
  // Used when the string resource gives no text, so the dialog still has filters to offer.
  if (sFilter.IsEmpty()) sFilter = "Pictures|*.jpg;*.jpeg;*.png;*.bmp;*.tif;*.tiff|All files|*.*||";
  CRImageFileDialog dlg(sFilter, pParent);
  dlg.vSetProject(pDoc);
  dlg.m_sTitle = sLoadString(kIdsTitle);
  dlg.m_sInitialDir = sGetIniString(kImagesSection, kImagesPathKey, sDefaultDir.c_str(), sIni.c_str());
  dlg.m_nFilterIndex = nGetIniInt(kImagesSection, kImagesFilterKey, 1, sIni.c_str());
  if (dlg.DoModal() != IDOK) return CString();
  const CString sPath = dlg.GetPathName();
  if (sPath.IsEmpty()) return CString();
  bWriteIniString(kImagesSection, kImagesPathKey, sGetPathDirSlash(sPath).c_str(), sIni.c_str());
  bWriteIniString(kImagesSection, kImagesFilterKey, CString::Formatted("%d", dlg.m_nFilterIndex).c_str(), sIni.c_str());
  return sPath;
}
