// The rules that decide whether a candidate truss is identical to a
// reference truss. Each rule accepts some truss kinds and compares the two
// profiles of both trusses: the load line and the support line, point arrays
// in the truss's own elevation frame (x along the truss, z the height) whose
// consecutive points 0-1, 2-3, ... are segments (an odd last point is
// ignored).
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point_array.h"

class CRTruss;
class CVogDoc;
class CRMatchInputs;

// Two support lines agree: the same number of points, and every segment of
// the reference finds a candidate segment of like width (widths of 1 or less
// are not compared), with at least one end in place and the same height above
// the line's lowest point.
bool bSupportsMatch(const CGPointArray& ref, const CGPointArray& cand);
// Two load lines agree segment by segment: parallel in the x-z plane, lengths
// within 1, positions within 0.5, and with bHeight the low ends within 0.5.
bool bSegmentsMatch(const CGPointArray& l1, const CGPointArray& l2, bool bHeight);
// A main truss's load line without its full-length ceiling tie and the
// segments that only rest on others.
CGPointArray CleanMainLoadLine(const CGPointArray& line);
// A load line whose cut-off flat top is replaced by its neighbour segment
// extended to the top's outer end.
CGPointArray CompleteHipCorner(const CGPointArray& line);
// Largest minus smallest x; 0 for an empty line.
double dExtentX(const CGPointArray& line);

// Keys that sieve the candidates of a rule before it runs. A candidate files
// itself under its keys; a reference gives probes, each a set of keys. A
// candidate the rule accepts for a reference holds one key of every probe,
// so a search need only test the candidates filed under the keys of one probe.
using MatchKeys = std::vector<std::uint64_t>;

class CRComparator {
 public:
  CRComparator(CVogDoc* pDoc, CRMatchInputs* pInputs) : m_pDoc(pDoc), m_pInputs(pInputs) {}
  virtual ~CRComparator() = default;
  virtual bool bAccepts(const CRTruss& cand) const = 0;
  virtual bool bPreCheck(const CRTruss& ref, const CRTruss& cand) const;
  virtual bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
                      const CGPointArray& candSup, const CGPointArray& candLoad) = 0;
  virtual bool bCompareHeight() const { return false; }
  // A candidate's keys; false when it has none to give (a value that is not
  // finite) and must be tested against every reference. The default files
  // nothing and probes nothing: every candidate is tested.
  virtual bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys);
  // Appends a reference's probes; none: every candidate is tested.
  virtual void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                          std::vector<MatchKeys>& probes);

 protected:
  CVogDoc* m_pDoc;
  CRMatchInputs* m_pInputs;
};

class CRStdComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
  bool bCompareHeight() const override;

 private:
  const CRTruss* m_pRef = nullptr;
};

class CRMonoComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bPreCheck(const CRTruss& ref, const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
};

class CRCeilingComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
};

class CRMainComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
};

class CRMainHipcornerComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
};

class CRStagedHipComparator : public CRComparator {
 public:
  using CRComparator::CRComparator;
  bool bAccepts(const CRTruss& cand) const override;
  bool bPreCheck(const CRTruss& ref, const CRTruss& cand) const override;
  bool bMatch(const CRTruss& ref, const CGPointArray& refSup, const CGPointArray& refLoad, const CRTruss& cand,
              const CGPointArray& candSup, const CGPointArray& candLoad) override;
  bool bGetKeys(const CRTruss& cand, const CGPointArray& sup, const CGPointArray& load, MatchKeys& keys) override;
  void vGetProbes(const CRTruss& ref, const CGPointArray& sup, const CGPointArray& load,
                  std::vector<MatchKeys>& probes) override;
};
