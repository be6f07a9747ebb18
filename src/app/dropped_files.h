// Files dropped on the main window: sorted by their extension and handed on.
// Viewer packages, projects and templates go to the file opening (which
// opens viewer packages only and reports a damaged one, leaving the
// program as it was); the design program's project files go to the import
// of the open project, project archives (".vgz", ".zip") to the archive
// opener; any other file is reported on its own and the others are still
// taken.
#pragma once

#include <functional>
#include <vector>

#include "platform/service.h"
#include "platform/tstring.h"

class CVogDoc;

// The kinds of dropped files.
enum EDroppedKind : int { kDropOpen = 0, kDropDesignProject = 1, kDropArchive = 2, kDropOther = 3 };
// The kind of a path by the extension after its last "." (any case).
int nDroppedFileKind(const CString& sPath);

// What opens dropped project archives: the archive opener of the project
// services, installed by the composition root.
class CRDropTargets {
 public:
  static constexpr const char* kServiceName = "shell <- dropped project archives";
  virtual ~CRDropTargets() = default;
  virtual bool bOpenArchive(const CString& sPath) = 0;
};

// The drop: fnOpen opens one file as the file opening does; fnImport takes
// the design program's project files into the current project pDoc (null
// without one).
void vHandleDroppedFiles(const std::vector<CString>& paths, CVogDoc* pDoc,
                         const std::function<void(const CString&)>& fnOpen,
                         const std::function<void(CVogDoc&, const std::vector<CString>&)>& fnImport);
