// The floor opening sheet: one or more floor openings on two pages, the
// opening page (size, header mode, variant, trimming on or off) and the load
// page (the load points S1 and S2 with their two load values, the load
// corner), and a small dialog that works load values out of area loads. A
// value shows only where every edited opening agrees on it; only what the
// user sets is written, to every opening. A change of the loads, of the
// loads-on switch or of the corner sends the load truss back to the design
// program before and after the change.
#pragma once

#include <vector>

#include "platform/qt/dialog.h"
#include "walls/wall_services.h"
#include "widgets/dlg_help.h"
#include "widgets/prop_sheet.h"

class CParsedEdit;
class QAbstractButton;
class CRFloorOpening;
class QCheckBox;
class QLineEdit;
class QRadioButton;

// Catalogue ids of the sheet's own texts.
enum : UINT {
  IDS_FLOOR_OPENING_CAPTION = 62145,
  IDS_FLOOR_OPENING_PAGE = 59930,
  IDS_FLOOR_OPENING_LOAD_PAGE = 59931,
  IDS_FLOOR_OPENING_WIDTH = 59932,
  IDS_FLOOR_OPENING_LENGTH = 59933,
  IDS_FLOOR_OPENING_HEADER_0 = 59934,
  IDS_FLOOR_OPENING_HEADER_1 = 59935,
  IDS_FLOOR_OPENING_VARIANT_0 = 59936,
  IDS_FLOOR_OPENING_VARIANT_1 = 59937,
  IDS_FLOOR_OPENING_TRIMS = 59938,
  IDS_FLOOR_OPENING_LOADS_ON = 59939,
  IDS_FLOOR_OPENING_OFFSET = 59940,
  IDS_FLOOR_OPENING_LOAD_1 = 59941,
  IDS_FLOOR_OPENING_LOAD_2 = 59942,
  IDS_FLOOR_OPENING_SAME = 59943,
  IDS_FLOOR_OPENING_CORNER = 59944,
  IDS_FLOOR_OPENING_CALC = 59945,
  IDS_FLOOR_OPENING_CALC_CAPTION = 59946,
  IDS_FLOOR_OPENING_AREA_LOAD_1 = 59947,
  IDS_FLOOR_OPENING_AREA_LOAD_2 = 59948,
  IDS_FLOOR_OPENING_SIDE_LENGTH = 59949,
  IDS_FLOOR_OPENING_SPAN = 59950,
  IDS_FLOOR_OPENING_RESULTS = 59951,
};

// The opening page.
class CRFloorOpeningDlg : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 967;
  static constexpr int kIdWidth = 1000;
  static constexpr int kIdLength = 1001;
  static constexpr int kIdHeader0 = 1026;   // and 1027
  static constexpr int kIdVariant0 = 1029;  // and 1030
  static constexpr int kIdTrims = 1153;

  explicit CRFloorOpeningDlg(std::vector<CRFloorOpening*>& openings);
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::vector<CRFloorOpening*>& m_openings;
  CParsedEdit* m_pWidth;
  CParsedEdit* m_pLength;
  QRadioButton* m_pHeader[2];
  QRadioButton* m_pVariant[2];
  QCheckBox* m_pTrims;
};

// The load page.
class CRFloorOpeningLoadDlg : public CRPropPage {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 997;
  static constexpr int kIdLoadsOn = 1036;
  static constexpr int kIdOffset1 = 1000;
  static constexpr int kIdLoad1Of1 = 1001;
  static constexpr int kIdLoad2Of1 = 1002;
  static constexpr int kIdOffset2 = 1003;
  static constexpr int kIdLoad1Of2 = 1321;
  static constexpr int kIdLoad2Of2 = 1322;
  static constexpr int kIdSame = 1847;
  static constexpr int kIdCorner3 = 1026;  // then corners 1, 2 and 4
  static constexpr int kIdCalc1 = 1331;
  static constexpr int kIdCalc2 = 1359;

  explicit CRFloorOpeningLoadDlg(std::vector<CRFloorOpening*>& openings);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Enables the load fields by the loads-on switch and the S2-as-S1 switch,
  // copying S1 into S2 while the latter is on.
  void vUpdateControls();
  // The calculation dialog for S1 (side 0) or S2 (side 1) on the first opening.
  void vCalculate(int nSide);

 private:
  std::vector<CRFloorOpening*>& m_openings;
  QCheckBox* m_pLoadsOn;
  CParsedEdit* m_pEdit[6];  // S1 offset, load 1, load 2; S2 the same
  QCheckBox* m_pSame;
  QRadioButton* m_pCorner[4];  // by id: corners 3, 1, 2, 4
  QAbstractButton* m_pCalc[2];
};

// The load calculation: a quarter of each area load over the side length and span.
class CRFloorOpeningCalcLoad : public CRDialog {
  Q_OBJECT

 public:
  static constexpr UINT kTemplate = 3000;
  static constexpr int kIdAreaLoad1 = 1000;
  static constexpr int kIdAreaLoad2 = 1001;
  static constexpr int kIdSideLength = 1002;
  static constexpr int kIdSpan = 1003;
  static constexpr int kIdResult1 = 1321;
  static constexpr int kIdResult2 = 1322;

  CRFloorOpeningCalcLoad(CRFloorOpening* pOpening, int nSide, QWidget* pParent = nullptr);
  BOOL OnInitDialog() override;
  void OnOK() override;
  // Reads the four inputs and shows both results.
  void vRecalculate();

  double m_dResult[2] = {0, 0};

 private:
  CRFloorOpening* m_pOpening;
  int m_nSide;
  QLineEdit* m_pInput[4];
  QLineEdit* m_pResult[2];
};

class CROpeningSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  explicit CROpeningSheet(QWidget* pParent = nullptr);
  // Adds the opening page and the load page, and runs the sheet on the page left last.
  int DoModal() override;

  std::vector<CRFloorOpening*> m_openings;

 private:
  CRFloorOpeningDlg m_page1;
  CRFloorOpeningLoadDlg m_page2;
};

// The floor openings' sheet, installed by the program.
class CRFloorOpeningPropertySheet final : public CRFloorOpeningDialogServices {
 public:
  bool bEditFloorOpenings(CObArray& openings) override;
};
