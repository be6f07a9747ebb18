// The header of a design-program project file (".kbp") as the import reads
// it for its design code: any bytes give a code or a refusal with -1, never
// a crash or a read beyond the header.
#include <cstdlib>
#include <string>

#include "document/doc_services.h"
#include "fuzz/fuzz_support.h"
#include "marks/kbp_import.h"
#include "platform/service.h"

namespace {

// Two-letter names as the design codes give them, so the reader's last step runs too.
class CFuzzCodes : public CRDocDesignCodeServices {
 public:
  CString sGetCodeName(int) override { return CString(); }
  CString sGetCodeFilePath(const CVogDoc&) override { return CString(); }
  int nCodeFromName(const CString& s) override { return s == "GB" ? 102 : s == "NS" ? 2 : -1; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = ScratchPath("design.kbp");
  static CFuzzCodes codes;
  static const TRServiceScope<CRDocDesignCodeServices> scope(&codes);
  if (!bWriteScratch(path, data, size)) return 0;
  int nCode = 0;
  const bool bFound = bReadKbpDesignCode(CString(path.c_str()), nCode);
  if (bFound ? (nCode != 2 && nCode != 102) : nCode != -1) std::abort();
  return 0;
}
