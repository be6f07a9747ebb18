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

// The stages of one pass over the trusses: each begins through the services
// installed (none: the stages run without an index), and they end however
// the pass is left, so an index of the trusses never outlives them.
class CRLoadStagesRun {
 public:
  CRLoadStagesRun(CRTrussStageServices* pStages, CVogDoc& doc) : m_pStages(pStages), m_doc(doc) {}
  ~CRLoadStagesRun() {
    if (m_pStages) m_pStages->vEndStages(m_doc);
  }
  CRLoadStagesRun(const CRLoadStagesRun&) = delete;
  CRLoadStagesRun& operator=(const CRLoadStagesRun&) = delete;
  void vBegin(int nStage) {
    if (m_pStages) m_pStages->vBeginStage(m_doc, nStage);
  }

 private:
  CRTrussStageServices* m_pStages;
  CVogDoc& m_doc;
};

class CRTrussEndSupportServices {
 public:
  static constexpr const char* kServiceName = "trusses <- end supports";
  virtual ~CRTrussEndSupportServices() = default;
  virtual void vFindEndSupports(CVogDoc& doc, CRTruss& truss) = 0;
};
