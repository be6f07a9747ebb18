// The regression runner's tests that find trusses by plan points ("section",
// "geo_vog", "loadarea"), apply the manager's truss macros ("macro"), fill the
// roof areas ("autoframe") and compare design requests (the design test).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "exchange/design_link.h"
#include "loads/outer_support.h"
#include "macro_support.h"
#include "marks/crossing_adjust.h"
#include "marks/mark_lookup.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_link.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/plan_passes.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "platform/dc_record.h"
#include "platform/service.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "services/macro/test_run.h"
#include "test_run_support.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/macro_manager.h"
#include "walls/truss_macro_bas.h"

namespace {

namespace fs = std::filesystem;
using test_run_support::CRTrussLinesView;
using test_run_support::CRTwentyMetreView;

class CRModelTestHost : public CRTestRunHost {
 public:
  explicit CRModelTestHost(const CTempFolder& folder) : m_sFolder((folder.Path().string() + "/").c_str()) {}
  CString sGetTestFolder() override { return m_sFolder; }
  void vSetChamferWarnings(bool bOn) override { m_warnings.push_back(bOn); }
  void vSetStatusText(const CString& s) override { m_asStatus.Add(s); }
  CStringArray m_asStatus;
  bool bKeepsLinks() override { return m_bKeepsLinks; }
  CString m_sFolder;
  std::vector<bool> m_warnings;
  bool m_bKeepsLinks = false;
};

class TestRunModelTest : public ::testing::Test {
 protected:
  TestRunModelTest() : m_host(m_folder), m_viewRect(&m_drawView) {
    fs::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", m_folder / "house.vgp");
  }
  CString Path(const std::string& name) { return (m_folder / name).c_str(); }
  // Two trusses of the project with design names that differ, and a point on each.
  void vTwoTrusses(CVogDoc& doc, CRTruss*& a, CRTruss*& b, CGPoint& pa, CGPoint& pb) {
    a = b = nullptr;
    m_view.pRedrawPlanView(doc);
    m_view.vReleasePlanView();
    for (CObject* o : *doc.pGetTrussAr()) {
      auto* t = dynamic_cast<CRTruss*>(o);
      CGPoint p;
      if (!t || t->sGetDesignName().IsEmpty() || !m_view.bPointOn(t, p)) continue;
      if (!a) {
        a = t;
        pa = p;
      } else if (t->sGetDesignName() != a->sGetDesignName()) {
        b = t;
        pb = p;
        return;
      }
    }
  }
  CTempFolder m_folder;
  CRModelTestHost m_host;
  CRTwentyMetreView m_drawView;
  TRServiceScope<CRDrawViewServices> m_viewRect;
  CRTrussLinesView m_view;
  CRScriptedMessages m_messages;
};

TEST_F(TestRunModelTest, TheSectionTestTracesEachTrussFoundAtItsPoint) {
  const TRServiceScope<CRTestViewServices> views(&m_view);
  CVogDoc* pDoc = m_host.pOpenProject(Path("house.vgp"));
  ASSERT_NE(pDoc, nullptr);
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  CGPoint pa, pb;
  vTwoTrusses(*pDoc, a, b, pa, pb);
  ASSERT_TRUE(a && b);
  m_folder.Write("house.sec", "[List]\nTruss1=" + std::to_string(pa.x) + "," + std::to_string(pa.y) +
                                  "\nTruss2=-90000,-90000\nTruss3=" + std::to_string(pb.x) + "," +
                                  std::to_string(pb.y) + "\n");
  CRTestRun run(m_host);
  run.vRunTestOnDocument(*pDoc, "section");
  // The point without a truss is named; the two trusses have no reference yet.
  ASSERT_EQ(run.GetErrors().GetSize(), 5) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "house: Truss not found at -90000.00, -90000.00 in " + Path("house.vgp") + ".");
  EXPECT_EQ(run.GetErrors()[1], "house: Could not open " + Path("truss1.uts"));
  EXPECT_EQ(run.GetErrors()[2], "house: Error in house, truss1");
  EXPECT_EQ(run.GetErrors()[4], "house: Error in house, truss2") << "numbered by the trusses found";
  EXPECT_TRUE(pDoc->m_pSelection->IsEmpty()) << "the selection is cleared after each trace";
  EXPECT_EQ(m_view.m_nReleased, m_view.m_nDrawn) << "the view is released after the lookup";

  // With both references stored the run passes; without the second one only
  // that truss fails.
  fs::copy_file(m_folder / "house.uts", m_folder / "truss1.uts");
  fs::copy_file(m_folder / "house.uts", m_folder / "truss2.uts");
  m_folder.Write("house.sec", "[List]\nTruss1=" + std::to_string(pa.x) + "," + std::to_string(pa.y) +
                                  "\nTruss2=" + std::to_string(pb.x) + "," + std::to_string(pb.y) + "\n");
  CRTestRun again(m_host);
  again.vRunTestOnDocument(*pDoc, "section");
  EXPECT_FALSE(again.bHasErrors()) << again.sGetSummary().str();
  m_folder.Write("truss2.uts", "another truss\n");
  CRTestRun changed(m_host);
  changed.vRunTestOnDocument(*pDoc, "section");
  ASSERT_EQ(changed.GetErrors().GetSize(), 1) << changed.sGetSummary().str();
  EXPECT_EQ(changed.GetErrors()[0], "house: Error in house, truss2");
  m_host.vCloseProject(pDoc);
}

// Without a plan view the point tests cannot look trusses up and say so; a
// test file without points asks for no view.
TEST_F(TestRunModelTest, PointTestsWithoutAPlanViewSaySo) {
  const TRServiceScope<CRTestViewServices> none(nullptr);
  m_folder.Write("house.geo", "[List]\nTruss1=1,1\n");
  m_folder.Write("geo.test", "[Instructions]\nCommand=GEO_VOG\n[Files]\nFile1=house.\n");
  CRTestRun run(m_host);
  run.vRunScript(Path("geo.test"));
  ASSERT_EQ(run.GetErrors().GetSize(), 1) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "geo.test: No plan view shows " + Path("house.vgp"));
  // The geometry test runs with the chamfer warning off and switches it on again.
  EXPECT_EQ(m_host.m_warnings, (std::vector<bool>{false, true}));

  const TRServiceScope<CRTestViewServices> views(&m_view);
  m_folder.Write("house.txt", "[Other]\nTruss1=1,1\n");
  m_folder.Write("area.test", "[Instructions]\nCommand=loadarea\n[Files]\nFile1=house.\n");
  CRTestRun empty(m_host);
  empty.vRunScript(Path("area.test"));
  EXPECT_FALSE(empty.bHasErrors()) << empty.sGetSummary().str();
  EXPECT_EQ(m_view.m_nDrawn, 0);
}

// The chamfer test's warning follows the script's [Defaults] "Chamfer" (on
// unless 0) and is on again afterwards; other tests leave it alone.
TEST_F(TestRunModelTest, TheChamferWarningFollowsTheScript) {
  struct Case {
    const char* pszScript;
    std::vector<bool> warnings;
  };
  for (const Case& c : {Case{"[Instructions]\nCommand=chamfer\n[Defaults]\nChamfer=0\n", {false, true}},
                        Case{"[Instructions]\nCommand=chamfer\n", {true, true}},
                        Case{"[Instructions]\nCommand=chamfer\n[Defaults]\nChamfer=2\n", {true, true}},
                        Case{"[Instructions]\nCommand=ply\n", {}}}) {
    SCOPED_TRACE(c.pszScript);
    m_host.m_warnings.clear();
    m_folder.Write("case.test", std::string(c.pszScript) + "[Files]\nFile1=house.\n");
    CRTestRun run(m_host);
    run.vRunScript(Path("case.test"));
    EXPECT_EQ(m_host.m_warnings, c.warnings);
  }
}

// "geo_vog" and "loadarea" write the exchange file of each truss found and
// compare one section with the stored file beside it.
TEST_F(TestRunModelTest, TheLoadAreaTestComparesTheHoistSectionOfTheTrussAtThePoint) {
  const TRServiceScope<CRTestViewServices> views(&m_view);
  CVogDoc* pDoc = m_host.pOpenProject(Path("house.vgp"));
  ASSERT_NE(pDoc, nullptr);
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  CGPoint pa, pb;
  vTwoTrusses(*pDoc, a, b, pa, pb);
  ASSERT_TRUE(a && b);
  const std::string name = a->sGetDesignName().str();
  const std::string other = b->sGetDesignName().str();
  // Each truss is named by the point that found it, in the file's order.
  m_folder.Write("house.txt", "[List]\nTruss1=" + std::to_string(pb.x) + "," + std::to_string(pb.y) +
                                  "\nTruss2=" + std::to_string(pa.x) + "," + std::to_string(pa.y) + "\n");
  m_folder.Write(name + ".org", "[Hoist]\nHoist_No=7\n");
  m_folder.Write(other + ".org", "[Hoist]\nHoist_No=7\n");
  CRTestRun both(m_host);
  both.vRunTestOnDocument(*pDoc, "loadarea");
  ASSERT_EQ(both.GetErrors().GetSize(), 2) << both.sGetSummary().str();
  EXPECT_EQ(both.GetErrors()[0], "house: [Hoist] differs for " + other + " in house");
  EXPECT_EQ(both.GetErrors()[1], "house: [Hoist] differs for " + name + " in house");
  m_folder.Write("house.txt", "[List]\nTruss1=" + std::to_string(pa.x) + "," + std::to_string(pa.y) + "\n");
  CRTestRun run(m_host);
  run.vRunTestOnDocument(*pDoc, "loadarea");
  ASSERT_EQ(run.GetErrors().GetSize(), 1) << run.sGetSummary().str();
  ASSERT_TRUE(fs::exists(m_folder / (name + ".kbi")));
  const std::string written = CTempFolder::Read(m_folder / (name + ".kbi"));
  ASSERT_NE(written.find("[Hoist]"), std::string::npos) << written;
  // The written file as reference passes; the geometry test compares another
  // section, which neither file holds.
  m_folder.Write(name + ".org", written);
  CRTestRun same(m_host);
  same.vRunTestOnDocument(*pDoc, "loadarea");
  EXPECT_FALSE(same.bHasErrors()) << same.sGetSummary().str();
  m_folder.Write("house.geo", "[List]\nTruss1=" + std::to_string(pa.x) + "," + std::to_string(pa.y) + "\n");
  m_folder.Write(name + ".org", written + "[Geo_VOG]\nX1=0\n");
  CRTestRun geometry(m_host);
  geometry.vRunTestOnDocument(*pDoc, "geo_vog");
  ASSERT_EQ(geometry.GetErrors().GetSize(), 1) << geometry.sGetSummary().str();
  EXPECT_EQ(geometry.GetErrors()[0], "house: [Geo_VOG] differs for " + name + " in house");
  m_host.vCloseProject(pDoc);
}

// A single test on the open project shows its time in the status bar, except
// the tests that look at the views or change the trusses as a whole.
TEST_F(TestRunModelTest, SingleTestsAreTimedAsTheirKindSays) {
  CVogDoc* pDoc = m_host.pOpenProject(Path("house.vgp"));
  ASSERT_NE(pDoc, nullptr);
  struct Case {
    const char* pszTest;
    bool bTimed;
  };
  for (const Case& c :
       {Case{"loadarea", true}, Case{"geo_vog", true}, Case{"chamfer", true}, Case{"ply", true}, Case{"macro", true},
        Case{"section", false}, Case{"autoframe", false}, Case{"bracing", false}}) {
    SCOPED_TRACE(c.pszTest);
    m_host.m_asStatus.RemoveAll();
    const TRServiceScope<CRTestFramingServices> none(nullptr);
    CRTestRun run(m_host);
    run.vRunTestOnDocument(*pDoc, c.pszTest);
    EXPECT_EQ(m_host.m_asStatus.GetSize(), c.bTimed ? 1 : 0);
  }
  m_host.vCloseProject(pDoc);
}

// ---------------------------------------------------------------- macro

// What the truss macros of a test were asked.
struct CMacroLog {
  std::vector<const CObject*> contexts;
  std::vector<int> adjustPresets;
  std::vector<int> supportPresets;
};

// A macro that lays one truss across its surface at a height of its own.
class CLineMacro final : public CRTrussMacroBas {
 public:
  CLineMacro(CVogDoc* pDoc, int nId, double dY, CMacroLog& log)
      : CRTrussMacroBas(pDoc, nId, 2, false, false), m_nId(nId), m_dY(dY), m_log(log) {}
  int nGetNameId() const override { return m_nId; }
  bool bAcceptsSurface(const CRRoofSurface&) const override { return true; }
  int nCreate(CObject* pContext) override {
    m_log.contexts.push_back(pContext);
    m_log.adjustPresets.push_back(nGetAdjustPreset());
    m_log.supportPresets.push_back(nGetSupportPreset());
    auto* t = new CRTruss(m_pDoc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = CGPoint(1000, m_dY);
    t->m_pntEnd[1] = CGPoint(5000, m_dY);
    m_pDoc->pGetTrussAr()->Add(t);
    m_aCreated.RemoveAll();
    m_aCreated.Add(t);
    return 1;
  }
  void vSetDefaults(CVogDoc*) override {}
  void vSetStoredValue(double) override {}

 private:
  int m_nId;
  double m_dY;
  CMacroLog& m_log;
};

// The manager with two macros in the runner's list and one outside it.
class CMacroCatalogue final : public CRMacroManagerServices {
 public:
  explicit CMacroCatalogue(CMacroLog& log) {
    const auto make = [&log](int nId, double dY, int nList) {
      return CRTrussMacroEntry{
          [&log, nId, dY](CVogDoc* pDoc) -> CRTrussMacroBas* { return new CLineMacro(pDoc, nId, dY, log); }, {nList}};
    };
    m_manager.vSetCatalogue({make(1, 2000, 122), make(2, 9000, 100), make(3, 4000, 122)});
  }
  CRMacroManager* pGetMacroManager() override { return &m_manager; }
  CRMacroManager m_manager;
};

// A 12 x 6 m roof plane at 30 degrees, saved as a project of the test folder.
class CHipProject {
 public:
  explicit CHipProject(const CString& sPath) {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    for (int i = 0; i < 4; ++i) pPlane->pAddSurface(pPlane->pGetLineAt(i), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    doc.SetPathName(sPath, false);
  }
  CVogDoc doc;
};

TEST_F(TestRunModelTest, TheMacroTestAppliesTheListedMacrosAtTheirPoints) {
  CMacroLog log;
  CMacroCatalogue catalogue(log);
  const TRServiceScope<CRMacroManagerServices> manager(&catalogue);
  CHipProject hip(Path("hip.vgp"));
  m_folder.Write("hip.mac",
                 "[Defaults]\nAdjust=1\nOuterSupport=0\n[List]\n"
                 "Macro1=0,3000,3000\n"      // placed, traced, removed again
                 "Macro2=1,3000,3000,2\n"    // kept, and the next line chains to it
                 "Macro3=0,3000,3000,0\n"    // chained to the macro before, kept
                 "Macro4=2,3000,3000\n"      // no third macro in the list: skipped
                 "Macro5=0,3000\n"           // too few fields: skipped
                 "Macro6=0,-50000,-50000\n"  // no roof surface there
                 "Macro8=0,3000,3000\n");    // after the gap: never read
  CRTestRun run(m_host);
  run.vRunTestOnDocument(hip.doc, "macro");
  ASSERT_EQ(run.GetErrors().GetSize(), 7) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "hip: Could not open " + Path("Macro1.uts"));
  EXPECT_EQ(run.GetErrors()[1], "hip: Error in hip, Macro1");
  EXPECT_EQ(run.GetErrors()[3], "hip: Error in hip, Macro2");
  EXPECT_EQ(run.GetErrors()[5], "hip: Error in hip, Macro3");
  EXPECT_EQ(run.GetErrors()[6], "hip: Not a successful macro in hip, Macro6");
  // Line 1's truss went again; lines 2 and 3 kept theirs (the second macro
  // of the list lays at 4000).
  ASSERT_EQ(hip.doc.pGetTrussAr()->GetSize(), 2);
  EXPECT_EQ(static_cast<CRTruss*>(hip.doc.pGetTrussAr()->GetAt(0))->m_pntEnd[0].y, 4000);
  EXPECT_EQ(static_cast<CRTruss*>(hip.doc.pGetTrussAr()->GetAt(1))->m_pntEnd[0].y, 2000);
  // Only line 3 was chained, to the macro of line 2.
  ASSERT_EQ(log.contexts.size(), 3u);
  EXPECT_EQ(log.contexts[0], nullptr);
  EXPECT_EQ(log.contexts[1], nullptr);
  EXPECT_NE(log.contexts[2], nullptr);
  // The questions were answered by the test file's presets, cleared afterwards.
  EXPECT_EQ(log.adjustPresets, (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(log.supportPresets, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(nGetAdjustPreset(), -1);
  EXPECT_EQ(nGetSupportPreset(), -1);
}

TEST_F(TestRunModelTest, AMacroLineWhoseTraceIsStoredPasses) {
  CMacroLog log;
  CMacroCatalogue catalogue(log);
  const TRServiceScope<CRMacroManagerServices> manager(&catalogue);
  CHipProject hip(Path("hip.vgp"));
  m_folder.Write("hip.mac", "[List]\nMacro1=1,3000,3000\n");
  CRTestRun first(m_host);
  first.vRunTestOnDocument(hip.doc, "macro");
  ASSERT_TRUE(fs::exists(m_folder / "hip.uts"));
  EXPECT_EQ(hip.doc.pGetTrussAr()->GetSize(), 0) << "the line's truss is removed after its trace";
  fs::copy_file(m_folder / "hip.uts", m_folder / "Macro1.uts");
  CRTestRun second(m_host);
  second.vRunTestOnDocument(hip.doc, "macro");
  EXPECT_FALSE(second.bHasErrors()) << second.sGetSummary().str();
  // A reference that says more than the trace fails.
  m_folder.Write("Macro1.uts", CTempFolder::Read(m_folder / "hip.uts") + "one line more\n");
  CRTestRun other(m_host);
  other.vRunTestOnDocument(hip.doc, "macro");
  ASSERT_EQ(other.GetErrors().GetSize(), 1) << other.sGetSummary().str();
  EXPECT_EQ(other.GetErrors()[0], "hip: Error in hip, Macro1");
}

// ---------------------------------------------------------------- autoframe

class CCountingFraming final : public CRTestFramingServices {
 public:
  void vPlaceTrussesInAreas(CVogDoc& doc) override {
    adjust = nGetAdjustPreset();
    support = nGetSupportPreset();
    auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = CGPoint(0, 100);
    t->m_pntEnd[1] = CGPoint(3000, 100);
    doc.pGetTrussAr()->Add(t);
  }
  int adjust = -5;
  int support = -5;
};

TEST_F(TestRunModelTest, TheAutoframeTestFillsTheRoofAndComparesWithItsReference) {
  CCountingFraming framing;
  const TRServiceScope<CRTestFramingServices> scope(&framing);
  CHipProject hip(Path("hip.vgp"));
  CRTestRun run(m_host);
  run.vRunTestOnDocument(hip.doc, "autoframe");
  ASSERT_EQ(run.GetErrors().GetSize(), 2) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "hip: Could not open " + Path("autoframe.uts"));
  EXPECT_EQ(run.GetErrors()[1], "hip: Does not match " + Path("autoframe.uts"));
  EXPECT_EQ(framing.adjust, 2);
  EXPECT_EQ(framing.support, 1);
  EXPECT_EQ(nGetAdjustPreset(), -1);
  EXPECT_EQ(nGetSupportPreset(), -1);
  ASSERT_EQ(hip.doc.pGetTrussAr()->GetSize(), 1);

  const TRServiceScope<CRTestFramingServices> none(nullptr);
  CRTestRun missing(m_host);
  missing.vRunTestOnDocument(hip.doc, "autoframe");
  ASSERT_EQ(missing.GetErrors().GetSize(), 1);
  EXPECT_NE(missing.GetErrors()[0].Find("automatic framing is not installed"), -1);
}

// ---------------------------------------------------------------- design test

TEST_F(TestRunModelTest, TheDesignTestComparesTheRequestOfEachSelection) {
  CVogDoc* pDoc = m_host.pOpenProject(Path("house.vgp"));
  ASSERT_NE(pDoc, nullptr);
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  CGPoint pa, pb;
  vTwoTrusses(*pDoc, a, b, pa, pb);
  ASSERT_TRUE(a && b);
  const std::string nameA = a->sGetDesignName().str();
  const std::string nameB = b->sGetDesignName().str();
  // The request the design job builds for the first truss's variant.
  pDoc->vRecalc(kRecalcAfterUndo);
  CObArray chosen;
  vGetTrussesByVariant(*pDoc->pGetAllTrusses(), nameA.c_str(), chosen);
  std::vector<CRTruss*> trusses;
  for (CObject* o : chosen) trusses.push_back(static_cast<CRTruss*>(o));
  CStringArray order;
  CStringArray repeat;
  vGetRequestOrder(pDoc, trusses, order, repeat);
  const std::string request = sMakeDesignRequestText(order, repeat).str();
  ASSERT_NE(request.find(nameA), std::string::npos) << request;
  m_host.vCloseProject(pDoc);
  // The request of one truss is its design name; a wrong request is
  // reported with the section and its number; a project that cannot be
  // opened is named.
  m_folder.Write("Design.ini", "[house.vgp]\nCount=3\nSelected_1=" + nameA + "\nDesign_1=" + request +
                                   "\nSelected_2=" + nameB + "\nDesign_2=" + request + "\nSelected_3=" + nameA + "," +
                                   nameB + "\nDesign_3=nothing\n[missing.vgp]\nCount=1\n");
  CRTestRun run(m_host);
  run.vRunDesignTest(Path("Design.ini"));
  ASSERT_EQ(run.GetErrors().GetSize(), 3) << run.sGetSummary().str();
  EXPECT_EQ(run.GetErrors()[0], "Design.ini: Error in house.vgp : 2");
  EXPECT_EQ(run.GetErrors()[1], "Design.ini: Error in house.vgp : 3");
  EXPECT_EQ(run.GetErrors()[2], "Design.ini: Could not open " + Path("missing.vgp"));
}

}  // namespace
