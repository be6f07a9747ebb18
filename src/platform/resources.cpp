#include "platform/resources.h"
#include "platform/string_ids.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

struct Catalogue {
  std::mutex mutex;
  bool loaded = false;
  // Every text ever loaded, never freed, so a pointer handed out survives a reload.
  std::unordered_set<std::string> pool;
  std::unordered_map<UINT, const std::string*> texts;
};

// The catalogue entries the program formats with, and the kinds of their
// arguments (see bFormatArgKinds).
constexpr std::pair<UINT, const char*> kFormats[] = {
    {IDS_NUMBER_RANGE, "ii"},     // a number range
    {IDS_PACKAGE_HEADER, "is"},   // viewer package header: file version, program
    {IDS_PROJECT_HEADER, "is"},   // project header
    {IDS_TEMPLATE_HEADER, "is"},  // template header
    {IDS_ASK_REPLACE_FILE, "s"},  // replace the file?
    {IDS_INI_AUTOSAVE_KEY, "i"},  // autosave key
    {IDS_VERSION_NAME, "s"},      // version name
};

Catalogue& TheCatalogue() {
  static Catalogue c;
  return c;
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    switch (c) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      default:
        out += '\\';
        out += c;
        break;
    }
  }
  return out;
}

bool LoadInto(Catalogue& cat, const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::unordered_map<UINT, std::string> texts;
  const auto done = [&] {
    for (const auto& [nID, pszKinds] : kFormats) {
      const auto it = texts.find(nID);
      std::string kinds;
      if (it == texts.end() || (bFormatArgKinds(it->second.c_str(), kinds) && kinds == pszKinds)) continue;
      std::fprintf(stderr, "catalogue %s: text %u does not take the arguments %s; its id stands in\n", path.c_str(),
                   nID, pszKinds);
      it->second = std::to_string(nID);
    }
    cat.texts.clear();
    for (auto& [nID, text] : texts) cat.texts[nID] = &*cat.pool.insert(std::move(text)).first;
    cat.loaded = true;
    return true;
  };
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    char* end = nullptr;
    const unsigned long id = std::strtoul(line.c_str(), &end, 10);
    if (end != line.c_str() + tab) continue;
    texts[static_cast<UINT>(id)] = Unescape(line.substr(tab + 1));
  }
  return done();
}

}  // namespace

CString sGetProgramFolder() {
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return CString("./");
  std::string path(buf, static_cast<size_t>(n));
  const size_t slash = path.rfind('/');
  return CString(slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1));
}

CString sCatalogueFileFor(const CString& libraryName) {
  std::string name = libraryName.str();
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name = name.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return sGetProgramFolder() + CString(name) + ".lang";
}

bool bLoadCatalogue(const CString& path) {
  Catalogue& cat = TheCatalogue();
  std::lock_guard lock(cat.mutex);
  return LoadInto(cat, path.str());
}

const char* pszGetCatalogueText(UINT nID) {
  Catalogue& cat = TheCatalogue();
  std::lock_guard lock(cat.mutex);
  if (!cat.loaded) {
    const char* env = std::getenv("TEGVALD_CATALOGUE");
    if (!(env && LoadInto(cat, env))) LoadInto(cat, sCatalogueFileFor(kDefaultResourceLibrary).str());
    cat.loaded = true;  // a missing catalogue is reported by the application at start
  }
  const auto it = cat.texts.find(nID);
  return it == cat.texts.end() ? nullptr : it->second->c_str();
}

bool bFormatArgKinds(const char* pszFormat, std::string& kinds) {
  kinds.clear();
  if (!pszFormat) return true;
  for (const char* p = pszFormat; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    std::string flags;
    while (*p && std::strchr("-+ #0'", *p)) flags += *p++;
    const auto bCount = [&] {
      if (*p == '*') {
        kinds += 'i';
        ++p;
      } else {
        // A written width or precision of more than three digits would let a
        // catalogue file ask for gigabytes of padding.
        const char* pszDigits = p;
        while (*p >= '0' && *p <= '9') ++p;
        return p - pszDigits <= 3;
      }
      return true;
    };
    if (!bCount()) return false;  // width
    const bool bPrecision = *p == '.';
    if (bPrecision) {
      ++p;
      if (!bCount()) return false;  // precision
    }
    std::string length;
    while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
    const char c = *p;
    if (!c) return false;
    // Combinations printf leaves undefined, or reads as another argument: a
    // character takes no length (%lc is a wide character, %zc and %hc are
    // nothing), no precision and no alternative form; the alternative form
    // has no meaning for decimals and texts, nor zero padding for texts.
    const bool bText = c == 's' || c == 'c';
    if (c == 'c' && (!length.empty() || bPrecision)) return false;
    if (flags.find('#') != std::string::npos && (bText || std::strchr("diu", c))) return false;
    if (flags.find('0') != std::string::npos && bText) return false;
    if (std::strchr("diouxXc", c)) {
      if (length.empty() || length == "h" || length == "hh") {
        kinds += 'i';
      } else if (length == "l" || length == "ll" || length == "z" || length == "j" || length == "t") {
        kinds += 'l';
      } else {
        return false;
      }
    } else if (std::strchr("feEgGaAF", c) && (length.empty() || length == "l")) {
      kinds += 'f';
    } else if (c == 's' && length.empty()) {
      kinds += 's';
    } else {
      return false;
    }
  }
  return true;
}

CString sGetCatalogueFormat(UINT nID, const char* pszKinds) {
  const char* pszText = pszGetCatalogueText(nID);
  std::string kinds;
  if (pszText && bFormatArgKinds(pszText, kinds) && kinds == (pszKinds ? pszKinds : "")) return CString(pszText);
  return pszText ? CString(std::to_string(nID)) : CString();
}
