// The plane macros' data: the value sets the project stores (written field by
// field at each number of sets a version holds and read into the document's
// sets), the conversions of older sets, the defaults, the validity test, the
// switch tables and the two value layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "roof/plane_macro.h"
#include "support/stored_fields.h"
#include "walls/wall_macro.h"
#include "walls/wizard_macros.h"

namespace {

// The long layouts of the stored list, in its order (value-set numbers 0 to 7,
// then 8 to 13).
const int kStoredNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
const int kLongCounts[] = {6, 8, 10, 12, 11, 14, 5, 6, 14, 16, 20, 8, 4, 8};

// Set i of the stored list: its long count of values 1000 * (i + 1) + k.
std::vector<double> SetValues(int i) {
  std::vector<double> v;
  for (int k = 0; k < kLongCounts[i]; ++k) v.push_back(1000.0 * (i + 1) + k);
  return v;
}

void Set(CRStoredBytes& b, const std::vector<double>& values) {
  b.U16(static_cast<unsigned>(values.size()));
  for (double d : values) b.F64(d);
}

// The record with the first nSets sets of the stored list.
std::vector<BYTE> Record(int v, int nSets) {
  CRStoredBytes b(v);
  b.U16(static_cast<unsigned>(nSets));
  for (int i = 0; i < nSets; ++i) Set(b, SetValues(i));
  return b.Bytes();
}

std::vector<double> DocSet(CVogDoc& doc, int n) {
  const CRDoubleAr* p = doc.pGetPlaneMacroValues(n);
  std::vector<double> out;
  for (int i = 0; p && i < p->GetSize(); ++i) out.push_back((*p)[i]);
  return out;
}

void Read(CVogDoc& doc, int v, const std::vector<BYTE>& bytes) {
  doc.m_nVerToLoad = static_cast<short>(v);
  CRPlaneMacroValues record;
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  record.Serialize(ar);
  EXPECT_EQ(ar.GetRemaining(), 0u) << "the whole record is read";
}

std::vector<BYTE> Write(CVogDoc& doc, int v) {
  doc.m_nVerToLoad = static_cast<short>(v);
  CRPlaneMacroValues record;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    record.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// A document whose plane-macro sets hold their defaults.
class PlaneMacroTest : public ::testing::Test {
 protected:
  void SetUp() override { CRPlaneMacroValues::vResetMacroDefaults(&m_doc); }
  CVogDoc m_doc;
};

TEST_F(PlaneMacroTest, EachVersionStoresItsNumberOfSets) {
  struct Row {
    int nVersion;
    int nSets;
  };
  // 289 and below: 1A to 3C; 290 to 373: up to 6A; 374 on: up to 6B.
  for (const Row& r : {Row{466, 14}, Row{374, 14}, Row{373, 13}, Row{290, 13}, Row{289, 11}, Row{262, 11}}) {
    SCOPED_TRACE(r.nVersion);
    CVogDoc doc;
    CRPlaneMacroValues::vResetMacroDefaults(&doc);
    const std::vector<BYTE> bytes = Record(r.nVersion, r.nSets);
    Read(doc, r.nVersion, bytes);
    for (int i = 0; i < r.nSets; ++i) EXPECT_EQ(DocSet(doc, kStoredNumbers[i]), SetValues(i)) << "set " << i;
    // The sets the version does not hold take their defaults.
    if (r.nSets < 14) {
      EXPECT_EQ(DocSet(doc, 13), (std::vector<double>{500, 500, 500, 27, 600, 600, 60, 60}));
    }
    if (r.nSets < 13) {
      EXPECT_EQ(DocSet(doc, 12), (std::vector<double>{500, 500, 500, 27}));
    }
    EXPECT_EQ(Write(doc, r.nVersion), bytes) << "written back as stored";
  }
}

TEST_F(PlaneMacroTest, FilesUpTo121HoldFourSetsAndThreeUnusedOnes) {
  for (const int v : {119, 121}) {
    SCOPED_TRACE(v);
    CRStoredBytes b(v);
    b.U16(7);
    for (int i = 0; i < 4; ++i) Set(b, SetValues(i));
    Set(b, {1, 2, 3});
    Set(b, {});
    Set(b, {4});
    Read(m_doc, v, b.Bytes());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(DocSet(m_doc, i), SetValues(i));
    EXPECT_EQ(DocSet(m_doc, 4), (std::vector<double>{500, 500, 500, 500, 500, 500, 500, 27, 27, 27, 27}))
        << "3A keeps what it had";
    // Written back: the four sets and three empty ones.
    CRStoredBytes expected(v);
    expected.U16(7);
    for (int i = 0; i < 4; ++i) Set(expected, SetValues(i));
    for (int i = 0; i < 3; ++i) Set(expected, {});
    EXPECT_EQ(Write(m_doc, v), expected.Bytes());
  }
}

TEST_F(PlaneMacroTest, LongerListsAndLongerSetsAreReadPast) {
  CRStoredBytes b(466);
  b.U16(16);
  for (int i = 0; i < 14; ++i) {
    std::vector<double> values = SetValues(i);
    if (i == 0) values.push_back(-1);  // one more than 1A's long layout
    if (i == 1) values.pop_back();     // one fewer than 1B's
    Set(b, values);
  }
  Set(b, {9, 9});
  Set(b, {8});
  Read(m_doc, 466, b.Bytes());
  EXPECT_EQ(DocSet(m_doc, 0), SetValues(0)) << "cut to the long layout";
  std::vector<double> shorter = SetValues(1);
  shorter.pop_back();
  EXPECT_EQ(DocSet(m_doc, 1), shorter) << "a shorter set stays short";
  EXPECT_EQ(DocSet(m_doc, 13), SetValues(13));
}

TEST_F(PlaneMacroTest, SixBSetsOfOlderFilesAreConverted) {
  // Files below 318 hold six values, below 324 the front slope at position 5.
  struct Row {
    int nVersion;
    std::vector<double> stored;
    std::vector<double> read;
  };
  const Row rows[] = {
      {317, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 600, 4, 600, 5, 6}},
      {323, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 6, 4, 5, 7, 8}},
      {324, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nVersion);
    CRStoredBytes b(r.nVersion);
    b.U16(14);
    for (int i = 0; i < 13; ++i) Set(b, SetValues(i));
    Set(b, r.stored);
    Read(m_doc, r.nVersion, b.Bytes());
    EXPECT_EQ(DocSet(m_doc, 13), r.read);
  }
  // A set read from a six-value file is written back as those six values.
  CRDoubleAr* pSet = m_doc.pGetPlaneMacroValues(13);
  pSet->RemoveAll();
  for (double d : rows[0].read) pSet->Add(d);
  CRPlaneMacro6B macro(&m_doc);
  m_doc.m_nVerToLoad = 317;
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &m_doc;
    macro.Serialize(ar);
    ar.Close();
  }
  CRStoredBytes six(317);
  Set(six, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(file.Detach(), six.Bytes());
}

TEST_F(PlaneMacroTest, ADamagedRecordFailsToRead) {
  const std::vector<BYTE> bytes = Record(466, 14);
  for (size_t n = 0; n < bytes.size(); n += 7) {
    CVogDoc doc;
    doc.m_nVerToLoad = 466;
    CRPlaneMacroValues record;
    CMemFile file(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    EXPECT_THROW(record.Serialize(ar), CArchiveException) << n;
  }
  // A set that claims more values than the file holds.
  CRStoredBytes b(466);
  b.U16(1).U16(5000).F64(1);
  EXPECT_THROW(Read(m_doc, 466, b.Bytes()), CArchiveException);
}

TEST_F(PlaneMacroTest, Defaults) {
  struct Row {
    int nNumber;
    std::vector<double> values;
  };
  const Row rows[] = {
      {0, {500, 500, 500, 500, 27, 27}}, {8, {500, 500, 500, 500, 27, 27, 27, 27, 2000, 2000, 2000, 2000, 2000, 2000}},
      {6, {500, 500, 500, 27, 27}},      {13, {500, 500, 500, 27, 600, 600, 60, 60}},
      {14, {500, 27, 600, 600, 60, 60}},
  };
  for (const Row& r : rows) EXPECT_EQ(DocSet(m_doc, r.nNumber), r.values) << r.nNumber;
}

TEST_F(PlaneMacroTest, AnOld1CSetGetsItsTwoEndHeights) {
  CRDoubleAr* pSet = m_doc.pGetPlaneMacroValues(8);
  pSet->RemoveAll();
  for (int i = 0; i < 12; ++i) pSet->Add(i);
  const CRPlaneMacro1C macro(&m_doc);
  EXPECT_EQ(DocSet(m_doc, 8), (std::vector<double>{0, 1, 2, 3, 4, 5, 6, 7, 1200, 1200, 8, 9, 10, 11}));
  CRDoubleAr values;
  macro.vGetValues(values);
  EXPECT_EQ(values.GetSize(), 14);
  EXPECT_DOUBLE_EQ(values[9], 1200);
}

TEST_F(PlaneMacroTest, ValiditySlopesAndAllSlopes) {
  const CRPlaneMacro1A a(&m_doc);
  CRDoubleAr v;
  for (double d : {500.0, 500.0, 500.0, 500.0, 90.0, -89.5}) v.Add(d);
  EXPECT_TRUE(a.bValidValues(v));
  v[4] = 0;
  EXPECT_FALSE(a.bValidValues(v)) << "a slope of 0";
  v[4] = 90.5;
  EXPECT_FALSE(a.bValidValues(v)) << "beyond 90";
  v.RemoveAt(5);
  EXPECT_FALSE(a.bValidValues(v)) << "too few values";

  const CRPlaneMacro6B b(&m_doc);
  CRDoubleAr w;
  for (double d : {1, 2, 3, 0, 600, 600, 45, 45}) w.Add(d);
  EXPECT_TRUE(b.bValidValues(w)) << "the front slope may be 0";
  w[6] = 0;
  EXPECT_FALSE(b.bValidValues(w)) << "a cheek slope may not";

  CRPlaneMacro1A slopes(&m_doc);
  slopes.vSetAllSlopes(35);
  EXPECT_EQ(DocSet(m_doc, 0), (std::vector<double>{500, 500, 500, 500, 35, 35}));
  CRPlaneMacro6B six(&m_doc);
  six.vSetAllSlopes(40);
  EXPECT_EQ(DocSet(m_doc, 13), (std::vector<double>{500, 500, 500, 40, 600, 600, 40, 40})) << "no width changes";

  CRPlaneMacro1B hipped(&m_doc);
  CRDoubleAr values;
  for (double d : {500.0, 500.0, 500.0, 500.0, 27.0, 89.95, 90.0, -1.0}) values.Add(d);
  hipped.vSetValues(values);
  EXPECT_TRUE(hipped.bIsSlope(4));
  EXPECT_FALSE(hipped.bIsSlope(5)) << "within 0.1 of 90";
  EXPECT_FALSE(hipped.bIsSlope(6));
  EXPECT_FALSE(hipped.bIsSlope(7)) << "negative";
  EXPECT_FALSE(hipped.bIsSlope(8)) << "beyond the values";
}

// A new roof pitch of the project reaches the slopes of every offered
// macro's value set, and nothing else of them.
TEST_F(PlaneMacroTest, ANewPitchReachesEveryMacrosSlopes) {
  CObArray list;
  vCreatePlaneMacroList(&m_doc, list, false);
  std::vector<std::vector<double>> before;
  for (CObject* o : list) before.push_back(DocSet(m_doc, static_cast<CRPlaneMacroBas*>(o)->nGetIndex()));
  CRPlaneMacro1A(&m_doc).vSetAllSlopes(20);  // 1A's slopes away from the pitch first

  CRPlaneMacroValues::vSetPitchOfAll(&m_doc, 33);

  EXPECT_EQ(DocSet(m_doc, 0), (std::vector<double>{500, 500, 500, 500, 33, 33}));
  EXPECT_EQ(DocSet(m_doc, 13), (std::vector<double>{500, 500, 500, 33, 600, 600, 33, 33})) << "6B keeps its widths";
  for (int i = 0; i < list.GetSize(); ++i) {
    auto* pMacro = static_cast<CRPlaneMacroBas*>(list[i]);
    SCOPED_TRACE(testing::Message() << "macro " << i << ", set " << pMacro->nGetIndex());
    const std::vector<double> after = DocSet(m_doc, pMacro->nGetIndex());
    ASSERT_EQ(after.size(), before[static_cast<size_t>(i)].size());
    for (int k = pMacro->m_nFirstAngle; k < pMacro->m_nFirstAngle + pMacro->m_nAngleCount; ++k) {
      // 6B and 6C record a range that also covers a far-side width.
      if (dynamic_cast<CRPlaneMacro6B*>(pMacro) || dynamic_cast<CRPlaneMacro6C*>(pMacro)) continue;
      EXPECT_EQ(after[static_cast<size_t>(k)], 33) << "value " << k;
    }
  }
  for (CObject* o : list) delete o;
}

TEST_F(PlaneMacroTest, SwitchesStartFromAndGoBackToTheProjectSettings) {
  m_doc.vSetCommonShort(135, 1);
  m_doc.vSetCommonShort(136, 0);
  m_doc.vSetCommonShort(45, 0);
  m_doc.vSetCommonShort(46, 1);
  m_doc.vSetCommonShort(81, 2);
  CRPlaneMacro1C c(&m_doc);
  EXPECT_EQ(c.nGetVariant(), 2);
  EXPECT_EQ(c.nGetSwitch(7, true), 1);
  EXPECT_EQ(c.nGetSwitch(9, true), 0) << "the partner of row 7";
  EXPECT_EQ(c.nGetSwitch(8, true), 0);
  EXPECT_EQ(c.nGetSwitch(12, true), 1);
  EXPECT_TRUE(c.bIsSwitchRow(4, false));
  EXPECT_FALSE(c.bIsSwitchRow(3, false));
  c.vSetSwitch(8, true, 1);
  c.vSetVariant(1);
  c.vSaveValues();
  EXPECT_EQ(m_doc.nGetCommonShort(136), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(135), 1);
  EXPECT_EQ(m_doc.nGetCommonShort(81), 1);

  m_doc.vSetCommonShort(225, 0);
  m_doc.vSetCommonShort(226, 1);
  CRPlaneMacro6B b(&m_doc);
  EXPECT_EQ(b.nGetSwitch(5, true), 0);
  EXPECT_EQ(b.nGetSwitch(7, true), 1);
  EXPECT_EQ(b.nGetSwitch(6, true), 1);
  EXPECT_EQ(b.nGetSwitch(8, true), 0);
  // Clicking the width row switches it on and its slope partner off.
  CArray<UINT, UINT> states;
  for (UINT s : {0u, 1u, 1u, 0u}) states.Add(s);
  b.vOnSwitch(5, true, states);
  EXPECT_EQ(states[0], 1u);
  EXPECT_EQ(states[2], 0u);
  // 1C's own rule: row 13 turns the distance off and the width and slope on.
  CArray<UINT, UINT> s1c;
  for (int i = 0; i < 8; ++i) s1c.Add(0);
  c.vOnSwitch(13, true, s1c);
  EXPECT_EQ(s1c[0], 1u);
  EXPECT_EQ(s1c[6], 1u);
  EXPECT_EQ(s1c[4], 0u);
}

TEST_F(PlaneMacroTest, TheTwoLayoutsShareValuesByTheirNamesInitials) {
  const CRPlaneMacro6B b(&m_doc);  // "A|B|G|C|H" and "A1|A2|B|G|C1|C2|H1|H2"
  CRDoubleAr v;
  for (double d : {1, 2, 3, 4, 5}) v.Add(d);
  b.vConvertValues(v, 5);
  ASSERT_EQ(v.GetSize(), 8);
  EXPECT_EQ(std::vector<double>(&v[0], &v[0] + 8), (std::vector<double>{1, 1, 2, 3, 4, 4, 5, 5}));
  b.vConvertValues(v, 8);
  EXPECT_EQ(std::vector<double>(&v[0], &v[0] + 5), (std::vector<double>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(b.bIsAngleParam(3, false)) << "G is the front slope";
  EXPECT_TRUE(b.bIsAngleParam(5, false)) << "H holds the cheek slopes";
  EXPECT_FALSE(b.bIsAngleParam(4, false)) << "C holds widths";
  EXPECT_TRUE(b.bIsAngleParam(7, true));
  EXPECT_FALSE(b.bIsAngleParam(5, true));
  CRDoubleAr empty;
  b.vConvertValues(empty, 5);
  EXPECT_EQ(empty.GetSize(), 8);
}

// The dialog shows the short layout unless told otherwise and reads it back
// through the names' initials: every offered macro names each value of both
// layouts, each short value stands for a run of long ones, and its defaults
// come back unchanged (and valid) from the short layout.
TEST_F(PlaneMacroTest, EveryOfferedMacroNamesEachValueOfBothLayouts) {
  CObArray list;
  vCreatePlaneMacroList(&m_doc, list, false);
  ASSERT_EQ(list.GetSize(), 15);
  for (CObject* o : list) {
    std::unique_ptr<CRPlaneMacroBas> m(static_cast<CRPlaneMacroBas*>(o));
    SCOPED_TRACE(m->GetRuntimeClass()->m_lpszClassName);
    short nShort = 0;
    short nLong = 0;
    m->vGetValueCounts(nShort, nLong);
    const auto nNames = [](const CString& s) {
      const std::string t = static_cast<const char*>(s);
      return t.empty() ? 0 : 1 + static_cast<int>(std::count(t.begin(), t.end(), '|'));
    };
    EXPECT_EQ(nNames(m->sGetNames(nShort)), nShort);
    EXPECT_EQ(nNames(m->sGetNames(nLong)), nLong);
    CRDoubleAr v;
    for (int i = 1; i <= nShort; ++i) v.Add(i);
    m->vConvertValues(v, nShort);
    ASSERT_EQ(v.GetSize(), nLong);
    // Runs of 1, 2, ... in order: every long value has a short one.
    double dLast = 1;
    for (int k = 0; k < nLong; ++k) {
      EXPECT_TRUE(v[k] == dLast || v[k] == dLast + 1) << "long value " << k << " is " << v[k];
      dLast = v[k];
    }
    EXPECT_EQ(dLast, nShort);
    CRDoubleAr defaults;
    m->vGetValues(defaults);
    CRDoubleAr back = defaults;
    m->vConvertValues(back, nLong);
    back.SetSize(nShort);
    m->vConvertValues(back, nShort);
    const auto Values = [](const CRDoubleAr& a) {
      std::vector<double> out;
      for (int i = 0; i < a.GetSize(); ++i) out.push_back(a[i]);
      return out;
    };
    EXPECT_EQ(Values(back), Values(defaults));
    EXPECT_TRUE(m->bValidValues(back));
  }
}

TEST_F(PlaneMacroTest, TheMacrosFitTheirWallMacrosByClassCode) {
  CROpeningWallMacro opening(&m_doc);
  CRDormerWallMacro dormer(&m_doc);
  const CRPlaneMacro5A five(&m_doc);
  const CRPlaneMacro6A six(&m_doc);
  const CRPlaneMacro2A two(&m_doc);
  EXPECT_TRUE(five.bFitsWallMacro(&opening));
  EXPECT_TRUE(five.bFitsWallMacro(&dormer));
  EXPECT_FALSE(six.bFitsWallMacro(&opening));
  EXPECT_TRUE(six.bFitsWallMacro(&dormer));
  EXPECT_FALSE(two.bFitsWallMacro(nullptr));
  EXPECT_EQ(nGetClassCode(&five), 72);
  EXPECT_EQ(nGetClassCode(&six), 0) << "no entry in the class-code table";
  EXPECT_TRUE(six.bSkipHeightMatch());
  EXPECT_FALSE(two.bSkipHeightMatch());
  EXPECT_TRUE(CRPlaneMacro6C(&m_doc).bAngleInput(1));
}

TEST_F(PlaneMacroTest, TheOfferedListInBothOrders) {
  CObArray normal;
  CObArray guide;
  vCreatePlaneMacroList(&m_doc, normal, false);
  vCreatePlaneMacroList(&m_doc, guide, true);
  ASSERT_EQ(normal.GetSize(), 15);
  ASSERT_EQ(guide.GetSize(), 15);
  EXPECT_STREQ(normal.GetAt(0)->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1A");
  EXPECT_STREQ(normal.GetAt(14)->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro6C");
  EXPECT_STREQ(guide.GetAt(0)->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro5A");
  EXPECT_STREQ(guide.GetAt(14)->GetRuntimeClass()->m_lpszClassName, "CRPlaneMacro1C");
  for (CObject* p : normal) delete p;
  for (CObject* p : guide) delete p;
}

}  // namespace
