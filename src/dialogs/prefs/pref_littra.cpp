/*
 * Edits the mark formats group by group on a working copy. OnInitDialog loads every group into
 * m_aGroups, m_adWidth and m_adExtra; the grid and the width field show the one group in m_nGroup.
 * OnGroupChanged saves the shown group into the copy before it loads the next, and OnOK does the
 * same before it resets the formats and writes the copy back. m_bFilling tells the grid's change
 * handler that the page itself is writing. The infill width is shared with another page through
 * callbacks, with m_bInfillMixed marking that the kinds have no common width.
 */
#include "dialogs/prefs/pref_littra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "dialogs/prefs/page_helpers.h"
#include "dialogs/truss_steel_beam_plate_page.h"
#include "document/numbered_settings.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/truss_searches.h"
#include "model/colors.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "widgets/spread.h"

using namespace prefpage;

namespace {

// The extra values of groups 3, 4 and 10.
constexpr int kExtraGroups[3] = {3, 4, 10};
// Paired with kExtraGroups by position: group 4 is at index 1, so its extra value is common real
// 27. m_adExtra uses the same index.
constexpr int kExtraReals[3] = {21, 27, 98};
// The colour of a kind without a colour of its own.
constexpr int kDefaultColourIndex = 8;
// A group-mark distance that moves less than this keeps the group marks.
constexpr double kGroupMarkTolerance = 1.0;
// The group whose rows 2 and 3 are not shown.
constexpr int kGroupWithHiddenRows = 4;
// The commands whose last truss type the formats remember.
constexpr UINT kLastTypeCommands[3] = {0, ID_PLACE_FLOOR_TRUSS, ID_PLACE_WALL_PANEL};

// Tries entry numbers 0 to 31; one floor kind is enough for the group to be listed in floor mode.
bool bHasFloorKind(int nGroup) {
  for (int e = 0; e < 32; ++e)
    if (bIsFloorType(static_cast<short>(nGroup), static_cast<short>(e))) return true;
  return false;
}

}  // namespace

CRPrefLittra::CRPrefLittra(CVogDoc& doc) : CRPrefNoApply(kTemplate), m_doc(doc) {
  vSetCaption(sLoadString(IDS_PREF_LITTRA_CAPTION));
  // Group, width, extra, label size, along, across, group marks, count,
  // distance, prefix, link matching, 69, 152, copy colours.
  const CStringArray t = Labels(IDS_PREF_LITTRA_LABELS, 15);
  auto* pLayout = new QFormLayout(this);
  m_pGroup = pNewControl<QComboBox>(this, kIdGroup);
  pLayout->addRow(QText(t[0]), m_pGroup);
  m_pGrid = pNewControl<CGSpread>(this, kIdGrid);
  pLayout->addRow(m_pGrid);
  m_pCopyColours = pNewControl<QPushButton>(this, kIdCopyColours, t[13]);
  pLayout->addRow(m_pCopyColours);
  m_pSteelBeamPlates = pNewControl<QLabel>(this, kIdSteelBeamPlates);
  // The target "#" leads nowhere; it only makes the text a link, so that linkActivated is sent and
  // opens the sheet.
  m_pSteelBeamPlates->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(QText(t[14])));
  m_pSteelBeamPlates->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  pLayout->addRow(m_pSteelBeamPlates);
  connect(m_pSteelBeamPlates, &QLabel::linkActivated, this, [this](const QString&) { OnSteelBeamPlates(); });
  m_pWidth = pNewField(this, kIdWidth, PS_REAL);
  pLayout->addRow(QText(t[1]), m_pWidth);
  m_pExtraLabel = pNewControl<QLabel>(this, kIdExtraLabel, t[2]);
  m_pExtra = pNewField(this, kIdExtra, PS_REAL);
  pLayout->addRow(m_pExtraLabel, m_pExtra);
  m_pLabelSize = pNewField(this, kIdLabelSize, PS_REAL);
  pLayout->addRow(QText(t[3]), m_pLabelSize);
  m_pAlong = pNewControl<QComboBox>(this, kIdAlong);
  m_pAcross = pNewControl<QComboBox>(this, kIdAcross);
  pLayout->addRow(QText(t[4]), m_pAlong);
  pLayout->addRow(QText(t[5]), m_pAcross);
  m_pGroupMarks = pNewControl<QCheckBox>(this, kIdGroupMarks, t[6]);
  pLayout->addRow(m_pGroupMarks);
  m_pGroupMarkCount = pNewField(this, kIdGroupMarkCount, PS_DIGITS);
  m_pGroupMarkDistance = pNewField(this, kIdGroupMarkDistance, PS_UREAL);
  pLayout->addRow(QText(t[7]), m_pGroupMarkCount);
  pLayout->addRow(QText(t[8]), m_pGroupMarkDistance);
  m_pPrefix = pNewControl<QLineEdit>(this, kIdPrefix);
  pLayout->addRow(QText(t[9]), m_pPrefix);
  m_pLinkMatching = pNewControl<QCheckBox>(this, kIdLinkMatching, t[10]);
  m_pCheck69 = pNewControl<QCheckBox>(this, kIdCheck69, t[11]);
  m_pCheck152 = pNewControl<QCheckBox>(this, kIdCheck152, t[12]);
  pLayout->addRow(m_pLinkMatching);
  pLayout->addRow(m_pCheck69);
  pLayout->addRow(m_pCheck152);
  // This signal also comes when code changes the index, so filling the list needs a signal
  // blocker. The clicked signals below come from the user only, which is why OnInitDialog calls
  // OnGroupMarks itself.
  connect(m_pGroup, &QComboBox::currentIndexChanged, this, [this](int) { OnGroupChanged(); });
  connect(m_pGroupMarks, &QCheckBox::clicked, this, [this](bool) { OnGroupMarks(); });
  // The view counts rows from 0 and the page from 1. Without a current cell, -1 is passed, which
  // OnCopyColours turns away.
  connect(m_pCopyColours, &QPushButton::clicked, this,
          [this] { OnCopyColours(m_pGrid->currentIndex().isValid() ? m_pGrid->currentIndex().row() + 1 : -1); });
  connect(&m_pGrid->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            // While the page fills the grid, its own writes must not count as colour changes or
            // append rows.
            if (m_bFilling) return;
            for (int r = topLeft.row() + 1; r <= bottomRight.row() + 1; ++r)
              for (int c = topLeft.column() + 1; c <= bottomRight.column() + 1; ++c) {
                if (c == kColOwnColour) {
                  m_bColoursChanged = true;
                  vLockColourColumn(r);
                } else if (c == kColColour) {
                  m_bColoursChanged = true;
                }
                // Runs for a change in any column, so text pasted or typed into the blank last row
                // makes a new blank row below it.
                vAddRowIfLast(r);
              }
          });
}

// Position of the group's extra value in m_adExtra, or -1 for a group without one, whose extra
// field is hidden.
int CRPrefLittra::nExtraSlot(int nGroup) {
  for (int i = 0; i < 3; ++i)
    if (kExtraGroups[i] == nGroup) return i;
  return -1;
}

BOOL CRPrefLittra::OnInitDialog() {
  CRPrefNoApply::OnInitDialog();
  m_pAlong->clear();
  for (UINT n : {IDS_CHOICE_LEFT, IDS_CHOICE_BOTH, IDS_CHOICE_RIGHT}) m_pAlong->addItem(QText(sLoadString(n)));
  m_pAcross->clear();
  for (UINT n = IDS_CHOICE_ABOVE; n < IDS_CHOICE_ABOVE + 3; ++n) m_pAcross->addItem(QText(sLoadString(n)));

  CRFormats* pFormats = m_doc.pGetFormats();
  const bool bFloor = m_doc.bIsFloorMode();
  {
    // Adding the first item to an empty list selects it and would call OnGroupChanged before the
    // working copy is loaded.
    const QSignalBlocker block(m_pGroup);
    m_pGroup->clear();
    for (int g = 0; g < kGroups; ++g) {
      if (bFloor && !bHasFloorKind(g)) continue;
      // The group number goes along as item data, because in floor mode skipped groups make the
      // list index smaller than the group number.
      m_pGroup->addItem(QText(sLoadString(IDS_LITTRA_GROUP_FIRST + static_cast<UINT>(g))), g);
    }
  }
  // Loads every group, including those not listed in floor mode: OnOK resets the formats and
  // writes all groups from this copy, so a group left out here would lose its entries.
  for (int g = 0; g < kGroups; ++g) {
    m_aGroups[g].clear();
    const short nGroup = static_cast<short>(g);
    for (int e = 0; pFormats && e < pFormats->nGetGroupSize(nGroup); ++e) {
      const short nEntry = static_cast<short>(e);
      Entry entry;
      entry.sName = pFormats->sGetName(nGroup, nEntry);
      entry.sPattern = pFormats->sGetPattern(nGroup, nEntry);
      entry.sStart = pFormats->sGetStart(nGroup, nEntry);
      entry.bShown = pFormats->bShowMark(nGroup, nEntry);
      entry.bActive = pFormats->bIsActive(nGroup, nEntry);
      entry.bOwnColour = pFormats->bHasOwnColor(nGroup, nEntry);
      entry.colour = pFormats->nGetColor(nGroup, nEntry);
      m_aGroups[g].push_back(entry);
    }
    m_adWidth[g] = m_doc.dGetCommonDouble(CRFormats::nGetRealSetting(g));
  }
  // The kinds are compared with entry 0. When they agree, entry 0's width replaces the common
  // setting read above; when they don't, the width field stays empty for this group.
  m_bInfillMixed = false;
  const int nInfill = pFormats ? pFormats->nGetGroupSize(kInfillGroup) : 0;
  for (int e = 1; e < nInfill; ++e)
    if (std::fabs(pFormats->dGetReal(static_cast<short>(e)) - pFormats->dGetReal(0)) >= kWidthTolerance)
      m_bInfillMixed = true;
  if (!m_bInfillMixed && nInfill > 0) m_adWidth[kInfillGroup] = pFormats->dGetReal(0);
  for (int i = 0; i < 3; ++i) m_adExtra[i] = m_doc.dGetCommonDouble(kExtraReals[i]);

  static const CGSpreadCol cols[7] = {{0.28f, kSpreadEditLeft, 40},
                                      {0.12f, kSpreadEditLeft, 20},
                                      {0.11f, kSpreadEditLeft, 10},
                                      {0.12f, 0, 0},
                                      {0.11f, 0, 0},
                                      {0.14f, 0, 0},
                                      {0.11f, kSpreadEditLeft, 12}};
  m_pGrid->vSetMaxRows(1);
  m_pGrid->vSetupColumns(cols, 7, sLoadString(IDS_LITTRA_HEADERS), TRUE);
  for (int c : {kColShown, kColActive, kColOwnColour}) m_pGrid->vSetCheckColumn(c, FALSE);

  // No group is shown yet, so OnGroupChanged must neither save the grid's present rows into a
  // group nor take the first group as already loaded.
  m_nGroup = -1;
  m_pGroup->setCurrentIndex(m_pGroup->count() > 0 ? 0 : -1);
  // Called directly because setCurrentIndex sends no signal when index 0 is already selected. If
  // the signal did come, this second call returns at once, as the group is the same.
  OnGroupChanged();

  m_pAlong->setCurrentIndex(m_doc.nGetCommonShort(kCommonShortMarkAlong));
  m_pAcross->setCurrentIndex(m_doc.nGetCommonShort(kCommonShortMarkAcross));
  m_pLabelSize->vSetValue(m_doc.dGetCommonDouble(kCommonRealMarkTextHeight), 1);
  m_pGroupMarks->setChecked(m_doc.nGetCommonShort(kCommonShortGroupMarksOn) != 0);
  m_pGroupMarkCount->setText(QText(CString::Formatted("%d", m_doc.nGetCommonShort(kCommonShortGroupMarkCount))));
  m_pGroupMarkDistance->vSetValue(m_doc.dGetCommonDouble(kCommonRealGroupMarkReach), 1);
  m_pPrefix->setText(QText(m_doc.sGetCommonString(kCommonTextGirderPrefix)));
  m_pLinkMatching->setChecked(m_doc.nGetCommonShort(kCommonShortSharedMarks) != 0);
  m_pCheck69->setChecked(m_doc.nGetCommonShort(kCommonShortCapitalSuffixes) != 0);
  m_pCheck152->setChecked(m_doc.nGetCommonShort(kCommonShortMatchNewTrusses) != 0);
  m_bInitialised = true;
  // Comes after the project's widths are loaded, so that a width handed over by the infill page
  // replaces them.
  vTakeInfillWidth();
  OnGroupMarks();
  // Cleared last, so that nothing done while opening counts as a colour change in OnOK.
  m_bColoursChanged = false;
  return TRUE;
}

// Makes the start value suit the pattern's counter, '%' for numbers and '&' for letters. A start
// of the other sort is converted by its place in the alphabet: "c" under '%' becomes "3", and "3"
// under '&' becomes "c". What cannot be converted becomes "1" or "a", as "B7" does under '%'. A
// pattern without a counter leaves the start as it is.
CString CRPrefLittra::sFixStartValue(const CString& sPattern, const CString& sStart) {
  const std::string p = sPattern.str();
  const auto nNumber = p.find('%');
  const auto nLetter = p.find('&');
  // The counter that comes first decides. A missing one is npos, the largest value, so it compares
  // as later than one that is present.
  const int nKind = nNumber == std::string::npos && nLetter == std::string::npos ? 0 : nNumber < nLetter ? 1 : 2;
  const std::string s = sStart.str();
  // False for an empty text too, so an empty start value gets the default of its kind. The bytes
  // are taken as unsigned because the character tests do not accept negative values.
  auto bAll = [&s](int (*fn)(int)) {
    if (s.empty()) return false;
    for (unsigned char ch : s)
      if (!fn(ch)) return false;
    return true;
  };
  if (nKind == 1 && !bAll(&isdigit)) {
    // 'a' is code 97, so taking away 96 gives 1 for "a" or "A" and 26 for "z".
    if (s.size() == 1 && std::isalpha(static_cast<unsigned char>(s[0])))
      return CString::Formatted("%d", std::tolower(static_cast<unsigned char>(s[0])) - 96);
    return "1";
  }
  if (nKind == 2 && !bAll(&isalpha)) {
    const int n = bAll(&isdigit) && s.size() < 9 ? std::atoi(s.c_str()) : 0;
    if (std::isalpha(n + 96) && n + 96 <= 'z') return CString::Formatted("%c", n + 96);
    return "a";
  }
  return sStart;
}

void CRPrefLittra::vFixStartValue(int nRow) {
  const CString sFixed =
      sFixStartValue(m_pGrid->sGetCellText(kColPattern, nRow), m_pGrid->sGetCellText(kColStart, nRow));
  if (sFixed != m_pGrid->sGetCellText(kColStart, nRow)) m_pGrid->Model().vSetText(kColStart, nRow, sFixed);
}

// A negative row means all rows. The colour cell can be edited only while the row's own-colour
// check is set.
void CRPrefLittra::vLockColourColumn(int nRow) {
  const int nFirst = nRow < 0 ? 1 : nRow;
  const int nLast = nRow < 0 ? m_pGrid->Model().nGetMaxRows() : nRow;
  for (int r = nFirst; r <= nLast; ++r)
    m_pGrid->Model().vSetLock(kColColour, r, m_pGrid->nGetCellInt(kColOwnColour, r) == 0);
}

// Keeps one blank row at the end for a new kind. Only the text columns are looked at, since the
// check columns of a blank row are already set by OnGroupChanged.
void CRPrefLittra::vAddRowIfLast(int nRow) {
  if (nRow != m_pGrid->Model().nGetMaxRows()) return;
  for (int c = kColName; c <= kColStart; ++c)
    if (!m_pGrid->sGetCellText(c, nRow).IsEmpty()) {
      m_pGrid->vSetMaxRows(nRow + 1);
      return;
    }
}

void CRPrefLittra::vSaveGroupRows() {
  if (m_nGroup < 0) return;
  std::vector<Entry>& entries = m_aGroups[m_nGroup];
  entries.clear();
  for (int r = 1; r <= m_pGrid->Model().nGetMaxRows(); ++r) {
    // A row without a name is dropped, which covers the blank last row and is also how an added
    // kind is deleted. Later rows move up: names in rows 1, 2 and 4 become entries 0, 1 and 2.
    if (m_pGrid->sGetCellText(kColName, r).IsEmpty()) continue;
    // Must precede the reading of the start cell below, so that the corrected value is saved.
    vFixStartValue(r);
    Entry e;
    e.sName = m_pGrid->sGetCellText(kColName, r);
    e.sPattern = m_pGrid->sGetCellText(kColPattern, r);
    e.sStart = m_pGrid->sGetCellText(kColStart, r);
    e.bShown = m_pGrid->nGetCellInt(kColShown, r) != 0;
    e.bActive = m_pGrid->nGetCellInt(kColActive, r) != 0;
    e.bOwnColour = m_pGrid->nGetCellInt(kColOwnColour, r) != 0;
    // The cell holds the colour as a decimal number, the form in which OnGroupChanged writes it;
    // an empty cell gives 0.
    e.colour = static_cast<COLORREF>(std::strtoul(m_pGrid->sGetCellText(kColColour, r).c_str(), nullptr, 10));
    entries.push_back(e);
  }
}

// Order matters: the old group is saved while m_nGroup still names it and the controls still show
// it, and m_nGroup moves on only after the new group is filled in.
void CRPrefLittra::OnGroupChanged() {
  if (m_pGroup->currentIndex() < 0) return;
  const int nGroup = m_pGroup->currentData().toInt();
  if (nGroup == m_nGroup) return;
  if (m_nGroup >= 0) {
    vSaveGroupRows();
    // An empty field keeps the width held so far and, for the infill group, the mixed state. Any
    // typed width ends that state, and OnOK then gives it to all infill kinds.
    if (!m_pWidth->sGetText().IsEmpty()) {
      m_adWidth[m_nGroup] = std::atof(m_pWidth->sGetText().c_str());
      if (m_nGroup == kInfillGroup) m_bInfillMixed = false;
    }
    if (const int i = nExtraSlot(m_nGroup); i >= 0) m_adExtra[i] = std::atof(m_pExtra->sGetText().c_str());
  }
  m_bFilling = true;
  const std::vector<Entry>& entries = m_aGroups[nGroup];
  // One row more than there are entries: the blank row for a new kind.
  const int nRows = static_cast<int>(entries.size()) + 1;
  // Going through 0 rows drops the old group's rows before the new ones are made.
  m_pGrid->vSetMaxRows(0);
  m_pGrid->vSetMaxRows(nRows);
  const bool bFloor = m_doc.bIsFloorMode();
  for (int r = 1; r <= nRows; ++r) {
    m_pGrid->setRowHidden(r - 1, false);
    for (int c = kColName; c <= kColColour; ++c) m_pGrid->Model().vSetLock(c, r, false);
    // The blank row starts as shown, active and without a colour of its own, so a new kind needs
    // only its texts.
    if (r > static_cast<int>(entries.size())) {
      m_pGrid->vSetCheck(kColShown, r, 1);
      m_pGrid->vSetCheck(kColActive, r, 1);
      m_pGrid->vSetCheck(kColOwnColour, r, 0);
      continue;
    }
    const Entry& e = entries[static_cast<size_t>(r - 1)];
    m_pGrid->Model().vSetText(kColName, r, e.sName);
    m_pGrid->Model().vSetText(kColPattern, r, e.sPattern);
    m_pGrid->Model().vSetText(kColStart, r, e.sStart);
    m_pGrid->vSetCheck(kColShown, r, e.bShown ? 1 : 0);
    m_pGrid->vSetCheck(kColActive, r, e.bActive ? 1 : 0);
    m_pGrid->vSetCheck(kColOwnColour, r, e.bOwnColour ? 1 : 0);
    // A kind without its own colour shows the default one. Saving the rows puts that number into
    // the copy, but the flag stays off, so it is not taken for an own colour.
    const COLORREF colour = e.bOwnColour ? e.colour : nGetColor(kDefaultColourIndex, false, 100);
    m_pGrid->Model().vSetText(kColColour, r, CString::Formatted("%lu", static_cast<unsigned long>(colour)));
    // Names of the built-in kinds are fixed, which also keeps them from being deleted by emptying
    // the name. With a default size of 3, row 4 is the first with a free name.
    if (r <= CRFormats::nDefaultGroupSize(nGroup)) m_pGrid->Model().vSetLock(kColName, r, true);
    // Hidden rows stay in the grid, so vSaveGroupRows still reads them and the entry numbers of
    // the others do not shift.
    if (bFloor && !bIsFloorType(static_cast<short>(nGroup), static_cast<short>(r - 1)))
      m_pGrid->setRowHidden(r - 1, true);
    if (nGroup == kGroupWithHiddenRows && (r == 2 || r == 3)) m_pGrid->setRowHidden(r - 1, true);
  }
  // An empty field stands for widths that differ; showing a number would make the next save apply
  // it to all kinds.
  if (nGroup == kInfillGroup && m_bInfillMixed)
    m_pWidth->clear();
  else
    m_pWidth->vSetValue(m_adWidth[nGroup], 1);
  const int nExtra = nExtraSlot(nGroup);
  if (nExtra >= 0) m_pExtra->vSetValue(m_adExtra[nExtra], 1);
  m_pExtra->setVisible(nExtra >= 0);
  m_pExtraLabel->setVisible(nExtra >= 0);
  m_pSteelBeamPlates->setVisible(nGroup == kSteelBeamGroup);
  m_nGroup = nGroup;
  vLockColourColumn(-1);
  m_bFilling = false;
}

void CRPrefLittra::OnCopyColours(int nRow) {
  const int nRows = m_pGrid->Model().nGetMaxRows();
  // The last row is the blank one and can be neither source nor target: with 5 rows, 1 to 4 are
  // accepted.
  if (nRow < 1 || nRow >= nRows) return;
  const CString sOwn = m_pGrid->sGetCellText(kColOwnColour, nRow);
  const CString sColour = m_pGrid->sGetCellText(kColColour, nRow);
  // Keeps the change handler quiet during the copying; the changed flag and the colour locks,
  // which it would have seen to, are therefore set once after the loop.
  m_bFilling = true;
  for (int r = 1; r < nRows; ++r) {
    m_pGrid->Model().vSetText(kColOwnColour, r, sOwn);
    m_pGrid->Model().vSetText(kColColour, r, sColour);
  }
  m_bFilling = false;
  m_bColoursChanged = true;
  vLockColourColumn(-1);
}

// Counterpart of vGetInfillWidth. While the infill group is shown, the width field holds the valid
// value, so it is set there; otherwise the working copy is. Without a handed-over width nothing
// changes.
void CRPrefLittra::vTakeInfillWidth() {
  bool bUniform = false;
  double dWidth = 0;
  if (!m_getInfillWidth || !m_getInfillWidth(bUniform, dWidth)) return;
  m_bInfillMixed = !bUniform;
  if (bUniform) {
    if (m_nGroup == kInfillGroup)
      m_pWidth->vSetValue(dWidth, 2);
    else
      m_adWidth[kInfillGroup] = dWidth;
  } else if (m_nGroup == kInfillGroup) {
    // Needed only for the shown group; for another, OnGroupChanged empties the field when the
    // infill group is next chosen.
    m_pWidth->clear();
  }
}

void CRPrefLittra::OnGroupMarks() {
  m_pGroupMarkCount->setEnabled(m_pGroupMarks->isChecked());
  m_pGroupMarkDistance->setEnabled(m_pGroupMarks->isChecked());
}

// An empty or unreadable count reads as 0 and so becomes the minimum as well. Both OnKillActive
// and OnOK call this before they go on.
void CRPrefLittra::OnGroupMarkCountLeft() {
  if (std::atoi(m_pGroupMarkCount->sGetText().c_str()) < kMinGroupMarkCount)
    m_pGroupMarkCount->setText(QText(CString::Formatted("%d", kMinGroupMarkCount)));
}

// The sheet gets the document's own plate object, which is not part of this page's working copy.
// Nothing opens when the document has no such plate.
void CRPrefLittra::OnSteelBeamPlates() {
  auto* pPlate = m_doc.m_pData->m_SteelBeamPlate.pAs<CRSteelBeamPlate>();
  if (!pPlate) return;
  CRPropPrefSheet sheet(CString(), this);
  CRSteelBeamPlatePropPage page({pPlate});
  sheet.nAddPage(&page, 0);
  sheet.DoModal();
}

// Reads the field while the infill group is shown, because the copy is brought up to date only on
// a group change or in OnOK. For mixed widths the result is false and 0.
void CRPrefLittra::vGetInfillWidth(bool& bUniform, double& dWidth) {
  if (m_nGroup == kInfillGroup) {
    bUniform = !m_pWidth->sGetText().IsEmpty();
    dWidth = bUniform ? std::atof(m_pWidth->sGetText().c_str()) : 0;
  } else {
    bUniform = !m_bInfillMixed;
    dWidth = bUniform ? m_adWidth[kInfillGroup] : 0;
  }
}

BOOL CRPrefLittra::OnKillActive() {
  if (m_bInitialised) {
    OnGroupMarkCountLeft();
    bool bUniform = false;
    double dWidth = 0;
    vGetInfillWidth(bUniform, dWidth);
    if (m_setMarkPageWidth) m_setMarkPageWidth(bUniform, dWidth);
  }
  return CRPrefNoApply::OnKillActive();
}

// Makes trusses with the same mark alike: if only some are girders, none stays one, and if the
// plies differ, all get the fewest. Plies of 3, 2 and 3 become 2, 2 and 2. Returns whether a truss
// was changed, so that the caller recalculates only then.
bool CRPrefLittra::bMarksDisagreeFixed() {
  CRTrussAr* pTrusses = m_doc.pGetTrussAr();
  if (!pTrusses) return false;
  bool bChanged = false;
  CStringArray marks;
  vGetMarks(*pTrusses, marks);
  for (int m = 0; m < marks.GetSize(); ++m) {
    CObArray ofMark;
    vGetTrussesByMark(*pTrusses, marks[m], ofMark);
    bool bGirderDiffers = false;
    bool bPliesDiffer = false;
    int nFewest = 0;
    // The differences are found in a pass of their own before a truss is altered, because each is
    // compared with the first, which may itself be changed below.
    for (int i = 0; i < ofMark.GetSize(); ++i) {
      auto* t = static_cast<CRTruss*>(ofMark[i]);
      auto* pFirst = static_cast<CRTruss*>(ofMark[0]);
      bGirderDiffers = bGirderDiffers || t->bIsGirder() != pFirst->bIsGirder();
      bPliesDiffer = bPliesDiffer || t->m_nPlies != pFirst->m_nPlies;
      nFewest = i == 0 ? t->m_nPlies : std::min<int>(nFewest, t->m_nPlies);
    }
    for (CObject* o : ofMark) {
      auto* t = static_cast<CRTruss*>(o);
      if (bGirderDiffers && t->bIsGirder()) {
        t->vSetGirder(false);
        bChanged = true;
      }
      if (bPliesDiffer && t->m_nPlies != nFewest) {
        t->vSetPlies(nFewest, false);
        bChanged = true;
      }
    }
  }
  return bChanged;
}

// The formats are rebuilt, not patched: the shown group is saved, what the page does not edit is
// read out, the formats are reset, and then the copy and the kept values are written. The settings
// follow, and recalculation comes only where a value that needs it has changed.
void CRPrefLittra::OnOK() {
  if (!m_bInitialised) return;
  CRFormats* pFormats = m_doc.pGetFormats();
  if (!pFormats) return;
  OnGroupMarkCountLeft();
  vSaveGroupRows();
  // Shown flags before, to tell whether the views must be drawn again.
  bool bShownChanged = false;
  for (int g = 0; g < kGroups; ++g) {
    const short nGroup = static_cast<short>(g);
    for (size_t e = 0; e < m_aGroups[g].size(); ++e) {
      const short nEntry = static_cast<short>(e);
      // An entry the formats do not have yet counts as a change. The size test comes first, so
      // that only existing entries are asked for their flag.
      if (static_cast<int>(e) >= pFormats->nGetGroupSize(nGroup) ||
          pFormats->bShowMark(nGroup, nEntry) != m_aGroups[g][e].bShown)
        bShownChanged = true;
    }
  }
  // The infill kinds keep their widths and states; the remembered last types stay.
  const int nKept = pFormats->nGetGroupSize(kInfillGroup);
  std::vector<short> states;
  std::vector<double> widths;
  for (int e = 0; e < nKept; ++e) {
    states.push_back(pFormats->nGetState(static_cast<short>(e)));
    widths.push_back(pFormats->dGetReal(static_cast<short>(e)));
  }
  int anLast[3];
  for (int i = 0; i < 3; ++i) anLast[i] = pFormats->nGetLastType(kLastTypeCommands[i]);
  // Everything to be kept has to be read before this reset, and the formats' old shown flags have
  // to be compared before it too.
  pFormats->vReset(m_doc.m_nDesignCode);
  for (int i = 0; i < 3; ++i) pFormats->vSetLastType(kLastTypeCommands[i], anLast[i]);
  for (int g = 0; g < kGroups; ++g) {
    const short nGroup = static_cast<short>(g);
    for (size_t e = 0; e < m_aGroups[g].size(); ++e) {
      const short nEntry = static_cast<short>(e);
      const Entry& entry = m_aGroups[g][e];
      pFormats->vSetName(nGroup, nEntry, entry.sName);
      pFormats->vSetPattern(nGroup, nEntry, entry.sPattern);
      pFormats->vSetStart(nGroup, nEntry, entry.sStart);
      pFormats->vSetShowMark(nGroup, nEntry, entry.bShown);
      pFormats->vSetActive(nGroup, nEntry, entry.bActive);
      pFormats->vSetOwnColor(nGroup, nEntry, entry.bOwnColour);
      pFormats->vSetColor(nGroup, nEntry, entry.colour);
      if (g == kInfillGroup) pFormats->vAddGroup5Values(nEntry, &m_doc);
    }
  }
  // The group may have grown or shrunk through added or deleted rows, so only entry numbers
  // present both before and after get their state and width back.
  const int nInfill = std::min<int>(nKept, pFormats->nGetGroupSize(kInfillGroup));
  for (int e = 0; e < nInfill; ++e) {
    pFormats->vSetState(static_cast<short>(e), states[static_cast<size_t>(e)]);
    pFormats->vSetReal(static_cast<short>(e), widths[static_cast<size_t>(e)]);
  }
  pFormats->vWriteActive(sGetProgramIni());

  if (m_pAlong->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortMarkAlong, m_pAlong->currentIndex());
  if (m_pAcross->currentIndex() >= 0) m_doc.vSetCommonShort(kCommonShortMarkAcross, m_pAcross->currentIndex());
  m_doc.vSetCommonDouble(kCommonRealMarkTextHeight, m_pLabelSize->dGetValue());
  // The shown group's width is still only in the field, as no group change has moved it to the
  // copy. Empty leaves the copy as it is.
  if (!m_pWidth->sGetText().IsEmpty()) {
    m_adWidth[m_nGroup] = std::atof(m_pWidth->sGetText().c_str());
    if (m_nGroup == kInfillGroup) m_bInfillMixed = false;
  }
  // The infill group is left out because its width is written only when it is common to all kinds.
  for (int g = 0; g < kGroups; ++g)
    if (g != kInfillGroup) m_doc.vSetCommonDouble(CRFormats::nGetRealSetting(g), m_adWidth[g]);
  // A common width replaces the widths restored above in every infill kind; with mixed widths
  // those restored ones stay. The other page is told either way.
  if (!m_bInfillMixed) {
    m_doc.vSetCommonDouble(kCommonRealInfillWidth, m_adWidth[kInfillGroup]);
    for (int e = 0; e < pFormats->nGetGroupSize(kInfillGroup); ++e)
      pFormats->vSetReal(static_cast<short>(e), m_adWidth[kInfillGroup]);
    if (m_setMarkPageWidth) m_setMarkPageWidth(true, m_adWidth[kInfillGroup]);
  } else if (m_setMarkPageWidth) {
    m_setMarkPageWidth(false, 0);
  }
  if (const int i = nExtraSlot(m_nGroup); i >= 0) m_adExtra[i] = std::atof(m_pExtra->sGetText().c_str());
  for (int i = 0; i < 3; ++i) m_doc.vSetCommonDouble(kExtraReals[i], m_adExtra[i]);

  // The old values are read before the new ones are stored; they decide on the recalculation at
  // the end.
  const short nOldGroupMarks = m_doc.nGetCommonShort(kCommonShortGroupMarksOn);
  const short nOldCount = m_doc.nGetCommonShort(kCommonShortGroupMarkCount);
  const double dOldDistance = m_doc.dGetCommonDouble(kCommonRealGroupMarkReach);
  m_doc.vSetCommonShort(kCommonShortGroupMarksOn, m_pGroupMarks->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortGroupMarkCount,
                        std::max(kMinGroupMarkCount, std::atoi(m_pGroupMarkCount->sGetText().c_str())));
  m_doc.vSetCommonDouble(kCommonRealGroupMarkReach, m_pGroupMarkDistance->dGetValue());
  const CString sPrefix = CText(m_pPrefix->text());
  const bool bPrefixChanged = sPrefix != m_doc.sGetCommonString(kCommonTextGirderPrefix);
  m_doc.vSetCommonString(kCommonTextGirderPrefix, sPrefix);
  m_doc.vSetCommonShort(kCommonShortCapitalSuffixes, m_pCheck69->isChecked() ? 1 : 0);
  m_doc.vSetCommonShort(kCommonShortMatchNewTrusses, m_pCheck152->isChecked() ? 1 : 0);

  const short nMatching = m_pLinkMatching->isChecked() ? 1 : 0;
  // The new setting is stored before the links are rebuilt, and neither happens when the switch is
  // unchanged.
  if (nMatching != m_doc.nGetCommonShort(kCommonShortSharedMarks)) {
    m_doc.vSetCommonShort(kCommonShortSharedMarks, nMatching);
    vRebuildTrussLinks(m_doc);
    m_bViewsChanged = true;
    // The trusses are made alike only when the switch has just been turned off; the order of the
    // test matters, since bMarksDisagreeFixed alters trusses.
    if (nMatching == 0 && bMarksDisagreeFixed()) m_doc.vRecalc(kRecalcLoads);
  }
  if (bShownChanged || m_bColoursChanged || bPrefixChanged) m_bViewsChanged = true;
  // The distance is stored in any case but recalculated only beyond the tolerance of 1: from 600
  // to 600.8 the marks stay, from 600 to 602 they are made anew.
  if (nOldGroupMarks != m_doc.nGetCommonShort(kCommonShortGroupMarksOn) ||
      nOldCount != m_doc.nGetCommonShort(kCommonShortGroupMarkCount) ||
      std::fabs(dOldDistance - m_doc.dGetCommonDouble(kCommonRealGroupMarkReach)) > kGroupMarkTolerance) {
    m_doc.vRecalc(kRecalcGroupmarks);
    m_bViewsChanged = true;
  }
  CRPrefNoApply::OnOK();
}
