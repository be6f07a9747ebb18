// CRTrussTopHat: the page of top-hat trusses, the small truss a truss pair
// places on top of its carrying truss. In the truss property sheet it edits
// the pairs of the edited trusses and of the trusses sharing their marks (the
// sheet's m_arPairs): the pair's kind (0 or 1) and its four dimensions; the
// fifth field shows the value the pair computed when it placed its top-hat
// truss. In defaults mode it edits the project values a new pair starts from;
// existing pairs keep theirs.
#pragma once

#include "dialogs/truss_sheet/special_page.h"
#include "model/common_settings.h"

class CGPicture;
class QRadioButton;

class CRTrussTopHat : public CRSpecialKindPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 432;
  static constexpr int kIdComputed = 1000;
  static constexpr int kIdThird = 1001;   // used by kind 0
  static constexpr int kIdFourth = 1002;  // used by kind 1
  static constexpr int kIdSecond = 1003;
  static constexpr int kIdFirst = 1321;
  static constexpr int kIdKind0 = 1026;
  static constexpr int kIdKind1 = 1027;
  static constexpr int kIdPicture = 1205;
  static constexpr int kIdDefaultsNote = 1193;
  static constexpr UINT kPictureKind0 = 433;
  static constexpr UINT kPictureKind1 = 434;
  static constexpr UINT kPictureNoKind = 435;
  // Project values of the defaults: the kind, the dimensions 1 to 4, the computed value.
  static constexpr int kCommonDims[4] = {54, 55, 56, 57};
  // Pairs agree on a dimension within this.
  static constexpr double kTolerance = 0.5;

  CRTrussTopHat();

  BOOL OnInitDialog() override;
  void OnOK() override;
  // The picture follows the checked radio; 1001 shows with kind 0, 1002 with kind 1.
  void vApplyRadioRule();

  QRadioButton* m_pKind[2];
  CParsedEdit* m_pDims[4];  // fields 1321, 1003, 1001, 1002
  CParsedEdit* m_pComputed;
  CGPicture* m_pPicture;
};
