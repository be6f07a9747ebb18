// The project's model generation: every way a change reaches the model
// through the project raises it (a plan view compares it to know whether
// what it drew last is still the model's picture).
#include <gtest/gtest.h>

#include <functional>

#include "doc_fixture.h"
#include "document/recalc.h"
#include "document/undo.h"
#include "document/vogdoc.h"

namespace model_generation_test {

class ModelGenerationTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    m_doc.m_pData->m_Undo.vSetMaximum(10);
    m_doc.m_pData->m_Undo.vSetEnabled(1);
  }
  CVogDoc m_doc;
};

TEST_F(ModelGenerationTest, EveryChangeThroughTheProjectRaisesIt) {
  struct Change {
    const char* pszWhat;
    std::function<void(CVogDoc&)> prepare;
    std::function<void(CVogDoc&)> apply;
  };
  const auto vSnapshotAndEdit = [](CVogDoc& d) {
    d.vAddUndo(1001);
    d.vSetProjectText(2, "edited");
  };
  const Change changes[] = {
      {"marked changed", nullptr, [](CVogDoc& d) { d.vSetChanged(); }},
      {"marked modified", nullptr, [](CVogDoc& d) { d.SetModifiedFlag(true); }},
      {"marked saved", nullptr, [](CVogDoc& d) { d.SetModifiedFlag(false); }},
      {"an undo snapshot", nullptr, [](CVogDoc& d) { d.vAddUndo(1001); }},
      {"undone", vSnapshotAndEdit, [](CVogDoc& d) { d.OnUndo(); }},
      {"redone",
       [&](CVogDoc& d) {
         vSnapshotAndEdit(d);
         d.OnUndo();
       },
       [](CVogDoc& d) { d.OnRedo(); }},
      {"a command's steps taken back",
       [](CVogDoc& d) {
         d.vAddUndo(1001);
         d.vAddUndo(1002);
       },
       [](CVogDoc& d) { d.m_pData->m_Undo.nUndoToMark(nullptr); }},
      {"recalculated", nullptr, [](CVogDoc& d) { d.vRecalc(kRecalcAll); }},
      {"emptied", nullptr, [](CVogDoc& d) { d.DeleteContents(); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.pszWhat);
    if (change.prepare) change.prepare(m_doc);
    const unsigned long long nBefore = m_doc.nGetModelGeneration();
    change.apply(m_doc);
    EXPECT_GT(m_doc.nGetModelGeneration(), nBefore);
  }
}

// Reading the project's state leaves it alone: a paint that only looks
// finds its kept drawing still good.
TEST_F(ModelGenerationTest, LookingAtTheProjectLeavesIt) {
  const unsigned long long nBefore = m_doc.nGetModelGeneration();
  (void)m_doc.sGetProjectText(2);
  (void)m_doc.IsModified();
  (void)m_doc.OnUpdateUndo();
  EXPECT_EQ(m_doc.nGetModelGeneration(), nBefore);
}

}  // namespace model_generation_test
