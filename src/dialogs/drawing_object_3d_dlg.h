// CR3DDrawingObjectDlg: the properties of 3-D drawing objects in two pages,
// the geometry (label, shape, sizes, axis position, the two axis points) and
// the style (the polygon's outline and fill, the body's colour and
// transparency in 3-D). The same pages edit the project's settings object
// for new 3-D drawing objects, without the coordinates.
//
// Several objects at once: a control shows a value only when every object
// has it (reals within 0.1); an empty or unselected control changes nothing.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/polygon_style_page.h"
#include "opengl/scene_services.h"
#include "platform/collections.h"
#include "widgets/prop_sheet.h"

class CR3DDrawingObject;
class CColorBtn;
class CParsedEdit;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QRadioButton;
class QSlider;

class CR3DDrawingObjectGeomPage : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3113;
  static constexpr UINT kCaption = 61882;
  static constexpr int kIdLabel = 1126;
  static constexpr int kIdLabelAlign = 1167;
  static constexpr int kIdLabelSide = 1169;
  static constexpr int kIdLabelHeight = 1091;
  static constexpr int kIdFont = 1566;
  static constexpr int kIdBox = 2153;
  static constexpr int kIdCylinder = 2154;
  static constexpr int kIdRadius = 1406;
  static constexpr int kIdWidth = 2155;
  static constexpr int kIdHeight = 2156;
  static constexpr int kIdAxisFirst = 2157;  // to 2165: column + 3 x row
  static constexpr int kIdStartX = 1128;
  static constexpr int kIdStartY = 1129;
  static constexpr int kIdStartZ = 1179;
  static constexpr int kIdEndX = 1006;
  static constexpr int kIdEndY = 1009;
  static constexpr int kIdEndZ = 1130;
  static constexpr int kIdSameHeights = 1036;
  static constexpr int kMaxLabelLength = 8;

  // The objects, coordinates shown.
  explicit CR3DDrawingObjectGeomPage(const CObArray& objects);
  // The project's settings object: caption 61882, no coordinates.
  explicit CR3DDrawingObjectGeomPage(CR3DDrawingObject* pSettings);

  BOOL OnInitDialog() override;
  void OnOK() override;
  bool bIsSettingsMode() const { return m_bSettings; }
  // Radius only for the cylinder, width and height only for the box.
  void vApplyShapeRule();
  // The same-heights box copies the start height into the end height and
  // locks the end height; unchecked it frees it.
  void vApplySameHeights();

 private:
  void vBuild();

  std::vector<CR3DDrawingObject*> m_objects;
  bool m_bSettings = false;
  QLineEdit* m_pLabel = nullptr;
  QComboBox* m_pLabelAlign = nullptr;
  QComboBox* m_pLabelSide = nullptr;
  CParsedEdit* m_pLabelHeight = nullptr;
  QFontComboBox* m_pFont = nullptr;
  QRadioButton* m_pBox = nullptr;
  QRadioButton* m_pCylinder = nullptr;
  CParsedEdit* m_pRadius = nullptr;
  CParsedEdit* m_pWidth = nullptr;
  CParsedEdit* m_pHeight = nullptr;
  QRadioButton* m_apAxis[9] = {};
  CParsedEdit* m_apStart[3] = {};
  CParsedEdit* m_apEnd[3] = {};
  QCheckBox* m_pSameHeights = nullptr;
  std::vector<QWidget*> m_coordinateWidgets;
};

// The polygon's style controls (without the snap switch) and the body's
// colour and transparency.
class CR3DDrawingObjectStylePage : public CRPolygonStylePage {
  Q_OBJECT

 public:
  static constexpr UINT kStyleTemplate = 3114;
  static constexpr UINT kSettingsCaption = 61880;
  static constexpr int kIdBodyColour = 2169;
  static constexpr int kIdTransparency = 1977;

  // The objects (no caption of their own), or the settings object (caption 61880).
  explicit CR3DDrawingObjectStylePage(const CObArray& objects);
  explicit CR3DDrawingObjectStylePage(CR3DDrawingObject* pSettings);

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The slider of objects that disagree holds no value until it is moved.
  bool bTransparencyHasValue() const { return !m_bNoTransparency; }

 private:
  void vBuildBodyControls();

  CColorBtn* m_pBody = nullptr;
  bool m_bBodyChosen = false;
  QSlider* m_pTransparency = nullptr;
  bool m_bNoTransparency = false;
};

class CR3DDrawingObjectDlg : public CRPropertySheet {
  Q_OBJECT

 public:
  explicit CR3DDrawingObjectDlg(QWidget* pParent = nullptr);
  ~CR3DDrawingObjectDlg() override;
  void vAddObject(CR3DDrawingObject* pObject);
  // The geometry page, then the style page, on the objects; 1 for OK.
  int nDoModal();
  CR3DDrawingObjectGeomPage* pGetGeomPage() const { return m_pGeom.get(); }
  CR3DDrawingObjectStylePage* pGetStylePage() const { return m_pStyle.get(); }

 private:
  CObArray m_objects;
  std::unique_ptr<CR3DDrawingObjectGeomPage> m_pGeom;
  std::unique_ptr<CR3DDrawingObjectStylePage> m_pStyle;
};

// The 3-D drawing objects' properties sheet, as the objects open it.
class CR3DDrawingObjectSheets final : public CR3DObjectDialogServices {
 public:
  bool bPropertiesDlg(CObArray& objects) override;
};
