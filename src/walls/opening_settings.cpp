/*
 * Turns a selection of openings into one set of optional values and writes that set back. The
 * constructor keeps only the openings, then asks bAllAgree about each item and copies the first
 * opening's value where the answer is yes. A value left empty means "mixed" and passes through
 * vApply without touching any opening, so editing one setting leaves the differing ones alone.
 */
#include "walls/opening_settings.h"

#include "document/vogdoc.h"
#include "walls/opening.h"

namespace {

// The project's last choices of the opening dialog.
constexpr int kCommonMethod = 127;
constexpr int kCommonSide = 128;
constexpr int kCommonInfillLoad = 129;
constexpr int kCommonVariant = 130;
constexpr int kCommonMoveToEdges = 131;
constexpr int kCommonTrimmers = 134;

// Items of the agreement test.
enum : int {
  // These numbers must match the cases of the switch in bAllAgree. A number without a case there
  // reports agreement, and the first opening's value would then be written over all the others.
  kItemSide = 0,
  kItemWidth = 1,
  kItemLength = 2,
  kItemInfillLoad = 3,
  kItemVariant = 4,
  kItemMoveToEdges = 5,
  kItemTrimmers = 6,
  kItemMethod = 7,
  kItemNewMarks = 8,
};

}  // namespace

CROpeningSettings::CROpeningSettings(const CObArray& openings) {
  for (CObject* p : openings)
    if (dynamic_cast<CROpening*>(p)) m_openings.Add(p);
  if (m_openings.GetSize() == 0) return;
  const auto* f = static_cast<const CROpening*>(m_openings[0]);
  const auto agree = [this](int nItem) { return bAllAgree(nItem, m_openings, 0); };
  if (agree(kItemSide)) m_nSide = f->m_nSide;
  // Agreement has a tolerance, so widths 900 and 900.4 show as 900, and applying them sets both to
  // 900.
  if (agree(kItemWidth)) m_dWidth = f->m_dWidth;
  if (agree(kItemLength)) m_dLength = f->m_dLength;
  if (agree(kItemInfillLoad)) m_bInfillLoad = f->m_bInfillLoad;
  if (agree(kItemNewMarks)) m_bNewMarks = f->m_bNewMarks;
  if (agree(kItemTrimmers)) m_bTrimmers = f->m_bTrimmers;
  if (agree(kItemMoveToEdges)) m_bMoveToEdges = f->m_bMoveToEdges;
  if (agree(kItemMethod)) m_nMethod = f->m_nMethod;
  if (agree(kItemVariant)) m_nVariant = f->m_nVariant;
}

bool CROpeningSettings::bNewMarksApplies(std::optional<int> nMethod, bool bBothSides, bool bVariant2,
                                         bool bProjectForbids) {
  // No common method counts as method 0, so the switch then depends on the chord sides alone.
  const int m = nMethod.value_or(0);
  if (m == 0) return !bBothSides;
  if (m == 1) return false;
  return bVariant2 && !bProjectForbids;
}

void CROpeningSettings::vApply(CVogDoc* pDoc) const {
  const auto keep = [pDoc](int nCommon, int nValue) {
    if (pDoc) pDoc->vSetCommonShort(nCommon, static_cast<short>(nValue));
  };
  // The last choices are kept even when the selection holds no opening; without a document only
  // the openings are written.
  if (m_nSide) keep(kCommonSide, *m_nSide);
  if (m_bInfillLoad) keep(kCommonInfillLoad, *m_bInfillLoad ? 1 : 0);
  if (m_nMethod) keep(kCommonMethod, *m_nMethod);
  if (m_bTrimmers) keep(kCommonTrimmers, *m_bTrimmers ? 1 : 0);
  if (m_nVariant) keep(kCommonVariant, *m_nVariant);
  if (m_bMoveToEdges) keep(kCommonMoveToEdges, *m_bMoveToEdges ? 1 : 0);
  for (CObject* p : m_openings) {
    auto* o = static_cast<CROpening*>(p);
    if (m_nSide) o->m_nSide = *m_nSide;
    // A size of 0 is skipped here and each opening keeps its own, while the other settings still
    // apply.
    if (m_dWidth && bValidLength(*m_dWidth)) o->m_dWidth = *m_dWidth;
    if (m_dLength && bValidLength(*m_dLength)) o->m_dLength = *m_dLength;
    if (m_bInfillLoad) o->m_bInfillLoad = *m_bInfillLoad;
    if (m_bNewMarks) o->m_bNewMarks = *m_bNewMarks;
    if (m_nMethod) o->m_nMethod = *m_nMethod;
    if (m_bTrimmers) o->m_bTrimmers = *m_bTrimmers;
    if (m_nVariant) o->m_nVariant = *m_nVariant;
    if (m_bMoveToEdges) o->m_bMoveToEdges = *m_bMoveToEdges;
    // Every edited opening takes its new size, not only the one the edit began on.
    o->vBuildOutline();
  }
}
