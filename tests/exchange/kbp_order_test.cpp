// The order of marks for the design program: rebuilding from the list view's
// leaves, moving a sent mark behind the current one, stepping back, and
// dropping marks that no truss carries any more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbp_order.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/exchange_services.h"

namespace {

const auto* const g_pOrderEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbpOrderTest : public ::testing::Test {
 protected:
  KbpOrderTest() { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  ~KbpOrderTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  // Trusses of the marks, each with an exchange file unless its mark starts with "x".
  void vAdd(std::initializer_list<const char*> marks) {
    for (const char* psz : marks) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->iSetMark(psz);
      m_trusses.push_back(t);
      m_doc.pGetTrussAr()->Add(t);
      if (psz[0] != 'x') m_folder.Write(std::string(psz) + ".kbi", "[Result]\r\nStatus=0\r\n");
    }
  }

  // The order as "A B *C" (the current entry starred).
  static std::string Text(const CRKbpOrder& order) {
    std::string s;
    for (const CString& n : order.GetNames()) {
      if (!s.empty()) s += ' ';
      if (n == order.sGetCurrent() && !order.sGetCurrent().IsEmpty()) s += '*';
      s += n.c_str();
    }
    return s;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

TEST_F(KbpOrderTest, ARebuildKeepsTheMarksWithAnExchangeFileAndTheCurrentMark) {
  vAdd({"A", "B", "xC", "D"});
  CRKbpOrder order;
  order.vRebuildFrom(&m_doc, {"A", "B", "xC", "D", "Gone"});
  EXPECT_EQ(Text(order), "A B D");
  order.vMoveToCurrent("B", &m_doc);
  order.vRebuildFrom(&m_doc, {"D", "B", "A"});
  EXPECT_EQ(Text(order), "D *B A");
  order.vRebuildFrom(&m_doc, {"D", "A"});
  EXPECT_EQ(Text(order), "D A");  // the current mark went away
}

TEST_F(KbpOrderTest, WithoutAListViewARebuildChangesNothing) {
  vAdd({"A", "B"});
  CRKbpOrder order;
  order.vRebuildFrom(&m_doc, {"A", "B"});
  order.vRebuild(&m_doc);
  EXPECT_EQ(Text(order), "A B");
  order.vRebuild(nullptr);
  EXPECT_EQ(Text(order), "");
}

TEST_F(KbpOrderTest, ASentMarkMovesRightBehindTheCurrentOne) {
  vAdd({"A", "B", "C"});
  struct CCase {
    const char* pszStart;  // the current mark before, "" for none
    const char* pszMark;
    const char* pszExpected;
  };
  const CCase cases[] = {
      {"B", "D", "A *B C"},                       // not in the order: nothing changes
      {"B", "C", "A B *C"},                       // already behind the current one
      {"B", "A", "B *A C"}, {"", "C", "*C A B"},  // no current entry: to the head
      {"B", "B", "A *B C"},                       // already current
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszMark);
    CRKbpOrder order;
    order.vRebuildFrom(&m_doc, {"A", "B", "C"});
    if (*c.pszStart) {
      order.vMoveToCurrent("A", &m_doc);                                      // A current at the head
      if (std::string(c.pszStart) == "B") order.vMoveToCurrent("B", &m_doc);  // A B C, B current
    }
    order.vMoveToCurrent(c.pszMark, &m_doc);
    EXPECT_EQ(Text(order), c.pszExpected);
  }
}

TEST_F(KbpOrderTest, MarksCompareExactlyWhenMovedButNotWhenUnknownOnesGo) {
  vAdd({"A1", "B", "C"});
  CRKbpOrder order;
  order.vRebuildFrom(&m_doc, {"A1", "B", "C"});
  order.vMoveToCurrent("a1", &m_doc);
  EXPECT_EQ(Text(order), "A1 B C");
  m_trusses[0]->iSetMark("a1");
  order.vRemoveUnknown(&m_doc);
  EXPECT_EQ(Text(order), "A1 B C");  // a truss of mark a1 keeps A1
}

TEST_F(KbpOrderTest, RemovingTheCurrentHeadWrapsToTheLast) {
  vAdd({"A", "B", "C"});
  CRKbpOrder order;
  order.vRebuildFrom(&m_doc, {"A", "B", "C"});
  order.vMoveToCurrent("A", &m_doc);
  m_trusses[0]->iSetMark("Z");
  order.vRemoveUnknown(&m_doc);
  EXPECT_EQ(Text(order), "B *C");
  std::vector<CString> lines;
  order.vTrace(22, lines);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_STREQ(lines[0], "  B");
  EXPECT_STREQ(lines[1], "->C");
  lines.clear();
  order.vTrace(21, lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(KbpOrderTest, StepBackGoesToThePreviousAndFromTheFirstToTheLast) {
  vAdd({"A", "B", "C"});
  CRKbpOrder order;
  order.vStepBack();
  EXPECT_EQ(Text(order), "");  // empty: still none
  order.vRebuildFrom(&m_doc, {"A", "B", "C"});
  order.vStepBack();
  EXPECT_EQ(Text(order), "A B *C");
  order.vStepBack();
  EXPECT_EQ(Text(order), "A *B C");
  order.vStepBack();
  order.vStepBack();
  EXPECT_EQ(Text(order), "A B *C");
}

}  // namespace

namespace {

TEST_F(KbpOrderTest, TheDocumentsPathsStayInTheProjectFolder) {
  CRDocExchangeForDocument exchange;
  const std::string dir = m_folder.Path().string();
  EXPECT_EQ(std::string(exchange.sGetGeneralKbiPath(m_doc).c_str()), dir + "/general.kbi");
  EXPECT_EQ(std::string(exchange.sGetVariantKbiPath(m_doc, "T2a").c_str()), dir + "/T2a.kbi");
  for (const char* psz : {"../x", "a/b", "a\\b", "", "toolongname"})
    EXPECT_TRUE(exchange.sGetVariantKbiPath(m_doc, psz).IsEmpty()) << psz;
}

}  // namespace
