/*
 * Two preference pages edit settings held by reference, so nothing changes until OK writes the
 * controls back. A number field that yields no value, or a combo without a selection, leaves its
 * setting as it was; the names are written even when empty. The hoist line page only stores its
 * values. The roving page also compares the point loads and the spacing with their former values
 * and, on a real change, has the trusses with time cases designed anew, the hoist loads
 * distributed and the time cases rebuilt, in that order.
 */
#include "dialogs/hoist_prefs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/hoist_load_strings.h"
#include "dialogs/number_fields.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/time_case.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/colour_btn.h"
#include "widgets/combos.h"
#include "widgets/control_utils.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Load values show with this many decimals at most (the unit rounds them).
constexpr int kLoadDecimals = 3;
constexpr int kShareDecimals = 3;
constexpr int kLengthDecimals = 1;

// The field shows the value converted to the project's load unit.
void vShowLoad(CVogDoc& doc, CParsedEdit* p, double d) {
  // The unit goes in first, since the value is converted by it when it is shown.
  p->vSetUnit(doc.pGetUnit(), 0);
  p->vSetValue(d, kLoadDecimals);
}

}  // namespace

// ---------------------------------------------------------------- hoist lines

CRHoistLoadPref::CRHoistLoadPref(CVogDoc& doc, CRHoistLineSettings& settings)
    : CRPropPage(kTemplate, 0),
      m_doc(doc),
      m_settings(settings),
      m_pThickness(new CRLineThick(this)),
      m_pKind(new QComboBox(this)),
      m_pName(new QLineEdit(this)),
      m_pTextAlong(new QComboBox(this)),
      m_pTextAcross(new QComboBox(this)),
      m_pFont(new CFontComboBox(this)),
      m_pColour(new CColorBtn(this)),
      m_pOwnColour(new QCheckBox(Text(dlgstr::kOwnColour, "Own colour"), this)) {
  vSetCaption(FromQ(Text(hoiststr::kCaption, "Hoist load")));
  auto* pLineType = new CRLineType(this);
  vSetDlgCtrlId(pLineType, kIdLineType);
  auto* pEdit = dlgutil::pEditorButton(this, kIdEditLineTypes);
  vSetDlgCtrlId(m_pThickness, kIdThickness);
  vSetDlgCtrlId(m_pKind, kIdKind);
  vSetDlgCtrlId(m_pName, kIdName);
  vSetDlgCtrlId(m_pTextAlong, kIdTextAlong);
  vSetDlgCtrlId(m_pTextAcross, kIdTextAcross);
  vSetDlgCtrlId(m_pFont, kIdFont);
  vSetDlgCtrlId(m_pColour, kIdColour);
  vSetDlgCtrlId(m_pOwnColour, kIdOwnColour);
  // The created fields are not kept in members: pNumber finds them again by their control id. They
  // must therefore exist before the rows below ask for them.
  for (int nId : {kIdIntensity, kIdValue1, kIdValue2, kIdShare, kIdSpacing, kIdTextHeight})
    pNewNumberField(this, nId, PS_UREAL);

  auto* pGrid = new QGridLayout;
  dlgutil::CRFormRows row(pGrid, this);
  row(hoiststr::kName, "Name pattern:", m_pName);
  row(hoiststr::kLabelPlaces, "Label:", m_pTextAlong, m_pTextAcross);
  row(hoiststr::kKind, "Kind:", m_pKind);
  row(dlgstr::kLineType, "Line type:", pLineType, m_pThickness, pEdit);
  row(hoiststr::kIntensity, "Intensity:", pNumber(kIdIntensity));
  row(hoiststr::kPointLoads, "Point loads:", pNumber(kIdValue1), pNumber(kIdValue2));
  row(hoiststr::kShare, "Share:", pNumber(kIdShare));
  row(hoiststr::kSpacing, "Spacing:", pNumber(kIdSpacing));
  row(0, "Label height, font:", pNumber(kIdTextHeight), m_pFont);
  pGrid->addWidget(m_pOwnColour, row.nRow, 0);
  pGrid->addWidget(m_pColour, row.nRow++, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  // toggled also fires when code changes the box, but not when it is set to the state it already
  // has, which is why OnInitDialog sets the button's state itself as well.
  connect(m_pOwnColour, &QCheckBox::toggled, m_pColour, &QWidget::setEnabled);
}

CParsedEdit* CRHoistLoadPref::pNumber(int nId) const { return pGetNumberField(this, nId); }

BOOL CRHoistLoadPref::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRHoistLineSettings& s = m_settings;
  m_lineType.vAttach(this, &m_doc, kIdLineType, kIdEditLineTypes);
  m_lineType.vSetCurSel(s.nLineType);
  vShowThickness(m_pThickness, s.nThickness);
  // Cleared first so that a second initialisation would not list the kinds twice.
  m_pKind->clear();
  dlgutil::vAddCatalogueItems(m_pKind, hoiststr::kKinds, "Line load|Point loads|Line and point loads");
  // A stored kind beyond the list shows as blank, and OnOK then keeps it: with three entries, a
  // kind of 3 gives -1 and stays 3.
  m_pKind->setCurrentIndex(s.nKind < m_pKind->count() ? s.nKind : -1);
  m_pName->setText(ToQ(s.sNamePattern));
  vFillChoiceCombos(m_pTextAlong, m_pTextAcross);
  m_pTextAlong->setCurrentIndex(s.nTextAlong);
  m_pTextAcross->setCurrentIndex(s.nTextAcross);
  // The triple holds the two point loads in d1 and d2 and the intensity in d3, so the fields do
  // not follow its order. OnOK uses the same assignment.
  vShowLoad(m_doc, pNumber(kIdIntensity), s.triple.d3);
  vShowLoad(m_doc, pNumber(kIdValue1), s.triple.d1);
  vShowLoad(m_doc, pNumber(kIdValue2), s.triple.d2);
  pNumber(kIdShare)->vSetValue(s.dShare, kShareDecimals);
  pNumber(kIdSpacing)->vSetValue(s.dSpacing, kLengthDecimals);
  pNumber(kIdTextHeight)->vSetValue(s.dTextHeight, kLengthDecimals);
  m_pFont->vFillFonts();
  // The fonts must be listed before the search. A face that is not among them gives -1, which
  // shows no choice and makes OnOK keep the stored name.
  m_pFont->setCurrentIndex(m_pFont->findText(ToQ(s.sFontFace), Qt::MatchExactly));
  m_pOwnColour->setChecked(s.printColor.bGetOwnColor());
  m_pColour->m_color = s.printColor.nGetColor();
  // A new box is unchecked, so setting it to unchecked emits no signal and the colour button would
  // stay enabled without this line.
  m_pColour->setEnabled(m_pOwnColour->isChecked());
  return TRUE;
}

void CRHoistLoadPref::OnOK() {
  CRHoistLineSettings& s = m_settings;
  s.printColor.vSetOwnColor(m_pOwnColour->isChecked());
  s.printColor.vSetColor(m_pColour->m_color);
  if (m_pKind->currentIndex() >= 0) s.nKind = static_cast<short>(m_pKind->currentIndex());
  if (const int n = m_pThickness->nGetThickness(); n >= 0) s.nThickness = n;
  if (const int n = m_lineType.nGetCurSel(); n >= 0) s.nLineType = n;
  // Unlike the numbers below, the pattern is taken as it stands, so an emptied field clears it.
  s.sNamePattern = FromQ(m_pName->text());
  if (m_pTextAlong->currentIndex() >= 0) s.nTextAlong = static_cast<short>(m_pTextAlong->currentIndex());
  if (m_pTextAcross->currentIndex() >= 0) s.nTextAcross = static_cast<short>(m_pTextAcross->currentIndex());
  double d = 0;
  // d is reused for all fields and counts only when bGetValue reports success; otherwise the
  // setting keeps its old value.
  if (pNumber(kIdIntensity)->bGetValue(d)) s.triple.d3 = d;
  if (pNumber(kIdValue1)->bGetValue(d)) s.triple.d1 = d;
  if (pNumber(kIdValue2)->bGetValue(d)) s.triple.d2 = d;
  if (pNumber(kIdShare)->bGetValue(d)) s.dShare = d;
  if (pNumber(kIdSpacing)->bGetValue(d)) s.dSpacing = d;
  if (pNumber(kIdTextHeight)->bGetValue(d)) s.dTextHeight = d;
  if (m_pFont->currentIndex() >= 0) s.sFontFace = FromQ(m_pFont->currentText());
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- roving lines

CRRovingLoadPref::CRRovingLoadPref(CVogDoc& doc, CRRovingLineSettings& settings)
    : CRPropPage(kTemplate, 0), m_doc(doc), m_settings(settings), m_pName(new QLineEdit(this)) {
  vSetCaption(FromQ(Text(0, "Roving loads")));
  vSetDlgCtrlId(m_pName, kIdName);
  for (int nId : {kIdValue1, kIdValue2, kIdSpacing}) pNewNumberField(this, nId, PS_UREAL);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(hoiststr::kName, "Name:"), this), 0, 0);
  pGrid->addWidget(m_pName, 0, 1);
  pGrid->addWidget(new QLabel(Text(hoiststr::kPointLoads, "Point loads:"), this), 1, 0);
  pGrid->addWidget(pNumber(kIdValue1), 1, 1);
  pGrid->addWidget(pNumber(kIdValue2), 1, 2);
  pGrid->addWidget(new QLabel(Text(hoiststr::kSpacing, "Spacing:"), this), 2, 0);
  pGrid->addWidget(pNumber(kIdSpacing), 2, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
}

CParsedEdit* CRRovingLoadPref::pNumber(int nId) const { return pGetNumberField(this, nId); }

BOOL CRRovingLoadPref::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pName->setText(ToQ(m_settings.sName));
  // Only d1 and d2 of the triple appear on this page; OnOK leaves d3 untouched.
  vShowLoad(m_doc, pNumber(kIdValue1), m_settings.triple.d1);
  vShowLoad(m_doc, pNumber(kIdValue2), m_settings.triple.d2);
  pNumber(kIdSpacing)->vSetValue(m_settings.dSpacing, kLengthDecimals);
  return TRUE;
}

void CRRovingLoadPref::OnOK() {
  CRLoadTriple& t = m_settings.triple;
  // t refers to the live settings, so the old values must be copied before the fields overwrite
  // them.
  const CRLoadTriple before = t;
  const double dSpacingBefore = m_settings.dSpacing;
  m_settings.sName = FromQ(m_pName->text());
  double d = 0;
  if (pNumber(kIdValue1)->bGetValue(d)) t.d1 = d;
  if (pNumber(kIdValue2)->bGetValue(d)) t.d2 = d;
  if (pNumber(kIdSpacing)->bGetValue(d)) m_settings.dSpacing = d;
  // A difference below kRebuildChange is stored but starts no recalculation, which allows for
  // small shifts from showing a value rounded and reading it back. A new name alone does not count
  // as a change either.
  const bool bChanged = std::fabs(t.d1 - before.d1) >= kRebuildChange ||
                        std::fabs(t.d2 - before.d2) >= kRebuildChange ||
                        std::fabs(m_settings.dSpacing - dSpacingBefore) >= kRebuildChange;
  // The call receives only the document, so the new values must already be in the settings at this
  // point.
  if (bChanged) vRovingValuesChanged(m_doc);
  CRPropPage::OnOK();
}

void vRovingValuesChanged(CVogDoc& doc) {
  // Only trusses that use time cases lose their design; other trusses and other objects in the
  // array are passed over.
  if (CObArray* pAll = doc.pGetTrussAr())
    for (CObject* o : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->bUseTimeCases()) t->vInvalidateDesign(&doc, nullptr);
  // The load service is optional: without it the distribution is skipped, but the time cases are
  // still rebuilt. The rebuild comes last so that it follows the new distribution.
  if (auto* pLoads = TRService<CRDocLoadServices>::Get()) pLoads->vDistributeHoistLoads(doc);
  vRebuildTimeCases(doc);
}
