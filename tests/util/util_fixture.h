// What the helper tests share: a fresh temporary folder, the string catalogue,
// INI names inside the folder, and a stand-in for the document's services.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "platform/paths.h"
#include "platform/resources.h"
#include "util/host.h"

namespace utiltest {

namespace fs = std::filesystem;

// Records what the helpers read and write of the document and its settings.
// It answers for its own document only: another (or no) project has no folder,
// name, design code or load unit, so a helper that asks about the wrong
// project is seen.
class FakeDocServices : public CRDocServices {
 public:
  FakeDocServices() : m_pPrevious(TRService<CRDocServices>::Set(this)) {}
  ~FakeDocServices() override { TRService<CRDocServices>::Set(m_pPrevious); }

  // The project a helper under test is handed (null while there is none).
  CDocument* pProject() { return m_bHasDoc ? &m_doc : nullptr; }
  CString sGetProjectDir(CDocument* pDoc) override { return pDoc == &m_doc ? m_sProjectDir : CString(); }
  CString sGetProjectName(CDocument* pDoc) override { return pDoc == &m_doc ? m_sProjectName : CString(); }
  short nGetCommonShort(const CDocument*, int n) override {
    const auto it = m_common.find(n);
    return it == m_common.end() ? 0 : it->second;
  }
  int nGetDesignCode(const CDocument* pDoc) override { return pDoc == &m_doc ? m_nDesignCode : 0; }
  int nGetLoadUnit(CDocument* pDoc) override { return pDoc == &m_doc ? m_nLoadUnit : 0; }
  CString sGetSiteFile(BOOL bSecond) override { return m_siteFiles[bSecond ? 1 : 0]; }
  CString sGetCodeName(int nCode) override { return nCode == m_nDesignCode ? m_sCodeName : CString(); }
  void vGetSettingString(int nType, int nNumber, CString& sValue) override {
    const auto it = m_settings.find({nType, nNumber});
    sValue = it == m_settings.end() ? CString() : it->second;
  }
  void vSetSettingString(int nType, int nNumber, const CString& sValue) override {
    m_settings[{nType, nNumber}] = sValue;
  }

  CDocument m_doc;
  bool m_bHasDoc = true;
  CString m_sProjectDir;
  CString m_sProjectName;
  std::map<int, short> m_common;
  int m_nDesignCode = 0;
  CString m_sCodeName;
  int m_nLoadUnit = 0;
  CString m_siteFiles[2];
  std::map<std::pair<int, int>, CString> m_settings;

 private:
  CRDocServices* m_pPrevious;
};

// A temporary folder, the source tree's catalogue and INI names inside the folder.
class UtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
    const CString folder = sMakeTempFolder("util_test_");
    ASSERT_FALSE(folder.IsEmpty());
    m_dir = fs::path(folder.str()).parent_path();  // without the trailing '/'
    m_savedNames = GetAppIniNames();
    CRAppIniNames names;
    names.m_sIniPath = sStored("program.ini");
    names.m_sSetupIni = sStored("setup.ini");
    names.m_sKbwIni = sStored("kbw.ini");
    names.m_sKbwSetupIni = sStored("kbwsetup.ini");
    vSetAppIniNames(names);
  }
  void TearDown() override {
    vSetAppIniNames(m_savedNames);
    std::error_code ec;
    fs::remove_all(m_dir, ec);
  }

  fs::path Native(const std::string& name) const { return m_dir / name; }
  // The stored form (backslashes) of a path in the temporary folder.
  CString sStored(const std::string& name) const { return sStoredPath(CString(Native(name).string())); }
  CString sStoredDir() const { return sStoredPath(CString(m_dir.string() + "/")); }

  void vWriteFile(const std::string& name, const std::string& text) const {
    fs::create_directories(Native(name).parent_path());
    std::ofstream out(Native(name), std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::string sReadFile(const std::string& name) const {
    std::ifstream in(Native(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }

  fs::path m_dir;
  FakeDocServices m_doc;

 private:
  CRAppIniNames m_savedNames;
};

}  // namespace utiltest
