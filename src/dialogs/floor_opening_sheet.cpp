/*
 * Edits one or more floor openings at once in a two-page sheet, one page for size and framing and
 * one for the loads, with a small calculator that turns area loads into the two load values of a
 * side. The sheet owns the list of openings that both pages work on; the list must be filled
 * before DoModal, because the pages read it when they initialise. Initialising fills the controls
 * from the first opening, mostly where all the openings agree, and each page's OnOK writes to
 * every opening in the list. The calculator is different: its own OK stores its inputs in the
 * opening straight away.
 */
#include "dialogs/floor_opening_sheet.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "dialogs/dlg_util.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/qt/ddx.h"
#include "util/format.h"
#include "walls/opening.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// A load value changes only by more than this.
constexpr double kLoadTolerance = 0.1;
// The corner each load radio button stands for, in the order of their ids.
constexpr int kCornerOfButton[4] = {3, 1, 2, 4};
// The agreement items of the load fields, and their columns.
constexpr int kItemOffset = 11;
constexpr int kItemLoad1 = 12;
constexpr int kItemLoad2 = 13;
constexpr int kItemCorner = 14;
// These items belong to the opening as a whole and are asked with column 0, as is the corner; the
// offset and the two loads are asked once per side, with column 0 or 1.
constexpr int kItemWidth = 1;
constexpr int kItemLength = 2;
constexpr int kItemLoadsOn = 3;
constexpr int kItemVariant = 4;
constexpr int kItemTrims = 10;

// Every sheet is a local object, so the page to reopen is kept here, and the sheet's constructor
// hands over this address.
short g_nLastPage = 0;

// Copies the pointers only, because bAllAgree takes a CObArray while the pages hold a vector.
CObArray AsArray(const std::vector<CRFloorOpening*>& openings) {
  CObArray out;
  for (CRFloorOpening* p : openings) out.Add(p);
  return out;
}

// Maps an index of m_pEdit, 0 to 5, to the value it edits: the quotient by 3 is the side, the
// remainder the row. Index 5 gives side 1, row 2, so m_dLoad2[1]. The order of m_pEdit in the load
// page's constructor must stay in step with this.
double* pFieldOf(CRFloorOpening& o, int nEdit) {
  const int nCol = nEdit / 3;
  switch (nEdit % 3) {
    case 0:
      return &o.m_dLoadOffset[nCol];
    case 1:
      return &o.m_dLoad1[nCol];
    default:
      return &o.m_dLoad2[nCol];
  }
}

// At most two decimals, no trailing zeros.
QString Number(double d) {
  CString s;
  vFormatNumber(d, s, 2, 0);
  return ToQ(s);
}

}  // namespace

// ---------------------------------------------------------------- the opening page

CRFloorOpeningDlg::CRFloorOpeningDlg(std::vector<CRFloorOpening*>& openings)
    : CRPropPage(kTemplate),
      m_openings(openings),
      m_pWidth(dlgutil::pNumberField(this, kIdWidth, PS_REAL)),
      m_pLength(dlgutil::pNumberField(this, kIdLength, PS_REAL)),
      m_pHeader{new QRadioButton(Text(IDS_FLOOR_OPENING_HEADER_0, "Headers between the edge joists"), this),
                new QRadioButton(Text(IDS_FLOOR_OPENING_HEADER_1, "Headers across the edge joists"), this)},
      m_pVariant{new QRadioButton(Text(IDS_FLOOR_OPENING_VARIANT_0, "Edge joists beside the opening"), this),
                 new QRadioButton(Text(IDS_FLOOR_OPENING_VARIANT_1, "Edge joists from the cut joists"), this)},
      m_pTrims(dlgutil::pCheckBox(this, kIdTrims, IDS_FLOOR_OPENING_TRIMS, "Trim the joists")) {
  vSetCaption(FromQ(Text(IDS_FLOOR_OPENING_PAGE, "Opening")));
  auto* pMain = new QVBoxLayout(this);
  auto* pSize = new QGridLayout;
  pSize->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_WIDTH, "Width:"), this), 0, 0);
  pSize->addWidget(m_pWidth, 0, 1);
  pSize->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_LENGTH, "Length:"), this), 1, 0);
  pSize->addWidget(m_pLength, 1, 1);
  pMain->addLayout(pSize);
  for (auto* pair : {&m_pHeader, &m_pVariant}) {
    // All four radio buttons share one parent, and Qt would make them exclude each other; a group
    // per pair keeps the header choice independent of the variant choice.
    auto* pGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
      pGroup->addButton((*pair)[i]);
      pMain->addWidget((*pair)[i]);
    }
  }
  for (int i = 0; i < 2; ++i) {
    vSetDlgCtrlId(m_pHeader[i], kIdHeader0 + i);
    vSetDlgCtrlId(m_pVariant[i], kIdVariant0 + i);
  }
  pMain->addWidget(m_pTrims);
  pMain->addStretch();
}

BOOL CRFloorOpeningDlg::OnInitDialog() {
  CRPropPage::OnInitDialog();
  if (m_openings.empty()) return TRUE;
  const CObArray all = AsArray(m_openings);
  const CRFloorOpening& f = *m_openings.front();
  const int nHeader = f.nGetHeaderMode();
  // The mode serves as an index into two buttons, so any other value leaves both unchecked. The
  // variant below is guarded in the same way.
  if (nHeader == 0 || nHeader == 1) m_pHeader[nHeader]->setChecked(true);
  if (bAllAgree(kItemWidth, all, 0)) m_pWidth->vSetValue(f.dGetWidth(), 1);
  if (bAllAgree(kItemLength, all, 0)) m_pLength->vSetValue(f.dGetLength(), 1);
  if (bAllAgree(kItemVariant, all, 0) && (f.nGetVariant() == 0 || f.nGetVariant() == 1))
    m_pVariant[f.nGetVariant()]->setChecked(true);
  // An empty optional stands for openings that disagree; OnOK writes the box back only if
  // Determined yields a value.
  dlgutil::vShowShared(m_pTrims, bAllAgree(kItemTrims, all, 0) ? std::optional<bool>(f.bTrimsTrusses()) : std::nullopt);
  return TRUE;
}

// Reads the sizes once and applies them to every opening. A size that can't be read, or a radio
// pair with no button checked, leaves that property of each opening alone.
void CRFloorOpeningDlg::OnOK() {
  double dWidth = 0;
  double dLength = 0;
  const bool bWidth = m_pWidth->bGetValue(dWidth);
  const bool bLength = m_pLength->bGetValue(dLength);
  CVogDoc* pDoc = m_openings.empty() ? nullptr : pDocOf(*m_openings.front());
  for (CRFloorOpening* o : m_openings) {
    for (int i = 0; i < 2; ++i)
      if (m_pHeader[i]->isChecked()) o->vSetHeaderMode(i);
    // An opening of no size would trim nothing: a zero size is left as it was.
    if (bWidth && dWidth != 0) o->vSetWidth(dWidth);
    if (bLength && dLength != 0) o->vSetLength(dLength);
    for (int i = 0; i < 2; ++i)
      if (m_pVariant[i]->isChecked()) {
        o->vSetVariant(i);
        // The chosen variant is also stored among the document's common values, in the document of
        // the first opening.
        if (pDoc) pDoc->vSetCommonShort(kCommonShortFloorOpeningVariant, static_cast<short>(i));
      }
    if (const std::optional<bool> b = dlgutil::Determined(m_pTrims)) o->bSetTrimsTrusses(*b);
    // Comes after all the setters, so that the outline is built from the new size and variant.
    o->vBuildOutline();
  }
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- the load page

CRFloorOpeningLoadDlg::CRFloorOpeningLoadDlg(std::vector<CRFloorOpening*>& openings)
    : CRPropPage(kTemplate),
      m_openings(openings),
      m_pLoadsOn(dlgutil::pCheckBox(this, kIdLoadsOn, IDS_FLOOR_OPENING_LOADS_ON, "Loads on the floor beam")),
      m_pEdit{dlgutil::pNumberField(this, kIdOffset1, PS_UREAL), dlgutil::pNumberField(this, kIdLoad1Of1, PS_REAL),
              dlgutil::pNumberField(this, kIdLoad2Of1, PS_REAL), dlgutil::pNumberField(this, kIdOffset2, PS_UREAL),
              dlgutil::pNumberField(this, kIdLoad1Of2, PS_REAL), dlgutil::pNumberField(this, kIdLoad2Of2, PS_REAL)},
      m_pSame(dlgutil::pCheckBox(this, kIdSame, IDS_FLOOR_OPENING_SAME, "S2 as S1")),
      m_pCorner{new QRadioButton(this), new QRadioButton(this), new QRadioButton(this), new QRadioButton(this)},
      m_pCalc{new QPushButton(Text(IDS_FLOOR_OPENING_CALC, "Calculate..."), this),
              new QPushButton(Text(IDS_FLOOR_OPENING_CALC, "Calculate..."), this)} {
  vSetCaption(FromQ(Text(IDS_FLOOR_OPENING_LOAD_PAGE, "Loads")));
  vSetDlgCtrlId(m_pCalc[0], kIdCalc1);
  vSetDlgCtrlId(m_pCalc[1], kIdCalc2);
  connect(m_pCalc[0], &QAbstractButton::clicked, this, [this] { vCalculate(0); });
  connect(m_pCalc[1], &QAbstractButton::clicked, this, [this] { vCalculate(1); });
  auto* pMain = new QVBoxLayout(this);
  pMain->addWidget(m_pLoadsOn);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_OFFSET, "Distance from the corner:"), this), 1, 0);
  pGrid->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_LOAD_1, "First load:"), this), 2, 0);
  pGrid->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_LOAD_2, "Second load:"), this), 3, 0);
  pGrid->addWidget(new QLabel("S1", this), 0, 1);
  pGrid->addWidget(new QLabel("S2", this), 0, 2);
  // The index runs down S1 and then down S2: field 4 lands in row 2, column 2, the first load of
  // S2.
  for (int i = 0; i < 6; ++i) pGrid->addWidget(m_pEdit[i], 1 + i % 3, 1 + i / 3);
  pGrid->addWidget(m_pCalc[0], 4, 1);
  pGrid->addWidget(m_pCalc[1], 4, 2);
  pMain->addLayout(pGrid);
  pMain->addWidget(m_pSame);
  auto* pCorners = new QGroupBox(Text(IDS_FLOOR_OPENING_CORNER, "Load corner"), this);
  auto* pCornerRow = new QHBoxLayout(pCorners);
  auto* pGroup = new QButtonGroup(this);
  for (int i = 0; i < 4; ++i) {
    m_pCorner[i]->setText(QString::number(kCornerOfButton[i]));
    // The ids run on from kIdCorner3 in the order of kCornerOfButton, so the buttons read 3, 1, 2,
    // 4 from the first id to the last.
    vSetDlgCtrlId(m_pCorner[i], kIdCorner3 + i);
    pGroup->addButton(m_pCorner[i]);
    pCornerRow->addWidget(m_pCorner[i]);
  }
  pMain->addWidget(pCorners);
  pMain->addStretch();
  // The clicked signal comes from the user and not from setChecked, so OnInitDialog has to call
  // vUpdateControls itself.
  connect(m_pLoadsOn, &QCheckBox::clicked, this, [this] { vUpdateControls(); });
  connect(m_pSame, &QCheckBox::clicked, this, [this] { vUpdateControls(); });
  // Only the S1 fields are connected, since S2 follows S1 and not the reverse. The signal comes on
  // Enter or loss of focus, so S2 is not rewritten at each keystroke.
  for (int i = 0; i < 3; ++i) connect(m_pEdit[i], &QLineEdit::editingFinished, this, [this] { vUpdateControls(); });
}

BOOL CRFloorOpeningLoadDlg::OnInitDialog() {
  CRPropPage::OnInitDialog();
  if (m_openings.empty()) return TRUE;
  const CObArray all = AsArray(m_openings);
  CRFloorOpening& f = *m_openings.front();
  dlgutil::vShowShared(m_pLoadsOn,
                       bAllAgree(kItemLoadsOn, all, 0) ? std::optional<bool>(f.bGetInfillLoad()) : std::nullopt);
  const int nItems[3] = {kItemOffset, kItemLoad1, kItemLoad2};
  bool bAll = true;
  for (int i = 0; i < 6; ++i) {
    if (bAllAgree(nItems[i % 3], all, i / 3))
      m_pEdit[i]->vSetValue(*pFieldOf(f, i), 1);
    else
      bAll = false;
  }
  // The box starts checked only if all six values agree across the openings and each S1 value
  // equals its S2 value exactly. One field left blank by disagreement is enough to leave it
  // unchecked.
  bool bSame = bAll;
  for (int i = 0; i < 3 && bSame; ++i) bSame = *pFieldOf(f, i) == *pFieldOf(f, i + 3);
  m_pSame->setChecked(bSame);
  vUpdateControls();
  if (bAllAgree(kItemCorner, all, 0))
    for (int i = 0; i < 4; ++i)
      if (kCornerOfButton[i] == f.m_nLoadCorner) m_pCorner[i]->setChecked(true);
  return TRUE;
}

// Brings the enabled states and the S2 copies in line with the two check boxes. A partly checked
// loads box counts as off here, so the fields stay locked until the user decides it.
void CRFloorOpeningLoadDlg::vUpdateControls() {
  const bool bOn = m_pLoadsOn->checkState() == Qt::Checked;
  const bool bSame = m_pSame->isChecked();
  for (int i = 0; i < 3; ++i) m_pEdit[i]->setEnabled(bOn);
  m_pCalc[0]->setEnabled(bOn);
  m_pSame->setEnabled(bOn);
  for (QRadioButton* p : m_pCorner) p->setEnabled(bOn);
  for (int i = 3; i < 6; ++i) m_pEdit[i]->setEnabled(bOn && !bSame);
  m_pCalc[1]->setEnabled(bOn && !bSame);
  // The copy runs even while the loads are off. An S1 field without a readable number blanks its
  // S2 partner, so no old S2 value stays behind.
  if (bSame)
    for (int i = 0; i < 3; ++i) {
      double d = 0;
      if (m_pEdit[i]->bGetValue(d))
        m_pEdit[i + 3]->vSetValue(d, 1);
      else
        m_pEdit[i + 3]->vSetText(CString(), 1);
    }
}

// Runs the calculator on the first opening and puts its results into the load fields of the given
// side: side 0 fills fields 1 and 2, side 1 fields 4 and 5. The loads reach the openings only
// through OnOK, whereas the calculator's inputs are already in the first opening when DoModal
// returns and are passed on to the others here.
void CRFloorOpeningLoadDlg::vCalculate(int nSide) {
  if (m_openings.empty()) return;
  CRFloorOpening& f = *m_openings.front();
  CRFloorOpeningCalcLoad dlg(&f, nSide, this);
  if (dlg.DoModal() != IDOK) return;
  m_pEdit[nSide * 3 + 1]->vSetValue(dlg.m_dResult[0], 1);
  m_pEdit[nSide * 3 + 2]->vSetValue(dlg.m_dResult[1], 1);
  const bool bSame = nSide == 0 && m_pSame->isChecked();
  // With S2 following S1, the span of side 0 has to serve side 1 as well, in the first opening
  // here and in the others within the loop.
  if (bSame) f.m_dSpan[1] = f.m_dSpan[0];
  for (CRFloorOpening* o : m_openings) {
    if (o == &f) continue;
    o->m_dAreaLoad1 = f.m_dAreaLoad1;
    o->m_dAreaLoad2 = f.m_dAreaLoad2;
    o->m_dSideLength = f.m_dSideLength;
    o->m_dSpan[nSide] = f.m_dSpan[nSide];
    if (bSame) o->m_dSpan[1] = f.m_dSpan[0];
  }
  // Setting the fields from code doesn't raise editingFinished, so the copy to S2 is asked for
  // directly.
  vUpdateControls();
}

void CRFloorOpeningLoadDlg::OnOK() {
  const std::optional<bool> bOn = dlgutil::Determined(m_pLoadsOn);
  CVogDoc* pDoc = m_openings.empty() ? nullptr : pDocOf(*m_openings.front());
  if (bOn && pDoc) pDoc->vSetCommonShort(kCommonShortOpeningInfillLoad, *bOn ? 1 : 0);
  // Corners are numbered from 1, so 0 can mean that no button is checked and each opening keeps
  // its own corner.
  int nCorner = 0;
  for (int i = 0; i < 4; ++i)
    if (m_pCorner[i]->isChecked()) nCorner = kCornerOfButton[i];
  for (CRFloorOpening* o : m_openings) {
    if (bOn && *bOn != o->bGetInfillLoad()) {
      // The reset is called on both sides of the change, once under the old setting and once under
      // the new one. The corner below is changed in the same way.
      o->vResetLoadTruss();
      o->vSetInfillLoad(*bOn);
      o->vResetLoadTruss();
    }
    for (int i = 0; i < 6; ++i) {
      double d = 0;
      // A field that gives no number leaves this value as it is in every opening, which is how
      // differing values survive an OK.
      if (!m_pEdit[i]->bGetValue(d)) continue;
      double* pField = pFieldOf(*o, i);
      if (std::fabs(d - *pField) > kLoadTolerance) o->vResetLoadTruss();
      *pField = d;
    }
    if (nCorner != 0 && nCorner != o->m_nLoadCorner) {
      o->vResetLoadTruss();
      o->m_nLoadCorner = nCorner;
      o->vResetLoadTruss();
    }
  }
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- the calculation

CRFloorOpeningCalcLoad::CRFloorOpeningCalcLoad(CRFloorOpening* pOpening, int nSide, QWidget* pParent)
    : CRDialog(kTemplate, pParent), m_pOpening(pOpening), m_nSide(nSide & 1) {
  // The side was masked to 0 or 1 in the initialiser list, which keeps it a valid index into the
  // two spans.
  setWindowTitle(Text(IDS_FLOOR_OPENING_CALC_CAPTION, "Loads from area loads"));
  auto* pGrid = new QGridLayout;
  const UINT nLabels[4] = {IDS_FLOOR_OPENING_AREA_LOAD_1, IDS_FLOOR_OPENING_AREA_LOAD_2, IDS_FLOOR_OPENING_SIDE_LENGTH,
                           IDS_FLOOR_OPENING_SPAN};
  const char* pszLabels[4] = {"First area load:", "Second area load:", "Side length:", "Span:"};
  const int nIds[4] = {kIdAreaLoad1, kIdAreaLoad2, kIdSideLength, kIdSpan};
  for (int i = 0; i < 4; ++i) {
    m_pInput[i] = new QLineEdit(this);
    vSetDlgCtrlId(m_pInput[i], nIds[i]);
    pGrid->addWidget(new QLabel(Text(nLabels[i], pszLabels[i]), this), i, 0);
    pGrid->addWidget(m_pInput[i], i, 1);
    // Every edit recalculates at once, so the read-only results follow the typing.
    connect(m_pInput[i], &QLineEdit::textChanged, this, [this] { vRecalculate(); });
  }
  pGrid->addWidget(new QLabel(Text(IDS_FLOOR_OPENING_RESULTS, "Loads:"), this), 4, 0);
  for (int i = 0; i < 2; ++i) {
    m_pResult[i] = new QLineEdit(this);
    m_pResult[i]->setReadOnly(true);
    vSetDlgCtrlId(m_pResult[i], i == 0 ? kIdResult1 : kIdResult2);
    pGrid->addWidget(m_pResult[i], 4 + i, 1);
  }
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addLayout(pOkCancelRow());
}

BOOL CRFloorOpeningCalcLoad::OnInitDialog() {
  CRDialog::OnInitDialog();
  if (m_pOpening) {
    const double values[4] = {m_pOpening->m_dAreaLoad1, m_pOpening->m_dAreaLoad2, m_pOpening->m_dSideLength,
                              m_pOpening->m_dSpan[m_nSide]};
    for (int i = 0; i < 4; ++i) {
      // Without the blocker each setText would trigger a recalculation while later fields are
      // still empty; the single call after the loop does it once.
      const QSignalBlocker quiet(m_pInput[i]);
      m_pInput[i]->setText(Number(values[i]));
    }
  }
  vRecalculate();
  return TRUE;
}

// Both loads use the same side length and span and differ only in their area load. An empty field
// counts as 0, and atof stops at the first character it can't use, so "12x" counts as 12. The
// results stay in m_dResult, where vCalculate picks them up after the dialog closes.
void CRFloorOpeningCalcLoad::vRecalculate() {
  double v[4];
  for (int i = 0; i < 4; ++i) v[i] = std::atof(m_pInput[i]->text().toUtf8().constData());
  m_dResult[0] = CRFloorOpening::dLoadValue(v[0], v[2], v[3]);
  m_dResult[1] = CRFloorOpening::dLoadValue(v[1], v[2], v[3]);
  for (int i = 0; i < 2; ++i) m_pResult[i]->setText(Number(m_dResult[i]));
}

void CRFloorOpeningCalcLoad::OnOK() {
  vRecalculate();
  if (m_pOpening) {
    double v[4];
    for (int i = 0; i < 4; ++i) v[i] = std::atof(m_pInput[i]->text().toUtf8().constData());
    m_pOpening->m_dAreaLoad1 = v[0];
    m_pOpening->m_dAreaLoad2 = v[1];
    m_pOpening->m_dSideLength = v[2];
    // Only the span is kept per side; the area loads and the side length are shared, so
    // calculating one side changes what the other side's calculation starts from.
    m_pOpening->m_dSpan[m_nSide] = v[3];
  }
  CRDialog::OnOK();
}

// ---------------------------------------------------------------- the sheet

CROpeningSheet::CROpeningSheet(QWidget* pParent)
    : CRPropertySheet(FromQ(Text(IDS_FLOOR_OPENING_CAPTION, "Floor opening")), pParent),
      m_page1(m_openings),
      m_page2(m_openings) {
  // At this point the list is still empty, so the page constructors must not look at the openings.
  vSetLastPageVariable(&g_nLastPage);
}

int CROpeningSheet::DoModal() {
  // The pages are added on the first run only, so a second DoModal on the same sheet doesn't add
  // them twice.
  if (GetPageCount() == 0) {
    AddPage(&m_page1);
    AddPage(&m_page2);
  }
  return CRPropertySheet::DoModal();
}

// Objects that are not floor openings are skipped. Returns false without showing the sheet if none
// remain, and also if the user doesn't confirm with OK.
bool CRFloorOpeningPropertySheet::bEditFloorOpenings(CObArray& openings) {
  CROpeningSheet sheet(QApplication::activeWindow());
  for (CObject* o : openings)
    if (auto* p = dynamic_cast<CRFloorOpening*>(o)) sheet.m_openings.push_back(p);
  if (sheet.m_openings.empty()) return false;
  return sheet.DoModal() == IDOK;
}
