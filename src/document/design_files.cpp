// The files beside a project that the document reads by name: the design-code
// and language settings files, the design program's input files and its
// general file.

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/object.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/stdio_file.h"
#include "util/pathutil.h"

CString CDocDesignFiles::sGetCodeFilePath() const {
  // The settings folder ends with its separator; a package's unpack folder too.
  return Doc().sGetSettingsDir() + "code_" + sDocCodeName(m_nDesignCode) + ".int";
}

CString CDocDesignFiles::sGetLanguageFilePath() const {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  return Doc().sGetSettingsDir() + "lang_" + (pPrint ? pPrint->sGetPrintLanguage(Doc()) : CString()) + ".int";
}

void CDocDesignFiles::vSetDesignCode(int nCode) {
  const int nOld = m_nDesignCode;
  m_nDesignCode = static_cast<short>(nCode);
  if (nOld == nCode) return;
  if (auto* pLoads = pDocService<CRDocLoadServices>()) pLoads->vReloadLoadAreaLoads(Doc());
}

CString CDocDesignFiles::sGetKbiPath(const CString& sDesignName) const {
  // A design name comes from a project or a package: one that is a path (a
  // separator, "..", a drive) would reach files outside the project's folder.
  if (!bIsPlainName(sDesignName)) return CString();
  return sCombinePath(Doc().sGetKbiDir(), sDesignName + ".kbi");
}

void CDocDesignFiles::vReloadKbiData(const CString& sDesignName) {
  if (auto* pExchange = pDocService<CRDocExchangeServices>()) pExchange->vReloadKbiData(Doc(), sDesignName);
}

CString CDocDesignFiles::sGetCurrency() {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return CString();
  const CString path = pExchange->sGetGeneralKbiPath(Doc());
  if (path.IsEmpty()) return CString();
  return sGetIniString("General", "Currency", "", sNativePath(path).c_str()).Left(80);
}

// ---------------------------------------------------------------- macro text

void CDocDesignFiles::vExportMacroText(const CString& path) {
  CStdioFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) throw error;
  // The drawing objects write their line types through the current project
  // until they ask their own.
  if (auto* p = pDocService<CRDocWallServices>()) p->vWriteWallMacros(Doc(), file);
  if (auto* p = pDocService<CRDocRoofServices>()) p->vWriteRoofMacros(Doc(), file);
  if (auto* p = pDocService<CRDocAnnotationServices>()) p->vWriteTextMacros(Doc(), file);
  for (CRDrawingObList* pList : {&m_DrawObjs, &m_DrawObjs2})
    for (POSITION pos = pList->GetHeadPosition(); pos;)
      if (const auto* pObj = dynamic_cast<const CRObject*>(pList->GetNext(pos))) pObj->vWriteMacro(file);
  file.Close();
}
