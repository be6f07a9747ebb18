#include "exchange/design_result.h"

#include <cerrno>
#include <cstdlib>

#include "exchange/kbi_check.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_read.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "util/log.h"

namespace {
// The largest design status a result file may carry; a larger one marks a
// damaged file.
constexpr int kMaxDesignStatus = 32000;
}  // namespace

bool bCheckDesignResults(const CRKbiText& text, CString& why) {
  if (const std::string_view* pStatus = text.pGet(sKbiResultSection(), sKbiStatusKey()); pStatus && !pStatus->empty()) {
    int n = 0;
    if (!bParseKbiInt(CString(*pStatus), n) || n < 0 || n > kMaxDesignStatus) {
      why = CString::Formatted("the design status \"%s\" is no whole number from 0 on", CString(*pStatus).Left(40));
      return false;
    }
  }
  const CString sDesigned = sKbiTrussSection();
  // The lists' item keys without the number 1 (each key made once).
  const CString sMember1 = sKbiMemberKey(1);
  const CString sPlate1 = sKbiPlateKey(1);
  const CString sMemberPrefix = sMember1.Left(sMember1.GetLength() - 1);
  const CString sPlatePrefix = sPlate1.Left(sPlate1.GetLength() - 1);
  int nCount = 0;
  return text.bCheckList(sDesigned, sKbiMemberCountKey(), sMemberPrefix, nCount, why) &&
         text.bCheckList(sDesigned, sKbiCheckKey(), sPlatePrefix, nCount, why) &&
         text.bCheckList("Load_Trans", "Sup_No", "Sup_", nCount, why);
}

bool bReadDesignResults(CRTruss& truss, CVogDoc* pDoc, CRDesignResult& result, CString& why) {
  const CString sPath = truss.sGetKbiPath(pDoc);
  CRKbiText text;
  // The readers of the truss take the file, and each other they read, from
  // the disk once: the check's bytes are handed over to them.
  const CRKbiReadScope read(sPath);
  if (sPath.IsEmpty()) {
    why = "the truss has no exchange file (no project folder or design name)";
  } else if (text.bLoad(sPath, why) && bCheckDesignResults(text, why)) {
    truss.iReadDesignStatus(pDoc);
    truss.vDeleteMembers();
    result.nStatus = truss.m_nDesignStatus;
    result.nMembers = truss.iReadMembers(pDoc, sPath);
    result.nPlates = truss.iReadPlates(sPath);
    truss.m_bSupportsRead = false;
    result.nSupports = static_cast<int>(truss.GetSupportResults(pDoc).size());
    return true;
  }
  vWriteLog(kLogLevelHigh, CString::Formatted("The design results of truss %s are not read from %s: %s.",
                                              truss.sGetDesignName(), sPath, why));
  return false;
}

bool bReadBackDesign(CRTruss& truss, CVogDoc* pDoc, int nParts, CRDesignResult& result, CString& why) {
  const CIniReadScope read;
  vExchangeKbi(truss, pDoc, false, nParts, false);
  return bReadDesignResults(truss, pDoc, result, why);
}
