// Several hoist lines edited at once: a value shows only when all agree; OK
// writes the name and the end points to the selected lines alone and the
// loads to every line of their chains; what is left undetermined stays.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "loads/hoist_edit.h"
#include "loads/hoist_line.h"

namespace {

struct Lines {
  CRHoistLoadLine* Add(const char* pszName, double x) {
    owned.push_back(std::make_unique<CRHoistLoadLine>(nullptr, CGPoint(x, 0, 0), CGPoint(x + 1000, 0, 0)));
    owned.back()->sName = pszName;
    project.Add(owned.back().get());
    return owned.back().get();
  }
  ~Lines() { project.RemoveAll(); }
  std::vector<std::unique_ptr<CRHoistLoadLine>> owned;
  CObArray project;
};

TEST(HoistLineEdit, SharedValuesAndWhereOkWritesThem) {
  Lines l;
  CRHoistLoadLine* a1 = l.Add("H1", 0);
  CRHoistLoadLine* a2 = l.Add("h1", 1000);
  CRHoistLoadLine* b = l.Add("H2", 5000);
  b->lvStart.d3 = 400.005;
  b->dShare = 0.5;

  const CRHoistLineEdit shown = SharedHoistValues({a1, b});
  EXPECT_FALSE(shown.sName) << "different names: an empty name";
  ASSERT_TRUE(shown.dIntensityStart) << "within 0.01";
  EXPECT_FALSE(shown.dShare);
  EXPECT_FALSE(shown.dStartX);

  CRHoistLineEdit edit = shown;
  edit.sName = CString();  // left empty
  edit.dIntensityStart = 650;
  edit.dStartX = -200;
  vApplyHoistEdit(edit, {a1}, l.project);
  EXPECT_EQ(a1->sName, CString("H1"));
  EXPECT_EQ(a2->sName, CString("h1")) << "an empty name keeps every name";
  EXPECT_DOUBLE_EQ(a1->lvStart.d3, 650);
  EXPECT_DOUBLE_EQ(a2->lvStart.d3, 650) << "the intensity goes to the whole chain";
  EXPECT_DOUBLE_EQ(b->lvStart.d3, 400.005) << "another chain";
  EXPECT_DOUBLE_EQ(a1->m_pntStart.x, -200);
  EXPECT_DOUBLE_EQ(a2->m_pntStart.x, 1000) << "the start moves on the selected segment only";
  EXPECT_DOUBLE_EQ(a1->dShare, 1) << "undetermined: unchanged";
}

}  // namespace
