// The README's list of what the program does not do yet stays true: each of
// its lines names, in backticks, the command id of the menu item that shows
// the missing work greyed. The running program on the sample house must show
// that item greyed and saying what it waits for; once the work lands and the
// item is enabled, this test fails until the line is taken out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "model/command_ids.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kReadmeHeading = "## What the system does not do (yet)";

std::string ReadmeTextOf(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One bullet of the list: its text (wrapped lines joined) and the id names
// it gives in backticks.
struct CReadmeLine {
  std::string sText;
  std::vector<std::string> names;
};

// The bullets between the heading and the next heading of any level.
std::vector<CReadmeLine> ReadmeGreyedLines(const std::string& sReadme) {
  std::vector<CReadmeLine> lines;
  std::istringstream in(sReadme);
  std::string sLine;
  bool bInSection = false;
  while (std::getline(in, sLine)) {
    if (sLine.starts_with("#")) {
      if (bInSection) break;
      bInSection = sLine == kReadmeHeading;
      continue;
    }
    if (!bInSection) continue;
    if (sLine.starts_with("- "))
      lines.push_back({sLine, {}});
    else if (!lines.empty() && sLine.starts_with("  "))
      lines.back().sText += sLine;
  }
  const std::regex name("`(ID_[A-Z0-9_]+)`");
  for (CReadmeLine& line : lines)
    for (auto it = std::sregex_iterator(line.sText.begin(), line.sText.end(), name); it != std::sregex_iterator(); ++it)
      line.names.push_back((*it)[1].str());
  return lines;
}

// Every id name the headers under src/ give a number ("ID_X = 123"), with
// each number it was given (a name given two numbers is a mistake to report).
std::map<std::string, std::set<UINT>> ReadmeIdHeaders() {
  std::map<std::string, std::set<UINT>> ids;
  const std::regex entry(R"(\b(ID_[A-Z0-9_]+)\s*=\s*([0-9]+)\s*[,;}])");
  for (const auto& file : fs::recursive_directory_iterator(TEGVALD_SOURCE_DIR "/src")) {
    if (file.path().extension() != ".h") continue;
    const std::string sText = ReadmeTextOf(file.path());
    for (auto it = std::sregex_iterator(sText.begin(), sText.end(), entry); it != std::sregex_iterator(); ++it)
      ids[(*it)[1].str()].insert(static_cast<UINT>(std::stoul((*it)[2].str())));
  }
  return ids;
}

// The command ids of every menu item of the menu file.
std::set<UINT> ReadmeMenuItems() {
  std::set<UINT> items;
  std::istringstream in(ReadmeTextOf(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.menu"));
  std::string sLine;
  const std::regex item(R"(^\s*ITEM\s+([0-9]+)\s)");
  std::smatch match;
  while (std::getline(in, sLine))
    if (std::regex_search(sLine, match, item)) items.insert(static_cast<UINT>(std::stoul(match[1].str())));
  return items;
}

using ReadmeGreyedListTest = apptest::SampleProgramTest;

TEST_F(ReadmeGreyedListTest, EveryItemNamedIsGreyedAndSaysWhatItWaitsFor) {
  const std::vector<CReadmeLine> lines = ReadmeGreyedLines(ReadmeTextOf(TEGVALD_SOURCE_DIR "/README.md"));
  ASSERT_FALSE(lines.empty()) << "README.md has the list under \"" << kReadmeHeading << "\"";
  const std::map<std::string, std::set<UINT>> ids = ReadmeIdHeaders();
  const std::set<UINT> menuItems = ReadmeMenuItems();
  // The truss items are greyed while trusses are selected; the others do not
  // ask for a selection.
  m_pFrame->vOnCommand(ID_SELECT_ALL_TRUSSES);
  ASSERT_GT(m_pDoc->m_pSelection->GetSize(), 0);
  for (const CReadmeLine& line : lines) {
    SCOPED_TRACE(line.sText);
    EXPECT_EQ(line.names.size(), 1u) << "each line names the command id of its menu item once, as `ID_...`";
    for (const std::string& sName : line.names) {
      const auto it = ids.find(sName);
      if (it == ids.end() || it->second.size() != 1) {
        ADD_FAILURE() << sName << " is the name of one command id in the headers under src/";
        continue;
      }
      const UINT nID = *it->second.begin();
      EXPECT_TRUE(menuItems.count(nID)) << sName << " (" << nID << ") is an item of the program's menus";
      const CRItemState state = m_pFrame->GetCommandState(nID);
      EXPECT_FALSE(state.bEnabled) << sName << " works now: take its line out of the README's list";
      EXPECT_FALSE(state.sReason.IsEmpty()) << sName << " is greyed without saying what it waits for";
    }
  }
}

// The list's reader itself: bullets under the heading only, wrapped lines
// joined, names in backticks taken and nothing else.
TEST(ReadmeListReader, TakesTheBulletsOfItsSectionOnly) {
  const std::string sReadme =
      "# Title\n- `ID_NOT_THIS` above the section\n"
      "## What the system does not do (yet)\n\nIntro `ID_NOR_THIS`.\n\n"
      "- File > Print preview (`ID_FILE_PRINT_PREVIEW`)\n"
      "- A line wrapped onto\n  a second (`ID_WRAPPED`)\n"
      "- No name here, ID_BARE\n"
      "### Below\n- `ID_BELOW`\n";
  const std::vector<CReadmeLine> lines = ReadmeGreyedLines(sReadme);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].names, std::vector<std::string>{"ID_FILE_PRINT_PREVIEW"});
  EXPECT_EQ(lines[1].names, std::vector<std::string>{"ID_WRAPPED"});
  EXPECT_TRUE(lines[2].names.empty());
}

}  // namespace
