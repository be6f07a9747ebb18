// Macro blocks for trusses: list trusses ("TrussStart"), placed trusses
// ("TrussLayoutStart"), calls of truss macros ("TrussMacroStart") and the
// program-wide chord depths ("TCDepth", "BCDepth").
#include <cmath>
#include <functional>
#include <map>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "loads/outer_support.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_syntax.h"
#include "services/macro/macro_truss.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Member kinds of the timber dimensions.
constexpr int kTopChord = 0;
constexpr int kBottomChord = 2;

// The type code every truss a truss macro made takes.
constexpr int kMacroTypeCode = 100;

// A pair a,b (or one number for both) into two members.
void vPair(const CString& sValue, double& a, double& b) { vParsePair(sValue, a, b); }
// Any number above 0 is a set flag, 0 or less a cleared one. "1" sets both ends, "0,1" the second
// end alone.
void vFlagPair(const CString& sValue, int& a, int& b) {
  double x = 0.0;
  double y = 0.0;
  vParsePair(sValue, x, y);
  a = x > 0.0 ? 1 : 0;
  b = y > 0.0 ? 1 : 0;
}

int nIntValue(const CString& sValue) { return nWholeInt(sValue); }

double dRealValue(const CString& sValue) { return dWholeReal(sValue); }

// The trusses of both of the document's lists followed by the run's own.
CObArray MarkScope(CVogDoc& doc, const std::vector<CRTruss*>& runTrusses) {
  // The run's trusses join the project only when they are placed, so they are added here;
  // otherwise a new mark could repeat one given earlier in the same run.
  CObArray all;
  if (CObArray* pAll = doc.pRefillAllTrusses()) all.Append(*pAll);
  for (CRTruss* p : runTrusses) all.Add(p);
  return all;
}

}  // namespace

// The second size is raised to the new depth when it would be smaller: with a depth of 95 a second
// size of 45 becomes 95, while 120 or 0 stays. Without the design-data service the depth alone is
// set.
void vSetTrussChordDepth(CRTruss& truss, int nKind, int nDepth, bool bSecondSize) {
  if (nDepth <= 0) return;
  truss.vSetDimensionValue(nKind, nDepth);
  if (!bSecondSize) return;
  auto* pData = TRService<CRMacroDesignDataServices>::Get();
  int nSecond = 0;
  if (pData && pData->bGetSecondSize(truss, nKind, nSecond) && nSecond > 0 && nSecond < nDepth)
    pData->vSetSecondSize(truss, nKind, nDepth);
}

void CRMacroReader::vSetChordDepth(const CString& sKeyword, int& nDepth) {
  // The value stands in the keyword itself, read as far as it goes
  // ("45mm" is 45); 0 or a value that is no positive number sets the depth
  // back to 0.
  nDepth = 0;
  // A keyword without ":=" gives an empty text, which reads as 0 with a note, so the depth ends at
  // 0.
  const int n = nWholeInt(sValueOf(sKeyword));
  if (n > 0) nDepth = n;
}

// ---------------------------------------------------------------- list trusses

void CRMacroReader::vReadBasicTruss(int nStartLine, CObArray& objects) {
  // The values are collected first and applied after the block, so the order of its lines does not
  // matter. Each flag records that a name was given; a truss member whose flag is unset keeps what
  // the constructor gave it. bEnded is not tested, since a block without its end line still makes
  // a truss from what was read.
  CRRunState& run = *m_pRun;
  // The last value of each name counts.
  struct CRValues {
    bool bQty = false, bType = false, bPitch = false;
    // The type starts at -1 because 0 is a valid type.
    int nQty = 0, nType = -1;
    double dSpan = 0.0, adPitch[2] = {0, 0};
    bool bOverhang = false, bHeel = false, bSupWidth = false, bCant = false, bStub = false, bHorn = false;
    double adOverhang[2] = {0, 0}, adHeel[2] = {0, 0}, adSupWidth[2] = {0, 0}, adCant[2] = {0, 0};
    double adStub[2] = {0, 0}, adHorn[2] = {0, 0};
    bool bReturnSpan = false;
    double dReturnSpan = 0.0;
    bool bLadder = false, bLadderValue = false;
    int nLadderCount = 0;
    double dLadderValue = 0.0;
    bool bOvhSup = false, bFrench = false, bExtBC = false;
    int anOvhSup[2] = {0, 0}, anFrench[2] = {0, 0}, anExtBC[2] = {0, 0};
    bool bQtySingle = false;
    int nQtySingle = 0;
    CString sMark;
    bool bBCPitch = false;
    double adBCPitch[2] = {0, 0};
    CString sSystemTruss;
  } v;
  bool bEnded = false;
  const auto lines =
      ReadBlock(nStartLine, "TrussStart", "TrussEnd", true, bEnded, "the truss is made from the lines it has");
  vEachBlockLine(lines, [&](const CRBlockLine& line) {
    CString sName;
    CString sValue;
    vSplitAssignment(line.sText, sName, sValue);
    // Refuses a line without ":=" and also one with nothing before it.
    if (sName.IsEmpty()) throw CRMacroLineError("a line of a \"TrussStart\" block is no name:=value");
    if (sName == "Qty") {
      v.nQty = nIntValue(sValue);
      v.bQty = true;
    } else if (sName == "Type") {
      v.nType = nIntValue(sValue);
      v.bType = true;
    } else if (sName == "Span") {
      v.dSpan = dRealValue(sValue);
    } else if (sName == "Pitch") {
      // A single number is the pitch of both sides: "30" gives 30 and 30, "30,45" gives 30 and 45.
      vPair(sValue, v.adPitch[0], v.adPitch[1]);
      v.bPitch = true;
    } else if (sName == "Overhang") {
      vPair(sValue, v.adOverhang[0], v.adOverhang[1]);
      v.bOverhang = true;
    } else if (sName == "HeelHeight") {
      vPair(sValue, v.adHeel[0], v.adHeel[1]);
      v.bHeel = true;
    } else if (sName == "SupWidth") {
      vPair(sValue, v.adSupWidth[0], v.adSupWidth[1]);
      v.bSupWidth = true;
    } else if (sName == "Cantilever") {
      vPair(sValue, v.adCant[0], v.adCant[1]);
      v.bCant = true;
    } else if (sName == "Stub") {
      vPair(sValue, v.adStub[0], v.adStub[1]);
      v.bStub = true;
    } else if (sName == "Horn") {
      vPair(sValue, v.adHorn[0], v.adHorn[1]);
      v.bHorn = true;
    } else if (sName == "ReturnSpan") {
      v.dReturnSpan = dRealValue(sValue);
      v.bReturnSpan = true;
    } else if (sName == "GableLadder") {
      const CRMacroArgs args(sValue);
      args.vExpectCount(1, 2);
      v.nLadderCount = args.nInt(0);
      v.bLadder = true;
      // Set anew by each such line: "2,600" followed by a line "3" leaves a count of 3 and no
      // value.
      v.bLadderValue = args.nCount() == 2;
      if (v.bLadderValue) v.dLadderValue = args.dReal(1);
    } else if (sName == "OverhangSup") {
      vFlagPair(sValue, v.anOvhSup[0], v.anOvhSup[1]);
      v.bOvhSup = true;
    } else if (sName == "FrenchHeel") {
      vFlagPair(sValue, v.anFrench[0], v.anFrench[1]);
      v.bFrench = true;
    } else if (sName == "ExtBC") {
      vFlagPair(sValue, v.anExtBC[0], v.anExtBC[1]);
      v.bExtBC = true;
    } else if (sName == "QtySingle") {
      v.nQtySingle = nIntValue(sValue);
      v.bQtySingle = true;
    } else if (sName == "TrussMark") {
      v.sMark = sValue;
    } else if (sName == "BCPitch") {
      vPair(sValue, v.adBCPitch[0], v.adBCPitch[1]);
      v.bBCPitch = true;
    } else if (sName == "SystemTruss") {
      v.sSystemTruss = sValue;
    } else {
      // Names there keep their case: "qty" is no name.
      throw CRMacroLineError("a \"TrussStart\" block knows no name \"" + sName + "\" (names there keep their case)");
    }
  });
  // Back to the block's first line, so that the warnings from here on name the block and not its
  // last line.
  run.nLine = nStartLine;
  // Checked before anything is created, so leaving here needs no cleanup. Text that is no number
  // has been read as 0 by now: a quantity of "abc" fails this test, a type of "abc" passes as type
  // 0. Of the two pitches the first alone must be above 0, and the span is not tested.
  if (!v.bQty || v.nQty <= 0 || !v.bType || v.nType < 0 || !v.bPitch || v.adPitch[0] <= 0.0) {
    vWarn("a \"TrussStart\" block without a quantity above 0, a type and a pitch above 0 makes no truss");
    return;
  }
  const short nMain = v.nType == 97 ? kMainTypeLadder : kMainTypeCommon;
  auto* pTruss = pMadeFor(m_pDoc, new CRBasicTruss(m_pDoc, CRTrussKind(nMain, 0)));
  // The same pointer goes into the output and into the run's list. The run's list is what
  // MarkScope reads, so the trusses made by earlier blocks count when a mark is chosen.
  objects.Add(pTruss);
  run.runTrusses.push_back(pTruss);
  pTruss->m_nQuantity = v.nQty;
  pTruss->m_nTypeCode = v.nType;
  pTruss->vSetLayer(m_nLayer);
  if (v.nType == 12) pTruss->m_nAttic = 1;
  pTruss->m_dSpan = v.dSpan;
  pTruss->m_dPitch[0] = v.adPitch[0];
  pTruss->m_dPitch[1] = v.adPitch[1];
  // Index 0 takes the first number of a pair and index 1 the second. Names the block did not give
  // are passed over, so a given 0 differs from a missing name.
  for (int e = 0; e < 2; ++e) {
    if (v.bOvhSup) pTruss->m_bOverhangSup[e] = v.anOvhSup[e];
    if (v.bFrench) pTruss->m_bFrenchHeel[e] = v.anFrench[e];
    if (v.bExtBC) pTruss->m_bExtBC[e] = v.anExtBC[e];
    if (v.bOverhang) pTruss->m_dOverhang[e] = v.adOverhang[e];
    if (v.bHeel) pTruss->m_dHeelHeight[e] = v.adHeel[e];
    if (v.bSupWidth) pTruss->m_dSupWidth[e] = v.adSupWidth[e];
    if (v.bCant) pTruss->m_dCant[e] = v.adCant[e];
    if (v.bStub) {
      pTruss->m_dStub[e] = v.adStub[e];
      // The flag follows the value per end: "0,300" stores both lengths but marks the second end
      // alone as stubbed.
      pTruss->m_bStub[e] = v.adStub[e] != 0.0;
    }
    if (v.bHorn) pTruss->m_dHorn[e] = v.adHorn[e];
    if (v.bBCPitch) pTruss->m_dPitchBC[e] = v.adBCPitch[e];
  }
  // The program-wide depths as they stand now, so the depth lines must come before the block in
  // the file. A depth of 0 leaves the truss's own dimension.
  vSetTrussChordDepth(*pTruss, kTopChord, s_nTCDepth, true);
  vSetTrussChordDepth(*pTruss, kBottomChord, s_nBCDepth, true);
  pTruss->m_sSystemTruss = v.sSystemTruss;
  if (v.bReturnSpan) {
    pTruss->m_dReturnSpan = v.dReturnSpan;
    // A return span above 0 turns the truss into a girder of two plies; 0 or less is stored
    // without that effect.
    if (v.dReturnSpan > 0.0) {
      pTruss->vSetGirder(true);
      pTruss->vSetPlies(2, false);
    }
  }
  if (v.bLadder) {
    pTruss->vSetLadder(true);
    pTruss->vSetLadderCount(v.nLadderCount);
    if (v.bLadderValue) {
      // The second number of the ladder line has two meanings: "2,600" is a count of 2 with a
      // depth of 600 on a ladder truss (type 97), and a ladder width of 600 on any other.
      if (nMain == kMainTypeLadder)
        pTruss->m_dDepth = v.dLadderValue;
      else
        pTruss->vSetLadderWidth(v.dLadderValue);
    }
  }
  auto* pMarks = TRService<CRMacroMarkServices>::Get();
  CString sMark = v.sMark;
  // A mark from the file is taken as it is. Without one the mark service makes it, and without the
  // service the truss goes on with an empty mark and a warning.
  if (sMark.IsEmpty()) {
    if (pMarks)
      sMark = pMarks->sMakeMark(*m_pDoc, pTruss->GetKind(), MarkScope(*m_pDoc, run.runTrusses));
    else
      vWarn("the list truss has no mark: the program has no truss-mark formats to make one");
  }
  // The mark must be on the truss before vDesignFiles runs, because the service called there looks
  // for files by mark.
  pTruss->iSetMark(sMark);
  // The files of the mark are dealt with before vReadKbi is called. Without the mark service that
  // first step is left out.
  const auto vDesignFiles = [&](CRTruss* p) {
    if (pMarks) {
      CObArray one;
      one.Add(p);
      pMarks->vDeleteTrussFiles(*m_pDoc, one);
    }
    p->vReadKbi(m_pDoc, true, 0);
  };
  vDesignFiles(pTruss);
  // Splits one list entry into two trusses when the project shares marks. With "Qty" 3 and
  // "QtySingle" 5 the first truss gets a count override of 3 and a quantity of 8, and its copy a
  // count override of 5. When the setting is 0, "QtySingle" has no effect.
  if (v.bQtySingle && m_pDoc->nGetCommonShort(kCommonShortSharedMarks) != 0) {
    // The override must be taken before the next line adds the single trusses to the quantity.
    pTruss->vSetCountOverride(pTruss->m_nQuantity);
    pTruss->m_nQuantity = v.nQtySingle + pTruss->m_nQuantity;
    auto* pSingle = static_cast<CRTruss*>(pTruss->pCopy(nullptr, nullptr, nullptr));
    objects.Add(pSingle);
    run.runTrusses.push_back(pSingle);
    // The copy is the single truss, so the girder state and the two plies that a return span may
    // have set are taken back.
    pSingle->vSetGirder(false);
    pSingle->vSetPlies(1, false);
    pSingle->vSetCountOverride(v.nQtySingle);
    vDesignFiles(pSingle);
  }
}

// ---------------------------------------------------------------- placed trusses

CRTruss* CRMacroReader::pReadLayoutTruss(int nStartLine) {
  // Answers a new truss that is in no list yet, so the caller must take it, or null when the block
  // has no end line or lacks its kind. Values are gathered first and applied in a fixed order
  // afterwards.
  CRRunState& run = *m_pRun;
  CString sMark;
  CGPoint ends[2];
  // Main type 0 and sub type 0 are valid, so flags and not the values tell whether the lines were
  // there.
  bool bMain = false, bSub = false;
  int nMain = 0, nSub = 0, nPlies = 1, nReference = 1, nGirder = 0;
  bool bThickness = false, bStub[2] = {false, false}, bZLevel = false, bHeight = false, bDepth = false;
  double dThickness = 0.0, adStub[2] = {0, 0}, dZLevel = 0.0, dHeight = 0.0;
  int nDepth = 0;
  bool bEnded = false;
  const auto lines = ReadBlock(nStartLine, "TrussLayoutStart", "TrussLayoutEnd", true, bEnded, "it makes no truss");
  // An unfinished placed truss is dropped whole, where a "TrussStart" block without its end is
  // still used.
  if (!bEnded) return nullptr;
  vEachBlockLine(lines, [&](const CRBlockLine& line) {
    CString sName;
    CString sValue;
    vSplitAssignment(line.sText, sName, sValue);
    if (sName.IsEmpty()) throw CRMacroLineError("a line of a \"TrussLayoutStart\" block is no name:=value");
    // Names match in any case here, and the messages show them in upper case.
    sName.MakeUpper();
    const auto point = [&](CGPoint& pnt) {
      // Raised for a wrong number of pieces, before the point is touched; a piece that is no
      // number reads as 0 instead.
      if (!bParsePoint2D(sValue, pnt)) throw CRMacroLineError("expects a point x,y");
    };
    if (sName == "TRUSSMARK") {
      sMark = sValue;
    } else if (sName == "POSLEFT") {
      point(ends[0]);
    } else if (sName == "POSRIGHT") {
      point(ends[1]);
    } else if (sName == "MAINTYPE") {
      nMain = nIntValue(sValue);
      bMain = true;
    } else if (sName == "SUBTYPE") {
      nSub = nIntValue(sValue);
      bSub = true;
    } else if (sName == "PLY") {
      nPlies = nIntValue(sValue);
    } else if (sName == "REFERENCE") {
      nReference = nIntValue(sValue);
    } else if (sName == "GIRDER") {
      nGirder = nIntValue(sValue);
    } else if (sName == "THICKNESS") {
      dThickness = dRealValue(sValue);
      bThickness = true;
    } else if (sName == "STUBLEFT" || sName == "STUBRIGHT") {
      const int e = sName == "STUBLEFT" ? 0 : 1;
      adStub[e] = dRealValue(sValue);
      bStub[e] = true;
    } else if (sName == "ZLEVEL") {
      dZLevel = dRealValue(sValue);
      bZLevel = true;
    } else if (sName == "HEIGHT") {
      dHeight = dRealValue(sValue);
      bHeight = true;
    } else if (sName == "DEPTH") {
      nDepth = nIntValue(sValue);
      bDepth = true;
    } else {
      throw CRMacroLineError("a \"TrussLayoutStart\" block knows no name \"" + sName + "\"");
    }
  });
  run.nLine = nStartLine;
  if (!bMain || !bSub) {
    vWarn("a \"TrussLayoutStart\" block without MAINTYPE and SUBTYPE makes no truss");
    return nullptr;
  }
  // Raised before the truss is created, so nothing is left behind. "PLY:=abc" reads as 0 and ends
  // here.
  if (nPlies < 1) throw CRMacroLineError(CString::Formatted("a truss of %d plies cannot be made", nPlies));
  auto* pTruss =
      pMadeFor(m_pDoc, new CRTruss(m_pDoc, CRTrussKind(static_cast<short>(nMain), static_cast<short>(nSub))));
  pTruss->vSetLayer(m_nLayer);
  if (!sMark.IsEmpty()) pTruss->iSetMark(sMark);
  pTruss->m_nRefLine = static_cast<short>(nReference);
  pTruss->vSetPlies(nPlies, false);
  pTruss->vSetGirder(nGirder != 0);
  // Both ends must be set before the angle is asked for below.
  pTruss->vSetEnd(0, ends[0]);
  pTruss->vSetEnd(1, ends[1]);
  if (CRTrussKind(nMain, nSub).bIs0Sub238()) {
    const double d = pTruss->dGetAngle();
    // An angle above 90 and up to 270 degrees gives side 2, any other side 0: 180 gives 2, 90
    // gives 0. The extra 0.01 keeps a 270 with a small rounding error on side 2.
    pTruss->m_nMarkSide = static_cast<short>(d > 90.0 && d <= 270.01 ? 2 : 0);
  }
  if (bThickness) pTruss->vSetPlyThickness(dThickness, false);
  if (bZLevel)
    for (int e = 0; e < 2; ++e) {
      // One level serves both ends, and the flag of each end is cleared with it.
      pTruss->m_dHeight[e] = dZLevel;
      pTruss->m_bHeightSet[e] = 0;
    }
  for (int e = 0; e < 2; ++e)
    if (bStub[e]) {
      pTruss->m_dStub[e] = adStub[e];
      pTruss->m_bStub[e] = adStub[e] != 0.0;
    }
  // HEIGHT goes into m_dDepth, while DEPTH below sets a timber dimension; the two names do not
  // follow the members.
  if (bHeight) pTruss->m_dDepth = dHeight;
  if (bDepth) {
    // Which timber dimension DEPTH means depends on the kind of truss. For a kind not named here
    // nKind stays -1 and the value is dropped without a message. The second size is left alone.
    int nKind = -1;
    if (nMain == kMainTypeBeam) nKind = 2;
    if (nMain == kMainTypeLadder) nKind = 0;
    if (nMain == kMainTypeInfill && nSub == 13) nKind = 5;
    if (nMain == kMainTypeInfill && nSub == 14) nKind = 6;
    if (nKind >= 0) vSetTrussChordDepth(*pTruss, nKind, nDepth, false);
  }
  return pTruss;
}

void CRMacroReader::vFinishLayoutTrusses() {
  // Works in passes whose order matters: missing marks are filled, marks the project already uses
  // are looked up, the trusses are renamed, and the ends are linked last. It needs the complete
  // list of placed trusses, so it belongs after the last block has been read.
  CRRunState& run = *m_pRun;
  if (run.layoutTrusses.empty()) return;
  auto* pMarks = TRService<CRMacroMarkServices>::Get();
  bool bUnmarked = false;
  for (CRTruss* p : run.layoutTrusses) {
    // Each new mark is set at once, so the MarkScope of the next unmarked truss already contains
    // it.
    if (!p->m_sMark.IsEmpty()) continue;
    if (pMarks)
      p->iSetMark(pMarks->sMakeMark(*m_pDoc, p->GetKind(), MarkScope(*m_pDoc, run.layoutTrusses)));
    else
      bUnmarked = true;
  }
  if (bUnmarked) vWarn("placed trusses without a mark keep none: the program has no truss-mark formats");
  // A mark the project's trusses have already is replaced by a free one for
  // all the run's trusses of that mark.
  std::map<CString, CString> renamed;
  const CObArray* pOld = m_pDoc->pRefillAllTrusses();
  for (CRTruss* p : run.layoutTrusses) {
    // Marks are compared without regard to case, so "a1" and "A1" share one entry. A mark already
    // in the map needs no second search.
    CString sKey = p->m_sMark;
    sKey.MakeUpper();
    if (sKey.IsEmpty() || renamed.count(sKey)) continue;
    bool bTaken = false;
    if (pOld)
      for (CObject* o : *pOld)
        if (auto* q = dynamic_cast<CRTruss*>(o); q && q->m_sMark.CompareNoCase(p->m_sMark) == 0) bTaken = true;
    if (!bTaken) continue;
    if (!pMarks) {
      vWarn("the mark " + p->m_sMark + " is the project's already; without truss-mark formats it stays");
      // Mapping the mark to itself makes the warning appear once per mark and not once per truss.
      renamed[sKey] = p->m_sMark;
      continue;
    }
    // One new mark is made for the whole group, from the kind of the first truss that carries the
    // mark.
    renamed[sKey] = pMarks->sMakeMarkInDoc(*m_pDoc, p->GetKind());
  }
  // Renaming waits until the search is done, because the search goes by the old marks. If three
  // new trusses and one in the project are marked B1, all three get the same new mark.
  for (CRTruss* p : run.layoutTrusses) {
    CString sKey = p->m_sMark;
    sKey.MakeUpper();
    const auto it = renamed.find(sKey);
    if (it != renamed.end() && it->second != p->m_sMark) p->iSetMark(it->second);
  }
  // Links: the common trusses first, then the hip ends, then every truss.
  if (!pMarks) return;
  // Each call is given all placed trusses of the run as candidates, whichever truss is being
  // linked.
  CObArray trusses;
  for (CRTruss* p : run.layoutTrusses) trusses.Add(p);
  // Three rounds over the same list, each with its own test. The last test takes every truss, so
  // those linked in the first two rounds are visited again when all the others have had their
  // turn.
  for (const auto& bTake : std::vector<std::function<bool(const CRTruss&)>>{
           [](const CRTruss& t) { return CRTrussKind(&t).bIs0Sub0(); },
           [](const CRTruss& t) { return CRTrussKind(&t).bIs0Sub2(); }, [](const CRTruss&) { return true; }})
    for (CRTruss* p : run.layoutTrusses)
      if (bTake(*p)) pMarks->nAttachEnds(*m_pDoc, trusses, p);
}

// ---------------------------------------------------------------- truss macros

void CRMacroReader::vReadTrussMacro(int nStartLine, CRTrussMacroParserAr& parsers) {
  // The block is read and checked here but not executed: the parser waits in the list until the
  // caller starts vRun. Without the end line the parser is discarded and nothing is queued.
  CRRunState& run = *m_pRun;
  // The layer is fixed at this point, so a later change of layer in the file does not reach this
  // block.
  auto pParser = std::make_unique<CRTrussMacroParser>(m_pDoc, m_nLayer);
  bool bEnded = false;
  const auto lines = ReadBlock(nStartLine, "TrussMacroStart", "TrussMacroEnd", true, bEnded, "it runs no truss macro");
  if (!bEnded) return;
  vEachBlockLine(lines, [&](const CRBlockLine& line) {
    CString sName;
    CString sValue;
    vSplitAssignment(line.sText, sName, sValue);
    if (sName.IsEmpty()) throw CRMacroLineError("a line of a \"TrussMacroStart\" block is no name:=value");
    sName.MakeUpper();
    pParser->vReadLine(sName, sValue);
  });
  run.nLine = nStartLine;
  // The depths are copied, so a later depth line in the file leaves this block as it is.
  pParser->vTakeDepths(s_nTCDepth, s_nBCDepth);
  parsers.push_back(std::move(pParser));
}

CRTrussMacroParser::CRTrussMacroParser(CVogDoc* pDoc, int nLayer) : m_pDoc(pDoc), m_nLayer(nLayer) {}

CRTrussMacroParser::~CRTrussMacroParser() {
  // The preset lasts as long as the parser and not just as long as vRun. A parser that set none
  // leaves the choice alone, so it cannot clear one that another parser set.
  if (m_bSupportPreset) vClearSupportChoice();
}

// DIM, SET and FLAG lines are kept as text for the macro. Their numbers are read here all the
// same, so that a wrong count or a repair is reported for the line it stands on and not when the
// macro runs later.
void CRTrussMacroParser::vReadLine(const CString& sName, const CString& sValue) {
  const CRMacroArgs args(sValue);
  if (sName == "QTY") {
    m_nQty = nIntValue(sValue);
  } else if (sName == "QTYMAIN") {
    m_nQtyMain = nIntValue(sValue);
  } else if (sName == "QTYMAINGIRDER") {
    m_nQtyMainGirder = nIntValue(sValue);
  } else if (sName == "ID") {
    m_nId = nIntValue(sValue);
  } else if (sName == "DIM") {
    args.vExpectCount(2, 2);
    // The result is dropped on purpose: the call is there for the repair note it may leave.
    args.dReal(1);
    m_asDims.Add(sValue);
  } else if (sName == "SET") {
    args.vExpectCount(1, 2);
    // The second piece is optional, and it is checked when present.
    if (args.nCount() == 2) args.nInt(1);
    m_asSets.Add(sValue);
  } else if (sName == "FLAG") {
    args.vExpectCount(2, 2);
    args.nInt(0);
    args.nInt(1);
    m_asFlags.Add(sValue);
  } else if (sName == "STUB" || sName == "HORN") {
    args.vExpectCount(3, 3);
    // The count has been checked, so the three values are replaced together or, when the line is
    // refused, not at all.
    double* pValues = sName == "STUB" ? m_adStub : m_adHorn;
    for (int i = 0; i < 3; ++i) pValues[i] = args.dReal(i);
  } else if (sName == "POS") {
    args.vExpectCount(2, 2);
    m_pos = CGPoint(args.dReal(0), args.dReal(1), 0.0);
  } else if (sName == "GABLELADDER") {
    args.vExpectCount(1, 2);
    m_nLadderCount = args.nInt(0);
    // -1 stands for no value; vAdjustTrusses sets a width only when this is above 0.
    m_dLadderValue = args.nCount() == 2 ? args.dReal(1) : -1.0;
  } else if (sName == "GROUP") {
    m_sGroup = sValue;
  } else if (sName == "ADJUSTTRUSSES") {
    // Kept as the file counts, from 1; vRun takes 1 off, so 0 becomes -1 for no answer.
    m_nAdjustAnswer = nIntValue(sValue);
  } else if (sName == "EXTERNALSUPPORT") {
    m_nSupportAnswer = nIntValue(sValue);
  } else {
    throw CRMacroLineError("a \"TrussMacroStart\" block knows no name \"" + sName + "\"");
  }
}

void CRTrussMacroParser::vTakeDepths(int nTCDepth, int nBCDepth) {
  m_nTCDepth = nTCDepth;
  m_nBCDepth = nBCDepth;
}

// Answers 0 without trusses in three cases: there is no macro service, the ID is outside the list,
// or the macro could not be placed. The adjustments are made after a successful run.
int CRTrussMacroParser::vRun(const CGPoint& offset) {
  auto* pMacros = TRService<CRMacroTrussMacroServices>::Get();
  // Without truss macros the project's list of them is empty: no "ID" names one.
  const int nCount = pMacros && m_pDoc ? pMacros->nCountTrussMacros(*m_pDoc) : 0;
  // IDs count from 0: with three macros 0, 1 and 2 are valid. A block without an ID still has -1
  // and stops here, as does any ID when the count is 0, so pMacros is not null below.
  if (m_nId < 0 || m_nId >= nCount) return 0;
  // The outer supports of same-mark trusses the macro makes take the block's
  // answer without asking.
  if (m_nSupportAnswer > 0) {
    // Must come before the macro runs, since the question arises while it makes its trusses. An
    // answer of 2 in the file presets choice 1. The flag set next tells the destructor to clear
    // it.
    vPresetSupportChoice(m_nSupportAnswer - 1);
    m_bSupportPreset = true;
  }
  CRMacroTrussMacroServices::CRCall call;
  call.asDims.Append(m_asDims);
  call.asSets.Append(m_asSets);
  call.asFlags.Append(m_asFlags);
  call.nAdjustAnswer = m_nAdjustAnswer - 1;
  call.nSupportAnswer = m_nSupportAnswer - 1;
  CObArray trusses;
  // The block's position is relative to the placement: 100,200 with an offset of 50,0 runs the
  // macro at 150,200. The height is 0 whatever the offset holds.
  const CGPoint at(m_pos.x + offset.x, m_pos.y + offset.y, 0.0);
  if (!pMacros->bRunTrussMacro(*m_pDoc, m_nId, call, at, trusses)) return 0;
  vAdjustTrusses(trusses);
  // Counted after the adjustment, which has removed the objects that are no trusses.
  return trusses.GetSize();
}

void CRTrussMacroParser::vAdjustTrusses(CObArray& trusses) {
  // Runs backwards because removing an entry moves the later ones down. Afterwards each entry is a
  // truss, which the static casts below rely on.
  for (int i = trusses.GetSize() - 1; i >= 0; --i)
    if (!dynamic_cast<CRTruss*>(trusses.GetAt(i))) trusses.RemoveAt(i);
  bool bLadderGiven = false;
  for (CObject* o : trusses) {
    auto* p = static_cast<CRTruss*>(o);
    const bool bMain = CRTrussKind(p).bIs0Sub0();
    if (bMain) {
      // QTYMAINGIRDER applies to main trusses that are girders; left at -1 it gives way to
      // QTYMAIN, as for the other main trusses.
      p->m_nQuantity = p->bIsGirder() && m_nQtyMainGirder != -1 ? m_nQtyMainGirder : m_nQtyMain;
    } else {
      // For any other truss the counts of all trusses with its mark are added up, itself included,
      // and multiplied by QTY. Three trusses marked J1 with a count of 1 each and a QTY of 2 give
      // 2 * 3 = 6.
      int nSum = 0;
      for (CObject* q : trusses)
        if (static_cast<CRTruss*>(q)->m_sMark.CompareNoCase(p->m_sMark) == 0)
          nSum += static_cast<CRTruss*>(q)->nGetCount();
      p->m_nQuantity = nSum * m_nQty;
    }
    p->vLockQuantity(false);
    p->vSetGroup(m_sGroup);
    p->vSetLayer(m_nLayer);
    vSetTrussChordDepth(*p, kTopChord, m_nTCDepth, true);
    vSetTrussChordDepth(*p, kBottomChord, m_nBCDepth, true);
    if (p->m_nMainType == kMainTypeCommon) {
      // The length is stored as given, but an end counts as stubbed only beyond 0.1 in either
      // direction: 0.05 leaves the flag off, -5 sets it.
      const auto vStub = [&](int e, double d) {
        p->m_dStub[e] = d;
        p->m_bStub[e] = std::fabs(d) > 0.1;
      };
      // These two sub types use the third number of STUB and HORN: the stub goes to end 0 and the
      // horn to end 1. "STUB:=0,0,300" gives 300 at end 0, and the stub of end 1 and the horn of
      // end 0 stay as the macro made them.
      if (p->m_nSubType == 3 || p->m_nSubType == 8) {
        p->m_dHorn[1] = m_adHorn[2];
        vStub(0, m_adStub[2]);
      } else {
        // The values start at 0 and are written without a test, so a block without STUB or HORN
        // lines resets what the macro had set at both ends.
        vStub(0, m_adStub[0]);
        vStub(1, m_adStub[1]);
        p->m_dHorn[0] = m_adHorn[0];
        p->m_dHorn[1] = m_adHorn[1];
      }
    }
    p->m_nTypeCode = kMacroTypeCode;
    // The first main truss in the list gets the ladder, and the flag keeps it from the others. A
    // count of 0 or less gives no ladder at all.
    if (m_nLadderCount > 0 && bMain && !bLadderGiven) {
      bLadderGiven = true;
      p->vSetLadder(true);
      p->vSetLadderCount(m_nLadderCount);
      if (m_dLadderValue > 0.0) p->vSetLadderWidth(m_dLadderValue);
    }
  }
}
