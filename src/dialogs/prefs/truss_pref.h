// CRTrussPref: the truss preference sheet, where the project's defaults for
// new trusses are set: the design code and its loads, and (as their pages
// come) the default texts, loads and timber, pricing, truss-mark formats,
// hip, valley and special-kind settings. The sheet works on the current
// document; every page writes its values into the project when the sheet
// closes with OK, and Cancel leaves the project as it was (the run's undo
// point is dropped).
//
// Opened by the main frame's commands 32855, 33361 (with the input-tool
// button) and 33367 (on the wall-panel page), and by the house guide in
// guide mode.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/prefs/pref_code.h"
#include "dialogs/prefs/pref_hip.h"
#include "dialogs/prefs/pref_infill.h"
#include "dialogs/prefs/pref_littra.h"
#include "dialogs/prefs/pref_main.h"
#include "dialogs/prefs/pref_pricing.h"
#include "dialogs/prefs/pref_sheet.h"
#include "dialogs/prefs/pref_stub.h"
#include "dialogs/prefs/pref_valley.h"
#include "dialogs/prefs/truss_pref_pages.h"
#include "model/command_ids.h"

class CRCommandTable;

enum : UINT {
  ID_TRUSS_PREFS_INPUT_TOOL = 33361,
  ID_TRUSS_PREFS_WALL_PANEL = 33367,
  IDS_TRUSS_PREF_INPUT_TOOL = 64775,
};

class CRTrussPref : public CRPropPrefSheet {
  Q_OBJECT

 public:
  static constexpr int kIdInputTool = 1631;
  static constexpr int kExitInputTool = 1631;
  // Start keys of the keyed pages.
  static constexpr short kKeyWallPanel = 1;
  static constexpr short kKeyLoad = 2;

  // The sheet works on the project it is given, whichever project is active.
  CRTrussPref(CVogDoc& doc, const CString& sCaption, QWidget* pParent = nullptr);
  ~CRTrussPref() override;

  // Runs the sheet on its project; a start key that no page carries changes
  // nothing (-1: none).
  virtual int nDoModal(short nStartKey);

  BOOL OnCommand(int nId) override;
  void OnApplyToAll();
  void OnInputTool();

  // Values the pages share while the sheet is open.
  void vSetMarkPageWidth(bool bUniform, double dWidth);
  bool bGetMarkPageWidth(bool& bUniform, double& dWidth) const;
  void vSetInfillWidth(bool bUniform, double dWidth);
  bool bGetInfillWidth(bool& bUniform, double& dWidth) const;
  // The truss-mark or the infill page was left: the other one takes its width.
  void vOnWidthPageLeft(const CRPropPage* pPage);
  void vSetHipSmart(bool bOn) { m_bHipSmart = bOn; }
  bool bGetHipSmart() const { return m_bHipSmart; }
  void vSetInfillStates(const std::vector<unsigned>& states) { m_arInfillStates = states; }
  // The state of entry n of format group 5 is 0 (the value is free).
  bool bFormatStateFree(int nIndex) const;

  CVogDoc& m_doc;
  CRPrefCode m_pageCode;
  // The pages of one run, made by nDoModal and gone when it returns.
  std::unique_ptr<CRPrefMain> m_pPageMain;
  std::unique_ptr<CRPrefStub> m_pPageStub;
  std::unique_ptr<CRPrefInfill> m_pPageInfill;
  std::unique_ptr<CRPrefLittra> m_pPageLittra;
  std::unique_ptr<CRPrefHip> m_pPageHip;
  std::unique_ptr<CRPrefHip2> m_pPageHip2;
  std::unique_ptr<CRPrefOnTop> m_pPageOnTop;
  std::unique_ptr<CRPrefHipRaft> m_pPageHipRaft;
  // The special-kind pages of the run, made by the truss property pages.
  std::vector<std::unique_ptr<CRPropPage>> m_specialPages;
  // The pages shared with the truss property sheet, in defaults mode (null
  // while that page is not part of the program).
  std::unique_ptr<CRPropPage> m_pPageDraw;
  std::unique_ptr<CRPropPage> m_pPageLoad;
  std::unique_ptr<CRPropPage> m_pPageTimber;
  std::unique_ptr<CRTrussPricingDlg> m_pPagePricing;  // edits the project's pricing record in place
  CRTrussPrefContext m_context;
  std::vector<CRPrefMain::Observer> m_observers;
  QAbstractButton* m_pApplyAll = nullptr;
  QAbstractButton* m_pInputTool = nullptr;
  std::vector<unsigned> m_arInfillStates;
  int m_bViewsChanged = 0;
  bool m_bMarkWidthUniform = false;
  double m_dMarkWidth = 0;
  bool m_bInfillWidthUniform = false;
  double m_dInfillWidth = 0;
  bool m_bHipSmart = false;
  bool m_bShowInputTool = false;

 protected:
  BOOL OnInitDialog() override;
};

// Commands 32855, 33361 and 33367 in the table of the program's commands.
void vAddTrussPrefCommands(CRCommandTable& table);

// The guide's run of the sheet: guide mode, captioned with the title; the
// sheet's exit code (1099 forward, 1101 back, 1100 finish, 1631 input tool,
// 2 cancelled).
int nRunTrussPrefInGuide(CVogDoc& doc, const CString& sTitle);
