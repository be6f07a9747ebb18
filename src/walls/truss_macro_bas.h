// A truss macro: a parametric generator that places a set of trusses on a
// roof surface (or a floor area) from a few values. The truss-macro
// manager's catalogue makes the concrete ones; this class is what the
// manager, the truss-macro dialog, the building commands, the truss-area run
// and the plane macros' guide steps rely on of every one of them. The
// program's catalogue holds no concrete macro yet.
//
// The dialog's operations have defaults that show a macro as a plain list of
// value rows (its value names as labels, its values in them), with no switch
// or choice rows, no picture and no option controls of its own; a concrete
// macro overrides what it shows differently.
#pragma once

#include <map>
#include <vector>

#include "geometry/point.h"
#include "platform/collections.h"
#include "platform/object.h"
#include "platform/tstring.h"
#include "walls/floor_area.h"

class CObArray;
class CRCommon;
class CRPlaneMacroBas;
class CRRoofSurface;
class CRTrussMacroDlg;
class CVogDoc;

// Rows of the value grid and their states (on/off, chosen): row -> state.
using CRRowStateMap = std::map<int, int>;

class CRTrussMacroBas : public CObject {
 public:
  CRTrussMacroBas() = default;
  ~CRTrussMacroBas() override = default;
  CRTrussMacroBas(const CRTrussMacroBas&) = delete;
  CRTrussMacroBas& operator=(const CRTrussMacroBas&) = delete;

  // The catalogue text id of the macro's name: its identity in the remembered
  // choices and the first choices of the program INI.
  virtual int nGetNameId() const = 0;
  // True when the macro can be placed on the roof surface.
  virtual bool bAcceptsSurface(const CRRoofSurface& surface) const = 0;
  // Creates the trusses on the surface given; the number created, 0 when none.
  virtual int nCreate(CObject* pContext) = 0;
  // After a successful create, before the created trusses are collected.
  virtual void vAfterCreate() {}
  // After the created trusses were collected.
  virtual void vFinishCreate() {}
  // Sets the macro's stored settings to the project's defaults.
  virtual void vSetDefaults(CVogDoc* pDoc) = 0;
  // A new truss spacing: the macro writes it into its own entries of the
  // document's truss-macro values (at its value indexes; the record is the
  // macro's own, so the macro writes it).
  virtual void vSetStoredValue(double dValue) = 0;

  // What the truss-macro dialog asks of the macro.
  // False refuses the dialog's OK.
  virtual bool bValidValues(const std::vector<double>& /*values*/, int /*nRows*/) const { return true; }
  // Appends the current values, one per row (-1 empty).
  virtual void vGetValues(std::vector<double>& out) const {
    out.insert(out.end(), m_adValues.begin(), m_adValues.end());
  }
  virtual void vSetValues(const std::vector<double>& values) { m_adValues = values; }
  // The dialog was cancelled: the macro undoes what the dialog changed.
  virtual void vOnCancel() {}
  // The macro was chosen with OK.
  virtual void vOnChosen() {}
  virtual void vOnLoaded(CRTrussMacroDlg& /*dlg*/) {}
  // Takes the option controls the macro uses from the dialog.
  virtual void vReadDialog(CRTrussMacroDlg& /*dlg*/) {}
  virtual void vOnSwitched(CRTrussMacroDlg& /*dlg*/, int /*nMode*/, const CRRowStateMap& /*rows*/) {}
  // Brings the dialog's controls up to date with the macro.
  virtual void vUpdateDialog(CRTrussMacroDlg& /*dlg*/) {}
  // Fills row -> enabled for the value rows (rows left out stay as they are).
  virtual void vGetRowEnabling(int /*nMode*/, CRRowStateMap& /*rows*/) const {}
  virtual void vOnShown(CRTrussMacroDlg& /*dlg*/) {}
  // Exchanges the macro's own controls with the dialog.
  virtual void vSyncDialog(CRTrussMacroDlg& /*dlg*/, bool /*bToDialog*/) {}
  // True when the dialog control belongs to this macro.
  virtual bool bShowControl(int /*nControlId*/) const { return false; }
  // Left out of the standalone, floor and beam lists.
  virtual bool bExcluded() const { return false; }
  // True when the values differ between the two value modes.
  virtual bool bConvertsValues(int /*nMode*/, int /*nFlag*/) const { return false; }
  virtual void vConvertValues(std::vector<double>& /*values*/, int /*nRows*/, int /*nFlag*/) const {}
  // The row labels, separated by "|".
  virtual void vGetRowNames(CString& out, int /*nMode*/, int /*nFlag*/) const { out = m_sValueNames; }
  virtual void vGetRowCounts(int /*nFlag*/, int& nMode0, int& nMode1) const {
    nMode0 = nMode1 = static_cast<int>(m_adValues.size());
  }
  // The bitmap id of the macro's picture; 0 none.
  virtual int nGetPicture(int /*nMode*/, int /*nFlag*/, int /*nVariant*/, CRTrussMacroDlg* /*pDlg*/) const { return 0; }
  // True when the grid's state column is needed.
  virtual bool bHasStateRows() const { return false; }
  virtual bool bIsSwitchRow(int /*nRow*/, int /*nMode*/) const { return false; }
  virtual void vSetSwitch(int /*nRow*/, int /*nMode*/, int /*nState*/) {}
  // 1 when on.
  virtual int nGetSwitch(int /*nRow*/, int /*nMode*/) const { return 0; }
  // Enters into the map every other switch row whose state follows.
  virtual void vOnSwitch(int /*nRow*/, int /*nState*/, CRRowStateMap& /*rows*/) const {}
  virtual bool bIsChoiceRow(int /*nRow*/, int /*nMode*/) const { return false; }
  virtual void vChoose(int /*nRow*/, int /*nMode*/) {}
  virtual bool bIsChosen(int /*nRow*/, int /*nMode*/) const { return false; }
  // Enters the rows whose state follows the choice.
  virtual void vOnChoose(int /*nRow*/, int /*nMode*/, CRRowStateMap& /*rows*/) const {}
  // False when the values do not fit the project's heights (real settings 9 and 10 + 5).
  virtual bool bFitsHeight(double /*dReal9*/, double /*dReal10Plus5*/) const { return true; }
  virtual void vSetPictureVariant(int nState) { m_nPictureVariant = nState; }
  virtual int nGetPictureVariant() const { return m_nPictureVariant; }
  // Enables the dialog's extra check box (setting 165).
  virtual bool bExtraEnabled(int /*nMode*/, int /*nFlag*/) const { return false; }
  // A pair of a macro file's pair list.
  virtual void vSetPair(int /*nNumber*/, int /*nValue*/) {}

  // What the building commands ask of the macro.
  // Links the macro to the one placed before it in the same run (none on a
  // fresh start) and makes its trusses: 1 when it made some, else 0. By
  // default the macro creates on its surface or floor area (nCreate) and,
  // when it made trusses, finishes them (vAfterCreate).
  virtual int vSetPrev(CRTrussMacroBas* pPrev);
  // The building run is over (a guide's refresh or a placement).
  virtual void vEndRefresh() {}
  // The trusses are collected: the macro completes them (vFinishCreate).
  virtual void vBuild() { vFinishCreate(); }
  // The points a user enters when the macro cannot be placed on a surface as
  // it is; 0 none.
  virtual int nGetPointCount() const { return 0; }
  // The bitmap showing the order of those points.
  virtual int nGetPictureId() const { return 0; }
  // The temporary roof planes of entered points on the target surface, into
  // planes (the caller owns them); false when none were made.
  virtual bool bCreatePlanes(const std::vector<CGPoint>& /*points*/, CRRoofSurface* /*pTarget*/, CObArray& /*planes*/) {
    return false;
  }
  // Its trusses are out of date (the guide refreshes them).
  virtual bool bIsStale() const { return false; }
  // Removes the trusses it made from their project.
  virtual void vRemoveTrusses();
  // The floor area the macro lays its trusses on.
  virtual void vSetFloorArea(const CRFloorArea& area) {
    m_FloorArea = area;
    m_bHasFloorArea = true;
  }
  // The roof-area code of a plane macro's guide step and that plane macro.
  virtual void vSetArea(int nArea, CRPlaneMacroBas* pPlaneMacro) {
    m_nArea = nArea;
    m_pPlaneMacro = pPlaneMacro;
  }
  // The truss-area run went back over the step in which the macro was offered.
  virtual void vOnStepUndone() {}
  // The truss-area run in which the macro was offered completed.
  virtual void vOnRunCompleted() {}

  // The roof-area type the macro fills (its macro set): the key of the
  // remembered choice and of the INI's first choice.
  int nGetAreaType() const { return m_nSet; }
  // The macro's kind: macros of one kind share their stored values.
  int nGetMacroNumber() const { return m_nKind; }
  bool bGetFirstFlag() const { return m_bFirstFlag; }
  bool bGetSecondFlag() const { return m_bSecondFlag; }
  CVogDoc* pGetDoc() const { return m_pDoc; }

  // The roof surface the macro is placed on.
  void vSetSurface(CRRoofSurface* pSurface) { m_pSurface = pSurface; }
  CRRoofSurface* pGetSurface() const { return m_pSurface; }
  // The trusses the last placement created, without the empty entries.
  void vGetCreatedTrusses(CObArray& out) const;
  void vGetTrusses(CObArray& out) const { vGetCreatedTrusses(out); }

  // Copies settings 6, 3, 5, 35, 91, 4, 23, 33 and 38 into the options, then vReadKeepOptions.
  void vReadOptions(const CRCommon& common);
  // Copies settings 43, 68 and 67 of the macro's document into options 43, 68 and 67.
  void vReadKeepOptions();
  // Index of the name among the value names (any letter case); -1 when absent.
  int nFindValue(const CString& sName) const;
  // Sets the value of that name: its index, or -1 and nothing changes.
  int nSetValueByName(const CString& sName, double dValue);
  // Switches the row of the name (its index + 1) to the state, with the
  // macro's paired switches and the rows that follow them.
  void vSetSwitchByName(const CString& sName, int nState);
  // False without value indexes; else the value at the first listed index,
  // and false as soon as another listed value differs from it by more than 1.
  bool bValuesAgree(double& dValue) const;
  // Places the macro on the highest roof surface at the point: its create
  // count, 0 when no surface lies there, the macro refuses it or nothing was
  // made. nPlaceAt then fits the new trusses to their links and matches them
  // when the macro asks for it; nPlaceAtNoFit leaves that out.
  int nPlaceAt(const CGPoint& pnt, CObject* pContext);
  int nPlaceAtNoFit(const CGPoint& pnt, CObject* pContext);

  // Members the dialog and the commands use, in order.
  CString m_sValueNames;  // the values' names, separated by "|"
  short m_nOption5 = 0;
  short m_nOption4 = 0;
  short m_nOption6 = 0;
  short m_nOption3 = 0;
  short m_nOption38 = 0;
  std::vector<double> m_adValues;
  short m_nOption33 = 0;
  short m_nOption35 = 0;
  short m_nOption91 = 0;
  short m_nOption23 = 0;
  bool m_bDialogOption = false;  // check box 1696 of the dialog
  bool m_bFitToLinks = false;    // new trusses are fitted to their links and matched
  short m_nOption43 = 0;
  short m_nOption67 = 0;
  short m_nOption68 = 0;
  std::vector<int> m_anValueIndexes;  // the values that hold heights
  std::vector<int> m_anSwitchKeys;    // rows switched together ...
  std::vector<int> m_anSwitchStates;  // ... to these states
  bool m_bMustCreate = false;         // a placement that makes nothing has failed

 protected:
  CRTrussMacroBas(CVogDoc* pDoc, int nKind, int nSet, bool bFirstFlag, bool bSecondFlag)
      : m_nKind(nKind), m_nSet(nSet), m_pDoc(pDoc), m_bFirstFlag(bFirstFlag), m_bSecondFlag(bSecondFlag) {}

  CRRoofSurface* m_pSurface = nullptr;
  // Entries may be null: a truss the macro made and removed again.
  CObArray m_aCreated;
  int m_nKind = 0;
  int m_nSet = 0;
  CVogDoc* m_pDoc = nullptr;
  bool m_bFirstFlag = false;
  bool m_bSecondFlag = false;
  CRTrussMacroBas* m_pPrev = nullptr;
  int m_nPictureVariant = 0;
  CRFloorArea m_FloorArea;
  bool m_bHasFloorArea = false;
  int m_nArea = -1;
  CRPlaneMacroBas* m_pPlaneMacro = nullptr;

 private:
  int nPlace(const CGPoint& pnt, CObject* pContext, bool bFit);
};

// What placing a macro at a point needs of the roofs and the truss marks,
// which live above the walls. Without it no roof surface lies at any point.
class CRTrussMacroPlaceServices {
 public:
  static constexpr const char* kServiceName = "truss macros <- roofs and truss marks";
  virtual ~CRTrussMacroPlaceServices() = default;
  // The roof surface with the highest height at the point; null when none.
  virtual CRRoofSurface* pHighestSurfaceAt(CVogDoc& doc, const CGPoint& pnt) = 0;
  // Fits each new truss to its links and matches them against the project's trusses.
  virtual void vFitAndMatch(CVogDoc& doc, const CObArray& trusses) = 0;
};
