// Bracing in a project file: the bracing settings, the batten records, braces
// whose ends follow trusses, an infill section between two trusses with a
// member, and (from 386) cassettes of trusses and braces, laid out byte by
// byte at the current version and at 327 (before brace sections, line
// thicknesses, cassettes, rotations and battens). The files are
// tests/data/bracing_466.vgp and bracing_327.vgp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "bracing/infill.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"

namespace {

using fixtures::Bytes;
using fixtures::CWriter;

// Registering at namespace scope runs this before main starts the tests, so no main of its own is
// needed. The test framework takes ownership of the environment; nothing here may delete it.
const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

// Writes the settings record field by field in stored order, each gate being the version from
// which a field exists. The numbers are mostly distinct, so a field read from the wrong place
// shows up as a wrong value in ExpectBracing.
void vBraceSettings(CWriter& w) {
  const int v = w.v();
  w.f64(2.0).f64(15).f64(5400).f64(22).f64(95);
  if (v >= 354) w.f64(31).f64(6).f64(48).f64(73);
  if (v >= 350) w.f64(91).f64(36).text("C24");
  if (v >= 282) w.f64(3).f64(41);
  if (v >= 227) w.i16(2).i16(3);
  if (v >= 251) w.u8(1);
  // The number of brace types grew with the version: 327 gives 8 and 466 gives 17. The count goes
  // in front of the entries, so it has to match the loop below.
  const int n = v < 282 ? 6 : v < 350 ? 8 : v < 356 ? 11 : v == 356 ? 12 : v < 359 ? 13 : v < 415 ? 16 : 17;
  w.i32(n);
  for (int t = 0; t < n; ++t) {
    w.i32(t % 7);
    if (v >= 379) w.i32(1 + t % 5);
    w.text("P" + std::to_string(t));
    w.u32(0x000100u * static_cast<unsigned>(t));
    // Type 4 is the one stored as not shown, and type 2 below the one stored as not available, so
    // the two flags cannot be mistaken for each other.
    w.u16(t == 4 ? 0 : 1);
    if (v >= 201) w.u16(t == 2 ? 0 : 1);
  }
}

// The rows of kBraces fill these fields by position, so a new field must be added at the same
// place in both. The truss numbers are positions in the document's truss list, with -1 for an end
// bound to none.
struct BraceSpec {
  double x0, y0, z0, x1, y1, z1;
  int joint0, truss0, joint1, truss1;
  const char* name;
  int type, lineType, thickness, layer, manual;
  double planeAngle;
  int chordPlane;
  double depth;
  int flip;
  double sectionThickness, sectionWidth, rotation;
  int autoRotation;
};

// The first brace has a bound start and a free end; the second is bound at both ends, to trusses 1
// and 2. The manual, flip and automatic rotation flags are opposite in the two rows, so both
// values of each get read.
const BraceSpec kBraces[] = {
    {100, 500, 2400, 1300, 500, 2450, 3, 0, -1, -1, "LG7", 0, 2, 3, 1, 0, 12.5, 3, 0, 0, 22, 95, 0, 1},
    {200, 900, 2500, 1400, 1900, 2550, 1, 1, 4, 2, "CH1", 1, 4, 2, 0, 1, 45, 0, 150, 1, 38, 140, 7.5, 0},
};

// Writes one brace at the writer's version. The fields have no tags, so their order and widths are
// the format, and a swapped pair would shift or mix up what follows.
void vBrace(CWriter& w, const BraceSpec& b) {
  const int v = w.v();
  w.point(b.x0, b.y0, b.z0);
  // An end is its point, the joint number, a 16-bit flag for being bound, and the truss position.
  // The flag is derived from the position: truss 0 gives 1, truss -1 gives 0.
  if (v >= 198) w.i32(b.joint0).u16(b.truss0 >= 0 ? 1 : 0).i32(b.truss0);
  w.point(b.x1, b.y1, b.z1);
  if (v >= 198) w.i32(b.joint1).u16(b.truss1 >= 0 ? 1 : 0).i32(b.truss1);
  w.text(b.name).i32(b.type).i32(b.lineType);
  if (v >= 379) w.i32(b.thickness);
  w.u16(static_cast<unsigned>(b.layer));
  if (v >= 204) w.i32(b.manual);
  // The mark offset is the same for both braces and is not part of BraceSpec; ExpectBracing
  // repeats 15 and -20 as literals, so change them together.
  if (v >= 212) w.point(15, -20, 0);
  if (v >= 214) w.f64(b.planeAngle).i32(b.chordPlane);
  if (v >= 215) w.f64(b.depth);
  if (v >= 216) w.u16(static_cast<unsigned>(b.flip));
  if (v >= 332) w.f64(b.sectionThickness).f64(b.sectionWidth);
  if (v >= 422) w.f64(b.rotation).i32(b.autoRotation);
}

// One section between trusses 0 and 1 with truss 2 as its member.
void vInfill(CWriter& w) {
  const int v = w.v();
  w.i32(1);
  w.i16(1).f64(620).f64(410).i32(1).i32(0).i32(2);
  // Trusses are stored as positions in the document's list, which holds them in the order
  // BuildBracing adds them.
  w.i32(0).i32(1);
  w.point(0, 0, 0).point(0, 0, 0);
  // A count of one, then position 2 for the member.
  w.i32(1).i32(2);
  w.i16(1);
  w.point(0, 0, 2400).point(0, 8000, 2400).point(600, 0, 2400).point(600, 8000, 2400);
  w.i16(1).i16(0);
  w.point(0, 200, 2400).point(0, 0, 0);
  w.points({{0, 3000, 0}, {0, 3900, 0}});
  w.points({});
  // The three points here come back as the section's three joints.
  w.points({{0, 1000, 2400}, {0, 4000, 2500}, {0, 7000, 2400}});
  // Both tested versions lie above 258 and 268, so both files carry these two values.
  if (v >= 258) w.i32(1);
  if (v >= 268) w.i32(0);
}

// Trusses and braces are given as positions in the document's lists, each list led by its 32-bit
// count. An empty list still writes its zero count, as K2 does for its braces.
void vCassette(CWriter& w, const char* pszName, std::vector<int> trusses, std::vector<int> braces) {
  const int v = w.v();
  w.text(pszName).i16(3).i16(4).i32(2);
  w.i32(1).u8(0x10).u8(0x20).u8(0x30);
  w.points({{0, 0, 0}, {1200, 0, 0}, {1200, 8000, 0}, {0, 8000, 0}});
  w.i32(static_cast<int>(trusses.size()));
  for (int t : trusses) w.i32(t);
  if (v >= 413) {
    w.i32(static_cast<int>(braces.size()));
    for (int b : braces) w.i32(b);
  }
  // The count of offsets is only 16 bits wide, unlike the counts above. There are four, one for
  // each outline point, and just the third is negative, which the check on index 2 relies on.
  if (v >= 387) w.u16(4).f64(100).f64(0).f64(-25).f64(0);
}

// Appends the truss to the document's list, so the order of the calls decides the position by
// which braces, cassettes and the infill section refer to it.
CRTruss* pHostTruss(CVogDoc& doc, const char* pszMark, double x) {
  // A truss as the program makes one for the project (its number, its design values).
  auto* p = new CRTruss(&doc, CRTrussKind(0, 0));
  p->vSetupDesignValues(false);
  p->m_sMark = pszMark;
  p->m_sDesignName = pszMark;
  p->m_pntEnd[0] = CGPoint(x, 0);
  p->m_pntEnd[1] = CGPoint(x, 8000);
  doc.pGetTrussAr()->Add(p);
  return p;
}

// Installs hand-made writers of the braces and infill sections for one save;
// the other record services stay the installed ones.
class CHandSectionWriters : public CRDocBracingRecordServices {
 public:
  // The installed service has to be fetched before the scope puts this object in its place.
  // Otherwise m_pInstalled would point back here and the forwarding methods below would call
  // themselves without end.
  CHandSectionWriters() : m_pInstalled(TRService<CRDocBracingRecordServices>::Get()), m_scope(this) {}
  void vSerializeBraces(CVogDoc&, CArchive& ar) override {
    stored::vWriteInto(ar, [](CWriter& w) {
      // The count is written by hand and must equal the number of rows in kBraces.
      w.i32(2);
      for (const BraceSpec& b : kBraces) vBrace(w, b);
    });
  }
  void vSerializeInfills(CVogDoc&, CArchive& ar) override { stored::vWriteInto(ar, &vInfill); }
  void vBattenDefaults(CVogDoc& doc, int nIndex) override { m_pInstalled->vBattenDefaults(doc, nIndex); }
  void vValidateBraceSettings(CVogDoc& doc) override { m_pInstalled->vValidateBraceSettings(doc); }
  void vNewDocumentDefaults(CVogDoc& doc) override { m_pInstalled->vNewDocumentDefaults(doc); }

 private:
  // Members are initialised in the order declared, whatever the constructor's list says, so this
  // one must stay above m_scope.
  CRDocBracingRecordServices* m_pInstalled;
  const TRServiceScope<CRDocBracingRecordServices> m_scope;
};

// Builds a host document, replaces its settings, battens and cassettes with hand-written records,
// adds real trusses, and saves at version v. The braces and the infill section are written by
// CHandSectionWriters during that save.
Bytes BuildBracing(int v) {
  const auto pDoc = fixtures::pHostDocument(v);
  CVogDoc& doc = *pDoc;
  CRProjectData& d = *doc.m_pData;
  fixtures::vHandSlot(d.m_BraceSettings, RUNTIME_CLASS(CRBraceSettings), &vBraceSettings);
  for (int i = 0; i < 4; ++i)
    fixtures::vHandSlot(d.m_Battens[i], RUNTIME_CLASS(CRBattenData), [i](CWriter& w) {
      // Each of the 28 values is different: record 2, value 3 is 10 * 2 + 3 + 0.5 = 23.5, so a
      // swapped record or value is noticed.
      for (int k = 0; k < 7; ++k) w.f64(10 * i + k + 0.5);
    });
  auto c1 = std::shared_ptr<CObject>(fixtures::pHandObject(RUNTIME_CLASS(CRCassette), [](CWriter& w) {
    vCassette(w, "K1", {0, 2}, {1});
  }));
  auto c2 = std::shared_ptr<CObject>(
      fixtures::pHandObject(RUNTIME_CLASS(CRCassette), [](CWriter& w) { vCassette(w, "K2", {1}, {}); }));
  // The lambda holds its own shared pointers to the cassettes, because WriteObject gets bare
  // pointers and the objects must still exist when the slot is written.
  fixtures::vHandSlotArchive(d.m_Cassettes, RUNTIME_CLASS(CRCassetteAr), [c1, c2](CArchive& ar) {
    ar.WriteCount(2);
    ar.WriteObject(c1.get());
    ar.WriteObject(c2.get());
  });
  // These three calls fix positions 0, 1 and 2. The member U1 stands at x 300, halfway between the
  // other two.
  CRTruss* t0 = pHostTruss(doc, "A", 0);
  CRTruss* t1 = pHostTruss(doc, "A", 600);
  CRTruss* t2 = pHostTruss(doc, "U1", 300);
  // The trusses list the section the file holds, as they do after reading.
  auto* pSection = new CRInfillSection(t0, t1, false);
  // This section's own values do not reach the file, since the hand writer puts the bytes of
  // vInfill there.
  pSection->m_aMembers.Add(t2);
  t2->vAddInfill(pSection);
  // Created last and kept alive through the return, so the replaced service is in force for the
  // save and put back on leaving.
  const CHandSectionWriters writers;
  return fixtures::SaveAt(doc, v);
}

// Holds for versions 327 and 466. A fatal assertion only leaves this function, which is enough
// because nothing follows it in the callers.
void ExpectBracing(CVogDoc& doc, int v) {
  const CRBraceSettings* s = doc.pGetBraceSettings();
  ASSERT_TRUE(s);
  EXPECT_DOUBLE_EQ(s->m_dTextHeight, 2.0);
  EXPECT_DOUBLE_EQ(s->dGetExtraPct(), 15);
  EXPECT_DOUBLE_EQ(s->m_dStockLength, 5400);
  double a = 0;
  double b = 0;
  s->vGetBoardSize(a, b);
  EXPECT_DOUBLE_EQ(a, 22);
  EXPECT_DOUBLE_EQ(b, 95);
  s->vGetSteelSize(a, b);
  EXPECT_DOUBLE_EQ(a, 3);
  s->vGetRsnSize(a, b);
  // The stored 48 exists from 354 on; an older file gets the default 47.
  EXPECT_DOUBLE_EQ(a, v >= 354 ? 48 : 47);
  EXPECT_EQ(s->nGetAltBraceStep(), 2);
  EXPECT_TRUE(s->m_bUkFlag);
  // A shortcut for the two tested versions. The writer stores 16 types at 360, for example, so a
  // test there would need its full rule.
  const int n = v < 350 ? 8 : 17;
  for (int t = 0; t < 17; ++t) {
    SCOPED_TRACE(t);
    if (t < n) {
      EXPECT_EQ(s->sGetPrefix(t), CString(("P" + std::to_string(t)).c_str()));
      EXPECT_EQ(s->nGetLineType(t), t % 7);
      EXPECT_EQ(s->nGetLineThickness(t), v >= 379 ? 1 + t % 5 : (t == 16 ? 4 : 1));
      EXPECT_EQ(s->nGetColour(t), 0x000100u * static_cast<unsigned>(t));
      EXPECT_EQ(s->bGetShown(t), t != 4);
    } else {
      // Types the version did not store keep their defaults.
      EXPECT_EQ(s->sGetPrefix(t), CRBraceSettings().sGetPrefix(t));
    }
  }
  EXPECT_FALSE(s->bIsAvailable(2));
  for (int i = 0; i < 4; ++i) {
    const CRBattenData* p = doc.pGetBattenData(i);
    ASSERT_TRUE(p);
    if (v >= 430) {
      EXPECT_DOUBLE_EQ(p->m_adValue[3], 10 * i + 3.5) << i;
    } else {
      // The defaults of the index for the design code (BK: records 1 to 3 of their own).
      EXPECT_DOUBLE_EQ(p->m_adValue[5], i == 1 ? 340 : -1) << i;
      if (i == 2) {
        EXPECT_DOUBLE_EQ(p->m_adValue[1], 45) << i;
      }
    }
  }
  const CRBraceTypedAr& braces = *doc.pGetBraceAr();
  ASSERT_EQ(braces.GetSize(), 2);
  const CRTrussAr& trusses = *doc.pGetTrussAr();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const BraceSpec& e = kBraces[i];
    const CRBrace& r = *braces[i];
    EXPECT_TRUE(r.m_pntStart.bEqual(CGPoint(e.x0, e.y0, e.z0)));
    EXPECT_TRUE(r.m_pntEnd.bEqual(CGPoint(e.x1, e.y1, e.z1)));
    EXPECT_EQ(r.m_nJoint[0], e.joint0);
    EXPECT_EQ(r.m_pTruss[0], e.truss0 >= 0 ? trusses.GetAt(e.truss0) : nullptr);
    EXPECT_EQ(r.m_pTruss[1], e.truss1 >= 0 ? trusses.GetAt(e.truss1) : nullptr);
    // The bound flag is compared with the truss position, as the writer derived it.
    EXPECT_EQ(r.m_bBound[1], e.truss1 >= 0);
    EXPECT_EQ(r.m_sName, CString(e.name));
    EXPECT_EQ(r.m_nType, e.type);
    EXPECT_EQ(r.m_nLineType, e.lineType);
    EXPECT_EQ(r.m_nLineThickness, v >= 379 ? e.thickness : 1);
    EXPECT_EQ(r.nGetLayer(), e.layer);
    EXPECT_EQ(r.m_bManual, e.manual != 0);
    EXPECT_TRUE(r.m_pntMarkOffset.bEqual(CGPoint(15, -20)));
    EXPECT_DOUBLE_EQ(r.m_dPlaneAngle, e.planeAngle);
    EXPECT_EQ(r.m_nChordPlane, e.chordPlane);
    EXPECT_DOUBLE_EQ(r.m_dDepth, e.depth);
    EXPECT_EQ(r.m_bFlip, e.flip != 0);
    // At 327 the second brace's 38 by 140 is never written, so it is expected at 22 by 95, the
    // board size vBraceSettings stores.
    if (v >= 332) {
      EXPECT_DOUBLE_EQ(r.m_dThickness, e.sectionThickness);
      EXPECT_DOUBLE_EQ(r.m_dWidth, e.sectionWidth);
    } else {
      // Older braces take the sections of the project's settings by type.
      EXPECT_DOUBLE_EQ(r.m_dThickness, 22);
      EXPECT_DOUBLE_EQ(r.m_dWidth, 95);
    }
    EXPECT_DOUBLE_EQ(r.m_dRotation, v >= 422 ? e.rotation : 0);
    EXPECT_EQ(r.m_bAutoRotation, v >= 422 ? e.autoRotation != 0 : true);
  }
  // The section belongs to both of its trusses and to its member.
  ASSERT_EQ(trusses.GetSize(), 3);
  std::vector<CRInfillSection*> sections;
  vGetInfillSections(trusses, sections);
  // Three trusses list this section, yet collecting over all of them must give it once.
  ASSERT_EQ(sections.size(), 1u);
  const CRInfillSection& sec = *sections[0];
  EXPECT_EQ(sec.m_pTruss, trusses.GetAt(0));
  EXPECT_EQ(sec.m_pTruss2, trusses.GetAt(1));
  ASSERT_EQ(sec.m_aMembers.GetSize(), 1);
  EXPECT_EQ(sec.m_aMembers[0], trusses.GetAt(2));
  EXPECT_TRUE(sec.bGetFromMiddle());
  EXPECT_DOUBLE_EQ(sec.dGetSpacing(), 620);
  EXPECT_DOUBLE_EQ(sec.dGetAtticSpacing(), 410);
  EXPECT_EQ(sec.nGetPostLayout(), 2);
  EXPECT_TRUE(sec.bGetSupportMembers());
  EXPECT_TRUE(sec.m_bLowSupport);
  EXPECT_FALSE(sec.m_bHighSupport);
  EXPECT_EQ(sec.m_aJoints.GetSize(), 3);
  EXPECT_TRUE(sec.m_bOpeningInfill);
  EXPECT_FALSE(sec.bNeedsRegeneration()) << "a section read counts as up to date";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(trusses.pGetTruss(i)->m_aInfill.GetSize(), 1) << i;
  const CRCassetteAr* pCassettes = doc.pGetCassetteAr();
  ASSERT_TRUE(pCassettes);
  // Cassettes are not stored before 386, so the function ends here for 327. Checks meant for both
  // versions belong above this point.
  if (v < 386) {
    EXPECT_EQ(pCassettes->GetSize(), 0);
    return;
  }
  ASSERT_EQ(pCassettes->GetSize(), 2);
  const CRCassette& k1 = *pCassettes->pGetCassette(0);
  EXPECT_EQ(k1.m_sName, CString("K1"));
  EXPECT_EQ(k1.m_nLineType, 3);
  EXPECT_EQ(k1.nGetLayer(), 2);
  EXPECT_EQ(k1.m_PrintColor.nGetColor(), RGB(0x10, 0x20, 0x30));
  ASSERT_EQ(k1.m_aPoints.GetSize(), 4);
  ASSERT_EQ(k1.m_aTrusses.GetSize(), 2);
  EXPECT_EQ(k1.m_aTrusses[1], trusses.GetAt(2));
  ASSERT_EQ(k1.m_aBraces.GetSize(), 1);
  // Compares pointers: stored position 1 must lead to the very brace in the document's list, not
  // to a copy.
  EXPECT_EQ(k1.m_aBraces[0], braces[1]);
  ASSERT_EQ(k1.m_aOffsets.GetSize(), 4);
  EXPECT_DOUBLE_EQ(k1.m_aOffsets[2], -25);
}

// The version stands in the file name, the argument, the builder and the check, and all four must
// agree.
TEST(BracingFixtures, CurrentVersion) {
  fixtures::vCheckFixture(
      "bracing_466.vgp", 466, [] { return BuildBracing(466); }, [](CVogDoc& doc) { ExpectBracing(doc, 466); });
}

// At 327 the writers' gates up to 282 are open and those from 332 on are shut, so this run covers
// the defaults that stand in for absent fields.
TEST(BracingFixtures, Version327) {
  fixtures::vCheckFixture(
      "bracing_327.vgp", 327, [] { return BuildBracing(327); }, [](CVogDoc& doc) { ExpectBracing(doc, 327); });
}

}  // namespace
