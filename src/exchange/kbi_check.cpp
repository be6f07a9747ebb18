#include "exchange/kbi_check.h"

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/ini.h"

namespace {

char cKbiFolded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// A whole number with nothing but blanks around it.
bool bWholeNumber(const std::string& text, long& n) {
  const char* p = text.c_str();
  char* end = nullptr;
  errno = 0;
  n = std::strtol(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return *end == '\0';
}

}  // namespace

size_t CRKbiText::CNameHash::operator()(std::string_view s) const {
  size_t h = 14695981039346656037ull;
  for (const char c : s) h = (h ^ static_cast<unsigned char>(cKbiFolded(c))) * 1099511628211ull;
  return h;
}

bool CRKbiText::CNameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (cKbiFolded(a[i]) != cKbiFolded(b[i])) return false;
  return true;
}

bool CRKbiText::bParse(std::string_view bytes, CString& why, const CRKbiLimits& limits) {
  m_sections.clear();
  m_values.clear();
  if (bytes.size() > limits.nMaxBytes) {
    m_bytes.clear();
    why = CString::Formatted("it is bigger than %d bytes", static_cast<int>(limits.nMaxBytes));
    return false;
  }
  m_bytes.assign(bytes);
  return bParseKept(why, limits);
}

bool CRKbiText::bParseKept(CString& why, const CRKbiLimits& limits) {
  m_sections.clear();
  m_values.clear();
  const std::string_view bytes = m_bytes;
  if (bytes.size() > limits.nMaxBytes) {
    why = CString::Formatted("it is bigger than %d bytes", static_cast<int>(limits.nMaxBytes));
    return false;
  }
  // One node a key, made at once.
  m_values.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  constexpr size_t kNoSection = static_cast<size_t>(-1);
  size_t nSection = kNoSection;
  size_t nLine = 0;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    ++nLine;
    const std::string_view raw = bytes.substr(start, end - start);
    start = end + 1;
    if (raw.size() > limits.nMaxLine) {
      why = CString::Formatted("line %d is longer than %d characters", static_cast<int>(nLine),
                               static_cast<int>(limits.nMaxLine));
      return false;
    }
    for (const char c : raw)
      if ((static_cast<unsigned char>(c) < 32 && c != '\t' && c != '\r') || c == 127) {
        why = CString::Formatted("line %d holds binary bytes", static_cast<int>(nLine));
        return false;
      }
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      if (close == std::string_view::npos) {
        why = CString::Formatted("line %d opens a section without closing it", static_cast<int>(nLine));
        return false;
      }
      const auto [it, bNew] = m_sections.try_emplace(Trim(line.substr(1, close - 1)), m_sections.size());
      if (!bNew) {
        why = CString::Formatted("section [%s] appears twice", std::string(line.substr(1, close - 1)));
        return false;
      }
      nSection = it->second;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;  // the INI service skips such lines, and so do we
    // Keys before the first header belong to the nameless section.
    if (nSection == kNoSection) nSection = m_sections.try_emplace(std::string_view(), m_sections.size()).first->second;
    const auto [it, bNew] = m_values.try_emplace(CKey{nSection, Trim(line.substr(0, eq))});
    if (!bNew) {
      why = CString::Formatted("key %s appears twice in a section", std::string(Trim(line.substr(0, eq))));
      return false;
    }
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    it->second = value;
  }
  return true;
}

bool CRKbiText::bLoad(const CString& sPath, CString& why, const CRKbiLimits& limits) {
  m_sections.clear();
  m_values.clear();
  m_bytes.clear();
  m_bMissing = false;
  const CString sFile = sResolveIniPath(sPath);
  struct stat st {};
  if (sFile.IsEmpty() || ::stat(sFile.c_str(), &st) != 0) {
    m_bMissing = true;
    why = "it is missing";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = "it is no regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limits.nMaxBytes) {
    why = CString::Formatted("it is bigger than %d bytes", static_cast<int>(limits.nMaxBytes));
    return false;
  }
  std::FILE* f = std::fopen(sFile.c_str(), "rb");
  if (!f) {
    why = "it cannot be read";
    return false;
  }
  // Read straight into the kept bytes, which the index then looks into.
  m_bytes.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && m_bytes.size() <= limits.nMaxBytes) m_bytes.append(buf, n);
  std::fclose(f);
  return bParseKept(why, limits);
}

bool CRKbiText::bHasSection(const CString& sSection) const {
  return m_sections.count(std::string_view(sSection.str())) != 0;
}

const std::string_view* CRKbiText::pGet(const CString& sSection, const CString& sKey) const {
  const auto it = m_sections.find(std::string_view(sSection.str()));
  if (it == m_sections.end()) return nullptr;
  const auto k = m_values.find(CKey{it->second, sKey.str()});
  return k == m_values.end() ? nullptr : &k->second;
}

bool CRKbiText::bCheckList(const CString& sSection, const CString& sCountKey, const CString& sItemPrefix, int& nCount,
                           CString& why, const CRKbiLimits& limits) const {
  nCount = 0;
  const std::string_view* pCount = pGet(sSection, sCountKey);
  if (!pCount || pCount->empty()) return true;
  long n = 0;
  if (!bWholeNumber(std::string(*pCount), n)) {
    why = CString::Formatted("[%s] %s is no whole number", sSection, sCountKey);
    return false;
  }
  if (n < 0 || n > limits.nMaxItems) {
    why = CString::Formatted("[%s] %s = %d is out of range", sSection, sCountKey, static_cast<int>(n));
    return false;
  }
  for (long i = 1; i <= n; ++i) {
    const CString sKey = sItemPrefix + CString::Formatted("%d", static_cast<int>(i));
    const std::string_view* pItem = pGet(sSection, sKey);
    if (!pItem || pItem->empty()) {
      why = CString::Formatted("[%s] %s is missing: the file is cut short", sSection, sKey);
      return false;
    }
  }
  nCount = static_cast<int>(n);
  return true;
}
