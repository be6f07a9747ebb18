// What the hip parameters of a truss's exchange file need of the truss
// library, which comes after the exchange in the library order: the truss's
// layout policy's answers, its ridge position, the hip definition item of
// its row and the rafter angle of the roof beside it.
#pragma once

#include "platform/tstring.h"

class CRTruss;
class CVogDoc;

struct CRHipValues {
  // The layout policy's answers; false when the truss's policy number names none.
  bool bPolicy = false;
  CString sDescriptor;
  double dDistance = 0;
  double dMeasure = 0;
  int nStage = 0;
  CString sHipDescriptor;
  // "HipCentre": written only when bCentre.
  bool bCentre = false;
  CString sCentre;
  // The hip definition item of the truss's row.
  CString sDefinition;
  // The angle between the roof beside the truss and the truss (90 without roof on both sides).
  double dRafterAngle = 90;
};

class CRExchangeHipServices {
 public:
  static constexpr const char* kServiceName = "design exchange <- hip layout policies and roof queries";
  virtual ~CRExchangeHipServices() = default;
  virtual void vGetHipValues(CVogDoc& doc, const CRTruss& truss, CRHipValues& out) = 0;
};
