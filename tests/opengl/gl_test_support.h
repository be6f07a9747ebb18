// Helpers of the 3-D tests: dumping into a string, point lists from braces.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "geometry/point_array.h"
#include "opengl/gl_draw.h"

inline CGPointArray Pts(std::initializer_list<CGPoint> pts) {
  CGPointArray a;
  for (const CGPoint& p : pts) a.Add(p);
  return a;
}

// Runs the drawing with a dump file open and returns what it wrote.
template <class F>
std::string DumpOf(F draw) {
  std::FILE* f = std::tmpfile();
  vSetDumpFile(f);
  draw();
  vClearDumpFile();
  std::fflush(f);
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
  std::fclose(f);
  return s;
}

inline std::vector<std::string> Lines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < s.size()) {
    size_t end = s.find('\n', start);
    if (end == std::string::npos) end = s.size();
    out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

inline int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
  int n = 0;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}
