#include "widgets/menu_resource.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/resources.h"
#include "util/log.h"

namespace {

struct Store {
  std::map<UINT, CRMenuResource> menus;
  bool bLoaded = false;
};

Store& TheStore() {
  static Store store;
  return store;
}

// Nested pop-ups deeper than this are refused (no menu needs them).
constexpr int kMaxDepth = 16;

class CParser {
 public:
  explicit CParser(std::string_view text) : m_text(text) {}

  bool bParse(std::map<UINT, CRMenuResource>& menus, CString& sError) {
    std::map<UINT, CRMenuResource> parsed;
    UINT nCurrent = 0;
    std::vector<CRMenuItem> root;
    // Each open pop-up is collected in its own list until its END.
    std::vector<CRMenuItem> popups;
    while (bNextLine()) {
      const std::string_view word = Word();
      if (word.empty() || word[0] == '#') continue;
      if (word == "MENU") {
        if (!popups.empty() || m_bInMenu) return bFail("MENU inside a menu", sError);
        UINT nId = 0;
        if (!bNumber(nId) || nId == 0) return bFail("MENU needs a number from 1 to 65535", sError);
        if (parsed.count(nId)) return bFail("menu number used twice", sError);
        m_bInMenu = true;
        nCurrent = nId;
        root.clear();
      } else if (word == "POPUP") {
        if (!m_bInMenu) return bFail("POPUP outside a menu", sError);
        if (static_cast<int>(popups.size()) >= kMaxDepth) return bFail("pop-ups nested too deep", sError);
        CString text;
        if (!bQuoted(text)) return bFail("POPUP needs a quoted text", sError);
        popups.push_back(CRMenuItem::Popup(text, {}));
      } else if (word == "ITEM") {
        if (!m_bInMenu) return bFail("ITEM outside a menu", sError);
        UINT nId = 0;
        CString text;
        if (!bNumber(nId) || nId == 0) return bFail("ITEM needs a number from 1 to 65535", sError);
        if (!bQuoted(text)) return bFail("ITEM needs a quoted text", sError);
        (popups.empty() ? root : popups.back().items).push_back(CRMenuItem::Command(nId, text));
      } else if (word == "SEPARATOR") {
        if (!m_bInMenu) return bFail("SEPARATOR outside a menu", sError);
        (popups.empty() ? root : popups.back().items).push_back(CRMenuItem::Separator());
      } else if (word == "END") {
        if (!popups.empty()) {
          CRMenuItem done = std::move(popups.back());
          popups.pop_back();
          (popups.empty() ? root : popups.back().items).push_back(std::move(done));
        } else if (m_bInMenu) {
          parsed[nCurrent] = std::move(root);
          root.clear();
          m_bInMenu = false;
        } else {
          return bFail("END without MENU or POPUP", sError);
        }
      } else {
        return bFail("unknown word", sError);
      }
      if (!bRestEmpty()) return bFail("text after the item", sError);
    }
    if (m_bInMenu) return bFail("menu not ended", sError);
    for (auto& [nId, menu] : parsed) menus[nId] = std::move(menu);
    return true;
  }

 private:
  bool bNextLine() {
    if (m_nPos >= m_text.size()) return false;
    const size_t nEnd = m_text.find('\n', m_nPos);
    m_line = m_text.substr(m_nPos, nEnd == std::string_view::npos ? std::string_view::npos : nEnd - m_nPos);
    if (!m_line.empty() && m_line.back() == '\r') m_line.remove_suffix(1);
    m_nPos = nEnd == std::string_view::npos ? m_text.size() : nEnd + 1;
    ++m_nLine;
    m_nCol = 0;
    return true;
  }
  void vSkipBlanks() {
    while (m_nCol < m_line.size() && (m_line[m_nCol] == ' ' || m_line[m_nCol] == '\t')) ++m_nCol;
  }
  std::string_view Word() {
    vSkipBlanks();
    const size_t nStart = m_nCol;
    while (m_nCol < m_line.size() && m_line[m_nCol] != ' ' && m_line[m_nCol] != '\t') ++m_nCol;
    std::string_view w = m_line.substr(nStart, m_nCol - nStart);
    if (!w.empty() && w[0] == '#') m_nCol = m_line.size();
    return w;
  }
  bool bNumber(UINT& nValue) {
    vSkipBlanks();
    unsigned long n = 0;
    size_t nDigits = 0;
    while (m_nCol < m_line.size() && m_line[m_nCol] >= '0' && m_line[m_nCol] <= '9' && nDigits < 6) {
      n = n * 10 + static_cast<unsigned long>(m_line[m_nCol] - '0');
      ++m_nCol;
      ++nDigits;
    }
    if (nDigits == 0 || n > 65535) return false;
    if (m_nCol < m_line.size() && m_line[m_nCol] != ' ' && m_line[m_nCol] != '\t') return false;
    nValue = static_cast<UINT>(n);
    return true;
  }
  bool bQuoted(CString& text) {
    vSkipBlanks();
    if (m_nCol >= m_line.size() || m_line[m_nCol] != '"') return false;
    ++m_nCol;
    std::string out;
    while (m_nCol < m_line.size()) {
      const char c = m_line[m_nCol++];
      if (c == '"') {
        text = CString(out);
        return true;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_nCol >= m_line.size()) return false;
      const char e = m_line[m_nCol++];
      switch (e) {
        case 't':
          out += '\t';
          break;
        case 'n':
          out += '\n';
          break;
        case '"':
        case '\\':
          out += e;
          break;
        default:
          return false;
      }
    }
    return false;
  }
  bool bRestEmpty() {
    vSkipBlanks();
    return m_nCol >= m_line.size() || m_line[m_nCol] == '#';
  }
  bool bFail(const char* pszWhat, CString& sError) const {
    sError = CString::Formatted("line %d: %s", m_nLine, pszWhat);
    return false;
  }

  std::string_view m_text;
  std::string_view m_line;
  size_t m_nPos = 0;
  size_t m_nCol = 0;
  int m_nLine = 0;
  bool m_bInMenu = false;
};

bool bReadFile(const CString& path, std::string& bytes) {
  std::ifstream in(path.c_str(), std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

void vLoadOnce() {
  Store& store = TheStore();
  if (store.bLoaded) return;
  store.bLoaded = true;
  bLoadMenuFile(sDefaultMenuFile());
}

}  // namespace

bool bParseMenuResources(std::string_view text, std::map<UINT, CRMenuResource>& menus, CString& sError) {
  return CParser(text).bParse(menus, sError);
}

bool bLoadMenuResource(UINT nId, CRMenuResource& menu) {
  vLoadOnce();
  const auto it = TheStore().menus.find(nId);
  if (it == TheStore().menus.end()) return false;
  menu = it->second;
  return true;
}

void vSetMenuResource(UINT nId, const CRMenuResource& menu) {
  vLoadOnce();
  TheStore().menus[nId] = menu;
}

bool bLoadMenuFile(const CString& path) {
  std::string bytes;
  if (!bReadFile(path, bytes)) return false;
  std::map<UINT, CRMenuResource> menus;
  CString sError;
  if (!bParseMenuResources(bytes, menus, sError)) {
    vWriteLog(0, CString::Formatted("Menu file %s refused: %s", path.c_str(), sError.c_str()));
    return false;
  }
  TheStore().menus = std::move(menus);
  TheStore().bLoaded = true;
  return true;
}

CString sDefaultMenuFile() {
  if (const char* pszMenus = std::getenv("TEGVALD_MENUS"); pszMenus && *pszMenus) return CString(pszMenus);
  CString catalogue;
  if (const char* pszCatalogue = std::getenv("TEGVALD_CATALOGUE"); pszCatalogue && *pszCatalogue)
    catalogue = pszCatalogue;
  else
    catalogue = sCatalogueFileFor(kDefaultResourceLibrary);
  const int nDot = catalogue.ReverseFind('.');
  const int nSlash = catalogue.ReverseFind('/');
  return (nDot > nSlash ? catalogue.Left(nDot) : catalogue) + ".menu";
}
