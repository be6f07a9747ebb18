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
// The file functions read a whole file and write it back atomically; nothing
// is kept between calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tstring.h"

class CGProfileText {
 public:
  CGProfileText() = default;
  // UTF-8 text (a leading byte-order mark is kept aside and written back).
  explicit CGProfileText(std::string_view utf8);

  // Reading. Each answers false when the section (or the key) is missing.
  bool bGetValue(const CString& section, const CString& key, CString& value) const;
  std::vector<CString> SectionNames() const;  // each name once, in file order
  bool bGetKeyNames(const CString& section, std::vector<CString>& keys) const;
  // The "key=value" lines of the section, values as they stand.
  bool bGetSectionLines(const CString& section, std::vector<CString>& lines) const;

  // Editing. Names and values that would break the file's structure (a line
  // end anywhere, "]" in a section name, "=" in a key, a key beginning with
  // "[" or ";") are refused with false and change nothing.
  bool bSetValue(const CString& section, const CString& key, const CString& value);
  // True when the key (or the section) was there and is gone.
  bool bDeleteKey(const CString& section, const CString& key);
  bool bDeleteSection(const CString& section);
  // The section's lines become `lines` (created at the end when missing).
  bool bReplaceSection(const CString& section, const std::vector<CString>& lines);

  // The file's bytes. A file that was read in code page 1252 is written back in
  // it (peers read it so), unless a character has no 1252 form: then in UTF-8.
  std::string Text() const;
  void vSetCp1252(bool bCp1252) { m_bCp1252 = bCp1252; }

 private:
  struct Range {
    int header = -1;  // line of the header
    int end = -1;     // one past the section's last line
  };
  Range FindSection(const CString& section) const;
  int FindKey(const Range& r, const CString& key) const;
  void vAppendSection(const CString& section);

  std::vector<std::string> m_lines;
  std::string m_eol = "\r\n";  // new files use the line end that the peers' INI files have
  bool m_bBom = false;
  bool m_bCp1252 = false;
};

// Reads the file (decoded as UTF-8 when valid, else as code page 1252); false
// when it does not exist or cannot be read.
bool bReadProfile(const CString& nativePath, CGProfileText& text);
// Writes the file atomically as UTF-8 (unless its bytes did not change).
bool bWriteProfile(const CString& nativePath, const CGProfileText& text);
