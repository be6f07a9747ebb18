/*
 * Shows the shared properties of a set of walls on tabbed pages and writes the edits back on OK.
 * Each page reads a value struct when it opens, fills its controls, and on apply builds a fresh
 * struct in which an empty optional stands for a value left undecided. The sheet holds the wall
 * list the pages read, so that list must be filled before DoModal. Pages 1 and 2 both carry a
 * wall-type combo and pass a user's pick to each other through the sheet. On OK the sheet applies
 * the opened pages in order, then compares the number of fire walls with the number before and
 * updates the trusses if needed. The first page also runs without a sheet, editing a project's
 * defaults directly.
 */
#include "dialogs/wall_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/attr_controls.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/dlg_util.h"
#include "dialogs/print_color_dlg.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "model/common_settings.h"
#include "model/print_color.h"
#include "platform/exceptions.h"
#include "util/format.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"
#include "widgets/colour_btn.h"
#include "widgets/parsed_edit.h"
#include "widgets/picture_btn.h"

using dlgutil::Determined;
using dlgutil::Text;
using dlgutil::ToQ;
using dlgutil::vShowShared;

namespace {

// Signed decimal numbers.
constexpr WORD kNumberStyle = 161;
// The sheet remembers its last page for the whole run.
short s_nWallSheetLastPage = 0;

CParsedEdit* pNumber(QWidget* pPage, int nId) { return dlgutil::pNumberField(pPage, nId, kNumberStyle); }

using dlgutil::pCheckBox;

// Wall values show up to six decimals unless a field says otherwise.
constexpr int kWallSheetDecimals = 6;

// The combo's entries stand in the order of DocWallTypes, so a combo index is also an index into
// that list. The pages exchange and store types as such indexes, and sorting the combo would break
// this.
void vFillTypes(QComboBox* pCombo, CVogDoc& doc) {
  pCombo->clear();
  for (CRWallType* pType : DocWallTypes(doc)) pCombo->addItem(ToQ(pType->sGetName()));
}

// An empty combo (index -1) becomes nullopt, so a type or role on which the walls disagree stays
// undecided instead of being taken for entry -1.
std::optional<int> Chosen(const QComboBox* p) {
  return p->currentIndex() >= 0 ? std::optional<int>(p->currentIndex()) : std::nullopt;
}

}  // namespace

// ------------------------------------------------------------------ page 1

CRWallProp1::CRWallProp1(CRWallSheet& sheet) : CRWallProp1(nullptr, nullptr) { m_pSheet = &sheet; }

// Preference mode: m_pSheet stays null, which is what bPrefMode tests. The document is kept by
// pointer and must outlive the page.
CRWallProp1::CRWallProp1(CVogDoc& doc, std::function<std::vector<CRWallType*>()> wallTypes)
    : CRWallProp1(&doc, std::move(wallTypes)) {}

// Must not be called while the page is being constructed for a sheet: the delegated constructor
// leaves both pointers null, and m_pSheet is set after it returns.
CVogDoc& CRWallProp1::Doc() const { return m_pSheet ? m_pSheet->Doc() : *m_pPrefDoc; }

CRWallProp1::CRWallProp1(CVogDoc* pDoc, std::function<std::vector<CRWallType*>()> wallTypes)
    : CRPropPage(kTemplate),
      m_pSheet(nullptr),
      m_pPrefDoc(pDoc),
      m_wallTypes(std::move(wallTypes)),
      m_pType(new QComboBox(this)),
      m_pBase(pNumber(this, kIdBase)),
      m_pTop(pNumber(this, kIdTop)),
      m_pCavity(pNumber(this, kIdCavity)),
      m_pOffset(pNumber(this, kIdOffset)),
      m_pSection(new CGPicture(this)),
      m_pDirPicture(new CGPicture(this)) {
  vSetCaption(sLoadString(dlgstr::kWallPage1, "Wall type"));
  vSetDlgCtrlId(m_pType, kIdType);
  vSetDlgCtrlId(m_pSection, kIdSection);
  vSetDlgCtrlId(m_pDirPicture, kIdDirPicture);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(dlgstr::kWallType, "Wall type:"), m_pType);
  pForm->addRow(Text(dlgstr::kWallBase, "Base height:"), m_pBase);
  pForm->addRow(Text(dlgstr::kWallTop, "Top height:"), m_pTop);
  pForm->addRow(Text(dlgstr::kWallCavity, "Cavity height difference:"), m_pCavity);
  pForm->addRow(Text(dlgstr::kWallOffset, "Reference offset:"), m_pOffset);
  auto* pDir = new QGroupBox(Text(dlgstr::kWallDirection, "Direction"), this);
  auto* pDirLayout = new QHBoxLayout(pDir);
  for (int i = 0; i < 2; ++i) {
    m_pDir[i] = new QRadioButton(QString::number(i + 1), pDir);
    // With auto-exclusion off, both buttons can stay clear when the walls run in different
    // directions. The click handler has to keep the pair exclusive itself, and it sets the clicked
    // button again because a second click on a marked one would otherwise clear it.
    m_pDir[i]->setAutoExclusive(false);
    vSetDlgCtrlId(m_pDir[i], kIdDir1 + i);
    pDirLayout->addWidget(m_pDir[i]);
    connect(m_pDir[i], &QRadioButton::clicked, this, [this, i] {
      m_pDir[1 - i]->setChecked(false);
      m_pDir[i]->setChecked(true);
      vDirectionChanged(i + 1);
    });
  }
  pDirLayout->addWidget(m_pDirPicture);
  auto* pRef = new QGroupBox(Text(dlgstr::kWallReference, "Reference line"), this);
  auto* pRefLayout = new QHBoxLayout(pRef);
  for (int k = 0; k < 5; ++k) {
    m_pRef[k] = new QRadioButton(QString::number(k), pRef);
    vSetDlgCtrlId(m_pRef[k], kIdRef0 + k);
    pRefLayout->addWidget(m_pRef[k]);
  }
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pForm);
  pMain->addWidget(pDir);
  pMain->addWidget(pRef);
  pMain->addWidget(m_pSection, 0, Qt::AlignCenter);
  pMain->addStretch();
  // The activated signal comes from the user's picks, not from setCurrentIndex, so the two pages
  // can set each other's combo without calling back and forth.
  connect(m_pType, QOverload<int>::of(&QComboBox::activated), this, [this](int n) {
    if (m_pSheet) m_pSheet->Page2().vSetWallType(n);
    vRefreshPictures();
  });
}

// Answers 0 when neither button is marked; callers then leave the direction unwritten.
int CRWallProp1::nCheckedDir() const { return m_pDir[0]->isChecked() ? 1 : m_pDir[1]->isChecked() ? 2 : 0; }

std::vector<CRWallType*> CRWallProp1::OfferedTypes() const { return m_wallTypes ? m_wallTypes() : DocWallTypes(Doc()); }

// Sheet mode reads the placement from the whole chains the walls belong to, preference mode from
// the project's settings. Both fill the same struct, so the code that shows it is shared.
BOOL CRWallProp1::OnInitDialog() {
  CRPropPage::OnInitDialog();
  CRWallPlacement v;
  if (m_pSheet) {
    m_chains = CollectWallChains(m_pSheet->m_walls);
    v = ReadPlacement(m_chains, Doc());
  } else {
    // The defaults of new walls, and the project's current wall type.
    const std::vector<CRWallType*> types = OfferedTypes();
    // Finds the current type by pointer, which fails when the offered list holds copies. In that
    // case m_indexOfType supplies the position, and its answer wins when it is not negative.
    for (size_t i = 0; i < types.size(); ++i)
      if (types[i] == Doc().m_pWallType) v.nWallType = static_cast<int>(i);
    if (m_indexOfType)
      if (const int n = m_indexOfType(dynamic_cast<const CRWallType*>(Doc().m_pWallType)); n >= 0) v.nWallType = n;
    v.dBase = Doc().dGetCommonDouble(kCommonRealWallBase);
    v.dTop = Doc().dGetCommonDouble(kCommonRealWallHeight);
    v.dCavity = Doc().dGetCommonDouble(kCommonRealWallCavity);
    v.dOffset = Doc().dGetCommonDouble(kCommonRealWallOffset);
    // A stored value other than 2 counts as direction 1, so in preference mode one of the two
    // buttons is marked from the start.
    v.nDir = Doc().nGetCommonShort(kCommonShortWallDirection) == 2 ? 2 : 1;
    v.nRef = Doc().nGetCommonShort(kCommonShortWallReference);
  }
  m_pType->clear();
  for (CRWallType* pType : OfferedTypes()) m_pType->addItem(ToQ(pType->sGetName()));
  // A type picked on page 2 before this page was opened takes precedence over the one read from
  // the walls. Without either, -1 leaves the combo blank.
  m_pType->setCurrentIndex(m_nPendingType >= 0 ? m_nPendingType : v.nWallType.value_or(-1));
  dlgutil::vShowFieldValue(m_pBase, v.dBase, kWallSheetDecimals);
  dlgutil::vShowFieldValue(m_pTop, v.dTop, kWallSheetDecimals);
  dlgutil::vShowFieldValue(m_pCavity, v.dCavity, kWallSheetDecimals);
  dlgutil::vShowFieldValue(m_pOffset, v.dOffset, kWallSheetDecimals);
  // Set before the reference radio is looked up, since nRefRadio needs the direction. The
  // setChecked calls below do not raise clicked, so vDirectionChanged does not run and the stored
  // reference is not mirrored while loading.
  m_nDirState = v.nDir.value_or(0);
  m_pDir[0]->setChecked(m_nDirState == 1);
  m_pDir[1]->setChecked(m_nDirState == 2);
  // The range check keeps a stored reference outside 0 to 4 from reaching the array of five
  // buttons; no button is marked then.
  if (v.nRef && *v.nRef >= 0 && *v.nRef <= 4) m_pRef[nRefRadio(*v.nRef, m_nDirState)]->setChecked(true);
  vRefreshPictures();
  return TRUE;
}

BOOL CRWallProp1::OnSetActive() {
  const BOOL bResult = CRPropPage::OnSetActive();
  // The wall-type page may have changed the list meanwhile.
  if (bPrefMode() && bIsInitialized()) vRefillWallTypes(-1);
  return bResult;
}

void CRWallProp1::vRefillWallTypes(int nIndex) {
  if (!bIsInitialized()) return;
  // Read before clear(), which resets the current index to -1.
  const int nKept = m_pType->currentIndex();
  m_pType->clear();
  for (CRWallType* pType : OfferedTypes()) m_pType->addItem(ToQ(pType->sGetName()));
  const int nCount = m_pType->count();
  int nAt = nIndex;
  // The kept choice is moved back into a shorter list: with entry 4 chosen and 3 entries left,
  // min(4, 2) gives entry 2. An empty list ends at -1 through the test below, as does a requested
  // index past the end.
  if (nIndex < 0) nAt = nKept < 0 ? 0 : std::min(nKept, nCount - 1);
  m_pType->setCurrentIndex(nCount == 0 || nAt >= nCount ? -1 : nAt);
  vRefreshPictures();
}

// Writes in preference mode only. In the wall sheet the values go out through vOnSheetOK, which
// calls vApply instead.
void CRWallProp1::OnOK() {
  if (bPrefMode() && bIsInitialized()) vApplyDefaults();
  CRPropPage::OnOK();
}

// Each field is unformatted before FieldValue reads it. A field without a value leaves its project
// setting as it was.
void CRWallProp1::vApplyDefaults() {
  for (CParsedEdit* p : {m_pBase, m_pTop, m_pCavity, m_pOffset}) p->vUnformatText(1);
  // By OK the sheet has merged its list into the project's wall types, in the list's order.
  const std::vector<CRWallType*> types = DocWallTypes(Doc());
  const int n = m_pType->currentIndex();
  // The index is checked against the project's list, not the offered one. With no type chosen the
  // project's current wall type becomes null.
  Doc().m_pWallType = n >= 0 && n < static_cast<int>(types.size()) ? types[static_cast<size_t>(n)] : nullptr;
  if (const std::optional<double> d = dlgutil::FieldValue(m_pBase)) Doc().vSetCommonDouble(kCommonRealWallBase, *d);
  if (const std::optional<double> d = dlgutil::FieldValue(m_pTop)) Doc().vSetCommonDouble(kCommonRealWallHeight, *d);
  if (const std::optional<double> d = dlgutil::FieldValue(m_pCavity)) Doc().vSetCommonDouble(kCommonRealWallCavity, *d);
  if (const std::optional<double> d = dlgutil::FieldValue(m_pOffset)) Doc().vSetCommonDouble(kCommonRealWallOffset, *d);
  const int nDir = nCheckedDir();
  if (nDir != 0) Doc().vSetCommonShort(kCommonShortWallDirection, nDir);
  for (int k = 0; k < 5; ++k)
    if (m_pRef[k]->isChecked()) Doc().vSetCommonShort(kCommonShortWallReference, nRefRadio(k, nDir));
}

// A page not yet opened has neither chains nor combo entries, so the index waits in m_nPendingType
// for OnInitDialog.
void CRWallProp1::vSetWallType(int nIndex) {
  if (!bIsInitialized()) {
    m_nPendingType = nIndex;
    return;
  }
  // Shown only when the chain walls outside the sheet already have that type.
  const std::vector<CRWallType*> types = OfferedTypes();
  CRWallType* pType = nIndex >= 0 && nIndex < static_cast<int>(types.size()) ? types[nIndex] : nullptr;
  // Stays true when the chains hold no walls beyond the selected ones. If an outside wall has
  // another type the combo goes blank, vApply then passes no type for the chains, and the pick is
  // left to page 2, which writes to the selected walls.
  bool bAll = true;
  if (m_pSheet)
    for (CRWall* p : m_chains)
      if (std::find(m_pSheet->m_walls.begin(), m_pSheet->m_walls.end(), p) == m_pSheet->m_walls.end())
        bAll = bAll && p->pGetWallType() == pType;
  m_pType->setCurrentIndex(bAll ? nIndex : -1);
  vRefreshPictures();
}

void CRWallProp1::vDirectionChanged(int nDir) {
  // From one known direction to the other the picture is mirrored: the radio
  // of the same position moves.
  if (m_nDirState != 0 && m_nDirState != nDir)
    for (int k = 1; k <= 4; ++k)
      if (m_pRef[k]->isChecked()) {
        // The positions swap as 1 with 4 and 2 with 3, while 0 stays put. Leaving the loop at once
        // matters: after moving 1 to 4, the loop would otherwise reach k = 4, find it marked and
        // move it back to 1.
        m_pRef[5 - k]->setChecked(true);
        break;
      }
  // Updated after the comparison above, which needs the previous direction. Coming from 0,
  // undecided, no radio moves because there is nothing to mirror from.
  m_nDirState = nDir;
  vRefreshPictures();
}

// Brings the cavity field and both pictures in line with the chosen type and direction; to be
// called after either changes. With no type chosen the page looks as for one leaf.
void CRWallProp1::vRefreshPictures() {
  const std::vector<CRWallType*> types = OfferedTypes();
  const int n = m_pType->currentIndex();
  const CRWallType* pType = n >= 0 && n < static_cast<int>(types.size()) ? types[n] : nullptr;
  const bool bTwoLeaves = pType && pType->nGetPlateCount() > 1;
  m_pCavity->setEnabled(bTwoLeaves);
  const UINT nBase = !bTwoLeaves ? 553 : pType->bHasSecondPlate() ? 557 : 555;
  // The even-numbered neighbour is the picture for direction 2: a two-leaf type with a second
  // plate gives 557, and 558 in direction 2. With no direction marked, the picture for direction 1
  // is shown.
  m_pSection->vSetBitmap(nBase + (m_pDir[1]->isChecked() ? 1 : 0));
  m_pDirPicture->vSetBitmap(m_pDir[1]->isChecked() ? 549 : 548);
}

void CRWallProp1::vApply() {
  if (!m_pSheet) return;
  // Collected afresh from the sheet's walls, so the values go to the chains as they stand at OK.
  m_chains = CollectWallChains(m_pSheet->m_walls);
  CRWallPlacement v;
  v.nWallType = Chosen(m_pType);
  for (CParsedEdit* p : {m_pBase, m_pTop, m_pCavity, m_pOffset}) p->vUnformatText(1);
  v.dBase = dlgutil::FieldValue(m_pBase);
  v.dTop = dlgutil::FieldValue(m_pTop);
  // A disabled field may still show a number from a two-leaf type chosen earlier; passing nullopt
  // keeps it from being written for a type with one leaf.
  v.dCavity = m_pCavity->isEnabled() ? dlgutil::FieldValue(m_pCavity) : std::nullopt;
  v.dOffset = dlgutil::FieldValue(m_pOffset);
  const int nDir = nCheckedDir();
  if (nDir != 0) v.nDir = nDir;
  // The marked position is translated back with the direction now chosen, as OnInitDialog
  // translated the stored one with the direction it had read.
  for (int k = 0; k < 5; ++k)
    if (m_pRef[k]->isChecked()) v.nRef = nRefRadio(k, nDir);
  vApplyPlacement(v, m_chains, Doc());
}

// ------------------------------------------------------------------ page 2

CRWallProp2::CRWallProp2(CRWallSheet& sheet)
    : CRPropPage(kTemplate),
      m_sheet(sheet),
      m_pSameHeights(pCheckBox(this, kIdSameHeights, dlgstr::kWallSameHeights, "End as start")),
      m_pType(new QComboBox(this)),
      m_pRole(new QComboBox(this)),
      m_pOpen(pCheckBox(this, kIdOpen, dlgstr::kWallOpen, "Open")),
      m_pBearing(pCheckBox(this, kIdBearing, dlgstr::kWallBearing, "Bearing wall")),
      m_pCutTruss(pCheckBox(this, kIdCutTruss, dlgstr::kWallCutTruss, "Cuts trusses")),
      m_pFromRoof(pCheckBox(this, kIdFromRoof, dlgstr::kWallFromRoof, "Height from the roof")),
      m_pTolerance(pNumber(this, kIdTolerance)),
      m_pOwnColour(pCheckBox(this, kIdOwnColour, dlgstr::kOwnColour, "Own colour")),
      m_pColour(new CColorBtn(this)) {
  vSetCaption(sLoadString(dlgstr::kWallPage2, "Geometry"));
  vSetDlgCtrlId(m_pType, kIdType);
  vSetDlgCtrlId(m_pRole, kIdRole);
  vSetDlgCtrlId(m_pColour, kIdColour);
  // The button always shows some colour, even one merely offered. Apply passes the colour on only
  // when this flag is set, so the offered colour is not written to walls by itself.
  vWatchColourChoice(m_pColour, &m_bColourChosen);
  // This order is shared by aValues in OnInitDialog, aTargets in Apply and the fixed indexes 4 to
  // 7 in vApplyRules; a change here must be made in all of them.
  const int aIds[8] = {kIdStartX, kIdStartY, kIdEndX, kIdEndY, kIdStartBase, kIdStartTop, kIdEndBase, kIdEndTop};
  for (int i = 0; i < 8; ++i) m_pFields[i] = pNumber(this, aIds[i]);
  auto* pGrid = new QGridLayout;
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallStart, "Start"), this), 0, 1);
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallEnd, "End"), this), 0, 2);
  const UINT aRows[4] = {dlgstr::kWallX, dlgstr::kWallY, dlgstr::kWallBase, dlgstr::kWallTop};
  const char* aFallbacks[4] = {"x:", "y:", "Base height:", "Top height:"};
  // Field indexes for the start and end columns, row by row: the third row, for instance, pairs
  // field 4 (start base) with field 6 (end base).
  const int aStart[4] = {0, 1, 4, 5};
  const int aEnd[4] = {2, 3, 6, 7};
  for (int r = 0; r < 4; ++r) {
    pGrid->addWidget(new QLabel(Text(aRows[r], aFallbacks[r]), this), r + 1, 0);
    pGrid->addWidget(m_pFields[aStart[r]], r + 1, 1);
    pGrid->addWidget(m_pFields[aEnd[r]], r + 1, 2);
  }
  pGrid->addWidget(m_pSameHeights, 5, 2);
  auto* pForm = new QFormLayout;
  pForm->addRow(Text(dlgstr::kWallType, "Wall type:"), m_pType);
  pForm->addRow(Text(dlgstr::kWallRole, "Role:"), m_pRole);
  pForm->addRow(m_pOpen);
  pForm->addRow(m_pBearing);
  pForm->addRow(m_pCutTruss);
  auto* pRoof = new QHBoxLayout;
  pRoof->addWidget(m_pFromRoof);
  pRoof->addWidget(new QLabel(Text(dlgstr::kWallTolerance, "Tolerance:"), this));
  pRoof->addWidget(m_pTolerance);
  pForm->addRow(pRoof);
  auto* pColour = new QHBoxLayout;
  pColour->addWidget(m_pOwnColour);
  pColour->addWidget(m_pColour);
  pColour->addStretch();
  pForm->addRow(pColour);
  auto* pMain = new QVBoxLayout(this);
  pMain->addLayout(pGrid);
  pMain->addLayout(pForm);
  pMain->addStretch();

  for (QCheckBox* p : {m_pSameHeights, m_pFromRoof, m_pOwnColour})
    connect(p, &QCheckBox::stateChanged, this, [this] { vApplyRules(); });
  // The start heights are watched because the end fields mirror them while the same-heights box is
  // checked. The signal comes when editing ends, not on each keystroke.
  for (int i : {4, 5}) connect(m_pFields[i], &QLineEdit::editingFinished, this, [this] { vApplyRules(); });
  connect(m_pType, QOverload<int>::of(&QComboBox::activated), this, [this](int n) {
    m_sheet.Page1().vSetWallType(n);
    vFireWallRule();
  });
}

BOOL CRWallProp2::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRWallGeometry v = ReadGeometry(m_sheet.m_walls, m_sheet.Doc());
  const std::optional<double> aValues[8] = {v.dStartX,    v.dStartY,   v.dEndX,    v.dEndY,
                                            v.dStartBase, v.dStartTop, v.dEndBase, v.dEndTop};
  for (int i = 0; i < 8; ++i) dlgutil::vShowFieldValue(m_pFields[i], aValues[i], kWallSheetDecimals);
  m_pSameHeights->setChecked(v.bSameHeights);
  vFillTypes(m_pType, m_sheet.Doc());
  m_pType->setCurrentIndex(m_nPendingType >= 0 ? m_nPendingType : v.nWallType.value_or(-1));
  m_pRole->clear();
  enum : UINT { IDS_WALL_ROLE_NONE = 61000, IDS_WALL_ROLE_SIDE = 61001, IDS_WALL_ROLE_HEAD = 61002 };
  for (UINT n : {IDS_WALL_ROLE_NONE, IDS_WALL_ROLE_SIDE, IDS_WALL_ROLE_HEAD})
    m_pRole->addItem(Text(n, n == IDS_WALL_ROLE_NONE ? "None" : n == IDS_WALL_ROLE_SIDE ? "Side wall" : "Head wall"));
  m_pRole->setCurrentIndex(v.nRole.value_or(-1));
  vShowShared(m_pOpen, v.bOpen);
  vShowShared(m_pBearing, v.bBearing);
  vShowShared(m_pCutTruss, v.bCutTruss);
  vShowShared(m_pFromRoof, v.bFromRoof);
  dlgutil::vShowFieldValue(m_pTolerance, v.dTolerance, 1);
  CObArray walls;
  for (CRWall* p : m_sheet.m_walls) walls.Add(p);
  m_aPrintColors.clear();
  vCollectDrawAttrs(walls, m_aPrintColors);
  // State 1 means own colours, 2 means the walls differ and the box is shown undecided. Apply
  // translates the box back into the same three numbers.
  const int nState = nSharedOwnColourState(m_aPrintColors);
  vShowShared(m_pOwnColour, nState == 2 ? std::nullopt : std::optional<bool>(nState == 1));
  // The colour offered while the box is clear is colour 1 of the colour table.
  m_pColour->m_color = nState == 1 ? m_aPrintColors.front()->nGetColor() : nGetColor(1, false, -1);
  // Opening the page only locks the box for a fire wall. Calling vFireWallRule here would
  // overwrite the values just read from the walls.
  const std::vector<CRWallType*> types = DocWallTypes(m_sheet.Doc());
  const int n = m_pType->currentIndex();
  if (n >= 0 && n < static_cast<int>(types.size()) && types[n]->nGetKind() == CRWallType::kFire)
    m_pCutTruss->setEnabled(false);
  // Called explicitly because a box whose state did not change while loading sends no
  // stateChanged, and the fields would keep their default enabling.
  vApplyRules();
  return TRUE;
}

// Page 1 calls this when the user picks a type there. Once the page is open, the fire-wall rule
// follows just as for a pick made here.
void CRWallProp2::vSetWallType(int nIndex) {
  if (!bIsInitialized()) {
    m_nPendingType = nIndex;
    return;
  }
  m_pType->setCurrentIndex(nIndex);
  vFireWallRule();
}

// A fire wall must cut the trusses and take its height from the roof, so both boxes are checked
// and the first is locked. Any other type clears the truss box, even if the user had set it, but
// leaves the roof box as it is.
void CRWallProp2::vFireWallRule() {
  const std::vector<CRWallType*> types = DocWallTypes(m_sheet.Doc());
  const int n = m_pType->currentIndex();
  const bool bFire = n >= 0 && n < static_cast<int>(types.size()) && types[n]->nGetKind() == CRWallType::kFire;
  if (bFire) {
    m_pCutTruss->setCheckState(Qt::Checked);
    m_pFromRoof->setCheckState(Qt::Checked);
  } else {
    m_pCutTruss->setCheckState(Qt::Unchecked);
  }
  m_pCutTruss->setEnabled(!bFire);
  vApplyRules();
}

// Sets enabling from the boxes alone, so it can be run again at any time. An undecided roof box
// counts as off: the top heights stay editable and the tolerance is disabled.
void CRWallProp2::vApplyRules() {
  const bool bSame = m_pSameHeights->isChecked();
  const bool bRoof = m_pFromRoof->checkState() == Qt::Checked;
  if (bSame) {
    // The end shows the start's heights.
    m_pFields[6]->setText(m_pFields[4]->text());
    m_pFields[7]->setText(m_pFields[5]->text());
  }
  // The end base depends on the same-heights box alone, the tops also on the roof. With same
  // heights off and the roof on, both bases can be edited, both tops are locked and the tolerance
  // is open.
  m_pFields[6]->setEnabled(!bSame);
  m_pFields[7]->setEnabled(!bSame && !bRoof);
  m_pFields[5]->setEnabled(!bRoof);
  m_pTolerance->setEnabled(bRoof);
  m_pColour->setEnabled(m_pOwnColour->checkState() == Qt::Checked);
}

// Disabled fields are read too, so the heights copied to the end by vApplyRules are passed along.
// The answer tells vOnSheetOK whether the bearing flag changed and whether truss cutting was newly
// set.
CRGeometryChanges CRWallProp2::Apply() {
  CRWallGeometry v;
  std::optional<double>* aTargets[8] = {&v.dStartX,    &v.dStartY,   &v.dEndX,    &v.dEndY,
                                        &v.dStartBase, &v.dStartTop, &v.dEndBase, &v.dEndTop};
  for (int i = 0; i < 8; ++i) {
    m_pFields[i]->vUnformatText(1);
    *aTargets[i] = dlgutil::FieldValue(m_pFields[i]);
  }
  v.bSameHeights = m_pSameHeights->isChecked();
  v.nWallType = Chosen(m_pType);
  v.nRole = Chosen(m_pRole);
  v.bOpen = Determined(m_pOpen);
  v.bBearing = Determined(m_pBearing);
  v.bCutTruss = Determined(m_pCutTruss);
  v.bFromRoof = Determined(m_pFromRoof);
  m_pTolerance->vUnformatText(1);
  v.dTolerance = dlgutil::FieldValue(m_pTolerance);
  const CRGeometryChanges changes = ApplyGeometry(v, m_sheet.m_walls, m_sheet.Doc());
  const std::optional<bool> own = Determined(m_pOwnColour);
  // With state 2, undecided, and no colour chosen, the call carries neither a decision nor a
  // colour.
  vApplyPrintColors(own ? (*own ? 1 : 0) : 2,
                    m_bColourChosen ? std::optional<COLORREF>(m_pColour->m_color) : std::nullopt, m_aPrintColors);
  return changes;
}

// ------------------------------------------------------------------ page 3

CRWallProp3::CRWallProp3(CRWallSheet& sheet) : CRPropPage(kTemplate), m_sheet(sheet) {
  vSetCaption(sLoadString(dlgstr::kWallPage3, "Ends"));
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallStart, "Start"), this), 0, 1);
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallEnd, "End"), this), 0, 2);
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallAngle, "Angle:"), this), 2, 0);
  pGrid->addWidget(new QLabel(Text(dlgstr::kWallEndOffset, "Offset:"), this), 3, 0);
  for (int e = 0; e < 2; ++e) {
    m_pLinked[e] = pCheckBox(this, kIdLinked[e], dlgstr::kWallLinked, "Linked");
    m_pAngle[e] = pNumber(this, kIdAngle[e]);
    m_pOffset[e] = pNumber(this, kIdOffset[e]);
    m_pEndFlag[e] = pCheckBox(this, kIdEndFlag[e], dlgstr::kWallEndFlag, "End line");
    m_pAbsAngle[e] = pCheckBox(this, kIdAbsAngle[e], dlgstr::kWallAbsAngle, "Absolute angle");
    pGrid->addWidget(m_pLinked[e], 1, e + 1);
    pGrid->addWidget(m_pAngle[e], 2, e + 1);
    pGrid->addWidget(m_pOffset[e], 3, e + 1);
    pGrid->addWidget(m_pEndFlag[e], 4, e + 1);
    pGrid->addWidget(m_pAbsAngle[e], 5, e + 1);
    // The end index is captured by value, so each box governs the four controls of its own end.
    connect(m_pLinked[e], &QCheckBox::stateChanged, this, [this, e] { vLinkRule(e); });
  }
  pGrid->setRowStretch(6, 1);
}

BOOL CRWallProp3::OnInitDialog() {
  CRPropPage::OnInitDialog();
  const CRWallEnds v = ReadEnds(m_sheet.m_walls);
  for (int e = 0; e < 2; ++e) {
    vShowShared(m_pLinked[e], v.bLinked[e]);
    // An end that cannot be linked has its box disabled; vApply then passes no link value for it.
    m_pLinked[e]->setEnabled(v.bCanLink[e]);
    dlgutil::vShowFieldValue(m_pAngle[e], v.dAngle[e], 2);
    dlgutil::vShowFieldValue(m_pOffset[e], v.dOffset[e], 2);
    vShowShared(m_pEndFlag[e], v.bEndFlag[e]);
    vShowShared(m_pAbsAngle[e], v.bAbsAngle[e]);
    // Run for each end here since stateChanged is not sent for a box that already had the loaded
    // state.
    vLinkRule(e);
  }
  return TRUE;
}

// A fully checked box alone locks the end's controls. When the walls disagree the box is undecided
// and the controls stay open.
void CRWallProp3::vLinkRule(int nEnd) {
  const bool bFree = m_pLinked[nEnd]->checkState() != Qt::Checked;
  for (QWidget* p :
       std::initializer_list<QWidget*>{m_pAngle[nEnd], m_pOffset[nEnd], m_pEndFlag[nEnd], m_pAbsAngle[nEnd]})
    p->setEnabled(bFree);
}

void CRWallProp3::vApply() {
  CRWallEnds v;
  for (int e = 0; e < 2; ++e) {
    v.bLinked[e] = m_pLinked[e]->isEnabled() ? Determined(m_pLinked[e]) : std::nullopt;
    m_pAngle[e]->vUnformatText(1);
    m_pOffset[e]->vUnformatText(1);
    v.dAngle[e] = dlgutil::FieldValue(m_pAngle[e]);
    v.dOffset[e] = dlgutil::FieldValue(m_pOffset[e]);
    v.bEndFlag[e] = Determined(m_pEndFlag[e]);
    v.bAbsAngle[e] = Determined(m_pAbsAngle[e]);
  }
  vApplyEnds(v, m_sheet.m_walls);
}

// ------------------------------------------------------------------ page 4

CRWallProp4::CRWallProp4(CRWallSheet& sheet) : CRPropPage(kTemplate), m_sheet(sheet) {
  vSetCaption(sLoadString(dlgstr::kWallPage4, "Counts"));
  auto* pGrid = new QGridLayout(this);
  for (int k = 0; k < 3; ++k) {
    // The three captions have consecutive catalogue ids starting at kWallCount1, so their order
    // there must match the order of the counts.
    m_pManual[k] = new QCheckBox(Text(dlgstr::kWallCount1 + static_cast<UINT>(k), "Count"), this);
    vSetDlgCtrlId(m_pManual[k], kIdManual[k]);
    m_pCount[k] = new CParsedEdit(this);
    m_pCount[k]->vSetStyle(1);  // digits
    vSetDlgCtrlId(m_pCount[k], kIdCount[k]);
    pGrid->addWidget(m_pManual[k], k, 0);
    pGrid->addWidget(m_pCount[k], k, 1);
    connect(m_pManual[k], &QCheckBox::stateChanged, this,
            [this, k] { m_pCount[k]->setEnabled(m_pManual[k]->checkState() == Qt::Checked); });
  }
  pGrid->setRowStretch(3, 1);
}

BOOL CRWallProp4::OnInitDialog() {
  CRPropPage::OnInitDialog();
  // The counts shown are the walls' own as they stand now.
  for (CRWall* p : m_sheet.m_walls) {
    p->nRefreshStraps(1);
    p->nRefreshStraps(2);
    p->nRefreshStraps3();
  }
  // Must follow the refresh above, or the counts shown could be out of date.
  const CRWallCounts v = ReadCounts(m_sheet.m_walls);
  for (int k = 0; k < 3; ++k) {
    vShowShared(m_pManual[k], v.bManual[k]);
    // A count the walls do not share is shown as empty text, which vApply cannot parse and so
    // leaves undecided.
    m_pCount[k]->setText(v.nCount[k] ? QString::number(*v.nCount[k]) : QString());
    m_pCount[k]->setEnabled(m_pManual[k]->checkState() == Qt::Checked);
  }
  return TRUE;
}

void CRWallProp4::vApply() {
  CRWallCounts v;
  for (int k = 0; k < 3; ++k) {
    v.bManual[k] = Determined(m_pManual[k]);
    bool bOk = false;
    // Spaces around the digits are dropped, so " 4 " gives 4, while blank text fails to parse. A
    // parsed count is taken only while its box is checked, since the field is disabled otherwise.
    const int n = m_pCount[k]->text().trimmed().toInt(&bOk);
    if (bOk && m_pCount[k]->isEnabled()) v.nCount[k] = n;
  }
  vApplyCounts(v, m_sheet.m_walls);
}

// ------------------------------------------------------------------ sheet

CRWallSheet::CRWallSheet(CVogDoc* pDoc, QWidget* pParent)
    : CRPropertySheet(sLoadString(kCaption, "Wall"), pParent),
      m_pDoc(pDoc),
      m_page1(*this),
      m_page2(*this),
      m_page3(*this),
      m_page4(*this) {
  // Runs after the page members are built. That works because their constructors keep just the
  // reference to the sheet and do not ask it for the document.
  if (!m_pDoc) throw CNotSupportedException("the wall property sheet needs its walls' project");
  vSetLastPageVariable(&s_nWallSheetLastPage);
}

// Pages are added on the first call only; a second DoModal would otherwise add them twice. The
// counts page always exists as a member but joins the sheet only when the project setting is not
// zero.
int CRWallSheet::DoModal() {
  if (GetPageCount() == 0) {
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    if (m_pDoc->nGetCommonShort(kCommonShortCountStraps) != 0) AddPage(&m_page4);
  }
  return CRPropertySheet::DoModal();
}

void CRWallSheet::vOnSheetOK() {
  // Counted before the pages write, as the comparison below needs the old number: going from 1
  // fire wall to 2 starts the recalculation, going from 2 to 1 does not.
  const int nFireWalls = nCountFireWalls(*m_pDoc);
  // Only pages that were opened write; in page order.
  bool bCutNewlySet = false;
  if (m_page1.bIsInitialized()) m_page1.vApply();
  if (m_page2.bIsInitialized()) {
    // Follows page 1, so the values for the selected walls are written after those for their whole
    // chains.
    const CRGeometryChanges changes = m_page2.Apply();
    m_bBearingChanged = changes.bBearingChanged;
    bCutNewlySet = changes.bCutTrussNewlySet;
  }
  if (m_page3.bIsInitialized()) m_page3.vApply();
  if (m_page4.bIsInitialized() && GetPageIndex(&m_page4) >= 0) m_page4.vApply();
  const bool bMoreFireWalls = nCountFireWalls(*m_pDoc) > nFireWalls;
  if (bMoreFireWalls || bCutNewlySet) {
    // The walls are recalculated before the trusses are split over them. If cutting was newly set
    // but no fire wall was added, the trusses are split without this recalculation.
    if (bMoreFireWalls) m_pDoc->vRecalc(kRecalcWalls);
    // The truss service may be absent; the walls keep their changes and the splitting is skipped.
    if (CRWallTrussServices* pTrusses = TRService<CRWallTrussServices>::Get())
      for (CRWall* p : m_walls) pTrusses->vSplitTrussesOver(*m_pDoc, *p);
  }
}

int nRunWallSheet(CObArray& walls) {
  // The walls' own project, whichever project is current.
  CRWallSheet sheet(pDocOfFirst(walls), QApplication::activeWindow());
  // Objects that are not walls are passed over. The list must be complete before DoModal, since
  // the pages read it as they open; if it is empty, the answer is the same 0 as for Cancel.
  for (CObject* p : walls)
    if (auto* pWall = dynamic_cast<CRWall*>(p)) sheet.m_walls.push_back(pWall);
  if (sheet.m_walls.empty()) return 0;
  if (sheet.DoModal() != IDOK) return 0;
  return sheet.m_bBearingChanged ? 2 : 1;
}
