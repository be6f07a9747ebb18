/*
 * Holds three preference pages, for metal work, bracing and battens, which load a document's
 * settings into their controls in OnInitDialog and store them in OnOK. m_bInitialised links the
 * two: a page that was never filled stores nothing, so empty controls cannot overwrite the
 * settings. The bracing and battens pages check their typed values when the user leaves or closes
 * them, and OnOK then reads the fields without checking again. Whether the project is a floor
 * project decides which bracing settings the fields stand for, and whether the battens page is
 * used at all.
 */
#include "dialogs/prefs/pref_bracing.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <cstdlib>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "dialogs/bracing_strings.h"
#include "dialogs/bracing_types_dlg.h"
#include "dialogs/prefs/page_helpers.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "truss/truss_kind.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

// Project settings of the pages.
enum : int {
  kShortMetalSwitch1 = 115,  // .. 117
};
// The design code whose types 2 and 5 carry names of their own.
constexpr int kSaCode = 15;

// A number typed into a field: digits, at most one point, a leading minus.
bool bIsNumber(const CString& sText, double& dValue) {
  const std::string s = sText.str();
  // strtod reads nothing from a blank text, and the loop below would then run over the blanks to
  // the end and accept it. This test is what refuses empty and blank fields.
  if (s.find_first_not_of(" \t") == std::string::npos) return false;
  char* pEnd = nullptr;
  dValue = std::strtod(s.c_str(), &pEnd);
  while (pEnd && (*pEnd == ' ' || *pEnd == '\t')) ++pEnd;
  // The text passes when only blanks follow the number: "12 " is taken and "12x" is not. Anything
  // strtod reads in full counts, so "1e3" passes too.
  return pEnd && *pEnd == 0;
}

// A real shown with at most the decimals, its text first written with "%f".
void vShowReal(CParsedEdit* p, double dValue, int nDecimals) {
  p->setText(QText(CString::Formatted("%f", dValue)));
  p->vSetValue(dValue, nDecimals);
}

// atof gives 0 for a text that does not begin with a number, so a field left empty is stored as 0.
double dFieldValue(const CParsedEdit* p) { return std::atof(p->sGetText().c_str()); }

}  // namespace

// ---------------------------------------------------------------- metal work

CRPrefMetalwork::CRPrefMetalwork(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_METALWORK_CAPTION));
  // Size, the three switches, the wall switch, the two distances.
  const CStringArray t = Labels(IDS_PREF_METALWORK_LABELS, 7);
  auto* pLayout = new QFormLayout(this);
  m_pSize = pNewField(this, kIdSize, PS_REAL);
  pLayout->addRow(QText(t[0]), m_pSize);
  for (int i = 0; i < 3; ++i) {
    // The three ids follow each other, as do the three settings from kShortMetalSwitch1 on, so one
    // index serves the control, its label and its setting.
    m_apSwitch[i] = pNewControl<QCheckBox>(this, kIdSwitch1 + i, t[1 + i]);
    pLayout->addRow(m_apSwitch[i]);
  }
  m_pWallSwitch = pNewControl<QCheckBox>(this, kIdWallSwitch, t[4]);
  pLayout->addRow(m_pWallSwitch);
  m_pWallDistance1 = pNewField(this, kIdWallDistance1, PS_UREAL);
  m_pWallDistance2 = pNewField(this, kIdWallDistance2, PS_UREAL);
  pLayout->addRow(QText(t[5]), m_pWallDistance1);
  pLayout->addRow(QText(t[6]), m_pWallDistance2);
  connect(m_pWallSwitch, &QCheckBox::stateChanged, this, [this](int) { vUpdateEnabling(); });
}

BOOL CRPrefMetalwork::OnInitDialog() {
  CRPropPage::OnInitDialog();
  m_pSize->setText(QText(CString::Formatted("%f", m_doc.dGetCommonDouble(kCommonRealMetalMarkTextHeight))));
  m_pSize->vFormatText(0, 1, 1);
  for (int i = 0; i < 3; ++i) m_apSwitch[i]->setChecked(m_doc.nGetCommonShort(kShortMetalSwitch1 + i) != 0);
  m_pWallSwitch->setChecked(m_doc.nGetCommonShort(kCommonShortCountStraps) != 0);
  m_pWallDistance1->vSetValue(m_doc.dGetCommonDouble(kCommonRealGableStrapSpacing), 1);
  m_pWallDistance2->vSetValue(m_doc.dGetCommonDouble(kCommonRealWallplateStrapSpacing), 1);
  // setChecked raises stateChanged only if the state really changes. A box that stays unticked
  // sends nothing, so the two distances are set to match here.
  vUpdateEnabling();
  m_bInitialised = true;
  return TRUE;
}

void CRPrefMetalwork::vUpdateEnabling() {
  m_pWallDistance1->setEnabled(m_pWallSwitch->isChecked());
  m_pWallDistance2->setEnabled(m_pWallSwitch->isChecked());
}

void CRPrefMetalwork::OnOK() {
  if (!m_bInitialised) return;
  // Takes back the formatting that OnInitDialog put on the text, because dFieldValue reads it with
  // atof.
  m_pSize->vUnformatText(1);
  m_doc.vSetCommonDouble(kCommonRealMetalMarkTextHeight, dFieldValue(m_pSize));
  for (int i = 0; i < 3; ++i) m_doc.vSetCommonShort(kShortMetalSwitch1 + i, m_apSwitch[i]->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortCountStraps, m_pWallSwitch->isChecked() ? 1 : 0);
  // The distances are stored even when the wall switch is off and their fields are disabled, so
  // they are still there when it is turned on again.
  m_doc.vSetCommonDouble(kCommonRealGableStrapSpacing, m_pWallDistance1->dGetValue());
  m_doc.vSetCommonDouble(kCommonRealWallplateStrapSpacing, m_pWallDistance2->dGetValue());
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- bracing

CRPrefBracing::CRPrefBracing(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_BRACING_CAPTION));
  // Text height, size (label 1272), second size (label 1277), strongback,
  // grade, stock length, extra percentage, UK flag, UK design, stability,
  // the two UK values, edit type.
  const CStringArray t = Labels(IDS_PREF_BRACING_LABELS, 13);
  auto* pLayout = new QFormLayout(this);
  m_pList = pNewControl<CRBracingList>(this, kIdList);
  pLayout->addRow(m_pList);
  m_pEditType = pNewControl<QPushButton>(this, kIdEditType, t[12]);
  pLayout->addRow(m_pEditType);
  m_pTextHeight = pNewField(this, kIdTextHeight, PS_REAL);
  pLayout->addRow(QText(t[0]), m_pTextHeight);
  // Puts two fields side by side in one form row. The field pointers come by reference, so the
  // call sets the members themselves, while the label comes by value and must have been created
  // before.
  auto vPair = [this, pLayout](CParsedEdit*& p1, int nId1, CParsedEdit*& p2, int nId2, QLabel* pLabel) {
    p1 = pNewField(this, nId1, PS_REAL);
    p2 = pNewField(this, nId2, PS_REAL);
    auto* pBox = new QWidget(this);
    auto* pRow = new QHBoxLayout(pBox);
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->addWidget(p1);
    pRow->addWidget(p2);
    pLayout->addRow(pLabel, pBox);
  };
  m_pLabel1 = pNewControl<QLabel>(this, kIdLabel1, t[1]);
  m_pLabel2 = pNewControl<QLabel>(this, kIdLabel2, t[2]);
  vPair(m_pSize1, kIdSize1, m_pSize2, kIdSize2, m_pLabel1);
  vPair(m_pSecond1, kIdSecond1, m_pSecond2, kIdSecond2, m_pLabel2);
  vPair(m_pStrongback1, kIdStrongback1, m_pStrongback2, kIdStrongback2, new QLabel(QText(t[3]), this));
  m_pGrade = pNewField(this, kIdGrade, PS_ALNUM);
  pLayout->addRow(QText(t[4]), m_pGrade);
  m_pStockLength = pNewField(this, kIdStockLength, PS_REAL);
  pLayout->addRow(QText(t[5]), m_pStockLength);
  m_pExtraPct = pNewField(this, kIdExtraPct, PS_REAL);
  pLayout->addRow(QText(t[6]), m_pExtraPct);
  m_pUkFlag = pNewControl<QCheckBox>(this, kIdUkFlag, t[7]);
  m_pUkDesign = pNewControl<QCheckBox>(this, kIdUkDesign, t[8]);
  m_pIntStab = pNewControl<QCheckBox>(this, kIdIntStab, t[9]);
  pLayout->addRow(m_pUkFlag);
  pLayout->addRow(m_pUkDesign);
  pLayout->addRow(m_pIntStab);
  m_pUkStep1 = pNewControl<QLineEdit>(this, kIdUkStep1);
  m_pUkStep2 = pNewControl<QLineEdit>(this, kIdUkStep2);
  pLayout->addRow(QText(t[10]), m_pUkStep1);
  pLayout->addRow(QText(t[11]), m_pUkStep2);
  connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { vUpdateEditButton(); });
  connect(m_pEditType, &QPushButton::clicked, this, [this] {
    m_pList->vEditItem();
    vUpdateEditButton();
  });
}

void CRPrefBracing::vUpdateEditButton() { m_pEditType->setEnabled(!m_pList->selectedItems().isEmpty()); }

BOOL CRPrefBracing::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRBraceSettings* pSettings = m_doc.pGetBraceSettings();
  // Without brace settings the page stays uninitialised: the value check then passes and OnOK
  // writes nothing.
  if (!pSettings) return TRUE;
  const CRBraceSettings& s = *pSettings;
  m_bFloor = m_doc.bIsFloorMode();
  const int nCode = m_doc.m_nDesignCode;
  // Decides three things together: whether the UK controls are shown, whether the two steps are
  // checked, and whether OnOK stores them.
  m_bUkLayout = bIsUkCode(nCode) && !m_bFloor;
  m_pUkStep1->setText(QText(CString::Formatted("%d", s.m_nAltBraceStep)));
  m_pUkStep2->setText(QText(CString::Formatted("%d", s.m_nChevronBraceStep)));

  // The types of the project's kind, in the list's order; a floor project
  // lists the floor types only.
  m_pList->vSetupColumns();
  m_pList->vFill(s);
  // The number of usable rows comes from a string resource and is capped at kBraceTypes, the
  // number of types there are.
  const int nPositions = std::min(kBraceTypes, std::atoi(sLoadString(IDS_BRACE_POSITIONS).c_str()));
  // Runs from the bottom up because removing a row shifts those below it, which have been dealt
  // with by then. An item taken out of the tree belongs to the caller and is deleted here.
  for (int r = m_pList->topLevelItemCount() - 1; r >= 0; --r) {
    int nType = 0;
    bool bShown = false, bEnabled = false;
    m_pList->vGetItemFlags(r, nType, bShown, bEnabled);
    if (r >= nPositions || bIsFloorBraceType(nType) != m_bFloor) {
      delete m_pList->takeTopLevelItem(r);
      continue;
    }
    if (nCode == kSaCode && (nType == 2 || nType == 5))
      m_pList->topLevelItem(r)->setText(CRBracingList::kName,
                                        QText(sLoadString(nType == 2 ? IDS_BRACE_SA_TYPE2 : IDS_BRACE_SA_TYPE5)));
  }

  vShowReal(m_pTextHeight, s.m_dTextHeight, 3);
  // The same fields stand for different settings in the two kinds of project: m_pSize1 shows
  // m_dRsnThickness for a floor and m_dBoardThickness otherwise. OnOK has to branch in the same
  // way, or values would land in the wrong setting.
  if (m_bFloor) {
    vShowReal(m_pSize1, s.m_dRsnThickness, 3);
    vShowReal(m_pSize2, s.m_dRsnWidth, 3);
    vShowReal(m_pSecond1, s.m_dRsThickness, 3);
    vShowReal(m_pSecond2, s.m_dRsWidth, 3);
    vShowReal(m_pStrongback1, s.m_dStrongbackThickness, 3);
    vShowReal(m_pStrongback2, s.m_dStrongbackWidth, 3);
    m_pGrade->setText(QText(s.m_sStrongbackGrade));
    // A floor project does not use these two. They are emptied here and disabled below, and OnOK
    // leaves their settings alone, so the stored values survive.
    m_pStockLength->clear();
    m_pExtraPct->clear();
  } else {
    vShowReal(m_pSize1, s.m_dBoardThickness, 3);
    vShowReal(m_pSize2, s.m_dBoardWidth, 3);
    vShowReal(m_pSecond1, s.m_dSteelThickness, 3);
    vShowReal(m_pSecond2, s.m_dSteelWidth, 3);
    vShowReal(m_pStockLength, s.m_dStockLength, 3);
    vShowReal(m_pExtraPct, s.m_dExtraPct, 3);
  }
  m_pUkFlag->setChecked(s.m_bUkFlag);
  m_pUkDesign->setChecked(m_doc.nGetCommonShort(kCommonShortUkDesign) != 0);
  m_pIntStab->setChecked(m_doc.bGetCommonBool(kCommonBoolIntermediateStability) != 0);
  const CString sCodeFile = m_doc.sGetCodeFilePath();
  // The box shows only if the code file sets IntStab in its Bracing section to something other
  // than 0. A hidden box has still been loaded above, so OnOK writes back the value it found.
  m_pIntStab->setVisible(!sCodeFile.IsEmpty() && nGetIniInt("Bracing", "IntStab", 0, sCodeFile.c_str()) != 0);
  m_pEditType->setEnabled(false);

  for (QWidget* p : std::initializer_list<QWidget*>{m_pUkFlag, m_pUkDesign, m_pUkStep1, m_pUkStep2})
    p->setVisible(m_bUkLayout);
  if (m_bFloor) {
    m_pLabel1->setText(QText(sLoadString(IDS_BRACE_FLOOR_LABEL1)));
    m_pLabel2->setText(QText(sLoadString(IDS_BRACE_FLOOR_LABEL2)));
    m_pStockLength->setEnabled(false);
    m_pExtraPct->setEnabled(false);
  } else {
    for (QWidget* p : std::initializer_list<QWidget*>{m_pStrongback1, m_pStrongback2, m_pGrade}) p->setVisible(false);
  }
  m_bInitialised = true;
  return TRUE;
}

// The base class is asked only once the values have passed; a bad value keeps the user on the
// page.
BOOL CRPrefBracing::OnKillActive() { return bValuesValid() && CRPropPage::OnKillActive(); }

BOOL CRPrefBracing::bCanClose() { return bValuesValid(); }

// Checks the two UK steps, and only where they are shown. Each must be a whole number from 0 to
// kUkStepMax: "2.5" fails because it differs from its integer part 2, "-1" fails the lower limit,
// and "2.0" passes and is stored as 2.
bool CRPrefBracing::bValuesValid() {
  if (m_bInitialised && m_bUkLayout)
    for (QLineEdit* p : {m_pUkStep1, m_pUkStep2}) {
      const CString sText = CText(p->text());
      double d = 0;
      if (bIsNumber(sText, d) && d == static_cast<int>(d) && d >= 0 && d <= kUkStepMax) continue;
      CString sMessage;
      sMessage.Format(IDS_PREF_UK_STEP_RANGE, sText.c_str(), 0, kUkStepMax);
      nMessageBoxText(sMessage, MB_OK | MB_ICONWARNING);
      // Stops at the first bad field and puts the cursor there, so the user gets one message at a
      // time.
      p->setFocus();
      return false;
    }
  return true;
}

void CRPrefBracing::OnOK() {
  if (!m_bInitialised) return;
  // The settings are fetched again instead of being kept from OnInitDialog, and a null pointer
  // ends the method before anything is stored.
  CRBraceSettings* pSettings = m_doc.pGetBraceSettings();
  if (!pSettings) return;
  CRBraceSettings& s = *pSettings;
  s.m_dTextHeight = dFieldValue(m_pTextHeight);
  if (m_bFloor) {
    s.vSetRsnSize(dFieldValue(m_pSize1), dFieldValue(m_pSize2));
    s.vSetRsSize(dFieldValue(m_pSecond1), dFieldValue(m_pSecond2));
    s.vSetStrongbackSize(dFieldValue(m_pStrongback1), dFieldValue(m_pStrongback2), m_pGrade->sGetText());
  } else {
    s.vSetBoardSize(dFieldValue(m_pSize1), dFieldValue(m_pSize2));
    s.m_dStockLength = dFieldValue(m_pStockLength);
    s.vSetExtraPct(dFieldValue(m_pExtraPct));
    s.vSetSteelSize(dFieldValue(m_pSecond1), dFieldValue(m_pSecond2));
  }
  // The UK values only where the page showed them (their range was checked on leaving it).
  if (m_bUkLayout) {
    s.vSetAltBraceStep(std::atoi(CText(m_pUkStep1->text()).c_str()));
    s.vSetChevronBraceStep(std::atoi(CText(m_pUkStep2->text()).c_str()));
    s.m_bUkFlag = m_pUkFlag->isChecked();
    m_doc.vSetCommonShort(kCommonShortUkDesign, m_pUkDesign->isChecked() ? 1 : 0);
  }
  // The list holds only the rows that OnInitDialog left in it, those of the project's own kind.
  m_pList->vStore(s);
  m_doc.vSetCommonBool(kCommonBoolIntermediateStability, m_pIntStab->isChecked() ? 1 : 0);
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- battens

CRPrefBattens::CRPrefBattens(CVogDoc& doc) : CRPropPage(kTemplate, 0), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_BATTENS_CAPTION));
  auto* pLayout = new QFormLayout(this);
  m_pGrid = pNewControl<CGSpread>(this, kIdGrid);
  m_pPicture = pNewControl<QLabel>(this, kIdPicture);
  pLayout->addRow(m_pGrid);
  pLayout->addRow(m_pPicture);
}

BOOL CRPrefBattens::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // The array counts from 0 but grid columns and rows count from 1. Column 1 holds the row's name
  // and column c the value c - 2, so row 1, column 2 shows m_adValue[0] of record 0.
  CGSpreadCol cols[1 + kValues];
  cols[0] = {0.23f, 0, 0};
  for (int c = 1; c <= kValues; ++c) cols[c] = {0.105f, kSpreadNumEditRight, 12};
  m_pGrid->vSetMaxRows(kRecords);
  m_pGrid->vSetupColumns(cols, 1 + kValues, sLoadString(IDS_BATTENS_HEADERS), TRUE);
  for (int n = 1; n <= kRecords; ++n) {
    m_pGrid->Model().vSetText(1, n, sLoadString(IDS_BATTEN_ROW1 + static_cast<UINT>(n - 1)));
    m_pGrid->Model().vSetLock(1, n, true);
    // A missing record shows zeros in its row. OnOK skips it, so those zeros are stored nowhere.
    const CRBattenData* pRecord = m_doc.pGetBattenData(n - 1);
    for (int c = 2; c <= 1 + kValues; ++c)
      m_pGrid->Model().vSetText(c, n, CString::Formatted("%.0f", pRecord ? pRecord->m_adValue[c - 2] : 0.0));
    // Column 7 shows m_adValue[5]. The value -1 there locks the cell, so the user cannot type over
    // it and OnOK stores -1 again.
    m_pGrid->Model().vSetLock(7, n, pRecord && pRecord->m_adValue[5] == -1);
  }
  const bool bFloor = m_doc.bIsFloorMode();
  // The grid is filled for a floor project too but kept hidden, and both the check and OnOK pass
  // over it.
  m_pGrid->setVisible(!bFloor);
  m_pPicture->setVisible(!bFloor);
  m_bInitialised = true;
  return TRUE;
}

BOOL CRPrefBattens::OnKillActive() { return bValuesValid() && CRPropPage::OnKillActive(); }

BOOL CRPrefBattens::bCanClose() { return bValuesValid(); }

// Goes through the cells row by row and stops at the first that is not a number. There is no range
// to keep, so negative values pass, which the -1 of a locked cell needs.
bool CRPrefBattens::bValuesValid() {
  if (m_bInitialised && !m_doc.bIsFloorMode())
    for (int n = 1; n <= kRecords; ++n)
      for (int c = 2; c <= 1 + kValues; ++c) {
        double d = 0;
        const CString sText = m_pGrid->sGetCellText(c, n);
        if (bIsNumber(sText, d)) continue;
        CString sMessage;
        // The message names the cell by its row's name and its column's heading, joined by a
        // comma.
        sMessage.Format(IDS_PREF_VALUE_NOT_NUMBER, sText.c_str(),
                        (m_pGrid->sGetCellText(1, n) + ", " + m_pGrid->Model().sGetText(c, kSpreadHeaderRow)).c_str());
        nMessageBoxText(sMessage, MB_OK | MB_ICONWARNING);
        return false;
      }
  return true;
}

void CRPrefBattens::OnOK() {
  // For a floor project nothing is stored and the base class is not called either.
  if (!m_bInitialised || m_doc.bIsFloorMode()) return;
  for (int n = 1; n <= kRecords; ++n) {
    CRBattenData* pRecord = m_doc.pGetBattenData(n - 1);
    if (!pRecord) continue;
    for (int c = 2; c <= 1 + kValues; ++c) pRecord->m_adValue[c - 2] = m_pGrid->dGetCellDouble(c, n);
  }
  CRPropPage::OnOK();
}
