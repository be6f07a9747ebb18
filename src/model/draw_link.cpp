/*
 * Forwards questions about a document's settings, the option flags and the active plan view to two
 * services looked up again on every call. A missing service or a null document gives null, false
 * or an empty string, so callers need to test only the answer.
 */
#include "model/draw_link.h"

#include "util/host.h"

namespace {
CRDrawLink* pLink() { return TRService<CRDrawLink>::Get(); }
CRDrawViewServices* pViews() { return TRService<CRDrawViewServices>::Get(); }
}  // namespace

CRSnapMode* pGetDocSnapMode(CDocument* pDoc) { return pLink() && pDoc ? pLink()->pGetSnapMode(pDoc) : nullptr; }

CRPickMode* pGetDocPickMode(CDocument* pDoc) { return pLink() && pDoc ? pLink()->pGetPickMode(pDoc) : nullptr; }

CRLayoutGrid* pGetDocLayoutGrid(CDocument* pDoc) { return pLink() && pDoc ? pLink()->pGetLayoutGrid(pDoc) : nullptr; }

CRLayers* pGetDocLayers(CDocument* pDoc) { return pLink() && pDoc ? pLink()->pGetLayers(pDoc) : nullptr; }

CString sGetDocDxfLayerName(CDocument* pDoc) { return pLink() && pDoc ? pLink()->sGetDxfLayerName(pDoc) : CString(); }

bool bGetDocLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) {
  // Without a link or a document the call is never made and values keeps what the caller put in
  // it.
  return pLink() && pDoc && pLink()->bGetLineType(pDoc, nIndex, values);
}

bool bGetOptionFlag(int nOption) { return pLink() && pLink()->bGetOption(nOption); }

bool bGetActiveViewRect(CGRect& rect) { return pViews() && pViews()->bGetActiveViewRect(rect); }

const CGViewTransform* pGetFrameTransform() { return pViews() ? pViews()->pGetFrameTransform() : nullptr; }

CString sGetDxfSettingsFolder() {
  CString sFolder;
  DocServices().vGetSettingString(0, 1, sFolder);
  return sFolder;
}
