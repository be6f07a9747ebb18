#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <list>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/paths.h"
#include "platform/reports.h"

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A header line gives its section name.
bool ParseHeader(const std::string& line, std::string_view& name) {
  std::string_view t = Trimmed(line);
  if (t.empty() || t.front() != '[') return false;
  t.remove_prefix(1);
  const size_t close = t.find(']');
  name = Trimmed(t.substr(0, close));
  return true;
}

// A key line gives its key and value; comments and lines without "=" are no keys.
bool ParseKey(const std::string& line, std::string_view& key, std::string_view& value) {
  const std::string_view t = Trimmed(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trimmed(t.substr(0, eq));
  value = Trimmed(t.substr(eq + 1));
  return true;
}

// A name as the case-blind comparison sees it, for hashing.
std::string FoldedName(std::string_view name) {
  if (std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; })) {
    std::string s(name);
    for (char& c : s)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return s;
  }
  CString s{std::string(name)};
  s.MakeLower();
  return s.str();
}

// Names compare as the index hashes them, whole: a name holding a NUL byte is
// not cut short there, so the writer never replaces a line the reader would
// not find.
bool SameName(std::string_view a, const CString& b) { return FoldedName(a) == FoldedName(b.str()); }

// The value as readers get it: a pair of the same quotes around it is dropped.
std::string_view Unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  return v;
}

bool HasLineEnd(const CString& s) { return s.str().find_first_of("\r\n") != std::string::npos; }

bool ValidSection(const CString& s) { return !HasLineEnd(s) && s.Find(']') < 0; }

bool ValidKey(const CString& k) {
  if (HasLineEnd(k) || k.Find('=') >= 0) return false;
  const std::string_view t = Trimmed(k.str());
  return t.empty() || (t.front() != '[' && t.front() != ';');
}

bool ValidLine(const CString& line) {
  if (HasLineEnd(line)) return false;
  const std::string_view t = Trimmed(line.str());
  return t.empty() || t.front() != '[';
}

}  // namespace

CGProfileText::CGProfileText(std::string_view utf8) {
  if (utf8.substr(0, kBom.size()) == kBom) {
    m_bBom = true;
    utf8.remove_prefix(kBom.size());
  }
  const size_t firstLf = utf8.find('\n');
  if (firstLf != std::string_view::npos) m_eol = firstLf > 0 && utf8[firstLf - 1] == '\r' ? "\r\n" : "\n";
  size_t pos = 0;
  while (pos < utf8.size()) {
    size_t lf = utf8.find('\n', pos);
    if (lf == std::string_view::npos) lf = utf8.size();
    std::string_view line = utf8.substr(pos, lf - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    m_lines.emplace_back(line);
    pos = lf + 1;
  }
}

void CGProfileText::vBuildIndex() {
  auto index = std::make_shared<Index>();
  Index::Section* pOpen = nullptr;  // the first section of its name, being filled
  Index::Section* pLast = nullptr;  // the section whose end the next header marks
  const int count = static_cast<int>(m_lines.size());
  for (int i = 0; i < count; ++i) {
    std::string_view name, key, value;
    const std::string& line = m_lines[static_cast<size_t>(i)];
    if (ParseHeader(line, name)) {
      if (pLast) pLast->range.end = i;
      const auto [it, bNew] = index->sections.try_emplace(FoldedName(name));
      pOpen = bNew ? &it->second : nullptr;
      if (pOpen) pOpen->range.header = i;
      pLast = pOpen;
      continue;
    }
    if (pOpen && ParseKey(line, key, value)) pOpen->keys.try_emplace(FoldedName(key), i);
  }
  if (pLast) pLast->range.end = count;
  m_pIndex = std::move(index);
}

CGProfileText::Range CGProfileText::FindSection(const CString& section) const {
  if (m_pIndex) {
    const auto it = m_pIndex->sections.find(FoldedName(section.str()));
    return it == m_pIndex->sections.end() ? Range() : it->second.range;
  }
  Range r;
  const int count = static_cast<int>(m_lines.size());
  for (int i = 0; i < count; ++i) {
    std::string_view name;
    if (!ParseHeader(m_lines[static_cast<size_t>(i)], name)) continue;
    if (r.header >= 0) {
      r.end = i;
      return r;
    }
    if (SameName(name, section)) r.header = i;
  }
  if (r.header >= 0) r.end = count;
  return r;
}

int CGProfileText::FindKey(const Range& r, const CString& key) const {
  if (m_pIndex && r.header >= 0) {
    // The index knows the keys of the first section of each name, the only one looked in.
    std::string_view name;
    ParseHeader(m_lines[static_cast<size_t>(r.header)], name);
    const auto section = m_pIndex->sections.find(FoldedName(name));
    if (section != m_pIndex->sections.end() && section->second.range.header == r.header) {
      const auto it = section->second.keys.find(FoldedName(key.str()));
      return it == section->second.keys.end() ? -1 : it->second;
    }
  }
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (ParseKey(m_lines[static_cast<size_t>(i)], k, v) && SameName(k, key)) return i;
  }
  return -1;
}

bool CGProfileText::bGetValue(const CString& section, const CString& key, CString& value) const {
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  const int line = FindKey(r, key);
  if (line < 0) return false;
  std::string_view k, v;
  ParseKey(m_lines[static_cast<size_t>(line)], k, v);
  value = CString(Unquoted(v));
  return true;
}

std::vector<CString> CGProfileText::SectionNames() const {
  std::vector<CString> names;
  std::unordered_set<std::string> known;
  for (const std::string& line : m_lines) {
    std::string_view name;
    if (ParseHeader(line, name) && known.insert(FoldedName(name)).second) names.emplace_back(name);
  }
  return names;
}

bool CGProfileText::bGetKeyNames(const CString& section, std::vector<CString>& keys) const {
  keys.clear();
  CIniValues values;
  if (!bGetSectionValues(section, values)) return false;
  keys.reserve(values.size());
  for (auto& [key, value] : values) keys.push_back(std::move(key));
  return true;
}

bool CGProfileText::bGetSectionValues(const CString& section, CIniValues& values) const {
  values.clear();
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  std::unordered_set<std::string> known;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (ParseKey(m_lines[static_cast<size_t>(i)], k, v) && known.insert(FoldedName(k)).second)
      values.emplace_back(CString(k), CString(Unquoted(v)));
  }
  return true;
}

bool CGProfileText::bGetSectionLines(const CString& section, std::vector<CString>& lines) const {
  lines.clear();
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (!ParseKey(m_lines[static_cast<size_t>(i)], k, v)) continue;
    std::string text(k);
    text += '=';
    text += v;
    lines.emplace_back(std::move(text));
  }
  return true;
}

void CGProfileText::vAppendSection(const CString& section) {
  if (!m_lines.empty() && !Trimmed(m_lines.back()).empty()) m_lines.emplace_back();
  m_lines.push_back("[" + section.str() + "]");
}

bool CGProfileText::bSetValue(const CString& section, const CString& key, const CString& value) {
  if (!ValidSection(section) || !ValidKey(key) || HasLineEnd(value)) return false;
  vEdited();
  Range r = FindSection(section);
  if (r.header < 0) {
    vAppendSection(section);
    m_lines.push_back(key.str() + "=" + value.str());
    return true;
  }
  const int line = FindKey(r, key);
  if (line >= 0) {
    std::string_view k, v;
    ParseKey(m_lines[static_cast<size_t>(line)], k, v);
    m_lines[static_cast<size_t>(line)] = std::string(k) + "=" + value.str();
    return true;
  }
  // A new key goes after the section's last key, so trailing blank lines and
  // comments stay where they were.
  int after = r.header;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (ParseKey(m_lines[static_cast<size_t>(i)], k, v)) after = i;
  }
  m_lines.insert(m_lines.begin() + after + 1, key.str() + "=" + value.str());
  return true;
}

bool CGProfileText::bSetValues(const CString& section, const CIniValues& values) {
  if (!ValidSection(section)) return false;
  for (const auto& [key, value] : values) {
    if (!ValidKey(key) || HasLineEnd(value)) return false;
  }
  vEdited();
  Range r = FindSection(section);
  if (r.header < 0) {
    vAppendSection(section);
    r.header = static_cast<int>(m_lines.size()) - 1;
    r.end = static_cast<int>(m_lines.size());
  }
  // The first line of each key the section holds, and its last key line.
  std::unordered_map<std::string, int> lines;
  int after = r.header;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (!ParseKey(m_lines[static_cast<size_t>(i)], k, v)) continue;
    lines.emplace(FoldedName(k), i);
    after = i;
  }
  std::vector<std::pair<std::string, std::string>> added;  // value, key
  std::unordered_map<std::string, size_t> addedAt;
  for (const auto& [key, value] : values) {
    const std::string folded = FoldedName(key.str());
    if (const auto it = lines.find(folded); it != lines.end()) {
      std::string& line = m_lines[static_cast<size_t>(it->second)];
      std::string_view k, v;
      ParseKey(line, k, v);
      line = std::string(k) + "=" + value.str();
    } else if (const auto at = addedAt.find(folded); at != addedAt.end()) {
      // The key keeps its first spelling.
      added[at->second].first = value.str();
    } else {
      addedAt.emplace(folded, added.size());
      added.emplace_back(value.str(), key.str());
    }
  }
  std::vector<std::string> newLines;
  newLines.reserve(added.size());
  for (const auto& [value, key] : added) newLines.push_back(key + "=" + value);
  m_lines.insert(m_lines.begin() + after + 1, newLines.begin(), newLines.end());
  return true;
}

bool CGProfileText::bDeleteKey(const CString& section, const CString& key) {
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  const int line = FindKey(r, key);
  if (line < 0) return false;
  vEdited();
  m_lines.erase(m_lines.begin() + line);
  return true;
}

bool CGProfileText::bDeleteSection(const CString& section) {
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  vEdited();
  m_lines.erase(m_lines.begin() + r.header, m_lines.begin() + r.end);
  return true;
}

bool CGProfileText::bReplaceSection(const CString& section, const std::vector<CString>& lines) {
  if (!ValidSection(section)) return false;
  for (const CString& line : lines) {
    if (!ValidLine(line)) return false;
  }
  Range r = FindSection(section);
  vEdited();
  if (r.header < 0) {
    vAppendSection(section);
    r.header = static_cast<int>(m_lines.size()) - 1;
    r.end = static_cast<int>(m_lines.size());
  } else {
    // Blank lines that separate the section from the next one stay.
    int end = r.end;
    while (end > r.header + 1 && Trimmed(m_lines[static_cast<size_t>(end - 1)]).empty()) --end;
    m_lines.erase(m_lines.begin() + r.header + 1, m_lines.begin() + end);
  }
  std::vector<std::string> added;
  for (const CString& line : lines) added.push_back(line.str());
  m_lines.insert(m_lines.begin() + r.header + 1, added.begin(), added.end());
  return true;
}

std::string CGProfileText::Text(EIniEncoding* pEncoding) const {
  EIniEncoding eWritten = EIniEncoding::utf8;
  std::string out;
  if (m_bBom) out += kBom;
  for (const std::string& line : m_lines) {
    out += line;
    out += m_eol;
  }
  if (!m_bBom && m_eEncoding != EIniEncoding::utf8) {
    std::string cp1252;
    if (CString(out).ToCp1252(cp1252)) {
      // Plain ASCII leaves the choice open.
      eWritten = cp1252 == out ? m_eEncoding : EIniEncoding::cp1252;
      out.swap(cp1252);
    }
  }
  if (pEncoding) *pEncoding = eWritten;
  return out;
}

namespace {

constexpr std::chrono::seconds kClockStep{2};     // coarser than any file system's time stamps
constexpr size_t kKeptBudget = size_t{32} << 20;  // bytes of files whose texts are kept
constexpr size_t kKeptFiles = 256;

// How often the bytes of each file were parsed.
class CParseCounts {
 public:
  void vCount(const std::string& path) {
    std::lock_guard lock(m_mutex);
    ++m_nTotal;
    ++m_byPath[path];
  }
  unsigned long long nGet(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (path.empty()) return m_nTotal;
    const auto it = m_byPath.find(path);
    return it == m_byPath.end() ? 0 : it->second;
  }

 private:
  std::mutex m_mutex;
  unsigned long long m_nTotal = 0;
  std::unordered_map<std::string, unsigned long long> m_byPath;
};

CParseCounts& ParseCounts() {
  static CParseCounts counts;
  return counts;
}

// A file as the reader saw it: a change of content shows in one of these.
struct CFileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};

  static CFileStamp Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }
  bool bSame(const CFileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
  // Changed so recently, against the clock of the reading, that a further
  // change could still carry the same time stamps. Every change of the
  // content sets the change time to the clock, and nobody can set it back
  // (unlike the modification time), so it alone tells.
  bool bRecent(const timespec& now) const {
    const auto at = [](const timespec& t) {
      return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    return at(ctime) + kClockStep > at(now);
  }
};

enum class ERead { ok, missing, refused };

// The status of the path and, for a regular file of at most the limit, its
// bytes. Anything else is never opened, so that a pipe cannot hang the reading.
ERead ReadBytes(const std::string& path, std::string& bytes, CFileStamp& stamp, CString& sWhy) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return ERead::missing;
    sWhy = CString::Formatted("it cannot be examined: %s", std::strerror(errno));
    return ERead::refused;
  }
  if (S_ISDIR(st.st_mode)) {
    sWhy = "it is a folder";
    return ERead::refused;
  }
  if (!S_ISREG(st.st_mode)) {
    sWhy = "it is not a regular file (a pipe, a device or a socket)";
    return ERead::refused;
  }
  const auto tooLarge = [&sWhy](unsigned long long n) {
    sWhy = CString::Formatted("it holds %llu bytes, more than the %zu read", n, kMaxProfileBytes);
    return ERead::refused;
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxProfileBytes)
    return tooLarge(static_cast<unsigned long long>(st.st_size));
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ERead::missing;
    sWhy = CString::Formatted("it cannot be opened: %s", std::strerror(errno));
    return ERead::refused;
  }
  // What was opened is what was examined: a regular file (swapped meanwhile: refused).
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    sWhy = "it is not a regular file (a pipe, a device or a socket)";
    return ERead::refused;
  }
  stamp = CFileStamp::Of(st);
  bytes.clear();
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  ERead result = ERead::ok;
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      sWhy = CString::Formatted("it cannot be read: %s", std::strerror(errno));
      result = ERead::refused;
      break;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMaxProfileBytes) {
      result = tooLarge(bytes.size() + static_cast<size_t>(n));  // it grew while read
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return result;
}

// The encodings decided for the files seen, by path.
class CEncodings {
 public:
  EIniEncoding eGet(const CString& path) {
    std::lock_guard lock(m_mutex);
    const auto it = m_map.find(path.str());
    return it == m_map.end() ? EIniEncoding::undecided : it->second;
  }
  void vKeep(const CString& path, EIniEncoding e) {
    if (e == EIniEncoding::undecided) return;
    std::lock_guard lock(m_mutex);
    m_map[path.str()] = e;
  }
  void vForget() {
    std::lock_guard lock(m_mutex);
    m_map.clear();
  }

 private:
  std::mutex m_mutex;
  std::unordered_map<std::string, EIniEncoding> m_map;
};

CEncodings& Encodings() {
  static CEncodings encodings;
  return encodings;
}

// The text of the bytes under the encoding rules of bReadProfile.
std::shared_ptr<CGProfileText> Parse(const CString& nativePath, const std::string& bytes) {
  ParseCounts().vCount(nativePath.str());
  const bool bBom = std::string_view(bytes).substr(0, kBom.size()) == kBom;
  const bool bAscii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
  // Valid UTF-8 comes back unchanged.
  const bool bUtf8 = bAscii || CString::FromExternal(bytes).str() == bytes;
  const EIniEncoding eKept = Encodings().eGet(nativePath);
  EIniEncoding e = eKept;
  if (bBom) {
    e = EIniEncoding::utf8;
  } else if (!bUtf8) {
    e = EIniEncoding::cp1252;
  } else if (!bAscii && eKept == EIniEncoding::undecided) {
    e = EIniEncoding::utf8;
  }
  auto text = std::make_shared<CGProfileText>(e == EIniEncoding::cp1252 ? CString::FromCp1252(bytes).str() : bytes);
  text->vSetEncoding(e);
  Encodings().vKeep(nativePath, e);
  text->vBuildIndex();
  return text;
}

// The texts of the files read, kept while the files stay as they were, and
// the refusals told, so that each is told once for each state of its file.
class CKeptTexts {
 public:
  std::shared_ptr<const CGProfileText> pRead(const CString& nativePath) {
    CString sTell;
    std::shared_ptr<const CGProfileText> text;
    {
      std::lock_guard lock(m_mutex);
      text = pReadLocked(nativePath, sTell);
    }
    // Told outside the lock: the log may read settings of its own.
    if (!sTell.IsEmpty()) vPlatformReport(sTell);
    return text;
  }
  void vForget(const std::string& path) {
    std::lock_guard lock(m_mutex);
    vErase(path);
  }
  void vForgetAll() {
    std::lock_guard lock(m_mutex);
    m_map.clear();
    m_order.clear();
    m_nBytes = 0;
  }

 private:
  struct CKept {
    CFileStamp stamp;
    bool bRecent = false;
    std::string bytes;  // kept while the stamp is recent: a new reading compares them
    EIniEncoding eKept = EIniEncoding::undecided;
    std::shared_ptr<const CGProfileText> text;  // null: refused
    CString sWhy;
    std::list<std::string>::iterator order;
  };

  std::shared_ptr<const CGProfileText> pReadLocked(const CString& nativePath, CString& sTell) {
    const std::string& path = nativePath.str();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const auto it = m_map.find(path);
    CKept* pKept = it == m_map.end() ? nullptr : &it->second;
    const EIniEncoding eKept = Encodings().eGet(nativePath);
    if (pKept && !pKept->bRecent && pKept->eKept == eKept) {
      // The file unchanged since a reading long enough ago: no need to read it.
      struct stat st;
      if (stat(path.c_str(), &st) == 0 && CFileStamp::Of(st).bSame(pKept->stamp)) {
        m_order.splice(m_order.begin(), m_order, pKept->order);
        return pKept->text;
      }
    }
    std::string bytes;
    CFileStamp stamp;
    CString sWhy;
    const ERead read = ReadBytes(path, bytes, stamp, sWhy);
    if (read == ERead::missing) {
      vErase(path);
      return nullptr;
    }
    if (read == ERead::refused) {
      if (!pKept || pKept->text || pKept->sWhy != sWhy)
        sTell = CString::Formatted("The file %s is not read: %s.", path.c_str(), sWhy.c_str());
      CKept& kept = vKeep(path, CFileStamp());
      kept.bRecent = true;  // a refusal is looked at again at each reading
      kept.bytes.clear();
      kept.text = nullptr;
      kept.sWhy = sWhy;
      return nullptr;
    }
    std::shared_ptr<const CGProfileText> text;
    if (pKept && pKept->text && pKept->eKept == eKept && pKept->stamp.size == stamp.size &&
        (pKept->bRecent ? pKept->bytes == bytes : pKept->stamp.bSame(stamp)))
      text = pKept->text;
    else
      text = Parse(nativePath, bytes);
    CKept& kept = vKeep(path, stamp);
    kept.bRecent = stamp.bRecent(now);
    kept.bytes = kept.bRecent ? std::move(bytes) : std::string();
    kept.eKept = Encodings().eGet(nativePath);
    kept.text = text;
    kept.sWhy.Empty();
    // The least recently read go first; the file just read stays.
    while (m_map.size() > kKeptFiles || (m_nBytes > kKeptBudget && m_map.size() > 1)) {
      const std::string oldest = m_order.back();
      vErase(oldest);
    }
    return text;
  }

  // The entry of the path, made the most recently read, with its new stamp.
  CKept& vKeep(const std::string& path, const CFileStamp& stamp) {
    auto [it, bNew] = m_map.try_emplace(path);
    CKept& kept = it->second;
    if (bNew) {
      m_order.push_front(path);
      kept.order = m_order.begin();
    } else {
      m_nBytes -= static_cast<size_t>(kept.stamp.size);
      m_order.splice(m_order.begin(), m_order, kept.order);
    }
    kept.stamp = stamp;
    m_nBytes += static_cast<size_t>(stamp.size);
    return kept;
  }

  void vErase(const std::string& path) {
    const auto it = m_map.find(path);
    if (it == m_map.end()) return;
    m_nBytes -= static_cast<size_t>(it->second.stamp.size);
    m_order.erase(it->second.order);
    m_map.erase(it);
  }

  std::mutex m_mutex;
  std::unordered_map<std::string, CKept> m_map;
  std::list<std::string> m_order;  // the most recently read first
  size_t m_nBytes = 0;
};

CKeptTexts& KeptTexts() {
  static CKeptTexts texts;
  return texts;
}

}  // namespace

std::shared_ptr<const CGProfileText> pReadProfileShared(const CString& nativePath) {
  return KeptTexts().pRead(nativePath);
}

bool bReadProfile(const CString& nativePath, CGProfileText& text) {
  const std::shared_ptr<const CGProfileText> shared = pReadProfileShared(nativePath);
  if (!shared) return false;
  text = *shared;
  return true;
}

bool bWriteProfile(const CString& nativePath, const CGProfileText& text) {
  EIniEncoding e = EIniEncoding::undecided;
  const std::string bytes = text.Text(&e);
  std::string old;
  CFileStamp stamp;
  CString sWhy;
  const bool bSame = ReadBytes(nativePath.str(), old, stamp, sWhy) == ERead::ok && old == bytes;
  // Whatever was kept of the file is stale now, whether the write succeeds or not.
  KeptTexts().vForget(nativePath.str());
  if (!bSame && !bWriteFileAtomic(nativePath, bytes)) return false;
  Encodings().vKeep(nativePath, e);
  return true;
}

void vForgetProfileEncodings() {
  Encodings().vForget();
  KeptTexts().vForgetAll();
}

unsigned long long nGetProfileParseCount(const CString& nativePath) { return ParseCounts().nGet(nativePath.str()); }
