/*
 * Builds and runs the property sheet for the trusses in m_data. DoModal calls vBuildPages, where
 * ChooseTrussPages sets the kind flags, TrussPagesFor turns them into an ordered list, and the
 * pages are then made and given the shared data. On OK, vOnSheetOK writes the new mark and group
 * to the edited trusses and only then looks up the others with the same mark. The trusses or the
 * infill section must be set before the pages are built, since that happens once per sheet.
 */
#include "dialogs/truss_sheet/truss_sheet.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "bracing/infill.h"
#include "dialogs/dlg_util.h"
#include "dialogs/prefs/pref_code.h"
#include "dialogs/truss_sheet/infill_section_page.h"
#include "dialogs/truss_steel_beam_plate_page.h"
#include "document/vogdoc.h"
#include "marks/new_marks.h"
#include "platform/qt/ddx.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_pair.h"

namespace {

// Keeps a button one step before OK (the distance between OK and Cancel),
// whichever side of OK Cancel stands on, as the two move.
class CRFollowOk : public QObject {
 public:
  CRFollowOk(QWidget* pButton, QWidget* pOk, QWidget* pCancel)
      : QObject(pButton), m_pButton(pButton), m_pOk(pOk), m_pCancel(pCancel) {}
  void vPlace() {
    // A QPointer turns null when its widget is destroyed, so an event that arrives while the sheet
    // is being torn down does nothing.
    if (!m_pButton || !m_pOk || !m_pCancel) return;
    // The button takes OK's size and row. With OK at 300 and Cancel at 390 the step is 90, which
    // puts the button at 210.
    m_pButton->setGeometry(
        m_pOk->geometry().translated(-std::abs(m_pCancel->geometry().left() - m_pOk->geometry().left()), 0));
  }
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    if ((pWatched == m_pOk || pWatched == m_pCancel) &&
        (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize))
      vPlace();
    // Returning false lets OK and Cancel handle the event themselves; the filter only watches.
    return false;
  }

 private:
  QPointer<QWidget> m_pButton, m_pOk, m_pCancel;
};

bool bSheetEqualNoCase(const CString& a, const CString& b) {
  const std::string x = a.c_str(), y = b.c_str();
  // The sizes are compared first because std::equal reads as many characters from y as x has. The
  // casts are needed because std::tolower is undefined for negative char values.
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char c, char d) {
           return std::tolower(static_cast<unsigned char>(c)) == std::tolower(static_cast<unsigned char>(d));
         });
}

bool bSheetListed(const std::vector<CRTruss*>& trusses, const CRTruss* p) {
  return std::find(trusses.begin(), trusses.end(), p) != trusses.end();
}

// A truss that has anything for the fit page to set.
bool bNeedsFitPage(const CRTruss& t) {
  const short nMain = t.m_nMainType, nSub = t.m_nSubType;
  if (nMain == kMainTypeInfill || nMain == kMainTypeLadder) return true;
  // For these two main types the sub type decides: a common truss needs the page unless its sub
  // type is 4, a beam only with sub type 0 or 1.
  if (nMain == kMainTypeCommon) return nSub != 4;
  if (nMain == kMainTypeBeam) return nSub == 0 || nSub == 1;
  return false;
}

}  // namespace

short CRTrussSheet::s_nLastPage = 0;

CRTrussPageChoice ChooseTrussPages(CRTrussSheetData& data) {
  CRTrussPageChoice choice;
  // std::all_of is true for an empty list, so without trusses each of these flags comes out true.
  // In infill-only mode that has no effect, as TrussPagesFor then skips the block that reads them.
  const auto all = [&data](short nMain) {
    return std::all_of(data.m_arTrusses.begin(), data.m_arTrusses.end(),
                       [nMain](const CRTruss* t) { return t->m_nMainType == nMain; });
  };
  data.m_bAllMain0 = all(0);
  data.m_bAllMain3 = all(3);
  data.m_bAllMain4 = all(4);
  data.m_bAllMain5 = all(5);
  data.m_bAllMain9 = all(9);
  data.m_bAllMain10 = all(10);
  choice.bAllMain8 = all(8);
  choice.bAllMain11 = all(11);
  // The loop below can only set these flags, so they are cleared first. A mixed selection ends
  // with both of them true.
  data.m_bAnyBasic = data.m_bAnyPlan = false;
  for (const CRTruss* t : data.m_arTrusses) {
    if (bNeedsFitPage(*t)) choice.bFit = true;
    if (CRTrussKind(t).bIs2Sub1() && t->pGetSteelBeamPlate()) choice.bPlates = true;
    if (t->m_aInfill.GetSize() > 0) choice.bInfill = true;
    (t->bIsBasic() ? data.m_bAnyBasic : data.m_bAnyPlan) = true;
  }
  return choice;
}

std::vector<ETrussPage> TrussPagesFor(const CRTrussSheetData& data, const CRTrussPageChoice& choice) {
  std::vector<ETrussPage> pages;
  if (!choice.bInfillOnly) {
    pages.push_back(ETrussPage::kPlan);
    // One basic truss in the selection is enough to drop this page for all.
    if (!data.m_bAnyBasic) pages.push_back(ETrussPage::kSection);
    pages.push_back(ETrussPage::kDraw);
    if (!data.m_bAllMain3) pages.push_back(ETrussPage::kCode);
    pages.push_back(ETrussPage::kPricing);
    pages.push_back(ETrussPage::kLoad);
    pages.push_back(ETrussPage::kTimber);
    if (!data.m_bAllMain3 && choice.bFit) pages.push_back(ETrussPage::kFit);
    pages.push_back(ETrussPage::kMisc);
    // This depends on m_arPairs, which ChooseTrussPages does not fill; vBuildPages collects the
    // pairs before it asks for the list.
    if (!data.m_arPairs.empty()) pages.push_back(ETrussPage::kTopHat);
    if (choice.bAllMain8) pages.push_back(ETrussPage::kKronfelt);
    if (data.m_bAllMain9) pages.push_back(ETrussPage::kWallPanel);
    if (!data.m_bAllMain3 && data.m_bAllMain10) pages.push_back(ETrussPage::kFloorTruss);
    if (choice.bPlates) pages.push_back(ETrussPage::kSteelBeamPlate);
    if (choice.bAllMain11) pages.push_back(ETrussPage::kRimJoist);
  }
  if (choice.bInfill) pages.push_back(ETrussPage::kInfillSections);
  return pages;
}

CRTrussSheet::CRTrussSheet(CVogDoc& doc, QWidget* pParent)
    : CRPropertySheet(dlgutil::FromQ(dlgutil::Text(IDS_TRUSS_SHEET_CAPTION, "Truss properties")), pParent),
      m_data(doc) {
  vSetLastPageVariable(&s_nLastPage);
  vSetName("TrussSheet");
  vSetResizable(true);
}

CRTrussSheet::~CRTrussSheet() = default;

std::vector<CRTruss*> CRTrussSheet::SameMark(bool bSameGroups) const {
  std::vector<CRTruss*> out;
  CRTrussAr* pAll = m_data.m_doc.pGetAllTrusses();
  if (!pAll) return out;
  for (const CRTruss* pEdited : m_data.m_arTrusses)
    for (int i = 0; i < pAll->GetSize(); ++i) {
      auto* t = static_cast<CRTruss*>(pAll->GetAt(i));
      if (!t || t->m_sMark != pEdited->m_sMark || bSheetListed(m_data.m_arTrusses, t)) continue;
      // The group has to match that of any edited truss, not necessarily the one with the same
      // mark. With T1 in group 1 and T2 in group 2 edited, another T1 in group 2 is kept.
      if (bSameGroups && std::none_of(m_data.m_arTrusses.begin(), m_data.m_arTrusses.end(),
                                      [t](const CRTruss* e) { return e->m_nGroup == t->m_nGroup; }))
        continue;
      out.push_back(t);
    }
  return out;
}

void CRTrussSheet::vCollectDistinctMarks() {
  m_data.m_arDistinctMarks.clear();
  // The first truss found with a mark stands for it: marks T1, T2, T1 give the first two trusses.
  for (CRTruss* t : m_data.m_arTrusses)
    if (std::none_of(m_data.m_arDistinctMarks.begin(), m_data.m_arDistinctMarks.end(),
                     [t](const CRTruss* d) { return d->m_sMark == t->m_sMark; }))
      m_data.m_arDistinctMarks.push_back(t);
}

CRPropPage* CRTrussSheet::pGetPageOf(ETrussPage page) const {
  // Finds only pages that were really built: before vBuildPages the lists are empty, and
  // afterwards kinds without a page have been removed.
  for (size_t i = 0; i < m_pageKinds.size(); ++i)
    if (m_pageKinds[i] == page) return m_pagePointers[i];
  return nullptr;
}

CRPropPage* CRTrussSheet::pMakeInfillSectionPage() {
  // The section the sheet was opened for, then every edited truss's sections
  // in turn (one that two of them share comes twice).
  auto pPage = std::make_unique<CRSectionPage>();
  if (auto* pSection = dynamic_cast<CRInfillSection*>(m_pInfillSection)) pPage->m_arSections.push_back(pSection);
  for (CRTruss* t : m_data.m_arTrusses)
    for (CObject* o : t->m_aInfill)
      if (auto* pSection = dynamic_cast<CRInfillSection*>(o)) pPage->m_arSections.push_back(pSection);
  // With null, vBuildPages leaves the page out. In infill-only mode the sheet then has no page at
  // all and DoModal returns IDCANCEL.
  if (pPage->m_arSections.empty()) return nullptr;
  // The sheet keeps ownership and the caller gets a plain pointer, which stays valid when the
  // vector grows because only the unique_ptr moves.
  m_ownedPages.push_back(std::move(pPage));
  return m_ownedPages.back().get();
}

void CRTrussSheet::vBuildPages() {
  // A caller may build the pages to count them and then call DoModal, which comes here again; the
  // second call must not add the pages twice.
  if (m_bBuilt) return;
  m_bBuilt = true;
  CRTrussPageChoice choice = ChooseTrussPages(m_data);
  choice.bInfillOnly = m_bInfillOnly;
  // ChooseTrussPages sees only sections held by the edited trusses, so the section given to the
  // sheet has to raise the flag here.
  if (m_bInfillOnly && m_pInfillSection) choice.bInfill = true;

  // Pairs of the edited trusses, then of the trusses sharing their marks.
  m_data.m_arPairs.clear();
  for (CRTruss* t : m_data.m_arTrusses)
    if (CRTrussPair* p = t->pGetPair()) m_data.m_arPairs.push_back(p);
  for (CRTruss* t : SameMark(false))
    if (CRTrussPair* p = t->pGetPair()) m_data.m_arPairs.push_back(p);

  // The same two tests set choice.bPlates, so whenever the plate page is chosen this list has at
  // least one entry.
  std::vector<CRSteelBeamPlate*> plates;
  for (CRTruss* t : m_data.m_arTrusses)
    if (CRTrussKind(t).bIs2Sub1())
      if (CRSteelBeamPlate* p = t->pGetSteelBeamPlate()) plates.push_back(p);

  m_pageKinds = TrussPagesFor(m_data, choice);
  // The plan page is a member and is attached even when it is not among the pages, since
  // vOnSheetOK asks it for the mark and group in every case.
  m_pagePlan.vAttach(&m_data);
  m_pagePointers.assign(m_pageKinds.size(), nullptr);
  for (size_t nIndex = 0; nIndex < m_pageKinds.size(); ++nIndex) {
    const ETrussPage kind = m_pageKinds[nIndex];
    CRPropPage* pPage = nullptr;
    if (kind == ETrussPage::kPlan) {
      pPage = &m_pagePlan;
    } else if (kind == ETrussPage::kCode) {
      m_pCodePage = std::make_unique<CRPrefCode>(m_data.m_doc);
      m_pCodePage->vSetPreferenceMode(false);
      // The second list stays empty for now; vOnSheetOK supplies the trusses of the same mark once
      // the final mark is known.
      m_pCodePage->vSetTrussLists(m_data.m_arTrusses, {});
      // A code picked on the page reaches the load and drawing pages.
      connect(m_pCodePage.get(), &CRPrefCode::codeChanged, this,
              [this](int nCode) { m_data.nQuerySiblings(nullptr, kTrussQueryCodeChanged, nCode); });
      pPage = m_pCodePage.get();
    } else if (kind == ETrussPage::kSteelBeamPlate) {
      m_ownedPages.push_back(std::make_unique<CRSteelBeamPlatePropPage>(plates));
      pPage = m_ownedPages.back().get();
    } else if (kind == ETrussPage::kInfillSections) {
      pPage = pMakeInfillSectionPage();
    } else {
      pPage = pMakeTrussPage(kind, m_data);
      if (pPage) m_ownedPages.emplace_back(pPage);
    }
    // The slot in m_pagePointers stays null, and the clean-up after the loop removes it together
    // with its kind.
    if (!pPage) continue;
    if (auto* pTrussPage = dynamic_cast<CRTrussPage*>(pPage)) {
      pTrussPage->vAttach(&m_data);
      m_data.m_pages.push_back(pTrussPage);
    }
    m_pagePointers[nIndex] = pPage;
    nAddPage(pPage, static_cast<int>(kind));
  }
  // Only the pages built are kept in the order list.
  std::vector<ETrussPage> built;
  // Both lists are rebuilt in step, because pGetPageOf uses an index in one to read the other.
  std::vector<CRPropPage*> pointers;
  for (size_t i = 0; i < m_pageKinds.size(); ++i)
    if (m_pagePointers[i]) {
      built.push_back(m_pageKinds[i]);
      pointers.push_back(m_pagePointers[i]);
    }
  m_pageKinds = built;
  m_pagePointers = pointers;

  // Observers, once each: misc, load, timber, design code.
  m_data.m_observers.clear();
  for (ETrussPage kind : {ETrussPage::kMisc, ETrussPage::kLoad, ETrussPage::kTimber, ETrussPage::kCode})
    vAddObserver(m_data.m_observers, dynamic_cast<CGPageObserver*>(pGetPageOf(kind)));
  vCollectDistinctMarks();
}

int CRTrussSheet::DoModal() {
  vBuildPages();
  if (GetPageCount() == 0) return IDCANCEL;
  // A request left from an earlier run must not carry over into this one.
  m_bDesignRequested = false;
  return CRPropertySheet::DoModal();
}

BOOL CRTrussSheet::OnInitDialog() {
  CRPropertySheet::OnInitDialog();
  // The design button stands one step before OK, for one plan truss.
  if (m_data.m_arTrusses.size() == 1 && !m_data.m_arTrusses.front()->bIsBasic()) {
    m_pDesign = new QPushButton(dlgutil::Text(IDS_TRUSS_SHEET_DESIGN, "Design"), this);
    vSetDlgCtrlId(m_pDesign, kIdDesign);
    QWidget* pOk = GetDlgItem(IDOK);
    QWidget* pCancel = GetDlgItem(IDCANCEL);
    if (pOk && pCancel) {
      // OK is placed by the sheet's layout and resizing after this: the
      // button follows it wherever it goes. The follower belongs to the
      // button, so it goes with it.
      auto* pFollower = new CRFollowOk(m_pDesign, pOk, pCancel);
      // The filter acts only on later moves and resizes, so the first placement is made here.
      pFollower->vPlace();
      pOk->installEventFilter(pFollower);
      pCancel->installEventFilter(pFollower);
      QWidget::setTabOrder(m_pDesign, pOk);
    }
    // Going through OnCommand gives a click and a command with this id the same path.
    connect(m_pDesign, &QPushButton::clicked, this, [this] { OnCommand(kIdDesign); });
    m_pDesign->show();
  }
  return TRUE;
}

BOOL CRTrussSheet::OnCommand(int nId) {
  if (nId == kIdDesign) {
    OnDesignTruss();
    return TRUE;
  }
  return CRPropertySheet::OnCommand(nId);
}

void CRTrussSheet::OnDesignTruss() {
  // The flag has to be set before the OK command, which may already end the dialog; the opener
  // reads it after DoModal returns.
  m_bDesignRequested = true;
  CRPropertySheet::OnCommand(IDOK);
  // A page refused: the sheet stays open and the request is dropped with the refusal.
  if (bIsOpen()) m_bDesignRequested = false;
}

void CRTrussSheet::vOnSheetOK() {
  CVogDoc& doc = m_data.m_doc;
  // The new mark, unless it would join plan trusses and list entries.
  CString sMark;
  if (!m_pagePlan.bMarkMixesKinds() && m_pagePlan.bGetNewMark(sMark, &m_data.m_observers)) {
    // An existing mark that differs only in case gives its exact text.
    if (CRTrussAr* pAll = doc.pGetAllTrusses())
      for (int i = 0; i < pAll->GetSize(); ++i) {
        auto* t = static_cast<CRTruss*>(pAll->GetAt(i));
        // If "t12" is typed and the project has "T12", the trusses get "T12", so the exact
        // comparisons used elsewhere see one mark and not two. The first match in the project's
        // list wins.
        if (t && bSheetEqualNoCase(t->m_sMark, sMark)) {
          sMark = t->m_sMark;
          break;
        }
      }
    CObArray moving;
    // Trusses that already carry the mark are left alone; if all do, nothing below runs.
    for (CRTruss* t : m_data.m_arTrusses)
      if (t->m_sMark != sMark) moving.Add(t);
    if (moving.GetSize() > 0) {
      // This has to run while the trusses still carry their old marks, which the next loop
      // overwrites.
      vMoveLadderCounts(doc, moving, sMark);
      for (CObject* o : moving) static_cast<CRTruss*>(o)->iSetMark(sMark);
    }
    moving.RemoveAll();
  }
  // A negative choice leaves each truss in its own group; zero is a valid group.
  if (const int nGroup = m_pagePlan.nGetGroupChoice(); nGroup >= 0)
    for (CRTruss* t : m_data.m_arTrusses) t->m_nGroup = static_cast<short>(nGroup);
  // Looked up after the marks have changed: when T1 becomes T2, the list holds the other T2
  // trusses and not the T1 trusses left behind.
  m_data.m_arSameMark = SameMark(false);
  if (m_pCodePage) m_pCodePage->vSetTrussLists(m_data.m_arTrusses, m_data.m_arSameMark);
}
