#include "app/viewer_package.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/paths.h"
#include "platform/zipfile.h"

bool bOpenViewerPackage(CVogDoc& doc, const CString& sPackage) {
  namespace fs = std::filesystem;
  const CString sTemp = sGetTempFolder();
  if (sTemp.IsEmpty()) return false;
  const fs::path package(sNativePath(sPackage).str());
  const fs::path folder = fs::path(sNativePath(sTemp).str()) / "TegvaldViewer" / package.stem();
  doc.m_pData->m_sProjectDir = CString((folder.string() + "/").c_str());
  std::error_code ec;
  // A folder left over from an earlier run: its files go, sub-folders stay.
  if (fs::is_directory(folder, ec)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
      if (entry.is_regular_file(ec) || entry.is_symlink(ec)) fs::remove(entry.path(), ec);
    fs::remove(folder, ec);
  }
  if (nUnzip(CString(package.string().c_str()), CString(folder.string().c_str()), 1) != 0) return false;
  std::vector<fs::path> projects;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const fs::path& p = entry.path();
    if (entry.is_regular_file(ec) && CString(p.extension().string().c_str()).CompareNoCase(".vgp") == 0)
      projects.push_back(p);
  }
  if (projects.empty()) return false;
  std::sort(projects.begin(), projects.end());
  const CString sProject(projects.front().string().c_str());
  try {
    CFile file(sProject, CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
  } catch (const CException&) {
    return false;
  }
  doc.SetPathName(sProject);
  doc.SetModifiedFlag(false);
  return true;
}
