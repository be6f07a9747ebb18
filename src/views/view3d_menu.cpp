/*
 * Fills the context menu from a menu resource and the document's bookmarks. bFillMenu copies the
 * commands and separators of the resource's first pop-up, while a pop-up nested in it gives only
 * its title and gets its entries from vAddBookmarkItems. The bookmark list is fetched through the
 * service at each use and not kept in the menu.
 */
#include "views/view3d_menu.h"

#include <QAction>

#include "model/command_ids.h"
#include "platform/resources.h"
#include "views/records/bookmark.h"
#include "widgets/menu_resource.h"

namespace {

QString MenuText(const CString& s) { return QString::fromUtf8(s.c_str()); }

// Menu texts are kept to this length.
constexpr int kMaxItemText = 1024;

}  // namespace

CRBookmarkAr* pGetDocBookmarks(CVogDoc* pDoc) {
  auto* pBookmarks = TRService<CR3DBookmarkServices>::Get();
  return pBookmarks && pDoc ? pBookmarks->pGetBookmarks(pDoc) : nullptr;
}

CR3DMenu::CR3DMenu(CVogDoc* pDoc, QWidget* pParent) : CGContextMenu(kId3DContextMenu, pParent), m_pDoc(pDoc) {}

int CR3DMenu::nGetBookmarkCount() const {
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  return pList ? pList->GetSize() : 0;
}

BOOL CR3DMenu::bFillMenu() {
  CRMenuResource menu;
  if (!bLoadMenuResource(kId3DContextMenu, menu)) return FALSE;
  const CRMenuItem* pFirst = nullptr;
  for (const CRMenuItem& item : menu)
    if (item.eKind == CRMenuItem::kPopup) {
      pFirst = &item;
      break;
    }
  if (!pFirst) return FALSE;
  const int nBookmarks = nGetBookmarkCount();
  for (const CRMenuItem& item : pFirst->items) {
    if (item.eKind == CRMenuItem::kSeparator) {
      addSeparator();
    } else if (item.eKind == CRMenuItem::kPopup) {
      // A single bookmark is enough for the pop-up, but the play command below needs two.
      if (nBookmarks == 0) continue;
      QMenu* pPopup = addMenu(MenuText(item.sText));
      vAddBookmarkItems(pPopup);
    } else {
      if (item.nId == ID_3D_PLAY_BOOKMARKS && nBookmarks < 2) continue;
      QString s = MenuText(item.sText).left(kMaxItemText);
      QAction* pAction = addAction(s);
      vSetActionCommand(pAction, static_cast<int>(item.nId));
    }
  }
  // Entries left out above can bring two separators together or leave one at either end, so the
  // clean-up has to follow the loop.
  vRemoveDoubleSeparators();
  vRemoveLeadingSeparators();
  vRemoveTrailingSeparators();
  return TRUE;
}

void CR3DMenu::vAddBookmarkItems(QMenu* pPopup) {
  const int n = nGetBookmarkCount();
  auto add = [&](UINT nId, const QString& text) { vSetActionCommand(pPopup->addAction(text), static_cast<int>(nId)); };
  if (n > 1) {
    add(ID_3D_NEXT_BOOKMARK, QString::fromUtf8(pszGetCatalogueText(kIdNextBookmarkText)));
    add(ID_3D_PREVIOUS_BOOKMARK, QString::fromUtf8(pszGetCatalogueText(kIdPreviousBookmarkText)));
    pPopup->addSeparator();
  }
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  for (int i = 0; i < n && pList; ++i) {
    // With 12 bookmarks, indices 0 to 9 are listed by name and index 10 adds the entry for the
    // dialog instead. With exactly 10 the loop ends first and that entry does not appear.
    if (i == kMenuBookmarks) {
      add(ID_3D_EDIT_BOOKMARKS, QString::fromUtf8(pszGetCatalogueText(kIdMoreBookmarksText)));
      break;
    }
    // The command id carries the list index: the third bookmark gets ID_3D_BOOKMARK_FIRST + 2.
    add(ID_3D_BOOKMARK_FIRST + static_cast<UINT>(i), MenuText(pList->pGetAt(i)->m_sName));
  }
}
