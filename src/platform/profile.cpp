#include "platform/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/file_stamp.h"
#include "platform/paths.h"
#include "platform/reports.h"

namespace {
// Texts made of another reader's lines.
std::atomic<unsigned long long> g_nLinesTaken{0};
}  // namespace

namespace {

// The bits of a hash spread over all of it (the finish of MurmurHash3).
uint64_t Mixed(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}

// A name's bytes hashed eight at a time, ASCII letters folded to lower case
// when bFold (every other byte as it stands, so that folding a folded name
// changes nothing): a name of a few words costs a few multiplications, not
// one a byte. The length goes in first, so that a name and the same name
// with zero bytes after it differ.
constexpr uint64_t kIniWordHigh = 0x8080808080808080ull;

// Eight bytes with their ASCII capitals in lower case, every other byte as
// it stands. For a byte b below 0x80, b + 0x3F reaches 0x80 exactly from "A"
// on and b + 0x25 exactly from "[" (after "Z") on; neither carries into the
// next byte.
uint64_t AsciiFoldedWord(uint64_t w) {
  const uint64_t low = w & 0x7F7F7F7F7F7F7F7Full;
  const uint64_t upper = (low + 0x3F3F3F3F3F3F3F3Full) & ~(low + 0x2525252525252525ull) & ~w & kIniWordHigh;
  return w | (upper >> 2);
}

// The last bytes of a text (fewer than eight, from i) in the order a word
// read whole would hold them.
uint64_t TailWord(std::string_view s, size_t i) {
  uint64_t w = 0;
  for (size_t k = s.size(); k > i; --k) w = (w << 8) | static_cast<unsigned char>(s[k - 1]);
  return w;
}

uint64_t WordsHash(std::string_view name, bool bFold, bool* pBeyondAscii = nullptr) {
  const auto folded = [bFold](uint64_t w) { return bFold ? AsciiFoldedWord(w) : w; };
  uint64_t h = 0x9E3779B97F4A7C15ull ^ name.size();
  uint64_t any = 0;  // every byte's high bit
  size_t i = 0;
  for (; i + 8 <= name.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, name.data() + i, 8);
    any |= w;
    h = (h ^ folded(w)) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  if (i < name.size()) {
    const uint64_t w = TailWord(name, i);
    any |= w;
    h = (h ^ folded(w)) * 0xff51afd7ed558ccdull;
  }
  if (pBeyondAscii) *pBeyondAscii = (any & kIniWordHigh) != 0;
  return Mixed(h);
}

}  // namespace

uint64_t nIniAsciiFoldedHash(std::string_view name) { return WordsHash(name, true); }

bool bIniAsciiFoldedEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  size_t i = 0;
  for (; i + 8 <= a.size(); i += 8) {
    uint64_t wa = 0, wb = 0;
    std::memcpy(&wa, a.data() + i, 8);
    std::memcpy(&wb, b.data() + i, 8);
    if (AsciiFoldedWord(wa) != AsciiFoldedWord(wb)) return false;
  }
  return i == a.size() || AsciiFoldedWord(TailWord(a, i)) == AsciiFoldedWord(TailWord(b, i));
}

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Where the first character but blanks stands; npos on a blank line.
size_t FirstNonBlank(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] != ' ' && s[i] != '\t') return i;
  return std::string_view::npos;
}

// A header line gives its section name.
bool ParseHeader(std::string_view line, std::string_view& name) {
  std::string_view t = Trimmed(line);
  if (t.empty() || t.front() != '[') return false;
  t.remove_prefix(1);
  const size_t close = t.find(']');
  name = Trimmed(t.substr(0, close));
  return true;
}

// A key line gives its key and value; comments and lines without "=" are no keys.
bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view t = Trimmed(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  const size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trimmed(t.substr(0, eq));
  value = Trimmed(t.substr(eq + 1));
  return true;
}

// Whether no byte is beyond ASCII, eight at a time.
bool bAllAscii(std::string_view bytes) {
  uint64_t any = 0;
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t w = 0;
    std::memcpy(&w, bytes.data() + i, 8);
    any |= w;
  }
  for (; i < bytes.size(); ++i) any |= static_cast<unsigned char>(bytes[i]);
  return (any & 0x8080808080808080ull) == 0;
}

bool IsAsciiName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// A name as the case-blind comparison sees it, for hashing.
std::string FoldedName(std::string_view name) {
  if (IsAsciiName(name)) {
    std::string s(name);
    for (char& c : s) c = AsciiLower(c);
    return s;
  }
  CString s{std::string(name)};
  s.MakeLower();
  return s.str();
}

// Names compare as the index hashes them, whole: a name holding a NUL byte is
// not cut short there, so the writer never replaces a line the reader would
// not find. Two names as they stand in lines: the same without regard to case.
bool SameLineName(std::string_view a, std::string_view b) {
  // Two ASCII names of a length are compared in one pass, eight bytes at a
  // time; a byte beyond ASCII in either sends both to the full folding.
  if (a.size() == b.size()) {
    bool bSame = true;
    size_t i = 0;
    for (; bSame && i + 8 <= a.size(); i += 8) {
      uint64_t wa = 0, wb = 0;
      std::memcpy(&wa, a.data() + i, 8);
      std::memcpy(&wb, b.data() + i, 8);
      if (((wa | wb) & kIniWordHigh) != 0) return FoldedName(a) == FoldedName(b);
      bSame = AsciiFoldedWord(wa) == AsciiFoldedWord(wb);
    }
    if (bSame && i < a.size()) {
      const uint64_t wa = TailWord(a, i), wb = TailWord(b, i);
      if (((wa | wb) & kIniWordHigh) != 0) return FoldedName(a) == FoldedName(b);
      bSame = AsciiFoldedWord(wa) == AsciiFoldedWord(wb);
    }
    if (bSame) return true;
  }
  if (!IsAsciiName(a) || !IsAsciiName(b)) return FoldedName(a) == FoldedName(b);
  return false;
}

// The hash of a folded name's bytes; FoldedHash gives the same for the name
// as it stands, without making the folded text when it is ASCII.
uint64_t FoldedBytesHash(std::string_view folded) { return WordsHash(folded, false); }

uint64_t FoldedHash(std::string_view name) {
  // An ASCII name is hashed as it stands, in the pass that finds it is ASCII.
  bool bBeyondAscii = false;
  const uint64_t h = WordsHash(name, true, &bBeyondAscii);
  return bBeyondAscii ? FoldedBytesHash(FoldedName(name)) : h;
}

// A key's hash within the section of that number. The key's hash is mixed
// already; an odd multiple of the section's number taken in gives a name
// a home slot of its own in each section (the multiples of numbers below a
// table's size differ in its low bits), without mixing the hash again.
uint64_t KeyHash(uint64_t keyHash, int section) {
  return keyHash ^ (static_cast<uint64_t>(section) + 1) * 0x9E3779B97F4A7C15ull;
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

// Sections of at most this many lines, header included, are searched line by
// line: their keys take no room in the index (the thousands of small sections
// of a design file).
constexpr size_t kIndexedSectionLines = 16;

// Open-addressing slots for n entries: a power of two at least twice n.
size_t SlotCount(size_t n) {
  size_t slots = 16;
  while (slots < 2 * n) slots *= 2;
  return slots;
}

}  // namespace

// The first section of each name and the first key of each name within it.
// Both tables hold numbers (plus one; zero is free) in slots found by the
// folded name's hash; a slot's name is read back from its line, so the index
// holds no text of its own. The sections and both tables lie in one block:
// a text's index is made and freed at once.
struct CGProfileText::Index {
  struct Section {
    uint32_t header;  // line of the header
    uint32_t end;     // one past the section's last line
  };
  // Room for nMaxSections sections, and the slots of both tables (powers of two).
  Index(size_t nMaxSections, size_t nSectionSlots, size_t nKeySlots)
      : block(2 * nMaxSections + nSectionSlots + nKeySlots, 0),
        nSectionSlotsAt(2 * nMaxSections),
        nKeySlotsAt(2 * nMaxSections + nSectionSlots),
        sectionMask(nSectionSlots - 1),
        keyMask(nKeySlots - 1) {}
  Index(const Index&) = delete;
  Index& operator=(const Index&) = delete;

  // The sections in file order (their numbers are their places), then the
  // section slots (section number + 1), then the key slots (line + 1, by
  // section number and key).
  std::vector<uint32_t> block;
  size_t nSectionSlotsAt;
  size_t nKeySlotsAt;
  size_t sectionMask;
  size_t keyMask;
  size_t nSections = 0;
  // The keys of every section are in the key slots, not only those of long ones.
  bool bAllKeys = false;

  Section SectionAt(size_t n) const { return Section{block[2 * n], block[2 * n + 1]}; }
  void vAddSection(uint32_t header, uint32_t end) {
    block[2 * nSections] = header;
    block[2 * nSections + 1] = end;
    ++nSections;
  }
  void vSetEnd(size_t n, uint32_t end) { block[2 * n + 1] = end; }
  uint32_t& SectionSlot(size_t slot) { return block[nSectionSlotsAt + slot]; }
  uint32_t SectionSlot(size_t slot) const { return block[nSectionSlotsAt + slot]; }
  uint32_t& KeySlot(size_t slot) { return block[nKeySlotsAt + slot]; }
  uint32_t KeySlot(size_t slot) const { return block[nKeySlotsAt + slot]; }

  Range RangeOf(size_t n) const {
    return Range{static_cast<int>(block[2 * n]), static_cast<int>(block[2 * n + 1]), static_cast<int>(n)};
  }
  size_t nMemoryBytes() const { return sizeof(*this) + block.capacity() * sizeof(uint32_t); }
};

CGProfileText::CGProfileText(std::string utf8) : CGProfileText(std::make_shared<const std::string>(std::move(utf8))) {}

CGProfileText::CGProfileText(std::shared_ptr<const std::string> pUtf8) {
  if (!pUtf8) return;
  const std::string& utf8 = *pUtf8;
  size_t pos = 0;
  if (std::string_view(utf8).substr(0, kBom.size()) == kBom) {
    m_bBom = true;
    pos = kBom.size();
  }
  const size_t firstLf = utf8.find('\n', pos);
  if (firstLf != std::string::npos) m_eol = firstLf > pos && utf8[firstLf - 1] == '\r' ? "\r\n" : "\n";
  // A text beyond the reach of the line starts keeps its lines as strings.
  m_bSplit = utf8.size() >= std::numeric_limits<uint32_t>::max() - 1;
  if (!m_bSplit) m_starts.reserve(static_cast<size_t>(std::count(utf8.begin(), utf8.end(), '\n')) + 2);
  m_starts.front() = static_cast<uint32_t>(pos);
  while (pos < utf8.size()) {
    size_t lf = utf8.find('\n', pos);
    if (lf == std::string::npos) lf = utf8.size();
    if (m_bSplit) {
      std::string_view line = std::string_view(utf8).substr(pos, lf - pos);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      m_lines.emplace_back(line);
    } else {
      m_starts.push_back(static_cast<uint32_t>(lf + 1));
    }
    pos = lf + 1;
  }
  if (!m_bSplit) {
    m_pBytes = std::move(pUtf8);
    m_bytes = *m_pBytes;
  }
}

CGProfileText::CGProfileText(std::string ascii, const CProfileLines& lines)
    : CGProfileText(std::make_shared<const std::string>(std::move(ascii)), lines) {}

CGProfileText::CGProfileText(std::shared_ptr<const std::string> pAscii, CProfileLines lines) {
  if (!pAscii) return;
  const std::string& ascii = *pAscii;
  const std::vector<uint32_t>& starts = lines.starts;
  // The starts must be those of the bytes' lines: from the beginning, in
  // order, to the end (one past a final line feed, or past the end without one).
  const bool bFits =
      ascii.size() < std::numeric_limits<uint32_t>::max() - 1 && !starts.empty() && starts.front() == 0 &&
      std::is_sorted(starts.begin(), starts.end()) &&
      (starts.back() == ascii.size() + 1 || (starts.back() == ascii.size() && (ascii.empty() || ascii.back() == '\n')));
  if (bFits) {
    const size_t firstLf = ascii.find('\n');
    if (firstLf != std::string::npos) m_eol = firstLf > 0 && ascii[firstLf - 1] == '\r' ? "\r\n" : "\n";
    // The reader's starts become the text's own: they are not copied.
    m_starts = std::move(lines.starts);
    m_pBytes = pAscii;
    m_bytes = *m_pBytes;
    if (bIndexFrom(lines)) {
      ++g_nLinesTaken;
      return;
    }
    *this = CGProfileText();
  }
  *this = CGProfileText(std::move(pAscii));
  vBuildIndex();
}

std::string_view CGProfileText::Line(size_t i) const {
  if (m_bSplit) return m_lines[i];
  // From the line's start to its line feed (or the end), less a carriage return.
  const size_t start = m_starts[i];
  size_t end = m_starts[i + 1] - 1;
  if (end > start && m_bytes[end - 1] == '\r') --end;
  return m_bytes.substr(start, end - start);
}

void CGProfileText::vEdited() {
  m_pIndex.reset();
  if (m_bSplit) return;
  std::vector<std::string> lines;
  lines.reserve(LineCount());
  for (size_t i = 0; i < LineCount(); ++i) lines.emplace_back(Line(i));
  m_lines = std::move(lines);
  m_pBytes.reset();
  m_bytes = std::string_view();
  m_starts = std::vector<uint32_t>{0};
  m_bSplit = true;
}

size_t CGProfileText::nMemoryBytes() const {
  size_t n = sizeof(*this) + (m_pBytes ? m_pBytes->capacity() : 0) + m_starts.capacity() * sizeof(uint32_t) +
             m_lines.capacity() * sizeof(std::string);
  for (const std::string& line : m_lines) n += line.capacity() > 15 ? line.capacity() + 1 : 0;
  return n + (m_pIndex ? m_pIndex->nMemoryBytes() : 0);
}

void CGProfileText::vBuildIndex() {
  const size_t count = LineCount();
  // The tables' sizes: the headers, and (at most) the key lines of the
  // sections long enough for their keys to be indexed: the lines after their
  // headers. A header is a line whose first character but blanks is "[", so
  // this pass parses no line.
  size_t nHeaders = 0, nKeys = 0, nHeader = 0;
  for (size_t i = 0; i <= count; ++i) {
    const bool bEnd = i == count;
    if (!bEnd) {
      const std::string_view line = Line(i);
      const size_t at = FirstNonBlank(line);
      if (at == std::string_view::npos || line[at] != '[') continue;
    }
    if (nHeaders > 0 && i - nHeader > kIndexedSectionLines) nKeys += i - nHeader - 1;
    if (bEnd) break;
    ++nHeaders;
    nHeader = i;
  }
  auto index = std::make_shared<Index>(nHeaders, SlotCount(nHeaders), SlotCount(nKeys));
  const size_t sectionMask = index->sectionMask;
  const size_t keyMask = index->keyMask;
  // The first key of each name of a long section, once the section's end is known.
  const auto vIndexKeys = [&](int n) {
    const Index::Section section = index->SectionAt(static_cast<size_t>(n));
    if (section.end - section.header <= kIndexedSectionLines) return;
    for (size_t i = section.header + 1; i < section.end; ++i) {
      std::string_view key, value;
      if (!ParseKey(Line(i), key, value)) continue;
      size_t slot = KeyHash(FoldedHash(key), n) & keyMask;
      bool bKnown = false;
      for (; index->KeySlot(slot) != 0; slot = (slot + 1) & keyMask) {
        const size_t known = index->KeySlot(slot) - 1;
        std::string_view knownKey, knownValue;
        // Keys of other sections share the table: this section's lie after its header.
        if (known > section.header && ParseKey(Line(known), knownKey, knownValue) && SameLineName(knownKey, key)) {
          bKnown = true;
          break;
        }
      }
      if (!bKnown) index->KeySlot(slot) = static_cast<uint32_t>(i) + 1;
    }
  };
  int open = -1;  // the first section of its name, being read; -1 in a later one
  for (size_t i = 0; i < count; ++i) {
    std::string_view name;
    if (!ParseHeader(Line(i), name)) continue;
    if (open >= 0) {
      index->vSetEnd(static_cast<size_t>(open), static_cast<uint32_t>(i));
      vIndexKeys(open);
    }
    open = static_cast<int>(index->nSections);
    size_t slot = FoldedHash(name) & sectionMask;
    for (; index->SectionSlot(slot) != 0; slot = (slot + 1) & sectionMask) {
      std::string_view known;
      ParseHeader(Line(index->SectionAt(index->SectionSlot(slot) - 1).header), known);
      if (SameLineName(known, name)) {
        open = -1;  // a later section of a name already there
        break;
      }
    }
    if (open >= 0) {
      index->SectionSlot(slot) = static_cast<uint32_t>(open) + 1;
      index->vAddSection(static_cast<uint32_t>(i), static_cast<uint32_t>(count));
    }
  }
  if (open >= 0) vIndexKeys(open);
  m_pIndex = std::move(index);
}

bool CGProfileText::bIndexFrom(const CProfileLines& lines) {
  const size_t count = LineCount();
  // The index vBuildIndex makes of these lines: every section (no name comes
  // twice), and the keys of the sections long enough to be indexed, the
  // tables sized alike. The keys of every section too, when their slots take
  // no more than the text's bytes (a design file's keys: a look-up then
  // passes over no line): the reader has hashed them already.
  size_t nKeys = 0;
  for (size_t n = 0; n < lines.sections.size(); ++n) {
    const size_t header = lines.sections[n].header;
    const size_t end = n + 1 < lines.sections.size() ? lines.sections[n + 1].header : count;
    if (header >= end || end > count) return false;
    if (end - header > kIndexedSectionLines) nKeys += end - header - 1;
  }
  const bool bAllKeys = SlotCount(lines.keys.size()) * sizeof(uint32_t) <= m_bytes.size();
  if (bAllKeys) nKeys = std::max(nKeys, lines.keys.size());
  auto index = std::make_shared<Index>(lines.sections.size(), SlotCount(lines.sections.size()), SlotCount(nKeys));
  index->bAllKeys = bAllKeys;
  const size_t sectionMask = index->sectionMask;
  const size_t keyMask = index->keyMask;
  for (size_t n = 0; n < lines.sections.size(); ++n) {
    const uint32_t header = lines.sections[n].header;
    const uint32_t end = n + 1 < lines.sections.size() ? lines.sections[n + 1].header : static_cast<uint32_t>(count);
    size_t slot = lines.sections[n].hash & sectionMask;
    while (index->SectionSlot(slot) != 0) slot = (slot + 1) & sectionMask;
    index->SectionSlot(slot) = static_cast<uint32_t>(n) + 1;
    index->vAddSection(header, end);
  }
  for (const CProfileLines::CKey& key : lines.keys) {
    if (key.section >= index->nSections) return false;
    const Index::Section section = index->SectionAt(key.section);
    if (key.line <= section.header || key.line >= section.end) return false;
    if (!bAllKeys && section.end - section.header <= kIndexedSectionLines) continue;
    size_t slot = KeyHash(key.hash, static_cast<int>(key.section)) & keyMask;
    while (index->KeySlot(slot) != 0) slot = (slot + 1) & keyMask;
    index->KeySlot(slot) = key.line + 1;
  }
  m_pIndex = std::move(index);
  return true;
}

CGProfileText::Range CGProfileText::FindSection(std::string_view want) const {
  // The name is compared as it stands, folded as it goes: a look-up copies nothing.
  if (m_pIndex) {
    const size_t mask = m_pIndex->sectionMask;
    for (size_t slot = FoldedHash(want) & mask; m_pIndex->SectionSlot(slot) != 0; slot = (slot + 1) & mask) {
      const Range r = m_pIndex->RangeOf(m_pIndex->SectionSlot(slot) - 1);
      std::string_view name;
      ParseHeader(Line(static_cast<size_t>(r.header)), name);
      if (SameLineName(name, want)) return r;
    }
    return Range();
  }
  Range r;
  const int count = static_cast<int>(LineCount());
  for (int i = 0; i < count; ++i) {
    std::string_view name;
    if (!ParseHeader(Line(static_cast<size_t>(i)), name)) continue;
    if (r.header >= 0) {
      r.end = i;
      return r;
    }
    if (SameLineName(name, want)) r.header = i;
  }
  if (r.header >= 0) r.end = count;
  return r;
}

int CGProfileText::FindKey(const Range& r, std::string_view want, std::string_view* pValue) const {
  if (m_pIndex && r.section >= 0 && (m_pIndex->bAllKeys || r.end - r.header > static_cast<int>(kIndexedSectionLines))) {
    // The index knows the keys of the first section of each name, the only one looked in.
    const size_t mask = m_pIndex->keyMask;
    for (size_t slot = KeyHash(FoldedHash(want), r.section) & mask; m_pIndex->KeySlot(slot) != 0;
         slot = (slot + 1) & mask) {
      const int line = static_cast<int>(m_pIndex->KeySlot(slot) - 1);
      std::string_view k, v;
      if (line > r.header && line < r.end && ParseKey(Line(static_cast<size_t>(line)), k, v) && SameLineName(k, want)) {
        if (pValue) *pValue = v;
        return line;
      }
    }
    return -1;
  }
  // A line whose first character (both ASCII) differs from the key's, case
  // aside, holds another key: it is passed over without being parsed.
  const char first = want.empty() ? ' ' : want.front();
  const bool bByFirst = (first & 0x80) == 0 && first != ' ' && first != '\t';
  for (int i = r.header + 1; i < r.end; ++i) {
    const std::string_view line = Line(static_cast<size_t>(i));
    if (bByFirst) {
      const size_t at = FirstNonBlank(line);
      if (at == std::string_view::npos) continue;
      if ((line[at] & 0x80) == 0 && AsciiLower(line[at]) != AsciiLower(first)) continue;
    }
    std::string_view k, v;
    if (ParseKey(line, k, v) && SameLineName(k, want)) {
      if (pValue) *pValue = v;
      return i;
    }
  }
  return -1;
}

bool CGProfileText::bGetValue(const CString& section, const CString& key, CString& value) const {
  return bGetValueOf(section.str(), key.str(), value);
}

bool CGProfileText::bFindSection(std::string_view section, CSectionAt& at) const {
  const Range r = FindSection(section);
  at = CSectionAt{r.header, r.end, r.section};
  return r.header >= 0;
}

bool CGProfileText::bGetValueIn(const CSectionAt& at, std::string_view key, CString& value) const {
  if (at.header < 0) return false;
  std::string_view v;
  if (FindKey(Range{at.header, at.end, at.section}, key, &v) < 0) return false;
  const std::string_view unquoted = Unquoted(v);
  value.str().assign(unquoted.data(), unquoted.size());
  return true;
}

bool CGProfileText::bGetValueOf(std::string_view section, std::string_view key, CString& value) const {
  const Range r = FindSection(section);
  if (r.header < 0) return false;
  std::string_view v;
  if (FindKey(r, key, &v) < 0) return false;
  const std::string_view unquoted = Unquoted(v);
  value.str().assign(unquoted.data(), unquoted.size());
  return true;
}

std::vector<CString> CGProfileText::SectionNames() const {
  std::vector<CString> names;
  if (m_pIndex) {
    // The first section of each name, in file order, as the index keeps them.
    names.reserve(m_pIndex->nSections);
    for (size_t n = 0; n < m_pIndex->nSections; ++n) {
      std::string_view name;
      ParseHeader(Line(m_pIndex->SectionAt(n).header), name);
      names.emplace_back(name);
    }
    return names;
  }
  std::unordered_set<std::string> known;
  for (size_t i = 0; i < LineCount(); ++i) {
    std::string_view name;
    if (ParseHeader(Line(i), name) && known.insert(FoldedName(name)).second) names.emplace_back(name);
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
  const Range r = FindSection(section.str());
  if (r.header < 0) return false;
  std::unordered_set<std::string> known;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (ParseKey(Line(static_cast<size_t>(i)), k, v) && known.insert(FoldedName(k)).second)
      values.emplace_back(CString(k), CString(Unquoted(v)));
  }
  return true;
}

bool CGProfileText::bGetSectionLines(const CString& section, std::vector<CString>& lines) const {
  lines.clear();
  const Range r = FindSection(section.str());
  if (r.header < 0) return false;
  for (int i = r.header + 1; i < r.end; ++i) {
    std::string_view k, v;
    if (!ParseKey(Line(static_cast<size_t>(i)), k, v)) continue;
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
  Range r = FindSection(section.str());
  if (r.header < 0) {
    vAppendSection(section);
    m_lines.push_back(key.str() + "=" + value.str());
    return true;
  }
  const int line = FindKey(r, key.str());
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
  Range r = FindSection(section.str());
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
  const Range r = FindSection(section.str());
  if (r.header < 0) return false;
  const int line = FindKey(r, key.str());
  if (line < 0) return false;
  vEdited();
  m_lines.erase(m_lines.begin() + line);
  return true;
}

bool CGProfileText::bDeleteSection(const CString& section) {
  const Range r = FindSection(section.str());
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
  Range r = FindSection(section.str());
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
  for (size_t i = 0; i < LineCount(); ++i) {
    out += Line(i);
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

constexpr std::chrono::seconds kClockStep{2};  // coarser than any file system's time stamps
// The memory the kept texts outside the INI trace may take: a text takes
// about twice its file's bytes, so some 128 MiB of files.
constexpr size_t kKeptBudget = size_t{256} << 20;
constexpr size_t kKeptFiles = 256;

// How often something was done with each file: its bytes parsed, or read
// from the disk. The total is always counted; each file's own count only
// where the environment asks for it (TEGVALD_COUNT_INI_FILES, which the
// tests' environment sets): hashing the whole path under a lock at every
// parse and read is a cost that a printout reading a thousand design files
// should not pay for counts that nobody reads.
class CPathCounts {
 public:
  void vCount(const std::string& path) {
    m_nTotal.fetch_add(1, std::memory_order_relaxed);
    if (!bCountingFiles()) return;
    std::lock_guard lock(m_mutex);
    ++m_byPath[path];
  }
  // The file's count (0 where files are not counted), the total for an empty path.
  unsigned long long nGet(const std::string& path) {
    if (path.empty()) return m_nTotal.load(std::memory_order_relaxed);
    std::lock_guard lock(m_mutex);
    const auto it = m_byPath.find(path);
    return it == m_byPath.end() ? 0 : it->second;
  }
  static bool bCountingFiles() {
    static const bool bCounting = [] {
      const char* psz = std::getenv("TEGVALD_COUNT_INI_FILES");
      return psz && *psz && std::strcmp(psz, "0") != 0;
    }();
    return bCounting;
  }

 private:
  std::atomic<unsigned long long> m_nTotal{0};
  std::mutex m_mutex;
  std::unordered_map<std::string, unsigned long long> m_byPath;
};

CPathCounts& ParseCounts() {
  static CPathCounts counts;
  return counts;
}

CPathCounts& DiskReads() {
  static CPathCounts counts;
  return counts;
}

// Writes of INI files by this program (and forgettings of what was kept):
// whoever holds texts beyond the kept ones drops them when this moves.
std::atomic<unsigned long long> g_nProfileWrites{0};
// Tests only: how much later than the clock a reading takes its time.
std::atomic<long long> g_nClockLeadSeconds{0};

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
  DiskReads().vCount(path);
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
    // Most files are plain ASCII and leave their encoding undecided: while
    // no file has one, nothing is looked up. (A file whose encoding is being
    // kept on another thread meanwhile reads as it would just before.)
    if (!m_bAny.load(std::memory_order_acquire)) return EIniEncoding::undecided;
    std::lock_guard lock(m_mutex);
    const auto it = m_map.find(path.str());
    return it == m_map.end() ? EIniEncoding::undecided : it->second;
  }
  void vKeep(const CString& path, EIniEncoding e) {
    if (e == EIniEncoding::undecided) return;
    std::lock_guard lock(m_mutex);
    m_map[path.str()] = e;
    m_bAny.store(true, std::memory_order_release);
  }
  void vForget() {
    std::lock_guard lock(m_mutex);
    m_map.clear();
    m_bAny.store(false, std::memory_order_release);
  }

 private:
  std::mutex m_mutex;
  std::unordered_map<std::string, EIniEncoding> m_map;
  std::atomic<bool> m_bAny{false};  // whether m_map holds anything
};

CEncodings& Encodings() {
  static CEncodings encodings;
  return encodings;
}

// The text of the bytes under the encoding rules of bReadProfile; with the
// lines another reader split them into, unless they are more than ASCII.
// eKept: the encoding kept for the path; eAfter receives the one kept after.
std::shared_ptr<CGProfileText> Parse(const CString& nativePath, std::shared_ptr<const std::string> pBytes,
                                     EIniEncoding eKept, EIniEncoding& eAfter, CProfileLines* pLines = nullptr) {
  ParseCounts().vCount(nativePath.str());
  const std::string& bytes = *pBytes;
  const bool bBom = std::string_view(bytes).substr(0, kBom.size()) == kBom;
  const bool bAscii = bAllAscii(bytes);
  // Valid UTF-8 comes back unchanged.
  const bool bUtf8 = bAscii || CString::FromExternal(bytes).str() == bytes;
  EIniEncoding e = eKept;
  if (bBom) {
    e = EIniEncoding::utf8;
  } else if (!bUtf8) {
    e = EIniEncoding::cp1252;
  } else if (!bAscii && eKept == EIniEncoding::undecided) {
    e = EIniEncoding::utf8;
  }
  // What Encodings().vKeep below leaves kept for the path.
  eAfter = e == EIniEncoding::undecided ? eKept : e;
  // ASCII reads the same in every encoding: the reader's lines are the text's.
  if (pLines && bAscii) {
    auto text = std::make_shared<CGProfileText>(std::move(pBytes), std::move(*pLines));
    text->vSetEncoding(e);
    Encodings().vKeep(nativePath, e);
    return text;
  }
  auto text = e == EIniEncoding::cp1252 ? std::make_shared<CGProfileText>(CString::FromCp1252(bytes).str())
                                        : std::make_shared<CGProfileText>(std::move(pBytes));
  text->vSetEncoding(e);
  Encodings().vKeep(nativePath, e);
  text->vBuildIndex();
  return text;
}

// The texts of the files read, kept while the files stay as they were, and
// the refusals told, so that each is told once for each state of its file.
// The least recently read go first once the kept texts take more than the
// budget; the files of the INI trace stay until it ends.
class CKeptTexts {
 public:
  // pStatus: the file's status as the caller has just taken it, or null.
  std::shared_ptr<const CGProfileText> pRead(const CString& nativePath, const struct stat* pStatus = nullptr) {
    CString sTell;
    std::shared_ptr<const CGProfileText> text;
    {
      std::lock_guard lock(m_mutex);
      text = pReadLocked(nativePath, sTell, pStatus);
    }
    // Told outside the lock: the log may read settings of its own.
    if (!sTell.IsEmpty()) vPlatformReport(sTell);
    return text;
  }
  // Bytes another reader has just read from the file (stamp of the open file).
  // pLines: how that reader split them, or null.
  std::shared_ptr<const CGProfileText> pTake(const CString& nativePath, std::shared_ptr<const std::string> bytes,
                                             const struct stat& status, CProfileLines* pLines = nullptr) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += static_cast<time_t>(g_nClockLeadSeconds.load());
    DiskReads().vCount(nativePath.str());
    std::lock_guard lock(m_mutex);
    return pKeepRead(nativePath, std::move(bytes), CFileStamp::Of(status), now, pLines);
  }
  void vForget(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (CKept* pKept = pFind(path)) vErase(*pKept);
  }
  void vForgetAll() {
    std::lock_guard lock(m_mutex);
    m_slots.clear();
    m_nEntries = 0;
    m_pNewest = m_pOldest = nullptr;
    m_nOrdered = 0;
    m_traced.clear();
    m_nBytes = 0;
  }
  void vTrace(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (!m_traced.insert(path).second) return;
    CKept* pKept = pFind(path);
    if (!pKept || pKept->bTraced) return;
    CKept& kept = *pKept;
    vUnlink(kept);
    m_nBytes -= kept.nMemory;
    kept.bTraced = true;
  }
  void vEndTrace() {
    std::lock_guard lock(m_mutex);
    // Only the traced files are visited: a trace ends after every exchange,
    // whatever the number of texts kept.
    for (const std::string& path : m_traced) {
      CKept* pKept = pFind(path);
      if (!pKept || !pKept->bTraced) continue;
      CKept& kept = *pKept;
      kept.bTraced = false;
      vLinkNewest(kept);
      m_nBytes += kept.nMemory;
    }
    m_traced.clear();
    vTrim(nullptr);
  }

 private:
  struct CKept {
    CFileStamp stamp;
    bool bRecent = false;
    std::shared_ptr<const std::string> bytes;  // kept while the stamp is recent: a new reading compares them
    EIniEncoding eKept = EIniEncoding::undecided;
    std::shared_ptr<const CGProfileText> text;  // null: refused
    CString sWhy;
    size_t nMemory = 0;    // what the entry takes, text and bytes
    bool bTraced = false;  // listed in the INI trace: outside the order and the budget
    std::string path;
    uint64_t hash = 0;  // of the path
    // Its neighbours in the order of reading while it is outside the trace:
    // an entry moves and goes without its path being copied or looked for.
    CKept* pNewer = nullptr;
    CKept* pOlder = nullptr;
  };

  std::shared_ptr<const CGProfileText> pReadLocked(const CString& nativePath, CString& sTell,
                                                   const struct stat* pStatus) {
    const std::string& path = nativePath.str();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    now.tv_sec += static_cast<time_t>(g_nClockLeadSeconds.load());
    CKept* pKept = pFind(path);
    if (pKept && !pKept->bRecent && pKept->eKept == Encodings().eGet(nativePath)) {
      // The file unchanged since a reading long enough ago: no need to read it.
      struct stat st;
      if (pStatus) st = *pStatus;
      if ((pStatus || stat(path.c_str(), &st) == 0) && CFileStamp::Of(st).bSame(pKept->stamp)) {
        if (!pKept->bTraced) vMakeNewest(*pKept);
        return pKept->text;
      }
    }
    std::string bytes;
    CFileStamp stamp;
    CString sWhy;
    const ERead read = ReadBytes(path, bytes, stamp, sWhy);
    if (read == ERead::ok)
      return pKeepRead(nativePath, std::make_shared<const std::string>(std::move(bytes)), stamp, now);
    if (read == ERead::missing) {
      if (pKept) vErase(*pKept);
      return nullptr;
    }
    if (!pKept || pKept->text || pKept->sWhy != sWhy)
      sTell = CString::Formatted("The file %s is not read: %s.", path.c_str(), sWhy.c_str());
    CKept& kept = vKeep(path);
    kept.stamp = CFileStamp();
    kept.bRecent = true;  // a refusal is looked at again at each reading
    kept.bytes = nullptr;
    kept.text = nullptr;
    kept.sWhy = sWhy;
    vSetMemory(kept, 0);
    return nullptr;
  }

  // The text of bytes just read from the file, parsed unless the kept text
  // is of the same bytes, and kept with the file's stamp.
  std::shared_ptr<const CGProfileText> pKeepRead(const CString& nativePath, std::shared_ptr<const std::string> bytes,
                                                 const CFileStamp& stamp, const timespec& now,
                                                 CProfileLines* pLines = nullptr) {
    const std::string& path = nativePath.str();
    // The entry is made (or found) once: a new one holds no text to compare.
    CKept& kept = vKeep(path);
    const EIniEncoding eKept = Encodings().eGet(nativePath);
    std::shared_ptr<const CGProfileText> text;
    const bool bRecent = stamp.bRecent(now, kClockStep);
    // The bytes themselves are kept to compare (shared, not copied).
    std::shared_ptr<const std::string> compared = bRecent ? bytes : nullptr;
    if (kept.text && kept.eKept == eKept && kept.stamp.size == stamp.size &&
        (kept.bRecent ? kept.bytes && *kept.bytes == *bytes : kept.stamp.bSame(stamp)))
      text = kept.text;
    EIniEncoding eAfter = eKept;
    if (!text) text = Parse(nativePath, std::move(bytes), eKept, eAfter, pLines);
    kept.stamp = stamp;
    kept.bRecent = bRecent;
    kept.bytes = std::move(compared);
    kept.eKept = eAfter;
    kept.text = text;
    kept.sWhy.Empty();
    vSetMemory(kept, text->nMemoryBytes() + (kept.bytes ? kept.bytes->capacity() : 0) + path.size());
    vTrim(&kept);
    return text;
  }

  // The entry of the path, made the most recently read.
  CKept& vKeep(const std::string& path) {
    const uint64_t hash = PathHash(path);
    CKept* pKept = pFind(path, hash);
    const bool bNew = !pKept;
    if (bNew) pKept = &Added(path, hash);
    CKept& kept = *pKept;
    if (bNew) {
      kept.bTraced = !m_traced.empty() && m_traced.count(path) != 0;
      if (!kept.bTraced) vLinkNewest(kept);
    } else if (!kept.bTraced) {
      vMakeNewest(kept);
    }
    return kept;
  }

  void vSetMemory(CKept& kept, size_t nMemory) {
    if (!kept.bTraced) m_nBytes = m_nBytes - kept.nMemory + nMemory;
    kept.nMemory = nMemory;
  }

  // The least recently read go until the rest is within the budget; the
  // entry pKeep (just read) stays.
  void vTrim(const CKept* pKeep) {
    while (m_pOldest && (m_nOrdered > kKeptFiles || m_nBytes > kKeptBudget)) {
      if (m_pOldest == pKeep) break;
      vErase(*m_pOldest);
    }
  }

  void vErase(CKept& kept) {
    if (!kept.bTraced) {
      m_nBytes -= kept.nMemory;
      vUnlink(kept);
    }
    vRemove(kept);
  }

  // The table of the entries: slots of their paths' hashes, a power of two
  // of them at most half full, an entry in the first free slot from its
  // hash on. An entry found is compared by its hash before its path, and an
  // entry going is found by its address: neither hashes nor compares paths.
  struct CSlot {
    uint64_t hash = 0;
    std::unique_ptr<CKept> pKept;  // null: free
  };
  static uint64_t PathHash(std::string_view path) { return WordsHash(path, false); }
  CKept* pFind(const std::string& path) { return pFind(path, PathHash(path)); }
  CKept* pFind(const std::string& path, uint64_t hash) {
    if (m_slots.empty()) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask; m_slots[i].pKept; i = (i + 1) & mask)
      if (m_slots[i].hash == hash && m_slots[i].pKept->path == path) return m_slots[i].pKept.get();
    return nullptr;
  }
  // A new entry of the path, outside the order.
  CKept& Added(const std::string& path, uint64_t hash) {
    if (2 * (m_nEntries + 1) > m_slots.size()) {
      // Twice the slots, every entry placed anew.
      std::vector<CSlot> old = std::move(m_slots);
      m_slots = std::vector<CSlot>(std::max<size_t>(64, 2 * old.size()));
      for (CSlot& slot : old)
        if (slot.pKept) m_slots[FreeSlot(slot.hash)] = std::move(slot);
    }
    CSlot& slot = m_slots[FreeSlot(hash)];
    slot.hash = hash;
    slot.pKept = std::make_unique<CKept>();
    slot.pKept->path = path;
    slot.pKept->hash = hash;
    ++m_nEntries;
    return *slot.pKept;
  }
  size_t FreeSlot(uint64_t hash) const {
    const size_t mask = m_slots.size() - 1;
    size_t i = hash & mask;
    while (m_slots[i].pKept) i = (i + 1) & mask;
    return i;
  }
  // The entry goes; the entries after it in its run move back to where a
  // search from their hashes meets them before a free slot.
  void vRemove(const CKept& kept) {
    const size_t mask = m_slots.size() - 1;
    size_t i = kept.hash & mask;
    while (m_slots[i].pKept.get() != &kept) i = (i + 1) & mask;
    m_slots[i] = CSlot();
    for (size_t j = (i + 1) & mask; m_slots[j].pKept; j = (j + 1) & mask) {
      const size_t home = m_slots[j].hash & mask;
      // The entry at j may fill the hole at i when its home is not within (i, j] cyclically.
      const bool bAfterHole = i <= j ? (home > i && home <= j) : (home > i || home <= j);
      if (bAfterHole) continue;
      m_slots[i] = std::move(m_slots[j]);
      m_slots[j] = CSlot();
      i = j;
    }
    --m_nEntries;
  }

  // The order of reading, the most recently read first.
  void vLinkNewest(CKept& kept) {
    kept.pOlder = m_pNewest;
    kept.pNewer = nullptr;
    if (m_pNewest) m_pNewest->pNewer = &kept;
    m_pNewest = &kept;
    if (!m_pOldest) m_pOldest = &kept;
    ++m_nOrdered;
  }
  void vUnlink(CKept& kept) {
    (kept.pNewer ? kept.pNewer->pOlder : m_pNewest) = kept.pOlder;
    (kept.pOlder ? kept.pOlder->pNewer : m_pOldest) = kept.pNewer;
    kept.pNewer = kept.pOlder = nullptr;
    --m_nOrdered;
  }
  void vMakeNewest(CKept& kept) {
    if (m_pNewest == &kept) return;
    vUnlink(kept);
    vLinkNewest(kept);
  }

  std::mutex m_mutex;
  // The entries by path. Each lies where it was made (the table holds
  // their addresses), so the order links them by their addresses.
  std::vector<CSlot> m_slots;
  size_t m_nEntries = 0;
  CKept* m_pNewest = nullptr;  // the order of the entries outside the trace
  CKept* m_pOldest = nullptr;
  size_t m_nOrdered = 0;
  std::unordered_set<std::string> m_traced;
  size_t m_nBytes = 0;  // what the entries outside the trace take
};

CKeptTexts& KeptTexts() {
  static CKeptTexts texts;
  return texts;
}

}  // namespace

std::shared_ptr<const CGProfileText> pReadProfileShared(const CString& nativePath) {
  return KeptTexts().pRead(nativePath);
}

std::shared_ptr<const CGProfileText> pReadProfileShared(const CString& nativePath, const struct stat& status) {
  return KeptTexts().pRead(nativePath, &status);
}

std::shared_ptr<const CGProfileText> pProfileFromBytes(const CString& nativePath,
                                                       std::shared_ptr<const std::string> bytes,
                                                       const struct stat& status) {
  if (!bytes || !S_ISREG(status.st_mode) || bytes->size() > kMaxProfileBytes) return nullptr;
  return KeptTexts().pTake(nativePath, std::move(bytes), status);
}

std::shared_ptr<const CGProfileText> pProfileFromBytes(const CString& nativePath,
                                                       std::shared_ptr<const std::string> bytes,
                                                       const struct stat& status, CProfileLines lines) {
  if (!bytes || !S_ISREG(status.st_mode) || bytes->size() > kMaxProfileBytes) return nullptr;
  return KeptTexts().pTake(nativePath, std::move(bytes), status, &lines);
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
  if (!bSame) {
    // Whatever was kept of the file is stale now, whether the write succeeds
    // or not. A file that already holds these bytes is left alone, and so is
    // its kept text: its next reading finds it unchanged.
    KeptTexts().vForget(nativePath.str());
    ++g_nProfileWrites;
    if (!bWriteFileAtomic(nativePath, bytes)) return false;
  }
  Encodings().vKeep(nativePath, e);
  return true;
}

void vTraceProfile(const CString& nativePath) {
  if (!nativePath.IsEmpty()) KeptTexts().vTrace(nativePath.str());
}

void vEndProfileTrace() { KeptTexts().vEndTrace(); }

void vForgetProfileEncodings() {
  Encodings().vForget();
  KeptTexts().vForgetAll();
  ++g_nProfileWrites;
}

unsigned long long nGetProfileParseCount(const CString& nativePath) { return ParseCounts().nGet(nativePath.str()); }

unsigned long long nGetProfileReadCount(const CString& nativePath) { return DiskReads().nGet(nativePath.str()); }

unsigned long long nGetProfileWriteCount() { return g_nProfileWrites.load(); }

unsigned long long nGetProfileLinesTaken() { return g_nLinesTaken.load(); }

void vSetProfileClockLead(std::chrono::seconds lead) { g_nClockLeadSeconds = lead.count(); }
