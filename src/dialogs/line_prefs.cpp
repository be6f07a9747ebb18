/*
 * Two preference pages load a settings object into their controls and write it back on OK, using
 * shared helpers for radio pairs, the line row and the font list. The constructors create the
 * controls, give them their ids and lay them out; OnInitDialog then fills them, and OnOK reads
 * them into the referenced settings. A list without a selection or a number that cannot be read
 * leaves its setting as it was, whereas check boxes, radio pairs and plain texts are stored as
 * they stand. The module-line page also renumbers the document's module lines once its settings
 * are stored.
 */
#include "dialogs/line_prefs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/number_fields.h"
#include "document/vogdoc.h"
#include "platform/qt/ddx.h"
#include "widgets/combos.h"
#include "widgets/control_utils.h"
#include "widgets/controls.h"
#include "widgets/line_pickers.h"
#include "widgets/parsed_edit.h"

using dlgutil::FromQ;
using dlgutil::Text;
using dlgutil::ToQ;

namespace {

// Lengths and angles show with one decimal.
constexpr int kLinePrefDecimals = 1;
// The mark-style list: this string holds the count, the texts follow it.
constexpr UINT kIdsMarkStyleCount = 65162;

// A pair of radio buttons in a group of their own; the first is returned.
QRadioButton* pRadioPair(QWidget* pPage, int nId, const QString& sFirst, const QString& sSecond, QGridLayout* pGrid,
                         int nRow) {
  auto* pFirst = new QRadioButton(sFirst, pPage);
  auto* pSecond = new QRadioButton(sSecond, pPage);
  // Only the first button gets a control id. The second is reached through the group, as
  // vSetRadioPair does.
  vSetDlgCtrlId(pFirst, nId);
  // Radio buttons with the same parent exclude one another by default. The module-line page has
  // three pairs on one parent, so without separate groups a choice in one pair would clear the
  // others.
  auto* pGroup = new QButtonGroup(pPage);
  pGroup->addButton(pFirst);
  pGroup->addButton(pSecond);
  pGrid->addWidget(pFirst, nRow, 1);
  pGrid->addWidget(pSecond, nRow, 2);
  return pFirst;
}

// Both buttons are set because Qt does not let setChecked(false) clear the checked button of an
// exclusive group. With bFirst false, a checked first button is cleared only when the loop checks
// the second.
void vSetRadioPair(QRadioButton* pFirst, bool bFirst) {
  pFirst->setChecked(bFirst);
  for (QAbstractButton* b : pFirst->group()->buttons())
    if (b != pFirst) b->setChecked(!bFirst);
}

// The line type and thickness row and the button of the line-type editor.
void vAddLineRow(QWidget* pPage, QGridLayout* pGrid, int nRow, CRLineThick* pThickness) {
  // The ids come from CRModuleLinePref, but the section page uses this row too and attaches its
  // picker with its own constants. Both classes must keep the same three values: 1188, 1579 and
  // 1113.
  auto* pLineType = new CRLineType(pPage);
  vSetDlgCtrlId(pLineType, CRModuleLinePref::kIdLineType);
  auto* pEdit = dlgutil::pEditorButton(pPage, CRModuleLinePref::kIdEditLineTypes);
  vSetDlgCtrlId(pThickness, CRModuleLinePref::kIdThickness);
  pGrid->addWidget(new QLabel(Text(dlgstr::kLineType, "Line type:"), pPage), nRow, 0);
  pGrid->addWidget(pLineType, nRow, 1);
  pGrid->addWidget(pThickness, nRow, 2);
  pGrid->addWidget(pEdit, nRow, 3);
}

void vShowFont(CFontComboBox* pFont, const CString& sName) {
  // The list has to be filled before the search. A font that is not in it gives index -1, so
  // nothing is selected and OnOK keeps the stored name.
  pFont->vFillFonts();
  pFont->setCurrentIndex(pFont->findText(ToQ(sName), Qt::MatchExactly));
}

}  // namespace

// The first box is bit 1 and the second bit 2, so a checked second box alone gives 0 | 2 = 2, and
// both give 1 | 2 = 3.
int nEndsFromBoxes(bool bFirst, bool bSecond) { return (bFirst ? 1 : 0) | (bSecond ? 2 : 0); }

void vEndsToBoxes(int nEnds, bool& bFirst, bool& bSecond) {
  // The range test must come before the bit tests: 5 has bit 1 set and would otherwise check the
  // first box, and -1 would check both. Both outputs are written in every case, so the caller need
  // not clear them.
  const bool bKnown = nEnds >= 1 && nEnds <= 3;
  bFirst = bKnown && (nEnds & 1) != 0;
  bSecond = bKnown && (nEnds & 2) != 0;
}

// ---------------------------------------------------------------- module lines

CRModuleLinePref::CRModuleLinePref(CVogDoc& doc, CRModuleLineSettings& settings)
    : CRPropPage(kTemplate, 0),
      m_doc(doc),
      m_settings(settings),
      m_pThickness(new CRLineThick(this)),
      m_pFont(new CFontComboBox(this)),
      m_pAutoLabel(new QCheckBox(Text(0, "Label the lines automatically"), this)),
      m_pEnds{new QCheckBox(Text(0, "Left end"), this), new QCheckBox(Text(0, "Right end"), this),
              new QCheckBox(Text(0, "Upper end"), this), new QCheckBox(Text(0, "Lower end"), this)},
      m_pMainLetters(nullptr),
      m_pMainAscending(nullptr),
      m_pCrossAscending(nullptr),
      m_pFirstLetter(new QLineEdit(this)),
      m_pFirstNumber(new QLineEdit(this)) {
  vSetCaption(FromQ(Text(0, "Module lines")));
  vSetDlgCtrlId(m_pAutoLabel, kIdAutoLabel);
  vSetDlgCtrlId(m_pFont, kIdFont);
  // Same order as m_pEnds: entries 0 and 1 belong to the main direction, 2 and 3 to the cross
  // direction. OnInitDialog and OnOK rely on these positions.
  const int ends[4] = {kIdMainLeft, kIdMainRight, kIdCrossUpper, kIdCrossLower};
  for (int i = 0; i < 4; ++i) vSetDlgCtrlId(m_pEnds[i], ends[i]);
  vSetDlgCtrlId(m_pFirstLetter, kIdFirstLetter);
  vSetDlgCtrlId(m_pFirstNumber, kIdFirstNumber);
  // The number fields have no members of their own. They must be created here before pNumber can
  // look them up by id for the layout below.
  pNewNumberField(this, kIdTextHeight, PS_UREAL);
  pNewNumberField(this, kIdMainAngle, PS_REAL);

  auto* pGrid = new QGridLayout;
  // r is the current grid row; the last widget placed in a row advances it with r++. A new row
  // must do the same, or the next one lands on top of it.
  int r = 0;
  pGrid->addWidget(m_pAutoLabel, r++, 0, 1, 3);
  pGrid->addWidget(new QLabel(Text(dlgstr::kTextHeight, "Text height:"), this), r, 0);
  pGrid->addWidget(pNumber(kIdTextHeight), r, 1);
  pGrid->addWidget(m_pFont, r++, 2);
  pGrid->addWidget(new QLabel(Text(0, "Main direction, bubbles:"), this), r, 0);
  pGrid->addWidget(m_pEnds[0], r, 1);
  pGrid->addWidget(m_pEnds[1], r++, 2);
  pGrid->addWidget(new QLabel(Text(0, "Cross direction, bubbles:"), this), r, 0);
  pGrid->addWidget(m_pEnds[2], r, 1);
  pGrid->addWidget(m_pEnds[3], r++, 2);
  pGrid->addWidget(new QLabel(Text(0, "Main direction angle:"), this), r, 0);
  pGrid->addWidget(pNumber(kIdMainAngle), r++, 1);
  pGrid->addWidget(new QLabel(Text(0, "Main direction labels:"), this), r, 0);
  // The radio members stay null until their row is built, so nothing before this point may use
  // them.
  m_pMainLetters = pRadioPair(this, kIdMainLetters, Text(0, "Letters"), Text(0, "Numbers"), pGrid, r++);
  vAddLineRow(this, pGrid, r++, m_pThickness);
  pGrid->addWidget(new QLabel(Text(0, "Main direction order:"), this), r, 0);
  m_pMainAscending = pRadioPair(this, kIdMainAscending, Text(0, "Ascending"), Text(0, "Descending"), pGrid, r++);
  pGrid->addWidget(new QLabel(Text(0, "Cross direction order:"), this), r, 0);
  m_pCrossAscending = pRadioPair(this, kIdCrossAscending, Text(0, "Ascending"), Text(0, "Descending"), pGrid, r++);
  pGrid->addWidget(new QLabel(Text(0, "First letter, first number:"), this), r, 0);
  pGrid->addWidget(m_pFirstLetter, r, 1);
  pGrid->addWidget(m_pFirstNumber, r++, 2);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
}

CParsedEdit* CRModuleLinePref::pNumber(int nId) const { return pGetNumberField(this, nId); }

BOOL CRModuleLinePref::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRModuleLineSettings& s = m_settings;
  m_pAutoLabel->setChecked(s.bAutoLabel != FALSE);
  pNumber(kIdTextHeight)->vSetValue(s.dTextHeight, kLinePrefDecimals);
  vShowFont(m_pFont, s.sFontName);
  bool a = false;
  bool b = false;
  // a and b are reused for both directions, so the main boxes must be set before the second call
  // overwrites them.
  vEndsToBoxes(s.nMainLabelEnds, a, b);
  m_pEnds[0]->setChecked(a);
  m_pEnds[1]->setChecked(b);
  vEndsToBoxes(s.nCrossLabelEnds, a, b);
  m_pEnds[2]->setChecked(a);
  m_pEnds[3]->setChecked(b);
  pNumber(kIdMainAngle)->vSetValue(s.dMainAngle, kLinePrefDecimals);
  vSetRadioPair(m_pMainLetters, s.bMainLetters != FALSE);
  // The picker is attached to its list before an entry is selected in it.
  m_lineType.vAttach(this, &m_doc, kIdLineType, kIdEditLineTypes);
  m_lineType.vSetCurSel(s.nLineType);
  vShowThickness(m_pThickness, s.nThickness);
  vSetRadioPair(m_pMainAscending, s.bMainAscending != FALSE);
  vSetRadioPair(m_pCrossAscending, s.bCrossAscending != FALSE);
  m_pFirstLetter->setText(ToQ(s.sFirstLetter));
  m_pFirstNumber->setText(ToQ(s.sFirstNumber));
  return TRUE;
}

// Writes straight into the referenced settings, field by field, so there is no separate copy to
// discard once this has begun.
void CRModuleLinePref::OnOK() {
  CRModuleLineSettings& s = m_settings;
  s.bAutoLabel = m_pAutoLabel->isChecked() ? TRUE : FALSE;
  double d = 0;
  // d is shared by the number fields and used only when bGetValue succeeds, so a failed read
  // cannot carry the previous field's number into this setting.
  if (pNumber(kIdTextHeight)->bGetValue(d)) s.dTextHeight = d;
  if (m_pFont->currentIndex() >= 0) s.sFontName = FromQ(m_pFont->currentText());
  s.nMainLabelEnds = nEndsFromBoxes(m_pEnds[0]->isChecked(), m_pEnds[1]->isChecked());
  s.nCrossLabelEnds = nEndsFromBoxes(m_pEnds[2]->isChecked(), m_pEnds[3]->isChecked());
  if (pNumber(kIdMainAngle)->bGetValue(d)) s.dMainAngle = d;
  s.bMainLetters = m_pMainLetters->isChecked() ? TRUE : FALSE;
  // 0 is a valid choice and is stored; only a negative answer, meaning no selection, keeps the old
  // line type.
  if (const int n = m_lineType.nGetCurSel(); n >= 0) s.nLineType = n;
  if (const int n = m_pThickness->nGetThickness(); n >= 0) s.nThickness = n;
  s.bMainAscending = m_pMainAscending->isChecked() ? TRUE : FALSE;
  s.bCrossAscending = m_pCrossAscending->isChecked() ? TRUE : FALSE;
  s.sFirstLetter = FromQ(m_pFirstLetter->text());
  s.sFirstNumber = FromQ(m_pFirstNumber->text());
  // The call gets only the document, not the settings, so it has to follow the assignments above
  // for the new labels to follow the new values.
  vRenumberModuleLines(m_doc);
  CRPropPage::OnOK();
}

// ---------------------------------------------------------------- roof sections

CRSectionLinePref::CRSectionLinePref(CVogDoc& doc, CRRoofSectionSettings& settings)
    : CRPropPage(kTemplate, 0),
      m_doc(doc),
      m_settings(settings),
      m_pThickness(new CRLineThick(this)),
      m_pFont(new CFontComboBox(this)),
      m_pMarkStyle(new QComboBox(this)),
      m_pUpper(new QCheckBox(Text(0, "Upper limit"), this)),
      m_pLower(new QCheckBox(Text(0, "Lower limit"), this)),
      m_pName(new QLineEdit(this)) {
  vSetCaption(FromQ(Text(0, "Sections")));
  vSetDlgCtrlId(m_pFont, kIdFont);
  vSetDlgCtrlId(m_pMarkStyle, kIdMarkStyle);
  vSetDlgCtrlId(m_pUpper, kIdUpper);
  vSetDlgCtrlId(m_pLower, kIdLower);
  vSetDlgCtrlId(m_pName, kIdName);
  for (int nId : {kIdTextHeight, kIdMarkSize}) pNewNumberField(this, nId, PS_UREAL);
  for (int nId : {kIdUpperLimit, kIdLowerLimit}) pNewNumberField(this, nId, PS_REAL);

  auto* pGrid = new QGridLayout;
  int r = 0;
  pGrid->addWidget(new QLabel(Text(0, "Name:"), this), r, 0);
  pGrid->addWidget(m_pName, r++, 1);
  vAddLineRow(this, pGrid, r++, m_pThickness);
  pGrid->addWidget(new QLabel(Text(dlgstr::kTextHeight, "Text height:"), this), r, 0);
  pGrid->addWidget(pNumber(kIdTextHeight), r, 1);
  pGrid->addWidget(m_pFont, r++, 2);
  pGrid->addWidget(new QLabel(Text(0, "Marks, size:"), this), r, 0);
  pGrid->addWidget(m_pMarkStyle, r, 1);
  pGrid->addWidget(pNumber(kIdMarkSize), r++, 2);
  pGrid->addWidget(m_pUpper, r, 0);
  pGrid->addWidget(pNumber(kIdUpperLimit), r++, 1);
  pGrid->addWidget(m_pLower, r, 0);
  pGrid->addWidget(pNumber(kIdLowerLimit), r++, 1);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addStretch();
  // Either switch refreshes both fields, since vEnableLimitFields reads the two boxes afresh and
  // needs no argument.
  connect(m_pUpper, &QCheckBox::toggled, this, [this] { vEnableLimitFields(); });
  connect(m_pLower, &QCheckBox::toggled, this, [this] { vEnableLimitFields(); });
}

CParsedEdit* CRSectionLinePref::pNumber(int nId) const { return pGetNumberField(this, nId); }

// Changes only whether the fields can be edited. Their numbers stay, so switching a limit off and
// on again brings back the same height.
void CRSectionLinePref::vEnableLimitFields() {
  pNumber(kIdUpperLimit)->setEnabled(m_pUpper->isChecked());
  pNumber(kIdLowerLimit)->setEnabled(m_pLower->isChecked());
}

BOOL CRSectionLinePref::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRRoofSectionSettings& s = m_settings;
  m_lineType.vAttach(this, &m_doc, kIdLineType, kIdEditLineTypes);
  m_lineType.vSetCurSel(s.nLineType);
  vShowThickness(m_pThickness, s.nThickness);
  pNumber(kIdTextHeight)->vSetValue(s.dTextHeight, kLinePrefDecimals);
  vShowFont(m_pFont, s.sFontName);
  // Emptied first, so that initialising the page again does not list the styles twice.
  m_pMarkStyle->clear();
  // A text that is not a number converts to 0, which leaves the list empty. With a count of 3 the
  // loop reads strings 65163, 65164 and 65165.
  const int nStyles = Text(kIdsMarkStyleCount, "3").toInt();
  for (int i = 1; i <= nStyles; ++i) m_pMarkStyle->addItem(Text(kIdsMarkStyleCount + static_cast<UINT>(i), "Style"));
  // The stored style counts from 0, so style 0 shows string 65163. With three styles a stored 3 is
  // out of range and gives -1, and OnOK then leaves that 3 untouched unless the user picks a
  // style.
  m_pMarkStyle->setCurrentIndex(s.nMarkStyle >= 0 && s.nMarkStyle < m_pMarkStyle->count() ? s.nMarkStyle : -1);
  pNumber(kIdMarkSize)->vSetValue(s.dMarkSize, kLinePrefDecimals);
  m_pUpper->setChecked(s.bUpperLimit != 0);
  pNumber(kIdUpperLimit)->vSetValue(s.dUpperLimit, kLinePrefDecimals);
  m_pLower->setChecked(s.bLowerLimit != 0);
  pNumber(kIdLowerLimit)->vSetValue(s.dLowerLimit, kLinePrefDecimals);
  m_pName->setText(ToQ(s.sName));
  // Needed besides the toggled connections: a new box is unchecked, so loading a limit that is off
  // emits no signal and its field would stay enabled.
  vEnableLimitFields();
  return TRUE;
}

// Unlike the module-line page, this one stores settings only and triggers no renumbering; the
// document serves just the line-type picker.
void CRSectionLinePref::OnOK() {
  CRRoofSectionSettings& s = m_settings;
  if (const int n = m_lineType.nGetCurSel(); n >= 0) s.nLineType = n;
  if (const int n = m_pThickness->nGetThickness(); n >= 0) s.nThickness = n;
  double d = 0;
  if (pNumber(kIdTextHeight)->bGetValue(d)) s.dTextHeight = d;
  if (m_pFont->currentIndex() >= 0) s.sFontName = FromQ(m_pFont->currentText());
  if (m_pMarkStyle->currentIndex() >= 0) s.nMarkStyle = m_pMarkStyle->currentIndex();
  if (pNumber(kIdMarkSize)->bGetValue(d)) s.dMarkSize = d;
  s.bUpperLimit = m_pUpper->isChecked() ? 1 : 0;
  // Read whether or not the switch is on, so the height of a limit that is off is kept for later.
  if (pNumber(kIdUpperLimit)->bGetValue(d)) s.dUpperLimit = d;
  s.bLowerLimit = m_pLower->isChecked() ? 1 : 0;
  if (pNumber(kIdLowerLimit)->bGetValue(d)) s.dLowerLimit = d;
  s.sName = FromQ(m_pName->text());
  CRPropPage::OnOK();
}
