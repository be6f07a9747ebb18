/*
 * Lets the user choose one of several roof macros and edit its values in a grid, either as a
 * dialog of its own or, with m_nMode 1, as a step of a guide. OnInitDialog creates the macro list;
 * from then on the grid is a view of the current macro, filled by vFillGrid and read back by
 * vReadGrid before the macro or the layout changes. While code writes to the grid, m_bInGrid is
 * set so that the change signal is ignored. OnOK takes the current macro out of the list, and
 * pGetChosenMacro hands it to the caller. A small widget draws a sketch of the current macro.
 */
#include "dialogs/plane_macro_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "util/format.h"
#include "util/log.h"
#include "widgets/control_utils.h"
#include "widgets/menus.h"
#include "widgets/spread.h"

using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Grid columns: 1 the switches, 2 the values.
constexpr int kColSwitch = 1;
constexpr int kColValue = 2;
// The project's common 16-bit setting that keeps the option of the macro chosen last.
constexpr int kCommonMacroOption = 30;
// A parameter name shows at most this many characters.
constexpr int kMaxNameLength = 7;

// Null for an index outside the list, which also covers an empty list; callers test for it. The
// cast relies on the list holding nothing but plane macros.
CRPlaneMacroBas* Macro(const CObArray& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRPlaneMacroBas*>(list[n]) : nullptr;
}

// The n-th piece of a "|"-separated list (empty past its end).
CString sPiece(const CString& s, int n) {
  // Drops one piece per round, then cuts at the next bar: for "a|b|c" and n = 1, rest becomes
  // "b|c" and the result is "b"; n = 3 finds no third bar and gives an empty string.
  CString rest = s;
  for (int i = 0; i < n; ++i) {
    const int nBar = rest.Find('|');
    if (nBar < 0) return CString();
    rest = rest.Mid(nBar + 1);
  }
  const int nBar = rest.Find('|');
  return nBar < 0 ? rest : rest.Left(nBar);
}

CString sValueText(double d) {
  CString s;
  // A stored -1 is shown as 0, so after vReadGrid the macro holds 0 in its place.
  vFormatNumber(d == -1.0 ? 0.0 : d, s, 2, 0);
  return s;
}

// A number typed plainly: digits with at most one point and a leading sign.
bool bPlainNumber(const CString& s) {
  const QString q = ToQ(s).trimmed();
  if (q.isEmpty()) return false;
  bool bOk = false;
  q.toDouble(&bOk);
  return bOk;
}

// The guide mode's title for a macro of n steps.
CString sGuideTitle(int n) {
  // Falls back to a built-in text when the catalogue has none. The catalogue text goes through the
  // same formatting, so it must carry exactly one %d.
  const CString sFormat = sLoadString(IDS_PLANE_MACRO_GUIDE_TITLE);
  return CString::Formatted(sFormat.IsEmpty() ? "Roof, step 1 of %d" : sFormat.c_str(), n);
}

}  // namespace

// ---------------------------------------------------------------- the sketch

CRPlaneMacroPicture::CRPlaneMacroPicture(QWidget* pParent) : QWidget(pParent) { setMinimumSize(160, 120); }

// Only the kind is kept, not the pointer, so the picture stays valid after the dialog deletes its
// macros.
void CRPlaneMacroPicture::vSetMacro(const CRPlaneMacroBas* pMacro) {
  m_sKind = sKindOf(pMacro);
  update();
}

// Takes the kind from the run-time class name: the prefix plus exactly two characters, so
// CRPlaneMacro2B gives "2B", while CRPlaneMacroBas has three and gives an empty kind. Renaming a
// macro class therefore changes or removes its sketch.
CString CRPlaneMacroPicture::sKindOf(const CRPlaneMacroBas* pMacro) {
  if (!pMacro) return CString();
  const CString sName = pMacro->GetRuntimeClass()->m_lpszClassName;
  const CString sPrefix = "CRPlaneMacro";
  if (sName.GetLength() != sPrefix.GetLength() + 2 || sName.Left(sPrefix.GetLength()) != sPrefix) return CString();
  return sName.Mid(sPrefix.GetLength());
}

// Draws the sketch for a two-character kind: the first picks the outline, the second the shape of
// the roof ends. Any other length gives a plain white image.
QImage CRPlaneMacroPicture::Render(const CString& sKind, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (sKind.GetLength() != 2) return image;
  const char cFamily = sKind[0];
  const char cVariant = sKind[1];
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The sketch lives in a 100 x 75 frame, y down, scaled into the picture.
  const double s = std::min(size.width() / 100.0, size.height() / 75.0);
  // Centres the frame in the direction with room to spare: at 200 x 120 the scale is min(2, 1.6) =
  // 1.6, the frame is 160 wide, and 20 stay free on each side.
  p.translate((size.width() - 100 * s) / 2, (size.height() - 75 * s) / 2);
  p.scale(s, s);
  QPen outline(QColor(0, 0, 0), 1.6);
  QPen ridge(QColor(180, 0, 0), 1.2);
  QPen wall(QColor(90, 90, 90), 0.8, Qt::DashLine);
  const auto line = [&p](double x1, double y1, double x2, double y2) { p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
  const auto poly = [&p](std::initializer_list<QPointF> pts) { p.drawPolygon(QPolygonF(QVector<QPointF>(pts))); };
  // An end of a roof between eaves ya and yb (ridge at yr) at x = xe, the
  // ridge ending at xr: gable, hip or half hip by the variant.
  const auto end = [&](double xe, double xr, double ya, double yb, double yr) {
    if (cVariant == 'A') return;
    if (cVariant == 'B') {
      line(xe, ya, xr, yr);
      line(xe, yb, xr, yr);
      return;
    }
    // The half hip starts midway between eaves and ridge: with ya = 15, yb = 60 and yr = 37.5 the
    // two lines begin at 26.25 and 48.75.
    const double yc = (ya + yr) / 2;
    const double yd = (yb + yr) / 2;
    line(xe, yc, xr, yr);
    line(xe, yd, xr, yr);
  };
  switch (cFamily) {
    case '1': {
      p.setPen(outline);
      p.drawRect(QRectF(10, 15, 80, 45));
      p.setPen(ridge);
      // How far the ridge is set in from the left edge; the right end mirrors it. The hip value
      // 32.5 lies 22.5 inside the edge, half the depth of 45, which draws the hips at 45 degrees.
      const double xa = cVariant == 'A' ? 10 : cVariant == 'B' ? 32.5 : 22;
      line(xa, 37.5, 100 - xa, 37.5);
      end(10, xa, 15, 60, 37.5);
      end(90, 100 - xa, 15, 60, 37.5);
      break;
    }
    case '2': {
      p.setPen(outline);
      poly({{10, 10}, {40, 10}, {40, 40}, {90, 40}, {90, 70}, {10, 70}});
      p.setPen(ridge);
      // One value serves both wings: it is the y where the upright ridge starts and, through xa -
      // 10, the inset of the level one, whose right end falls at 90, 75 or 82 for A, B and the
      // rest.
      const double xa = cVariant == 'A' ? 10 : cVariant == 'B' ? 25 : 18;
      line(25, xa, 25, 55);
      line(25, 55, 100 - (xa - 10) - 10 + 0, 55);
      line(10, 70, 25, 55);
      line(40, 40, 25, 55);
      end(90, 100 - (xa - 10) - 10, 40, 70, 55);
      if (cVariant != 'A') {
        line(10, 10, 25, xa);
        line(40, 10, 25, xa);
      }
      break;
    }
    case '3': {
      p.setPen(outline);
      p.drawRect(QRectF(5, 30, 90, 35));
      p.drawRect(QRectF(35, 5, 30, 25));
      p.setPen(ridge);
      // The main ridge and the wing ridge below each get their own inset, as the two parts differ
      // in size. For B both are half the width of the part: 17.5 and 15.
      const double xa = cVariant == 'A' ? 5 : cVariant == 'B' ? 22.5 : 14;
      line(xa, 47.5, 100 - xa, 47.5);
      end(5, xa, 30, 65, 47.5);
      end(95, 100 - xa, 30, 65, 47.5);
      const double ya = cVariant == 'A' ? 5 : cVariant == 'B' ? 20 : 12;
      line(50, ya, 50, 47.5 - 15);
      line(35, 30, 50, 45);
      line(65, 30, 50, 45);
      if (cVariant != 'A') {
        line(35, 5, 50, ya);
        line(65, 5, 50, ya);
      }
      break;
    }
    case '5': {
      p.setPen(wall);
      line(0, 15, 100, 15);
      p.setPen(outline);
      p.drawRect(QRectF(20, 15, 60, 50));
      p.setPen(ridge);
      // The ridge runs from the wall line at y = 15 to here. At 65 it meets the eaves, as a gable;
      // smaller values leave room for the two hip lines.
      const double ya = cVariant == 'A' ? 65 : cVariant == 'B' ? 40 : 52;
      line(50, 15, 50, ya);
      if (cVariant != 'A') {
        line(20, 65, 50, ya);
        line(80, 65, 50, ya);
      }
      break;
    }
    case '6': {
      p.setPen(wall);
      p.drawRect(QRectF(5, 5, 90, 65));
      p.setPen(outline);
      p.drawRect(QRectF(30, 30, 40, 30));
      p.setPen(ridge);
      if (cVariant == 'C') {
        line(50, 30, 50, 60);
      } else {
        // Three strokes at x = 40, 50 and 60; B adds slanting sides that widen downwards.
        for (int i = 1; i < 4; ++i) line(30 + i * 10, 33, 30 + i * 10, 57);
        if (cVariant == 'B') {
          line(30, 30, 24, 60);
          line(70, 30, 76, 60);
        }
      }
      break;
    }
    default:
      break;
  }
  p.setPen(QColor(0, 0, 0));
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  // Drawn for every two-character kind, so one without a sketch of its own still shows its name.
  p.drawText(QPointF(2, 74), ToQ(sKind));
  return image;
}

// Rendered afresh on each paint at the current size, so resizing needs no extra handling.
void CRPlaneMacroPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, Render(m_sKind, size()));
}

// ---------------------------------------------------------------- the dialog

short CRPlaneMacroDlg::s_nCurrent = 0;
// With s_nCurrent, this carries the last accepted choice over to the next dialog; both are written
// in OnOK only, so Cancel leaves them alone.
int CRPlaneMacroDlg::s_bLongLayout = 0;

CRPlaneMacroDlg::CRPlaneMacroDlg(CVogDoc* pDoc, QWidget* pParent)
    : CGGuideDlg(kTemplate, pParent),
      m_pDoc(pDoc),
      m_pSpread(new CGSpread(this)),
      m_pButton(new QPushButton(this)),
      m_pPicture(new CRPlaneMacroPicture(this)),
      m_pLongLayout(new QCheckBox(Text(IDS_PLANE_MACRO_LONG_LAYOUT, "One value per side"), this)),
      m_pOption(new QCheckBox(Text(IDS_PLANE_MACRO_OPTION, "Wing ridge through the main roof"), this)),
      m_pVariant(new QComboBox(this)),
      m_pVariantLabel(new QLabel(Text(0, "Gable walls:"), this)),
      m_pScroll(new QScrollBar(Qt::Horizontal, this)) {
  setObjectName("CRPlaneMacroDlg");
  m_bLongLayout = s_bLongLayout;
  m_nCurrent = s_nCurrent;
  vSetDlgCtrlId(m_pSpread, kIdSpread);
  vSetDlgCtrlId(m_pButton, kIdButton);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pLongLayout, kIdLongLayout);
  vSetDlgCtrlId(m_pOption, kIdOption);
  vSetDlgCtrlId(m_pVariant, kIdVariant);
  vSetDlgCtrlId(m_pVariantLabel, kIdVariantLabel);
  vSetDlgCtrlId(m_pScroll, kIdScroll);
  m_pButton->hide();
  // The scroll bar serves as a pair of step buttons. It rests at 1, the middle of 0 to 2, and is
  // put back there after every action; otherwise it would reach an end and stop responding in that
  // direction.
  m_pScroll->setRange(0, 2);
  m_pScroll->setValue(1);
  m_pScroll->setPageStep(1);
  connect(m_pScroll, &QScrollBar::actionTriggered, this, [this](int nAction) {
    // Only the two subtracting actions step back; every other action steps forward.
    vSelectMacro(nAction != QAbstractSlider::SliderSingleStepSub && nAction != QAbstractSlider::SliderPageStepSub);
    m_pScroll->setValue(1);
  });
  connect(m_pLongLayout, &QCheckBox::clicked, this, [this]() { vOnLayoutChanged(); });
  // Model indexes count from 0 and grid cells from 1, hence the + 1 here and in the click handler.
  // Changes made by the dialog's own code arrive here too, and m_bInGrid keeps them out.
  connect(&m_pSpread->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& a, const QModelIndex&) {
            if (!m_bInGrid) lDataChange(a.column() + 1, a.row() + 1);
          });
  connect(m_pSpread, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { bOnSwitchClick(i.column() + 1, i.row() + 1); });
  m_pSpread->installEventFilter(this);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pPicture, 1);
  pLeft->addWidget(m_pScroll);
  pLeft->addWidget(m_pLongLayout);
  pLeft->addWidget(m_pOption);
  auto* pVariantRow = new QHBoxLayout;
  pVariantRow->addWidget(m_pVariantLabel);
  pVariantRow->addWidget(m_pVariant, 1);
  pLeft->addLayout(pVariantRow);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft, 1);
  pTop->addWidget(m_pSpread, 1);
  QHBoxLayout* pButtons = pGuideButtonRow();
  auto* pAll = new QVBoxLayout(this);
  pAll->addLayout(pTop, 1);
  pAll->addLayout(pButtons);
  resize(620, 420);
}

// m_pChosen is still set only if nobody fetched it through pGetChosenMacro, and then it is deleted
// here.
CRPlaneMacroDlg::~CRPlaneMacroDlg() {
  vDeleteMacros();
  delete m_pChosen;
}

void CRPlaneMacroDlg::vDeleteMacros() {
  for (CObject* p : m_aMacros) delete p;
  m_aMacros.RemoveAll();
}

CRPlaneMacroBas* CRPlaneMacroDlg::pCurrentMacro() const { return Macro(m_aMacros, m_nCurrent); }

CRPlaneMacroBas* CRPlaneMacroDlg::pGetChosenMacro() {
  // The caller owns it from now on.
  CRPlaneMacroBas* p = m_pChosen;
  // Cleared so that the destructor does not delete a macro the caller now owns. A second call
  // returns null.
  m_pChosen = nullptr;
  return p;
}

// Builds the macro list, then fills the grid for the current macro. The order matters: the list
// settles m_nCurrent, the grid needs its columns before its rows, and the value counts must be
// known before vFillGrid converts the values.
BOOL CRPlaneMacroDlg::OnInitDialog() {
  vWriteLog(0, "CRPlaneMacroDlg::OnInitDialog");
  CGGuideDlg::OnInitDialog();
  m_pVariant->clear();
  vFillComboFromStrings(IDS_PLANE_MACRO_VARIANTS, m_pVariant, true, false, false);
  if (m_pVariant->count() == 0)
    m_pVariant->addItems({"Walls unchanged", "Walls raised to the roof", "Walls at the gable height"});
  vDeleteMacros();
  vCreatePlaneMacroList(m_pDoc, m_aMacros, m_nMode == 1);
  if (m_nMode == 1) {
    // Runs from the end, so removing an entry does not shift those still to be tested.
    for (int i = m_aMacros.GetSize() - 1; i >= 0; --i)
      if (!Macro(m_aMacros, i)->bFitsWallMacro(m_pWallMacro)) {
        delete m_aMacros[i];
        m_aMacros.RemoveAt(i);
      }
  }
  m_nMacroCount = static_cast<short>(m_aMacros.GetSize());
  if (m_nMode == 1)
    SetWindowText(sGuideTitle(4));
  else
    SetWindowText(sGetMenuText(ID_CMD_PLANE_MACRO, 0));
  // The index remembered from the last dialog may lie beyond this list, which can be shorter,
  // above all after the wall macro filter.
  if (m_nCurrent >= m_nMacroCount) m_nCurrent = 0;
  vShowPicture();
  m_bInGrid = true;
  vSetupGrid();
  // All rows exist for a moment so that vClearSwitchColumn can reset each of them; vFillGrid then
  // cuts the grid to the rows shown.
  m_pSpread->vSetMaxRows(m_nMaxRows);
  if (CRPlaneMacroBas* pMacro = pCurrentMacro()) {
    pMacro->vGetValueCounts(m_nShortCount, m_nLongCount);
    vClearSwitchColumn(m_nMaxRows);
    vFillGrid(pMacro, nRowsShown());
    vShowSwitchColumn(pMacro);
  } else {
    m_nShortCount = m_nLongCount = 0;
    m_pSpread->vSetMaxRows(0);
  }
  m_bInGrid = false;
  vEnableButtons(true);
  // Column 0 is no value column, so this call reformats nothing and only sets the buttons by
  // whether the values are filled.
  lDataChange(0, 0);
  vWriteLog(0, "CRPlaneMacroDlg::OnInitDialog,exit");
  return TRUE;
}

// The header text has three pieces, for the row names, the switches and the values. With the
// fallback "Value| |Value" the first piece goes to column 0 and " |Value" to the two columns.
void CRPlaneMacroDlg::vSetupGrid() {
  m_pSpread->vSetMaxCols(2);
  const CString sHeaders =
      sLoadString(IDS_PLANE_MACRO_COLUMNS).IsEmpty() ? CString("Value| |Value") : sLoadString(IDS_PLANE_MACRO_COLUMNS);
  const CGSpreadCol cols[2] = {{0.15f, 0, 0}, {0.45f, 0, 0}};
  m_pSpread->vSetupColumns(cols, 2, sHeaders.Mid(sHeaders.Find('|') + 1), FALSE);
  m_pSpread->Model().vSetText(0, kSpreadHeaderRow, sPiece(sHeaders, 0));
  m_pSpread->Model().vSetText(kColSwitch, kSpreadHeaderRow, " ");
  m_pSpread->vScaleRowHeight(kSpreadHeaderRow, 1.1);
  m_pSpread->Model().vSetCellType(kColValue, kSpreadAll, CGSpreadCellType::Edit(true, 12, 0));
  // Kept because vShowSwitchColumn hides the column for macros without switches and must restore
  // this width later.
  m_pSpread->bGetColWidth(kColSwitch, m_dSwitchColumnWidth);
  m_pSpread->horizontalHeader()->setStretchLastSection(true);
}

// Resets what the previous macro left behind. The unlocking is essential: vFillGrid sets the lock
// on switch rows only, so a row locked by one macro would stay locked for the next.
void CRPlaneMacroDlg::vClearSwitchColumn(int nRows) {
  for (int r = 1; r <= nRows && r <= m_pSpread->Model().nGetMaxRows(); ++r) {
    m_pSpread->Model().vSetCellType(kColSwitch, r, CGSpreadCellType::Text(0));
    m_pSpread->Model().vSetText(kColSwitch, r, CString());
    m_pSpread->Model().vSetLock(kColValue, r, false);
  }
}

void CRPlaneMacroDlg::vShowSwitchColumn(const CRPlaneMacroBas* pMacro) {
  const bool bShow = pMacro && pMacro->bHasSwitches();
  m_pSpread->vShowCol(kColSwitch, bShow);
  if (bShow) m_pSpread->vSetColWidth(kColSwitch, m_dSwitchColumnWidth);
}

// Writes the macro's values, names, switches and options into the grid. The earlier state of
// m_bInGrid is restored at the end, so callers that have set it themselves stay protected.
void CRPlaneMacroDlg::vFillGrid(CRPlaneMacroBas* pMacro, int nRows) {
  const bool bWasIn = m_bInGrid;
  m_bInGrid = true;
  CRDoubleAr values;
  pMacro->vGetValues(values);
  // The macro keeps its values in the long form; the short layout shows a converted copy.
  // vReadGrid converts the other way.
  if (!m_bLongLayout) pMacro->vConvertValues(values, m_nLongCount);
  m_pSpread->vSetMaxRows(nRows);
  const CString sNames = pMacro->sGetNames(nRows);
  const bool bLong = m_bLongLayout != 0;
  for (int r = 1; r <= nRows; ++r) {
    m_pSpread->Model().vSetText(0, r, sPiece(sNames, r - 1).Left(kMaxNameLength));
    // A row without a value stays empty, which keeps the buttons disabled until something is
    // typed.
    m_pSpread->Model().vSetText(kColValue, r, r - 1 < values.GetSize() ? sValueText(values[r - 1]) : CString());
    if (pMacro->bIsSwitchRow(r, bLong)) {
      m_pSpread->Model().vSetCellType(kColSwitch, r, CGSpreadCellType::Check(false, true));
      const bool bOn = pMacro->nGetSwitch(r, bLong) == 1;
      m_pSpread->vSetCheck(kColSwitch, r, bOn ? 1 : 0);
      // A value can be edited only while its switch is on.
      m_pSpread->Model().vSetLock(kColValue, r, !bOn);
    } else {
      m_pSpread->Model().vSetCellType(kColSwitch, r, CGSpreadCellType::Text(0));
    }
  }
  // The check box is the inverse of the member: checked means m_bOption 0. vReadGrid turns it
  // round in the same way.
  m_pOption->setChecked(pMacro->m_bOption == 0);
  m_pOption->setVisible(pMacro->m_bShowOption != 0);
  const bool bVariant = pMacro->bHasVariantChoice();
  if (bVariant) m_pVariant->setCurrentIndex(pMacro->nGetVariant());
  m_pVariant->setVisible(bVariant);
  m_pVariantLabel->setVisible(bVariant);
  m_bInGrid = bWasIn;
}

// The reverse of vFillGrid. It must run while the layout, the value counts and the rows still
// belong to the macro being read, so callers change these only afterwards.
void CRPlaneMacroDlg::vReadGrid(CRPlaneMacroBas* pMacro, int nRows) {
  CRDoubleAr values;
  const bool bLong = m_bLongLayout != 0;
  for (int r = 1; r <= nRows; ++r) {
    const CString s = m_pSpread->sGetCellText(kColValue, r);
    // An empty cell counts as 0, since Back may leave the step with values missing.
    values.Add(s.IsEmpty() ? 0.0 : m_pSpread->dGetCellDouble(kColValue, r));
    if (pMacro->bIsSwitchRow(r, bLong)) pMacro->vSetSwitch(r, bLong, m_pSpread->nGetCellInt(kColSwitch, r));
  }
  if (!bLong) pMacro->vConvertValues(values, m_nShortCount);
  pMacro->vSetValues(values);
  pMacro->m_bOption = m_pOption->isChecked() ? 0 : 1;
  if (pMacro->bHasVariantChoice()) pMacro->vSetVariant(m_pVariant->currentIndex());
}

// Switches the closing buttons together. In the guide it also refreshes the title, because the
// number of steps depends on the current macro.
void CRPlaneMacroDlg::vEnableButtons(bool bOn) {
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(kIdGuideNext), static_cast<int>(kIdGuideFinish)})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bOn);
  if (m_nMode == 1) {
    const CRPlaneMacroBas* pMacro = pCurrentMacro();
    const int nSteps = pMacro ? pMacro->nGetStepCount() : 0;
    SetWindowText(sGuideTitle(nSteps));
    // Next needs more than two steps; with two or fewer it stays off even when all values are
    // filled.
    if (QWidget* p = GetDlgItem(kIdGuideNext)) p->setEnabled(bOn && nSteps > 2);
  }
}

bool CRPlaneMacroDlg::bButtonsEnabled() const {
  const QWidget* p = GetDlgItem(m_nMode == 1 ? static_cast<int>(kIdGuideFinish) : static_cast<int>(IDOK));
  return p && p->isEnabled();
}

// A cell holding only spaces counts as empty, and a grid without rows counts as not filled, so
// there is nothing to accept.
bool CRPlaneMacroDlg::bAllValuesFilled() const {
  const int n = nRowsShown();
  if (n <= 0) return false;
  for (int r = 1; r <= n; ++r)
    if (ToQ(m_pSpread->sGetCellText(kColValue, r)).trimmed().isEmpty()) return false;
  return true;
}

// Handles a change in the grid: tidies an angle that was typed, then enables or disables the
// buttons. Text that is not a number is left as typed.
long CRPlaneMacroDlg::lDataChange(int nCol, int nRow) {
  vWriteLog(2, "CRPlaneMacroDlg::lDataChange");
  CRPlaneMacroBas* pMacro = pCurrentMacro();
  if (pMacro && nCol == kColValue && nRow >= 1 && pMacro->bIsAngleParam(nRow, m_bLongLayout != 0)) {
    const CString s = m_pSpread->sGetCellText(kColValue, nRow);
    if (bPlainNumber(s)) {
      const CString sFormatted = sValueText(m_pSpread->dGetCellDouble(kColValue, nRow));
      if (sFormatted != s) {
        const bool bWasIn = m_bInGrid;
        // Writing the tidied text raises dataChanged again; the flag stops that from calling back
        // into this method.
        m_bInGrid = true;
        m_pSpread->Model().vSetText(kColValue, nRow, sFormatted);
        m_bInGrid = bWasIn;
      }
    }
  }
  if (bAllValuesFilled()) {
    vEnableButtons(true);
  } else {
    vEnableButtons(false);
    m_pSpread->setFocus();
  }
  return 1;
}

// Lets the macro work out how its switches affect each other, then shows the result. True means
// the click fell in the switch column, even on a row that has no switch.
bool CRPlaneMacroDlg::bOnSwitchClick(int nCol, int nRow) {
  if (nCol != kColSwitch) return false;
  CRPlaneMacroBas* pMacro = pCurrentMacro();
  const bool bLong = m_bLongLayout != 0;
  if (!pMacro || !pMacro->bIsSwitchRow(nRow, bLong)) return true;
  std::vector<int> rows;
  CArray<UINT, UINT> states;
  for (int r = 1; r <= nRowsShown(); ++r)
    if (pMacro->bIsSwitchRow(r, bLong)) {
      rows.push_back(r);
      // A click asks for its switch, whatever the cell showed before or
      // after the control toggled it.
      states.Add(r == nRow ? 0U : static_cast<UINT>(m_pSpread->nGetCellInt(kColSwitch, r) == 1 ? 1 : 0));
    }
  pMacro->vOnSwitch(nRow, bLong, states);
  const bool bWasIn = m_bInGrid;
  m_bInGrid = true;
  // rows and states run in parallel: states[k] belongs to grid row rows[k], not to row k. With
  // switches in rows 2 and 5, states[1] is for row 5.
  for (size_t k = 0; k < rows.size() && static_cast<int>(k) < states.GetSize(); ++k) {
    const bool bOn = states[static_cast<int>(k)] == 1;
    m_pSpread->vSetCheck(kColSwitch, rows[k], bOn ? 1 : 0);
    m_pSpread->Model().vSetLock(kColValue, rows[k], !bOn);
  }
  m_bInGrid = bWasIn;
  return true;
}

// An arrow key with no reachable cell left in its direction moves to the neighbouring macro. With
// the switch column hidden, Left in the value column finds none and goes to the previous macro.
void CRPlaneMacroDlg::vOnGridKey(UINT nKey) {
  const QModelIndex i = m_pSpread->currentIndex();
  const int nCol = i.isValid() ? i.column() + 1 : kColValue;
  const int nRow = i.isValid() ? i.row() + 1 : 1;
  const auto reachable = [this, nRow](int nFrom, int nStep) {
    for (int c = nFrom + nStep; c >= 1 && c <= 2; c += nStep)
      if (m_pSpread->bCellReachable(c, nRow)) return true;
    return false;
  };
  if (nKey == VK_LEFT && !reachable(nCol, -1)) {
    vSelectMacro(false);
    return;
  }
  if (nKey == VK_RIGHT && !reachable(nCol, 1)) {
    vSelectMacro(true);
    return;
  }
  vEnableButtons(bAllValuesFilled());
}

// Catches arrow keys before the grid sees them, but only where the cursor could not move;
// elsewhere the grid handles them as usual.
bool CRPlaneMacroDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pSpread && pEvent->type() == QEvent::KeyPress) {
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Left || nKey == Qt::Key_Right) {
      const QModelIndex i = m_pSpread->currentIndex();
      const int nCol = i.isValid() ? i.column() + 1 : kColValue;
      const int nRow = i.isValid() ? i.row() + 1 : 1;
      const int nStep = nKey == Qt::Key_Left ? -1 : 1;
      bool bReachable = false;
      for (int c = nCol + nStep; c >= 1 && c <= 2; c += nStep)
        if (m_pSpread->bCellReachable(c, nRow)) bReachable = true;
      if (!bReachable) {
        vOnGridKey(nKey == Qt::Key_Left ? VK_LEFT : VK_RIGHT);
        // Consumed, so the grid does not also act on the key after the macro has changed.
        return true;
      }
    }
  }
  if (pWatched == m_pSpread && pEvent->type() == QEvent::KeyRelease) vEnableButtons(bAllValuesFilled());
  return CGGuideDlg::eventFilter(pWatched, pEvent);
}

void CRPlaneMacroDlg::vShowPicture() { m_pPicture->vSetMacro(pCurrentMacro()); }

// Steps through the macros in a ring, keeping what was typed for the one being left.
void CRPlaneMacroDlg::vSelectMacro(bool bNext) {
  if (m_nMacroCount <= 0) return;
  const short nOld = m_nCurrent;
  // Adding the count less one steps back without going negative: with 5 macros, back from 0 gives
  // (0 + 4) % 5 = 4. With a single macro the index stays the same and the method returns.
  m_nCurrent = static_cast<short>((m_nCurrent + (bNext ? 1 : m_nMacroCount - 1)) % m_nMacroCount);
  if (m_nCurrent == nOld) return;
  vShowPicture();
  m_bInGrid = true;
  const int nOldRows = nRowsShown();
  // Must come before vGetValueCounts, which replaces the counts that the old macro's values are
  // converted with.
  vReadGrid(Macro(m_aMacros, nOld), nOldRows);
  vClearSwitchColumn(nOldRows);
  CRPlaneMacroBas* pMacro = pCurrentMacro();
  vShowSwitchColumn(pMacro);
  pMacro->vGetValueCounts(m_nShortCount, m_nLongCount);
  vFillGrid(pMacro, nRowsShown());
  m_bInGrid = false;
  lDataChange(0, 0);
}

void CRPlaneMacroDlg::vOnLayoutChanged() {
  CRPlaneMacroBas* pMacro = pCurrentMacro();
  if (!pMacro) return;
  m_bInGrid = true;
  // Read under the old layout first; once m_bLongLayout changes, the same rows would be taken for
  // different values.
  vReadGrid(pMacro, nRowsShown());
  m_bLongLayout = m_pLongLayout->isChecked() ? 1 : 0;
  vClearSwitchColumn(m_nMaxRows);
  vFillGrid(pMacro, nRowsShown());
  m_bInGrid = false;
  lDataChange(0, 0);
}

BOOL CRPlaneMacroDlg::OnCommand(int nId) {
  if (nId == kIdLongLayout) {
    vOnLayoutChanged();
    return TRUE;
  }
  return CGGuideDlg::OnCommand(nId);
}

void CRPlaneMacroDlg::vOnGuideBack() {
  // Back keeps the values as they are (checked or not) and leaves the step.
  m_nEndCode = kIdGuideBack;
  OnOK();
}

// Stores the grid in the current macro, checks it unless going back, closes the dialog and keeps
// the macro for pGetChosenMacro. Without a macro it acts as Cancel.
void CRPlaneMacroDlg::OnOK() {
  vWriteLog(0, "CRPlaneMacroDlg::OnOK");
  CRPlaneMacroBas* pMacro = pCurrentMacro();
  if (!pMacro) {
    OnCancel();
    return;
  }
  vReadGrid(pMacro, nRowsShown());
  if (m_nEndCode != kIdGuideBack) {
    CRDoubleAr values;
    pMacro->vGetValues(values);
    if (!pMacro->bValidValues(values)) {
      nMessageBoxText(sLoadString(IDS_PLANE_MACRO_INVALID_VALUES), MB_OK | MB_ICONWARNING,
                      sLoadString(IDS_PLANE_MACRO_CAPTION));
      // The dialog stays open, so the end code of this attempt is dropped. The buttons come back
      // on with the next change in the grid or key release, provided all values are filled.
      m_nEndCode = 0;
      vEnableButtons(false);
      m_pSpread->setFocus();
      return;
    }
  }
  s_nCurrent = m_nCurrent;
  // Back returns IDCANCEL, yet the macro is still saved and kept, so the caller can fetch it after
  // either result.
  if (m_nEndCode == kIdGuideBack)
    EndDialog(IDCANCEL);
  else
    CGGuideDlg::OnOK();
  pMacro->vSaveValues();
  if (m_pDoc) m_pDoc->vSetCommonShort(kCommonMacroOption, pMacro->m_bOption);
  // Taken out of the list before the rest is deleted; otherwise m_pChosen would point to a deleted
  // macro.
  m_aMacros.RemoveAt(m_nCurrent);
  vDeleteMacros();
  delete m_pChosen;
  m_pChosen = pMacro;
  s_bLongLayout = m_bLongLayout;
}

// Nothing is read from the grid or remembered, and m_pChosen is left as it was.
void CRPlaneMacroDlg::OnCancel() {
  vDeleteMacros();
  CGGuideDlg::OnCancel();
}
