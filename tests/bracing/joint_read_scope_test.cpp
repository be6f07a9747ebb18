// The joints a bracing run reads: once per file while a scope lives, afresh
// once it ends or after the program writes an INI file, and as a plain read
// when no scope lives.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/joint_read_scope.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Two joints of a design file, at places along the truss.
std::string sJointsAt(int nFirst, int nSecond) {
  return "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,0,0,1," + std::to_string(nFirst) + ",0,1\r\nJnt_2=1,0,0,2," +
         std::to_string(nSecond) + ",600,1\r\n";
}

std::vector<double> PlacesOf(const CRKbwJointAr& joints) {
  std::vector<double> places;
  for (const auto& j : joints) places.push_back(j->dGetPos());
  return places;
}

std::vector<double> PlacesRead(const std::string& path) {
  CRKbwJointAr storage;
  return PlacesOf(rReadJointsOnce(CString(path.c_str()), storage));
}

TEST(JointReadScope, WithoutScopeEachAskReadsTheFile) {
  CTempFolder folder;
  const std::string path = folder.Write("W1.kbi", sJointsAt(2000, 2600));
  EXPECT_EQ(PlacesRead(path), (std::vector<double>{2000, 2600}));
  folder.Write("W1.kbi", sJointsAt(3000, 3600));
  EXPECT_EQ(PlacesRead(path), (std::vector<double>{3000, 3600}));
  // A missing file has no joints.
  EXPECT_TRUE(PlacesRead(folder / "none.kbi").empty());
}

TEST(JointReadScope, ScopeKeepsTheFirstReadUntilItsOutermostEnd) {
  CTempFolder folder;
  const std::string path = folder.Write("W1.kbi", sJointsAt(2000, 2600));
  const std::string other = folder.Write("W2.kbi", sJointsAt(100, 200));
  {
    const CRJointReadScope outer;
    CRKbwJointAr storage;
    const CRKbwJointAr& first = rReadJointsOnce(CString(path.c_str()), storage);
    EXPECT_TRUE(storage.empty()) << "a scope's joints are its own, not the caller's";
    folder.Write("W1.kbi", sJointsAt(3000, 3600));
    {
      const CRJointReadScope inner;
      CRKbwJointAr again;
      EXPECT_EQ(&rReadJointsOnce(CString(path.c_str()), again), &first);
      EXPECT_EQ(PlacesRead(other), (std::vector<double>{100, 200}));
    }
    // The inner scope's end keeps what the outer one holds.
    EXPECT_EQ(PlacesRead(path), (std::vector<double>{2000, 2600}));
    EXPECT_EQ(PlacesOf(first), (std::vector<double>{2000, 2600}));
  }
  EXPECT_EQ(PlacesRead(path), (std::vector<double>{3000, 3600}));
}

TEST(JointReadScope, AnIniWriteMakesTheNextAskReadAgain) {
  CTempFolder folder;
  const std::string path = folder.Write("W1.kbi", sJointsAt(2000, 2600));
  const CRJointReadScope scope;
  CRKbwJointAr storage;
  const CRKbwJointAr& before = rReadJointsOnce(CString(path.c_str()), storage);
  folder.Write("W1.kbi", sJointsAt(3000, 3600));
  ASSERT_TRUE(bWriteIniString("General", "Key", "1", (folder / "general.kbi").c_str()));
  EXPECT_EQ(PlacesRead(path), (std::vector<double>{3000, 3600}));
  // What was handed out before the write stays readable to the scope's end.
  EXPECT_EQ(PlacesOf(before), (std::vector<double>{2000, 2600}));
}

// A truss's joints come from its design's file, from its mark's when that
// file has none; inside a scope a truss given another design name is answered
// from the new name's file, outside one each ask reads again.
TEST(JointReadScope, TrussJointsFollowTheTrussNames) {
  CTempFolder folder;
  folder.Write("W1.kbi", sJointsAt(2000, 2600));
  folder.Write("W2.kbi", sJointsAt(4000, 4600));
  folder.Write("D1.kbi", "[Bracing]\r\nNoWebs=0\r\n");
  CVogDoc doc;
  doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  CRTruss truss(&doc, CRTrussKind(0, 0));
  truss.iSetMark("W1");
  truss.vSetDesignName("D1");
  const auto places = [&truss] {
    CRKbwJointAr storage;
    return PlacesOf(rReadTrussJointsOnce(truss, storage));
  };
  struct CStep {
    const char* pszDesign;
    std::vector<double> expected;
  };
  const CStep steps[] = {{"D1", {2000, 2600}}, {"W2", {4000, 4600}}, {"W1", {2000, 2600}}, {"", {2000, 2600}}};
  for (const bool bScope : {false, true}) {
    std::optional<CRJointReadScope> scope;
    if (bScope) scope.emplace();
    for (const CStep& step : steps) {
      truss.vSetDesignName(step.pszDesign);
      EXPECT_EQ(places(), step.expected) << "design " << step.pszDesign << (bScope ? " in a scope" : "");
      EXPECT_EQ(places(), step.expected) << "design " << step.pszDesign << " asked again";
    }
  }
  // Besides what a list held, what vReadJoints adds.
  truss.vSetDesignName("W2");
  const CRJointReadScope scope;
  CRKbwJointAr joints;
  vReadJoints(truss, joints);
  vReadJoints(truss, joints);
  EXPECT_EQ(PlacesOf(joints), (std::vector<double>{4000, 4600, 4000, 4600}));
}

}  // namespace
