/*
 * Stores trusses to bytes in many file versions, loads them into other objects and compares values
 * or bytes, so that a change to the record layout shows up at the version it touches. Store and
 * Load handle the truss data of a document, StoreWith and LoadWith a single object or array, and
 * SaveDoc and LoadDoc go through the document's own Serialize. Some tests use one richly filled
 * document, others a few trusses set up for a single rule. Many checks come in pairs, on either
 * side of the version where a field begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "document/version_table.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "support/archive_io.h"
#include "truss/basic_truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// The trusses go into the document behind Doc(). A test that needs the filled document calls vFill
// first; the others add just the trusses their rule is about.
class TrussPersistenceTest : public TrussTest {
 protected:
  // Three trusses of two marks with values in most stored fields, a pair and
  // links between them.
  void vFill() {
    // With setting 254 on, quantities are kept per group of a mark. The first two trusses share
    // the mark A but stand in groups 1 and 2, so their quantities 5 and 7 can both come back. With
    // the setting off, one definition would give both the same quantity.
    Doc().vSetCommonShort(254, 1);
    CRTruss* a = Add(0, 2, "A", {0, 0}, {8000, 0});
    CRTruss* b = Add(0, 2, "A", {0, 600}, {8000, 600});
    CRTruss* c = Add(5, 3, "B", {0, 1200}, {4000, 1200, 0});
    a->m_nGroup = 1;
    a->m_nQuantity = 5;
    b->m_nGroup = 2;
    b->m_nQuantity = 7;
    c->m_nQuantity = 3;
    // All three trusses get the same values here. The two marked A share a definition, so a field
    // stored there could not bring back a different value for each of them.
    for (CRTruss* t : {a, b, c}) {
      t->m_nPlies = 2;
      t->m_dPlyThickness = 45;
      t->m_dHeight[0] = 2400;
      t->m_dHeight[1] = 2500;
      t->m_bHeightSet[1] = 0;
      t->m_dRefOffset = 12.5;
      t->m_dDepth = 300;
      t->m_sSortKey = "sort";
      t->m_bGirder = true;
      t->m_nSupportOption = 2;
      t->m_nEndSupport[0] = 5;
      t->m_nEndSupport[1] = 6;
      t->m_nOvh[1] = 3;
      t->m_dCeilHeight = 250;
      t->m_bCeilRelative = true;
      t->vSetLayer(4);
      t->m_pntMarkOffset = CGPoint(10, 20);
      t->m_nLadderCount = 3;
      t->m_bLadder = true;
      t->m_nStubSup[0] = 1;
      t->m_nOpeningSide = 2;
      t->m_bRoom = true;
      t->m_dRoomSize[0] = 1200;
      t->m_nAttic = 1;
      t->m_nUpliftMode = 1;
      t->m_bPlasterBoard = 1;
      t->m_dPlasterBoardLoad = 0.3;
      t->m_nTreat = 4;
      t->m_dTilt = 12;
      t->m_nRedPress = 1;
      t->m_dRedPress = 0.7;
      t->m_nSplice = 2;
      t->m_dPitchBC[1] = 7.5;
      t->m_sSystemTruss = "sys";
      t->m_nContext = 9;
      t->m_dIntJoist = 40;
      t->m_nSplicePin = 1;
      t->m_dOvhCut[0] = 150;
      t->m_nTypeCode = 152;
      t->m_bApproved = 1;
      t->m_sApprovedBy = "ab";
      t->m_sDesignedBy = "cd";
      t->m_nDormerCheek[1] = 2;
      t->m_dDormerDim[0] = 33;
      t->m_dPanelHeight = 2700;
      t->m_nNumTC = 2;
      t->m_bRotTC = true;
      t->m_nPanelLinkType[0] = 2;
      t->m_dPanelTolerance[0] = 4;
      t->m_nPanelCorner[1] = 3;
      t->m_nNumBC = 2;
      t->m_bTreatBC = true;
      t->m_dStudsOverlapSlopingTC = 8;
      t->m_dEndSupportA[0] = 90;
      // Zero is a telling value here: the gate case for this field expects a truss read from
      // version 457 not to have it, so it differs from what a new truss starts with. The false for
      // m_bLadderInput further down works the same way.
      t->m_nExtraOption = 0;
      t->m_aMetalMarkPnts.Add(CGPoint(1, 2));
      t->m_bOffsetChordSide = false;
      t->m_bTimeCases = true;
      t->m_nChamfer = 2;
      t->m_nListRef = 11;
      t->m_anValues.Add(42);
      t->m_bActLTSource = false;
      t->m_bPageFlag = 1;
      t->m_nHorWeb = 1;
      t->pGetSteelBeamPlate()->m_bUsed = true;
      t->pGetSteelBeamPlate()->m_dWidth = 120;
      t->pGetLoads()->m_RimJoist.dHeight = 300;
      t->pGetLoads()->m_Dormer.dSetback = 70;
      t->pGetLoads()->m_aCuts.push_back({100, 45, 1});
      t->pGetLoads()->m_PrintColor.vSetOwnColor(true);
      t->pGetLoads()->m_PrintColor.vSetColor(RGB(1, 2, 3));
      t->m_dSpan = 7800;
      t->m_dPitch[0] = 35;
      t->m_nFamily = 3;
      t->m_dHeelHeight[1] = 80;
      t->m_dSupWidth[0] = 95;
      t->m_bFrenchHeel[0] = 1;
      t->m_nFamilyOption = 2;
      t->m_nJoistHeight = 12;
      t->m_nDormerType[1] = -1;
      t->m_nJoistEnd[0] = 2;
      t->m_bJoistFlag[1] = true;
      t->m_nRafterEnd[0] = 0;
      t->m_sProdDate = "2011-06-01";
      t->m_bSameContext = false;
      t->m_bLadderInput = false;
      t->m_sProdText[3] = "text";
      t->m_nLoadCase = 2;
      t->m_dLadderWidth = 650;
    }
    // The link goes from the first truss to the third, which stands later in the array, so loading
    // has to restore a reference to a truss whose record comes after the one that names it.
    a->vLinkEnd(1, c, 2);
    a->m_nLinkUsed[1] = 1;
    b->m_nLinkUsed[0] = 2;
    a->pGetLoads()->m_bEndSupported[0] = true;
    a->pGetLoads()->m_pEndSupport[0] = b;
    // Both trusses hold the same pair object, and the project test compares their pairs after
    // loading.
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = a;
    pPair->m_pSecond = b;
    pPair->m_dR[1] = 250;
    a->vSetPair(pPair);
    b->m_pPair = pPair;
  }
};

TEST_F(TrussPersistenceTest, EveryVersionReadsBackWhatItWrote) {
  vFill();
  // The versions behind the save keys 0 to 12. Just for these must the first file and the one
  // saved after loading agree byte for byte.
  std::vector<int> saveable;
  for (int nKey = 0; nKey <= 12; ++nKey) saveable.push_back(nGetFileVersion(nKey));
  for (short v = kOldestFileVersion; v <= kCurrentFileVersion; ++v) {
    const Bytes first = Store(Doc(), v);
    std::unique_ptr<CVogDoc> pLoaded;
    ASSERT_NO_THROW(pLoaded = Load(v, first)) << "file version " << v;
    ASSERT_EQ(pLoaded->pGetTrussAr()->GetSize(), 3) << v;
    const Bytes second = Store(*pLoaded, v);
    // A file written in a version the program saves reads back unchanged; in
    // every version a truss section read and saved again stays byte for byte.
    if (std::find(saveable.begin(), saveable.end(), v) != saveable.end())
      EXPECT_EQ(first, second) << "file version " << v;
    // The comparison starts from the second file because the first load may settle values that an
    // older layout cannot hold. After that one pass, another load and save must change nothing.
    EXPECT_EQ(second, Store(*Load(v, second), v)) << "file version " << v;
  }
}

// A field with the file version from which the placed or definition record holds it.
struct GateCase {
  const char* name;
  // Each case runs at nGate - 1 and at nGate, so a gate moved by a single version in either
  // direction fails.
  int nGate;
  std::function<void(CRTruss&)> set;
  // Must be false for a truss on which set has not run, or the check one version below the gate
  // could not pass.
  std::function<bool(const CRTruss&)> kept;
};

// A placed truss of file version 139, byte by byte: the last field of that
// version's record is the free text that names the truss's group.
Bytes GroupedTrussRecord139(bool bWithGroup) {
  Bytes b;
  // Low byte first, two bytes in all: 2 becomes 02 00, and -1, used for no linked truss, becomes
  // FF FF.
  const auto s16 = [&](int n) {
    b.push_back(static_cast<BYTE>(n & 0xFF));
    b.push_back(static_cast<BYTE>((n >> 8) & 0xFF));
  };
  const auto real = [&](double d) {
    BYTE raw[8];
    std::memcpy(raw, &d, 8);
    b.insert(b.end(), raw, raw + 8);
  };
  // One length byte, then the characters without a closing zero: T1 takes three bytes, 02 and the
  // two letters. The single length byte suits only short texts.
  const auto text = [&](const char* psz) {
    b.push_back(static_cast<BYTE>(std::strlen(psz)));
    b.insert(b.end(), psz, psz + std::strlen(psz));
  };
  s16(1);      // reference line
  s16(2);      // plies
  text("T1");  // mark
  s16(0);      // mark anchor
  s16(0);      // mark side
  real(2.5);   // mark text height
  // Each pass writes one end as 29 bytes: three reals, one flag byte and two 16-bit numbers. The
  // ends differ only in x, 0 and 4000.
  for (const double x : {0.0, 4000.0}) {
    real(x);  // end point: x, z, y
    real(0);
    real(0);
    b.push_back(0);  // not linked
    s16(0);          // link type
    s16(-1);         // linked truss: none
  }
  real(2400);  // height at end 0, set
  b.push_back(1);
  real(2500);  // height at end 1, not set
  b.push_back(0);
  real(0);                        // reference offset (from 128)
  real(0);                        // depth (from 132)
  s16(0);                         // outline points (from 136)
  // Without the group the bytes form a version 138 record. The fields before it began at 136 or
  // earlier, so the two layouts differ only by this text, six bytes for North.
  if (bWithGroup) text("North");  // group name (from 139)
  return b;
}

TEST_F(TrussPersistenceTest, TheGroupNameStandsAtTheEndOfAVersion139Record) {
  // Read: the whole record, with the group last.
  CRTruss read(&Doc(), CRTrussKind(0, 0));
  // Starts at a value other than 0, so the check for 0 cannot pass unless the lambda has run and
  // set it.
  ULONGLONG nLeft = 99;
  LoadWith(Doc(), 139, GroupedTrussRecord139(true), [&](CArchive& ar) {
    read.Serialize(ar);
    // Asked while the archive is still open. Nothing left over means the reader took the whole
    // record, group included, and did not stop short of a field.
    nLeft = ar.GetRemaining();
  });
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(read.m_sMark, "T1");
  EXPECT_EQ(read.m_nPlies, 2);
  EXPECT_DOUBLE_EQ(read.m_pntEnd[1].x, 4000.0);
  EXPECT_EQ(read.sGetGroup(), "North");
  // Written: the same bytes.
  EXPECT_EQ(StoreWith(Doc(), 139, [&](CArchive& ar) { read.Serialize(ar); }), GroupedTrussRecord139(true));
  // A copy is in the same group.
  std::unique_ptr<CRObject> pCopy(read.pCopy(nullptr, nullptr, nullptr));
  EXPECT_EQ(static_cast<CRTruss*>(pCopy.get())->sGetGroup(), "North");
  // One version earlier the record has no group: an old file still reads, ungrouped.
  CRTruss old(&Doc(), CRTrussKind(0, 0));
  LoadWith(Doc(), 138, GroupedTrussRecord139(false), [&](CArchive& ar) {
    old.Serialize(ar);
    nLeft = ar.GetRemaining();
  });
  EXPECT_EQ(nLeft, 0u);
  EXPECT_EQ(old.m_sMark, "T1");
  EXPECT_TRUE(old.sGetGroup().IsEmpty());
  // The truss now has a group, yet a version 138 record has no place for it: the stored bytes must
  // equal the record without one.
  old.vSetGroup("South");
  EXPECT_EQ(StoreWith(Doc(), 138, [&](CArchive& ar) { old.Serialize(ar); }), GroupedTrussRecord139(false));
}

TEST_F(TrussPersistenceTest, FieldsTravelFromTheirVersionOn) {
  const GateCase cases[] = {
      {"sort key", 139, [](CRTruss& t) { t.m_sSortKey = "k"; }, [](const CRTruss& t) { return t.m_sSortKey == "k"; }},
      {"girder", 152, [](CRTruss& t) { t.m_bGirder = true; }, [](const CRTruss& t) { return t.m_bGirder; }},
      {"design name", 190, [](CRTruss& t) { t.m_sDesignName = "D"; },
       [](const CRTruss& t) { return t.m_sDesignName == "D"; }},
      {"uplift", 233, [](CRTruss& t) { t.m_nUpliftMode = 1; }, [](const CRTruss& t) { return t.m_nUpliftMode == 1; }},
      {"id", 277, [](CRTruss& t) { t.m_nId = 777; }, [](const CRTruss& t) { return t.m_nId == 777; }},
      {"splice pin", 310, [](CRTruss& t) { t.m_nSplicePin = 4; }, [](const CRTruss& t) { return t.m_nSplicePin == 4; }},
      {"group", 355, [](CRTruss& t) { t.m_nGroup = 3; }, [](const CRTruss& t) { return t.m_nGroup == 3; }},
      {"designed by", 368, [](CRTruss& t) { t.m_sDesignedBy = "x"; },
       [](const CRTruss& t) { return t.m_sDesignedBy == "x"; }},
      {"chamfer value", 389, [](CRTruss& t) { t.m_nChamfer = 5; }, [](const CRTruss& t) { return t.m_nChamfer == 5; }},
      {"steel beam plate", 418, [](CRTruss& t) { t.pGetSteelBeamPlate()->m_dHeight = 77; },
       [](const CRTruss& t) { return t.pGetSteelBeamPlate()->m_dHeight == 77; }},
      {"bottom chords", 425, [](CRTruss& t) { t.m_nNumBC = 3; }, [](const CRTruss& t) { return t.m_nNumBC == 3; }},
      {"extra option", 458, [](CRTruss& t) { t.m_nExtraOption = 0; },
       [](const CRTruss& t) { return t.m_nExtraOption == 0; }},
      {"rim joist", 463, [](CRTruss& t) { t.pGetLoads()->m_RimJoist.dSpacing = 450; },
       [](const CRTruss& t) { return t.pGetLoads()->m_RimJoist.dSpacing == 450; }},
      {"family (definition)", 246, [](CRTruss& t) { t.m_nFamily = 6; },
       [](const CRTruss& t) { return t.m_nFamily == 6; }},
      {"quantity (definition)", 250, [](CRTruss& t) { t.m_nQuantity = 9; },
       [](const CRTruss& t) { return t.m_nQuantity == 9; }},
      {"ladder input (definition)", 402, [](CRTruss& t) { t.m_bLadderInput = false; },
       [](const CRTruss& t) { return !t.m_bLadderInput; }},
      {"production date (definition)", 411, [](CRTruss& t) { t.m_sProdDate = "d"; },
       [](const CRTruss& t) { return t.m_sProdDate == "d"; }},
  };
  for (const GateCase& c : cases) {
    // For the girder, gate 152, this gives 151, where the flag must be lost, and 152, where it
    // must come back.
    for (const int v : {c.nGate - 1, c.nGate}) {
      // A new document and truss for each version keep the value set by one case from reaching the
      // next.
      CVogDoc doc;
      CRTruss* p = new CRTruss(&doc, CRTrussKind(0, 0));
      p->iSetMark("M");
      c.set(*p);
      doc.pGetTrussAr()->Add(p);
      const auto pLoaded = Load(static_cast<short>(v), Store(doc, static_cast<short>(v)));
      EXPECT_EQ(c.kept(*pLoaded->pGetTrussAr()->pGetTruss(0)), v >= c.nGate) << c.name << " at " << v;
    }
  }
}

TEST_F(TrussPersistenceTest, QuantitiesTravelByGroupOrByDefinition) {
  CRTruss* a = Add(0, 0, "A");
  CRTruss* b = Add(0, 0, "a");
  CRTruss* c = Add(0, 0, "A");
  a->m_nQuantity = 5;
  b->m_nQuantity = 6;
  c->m_nGroup = 2;
  c->m_nQuantity = 7;
  struct Case {
    short nSetting254;
    int expected[3];
  };
  // Marks differing in case have definitions of their own; with setting 254
  // on, the group record of a mark is found without regard to case.
  for (const Case& k : {Case{1, {5, 5, 7}}, Case{0, {5, 6, 5}}}) {
    // With the setting on, marks A and a in group 0 share one record and both read 5, while the
    // truss in group 2 keeps 7. With it off, a has its own definition and keeps 6, and the third
    // truss takes the 5 of A in place of its 7.
    Doc().vSetCommonShort(254, k.nSetting254);
    const auto pLoaded = Load(466, Store(Doc(), 466));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(pLoaded->pGetTrussAr()->pGetTruss(i)->m_nQuantity, k.expected[i]) << k.nSetting254 << " " << i;
  }
}

TEST_F(TrussPersistenceTest, OldReleasesGetTheirOwnKindsAndTilts) {
  CRTruss* pTilted = Add(4, 1, "T");
  CRTruss* pMono = Add(3, 0, "M");
  pMono->m_dTilt = 10;
  // Sub-type 1 of the first truss is read back as 0 from version 434 and as 1 from 435.
  for (const short v : {434, 435}) {
    const auto pLoaded = Load(v, Store(Doc(), v));
    EXPECT_EQ(pLoaded->pGetTrussAr()->pGetTruss(0)->m_nSubType, v <= 434 ? 0 : 1) << v;
  }
  for (const short v : {312, 327}) {
    const auto pLoaded = Load(v, Store(Doc(), v));
    EXPECT_DOUBLE_EQ(pLoaded->pGetTrussAr()->pGetTruss(1)->m_dTilt, 10) << v;
  }
  (void)pTilted;
}

TEST_F(TrussPersistenceTest, ACutRecordEndsInTheArchiveError) {
  Add(0, 1, "A");
  // The link puts a reference to another truss into the data, so that some of the cuts fall in and
  // around it.
  Add(0, 1, "B")->vLinkEnd(0, Trusses().pGetTruss(0), 2);
  for (const short v : {262, 466}) {
    const Bytes bytes = Store(Doc(), v);
    // Runs from an empty file up to one byte short of the whole; the full length is left out
    // because it loads. Each cut must throw, so a reader that swallows the end of the data or
    // takes defaults for it fails here.
    for (size_t n = 0; n < bytes.size(); ++n) {
      const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
      EXPECT_THROW(Load(v, cut), CArchiveException) << "version " << v << ", " << n << " bytes";
    }
  }
}

Bytes SaveDoc(CVogDoc& doc, int nKey) {
  // The key selects the file version of the save and stays set in the document afterwards.
  doc.m_pData->m_nSaveVersionKey = nKey;
  CMemFile out;
  {
    CArchive ar(&out, CArchive::store);
    doc.Serialize(ar);
    // Closing writes out what the archive still buffers. It has to happen before Detach takes the
    // bytes from the file, or the end of the document could be lost.
    ar.Close();
  }
  return out.Detach();
}

// Hands back the document even when reading it failed; callers ask bLastSerializeFailed to tell
// the difference.
std::unique_ptr<CVogDoc> LoadDoc(const Bytes& bytes) {
  auto pDoc = std::make_unique<CVogDoc>();
  CMemFile in(bytes);
  CArchive ar(&in, CArchive::load);
  pDoc->Serialize(ar);
  return pDoc;
}

// Through the document's own loader: a project with trusses opens in every
// saveable version, and saved again it stays as it was.
TEST_F(TrussPersistenceTest, ProjectsWithTrussesOpenAndSaveAgainUnchanged) {
  vFill();
  for (int nKey = 0; nKey <= 12; ++nKey) {
    const auto pFirst = LoadDoc(SaveDoc(Doc(), nKey));
    ASSERT_FALSE(pFirst->bLastSerializeFailed()) << nKey;
    ASSERT_EQ(pFirst->pGetTrussAr()->GetSize(), 3) << nKey;
    EXPECT_EQ(pFirst->pGetTrussAr()->pGetTruss(0)->pGetPair(), pFirst->pGetTrussAr()->pGetTruss(1)->pGetPair());
    // The first save is not compared, since an older version may drop values on the way. The
    // second and third saves must be identical.
    const Bytes second = SaveDoc(*pFirst, nKey);
    EXPECT_EQ(second, SaveDoc(*LoadDoc(second), nKey)) << "key " << nKey;
  }
}

TEST_F(TrussPersistenceTest, ACutProjectFileIsReportedAndLeavesNoEmptyPlaces) {
  vFill();
  const Bytes bytes = SaveDoc(Doc(), 0);
  CRScriptedMessages messages;
  // The answer is queued before the load because the message about the cut file comes up during
  // it.
  messages.vQueueAnswer(IDOK);
  const auto pDoc = LoadDoc(Bytes(bytes.begin(), bytes.end() - 200));
  EXPECT_TRUE(pDoc->bLastSerializeFailed());
  // How many trusses survive the cut is left open; the rule is that no entry in the array is null.
  for (CObject* p : *pDoc->pGetTrussAr()) EXPECT_NE(p, nullptr);
}

TEST_F(TrussPersistenceTest, BasicTrussesKeepCountsOverrideAndGroups) {
  auto* p = new CRBasicTruss(&Doc(), CRTrussKind(0, 0));
  p->iSetMark("L");
  p->m_nCount = 4;
  // Zero has to count as a set override, apart from -1 for none: nGetCount then gives 0 and not
  // the 4 in m_nCount.
  p->vSetCountOverride(0);
  p->vSetGroupCount(2, 6);
  Doc().pGetBasicTrussAr()->Add(p);
  EXPECT_EQ(p->nGetCount(), 0) << "0 is a set override";
  // Version 272 lies below both gates, 273 for the override and 355 for the group counts, so it
  // brings back -1 and 0. Version 466 lies above both and brings back 0 and 6. The plain count of
  // 4 survives in both.
  for (const short v : {272, 466}) {
    const Bytes bytes = StoreWith(Doc(), v, [&](CArchive& ar) { Doc().pGetBasicTrussAr()->Serialize(ar); });
    CVogDoc doc;
    LoadWith(doc, v, bytes, [&](CArchive& ar) { doc.pGetBasicTrussAr()->Serialize(ar); });
    // The cast also checks that loading made a CRBasicTruss again and not some other kind of
    // truss.
    auto* q = dynamic_cast<CRBasicTruss*>(doc.pGetBasicTrussAr()->pGetTruss(0));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_nCount, 4);
    EXPECT_EQ(q->nGetCountOverride(), v >= 273 ? 0 : -1);
    EXPECT_EQ(q->nGetGroupCount(2), v >= 355 ? 6 : 0);
  }
}

}  // namespace
}  // namespace trusstest
