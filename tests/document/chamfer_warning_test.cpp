// The once-only chamfer warning: shown while its setting is 0, and switched
// off for good when the user ticks "do not show again".
#include <gtest/gtest.h>

#include <vector>

#include "document/doc_shell.h"
#include "document/setting_warnings.h"
#include "document/vogdoc.h"
#include "platform/service.h"
#include "support/doc_service_doubles.h"

namespace {

TEST(ChamferWarningOnce, ShownUntilTheUserAsksForSilenceAndNeverWithTheSettingSet) {
  CVogDoc doc;
  docdoubles::CWarningShell shell;
  const TRServiceScope<CRDocShellServices> scope(&shell);
  constexpr int kSetting = 123;
  doc.vSetCommonShort(kSetting, 0);
  vShowChamferWarningOnce(doc, kSetting, "H1");
  vShowChamferWarningOnce(doc, kSetting, "H2");
  EXPECT_EQ(shell.m_shown, (std::vector<CString>{"H1", "H2"}));
  EXPECT_EQ(doc.nGetCommonShort(kSetting), 0);
  shell.m_bSilence = true;
  vShowChamferWarningOnce(doc, kSetting, "H3");
  EXPECT_EQ(doc.nGetCommonShort(kSetting), 1);
  vShowChamferWarningOnce(doc, kSetting, "H4");
  EXPECT_EQ(shell.m_shown.size(), 3u) << "the setting is 1 now";
  doc.vSetCommonShort(kSetting, 2);
  vShowChamferWarningOnce(doc, kSetting, "H5");
  EXPECT_EQ(shell.m_shown.size(), 3u) << "any value but 0 keeps it quiet";
}

}  // namespace
