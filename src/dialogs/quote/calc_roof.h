// The roof page of the calculation sheet: the roof lines with the kind of
// quantity measured on the model, the user's correction, the prices, the
// mark-up and the line price. On OK the lines become the project's roof lines;
// the export takes the page's lines without OK.
#pragma once

#include "dialogs/quote/calc_sheet.h"

class QLabel;

inline constexpr UINT kIdsCalcRoofCaption = 63069;
inline constexpr UINT kIdsCalcRoofHeaders = 63049;

class CRCalcRoof : public CRCalcPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 282;
  static constexpr int kIdPicture = 1047;
  // The table stops growing at this many rows.
  static constexpr int kMaxRows = 25;

  explicit CRCalcRoof(CRCalcSheet& sheet);
  BOOL OnInitDialog() override;
  void OnOK() override;
  void vSetupColumns() override;
  void vRecalc();
  void OnCellChanged(int nCol, int nRow);
  // The picture follows the kind of the row the user moves to.
  void OnActiveCellChanged(int nOldRow, int nNewRow);
  // The number of the picture shown (nGetQuoRoofTypeBitmap), 0 when none.
  int nGetPictureShown() const { return m_nPictureShown; }
  // The page's lines as new records (the array's old ones deleted).
  void vStoreRecords(CObArray& records) const { m_table.vStoreRecords(records); }
  bool bIsInitialised() const { return m_bInitialised; }
  CRCalcRoofTable& Lines() { return m_table; }

 private:
  void vFillRow(int n);
  void vFillRows();
  // Shows the picture of a kind's type index, or hides the button without one.
  void vShowPicture(int nIndex);
  CRCalcRoofTable m_table;
  QLabel* m_pPicture;
  bool m_bFilling = false;
  int m_nPictureShown = 0;
};
