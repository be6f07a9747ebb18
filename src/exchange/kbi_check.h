// The check that an exchange file written by the design program is fit to be
// read back, before anything of it reaches a truss. The file comes from
// another program and may be missing, cut short, binary or hostile: then the
// reader leaves the truss as it was and logs the reason given here.
//
// A fit file is text (no zero or other control bytes but tab, carriage
// return and line end), not too big, has no overlong line, names no section
// twice and no key twice within a section (without regard to case: the INI
// service would take only one of them, and which one is not the design
// program's choice), and each numbered list it announces is complete: a count
// in range with every item from 1 to the count present and not empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/tstring.h"

struct CRKbiLimits {
  size_t nMaxBytes = 8u << 20;  // the INI service reads no more either
  size_t nMaxLine = 8192;
  int nMaxItems = 5000;  // of one numbered list
};

class CRKbiText {
 public:
  CRKbiText() = default;
  // The index looks into the text's own bytes: it stays where it was made.
  CRKbiText(const CRKbiText&) = delete;
  CRKbiText& operator=(const CRKbiText&) = delete;

  // Parses the bytes; false with the reason when they are not a fit file.
  bool bParse(std::string_view bytes, CString& why, const CRKbiLimits& limits = CRKbiLimits());
  // Reads and parses the file; false with the reason. Within an INI read
  // scope the bytes are handed over to it (platform/ini.h), and a file it
  // holds bytes of is not read again: the INI readers of the same operation
  // take the file from these bytes.
  bool bLoad(const CString& sPath, CString& why, const CRKbiLimits& limits = CRKbiLimits());

  // The last bLoad found no file.
  bool bMissing() const { return m_bMissing; }

  bool bHasSection(const CString& sSection) const;
  // The value of a key (a view into the text's bytes); null when it is missing.
  const std::string_view* pGet(const CString& sSection, const CString& sKey) const;
  // A count key and its items sKeyPrefix + "1" ... (a missing count counts 0):
  // false with the reason when the count is no whole number, out of range or
  // an item is missing or empty; nCount gets the count.
  bool bCheckList(const CString& sSection, const CString& sCountKey, const CString& sItemPrefix, int& nCount,
                  CString& why, const CRKbiLimits& limits = CRKbiLimits()) const;

 private:
  // The index of one file's bytes, shared by the texts of them: names
  // compare without regard to case, hashing and comparing fold as they go,
  // so that no name is copied; both tables are open-addressing slots holding
  // a number plus one (zero is free), kept at most half full, so a look-up
  // allocates nothing and a key costs no node of its own.
  struct CIndex;
  // Parses the bytes (the index of bytes an INI read scope holds is made
  // once for the operation); false with the reason.
  bool bIndex(std::shared_ptr<const std::string> pBytes, bool bHeld, CString& why, const CRKbiLimits& limits);
  // Hands the index over to the INI read scope holding the bytes as its
  // table of their lines, when both read the file alike.
  void vHandLines(const CString& sPath, const std::shared_ptr<const std::string>& pBytes) const;

  std::shared_ptr<const CIndex> m_pIndex;
  bool m_bMissing = false;
};
