// The document's own rules over its trusses and layer copies: the map of
// flagged trusses, the warning about variants shared by trusses and basic
// trusses, the layer copies brought in line with the project's table, and the
// design statuses read again after a save under a new name.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "annotation/line.h"
#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "platform/messages.h"
#include "support/doc_service_doubles.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_pair.h"

namespace {

bool bFacts(CObject* pObject, CRTrussFacts& facts) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
  if (!pTruss) return false;
  facts.sMark = pTruss->m_sMark;
  facts.sDesignName = pTruss->m_sDesignName;
  facts.nGroup = pTruss->m_nGroup;
  facts.bSpecialFlag = pTruss->m_bPageFlag != 0;
  return true;
}

// The trusses as the test reads them; a save under a new name is noted.
struct CTrusses : docdoubles::CTrusses {
  bool bGetTrussFacts(CObject* p, CRTrussFacts& facts) override { return bFacts(p, facts); }
  void vClearSpecialFlag(CObject* p) override { static_cast<CRTruss*>(p)->m_bPageFlag = 0; }
  void vReadDesignStatuses(CVogDoc& doc) override { paths.push_back(doc.GetPathName().str()); }
  std::vector<std::string> paths;
};

class TrussSetsTest : public documenttest::DocTest {
 protected:
  CRTruss* Add(const char* pszMark, int nGroup, bool bFlag, bool bBasic = false) {
    CRTruss* p = bBasic ? new CRBasicTruss : new CRTruss;
    p->m_sMark = pszMark;
    p->m_sDesignName = pszMark;
    p->m_nGroup = static_cast<short>(nGroup);
    p->m_bPageFlag = bFlag ? 1 : 0;
    (bBasic ? m_doc.pGetBasicTrussAr() : m_doc.pGetTrussAr())->Add(p);
    return p;
  }
  const CObArray* Slots(const char* pszMark) {
    CObject* p = nullptr;
    return m_doc.m_pData->m_FlaggedTrusses.Lookup(pszMark, p) ? static_cast<CObArray*>(p) : nullptr;
  }

  CTrusses m_trusses;
  const TRServiceScope<CRDocTrussServices> m_trussScope{&m_trusses};
  CVogDoc m_doc;
};

TEST_F(TrussSetsTest, FlaggedTrussesTakeTheSlotOfTheirGroupNumberOnce) {
  CRTruss* pFirst2 = Add("A", 2, true);
  CRTruss* pSecond2 = Add("A", 2, true);  // slot 2 is taken: its flag goes
  CRTruss* pGroup1 = Add("A", 1, true);
  Add("A", 3, false);  // not flagged
  CRTruss* pZero = Add("B", 0, true);
  CRTruss* pZero2 = Add("B", 0, true);  // a second of group 0: its flag goes
  CRTruss* pBasic = Add("C", 1, true, true);
  m_doc.vRebuildFlaggedTrusses();

  const CObArray* pA = Slots("A");
  ASSERT_NE(pA, nullptr);
  ASSERT_EQ(pA->GetSize(), 2);
  EXPECT_EQ(pA->GetAt(0), pGroup1);
  EXPECT_EQ(pA->GetAt(1), pFirst2);
  EXPECT_EQ(pSecond2->m_bPageFlag, 0);
  EXPECT_EQ(pFirst2->m_bPageFlag, 1);
  ASSERT_NE(Slots("B"), nullptr);
  EXPECT_EQ(Slots("B")->GetSize(), 1);
  EXPECT_EQ(pZero2->m_bPageFlag, 0);
  ASSERT_NE(Slots("C"), nullptr) << "basic trusses are among all trusses";
  EXPECT_EQ(Slots("C")->GetAt(0), pBasic);

  // Finding: the slot, else the mark's first flagged truss, else any truss of the mark.
  EXPECT_EQ(m_doc.pFindFlaggedTruss("A", 2), pFirst2);
  EXPECT_EQ(m_doc.pFindFlaggedTruss("A", 7), pGroup1);
  EXPECT_EQ(m_doc.pFindFlaggedTruss("B", 1), pZero);
  EXPECT_EQ(m_doc.pFindFlaggedTruss("a", 3), m_doc.pGetTrussAr()->GetAt(0)) << "search among the trusses";
  EXPECT_EQ(m_doc.pFindFlaggedTruss("Z", 1), nullptr);

  // Rebuilding starts afresh; clearing the contents leaves no map pointing at deleted trusses.
  m_doc.vRebuildFlaggedTrusses();
  EXPECT_EQ(Slots("A")->GetSize(), 2);
  m_doc.DeleteContents();
  EXPECT_TRUE(m_doc.m_pData->m_FlaggedTrusses.IsEmpty());
}

TEST_F(TrussSetsTest, VariantsOfBothTrussesAndBasicTrussesAreReportedOnce) {
  // The design name stands for the variant here.
  struct CLists : docdoubles::CTrussLists {
    void vGetVariants(const CObArray& trusses, CStringArray& variants) override {
      for (CObject* p : trusses) {
        const CString name = static_cast<CRTruss*>(p)->m_sDesignName;
        bool bKnown = false;
        for (int i = 0; i < variants.GetSize(); ++i) bKnown = bKnown || variants[i] == name;
        if (!bKnown) variants.Add(name);
      }
    }
    CString sVariantListText(CVogDoc&, const CObArray& trusses, const CString& sVariant) override {
      CString list;
      for (CObject* p : trusses)
        if (static_cast<CRTruss*>(p)->m_sDesignName == sVariant) list += static_cast<CRTruss*>(p)->m_sMark + ";";
      return list;
    }
  } lists;
  const TRServiceScope<CRDocTrussListServices> scope(&lists);
  CRScriptedMessages& messages = m_messages;
  Add("V1", 1, false);
  m_doc.m_pData->vWarnSharedVariants();
  EXPECT_TRUE(messages.Records().empty()) << "no basic trusses";

  Add("V2", 1, false);
  Add("V2", 1, false, true);
  Add("V2", 2, false, true);
  Add("v1", 1, false, true);  // variants compare with case
  Add("V9", 1, false, true);
  m_doc.m_pData->vWarnSharedVariants();
  ASSERT_EQ(messages.Records().size(), 1u);
  EXPECT_NE(messages.Records()[0].sText.Find("V2"), -1);
  EXPECT_NE(messages.Records()[0].sText.Find("V2;V2;"), -1) << "with the basic trusses of the variant";
}

std::vector<std::string> g_warnings;
bool g_bTickOnWarning = false;

TEST_F(TrussSetsTest, TrussesOfOneMarkAtOnePlaceAreWarnedAboutUntilTheUserTicks) {
  // The truss's place: its ends on the x axis, shifted by the group number times 1000.
  struct CGeometry : docdoubles::CTrussGeometry {
    bool bGetTrussPlace(CObject* p, CRTrussPlace& place) override {
      const auto* pTruss = static_cast<CRTruss*>(p);
      place.dPlanWidth = 45;
      place.pntStart = CGPoint(pTruss->m_nGroup * 1000.0, 0, 0);
      place.pntEnd = CGPoint(pTruss->m_nGroup * 1000.0 + 4001, 10, 0);
      return true;
    }
  } geometry;
  struct CShell : CRNoDocShell {
    bool bChamferWarning(const CString& sText) override {
      g_warnings.push_back(sText.str());
      return g_bTickOnWarning;
    }
  } shell;
  const TRServiceScope<CRDocTrussGeometryServices> geometryScope(&geometry);
  const TRServiceScope<CRDocShellServices> shellScope(&shell);
  g_warnings.clear();
  g_bTickOnWarning = false;
  Add("A", 1, false);
  Add("B", 1, false);
  Add("a", 1, false);  // the same mark as A, at A's place
  Add("B", 2, false);  // B elsewhere
  m_doc.m_pData->vCheckChamfers();
  ASSERT_EQ(g_warnings.size(), 1u);
  EXPECT_EQ(g_warnings[0], "Trusses of the mark A lie on each other near 3000, 5.");

  Add("B", 1, false);  // now B has two at one place as well
  g_warnings.clear();
  g_bTickOnWarning = true;
  m_doc.m_pData->vCheckChamfers();
  EXPECT_EQ(g_warnings.size(), 1u) << "the tick ends the whole check";
  EXPECT_EQ(m_doc.nGetCommonShort(188), 1);
  g_warnings.clear();
  m_doc.m_pData->vCheckChamfers();
  EXPECT_TRUE(g_warnings.empty()) << "and no warning is shown again in the project";
}

TEST(LayerCopyTest, ACopyFollowsTheProjectKeepingItsOwnVisibility) {
  CRLayers project;
  project.vSet(1, "A", true, false);
  project.vSet(3, "C", false, false);
  project.vSet(2, "BG", true, true);

  CRLayers copy;
  copy.vSet(1, "old A", false, false);
  copy.vSet(4, "D", true, false);    // gone from the project, and the copy's current layer
  copy.vSet(2, "B2", false, false);  // now a background layer of the project
  copy.vSet(5, "X", true, true);     // a background layer gone
  int nCurrent = 4;
  vSyncLayerCopy(copy, nCurrent, project, 1);

  EXPECT_EQ(nCurrent, 1);
  CArray<int> numbers;
  copy.vGetLayerNumbers(numbers);
  EXPECT_EQ(numbers.GetSize(), 4);  // 0, 1, 2, 3
  EXPECT_EQ(copy.sGetName(1), "A");
  EXPECT_FALSE(copy.bIsShown(1)) << "the copy keeps its own flag";
  EXPECT_EQ(copy.sGetName(3), "C");
  EXPECT_FALSE(copy.bIsShown(3)) << "a new layer takes the project's flag";
  EXPECT_EQ(copy.sGetName(2), "BG");
  EXPECT_TRUE(copy.bIsBackground(2));
  EXPECT_TRUE(copy.bIsShown(2)) << "the copy's normal layer 2 went; the background one is new";
  EXPECT_EQ(copy.sGetName(4), "");
  EXPECT_EQ(copy.sGetName(5), "");

  // A current layer that stays is kept.
  nCurrent = 3;
  vSyncLayerCopy(copy, nCurrent, project, 0);
  EXPECT_EQ(nCurrent, 3);
}

CRLayers g_detailLayers;
int g_nDetailCurrent = 0;

TEST_F(TrussSetsTest, LayerCopiesOfDetailsAndBookmarksAreReached) {
  m_doc.vSyncLayerCopies(0);  // no page details or bookmarks yet: nothing to do
  ASSERT_NE(m_doc.pGetLayers(), nullptr);
  m_doc.pGetLayers()->vSet(6, "Roof", true, false);
  g_detailLayers = CRLayers();
  g_nDetailCurrent = 9;
  struct CDetails : docdoubles::CDetails {
    void vCollectDetailLayerCopies(CVogDoc&, std::vector<CRLayerCopy>& copies) override {
      copies.push_back({&g_detailLayers, &g_nDetailCurrent});
    }
  } details;
  const TRServiceScope<CRDocDetailServices> scope(&details);
  m_doc.vSyncLayerCopies(0);
  EXPECT_EQ(g_detailLayers.sGetName(6), "Roof");
  EXPECT_EQ(g_nDetailCurrent, 9) << "layer 9 was not in the copy, so it did not go";
}

TEST_F(TrussSetsTest, SavingUnderANewNameReadsTheDesignStatusesThere) {
  std::vector<std::string>& s_paths = m_trusses.paths;
  s_paths.clear();
  const documenttest::TempFolder folder;
  const std::string target = folder / "renamed.vgp";
  ASSERT_TRUE(m_doc.bSaveAs(target.c_str(), 0));
  ASSERT_EQ(s_paths.size(), 1u);
  EXPECT_EQ(s_paths[0], target) << "read after the path changed";
  m_doc.vReleaseLock(target.c_str());
}

// The load lines of the trusses, each owned by a truss: a line of a truss
// free of load transfer goes once per truss and once per design name among
// such trusses; lines of trusses that carry load over, and lines of no
// truss, always go.
TEST_F(TrussSetsTest, DistinctLoadLinesGoOncePerTransferFreeTrussOrDesign) {
  struct CLineOwners : CTrusses {
    std::map<CObject*, CObject*> owner;
    std::set<CObject*> free;
    CObject* pGetLoadLineTruss(CObject* pLine) override {
      const auto it = owner.find(pLine);
      return it == owner.end() ? nullptr : it->second;
    }
    bool bIsTransferFree(CObject* pTruss, const CObArray&) override { return free.count(pTruss) > 0; }
  } owners;
  const TRServiceScope<CRDocTrussServices> scope(&owners);
  CRTruss* pA1 = Add("A1", 0, false);
  CRTruss* pA2 = Add("A2", 0, false);
  CRTruss* pA3 = Add("A3", 0, false);
  CRTruss* pB = Add("B", 0, false);
  for (CRTruss* t : {pA1, pA2, pA3}) t->m_sDesignName = "A";
  owners.free = {pA1, pA2, pB};  // A3 carries load over
  struct CCase {
    const char* pszLine;
    CRTruss* pTruss;
    bool bTaken;
  };
  const std::vector<CCase> cases = {
      {"first line of A1", pA1, true},          //
      {"A1 again", pA1, false},                 // same truss
      {"A2, same design, free", pA2, false},    // same design name, both free
      {"A3, same design, carries", pA3, true},  // not free: always taken
      {"A3 again", pA3, true},                  //
      {"B, another design", pB, true},          //
      {"no truss", nullptr, true},              //
  };
  std::vector<std::unique_ptr<CRLine>> lines;
  CObArray input;
  for (const CCase& c : cases) {
    lines.push_back(std::make_unique<CRLine>());
    if (c.pTruss) owners.owner[lines.back().get()] = c.pTruss;
    input.Add(lines.back().get());
  }
  CObArray target;
  vCollectDistinctLoadLines(input, *m_doc.pGetTrussAr(), target);
  int k = 0;
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].pszLine);
    const bool bTaken = k < target.GetSize() && target[k] == lines[i].get();
    EXPECT_EQ(bTaken, cases[i].bTaken);
    if (bTaken) ++k;
  }
  EXPECT_EQ(k, target.GetSize()) << "in the order given";

  // A line already in the target counts: a second line of A2's design does not go.
  CObArray more;
  more.Add(lines[2].get());
  const int nBefore = target.GetSize();
  vCollectDistinctLoadLines(more, *m_doc.pGetTrussAr(), target);
  EXPECT_EQ(target.GetSize(), nBefore);
}

// The second truss of a pair lets go of it; the first keeps it. Clearing a
// project whose second truss comes before its first frees the pair once.
TEST_F(TrussSetsTest, SecondTrussesDropTheirPairsAndClearingFreesEachOnce) {
  const auto pair = [this](CRTruss*& pFirst, CRTruss*& pSecond, bool bSecondFirst) {
    pSecond = bSecondFirst ? Add("S", 0, false) : nullptr;
    pFirst = Add("F", 0, false);
    if (!pSecond) pSecond = Add("S", 0, false);
    auto* p = new CRTrussPair;
    p->m_pFirst = pFirst;
    p->m_pSecond = pSecond;
    pFirst->vSetPair(p);
    pSecond->vSetPair(p);
  };
  CRTruss* pFirst = nullptr;
  CRTruss* pSecond = nullptr;
  pair(pFirst, pSecond, true);
  CObArray onlyFirst;
  onlyFirst.Add(pFirst);
  m_doc.vDropSecondPairs(onlyFirst);
  EXPECT_NE(pFirst->pGetPair(), nullptr) << "the first truss keeps its pair";
  EXPECT_EQ(pSecond->pGetPair(), pFirst->pGetPair());
  m_doc.vDropSecondPairs(*m_doc.pGetTrussAr());
  EXPECT_EQ(pFirst->pGetPair(), nullptr);
  EXPECT_EQ(pSecond->pGetPair(), nullptr);

  // Both orders in the truss array: the sanitizers see a pair freed twice or left.
  CRTruss* a = nullptr;
  CRTruss* b = nullptr;
  pair(a, b, true);
  pair(a, b, false);
  m_doc.DeleteContents();
  EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
}

}  // namespace
