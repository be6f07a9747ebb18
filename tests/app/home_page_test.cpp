// The home page command hands its web address to the desktop's browser, and
// says so, naming the address, when no browser takes it (the test platform
// has none).
#include <gtest/gtest.h>

#include "app/mainfrm.h"
#include "app_fixture.h"
#include "model/command_ids.h"
#include "platform/messages.h"

namespace {

using HomePageTest = apptest::SampleProgramTest;

TEST_F(HomePageTest, WithoutABrowserTheUserIsToldTheAddress) {
  CRScriptedMessages messages;
  for (UINT nID : {UINT(ID_HOME_PAGE), UINT(ID_HOME_PAGE_2), UINT(ID_HOME_PAGE_3)}) {
    SCOPED_TRACE(nID);
    messages.vClear();
    ASSERT_TRUE(m_pFrame->GetCommandState(nID).bEnabled);
    m_pFrame->vOnCommand(nID);
    ASSERT_EQ(messages.Records().size(), 1u);
    EXPECT_NE(messages.Records()[0].sText.Find("https://"), -1) << messages.Records()[0].sText.str();
  }
}

}  // namespace
