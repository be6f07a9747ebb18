// The string catalogue as a source of formats: conversions checked against
// the arguments, texts that outlive a reload, and the shipped catalogue
// naming each text once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/tstring.h"
#include "support/temp_folder.h"

namespace {

TEST(CatalogueFormats, ConversionsGiveTheKindsOfTheirArguments) {
  struct Case {
    const char* format;
    const char* kinds;  // null: refused
  };
  const Case cases[] = {
      {"no conversion", ""},
      {"100%% sure", ""},
      {"version %d, by %s", "is"},
      {"%-8.3f|%+05i|%x|%c|%u", "fiiii"},
      {"%*d and %.*s", "iiis"},
      {"%ld %lld %zu %hd", "llli"},
      {"%lf %g %E", "fff"},
      {"%n", nullptr},
      {"%p", nullptr},
      {"%ls", nullptr},
      {"%Lf", nullptr},
      {"ends in %", nullptr},
      {"%q", nullptr},
      {"%999d|%.999f", "if"},
      // A width the size of a file would pad a text to gigabytes.
      {"%0000000000000001860383197a", nullptr},
      {"%.1000f", nullptr},
      // A character takes no length: %lc reads a wide character, the others mean nothing.
      {"%hhc", nullptr},
      {"%lc", nullptr},
      {"%hc", nullptr},
      {"%tc", nullptr},
      {"%zc", nullptr},
      {"%jc", nullptr},
      {"%llc", nullptr},
      {"%.3c", nullptr},
      {"%5c|%-2c", "ii"},
      // Flags printf leaves undefined for the conversion.
      {"%#c", nullptr},
      {"%#s", nullptr},
      {"%#d", nullptr},
      {"%#u", nullptr},
      {"%05s", nullptr},
      {"%0c", nullptr},
      {"%#x|%#o|%#.3g|%08.2f|%-05d", "iiffi"},
  };
  for (const Case& c : cases) {
    std::string kinds;
    EXPECT_EQ(bFormatArgKinds(c.format, kinds), c.kinds != nullptr) << c.format;
    if (c.kinds) {
      EXPECT_EQ(kinds, c.kinds) << c.format;
    }
  }
}

class CatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override {
    const char* env = std::getenv("TEGVALD_CATALOGUE");
    bLoadCatalogue(env ? CString(env) : sCatalogueFileFor(kDefaultResourceLibrary));
  }
  bool bLoad(const std::string& text) { return bLoadCatalogue(CString(m_dir.Write("test.lang", text))); }

  CTempFolder m_dir;
};

TEST_F(CatalogueTest, AFormatThatDoesNotFitItsArgumentsIsReplacedByItsId) {
  // 62433 takes a version and a program name; 63122 a number.
  ASSERT_TRUE(bLoad("62433\tversion %s, by %d\n63122\tFile%d\n62508\tReplace %s? %n\n100\t%s free text\n"));
  EXPECT_STREQ(pszGetCatalogueText(62433), "62433");
  EXPECT_STREQ(pszGetCatalogueText(63122), "File%d");
  EXPECT_STREQ(pszGetCatalogueText(62508), "62508");
  EXPECT_STREQ(pszGetCatalogueText(100), "%s free text");  // not a format the program uses

  CString s;
  s.Format(63122, 7);
  EXPECT_EQ(s, CString("File7"));
  // Formatting checks too: arguments the text does not take leave the id.
  s.Format(63122, "seven");
  EXPECT_EQ(s, CString("63122"));
  s.Format(100, 1.5);
  EXPECT_EQ(s, CString("100"));
  s.Format(4711, 1);
  EXPECT_EQ(s, CString());
}

TEST_F(CatalogueTest, ATextHandedOutSurvivesAReload) {
  ASSERT_TRUE(bLoad("61001\tDelete the truss?\n"));
  const char* pszText = pszGetCatalogueText(61001);
  ASSERT_NE(pszText, nullptr);
  ASSERT_TRUE(bLoad("61001\tSomething else entirely, and longer than before\n"));
  EXPECT_STREQ(pszText, "Delete the truss?");
  EXPECT_STREQ(pszGetCatalogueText(61001), "Something else entirely, and longer than before");
}

}  // namespace

// The shipped catalogue names each text once: a second line with the same id
// silently replaces the first, so one dialog's list would show another's texts.
TEST(ShippedCatalogue, EachIdIsDefinedOnce) {
  std::ifstream in(std::string(TEGVALD_SOURCE_DIR) + "/data/ZuzUdezuv_SA.lang");
  ASSERT_TRUE(in) << "the shipped catalogue";
  std::map<unsigned long, int> firstLine;
  std::string line;
  std::vector<std::string> twice;
  for (int n = 1; std::getline(in, line); ++n) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    char* end = nullptr;
    const unsigned long id = std::strtoul(line.c_str(), &end, 10);
    if (end != line.c_str() + tab) continue;
    const auto [it, bNew] = firstLine.emplace(id, n);
    if (!bNew)
      twice.push_back(std::to_string(id) + " on lines " + std::to_string(it->second) + " and " + std::to_string(n));
  }
  EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice);
}
