// CRLoadAreaDlg: the sheet of one or several load areas. Its load page edits
// the name, level type, station step, height and the two hide options; with
// a single area also the vertices that carry values and the value of every
// load case at every vertex, in a grid whose first row holds a check box per
// vertex and whose further rows hold one case each. A field shows a value only
// when every edited area agrees; OK writes the fields left determined.
#pragma once

#include <QTableWidget>
#include <optional>

#include "platform/collections.h"
#include "platform/qt/dialog.h"

class CParsedEdit;
class CRLoadArea;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CRLoadAreaDlg : public CDialog {
 public:
  // bTemplate: the project's template area (no grid).
  explicit CRLoadAreaDlg(const CObArray& areas, bool bTemplate = false, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 3096;
  static constexpr int kIdName = 1126;
  static constexpr int kIdStep = 1180;
  static constexpr int kIdHeight = 1091;
  static constexpr int kIdLevel = 1456;
  static constexpr int kIdHideVertices = 1036;
  static constexpr int kIdHideEmptyCases = 1039;
  static constexpr int kIdGrid = 1033;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The handlers, as the page runs them on a change.
  void OnHideVertices();
  void OnHideEmptyCases();
  void OnLevelChange();
  // A click on a cell of the grid's first row toggles that vertex.
  void OnGridButton(int nColumn, int nRow);

  QTableWidget* pGrid() const { return m_pGrid; }
  // The grid only serves a single area outside template mode.
  bool bHasGrid() const { return m_areas.size() == 1 && !m_bTemplate; }

 private:
  void vFillGrid();
  void vLockColumn(int nColumn, bool bLocked);

  std::vector<CRLoadArea*> m_areas;
  bool m_bTemplate;
  QLineEdit* m_pName;
  CParsedEdit* m_pStep;
  CParsedEdit* m_pHeight;
  QComboBox* m_pLevel;
  QCheckBox* m_pHideVertices;
  QCheckBox* m_pHideEmptyCases;
  QTableWidget* m_pGrid;
};
