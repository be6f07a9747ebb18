// The project document is a facade over parts with one job each: every body
// of a part's method stands in the one source named for the part, and the
// facade's own bodies outside the document are the record accessors that the
// libraries owning those records define.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Part class -> the stem of its header and source ("object_sets").
std::map<std::string, std::string> Parts(const fs::path& src) {
  static const std::regex part(R"re(\bclass (CDoc\w+) : public virtual CDocState\b)re");
  std::map<std::string, std::string> parts;
  for (const fs::directory_entry& entry : fs::directory_iterator(src / "document")) {
    if (entry.path().extension() != ".h") continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), part), end; it != end; ++it)
      parts[(*it)[1]] = entry.path().stem().string();
  }
  return parts;
}

struct Definition {
  std::string sClass;
  std::string sMethod;
  std::string sFile;  // relative to src/
};

// Member function definitions at the start of a line ("void CDocUndo::OnUndo() {").
std::vector<Definition> Definitions(const fs::path& src) {
  static const std::regex definition(R"re((?:^|\n)[A-Za-z][^\n;(]*?\b(CVogDoc|CDoc[A-Z]\w*)::(~?\w+)\()re");
  std::vector<Definition> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (entry.path().extension() != ".cpp") continue;
    const std::string text = ReadAll(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
      found.push_back({(*it)[1], (*it)[2], fs::relative(entry.path(), src).generic_string()});
  }
  return found;
}

}  // namespace

TEST(DocPartsTest, APartsBodiesStandInTheSourceNamedForIt) {
  const fs::path src = fs::path(TEGVALD_SOURCE_DIR) / "src";
  const std::map<std::string, std::string> parts = Parts(src);
  ASSERT_TRUE(parts.count("CDocUndo")) << "the undo part is found by its header";
  ASSERT_TRUE(parts.count("CDocFile"));
  // Lookups into records whose classes the document cannot see are defined
  // where those classes are known.
  const std::map<std::string, std::string> recordLookups = {{"pFindMetalWork", "wiring/doc_record_accessors.cpp"},
                                                            {"pFindKbwJoint", "wiring/doc_record_accessors.cpp"},
                                                            {"pGetDocAsDetail", "printing/records/detail.cpp"}};
  for (const Definition& d : Definitions(src)) {
    if (d.sClass == "CVogDoc") continue;
    if (const auto lookup = recordLookups.find(d.sMethod); d.sClass == "CDocRecords" && lookup != recordLookups.end()) {
      EXPECT_EQ(d.sFile, lookup->second) << d.sMethod;
      continue;
    }
    const auto part = parts.find(d.sClass);
    ASSERT_NE(part, parts.end()) << d.sClass << "::" << d.sMethod << " in " << d.sFile << " belongs to no part";
    EXPECT_EQ(d.sFile, "document/" + part->second + ".cpp") << d.sClass << "::" << d.sMethod;
  }
}

TEST(DocPartsTest, TheFacadesBodiesOutsideTheDocumentAreTheLibrariesRecordAccessors) {
  const std::set<std::string> libraryAccessors = {"pGetAllTrusses", "pGetLadder",        "pGetPlaneMacroValues",
                                                  "dGetPrintValue", "pGetMetalWorkData", "pGetBattenData"};
  for (const Definition& d : Definitions(fs::path(TEGVALD_SOURCE_DIR) / "src")) {
    if (d.sClass != "CVogDoc" || d.sFile.rfind("document/", 0) == 0) continue;
    EXPECT_TRUE(libraryAccessors.count(d.sMethod)) << "CVogDoc::" << d.sMethod << " is defined in " << d.sFile;
  }
}
