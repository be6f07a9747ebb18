// The stored forms of help lines, space lines, help circles, module lines,
// roof sections, their settings and group marks: each case is written field
// by field, read at its version (both sides of every gate) and written back.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/groupmark.h"
#include "annotation/help_geometry.h"
#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "annotation_support.h"
#include "support/stored_cases.h"
#include "truss/truss.h"

namespace plan_records_test {

// The line part of a module line or a section (start, end, line type and
// thickness, layer from 158, print colour from 313).
void LineRecord(CRStoredBytes& b) {
  // The builder asks the record for its version, so one function serves both sides of each gate.
  // At 157 the line part ends after the two shorts; at 158 it gains the layer, and at 313 an
  // own-colour flag followed by three colour bytes.
  b.Point(1, 2, 3).Point(4, 5, 6).I16(4).I16(5);
  if (b.nVersion() >= 158) b.U16(7);
  if (b.nVersion() >= 313) b.I32(1).U8(10).U8(20).U8(30);
}

// Pass the version the case was built with, because the expected values are derived from it: 306
// expects layer 7 but no own colour, 466 expects both, and below 158 the layer falls back to 0.
void ExpectLinePart(const CRLine& l, int v) {
  EXPECT_TRUE(l.m_pntStart.bEqual(CGPoint(1, 2, 3)));
  EXPECT_TRUE(l.m_pntEnd.bEqual(CGPoint(4, 5, 6)));
  EXPECT_EQ(l.m_nLineType, 4);
  EXPECT_EQ(l.nGetLayer(), v >= 158 ? 7 : 0);
  EXPECT_EQ(l.m_PrintColor.bGetOwnColor(), v >= 313);
}

void HelpLine(CRStoredBytes& b) {
  b.Point(100, -200, 50).F64(33.5);
  // The space line case appends its slope after this whole record, so there the layer is followed
  // by another field and must be read at its exact width.
  if (b.nVersion() >= 158) b.U16(9);
}

void ModuleLine(CRStoredBytes& b) {
  LineRecord(b);
  // The start and end flags differ on purpose: if reading swapped them, the checks on
  // m_bLabelStart and m_bLabelEnd would both fail.
  b.Text("AB").B32(true).B32(false);
  if (b.nVersion() >= 307) b.B32(true);
}

void Section(CRStoredBytes& b) {
  LineRecord(b);
  b.Text("C").I32(2).F64(3.5).B32(false).B32(true);
  // The two gates overlap by one version. Below 328 a record has only the old list, here just its
  // count of zero; at 328 it has the list and then the limits; from 329 it has only the limits.
  if (b.nVersion() < 329) b.I32(0);
  if (b.nVersion() >= 328) b.B32(true).B32(false).F64(6000).F64(-250);
}

// Each case gives a name, a version, the function that writes the bytes, one that makes the empty
// object, and the checks on what was read. Field order in the writing functions is the stored
// order, so a new field belongs at its stored place and behind its own version gate.
const CRStoredCase kCases[] = {
    {"help line 466", 466, HelpLine, [] { return new CRHelpLine; },
     [](CObject& o) {
       auto& h = StoredAs<CRHelpLine>(o);
       EXPECT_TRUE(h.m_Pnt.bEqual(CGPoint(100, -200, 50)));
       EXPECT_DOUBLE_EQ(h.dAng, 33.5);
       EXPECT_EQ(h.nGetLayer(), 9);
     }},
    {"help line 157: no layer", 157, HelpLine, [] { return new CRHelpLine; },
     [](CObject& o) {
       EXPECT_DOUBLE_EQ(StoredAs<CRHelpLine>(o).dAng, 33.5);
       EXPECT_EQ(StoredAs<CRHelpLine>(o).nGetLayer(), 0);
     }},
    {"help line 158: the layer", 158, HelpLine, [] { return new CRHelpLine; },
     [](CObject& o) { EXPECT_EQ(StoredAs<CRHelpLine>(o).nGetLayer(), 9); }},
    {"space line 466", 466, [](CRStoredBytes& b) { HelpLine(b), b.F64(-45); }, [] { return new CRSpaceLine; },
     [](CObject& o) {
       auto& s = StoredAs<CRSpaceLine>(o);
       // The slope comes last, after the layer, so a right value here also shows that the help
       // line part before it took exactly its own bytes.
       EXPECT_DOUBLE_EQ(s.dSlope, -45);
       EXPECT_DOUBLE_EQ(s.dGetAngle(), 33.5);
       EXPECT_EQ(s.nGetLayer(), 9);
     }},
    {"help circle 466", 466, [](CRStoredBytes& b) { b.Point(5, 6).F64(700).Count(3).F64(0).F64(120).F64(240).U16(2); },
     [] { return new CRHelpCircle; },
     [](CObject& o) {
       auto& c = StoredAs<CRHelpCircle>(o);
       EXPECT_DOUBLE_EQ(c.m_dRadius, 700);
       // A wrong count must stop the case here, since the next check indexes the third angle. The
       // layer after the angles then shows that reading stopped after exactly three.
       ASSERT_EQ(c.m_DivAngles.GetSize(), 3);
       EXPECT_DOUBLE_EQ(c.m_DivAngles[2], 240);
       EXPECT_EQ(c.nGetLayer(), 2);
     }},
    {"help circle 142: no divisions", 142, [](CRStoredBytes& b) { b.Point(5, 6).F64(700); },
     [] { return new CRHelpCircle; },
     [](CObject& o) {
       // The divisions and the layer have separate gates: 142 ends after the radius, 143 adds the
       // counted angles, and the layer is absent from both.
       EXPECT_TRUE(StoredAs<CRHelpCircle>(o).m_DivAngles.IsEmpty());
       EXPECT_EQ(StoredAs<CRHelpCircle>(o).nGetLayer(), 0);
     }},
    {"help circle 143: divisions without a layer", 143,
     [](CRStoredBytes& b) { b.Point(5, 6).F64(700).Count(1).F64(90); }, [] { return new CRHelpCircle; },
     [](CObject& o) {
       ASSERT_EQ(StoredAs<CRHelpCircle>(o).m_DivAngles.GetSize(), 1);
       EXPECT_EQ(StoredAs<CRHelpCircle>(o).nGetLayer(), 0);
     }},
    {"module line 466", 466, ModuleLine, [] { return new CRModuleLine; },
     [](CObject& o) {
       auto& m = StoredAs<CRModuleLine>(o);
       ExpectLinePart(m, 466);
       EXPECT_EQ(m.m_sLabel, "AB");
       EXPECT_TRUE(m.m_bLabelStart);
       EXPECT_FALSE(m.m_bLabelEnd);
       EXPECT_TRUE(m.m_bAutoLabel);
     }},
    {"module line 306: no automatic flag, the label kept", 306, ModuleLine, [] { return new CRModuleLine; },
     [](CObject& o) {
       auto& m = StoredAs<CRModuleLine>(o);
       ExpectLinePart(m, 306);
       EXPECT_EQ(m.m_sLabel, "AB");
       // The flag is false here although new module-line settings have bAutoLabel on, so a missing
       // flag does not fall back to that default.
       EXPECT_FALSE(m.m_bAutoLabel);
     }},
    {"module line 307: the automatic flag", 307, ModuleLine, [] { return new CRModuleLine; },
     [](CObject& o) { EXPECT_TRUE(StoredAs<CRModuleLine>(o).m_bAutoLabel); }},
    {"roof section 466", 466, Section, [] { return new CRRoofSection; },
     [](CObject& o) {
       auto& s = StoredAs<CRRoofSection>(o);
       ExpectLinePart(s, 466);
       EXPECT_EQ(s.m_sName, "C");
       EXPECT_EQ(s.m_nMarkStyle, 2);
       EXPECT_DOUBLE_EQ(s.m_dMarkSize, 3.5);
       EXPECT_FALSE(s.m_bMarkStart);
       EXPECT_TRUE(s.m_bMarkEnd);
       EXPECT_TRUE(s.m_Limits.bUpper);
       EXPECT_FALSE(s.m_Limits.bLower);
       EXPECT_DOUBLE_EQ(s.m_Limits.dUpper, 6000);
       EXPECT_DOUBLE_EQ(s.m_Limits.dLower, -250);
     }},
    {"roof section 328: the old list and the limits", 328, Section, [] { return new CRRoofSection; },
     [](CObject& o) {
       // At 328 the empty list's count stands before the limits. A reader that skipped it would
       // take those bytes for the first limit flag, and everything up to dLower would be shifted.
       EXPECT_TRUE(StoredAs<CRRoofSection>(o).m_Limits.bUpper);
       EXPECT_DOUBLE_EQ(StoredAs<CRRoofSection>(o).m_Limits.dLower, -250);
     }},
    {"roof section 327: no limits", 327, Section, [] { return new CRRoofSection; },
     [](CObject& o) {
       auto& s = StoredAs<CRRoofSection>(o);
       EXPECT_EQ(s.m_sName, "C");
       // Below 328 the limits come from the settings of the project read into. This project's
       // settings are untouched, so the upper limit is off and 0.
       EXPECT_FALSE(s.m_Limits.bUpper);
       EXPECT_DOUBLE_EQ(s.m_Limits.dUpper, 0);
     }},
    {"roof section 312: an old list of values is read past", 312,
     [](CRStoredBytes& b) {
       LineRecord(b);
       // The list is a count of 3 followed by 7, 8 and 9, and the reader has to consume all four
       // integers. The values are not kept, so writing the section again cannot reproduce these
       // bytes.
       b.Text("D").I32(1).F64(2.5).B32(true).B32(true).I32(3).I32(7).I32(8).I32(9);
     },
     [] { return new CRRoofSection; },
     [](CObject& o) {
       EXPECT_EQ(StoredAs<CRRoofSection>(o).m_sName, "D");
       EXPECT_EQ(StoredAs<CRRoofSection>(o).m_nMarkStyle, 1);
     },
     false},
    {"module-line settings", 466,
     [](CRStoredBytes& b) {
       // Nearly every value differs from the default of new settings, so a field that was never
       // read shows up. The ascending flag of the main lines equals its default but differs from
       // the flags on either side, which reveals a shift.
       b.B32(false).B32(false).B32(true).B32(false).I32(3).I32(2).F64(4.5).Text("Courier").F64(30).I32(2).I32(4);
       b.Text("C").Text("10");
     },
     [] { return new CRModuleLineSettings; },
     [](CObject& o) {
       auto& s = StoredAs<CRModuleLineSettings>(o);
       EXPECT_FALSE(s.bAutoLabel);
       EXPECT_FALSE(s.bMainLetters);
       EXPECT_TRUE(s.bMainAscending);
       EXPECT_FALSE(s.bCrossAscending);
       EXPECT_EQ(s.nMainLabelEnds, 3);
       EXPECT_EQ(s.nCrossLabelEnds, 2);
       EXPECT_DOUBLE_EQ(s.dTextHeight, 4.5);
       EXPECT_EQ(s.sFontName, "Courier");
       EXPECT_DOUBLE_EQ(s.dMainAngle, 30);
       EXPECT_EQ(s.nLineType, 2);
       EXPECT_EQ(s.nThickness, 4);
       EXPECT_EQ(s.sFirstLetter, "C");
       EXPECT_EQ(s.sFirstNumber, "10");
     }},
    {"section settings 466", 466,
     [](CRStoredBytes& b) {
       b.F64(3).Text("Times").I32(2).F64(5).I32(1).I32(0).F64(7000).F64(100).Text("X").I32(3).I32(6);
     },
     [] { return new CRRoofSectionSettings; },
     [](CObject& o) {
       auto& s = StoredAs<CRRoofSectionSettings>(o);
       EXPECT_DOUBLE_EQ(s.dTextHeight, 3);
       EXPECT_EQ(s.sFontName, "Times");
       EXPECT_EQ(s.nMarkStyle, 2);
       EXPECT_DOUBLE_EQ(s.dMarkSize, 5);
       EXPECT_EQ(s.bUpperLimit, 1);
       EXPECT_EQ(s.bLowerLimit, 0);
       EXPECT_DOUBLE_EQ(s.dUpperLimit, 7000);
       EXPECT_DOUBLE_EQ(s.dLowerLimit, 100);
       EXPECT_EQ(s.sName, "X");
       EXPECT_EQ(s.nLineType, 3);
       EXPECT_EQ(s.nThickness, 6);
     }},
    {"section settings 342: line type 0 and thickness 1", 342,
     [](CRStoredBytes& b) { b.F64(3).Text("Times").I32(2).F64(5).I32(1).I32(0).F64(7000).F64(100).Text("X"); },
     [] { return new CRRoofSectionSettings; },
     [](CObject& o) {
       // The record ends after the name, so line type and thickness keep what the constructor gave
       // them, the same 0 and 1 that NewSettingsHoldTheirDefaults expects.
       EXPECT_EQ(StoredAs<CRRoofSectionSettings>(o).nLineType, 0);
       EXPECT_EQ(StoredAs<CRRoofSectionSettings>(o).nThickness, 1);
       EXPECT_EQ(StoredAs<CRRoofSectionSettings>(o).sName, "X");
     }},
};

TEST(PlanRecordsTest, StoredFormsReadAndWriteBack) {
  annotest::CProject scope;
  // All cases share one document, so none may change its roof section settings: the section case
  // at 327 relies on their defaults.
  for (const CRStoredCase& c : kCases) vRunStoredCase(c, scope.m_doc);
}

TEST(PlanRecordsTest, ATruncatedRecordFailsToRead) {
  annotest::CProject scope;
  // Expecting a shortened record to fail also catches a field that a case writes but the object
  // never reads, because cutting off unread bytes would do no harm.
  for (const CRStoredCase& c : kCases) vExpectTruncationsFail(c, scope.m_doc);
}

TEST(PlanRecordsTest, NewSettingsHoldTheirDefaults) {
  // What a project older than the settings' versions keeps.
  const CRModuleLineSettings m;
  // These defaults matter beyond new projects: the stored cases for short records and the section
  // test below count on them, so changing one changes how older files look.
  EXPECT_TRUE(m.bAutoLabel && m.bMainLetters && m.bMainAscending && m.bCrossAscending);
  EXPECT_EQ(m.nMainLabelEnds, 1);
  EXPECT_EQ(m.nCrossLabelEnds, 1);
  EXPECT_DOUBLE_EQ(m.dTextHeight, 2.5);
  EXPECT_EQ(m.sFontName, "Arial");
  EXPECT_EQ(m.nThickness, 1);
  EXPECT_EQ(m.sFirstLetter, "A");
  EXPECT_EQ(m.sFirstNumber, "1");
  const CRRoofSectionSettings s;
  EXPECT_EQ(s.nLineType, 0);
  EXPECT_EQ(s.nThickness, 1);
  EXPECT_DOUBLE_EQ(s.dMarkSize, 2.5);
  EXPECT_EQ(s.sName, "A");
}

// A section can get its limits from three places: the default settings when made without a
// project, the file from 328 on, or the settings of the project. The steps below tell them apart
// by giving the project values that differ from the defaults.
TEST(PlanRecordsTest, AnOldSectionTakesTheLimitsOfTheProjectItIsReadInto) {
  annotest::CProject scope;
  CRRoofSectionSettings* pSettings = scope.m_doc.pGetRoofSectionSettings();
  ASSERT_NE(pSettings, nullptr);
  pSettings->bUpperLimit = 1;
  pSettings->dUpperLimit = 4200;
  pSettings->nMarkStyle = 2;
  // Made for no project, the section has the default settings.
  const CRRoofSection made;
  EXPECT_FALSE(made.m_Limits.bUpper);
  EXPECT_EQ(made.m_nMarkStyle, 0);
  // A file below 328 holds no limits: they come from the project read into;
  // the mark style the file holds stays the file's.
  std::vector<BYTE> bytes;
  {
    // Writing uses a project of its own with untouched settings, so the 4200 found after reading
    // can only come from the project read into.
    annotest::CProject writer;
    // The version set here governs storing too: at 327 the section is written with the old list
    // and without limits.
    writer.m_doc.m_nVerToLoad = 327;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The section belongs to no project, so the archive is its only way to the document with the
    // version and the settings. It has to be set before Serialize runs.
    ar.m_pDocument = &writer.m_doc;
    // The section is const and Serialize changes its object, so a temporary copy is written.
    CRRoofSection(made).Serialize(ar);
    // Closing flushes what the archive still buffers into the memory file; detaching the bytes
    // earlier could lose the end of the record.
    ar.Close();
    bytes = file.Detach();
  }
  // The reading side must be set to the version the bytes were written at, or the gates would look
  // for fields that are not there.
  scope.m_doc.m_nVerToLoad = 327;
  CRRoofSection section;
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &scope.m_doc;
  section.Serialize(ar);
  EXPECT_TRUE(section.m_Limits.bUpper);
  EXPECT_DOUBLE_EQ(section.m_Limits.dUpper, 4200);
  // The settings say 2 and the file says 0, and the file wins: only fields the file lacks are
  // filled from the project.
  EXPECT_EQ(section.m_nMarkStyle, 0);
  // Made for the project, it takes all of them.
  const CRRoofSection own(&scope.m_doc, CGPoint(0, 0), CGPoint(1000, 0));
  EXPECT_TRUE(own.m_Limits.bUpper);
  EXPECT_EQ(own.m_nMarkStyle, 2);
  EXPECT_EQ(own.pGetDoc(), &scope.m_doc);
}

TEST(PlanRecordsTest, ASectionWrittenBelow329ReadsBackInStep) {
  // The old list is written empty, so that the section after it still reads.
  annotest::CProject scope;
  CRRoofSection section;
  section.m_sName = "E";
  std::vector<BYTE> bytes;
  {
    scope.m_doc.m_nVerToLoad = 327;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &scope.m_doc;
    section.Serialize(ar);
    // The number directly after the section acts as a sentinel. A list count left out on writing,
    // or not consumed on reading, would move it and make the comparison fail.
    ar << 0x5EED;
    ar.Close();
    bytes = file.Detach();
  }
  CRRoofSection read;
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &scope.m_doc;
  read.Serialize(ar);
  int nSentinel = 0;
  ar >> nSentinel;
  EXPECT_EQ(nSentinel, 0x5EED);
  // The name alone would not prove the point, because it is stored before the list and reads
  // correctly even when the list is out of step.
  EXPECT_EQ(read.m_sName, "E");
}

// Group marks name their trusses by their position in the project's truss array.
class GroupmarkStoredTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CRTrussAr* pTrusses = m_scope.m_doc.pGetTrussAr();
    ASSERT_NE(pTrusses, nullptr);
    for (int i = 0; i < 3; ++i) {
      auto* p = new CRTruss;
      // All three trusses carry the same mark, so a stored reference can be resolved only by
      // position, 0 to 2.
      p->m_sMark = "T1";
      pTrusses->Add(p);
    }
  }
  CRTruss* pTruss(int i) { return m_scope.m_doc.pGetTrussAr()->pGetTruss(i); }
  annotest::CProject m_scope;
};

TEST_F(GroupmarkStoredTest, TrussIndexesOffsetsAndOrientation) {
  // These cases stand apart from kCases because their checks need the fixture's trusses, which the
  // first lambda reaches through this.
  const CRStoredCase cases[] = {
      {"group mark 466", 466, [](CRStoredBytes& b) { b.I32(2).I32(2).I32(0).Point(150, -40).F64(320).I16(3); },
       [] { return new CRGroupmark; },
       [this](CObject& o) {
         auto& g = StoredAs<CRGroupmark>(o);
         ASSERT_EQ(g.m_aTrusses.GetSize(), 2);
         // The record holds the count 2 and then the indexes 2 and 0. The stored order is kept, so
         // the first entry is the third truss.
         EXPECT_EQ(g.m_aTrusses.GetAt(0), pTruss(2));
         EXPECT_EQ(g.m_aTrusses.GetAt(1), pTruss(0));
         // Reading also sets the link back from the truss to its mark, not just the mark's own
         // list.
         EXPECT_EQ(pTruss(2)->pGetGroupmark(), &g);
         EXPECT_TRUE(g.m_pntLabelOffset.bEqual(CGPoint(150, -40)));
         EXPECT_DOUBLE_EQ(g.m_dLineOffset, 320);
         EXPECT_EQ(g.nGetOrientation(), 3);
       }},
      {"group mark 174: no orientation", 174, [](CRStoredBytes& b) { b.I32(1).I32(1).Point(0, 0).F64(0); },
       [] { return new CRGroupmark; }, [](CObject& o) { EXPECT_EQ(StoredAs<CRGroupmark>(o).nGetOrientation(), 0); }},
      {"group mark 466: an index outside the trusses and an orientation outside 0 to 3", 466,
       [](CRStoredBytes& b) { b.I32(2).I32(7).I32(-1).Point(0, 0).F64(0).I16(9); }, [] { return new CRGroupmark; },
       [](CObject& o) {
         // With three trusses, 7 and -1 are both out of range and are dropped, and orientation 9
         // becomes 0. Both indexes are still consumed, and the record cannot be written back as it
         // was.
         EXPECT_EQ(StoredAs<CRGroupmark>(o).m_aTrusses.GetSize(), 0);
         EXPECT_EQ(StoredAs<CRGroupmark>(o).nGetOrientation(), 0);
       },
       false},
  };
  for (const CRStoredCase& c : cases) vRunStoredCase(c, m_scope.m_doc);
  for (const CRStoredCase& c : cases) vExpectTruncationsFail(c, m_scope.m_doc);
}

TEST_F(GroupmarkStoredTest, ATrussBelongsToOneGroupMarkAndIsFreedWithIt) {
  auto pFirst = std::make_unique<CRGroupmark>();
  auto pSecond = std::make_unique<CRGroupmark>();
  pFirst->vAddTruss(pTruss(0));
  pFirst->vAddTruss(pTruss(1));
  // Adding a truss that already has a mark moves it: the second truss leaves the first mark's list
  // and its link changes to the new mark.
  pSecond->vAddTruss(pTruss(1));
  EXPECT_EQ(pFirst->m_aTrusses.GetSize(), 1) << "the truss left its first mark";
  EXPECT_EQ(pTruss(1)->pGetGroupmark(), pSecond.get());
  pTruss(0)->vSetPlies(2, false);
  pSecond->vTakeAll(*pFirst);
  EXPECT_EQ(pFirst->m_aTrusses.GetSize(), 0);
  // The second mark now lists two trusses, and the one with two plies counts twice: 2 + 1 = 3.
  EXPECT_EQ(pSecond->nGetTrussCount(), 3) << "plies count";
  // The trusses belong to the project and outlive the mark, so deleting the mark has to clear
  // their links, or they would point to freed memory.
  pSecond.reset();
  EXPECT_EQ(pTruss(0)->pGetGroupmark(), nullptr);
  EXPECT_EQ(pTruss(1)->pGetGroupmark(), nullptr);
}

}  // namespace plan_records_test
