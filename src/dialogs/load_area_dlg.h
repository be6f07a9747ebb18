// CRLoadAreaDlg: the sheet of one or several load areas, with a load page and
// the style page of their outline and hatch. The load page
// (CRLoadAreaLoadPage) edits the name, level type, station step, height and
// the two hide options; with a single area also the vertices that carry
// values and the value of every load case at every vertex, in a grid whose
// first row holds a check box per vertex and whose further rows hold one case
// each. A field shows a value only when every edited area agrees; OK writes
// the fields left determined. A bad value keeps the sheet open and changes
// nothing.
#pragma once

#include <QTableWidget>
#include <memory>
#include <optional>

#include "platform/collections.h"
#include "platform/qt/dialog.h"
#include "widgets/prop_sheet.h"

class CParsedEdit;
class CRLoadArea;
class QCheckBox;
class QComboBox;
class QLineEdit;

class CRLoadAreaStylePage;

class CRLoadAreaLoadPage : public CRPropPage {
 public:
  // bTemplate: the project's template area (no grid).
  explicit CRLoadAreaLoadPage(const CObArray& areas, bool bTemplate = false);

  static constexpr UINT kTemplate = 3096;
  static constexpr int kIdName = 1126;
  static constexpr int kIdStep = 1180;
  static constexpr int kIdHeight = 1091;
  static constexpr int kIdLevel = 1456;
  static constexpr int kIdHideVertices = 1036;
  static constexpr int kIdHideEmptyCases = 1039;
  static constexpr int kIdGrid = 1033;

  BOOL OnInitDialog() override;
  // A step of nothing or a grid cell that is no number keeps the sheet open.
  BOOL bCanClose() override;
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
  // The grid's flags and values read whole; false (the bad cell focused) when one is no number.
  bool bReadGrid(std::vector<int>& flags, std::vector<std::vector<double>>& values);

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

class CRLoadAreaDlg : public CRPropertySheet {
 public:
  explicit CRLoadAreaDlg(const CObArray& areas, bool bTemplate = false, QWidget* pParent = nullptr);
  ~CRLoadAreaDlg() override;

  static constexpr int kIdName = CRLoadAreaLoadPage::kIdName;
  static constexpr int kIdStep = CRLoadAreaLoadPage::kIdStep;
  static constexpr int kIdHeight = CRLoadAreaLoadPage::kIdHeight;
  static constexpr int kIdLevel = CRLoadAreaLoadPage::kIdLevel;
  static constexpr int kIdHideVertices = CRLoadAreaLoadPage::kIdHideVertices;
  static constexpr int kIdHideEmptyCases = CRLoadAreaLoadPage::kIdHideEmptyCases;
  static constexpr int kIdGrid = CRLoadAreaLoadPage::kIdGrid;

  CRLoadAreaLoadPage& LoadPage() { return *m_pLoad; }
  CRLoadAreaStylePage& StylePage() { return *m_pStyle; }

 private:
  // Owned: deleted before the sheet's children.
  std::unique_ptr<CRLoadAreaLoadPage> m_pLoad;
  std::unique_ptr<CRLoadAreaStylePage> m_pStyle;
};
