// CRTrussFit: the fit page of the truss property sheet. It shows and edits
// how the truss ends are fitted: each end's end type with its two end values,
// end fitting with a value, end option and raised-tie support, the two fit
// values with their switch, and the attic setting, which it announces to the
// sibling pages (event 11) the moment the box is clicked.
//
// Same-ends boxes make end 1 follow end 0. A field holding text that is no
// number refuses OK, named in the field; nothing is written then.
#pragma once

#include "dialogs/records/truss_fit_values.h"
#include "dialogs/truss_sheet/truss_page.h"
#include "platform/string_ids.h"

class CGPicture;
class CParsedEdit;
class QCheckBox;
class QComboBox;
class QLabel;

class CRTrussFit : public CRTrussPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 375;
  static constexpr UINT kEndTypeTexts = IDS_MAIN_HEEL_TYPES;
  static constexpr UINT kNoFittingText = IDS_MAIN_NO_OVERHANG;
  static constexpr UINT kFittingTexts = IDS_MAIN_OVERHANG_TYPES;
  static constexpr UINT kEndOptionTexts = IDS_END_SUPPORT_TYPES;
  static constexpr UINT kRaisedTieTexts = IDS_RAISED_TIE_SUPPORTS;
  static constexpr UINT kEndTypePictures = 436;  // + the end type
  static constexpr UINT kFittingPictures = 911;  // + the end fitting
  static constexpr UINT kFitPictureA = 466;
  static constexpr UINT kFitPictureB = 465;
  static constexpr int kEndTypeWithValue5 = 5;
  static constexpr int kEndTypeWithValue6 = 6;
  static constexpr int kFirstFittingWithValue = 4;

  static constexpr int kIdEndType[2] = {1022, 1094};
  static constexpr int kIdEndTypePicture[2] = {1205, 1206};
  static constexpr int kIdEndValue5[2] = {2098, 2100};
  static constexpr int kIdEndValue5Label[2] = {1274, 1276};
  static constexpr int kIdEndValue6[2] = {2099, 2101};
  static constexpr int kIdEndValue6Label[2] = {1275, 1277};
  static constexpr int kIdEndFit[2] = {1457, 1459};
  static constexpr int kIdEndFitPicture[2] = {1207, 1209};
  static constexpr int kIdEndFitValue[2] = {1812, 1811};
  static constexpr int kIdFitValue = 1456;
  static constexpr int kIdFitValueGiven = 1491;
  static constexpr int kIdFitValue2 = 1690;
  static constexpr int kIdEndOption[2] = {1483, 1484};
  static constexpr int kIdRaisedTie[2] = {1844, 1845};
  static constexpr int kIdAttic = 1525;
  static constexpr int kIdSameEndTypes = 1096;
  static constexpr int kIdSameFittings = 1460;
  static constexpr int kIdSameEndOptions = 1485;
  static constexpr int kIdSameRaisedTie = 1847;
  static constexpr int kIdPictureA = 1211;
  static constexpr int kIdPictureB = 1461;

  explicit CRTrussFit(CGPageObserverList& observers);

  BOOL OnInitDialog() override;
  BOOL bCanClose() override;
  void OnOK() override;

  // The values the controls leave determined, as OK writes them.
  CRFitValues EditedValues() const;

  // End 1 follows end 0 where a same-ends box is on; the value fields follow
  // the end types and fittings.
  void vApplySameEnds();
  void vShowEndValues();

  QComboBox* m_pEndType[2];
  CGPicture* m_pEndTypePicture[2];
  CParsedEdit* m_pEndValue5[2];
  CParsedEdit* m_pEndValue6[2];
  QLabel* m_pEndValue5Label[2];
  QLabel* m_pEndValue6Label[2];
  QComboBox* m_pEndFit[2];
  CGPicture* m_pEndFitPicture[2];
  CParsedEdit* m_pEndFitValue[2];
  CParsedEdit* m_pFitValue;
  QCheckBox* m_pFitValueGiven;
  CParsedEdit* m_pFitValue2;
  QComboBox* m_pEndOption[2];
  QComboBox* m_pRaisedTie[2];
  QCheckBox* m_pAttic;
  QCheckBox* m_pSameEndTypes;
  QCheckBox* m_pSameFittings;
  QCheckBox* m_pSameEndOptions;
  QCheckBox* m_pSameRaisedTie;

 private:
  void vOnAtticClicked();
  void vShowPictures();
  CGPageObserverList& m_observers;
  bool m_bFilling = false;
};
