/*
 * Collects one row per service or record factory, then sorts the rows by two facts: whether it is
 * installed and whether pszAwaits is set. Not installed without pszAwaits counts as missing, not
 * installed with it as waiting, and installed with it as awaited although present; an installed
 * row without it appears in no list. The list functions only build text, while bCheckServices and
 * the vReport functions write it to the log and standard error. The rows are a snapshot, so
 * ModelServiceStates has to run after the installers.
 */
#include "wiring/hooks.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <memory>

#include "document/record_slot.h"
#include "util/log.h"
#include "wiring/document_services.h"
#include "wiring/model_services.h"

namespace {

// Whether the record factory creates that class by itself.
bool bFactoryMakes(const char* pszClassName) {
  // Asks for a real object, which the unique_ptr deletes at once, so a class counts as known only
  // if the factory really returns one.
  return std::unique_ptr<CObject>(CRRecordFactory::pCreate(pszClassName)) != nullptr;
}

template <class T>
void vAppend(std::vector<T>& all, const std::vector<T>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

}  // namespace

const char* const kInstalledByProgram = "the program's root (dialogs and windows)";

std::vector<CRServiceState> ModelServiceStates() {
  // The document's services and links, installed or waiting.
  std::vector<CRServiceState> states = DocumentServiceStates();
  // These rows carry a null pszAwaits, so a factory that creates nothing lands in MissingServices
  // and fails bCheckServices instead of being listed as waiting.
  vAppend(states, {
                      {"record factory CRWallMacroDlg", bFactoryMakes("CRWallMacroDlg"), nullptr},
                      {"record factory CRPlaneMacroDlg", bFactoryMakes("CRPlaneMacroDlg"), nullptr},
                      {"record factory CRPlmData", bFactoryMakes("CRPlmData"), nullptr},
                      {"record factory CRTrussMacroDlg", bFactoryMakes("CRTrussMacroDlg"), nullptr},
                      {"record factory CRMetalWorkData", bFactoryMakes("CRMetalWorkData"), nullptr},
                  });
  // What the model libraries serve the libraries below them.
  vAppend(states, ModelLibraryServiceStates());
  return states;
}

std::vector<CRServiceArrival> ServiceArrivals() { return DocumentServiceArrivals(); }

std::vector<std::string> MissingServices(const std::vector<CRServiceState>& services) {
  std::vector<std::string> missing;
  for (const CRServiceState& s : services)
    if (!s.bInstalled && s.pszAwaits == nullptr) missing.emplace_back(s.pszName);
  return missing;
}

// bCheckServices does not consult this list, so a row still marked after its service was installed
// does not fail the check.
std::vector<std::string> InstalledButAwaited(const std::vector<CRServiceState>& services) {
  std::vector<std::string> names;
  for (const CRServiceState& s : services)
    if (s.bInstalled && s.pszAwaits != nullptr) names.emplace_back(s.pszName);
  return names;
}

std::vector<std::string> WaitingServices(const std::vector<CRServiceState>& services) {
  std::vector<std::string> lines;
  for (const CRServiceState& s : services)
    if (!s.bInstalled && s.pszAwaits != nullptr)
      lines.push_back("\"" + std::string(s.pszName) + "\" waits for " + s.pszAwaits);
  return lines;
}

std::vector<std::string> WaitingExchangeSteps(const std::vector<CRKbiWaitingStep>& steps) {
  std::vector<std::string> lines;
  for (const CRKbiWaitingStep& s : steps)
    lines.push_back("\"" + std::string(s.pszStep) + "\" waits for " + s.pszAwaits);
  return lines;
}

void vReportWaitingSteps() {
  for (const std::string& line : WaitingExchangeSteps(KbiWaitingSteps())) {
    const CString sLine = CString("The design exchange's step ") + line.c_str() + ".";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
}

std::vector<std::string> HollowAnswerLines(const std::vector<CRHollowAnswer>& answers) {
  std::vector<std::string> lines;
  lines.reserve(answers.size());
  for (const CRHollowAnswer& a : answers)
    lines.push_back(std::string("\"") + a.pszService + ": " + a.pszMethod + "\" answers nothing until " + a.pszAwaits);
  // Sorting whole lines keeps a service's methods together and makes the output independent of the
  // order of the answers.
  std::sort(lines.begin(), lines.end());
  return lines;
}

void vReportHollowAnswers() {
  for (const std::string& line : HollowAnswerLines(HollowAnswers())) {
    const CString sLine = CString("The program's service method ") + line.c_str() + ".";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
}

bool bCheckServices(const std::vector<CRServiceState>& services) {
  // At start the program's log has no main frame yet: the lines go to
  // standard error as well.
  for (const std::string& line : WaitingServices(services)) {
    const CString sLine = CString("The program's service ") + line.c_str() + ".";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
  const std::vector<std::string> missing = MissingServices(services);
  for (const std::string& name : missing) {
    const CString sLine = CString("The program's service \"") + name.c_str() + "\" is not installed.";
    vWriteLog(0, sLine);
    std::fprintf(stderr, "%s\n", sLine.c_str());
  }
  // Stands after the loop so that every missing name is written before a debug build stops; with
  // NDEBUG the assert is gone and the caller gets false. One waiting and one missing service give
  // two lines and false.
  assert(missing.empty() && "a service the program needs is not installed (see the log)");
  return missing.empty();
}
