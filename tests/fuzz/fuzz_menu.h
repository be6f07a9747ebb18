// The menu file: any bytes given to its reader. A text the reader accepts
// must hold only what the program can show (command ids 1 to 65535, pop-ups
// without ids, nesting within the limit) and must come back unchanged when
// written out in the file's own form and read again; a text it refuses must
// leave the menus already held untouched. The fuzz target, the seed writer and
// the regression test over the corpus share these functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "widgets/menu_resource.h"

namespace fuzz_menu {

// Deepest nesting of pop-ups the reader takes.
inline constexpr int kMaxPopupDepth = 16;

inline void vAppendQuoted(std::string& out, const CString& text) {
  out += '"';
  for (const char c : text.str()) {
    switch (c) {
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        out += c;
    }
  }
  out += '"';
}

inline void vAppendItems(std::string& out, const std::vector<CRMenuItem>& items, int nDepth) {
  const std::string indent(static_cast<size_t>(nDepth) * 2, ' ');
  for (const CRMenuItem& item : items) {
    out += indent;
    switch (item.eKind) {
      case CRMenuItem::kSeparator:
        out += "SEPARATOR\n";
        break;
      case CRMenuItem::kCommand:
        out += "ITEM " + std::to_string(item.nId) + " ";
        vAppendQuoted(out, item.sText);
        out += "\n";
        break;
      case CRMenuItem::kPopup:
        out += "POPUP ";
        vAppendQuoted(out, item.sText);
        out += "\n";
        vAppendItems(out, item.items, nDepth + 1);
        out += indent + "END\n";
        break;
    }
  }
}

// The menus in the menu file's own form.
inline std::string WriteMenus(const std::map<UINT, CRMenuResource>& menus) {
  std::string out = "# written by the fuzz seeds\n";
  for (const auto& [nId, menu] : menus) {
    out += "MENU " + std::to_string(nId) + "\n";
    vAppendItems(out, menu, 1);
    out += "END\n";
  }
  return out;
}

inline bool bSameItems(const std::vector<CRMenuItem>& a, const std::vector<CRMenuItem>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].eKind != b[i].eKind || a[i].nId != b[i].nId || a[i].sText.str() != b[i].sText.str()) return false;
    if (!bSameItems(a[i].items, b[i].items)) return false;
  }
  return true;
}

inline bool bSameMenus(const std::map<UINT, CRMenuResource>& a, const std::map<UINT, CRMenuResource>& b) {
  if (a.size() != b.size()) return false;
  for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    if (ia->first != ib->first || !bSameItems(ia->second, ib->second)) return false;
  return true;
}

// Whether the items hold only what a menu can show; nDepth counts the pop-ups around them.
inline bool bShowable(const std::vector<CRMenuItem>& items, int nDepth) {
  for (const CRMenuItem& item : items) {
    switch (item.eKind) {
      case CRMenuItem::kCommand:
        if (item.nId < 1 || item.nId > 65535 || !item.items.empty()) return false;
        break;
      case CRMenuItem::kSeparator:
        if (item.nId != 0 || !item.items.empty()) return false;
        break;
      case CRMenuItem::kPopup:
        if (item.nId != 0 || nDepth + 1 > kMaxPopupDepth || !bShowable(item.items, nDepth + 1)) return false;
        break;
    }
  }
  return true;
}

// A menu the reader's caller already holds; a refused text must not touch it.
inline std::map<UINT, CRMenuResource> HeldMenus() {
  std::map<UINT, CRMenuResource> held;
  held[7] = {CRMenuItem::Popup("&Held", {CRMenuItem::Command(1, "one"), CRMenuItem::Separator()})};
  return held;
}

// What the checks found wrong with one input; empty when all held.
inline std::string CheckMenuText(std::string_view text) {
  std::map<UINT, CRMenuResource> menus = HeldMenus();
  CString sError;
  if (!bParseMenuResources(text, menus, sError)) {
    if (sError.IsEmpty()) return "refused without a reason";
    if (!bSameMenus(menus, HeldMenus())) return "a refused text changed the menus held";
    return {};
  }
  for (const auto& [nId, menu] : menus) {
    if (nId < 1 || nId > 65535) return "menu number out of range";
    if (!bShowable(menu, 0)) return "an accepted menu holds what no menu can show";
  }
  std::map<UINT, CRMenuResource> again;
  CString sAgain;
  if (!bParseMenuResources(WriteMenus(menus), again, sAgain)) return "the written form is refused: " + sAgain.str();
  if (!bSameMenus(menus, again)) return "the written form reads back different";
  return {};
}

}  // namespace fuzz_menu

inline int nFuzzMenu(const uint8_t* data, size_t size) {
  const std::string failure = fuzz_menu::CheckMenuText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!failure.empty()) {
    std::fprintf(stderr, "menu file: %s\n", failure.c_str());
    std::abort();
  }
  return 0;
}
