// The document's export commands: the DXF plan export and the viewer package
// with its options dialog.

#include "document/doc_export.h"

#include <filesystem>
#include <memory>

#include "document/doc_hooks.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"
#include "model/show_mode.h"
#include "platform/paths.h"
#include "util/pathutil.h"

CRDocExportHooks& CRDocExportHooks::Get() {
  static CRDocExportHooks s_hooks;
  return s_hooks;
}

CString sBuildDxfExportName(const CString& sTitleWithoutCode, const CString& sExtensionText) {
  CString name = sTitleWithoutCode;
  name.Remove('*');
  name += sExtensionText.GetLength() > 4 ? sExtensionText.Right(4) : sExtensionText;
  name.MakeLower();
  name.Replace(".vgp", "");
  return name;
}

// ---------------------------------------------------------------- DXF

CString CVogDoc::sGetDxfExportName() const {
  CString extension;
  extension.LoadString(kIdsDxfExtension);
  return sBuildDxfExportName(sGetTitleWithoutCode(), extension.Left(kDxfExtensionMax));
}

CString CVogDoc::sGetDxfExportFolder() const { return sGetPathDir(sStoredPath(GetPathName())); }

bool CVogDoc::OnExportDxf() {
  const auto pfnChoose = CRDocExportHooks::Get().pfnChooseExportFile;
  if (!pfnChoose) return false;
  CString extension;
  extension.LoadString(kIdsDxfExtension);
  extension = extension.Left(kDxfExtensionMax);
  CString filter;
  filter.LoadString(kIdsDxfFilter);
  filter = filter.Left(kDxfFilterMax);
  extension.TrimLeft('.');
  CString chosen;
  if (!pfnChoose(extension, sGetDxfExportName(), filter, sGetDxfExportFolder(), chosen) || chosen.IsEmpty())
    return false;
  vExportDxf(chosen);
  return true;
}

void CVogDoc::vExportDxf(const CString& path) {
  if (const auto pfn = CRDocExportHooks::Get().pfnExportDxf) pfn(*this, path);
}

// ---------------------------------------------------------------- viewer package

void CVogDoc::vCountTrussPdfs(const CString& sFolder, int& nFound, int& nExpected) {
  nFound = 0;
  nExpected = 0;
  const auto pfn = CRDocSeams::Get().pfnCollectPdfNames;
  if (!pfn) return;
  CStringArray designs;
  CStringArray marks;
  pfn(*this, designs, marks);
  const std::filesystem::path folder(sNativePath(sFolder).str());
  std::error_code ec;
  const auto exists = [&](const CString& stem) {
    // Marks and design names come from files: one that is no plain name names no drawing here.
    return bIsPlainName(stem) && std::filesystem::is_regular_file(folder / (stem + ".pdf").str(), ec);
  };
  for (int i = 0; i < designs.GetSize(); ++i) {
    ++nExpected;
    const CString mark = i < marks.GetSize() ? marks[i] : CString();
    if (exists(mark) || exists(designs[i])) ++nFound;
  }
}

namespace {

// Puts the window's display settings back when the export ends, however it ends.
class CRShowModeKeeper {
 public:
  explicit CRShowModeKeeper(CVogDoc& doc) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    if (const auto pfn = CRDocHooks::Get().pfnGetFrameSettings) pfn(doc, &pShowMode, &pLayer);
    m_pShowMode = dynamic_cast<CRShowMode*>(pShowMode);
    if (m_pShowMode) m_pSaved = std::make_unique<CRShowMode>(*m_pShowMode);
  }
  ~CRShowModeKeeper() {
    if (m_pShowMode && m_pSaved) *m_pShowMode = *m_pSaved;
  }
  CRShowModeKeeper(const CRShowModeKeeper&) = delete;
  CRShowModeKeeper& operator=(const CRShowModeKeeper&) = delete;

 private:
  CRShowMode* m_pShowMode = nullptr;
  std::unique_ptr<CRShowMode> m_pSaved;
};

}  // namespace

bool CVogDoc::vExportViewerPackage(const CString& path, CRPackageResult* pResult) {
  // The options dialog may change the display settings the package's project is saved with.
  const CRShowModeKeeper keeper(*this);
  const auto pfnOptions = CRDocExportHooks::Get().pfnViewerPackageOptions;
  CRViewerPackageOptions options;
  if (!pfnOptions || !pfnOptions(*this, options)) return false;
  CRPackageResult result =
      vCreateViewerPackage(path, options.bBackground, options.bLayers, options.bAttachPdf ? options.sPdfFolder : "");
  if (pResult) *pResult = std::move(result);
  return true;
}
