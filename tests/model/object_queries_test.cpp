// Joining objects with their neighbours, deleting what a list holds, and
// keeping the objects a layer filter shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/layers.h"
#include "model/object.h"
#include "model/object_queries.h"
#include "platform/collections.h"

namespace {

// An object that reports fixed neighbours and records the joins in one log.
class CJoinRecorder : public CRObject {
 public:
  // The log is kept by reference, so the vector must outlive the recorder. One vector shared by
  // several recorders also keeps the order of calls across objects.
  CJoinRecorder(std::string sName, std::vector<std::string>& log) : m_sName(std::move(sName)), m_log(log) {}
  void vGetNeighbours(CObArray& neighbours) override {
    for (CJoinRecorder* p : m_neighbours) neighbours.Add(p);
  }
  void vJoin() override { m_log.push_back("join " + m_sName); }
  // Logs how many neighbours are handed over and leaves the array as it came.
  void vRemoveNeighbours(CObArray& neighbours) override {
    m_log.push_back(m_sName + " drops " + std::to_string(neighbours.GetSize()));
  }
  std::string m_sName;
  std::vector<std::string>& m_log;
  std::vector<CJoinRecorder*> m_neighbours;
};

TEST(JoinAll, NeighboursJoinedThroughAnObjectAreNotVisitedAgain) {
  std::vector<std::string> log;
  CJoinRecorder a("a", log), b("b", log), c("c", log), d("d", log);
  // a joins c (later in the list); c would join a back; b and d stand alone.
  a.m_neighbours = {&c};
  c.m_neighbours = {&a};
  CObArray objects;
  for (CJoinRecorder* p : {&a, &b, &c, &d}) objects.Add(p);
  vJoinAll(objects);
  EXPECT_TRUE(objects.IsEmpty());
  // c has no entries of its own: a reports it as a neighbour, so it counts as joined when a is
  // handled and its later turn is skipped. The number after "drops" is the neighbour count, 1 for
  // a (c) and 0 for b and d.
  EXPECT_EQ(log, (std::vector<std::string>{"join a", "a drops 1", "join b", "b drops 0", "join d", "d drops 0"}));
}

// Counts its deletions.
class CDeleteCounter : public CRObject {
 public:
  explicit CDeleteCounter(int& nDeleted) : m_nDeleted(nDeleted) {}
  ~CDeleteCounter() override { ++m_nDeleted; }
  int& m_nDeleted;
};

TEST(DeleteListObjects, DeletesWhatTheListHoldsSkippingNullsAndEmptiesIt) {
  int nDeleted = 0;
  CObList list;
  // The objects come from new because vDeleteListObjects deletes what it finds; the address of a
  // local object here would be destroyed twice.
  list.AddTail(new CDeleteCounter(nDeleted));
  list.AddTail(nullptr);
  list.AddTail(new CDeleteCounter(nDeleted));
  vDeleteListObjects(list);
  EXPECT_EQ(nDeleted, 2);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(CollectVisible, TheAllNormalSwitchLetsEveryNormalLayerThroughButNotAHiddenBackground) {
  CRLayers layers;
  layers.vSetOnlyCurrent(false);
  layers.vSet(1, "shown", true, false);
  layers.vSet(2, "hidden", false, false);
  layers.vSet(3, "hidden background", false, true);
  CRObject objects[4];
  CObArray all;
  for (int i = 0; i < 4; ++i) {
    // Each object lies on the layer of its index. Layer 0 is not set in the table, yet both cases
    // below expect it to pass.
    objects[i].vSetLayer(i);
    all.Add(&objects[i]);
  }
  all.Add(nullptr);
  struct Case {
    bool bAllNormal;
    std::vector<int> layers;
  };
  // The switch adds layer 2, which is hidden but normal. Layer 3 is hidden and a background, so it
  // stays out in both cases.
  for (const Case& c : {Case{false, {0, 1}}, Case{true, {0, 1, 2}}}) {
    CObArray out;
    vCollectVisible(CRLayerFilter{0, c.bAllNormal, &layers}, all, out);
    std::vector<int> got;
    for (CObject* p : out) got.push_back(static_cast<CRObject*>(p)->nGetLayer());
    EXPECT_EQ(got, c.layers) << "all-normal switch " << c.bAllNormal;
  }
  CObArray out;
  vCollectVisible(CRLayerFilter{}, all, out);
  EXPECT_EQ(out.GetSize(), 4) << "without a layer table every object passes, nulls do not";
}

}  // namespace
