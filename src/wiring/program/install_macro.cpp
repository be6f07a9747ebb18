#include "wiring/program/install_macro.h"

#include "app/macro_shell.h"
#include "dialogs/prefs/pref_type.h"
#include "dialogs/prefs/prog_pref.h"
#include "dialogs/records/pieces.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "marks/design_config.h"
#include "marks/design_files.h"
#include "printing/records/print_records.h"
#include "services/macro/macro_services.h"
#include "services/project/project_notes.h"
#include "truss/truss.h"
#include "walls/wall_type.h"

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

// The macro's job data sets the project's dead and live loads, bracing
// records and timber dimensions; a chord depth set on a truss moves the
// second size of its dimension set along.
class CRDesignDataForMacros final : public CRMacroDesignDataServices {
 public:
  void vSetDeadLoad(CVogDoc& doc, int nKind, double dValue) override {
    if (CRDeadLoad* p = doc.pGetDeadLoad()) p->vSetValue(nKind, dValue);
  }
  void vSetLiveLoad(CVogDoc& doc, int nKind, double dValue) override {
    if (CRLiveLoad* p = doc.pGetLiveLoad()) p->vSetValue(nKind, dValue);
  }
  void vSetBracingValue(CVogDoc& doc, int nKind, int nValue) override {
    if (CRBracing* p = doc.pGetBracing()) p->vSetValue(nKind, nValue);
  }
  void vSetBracingReal(CVogDoc& doc, int nKind, double dValue) override {
    if (CRBracing* p = doc.pGetBracing()) p->vSetReal(nKind, dValue);
  }
  void vSetDimensionValue(CVogDoc& doc, int nKind, int nValue) override {
    if (CRDimensions* p = doc.pGetDimensions()) p->vSetValue(nKind, nValue);
  }
  // The grade of a member kind is the text its dimension record gives the design program.
  void vSetDimensionGrade(CVogDoc& doc, int nKind, const CString& sGrade) override {
    if (CRDimensions* p = doc.pGetDimensions()) p->vSetText2(nKind, sGrade);
  }
  int nGetDimensionValue(CVogDoc& doc, int nKind) override {
    const CRDimensions* p = doc.pGetDimensions();
    return p ? p->nGetValue(nKind) : 0;
  }
  // The second size is extra B of the kind's record, kept when the set gives extra B.
  bool bGetSecondSize(CObject& truss, int nKind, int& nSize) override {
    const CRDimensions* p = pDimensionsOf(truss);
    const CRDimData* r = p && p->m_bExtraBFlag ? p->pFindKind(nKind) : nullptr;
    if (!r) return false;
    nSize = r->m_nExtraB;
    return true;
  }
  void vSetSecondSize(CObject& truss, int nKind, int nSize) override {
    if (CRDimensions* p = pDimensionsOf(truss)) p->vSetExtraB(nKind, nSize);
  }

 private:
  static CRDimensions* pDimensionsOf(CObject& o) {
    auto* t = dynamic_cast<CRTruss*>(&o);
    return t ? t->m_Dimensions.pAs<CRDimensions>() : nullptr;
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

// Job-data lines of separate pieces, printing types, archived wall types and
// client files.
class CRProjectDataForMacros final : public CRMacroProjectDataServices {
 public:
  // The two integers are the kind and the count, the reals the four
  // measures, the text the piece's name.
  void vAddSeparatePiece(CVogDoc& doc, const int anValues[2], const double adValues[4], const CString& s) override {
    CRPieceAr* pPieces = doc.pGetPieceAr();
    if (!pPieces) return;
    auto* pPiece = new CRSepPiece;
    pPiece->m_nKind = static_cast<short>(anValues[0]);
    pPiece->m_nCount = static_cast<short>(anValues[1]);
    pPiece->m_dValue1 = adValues[0];
    pPiece->m_dValue2 = adValues[1];
    pPiece->m_dValue3 = adValues[2];
    pPiece->m_dValue4 = adValues[3];
    pPiece->m_sName = s;
    pPieces->Add(pPiece);
    doc.vSetChanged();
  }
  // The type's row, or a new row's values when the type has none yet.
  bool bGetPrintRow(CVogDoc& doc, int nType, CRPrintRow& row) override {
    row = CRPrintRow();
    CRPrintingTypeAr* pTypes = doc.pGetPrintingTypeAr();
    if (!pTypes) return false;
    const int i = pTypes->nFind(nType);
    if (i < 0) return true;
    const CRPrintingType& t = (*pTypes)[i];
    row.bPrint = t.m_bPaper;
    row.bPdf = t.m_bPdf;
    row.nCopies = t.m_nCopies;
    row.nPaper = t.m_nPaper;
    row.nSecondPaper = t.m_nOrientation;
    row.dScale = t.m_dScale;
    return true;
  }
  void vSetPrintRow(CVogDoc& doc, int nType, const CRPrintRow& row) override {
    CRPrintingTypeAr* pTypes = doc.pGetPrintingTypeAr();
    if (!pTypes) return;
    CRPrintingType t;
    t.m_nType = nType;
    t.m_bPaper = row.bPrint;
    t.m_bPdf = row.bPdf;
    t.m_nCopies = static_cast<short>(row.nCopies);
    t.m_nPaper = static_cast<short>(row.nPaper);
    t.m_nOrientation = static_cast<short>(row.nSecondPaper);
    t.m_dScale = row.dScale;
    const int i = pTypes->nFind(nType);
    if (i >= 0)
      (*pTypes)[i] = t;
    else
      pTypes->Add(t);
    doc.vSetChanged();
  }
  bool bTakeArchivedWallTypes(CVogDoc& doc, const CString& sName) override {
    return bTakeWallTypeSet(doc, CRPrefType::sSetFile(), sName);
  }
  int nFindClientFiles(CVogDoc& doc, const CString& sName) override { return nFindClientConfig(doc, sName); }
};

// A macro file's truss-macro block names a truss macro of kind 122 by its
// place in the manager's list of them. The manager's routine that fills that
// list leaves it empty: no block names a macro, so none runs and none makes
// trusses.
class CRTrussMacrosForMacros final : public CRMacroTrussMacroServices {
 public:
  int nCountTrussMacros(CVogDoc&) override { return 0; }
  bool bRunTrussMacro(CVogDoc&, int, const CRCall&, const CGPoint&, CObArray&) override { return false; }
};

}  // namespace

bool bTakeWallTypeSet(CVogDoc& doc, const CString& sFile, const CString& sName) {
  std::vector<CRWallType*> read = CRPrefType::ReadSet(sFile, sName);
  if (read.empty()) return false;
  CRPrefWallTypeAr types;
  if (CRWallTypeAr* pOwn = doc.pGetWallTypeAr())
    for (int i = 0; i < pOwn->GetSize(); ++i) types.vAddCopy(pOwn->pGetAt(i));
  for (int i = types.GetSize() - 1; i >= 0; --i)
    if (types.bCanRemove(i, doc)) types.vRemoveAt(i);
  for (CRWallType* pRead : read) {
    CRWallType* pKept = nullptr;
    for (int i = 0; i < types.GetSize() && !pKept; ++i)
      if (types.pGetAt(i)->sGetName() == pRead->sGetName()) pKept = types.pGetAt(i);
    if (!pKept) {
      types.vAddNew(pRead);
      continue;
    }
    *pKept = *pRead;
    delete pRead;
  }
  types.vApply(doc);
  doc.vSetChanged();
  return true;
}

namespace {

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
  static CRDesignDataForMacros s_design;
  TRService<CRMacroDesignDataServices>::Set(&s_design);
  static CRNotesForMacros s_notes;
  TRService<CRMacroNoteServices>::Set(&s_notes);
  static CRProjectDataForMacros s_projectData;
  TRService<CRMacroProjectDataServices>::Set(&s_projectData);
  static CRTrussMacrosForMacros s_trussMacros;
  TRService<CRMacroTrussMacroServices>::Set(&s_trussMacros);
}

std::vector<CRServiceState> MacroServiceStates() {
  return {
      State<CRMacroShellServices>(nullptr),       State<CRMacroMarkServices>(nullptr),
      State<CRMacroDesignDataServices>(nullptr),  State<CRMacroNoteServices>(nullptr),
      State<CRMacroProjectDataServices>(nullptr), State<CRMacroTrussMacroServices>(nullptr),
  };
}
