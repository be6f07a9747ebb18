// Helpers of the drawing tests: the document settings, workstation settings
// and plan view that drawing, snapping and picking reach through their links,
// filled by the test, and a temporary settings folder for the INI files.
#pragma once

#include <map>
#include <vector>

#include "geometry/rect.h"
#include "model/draw_link.h"
#include "model/grid.h"
#include "model/layers.h"
#include "model/pick_snap.h"
#include "model/view_transform.h"
#include "util/host.h"

namespace drawtest {

// Serves two interfaces from one object. The getters hand out addresses of its own public members,
// so the test can change a mode, the grid or the layers at any time and the drawing code sees it
// at its next call. Such pointers end with this object.
class CFakeDrawLink : public CRDrawLink, public CRDrawViewServices {
 public:
  CFakeDrawLink() : m_linkScope(this), m_viewScope(this) {}
  CFakeDrawLink(const CFakeDrawLink&) = delete;
  CFakeDrawLink& operator=(const CFakeDrawLink&) = delete;

  CRSnapMode* pGetSnapMode(CDocument*) override { return &m_snap; }
  CRPickMode* pGetPickMode(CDocument*) override { return &m_pick; }
  CRLayoutGrid* pGetLayoutGrid(CDocument*) override { return &m_grid; }
  CRLayers* pGetLayers(CDocument*) override { return &m_layers; }
  CString sGetDxfLayerName(CDocument* pDoc) override { return bAnswers(pDoc) ? m_sDxfLayer : CString(); }
  // An index outside 0 to size - 1, or a document shut out by m_pOnly, gives false and leaves
  // values untouched.
  bool bGetLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) override {
    if (!bAnswers(pDoc) || nIndex < 0 || nIndex >= static_cast<int>(m_lineTypes.size())) return false;
    values = m_lineTypes[static_cast<size_t>(nIndex)];
    return true;
  }
  // Bit nOption of m_nOptions is the answer: with m_nOptions = 5, options 0 and 2 are on. nOption
  // must be at least 0 and below the bit width of unsigned.
  bool bGetOption(int nOption) override { return (m_nOptions >> nOption) & 1u; }
  bool bGetActiveViewRect(CGRect& rect) override {
    if (!m_bActiveView) return false;
    rect = m_viewRect;
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return m_pFrameTransform; }

  CRSnapMode m_snap;
  CRPickMode m_pick;
  CRLayoutGrid m_grid;
  CRLayers m_layers;
  CString m_sDxfLayer;
  std::vector<CRLineTypeValues> m_lineTypes;
  unsigned m_nOptions = 0;
  bool m_bActiveView = false;
  CGRect m_viewRect;
  // Not owned: the test keeps the transform alive for as long as it is set here.
  const CGViewTransform* m_pFrameTransform = nullptr;
  // When set, only this document has a DXF layer name and line types.
  CDocument* m_pOnly = nullptr;

 private:
  bool bAnswers(CDocument* pDoc) const { return m_pOnly == nullptr || pDoc == m_pOnly; }
  // The scopes stay behind the data members: they are then constructed after them and destroyed
  // before them.
  TRServiceScope<CRDrawLink> m_linkScope;
  TRServiceScope<CRDrawViewServices> m_viewScope;
};

// Installs itself on construction and puts the former service back on destruction, so nested
// instances must end in reverse order.
class CFakeDocServices : public CRDocServices {
 public:
  CFakeDocServices() { m_pPrevious = TRService<CRDocServices>::Set(this); }
  ~CFakeDocServices() override { TRService<CRDocServices>::Set(m_pPrevious); }
  CFakeDocServices(const CFakeDocServices&) = delete;
  CFakeDocServices& operator=(const CFakeDocServices&) = delete;

  CString sGetProjectDir(CDocument*) override { return CString(); }
  CString sGetProjectName(CDocument*) override { return CString(); }
  // Looks up with find, so asking for an unset number gives 0 without adding an entry to the map.
  short nGetCommonShort(const CDocument*, int n) override {
    const auto it = m_commonShorts.find(n);
    return it == m_commonShorts.end() ? 0 : it->second;
  }
  int nGetDesignCode(const CDocument*) override { return m_nDesignCode; }
  int nGetLoadUnit(CDocument*) override { return 0; }
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int) override { return CString(); }
  // Any pair other than (0, 1) empties sValue instead of leaving the caller's old text in it.
  void vGetSettingString(int nType, int nNumber, CString& sValue) override {
    sValue = (nType == 0 && nNumber == 1) ? m_sSettingsFolder : CString();
  }
  void vSetSettingString(int, int, const CString&) override {}

  int m_nDesignCode = 0;
  std::map<int, short> m_commonShorts;
  CString m_sSettingsFolder;  // numbered setting (0, 1), ending with a separator

 private:
  CRDocServices* m_pPrevious = nullptr;
};

}  // namespace drawtest
