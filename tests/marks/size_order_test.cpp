// Marks ordered by the size their exchange files give, then by kind and mark.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "marks/size_order.h"
#include "marks_fixture.h"
#include "truss/truss.h"

namespace markstest {
namespace {

class SizeOrderTest : public MarksTest {};

TEST_F(SizeOrderTest, MarksGoBySizeThenKindThenMarkAndThoseWithoutASizeGo) {
  struct CRow {
    const char* pszMark;
    short nMain;
    short nSub;
    double dSize;  // negative: the file gives none
  };
  const CRow rows[] = {
      {"D", 0, 0, 12.0},   //
      {"C", 0, 0, -5.04},  // sizes are taken as absolute values: 5.04 is 5.0 within 0.1
      {"B", 1, 0, 5.0},    // same size as C, a later main type
      {"A", 0, 2, 5.08},   // same size as C, a later sub-type
      {"E", 0, 0, 3.0},    //
      {"F", 0, 0, 0},      // no size: left out
  };
  std::map<std::string, double> sizes;
  for (const CRow& r : rows) {
    CRTruss* t = Add(r.pszMark);
    t->m_nMainType = r.nMain;
    t->m_nSubType = r.nSub;
    if (r.dSize != 0) sizes[r.pszMark] = r.dSize;
  }
  const KbiSizeReader read = [&](const CRTruss& t, double& d) {
    const auto it = sizes.find(t.m_sMark.str());
    if (it == sizes.end()) return false;
    d = it->second;
    return true;
  };
  CStringArray marks;
  for (const char* m : {"D", "C", "B", "A", "E", "F", "G"}) marks.Add(m);  // G: no truss
  vSortMarksBySize(Trusses(), marks, read);
  EXPECT_EQ(Texts(marks), (std::vector<CString>{"E", "C", "A", "B", "D"}));
}

TEST_F(SizeOrderTest, UntilTheFilesGiveASizeNoMarkIsLeft) {
  Add("A");
  CStringArray marks;
  marks.Add("A");
  vSortMarksBySize(Trusses(), marks);
  EXPECT_EQ(marks.GetSize(), 0);
}

}  // namespace
}  // namespace markstest
