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

CString CVogDoc::sGetCodeFilePath() const {
  // The settings folder ends with its separator; a package's unpack folder too.
  return sGetSettingsDir() + "code_" + sDocCodeName(m_nDesignCode) + ".int";
}

CString CVogDoc::sGetLanguageFilePath() const {
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  return sGetSettingsDir() + "lang_" + (pPrint ? pPrint->sGetPrintLanguage(*this) : CString()) + ".int";
}

void CVogDoc::vSetDesignCode(int nCode) {
  const int nOld = m_nDesignCode;
  m_nDesignCode = static_cast<short>(nCode);
  if (nOld == nCode) return;
  if (auto* pLoads = pDocService<CRDocLoadServices>()) pLoads->vReloadLoadAreaLoads(*this);
}

CString CVogDoc::sGetKbiPath(const CString& sDesignName) const {
  return sCombinePath(sGetKbiDir(), sDesignName + ".kbi");
}

void CVogDoc::vReloadKbiData(const CString& sDesignName) {
  if (auto* pExchange = pDocService<CRDocExchangeServices>()) pExchange->vReloadKbiData(*this, sDesignName);
}

CString CVogDoc::sGetCurrency() {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return CString();
  const CString path = pExchange->sGetGeneralKbiPath(*this);
  if (path.IsEmpty()) return CString();
  return sGetIniString("General", "Currency", "", sNativePath(path).c_str()).Left(80);
}

// ---------------------------------------------------------------- macro text

void CVogDoc::vExportMacroText(const CString& path) {
  CStdioFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) throw error;
  const CRCurrentDocScope scope(this);
  if (auto* p = pDocService<CRDocWallServices>()) p->vWriteWallMacros(*this, file);
  if (auto* p = pDocService<CRDocRoofServices>()) p->vWriteRoofMacros(*this, file);
  if (auto* p = pDocService<CRDocAnnotationServices>()) p->vWriteTextMacros(*this, file);
  for (CRDrawingObList* pList : {&m_DrawObjs, &m_DrawObjs2})
    for (POSITION pos = pList->GetHeadPosition(); pos;)
      if (const auto* pObj = dynamic_cast<const CRObject*>(pList->GetNext(pos))) pObj->vWriteMacro(file);
  file.Close();
}
