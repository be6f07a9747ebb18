// The separately produced pieces' dialog: one grid row per piece (name, mark
// group, kind, count, four measures, note), the switch that multiplies the
// counts by the roof quantity, and a button that deletes the active row.
// Typing fills what a new row needs from its neighbours (the kind "none", the
// first group, the note of the row above, the fourth measure from the
// third). OK replaces the project's pieces by the rows holding data in one
// undo step; Cancel changes nothing.
#pragma once

#include "platform/tstring.h"
#include "widgets/dlg_help.h"
#include "widgets/spread.h"

class CRPieceAr;
class CVogDoc;
class QCheckBox;

class CRSepPieceDlg : public CRDialog {
 public:
  static constexpr int kIdGrid = 1033;
  static constexpr int kIdTimesRoof = 1555;
  static constexpr int kIdDeleteRow = 1013;
  // The grid's columns.
  enum : int {
    kColName = 1,
    kColGroup,
    kColKind,
    kColCount,
    kColValue1,
    kColValue2,
    kColValue3,
    kColValue4,
    kColNote,
    kCols = kColNote,
    // Hidden: the kind of a stored piece that the list does not offer (11,
    // 12), kept unless the row's kind is chosen anew.
    kColStoredKind
  };
  // Kind codes the dialog offers, in list order after "none".
  static constexpr short kOfferedKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14};

  // The project's pieces and the project they belong to.
  CRSepPieceDlg(CVogDoc& doc, CRPieceAr& pieces, QWidget* pParent = nullptr);

  CGSpread* pGrid() const { return m_pGrid; }
  QCheckBox* pTimesRoof() const { return m_pTimesRoof; }
  // The kind entry of a kind code (its place among the offered kinds + 1, 0
  // when not offered), and the code of an entry (-1 for entry 0).
  static int nKindEntry(short nKind);
  static short nKindOfEntry(int nEntry);
  // The last row holding any text (0 when none).
  int nLastDataRow() const;
  // The rule a changed cell starts (public so that a test can run it as the
  // grid would).
  void vOnCellChanged(int nCol, int nRow);
  // Deletes the row of the grid's active cell; the rows below move up.
  void vDeleteActiveRow();
  // The refusal OK last made (empty when none): the cell's column and row named.
  const CString& sGetRefusal() const { return m_sRefusal; }
  // The delete button, then the standard buttons.
  BOOL OnCommand(int nId) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  // The grid's columns keep their shares of its width as it is resized.
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  // The first cell that OK cannot take, named; empty when all can be taken.
  CString sFindRefusal() const;
  bool bRowHasData(int nRow) const;
  void vGrowIfLastRowUsed(int nRow);

  CVogDoc& m_doc;
  CRPieceAr& m_pieces;
  CGSpread* m_pGrid;
  CGSpreadCol m_cols[kCols];
  QCheckBox* m_pTimesRoof;
  bool m_bInRule = false;
  CString m_sRefusal;
};

class CRCommandTable;
// Command 32941 of the plan windows: the dialog on the command's project.
void vAddSepPieceCommands(CRCommandTable& table);
