// The private-profile service under the INI helpers (platform/ini.h).
//
// CGProfileText is the text of one INI file held as its lines, so that an edit
// changes only the lines it must: comments (';'), blank lines, the order of
// untouched lines and the file's line ends stay as they were. Section and key
// names compare without regard to case; the first section and the first key of
// a name count, as with the platform service the helpers were written against.
// Keys and values are trimmed of blanks on reading, and a value enclosed in a
// pair of the same quote (' or ") loses the quotes.
//
// The file functions write a file back atomically. Reading keeps each file's
// text, parsed and indexed, until the file changes: reading many keys of one
// file costs one reading and parsing of it, and any change of the file (by
// this program or another) is seen by the next read. A kept text takes a small
// multiple of its file's bytes, index included (about twice for a design file
// of many small sections); the least recently read texts go once the kept
// texts take more than a budget, except those of the files an INI trace lists
// (vTraceProfile). Each file's encoding is kept too: it is decided when the
// file is first read or written and kept with its path, so an edit can never
// make the same bytes read differently (see EIniEncoding).
//
// Only regular files of at most kMaxProfileBytes are read. A folder, a pipe, a
// device or a larger file is refused (read as missing) and reported once
// (platform/reports.h): a setting pointed at one must neither stop the start,
// nor hang it, nor fill the memory.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tstring.h"

struct stat;

// How a file's bytes stand for its text. Files our program creates are written
// in code page 1252 when every character has a 1252 form, as the Windows peers
// read INI files, and in UTF-8 only when one does not.
enum class EIniEncoding {
  undecided,  // new, or nothing but ASCII so far: the code-page rule decides on writing
  cp1252,
  utf8,
};

using CIniValues = std::vector<std::pair<CString, CString>>;

// The largest file the reader takes. Settings files hold a few kilobytes and a
// truss's design file well under a megabyte; 8 MiB is far above any real one.
inline constexpr size_t kMaxProfileBytes = size_t{8} << 20;

// The hash of a name with its ASCII letters folded to lower case (every
// other byte as it stands): the hash the texts' index takes of a section or
// key name of nothing but ASCII.
uint64_t nIniAsciiFoldedHash(std::string_view name);
// Whether two names are the same with their ASCII letters folded to lower
// case (every other byte as it stands): the equality that hash goes with.
bool bIniAsciiFoldedEqual(std::string_view a, std::string_view b);

// The lines of a file's bytes and their sections and keys as another reader
// found them in its own pass over the same bytes (the exchange files'
// fitness check splits and indexes each file anyway), so that a text of the
// bytes is neither split nor parsed again to index them. The reader vouches
// for what the text's own parse would find: the same lines (split at every
// line feed), every line whose first character but blanks is "[" a header,
// no section name twice and no key name twice in a section, no key before
// the first header, names hashed by nIniAsciiFoldedHash as they stand trimmed of
// blanks, and nothing in the bytes that the text reads otherwise (no byte
// above 0x7F, no carriage return but at the end of a line).
struct CProfileLines {
  // Where each line starts and, after the last, one past its line feed (the
  // length plus one without a final line feed).
  std::vector<uint32_t> starts;
  struct CSection {
    uint32_t header = 0;  // the header's line, from 0
    uint64_t hash = 0;    // of the name
  };
  std::vector<CSection> sections;  // in file order
  struct CKey {
    uint32_t line = 0;
    uint32_t section = 0;  // its number in sections
    uint64_t hash = 0;     // of the key
  };
  std::vector<CKey> keys;  // in file order
};

class CGProfileText {
 public:
  CGProfileText() = default;
  // UTF-8 text (a leading byte-order mark is kept aside and written back).
  explicit CGProfileText(std::string utf8);
  // The same of bytes shared with others (never changed: an edit moves the
  // lines into strings of the text's own).
  explicit CGProfileText(std::shared_ptr<const std::string> utf8);
  // ASCII text as another reader split it (CProfileLines), its index made of
  // what that reader found. Lines that do not fit the bytes are left aside:
  // the text is then split and indexed as the constructor above does.
  CGProfileText(std::string ascii, const CProfileLines& lines);
  // The same of bytes shared with the reader; its line starts become the text's.
  CGProfileText(std::shared_ptr<const std::string> ascii, CProfileLines lines);

  // Reading. Each answers false when the section (or the key) is missing.
  bool bGetValue(const CString& section, const CString& key, CString& value) const;
  // The same for names as they stand: a look-up makes no text of them.
  bool bGetValueOf(std::string_view section, std::string_view key, CString& value) const;
  // A section found, so that several keys of it are read without finding it
  // again: it stands for this text only, and only while it is not edited.
  struct CSectionAt {
    int header = -1;
    int end = -1;
    int section = -1;
  };
  // The section of the name; false when missing (then at stands for none).
  bool bFindSection(std::string_view section, CSectionAt& at) const;
  // The key's value in the section found; false when it (or the section) is missing.
  bool bGetValueIn(const CSectionAt& at, std::string_view key, CString& value) const;
  std::vector<CString> SectionNames() const;  // each name once, in file order
  bool bGetKeyNames(const CString& section, std::vector<CString>& keys) const;
  // The "key=value" lines of the section, values as they stand.
  bool bGetSectionLines(const CString& section, std::vector<CString>& lines) const;
  // Every key of the section once (the first of a name counts) with its value
  // as bGetValue gives it, in file order: one pass over the file.
  bool bGetSectionValues(const CString& section, CIniValues& values) const;

  // Editing. Names and values that would break the file's structure (a line
  // end anywhere, "]" in a section name, "=" in a key, a key beginning with
  // "[" or ";") are refused with false and change nothing.
  bool bSetValue(const CString& section, const CString& key, const CString& value);
  // Sets many keys of one section in one pass; refused whole as bSetValue would
  // refuse one of them.
  bool bSetValues(const CString& section, const CIniValues& values);
  // True when the key (or the section) was there and is gone.
  bool bDeleteKey(const CString& section, const CString& key);
  bool bDeleteSection(const CString& section);
  // The section's lines become `lines` (created at the end when missing).
  bool bReplaceSection(const CString& section, const std::vector<CString>& lines);

  // The file's bytes in its encoding. A code page 1252 or undecided file
  // becomes UTF-8 only when a character has no 1252 form (nothing is lost);
  // pEncoding receives the encoding the bytes are in.
  std::string Text(EIniEncoding* pEncoding = nullptr) const;
  EIniEncoding eGetEncoding() const { return m_eEncoding; }
  void vSetEncoding(EIniEncoding e) { m_eEncoding = e; }

  // Builds the look-up index of sections and keys, so that each later look-up
  // costs a hash instead of a pass over the lines; an edit drops it again.
  void vBuildIndex();
  // The bytes the text and its index take in memory: a small multiple of the
  // file's bytes whatever its lines hold (at most three times for lines of a
  // few characters).
  size_t nMemoryBytes() const;

 private:
  struct Range {
    int header = -1;   // line of the header
    int end = -1;      // one past the section's last line
    int section = -1;  // the section's number in the index, when the index found it
  };
  struct Index;
  size_t LineCount() const { return m_bSplit ? m_lines.size() : m_starts.size() - 1; }
  std::string_view Line(size_t i) const;
  Range FindSection(std::string_view section) const;
  // The key's line in the section, -1 when missing; pValue receives its value as it stands.
  int FindKey(const Range& r, std::string_view key, std::string_view* pValue = nullptr) const;
  void vAppendSection(const CString& section);
  // Before an edit: the lines become strings of their own and the index goes.
  void vEdited();
  // The index of another reader's lines; false (and nothing made) when they
  // do not fit the text's lines.
  bool bIndexFrom(const CProfileLines& lines);

  // The lines. As read, they lie in the file's bytes (shared, never changed:
  // copies of the text and the reader that handed them over hold the same),
  // with the start of each beside them (and, after the last, one past its
  // line feed); the first edit moves them into strings of their own. A file's
  // text then takes little more than its bytes, however short its lines.
  std::shared_ptr<const std::string> m_pBytes;
  std::string_view m_bytes;  // *m_pBytes
  std::vector<uint32_t> m_starts{0};
  std::vector<std::string> m_lines;
  bool m_bSplit = false;
  std::shared_ptr<const Index> m_pIndex;
  std::string m_eol = "\r\n";  // new files use the line end that the peers' INI files have
  bool m_bBom = false;
  EIniEncoding m_eEncoding = EIniEncoding::undecided;
};

// Reads the file; false when it does not exist or cannot be read (or is
// refused, above). The encoding kept for the path holds; a file not seen
// before is UTF-8 with a byte-order mark or when its bytes are valid UTF-8
// holding more than ASCII, code page 1252 when they are not valid UTF-8,
// undecided when they are plain ASCII. Bytes that cannot be UTF-8 always read
// as code page 1252.
bool bReadProfile(const CString& nativePath, CGProfileText& text);
// The same reading, shared: the text kept from an earlier reading while the
// file has not changed since (same file, size and times, and those times old
// enough that a change within the file system's clock step would show). Null
// when bReadProfile would answer false.
std::shared_ptr<const CGProfileText> pReadProfileShared(const CString& nativePath);
// The same reading of a path whose status the caller has just taken with
// stat(): the file is examined once, not twice.
std::shared_ptr<const CGProfileText> pReadProfileShared(const CString& nativePath, const struct stat& status);
// The text of bytes another reader has just taken from the regular file at
// the path, with the status of the file it opened: parsed as bReadProfile
// would parse them (unless the text kept of the file is of the same bytes)
// and kept as if read here, so that the file is not read again while it
// stays as it was. The text shares the bytes (they are never changed)
// instead of copying them. Null for bytes bReadProfile would refuse (more
// than kMaxProfileBytes, or not of a regular file). Counts as a reading.
std::shared_ptr<const CGProfileText> pProfileFromBytes(const CString& nativePath,
                                                       std::shared_ptr<const std::string> bytes,
                                                       const struct stat& status);
// The same with the lines the reader split the bytes into and the sections
// and keys it found: bytes of nothing but ASCII are neither split nor parsed
// again (any other bytes are parsed as above).
std::shared_ptr<const CGProfileText> pProfileFromBytes(const CString& nativePath,
                                                       std::shared_ptr<const std::string> bytes,
                                                       const struct stat& status, CProfileLines lines);
// Writes the file atomically in its encoding (unless its bytes did not change:
// then the file, and the text kept of it, stay as they are) and keeps the
// encoding written with the path.
bool bWriteProfile(const CString& nativePath, const CGProfileText& text);
// The INI trace of a long job: the texts of the files it lists stay kept,
// beside the budget of the other kept texts, until the trace ends, so that
// each of them is parsed once however many are read in turn (an opening reads
// the design files of all its trusses).
void vTraceProfile(const CString& nativePath);
void vEndProfileTrace();
// Forgets the encodings and texts kept for files (for tests that reuse a path).
void vForgetProfileEncodings();
// How many times the bytes of the file (of every file when empty) were parsed since the start.
unsigned long long nGetProfileParseCount(const CString& nativePath = CString());
// How many times the bytes of the file (of every file when empty) were read from the disk since the start.
unsigned long long nGetProfileReadCount(const CString& nativePath = CString());
// How many times this program wrote an INI file (or forgot the kept texts)
// since the start: texts held beyond the kept ones are stale once it moves.
unsigned long long nGetProfileWriteCount();
// How many texts were made of lines another reader handed over
// (CProfileLines) since the start, without splitting their bytes again.
unsigned long long nGetProfileLinesTaken();
// For tests only: readings take the clock this much later, so that a file
// just written counts as changed long ago (its later changes must then show
// in its size or times).
void vSetProfileClockLead(std::chrono::seconds lead);
