// The page base of the truss property sheet and what its pages share.
//
// CRTrussSheetData: what the sheet knows while it runs: the document, the
//   edited trusses, the trusses sharing their marks (filled at OK, before any
//   page applies), the first truss of each distinct mark, the truss pairs, the
//   kind flags, the plan page's last type and girder choice, the observer
//   list, and the way a page asks its siblings. A page reads everything
//   through it, so a page can be driven without a sheet around it.
// CGPageObserver / CRMarkChangeObserver: pages that listen to the events of
//   their siblings (10: the mark changed during OK; 11: the attic setting).
// CRTrussPage: the base of every page of the sheet. It gives the page the
//   document and the trusses, answers whether every edited truss agrees on a
//   value (a value that differs shows empty, an indeterminate box or no
//   selection, and is left untouched on OK unless edited), reads the controls
//   back as "edited or not", and refuses a value by naming it in its field.
//
// How OK works: the sheet asks every created page bCanClose() first; the
// first page that refuses keeps the sheet open and nothing is applied. Only
// then does each created page apply (OnOK). The opener made one undo step
// before the sheet opened, so everything the pages write is undone together;
// a cancelled sheet drops that step and the project stays as it was.
//
// Adding a page: write the class deriving from CRTrussPage, then fill its line
// in pMakeTrussPage (truss_pages.cpp); the sheet adds it in its place when the
// page's condition holds.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "dialogs/prefs/page_observer.h"
#include "dialogs/prefs/truss_pref_pages.h"
#include "widgets/prop_sheet.h"

class CRTruss;
class CRTrussPair;
class CRTrussSheet;
class CVogDoc;
class QCheckBox;
class QComboBox;
class QLineEdit;

enum : UINT {
  // The question of the truss preference sheet's apply-to-all button on the load and timber pages.
  IDS_TRUSS_PREF_APPLY_TO_ALL = 62945,
};

class CRTrussPage;

// What the pages of one run of the sheet share.
class CRTrussSheetData {
 public:
  explicit CRTrussSheetData(CVogDoc& doc) : m_doc(doc) {}

  CVogDoc& m_doc;
  std::vector<CRTruss*> m_arTrusses;        // edited
  std::vector<CRTruss*> m_arSameMark;       // other trusses carrying an edited mark (filled at OK)
  std::vector<CRTruss*> m_arDistinctMarks;  // the first edited truss of each distinct mark
  std::vector<CRTrussPair*> m_arPairs;      // pairs of the edited and same-mark trusses
  bool m_bAllMain0 = true, m_bAllMain3 = true, m_bAllMain4 = true;
  bool m_bAllMain5 = true, m_bAllMain9 = true, m_bAllMain10 = true;
  bool m_bAnyBasic = false;  // an edited truss is a list entry without a plan truss
  bool m_bAnyPlan = false;
  int m_nTypeIndex = -1;  // the plan page's last type choice
  int m_nGirder = -1;     // the plan page's last girder choice (1 girder, 0 not)
  CGPageObserverList m_observers;
  // The created pages, in page order; a sibling query goes to each but the sender.
  std::vector<CRTrussPage*> m_pages;
  // Pages of the sheet that are no CRTrussPage (they serve other sheets too)
  // answer the sibling query through these.
  std::vector<std::function<LRESULT(UINT, LPARAM)>> m_otherQueryPages;

  // The attic setting of the first edited truss when all agree, else -1.
  int nGetSharedAttic() const;
  // The edited trusses followed by the same-mark trusses.
  std::vector<CRTruss*> WriteSet() const;
  // Every page but the sender answers the query; the first non-zero answer ends it.
  LRESULT nQuerySiblings(const CRTrussPage* pSender, UINT nCode, LPARAM lParam) const;
};

class CRTrussPage : public CRPropPage {
  Q_OBJECT

 public:
  explicit CRTrussPage(UINT nTemplate = 0, UINT nCaption = 0);
  ~CRTrussPage() override;

  // Set by the sheet before the page is shown.
  void vAttach(CRTrussSheetData* pData) { m_pData = pData; }
  // Defaults mode, set by the truss preference sheet before the page is
  // shown: the page edits the project's defaults for new trusses and has no
  // trusses of its own. The context outlives the page.
  void vSetDefaultsMode(const CRTrussPrefContext& context);
  bool bDefaults() const { return m_pOwnData != nullptr; }
  const CRTrussPrefContext& PrefContext() const { return m_prefContext; }
  // In defaults mode: whether every truss of the project is selected and
  // carries a design status (then the apply-to-all button has nothing to do).
  bool bAllTrussesDesignedAndSelected() const;
  // In defaults mode: the preference sheet's apply-to-all button follows the page.
  void vEnableApplyToAll(bool bEnable);
  CRTrussSheetData* pData() const { return m_pData; }
  CVogDoc& Doc() const;
  const std::vector<CRTruss*>& Trusses() const;
  const std::vector<CRTruss*>& SameMark() const;
  std::vector<CRTruss*> WriteSet() const;

  // The sheet's sibling query reaches the page; 0 means "not answered".
  virtual LRESULT OnQuerySiblings(UINT /*nCode*/, LPARAM /*lParam*/) { return 0; }
  LRESULT QuerySiblings(UINT nCode, LPARAM lParam);

  // The page's window was created (the user opened it): only then does it apply.
  bool bWasOpened() const { return bIsInitialized(); }
  // A control the user touched; pages may use it to apply only what was edited.
  void vMarkChanged(int nControlId) { m_changed.push_back(nControlId); }
  bool bChanged(int nControlId) const;
  bool bAnyChanged() const { return !m_changed.empty(); }

  // ---- Agreement of the edited trusses.
  // CRTruss::bIdentical with that comparison mode over the edited trusses.
  bool bAgree(int nMode) const;
  // Every edited truss gives the same value (reals within the tolerance).
  bool bAllSame(const std::function<double(const CRTruss&)>& value, double dTolerance = 0) const;
  bool bAllSameText(const std::function<CString(const CRTruss&)>& value) const;

  // ---- Showing: a value that does not agree shows empty / indeterminate / unselected.
  void vShowNumber(int nControlId, bool bAgree, double dValue, const char* pszFormat = "%g");
  void vShowText(int nControlId, bool bAgree, const CString& sValue);
  void vShowCheck(int nControlId, bool bAgree, bool bValue);
  // Selects the entry whose item data is the value (index when bByData is false).
  void vShowCombo(int nControlId, bool bAgree, int nValue, bool bByData = true);

  // ---- Reading back: nothing when the control was left empty, indeterminate or unselected.
  // A number field holding text that is not a number refuses (bCanClose names it).
  std::optional<double> GetNumber(int nControlId) const;
  std::optional<CString> GetText(int nControlId) const;
  std::optional<bool> GetCheck(int nControlId) const;
  std::optional<int> GetCombo(int nControlId, bool bByData = true) const;
  // The field holds text that is neither empty nor a number.
  bool bIsBadNumber(int nControlId) const;

  // ---- Refusing: names the value in its field (the field's tip and colour
  // say why), brings the page and the field to the front; answers FALSE.
  BOOL bRefuse(int nControlId, const CString& sWhy);
  // The refusal last made on this page, for tests and the status line.
  CString sGetRefusal() const { return m_sRefusal; }
  int nGetRefusedControl() const { return m_nRefusedControl; }
  void vClearRefusal();

 private:
  CRTrussSheetData* m_pData = nullptr;
  std::unique_ptr<CRTrussSheetData> m_pOwnData;  // defaults mode: the project alone
  CRTrussPrefContext m_prefContext;
  std::vector<int> m_changed;
  CString m_sRefusal;
  int m_nRefusedControl = 0;
};

// The pages the sheet may hold, in the order it adds them.
enum class ETrussPage {
  kPlan,            // CRTrussPlan, always (a member of the sheet)
  kSection,         // CRTrussSection, no list entry among the edited trusses
  kDraw,            // CRTrussDraw, always
  kCode,            // CRPrefCode (truss mode), not all of main type 3
  kPricing,         // CRTrussPricingDlg, always
  kLoad,            // CRTrussLoad, always
  kTimber,          // CRTrussTimb, always
  kFit,             // CRTrussFit, not all of main type 3 and a truss needs it
  kMisc,            // CRTrussMisc, always
  kTopHat,          // CRTrussTopHat, a truss pair is involved
  kKronfelt,        // CRTrussKronfelt, all of main type 8
  kWallPanel,       // CRTrussWallPanel, all of main type 9
  kFloorTruss,      // CRFloorTrussProp, not all of main type 3 and all of main type 10
  kSteelBeamPlate,  // CRSteelBeamPlatePropPage, a steel-beam plate is involved
  kRimJoist,        // CRRimJoistProp, all of main type 11
  kInfillSections,  // CRSectionPage, an infill section is involved
};

// Makes the page of that slot for the sheet's run; the sheet owns it, attaches
// a CRTrussPage to its data and registers a CGPageObserver page. nullptr for
// a page not built yet. One line per page in truss_pages.cpp. The plan page
// is the sheet's member and the design-code page the sheet's own (truss mode).
CRPropPage* pMakeTrussPage(ETrussPage page, CRTrussSheetData& data);
