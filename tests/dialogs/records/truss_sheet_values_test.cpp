// The rules of the truss property sheet's pages below their windows: which
// value a page shows for a selection of trusses, and what OK writes to the
// selected trusses and to the others of their marks.
#include "dialogs/records/truss_sheet_values.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "dialogs/records/truss_draw_values.h"
#include "dialogs/records/truss_fit_values.h"
#include "dialogs/records/truss_misc_values.h"
#include "dialogs/records/truss_timb_values.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "support/model_libraries_env.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_small_ops.h"

namespace {

// Each test builds trusses with Make, reads the values they share into a record, changes that
// record as a user would, and applies it. An empty optional means the trusses disagree or the page
// does not offer the value, and applying it must leave the trusses as they are.
class TrussSheetValuesTest : public ::testing::Test {
 protected:
  CRTruss* Make(short nMain, short nSub, const char* pszMark) {
    // The truss is owned by m_trusses and is not entered in the document's own truss array, so the
    // functions under test see it only through the lists passed to them. The returned pointer
    // stays valid until the test ends.
    m_trusses.push_back(std::make_unique<CRTruss>(&m_doc, CRTrussKind(nMain, nSub)));
    CRTruss* p = m_trusses.back().get();
    p->iSetMark(pszMark);
    return p;
  }

  // Declared before the trusses, so it is destroyed after them: each truss is built with a pointer
  // to this document.
  CVogDoc m_doc;
  std::vector<std::unique_ptr<CRTruss>> m_trusses;
};

// ---------------------------------------------------------------- typed numbers

TEST(TrussSheetFieldNumber, TypedTextIsEmptyANumberOrRefused) {
  struct Case {
    const char* psz;
    CRFieldNumber::EState eReal;
    double d;
    CRFieldNumber::EState eInteger;
  };
  // Blanks around a number are dropped and a comma counts as the decimal point, so "1,5" reads as
  // 1.5. Exponents and "inf" are refused, although the C library's number parsing would take them.
  // 9999999999 is a valid real but does not fit a 32-bit integer.
  const Case cases[] = {
      {"", CRFieldNumber::kEmpty, 0, CRFieldNumber::kEmpty},
      {"   ", CRFieldNumber::kEmpty, 0, CRFieldNumber::kEmpty},
      {"12", CRFieldNumber::kNumber, 12, CRFieldNumber::kNumber},
      {" 12.5 ", CRFieldNumber::kNumber, 12.5, CRFieldNumber::kRefused},
      {"1,5", CRFieldNumber::kNumber, 1.5, CRFieldNumber::kRefused},
      {"-3", CRFieldNumber::kNumber, -3, CRFieldNumber::kNumber},
      {".5", CRFieldNumber::kNumber, 0.5, CRFieldNumber::kRefused},
      {"abc", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"12abc", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"1.2.3", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"-", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"1e3", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"inf", CRFieldNumber::kRefused, 0, CRFieldNumber::kRefused},
      {"9999999999", CRFieldNumber::kNumber, 9999999999.0, CRFieldNumber::kRefused},
  };
  for (const Case& c : cases) {
    const CRFieldNumber r = ReadFieldNumber(c.psz);
    EXPECT_EQ(r.eState, c.eReal) << '"' << c.psz << '"';
    // The value is compared only for a number; the 0 in the other rows is just a filler.
    if (r.eState == CRFieldNumber::kNumber) {
      EXPECT_DOUBLE_EQ(r.dValue, c.d) << c.psz;
    }
    EXPECT_EQ(ReadFieldInteger(c.psz).eState, c.eInteger) << '"' << c.psz << '"';
  }
}

// ---------------------------------------------------------------- fit page

TEST_F(TrussSheetValuesTest, FitShowsWhatTheTrussesShareAndOkWritesOnlyThat) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  // This truss has the mark of a but is not selected. It is passed later as one of the mark's
  // other trusses.
  CRTruss* same = Make(0, 0, "A");
  for (CRTruss* t : {a, b}) {
    t->m_nEndSupport[0] = 5;
    t->m_nEndSupport[1] = 6;
    t->m_dEndSupportA[0] = 120;
    t->m_dCeilHeight = 2400;
    t->m_nOvh[0] = 2;
    t->m_nStubSup[0] = 1;
    t->m_nAttic = 1;
  }
  a->m_dEndSupportB[1] = 10;
  b->m_dEndSupportB[1] = 30;  // differs
  a->m_nOvh[1] = 1;
  b->m_nOvh[1] = 3;  // differs
  a->m_dCeilPitch = 15;
  // The two pitches differ by 0.005, less than 0.01, so they count as shared and the first truss's
  // 15 is shown.
  b->m_dCeilPitch = 15.005;  // within the hundredth
  // These values differ from those of a and b, so a write that should not happen would show up.
  same->m_nOvh[1] = 7;
  same->m_dEndSupportB[1] = 99;

  CRFitValues v = FitValuesOf({a, b}, false);
  EXPECT_EQ(v.nEndType[0], 5);
  EXPECT_EQ(v.nEndType[1], 6);
  // Value 5 is read from m_dEndSupportA and value 6 from m_dEndSupportB. At end 1 the latter holds
  // 10 and 30, so nothing is shown there.
  EXPECT_EQ(v.dEndValue5[0], 120.0);
  EXPECT_FALSE(v.dEndValue6[1].has_value());
  EXPECT_FALSE(v.nEndFit[1].has_value());
  // The end fit comes from m_nOvh, the second fit value from m_dCeilPitch and the end option from
  // m_nStubSup.
  EXPECT_EQ(v.nEndFit[0], 2);
  EXPECT_EQ(v.dFitValue2, 15.0);
  EXPECT_EQ(v.nEndOption[0], 1);
  EXPECT_EQ(v.nAttic, 1);

  // Only these two fields are edited. The others keep what was read, so applying the record writes
  // shared values back and skips empty ones.
  v.nEndType[1] = 2;
  v.nAttic = 0;
  // The second list holds the unselected trusses of the same marks. They receive each determined
  // value too, which is how same gets end type 2 and end fit 2.
  vApplyFitValues(v, {a, b}, {same});
  for (CRTruss* t : {a, b, same}) {
    EXPECT_EQ(t->m_nEndSupport[1], 2);
    EXPECT_EQ(t->m_nAttic, 0) << "the attic goes to the trusses of the marks too";
    EXPECT_EQ(t->m_nOvh[0], 2);
  }
  EXPECT_EQ(a->m_dEndSupportB[1], 10) << "an undetermined value stays each truss's own";
  EXPECT_EQ(b->m_dEndSupportB[1], 30);
  EXPECT_EQ(same->m_dEndSupportB[1], 99);
  EXPECT_EQ(b->m_nOvh[1], 3);
  EXPECT_EQ(same->m_nOvh[1], 7);
}

TEST_F(TrussSheetValuesTest, FitEndTypesCountOnlyOnCommonTrusses) {
  struct Case {
    short nMain;
    short nSub;
    bool bAllMain5;
    bool bEndType;
    bool bEndOption;
  };
  // The first two columns are the main and sub type. Only type 0/0 offers an end type here, and
  // the all-infill selection loses the end option as well.
  const Case cases[] = {
      {0, 0, false, true, true},
      {0, 4, false, false, true},  // sub-type 4 takes no end type
      {2, 0, false, false, true},
      {5, 0, true, false, false},  // infill trusses alone: no end option either
  };
  for (const Case& c : cases) {
    CRTruss* a = Make(c.nMain, c.nSub, "A");
    CRTruss* b = Make(c.nMain, c.nSub, "B");
    // Both trusses hold the same end type, so a missing value in the record can only come from
    // their kind, not from a difference.
    a->m_nEndSupport[0] = b->m_nEndSupport[0] = 3;
    const CRFitValues v = FitValuesOf({a, b}, c.bAllMain5);
    EXPECT_EQ(v.nEndType[0].has_value(), c.bEndType) << c.nMain << "/" << c.nSub;
    EXPECT_EQ(v.nEndOption[0].has_value(), c.bEndOption) << c.nMain << "/" << c.nSub;
    // In the first case this writes the shown 3 back; in the others the field is empty and the
    // stored 3 must survive.
    vApplyFitValues(v, {a, b}, {});
    EXPECT_EQ(a->m_nEndSupport[0], 3) << "an end type not shown is left alone";
  }
}

TEST_F(TrussSheetValuesTest, SharedAtticIsMinusOneWhenTheTrussesDiffer) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  a->m_nAttic = b->m_nAttic = 1;
  EXPECT_EQ(nSharedAttic({a, b}), 1);
  b->m_nAttic = 0;
  // -1 stands both for a difference and for an empty list, so a caller cannot tell the two apart.
  // The fit record turns the difference into an empty optional.
  EXPECT_EQ(nSharedAttic({a, b}), -1);
  EXPECT_EQ(nSharedAttic({}), -1);
  EXPECT_FALSE(FitValuesOf({a, b}, false).nAttic.has_value());
}

// ---------------------------------------------------------------- misc page

TEST_F(TrussSheetValuesTest, MiscDifferingLadderWidthsStayAlone) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "A");
  CRTruss* other = Make(0, 0, "A");
  a->vSetLadderWidth(600);
  b->vSetLadderWidth(900);
  a->vSetLadderCount(2);
  b->vSetLadderCount(2);
  other->vSetLadderWidth(700);
  CRMiscValues v = MiscValuesOf({a, b}, true);
  EXPECT_FALSE(v.dLadderWidth.has_value());
  EXPECT_EQ(v.nLadderCount, 2);
  // The record is edited after reading: the flag is switched on and the count, shared as 2, is set
  // below its range.
  v.bLadder = true;
  v.nLadderCount = -4;
  // The arguments are the selected trusses, the others of their mark, and the project. The width
  // is undetermined and reaches nobody, the count is raised from -4 to 0 for both lists, and the
  // ladder flag goes to the first list only.
  vApplyMiscValues(v, {a, b}, {other}, {});
  EXPECT_EQ(a->dGetLadderWidth(), 600);
  EXPECT_EQ(b->dGetLadderWidth(), 900);
  EXPECT_EQ(other->dGetLadderWidth(), 700);
  EXPECT_TRUE(a->bHasLadder() && b->bHasLadder());
  EXPECT_FALSE(other->bHasLadder()) << "the ladder flag goes to the selected trusses only";
  EXPECT_EQ(other->nGetLadderCount(), 0) << "a count below 0 is stored as 0, on the mark's other trusses too";
  EXPECT_EQ(a->nGetLadderCount(), 0);
}

TEST_F(TrussSheetValuesTest, MiscLadderToggleFollowsTheSelectionOfOneMark) {
  struct Case {
    const char* pszSecondMark;
    int nCount;
    bool bOn;
    int nExpected;
  };
  // Switching on adds the number of selected trusses, 3 + 2 = 5, and switching off subtracts it, 3
  // - 2 = 1. From 1 the result would be -1, so it stops at 0.
  const Case cases[] = {
      {"A", 3, true, 5},
      {"a", 3, false, 1},  // marks compare without case
      {"A", 1, false, 0},  // never below 0
      {"B", 3, true, 3},   // two marks: the count stays
  };
  for (const Case& c : cases) {
    CRTruss* a = Make(0, 0, "A");
    CRTruss* b = Make(0, 0, c.pszSecondMark);
    EXPECT_EQ(nLadderCountAfterToggle(c.nCount, {a, b}, c.bOn), c.nExpected) << c.pszSecondMark << c.nCount;
  }
}

TEST_F(TrussSheetValuesTest, MiscSpliceResetsTheDesignOnlyForAChangedType) {
  struct Case {
    int nOld;
    int nNew;
    bool bReset;
  };
  // Each row gives the old type, the new type and whether the design is reset. Going to -1 is
  // stored without a reset, while going from -1 to 0 counts as a change of type.
  const Case cases[] = {{2, -1, false}, {2, 2, false}, {2, 3, true}, {-1, 0, true}};
  for (const Case& c : cases) {
    CRTruss* a = Make(0, 0, "A");
    a->m_nSplice = static_cast<short>(c.nOld);
    // The status starts at 2 so that a reset, which sets it to 1, can be told from no change.
    a->m_nDesignStatus = 2;
    // In a fresh record only the splice is set here, so the reset can be traced to it alone.
    CRMiscValues v;
    v.nSplice = c.nNew;
    vApplyMiscValues(v, {a}, {}, {});
    EXPECT_EQ(a->m_nSplice, c.nNew);
    EXPECT_EQ(a->m_nDesignStatus == 1, c.bReset) << c.nOld << " -> " << c.nNew;
  }
}

TEST_F(TrussSheetValuesTest, MiscMarkFlagGoesFromTheOtherTrussesOfTheMark) {
  CRTruss* sel = Make(0, 0, "A");
  CRTruss* sameOtherCase = Make(0, 0, "a");
  CRTruss* otherGroup = Make(0, 0, "A");
  CRTruss* otherMark = Make(0, 0, "B");
  // Same mark as the selection but another quantity group, which matters only while groups are in
  // use.
  otherGroup->m_nGroup = 2;
  for (CRTruss* t : {sameOtherCase, otherGroup, otherMark}) t->m_bPageFlag = 1;
  CRMiscValues v;
  v.bMarkFlag = true;
  // The second member says whether quantity groups are in use. The first lists the project's
  // trusses, among which the flag is taken away from those sharing the selected mark, compared
  // without case.
  CRMiscProject project{{sel, sameOtherCase, otherGroup, otherMark}, true};
  vApplyMiscValues(v, {sel}, {}, project);
  EXPECT_EQ(sel->m_bPageFlag, 1);
  EXPECT_EQ(sameOtherCase->m_bPageFlag, 0);
  EXPECT_EQ(otherGroup->m_bPageFlag, 1) << "with quantity groups only the selection's groups";
  EXPECT_EQ(otherMark->m_bPageFlag, 1);
  // With groups off the mark alone decides, so the second run also clears the truss of group 2.
  project.bGroupsInUse = false;
  vApplyMiscValues(v, {sel}, {}, project);
  EXPECT_EQ(otherGroup->m_bPageFlag, 0);
}

TEST_F(TrussSheetValuesTest, MiscMarksUniquePerGroup) {
  struct Case {
    const char* pszSecond;
    short nGroupB;
    int nSetting254;
    bool bUnique;
  };
  // With the setting at 1, equal marks are accepted when their groups differ, as with groups 2 and
  // 9. With it at 0 the group does not help, so "A" twice in different groups is still refused.
  // Unlike the ladder count, "A" and "a" are different marks here.
  const Case cases[] = {
      {"A", 1, 0, false}, {"a", 1, 0, true},  // exact comparison
      {"A", 2, 1, true},  {"A", 2, 0, false}, {"A", 9, 1, true},
  };
  for (const Case& c : cases) {
    CRTruss* a = Make(0, 0, "A");
    CRTruss* b = Make(0, 0, c.pszSecond);
    b->m_nGroup = c.nGroupB;
    EXPECT_EQ(bMarksUniquePerGroup({a, b}, c.nSetting254), c.bUnique) << c.pszSecond << c.nGroupB;
  }
}

TEST_F(TrussSheetValuesTest, MiscEndExtensionUnderOtherCodesKeepsWhatIsStored) {
  CRTruss* a = Make(0, 0, "A");
  a->m_bOvhCutoff = true;
  // Under this design code the record leaves the end extension empty. Applying it must then skip
  // the field and not read the empty value as "off".
  m_doc.m_nDesignCode = 7;
  CRMiscValues v = MiscValuesOf({a}, false);
  EXPECT_FALSE(v.bExtendsEnds.has_value());
  vApplyMiscValues(v, {a}, {}, {});
  EXPECT_TRUE(a->m_bOvhCutoff) << "a hidden switch must not lose the stored extension";
}

TEST_F(TrussSheetValuesTest, MiscPartsAndMatchGroups) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  CRTruss* same = Make(0, 0, "A");
  b->m_nListRef = 4;
  EXPECT_EQ(nHighestMatchGroup({a, b, same}), 4);
  // An empty list gives 0, so one above the highest is 1 for the first group.
  EXPECT_EQ(nHighestMatchGroup({}), 0);
  CRMiscValues v;
  v.nParts = 0;
  v.nMatchGroup = 5;  // a new group, one above the highest
  // The part count 0 is raised to 1 and reaches the mark's other truss, while match group 5 stays
  // with the selected one.
  vApplyMiscValues(v, {a}, {same}, {});
  EXPECT_EQ(a->m_nExtraOption, 1) << "parts below 1 are stored as 1";
  EXPECT_EQ(same->m_nExtraOption, 1);
  EXPECT_EQ(a->m_nListRef, 5);
  EXPECT_EQ(same->m_nListRef, 0) << "the match group goes to the selected trusses only";
}

// ---------------------------------------------------------------- drawing page

TEST_F(TrussSheetValuesTest, DrawTextsDifferingStayAloneUntilTyped) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  CRTruss* same = Make(0, 0, "A");
  // Production text 15 appears as texts[0] of the record and text 16 as texts[1].
  vSetProdText(*a, 15, "North");
  vSetProdText(*b, 15, "South");
  vSetProdText(*same, 15, "East");
  vSetProdText(*a, 16, "Both");
  vSetProdText(*b, 16, "Both");
  const CRDrawTexts start = DrawTextsOf({a, b});
  EXPECT_TRUE(start.texts[0].IsEmpty());
  EXPECT_EQ(start.texts[1], "Both");
  // The same record is passed as the starting and the typed state, so nothing counts as typed.
  // This keeps the empty field shown for "North" and "South" from erasing both.
  vApplyDrawTexts(start, start, {a, b}, {same});
  EXPECT_EQ(sGetProdText(*a, 15), "North");
  EXPECT_EQ(sGetProdText(*b, 15), "South");
  EXPECT_EQ(sGetProdText(*same, 15), "East");

  CRDrawTexts typed = start;
  typed.texts[0] = "West";
  typed.texts[1] = "both";  // case counts as a change
  // Each text is compared with its starting value: "" to "West" and "Both" to "both" are both
  // changes, so they are written to the selection and to the mark's other truss.
  vApplyDrawTexts(start, typed, {a, b}, {same});
  for (CRTruss* t : {a, b, same}) {
    EXPECT_EQ(sGetProdText(*t, 15), "West");
    EXPECT_EQ(sGetProdText(*t, 16), "both");
  }
}

TEST_F(TrussSheetValuesTest, DrawReferenceTrussSkipsMainType3) {
  CRTruss* beam = Make(3, 0, "B");
  CRTruss* common = Make(0, 0, "A");
  // The first truss that is not of main type 3 is taken, whatever its place in the list. A list of
  // only type 3 gives its first truss, and an empty list gives null.
  EXPECT_EQ(pDrawReferenceTruss({beam, common}), common);
  EXPECT_EQ(pDrawReferenceTruss({beam}), beam);
  EXPECT_EQ(pDrawReferenceTruss({}), nullptr);
  beam->m_bProdFlag = 0;
  common->m_bProdFlag = 1;
  // The beam is passed over as reference but still counts here: its 0 against the other's 1 leaves
  // the switch undetermined.
  EXPECT_FALSE(DrawTextsOf({beam, common}).bDrawTexts.has_value());
  common->m_bProdFlag = 0;
  // This needs a determined false; an empty optional would not compare equal to it.
  EXPECT_EQ(DrawTextsOf({beam, common}).bDrawTexts, false);
}

// ---------------------------------------------------------------- timber page

TEST(TrussTimberValues, BracingValueEntriesByType) {
  struct Case {
    int nType;
    int nEntry;
    int nValue;
  };
  // Type 1 has no value 1, so its entries 0, 1 and 3 stand for values 0, 2 and 4. Type 2 starts at
  // value 1, so entry 2 is value 3. Other types map one to one, and -1 for no choice stays -1.
  // Both directions are checked against the same rows.
  const Case cases[] = {{1, 0, 0}, {1, 1, 2}, {1, 3, 4}, {1, -1, -1}, {2, 0, 1}, {2, 2, 3}, {0, 2, 2}, {3, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(nBracValueOfEntry(c.nType, c.nEntry), c.nValue) << c.nType << "/" << c.nEntry;
    EXPECT_EQ(nBracEntryOfValue(c.nType, c.nValue), c.nEntry) << c.nType << "/" << c.nValue;
  }
  // The second argument is the number of texts. Of the indices 0 to 3, type 1 leaves out 1 and
  // type 2 leaves out 0, in line with the entries above.
  EXPECT_EQ(BracValueTexts(1, 4), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(BracValueTexts(2, 4), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(BracValueTexts(0, 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(TrussSheetValuesTest, TimberFilterDesignedKeepsTheDesignedOfAMix) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  const auto designedA = [a](const CRTruss& t) { return &t == a; };
  EXPECT_EQ(FilterDesigned({a, b}, designedA), (CRTrussList{a}));
  EXPECT_EQ(FilterDesigned({b}, designedA), (CRTrussList{b}));
  EXPECT_EQ(FilterDesigned({a}, designedA), (CRTrussList{a}));
}

TEST_F(TrussSheetValuesTest, TimberRowsAgreeAndOkWritesTheLoadTrusses) {
  CRTruss* a = Make(0, 0, "A");
  CRTruss* b = Make(0, 0, "B");
  CRBracing* pa = pBracingOf(*a);
  CRBracing* pb = pBracingOf(*b);
  CRDimensions* da = pDimensionsOf(*a);
  CRDimensions* db = pDimensionsOf(*b);
  ASSERT_TRUE(pa && pb && da && db);
  // Two rows are needed: one whose values agree and one whose values differ.
  ASSERT_GT(pa->nGetCount(), 1);
  // The kinds are taken from the list itself, so the test does not depend on which kinds it holds.
  const int k0 = pa->GetAt(0).m_nKind;
  const int k1 = pa->GetAt(1).m_nKind;
  pa->vSetReal(k0, 100);
  // 100 and 100.8 differ by 0.8 and count as one value, shown as the first truss's 100. The next
  // pair differs by 2 and shows nothing.
  pb->vSetReal(k0, 100.8);  // within 1
  pa->vSetReal(k1, 100);
  pb->vSetReal(k1, 102);  // beyond 1
  // Set to the opposite of the other list, so the switches differ whatever they start as.
  pb->vSetActive(!pa->bIsActive());
  const int dk = da->GetAt(0).m_nKind;
  da->vSetValue(dk, 50);
  db->vSetValue(dk, 50);
  da->vSetText2(dk, "x");
  db->vSetText2(dk, "y");

  CRTimberValues v = TimberValuesOf({a, b}, {a, b});
  ASSERT_FALSE(v.bracing.empty());
  EXPECT_EQ(v.bracing[0].nKind, k0);
  EXPECT_EQ(v.bracing[0].dReal, 100.0);
  EXPECT_FALSE(v.bracing[1].dReal.has_value());
  EXPECT_FALSE(v.bBracingActive.has_value());
  ASSERT_FALSE(v.dims.empty());
  EXPECT_EQ(v.dims[0].nValue, 50);
  EXPECT_FALSE(v.dims[0].sText.has_value());

  a->m_nDesignStatus = b->m_nDesignStatus = 2;
  // The shared 50 becomes -5 and is stored as 0. That differs from what was there, so the design
  // status drops from 2 to 1.
  v.dims[0].nValue = -5;  // stored as 0
  // Emptied so that the maximum is not written along with the value.
  v.dims[0].nMax = std::nullopt;
  vApplyTimberValues(v, {a, b});
  EXPECT_EQ(da->nGetValue(dk), 0);
  EXPECT_EQ(db->nGetValue(dk), 0);
  EXPECT_EQ(pb->pFindKind(k1)->m_dReal, 102) << "a real the lists differ on stays";
  EXPECT_EQ(da->sGetText2(dk), "x");
  EXPECT_EQ(db->sGetText2(dk), "y");
  EXPECT_EQ(a->m_nDesignStatus, 1) << "a changed dimension resets the design";
  EXPECT_NE(pa->bIsActive(), pb->bIsActive()) << "an undetermined switch stays each list's own";

  // Writing the values the trusses already have changes no design status.
  a->m_nDesignStatus = 2;
  // Reading and applying at once stores equal values. The design is reset only by an actual
  // change, so pressing OK without edits keeps it.
  vApplyTimberValues(TimberValuesOf({a}, {a}), {a});
  EXPECT_EQ(a->m_nDesignStatus, 2);
}

TEST_F(TrussSheetValuesTest, TimberWedgeGradeShowsOnlyAChoice) {
  struct Case {
    int a;
    int b;
    std::optional<bool> shown;
  };
  // Only 0 and 1 are choices. Equal values such as -1 or 2 are shown as undetermined, just like a
  // difference.
  const Case cases[] = {
      {1, 1, true}, {0, 0, false}, {1, 0, std::nullopt}, {-1, -1, std::nullopt}, {2, 2, std::nullopt}};
  for (const Case& c : cases) {
    CRTruss* a = Make(0, 0, "A");
    CRTruss* b = Make(0, 0, "B");
    a->m_nWedgeGrade = static_cast<short>(c.a);
    b->m_nWedgeGrade = static_cast<short>(c.b);
    EXPECT_EQ(TimberValuesOf({a, b}, {a, b}).bWedgeGrade, c.shown) << c.a << "," << c.b;
  }
}

}  // namespace
