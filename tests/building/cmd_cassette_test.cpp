// Adding to a cassette: offered only with one cassette and the trusses or
// braces to add to it selected, so that the menu greys it otherwise and it
// never records an undo step for nothing.
#include <gtest/gtest.h>

#include <vector>

#include "bracing/cassette.h"
#include "building/cmd_cassette.h"
#include "document/vogdoc.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

class CassetteCommandTest : public ::testing::Test {
 protected:
  CassetteCommandTest() {
    for (int i = 0; i < 4; ++i) {
      m_t[i] = new CRTruss(&m_doc, CRTrussKind(0, 0));
      m_t[i]->m_pntEnd[0] = CGPoint(600.0 * i, 0);
      m_t[i]->m_pntEnd[1] = CGPoint(600.0 * i, 6000);
      m_t[i]->vAdd(&m_doc);
    }
    Select({m_t[0], m_t[1]});
    m_pCassette = pMakeCassette(m_doc, false);
  }
  void Select(const std::vector<CObject*>& objects) {
    m_doc.m_pSelection->vRemoveAll();
    for (CObject* p : objects) m_doc.m_pSelection->Add(p);
  }
  CVogDoc m_doc;
  CRTruss* m_t[4] = {};
  CRCassette* m_pCassette = nullptr;
};

TEST_F(CassetteCommandTest, AddingNeedsOneCassetteAndSomethingToAdd) {
  ASSERT_NE(m_pCassette, nullptr);
  ASSERT_EQ(m_pCassette->m_aTrusses.GetSize(), 2);
  Select({m_t[3]});
  auto* pOther = pMakeCassette(m_doc, false);
  ASSERT_NE(pOther, nullptr);
  struct Case {
    const char* pszWhat;
    std::vector<CObject*> selected;
    bool bCan;
  };
  const Case cases[] = {
      {"nothing selected", {}, false},
      {"a truss without a cassette", {m_t[2]}, false},
      {"a cassette alone", {m_pCassette}, false},
      {"two cassettes and a truss", {m_pCassette, pOther, m_t[2]}, false},
      {"a cassette and a truss", {m_pCassette, m_t[2]}, true},
  };
  for (const Case& c : cases) {
    Select(c.selected);
    EXPECT_EQ(bCanAddToCassette(m_doc), c.bCan) << c.pszWhat;
    EXPECT_EQ(bAddToCassette(m_doc), c.bCan) << c.pszWhat;
  }
  EXPECT_EQ(m_pCassette->m_aTrusses.GetSize(), 3) << "the third truss joined only once it could";
}

}  // namespace
