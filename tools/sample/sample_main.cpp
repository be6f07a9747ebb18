// Builds the sample project with the program's own classes, saves it as a
// project file and packs that into a viewer package.
//
//   tegvald_sample <package.vgv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "annotation/install.h"
#include "document/vogdoc.h"
#include "platform/zipfile.h"
#include "roof/install.h"
#include "sample.h"
#include "truss/install.h"
#include "util/log.h"
#include "walls/install.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tegvald_sample <package.vgv>\n");
    return EXIT_FAILURE;
  }
  namespace fs = std::filesystem;
  const fs::path package = fs::absolute(argv[1]);
  const fs::path work = package.parent_path() / (package.stem().string() + ".build");
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);
  const fs::path project = work / (package.stem().string() + ".vgp");

  // Whatever goes wrong while saving is written to standard error.
  CRLogSettings log;
  log.m_nLogTarget = kLogTargetDebugger;
  vSetMainFrameLog(&log);

  // Every record of the project is stored by its own class.
  vInstallWalls();
  vInstallRoof();
  vInstallTruss();
  vInstallAnnotation();

  CVogDoc doc;
  {
    CRCurrentDocScope scope(&doc);
    // In library order: each library adds its own objects.
    vSampleDocument(doc);
    vSampleModel(doc);
    vSampleAnnotation(doc);
  }
  if (!doc.OnSaveDocument(CString(project.string().c_str()))) {
    std::fprintf(stderr, "tegvald_sample: cannot save %s\n", project.string().c_str());
    return EXIT_FAILURE;
  }

  CGZipFile zip;
  zip.m_sFolder = CString(work.string().c_str());
  zip.m_arItems.Add(CString(project.filename().string().c_str()));
  zip.m_bRemoveFirst = TRUE;
  zip.vSetArchivePath(CString(package.string().c_str()));
  const bool bZipped = zip.bZip();
  fs::remove_all(work, ec);
  if (!bZipped) {
    std::fprintf(stderr, "tegvald_sample: cannot pack %s\n", package.string().c_str());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
