// Bookmarks: saved views of the 3-D view (camera and projection, display
// settings, layer table and current layer, the trusses that were selected),
// kept by the document in display order and saved with the project.
#pragma once

#include <vector>

#include "model/layers.h"
#include "model/show_mode.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CVogDoc;

// Bookmarks store tilt and turn.
inline constexpr int kVerBookmarkTilt = 166;
// Bookmarks store their name (older ones are named by their position).
inline constexpr int kVerBookmarkName = 231;
// Bookmarks store the projection and the zoom.
inline constexpr int kVerBookmarkZoom = 265;
// Bookmarks store the selected trusses.
inline constexpr int kVerBookmarkSelection = 283;
// Bookmarks store display settings.
inline constexpr int kVerBookmarkShowMode = 426;
// Bookmarks store a layer table and current layer.
inline constexpr int kVerBookmarkLayers = 433;
// Bookmarks store whether display settings and layers are restored.
inline constexpr int kVerBookmarkRestoreFlags = 434;

class CRBookmark : public CObject {
  DECLARE_SERIAL(CRBookmark)

 public:
  CRBookmark() = default;
  CRBookmark(const CRBookmark&) = default;
  CRBookmark& operator=(const CRBookmark&) = default;

  // Appends the id number of every selected truss.
  void vStoreSelection(const CObArray& selection);
  // Only with restoring on and different settings: copies them; true when copied.
  bool bRestoreShowMode(CRShowMode& viewShowMode) const;
  // Every stored truss still found among all trusses of the document is
  // appended to its selection; the others are passed over.
  void vRestoreSelection(CVogDoc& doc) const;
  // Only with restoring on, and when the table or the current layer differs:
  // the document's table becomes a copy of the bookmark's and the current
  // layer the bookmark's; true when they changed.
  bool bRestoreLayers(CRLayers& docLayers, int& nCurrentLayer) const;

  // Angles, translation, tilt and turn (166 on), name (231 on), projection
  // and zoom (265 on), selected trusses (283 on), display settings (426 on),
  // layers and current layer (433 on), the two restore switches (434 on).
  // Tilt and turn follow the translation.
  void Serialize(CArchive& ar) override;

  double m_dAngleX = 0;
  double m_dAngleY = 0;
  double m_dAngleZ = 0;
  double m_dTilt = 0;
  double m_dTurn = 0;
  double m_dTransX = 0;
  double m_dTransY = 0;
  double m_dTransZ = 0;
  double m_dZoom = 1;
  bool m_bParallel = false;
  CString m_sName;
  CRShowMode m_ShowMode;
  CRLayers m_Layers;
  int m_nCurrentLayer = 0;
  std::vector<int> m_aTrussIds;  // id numbers of the selected trusses
  int m_bRestoreShowMode = 1;
  int m_bRestoreLayers = 1;
};

// The document's bookmarks: a 32-bit count, then each bookmark (without class
// records). The owner deletes the bookmarks.
class CRBookmarkAr : public CObArray {
  DECLARE_SERIAL(CRBookmarkAr)

 public:
  CRBookmarkAr() = default;
  CRBookmark* pGetAt(int i) const { return static_cast<CRBookmark*>(GetAt(i)); }
  // The first bookmark of that name (exact), -1 when none.
  int nFind(const CString& sName) const;
  // The name a new bookmark gets: catalogue text 64187 with the first number
  // from the count + 1 on that no bookmark of the list is named with.
  CString sNewName() const;
  // Deletes every bookmark and empties the list.
  void vDeleteAll();

  // Reading appends; bookmarks of files up to 230 are named by catalogue
  // text 64187 with their 1-based position.
  void Serialize(CArchive& ar) override;
};
