// The preview pictures of the project file: the document's own draw passes
// into a metafile device, for the active plan view of this document.

#include "document/doc_preview.h"

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/doc_shell.h"
#include "document/draw_passes.h"
#include "document/vogdoc.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/plan_passes.h"
#include "platform/emf.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/service.h"
#include "util/log.h"

namespace {

// Pictures are drawn like the screen: no output mode of their own changes
// what the passes draw.
constexpr int kPictureOutput = 9;

}  // namespace

HPREVIEW hCreatePreview(CVogDoc& doc, bool bToFile, const CString& sPath, bool bKind, short nKind) {
  auto* pFrames = pDocService<CRDocFrameLink>();
  CRDrawView view;
  // The active plan view must show this document: its transformation and
  // display settings decide what the picture holds.
  if (!pFrames || pFrames->pGetActivePlanDocument() != &doc || !pFrames->bGetActiveDrawView(view)) return {};

  CEnhMetaFileDC dc;
  // The plan view's logical units are 0.1 mm with y upwards; the picture
  // takes the same, so that the plan lands on the picture's device at all.
  dc.SetMapMode(MM_LOMETRIC);
  HPREVIEW picture;
  if (bKind && nKind == kPreviewTruss) {
    // The truss drawing of the active window's truss list belongs to the truss drawings.
    if (auto* pTrussPicture = TRService<CRDocPreviewServices>::Get())
      pTrussPicture->vCreateTrussPreview(doc, dc, CPoint(-200, -200));
  } else {
    // The picture shows what the plan holds, not what happens to be selected.
    CRSelAr* pSelection = doc.m_pSelection;
    CRSelAr none;
    doc.m_pSelection = &none;
    {
      CRDrawContext ctx(dc, view, kPictureOutput, nullptr);
      // Nothing of the plan is clipped: the picture holds all of it, not
      // only what lies on the metafile device's own area.
      ctx.vSetClipping(false);
      ctx.vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7));
      doc.vDrawWalls(&dc, &ctx, 0, kPassAll);
      for (int nPass : {kTrussPassOutline, kTrussPassCentreLines, kTrussPassLadderOutline})
        doc.vDrawTrusses(&dc, &ctx, 0, nPass);
      doc.vDrawPlanes(&dc, &ctx, 0, 0);
    }
    doc.m_pSelection = pSelection;
  }
  picture = dc.Close();
  if (bToFile && !picture.empty()) {
    try {
      CFile file(sPath, CFile::modeCreate | CFile::modeWrite);
      file.Write(picture.data(), static_cast<UINT>(picture.size()));
      file.Close();
    } catch (const CException& e) {
      CString sReason;
      e.GetErrorMessage(sReason);
      vWriteLog(kLogLevelHigh, "\tPreview picture not written: " + sReason);
      return {};
    }
  }
  return picture;
}
