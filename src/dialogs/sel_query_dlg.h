// The selection by query: trusses chosen by dimensions, thickness, plies,
// load transfer, span, pitch, design status, kind, spacing and further
// values; walls by height and wall kind; roof surfaces by height, pitch and
// kind; all joist-product trusses or all cassettes at once. The criteria are
// the rows of the query tree, kept in the program INI with the combination
// ("Query", "Method": any criterion suffices, or all must hold). OK adds the
// objects chosen to the selection; it never takes any away.
#pragma once

#include <string>
#include <vector>

#include "widgets/dlg_help.h"
#include "widgets/tree_lists.h"

class QRadioButton;
class CRLayers;
class CRObject;
class CRRoofSurface;
class CRShowMode;
class CRTruss;
class CRWall;
class CVogDoc;

// The 28 criteria: on or off, comparison (0 equal, 1 greater, 2 less) and the
// value compared with.
struct CRQueryCriteria {
  static constexpr int kCount = CQueryTree::kQueryCount;
  int nActive[kCount] = {};
  int nCompare[kCount] = {};
  double dValue[kCount] = {};
};

// Equal within 0.001, greater, or less.
bool bCompareQuery(int nCompare, double dCandidate, double dReference);
// The pitches of a design file's "30/45" list, in order; empty pieces give none.
void vParsePitches(const std::string& text, std::vector<double>& out);

// The four passes of a query over one project; each appends to the project's
// selection what it chooses and is not yet selected.
class CRSelQueryRun {
 public:
  // bAny: any criterion that holds suffices; else all must hold.
  CRSelQueryRun(CVogDoc& doc, const CRQueryCriteria& criteria, bool bAny);

  // Only objects the active window shows take part: those on layers visible
  // with its current layer, and with its display item 26 on, those on any
  // layer that is not a background layer. Without a window all take part.
  void vSetWindow(const CRShowMode* pShowMode, const CRLayers* pLayers, int nFrameLayer);

  void vRun();
  void vSelectTrusses();
  void vSelectWholeSets();
  void vSelectWalls();
  void vSelectRoofSurfaces();

  // The values a truss offers to a truss criterion (none: the criterion is skipped).
  void vTrussCandidates(int nCriterion, CRTruss& truss, std::vector<double>& out) const;

 private:
  bool bTakesPart(const CRObject& object) const;
  bool bHolds(int nCriterion, const std::vector<double>& candidates) const;
  void vSelect(CRObject* pObject);

  CVogDoc& m_doc;
  CRQueryCriteria m_c;
  bool m_bAny;
  const CRShowMode* m_pShowMode = nullptr;
  const CRLayers* m_pLayers = nullptr;
  int m_nFrameLayer = 0;
};

class CRSelQuery : public CRDialog {
 public:
  static constexpr UINT kTemplate = 415;
  static constexpr int kIdTree = 4097;
  static constexpr int kIdAll = 1026;
  static constexpr int kIdAny = 1027;

  explicit CRSelQuery(CVogDoc& doc, QWidget* pParent = nullptr);

  CQueryTree* pTree() const { return m_pTree; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CVogDoc& m_doc;
  CQueryTree* m_pTree;
  QRadioButton* m_pAll;
  QRadioButton* m_pAny;
};

// The selection command's function button: the query on the current document.
void vRunSelQuery();
