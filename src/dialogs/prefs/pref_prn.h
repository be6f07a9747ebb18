// CRPrefPrn: the printing page of the program preference sheet. It edits the
// project's print set-up (the frame file of four printout kinds, three
// per-kind switches, the print language, the drawing scale and the automatic
// scale) and printing settings of the workstation (the list of automatic
// scales, the quality and line width of the 3-D view's printout, two texts
// and two option flags).
//
// A new print language takes effect at once, so that the PDF page can show
// that language's names; Cancel puts the language back. Everything else
// reaches the project or the INI only in OK.
#pragma once

#include <functional>

#include "platform/string_ids.h"
#include "widgets/prop_sheet.h"

class CRPrefPDF;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;

enum : UINT {
  IDS_PREF_PRN_CAPTION = 60544,
  IDS_PREF_PRN_LABELS = 60545,
  IDS_PREF_PRN_SCALE_RANGE = 60546,  // "%s" typed, "%d" the largest scale
  IDS_PREF_PRN_SCALE_LIST = 60547,   // "%s" typed
  IDS_PRN_NO_FILE = IDS_NOT_PRINTED,
};

class CRPrefPrn : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 264;
  static constexpr int kIdFrame0 = 1025;
  static constexpr int kIdFrame1 = 1375;
  static constexpr int kIdFrame2 = 1511;
  static constexpr int kIdFrame3 = 2048;
  static constexpr int kIdSwitch0 = 1036;
  static constexpr int kIdSwitch1 = 1039;
  static constexpr int kIdSwitch3 = 1040;
  static constexpr int kIdLanguage = 1023;
  static constexpr int kIdScale = 1145;
  static constexpr int kIdAutoScale = 1598;
  static constexpr int kIdScaleList = 1597;
  static constexpr int kIdQuality = 1514;
  static constexpr int kIdFatLines = 1515;
  static constexpr int kIdText12 = 1150;
  static constexpr int kIdText13 = 1146;
  static constexpr int kIdColour = 1480;
  static constexpr int kIdOption11 = 2066;
  static constexpr int kIdPicture = 1024;
  static constexpr int kIdSetting16 = 1708;
  static constexpr double kMaxScale = 50000;
  // The physical page above which (both sides, in 0.1 mm) the kind switches are off.
  static constexpr int kLargePage = 30000;

  explicit CRPrefPrn(CVogDoc& doc);

  BOOL OnInitDialog() override;
  // A drawing scale outside 1 to 50000 and a scale list that is not whole
  // numbers and commas are named and refused.
  BOOL bCanClose() override;
  BOOL OnKillActive() override;
  void OnOK() override;
  void OnCancel() override;
  void OnLanguageChanged();
  void vApplyAutoScaleRule();

  // The sheet's PDF page, told of a new language (none: nothing to tell).
  CRPrefPDF* m_pPdfPage = nullptr;
  // The default printer's physical page in 0.1 mm; false without a printer.
  std::function<bool(int& nWidth, int& nHeight)> m_getPrinterPage;

  QComboBox* m_apFrame[4];
  QCheckBox* m_apSwitch[3];
  QComboBox* m_pLanguage;
  QComboBox* m_pScale;
  QCheckBox* m_pAutoScale;
  QLineEdit* m_pScaleList;
  QSlider* m_pQuality;
  QCheckBox* m_pFatLines;
  QLineEdit* m_pText12;
  QLineEdit* m_pText13;
  QCheckBox* m_pColour;
  QCheckBox* m_pOption11;
  QComboBox* m_pPicture;
  QCheckBox* m_pSetting16;

 private:
  bool bValuesValid();

  CVogDoc& m_doc;
  CString m_sLanguageAtOpen;
  bool m_bInitialised = false;
};
