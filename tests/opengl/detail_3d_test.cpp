// 3-D page details: their stored form by file version, the choice of the
// view (the current settings or a bookmark), and the drawing into the page:
// only the outline in a preview unless asked, the picture otherwise, with a
// bookmark gone since falling back to the current settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "opengl/detail_3d.h"
#include "platform/archive.h"
#include "platform/dc_record.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "support/archive_io.h"
#include "views/records/bookmark.h"

namespace {

CRShowMode ShowWith(int nItem, short nValue) {
  CRShowMode s;
  s.vSetValue(nItem, nValue);
  return s;
}

// Walls are switched off as a mark by which the detail's own display settings can be recognised
// later.
CR3dDetail NewDetail() {
  return CR3dDetail(CRect(100, 200, 900, 800), CGRect(0, 5000, 8000, 0), ShowWith(SHOW_WALLS, 0), CRLayers());
}

TEST(Detail3D, TheDisplaySettingsFollowTheBookmarkOnlyInFilesOf256To262) {
  // The versions sit on both sides of each limit: 255 and 256, 262 and 263.
  const struct {
    short nVersion;
    bool bOwnShowMode;
  } kCases[] = {{255, false}, {256, true}, {260, true}, {262, true}, {263, false}, {466, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.nVersion);
    CR3dDetail d = NewDetail();
    d.m_nBookmark = 4;
    const std::vector<BYTE> bytes = StoreAt(c.nVersion, [&](CArchive& ar) { d.Serialize(ar); });
    // Read back as the stored form says: the detail part, the index, maybe the settings.
    LoadAt(c.nVersion, bytes, [&](CArchive& ar) {
      // Reading the parts by hand checks their order, which a round trip through the class alone
      // would not show.
      CRDetail part;
      part.Serialize(ar);
      int nIndex = 0;
      ar >> nIndex;
      EXPECT_EQ(nIndex, 4);
      if (c.bOwnShowMode) {
        // Walls start on here, so the 0 expected below has to come from the stream.
        CRShowMode s = ShowWith(SHOW_WALLS, 1);
        s.Serialize(ar);
        EXPECT_EQ(s.nGetValue(SHOW_WALLS), 0);
      }
      BYTE b = 0;
      // A read past the end raises, so in versions without display settings this also proves that
      // none were written.
      EXPECT_THROW(ar >> b, CArchiveException) << "nothing follows";
    });
    CR3dDetail back;
    LoadAt(c.nVersion, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back.m_nBookmark, 4);
    EXPECT_EQ(back.m_rcPage, CRect(100, 200, 900, 800));
  }
}

class Detail3DDocTest : public ::testing::Test {
 protected:
  Detail3DDocTest() {
    // The catalogue stays loaded between tests, so it is read only when the text is missing.
    if (!pszGetCatalogueText(61885)) bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
    for (const char* pszName : {"North", "South"}) {
      auto* p = new CRBookmark;
      p->m_sName = pszName;
      // Trusses off and layer 3 mark a bookmark's settings, so a test can tell whether they were
      // taken over.
      p->m_ShowMode = ShowWith(SHOW_TRUSSES, 0);
      p->m_nCurrentLayer = 3;
      m_doc.pGetBookmarkAr()->Add(p);
    }
  }
  CVogDoc m_doc;
};

TEST_F(Detail3DDocTest, TheViewIsTheCurrentSettingsOrABookmarkWithItsSettings) {
  std::vector<CString> entries;
  CR3dDetail::vGetViewChoices(m_doc, entries);
  // The current settings come first and the two bookmarks follow, so a choice is the bookmark's
  // index plus one.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], CString(pszGetCatalogueText(61885)));
  EXPECT_EQ(entries[2], CString("South"));

  CR3dDetail d = NewDetail();
  EXPECT_EQ(d.nGetViewChoice(), 0);
  // Choice 2 is bookmark 1, "South"; its display settings and current layer are copied into the
  // detail along with the index.
  d.vTakeViewChoice(m_doc, 2);
  EXPECT_EQ(d.m_nBookmark, 1);
  EXPECT_EQ(d.m_ShowMode.nGetValue(SHOW_TRUSSES), 0);
  EXPECT_EQ(d.m_nCurrentLayer, 3);
  EXPECT_EQ(d.nGetViewChoice(), 2);
  // The first entry keeps the detail's own settings.
  CR3dDetail own = NewDetail();
  own.vTakeViewChoice(m_doc, 0);
  // -1 stands for no bookmark, which is choice 0.
  EXPECT_EQ(own.m_nBookmark, -1);
  EXPECT_EQ(own.m_ShowMode.nGetValue(SHOW_TRUSSES), ShowWith(SHOW_WALLS, 0).nGetValue(SHOW_TRUSSES));
  EXPECT_EQ(own.m_nCurrentLayer, 0);
}

// Stands in for the dialog: it records what it was offered and returns a prepared answer, where -1
// means cancelled.
class CChoice : public CR3dDetailDialogServices {
 public:
  int nChooseView(const std::vector<CString>& entries, int nPreselected) override {
    m_nEntries = static_cast<int>(entries.size());
    m_nPreselected = nPreselected;
    // The flag has to be read during the call, because it is set back before bScaleDlg returns.
    m_nUndoAllowedWhileAsking = m_pDoc ? m_pDoc->m_bUndoAllowed : -1;
    return m_nAnswer;
  }
  CVogDoc* m_pDoc = nullptr;
  int m_nUndoAllowedWhileAsking = -1;
  int m_nAnswer = -1;
  int m_nEntries = 0;
  int m_nPreselected = -2;
};

TEST_F(Detail3DDocTest, CancellingTheChoiceChangesNothingAndNoUndoRunsWhileItIsOpen) {
  CChoice choice;
  choice.m_pDoc = &m_doc;
  const TRServiceScope<CR3dDetailDialogServices> scope(&choice);
  CR3dDetail d = NewDetail();
  d.m_nBookmark = 0;
  EXPECT_FALSE(d.bScaleDlg(m_doc));
  EXPECT_EQ(choice.m_nEntries, 3);
  // Bookmark 0 is entry 1 of the list.
  EXPECT_EQ(choice.m_nPreselected, 1);
  EXPECT_EQ(choice.m_nUndoAllowedWhileAsking, 0) << "no undo step while the choice is open";
  EXPECT_EQ(m_doc.m_bUndoAllowed, 1);
  EXPECT_EQ(d.m_nBookmark, 0);
  EXPECT_EQ(d.m_ShowMode.nGetValue(SHOW_WALLS), 0);
  choice.m_nAnswer = 0;
  EXPECT_TRUE(d.bScaleDlg(m_doc));
  // Answer 0 is a real choice, unlike -1: the detail lets go of its bookmark and uses the current
  // settings.
  EXPECT_EQ(d.m_nBookmark, -1);
}

TEST_F(Detail3DDocTest, APreviewShowsTheOutlineAndAPrintoutThePicture) {
  CR3dDetail d = NewDetail();
  const CRect rc(10, 20, 74, 68);
  m_doc.vSetCommonShort(183, 0);
  {
    // Each drawing gets its own recorder, so the counts of one pass do not run into the next.
    CRecordingDC dc;
    EXPECT_TRUE(d.bDraw(&dc, m_doc, rc, true));
    EXPECT_TRUE(dc.RecordsOf(CDCRecord::kBitmap).empty());
    // No bitmap is drawn, yet something has to be: the outline.
    EXPECT_FALSE(dc.Records().empty());
  }
  // Asked for, the preview shows the picture too.
  m_doc.vSetCommonShort(183, 1);
  {
    CRecordingDC dc;
    EXPECT_TRUE(d.bDraw(&dc, m_doc, rc, true));
    EXPECT_EQ(dc.RecordsOf(CDCRecord::kBitmap).size(), 1u);
  }
  // A bookmark deleted since: the current settings, and the index forgotten.
  d.m_nBookmark = 7;
  CRecordingDC dc;
  // The document has two bookmarks, so index 7 finds none. Drawing still succeeds and resets the
  // index to -1, which means that drawing can change the detail.
  EXPECT_TRUE(d.bDraw(&dc, m_doc, rc, false));
  EXPECT_EQ(dc.RecordsOf(CDCRecord::kBitmap).size(), 1u);
  EXPECT_EQ(d.m_nBookmark, -1);
  // The detail remembers the rectangle it was last drawn in.
  EXPECT_EQ(d.m_rcScreen, rc);
}

}  // namespace
