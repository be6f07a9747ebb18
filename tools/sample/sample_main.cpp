// Builds the sample project with the program's own classes, saves it as a
// project file and packs that into a viewer package.
//
//   tegvald_sample <package.vgv>
//
// With --versions it writes the project in the file versions of the test data
// instead, each with its golden re-save (tests/data/README.md):
//
//   tegvald_sample --versions tests/data
//
// With --template it writes the template that new projects start from:
//
//   tegvald_sample --template data/templates/standard.vgt
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/doc_frames.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/zipfile.h"
#include "sample.h"
#include "shell/current_doc.h"
#include "util/log.h"
#include "wiring/install_model.h"

namespace {

// The sample saved under each release key of the test data (262, 380, 463 and
// 466), then each file read back through the program's loader and saved again
// in the current version: house_<version>.vgp and house_<version>_resaved.vgp.
int nWriteVersions(CVogDoc& doc, const std::filesystem::path& folder) {
  for (const int nKey : {1, 8, 12, 0}) {
    const int nVersion = nGetFileVersion(nKey);
    const std::string stem = (folder / ("house_" + std::to_string(nVersion))).string();
    doc.m_pData->m_nSaveVersionKey = nKey;
    if (!doc.OnSaveDocument(CString((stem + ".vgp").c_str()))) return EXIT_FAILURE;
    CVogDoc loaded;
    {
      CFile file(CString((stem + ".vgp").c_str()), CFile::modeRead | CFile::typeBinary);
      CArchive ar(&file, CArchive::load);
      loaded.Serialize(ar);
    }
    loaded.m_pData->m_nSaveVersionKey = 0;
    // The golden copy is what the headless loader alone saves again: the
    // sample's own window settings must not reach it.
    const TRServiceScope<CRDocFrameLink> noWindow(nullptr);
    const bool bResaved = loaded.OnSaveDocument(CString((stem + "_resaved.vgp").c_str()));
    if (!bResaved) return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  const bool bVersions = argc == 3 && std::string(argv[1]) == "--versions";
  const bool bTemplate = argc == 3 && std::string(argv[1]) == "--template";
  if (argc != 2 && !bVersions && !bTemplate) {
    std::fprintf(stderr, "usage: tegvald_sample <package.vgv> | --versions <folder> | --template <file.vgt>\n");
    return EXIT_FAILURE;
  }
  namespace fs = std::filesystem;
  if (bTemplate) {
    CRLogSettings log;
    log.m_nLogTarget = kLogTargetDebugger;
    vSetMainFrameLog(&log);
    vInstallModel();
    const fs::path file = fs::absolute(fs::path(argv[2]));
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return nWriteTemplate(CString(file.string().c_str()));
  }
  const fs::path package = fs::absolute(bVersions ? fs::path(argv[2]) / "house.vgv" : fs::path(argv[1]));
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
  vInstallModel();

  CVogDoc doc;
  {
    CRCurrentDocScope scope(&doc);
    // In library order: each library adds its own objects.
    vSampleDocument(doc);
    vSampleModel(doc);
    vSampleWalls(doc);
    vSampleRoof(doc);
    vSampleTruss(doc);
    vSampleBracing(doc);
    vSampleInfill(doc);
    vSampleOpenings(doc);
    // Dimension lines measure the walls, so they come after them.
    vSampleAnnotation(doc);
  }
  if (bVersions) {
    fs::remove_all(work, ec);
    return nWriteVersions(doc, package.parent_path());
  }
  // The designs first: the infill sections are stored laid out over their
  // designed first trusses, since reading a project keeps its infill as stored.
  CStringArray designs;
  if (!bWriteSampleDesigns(work.string().c_str(), designs) ||
      !bWriteOpeningDesigns(doc, work.string().c_str(), designs)) {
    std::fprintf(stderr, "tegvald_sample: cannot write the trusses' design files\n");
    return EXIT_FAILURE;
  }
  {
    CRCurrentDocScope scope(&doc);
    vSampleLayOutInfill(doc, work.string().c_str());
  }
  if (!doc.OnSaveDocument(CString(project.string().c_str()))) {
    std::fprintf(stderr, "tegvald_sample: cannot save %s\n", project.string().c_str());
    return EXIT_FAILURE;
  }
  CGZipFile zip;
  zip.m_sFolder = CString(work.string().c_str());
  zip.m_arItems.Add(CString(project.filename().string().c_str()));
  for (int i = 0; i < designs.GetSize(); ++i) zip.m_arItems.Add(designs[i]);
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
