// The main frame's window, project and maintenance commands, the print
// entries that wait for the printing, and the quotation.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QThread>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <typeinfo>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/project_commands.h"
#include "app_fixture.h"
#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/engine.h"
#include "dialogs/new_dlg.h"
#include "dialogs/quote/calc_sheet.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "marks/mark_lookup.h"
#include "model/command_ids.h"
#include "model/grid.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/dialog.h"
#include "printing/grid_sheet.h"
#include "shell/current_doc.h"
#include "truss/plm_layout.h"
#include "truss/truss.h"
#include "views/vogview.h"
#include "widgets/file_dialog.h"
#include "widgets/parsed_edit.h"
#include "widgets/small_dlgs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWindowFloorModeSetting = 245;

class WindowCommandsTest : public apptest::SampleProgramTest {
 protected:
  QMdiArea* Area() const { return m_pFrame->findChild<QMdiArea*>(); }
  // The menus ask their commands how to show, as when they open.
  void Update() {
    std::function<void(QMenu*)> open = [&](QMenu* pMenu) {
      emit pMenu->aboutToShow();
      for (QAction* pAction : pMenu->actions())
        if (pAction->menu()) open(pAction->menu());
    };
    for (QAction* pTop : m_pFrame->menuBar()->actions())
      if (pTop->menu()) open(pTop->menu());
  }
  bool Checked(UINT nID) {
    Update();
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isChecked();
  }
  bool Enabled(UINT nID) {
    Update();
    QAction* pAction = m_pFrame->pGetCommandAction(nID);
    return pAction && pAction->isEnabled();
  }
};

TEST_F(WindowCommandsTest, ANewWindowShowsTheSameProjectAndTilingSharesTheAreaOut) {
  const int nBefore = static_cast<int>(Area()->subWindowList().size());
  m_pFrame->vOnCommand(ID_WINDOW_NEW);
  QApplication::processEvents();
  const QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(static_cast<int>(windows.size()), nBefore + 1);
  auto* pNew = qobject_cast<CChildFrame*>(windows.back()->widget());
  ASSERT_NE(pNew, nullptr);
  EXPECT_EQ(pNew->GetActiveDocument(), m_pDoc);

  // Side by side (vertical tiling) and one under the other: equal shares, the
  // last window taking what the division leaves.
  Area()->resize(1601, 1201);
  QApplication::processEvents();
  const QRect area = Area()->viewport()->rect();
  m_pFrame->vOnCommand(ID_WINDOW_TILE_VERT);
  int nRight = 0;
  for (QMdiSubWindow* p : windows) {
    EXPECT_EQ(p->geometry().left(), nRight);
    EXPECT_EQ(p->geometry().height(), area.height());
    nRight = p->geometry().right() + 1;
  }
  EXPECT_EQ(nRight, area.width());
  m_pFrame->vOnCommand(ID_WINDOW_TILE);
  int nBottom = 0;
  for (QMdiSubWindow* p : windows) {
    EXPECT_EQ(p->geometry().top(), nBottom);
    EXPECT_EQ(p->geometry().width(), area.width());
    nBottom = p->geometry().bottom() + 1;
  }
  EXPECT_EQ(nBottom, area.height());
}

// A command that notes when it is ended and which project it works on then.
class CEndProbe : public CRCommand {
 public:
  // A command of its own (a window without one starts the selection command).
  explicit CEndProbe(CVogDoc** ppEndedIn) : m_ppEndedIn(ppEndedIn) { m_nID = ID_CMD_MLINE; }
  void vTerminate() override { *m_ppEndedIn = pGetCommandDoc(); }

 private:
  CVogDoc** m_ppEndedIn;
};

// The current command may hold objects of the project whose last window
// closes: it ends against that project before the project goes, even while a
// plan of another project is the active one, and a plain command takes its
// place. Closing one of two windows leaves it running.
TEST_F(WindowCommandsTest, ClosingAProjectsLastWindowEndsTheCurrentCommand) {
  m_pFrame->vOnCommand(ID_WINDOW_NEW);
  QApplication::processEvents();
  CVogDoc* pEndedIn = nullptr;
  m_pFrame->vSetCommand(std::make_unique<CEndProbe>(&pEndedIn));
  CRCommand* pProbe = m_pFrame->pGetCommand();
  QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 2);
  // The window the command does not work in closes first.
  windows.front()->close();
  QApplication::processEvents();
  EXPECT_EQ(m_pFrame->pGetCommand(), pProbe) << "another window still shows the project";
  EXPECT_EQ(pEndedIn, nullptr);
  windows = Area()->subWindowList(QMdiArea::CreationOrder);
  ASSERT_EQ(windows.size(), 1);
  CVogDoc* pDoc = m_pDoc;
  {
    CVogDoc other;
    CVogView otherPlan(&other);
    vSetActiveVogView(&otherPlan);
    const CRCurrentDocScope current(&other);
    windows.front()->close();
    QApplication::processEvents();
    EXPECT_NE(m_pFrame->pGetCommand(), pProbe);
    EXPECT_EQ(typeid(*m_pFrame->pGetCommand()), typeid(CRCommand));
    // The plain command took the other plan as its view; it goes with it.
    vSetActiveVogView(nullptr);
    m_pFrame->vSetCommand(nullptr);
  }
  EXPECT_EQ(pEndedIn, pDoc);
}

TEST_F(WindowCommandsTest, FloorModeLayoutGridAndCommandEntryOptionAreSwitchedAndShown) {
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_FLOOR_MODE_FIRST);
  EXPECT_EQ(m_pDoc->nGetCommonShort(kWindowFloorModeSetting), -1);
  EXPECT_TRUE(m_pDoc->IsModified()) << "the switch is saved with the project";
  m_pFrame->vOnCommand(ID_FLOOR_MODE_BASE + 1);
  EXPECT_EQ(m_pDoc->nGetCommonShort(kWindowFloorModeSetting), 1);
  EXPECT_TRUE(m_pDoc->bIsFloorMode());
  EXPECT_TRUE(Checked(ID_FLOOR_MODE_BASE + 1));
  EXPECT_FALSE(Checked(ID_FLOOR_MODE_BASE));
  m_pFrame->vOnCommand(ID_FLOOR_MODE_BASE);
  EXPECT_EQ(m_pDoc->nGetCommonShort(kWindowFloorModeSetting), 0);

  CRLayoutGrid* pGrid = m_pDoc->pGetLayoutGrid();
  ASSERT_NE(pGrid, nullptr);
  const bool bOn = pGrid->bIsOn();
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_TOGGLE_LAYOUT_GRID);
  EXPECT_NE(pGrid->bIsOn(), bOn);
  EXPECT_TRUE(m_pDoc->IsModified());
  EXPECT_EQ(Checked(ID_TOGGLE_LAYOUT_GRID), !bOn);

  const int nOption = nGetSetting(kSettingTypeMainFrame, kSettingToolEntryOption);
  m_pFrame->vOnCommand(ID_TOGGLE_TOOL_ENTRY_OPTION);
  EXPECT_EQ(nGetSetting(kSettingTypeMainFrame, kSettingToolEntryOption), nOption != 0 ? 0 : 1);
  EXPECT_EQ(Checked(ID_TOGGLE_TOOL_ENTRY_OPTION), nOption == 0);
}

TEST_F(WindowCommandsTest, TheFloorModeToggleGoesToFloorFromAnyModeButFloor) {
  struct Case {
    short nBefore;
    short nAfter;
  };
  for (const Case c : {Case{3, 1}, Case{1, 0}, Case{0, 1}, Case{-1, 1}}) {
    SCOPED_TRACE(c.nBefore);
    m_pDoc->vSetCommonShort(kWindowFloorModeSetting, c.nBefore);
    m_pDoc->SetModifiedFlag(false);
    m_pFrame->vOnCommand(ID_TOGGLE_FLOOR_MODE);
    EXPECT_EQ(m_pDoc->nGetCommonShort(kWindowFloorModeSetting), c.nAfter);
    EXPECT_TRUE(m_pDoc->IsModified());
  }
}

TEST_F(WindowCommandsTest, RefreshingFromTheDesignFilesMarksTheProjectChanged) {
  m_pDoc->SetModifiedFlag(false);
  m_pFrame->vOnCommand(ID_REFRESH_FROM_DESIGN_FILES);
  EXPECT_TRUE(m_pDoc->IsModified());
  // The recalculation lays out the infill sections' members; once laid out,
  // reading the design files again neither makes nor loses a truss.
  const int nTrusses = m_pDoc->pRefillAllTrusses()->GetSize();
  m_pFrame->vOnCommand(ID_REFRESH_FROM_DESIGN_FILES);
  EXPECT_EQ(m_pDoc->pRefillAllTrusses()->GetSize(), nTrusses) << "trusses are read again, none made or lost";
}

TEST_F(WindowCommandsTest, ThePrintoutsAreThere) {
  // The print wizard, the truss printout, the cut bill and the production lists.
  for (UINT nID : {UINT(ID_PRINT_WIZARD), UINT(ID_PRINT_TRUSSES), UINT(ID_PRINT_CUT_BILL), UINT(ID_PRINT_PROD),
                   UINT(ID_PRINT_PROD_VALLEYS)})
    EXPECT_TRUE(Enabled(nID)) << nID;
}

// The grid printout opens its sheet on the active project, captioned with the
// command's menu text; storing keeps the order of the project's marks in the
// project without printing.
TEST_F(WindowCommandsTest, TheGridPrintoutOpensItsSheetAndStoresTheOrder) {
  EXPECT_TRUE(Enabled(ID_PRINT_GRID));
  EXPECT_FALSE(Enabled(ID_PRINT_CASSETTES)) << "no cassette selected";
  CRScriptedDialogs dialogs;
  CRModalDriver* pPrevious = pSetModalDriver(&dialogs);
  bool bSheet = false;
  dialogs.vQueue([&](CDialog& dlg) {
    bSheet = dynamic_cast<CRPlmSheet*>(&dlg) != nullptr;
    dlg.OnCommand(CRPlmSheet::kIdStore);
  });
  m_pFrame->vOnCommand(ID_PRINT_GRID);
  pSetModalDriver(pPrevious);
  EXPECT_TRUE(bSheet);
  ASSERT_EQ(dialogs.Captions().size(), 1u);
  EXPECT_EQ(dialogs.Captions()[0],
            CString(m_pFrame->pGetCommandAction(ID_PRINT_GRID)->text().remove('&').toUtf8().constData()));
  const CRPlmLayout* pLayout = pGetPlmLayout(*m_pDoc);
  ASSERT_NE(pLayout, nullptr);
  // Every mark of the sample has its cell, after the blocks' anchors.
  CStringArray marks;
  vGetMarks(*m_pDoc->pRefillAllTrusses(), marks);
  ASSERT_GT(marks.GetSize(), 0);
  for (int i = 0; i < marks.GetSize(); ++i) EXPECT_GE(nFindStr(pLayout->m_asOrder, marks[i]), 0) << marks[i].str();
  EXPECT_EQ(pLayout->m_asOrder[0], CString("*"));
}

// The quotation opens the calculation sheet of the active project, captioned
// with the command's menu text.
TEST_F(WindowCommandsTest, TheQuotationOpensTheCalculationSheet) {
  EXPECT_TRUE(Enabled(ID_QUOTATION));
  CRScriptedDialogs dialogs;
  CRModalDriver* pPrevious = pSetModalDriver(&dialogs);
  bool bSheet = false;
  dialogs.vQueue([&](CDialog& dlg) {
    bSheet = dynamic_cast<CRCalcSheet*>(&dlg) != nullptr;
    dlg.OnCommand(IDCANCEL);
  });
  m_pFrame->vOnCommand(ID_QUOTATION);
  pSetModalDriver(pPrevious);
  EXPECT_TRUE(bSheet);
}

}  // namespace

namespace {

TEST(ArchiveNameTest, ArchivesKeepTheirExtensionAndOthersGetVgz) {
  EXPECT_EQ(CMainFrame::sArchiveFileName("/a/b.ZIP"), "/a/b.ZIP");
  EXPECT_EQ(CMainFrame::sArchiveFileName("/a/b.vgz"), "/a/b.vgz");
  EXPECT_EQ(CMainFrame::sArchiveFileName("/a/a.zip.bak"), "/a/a.zip.bak.vgz");
  EXPECT_EQ(CMainFrame::sArchiveFileName("/a/b"), "/a/b.vgz");
}

}  // namespace

namespace {

// Archiving the open sample into a file the user picks: the name gets its
// extension and the archive holds the saved project.
TEST_F(WindowCommandsTest, ArchivingIntoAChosenFileWritesThatArchive) {
  const fs::path target = m_temp.Path() / "chosen";
  SetFileDialogDriver([&target](CFileDialogEx& dlg) {
    CStringArray paths;
    paths.Add(sStoredPath(CString(target.c_str())));
    dlg.vSetResult(paths, sStoredPath(CString(target.parent_path().c_str())));
    return IDOK;
  });
  CRScriptedMessages messages;
  messages.vQueueAnswer(IDNO);  // not the default place: a file of my own
  const bool bDone = m_pFrame->bArchiveActiveProject();
  SetFileDialogDriver(nullptr);
  EXPECT_TRUE(bDone);
  EXPECT_TRUE(fs::exists(target.string() + ".vgz"));
  EXPECT_FALSE(m_pDoc->IsModified()) << "the project was saved first";
}

TEST_F(WindowCommandsTest, CancellingTheArchiveFileDialogWritesNothing) {
  SetFileDialogDriver([](CFileDialogEx&) { return IDCANCEL; });
  CRScriptedMessages messages;
  messages.vQueueAnswer(IDNO);
  EXPECT_FALSE(m_pFrame->bArchiveActiveProject());
  SetFileDialogDriver(nullptr);
  for (const auto& entry : fs::directory_iterator(m_temp.Path()))
    EXPECT_NE(entry.path().extension(), ".vgz") << entry.path();
}

}  // namespace

namespace {

// The marks whose quantity changed since it was recorded: every mark at
// first, none once sent, and one again after its quantity is recorded otherwise.
TEST_F(WindowCommandsTest, ChangedQuantitiesAreListedUntilSent) {
  CStringArray marks;
  m_pFrame->vListChangedMarks(*m_pDoc, marks);
  ASSERT_FALSE(marks.IsEmpty()) << "the map knows no mark of the sample yet";
  m_pFrame->vSendChangedMarks(*m_pDoc);
  CStringArray after;
  m_pFrame->vListChangedMarks(*m_pDoc, after);
  EXPECT_TRUE(after.IsEmpty());
  EXPECT_FALSE(Enabled(ID_SEND_CHANGED_MARKS));
  (*m_pDoc->pGetTrussNameMap())[marks[0]] = "999";
  CStringArray again;
  m_pFrame->vListChangedMarks(*m_pDoc, again);
  ASSERT_EQ(again.GetSize(), 1);
  EXPECT_EQ(again[0], marks[0]);
  EXPECT_TRUE(Enabled(ID_SEND_CHANGED_MARKS));
}

}  // namespace

namespace {

// Saving the open sample as a new project: the new file in the new folder,
// the files named after the old project renamed beside it, the old folder
// kept; Cancel in the dialog changes nothing.
class SaveAsNewProjectTest : public WindowCommandsTest {
 protected:
  void SetUp() override {
    WindowCommandsTest::SetUp();
    if (HasFatalFailure()) return;
    m_projects = m_temp.Path() / "projects";
    fs::create_directories(m_projects);
    vSetSettingString(SETTING_FOLDERS, FOLDER_PROJECTS, CString(m_projects.c_str()));
    m_pPrevDriver = pSetModalDriver(&m_dialogs);
  }
  void TearDown() override {
    pSetModalDriver(m_pPrevDriver);
    WindowCommandsTest::TearDown();
  }
  void QueueNewName(const char* pszName, bool bOk) {
    m_dialogs.vQueue([pszName, bOk](CDialog& d) {
      if (auto* pName = qobject_cast<CParsedEdit*>(d.GetDlgItem(CRNewDlg::kIdProjectName)))
        for (const char* p = pszName; *p; ++p) pName->vTypeChar(static_cast<unsigned char>(*p));
      d.OnCommand(bOk ? IDOK : IDCANCEL);
    });
  }

  fs::path m_projects;
  CRScriptedDialogs m_dialogs;
  CRModalDriver* m_pPrevDriver = nullptr;
};

TEST_F(SaveAsNewProjectTest, TheProjectMovesWithItsFiles) {
  const fs::path oldDir = fs::path(sNativePath(m_pDoc->sGetProjectDir()).str());
  const std::string sOldName = m_pDoc->sGetProjectName().str();
  std::ofstream(oldDir / (sOldName + ".notes.txt")) << "notes";
  CRScriptedMessages messages;
  QueueNewName("Copy", true);
  ASSERT_TRUE(m_pFrame->bSaveAsNewProject());
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  const fs::path file = m_projects / "copy" / "copy.vgp";
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::path(sNativePath(m_pDoc->GetPathName()).str()), file);
  // The new name as typed; only the project file's name is in lower case.
  EXPECT_EQ(CTempFolder::Read((m_projects / "copy" / "Copy.notes.txt").string()), "notes");
  EXPECT_TRUE(messages.Records().empty()) << "no copy failed";
  EXPECT_TRUE(fs::exists(oldDir / (sOldName + ".notes.txt"))) << "the old project keeps its files";
  EXPECT_FALSE(m_pDoc->IsModified());
}

TEST_F(SaveAsNewProjectTest, CancelChangesNothing) {
  const CString sPath = m_pDoc->GetPathName();
  QueueNewName("Copy", false);
  EXPECT_FALSE(m_pFrame->bSaveAsNewProject());
  EXPECT_EQ(m_pDoc->GetPathName(), sPath);
  EXPECT_FALSE(fs::exists(m_projects / "copy"));
}

}  // namespace

namespace {

// The open project's scratch folder deleted after a confirmation: its files
// go, and the project records that its designs' scratch data went.
TEST_F(SaveAsNewProjectTest, TheProjectsTmpFolderGoesAfterItIsConfirmed) {
  const fs::path tmp = fs::path(sNativePath(m_pDoc->sGetProjectDir()).str()) / "tmp";
  fs::create_directories(tmp);
  std::ofstream(tmp / "FE01.DAT") << "scratch";
  for (const bool bConfirm : {false, true}) {
    m_dialogs.vQueue([](CDialog& d) { d.OnCommand(IDOK); });  // the project's own folder
    m_dialogs.vQueue([bConfirm](CDialog& d) { d.OnCommand(bConfirm ? IDOK : CRConfDelDlg::kIdNo); });
    m_pFrame->vDeleteTmpFolders();
    EXPECT_EQ(fs::exists(tmp / "FE01.DAT"), !bConfirm);
    EXPECT_EQ(m_pDoc->nGetCommonShort(191), 1) << "the choice of the project's own folder is kept";
  }
  EXPECT_TRUE(m_dialogs.bAllStepsUsed());
  EXPECT_FALSE(fs::exists(tmp));
}

}  // namespace

namespace {

// The design program's project files through the command's file dialog and
// dropped on the window: list-only trusses of their marks join the project.
TEST_F(WindowCommandsTest, DesignProgramFilesAreImportedFromTheMenuAndWhenDropped) {
  CTempFolder outside;
  const CString sW7(outside.Write("W7.kbp", std::string(60, '\0')).c_str());
  const CString sW8(outside.Write("W8.kbp", std::string(60, '\0')).c_str());
  // The marks are the files' names, and nobody is asked.
  m_pDoc->vSetCommonShort(273, 1);
  m_pDoc->vSetCommonShort(275, 1);
  const auto basic = [this](const CString& sMark) {
    CRTrussAr* pAll = m_pDoc->pGetAllTrusses();
    for (int i = 0; i < pAll->GetSize(); ++i)
      if (pAll->pGetTruss(i)->bIsBasic() && pAll->pGetTruss(i)->m_sMark == sMark) return true;
    return false;
  };
  ASSERT_TRUE(Enabled(ID_IMPORT_KBP_FILES));
  SetFileDialogDriver([&](CFileDialogEx& dlg) {
    CStringArray chosen;
    chosen.Add(sW7);
    dlg.vSetResult(chosen, CString(outside.Path().c_str()));
    return IDOK;
  });
  CRScriptedMessages messages;
  m_pFrame->vOnCommand(ID_IMPORT_KBP_FILES);
  SetFileDialogDriver(nullptr);
  m_pDoc->pRefillAllTrusses();
  EXPECT_TRUE(basic("W7"));
  EXPECT_TRUE(fs::exists(fs::path(m_pDoc->sGetProjectDir().str()) / "W7.KBP"));
  EXPECT_TRUE(m_pDoc->IsModified());

  m_pFrame->vOnDroppedFiles({sW8});
  m_pDoc->pRefillAllTrusses();
  EXPECT_TRUE(basic("W8"));
  EXPECT_TRUE(messages.Records().empty());
}

// The external programs: numbered items before the list's edit command, a
// button each, enabled only with a command line, started on the project.
TEST_F(WindowCommandsTest, ExternalProgramsAreItemsAndButtonsAndStartOnTheProject) {
  const fs::path marker = fs::path(m_pDoc->sGetProjectDir().str()) / "started.txt";
  m_pFrame->vSetExtProgs({CRExecProg("Touch", "/usr/bin/touch %p/started.txt"), CRExecProg("Nothing", ""),
                          CRExecProg("", "/usr/bin/true")});
  EXPECT_FALSE(Enabled(CMainFrame::ID_EXT_PROG_FIRST)) << "no entry has index -1";
  EXPECT_TRUE(Enabled(CMainFrame::ID_EXT_PROG_BASE));
  EXPECT_FALSE(Enabled(CMainFrame::ID_EXT_PROG_BASE + 1)) << "an empty command line";
  EXPECT_TRUE(Enabled(CMainFrame::ID_EXT_PROG_BASE + 2));
  EXPECT_FALSE(Enabled(CMainFrame::ID_EXT_PROG_BASE + 3)) << "no such entry";
  EXPECT_EQ(m_pFrame->pGetCommandAction(CMainFrame::ID_EXT_PROG_BASE + 2)->text().toStdString(), "/usr/bin/true (&3)")
      << "the command line stands for a missing name";
  ASSERT_NE(m_pFrame->pGetExecBar(), nullptr);
  EXPECT_EQ(m_pFrame->pGetExecBar()->actions().size(), 3);

  // The edit command's submenu holds the items before it.
  QMenu* pSubmenu = nullptr;
  for (QAction* pTop : m_pFrame->menuBar()->actions())
    for (QAction* p : pTop->menu() ? pTop->menu()->actions() : QList<QAction*>())
      if (p->menu() && p->menu()->actions().contains(m_pFrame->pGetCommandAction(kCmdExtProgSettings)))
        pSubmenu = p->menu();
  ASSERT_NE(pSubmenu, nullptr);
  EXPECT_EQ(pSubmenu->actions().size(), 4);
  EXPECT_EQ(pSubmenu->actions().first(), m_pFrame->pGetCommandAction(CMainFrame::ID_EXT_PROG_BASE));

  m_pFrame->vOnCommand(CMainFrame::ID_EXT_PROG_BASE);
  for (int i = 0; i < 100 && !fs::exists(marker); ++i) QThread::msleep(20);
  EXPECT_TRUE(fs::exists(marker)) << "the project's folder went in for %p";

  // A shorter list leaves no item of the longer one behind.
  m_pFrame->vSetExtProgs({CRExecProg("One", "/usr/bin/true")});
  EXPECT_EQ(pSubmenu->actions().size(), 2);
  EXPECT_EQ(m_pFrame->pGetExecBar()->actions().size(), 1);
}

}  // namespace
