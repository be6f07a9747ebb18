// The style page of polygons: outline line type and thickness, own print
// colour, hatch pattern, and for the line hatches their line type,
// thickness, colour, spacing and snap switch. CRDrawPrefPolygon edits plain
// polygons (the project's template polygon in the drawing preferences),
// CRLoadAreaStylePage load areas (the load-area sheet, and the template load
// area). A value shows only when every edited polygon has it; OK writes only
// the values left determined: a colour or a switch the polygons disagree on
// and the user did not touch stays as each polygon has it.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/attr_controls.h"
#include "platform/collections.h"
#include "widgets/prop_sheet.h"

class CColorBtn;
class CParsedEdit;
class CRDrawAttrEdit;
class CRHatchCombo;
class CRLineThick;
class CRPrintColor;
class QCheckBox;

class CRPolygonStylePage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3097;
  static constexpr int kIdLineType = 1111;
  static constexpr int kIdEditLineTypes = 1579;
  static constexpr int kIdThickness = 1123;
  static constexpr int kIdOwnColour = 1796;
  static constexpr int kIdColour = 1480;
  static constexpr int kIdPattern = 2087;
  static constexpr int kIdHatchLineType = 2090;
  static constexpr int kIdEditHatchLineTypes = 2089;
  static constexpr int kIdHatchThickness = 2091;
  static constexpr int kIdHatchColour = 1798;
  static constexpr int kIdFilled = 2088;
  static constexpr int kIdSpacing = 1321;

  CRPolygonStylePage(const CObArray& polygons, UINT nCaption);
  ~CRPolygonStylePage() override;

  // The project whose line types the lists offer: the polygons' own, unless
  // the page edits a project's settings object, which names it here.
  void vSetProject(CVogDoc* pDoc) { m_pProject = pDoc; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The hatch colour serves every pattern; the hatch line controls only the
  // line hatches (patterns above 7).
  void vUpdateHatchControls();

 protected:
  // A page of another template that shows the same polygon controls.
  CRPolygonStylePage(const CObArray& polygons, UINT nTemplate, UINT nCaption);

  CObArray m_polygons;
  CVogDoc* m_pProject = nullptr;
  CRLineTypePicker m_lineType;
  CRLineTypePicker m_hatchLineType;
  CRLineThick* m_pThickness;
  QCheckBox* m_pOwnColour;
  CColorBtn* m_pColour;
  CRHatchCombo* m_pPattern;
  CRLineThick* m_pHatchThickness;
  CColorBtn* m_pHatchColour;
  QCheckBox* m_pFilled;
  CParsedEdit* m_pSpacing;
  bool m_bColourChosen = false;
  bool m_bHatchColourChosen = false;
  std::unique_ptr<CRDrawAttrEdit> m_pEdit;
  std::vector<CRPrintColor*> m_aPrintColors;
};

// Plain polygons: caption 61869.
class CRDrawPrefPolygon : public CRPolygonStylePage {
  Q_OBJECT

 public:
  static constexpr UINT kCaption = 61869;
  explicit CRDrawPrefPolygon(const CObArray& polygons) : CRPolygonStylePage(polygons, kCaption) {}
};

// Load areas: caption 61917 (the template's own caption in the load-area sheet).
class CRLoadAreaStylePage : public CRPolygonStylePage {
  Q_OBJECT

 public:
  static constexpr UINT kCaption = 61917;
  explicit CRLoadAreaStylePage(const CObArray& areas, UINT nCaption = kCaption) : CRPolygonStylePage(areas, nCaption) {}
};
