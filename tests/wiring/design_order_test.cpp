// The design order by load transfer: carried trusses before the trusses that
// carry them, trusses pulled in by the load transfer but not asked for are
// designed again unless the design program acknowledged them, and loops of
// load transfer are designed again.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/design_job.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "wiring/design_order.h"
#include "wiring/exchange_transfer.h"
#include "wiring/install_model.h"

namespace {

class DesignOrderTest : public ::testing::Test {
 protected:
  DesignOrderTest() {
    vInstallModel();
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
  }
  ~DesignOrderTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  CRTruss* Truss(const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(0, 0));
    m_trusses.push_back(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = CGPoint(0, 1000.0 * static_cast<double>(m_trusses.size()));
    p->m_pntEnd[1] = CGPoint(6000, 1000.0 * static_cast<double>(m_trusses.size()));
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // The source hands the reaction of its support 1 to the receiver.
  static void vHands(CRTruss* pSource, CRTruss* pReceiver) {
    pSource->pGetLoads()->m_aTargets.emplace_back(pReceiver, 1);
  }
  void vAcknowledge(CRTruss* t) { bWriteIniString("Load_Trans", "OK", "1", t->sGetKbiPath(&m_doc).c_str()); }

  std::pair<std::vector<CString>, std::vector<CString>> Order(std::vector<CRTruss*> asked) {
    CStringArray order;
    CStringArray repeat;
    vGetDesignOrder(m_doc, asked, order, repeat);
    return {std::vector<CString>(order.begin(), order.end()), std::vector<CString>(repeat.begin(), repeat.end())};
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

using Names = std::vector<CString>;

TEST_F(DesignOrderTest, CarriedTrussesComeBeforeTheirCarriers) {
  CRTruss* g = Truss("G1");
  CRTruss* a = Truss("A1");
  CRTruss* b = Truss("B1");
  CRTruss* h = Truss("H1");
  vHands(a, g);
  vHands(b, g);
  vHands(g, h);
  // Table: the trusses asked for, the order and the designs to repeat.
  struct Case {
    std::vector<CRTruss*> asked;
    Names order;
    Names repeat;
  };
  const Case cases[] = {
      {{h, g, a, b}, {"B1", "A1", "G1", "H1"}, {}},
      {{a, b}, {"A1", "B1"}, {}},
      {{g, a, b}, {"B1", "A1", "G1"}, {}},
      // B1 also rests on G1 but was not asked for: designed again.
      {{g, a}, {"A1", "G1"}, {"B1"}},
      // Trusses the transfer pulls in but that were not asked for are not in
      // the order: they are designed again.
      {{g}, {"G1"}, {"B1", "A1"}},
      {{h}, {"H1"}, {"B1", "A1", "G1"}},
  };
  for (const Case& c : cases) {
    const auto [order, repeat] = Order(c.asked);
    EXPECT_EQ(order, c.order) << c.asked.front()->m_sMark << " first of " << c.asked.size();
    EXPECT_EQ(repeat, c.repeat) << c.asked.front()->m_sMark << " first of " << c.asked.size();
  }
  // A pulled-in truss the design program acknowledged is not designed again.
  vAcknowledge(a);
  EXPECT_EQ(Order({g}).second, (Names{"B1"}));
  // Nothing asked: nothing ordered.
  EXPECT_EQ(Order({}), (std::pair<Names, Names>{}));
}

TEST_F(DesignOrderTest, ALoopOfLoadTransferIsDesignedAgainUntilAcknowledged) {
  CRTruss* a = Truss("A1");
  CRTruss* b = Truss("B1");
  CRTruss* free = Truss("F1");
  vHands(a, b);
  vHands(b, a);
  const auto [order, repeat] = Order({a, b, free});
  EXPECT_EQ(order, (Names{"F1", "A1", "B1"}));
  // Round the loop twice: each design is redesigned with the other's loads.
  EXPECT_EQ(repeat, (Names{"A1", "B1", "A1", "B1"}));
  // The dependency list of one truss of the loop is the same repeat list.
  CStringArray dependents;
  vGetDesignDependents(m_doc, {a}, dependents);
  EXPECT_EQ(Names(dependents.begin(), dependents.end()), (Names{"A1", "B1", "A1", "B1"}));
  vAcknowledge(a);
  vAcknowledge(b);
  EXPECT_EQ(Order({a, b}).second, Names{}) << "both acknowledged: nothing to repeat";
}

TEST_F(DesignOrderTest, TheDesignJobsReachTheOrderThroughTheirSeam) {
  CRTruss* g = Truss("G1");
  CRTruss* a = Truss("A1");
  vHands(a, g);
  vHands(g, a);
  auto* pOrder = TRService<CRDesignOrderServices>::Get();
  ASSERT_NE(pOrder, nullptr);
  // The dependency key of a truss of the loop names the designs of the loop.
  vWriteDependency(&m_doc, g);
  EXPECT_EQ(sGetIniString("Load_Trans", "Depend", "<none>", g->sGetKbiPath(&m_doc).c_str()), CString("G1?A1?G1?A1"));
}

TEST_F(DesignOrderTest, TheCyclesOfLoadTransferAreListedForTheWarning) {
  CRTruss* a = Truss("A1");
  CRTruss* b = Truss("B1");
  CRTruss* c = Truss("C1");
  EXPECT_EQ(sLoadTransferCycleText(*a), CString()) << "no transfer, no text";
  vHands(a, b);
  vHands(b, c);
  EXPECT_EQ(sLoadTransferCycleText(*a), CString()) << "a chain that does not come back";
  vHands(c, a);
  vHands(b, a);
  // Each circle from the truss itself back to it, a line each.
  EXPECT_EQ(sLoadTransferCycleText(*a), CString("\n\nA1 -> B1 -> C1 -> A1\nA1 -> B1 -> A1"));
}

}  // namespace
