// What the composition root gives the document of its print set-up, pricing
// defaults, page details and saved 3-D views.
#include <gtest/gtest.h>

#include <memory>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/layers.h"
#include "platform/ini.h"
#include "printing/records/detail.h"
#include "printing/records/pricing.h"
#include "printing/records/print_records.h"
#include "support/temp_folder.h"
#include "util/host.h"
#include "views/records/bookmark.h"
#include "wiring/install_model.h"

namespace {

class PrintRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_pDoc = std::make_unique<CVogDoc>();
    m_pPrint = m_pDoc->m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(m_pPrint, nullptr);
    m_pService = TRService<CRDocPrintRecordServices>::Get();
    ASSERT_NE(m_pService, nullptr);
  }

  std::unique_ptr<CVogDoc> m_pDoc;
  CRPrint* m_pPrint = nullptr;
  CRDocPrintRecordServices* m_pService = nullptr;
};

// A drawing 9 m by 4 m on a page 200 mm by 100 mm fits at 1:50 of the
// default list (10, 20, 50, 100, 200), not at 1:20.
TEST_F(PrintRecordTest, ThePrintScaleIsTheFixedOneOrTheOneFound) {
  struct Case {
    int bAuto;
    double dExpected;
  };
  for (const Case c : {Case{0, 7.0}, Case{1, 50.0}}) {
    SCOPED_TRACE(c.bAuto);
    m_pPrint->vResetScale();
    m_pPrint->m_dFixedScale = 7.0;
    m_pPrint->m_bAutoScale = c.bAuto;
    const double dScale = m_pDoc->dGetPrintScale(1.0, CGRect(0, 4000, 9000, 0), CRect(0, 0, 2000, 1000));
    EXPECT_DOUBLE_EQ(dScale, c.dExpected);
    EXPECT_EQ(m_pPrint->m_bAutoScaleFound, c.bAuto) << "only a search marks a scale found";
    EXPECT_DOUBLE_EQ(m_pPrint->dGetScale(), c.dExpected) << "the record keeps what it gave";
    EXPECT_DOUBLE_EQ(m_pPrint->m_dFixedScale, 7.0) << "the fixed scale stays";
  }
}

// A template older than the automatic-scaling switch makes a new project that
// scales automatically; a newer one keeps its switch.
TEST_F(PrintRecordTest, AnOldTemplateSwitchesAutomaticScalingOn) {
  struct Case {
    int bNewDocAutoScale;
    int bAutoScale;
    int bExpected;
  };
  for (const Case c : {Case{1, 0, 1}, Case{0, 0, 0}, Case{0, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.bNewDocAutoScale << "/" << c.bAutoScale);
    m_pPrint->m_bNewDocAutoScale = c.bNewDocAutoScale;
    m_pPrint->m_bAutoScale = c.bAutoScale;
    m_pService->vFixOldPrintRecord(*m_pDoc);
    EXPECT_EQ(m_pPrint->m_bAutoScale, c.bExpected);
  }
}

// The language code names the language and notes files; the logo, the
// frames of the plan and the 3-D view and the language file go into a package.
TEST_F(PrintRecordTest, TheLanguageLogoAndFramesReachTheDocument) {
  m_pPrint->vSetPrintKey("EN");
  EXPECT_TRUE(m_pDoc->sGetLanguageFilePath().Right(11) == "lang_EN.int") << m_pDoc->sGetLanguageFilePath();
  EXPECT_TRUE(m_pDoc->sGetNotesFile().Right(12) == "notes_EN.int") << m_pDoc->sGetNotesFile();

  m_pService->vSetLogoName(*m_pDoc, "logo.bmp");
  EXPECT_EQ(m_pPrint->sGetLogoFile(), "logo.bmp");
  EXPECT_EQ(m_pService->sGetLogoName(*m_pDoc), "logo.bmp");

  m_pPrint->vSetFrameFile(0, "plan.sec");
  m_pPrint->vSetFrameFile(1, "grid.sec");
  m_pPrint->vSetFrameFile(2, "view3d.sec");
  CStringArray names;
  m_pService->vCollectPrintFiles(*m_pDoc, names);
  ASSERT_EQ(names.GetSize(), 4);
  EXPECT_EQ(names[0], "plan.sec");
  EXPECT_EQ(names[1], "view3d.sec");
  EXPECT_EQ(names[2], "logo.bmp");
  EXPECT_EQ(names[3], m_pDoc->sGetLanguageFilePath());
}

// A new document takes the pricing defaults of the program INI.
TEST(PricingDefaultsTest, ANewDocumentTakesThePricingDefaultsOfTheProgramIni) {
  vInstallModel();
  CTempFolder folder;
  const CRAppIniNames saved = GetAppIniNames();
  CRAppIniNames names = saved;
  names.m_sIniPath = CString((folder / "program.ini").c_str());
  vSetAppIniNames(names);
  ASSERT_TRUE(bWriteIniString("PricingDefaults", "5", "1,2.5", names.m_sIniPath.c_str()));
  {
    CVogDoc doc;
    const CRPricingTable* pPricing = doc.pGetPricing();
    ASSERT_NE(pPricing, nullptr);
    EXPECT_TRUE(pPricing->m_aEntries[5].bOn);
    EXPECT_DOUBLE_EQ(pPricing->m_aEntries[5].dValue, 2.5);
    EXPECT_FALSE(pPricing->m_aEntries[4].bOn) << "an entry the INI leaves out stays off";
  }
  vSetAppIniNames(saved);
}

// Legacy entries of a version-380 table never go to an owner a former
// reading linked.
TEST_F(PrintRecordTest, ReadingThePricingLeavesNoLinkBehind) {
  struct COwner : CRPricingLegacyOwner {
    void vTakeLegacyEntry(int, const CRPricing&) override {}
  } owner;
  CRPricingTable* pPricing = m_pDoc->pGetPricing();
  ASSERT_NE(pPricing, nullptr);
  pPricing->vSetLinks(&owner, &owner);
  m_pService->vSetPricingLinks(*m_pDoc);
  EXPECT_EQ(pPricing->m_pFirstOwner, nullptr);
  EXPECT_EQ(pPricing->m_pSecondOwner, nullptr);
}

// A layer the project gains reaches the page details, the whole-document
// detail and the saved 3-D views, each keeping its own current layer.
TEST_F(PrintRecordTest, LayerCopiesOfDetailsAndBookmarksFollowTheProject) {
  CRLayers* pProject = m_pDoc->pGetLayers();
  ASSERT_NE(pProject, nullptr);
  auto* pDetail = new CRDetail;
  pDetail->m_nCurrentLayer = 3;
  m_pDoc->vAddDetail(pDetail);
  CRDocAsDetail* pDocDetail = m_pDoc->pGetDocAsDetail();
  ASSERT_NE(pDocDetail, nullptr);
  CRBookmarkAr* pBookmarks = m_pDoc->pGetBookmarkAr();
  ASSERT_NE(pBookmarks, nullptr);
  auto* pBookmark = new CRBookmark;
  pBookmarks->Add(pBookmark);

  pProject->vSet(6, "Roof", true, false);
  m_pDoc->vSyncLayerCopies(0);
  for (const CRLayers* pCopy : {&pDetail->m_Layers, &pDocDetail->m_Layers, &pBookmark->m_Layers})
    EXPECT_EQ(pCopy->sGetName(6), "Roof");
  EXPECT_EQ(pDetail->m_nCurrentLayer, 3);
}

}  // namespace
