// What the headless composition root gives a new document and the image
// rectangles.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/line_type.h"
#include "annotation/rectangle.h"
#include "bracing/brace_settings.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "support/temp_folder.h"
#include "util/instr.h"
#include "wiring/install_model.h"

TEST(NewDocumentTest, ANewDocumentHasTheNineDefaultLineTypes) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  const CRLineTypeAr* pTypes = doc->pGetLineTypeAr();
  ASSERT_NE(pTypes, nullptr);
  ASSERT_EQ(pTypes->GetSize(), 9);
  EXPECT_EQ(pTypes->pGetType(0)->m_nKind, 0) << "continuous first";
  EXPECT_EQ(pTypes->pGetType(8)->m_nDot, 25);
}

// A new project made in a folder without a template starts as a new document
// does: emptying the document before must not leave it without line types.
TEST(NewDocumentTest, ANewProjectWithoutATemplateKeepsTheDefaultLineTypes) {
  vInstallModel();
  CTempFolder folder;
  auto doc = std::make_unique<CVogDoc>();
  ASSERT_TRUE(doc->bNewFromTemplate(CString((folder.Path() / "new" / "house.vgp").string().c_str()), CString()));
  ASSERT_NE(doc->pGetLineTypeAr(), nullptr);
  EXPECT_EQ(doc->pGetLineTypeAr()->GetSize(), 9);
}

// Clearing a project frees the program-wide integer list kept for the
// insert-variable menu and the print layouts: numbers the last project's page
// frames set are not found by the next project.
TEST(NewDocumentTest, ClearingAProjectFreesTheProgramWideInstructions) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  CRInstr::vSetInstr(3, 17);
  int nValue = 0;
  ASSERT_TRUE(CRInstr::bGetInstr(3, nValue));
  doc->DeleteContents();
  EXPECT_FALSE(CRInstr::bGetInstr(3, nValue)) << "still " << nValue;
  EXPECT_TRUE(CRInstr::pGet()->empty());
}

namespace {

// The records of trusses' design data and bracing whose defaults depend on
// the document: the truss-mark formats of its design code, the dead and live
// loads, the bracing list, the dimensions and the batten records of its code.
void vExpectDesignDefaults(CVogDoc& doc) {
  ASSERT_EQ(doc.m_nDesignCode, 7);
  CRFormats formats;
  formats.vReset(doc.m_nDesignCode);
  ASSERT_NE(doc.pGetFormats(), nullptr);
  for (short g = 0; g < CRFormats::kGroups; ++g) {
    ASSERT_EQ(doc.pGetFormats()->nGetGroupSize(g), formats.nGetGroupSize(g)) << "group " << g;
    for (short e = 0; e < formats.nGetGroupSize(g); ++e)
      EXPECT_EQ(doc.pGetFormats()->sGetPattern(g, e), formats.sGetPattern(g, e)) << g << "/" << e;
  }
  ASSERT_NE(doc.pGetDeadLoad(), nullptr);
  EXPECT_EQ(doc.pGetDeadLoad()->dGetValue(0), 750.0);
  EXPECT_EQ(doc.pGetDeadLoad()->dGetValue(3), 900.0);
  ASSERT_NE(doc.pGetLiveLoad(), nullptr);
  for (int nCase = 1; nCase <= 6; ++nCase) EXPECT_TRUE(doc.pGetLiveLoad()->bHasCase(nCase)) << nCase;
  ASSERT_NE(doc.pGetBracing(), nullptr);
  EXPECT_EQ(doc.pGetBracing()->nGetCount(), 5);
  CRDimensions dims;
  dims.vSetDefaults(&doc);
  ASSERT_NE(doc.pGetDimensions(), nullptr);
  for (int k = 0; k < CRDimensions::kKinds; ++k) EXPECT_EQ(doc.pGetDimensions()->nGetValue(k), dims.nGetValue(k)) << k;
  // Sweden's battens 1 to 3; record 0 takes the dimension and common values.
  const double kBatten1[7] = {70, 70, 70, 45, 0, 340, 25};
  ASSERT_NE(doc.pGetBattenData(1), nullptr);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(doc.pGetBattenData(1)->m_adValue[i], kBatten1[i]) << i;
  ASSERT_NE(doc.pGetBattenData(0), nullptr);
  EXPECT_EQ(doc.pGetBattenData(0)->m_adValue[5], -1.0);
}

}  // namespace

TEST(NewDocumentTest, ANewDocumentHasTheDesignRecordsOfItsCode) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  vExpectDesignDefaults(*doc);
}

// Emptying the document before a new project without a template must not
// leave it with records that miss their defaults.
TEST(NewDocumentTest, ANewProjectWithoutATemplateKeepsTheDesignRecordsOfItsCode) {
  vInstallModel();
  CTempFolder folder;
  auto doc = std::make_unique<CVogDoc>();
  for (int i = 0; i < 4; ++i)
    if (CRBattenData* p = doc->pGetBattenData(i))
      for (double& d : p->m_adValue) d = 0;
  ASSERT_TRUE(doc->bNewFromTemplate(CString((folder.Path() / "new" / "house.vgp").string().c_str()), CString()));
  vExpectDesignDefaults(*doc);
}

TEST(NewDocumentTest, ImageRectanglesLoadThroughThePlatformsImageObject) {
  vInstallModel();
  CRImageRect rect;
  EXPECT_FALSE(rect.bLoadPicture("/no/such/picture.png"));
  EXPECT_TRUE(rect.m_Picture.bIsEmpty());
}
