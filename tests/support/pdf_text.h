// What a PDF file holds, read through the poppler tools: its page count and
// the text of each page, so that tests check the printouts they wrote.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace pdftest {

inline std::string RunForOutput(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// The number of pages pdfinfo reads; 0 when the file is no PDF.
inline int PageCount(const std::string& path) {
  const std::string info = RunForOutput("pdfinfo '" + path + "' 2>/dev/null");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The text of page n (from 1), as pdftotext lays it out.
inline std::string PageText(const std::string& path, int nPage) {
  const std::string n = std::to_string(nPage);
  return RunForOutput("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' - 2>/dev/null");
}

// The texts of every page.
inline std::vector<std::string> PageTexts(const std::string& path) {
  std::vector<std::string> pages;
  for (int i = 1, n = PageCount(path); i <= n; ++i) pages.push_back(PageText(path, i));
  return pages;
}

}  // namespace pdftest
