// The headless composition root installs every hook the document and the model
// subsystems need of each other; a hook left out is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "util/host.h"
#include "wiring/hooks.h"
#include "wiring/install_model.h"

TEST(ModelRootTest, InstallsEveryHookTheModelNeeds) {
  vInstallModel();
  EXPECT_EQ(MissingHooks(ModelHookStates()), std::vector<std::string>{});
  vInstallModel();  // a second start changes nothing
  EXPECT_EQ(MissingHooks(ModelHookStates()), std::vector<std::string>{});
}

TEST(ModelRootTest, AHookLeftOutIsNamedAndAnAwaitedOneIsNot) {
  const std::vector<CRHookState> hooks = {
      {"present", true, nullptr},
      {"left out", false, nullptr},
      {"not built yet", false, "loads"},
  };
  EXPECT_EQ(MissingHooks(hooks), std::vector<std::string>{"left out"});
}

TEST(ModelRootTest, EveryHookNameIsListedOnce) {
  std::vector<std::string> names;
  for (const CRHookState& h : ModelHookStates()) names.emplace_back(h.pszName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ModelRootTest, TheCurrentDocumentIsTheSameOnEveryRoute) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  const CRCurrentDocScope scope(doc.get());
  EXPECT_EQ(pGetCurrentDoc(), doc.get());
  EXPECT_EQ(pGetLinkedDoc(), doc.get());
  EXPECT_EQ(DocServices().pGetCurrentDoc(), doc.get());
}

// A hook the root installs is one the program relies on: the table must not
// still say it waits, or leaving it out later would go unnoticed.
TEST(ModelRootTest, AnInstalledHookIsNotMarkedAsWaiting) {
  vInstallModel();
  EXPECT_EQ(InstalledButAwaited(ModelHookStates()), std::vector<std::string>{});
}
