#include "platform/profile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/paths.h"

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

bool SameName(std::string_view a, const CString& b) { return b.CompareNoCase(std::string(a).c_str()) == 0; }

// A name as the case-blind comparison sees it, for hashing.
std::string FoldedName(std::string_view name) {
  CString s{std::string(name)};
  s.MakeLower();
  return s.str();
}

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

CGProfileText::Range CGProfileText::FindSection(const CString& section) const {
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
  m_lines.erase(m_lines.begin() + line);
  return true;
}

bool CGProfileText::bDeleteSection(const CString& section) {
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  m_lines.erase(m_lines.begin() + r.header, m_lines.begin() + r.end);
  return true;
}

bool CGProfileText::bReplaceSection(const CString& section, const std::vector<CString>& lines) {
  if (!ValidSection(section)) return false;
  for (const CString& line : lines) {
    if (!ValidLine(line)) return false;
  }
  Range r = FindSection(section);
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

bool ReadBytes(const CString& path, std::string& bytes) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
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

}  // namespace

bool bReadProfile(const CString& nativePath, CGProfileText& text) {
  std::string bytes;
  if (!ReadBytes(nativePath, bytes)) return false;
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
  text = CGProfileText(e == EIniEncoding::cp1252 ? CString::FromCp1252(bytes).str() : bytes);
  text.vSetEncoding(e);
  Encodings().vKeep(nativePath, e);
  return true;
}

bool bWriteProfile(const CString& nativePath, const CGProfileText& text) {
  EIniEncoding e = EIniEncoding::undecided;
  const std::string bytes = text.Text(&e);
  std::string old;
  if (!(ReadBytes(nativePath, old) && old == bytes) && !bWriteFileAtomic(nativePath, bytes)) return false;
  Encodings().vKeep(nativePath, e);
  return true;
}

void vForgetProfileEncodings() { Encodings().vForget(); }
