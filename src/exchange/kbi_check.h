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

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/tstring.h"

struct CRKbiLimits {
  size_t nMaxBytes = 8u << 20;  // the INI service reads no more either
  size_t nMaxLine = 8192;
  int nMaxItems = 5000;  // of one numbered list
};

class CRKbiText {
 public:
  // Parses the bytes; false with the reason when they are not a fit file.
  bool bParse(std::string_view bytes, CString& why, const CRKbiLimits& limits = CRKbiLimits());
  // Reads and parses the file; false with the reason.
  bool bLoad(const CString& sPath, CString& why, const CRKbiLimits& limits = CRKbiLimits());

  // The last bLoad found no file.
  bool bMissing() const { return m_bMissing; }

  bool bHasSection(const CString& sSection) const;
  // The value of a key; null when it is missing.
  const std::string* pGet(const CString& sSection, const CString& sKey) const;
  // A count key and its items sKeyPrefix + "1" ... (a missing count counts 0):
  // false with the reason when the count is no whole number, out of range or
  // an item is missing or empty; nCount gets the count.
  bool bCheckList(const CString& sSection, const CString& sCountKey, const CString& sItemPrefix, int& nCount,
                  CString& why, const CRKbiLimits& limits = CRKbiLimits()) const;

 private:
  // Section and key names folded to lower case; only looked up, never walked
  // in order.
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_sections;
  bool m_bMissing = false;
};
