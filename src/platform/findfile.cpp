/*
 * Reads a folder once, keeps the entries that match the mask in sorted order and hands them out
 * one at a time. bStart fills m_entries, m_nNext marks the entry waiting, and bFindNext passes
 * over what the virtual bSkipEntry rejects. That filter is asked only during the walk, not while
 * the list is built, so the base constructor can start a search for a derived class.
 */
#include "platform/findfile.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "platform/paths.h"

namespace {

// Both strings must already be folded. On a mismatch the last "*" takes one character more and
// matching resumes after it: for "abcb" and "*b" the "b" first matches at index 1, fails to reach
// the end, and matches again at index 3.
bool MatchFolded(const std::u32string& name, size_t n, const std::u32string& pat, size_t p) {
  // Iterative glob with one back-tracking point for the last "*".
  size_t starP = std::u32string::npos, starN = 0;
  while (n < name.size()) {
    // A "*" of the pattern is a wildcard even where the name holds a "*" itself.
    if (p < pat.size() && pat[p] == U'*') {
      starP = p++;
      starN = n;
    } else if (p < pat.size() && (pat[p] == U'?' || pat[p] == name[n])) {
      ++n;
      ++p;
    } else if (starP != std::u32string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == U'*') ++p;
  // The name is used up, so only stars, which may stand for nothing, can be left in the pattern.
  return p == pat.size();
}

std::u32string Folded(const CString& s) {
  std::u32string u = s.ToUtf32();
  for (char32_t& c : u) c = TegvaldToLower(c);
  return u;
}

}  // namespace

bool bMatchMask(const CString& name, const CString& pattern) {
  // Needed as a case of its own, because the general matching would demand a point and miss
  // "README". Only this exact pattern is exempt: "a*.*" still needs the point.
  if (pattern == "*.*") return true;
  return MatchFolded(Folded(name), 0, Folded(pattern), 0);
}

CGFindFile::CGFindFile() = default;

CGFindFile::CGFindFile(const CString& mask) { bStart(mask); }

CGFindFile::~CGFindFile() { vClose(); }

bool CGFindFile::bOpen(const CString& mask) {
  vClose();
  const int last = std::max(mask.ReverseFind('\\'), mask.ReverseFind('/'));
  // Kept in the mask's own form, not the native one, for building full paths: "c:\p\*.vgp" records
  // "c:\p".
  m_sFolder = last < 0 ? CString() : mask.Left(last);
  return bStart(mask);
}

bool CGFindFile::bStart(const CString& mask) {
  vClose();
  const int back = mask.ReverseFind('\\');
  const int slash = mask.ReverseFind('/');
  m_cSeparator = slash > back ? '/' : '\\';
  const std::string native = sNativePath(mask).str();
  const size_t sep = native.rfind('/');
  const std::string dir = sep == std::string::npos ? "." : (sep == 0 ? "/" : native.substr(0, sep));
  const CString pattern(sep == std::string::npos ? native : native.substr(sep + 1));
  if (pattern.IsEmpty()) return false;
  DIR* d = opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = readdir(d)) {
    if (!bMatchMask(e->d_name, pattern)) continue;
    CGFindData data;
    data.sName = e->d_name;
    if (e->d_type == DT_DIR) {
      data.bDirectory = true;
    } else if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st;
      data.bDirectory = stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    m_entries.push_back(std::move(data));
  }
  closedir(d);
  std::sort(m_entries.begin(), m_entries.end(), [](const CGFindData& a, const CGFindData& b) {
    const int c = a.sName.CompareNoCase(b.sName);
    // Names equal but for case are ordered by exact comparison, since std::sort alone would leave
    // their order open.
    return c != 0 ? c < 0 : a.sName.Compare(b.sName) < 0;
  });
  m_nNext = 0;
  // Open means that m_nNext points at an entry, which Waiting relies on. The entry may still be
  // "." or one to be skipped, so bFindNext can find nothing even after a successful start.
  m_bOpen = !m_entries.empty();
  return m_bOpen;
}

void CGFindFile::vClose() {
  m_entries.clear();
  m_nNext = 0;
  m_bOpen = false;
}

bool CGFindFile::bAdvance() {
  if (++m_nNext < m_entries.size()) return true;
  vClose();
  return false;
}

bool CGFindFile::bIsDotEntry() const {
  if (!m_bOpen) return false;
  const CString& name = Waiting().sName;
  return name == "." || name == "..";
}

bool CGFindFile::bSkipEntry() const {
  if (!m_bOpen || bIsDotEntry()) return true;
  return m_bFilesOnly && Waiting().bDirectory;
}

bool CGFindFile::bFindNext(CString& name, CString* pFullPath) {
  if (!m_bOpen) return false;
  while (bSkipEntry()) {
    if (!bAdvance()) return false;
  }
  name = Waiting().sName;
  if (pFullPath) *pFullPath = m_sFolder + m_cSeparator + name;
  // Comes after the name is copied, because advancing past the last entry clears the list. The
  // result is true even when this closes the search.
  bAdvance();
  return true;
}

bool CGFindDir::bSkipEntry() const {
  if (!bIsOpen() || bIsDotEntry()) return true;
  // The files-only setting, on by default, is not consulted here; it would reject the very folders
  // wanted.
  return !Waiting().bDirectory;
}

bool bIsFolderEmpty(const CString& folder) {
  CGFindFile find;
  find.vSetFilesOnly(false);
  CString name;
  return !(find.bOpen(folder + "\\*") && find.bFindNext(name));
}
