// CRTrussKronfelt: the page of metal-web joists (main type 8): the joist
// depth, each end's type, its rafter-end choice (sub-type 1) and its end
// flag. In defaults mode it edits the project values new joists start from
// and the settings the joist design uses. Both modes offer the depth button,
// which gives every joist of the project the chosen depth at once (a
// cancelled sheet gives them their depths back).
//
// End types: a truss keeps the list index (0 to 3), the project a code;
// index to code 0, 1, 3, 5; code to index 0 -> 0, 3 or 4 -> 2, 5 -> 3, any
// other -> 1.
#pragma once

#include <utility>

#include "dialogs/prefs/truss_pref_pages.h"
#include "dialogs/truss_sheet/special_page.h"
#include "model/common_settings.h"

class QLineEdit;
class QPushButton;

class CRTrussKronfelt : public CRSpecialKindPage, public CRTrussDefaultsPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 966;
  static constexpr UINT kEndTypeTexts = 65240;    // string block: the four end types
  static constexpr UINT kRafterEndTexts = 62121;  // string block: the rafter-end choices
  static constexpr UINT kClampMessage = 62126;    // "%s" is the limit
  static constexpr UINT kEndNumTexts = 62152;     // string block, each item "text|data"
  static constexpr int kTitleLength = 15;

  static constexpr int kIdEndType[2] = {1861, 1863};
  static constexpr int kIdRafterEnd[2] = {1974, 1975};
  static constexpr int kIdEndFlag[2] = {1908, 1909};
  static constexpr int kIdFlagsOn = 1910;
  static constexpr int kIdBothEnds = 1847;
  static constexpr int kIdDepth = 1829;
  static constexpr int kIdEndNum = 1959;
  static constexpr int kIdValue252 = 1123;
  static constexpr int kIdValue256 = 1919;
  static constexpr int kIdListValue = 1819;
  static constexpr int kIdSwitch = 2123;
  static constexpr int kIdMax14 = 1973;
  static constexpr int kIdMin333 = 2124;
  static constexpr int kIdMax4000 = 2172;
  static constexpr int kIdMax150 = 1993;
  static constexpr int kIdReals128[3] = {2078, 2079, 2081};
  static constexpr int kIdFlag310 = 2080;
  static constexpr int kIdFlag318 = 2119;
  static constexpr int kIdReals141[3] = {2120, 2121, 2122};
  static constexpr int kIdText23 = 2076;

  // Project values of the defaults.
  static constexpr int kCommonEndCode[2] = {243, 244};
  static constexpr int kCommonRafterEnd[2] = {270, 269};
  static constexpr int kCommon252 = 252;
  static constexpr int kCommon256 = 256;
  static constexpr int kCommonSwitch = 319;
  static constexpr int kCommonMax14 = 268;
  static constexpr int kCommonMin333 = 317;
  static constexpr int kCommonMax4000 = 322;
  static constexpr int kCommonMax150 = 105;
  static constexpr int kCommonReals128[3] = {128, 129, 130};
  static constexpr int kCommonReals141[3] = {141, 142, 143};
  static constexpr int kRealList = 57;
  static constexpr int kRealListElement = 6;

  static int nEndTypeCode(int nIndex);
  static int nEndTypeIndex(int nCode);

  CRTrussKronfelt();

  BOOL OnInitDialog() override;
  BOOL bCanClose() override;
  void OnOK() override;
  void OnCancel() override;

  // Rules while the page is open.
  void vApplyBothEndsRule();
  void vApplyEndTypeRule();
  void vApplySwitchRule();
  void vApplyFlag318Rule();
  // Leaving 1973 or 2124: a value beyond its limit is set to the limit, with a message.
  void vOnLeaveLimitField();
  // Leaving 1993 (defaults mode): above 150 is set to 150; false then.
  bool bCheckMax150(bool bTell);
  // Button 1248 (and the preference sheet's apply-to-all): every joist of the
  // project takes the chosen depth; false when no depth is chosen.
  bool bApplyDepthToAllJoists();
  // The preference sheet's apply-to-all button: the depth button's answer.
  void vApplyToAllTrusses() override { bApplyDepthToAllJoists(); }

  QComboBox* m_pEndType[2];
  QComboBox* m_pRafterEnd[2];
  QCheckBox* m_pEndFlag[2];
  QCheckBox* m_pFlagsOn;
  QCheckBox* m_pBothEnds;
  QComboBox* m_pDepth;
  QPushButton* m_pDepthButton;
  QComboBox* m_pEndNum;
  QCheckBox* m_pSwitch;
  QCheckBox* m_pFlag310;
  QCheckBox* m_pFlag318;
  QLineEdit* m_pText23;

 private:
  std::vector<int> ModeControls(bool bDefaultsOnly) const;
  bool m_bAllSub1 = false;
  bool m_bInitialised = false;
  // Depths the button changed, to give back on Cancel.
  std::vector<std::pair<CRTruss*, int>> m_depthsBefore;
};
