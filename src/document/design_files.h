#pragma once

#include "document/doc_state.h"

// A part of the project document (document/vogdoc.h): design-code, language and design-program files, and the
// macro-text export. The bodies are in document/design_files.cpp.
class CDocDesignFiles : public virtual CDocState {
 public:
  // ---- Design-code, language and design-program files of the project.
  CString sGetCodeFilePath() const;
  CString sGetLanguageFilePath() const;
  // Sets the design code; a new code makes the load areas read their loads again.
  void vSetDesignCode(int nCode);
  CString sGetKbiPath(const CString& sDesignName) const;
  void vReloadKbiData(const CString& sDesignName);
  // [General] "Currency" of the design program's general file; empty without one.
  CString sGetCurrency();

  // The project as macro text (".vgi"): wall types, walls, roof planes, texts
  // and the drawing objects of both lists; a file that cannot be created
  // raises CFileException.
  void vExportMacroText(const CString& path);

 protected:
  CDocDesignFiles() = default;
  ~CDocDesignFiles() = default;
};
