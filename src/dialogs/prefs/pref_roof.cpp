/*
 * Builds two preference pages, for roof defaults and for dimensioning and units, and carries their
 * values between the controls and one document. The constructors create the controls and their
 * labels but leave the values empty; OnInitDialog then fills them from the document, and OnOK
 * writes them back. Besides storing values, OnOK can have effects of its own: a changed roof angle
 * is passed into the roof-plane macros, and a changed dimension unit recalculates the dimension
 * lines and refreshes the views. vUpdateEnabling greys out fields that the check boxes rule out,
 * but OnOK stores disabled fields too.
 */
#include "dialogs/prefs/pref_roof.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <cmath>

#include "dialogs/prefs/page_helpers.h"
#include "document/doc_frames.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/units.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "roof/plane_macro.h"
#include "util/format.h"
#include "util/stringlist.h"
#include "widgets/parsed_edit.h"

namespace {

using prefpage::pNewControl;
using prefpage::pNewField;
using prefpage::QText;

// The workstation switch of the miscellaneous page (numbered setting 2/21).
constexpr short kMiscSwitchNumber = 21;
// The length converter of the project's units.
constexpr int kLengthConverter = 0;
// The dimension units: the document's display factor.
constexpr short kUnitMillimetres = 1000;
constexpr short kUnitMetres = 1;

// The catalogue's labels of a page, as many as asked for (missing ones empty).
CStringArray PageLabels(UINT nId, int nCount) {
  CStringArray texts;
  // The texts are matched by position alone: the constructors use fixed indexes into this list, so
  // an entry inserted into the string resource shifts the label of every control after it.
  vSplitString(sLoadString(nId), "|", texts);
  while (texts.GetSize() < nCount) texts.Add(CString());
  // The padding lets the constructors read up to t[13] without checking the size, even when the
  // resource string is short or empty.
  return texts;
}

// Without an installed CRDocFrameLink this does nothing, so callers must not depend on it for
// storing or recalculating anything.
void vRefreshViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

// ---------------------------------------------------------------- roof

CRPrefRoof::CRPrefRoof(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_ROOF_CAPTION));
  // Angle, base height, 17, 48, 20, the three choices, fixed height, point
  // switch, the wall macros' two pairs.
  const CStringArray t = PageLabels(IDS_PREF_ROOF_LABELS, 14);
  m_pAngle = pNewField(this, kIdAngle, PS_REAL | PS_SLOPE);
  m_pBaseHeight = pNewField(this, kIdBaseHeight, PS_REAL);
  m_pValue17 = pNewField(this, kIdValue17, PS_REAL);
  m_pValue48 = pNewField(this, kIdValue48, PS_REAL);
  m_pValue20 = pNewField(this, kIdValue20, PS_REAL);
  for (CParsedEdit* p : {m_pAngle, m_pBaseHeight, m_pValue17, m_pValue48}) p->setMaxLength(kMaxTextLength);
  // Ids and labels run in step: button 0 has id 1026 and t[5], button 2 has id 1028 and t[7]. The
  // index is also the number stored as the surface choice.
  for (int i = 0; i < 3; ++i) m_apChoice[i] = pNewControl<QRadioButton>(this, kIdChoice0 + i, t[5 + i]);
  m_pFixedHeight = pNewControl<QCheckBox>(this, kIdFixedHeight, t[8]);
  m_pPointSwitch = pNewControl<QCheckBox>(this, kIdPointSwitch, t[9]);
  m_apWallA[0] = pNewControl<QRadioButton>(this, kIdWallChoiceA0, t[10]);
  m_apWallA[1] = pNewControl<QRadioButton>(this, kIdWallChoiceA1, t[11]);
  m_apWallB[0] = pNewControl<QRadioButton>(this, kIdWallChoiceB0, t[12]);
  m_apWallB[1] = pNewControl<QRadioButton>(this, kIdWallChoiceB1, t[13]);
  // Each map ties a button's id to the number stored for it. OnInitDialog uses it to check the
  // button for a stored number, and OnOK to get the number back from the checked button.
  m_mapWallA.vAddButton(kIdWallChoiceA0, 0);
  m_mapWallA.vAddButton(kIdWallChoiceA1, 1);
  m_mapWallB.vAddButton(kIdWallChoiceB0, 0);
  m_mapWallB.vAddButton(kIdWallChoiceB1, 1);

  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(QText(t[0]), m_pAngle);
  pLayout->addRow(m_pFixedHeight);
  pLayout->addRow(QText(t[1]), m_pBaseHeight);
  pLayout->addRow(m_pPointSwitch);
  pLayout->addRow(QText(t[2]), m_pValue17);
  pLayout->addRow(QText(t[3]), m_pValue48);
  pLayout->addRow(QText(t[4]), m_pValue20);
  // Each group of radio buttons in a box of its own, so that they exclude only each other.
  auto vGroup = [this, pLayout](std::initializer_list<QRadioButton*> buttons) {
    auto* pBox = new QWidget(this);
    auto* pRow = new QHBoxLayout(pBox);
    pRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* p : buttons) {
      // Qt makes radio buttons exclusive among those with the same parent. Left on the page
      // itself, all seven would form one group, and checking a wall choice would clear the surface
      // choice.
      p->setParent(pBox);
      pRow->addWidget(p);
    }
    pLayout->addRow(pBox);
  };
  vGroup({m_apChoice[0], m_apChoice[1], m_apChoice[2]});
  vGroup({m_apWallA[0], m_apWallA[1]});
  vGroup({m_apWallB[0], m_apWallB[1]});
  connect(m_pFixedHeight, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
}

BOOL CRPrefRoof::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pPointSwitch->setChecked(m_doc.nGetCommonShort(kCommonShortAutoInput) != 0);
  m_pAngle->vSetValue(m_doc.dGetCommonDouble(kCommonRealRoofPitch), 1);
  m_pBaseHeight->vSetValue(m_doc.dGetCommonDouble(kCommonRealRoofHeight), 1);
  m_pValue17->vSetValue(m_doc.dGetCommonDouble(kCommonRealSurface17), 1);
  m_pValue48->vSetValue(m_doc.dGetCommonDouble(kCommonRealSurface48), 1);
  m_pValue20->vSetValue(m_doc.dGetCommonDouble(kCommonRealSurface20), 1);
  // A stored choice outside the buttons checks none, and OK then keeps it.
  const int nChoice = m_doc.nGetCommonShort(kCommonShortSurfaceChoice);
  for (int i = 0; i < 3; ++i) m_apChoice[i]->setChecked(i == nChoice);
  m_pFixedHeight->setChecked(m_doc.nGetCommonShort(kCommonShortFixedHeight) != 0);
  m_mapWallA.vSetChecked(this, m_doc.nGetCommonShort(kCommonShortRoofWallReference));
  m_mapWallB.vSetChecked(this, m_doc.nGetCommonShort(kCommonShortEavesOffsetByWallType));
  // Needed although the check box is connected: stateChanged is emitted only on a real change, so
  // a stored 0 on a box that is already clear would leave both dependent controls enabled.
  vUpdateEnabling();
  return TRUE;
}

// The base height and the point switch are alternatives: a fixed height enables the first and
// disables the second, and the other way round.
void CRPrefRoof::vUpdateEnabling() {
  m_pBaseHeight->setEnabled(m_pFixedHeight->isChecked());
  m_pPointSwitch->setEnabled(!m_pFixedHeight->isChecked());
}

void CRPrefRoof::OnOK() {
  // The comparison needs the old angle, so it must run before the new one is stored below. With
  // 30.0 stored, an entry of 30.05 differs by 0.05 and leaves the macros alone, though 30.05 still
  // becomes the default; an entry of 31 updates the macros as well.
  const double dAngle = m_pAngle->dGetValue();
  if (std::fabs(dAngle - m_doc.dGetCommonDouble(kCommonRealRoofPitch)) > kAngleTolerance) {
    // Every roof-plane macro of the project starts from the new angle.
    CObArray macros;
    // The array receives macro objects that belong to this method from here on; the loop deletes
    // each one after use.
    CRPlaneMacroValues::vCreateMacros(&m_doc, macros);
    for (CObject* o : macros) {
      auto* pMacro = static_cast<CRPlaneMacroBas*>(o);
      CRDoubleAr values;
      pMacro->vGetValues(values);
      // Parameter numbers start at 1 and array indexes at 0, so values[0] is tested as parameter
      // 1. Values that are not angles go back to the macro unchanged.
      for (int i = 0; i < values.GetSize(); ++i)
        if (pMacro->bIsAngleParam(i + 1, true)) values[i] = dAngle;
      // The macro is only a temporary object, so the changed values have to be set and then saved
      // before it is deleted.
      pMacro->vSetValues(values);
      pMacro->vSaveValues();
      delete pMacro;
    }
  }
  m_doc.vSetCommonDouble(kCommonRealRoofPitch, dAngle);
  m_doc.vSetCommonDouble(kCommonRealRoofHeight, m_pBaseHeight->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealSurface17, m_pValue17->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealSurface48, m_pValue48->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealSurface20, m_pValue20->dGetValue());
  m_doc.vSetCommonShort(kCommonShortFixedHeight, m_pFixedHeight->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortAutoInput, m_pPointSwitch->isChecked() ? 1 : 0);
  for (int i = 0; i < 3; ++i)
    if (m_apChoice[i]->isChecked()) {
      m_doc.vSetCommonShort(kCommonShortSurfaceChoice, i);
      break;
    }
  int nValue = 0;
  // bGetChecked returning false leaves the stored number untouched; nValue can therefore serve
  // both pairs without the first result leaking into the second.
  if (m_mapWallA.bGetChecked(this, nValue)) m_doc.vSetCommonShort(kCommonShortRoofWallReference, nValue);
  if (m_mapWallB.bGetChecked(this, nValue)) m_doc.vSetCommonShort(kCommonShortEavesOffsetByWallType, nValue);
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- miscellaneous

CRPrefMisc::CRPrefMisc(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_MISC_CAPTION));
  // Text height, leg length, distance, parallel distance, symbol size, auto
  // dimensioning, own outline, the four wall lines, workstation switch,
  // dimension unit, length unit.
  const CStringArray t = PageLabels(IDS_PREF_MISC_LABELS, 14);
  m_pTextHeight = pNewField(this, kIdTextHeight, PS_REAL);
  m_pLegLength = pNewField(this, kIdLegLength, PS_REAL);
  m_pAutoDistance = pNewField(this, kIdAutoDistance, PS_REAL);
  m_pParallelDistance = pNewField(this, kIdParallelDistance, PS_REAL);
  m_pSymbolSize = pNewField(this, kIdSymbolSize, PS_REAL);
  m_pAutoDimension = pNewControl<QCheckBox>(this, kIdAutoDimension, t[5]);
  m_pOwnOutline = pNewControl<QCheckBox>(this, kIdOwnOutline, t[6]);
  auto* pLines = new QWidget(this);
  auto* pRow = new QHBoxLayout(pLines);
  pRow->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    // These buttons get the box as their parent at once, so they exclude only each other and need
    // no moving later. Their ids run from 1067 to 1070, their labels from t[7] to t[10].
    m_apWallLine[i] = pNewControl<QRadioButton>(pLines, kIdWallLine1 + i, t[7 + i]);
    pRow->addWidget(m_apWallLine[i]);
  }
  m_pWorkstationSwitch = pNewControl<QCheckBox>(this, kIdWorkstationSwitch, t[11]);
  // Both lists stay empty until OnInitDialog fills them, because their entries and selection
  // depend on the document.
  m_pDimUnit = new QComboBox(this);
  vSetDlgCtrlId(m_pDimUnit, kIdDimUnit);
  m_pLengthUnit = new QComboBox(this);
  vSetDlgCtrlId(m_pLengthUnit, kIdLengthUnit);

  auto* pLayout = new QFormLayout(this);
  pLayout->addRow(QText(t[0]), m_pTextHeight);
  pLayout->addRow(QText(t[1]), m_pLegLength);
  pLayout->addRow(m_pAutoDimension);
  pLayout->addRow(QText(t[2]), m_pAutoDistance);
  pLayout->addRow(QText(t[3]), m_pParallelDistance);
  pLayout->addRow(m_pOwnOutline);
  pLayout->addRow(pLines);
  pLayout->addRow(QText(t[4]), m_pSymbolSize);
  pLayout->addRow(m_pWorkstationSwitch);
  pLayout->addRow(QText(t[12]), m_pDimUnit);
  pLayout->addRow(QText(t[13]), m_pLengthUnit);
  connect(m_pAutoDimension, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
  connect(m_pOwnOutline, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
}

BOOL CRPrefMisc::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pTextHeight->vSetValue(m_doc.dGetCommonDouble(kCommonRealDimTextHeight), 1);
  m_pTextHeight->vFormatText(0, 1, 1);
  m_pLegLength->vSetValue(m_doc.dGetCommonDouble(kCommonRealDimLegLength), 1);
  m_pLegLength->vFormatText(0, 1, 1);
  m_pAutoDistance->vSetValue(m_doc.dGetCommonDouble(kCommonRealWallDimDistance), 1);
  m_pParallelDistance->vSetValue(m_doc.dGetCommonDouble(kCommonRealWallDimRunTolerance), 1);
  m_pSymbolSize->vSetValue(m_doc.dGetCommonDouble(kCommonRealLeaderOffset), 1);
  m_pAutoDimension->setChecked(m_doc.nGetCommonShort(kCommonShortWallDimRuns) != 0);

  m_pDimUnit->clear();
  // Each entry carries its display factor as item data, and OnOK reads that rather than the
  // position.
  m_pDimUnit->addItem(QText(sLoadString(IDS_DIM_UNIT_MILLIMETRES)), kUnitMillimetres);
  m_pDimUnit->addItem(QText(sLoadString(IDS_DIM_UNIT_METRES)), kUnitMetres);
  // The selection does go by position, so metres must remain the second entry. A display factor of
  // 1 selects it; every other factor selects millimetres.
  m_pDimUnit->setCurrentIndex(m_doc.m_nDisplayFactor == kUnitMetres ? 1 : 0);

  m_pLengthUnit->clear();
  // Without a unit object the list stays empty and its index is -1, which makes OnOK skip the
  // length unit. The position in the list serves directly as the unit number, so the names must
  // not be sorted or filtered here.
  if (CRUnit* pUnit = m_doc.pGetUnit()) {
    CStringArray names;
    pUnit->vGetUnitNames(kLengthConverter, names);
    for (int i = 0; i < names.GetSize(); ++i) m_pLengthUnit->addItem(QText(names[i]));
    m_pLengthUnit->setCurrentIndex(pUnit->nGetUnit(kLengthConverter));
  }
  m_pWorkstationSwitch->setChecked(nGetSetting(SETTING_MISC, kMiscSwitchNumber) != 0);

  // 0 and 1 both show the first wall line; a value past the four shows none.
  const int nLine = m_doc.nGetCommonShort(kCommonShortWallDimReference);
  // Stored numbers count from 1 and buttons from 0: a stored 3 checks button 2, while a stored 5
  // gives 4, which matches no button.
  const int nButton = nLine <= 1 ? 0 : nLine - 1;
  for (int i = 0; i < 4; ++i) m_apWallLine[i]->setChecked(i == nButton);
  m_pOwnOutline->setChecked(m_doc.bGetCommonBool(kCommonBoolWallDimAtEnds) != 0);
  vUpdateEnabling();
  return TRUE;
}

// With its own outline chosen, the dimensioning takes no wall line, so the four buttons are
// disabled together; they keep their check mark, and OnOK still stores it.
void CRPrefMisc::vUpdateEnabling() {
  m_pParallelDistance->setEnabled(m_pAutoDimension->isChecked());
  for (QRadioButton* p : m_apWallLine) p->setEnabled(!m_pOwnOutline->isChecked());
}

void CRPrefMisc::OnOK() {
  m_doc.vSetCommonDouble(kCommonRealDimTextHeight, m_pTextHeight->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealDimLegLength, m_pLegLength->dGetValue());
  if (m_pDimUnit->currentIndex() >= 0) {
    const short nUnit = static_cast<short>(m_pDimUnit->currentData().toInt());
    // Only a real change of unit pays for the recalculation. The new factor goes in first, then
    // the lines are recalculated, and the views are refreshed last so that they draw the finished
    // result. The text height and leg length above are already stored by then.
    if (nUnit != m_doc.m_nDisplayFactor) {
      m_doc.m_nDisplayFactor = nUnit;
      m_doc.vRecalc(kRecalcDimensionLines);
      vRefreshViews(m_doc);
    }
  }
  // An index of -1 means that nothing is selected and must not reach vSetUnit as a unit number.
  if (CRUnit* pUnit = m_doc.pGetUnit(); pUnit && m_pLengthUnit->currentIndex() >= 0)
    pUnit->vSetUnit(kLengthConverter, m_pLengthUnit->currentIndex());
  m_doc.vSetCommonDouble(kCommonRealWallDimDistance, m_pAutoDistance->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealWallDimRunTolerance, m_pParallelDistance->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealLeaderOffset, m_pSymbolSize->dGetValue());
  m_doc.vSetCommonShort(kCommonShortWallDimRuns, m_pAutoDimension->isChecked() ? 1 : 0);
  // The same numbered setting holds the load-area command's width: a box
  // the user left as it was leaves the number as it is.
  const bool bSwitch = m_pWorkstationSwitch->isChecked();
  // The box shows only whether the number is zero. A stored 250 appears as checked and survives OK
  // if left so; clearing the box writes 0, and checking it from 0 writes 1.
  if (bSwitch != (nGetSetting(SETTING_MISC, kMiscSwitchNumber) != 0))
    vSetSetting(SETTING_MISC, kMiscSwitchNumber, bSwitch ? 1 : 0);
  m_doc.vSetCommonBool(kCommonBoolWallDimAtEnds, m_pOwnOutline->isChecked() ? 1 : 0);
  // Turns the button index back into the stored number: the third button, i = 2, stores 3. With no
  // button checked the start value stands and the first line is stored.
  int nLine = 1;
  for (int i = 0; i < 4; ++i)
    if (m_apWallLine[i]->isChecked()) {
      nLine = i + 1;
      break;
    }
  m_doc.vSetCommonShort(kCommonShortWallDimReference, nLine);
  CRPropPage::OnOK();
}
