// Defaults, setters, design-file values, pairs and basic trusses, the grid
// printout layout and ladders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/archive_io.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/code_data.h"
#include "truss/ladder.h"
#include "truss/plm_layout.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss_fixture.h"
#include "util/log.h"

namespace trusstest {
namespace {

// Adds nothing of its own: Doc(), Add() and Trusses() come from TrussTest, and the derivation only
// gives these tests a suite name.
class TrussValuesTest : public TrussTest {};

TEST_F(TrussValuesTest, DefaultsWithoutAndWithADocument) {
  // The settings go into the document before any truss is built, because the expectations read the
  // fields straight after construction. The five doubles all differ, so a field filled from the
  // wrong one of them shows up.
  Doc().vSetCommonShort(205, 4);
  Doc().vSetCommonDouble(8, 2600);
  Doc().vSetCommonDouble(9, 1200);
  Doc().vSetCommonDouble(27, 350);
  Doc().vSetCommonShort(0, 2);
  Doc().vSetCommonShort(10, 2);
  Doc().vSetCommonShort(162, 1);
  Doc().vSetCommonDouble(88, 2400);
  Doc().vSetCommonShort(257, 3);
  Doc().vSetCommonDouble(137, 70);

  const CRTruss plain(&Doc(), CRTrussKind(0, 0));
  EXPECT_EQ(plain.m_nBuildingType, 4);
  EXPECT_EQ(plain.m_dHeight[0], 2600);
  EXPECT_EQ(plain.m_dCC, 1200);
  EXPECT_EQ(plain.m_nMarkAnchor, 2);
  EXPECT_EQ(plain.m_nUpliftMode, 1);
  EXPECT_EQ(plain.m_dEndSupportA[1], 70);
  EXPECT_EQ(plain.m_nRefLine, 1);

  // The kind outranks the project here: the spacing is 1000 although the document holds 1200, and
  // the reference side is 0 where kind 0/0 gets 1. The depth of 350 does come from the document.
  const CRTruss lean(&Doc(), CRTrussKind(4, 0));
  EXPECT_EQ(lean.m_nRefLine, 0);
  EXPECT_EQ(lean.m_dTilt, 90);
  EXPECT_EQ(lean.m_dCC, 1000);
  EXPECT_EQ(lean.m_dDepth, 350);

  const CRTruss panel(&Doc(), CRTrussKind(9, 0));
  EXPECT_EQ(panel.m_dPanelHeight, 2400);
  EXPECT_EQ(panel.m_nNumTC, 3);
  EXPECT_EQ(panel.m_nMarkAnchor, 1) << "main 9 / sub 0 labels in the middle";
  const CRTruss panel1(&Doc(), CRTrussKind(9, 1));
  EXPECT_EQ(panel1.m_nNumTC, 1) << "main 9 / sub 1 ignores the project's panel settings";
}

// The default constructor gets no document, so these values cannot depend on project settings.
TEST(TrussWithoutDocument, TakesTheDocumentLessDefaults) {
  const CRTruss t;
  EXPECT_EQ(t.m_nBuildingType, -1);
  EXPECT_EQ(t.m_dPanelHeight, 1000);
  EXPECT_EQ(t.m_dHorSpacing[0], 800);
  EXPECT_EQ(t.m_dHorSpacing[1], 800);
  EXPECT_EQ(t.m_nQuantity, -1);
}

TEST_F(TrussValuesTest, CopyKeepsTheCopysOwnId) {
  CRTruss* a = Add(0, 1, "A");
  a->m_dSpan = 7200;
  a->m_nPlies = 3;
  a->m_bGirder = true;
  a->pGetSteelBeamPlate()->m_dWidth = 140;
  // The caller owns the object pCopy returns, hence the unique_ptr. The cast then checks that a
  // whole CRTruss came back behind the base pointer.
  std::unique_ptr<CRObject> pCopy(a->pCopy(nullptr, nullptr, nullptr));
  auto* b = dynamic_cast<CRTruss*>(pCopy.get());
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b->m_nId, a->m_nId);
  EXPECT_EQ(b->m_sMark, "A");
  EXPECT_EQ(b->m_dSpan, 7200);
  EXPECT_EQ(b->m_nPlies, 3);
  EXPECT_TRUE(b->m_bGirder);
  EXPECT_EQ(b->pGetSteelBeamPlate()->m_dWidth, 140);
  EXPECT_EQ(b->m_pntEnd[1].x, a->m_pntEnd[1].x);
}

// Setters reset a design status of 2 or more to 1, but only beyond their tolerance.
TEST_F(TrussValuesTest, SettersResetTheDesignStatusOnlyBeyondTheirTolerance) {
  // The setters take different arguments, so each row wraps its call in a function and one loop
  // can run them all.
  struct Case {
    const char* name;
    std::function<void(CRTruss&)> set;
    bool resets;
  };
  // The rows bracket each tolerance: for the thickness it lies between 0.005 and 0.02, for the
  // wind values between 0.05 and 0.2. The row that sets 1 ply counts as no change only because a
  // new truss has 1 ply.
  const Case cases[] = {
      {"plies changed, reset asked", [](CRTruss& t) { t.vSetPlies(2, true); }, true},
      {"plies changed, no reset asked", [](CRTruss& t) { t.vSetPlies(2, false); }, false},
      {"plies the same", [](CRTruss& t) { t.vSetPlies(1, true); }, false},
      {"thickness by 0.005", [](CRTruss& t) { t.vSetPlyThickness(45.005, true); }, false},
      {"thickness by 0.02", [](CRTruss& t) { t.vSetPlyThickness(45.02, true); }, true},
      {"inside wind by 0.05", [](CRTruss& t) { t.vSetDesignReal(0, t.dGetDesignReal(0) + 0.05); }, false},
      {"inside wind by 0.2", [](CRTruss& t) { t.vSetDesignReal(1, t.dGetDesignReal(1) + 0.2); }, true},
  };
  for (const Case& c : cases) {
    // A new truss for each row, so a status reset by one setter cannot hide what the next one
    // does. From 45, a thickness of 45.005 keeps status 3 and 45.02 brings it down to 1.
    CRTruss t(&Doc(), CRTrussKind(0, 0));
    t.m_dPlyThickness = 45;
    t.m_nDesignStatus = 3;
    c.set(t);
    EXPECT_EQ(t.m_nDesignStatus, c.resets ? 1 : 3) << c.name;
  }
  CRTruss low(&Doc(), CRTrussKind(0, 0));
  low.m_nDesignStatus = 1;
  low.vSetPlies(4, true);
  EXPECT_EQ(low.m_nDesignStatus, 1) << "status 1 is left alone";
}

TEST_F(TrussValuesTest, SmallAccessorRules) {
  CRTruss t(&Doc(), CRTrussKind(0, 0));
  t.vSetChamfer(false);
  EXPECT_EQ(t.m_nChamfer, -1);
  // Written straight into the field, so that the second vSetChamfer(false) meets a truss whose
  // chamfer is already off.
  t.m_nChamfer = 7;
  t.vSetChamfer(false);
  EXPECT_EQ(t.m_nChamfer, 7) << "only the first switch-off clears the value";
  // Mode 2 is not stored as given: after setting 1 and then 2 the getter still answers 1.
  t.vSetUpliftMode(1);
  t.vSetUpliftMode(2);
  EXPECT_EQ(t.nGetUpliftMode(), 1);
  CRTruss source(&Doc(), CRTrussKind(0, 4));
  source.vSetActLTSource(true);
  EXPECT_FALSE(source.bGetActLTSource()) << "main 0 / sub 4 never gives load";
  // The field holds a code and not a length: code 12 reads back as 210 mm.
  t.m_nJoistHeight = 12;
  EXPECT_EQ(t.nGetJoistHeightMm(), 210);
  // The two conversions run in opposite directions, and in both samples the code is the end plus
  // 2: code 4 gives end 2, end 3 gives code 5.
  EXPECT_EQ(nJoistEndFromCode(4), 2);
  EXPECT_EQ(nJoistCodeFromEnd(3), 5);
}

// A truss is free of transfers only when no load reaches it and it hands
// none to another truss of the list, automatic or manual.
TEST_F(TrussValuesTest, TransferFreeLooksAtBothDirections) {
  // The trusses live on the stack and the array only points to them; a CObArray does not delete
  // its elements.
  CRTruss a(&Doc(), CRTrussKind(0, 0)), b(&Doc(), CRTrussKind(0, 0)), c(&Doc(), CRTrussKind(0, 0));
  CObArray all;
  for (CRTruss* t : {&a, &b, &c}) all.Add(t);
  struct CCase {
    const char* what;
    std::function<void()> arrange;
    bool bAFree, bBFree, bCFree;
  };
  // Each record is stored on the receiver a alone. That the giver also stops being free shows that
  // bIsTransferFree has to look through the incoming records of the other trusses in the list.
  const CCase cases[] = {
      {"no transfers", [] {}, true, true, true},
      {"b's automatic load onto a", [&] { a.pGetLoads()->m_aIncoming.emplace_back(1, &b, CGPoint()); }, false, false,
       true},
      {"c's manual load onto a", [&] { a.pGetLoads()->m_aManualIn.emplace_back(0, &c, CGPoint()); }, false, true,
       false},
      {"an incoming record without a source", [&] { a.pGetLoads()->m_aIncoming.emplace_back(0, nullptr, CGPoint()); },
       true, true, true},
  };
  for (const CCase& k : cases) {
    // The rows share the three trusses, so the records of one row must be gone before the next.
    // The last row depends on it: it expects a and c to be free again after c's manual load onto
    // a.
    for (CRTruss* t : {&a, &b, &c}) t->pGetLoads()->vClearAutomatic();
    k.arrange();
    EXPECT_EQ(a.bIsTransferFree(all), k.bAFree) << k.what;
    EXPECT_EQ(b.bIsTransferFree(all), k.bBFree) << k.what;
    EXPECT_EQ(c.bIsTransferFree(all), k.bCFree) << k.what;
  }
  // A source outside the list is not looked for.
  a.pGetLoads()->m_aIncoming.emplace_back(1, &b, CGPoint());
  CObArray onlyB;
  onlyB.Add(&b);
  EXPECT_TRUE(c.bIsTransferFree(onlyB));
  EXPECT_TRUE(b.bIsTransferFree(onlyB)) << "the receiver a is not in the list";
  // Drops the record that names b while b still exists: locals are destroyed in reverse order, so
  // b goes before a.
  a.pGetLoads()->vClearAutomatic();
}

// A page editing several plates or design-code records passes these getters
// and the setter as member pointers, as here.
TEST(SteelBeamPlateAccessors, ReadAndSetThroughMemberPointers) {
  // A member pointer accepts only a function of exactly this signature, so changing a getter's
  // return type or its const stops this test from compiling.
  bool (CRSteelBeamPlate::*pfnUsed)() const = &CRSteelBeamPlate::bIsUsed;
  int (CRSteelBeamPlate::*pfnType)() const = &CRSteelBeamPlate::nGetType;
  double (CRSteelBeamPlate::*pfnStored)() const = &CRSteelBeamPlate::dGetStoredOffset;
  void (CRSteelBeamPlate::*pfnSetOffset)(double) = &CRSteelBeamPlate::vSetOffset;

  CRSteelBeamPlate plate;
  EXPECT_FALSE((plate.*pfnUsed)());
  EXPECT_EQ((plate.*pfnType)(), 1);
  EXPECT_EQ((plate.*pfnStored)(), 0.0);

  // A snapshot to compare with, showing that vSetOffset changes the offset and leaves the other
  // fields alone.
  const CRSteelBeamPlate before = plate;
  (plate.*pfnSetOffset)(-5.25);
  EXPECT_EQ((plate.*pfnStored)(), -5.25);
  EXPECT_EQ(plate.m_bUsed, before.m_bUsed);
  EXPECT_EQ(plate.m_nPosition, before.m_nPosition);
  EXPECT_EQ(plate.m_dHeight, before.m_dHeight);
  EXPECT_EQ(plate.m_dWidth, before.m_dWidth);

  // The stored offset stays as entered; only the signed one turns with type 2.
  const struct {
    int nType;
    double dSigned;
  } cases[] = {{0, 7.5}, {1, 7.5}, {2, -7.5}};
  // One plate serves all rows, so each row sets both the position and the used flag before it
  // reads. With position 2 the stored 7.5 comes out of dGetOffset as -7.5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nType);
    plate.m_nPosition = c.nType;
    plate.m_bUsed = true;
    (plate.*pfnSetOffset)(7.5);
    EXPECT_TRUE((plate.*pfnUsed)());
    EXPECT_EQ((plate.*pfnType)(), c.nType);
    EXPECT_EQ((plate.*pfnStored)(), 7.5);
    EXPECT_EQ(plate.dGetOffset(), c.dSigned);
  }
}

TEST(CodeDataAccessors, SecondChoiceThroughAMemberPointer) {
  int (CRCodeData::*pfnChoice)() const = &CRCodeData::nGetChoiceB;
  CRCodeData data;
  // The two choices differ, so a getter that returned the first one would give 3 and fail.
  data.nChoiceA = 3;
  data.nChoiceB = 9;
  EXPECT_EQ((data.*pfnChoice)(), 9);
}

// ---------------------------------------------------------------- design file

class DesignFileTest : public TrussTest {
 protected:
  // The project folder becomes the temporary folder, so a truss with the design name D1 finds the
  // file Kbi() writes. The log goes to a file there, where Log() can read it back.
  DesignFileTest() {
    Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_log.m_nLogLevel = kLogLevelLow;
    m_log.m_nLogTarget = kLogTargetFile;
    m_log.m_sLogFile = CString((m_folder / "log.txt").c_str());
    vSetMainFrameLog(&m_log);
  }
  // The log settings are a member of this fixture. The destructor body runs before members are
  // destroyed, so the global pointer is cleared while m_log still exists.
  ~DesignFileTest() override { vSetMainFrameLog(nullptr); }

  void Kbi(const std::string& text) { m_folder.Write("D1.kbi", text); }
  // Gives the whole log as one string, or an empty string when no log file could be opened.
  std::string Log() const {
    std::ifstream in(m_folder / "log.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  CTempFolder m_folder;
  CRLogSettings m_log;
};

TEST_F(DesignFileTest, StatusAndValuesFromTheExchangeFile) {
  // The file must exist before the truss is added: the status is expected right after Add, with no
  // read call in between.
  Kbi("[Result]\nStatus=2\nFail=4\n[Geo_Kbw]\nOrigin=3\nSpan=7.20 m\nPlate_no=1\n[Price]\nWeight=81.5\n");
  CRTruss* t = Add(8, 0, "D1");
  EXPECT_EQ(t->m_nDesignStatus, 3) << "the file's status plus 1";
  t->vReadOrigin(&Doc());
  EXPECT_EQ(t->m_nOrigin, 3);
  EXPECT_EQ(t->sGetSpan(), "7.20 m");
  EXPECT_TRUE(t->bHasCheckValue());
  EXPECT_DOUBLE_EQ(t->dGetWeight(), 81.5);
  // The 9s are values the call must overwrite, so the test also proves that a flag that is not set
  // is written as 0.
  int f[3] = {9, 9, 9};
  t->vGetFailFlags(&Doc(), &f[0], &f[1], &f[2]);
  EXPECT_EQ(f[0], 0);
  EXPECT_EQ(f[1], 0);
  EXPECT_EQ(f[2], 1);
  // The reset acts on the truss and on the file. Reading again gives 0 plus 1, which is 1; had the
  // file kept its 2, the status would return to 3.
  t->vResetDesignStatus();
  EXPECT_EQ(t->m_nDesignStatus, 1);
  EXPECT_EQ(t->iReadDesignStatus(&Doc()), 0) << "the file exists";
  EXPECT_EQ(t->m_nDesignStatus, 1) << "the reset wrote 0 to the file";
}

TEST_F(DesignFileTest, MissingOrDamagedFilesLeaveTheTrussAndSayWhy) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no file
    short expectedStatus;
    const char* logged;
  };
  const Case cases[] = {
      // A file that holds no readable status holds no valid design: status 1.
      {"missing file", nullptr, 0, ""},
      {"bad number", "[Result]\nStatus=two\n[Geo_Kbw]\nOrigin=x1\n", 1, "is not a whole number"},
      {"cut in the middle", "[Result]\nStat", 1, ""},
      {"binary rubbish", "\x01\x02[\xff\xfe]=\n=\n", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is shared by the rows, so the file of the row before must go, or the missing-file
    // row could find one. Removing a file that is not there is no error.
    std::filesystem::remove(m_folder / "D1.kbi");
    if (c.text) Kbi(c.text);
    // Added under another name and pointed at D1 afterwards, so that status 5 and origin 7 are in
    // place before the two reads. None of the files contains either number.
    CRTruss* t = Add(0, 0, "X");
    t->m_sDesignName = "D1";
    t->m_nDesignStatus = 5;
    t->m_nOrigin = 7;
    t->iReadDesignStatus(&Doc());
    EXPECT_EQ(t->m_nDesignStatus, c.expectedStatus);
    t->vReadOrigin(&Doc());
    // An origin that cannot be read as a number, or a missing file, keeps the old 7. A file that
    // exists but has no such key gives 0.
    EXPECT_EQ(t->m_nOrigin,
              std::string(c.name) == "cut in the middle" || std::string(c.name) == "binary rubbish" ? 0 : 7);
    if (*c.logged) EXPECT_NE(Log().find(c.logged), std::string::npos) << Log();
  }
  // Only D1.kbi is removed between the rows, not the log, so messages from the loop can still be
  // looked up here.
  EXPECT_NE(Log().find("is missing"), std::string::npos);
}

TEST_F(DesignFileTest, DesignNamesNeverLeaveTheProjectFolder) {
  CRTruss* t = Add(0, 0, "ok");
  // A separator anywhere in the name makes the path empty, and callers have to expect that. The
  // backslash is refused too, although it is an ordinary file name character on POSIX systems.
  for (const char* name : {"../x", "a/b", "a\\b"}) {
    t->m_sDesignName = name;
    EXPECT_TRUE(t->sGetKbiPath(&Doc()).IsEmpty()) << name;
  }
}

// ---------------------------------------------------------------- pairs and basic trusses

TEST_F(TrussValuesTest, PairsTieTwoTrussesAndDeleteTogether) {
  CRTruss* a = Add(0, 0, "A");
  CRTruss* b = Add(0, 0, "B");
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = a;
  pPair->m_pSecond = b;
  pPair->vSetCode(2);
  EXPECT_EQ(pPair->nGetCode(), 0) << "codes other than 0 and 1 store 0";
  pPair->m_dR[0] = 100;
  pPair->m_dR[1] = 250;
  pPair->m_dR[2] = 30;
  // vSetPair hands the pair to its first truss, which owns it. The second truss only gets the bare
  // pointer, so the pair has one owner.
  a->vSetPair(pPair);
  b->m_pPair = pPair;
  // Seen from the second truss the first two sizes change places: 100 and 250 are written as
  // 250.00,100.00, while 30 stays third. The leading 2 or 1 tells which truss of the pair is
  // asking.
  EXPECT_EQ(CRTrussPair::sGetPairText(*b), "2,1,250.00,100.00,30.00");
  EXPECT_EQ(CRTrussPair::sGetPairText(*a).Left(1), "1");
  EXPECT_FALSE(b->bCanDelete());
  EXPECT_EQ(b->nDelete(&Doc()), 0) << "the second truss goes only with the first";
  EXPECT_EQ(Trusses().GetSize(), 2);
  // Deleting the first truss takes the second along. The result is 1 although two trusses leave
  // the list, so it is not a count of them.
  EXPECT_EQ(a->nDelete(&Doc()), 1);
  EXPECT_EQ(Trusses().GetSize(), 0);
}

TEST(TrussPairAgreementTest, PairsAgreeWithTheFirstOnTheCodeExactlyAndOnSizesWithinHalfAUnit) {
  CRTrussPair a;
  CRTrussPair b;
  a.m_nCode = 1;
  b.m_nCode = 1;
  for (int i = 0; i < 4; ++i) a.m_dR[i] = b.m_dR[i] = 100 * (i + 1);
  a.m_dHeight = b.m_dHeight = 2400;
  CObArray pairs;
  pairs.Add(&a);
  pairs.Add(&b);
  struct Case {
    const char* pszWhat;
    std::function<void(CRTrussPair&)> change;
    int nProperty;
    bool bAgree;
  };
  // Property 1 compares the code, 2 to 5 the sizes m_dR[0] to m_dR[3], and 6 the height; an
  // unknown number always agrees. The limit is inclusive: 100.5 against 100 differs by exactly 0.5
  // and agrees, 0.51 does not.
  const Case cases[] = {
      {"same", [](CRTrussPair&) {}, 1, true},
      {"other code", [](CRTrussPair& p) { p.m_nCode = 0; }, 1, false},
      {"r1 0.5 more", [](CRTrussPair& p) { p.m_dR[0] += 0.5; }, 2, true},
      {"r1 0.51 more", [](CRTrussPair& p) { p.m_dR[0] += 0.51; }, 2, false},
      {"r4 0.51 less", [](CRTrussPair& p) { p.m_dR[3] -= 0.51; }, 5, false},
      {"r4 0.51 less, asked for r3", [](CRTrussPair& p) { p.m_dR[3] -= 0.51; }, 4, true},
      {"room height 0.49 less", [](CRTrussPair& p) { p.m_dHeight -= 0.49; }, 6, true},
      {"room height 0.6 more", [](CRTrussPair& p) { p.m_dHeight += 0.6; }, 6, false},
      {"no such property", [](CRTrussPair& p) { p.m_nCode = 0; }, 7, true},
  };
  for (const Case& c : cases) {
    CRTrussPair changed;
    changed.m_nCode = b.m_nCode;
    for (int i = 0; i < 4; ++i) changed.m_dR[i] = b.m_dR[i];
    changed.m_dHeight = b.m_dHeight;
    c.change(changed);
    // Element 1 points to a local of this pass, and each pass puts its own pair there before
    // asking.
    pairs.SetAt(1, &changed);
    EXPECT_EQ(CRTrussPair::bAllAgree(c.nProperty, pairs), c.bAgree) << c.pszWhat;
  }
  // An empty list has nothing that could disagree, so the answer is true.
  EXPECT_TRUE(CRTrussPair::bAllAgree(1, CObArray()));
}

TEST_F(TrussValuesTest, PairWritesZeroForTheSecondTruss) {
  CRTruss* a = Add(0, 0, "A");
  CRTruss* b = Add(0, 0, "B");
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = a;
  pPair->m_pSecond = b;
  a->vSetPair(pPair);
  b->m_pPair = pPair;
  // Only the first truss stores the pair record. The second writes two zero bytes in its place, so
  // the pair does not end up in the file twice.
  const auto bytes = StoreWith(Doc(), 466, [&](CArchive& ar) { b->vSerializePair(ar, &Doc()); });
  EXPECT_EQ(bytes, (std::vector<BYTE>{0, 0}));
}

// A damaged pair record that names its own truss as the second: the truss
// keeps a pair without a second (it owns the pair as its first truss, and a
// truss that were both would never free it).
TEST_F(TrussValuesTest, APairNamingItsFirstTrussAsSecondHasNoSecond) {
  CRTruss* a = Add(0, 0, "A");
  CRTruss* b = Add(0, 0, "B");
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = a;
  pPair->m_pSecond = b;
  a->vSetPair(pPair);
  b->m_pPair = pPair;
  std::vector<BYTE> bytes = StoreWith(Doc(), 466, [&](CArchive& ar) { a->vSerializePair(ar, &Doc()); });
  ASSERT_GE(bytes.size(), 4u);
  // The record ends with the two trusses' indexes: the second becomes A's own.
  const std::vector<BYTE> second(bytes.end() - 4, bytes.end());
  // The index is stored with its lowest byte first: 1, 0, 0, 0 is B, the truss at index 1. Setting
  // that byte to 0 makes the record name A, at index 0, as its own second truss.
  ASSERT_EQ(second, (std::vector<BYTE>{1, 0, 0, 0}));
  bytes[bytes.size() - 4] = 0;
  // Gives up the old pair before loading, so the pair found on a afterwards can only come from the
  // changed bytes.
  a->vSetPair(nullptr);
  LoadWith(Doc(), 466, bytes, [&](CArchive& ar) { a->vSerializePair(ar, &Doc()); });
  ASSERT_NE(a->pGetPair(), nullptr);
  EXPECT_TRUE(a->pGetPair()->bIsFirst(a));
  EXPECT_EQ(a->pGetPair()->m_pSecond, nullptr);
  // b pointed to the pair given up above, so null shows both that it was let go and that the
  // loaded record did not attach b.
  EXPECT_EQ(b->pGetPair(), nullptr);
}

TEST_F(TrussValuesTest, BasicTrussCounts) {
  CRBasicTruss entry(&Doc(), CRTrussKind(0, 0));
  EXPECT_EQ(entry.m_nCount, 1);
  EXPECT_EQ(entry.nGetQuantity(), 1);
  EXPECT_FALSE(entry.bQuantityLocked());
  EXPECT_TRUE(entry.bIsBasic());
  EXPECT_EQ(entry.sGetTypeCode(), "0,0,1");
  entry.vLockQuantity(true);
  EXPECT_FALSE(entry.bQuantityLocked()) << "an entry is never locked";
  CRBasicTruss other;
  entry.vSetGroupCount(1, 4);
  other.vSetGroupCount(1, 4);
  CObArray both;
  both.Add(&entry);
  both.Add(&other);
  EXPECT_TRUE(CRBasicTruss::bSameGroupCount(both, 1));
  // The comma operator changes the entry's group 2 first and then passes the list. The list holds
  // pointers, so the comparison sees the new count against the other truss's default.
  EXPECT_FALSE(CRBasicTruss::bSameGroupCount((entry.vSetGroupCount(2, 1), both), 2));
}

// ---------------------------------------------------------------- grid printout layout

TEST(PlmLayoutTest, DefaultsGatesAndOldLists) {
  const CRPlmLayout fresh;
  EXPECT_EQ(fresh.m_nRows, 3);
  EXPECT_EQ(fresh.m_nColumns, 3);
  EXPECT_EQ(fresh.m_bBlock, 1);
  EXPECT_TRUE(fresh.m_sText.IsEmpty());

  CRPlmLayout layout;
  layout.m_nRows = 5;
  layout.m_sText = "one";
  layout.m_sText2 = "two";
  layout.m_asOrder.Add("A?B, C");
  layout.m_asOrder2.Add("x");
  // v is the file version. The three flags say which parts a file of that version contains, and
  // entry is how the stored "A?B, C" must read.
  struct Case {
    short v;
    bool text1, text2, list2;
    const char* entry;
  };
  // Before version 366 a question mark reads as the bytes C2 A4 and a comma with a blank as a
  // question mark; from 366 on the entry stays as stored. The literals are split because a B
  // straight after \xA4 would count as another hex digit.
  const Case cases[] = {{176, false, false, false,
                         "A\xC2\xA4"
                         "B?C"},
                        {244, true, false, true,
                         "A\xC2\xA4"
                         "B?C"},
                        {365, true, true, true,
                         "A\xC2\xA4"
                         "B?C"},
                        {366, true, true, true, "A?B, C"}};
  for (const Case& c : cases) {
    // The stored form of the reading version; texts an old file lacks are not in it.
    CDocument doc;
    // Writes the file by hand in the order Serialize reads it: eight numbers, the texts, then the
    // lists. The list entries go in unconverted, so any change to them happens on reading.
    const auto bytes = StoreWith(doc, c.v, [&](CArchive& ar) {
      for (int n : {5, 3, 1, 1, 1, 1, 1, 1}) ar << n;
      if (c.text1) ar << CString("one");
      if (c.text2) ar << CString("two");
      layout.m_asOrder.Serialize(ar);
      if (c.list2) layout.m_asOrder2.Serialize(ar);
    });
    CRPlmLayout read;
    // Reads with the same version the bytes were written for. With another one the reader would
    // expect a different number of texts and lists and lose its place.
    LoadWith(doc, c.v, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.m_nRows, 5);
    EXPECT_EQ(read.m_sText, c.text1 ? "one" : "") << c.v;
    EXPECT_EQ(read.m_sText2, c.text2 ? "two" : "") << c.v;
    EXPECT_EQ(read.m_asOrder2.GetSize(), c.list2 ? 1 : 0) << c.v;
    EXPECT_EQ(read.m_asOrder[0], c.entry) << c.v;
  }
}

// ---------------------------------------------------------------- ladders

TEST(LadderTest, DimEntriesAndNogginPlaces) {
  CTempFolder folder;
  struct Case {
    const char* dim;
    int rafters;
    double width, centres;
  };
  // A width of 0 keeps the 45 given to the constructor. An entry with only two numbers is ignored
  // as a whole: "2, 38" leaves 1 rafter, width 45 and centres 600.
  for (const Case& c : {Case{"2, 0, 400", 2, 45, 400}, Case{"2, 38", 1, 45, 600}, Case{"1,50,300", 1, 50, 300}}) {
    const std::string path = folder.Write("L.kbi", std::string("[Ladder]\nDim=") + c.dim + "\n");
    CRLadder ladder(45);
    ladder.vRead(CString(path.c_str()), CString());
    EXPECT_EQ(ladder.m_nRafters, c.rafters) << c.dim;
    EXPECT_EQ(ladder.m_dWidth, c.width) << c.dim;
    EXPECT_EQ(ladder.m_dNoggCtrs, c.centres) << c.dim;
  }
  CRLadder ladder(45);
  double starts[8];
  // Four noggins 45 wide at 600 centres cover 3 * 600 + 45 = 1845 of the 2000. The remaining 155
  // is split evenly, so the first starts at 77.5 and the last at 1877.5. The 8 is the room in the
  // array.
  ASSERT_EQ(ladder.nNogginStarts(2000, 600, starts, 8), 4);
  EXPECT_DOUBLE_EQ(starts[0], 77.5);
  EXPECT_DOUBLE_EQ(starts[3], 1877.5);
  ladder.m_dNoggCtrs = 0.5;
  EXPECT_FALSE(ladder.bValid());
  // Two rafters 45 wide in a reach of 600 leave 510 for the noggins.
  ladder.m_nRafters = 2;
  CGPointArray shape;
  ladder.vGetNogginShape(120, shape);
  ASSERT_EQ(shape.GetSize(), 4);
  EXPECT_EQ(shape[2].x, 510);
  EXPECT_EQ(shape[2].z, 120);
  EXPECT_EQ(shape[3].x, 0);
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

// The categories of the price items a truss of a kind takes from its table
// (entry i of category i, as a new table holds them).
std::vector<int> PriceCategories(const CRTruss& t) {
  std::vector<CRTrussPriceItem> items;
  // The call fills the vector and also returns the count, and the next check holds the two
  // together. It has to be an EXPECT, since ASSERT cannot be used in a function that returns a
  // value.
  const int n = t.nGetPriceItems(items);
  EXPECT_EQ(n, static_cast<int>(items.size()));
  std::vector<int> out;
  for (const CRTrussPriceItem& e : items) out.push_back(e.nCategory);
  return out;
}

TEST_F(TrussValuesTest, PriceItemsApplyByTheTrussKind) {
  CRTruss* common = Add(0, 0, "A");
  // The vectors are compared in order, so the items must come by rising category. Categories 4 and
  // 7 apply to every kind tested here, and 6 to all but kind 5/0.
  EXPECT_EQ(PriceCategories(*common), (std::vector<int>{0, 4, 6, 7}));
  common->vSetLadderCount(1);
  EXPECT_EQ(PriceCategories(*common), (std::vector<int>{0, 1, 4, 6, 7})) << "a ladder brings category 1";
  EXPECT_EQ(PriceCategories(*Add(0, 4, "B")), (std::vector<int>{2, 4, 6, 7}));
  EXPECT_EQ(PriceCategories(*Add(5, 0, "C")), (std::vector<int>{3, 4, 7}));
  // Kinds 2/1 and 2/2 differ only in category 8, so the sub-type counts as well as the main type.
  EXPECT_EQ(PriceCategories(*Add(2, 1, "D")), (std::vector<int>{4, 6, 7, 8}));
  EXPECT_EQ(PriceCategories(*Add(2, 2, "E")), (std::vector<int>{4, 6, 7}));
  // Kind 6/0 has category 1 without any ladder count being set, unlike the common truss above.
  EXPECT_EQ(PriceCategories(*Add(6, 0, "F")), (std::vector<int>{1, 4, 6, 7}));
}

}  // namespace
}  // namespace trusstest
