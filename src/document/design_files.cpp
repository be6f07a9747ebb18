// The files beside a project that the document reads by name: the design-code
// and language settings files, the design program's input files and its
// general file.

#include "document/doc_hooks.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"
#include "model/object.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/stdio_file.h"
#include "util/pathutil.h"

namespace {

CString sDesignCodeName(int nCode) {
  const auto pfn = CRDocHooks::Get().pfnCodeName;
  return pfn ? pfn(nCode) : CString();
}

}  // namespace

CString CVogDoc::sGetCodeFilePath() const {
  // The settings folder ends with its separator; a package's unpack folder too.
  return sGetSettingsDir() + "code_" + sDesignCodeName(m_nDesignCode) + ".int";
}

CString CVogDoc::sGetLanguageFilePath() const {
  const auto pfn = CRDocSeams::Get().pfnPrintLanguage;
  return sGetSettingsDir() + "lang_" + (pfn ? pfn() : CString()) + ".int";
}

void CVogDoc::vSetDesignCode(int nCode) {
  const int nOld = m_nDesignCode;
  m_nDesignCode = static_cast<short>(nCode);
  if (nOld == nCode) return;
  if (const auto pfn = CRDocSeams::Get().pfnReloadLoadAreaLoads) pfn(*this);
}

CString CVogDoc::sGetKbiPath(const CString& sDesignName) const {
  return sCombinePath(sGetKbiDir(), sDesignName + ".kbi");
}

void CVogDoc::vReloadKbiData(const CString& sDesignName) {
  if (const auto pfn = CRDocSeams::Get().pfnReloadKbiData) pfn(*this, sDesignName);
}

CString CVogDoc::sGetCurrency() {
  const auto pfn = CRDocSeams::Get().pfnGeneralKbiPath;
  if (!pfn) return CString();
  const CString path = pfn(*this);
  if (path.IsEmpty()) return CString();
  return sGetIniString("General", "Currency", "", sNativePath(path).c_str()).Left(80);
}

// ---------------------------------------------------------------- macro text

void CVogDoc::vExportMacroText(const CString& path) {
  CStdioFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) throw error;
  const CRCurrentDocScope scope(this);
  const CRDocSeams& s = CRDocSeams::Get();
  if (s.pfnWriteWallMacros) s.pfnWriteWallMacros(*this, file);
  if (s.pfnWriteRoofMacros) s.pfnWriteRoofMacros(*this, file);
  if (s.pfnWriteTextMacros) s.pfnWriteTextMacros(*this, file);
  for (CRDrawingObList* pList : {&m_DrawObjs, &m_DrawObjs2})
    for (POSITION pos = pList->GetHeadPosition(); pos;)
      if (const auto* pObj = dynamic_cast<const CRObject*>(pList->GetNext(pos))) pObj->vWriteMacro(file);
  file.Close();
}
