// The document's and the command engine's headers include each other one way
// only: no header of src/document or src/commands reaches itself again through
// the headers of its folder it includes.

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

// The headers of the folder ("document") a file includes, by name ("vogdoc.h").
std::vector<std::string> FolderIncludes(const fs::path& file, const std::string& folder) {
  const std::regex include(R"re(^\s*#\s*include\s*")re" + folder + R"re(/([^"]+)")re");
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

Graph HeaderGraph(const std::string& name) {
  const fs::path folder = fs::path(TEGVALD_SOURCE_DIR) / "src" / name;
  Graph graph;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".h") graph[entry.path().filename().string()] = FolderIncludes(entry.path(), name);
  return graph;
}

TEST(IncludeCyclesTest, NoDocumentHeaderIncludesOneThatIncludesItBack) {
  const Graph graph = HeaderGraph("document");
  ASSERT_GT(graph.count("vogdoc.h"), 0u);
  EXPECT_EQ(FirstCycle(graph), "");
}

TEST(IncludeCyclesTest, NoCommandsHeaderIncludesOneThatIncludesItBack) {
  const Graph graph = HeaderGraph("commands");
  ASSERT_GT(graph.count("command.h"), 0u);
  EXPECT_EQ(FirstCycle(graph), "");
}
