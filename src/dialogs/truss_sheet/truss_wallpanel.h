// CRTrussWallPanel: the page of wall-panel trusses (main type 9): height,
// automatic web, spacing, top and bottom chords, stud overlaps, the rotated
// top chord and its layer, the lintel layer, the horizontal spacing, and per
// end the link kind, tolerance and corner; for panels of sub-type 1 their
// level (the truss's level value, absolute while its fixed-level flag is set,
// else above the nearest wall). In defaults mode it edits the
// project values a truss takes when it becomes a wall panel, the end height
// of new panels, the five opening levels and the corner a linked end takes.
//
// In the property sheet three sets of trusses are written: the edited ones
// (the end values), the edited ones with the trusses sharing their marks (the
// panel's definition), and of those the panels of sub-type 1.
#pragma once

#include "dialogs/truss_sheet/special_page.h"
#include "model/common_settings.h"
#include "platform/string_ids.h"

class CGPicture;
class QTableWidget;

class CRTrussWallPanel : public CRSpecialKindPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 983;
  static constexpr UINT kAutoWebChoice = 62131;  // property mode's item 0
  static constexpr UINT kAutoWebTexts = 62132;   // string block
  static constexpr UINT kOverlappingTC = 62024;  // the third top-chord item
  static constexpr UINT kLayerTexts = 62189;     // four texts, layers 0 to 3
  static constexpr UINT kNoCornerText = 62047;
  static constexpr UINT kLinkKindTexts = IDS_END_LINK_KINDS;  // item data = position
  static constexpr UINT kCornerPictures = 3052;               // + the corner kind
  static constexpr UINT kPanelPictures[2] = {3098, 3099};

  static constexpr int kIdHeight = 1091;
  static constexpr int kIdHeightLabel = 1272;
  static constexpr int kIdEndHeight = 1819;
  static constexpr int kIdAutoWeb = 1966;
  static constexpr int kIdLevels = 1033;
  static constexpr int kIdSpacing = 1570;
  static constexpr int kIdNumTC = 1932;
  static constexpr int kIdRedTC = 2062;
  static constexpr int kIdNumBC = 2059;
  static constexpr int kIdTreatBC = 2060;
  static constexpr int kIdStudsOverlap = 2063;
  static constexpr int kIdStudsOverlapSloping = 2096;
  static constexpr int kIdRotTC = 1929;
  static constexpr int kIdRotTopLayer = 1933;
  static constexpr int kIdLintelLayer = 1934;
  static constexpr int kIdHorSpacing = 1935;
  static constexpr int kIdHorSpacingValue[2] = {1936, 1937};
  static constexpr int kIdLinkType[2] = {1945, 1946};
  static constexpr int kIdTolerance[2] = {1765, 1766};
  static constexpr int kIdDefaultTolerance = 2097;
  static constexpr int kIdCorner[2] = {2026, 2025};
  static constexpr int kIdCornerPicture[2] = {1048, 1051};
  static constexpr int kIdCornerSize[2] = {2027, 2028};
  static constexpr int kIdDefaultCorner = 2029;
  static constexpr int kIdDefaultCornerPicture = 1047;
  static constexpr int kIdDefaultCornerSize = 2030;
  static constexpr int kIdFixedLevel = 1491;
  static constexpr int kIdLevel = 1456;
  static constexpr int kIdPictures[2] = {1205, 1206};

  // Project values of the defaults.
  static constexpr int kCommonEndHeight = 90;
  static constexpr int kCommonLevels = 100;  // reals 100 to 104
  static constexpr int kCommonHorSpacingValue[2] = {92, 93};

  static constexpr double kTolerance = 0.1;
  static constexpr double kLevelTolerance = 0.01;

  CRTrussWallPanel();

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Rules while the page is open.
  void vApplyRotTCRule();
  void vApplyHorSpacingRule();
  void vApplyCornerRule();
  // The link kind of an end was chosen (property mode).
  void vOnLinkKindChanged(int nEnd);

  QCheckBox* m_pFixedLevel;  // sub-type 1: the level value is absolute
  QComboBox* m_pAutoWeb;
  QTableWidget* m_pLevels;
  QComboBox* m_pNumTC;
  QCheckBox* m_pRedTC;
  QComboBox* m_pNumBC;
  QCheckBox* m_pTreatBC;
  QCheckBox* m_pRotTC;
  QComboBox* m_pRotTopLayer;
  QComboBox* m_pLintelLayer;
  QCheckBox* m_pHorSpacing;
  QComboBox* m_pLinkType[2];
  QComboBox* m_pCorner[2];
  CGPicture* m_pCornerPicture[2];
  QComboBox* m_pDefaultCorner;
  CGPicture* m_pDefaultCornerPicture;

 private:
  bool bLevelsEdited() const;
  bool m_bAllSub1 = false;
  bool m_bAnySub1 = false;
  QString m_levelsShown;
};
