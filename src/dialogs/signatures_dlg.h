// CRSignaturesDlg: who signed the project (the designer and reviewer of its
// signature block) and, per truss mark, who designed and who approved the
// trusses in the design program. The marks come from the selected trusses
// (when the selection holds a truss with a design status) or from all the
// trusses on the visible layers. A click on a column header sorts by it (the
// mark column by its natural order), each click turning the order round;
// choosing a row selects the first truss of its mark and closes the dialog.
#pragma once

#include <vector>

#include "services/project/signing.h"
#include "widgets/dlg_help.h"

class CGSpread;
class CVogDoc;
class QLineEdit;
class QRadioButton;

enum : UINT {
  kIdsSignaturesCaption = 60014,
  kIdsSignaturesAll = 60015,
  kIdsSignaturesSelected = 60016,
  kIdsSignaturesDesigner = 60017,
  kIdsSignaturesReviewer = 60018,
  kIdsSignaturesColumns = 62198,  // the five column headers, "|" between them
};

class CRSignaturesDlg : public CRDialog {
 public:
  static constexpr UINT kTemplate = 987;
  static constexpr int kIdAll = 1223;
  static constexpr int kIdSelected = 2064;
  static constexpr int kIdSheet = 1033;
  static constexpr int kIdReviewer = 1831;
  static constexpr int kIdDesigner = 1927;
  // The sheet's columns (1-based): mark, designed by, approved by, numbers, sort key.
  enum : int { kColMark = 1, kColDesigned = 2, kColApproved = 3, kColNumbers = 4, kColKey = 5 };

  // fnSelected: the trusses in scope for the selected (true) or visible (false) choice.
  CRSignaturesDlg(CVogDoc& doc, QWidget* pParent = nullptr);

  BOOL OnCommand(int nId) override;
  // Refills the sheet from the trusses in scope.
  void vFill();
  // A click on the header of a column (1-based).
  void vSortByColumn(int nCol);
  // A cell of a row (1-based) chosen.
  void vChooseRow(int nRow);
  const std::vector<CRSignatureRow>& Rows() const { return m_rows; }
  CGSpread& Sheet() const { return *m_pSheet; }
  // The truss the last choice selected.
  CObject* pGetChosen() const { return m_pChosen; }

 protected:
  BOOL OnInitDialog() override;

 private:
  std::vector<CObject*> TrussesInScope() const;
  void vShowRows();

  CVogDoc& m_doc;
  std::vector<CRSignatureRow> m_rows;
  // Per column: 0 not sorted yet, 1 ascending, -1 descending.
  int m_nOrder[6] = {0, 1, 0, 0, 0, 0};
  bool m_bNumbers = false;
  CObject* m_pChosen = nullptr;
  QRadioButton* m_pAll;
  QRadioButton* m_pSelected;
  QLineEdit* m_pDesigner;
  QLineEdit* m_pReviewer;
  CGSpread* m_pSheet;
};
