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

class CDC;
class CRDrawContext;
class CRTruss;
class CVogDoc;
class CRMetalWork;

using CRMetalWorkList = std::vector<std::unique_ptr<CRMetalWork>>;

// A plain object owned by its design name's list; an object so that a
// truss's plan can hold its marks as items (dragging and picking them).
class CRMetalWork : public CObject {
 public:
  ~CRMetalWork() override = default;

  // The marks drawn beside the truss (nothing for a strap), only when the
  // view kind shows the work and, for supports, the position check passes.
  virtual void vDraw(CDC* pDC, CRDrawContext& ctx, const CRTruss& truss, const CRMetalWorkList& list) const;
  // Whether the work belongs where it is on this truss: loads always, straps
  // never; supports away from load-transfer junctions and not covered by a
  // masonry support of the list; masonry supports over a wall.
  virtual bool bCheckPosition(const CRTruss& truss, const CRMetalWorkList& list) const;
  // The plan point of a mark without the dragged offset: nPiece -1 for a
  // load, 0 or 1 for the two sides of a support.
  virtual CGPoint pntGetMarkPos(const CRTruss& truss, int nPiece) const;
  // The nearest mark (offset included) at most dDist from the point; lowers
  // dDist and gives the piece.
  virtual bool bFindNearest(const CRTruss& truss, const CGPoint& pnt, double& dDist, int& nPiece) const;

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
  // Classes 1, 3 and 6 are shown only when the project's switch for them is on.
  bool bClassShown(const CVogDoc& doc) const;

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
  void vDraw(CDC* pDC, CRDrawContext& ctx, const CRTruss& truss, const CRMetalWorkList& list) const override;
  bool bCheckPosition(const CRTruss& truss, const CRMetalWorkList& list) const override;
  CGPoint pntGetMarkPos(const CRTruss& truss, int nPiece) const override;
  bool bFindNearest(const CRTruss& truss, const CGPoint& pnt, double& dDist, int& nPiece) const override;
  double dWidth = 0;
};

class CRMetalMasonry : public CRMetalSupport {
 public:
  bool bCheckPosition(const CRTruss& truss, const CRMetalWorkList& list) const override;
  bool bIsMasonry() const override { return true; }
};

// Counted over the walls, never drawn.
class CRWallStrap : public CRMetalWork {
 public:
  void vDraw(CDC*, CRDrawContext&, const CRTruss&, const CRMetalWorkList&) const override {}
  bool bCheckPosition(const CRTruss&, const CRMetalWorkList&) const override { return false; }
  CGPoint pntGetMarkPos(const CRTruss&, int) const override { return CGPoint(); }
  bool bFindNearest(const CRTruss&, const CGPoint&, double&, int&) const override { return false; }
};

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
  // The list read again from a design file (emptied when the file holds none).
  CRMetalWorkList& Reload(const CString& sDesignName, const CString& sKbiPath);
  int nGetCount() const { return static_cast<int>(m_byName.size()); }
  // Every design name with its list, in name order.
  const std::map<std::string, CRMetalWorkList>& GetAll() const { return m_byName; }

 private:
  std::map<std::string, CRMetalWorkList> m_byName;
};

// Whether a wall of the project carries the segment: both ends lie on one edge
// of the wall's outline, within 0.5 in plan.
bool bWallCarriesSegment(CVogDoc& doc, const CGPoint& a, const CGPoint& b);
// The metal work of a truss's design name, drawn into the plan.
void vDrawTrussMetalWork(CVogDoc& doc, CDC* pDC, CRDrawContext& ctx, const CRTruss& truss);
