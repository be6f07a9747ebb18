/*
 * Gets a project file's two pictures by loading the file into a throwaway document marked as
 * preview only, and draws one of them on request. A folder is first reduced to the single project
 * file that stands for it and then takes the same path as a file. The pictures stay in the object
 * between calls, so painting needs no disk access and shows whatever the last successful read
 * left. Reading reports no failure; callers see it as empty pictures.
 */
#include "services/project/open_preview.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/native_fs.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

CString sOf(const fs::path& p) { return CString(p.string().c_str()); }

}  // namespace

void CRProjectPreview::vClearPreview() {
  m_picture0 = CEnhMetaFile();
  m_picture1 = CEnhMetaFile();
}

void CRProjectPreview::vPreviewFile(const CString& sPath) {
  CString sExt = sOf(NativeFsPath(sPath).extension());
  sExt.MakeLower();
  // Leaves before the clearing below, so the pictures of the file previewed last stay.
  if (sExt == ".vgv") return;
  vClearPreview();
  CFile file;
  if (!file.Open(sNativePath(sPath), CFile::modeRead | CFile::shareDenyWrite)) return;
  if (file.GetLength() == 0) return;
  CVogDoc doc;
  doc.DeleteContents();
  // Set ahead of Serialize, so that the load already sees it.
  doc.m_bPreviewOnly = 1;
  {
    // The inner block ends the archive before the pictures are taken and before the file it reads
    // from goes away.
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  }
  // A damaged picture is no picture: the reader checks it before keeping it.
  m_picture0.bRead(doc.hTakePreview(0));
  m_picture1.bRead(doc.hTakePreview(1));
}

CString CRProjectPreview::sFolderProjectFile(const CString& sFolder) {
  fs::path folder = NativeFsPath(sFolder);
  // A path with a trailing separator has an empty last part: "/p/House/" becomes "/p/House", which
  // then gives "House.vgp".
  if (!folder.has_filename()) folder = folder.parent_path();
  std::error_code ec;
  const fs::path named = folder / (folder.filename().string() + ".vgp");
  if (fs::is_regular_file(named, ec)) return sOf(named);
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    CString sExt = sOf(it->path().extension());
    sExt.MakeLower();
    if (sExt == ".vgp" && it->is_regular_file(ec)) found.push_back(it->path());
  }
  if (found.empty()) return CString();
  // Directory order is unspecified; the smallest path makes the choice the same each time.
  return sOf(*std::min_element(found.begin(), found.end()));
}

void CRProjectPreview::vPreviewFolder(const CString& sFolder) {
  const CString sFile = sFolderProjectFile(sFolder);
  if (!sFile.IsEmpty()) vPreviewFile(sFile);
}

// Example: aspect 3 in a box of 100 by 50 at 0,0. Height 50 would need width 150, so width 100 and
// height 33 are taken, and the top moves down to 8. The division is reached only when the width is
// too large, so an aspect of 0 does not get there.
CRect CRProjectPreview::rcFit(double dAspect, const CRect& box) {
  const int nBoxWidth = box.right - box.left;
  const int nBoxHeight = box.bottom - box.top;
  int nHeight = nBoxHeight;
  int nWidth = static_cast<int>(nHeight * dAspect);
  if (nWidth > nBoxWidth) {
    nWidth = nBoxWidth;
    nHeight = static_cast<int>(nWidth / dAspect);
  }
  const int nLeft = box.left - (box.left + nWidth - box.right) / 2;
  const int nTop = box.top - (box.top + nHeight - box.bottom) / 2;
  return CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
}

void CRProjectPreview::vPaintPreview(CDC& dc, int nLeft, int nTop, int nWidth, int nHeight, int nPicture) const {
  const CRect rect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
  const CBrush oldBrush = dc.SelectObject(CBrush(RGB(255, 255, 255)));
  dc.Rectangle(rect);
  // Pen and brush are put back here, ahead of the early returns below.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
  if (nPicture != 0 && nPicture != 1) return;
  const CEnhMetaFile& picture = GetPicture(nPicture);
  if (picture.bIsEmpty()) return;
  const CRect box(rect.left + 3, rect.top + 3, rect.right - 3, rect.bottom - 3);
  // A rectangle of 6 pixels or less in either direction has no room inside the margin.
  if (box.right <= box.left || box.bottom <= box.top) return;
  picture.vPlay(dc, rcFit(picture.dAspect(), box));
}
