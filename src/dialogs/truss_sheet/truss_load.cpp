/*
 * Fills, checks and stores the page of dead loads, live loads and related switches, either for the
 * project's defaults or for the selected trusses. Opening the page merges the values of the shown
 * load lists into two grids; where the lists disagree a cell stays blank or a box undecided, and
 * on OK such an entry leaves the stored data alone. Loads are converted to the project's unit on
 * the way in and back again on the way out. bCanClose checks the entries before OnOK writes them,
 * and OnOK also resets or invalidates designs that the changes affect. A change of design code
 * arrives from sibling pages through OnQuerySiblings and adjusts which controls show.
 */
#include "dialogs/truss_sheet/truss_load.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/codes/code_files.h"
#include "dialogs/dlg_util.h"
#include "dialogs/draw_pref.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbi_loads.h"
#include "exchange/load_records.h"
#include "marks/new_marks.h"
#include "model/common_settings.h"
#include "model/units.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "widgets/controls.h"
#include "widgets/menus.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

// Passed to each unit call below, so unit names, decimals and conversions all refer to the same
// quantity.
constexpr int kLoadConverter = 0;
// Measured in stored units for load values, and used for dead-load factors too. Showing a value
// rounds it to a few decimals, so reading it back can differ slightly without the user having
// changed it.
constexpr double kNoChange = 0.1;
// Live-load factors are finer: a change above this sends the truss back.
constexpr double kLiveFactorNoChange = 0.01;

// The building types: eight rows of the first variant, then eight of the second.
constexpr CRBuildingTypeRow kBuildingTypes[16] = {
    {true, 1000, 0.5, 0.3, true, 1000}, {true, 1500, 0.5, 0.3, true, 1500}, {true, 3000, 1.0, 0.6, true, 0},
    {true, 4000, 1.0, 0.6, true, 0},    {true, 5000, 1.0, 0.6, true, 0},    {true, 3000, 1.0, 0.6, true, 0},
    {true, 5000, 1.0, 0.6, true, 0},    {true, 6000, 1.0, 0.6, true, 0},    {true, 750, 0, 0, true, 750},
    {true, 1250, 0, 0, true, 1250},     {true, 2500, 0, 0, true, 0},        {true, 4000, 0, 0, true, 0},
    {true, 5000, 0, 0, true, 0},        {true, 4000, 0, 0, true, 0},        {true, 5000, 0, 0, true, 0},
    {true, 7500, 0, 0, true, 0},
};

// Null when the truss has no list of this kind; callers test for that. LiveOf has the same
// signature apart from the type, so either can be handed to ListsOfLoad as its accessor.
CRDeadLoad* DeadOf(const CRTruss& t) { return t.m_DeadLoad.pAs<CRDeadLoad>(); }
CRLiveLoad* LiveOf(const CRTruss& t) { return t.m_LiveLoad.pAs<CRLiveLoad>(); }

// The load lists of one kind the page shows: the project's default list, or
// the lists of the trusses that have one.
// The plaster-board and tank labels name the project's load unit.
void vShowLoadUnitLabels(CVogDoc& doc, QLabel& plaster, QLabel& tank) {
  // A project without a unit gives an empty name, and the labels then carry no unit.
  const CString sUnit = doc.pGetUnit() ? doc.pGetUnit()->sGetUnitName(kLoadConverter) : CString();
  CString sLabel;
  // When the resource text comes out empty the plaster label falls back to the bare unit name,
  // while the tank label below keeps its words in front of the unit.
  sLabel.Format(IDS_LOAD_PLASTER_LABEL, sUnit);
  plaster.setText(sLabel.IsEmpty() ? dlgutil::ToQ(sUnit) : dlgutil::ToQ(sLabel));
  sLabel.Format(IDS_LOAD_TANK_LABEL, sUnit);
  tank.setText(sLabel.IsEmpty() ? QStringLiteral("Tank load ") + dlgutil::ToQ(sUnit) : dlgutil::ToQ(sLabel));
}

// A value or factor of one kind of a truss's load list written; a change
// beyond the tolerance sends the truss back to the design program.
template <class TLoad>
void vTakeLoadValue(CRTruss& t, TLoad& list, int nKind, double d) {
  // The comparison has to come before vSetValue, which replaces the old value it needs. A stored
  // 1000 read back as 1000.05 keeps the design, since the difference of 0.05 is within 0.1; 1001
  // resets it. The value is written in both cases. Callers make sure first that the list has this
  // kind.
  if (std::fabs(list.dGetValue(nKind) - d) > kNoChange) t.vResetDesignStatus();
  list.vSetValue(nKind, d);
}
template <class TLoad>
void vTakeLoadFactor(CRTruss& t, TLoad& list, int nKind, double d, double dTolerance) {
  // The tolerance is a parameter because dead and live factors use different ones. A live factor
  // of 0.704 is shown as 0.70; read back, it differs by 0.004, which is below 0.01, so the design
  // status stays although 0.70 is now stored.
  if (std::fabs(list.dGetFactor(nKind) - d) > dTolerance) t.vResetDesignStatus();
  list.vSetFactor(nKind, d);
}

template <class TLoad>
std::vector<TLoad*> ListsOfLoad(TLoad* pDefault) {
  // A project without a default list yields no lists, and the grid then gets no rows.
  if (!pDefault) return {};
  return {pDefault};
}
template <class TLoad>
std::vector<TLoad*> ListsOfLoad(const std::vector<CRTruss*>& trusses, TLoad* (*pListOf)(const CRTruss&)) {
  // Trusses without a list are skipped, so the result can be shorter than the truss vector and
  // holds no null pointers. The lists still belong to their trusses; the vector merely points at
  // them.
  std::vector<TLoad*> lists;
  for (CRTruss* t : trusses)
    if (TLoad* p = pListOf(*t)) lists.push_back(p);
  return lists;
}

// Trusses with an exchange file, when some have one and some not; else all.
std::vector<CRTruss*> FilterDesigned(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  std::vector<CRTruss*> with;
  for (CRTruss* t : trusses)
    if (t->bHasKbiFile(&doc)) with.push_back(t);
  // With trusses A, B and C of which A alone has a file, the result is A. If none or all three
  // have one, the result is all three, so a non-empty input does not become empty here.
  return with.empty() || with.size() == trusses.size() ? trusses : with;
}

// Rim joists are refused whatever their subtype; of the common and infill types just the listed
// subtypes are refused. The remaining main types pass. vInitTrusses uses this to collect
// m_ltSources, the trusses OnOK may mark as a source.
bool bLoadCanBeSource(const CRTruss& t) {
  const short m = t.m_nMainType, s = t.m_nSubType;
  if (m == kMainTypeCommon && s == 4) return false;
  if (m == kMainTypeInfill && (s == 10 || s == 11 || s == 12 || s == 18)) return false;
  return m != kMainTypeRimJoist;
}

QCheckBox* LoadBox(QWidget* pPage, int nId, const char* pszText) {
  auto* p = new QCheckBox(QString::fromUtf8(pszText), pPage);
  vSetDlgCtrlId(p, nId);
  return p;
}

// Accepts a cell's text only if all of it is one finite number. Blanks around it are dropped and a
// comma counts as the decimal sign, so " 1,5 " gives 1.5, while "1,234.5" turns into "1.234.5" and
// fails at the second point. For blank text it returns false without touching d.
bool bLoadParse(const CString& s, double& d) {
  std::string t = s.c_str();
  // For a text of blanks alone the search returns npos, and erasing that many characters empties
  // the string, which the next line catches.
  t.erase(0, t.find_first_not_of(" \t"));
  if (t.empty()) return false;
  t.erase(t.find_last_not_of(" \t") + 1);
  std::replace(t.begin(), t.end(), ',', '.');
  char* pEnd = nullptr;
  d = std::strtod(t.c_str(), &pEnd);
  // The end pointer must have moved, or no digits were read, and must stand at the end, or text
  // such as "12 kN" would pass as 12. The last test turns away infinities and NaN, which strtod
  // can return.
  return pEnd != t.c_str() && *pEnd == '\0' && std::isfinite(d);
}

}  // namespace

const CRBuildingTypeRow* pBuildingTypeRow(int nType, bool bSecondHalf) {
  // A combo box without a selection reports -1, and a code file may list more than eight types;
  // both end here with null, which callers must test.
  if (nType < 0 || nType > 7) return nullptr;
  // The second variant starts eight rows further on: type 2 reads row 2 of the table, or row 10
  // when bSecondHalf is set.
  return &kBuildingTypes[nType + (bSecondHalf ? 8 : 0)];
}

// Builds the controls with the page as their parent, so Qt deletes them with it and the destructor
// has nothing to do. The ids given here matter beyond layout: vShowNumber, GetNumber and bRefuse
// are called with an id instead of a widget pointer. No project data is put into the controls yet;
// that happens in OnInitDialog.
CRTrussLoad::CRTrussLoad()
    : CRTrussPage(kTemplate),
      m_pDead(new CGSpread(this)),
      m_pLive(new CGSpread(this)),
      m_pCCBox(LoadBox(this, kIdCCBox, "C/C")),
      m_pCC(dlgutil::pNumberField(this, kIdCC, PS_REAL)),
      m_pSmallBuilding(LoadBox(this, kIdSmallBuilding, "Small building")),
      m_pPlasterBox(LoadBox(this, kIdPlasterBox, "Plaster board")),
      m_pPlaster(dlgutil::pNumberField(this, kIdPlaster, PS_REAL)),
      m_pPlasterLabel(new QLabel(this)),
      m_pTank(dlgutil::pNumberField(this, kIdTank, PS_REAL)),
      m_pTankLabel(new QLabel(this)),
      m_pHoist(LoadBox(this, kIdHoist, "Takes hoist loads")),
      m_pGableWind(LoadBox(this, kIdGableWind, "Gable wind")),
      m_pTimeCases(LoadBox(this, kIdTimeCases, "Time cases")),
      m_pBuildingType(new QComboBox(this)),
      m_pBuildingDesc(new QLabel(this)),
      m_pPsi2(new QLabel(this)),
      m_pReceiver(LoadBox(this, kIdReceiver, "Receives transferred loads")),
      m_pSource(LoadBox(this, kIdSource, "Transfers its loads")),
      m_pSelfWeight(LoadBox(this, kIdSelfWeight, "Self weight")),
      m_pConstruction(LoadBox(this, kIdConstruction, "Construction load")),
      m_pUpliftBox(LoadBox(this, kIdUpliftBox, "Dead-load uplift")),
      m_pUplift(new CGSpread(this)),
      m_pLoadTransfer(LoadBox(this, kIdLoadTransfer, "Load transfer")),
      m_pIntJoist(dlgutil::pNumberField(this, kIdIntJoist, PS_REAL)),
      m_pIntJoistLabel(new QLabel(QStringLiteral("Intermediate joist"), this)),
      m_pDrawPrefs(new CSXButton(QString(), this)) {
  vSetCaption("Loads");
  vSetDlgCtrlId(m_pDead, kIdDeadGrid);
  vSetDlgCtrlId(m_pLive, kIdLiveGrid);
  vSetDlgCtrlId(m_pPlasterLabel, kIdPlasterLabel);
  vSetDlgCtrlId(m_pTankLabel, kIdTankLabel);
  vSetDlgCtrlId(m_pBuildingType, kIdBuildingType);
  vSetDlgCtrlId(m_pBuildingDesc, kIdBuildingDesc);
  vSetDlgCtrlId(m_pPsi2, kIdPsi2);
  vSetDlgCtrlId(m_pUplift, kIdUpliftGrid);
  vSetDlgCtrlId(m_pIntJoistLabel, kIdIntJoistLabel);
  vSetDlgCtrlId(m_pDrawPrefs, kIdDrawPrefs);
  // Without its picture the button says what it opens.
  if (!static_cast<CSXButton*>(m_pDrawPrefs)->bSetMappedBitmap(3039, 16, 15, qRgb(192, 192, 192)))
    m_pDrawPrefs->setText(dlgutil::ToQ(sGetMenuText(ID_DRAW_PREFS, 0)));
  m_pDrawPrefs->setToolTip(dlgutil::ToQ(sGetMenuText(ID_DRAW_PREFS, 0)));

  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pDead, 0, 0, 1, 2);
  pGrid->addWidget(m_pLive, 0, 2, 1, 2);
  pGrid->addWidget(m_pCCBox, 1, 0);
  pGrid->addWidget(m_pCC, 1, 1);
  pGrid->addWidget(m_pTimeCases, 1, 2);
  pGrid->addWidget(m_pHoist, 1, 3);
  pGrid->addWidget(m_pReceiver, 2, 0);
  pGrid->addWidget(m_pSource, 2, 1);
  pGrid->addWidget(m_pSmallBuilding, 2, 2);
  pGrid->addWidget(m_pGableWind, 2, 3);
  pGrid->addWidget(m_pPlasterBox, 3, 0);
  pGrid->addWidget(m_pPlaster, 3, 1);
  pGrid->addWidget(m_pPlasterLabel, 3, 2);
  pGrid->addWidget(m_pTankLabel, 4, 0);
  pGrid->addWidget(m_pTank, 4, 1);
  m_pBuildingTypeLabel = new QLabel(QStringLiteral("Building type"), this);
  pGrid->addWidget(m_pBuildingTypeLabel, 5, 0);
  pGrid->addWidget(m_pBuildingType, 5, 1);
  pGrid->addWidget(m_pPsi2, 5, 2);
  pGrid->addWidget(m_pBuildingDesc, 6, 0, 1, 4);
  pGrid->addWidget(m_pSelfWeight, 7, 0);
  pGrid->addWidget(m_pConstruction, 7, 1);
  pGrid->addWidget(m_pLoadTransfer, 7, 2);
  pGrid->addWidget(m_pDrawPrefs, 7, 3);
  pGrid->addWidget(m_pUpliftBox, 8, 0);
  pGrid->addWidget(m_pUplift, 8, 1, 1, 2);
  pGrid->addWidget(m_pIntJoistLabel, 9, 0);
  pGrid->addWidget(m_pIntJoist, 9, 1);
  pGrid->setRowStretch(0, 1);

  // Anything but unchecked enables the field, so it stays editable while the box is undecided for
  // several trusses that differ.
  connect(m_pCCBox, &QCheckBox::stateChanged, this, [this](int s) { m_pCC->setEnabled(s != Qt::Unchecked); });
  connect(m_pPlasterBox, &QCheckBox::stateChanged, this, [this](int s) { m_pPlaster->setEnabled(s != Qt::Unchecked); });
  // Switching self weight off locks the dead-load values and factors; the numbers stay in the
  // cells.
  connect(m_pSelfWeight, &QCheckBox::stateChanged, this,
          [this](int) { vApplyGridSwitch(m_pSelfWeight, m_pDead, kDeadValue); });
  connect(m_pUpliftBox, &QCheckBox::stateChanged, this, [this](int) { vApplyGridSwitch(m_pUpliftBox, m_pUplift, 2); });
  // Clearing a load-transfer switch is allowed, with a word of warning.
  const auto warnWhenCleared = [this](QCheckBox* pBox, UINT nText, const char* pszFallback) {
    // Listens to clicked rather than stateChanged, because Qt emits clicked for the user's action
    // and not when code sets the state. Filling the page with cleared boxes therefore brings up no
    // warnings.
    connect(pBox, &QCheckBox::clicked, this, [pBox, nText, pszFallback] {
      if (pBox->checkState() == Qt::Unchecked)
        nMessageBoxText(dlgutil::FromQ(dlgutil::Text(nText, pszFallback)), MB_OK | MB_ICONWARNING);
    });
  };
  warnWhenCleared(m_pLoadTransfer, IDS_LOAD_TRANSFER_OFF, "Loads are no longer transferred between trusses.");
  warnWhenCleared(m_pReceiver, IDS_LOAD_RECEIVER_OFF, "The trusses no longer receive transferred loads.");
  warnWhenCleared(m_pSource, IDS_LOAD_SOURCE_OFF, "The trusses no longer transfer their loads.");
  // Typing or clicking in the flag column changes which cells of that row may be edited. Changes
  // made while the grid is being filled are ignored through m_bFilled; vFillGrids sets the locks
  // itself at its end. Model columns count from 0 and the kLive constants from 1, hence the + 1.
  connect(&m_pLive->Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex&) {
    if (m_bFilled && a.column() + 1 == kLiveFlag) vLockLiveRows();
  });
  // The flags of the live rows switch by click: an on or undecided flag goes
  // off, an off one on; the column's title switches them all.
  connect(m_pLive, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() + 1 == kLiveFlag) vClickLiveFlag(index.row() + 1);
  });
  connect(m_pLive->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int nSection) {
    if (nSection + 1 == kLiveFlag) vClickLiveFlag(kSpreadHeaderRow);
  });
  connect(m_pDrawPrefs, &QAbstractButton::clicked, this, [this] { vOnDrawPrefs(); });
  // The activated signal comes from the user's choice and not from setCurrentIndex, so filling the
  // combo box does not overwrite live loads. The switch in the code file is read at each choice,
  // which lets it follow a changed design code.
  connect(m_pBuildingType, &QComboBox::activated, this, [this](int) {
    if (nGetIniInt("BuildingType", "UpdateLiveLoad", 0, sCodeFileOf(pData() ? &Doc() : nullptr)) != 0)
      vApplyBuildingType(false);
  });
}

CRTrussLoad::~CRTrussLoad() = default;

// Gives load values one decimal in unit 1 and three in other units. Without project data or a unit
// it is three as well.
int CRTrussLoad::nDecimals() const {
  const CRUnit* pUnit = pData() ? Doc().pGetUnit() : nullptr;
  return pUnit && pUnit->nGetUnit(kLoadConverter) == 1 ? 1 : 3;
}

// Converts a stored load to the project's unit for display; dStored goes the other way. Each load
// put into a cell or field must pass through here and each one read back through dStored, or it
// would be stored in the wrong unit. Factors, the C/C spacing and the intermediate joist bypass
// both.
double CRTrussLoad::dShown(double d) const {
  const CRUnit* pUnit = pData() ? Doc().pGetUnit() : nullptr;
  return pUnit ? pUnit->dConvert(kLoadConverter, d, TRUE) : d;
}

double CRTrussLoad::dStored(double d) const {
  const CRUnit* pUnit = pData() ? Doc().pGetUnit() : nullptr;
  return pUnit ? pUnit->dConvert(kLoadConverter, d, FALSE) : d;
}

// Picks the trusses whose load lists are read or written. For reading, the distinct marks stand in
// for the selection when there are any. For writing, the selection and the trusses of the same
// mark are filtered separately: with A designed and B not in the selection, and C and D of the
// same mark both without a file, the result is A, C and D.
std::vector<CRTruss*> CRTrussLoad::LoadTrusses(bool bForWriting) const {
  if (!pData()) return {};
  if (!bForWriting)
    return FilterDesigned(Doc(), pData()->m_arDistinctMarks.empty() ? Trusses() : pData()->m_arDistinctMarks);
  std::vector<CRTruss*> out = FilterDesigned(Doc(), Trusses());
  const std::vector<CRTruss*> same = FilterDesigned(Doc(), SameMark());
  out.insert(out.end(), same.begin(), same.end());
  return out;
}

// The lists behind the dead-load grid: the project's single default list, or those of the trusses
// picked for reading. The pointers are borrowed from the document and must not be deleted.
std::vector<CRDeadLoad*> CRTrussLoad::ShownDeadLists() const {
  if (!pData()) return {};
  return bDefaults() ? ListsOfLoad(Doc().pGetDeadLoad()) : ListsOfLoad(LoadTrusses(false), DeadOf);
}

std::vector<CRLiveLoad*> CRTrussLoad::ShownLiveLists() const {
  if (!pData()) return {};
  return bDefaults() ? ListsOfLoad(Doc().pGetLiveLoad()) : ListsOfLoad(LoadTrusses(false), LiveOf);
}

// Rebuilds both grids from the shown lists. Each grid gets one row per distinct number found in
// any list, then each row is merged over the lists that have that number. A cell is filled only if
// those lists agree, because OnOK writes back whatever number it finds there. Lock states come
// last, since they depend on the flags and on m_liveFixed.
void CRTrussLoad::vFillGrids() {
  const std::vector<CRDeadLoad*> deadLists = ShownDeadLists();
  const std::vector<CRLiveLoad*> liveLists = ShownLiveLists();
  const CString sUnit = Doc().pGetUnit() ? Doc().pGetUnit()->sGetUnitName(kLoadConverter) : CString();
  const int nDec = nDecimals();
  // Dead loads: the distinct kinds of the lists, ascending.
  std::vector<int> kinds;
  // Lists with kinds 1, 2 and 2, 3 give 1, 2, 2, 3 and after sorting and removing repeats the rows
  // 1, 2, 3. Sorting must come first, as std::unique drops only neighbouring repeats.
  for (CRDeadLoad* p : deadLists)
    for (int i = 0; i < p->nGetCount(); ++i) kinds.push_back(p->nGetKindAt(i));
  std::sort(kinds.begin(), kinds.end());
  kinds.erase(std::unique(kinds.begin(), kinds.end()), kinds.end());
  const CGSpreadCol deadCols[4] = {
      {0.11f, 0, 0}, {0.45f, 0, 0}, {0.2f, kSpreadEditRight, 12}, {0.2f, kSpreadEditRight, 12}};
  m_pDead->vSetMaxCols(4);
  m_pDead->vSetMaxRows(static_cast<int>(kinds.size()));
  CString sHeader;
  sHeader.Format(IDS_LOAD_DEAD_HEADER, sUnit);
  if (sHeader.IsEmpty()) sHeader = CString::Formatted("Kind|Dead load|%s|Factor", sUnit.c_str());
  m_pDead->vSetupColumns(deadCols, 4, sHeader, FALSE);
  for (size_t r = 0; r < kinds.size(); ++r) {
    // Grid rows count from 1 while the vector counts from 0.
    const int nRow = static_cast<int>(r) + 1, nKind = kinds[r];
    // Kind 999 is shown without a number. The code that reads the grid back turns an empty kind
    // cell into 999 again, so the two must be kept in step.
    m_pDead->Model().vSetText(kDeadKind, nRow, nKind == 999 ? CString() : CString::Formatted("%d", nKind));
    std::optional<double> value, factor;
    bool bValueAgrees = true, bFactorAgrees = true;
    CString sName;
    // The first list that has the kind supplies the name and the values to compare with; later
    // ones can only cancel the agreement. Values of 1000 and 1000.5 count as equal and 1000 is
    // shown, while 1000 and 1002 leave the cell blank.
    for (const CRDeadLoad* p : deadLists) {
      if (!p->bHasKind(nKind)) continue;
      if (sName.IsEmpty()) sName = p->sGetKindText(nKind);
      const double v = p->dGetValue(nKind), f = p->dGetFactor(nKind);
      if (value && std::fabs(*value - v) > 1) bValueAgrees = false;
      if (factor && std::fabs(*factor - f) > 1) bFactorAgrees = false;
      if (!value) value = v;
      if (!factor) factor = f;
    }
    m_pDead->Model().vSetText(kDeadName, nRow, sName);
    m_pDead->Model().vSetLock(kDeadKind, nRow, true);
    m_pDead->Model().vSetLock(kDeadName, nRow, true);
    if (value && bValueAgrees) m_pDead->vSetCellDouble(kDeadValue, nRow, dShown(*value), nDec);
    if (factor && bFactorAgrees) m_pDead->vSetCellDouble(kDeadFactor, nRow, *factor, 2);
  }
  m_pDead->vShowCol(kDeadFactor, bDeadFactorKey(&Doc()));
  // Lists of the standard kinds need no kind numbers, and their fourth kind
  // only the codes that load it.
  bool bStdKinds = !deadLists.empty();
  // One list of another form is enough to bring the kind numbers back, and so is having no list at
  // all.
  for (const CRDeadLoad* p : deadLists) bStdKinds = bStdKinds && p->bIsDefaultForm();
  m_pDead->vShowCol(kDeadKind, !bStdKinds);
  const short nCode = Doc().m_nDesignCode;
  // setRowHidden is Qt's own call and counts from 0, so 3 is the fourth row. The row is hidden but
  // still in the model, and loops over nGetMaxRows go on visiting it.
  if (static_cast<int>(kinds.size()) >= 4) m_pDead->setRowHidden(3, bStdKinds && !bIsUkCode(nCode) && nCode != 15);

  // Live loads: the distinct numbers, ascending.
  const CString sCodeFile = sCodeFileOf(pData() ? &Doc() : nullptr);
  // With this switch off, only entries whose sub-kind is 2 get a row; the others remain in the
  // lists unshown and OnOK leaves them as they are.
  const bool bAllSubKinds = nGetIniInt(sCodeFileName(IDS_CODE_LIVE_SECTION).c_str(),
                                       sCodeFileName(IDS_CODE_LIVE_SWITCH2_KEY).c_str(), 0, sCodeFile) != 0;
  std::vector<int> numbers;
  for (CRLiveLoad* p : liveLists)
    for (int i = 0; i < p->nGetCount(); ++i)
      if (bAllSubKinds || p->nGetSubAt(i) == 2) numbers.push_back(p->nGetCaseAt(i));
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  // Number 0 gets no row. After this the rows are the distinct non-zero numbers, and the vector's
  // length sets the row count.
  numbers.erase(std::remove(numbers.begin(), numbers.end(), 0), numbers.end());
  const CGSpreadCol liveCols[5] = {
      {0.45f, 0, 0}, {0.2f, kSpreadEditRight, 12}, {0.15f, kSpreadEditRight, 12}, {0.1f, 0, 0}, {0.0f, 0, 0}};
  m_pLive->vSetMaxCols(5);
  m_pLive->vSetMaxRows(static_cast<int>(numbers.size()));
  sHeader.Format(IDS_LOAD_LIVE_HEADER, sUnit);
  if (sHeader.IsEmpty()) sHeader = CString::Formatted("Live load|%s|Factor|On|", sUnit.c_str());
  m_pLive->vSetupColumns(liveCols, 5, sHeader, FALSE);
  // The undecided state is needed only where several trusses can disagree, so the project's list
  // and a single truss get a plain on/off flag.
  m_pLive->vSetCheckColumn(kLiveFlag, !bDefaults() && Trusses().size() > 1);
  // The hidden column holds each row's live-load number. OnOK, vOnDefaultsOK and
  // vApplyBuildingType use it to find which load a row stands for, so it must be filled even
  // though nobody sees it.
  m_pLive->vShowCol(kLiveNumber, false);
  // A row of kind 1 takes its factor from the code file when the file says so.
  const CString sLiveSection = sCodeFileName(IDS_CODE_LIVE_SECTION);
  const bool bFixedFactor =
      nGetIniInt(sLiveSection.c_str(), sCodeFileName(IDS_CODE_LIVE_SWITCH3_KEY).c_str(), 0, sCodeFile) != 0;
  char szFixed[20] = {0};
  if (bFixedFactor)
    nGetIniString(sLiveSection.c_str(), sCodeFileName(IDS_CODE_DEFAULT_KEY).c_str(), "", szFixed, sizeof szFixed,
                  sCodeFile);
  // One entry per row, counted from 0. It must match the current rows, because vLockLiveRows looks
  // up row r at r - 1.
  m_liveFixed.assign(numbers.size(), false);
  for (size_t r = 0; r < numbers.size(); ++r) {
    const int nRow = static_cast<int>(r) + 1, nNumber = numbers[r];
    m_pLive->Model().vSetText(kLiveNumber, nRow, CString::Formatted("%d", nNumber));
    m_pLive->Model().vSetText(kLiveName, nRow, CRLiveLoad::sGetCaseText(nNumber, sCodeFile));
    m_pLive->Model().vSetLock(kLiveName, nRow, true);
    std::optional<double> value, factor;
    std::optional<bool> flag;
    bool bValue = true, bFactor = true, bFlag = true;
    // Works like the dead-load merge with a flag added. Factors are compared more finely here:
    // 0.70 and 0.72 differ by more than 0.01 and leave the cell blank.
    for (const CRLiveLoad* p : liveLists) {
      if (!p->bHasCase(nNumber)) continue;
      const double v = p->dGetValue(nNumber), f = p->dGetFactor(nNumber);
      const bool b = p->bGetFlag(nNumber);
      if (value && std::fabs(*value - v) > 1) bValue = false;
      if (factor && std::fabs(*factor - f) > 0.01) bFactor = false;
      if (flag && *flag != b) bFlag = false;
      if (!value) value = v;
      if (!factor) factor = f;
      if (!flag) flag = b;
    }
    if (value && bValue) m_pLive->vSetCellDouble(kLiveValue, nRow, dShown(*value), nDec);
    if (factor && bFactor) m_pLive->Model().vSetText(kLiveFactor, nRow, CString::Formatted("%.2f", *factor));
    // The flag cell holds 1 for on, 0 for off and 2 for undecided. OnOK writes back 0 and 1 only,
    // so a 2 keeps each truss's own flag.
    m_pLive->vSetCheck(kLiveFlag, nRow, flag && bFlag ? (*flag ? 1 : 0) : 2);
    int nKind = 0, nSub = 0;
    CRLiveLoad::vCaseToKind(nNumber, nKind, nSub);
    m_liveFixed[r] = bFixedFactor && nKind == 1;
    // Replaces the factor just merged from the lists by the code file's text, even where the lists
    // disagreed. OnOK reads this cell like any other, so the fixed factor ends up in the lists.
    if (m_liveFixed[r]) m_pLive->Model().vSetText(kLiveFactor, nRow, szFixed);
  }
  // Factors are shown if the code file asks for them, except under design code 14 with the second
  // building types. vApplyBuildingType likewise sets no factor for the second types.
  m_pLive->vShowCol(
      kLiveFactor,
      nGetIniInt(sLiveSection.c_str(), sCodeFileName(IDS_CODE_LIVE_SWITCH1_KEY).c_str(), 0, sCodeFile) != 0 &&
          !(Doc().m_nDesignCode == 14 && Doc().bGetCommonBool(kCommonBoolSecondBuildingTypes) != 0));
  vLockLiveRows();
}

// Switches one flag, or all of them when given the header row. A click on the title turns
// everything off if at least one flag is on, otherwise everything on: flags 1, 0, 2 become 0, 0,
// 0, and flags 0, 2 become 1, 1. In a single row both 1 and 2 go to 0. Rows outside the grid
// change nothing.
void CRTrussLoad::vClickLiveFlag(int nRow) {
  const int nRows = m_pLive->Model().nGetMaxRows();
  if (nRow == kSpreadHeaderRow) {
    bool bAnyOn = false;
    for (int r = 1; r <= nRows; ++r) bAnyOn = bAnyOn || m_pLive->nGetCellInt(kLiveFlag, r) == 1;
    for (int r = 1; r <= nRows; ++r) m_pLive->vSetCheck(kLiveFlag, r, bAnyOn ? 0 : 1);
  } else if (nRow >= 1 && nRow <= nRows) {
    m_pLive->vSetCheck(kLiveFlag, nRow, m_pLive->nGetCellInt(kLiveFlag, nRow) > 0 ? 0 : 1);
  }
  // Locks follow the flags, so they are renewed after either kind of click.
  vLockLiveRows();
}

// Lets value and factor be edited only in rows whose flag is exactly on. An off or undecided row
// is locked, and a factor prescribed by the code file stays locked even when the row is on.
void CRTrussLoad::vLockLiveRows() {
  for (int r = 1; r <= m_pLive->Model().nGetMaxRows(); ++r) {
    m_pLive->Model().vSetLock(kLiveFlag, r, true);  // switched by click, see vClickLiveFlag
    const bool bOn = m_pLive->sGetCellText(kLiveFlag, r) == "1";
    // The size test covers rows for which m_liveFixed has no entry; they count as not fixed.
    const bool bFixed = r - 1 < static_cast<int>(m_liveFixed.size()) && m_liveFixed[static_cast<size_t>(r - 1)];
    m_pLive->Model().vSetLock(kLiveValue, r, !bOn);
    m_pLive->Model().vSetLock(kLiveFactor, r, !bOn || bFixed);
  }
}

// Locks or frees the cells from nValueCol to the last column according to the box, and colours the
// text black when editable and blue when locked. An undecided box counts as editable. It works on
// the rows present at the time, so it has to be called again once a grid has been refilled.
void CRTrussLoad::vApplyGridSwitch(QCheckBox* pBox, CGSpread* pGrid, int nValueCol) {
  const bool bEdit = pBox->checkState() != Qt::Unchecked;
  for (int r = 1; r <= pGrid->Model().nGetMaxRows(); ++r)
    for (int c = nValueCol; c <= pGrid->Model().nGetMaxCols(); ++c) pGrid->Model().vSetLock(c, r, !bEdit);
  pGrid->Model().vSetColors(nValueCol, RGB(255, 255, 255), bEdit ? RGB(0, 0, 0) : RGB(0, 0, 255));
}

// Sets up the two-row uplift grid and its switch. A missing value leaves its cell blank and a
// missing bOn the box undecided, which OnOK reads as no change. The box is set before
// vApplyGridSwitch because the locks are taken from its state.
void CRTrussLoad::vFillUplift(std::optional<bool> bOn, std::optional<double> d1, std::optional<double> d2) {
  const CString sUnit = Doc().pGetUnit() ? Doc().pGetUnit()->sGetUnitName(kLoadConverter) : CString();
  m_pUplift->vSetMaxCols(2);
  m_pUplift->vSetMaxRows(2);
  const CGSpreadCol cols[2] = {{0.6f, 0, 0}, {0.4f, kSpreadEditRight, 12}};
  CString sHeader;
  sHeader.Format(IDS_LOAD_UPLIFT_HEADER, sUnit.c_str());
  if (sHeader.IsEmpty()) sHeader = CString::Formatted("Uplift|%s", sUnit.c_str());
  m_pUplift->vSetupColumns(cols, 2, sHeader, FALSE);
  m_pUplift->Model().vSetText(1, 1, dlgutil::FromQ(dlgutil::Text(IDS_LOAD_KIND_FIRST, "Top chord")));
  m_pUplift->Model().vSetText(1, 2, dlgutil::FromQ(dlgutil::Text(IDS_LOAD_KIND_FIRST + 1, "Bottom chord")));
  for (int r : {1, 2}) m_pUplift->Model().vSetLock(1, r, true);
  if (d1) m_pUplift->vSetCellDouble(2, 1, dShown(*d1), nDecimals());
  if (d2) m_pUplift->vSetCellDouble(2, 2, dShown(*d2), nDecimals());
  dlgutil::vShowShared(m_pUpliftBox, bOn);
  vApplyGridSwitch(m_pUpliftBox, m_pUplift, 2);
}

// Reads the type names of the current design code from its code file. Text_1 becomes index 0,
// which is also the first row of each half of kBuildingTypes. A file without the count gives an
// empty combo box. Clearing loses the selection, so callers set the index afterwards.
void CRTrussLoad::vFillBuildingTypes() {
  m_pBuildingType->clear();
  const CString sFile = sCodeFileOf(pData() ? &Doc() : nullptr);
  const int nCount = nGetIniInt("BuildingType", "TextNr", 0, sFile);
  for (int i = 1; i <= nCount; ++i) {
    char buf[256] = {0};
    nGetIniString("BuildingType", CString::Formatted("Text_%d", i).c_str(), "", buf, sizeof buf, sFile);
    m_pBuildingType->addItem(QString::fromUtf8(buf));
  }
  char desc[128] = {0};
  nGetIniString("BuildingType", "Desc", "", desc, sizeof desc, sFile);
  m_pBuildingDesc->setText(QString::fromUtf8(desc));
}

BOOL CRTrussLoad::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  // Without project data m_bFilled is not set here, and the handlers that depend on it stay quiet.
  if (!pData()) return TRUE;
  if (bDefaults())
    vInitDefaults();
  else if (!Trusses().empty())
    vInitTrusses();
  // Set after the filling, so that the change signals it causes are not taken for the user's
  // edits.
  m_bFilled = true;
  return TRUE;
}

// Fills the page from the project's common settings. The grids come first, because
// vApplyGridSwitch and vApplyBuildingType walk over rows that must already exist.
void CRTrussLoad::vInitDefaults() {
  CVogDoc& doc = Doc();
  vFillGrids();
  const CRDeadLoad* pDead = doc.pGetDeadLoad();
  // A project without a dead-load list shows the box undecided, and vOnDefaultsOK tests for the
  // list again before writing.
  dlgutil::vShowShared(m_pSelfWeight, pDead ? std::optional<bool>(pDead->bIsActive()) : std::nullopt);
  vApplyGridSwitch(m_pSelfWeight, m_pDead, kDeadValue);
  dlgutil::vShowShared(m_pConstruction, doc.nGetCommonShort(kCommonShortUpliftMode) != 0);
  dlgutil::vShowShared(m_pCCBox, doc.nGetCommonShort(kCommonShortUseCC) != 0);
  m_pCC->setText(CString::Formatted("%.2f", doc.dGetCommonDouble(kCommonRealTrussSpacing)).c_str());
  m_pCC->setEnabled(m_pCCBox->isChecked());
  m_pCC->vFormatText(0, 1, 0);
  vFillUplift(doc.nGetCommonShort(kCommonShortDeadUplift) != 0, doc.dGetCommonDouble(kCommonRealUplift1),
              doc.dGetCommonDouble(kCommonRealUplift2));
  dlgutil::vShowShared(m_pPlasterBox, doc.nGetCommonShort(kCommonShortPlasterBoard) != 0);
  m_pPlaster->setText(CString::Formatted("%f", dShown(doc.dGetCommonDouble(kCommonRealPlasterBoard))).c_str());
  m_pPlaster->setEnabled(m_pPlasterBox->isChecked());
  m_pPlaster->vFormatText(0, 1, 0);
  if (bIsUkCode(doc.m_nDesignCode)) {
    m_pTank->setText(CString::Formatted("%f", dShown(doc.dGetCommonDouble(kCommonRealTank))).c_str());
    m_pTank->vFormatText(0, 1, 0);
  }
  vShowLoadUnitLabels(doc, *m_pPlasterLabel, *m_pTankLabel);
  // Only the project's switch: the trusses' own switches belong to the property sheet.
  m_pReceiver->hide();
  m_pSource->hide();
  m_pHoist->hide();
  m_pGableWind->hide();
  for (QWidget* p : {static_cast<QWidget*>(m_pIntJoist), static_cast<QWidget*>(m_pIntJoistLabel)}) p->hide();
  dlgutil::vShowShared(m_pLoadTransfer, doc.nGetCommonShort(kCommonShortLoadTransfer) != 0);
  dlgutil::vShowShared(m_pSmallBuilding, doc.nGetCommonShort(kCommonShortSmallBuilding) != 0);
  // Remembered together with the building type below, so that vShowForCode can bring the original
  // choice back if the user changes the code and then returns to this one.
  m_nInitCode = doc.m_nDesignCode;
  m_nInitBuildingType = -1;
  if (bShowBuildingType(&doc)) {
    vFillBuildingTypes();
    short nType = doc.nGetCommonShort(kCommonShortBuildingType);
    // A stored -1 means no choice was made, and the code's default type is shown instead.
    if (nType == -1) nType = nGetDefaultBuildingType(&doc);
    // An index the current code file has no text for shows as no selection.
    m_pBuildingType->setCurrentIndex(nType >= 0 && nType < m_pBuildingType->count() ? nType : -1);
    m_nInitBuildingType = static_cast<short>(m_pBuildingType->currentIndex());
    // Updates only the Psi2 text. Opening the page must not replace the stored live loads by the
    // building type's standard ones.
    if (nGetIniInt("BuildingType", "UpdateLiveLoad", 0, sCodeFileOf(&doc)) != 0) vApplyBuildingType(true);
  }
  dlgutil::vShowShared(m_pTimeCases, doc.bGetCommonBool(kCommonBoolTimeCases) != 0);
  vShowForCode(false, false);
}

// Fills the page from the selected trusses. The selection must not be empty, since the first truss
// supplies each value shown as shared; OnInitDialog checks this before calling.
void CRTrussLoad::vInitTrusses() {
  CVogDoc& doc = Doc();
  const CRTruss& first = *Trusses().front();
  const bool bOne = Trusses().size() == 1;
  vFillGrids();
  m_pLoadTransfer->hide();
  // The self-weight switch of the shown dead-load lists.
  {
    const std::vector<CRDeadLoad*> lists = ShownDeadLists();
    std::optional<bool> bSelf;
    // With no lists there is nothing to agree on and the box is shown undecided rather than off.
    bool bAgree = !lists.empty();
    for (CRDeadLoad* p : lists) {
      if (bSelf && *bSelf != p->bIsActive()) bAgree = false;
      if (!bSelf) bSelf = p->bIsActive();
    }
    dlgutil::vShowShared(m_pSelfWeight, bAgree ? bSelf : std::nullopt);
    vApplyGridSwitch(m_pSelfWeight, m_pDead, kDeadValue);
  }
  // The construction load of the trusses that carry one (not main type 4).
  m_notMain4.clear();
  for (CRTruss* t : Trusses())
    if (t->m_nMainType != kMainTypeWindBrace) m_notMain4.push_back(t);
  if (m_notMain4.empty()) {
    dlgutil::vShowShared(m_pConstruction, false);
    m_pConstruction->setEnabled(false);
  } else {
    bool bAgree = true;
    // Modes 1 and 1 show a checked box, 1 and 0 an undecided one. A common mode of -1 is undecided
    // too, although the trusses agree.
    for (CRTruss* t : m_notMain4) bAgree = bAgree && t->nGetUpliftMode() == m_notMain4.front()->nGetUpliftMode();
    const int n = m_notMain4.front()->nGetUpliftMode();
    dlgutil::vShowShared(m_pConstruction, bAgree && n != -1 ? std::optional<bool>(n != 0) : std::nullopt);
  }
  // The dead-load uplift switch and values the design program is given.
  if (bDeadUplift(&doc)) {
    // Index -1 asks for the switch as 0 or 1, indexes 0 and 1 for the two values. A truss without
    // loads counts as off with zero values.
    const auto uplift = [](const CRTruss& t, int i) {
      const CRTrussLoads* p = t.pGetLoads();
      return p ? (i < 0 ? double(p->m_bUplift != 0) : p->m_adUplift[i]) : 0.0;
    };
    const auto shared = [&](int i) {
      return bAllSame([&](const CRTruss& t) { return uplift(t, i); }, i < 0 ? 0 : 0.01)
                 ? std::optional<double>(uplift(first, i))
                 : std::nullopt;
    };
    const std::optional<double> bOn = shared(-1);
    vFillUplift(bOn ? std::optional<bool>(*bOn != 0) : std::nullopt, shared(0), shared(1));
  }
  // The attic intermediate joist, for attic trusses where the project uses it.
  {
    bool bAttic = true;
    for (CRTruss* t : Trusses()) bAttic = bAttic && t->bIsAtticTruss();
    // Shown and editable are separate questions. With a spacing of 610 and the project setting at
    // 0 the field appears but is locked further down; with a spacing of 600 and the setting at 1
    // it appears and can be edited, unless one of the trusses is basic.
    const bool bShow = bAttic && (doc.dGetCommonDouble(kCommonRealTrussSpacing) >= 601 ||
                                  doc.nGetCommonShort(kCommonShortInterJoists) == 1);
    for (QWidget* p : {static_cast<QWidget*>(m_pIntJoist), static_cast<QWidget*>(m_pIntJoistLabel)})
      p->setVisible(bShow);
    if (bShow) {
      const bool bAgree = bAllSame([](const CRTruss& t) { return t.m_dIntJoist; }, 0.049);
      // A negative stored value, or differing ones, leave the field empty instead of showing a
      // number.
      if (bAgree && first.m_dIntJoist >= 0) m_pIntJoist->setText(CString::Formatted("%.2f", first.m_dIntJoist).c_str());
      bool bLocked = doc.nGetCommonShort(kCommonShortInterJoists) == 0;
      for (CRTruss* t : Trusses()) bLocked = bLocked || t->bIsBasic();
      m_pIntJoist->setEnabled(!bLocked);
      m_pIntJoist->vFormatText(0, 2, 0);
    }
  }

  // A single truss agrees with itself, so its box is shown decided whatever bAgree says.
  const auto showBox = [this, bOne](QCheckBox* pBox, bool bAgree, bool bValue) {
    dlgutil::vShowShared(pBox, bAgree || bOne ? std::optional<bool>(bValue) : std::nullopt);
  };
  showBox(m_pCCBox, bAllSame([](const CRTruss& t) { return t.m_nLoadCase != 0 ? 1.0 : 0.0; }), first.m_nLoadCase != 0);
  vShowNumber(kIdCC, bAllSame([](const CRTruss& t) { return t.dGetCC(); }, 0.01), first.dGetCC(), "%.2f");
  m_pCC->setEnabled(m_pCCBox->checkState() != Qt::Unchecked);
  showBox(m_pTimeCases, bAllSame([](const CRTruss& t) { return t.bUseTimeCases() ? 1.0 : 0.0; }),
          first.bUseTimeCases());
  showBox(m_pHoist, bAllSame([](const CRTruss& t) { return t.m_bHoistLoads ? 1.0 : 0.0; }), first.m_bHoistLoads);
  showBox(m_pSmallBuilding, bAllSame([](const CRTruss& t) { return t.m_bSmallBuilding; }), first.m_bSmallBuilding != 0);
  showBox(m_pPlasterBox, bAllSame([](const CRTruss& t) { return t.m_bPlasterBoard; }), first.m_bPlasterBoard != 0);
  // Agreement is tested on the stored values, and only the number shown is converted to the
  // project's unit.
  vShowNumber(kIdPlaster, bAllSame([](const CRTruss& t) { return t.m_dPlasterBoardLoad; }, 0.01),
              dShown(first.m_dPlasterBoardLoad), "%g");
  vShowNumber(kIdTank, bAllSame([](const CRTruss& t) { return t.m_dTankLoad; }, 0.01), dShown(first.m_dTankLoad), "%g");
  vShowLoadUnitLabels(doc, *m_pPlasterLabel, *m_pTankLabel);
  showBox(m_pGableWind, bAllSame([](const CRTruss& t) { return t.m_nGableWind; }), first.m_nGableWind != 0);

  // Load transfer.
  const bool bTransfer = doc.nGetCommonShort(kCommonShortLoadTransfer) != 0;
  showBox(m_pReceiver, bAllSame([](const CRTruss& t) { return t.m_bActLTReceiver; }), first.m_bActLTReceiver != 0);
  // Locked while the project has load transfer switched off. OnOK checks isEnabled, so a locked
  // box cannot alter the trusses.
  m_pReceiver->setEnabled(bTransfer);
  // Keeps the trusses that may act as a source for OnOK, which writes the flag to these and no
  // others. The box shows their shared state, and is locked when there are none.
  m_ltSources.clear();
  for (CRTruss* t : Trusses())
    if (bLoadCanBeSource(*t)) m_ltSources.push_back(t);
  bool bSourcesAgree = !m_ltSources.empty();
  for (CRTruss* t : m_ltSources)
    if (t->m_bActLTSource != m_ltSources.front()->m_bActLTSource) bSourcesAgree = false;
  dlgutil::vShowShared(m_pSource,
                       bSourcesAgree ? std::optional<bool>(m_ltSources.front()->m_bActLTSource) : std::nullopt);
  m_pSource->setEnabled(bTransfer && !m_ltSources.empty());

  m_nInitCode = doc.m_nDesignCode;
  m_nInitBuildingType = -1;
  if (bShowBuildingType(pData() ? &Doc() : nullptr)) {
    vFillBuildingTypes();
    vShowCombo(kIdBuildingType, bAllSame([](const CRTruss& t) { return t.m_nBuildingType; }), first.m_nBuildingType,
               false);
    // Read back from the combo box rather than taken from the truss, so it is the index actually
    // shown, ready for vShowForCode to restore.
    m_nInitBuildingType = static_cast<short>(m_pBuildingType->currentIndex());
    if (nGetIniInt("BuildingType", "UpdateLiveLoad", 0, sCodeFileOf(pData() ? &Doc() : nullptr)) != 0)
      vApplyBuildingType(true);
  }
  vShowForCode(false, false);
}

BOOL CRTrussLoad::OnSetActive() {
  const BOOL bResult = CRTrussPage::OnSetActive();
  // The design code may have changed on the code page meanwhile; what the
  // user typed stays.
  if (bDefaults() && m_bFilled) {
    m_pDead->vShowCol(kDeadFactor, bDeadFactorKey(&Doc()));
    vLockLiveRows();
  }
  if (bDefaults()) vEnableApplyToAll(!bAllTrussesDesignedAndSelected());
  return bResult;
}

void CRTrussLoad::vOnDrawPrefs() {
  if (!pData()) return;
  CVogDoc& doc = Doc();
  CRDrawPref sheet(doc, sGetMenuText(ID_DRAW_PREFS, 0), this);
  // The views are redrawn only after OK, and only if the frame service is registered.
  if (sheet.nDoModal(1) == IDOK)
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

// A page that was not opened needs no update, as OnInitDialog will fill it for the code valid at
// that time.
LRESULT CRTrussLoad::OnQuerySiblings(UINT nCode, LPARAM) {
  if (nCode == kTrussQueryCodeChanged && bWasOpened()) vShowForCode(true, true);
  return 0;
}

// Brings the page in line with the project's design code. Building-type loads are handled before
// the test for an unchanged code, so they are applied on request even if the code is the one shown
// last; visibility and the refilled combo box depend on a real change.
void CRTrussLoad::vShowForCode(bool bRefillBuildingType, bool bApplyBuildingType) {
  if (!pData()) return;
  const short nCode = Doc().m_nDesignCode;
  const bool bUpdate = nGetIniInt("BuildingType", "UpdateLiveLoad", 0, sCodeFileOf(pData() ? &Doc() : nullptr)) != 0;
  if (bApplyBuildingType && bUpdate) vApplyBuildingType(false);
  if (nCode == m_nShownCode) return;
  const bool bUk = bIsUkCode(nCode);
  m_pSmallBuilding->setVisible(nCode == 3);
  for (QWidget* p :
       {static_cast<QWidget*>(m_pPlasterBox), static_cast<QWidget*>(m_pPlaster), static_cast<QWidget*>(m_pPlasterLabel),
        static_cast<QWidget*>(m_pTank), static_cast<QWidget*>(m_pTankLabel)})
    p->setVisible(bUk);
  // The defaults page hides this box when it is filled; without the bDefaults test it would
  // reappear for codes that have gable wind.
  m_pGableWind->setVisible(!bDefaults() && bGableWind(&Doc()));
  m_pUpliftBox->setVisible(bDeadUplift(&Doc()));
  m_pUplift->setVisible(bDeadUplift(&Doc()));
  const bool bTypes = bShowBuildingType(pData() ? &Doc() : nullptr) != 0;
  m_pBuildingType->setVisible(bTypes);
  m_pBuildingTypeLabel->setVisible(bTypes);
  m_pBuildingDesc->setVisible(bTypes);
  m_pPsi2->setVisible(bTypes && bUpdate);
  if (bRefillBuildingType) {
    vFillBuildingTypes();
    // Going back to the code the page was opened with restores the type shown then; another code
    // starts from its own default type.
    m_pBuildingType->setCurrentIndex(nCode == m_nInitCode ? m_nInitBuildingType
                                                          : nGetDefaultBuildingType(pData() ? &Doc() : nullptr));
  }
  m_nShownCode = nCode;
}

// Puts the standard loads of the chosen building type into the live-load grid, in the rows
// numbered 4 and 3. With bLabelOnly just the Psi2 text is renewed. The trusses and the project
// change later, when OnOK reads the grid.
void CRTrussLoad::vApplyBuildingType(bool bLabelOnly) {
  const int nType = m_pBuildingType->currentIndex();
  const bool bSecond = Doc().bGetCommonBool(kCommonBoolSecondBuildingTypes) != 0;
  if (!bSecond)
    m_pPsi2->setVisible(true);
  else
    m_pPsi2->setVisible(false);
  // Row 0 means not found, which works because grid rows start at 1. The search ends once both
  // rows are known.
  int r4 = 0, r3 = 0;
  for (int r = 1; r <= m_pLive->Model().nGetMaxRows() && (!r4 || !r3); ++r) {
    const int n = m_pLive->nGetCellInt(kLiveNumber, r);
    if (n == 4 && !r4) r4 = r;
    if (n == 3 && !r3) r3 = r;
  }
  // A choice beyond the table's eight rows, or none, leaves the loads alone.
  const CRBuildingTypeRow* pLoads = pBuildingTypeRow(nType, bSecond);
  const CRBuildingTypeRow* pFactor = pBuildingTypeRow(nType, false);
  if (!pLoads || !pFactor) return;
  if (r4 && pLoads->bFirst) {
    if (!bSecond) m_pPsi2->setText(QString::asprintf("Psi2: %.2f", pFactor->dPsi2));
    if (!bLabelOnly) {
      m_pLive->vSetCellDouble(kLiveValue, r4, dShown(pLoads->dFirst), nDecimals());
      if (!bSecond) m_pLive->Model().vSetText(kLiveFactor, r4, CString::Formatted("%.2f", pFactor->dFactor));
    }
  }
  if (!bLabelOnly && r3 && pLoads->bSecond)
    m_pLive->vSetCellDouble(kLiveValue, r3, dShown(pLoads->dSecond), nDecimals());
}

// Tells three cases apart: a number is returned; a blank cell gives no value, which callers mostly
// take as "leave it"; other text gives no value and sets *pBad. The flag is not cleared here, so
// the caller must start it at false.
std::optional<double> CRTrussLoad::CellNumber(CGSpread* pGrid, int nCol, int nRow, bool* pBad) const {
  const CString s = pGrid->sGetCellText(nCol, nRow);
  double d = 0;
  if (bLoadParse(s, d)) return d;
  bool bBlank = true;
  for (char c : std::string(s.c_str()))
    if (c != ' ' && c != '\t') bBlank = false;
  if (pBad && !bBlank) *pBad = true;
  return std::nullopt;
}

// Checks the entries before OnOK may write them and refuses at the first one that fails, naming
// the control and, for grids, the row. OnOK itself skips cells it cannot read, so bad text has to
// be stopped here. Blank entries pass, since they stand for values the trusses do not share.
BOOL CRTrussLoad::bCanClose() {
  if (!bWasOpened()) return TRUE;
  vClearRefusal();
  const CString sBad = dlgutil::FromQ(dlgutil::Text(IDS_LOAD_BAD_NUMBER, "Not a number"));
  for (int nId : {static_cast<int>(kIdCC), static_cast<int>(kIdPlaster), static_cast<int>(kIdTank),
                  static_cast<int>(kIdIntJoist)})
    if (bIsBadNumber(nId)) return bRefuse(nId, sBad);
  // The first row of a grid whose cells in the columns hold no number or one
  // below 0; 0 when there is none.
  const auto badRow = [this](CGSpread* pGrid, int nRows, std::initializer_list<int> cols) {
    for (int r = 1; r <= nRows; ++r)
      for (int c : cols) {
        // Must be fresh for each cell, because CellNumber sets it but does not clear it.
        bool bBad = false;
        const std::optional<double> v = CellNumber(pGrid, c, r, &bBad);
        if (bBad || (v && *v < 0)) return r;
      }
    return 0;
  };
  const auto refuseRow = [&](int nGrid, CGSpread* pGrid, int nNameCol, int nRow) {
    return bRefuse(nGrid, CString::Formatted("%s: %s", pGrid->sGetCellText(nNameCol, nRow).c_str(), sBad.c_str()));
  };
  if (const int r = badRow(m_pUplift, 2, {2})) return refuseRow(kIdUpliftGrid, m_pUplift, 1, r);
  // A blank spacing passes; 0 and negative ones are refused.
  if (const std::optional<double> cc = GetNumber(kIdCC); cc && *cc <= 0)
    return bRefuse(kIdCC, CString("The centre spacing must be above 0"));
  if (const int r = badRow(m_pDead, m_pDead->Model().nGetMaxRows(), {kDeadValue, kDeadFactor}))
    return refuseRow(kIdDeadGrid, m_pDead, kDeadName, r);
  if (const int r = badRow(m_pLive, m_pLive->Model().nGetMaxRows(), {kLiveValue, kLiveFactor}))
    return refuseRow(kIdLiveGrid, m_pLive, kLiveName, r);
  return TRUE;
}

// Writes the page into the project's common settings and its default load lists. Blank cells and
// undecided boxes leave their settings alone. Trusses are touched only when the load-transfer
// switch really changes.
void CRTrussLoad::vOnDefaultsOK() {
  CVogDoc& doc = Doc();
  CRDeadLoad* pDead = doc.pGetDeadLoad();
  CRLiveLoad* pLive = doc.pGetLiveLoad();
  bool bSeparate = false;
  if (const std::optional<bool> b = dlgutil::Determined(m_pSelfWeight); b && pDead) pDead->vSetActive(*b);
  if (const std::optional<bool> b = dlgutil::Determined(m_pConstruction))
    doc.vSetCommonShort(kCommonShortUpliftMode, *b ? 1 : 0);
  for (int r = 1; r <= m_pDead->Model().nGetMaxRows() && pDead; ++r) {
    const CString sKind = m_pDead->sGetCellText(kDeadKind, r);
    // An empty kind cell stands for kind 999, as vFillGrids writes it.
    const int nKind = sKind.IsEmpty() ? 999 : std::atoi(sKind.c_str());
    if (const std::optional<double> value = CellNumber(m_pDead, kDeadValue, r)) {
      pDead->vSetValue(nKind, dStored(*value));
      if (const std::optional<double> factor = CellNumber(m_pDead, kDeadFactor, r);
          factor && !m_pDead->bIsColHidden(kDeadFactor))
        pDead->vSetFactor(nKind, *factor);
    }
  }
  for (int r = 1; r <= m_pLive->Model().nGetMaxRows() && pLive; ++r) {
    const int nNumber = m_pLive->nGetCellInt(kLiveNumber, r);
    if (const std::optional<double> value = CellNumber(m_pLive, kLiveValue, r))
      pLive->vSetValue(nNumber, dStored(*value));
    if (const std::optional<double> factor = CellNumber(m_pLive, kLiveFactor, r)) pLive->vSetFactor(nNumber, *factor);
    const CString sFlag = m_pLive->sGetCellText(kLiveFlag, r);
    // An undecided flag matches neither text and keeps the stored one.
    if (sFlag == "0" || sFlag == "1") pLive->vSetFlag(nNumber, sFlag == "1");
  }
  if (bDeadUplift(&doc)) {
    if (const std::optional<bool> b = dlgutil::Determined(m_pUpliftBox))
      doc.vSetCommonShort(kCommonShortDeadUplift, *b ? 1 : 0);
    if (const std::optional<double> d = CellNumber(m_pUplift, 2, 1))
      doc.vSetCommonDouble(kCommonRealUplift1, dStored(*d));
    if (const std::optional<double> d = CellNumber(m_pUplift, 2, 2))
      doc.vSetCommonDouble(kCommonRealUplift2, dStored(*d));
  }
  if (const std::optional<bool> b = dlgutil::Determined(m_pCCBox)) doc.vSetCommonShort(kCommonShortUseCC, *b ? 1 : 0);
  const bool bUk = bIsUkCode(doc.m_nDesignCode);
  if (const std::optional<bool> b = dlgutil::Determined(m_pPlasterBox); b && bUk)
    doc.vSetCommonShort(kCommonShortPlasterBoard, *b ? 1 : 0);
  if (const std::optional<double> cc = GetNumber(kIdCC)) doc.vSetCommonDouble(kCommonRealTrussSpacing, *cc);
  if (bUk) {
    if (const std::optional<double> tank = GetNumber(kIdTank)) doc.vSetCommonDouble(kCommonRealTank, dStored(*tank));
    if (const std::optional<double> plaster = GetNumber(kIdPlaster))
      doc.vSetCommonDouble(kCommonRealPlasterBoard, dStored(*plaster));
  }
  // Compares with the stored switch first, because every truss loses its design status below;
  // pressing OK without a change must not cost the user all designs.
  if (const std::optional<bool> b = dlgutil::Determined(m_pLoadTransfer);
      b && *b != (doc.nGetCommonShort(kCommonShortLoadTransfer) != 0)) {
    // Every design was made with the other rule: none of them stands.
    if (CRTrussAr* pAll = doc.pGetAllTrusses())
      for (CObject* o : *pAll)
        if (auto* t = dynamic_cast<CRTruss*>(o)) t->vResetDesignStatus();
    m_bViewsChanged = true;
    // Stored before the separation and recalculation further down, so those run with the new rule
    // in the document.
    doc.vSetCommonShort(kCommonShortLoadTransfer, *b ? 1 : 0);
    // Only switching the transfer off calls for separate designs; switching it on does not.
    bSeparate = !*b;
  }
  if (const std::optional<bool> b = dlgutil::Determined(m_pSmallBuilding))
    doc.vSetCommonShort(kCommonShortSmallBuilding, *b ? 1 : 0);
  if (const std::optional<bool> b = dlgutil::Determined(m_pTimeCases))
    doc.vSetCommonBool(kCommonBoolTimeCases, *b ? 1 : 0);
  // With nothing selected this stores -1, which vInitDefaults later reads as "use the code's
  // default type".
  if (bShowBuildingType(&doc)) doc.vSetCommonShort(kCommonShortBuildingType, m_pBuildingType->currentIndex());
  // Without load transfer a truss can no longer be computed by another
  // mark's design: each such truss gets a mark and design files of its own,
  // and the group marks are made again.
  if (bSeparate) {
    if (CRTrussAr* pTrusses = doc.pGetTrussAr()) vSeparateSharedDesigns(doc, *pTrusses);
    doc.vRecalc(kRecalcGroupmarks);
  }
}

// Gives the page's loads to all trusses after asking. The load lists of trusses that have an
// exchange file are left alone, while spacing, tank load and time cases go to every truss. The
// values are read straight from the controls, so OK need not have been pressed.
void CRTrussLoad::vApplyToAllTrusses() {
  if (!pData() || !bWasOpened()) return;
  if (nMessageBoxText(dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PREF_APPLY_TO_ALL, "Give these loads to all trusses?")),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CVogDoc& doc = Doc();
  CRTrussAr* pAll = doc.pGetAllTrusses();
  if (!pAll) return;
  std::vector<CRTruss*> all, withoutFile;
  for (CObject* o : *pAll)
    if (auto* t = dynamic_cast<CRTruss*>(o)) {
      all.push_back(t);
      if (!t->bHasKbiFile(&doc)) withoutFile.push_back(t);
    }
  // An empty cell counts as 0 here: the loads are given whole.
  const auto cell = [this](CGSpread* pGrid, int nCol, int nRow) { return CellNumber(pGrid, nCol, nRow).value_or(0); };
  for (CRTruss* t : withoutFile) {
    if (CRDeadLoad* p = DeadOf(*t))
      for (int r = 1; r <= m_pDead->Model().nGetMaxRows(); ++r) {
        const CString sKind = m_pDead->sGetCellText(kDeadKind, r);
        const int nKind = sKind.IsEmpty() ? 999 : std::atoi(sKind.c_str());
        p->vSetValue(nKind, dStored(cell(m_pDead, kDeadValue, r)));
        p->vSetFactor(nKind, cell(m_pDead, kDeadFactor, r));
      }
    if (CRLiveLoad* p = LiveOf(*t))
      for (int r = 1; r <= m_pLive->Model().nGetMaxRows(); ++r) {
        const int nNumber = m_pLive->nGetCellInt(kLiveNumber, r);
        p->vSetValue(nNumber, dStored(cell(m_pLive, kLiveValue, r)));
        p->vSetFactor(nNumber, cell(m_pLive, kLiveFactor, r));
        const CString sFlag = m_pLive->sGetCellText(kLiveFlag, r);
        if (sFlag == "0" || sFlag == "1") p->vSetFlag(nNumber, sFlag == "1");
      }
  }
  if (const std::optional<double> cc = GetNumber(kIdCC))
    for (CRTruss* t : all) t->m_dCC = *cc;
  if (bIsUkCode(doc.m_nDesignCode))
    if (const std::optional<double> tank = GetNumber(kIdTank))
      for (CRTruss* t : all) t->m_dTankLoad = dStored(*tank);
  // Only trusses whose setting differs are changed, so the others keep their designs.
  if (const std::optional<bool> b = dlgutil::Determined(m_pTimeCases))
    for (CRTruss* t : all)
      if (t->bUseTimeCases() != *b) {
        t->vSetUseTimeCases(*b);
        t->vInvalidateDesign(&doc, nullptr);
      }
}

// Writes the page into the trusses, or into the project on the defaults page. Entries without a
// definite value are skipped, which lets trusses that differ keep their own values. Small
// differences count as rounding, and only larger ones reset or invalidate a design.
void CRTrussLoad::OnOK() {
  if (!m_bMarkUnchanged || !pData()) return;
  // Has to precede every GetNumber below, and the defaults branch as well, since that reads the
  // same fields.
  for (CParsedEdit* p : {m_pCC, m_pPlaster, m_pTank, m_pIntJoist}) p->vUnformatText(1);
  if (bDefaults()) {
    vOnDefaultsOK();
    return;
  }
  if (Trusses().empty()) return;
  CVogDoc& doc = Doc();
  const std::vector<CRTruss*>& edited = Trusses();
  // The entries below go to different sets: grid values to loadTrusses, most switches to writeSet,
  // and some settings just to the edited trusses. A new entry has to choose its set deliberately.
  const std::vector<CRTruss*> writeSet = WriteSet();
  const std::vector<CRTruss*> loadTrusses = LoadTrusses(true);
  // While this is set, the C/C spacing and the receiver flag stay with the edited trusses;
  // otherwise they spread to further ones.
  const bool bSuffixes = doc.nGetCommonShort(kCommonShortSharedMarks) != 0;

  // Dead loads.
  for (int r = 1; r <= m_pDead->Model().nGetMaxRows(); ++r) {
    const CString sKind = m_pDead->sGetCellText(kDeadKind, r);
    const int nKind = sKind.IsEmpty() ? 999 : std::atoi(sKind.c_str());
    const std::optional<double> value = CellNumber(m_pDead, kDeadValue, r);
    const std::optional<double> factor = CellNumber(m_pDead, kDeadFactor, r);
    for (CRTruss* t : loadTrusses) {
      CRDeadLoad* p = DeadOf(*t);
      // A row exists if any shown list has the kind, so a particular truss may lack it. Such a
      // truss is passed over and gains no new load.
      if (!p || !p->bHasKind(nKind)) continue;
      if (value) vTakeLoadValue(*t, *p, nKind, dStored(*value));
      // A hidden factor column is still filled, so the test is needed to keep unseen factors from
      // being written.
      if (factor && !m_pDead->bIsColHidden(kDeadFactor)) vTakeLoadFactor(*t, *p, nKind, *factor, kNoChange);
    }
  }
  // Live loads.
  for (int r = 1; r <= m_pLive->Model().nGetMaxRows(); ++r) {
    const int nNumber = m_pLive->nGetCellInt(kLiveNumber, r);
    const std::optional<double> value = CellNumber(m_pLive, kLiveValue, r);
    const std::optional<double> factor = CellNumber(m_pLive, kLiveFactor, r);
    const CString sFlag = m_pLive->sGetCellText(kLiveFlag, r);
    for (CRTruss* t : loadTrusses) {
      CRLiveLoad* p = LiveOf(*t);
      if (!p || !p->bHasCase(nNumber)) continue;
      if (value) vTakeLoadValue(*t, *p, nNumber, dStored(*value));
      if (factor) vTakeLoadFactor(*t, *p, nNumber, *factor, kLiveFactorNoChange);
      if (sFlag == "0" || sFlag == "1") p->vSetFlag(nNumber, sFlag == "1");
    }
  }
  // The active state goes to the lists of writeSet, not to the loadTrusses that took the grid
  // values.
  if (const std::optional<bool> b = dlgutil::Determined(m_pSelfWeight))
    for (CRTruss* t : writeSet)
      if (CRDeadLoad* p = DeadOf(*t)) p->vSetActive(*b);
  if (const std::optional<bool> b = dlgutil::Determined(m_pConstruction); b && m_pConstruction->isEnabled())
    for (CRTruss* t : writeSet)
      if (t->m_nMainType != kMainTypeWindBrace) t->vSetUpliftMode(*b ? 1 : 0);
  if (bDeadUplift(&doc)) {
    if (const std::optional<bool> b = dlgutil::Determined(m_pUpliftBox))
      for (CRTruss* t : writeSet)
        if (CRTrussLoads* p = t->pGetLoads()) p->m_bUplift = *b ? 1 : 0;
    for (int i : {0, 1})
      if (const std::optional<double> d = CellNumber(m_pUplift, 2, i + 1))
        for (CRTruss* t : writeSet) t->vSetDeadUplift(i, dStored(*d));
  }
  // The C/C switch and value: a change of more than 0.9 invalidates the designs.
  if (const std::optional<bool> b = dlgutil::Determined(m_pCCBox))
    for (CRTruss* t : writeSet) t->m_nLoadCase = *b ? 1 : 0;
  if (const std::optional<double> cc = GetNumber(kIdCC)) {
    const std::vector<CRTruss*>& targets = bSuffixes ? edited : writeSet;
    // One truss beyond the limit is enough to invalidate the whole writeSet. Changing 600 to 600.5
    // keeps the designs, 600 to 610 does not. The old spacing must be compared before it is
    // overwritten, and invalidating waits until all targets hold the new one.
    bool bInvalidate = false;
    for (CRTruss* t : targets) {
      if (std::fabs(t->m_dCC - *cc) > 0.9) bInvalidate = true;
      t->m_dCC = *cc;
    }
    if (bInvalidate)
      for (CRTruss* t : writeSet) t->vInvalidateDesign(&doc, nullptr);
  }
  if (bIsUkCode(doc.m_nDesignCode)) {
    if (const std::optional<bool> b = dlgutil::Determined(m_pPlasterBox))
      for (CRTruss* t : writeSet) t->m_bPlasterBoard = *b ? 1 : 0;
    if (const std::optional<double> tank = GetNumber(kIdTank))
      for (CRTruss* t : writeSet) t->m_dTankLoad = dStored(*tank);
    if (const std::optional<double> plaster = GetNumber(kIdPlaster))
      for (CRTruss* t : writeSet) t->m_dPlasterBoardLoad = dStored(*plaster);
  }
  if (const std::optional<bool> b = dlgutil::Determined(m_pReceiver); b && m_pReceiver->isEnabled()) {
    for (CRTruss* t : edited) t->m_bActLTReceiver = *b ? 1 : 0;
    if (!bSuffixes)
      for (CRTruss* t : SameMark()) t->m_bActLTReceiver = *b ? 1 : 0;
  }
  // m_ltSources was collected when the page was filled and leaves out the truss types that cannot
  // be a source.
  if (const std::optional<bool> b = dlgutil::Determined(m_pSource); b && m_pSource->isEnabled())
    for (CRTruss* t : m_ltSources) t->m_bActLTSource = *b;
  if (const std::optional<bool> b = dlgutil::Determined(m_pHoist))
    for (CRTruss* t : edited) t->m_bHoistLoads = *b;
  if (const std::optional<bool> b = dlgutil::Determined(m_pSmallBuilding); b && m_pSmallBuilding->isVisible())
    for (CRTruss* t : writeSet) t->m_bSmallBuilding = *b ? 1 : 0;
  if (const std::optional<bool> b = dlgutil::Determined(m_pTimeCases)) {
    // The setting goes to the edited trusses, but if one of them changed, the designs of the whole
    // writeSet are invalidated.
    bool bChanged = false;
    for (CRTruss* t : edited)
      if (t->bUseTimeCases() != *b) {
        bChanged = true;
        t->vSetUseTimeCases(*b);
      }
    if (bChanged)
      for (CRTruss* t : writeSet) t->vInvalidateDesign(&doc, nullptr);
  }
  // isVisibleTo(this) asks whether the field would show if the page did, so the value is stored
  // even when another page is in front. A hidden or locked field is not written.
  if (m_pIntJoist->isVisibleTo(this) && m_pIntJoist->isEnabled())
    if (const std::optional<double> d = GetNumber(kIdIntJoist)) {
      bool bInvalidate = false;
      for (CRTruss* t : edited) {
        // A change from 2.00 to 2.04 is stored without consequences, one to 2.10 invalidates the
        // designs of writeSet.
        if (std::fabs(t->m_dIntJoist - *d) >= 0.05) bInvalidate = true;
        t->m_dIntJoist = *d;
      }
      if (bInvalidate)
        for (CRTruss* t : writeSet) t->vInvalidateDesign(&doc, nullptr);
    }
  if (bGableWind(&doc))
    if (const std::optional<bool> b = dlgutil::Determined(m_pGableWind))
      for (CRTruss* t : edited) t->m_nGableWind = *b ? 1 : 0;
  // Without a selection, as for trusses of differing types, each truss keeps its type.
  if (bShowBuildingType(pData() ? &Doc() : nullptr) && m_pBuildingType->currentIndex() >= 0) {
    const short nType = static_cast<short>(m_pBuildingType->currentIndex());
    for (CRTruss* t : writeSet)
      if (t->m_nBuildingType != nType) {
        // Only trusses whose type really changes lose their design status.
        t->vResetDesignStatus();
        t->m_nBuildingType = nType;
      }
  }
}
