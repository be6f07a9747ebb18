// Editing several braces at once: which fields the braces agree on, what an
// edit writes back (never a joint flag on an end without a truss), and the
// rotation calculator's formula.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_edit.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"

namespace {

// Whatever the arguments don't set stays as the constructor left it, so two braces made with the
// same arguments differ only in what a test then changes. The test owns the brace; it joins no
// document.
std::unique_ptr<CRBrace> MakeBrace(int nType, CGPoint a, CGPoint b) {
  auto p = std::make_unique<CRBrace>();
  p->m_nType = nType;
  p->m_pntStart = a;
  p->m_pntEnd = b;
  return p;
}

TEST(BraceEdit, FieldsAgreeWithinTheirTolerance) {
  // One change made to the second of two equal braces, then the question whether they still agree
  // on nField. Lengths 0.05 apart count as equal and 0.2 apart do not, while flags and whole
  // numbers must match exactly. The start z row asks for another field than the one changed, and a
  // field number nobody knows always agrees.
  struct Case {
    const char* pszWhat;
    int nField;
    void (*change)(CRBrace&);
    bool bAgree;
  } const cases[] = {
      {"same name", kBraceFieldName, [](CRBrace&) {}, true},
      {"other name", kBraceFieldName, [](CRBrace& b) { b.m_sName = "LG2"; }, false},
      {"x 0.05 apart", kBraceFieldStartX, [](CRBrace& b) { b.m_pntStart.x += 0.05; }, true},
      {"x 0.2 apart", kBraceFieldStartX, [](CRBrace& b) { b.m_pntStart.x += 0.2; }, false},
      {"end z 0.2 apart", kBraceFieldEndZ, [](CRBrace& b) { b.m_pntEnd.z += 0.2; }, false},
      {"start z moved, end z asked", kBraceFieldEndZ, [](CRBrace& b) { b.m_pntStart.z += 5; }, true},
      {"width 0.2 apart", kBraceFieldWidth, [](CRBrace& b) { b.m_dWidth += 0.2; }, false},
      {"thickness 0.05 apart", kBraceFieldThickness, [](CRBrace& b) { b.m_dThickness += 0.05; }, true},
      {"end bound differs", kBraceFieldEndBound, [](CRBrace& b) { b.m_bBound[1] = true; }, false},
      {"chord plane differs", kBraceFieldChordPlane, [](CRBrace& b) { b.m_nChordPlane = 3; }, false},
      {"line thickness differs", kBraceFieldLineThickness, [](CRBrace& b) { b.m_nLineThickness = 4; }, false},
      {"unknown field", 99, [](CRBrace& b) { b.m_sName = "other"; }, true},
  };
  // Both braces are built anew for each row, so one row's change cannot carry over into the next.
  for (const Case& c : cases) {
    auto a = MakeBrace(0, CGPoint(100, 0, 0), CGPoint(1100, 0, 0));
    auto b = MakeBrace(0, CGPoint(100, 0, 0), CGPoint(1100, 0, 0));
    a->m_sName = b->m_sName = "LG1";
    c.change(*b);
    EXPECT_EQ(bBracesAgree(c.nField, {a.get(), b.get()}), c.bAgree) << c.pszWhat;
    EXPECT_TRUE(bBracesAgree(c.nField, {b.get()})) << "one brace always agrees: " << c.pszWhat;
  }
  // With no braces there is nothing to disagree, so the answer is true.
  EXPECT_TRUE(bBracesAgree(kBraceFieldName, {}));
}

// A field the braces agree on takes the first brace's value, not a mean: 100 and 100.05 give 100.
// A field they disagree on, here y with 0 and 700, stays without a value.
TEST(BraceEdit, SharedValuesComeFromTheFirstBrace) {
  auto a = MakeBrace(0, CGPoint(100, 0, 0), CGPoint(1100, 0, 0));
  auto b = MakeBrace(0, CGPoint(100.05, 700, 0), CGPoint(1100, 0, 0));
  a->m_bAutoRotation = b->m_bAutoRotation = false;
  a->m_dRotation = 10;
  b->m_dRotation = 10.005;
  const CRBraceEdit e = SharedBraceValues({a.get(), b.get()});
  ASSERT_TRUE(e.adStart[0].has_value());
  EXPECT_DOUBLE_EQ(*e.adStart[0], 100);
  EXPECT_FALSE(e.adStart[1].has_value());
  ASSERT_TRUE(e.dRotation.has_value());
  EXPECT_DOUBLE_EQ(*e.dRotation, 10);
  // Rotations 0.005 apart were shared; 0.5 apart leaves the field empty.
  b->m_dRotation = 10.5;
  EXPECT_FALSE(SharedBraceValues({a.get(), b.get()}).dRotation.has_value());
}

TEST(BraceEdit, AnEndWithoutATrussIsNeverBound) {
  CRTruss truss;
  auto a = MakeBrace(0, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  auto b = MakeBrace(0, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
  a->m_pTruss[0] = &truss;
  CRBraceEdit e;
  e.bStartBound = true;
  // The same edit goes to both braces, but only the first has a truss at its start. The flag is
  // therefore decided brace by brace, not once for the selection.
  vApplyBraceEdit(e, true, {a.get(), b.get()});
  EXPECT_TRUE(a->m_bBound[0]);
  EXPECT_FALSE(b->m_bBound[0]) << "a bound end must have a truss";
  e.bStartBound = false;
  vApplyBraceEdit(e, true, {a.get(), b.get()});
  EXPECT_FALSE(a->m_bBound[0]);
}

// An empty name can mean mixed names left alone or a common name cleared on purpose. bAgreed,
// whether the names agreed before the edit, tells the two apart.
TEST(BraceEdit, NamesAreWrittenWhenAgreedOrTyped) {
  struct Case {
    const char* pszTyped;
    bool bAgreed;
    const char* pszAfter;
  } const cases[] = {
      {"", false, "LG1"},     // mixed names, nothing typed: kept
      {"", true, ""},         // an agreed name cleared
      {"LGX", false, "LGX"},  // typed over mixed names
  };
  for (const Case& c : cases) {
    auto a = MakeBrace(0, CGPoint(), CGPoint(1000, 0, 0));
    a->m_sName = "LG1";
    CRBraceEdit e;
    e.sName = CString(c.pszTyped);
    vApplyBraceEdit(e, c.bAgreed, {a.get()});
    EXPECT_EQ(a->m_sName, CString(c.pszAfter)) << c.pszTyped << " " << c.bAgreed;
  }
}

// The result is a less b, as in 90 - 60 = 30, but never below 0: 27 less 90 gives 0. The sign of a
// is dropped first, so -30 gives 30, and 390 comes out as 30.
TEST(BraceEdit, RotateCalculator) {
  struct Case {
    double a, b, expected;
  } const cases[] = {
      {30, 0, 30}, {90, 60, 30}, {27, 90, 0}, {-30, 0, 30}, {390, 0, 30}, {0, 45, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(dRotateCalculatorResult(c.a, c.b), c.expected, 1e-9) << c.a << " " << c.b;
}

}  // namespace

namespace {

TEST(BraceEditing, SplittingMeetsAtTheFootWithTheHeightBetween) {
  auto a = MakeBrace(0, CGPoint(0, 0, 0), CGPoint(2000, 0, 1000));
  EXPECT_FALSE(a->bCanSplitAt(CGPoint(1000, 1.5, 0))) << "1.5 off the axis";
  EXPECT_FALSE(a->bCanSplitAt(CGPoint(0.2, 0, 0))) << "at an end";
  EXPECT_FALSE(a->bCanSplitAt(CGPoint(2500, 0, 0))) << "beyond the end";
  // The point is judged in plan: its height is 0 while the axis is 500 high there, and 0.5 to the
  // side is still near enough.
  ASSERT_TRUE(a->bCanSplitAt(CGPoint(1000, 0.5, 0)));
  // The brace itself keeps the first part and the returned one, owned by the caller, takes the
  // rest. Halfway along the 2000 the height is half of 1000, so both meet at z = 500.
  std::unique_ptr<CRBrace> b(a->pSplitAt(nullptr, CGPoint(1000, 0.5, 0), true));
  EXPECT_DOUBLE_EQ(a->m_pntEnd.x, 1000);
  EXPECT_DOUBLE_EQ(a->m_pntEnd.z, 500);
  EXPECT_DOUBLE_EQ(b->m_pntStart.x, 1000);
  EXPECT_DOUBLE_EQ(b->m_pntStart.z, 500);
  EXPECT_DOUBLE_EQ(b->m_pntEnd.x, 2000);
  EXPECT_EQ(b->m_nType, a->m_nType);
}

TEST(BraceEditing, RotatingAndMirroringKeepTheHeights) {
  auto a = MakeBrace(0, CGPoint(1000, 0, 300), CGPoint(2000, 0, 700));
  a->vRotate(CGPoint(0, 0, 0), 90);
  EXPECT_NEAR(a->m_pntStart.x, 0, 1e-9);
  EXPECT_NEAR(a->m_pntStart.y, 1000, 1e-9);
  EXPECT_DOUBLE_EQ(a->m_pntStart.z, 300);
  EXPECT_NEAR(a->m_pntEnd.y, 2000, 1e-9);
  EXPECT_DOUBLE_EQ(a->m_pntEnd.z, 700);
  // Mirrored about the x axis.
  a->vMirror(CGPoint(0, 0, 0), 0);
  // The mirroring works on the brace as already turned, lying along the y axis from 1000 to 2000,
  // so each y changes sign.
  EXPECT_NEAR(a->m_pntStart.y, -1000, 1e-9);
  EXPECT_NEAR(a->m_pntEnd.y, -2000, 1e-9);
  EXPECT_DOUBLE_EQ(a->m_pntEnd.z, 700);
}

TEST(BraceEditing, ExtendingMovesTheNearerEndAlongTheSlope) {
  // Both ends left of the line x = 3000: the end nearer it moves.
  auto a = MakeBrace(0, CGPoint(0, 0, 0), CGPoint(2000, 0, 1000));
  // The end that will move starts out bound, with a truss to be bound to, so that the cleared flag
  // below shows the effect of the move.
  a->m_bBound[1] = true;
  CRTruss truss;
  a->m_pTruss[1] = &truss;
  // The target line passes through the point at 90 degrees, so it is x = 3000 whatever the point's
  // y. The brace climbs 1000 over 2000; 1000 further on adds 500, giving 1500.
  a->vExtendTo(CGPoint(3000, -500, 0), 90, 0);
  EXPECT_DOUBLE_EQ(a->m_pntStart.x, 0);
  EXPECT_NEAR(a->m_pntEnd.x, 3000, 1e-9);
  EXPECT_NEAR(a->m_pntEnd.z, 1500, 1e-9) << "the slope goes on";
  EXPECT_FALSE(a->m_bBound[1]) << "a moved end no longer follows its joint";
}

TEST(BraceEditing, CopiesFollowTheCopiedTrusses) {
  CRTruss t0, t1, c0;
  auto a = MakeBrace(0, CGPoint(), CGPoint(1000, 0, 0));
  a->m_pTruss[0] = &t0;
  a->m_pTruss[1] = &t1;
  CObArray old, copies;
  old.Add(&t0);
  copies.Add(&c0);
  // The two lists are paired by index: a reference to old[0] becomes copies[0]. The second truss
  // is not in the old list, so its reference must be left alone and not set to null.
  a->vReplaceRefs(&old, &copies);
  EXPECT_EQ(a->m_pTruss[0], &c0);
  EXPECT_EQ(a->m_pTruss[1], &t1) << "a truss not copied stays";
}

}  // namespace

// A strongback across three joists: the ones it crosses or ends on, and with
// the support flag only those keeping a plan-only strongback where it crosses.
TEST(BraceCrossedTrusses, AStrongbackCollectsTheJoistsItCrosses) {
  // The vector owns the joists and the array holds plain pointers to them. Growing the vector
  // moves the owners, not the trusses, so the pointers stay good.
  std::vector<std::unique_ptr<CRTruss>> joists;
  CObArray all;
  for (double x : {0.0, 600.0, 1200.0, 3000.0}) {
    auto& t = joists.emplace_back(std::make_unique<CRTruss>());
    t->m_pntEnd[0] = CGPoint(x, 0);
    t->m_pntEnd[1] = CGPoint(x, 4000);
    all.Add(t.get());
  }
  // From the first joist's line to the third's: it touches both with its ends.
  auto sb = MakeBrace(8, CGPoint(0, 2000), CGPoint(1200, 2000));
  CObArray crossed;
  EXPECT_TRUE(sb->bGetCrossedTrusses(all, false, crossed));
  ASSERT_EQ(crossed.GetSize(), 3);
  EXPECT_EQ(crossed[2], joists[2].get()) << "the joist at 3000 lies beyond its end";

  // The stored point lies 10 off the crossing at (600, 2000) in both directions and must still be
  // matched to it.
  CRStrongbackData planOnly;
  planOnly.m_nState = 3;
  planOnly.m_pnt = CGPoint(610, 2010);
  joists[1]->pGetLoads()->m_aStrongbacks.push_back(planOnly);
  // This one sits exactly on its crossing, so only its state can rule it out. The first joist has
  // no strongback data at all, which leaves the middle joist alone.
  CRStrongbackData designed = planOnly;
  designed.m_nState = 1;
  designed.m_pnt = CGPoint(1200, 2000);
  joists[2]->pGetLoads()->m_aStrongbacks.push_back(designed);
  CObArray supported;
  EXPECT_TRUE(sb->bGetCrossedTrusses(all, true, supported));
  ASSERT_EQ(supported.GetSize(), 1);
  EXPECT_EQ(supported[0], joists[1].get());

  // Same line and same joists as the strongback, only the type differs, so the refusal comes from
  // the type.
  auto binder = MakeBrace(0, CGPoint(0, 2000), CGPoint(1200, 2000));
  CObArray none;
  EXPECT_FALSE(binder->bGetCrossedTrusses(all, false, none)) << "only strongbacks collect";
  EXPECT_TRUE(none.IsEmpty());
}
