#include "app/mainfrm.h"

#include "app/design_jobs.h"
#include "app/doc_questions.h"
#include "app/three_d_greyed.h"
#include "commands/context_menu.h"
#include "widgets/widget_link.h"
#include "widgets/window_utils.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/about.h"
#include "app/archive_open.h"
#include "app/childfrm.h"
#include "app/placement.h"
#include "app/print_preview.h"
#include "app/quick_ref.h"
#include "app/recent_files.h"
#include "app/tool_bars.h"
#include "app/vogapp.h"
#include "commands/command.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/tool_entry.h"
#include "dialogs/preview_dlg.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "services/macro/test_run.h"
#include "util/format.h"
#include "views/info_settings.h"
#include "views/print_preview_view.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"
#include "widgets/menus.h"
#include "widgets/status_bar.h"

namespace {

// The sections of the saved bar layout begin with this name.
constexpr const char* kBarLayout = "BarStatus";

// The menus of the main window: without a project window, and with a plan window.
constexpr UINT kIdDefaultMenu = 3072;
constexpr UINT kIdPlanMenu = 3071;

// The child frame's commands whose menu items carry a check mark (the
// commands of the tables say so themselves).
constexpr UINT kCheckedCommands[] = {ID_TOGGLE_SCROLL_MODE,
                                     ID_TOGGLE_LIST,
                                     ID_SHOW_WALL_OUTSIDE,
                                     ID_SHOW_TRUSSES,
                                     ID_SHOW_ROOF_SURFACES,
                                     ID_SHOW_DIMENSION_LINES,
                                     ID_SHOW_HELP_GEOMETRY,
                                     ID_SHOW_BRACING,
                                     ID_STYLE_0,
                                     ID_STYLE_1,
                                     ID_STYLE_2};
// The show/hide commands of tool bars; those without a bar of the bar list do nothing.
constexpr UINT kBarToggles[] = {ID_BAR_SECOND,    ID_BAR_TOGGLE_1,  ID_BAR_LAYERS,    ID_BAR_TOGGLE_2,
                                ID_BAR_TOGGLE_3,  ID_BAR_TOGGLE_4,  ID_BAR_TOGGLE_5,  ID_BAR_TOGGLE_6,
                                ID_BAR_TOGGLE_7,  ID_BAR_TOGGLE_8,  ID_BAR_TOGGLE_9,  ID_BAR_TOGGLE_10,
                                ID_BAR_TOGGLE_11, ID_BAR_TOGGLE_12, ID_BAR_TOGGLE_13, ID_BAR_TOGGLE_14};

// The commands of the per-kind popups of the project window's menus, in the
// order the popups stand there.
constexpr UINT kKindPopupCommands[] = {ID_EDIT_DELETE};

// The open command's file dialog: viewer packages, starting in the projects
// folder, with the project places (the project folder that of the active
// project). The chosen package's path, or empty.
QString ChooseViewerPackage(const CVogDoc* pActive, QWidget* pParent) {
  // Project folders show the pictures of their project files.
  CRPreviewFileDialog dialog(
      TRUE, "vgv", CString(), OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
      "Viewer packages (*.vgv)|*.vgv|Project archives (*.vgz;*.zip)|*.vgz;*.zip|All files (*.*)|*.*||", pParent);
  dialog.vSetProject(pActive);
  vGetSettingString(SETTING_FOLDERS, 2, dialog.m_sInitialDir);
  if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty()) return QString();
  return QString::fromUtf8(sNativePath(dialog.GetPathName()).c_str());
}

}  // namespace

CMainFrame::CMainFrame(CVogApp* pApp) : m_pApp(pApp) {
  m_LogSettings = ReadTraceSettings();
  vSetMainFrameLog(&m_LogSettings);
  m_TestFlags.vRead();
  setWindowTitle("Tegvald Viewer");
  setObjectName("TegvaldViewerClass");
  setAcceptDrops(true);
  vAddFrameCommands();
  vAddExtProgCommands();
  m_nToolEntryOption = nGetSetting(kSettingTypeMainFrame, kSettingToolEntryOption);
  m_pMdiArea = new QMdiArea(this);
  m_pMdiArea->setViewMode(QMdiArea::SubWindowView);
  setCentralWidget(m_pMdiArea);
  connect(m_pMdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* pWindow) {
    auto* pFrame = pWindow ? qobject_cast<CChildFrame*>(pWindow->widget()) : nullptr;
    CRCommandEngine& engine = GetCommandEngine();
    if (pGetActiveVogView()) engine.vOnViewDeactivated();
    vSetActiveVogView(pFrame ? pFrame->GetView() : nullptr);
    if (pFrame) {
      engine.vOnViewActivated(pFrame->GetView());
      // A plan window without a command of its own starts with the selection command.
      if (engine.pGetCommand()->m_nID == 0) engine.vPostCommand(ID_CMD_CANCEL);
    }
    vOnChildActivate(pFrame != nullptr);
    if (pFrame) vFillLayers();
    vUpdateCommandStates();
  });
  vCreateBars();
  vSetFrameMenu(kIdDefaultMenu);
  CRCommandEngine& engine = GetCommandEngine();
  engine.vSetDispatcher([this](const CRInputEvent& ev) { vOnEvent(ev); });
  engine.m_fnMainWindowSize = [this]() { return CSize(frameGeometry().width(), frameGeometry().height()); };
  engine.m_fnTestFlag = [this](int n) { return m_TestFlags.nGet(n); };
  engine.vSetCommand(nullptr);
  m_nTimerId = startTimer(kAutosaveTimerMs);
  vOnChildActivate(false);
}

CMainFrame::~CMainFrame() {
  if (m_nTimerId) killTimer(m_nTimerId);
  GetCommandEngine().vSetDispatcher(nullptr);
  GetCommandEngine().m_fnMainWindowSize = nullptr;
  GetCommandEngine().m_fnTestFlag = nullptr;
  if (pGetMainFrameLog() == &m_LogSettings) vSetMainFrameLog(nullptr);
  if (CRStatusBar::pGetMain() == m_pStatusBar) CRStatusBar::vSetMain(nullptr);
}

QAction* CMainFrame::pCommandAction(UINT nID) {
  if (const auto it = m_actions.find(nID); it != m_actions.end()) return it->second;
  auto* pAction = new QAction(this);
  // The text and key of the command's menu item, from whichever menu has it.
  CString sText;
  for (UINT nMenu : {kIdPlanMenu, kIdDefaultMenu, static_cast<UINT>(IDR_PREVIEW_MENU)}) {
    CRMenuResource menu;
    if (bLoadMenuResource(nMenu, menu) && bFindMenuText(menu, nID, sText)) break;
  }
  const QString sItem = QString::fromUtf8(sText.c_str());
  const int nTab = sItem.indexOf('\t');
  pAction->setText(nTab < 0 ? sItem : sItem.left(nTab));
  if (nTab >= 0) pAction->setShortcut(QKeySequence(sItem.mid(nTab + 1)));
  // Every display toggle shows whether its item is on, as the other checked commands do.
  pAction->setCheckable(
      CChildFrame::bIsDisplayToggle(nID) || GetCommandEngine().Commands().bHasCheck(nID) || m_commands.bHasCheck(nID) ||
      std::find(std::begin(kCheckedCommands), std::end(kCheckedCommands), nID) != std::end(kCheckedCommands));
  connect(pAction, &QAction::triggered, this, [this, nID]() { vOnCommand(nID); });
  m_actions[nID] = pAction;
  return pAction;
}

void CMainFrame::vAppendMenu(QMenu* pMenu, const std::vector<CRMenuItem>& items) {
  for (const CRMenuItem& item : items) {
    if (item.eKind == CRMenuItem::kSeparator) {
      pMenu->addSeparator();
    } else if (item.eKind == CRMenuItem::kPopup) {
      QMenu* pPopup = pMenu->addMenu(QString::fromUtf8(item.sText.c_str()));
      // A popup of kinds belongs to the next edit command of the list: its
      // kind items restrict that command, which they then run.
      const bool bKinds =
          std::any_of(item.items.begin(), item.items.end(), [](const CRMenuItem& i) { return i.nId == ID_KIND_ALL; });
      if (bKinds && m_nKindPopups < std::size(kKindPopupCommands)) {
        const UINT nCommand = kKindPopupCommands[m_nKindPopups++];
        connect(pPopup, &QMenu::aboutToShow, this, [nCommand]() { GetCommandEngine().m_nPendingCommand = nCommand; });
      }
      // The selection popup offers the selection's commands as it opens;
      // those items are its own actions, which post their command.
      if (!item.items.empty() && item.items.front().nId == ID_CMD_SELECT) {
        const int nOwn = static_cast<int>(item.items.size());
        connect(pPopup, &QMenu::aboutToShow, this, [this, pPopup, nOwn]() { vFillEditPopup(pPopup, nOwn); });
        connect(pPopup, &QMenu::triggered, this, [this](QAction* pAction) {
          const int nCommand = nGetActionCommand(pAction);
          if (nCommand > 0 && !bIsFrameAction(pAction)) vPostCommand(static_cast<UINT>(nCommand));
        });
      }
      // The recent files fill their own pop-up when it opens.
      const bool bRecent = std::any_of(item.items.begin(), item.items.end(),
                                       [](const CRMenuItem& i) { return i.nId == ID_FILE_MRU_FILE1; });
      if (bRecent) {
        m_pRecentMenu = pPopup;
        connect(pPopup, &QMenu::aboutToShow, this, [this]() { vRebuildRecentMenu(); });
      } else {
        vAppendMenu(pPopup, item.items);
      }
      // The external programs stand before their edit command.
      if (std::any_of(item.items.begin(), item.items.end(),
                      [](const CRMenuItem& i) { return i.nId == kCmdExtProgSettings; }))
        m_pExecMenu = pPopup;
    } else {
      pMenu->addAction(pCommandAction(item.nId));
    }
  }
  connect(pMenu, &QMenu::aboutToShow, this, [this]() { vUpdateCommandStates(); });
  // Only items given a tip of their own show one: the greyed ones that say what they wait for.
  pMenu->setToolTipsVisible(true);
}

bool CMainFrame::bIsFrameAction(const QAction* pAction) const {
  return std::any_of(m_actions.begin(), m_actions.end(),
                     [pAction](const auto& entry) { return entry.second == pAction; });
}

void CMainFrame::vFillEditPopup(QMenu* pPopup, int nOwnItems) {
  // The popup's own items stay; what the last opening appended goes.
  QList<QAction*> actions = pPopup->actions();
  for (qsizetype i = actions.size(); i-- > nOwnItems;) {
    QAction* pAction = actions[i];
    pPopup->removeAction(pAction);
    if (!bIsFrameAction(pAction)) pAction->deleteLater();
  }
  CVogDoc* pDoc = pGetActiveChildFrame() ? pGetActiveDocument() : nullptr;
  if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->GetSize() == 0) return;
  pPopup->addSeparator();
  // Building the items records the selection's kind as the kind filter, so
  // that its commands (Properties among them) take the selection. A mixed
  // selection keeps the filter it had: merely opening the menu must not
  // narrow what later commands take.
  CRCommandEngine& engine = GetCommandEngine();
  const short nKindFilter = engine.m_nKindFilter;
  CVogMenu objects;
  objects.vBuildMenu(pPopup);
  const CRSelAr& selection = *pDoc->m_pSelection;
  bool bOneKind = true;
  for (int i = 1; i < selection.GetSize(); ++i)
    bOneKind = bOneKind && selection.nGetItemCode(i) == selection.nGetItemCode(0);
  if (!bOneKind) engine.m_nKindFilter = nKindFilter;
}

void CMainFrame::vSetFrameMenu(UINT nMenuId) {
  if (m_nMenuId == nMenuId) return;
  m_nMenuId = nMenuId;
  std::vector<QMenu*> old;
  for (QAction* pAction : menuBar()->actions())
    if (pAction->menu()) old.push_back(pAction->menu());
  menuBar()->clear();
  // The commands' actions belong to the frame and stay; the pop-ups go, once
  // control is back in the event loop: the menu may be the one whose command
  // (Exit, Close) led here and still be handling its mouse release.
  for (QMenu* pMenu : old) {
    pMenu->hide();
    pMenu->deleteLater();
  }
  m_pRecentMenu = nullptr;
  m_pExecMenu = nullptr;
  m_nKindPopups = 0;
  CRMenuResource menu;
  if (!bLoadMenuResource(nMenuId, menu)) return;
  for (const CRMenuItem& item : menu) {
    if (item.eKind != CRMenuItem::kPopup) continue;
    vAppendMenu(menuBar()->addMenu(QString::fromUtf8(item.sText.c_str())), item.items);
  }
  vRebuildExecMenu();
}

QToolBar* CMainFrame::pCreateToolBar(UINT nBarId, const char* pszName, const char* pszObject) {
  auto* pBar = new QToolBar(QString::fromUtf8(pszName), this);
  pBar->setObjectName(pszObject);
  vApplyBarPictures(nBarId);
  for (UINT nID : GetToolBarButtons(nBarId)) {
    if (nID == 0) {
      pBar->addSeparator();
    } else if (nBarId == IDR_LAYER_BAR && nID == kLayerComboButton) {
      // The current-layer combo takes the place of its button.
      m_pLayerCombo = new QComboBox(pBar);
      m_pLayerCombo->setMinimumWidth(100);
      pBar->addWidget(m_pLayerCombo);
    } else {
      pBar->addAction(pCommandAction(nID));
    }
  }
  return pBar;
}

void CMainFrame::vApplyBarPictures(UINT nBarId) {
  std::map<UINT, QIcon> icons;
  if (!bLoadToolBarPictures(nBarId, icons)) return;
  // A command shows one picture wherever it stands: on its button and beside its menu item.
  // The layer combo's place holder is no command.
  for (const auto& [nID, icon] : icons)
    if (!(nBarId == IDR_LAYER_BAR && nID == kLayerComboButton)) pCommandAction(nID)->setIcon(icon);
}

void CMainFrame::vCreateBars() {
  m_pMainBar = pCreateToolBar(IDR_MAIN_BAR, "Main", "MainBar");
  addToolBar(Qt::TopToolBarArea, m_pMainBar);
  m_pBar1 = pCreateToolBar(IDR_SECOND_BAR, "View", "Bar1");
  addToolBar(Qt::TopToolBarArea, m_pBar1);
  m_pLayerBar = pCreateToolBar(IDR_LAYER_BAR, "Layers", "LayerBar");
  addToolBar(Qt::TopToolBarArea, m_pLayerBar);
  // The bars of the document windows, each with the command that shows and hides it.
  m_barList.push_back({m_pBar1, ID_BAR_SECOND, IDR_SECOND_BAR, 0});
  m_barList.push_back({m_pLayerBar, ID_BAR_LAYERS, IDR_LAYER_BAR, 0});
  connect(m_pLayerCombo, &QComboBox::activated, this, [this](int nIndex) {
    CChildFrame* pFrame = pGetActiveChildFrame();
    if (!pFrame) return;
    pFrame->vOnLayerChosen(m_pLayerCombo->itemData(nIndex).toInt());
  });
  // The menu without a project window shows the pictures of its own set.
  vApplyBarPictures(IDR_DEFAULT_MENU_IMAGES);

  // Print preview's bar: shown only while the preview runs.
  m_pPreviewBar = pCreateToolBar(IDR_PREVIEW_BAR, "Preview", "PreviewBar");
  addToolBar(Qt::TopToolBarArea, m_pPreviewBar);
  m_pPreviewBar->setVisible(false);

  m_pToolEntry = new CRToolEntry(this);
  m_pToolEntry->bCreateControls();
  addToolBar(Qt::TopToolBarArea, m_pToolEntry);

  m_pStatusBar = new CRStatusBar(this);
  setStatusBar(m_pStatusBar);
  m_pStatusBar->vAttachToFrame(this);
  m_pStatusBar->vLoadInfoSettings();
  GetInfoSettings().vLoad();
  CRStatusBar::vSetMain(m_pStatusBar);
}

void CMainFrame::vFillLayers() {
  m_pLayerCombo->clear();
  m_pLayerCombo->setEnabled(false);
  CChildFrame* pFrame = pGetActiveChildFrame();
  CVogDoc* pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
  const CRLayers* pLayers = pDoc ? pDoc->pGetLayers() : nullptr;
  if (!pLayers) return;
  CArray<int> numbers;
  pLayers->vGetNormalNumbers(numbers);
  for (int i = 0; i < numbers.GetSize(); ++i) {
    m_pLayerCombo->addItem(QString::fromUtf8(pLayers->sGetName(numbers[i]).c_str()), numbers[i]);
    if (numbers[i] == pFrame->m_nCurrentLayer) m_pLayerCombo->setCurrentIndex(i);
  }
  // A single layer leaves nothing to choose.
  m_pLayerCombo->setEnabled(numbers.GetSize() > 1 && pDoc->bUseLayers());
}

void CMainFrame::vOnChildActivate(bool bActivate) {
  // The view and layer bars belong to the document windows; without one the main bar stands.
  vSetFrameMenu(bActivate ? kIdPlanMenu : kIdDefaultMenu);
  if (bActivate) {
    vShowListedBars();
    vLoadBarLayout(kBarLayout);
    m_pMainBar->setVisible(false);
  } else {
    const bool bAnyShown =
        std::any_of(m_barList.begin(), m_barList.end(), [](const CRToolInfo& info) { return info.pBar->isVisible(); });
    if (bAnyShown) vSaveBarLayout(kBarLayout);
    m_pMainBar->setVisible(true);
    for (const CRToolInfo& info : m_barList) info.pBar->setVisible(false);
  }
}

void CMainFrame::vShowListedBars() {
  for (const CRToolInfo& info : m_barList) info.pBar->setVisible(true);
}

void CMainFrame::vLoadBarLayout(const char* pszName) {
  // Nothing is applied before the start-up has put the window in its place.
  if (!m_bPlacementRestored) return;
  const CString sState = sGetIniString(pszName, "State", "", sGetProgramIni());
  if (!sState.IsEmpty()) restoreState(QByteArray::fromBase64(QByteArray(sState.c_str())));
}

void CMainFrame::vSaveBarLayout(const char* pszName) {
  bWriteIniString(pszName, "State", saveState().toBase64().constData(), sGetProgramIni());
}

void CMainFrame::vDockDefaultBars() {
  for (const CRToolInfo& info : m_barList) {
    QToolBar* pBar = info.pBar;
    pBar->setAllowedAreas(Qt::AllToolBarAreas);
    addToolBar(Qt::TopToolBarArea, pBar);
  }
}

void CMainFrame::OnResetBars() {
  const CString sIni = sGetProgramIni();
  // Every section name, however many the file holds: a list cut short would
  // leave layouts behind that the reset is meant to forget.
  std::vector<char> names(1024);
  for (;;) {
    const int nSize = static_cast<int>(names.size());
    const int nCopied = nGetIniString(nullptr, nullptr, "", names.data(), nSize, sIni);
    if (nCopied < nSize - 2) break;
    names.assign(names.size() * 4, '\0');
  }
  std::vector<CString> sections;
  for (const char* p = names.data(); *p; p += std::strlen(p) + 1) sections.emplace_back(p);
  for (const CString& sSection : sections)
    if (sSection.Find(kBarLayout) >= 0) bWriteIniString(sSection, nullptr, nullptr, sIni);
  vDockDefaultBars();
  vShowListedBars();
}

QMdiSubWindow* CMainFrame::pAddChildFrame(CChildFrame* pFrame) {
  QMdiSubWindow* pWindow = m_pMdiArea->addSubWindow(pFrame);
  pWindow->setAttribute(Qt::WA_DeleteOnClose);
  pWindow->setWindowTitle(QString::fromUtf8(pFrame->GetActiveDocument()->GetTitle().c_str()));
  connect(pFrame, &CChildFrame::viewActivated, this, [this](CChildFrame* p) { vActivateFrame(p); });
  connect(pFrame, &CChildFrame::aboutToClose, this, [this](CChildFrame* p) { vPreCloseFrame(p->GetActiveDocument()); });
  pWindow->showMaximized();
  m_pMdiArea->setActiveSubWindow(pWindow);
  return pWindow;
}

void CMainFrame::vPreCloseFrame(CVogDoc* pDoc, bool bAll) {
  CRCommand* pCommand = pGetCommand();
  if (!pDoc || !pCommand) return;
  const std::vector<CChildFrame*> frames = GetChildFrames();
  const auto nFrames = std::count_if(frames.begin(), frames.end(),
                                     [pDoc](const CChildFrame* p) { return p->GetActiveDocument() == pDoc; });
  if (!bAll && nFrames != 1) return;
  GetCommandEngine().vTerminateIn(*pCommand, *pDoc);
  // The plain command must not take the closing window as its view.
  if (CVogView* pActive = pGetActiveVogView(); pActive && pActive->GetDocument() == pDoc) vSetActiveVogView(nullptr);
  vSetCommand(nullptr);
}

CChildFrame* CMainFrame::pGetActiveChildFrame() const {
  QMdiSubWindow* pWindow = m_pMdiArea->activeSubWindow();
  if (!pWindow) pWindow = m_pMdiArea->currentSubWindow();
  return pWindow ? qobject_cast<CChildFrame*>(pWindow->widget()) : nullptr;
}

CVogDoc* CMainFrame::pGetActiveDocument() const {
  CChildFrame* pFrame = pGetActiveChildFrame();
  return pFrame ? pFrame->GetActiveDocument() : nullptr;
}

std::vector<CChildFrame*> CMainFrame::GetChildFrames() const {
  std::vector<CChildFrame*> frames;
  for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList(QMdiArea::CreationOrder))
    if (auto* pFrame = qobject_cast<CChildFrame*>(pWindow->widget())) frames.push_back(pFrame);
  return frames;
}

void CMainFrame::vActivateFrame(CChildFrame* pFrame) {
  for (QMdiSubWindow* pWindow : m_pMdiArea->subWindowList())
    if (pWindow->widget() == pFrame) m_pMdiArea->setActiveSubWindow(pWindow);
}

CRCommand* CMainFrame::pGetCommand() const { return GetCommandEngine().pGetCommand(); }

void CMainFrame::vSetCommand(std::unique_ptr<CRCommand> pCommand) {
  GetCommandEngine().vSetCommand(pCommand.release());
}

namespace {
// A command of the plan window only, while a 3-D window is the active one.
bool bGreyedBy3DWindow(const QMdiArea* pArea, UINT nID) {
  const QMdiSubWindow* pWindow = pArea ? pArea->activeSubWindow() : nullptr;
  return pWindow && qobject_cast<const CRThreeDFrame*>(pWindow->widget()) && bGreyedIn3DWindow(nID);
}
}  // namespace

void CMainFrame::vOnCommand(UINT nID) { vOnEvent(CRInputEvent::Command(nID)); }

void CMainFrame::vOnEvent(const CRInputEvent& ev) {
  // A command goes through the active window first, as a window of the
  // framework passes its commands on, so that window notes every one of them.
  CChildFrame* pFrame = pGetActiveChildFrame();
  if (pFrame) pFrame->vNoteCommand(ev.nID);
  // The 3-D window greys the plan window's editing and building commands.
  if (ev.eKind == EInputKind::kCommand && bGreyedBy3DWindow(m_pMdiArea, ev.nID)) return;
  // Macro text another program copied may be newer than the copy buffer.
  if (ev.eKind == EInputKind::kCommand && ev.nID == ID_EDIT_PASTE && bPasteFromClipboard()) {
    vUpdateCommandStates();
    return;
  }
  // The command engine's ids (steps, coordinate modes, selection commands, tools) come first.
  if (GetCommandEngine().bOnEvent(ev)) {
    vUpdateCommandStates();
    return;
  }
  if (bOnTestCommand(ev.nID)) return;
  if (m_commands.bRun(ev)) return;
  if (pFrame && pFrame->bOnCommand(ev.nID)) vUpdateCommandStates();
}

void CMainFrame::vAddFrameCommands() {
  const auto withWindow = [this](UINT) { return pGetActiveChildFrame() != nullptr; };
  m_commands.vAdd(ID_FILE_NEW, [this](const CRInputEvent&) { m_pApp->OnFileNew(); });
  m_commands.vAdd(ID_FILE_OPEN, [this](const CRInputEvent&) {
    const QString sPath = ChooseViewerPackage(pGetActiveDocument(), this);
    if (sPath.isEmpty()) return;
    const CString sChosen(sPath.toUtf8().constData());
    if (bIsProjectArchive(sChosen))
      bOpenProjectArchive(sChosen, false, this);
    else
      m_pApp->OpenDocumentFile(sChosen);
  });
  m_commands.vAdd(
      ID_FILE_CLOSE,
      [this](const CRInputEvent&) {
        CChildFrame* pFrame = pGetActiveChildFrame();
        if (pFrame && bDocSaveModified(*pFrame->GetActiveDocument(), this))
          m_pApp->vCloseDocument(pFrame->GetActiveDocument());
      },
      withWindow);
  m_commands.vAdd(ID_CLOSE_ALL, [this](const CRInputEvent&) { vCloseAll(QApplication::keyboardModifiers()); });
  // The document asks for the file and writes the plan of the active view.
  m_commands.vAdd(
      ID_EXPORT_DXF,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) pDoc->OnExportDxf();
      },
      withWindow);
  m_commands.vAdd(ID_APP_EXIT, [this](const CRInputEvent&) { close(); });
  m_commands.vAdd(ID_APP_ABOUT, [this](const CRInputEvent&) { CAboutDlg(m_pApp->sGetIniPath(true), this).DoModal(); });
  m_commands.vAdd(ID_QUICK_REF, [this](const CRInputEvent&) { CVgvQuickRefDlg(this).DoModal(); });
  m_commands.vAdd(ID_RESET_BARS, [this](const CRInputEvent&) { OnResetBars(); });
  // Arranged windows fit their drawings anew.
  m_commands.vAdd(
      ID_WINDOW_CASCADE,
      [this](const CRInputEvent&) {
        m_pMdiArea->cascadeSubWindows();
        vSendToAllViews(true, kMsgCommand, ID_ZOOM_EXTENTS, 0);
      },
      withWindow);
  m_commands.vAdd(
      ID_WINDOW_TILE,
      [this](const CRInputEvent&) {
        vTile(true);
        vSendToAllViews(true, kMsgCommand, ID_ZOOM_EXTENTS, 0);
      },
      withWindow);
  // The preview comes with the printing.
  m_commands.vAdd(
      ID_FILE_PRINT_PREVIEW,
      [this](const CRInputEvent&) {
        CRPrintPreviewServices* pPreview = TRService<CRPrintPreviewServices>::Get();
        if (CChildFrame* pFrame = pGetActiveChildFrame(); pFrame && pPreview)
          pPreview->vRunPrintPreview(*pFrame->GetView(), *this);
      },
      [this](UINT) { return pGetActiveChildFrame() && TRService<CRPrintPreviewServices>::bInstalled(); });
  // The preview's own commands, from its menu and bar, go to the preview shown.
  const auto activePreview = [this]() -> CRPreviewView* {
    QMdiSubWindow* pWindow = m_pMdiArea->activeSubWindow();
    return pWindow ? qobject_cast<CRPreviewView*>(pWindow->widget()) : nullptr;
  };
  for (UINT nID :
       {ID_PREVIEW_PRINT, ID_PREVIEW_NEXT, ID_PREVIEW_PREV, ID_PREVIEW_PAGES, ID_PREVIEW_ZOOM_IN, ID_PREVIEW_ZOOM_OUT,
        ID_PREVIEW_CLOSE, ID_PREVIEW_MOVE, ID_PREVIEW_RESET_OFFSET, ID_PREVIEW_NEW_DETAIL, ID_PREVIEW_NEW_3D_DETAIL,
        ID_PREVIEW_DELETE_DETAILS, ID_PREVIEW_3D_DETAIL_PICTURES, ID_3D_PREFERENCES, ID_PREVIEW_PRINTER_SETUP})
    m_commands.vAdd(
        nID,
        [activePreview, nID](const CRInputEvent&) {
          if (CRPreviewView* pPreview = activePreview()) pPreview->bOnCommand(nID);
        },
        [activePreview](UINT n) {
          CRPreviewView* pPreview = activePreview();
          return pPreview && pPreview->bCommandEnabled(n);
        });
  m_commands.vAdd(
      ID_SHOW_3D_VIEW, [this](const CRInputEvent&) { pOpen3DView(true); }, withWindow);
  // Undo and redo belong to the active project; they ask its document, which
  // asks the current command too (CRCommand::bAllowUndo).
  m_commands.vAdd(
      ID_EDIT_UNDO,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) vAfterUndoStep(*pDoc, true);
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->OnUpdateUndo();
      });
  m_commands.vAdd(
      ID_EDIT_REDO,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) vAfterUndoStep(*pDoc, false);
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        return pDoc && pDoc->OnUpdateRedo();
      });
  vAddDesignCommands();
  vAddServiceCommands();
  vAddSelectionCommands();
  vAddDocumentCommands();
  vAddLayerCommands();
  vAddInfoCommands();
  vAddTrussCommands();
  vAddExportCommands();
  vAddWindowCommands();
  vAddPrintCommands();
  for (UINT nID : kBarToggles)
    m_commands.vAdd(
        nID, [this](const CRInputEvent& ev) { OnBarToggle(ev.nID); }, {},
        [this](UINT n) { return OnUpdateBarToggle(n); });
}

void CMainFrame::vAfterUndoStep(CVogDoc& doc, bool bUndo) {
  if (bUndo)
    doc.OnUndo();
  else
    doc.OnRedo();
  // The project's layers may differ after the step: the layer bar shows them again.
  vFillLayers();
  // The step gave the project other objects: the list forms are built anew.
  for (CChildFrame* pFrame : GetChildFrames())
    if (pFrame->GetActiveDocument() == &doc) pFrame->vUpdateList();
  vUpdateCommandStates();
}

const CRToolInfo* CMainFrame::pFindBar(UINT nCommand) const {
  for (const CRToolInfo& info : m_barList)
    if (info.nCommand == nCommand) return &info;
  return nullptr;
}

void CMainFrame::OnBarToggle(UINT nID) {
  if (const CRToolInfo* pInfo = pFindBar(nID)) pInfo->pBar->setVisible(!pInfo->pBar->isVisible());
}

bool CMainFrame::OnUpdateBarToggle(UINT nID) const {
  const CRToolInfo* pInfo = pFindBar(nID);
  return pInfo && pInfo->pBar->isVisible();
}

void CMainFrame::vShowPreviewBars() {
  m_pToolEntry->setVisible(false);
  m_pPreviewBar->setVisible(true);
}

void CMainFrame::vHidePreviewBars() { m_pPreviewBar->setVisible(false); }

void CMainFrame::OnSetPreviewMode(bool bPreview) {
  if (bPreview == m_bPreviewMode) return;
  m_bPreviewMode = bPreview;
  if (bPreview) {
    // The preview's menu, its items with the preview bar's pictures.
    vApplyBarPictures(IDR_PREVIEW_BAR);
    vSetFrameMenu(IDR_PREVIEW_MENU);
  } else {
    vSetFrameMenu(pGetActiveChildFrame() ? kIdPlanMenu : kIdDefaultMenu);
  }
}

QAction* CMainFrame::pGetCommandAction(UINT nID) const {
  const auto it = m_actions.find(nID);
  return it == m_actions.end() ? nullptr : it->second;
}

std::unique_ptr<CRKbwWindow> CMainFrame::pFindKbwWindow(int /*nFirst*/, int /*nSecond*/) const {
  // One design program serves every caller; the numbers pick no other one.
  return pFindKbwPeer();
}

void CMainFrame::vSendToKbw(const CRKbwWindow* pWindow, int nCode, const CString& sText, bool /*bForeground*/) {
  if (!pWindow) return;
  if (bSendKbwCommand(*pWindow, nCode, sText) && m_pDesignJobs) m_pDesignJobs->vRequestDelivered(nCode);
}

void CMainFrame::vNotifyKbwBatch(int nValue) {
  const std::unique_ptr<CRKbwWindow> pWindow = pFindKbwWindow(1, 0);
  if (!pWindow) return;
  CString sValue;
  sValue.Format("%d", nValue);
  bSendKbwCommand(*pWindow, kKbwCmdBatch, sValue);
}

void CMainFrame::vCloseAll(Qt::KeyboardModifiers keys) {
  const bool bShift = keys.testFlag(Qt::ShiftModifier);
  const bool bSave = bShift && keys.testFlag(Qt::ControlModifier);
  while (!m_pApp->GetDocuments().empty()) {
    CVogDoc* pDoc = m_pApp->GetDocuments().front();
    for (CChildFrame* pFrame : GetChildFrames())
      if (pFrame->GetActiveDocument() == pDoc) {
        vActivateFrame(pFrame);
        break;
      }
    // A refused question (or a failed save) stops the whole command.
    if (!bShift && !bDocSaveModified(*pDoc, this)) return;
    if (bSave && !bDocReportSave(*pDoc, pDoc->vSaveProject())) return;
    if (bShift) pDoc->SetModifiedFlag(false);
    m_pApp->vCloseDocument(pDoc);
  }
}

void CMainFrame::vPostCommand(UINT nID) { GetCommandEngine().vPostCommand(nID); }

void CMainFrame::vOnEntryTab(UINT nChar, UINT nRepeat, UINT nFlags) {
  if (CRCommand* pCommand = pGetCommand()) pCommand->vOnTab(nChar, nRepeat, nFlags);
}

namespace {
// The action's tips say why it is greyed.
constexpr const char* kGreyedReason = "tegvaldGreyedReason";
// Paste with an empty copy buffer and nothing stamped on the clipboard.
constexpr UINT kIdsNothingCopied = 65458;
}  // namespace

bool CMainFrame::bRoutes(UINT nID) const {
  return bIsKindItem(nID) || GetCommandEngine().Commands().bHandles(nID) || m_commands.bHandles(nID) ||
         bIsTestCommand(nID) || CChildFrame::bRoutes(nID);
}

CRItemState CMainFrame::GetCommandState(UINT nID) const {
  CRItemState state;
  if (bGreyedBy3DWindow(m_pMdiArea, nID)) {
    state.bEnabled = false;
    return state;
  }
  // Each command says how its item shows: the engine's, then the frame's, then the plan window's.
  if (bIsKindItem(nID)) {
    state.bEnabled = bKindItemEnabled(nID);
    return state;
  }
  const CRCommandTable& engine = GetCommandEngine().Commands();
  if (nID == ID_EDIT_PASTE) {
    state.bEnabled = engine.bIsEnabled(nID) || bCanPasteClipboard();
    if (!state.bEnabled) state.sReason = sLoadString(kIdsNothingCopied);
    return state;
  }
  const CRCommandTable* pTable = engine.bHandles(nID) ? &engine : m_commands.bHandles(nID) ? &m_commands : nullptr;
  if (pTable) {
    state.bEnabled = pTable->bIsEnabled(nID);
    state.bChecked = pTable->bIsChecked(nID);
    state.sReason = pTable->sGetDisabledReason(nID);
    return state;
  }
  // An id nothing routes does nothing: its item is greyed.
  CChildFrame* pFrame = pGetActiveChildFrame();
  state.bEnabled = pFrame && (CChildFrame::bRoutes(nID) || bIsTestCommand(nID)) && pFrame->bIsEnabled(nID);
  state.bChecked = pFrame && pFrame->bIsChecked(nID);
  return state;
}

void CMainFrame::vUpdateCommandStates() {
  if (m_pToolEntry) m_pToolEntry->vUpdateButtonStates(GetCommandEngine().Commands());
  for (auto& [nID, pAction] : m_actions) {
    const CRItemState state = GetCommandState(nID);
    pAction->setEnabled(state.bEnabled);
    if (pAction->isCheckable()) pAction->setChecked(state.bChecked);
    // A greyed tool says what it waits for; once enabled its own tips come back
    // (an empty tool tip falls back to the item's text).
    const QString sReason = QString::fromUtf8(state.sReason.c_str());
    if (!sReason.isEmpty()) {
      pAction->setToolTip(pAction->text().remove('&') + ": " + sReason);
      pAction->setStatusTip(sReason);
      pAction->setProperty(kGreyedReason, true);
    } else if (pAction->property(kGreyedReason).toBool()) {
      pAction->setToolTip(QString());
      pAction->setStatusTip(QString());
      pAction->setProperty(kGreyedReason, false);
    }
  }
}

void CMainFrame::vRebuildRecentMenu() {
  if (!m_pRecentMenu) return;
  m_pRecentMenu->clear();
  CRRecentFileList* pList = m_pApp->pGetRecentFiles();
  CString sFolder;
  vGetSettingString(SETTING_FOLDERS, 2, sFolder);
  const auto items = pList ? pList->MenuItems(sFolder) : std::vector<std::pair<CString, int>>();
  if (items.empty()) {
    m_pRecentMenu->addAction("Recent file")->setEnabled(false);
    return;
  }
  for (const auto& [sText, nIndex] : items) {
    const CString sPath = (*pList)[nIndex];
    connect(m_pRecentMenu->addAction(QString::fromUtf8(sText.c_str())), &QAction::triggered, this,
            [this, sPath]() { m_pApp->OpenDocumentFile(sPath); });
  }
}

void CMainFrame::vSetMessageText(const CString& sText) { m_pStatusBar->vSetPaneText(0, sText); }
CString CMainFrame::sGetMessageText() const { return m_pStatusBar->sGetPaneText(0); }

void CMainFrame::vEnableObjectInfo(bool bOn) {
  m_bObjectInfo = bOn;
  if (!bOn) m_pStatusBar->vSetPaneText(1, CString());
}

void CMainFrame::vSavePlacement() {
  const int nState = isMinimized() ? SHOW_MINIMIZED : isMaximized() ? SHOW_MAXIMIZED : SHOW_NORMAL;
  const QRect r = geometry();
  ::vSavePlacement(nState, CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()), sGetProgramIni());
}

void CMainFrame::vRestorePlacement() {
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  const QSize screen = pScreen ? pScreen->size() : QSize(1024, 768);
  const CRPlacement placement = ReadPlacement(sGetProgramIni(), screen.width(), screen.height());
  if (placement.nState == SHOW_NORMAL && placement.bUseRect) {
    showNormal();
    setGeometry(placement.rect.left, placement.rect.top, placement.rect.right - placement.rect.left,
                placement.rect.bottom - placement.rect.top);
  } else {
    // Without a window manager (a bare X server) maximising changes nothing:
    // the window then takes the screen's free area itself.
    if (pScreen) setGeometry(pScreen->availableGeometry());
    showMaximized();
  }
  m_bPlacementRestored = true;
}

void CMainFrame::vSaveOpenDocuments() {
  const CString sIni = sGetProgramIni();
  const CString sSection = sLoadString(IDS_INI_REOPEN_SECTION);
  bWriteIniString(sSection, nullptr, nullptr, sIni);
  CVogDoc* pActive = pGetActiveDocument();
  // A project of a viewer package is listed by its package: the unpacked
  // project goes with the program, and only packages open again.
  int n = 1;
  for (CVogDoc* pDoc : m_pApp->GetDocuments())
    if (pDoc != pActive)
      bWriteIniString(sSection, sLoadFormat(IDS_INI_REOPEN_KEY, n++), m_pApp->sGetOpenedPath(pDoc), sIni);
  if (pActive) bWriteIniString(sSection, sLoadFormat(IDS_INI_REOPEN_KEY, n), m_pApp->sGetOpenedPath(pActive), sIni);
}

void CMainFrame::closeEvent(QCloseEvent* pEvent) {
  // The preview holds the window; the command stays until the preview ends.
  if (!m_bPreviewMode) GetCommandEngine().vOnClose();
  vSaveOpenDocuments();
  m_pStatusBar->vSaveInfoSettings();
  GetInfoSettings().vSave();
  vSavePlacement();
  // Each changed project asks to be saved; Cancel (or a failed save) keeps
  // the program running with the projects not yet closed.
  while (!m_pApp->GetDocuments().empty()) {
    if (!bDocSaveModified(*m_pApp->GetDocuments().front(), this)) {
      pEvent->ignore();
      return;
    }
    m_pApp->vCloseDocument(m_pApp->GetDocuments().front());
  }
  pEvent->accept();
}

void CMainFrame::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_nTimerId) vOnAutosaveTimer();
}

void CMainFrame::vOnAutosaveTimer() {
  CString sRemembered;
  m_Autosave.eTick(
      pGetActiveDocument(),
      [&](bool bBegin) {
        if (bBegin) {
          sRemembered = sGetMessageText();
          vSetMessageText(sLoadString(IDS_SAVING_SAFETY_COPY));
        } else {
          vSetMessageText(sRemembered);
        }
        m_pStatusBar->repaint();
      },
      [this]() { vSaveOpenDocuments(); });
}
