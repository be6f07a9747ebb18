#include "dialogs/prefs/truss_pref.h"

#include <QAbstractButton>
#include <QApplication>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "document/doc_frames.h"
#include "document/pending_names.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "printing/records/pricing.h"
#include "truss/truss.h"
#include "util/format.h"
#include "widgets/menus.h"

namespace {

// The page the sheet was left on, for the next run of the program.
short s_nTrussPrefLastPage = 0;

// The truss-mark format group whose entries' states the infill and timber pages share.
constexpr short kInfillFormatGroup = kMainTypeInfill;

// A page of the sheet: the class the page is, where it shows, the start key
// it carries (-1: none), and the page when it is part of the program.
struct CRTrussPrefRow {
  const char* pszClass;
  bool bInFloorMode;
  short nKey;
  CRPropPage* pPage;
};

// Every truss the project has, and how many of the selected ones carry a design status.
int nCountTrussPrefTrusses(CVogDoc& doc) {
  CRTrussAr* pAll = doc.pGetAllTrusses();
  return pAll ? static_cast<int>(pAll->GetSize()) : 0;
}

int nCountDesignedSelectedTrusses(CVogDoc& doc) {
  int n = 0;
  if (doc.m_pSelection)
    for (CObject* o : *doc.m_pSelection)
      if (auto* t = dynamic_cast<CRTruss*>(o); t && t->bHasDesignStatus()) ++n;
  return n;
}

}  // namespace

CRTrussPref::CRTrussPref(CVogDoc& doc, const CString& sCaption, QWidget* pParent)
    : CRPropPrefSheet(sCaption, pParent), m_doc(doc), m_pageCode(doc) {
  vSetLastPageVariable(&s_nTrussPrefLastPage);
  vSetRememberOnCancel(true);
  m_pageCode.vSetPreferenceMode(true);
  m_bHipSmart = doc.nGetCommonShort(kCommonShortMastersSmart) != 0;
}

CRTrussPref::~CRTrussPref() = default;

int CRTrussPref::nDoModal(short nStartKey) {
  CVogDoc* pDoc = &m_doc;
  const bool bFloor = pDoc->bIsFloorMode();
  m_observers.clear();
  m_pPageMain = std::make_unique<CRPrefMain>(*pDoc, &m_observers);
  m_pPageStub = std::make_unique<CRPrefStub>(*pDoc);
  m_pPageInfill = std::make_unique<CRPrefInfill>(*pDoc);
  m_pPageOnTop = std::make_unique<CRPrefOnTop>(*pDoc);
  m_pPageHipRaft = std::make_unique<CRPrefHipRaft>(*pDoc);
  if (CRPricingTable* pPricing = pDoc->pGetPricing())
    m_pPagePricing = std::make_unique<CRTrussPricingDlg>(*pDoc, *pPricing);
  m_pPageLittra = std::make_unique<CRPrefLittra>(*pDoc);
  m_pPageHip = std::make_unique<CRPrefHip>(*pDoc);
  m_pPageHip2 = std::make_unique<CRPrefHip2>(*pDoc);
  m_pPageHip->m_setHipSmart = [this](bool bOn) { vSetHipSmart(bOn); };
  m_pPageHip2->m_getHipSmart = [this] { return bGetHipSmart(); };
  m_context.pDoc = pDoc;
  m_context.pFormatStates = &m_arInfillStates;
  if (auto* pMaker = TRService<CRTrussPrefPageMaker>::Get()) {
    m_pPageDraw = pMaker->MakeDefaultsPage(ETrussPrefPage::kDraw, m_context);
    m_pPageLoad = pMaker->MakeDefaultsPage(ETrussPrefPage::kLoad, m_context);
    m_pPageTimber = pMaker->MakeDefaultsPage(ETrussPrefPage::kTimber, m_context);
  }
  // The attic setting of the main page reaches the timber page's dimension rows.
  if (auto* pObserver = dynamic_cast<CGPageObserver*>(m_pPageTimber.get()))
    m_observers.push_back([pObserver](int nEvent, int nValue) { pObserver->vNotify(nEvent, nValue); });
  // The width common to all infill kinds goes between the truss-mark page and
  // the infill page through the sheet: each takes the other's when it is left.
  m_pPageInfill->m_getMarkPageWidth = [this](bool& bUniform, double& dWidth) {
    return bGetMarkPageWidth(bUniform, dWidth);
  };
  m_pPageInfill->m_setInfillWidth = [this](bool bUniform, double dWidth) {
    vSetInfillWidth(bUniform, dWidth);
    vOnWidthPageLeft(m_pPageInfill.get());
  };
  m_pPageInfill->m_setChoices = [this](const std::vector<unsigned>& choices) { vSetInfillStates(choices); };
  m_pPageLittra->m_getInfillWidth = [this](bool& bUniform, double& dWidth) {
    return bGetInfillWidth(bUniform, dWidth);
  };
  m_pPageLittra->m_setMarkPageWidth = [this](bool bUniform, double dWidth) {
    vSetMarkPageWidth(bUniform, dWidth);
    vOnWidthPageLeft(m_pPageLittra.get());
  };
  // A code picked on the code page gives the main page that code's families
  // and splice-pin types, once the main page has been opened.
  connect(&m_pageCode, &CRPrefCode::codeChanged, m_pPageMain.get(), [this](int) {
    if (m_pPageMain && m_pPageMain->bIsInitialized()) m_pPageMain->vOnCodeChanged();
  });
  connect(&m_pageCode, &CRPrefCode::codeChanged, m_pPageHip.get(), [this](int nCode) {
    if (m_pPageHip && m_pPageHip->bIsInitialized()) m_pPageHip->vOnCodeChanged(nCode);
  });
  // The pages of the special truss kinds come from the truss property pages.
  m_specialPages.clear();
  const auto pSpecialPage = [this](ETrussPrefPage page, bool bWanted) -> CRPropPage* {
    auto* pMaker = TRService<CRTrussPrefPageMaker>::Get();
    if (!bWanted || !pMaker) return nullptr;
    m_specialPages.push_back(pMaker->MakeDefaultsPage(page, m_context));
    return m_specialPages.back().get();
  };
  const auto bKindActive = [pDoc](short nMain) {
    CRFormats* pFormats = pDoc->pGetFormats();
    return pFormats && pFormats->nGetGroupSize(nMain) > 0 && pFormats->bIsActive(nMain, 0);
  };
  // The pages in their order. A page without an object is not part of the
  // program yet; the sheet shows the others.
  const CRTrussPrefRow rows[] = {
      {"CRTrussDraw", true, -1, m_pPageDraw.get()},
      {"CRPrefCode", true, -1, &m_pageCode},
      {"CRTrussPricingDlg", true, -1, m_pPagePricing.get()},
      {"CRPrefLittra", true, -1, m_pPageLittra.get()},
      {"CRTrussLoad", true, kKeyLoad, m_pPageLoad.get()},
      {"CRTrussTimb", true, -1, m_pPageTimber.get()},
      {"CRPrefMain", false, -1, m_pPageMain.get()},
      {"CRPrefHip", false, -1, m_pPageHip.get()},
      {"CRPrefHip2", false, -1, m_pPageHip2.get()},
      {"CRPrefHipRaft", false, -1, m_pPageHipRaft.get()},
      {"CRPrefOnTop", false, -1, m_pPageOnTop.get()},
      {"CRPrefInfill", true, -1, m_pPageInfill.get()},
      {"CRPrefStub", false, -1, m_pPageStub.get()},
      {"CRTrussTopHat", false, -1, pSpecialPage(ETrussPrefPage::kTopHat, true)},
      {"CRTrussKronfelt", true, -1, pSpecialPage(ETrussPrefPage::kKronfelt, true)},
      {"CRTrussWallPanel", false, kKeyWallPanel, pSpecialPage(ETrussPrefPage::kWallPanel, true)},
      // The floor-truss page when kind (10, 0) is active in the formats, the
      // rim-joist page when kind (11, 0) is, in floor mode.
      {"CRFloorTrussProp", true, -1, pSpecialPage(ETrussPrefPage::kFloorTruss, bKindActive(10))},
      {"CRRimJoistProp", true, -1, pSpecialPage(ETrussPrefPage::kRimJoist, bFloor && bKindActive(11))},
  };
  // Pages without a key are found by their row, past the keys.
  int nRow = 100;
  for (const CRTrussPrefRow& row : rows) {
    ++nRow;
    if (!row.pPage || (bFloor && !row.bInFloorMode)) continue;
    nAddPage(row.pPage, row.nKey >= 0 ? row.nKey : nRow);
  }
  m_arInfillStates.clear();
  if (CRFormats* pFormats = pDoc->pGetFormats())
    for (int i = 0; i < pFormats->nGetGroupSize(kInfillFormatGroup); ++i)
      m_arInfillStates.push_back(static_cast<unsigned>(pFormats->nGetState(static_cast<short>(i))));
  if (m_bGuide) vSetStartPage(0);
  if (nStartKey >= 0) vSetStartPageById(nStartKey);
  pDoc->vAddUndo(ID_TRUSS_PREFS);
  const int nResult = DoModal();
  if (nResult == IDCANCEL) pDoc->vDropUndo();
  if (m_pPageMain->m_bViewsChanged || m_pPageStub->m_bViewsChanged || m_pPageInfill->m_bViewsChanged ||
      m_pPageHipRaft->m_bViewsChanged || m_pPageLittra->m_bViewsChanged)
    m_bViewsChanged = 1;
  for (CRPropPage* pShared : {m_pPageDraw.get(), m_pPageLoad.get(), m_pPageTimber.get()})
    if (auto* pDefaults = dynamic_cast<CRTrussDefaultsPage*>(pShared); pDefaults && pDefaults->bViewsChanged())
      m_bViewsChanged = 1;
  m_pPageMain.reset();
  m_pPageStub.reset();
  m_pPageInfill.reset();
  m_pPageLittra.reset();
  m_pPageHip.reset();
  m_pPageHip2.reset();
  m_pPageOnTop.reset();
  m_pPageHipRaft.reset();
  m_specialPages.clear();
  m_observers.clear();
  m_pPageDraw.reset();
  m_pPageLoad.reset();
  m_pPageTimber.reset();
  m_pPagePricing.reset();
  return nResult;
}

BOOL CRTrussPref::OnInitDialog() {
  const BOOL bResult = CRPropPrefSheet::OnInitDialog();
  auto* pOk = qobject_cast<QAbstractButton*>(GetDlgItem(IDOK));
  auto* pCancel = qobject_cast<QAbstractButton*>(GetDlgItem(IDCANCEL));
  if (!pOk || !pCancel) return bResult;
  const QRect rcCancel = pCancel->geometry();
  if ((m_bGuide || m_bShowInputTool) && !m_pInputTool) {
    // At the sheet's left edge, with Cancel's size, before Cancel in the tab order.
    m_pInputTool = pAddButton(kIdInputTool, sLoadString(IDS_TRUSS_PREF_INPUT_TOOL));
    const int nLeft = 7 * logicalDpiX() / 96;
    vPlaceButton(m_pInputTool, QRect(nLeft, rcCancel.top(), rcCancel.width(), rcCancel.height()),
                 kAnchorLeft | kAnchorBottom);
    setTabOrder(m_pInputTool, pCancel);
  }
  if (m_bGuide) return bResult;
  const int nTrusses = nCountTrussPrefTrusses(m_doc);
  if (nTrusses > 0 && nTrusses != nCountDesignedSelectedTrusses(m_doc) && !m_pApplyAll) {
    // On Cancel's place; Cancel and OK move one place to the left each.
    const int nStep = rcCancel.right() - pOk->geometry().right();
    m_pApplyAll = pAddButton(kIdApplyToAll, sLoadString(kIdsSheetApply));
    vPlaceButton(m_pApplyAll, rcCancel);
    vPlaceButton(pCancel, rcCancel.translated(-nStep, 0));
    vPlaceButton(pOk, rcCancel.translated(-2 * nStep, 0));
    setTabOrder(pCancel, m_pApplyAll);
    // The active page enables or disables the new button.
    if (CPropertyPage* pActive = GetActivePage(); pActive && pActive->bIsInitialized()) pActive->OnSetActive();
  }
  return bResult;
}

BOOL CRTrussPref::OnCommand(int nId) {
  if (nId == kIdApplyToAll) {
    OnApplyToAll();
    return TRUE;
  }
  if (nId == kIdInputTool) {
    OnInputTool();
    return TRUE;
  }
  return CRPropPrefSheet::OnCommand(nId);
}

void CRTrussPref::OnApplyToAll() {
  CVogDoc* pDoc = &m_doc;
  if (CRPendingNames* pPending = pDoc->pGetPendingList())
    if (CRTrussAr* pAll = pDoc->pGetAllTrusses())
      for (CObject* o : *pAll)
        if (auto* t = dynamic_cast<CRTruss*>(o)) pPending->vAdd(t->m_sMark);
  // The active page asks its own question and writes its defaults.
  if (GetActivePage() == &m_pageCode) m_pageCode.vApplyToAllTrusses();
  if (auto* pShared = dynamic_cast<CRTrussDefaultsPage*>(GetActivePage())) pShared->vApplyToAllTrusses();
}

void CRTrussPref::OnInputTool() {
  m_nExitCode = kExitInputTool;
  CRPropPrefSheet::OnCommand(IDOK);
  // A page that refused keeps the sheet open; a later Cancel is a Cancel.
  if (bIsOpen()) m_nExitCode = kExitOk;
}

void CRTrussPref::vSetMarkPageWidth(bool bUniform, double dWidth) {
  m_bMarkWidthUniform = bUniform;
  m_dMarkWidth = dWidth;
}

void CRTrussPref::vOnWidthPageLeft(const CRPropPage* pPage) {
  if (pPage && pPage == m_pPageLittra.get() && m_pPageInfill && m_pPageInfill->bIsInitialized())
    m_pPageInfill->vTakeMarkPageWidth();
  if (pPage && pPage == m_pPageInfill.get() && m_pPageLittra && m_pPageLittra->bIsInitialized())
    m_pPageLittra->vTakeInfillWidth();
}

// Each answers from the page as it stands, and only once the page has a window.
bool CRTrussPref::bGetMarkPageWidth(bool& bUniform, double& dWidth) const {
  if (!m_pPageLittra || !m_pPageLittra->bIsInitialized()) return false;
  m_pPageLittra->vGetInfillWidth(bUniform, dWidth);
  return true;
}

void CRTrussPref::vSetInfillWidth(bool bUniform, double dWidth) {
  m_bInfillWidthUniform = bUniform;
  m_dInfillWidth = dWidth;
}

bool CRTrussPref::bGetInfillWidth(bool& bUniform, double& dWidth) const {
  if (!m_pPageInfill || !m_pPageInfill->bIsInitialized()) return false;
  bUniform = m_pPageInfill->bUniformWidth(dWidth);
  return true;
}

bool CRTrussPref::bFormatStateFree(int nIndex) const {
  return nIndex >= 0 && nIndex < static_cast<int>(m_arInfillStates.size()) && m_arInfillStates[nIndex] == 0;
}

namespace {

// After the sheet: a sheet not cancelled changed the project; the input-tool
// button hands over to command 33114; changed views are drawn again.
void vAfterTrussPref(CVogDoc& doc, const CRTrussPref& sheet) {
  if (sheet.m_nExitCode != CRPropPrefSheet::kExitCancel) doc.vSetChanged();
  if (sheet.m_nExitCode == CRTrussPref::kExitInputTool) GetCommandHost().vPostCommand(ID_INPUT_TOOL);
  if (sheet.m_bViewsChanged)
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

void vRunTrussPrefCommand(bool bInputTool, short nStartKey) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CRTrussPref sheet(*pDoc, sGetMenuText(ID_TRUSS_PREFS, 0), QApplication::activeWindow());
  sheet.m_bShowInputTool = bInputTool;
  sheet.nDoModal(nStartKey);
  vAfterTrussPref(*pDoc, sheet);
}

}  // namespace

void vAddTrussPrefCommands(CRCommandTable& table) {
  table.vAdd(
      ID_TRUSS_PREFS, [](const CRInputEvent&) { vRunTrussPrefCommand(false, -1); }, &bHasCommandDoc);
  table.vAdd(
      ID_TRUSS_PREFS_INPUT_TOOL, [](const CRInputEvent&) { vRunTrussPrefCommand(true, -1); }, &bHasCommandDoc);
  table.vAdd(
      ID_TRUSS_PREFS_WALL_PANEL, [](const CRInputEvent&) { vRunTrussPrefCommand(false, CRTrussPref::kKeyWallPanel); },
      &bHasCommandDoc);
}

int nRunTrussPrefInGuide(CVogDoc& doc, const CString& sTitle) {
  CVogDoc* pDoc = &doc;
  CRTrussPref sheet(doc, sTitle, QApplication::activeWindow());
  sheet.m_bGuide = true;
  sheet.nDoModal(-1);
  // Back (1101) closed the sheet as Cancel did: nothing was written.
  if (sheet.m_nExitCode != CRPropPrefSheet::kExitCancel && sheet.m_nExitCode != CRPropPrefSheet::kExitExtraCancel)
    pDoc->vSetChanged();
  if (sheet.m_bViewsChanged)
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  return sheet.m_nExitCode;
}
