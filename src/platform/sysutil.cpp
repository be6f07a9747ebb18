/*
 * Derives a project's marker file name from its path and accepts any project path.
 */
#include "platform/sysutil.h"

#include <algorithm>

CString sGetMarkerName(const CString& projectPath) {
  const int dot = projectPath.ReverseFind('.');
  const int folder = std::max(projectPath.ReverseFind('\\'), projectPath.ReverseFind('/'));
  // ReverseFind gives -1 when nothing is found, so a path with neither dot nor separator stays
  // whole.
  const CString stem = dot > folder ? projectPath.Left(dot) : projectPath;
  return stem + ".__#";
}

int nCheckProjectPath(const CString&, int, int) { return 0; }
