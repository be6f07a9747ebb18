// The project fixtures of planes, openings, annotations and the document's
// print, quotation, notes, bookmark and piece records (tests/data/
// <group>_<version>.vgp, laid out byte by byte by plan_fixtures.h): each
// opens without a message with the values its table names, saved again in its
// own version it gives its own bytes, and cut short anywhere it is refused
// with a reason instead of crashing.
//
// To write the fixtures anew: TEGVALD_WRITE_PLAN_FIXTURES=tests/data
// build/bin/test_wiring --gtest_filter='PlanFixtures.*Write*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "annotation/groupmark.h"
#include "annotation/help_geometry.h"
#include "annotation/module_line.h"
#include "annotation/roof_section.h"
#include "dialogs/records/pieces.h"
#include "document/doc_services.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "plan_fixtures.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/messages.h"
#include "printing/records/detail.h"
#include "printing/records/pricing.h"
#include "printing/records/print_records.h"
#include "printing/records/quotation.h"
#include "printing/records/truss_print_data.h"
#include "roof/plane_macro.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"
#include "support/doc_service_doubles.h"
#include "views/records/bookmark.h"
#include "walls/opening.h"
#include "wiring/install_model.h"
#include "wiring/records_plan.h"

namespace {

using planfix::CRFixture;
using planfix::EGroup;

std::filesystem::path FixturePath(const CRFixture& f) {
  return std::filesystem::path(TEGVALD_TEST_DATA) / (std::string(f.pszName) + ".vgp");
}

// A file that cannot be opened comes back as an empty vector, not as an error, so the tests that
// depend on the file being there check for emptiness first.
std::vector<BYTE> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Nothing is returned: the outcome stays in doc.GetLoadResult(), which the callers must ask before
// they trust any value of the document. The archive is declared after the memory file, so it is
// destroyed first, while the file it reads from still exists.
void Load(CVogDoc& doc, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  doc.Serialize(ar);
}

// The save key of a file version the program writes; -1 for another version.
int nKeyOf(int nVersion) {
  // The first row with the version wins. A key of 0 would be a valid answer, so callers test for a
  // negative result, not for zero.
  for (int i = 0; i < kVersionTableRows; ++i)
    if (pGetVersionTable()[i].m_nFileVersion == nVersion) return pGetVersionTable()[i].m_nKey;
  return -1;
}

// A null array reads as an empty one, so a set the document lacks shows up in the comparison
// instead of being dereferenced.
std::vector<double> Values(const CRDoubleAr* p) {
  std::vector<double> out;
  for (int i = 0; p && i < p->GetSize(); ++i) out.push_back((*p)[i]);
  return out;
}

// ------------------------------------------------------------ the value tables

void ExpectPlane(CVogDoc& doc, int v) {
  // The number of sets compared with the written values: 4 up to version 121, 11 for 122 to 289,
  // 13 for 290 to 373 and 14 from 374 on. A version 300 file is thus checked for sets 0 to 12 here
  // and for the defaults of set 13 below.
  const int nSets = v <= 121 ? 4 : v <= 289 ? 11 : v < 374 ? 13 : 14;
  for (int i = 0; i < nSets; ++i)
    EXPECT_EQ(Values(doc.pGetPlaneMacroValues(i)), planfix::CRFixtureBuilder::PlaneSet(i)) << "set " << i;
  // Files from 122 on give the sets they do not hold their defaults.
  if (v > 121 && nSets < 14) {
    // Set 13 is the last set and absent from the files of all versions below 374, so its defaults
    // can be checked for the whole range 122 to 373.
    EXPECT_EQ(Values(doc.pGetPlaneMacroValues(13)), (std::vector<double>{500, 500, 500, 27, 600, 600, 60, 60}));
  }
}

void ExpectOpenings(CVogDoc& doc, int v) {
  CROpeningTypedAr* p = doc.pGetOpeningAr();
  ASSERT_EQ(p->GetSize(), 2);
  const auto* pRoof = dynamic_cast<CROpening*>(p->GetAt(0));
  const auto* pFloor = dynamic_cast<CRFloorOpening*>(p->GetAt(1));
  // The cast alone does not settle which kind of opening this is, so the flag is asked as well.
  // Both checks are ASSERTs because the pointers are dereferenced from here on.
  ASSERT_TRUE(pRoof && !pRoof->bIsFloorOpening());
  ASSERT_NE(pFloor, nullptr);
  EXPECT_EQ(pRoof->nGetLayer(), 2);
  EXPECT_EQ(pRoof->nGetSide(), 1);
  EXPECT_DOUBLE_EQ(pRoof->dGetWidth(), 900);
  EXPECT_DOUBLE_EQ(pRoof->dGetLength(), 1100);
  EXPECT_EQ(pRoof->nGetMethod(), 2);
  // The expectations that depend on v change at different versions. A version 250 file must give
  // variant 2, no trimmers and new marks; version 280 differs from it only in the variant, which
  // is then 1.
  EXPECT_EQ(pRoof->nGetVariant(), v < 276 ? 2 : 1);
  EXPECT_FALSE(pRoof->bGetMoveToEdges());
  // The flag is expected on in files below 210 and off from 210 on; the comparison itself is the
  // expected value.
  EXPECT_EQ(pRoof->bGetTrimmers(), v < 210);
  EXPECT_EQ(pRoof->bGetNewMarks(), v < 284);
  EXPECT_TRUE(pRoof->m_aOutline[2].bEqual(CGPoint(900, 2100)));
  EXPECT_EQ(pFloor->nGetLayer(), 3);
  EXPECT_EQ(pFloor->nGetVariant(), 1);
  EXPECT_EQ(pFloor->bGetInfillLoad(), v >= 380);
  EXPECT_TRUE(pFloor->m_PntInsert.bEqual(CGPoint(5000, 1000)));
  if (v >= 380) {
    EXPECT_EQ(pFloor->nGetHeaderMode(), 1);
    EXPECT_EQ(pFloor->m_nLoadCorner, 2);
    EXPECT_DOUBLE_EQ(pFloor->m_dAreaLoad1, 400);
    EXPECT_DOUBLE_EQ(pFloor->m_dAreaLoad2, 1450);
    EXPECT_DOUBLE_EQ(pFloor->m_dSideLength, 1100);
    EXPECT_DOUBLE_EQ(pFloor->m_dLoadOffset[1], 85);
    EXPECT_DOUBLE_EQ(pFloor->m_dLoad2[0], 0.75);
    EXPECT_DOUBLE_EQ(pFloor->m_dSpan[1], 2900);
  } else {
    // Files before 380 must give these values, not those the newer fixtures hold (corner 2, load
    // 1450), so a reader that took the wrong branch would be noticed.
    EXPECT_EQ(pFloor->m_nLoadCorner, 1);
    EXPECT_DOUBLE_EQ(pFloor->m_dAreaLoad2, 1500);
  }
}

void ExpectAnnotations(CVogDoc& doc, int v) {
  // Each size is asserted before an element is taken and each cast before it is used, so a missing
  // record ends this function with a failure instead of a crash.
  const CRHelpLineAr* pLines = doc.pGetHelpLineAr();
  ASSERT_EQ(pLines->GetSize(), 2);
  const auto* pLine = dynamic_cast<CRHelpLine*>(pLines->GetAt(1));
  ASSERT_NE(pLine, nullptr);
  EXPECT_TRUE(pLine->m_Pnt.bEqual(CGPoint(1000, 500)));
  EXPECT_DOUBLE_EQ(pLine->dAng, 60);
  EXPECT_EQ(pLine->nGetLayer(), 2);
  const CRSpaceAr* pSpaces = doc.pGetSpaceAr();
  ASSERT_EQ(pSpaces->GetSize(), 1);
  const auto* pSpace = dynamic_cast<CRSpaceLine*>(pSpaces->GetAt(0));
  ASSERT_NE(pSpace, nullptr);
  EXPECT_DOUBLE_EQ(pSpace->dGetSlope(), 60);
  EXPECT_DOUBLE_EQ(pSpace->m_Pnt.z, 2500);
  ASSERT_EQ(doc.pGetHelpCircleAr()->GetSize(), 1);
  const auto* pCircle = dynamic_cast<CRHelpCircle*>(doc.pGetHelpCircleAr()->GetAt(0));
  ASSERT_NE(pCircle, nullptr);
  EXPECT_DOUBLE_EQ(pCircle->m_dRadius, 1500);
  EXPECT_EQ(pCircle->m_DivAngles.GetSize(), 4);
  EXPECT_EQ(pCircle->nGetLayer(), 4);
  // The drawing objects are collected into the derived arrays.
  ASSERT_EQ(doc.pGetModuleLineAr()->GetSize(), 1);
  const auto* pModule = dynamic_cast<CRModuleLine*>(doc.pGetModuleLineAr()->GetAt(0));
  ASSERT_NE(pModule, nullptr);
  EXPECT_EQ(pModule->m_sLabel, "B");
  EXPECT_TRUE(pModule->m_bLabelStart && pModule->m_bLabelEnd);
  EXPECT_FALSE(pModule->m_bAutoLabel);
  EXPECT_EQ(pModule->nGetLayer(), 1);
  EXPECT_EQ(pModule->m_PrintColor.bGetOwnColor(), v >= 313);
  ASSERT_EQ(doc.pGetRoofSectionAr()->GetSize(), 1);
  const auto* pSection = dynamic_cast<CRRoofSection*>(doc.pGetRoofSectionAr()->GetAt(0));
  ASSERT_NE(pSection, nullptr);
  EXPECT_EQ(pSection->m_sName, "A");
  EXPECT_DOUBLE_EQ(pSection->m_dMarkSize, 3.5);
  EXPECT_FALSE(pSection->m_bMarkEnd);
  EXPECT_EQ(pSection->m_Limits.bUpper, v >= 328);
  // Flag and value go together: from 328 on the limit is on at 7500, before that it is off and its
  // value must be 0.
  EXPECT_DOUBLE_EQ(pSection->m_Limits.dUpper, v >= 328 ? 7500 : 0);
  // This count holds only because the fixture has put its own group mark service in place before
  // the document is loaded.
  ASSERT_EQ(doc.m_pData->m_Groupmarks.GetSize(), 1);
  const CRGroupmark* pMark = doc.m_pData->m_Groupmarks.GetAt(0);
  EXPECT_TRUE(pMark->m_pntLabelOffset.bEqual(CGPoint(250, -75)));
  EXPECT_DOUBLE_EQ(pMark->m_dLineOffset, 480);
  EXPECT_EQ(pMark->nGetOrientation(), 2);
  const CRModuleLineSettings* pModuleSettings = doc.pGetModuleLineSettings();
  EXPECT_FALSE(pModuleSettings->bMainLetters);
  EXPECT_EQ(pModuleSettings->nMainLabelEnds, 3);
  EXPECT_EQ(pModuleSettings->sFontName, "Courier");
  EXPECT_EQ(pModuleSettings->sFirstNumber, "7");
  const CRRoofSectionSettings* pSectionSettings = doc.pGetRoofSectionSettings();
  // The two settings begin at different versions: a file of version 330 gives the name "S" but
  // still the thickness 1, and one of 343 gives "S" and 3.
  EXPECT_EQ(pSectionSettings->sName, v >= 328 ? "S" : "A");
  EXPECT_EQ(pSectionSettings->nThickness, v >= 343 ? 3 : 1);
}

void ExpectPrint(CVogDoc& doc, int v) {
  const CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  EXPECT_EQ(pPrint->sGetPrintKey(), "office");
  EXPECT_DOUBLE_EQ(doc.dGetPrintValue(), 250);
  EXPECT_EQ(pPrint->sGetFrameFile(3), "cassette.sec");
  EXPECT_EQ(pPrint->m_bAutoScale, 0);
  for (int i = 0; i < 5; ++i) {
    const auto* p = doc.m_pData->m_PrintSettings[i].pAs<CRPrintSettings>();
    ASSERT_NE(p, nullptr);
    // Records 3 and 4 are stored from 452 on.
    const bool bStored = i < 3 || v >= 452;
    // Stored records alternate 1, 2, 1, 2, 1 over i = 0 to 4, so two neighbours that were swapped
    // would be noticed. A record the file does not hold must keep 0.
    EXPECT_EQ(p->m_nOrientation, bStored ? i % 2 + 1 : 0) << i;
    // The condition is the whole conjunction: the record must be stored and the version at least
    // 400. Version 420 gives 5, 6, 7, 0, 0 for the five records, version 452 gives 5 to 9, and
    // version 390 gives 0 for all five.
    EXPECT_EQ(p->m_nPaperSize, bStored && v >= 400 ? 5 + i : 0) << i;
  }
  const CRPrintingTypeAr* pTypes = doc.pGetPrintingTypeAr();
  ASSERT_EQ(pTypes->GetSize(), v >= 450 ? 2 : 0);
  // Older files give an empty array, which must not be indexed.
  if (v >= 450) {
    EXPECT_EQ((*pTypes)[1].m_nType, 3);
    EXPECT_DOUBLE_EQ((*pTypes)[0].m_dScale, 75);
  }
  const CRPricingTable* pPricing = doc.pGetPricing();
  EXPECT_TRUE(pPricing->m_aEntries[5].bOn);
  EXPECT_DOUBLE_EQ(pPricing->m_aEntries[5].dValue, 25.5);
  // Entry 5 is the same in all versions, while entry 8 is expected at 15.5 below 432 and at 40.5
  // from there on.
  EXPECT_DOUBLE_EQ(pPricing->m_aEntries[8].dValue, v >= 432 ? 40.5 : 15.5);
  const CRDocAsDetail* pDocDetail = doc.pGetDocAsDetail();
  EXPECT_EQ(pDocDetail->m_bFollowing, 0);
  EXPECT_DOUBLE_EQ(pDocDetail->m_dScale, 125);
  EXPECT_EQ(pDocDetail->m_rcPage.right, 2040);
  ASSERT_EQ(doc.m_Details.GetSize(), 1);
  EXPECT_DOUBLE_EQ(doc.m_Details.GetAt(0)->m_dScale, 20);
  EXPECT_DOUBLE_EQ(doc.m_Details.GetAt(0)->m_rcSource.right, 15000);
  const CRPrintTrussData* pConfig = doc.pGetTrussPrintConfig();
  ASSERT_EQ(pConfig->m_asPrintOrder.GetSize(), 3);
  EXPECT_EQ(pConfig->m_asPrintOrder[0], "T3");
  EXPECT_EQ(doc.sGetTemplateName(), "roof.vgt");
  EXPECT_EQ(doc.bLockPrinting(), v >= 466);
}

void ExpectQuotation(CVogDoc& doc, int v) {
  const CRQuoTrussAr* pTrusses = doc.pGetQuoTrussAr();
  ASSERT_EQ(pTrusses->GetSize(), 2);
  EXPECT_EQ(pTrusses->pGetAt(1)->m_sMark, "T2");
  EXPECT_DOUBLE_EQ(pTrusses->pGetAt(0)->m_dTreat, 13);
  EXPECT_DOUBLE_EQ(pTrusses->pGetAt(0)->m_dTotal, 19);
  // Cut time is expected from 428 on and opening area from 440 on. A file of version 430 therefore
  // gives 17 and 0.
  EXPECT_DOUBLE_EQ(pTrusses->pGetAt(0)->m_dCutTime, v >= 428 ? 17 : 0);
  EXPECT_DOUBLE_EQ(pTrusses->pGetAt(0)->m_dOpeningArea, v >= 440 ? 21 : 0);
  const CRQuoRoofAr* pRoofs = doc.pGetQuoRoofAr();
  ASSERT_EQ(pRoofs->GetSize(), 2);
  EXPECT_EQ(pRoofs->pGetAt(0)->m_nType, 3);
  // The quantity is compared as text, so the leading asterisk has to come through unchanged.
  EXPECT_EQ(pRoofs->pGetAt(0)->m_sQuantity, "*1.05");
  EXPECT_DOUBLE_EQ(pRoofs->pGetAt(0)->m_dProfitPct, 7.5);
  EXPECT_EQ(pRoofs->pGetAt(1)->m_nType, -1);
  EXPECT_EQ(pRoofs->pGetAt(1)->m_sUnit, "day");
}

void ExpectServices(CVogDoc& doc, int v) {
  const CRNotesAr* pNotes = doc.pGetNotesAr();
  ASSERT_EQ(pNotes->GetSize(), 2);
  // The angle brackets and the line break within the text must come back exactly as written.
  EXPECT_EQ((*pNotes)[0].sText, "Zone <10>\r\nsee <200>");
  EXPECT_EQ((*pNotes)[1].sTitle, "Delivery");
  const auto* pSigns = doc.m_Signatures.pAs<CRSignBlock>();
  // The signature block must exist in files of all versions; before 337 it is merely unsigned.
  ASSERT_NE(pSigns, nullptr);
  if (v >= 337) {
    EXPECT_EQ(pSigns->sGetName(0), "Anna Berg");
    EXPECT_EQ(pSigns->m_Signers[1].sSignaturePicture, "US003");
    EXPECT_EQ(pSigns->m_sReviewerText, "Checked by");
  } else {
    EXPECT_FALSE(pSigns->bIsSigned(0));
  }
}

void ExpectBookmarks(CVogDoc& doc, int v) {
  const CRBookmarkAr* pMarks = doc.pGetBookmarkAr();
  ASSERT_EQ(pMarks->GetSize(), 2);
  const CRBookmark& m = *pMarks->pGetAt(1);
  EXPECT_EQ(m.m_sName, "Back");
  EXPECT_DOUBLE_EQ(m.m_dAngleX, 11);
  EXPECT_DOUBLE_EQ(m.m_dTransZ, 300);
  EXPECT_DOUBLE_EQ(m.m_dTilt, -10);
  EXPECT_TRUE(m.m_bParallel);
  EXPECT_DOUBLE_EQ(m.m_dZoom, 2.5);
  EXPECT_EQ(m.m_aTrussIds, v >= 283 ? std::vector<int>{42} : std::vector<int>{});
  // Only the first bookmark has the flag set, and only from 434 on. The second stays at 0
  // throughout, which shows that the flag is read for each bookmark by itself.
  EXPECT_EQ(pMarks->pGetAt(0)->m_bRestoreShowMode, v >= 434 ? 1 : 0);
  EXPECT_EQ(m.m_bRestoreShowMode, 0);
}

void ExpectPieces(CVogDoc& doc, int v) {
  const CRPieceAr* pPieces = doc.pGetPieceAr();
  ASSERT_EQ(pPieces->GetSize(), 2);
  const CRSepPiece& p = *pPieces->pGetAt(1);
  EXPECT_EQ(p.m_sName, "Wall plate");
  EXPECT_EQ(p.m_nKind, 3);
  EXPECT_EQ(p.m_nCount, 11);
  EXPECT_DOUBLE_EQ(p.m_dValue2, 146);
  EXPECT_DOUBLE_EQ(p.m_dValue4, 5001);
  // Files before 355 must give group 1, which differs from the 2 the newer ones hold.
  EXPECT_EQ(p.m_nGroup, v >= 355 ? 2 : 1);
  EXPECT_EQ(pPieces->pGetAt(0)->m_sNote, "treated");
}

// The table is built on the first call and shared afterwards. A new group needs a row here before
// its fixtures can be checked.
const std::map<EGroup, std::function<void(CVogDoc&, int)>>& Expectations() {
  static const std::map<EGroup, std::function<void(CVogDoc&, int)>> table = {
      {EGroup::plane, ExpectPlane},
      {EGroup::opening, ExpectOpenings},
      {EGroup::annotation, ExpectAnnotations},
      {EGroup::print, ExpectPrint},
      {EGroup::quotation, ExpectQuotation},
      {EGroup::services, ExpectServices},
      {EGroup::bookmark, ExpectBookmarks},
      {EGroup::pieces, ExpectPieces},
  };
  return table;
}

class PlanFixtures : public ::testing::Test {
 protected:
  // The stored group marks are read as written: the recalculation that
  // gathers group marks anew would merge or drop the fixture's one.
  void SetUp() override {
    // The model is installed before a test makes its first document, because the value checks need
    // the records as their real classes.
    vInstallModel();
    // The present service is remembered after the installation and before the replacement. With
    // the order changed, TearDown would put back something other than what the installation left.
    m_pGroupmarks = TRService<CRDocGroupmarkServices>::Get();
    TRService<CRDocGroupmarkServices>::Set(&m_keepGroupmarks);
  }
  // The service set in SetUp is a member of this fixture, so the former one has to be back before
  // the fixture is destroyed; otherwise later tests would reach a dangling pointer.
  void TearDown() override { TRService<CRDocGroupmarkServices>::Set(m_pGroupmarks); }
  CRScriptedMessages m_messages;
  docdoubles::CGroupmarks m_keepGroupmarks;
  CRDocGroupmarkServices* m_pGroupmarks = nullptr;
};

// Writes the fixtures anew into the folder the environment names (by hand,
// when a stored form of these groups is meant to change).
TEST_F(PlanFixtures, WriteFixturesWhenAsked) {
  const char* pszFolder = std::getenv("TEGVALD_WRITE_PLAN_FIXTURES");
  // The skip leaves the test at once, so a normal run writes nothing and reports the test as
  // skipped.
  if (!pszFolder) GTEST_SKIP() << "TEGVALD_WRITE_PLAN_FIXTURES names no folder";
  for (const CRFixture& f : planfix::Fixtures()) {
    const std::vector<BYTE> bytes = planfix::BuildFixture(f.eGroup, f.nVersion);
    // Binary mode keeps the bytes as built; text mode would turn line feeds into CR LF on Windows.
    std::ofstream out(std::filesystem::path(pszFolder) / (std::string(f.pszName) + ".vgp"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

TEST_F(PlanFixtures, EachOpensWithTheValuesOfItsGroup) {
  for (const CRFixture& f : planfix::Fixtures()) {
    SCOPED_TRACE(f.pszName);
    const std::vector<BYTE> bytes = FileBytes(FixturePath(f));
    // Without this check a missing file would look like a failed load.
    ASSERT_FALSE(bytes.empty()) << "the fixture is there";
    CVogDoc doc;
    Load(doc, bytes);
    ASSERT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason;
    EXPECT_EQ(doc.m_nVerLoaded, f.nVersion);
    EXPECT_EQ(doc.sGetProjectText(0), "Fixture");
    // A fatal failure inside the group's function leaves only that function, so the loop goes on
    // with the next fixture, whereas the ASSERTs above end the whole test. For a group without a
    // row at() throws, which gtest reports as a failure.
    Expectations().at(f.eGroup)(doc, f.nVersion);
  }
  // Asked once after the loop, so it covers all the fixtures together and a failure here does not
  // say which of them caused the message.
  EXPECT_TRUE(m_messages.Records().empty()) << "read without a message";
}

TEST_F(PlanFixtures, SavedInTheirOwnVersionTheyGiveTheirOwnBytes) {
  for (const CRFixture& f : planfix::Fixtures()) {
    const int nKey = nKeyOf(f.nVersion);
    if (nKey < 0) continue;  // a version the program does not write
    SCOPED_TRACE(f.pszName);
    const std::vector<BYTE> bytes = FileBytes(FixturePath(f));
    CVogDoc doc;
    Load(doc, bytes);
    ASSERT_TRUE(doc.GetLoadResult().bOk()) << doc.GetLoadResult().sReason;
    // The key chooses the version that is written. Here it is the one the file was read from, so
    // the two sets of bytes can be compared.
    doc.m_pData->m_nSaveVersionKey = nKey;
    CMemFile file;
    {
      CArchive ar(&file, CArchive::store);
      doc.Serialize(ar);
      // The archive is closed, and gone with the end of this block, before the file's bytes are
      // taken; bytes still in its buffer would otherwise be missing.
      ar.Close();
    }
    const std::vector<BYTE> saved = file.Detach();
    // The 80 bytes of header text are the writer's own; readers ignore them.
    ASSERT_GE(saved.size(), 80u);
    // The loop below tests its index against the size of the fixture alone, so equal sizes are
    // what keep saved[nFirst] in range.
    ASSERT_EQ(saved.size(), bytes.size());
    // Counts up to the first byte that differs. If byte 200 is the first, the check below fails
    // and prints 200 beside the file size; if none differs, nFirst ends at the size.
    size_t nFirst = 80;
    while (nFirst < bytes.size() && saved[nFirst] == bytes[nFirst]) ++nFirst;
    EXPECT_EQ(nFirst, bytes.size()) << "the first difference";
  }
}

// The cut files: one case per fixture, so that the cases spread over the
// suite's processes.
class PlanFixtureCuts : public PlanFixtures, public ::testing::WithParamInterface<CRFixture> {};

TEST_P(PlanFixtureCuts, ACutShortFileIsRefusedWithAReason) {
  const CRFixture& f = GetParam();
  const std::vector<BYTE> bytes = FileBytes(FixturePath(f));
  ASSERT_FALSE(bytes.empty()) << f.pszName;
  // Every cut inside the file, sampled densely enough to fall in every record.
  const size_t nStep = std::max<size_t>(1, bytes.size() / 300);
  // n is the number of bytes kept and stays below the file size, so the uncut file is never tried.
  // A file of 6000 bytes has a step of 20 and is cut at 82, 102, 122 and so on. Below 600 bytes
  // the step is 1, and the lower bound of 1 keeps the loop moving for files under 300 bytes, where
  // the division gives 0.
  for (size_t n = 82; n < bytes.size(); n += nStep) {
    // A new document for each cut, so nothing read from the one before can influence the result.
    CVogDoc doc;
    Load(doc, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    const CRLoadResult& r = doc.GetLoadResult();
    // A cut that loads ends the case, while a refusal without a reason is recorded and the next
    // cut is tried.
    ASSERT_FALSE(r.bOk()) << "cut at " << n;
    EXPECT_FALSE(r.sReason.IsEmpty()) << "cut at " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(EachFixture, PlanFixtureCuts, ::testing::ValuesIn(planfix::Fixtures()),
                         [](const ::testing::TestParamInfo<CRFixture>& info) {
                           // The fixture's name becomes part of the test's name, so names must be
                           // unique and made of letters, digits and underscores only.
                           return std::string(info.param.pszName);
                         });

// A cut inside a record of these groups names the record's class: one case
// per group, as above.
struct CRNamedCut {
  EGroup eGroup;
  int nVersion;
  // Serves twice: as the text looked for in the load reason and as the name of the test case.
  const char* pszClass;
};

class PlanRecordCuts : public PlanFixtures, public ::testing::WithParamInterface<CRNamedCut> {};

TEST_P(PlanRecordCuts, ACutInsideARecordNamesItsClass) {
  const CRNamedCut& c = GetParam();
  // Built in memory rather than read from the data folder, so this test does not depend on the
  // files having been written.
  const std::vector<BYTE> bytes = planfix::BuildFixture(c.eGroup, c.nVersion);
  bool bNamed = false;
  // The group's records follow the host project's own: the cuts are tried
  // from the end of the file, where they are, towards its start.
  for (size_t n = bytes.size(); n-- > 82 && !bNamed;) {
    // The loop compares n before lowering it, so the first cut drops just the last byte and the
    // last one keeps 82 bytes. With 1000 bytes n runs from 999 down to 82, unless a cut names the
    // class sooner.
    CVogDoc doc;
    Load(doc, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    // Find gives a negative position when the name does not occur. One cut that names the class is
    // enough and ends the loop; the other cuts may give other reasons.
    bNamed = doc.GetLoadResult().sReason.Find(c.pszClass) >= 0;
  }
  EXPECT_TRUE(bNamed) << "some cut names " << c.pszClass;
}

INSTANTIATE_TEST_SUITE_P(EachGroup, PlanRecordCuts,
                         ::testing::Values(CRNamedCut{EGroup::bookmark, 466, "CRBookmarkAr"},
                                           CRNamedCut{EGroup::opening, 466, "CROpening"},
                                           CRNamedCut{EGroup::services, 466, "CRSignBlock"},
                                           CRNamedCut{EGroup::plane, 466, "CRPlaneMacroDlg"}),
                         [](const ::testing::TestParamInfo<CRNamedCut>& info) {
                           // Each class stands in one row only, since two cases of the same name
                           // would clash.
                           return std::string(info.param.pszClass);
                         });

TEST_F(PlanFixtures, EveryRecordClassOfThisPartIsRegistered) {
  for (const CRuntimeClass* pClass : PlanRecordClasses()) {
    ASSERT_NE(pClass, nullptr);
    // Comparing pointers, not just asking for a result, also catches another class registered
    // under the same name.
    EXPECT_EQ(CRuntimeClass::FromName(pClass->m_lpszClassName), pClass) << pClass->m_lpszClassName;
  }
  // The names are written out here independently of PlanRecordClasses(), so a class lost from that
  // list is still looked for below.
  for (const char* pszName :
       {"CRPlaneMacroDlg", "CRTrussMacroDlg", "CRHelpLineAr", "CRSpaceAr", "CRPieceAr", "CRQuoRoofAr", "CRQuoTrussAr",
        "CRBookmarkAr", "CRNotesAr", "CRPrintingTypeAr", "CRSignBlock", "CRPrint", "CRPrintTrussData",
        "CRPrintSettings", "CRPricingTable", "CRDocAsDetail", "CRModuleLineSettings", "CRRoofSectionSettings"}) {
    EXPECT_EQ(CRRecordFactory::pfnGetEmptyForm(pszName), nullptr) << pszName << " keeps no empty form";
    CRRecordSlot slot(pszName);
    // Once the model is installed, a slot made from the bare name must not be left pending.
    EXPECT_FALSE(slot.bIsPending()) << pszName;
  }
}

}  // namespace
