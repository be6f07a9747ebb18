// Drawing scales: the workstation's list of preferred scales (as
// denominators: 1:50 is 50), from which a printout that chooses its scale
// itself takes the first one at which the drawing fits on the paper.
#pragma once

#include <list>

#include "platform/tstring.h"

class CRAutoScaleChecker {
 public:
  virtual ~CRAutoScaleChecker() = default;
  virtual bool bAccepts(int nScale) const = 0;
};

// The fit test of a drawing's extents on a page's printable rectangle.
class MyScaleChecker : public CRAutoScaleChecker {
 public:
  double m_dModelWidth = 0.0;  // millimetres
  double m_dModelHeight = 0.0;
  double m_dPaperWidth = 0.0;  // 0.1 mm
  double m_dPaperHeight = 0.0;
  double m_dFactor = 1.0;  // the drawing factor of the view or page printed

  bool bAccepts(int nScale) const override;
};

class CRAutoScale {
 public:
  // 10, 20, 50, 100, 200.
  CRAutoScale();
  virtual ~CRAutoScale() = default;

  // "10,20,50,100,200"; the empty list gives the empty text.
  CString sGetText() const;
  // Digits and commas only, else the list stays as it is; empty pieces and
  // zeros are dropped.
  void vSetFromText(const CString& sText);
  // [AutoScale] "String" of the program INI.
  void vIniLoadSave(bool bSave);
  // The first scale of the list the checker accepts; else the list's
  // progression continued; else 100.
  int nFindScale(const CRAutoScaleChecker& checker) const;

  const std::list<int>& GetScales() const { return m_scales; }

 private:
  std::list<int> m_scales;
};
