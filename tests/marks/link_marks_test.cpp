// Linking the trusses of a mark into variants: letters, order of variants,
// link IDs, and the "Link" section of the project's general file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "document/recalc.h"
#include "marks/link_marks.h"
#include "marks_fixture.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/temp_folder.h"
#include "truss/truss_links.h"
#include "truss/truss_loads.h"

namespace markstest {
namespace {

// Same design: the trusses of one "design" number; IDs and classes by truss.
class CLinkTable : public CRLinkInputs {
 public:
  // operator[] enters 0 for a truss not seen before, so trusses without a design number all count
  // as the same design. The maps are keyed by address.
  bool bSameDesign(CVogDoc&, const CRTruss& a, const CRTruss& b) override { return m_design[&a] == m_design[&b]; }
  int nGetLinkID(const CRTruss& t) override { return m_id[&t]; }
  bool bSetLinkID(CRTruss& t, int id) override {
    // Compared before the new ID is stored, or the old one would be lost. A first ID, the same ID,
    // or a truss not in m_designed gives false.
    const bool bChanged = m_id[&t] != 0 && m_id[&t] != id && m_designed.count(&t) > 0;
    m_id[&t] = id;
    return bChanged;
  }
  int nGetLinkClass(const CRTruss& t) override { return m_class[&t]; }
  std::map<const CRTruss*, int> m_design, m_id, m_class;
  std::set<const CRTruss*> m_designed;
};

class LinkTest : public MarksTest {
 protected:
  LinkTest() {
    // Puts the project in the temporary folder, where Link() below looks for general.kbi.
    Doc().SetPathName(CString((m_tmp / "house.vgp").c_str()), false);
    // Setting 100 switches linking on; with 0 every truss is named by its mark alone.
    Doc().vSetCommonShort(100, 1);
  }
  CRTruss* Add2(const CString& sMark, int nDesign) {
    CRTruss* t = Add(sMark);
    m_in.m_design[t] = nDesign;
    return t;
  }
  CStringArray Rebuild() {
    CStringArray redesign;
    // Runs on the table m_in instead of the trusses' own data. m_links lives as long as the test,
    // so a second Rebuild starts from the links of the first.
    vRebuildLinks(Doc(), m_links, m_in, redesign);
    return redesign;
  }
  // The default "-" tells a missing key from one with an empty value.
  CString Link(const char* key) { return sGetIniString("Link", key, "-", CString((m_tmp / "general.kbi").c_str())); }

  CTempFolder m_tmp;
  CLinkTable m_in;
  CRTrussLinks m_links;
};

TEST_F(LinkTest, TheLargerVariantTakesTheFirstLetter) {
  CRTruss* b1 = Add2("B", 2);
  // The smaller variant's truss comes before b3, so size and not the number of the design must
  // decide: design 2 has two trusses, design 1 has one.
  CRTruss* b2 = Add2("B", 1);
  CRTruss* b3 = Add2("B", 2);
  Rebuild();
  EXPECT_EQ(b1->sGetDesignName(), CString("Ba"));
  EXPECT_EQ(b2->sGetDesignName(), CString("Bb"));
  EXPECT_EQ(b3->sGetDesignName(), CString("Ba"));
  EXPECT_EQ(m_links.nGetVariantCount("B"), 2);
  EXPECT_EQ(Link("B"), CString("Ba,Bb"));
  CObArray variants;
  // Asked for b3, the list has b3 and not b1 for variant Ba, followed by b2 for Bb.
  vGetVariantTrusses(Doc(), m_links, *b3, variants, false);
  EXPECT_EQ(std::vector<CObject*>(variants.begin(), variants.end()), (std::vector<CObject*>{b3, b2}))
      << "the given truss stands for its own variant";
}

TEST_F(LinkTest, LettersThatWouldNameAnotherMarkAreSkipped) {
  CRTruss* a1 = Add2("A", 1);
  CRTruss* a2 = Add2("A", 2);
  // This mark takes the name "Ab", so the second variant of A moves on to "Ac".
  Add2("Ab", 3);
  Rebuild();
  EXPECT_EQ(a1->sGetDesignName(), CString("Aa"));
  EXPECT_EQ(a2->sGetDesignName(), CString("Ac"));
  // With both trusses on one design, the rebuild must also take away the letters given before.
  m_in.m_design[a2] = 1;
  Rebuild();
  EXPECT_EQ(a1->sGetDesignName(), CString("A")) << "one variant: the mark alone";
  EXPECT_EQ(a2->sGetDesignName(), CString("A"));
}

TEST_F(LinkTest, EqualVariantsByPliesThenClass) {
  CRTruss* a1 = Add2("A", 1);
  CRTruss* a2 = Add2("A", 2);
  // Each variant has one truss, so size cannot decide, and a1 would come first by creation.
  a1->m_nPlies = 2;
  Rebuild();
  EXPECT_EQ(a2->sGetDesignName(), CString("Aa")) << "fewer plies first";
  // Equal plies again, so the class decides: a1 has 3, and a2, not entered in the table, has 0.
  a1->m_nPlies = 1;
  m_in.m_class[a1] = 3;
  Rebuild();
  EXPECT_EQ(a2->sGetDesignName(), CString("Aa")) << "the lower link class first";
}

TEST_F(LinkTest, LinkIDsByMajorityAndTheLargerVariantKeepsAClaimedOne) {
  CRTruss* a = Add2("A", 1);
  CRTruss* b = Add2("A", 1);
  CRTruss* c = Add2("A", 1);
  CRTruss* d = Add2("A", 2);
  // IDs 5, 5 and 7 in the larger variant give it 5. The variant of d also holds 5 but is smaller,
  // so it gets the largest ID in use plus 1: 7 + 1 = 8.
  m_in.m_id = {{a, 5}, {b, 5}, {c, 7}, {d, 5}};
  // Only d counts as designed. c changes from 7 to 5 as well, but without a design that asks for
  // nothing; the "A" in the list comes from d.
  m_in.m_designed.insert(d);
  const CStringArray redesign = Rebuild();
  EXPECT_EQ(m_in.m_id[a], 5);
  EXPECT_EQ(m_in.m_id[c], 5) << "the majority's ID";
  EXPECT_EQ(m_in.m_id[d], 8) << "the smaller variant gets a new ID";
  EXPECT_EQ(Texts(redesign), (std::vector<CString>{"A"})) << "a designed truss changed its ID";
  CRTruss* e = Add2("E", 1);
  Rebuild();
  // Mark A uses IDs up to 8, yet E starts at 1: the largest ID is taken within the mark.
  EXPECT_EQ(m_in.m_id[e], 1) << "no ID yet: the largest used plus 1";
}

TEST_F(LinkTest, LinkingOffNamesEveryTrussByItsMark) {
  Doc().vSetCommonShort(100, 0);
  CRTruss* a1 = Add2("A", 1);
  // A left-over name, to show that the rebuild resets names even with linking off.
  a1->vSetDesignName("Ax");
  Add2("A", 2);
  Rebuild();
  EXPECT_EQ(a1->sGetDesignName(), CString("A"));
  EXPECT_EQ(Link("A"), CString("A"));
  CStringArray names;
  vGetDesignNames(Doc(), *a1, names);
  EXPECT_EQ(Texts(names), (std::vector<CString>{"A"}));
}

// The document's recalculation links the trusses by their own data: trusses
// of one mark with other plies cannot share a design.
TEST_F(LinkTest, RecalculatingLinksTheTrussesByTheirOwnData) {
  CRTruss* a = Add("P");
  CRTruss* b = Add("P");
  CRTruss* c = Add("P");
  b->m_nPlies = 2;
  // Uses the program's own link inputs, not the table m_in; the differing plies alone split the
  // mark.
  Doc().vRecalc(kRecalcAll);
  EXPECT_EQ(a->sGetDesignName(), CString("Pa")) << "the larger variant first";
  EXPECT_EQ(b->sGetDesignName(), CString("Pb"));
  EXPECT_EQ(c->sGetDesignName(), CString("Pa"));
  // m_nChangeMark is where the link ID is kept on the truss.
  EXPECT_EQ(a->m_nChangeMark, c->m_nChangeMark) << "one link ID per variant";
  EXPECT_NE(a->m_nChangeMark, b->m_nChangeMark);
  EXPECT_EQ(Link("P"), CString("Pa,Pb"));
  b->m_nPlies = 1;
  Doc().vRecalc(kRecalcAll);
  EXPECT_EQ(b->sGetDesignName(), CString("P")) << "one variant: the mark alone";
}

TEST_F(LinkTest, WritingAMarksFilesWritesEveryVariant) {
  CRTruss* a = Add("P");
  CRTruss* b = Add("P");
  Add("Q");
  b->m_nPlies = 2;
  // Must come before writing: it gives the trusses the design names Pa and Pb, after which the
  // files are named.
  Doc().vRecalc(kRecalcAll);
  ASSERT_EQ(b->sGetDesignName(), CString("Pb"));
  vWriteFiles(Doc(), a, true, 0, false);
  EXPECT_TRUE(std::filesystem::exists(m_tmp / "Pa.kbi"));
  EXPECT_TRUE(std::filesystem::exists(m_tmp / "Pb.kbi")) << "the other variant of the mark too";
  EXPECT_FALSE(std::filesystem::exists(m_tmp / "Q.kbi")) << "no other mark";
  vWriteFiles(Doc(), nullptr, true, 0, false);  // nothing for no truss
}

TEST_F(LinkTest, AChangedLinkIdAsksForADesignOnlyWhenTheFileAskedForOne) {
  struct Case {
    int nOld, nNew, nStatus, nRegen;
    bool bAsks;
  };
  // The first case meets all conditions: an old ID other than 0, a different new one, status 2 and
  // regen 1. Each later case breaks exactly one of them.
  const Case cases[] = {
      {5, 7, 2, 1, true}, {5, 5, 2, 1, false}, {0, 7, 2, 1, false}, {5, 7, 0, 1, false}, {5, 7, 2, 0, false},
  };
  CRModelLinkInputs in;
  CRTruss* t = Add("R");
  // One truss serves all cases, so every input is set anew before each call.
  for (const Case& c : cases) {
    t->m_nChangeMark = c.nOld;
    t->m_nDesignStatus = static_cast<short>(c.nStatus);
    t->pGetLoads()->m_nRegen = c.nRegen;
    EXPECT_EQ(in.bSetLinkID(*t, c.nNew), c.bAsks) << c.nOld << " -> " << c.nNew << " status " << c.nStatus;
    // The new ID is stored whatever the answer was.
    EXPECT_EQ(in.nGetLinkID(*t), c.nNew);
  }
}

TEST_F(LinkTest, TheRedesignQuestionSelectsTheMarksTrussesOnYes) {
  CRScriptedMessages messages;
  // Declared after messages, so the scope ends before the object it points to is destroyed.
  TRServiceScope<CRMessageService> scope(&messages);
  CRTruss* a = Add("A");
  Add("B");
  CRTruss* a2 = Add("A");
  CStringArray marks;
  marks.Add("A");
  // The answer must be queued before the call that asks the question.
  messages.vQueueAnswer(IDNO);
  vAskRedesign(Doc(), marks);
  EXPECT_EQ(Doc().m_pSelection->GetSize(), 0);
  messages.vQueueAnswer(IDYES);
  vAskRedesign(Doc(), marks);
  ASSERT_EQ(Doc().m_pSelection->GetSize(), 2);
  EXPECT_EQ(Doc().m_pSelection->GetAt(0), a);
  EXPECT_EQ(Doc().m_pSelection->GetAt(1), a2);
  ASSERT_EQ(messages.Records().size(), 2u);
  EXPECT_EQ(messages.Records()[0].nStringId, 0u);
  EXPECT_NE(messages.Records()[0].sText.Find("A"), -1);
  // An empty list puts no question, so no answer is queued and the record count stays at 2.
  vAskRedesign(Doc(), CStringArray());
  EXPECT_EQ(messages.Records().size(), 2u) << "nothing to ask";
}

}  // namespace
}  // namespace markstest
