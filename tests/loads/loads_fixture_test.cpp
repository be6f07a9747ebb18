// Loads in a project file of the UK design code (the only one whose settings
// section stores the wind inputs themselves): the hoist-line and roving-line
// settings, the wind settings, two hoist load lines among the drawing objects
// and, from 451, a load area of each stored kind, laid out byte by byte at
// the current version and at 380. The files are tests/data/loads_466.vgp and
// loads_380.vgp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/wind_settings.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"

namespace {

using fixtures::Bytes;
using fixtures::CWriter;

// Registering from the initializer of a namespace-scope constant runs before main, so the
// environment is in place when the tests start. The test framework takes ownership of the object,
// so nothing here deletes it.
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

// The third value enters the stream from version 344 on; below that the argument c is dropped and
// two doubles remain. Both built versions, 380 and 466, store all three.
void vTriple(CWriter& w, double a, double b, double c) {
  w.f64(a).f64(b);
  if (w.v() >= 344) w.f64(c);
}

void vPrintColour(CWriter& w, bool bOwn, unsigned r, unsigned g, unsigned b) { w.i32(bOwn ? 1 : 0).u8(r).u8(g).u8(b); }

// The order and width of these writes are the stored layout, so a value moved or widened here
// shifts everything after it. Each version test admits a field from the version that first stores
// it.
void vHoistSettings(CWriter& w) {
  const int v = w.v();
  vTriple(w, 410, 520, 430);
  if (v < 330) w.f64(400).f64(500);
  w.i32(3).i32(4);  // line type, thickness
  if (v >= 330) w.text("Courier").i16(0);
  if (v >= 335) w.f64(2.5);
  if (v >= 366) w.i16(2);
  // At 380 the 650 is not written, which is why ExpectLoads wants 600 there.
  if (v >= 383) w.f64(650);
  if (v >= 325) w.i32(0).f64(0.75);
  if (v >= 366) vPrintColour(w, true, 0, 0x80, 0xFF);
}

// Nothing here but the triple depends on the version, yet ExpectLoads finds "R" and 700 only from
// 383 on. At 380 it expects "H" and 600.
void vRovingSettings(CWriter& w) {
  vTriple(w, 300, 350, 0);
  w.text("R").f64(700);
}

void vWindSettings(CWriter& w) {
  const int v = w.v();
  // The seven values all differ, so a reader that slips by one field shows up: the first must come
  // back as fVb (22) and the last as fKb (0.6).
  for (float f : {22.0f, 85.0f, 1.085f, 0.98f, 1.0f, 0.95f, 0.6f}) w.f32(f);
  w.f32(7.5f).f32(2.0f).f32(12.0f).i16(1).f32(1.72f);
  if (v >= 225) w.i16(1).i16(2).i16(0);
  if (v >= 304) w.i16(2).f64(26.5).f64(8.25).f64(1.1);
  if (v >= 405) w.i16(1).i16(3);
}

// One row serves both the writer and the checks, so an expected value cannot drift from the stored
// one.
struct HoistLine {
  double x0, y0, x1, y1;
  const char* name;
  int along, across, side;
  double share;
  int kind;
  double spacing;
  bool fullStart, fullEnd;
};

// The two rows differ in each field from the name on, and their start and end flags are opposite,
// so swapped fields or lines are noticed. Only H1 tells whether the spacing was read: its 450
// differs from the 600 expected before 384, while H2 has 600 anyway.
const HoistLine kLines[] = {{100, 2000, 9000, 2000, "H1", 0, 2, 1, 0.8, 2, 450, false, true},
                            {100, 5000, 9000, 6000, "H2", 2, 1, 0, 1.0, 1, 600, true, false}};

void vHoistLine(CWriter& w, const HoistLine& l) {
  const int v = w.v();
  // The line part: ends, line type and thickness, layer, print colour.
  w.point(l.x0, l.y0, 0).point(l.x1, l.y1, 0).i16(5).i16(2).u16(1);
  if (v >= 313) vPrintColour(w, false, 0, 0, 0);
  vTriple(w, 410, 520, 430);
  // Each value is one more than in the triple before, so a check for 431 in lvEnd tells the end's
  // triple from the start's 430.
  vTriple(w, 411, 521, 431);
  w.text(l.name).i16(l.along).i16(l.across).u16(static_cast<unsigned>(l.side)).f64(l.share);
  if (v >= 366) w.u16(static_cast<unsigned>(l.kind));
  // A line's own spacing is stored from 384, one version later than the spacing in the settings.
  if (v >= 384) w.f64(l.spacing);
  if (v >= 325) w.i32(l.fullStart ? 1 : 0).i32(l.fullEnd ? 1 : 0);
}

// A load area: its polygon, then name, level, cases with values per vertex,
// vertex flags, step, excluded trusses, height and flags.
void vLoadArea(CWriter& w, const char* pszName, int nLevel, double dHeight, int nExcluded) {
  const int v = w.v();
  w.points({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}});
  w.u32(0x0000CC).i16(1).i16(2).i32(3).i16(0).i16(1).i32(9).i32(0);
  vPrintColour(w, true, 0xCC, 0, 0);
  if (v >= 453) w.f64(300);
  w.text(pszName).i32(nLevel);
  if (v < 449) w.i32(0).i32(0);
  // Two cases follow, and each list of values has three entries, one for each corner of the
  // triangle above. A changed polygon needs these lists and the vertex flags changed with it.
  w.i32(2);
  w.text("Snow").i32(3).f64(0).f64(0);
  if (v >= 446) w.count(3).f64(1.5).f64(0).f64(2.25);
  w.text("Wind").i32(5).f64(0).f64(0);
  if (v >= 446) w.count(3).f64(0).f64(0.5).f64(0);
  if (v >= 446) w.i32(1).count(3).u8(1).u8(0).u8(1);
  if (v >= 449) {
    w.f64(125);
    // A count of 0 or 1 comes first, then the place in the truss array. Because 0 is a valid
    // place, a negative argument stands for no exclusion.
    w.i32(nExcluded >= 0 ? 1 : 0);
    if (nExcluded >= 0) w.i32(nExcluded);
  }
  if (v >= 451) w.f64(dHeight);
  if (v >= 453) w.i32(1).i32(0);
}

// Both hosts run from y 0 to 8000, so both hoist lines cross them: at x 1000, H1 passes at y 2000
// and H2 at 5000 + 1000 * 900 / 8900, about 5101.
CRTruss* pHostTruss(CVogDoc& doc, double x) {
  // A truss as the program makes one for the project (its number, its design values).
  auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
  p->vSetupDesignValues(false);
  p->m_sMark = "T1";
  p->m_sDesignName = "T1";
  p->m_pntEnd[0] = CGPoint(x, 0);
  p->m_pntEnd[1] = CGPoint(x, 8000);
  // Its outline cache filled, as the hoist lines' distribution over its
  // outer line fills it whenever the project is read.
  CGPoint outline[6];
  p->nGetOutlinePoints(outline);
  doc.pGetTrussAr()->Add(p);
  return p;
}

Bytes BuildLoads(int v) {
  const auto pDoc = fixtures::pHostDocument(v, 3);
  CVogDoc& doc = *pDoc;
  CRProjectData& d = *doc.m_pData;
  fixtures::vHandSlot(d.m_HoistLineSettings, RUNTIME_CLASS(CRHoistLineSettings), &vHoistSettings);
  fixtures::vHandSlot(d.m_RovingLineSettings, RUNTIME_CLASS(CRRovingLineSettings), &vRovingSettings);
  fixtures::vHandSlot(doc.m_WindCalc, RUNTIME_CLASS(CRWindSettings), &vWindSettings);
  for (const HoistLine& l : kLines)
    doc.m_DrawObjs.AddTail(fixtures::pHandObjectOf<CRHoistLoadLine>([l](CWriter& w) { vHoistLine(w, l); }));
  pHostTruss(doc, 1000);
  pHostTruss(doc, 1600);
  // ExpectLoads stops at the same version, so the two limits must change together. A1 excludes
  // place 1, the truss at x 1600; A2 excludes none.
  if (v >= 451) {
    d.m_LoadAreas2.Add(fixtures::pHandObjectOf<CRLoadArea>([](CWriter& w) { vLoadArea(w, "A2", 2, 2750, -1); }));
    d.m_LoadAreas1.Add(fixtures::pHandObjectOf<CRLoadArea>([](CWriter& w) { vLoadArea(w, "A1", 1, 3120.5, 1); }));
  }
  return fixtures::SaveAt(doc, v);
}

// A missing array, an index past its end or an object of another class gives null, so the caller's
// assertion fails instead of the test crashing.
CRHoistLoadLine* pLine(CVogDoc& doc, int i) {
  const CObArray* p = doc.m_pData->m_HoistLoadLines.pGetObArray();
  return p && i < p->GetSize() ? dynamic_cast<CRHoistLoadLine*>(p->GetAt(i)) : nullptr;
}

// The fatal assertions return from the function they stand in, so it must return void; a null
// pointer then ends the checks before it is used.
void ExpectLoads(CVogDoc& doc, int v) {
  EXPECT_EQ(doc.m_nDesignCode, 3);
  const CRHoistLineSettings* h = doc.pGetHoistLineSettings();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->nLineType, 3);
  EXPECT_EQ(h->nThickness, 4);
  EXPECT_DOUBLE_EQ(h->triple.d1, 410);
  EXPECT_DOUBLE_EQ(h->triple.d3, 430);
  EXPECT_EQ(h->sFontFace, CString("Courier"));
  EXPECT_DOUBLE_EQ(h->dTextHeight, 2.5);
  EXPECT_EQ(h->nKind, 2);
  EXPECT_DOUBLE_EQ(h->dShare, 0.75);
  EXPECT_TRUE(h->printColor.bGetOwnColor());
  EXPECT_EQ(h->printColor.nGetColor(), RGB(0, 0x80, 0xFF));
  EXPECT_DOUBLE_EQ(h->dSpacing, v >= 383 ? 650 : 600);
  const CRRovingLineSettings* r = doc.pGetRovingLineSettings();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->sName, CString(v >= 383 ? "R" : "H"));
  EXPECT_DOUBLE_EQ(r->dSpacing, v >= 383 ? 700 : 600);
  const auto* wind = doc.m_WindCalc.pAs<CRWindSettings>();
  ASSERT_TRUE(wind);
  EXPECT_FLOAT_EQ(wind->fVb, 22.0f);
  EXPECT_FLOAT_EQ(wind->fKb, 0.6f);
  EXPECT_FLOAT_EQ(wind->fHeight, 7.5f);
  EXPECT_EQ(wind->bSbDirect, 1);
  EXPECT_FLOAT_EQ(wind->fSb, 1.72f);
  EXPECT_EQ(wind->nSite, 2);
  EXPECT_EQ(wind->nCategory, 2);
  EXPECT_DOUBLE_EQ(wind->dVb, 26.5);
  EXPECT_DOUBLE_EQ(wind->dC0, 1.1);
  // Both values enter the stream at 405, so a file at 380 must give zeros.
  EXPECT_EQ(wind->nMixCategory, v >= 405 ? 1 : 0);
  EXPECT_EQ(wind->nZone, v >= 405 ? 3 : 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const HoistLine& e = kLines[i];
    CRHoistLoadLine* l = pLine(doc, i);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->sName, CString(e.name));
    EXPECT_TRUE(l->m_pntEnd.bEqual(CGPoint(e.x1, e.y1)));
    EXPECT_EQ(l->m_nLineType, 5);
    EXPECT_EQ(l->nGetLayer(), 1);
    EXPECT_EQ(l->nTextAlong, e.along);
    EXPECT_EQ(l->nTextAcross, e.across);
    EXPECT_EQ(l->nSide, e.side);
    EXPECT_DOUBLE_EQ(l->dShare, e.share);
    EXPECT_EQ(l->nKind, e.kind);
    EXPECT_DOUBLE_EQ(l->dSpacing, v >= 384 ? e.spacing : 600);
    EXPECT_EQ(l->bFullShareStart, e.fullStart);
    EXPECT_EQ(l->bFullShareEnd, e.fullEnd);
    EXPECT_DOUBLE_EQ(l->lvEnd.d3, 431);
  }
  if (v < 451) return;
  ASSERT_EQ(doc.m_pData->m_LoadAreas1.GetSize(), 1);
  ASSERT_EQ(doc.m_pData->m_LoadAreas2.GetSize(), 1);
  const CRLoadArea* a1 = doc.m_pData->m_LoadAreas1[0];
  const CRLoadArea* a2 = doc.m_pData->m_LoadAreas2[0];
  EXPECT_EQ(a1->m_sName, CString("A1"));
  EXPECT_EQ(a2->m_sName, CString("A2"));
  EXPECT_EQ(a1->m_nLevel, 1);
  EXPECT_DOUBLE_EQ(a1->m_dHeight, 3120.5);
  EXPECT_DOUBLE_EQ(a1->m_dStep, 125);
  ASSERT_EQ(a1->m_aCases.size(), 2u);
  EXPECT_EQ(a1->m_aCases[0].m_sName, CString("Snow"));
  EXPECT_EQ(a1->m_aCases[1].m_nCase, 5);
  ASSERT_EQ(a1->m_aCases[0].m_adValues.GetSize(), 3);
  EXPECT_DOUBLE_EQ(a1->m_aCases[0].m_adValues[2], 2.25);
  ASSERT_EQ(a1->m_abVertexSet.GetSize(), 3);
  EXPECT_EQ(a1->m_abVertexSet[1], 0);
  EXPECT_TRUE(a1->m_bHideVertices);
  EXPECT_TRUE(a1->m_bReserved);
  EXPECT_FALSE(a1->m_bHideEmptyCases);
  EXPECT_EQ(a1->m_nPattern, 9);
  // The excluded truss is named by its place in the truss array, read after the areas.
  ASSERT_EQ(a1->m_aExcluded.GetSize(), 1);
  EXPECT_EQ(a1->m_aExcluded[0], doc.pGetTrussAr()->GetAt(1));
  EXPECT_EQ(a2->m_aExcluded.GetSize(), 0);
}

TEST(LoadsFixtures, CurrentVersion) {
  fixtures::vCheckFixture(
      "loads_466.vgp", 466, [] { return BuildLoads(466); }, [](CVogDoc& doc) { ExpectLoads(doc, 466); });
}

// 380 lies below the limits 383, 384, 405 and 451, so this run checks the values a reader supplies
// for absent fields, and no load areas. The version passed to the check, the builder and the
// expectations must agree.
TEST(LoadsFixtures, Version380) {
  fixtures::vCheckFixture(
      "loads_380.vgp", 380, [] { return BuildLoads(380); }, [](CVogDoc& doc) { ExpectLoads(doc, 380); });
}

}  // namespace
