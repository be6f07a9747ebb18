// CRWallType: the named cross-section a wall refers to (width, the wall-plate
// layout of one or two leaves, kind, texture and print colour), and
// CRWallTypeAr, the document's list of them.
//
// The plate layout holds pairs measured from the outer face: the gap before a
// plate and the plate's width. A single-leaf type has one pair, a two-leaf
// type two (the second pair: the cavity and the second plate's width).
#pragma once

#include "model/obarray.h"
#include "model/object.h"
#include "model/print_color.h"
#include "platform/tstring.h"

class CRWallType : public CRObject {
  DECLARE_SERIAL(CRWallType)

 public:
  enum EKind { kOuter = 0, kInner = 1, kFire = 2 };

  // Empty name, second-plate flag set, outer wall, no values, factor 400.
  CRWallType() = default;
  // A single-leaf type with the layout [dPlateOffset, dPlateWidth].
  CRWallType(const CString& sName, double dWidth, double dPlateWidth, double dPlateOffset, int nKind);
  CRWallType(const CRWallType& other) : CRObject() { *this = other; }
  CRWallType& operator=(const CRWallType& other);
  CRWallType* pClone() const { return new CRWallType(*this); }

  CString sGetName() const override { return m_sName; }
  void vSetName(const CString& sName) { m_sName = sName; }
  double dGetWidth() const { return m_dWidth; }
  int nGetKind() const { return m_nKind; }
  void vSetSecondPlate(bool b) { m_bSecondPlate = b ? 1 : 0; }
  bool bHasSecondPlate() const { return m_bSecondPlate != 0; }
  // The no-texture entry of the texture list (any case) clears the texture.
  void vSetTexture(const CString& sTexture);
  CString sGetTexture() const { return m_sTexture; }
  int nGetTextureFactor() const { return m_nTextureFactor; }
  void vSetTextureFactor(int n) { m_nTextureFactor = n; }
  const CRDoubleAr& rGetLayout() const { return m_adPlateLayout; }
  int nGetPlateCount() const { return m_adPlateLayout.GetSize() / 2; }
  double dGetPlateWidth(int n) const { return dValue(2 * n + 1); }
  CRPrintColor* pGetPrintColor() override { return &m_PrintColor; }
  CRPrintColor* pPrintColor() override { return &m_PrintColor; }
  const CRPrintColor& rGetPrintColor() const { return m_PrintColor; }
  void vSetGeometry(double dWidth, const CRDoubleAr& values, int nKind);

  // Same name (case counts), widths and values within 0.1, same flag, texture,
  // factor, kind, value count and print colour.
  bool bSameAs(const CRWallType* pOther) const;

  // Distance from the outer face to a reference position 0..4 (0 the middle of
  // the first plate, 1 the outer face, 2 the first plate's outer edge, 3 the
  // inner edge of the bearing, 4 the inner face; others 0).
  double dGetRefOffset(int nRef) const;
  // The same measured against plate p.
  double dGetPlateRefOffset(int nPlate, int nRef) const;
  double dGetPlateStart(int n) const;
  double dGetBearingWidth() const;
  // The wall's view of the layout: layer k is plate k.
  int nGetLayerCount() const { return nGetPlateCount(); }
  bool bSecondLayerCounts() const { return bHasSecondPlate(); }
  double dGetLayerStart(int k) const { return dGetPlateStart(k); }
  double dGetLayerThickness(int k) const { return dValue(2 * k + 1); }
  double dGetLayerOffset(int k, int nRef) const { return dGetPlateRefOffset(k, nRef); }
  // The floor inset of the wall macros' floor areas.
  double dGetFloorInset() const;

  // The text form of the named wall-type sets, and its parser.
  CString sGetProfileText() const;
  bool bParseProfileText(const CString& sText);

  void Serialize(CArchive& ar) override;
  // The "NewWallTypeEx" line of the macro text, ended by "\n".
  CString sGetMacroText() const;
  void vTrace(int nLevel) const override;

 private:
  // Entry i of the layout; CInvalidArgException outside it.
  double dValue(int i) const;
  // A fire wall never has two leaves.
  void vNormaliseFireWall();

  CString m_sName;
  double m_dWidth = 0.0;
  BYTE m_bSecondPlate = 1;
  int m_nKind = kOuter;
  CRDoubleAr m_adPlateLayout;
  CString m_sTexture;
  int m_nTextureFactor = 400;
  CRPrintColor m_PrintColor;
};

// The document's wall types (not owning); stored as the framework stores an
// object array, each type with its class record.
class CRWallTypeAr : public CRObAr {
  DECLARE_SERIAL(CRWallTypeAr)

 public:
  CRWallType* pGetAt(int i) const { return static_cast<CRWallType*>(GetAt(i)); }
  void Serialize(CArchive& ar) override;
};
