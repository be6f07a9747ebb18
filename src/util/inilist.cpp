#include "util/inilist.h"

#include <algorithm>

#include <set>
#include <string>

#include "platform/ini.h"
#include "util/stringlist.h"

namespace {

// The key names of a section as the INI reader gives them (each ended by a
// zero, the list by a second zero), with a buffer grown until nothing is cut.
std::string KeyNameList(const CString& section, const CString& iniFile) {
  for (int nSize = 1024;; nSize *= 2) {
    std::string buffer(static_cast<size_t>(nSize), '\0');
    const int n = nGetIniString(section, nullptr, "", buffer.data(), nSize, iniFile);
    // A list that was cut comes back at most nSize - 2 bytes long, less when a
    // character was not split: grow while it could have been cut.
    if (n + 6 < nSize || nSize >= (1 << 26)) {
      buffer.resize(static_cast<size_t>(n < 0 ? 0 : n) + 1);
      buffer.push_back('\0');
      return buffer;
    }
  }
}

// The item number of a key "<name>_<i>" (i written as "%d" writes it), 0 for other keys.
long long nItemNumber(const CString& key, const CString& prefix) {
  if (key.GetLength() <= prefix.GetLength() || key.Left(prefix.GetLength()).CompareNoCase(prefix) != 0) return 0;
  const std::string digits = key.Mid(prefix.GetLength()).str();
  if (digits.size() > 10 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digits);
}

}  // namespace

void vReadStringList(const CString& section, const CString& name, const CString& iniFile, CStringArray& items) {
  const long nCount = lTextToLong(sGetIniString(section, name + "_no", "", iniFile));
  if (nCount <= 0) return;
  // Only keys the section holds can give items, so the numbers are taken from
  // its key names: a damaged count cannot make us ask for millions of keys.
  CStringArray keys;
  vReadIniKeyNames(section, iniFile, keys);
  const CString prefix = name + "_";
  std::set<long long> numbers;
  for (const CString& key : keys) {
    const long long n = nItemNumber(key, prefix);
    if (n >= 1 && n <= nCount) numbers.insert(n);
  }
  for (const long long n : numbers) {
    CString value;
    nGetIniText(section, CString::Formatted("%s_%d", name, static_cast<int>(n)), "", value, iniFile);
    if (!value.IsEmpty()) items.Add(value);
  }
}

void vWriteStringList(const CString& section, const CString& name, const CStringArray& items, const CString& iniFile) {
  bWriteIniString(section, name + "_No", CString::Formatted("%d", items.GetSize()), iniFile);
  for (int i = 0; i < items.GetSize(); ++i) {
    bWriteIniString(section, CString::Formatted("%s_%d", name, i + 1), items[i], iniFile);
  }
}

void vCopyIniSection(const CString& section, const CString& sourceIni, const CString& targetIni) {
  CStringArray keys;
  vReadIniKeyNames(section, sourceIni, keys);
  for (const CString& key : keys) {
    CString value;
    nGetIniText(section, key, "", value, sourceIni);
    bWriteIniString(section, key, value, targetIni);
  }
}

void vReadIniKeyNames(const CString& section, const CString& iniFile, CStringArray& keys) {
  const std::string list = KeyNameList(section, iniFile);
  vAddMultiString(list.c_str(), keys);
}

// A choice list fills a combo box; a damaged "TextNr" of two billion must not
// hang the program reading keys that are not there.
constexpr int kMaxIniChoices = 1000;

std::vector<CRIniChoice> ReadIniChoiceList(const CString& iniFile, const CString& section) {
  std::vector<CRIniChoice> choices;
  const int n = std::min(nGetIniInt(section, "TextNr", 0, iniFile), kMaxIniChoices);
  for (int i = 1; i <= n; ++i) {
    const CString text = sGetIniString(section, CString::Formatted("Text_%d", i), "", iniFile).Left(78);
    CRIniChoice choice;
    const int comma = text.Find(',');
    if (comma < 0) {
      choice.sText = text;
      choice.nData = i;
    } else {
      choice.sText = text.Mid(comma + 1);
      choice.nData = static_cast<int>(lTextToLong(text.Left(comma)));
    }
    choices.push_back(choice);
  }
  return choices;
}
