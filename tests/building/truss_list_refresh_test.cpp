// The truss list of every window on the project shows the trusses the
// building commands make at once: a placed truss and each copy of a row
// reach the list forms of the project's windows, and no other project's.
#include <memory>
#include <string>
#include <vector>

#include "building/cmd_truss.h"
#include "commands/harness.h"
#include "document/doc_frames.h"
#include "exchange/formats.h"
#include "model/command_ids.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "wiring/program/install_building.h"

namespace {

// The list forms of two windows: one on the test's project, one on another.
class CListLink : public CRNoDocFrames {
 public:
  class CFrame : public CRDocFrame {
   public:
    CFrame(CListLink& link, CVogDoc* pDoc) : m_link(link), m_pDoc(pDoc) {}
    CVogDoc* pGetDocument() override { return m_pDoc; }
    void vSelectInList(const CObArray&) override {}
    void vUpdateInList(CObject* pObject) override { m_link.m_updates.push_back({m_pDoc, pObject}); }
    void vRemoveFromList(CObject* pObject) override { m_link.m_removals.push_back({m_pDoc, pObject}); }
    void vReplaceInList(const CObArray&, const CObArray&) override {}
    void vSetDrawScale(double) override {}

   private:
    CListLink& m_link;
    CVogDoc* m_pDoc;
  };
  void vGetFrames(CRDocFrameList& frames) override {
    for (CVogDoc* pDoc : m_docs) frames.push_back(std::make_unique<CFrame>(*this, pDoc));
  }
  std::vector<CVogDoc*> m_docs;
  std::vector<std::pair<CVogDoc*, CObject*>> m_updates;
  std::vector<std::pair<CVogDoc*, CObject*>> m_removals;
};

// The property sheet of a new truss, given up or taken as the test says; it
// notes whether the truss was in the project while it was open.
class CAnsweringSheet : public CRTrussSheetServices {
 public:
  int nEditProperties(CObArray& trusses) override {
    for (CObject* p : trusses) m_bInProject = m_bInProject || (m_pDoc && m_pDoc->pGetTrussAr()->Find(p) >= 0);
    return m_nAnswer;
  }
  void vOpenInDesignProgram(CRTruss&, bool) override {}
  CVogDoc* m_pDoc = nullptr;
  int m_nAnswer = 0;
  bool m_bInProject = false;
};

class TrussListRefreshTest : public cmdtest::CommandHarness {
 protected:
  void SetUp() override {
    CommandHarness::SetUp();
    vInstallBuildingCommands();
    m_link.m_docs = {&Doc(), &m_other};
    m_pOld = TRService<CRDocFrameLink>::Set(&m_link);
    m_bEdit = CRCmdTruss::s_bEditNewTrusses;
    CRCmdTruss::s_bEditNewTrusses = 0;
    Doc().m_nCoordMode = 0;
  }
  void TearDown() override {
    CRCmdTruss::s_bEditNewTrusses = m_bEdit;
    TRService<CRDocFrameLink>::Set(m_pOld);
    CommandHarness::TearDown();
  }
  void vTypePoint(double x, double y) {
    Type(QString("%1,%2").arg(x).arg(y));
    Enter();
    Run();
  }
  // A common truss placed from (0, 0) to (0, 6000) by the truss command.
  void vPlaceCommonTruss() {
    Post(ID_PLACE_ROOF_TRUSS);
    Run();
    auto* pCmd = dynamic_cast<CRCmdTruss*>(Cmd());
    ASSERT_NE(pCmd, nullptr);
    ASSERT_TRUE(pCmd->bSelectType(Doc().pGetFormats()->nGetTypeIndex(0, 0)));
    vTypePoint(0, 0);
    vTypePoint(0, 6000);
  }
  // The objects the project's list forms were told of.
  std::vector<CObject*> Updated() const {
    std::vector<CObject*> out;
    for (const auto& [pDoc, pObject] : m_link.m_updates) {
      EXPECT_EQ(pDoc, m_pDoc.get()) << "only the project's own windows hear of its trusses";
      out.push_back(pObject);
    }
    return out;
  }

  CVogDoc m_other;
  CListLink m_link;
  CRDocFrameLink* m_pOld = nullptr;
  int m_bEdit = 0;
};

TEST_F(TrussListRefreshTest, PlacedTrussesAndRowCopiesReachTheProjectsLists) {
  ASSERT_NO_FATAL_FAILURE(vPlaceCommonTruss());
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 1);
  CObject* pFirst = Doc().pGetTrussAr()->GetAt(0);
  std::vector<CObject*> updated = Updated();
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_EQ(updated[0], pFirst);
  Escape();
  Run();

  // A row of three copies: each copy is listed.
  Redraw();
  Sel().Add(static_cast<CRObject*>(pFirst));
  Post(ID_TC_ANT);
  Run();
  Type("600");
  Click(CGPoint(2000, 3000));
  Run();
  Type("3");
  Enter();
  Run();
  ASSERT_EQ(Doc().pGetTrussAr()->GetSize(), 4);
  updated = Updated();
  ASSERT_EQ(updated.size(), 4u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(updated[static_cast<size_t>(i)], Doc().pGetTrussAr()->GetAt(i)) << i;
}

// A new truss whose sheet is given up leaves the lists that showed it while
// the sheet was open, before it is freed: no list keeps a row of it.
TEST_F(TrussListRefreshTest, ATrussWhoseSheetIsGivenUpLeavesTheLists) {
  CAnsweringSheet sheet;
  sheet.m_pDoc = &Doc();
  TRServiceScope<CRTrussSheetServices> sheetScope(&sheet);
  CRCmdTruss::s_bEditNewTrusses = 1;
  ASSERT_NO_FATAL_FAILURE(vPlaceCommonTruss());
  EXPECT_TRUE(sheet.m_bInProject) << "the sheet edits a truss of the project";
  EXPECT_EQ(Doc().pGetTrussAr()->GetSize(), 0);
  const std::vector<CObject*> updated = Updated();
  ASSERT_EQ(updated.size(), 1u) << "the lists showed the truss when it went in";
  ASSERT_EQ(m_link.m_removals.size(), 1u) << "and let it go when it was given up";
  EXPECT_EQ(m_link.m_removals[0].first, m_pDoc.get());
  EXPECT_EQ(m_link.m_removals[0].second, updated[0]);
  Escape();
  Run();
}

}  // namespace
