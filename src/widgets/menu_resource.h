// Menu resources: the menus of the program as its resource library has them,
// by number. They are kept in a text file beside the string catalogue, with
// the catalogue's stem and the extension ".menu" ($TEGVALD_MENUS names
// another), read on first use:
//
//   # comment
//   MENU 129
//     POPUP "&File"
//       ITEM 57601 "&Open...\tCtrl+O"
//       SEPARATOR
//       POPUP "&Recent"
//       END
//     END
//   END
//
// Texts are quoted, with C escapes (\t \" \\ \n). Ids run from 1 to 65535.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "platform/tstring.h"

// One item: a command (id and text), a separator, or a pop-up with items.
struct CRMenuItem {
  enum Kind { kCommand, kSeparator, kPopup };
  Kind eKind = kCommand;
  UINT nId = 0;  // command id; 0 for separators and pop-ups
  CString sText;
  std::vector<CRMenuItem> items;  // of a pop-up

  static CRMenuItem Command(UINT nId, const CString& text) { return {kCommand, nId, text, {}}; }
  static CRMenuItem Separator() { return {kSeparator, 0, CString(), {}}; }
  static CRMenuItem Popup(const CString& text, std::vector<CRMenuItem> items) {
    return {kPopup, 0, text, std::move(items)};
  }
};

// A menu resource: its top-level items (a menu bar's pop-ups, or a context
// menu's one pop-up).
using CRMenuResource = std::vector<CRMenuItem>;

// Reads menu resources from text; false with the first fault ("line 7: ...")
// in sError, and nothing added, when the text is not well formed.
bool bParseMenuResources(std::string_view text, std::map<UINT, CRMenuResource>& menus, CString& sError);

// The menu resource of that number, from the menu file (read once) or added
// by vSetMenuResource; false when there is none.
bool bLoadMenuResource(UINT nId, CRMenuResource& menu);
// Adds or replaces one resource for the rest of the run.
void vSetMenuResource(UINT nId, const CRMenuResource& menu);
// Reads (replaces) all resources from a file; false, keeping the ones held,
// when it cannot be read or is not well formed (the fault goes to the log).
bool bLoadMenuFile(const CString& path);
// The file read on first use.
CString sDefaultMenuFile();
