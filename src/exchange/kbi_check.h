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
  CRKbiText() = default;
  // The index looks into the text's own bytes: it stays where it was made.
  CRKbiText(const CRKbiText&) = delete;
  CRKbiText& operator=(const CRKbiText&) = delete;

  // Parses the bytes; false with the reason when they are not a fit file.
  bool bParse(std::string_view bytes, CString& why, const CRKbiLimits& limits = CRKbiLimits());
  // Reads and parses the file; false with the reason.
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
  // Names compare without regard to case; hashing and comparing fold as
  // they go, so that no name is copied.
  struct CNameHash {
    size_t operator()(std::string_view s) const;
  };
  struct CNameEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  struct CKey {
    size_t nSection;
    std::string_view sName;
  };
  struct CKeyHash {
    size_t operator()(const CKey& k) const { return CNameHash()(k.sName) * 31 + k.nSection; }
  };
  struct CKeyEqual {
    bool operator()(const CKey& a, const CKey& b) const {
      return a.nSection == b.nSection && CNameEqual()(a.sName, b.sName);
    }
  };
  // Splits m_bytes once: the names of the index are views into it.
  bool bParseKept(CString& why, const CRKbiLimits& limits);

  std::string m_bytes;
  // Each section's number; only looked up, never walked in order.
  std::unordered_map<std::string_view, size_t, CNameHash, CNameEqual> m_sections;
  std::unordered_map<CKey, std::string_view, CKeyHash, CKeyEqual> m_values;
  bool m_bMissing = false;
};
