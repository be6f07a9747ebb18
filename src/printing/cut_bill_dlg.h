// The cut-bill dialog (also the print wizard's step "PrintCutbill") and the
// dialog that collects further projects for one cut bill.
//
// CRCutDlg chooses the trusses (all, on shown layers, selected, one floor,
// with or without the separate pieces), the options of the design program's
// cut bill (check boxes that each add a bit to the flags word, remembered in
// numbered settings), a cut-bill configuration of the design program, the
// paper size, and paper and PDF for this program's own cut list. Its
// enabling rules keep the options that depend on each other consistent.
//
// CRCollCutbillDlg lists the project folders below a base folder (those that
// hold a project file, never the current project's own), with their dates,
// and the user ticks the projects to add.
#pragma once

#include <QWidget>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "printing/print_wizard_step.h"
#include "widgets/dlg_help.h"

class CVogDoc;
class QTreeWidget;
class QTreeWidgetItem;
class CROpenPreview;

// ------------------------------------------------------------ collecting projects

class CRCollCutbillDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 957;
  static constexpr int kIdFolder = 1643;
  static constexpr int kIdBrowse = 1648;
  static constexpr int kIdCheckAll = 1659;
  static constexpr int kIdList = 1645;
  static constexpr int kIdPreview = 1650;

  // sFolder: the base folder (stored form); sCurrentProjectDir: the folder of
  // the project the dialog runs for, never listed.
  CRCollCutbillDlg(const CString& sFolder, const CString& sCurrentProjectDir, QWidget* pParent = nullptr);
  ~CRCollCutbillDlg() override;

  // Paths of the chosen project files; on entry the paths chosen last time.
  CStringArray m_asResult;
  CString sGetFolder() const { return m_sFolder; }

  // The list's rows: folder name and date, and whether each is ticked.
  int nGetCount() const;
  CString sGetName(int i) const;
  CString sGetDate(int i) const;
  bool bIsTicked(int i) const;
  void vSetTicked(int i, bool bOn);

  void vFillList();
  // The folder edit lost the focus with this text.
  void vFolderEdited(const CString& sText);
  void OnCheckAll();
  // A click on a column's head.
  void vSortBy(int nColumn);
  int nGetSortColumn() const { return m_nSortColumn; }
  int nGetSortDirection() const { return m_nSortDirection; }
  void vSelect(int i);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

 private:
  void vSort();

  CString m_sFolder;
  CString m_sLastFolder;
  CString m_sCurrentDir;
  QTreeWidget* m_pList = nullptr;
  QWidget* m_pPreviewArea = nullptr;
  std::unique_ptr<CROpenPreview> m_pPreview;
  int m_nSortColumn = 1;
  int m_nSortDirection = -1;
};

// ------------------------------------------------------------ the cut-bill dialog

class CRCutDlg : public CRPrintStepDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 228;
  static constexpr int kIdConfig = 1795;
  static constexpr int kIdUseConfig = 2032;
  static constexpr int kIdPieces = 1257;
  static constexpr int kIdCollect = 1834;

  CRCutDlg(CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRCutDlg() override;

  // The print wizard's inputs, set before the dialog runs.
  void vSetWizardInputs(bool bPdf, bool bSecond, int nAfterBar, int nPaperPreset, bool bAuto);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;
  // The enabling rules, after a change of the boxes they depend on.
  void vUpdateControls();
  // The box 1714 or 1510 or 1806 was ticked or cleared by the user.
  void vOnBoxToggled(int nId, bool bOn);
  // The collect button: the projects chosen, the caption updated.
  void OnCollect();
  // What the collect button runs; the program's dialog by default.
  std::function<bool(CRCollCutbillDlg&)> m_collect;

  // Results read after OK.
  bool m_bPrint = true;
  long m_nFlags = 0;
  int m_nConfig = 0;
  bool m_bSelected = false;
  bool m_bVisible = false;
  bool m_bPieces = false;
  short m_nFloor = 0;
  CStringArray m_asProjects;
  CString m_sFolder;
  int m_nAfterBar = 0;

  CVogDoc& GetDoc() { return m_doc; }

 private:
  bool bProjectHasGroups() const;
  void vUpdateCaption();

  CVogDoc& m_doc;
  bool m_bWizardPdf = false;
  bool m_bWizardSecond = false;
  int m_nPaperPreset = kStepNoPaperPreset;
  bool m_bAuto = false;
};

// The text of "general.kbi" key "CutbillConfig" that the command writes
// after the dialog: the configuration number with bit 26, else -1.
int nCutbillConfigValue(const CRCutDlg& dlg);
