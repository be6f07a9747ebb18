// What the headless composition root gives a new document and the image
// rectangles.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/line_type.h"
#include "annotation/rectangle.h"
#include "document/vogdoc.h"
#include "support/temp_folder.h"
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

TEST(NewDocumentTest, ImageRectanglesLoadThroughThePlatformsImageObject) {
  vInstallModel();
  CRImageRect rect;
  EXPECT_FALSE(rect.bLoadPicture("/no/such/picture.png"));
  EXPECT_TRUE(rect.m_Picture.bIsEmpty());
}
