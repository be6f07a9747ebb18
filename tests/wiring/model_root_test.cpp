// The headless composition root installs every service the document and the
// model subsystems need of each other; a service left out is named, and a
// service still marked as waiting fails as soon as its subsystem is in the
// sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "shell/current_doc.h"
#include "util/host.h"
#include "wiring/hooks.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// Whether a line of a source file defines the definition of an arrival:
// "Class::function" or "function" as a function definition starting the
// line (a call is indented, a declaration ends with ';'), or "class Name" as
// the class's own definition.
bool bLineDefines(const std::string& line, const std::string& definition) {
  if (line.empty() || !std::isalpha(static_cast<unsigned char>(line[0]))) return false;
  const size_t nLast = line.find_last_not_of(" \t\r");
  if (nLast == std::string::npos || line[nLast] == ';') return false;
  if (definition.rfind("class ", 0) == 0) {
    if (line.rfind(definition, 0) != 0) return false;
    const size_t nAfter = definition.size();
    return nAfter == line.size() || line[nAfter] == ' ' || line[nAfter] == ':' || line[nAfter] == '{';
  }
  for (size_t n = line.find(definition); n != std::string::npos; n = line.find(definition, n + 1)) {
    // A whole name: not the tail of a longer one, not another class's member.
    const bool bStartsName =
        n == 0 || !(std::isalnum(static_cast<unsigned char>(line[n - 1])) || line[n - 1] == '_' || line[n - 1] == ':');
    size_t nAfter = n + definition.size();
    while (nAfter < line.size() && line[nAfter] == ' ') ++nAfter;
    if (bStartsName && nAfter < line.size() && line[nAfter] == '(') return true;
  }
  return false;
}

// The first source file under src/ that defines it; empty when none does.
std::string DefiningFile(const std::string& definition) {
  const fs::path src = fs::path(TEGVALD_SOURCE_DIR) / "src";
  const bool bClass = definition.rfind("class ", 0) == 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || !(ext == ".cpp" || (bClass && ext == ".h"))) continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (bLineDefines(line, definition)) return entry.path().string();
  }
  return {};
}

const CRServiceState* pFindState(const std::vector<CRServiceState>& states, const std::string& name) {
  const auto it =
      std::find_if(states.begin(), states.end(), [&](const CRServiceState& s) { return s.pszName == name; });
  return it == states.end() ? nullptr : &*it;
}

}  // namespace

TEST(ModelRootTest, InstallsEveryServiceTheModelNeeds) {
  vInstallModel();
  EXPECT_EQ(MissingServices(ModelServiceStates()), std::vector<std::string>{});
  vInstallModel();  // a second start changes nothing
  EXPECT_EQ(MissingServices(ModelServiceStates()), std::vector<std::string>{});
}

TEST(ModelRootTest, AServiceLeftOutIsNamedAndAWaitingOneIsListedWithWhatItWaitsFor) {
  const std::vector<CRServiceState> services = {
      {"present", true, nullptr},
      {"left out", false, nullptr},
      {"not built yet", false, "loads"},
      {"built early", true, "bracing"},
  };
  EXPECT_EQ(MissingServices(services), std::vector<std::string>{"left out"});
  EXPECT_EQ(WaitingServices(services), std::vector<std::string>{"\"not built yet\" waits for loads"});
  EXPECT_EQ(InstalledButAwaited(services), std::vector<std::string>{"built early"});
}

TEST(ModelRootTest, EveryServiceNameIsListedOnce) {
  std::vector<std::string> names;
  for (const CRServiceState& s : ModelServiceStates()) names.emplace_back(s.pszName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ModelRootTest, AScopeMakesItsDocumentCurrent) {
  vInstallModel();
  auto doc = std::make_unique<CVogDoc>();
  const CRCurrentDocScope scope(doc.get());
  EXPECT_EQ(pGetCurrentDoc(), doc.get());
}

// A service the root installs is one the program relies on: the table must
// not still say it waits, or leaving it out later would go unnoticed.
TEST(ModelRootTest, AnInstalledServiceIsNotMarkedAsWaiting) {
  vInstallModel();
  EXPECT_EQ(InstalledButAwaited(ModelServiceStates()), std::vector<std::string>{});
}

// Each waiting service names the definition that brings its subsystem, and
// none of them is in the sources yet: once one is, its service must be
// installed (and its row marked as needed).
TEST(ModelRootTest, NoWaitingServiceWaitsForASubsystemThatIsBuilt) {
  vInstallModel();
  const std::vector<CRServiceState> states = ModelServiceStates();
  const std::vector<CRServiceArrival> arrivals = ServiceArrivals();
  for (const CRServiceArrival& a : arrivals) {
    SCOPED_TRACE(a.pszService);
    const CRServiceState* pState = pFindState(states, a.pszService);
    ASSERT_NE(pState, nullptr) << "an arrival of a service the check does not list";
    if (pState->bInstalled) continue;
    const std::string file = DefiningFile(a.pszDefinition);
    EXPECT_EQ(file, "") << a.pszDefinition << " is built: install " << a.pszService;
  }
  // Every document service that waits says what brings it.
  for (const CRServiceState& s : states) {
    if (s.bInstalled || s.pszAwaits == nullptr || s.pszAwaits == kInstalledByProgram) continue;
    if (std::string(s.pszName).rfind("document <- ", 0) != 0) continue;
    const bool bNamed = std::any_of(arrivals.begin(), arrivals.end(),
                                    [&](const CRServiceArrival& a) { return std::string(a.pszService) == s.pszName; });
    EXPECT_TRUE(bNamed) << s.pszName;
  }
}

// The design exchange's steps that still wait are named at start like the
// waiting services, and none of them waits for a definition that is in the
// sources already: once it is, the step must be written and its row dropped.
TEST(ModelRootTest, NoWaitingExchangeStepWaitsForWhatIsBuilt) {
  const std::vector<CRKbiWaitingStep> steps = KbiWaitingSteps();
  ASSERT_FALSE(steps.empty());
  for (const CRKbiWaitingStep& step : steps) {
    SCOPED_TRACE(step.pszStep);
    EXPECT_NE(std::string(step.pszAwaits), "") << "a waiting step says what it waits for";
    if (step.pszArrival == nullptr) continue;
    EXPECT_EQ(DefiningFile(step.pszArrival), "") << step.pszArrival << " is built: the step can be written";
  }
  // Each waiting step is one line of the start-up report.
  EXPECT_EQ(WaitingExchangeSteps(steps).size(), steps.size());
  EXPECT_EQ(WaitingExchangeSteps({{"loads: a key", "the loads", nullptr}}),
            std::vector<std::string>{"\"loads: a key\" waits for the loads"});
  // A step whose arrival is defined fails the check: the definition finder
  // finds a definition that is there.
  EXPECT_NE(DefiningFile("vExchangeKbi"), "");
}

// A method marked as answering nothing says what it waits for, and what it
// waits for is not in the sources yet: once it is, the method must answer by
// its rule and lose its mark.
TEST(ModelRootTest, NoHollowAnswerWaitsForWhatIsBuilt) {
  vInstallModel();
  for (const CRHollowAnswer& a : HollowAnswers()) {
    SCOPED_TRACE(std::string(a.pszService) + ": " + a.pszMethod);
    EXPECT_NE(std::string(a.pszAwaits), "") << "a hollow answer says what it waits for";
    if (a.pszArrival == nullptr) continue;
    EXPECT_EQ(DefiningFile(a.pszArrival), "") << a.pszArrival << " is built: " << a.pszMethod << " can answer";
  }
  EXPECT_EQ(HollowAnswerLines({{"trusses <- loads", "dDeadLoad", "the load tables", nullptr},
                               {"document <- bracing", "bAny", "the bracing", "vBrace"}}),
            (std::vector<std::string>{"\"document <- bracing: bAny\" answers nothing until the bracing",
                                      "\"trusses <- loads: dDeadLoad\" answers nothing until the load tables"}));
}

TEST(ModelRootTest, ADefinitionIsFoundOnlyWhereItIsDefined) {
  struct Case {
    const char* pszLine;
    const char* pszDefinition;
    bool bDefines;
  };
  const Case cases[] = {
      {"void CRTrussAr::vRefit(CVogDoc* pDoc, int nKind) {", "CRTrussAr::vRefit", true},
      {"void CRTrussAr::vRefit (int nKind)", "CRTrussAr::vRefit", true},
      {"  pTrusses->vRefit(0);", "CRTrussAr::vRefit", false},              // a call
      {"// CRTrussAr::vRefit(kind) refits", "CRTrussAr::vRefit", false},   // a comment
      {"void CRTrussAr::vRefitAll() {", "CRTrussAr::vRefit", false},       // a longer name
      {"void CRTrussAr::vRefit(int nKind);", "CRTrussAr::vRefit", false},  // a declaration
      {"void vRenumberModuleLines(CVogDoc& doc) {", "vRenumberModuleLines", true},
      {"CString CRVogDocServices::sGetCodeName(int nCode) {", "sGetCodeName", false},  // another class's member
      {"CString sGetCodeName(int nCode) {", "sGetCodeName", true},
      {"static void vMySerializeBraces(CArchive& ar) {", "vSerializeBraces", false},
      {"class CRWallDefDlg : public CDialog {", "class CRWallDefDlg", true},
      {"class CRWallDefDlg {", "class CRWallDefDlg", true},
      {"class CRWallDefDlg;", "class CRWallDefDlg", false},  // only named
      {"class CRWallDefDlgPage : public CDialog {", "class CRWallDefDlg", false},
  };
  for (const Case& c : cases) EXPECT_EQ(bLineDefines(c.pszLine, c.pszDefinition), c.bDefines) << c.pszLine;
}
