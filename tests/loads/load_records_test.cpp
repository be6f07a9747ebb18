// The stored forms of hoist load lines, their settings and load areas at each
// side of their gates, laid out byte by byte; the records hoist lines and load
// areas put on trusses; metal work and strongback lines; the wind settings
// and the two wind calculations.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "document/common.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "loads/metal_work.h"
#include "loads/wind_settings.h"
#include "support/archive_io.h"
#include "support/stored_bytes.h"
#include "truss/truss.h"

namespace {

using stored::Bytes;
using stored::CWriter;

// Reads one record from hand-laid bytes as a file of version v. The check on what remains catches
// a gate that skips a field, since a field left unread would otherwise pass wherever no later
// value gives it away.
template <class T>
void vRead(CVogDoc& doc, int v, const Bytes& bytes, T& record) {
  LoadWith(doc, static_cast<short>(v), bytes, [&](CArchive& ar) {
    record.Serialize(ar);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "the record reads to its end";
  });
}

// The record is taken by non-const reference because the same Serialize both loads and stores; the
// archive decides the direction.
template <class T>
Bytes Write(CVogDoc& doc, int v, T& record) {
  return StoreWith(doc, static_cast<short>(v), [&](CArchive& ar) { record.Serialize(ar); });
}

// ------------------------------------------------------------------ hoist lines

Bytes HoistLineBytes(int v, double d1, double d2, double d3, double e3, int kind, double spacing, int full0,
                     int full1) {
  // Fields stand in stream order, not in order of version, so the 325 flags come after the 366
  // kind and the 384 spacing. Both ends get the same d1 and d2; d3 and e3 are the third values of
  // the two ends and exist from 344.
  CWriter w(v);
  w.point(0, 0, 0).point(1000, 0, 0).i16(1).i16(0).u16(0);
  if (v >= 313) w.i32(0).u8(0).u8(0).u8(0);
  w.f64(d1).f64(d2);
  if (v >= 344) w.f64(d3);
  w.f64(d1).f64(d2);
  if (v >= 344) w.f64(e3);
  w.text("H7").i16(1).i16(0).u16(1).f64(0.5);
  if (v >= 366) w.u16(static_cast<unsigned>(kind));
  if (v >= 384) w.f64(spacing);
  if (v >= 325) w.i32(full0).i32(full1);
  return w.bytes();
}

TEST(HoistLineStoredForm, GatesOfTheLine) {
  // In the three 365 rows the kind passed in differs from the one expected, which shows that it is
  // derived from the loads. With d1 400, d2 0 and d3 0.5 the result is kind 1, so an intensity of
  // 0.5 still counts as none; with d3 650 it is kind 2. At 343 the 650 never reaches the bytes,
  // and the default 400 together with the point values gives kind 2.
  struct {
    const char* name;
    int v;
    double d1, d2, d3;
    int kind;
    int expectedKind;
    double expectedIntensity, expectedSpacing;
    bool expectedFull;
  } const cases[] = {
      {"466", 466, 400, 500, 650, 1, 1, 650, 720, false},
      {"384 stores the spacing", 384, 400, 500, 650, 2, 2, 650, 720, false},
      {"383 does not", 383, 400, 500, 650, 2, 2, 650, 600, false},
      {"366 stores the kind", 366, 0, 0, 650, 1, 1, 650, 600, false},
      {"365: intensities only give kind 0", 365, 0, 0, 650, 1, 0, 650, 600, false},
      {"365: point values only give kind 1", 365, 400, 0, 0.5, 0, 1, 0.5, 600, false},
      {"365: both give kind 2", 365, 400, 0, 650, 0, 2, 650, 600, false},
      {"344 stores the intensity", 344, 0, 0, 650, 0, 0, 650, 600, false},
      {"343 does not: the intensities stay 400", 343, 400, 500, 650, 0, 2, 400, 600, false},
      {"325 stores the full-share flags", 325, 400, 500, 0, 0, 2, 400, 600, false},
      {"324 does not: both are on", 324, 400, 500, 0, 0, 2, 400, 600, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CVogDoc doc;
    // 720 and the two zero flags differ from the defaults (600, both on), so a value that was not
    // read shows up as the default.
    const Bytes bytes = HoistLineBytes(c.v, c.d1, c.d2, c.d3, c.d3, c.kind, 720, 0, 0);
    CRHoistLoadLine line;
    vRead(doc, c.v, bytes, line);
    EXPECT_EQ(line.sName, CString("H7"));
    EXPECT_EQ(line.nSide, 1);
    EXPECT_DOUBLE_EQ(line.dShare, 0.5);
    EXPECT_EQ(line.nKind, c.expectedKind);
    EXPECT_DOUBLE_EQ(line.lvStart.d3, c.expectedIntensity);
    EXPECT_DOUBLE_EQ(line.lvEnd.d3, c.expectedIntensity);
    EXPECT_DOUBLE_EQ(line.dSpacing, c.expectedSpacing);
    EXPECT_EQ(line.bFullShareStart, c.expectedFull);
    EXPECT_EQ(line.bFullShareEnd, c.expectedFull);
    // The write-back is compared from 366 on, where the kind is a stored field; the older rows
    // check reading alone.
    if (c.v >= 366) EXPECT_EQ(Write(doc, c.v, line), bytes);
  }
}

// Before 330 a second pair of values, 400 and 500, follows the first, and the font fields do not
// exist yet. The 330 gate therefore switches one part off and another on, and a reader must take
// the right branch to stay aligned.
Bytes HoistSettingsBytes(int v) {
  CWriter w(v);
  w.f64(410).f64(520);
  if (v >= 344) w.f64(430);
  if (v < 330) w.f64(400).f64(500);
  w.i32(3).i32(4);
  if (v >= 330) w.text("Courier").i16(0);
  if (v >= 335) w.f64(2.5);
  if (v >= 366) w.i16(2);
  if (v >= 383) w.f64(650);
  if (v >= 325) w.i32(0).f64(0.75);
  if (v >= 366) w.i32(1).u8(0).u8(0x80).u8(0xFF);
  return w.bytes();
}

TEST(HoistLineSettingsStoredForm, FilesBefore366TakeANewProjectsSettings) {
  for (const int v : {324, 329, 340, 365, 366, 383, 466}) {
    SCOPED_TRACE(v);
    CVogDoc doc;
    const Bytes bytes = HoistSettingsBytes(v);
    CRHoistLineSettings s;
    vRead(doc, v, bytes, s);
    const CRHoistLineSettings fresh;
    // The old record must still be read to its end, as vRead checks, but its values are dropped:
    // the bytes hold line type 3 and share 0.75, and the result has those of a fresh object. The
    // print colour is its own, 255, which is pure red as a COLORREF.
    if (v < 366) {
      EXPECT_EQ(s.nLineType, fresh.nLineType);
      EXPECT_DOUBLE_EQ(s.triple.d1, fresh.triple.d1);
      EXPECT_EQ(s.sFontFace, fresh.sFontFace);
      EXPECT_DOUBLE_EQ(s.dShare, fresh.dShare);
      EXPECT_TRUE(s.printColor.bGetOwnColor());
      EXPECT_EQ(s.printColor.nGetColor(), 255u);
      continue;
    }
    EXPECT_EQ(s.nLineType, 3);
    EXPECT_DOUBLE_EQ(s.triple.d3, 430);
    EXPECT_EQ(s.sFontFace, CString("Courier"));
    EXPECT_DOUBLE_EQ(s.dTextHeight, 2.5);
    EXPECT_EQ(s.nKind, 2);
    EXPECT_DOUBLE_EQ(s.dSpacing, v >= 383 ? 650 : 600);
    EXPECT_DOUBLE_EQ(s.dShare, 0.75);
    EXPECT_EQ(s.printColor.nGetColor(), RGB(0, 0x80, 0xFF));
    // A byte-for-byte return is possible here because nothing read from 366 on is replaced by a
    // default.
    EXPECT_EQ(Write(doc, v, s), bytes);
  }
}

TEST(HoistLineSettingsStoredForm, SavingFor329WritesTheOldSecondTriple) {
  CVogDoc doc;
  CRHoistLineSettings s;
  CWriter w(329);
  // Default settings saved in the layout below 330: the pair 400 and 500 appears twice, and the
  // third value, font, text height, kind and spacing are absent.
  w.f64(400).f64(500).f64(400).f64(500).i32(1).i32(2).i32(0).f64(1.0);
  EXPECT_EQ(Write(doc, 329, s), w.bytes());
}

TEST(HoistRecords, ComparisonsAndOrder) {
  CRHoistLoadData a;
  CRHoistLoadData b;
  b.dPos = 50;
  b.dValue = 20;
  // Both limits are inclusive: exactly 50 in position and 20 in value still count as the same
  // load, while 50.01 does not.
  EXPECT_FALSE(a.bDiffers(b)) << "50 apart, 20 apart";
  b.dPos = 50.01;
  EXPECT_TRUE(a.bDiffers(b));
  CRParallelLoadData p;
  p.dPos = 0;
  p.dValue = 100;
  p.dPos2 = 3000;
  p.dValue2 = 300;
  CRParallelLoadData q;
  // q runs from 3010 back to 5, so its first end must be matched with p's second. The ends are
  // then 10 and 5 apart in position and in value, within the limits. Moving q's end to 60 puts it
  // 60 from p's 0, and neither direction matches.
  q.dPos = 3010;
  q.dValue = 310;
  q.dPos2 = 5;
  q.dValue2 = 105;
  EXPECT_FALSE(p.bDiffers(q)) << "the same stretch end for end";
  q.dPos2 = 60;
  EXPECT_TRUE(p.bDiffers(q));
  CRHoistLoadData k0;
  CRHoistLoadData k1;
  k1.nKind = 0;
  k1.dPointLoad1 = 999;
  EXPECT_FALSE(k0.bDiffersFull(k1)) << "kind 0 has no point loads to compare";
  // Under kind 2 the 999 set above takes part in the comparison, so the same two records now
  // differ.
  k0.nKind = k1.nKind = 2;
  EXPECT_TRUE(k0.bDiffersFull(k1));
  CRHoistLoadData s0;
  CRHoistLoadData s1;
  s0.nSide = 1;
  s1.nSide = 0;
  s1.dPos = 0.5;
  // Positions this close are treated as equal and the side decides. Comparing positions alone
  // would put s0, at 0, before s1, at 0.5.
  EXPECT_TRUE(s1.bLess(s0)) << "half a millimetre apart: side 0 first";
  std::vector<CRHoistLoadData*> records = {&s0, &s1};
  vSortLoadRecords(records);
  EXPECT_EQ(records[0], &s1);
  // The clone belongs to the caller, hence the unique_ptr. The downcast relies on pClone keeping
  // the derived type, and dPos2 shows that the second end is copied too.
  std::unique_ptr<CRHoistLoadData> clone(p.pClone());
  EXPECT_DOUBLE_EQ(static_cast<CRParallelLoadData*>(clone.get())->dPos2, 3000);
  CStringArray points;
  CStringArray lines;
  // The record's type picks the array: a single load adds to points and a parallel one to lines.
  // The first argument is the number printed before the name.
  s1.vAddText(1, 1.0, "H1", points, lines);
  p.vAddText(0, 1.0, "H2", points, lines);
  ASSERT_EQ(points.GetSize(), 1);
  EXPECT_EQ(points[0], CString("0.50,0.00,0.00,1,H1"));
  ASSERT_EQ(lines.GetSize(), 1);
  EXPECT_EQ(lines[0], CString("0.00,3000.00,100.00,300.00,0.00,0.00,0,H2"));
}

// ------------------------------------------------------------------ load areas

Bytes LoadAreaBytes(int v, int nExcluded) {
  // The triangle has three vertices, so the per-vertex arrays stored from 446 hold three entries.
  // The older form has just the two values 1.5 and 2.5 for the case.
  CWriter w(v);
  w.points({{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}});
  w.u32(0).i16(1).i16(2).i32(0).i16(0).i16(1).i32(9).i32(0).i32(1).u8(204).u8(0).u8(0);
  if (v >= 453) w.f64(300);
  w.text("A1").i32(2);
  if (v < 449) w.i32(0).i32(0);
  w.i32(1).text("Snow").i32(3).f64(1.5).f64(2.5);
  if (v >= 446) w.count(3).f64(1.5).f64(2.5).f64(3.5);
  if (v >= 446) w.i32(1).count(3).u8(1).u8(1).u8(0);
  if (v >= 449) {
    w.f64(125).i32(2).i32(nExcluded).i32(-1);
  }
  // 449 and 450 hold a 4-byte integer in this place, where 451 and later hold the 8-byte height.
  // Mixing up the two gates would shift the fields that follow.
  if (v >= 449 && v < 451) w.i32(0);
  if (v >= 451) w.f64(3300);
  if (v >= 453) w.i32(1).i32(1);
  return w.bytes();
}

TEST(LoadAreaStoredForm, GatesOfTheArea) {
  for (const int v : {445, 446, 448, 449, 450, 451, 452, 453, 466}) {
    SCOPED_TRACE(v);
    CVogDoc doc;
    auto* pTruss = new CRTruss;
    // The truss has to be in the document before the area is read, because 449 and 450 turn the
    // stored index 0 into a pointer during reading.
    doc.pGetTrussAr()->Add(pTruss);
    const Bytes bytes = LoadAreaBytes(v, 0);
    CRLoadArea area;
    vRead(doc, v, bytes, area);
    EXPECT_EQ(area.m_sName, CString("A1"));
    EXPECT_EQ(area.m_nLevel, 2);
    ASSERT_EQ(area.m_aCases.size(), 1u);
    const CRLoadInfo& c = area.m_aCases[0];
    ASSERT_EQ(c.m_adValues.GetSize(), 3);
    ASSERT_EQ(area.m_abVertexSet.GetSize(), 3);
    if (v >= 446) {
      EXPECT_DOUBLE_EQ(c.m_adValues[2], 3.5);
      EXPECT_EQ(area.m_abVertexSet[1], 1);
      EXPECT_TRUE(area.m_bHideVertices);
    } else {
      // The two old values go to the first two vertices; only the first carries values.
      EXPECT_DOUBLE_EQ(c.m_adValues[0], 1.5);
      EXPECT_DOUBLE_EQ(c.m_adValues[1], 2.5);
      EXPECT_DOUBLE_EQ(c.m_adValues[2], 0);
      EXPECT_EQ(area.m_abVertexSet[0], 1);
      EXPECT_EQ(area.m_abVertexSet[1], 0);
    }
    EXPECT_DOUBLE_EQ(area.m_dStep, v >= 449 ? 125 : 100);
    if (v >= 449 && v < 451) {
      ASSERT_EQ(area.m_aExcluded.GetSize(), 1) << "named at once, the negative index skipped";
      EXPECT_EQ(area.m_aExcluded[0], pTruss);
    }
    // From 451 reading keeps the indices only, with the -1 already dropped. m_aExcluded stays
    // empty until vResolveExcluded is given the truss array.
    if (v >= 451) {
      EXPECT_EQ(area.m_aExcluded.GetSize(), 0);
      ASSERT_EQ(area.GetExcludedIndices().size(), 1u) << "resolved once the trusses are read";
      area.vResolveExcluded(doc.pGetTrussAr());
      ASSERT_EQ(area.m_aExcluded.GetSize(), 1);
      EXPECT_EQ(area.m_aExcluded[0], pTruss);
    }
    // Before 451 the height comes from the level: an area that covers nothing, level 2.
    EXPECT_DOUBLE_EQ(area.m_dHeight, v >= 451 ? 3300 : 2500);
    EXPECT_EQ(area.m_bReserved, v >= 453);
    EXPECT_EQ(area.m_bHideEmptyCases, v >= 453);
  }
}

TEST(LoadAreaStoredForm, AFullAreaWritesBackItsBytes) {
  CVogDoc doc;
  auto* pTruss = new CRTruss;
  doc.pGetTrussAr()->Add(pTruss);
  const Bytes bytes = LoadAreaBytes(466, 0);
  CRLoadArea area;
  vRead(doc, 466, bytes, area);
  area.vResolveExcluded(doc.pGetTrussAr());
  // The negative place was dropped on reading: the area now stores one.
  Bytes expected = bytes;
  CWriter tail(466);
  tail.f64(125).i32(1).i32(0).f64(3300).i32(1).i32(1);
  CWriter before(466);
  before.f64(125).i32(2).i32(0).i32(-1).f64(3300).i32(1).i32(1);
  // before is needed for its length alone: it cuts the old end off the record. The new end is one
  // index, four bytes, shorter.
  expected.resize(expected.size() - before.bytes().size());
  expected.insert(expected.end(), tail.bytes().begin(), tail.bytes().end());
  EXPECT_EQ(Write(doc, 466, area), expected);
}

TEST(LoadAreaRecords, MergingAndPointLoads) {
  CRLoadAreaData a;
  a.dPos1 = 0;
  a.dPos2 = 1000;
  a.dValue1 = 2;
  a.dValue2 = 4;
  CRLoadAreaData b;
  b.dPos1 = 1000;
  b.dPos2 = 2000;
  b.dValue1 = 4;
  b.dValue2 = 6;
  // The value is interpolated linearly: halfway between 2 at 0 and 4 at 1000 is 3. Both records
  // rise by 2 per 1000 and meet at position 1000 with value 4, so the merge extends a itself to
  // 2000 and 6.
  EXPECT_DOUBLE_EQ(a.dValueAt(500), 3);
  EXPECT_TRUE(a.bMergeWith(b)) << "the same slope continues";
  EXPECT_DOUBLE_EQ(a.dPos2, 2000);
  EXPECT_DOUBLE_EQ(a.dValue2, 6);
  CRLoadAreaData c = b;
  c.nCase = 2;
  EXPECT_FALSE(a.bMergeWith(c)) << "another case";
  std::vector<CRLoadAreaData> rows = {b, CRLoadAreaData(b)};
  rows[1].dPos1 = 2000;
  rows[1].dPos2 = 3000;
  rows[1].dValue1 = 6;
  rows[1].dValue2 = 8;
  // The rows 1000 to 2000 and 2000 to 3000 continue one slope from 4 to 8, so the vector shrinks
  // to a single row.
  vMergeLineLoads(rows);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_DOUBLE_EQ(rows[0].dPos2, 3000);
  CRLoadAreaData p = b;
  // The load becomes a point at 1500 with the line's value there, 5, at both ends. Adding it twice
  // to the list below gives one entry of 5 + 5 = 10, not two entries.
  p.vToPointLoad(1500);
  EXPECT_DOUBLE_EQ(p.dValue1, 5);
  EXPECT_TRUE(p.bIsPointLoad());
  std::vector<CRLoadAreaData> points;
  vAddPointLoad(p, points);
  vAddPointLoad(p, points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_DOUBLE_EQ(points[0].dValue2, 10);
  CStringArray texts;
  p.nArea = 3;
  p.vAddText("Roof", texts);
  EXPECT_EQ(texts[0], CString("1500.0,1500.0,0,5.0,5.0,0,3,Roof"));
  CRLoadAreaData d1;
  CRLoadAreaData d2;
  d2.dPos1 = 4.9;
  // This limit is exclusive, unlike that of the hoist records: 4.9 apart is the same, 5.0 differs.
  EXPECT_FALSE(d1.bDiffers(d2));
  d2.dPos1 = 5.0;
  EXPECT_TRUE(d1.bDiffers(d2));
}

TEST(LoadAreaRecords, AnInsertedVertexGetsAFlagAndValuesOfItsOwn) {
  CRLoadArea area;
  area.m_aVertices.Add(CGPoint(0, 0));
  area.m_aVertices.Add(CGPoint(10, 0));
  area.m_abVertexSet.Add(1);
  area.m_abVertexSet.Add(1);
  area.m_aCases.emplace_back("Snow", 1, 2);
  area.m_aCases[0].m_adValues[1] = 7;
  // Vertices, flags and the values of a case are parallel arrays, so an insertion has to shift all
  // of them. The old vertex 1 moves to index 2 and takes its 7 along; the new one starts with flag
  // 0 and value 0.
  area.vInsertPnt(1, CGPoint(5, 0));
  ASSERT_EQ(area.m_abVertexSet.GetSize(), 3);
  EXPECT_EQ(area.m_abVertexSet[1], 0);
  ASSERT_EQ(area.m_aCases[0].m_adValues.GetSize(), 3);
  EXPECT_DOUBLE_EQ(area.m_aCases[0].m_adValues[2], 7);
  EXPECT_DOUBLE_EQ(area.m_aCases[0].m_adValues[1], 0);
}

// ------------------------------------------------------------------ metal work and strongbacks

TEST(MetalWorkLines, HangersSupportsAndFlags) {
  CRMetalLoad load;
  // Five fields are the minimum, and blanks after the commas are allowed. Without a sixth field
  // nShowIn is 3; an unusable one such as 7 gives 0, which still leaves the load shown in views of
  // kind 0.
  EXPECT_FALSE(load.bParseLoad("1001,2,HN1,1200"));
  ASSERT_TRUE(load.bParseLoad("1001, 2, HN1, 1200.5, 300"));
  EXPECT_EQ(load.nId, 1001);
  EXPECT_EQ(load.nGetClass(), 1);
  EXPECT_EQ(load.sName, CString("HN1"));
  EXPECT_DOUBLE_EQ(load.dPos, 1200.5);
  EXPECT_EQ(load.nShowIn, 3u);
  ASSERT_TRUE(load.bParseLoad("1001,2,HN1,1200,300,2"));
  EXPECT_EQ(load.nShowIn, 2u);
  ASSERT_TRUE(load.bParseLoad("1001,2,HN1,1200,300,7"));
  EXPECT_EQ(load.nShowIn, 0u) << "never shown in views of kind 1 or 2";
  EXPECT_FALSE(load.bShownIn(1));
  EXPECT_TRUE(load.bShownIn(0));
  CRMetalSupport support;
  // A support comes from two texts: the first gives its identity and needs three fields, the
  // second gives position, level and width as its second to fourth fields.
  ASSERT_TRUE(support.bParseSupport("3001,2,BR5", "2,1500,2400,90,6"));
  EXPECT_DOUBLE_EQ(support.dPos, 1500);
  EXPECT_DOUBLE_EQ(support.dLevel, 2400);
  EXPECT_DOUBLE_EQ(support.dWidth, 90);
  EXPECT_FALSE(support.bParseSupport("3001,2", "2,1500,2400,90,6"));
  CRMetalMasonry masonry;
  ASSERT_TRUE(masonry.bParseMasonry("6001,WS1,1", "2,800,2400,100,6"));
  EXPECT_EQ(masonry.nCount, 1);
  EXPECT_TRUE(masonry.bIsMasonry());
  EXPECT_DOUBLE_EQ(masonry.dWidth, 100);
  EXPECT_FALSE(masonry.bParseMasonry("6001,WS1", "2,800,2400"));
}

TEST(StrongbackLines, PointsStatesAndSameness) {
  CRStrongbackData s;
  EXPECT_FALSE(s.bParse("100,50", CGPoint(0, 0, 1000), 0));
  // The first field is a distance along the given angle from the origin: 1500 at 90 degrees from
  // (100, 200) ends at (100, 1700). The second is added to z, 1000 + 35.5. The plan coordinates
  // are compared with a tolerance because they come from a rotation.
  ASSERT_TRUE(s.bParse("1500,35.5,0", CGPoint(100, 200, 1000), 90));
  EXPECT_EQ(s.m_nState, 1) << "below 1 becomes 1";
  EXPECT_NEAR(s.m_pnt.x, 100, 1e-9);
  EXPECT_NEAR(s.m_pnt.y, 1700, 1e-9);
  EXPECT_DOUBLE_EQ(s.m_pnt.z, 1035.5);
  EXPECT_FALSE(s.m_bSecond);
  ASSERT_TRUE(s.bParse("1500,35,9,1,2500,40", CGPoint(0, 0, 0), 0));
  EXPECT_EQ(s.m_nState, 3) << "4 and above become 3";
  ASSERT_TRUE(s.m_bSecond);
  EXPECT_DOUBLE_EQ(s.m_pnt2.x, 2500);
  std::vector<CRStrongbackData> records(2);
  records[0].m_pnt = CGPoint(0, 0);
  records[1].m_pnt = CGPoint(500, 0);
  records[1].m_bSecond = true;
  records[1].m_pnt2 = CGPoint(900, 0);
  // The reach is 20 along each axis, not a radius: (20, 20) is about 28 away and still matches,
  // while (21, 0) does not. A record with a second point is found at either end, and -1 means no
  // match.
  EXPECT_EQ(nFindStrongback(CGPoint(20, 20), records), 0);
  EXPECT_EQ(nFindStrongback(CGPoint(21, 0), records), -1);
  EXPECT_EQ(nFindStrongback(CGPoint(910, 5), records), 1);
}

// ------------------------------------------------------------------ wind

Bytes WindBytes(int v) {
  CWriter w(v);
  for (float f : {22.0f, 85.0f, 1.085f, 0.98f, 1.0f, 0.95f, 0.6f}) w.f32(f);
  if (v >= 159) w.f32(7.5f).f32(2.0f).f32(12.0f).i16(1).f32(1.72f);
  if (v >= 225) w.i16(1).i16(2).i16(1);
  if (v >= 304) w.i16(2).f64(26.5).f64(8.25).f64(1.1);
  if (v >= 405) w.i16(1).i16(3);
  return w.bytes();
}

TEST(WindSettingsStoredForm, GatesOfTheRecord) {
  // The versions stand in pairs on both sides of the 225, 304 and 405 gates. A field not yet
  // stored keeps its default, such as 24.0 for dVb, and writing for the same version must leave it
  // out again.
  for (const int v : {224, 225, 303, 304, 404, 405, 466}) {
    SCOPED_TRACE(v);
    CVogDoc doc;
    const Bytes bytes = WindBytes(v);
    CRWindSettings s;
    vRead(doc, v, bytes, s);
    EXPECT_FLOAT_EQ(s.fVb, 22.0f);
    EXPECT_FLOAT_EQ(s.fSb, 1.72f);
    EXPECT_EQ(s.nSite, v >= 225 ? 2 : 1);
    EXPECT_EQ(s.bSaFree, v >= 225 ? 1 : 0);
    EXPECT_DOUBLE_EQ(s.dVb, v >= 304 ? 26.5 : 24.0);
    EXPECT_EQ(s.nZone, v >= 405 ? 3 : 0);
    EXPECT_EQ(Write(doc, v, s), bytes);
  }
}

TEST(WindSettings, TheCommonSettingsKeepTheirOwnPrecision) {
  CVogDoc doc;
  CRCommon& c = *doc.pGetCommon();
  c.vSetDouble(111, 20.3);  // no float holds 20.3 exactly
  c.vSetShort(302, 3);
  c.vSetBool(14, 1);
  CRWindSettings s;
  s.vExchange(c, false);
  EXPECT_FLOAT_EQ(s.fVb, 20.3f);
  EXPECT_EQ(s.nCategory, 3);
  EXPECT_EQ(s.bSiteChosen, 1);
  // Writing back s.fVb as it stands would turn 20.3 into the nearest float, about 20.2999992. The
  // setting is therefore replaced only when the value has really changed, as with 25 below.
  s.vExchange(c, true);
  EXPECT_DOUBLE_EQ(c.dGetDouble(111), 20.3) << "an unchanged value keeps the setting's own digits";
  s.fVb = 25.0f;
  s.vExchange(c, true);
  EXPECT_DOUBLE_EQ(c.dGetDouble(111), 25.0);
}

TEST(WindCalculations, TheWorkedExamples) {
  CRWindSettings s;
  s.fHeight = 10;
  double d = 0;
  ASSERT_TRUE(bCalcWindBS6399(s, d));
  EXPECT_NEAR(d, 632.35, 0.05);
  s.fHeight = 300;
  // A height out of range is reported through the result: the function still returns true and sets
  // -1, so a caller must check the value as well.
  ASSERT_TRUE(bCalcWindBS6399(s, d));
  EXPECT_DOUBLE_EQ(d, -1);
  CRWindSettings e;
  e.dVb = 24;
  e.nCategory = 1;
  e.dHeight = 10;
  ASSERT_TRUE(bCalcPeakPressure(e, 101, d));
  EXPECT_NEAR(d, 777.97, 0.05);
  ASSERT_TRUE(bCalcPeakPressure(e, 105, d));
  EXPECT_NEAR(d, 846.82, 0.05);
  // A height below the category's minimum counts as the minimum.
  e.dHeight = 1;
  double dLow = 0;
  ASSERT_TRUE(bCalcPeakPressure(e, 101, dLow));
  e.dHeight = 2;
  ASSERT_TRUE(bCalcPeakPressure(e, 101, d));
  EXPECT_DOUBLE_EQ(dLow, d);
}

}  // namespace
