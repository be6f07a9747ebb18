// What the preference-sheet tests share: a page of a sheet by its class, the
// project as its file holds it, and the lines the platform layer tells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/qt/property_sheet.h"
#include "platform/reports.h"

namespace preftest {

// The sheet's page of class T, made active; a failure when there is none.
template <class T>
T* PageOf(CDialog& dlg) {
  auto& sheet = static_cast<CPropertySheet&>(dlg);
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    if (auto* p = dynamic_cast<T*>(sheet.GetPage(i))) {
      sheet.SetActivePage(i);
      return p;
    }
  ADD_FAILURE() << "no such page";
  return nullptr;
}

// The project as its file holds it.
inline std::vector<BYTE> ProjectBytes(CVogDoc& doc) {
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

// The lines the platform layer tells.
class CToldLines final : public CGPlatformReports {
 public:
  void vReport(const CString& sLine) override { m_lines.push_back(sLine.str()); }
  std::vector<std::string> m_lines;
};

}  // namespace preftest
