// Viewer packages: opening one into a folder of its own under the temporary
// folder, and building one from the project with the prices taken out of the
// design files it carries.

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/viewer_package.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/private_folder.h"
#include "platform/profile.h"
#include "platform/zipfile.h"
#include "util/log.h"
#include "util/pathutil.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kViewerFolder = "TegvaldViewer";

// The unpack folders this program made and still holds, by path, with which
// folder each is: only these are ever removed, and only while the same folder
// stands under the name. A second package of the same name gets a folder of
// its own instead of wiping the first's.
std::map<std::string, CGFolderIdentity>& HeldFolders() {
  static std::map<std::string, CGFolderIdentity> held;
  return held;
}

std::string sKey(const fs::path& folder) {
  fs::path p = folder.lexically_normal();
  if (p.filename().empty()) p = p.parent_path();
  return p.string();
}

// The unpack root: "<temp>/TegvaldViewer", a private folder of this user (or
// the private fall-back sGetPrivateTempFolder finds when that name is taken);
// empty when none can be had. A root of ours that others may enter (made by
// an older version) is closed to them: every entry in it is looked at before
// it is used or removed.
fs::path UnpackRoot() {
  const CString root = sGetPrivateTempFolder(kViewerFolder, EOpenFolder::narrow);
  if (root.IsEmpty()) return {};
  return fs::path(root.str()).parent_path();
}

// Removes an unpack folder this program made, with everything in it; links
// inside are removed, never followed. Anything else is left alone.
void vRemoveUnpackTree(const fs::path& folder) {
  const auto it = HeldFolders().find(sKey(folder));
  if (it == HeldFolders().end()) return;
  const fs::path path(it->first);
  bRemovePrivateFolder(CString(path.parent_path().string()), path.filename().string(), it->second);
  HeldFolders().erase(it);
}

// Collects what the zip reader reports while a package is opened, and what
// the zip writer reports while one is built (passed on to the log installed
// before, pNext, as well).
CString g_sZipReport;
class CRZipReport : public CRZipLog {
 public:
  explicit CRZipReport(CRZipLog* pNext = nullptr) : m_pNext(pNext) {}
  void vWriteLine(const CString& line) override {
    if (!g_sZipReport.IsEmpty()) g_sZipReport += "; ";
    g_sZipReport += line;
    if (m_pNext) m_pNext->vWriteLine(line);
  }

 private:
  CRZipLog* m_pNext;
};

// A bare file name from a text of the project or a seam: anything that would
// reach outside the folder it is looked up in is refused (empty).
CString sBareName(const CString& name) {
  std::string s = name.str();
  std::replace(s.begin(), s.end(), '\\', '/');
  const size_t slash = s.find_last_of('/');
  if (slash != std::string::npos) s = s.substr(slash + 1);
  if (s.empty() || s == "." || s == "..") return CString();
  return CString(s.c_str());
}

// Restores the package-mode flags and the save-as key on every path.
class CRPackageModeScope {
 public:
  CRPackageModeScope(CRProjectData& d, bool bKeepBackground, bool bUseLayers)
      : m_d(d), m_bViewer(d.m_bViewerPackage), m_bKeep(d.m_bKeepBackground), m_bLayers(d.m_bUseLayers) {
    d.m_bViewerPackage = 1;
    d.m_bKeepBackground = bKeepBackground ? 1 : 0;
    d.m_bUseLayers = bUseLayers ? 1 : 0;
  }
  ~CRPackageModeScope() {
    m_d.m_bViewerPackage = m_bViewer;
    m_d.m_bKeepBackground = m_bKeep;
    m_d.m_bUseLayers = m_bLayers;
  }
  CRPackageModeScope(const CRPackageModeScope&) = delete;
  CRPackageModeScope& operator=(const CRPackageModeScope&) = delete;

 private:
  CRProjectData& m_d;
  BYTE m_bViewer;
  BYTE m_bKeep;
  BYTE m_bLayers;
};

// A private work folder, removed with everything in it at the end.
class CRWorkFolder {
 public:
  CRWorkFolder() : m_path(sMakeTempFolder("vgv-").str()) {}
  ~CRWorkFolder() {
    std::error_code ec;
    if (!m_path.empty()) fs::remove_all(m_path, ec);
  }
  CRWorkFolder(const CRWorkFolder&) = delete;
  CRWorkFolder& operator=(const CRWorkFolder&) = delete;
  bool bOk() const { return !m_path.empty(); }
  const fs::path& Path() const { return m_path; }

 private:
  fs::path m_path;
};

CString sOf(const fs::path& p) { return CString(p.string().c_str()); }

// Puts the package built apart in the place of the target: copied into a file
// beside the target and renamed over it once whole. A target marked
// read-only is left alone. False, and why in sReason, when it stays as it was.
bool bInstallPackage(const fs::path& built, const fs::path& target, CString& sReason) {
  const CString sTarget = sOf(target);
  const auto fail = [&](const CException& e) {
    e.GetErrorMessage(sReason);
    return false;
  };
  if (const int nReadOnly = CFile::ReadOnlyError(sTarget))
    return fail(CFileException(CFileException::OsErrorToCause(nReadOnly), nReadOnly, sTarget));
  const CString sFolder = target.has_parent_path() ? sOf(target.parent_path()) : CString(".");
  const CString sTemp = sMakeTempFile(CString("." + target.filename().string() + "."), "tmp", sFolder);
  if (sTemp.IsEmpty()) return fail(CFileException(CFileException::OsErrorToCause(errno), errno, sTarget));
  try {
    CFile::Copy(sOf(built), sTemp);
    CFile::Replace(sTemp, sTarget);
  } catch (const CFileException& e) {
    std::error_code ec;
    fs::remove(fs::path(sTemp.str()), ec);
    // Told as the package's: the user knows the package, not the file written first.
    return fail(CFileException(e.m_cause, e.m_lOsError, sTarget));
  }
  return true;
}

// Adds the items, relative to the folder, to the existing package.
bool bAddToPackage(const CString& sPackage, const fs::path& folder, const CStringArray& items) {
  if (items.IsEmpty()) return true;
  CGZipFile zip;
  zip.vSetArchivePath(sPackage);
  zip.m_sFolder = sOf(folder);
  for (const CString& item : items) zip.m_arItems.Add(item);
  zip.m_bRemoveFirst = FALSE;
  return zip.bZip();
}

// The sections of a design file that carry prices.
constexpr const char* kPriceSections[] = {"Price", "Price_Ladder", "Profit"};

}  // namespace

// Removes every price section of the design file; true when the file was
// rewritten and, read back, holds none of them.
bool bStripPrices(const CString& sNativeKbi) {
  CGProfileText text;
  if (!bReadProfile(sNativeKbi, text)) return false;
  for (const char* pszSection : kPriceSections)
    while (text.bDeleteSection(pszSection)) {
    }
  if (!bWriteProfile(sNativeKbi, text)) return false;
  CGProfileText check;
  if (!bReadProfile(sNativeKbi, check)) return false;
  for (const CString& name : check.SectionNames())
    for (const char* pszSection : kPriceSections)
      if (name.CompareNoCase(pszSection) == 0) return false;
  return true;
}

// ---------------------------------------------------------------- opening

CString CDocPackage::sGetUnpackFolder(const CString& sPackage) {
  const fs::path root = UnpackRoot();
  if (root.empty()) return CString();
  const std::string stem = fs::path(sNativePath(sPackage).str()).stem().string();
  if (stem.empty() || stem == "." || stem == "..") return CString();
  fs::path folder = root / stem;
  for (int n = 2; HeldFolders().count(sKey(folder)) != 0; ++n) folder = root / (stem + "~" + std::to_string(n));
  return CString((folder.string() + "/").c_str());
}

namespace {

// How many names an unpack folder tries before the package is refused.
constexpr int kUnpackNames = 100;

// Makes the package's unpack folder fresh and private: "<root>/<name>", or
// "<name>~2", "<name>~3" ... while a document holds that name or something
// that is not a left-over folder of ours stands there (a planted link, a
// file, another user's folder), which is left alone and reported. Empty when
// none can be had; sWhy then says why.
CString sMakeUnpackFolder(const CString& sPackage, CString& sWhy) {
  const CString sFirst = CVogDoc::sGetUnpackFolder(sPackage);
  if (sFirst.IsEmpty()) {
    sWhy = "no private folder to unpack the package into";
    return CString();
  }
  const fs::path first = fs::path(sFirst.str()).parent_path();
  const fs::path root = first.parent_path();
  const std::string stem = fs::path(sNativePath(sPackage).str()).stem().string();
  fs::path folder = first;
  for (int n = 2; n <= kUnpackNames + 1; ++n) {
    if (HeldFolders().count(sKey(folder)) == 0) {
      CGFolderIdentity identity;
      CString sRefused;
      if (bMakeFreshPrivateFolder(CString(root.string()), folder.filename().string(), identity, sRefused)) {
        HeldFolders()[sKey(folder)] = identity;
        return CString((folder.string() + "/").c_str());
      }
      vWriteLog(kLogLevelHigh,
                CString::Formatted("\tUnpack folder %s not used: %s", folder.string().c_str(), sRefused.c_str()));
      sWhy = sRefused;
    }
    folder = root / (stem + "~" + std::to_string(n));
  }
  sWhy = "no unpack folder can be made: " + sWhy;
  return CString();
}

}  // namespace

bool CDocPackage::OnOpenDocument(const CString& path) {
  Doc().vClearUndo();
  Doc().SetPathName(path, false);
  if (sGetExtension(path).CompareNoCase("vgv") == 0) return bOpenViewerPackage(path);
  // Only packages are opened; the shell never hands anything else here.
  m_LoadResult = CRLoadResult::Damaged("not a viewer package");
  return false;
}

bool CDocPackage::bOpenViewerPackage(const CString& sPackage) {
  vRemoveUnpackFolder();
  // A folder left over from an earlier run holds nothing of ours any more: it
  // goes, and the package is unpacked into a fresh private folder.
  CString sWhy;
  const CString sFolder = sMakeUnpackFolder(sPackage, sWhy);
  if (sFolder.IsEmpty()) {
    m_LoadResult = CRLoadResult::Damaged(sWhy);
    vWriteLog(kLogLevelHigh, "\tViewer package not opened: " + sWhy);
    return false;
  }
  const fs::path folder(sFolder.str());
  m_pData->m_sProjectDir = sFolder;

  g_sZipReport.Empty();
  const int nUnzipped = [&] {
    CRZipReport report;
    const TRServiceScope<CRZipLog> collecting(&report);
    return nUnzip(sPackage, sOf(folder), 1, EUnzipAccess::privateToUser);
  }();
  if (nUnzipped != 0) {
    vRemoveUnpackFolder();
    m_LoadResult =
        CRLoadResult::Damaged(g_sZipReport.IsEmpty() ? CString("the package cannot be unpacked") : g_sZipReport);
    vWriteLog(kLogLevelHigh, "\tViewer package refused: " + m_LoadResult.sReason);
    return false;
  }

  std::vector<fs::path> projects;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& p = entry.path();
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec) && sOf(p.extension()).CompareNoCase(".vgp") == 0)
      projects.push_back(p);
  }
  if (projects.empty()) {
    vRemoveUnpackFolder();
    m_LoadResult = CRLoadResult::Damaged("the package holds no project file");
    return false;
  }
  std::sort(projects.begin(), projects.end());
  const CString sProject = sOf(projects.front());
  CFile file;
  CFileException error;
  if (!file.Open(sProject, CFile::modeRead | CFile::typeBinary | CFile::shareDenyNone, &error)) {
    Doc().vLogFileOpenError("Trying to open %s, cause = %d, OsError = %d", error);
    vRemoveUnpackFolder();
    return false;
  }
  {
    CArchive ar(&file, CArchive::load);
    Doc().Serialize(ar);
  }
  file.Close();
  if (!m_LoadResult.bOpens()) {
    // Never an empty document in place of a refused file.
    Doc().DeleteContents();
    vRemoveUnpackFolder();
    return false;
  }
  Doc().SetPathName(sProject, false);
  Doc().SetModifiedFlag(false);
  return true;
}

void CDocPackage::vRemoveUnpackFolder() {
  if (m_pData->m_sProjectDir.IsEmpty()) return;
  vRemoveUnpackTree(fs::path(sNativePath(m_pData->m_sProjectDir).str()));
  m_pData->m_sProjectDir.Empty();
}

// ---------------------------------------------------------------- creating

CVogDoc::CRPackageResult CDocPackage::vCreateViewerPackage(const CString& sPackage, bool bKeepBackground,
                                                           bool bUseLayers, const CString& sPdfFolder) {
  CRPackageResult result;
  auto* pDesign = pDocService<CRDocTrussDesignServices>();
  auto* pPrint = pDocService<CRDocPrintRecordServices>();
  if (auto* pProject = pDocService<CRDocProjectServices>()) pProject->vCheckSignatures(Doc());
  if (pPrint) Doc().vSetCommonString(kCommonTextLogoName, pPrint->sGetLogoName(Doc()));

  // The package is built whole in a work folder of its own and only then
  // takes the place of a package of that name, which stays as it was when
  // anything before fails.
  const fs::path target(sNativePath(sPackage).str());
  const std::string name = target.stem().string();
  CRWorkFolder work;
  if (name.empty() || !work.bOk()) {
    result.failedSteps.Add("no folder to build the package in");
    return result;
  }
  const fs::path package = work.Path() / target.filename();
  g_sZipReport.Empty();
  CRZipReport report(TRService<CRZipLog>::Get());
  const TRServiceScope<CRZipLog> collecting(&report);
  const fs::path project = work.Path() / (name + ".vgp");
  {
    const CRPackageModeScope mode(*m_pData, bKeepBackground, bUseLayers);
    // A copy: the document keeps its own path and name.
    CFile file;
    CFileException error;
    if (!file.Open(sOf(project), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) {
      error.GetErrorMessage(m_sSaveError);
      result.sReason = m_sSaveError;
      return result;
    }
    const bool bFull = m_bFullSave != 0;
    m_bFullSave = 1;
    try {
      CArchive ar(&file, CArchive::store);
      Doc().Serialize(ar);
      if (m_bSerializeFailed) {
        ar.Abort();
      } else {
        // The last buffer and the close may still meet a full disk.
        ar.Close();
        file.Close();
      }
    } catch (const CException& e) {
      m_bSerializeFailed = true;
      e.GetErrorMessage(m_sSaveError);
    }
    m_bFullSave = bFull ? 1 : 0;
    if (m_bSerializeFailed) {
      result.sReason = m_sSaveError;
      return result;
    }
  }
  Doc().vSetChanged();

  // The package itself, replacing any file of that name once it is complete.
  {
    CGZipFile zip;
    zip.vSetArchivePath(sOf(package));
    zip.m_sFolder = sOf(work.Path());
    zip.m_arItems.Add(CString((name + ".vgp").c_str()));
    zip.m_bRemoveFirst = TRUE;
    if (!zip.bZip()) {
      result.failedSteps.Add("project");
      result.sReason = g_sZipReport;
      return result;
    }
  }
  std::error_code ec;

  // Design files, with their prices taken out and checked gone.
  if (pDesign) {
    CStringArray files;
    pDesign->vCollectDesignFiles(Doc(), files);
    const fs::path kbiFolder = work.Path() / "kbi";
    fs::create_directory(kbiFolder, ec);
    CStringArray items;
    bool bPricesLeft = false;
    for (const CString& file : files) {
      const fs::path source(sNativePath(file).str());
      const CString bare = sBareName(sOf(source.filename()));
      if (bare.IsEmpty() || !fs::is_regular_file(source, ec)) continue;
      const fs::path copy = kbiFolder / bare.str();
      if (fs::exists(copy, ec)) continue;
      if (!fs::copy_file(source, copy, ec)) continue;
      if (!bStripPrices(sOf(copy))) bPricesLeft = true;
      items.Add(bare);
    }
    if (bPricesLeft) {
      // A package must never carry prices: nothing is handed out.
      result.failedSteps.Add("prices could not be removed from the design files");
      return result;
    }
    if (!bAddToPackage(sOf(package), kbiFolder, items)) result.failedSteps.Add("design files");
  }

  // Signature files "US???" of the project folder.
  const CString sProjectDir = Doc().sGetProjectDir();
  if (!sProjectDir.IsEmpty()) {
    CStringArray items;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(sNativePath(sProjectDir).str()), ec)) {
      const std::string file = entry.path().filename().string();
      if (entry.is_regular_file(ec) && file.size() == 5 && (file[0] == 'U' || file[0] == 'u') &&
          (file[1] == 'S' || file[1] == 's'))
        items.Add(CString(file.c_str()));
    }
    if (!bAddToPackage(sOf(package), fs::path(sNativePath(sProjectDir).str()), items)) {
      result.failedSteps.Add("signatures");
      result.sReason = g_sZipReport;
      return result;
    }
  }

  // Texture pictures, each name once.
  {
    CStringArray names;
    const auto addOnce = [&names](const CString& raw) {
      // A texture is a picture of the texture folder: a name reaching elsewhere is left out.
      if (raw.IsEmpty() || !bIsPlainFileName(raw)) return;
      const CString& bare = raw;
      for (const CString& n : names)
        if (n.CompareNoCase(bare) == 0) return;
      names.Add(bare);
    };
    for (int n : {4, 5, 6, 8, 7, 16, 10, 11, 13, 14, 15, 20}) addOnce(Doc().sGetCommonString(n));
    if (auto* pRoofQueries = pDocService<CRDocRoofQueryServices>()) {
      CStringArray more;
      pRoofQueries->vCollectTextureNames(Doc(), more);
      for (const CString& s : more) addOnce(s);
    }
    for (const char* fixed : {"plate01.bmp", "plate02.bmp", "plate03.bmp", "plate04.bmp", "plywood.bmp"})
      names.Add(fixed);
    CString sTextures;
    vGetSettingString(0, 7, sTextures);
    if (!bAddToPackage(sOf(package), fs::path(sNativePath(sTextures).str()), names)) result.failedSteps.Add("textures");
  }

  // Print frames, logo and language file.
  if (pPrint) {
    CStringArray raw;
    pPrint->vCollectPrintFiles(Doc(), raw);
    CStringArray names;
    for (const CString& s : raw) {
      const CString bare = sBareName(s);
      bool bSeen = false;
      for (const CString& n : names) bSeen = bSeen || n.CompareNoCase(bare) == 0;
      if (!bare.IsEmpty() && !bSeen) names.Add(bare);
    }
    CString sSettings;
    vGetSettingString(0, 1, sSettings);
    if (!bAddToPackage(sOf(package), fs::path(sNativePath(sSettings).str()), names))
      result.failedSteps.Add("print files");
  }

  // PDF drawings of the designed trusses.
  if (!sPdfFolder.IsEmpty() && pDesign) {
    CStringArray designs;
    CStringArray marks;
    pDesign->vCollectPdfNames(Doc(), designs, marks);
    const fs::path pdfFolder(sNativePath(sPdfFolder).str());
    CStringArray items;
    for (int i = 0; i < designs.GetSize(); ++i) {
      ++result.nPdfExpected;
      for (const CString& stem : {designs[i], i < marks.GetSize() ? marks[i] : CString()}) {
        const CString bare = sBareName(stem.IsEmpty() ? CString() : stem + ".pdf");
        if (bare.IsEmpty() || !fs::is_regular_file(pdfFolder / bare.str(), ec)) continue;
        items.Add(bare);
        ++result.nPdfFound;
        break;
      }
    }
    if (!bAddToPackage(sOf(package), pdfFolder, items)) result.failedSteps.Add("PDF drawings");
  }
  result.bWritten = bInstallPackage(package, target, result.sReason);
  return result;
}
