// The body of the macro-file fuzz target: any text (or bytes that are none)
// runs on a new project as the program runs a macro, in a transaction. A run
// that stops on an error must leave the project as empty as it was; one that
// succeeds places what it made. Never a crash or a leak.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "fuzz/fuzz_support.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "services/macro/macro_reader.h"
#include "services/macro/macro_run.h"
#include "services/macro/macro_truss.h"
#include "wiring/install_model.h"

inline int nFuzzMacro(const uint8_t* data, size_t size) {
  vQuietMessages();
  static const bool bInstalled = (vInstallModel(), true);
  (void)bInstalled;
  CVogDoc doc;
  const int nLayers = doc.pGetLayers() ? doc.pGetLayers()->nGetCount() : 0;
  CObArray objects;
  CRTrussMacroParserAr parsers;
  CRMacroTransaction transaction(doc);
  CRMacroReader reader(doc);
  reader.vRunText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.vgt", objects, parsers);
  if (reader.bFailed()) {
    transaction.vRollBack(objects, parsers);
    // The way back: nothing of the run may stay.
    if (!doc.bIsEmpty() || (doc.pGetLayers() && doc.pGetLayers()->nGetCount() != nLayers)) std::abort();
  } else {
    nPlaceImportedObjects(doc, objects, parsers);
    transaction.vCommit();
  }
  CRMacroReader::s_nTCDepth = 0;
  CRMacroReader::s_nBCDepth = 0;
  return 0;
}
