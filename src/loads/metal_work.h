// Metal work the design program specifies for a truss: hangers, metal and
// masonry supports and wall straps, read from the truss's design file and
// kept per design name (CRMetalWorkData); and the strongback positions of a
// metal-web joist (CRStrongbackData).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "geometry/point.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "truss/strongback_data.h"

class CRMetalWork {
 public:
  virtual ~CRMetalWork() = default;

  // Hanger line: id, count, name, position, level, and an optional view flag.
  bool bParseLoad(const CString& sText);
  // Support: "SupMR" id, count, name, optional view flag; "Sup" line with
  // position, level and width as its second to fourth fields.
  bool bParseSupport(const CString& sText, const CString& sSupport);
  // Masonry: "SupMM" id, name, optional view flag (count 1); the "Sup" line.
  bool bParseMasonry(const CString& sText, const CString& sSupport);
  virtual bool bIsMasonry() const { return false; }
  // The display rule of the view flag for display setting 37.
  bool bShownIn(int nSetting37) const;
  // The metal-work class: the catalogue number's thousands.
  int nGetClass() const { return nId / 1000; }

  CString sName;
  int nId = 0;
  int nCount = 0;
  double dPos = 0;
  double dLevel = 0;
  unsigned nShowIn = 3;  // 1 first view kind, 2 second, 3 both

 protected:
  bool bParsePosition(const CString& sSupport);
};

class CRMetalLoad : public CRMetalWork {};

class CRMetalSupport : public CRMetalWork {
 public:
  double dWidth = 0;
};

class CRMetalMasonry : public CRMetalSupport {
 public:
  bool bIsMasonry() const override { return true; }
};

class CRWallStrap : public CRMetalWork {};

using CRMetalWorkList = std::vector<std::unique_ptr<CRMetalWork>>;

// Reads all metal work of one design file (section "Load_Trans") into the list.
void vReadMetalWork(const CString& sPath, CRMetalWorkList& list);
// The catalogue entry of a metal-work id in the design program's settings
// file (section "MetalWork"): its name and its load.
CString sGetCatalogueText(const CString& sSettingsFile, int nId);
double dGetCatalogueLoad(const CString& sSettingsFile, int nId);

// The project's metal work per design name.
class CRMetalWorkData : public CObject {
 public:
  // The design name's list, or null.
  CRMetalWorkList* pFind(const CString& sDesignName);
  CRMetalWorkList& GetOrAdd(const CString& sDesignName);
  void vRemove(const CString& sDesignName);
  void vRemoveAll() { m_byName.clear(); }
  int nGetCount() const { return static_cast<int>(m_byName.size()); }

 private:
  std::map<std::string, CRMetalWorkList> m_byName;
};
