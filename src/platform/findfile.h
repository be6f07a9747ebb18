// Walking the entries of one folder that match a mask.
//
// A mask is a folder, a separator and a name pattern: "c:\p\*.vgp" (stored
// form) or "/p/*.vgp" (native form). The pattern knows "*" (any run of
// characters) and "?" (one character); "*.*" matches every name, with or
// without a point. Names match without regard to case, extensions included,
// because peers' files come as "GENERAL.KBI" as well as "general.kbi".
//
// The entries are taken when the search starts and offered in name order
// (without regard to case), so a walk does not depend on the order the file
// system keeps; entries created during the walk are not seen.
#pragma once

#include <vector>

#include "platform/tstring.h"

// Whether the name matches the pattern ("*", "?"), case ignored.
bool bMatchMask(const CString& name, const CString& pattern);

class CGFindFile {
 public:
  CGFindFile();
  // Starts the search at once but records no folder: full paths come back as
  // the separator and the name, for the caller to join to its own folder.
  explicit CGFindFile(const CString& mask);
  virtual ~CGFindFile();
  CGFindFile(const CGFindFile&) = delete;
  CGFindFile& operator=(const CGFindFile&) = delete;

  // Closes a running search, records the mask's folder part and starts anew;
  // true when an entry was found.
  bool bOpen(const CString& mask);
  // The next entry that is not skipped; the full path is the folder part, the
  // mask's separator ("\" for stored masks, "/" for native ones) and the name.
  bool bFindNext(CString& name, CString* pFullPath = nullptr);
  // True while an entry waits to be offered.
  bool bIsOpen() const { return m_bOpen; }
  // Takes effect from the next entry considered.
  void vSetFilesOnly(bool bFilesOnly) { m_bFilesOnly = bFilesOnly; }
  bool bIsDotEntry() const;

 protected:
  struct CGFindData {
    CString sName;
    bool bDirectory = false;
  };

  virtual bool bSkipEntry() const;
  // The entry that will be offered next; only while the search is open.
  const CGFindData& Waiting() const { return m_entries[m_nNext]; }

 private:
  bool bStart(const CString& mask);
  void vClose();
  bool bAdvance();  // false (and closed) when no entry is left

  std::vector<CGFindData> m_entries;
  size_t m_nNext = 0;
  bool m_bOpen = false;
  CString m_sFolder;
  char m_cSeparator = '\\';
  bool m_bFilesOnly = true;
};

// The same walk offering only sub-folders.
class CGFindDir : public CGFindFile {
 public:
  CGFindDir() = default;
  explicit CGFindDir(const CString& mask) : CGFindFile(mask) {}

 protected:
  bool bSkipEntry() const override;
};

// True when the folder holds no entry but "." and ".." (also when it does not exist).
bool bIsFolderEmpty(const CString& folder);
