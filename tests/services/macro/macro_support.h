// What the macro tests share: the model installed as the program installs it,
// documents to run on, and runs of a text or a file.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/obarray.h"
#include "platform/messages.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_truss.h"
#include "support/temp_folder.h"
#include "util/log.h"
#include "wiring/install_model.h"

namespace macro_test {

class ModelEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { vInstallModel(); }
};

// What one run of a text created, owned until the test ends.
struct CRRun {
  explicit CRRun(CVogDoc& doc) : reader(doc) {}
  ~CRRun() { vDeleteRunObjects(objects); }
  CRMacroReader reader;
  CObArray objects;
  CRTrussMacroParserAr parsers;

  // The created objects of a class, in output order.
  template <class T>
  std::vector<T*> Of() const {
    std::vector<T*> found;
    for (CObject* o : objects)
      if (auto* p = dynamic_cast<T*>(o)) found.push_back(p);
    return found;
  }
  bool bFailed() const { return reader.bFailed(); }
  int nErrorLine() const { return reader.GetError().nLine; }
  std::string Reason() const { return reader.GetError().sReason.str(); }
  // The lines skipped or repaired, "<line>: <reason>" each.
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const CRMacroError& e : reader.GetLineNotes())
      notes.push_back(std::to_string(e.nLine) + ": " + e.sReason.str());
    return notes;
  }
};

// Runs the lines (joined by line feeds) on the document.
inline std::unique_ptr<CRRun> RunLines(CVogDoc& doc, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& s : lines) text += s + "\n";
  auto run = std::make_unique<CRRun>(doc);
  run->reader.vRunText(text, "test.vgt", run->objects, run->parsers);
  return run;
}

// A project to run on: the model's defaults, its own scripted message answers.
// The chord depths last from run to run in the program: each test starts and
// leaves them at 0, so no test sees another's.
class MacroTest : public ::testing::Test {
 protected:
  MacroTest() {
    m_messages.vClear();
    CRMacroReader::s_nTCDepth = 0;
    CRMacroReader::s_nBCDepth = 0;
  }
  ~MacroTest() override {
    CRMacroReader::s_nTCDepth = 0;
    CRMacroReader::s_nBCDepth = 0;
  }
  CVogDoc doc;
  CRScriptedMessages m_messages;
};

}  // namespace macro_test
