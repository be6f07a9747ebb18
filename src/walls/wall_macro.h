// Wall macros: parametric building outlines that lay out a chain of linked
// walls from a placement point, an angle and a few dimensions.
//
//   CRWallMacro1  a rectangle (A length, B width): four walls, closed
//   CRWallMacro2  an L-shape (A, B overall, C wing width, D main depth): six walls
//   CRWallMacro3  a rectangle with a projection (A, B, C depth, D width, E from
//                 the right end): eight walls
//   CRWallMacro4  an annex of three walls against an existing wall (A depth, B width)
//
// The document keeps the dimensions of each macro number (pGetMacroValues);
// CRWallMacroValues is the project file's record of them.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "model/obarray.h"
#include "platform/object.h"
#include "walls/floor_area.h"
#include "walls/wall.h"

class CDC;
class CRDrawContext;
class CRTrussMacroBas;
class CVogDoc;

// The truss macros a guide has chosen, in step order.
using CRTrussMacroList = std::vector<const CRTrussMacroBas*>;

class CRWallMacroBas : public CObject {
  DECLARE_SERIAL(CRWallMacroBas)

 public:
  CRWallMacroBas() = default;
  ~CRWallMacroBas() override;
  CRWallMacroBas(const CRWallMacroBas&) = delete;
  CRWallMacroBas& operator=(const CRWallMacroBas&) = delete;

  virtual void vPlaceAt(const CGPoint& p) { (void)p; }
  // Takes the walls made out of the document again and deletes them.
  virtual int nRemoveWalls();
  virtual bool bValidValues(const CRDoubleAr& values) const {
    (void)values;
    return false;
  }
  virtual int nGetValues(CRDoubleAr& out) const;
  virtual int nSetValues(const CRDoubleAr& values);
  virtual void vSaveValues();
  virtual void vSetDefaults(CVogDoc* pDoc) { (void)pDoc; }
  virtual void vGetSideCodes(CWordArray& out) const { (void)out; }
  virtual bool bHasOption() const { return false; }
  virtual void vGetExtraWalls(CObArray& out) const { (void)out; }
  virtual int nGetStepCount() const { return 0; }
  // Appends the floor layout's floor area of the outline (macro 1 only).
  virtual void vCreateFloorAreas(CVogDoc* pDoc, CRFloorAreaAr& out) const { (void)pDoc, (void)out; }
  // Appends the floor area of the walls made, for the truss macros chosen
  // (none: null) (macros 1, 2 and 4).
  virtual void vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const {
    (void)pDoc, (void)out, (void)pMacros;
  }
  virtual bool bShowControl(UINT nId) const {
    (void)nId;
    return false;
  }
  virtual void vSetOption(int n) { (void)n; }
  virtual int nGetOption() const { return 0; }
  virtual void pntToReference(CGPoint& out, CVogDoc* pDoc, const CGPoint& p, double dAngle) const;
  virtual void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const { (void)pDoc, (void)out; }
  virtual bool bIsValidShape() const { return true; }
  virtual bool bMakesWalls() const { return true; }

  // The dimension record of the project file: the document's list for the macro number.
  void Serialize(CArchive& ar) override;

  void vSetWallSettings(const CRDoubleAr& values, WORD nRef, short nWallType);
  // Draws the path of corners at the point without making anything.
  void vDrawAt(CRDrawContext* pCtx, const CGPoint& p);
  double dGetValue(int i) const;
  void vSetAngle(double d) { m_dAngle = d; }
  double dGetAngle() const { return m_dAngle; }
  void vSetWallHeight(double d) { m_dWallHeight = d; }
  const CGPointArray& rGetKeyPoints() const { return m_aKeyPoints; }
  const CGPointArray& rGetCorners() const { return m_aCorners; }
  const CRWallAr& rGetWalls() const { return m_aWalls; }
  int nGetMacroNumber() const { return m_nMacroNumber; }
  int nGetMacroId() const { return m_nMacroId; }
  int nGetValueCount() const { return m_nValueCount; }
  WORD nGetRef() const { return m_nRef; }
  double dGetWallHeight() const { return m_dWallHeight; }

 protected:
  CRWallMacroBas(CVogDoc* pDoc, int nMacroNumber, short nValueCount);
  void vStep(double dx, double dy, bool bKey, bool bCorner);
  void vMakeWalls();
  void vClosedFinish();
  void vOpenFinish();
  void vGetOutlineSigned(CVogDoc* pDoc, CGPointArray& out, const int (*pSigns)[2], int nSigns) const;
  double dRefShift(CVogDoc* pDoc) const;
  void vAddWallsToDocument();
  // The outline on the outer faces of the walls: read with common setting
  // 169 held at 1.
  void vGetFaceOutline(CVogDoc* pDoc, CGPointArray& out) const;
  // The floor inset of the macro's wall type.
  double dFloorInset(CVogDoc* pDoc) const;
  // Appends the area of the base line and the reference point, both moved in
  // by the inset i; a null line (no outline) appends an area of zeros.
  void vAppendArea(CRFloorAreaAr& out, const CGLine* pLine, const CGPoint& pntRef, CRWall* pOwner, double i) const;
  // The first wall made; null before any.
  CRWall* pFirstWall() const;

  short m_nValueCount = 0;
  WORD m_nRef = 0;
  int m_nMacroId = 0;
  CRDoubleAr m_aValues;
  double m_dAngle = 0.0;
  short m_nWallType = 0;
  CGPoint m_pntOffset;
  CGPoint m_pntPlace;
  CGPoint m_pntPrevCorner;
  int m_bPreview = 0;
  CRDrawContext* m_pPreviewCtx = nullptr;
  int m_bNewPath = 0;
  CGPointArray m_aKeyPoints;
  CGPointArray m_aCorners;
  short m_nWallsMade = 0;
  short m_nWallsMadeMark = 0;
  CRWallAr m_aWalls;
  int m_nMacroNumber = 0;
  CVogDoc* m_pDoc = nullptr;
  double m_dWallHeight = 0.0;
};

class CRWallMacro1 : public CRWallMacroBas {
  DECLARE_SERIAL(CRWallMacro1)

 public:
  explicit CRWallMacro1(CVogDoc* pDoc = nullptr);
  void vPlaceAt(const CGPoint& p) override;
  bool bValidValues(const CRDoubleAr& v) const override;
  void vSetDefaults(CVogDoc* pDoc) override;
  void vGetSideCodes(CWordArray& out) const override;
  int nGetStepCount() const override;
  void vCreateFloorAreas(CVogDoc* pDoc, CRFloorAreaAr& out) const override;
  void vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const override;
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;
};

class CRWallMacro2 : public CRWallMacroBas {
  DECLARE_SERIAL(CRWallMacro2)

 public:
  explicit CRWallMacro2(CVogDoc* pDoc = nullptr);
  void vPlaceAt(const CGPoint& p) override;
  bool bValidValues(const CRDoubleAr& v) const override;
  void vSetDefaults(CVogDoc* pDoc) override;
  int nGetStepCount() const override { return 5; }
  void vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const override;
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;
  bool bIsValidShape() const override;
};

class CRWallMacro3 : public CRWallMacroBas {
  DECLARE_SERIAL(CRWallMacro3)

 public:
  explicit CRWallMacro3(CVogDoc* pDoc = nullptr);
  void vPlaceAt(const CGPoint& p) override;
  bool bValidValues(const CRDoubleAr&) const override { return true; }
  void vSetDefaults(CVogDoc* pDoc) override;
  void vGetSideCodes(CWordArray& out) const override;
  void vGetExtraWalls(CObArray& out) const override;
  int nGetStepCount() const override { return 5; }
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;
  // Files up to 407 stored the dimensions in the old order.
  void Serialize(CArchive& ar) override;
};

class CRWallMacro4 : public CRWallMacroBas {
  DECLARE_SERIAL(CRWallMacro4)

 public:
  explicit CRWallMacro4(CVogDoc* pDoc = nullptr);
  void vPlaceAt(const CGPoint& p) override;
  bool bValidValues(const CRDoubleAr& v) const override;
  void vSetDefaults(CVogDoc* pDoc) override;
  void vGetSideCodes(CWordArray& out) const override;
  bool bHasOption() const override { return true; }
  void vGetExtraWalls(CObArray& out) const override;
  int nGetStepCount() const override { return 4; }
  void vCreateWalls(CVogDoc* pDoc, CRFloorAreaAr& out, const CRTrussMacroList* pMacros) const override;
  bool bShowControl(UINT nId) const override { return nId == 1382; }
  void vSetOption(int n) override;
  int nGetOption() const override;
  void pntToReference(CGPoint& out, CVogDoc* pDoc, const CGPoint& p, double dAngle) const override;
  void vGetOutline(CVogDoc* pDoc, CGPointArray& out) const override;

 private:
  // Opens the existing wall into the annex (the option).
  void vOpenExistingWall();
};

// The four macros of a document, in the order 1 to 4 (the caller owns them).
void vCreateWallMacros(CVogDoc* pDoc, CObArray& out);
// Each macro writes its defaults into the document's store.
void vResetWallMacros(CVogDoc* pDoc);

// The wall-macro values of the project's settings section: a 16-bit count,
// then the records of macros 1 to 4.
class CRWallMacroValues : public CObject {
 public:
  void Serialize(CArchive& ar) override;
};
