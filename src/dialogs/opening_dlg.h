// The opening dialog: chord side, width and length, method, variant and the
// switches of one or more roof openings. A value shows only when every edited
// opening agrees on it; OK writes only what is left determined, to every
// opening, and keeps the choices as the next opening's defaults.
#pragma once

#include <memory>

#include "platform/qt/dialog.h"
#include "walls/opening_settings.h"
#include "walls/wall_services.h"
#include "widgets/dlg_help.h"

// Catalogue ids of the opening dialog's own texts.
enum : UINT {
  IDS_OPENING_CAPTION = 59960,
  IDS_OPENING_WIDTH = 59961,
  IDS_OPENING_LENGTH = 59962,
  IDS_OPENING_SIDE = 59963,
  IDS_OPENING_SIDE_TOP = 59964,
  IDS_OPENING_SIDE_BOTTOM = 59965,
  IDS_OPENING_SIDE_BOTH = 59966,
  IDS_OPENING_METHOD = 59967,
  IDS_OPENING_METHOD_TRIM = 59968,
  IDS_OPENING_METHOD_DOUBLE = 59969,
  IDS_OPENING_METHOD_INFILL = 59970,
  IDS_OPENING_VARIANT = 59971,
  IDS_OPENING_VARIANT_1 = 59972,
  IDS_OPENING_VARIANT_2 = 59973,
  IDS_OPENING_VARIANT_3 = 59974,
  IDS_OPENING_INFILL_LOAD = 59975,
  IDS_OPENING_NEW_MARKS = 59976,
  IDS_OPENING_MOVE_TO_EDGES = 59977,
  IDS_OPENING_TRIMMERS = 59978,
  IDS_OPENING_BAD_SIZE = 59979,
};

class QCheckBox;
class QLineEdit;
class QRadioButton;

class CROpeningDlg : public CRDialog {
  Q_OBJECT

 public:
  explicit CROpeningDlg(const CObArray& openings, QWidget* pParent = nullptr);

  static constexpr UINT kTemplate = 491;
  static constexpr int kIdWidth = 1000;
  static constexpr int kIdLength = 1001;
  static constexpr int kIdSideTop = 1026;  // then 1027 bottom, 1028 both
  static constexpr int kIdMethodTrim = 1418;
  static constexpr int kIdMethodDouble = 1452;
  static constexpr int kIdMethodInfill = 1622;
  static constexpr int kIdVariant0 = 1029;  // then 1030, 1031
  static constexpr int kIdInfillLoad = 1036;
  static constexpr int kIdNewMarks = 1039;
  static constexpr int kIdMoveToEdges = 1040;
  static constexpr int kIdTrimmers = 1621;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enables the variant, move-to-edges and new-marks controls by the method,
  // side and variant checked.
  void vUpdateControls();

 private:
  void vBuild();
  std::optional<int> CheckedMethod() const;
  std::optional<int> CheckedOf(QRadioButton* const (&buttons)[3]) const;

  CObArray m_openings;
  std::unique_ptr<CROpeningSettings> m_pSettings;
  QLineEdit* m_pWidth;
  QLineEdit* m_pLength;
  QRadioButton* m_pSide[3];
  QRadioButton* m_pMethod[3];  // by method: trim, double, infill
  QRadioButton* m_pVariant[3];
  QCheckBox* m_pInfillLoad;
  QCheckBox* m_pNewMarks;
  QCheckBox* m_pMoveToEdges;
  QCheckBox* m_pTrimmers;
};

// The openings' dialog service, installed by the program.
class CROpeningPropertyDialog final : public CROpeningDialogServices {
 public:
  bool bEditOpenings(CObArray& openings) override;
};
