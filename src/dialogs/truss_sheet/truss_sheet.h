// CRTrussSheet: the property sheet of one truss or of many. It chooses the
// pages that apply to the kinds of the edited trusses, gives them what they
// share (CRTrussSheetData), carries the page observers and sibling queries,
// and does the sheet-wide part of OK: the new mark and group of the plan
// page, then the trusses that share the edited marks, before any page
// applies. A page that refuses keeps the sheet open with nothing applied.
//
// The design button (one plan truss) closes the sheet as OK does and asks the
// opener to take the truss into the design program; when a page refuses to
// close, the request is dropped with the refusal.
#pragma once

#include <memory>
#include <vector>

#include "dialogs/truss_sheet/truss_page.h"
#include "dialogs/truss_sheet/truss_plan.h"
#include "platform/string_ids.h"

class CObject;
class CRPrefCode;
class QPushButton;

enum : UINT {
  IDS_TRUSS_SHEET_CAPTION = 62469,
  IDS_TRUSS_SHEET_DESIGN = 64293,
  IDS_TRUSS_SHEET_KRONFELT = IDS_JOIST_PRODUCTS,
};

// Which pages a selection gets (the plan page first), in the sheet's order.
struct CRTrussPageChoice {
  bool bFit = false;         // a truss needs the fit page
  bool bPlates = false;      // a steel-beam plate is involved
  bool bInfill = false;      // an infill section is involved
  bool bInfillOnly = false;  // the sheet edits one infill section alone
  bool bAllMain8 = false;    // every edited truss has main type 8
  bool bAllMain11 = false;   // every edited truss has main type 11
};
std::vector<ETrussPage> TrussPagesFor(const CRTrussSheetData& data, const CRTrussPageChoice& choice);
// The kind flags of the data and the page choice of the edited trusses.
CRTrussPageChoice ChooseTrussPages(CRTrussSheetData& data);

class CRTrussSheet : public CRPropertySheet {
  Q_OBJECT

 public:
  static constexpr int kIdDesign = 1387;

  explicit CRTrussSheet(CVogDoc& doc, QWidget* pParent = nullptr);
  ~CRTrussSheet() override;

  void vSetTrusses(const std::vector<CRTruss*>& trusses) { m_data.m_arTrusses = trusses; }
  // Infill-section mode: the sheet edits one new section of a building command.
  void vSetInfillSection(CObject* pSection) {
    m_bInfillOnly = true;
    m_pInfillSection = pSection;
  }

  // Chooses and builds the pages (the dialog's first step; tests call it alone).
  void vBuildPages();
  // The infill-section page over the sections involved; none without sections.
  CRPropPage* pMakeInfillSectionPage();
  // IDOK or IDCANCEL.
  int DoModal() override;
  BOOL OnCommand(int nId) override;
  void OnDesignTruss();

  // The trusses of the project carrying an edited mark that are not edited;
  // with bSameGroups only those of an edited truss's group.
  std::vector<CRTruss*> SameMark(bool bSameGroups) const;
  void vCollectDistinctMarks();
  int nGetSharedAttic() const { return m_data.nGetSharedAttic(); }

  // The pages of the run, in order; ETrussPage::kPlan is the member.
  const std::vector<ETrussPage>& PageKinds() const { return m_pageKinds; }
  CRPropPage* pGetPageOf(ETrussPage page) const;
  CRPrefCode* pGetCodePage() const { return m_pCodePage.get(); }

  CRTrussSheetData m_data;
  CRTrussPlan m_pagePlan;
  bool m_bDesignRequested = false;
  bool m_bInfillOnly = false;
  CObject* m_pInfillSection = nullptr;
  QPushButton* m_pDesign = nullptr;
  // The page the next sheet opens on: the one the last sheet was left on.
  static short s_nLastPage;

 protected:
  BOOL OnInitDialog() override;
  void vOnSheetOK() override;

 private:
  std::vector<ETrussPage> m_pageKinds;
  std::vector<CRPropPage*> m_pagePointers;  // parallel to m_pageKinds
  std::vector<std::unique_ptr<CRPropPage>> m_ownedPages;
  std::unique_ptr<CRPrefCode> m_pCodePage;
  bool m_bBuilt = false;
};
