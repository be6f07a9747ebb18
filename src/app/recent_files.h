// The recent-file list of the file menu: eight entries kept in the program
// INI, [Recent File List] "File1" ... "File8", newest first. Its menu texts
// leave out the projects folder and show a project kept in a folder of its
// own name by the folder alone.
#pragma once

#include <vector>

#include "platform/tstring.h"

class CRRecentFileList {
 public:
  CRRecentFileList(const CString& sSection, const CString& sEntryFormat, int nSize);

  void ReadList(const CString& sIni);
  void WriteList(const CString& sIni) const;
  // Puts the path first (an entry of the same path, case ignored, moves up).
  void Add(const CString& sPath);
  void Remove(int nIndex);
  int GetSize() const { return static_cast<int>(m_entries.size()); }
  const CString& operator[](int nIndex) const { return m_entries[static_cast<size_t>(nIndex)]; }

  // The menu text of entry i; false for an empty entry (the list ends there).
  bool bGetDisplayText(int nIndex, const CString& sProjectsFolder, CString& sText) const;
  // The menu items: "&<n> <text>" for every entry whose file exists, numbered
  // without gaps, ampersands of the text doubled; each with the entry's index.
  std::vector<std::pair<CString, int>> MenuItems(const CString& sProjectsFolder) const;

 private:
  CString m_sSection;
  CString m_sEntryFormat;
  int m_nSize;
  std::vector<CString> m_entries;
};
