// What a drawing pass needs of the plan view it draws for. The plan view
// (CVogView) fills one of these for every pass; printouts, exports and tests
// fill it themselves. The members are pointers to the view's own state, so a
// change the view makes during the pass (its painting flag) is seen at once.
#pragma once

class CDocument;
class CGViewTransform;
class CRLayers;
class CRPntBuffer;
class CRShowMode;
class CVogView;

struct CRDrawView {
  CVogView* m_pView = nullptr;              // the plan view itself, when there is one
  CDocument* m_pDoc = nullptr;              // the project drawn: its line types and DXF layer name
  CGViewTransform* m_pTransform = nullptr;  // its current transformation
  const bool* m_pbPainting = nullptr;       // its painting flag; no flag means painting
  CRPntBuffer* m_pPntBuffer = nullptr;      // its point buffer; none means nothing is recorded
  CRShowMode* m_pShowMode = nullptr;        // its display settings (used without a CRDrawRecord)
  CRLayers* m_pLayers = nullptr;            // its document's layer table (used without a CRDrawRecord)
  int m_nFrameLayer = 0;                    // the current layer of its parent frame

  bool bIsPainting() const { return m_pbPainting == nullptr || *m_pbPainting; }
};
