// CRSearchProjectDlg: finds project files and backups below a folder whose
// project texts hold any of the given words, lists them with their folder and
// first four project texts, and opens the chosen one on OK.
//
// The walk runs on one worker thread (services/project/project_search.h),
// which posts each candidate to the dialog; the dialog reads its project texts
// and lists it when it matches. Stopping ends the worker within two seconds.
// The folder, pattern and file type are kept in section "SearchProject" of
// the program INI.
#pragma once

#include <memory>
#include <vector>

#include "services/project/open_preview.h"
#include "services/project/project_search.h"
#include "widgets/dlg_help.h"

class CRPreviewFrames;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

enum : UINT {
  kIdsSearchColumnTexts = 62006,  // 62006 .. 62009: project texts 3 .. 0
  kIdsSearchColumnFolder = 62010,
  kIdsSearchColumnName = 62011,
  kIdsSearchStop = 62013,
  kIdsSearchStart = 62014,
  kIdsSearchDone = 61998,  // "%d" rows found, "%s" the time taken
  kIdsSearchCaption = 62015,
  kIdsSearchFolderLabel = 62016,
  kIdsSearchNameLabel = 62017,
  kIdsSearchWordsLabel = 62018,
};

class CRSearchProjectDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 3078;
  static constexpr int kIdFolder = 3081;
  static constexpr int kIdBrowse = 1050;
  static constexpr int kIdPattern = 3079;
  static constexpr int kIdFileType = 1111;
  static constexpr int kIdWords = 2072;
  static constexpr int kIdSearch = 3080;
  static constexpr int kIdList = 2070;
  static constexpr int kIdStatus = 1210;

  // sIni: the program INI; sDefaultFolder: the folder when none is stored.
  CRSearchProjectDlg(const CString& sIni, const CString& sDefaultFolder, QWidget* pParent = nullptr);
  ~CRSearchProjectDlg() override;

  // The path chosen on OK.
  const CString& sGetChosenPath() const { return m_sChosen; }
  bool bIsSearching() const { return m_search.bIsSearching(); }
  // Starts or stops, as the search button does.
  void OnSearch();
  // Stops a running search; true when the worker had to be let go.
  bool bStopSearch();
  int nGetRowCount() const { return static_cast<int>(m_items.size()); }
  const CRSearchProjectItem& GetItem(int i) const { return *m_items.at(static_cast<size_t>(i)); }
  // The texts of a row's cells as shown.
  CString sGetCell(int nRow, int nColumn) const;
  // Sorting by a column, as a click on its header does.
  void OnHeaderClick(int nColumn);
  // OK follows the selection; a newly selected row's project file is previewed.
  void vUpdatePreview();
  const CRProjectPreview& GetPreview() const { return m_preview; }
  CRPreviewFrames* pGetPreviewFrames() const { return m_pPreviewFrames; }

 public:
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

 private:
  void vClearList();
  void vSaveSettings();
  void vOnCandidate(unsigned nGeneration, const CString& sPath);
  void vOnStatus(unsigned nGeneration, const CString& sText);
  void vOnEnd(unsigned nGeneration);
  void vUpdateOk();

  CString m_sIni;
  CString m_sDefaultFolder;
  CString m_sChosen;
  CRProjectSearch m_search;
  CRSearchProjectJob m_job;
  unsigned m_nGeneration = 0;  // posts of an earlier search are dropped
  int m_nFileType = 0;
  int m_nSortColumn = -1;
  bool m_bDescending = false;
  std::vector<std::unique_ptr<CRSearchProjectItem>> m_items;
  qint64 m_nStarted = 0;
  CRProjectPreview m_preview;
  int m_nPreviewedItem = -1;  // the item whose pictures are shown

  QLineEdit* m_pFolder;
  QLineEdit* m_pPattern;
  QComboBox* m_pFileType;
  QLineEdit* m_pWords;
  QPushButton* m_pSearch;
  QTreeWidget* m_pList;
  QLabel* m_pStatus;
  CRPreviewFrames* m_pPreviewFrames;
};
