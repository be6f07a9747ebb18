// The members, plates and load-transfer records of a designed truss as the
// design program's lines give them, and the stored forms of the truss's
// transfers and of the project's truss links.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "document/vogdoc.h"
#include "support/archive_io.h"
#include "support/stored_bytes.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/support_result.h"
#include "truss/transfer_data.h"
#include "truss/truss.h"
#include "truss/truss_links.h"
#include "truss/truss_loads.h"

namespace {

using stored::Bytes;
using stored::CWriter;

// ------------------------------------------------------------------ chords

TEST(ChordLine, TheMemberOfFourPointsWithItsTypeAndSection) {
  CRChord c;
  // The fields run thickness 45, point count 4, four x,z pairs, offset 0, type 1 and section 1.
  // The section value behind them is left out and reads as 0.
  ASSERT_TRUE(c.bSetLines(3, "45,4,0,0,1000,0,1000,97,0,97,0,1,1", "", false, ""));
  ASSERT_EQ(c.m_polyShape.nGetCount(), 4);
  const CGPoint expected[4] = {CGPoint(0, 45, 0), CGPoint(1000, 45, 0), CGPoint(1000, 45, 97), CGPoint(0, 45, 97)};
  for (int i = 0; i < 4; ++i) {
    // The offset 0 puts every point at y = -0, which is 0.
    const CGPoint p = c.m_polyShape.pntGetAt(i);
    EXPECT_DOUBLE_EQ(p.x, expected[i].x) << i;
    EXPECT_DOUBLE_EQ(p.z, expected[i].z) << i;
    EXPECT_DOUBLE_EQ(p.y, 0.0) << i;
  }
  EXPECT_DOUBLE_EQ(c.m_dThickness, 45);
  EXPECT_EQ(c.m_nType, 1);
  EXPECT_EQ(c.m_nSection, 1);
  EXPECT_DOUBLE_EQ(c.m_dSectionValue, 0);
  EXPECT_TRUE(c.m_bShown);
  EXPECT_EQ(c.m_nNumber, 3);
  EXPECT_EQ(c.m_polyDesign.nGetCount(), 4);
}

TEST(ChordLine, TableOfLines) {
  struct {
    const char* line;
    bool bParses;
    // The thousands of the type field give the side: 2004 is type 4 on side 1, 1004 type 4 on side
    // 2, 3003 type 3 on side 3, and a plain 4 has side 0.
    int nPoints, nType, nSide, nSection;
    // The section field can also hide the member: 101 reads as section 1 and 205 as 105, both not
    // shown, while 10 and 5 are kept as they are and shown.
    bool bShown;
    // The offset field changes its sign on the way into the points, so 12 gives y = -12.
    double dSectionValue, dY;
  } const cases[] = {
      {"45,3,0,0,100,0,0,0,12,2004,205", true, 2, 4, 1, 105, false, 0, -12},  // closing point dropped
      {"45,2,0,0,100,0,12,1004,101,7.5", true, 2, 4, 2, 1, false, 7.5, -12},
      {"45,2,0,0,100,0,0,4,10,33", true, 2, 4, 0, 10, true, 33, 0},
      {"45,2,0,0,100,0", true, 2, 0, 0, 0, true, 0, 0},
      {"45,2,0,0,100,0,5", true, 2, 0, 0, 5, true, 0, 0},  // one field left: the section code
      {"45,2,0,0,100,0,0,3003", true, 2, 3, 3, 0, true, 0, 0},
      {"45,0", false, 0, 0, 0, 0, true, 0, 0},
      {"45,3,0,0,100,0", false, 0, 0, 0, 0, true, 0, 0},  // a count larger than the pairs
      {"45", false, 0, 0, 0, 0, true, 0, 0},
      {"", false, 0, 0, 0, 0, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    CRChord chord;
    ASSERT_EQ(chord.bSetLines(1, c.line, "", false, ""), c.bParses);
    // In the rows that do not parse the other columns are fillers, so nothing more is compared.
    if (!c.bParses) continue;
    EXPECT_EQ(chord.m_polyShape.nGetCount(), c.nPoints);
    EXPECT_EQ(chord.m_nType, c.nType);
    EXPECT_EQ(chord.nGetSide(), c.nSide);
    EXPECT_EQ(chord.m_nSection, c.nSection);
    EXPECT_EQ(chord.m_bShown, c.bShown);
    EXPECT_DOUBLE_EQ(chord.m_dSectionValue, c.dSectionValue);
    EXPECT_DOUBLE_EQ(chord.m_polyShape.pntGetAt(0).y, c.dY);
  }
}

TEST(ChordLine, TheCamberTextStandsInPlaceOfThePoints) {
  CRChord c;
  // The camber text brings its own count and points: "2,0,0,500,30" replaces "2,0,0,500,0", while
  // the thickness 45 before them and the offset 12 and type 1 behind them stay.
  ASSERT_TRUE(c.bSetLines(1, "45,2,0,0,500,0,12,1", "2,0,0,500,30", true, ""));
  EXPECT_EQ(c.m_sCamberLine, CString("45,2,0,0,500,30,12,1"));
  EXPECT_DOUBLE_EQ(c.m_polyShape.pntGetAt(1).z, 30);
  // Parsing with false goes back to the design line, whose second point lies at z = 0, without the
  // lines being set again.
  ASSERT_TRUE(c.bParse(false));
  EXPECT_DOUBLE_EQ(c.m_polyShape.pntGetAt(1).z, 0);
  CRChord bad;
  // A line without points fails even when the camber text itself is complete.
  EXPECT_FALSE(bad.bSetLines(1, "45", "2,0,0,500,30", true, ""));
}

TEST(ChordQueries, SidesWritableAndOffsets) {
  CRChord c;
  ASSERT_TRUE(c.bSetLines(1, "45,2,0,0,100,0,-30,5,1", "", false, ""));
  EXPECT_FALSE(c.bIsWritable(0));
  EXPECT_TRUE(c.bIsWritable(4));
  EXPECT_TRUE(c.bIsOffset(0));  // y = 30
  // The sign is that of y, not of the field: -30 gives y = 30 and is positive, the 20 further down
  // gives y = -20 and is not.
  EXPECT_TRUE(c.bIsOffsetPositive());
  // Setting new lines on the same chord replaces its type, offset and section, so nothing of the
  // member before may linger.
  ASSERT_TRUE(c.bSetLines(1, "45,2,0,0,100,0,20,1,1", "", false, ""));
  EXPECT_TRUE(c.bIsFirstSideType());
  EXPECT_FALSE(c.bIsOffset(25));  // y = -20, within the limit
  // The limit is compared with the size of the offset, without its sign: 20 is over 15 but not
  // over 25.
  EXPECT_TRUE(c.bIsOffset(15));
  EXPECT_FALSE(c.bIsOffsetPositive());
  ASSERT_TRUE(c.bSetLines(1, "45,2,0,0,100,0,20,15,1", "", false, ""));
  EXPECT_TRUE(c.bIsSecondSideType());
  // Type 15 does not count as offset even at the limit 0, though its field holds the same 20 as
  // type 1 above.
  EXPECT_FALSE(c.bIsOffset(0));
  EXPECT_FALSE(c.bIsWritable(0));
  ASSERT_TRUE(c.bSetLines(1, "45,2,0,0,100,0,20,2,10", "", false, ""));
  EXPECT_EQ(c.nGetSectionCode(), 1);
}

// A member 3000 long and 100 deep along x (points in x, z): its centre line
// is the line z = 50; the feet of the two points lie on it, whichever of the
// two points comes first.
TEST(ChordQueries, CentreLineWithTheFeetOfTwoPoints) {
  CRChord c;
  ASSERT_TRUE(c.bSetLines(1, "45,4,0,0,3000,0,3000,100,0,100,0,1,1", "", false, ""));
  struct {
    CGPoint a, p;
    bool bFound;
    double faX, fpX;
  } cases[] = {
      {{500, 0, 80}, {2500, 0, 20}, true, 500, 2500},    // along the member
      {{2500, 0, 20}, {500, 0, 80}, true, 2500, 500},    // the other way round
      {{500, 0, 300}, {500, 0, 400}, false, 0, 0},       // across the middle: no crossing of the member
      {{-400, 0, 60}, {-200, 0, 60}, true, -400, -200},  // beyond the end, still across the longest edge's line
  };
  for (const auto& k : cases) {
    CGPoint fa, fp;
    double w = 0;
    ASSERT_EQ(c.bGetCentreLine(k.a, k.p, fa, fp, w), k.bFound) << k.a.x << "," << k.a.z;
    if (!k.bFound) continue;
    // The width is the distance between the long edges z = 0 and z = 100. The centre line runs
    // halfway, and as the member is level a foot keeps its point's x: (500, 80) goes to (500, 50).
    EXPECT_NEAR(w, 100, 1e-9);
    EXPECT_NEAR(fa.x, k.faX, 1e-9);
    EXPECT_NEAR(fa.z, 50, 1e-9);
    EXPECT_NEAR(fp.x, k.fpX, 1e-9);
    EXPECT_NEAR(fp.z, 50, 1e-9);
  }
  // A triangle has no edge parallel to its longest: no centre line.
  ASSERT_TRUE(c.bSetLines(1, "45,3,0,0,3000,0,0,500,0,1,1", "", false, ""));
  CGPoint fa, fp;
  double w = 0;
  // The longest edge is the sloping one from (3000, 0) to (0, 500), about 3041 long; the other two
  // edges meet it at an angle.
  EXPECT_FALSE(c.bGetCentreLine({500, 0, 50}, {2500, 0, 50}, fa, fp, w));
}

// A sloping member: top chord of 30 degrees, 120 deep across (the parallel
// edge 120 above along the perpendicular); the centre line lies 60 from the
// bottom edge.
TEST(ChordQueries, CentreLineOfASlopingMember) {
  const double s = std::sin(M_PI / 6), k = std::cos(M_PI / 6);
  // Bottom edge from (0,0) 2000 along 30 degrees; top edge moved 120 at 120 degrees.
  const double bx = 2000 * k, bz = 2000 * s, ox = -120 * s, oz = 120 * k;
  CRChord c;
  // std::to_string writes six decimals, so the outline is slightly rounded and the checks below
  // allow 1e-3 where the level member had 1e-9. The bottom edge ends at (1732.05, 1000) and the
  // top edge is moved by (-60, 103.92).
  const std::string line = "45,4,0,0," + std::to_string(bx) + "," + std::to_string(bz) + "," + std::to_string(bx + ox) +
                           "," + std::to_string(bz + oz) + "," + std::to_string(ox) + "," + std::to_string(oz) +
                           ",0,1,1";
  ASSERT_TRUE(c.bSetLines(1, line.c_str(), "", false, ""));
  CGPoint fa, fp;
  double w = 0;
  // Two points 30 above the bottom edge, 500 and 1500 along it.
  const CGPoint a(500 * k - 30 * s, 0, 500 * s + 30 * k);
  const CGPoint p(1500 * k - 30 * s, 0, 1500 * s + 30 * k);
  ASSERT_TRUE(c.bGetCentreLine(a, p, fa, fp, w));
  EXPECT_NEAR(w, 120, 1e-3);
  // Their feet lie as far along and 60 across.
  EXPECT_NEAR(fa.x, 500 * k - 60 * s, 1e-3);
  // In numbers, a = (418.01, 275.98) lies 30 across from the bottom edge and moves 30 further to
  // its foot (403.01, 301.96).
  EXPECT_NEAR(fa.z, 500 * s + 60 * k, 1e-3);
  EXPECT_NEAR(fp.x, 1500 * k - 60 * s, 1e-3);
  EXPECT_NEAR(fp.z, 1500 * s + 60 * k, 1e-3);
}

TEST(ChordPolygon, EdgesDirectionsAndBevels) {
  CRChordPolygon a;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(10, 0), CGPoint(10, 5), CGPoint(0, 5)}) a.vAddPnt(p);
  // An edge has the index of its first point, so the closing edge from the last point back to the
  // first is edge 3.
  EXPECT_EQ(a.nFindEdge(CGPoint(10, 0), CGPoint(10, 5)), 1);
  EXPECT_EQ(a.nFindEdge(CGPoint(0, 5), CGPoint(0, 0)), 3);
  // Both points are corners, but the diagonal between them is no edge.
  EXPECT_EQ(a.nFindEdge(CGPoint(0, 0), CGPoint(10, 5)), -1);
  // The closing edge runs from (0, 5) to (0, 0); its direction comes back with length 1.
  EXPECT_TRUE(a.pntClosingDir().bEqual(CGPoint(0, -1)));
  CRAvfInfo bevel;
  bevel.dFrontAngle = 30;
  bevel.dOffset = 4;
  a.vSetBevel(2, std::make_unique<CRAvfInfo>(bevel));
  CRChordPolygon b = a;
  // Mirroring moves the front angle to the back and turns the sign of the offset: 30 in front with
  // 4 becomes 30 at the back with -4.
  b.vMirrorBevels();
  EXPECT_DOUBLE_EQ(b.pGetBevel(2)->dBackAngle, 30);
  EXPECT_DOUBLE_EQ(b.pGetBevel(2)->dOffset, -4);
  EXPECT_DOUBLE_EQ(a.pGetBevel(2)->dFrontAngle, 30) << "a copy owns bevels of its own";
  // B's edge along A's closing direction becomes B's closing edge.
  CRChordPolygon::vAlignStart(a, b);
  // B has the same points as A, so its closing edge ran along (0, -1) before the call and has to
  // do so afterwards.
  EXPECT_TRUE(b.pntClosingDir().bEqual(CGPoint(0, -1)));
  b.vReverse();
  EXPECT_EQ(b.nGetCount(), 4);
  // Four points have the indexes 0 to 3, so the count itself is already out of range.
  EXPECT_THROW(b.pntGetAt(4), CInvalidArgException);
  EXPECT_THROW(b.vRemovePnt(-1), CInvalidArgException);
}

// ------------------------------------------------------------------ plates

TEST(PlateLine, NineFieldsAndTheDefaults) {
  CRPlate p;
  // The line starts with x and z; timber 45, angle 30, length 200 and width 100 are the fields
  // four to seven, and the type is the ninth.
  ASSERT_TRUE(p.bSetLine("100,200,0,45,30,200,100,0,1", "", false));
  EXPECT_DOUBLE_EQ(p.m_pntPos.x, 100);
  EXPECT_DOUBLE_EQ(p.m_pntPos.z, 200);
  EXPECT_DOUBLE_EQ(p.m_pntPos.y, 0);
  EXPECT_EQ(p.m_nTimber, 45);
  EXPECT_DOUBLE_EQ(p.m_dAngle, 30);
  EXPECT_EQ(p.m_nLength, 200);
  EXPECT_EQ(p.m_nWidth, 100);
  EXPECT_EQ(p.m_nType, 1);
  EXPECT_EQ(p.m_nPlacement, 0);
  EXPECT_TRUE(p.m_sName.IsEmpty());
  // The fold has no field in this line. This plate gets 70, the plates 161 long in the next test
  // get 50.
  EXPECT_EQ(p.m_nFold, 70);
  ASSERT_TRUE(p.bSetLine("100,200,0,45,30,200,100,0,1", "110,205", true));
  EXPECT_DOUBLE_EQ(p.m_pntPos.x, 110);
  EXPECT_DOUBLE_EQ(p.m_pntPos.z, 205);
  // The second text moved the plate to (110, 205); parsing with false brings back the position of
  // the line itself.
  ASSERT_TRUE(p.bParse(false));
  EXPECT_DOUBLE_EQ(p.m_pntPos.x, 100);
  // Eight fields are one short, as the type is missing.
  EXPECT_FALSE(p.bSetLine("1,2,3,4,5,6,7,8", "", false));
}

TEST(PlateLine, TheFoldOfType3Only) {
  CRPlate three;
  ASSERT_TRUE(three.bSetLine("0,0,0,45,0,161,100,0,3,0,P,55", "", false));
  EXPECT_EQ(three.m_nFold, 55);
  // The same plate is read again without a fold field, so the 55 of the line before must give way
  // to the default.
  ASSERT_TRUE(three.bSetLine("0,0,0,45,0,161,100,0,3", "", false));
  EXPECT_EQ(three.m_nFold, 50);
  CRPlate one;
  // The twelfth field holds 55 here too, but type 1 ignores it.
  ASSERT_TRUE(one.bSetLine("0,0,0,45,0,161,100,0,1,0,P,55", "", false));
  EXPECT_EQ(one.m_nFold, 50);
}

TEST(PlateLine, SizeTextAndOrder) {
  CRPlate box;
  ASSERT_TRUE(box.bSetLine("0,0,0,45,0,120,80,40,4,0,P1", "", false));
  // The width is printed before the length: the fields 120, 80, 40 come out as 80 x 120 x 40.
  EXPECT_EQ(box.sGetSizeText(), CString("P1          80 x 120 x  40"));
  CRPlate a;
  CRPlate b;
  ASSERT_TRUE(a.bSetLine("0,0,0,45,0,120,80,0,1,0,Z", "", false));
  ASSERT_TRUE(b.bSetLine("0,0,0,45,0,120,80,0,2,0,A", "", false));
  // By name alone Z would come after A and the result would be 1.
  EXPECT_EQ(a.nCompare(b), -1) << "type before name";
  EXPECT_EQ(b.nCompare(a), 1);
  CRPlate c;
  ASSERT_TRUE(c.bSetLine("5,5,0,45,0,120,80,0,1,0,Z", "", false));
  // The position takes no part in the order: (5, 5) and (0, 0) still compare equal.
  EXPECT_EQ(a.nCompare(c), 0);
}

// ------------------------------------------------------------------ load transfer records

TEST(SupportResult, LinesAndTests) {
  CRSupportResult r;
  // Blanks after the commas are accepted. The height z comes before y in the line.
  ASSERT_TRUE(r.bParse("2, 1500.5, 2400, 90, 6", 4));
  EXPECT_EQ(r.m_nType, 2);
  EXPECT_DOUBLE_EQ(r.m_pntPos.x, 1500.5);
  EXPECT_DOUBLE_EQ(r.m_pntPos.z, 2400);
  EXPECT_DOUBLE_EQ(r.m_pntPos.y, 90);
  EXPECT_TRUE(r.bIsBearing());
  // The filter is the seventh field; a line that ends before it leaves -1.
  EXPECT_EQ(r.m_nKindFilter, -1);
  EXPECT_TRUE(r.bIsSecondSide());
  ASSERT_TRUE(r.bParse("2,1500.5,2400,90,6,4", 1));
  EXPECT_FALSE(r.bIsBearing());
  EXPECT_TRUE(r.bIsFirstSide());
  // The filter 201 accepts main type 2 with subtype 1, and turns the same main type away with
  // subtype 0.
  ASSERT_TRUE(r.bParse("2,1500.5,2400,90,6,4,201", 1));
  CRTruss t;
  t.m_nMainType = 2;
  t.m_nSubType = 1;
  EXPECT_TRUE(r.bAcceptsTruss(t));
  t.m_nSubType = 0;
  EXPECT_FALSE(r.bAcceptsTruss(t));
  CRSupportResult bad;
  EXPECT_FALSE(bad.bParse("1,2,3,4", 0));
}

TEST(LoadData, PairsSumsAndEquality) {
  // Keys and values alternate: key 1 holds 2.5 and key 2 holds -1.0, which sum to 1.5.
  const CRLoadData d("1,2.5,2,-1.0");
  ASSERT_EQ(d.m_anKeys.size(), 2u);
  EXPECT_DOUBLE_EQ(d.dGetSum(), 1.5);
  EXPECT_EQ(CRLoadData("1,2,3").m_adValues.GetSize(), 1) << "a trailing odd field is ignored";
  EXPECT_TRUE(CRLoadData("").m_anKeys.empty());
  // Values are matched by key, not by place: 5 against 5.3 and -3 against -3.4 stay within 0.5,
  // while the 5.6 of the next line is 0.6 off.
  EXPECT_TRUE(CRLoadData("1,5,2,-3").bEqual(CRLoadData("2,-3.4,1,5.3"), 0.5));
  EXPECT_FALSE(CRLoadData("1,5,2,-3").bEqual(CRLoadData("2,-3.4,1,5.6"), 0.5));
  // A key that B alone has is measured against 0: its value 1 exceeds 0.5 here, the -0.3 of the
  // next line does not.
  EXPECT_FALSE(CRLoadData("1,5").bEqual(CRLoadData("1,5,2,1"), 0.5));
  EXPECT_TRUE(CRLoadData("1,0.2").bEqual(CRLoadData("1,0.1,2,-0.3"), 0.5));
  // That key 3 holds 0 does not help, unlike a small value under a key that B alone has.
  EXPECT_FALSE(CRLoadData("1,5,3,0").bEqual(CRLoadData("1,5,2,0"), 0.5)) << "a key of A missing in B";
}

// ------------------------------------------------------------------ stored transfers and links

class StoredTrussRecords : public ::testing::Test {
 protected:
  CVogDoc doc;
};

TEST_F(StoredTrussRecords, TransfersStoreTheReceiverAsAnObjectReference) {
  auto* pReceiver = new CRTruss;
  doc.pGetTrussAr()->Add(pReceiver);
  std::vector<CRTransferData> transfers = {{3, pReceiver, CGPoint(10, 20, 30)}, {5, nullptr, CGPoint(1, 2, 3)}};
  for (const int v : {463, 464}) {
    SCOPED_TRACE(v);
    const Bytes bytes = StoreWith(doc, static_cast<short>(v), [&](CArchive& ar) {
      ar.WriteObject(pReceiver);  // the truss array stores it first
      vSerializeTransfers(ar, transfers);
    });
    // After the receiver's own record: the count, the support, a reference to
    // the object already read (its index 2 after its class record), the point.
    CWriter w(v);
    // The second transfer has no receiver, so its reference is the tag 0 that the archive writes
    // for a null object.
    w.count(2).i32(3).u16(2).point(10, 20, 30).i32(5).u16(0).point(1, 2, 3);
    // Without this the step back from bytes.end() below could leave the buffer.
    ASSERT_GE(bytes.size(), w.bytes().size());
    // The comparison covers the tail alone, as the bytes of the receiver's own record are not
    // spelled out here.
    EXPECT_TRUE(
        std::equal(w.bytes().begin(), w.bytes().end(), bytes.end() - static_cast<std::ptrdiff_t>(w.bytes().size())));
    std::vector<CRTransferData> read;
    CRTruss* pRead = nullptr;
    LoadWith(doc, static_cast<short>(v), bytes, [&](CArchive& ar) {
      // The truss must be read before the transfers, as it was written before them: the index 2
      // refers to an object this archive has already loaded.
      pRead = static_cast<CRTruss*>(ar.ReadObject(RUNTIME_CLASS(CRTruss)));
      vSerializeTransfers(ar, read);
    });
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].m_nSupport, 3);
    // The reference must lead to the very object read above, not to a second copy of it.
    EXPECT_EQ(read[0].m_pTruss, pRead);
    EXPECT_TRUE(read[0].m_pntTransfer.bEqual(CGPoint(10, 20, 30)));
    EXPECT_EQ(read[1].m_pTruss, nullptr);
    // ReadObject created this truss on the heap and it does not join the document's array, so the
    // test deletes it.
    delete pRead;
  }
}

TEST_F(StoredTrussRecords, TrussLinksKeepTheOrderOfTheirMarks) {
  CWriter w(466);
  // The count 3 comes first, then each mark with its number of variants. The marks are not in
  // alphabetical order, so sorting them would show in the bytes stored below.
  w.i32(3).text("T2").i32(3).text("A").i32(1).text("Ab").i32(2);
  CRTrussLinks links;
  LoadWith(doc, 466, w.bytes(), [&](CArchive& ar) { links.Serialize(ar); });
  EXPECT_EQ(links.nGetVariantCount("T2"), 3);
  EXPECT_EQ(links.nGetVariantCount("Ab"), 2);
  // An unknown mark answers -1, which keeps it apart from a real count.
  EXPECT_EQ(links.nGetVariantCount("B"), -1);
  EXPECT_EQ(StoreWith(doc, 466, [&](CArchive& ar) { links.Serialize(ar); }), w.bytes());
  CRTruss t;
  t.m_sMark = "T2";
  EXPECT_EQ(links.sGetLinkedName(t), CString("T2")) << "a truss without a variant keeps its mark";
  links.vSetVariantIndex(&t, 1);
  // The index 1 adds the letter b to the mark, as T2 has three variants.
  EXPECT_EQ(links.sGetLinkedName(t), CString("T2b"));
  t.m_sMark = "A";
  links.vSetVariantIndex(&t, 0);
  EXPECT_EQ(links.sGetLinkedName(t), CString("A")) << "one variant: the mark alone";
  CWriter bad(466);
  // A negative count of marks must end in an archive exception, not pass as an empty list.
  bad.i32(-1);
  EXPECT_THROW(LoadWith(doc, 466, bad.bytes(), [&](CArchive& ar) { links.Serialize(ar); }), CArchiveException);
}

TEST_F(StoredTrussRecords, RimJoistEndTypesPassToTheLinkedJoist) {
  CRTruss a;
  CRTruss b;
  a.m_pntEnd[0] = CGPoint(0, 0);
  a.m_pntEnd[1] = CGPoint(3000, 0);
  b.m_pntEnd[0] = CGPoint(3000, 0);
  b.m_pntEnd[1] = CGPoint(6000, 0);
  // The end 1 of a and the end 0 of b meet at (3000, 0), so a type set at the one is passed to the
  // other.
  a.m_nLinkType[1] = 10;
  a.m_pLink[1] = &b;
  struct {
    int nType, nCounterpart;
  } const cases[] = {{1, 1}, {2, 3}, {3, 2}, {4, 4}, {7, 1}};
  for (const auto& c : cases) {
    a.pGetLoads()->m_RimJoist.vSetEndType(1, c.nType, true);
    EXPECT_EQ(a.pGetLoads()->m_RimJoist.nEndType[1], c.nType);
    // The types 2 and 3 swap, 1 and 4 stay the same, and 7 reaches the neighbour as 1 although a
    // itself keeps 7.
    EXPECT_EQ(b.pGetLoads()->m_RimJoist.nEndType[0], c.nCounterpart) << c.nType;
  }
  a.pGetLoads()->m_RimJoist.vSetEndType(0, 2, true);  // no link at end 0
  // The far end of b still has the type 1 it started with.
  EXPECT_EQ(b.pGetLoads()->m_RimJoist.nEndType[1], 1);
  a.pGetLoads()->m_RimJoist.vSetEndType(2, 3, true);  // no such end
  // The ends are 0 and 1; a call for end 2 changes nothing, so end 0 keeps the 2 set before.
  EXPECT_EQ(a.pGetLoads()->m_RimJoist.nEndType[0], 2);
  // b is declared after a and so destroyed first; the link would point at a dead truss while a is
  // destroyed.
  a.m_pLink[1] = nullptr;
}

TEST_F(StoredTrussRecords, FloorAndRimJoistRecordsCompareFieldByField) {
  CRFloorTrussData f1;
  CRFloorTrussData f2;
  f2.dHeight = 400.05;
  // A height of 400.05 still counts as equal to the default of f1, the 400.2 below does not. The
  // null entry in the list does not spoil the result.
  EXPECT_TRUE(bFloorTrussSame({&f1, &f2, nullptr}, 0));
  f2.dHeight = 400.2;
  EXPECT_FALSE(bFloorTrussSame({&f1, &f2}, 0));
  EXPECT_TRUE(bFloorTrussSame({&f2}, 0)) << "one record";
  f2.bDirection = true;
  // Field 2 is the direction, compared apart from the heights of field 0.
  EXPECT_FALSE(bFloorTrussSame({&f1, &f2}, 2));
  EXPECT_FALSE(bFloorTrussSame({&f1, &f2}, 7)) << "no such field";
  CRRimJoistData r1;
  CRRimJoistData r2;
  r2.nEndType[1] = 3;
  EXPECT_TRUE(bRimJoistSame({&r1, &r2}, 0));
  // The changed type at end 1 shows up in field 3 and leaves field 0 equal.
  EXPECT_FALSE(bRimJoistSame({&r1, &r2}, 3));
}

}  // namespace
