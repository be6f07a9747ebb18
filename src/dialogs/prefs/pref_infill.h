// CRPrefInfill: the infill page of the truss preference sheet, over project
// defaults of infill trusses: three dimensions written to every infill
// truss's exchange file, two further values, the default splice method and
// cut length, whether new infill trusses are spliced, and per infill kind
// (the entries of the truss-mark formats' infill group) its width and its
// choice. The width common to all kinds is shared with the truss-mark page
// through the sheet, and so are the choices with the timber page.
//
// The page reads the project when it opens and writes it in its OK; leaving
// it only hands its width and choices to the sheet.
#pragma once

#include <functional>
#include <vector>

#include "dialogs/prefs/pref_sheet.h"
#include "platform/string_ids.h"

class CGSpread;
class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;

enum : UINT {
  IDS_PREF_INFILL_CAPTION = 60551,
  IDS_PREF_INFILL_LABELS = 60552,
  IDS_INFILL_SPLICES = 64313,                // string block: the splice methods
  IDS_INFILL_CUT_LENGTHS = IDS_CUT_LENGTHS,  // string block: the cut lengths
  IDS_INFILL_CHOICES = 64299,                // string block: the per-kind choices
  IDS_INFILL_HEADERS = 64304,
};

class CRPrefInfill : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 407;
  static constexpr int kIdDim1 = 1000;
  static constexpr int kIdDim2 = 1001;
  static constexpr int kIdDim3 = 1002;
  static constexpr int kIdValue66 = 1217;
  static constexpr int kIdValue73 = 1803;
  static constexpr int kIdSplice = 1022;
  static constexpr int kIdCutLength = 1215;
  static constexpr int kIdSplice2 = 2022;
  static constexpr int kIdSpliceOther = 2023;
  static constexpr int kIdGrid = 1033;
  // The truss-mark formats' group of the infill kinds.
  static constexpr short kInfillGroup = 5;
  // The cut-length codes of the list's entries, in their order.
  static constexpr int kCutLengthCodes[4] = {3, 2, 0, 1};
  // Widths closer than this count as one.
  static constexpr double kWidthTolerance = 0.1;

  explicit CRPrefInfill(CVogDoc& doc);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  virtual void vHideFloorControls();
  // The truss-mark page's width common to all kinds, when it has one, into every row.
  void vTakeMarkPageWidth();
  // The width common to all rows (false when they differ by more than the tolerance).
  bool bUniformWidth(double& dWidth) const;
  std::vector<unsigned> GetChoices() const;

  // What the page tells the sheet and asks of it; unset outside the truss preference sheet.
  std::function<bool(bool& bUniform, double& dWidth)> m_getMarkPageWidth;
  std::function<void(bool bUniform, double dWidth)> m_setInfillWidth;
  std::function<void(const std::vector<unsigned>& choices)> m_setChoices;

  CParsedEdit* m_apDim[3];
  CParsedEdit* m_pValue66;
  CParsedEdit* m_pValue73;
  QComboBox* m_pSplice;
  QComboBox* m_pCutLength;
  QCheckBox* m_pSplice2;
  QCheckBox* m_pSpliceOther;
  CGSpread* m_pGrid;
  bool m_bViewsChanged = false;

 private:
  CVogDoc& m_doc;
  bool m_bInitialised = false;
  int m_nRows = 0;
};
