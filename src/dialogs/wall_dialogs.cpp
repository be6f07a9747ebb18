/*
 * Lets the user set how walls are drawn, define a wall type beside a live cross-section, and name,
 * pick or delete saved sets of wall types. OnInitDialog fills the controls from the document, the
 * wall type or an INI file, small handlers keep the controls in step with each other, and OnOK
 * checks the input before it stores anything. In the wall-type dialog, changes of length, kind or
 * leaves end in vOnLengthChanged, which scales the lengths and passes them to the picture. Saved
 * sets are listed in an index section under numbered keys with a count, and the archive dialog
 * rewrites that section when a set is deleted.
 */
#include "dialogs/wall_dialogs.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/dlg_util.h"
#include "dialogs/wall_dialog_strings.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/command_ids.h"
#include "model/print_color.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/host.h"
#include "walls/wall_type.h"
#include "widgets/colour_btn.h"
#include "widgets/control_utils.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Project settings of the drawing options.
constexpr int kShortMode = 75;
constexpr int kShortRule = 76;
constexpr int kShortSegments = 77;
constexpr int kShortSidesDrawn = 296;
constexpr int kShortCorners = 297;
constexpr int kRealAngle = 40;
constexpr int kRealRadius = 41;
constexpr int kRealLongest = 42;
// Catalogue texts of the wall-type definition and the saved sets.
constexpr UINT kIdsDuplicateName = 62272;
constexpr UINT kIdsSetFile = 62276;
constexpr UINT kIdsSetIndex = 62281;
constexpr UINT kIdsSetKey = 62282;
constexpr UINT kIdsSetCount = 62284;
constexpr UINT kIdsDeleteSet = 62287;
constexpr UINT kIdsKinds = 64324;
// The texture folder: numbered setting 7 of the folder settings.
constexpr int kSettingFolders = 0;
constexpr int kWallDialogsFolderTextures = 7;
constexpr int kDefaultTextureFactor = 400;
// The longest name of a saved set read from the index.
constexpr int kMaxSetName = 78;

CString sNumber(double d) {
  CString s;
  vFormatNumber(d, s, 2, 0);
  return s;
}

double dWallDialogsField(const QLineEdit* p) { return dTextToDouble(FromQ(p->text()).c_str()); }
// The cast cuts the fraction off instead of rounding: a value of 5.9 gives 5.
int nField(const QLineEdit* p) { return static_cast<int>(dWallDialogsField(p)); }

QLineEdit* pNumberField(QWidget* pParent, int nId) {
  auto* p = new QLineEdit(pParent);
  vSetDlgCtrlId(p, nId);
  return p;
}

CParsedEdit* pParsedField(QWidget* pParent, int nId, WORD nStyle) {
  auto* p = new CParsedEdit(pParent);
  p->vSetStyle(nStyle);
  vSetDlgCtrlId(p, nId);
  return p;
}

}  // namespace

// These four functions are the one source of the file, section and key names of the saved sets;
// the second argument is the fallback text. Reading and rewriting the index both go through them,
// so a changed name stays consistent between the two.
CString sWallTypeSetFile() { return sLoadString(kIdsSetFile, "walltypes.ini"); }
CString sWallTypeSetIndex() { return sLoadString(kIdsSetIndex, "Index"); }
CString sWallTypeSetCountKey() { return sLoadString(kIdsSetCount, "Count"); }
// The key text is itself a format and needs exactly one integer placeholder. Numbers start at 1:
// with the fallback text, the third set is found under "Set3".
CString sWallTypeSetKey(int n) { return CString::Formatted(sLoadString(kIdsSetKey, "Set%d").c_str(), n); }

// ---------------------------------------------------------------- drawing options

CRWallCmdDlg::CRWallCmdDlg(QWidget* pParent)
    : CRDialog(kTemplate, pParent),
      m_pAngle(pParsedField(this, kIdAngle, PS_REAL_OR_SLOPE)),
      m_pRadius(pNumberField(this, kIdRadius)),
      m_pLongest(pNumberField(this, kIdLongest)),
      m_pSegments(pNumberField(this, kIdSegments)),
      m_pSidesDrawn(pNumberField(this, kIdSidesDrawn)),
      m_pCorners(pNumberField(this, kIdCorners)),
      m_pOtherSide(new QCheckBox(Text(wallstr::kOtherSide, "Bulge to the other side"), this)) {
  setObjectName("CRWallCmdDlg");
  vSetDlgCtrlId(m_pOtherSide, kIdOtherSide);
  const int aModeIds[3] = {kIdMode0, kIdMode1, kIdMode2};
  const UINT aModeTexts[3] = {wallstr::kModeStraight, wallstr::kModeArc, wallstr::kModePolygon};
  const char* aModeFallbacks[3] = {"Straight walls", "Walls along an arc", "Part of a regular polygon"};
  for (int i = 0; i < 3; ++i) {
    m_pMode[i] = new QRadioButton(Text(aModeTexts[i], aModeFallbacks[i]), this);
    vSetDlgCtrlId(m_pMode[i], aModeIds[i]);
    connect(m_pMode[i], &QRadioButton::clicked, this, [this]() { vEnableControls(); });
  }
  m_pRule[0] = new QRadioButton(Text(wallstr::kByLongest, "Split by the longest segment"), this);
  m_pRule[1] = new QRadioButton(Text(wallstr::kByCount, "Split into a number of segments"), this);
  vSetDlgCtrlId(m_pRule[0], kIdRule0);
  vSetDlgCtrlId(m_pRule[1], kIdRule1);
  // The two groups are exclusive each on its own.
  auto* pModes = new QButtonGroup(this);
  for (QRadioButton* p : m_pMode) pModes->addButton(p);
  auto* pRules = new QButtonGroup(this);
  for (QRadioButton* p : m_pRule) {
    pRules->addButton(p);
    connect(p, &QRadioButton::clicked, this, [this]() { vEnableControls(); });
  }
  // textChanged also fires when the program sets the text, so the OK button follows the values
  // filled in by OnInitDialog as well as typed ones.
  for (QLineEdit* p : {m_pSidesDrawn, m_pCorners})
    connect(p, &QLineEdit::textChanged, this, [this](const QString&) { vCheckPolygon(); });

  auto* pStraight = new QFormLayout;
  pStraight->addRow(m_pMode[0]);
  pStraight->addRow(Text(wallstr::kAngle, "Angle:"), m_pAngle);
  auto* pArc = new QFormLayout;
  pArc->addRow(m_pMode[1]);
  pArc->addRow(Text(wallstr::kRadius, "Radius:"), m_pRadius);
  pArc->addRow(m_pOtherSide);
  pArc->addRow(m_pRule[0]);
  pArc->addRow(Text(wallstr::kLongest, "Longest segment:"), m_pLongest);
  pArc->addRow(m_pRule[1]);
  pArc->addRow(Text(wallstr::kSegments, "Segments:"), m_pSegments);
  auto* pPolygon = new QFormLayout;
  pPolygon->addRow(m_pMode[2]);
  pPolygon->addRow(Text(wallstr::kSidesDrawn, "Sides drawn:"), m_pSidesDrawn);
  pPolygon->addRow(Text(wallstr::kCorners, "Corners of the polygon:"), m_pCorners);
  auto* pAll = new QVBoxLayout(this);
  pAll->addLayout(pStraight);
  pAll->addLayout(pArc);
  pAll->addLayout(pPolygon);
  pAll->addLayout(pOkCancelRow());
}

// Without a document the dialog shows whatever its members already hold. The choice of the arc's
// side is taken from the member in either case, as it is not among the project settings read here.
BOOL CRWallCmdDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  if (CVogDoc* pDoc = m_pDoc) {
    m_nMode = pDoc->nGetCommonShort(kShortMode);
    m_dAngle = pDoc->dGetCommonDouble(kRealAngle);
    m_dRadius = pDoc->dGetCommonDouble(kRealRadius);
    m_nArcDivision = pDoc->nGetCommonShort(kShortRule);
    m_dMaxSegment = pDoc->dGetCommonDouble(kRealLongest);
    m_nSegments = pDoc->nGetCommonShort(kShortSegments);
    m_nPolySides = pDoc->nGetCommonShort(kShortSidesDrawn);
    m_nPolyCount = pDoc->nGetCommonShort(kShortCorners);
  }
  SetWindowText(sGetMenuText(ID_CMD_WALL, 0));
  // The stored mode comes from the project and is used as an array index, so it is limited to the
  // three buttons: a stored 5 checks the last one.
  m_pMode[std::clamp<int>(m_nMode, 0, 2)]->setChecked(true);
  // A stored rule other than 1 counts as splitting by the longest segment, so one of the two
  // buttons is always checked.
  m_pRule[m_nArcDivision == 1 ? 1 : 0]->setChecked(true);
  m_pAngle->vSetValue(m_dAngle, 2);
  m_pRadius->setText(ToQ(sNumber(m_dRadius)));
  m_pLongest->setText(ToQ(sNumber(m_dMaxSegment)));
  m_pSegments->setText(QString::number(m_nSegments));
  m_pSidesDrawn->setText(QString::number(m_nPolySides));
  m_pCorners->setText(QString::number(m_nPolyCount));
  m_pOtherSide->setChecked(m_bOtherSide != 0);
  // setChecked does not emit clicked, so the handlers connected to the radio buttons have not run
  // yet and the enabled states are set here.
  vEnableControls();
  vCheckPolygon();
  // The cursor starts in the first number field of the stored mode, with its text selected so that
  // typing replaces it.
  QLineEdit* pFocus = m_nMode == 1 ? m_pRadius : m_nMode == 2 ? m_pSidesDrawn : static_cast<QLineEdit*>(m_pAngle);
  pFocus->setFocus();
  pFocus->selectAll();
  return TRUE;
}

// Falls back to 0, the straight walls, if no button is checked.
short CRWallCmdDlg::nCheckedMode() const {
  for (short i = 0; i < 3; ++i)
    if (m_pMode[i]->isChecked()) return i;
  return 0;
}

// Each mode owns its fields. Within the arc mode the split rule decides further: splitting by
// count enables the number of segments and disables the longest segment, and the other rule does
// the reverse. Outside the arc mode both are disabled whatever the rule says. Disabled fields keep
// their text, and vReadControls still reads them.
void CRWallCmdDlg::vEnableControls() {
  const short nMode = nCheckedMode();
  const bool bArc = nMode == 1;
  const bool bCount = m_pRule[1]->isChecked();
  m_pAngle->setEnabled(nMode == 0);
  for (QWidget* p : {static_cast<QWidget*>(m_pRadius), static_cast<QWidget*>(m_pRule[0]),
                     static_cast<QWidget*>(m_pRule[1]), static_cast<QWidget*>(m_pOtherSide)})
    p->setEnabled(bArc);
  m_pLongest->setEnabled(bArc && !bCount);
  m_pSegments->setEnabled(bArc && bCount);
  m_pSidesDrawn->setEnabled(nMode == 2);
  m_pCorners->setEnabled(nMode == 2);
}

void CRWallCmdDlg::vCheckPolygon() {
  if (QWidget* pOk = GetDlgItem(IDOK)) pOk->setEnabled(bPolygonValid(nField(m_pSidesDrawn), nField(m_pCorners)));
}

BOOL CRWallCmdDlg::OnCommand(int nId) {
  if (nId >= kIdMode0 && nId <= kIdMode2) {
    vEnableControls();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

// Reads the fields of all three modes, not just the checked one, so the values of the other modes
// are stored too and appear again the next time. The whole numbers are narrowed to short, the type
// the project settings take.
void CRWallCmdDlg::vReadControls() {
  m_nMode = nCheckedMode();
  m_nArcDivision = m_pRule[1]->isChecked() ? 1 : 0;
  m_dAngle = m_pAngle->dGetValue();
  m_dRadius = dWallDialogsField(m_pRadius);
  m_dMaxSegment = dWallDialogsField(m_pLongest);
  m_nSegments = static_cast<short>(nField(m_pSegments));
  m_nPolySides = static_cast<short>(nField(m_pSidesDrawn));
  m_nPolyCount = static_cast<short>(nField(m_pCorners));
  m_bOtherSide = m_pOtherSide->isChecked() ? 1 : 0;
}

void CRWallCmdDlg::OnOK() {
  // OK is disabled for a polygon the walls cannot follow; a button pressed
  // by other means is refused the same way.
  if (!bPolygonValid(nField(m_pSidesDrawn), nField(m_pCorners))) return;
  vReadControls();
  // The members are set even without a document, so a caller can read the choices from the dialog;
  // the project settings are written only if there is one. The side of the arc is left in its
  // member alone.
  if (CVogDoc* pDoc = m_pDoc) {
    pDoc->vSetCommonShort(kShortMode, m_nMode);
    pDoc->vSetCommonShort(kShortRule, m_nArcDivision);
    pDoc->vSetCommonDouble(kRealAngle, m_dAngle);
    pDoc->vSetCommonDouble(kRealRadius, m_dRadius);
    pDoc->vSetCommonDouble(kRealLongest, m_dMaxSegment);
    pDoc->vSetCommonShort(kShortSegments, m_nSegments);
    pDoc->vSetCommonShort(kShortSidesDrawn, m_nPolySides);
    pDoc->vSetCommonShort(kShortCorners, m_nPolyCount);
  }
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- cross-section

CRDynamicWallPicture::CRDynamicWallPicture(QWidget* pParent) : QWidget(pParent) {}

// Adding the picture to the layout also makes the frame its parent, so the frame then owns it and
// decides its size. Without a frame nothing is changed and the result is false.
bool CRDynamicWallPicture::bCreateIn(QWidget* pFrame) {
  if (!pFrame) return false;
  // The picture fills the frame less 1 pixel on each side, also when the frame is resized.
  auto* pLayout = new QVBoxLayout(pFrame);
  pLayout->setContentsMargins(1, 1, 1, 1);
  pLayout->addWidget(this);
  show();
  return true;
}

// The four values are plate offset, plate width, cavity and second plate width, already scaled so
// that the full wall width is 500 units. They are copied, so the caller's array may go away
// afterwards.
void CRDynamicWallPicture::vSet(int nKind, bool bSecondPlate, const int anValues[4]) {
  m_nKind = nKind;
  m_bSecondPlate = bSecondPlate;
  std::copy(anValues, anValues + 4, m_anValues);
  update();
}

// Computes the rectangles in a window of 1000 x 1000 units without painting, so it depends on
// nothing but its arguments. The wall spans x = 250 to 750; plates lie at y = 200 to 350 and the
// leaves below them down to 1000. Kinds 0 and 1 have one leaf, 2 is the fire wall, and 3 and 4 are
// kinds 0 and 1 with two leaves. Another kind gives an empty drawing.
std::vector<CRDynamicWallPicture::Shape> CRDynamicWallPicture::Shapes(int nKind, bool bSecondPlate, const int v[4]) {
  const int nOffset = v[0];
  const int nPlate = v[1];
  const int nCavity = v[2];
  const int nSecond = v[3];
  const auto rect = [](int x, int y, int w, int h) { return CRect(x, y, x + w, y + h); };
  std::vector<Shape> out;
  switch (nKind) {
    case 0:
    case 1:
      out.push_back({rect(250 + nOffset, 200, nPlate, 150), kPlate});
      out.push_back({rect(250, 350, 500, 650), kLeaf});
      break;
    case 2:
      // The fire wall has no plate, so its body takes the plate's height as well: y = 200 to 1000
      // instead of 350 to 1000.
      out.push_back({rect(250, 200, 500, 800), kFire});
      break;
    case 3:
    case 4: {
      out.push_back({rect(250 + nOffset, 200, nPlate, 150), kPlate});
      // The outer leaf reaches from the wall's outer face to the inner edge of its plate, so its
      // width is offset plus plate width and needs no value of its own.
      out.push_back({rect(250, 350, nOffset + nPlate, 650), kLeaf});
      // Distance from the outer face to the inner leaf. With offset 0, plate 200 and cavity 66 it
      // is 266: the inner leaf starts at x = 516 and takes the remaining 234 units up to 750. The
      // second plate starts at the same x.
      const int a = nOffset + nPlate + nCavity;
      out.push_back({rect(250 + a, 350, 500 - a, 650), kLeaf});
      if (bSecondPlate) out.push_back({rect(250 + a, 200, nSecond, 150), kPlate});
      break;
    }
    default:
      break;
  }
  return out;
}

void CRDynamicWallPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The drawing area, 2 pixels in from each side, clips; the logical window
  // of 1000 x 1000 maps onto it.
  const QRect area = rect().adjusted(2, 2, -2, -2);
  // A widget of 4 pixels or less in either direction leaves no area to draw in, and the scale
  // below would become zero or negative.
  if (area.width() <= 0 || area.height() <= 0) return;
  p.setClipRect(area);
  p.translate(area.topLeft());
  p.scale(area.width() / 1000.0, area.height() / 1000.0);
  // Indexed by a shape's eBrush, so the order here has to match the values of kPlate, kLeaf and
  // kFire.
  const QBrush brushes[3] = {QBrush(QColor(150, 100, 50)), QBrush(QColor(210, 180, 130)),
                             QBrush(QColor(200, 60, 40), Qt::DiagCrossPattern)};
  QPen pen(Qt::black);
  // A cosmetic pen keeps its width in pixels; otherwise the outlines would shrink or stretch with
  // the scaling.
  pen.setCosmetic(true);
  p.setPen(pen);
  for (const Shape& s : Shapes(m_nKind, m_bSecondPlate, m_anValues)) {
    p.setBrush(brushes[s.eBrush]);
    // A rectangle covers width + 1 and height + 1 units.
    p.drawRect(QRectF(s.rc.left, s.rc.top, s.rc.right - s.rc.left + 1, s.rc.bottom - s.rc.top + 1));
  }
}

// ---------------------------------------------------------------- wall-type definition

CRWallDefDlg::CRWallDefDlg(QWidget* pParent)
    : CRPrintColorDlg(kTemplate, pParent),
      m_pName(pNumberField(this, kIdName)),
      m_pWidth(pParsedField(this, kIdWidth, PS_UREAL)),
      m_pPlateWidth(pParsedField(this, kIdPlateWidth, PS_UREAL)),
      m_pPlateOffset(pParsedField(this, kIdPlateOffset, PS_UREAL)),
      m_pCavity(pNumberField(this, kIdCavity)),
      m_pSecondPlateWidth(pNumberField(this, kIdSecondPlateWidth)),
      m_pKind(new QComboBox(this)),
      m_pTwoLeaves(new QCheckBox(Text(wallstr::kTwoLeaves, "Two leaves"), this)),
      m_pSecondPlate(new QCheckBox(Text(wallstr::kSecondPlate, "Second wall plate"), this)),
      m_pTexture(new QComboBox(this)),
      m_pTextureFactor(pNumberField(this, kIdTextureFactor)),
      m_pButton(new QLabel(this)),
      m_pOneLeafNote(new QLabel(Text(wallstr::kOneLeafNote, "One leaf: the wall plate lies on the wall."), this)),
      m_pTwoLeavesNote(new QLabel(
          Text(wallstr::kTwoLeavesNote, "Two leaves: outer leaf, cavity and inner leaf with its own wall plate."),
          this)),
      m_pFrame(new QWidget(this)),
      m_pPicture(new CRDynamicWallPicture(this)) {
  setObjectName("CRWallDefDlg");
  vSetDlgCtrlId(m_pKind, kIdKind);
  vSetDlgCtrlId(m_pTwoLeaves, kIdTwoLeaves);
  vSetDlgCtrlId(m_pSecondPlate, kIdSecondPlate);
  vSetDlgCtrlId(m_pTexture, kIdTexture);
  vSetDlgCtrlId(m_pButton, kIdPictureButton);
  vSetDlgCtrlId(m_pOneLeafNote, kIdOneLeafNote);
  vSetDlgCtrlId(m_pTwoLeavesNote, kIdTwoLeavesNote);
  vSetDlgCtrlId(m_pFrame, kIdFrame);
  m_pOneLeafNote->setWordWrap(true);
  m_pTwoLeavesNote->setWordWrap(true);
  m_pFrame->setMinimumSize(200, 200);
  m_pFrame->setAutoFillBackground(true);
  m_pButton->setMinimumWidth(40);
  SetWindowText(sLoadString(wallstr::kDefCaption).IsEmpty() ? CString("Wall type") : sLoadString(wallstr::kDefCaption));

  // clicked, activated and textEdited fire for the user's actions only. Code that sets these
  // controls itself therefore has to call the matching handler, as OnInitDialog and vOnKindChanged
  // do; in return, filling the fields does not redraw the picture once for each value.
  connect(m_pTwoLeaves, &QCheckBox::clicked, this, [this]() { vOnLeavesChanged(); });
  connect(m_pSecondPlate, &QCheckBox::clicked, this, [this]() { vOnLeavesChanged(); });
  connect(m_pKind, &QComboBox::activated, this, [this](int) { vOnKindChanged(); });
  connect(m_pTexture, &QComboBox::activated, this, [this](int) { vOnTextureChanged(); });
  for (QLineEdit* p : {static_cast<QLineEdit*>(m_pWidth), static_cast<QLineEdit*>(m_pPlateWidth),
                       static_cast<QLineEdit*>(m_pPlateOffset), m_pCavity, m_pSecondPlateWidth})
    connect(p, &QLineEdit::textEdited, this, [this](const QString&) { vOnLengthChanged(); });

  auto* pForm = new QFormLayout;
  pForm->addRow(Text(wallstr::kName, "Name:"), m_pName);
  pForm->addRow(Text(wallstr::kKind, "Kind:"), m_pKind);
  pForm->addRow(Text(wallstr::kWidth, "Width:"), m_pWidth);
  pForm->addRow(Text(wallstr::kPlateOffset, "Wall plate offset:"), m_pPlateOffset);
  pForm->addRow(Text(wallstr::kPlateWidth, "Wall plate width:"), m_pPlateWidth);
  pForm->addRow(m_pTwoLeaves);
  m_pCavityLabel = new QLabel(Text(wallstr::kCavity, "Cavity:"), this);
  m_pSecondLabel = new QLabel(Text(wallstr::kSecondPlateWidth, "Second wall plate width:"), this);
  pForm->addRow(m_pCavityLabel, m_pCavity);
  pForm->addRow(m_pSecondLabel, m_pSecondPlateWidth);
  pForm->addRow(m_pSecondPlate);
  pForm->addRow(Text(wallstr::kTexture, "Texture:"), m_pTexture);
  pForm->addRow(Text(wallstr::kTextureFactor, "Texture factor:"), m_pTextureFactor);
  auto* pColour = new QHBoxLayout;
  pColour->addWidget(m_pOwnColour);
  pColour->addWidget(m_pColourButton);
  pColour->addStretch(1);
  pForm->addRow(pColour);
  auto* pRight = new QVBoxLayout;
  pRight->addWidget(m_pButton);
  pRight->addWidget(m_pFrame, 1);
  pRight->addWidget(m_pOneLeafNote);
  pRight->addWidget(m_pTwoLeavesNote);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pForm, 1);
  pTop->addLayout(pRight, 1);
  auto* pAll = new QVBoxLayout(this);
  pAll->addLayout(pTop, 1);
  pAll->addLayout(pOkCancelRow());
  resize(620, 420);
}

// Takes the names that OnOK refuses as duplicates. They are copied in place of earlier ones, so a
// later change to the caller's array has no effect.
void CRWallDefDlg::vSetNames(const CStringArray& names) {
  m_aNames.RemoveAll();
  for (int i = 0; i < names.GetSize(); ++i) m_aNames.Add(names[i]);
}

// Shows the given type, or the defaults for a new one if m_pType is null. The controls are filled
// first and the three handlers run at the end, since they read the finished state.
BOOL CRWallDefDlg::OnInitDialog() {
  // Filled before the base class initialises the dialog, as the lines after that call already read
  // the state of the own-colour box. For a new type the list stays empty, and OnOK sets the colour
  // itself.
  m_aPrintColors.clear();
  if (m_pType) m_aPrintColors.push_back(m_pType->pPrintColor());
  CRPrintColorDlg::OnInitDialog();
  // A type without an own colour offers colour 1 of the colour table.
  if (m_pOwnColour->checkState() != Qt::Checked) m_pColourButton->m_color = nGetColor(1, false, 100);
  m_pPicture->bCreateIn(m_pFrame);
  double dWidth = 0;
  double dOffset = 0;
  double dPlate = 0;
  double dCavity = 0;
  double dSecond = 0;
  int nKind = 0;
  bool bTwo = false;
  // A new type that is switched to two leaves starts with its second plate on; the box itself is
  // hidden until then.
  bool bSecondPlate = true;
  CString sTexture;
  int nFactor = kDefaultTextureFactor;
  if (m_pType) {
    m_pName->setText(ToQ(m_pType->sGetName()));
    dWidth = m_pType->dGetWidth();
    // The type gives plate edges as distances, while the dialog shows widths and gaps, so each
    // value is the difference to the edge before it. Edges at 20 and 140 for the first plate and
    // 180 and 300 for the second give offset 20, plate 120, cavity 180 - 20 - 120 = 40 and second
    // plate 300 - 40 - 20 - 120 = 120.
    dOffset = m_pType->dGetPlateRefOffset(0, 2);
    dPlate = m_pType->dGetPlateRefOffset(0, 3) - dOffset;
    bSecondPlate = m_pType->bHasSecondPlate();
    nKind = m_pType->nGetKind();
    m_bNew = false;
    if (m_pType->nGetPlateCount() >= 2) {
      dCavity = m_pType->dGetPlateRefOffset(1, 2) - dOffset - dPlate;
      dSecond = m_pType->dGetPlateRefOffset(1, 3) - dCavity - dOffset - dPlate;
      bTwo = true;
    }
    sTexture = m_pType->sGetTexture();
    nFactor = m_pType->nGetTextureFactor();
  }
  // Kept so that OnOK can tell a renamed type from an unchanged one, whose own name may be in the
  // list of taken names.
  m_sNameAtOpening = FromQ(m_pName->text());
  m_pWidth->vSetValue(dWidth, 2);
  m_pPlateOffset->vSetValue(dOffset, 2);
  m_pPlateWidth->vSetValue(dPlate, 2);
  m_pCavity->setText(ToQ(sNumber(dCavity)));
  m_pSecondPlateWidth->setText(ToQ(sNumber(dSecond)));
  m_pTwoLeaves->setChecked(bTwo);
  m_pSecondPlate->setChecked(bSecondPlate);
  m_pTextureFactor->setText(QString::number(nFactor));
  m_pKind->clear();
  vFillComboFromStrings(kIdsKinds, m_pKind, true, false, false);
  // Stands in when the catalogue yields no kinds. The order matters, because the position in the
  // box is the kind that is stored and compared with CRWallType::kFire.
  if (m_pKind->count() == 0) m_pKind->addItems({"Outer wall", "Inner wall", "Fire wall"});
  m_pKind->setCurrentIndex(std::clamp(nKind, 0, m_pKind->count() - 1));
  m_pTexture->clear();
  // The untreated entry is always at position 0; vOnTextureChanged relies on this to tell whether
  // a texture is chosen.
  m_pTexture->addItem(ToQ(sLoadString(IDS_UNTREATED, "Untreated")));
  CString sFolder;
  DocServices().vGetSettingString(kSettingFolders, kWallDialogsFolderTextures, sFolder);
  const QDir dir(ToQ(sNativePath(sFolder)));
  if (!sFolder.IsEmpty() && dir.exists())
    for (const QString& s : dir.entryList({"*.bmp"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
      m_pTexture->addItem(s);
  int nTexture = 0;
  if (!sTexture.IsEmpty()) {
    // MatchFixedString ignores case, so a texture stored as "Brick.bmp" selects a file listed as
    // "brick.bmp" instead of being added a second time.
    nTexture = m_pTexture->findText(ToQ(sTexture), Qt::MatchFixedString);
    if (nTexture < 0) {
      // A texture no longer in the folder still shows as the type's own.
      m_pTexture->addItem(ToQ(sTexture));
      nTexture = m_pTexture->count() - 1;
    }
  }
  m_pTexture->setCurrentIndex(nTexture);
  vOnLeavesChanged();
  vOnKindChanged();
  vOnTextureChanged();
  return TRUE;
}

// Shows the cavity and second plate controls for two leaves only and picks the matching bitmap
// number and note. Hidden fields keep their values, so switching to one leaf and back loses
// nothing while the dialog is open.
void CRWallDefDlg::vOnLeavesChanged() {
  const bool bTwo = m_pTwoLeaves->isChecked();
  m_nButtonBitmap = !bTwo                         ? kBitmapOneLeaf
                    : m_pSecondPlate->isChecked() ? kBitmapTwoLeavesSecondPlate
                                                  : kBitmapTwoLeaves;
  m_pButton->setText(QString("%1").arg(bTwo ? "| |  |" : "|   |"));
  for (QWidget* p : {static_cast<QWidget*>(m_pCavity), static_cast<QWidget*>(m_pSecondPlateWidth),
                     static_cast<QWidget*>(m_pSecondPlate), static_cast<QWidget*>(m_pCavityLabel),
                     static_cast<QWidget*>(m_pSecondLabel)})
    p->setVisible(bTwo);
  m_pOneLeafNote->setVisible(!bTwo);
  m_pTwoLeavesNote->setVisible(bTwo);
  vOnLengthChanged();
}

// A fire wall has one leaf only. Choosing that kind clears the two-leaves box before disabling it,
// so the combination of fire wall and two leaves, for which Shapes draws nothing, does not remain.
// Going back to another kind enables the box again but leaves it unchecked.
void CRWallDefDlg::vOnKindChanged() {
  const bool bFire = m_pKind->currentIndex() == CRWallType::kFire;
  if (bFire && m_pTwoLeaves->isChecked()) {
    m_pTwoLeaves->setChecked(false);
    vOnLeavesChanged();
  }
  m_pTwoLeaves->setEnabled(!bFire);
  vOnLengthChanged();
}

// The factor has a meaning only with a texture, so entry 0 disables its field.
void CRWallDefDlg::vOnTextureChanged() { m_pTextureFactor->setEnabled(m_pTexture->currentIndex() > 0); }

// Turns the lengths into picture units, with the wall's width as 500. For a width of 300, a plate
// of 120 becomes 120 * 500 / 300 = 200 and a cavity of 40 becomes 66, the fraction being cut off.
void CRWallDefDlg::vOnLengthChanged() {
  // Two leaves add 3 to the kind, which gives the numbering Shapes expects: kind 1 with two leaves
  // becomes 4. An empty selection, index -1, counts as kind 0.
  const int nKind = std::max(0, m_pKind->currentIndex()) + (m_pTwoLeaves->isChecked() ? 3 : 0);
  const int nWidth = static_cast<int>(m_pWidth->dGetValue());
  const int anLengths[4] = {static_cast<int>(m_pPlateOffset->dGetValue()), static_cast<int>(m_pPlateWidth->dGetValue()),
                            nField(m_pCavity), nField(m_pSecondPlateWidth)};
  int anScaled[4] = {0, 0, 0, 0};
  // A width of 0 would scale without bound: the picture's clip holds it.
  for (int i = 0; i < 4; ++i)
    anScaled[i] = nWidth != 0 ? static_cast<int>(anLengths[i] * 500.0 / nWidth) : (anLengths[i] != 0 ? 100000 : 0);
  m_pPicture->vSet(nKind, m_pSecondPlate->isChecked(), anScaled);
}

BOOL CRWallDefDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdTwoLeaves:
    case kIdSecondPlate:
      vOnLeavesChanged();
      return TRUE;
    default:
      return CRPrintColorDlg::OnCommand(nId);
  }
}

// The checks come before a type is created or changed, so a refused name leaves everything as it
// was and the dialog open.
void CRWallDefDlg::OnOK() {
  const CString sName = FromQ(m_pName->text());
  // An existing type whose name was not touched skips the check, as it could otherwise collide
  // with its own entry in the list. The comparison ignores case: "outer" is refused if "Outer" is
  // taken.
  if (m_bNew || sName != m_sNameAtOpening) {
    for (int i = 0; i < m_aNames.GetSize(); ++i)
      if (sName.CompareNoCase(m_aNames[i]) == 0) {
        nMessageBox(kIdsDuplicateName, MB_OK | MB_ICONWARNING);
        return;
      }
  }
  const bool bTwo = m_pTwoLeaves->isChecked();
  CRDoubleAr layout;
  // The order is fixed: offset and width of the first plate, then cavity and width of the second.
  // One leaf passes two values and two leaves pass four.
  layout.Add(m_pPlateOffset->dGetValue());
  layout.Add(m_pPlateWidth->dGetValue());
  if (bTwo) {
    layout.Add(dWallDialogsField(m_pCavity));
    layout.Add(dWallDialogsField(m_pSecondPlateWidth));
  }
  const bool bNewType = m_pType == nullptr;
  if (bNewType) m_pType = new CRWallType;
  m_pType->vSetName(sName);
  m_pType->vSetGeometry(m_pWidth->dGetValue(), layout, std::max(0, m_pKind->currentIndex()));
  // With one leaf the box is hidden, so its state is not carried over to the type.
  if (bTwo) m_pType->vSetSecondPlate(m_pSecondPlate->isChecked());
  if (m_pTexture->currentIndex() >= 0) m_pType->vSetTexture(FromQ(m_pTexture->currentText()));
  int nFactor = nField(m_pTextureFactor);
  // An empty or zero factor falls back to the default of 400.
  if (nFactor == 0) nFactor = kDefaultTextureFactor;
  m_pType->vSetTextureFactor(nFactor);
  // A type created here was not in the colour list when the dialog opened, so its own-colour
  // switch and colour are copied by hand.
  if (bNewType) {
    m_pType->pPrintColor()->vSetOwnColor(m_pOwnColour->checkState() == Qt::Checked);
    m_pType->pPrintColor()->vSetColor(m_pColourButton->m_color);
  }
  CRPrintColorDlg::OnOK();
}

// ---------------------------------------------------------------- named sets

CRSaveDlg::CRSaveDlg(QWidget* pParent) : CRDialog(0, pParent), m_pName(new QLineEdit(this)) {
  setObjectName("CRSaveDlg");
  vSetDlgCtrlId(m_pName, kIdName);
  SetWindowText(sLoadString(wallstr::kSaveCaption, "Save the wall types"));
  auto* pAll = new QVBoxLayout(this);
  pAll->addWidget(new QLabel(Text(wallstr::kName, "Name:"), this));
  pAll->addWidget(m_pName);
  pAll->addLayout(pOkCancelRow());
}

// An empty name is refused with a beep and the dialog stays open. The name matters beyond display,
// since vDelete uses a set's name as the name of its INI section.
void CRSaveDlg::OnOK() {
  m_sName = FromQ(m_pName->text());
  if (m_sName.IsEmpty()) {
    QApplication::beep();
    return;
  }
  CRDialog::OnOK();
}

CRArchiveDlg::CRArchiveDlg(const CString& sIniFile, QWidget* pParent)
    : CRDialog(0, pParent), m_sIniFile(sIniFile), m_pList(new QListWidget(this)) {
  setObjectName("CRArchiveDlg");
  vSetDlgCtrlId(m_pList, kIdList);
  SetWindowText(sLoadString(wallstr::kArchiveCaption, "Saved wall types"));
  // A double click on an entry acts like selecting it and pressing OK.
  connect(m_pList, &QListWidget::itemDoubleClicked, this, [this]() { OnOK(); });
  connect(m_pList, &QListWidget::currentRowChanged, this, [this](int) { vEnableButtons(); });
  auto* pAll = new QVBoxLayout(this);
  pAll->addWidget(m_pList, 1);
  pAll->addLayout(pOkCancelRow({pAddButton(kIdDelete, sLoadString(wallstr::kDelete, "&Delete"))}));
}

// Lists the sets in index order, with keys running from 1 to the stored count. A missing count
// reads as 0 and gives an empty list, which vEnableButtons answers by disabling OK and Delete.
BOOL CRArchiveDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  m_pList->clear();
  const CString sIndex = sWallTypeSetIndex();
  const int nCount = nGetIniInt(sIndex.c_str(), sWallTypeSetCountKey().c_str(), 0, m_sIniFile.c_str());
  for (int i = 1; i <= nCount; ++i) {
    const CString s = sGetIniString(sIndex.c_str(), sWallTypeSetKey(i).c_str(), "", m_sIniFile.c_str());
    m_pList->addItem(ToQ(s.Left(kMaxSetName)));
  }
  if (m_pList->count() > 0) m_pList->setCurrentRow(0);
  vEnableButtons();
  return TRUE;
}

std::vector<CString> CRArchiveDlg::Entries() const {
  std::vector<CString> out;
  for (int i = 0; i < m_pList->count(); ++i) out.push_back(FromQ(m_pList->item(i)->text()));
  return out;
}

void CRArchiveDlg::vSelect(int n) { m_pList->setCurrentRow(n); }

void CRArchiveDlg::vEnableButtons() {
  const bool bAny = m_pList->count() > 0;
  if (QWidget* p = GetDlgItem(IDOK)) p->setEnabled(bAny);
  if (QWidget* p = GetDlgItem(kIdDelete)) p->setEnabled(bAny);
}

BOOL CRArchiveDlg::OnCommand(int nId) {
  if (nId == kIdDelete) {
    vDelete();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

// Without a selected row nothing happens and the dialog stays open, so after IDOK m_sName holds
// the text of a listed entry.
void CRArchiveDlg::OnOK() {
  const int n = m_pList->currentRow();
  if (n < 0 || n >= m_pList->count()) return;
  m_sName = FromQ(m_pList->item(n)->text());
  CRDialog::OnOK();
}

// Removes the set from the list, from the index and, as a section of its own, from the INI file.
// This happens at once after the question is answered with yes; cancelling the dialog later does
// not bring the set back.
void CRArchiveDlg::vDelete() {
  const int n = m_pList->currentRow();
  if (n < 0 || n >= m_pList->count()) return;
  if (nMessageBox(kIdsDeleteSet, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The name is copied first, because the list item is destroyed on the next line and the name is
  // still needed for the index and the section.
  const CString sDeleted = FromQ(m_pList->item(n)->text());
  delete m_pList->takeItem(n);
  const CString sIndex = sWallTypeSetIndex();
  const char* pszFile = m_sIniFile.c_str();
  // The index is read again from the file rather than rebuilt from the list, whose texts are cut
  // to kMaxSetName characters.
  const int nCount = nGetIniInt(sIndex.c_str(), sWallTypeSetCountKey().c_str(), 0, pszFile);
  std::vector<CString> kept;
  for (int i = 1; i <= nCount; ++i) {
    const CString s = sGetIniString(sIndex.c_str(), sWallTypeSetKey(i).c_str(), "", pszFile);
    // Only the set of exactly that name goes; one that differs in case stays.
    if (s != sDeleted) kept.push_back(s);
  }
  // The index section is cleared before the remaining names are written with new numbers. Deleting
  // the second of three sets moves Set3 to Set2 and writes a count of 2; without clearing, the old
  // Set3 entry would stay behind.
  bWriteIniString(sIndex.c_str(), nullptr, nullptr, pszFile);
  for (size_t i = 0; i < kept.size(); ++i)
    bWriteIniString(sIndex.c_str(), sWallTypeSetKey(static_cast<int>(i) + 1).c_str(), kept[i].c_str(), pszFile);
  bWriteIniString(sIndex.c_str(), sWallTypeSetCountKey().c_str(),
                  CString::Formatted("%d", static_cast<int>(kept.size())).c_str(), pszFile);
  bWriteIniString(sDeleted.c_str(), nullptr, nullptr, pszFile);
  // Called again here so that deleting the last set disables both buttons.
  vEnableButtons();
}

// Returns null if the dialog is cancelled. Otherwise the result is the type that OnOK created with
// new; it is not added to the document's list here, which leaves that to the caller. The names of
// the existing types are handed over first so that a duplicate is refused inside the dialog.
CObject* CRWallTypeDefinition::pNewWallType(CVogDoc& doc) {
  CStringArray names;
  if (CRWallTypeAr* pTypes = doc.pGetWallTypeAr())
    for (int i = 0; i < pTypes->GetSize(); ++i) names.Add(pTypes->pGetAt(i)->sGetName());
  CRWallDefDlg dlg;
  dlg.vSetNames(names);
  if (dlg.DoModal() != IDOK) return nullptr;
  return dlg.pGetType();
}
