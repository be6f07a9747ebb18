// The bracing records the design program writes into a design's exchange
// file (section "Bracing"): webs, chord lines and runners, in the design
// program's truss coordinates (x along the truss from the design origin, z
// upward from it, y 0).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

// A web of the design: chevron (kind 1) or raking (kind 2).
struct CRWeb {
  int m_nJoint1 = 0;  // 1-based joint numbers
  int m_nJoint2 = 0;
  int m_nKind = 0;
  int m_nRestraints = 0;
  CGPoint m_pnt1;
  CGPoint m_pnt2;
  int m_nDepth = 0;
  int m_nExtra = 0;
  // At least 9 fields; the tenth is the extra value.
  bool bParse(const CString& sLine);
};

// A chord line: kind 0 rafter, 1 ceiling, 2 restraint line between joints.
struct CRBraceChord {
  int m_nJoint1 = 0;
  int m_nJoint2 = 0;
  int m_nKind = 0;
  int m_nRestraints = 0;
  CGPoint m_pnt1;
  CGPoint m_pnt2;
  // At least 8 fields.
  bool bParse(const CString& sLine);
};

// A runner's place on the truss and its section.
struct CRBraceRunner {
  double m_dPlaneAngle = 0;
  CGPoint m_pnt;
  double m_dWidth = 0;
  double m_dThickness = 0;
  // At least 5 fields: x, z, thickness, width, plane angle.
  bool bParse(const CString& sLine);
};

// Append the records of one file's lists; a missing file, section or key
// gives none, an empty value is skipped, a short line dropped.
void vReadWebs(const CString& sPath, std::vector<CRWeb>& out);
void vReadBraceChords(const CString& sPath, std::vector<CRBraceChord>& out);
void vReadBraceRunners(const CString& sPath, std::vector<CRBraceRunner>& out);

// The records of a group's designs by design name, loaded once per name.
template <class T>
class CRKbiRecords {
 public:
  using Reader = void (*)(const CString&, std::vector<T>&);
  explicit CRKbiRecords(Reader fn) : m_fnRead(fn) {}
  // Reloads the name from the path: its list emptied, then filled again.
  std::vector<T>& rLoad(const CString& sName, const CString& sPath) {
    std::vector<T>& list = m_map[sName];
    list.clear();
    m_fnRead(sPath, list);
    return list;
  }
  // The name's list, read from the path pathOf() gives the first time the
  // name is asked for.
  template <class PathOf>
  const std::vector<T>& rGetOrLoad(const CString& sName, PathOf pathOf) {
    auto it = m_map.find(sName);
    return it != m_map.end() ? it->second : rLoad(sName, pathOf());
  }
  const std::vector<T>* pFind(const CString& sName) const {
    auto it = m_map.find(sName);
    return it == m_map.end() ? nullptr : &it->second;
  }

 private:
  Reader m_fnRead;
  std::map<CString, std::vector<T>> m_map;
};
