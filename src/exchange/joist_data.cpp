#include "exchange/joist_data.h"

#include "exchange/kbi_names.h"
#include "platform/collections.h"
#include "platform/ini.h"
#include "util/stringlist.h"

namespace {

// The fields of a dimension entry: "Dim_1" = ..., height, quality, ..., profile.
constexpr int kHeightField = 2;
constexpr int kQualityField = 3;
constexpr int kProfileField = 6;

}  // namespace

bool bReadJoistData(const CString& sKbiPath, std::map<std::string, CString>& data) {
  data.clear();
  const CString sSection = sKbiName(IDS_KBI_DIMENSION_SECTION);
  const int nCount = nGetIniInt(sSection, sKbiName(IDS_KBI_DIMENSION_COUNT_KEY), 0, sKbiPath);
  const CString sFirst = sGetIniString(sSection, "Dim_1", "", sKbiPath);
  if (nCount <= 0 || sFirst.IsEmpty()) return false;
  CStringArray fields;
  vSplitString(sFirst, ",", fields);
  const auto field = [&](int n) { return fields.GetSize() > n ? fields[n] : CString(); };
  data["height"] = field(kHeightField);
  data["quality"] = field(kQualityField);
  data["profile"] = field(kProfileField);
  return true;
}
