// Two projects open at once: whatever is done to one through the model leaves
// the other as it was, and gives the same result whichever project the user
// happens to be working on.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "shell/current_doc.h"
#include "walls/wall.h"
#include "wiring/install_model.h"

namespace {

using Bytes = std::vector<unsigned char>;

// A failed open is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. An empty file gives an empty vector and skips the read.
Bytes ReadProjectFile(const std::string& name) {
  CFile file;
  const std::string path = std::string(TEGVALD_SOURCE_DIR) + "/tests/data/" + name;
  EXPECT_TRUE(file.Open(path.c_str(), CFile::modeRead)) << path;
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// The archive buffers what it writes, so it is closed and gone before Detach takes the bytes;
// taken earlier, they could lack the end of the project.
Bytes SavedBytes(CVogDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

void LoadBytes(CVogDoc& doc, const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  doc.Serialize(ar);
}

// What is done to project A.
struct Case {
  // The name also becomes part of the test's name, so it must stay unique once its spaces and
  // punctuation are replaced.
  const char* pszName;
  const char* pszProject;
  std::function<void(CVogDoc&)> work;
};

// GoogleTest finds this by argument type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.pszName; }

void MoveWalls(CVogDoc& doc) {
  CRWallAr& walls = *doc.pGetWallAr();
  for (int i = 0; i < walls.GetSize(); ++i) static_cast<CRWall*>(walls.GetAt(i))->vMove(120, -40);
  doc.vRecalc(kRecalcWalls);
}

// The first three rows do no work, so a failure there points to loading or saving and not to a
// recalculation.
const Case kCases[] = {
    {"nothing but reading and writing", "house_466.vgp", [](CVogDoc&) {}},
    {"nothing but reading and writing annotations", "annotation_466.vgp", [](CVogDoc&) {}},
    {"loads: nothing but reading and writing", "loads_466.vgp", [](CVogDoc&) {}},
    {"recalculating everything", "house_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcAll); }},
    {"recalculating after a read", "house_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcAfterRead); }},
    {"recalculating the loads", "loads_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcLoads); }},
    {"building the time cases", "loads_466.vgp", [](CVogDoc& d) { d.vUpdateTimeCases(); }},
    {"recalculating the bracing", "bracing_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcBracing); }},
    {"recalculating the group marks", "annotation_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcGroupmarks); }},
    {"moving the walls", "house_466.vgp", MoveWalls},
    {"recalculating the roof", "plane_466.vgp", [](CVogDoc& d) { d.vRecalc(kRecalcRoof); }},
};

class TwoProjectsTest : public ::testing::TestWithParam<Case> {
 protected:
  // The fixture is built before the test body runs, so the model is installed before the documents
  // are made.
  struct CModel {
    CModel() { vInstallModel(); }
  } model;
};

TEST_P(TwoProjectsTest, WorkOnOneLeavesTheOtherAsItWasAndDoesNotDependOnWhichIsCurrent) {
  const Case& c = GetParam();
  const Bytes source = ReadProjectFile(c.pszProject);
  // The result when the project worked on is the current one.
  Bytes expected;
  {
    // This document lives only in this block; the second run starts from the same source bytes in
    // a new one.
    CVogDoc a;
    CRCurrentDocScope current(&a);
    LoadBytes(a, source);
    c.work(a);
    expected = SavedBytes(a);
  }
  // The same work while another project is current.
  CVogDoc a, b;
  {
    CRCurrentDocScope current(&b);
    LoadBytes(b, ReadProjectFile("trusses_466.vgp"));
  }
  // The baseline is B as saved after its load, not the bytes of its file, so a difference that
  // reading and saving alone make does not count as a change by A.
  const Bytes before = [&] {
    CRCurrentDocScope current(&b);
    return SavedBytes(b);
  }();
  {
    // B stays current while A is loaded, worked on and saved, so a step that reached for the
    // current document instead of the one it was given would show in A's bytes or in B's.
    CRCurrentDocScope other(&b);
    LoadBytes(a, source);
    c.work(a);
    EXPECT_TRUE(SavedBytes(a) == expected) << "project A came out different while B was current";
  }
  // B is saved under the same condition as for the baseline, with itself current, which leaves the
  // work on A as the difference between the two saves.
  CRCurrentDocScope current(&b);
  EXPECT_TRUE(SavedBytes(b) == before) << "project B was changed by work on A";
}

// GoogleTest allows only letters, digits and underscores here, so "loads: nothing" becomes
// "loads__nothing". The cast keeps isalnum defined for characters with negative values.
INSTANTIATE_TEST_SUITE_P(Work, TwoProjectsTest, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name;
  for (const char ch : std::string(info.param.pszName)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

}  // namespace
