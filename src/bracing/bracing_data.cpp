/*
 * Turns the comma-separated lines of an ini file's lists into web, chord and runner records. The
 * public readers pass a count key and an item key pattern to one shared template, which checks the
 * announced count, walks the items and lets the record's own bParse decide whether a line is kept.
 * Kept records are appended in the order read, so a caller that reloads a file has to empty its
 * vector first.
 */
#include "bracing/bracing_data.h"

#include <cstdlib>

#include "exchange/kbi_check.h"
#include "platform/ini.h"
#include "util/log.h"
#include "util/stringlist.h"

namespace {

constexpr const char* kSection = "Bracing";

// Text that is no number reads as 0, so the parsers below check how many fields a line has, not
// what they hold.
int nField(const CStringArray& f, int i) { return std::atoi(f[i]); }
double dField(const CStringArray& f, int i) { return std::atof(f[i]); }

void vSplit(const CString& sLine, CStringArray& f) { vTokenize(sLine, ',', f, TRUE); }

// A count beyond what a design file can hold names a damaged file: its list
// is not read, rather than asking for millions of keys.
bool bCountFits(const CString& sPath, const char* pszCount) {
  const int n = nGetIniInt(kSection, pszCount, 0, sPath);
  // A missing count key reads as 0 and passes, which leaves the list empty without a log entry.
  if (n <= CRKbiLimits().nMaxItems) return true;
  vWriteLog(kLogLevelHigh,
            CString::Formatted("The bracing list %s of %s is not read: it announces %d items.", pszCount, sPath, n));
  return false;
}

template <class T>
void vReadList(const CString& sPath, const char* pszCount, const char* pszItem, std::vector<T>& out) {
  if (!bCountFits(sPath, pszCount)) return;
  vForEachIniListValue(kSection, pszCount, pszItem, sPath, [&out](const CString& sValue) {
    T record;
    if (record.bParse(sValue)) out.push_back(record);
  });
}

// The fields a web and a chord line share: both joints, kind, restraints and
// the two points in the truss's plane.
template <class T>
void vTakeJointLine(const CStringArray& f, T& r) {
  // The caller has checked for 8 fields. "3,5,1,0,0,0,1200,900" gives joints 3 and 5, kind 1, no
  // restraints and the points (0, 0, 0) and (1200, 0, 900).
  r.m_nJoint1 = nField(f, 0);
  r.m_nJoint2 = nField(f, 1);
  r.m_nKind = nField(f, 2);
  r.m_nRestraints = nField(f, 3);
  r.m_pnt1 = CGPoint(dField(f, 4), 0, dField(f, 5));
  r.m_pnt2 = CGPoint(dField(f, 6), 0, dField(f, 7));
}

}  // namespace

bool CRWeb::bParse(const CString& sLine) {
  CStringArray f;
  vSplit(sLine, f);
  if (f.GetSize() < 9) return false;
  vTakeJointLine(f, *this);
  m_nDepth = nField(f, 8);
  m_nExtra = f.GetSize() > 9 ? nField(f, 9) : 0;
  return true;
}

bool CRBraceChord::bParse(const CString& sLine) {
  CStringArray f;
  vSplit(sLine, f);
  if (f.GetSize() < 8) return false;
  vTakeJointLine(f, *this);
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
