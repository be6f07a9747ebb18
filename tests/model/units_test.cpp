/*
 * Checks the unit settings: converting dead loads, the catalogue names of units, the text of
 * lengths and points in prompts, and the stored form. There is a single converter, index 0, and
 * its current unit decides the factor, the range and the name, so most cases set the unit and ask
 * again. The unit number itself is not checked when set; an unsuitable one shows up only when its
 * name is asked for.
 */
#include "model/units.h"

#include <gtest/gtest.h>

#include "object_test_helpers.h"
#include "platform/exceptions.h"
#include "platform/resources.h"

namespace {

using objtest::CTestProject;

class Units : public testing::Test {
 protected:
  // Unit names are looked up in the text catalogue, so it is loaded once before the first test.
  static void SetUpTestSuite() { bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"); }
};

TEST_F(Units, DeadLoadsConvertByAThousandInUnit0) {
  CRUnit unit;
  EXPECT_EQ(unit.nGetUnit(0), 0);
  EXPECT_TRUE(unit.bIsBaseUnit(FALSE));
  // In unit 0 TRUE divides by 1000 and FALSE multiplies: 1.5 becomes 0.0015 or 1500. In unit 1
  // both directions leave the value alone.
  EXPECT_DOUBLE_EQ(unit.dConvert(0, 1.5, TRUE), 0.0015);
  EXPECT_DOUBLE_EQ(unit.dConvert(0, 1.5, FALSE), 1500);
  short nMin = -1, nMax = -1;
  unit.vGetUnitRange(0, nMin, nMax);
  EXPECT_EQ(nMin, 2);
  EXPECT_EQ(nMax, 3);

  unit.vSetUnit(0, 1);
  EXPECT_DOUBLE_EQ(unit.dConvert(0, 1.5, TRUE), 1.5);
  EXPECT_DOUBLE_EQ(unit.dConvert(0, 1.5, FALSE), 1.5);
  unit.vGetUnitRange(0, nMin, nMax);
  EXPECT_EQ(nMin, 0);
  EXPECT_EQ(nMax, 1);
  // The argument selects which unit counts as the base: FALSE asks for unit 0, TRUE for unit 1.
  EXPECT_FALSE(unit.bIsBaseUnit(FALSE));
  EXPECT_TRUE(unit.bIsBaseUnit(TRUE));

  unit.vSetUnit(0, 5);  // any unit but 1 divides
  EXPECT_DOUBLE_EQ(unit.dConvert(0, 1.5, TRUE), 0.0015);
}

TEST_F(Units, UnitNamesComeFromTheCatalogue) {
  CRUnit unit;
  CStringArray names;
  names.Add("kept");
  unit.vGetUnitNames(0, names);
  // Names are appended, so the entry already in the array stays at index 0.
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names.GetAt(1), CString(pszGetCatalogueText(64938)));
  EXPECT_EQ(names.GetAt(2), CString(pszGetCatalogueText(64939)));
  EXPECT_FALSE(names.GetAt(1).IsEmpty());
  EXPECT_EQ(unit.sGetUnitName(0), names.GetAt(1));
  unit.vSetUnit(0, 1);
  EXPECT_EQ(unit.sGetUnitName(0), names.GetAt(2));
  unit.vSetUnit(0, 2);
  EXPECT_THROW(unit.sGetUnitName(0), CInvalidArgException);
}

TEST_F(Units, ConverterIndexOutsideRaises) {
  CRUnit unit;
  short nMin = 0, nMax = 0;
  CStringArray names;
  EXPECT_THROW(unit.dConvert(1, 1.0, TRUE), CInvalidArgException);
  EXPECT_THROW(unit.sGetUnitName(-1), CInvalidArgException);
  EXPECT_THROW(unit.vGetUnitNames(1, names), CInvalidArgException);
  EXPECT_THROW(unit.vSetUnit(1, 0), CInvalidArgException);
  EXPECT_THROW(unit.nGetUnit(1), CInvalidArgException);
  EXPECT_THROW(unit.vGetUnitRange(1, nMin, nMax), CInvalidArgException);
}

TEST_F(Units, LengthsAndPointsForPrompts) {
  const CRUnit unit;
  EXPECT_EQ(unit.sFormatLength(0, 1200.0), CString("1200mm"));
  // Format 0 rounds to whole millimetres and adds the unit; formats 1 and 2 give up to one
  // decimal, without a trailing zero and without a unit.
  EXPECT_EQ(unit.sFormatLength(0, 1200.6), CString("1201mm"));
  EXPECT_EQ(unit.sFormatLength(1, 1200.0), CString("1200"));
  EXPECT_EQ(unit.sFormatLength(1, 1200.26), CString("1200.3"));
  EXPECT_EQ(unit.sFormatLength(2, -0.5), CString("-0.5"));
  // Both coordinates are rounded and the height is left out.
  EXPECT_EQ(unit.sFormatPnt(CGPoint(1234.4, 20.6, 7)), CString("1234,21"));
}

TEST_F(Units, StoredAsACountAndOneUnitPerConverter) {
  CTestProject project;
  CRUnit unit;
  unit.vSetUnit(0, 1);
  const auto bytes = project.StoreAt(466, [&](CArchive& ar) { unit.Serialize(ar); });
  // A four-byte count, then four bytes for each unit, low byte first.
  EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 0, 0, 1, 0, 0, 0}));
  CRUnit read;
  project.LoadAt(466, bytes, [&](CArchive& ar) { read.Serialize(ar); });
  EXPECT_EQ(read.nGetUnit(0), 1);

  // Three stored units: the first is applied, the other two are read and skipped.
  CRUnit three;
  project.LoadAt(466, {3, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 8, 0, 0, 0, 0xAB}, [&](CArchive& ar) {
    three.Serialize(ar);
    BYTE next = 0;
    ar >> next;
    // The marker follows 4 + 3 * 4 = 16 bytes. Reading it next proves that the surplus units were
    // consumed, so data after them stays aligned.
    EXPECT_EQ(next, 0xAB);
  });
  EXPECT_EQ(three.nGetUnit(0), 1);
  // A count that the data cannot hold is refused before anything is read.
  EXPECT_THROW(project.LoadAt(466, {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, [&](CArchive& ar) { three.Serialize(ar); }),
               CArchiveException);
}

}  // namespace
