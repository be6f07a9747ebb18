#include "platform/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

namespace {

struct Catalogue {
  std::mutex mutex;
  bool loaded = false;
  std::unordered_map<UINT, std::string> texts;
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
  cat.texts = std::move(texts);
  cat.loaded = true;
  return true;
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
  return it == cat.texts.end() ? nullptr : it->second.c_str();
}
