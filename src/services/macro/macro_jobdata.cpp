// The keyword SET: one item of the project's job data (project texts,
// numbered common settings, loads, bracing, timber, mark formats, notes,
// printing types and separate pieces) per line, changed in the project at once.
#include <climits>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "roof/plane_macro.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_syntax.h"
#include "walls/macro_manager.h"

namespace {

// One row maps an item name to a number whose meaning depends on the table. Equal numbers in
// different tables are unrelated: 24 is HIPREFERENCE among the 16-bit settings and HIPMONOLIMIT
// among the real ones.
struct CRNamedSetting {
  const char* pszItem;
  int nSetting;
};

// 16-bit common settings, the value read as an integer.
constexpr CRNamedSetting kShortSettings[] = {
    {"ROOFQTY", 155},
    {"ALTITUDE", 179},
    {"SERVICECLASS", 15},
    {"SAFETYCLASS", 16},
    {"BUILDINGCATEGORY", 205},
    {"LinkMatching", 100},
    {"LOCALFILES", 227},
    {"FAMILY", 58},
    {"ATTIC", 147},
    {"Stubbed", 74},
    {"OVERHANGTYPE", 124},
    {"HEELTYPE", 163},
    {"ROOMSIZEACTIVE", 146},
    {"SPLICEMETHOD", 180},
    {"SPLICETYPE", 212},
    {"VALLEYREFERENCE", 28},
    {"VALLEYTYPE", 29},
    {"VALLEYTYPECHAMFER", 64},
    {"VALLEYAUTOWEB", 110},
    {"HIPREFERENCE", 24},
    {"HIPPERPENDICULAR", 240},
    {"HIPTYPE", 25},
    {"HIPCUTLENGTH", 36},
    {"HIPCUTLENGTHSHORT2PLY", 62},
    {"HIPREVERSEWEBS", 150},
    {"StubSupportType", 126},
    {"StubCutLength", 97},
    {"RaisedTieReduction", 234},
    {"RaisedTieSupportType", 235},
    {"LooseTimberTimesRoof", 175},
    {"HIPMONOFLYINGRAFTER", 55},
    {"HIPMONOFLYINGRAFTERSQUARECUT", 251},
    {"HipMonoCutLengthTCSingle", 31},
    {"HipMonoCutLengthTCDouble", 32},
    {"HipMonoCutLengthBCSingle", 39},
    {"HipMonoCutLengthBCDouble", 40},
    {"HipMonoCutLengthOvhSingle", 153},
    {"HipMonoCutLengthOvhDouble", 154},
    {"HipMonoNoWedge", 181},
    {"HipDiagonalCutHeight", 37},
    {"InfillCutLength", 145},
};

// Real common settings.
constexpr CRNamedSetting kRealSettings[] = {
    {"ROOFZLEVEL", 8},
    {"TRUSSCENTRE", 9},
    {"WIDTH_TRUSS", 10},
    {"SNOW", 13},
    {"WIND", 14},
    {"HIPDIMENSION", 18},
    {"BOARDING", 20},
    {"VALLEYTYPEDIMENSION", 22},
    {"HIPMONOLIMIT", 24},
    {"HIPMONOHORN", 25},
    {"WIDTH_INFILL", 28},
    {"HIPTYPEDIMENSION", 32},
    {"StubHornToWall", 46},
    {"StubHornToGirder", 47},
    {"VALLEYAUTOWEBSPACING", 53},
    {"CEILINGLEVEL", 60},
    {"ROOMWIDTH", 62},
    {"ROOMHEIGHT", 63},
    {"CEILINGPITCH", 70},
    {"ROOMSTRUT", 72},
    {"OVERHANGTYPEDIM", 74},
    {"RaisedTieReductionTolerance", 80},
    {"RaisedWedgeLength", 81},
    {"WallPanelHeight", 88},
    {"WallPanelStudSpacing", 91},
    {"PLATETOLERANCE", 139},
};

// The truss spacing among them.
constexpr int kRealTrussSpacing = 9;

// Project texts by item.
constexpr CRNamedSetting kTexts[] = {
    {"TEXT1", 0}, {"TEXT2", 1}, {"TEXT3", 2}, {"TEXT4", 3}, {"JOBNO", 4}, {"CODENO", 5},
};

// Records of the design data, by item and kind.
constexpr CRNamedSetting kDeadLoads[] = {{"DEAD_ROOF", 0}, {"DEAD_CEILING", 1}, {"DEAD_WALL", 2}};
// The kinds of live loads start at 1, those of dead loads at 0.
constexpr CRNamedSetting kLiveLoads[] = {{"LIVE_1", 1}, {"LIVE_FREE_1", 2}, {"LIVE_2", 3}, {"LIVE_FREE_2", 4}};
// Codes and distances share the kinds 0 to 3, so BRACING_CODE_CEILING and BRACING_DIST_CEILING
// both use 1. They are kept apart by the service call: integers through vSetBracingValue, reals
// through vSetBracingReal. BRACING_QTY_WALL is read as a real as well.
constexpr CRNamedSetting kBracingCodes[] = {{"BRACING_CODE_ROOF", 0},
                                            {"BRACING_CODE_CEILING", 1},
                                            {"BRACING_CODE_WALL", 2},
                                            {"BRACING_CODE_ROOF_HORIZONTAL", 3}};
constexpr CRNamedSetting kBracingReals[] = {{"BRACING_DIST_ROOF", 0},
                                            {"BRACING_DIST_CEILING", 1},
                                            {"BRACING_QTY_WALL", 2},
                                            {"BRACING_DIST_ROOF_HORIZONTAL", 3}};
constexpr CRNamedSetting kDimensions[] = {{"DIM_TC", 0},  {"DIM_TCH", 1},  {"DIM_BC", 2},    {"DIM_EV", 3},
                                          {"DIM_BCG", 4}, {"DIM_WEB", 30}, {"DIM_WP2T", 39}, {"DIM_WP2B", 40}};
// The same kinds as in kDimensions, so DIM_WEB and GRADE_WEB both use 30. DIM_WP2T and DIM_WP2B
// have no grade item.
constexpr CRNamedSetting kGrades[] = {{"GRADE_TC", 0}, {"GRADE_TCH", 1}, {"GRADE_BC", 2},
                                      {"GRADE_EV", 3}, {"GRADE_BCG", 4}, {"GRADE_WEB", 30}};

// The mark-format groups of the project.
constexpr int kLastMarkGroup = 12;

// Takes the table's length from its type, so a row can be added without changing a count. Names
// match in any case, the first match wins, and null means the item is not in this table.
template <size_t N>
const CRNamedSetting* pFind(const CRNamedSetting (&table)[N], const CString& sItem) {
  for (const CRNamedSetting& s : table)
    if (sItem.CompareNoCase(s.pszItem) == 0) return &s;
  return nullptr;
}

int nValueInt(const CString& sValue) { return nWholeInt(sValue); }

double dValueReal(const CString& sValue) { return dWholeReal(sValue); }

// A value beyond 16 bits is cut, not refused: 70000 becomes 4464.
short nValueShort(const CString& sValue) {
  // As a 16-bit setting stores it: the low 16 bits.
  return nCutTo16Bits(nValueInt(sValue), "the value");
}

// Every match of a placeholder, found without regard to case, replaced.
CString sReplaceAnyCase(const CString& sText, const char* pszWhat, const CString& sWith) {
  // Positions are found in a lower-case copy and the pieces are cut from the original, so the rest
  // of the text keeps its case. The placeholder must be given in lower case or it is never found,
  // and it must not be empty or the loop would not advance.
  CString sLower = sText;
  sLower.MakeLower();
  const std::string what(pszWhat);
  std::string out;
  const std::string& s = sText.str();
  const std::string& l = sLower.str();
  size_t n = 0;
  while (n < s.size()) {
    const size_t at = l.find(what, n);
    if (at == std::string::npos) break;
    out += s.substr(n, at - n);
    out += sWith.str();
    // The search goes on behind the placeholder, so inserted text is not searched again in the
    // same call. "T-<JOB>-1" with "House" finds the match at 2, continues at 7 and gives
    // "T-House-1".
    n = at + what.size();
  }
  out += s.substr(std::min(n, s.size()));
  return CString(out);
}

// The run of digits the text ends with.
CString sTrailingDigits(const CString& sText) {
  // "House 042" gives "042" with its leading zero; a name that ends in another character gives an
  // empty text.
  const std::string& s = sText.str();
  size_t n = s.size();
  while (n > 0 && s[n - 1] >= '0' && s[n - 1] <= '9') --n;
  return CString(s.substr(n));
}

// The paper code of the language's paper number; 0 for none.
int nPaperOfNumber(int n) {
  // The numbers 1 to 9 are looked up, so 1 gives 66 and 4 gives -1. Any other number is returned
  // unchanged.
  static const int kCodes[] = {66, 8, 9, -1, -2, -3, -4, -5, -6};
  return n >= 1 && n <= 9 ? kCodes[n - 1] : n;
}

}  // namespace

double CRMacroReader::dTimberDepth(int nKind) {
  // The design data come from a service that may not be registered. Callers must then cope with a
  // depth of 0, as only a warning is given.
  if (auto* pData = TRService<CRMacroDesignDataServices>::Get()) return pData->nGetDimensionValue(*m_pDoc, nKind);
  vWarn("the project's timber dimensions are not part of this program yet; a depth of 0 is taken");
  return 0.0;
}

// The item is looked for in one table or name after another, and each branch that handles it
// returns. An item that reaches the end is unknown and raises an error, whereas a known item that
// cannot be stored only gives a warning. A new item therefore has to be handled before the final
// throw.
void CRMacroReader::vSetJobData(const CString& sArgs) {
  CString sItem;
  CString sValue;
  vSplitKeyword(sArgs, sItem, sValue);
  if (sItem.IsEmpty()) throw CRMacroLineError("\"SET\" names no item");
  CVogDoc& doc = *m_pDoc;
  // It returns nothing, so the branches below can warn and leave in one statement.
  const auto vMissing = [&](const char* pszWhat) {
    vWarn("SET " + sItem + ": " + pszWhat + " are not part of this program yet; the value is not kept");
  };

  if (const CRNamedSetting* p = pFind(kTexts, sItem)) {
    doc.vSetProjectText(p->nSetting, sValue);
    return;
  }
  if (sItem.CompareNoCase("DRAWNO") == 0) {
    const CString sName = doc.sGetProjectName();
    // "<job>" does not match within "<job#>", because the character after "job" differs, so the
    // first replacement leaves the second placeholder alone. For a project called "House 042",
    // "D-<job#>" becomes "D-042".
    CString sText = sReplaceAnyCase(sValue, "<job>", sName);
    sText = sReplaceAnyCase(sText, "<job#>", sTrailingDigits(sName));
    doc.vSetProjectText(6, sText);
    return;
  }
  if (const CRNamedSetting* p = pFind(kShortSettings, sItem)) {
    doc.vSetCommonShort(p->nSetting, nValueShort(sValue));
    return;
  }
  if (sItem.CompareNoCase("FIXEDZ") == 0) {
    doc.vSetCommonShort(kCommonShortFixedHeight, nValueShort(sValue) != 0 ? 1 : 0);
    return;
  }
  if (sItem.CompareNoCase("PRODSET") == 0) {
    const short n = nValueShort(sValue);
    doc.vSetCommonShort(kCommonShortGroupsInUse, n != 0 ? 1 : 0);
    // The group count never falls below 2: the values 0, 1 and negative ones store 2, while 5
    // stores 5. Any value other than 0 switches the groups on.
    doc.vSetCommonShort(kCommonShortGroupCount, n > 1 ? n : 2);
    return;
  }
  if (sItem.CompareNoCase("CLIENTFILESNUMBER") == 0) {
    doc.vSetCommonShort(kCommonShortClientConfig, nValueShort(sValue));
    // The configuration number is stored together with the switch that turns it on.
    // CLIENTFILESNAME ends in the same two settings after looking the number up by name.
    doc.vSetCommonShort(kCommonShortConfigOn, 1);
    return;
  }
  if (sItem.CompareNoCase("PITCH") == 0) {
    const double dPitch = dValueReal(sValue);
    doc.vSetCommonDouble(kCommonRealRoofPitch, dPitch);
    // The pitch goes to the roof-plane macros as well as to the common setting. This second step
    // is why PITCH has a branch of its own and no row in kRealSettings.
    CRPlaneMacroValues::vSetPitchOfAll(&doc, dPitch);
    return;
  }
  if (const CRNamedSetting* p = pFind(kRealSettings, sItem)) {
    const double dValue = dValueReal(sValue);
    doc.vSetCommonDouble(p->nSetting, dValue);
    // A new truss spacing goes to the truss macros' own values too.
    if (p->nSetting == kRealTrussSpacing)
      if (CRMacroManager* pManager = pGetMacroManager()) pManager->vSetMacroReal(&doc, dValue);
    return;
  }
  if (sItem.CompareNoCase("WallPanelOpeningLevels") == 0) {
    // Only a list sets them: a value without a comma sets none.
    if (sValue.Find(',') < 0) {
      vWarn("SET WallPanelOpeningLevels: a single value sets no level");
      return;
    }
    const CRMacroArgs args(sValue);
    // A first pass reads the values without storing them, so a bad number raises its error before
    // any level is changed. At most five are used, for the real settings 100 to 104: "2100,900"
    // sets 100 and 101 and leaves the rest as they were.
    for (int i = 0; i < args.nCount() && i < 5; ++i) args.dReal(i);
    for (int i = 0; i < args.nCount() && i < 5; ++i) doc.vSetCommonDouble(100 + i, args.dReal(i));
    return;
  }

  auto* pData = TRService<CRMacroDesignDataServices>::Get();
  // The result tells whether the item belongs to the table, not whether its value was stored. The
  // search therefore ends at the matching table even when the service is missing and only a
  // warning was given.
  const auto bDesign = [&](const auto& table, auto fnSet) {
    const CRNamedSetting* p = pFind(table, sItem);
    if (!p) return false;
    fnSet(p->nSetting);
    return true;
  };
  if (bDesign(kDeadLoads, [&](int k) {
        // The value is read before the service is tested, so an unreadable number is reported even
        // when there is nowhere to store it. The number branches below follow the same order.
        const double d = dValueReal(sValue);
        pData ? pData->vSetDeadLoad(doc, k, d) : vMissing("dead loads");
      }))
    return;
  if (bDesign(kLiveLoads, [&](int k) {
        const double d = dValueReal(sValue);
        pData ? pData->vSetLiveLoad(doc, k, d) : vMissing("live loads");
      }))
    return;
  if (bDesign(kBracingCodes, [&](int k) {
        const int n = nValueInt(sValue);
        pData ? pData->vSetBracingValue(doc, k, n) : vMissing("bracing records");
      }))
    return;
  if (bDesign(kBracingReals, [&](int k) {
        const double d = dValueReal(sValue);
        pData ? pData->vSetBracingReal(doc, k, d) : vMissing("bracing records");
      }))
    return;
  if (bDesign(kDimensions, [&](int k) {
        const int n = nValueInt(sValue);
        pData ? pData->vSetDimensionValue(doc, k, n) : vMissing("timber dimensions");
      }))
    return;
  if (bDesign(kGrades, [&](int k) { pData ? pData->vSetDimensionGrade(doc, k, sValue) : vMissing("timber grades"); }))
    return;

  if (sItem.CompareNoCase("TRUSSMARK") == 0) {
    const CRMacroArgs args(sValue);
    args.vExpectCount(3, 4);
    const int nGroup = args.nInt(0);
    const int nIndex = args.nInt(1);
    // A group outside 0 to 12 is only warned about. It is checked first because the size query
    // below passes the group on to the service.
    if (nGroup < 0 || nGroup > kLastMarkGroup) {
      vWarn(CString::Formatted("SET TRUSSMARK: there is no mark-format group %d", nGroup));
      return;
    }
    auto* pMarks = TRService<CRMacroMarkServices>::Get();
    if (!pMarks) return vMissing("truss-mark formats");
    if (nIndex < 0 || pMarks->nGetGroupSize(doc, nGroup) < nIndex) {
      vWarn(CString::Formatted("SET TRUSSMARK: group %d has no entry %d to set", nGroup, nIndex));
      return;
    }
    pMarks->vSetFormat(doc, nGroup, nIndex, args.sAt(2));
    // Without a fourth argument the second format is not touched.
    if (args.nCount() == 4) pMarks->vSetSecondFormat(doc, nGroup, nIndex, args.sAt(3));
    return;
  }

  // May be null. Each branch that needs it checks for itself, so the items that do without it
  // still work.
  auto* pProject = TRService<CRMacroProjectDataServices>::Get();
  if (sItem.CompareNoCase("ARCHIVE") == 0) {
    if (!pProject) return vMissing("archived wall types");
    if (!pProject->bTakeArchivedWallTypes(doc, sValue)) vWarn("SET ARCHIVE: no wall types are archived as " + sValue);
    return;
  }
  if (sItem.CompareNoCase("NoteTitle") == 0) {
    auto* pNotes = TRService<CRMacroNoteServices>::Get();
    if (!pNotes) return vMissing("project notes");
    if (!pNotes->bAddPredefinedNote(doc, sValue)) vWarn("SET NoteTitle: no predefined note is called " + sValue);
    return;
  }
  if (sItem.CompareNoCase("CLIENTFILESNAME") == 0) {
    if (!pProject) return vMissing("client-file configurations");
    const int n = pProject->nFindClientFiles(doc, sValue);
    if (n < 0) {
      vWarn("SET CLIENTFILESNAME: no client-file configuration is called " + sValue);
      return;
    }
    doc.vSetCommonShort(kCommonShortClientConfig, n);
    doc.vSetCommonShort(kCommonShortConfigOn, 1);
    return;
  }
  if (sItem.CompareNoCase("LooseTimber") == 0) {
    const CRMacroArgs args(sValue);
    args.vExpectCount(7, 7);
    // All numbers are read before the piece is added, so a bad one raises its error without
    // leaving a partial piece in the project.
    const int anValues[2] = {args.nInt(0), args.nInt(1)};
    const double adValues[4] = {args.dReal(2), args.dReal(3), args.dReal(4), args.dReal(5)};
    if (!pProject) return vMissing("separate pieces");
    pProject->vAddSeparatePiece(doc, anValues, adValues, args.sAt(6));
    return;
  }
  if (sItem.CompareNoCase("PrintWizard") == 0) {
    const CRMacroArgs args(sValue);
    args.vExpectCount(4, 6);
    const int nType = args.nInt(0);
    const int nPrint = args.nInt(1);
    const int nPdf = args.nInt(2);
    const int nCopies = args.nInt(3);
    // Papers left out count as 0 here; the argument count is tested again below, so a missing
    // value does not overwrite the stored one.
    const int nPaper = args.nCount() >= 5 ? args.nInt(4) : 0;
    const int nSecond = args.nCount() >= 6 ? args.nInt(5) : 0;
    if (nType < 1 || nType > 9) {
      vWarn(CString::Formatted("SET PrintWizard: there is no printing type %d", nType));
      return;
    }
    if (!pProject) return vMissing("printing types");
    CRMacroProjectDataServices::CRPrintRow row;
    // The present row is read first and then changed, because the line may leave out the papers or
    // name one the type does not accept. Those fields go back as they were read.
    pProject->bGetPrintRow(doc, nType, row);
    row.bPrint = nPrint != 0;
    row.bPdf = nPdf != 0;
    row.nCopies = nCutTo16Bits(nCopies, "the copies");
    // Type 7 takes no paper, types 1 to 3 take only papers 1 to 3, and the others take any
    // positive number. Type 2 with paper 2 stores code 8, type 2 with paper 4 keeps its paper, and
    // type 5 with paper 4 stores -1.
    if (args.nCount() >= 5 && nType != 7 && nPaper > 0 && (nType > 3 || nPaper <= 3))
      row.nPaper = nPaperOfNumber(nPaper);
    // Types 4 to 7 take no second paper. For the others it is stored as given, 0 included, without
    // the translation by nPaperOfNumber.
    if (args.nCount() >= 6 && (nType < 4 || nType > 7)) row.nSecondPaper = nSecond;
    pProject->vSetPrintRow(doc, nType, row);
    return;
  }
  throw CRMacroLineError("\"SET\" knows no item \"" + sItem + "\"");
}
