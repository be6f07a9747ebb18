#include "wiring/program/install_macro.h"

#include "app/macro_shell.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/design_files.h"
#include "services/macro/macro_services.h"
#include "services/project/project_notes.h"
#include "truss/truss.h"

namespace {

// The macro runs' marks come from the project's truss-mark formats.
class CRMarksForMacros final : public CRMacroMarkServices {
 public:
  CString sMakeMark(CVogDoc& doc, const CRTrussKind& kind, const CObArray& trusses) override {
    CRFormats* pFormats = doc.pGetFormats();
    if (!pFormats) return CString();
    CRTrussAr among;
    among.Append(trusses);
    CString sMark;
    pFormats->sMakeMark(pFormats->nGetTypeIndex(kind.nGetMain(), kind.nGetSub()), among, sMark, &doc);
    among.RemoveAll();
    return sMark;
  }
  CString sMakeMarkInDoc(CVogDoc& doc, const CRTrussKind& kind) override {
    return doc.pGetTrussAr() ? sMakeMark(doc, kind, *doc.pGetTrussAr()) : CString();
  }
  int nGetGroupSize(CVogDoc& doc, int nGroup) override {
    CRFormats* pFormats = doc.pGetFormats();
    return pFormats && nGroup >= 0 && nGroup < CRFormats::kGroups ? pFormats->nGetGroupSize(static_cast<short>(nGroup))
                                                                  : 0;
  }
  void vSetFormat(CVogDoc& doc, int nGroup, int nIndex, const CString& sFormat) override {
    if (CRFormats* pFormats = pFormatsFor(doc, nGroup, nIndex))
      pFormats->vSetPattern(static_cast<short>(nGroup), static_cast<short>(nIndex), sFormat);
  }
  // The second format is the text a type's numbering starts from.
  void vSetSecondFormat(CVogDoc& doc, int nGroup, int nIndex, const CString& sFormat) override {
    CRFormats* pFormats = pFormatsFor(doc, nGroup, nIndex);
    if (pFormats && nIndex < pFormats->nGetGroupSize(static_cast<short>(nGroup)))
      pFormats->vSetStart(static_cast<short>(nGroup), static_cast<short>(nIndex), sFormat);
  }
  int nAttachEnds(CVogDoc&, CObArray& trusses, CObject* pTruss) override {
    auto* t = dynamic_cast<CRTruss*>(pTruss);
    return t ? t->nAttachEnds(trusses) : 0;
  }
  void vDeleteTrussFiles(CVogDoc& doc, const CObArray& trusses) override { ::vDeleteTrussFiles(doc, trusses); }

 private:
  // The formats when the entry is one to set or the next free one.
  static CRFormats* pFormatsFor(CVogDoc& doc, int nGroup, int nIndex) {
    CRFormats* pFormats = doc.pGetFormats();
    if (!pFormats || nGroup < 0 || nGroup >= CRFormats::kGroups || nIndex < 0) return nullptr;
    return nIndex <= pFormats->nGetGroupSize(static_cast<short>(nGroup)) ? pFormats : nullptr;
  }
};

// "NoteTitle" of a job-data line: the predefined note of that title, from
// the user's notes file first, then the supplied one.
class CRNotesForMacros final : public CRMacroNoteServices {
 public:
  bool bAddPredefinedNote(CVogDoc& doc, const CString& sTitle) override {
    CRNotesAr* pNotes = doc.pGetNotesAr();
    CRNotes note;
    if (!pNotes || !bFindPredefinedNote(sTitle, note, doc.sGetNotes2File(), doc.sGetNotesFile())) return false;
    pNotes->Add(note);
    return true;
  }
};

template <class I>
CRServiceState State(const char* pszAwaits) {
  return ServiceState<I>(pszAwaits);
}

}  // namespace

void vInstallMacroServices() {
  static CRAppMacroShell s_shell;
  TRService<CRMacroShellServices>::Set(&s_shell);
  static CRMarksForMacros s_marks;
  TRService<CRMacroMarkServices>::Set(&s_marks);
  static CRNotesForMacros s_notes;
  TRService<CRMacroNoteServices>::Set(&s_notes);
}

std::vector<CRServiceState> MacroServiceStates() {
  return {
      State<CRMacroShellServices>(nullptr),
      State<CRMacroMarkServices>(nullptr),
      State<CRMacroNoteServices>(nullptr),
      State<CRMacroDesignDataServices>(CRMacroDesignDataServices::kAwaits),
      State<CRMacroProjectDataServices>(CRMacroProjectDataServices::kAwaits),
      State<CRMacroTrussMacroServices>(CRMacroTrussMacroServices::kAwaits),
  };
}
