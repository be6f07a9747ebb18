// CR3DMenu: the 3-D view's context menu. Its pop-up lists the document's
// bookmarks (next and previous first, then up to ten by name and the bookmark
// dialog); pop-ups go without bookmarks, and playing them needs two.
#pragma once

#include "platform/service.h"
#include "platform/tstring.h"
#include "widgets/menus.h"

class CVogDoc;

// The menu resource of the 3-D context menu.
inline constexpr UINT kId3DContextMenu = 346;
// Catalogue texts of its bookmark items.
inline constexpr UINT kIdPreviousBookmarkText = 62004;
inline constexpr UINT kIdNextBookmarkText = 62005;
inline constexpr UINT kIdMoreBookmarksText = 64658;
// Bookmarks listed by name in the pop-up.
inline constexpr int kMenuBookmarks = 10;

// What the menu needs of the document's 3-D bookmarks. Without the bookmark
// list a document has none.
class CR3DBookmarkServices {
 public:
  static constexpr const char* kServiceName = "3-D view <- bookmarks";
  virtual ~CR3DBookmarkServices() = default;
  virtual int nCount(CVogDoc* pDoc) = 0;
  virtual CString sName(CVogDoc* pDoc, int nIndex) = 0;
};

class CR3DMenu : public CGContextMenu {
 public:
  explicit CR3DMenu(CVogDoc* pDoc, QWidget* pParent = nullptr);
  BOOL bFillMenu() override;
  int nGetBookmarkCount() const;

 private:
  void vAddBookmarkItems(QMenu* pPopup);
  CVogDoc* m_pDoc;
};
