/*
 * Checks the table that pairs class names with numeric codes, and the lookup from an object to its
 * code. The table is read as plain data first: its size, its end rows and its gaps. The lookup
 * then gets objects that report chosen names, and after them null and real selection classes.
 */
#include "model/class_codes.h"

#include <gtest/gtest.h>

#include <set>

#include "model/obarray.h"

namespace {

// An object that reports the run-time class name it is given, without
// registering a class of that name.
class CNamedObject : public CObject {
 public:
  explicit CNamedObject(const char* pszName)
      : m_rc{pszName, static_cast<int>(sizeof(CNamedObject)), kNoSchema, nullptr, &CObject::GetThisClass} {}
  const CRuntimeClass* GetRuntimeClass() const override { return &m_rc; }

 private:
  CRuntimeClass m_rc;
};

TEST(CRClassCodeTest, TheTableHoldsEightyThreeRows) {
  int nCount = 0;
  const CRClassCode* pTable = pGetClassCodeTable(nCount);
  ASSERT_EQ(nCount, 83);
  EXPECT_EQ(pTable[0].m_sName, "CObject");
  EXPECT_EQ(pTable[82].m_sName, "CR3DDrawingObject");
  EXPECT_EQ(pTable[82].m_nCode, 88);
  std::set<short> codes;
  for (int i = 0; i < nCount; ++i) codes.insert(pTable[i].m_nCode);
  EXPECT_EQ(codes.size(), 82u);  // CRTruss and CRBasicTruss share 4
  // Code 0 has to stay unused, because the lookup answers 0 for null and for names outside the
  // table.
  for (const short unused : {0, 22, 35, 51, 54, 65, 75}) EXPECT_EQ(codes.count(unused), 0u) << unused;
}

struct CCodeCase {
  const char* pszName;
  short nCode;
};

class CRClassCodeLookupTest : public ::testing::TestWithParam<CCodeCase> {};

TEST_P(CRClassCodeLookupTest, AnswersByRunTimeClassName) {
  const CNamedObject object(GetParam().pszName);
  EXPECT_EQ(nGetClassCode(&object), GetParam().nCode);
  // For a name outside the table the expected code is 0, so bIsClassCode must answer true for 0 as
  // well.
  EXPECT_TRUE(bIsClassCode(&object, GetParam().nCode));
}

// CNamedObject gives CObject as its base, and CObject has a row of its own. The 0 for
// CRPlaneMacro3 thus shows that an unknown name does not fall back to the base class's code.
INSTANTIATE_TEST_SUITE_P(Names, CRClassCodeLookupTest,
                         ::testing::Values(CCodeCase{"CRWall", 2}, CCodeCase{"CRBasicTruss", 4},
                                           CCodeCase{"CRTruss", 4}, CCodeCase{"CRPlaneMan", 60},
                                           CCodeCase{"CRPlaneAut", 36}, CCodeCase{"CRPolygon", 85},
                                           CCodeCase{"CRPlaneMacro3", 0},  // not in the table
                                           CCodeCase{"crwall", 0}));       // names compare exactly

TEST(CRClassCodeTest, RealClassesAndNull) {
  EXPECT_EQ(nGetClassCode(nullptr), 0);
  const CRSelAr selection;
  EXPECT_EQ(nGetClassCode(&selection), 67);
  const CRSelPntAr points;
  EXPECT_EQ(nGetClassCode(&points), 68);
  const CRSelPnt item(nullptr, 0);  // reports its nearest base's record
  EXPECT_EQ(nGetClassCode(&item), 21);
}

}  // namespace
