// CGLocale: items of the locale changed for the length of a job (an export
// that must write numbers with a decimal point whatever the user's settings
// say), each put back when the object goes.
//
// The change is made for the calling thread only (its own locale object):
// other programs and other threads of this one never see it, and the user's
// settings are never touched. The one item that can be changed is the
// decimal separator, and only to "." (the C locale's numbers); any other item
// or text reads as not available and is left untouched.
#pragma once

#include <locale.h>

#include <map>

#include "platform/tstring.h"

// The item numbers the callers pass.
inline constexpr unsigned kLocaleDecimalSeparator = 14;
// The user's default locale, which the callers pass.
inline constexpr unsigned kLocaleUserDefault = 1024;

class CGLocale {
 public:
  explicit CGLocale(unsigned nLocale = kLocaleUserDefault);
  CGLocale(const CGLocale&) = delete;
  CGLocale& operator=(const CGLocale&) = delete;
  virtual ~CGLocale();

  // Changes the item; the text before the first change is remembered.
  void vSetInfo(unsigned nItem, const CString& sText);
  // The item's current text for this thread ("" when it cannot be read).
  static CString sGetInfo(unsigned nItem);

 private:
  std::map<unsigned, CString> m_mapSaved;
  locale_t m_previous = nullptr;  // the thread's locale before the first change
  locale_t m_own = nullptr;       // ours while a change is in force
};
