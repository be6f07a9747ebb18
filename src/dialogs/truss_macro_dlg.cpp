/*
 * Lets the user choose one truss macro from a list, edit its values in a grid and set the
 * project's options. m_nChosen is the index of the current macro in m_aMacros, and the grid shows
 * that macro in one of two layouts, m_nValueMode 0 or 1. A change of macro or layout stores the
 * cells in the macro, moves the index or mode, then loads, arranges and checks again, in that
 * order. OnOK validates, takes the chosen macro out of the list, releases the others and writes
 * the settings; the caller then collects the macro with pGetChosen.
 */
#include "dialogs/truss_macro_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "commands/command_host.h"
#include "dialogs/dlg_util.h"
#include "dialogs/records/truss_macro_values.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "roof/plane_macro.h"
#include "util/format.h"
#include "util/log.h"
#include "util/stringlist.h"
#include "walls/macro_manager.h"
#include "walls/truss_macro_bas.h"
#include "widgets/control_utils.h"
#include "widgets/menus.h"
#include "widgets/spread.h"

using dlgutil::FromQ;
using dlgutil::ToQ;

// Shared by all instances and set on OK, so the standalone mode opens again on the macro chosen
// last. The index may not fit another list; nInitialChoice checks it.
int CRTrussMacroDlg::m_nLastChosen = 0;

namespace {

// The registry's lists of the modes.
constexpr int kListStandalone = 100;
constexpr int kListFloor = 6;
constexpr int kListBeam = 8;
constexpr int kListCleared = 103;
// Settings the dialog itself keeps: the value mode and the flag.
constexpr int kShortValueMode = 7;

// The string blocks of the option combos.
constexpr UINT kIdsBlockPlacing = IDS_POSITION_TEXTS;
constexpr UINT kIdsBlockEnds = 65252;
constexpr UINT kIdsBlockEndKind = 65263;
constexpr UINT kIdsBlockVariant = 62092;

// How an option control shows its setting.
enum class EOptionKind { check, triState, combo, integer };

// The option controls of the project's settings. bCopied: OK writes the
// value into the chosen macro's option of the same number too.
struct CRTrussMacroOption {
  int nId;
  int nSetting;
  EOptionKind eKind;
  // A row with true here also needs a case in vWriteSettings, whose switch names the macro's
  // member for the setting.
  bool bCopied;
  UINT nStrings;  // a combo's string block
  const char* pszText;
};

// One row makes the control in the constructor, loads it in vSetOptionsFromSettings and stores it
// in vWriteSettings. The order of the rows also decides the places in the two-column layout.
constexpr CRTrussMacroOption kTrussMacroOptions[] = {
    {1192, 23, EOptionKind::check, true, 0, "Alternative values"},
    {1136, 5, EOptionKind::check, true, 0, "Place along"},
    {1132, 6, EOptionKind::combo, true, kIdsBlockPlacing, nullptr},
    {1138, 3, EOptionKind::integer, true, 0, "Count"},
    {1139, 4, EOptionKind::check, true, 0, "Extra trusses"},
    {1235, 35, EOptionKind::check, true, 0, "Option 35"},
    {1319, 91, EOptionKind::check, true, 0, "Option 91"},
    {1232, 33, EOptionKind::check, true, 0, "Option 33"},
    {1245, 38, EOptionKind::check, false, 0, "Option 38"},
    {1324, 43, EOptionKind::triState, false, 0, "Keep existing trusses"},
    {1390, 67, EOptionKind::triState, false, 0, "Keep at the first end"},
    {1391, 68, EOptionKind::triState, false, 0, "Keep at the second end"},
    {1561, 159, EOptionKind::check, false, 0, "Option 159"},
    {1562, 160, EOptionKind::check, false, 0, "Option 160"},
    {1570, 165, EOptionKind::check, false, 0, "Extra"},
    {1861, 243, EOptionKind::combo, false, kIdsBlockEnds, nullptr},
    {1863, 244, EOptionKind::combo, false, kIdsBlockEnds, nullptr},
    {1867, 246, EOptionKind::combo, false, kIdsBlockEndKind, nullptr},
    {2007, 284, EOptionKind::combo, false, kIdsBlockVariant, nullptr},
};

// The controls every macro shows; the others only the macros that use them.
bool bAlwaysShown(int nId) {
  switch (nId) {
    case CRTrussMacroDlg::kIdGrid:
    case CRTrussMacroDlg::kIdValueMode:
    case CRTrussMacroDlg::kIdScroll:
    case CRTrussMacroDlg::kIdMacros:
    case IDOK:
    case IDCANCEL:
    case kIdGuideNext:
    case kIdGuideFinish:
    case kIdGuideBack:
    case kIdGuideCancel:
    case CRTrussMacroDlg::kIdClose:
    case CRTrussMacroDlg::kIdPicture:
    case CRTrussMacroDlg::kIdPartPicture:
    case CRTrussMacroDlg::kIdAreaPreview:
      return true;
    default:
      return false;
  }
}

// An index outside the list gives null, which is how an empty list leads to "no current macro" in
// pCurrent. The cast is unchecked, so the list must hold truss macros only.
CRTrussMacroBas* TrussMacroAt(const CObArray& list, int n) {
  return n >= 0 && n < list.GetSize() ? static_cast<CRTrussMacroBas*>(list[n]) : nullptr;
}

// -1 is the mark for "no value": it is shown as an empty cell, and ReadCells turns an empty cell
// back into -1. The comparison is exact, so the mark must be stored as exactly -1.0.
CString sTrussMacroValueText(double d) {
  if (d == -1.0) return CString();
  CString s;
  vFormatNumber(d, s, 2, 0);
  return s;
}

// The main frame's test flag whose values above 1 show the developer's trace boxes.
constexpr int kTrussMacroDlgTraceFlag = 40;

void vTrussMacroDlgTrace(const char* psz) {
  // The command host may have no test flag function set, hence the check before the call.
  const auto& fn = GetCommandHost().m_fnTestFlag;
  if (fn && fn(kTrussMacroDlgTraceFlag) > 1) nMessageBoxText(psz, MB_OK);
}

CString sStepCaption(UINT nId, short nStep, short nCount, const char* pszFallback) {
  // A loaded text without a percent sign, such as an empty one, cannot take the numbers, so the
  // fallback is used: step 2 of 5 gives "Floor trusses, step 2 of 5".
  const CString sFormat = sLoadString(nId);
  return CString::Formatted(sFormat.Find('%') >= 0 ? sFormat.c_str() : pszFallback, nStep, nCount);
}

// A click on a three-state box goes from unchecked to checked and from
// checked or indeterminate to unchecked: a click never makes it
// indeterminate. (The box has already taken the next state of its own
// cycle: unchecked, indeterminate, checked.)
void vTrussMacroDlgClickThreeState(QCheckBox* pBox) {
  if (!pBox->isTristate()) return;
  // setCheckState does not emit clicked, so correcting the state here does not start the click
  // handler again.
  if (pBox->checkState() == Qt::PartiallyChecked)
    pBox->setCheckState(Qt::Checked);
  else if (pBox->checkState() == Qt::Checked)
    pBox->setCheckState(Qt::Unchecked);
}

// A three-state box shows 0 unchecked, 1 checked, 2 and above indeterminate.
Qt::CheckState eTriState(int n) { return n == 0 ? Qt::Unchecked : n == 1 ? Qt::Checked : Qt::PartiallyChecked; }

}  // namespace

CRTrussMacroDlg::CRTrussMacroDlg(CVogDoc* pDoc, QWidget* pParent)
    : CGGuideDlg(kTemplate, pParent),
      m_nChosen(m_nLastChosen),
      m_pDoc(pDoc),
      m_pGrid(new CGSpread(this)),
      m_pPicture(new QLabel(this)),
      m_pPartPicture(new QLabel(this)),
      m_pMacros(new QComboBox(this)),
      m_pScroll(new QScrollBar(Qt::Horizontal, this)),
      m_pValueMode(new QCheckBox(dlgutil::Text(0, "Second layout of the values"), this)),
      m_pRealField(new QLineEdit(this)),
      m_pPictureVariant(new QCheckBox(dlgutil::Text(0, "Picture variant"), this)),
      m_pDialogOption(new QCheckBox(dlgutil::Text(0, "Macro option"), this)),
      m_corner(this) {
  setObjectName("CRTrussMacroDlg");
  vSetDlgCtrlId(m_pGrid, kIdGrid);
  vSetDlgCtrlId(m_pPicture, kIdPicture);
  vSetDlgCtrlId(m_pPartPicture, kIdPartPicture);
  vSetDlgCtrlId(m_pMacros, kIdMacros);
  vSetDlgCtrlId(m_pScroll, kIdScroll);
  vSetDlgCtrlId(m_pValueMode, kIdValueMode);
  vSetDlgCtrlId(m_pRealField, kIdRealField);
  vSetDlgCtrlId(m_pPictureVariant, kIdPictureVariant);
  vSetDlgCtrlId(m_pDialogOption, kIdDialogOption);
  m_pPicture->setMinimumSize(200, 150);
  m_pPicture->setAlignment(Qt::AlignCenter);
  m_pPicture->setFrameShape(QFrame::Box);
  m_pPartPicture->setMinimumSize(120, 90);
  m_pPartPicture->setAlignment(Qt::AlignCenter);
  // The bar works as a pair of step buttons: it rests at 1 in the range 0 to 2, which leaves room
  // for a step either way, and the handler puts it back to 1 after each action. The macro's number
  // is not kept in the bar.
  m_pScroll->setRange(0, 2);
  m_pScroll->setValue(1);
  m_pScroll->setPageStep(1);
  connect(m_pScroll, &QScrollBar::actionTriggered, this, [this](int nAction) {
    vScrollMacro(nAction != QAbstractSlider::SliderSingleStepSub);
    m_pScroll->setValue(1);
  });
  connect(m_pMacros, &QComboBox::activated, this, [this](int nItem) {
    // The item data is the index in m_aMacros, set in OnInitDialog. The signal comes from user
    // choices only, so setCurrentIndex in vSwitchMacro does not lead back here.
    const QVariant data = m_pMacros->itemData(nItem);
    if (data.isValid()) vSwitchMacro(data.toInt());
  });
  connect(m_pValueMode, &QCheckBox::clicked, this, [this]() { OnCommand(kIdValueMode); });
  // The model also reports the changes vShowRows makes. m_bLoading holds the check back until all
  // rows are filled, as it would otherwise judge a half-filled grid.
  connect(&m_pGrid->Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex&, const QModelIndex&) {
    if (!m_bLoading) vCheckValues();
  });
  // The grid's columns and rows count from 1 (column 0 is the row labels).
  connect(m_pGrid, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (index.column() + 1 == kColState) vOnStateClick(index.row() + 1);
  });

  auto* pOptions = new QGridLayout;
  int nRow = 0;
  for (const CRTrussMacroOption& o : kTrussMacroOptions) {
    QWidget* pControl = nullptr;
    switch (o.eKind) {
      case EOptionKind::check:
      case EOptionKind::triState: {
        auto* pBox = new QCheckBox(dlgutil::Text(0, o.pszText), this);
        pBox->setTristate(o.eKind == EOptionKind::triState);
        const int nId = o.nId;
        connect(pBox, &QCheckBox::clicked, this, [this, pBox, nId]() {
          // The state must be corrected before OnCommand, because vArrangeControls reads it to
          // enable the dependent boxes.
          vTrussMacroDlgClickThreeState(pBox);
          OnCommand(nId);
        });
        pControl = pBox;
        break;
      }
      case EOptionKind::combo: {
        auto* pCombo = new QComboBox(this);
        vFillComboFromStrings(o.nStrings, pCombo, true, false, false);
        pControl = pCombo;
        break;
      }
      case EOptionKind::integer:
        pControl = new QLineEdit(this);
        break;
    }
    vSetDlgCtrlId(pControl, o.nId);
    m_aOptionControls.push_back(pControl);
    // Two controls share a layout row: number 5, counted from 0, goes to row 2, column 1.
    pOptions->addWidget(pControl, nRow / 2, nRow % 2);
    ++nRow;
  }
  pOptions->addWidget(m_pRealField, nRow / 2, nRow % 2);
  ++nRow;
  auto* pCorner = new QCheckBox(dlgutil::Text(0, "Corner"), this);
  pCorner->setTristate(true);
  vSetDlgCtrlId(pCorner, kIdCorner);
  connect(pCorner, &QCheckBox::clicked, this, [this, pCorner]() {
    vTrussMacroDlgClickThreeState(pCorner);
    OnCommand(kIdCorner);
  });
  // The corner box and its button are not in the option table; they join this list so that
  // vArrangeControls shows them only for macros that use them.
  m_aOptionControls.push_back(pCorner);
  pOptions->addWidget(pCorner, nRow / 2, nRow % 2);
  ++nRow;
  QAbstractButton* pCornerOptions = pAddButton(kIdCornerOptions, FromQ(dlgutil::Text(0, "Corners...")));
  m_aOptionControls.push_back(pCornerOptions);
  pOptions->addWidget(pCornerOptions, nRow / 2, nRow % 2);

  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(m_pMacros);
  pLeft->addWidget(m_pPicture, 1);
  pLeft->addWidget(m_pScroll);
  pLeft->addWidget(m_pPartPicture);
  pLeft->addWidget(m_pPictureVariant);
  pLeft->addWidget(m_pDialogOption);
  auto* pRight = new QVBoxLayout;
  pRight->addWidget(m_pGrid, 1);
  pRight->addWidget(m_pValueMode);
  pRight->addLayout(pOptions);
  auto* pTop = new QHBoxLayout;
  pTop->addLayout(pLeft, 1);
  pTop->addLayout(pRight, 1);
  auto* pAll = new QVBoxLayout(this);
  pAll->addLayout(pTop, 1);
  QHBoxLayout* pButtons = pGuideButtonRow();
  pButtons->insertWidget(0, pAddButton(kIdClose, FromQ(dlgutil::Text(0, "Close"))));
  pAll->addLayout(pButtons);
  resize(640, 560);
}

// Covers a dialog that is destroyed with macros still in the list, or with a chosen macro nobody
// collected. OnOK takes the chosen macro out of the list, so it is not deleted twice.
CRTrussMacroDlg::~CRTrussMacroDlg() {
  vDeleteMacros();
  if (!m_bLent) delete m_pChosen;
}

// Lent macros belong to someone else, so for them only the pointers are dropped.
void CRTrussMacroDlg::vDeleteMacros() {
  if (!m_bLent)
    for (CObject* p : m_aMacros) delete p;
  m_aMacros.RemoveAll();
}

// The dialog becomes the owner; the caller's array is emptied so that the macros are not deleted
// from both sides.
void CRTrussMacroDlg::vTakeMacros(CObArray& macros) {
  m_aMacros.Append(macros);
  macros.RemoveAll();
}

// The caller stays the owner and must keep the macros alive while the dialog uses them. m_bLent
// covers the whole list, so lent macros must not be mixed with macros the dialog is to delete.
void CRTrussMacroDlg::vLendMacros(const CObArray& macros) {
  m_aMacros.Append(macros);
  m_bLent = true;
}

// Hands the macro over once: the member is cleared, so a second call returns null and the
// destructor leaves the macro alone. Unless the macros were lent, the caller must delete it.
CRTrussMacroBas* CRTrussMacroDlg::pGetChosen() {
  CRTrussMacroBas* p = m_pChosen;
  m_pChosen = nullptr;
  return p;
}

CRTrussMacroBas* CRTrussMacroDlg::pCurrent() const { return TrussMacroAt(m_aMacros, m_nChosen); }

// The result follows both the layout and the counts last fetched from the macro, so code that
// needs the rows as shown must read them before it changes either.
int CRTrussMacroDlg::nGetRows() const { return m_nValueMode == 1 ? m_nRows1 : m_nRows0; }

bool CRTrussMacroDlg::bButtonsEnabled() const {
  const QWidget* p = GetDlgItem(IDOK);
  return p && p->isEnabled();
}

// Only the buttons that accept the values are switched; the ways back and out stay usable while a
// value is missing.
void CRTrussMacroDlg::vEnableButtons(bool bOn) {
  for (int nId : {static_cast<int>(IDOK), static_cast<int>(kIdGuideNext), static_cast<int>(kIdGuideFinish)})
    if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bOn);
}

void CRTrussMacroDlg::vSerializeMacros(CArchive& ar) {
  CRTrussMacroValues record;
  record.Serialize(ar);
}

// Works on macros made for this call and deleted at once, so what outlasts the call is only what
// vSetDefaults itself leaves behind. Without a macro manager nothing happens.
void CRTrussMacroDlg::vClearMacros(CVogDoc* pDoc) {
  CObArray macros;
  if (CRMacroManager* pManager = pGetMacroManager()) pManager->vGetTrussMacros(pDoc, kListCleared, 0, macros);
  for (CObject* p : macros) {
    static_cast<CRTrussMacroBas*>(p)->vSetDefaults(pDoc);
    delete p;
  }
}

void CRTrussMacroDlg::vFillList() {
  CRMacroManager* pManager = pGetMacroManager();
  CObArray list;
  switch (m_nMode) {
    case 0:
      if (pManager) pManager->vGetTrussMacros(m_pDoc, kListStandalone, 0, list);
      break;
    case 1:
      // The plane macro numbers the list of its roof part.
      if (m_pPartProvider && pManager)
        pManager->vGetTrussMacros(m_pDoc, m_pPartProvider->nGetGuideAreaType(m_nPart), 1, list);
      break;
    case 3:
    case 4:
      if (pManager) pManager->vGetTrussMacros(m_pDoc, kListFloor, 0, list);
      break;
    case 5:
    case 6:
      if (pManager) pManager->vGetTrussMacros(m_pDoc, kListBeam, 0, list);
      break;
    default:
      break;  // mode 2: handed over
  }
  // Appended rather than assigned, so the macros handed over by vTakeMacros or vLendMacros stay in
  // the list.
  m_aMacros.Append(list);
  // The standalone, floor and beam lists leave out the macros that only serve elsewhere.
  if (m_nMode == 0 || m_nMode == 3 || m_nMode == 5) {
    // Counting down keeps the indexes still to be visited valid when an entry is removed.
    for (int i = m_aMacros.GetSize() - 1; i >= 0; --i) {
      if (!TrussMacroAt(m_aMacros, i)->bExcluded()) continue;
      delete m_aMacros[i];
      m_aMacros.RemoveAt(i);
    }
  }
  // The count is taken after the exclusion, since range checks, scrolling and the combo all rely
  // on it.
  m_nMacroCount = m_aMacros.GetSize();
}

// Mode 0 reopens on the last choice, while the other modes ask nGetChosenIndex, passing the wall
// macro's id only when one is set (0 or above). A result outside the list becomes 0: a last choice
// of 5 with three macros selects the first.
int CRTrussMacroDlg::nInitialChoice() {
  int n = m_nLastChosen;
  if (m_nMode != 0 && m_nMacroCount > 0) {
    std::vector<const CRTrussMacroBas*> candidates;
    for (CObject* p : m_aMacros) candidates.push_back(static_cast<const CRTrussMacroBas*>(p));
    n = ::nGetChosenIndex(m_pDoc, m_nWallMacroId >= 0 ? &m_nWallMacroId : nullptr, candidates);
  }
  return n < 0 || n >= m_nMacroCount ? 0 : n;
}

BOOL CRTrussMacroDlg::OnInitDialog() {
  vWriteLog(0, "CRTrussMacroDlg::OnInitDialog");
  vTrussMacroDlgTrace("CGGuideDlg::OnInitDialog");
  // The setting is reduced to 0 or 1, because nGetRows compares the mode with 1 and vOnFlag
  // compares it with the flag.
  m_nValueMode = m_pDoc ? m_pDoc->nGetCommonShort(kShortValueMode) != 0 : 0;
  m_nFlag = m_pDoc ? m_pDoc->nGetCommonShort(kCommonShortTrussMacroFlag) != 0 : 0;
  // The corner dialog reads its states here once; it asks for this dialog's check boxes each time
  // it opens.
  m_corner.vAttach(this, m_pDoc);
  CGGuideDlg::OnInitDialog();
  vTrussMacroDlgTrace("OnInitDialog");
  vFillList();
  // Caption and buttons by mode.
  switch (m_nMode) {
    case 1:
      SetWindowText(sStepCaption(IDS_TRUSS_MACRO_PART_STEP, m_nStep, m_nStepCount, "Truss macros, step %d of %d"));
      break;
    case 4:
      SetWindowText(sStepCaption(IDS_TRUSS_MACRO_FLOOR_STEP, m_nStep, m_nStepCount, "Floor trusses, step %d of %d"));
      break;
    case 6:
      SetWindowText(sStepCaption(IDS_TRUSS_MACRO_AREA_STEP, m_nStep, m_nStepCount, "Truss macros, step %d of %d"));
      break;
    case 3:
      SetWindowText(sGetMenuText(ID_TRUSS_MACRO_DLG_FLOOR, 0));
      break;
    case 5:
      SetWindowText(sGetMenuText(ID_TRUSS_MACRO_DLG_BEAM, 0));
      break;
    default:
      SetWindowText(sGetMenuText(ID_TRUSS_MACRO_DLG_PLANE, 0));
      break;
  }
  const bool bStepMode = m_nMode == 1 || m_nMode == 4 || m_nMode == 6;
  if (bStepMode && m_nStep == m_nStepCount) {
    // The last step: Next finishes.
    if (auto* pNext = qobject_cast<QAbstractButton*>(GetDlgItem(kIdGuideNext))) {
      if (auto* pFinish = qobject_cast<QAbstractButton*>(GetDlgItem(kIdGuideFinish))) {
        pNext->setText(pFinish->text());
        pFinish->setVisible(false);
      }
    }
  }
  if (m_nMode == 2) {
    // With handed-over macros OK and both cancel buttons disappear, and the Close button shown
    // below takes their place.
    for (int nId : {static_cast<int>(IDOK), static_cast<int>(IDCANCEL), static_cast<int>(kIdGuideCancel)})
      if (QWidget* p = GetDlgItem(nId)) p->setVisible(false);
    if (auto* pFinish = qobject_cast<QAbstractButton*>(GetDlgItem(kIdGuideFinish)))
      pFinish->setText(dlgutil::Text(IDS_TRUSS_MACRO_HANDED_FINISH, "Finish"));
  }
  if (QWidget* p = GetDlgItem(kIdClose)) p->setVisible(m_nMode == 2);
  m_pPartPicture->setVisible(bStepMode);

  // Needs the count from vFillList, and must come before vLoadMacro, which loads the macro at this
  // index.
  m_nChosen = nInitialChoice();
  m_pScroll->setVisible(m_nMacroCount > 1);
  m_pGrid->vSetMaxCols(2);
  const CGSpreadCol cols[2] = {{0.25f, 0, 0}, {0.75f, 0, 0}};
  m_pGrid->vSetupColumns(cols, 2, CString(), FALSE);
  m_pGrid->Model().vSetCellType(kColValue, kSpreadAll, CGSpreadCellType::Edit(true, 12, 0));
  m_pGrid->vSetMaxRows(15);
  if (m_pDoc) m_pRealField->setText(ToQ(CString::Formatted("%.1f", m_pDoc->dGetCommonDouble(kCommonRealWedgeLength))));
  vLoadMacro();
  vEnableButtons(m_nMacroCount > 0);
  if (m_nMacroCount == 0) m_pPicture->setText(dlgutil::Text(IDS_TRUSS_MACRO_NONE, "No truss macro is offered here."));
  if (m_pPartProvider)
    m_pPartPicture->setText(ToQ(sLoadString(static_cast<UINT>(m_pPartProvider->nGetRowTextID(m_nPart)))));
  // Must precede vArrangeControls, which enables controls according to the check states set here.
  vSetOptionsFromSettings();
  m_pMacros->clear();
  for (int i = 0; i < m_nMacroCount; ++i)
    m_pMacros->addItem(ToQ(sLoadString(static_cast<UINT>(TrussMacroAt(m_aMacros, i)->nGetNameId()))), i);
  m_pMacros->setCurrentIndex(m_nChosen);
  vArrangeControls();
  // Acts like a click on Finish once everything is loaded, so the usual validation applies to the
  // stored values.
  if (m_bFinishAtOnce) OnCommand(kIdGuideFinish);
  return TRUE;
}

// Locking the value cell also exempts the row from the completeness check in vCheckValues, so a
// switched-off row may stay empty.
void CRTrussMacroDlg::vShowRowState(int nRow, int nState) {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) return;
  m_pGrid->vSetCheck(kColState, nRow, nState);
  // A switch row that is off locks its value.
  if (pMacro->bIsSwitchRow(nRow, m_nValueMode)) m_pGrid->Model().vSetLock(kColValue, nRow, nState == 0);
}

void CRTrussMacroDlg::vShowRows(const std::vector<double>& values) {
  CRTrussMacroBas* pMacro = pCurrent();
  m_bLoading = true;
  const int nRows = nGetRows();
  // Without a macro the grid keeps 15 rows.
  m_pGrid->vSetMaxRows(pMacro ? nRows : 15);
  CString sNames;
  if (pMacro) pMacro->vGetRowNames(sNames, m_nValueMode, m_nFlag);
  CStringArray names;
  // The macro gives its row names as one text divided by '|'. A row beyond the names gets an empty
  // label, and one beyond the values an empty cell: two values for three rows leave the third cell
  // blank.
  vTokenize(sNames, '|', names, TRUE);
  for (int r = 1; pMacro && r <= nRows; ++r) {
    const CString sLabel = r - 1 < names.GetSize() ? names[r - 1].Left(kLabelChars) : CString();
    m_pGrid->Model().vSetText(kColLabel, r, sLabel);
    const size_t i = static_cast<size_t>(r - 1);
    m_pGrid->Model().vSetText(kColValue, r, i < values.size() ? sTrussMacroValueText(values[i]) : CString());
    // Clears a lock left by the macro or layout shown before; vShowRowState then locks again where
    // a switch is off.
    m_pGrid->Model().vSetLock(kColValue, r, false);
    if (pMacro->bIsSwitchRow(r, m_nValueMode)) {
      m_pGrid->vSetCheckCell(kColState, r, FALSE);
      vShowRowState(r, pMacro->nGetSwitch(r, m_nValueMode) == 1 ? 1 : 0);
    } else if (pMacro->bIsChoiceRow(r, m_nValueMode)) {
      m_pGrid->vSetCheckCell(kColState, r, FALSE);
      // Set directly and not through vShowRowState, since a choice row that is not chosen keeps
      // its value editable.
      m_pGrid->vSetCheck(kColState, r, pMacro->bIsChosen(r, m_nValueMode) ? 1 : 0);
    } else {
      // A row with neither switch nor choice gets an empty, locked state cell.
      m_pGrid->Model().vSetText(kColState, r, CString());
      m_pGrid->Model().vSetLock(kColState, r, true);
    }
  }
  m_pGrid->vShowColumn(kColState, pMacro && pMacro->bHasStateRows() ? 1 : 0);
  m_bLoading = false;
}

void CRTrussMacroDlg::vLoadMacro() {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) {
    m_nRows0 = m_nRows1 = 0;
    vShowRows({});
    return;
  }
  // The counts depend on the flag and must be fresh before vShowRows, which sizes the grid by
  // nGetRows.
  pMacro->vGetRowCounts(m_nFlag, m_nRows0, m_nRows1);
  std::vector<double> values;
  pMacro->vGetValues(values);
  // Layout 0 shows converted values, and the conversion is given m_nRows1 here. nStoreMacro passes
  // m_nRows0 for its conversion on the way back, so the two counts must not be swapped.
  if (m_nValueMode == 0) pMacro->vConvertValues(values, m_nRows1, m_nFlag);
  vShowRows(values);
  // True loads the dialog from the macro; nStoreMacro makes the same call with false when storing.
  pMacro->vSyncDialog(*this, true);
  m_pPictureVariant->setChecked(pMacro->nGetPictureVariant() != 0);
  m_pDialogOption->setChecked(pMacro->m_bDialogOption);
  pMacro->vOnLoaded(*this);
  m_pPicture->setText(QString("%1\n%2")
                          .arg(ToQ(sLoadString(static_cast<UINT>(pMacro->nGetNameId()))))
                          .arg(pMacro->nGetPicture(m_nValueMode, m_nFlag, pMacro->nGetPictureVariant(), this)));
}

// Gives one number for each row, row r at index r - 1: cells "2.5", "" and "4" become 2.5, -1 and
// 4. Text that is not a number reads as 0, as atof does.
std::vector<double> CRTrussMacroDlg::ReadCells() const {
  std::vector<double> values;
  for (int r = 1; r <= nGetRows(); ++r) {
    const CString s = m_pGrid->sGetCellText(kColValue, r);
    values.push_back(ToQ(s).trimmed().isEmpty() ? -1.0 : std::atof(s.c_str()));
  }
  return values;
}

// Takes the cells over without judging them, empty ones as -1, so unfinished input survives a
// change of macro. The returned row count is what OnOK passes to bValidValues; 0 means there was
// no macro.
int CRTrussMacroDlg::nStoreMacro() {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) return 0;
  std::vector<double> values = ReadCells();
  if (pMacro->bConvertsValues(m_nValueMode, m_nFlag)) pMacro->vConvertValues(values, m_nRows0, m_nFlag);
  for (int r = 1; r <= nGetRows(); ++r) {
    // Each switch row is stored, on or off, but of the choice rows only a marked one, since
    // choosing it settles the others.
    if (pMacro->bIsSwitchRow(r, m_nValueMode))
      pMacro->vSetSwitch(r, m_nValueMode, m_pGrid->nGetCellInt(kColState, r) != 0 ? 1 : 0);
    else if (pMacro->bIsChoiceRow(r, m_nValueMode) && m_pGrid->nGetCellInt(kColState, r) != 0)
      pMacro->vChoose(r, m_nValueMode);
  }
  pMacro->vSetValues(values);
  pMacro->vSetPictureVariant(m_pPictureVariant->isChecked() ? 1 : 0);
  pMacro->m_bDialogOption = m_pDialogOption->isChecked();
  pMacro->vReadDialog(*this);
  pMacro->vSyncDialog(*this, false);
  return nGetRows();
}

void CRTrussMacroDlg::vArrangeControls() {
  CRTrussMacroBas* pMacro = pCurrent();
  for (QWidget* pControl : m_aOptionControls) {
    const int nId = nGetDlgCtrlId(pControl);
    // A control is shown when the current macro asks for it, so without a macro the option
    // controls disappear.
    if (!bAlwaysShown(nId)) pControl->setVisible(pMacro && pMacro->bShowControl(nId));
  }
  for (QWidget* pControl : {static_cast<QWidget*>(m_pRealField), static_cast<QWidget*>(m_pPictureVariant),
                            static_cast<QWidget*>(m_pDialogOption)})
    pControl->setVisible(pMacro && pMacro->bShowControl(nGetDlgCtrlId(pControl)));
  // When both layouts have the same number of rows, the box for the second one is disabled.
  m_pValueMode->setEnabled(pMacro && m_nRows0 != m_nRows1);
  // Box 1136 enables its combo; box 1324 the two boxes it keeps.
  if (auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(1136)))
    if (QWidget* p = GetDlgItem(1132)) p->setEnabled(pBox->isChecked());
  if (auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(kIdKeep))) {
    for (int nId : {kIdKeep67, kIdKeep68})
      if (QWidget* p = GetDlgItem(nId)) p->setEnabled(pBox->checkState() != Qt::Unchecked);
  }
  if (QWidget* p = GetDlgItem(1570)) p->setEnabled(pMacro && pMacro->bExtraEnabled(m_nValueMode, m_nFlag));
  vUpdateRowEnabling();
  if (pMacro) pMacro->vOnShown(*this);
}

void CRTrussMacroDlg::vUpdateRowEnabling() {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) return;
  // The macro must read the controls first, because the row states it gives next may depend on
  // them.
  pMacro->vReadDialog(*this);
  CRRowStateMap rows;
  pMacro->vGetRowEnabling(m_nValueMode, rows);
  pMacro->vUpdateDialog(*this);
  // Only rows named in the map change their lock, and numbers outside the shown rows are ignored.
  for (const auto& [nRow, nEnabled] : rows)
    if (nRow >= 1 && nRow <= nGetRows()) m_pGrid->Model().vSetLock(kColValue, nRow, nEnabled == 0);
}

// Choosing the current macro again does nothing, so its cells are not reloaded.
void CRTrussMacroDlg::vSwitchMacro(int nIndex) {
  if (nIndex == m_nChosen || nIndex < 0 || nIndex >= m_nMacroCount) return;
  // Must come before m_nChosen changes: pCurrent follows the index, and the cells would otherwise
  // be stored in the new macro.
  nStoreMacro();
  m_nChosen = nIndex;
  m_pMacros->setCurrentIndex(nIndex);
  vLoadMacro();
  vArrangeControls();
  vCheckValues();
}

void CRTrussMacroDlg::vScrollMacro(bool bNext) {
  if (m_nMacroCount == 0) return;
  // Going back adds the count less one so that the sum stays positive: with three macros, back
  // from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0. The check above keeps a
  // count of 0 out of the division.
  vSwitchMacro((m_nChosen + (bNext ? 1 : m_nMacroCount - 1)) % m_nMacroCount);
}

void CRTrussMacroDlg::vOnStateClick(int nRow) {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro || nRow < 1 || nRow > nGetRows()) return;
  if (pMacro->bIsSwitchRow(nRow, m_nValueMode)) {
    CRRowStateMap rows;
    // Collects the states as shown, so that the macro can judge the clicked switch together with
    // the others.
    for (int r = 1; r <= nGetRows(); ++r)
      if (pMacro->bIsSwitchRow(r, m_nValueMode)) rows[r] = m_pGrid->nGetCellInt(kColState, r) != 0 ? 1 : 0;
    const int nState = rows[nRow] == 0 ? 1 : 0;
    rows[nRow] = nState;
    vShowRowState(nRow, nState);
    pMacro->vOnSwitch(nRow, nState, rows);
    // The whole map is shown again after vOnSwitch, so that states the macro changed for other
    // rows reach the grid and their locks.
    for (const auto& [r, n] : rows) vShowRowState(r, n);
    pMacro->vOnSwitched(*this, m_nValueMode, rows);
  } else if (pMacro->bIsChoiceRow(nRow, m_nValueMode)) {
    CRRowStateMap rows;
    // Marks the clicked row and clears the other choice rows; a click on the chosen row leaves it
    // chosen.
    for (int r = 1; r <= nGetRows(); ++r)
      if (pMacro->bIsChoiceRow(r, m_nValueMode)) rows[r] = r == nRow ? 1 : 0;
    pMacro->vOnChoose(nRow, m_nValueMode, rows);
    for (const auto& [r, n] : rows) m_pGrid->vSetCheck(kColState, r, n);
  } else {
    return;
  }
  m_pGrid->clearSelection();
  if (QWidget* p = GetDlgItem(1570)) p->setEnabled(pMacro->bExtraEnabled(m_nValueMode, m_nFlag));
  pMacro->vUpdateDialog(*this);
  // A row switched on needs its value before the dialog may close.
  vCheckValues();
}

void CRTrussMacroDlg::vCheckValues() {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) {
    vEnableButtons(false);
    return;
  }
  // The macro updates the dialog before the cells are examined, so locks it sets there count.
  pMacro->vUpdateDialog(*this);
  bool bComplete = true;
  for (int r = 1; r <= nGetRows(); ++r) {
    // Locked rows (switched off) need no value.
    if (m_pGrid->Model().bIsLocked(kColValue, r)) continue;
    // Only empty cells are looked for; whether the numbers make sense is left to bValidValues on
    // OK.
    if (ToQ(m_pGrid->sGetCellText(kColValue, r)).trimmed().isEmpty()) bComplete = false;
  }
  vEnableButtons(bComplete);
  if (!bComplete) m_pGrid->setFocus();
}

void CRTrussMacroDlg::vOnValueMode() {
  // The cells must be stored under the old mode, which decides the row count and the conversion;
  // the new mode is taken after that.
  nStoreMacro();
  m_nValueMode = m_pValueMode->isChecked() ? 1 : 0;
  vLoadMacro();
  vArrangeControls();
  vCheckValues();
}

void CRTrussMacroDlg::vOnFlag() {
  CRTrussMacroBas* pMacro = pCurrent();
  // The cells are read before the flag and the row counts change, as nGetRows still has to match
  // the grid.
  std::vector<double> values = ReadCells();
  auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(kIdFlag));
  m_nFlag = pBox && pBox->isChecked() ? 1 : 0;
  if (!pMacro) return;
  pMacro->vGetRowCounts(m_nFlag, m_nRows0, m_nRows1);
  // With the flag on, the values are converted in both layouts; with it off, only in layout 0.
  // Flag 0 with layout 1 leaves them as read.
  if (m_nFlag != 0 || m_nFlag == m_nValueMode) pMacro->vConvertValues(values, nGetRows(), m_nFlag);
  // Shows the values just read and not the macro's own, so the user's entries survive the change
  // though they are not stored yet.
  vShowRows(values);
  vArrangeControls();
  vCheckValues();
}

BOOL CRTrussMacroDlg::OnCommand(int nId) {
  switch (nId) {
    case kIdClose:
      // Close takes the way of OnCancel, which releases the macros; the end code is set before
      // that.
      m_nEndCode = kIdClose;
      OnCancel();
      return TRUE;
    case kIdValueMode:
      vOnValueMode();
      return TRUE;
    case kIdFlag:
      vOnFlag();
      return TRUE;
    case kIdCornerOptions:
      m_corner.DoModal();
      return TRUE;
    case kIdCorner:
    case kIdKeep67:
    case kIdKeep68:
    case kIdKeep:
    case 1136:
    case 1139:
    case 1235:
    case 1319:
      // These boxes decide whether other controls are enabled, so a click needs the arrangement
      // worked out again.
      vArrangeControls();
      return TRUE;
    default:
      return CGGuideDlg::OnCommand(nId);
  }
}

int CRTrussMacroDlg::nGetCheck(int nId) const {
  const auto* pBox = qobject_cast<const QCheckBox*>(GetDlgItem(nId));
  // A control that is missing or not a check box counts as off.
  if (!pBox) return 0;
  return pBox->checkState() == Qt::Checked ? 1 : pBox->checkState() == Qt::PartiallyChecked ? 2 : 0;
}

void CRTrussMacroDlg::vSetCheck(int nId, int nState) {
  // Setting the state from code emits no clicked, so vArrangeControls does not run; the corner
  // dialog therefore enables the dependent boxes through vEnable.
  if (auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(nId))) pBox->setCheckState(eTriState(nState));
}

void CRTrussMacroDlg::vEnable(int nId, bool bEnable) {
  if (QWidget* p = GetDlgItem(nId)) p->setEnabled(bEnable);
}

void CRTrussMacroDlg::vSetOptionsFromSettings() {
  if (!m_pDoc) return;
  for (const CRTrussMacroOption& o : kTrussMacroOptions) {
    QWidget* pControl = GetDlgItem(o.nId);
    const int n = m_pDoc->nGetCommonShort(o.nSetting);
    // A plain box takes any value but 0 as ticked, while a tri-state box shows 2 and above as
    // indeterminate. A combo value beyond its entries selects nothing, and vWriteSettings then
    // leaves that setting unchanged.
    if (auto* pBox = qobject_cast<QCheckBox*>(pControl))
      pBox->setCheckState(o.eKind == EOptionKind::triState ? eTriState(n) : n != 0 ? Qt::Checked : Qt::Unchecked);
    else if (auto* pCombo = qobject_cast<QComboBox*>(pControl))
      pCombo->setCurrentIndex(n < pCombo->count() ? n : -1);
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
      pEdit->setText(QString::number(n));
  }
  if (m_nFlag != 0)
    if (auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(kIdFlag))) pBox->setChecked(true);
  m_pValueMode->setChecked(m_nValueMode != 0);
  // The macro takes box 1245's state as its option 38.
  if (CRTrussMacroBas* pMacro = pCurrent())
    if (auto* pBox = qobject_cast<QCheckBox*>(GetDlgItem(1245))) pMacro->m_nOption38 = pBox->isChecked() ? 1 : 0;
}

void CRTrussMacroDlg::vWriteSettings() {
  if (!m_pDoc) return;
  m_pDoc->vSetCommonShort(kShortValueMode, m_nValueMode);
  // Works on m_pChosen and not on pCurrent, because OnOK has already emptied the list.
  CRTrussMacroBas* pMacro = m_pChosen;
  for (const CRTrussMacroOption& o : kTrussMacroOptions) {
    // Hidden and disabled controls are written as well; they still show what
    // vSetOptionsFromSettings loaded unless something changed them.
    QWidget* pControl = GetDlgItem(o.nId);
    int n = 0;
    if (auto* pBox = qobject_cast<QCheckBox*>(pControl)) {
      // An indeterminate box leaves its setting as it is.
      if (pBox->checkState() == Qt::PartiallyChecked) continue;
      n = pBox->checkState() == Qt::Checked ? 1 : 0;
    } else if (auto* pCombo = qobject_cast<QComboBox*>(pControl)) {
      if (pCombo->currentIndex() < 0) continue;
      n = pCombo->currentIndex();
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
      // atoi gives 0 for an empty field and 3 for "3x".
      n = std::atoi(FromQ(pEdit->text()).c_str());
    }
    m_pDoc->vSetCommonShort(o.nSetting, n);
    if (!pMacro || !o.bCopied) continue;
    switch (o.nSetting) {
      case 6:
        pMacro->m_nOption6 = static_cast<short>(n);
        break;
      case 3:
        pMacro->m_nOption3 = static_cast<short>(n);
        break;
      case 5:
        pMacro->m_nOption5 = static_cast<short>(n);
        break;
      case 35:
        pMacro->m_nOption35 = static_cast<short>(n);
        break;
      case 91:
        pMacro->m_nOption91 = static_cast<short>(n);
        break;
      case 4:
        pMacro->m_nOption4 = static_cast<short>(n);
        break;
      case 23:
        pMacro->m_nOption23 = static_cast<short>(n);
        break;
      case 33:
        pMacro->m_nOption33 = static_cast<short>(n);
        break;
      default:
        break;
    }
  }
  bool bOk = false;
  const double d = ToQ(FromQ(m_pRealField->text())).toDouble(&bOk);
  // Text that is not a number leaves the setting as it was.
  if (bOk) m_pDoc->vSetCommonDouble(kCommonRealWedgeLength, d);
  // Called after the loop, when the project's settings already hold the new values.
  if (pMacro) pMacro->vReadKeepOptions();
}

void CRTrussMacroDlg::OnOK() {
  CRTrussMacroBas* pMacro = pCurrent();
  if (!pMacro) {
    // Nothing to choose: the dialog ends as if cancelled, so no caller takes a macro.
    OnCancel();
    return;
  }
  // The cells go into the macro first, so the check below judges what the user typed.
  const int nRows = nStoreMacro();
  std::vector<double> values;
  pMacro->vGetValues(values);
  if (!pMacro->bValidValues(values, nRows)) {
    nMessageBoxText(sLoadString(IDS_TRUSS_MACRO_REFUSED), MB_OK | MB_ICONWARNING, sLoadString(IDS_TRUSS_MACRO_CAPTION));
    // The dialog stays open. The next change of a cell runs vCheckValues, which enables the
    // buttons again once no needed cell is empty.
    vEnableButtons(false);
    m_nEndCode = 0;
    return;
  }
  // The second setting is raised by 5 before the test, so 300 is passed as 305. A misfit does not
  // stop the dialog from closing: the user may take the height the values agree on, or is only
  // told.
  if (m_pDoc && !pMacro->bFitsHeight(m_pDoc->dGetCommonDouble(kCommonRealTrussSpacing),
                                     m_pDoc->dGetCommonDouble(kCommonRealTrussMacroHeight10) + 5.0)) {
    double dHeight = 0.0;
    if (pMacro->bValuesAgree(dHeight)) {
      if (nMessageBox(IDS_TRUSS_MACRO_TAKE_HEIGHT, MB_YESNO) == IDYES)
        m_pDoc->vSetCommonDouble(kCommonRealTrussSpacing, dHeight);
    } else {
      nMessageBox(IDS_TRUSS_MACRO_NO_FIT, MB_OK);
    }
  }
  CGGuideDlg::OnOK();
  m_nLastChosen = m_nChosen;
  if (m_pDoc) vRememberChoice(m_pDoc, *pMacro);
  pMacro->vOnChosen();
  // Taken out before vDeleteMacros, which would otherwise delete the macro about to be handed
  // over.
  m_aMacros.RemoveAt(m_nChosen);
  vDeleteMacros();
  m_pChosen = pMacro;
  // Must follow the assignment of m_pChosen, as the copied options go into that macro.
  vWriteSettings();
}

// Each macro is told of the cancel while it still exists, and only then is the list released.
// m_pChosen is not set, so there is no choice to collect.
void CRTrussMacroDlg::OnCancel() {
  for (CObject* p : m_aMacros) static_cast<CRTrussMacroBas*>(p)->vOnCancel();
  vDeleteMacros();
  CGGuideDlg::OnCancel();
}
