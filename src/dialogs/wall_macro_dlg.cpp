/*
 * Runs the dialog that picks a predefined wall layout and takes its lettered measurements, wall
 * type, reference line and height. Opening it creates a list of macros that the dialog owns and
 * shows one of them as a sketch with a grid of values. Edits and keys in the grid lead to the
 * completeness check that switches the closing buttons, while scroll bar and arrow keys change the
 * macro after storing what was typed. A flag marks the times when the program itself writes to the
 * grid, so that its change signals are ignored. Confirming checks the input first, then writes it
 * to the macro and the project and keeps that macro for the caller to fetch.
 */
#include "dialogs/wall_macro_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/dlg_util.h"
#include "dialogs/wall_dialog_strings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "util/format.h"
#include "util/log.h"
#include "walls/wall_macro.h"
#include "walls/wall_type.h"
#include "widgets/menus.h"
#include "widgets/spread.h"

using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// The spread counts data columns and rows from 1, with 0 as the header; Qt's model indexes count
// from 0, hence the + 1 in vOnGridKey.
constexpr int kWallMacroDlgColValue = 1;
// Project settings: the reference position (16-bit 1) and the wall height (real 2).
constexpr int kRefCount = 5;

// Gives null for a number outside the list, so a remembered number can be passed in even while the
// list is empty.
CRWallMacroBas* WallMacroDlgMacro(const CObArray& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRWallMacroBas*>(list[n]) : nullptr;
}

CString sWallMacroDlgValueText(double d) {
  CString s;
  vFormatNumber(d, s, 2, 0);
  return s;
}

// The one test for a given value: a cell of blanks counts as empty, while "0" counts as filled.
bool bFilled(const CString& s) { return !ToQ(s).trimmed().isEmpty(); }

// A text from the resources must hold exactly one %d, since n is its only argument. With the
// built-in text, n = 4 gives "Walls, step 1 of 4".
CString sWallMacroDlgGuideTitle(int n) {
  const CString sFormat = sLoadString(IDS_WALL_MACRO_GUIDE_TITLE);
  return CString::Formatted(sFormat.IsEmpty() ? "Walls, step 1 of %d" : sFormat.c_str(), n);
}

// The resource text holds titles separated by bars, of which only the first is wanted: "X|Y" gives
// "X", and a text without a bar is taken whole.
CString sCornerText() {
  const CString s = sLoadString(IDS_WALL_MACRO_COLUMNS);
  const int nBar = s.Find('|');
  return nBar < 0 ? s : s.Left(nBar);
}

}  // namespace

// ---------------------------------------------------------------- the pictures

CRWallMacroPicture::CRWallMacroPicture(QWidget* pParent) : QWidget(pParent) { setMinimumSize(180, 135); }

void CRWallMacroPicture::vSetPicture(int nMacroId) {
  m_nPicture = nMacroId;
  update();
}

// Fits the sketch into any size without distortion and centres it. For 300 x 150 pixels the scale
// is min(3, 2) = 2, the sketch takes 200 x 150, and 50 pixels stay free on the left and right.
QImage CRWallMacroPicture::Render(int nMacroId, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The sketch lives in a 100 x 75 frame, y down (the macro's y runs up).
  const double s = std::min(size.width() / 100.0, size.height() / 75.0);
  // The shift is in pixels, so it has to come before the scaling; after it, the margins would be
  // multiplied by s as well.
  p.translate((size.width() - 100 * s) / 2, (size.height() - 75 * s) / 2);
  p.scale(s, s);
  QPen wall(QColor(0, 0, 0), 2.4);
  wall.setJoinStyle(Qt::MiterJoin);
  const QPen old(QColor(110, 110, 110), 1.2, Qt::DashLine);
  QFont font = p.font();
  // The painter is already scaled, so this size is in sketch units and the letters grow with the
  // picture: at scale 1.8 they are about 14 pixels high.
  font.setPixelSize(8);
  p.setFont(font);
  const auto poly = [&p](std::initializer_list<QPointF> pts, bool bClosed) {
    const QPolygonF polygon{QVector<QPointF>(pts)};
    if (bClosed)
      p.drawPolygon(polygon);
    else
      p.drawPolyline(polygon);
  };
  // Centres the letter on the given point and leaves the red pen set, so walls must be drawn
  // before the letters or set their own pen again.
  const auto letter = [&p](double x, double y, const char* psz) {
    p.setPen(QColor(180, 0, 0));
    p.drawText(QRectF(x - 6, y - 5, 12, 10), Qt::AlignCenter, psz);
  };
  // The letters name the same measurements as the grid rows, which vFillGrid labels A, B, C and so
  // on; a new sketch has to keep that order. An unknown id leaves the picture white.
  switch (nMacroId) {
    case 132:
      p.setPen(wall);
      poly({{15, 15}, {85, 15}, {85, 60}, {15, 60}}, true);
      letter(50, 67, "A");
      letter(92, 37.5, "B");
      break;
    case 133:
      p.setPen(wall);
      poly({{10, 10}, {90, 10}, {90, 65}, {10, 65}}, false);
      // Draws the left side only from y = 65 up to 40 and then the inner walls, so the upper left
      // part stays open to the left. C marks the stretch from x = 60 to 90, D the one from y = 40
      // to 65.
      poly({{10, 65}, {10, 40}, {60, 40}, {60, 10}}, false);
      letter(50, 71, "A");
      letter(96, 37.5, "B");
      letter(75, 5, "C");
      letter(4, 52, "D");
      break;
    case 134:
      p.setPen(wall);
      poly({{5, 30}, {30, 30}, {30, 8}, {65, 8}, {65, 30}, {95, 30}, {95, 65}, {5, 65}}, true);
      letter(50, 71, "A");
      letter(99, 47, "B");
      letter(70, 19, "C");
      letter(47, 3, "D");
      letter(80, 25, "E");
      break;
    case 135:
      // The dashed line runs across the whole sketch, and the three new walls end on it; the
      // polyline stays open because no new wall is drawn along that line.
      p.setPen(old);
      p.drawLine(QPointF(0, 15), QPointF(100, 15));
      p.setPen(wall);
      poly({{25, 15}, {25, 60}, {75, 60}, {75, 15}}, false);
      letter(18, 37.5, "A");
      letter(50, 67, "B");
      break;
    default:
      break;
  }
  return image;
}

// Renders at the current widget size on each paint, so the sketch follows a resize without a
// stored image.
void CRWallMacroPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Render(m_nPicture, size()));
}

CRWallTypePicture::CRWallTypePicture(QWidget* pParent) : QWidget(pParent) { setFixedSize(48, 48); }

void CRWallTypePicture::vSetPicture(int nPicture) {
  m_nPicture = nPicture;
  update();
}

// Without a type, as when nothing is selected, the picture for one leaf is shown. The second plate
// matters only from two leaves on.
int CRWallTypePicture::nPictureOf(const CRWallType* pType) {
  if (!pType || pType->nGetPlateCount() < 2) return kOneLeaf;
  return pType->bHasSecondPlate() ? kTwoLeavesSecondPlate : kTwoLeaves;
}

// The fixed 48 pixels less a margin of 4 on each side leave 40: a plate band of 8 above leaves of
// 32. With two leaves each is 16 wide, starting at x = 4 and x = 28, which leaves a gap of 8.
void CRWallTypePicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(Qt::black);
  const QBrush leaf(QColor(200, 170, 120));
  const QBrush plate(QColor(150, 100, 50));
  const int w = width() - 8;
  const int h = height() - 8;
  if (m_nPicture == kOneLeaf) {
    p.setBrush(plate);
    p.drawRect(4 + w / 5, 4, w / 3, h / 5);
    p.setBrush(leaf);
    p.drawRect(4, 4 + h / 5, w, h - h / 5);
    return;
  }
  p.setBrush(plate);
  p.drawRect(4 + w / 10, 4, w / 4, h / 5);
  if (m_nPicture == kTwoLeavesSecondPlate) p.drawRect(4 + w * 6 / 10, 4, w / 4, h / 5);
  p.setBrush(leaf);
  p.drawRect(4, 4 + h / 5, w * 2 / 5, h - h / 5);
  p.drawRect(4 + w * 3 / 5, 4 + h / 5, w * 2 / 5, h - h / 5);
}

// ---------------------------------------------------------------- the dialog

short CRWallMacroDlg::s_nMacroNr = 0;

CRWallMacroDlg::CRWallMacroDlg(CVogDoc* pDoc, QWidget* pParent)
    : CGGuideDlg(kTemplate, pParent),
      m_pDoc(pDoc),
      m_pSpread(new CGSpread(this)),
      m_pPicture(new CRWallMacroPicture(this)),
      m_pTypePicture(new CRWallTypePicture(this)),
      m_pWallType(new QComboBox(this)),
      m_pWallTypes(new QPushButton(this)),
      m_pHeight(new QLineEdit(this)),
      m_pOption(new QCheckBox(Text(wallstr::kAnnexOption, "Open the existing wall into the annex"), this)),
      m_pScroll(new QScrollBar(Qt::Horizontal, this)) {
  setObjectName("CRWallMacroDlg");
  // Starts with the macro last confirmed in this program run; OnInitDialog falls back to the first
  // if the number does not fit the new list.
  m_nMacroNr = s_nMacroNr;
  vSetDlgCtrlId(m_pSpread, kIdSpread);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pTypePicture, kIdTypePicture);
  vSetDlgCtrlId(m_pWallType, kIdWallType);
  vSetDlgCtrlId(m_pWallTypes, kIdWallTypes);
  vSetDlgCtrlId(m_pHeight, kIdHeight);
  vSetDlgCtrlId(m_pOption, kIdOption);
  vSetDlgCtrlId(m_pScroll, kIdScroll);
  m_pWallTypes->setText("...");
  m_pWallTypes->setToolTip(Text(wallstr::kEditWallTypes, "Edit the wall types"));
  // The middle of three positions leaves one step free in each direction, so the bar can report a
  // move either way.
  m_pScroll->setRange(0, 2);
  m_pScroll->setValue(1);
  m_pScroll->setPageStep(1);
  // The scroll bar's one-line-left code gives the previous macro, any other the next.
  connect(m_pScroll, &QScrollBar::actionTriggered, this, [this](int nAction) {
    vSelectMacro(nAction != QAbstractSlider::SliderSingleStepSub);
    // Qt emits actionTriggered before the bar takes over its new position, so putting back 1 here
    // cancels the move and the next click works again in both directions.
    m_pScroll->setValue(1);
  });
  // Without the flag, each cell written by vFillGrid would start the check on a half-filled grid,
  // switch the buttons off and pull the focus.
  connect(&m_pSpread->Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex&, const QModelIndex&) {
    if (!m_bInGrid) vDecideComplete();
  });
  connect(m_pWallType, &QComboBox::currentIndexChanged, this, [this](int) { vShowTypePicture(); });
  connect(m_pWallTypes, &QPushButton::clicked, this, [this]() { OnCommand(kIdWallTypes); });
  // The filter sees the arrow keys before the grid does, so they can change the macro instead of
  // moving the cell.
  m_pSpread->installEventFilter(this);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pPicture, 1);
  pLeft->addWidget(m_pScroll);
  pLeft->addWidget(m_pOption);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft, 1);
  pTop->addWidget(m_pSpread, 1);

  auto* pTypeRow = new QHBoxLayout;
  pTypeRow->addWidget(new QLabel(Text(wallstr::kWallTypeLabel, "Wall type:"), this));
  pTypeRow->addWidget(m_pWallType, 1);
  pTypeRow->addWidget(m_pWallTypes);
  pTypeRow->addWidget(m_pTypePicture);
  auto* pRefBox = new QGroupBox(Text(wallstr::kReferenceLine, "Reference line"), this);
  auto* pRefLayout = new QVBoxLayout(pRefBox);
  const UINT aRefTexts[kRefCount] = {wallstr::kRefMiddle, wallstr::kRefOuterFace, wallstr::kRefPlateEdge,
                                     wallstr::kRefBearing, wallstr::kRefInnerFace};
  const char* aRefFallbacks[kRefCount] = {"Middle of the wall plate", "Outer face", "Outer edge of the wall plate",
                                          "Inner edge of the bearing", "Inner face"};
  // The index k serves both as offset of the control id and as the reference number kept in the
  // project, so the order of the texts must not change. The common parent box makes the buttons
  // exclude one another.
  for (int k = 0; k < kRefCount; ++k) {
    m_pRef[k] = new QRadioButton(Text(aRefTexts[k], aRefFallbacks[k]), pRefBox);
    vSetDlgCtrlId(m_pRef[k], kIdRef0 + k);
    pRefLayout->addWidget(m_pRef[k]);
  }
  auto* pHeightRow = new QHBoxLayout;
  pHeightRow->addWidget(new QLabel(Text(wallstr::kWallHeight, "Wall height:"), this));
  pHeightRow->addWidget(m_pHeight, 1);
  auto* pBottom = new QVBoxLayout;
  pBottom->addLayout(pTypeRow);
  pBottom->addWidget(pRefBox);
  pBottom->addLayout(pHeightRow);

  QHBoxLayout* pButtons = pGuideButtonRow();
  auto* pAll = new QVBoxLayout(this);
  pAll->addLayout(pTop, 1);
  pAll->addLayout(pBottom);
  pAll->addLayout(pButtons);
  resize(560, 560);
}

// Also frees a confirmed macro that nobody fetched with pGetChosenMacro.
CRWallMacroDlg::~CRWallMacroDlg() {
  vDeleteMacros();
  delete m_pChosen;
}

// Emptying the list matters as much as the deletes: this runs again at opening, confirming and
// cancelling, and pointers left behind would be deleted twice.
void CRWallMacroDlg::vDeleteMacros() {
  for (CObject* p : m_aMacros) delete p;
  m_aMacros.RemoveAll();
}

CRWallMacroBas* CRWallMacroDlg::pCurrentMacro() const { return WallMacroDlgMacro(m_aMacros, m_nMacroNr); }

// Hands the macro over to the caller, who must delete it. A second call gives null until the
// dialog is confirmed again.
CRWallMacroBas* CRWallMacroDlg::pGetChosenMacro() {
  CRWallMacroBas* p = m_pChosen;
  m_pChosen = nullptr;
  return p;
}

int CRWallMacroDlg::nRows() const { return m_pSpread->Model().nGetMaxRows(); }

int CRWallMacroDlg::nGetMacroPicture() const { return m_pPicture->nGetPicture(); }

int CRWallMacroDlg::nGetTypePicture() const { return m_pTypePicture->nGetPicture(); }

BOOL CRWallMacroDlg::OnInitDialog() {
  vWriteLog(0, "CRWallMacroDlg::OnInitDialog");
  CGGuideDlg::OnInitDialog();
  if (m_nMode == 1)
    SetWindowText(sWallMacroDlgGuideTitle(4));
  else
    SetWindowText(sGetMenuText(ID_CMD_WALL_MACRO, 0));
  // A dialog opened a second time may still hold macros from the first, so they go before new ones
  // are created.
  vDeleteMacros();
  vCreateWallMacros(m_pDoc, m_aMacros);
  m_nMaxHouses = static_cast<short>(m_aMacros.GetSize());
  // The check has to follow the filling of the list, as it needs the new count.
  if (m_nMacroNr < 0 || m_nMacroNr >= m_nMaxHouses) m_nMacroNr = 0;
  if (const CRWallMacroBas* pMacro = pCurrentMacro()) m_pPicture->vSetPicture(pMacro->nGetMacroId());
  vFillWallTypes(false, CString());
  // A stored number outside 0 to 4 leaves all the buttons unchecked, and bConfirm then takes 0.
  const int nRef = m_pDoc ? m_pDoc->nGetCommonShort(kCommonShortWallReference) : 0;
  if (nRef >= 0 && nRef < kRefCount) m_pRef[nRef]->setChecked(true);
  m_pHeight->setText(ToQ(sWallMacroDlgValueText(m_pDoc ? m_pDoc->dGetCommonDouble(kCommonRealWallHeight) : 0.0)));
  m_pSpread->vSetMaxCols(1);
  const CGSpreadCol col = {0.6f, 0, 0};
  m_pSpread->vSetupColumns(&col, 1, sCornerText(), FALSE);
  m_pSpread->Model().vSetText(0, kSpreadHeaderRow, sCornerText());
  m_pSpread->Model().vSetCellType(kWallMacroDlgColValue, kSpreadAll, CGSpreadCellType::Edit(true, 12, 0));
  m_pSpread->horizontalHeader()->setStretchLastSection(true);
  vFillGrid(pCurrentMacro());
  m_pSpread->setCurrentIndex(m_pSpread->Model().index(0, 0));
  // Needed by hand because vFillGrid suppresses the grid's signals. In guide mode it also sets the
  // title again, with the step count of the current macro.
  vDecideComplete();
  if (QWidget* p = GetDlgItem(kIdGuideBack)) p->setEnabled(m_nMode == 1 && m_bCanGoBack);
  vShowOption();
  vShowTypePicture();
  // Editing the wall types needs the preference sheet's wall-type page.
  m_pWallTypes->setEnabled(TRService<CRWallTypeEditor>::Get() != nullptr);
  return TRUE;
}

// Adds the types in array order, so that a combo index is also an array index; vShowTypePicture
// and bConfirm rely on this. At opening the project's current type is found by its pointer, later
// the type by its name, where the first of equal names wins.
void CRWallMacroDlg::vFillWallTypes(bool bByName, const CString& sSelect) {
  m_pWallType->clear();
  CRWallTypeAr* pTypes = m_pDoc ? m_pDoc->pGetWallTypeAr() : nullptr;
  int nSelect = -1;
  for (int i = 0; pTypes && i < pTypes->GetSize(); ++i) {
    const CRWallType* pType = pTypes->pGetAt(i);
    m_pWallType->addItem(ToQ(pType->sGetName()));
    if (nSelect < 0 && (bByName ? pType->sGetName() == sSelect : pType == m_pDoc->m_pWallType)) nSelect = i;
  }
  // A name that is gone, for instance after a rename, gives way to the first type. The search by
  // pointer has no such fallback: nothing is selected then, and bConfirm asks for a type.
  if (bByName && nSelect < 0 && m_pWallType->count() > 0) nSelect = 0;
  // Set even when it is -1, because Qt selects the first item by itself when one is added to an
  // empty combo box.
  m_pWallType->setCurrentIndex(nSelect);
  // The index may not have changed, in which case the combo box sends no signal to redraw the
  // picture.
  vShowTypePicture();
}

// The name is copied before vFillWallTypes clears the box, so the choice survives even if the type
// has moved to another index.
void CRWallMacroDlg::vRefillWallTypes() { vFillWallTypes(true, dlgutil::FromQ(m_pWallType->currentText())); }

void CRWallMacroDlg::vShowTypePicture() {
  CRWallTypeAr* pTypes = m_pDoc ? m_pDoc->pGetWallTypeAr() : nullptr;
  const int n = m_pWallType->currentIndex();
  const CRWallType* pType = pTypes && n >= 0 && n < pTypes->GetSize() ? pTypes->pGetAt(n) : nullptr;
  m_pTypePicture->vSetPicture(CRWallTypePicture::nPictureOf(pType));
}

void CRWallMacroDlg::vShowOption() {
  const CRWallMacroBas* pMacro = pCurrentMacro();
  const bool bShow = pMacro && pMacro->bShowControl(kIdOption);
  m_pOption->setChecked(pMacro && pMacro->nGetOption() != 0);
  m_pOption->setVisible(bShow);
}

// Shows one row for each value of the macro, with -1.0 standing for a value not given and shown as
// an empty cell. Row 1 gets the letter A, row 2 the letter B.
void CRWallMacroDlg::vFillGrid(const CRWallMacroBas* pMacro) {
  // vSelectMacro calls this with the flag already set, so the former state is restored at the end
  // instead of false, which would end the caller's protection too early.
  const bool bWasIn = m_bInGrid;
  m_bInGrid = true;
  CRDoubleAr values;
  if (pMacro) pMacro->nGetValues(values);
  const int nCount = pMacro ? pMacro->nGetValueCount() : 0;
  m_pSpread->vSetMaxRows(nCount);
  for (int r = 1; r <= nCount; ++r) {
    m_pSpread->Model().vSetText(0, r, CString::Formatted("%c", 'A' + r - 1));
    const bool bGiven = r - 1 < values.GetSize() && values[r - 1] != -1.0;
    m_pSpread->Model().vSetText(kWallMacroDlgColValue, r, bGiven ? sWallMacroDlgValueText(values[r - 1]) : CString());
  }
  m_bInGrid = bWasIn;
}

// The reverse of vFillGrid: an empty cell is stored as -1.0 so that later values keep their
// places. With 5 in A, nothing in B and 3 in C, the macro gets 5, -1, 3.
void CRWallMacroDlg::vReadGrid(CRWallMacroBas* pMacro) {
  if (!pMacro) return;
  CRDoubleAr values;
  for (int r = 1; r <= nRows(); ++r) {
    const CString s = m_pSpread->sGetCellText(kWallMacroDlgColValue, r);
    values.Add(bFilled(s) ? dTextToDouble(s.c_str()) : -1.0);
  }
  pMacro->nSetValues(values);
}

// Plain and guide mode have different buttons; those that the dialog does not have are passed
// over.
void CRWallMacroDlg::vEnableButtons(bool bOn) {
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(kIdGuideNext), static_cast<int>(kIdGuideFinish)})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bOn);
}

bool CRWallMacroDlg::bButtonsEnabled() const {
  const QWidget* p = GetDlgItem(m_nMode == 1 ? static_cast<int>(kIdGuideFinish) : static_cast<int>(IDOK));
  return p && p->isEnabled();
}

// The buttons are on only when there is at least one row and no cell is blank. Whether the values
// fit together is left to bConfirm.
void CRWallMacroDlg::vDecideComplete() {
  bool bComplete = nRows() > 0;
  for (int r = 1; r <= nRows(); ++r)
    if (!bFilled(m_pSpread->sGetCellText(kWallMacroDlgColValue, r))) bComplete = false;
  vEnableButtons(bComplete);
  if (!bComplete) m_pSpread->setFocus();
  if (m_nMode == 1) {
    const CRWallMacroBas* pMacro = pCurrentMacro();
    SetWindowText(sWallMacroDlgGuideTitle(pMacro ? pMacro->nGetStepCount() : 0));
  }
}

void CRWallMacroDlg::vSelectMacro(bool bNext) {
  if (m_nMaxHouses <= 0) return;
  const short nOld = m_nMacroNr;
  // Adding the count less one steps back without a negative remainder: with 4 macros, back from 0
  // gives (0 + 3) % 4 = 3, and next from 3 gives 0.
  const short nNew = static_cast<short>((m_nMacroNr + (bNext ? 1 : m_nMaxHouses - 1)) % m_nMaxHouses);
  // With a single macro both directions lead back to it, and nothing needs to be redrawn.
  if (nNew == nOld) return;
  m_nMacroNr = nNew;
  CRWallMacroBas* pMacro = pCurrentMacro();
  m_pPicture->vSetPicture(pMacro->nGetMacroId());
  m_pSpread->setUpdatesEnabled(false);
  m_bInGrid = true;
  // The old macro keeps what was typed, so that switching back shows it again.
  vReadGrid(WallMacroDlgMacro(m_aMacros, nOld));
  // Must come after the reading, since vReadGrid takes the number of values from the rows now in
  // the grid, which still belong to the old macro.
  vFillGrid(pMacro);
  m_bInGrid = false;
  m_pSpread->setUpdatesEnabled(true);
  // The signals were suppressed during the switch, so the buttons are set here for the new macro's
  // values.
  vDecideComplete();
  vShowOption();
}

// At the edge of the grid the arrow keys turn into previous and next macro. From column 1, left
// asks for cell 0 and right for cell 2; without an active cell the first one is assumed.
void CRWallMacroDlg::vOnGridKey(UINT nKey) {
  const QModelIndex i = m_pSpread->currentIndex();
  const int nCol = i.isValid() ? i.column() + 1 : kWallMacroDlgColValue;
  const int nRow = i.isValid() ? i.row() + 1 : 1;
  // One value column: no cell lies beside the active one.
  if (nKey == VK_LEFT && !m_pSpread->bCellReachable(nCol - 1, nRow)) {
    vSelectMacro(false);
    return;
  }
  if (nKey == VK_RIGHT && !m_pSpread->bCellReachable(nCol + 1, nRow)) {
    vSelectMacro(true);
    return;
  }
  vDecideComplete();
}

bool CRWallMacroDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pSpread && pEvent->type() == QEvent::KeyPress) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    // Returning true keeps both keys from the grid, which would otherwise act on them as well.
    if (nKey == Qt::Key_Left || nKey == Qt::Key_Right) {
      vOnGridKey(nKey == Qt::Key_Left ? VK_LEFT : VK_RIGHT);
      return true;
    }
  }
  // On release the key has already done its work in the grid, so the check sees the new state. The
  // event still goes on to the base class.
  if (pWatched == m_pSpread && pEvent->type() == QEvent::KeyRelease) vDecideComplete();
  return CGGuideDlg::eventFilter(pWatched, pEvent);
}

BOOL CRWallMacroDlg::OnCommand(int nId) {
  if (nId == kIdWallTypes) {
    if (auto* pEditor = TRService<CRWallTypeEditor>::Get(); pEditor && m_pDoc) {
      pEditor->vEditWallTypes(*m_pDoc, dlgutil::FromQ(m_pWallType->currentText()));
      // The editor works on the project's own types, so the combo box may be out of date
      // afterwards.
      vRefillWallTypes();
    }
    return TRUE;
  }
  return CGGuideDlg::OnCommand(nId);
}

// Everything that can be refused is checked before the macro, the list or the project is changed,
// so after a false the user can correct the input and try again.
bool CRWallMacroDlg::bConfirm() {
  vWriteLog(0, "CRWallMacroDlg::OnOK");
  CRWallMacroBas* pMacro = pCurrentMacro();
  if (!pMacro) return false;
  m_nWallType = m_pWallType->currentIndex();
  if (m_nWallType < 0) {
    nMessageBox(IDS_WALL_MACRO_NO_TYPE, MB_OK);
    return false;
  }
  // Unlike vReadGrid, blank cells are left out instead of stored as -1.0, so a missing value shows
  // up as too small a count. That count is tested first, and bValidValues sees only complete
  // input.
  CRDoubleAr values;
  for (int r = 1; r <= nRows(); ++r) {
    const CString s = m_pSpread->sGetCellText(kWallMacroDlgColValue, r);
    if (bFilled(s)) values.Add(dTextToDouble(s.c_str()));
  }
  // A macro given fewer values than it has refuses them.
  if (values.GetSize() < pMacro->nGetValueCount() || !pMacro->bValidValues(values)) {
    nMessageBoxText(sLoadString(IDS_WALL_MACRO_REFUSED), MB_OK | MB_ICONWARNING, sLoadString(IDS_WALL_MACRO_CAPTION));
    // The buttons stay off until the grid changes, when vDecideComplete switches them on again if
    // all the cells are filled.
    vEnableButtons(false);
    m_pSpread->setFocus();
    return false;
  }
  m_nReference = 0;
  for (int k = 0; k < kRefCount; ++k)
    if (m_pRef[k]->isChecked()) m_nReference = k;
  pMacro->nSetValues(values);
  pMacro->vSetWallSettings(values, static_cast<WORD>(m_nReference), static_cast<short>(m_nWallType));
  pMacro->vSaveValues();
  // Remembered only after a successful confirmation, so cancelling does not change the macro the
  // next dialog starts with.
  s_nMacroNr = m_nMacroNr;
  if (pMacro->bShowControl(kIdOption)) pMacro->vSetOption(m_pOption->isChecked() ? 1 : 0);
  // The chosen macro has to leave the list first, or vDeleteMacros would delete it with the rest.
  // It then belongs to m_pChosen, and a macro chosen earlier but not fetched is freed.
  m_aMacros.RemoveAt(m_nMacroNr);
  vDeleteMacros();
  delete m_pChosen;
  m_pChosen = pMacro;
  if (m_pDoc) {
    m_pDoc->m_pWallType = m_pDoc->pGetWallTypeAr()->GetAt(m_nWallType);
    m_pDoc->vSetCommonShort(kCommonShortWallReference, m_nReference);
    // The height is not among the grid values, so it goes separately to the macro and to the
    // project, which offers it at the next opening.
    const double dHeight = dTextToDouble(dlgutil::FromQ(m_pHeight->text()).c_str());
    pMacro->vSetWallHeight(dHeight);
    m_pDoc->vSetCommonDouble(kCommonRealWallHeight, dHeight);
  }
  return true;
}

// While bConfirm refuses, the base class is not called and the dialog stays open with its input.
void CRWallMacroDlg::OnOK() {
  // OK, and the guide's Next and Finish, which end through here.
  if (!bConfirm()) return;
  CGGuideDlg::OnOK();
}

// Drops the macros with the values typed into them; the project was not changed, as only bConfirm
// writes to it.
void CRWallMacroDlg::OnCancel() {
  vDeleteMacros();
  CGGuideDlg::OnCancel();
}
