/*
 * Holds the process's one preview runner, empty until set; setting a runner hands back the
 * previous one so the caller can restore it.
 */
#include "app/print_preview.h"

namespace {

FnRunPrintPreview& Runner() {
  static FnRunPrintPreview s_fnRun;
  return s_fnRun;
}

}  // namespace

FnRunPrintPreview SetPrintPreviewRunner(FnRunPrintPreview fnRun) {
  FnRunPrintPreview previous = std::move(Runner());
  Runner() = std::move(fnRun);
  return previous;
}

const FnRunPrintPreview& GetPrintPreviewRunner() { return Runner(); }
bool bHasPrintPreviewRunner() { return static_cast<bool>(Runner()); }
