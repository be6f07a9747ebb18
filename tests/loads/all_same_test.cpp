// The multi-selection tests: every value compared with the first object's,
// null entries skipped, an empty selection agreeing.
#include <gtest/gtest.h>

#include <vector>

#include "model/all_same.h"

namespace {

class CValue : public CObject {
 public:
  CValue(double d, char c, const char* psz) : m_d(d), m_c(c), m_s(psz) {}
  double m_d;
  char m_c;
  CString m_s;
};

// The array holds the addresses of the elements in m_values, so that vector must not grow
// afterwards, and a copied selection would still point into the first one's values.
struct CSelection {
  explicit CSelection(std::vector<CValue> values) : m_values(std::move(values)) {
    for (CValue& v : m_values) m_array.Add(&v);
  }
  std::vector<CValue> m_values;
  CObArray m_array;
};

// The getters cast without a check, so the arrays may hold only CValue objects. They take a
// reference, which is why null entries have to be skipped before a getter is called.
double dOf(const CObject& o) { return static_cast<const CValue&>(o).m_d; }
char cOf(const CObject& o) { return static_cast<const CValue&>(o).m_c; }
CString sOf(const CObject& o) { return static_cast<const CValue&>(o).m_s; }

}  // namespace

TEST(AllSame, RealsAgainstTheFirstWithinTheTolerance) {
  struct Case {
    std::vector<double> values;
    bool bSame;
  } cases[] = {
      {{2.0, 2.05}, true},
      {{2.0, 2.2}, false},
      {{0.5, 0.375}, true},       // 0.125 apart, the tolerance itself
      {{2.0, 2.08, 1.93}, true},  // 2.08 and 1.93 are 0.15 apart, but each is near 2.0
      {{}, true},
  };
  for (const Case& c : cases) {
    std::vector<CValue> v;
    for (double d : c.values) v.emplace_back(d, 'a', "x");
    const CSelection sel(v);
    // 0.5, 0.375 and 0.125 are exact in binary, so that pair tests a difference equal to the
    // tolerance without rounding; the other cases use 0.1.
    EXPECT_EQ(bAllSame(dOf, sel.m_array, c.values.size() == 2 && c.values[0] == 0.5 ? 0.125 : 0.1), c.bSame)
        << c.values.size();
  }
}

TEST(AllSame, FlagsAndTextsExactlyAndNullsSkipped) {
  CSelection sel({CValue(0, 1, "Roof"), CValue(0, 1, "Roof")});
  EXPECT_TRUE(bAllSame<char>(cOf, sel.m_array));
  EXPECT_TRUE(bAllSame<CString>(sOf, sel.m_array));
  // The array points at this element, so the change shows there without filling it again.
  sel.m_values[1].m_s = "roof";
  EXPECT_FALSE(bAllSame<CString>(sOf, sel.m_array)) << "case counts";
  sel.m_values[1].m_c = 0;
  EXPECT_FALSE(bAllSame<char>(cOf, sel.m_array));

  CObArray nulls;
  nulls.Add(nullptr);
  nulls.Add(nullptr);
  EXPECT_TRUE(bAllSame(dOf, nulls, 0.1));
  EXPECT_TRUE(bAllSame<char>(cOf, nulls));
  EXPECT_TRUE(bAllSame<CString>(sOf, nulls));
  // The array becomes null, "Roof", null, "roof", so the first object compared is not the first
  // entry.
  nulls.InsertAt(1, sel.m_array[0]);
  nulls.Add(sel.m_array[1]);
  EXPECT_FALSE(bAllSame<CString>(sOf, nulls)) << "the nulls between do not hide a difference";
}
