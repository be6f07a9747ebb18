// What the design-record classes of this library serve the trusses: their
// access to the design records a truss keeps (dead and live loads, bracing,
// dimensions) and to the project's truss-mark formats. The composition root
// installs them.
#pragma once

#include "truss/truss_services.h"

class CObject;
class CVogDoc;

// A record assigned whole to another of its class; a field of the first
// record of a kind read (false when the list holds none) and the field of
// every record of the kind set (ERTrussRecordField numbers).
void vAssignDesignRecord(CObject& dst, const CObject& src);
bool bGetRecordField(const CObject& records, int nField, int nKind, double& dValue);
void vSetRecordField(CObject& records, int nField, int nKind, double dValue);

// The ply thickness the project's mark formats give a kind: for main type 5
// the formats' real of the sub-type, else the common real of the main type
// (45 when it has none).
double dGetDefaultPlyThickness(const CVogDoc* pDoc, short nMain, short nSub);

// The design records of a truss, through the functions above.
class CRDesignRecordsForTrusses final : public CRTrussRecordServices {
 public:
  void vAssignDesignRecord(CObject& dst, const CObject& src) override;
  void vSetDimensionValue(CObject& dims, int nKind, int nValue) override;
  int nGetDimensionValue(const CObject& dims, int nKind) override;
  int nGetMaxDimensionValue(const CObject& dims, int nGroup) override;
  void vClearDimensionText(CObject& dims, int nKind) override;
  bool bGetRecordField(const CObject& records, int nField, int nKind, double& dValue) override;
  void vSetRecordField(CObject& records, int nField, int nKind, double dValue) override;
  void vSetDefaultForm(CObject& records, bool bDefault) override;
};

// The kinds of the project's flat type indices and the ply thickness of a
// kind, from the project's truss-mark formats.
class CRMarkFormatsForTrusses : public CRTrussFormatServices {
 public:
  bool bKindOfTypeIndex(CVogDoc* pDoc, int nIndex, short& nMain, short& nSub) override;
  int nTypeIndexOfKind(CVogDoc* pDoc, short nMain, short nSub) override;
  double dPlyThickness(CVogDoc* pDoc, short nMain, short nSub) override;
};
