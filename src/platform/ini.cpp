#include "platform/ini.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/folder_names.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

// The buffer nGetIniText reads a value through: values of this many bytes on
// are cut to fit it.
constexpr size_t kIniTextBuffer = 4096;

// Whether a text holds a zero byte, eight bytes at a time: names and values
// are a few words long, where a call to the library's search costs more than
// the search itself.
bool bIniTextHoldsZero(std::string_view s) {
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, s.data() + i, 8);
    // A byte borrows from its high bit only when it is zero (or a lower byte borrowed).
    if (((w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull) != 0) return true;
  }
  for (; i < s.size(); ++i)
    if (s[i] == '\0') return true;
  return false;
}

// The section of a text found last, remembered with the text's address and
// the section's name: a reader takes the keys of one section in a row, and
// the section is then not looked for again. The text must stay alive and
// unedited while this stands for it (texts read are never edited).
struct CFoundSection {
  const CGProfileText* pText = nullptr;
  std::string section;
  CGProfileText::CSectionAt at;

  bool bGetValue(const CGProfileText& text, std::string_view sSection, std::string_view key, CString& value) {
    if (pText != &text || section != sSection) {
      pText = &text;
      section.assign(sSection.data(), sSection.size());
      text.bFindSection(sSection, at);
    }
    return text.bGetValueIn(at, key, value);
  }
};

// Read-modify-write of a file must not interleave within the process.
std::mutex g_writeMutex;

bool IsBareName(const CString& file) {
  const std::string& s = file.str();
  const bool drive = s.size() >= 2 && s[1] == ':';
  return !drive && s.find_first_of("/\\") == std::string::npos;
}

// Names of files looked up as they stand: a look-up makes no string.
struct CIniNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// The texts a thread's read scope holds (CIniReadScope), by the names the
// files were read by: every file read while the scope lives, for its whole
// life, so that a job over a thousand design files takes each once. The job
// bounds them: it holds no more than the files it reads (each at most
// kMaxProfileBytes), and they go when the outermost scope ends.
struct CIniScopeHeld {
  int nDepth = 0;
  unsigned long long nWrites = 0;  // nGetProfileWriteCount when the texts were taken
  struct CHeld {
    std::shared_ptr<const CGProfileText> text;  // null: missing or refused (or not parsed yet)
    // Bytes a checker read and handed over, parsed only when a key is read.
    std::shared_ptr<const std::string> bytes;
    CString nativePath;
    struct stat status {};
    bool bParsed = true;
    // How the reader that handed the bytes over split them, when it told.
    CProfileLines lines;
    bool bLines = false;
    // The section of the text read last (held by text above).
    CFoundSection found;
  };
  std::unordered_map<std::string, CHeld, CIniNameHash, std::equal_to<>> held;
  // The entries the last look-ups found, the latest first: an operation
  // reads the keys of a few files in turn (its exchange file, the design
  // code's, the general one), and comparing a name with theirs costs less
  // than hashing it. Entries stay where they are until the table is cleared
  // (a rehash moves no node).
  using CEntry = std::pair<const std::string, CHeld>;
  static constexpr size_t kRecentNames = 4;
  CEntry* recent[kRecentNames] = {};

  void vClear() {
    held.clear();
    std::fill(std::begin(recent), std::end(recent), nullptr);
  }
  // The entry held under the name; null when none is.
  CHeld* pFind(const char* file) {
    // (The names held were made of such texts, so none holds a zero byte.)
    return pFind(std::string_view(file));
  }
  // The same for a name whose length is known.
  CHeld* pFind(std::string_view file) {
    for (size_t i = 0; i < kRecentNames && recent[i]; ++i) {
      CEntry* p = recent[i];
      if (p->first.size() != file.size() || std::memcmp(p->first.data(), file.data(), file.size()) != 0) continue;
      // The latest first: those before it move down one place.
      std::copy_backward(recent, recent + i, recent + i + 1);
      recent[0] = p;
      return &p->second;
    }
    return pFindAnew(file);
  }
  CHeld* pFindAnew(std::string_view file) {
    const auto it = held.find(file);
    if (it == held.end()) return nullptr;
    std::copy_backward(recent, recent + kRecentNames - 1, recent + kRecentNames);
    recent[0] = &*it;
    return &it->second;
  }
  // Whether the held texts still stand: nothing written since they were taken.
  bool bCurrent() {
    if (nWrites == nGetProfileWriteCount()) return true;
    vClear();
    nWrites = nGetProfileWriteCount();
    return false;
  }
};

CIniScopeHeld& ThreadScope() {
  thread_local CIniScopeHeld scope;
  return scope;
}

// The text of a held file, parsed from the bytes handed over at its first key.
const std::shared_ptr<const CGProfileText>& HeldTextOf(CIniScopeHeld::CHeld& held) {
  if (!held.bParsed) {
    if (held.bLines)
      held.text = pProfileFromBytes(held.nativePath, held.bytes, held.status, std::move(held.lines));
    else
      held.text = pProfileFromBytes(held.nativePath, held.bytes, held.status);
    held.lines = CProfileLines();
    held.bLines = false;
    held.bParsed = true;
    held.found = CFoundSection();
  }
  return held.text;
}

// The text the thread's read scope holds of the file; null when none is held.
std::shared_ptr<const CGProfileText> HeldText(const char* file) {
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0 || scope.nWrites != nGetProfileWriteCount()) return nullptr;
  CIniScopeHeld::CHeld* pHeld = scope.pFind(file);
  return pHeld ? HeldTextOf(*pHeld) : nullptr;
}

// The file's text as kept since its last change; null for a missing or refused file.
std::shared_ptr<const CGProfileText> ReadFromDisk(const char* file) {
  const CString sFile(file);
  // A file that is where its name says is examined once: its status serves
  // both the name's resolution and the kept text's check. Only a name that
  // is not there is looked for without regard to case.
  const CString native = sNativePath(IsBareName(sFile) ? sGetIniFolder() + sFile : sFile);
  struct stat st;
  if (!native.IsEmpty() && stat(native.c_str(), &st) == 0) return pReadProfileShared(native, st);
  // A name the operation's held folder names lack is not looked for again.
  if (!native.IsEmpty() && bKnownMissing(native.str())) return nullptr;
  return pReadProfileShared(sResolveIniPath(sFile));
}

// The key's value in the text a read scope holds. Texts read are never
// edited, so a section found stands while the entry holds the same text.
bool bHeldValueOf(CIniScopeHeld::CHeld& held, std::string_view section, std::string_view key, CString& value) {
  const std::shared_ptr<const CGProfileText>& text = HeldTextOf(held);
  return text && held.found.bGetValue(*text, section, key, value);
}

std::shared_ptr<const CGProfileText> ReadIni(const char* file) {
  if (!file || !*file) return nullptr;
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0) return ReadFromDisk(file);
  scope.bCurrent();  // something written since the texts were taken: they may be stale
  if (CIniScopeHeld::CHeld* pHeld = scope.pFind(file)) return HeldTextOf(*pHeld);
  auto text = ReadFromDisk(file);
  scope.held.try_emplace(file).first->second.text = text;
  return text;
}

// The key's value in the text. The section found last on this thread is
// remembered with its text (held, so that no other text takes its place
// meanwhile): a reader takes the keys of one section in a row, and the
// section is then not looked for again. Texts read are never edited.
bool bIniValueOf(const std::shared_ptr<const CGProfileText>& text, std::string_view section, std::string_view key,
                 CString& value) {
  struct CLastSection {
    std::shared_ptr<const CGProfileText> text;  // kept alive while found stands for it
    CFoundSection found;
  };
  thread_local CLastSection last;
  if (last.text != text) last.text = text;
  return last.found.bGetValue(*text, section, key, value);
}

// The key's value as the file's text (ReadIni) gives it; false when the
// file, the section or the key is missing. Within a read scope the value is
// taken from the entry that holds the file, without sharing its text again.
bool bReadIniValue(const char* file, std::string_view section, std::string_view key, CString& value) {
  if (!file || !*file) return false;
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0) {
    const auto text = ReadFromDisk(file);
    return text && bIniValueOf(text, section, key, value);
  }
  scope.bCurrent();  // something written since the texts were taken: they may be stale
  CIniScopeHeld::CHeld* pHeld = scope.pFind(file);
  if (!pHeld) {
    auto text = ReadFromDisk(file);
    pHeld = &scope.held.try_emplace(file).first->second;
    pHeld->text = std::move(text);
  }
  return bHeldValueOf(*pHeld, section, key, value);
}

// Copies at most nSize-1 bytes, never splitting a character, and terminates.
int CopyText(std::string_view s, char* buffer, int nSize) {
  size_t n = std::min(s.size(), static_cast<size_t>(nSize - 1));
  while (n > 0 && n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, s.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

// Each text ended by a zero, the list by a second zero. A list that does not fit
// is cut (the last text shortened) and still ended by two zeros.
int CopyList(const std::vector<CString>& items, char* buffer, int nSize) {
  if (nSize < 2) {
    if (nSize == 1) buffer[0] = '\0';
    return 0;
  }
  std::string all;
  for (const CString& item : items) {
    all += item.str();
    all += '\0';
  }
  if (all.size() + 1 <= static_cast<size_t>(nSize)) {
    std::memcpy(buffer, all.data(), all.size());
    buffer[all.size()] = '\0';
    if (all.empty()) buffer[1] = '\0';
    return static_cast<int>(all.size());
  }
  size_t n = static_cast<size_t>(nSize - 2);
  while (n > 0 && (static_cast<unsigned char>(all[n]) & 0xC0) == 0x80) --n;
  std::memcpy(buffer, all.data(), n);
  buffer[n] = '\0';
  buffer[n + 1] = '\0';
  return static_cast<int>(n);
}

enum class Edit { kRefused, kNothing, kWrite };

// Reads the file (a missing one is empty), applies the edit and writes the file
// back atomically when the edit changed something.
template <class F>
bool EditIni(const char* file, F edit) {
  if (!file || !*file) return false;
  std::lock_guard lock(g_writeMutex);
  // Within a read scope the text it holds of the file is the file as the job
  // sees it: a value set to what it holds there changes nothing to write.
  if (const std::shared_ptr<const CGProfileText> pHeld = HeldText(file)) {
    CGProfileText held = *pHeld;
    const Edit e = edit(held);
    if (e == Edit::kRefused) return false;
    if (e == Edit::kNothing || held.Text() == pHeld->Text()) return true;
  }
  const CString path = sResolveIniPath(file);
  const std::shared_ptr<const CGProfileText> pOld = pReadProfileShared(path);
  CGProfileText text;
  if (pOld) {
    text = *pOld;
  } else {
    struct stat st;
    if (stat(path.c_str(), &st) == 0) return false;  // there, but unreadable: never replace it
  }
  switch (edit(text)) {
    case Edit::kRefused:
      return false;
    case Edit::kNothing:
      return true;
    case Edit::kWrite:
      break;
  }
  // A value set to what it was: the file, unchanged since it was just read,
  // holds this text already, and is neither compared again nor written.
  if (pOld && pOld->Text() == text.Text()) return true;
  if (IsBareName(file) && !bCreateFolderTree(sGetIniFolder())) return false;
  return bWriteProfile(path, text);
}

}  // namespace

CString sGetIniFolder() {
  std::string folder;
  const char* home = std::getenv("TEGVALD_HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (home && *home) {
    folder = home;
  } else if (xdg && *xdg) {
    folder = std::string(xdg) + "/tegvald";
  } else {
    const char* user = std::getenv("HOME");
    if (!user || !*user) {
      const passwd* pw = getpwuid(getuid());
      user = pw ? pw->pw_dir : "";
    }
    folder = std::string(user) + "/.config/tegvald";
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  return CString(std::move(folder));
}

CString sResolveIniPath(const CString& file) {
  if (IsBareName(file)) return sResolveNoCase(sGetIniFolder() + file);
  return sResolveNoCase(file);
}

int nGetIniInt(const char* section, const char* key, int nDefault, const char* file) {
  CString value;
  if (!section || !key || !bReadIniValue(file, section, key, value) || value.IsEmpty()) return nDefault;
  const long n = lTextToLong(value);
  return static_cast<int>(std::clamp<long>(n, INT_MIN, INT_MAX));
}

int nGetIniString(const char* section, const char* key, const char* def, char* buffer, int nSize, const char* file) {
  if (!buffer || nSize <= 0) return 0;
  const auto text = ReadIni(file);
  if (!section) return CopyList(text ? text->SectionNames() : std::vector<CString>(), buffer, nSize);
  if (!key) {
    std::vector<CString> keys;
    if (text) text->bGetKeyNames(section, keys);
    return CopyList(keys, buffer, nSize);
  }
  CString value;
  if (!text || !text->bGetValueOf(section, key, value)) value = def ? def : "";
  return CopyText(value.str(), buffer, nSize);
}

int nGetIniText(const char* section, const char* key, const char* def, CString& value, const char* file) {
  if (section && key) {
    // The value as it stands when the buffer below would hold it whole.
    if (!bReadIniValue(file, section, key, value)) value = def ? def : "";
    const std::string& s = value.str();
    if (s.size() < kIniTextBuffer && !bIniTextHoldsZero(s)) return value.GetLength();
  }
  char buffer[kIniTextBuffer];
  nGetIniString(section, key, def, buffer, static_cast<int>(sizeof buffer), file);
  value = buffer;
  return value.GetLength();
}

bool bGetIniValue(const CString& section, const CString& key, CString& value, const CString& file) {
  // Within a read scope holding the file, its text answers straight away;
  // anything else (no scope, a file not held yet, names or values the
  // buffer of nGetIniText would cut) goes the way of nGetIniText.
  CIniScopeHeld& scope = ThreadScope();
  const std::string& sFile = file.str();
  // (A file name holding a zero byte matches no name held: those are C texts.)
  if (scope.nDepth > 0 && !sFile.empty() && !bIniTextHoldsZero(section.str()) && !bIniTextHoldsZero(key.str())) {
    scope.bCurrent();
    if (CIniScopeHeld::CHeld* pHeld = scope.pFind(std::string_view(sFile))) {
      if (!bHeldValueOf(*pHeld, section.str(), key.str(), value)) value = CString();
      const std::string& s = value.str();
      if (s.size() < kIniTextBuffer && !bIniTextHoldsZero(s)) return !value.IsEmpty();
    }
  }
  nGetIniText(section, key, "", value, file);
  return !value.IsEmpty();
}

CString sGetIniString(const char* section, const char* key, const char* def, const char* file) {
  CString value;
  nGetIniText(section, key, def, value, file);
  return value;
}

double dGetIniReal(const char* section, const char* key, double dDefault, const char* file) {
  const CString def = CString::Formatted("%f", dDefault);
  return dTextToDouble(sGetIniString(section, key, def, file));
}

int nGetIniSection(const char* section, char* buffer, int nSize, const char* file) {
  if (!buffer || nSize <= 0) return 0;
  std::vector<CString> lines;
  if (const auto text = section ? ReadIni(file) : nullptr) text->bGetSectionLines(section, lines);
  return CopyList(lines, buffer, nSize);
}

void vForEachIniListValue(const char* section, const char* countKey, const char* itemFormat, const char* file,
                          const std::function<void(const CString&)>& take) {
  const int nCount = nGetIniInt(section, countKey, 0, file);
  if (nCount <= 0 || !section || !itemFormat) return;
  std::vector<std::pair<CString, CString>> values;
  if (!bGetIniValues(section, values, file)) return;
  // The count comes from the file: walking the numbers up to it would let a
  // damaged count ask billions of keys. The section's own keys are matched
  // against the item format instead, which finds the same items in the same
  // order (the first of a key written twice, as a lookup would).
  const char* pszField = std::strstr(itemFormat, "%d");
  if (!pszField) return;
  const std::string sPrefix(itemFormat, pszField);
  const std::string sSuffix(pszField + 2);
  std::map<int, CString> items;
  for (const auto& [sKey, sValue] : values) {
    const std::string key = sKey.str();
    if (key.size() <= sPrefix.size() + sSuffix.size()) continue;
    const std::string digits = key.substr(sPrefix.size(), key.size() - sPrefix.size() - sSuffix.size());
    if (digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const long long n = std::atoll(digits.c_str());
    if (n < 1 || n > nCount) continue;
    if (sKey.CompareNoCase(CString::Formatted(itemFormat, static_cast<int>(n))) != 0) continue;
    items.emplace(static_cast<int>(n), sValue.Left(255));
  }
  for (const auto& [n, sValue] : items)
    if (!sValue.IsEmpty()) take(sValue);
}

bool bGetIniValues(const char* section, std::vector<std::pair<CString, CString>>& values, const char* file) {
  values.clear();
  const auto text = section ? ReadIni(file) : nullptr;
  return text && text->bGetSectionValues(section, values);
}

bool bWriteIniString(const char* section, const char* key, const char* value, const char* file) {
  if (!section && !key && !value) return true;  // a flush: nothing is cached
  if (!section) return false;
  return EditIni(file, [&](CGProfileText& text) {
    if (!key) return text.bDeleteSection(section) ? Edit::kWrite : Edit::kNothing;
    if (!value) return text.bDeleteKey(section, key) ? Edit::kWrite : Edit::kNothing;
    return text.bSetValue(section, key, value) ? Edit::kWrite : Edit::kRefused;
  });
}

bool bWriteIniSection(const char* section, const char* lines, const char* file) {
  if (!section) return false;
  if (!lines) return bWriteIniString(section, nullptr, nullptr, file);
  std::vector<CString> list;
  for (const char* p = lines; *p; p += std::strlen(p) + 1) list.emplace_back(p);
  return EditIni(
      file, [&](CGProfileText& text) { return text.bReplaceSection(section, list) ? Edit::kWrite : Edit::kRefused; });
}

bool bWriteIniValues(const char* section, const std::vector<std::pair<CString, CString>>& values, const char* file) {
  if (!section) return false;
  if (values.empty()) return true;
  return EditIni(file,
                 [&](CGProfileText& text) { return text.bSetValues(section, values) ? Edit::kWrite : Edit::kRefused; });
}

bool bWriteIniInt(const char* section, const char* key, int value, const char* file) {
  return bWriteIniString(section, key, CString::Formatted("%i", value), file);
}

bool bWriteIniLong(const char* section, const char* key, long value, const char* file) {
  return bWriteIniString(section, key, CString::Formatted("%li", value), file);
}

bool bWriteIniReal(const char* section, const char* key, double value, const char* file) {
  return bWriteIniString(section, key, CString::Formatted("%f", value), file);
}

void vHandIniBytes(const char* file, const CString& nativePath, std::shared_ptr<const std::string> bytes,
                   const struct stat& status) {
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0 || !file || !*file || !bytes) return;
  scope.bCurrent();
  auto [it, bNew] = scope.held.try_emplace(file);
  CIniScopeHeld::CHeld& held = it->second;
  // A file the scope took already keeps the text it took: the job goes on
  // with the file as it first saw it.
  if (!bNew && (held.bytes || held.text)) {
    if (!held.bytes && held.text) {
      held.bytes = std::move(bytes);
      held.nativePath = nativePath;
      held.status = status;
    }
    return;
  }
  held.text = nullptr;
  held.found = CFoundSection();
  held.bytes = std::move(bytes);
  held.nativePath = nativePath;
  held.status = status;
  held.bParsed = false;
  held.lines = CProfileLines();
  held.bLines = false;
}

void vHandIniLines(const char* file, const std::shared_ptr<const std::string>& bytes, CProfileLines lines) {
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0 || !file || !*file || !bytes || !scope.bCurrent()) return;
  CIniScopeHeld::CHeld* pHeld = scope.pFind(file);
  if (!pHeld || pHeld->bParsed || pHeld->bytes != bytes) return;
  pHeld->lines = std::move(lines);
  pHeld->bLines = true;
}

bool bInIniReadScope() { return ThreadScope().nDepth > 0; }

std::shared_ptr<const std::string> pHeldIniBytes(const char* file) {
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth == 0 || !file || !*file || !scope.bCurrent()) return nullptr;
  const CIniScopeHeld::CHeld* pHeld = scope.pFind(file);
  return pHeld ? pHeld->bytes : nullptr;
}

CIniReadScope::CIniReadScope() {
  CIniScopeHeld& scope = ThreadScope();
  if (scope.nDepth++ == 0) {
    scope.vClear();
    scope.nWrites = nGetProfileWriteCount();
  }
}

CIniReadScope::~CIniReadScope() {
  CIniScopeHeld& scope = ThreadScope();
  if (--scope.nDepth == 0) scope.vClear();
}

int nGetOpenIniCount() { return 0; }
void vCloseOpenIni() {}
// The trace lists the files of a long job, whose texts stay kept until it
// ends. Traces nest: a job's own trace within an opening's ends without
// ending the opening's; a file added with no trace open starts one.
namespace {
std::mutex g_traceMutex;
int g_nTraceDepth = 0;
}  // namespace

void vInitIniTrace(const char* file) {
  {
    std::lock_guard lock(g_traceMutex);
    ++g_nTraceDepth;
  }
  vAddIniTrace(file);
}
void vAddIniTrace(const char* file) {
  {
    std::lock_guard lock(g_traceMutex);
    g_nTraceDepth = std::max(g_nTraceDepth, 1);
  }
  // Within a read scope the operation holds every text it reads already:
  // listing the file would only cost its name's resolution.
  if (file && *file && !bInIniReadScope()) vTraceProfile(sResolveIniPath(file));
}
void vClearIniTrace() { vEndProfileTrace(); }
void vEndIniTrace() {
  std::lock_guard lock(g_traceMutex);
  if (g_nTraceDepth > 0 && --g_nTraceDepth == 0) vEndProfileTrace();
}
