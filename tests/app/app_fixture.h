// What the shell tests share: the string catalogue, the Qt application and a
// fresh folder for the INI files of each test; a started program also gets
// folders of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "commands/engine.h"
#include "document/vogdoc.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "views/truss_list.h"
#include "wiring/program/shell_services.h"

namespace apptest {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pszGetCatalogueText(62433)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    TestQtApp();
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    // Drive-letter folders the program falls back to (the archive folder
    // "c:\vog\archive" and the like) land in the test's own folder, never
    // at the root of the machine.
    m_savedDriveRoot = sGetDriveRoot();
    vSetDriveRoot(CString((m_folder / "drives").c_str()));
  }
  void TearDown() override {
    vSetDriveRoot(m_savedDriveRoot);
    vSetAppIniNames(m_saved);
  }

  std::string Program() const { return m_folder / "program.ini"; }

  CTempFolder m_folder;
  CScopedEnv m_home{"TEGVALD_HOME", nullptr};
  // The program's menus (read once, on first use).
  CScopedEnv m_menus{"TEGVALD_MENUS", TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.menu"};
  CRAppIniNames m_saved;
  CString m_savedDriveRoot;
};

// A test that starts the program: its own runtime and temporary folders (the
// single-instance channel) and the INI folder of the test.
class ProgramTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    std::filesystem::permissions(m_runtime.Path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
  }

  CTempFolder m_runtime;
  CTempFolder m_temp;
  CScopedEnv m_runtimeEnv{"XDG_RUNTIME_DIR", m_runtime.Path().c_str()};
  CScopedEnv m_tempEnv{"TMPDIR", m_temp.Path().c_str()};
  CScopedEnv m_homeEnv{"TEGVALD_HOME", m_folder.Path().c_str()};
};

// The program started on the sample house, its posted commands run and the
// plan windows' menu made afresh (its actions exist whatever the activation did).
class SampleProgramTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    const char* argv[] = {"tegvald", TEGVALD_SAMPLE};
    ASSERT_TRUE(m_app.InitInstance(2, argv));
    m_pFrame = m_app.pGetMainFrame();
    m_pDoc = m_pFrame->pGetActiveDocument();
    ASSERT_NE(m_pDoc, nullptr);
    GetCommandEngine().nProcessPosted();
    m_pFrame->vSetFrameMenu(3072);
    m_pFrame->vSetFrameMenu(3071);
  }
  void TearDown() override {
    m_app.ExitInstance();
    ProgramTest::TearDown();
  }

  CVogApp m_app;
  CMainFrame* m_pFrame = nullptr;
  CVogDoc* m_pDoc = nullptr;
};

// The sample program with the real truss lists beside its plans, whatever an
// earlier test of this process installed.
class SampleListTest : public SampleProgramTest {
 protected:
  void SetUp() override {
    vInstallAppServices();
    SampleProgramTest::SetUp();
  }
  // The list form of the active plan window.
  CRListForm* Form() const {
    CChildFrame* pChild = m_pFrame->pGetActiveChildFrame();
    return pChild ? dynamic_cast<CRListForm*>(pChild->pGetListForm()) : nullptr;
  }
};

}  // namespace apptest
