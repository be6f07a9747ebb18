// The printout of one cassette: what it shows (the cassette, its members and
// the dimension lines of its trusses only) and its drawing fitted into the
// page's drawing area, with the view's transformation and the project's
// setting put back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "annotation/mline.h"
#include "bracing/cassette.h"
#include "bracing/cassette_dims.h"
#include "bracing/cassette_print.h"
#include "document/vogdoc.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

class CassettePrint : public ::testing::Test {
 protected:
  CassettePrint() {
    vInstallModel();
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 2000), CGPoint(0, 2000)})
      m_cassette->m_aPoints.Add(p);
    m_cassette->vResetOffsets();
    for (double x : {200.0, 800.0, 5000.0}) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(8, 0));
      t->m_pntEnd[0] = CGPoint(x, 100);
      t->m_pntEnd[1] = CGPoint(x, 1900);
      m_doc.pGetTrussAr()->Add(t);
      // The third joist lies outside the cassette.
      if (x < 1000) m_cassette->m_aTrusses.Add(t);
    }
    // Deck edges (measuring the cassette) and centre-line chains (measuring its joists).
    vCreateCassetteDimensions(*m_cassette, 500, {true, true, false, false}, m_lines);
    for (CRMLine* p : m_lines) m_doc.pGetMLineAr()->Add(p);
  }
  ~CassettePrint() override {
    m_doc.pGetMLineAr()->RemoveAll();
    for (CRMLine* p : m_lines) delete p;
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
  }

  CVogDoc m_doc;
  std::unique_ptr<CRCassette> m_cassette = std::make_unique<CRCassette>();
  std::vector<CRMLine*> m_lines;
};

}  // namespace

TEST_F(CassettePrint, ContentsAreTheCassetteItsMembersAndTheDimensionsOfItsTrussesOnly) {
  CObArray contents;
  m_cassette->vCollectContents(&m_doc, contents);
  ASSERT_EQ(m_lines.size(), 4u);
  // The cassette, its two joists, and the two chains over the joists; the
  // deck-edge lines measure the cassette and stay out.
  ASSERT_EQ(contents.GetSize(), 5);
  EXPECT_EQ(contents[0], m_cassette.get());
  EXPECT_EQ(contents[1], m_cassette->m_aTrusses[0]);
  EXPECT_EQ(contents[2], m_cassette->m_aTrusses[1]);
  for (int i = 3; i < 5; ++i)
    EXPECT_TRUE(static_cast<CRMLine*>(contents[i])->bRefersTo(m_cassette->m_aTrusses, TRUE)) << i;
}

TEST_F(CassettePrint, DrawsFittedIntoTheAreaAndPutsTheViewBack) {
  CGViewTransform transform;
  transform.dScale = 0.05;
  transform.pntOrigin = CGPoint(7, 8, 0);
  transform.nOffsetX = 3;
  CRShowMode show;
  show.vSetValue(6, 1);
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  m_doc.vSetCommonShort(70, 5);
  // A page's drawing area in low-metric units (y up: top above bottom).
  const CRect area(100, -100, 1900, -2800);
  // A printed page of 200 x 300 mm at 254 dots per inch, in tenths of a
  // millimetre as the print job maps it.
  CRecordingDC dc(CDeviceInfo{2000, 3000, 254, 254, true});
  dc.SetMapMode(MM_LOMETRIC);
  vPrintCassette(m_doc, *m_cassette, dc, area, view);
  int nPoints = 0;
  for (const CDCRecord& r : dc.Records())
    for (const CPoint& p : r.m_points) {
      ++nPoints;
      // Half a member's width may stand over the extent of its centre line.
      EXPECT_GE(p.x, area.left - 50);
      EXPECT_LE(p.x, area.right + 50);
      EXPECT_LE(p.y, area.top + 50);
      EXPECT_GE(p.y, area.bottom - 50);
    }
  EXPECT_GT(nPoints, 0) << "the cassette is drawn";
  EXPECT_EQ(transform.dScale, 0.05);
  EXPECT_EQ(transform.pntOrigin.x, 7);
  EXPECT_EQ(transform.nOffsetX, 3);
  EXPECT_EQ(m_doc.nGetCommonShort(70), 5);
}
