// The files of the command engine depend one way: no file (a header with its
// source) includes, directly or through others, one that includes it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

// Which files of the folder each file includes, by file name without extension.
Graph IncludesOf(const fs::path& folder, const std::string& sPrefix) {
  const std::regex include("#include \"" + sPrefix + "([A-Za-z0-9_]+)\\.h\"");
  Graph graph;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    const std::string stem = entry.path().stem().string();
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string>& deps = graph[stem];
    for (std::sregex_iterator it(text.begin(), text.end(), include), end; it != end; ++it)
      if ((*it)[1] != stem) deps.insert((*it)[1]);
  }
  return graph;
}

// A path of files that leads back to where it began, or empty.
std::vector<std::string> FindCycle(const Graph& graph) {
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::vector<std::string> cycle;
  std::function<bool(const std::string&)> visit = [&](const std::string& n) {
    state[n] = 1;
    path.push_back(n);
    const auto it = graph.find(n);
    if (it != graph.end()) {
      for (const std::string& m : it->second) {
        if (state[m] == 1) {
          cycle.assign(std::find(path.begin(), path.end(), m), path.end());
          cycle.push_back(m);
          return true;
        }
        if (state[m] == 0 && visit(m)) return true;
      }
    }
    path.pop_back();
    state[n] = 2;
    return false;
  };
  for (const auto& [n, deps] : graph)
    if (state[n] == 0 && visit(n)) return cycle;
  return {};
}

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : " -> ") + n;
  return s;
}

TEST(IncludeOrderTest, NoFileOfTheCommandEngineIncludesOneThatIncludesItBack) {
  const Graph graph = IncludesOf(fs::path(TEGVALD_SOURCE_DIR) / "src/commands", "commands/");
  ASSERT_GT(graph.count("engine"), 0u);
  EXPECT_EQ(Joined(FindCycle(graph)), "");
}

TEST(IncludeOrderTest, TheCheckFindsACycleThroughThreeFiles) {
  const Graph loop = {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
  EXPECT_EQ(Joined(FindCycle(loop)), "a -> b -> c -> a");
  const Graph chain = {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}};
  EXPECT_EQ(Joined(FindCycle(chain)), "");
}

}  // namespace
