// The preview pictures of the project file: without an active plan view of
// the document each picture record is the count 0 alone; with one, the first
// record holds a metafile of the walls as the view draws them, read back by a
// preview-only read, and the second stays empty until trusses draw alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/doc_frames.h"
#include "document/doc_preview.h"
#include "document/vogdoc.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "platform/emf.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace preview_picture_test {

using documenttest::Bytes;

int Int(const Bytes& b, size_t at) {
  return static_cast<int>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 |
                          static_cast<unsigned>(b.at(at + 3)) << 24);
}

// The document's plan window, active or not.
class CPlanWindow : public CRNoDocFrames {
 public:
  CVogDoc* pShown = nullptr;
  CRShowMode show;
  CGViewTransform transform;
  CRLayers* pLayers = nullptr;

  CVogDoc* pGetActivePlanDocument() override { return pShown; }
  bool bGetActiveDrawView(CRDrawView& view) override {
    if (!pShown) return false;
    view.m_pTransform = &transform;
    view.m_pShowMode = &show;
    view.m_pLayers = pLayers;
    return true;
  }
};

class PreviewPictureTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    m_window.show.vSetDefaults();
    m_window.pLayers = m_doc.pGetLayers();
    auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(pType);
    m_doc.m_pWallType = pType;
    auto* w = new CRWall;
    w->vSetDoc(&m_doc);
    w->vSetWallType(pType);
    w->vSetEnd(0, CGPoint(0, 0));
    w->vSetEnd(1, CGPoint(8000, 0));
    w->nRef = 1;
    w->nDir = 1;
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0.0);
      w->vSetHeight(e, 1, 2500.0);
    }
    m_doc.pGetWallAr()->Add(w);
    w->vUpdate();
  }

  CVogDoc m_doc;
  CPlanWindow m_window;
  const TRServiceScope<CRDocFrameLink> m_windowScope{&m_window};
};

TEST_F(PreviewPictureTest, WithoutThePlanViewOfTheDocumentEachPictureIsTheCountZeroAlone) {
  CVogDoc other;
  for (CVogDoc* pShown : {static_cast<CVogDoc*>(nullptr), &other}) {
    m_window.pShown = pShown;
    const Bytes b = documenttest::SaveProject(m_doc);
    // After the header and version: flag 1, count 0, flag 1, count 0, then the 14 project texts.
    const Bytes expected{1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 14, 0};
    EXPECT_EQ(Bytes(b.begin() + 82, b.begin() + 100), expected) << (pShown ? "another document's view" : "no view");
  }
}

TEST_F(PreviewPictureTest, AnUndoSnapshotHasNoPictures) {
  m_window.pShown = &m_doc;
  m_doc.m_bFullSave = 0;
  const Bytes b = documenttest::SaveProject(m_doc);
  m_doc.m_bFullSave = 1;
  const Bytes expected{0, 0, 0, 0, 0, 0, 0, 0, 14, 0};
  EXPECT_EQ(Bytes(b.begin() + 82, b.begin() + 92), expected);
}

TEST_F(PreviewPictureTest, ThePlanPictureHoldsTheWallsAndIsReadBackByAPreviewRead) {
  m_window.pShown = &m_doc;
  const Bytes b = documenttest::SaveProject(m_doc);
  ASSERT_EQ(Int(b, 82), 1);
  const int n = Int(b, 86);
  ASSERT_GT(n, 88 + 20);
  // A metafile: its header record, the signature, its own length the count.
  EXPECT_EQ(Int(b, 90), 1);
  EXPECT_EQ(Int(b, 90 + 4), 88);
  EXPECT_EQ(static_cast<unsigned>(Int(b, 90 + 40)), 0x464D4520u);
  EXPECT_EQ(Int(b, 90 + 48), n);
  // The truss picture waits for the trusses' own drawings: flag 1, count 0.
  EXPECT_EQ(Int(b, 90 + static_cast<size_t>(n)), 1);
  EXPECT_EQ(Int(b, 94 + static_cast<size_t>(n)), 0);

  CVogDoc preview;
  preview.m_bPreviewOnly = 1;
  documenttest::LoadProject(preview, b);
  EXPECT_FALSE(preview.bLastSerializeFailed());
  const HPREVIEW first = preview.hTakePreview(0);
  EXPECT_EQ(first, Bytes(b.begin() + 90, b.begin() + 90 + n));
  EXPECT_TRUE(preview.hTakePreview(0).empty()) << "taken once";
  EXPECT_TRUE(preview.hTakePreview(1).empty());

  // The wall, 8000 long and 300 thick, drawn at 1:100: a picture about 80 by 3 units.
  CEnhMetaFile picture;
  std::string reason;
  ASSERT_TRUE(picture.bRead(first, &reason)) << reason;
  EXPECT_GT(picture.dAspect(), 10.0);
  CRecordingDC dc;
  picture.vPlay(dc, CRect(0, 0, 800, 30));
  EXPECT_FALSE(dc.Records().empty());

  // The full read of the same file is not disturbed by the picture.
  CVogDoc loaded;
  documenttest::LoadProject(loaded, b);
  EXPECT_FALSE(loaded.bLastSerializeFailed());
  EXPECT_EQ(loaded.pGetWallAr()->GetSize(), 1);
}

// The plan view's logical y runs upwards from its origin, so a plan lies at
// negative logical coordinates: the picture must hold it all the same, not
// only what happens to fall on the metafile device's own area.
TEST_F(PreviewPictureTest, ThePlanPictureHoldsWallsLeftOfAndBelowTheOrigin) {
  m_window.pShown = &m_doc;
  auto* w = static_cast<CRWall*>(m_doc.pGetWallAr()->GetAt(0));
  w->vSetEnd(0, CGPoint(-20000, -30000));
  w->vSetEnd(1, CGPoint(-12000, -30000));
  w->vUpdate();
  CEnhMetaFile picture;
  std::string reason;
  ASSERT_TRUE(picture.bRead(hCreatePreview(m_doc, false, CString(), true, kPreviewPlan), &reason)) << reason;
  // The wall, 8000 long, wherever it lies: a long flat picture.
  EXPECT_GT(picture.dAspect(), 10.0);
  CRecordingDC dc;
  picture.vPlay(dc, CRect(0, 0, 800, 30));
  EXPECT_FALSE(dc.Records().empty());
}

}  // namespace preview_picture_test
