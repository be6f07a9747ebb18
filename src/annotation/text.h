// CRText: the free text of the plan, one or more lines ("\r\n" between them)
// at a point, turned by an angle, in a font, weight and style, aligned on its
// point, with a height on paper (scaled by the drawing scale) or in model
// units. CRTextAr is the document's text array.
#pragma once

#include "model/obarray.h"
#include "model/object.h"
#include "model/print_color.h"

class CStdioFile;

// The state of a macro export that texts write into: the open file and the
// font name last written (empty when the export starts).
struct CRMacroTextWriter {
  CStdioFile& m_file;
  CString m_sLastFont;
};

class CRText : public CRObject {
  DECLARE_SERIAL(CRText)

 public:
  // Texts are scaled and go to the background; they have no direction to move along.
  bool bKindOffers(UINT nCmd) const override;
  CRText();
  CRText(const CRText& other);

  CString sGetText() const { return m_sText; }
  CString sGetFont() const { return m_sFont; }
  // Whether all texts agree on a property: 0 height (0.01), 1 text, 2 angle,
  // 3 weight, 4 underline, 5 horizontal alignment, 6 italic, 7 font name,
  // 8 vertical alignment, 9 height-on-paper flag. True for one text or none.
  static bool bAllAgree(int nProperty, const CObArray& texts);
  // "Font" when the font changes, then one "TextEx" line.
  void vWriteMacroText(CRMacroTextWriter& writer) const;

  void vOnRemove(CDocument* pDoc) override;
  void vOnAdd(CDocument* pDoc) override;
  void vOnAddAlt(CDocument* pDoc) override;
  int nProperties(CObArray* pSel) override;
  void vMove(double dx, double dy) override;
  void vGetExtent(CGExtent& extent) const override;
  void vRotate(const CGPoint& centre, double dAngle) override;
  void vMirror(const CGPoint& pnt, double dAngle) override;
  CRObject* pCopy(CObArray* pCopied, CObArray* pOld, CObArray* pNew) const override;
  void vTransform(const CGScaleTransform& transform) override;
  void vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) override;
  bool bAcceptsType(int nMode, short) const override { return nMode == 0; }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  void vMoveBy(const CGPoint& delta) override { m_pntPos += delta; }
  void vSetRefPnt(const CGPoint& pnt) override { m_pntPos = pnt; }
  void vGetMidPnt(CGPoint& pnt) const override { pnt = m_pntPos; }
  // Its position follows a drag (CRMoveText, annotation/movers.h).
  CGMoveObject* pCreateSymbMover(const CGPoint& pnt) override;

  // Fields gated on the file version; nothing for files of 120 or older.
  void Serialize(CArchive& ar) override;

  CString m_sText;
  CGPoint m_pntPos;
  double m_dHeight = 3.0;
  double m_dAngle = 0.0;
  int m_nHAlign = 0;  // TA_LEFT 0, TA_RIGHT 2, TA_CENTER 6
  int m_nVAlign = 0;  // TA_TOP 0, TA_BOTTOM 8, TA_BASELINE 24
  int m_bHeightOnPaper = 1;
  int m_nWeight = 0;  // 0 normal, 1 bold, 2 thin
  int m_bUnderline = 0;
  int m_bItalic = 0;
  CString m_sFont = "Arial";
  CRPrintColor m_PrintColor;
};

// The document's texts, stored as the framework stores an object array.
class CRTextAr : public CRObAr {
  DECLARE_SERIAL(CRTextAr)

 public:
  CRTextAr() = default;
  CRText* pGetText(int i) const { return static_cast<CRText*>(GetAt(i)); }
};
