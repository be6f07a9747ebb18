// Bookmarks of the 3-D view: the stored form written field by field and read
// at both sides of every gate, written back, and refused when damaged.
#include <gtest/gtest.h>

#include <memory>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "support/stored_cases.h"
#include "views/records/bookmark.h"

namespace {

// Display settings as a read gives them back: reading repairs some items of
// a new record, so the test takes what a read and a write make of it.
std::vector<BYTE> StableShowMode(int v) {
  CRShowMode fresh;
  fresh.vSetValue(5, 7);
  CDocument doc;
  doc.m_nVerToLoad = static_cast<short>(v);
  CRShowMode read;
  CMemFile file(ModelBytes(fresh, v));
  CArchive ar(&file, CArchive::load);
  ar.m_pDocument = &doc;
  read.Serialize(ar);
  return ModelBytes(read, v);
}

// Writes one bookmark as a file of the given version holds it, each gate adding its fields at the
// end. A version 282 record thus has the camera, tilt and turn, the name, and projection with
// zoom, but no truss ids. The gates must stay in ascending order, because the reader takes the
// fields in sequence.
void Bookmark(CRStoredBytes& b, const char* pszName) {
  const int v = b.nVersion();
  b.F64(10).F64(20).F64(30).F64(1).F64(2).F64(3);
  if (v >= 166) b.F64(-15).F64(40);
  if (v >= 231) b.Text(pszName);
  if (v >= 265) b.U8(1).F64(2.5);
  // The 2 is the number of ids that follow, so this reads back as the list 17, 4.
  if (v >= 283) b.I32(2).I32(17).I32(4);
  if (v >= 426) b.Raw(StableShowMode(v));
  if (v >= 433) {
    CRLayers layers;
    b.Raw(ModelBytes(layers, v)).I32(0);
  }
  // The stored flags differ on purpose: display settings off, layers on. Swapped flags would show
  // up at version 466. Below 434 nothing is stored and the reader has to derive both from what the
  // record contains.
  if (v >= 434) b.B32(false).B32(true);
}

// The count comes first, then the records. The two differ only in their names, so a name tells
// which position was read.
void Bookmarks(CRStoredBytes& b) {
  b.I32(2);
  Bookmark(b, "North");
  Bookmark(b, "South");
}

// Checks the camera against the version's gates. Fields the version lacks must come back with
// their defaults: tilt and turn 0, no parallel projection, zoom 1. At version 264, for example,
// tilt is -15 but zoom is 1.
void ExpectCamera(const CRBookmark& m, int v) {
  EXPECT_DOUBLE_EQ(m.m_dAngleX, 10);
  EXPECT_DOUBLE_EQ(m.m_dAngleZ, 30);
  EXPECT_DOUBLE_EQ(m.m_dTransX, 1);
  EXPECT_DOUBLE_EQ(m.m_dTransZ, 3);
  EXPECT_DOUBLE_EQ(m.m_dTilt, v >= 166 ? -15 : 0);
  EXPECT_DOUBLE_EQ(m.m_dTurn, v >= 166 ? 40 : 0);
  EXPECT_EQ(m.m_bParallel, v >= 265);
  EXPECT_DOUBLE_EQ(m.m_dZoom, v >= 265 ? 2.5 : 1);
}

// Apart from 466, each case sits exactly one version below a gate: 433 below 434, 432 below 433,
// 425 below 426, and so on down to 165 below 166. A new gate needs a case of its own just below
// it, and its fields in Bookmark.
const CRStoredCase kCases[] = {
    {"bookmarks 466", 466, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       auto& a = StoredAs<CRBookmarkAr>(o);
       ASSERT_EQ(a.GetSize(), 2);
       const CRBookmark& m = *a.pGetAt(0);
       ExpectCamera(m, 466);
       EXPECT_EQ(m.m_sName, "North");
       EXPECT_EQ(m.m_aTrussIds, (std::vector<int>{17, 4}));
       EXPECT_EQ(m.m_ShowMode.nGetValue(5), 7);
       EXPECT_EQ(m.m_bRestoreShowMode, 0);
       EXPECT_EQ(m.m_bRestoreLayers, 1);
       EXPECT_EQ(a.nFind("South"), 1);
       // Names are matched with their case, and -1 means that no bookmark has the name.
       EXPECT_EQ(a.nFind("south"), -1);
     }},
    {"bookmarks 433: layers, restoring both", 433, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       // Looks at the second record, which only reads correctly if the first one consumed exactly
       // its own bytes.
       const CRBookmark& m = *StoredAs<CRBookmarkAr>(o).pGetAt(1);
       EXPECT_EQ(m.m_bRestoreShowMode, 1);
       EXPECT_EQ(m.m_bRestoreLayers, 1);
     }},
    {"bookmarks 432: display settings without layers", 432, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       const CRBookmark& m = *StoredAs<CRBookmarkAr>(o).pGetAt(0);
       EXPECT_EQ(m.m_ShowMode.nGetValue(5), 7);
       EXPECT_EQ(m.m_bRestoreShowMode, 1);
       EXPECT_EQ(m.m_bRestoreLayers, 0);
     }},
    {"bookmarks 425: neither", 425, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       const CRBookmark& m = *StoredAs<CRBookmarkAr>(o).pGetAt(0);
       EXPECT_EQ(m.m_bRestoreShowMode, 0);
       EXPECT_EQ(m.m_bRestoreLayers, 0);
       EXPECT_EQ(m.m_aTrussIds.size(), 2u);
     }},
    {"bookmarks 282: no selection", 282, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       const CRBookmark& m = *StoredAs<CRBookmarkAr>(o).pGetAt(0);
       ExpectCamera(m, 282);
       EXPECT_TRUE(m.m_aTrussIds.empty());
     }},
    {"bookmarks 264: no projection, zoom 1", 264, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) { ExpectCamera(*StoredAs<CRBookmarkAr>(o).pGetAt(0), 264); }},
    {"bookmarks 230: named by their position", 230, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) {
       auto& a = StoredAs<CRBookmarkAr>(o);
       // No name is stored before 231. The test asks only that the two made-up names differ, not
       // how they are worded.
       EXPECT_NE(a.pGetAt(0)->m_sName, a.pGetAt(1)->m_sName);
       ExpectCamera(*a.pGetAt(1), 230);
     }},
    {"bookmarks 165: no tilt and turn", 165, Bookmarks, [] { return new CRBookmarkAr; },
     [](CObject& o) { ExpectCamera(*StoredAs<CRBookmarkAr>(o).pGetAt(0), 165); }},
};

// Reads a case; the array's bookmarks are deleted after the values were checked.
void vReadCase(const CRStoredCase& c, CVogDoc& doc) {
  // Wraps the case's check so that the cleanup follows it. A failed ASSERT inside the check
  // returns from that inner function only, so the bookmarks are still deleted. The check is
  // captured by copy and runs within the call below.
  const CRStoredCase owning{c.name,
                            c.nVersion,
                            c.write,
                            c.make,
                            [expect = c.expect](CObject& o) {
                              expect(o);
                              auto& a = static_cast<CObArray&>(o);
                              for (CObject* p : a) delete p;
                              a.RemoveAll();
                            },
                            false};
  vRunStoredCase(owning, doc);
}

TEST(BookmarkTest, StoredFormsRead) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) vReadCase(c, doc);
}

TEST(BookmarkTest, WrittenBackAsStored) {
  CVogDoc doc;
  for (const CRStoredCase& c : kCases) {
    if (c.nVersion < 231) continue;  // such bookmarks get their names on reading
    SCOPED_TRACE(c.name);
    CRStoredBytes bytes(c.nVersion);
    c.write(bytes);
    CRBookmarkAr a;
    // The document is what tells the archives the version, and it stays set for the store as well:
    // the bytes expected back are in the old layout, not the newest.
    doc.m_nVerToLoad = static_cast<short>(c.nVersion);
    {
      CMemFile file(bytes.Bytes());
      CArchive ar(&file, CArchive::load);
      ar.m_pDocument = &doc;
      a.Serialize(ar);
    }
    CMemFile out;
    {
      CArchive ar(&out, CArchive::store);
      ar.m_pDocument = &doc;
      a.Serialize(ar);
      // The archive is closed and out of scope before the file is detached, so nothing it still
      // buffers is missing from the comparison.
      ar.Close();
    }
    EXPECT_EQ(out.Detach(), bytes.Bytes());
    for (CObject* p : a) delete p;
    a.RemoveAll();
  }
}

TEST(BookmarkTest, ATruncatedRecordFailsToRead) {
  CVogDoc doc;
  // Reading keeps what it made in the array; the document deletes it.
  for (const CRStoredCase& c : kCases) {
    CRStoredBytes bytes(c.nVersion);
    c.write(bytes);
    // Every length tried is shorter than the record, starting with an empty file in which even the
    // count is missing. Steps of 5 bytes make the cuts fall inside fields as well as between them.
    for (size_t n = 0; n < bytes.Bytes().size(); n += 5) {
      CRBookmarkAr a;
      doc.m_nVerToLoad = static_cast<short>(c.nVersion);
      CMemFile file(std::vector<BYTE>(bytes.Bytes().begin(), bytes.Bytes().begin() + static_cast<std::ptrdiff_t>(n)));
      CArchive ar(&file, CArchive::load);
      ar.m_pDocument = &doc;
      EXPECT_THROW(a.Serialize(ar), CArchiveException) << c.name << " " << n;
      for (CObject* p : a) delete p;
      a.RemoveAll();
    }
  }
}

TEST(BookmarkTest, DisplaySettingsAreRestoredOnlyWhenAskedAndDifferent) {
  CRBookmark m;
  m.m_ShowMode.vSetValue(5, 7);
  CRShowMode view;
  // The result tells whether the view was changed. This first call also relies on a new bookmark
  // having its restore flag on, since the test never sets it.
  EXPECT_TRUE(m.bRestoreShowMode(view));
  EXPECT_EQ(view.nGetValue(5), 7);
  EXPECT_FALSE(m.bRestoreShowMode(view)) << "already the same";
  // The other view still differs in item 5, so only the flag can be what stops the restore.
  m.m_bRestoreShowMode = 0;
  CRShowMode other;
  EXPECT_FALSE(m.bRestoreShowMode(other));
}

}  // namespace
