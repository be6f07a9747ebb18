// What the shell tests share: the string catalogue, the Qt application and a
// fresh folder for the INI files of each test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/resources.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "util/host.h"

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
  }
  void TearDown() override { vSetAppIniNames(m_saved); }

  std::string Program() const { return m_folder / "program.ini"; }

  CTempFolder m_folder;
  CScopedEnv m_home{"TEGVALD_HOME", nullptr};
  CRAppIniNames m_saved;
};

}  // namespace apptest
