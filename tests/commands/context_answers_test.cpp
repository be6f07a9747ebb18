// What the object menus offer, pinned over every kind of object the plan
// selects: each command of the object menus asked for each kind of small
// selections (one object, two of a kind, a kind beside a wall or a truss,
// trusses of the kinds the truss rules tell apart). The answers are kept in
// context_answers.txt beside this file, recorded from the menus while one
// switch still answered them all and read through line by line; a rule that
// moves to the object kinds or to the commands keeps every line.
#include <QAction>
#include <QMenu>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "annotation/line.h"
#include "annotation/polygon.h"
#include "commands/context_menu.h"
#include "commands/menu_ids.h"
#include "harness.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "truss/truss_kind.h"
#include "wiring/program/menu_queries.h"

namespace cmdtest {
namespace {

struct CRNamedCommand {
  UINT nID;
  const char* pszName;
};
#define TEGVALD_NAMED(id) \
  CRNamedCommand { id, #id }
const CRNamedCommand kMenuCommands[] = {
    TEGVALD_NAMED(ID_CHANGE_LAYER),
    TEGVALD_NAMED(ID_CHANGE_PITCH),
    TEGVALD_NAMED(ID_CLEAR_LOAD_TRANSFERS),
    TEGVALD_NAMED(ID_CLEAR_MANUAL_CUTS),
    TEGVALD_NAMED(ID_CMD_MLINE),
    TEGVALD_NAMED(ID_CREATE_CASSETTE),
    TEGVALD_NAMED(ID_DELETE_INFILL_SECTIONS),
    TEGVALD_NAMED(ID_DRAW_TO_BACK),
    TEGVALD_NAMED(ID_DRAW_TO_FRONT),
    TEGVALD_NAMED(ID_EDIT_COPY),
    TEGVALD_NAMED(ID_EDIT_CUT),
    TEGVALD_NAMED(ID_EDIT_DELETE),
    TEGVALD_NAMED(ID_EDIT_MEASURE_POINTS),
    TEGVALD_NAMED(ID_EDIT_MOVE),
    TEGVALD_NAMED(ID_EDIT_MOVE_ANGLED),
    TEGVALD_NAMED(ID_EDIT_MOVE_WALL_ANGLED),
    TEGVALD_NAMED(ID_EDIT_PASTE),
    TEGVALD_NAMED(ID_EDIT_ROTATE),
    TEGVALD_NAMED(ID_EDIT_SCALE),
    TEGVALD_NAMED(ID_EDIT_STRETCH),
    TEGVALD_NAMED(ID_EDIT_TRUSS_LABEL),
    TEGVALD_NAMED(ID_EDIT_Z_LEVEL),
    TEGVALD_NAMED(ID_EQUAL_CANTILEVER),
    TEGVALD_NAMED(ID_EVEN_SPACING),
    TEGVALD_NAMED(ID_EXPORT_CASSETTES_DXF),
    TEGVALD_NAMED(ID_EXTEND_CASSETTE),
    TEGVALD_NAMED(ID_EXTEND_WALLS),
    TEGVALD_NAMED(ID_FIT_TRUSSES_TO_ROOF),
    TEGVALD_NAMED(ID_GENERATE_SECTION),
    TEGVALD_NAMED(ID_GROUP),
    TEGVALD_NAMED(ID_IMAGE_RECT_PICTURE),
    TEGVALD_NAMED(ID_INTER_BEAMS),
    TEGVALD_NAMED(ID_JOIN),
    TEGVALD_NAMED(ID_LOAD_AREA_CLEAR_EXCLUDED),
    TEGVALD_NAMED(ID_LOAD_AREA_EXCLUDE),
    TEGVALD_NAMED(ID_MANUAL_CUT),
    TEGVALD_NAMED(ID_MARKS_DOWN),
    TEGVALD_NAMED(ID_MARKS_UP),
    TEGVALD_NAMED(ID_MATCH_HEIGHT),
    TEGVALD_NAMED(ID_MOVE_TO_BACKGROUND),
    TEGVALD_NAMED(ID_NOGGINS),
    TEGVALD_NAMED(ID_OVERHANG),
    TEGVALD_NAMED(ID_PARTNER_TRUSSES_CREATE),
    TEGVALD_NAMED(ID_PARTNER_TRUSSES_REMOVE),
    TEGVALD_NAMED(ID_PRINT_CASSETTES),
    TEGVALD_NAMED(ID_PRINT_COLOUR),
    TEGVALD_NAMED(ID_PRINT_TRUSS_DRAWINGS),
    TEGVALD_NAMED(ID_PROPERTIES),
    TEGVALD_NAMED(ID_REMOVE_INFILL_SECTIONS),
    TEGVALD_NAMED(ID_REMOVE_INFILL_TRUSSES),
    TEGVALD_NAMED(ID_SEND_BRACED_TRUSSES),
    TEGVALD_NAMED(ID_SPLIT_CIRCLE),
    TEGVALD_NAMED(ID_SPLIT_INTO_MANUAL_PLANES),
    TEGVALD_NAMED(ID_TC_ANT),
    TEGVALD_NAMED(ID_TC_AREA),
    TEGVALD_NAMED(ID_TC_DIST),
    TEGVALD_NAMED(ID_TEST_FLAGS),
    TEGVALD_NAMED(ID_TOGGLE_CHORD_OFFSET),
    TEGVALD_NAMED(ID_TRACE_SELECTION),
    TEGVALD_NAMED(ID_TRUSS_RUN),
    TEGVALD_NAMED(ID_TRUSS_TOGGLE),
    TEGVALD_NAMED(ID_TURN_TRUSSES),
    TEGVALD_NAMED(ID_UNGROUP),
    TEGVALD_NAMED(ID_UNIQUE_MARKS),
    TEGVALD_NAMED(ID_WALL_PANEL_TRUSSES),
    TEGVALD_NAMED(ID_WIND_BRACING),
    TEGVALD_NAMED(ID_WRITE_EXCHANGE_FILES),
};
#undef TEGVALD_NAMED

// The common switches the intermediate beams wait for: trusses store their
// rooms, and intermediate joists are on.
constexpr int kCommonRoomsForTest = 147;
constexpr int kCommonJoistsForTest = 196;

// The kinds of object the plan selects, by their classes' names.
const char* const kSelectableClasses[] = {
    "CRHelpLine",    "CRWall",         "CRRoofSurface", "CRMLine",      "CRPlaneLimitLine",
    "CRLine",        "CRText",         "CRCircle",      "CRGroupmark",  "CRBrace",
    "CROpening",     "CRRectangle",    "CRArc",         "CRModuleLine", "CRHoistLoadLine",
    "CRRoofSection", "CRFloorOpening", "CRImageRect",   "CRCassette",   "CRSpaceLine",
    "CRHelpCircle",  "CRGroupObject",  "CRPolygon",     "CRLoadArea",   "CR3DDrawingObject",
    "CRBasicTruss",
};

class ContextAnswersTest : public CommandHarness {
 protected:
  // The program's queries answer while the test runs; the other tests of the
  // process get back the ones they had.
  void SetUp() override {
    CommandHarness::SetUp();
    m_savedQueries = GetMenuQueries();
    vInstallMenuQueries();
  }
  void TearDown() override {
    Sel().RemoveAll();
    m_objects.clear();
    GetMenuQueries() = m_savedQueries;
    CommandHarness::TearDown();
  }
  CRMenuQueries m_savedQueries;
  CRObject* pMake(const char* pszClass) {
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
    if (!pClass) return nullptr;
    auto* pObject = dynamic_cast<CRObject*>(pClass->CreateObject());
    if (!pObject) return nullptr;
    m_objects.emplace_back(pObject);
    // A polygon of the plan has its corners.
    if (auto* pPolygon = dynamic_cast<CRPolygon*>(pObject))
      for (const CGPoint& pnt : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 1000)}) pPolygon->m_aVertices.Add(pnt);
    return pObject;
  }
  CRTruss* pTruss(short nMain, short nSub) {
    auto* p = new CRTruss(m_pDoc.get(), CRTrussKind(nMain, nSub));
    m_objects.emplace_back(p);
    return p;
  }
  // One line per kind code of the selection: the commands offered for it.
  void vAnswer(const std::string& sName, const std::vector<CRObject*>& selection, std::ostringstream& out) {
    Sel().RemoveAll();
    for (CRObject* p : selection) Sel().Add(p);
    std::vector<CRTruss*> trusses;
    std::vector<short> codes;
    for (int i = 0; i < Sel().GetSize(); ++i) {
      if (Sel().nGetItemCode(i) == kClassTruss)
        if (auto* p = dynamic_cast<CRTruss*>(Sel().pGetItem(i))) trusses.push_back(p);
      const short k = Sel().nGetItemMainCode(i);
      if (std::find(codes.begin(), codes.end(), k) == codes.end()) codes.push_back(k);
    }
    for (short k : codes) {
      out << sName << " @" << k << ":";
      for (const CRNamedCommand& c : kMenuCommands)
        if (bMenuItemAllowed(c.nID, k, k == kClassTruss ? trusses : std::vector<CRTruss*>())) out << ' ' << c.pszName;
      out << '\n';
    }
    if (codes.size() > 1) {
      out << sName << " all:";
      for (const CRNamedCommand& c : kMenuCommands)
        if (bAllKindsAllowed(c.nID)) out << ' ' << c.pszName;
      out << '\n';
    }
  }

  // Every query of the menus answers yes (or one).
  static void vAnswerEveryQuery(bool bYes) {
    CRMenuQueries& q = GetMenuQueries();
    q.bBraceCollectsTrusses = [bYes](CRObject*) { return bYes; };
    q.bTrussHasDrawing = [bYes](CRTruss*) { return bYes; };
    q.bTrussClearanceAbove = [bYes](CRTruss*, CVogDoc*) { return bYes; };
    q.nTrussDesignStatus = [bYes](CRTruss*) { return bYes ? 1 : 0; };
    q.nTrussToggleValue = [bYes](CRTruss*) { return bYes ? 1 : 0; };
    q.bAnyRunUneven = [bYes](const std::vector<CRTruss*>&) { return bYes; };
    q.bHasValleyRun = [bYes](const std::vector<CRTruss*>&) { return bYes; };
    q.bListHasOneRow = [bYes] { return bYes; };
    q.bCanShiftMarks = [bYes](CRTruss*) { return bYes; };
    q.bHasDrawOrder = [bYes](short) { return bYes; };
    q.bAllDrawnLast = [bYes](short, const CRSelAr&) { return bYes; };
    q.bAllDrawnFirst = [bYes](short, const CRSelAr&) { return bYes; };
    q.bCassetteMissesTruss = [bYes](CRObject*, const std::vector<CRTruss*>&) { return bYes; };
    q.bLoadAreaCanExclude = [bYes](CRObject*) { return bYes; };
    q.bLoadAreaHasExcluded = [bYes](CRObject*) { return bYes; };
    q.bIsLineKind = [bYes](short) { return bYes; };
    q.bLayerBarVisible = [bYes] { return bYes; };
  }

  // The answers for the selections of every kind, each line's key begun
  // with the prefix.
  void vRecordSelections(const std::string& sPrefix, std::ostringstream& out) {
    CRObject* pWall = pMake("CRWall");
    ASSERT_NE(pWall, nullptr);
    CRTruss* pCommon = pTruss(0, 2);
    for (const char* pszClass : kSelectableClasses) {
      CRObject* pFirst = pMake(pszClass);
      CRObject* pSecond = pMake(pszClass);
      ASSERT_TRUE(pFirst && pSecond) << pszClass << " is made by its name";
      const std::string sName = sPrefix + pszClass;
      vAnswer(sName, {pFirst}, out);
      vAnswer(sName + "x2", {pFirst, pSecond}, out);
      if (std::string(pszClass) != "CRWall") vAnswer(sName + "+wall", {pFirst, pWall}, out);
      vAnswer(sName + "+truss", {pFirst, pCommon}, out);
    }
    // Trusses of the kinds the truss rules tell apart.
    const struct {
      const char* pszName;
      short nMain;
      short nSub;
    } kinds[] = {{"truss0/0", 0, 0}, {"truss0/2", 0, 2},   {"truss1/0", 1, 0}, {"truss4/0", 4, 0},
                 {"truss5/2", 5, 2}, {"truss5/10", 5, 10}, {"truss8/0", 8, 0}};
    for (const auto& kind : kinds) {
      CRTruss* pFirst = pTruss(kind.nMain, kind.nSub);
      const std::string sName = sPrefix + kind.pszName;
      vAnswer(sName, {pFirst}, out);
      vAnswer(sName + "x2", {pFirst, pTruss(kind.nMain, kind.nSub)}, out);
      vAnswer(sName + "+common", {pFirst, pCommon}, out);
    }
    // Selections of three kinds and of more than one of the counted kinds.
    CRObject* pCassette = pMake("CRCassette");
    CRObject* pBrace = pMake("CRBrace");
    CRTruss* pJoist = pTruss(kMainTypeJoist, 0);
    vAnswer(sPrefix + "cassette+brace", {pCassette, pBrace}, out);
    vAnswer(sPrefix + "cassette+brace+truss", {pCassette, pBrace, pCommon}, out);
    vAnswer(sPrefix + "cassettex2+truss", {pCassette, pMake("CRCassette"), pCommon}, out);
    vAnswer(sPrefix + "brace+joist", {pBrace, pJoist}, out);
    vAnswer(sPrefix + "brace+joist+truss", {pBrace, pJoist, pCommon}, out);
    vAnswer(sPrefix + "load area+truss+wall", {pMake("CRLoadArea"), pCommon, pWall}, out);
    vAnswer(sPrefix + "help circlex2+help line", {pMake("CRHelpCircle"), pMake("CRHelpCircle"), pMake("CRHelpLine")},
            out);
    vAnswer(sPrefix + "basic truss+truss+line", {pMake("CRBasicTruss"), pCommon, pMake("CRLine")}, out);
    // Lines across each other do not move along one angle.
    auto* pAcross = new CRLine(CGPoint(0, 0), CGPoint(0, 1000));
    m_objects.emplace_back(pAcross);
    auto* pAlong = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
    m_objects.emplace_back(pAlong);
    vAnswer(sPrefix + "lines across", {pAcross, pAlong}, out);
    vAnswer(sPrefix + "line across+wall", {pAcross, pWall}, out);
    // A truss whose mark is not its design name.
    CRTruss* pRenamed = pTruss(0, 2);
    pRenamed->m_sMark = "R7";
    vAnswer(sPrefix + "renamed truss", {pRenamed}, out);
    vAnswer(sPrefix + "renamed truss+common", {pRenamed, pCommon}, out);
    // Attic trusses where the project keeps rooms and intermediate joists.
    CRTruss* pAttic = pTruss(0, 0);
    CRTruss* pAttic2 = pTruss(0, 0);
    pAttic->m_nAttic = pAttic2->m_nAttic = 1;
    vAnswer(sPrefix + "attic trussesx2", {pAttic, pAttic2}, out);
    m_pDoc->vSetCommonShort(kCommonRoomsForTest, 1);
    vAnswer(sPrefix + "attic trussesx2 with rooms", {pAttic, pAttic2}, out);
    m_pDoc->vSetCommonShort(kCommonJoistsForTest, 1);
    vAnswer(sPrefix + "attic trussesx2 with rooms and joists", {pAttic, pAttic2}, out);
    vAnswer(sPrefix + "attic truss with rooms and joists", {pAttic}, out);
    vAnswer(sPrefix + "attic truss+common with rooms and joists", {pAttic, pCommon}, out);
    m_pDoc->vSetCommonShort(kCommonRoomsForTest, 0);
    m_pDoc->vSetCommonShort(kCommonJoistsForTest, 0);
    // The kind the menu is closed for, and an empty selection.
    Engine().m_nNoMenuKind = kClassWall;
    vAnswer(sPrefix + "wall while walls have no menu", {pWall}, out);
    Engine().m_nNoMenuKind = 0;
    out << sPrefix << "nothing @" << kClassWall << ":";
    Sel().RemoveAll();
    for (const CRNamedCommand& c : kMenuCommands)
      if (bMenuItemAllowed(c.nID, kClassWall, {})) out << ' ' << c.pszName;
    out << '\n';
    // A project of two layers moves objects between them.
    CRLayers* pLayers = m_pDoc->pGetLayers();
    ASSERT_NE(pLayers, nullptr);
    const int nLayers = pLayers->nGetCount();
    vAnswer(sPrefix + "wall of " + std::to_string(nLayers) + " layers", {pWall}, out);
    const int nAdded = nLayers < 2 ? pLayers->nAdd("Second", false) : -1;
    vAnswer(sPrefix + "wall of two layers", {pWall}, out);
    vAnswer(sPrefix + "wall+truss of two layers", {pWall, pCommon}, out);
    if (nAdded >= 0) pLayers->bRemove(nAdded);
  }

  std::vector<std::unique_ptr<CObject>> m_objects;
};

std::map<std::string, std::string> LinesByKey(const std::string& sText) {
  std::map<std::string, std::string> lines;
  std::istringstream in(sText);
  std::string sLine;
  while (std::getline(in, sLine)) {
    const size_t nColon = sLine.find(':');
    if (sLine.empty() || nColon == std::string::npos) continue;
    lines[sLine.substr(0, nColon)] = sLine.substr(nColon + 1);
  }
  return lines;
}

TEST_F(ContextAnswersTest, EveryKindGetsTheCommandsItGotBefore) {
  std::ostringstream out;
  // The program's queries; then every query answering yes; then none
  // installed (each one answers no): the rules that ask them show both ways.
  const CRMenuQueries programQueries = GetMenuQueries();
  vRecordSelections("", out);
  vAnswerEveryQuery(true);
  vRecordSelections("yes ", out);
  GetMenuQueries() = CRMenuQueries();
  vRecordSelections("unset ", out);
  GetMenuQueries() = programQueries;

  const std::string sPath = TEGVALD_SOURCE_DIR "/tests/commands/context_answers.txt";
  std::ifstream file(sPath);
  std::stringstream expected;
  expected << file.rdbuf();
  if (const char* pszWrite = std::getenv("TEGVALD_WRITE_CONTEXT_ANSWERS"); pszWrite && *pszWrite) {
    std::ofstream(sPath) << out.str();
    GTEST_SKIP() << "written";
  }
  const std::map<std::string, std::string> want = LinesByKey(expected.str());
  const std::map<std::string, std::string> got = LinesByKey(out.str());
  ASSERT_FALSE(want.empty()) << sPath;
  for (const auto& [sKey, sCommands] : want) {
    const auto it = got.find(sKey);
    ASSERT_NE(it, got.end()) << sKey;
    EXPECT_EQ(it->second, sCommands) << sKey;
  }
  for (const auto& [sKey, sCommands] : got)
    if (!want.count(sKey)) ADD_FAILURE() << "not in the table: " << sKey << ":" << sCommands;
}

// The per-kind items of a mixed selection ask the kind by its class code: the
// roof surfaces' item answers for roof surfaces even when none is selected,
// and help circles, which the menus count as help lines, get the help lines'
// answers.
TEST_F(ContextAnswersTest, APerKindItemAsksTheKindOfItsCode) {
  CRObject* pWall = pMake("CRWall");
  CRObject* pLimit = pMake("CRPlaneLimitLine");
  CRObject* pHelpCircle = pMake("CRHelpCircle");
  CRObject* pLine = pMake("CRLine");
  ASSERT_TRUE(pWall && pLimit && pHelpCircle && pLine);
  const struct {
    const char* pszWhy;
    std::vector<CRObject*> selection;
    short nItemCode;
    UINT nCmd;
    bool bOffered;
  } cases[] = {
      {"roof surfaces pitch, none selected", {pWall}, kClassRoofSurface, ID_CHANGE_PITCH, true},
      {"roof surfaces are not scaled", {pWall}, kClassRoofSurface, ID_EDIT_SCALE, false},
      {"plane limit lines only when selected", {pWall}, kClassPlaneLimitLine, ID_EDIT_ROTATE, false},
      {"a selected plane limit line turns", {pLimit, pWall}, kClassPlaneLimitLine, ID_EDIT_ROTATE, true},
      {"plane limit lines have no properties", {pLimit, pWall}, kClassPlaneLimitLine, ID_PROPERTIES, false},
      {"walls make wall panels", {pWall, pLine}, kClassWall, ID_WALL_PANEL_TRUSSES, true},
      {"lines make no wall panels", {pWall, pLine}, kClassLine, ID_WALL_PANEL_TRUSSES, false},
      {"no wall selected", {pLine}, kClassWall, ID_WALL_PANEL_TRUSSES, false},
      {"dimension lines stay in the foreground", {pLine}, kClassMLine, ID_MOVE_TO_BACKGROUND, false},
      {"a help circle moves along an angle as a help line",
       {pHelpCircle, pWall},
       kClassHelpLine,
       ID_EDIT_MOVE_ANGLED,
       true},
      {"a help circle has no properties as a help line", {pHelpCircle, pWall}, kClassHelpLine, ID_PROPERTIES, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhy);
    Sel().RemoveAll();
    for (CRObject* p : c.selection) Sel().Add(p);
    EXPECT_EQ(bKindItemAllowed(c.nCmd, nKindCommandId(c.nItemCode)), c.bOffered);
  }
}

// The truss submenu of a mixed selection offers the design commands by the
// selected trusses' design statuses, marks and kinds and the project's
// design code; the answers were recorded while one switch still gave them
// (the design jobs, which that switch never offered, were added since).
TEST_F(ContextAnswersTest, TheTrussSubmenuOffersTheDesignCommandsItDidBefore) {
  const CRNamedCommand kTrussItems[] = {
      {ID_SEND_TRUSS, "send"},
      {ID_SEND_SELECTED_TRUSS, "send-selected"},
      {ID_COPY_DESIGN, "copy-design"},
      {ID_COPY_PLATE, "copy-plates"},
      {ID_COPY_THING, "copy-to-mark"},
      {ID_DESIGN_REQUEST, "design"},
      {ID_AUTO_NEW_JOB, "new-job"},
      {ID_AUTO_DESIGN_JOB, "design-job"},
      {ID_SEND_MARKS_IN_SCOPE, "marks-in-scope"},
      {ID_SEND_NAMES, "names"},
      {ID_SEND_STATUS_NAMES, "status-names"},
      {ID_SEND_DESIGNED_TRUSSES, "designed"},
      {ID_PRINT_TRUSSES, "print"},
      {ID_DELETE_DESIGN_RESULTS, "delete-results"},
  };
  // The design status the truss records is the one the menu reads.
  GetMenuQueries().nTrussDesignStatus = [](CRTruss* p) { return int{p->m_nDesignStatus}; };
  const auto truss = [this](short nStatus, const char* pszMark) {
    CRTruss* p = pTruss(0, 2);
    p->m_nDesignStatus = nStatus;
    p->m_sMark = pszMark;
    return p;
  };
  CRObject* pBasic = pMake("CRBasicTruss");
  ASSERT_NE(pBasic, nullptr);
  static_cast<CRTruss*>(pBasic)->m_nDesignStatus = 2;
  const struct {
    const char* pszWhy;
    std::vector<CRObject*> selection;
    short nDesignCode;
    const char* pszOffered;
  } cases[] = {
      {"one truss not designed", {truss(0, "A")}, 2, "send new-job design-job"},
      {"one designed truss",
       {truss(1, "A")},
       2,
       "send-selected copy-design copy-to-mark design marks-in-scope names status-names designed print delete-results"},
      {"status 4 is designed but not printed",
       {truss(4, "A")},
       2,
       "send-selected copy-design copy-to-mark design marks-in-scope names status-names delete-results"},
      {"two marks, one designed",
       {truss(0, "A"), truss(3, "B")},
       2,
       "copy-to-mark design new-job design-job marks-in-scope names status-names designed print delete-results"},
      {"one mark, the first not designed",
       {truss(0, "A"), truss(2, "A")},
       2,
       "send send-selected copy-to-mark design new-job design-job marks-in-scope names status-names designed print "
       "delete-results"},
      {"two designed of one mark",
       {truss(2, "A"), truss(2, "A")},
       2,
       "send-selected copy-design design marks-in-scope names status-names designed print delete-results"},
      {"a basic truss takes no names",
       {truss(1, "A"), pBasic},
       2,
       "design marks-in-scope status-names designed print delete-results"},
      {"design code 3",
       {truss(1, "A")},
       3,
       "send-selected copy-design copy-to-mark design marks-in-scope names designed print delete-results"},
      {"design code 7",
       {truss(1, "A")},
       7,
       "send-selected copy-design copy-to-mark design marks-in-scope names status-names designed print delete-results"},
      {"design code 8",
       {truss(1, "A")},
       8,
       "send-selected copy-design copy-to-mark design marks-in-scope names designed print delete-results"},
      {"design code 10",
       {truss(1, "A")},
       10,
       "send-selected copy-design copy-to-mark design marks-in-scope names designed print delete-results"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhy);
    Sel().RemoveAll();
    for (CRObject* p : c.selection) Sel().Add(p);
    m_pDoc->m_nDesignCode = c.nDesignCode;
    CVogMenu menu;
    QMenu sub;
    menu.vAddTrussItems(&sub);
    std::string sOffered;
    for (QAction* pAction : sub.actions())
      for (const CRNamedCommand& item : kTrussItems)
        if (!pAction->isSeparator() && nGetActionCommand(pAction) == static_cast<int>(item.nID))
          sOffered += (sOffered.empty() ? "" : " ") + std::string(item.pszName);
    EXPECT_EQ(sOffered, c.pszOffered);
  }
}

// A design job is offered while some selected truss is not designed and the
// design program takes its kind: by the settings, or as a kind it designs
// from a master whatever the settings say.
TEST_F(ContextAnswersTest, ADesignJobIsOfferedForATrussTheDesignProgramTakes) {
  GetMenuQueries().nTrussDesignStatus = [](CRTruss* p) { return int{p->m_nDesignStatus}; };
  CRCommon* pCommon = m_pDoc->pGetCommon();
  ASSERT_NE(pCommon, nullptr);
  const struct {
    const char* pszWhy;
    short nMain, nSub, nStatus;
    bool bOffered;
  } cases[] = {
      {"a common truss not designed", kMainTypeCommon, 0, 0, true},
      {"a designed common truss", kMainTypeCommon, 0, 2, false},
      {"a hip truss with the masters' settings off", kMainTypeCommon, 2, 0, true},
      {"a rafter is not designed by the program", kMainTypeRafter, 0, 0, false},
      {"an unset kind", -1, -1, 0, false},
      {"an infill truss", kMainTypeInfill, 3, 0, true},
      {"a beam of sub-type 2", kMainTypeBeam, 2, 0, true},
      {"a metal-web joist", kMainTypeJoist, 0, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszWhy);
    CRTruss* p = pTruss(c.nMain, c.nSub);
    p->m_nDesignStatus = c.nStatus;
    Sel().RemoveAll();
    Sel().Add(p);
    const std::vector<CRTruss*> trusses{p};
    for (UINT nCmd : {UINT{ID_AUTO_NEW_JOB}, UINT{ID_AUTO_DESIGN_JOB}}) {
      const CRMenuContext ctx{nCmd, kClassTruss, Sel(), trusses, m_pDoc.get(), GetMenuQueries()};
      const FnMenuRule* pRule = GetTrussItemRules().pFind(nCmd);
      ASSERT_NE(pRule, nullptr);
      EXPECT_EQ((*pRule)(ctx), c.bOffered) << nCmd;
    }
  }
}

}  // namespace
}  // namespace cmdtest
