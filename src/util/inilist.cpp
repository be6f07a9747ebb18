#include "util/inilist.h"

#include <algorithm>

#include <map>
#include <string>
#include <unordered_map>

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
  // One reading of the file: a list of thousands of items must not read it once per item.
  std::vector<std::pair<CString, CString>> values;
  if (!bGetIniValues(section, values, iniFile)) return;
  const CString countKey = name + "_no";
  long nCount = 0;
  for (const auto& [key, value] : values) {
    if (key.CompareNoCase(countKey) == 0) nCount = lTextToLong(value);
  }
  if (nCount <= 0) return;
  // Only keys the section holds can give items: a damaged count cannot make
  // us look for millions of them.
  const CString prefix = name + "_";
  std::map<long long, const CString*> numbered;
  for (const auto& [key, value] : values) {
    const long long n = nItemNumber(key, prefix);
    if (n >= 1 && n <= nCount) numbered.emplace(n, &value);
  }
  for (const auto& [n, pValue] : numbered) {
    if (!pValue->IsEmpty()) items.Add(*pValue);
  }
}

void vWriteStringList(const CString& section, const CString& name, const CStringArray& items, const CString& iniFile) {
  std::vector<std::pair<CString, CString>> values;
  values.reserve(static_cast<size_t>(items.GetSize()) + 1);
  values.emplace_back(name + "_No", CString::Formatted("%d", items.GetSize()));
  for (int i = 0; i < items.GetSize(); ++i) values.emplace_back(CString::Formatted("%s_%d", name, i + 1), items[i]);
  bWriteIniValues(section, values, iniFile);
}

void vCopyIniSection(const CString& section, const CString& sourceIni, const CString& targetIni) {
  std::vector<std::pair<CString, CString>> values;
  if (bGetIniValues(section, values, sourceIni)) bWriteIniValues(section, values, targetIni);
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
  std::vector<std::pair<CString, CString>> values;
  if (!bGetIniValues(section, values, iniFile)) return choices;
  std::unordered_map<std::string, const CString*> byKey;
  for (const auto& [key, value] : values) byKey.emplace(CString(key).MakeLower().str(), &value);
  const auto valueOf = [&byKey](const CString& key) {
    const auto it = byKey.find(CString(key).MakeLower().str());
    return it == byKey.end() ? CString() : *it->second;
  };
  const int n = static_cast<int>(std::clamp<long>(lTextToLong(valueOf("TextNr")), 0, kMaxIniChoices));
  for (int i = 1; i <= n; ++i) {
    const CString text = valueOf(CString::Formatted("Text_%d", i)).Left(78);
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
