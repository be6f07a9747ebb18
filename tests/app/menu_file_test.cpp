// The menu file's reader over the fuzz corpus, the program's own menu file and
// inputs of the kinds a fuzzer finds first: what it accepts writes out and
// reads back the same, what it refuses leaves the menus held.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/fuzz_menu.h"
#include "widgets/menu_resource.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MenuFileTest, CorpusAndTheProgramsMenusReadBackTheSame) {
  const fs::path corpus = fs::path(TEGVALD_SOURCE_DIR) / "tests/fuzz/corpus/menu";
  int nFiles = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(fuzz_menu::CheckMenuText(Text(entry.path())), "");
    ++nFiles;
  }
  EXPECT_GT(nFiles, 0);
  // The program's own file is accepted, not merely survived.
  const std::string program = Text(fs::path(TEGVALD_SOURCE_DIR) / "data/ZuzUdezuv_SA.menu");
  std::map<UINT, CRMenuResource> menus;
  CString sError;
  EXPECT_TRUE(bParseMenuResources(program, menus, sError)) << sError.c_str();
  EXPECT_EQ(fuzz_menu::CheckMenuText(program), "");
}

// The letter after the first "&" of an item's text, before its accelerator; 0 without one.
char cMnemonic(const CString& sText) {
  const std::string text(sText.c_str());
  const std::string label = text.substr(0, text.find('\t'));
  const size_t n = label.find('&');
  if (n == std::string::npos || n + 1 >= label.size()) return 0;
  return static_cast<char>(std::tolower(static_cast<unsigned char>(label[n + 1])));
}

// Every pop-up whose items share a mnemonic, with the two texts.
void vFindSharedMnemonics(const std::vector<CRMenuItem>& items, const std::string& where,
                          std::vector<std::string>& found) {
  std::map<char, std::string> seen;
  for (const CRMenuItem& item : items) {
    if (const char c = cMnemonic(item.sText)) {
      const auto [it, bNew] = seen.emplace(c, item.sText.c_str());
      if (!bNew) found.push_back(where + ": \"" + it->second + "\" and \"" + item.sText.c_str() + "\"");
    }
    if (item.eKind == CRMenuItem::kPopup) vFindSharedMnemonics(item.items, where + "/" + item.sText.c_str(), found);
  }
}

TEST(MenuFileTest, NoTwoItemsOfAPopupShareAMnemonic) {
  std::map<UINT, CRMenuResource> menus;
  CString sError;
  ASSERT_TRUE(bParseMenuResources(Text(fs::path(TEGVALD_SOURCE_DIR) / "data/ZuzUdezuv_SA.menu"), menus, sError))
      << sError.c_str();
  std::vector<std::string> found;
  for (const auto& [nId, menu] : menus) vFindSharedMnemonics(menu, "menu " + std::to_string(nId), found);
  EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
  // The check itself sees a shared letter, also in either case and past an accelerator.
  ASSERT_TRUE(
      bParseMenuResources("MENU 9\nPOPUP \"a\"\nITEM 1 \"&Move\"\nITEM 2 \"&mark\\tM\"\nEND\nEND\n", menus, sError));
  found.clear();
  vFindSharedMnemonics(menus[9], "menu 9", found);
  EXPECT_EQ(found.size(), 1u);
}

// The object menus' truss submenu and the truss list's menu are there, with
// the truss submenu's title first where a selection of several kinds shows it.
TEST(MenuFileTest, ObjectMenusHoldTheTrussSubmenu) {
  std::map<UINT, CRMenuResource> menus;
  CString sError;
  ASSERT_TRUE(bParseMenuResources(Text(fs::path(TEGVALD_SOURCE_DIR) / "data/ZuzUdezuv_SA.menu"), menus, sError));
  for (UINT nId : {288u, 290u, 338u, 422u, 3108u}) {
    SCOPED_TRACE(nId);
    ASSERT_EQ(menus.count(nId), 1u);
    ASSERT_FALSE(menus[nId].empty());
    EXPECT_FALSE(menus[nId].front().items.empty());
  }
  for (UINT nId : {288u, 338u, 3108u}) {
    const CRMenuItem& title = menus[nId].front().items.front();
    EXPECT_EQ(title.eKind, CRMenuItem::kPopup) << nId;
    EXPECT_FALSE(title.sText.IsEmpty()) << nId;
  }
}

TEST(MenuFileTest, OddBytesAreReadOrRefusedWithoutHarm) {
  using namespace std::string_literals;
  struct Case {
    std::string text;
    bool bAccepted;
  };
  const Case cases[] = {
      // A zero byte and code page 1252 bytes inside a text are kept as they are.
      {"MENU 1\nPOPUP \"a\0b\xE9\"\nEND\nEND\n"s, true},
      // A carriage return inside a text, and line ends of both kinds.
      {"MENU 1\r\nPOPUP \"a\rb\"\r\nITEM 65535 \"x\"\r\nEND\r\nEND"s, true},
      // A backslash that ends the line, an unknown escape, a quote never closed.
      {"MENU 1\nITEM 2 \"a\\\nEND\n"s, false},
      {"MENU 1\nITEM 2 \"a\\q\"\nEND\n"s, false},
      {"MENU 1\nPOPUP \"a\nEND\n"s, false},
      // Numbers: zero, too long, glued to a word, a sign.
      {"MENU 1\nITEM 0 \"a\"\nEND\n"s, false},
      {"MENU 1\nITEM 0000001 \"a\"\nEND\n"s, false},
      {"MENU 1\nITEM 12x \"a\"\nEND\n"s, false},
      {"MENU -1\nEND\n"s, false},
      // A pop-up left open at the end of the file.
      {"MENU 1\nPOPUP \"a\"\n"s, false},
      {""s, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::map<UINT, CRMenuResource> menus = fuzz_menu::HeldMenus();
    CString sError;
    EXPECT_EQ(bParseMenuResources(c.text, menus, sError), c.bAccepted) << sError.c_str();
    EXPECT_EQ(fuzz_menu::CheckMenuText(c.text), "");
  }
}

// A text id given twice in the catalogue silently replaces the earlier text
// (a branch of the truss list once showed a message that way).
TEST(MenuFileTest, TheCatalogueGivesEveryTextIdOnce) {
  std::ifstream in(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang");
  ASSERT_TRUE(in);
  std::map<std::string, int> lines;
  std::vector<std::string> twice;
  int nLine = 0;
  for (std::string line; std::getline(in, line);) {
    ++nLine;
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    const std::string id = line.substr(0, line.find('\t'));
    if (const auto [it, bNew] = lines.emplace(id, nLine); !bNew)
      twice.push_back(id + " on lines " + std::to_string(it->second) + " and " + std::to_string(nLine));
  }
  EXPECT_GT(lines.size(), 1000u);
  EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice);
}

}  // namespace
