/*
 * Edits one or several 3-D drawing objects, or the project's template for new ones, through a
 * geometry page and a style page. On both, OnInitDialog shows a value when the objects agree on it
 * and otherwise leaves the control blank, unselected or flagged as undetermined; OnOK writes back
 * only what is determined, so differing properties survive. CR3DDrawingObjectDlg collects the
 * objects and builds both pages over them, so objects have to be added before nDoModal. The
 * objects are changed in place through plain pointers and are not owned here.
 */
#include "dialogs/drawing_object_3d_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "dialogs/dlg_util.h"
#include "opengl/drawing_object_3d.h"
#include "platform/qt/ddx.h"
#include "widgets/colour_btn.h"
#include "widgets/control_utils.h"
#include "widgets/controls.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Reals agree within this.
constexpr double kSameBodyReal = 0.1;
// The labels and frames of the coordinates, hidden with them for the settings object.
constexpr int kCoordinateFrameIds[] = {1193, 1194, 1195, 1246, 1782, 1783, 1905, 2170};

// The value every object has, else none.
template <class T, class F>
std::optional<T> SharedBodyValue(const std::vector<CR3DDrawingObject*>& objects, F get) {
  if (objects.empty()) return std::nullopt;
  const T first = get(*objects.front());
  for (const CR3DDrawingObject* p : objects)
    if (!(get(*p) == first)) return std::nullopt;
  return first;
}

// Compares with the first object, not neighbour with neighbour: 100.0, 100.08 and 99.95 agree and
// give 100.0, although the last two are 0.13 apart. With 100.2 among them there is no shared
// value.
std::optional<double> SharedBodyReal(const std::vector<CR3DDrawingObject*>& objects,
                                     const std::function<double(const CR3DDrawingObject&)>& get) {
  if (objects.empty()) return std::nullopt;
  const double first = get(*objects.front());
  for (const CR3DDrawingObject* p : objects)
    if (std::fabs(get(*p) - first) > kSameBodyReal) return std::nullopt;
  return first;
}

// Keeps the order and silently drops null entries and objects of other classes, since dynamic_cast
// gives null for both. The result holds borrowed pointers.
std::vector<CR3DDrawingObject*> DrawingObjectsOf(const CObArray& objects) {
  std::vector<CR3DDrawingObject*> out;
  for (CObject* p : objects)
    if (auto* pObject = dynamic_cast<CR3DDrawingObject*>(p)) out.push_back(pObject);
  return out;
}

CObArray ArrayOfSettingsObject(CR3DDrawingObject* pObject) {
  CObArray a;
  a.Add(pObject);
  return a;
}

// No value empties the field; OnOK then finds no number in it and leaves the objects' own values
// alone.
void vShowSharedBodyReal(CParsedEdit* pEdit, const std::optional<double>& value) {
  if (value)
    pEdit->vSetValue(*value, 1);
  else
    pEdit->setText(QString());
}

}  // namespace

// ---------------------------------------------------------------- geometry page

CR3DDrawingObjectGeomPage::CR3DDrawingObjectGeomPage(const CObArray& objects)
    : CRPropPage(kTemplate, 0), m_objects(DrawingObjectsOf(objects)) {
  // The tab is named by its template.
  vSetCaption(FromQ(Text(0, "Geometry")));
  vBuild();
}

// m_bSettings is what keeps OnInitDialog and OnOK away from the coordinates, which a template has
// no use for.
CR3DDrawingObjectGeomPage::CR3DDrawingObjectGeomPage(CR3DDrawingObject* pSettings)
    : CRPropPage(kTemplate, kCaption),
      m_objects(DrawingObjectsOf(ArrayOfSettingsObject(pSettings))),
      m_bSettings(true) {
  vBuild();
}

void CR3DDrawingObjectGeomPage::vBuild() {
  m_pLabel = new QLineEdit(this);
  m_pLabel->setMaxLength(kMaxLabelLength);
  vSetDlgCtrlId(m_pLabel, kIdLabel);
  m_pLabelAlign = new QComboBox(this);
  vSetDlgCtrlId(m_pLabelAlign, kIdLabelAlign);
  m_pLabelSide = new QComboBox(this);
  vSetDlgCtrlId(m_pLabelSide, kIdLabelSide);
  m_pLabelHeight = dlgutil::pNumberField(this, kIdLabelHeight, PS_REAL);
  m_pFont = new QFontComboBox(this);
  vSetDlgCtrlId(m_pFont, kIdFont);
  m_pBox = new QRadioButton(Text(0, "Box"), this);
  vSetDlgCtrlId(m_pBox, kIdBox);
  m_pCylinder = new QRadioButton(Text(0, "Cylinder"), this);
  vSetDlgCtrlId(m_pCylinder, kIdCylinder);
  // Shapes and axis positions need a group each, because these radio buttons all have the page as
  // parent and would otherwise exclude one another: choosing an axis would clear the shape.
  auto* pShapes = new QButtonGroup(this);
  pShapes->addButton(m_pBox);
  pShapes->addButton(m_pCylinder);
  m_pRadius = dlgutil::pNumberField(this, kIdRadius, PS_UREAL);
  m_pWidth = dlgutil::pNumberField(this, kIdWidth, PS_UREAL);
  m_pHeight = dlgutil::pNumberField(this, kIdHeight, PS_UREAL);
  auto* pAxis = new QButtonGroup(this);
  for (int i = 0; i < 9; ++i) {
    m_apAxis[i] = new QRadioButton(this);
    vSetDlgCtrlId(m_apAxis[i], kIdAxisFirst + i);
    pAxis->addButton(m_apAxis[i], i);
  }
  const int anStart[3] = {kIdStartX, kIdStartY, kIdStartZ};
  const int anEnd[3] = {kIdEndX, kIdEndY, kIdEndZ};
  for (int k = 0; k < 3; ++k) {
    m_apStart[k] = dlgutil::pNumberField(this, anStart[k], PS_REAL);
    m_apEnd[k] = dlgutil::pNumberField(this, anEnd[k], PS_REAL);
  }
  m_pSameHeights = dlgutil::pCheckBox(this, kIdSameHeights, 0, "Same heights");

  auto* pGrid = new QGridLayout;
  int r = 0;
  pGrid->addWidget(new CSeparator(Text(0, "Label"), this), r++, 0, 1, 4);
  pGrid->addWidget(new QLabel(Text(0, "Text:"), this), r, 0);
  pGrid->addWidget(m_pLabel, r, 1);
  pGrid->addWidget(new QLabel(Text(0, "Text height:"), this), r, 2);
  pGrid->addWidget(m_pLabelHeight, r++, 3);
  pGrid->addWidget(new QLabel(Text(0, "Position:"), this), r, 0);
  pGrid->addWidget(m_pLabelAlign, r, 1);
  pGrid->addWidget(new QLabel(Text(0, "Side:"), this), r, 2);
  pGrid->addWidget(m_pLabelSide, r++, 3);
  pGrid->addWidget(new QLabel(Text(0, "Font:"), this), r, 0);
  pGrid->addWidget(m_pFont, r++, 1, 1, 3);
  pGrid->addWidget(new CSeparator(Text(0, "Section"), this), r++, 0, 1, 4);
  pGrid->addWidget(m_pBox, r, 0);
  pGrid->addWidget(new QLabel(Text(0, "Width:"), this), r, 1);
  pGrid->addWidget(m_pWidth, r++, 2);
  pGrid->addWidget(new QLabel(Text(0, "Height:"), this), r, 1);
  pGrid->addWidget(m_pHeight, r++, 2);
  pGrid->addWidget(m_pCylinder, r, 0);
  pGrid->addWidget(new QLabel(Text(0, "Radius:"), this), r, 1);
  pGrid->addWidget(m_pRadius, r++, 2);
  auto* pAxisGrid = new QGridLayout;
  // Position i goes to row i / 3 and column i % 3, so 5 sits in the middle row at the right.
  for (int i = 0; i < 9; ++i) pAxisGrid->addWidget(m_apAxis[i], i / 3, i % 3);
  pGrid->addWidget(new QLabel(Text(0, "Axis:"), this), r, 0);
  pGrid->addLayout(pAxisGrid, r++, 1, 1, 3);
  auto* pFrame = new CSeparator(Text(0, "Axis points"), this);
  vSetDlgCtrlId(pFrame, kCoordinateFrameIds[0]);
  // Collected so that OnInitDialog can hide it for the settings object; a new coordinate control
  // has to be added to this list as well.
  m_coordinateWidgets.push_back(pFrame);
  pGrid->addWidget(pFrame, r++, 0, 1, 4);
  pGrid->addWidget(new QLabel(Text(0, "Start"), this), r, 1);
  pGrid->addWidget(new QLabel(Text(0, "End"), this), r++, 2);
  const char* apszAxes[3] = {"x:", "y:", "z:"};
  for (int k = 0; k < 3; ++k) {
    auto* pLabel = new QLabel(Text(0, apszAxes[k]), this);
    vSetDlgCtrlId(pLabel, kCoordinateFrameIds[1 + k]);
    m_coordinateWidgets.push_back(pLabel);
    pGrid->addWidget(pLabel, r, 0);
    pGrid->addWidget(m_apStart[k], r, 1);
    pGrid->addWidget(m_apEnd[k], r++, 2);
    m_coordinateWidgets.push_back(m_apStart[k]);
    m_coordinateWidgets.push_back(m_apEnd[k]);
  }
  pGrid->addWidget(m_pSameHeights, r++, 1, 1, 3);
  m_coordinateWidgets.push_back(m_pSameHeights);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();

  // clicked comes from the user and not from setChecked, so OnInitDialog has to call
  // vApplyShapeRule itself.
  connect(m_pBox, &QRadioButton::clicked, this, [this]() { vApplyShapeRule(); });
  connect(m_pCylinder, &QRadioButton::clicked, this, [this]() { vApplyShapeRule(); });
  connect(m_pSameHeights, &QCheckBox::toggled, this, [this]() { vApplySameHeights(); });
  // While the heights are tied, the end z follows each change of the start z, typed or set by
  // code.
  connect(m_apStart[2], &QLineEdit::textChanged, this, [this](const QString& s) {
    if (m_pSameHeights->isChecked()) m_apEnd[2]->setText(s);
  });
}

// With neither button checked, as for objects of differing shapes, the radius is enabled and the
// width and height are not. Disabled fields keep their text, and OnOK still reads them.
void CR3DDrawingObjectGeomPage::vApplyShapeRule() {
  const bool bBox = m_pBox->isChecked();
  m_pRadius->setEnabled(!bBox);
  m_pWidth->setEnabled(bBox);
  m_pHeight->setEnabled(bBox);
}

// Ticking copies the start z over the end z at once; unticking only unlocks the field and leaves
// the copied text in it.
void CR3DDrawingObjectGeomPage::vApplySameHeights() {
  const bool bSame = m_pSameHeights->isChecked();
  if (bSame) m_apEnd[2]->setText(m_apStart[2]->text());
  m_apEnd[2]->setEnabled(!bSame);
}

BOOL CR3DDrawingObjectGeomPage::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // Left, both, right along the axis; above, middle, below beside it.
  m_pLabelAlign->clear();
  m_pLabelSide->clear();
  vFillChoiceCombos(m_pLabelAlign, m_pLabelSide);
  const auto& o = m_objects;
  if (const auto s = SharedBodyValue<CString>(o, [](const CR3DDrawingObject& p) { return p.m_sLabel; }))
    m_pLabel->setText(ToQ(*s));
  const auto align = SharedBodyValue<short>(o, [](const CR3DDrawingObject& p) { return p.m_nLabelAlign; });
  // The index is the stored value itself. Differing values, or one outside 0 to 2, select nothing,
  // and OnOK then leaves them as they are.
  m_pLabelAlign->setCurrentIndex(align && *align >= 0 && *align <= 2 ? *align : -1);
  const auto side = SharedBodyValue<short>(o, [](const CR3DDrawingObject& p) { return p.m_nLabelSide; });
  m_pLabelSide->setCurrentIndex(side && *side >= 0 && *side <= 2 ? *side : -1);
  vShowSharedBodyReal(m_pLabelHeight, SharedBodyReal(o, [](const CR3DDrawingObject& p) { return p.m_dLabelHeight; }));
  const auto font = SharedBodyValue<CString>(o, [](const CR3DDrawingObject& p) { return p.m_sFontName; });
  // The name is matched without regard to case. Differing fonts, or one missing from the list,
  // give -1, which OnOK takes as no choice.
  m_pFont->setCurrentIndex(font ? m_pFont->findText(ToQ(*font), Qt::MatchFixedString) : -1);
  const auto shape = SharedBodyValue<short>(o, [](const CR3DDrawingObject& p) { return p.m_nShape; });
  // A shared shape code other than k3DShapeCylinder shows as a box, so OK then stores k3DShapeBox.
  if (shape) (*shape == k3DShapeCylinder ? m_pCylinder : m_pBox)->setChecked(true);
  vShowSharedBodyReal(m_pRadius, SharedBodyReal(o, [](const CR3DDrawingObject& p) { return p.m_dRadius; }));
  vShowSharedBodyReal(m_pWidth, SharedBodyReal(o, [](const CR3DDrawingObject& p) { return p.m_dWidth; }));
  vShowSharedBodyReal(m_pHeight, SharedBodyReal(o, [](const CR3DDrawingObject& p) { return p.m_dHeight; }));
  const auto axis = SharedBodyValue<int>(o, [](const CR3DDrawingObject& p) { return p.nGetAxisPos(); });
  if (axis && *axis >= 0 && *axis < 9) m_apAxis[*axis]->setChecked(true);
  if (m_bSettings) {
    for (QWidget* w : m_coordinateWidgets) w->hide();
  } else {
    const std::function<double(const CR3DDrawingObject&)> coordinates[6] = {[](const CR3DDrawingObject& p) { return p.m_pntStart.x; },
                                                                            [](const CR3DDrawingObject& p) { return p.m_pntStart.y; },
                                                                            [](const CR3DDrawingObject& p) { return p.m_pntStart.z; },
                                                                            [](const CR3DDrawingObject& p) { return p.m_pntEnd.x; },
                                                                            [](const CR3DDrawingObject& p) { return p.m_pntEnd.y; },
                                                                            [](const CR3DDrawingObject& p) { return p.m_pntEnd.z; }};
    for (int k = 0; k < 3; ++k) {
      vShowSharedBodyReal(m_apStart[k], SharedBodyReal(o, coordinates[k]));
      vShowSharedBodyReal(m_apEnd[k], SharedBodyReal(o, coordinates[3 + k]));
    }
    // Compares the texts as shown, not the stored numbers.
    if (m_apStart[2]->text() == m_apEnd[2]->text()) {
      m_pSameHeights->setChecked(true);
      // Ticking the box already runs this through the toggled signal; the direct call matters only
      // if the box was ticked before, when no signal comes.
      vApplySameHeights();
    }
    // Where the axis lies in the section means nothing for a column.
    const bool bAllVertical =
        !o.empty() && std::all_of(o.begin(), o.end(), [](const CR3DDrawingObject* p) { return p->bIsVertical(); });
    // A selection with at least one object that is not vertical keeps the buttons enabled, and the
    // chosen position then goes to the vertical ones too. An empty list is excluded above because
    // all_of is true for it.
    for (QRadioButton* p : m_apAxis) p->setEnabled(!bAllVertical);
  }
  vApplyShapeRule();
  return TRUE;
}

// Goes through the controls once per object. d is scratch space shared by the numeric fields, so
// it may be used only right after bGetValue has succeeded for the field in question.
void CR3DDrawingObjectGeomPage::OnOK() {
  double d = 0.0;
  for (CR3DDrawingObject* p : m_objects) {
    // An empty field is also how differing labels are shown, so it changes nothing.
    if (!m_pLabel->text().isEmpty()) p->m_sLabel = FromQ(m_pLabel->text());
    if (m_pLabelAlign->currentIndex() >= 0) p->m_nLabelAlign = static_cast<short>(m_pLabelAlign->currentIndex());
    if (m_pLabelSide->currentIndex() >= 0) p->m_nLabelSide = static_cast<short>(m_pLabelSide->currentIndex());
    if (m_pLabelHeight->bGetValue(d)) p->m_dLabelHeight = d;
    if (m_pFont->currentIndex() >= 0) p->m_sFontName = FromQ(m_pFont->currentText());
    if (m_pBox->isChecked()) p->m_nShape = k3DShapeBox;
    if (m_pCylinder->isChecked()) p->m_nShape = k3DShapeCylinder;
    if (m_pRadius->bGetValue(d)) p->vSetRadius(d);
    if (m_pHeight->bGetValue(d)) p->vSetHeight(d);
    if (m_pWidth->bGetValue(d)) p->vSetWidth(d);
    for (int i = 0; i < 9; ++i)
      if (m_apAxis[i]->isChecked()) p->vSetAxisPos(i);
    if (!m_bSettings) {
      // Works on copies so that an unreadable field keeps its coordinate: with only the end x
      // filled in, the other five go back unchanged. vSetPoints then receives both ends at once.
      CGPoint start = p->m_pntStart, end = p->m_pntEnd;
      double* apdStart[3] = {&start.x, &start.y, &start.z};
      double* apdEnd[3] = {&end.x, &end.y, &end.z};
      for (int k = 0; k < 3; ++k) {
        if (m_apStart[k]->bGetValue(d)) *apdStart[k] = d;
        if (m_apEnd[k]->bGetValue(d)) *apdEnd[k] = d;
      }
      p->vSetPoints(start, end);
    }
    // Comes after the setters so that the outline is rebuilt from the final values.
    p->vRebuildOutline();
  }
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- style page

CR3DDrawingObjectStylePage::CR3DDrawingObjectStylePage(const CObArray& objects)
    : CRPolygonStylePage(objects, kStyleTemplate, 0) {
  // The tab is named by its template.
  vSetCaption(FromQ(Text(0, "Style")));
  vBuildBodyControls();
}

CR3DDrawingObjectStylePage::CR3DDrawingObjectStylePage(CR3DDrawingObject* pSettings)
    : CRPolygonStylePage(ArrayOfSettingsObject(pSettings), kStyleTemplate, kSettingsCaption) {
  vBuildBodyControls();
}

// Adds the body colour and transparency to the controls of the base page, whose layout has to
// exist already; both constructors therefore call this after the base constructor has run.
void CR3DDrawingObjectStylePage::vBuildBodyControls() {
  // The bodies have no hatch snapping.
  m_pFilled->hide();
  m_pBody = new CColorBtn(this);
  vSetDlgCtrlId(m_pBody, kIdBodyColour);
  vWatchColourChoice(m_pBody, &m_bBodyChosen);
  m_pTransparency = new QSlider(Qt::Horizontal, this);
  vSetDlgCtrlId(m_pTransparency, kIdTransparency);
  m_pTransparency->setRange(0, 100);
  m_pTransparency->setTickInterval(25);
  m_pTransparency->setPageStep(25);
  m_pTransparency->setTickPosition(QSlider::TicksBelow);
  connect(m_pTransparency, &QSlider::valueChanged, this, [this]() { m_bNoTransparency = false; });
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new CSeparator(Text(0, "Body in 3-D"), this), 0, 0, 1, 2);
  pGrid->addWidget(new QLabel(Text(0, "Colour:"), this), 1, 0);
  pGrid->addWidget(m_pBody, 1, 1);
  pGrid->addWidget(new QLabel(Text(0, "Transparency:"), this), 2, 0);
  pGrid->addWidget(m_pTransparency, 2, 1);
  // Goes in before the layout's last item, which stays at the bottom. If the page's layout is not
  // a vertical box, the grid is not inserted.
  if (auto* pMain = qobject_cast<QVBoxLayout*>(layout())) pMain->insertLayout(pMain->count() - 1, pGrid);
}

BOOL CR3DDrawingObjectStylePage::OnInitDialog() {
  CRPolygonStylePage::OnInitDialog();
  const std::vector<CR3DDrawingObject*> objects = DrawingObjectsOf(m_polygons);
  const auto body = SharedBodyValue<COLORREF>(objects, [](const CR3DDrawingObject& p) { return p.m_crBody; });
  // With differing colours m_color keeps its earlier content and no colour is shown, so OnOK must
  // not use it until one is chosen.
  if (body) m_pBody->m_color = *body;
  m_pBody->vShowColor(body ? TRUE : FALSE);
  const auto transparency =
      SharedBodyValue<short>(objects, [](const CR3DDrawingObject& p) { return p.m_nTransparency; });
  m_pTransparency->setValue(transparency ? *transparency : 0);
  // Set after setValue, whose valueChanged signal would clear the flag. Objects with 30 and 60
  // show 0 here and stay at 30 and 60 unless the slider is moved.
  m_bNoTransparency = !transparency.has_value();
  return TRUE;
}

void CR3DDrawingObjectStylePage::OnOK() {
  // Differing colours are not shown, so nothing is written until one is chosen; a shared colour
  // that is shown is simply written back.
  const bool bBody = m_bBodyChosen || m_pBody->bColorShown();
  for (CR3DDrawingObject* p : DrawingObjectsOf(m_polygons)) {
    if (bBody) p->m_crBody = m_pBody->m_color;
    if (!m_bNoTransparency) p->m_nTransparency = static_cast<short>(m_pTransparency->value());
  }
  CRPolygonStylePage::OnOK();
}

// ---------------------------------------------------------------- sheet

CR3DDrawingObjectDlg::CR3DDrawingObjectDlg(QWidget* pParent)
    : CRPropertySheet(CR3DDrawingObjectGeomPage::kCaption, pParent) {}

CR3DDrawingObjectDlg::~CR3DDrawingObjectDlg() = default;

// Stores only the pointer, so the object has to outlive the sheet's run.
void CR3DDrawingObjectDlg::vAddObject(CR3DDrawingObject* pObject) { m_objects.Add(pObject); }

// The pages take their object lists here, so an object added later would not appear in them. Every
// ending other than IDOK is reported as IDCANCEL.
int CR3DDrawingObjectDlg::nDoModal() {
  m_pGeom = std::make_unique<CR3DDrawingObjectGeomPage>(m_objects);
  m_pStyle = std::make_unique<CR3DDrawingObjectStylePage>(m_objects);
  nAddPage(m_pGeom.get(), 0);
  nAddPage(m_pStyle.get(), 1);
  return DoModal() == IDOK ? IDOK : IDCANCEL;
}

// Entries that are not 3-D drawing objects are skipped. The sheet runs even if none remain, then
// with no values to show.
bool CR3DDrawingObjectSheets::bPropertiesDlg(CObArray& objects) {
  CR3DDrawingObjectDlg sheet;
  for (CR3DDrawingObject* p : DrawingObjectsOf(objects)) sheet.vAddObject(p);
  return sheet.nDoModal() == IDOK;
}
