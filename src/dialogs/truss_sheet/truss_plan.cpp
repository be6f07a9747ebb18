/*
 * Shows and edits the plan data of the selected trusses: type, mark, plies, quantity, ends, links,
 * colours and groups. OnInitDialog fills the controls with the values the trusses agree on and
 * leaves the rest blank. While the page is open, plies, girder choice, quantity and group grid
 * adjust one another, and type or girder changes are passed to the sibling pages. bCanClose then
 * checks the numbers without writing, and OnOK writes what the controls leave determined, so it
 * relies on bCanClose having passed. The mark is not written by OnOK; bGetNewMark hands it to the
 * caller.
 */
#include "dialogs/truss_sheet/truss_plan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dialogs/attr_controls.h"
#include "dialogs/dlg_util.h"
#include "dialogs/print_color_dlg.h"
#include "document/common.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/change_set.h"
#include "marks/quantities.h"
#include "model/colors.h"
#include "model/common_settings.h"
#include "model/print_color.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "widgets/colour_btn.h"
#include "widgets/control_utils.h"
#include "widgets/parsed_edit.h"
#include "widgets/spread.h"

namespace {

// Index of the project-wide real that takes the new ply thickness when all edited trusses are of
// main type 9.
constexpr int kRealPanelThickness = 87;

CParsedEdit* PlanNumberField(QWidget* pPage, int nId) { return dlgutil::pNumberField(pPage, nId, PS_REAL); }

bool bPlanEqualNoCase(const CString& a, const CString& b) {
  std::string x = a.c_str(), y = b.c_str();
  if (x.size() != y.size()) return false;
  // The cast matters: std::tolower is undefined for a negative char, which a mark with letters
  // outside ASCII can contain.
  for (size_t i = 0; i < x.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(y[i]))) return false;
  return true;
}

void vPlanInvalidate(CVogDoc& doc, const std::vector<CRTruss*>& trusses) {
  for (CRTruss* t : trusses) t->vInvalidateDesign(&doc, nullptr);
}

}  // namespace

// Row 1 receives what the other rows leave of the total: 10 with rows 3 and 4 gives it 3. If
// another row is empty the rest is unknown and row 1 becomes empty too.
void vBalanceGroupQuantities(int nTotal, std::vector<std::optional<int>>& rows) {
  if (rows.empty()) return;
  int nRemaining = nTotal;
  for (size_t i = 1; i < rows.size(); ++i) {
    if (!rows[i]) {
      rows[0].reset();
      return;
    }
    nRemaining -= *rows[i];
  }
  // The rows claim more than the total, so the excess is taken from row 2 downwards. With total 2
  // and rows 3 and 4 the excess is 5: the 3 drops to 0, the 4 drops to 2, and row 1 gets 0.
  if (nRemaining < 0) {
    for (size_t i = 1; i < rows.size() && std::abs(nRemaining) >= 1; ++i) {
      const int v = *rows[i];
      if (std::abs(nRemaining) < v) {
        rows[i] = v + nRemaining;
        nRemaining = 0;
      } else {
        nRemaining += v;
        rows[i] = 0;
      }
    }
  }
  rows[0] = nRemaining;
}

// Under a UK code a girder has at least 2 plies, so 1 becomes 2. UK codes and code 15 stop at 4,
// so 6 becomes 4. Other numbers pass unchanged. OnPliesOrGirderChanged and OnOK both use this,
// which keeps the shown and the written number alike.
int nLimitPlies(int nDesignCode, bool bGirder, int nPlies) {
  const bool bUk = bIsUkCode(nDesignCode);
  if (bUk && bGirder && nPlies < 2) return 2;
  if ((bUk || nDesignCode == 15) && nPlies > 4) return 4;
  return nPlies;
}

// Builds the controls, layout and connections without reading a truss, as the data is attached
// after construction. PlanNumberField gives the number fields their ids; the other controls get
// theirs in the body. The base class finds controls by id, so one without an id would be treated
// as missing and silently neither filled nor read.
CRTrussPlan::CRTrussPlan()
    : CRTrussPage(kTemplate),
      m_pType(new QComboBox(this)),
      m_pMark(new QLineEdit(this)),
      m_pSubGroup(new QLineEdit(this)),
      m_pRefLine(new QComboBox(this)),
      m_pAlign1(new QComboBox(this)),
      m_pAlign2(new QComboBox(this)),
      m_pQuantity(PlanNumberField(this, kIdQuantity)),
      m_pQuantityLock(new QCheckBox(QStringLiteral("Quantity set by hand"), this)),
      m_pPieces(new QLineEdit(this)),
      m_pPlies(PlanNumberField(this, kIdPlies)),
      m_pThickness(PlanNumberField(this, kIdThickness)),
      m_pEnd{{PlanNumberField(this, kIdEnd0X), PlanNumberField(this, kIdEnd0Y)},
             {PlanNumberField(this, kIdEnd1X), PlanNumberField(this, kIdEnd1Y)}},
      m_pExtend{PlanNumberField(this, kIdExtend0), PlanNumberField(this, kIdExtend1)},
      m_pLink{new QComboBox(this), new QComboBox(this)},
      m_pStub{new QCheckBox(QStringLiteral("Stub at end 1"), this),
              new QCheckBox(QStringLiteral("Stub at end 2"), this)},
      m_pTextHeight(PlanNumberField(this, kIdTextHeight)),
      m_pAngle(PlanNumberField(this, kIdAngle)),
      m_pGirder(new QComboBox(this)),
      m_pChamfer(new QCheckBox(QStringLiteral("Chamfer"), this)),
      m_pGroup(new QComboBox(this)),
      m_pChamferValue(new QCheckBox(QStringLiteral("Chamfer value"), this)),
      m_pRoofLineFlag(new QCheckBox(QStringLiteral("Cut at the roof lines"), this)),
      m_pHeight(PlanNumberField(this, kIdHeight)),
      m_pOwnColour(new QCheckBox(QStringLiteral("Own print colour"), this)),
      m_pColour(new CColorBtn(this)),
      m_pGroupGrid(new CGSpread(this)) {
  vSetCaption("Plan");
  vSetDlgCtrlId(m_pType, kIdType);
  vSetDlgCtrlId(m_pMark, kIdMark);
  vSetDlgCtrlId(m_pSubGroup, kIdSubGroup);
  vSetDlgCtrlId(m_pRefLine, kIdRefLine);
  vSetDlgCtrlId(m_pAlign1, kIdAlign1);
  vSetDlgCtrlId(m_pAlign2, kIdAlign2);
  vSetDlgCtrlId(m_pQuantityLock, kIdQuantityLock);
  vSetDlgCtrlId(m_pPieces, kIdPieces);
  vSetDlgCtrlId(m_pLink[0], kIdLink0);
  vSetDlgCtrlId(m_pLink[1], kIdLink1);
  vSetDlgCtrlId(m_pStub[0], kIdStub0);
  vSetDlgCtrlId(m_pStub[1], kIdStub1);
  vSetDlgCtrlId(m_pGirder, kIdGirder);
  vSetDlgCtrlId(m_pChamfer, kIdChamfer);
  vSetDlgCtrlId(m_pGroup, kIdGroup);
  vSetDlgCtrlId(m_pChamferValue, kIdChamferValue);
  vSetDlgCtrlId(m_pRoofLineFlag, kIdRoofLineFlag);
  vSetDlgCtrlId(m_pOwnColour, kIdOwnColour);
  vSetDlgCtrlId(m_pColour, kIdColour);
  // The flag separates a colour the user picked from the one the button merely shows; OnOK passes
  // a colour on only when it is set.
  vWatchColourChoice(m_pColour, &m_bColourChosen);
  vSetDlgCtrlId(m_pGroupGrid, kIdGroupGrid);
  m_pGroupGrid->hide();
  m_pMark->setMaxLength(8);
  m_pPieces->setReadOnly(true);

  auto* pGrid = new QGridLayout(this);
  int nRow = 0;
  // Adds one labelled row. A label id is given where OnInitDialog later hides the label together
  // with its field.
  const auto add = [&](const char* pszLabel, QWidget* pA, QWidget* pB = nullptr, int nLabelId = 0) {
    auto* pLabel = new QLabel(QString::fromUtf8(pszLabel), this);
    if (nLabelId) vSetDlgCtrlId(pLabel, nLabelId);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pA, nRow, 1);
    if (pB) pGrid->addWidget(pB, nRow, 2);
    ++nRow;
  };
  add("Type", m_pType);
  add("Mark", m_pMark, m_pSubGroup);
  add("Plies, thickness", m_pPlies, m_pThickness);
  add("Quantity, pieces of the mark", m_pQuantity, m_pPieces);
  pGrid->addWidget(m_pQuantityLock, nRow++, 1);
  add("Girder", m_pGirder, nullptr, kIdGirderLabel);
  add("End 1 x, y", m_pEnd[0][0], m_pEnd[0][1]);
  add("End 2 x, y", m_pEnd[1][0], m_pEnd[1][1]);
  add("Lengthen end 1, end 2", m_pExtend[0], m_pExtend[1]);
  add("Link of end 1, end 2", m_pLink[0], m_pLink[1]);
  pGrid->addWidget(m_pStub[0], nRow, 1);
  pGrid->addWidget(m_pStub[1], nRow++, 2);
  add("Reference line", m_pRefLine);
  add("Alignment", m_pAlign1, m_pAlign2);
  add("Label height, angle", m_pTextHeight, m_pAngle);
  add("Height", m_pHeight, nullptr, kIdHeightLabel);
  pGrid->addWidget(m_pChamfer, nRow, 1);
  pGrid->addWidget(m_pChamferValue, nRow++, 2);
  pGrid->addWidget(m_pRoofLineFlag, nRow++, 1);
  pGrid->addWidget(m_pOwnColour, nRow, 1);
  pGrid->addWidget(m_pColour, nRow++, 2);
  add("Group", m_pGroup, nullptr, kIdGroupLabel);
  pGrid->addWidget(m_pGroupGrid, nRow++, 1, 1, 2);
  pGrid->setRowStretch(nRow, 1);

  // Qt sends activated, editingFinished and clicked for user actions and not for values set by
  // code, so filling the page in OnInitDialog does not start these handlers.
  connect(m_pGirder, &QComboBox::activated, this, [this](int) { OnPliesOrGirderChanged(); });
  connect(m_pPlies, &QLineEdit::editingFinished, this, [this] { OnPliesOrGirderChanged(); });
  connect(m_pMark, &QLineEdit::editingFinished, this, [this] { OnMarkKillFocus(); });
  connect(m_pType, &QComboBox::activated, this, [this](int) { OnTypeChanged(); });
  connect(m_pQuantityLock, &QCheckBox::clicked, this, [this] { vUpdateEnabling(); });
  connect(m_pOwnColour, &QCheckBox::clicked, this, [this] { vUpdateEnabling(); });
  connect(m_pQuantity, &QLineEdit::editingFinished, this, [this] { vBalanceGroupGrid(); });
  connect(&m_pGroupGrid->Model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& a, const QModelIndex&) {
            // The model reports changes made by code too, so m_bBalancing keeps the page's own
            // writes from coming back as edits. Model columns count from 0 and the grid's from 1;
            // column 2 holds the quantities.
            if (!m_bBalancing && a.column() + 1 == 2) OnGridChanged();
          });
}

bool CRTrussPlan::bGroupGridInUse() const {
  // The grid is for selections made up of list entries alone, because the per-group counts live in
  // CRBasicTruss. OnOK uses the same test, so the grid is read back under the condition it was
  // shown.
  return pData() && Doc().nGetCommonShort(kCommonShortGroupsInUse) != 0 && bAllBasic();
}

void CRTrussPlan::vSetupGroupGrid() {
  // A negative count from the settings is treated as no groups.
  const int nGroups = std::max<int>(0, Doc().nGetCommonShort(kCommonShortGroupCount));
  // Held during the whole filling; otherwise every cell written would make OnGridChanged replace
  // the quantity with the sum of a half-filled grid.
  m_bBalancing = true;
  m_pGroupGrid->vSetMaxCols(2);
  m_pGroupGrid->vSetMaxRows(nGroups);
  const CString sHeader = sLoadString(kGroupGridHeader);
  m_pGroupGrid->vSetColumnHeaders("|" + (sHeader.IsEmpty() ? CString("Quantity") : sHeader));
  CObArray entries;
  for (CRTruss* t : Trusses()) entries.Add(t);
  auto* pFirst = dynamic_cast<CRBasicTruss*>(Trusses().front());
  for (int r = 1; r <= nGroups; ++r) {
    m_pGroupGrid->Model().vSetText(1, r, CString::Formatted("%i", r));
    m_pGroupGrid->Model().vSetLock(1, r, true);
    // A row stays blank where the entries disagree. That blanks row 1 as well when the grid is
    // balanced, and OnOK skips blank rows, so differing counts survive.
    if (r >= 2 && pFirst && CRBasicTruss::bSameGroupCount(entries, r))
      m_pGroupGrid->Model().vSetText(2, r, CString::Formatted("%i", pFirst->nGetGroupCount(r)));
  }
  // Row 1 is what the others leave.
  if (nGroups > 0) m_pGroupGrid->Model().vSetLock(2, 1, true);
  // The array was only a view for bSameGroupCount; the trusses belong to the document.
  entries.RemoveAll();
  m_pGroupGrid->show();
  m_bBalancing = false;
  vBalanceGroupGrid();
}

void CRTrussPlan::vBalanceGroupGrid() {
  if (!bGroupGridInUse() || m_pGroupGrid->Model().nGetMaxRows() == 0) return;
  std::vector<std::optional<int>> rows;
  for (int r = 1; r <= m_pGroupGrid->Model().nGetMaxRows(); ++r) {
    const CString s = m_pGroupGrid->sGetCellText(2, r);
    // An empty cell is kept apart from 0: it means the count is unknown, which
    // vBalanceGroupQuantities passes on to row 1.
    rows.push_back(s.IsEmpty() ? std::nullopt : std::optional<int>(std::atoi(s.c_str())));
  }
  const std::optional<double> total = GetNumber(kIdQuantity);
  ::vBalanceGroupQuantities(total ? static_cast<int>(*total) : 0, rows);
  m_bBalancing = true;
  for (size_t i = 0; i < rows.size(); ++i)
    m_pGroupGrid->Model().vSetText(2, static_cast<int>(i) + 1,
                                   rows[i] ? CString::Formatted("%i", *rows[i]) : CString());
  m_bBalancing = false;
}

void CRTrussPlan::OnGridChanged() {
  // Here the total follows the rows, the reverse of vBalanceGroupGrid. With quantity 10 and rows
  // 3, 3 and 4, typing 5 in row 2 makes the quantity 12 and leaves row 1 at 3.
  int nSum = 0;
  for (int r = 1; r <= m_pGroupGrid->Model().nGetMaxRows(); ++r) {
    const CString s = m_pGroupGrid->sGetCellText(2, r);
    if (!s.IsEmpty()) nSum += std::atoi(s.c_str());
  }
  m_pQuantity->vSetText(CString::Formatted("%d", nSum), 0);
}

CRTrussPlan::~CRTrussPlan() = default;

bool CRTrussPlan::bAllBasic() const {
  for (const CRTruss* t : Trusses())
    if (!t->bIsBasic()) return false;
  // An empty selection is not "all list entries"; without this the loop alone would answer true.
  return !Trusses().empty();
}

bool CRTrussPlan::bAnyBasic() const {
  for (const CRTruss* t : Trusses())
    if (t->bIsBasic()) return true;
  return false;
}

void CRTrussPlan::vFillTypes() {
  m_pType->clear();
  CRFormats* pFormats = Doc().pGetFormats();
  if (!pFormats) return;
  CRTrussAr trusses;
  for (CRTruss* t : Trusses()) trusses.Add(t);
  // Offers the types that are active for these trusses, with the type index as item data. A truss
  // whose present type is not offered shows no selection, and OnOK then leaves its type as it is.
  for (short g = 0; g < CRFormats::kGroups; ++g)
    for (short e = 0; e < pFormats->nGetGroupSize(g); ++e)
      if (pFormats->bIsActive(g, e, &trusses))
        m_pType->addItem(dlgutil::ToQ(pFormats->sGetName(g, e)), pFormats->nGetTypeIndex(g, e));
  trusses.RemoveAll();
}

BOOL CRTrussPlan::OnInitDialog() {
  CRTrussPage::OnInitDialog();
  if (!pData() || Trusses().empty()) return TRUE;
  const CRTruss& first = *Trusses().front();
  CVogDoc& doc = Doc();

  // The list has to be filled before vShowCombo looks for the type in it; the other combos below
  // follow the same order.
  vFillTypes();
  int nTypeIndex = -1;
  bool bTypesAgree = true;
  for (const CRTruss* t : Trusses()) {
    const int n = t->nGetTypeIndex(&doc);
    if (nTypeIndex >= 0 && n != nTypeIndex) bTypesAgree = false;
    nTypeIndex = n;
  }
  vShowCombo(kIdType, bTypesAgree, first.nGetTypeIndex(&doc));

  vShowText(kIdMark, bAllSameText([](const CRTruss& t) { return t.m_sMark; }), first.m_sMark);
  // Taken from the field and not from a truss, so it is empty when the marks differ. bGetNewMark
  // compares against it to tell whether the mark was changed.
  m_sInitialMark = dlgutil::FromQ(m_pMark->text());
  vShowText(kIdSubGroup, bAllSameText([](const CRTruss& t) { return t.m_sSortKey; }), first.m_sSortKey);
  // OnOK compares the field with this text. A field that was blank because the trusses differ is
  // thus left alone, while one the user emptied is written.
  m_sInitialText = dlgutil::FromQ(m_pSubGroup->text());
  vFillChoiceCombos(m_pAlign1, m_pAlign2);
  vShowCombo(kIdAlign1, bAllSame([](const CRTruss& t) { return t.m_nMarkAnchor; }), first.m_nMarkAnchor, false);
  vShowCombo(kIdAlign2, bAllSame([](const CRTruss& t) { return t.m_nMarkSide; }), first.m_nMarkSide, false);

  m_pRefLine->clear();
  for (int i = 0; i < 3; ++i) m_pRefLine->addItem(QString("Line %1").arg(i + 1));
  vShowCombo(kIdRefLine, bAllSame([](const CRTruss& t) { return t.m_nRefLine; }), first.m_nRefLine, false);

  const int nQuantity = first.nGetQuantity();
  const bool bQuantityAgrees = bAllSame([](const CRTruss& t) { return t.nGetQuantity(); });
  // A quantity of -1 is not shown as a number; the field stays blank as if the trusses disagreed.
  if (bQuantityAgrees && nQuantity != -1)
    m_pQuantity->vSetText(CString::Formatted("%d", nQuantity), 0);
  else
    m_pQuantity->vSetText(CString(), 0);
  // Checked while the quantity is not locked to the pieces of the mark.
  vShowCheck(kIdQuantityLock, bAllSame([](const CRTruss& t) { return t.bQuantityLocked() ? 1.0 : 0.0; }),
             !first.bQuantityLocked());

  // Pieces of the mark: the same sum for every edited mark, or nothing.
  std::optional<int> pieces;
  bool bPiecesAgree = true;
  if (CRTrussAr* pAll = doc.pGetAllTrusses()) {
    // One sum is formed per distinct mark, or per edited truss if that list is empty. Marks with 6
    // and 6 pieces show 6; marks with 6 and 8 show nothing.
    for (CRTruss* pMarkTruss : pData()->m_arDistinctMarks.empty() ? Trusses() : pData()->m_arDistinctMarks) {
      int nSum = 0;
      for (int i = 0; i < pAll->GetSize(); ++i) {
        auto* t = static_cast<CRTruss*>(pAll->GetAt(i));
        if (t && t->m_sMark == pMarkTruss->m_sMark) nSum += t->nGetCount();
      }
      if (pieces && *pieces != nSum) bPiecesAgree = false;
      pieces = nSum;
    }
  }
  m_pPieces->setText(pieces && bPiecesAgree ? QString::number(*pieces) : QString());

  vShowNumber(kIdPlies, bAllSame([](const CRTruss& t) { return t.m_nPlies; }), first.m_nPlies, "%.0f");
  vShowNumber(kIdThickness, bAllSame([](const CRTruss& t) { return t.dGetThickness(); }, 0.01), first.dGetThickness(),
              "%f");
  for (short e = 0; e < 2; ++e) {
    vShowNumber(e ? kIdEnd1X : kIdEnd0X, bAllSame([e](const CRTruss& t) { return t.pntGetEnd(e).x; }, 0.1),
                first.pntGetEnd(e).x, "%f");
    vShowNumber(e ? kIdEnd1Y : kIdEnd0Y, bAllSame([e](const CRTruss& t) { return t.pntGetEnd(e).y; }, 0.1),
                first.pntGetEnd(e).y, "%f");
    // Lengthening is an amount to add and not a stored property, so these fields start blank.
    m_pExtend[e]->vSetText(CString(), 1);
    // Linked is offered only when every truss has a linked object at that end.
    bool bAllLinked = true;
    for (const CRTruss* t : Trusses())
      if (!t->m_pLink[e]) bAllLinked = false;
    m_pLink[e]->clear();
    // The item data is the value nGetLinkUsed and vSetLinkUsed work with: 1 linked, 0 free, 2
    // fixed. Positions shift when Linked is not offered, so the choice must be selected and read
    // by data.
    if (bAllLinked) m_pLink[e]->addItem(QStringLiteral("Linked"), 1);
    m_pLink[e]->addItem(QStringLiteral("Free"), 0);
    m_pLink[e]->addItem(QStringLiteral("Fixed"), 2);
    vShowCombo(e ? kIdLink1 : kIdLink0, bAllSame([e](const CRTruss& t) { return t.nGetLinkUsed(e); }),
               first.nGetLinkUsed(e));
    vShowCheck(e ? kIdStub1 : kIdStub0, bAllSame([e](const CRTruss& t) { return t.m_bStub[e] ? 1.0 : 0.0; }),
               first.m_bStub[e]);
  }
  vShowNumber(kIdTextHeight, bAllSame([](const CRTruss& t) { return t.m_dMarkTextHeight; }, 0.01),
              first.m_dMarkTextHeight, "%f");
  vShowNumber(kIdAngle, bAllSame([](const CRTruss& t) { return t.m_dTilt; }, 0.01), first.m_dTilt, "%f");

  m_pGirder->clear();
  // The order is fixed: OnPliesOrGirderChanged and OnOK take index 0 as girder.
  m_pGirder->addItem(QStringLiteral("Girder"));
  m_pGirder->addItem(QStringLiteral("Not a girder"));
  if (bAllSame([](const CRTruss& t) { return t.bIsGirder() ? 1.0 : 0.0; }))
    m_pGirder->setCurrentIndex(first.bIsGirder() ? 0 : 1);
  else
    m_pGirder->setCurrentIndex(-1);
  const bool bShowGirder = pData()->m_bAllMain0;
  m_pGirder->setVisible(bShowGirder);
  if (QWidget* p = GetDlgItem(kIdGirderLabel)) p->setVisible(bShowGirder);

  vShowCheck(kIdChamfer, bAllSame([](const CRTruss& t) { return t.bHasChamfer() ? 1.0 : 0.0; }), first.bHasChamfer());
  // The chamfer value: 0 and 1 are choices, anything else (unset) is indeterminate.
  {
    const bool bAgree = bAllSame([](const CRTruss& t) { return t.m_nChamfer; });
    const bool bChoice = first.m_nChamfer == 0 || first.m_nChamfer == 1;
    dlgutil::vShowShared(m_pChamferValue,
                         bAgree && bChoice ? std::optional<bool>(first.m_nChamfer == 1) : std::nullopt);
    // Keeps the third state within the user's reach, so the box can be put back to "leave the
    // trusses as they are".
    m_pChamferValue->setTristate(true);
  }
  bool bAnyMain3 = false;
  for (const CRTruss* t : Trusses()) bAnyMain3 = bAnyMain3 || t->m_nMainType == kMainTypeRoofCutBeam;
  vShowCheck(kIdRoofLineFlag, bAllSame([](const CRTruss& t) { return t.m_bCutAtRoofLines ? 1.0 : 0.0; }),
             first.m_bCutAtRoofLines);
  m_pRoofLineFlag->setVisible(bAnyMain3);
  // Print colours. While the box is clear the button offers the colour of the
  // trusses' type, or colour 8 of the colour table.
  {
    CObArray objects;
    for (CRTruss* t : Trusses()) objects.Add(t);
    m_aPrintColors.clear();
    vCollectDrawAttrs(objects, m_aPrintColors);
    objects.RemoveAll();
    // State 1 means own colours, 2 means the trusses differ, and the remaining case is no own
    // colour. OnOK hands the same numbers to vApplyPrintColors.
    const int nState = nSharedOwnColourState(m_aPrintColors);
    dlgutil::vShowShared(m_pOwnColour, nState == 2 ? std::nullopt : std::optional<bool>(nState == 1));
    COLORREF nDefault = nGetColor(8, false, -1);
    if (const CRFormats* pFormats = doc.pGetFormats(); pFormats && bTypesAgree && nTypeIndex >= 0) {
      short g = 0, e = 0;
      pFormats->nSplitTypeIndex(nTypeIndex, g, e);
      if (e >= 0 && e < pFormats->nGetGroupSize(g) && pFormats->bHasOwnColor(g, e))
        nDefault = pFormats->nGetColor(g, e);
    }
    m_pColour->m_color = nState == 1 ? m_aPrintColors.front()->nGetColor() : nDefault;
  }
  // The height of the kinds that have one: type 4 its depth, type 10 its panel height.
  const bool bHeight = pData()->m_bAllMain4 || pData()->m_bAllMain10;
  // For other kinds the field is hidden and stays blank.
  m_pHeight->setVisible(bHeight);
  if (QWidget* p = GetDlgItem(kIdHeightLabel)) p->setVisible(bHeight);
  if (pData()->m_bAllMain4)
    vShowNumber(kIdHeight, bAllSame([](const CRTruss& t) { return t.m_dDepth; }, 0.1), first.m_dDepth, "%f");
  else if (pData()->m_bAllMain10)
    vShowNumber(kIdHeight, bAllSame([](const CRTruss& t) { return t.m_dPanelHeight; }, 0.1), first.m_dPanelHeight,
                "%f");

  // Pieces per ply, for the quantity that follows the plies.
  const std::optional<double> quantity = GetNumber(kIdQuantity);
  const std::optional<double> plies = GetNumber(kIdPlies);
  // Whole-number division: 12 pieces on 3 plies give 4 per ply, so a change to 2 plies later sets
  // the quantity to 8. With a blank field or 0 plies the ratio is -1, which OnPliesOrGirderChanged
  // reads as "do not touch the quantity".
  m_nPiecesPerPly =
      quantity && plies && static_cast<int>(*plies) != 0 ? static_cast<int>(*quantity) / static_cast<int>(*plies) : -1;

  // List entries have no place in the plan.
  if (bAllBasic()) {
    for (QWidget* p :
         {static_cast<QWidget*>(m_pEnd[0][0]), static_cast<QWidget*>(m_pEnd[0][1]), static_cast<QWidget*>(m_pEnd[1][0]),
          static_cast<QWidget*>(m_pEnd[1][1]), static_cast<QWidget*>(m_pExtend[0]), static_cast<QWidget*>(m_pExtend[1]),
          static_cast<QWidget*>(m_pLink[0]), static_cast<QWidget*>(m_pLink[1]), static_cast<QWidget*>(m_pStub[0]),
          static_cast<QWidget*>(m_pStub[1]), static_cast<QWidget*>(m_pRefLine), static_cast<QWidget*>(m_pAngle),
          static_cast<QWidget*>(m_pTextHeight), static_cast<QWidget*>(m_pChamfer),
          static_cast<QWidget*>(m_pQuantityLock), static_cast<QWidget*>(m_pPieces)}) {
      p->setEnabled(false);
      p->setVisible(false);
    }
  } else if (bAnyBasic()) {
    // In a mixed selection a common mark would join plan trusses and list entries, which
    // bMarkMixesKinds exists to prevent, so the mark cannot be edited.
    m_pMark->setEnabled(false);
  }

  // Groups: only with quantities per mark group and plan trusses alone.
  const bool bGroups = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0 && !bAnyBasic();
  // Without groups the combo stays empty, and nGetGroupChoice answers -1 for that.
  m_pGroup->clear();
  if (bGroups) {
    for (int i = 1; i <= doc.nGetCommonShort(kCommonShortGroupCount); ++i) m_pGroup->addItem(QString::number(i), i);
    vShowCombo(kIdGroup, bAllSame([](const CRTruss& t) { return t.m_nGroup; }), first.m_nGroup);
  }
  m_pGroup->setVisible(bGroups);
  if (QWidget* p = GetDlgItem(kIdGroupLabel)) p->setVisible(bGroups);
  // Comes after the quantity field is filled, because balancing the grid reads the total from it.
  if (bGroupGridInUse()) vSetupGroupGrid();

  vUpdateEnabling();
  return TRUE;
}

void CRTrussPlan::vUpdateEnabling() {
  bool bOverride = false;
  for (const CRTruss* t : Trusses())
    if (t->bHasCountOverride()) bOverride = true;
  // The lock box must be fully checked; an indeterminate one keeps the quantity closed, as does a
  // count override on one of the trusses. bCanClose and OnOK look at this enabled state, so it
  // also decides whether the quantity is checked and written.
  m_pQuantity->setEnabled(m_pQuantityLock->checkState() == Qt::Checked && !bOverride);
  m_pColour->setEnabled(m_pOwnColour->checkState() == Qt::Checked);
}

void CRTrussPlan::OnTypeChanged() {
  if (!pData()) return;
  if (const std::optional<int> type = GetCombo(kIdType)) pData()->m_nTypeIndex = *type;
  // The type index goes into the low 16 bits and the girder flag into bit 16: type 5 as a girder
  // is 0x10005. An unknown type, -1, travels as 0xFFFF, and an unknown girder choice as 0.
  QuerySiblings(kTrussQueryTypeAndGirder, (pData()->m_nTypeIndex & 0xFFFF) | ((pData()->m_nGirder == 1 ? 1 : 0) << 16));
}

void CRTrussPlan::OnPliesOrGirderChanged() {
  if (!pData()) return;
  // No selection, index -1, counts as not a girder.
  const bool bGirder = m_pGirder->currentIndex() == 0;
  if (const std::optional<double> plies = GetNumber(kIdPlies)) {
    const int n = static_cast<int>(*plies);
    // The limit is applied before the quantity is worked out, so the quantity follows the plies
    // that will be stored. For a UK girder with 1 ply typed and 4 pieces per ply, the plies become
    // 2 and the quantity 8.
    const int nLimited = nLimitPlies(Doc().m_nDesignCode, bGirder, n);
    if (nLimited != n) m_pPlies->vSetText(CString::Formatted("%d", nLimited), 0);
    if (m_pQuantity->isEnabled() && GetNumber(kIdQuantity) && m_nPiecesPerPly > 0)
      m_pQuantity->vSetText(CString::Formatted("%d", nLimited * m_nPiecesPerPly), 0);
  }
  pData()->m_nGirder = bGirder ? 1 : 0;
  QuerySiblings(kTrussQueryTypeAndGirder, (pData()->m_nTypeIndex & 0xFFFF) | (pData()->m_nGirder << 16));
}

bool CRTrussPlan::bMarkMixesKinds() const {
  if (!bWasOpened() || !pData()) return true;
  const CString sMark = dlgutil::FromQ(m_pMark->text());
  if (sMark.IsEmpty()) return false;
  bool bPlan = false, bBasic = false;
  // The edited trusses count by their kind whatever mark they carry now, since they are about to
  // receive the typed one. The project's trusses then count if they already have that mark,
  // ignoring case.
  for (const CRTruss* t : Trusses()) (t->bIsBasic() ? bBasic : bPlan) = true;
  if (CRTrussAr* pAll = Doc().pGetAllTrusses())
    for (int i = 0; i < pAll->GetSize(); ++i) {
      auto* t = static_cast<CRTruss*>(pAll->GetAt(i));
      if (t && bPlanEqualNoCase(t->m_sMark, sMark)) (t->bIsBasic() ? bBasic : bPlan) = true;
    }
  return bPlan && bBasic;
}

void CRTrussPlan::OnMarkKillFocus() {
  if (!bMarkMixesKinds()) return;
  CString sText;
  sText.Format(IDS_TRUSS_PLAN_MIXED_MARK, dlgutil::FromQ(m_pMark->text()));
  // Used when the string resource yields no text.
  if (sText.IsEmpty())
    sText = CString::Formatted("%s would join plan trusses and list entries.", dlgutil::FromQ(m_pMark->text()));
  nMessageBoxText(sText, MB_OK);
  m_pMark->setFocus();
  // Takes back the typed mark, so the field does not keep one that would mix the kinds.
  m_pMark->undo();
}

bool CRTrussPlan::bGetNewMark(CString& sMark, const CGPageObserverList* pObservers) {
  if (!bWasOpened()) return false;
  sMark = dlgutil::FromQ(m_pMark->text());
  if (sMark.IsEmpty()) return false;
  // The mark is returned even if unchanged, but observers hear of it only when it differs by more
  // than case: going from "a1" to "A1" is handed over without an event.
  if (pObservers && !bPlanEqualNoCase(sMark, m_sInitialMark)) vNotifyObservers(*pObservers, kPageEventMarkChanged, 0);
  return true;
}

int CRTrussPlan::nGetGroupChoice() const {
  if (!bWasOpened() || m_pGroup->count() == 0) return -1;
  const std::optional<int> group = GetCombo(kIdGroup);
  return group ? *group : -1;
}

BOOL CRTrussPlan::bCanClose() {
  if (!bWasOpened()) return TRUE;
  // Removes the marking of an earlier attempt, so that a field corrected since then is no longer
  // shown as refused.
  vClearRefusal();
  // A field that holds no number is named; nothing is applied.
  for (int nId : {kIdQuantity, kIdPlies, kIdThickness, kIdEnd0X, kIdEnd0Y, kIdEnd1X, kIdEnd1Y, kIdExtend0, kIdExtend1,
                  kIdTextHeight, kIdAngle, kIdHeight})
    if (bIsBadNumber(nId))
      return bRefuse(nId, dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PLAN_BAD_NUMBER, "Not a number")));
  // The range checks come after the check for unreadable text, because GetNumber returns nothing
  // for such text and they would let it through. Plies of 0, 2.5 and 100 are refused, 1 and 99
  // accepted; a blank field means "leave as is" and passes.
  if (const std::optional<double> plies = GetNumber(kIdPlies);
      plies && (*plies < 1 || *plies > 99 || std::floor(*plies) != *plies))
    return bRefuse(kIdPlies,
                   dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PLAN_BAD_PLIES, "Plies: a whole number from 1 to 99")));
  if (const std::optional<double> thickness = GetNumber(kIdThickness); thickness && *thickness <= 0)
    return bRefuse(kIdThickness,
                   dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PLAN_BAD_THICKNESS, "The ply thickness must be above 0")));
  // A disabled quantity is not written by OnOK, so it gives no reason to refuse.
  if (const std::optional<double> quantity = GetNumber(kIdQuantity);
      quantity && m_pQuantity->isEnabled() && (*quantity < 0 || std::floor(*quantity) != *quantity))
    return bRefuse(kIdQuantity, dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PLAN_BAD_QUANTITY,
                                                             "The quantity is a whole number, 0 or more")));
  if (const std::optional<double> height = GetNumber(kIdTextHeight); height && *height < 0)
    return bRefuse(kIdTextHeight, dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_PLAN_BAD_NUMBER, "Not a number")));
  return TRUE;
}

void CRTrussPlan::OnOK() {
  if (!pData() || Trusses().empty()) return;
  CVogDoc& doc = Doc();
  const std::vector<CRTruss*>& edited = Trusses();
  const std::vector<CRTruss*>& same = SameMark();
  // Some values go to the edited trusses alone, such as ends, alignment, angle and label height.
  // Others, such as type, quantity, thickness and stubs, also go to the unedited trusses with the
  // same mark.
  const std::vector<CRTruss*> editedAndSame = WriteSet();
  // When this setting is on, new plies and a new girder choice are not copied to the same-mark
  // trusses; their design is invalidated instead. When it is off they receive the same values.
  const bool bSuffixes = doc.nGetCommonShort(kCommonShortSharedMarks) != 0;

  // Type.
  if (const std::optional<int> type = GetCombo(kIdType))
    for (CRTruss* t : editedAndSame)
      if (t->nGetTypeIndex(&doc) != *type) t->vSetTypeIndex(*type);
  // Sub-group text: written only when changed, an emptied field too.
  if (bWasOpened()) {
    // Read straight from the control, since GetText cannot tell an emptied field from an untouched
    // one.
    const CString sText = dlgutil::FromQ(m_pSubGroup->text());
    if (sText != m_sInitialText)
      for (CRTruss* t : edited) t->m_sSortKey = sText;
  }
  // Alignment choices and reference line.
  if (const std::optional<int> align = GetCombo(kIdAlign1, false))
    for (CRTruss* t : edited) t->m_nMarkAnchor = static_cast<short>(*align);
  if (const std::optional<int> align = GetCombo(kIdAlign2, false))
    for (CRTruss* t : edited) t->m_nMarkSide = static_cast<short>(*align);
  if (const std::optional<int> line = GetCombo(kIdRefLine, false))
    for (CRTruss* t : edited) t->m_nRefLine = static_cast<short>(*line);
  // The kind's height.
  if (const std::optional<double> height = GetNumber(kIdHeight)) {
    // The same field stands for two different members, so the kind decides which is written, as it
    // did when the field was filled.
    if (pData()->m_bAllMain4)
      for (CRTruss* t : edited) t->m_dDepth = *height;
    else if (pData()->m_bAllMain10)
      for (CRTruss* t : edited) t->m_dPanelHeight = *height;
  }
  // Quantity.
  if (const std::optional<double> quantity = GetNumber(kIdQuantity); quantity && m_pQuantity->isEnabled())
    for (CRTruss* t : editedAndSame) t->m_nQuantity = static_cast<int>(*quantity);
  // Plies.
  if (const std::optional<double> plies = GetNumber(kIdPlies)) {
    // Limited again here, so the stored number keeps to the design code even if the field's own
    // handler did not run after the last change.
    const int n = nLimitPlies(doc.m_nDesignCode, m_pGirder->currentIndex() == 0, static_cast<int>(*plies));
    bool bChanged = false;
    CRTrussChangeSet* pChanges = doc.pGetKbwQueue();
    for (CRTruss* t : edited)
      if (t->m_nPlies != n) {
        bChanged = true;
        // A girder's new plies change what the trusses it carries rest on.
        if (pChanges) pChanges->vAddChanged(&doc, t);
        // Has to run before vSetPlies: the truss still holds its old number of plies here, and the
        // new one is passed as n.
        vScaleCountOverride(doc, *t, n);
        t->vSetPlies(n, true);
      }
    if (bSuffixes) {
      if (bChanged) vPlanInvalidate(doc, same);
    } else {
      for (CRTruss* t : same)
        if (t->m_nPlies != n) t->vSetPlies(n, true);
    }
  }
  // Ply thickness.
  if (const std::optional<double> thickness = GetNumber(kIdThickness)) {
    if (pData()->m_bAllMain9)
      if (CRCommon* pCommon = doc.pGetCommon()) pCommon->vSetDouble(kRealPanelThickness, *thickness);
    CRTrussChangeSet* pChanges = doc.pGetKbwQueue();
    for (CRTruss* t : editedAndSame) {
      // Both tests need the old thickness, so the queue comes before the write. A change of 0.5 is
      // stored without being queued, one of 2 is queued and stored, and one of 0.005 is ignored.
      if (pChanges && std::fabs(t->dGetThickness() - *thickness) > 1) pChanges->vAddChanged(&doc, t);
      if (std::fabs(t->dGetThickness() - *thickness) > 0.01) t->vSetPlyThickness(*thickness, true);
    }
  }
  if (const std::optional<double> angle = GetNumber(kIdAngle))
    for (CRTruss* t : edited) t->m_dTilt = *angle;
  {
    // An indeterminate box is passed as 2, the code nSharedOwnColourState uses for differing
    // trusses.
    const std::optional<bool> own = dlgutil::Determined(m_pOwnColour);
    vApplyPrintColors(own ? (*own ? 1 : 0) : 2,
                      m_bColourChosen ? std::optional<COLORREF>(m_pColour->m_color) : std::nullopt, m_aPrintColors);
  }
  // End links, then coordinates: an end moved by more than 0.01 lets go of its link (unless fixed).
  for (short e = 0; e < 2; ++e)
    if (const std::optional<int> link = GetCombo(e ? kIdLink1 : kIdLink0))
      for (CRTruss* t : edited) t->vSetLinkUsed(e, *link);
  for (short e = 0; e < 2; ++e)
    for (int c = 0; c < 2; ++c) {
      const std::optional<double> value = GetNumber(e ? (c ? kIdEnd1Y : kIdEnd1X) : (c ? kIdEnd0Y : kIdEnd0X));
      if (!value) continue;
      for (CRTruss* t : edited) {
        // The end is read afresh for each coordinate, so writing y keeps the x written just
        // before. The links were set earlier, so choosing Linked and also moving the end leaves it
        // free.
        CGPoint p = t->pntGetEnd(e);
        double& d = c ? p.y : p.x;
        if (std::fabs(d - *value) <= 0.01) continue;
        if (t->nGetLinkUsed(e) != 2) t->vSetLinkUsed(e, 0);
        d = *value;
        t->vSetEnd(e, p);
      }
    }
  // Stubs.
  for (short e = 0; e < 2; ++e)
    if (const std::optional<bool> stub = GetCheck(e ? kIdStub1 : kIdStub0))
      for (CRTruss* t : editedAndSame) t->m_bStub[e] = *stub;
  // Lengthening an end along the truss's axis.
  for (short e = 0; e < 2; ++e) {
    const std::optional<double> extend = GetNumber(e ? kIdExtend1 : kIdExtend0);
    if (!extend || *extend == 0) continue;
    for (CRTruss* t : edited) {
      // The direction runs from the opposite end to this one, so a positive amount lengthens at
      // either end and a negative one shortens. With ends at (0,0) and (3,4), lengthening end 2 by
      // 5 moves it to (6,8). The ends are read after the coordinates above were written, so both
      // edits add up.
      const CGPoint from = t->pntGetEnd(static_cast<short>(1 - e));
      CGPoint to = t->pntGetEnd(e);
      // Ends that practically coincide have no direction; the angle stays 0 and the end moves
      // along x.
      double dAngle = 0;
      if (std::fabs(to.x - from.x) > 0.0001 || std::fabs(to.y - from.y) > 0.0001)
        dAngle = std::atan2(to.y - from.y, to.x - from.x);
      to.x += *extend * std::cos(dAngle);
      to.y += *extend * std::sin(dAngle);
      t->vSetEnd(e, to);
      if (t->nGetLinkUsed(e) != 2) t->vSetLinkUsed(e, 0);
    }
  }
  if (const std::optional<double> height = GetNumber(kIdTextHeight))
    for (CRTruss* t : edited) t->m_dMarkTextHeight = *height;
  // Girder.
  if (m_pGirder->isVisible() || m_pGirder->currentIndex() >= 0) {
    if (const std::optional<int> girder = GetCombo(kIdGirder, false)) {
      const bool bGirder = *girder == 0;
      bool bChanged = false;
      for (CRTruss* t : edited)
        if (t->bIsGirder() != bGirder) {
          bChanged = true;
          t->vSetGirder(bGirder);
        }
      if (!bSuffixes) {
        for (CRTruss* t : same) t->vSetGirder(bGirder);
      } else if (bChanged) {
        // Runs only if an edited truss really changed, so pressing OK with the same girder choice
        // keeps the existing designs.
        vPlanInvalidate(doc, editedAndSame);
      }
    }
  }
  if (const std::optional<bool> chamfer = GetCheck(kIdChamfer))
    for (CRTruss* t : editedAndSame)
      if (t->bHasChamfer() != *chamfer) t->vSetChamfer(*chamfer);
  // An indeterminate box writes nothing, which preserves values other than 0 and 1.
  if (const std::optional<bool> value = dlgutil::Determined(m_pChamferValue))
    for (CRTruss* t : edited) t->m_nChamfer = *value ? 1 : 0;
  // isVisibleTo(this) asks whether the box is hidden within the page, so the flag is written even
  // if another page is in front at OK.
  if (const std::optional<bool> flag = GetCheck(kIdRoofLineFlag); flag && m_pRoofLineFlag->isVisibleTo(this))
    for (CRTruss* t : editedAndSame) t->m_bCutAtRoofLines = *flag;
  // The lock: checked means the quantity is the user's.
  if (const std::optional<bool> free = GetCheck(kIdQuantityLock); free && m_pQuantityLock->isVisible())
    for (CRTruss* t : editedAndSame) t->vLockQuantity(!*free);
  if (const std::optional<int> group = GetCombo(kIdGroup); group && !bAnyBasic())
    for (CRTruss* t : edited) t->m_nGroup = static_cast<short>(*group);
  // Quantities per group of the list entries.
  if (bGroupGridInUse())
    for (int r = 1; r <= m_pGroupGrid->Model().nGetMaxRows(); ++r) {
      const CString sValue = m_pGroupGrid->sGetCellText(2, r);
      // A blank row means the counts differ or are unknown, so the entries keep their own. The row
      // number is the group number.
      if (sValue.IsEmpty()) continue;
      for (CRTruss* t : editedAndSame)
        if (auto* pEntry = dynamic_cast<CRBasicTruss*>(t)) pEntry->vSetGroupCount(r, std::atoi(sValue.c_str()));
    }
  // Moved ends and new kinds change what the walls carry.
  doc.vRecalc(kRecalcWalls);
}
