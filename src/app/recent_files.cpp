/*
 * Keeps a bounded list of file paths, newest first, and turns it into menu texts. ReadList and
 * WriteList move the list between memory and the INI; Add and Remove change memory alone, so a
 * change lasts only after WriteList. MenuItems builds on bGetDisplayText, which strips and
 * shortens a path for display while the stored entry stays whole.
 */
#include "app/recent_files.h"

#include <filesystem>

#include "platform/ini.h"
#include "platform/paths.h"

namespace {

// Limit in characters, counted before ampersands are doubled for the menu.
constexpr int kDisplayLength = 60;

bool bIsSeparator(char c) { return c == '\\' || c == '/'; }

// Shortens a path to at most n characters by putting "..." for whole middle folders.
CString sShorten(const CString& s, int n) {
  if (s.GetLength() <= n) return s;
  const std::string& t = s.str();
  const size_t nFirst = t.find_first_of("\\/");
  const size_t nLast = t.find_last_of("\\/");
  // With fewer than two separators there is no middle folder to drop, so the text comes back whole
  // even when it is too long.
  if (nFirst == std::string::npos || nFirst == nLast) return s;
  std::string head = t.substr(0, nFirst + 1);
  std::string tail = t.substr(nLast);
  // Keep as many trailing folders as fit.
  size_t nCut = nLast;
  // Moves the cut left one folder at a time while the result still fits. With n = 18,
  // "C:\aa\bbb\cc\file.vgv" (21 characters) becomes "C:\...\cc\file.vgv", exactly 18; adding
  // "\bbb" would make 22. The file name is never cut, so a long one can exceed n.
  while (nCut > nFirst) {
    const size_t nPrev = t.find_last_of("\\/", nCut - 1);
    if (nPrev == std::string::npos || nPrev <= nFirst) break;
    if (static_cast<int>(head.size() + 3 + (t.size() - nPrev)) > n) break;
    nCut = nPrev;
  }
  return CString((head + "..." + t.substr(nCut)).c_str());
}

}  // namespace

CRRecentFileList::CRRecentFileList(const CString& sSection, const CString& sEntryFormat, int nSize)
    : m_sSection(sSection), m_sEntryFormat(sEntryFormat), m_nSize(nSize) {}

// Empty entries are left out and later ones close up: with File2 empty, File3 becomes index 1.
void CRRecentFileList::ReadList(const CString& sIni) {
  m_entries.clear();
  for (int i = 1; i <= m_nSize; ++i) {
    const CString sPath = sGetIniString(m_sSection, CString::Formatted(m_sEntryFormat.c_str(), i), "", sIni);
    if (!sPath.IsEmpty()) m_entries.push_back(sPath);
  }
}

void CRRecentFileList::WriteList(const CString& sIni) const {
  // The section is cleared first, so that entries of a longer list written earlier do not survive
  // behind a shorter one.
  bWriteIniString(m_sSection, nullptr, nullptr, sIni);
  for (size_t i = 0; i < m_entries.size(); ++i)
    bWriteIniString(m_sSection, CString::Formatted(m_sEntryFormat.c_str(), static_cast<int>(i) + 1), m_entries[i],
                    sIni);
}

void CRRecentFileList::Add(const CString& sPath) {
  // The old entry goes before the new one is inserted, so a path already in a full list pushes
  // nothing out; otherwise the oldest entry drops off the end.
  std::erase_if(m_entries, [&](const CString& s) { return s.CompareNoCase(sPath) == 0; });
  m_entries.insert(m_entries.begin(), sPath);
  if (static_cast<int>(m_entries.size()) > m_nSize) m_entries.resize(static_cast<size_t>(m_nSize));
}

void CRRecentFileList::Remove(int nIndex) {
  if (nIndex >= 0 && nIndex < GetSize()) m_entries.erase(m_entries.begin() + nIndex);
}

// With the projects folder "C:\Proj\", the entry "C:\Proj\House\House.vgv" shows as "House", and
// "C:\Proj\House\Roof.vgv" as "House\Roof.vgv". The output text is left untouched when the answer
// is false.
bool CRRecentFileList::bGetDisplayText(int nIndex, const CString& sProjectsFolder, CString& sText) const {
  if (nIndex < 0 || nIndex >= GetSize() || m_entries[static_cast<size_t>(nIndex)].IsEmpty()) return false;
  CString sRest = m_entries[static_cast<size_t>(nIndex)];
  if (!sProjectsFolder.IsEmpty() && sRest.Left(sProjectsFolder.GetLength()).CompareNoCase(sProjectsFolder) == 0)
    sRest = sRest.Mid(sProjectsFolder.GetLength());
  const std::string& t = sRest.str();
  const size_t nSlash = t.find_last_of("\\/");
  std::string folder = nSlash == std::string::npos ? std::string() : t.substr(0, nSlash);
  const std::string file = nSlash == std::string::npos ? t : t.substr(nSlash + 1);
  while (!folder.empty() && bIsSeparator(folder.back())) folder.pop_back();
  const size_t nDot = file.find_last_of('.');
  const std::string name = nDot == std::string::npos ? file : file.substr(0, nDot);
  const size_t nLastSep = folder.find_last_of("\\/");
  const std::string lastPart = nLastSep == std::string::npos ? folder : folder.substr(nLastSep + 1);
  std::string text;
  if (!folder.empty() && CString(lastPart.c_str()).CompareNoCase(CString(name.c_str())) == 0)
    text = folder;
  else
    text = folder.empty() ? file : folder + t[nSlash] + file;
  sText = sShorten(CString(text.c_str()), kDisplayLength);
  return true;
}

std::vector<std::pair<CString, int>> CRRecentFileList::MenuItems(const CString& sProjectsFolder) const {
  std::vector<std::pair<CString, int>> items;
  for (int i = 0; i < GetSize(); ++i) {
    CString sText;
    // An empty entry ends the menu, whereas a missing file below is merely skipped.
    if (!bGetDisplayText(i, sProjectsFolder, sText)) break;
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::path(sNativePath((*this)[i]).str()), ec)) continue;
    sText.Replace("&", "&&");
    // Numbers follow the items shown, with the tenth becoming 0. The paired index refers to the
    // list: if entry 0 has no file, entry 1 is shown as "&1" but carries index 1.
    const int nNumber = (static_cast<int>(items.size()) + 1) % 10;
    items.emplace_back(CString::Formatted("&%d ", nNumber) + sText, i);
  }
  return items;
}
