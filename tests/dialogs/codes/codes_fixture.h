// What the design-code tests share: a current document whose code files lie
// in a fresh folder of the test (the project's own folder and the
// workstation's code folder both), and the design codes' services installed.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "dialogs/codes/code_data_exchange.h"
#include "dialogs/codes/code_services.h"
#include "document/doc_services.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "exchange/kbi_code.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "support/temp_folder.h"
#include "truss/truss_services.h"
#include "util/host.h"

namespace codestest {

class CodesTest : public ::testing::Test {
 protected:
  CodesTest() {
    m_savedCodes = TRService<CRDocDesignCodeServices>::Get();
    m_savedTrussCodes = TRService<CRTrussCodeServices>::Get();
    m_savedExchange = TRService<CRExchangeCodeServices>::Get();
    TRService<CRDocDesignCodeServices>::Set(&m_codes);
    TRService<CRTrussCodeServices>::Set(&m_trussCodes);
    TRService<CRExchangeCodeServices>::Set(&m_exchange);
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
    m_sFolder = sStoredPath(CString(m_folder.Path().string())) + "\\";
    // The code folder is a setting the setup INI gives first.
    bWriteIniString("Directories", "SettingsDir", m_sFolder, names.m_sSetupIni);
    m_doc.pGetData()->m_sProjectDir = m_sFolder;
  }
  ~CodesTest() override {
    vSetAppIniNames(m_saved);
    TRService<CRDocDesignCodeServices>::Set(m_savedCodes);
    TRService<CRTrussCodeServices>::Set(m_savedTrussCodes);
    TRService<CRExchangeCodeServices>::Set(m_savedExchange);
  }

  void vCodeFile(const std::string& sStem, const std::string& sText) {
    m_folder.Write("code_" + sStem + ".int", sText);
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CRAppIniNames m_saved;
  CString m_sFolder;
  CRDesignCodesForDocument m_codes;
  CRDesignCodesForTrusses m_trussCodes;
  CRCodeExchangeServices m_exchange;
  CRDocDesignCodeServices* m_savedCodes = nullptr;
  CRTrussCodeServices* m_savedTrussCodes = nullptr;
  CRExchangeCodeServices* m_savedExchange = nullptr;
};

}  // namespace codestest
