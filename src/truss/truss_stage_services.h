// What the trusses' recalculation and fitting tell the loads: when each stage
// of the load transfer begins and when the stages are over (the trusses
// stand still in between, so a stage may index them once), and that a truss
// was fitted to its links (the loads then find what carries its ends).
#pragma once

class CRTruss;
class CVogDoc;

class CRTrussStageServices {
 public:
  static constexpr const char* kServiceName = "trusses <- load-transfer stages";
  virtual ~CRTrussStageServices() = default;
  virtual void vBeginStage(CVogDoc& doc, int nStage) = 0;
  virtual void vEndStages(CVogDoc& doc) = 0;
};

class CRTrussEndSupportServices {
 public:
  static constexpr const char* kServiceName = "trusses <- end supports";
  virtual ~CRTrussEndSupportServices() = default;
  virtual void vFindEndSupports(CVogDoc& doc, CRTruss& truss) = 0;
};
