// The menu file's reader over the fuzz corpus, the program's own menu file and
// inputs of the kinds a fuzzer finds first: what it accepts writes out and
// reads back the same, what it refuses leaves the menus held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/fuzz_menu.h"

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

}  // namespace
