#include "bracing/bracing_data.h"

#include <cstdlib>

#include "platform/ini.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kSection = "Bracing";

int nField(const CStringArray& f, int i) { return std::atoi(f[i]); }
double dField(const CStringArray& f, int i) { return std::atof(f[i]); }

void vSplit(const CString& sLine, CStringArray& f) { vTokenize(sLine, ',', f, TRUE); }

template <class T>
void vReadList(const CString& sPath, const char* pszCount, const char* pszItem, std::vector<T>& out) {
  const int n = nGetIniInt(kSection, pszCount, 0, sPath);
  for (int i = 1; i <= n; ++i) {
    char sz[256] = {0};
    const CString sKey = CString::Formatted(pszItem, i);
    nGetIniString(kSection, sKey, "", sz, sizeof sz, sPath);
    if (!sz[0]) continue;
    T record;
    if (record.bParse(CString(sz))) out.push_back(record);
  }
}

}  // namespace

bool CRWeb::bParse(const CString& sLine) {
  CStringArray f;
  vSplit(sLine, f);
  if (f.GetSize() < 9) return false;
  m_nJoint1 = nField(f, 0);
  m_nJoint2 = nField(f, 1);
  m_nKind = nField(f, 2);
  m_nRestraints = nField(f, 3);
  m_pnt1 = CGPoint(dField(f, 4), 0, dField(f, 5));
  m_pnt2 = CGPoint(dField(f, 6), 0, dField(f, 7));
  m_nDepth = nField(f, 8);
  m_nExtra = f.GetSize() > 9 ? nField(f, 9) : 0;
  return true;
}

bool CRBraceChord::bParse(const CString& sLine) {
  CStringArray f;
  vSplit(sLine, f);
  if (f.GetSize() < 8) return false;
  m_nJoint1 = nField(f, 0);
  m_nJoint2 = nField(f, 1);
  m_nKind = nField(f, 2);
  m_nRestraints = nField(f, 3);
  m_pnt1 = CGPoint(dField(f, 4), 0, dField(f, 5));
  m_pnt2 = CGPoint(dField(f, 6), 0, dField(f, 7));
  return true;
}

bool CRBraceRunner::bParse(const CString& sLine) {
  CStringArray f;
  vSplit(sLine, f);
  if (f.GetSize() < 5) return false;
  m_pnt = CGPoint(dField(f, 0), 0, dField(f, 1));
  m_dThickness = nField(f, 2);
  m_dWidth = nField(f, 3);
  m_dPlaneAngle = nField(f, 4);
  return true;
}

void vReadWebs(const CString& sPath, std::vector<CRWeb>& out) { vReadList(sPath, "NoWebs", "Web_%d", out); }

void vReadBraceChords(const CString& sPath, std::vector<CRBraceChord>& out) {
  vReadList(sPath, "NoChords", "Chord_%d", out);
}

void vReadBraceRunners(const CString& sPath, std::vector<CRBraceRunner>& out) {
  vReadList(sPath, "NoRunners", "Runner_%d", out);
}
