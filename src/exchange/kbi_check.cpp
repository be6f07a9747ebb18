#include "exchange/kbi_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/profile.h"

namespace {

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

// Empty slots enough for nExpected numbers (at least 256), keeping the
// vector's memory when it has room.
void vKbiSizeSlots(std::vector<uint32_t>& slots, size_t nExpected) {
  size_t n = 256;
  while (n < 2 * (nExpected + 1)) n *= 2;
  slots.assign(n, 0);
}

// The slots doubled (or first made) when one more number would fill more
// than half of them, every number placed again by its hash.
template <class HashOf>
void vKbiGrowSlots(std::vector<uint32_t>& slots, size_t nUsed, HashOf hashOf) {
  if (!slots.empty() && 2 * (nUsed + 1) <= slots.size()) return;
  std::vector<uint32_t> grown(slots.empty() ? 256 : 2 * slots.size(), 0);
  const size_t mask = grown.size() - 1;
  for (size_t n = 0; n < nUsed; ++n) {
    size_t slot = hashOf(n) & mask;
    while (grown[slot] != 0) slot = (slot + 1) & mask;
    grown[slot] = static_cast<uint32_t>(n + 1);
  }
  slots.swap(grown);
}

// What a line's bytes hold: binary ones (a control byte but tab and carriage
// return, or 127), bytes beyond ASCII, carriage returns.
struct CKbiLineBytes {
  bool bBinary = false;
  bool bHigh = false;
  size_t nReturns = 0;

  void vAdd(unsigned char u) {
    bBinary |= (u < 32 && u != '\t' && u != '\r') || u == 127;
    bHigh |= u >= 0x80;
    nReturns += u == '\r';
  }
};

// 0x80 in each byte of w that equals the byte c repeats, and nowhere else: a
// byte b of w ^ c is zero exactly there, and ((b & 0x7F) + 0x7F) | b has its
// top bit set exactly when b is not zero (no byte carries into the next).
uint64_t nKbiBytesEqual(uint64_t w, uint64_t c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  const uint64_t x = w ^ c;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The end of the line from start (its line feed, or the end of the bytes),
// what its bytes hold going to kinds, in one pass. Eight bytes at a time: a
// word of plain printable ASCII (the bulk of any text, and never a line
// feed) is told by a few operations on the whole word, and so is the word
// where a line ends after plain bytes and carriage returns; any other word is
// looked at byte by byte. For a byte b below 0x80, (b + 0x60) reaches 0x80
// exactly when b is printable (0x20 on) and (b + 0x01) exactly when b is
// 0x7F; neither carries into the next byte.
size_t nKbiLineEnd(std::string_view bytes, size_t start, CKbiLineBytes& kinds) {
  constexpr uint64_t kHigh = 0x8080808080808080ull;
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  // The first of the bytes is the word's lowest on this byte order only.
  constexpr bool bLowFirst = std::endian::native == std::endian::little;
  const char* p = bytes.data();
  const size_t n = bytes.size();
  size_t i = start;
  for (; i + 8 <= n; i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, p + i, 8);
    const uint64_t printable = (w & kLow7) + 0x6060606060606060ull;
    const uint64_t del = (w & kLow7) + 0x0101010101010101ull;
    const uint64_t other = (w | ~printable | del) & kHigh;  // 0x80 in each byte not plain
    if (other == 0) continue;
    if (bLowFirst) {
      const uint64_t returns = nKbiBytesEqual(w, '\r' * kOnes);
      const uint64_t rest = other & ~returns;
      const uint64_t first = rest & (~rest + 1);  // the first byte neither plain nor a return
      if (first & nKbiBytesEqual(w, '\n' * kOnes)) {
        // Plain bytes and returns up to the line's feed.
        kinds.nReturns += static_cast<size_t>((((returns & (first - 1)) >> 7) * kOnes) >> 56);
        return i + static_cast<size_t>(std::countr_zero(first) / 8);
      }
    }
    for (size_t j = i; j < i + 8; ++j) {
      if (p[j] == '\n') return j;
      kinds.vAdd(static_cast<unsigned char>(p[j]));
    }
  }
  for (; i < n; ++i) {
    if (p[i] == '\n') return i;
    kinds.vAdd(static_cast<unsigned char>(p[i]));
  }
  return n;
}

}  // namespace

struct CRKbiText::CIndex {
  struct CEntry {
    uint32_t nSection = 0;
    uint32_t nHash = 0;
    std::string_view sKey;
    std::string_view sValue;
  };
  std::shared_ptr<const std::string> pBytes;
  size_t nMaxBytes = 0;  // the limits it was checked against
  size_t nMaxLine = 0;
  bool bFit = false;
  CString sWhy;
  std::vector<std::string_view> sections;  // by number
  std::vector<uint32_t> sectionHashes;
  std::vector<uint32_t> sectionSlots;
  std::vector<CEntry> entries;
  std::vector<uint32_t> keySlots;
  // The lines, sections and keys as the INI service takes them, handed over
  // to it so that it neither splits nor parses the file again to index it;
  // only when it names every section and key of the lines as the index
  // does: no byte beyond ASCII (it would read code page 1252 and fold
  // names beyond ASCII), no carriage return but at a line's end (it keeps
  // the others in names and values) and no key before the first header (it
  // puts those in no section).
  // They go over once (moved: the service keeps what it makes of them).
  mutable CProfileLines iniLines;
  mutable bool bLinesHanded = false;
  bool bPlain = false;

  static uint32_t nKeyHash(size_t nSection, uint64_t nNameHash) {
    return static_cast<uint32_t>(nNameHash * 31 + nSection * 0x9E3779B97F4A7C15ull);
  }

  // The section's number, or npos; bAdd adds it when missing (*pbNew: it was).
  size_t nSection(std::string_view sName, uint64_t nNameHash, bool bAdd, bool* pbNew = nullptr) {
    if (bAdd) vKbiGrowSlots(sectionSlots, sections.size(), [this](size_t n) { return sectionHashes[n]; });
    return nFindSection(sName, nNameHash, bAdd, pbNew);
  }
  size_t nFindSection(std::string_view sName, uint64_t nNameHash, bool bAdd = false, bool* pbNew = nullptr) const {
    if (sectionSlots.empty()) return std::string_view::npos;
    const uint32_t h = static_cast<uint32_t>(nNameHash);
    const size_t mask = sectionSlots.size() - 1;
    size_t slot = h & mask;
    for (; sectionSlots[slot] != 0; slot = (slot + 1) & mask) {
      const size_t n = sectionSlots[slot] - 1;
      if (sectionHashes[n] == h && bIniAsciiFoldedEqual(sections[n], sName)) {
        if (pbNew) *pbNew = false;
        return n;
      }
    }
    if (!bAdd) return std::string_view::npos;
    auto& self = const_cast<CIndex&>(*this);
    self.sections.push_back(sName);
    self.sectionHashes.push_back(h);
    self.sectionSlots[slot] = static_cast<uint32_t>(sections.size());
    if (pbNew) *pbNew = true;
    return sections.size() - 1;
  }
  // The key's entry in the section; null when missing.
  const CEntry* pFind(size_t nSectionNo, std::string_view sKey) const {
    if (keySlots.empty()) return nullptr;
    const uint32_t h = nKeyHash(nSectionNo, nIniAsciiFoldedHash(sKey));
    const size_t mask = keySlots.size() - 1;
    for (size_t slot = h & mask; keySlots[slot] != 0; slot = (slot + 1) & mask) {
      const CEntry& e = entries[keySlots[slot] - 1];
      if (e.nHash == h && e.nSection == nSectionNo && bIniAsciiFoldedEqual(e.sKey, sKey)) return &e;
    }
    return nullptr;
  }
  // Adds the key with its value; false when the section has it already.
  // The entry is filled field by field: a whole entry built aside and
  // copied in costs a stall of the store buffer per key.
  bool bAdd(size_t nSectionNo, const std::string_view& sKey, uint64_t nNameHash, const std::string_view& sValue) {
    vKbiGrowSlots(keySlots, entries.size(), [this](size_t n) { return entries[n].nHash; });
    const uint32_t h = nKeyHash(nSectionNo, nNameHash);
    const size_t mask = keySlots.size() - 1;
    size_t slot = h & mask;
    for (; keySlots[slot] != 0; slot = (slot + 1) & mask) {
      const CEntry& e = entries[keySlots[slot] - 1];
      if (e.nHash == h && e.nSection == nSectionNo && bIniAsciiFoldedEqual(e.sKey, sKey)) return false;
    }
    CEntry& e = entries.emplace_back();
    e.nSection = static_cast<uint32_t>(nSectionNo);
    e.nHash = h;
    e.sKey = sKey;
    e.sValue = sValue;
    keySlots[slot] = static_cast<uint32_t>(entries.size());
    return true;
  }

  // Splits the bytes once: the names of the index are views into them.
  bool bParse(CString& why);

  // Empty, as made, for other bytes; the tables keep their memory.
  void vReset() {
    pBytes.reset();
    nMaxBytes = 0;
    nMaxLine = 0;
    bFit = false;
    sWhy = CString();
    sections.clear();
    sectionHashes.clear();
    sectionSlots.clear();
    entries.clear();
    keySlots.clear();
    iniLines.starts.clear();
    iniLines.sections.clear();
    iniLines.keys.clear();
    bLinesHanded = false;
    bPlain = false;
  }
};

namespace {

// The indexes made last of bytes an INI read scope holds: the readers of one
// operation (the check, the members, the openings) share one. Each keeps its
// bytes alive, so an address is never another file's while it is listed.
constexpr size_t kKbiSharedIndexes = 4;
// The most keys an index kept for reuse has room for.
constexpr size_t kKbiSpareKeys = 1u << 16;

}  // namespace

bool CRKbiText::bParse(std::string_view bytes, CString& why, const CRKbiLimits& limits) {
  m_pIndex.reset();
  if (bytes.size() > limits.nMaxBytes) {
    why = CString::Formatted("it is bigger than %d bytes", static_cast<int>(limits.nMaxBytes));
    return false;
  }
  return bIndex(std::make_shared<const std::string>(bytes), false, why, limits);
}

bool CRKbiText::bIndex(std::shared_ptr<const std::string> pBytes, bool bHeld, CString& why, const CRKbiLimits& limits) {
  thread_local std::vector<std::shared_ptr<const CIndex>> shared;
  // An index no text looks at any more, dropped from the shared ones: the
  // next one is made in its memory (most files of an operation are alike in
  // size, so its tables rarely grow again).
  thread_local std::shared_ptr<CIndex> spare;
  if (bHeld)
    for (const std::shared_ptr<const CIndex>& p : shared)
      if (p->pBytes == pBytes && p->nMaxBytes == limits.nMaxBytes && p->nMaxLine == limits.nMaxLine) {
        m_pIndex = p;
        if (!p->bFit) why = p->sWhy;
        return p->bFit;
      }
  std::shared_ptr<CIndex> pIndex = std::move(spare);
  if (pIndex)
    pIndex->vReset();
  else
    pIndex = std::make_shared<CIndex>();
  pIndex->pBytes = std::move(pBytes);
  pIndex->nMaxBytes = limits.nMaxBytes;
  pIndex->nMaxLine = limits.nMaxLine;
  pIndex->bFit = pIndex->bParse(pIndex->sWhy);
  if (!pIndex->bFit) why = pIndex->sWhy;
  m_pIndex = pIndex;
  if (bHeld) {
    if (shared.size() == kKbiSharedIndexes) {
      // Only this list holds it: no text and no other thread can reach it.
      // The tables of a huge file are not kept for the thread's lifetime.
      if (shared.front().use_count() == 1 && shared.front()->entries.capacity() <= kKbiSpareKeys) {
        spare = std::const_pointer_cast<CIndex>(std::move(shared.front()));
        spare->vReset();  // its bytes go now, not when it is taken again
      }
      shared.erase(shared.begin());
    }
    shared.push_back(m_pIndex);
  }
  return m_pIndex->bFit;
}

bool CRKbiText::CIndex::bParse(CString& why) {
  const std::string_view bytes = *pBytes;
  if (bytes.size() > nMaxBytes) {
    why = CString::Formatted("it is bigger than %d bytes", static_cast<int>(nMaxBytes));
    return false;
  }
  constexpr size_t kNoSection = static_cast<size_t>(-1);
  // Room for the lines and keys made at once, without counting them first (a
  // pass of its own costs more than the tables' rare growth): a design
  // file's key lines take some seventeen bytes each, its lines fourteen.
  // The key table is made at the size those keys need.
  const size_t nKeysAbout = std::min<size_t>(bytes.size() / 16 + 16, kKbiSpareKeys);
  const size_t nLinesAbout = std::min<size_t>(bytes.size() / 12 + 16, kKbiSpareKeys);
  entries.reserve(nKeysAbout);
  vKbiSizeSlots(keySlots, nKeysAbout);
  vKbiSizeSlots(sectionSlots, 0);
  std::vector<uint32_t>& lineStarts = iniLines.starts;
  lineStarts.reserve(nLinesAbout + 1);
  lineStarts.push_back(0);
  iniLines.keys.reserve(nKeysAbout);
  iniLines.sections.reserve(32);
  size_t nSection = kNoSection;
  size_t nLine = 0;
  size_t start = 0;
  bool bBeyondAscii = false;
  bool bStrayReturn = false;
  bool bKeyBeforeHeader = false;
  while (start < bytes.size()) {
    CKbiLineBytes kinds;
    const size_t end = nKbiLineEnd(bytes, start, kinds);
    ++nLine;
    const std::string_view raw = bytes.substr(start, end - start);
    start = end + 1;
    lineStarts.push_back(static_cast<uint32_t>(start));
    if (raw.size() > nMaxLine) {
      why = CString::Formatted("line %d is longer than %d characters", static_cast<int>(nLine),
                               static_cast<int>(nMaxLine));
      return false;
    }
    // The whole line was looked at while its end was sought, before
    // anything of it is taken.
    if (kinds.bBinary) {
      why = CString::Formatted("line %d holds binary bytes", static_cast<int>(nLine));
      return false;
    }
    bBeyondAscii |= kinds.bHigh;
    bStrayReturn |= kinds.nReturns > 1 || (kinds.nReturns == 1 && raw.back() != '\r');
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      const size_t close = line.find(']');
      if (close == std::string_view::npos) {
        why = CString::Formatted("line %d opens a section without closing it", static_cast<int>(nLine));
        return false;
      }
      bool bNew = false;
      const std::string_view sName = Trim(line.substr(1, close - 1));
      const uint64_t nHash = nIniAsciiFoldedHash(sName);
      const size_t n = this->nSection(sName, nHash, true, &bNew);
      if (!bNew) {
        why = CString::Formatted("section [%s] appears twice", std::string(line.substr(1, close - 1)));
        return false;
      }
      CProfileLines::CSection& section = iniLines.sections.emplace_back();
      section.header = static_cast<uint32_t>(nLine - 1);
      section.hash = nHash;
      nSection = n;
      continue;
    }
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;  // the INI service skips such lines, and so do we
    // Keys before the first header belong to the nameless section.
    if (nSection == kNoSection) {
      nSection = this->nSection(std::string_view(), nIniAsciiFoldedHash(std::string_view()), true);
      bKeyBeforeHeader = true;
    }
    std::string_view value = Trim(line.substr(eq + 1));
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    const std::string_view sKey = Trim(line.substr(0, eq));
    const uint64_t nHash = nIniAsciiFoldedHash(sKey);
    if (!bAdd(nSection, sKey, nHash, value)) {
      why = CString::Formatted("key %s appears twice in a section", std::string(sKey));
      return false;
    }
    CProfileLines::CKey& key = iniLines.keys.emplace_back();
    key.line = static_cast<uint32_t>(nLine - 1);
    key.section = static_cast<uint32_t>(nSection);
    key.hash = nHash;
  }
  bPlain = !bBeyondAscii && !bStrayReturn && !bKeyBeforeHeader;
  return true;
}

bool CRKbiText::bLoad(const CString& sPath, CString& why, const CRKbiLimits& limits) {
  m_pIndex.reset();
  m_bMissing = false;
  // Bytes the operation's read scope holds of the file: read once for it.
  if (std::shared_ptr<const std::string> pHeld = pHeldIniBytes(sPath.c_str())) {
    const bool bFit = bIndex(pHeld, true, why, limits);
    vHandLines(sPath, pHeld);
    return bFit;
  }
  // A file where its path says is examined once; only a name that is not
  // there is looked for without regard to case (a bare name in the settings
  // folder as the INI service finds it).
  CString sFile;
  struct stat st {};
  bool bExamined = false;
  if (sPath.str().find_first_of("/\\") != std::string::npos) {
    sFile = sNativePath(sPath);
    bExamined = ::stat(sFile.c_str(), &st) == 0;
    if (!bExamined) sFile = CString();
  }
  if (sFile.IsEmpty()) sFile = sResolveIniPath(sPath);
  if (sFile.IsEmpty() || (!bExamined && ::stat(sFile.c_str(), &st) != 0)) {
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
  const int fd = ::open(sFile.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // What was opened must be what was examined: a regular file.
  struct stat opened {};
  if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    if (fd >= 0) ::close(fd);
    why = "it cannot be read";
    return false;
  }
  // Read straight into the kept bytes, which the index then looks into; a
  // file grown past the limit meanwhile is refused by the parse. A read of a
  // regular file that stops short of the room asked for has met the file's
  // end: once it holds all the size told, no further read is asked for its
  // end (a file cut shorter meanwhile is read on until a read gives nothing).
  auto pBytes = std::make_shared<std::string>();
  // (The room never passes the limit: the file opened may be another, larger
  // one than the file examined.)
  const size_t nSize = std::min(static_cast<size_t>(opened.st_size), limits.nMaxBytes);
  pBytes->resize(nSize + 1);
  size_t nHave = 0;
  bool bFailed = false;
  while (nHave <= limits.nMaxBytes) {
    if (nHave == pBytes->size()) pBytes->resize(std::min(2 * pBytes->size(), limits.nMaxBytes + 1));
    const size_t nRoom = pBytes->size() - nHave;
    const ssize_t n = ::read(fd, pBytes->data() + nHave, nRoom);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) bFailed = true;
    if (n <= 0) break;
    nHave += static_cast<size_t>(n);
    if (static_cast<size_t>(n) < nRoom && nHave >= nSize) break;
  }
  ::close(fd);
  if (bFailed) {
    why = "it cannot be read";
    return false;
  }
  pBytes->resize(nHave);
  // The operation's INI readers take the file from these bytes.
  // (Only what the INI service itself would read: larger files it refuses.)
  const bool bHeld = nHave == static_cast<size_t>(opened.st_size) && nHave <= kMaxProfileBytes && bInIniReadScope();
  if (!bHeld) return bIndex(std::move(pBytes), false, why, limits);
  vHandIniBytes(sPath.c_str(), sFile, pBytes, opened);
  const bool bFit = bIndex(pBytes, true, why, limits);
  vHandLines(sPath, pBytes);
  return bFit;
}

void CRKbiText::vHandLines(const CString& sPath, const std::shared_ptr<const std::string>& pBytes) const {
  // Only the lines of the bytes the scope holds, found fit and read alike by both.
  if (!m_pIndex || !m_pIndex->bFit || !m_pIndex->bPlain || m_pIndex->bLinesHanded || m_pIndex->pBytes != pBytes) return;
  m_pIndex->bLinesHanded = true;
  vHandIniLines(sPath.c_str(), pBytes, std::move(m_pIndex->iniLines));
}

bool CRKbiText::bHasSection(const CString& sSection) const {
  return m_pIndex &&
         m_pIndex->nFindSection(sSection.str(), nIniAsciiFoldedHash(sSection.str())) != std::string_view::npos;
}

const std::string_view* CRKbiText::pGet(const CString& sSection, const CString& sKey) const {
  if (!m_pIndex) return nullptr;
  const size_t n = m_pIndex->nFindSection(sSection.str(), nIniAsciiFoldedHash(sSection.str()));
  if (n == std::string_view::npos) return nullptr;
  const CIndex::CEntry* e = m_pIndex->pFind(n, sKey.str());
  return e ? &e->sValue : nullptr;
}

bool CRKbiText::bCheckList(const CString& sSection, const CString& sCountKey, const CString& sItemPrefix, int& nCount,
                           CString& why, const CRKbiLimits& limits) const {
  nCount = 0;
  if (!m_pIndex) return true;
  // The section is found once for the count and all its items.
  const size_t nSection = m_pIndex->nFindSection(sSection.str(), nIniAsciiFoldedHash(sSection.str()));
  if (nSection == std::string_view::npos) return true;
  const CIndex::CEntry* pCount = m_pIndex->pFind(nSection, sCountKey.str());
  if (!pCount || pCount->sValue.empty()) return true;
  long n = 0;
  if (!bWholeNumber(std::string(pCount->sValue), n)) {
    why = CString::Formatted("[%s] %s is no whole number", sSection, sCountKey);
    return false;
  }
  if (n < 0 || n > limits.nMaxItems) {
    why = CString::Formatted("[%s] %s = %d is out of range", sSection, sCountKey, static_cast<int>(n));
    return false;
  }
  // Each item's key made in one buffer: the prefix, then the number.
  std::string sKey = sItemPrefix.str();
  const size_t nPrefix = sKey.size();
  for (long i = 1; i <= n; ++i) {
    char digits[24];
    const auto [pEnd, ec] = std::to_chars(digits, digits + sizeof digits, i);
    sKey.resize(nPrefix);
    sKey.append(digits, pEnd);
    const CIndex::CEntry* pItem = m_pIndex->pFind(nSection, sKey);
    if (!pItem || pItem->sValue.empty()) {
      why = CString::Formatted("[%s] %s is missing: the file is cut short", sSection, CString(sKey));
      return false;
    }
  }
  nCount = static_cast<int>(n);
  return true;
}
