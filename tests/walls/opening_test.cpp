// Openings and floor openings: their stored forms written field by field and
// read at each side of every gate, the defaults of the two constructors, the
// outline, and the wizard wall macros' outline and class codes.
#include <gtest/gtest.h>

#include <memory>

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "support/stored_cases.h"
#include "walls/opening.h"
#include "walls/wizard_macros.h"

namespace {

// The outline of a 1200 by 800 opening at (100, 200) at angle 0.
void Outline(CRStoredBytes& b) { b.U16(4).Point(100, 200).Point(1300, 200).Point(1300, 1000).Point(100, 1000); }

// An opening's record up to the no-trim switch, with the stored variant.
void OpeningRecord(CRStoredBytes& b, int nMethod, int nStoredVariant) {
  Outline(b);
  b.Point(100, 200);  // the insertion point
  // Side 0 and move-to-edges 0 differ from what a new opening starts with, so ExpectCommon cannot
  // pass on constructor values. The infill load is stored as on, which lets the older floor record
  // show it being read as off.
  b.I16(3).I32(0).F64(1200).F64(800).U8(1).U8(static_cast<unsigned>(nMethod)).I32(nStoredVariant).U8(0).F64(0);
  // What follows depends on the version and is the opposite of the constructor's value: trimmers
  // off here, no-trim on below. A version 209 record ends before both, so the object read from it
  // must keep trimmers on and no-trim off.
  if (b.nVersion() >= 210) b.U8(0);
  if (b.nVersion() >= 226) b.U8(1);
}

void OpeningBytes(CRStoredBytes& b) {
  // Method 2 with stored variant 1 is the pair that tells the versions apart: at 275 it reads as
  // variant 2, at 276 as 1.
  OpeningRecord(b, 2, 1);
  if (b.nVersion() >= 284) b.U8(0);
}

void FloorOpening(CRStoredBytes& b) {
  const bool bLoads = b.nVersion() >= 380;
  // From 380 on the stored variant is 10 higher when a floor part follows: 11 means variant 1 plus
  // that part. A plain 1 at version 466 means the record stops after the new-marks byte.
  OpeningRecord(b, 0, bLoads ? 11 : 1);
  if (b.nVersion() >= 284) b.U8(1);
  if (!bLoads) return;
  // Header mode, load corner, two area loads and side length come first, then a group of four for
  // each side index: offset, first load, second load, span. All the numbers differ from one
  // another, so a swapped field shows up.
  b.I32(1).I32(3).F64(420).F64(1600).F64(2400);
  b.F64(60).F64(1.5).F64(2.5).F64(3000);
  b.F64(70).F64(3.5).F64(4.5).F64(3100);
}

// Holds the checks that give the same answer at each version used. The infill load is left to the
// callers because a floor record from before 380 reads it as off. A failed ASSERT leaves only this
// function; the caller goes on with its own checks.
void ExpectCommon(const CROpening& o) {
  ASSERT_EQ(o.m_aOutline.GetSize(), 4);
  EXPECT_TRUE(o.m_aOutline[2].bEqual(CGPoint(1300, 1000)));
  EXPECT_TRUE(o.m_PntInsert.bEqual(CGPoint(100, 200)));
  EXPECT_EQ(o.nGetLayer(), 3);
  EXPECT_EQ(o.nGetSide(), 0);
  EXPECT_DOUBLE_EQ(o.dGetWidth(), 1200);
  EXPECT_DOUBLE_EQ(o.dGetLength(), 800);
  EXPECT_FALSE(o.bGetMoveToEdges());
}

// Cases 209 and 210, 275 and 276, 283 and 284 lie one version apart on the two sides of a gate. An
// entry gives the version, the writer of the bytes, the maker of the empty object and the check on
// what was read.
const CRStoredCase kCases[] = {
    {"opening 466", 466, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) {
       auto& o = StoredAs<CROpening>(obj);
       ExpectCommon(o);
       EXPECT_TRUE(o.bGetInfillLoad());
       EXPECT_EQ(o.nGetMethod(), 2);
       EXPECT_EQ(o.nGetVariant(), 1);
       EXPECT_FALSE(o.bGetTrimmers());
       EXPECT_TRUE(o.m_bNoTrim);
       EXPECT_FALSE(o.bGetNewMarks());
     }},
    {"opening 209: trimmers, trimming and new marks of a new opening", 209, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) {
       auto& o = StoredAs<CROpening>(obj);
       ExpectCommon(o);
       EXPECT_TRUE(o.bGetTrimmers());
       EXPECT_FALSE(o.m_bNoTrim);
       EXPECT_TRUE(o.bGetNewMarks());
     },
     false},
    {"opening 210: trimmers stored", 210, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) { EXPECT_FALSE(StoredAs<CROpening>(obj).bGetTrimmers()); }, false},
    {"opening 275: an infilled opening takes the infill variant", 275, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) { EXPECT_EQ(StoredAs<CROpening>(obj).nGetVariant(), 2); }, false},
    {"opening 276: the variant as stored", 276, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) { EXPECT_EQ(StoredAs<CROpening>(obj).nGetVariant(), 1); }},
    {"opening 283: no new-marks switch", 283, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) { EXPECT_TRUE(StoredAs<CROpening>(obj).bGetNewMarks()); }},
    {"opening 284: the new-marks switch", 284, OpeningBytes, [] { return new CROpening; },
     [](CObject& obj) { EXPECT_FALSE(StoredAs<CROpening>(obj).bGetNewMarks()); }},
    {"floor opening 466", 466, FloorOpening, [] { return new CRFloorOpening; },
     [](CObject& obj) {
       auto& f = StoredAs<CRFloorOpening>(obj);
       ExpectCommon(f);
       EXPECT_TRUE(f.bGetInfillLoad());
       EXPECT_EQ(f.nGetVariant(), 1);
       EXPECT_TRUE(f.bGetNewMarks());
       EXPECT_EQ(f.nGetHeaderMode(), 1);
       EXPECT_EQ(f.m_nLoadCorner, 3);
       EXPECT_DOUBLE_EQ(f.m_dAreaLoad1, 420);
       EXPECT_DOUBLE_EQ(f.m_dAreaLoad2, 1600);
       EXPECT_DOUBLE_EQ(f.m_dSideLength, 2400);
       EXPECT_DOUBLE_EQ(f.m_dLoadOffset[0], 60);
       EXPECT_DOUBLE_EQ(f.m_dLoad1[0], 1.5);
       EXPECT_DOUBLE_EQ(f.m_dLoad2[0], 2.5);
       EXPECT_DOUBLE_EQ(f.m_dSpan[0], 3000);
       EXPECT_DOUBLE_EQ(f.m_dLoadOffset[1], 70);
       EXPECT_DOUBLE_EQ(f.m_dLoad1[1], 3.5);
       EXPECT_DOUBLE_EQ(f.m_dLoad2[1], 4.5);
       EXPECT_DOUBLE_EQ(f.m_dSpan[1], 3100);
     }},
    {"floor opening 379: loads off, floor values at their defaults", 379, FloorOpening,
     [] { return new CRFloorOpening; },
     [](CObject& obj) {
       auto& f = StoredAs<CRFloorOpening>(obj);
       ExpectCommon(f);
       EXPECT_FALSE(f.bGetInfillLoad());
       EXPECT_EQ(f.nGetVariant(), 1);
       EXPECT_EQ(f.m_nLoadCorner, 1);
       EXPECT_DOUBLE_EQ(f.m_dAreaLoad1, 410);
       EXPECT_DOUBLE_EQ(f.m_dAreaLoad2, 1500);
       EXPECT_DOUBLE_EQ(f.m_dLoadOffset[1], 50);
     },
     false},
    {"floor opening 466 with a variant below 10: loads off, no floor part", 466,
     [](CRStoredBytes& b) {
       // Variant 1 instead of 11: reading must end after the next byte and not look for a floor
       // part.
       OpeningRecord(b, 0, 1);
       b.U8(1);
     },
     [] { return new CRFloorOpening; },
     [](CObject& obj) {
       EXPECT_FALSE(StoredAs<CRFloorOpening>(obj).bGetInfillLoad());
       EXPECT_EQ(StoredAs<CRFloorOpening>(obj).m_nLoadCorner, 1);
     },
     false},
};

TEST(OpeningTest, StoredFormsReadAndWriteBack) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vRunStoredCase(c, doc);
}

TEST(OpeningTest, ATruncatedRecordFailsToRead) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vExpectTruncationsFail(c, doc);
}

// What the older versions the program writes cannot hold is written as those
// versions read it, so that a saved file reads back unchanged.
TEST(OpeningTest, OlderVersionsAreWrittenAsTheyRead) {
  CVogDoc doc;
  const auto RoundTrip = [&doc](CROpening& o, CROpening& read, short v) {
    // The project's version number steers both storing and loading, so one assignment covers the
    // round trip.
    doc.m_nVerToLoad = v;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      ar.m_pDocument = &doc;
      o.Serialize(ar);
      // CArchive buffers its output, so it has to be closed before Detach takes the bytes, or the
      // end of the record could be missing.
      ar.Close();
    }
    CMemFile in(file.Detach());
    CArchive ar(&in, CArchive::load);
    ar.m_pDocument = &doc;
    read.Serialize(ar);
  };
  CROpening infilled;
  infilled.vSetMethod(2);
  // Below 276 variant 0 does not survive with method 2: at 272 it comes back as 2, at 466 as 0.
  infilled.vSetVariant(0);
  CROpening read272;
  RoundTrip(infilled, read272, 272);
  EXPECT_EQ(read272.nGetVariant(), 2);
  CROpening read466;
  RoundTrip(infilled, read466, 466);
  EXPECT_EQ(read466.nGetVariant(), 0);

  CRFloorOpening floor;
  floor.vSetInfillLoad(true);
  floor.vSetVariant(1);
  // 999 differs from the constructor's 410, so a stored load can be told from a default: 349 lies
  // below the 380 gate and gives 410, while 380 itself gives 999.
  floor.m_dAreaLoad1 = 999;
  CRFloorOpening read349;
  RoundTrip(floor, read349, 349);
  EXPECT_FALSE(read349.bGetInfillLoad());
  EXPECT_EQ(read349.nGetVariant(), 1);
  EXPECT_DOUBLE_EQ(read349.m_dAreaLoad1, 410);
  CRFloorOpening read380;
  RoundTrip(floor, read380, 380);
  EXPECT_TRUE(read380.bGetInfillLoad());
  EXPECT_EQ(read380.nGetVariant(), 1);
  EXPECT_DOUBLE_EQ(read380.m_dAreaLoad1, 999);
}

TEST(OpeningTest, DefaultsOfTheTwoConstructors) {
  const CROpening empty;
  EXPECT_EQ(empty.nGetSide(), 2);
  EXPECT_EQ(empty.nGetMethod(), 1);
  EXPECT_TRUE(empty.bGetInfillLoad() && empty.bGetTrimmers() && empty.bGetMoveToEdges() && empty.bGetNewMarks());
  EXPECT_EQ(empty.m_aOutline.GetSize(), 0);
  const CRFloorOpening emptyFloor;
  EXPECT_EQ(emptyFloor.nGetSide(), 1);
  EXPECT_DOUBLE_EQ(emptyFloor.m_dLoadOffset[0], 50);
  EXPECT_DOUBLE_EQ(emptyFloor.m_dSpan[1], 1200);

  CVogDoc doc;
  // Method, side, infill load, move to edges and trimmers are set unlike the loading constructor's
  // values (0 against 1, 1 against 2, off against on), so an opening that ignored the project
  // would fail below.
  doc.vSetCommonShort(127, 0);  // method
  doc.vSetCommonShort(128, 1);  // side
  doc.vSetCommonShort(129, 0);  // infill load
  doc.vSetCommonShort(130, 2);  // variant
  doc.vSetCommonShort(131, 0);  // move to edges
  doc.vSetCommonShort(134, 0);  // trimmers
  // Floor openings take their variant from 325, plain ones from 130; the differing 1 and 2 show
  // which was used.
  doc.vSetCommonShort(325, 1);  // floor openings' variant
  const CROpening o(&doc, CGPoint(10, 20), 90);
  EXPECT_EQ(o.pGetDoc(), &doc) << "an opening knows the project it is made for before it is added";
  EXPECT_EQ(o.nGetMethod(), 0);
  EXPECT_EQ(o.nGetSide(), 1);
  EXPECT_FALSE(o.bGetInfillLoad());
  EXPECT_EQ(o.nGetVariant(), 2);
  EXPECT_FALSE(o.bGetMoveToEdges());
  EXPECT_FALSE(o.bGetTrimmers());
  EXPECT_TRUE(o.bGetNewMarks());
  // Corner 1 along the angle by the width, corner 3 across by the length.
  EXPECT_NEAR(o.pntGetCorner(1).x, 10, 1e-9);
  // At 90 degrees the width runs along y and the length towards negative x. No size was given, and
  // the corners show 1200 for both: 20 + 1200 = 1220 and 10 - 1200 = -1190.
  EXPECT_NEAR(o.pntGetCorner(1).y, 1220, 1e-9);
  EXPECT_NEAR(o.pntGetCorner(3).x, -1190, 1e-9);
  EXPECT_NEAR(o.pntGetCorner(2).y, 1220, 1e-9);
  const CRFloorOpening f(&doc, CGPoint(0, 0), 0);
  EXPECT_EQ(f.nGetVariant(), 1);
  EXPECT_EQ(f.nGetSide(), 1);
  // Without a project: the defaults of the loading constructor.
  const CROpening none(nullptr, CGPoint(10, 20), 90);
  EXPECT_EQ(none.nGetMethod(), 1);
  EXPECT_EQ(none.nGetSide(), 2);
  EXPECT_TRUE(none.bGetTrimmers());
  EXPECT_EQ(none.pGetDoc(), nullptr);
}

TEST(OpeningTest, AReferenceNamesTheCornerWithinHalfAUnit) {
  CROpening o;
  o.m_PntInsert = CGPoint(0, 0);
  o.vSetWidth(1000);
  o.vSetLength(500);
  o.vBuildOutline();
  // The half unit holds for x and y separately: 0.4 off on both axes is about 0.57 away in a
  // straight line and still finds corner 2, while 0.6 on both gives null. The caller owns the
  // returned reference.
  std::unique_ptr<CRID> pNear(o.pGetID(CGPoint(1000.4, 500.4)));
  ASSERT_NE(pNear, nullptr);
  EXPECT_EQ(static_cast<CRIDOpening*>(pNear.get())->m_nPoint, 2);
  CGPoint p;
  // Resolving the reference gives the corner itself, not the point that was asked about.
  vGetOpeningCorner(*static_cast<CRIDOpening*>(pNear.get()), p);
  EXPECT_TRUE(p.bEqual(CGPoint(1000, 500)));
  EXPECT_EQ(std::unique_ptr<CRID>(o.pGetID(CGPoint(1000.6, 500.6))), nullptr);
  EXPECT_FALSE(CROpening().bIsFloorOpening());
  EXPECT_TRUE(CRFloorOpening().bIsFloorOpening());
}

TEST(OpeningTest, WizardWallMacrosHaveTheirClassCodesAndOutline) {
  CROpeningWallMacro opening;
  CRDormerWallMacro dormer;
  EXPECT_EQ(nGetClassCode(&opening), 79);
  EXPECT_EQ(nGetClassCode(&dormer), 82);
  EXPECT_EQ(nGetClassCode(std::make_unique<CROpening>().get()), 12);
  EXPECT_EQ(nGetClassCode(std::make_unique<CRFloorOpening>().get()), 18);
  opening.vSetRectangle(CGPoint(0, 0), 1000, 600, 90, 3200);
  CGPointArray out;
  opening.vGetOutline(nullptr, out);
  ASSERT_EQ(out.GetSize(), 4);
  EXPECT_NEAR(out[1].y, 1000, 1e-9);
  EXPECT_NEAR(out[2].x, -600, 1e-9);
  EXPECT_NEAR(out[3].x, -600, 1e-9);
  EXPECT_DOUBLE_EQ(opening.dGetTopHeight(), 3200);
  CGPoint ref;
  // The dormer macro returns the point it was given; the angle of 45 does not move it.
  dormer.pntToReference(ref, nullptr, CGPoint(7, 8, 9), 45);
  EXPECT_TRUE(ref.bEqual(CGPoint(7, 8, 9)));
  EXPECT_FALSE(dormer.bMakesWalls());
}

}  // namespace
