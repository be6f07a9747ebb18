// Two pages of the truss preference sheet over project defaults of hip
// trusses, kept in the project's common settings; both absent in floor mode.
//
// CRPrefHip: the hip reference, hip type with its dimension, cut length and
//   the related switches. Its "smart" switch is handed to the web-series page
//   through the sheet when the page is left.
// CRPrefHip2: the web series of hip trusses, chosen from the design program's
//   series definition files, with a preview field (CRSerieWnd), the automatic
//   web proposal with its bay length, the open limits, the cut set and the
//   smart web and splice switches (off limits while the hip page's is on).
//
// Both read the project when they open and write it in their OK.
#pragma once

#include <QFrame>
#include <functional>

#include "dialogs/prefs/pref_sheet.h"
#include "platform/collections.h"
#include "platform/string_ids.h"

class CParsedEdit;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QScrollBar;

enum : UINT {
  IDS_PREF_HIP_CAPTION = 60564,
  IDS_PREF_HIP_LABELS = 60565,
  IDS_PREF_HIP2_CAPTION = 60566,
  IDS_PREF_HIP2_LABELS = 60567,
  IDS_HIP_REFERENCES = IDS_POSITION_TEXTS,  // string block, then the two strings below
  IDS_HIP_REFERENCE_4 = 64583,
  IDS_HIP_REFERENCE_5 = 64584,
  IDS_HIP_TYPES = 62952,         // string block
  IDS_HIP_CUT_LENGTHS = 60570,   // string block
  IDS_HIP_RANGE_FORMAT = 62988,  // "%g", "%g": the series' range
  IDS_WEBDEF_FIXED_KEY = 62989,  // a web's switch of the fixed dimension
  IDS_WEBDEF_ALLOWS_KEY = 62990,
  IDS_HIP_NO_SERIES = IDS_NOT_PRINTED,
};

// The preview of a web series: a framed white field (drawing the webs from
// their definitions is not part of the program).
class CRSerieWnd : public QFrame {
  Q_OBJECT

 public:
  explicit CRSerieWnd(QWidget* pParent = nullptr);

  CStringArray m_asWebs;
  int m_nFirst = 0;
  float m_fMean = 0;
  float m_fFixed = 0;

 protected:
  void paintEvent(QPaintEvent* pEvent) override;
};

class CRPrefHip : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 276;
  static constexpr int kIdReference = 1132;
  static constexpr int kIdPerpendicular = 1858;
  static constexpr int kIdType = 1111;
  static constexpr int kIdTypeDim = 1335;
  static constexpr int kIdDim = 1198;
  static constexpr int kIdCutLength = 1137;
  static constexpr int kIdShort2Ply = 1381;
  static constexpr int kIdCheck60 = 1380;
  static constexpr int kIdSmart = 1504;
  static constexpr int kIdUseTcl = 1413;
  static constexpr int kIdReverse = 1534;
  static constexpr int kIdTcMatch = 1412;
  static constexpr int kIdUkCheck = 1389;
  static constexpr int kCutLengthCodes[5] = {4, 3, 0, 1, 2};
  // The reference that has no perpendicular form.
  static constexpr int kReferenceWithoutPerpendicular = 4;

  explicit CRPrefHip(CVogDoc& doc);

  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void vApplyRules();
  // The design code changed on the code page: the UK switch shows for a UK code only.
  void vOnCodeChanged(int nCode);

  // The sheet's hand-over of the smart switch; unset outside the sheet.
  std::function<void(bool)> m_setHipSmart;

  QComboBox* m_pReference;
  QCheckBox* m_pPerpendicular;
  QComboBox* m_pType;
  CParsedEdit* m_pTypeDim;
  CParsedEdit* m_pDim;
  QComboBox* m_pCutLength;
  QCheckBox* m_pShort2Ply;
  QCheckBox* m_pCheck60;
  QCheckBox* m_pSmart;
  QCheckBox* m_pUseTcl;
  QCheckBox* m_pReverse;
  QCheckBox* m_pTcMatch;
  QCheckBox* m_pUkCheck;

 private:
  CVogDoc& m_doc;
  bool m_bInitialised = false;
};

class CRPrefHip2 : public CRPrefNoApply {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 417;
  static constexpr int kIdSeries = 1135;
  static constexpr int kIdAuto = 1332;
  static constexpr int kIdFixed = 1212;
  static constexpr int kIdBay = 1334;
  static constexpr int kIdOpenLimits = 1414;
  static constexpr int kIdLimit1 = 1217;
  static constexpr int kIdLimit2 = 1416;
  static constexpr int kIdLimit3 = 1417;
  static constexpr int kIdCutSet = 1601;
  static constexpr int kIdCutSetA0 = 1600;
  static constexpr int kIdCutSetA1 = 1599;
  static constexpr int kIdCutSetB0 = 1603;
  static constexpr int kIdCutSetB1 = 1602;
  static constexpr int kIdSmartWeb = 1660;
  static constexpr int kIdSmartSplice = 1810;
  static constexpr int kIdRange = 1210;
  static constexpr int kIdScroll = 1244;
  // The preview shows this many webs.
  static constexpr int kShownWebs = 4;

  explicit CRPrefHip2(CVogDoc& doc);

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  void OnOK() override;
  void OnSeriesChanged();
  void OnFixedLeft();
  void OnScroll(int nPosition);
  void OnAutoClicked();
  void OnOpenLimitsClicked();
  // 0 when one web of the series takes a fixed dimension, else 1.
  int nFixedDimensionTest() const;

  // The hip page's smart switch as the sheet holds it; unset: off.
  std::function<bool()> m_getHipSmart;

  QComboBox* m_pSeries;
  QCheckBox* m_pAuto;
  CParsedEdit* m_pFixed;
  CParsedEdit* m_pBay;
  QCheckBox* m_pOpenLimits;
  CParsedEdit* m_apLimit[3];
  CParsedEdit* m_pCutSet;
  QRadioButton* m_apCutSetA[2];
  QRadioButton* m_apCutSetB[2];
  QCheckBox* m_pSmartWeb;
  QCheckBox* m_pSmartSplice;
  QLabel* m_pRange;
  QScrollBar* m_pScroll;
  CRSerieWnd* m_pPreview;
  CStringArray m_asWebs;
  int m_nFirst = 0;

 private:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

  CVogDoc& m_doc;
  bool m_bInitialised = false;
  bool m_bInitialising = false;
};
