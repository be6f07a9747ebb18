// The step part of a printout's dialog: whether the printout goes on paper
// and how many copies, whether it becomes a PDF file and whether the PDF is
// shown afterwards. The choices are remembered per step in [Printer] of the
// program INI ("PrintTrusses" + "PDF", "Paper", "PaperCopies", "ShowPDF");
// a print wizard run hands its row's values in instead, and they are then not
// remembered.
#pragma once

#include "platform/string_ids.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "printing/truss_choice_controls.h"
#include "widgets/dlg_help.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QWidget;

// The id of the button that stores a step's settings without printing.
inline constexpr int kIdStepSaveOnly = 1422;
// Its caption while the dialog runs as a step of the print wizard.
inline constexpr UINT kIdsStepBack = 62057;
// The button's caption outside the wizard.
inline constexpr UINT kIdsStepSaveOnly = IDS_PRINT_SAVE_ONLY;
// No paper size handed in by the wizard.
inline constexpr int kStepNoPaperPreset = -9999;

class CRPrintWizardStep {
 public:
  // Reads the step's four values from the program INI.
  explicit CRPrintWizardStep(const CString& sName);
  virtual ~CRPrintWizardStep() = default;
  CRPrintWizardStep(const CRPrintWizardStep&) = delete;
  CRPrintWizardStep& operator=(const CRPrintWizardStep&) = delete;

  // The wizard row's values; the step is then set by the wizard.
  virtual void vSetup(bool bPdf, bool bPaper, short nCopies, bool bShowPdf, int nValue1, int nValue2);

  // The dialog's controls, bound when it opens (each may be left out).
  void vAttachPdfCheck(QCheckBox* pBox);
  void vAttachPaperCheck(QCheckBox* pBox);
  // Fills the box with "1" to "10" and selects the copies.
  void vAttachCopies(QComboBox* pBox);
  void vAttachShowPdf(QCheckBox* pBox);
  // The copies box is enabled while paper is ticked.
  void vUpdateCopies();
  // Show-PDF is enabled while PDF is ticked, the wizard did not set the step
  // and the PDF printer shows its files (PDFCreator, Acrobat PDFWriter).
  void vUpdateShowPdf();
  // The bound controls read back; unless the wizard set the step, the four
  // values are written to the program INI.
  void vSaveStep();

  const CString& sGetStepName() const { return m_sStepName; }
  bool bStepPdf() const { return m_bPdf; }
  bool bStepPaper() const { return m_bPaper; }
  short nStepCopies() const { return m_nCopies; }
  bool bStepShowPdf() const { return m_bShowPdf; }
  bool bSetByWizard() const { return m_bSetByWizard; }
  int nStepValue1() const { return m_nValue1; }
  int nStepValue2() const { return m_nValue2; }

 protected:
  CString m_sStepName;
  bool m_bPdf = false;
  bool m_bPaper = true;
  short m_nCopies = 1;
  bool m_bShowPdf = true;
  bool m_bSetByWizard = false;
  int m_nValue1 = 0;
  int m_nValue2 = 0;
  QCheckBox* m_pPdfCheck = nullptr;
  QCheckBox* m_pPaperCheck = nullptr;
  QComboBox* m_pCopies = nullptr;
  QCheckBox* m_pShowPdf = nullptr;
};

// A dialog running as a wizard step: its button 1422 reads string 62057 and
// its OK button (id 1) gets " >" appended; a button it lacks is left alone.
void vSetStepButtons(QWidget& dialog);

// A printout dialog that is also a wizard step, with the scope and the
// output rows the printout dialogs share and its check boxes and radios read
// by id.
class CRPrintStepDialog : public CRDialog, public CRPrintWizardStep {
 public:
  // The scope's radios and floor list, and the output rows' controls.
  static constexpr int kIdAll = 1026;
  static constexpr int kIdShown = 1027;
  static constexpr int kIdSelected = 1028;
  static constexpr int kIdFloor = 1913;
  static constexpr int kIdFloorCombo = 1914;
  static constexpr CRScopeRadioIds kScopeIds{kIdAll, kIdShown, kIdSelected, kIdFloor, kIdFloorCombo};
  static constexpr int kIdPaperSize = 1784;
  static constexpr int kIdPaper = 2010;
  static constexpr int kIdCopies = 2009;
  static constexpr int kIdPdf = 1545;
  static constexpr int kIdShowPdf = 2033;

  CRPrintStepDialog(UINT nTemplate, const CString& sStepName, QWidget* pParent);

  bool bChecked(int nId) const;
  bool bEnabled(int nId) const;
  void vSetChecked(int nId, bool bOn);

 protected:
  // The output rows from row nRow of the grid on: the paper size with its
  // label, paper with the copies beside it, PDF with show-PDF beside it; the
  // two texts say what the dialog prints.
  void vAddStepOutputRows(QGridLayout& grid, int nRow, const char* pszPaper, const char* pszPdf);
  // The output rows bound to the step and showing its values; PDF cleared
  // and disabled where there is no PDF printer.
  void vAttachStepOutput();
  // The production papers in the paper-size list: the wizard's preset, else
  // the one kept under [Printer] pszKey, else A4.
  void vFillStepPaperSizes(const char* pszKey, int nPreset);
  // The paper size chosen; A4 when none is.
  int nStepPaperSize() const;
  // The paper size kept under [Printer] pszKey, unless the wizard set the step.
  void vKeepStepPaperSize(const char* pszKey, int nPaper) const;
};
