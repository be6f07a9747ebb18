// The project file's second preview picture in the running program: the
// first truss chosen in the active window's truss list, drawn alone as its
// elevation, so that the file dialog's second pane shows the truss.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "document/doc_preview.h"
#include "document/vogdoc.h"
#include "platform/dc_record.h"
#include "platform/emf.h"
#include "platform/ini.h"
#include "truss/truss.h"
#include "truss/truss_picture.h"
#include "views/truss_list.h"

namespace {

using TrussPreviewPictureTest = apptest::SampleListTest;

TEST_F(TrussPreviewPictureTest, TheSecondPictureShowsTheListsChosenTrussAlone) {
  ASSERT_NE(Form(), nullptr);
  QApplication::processEvents();
  ASSERT_GT(m_pDoc->pGetTrussAr()->GetSize(), 0);
  CObArray one;
  one.Add(m_pDoc->pGetTrussAr()->GetAt(0));
  Form()->vSelectObjects(one);
  CObArray chosen, previewed;
  Form()->vCollectSelected(chosen, previewed);
  CRTruss* pShown = pFirstCountedTruss(chosen);
  ASSERT_NE(pShown, nullptr);

  CEnhMetaFile picture;
  std::string reason;

  // The design program returned one member, a box 6000 long and 1200 high.
  const CString sKbi = pShown->sGetKbiPath(m_pDoc);
  ASSERT_TRUE(bWriteIniString("Result", "Status", "1", sKbi.c_str()));
  ASSERT_TRUE(bWriteIniString("Geo_Kbw", "Member_no", "1", sKbi.c_str()));
  ASSERT_TRUE(bWriteIniString("Geo_Kbw", "Member_1", "45,4,0,0,6000,0,6000,1200,0,1200,0,1,0", sKbi.c_str()));
  pShown->iReadDesignStatus(m_pDoc);
  ASSERT_TRUE(pShown->bHasDesignStatus());

  ASSERT_TRUE(picture.bRead(hCreatePreview(*m_pDoc, false, CString(), true, kPreviewTruss), &reason)) << reason;
  // The elevation alone: five times as wide as high, played as one polygon.
  EXPECT_NEAR(picture.dAspect(), 5.0, 0.1);
  CRecordingDC dc;
  picture.vPlay(dc, CRect(0, 0, 500, 100));
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kPolygon).size(), 1u);
}

}  // namespace
