/*
 * Keeps a list of preferred scales, converts it to and from the comma-separated text in the
 * program INI, and searches it for a scale that a checker accepts. The search follows the list's
 * own order, so the order of the text decides which scale wins.
 */
#include "document/auto_scale.h"

#include <cstdlib>

#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "util/format.h"

namespace {
constexpr int kLastCandidate = 100000000;
constexpr int kFallbackScale = 100;
constexpr int kDefaultStep = 50;
}  // namespace

bool MyScaleChecker::bAccepts(int nScale) const {
  // Model millimetres times 10 are tenths, like the paper: 10000 mm at scale 100 and factor 1
  // needs 1000. An exact fit is refused.
  const double x = nScale / m_dFactor;
  return m_dModelWidth * 10.0 / x < m_dPaperWidth && m_dModelHeight * 10.0 / x < m_dPaperHeight;
}

CRAutoScale::CRAutoScale() : m_scales{10, 20, 50, 100, 200} {}

CString CRAutoScale::sGetText() const {
  CString sText;
  for (int nScale : m_scales) {
    if (!sText.IsEmpty()) sText += ",";
    sText += CString::Formatted("%d", nScale);
  }
  return sText;
}

void CRAutoScale::vSetFromText(const CString& sText) {
  // Checked in full before the list is cleared. "10,,0,50" gives 10 and 50.
  for (char c : sText.str())
    if (c != ',' && (c < '0' || c > '9')) return;
  m_scales.clear();
  if (sText.IsEmpty()) return;
  const std::string& s = sText.str();
  size_t nStart = 0;
  for (;;) {
    const size_t nComma = s.find(',', nStart);
    const std::string piece = s.substr(nStart, nComma == std::string::npos ? std::string::npos : nComma - nStart);
    const int nValue = std::atoi(piece.c_str());
    if (nValue != 0) m_scales.push_back(nValue);
    if (nComma == std::string::npos) break;
    nStart = nComma + 1;
  }
}

void CRAutoScale::vIniLoadSave(bool bSave) {
  const CString sIni = sGetProgramIni();
  if (bSave) {
    bWriteIniString("AutoScale", "String", sGetText(), sIni);
    return;
  }
  const CString sText = sGetIniString("AutoScale", "String", sLoadString(IDS_AUTO_SCALE_DEFAULT), sIni);
  vSetFromText(sText.Left(255));
}

int CRAutoScale::nFindScale(const CRAutoScaleChecker& checker) const {
  for (int nScale : m_scales)
    if (checker.bAccepts(nScale)) return nScale;
  const int nLast = m_scales.empty() ? 0 : m_scales.back();
  const int nPrevious = m_scales.size() < 2 ? 0 : *std::next(m_scales.rbegin());
  // 100,200 goes on with 300 and 400. A single 50 steps by 50; an empty or falling list uses the
  // default step.
  int nStep = nLast - nPrevious;
  if (nStep <= 0) nStep = kDefaultStep;
  // The wide counter cannot overflow when a large step is added.
  for (long long n = static_cast<long long>(nLast) + nStep; n < kLastCandidate; n += nStep)
    if (checker.bAccepts(static_cast<int>(n))) return static_cast<int>(n);
  return kFallbackScale;
}
