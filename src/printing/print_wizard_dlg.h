// The print wizard: the project's printing types as rows of a grid (on
// paper, PDF, copies, paper, orientation and, for the plan layout, a scale)
// in the order they run. OK stores the rows back into the project and asks
// for the run; the button 1422 stores them without a run; Cancel changes
// nothing.
#pragma once

#include <functional>
#include <vector>

#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/dlg_help.h"

class CGSpread;
class CRPrintingTypeAr;
class CVogDoc;
class QCheckBox;
class QLineEdit;

// Whether the wizard offers rows of the printing type: the plan layout, the
// grid printout, the 3-D picture, the truss drawings and the cassettes, the
// printouts this program draws.
bool bIsOfferedType(int nType);

class CRPrintWizardDlg : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3041;
  static constexpr int kIdGrid = 1033;
  static constexpr int kIdUp = 1736;
  static constexpr int kIdDown = 1737;
  static constexpr int kIdPreferences = 1272;
  static constexpr int kId3dOption = 2017;
  static constexpr int kId3dText = 2016;
  static constexpr int kIdShowPdf = 2033;
  static constexpr int kIdSaveOnly = 1422;
  // Grid columns.
  enum : int { kColName = 1, kColPaper, kColPdf, kColCopies, kColSize, kColOrientation, kColScale, kCols = kColScale };
  // What nSetupRow gave the row.
  enum : int { kRowPaperAndOrientation = 0, kRowPaperOnly = 1, kRowNoPaper = 2 };

  // The dialog works on the project's printing types, which change only on OK.
  CRPrintWizardDlg(CVogDoc& doc, const CString& sCaption, QWidget* pParent = nullptr);

  // 1 when the PDF folder is to be opened at the end of the run, else 0.
  int nGetRunFlags() const { return m_bShowPdf ? 1 : 0; }
  bool bRunWanted() const { return m_bRun; }
  // The program preferences (button 1272): true when they were changed.
  void vSetPreferencesCall(std::function<bool()> call) { m_preferences = std::move(call); }

  CGSpread& Grid() { return *m_pGrid; }
  int nRowType(int nRow) const;
  int nGetRowCount() const { return static_cast<int>(m_rowTypes.size()); }
  int nGetActiveRow() const;
  void vSetActiveRow(int nRow);

  void vSetupGrid();
  void vFillRows();
  // The choice cells of a row by its printing type.
  int nSetupRow(int nRow, int nType);
  // The active row exchanged with the one above (-1) or below (+1).
  void vMoveRow(int nStep);
  // Every row's choice cells set up again, their texts kept.
  void vRefreshRows();
  void vUpdateShowPdf();
  void vUpdate3dOptions();
  // A cell changed: the enabling that depends on it.
  void vOnCellChanged(int nCol, int nRow);

  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void vStore();
  int nAddRow(int nType);

  CVogDoc& m_doc;
  CString m_sCaption;
  CGSpread* m_pGrid;
  QCheckBox* m_p3dOption;
  QLineEdit* m_p3dText;
  QCheckBox* m_pShowPdfBox;
  std::vector<int> m_rowTypes;
  bool m_bRun = true;
  bool m_bShowPdf = true;
  bool m_bFilling = false;
  std::function<bool()> m_preferences;
};

// The scale text of the plan layout's row as the run uses it: a number when
// it is digits once every "." is removed, -1 for any other text but the
// empty one, which gives 0.
double dWizardScaleFromText(const CString& sText);
