// What the shared helpers need of the layers above them, filled in by those
// layers at start. Until then the helpers see the defaults below: the standard
// INI names, no current document and empty settings.
#pragma once

#include "platform/document.h"
#include "platform/service.h"
#include "platform/tstring.h"

// The INI files and switches the application object (CVogApp) resolves at
// start; it registers them here and again whenever it resolves them anew.
struct CRAppIniNames {
  CString m_sIniPath = "ZuzUdezuv.ini";        // CVogApp::sGetIniPath: the program INI
  CString m_sSetupIni = "ZuzUdezuvSetup.ini";  // CVogApp::sGetSetupIni
  CString m_sKbwIni = "BALKMONT.INI";          // CVogApp::sGetKbwIni: the design program's main INI
  CString m_sKbwSetupIni = "KbwSetup.ini";     // CVogApp::sGetKbwSetupIni
  CString m_sKbwLanguage;                      // CVogApp::sGetKbwLanguage, from the command line
  BOOL m_bSitesFromSecond = FALSE;             // CVogApp site-list switch
};

void vSetAppIniNames(const CRAppIniNames& names);
// A copy, so that a caller on another thread never sees half an update.
CRAppIniNames GetAppIniNames();

// The project document and its settings as the helpers reach them: a service
// of platform/service.h, implemented by the document subsystem (CVogDoc,
// CRCommon, the numbered settings) and installed by the composition root; the
// design-code name comes from the design codes (sGetCodeName). Each question
// names its project: a helper is handed the project it works on.
class CRDocServices {
 public:
  static constexpr const char* kServiceName = "helpers <- document";
  virtual ~CRDocServices() = default;
  virtual CString sGetProjectDir(CDocument* pDoc) = 0;
  virtual CString sGetProjectName(CDocument* pDoc) = 0;
  // Common 16-bit setting n of the document (CVogDoc::nGetCommonShort).
  virtual short nGetCommonShort(const CDocument* pDoc, int n) = 0;
  // The document's design-code number.
  virtual int nGetDesignCode(const CDocument* pDoc) = 0;
  // The current unit of the project's load converter (0 = kilonewtons).
  virtual int nGetLoadUnit(CDocument* pDoc) = 0;
  // The path of a site list (CVogDoc::sGetSiteFile).
  virtual CString sGetSiteFile(BOOL bSecond) = 0;
  // The two- or four-letter name of a design code.
  virtual CString sGetCodeName(int nCode) = 0;
  // Numbered workstation settings; folder settings end with a backslash.
  virtual void vGetSettingString(int nType, int nNumber, CString& sValue) = 0;
  virtual void vSetSettingString(int nType, int nNumber, const CString& sValue) = 0;
};

// Before the document subsystem is there: no document, empty settings. Test
// doubles derive from it and answer only what they need.
class CRDefaultDocServices : public CRDocServices {
 public:
  CString sGetProjectDir(CDocument*) override { return CString(); }
  CString sGetProjectName(CDocument*) override { return CString(); }
  short nGetCommonShort(const CDocument*, int) override { return 0; }
  int nGetDesignCode(const CDocument*) override { return 0; }
  int nGetLoadUnit(CDocument*) override { return 0; }
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int) override { return CString(); }
  void vGetSettingString(int, int, CString& sValue) override { sValue.Empty(); }
  void vSetSettingString(int, int, const CString&) override {}
};

// Never null: the installed implementation (TRService<CRDocServices>) or the defaults.
CRDocServices& DocServices();
