// The production printout's dialog (also the print wizard's step "PrintProd",
// and in its valleys variant "BatchedProdValleys"): the trusses of the chosen
// scope in two ordered lists whose rows the user moves, moves between the
// lists, joins into groups that print together, splits and separates; on OK
// both lists become stored entries and the options a flags word for the
// design program.
#pragma once

#include <functional>

#include "platform/collections.h"
#include "platform/tstring.h"
#include "printing/frame/prod_order.h"
#include "printing/print_wizard_step.h"
#include "widgets/dlg_help.h"

class CRDragListCtrl;
class CVogDoc;

class CRPrintProdDlg : public CRPrintStepDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 302;
  static constexpr int kIdFirst = 1250;
  static constexpr int kIdSecond = 1423;
  static constexpr int kIdMove = 1254;
  static constexpr int kIdJoin = 1255;
  static constexpr int kIdSortByHeight = 2093;
  static constexpr int kIdSeparator = 1251;
  static constexpr int kIdUngroup = 1256;
  static constexpr int kIdReset = 1365;
  static constexpr int kIdFlaggedOnly = 1799;
  static constexpr int kIdNoValleys = 1800;
  static constexpr int kIdGridTakes = 1630;
  static constexpr int kIdPerSheet = 1781;
  static constexpr int kIdThin = 1455;
  static constexpr int kIdSigned = 1987;
  static constexpr int kIdJigFiles = 2116;
  static constexpr int kIdPostProc = 2191;

  CRPrintProdDlg(CVogDoc& doc, bool bValleys, QWidget* pParent = nullptr);
  ~CRPrintProdDlg() override;

  // The project's stored lists of the variant.
  void vSetStoredOrder(const CStringArray& first, const CStringArray& second);
  // The wizard's paper size (-9999: none).
  void vSetPaperPreset(int nPaper) { m_nPaperPreset = nPaper; }

  // Fills the lists from the scope (bReset: the stored order forgotten).
  void vFillLists(bool bReset);
  // The rows of a list.
  CRProdRows Rows(int nList) const;
  void vSetRows(int nList, const CRProdRows& rows);
  // Row nRow of the list sent to the end of the other list.
  void OnMoveToOther(int nList, int nRow);
  // A dropped row joined into another of the same list; false when refused.
  bool bJoin(int nList, int nSource, int nTarget);
  void OnInsertSeparator();
  void OnUngroup();
  void vSetFocusList(int nList) { m_nFocusList = nList; }
  // Whether the floor radio was the truss choice.
  bool bFloorChosen() const { return m_nLastChoice == 3; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(int nId) override;

  // The grid printout takes the new lists when 1630 is ticked (set by the program).
  std::function<void(const CStringArray& first, const CStringArray& second)> m_gridTakes;

  // The program preferences at their post-processing page, captioned by the
  // program (true: OK there); asked when 2191 is ticked while no
  // post-processing command is set.
  std::function<bool()> m_openPostProcPrefs;
  void OnPostProc();

  // Results after OK.
  bool m_bPrint = true;
  int m_nPrintFlags = 0;
  CStringArray m_asFirst;
  CStringArray m_asSecond;
  short m_nFloor = 0;

 private:
  int nTrussChoice() const;
  void OnTrussChoice();
  void vUpdateModes();
  CString sJoinDroppedMarks(const CString& sTarget, const CString& sSource) const;
  CRDragListCtrl* pList(int nList) const;

  CVogDoc& m_doc;
  bool m_bValleys;
  CStringArray m_storedFirst;
  CStringArray m_storedSecond;
  CRDragListCtrl* m_pFirst;
  CRDragListCtrl* m_pSecond;
  int m_nFocusList = kIdFirst;
  int m_nLastChoice = -1;
  int m_nLastFloor = 0;
  int m_nPaperPreset = kStepNoPaperPreset;
};

class CRPrintingType;
class CRProdFrame;

// The production lists command, alone or as a wizard step (a row given): the
// dialog on the project's stored lists of the variant, the lists stored back
// after anything but Cancel, and, when it prints, the job through the design
// program. True when the job was sent.
bool bRunProductionCommand(CVogDoc& doc, QWidget* pParent, bool bValleys, const CRPrintingType* pRow, bool bShowPdf,
                           CRProdFrame& frame, std::function<bool()> openPostProcPrefs = {});
