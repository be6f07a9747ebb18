// Project-wide operations of the load and bracing libraries run on the
// project they are given, whatever project is current: project A's result is
// the one A gets while it is current, and the current project B, built like A
// but with its own settings, is left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "shell/current_doc.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace other_project_test {

// A design with a raking web from x 2000 at the bottom to x 2600 at 600 up
// and its two joints: a row of such trusses 600 apart takes raking braces.
constexpr const char* kDesign =
    "[Geo_Kbw]\r\nJnt_No=2\r\nJnt_1=1,2000,0,1,2000,0,1\r\nJnt_2=1,2600,600,1,2600,600,1\r\n\r\n"
    "[Bracing]\r\nNoWebs=1\r\nWeb_1=1,2,2,0,2000,0,2600,600,95\r\n";

// The position of a truss in the project's truss array; -1 for a truss of another project.
int nTrussIndex(CVogDoc& doc, const CObject* pTruss) {
  const CRTrussAr* pAll = doc.pGetTrussAr();
  return pAll ? pAll->Find(const_cast<CObject*>(pTruss)) : -1;
}

// Five trusses marked W1 along x, 600 apart in y.
void vAddRow(CVogDoc& doc) {
  for (int i = 0; i < 5; ++i) {
    auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
    t->iSetMark("W1");
    t->vDesignNameFromMark();
    t->vSetEnd(0, CGPoint(0, 500 + i * 600));
    t->vSetEnd(1, CGPoint(8000, 500 + i * 600));
    doc.pGetTrussAr()->Add(t);
  }
}

// ---------------------------------------------------------------- the load areas

// One area over the first three trusses, whose load rises across it. The other
// project names its own load case and carries twice the load.
void vBuildLoads(CVogDoc& doc, bool bOther) {
  vAddRow(doc);
  CGPointArray corners;
  for (const CGPoint& p : {CGPoint(-100, 0), CGPoint(8100, 0), CGPoint(8100, 1900), CGPoint(-100, 1900)})
    corners.Add(p);
  auto* pArea = new CRLoadArea(&doc, corners);
  pArea->m_sName = bOther ? "B1" : "A1";
  CRLoadInfo snow(bOther ? "Wind" : "Snow", bOther ? 2 : 1, corners.GetSize());
  snow.m_adValues[0] = bOther ? 2 : 1;
  snow.m_adValues[3] = bOther ? 6 : 3;
  pArea->m_aCases.push_back(snow);
  pArea->m_abVertexSet.SetAtGrow(3, 1);
  pArea->vAdd(&doc);
}

// Every area of the project finds the trusses it covers; then each truss
// collects the load records of the areas over it.
void vRunLoads(CVogDoc& doc) {
  for (CObject* p : doc.m_pData->m_LoadAreas1)
    if (auto* pArea = dynamic_cast<CRLoadArea*>(p)) pArea->vUpdate();
}

std::string LoadsOf(CVogDoc& doc) {
  std::ostringstream s;
  for (CObject* p : doc.m_pData->m_LoadAreas1) {
    const auto* pArea = dynamic_cast<const CRLoadArea*>(p);
    if (!pArea) continue;
    std::vector<const CRTruss*> covered;
    pArea->vGetIncludedTrusses(covered);
    s << pArea->m_sName.str() << " covers";
    for (const CRTruss* t : covered) s << ' ' << nTrussIndex(doc, t);
    s << ';';
  }
  for (CObject* p : *doc.pGetTrussAr()) {
    std::vector<CRLoadAreaData> loads;
    vCollectAreaLoads(doc, *static_cast<CRTruss*>(p), loads);
    s << " truss " << nTrussIndex(doc, p) << ':';
    for (const CRLoadAreaData& r : loads)
      s << " case " << r.nCase << ' ' << std::lround(r.dPos1) << '-' << std::lround(r.dPos2) << " at "
        << std::lround(r.dValue1 * 100) << '/' << std::lround(r.dValue2 * 100);
  }
  return s.str();
}

// ---------------------------------------------------------------- the automatic bracing

// The design file lies in A's project folder only; the other project names
// its braces with its own prefix.
void vBuildBracing(CVogDoc& doc, bool bOther) {
  doc.m_nDesignCode = 3;
  vAddRow(doc);
  CRBraceSettings& s = *doc.pGetBraceSettings();
  for (int t = 0; t < kBraceTypes; ++t) {
    s.vSetEnabled(t, t == 2);
    if (bOther) s.vSetPrefix(t, "OTHER");
  }
}

void vRunBracing(CVogDoc& doc) {
  CObArray trusses;
  for (CObject* o : *doc.pGetTrussAr()) trusses.Add(o);
  vGenerateBracing(&doc, trusses);
}

std::string BracesOf(CVogDoc& doc) {
  std::ostringstream s;
  for (int i = 0; i < doc.pGetBraceAr()->GetSize(); ++i) {
    const CRBrace& b = *doc.pGetBraceAr()->GetAt(i);
    s << "type " << b.m_nType << ' ' << b.m_sName.str() << " trusses " << nTrussIndex(doc, b.m_pTruss[0]) << '-'
      << nTrussIndex(doc, b.m_pTruss[1]) << " joints " << b.m_nJoint[0] << '-' << b.m_nJoint[1] << " from "
      << std::lround(b.m_pntStart.x) << ',' << std::lround(b.m_pntStart.y) << ',' << std::lround(b.m_pntStart.z)
      << " to " << std::lround(b.m_pntEnd.x) << ',' << std::lround(b.m_pntEnd.y) << ',' << std::lround(b.m_pntEnd.z)
      << ';';
  }
  s << ' ' << doc.pGetTrussAr()->GetSize() << " trusses";
  return s.str();
}

// ---------------------------------------------------------------- the table

struct Operation {
  const char* pszName;
  void (*build)(CVogDoc& doc, bool bOther);
  void (*run)(CVogDoc& doc);
  std::string (*result)(CVogDoc& doc);
  // Part of what A gets, so that an empty result cannot pass.
  const char* pszExpected;
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.pszName; }

const Operation kOperations[] = {
    {"load areas", vBuildLoads, vRunLoads, LoadsOf, "A1 covers 0 1 2;"},
    {"automatic bracing", vBuildBracing, vRunBracing, BracesOf, "type 2 "},
};

class OtherProject : public ::testing::TestWithParam<Operation> {
 protected:
  static void SetUpTestSuite() { vInstallModel(); }

  // A fresh project in its own folder; only the first project's folder holds the design.
  void vMake(CVogDoc& doc, const CTempFolder& folder, bool bOther) {
    doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
    GetParam().build(doc, bOther);
  }

  CTempFolder m_folderA1, m_folderA2, m_folderB;
};

TEST_P(OtherProject, RunsOnTheProjectItIsGivenAndLeavesTheCurrentOneAlone) {
  const Operation& op = GetParam();
  m_folderA1.Write("W1.kbi", kDesign);
  m_folderA2.Write("W1.kbi", kDesign);

  // A while A is current: the result to match.
  std::string sAlone;
  {
    CVogDoc a;
    vMake(a, m_folderA1, false);
    const CRCurrentDocScope scope(&a);
    op.run(a);
    sAlone = op.result(a);
  }
  EXPECT_NE(sAlone.find(op.pszExpected), std::string::npos) << sAlone;

  // The same A while B, built alike in a folder without the design, is current.
  CVogDoc b;
  vMake(b, m_folderB, true);
  const std::string sBefore = op.result(b);
  CVogDoc a;
  vMake(a, m_folderA2, false);
  {
    const CRCurrentDocScope scope(&b);
    op.run(a);
  }
  EXPECT_EQ(op.result(a), sAlone) << "A's own result";
  EXPECT_EQ(op.result(b), sBefore) << "B untouched";
}

INSTANTIATE_TEST_SUITE_P(Operations, OtherProject, ::testing::ValuesIn(kOperations), [](const auto& info) {
  return info.index == 0 ? std::string("Loads") : std::string("Bracing");
});

}  // namespace other_project_test
