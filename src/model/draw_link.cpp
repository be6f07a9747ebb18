#include "model/draw_link.h"

#include "util/host.h"

namespace {
CRDrawLink* g_pDrawLink = nullptr;
}

CRDrawLink* pSetDrawLink(CRDrawLink* pLink) {
  CRDrawLink* pOld = g_pDrawLink;
  g_pDrawLink = pLink;
  return pOld;
}

CRDrawLink* pGetDrawLink() { return g_pDrawLink; }

CRSnapMode* pGetDocSnapMode(CDocument* pDoc) { return g_pDrawLink && pDoc ? g_pDrawLink->pGetSnapMode(pDoc) : nullptr; }

CRPickMode* pGetDocPickMode(CDocument* pDoc) { return g_pDrawLink && pDoc ? g_pDrawLink->pGetPickMode(pDoc) : nullptr; }

CRLayoutGrid* pGetDocLayoutGrid(CDocument* pDoc) {
  return g_pDrawLink && pDoc ? g_pDrawLink->pGetLayoutGrid(pDoc) : nullptr;
}

CRLayers* pGetDocLayers(CDocument* pDoc) { return g_pDrawLink && pDoc ? g_pDrawLink->pGetLayers(pDoc) : nullptr; }

CString sGetDocDxfLayerName(CDocument* pDoc) {
  return g_pDrawLink && pDoc ? g_pDrawLink->sGetDxfLayerName(pDoc) : CString();
}

bool bGetDocLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) {
  return g_pDrawLink && pDoc && g_pDrawLink->bGetLineType(pDoc, nIndex, values);
}

bool bGetOptionFlag(int nOption) { return g_pDrawLink && g_pDrawLink->bGetOption(nOption); }

bool bGetActiveViewRect(CGRect& rect) { return g_pDrawLink && g_pDrawLink->bGetActiveViewRect(rect); }

const CGViewTransform* pGetFrameTransform() { return g_pDrawLink ? g_pDrawLink->pGetFrameTransform() : nullptr; }

CString sGetDxfSettingsFolder() {
  CString sFolder;
  DocServices().vGetSettingString(0, 1, sFolder);
  return sFolder;
}
