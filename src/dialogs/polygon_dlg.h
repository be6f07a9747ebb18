// CRHatchCombo, the pattern list of polygons (no pattern, solid, six brush
// hatches in black, six line hatches in red), and CRPolygonDlg, the polygon's
// property dialog: outline line type and thickness, fill colour, pattern, and
// for the line hatches their line type, thickness, spacing and snap switch.
#pragma once

#include <QComboBox>

#include "dialogs/line_dlg.h"

class CParsedEdit;
class QStyledItemDelegate;

class CRHatchCombo : public QComboBox {
  Q_OBJECT

 public:
  explicit CRHatchCombo(QWidget* pParent = nullptr);
  // Keeps the selection, empties the list, adds the no-pattern entry and 13
  // sample entries three times as high.
  void vFill();
  // The sample brush of an entry: none, solid, then cross, diagonal cross,
  // rising diagonal, falling diagonal, horizontal, vertical (brush hatches
  // 2 to 7 and line hatches 8 to 13 alike).
  static Qt::BrushStyle BrushOf(int nItem);
  // Black for the brush hatches, red for the line hatches.
  static QColor ColourOf(int nItem);

 protected:
  // The closed list shows the chosen sample too.
  void paintEvent(QPaintEvent* pEvent) override;
};

class CRPolygonDlg : public CRLineDlg {
  Q_OBJECT

 public:
  explicit CRPolygonDlg(const CObArray& objects, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 3094;
  static constexpr int kIdFillColour = 1798;
  static constexpr int kIdPattern = 2087;
  static constexpr int kIdSnap = 2088;
  static constexpr int kIdEditHatchLineTypes = 2089;
  static constexpr int kIdHatchLineType = 2090;
  static constexpr int kIdHatchThickness = 2091;
  static constexpr int kIdSpacing = 1321;

  // The colour button is for patterns above 0; the hatch line controls for line hatches (above 7).
  void vUpdateHatchControls();

 protected:
  BOOL OnInitDialog() override;
  void vTakeControls(CRDrawAttrEdit& edit) override;
  QString Caption() const override;

 private:
  CColorBtn* m_pFillColour;
  bool m_bFillChosen = false;
  CRHatchCombo* m_pPattern;
  CRLineTypePicker m_hatchLineType;
  CRLineThick* m_pHatchThickness;
  QCheckBox* m_pSnap;
  CParsedEdit* m_pSpacing;
};
