// CR3DMenu: the 3-D view's context menu. Its pop-up lists the document's
// bookmarks (next and previous first, then up to ten by name and the bookmark
// dialog); pop-ups go without bookmarks, and playing them needs two.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"
#include "widgets/menus.h"

class CVogDoc;
class CRBookmarkAr;

// The menu resource of the 3-D context menu.
inline constexpr UINT kId3DContextMenu = 346;
// Catalogue texts of its bookmark items.
inline constexpr UINT kIdPreviousBookmarkText = 62004;
inline constexpr UINT kIdNextBookmarkText = 62005;
inline constexpr UINT kIdMoreBookmarksText = 64658;
// Bookmarks listed by name in the pop-up.
inline constexpr int kMenuBookmarks = 10;

// The document's list of 3-D bookmarks. Without it a document has none.
class CR3DBookmarkServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- bookmarks";
  virtual ~CR3DBookmarkServices() = default;
  // The document's bookmarks in display order; null when it keeps none. Asked
  // anew each time: reading the project (an undo step) replaces the list.
  virtual CRBookmarkAr* pGetBookmarks(CVogDoc* pDoc) = 0;
};

// The document's bookmarks through the installed service; null without it.
CRBookmarkAr* pGetDocBookmarks(CVogDoc* pDoc);

class CR3DMenu : public CGContextMenu {
 public:
  explicit CR3DMenu(CVogDoc* pDoc, QWidget* pParent = nullptr);
  BOOL bFillMenu() override;
  int nGetBookmarkCount() const;

 private:
  void vAddBookmarkItems(QMenu* pPopup);
  CVogDoc* m_pDoc;
};
