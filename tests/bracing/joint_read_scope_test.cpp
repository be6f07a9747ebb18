// The joints a bracing run reads: once per file while a scope lives, afresh
// once it ends or after the program writes an INI file, and as a plain read
// when no scope lives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bracing/joint_read_scope.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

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

}  // namespace
