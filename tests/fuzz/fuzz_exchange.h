// The body of the exchange target: the design program's answers in a truss's exchange file as the exchange
// reads them back: the whole-file check, the result sections' check, and the
// driver's reading and the results taken into a truss of a project. A file
// that the checks refuse must leave the truss exactly as it was; one that they
// take must never give a negative count, a non-finite value or a status the
// file does not hold.
#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/design_result.h"
#include "exchange/kbi_check.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbw_geometry.h"
#include "exchange/load_records.h"
#include "fuzz/fuzz_support.h"
#include "platform/ini.h"
#include "platform/profile.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

// The model must be installed (the target installs it once, a test by its environment).
inline int nFuzzExchange(const uint8_t* data, size_t size) {
  static const std::string folder = ScratchPath("exchange");
  static const bool bFolder = [] {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return !ec;
  }();
  if (!bFolder) return 0;
  const std::string path = folder + "/F1.kbi";
  vForgetProfileEncodings();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  CRKbiText text;
  CString why;
  const bool bFit = text.bParse(bytes, why) && bCheckDesignResults(text, why);
  if (!bWriteScratch(path, data, size)) return 0;

  // The INI service answers alike whether the check handed its lines over
  // (within a read scope, after the check) or it parsed the file itself.
  {
    const CString sPath(path.c_str());
    const auto answers = [&sPath] {
      std::vector<std::string> out;
      char buffer[2048];
      const int n = nGetIniString(nullptr, nullptr, "", buffer, static_cast<int>(sizeof buffer), sPath);
      out.emplace_back(buffer, static_cast<size_t>(n));
      for (const char* section : {"Geo_Kbw", "Result", "Load_Trans", "General", "", "geo_kbw"})
        for (const char* key : {"Member_no", "Member_1", "Status", "Sup_No", "Sup_1", "Plate_no", "Open_1", ""})
          out.push_back(sGetIniString(section, key, "\x01", sPath).str());
      return out;
    };
    const std::vector<std::string> own = answers();
    vForgetProfileEncodings();
    const CIniReadScope read;
    CRKbiText checked;
    CString whyChecked;
    checked.bLoad(sPath, whyChecked);
    if (answers() != own) std::abort();
    vForgetProfileEncodings();
  }

  CVogDoc doc;
  doc.m_pData->m_sProjectDir = CString(folder.c_str());
  CRTruss truss(&doc, CRTrussKind(0, 0));
  truss.iSetMark("F1");
  truss.m_nLadderCount = 7;
  truss.m_dLadderWidth = 600;
  truss.m_nDesignStatus = 9;
  // Load lists the design program has taken over are read back item by item.
  if (auto* pDead = dynamic_cast<CRDeadLoad*>(truss.m_DeadLoad.pGet())) pDead->vSetDefaultForm(false);
  if (auto* pLive = dynamic_cast<CRLiveLoad*>(truss.m_LiveLoad.pGet())) pLive->vSetDefaultForm(false);
  vExchangeKbi(truss, &doc, false, 0, false);
  if (!std::isfinite(truss.m_dLadderWidth) || truss.m_sProdText[0].GetLength() > 79) std::abort();
  if (const auto* pDead = dynamic_cast<const CRDeadLoad*>(truss.m_DeadLoad.pGet()); pDead && pDead->nGetCount() > 100)
    std::abort();
  if (const auto* pLive = dynamic_cast<const CRLiveLoad*>(truss.m_LiveLoad.pGet()); pLive && pLive->nGetCount() > 100)
    std::abort();
  // The sections of wall panels and joists.
  for (const short nMain : {8, 9}) {
    CRTruss special(&doc, CRTrussKind(nMain, 0));
    special.iSetMark("F1");
    vExchangeKbi(special, &doc, false, 0, false);
    if (!std::isfinite(special.m_dHorSpacing[0]) || !std::isfinite(special.m_dHorSpacing[1])) std::abort();
  }

  // The designed outlines and the openings through members.
  {
    std::vector<CRKbwOpening> openings;
    vReadKbwOpenings(CString(path.c_str()), openings);
    if (openings.size() > static_cast<size_t>(CRKbiLimits().nMaxItems)) std::abort();
    CRChordPolygon member;
    for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(3000, 0, 0), CGPoint(3000, 0, 200), CGPoint(0, 0, 200)})
      member.vAddPnt(p);
    for (const CRKbwOpening& o : openings) {
      CRChordPolygon a;
      CRChordPolygon b;
      o.bCutMember(member, a, b);
      o.bContainsPoint(CGPoint(1500, 0, 100));
    }
    std::vector<CGPoint> pnts;
    std::vector<int> ends;
    std::vector<std::unique_ptr<CGPointArray>> outline;
    const int n = nGetGeom(CString(path.c_str()), pnts, ends, outline);
    if (n < 0 || static_cast<size_t>(n) != ends.size() || outline.size() != ends.size()) std::abort();
    truss.m_nOrigin = 1;
    if (!std::isfinite(dGetZref(truss, &doc, CString(path.c_str())))) std::abort();
    for (size_t i = 0; i < ends.size(); ++i)
      if (ends[i] >= static_cast<int>(pnts.size()) || (i > 0 && ends[i] <= ends[i - 1])) std::abort();
  }

  // The exchange above takes the design program's values from the file's code
  // section, and a changed value rightly resets the status; what a refused
  // result file must not touch is the status the truss has now.
  const int nStatusBefore = truss.m_nDesignStatus;
  CRDesignResult result;
  CString whyRead;
  const bool bRead = bReadDesignResults(truss, &doc, result, whyRead);
  if (bRead != bFit) std::abort();
  if (!bRead && truss.m_nDesignStatus != nStatusBefore) std::abort();
  if (bRead && (result.nMembers < 0 || result.nPlates < 0 || result.nSupports < 0 || result.nStatus < 0)) std::abort();
  std::remove(path.c_str());
  return 0;
}
