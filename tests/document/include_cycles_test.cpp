// The document's headers include each other one way only: no header of
// src/document reaches itself again through the headers it includes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::vector<std::string>>;

// The document headers a file includes, by name ("vogdoc.h").
std::vector<std::string> DocumentIncludes(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"document/([^"]+)")re");
  std::vector<std::string> names;
  std::ifstream in(file);
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, include)) names.push_back(match[1]);
  return names;
}

// A cycle through the graph from the node, as "a.h -> b.h -> a.h"; empty without one.
std::string Cycle(const Graph& graph, const std::string& node, std::vector<std::string>& path,
                  std::set<std::string>& done) {
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == node) {
      std::string text;
      for (size_t k = i; k < path.size(); ++k) text += path[k] + " -> ";
      return text + node;
    }
  if (done.count(node)) return {};
  path.push_back(node);
  if (const auto it = graph.find(node); it != graph.end())
    for (const std::string& next : it->second)
      if (std::string cycle = Cycle(graph, next, path, done); !cycle.empty()) return cycle;
  path.pop_back();
  done.insert(node);
  return {};
}

std::string FirstCycle(const Graph& graph) {
  std::set<std::string> done;
  for (const auto& [node, edges] : graph) {
    std::vector<std::string> path;
    if (std::string cycle = Cycle(graph, node, path, done); !cycle.empty()) return cycle;
  }
  return {};
}

}  // namespace

TEST(IncludeCyclesTest, TheCycleSearchFindsACycleAndOnlyACycle) {
  EXPECT_EQ(FirstCycle({{"a.h", {"b.h"}}, {"b.h", {"c.h"}}, {"c.h", {}}}), "");
  EXPECT_EQ(FirstCycle({{"a.h", {"b.h", "c.h"}}, {"b.h", {"c.h"}}, {"c.h", {}}}), "") << "a diamond is no cycle";
  EXPECT_EQ(FirstCycle({{"a.h", {"b.h"}}, {"b.h", {"a.h"}}}), "a.h -> b.h -> a.h");
  EXPECT_EQ(FirstCycle({{"a.h", {"b.h"}}, {"b.h", {"c.h"}}, {"c.h", {"b.h"}}}), "b.h -> c.h -> b.h");
  EXPECT_EQ(FirstCycle({{"a.h", {"a.h"}}}), "a.h -> a.h");
}

TEST(IncludeCyclesTest, NoDocumentHeaderIncludesOneThatIncludesItBack) {
  const fs::path folder = fs::path(TEGVALD_SOURCE_DIR) / "src" / "document";
  Graph graph;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".h") graph[entry.path().filename().string()] = DocumentIncludes(entry.path());
  ASSERT_GT(graph.count("vogdoc.h"), 0u);
  EXPECT_EQ(FirstCycle(graph), "");
}
