// CMainFrame: the multi-document main window. It holds the tool bars, the
// layer tool bar and the status bar, the current command, the autosave timer
// (one tick a minute), the test flags and trace settings, and the window
// placement, and on closing ends the
// current command, records the open projects for the next start and saves its
// placement.
#pragma once

#include <QMainWindow>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/autosave.h"
#include "app/kbw_link.h"
#include "app/pending_mail.h"
#include "app/test_flags.h"
#include "commands/command_table.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/ext_progs.h"
#include "widgets/menu_resource.h"

class CChildFrame;
class CR3DView;
class CGStopWatch;
class CObArray;
class CObject;
class CRCommand;
class CRDesignJobHost;
class CRStatusBar;
struct CRTestBatch;
class CRToolEntry;
class CVogApp;
class CVogDoc;
class QAction;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// One bar of the frame's bar list: the bar, the command that shows and hides
// it (0 none), the bar resource of its buttons and pictures, and flags.
struct CRToolInfo {
  QToolBar* pBar = nullptr;
  UINT nCommand = 0;
  UINT nResource = 0;
  UINT nFlags = 0;
};

// The numbered setting of the command-entry option that command 33113 flips.
inline constexpr short kSettingTypeMainFrame = 3;
inline constexpr short kSettingToolEntryOption = 30;

// The layer the objects share (a group's own layer); -1 when they differ or
// there are none.
int nCommonLayer(const CObArray& objects);

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  // The autosave timer's period.
  static constexpr int kAutosaveTimerMs = 60 * 1000;

  explicit CMainFrame(CVogApp* pApp);
  ~CMainFrame() override;

  // Adds a document window to the main window and makes it active.
  QMdiSubWindow* pAddChildFrame(CChildFrame* pFrame);
  CChildFrame* pGetActiveChildFrame() const;
  QMdiArea* pGetMdiArea() const { return m_pMdiArea; }
  CVogDoc* pGetActiveDocument() const;
  // Every child frame, in creation order.
  std::vector<CChildFrame*> GetChildFrames() const;
  // Before a project's last window closes (or, with bAll, all of them): the
  // current command may hold the project's objects, so it ends inside the
  // project's scope and a plain command takes its place.
  void vPreCloseFrame(CVogDoc* pDoc, bool bAll = false);
  void vActivateFrame(CChildFrame* pFrame);

  // The current command, held by the command engine.
  CRCommand* pGetCommand() const;
  // Makes a command current through the command engine (the previous one is deleted).
  void vSetCommand(std::unique_ptr<CRCommand> pCommand);

  void vSavePlacement();
  void vRestorePlacement();
  void vSaveOpenDocuments();
  void vOnChildActivate(bool bActivate);
  // The bar layout: shown, loaded and saved under a section name, docked in
  // its default places, and reset (every "BarStatus" section deleted).
  void vShowListedBars();
  void vLoadBarLayout(const char* pszName);
  void vSaveBarLayout(const char* pszName);
  void vDockDefaultBars();
  void OnResetBars();
  // Sends a command to the frame's routing (menus and tool bars use it).
  void vOnCommand(UINT nID);
  // The routing of one event: the active window notes its id; the command
  // engine's ids go to the engine, the frame's own to the frame, the rest to
  // the active plan window.
  void vOnEvent(const CRInputEvent& ev);
  // Command 3015, closing every project: each asks to be saved (Cancel stops
  // the command); with Shift held none asks, and with Shift and Ctrl each is
  // saved first without asking.
  void vCloseAll(Qt::KeyboardModifiers keys);
  // Posts a command to the frame: it runs after the event being handled.
  void vPostCommand(UINT nID);
  // Tab typed in a field of the command-entry bar: the current command's.
  void vOnEntryTab(UINT nChar, UINT nRepeat, UINT nFlags);
  // Status-bar pane 0 and pane 1 (object info).
  void vSetMessageText(const CString& sText);
  CString sGetMessageText() const;
  void vEnableObjectInfo(bool bOn);
  // The 3-D view of the active window's project: the one it has (its window
  // activated and brought up), else a new one, shown when bVisible. Null,
  // and the user told, without a project window.
  CR3DView* pOpen3DView(bool bVisible);
  // The info pane tells of the object (nothing: the pane is emptied), unless
  // the object info is switched off.
  void vShowObjectInfo(CObject* pObject, short nCode);
  // The info settings dialog (the info pane's context menu).
  void vEditInfoSettings();
  CRStatusBar* pGetStatusBar() const { return m_pStatusBar; }
  // One minute of the autosave timer.
  void vOnAutosaveTimer();
  CRAutosave& GetAutosave() { return m_Autosave; }
  void vRotateBackups(const CString& sPath, const CString& sPrevious) {
    ::vRotateBackups(sPath, m_Autosave.m_nBackupsKept, sPrevious);
  }
  void vRebuildRecentMenu();
  // The menu bar from a menu resource: the plan windows' menu (3071) while
  // one is active, else the default menu (3072).
  void vSetFrameMenu(UINT nMenuId);
  UINT nGetFrameMenu() const { return m_nMenuId; }
  void vFillLayers();
  // The action of a command once the frame has made it (menus, bars); null before.
  QAction* pGetCommandAction(UINT nID) const;

  // The design program's main window, or null when it does not run (then
  // nothing is sent). Callers pass 1 and 0; the print commands a group number
  // as the second.
  std::unique_ptr<CRKbwWindow> pFindKbwWindow(int nFirst, int nSecond) const;
  // Sends one command with its text; nothing without a window. The peer is
  // a process of its own: there is no window of it to bring forward here.
  void vSendToKbw(const CRKbwWindow* pWindow, int nCode, const CString& sText, bool bForeground);
  // Tells a running design program that a batch run starts (1) or ends (0).
  void vNotifyKbwBatch(int nValue);
  // The automatic design jobs and the exchange-file commands (app/mainfrm_design.cpp).
  CRDesignJobHost& GetDesignJobs();

  // Print preview's tool bar: shown while the preview runs, hidden otherwise.
  void vShowPreviewBars();
  void vHidePreviewBars();
  // The show/hide commands of the bars: a bar of the bar list flips between
  // shown and hidden, and its menu item is ticked while it shows.
  void OnBarToggle(UINT nID);
  bool OnUpdateBarToggle(UINT nID) const;
  const std::vector<CRToolInfo>& GetBarList() const { return m_barList; }
  // Print preview starts (the preview's menu) or ends (the window's menu back).
  // While it runs, closing the window leaves the current command alone.
  void OnSetPreviewMode(bool bPreview);
  bool bIsPreviewMode() const { return m_bPreviewMode; }
  QToolBar* pGetPreviewBar() const { return m_pPreviewBar; }
  QToolBar* pGetMainBar() const { return m_pMainBar; }
  QToolBar* pGetBar1() const { return m_pBar1; }
  QToolBar* pGetLayerBar() const { return m_pLayerBar; }

  // The 100 test flags (setting 999/990) and the trace settings, which are the
  // program's trace channel while the frame exists.
  CRTestFlags m_TestFlags;
  CRLogSettings m_LogSettings;

  // ---- Regression tests and debugging (app/mainfrm_tests.cpp).
  // The test and debugging commands of the frame; false for any other id.
  bool bOnTestCommand(UINT nID);
  // Whether bOnTestCommand handles the id.
  static bool bIsTestCommand(UINT nID);
  // Whether a command of the id has a handler anywhere the frame routes it:
  // the command engine, the frame, its test commands or the plan window.
  bool bRoutes(UINT nID) const;
  // The time a timing command measured, in status pane 0 (and in a box).
  void vShowTiming(const CGStopWatch& watch, bool bAlsoInABox);
  // The batch over the projects of a folder tree: kind 0 asks for their
  // automatic design, kind 1 for their cut bills.
  void vStartBatch(const CString& sFolder, int nKind);
  // Whether the last regression run found no differences (the program's exit status).
  bool bLastTestRunPassed() const { return m_bTestRunPassed; }

  // ---- Background, time cases and the selection's layers, drawing order,
  // load areas, print colours and joins (app/mainfrm_doc_commands.cpp).
  // Moves the project's current time case (a step of 1 or -1, or with bJump
  // a jump kind: 0 and 1 back and on by a tenth of the count, 2 to none, 3 to
  // the last) and tells a running design program.
  void vStepTimeCase(int nStep, bool bJump);
  // Command 33379: the selected objects of the pick filter's class go to the
  // background layers of their layers' names, as one undo step.
  bool bMoveSelectionToBackground(CVogDoc& doc);
  // Command 32986: the selected objects (of the kind filter) go to the layer
  // chosen; one undo step. False when nothing moved.
  bool bChangeSelectionLayer(CVogDoc& doc);
  // Commands 33088 and 33089: the selected objects of the pick filter's class
  // drawn on top of (or below) the others.
  bool bSetSelectionDrawOrder(CVogDoc& doc, bool bToBottom);
  // Command 33390: the selected load areas load their excluded trusses again.
  bool bClearExcludedTrusses(CVogDoc& doc);
  // Command 33305: the print colour of the selected objects that have one.
  bool bChooseSelectionPrintColour(CVogDoc& doc);
  // Command 32990: the selected objects that can be joined join their
  // neighbours, each pair once.
  bool bJoinSelection(CVogDoc& doc);
  // Command 33013: the free ends of the one selected wall reach the nearest
  // fitting walls, as one undo step.
  bool bExtendSelectedWall(CVogDoc& doc);
  // Command 32998: every help line, space line and help circle of the
  // project deleted as one undo step; false when it has none.
  bool bDeleteHelpGeometry(CVogDoc& doc);
  // Command 981: the one selected image rectangle shows a picture file the
  // user chooses; a file without a picture leaves it as it was.
  bool bChangeImagePicture(CVogDoc& doc);
  // Command 32888: the selected trusses turned end for end, without the
  // members the design program made for them; one undo step.
  bool bTurnSelectedTrusses(CVogDoc& doc);
  // Command 33124: the selected trusses lose the cuts the user made by hand.
  bool bClearManualCuts(CVogDoc& doc);
  // ---- Truss commands (app/mainfrm_truss_commands.cpp). Each is one undo
  // step on the active project and false when it changed nothing.
  // Reset of the load transfers made by hand, on the selected or all trusses.
  enum : UINT { ID_RESET_LOAD_TRANSFERS = 33227 };
  // Commands 33049 (nStep 1) and 33048 (-1): the marks with the first
  // selected truss's prefix and a number from its number up, moved by the step.
  bool bRenumberMarks(CVogDoc& doc, int nStep);
  // Command 33020: the selected trusses get marks of their own, keeping their designs.
  bool bMakeMarksUnique(CVogDoc& doc);
  // Command 33015: the trusses of the selected marks whose marks need partners
  // get a partner truss each, one new mark for the partners of a mark.
  bool bCreatePartners(CVogDoc& doc);
  // Whether the trusses of one mark need partners under the height limit.
  static bool bNeedsPartners(const CObArray& group, double dLimit);
  // Command 33016: the partners of the trusses of the selected marks removed.
  bool bRemovePartners(CVogDoc& doc);
  // Command 32881: the selected trusses linked to roof-surface lines follow
  // the pitches of the surfaces that meet there.
  bool bFitTrussesToRoof(CVogDoc& doc);
  // Command 33228: the selected trusses lose their load transfers made by hand.
  bool bClearLoadTransfers(CVogDoc& doc);
  // Command 33227: asked first; the hand-made transfers onto the selected
  // (or all) trusses go back to the automatic transfer.
  bool bResetLoadTransfers(CVogDoc& doc);
  // The hand-made transfers of the trusses linked to each truss that end on
  // it go back to it as automatic ones; the number moved.
  static int nResetLoadTransfers(const CObArray& trusses);
  // The spacing the even spacing stores: whole steps of 10 mm (design code
  // 15) or 50 mm, one step more when the spacing exceeds them by over 0.9 mm.
  static double dNominalSpacing(double dSpacing, short nDesignCode);
  // Command 33307: the selected trusses of each run spaced evenly between its
  // first and last truss.
  bool bSpaceTrussesEvenly(CVogDoc& doc);
  // Command 3016: the marks of the trusses the selected braces cross written
  // for the design program and their names sent to it.
  bool bSendBracedTrusses(CVogDoc& doc);
  // Command 33046: the equal-cantilever dialog over the selected roof
  // surfaces, their common cantilever shown; on OK each gets the typed one.
  bool bEditEqualCantilever(CVogDoc& doc);
  // Command 33359: a wall panel along each layer of each selected wall, on
  // the side the wall is measured from, as high as the wall at its start.
  // One panel from one wall opens its property sheet; cancelling it leaves
  // the project as it was. False when no panel was made.
  bool bMakeWallPanelTrusses(CVogDoc& doc);
  // Command 32877: the selected objects of the kind filter traced and drawn
  // unselected; they leave the selection.
  bool bTraceSelection(CVogDoc& doc);
  // Paste (32900) of another program's macro text on the clipboard, when it
  // is stamped and not older than the copy buffer: run through the hand-over
  // file. False when the copy buffer is the one to place.
  bool bPasteFromClipboard();
  bool bCanPasteClipboard() const;
  bool bClipboardMacroText(CString& sText, int64_t& tTime) const;

  // ---- Commands on the selection (app/mainfrm_selection.cpp).
  // Command 32773: the selected objects of the pick filter's class deleted
  // as one undo step; nothing for a selection made by area. False when
  // nothing was deleted (and no undo point is left behind).
  bool bDeleteSelection(CVogDoc& doc);
  // Command 33283: the offset chords of the selected trusses go to the other
  // side, as one undo step, and the selection is let go.
  bool bToggleChordOffsets(CVogDoc& doc);
  // Properties (ID_PROPERTIES): the property dialog of the selected objects of
  // exactly the pick filter's class, run through the first of them, as one
  // undo step; false when nothing was taken or the dialog was cancelled.
  bool bEditSelectionProperties(CVogDoc& doc);
  // Overhang (ID_OVERHANG): the overhang dialog over the selected roof
  // surfaces, their common overhang shown; on OK each gets the typed
  // overhang (or its own when the field was emptied) plus the addition.
  bool bEditOverhang(CVogDoc& doc);
  // The items of the per-kind popups of the edit commands: enabled when the
  // popup's command takes selected objects of their kind ("all kinds": as
  // that command takes the whole selection).
  bool bKindItemEnabled(UINT nID) const;
  static bool bIsKindItem(UINT nID);
  // Files dropped on the window, in drop order (app/dropped_files.h).
  void vOnDroppedFiles(const std::vector<CString>& paths);

  // ---- Macro runs from outside (app/macro_queue.cpp).
  // "VOGMACRO": with wParam 0 nothing; else the queue is filled again from
  // the hand-over file and one step runs.
  void OnVogMacro(int nWParam);
  void vStartMacroRun() { OnVogMacro(1); }
  // A list of macro files separated by "|": each is run and placed in turn.
  void OnMacroFileList(const CString& sList);

  // ---- Separate programs and the new-project follow-up (app/mainfrm_programs.cpp).
  // Command 33091: the chosen DXF drawings go to the DXF converter through
  // the hand-over file's batch list.
  void OnConvertDxf();
  // Command 32894: files of other formats go to the converter the hand-over
  // file names for their extension (DXF drawings as its batch list); a
  // format without one is run as a macro file.
  void OnImportFormats();
  // The file types of the hand-over file's [Formats] list as a dialog filter.
  static CString sImportFilter();
  // Command 33114: the design program's input tool on the project's design
  // code; not in floor mode.
  void OnInputTool();
  bool bCanStartInputTool() const;
  // After a new project (1) or the start-up's new project (0): text import
  // files asked for, archiving on close set, the new-project guide started,
  // each as the program INI and the project's settings say.
  void OnNewProject(int nWParam);
  // One step on the first queued file.
  void vRunNextMacro();
  size_t nQueuedMacros() const { return m_macroQueue.size(); }
  // The truss group chosen in the main window (0 when the frame is made: no
  // group); the print and production dialogs set it when they close with OK.
  short nGetCurrentGroup() const { return m_nCurrentGroup; }
  void vSetCurrentGroup(short nGroup) { m_nCurrentGroup = nGroup; }
  // The mail waiting for a printout (the mail command's "print first").
  CRPendingMail& PendingMail() { return m_pendingMail; }

 protected:
  void closeEvent(QCloseEvent* pEvent) override;
  // Files dragged onto the window (app/mainfrm_exports.cpp).
  void dragEnterEvent(QDragEnterEvent* pEvent) override;
  void dropEvent(QDropEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  // The frame's action of a command, made on first use with the text and key
  // of its menu item.
  QAction* pCommandAction(UINT nID);
  void vAppendMenu(QMenu* pMenu, const std::vector<CRMenuItem>& items);
  // The selection popup of the Edit menu (its first item selects): cut back to
  // its own nOwnItems items, then, with something selected in the active
  // window, what the plan's context menu offers for the selection.
  void vFillEditPopup(QMenu* pPopup, int nOwnItems);
  // One of the frame's own command actions (not an item a popup made for itself).
  bool bIsFrameAction(const QAction* pAction) const;
  void vCreateBars();
  // A tool bar made from its bar resource: buttons in order, pictures from its strip.
  QToolBar* pCreateToolBar(UINT nBarId, const char* pszName, const char* pszObject);
  // Gives the commands of a bar resource their pictures (buttons and menu items).
  void vApplyBarPictures(UINT nBarId);
  const CRToolInfo* pFindBar(UINT nCommand) const;
  void vUpdateCommandStates();

 public:
  // How a command's item shows now, in the menus and in the plan's context
  // menus alike: enabled, checked, and why it is greyed.
  CRItemState GetCommandState(UINT nID) const;

 private:
  // The frame's own commands with their menu state: the file and window
  // commands, undo and redo of the active project, the print preview, the
  // 3-D view and the bars' show/hide commands.
  void vAddFrameCommands();
  void vAddDesignCommands();
  // The project services: search, archives, login, mail (app/mainfrm_services.cpp).
  void vAddServiceCommands();
  // The save commands and the commands on the selection (app/mainfrm_selection.cpp).
  void vAddSelectionCommands();
  // Background, time-case and further selection commands (app/mainfrm_doc_commands.cpp).
  void vAddDocumentCommands();
  void vAddLayerCommands();
  void vAddInfoCommands();
  // The truss commands (app/mainfrm_truss_commands.cpp).
  void vAddTrussCommands();
  // The exports of the project windows (app/mainfrm_exports.cpp).
  void vAddExportCommands();
  // Window, project and maintenance commands (app/mainfrm_window.cpp).
  void vAddWindowCommands();
  // The printouts' and the quotation's entry points (greyed without the printing).
  void vAddPrintCommands();
  void vAddExtProgCommands();
  static int nExtProgIndex(UINT nID);
  // The shown name of entry i, or its number when it has none.
  CString sExtProgTitle(int nIndex) const;
  void vSideBySide();
  // The windows one under the other (bStacked) or side by side, equal shares.
  void vTile(bool bStacked);

 public:
  // Command 33112: every truss of the project reads its design status, then
  // its design results, from its exchange file; the project is recalculated.
  void vRefreshTrussesFromDesignFiles(CVogDoc& doc);
  // Command 3112: the active project saved and packed into an archive, the
  // default place or a file the user picks. False when it was not archived.
  bool bArchiveActiveProject();
  // Command 33120: the marks whose quantity differs from the one the
  // mark-quantity map recorded (a mark it lacks counts as changed); sending
  // hands them to the change set and the design program, then records the
  // present quantities.
  void vListChangedMarks(CVogDoc& doc, CStringArray& marks);
  void vSendChangedMarks(CVogDoc& doc);
  // Command 33304: the project saved under a new name and folder chosen in
  // the new-project dialog, its other files copied along; false when the
  // user cancelled or the save failed.
  bool bSaveAsNewProject();
  // Command 32876: the scratch folders of the project or of every project
  // under a folder deleted, each confirmed unless the user chose otherwise.
  void vDeleteTmpFolders();
  // Command 33377 and dropped files: the design program's project files
  // taken into the project (false when the user cancelled).
  bool bImportKbpFiles(CVogDoc& doc, const std::vector<CString>& paths);
  // The external programs (app/mainfrm_ext_progs.cpp): entry i is command
  // 33286 + i of the submenu that holds the list's edit command (33296) and
  // of the programs' tool bar.
  enum : UINT { ID_EXT_PROG_FIRST = 33285, ID_EXT_PROG_BASE = 33286, ID_EXT_PROG_LAST = 33295 };
  const CRExecProgAr& GetExtProgs() const { return m_extProgs; }
  void vSetExtProgs(CRExecProgAr programs);
  // The submenu's numbered items and the tool bar, from the list.
  void vRebuildExecMenu();
  void vUpdateExecBar();
  QToolBar* pGetExecBar() const { return m_pExecBar; }
  // A chosen archive name keeps ".vgz" or ".zip" (in any letter case); any other gets ".vgz".
  static CString sArchiveFileName(const CString& sChosen);

 private:
  // Undo (or redo) of the project, then the layer bar and the menus follow it.
  void vAfterUndoStep(CVogDoc& doc, bool bUndo);

  CVogApp* m_pApp;
  QMdiArea* m_pMdiArea = nullptr;
  QToolBar* m_pMainBar = nullptr;
  QToolBar* m_pBar1 = nullptr;
  QToolBar* m_pLayerBar = nullptr;
  QToolBar* m_pPreviewBar = nullptr;
  std::vector<CRToolInfo> m_barList;
  QComboBox* m_pLayerCombo = nullptr;
  CRStatusBar* m_pStatusBar = nullptr;
  CRToolEntry* m_pToolEntry = nullptr;
  QMenu* m_pRecentMenu = nullptr;
  QMenu* m_pExecMenu = nullptr;
  QToolBar* m_pExecBar = nullptr;
  CRExecProgAr m_extProgs;
  // The per-kind popups met so far while the menu is built.
  size_t m_nKindPopups = 0;
  std::map<UINT, QAction*> m_actions;
  CRCommandTable m_commands;
  // The command-entry option (numbered setting 3/30), read at start.
  int m_nToolEntryOption = 1;
  CRAutosave m_Autosave;
  UINT m_nMenuId = 0;
  bool m_bObjectInfo = true;
  // The info settings dialog's slider, kept for the run.
  int m_nInfoSlider = 50;
  bool m_bPreviewMode = false;
  bool m_bPlacementRestored = false;
  int m_nTimerId = 0;
  std::deque<CString> m_macroQueue;
  std::unique_ptr<CRTestBatch> m_pBatch;
  int m_nBatchProcessed = 0;
  bool m_bTestRunPassed = true;
  std::unique_ptr<CRDesignJobHost> m_pDesignJobs;
  short m_nCurrentGroup = 0;
  CRPendingMail m_pendingMail;
};
