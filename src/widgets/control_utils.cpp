/*
 * Helpers for dialog controls: they derive fonts, fill combo boxes from string resources, attach
 * numbers to combo entries and read them back, and pick alignment bits out of a device context.
 * The combo helpers keep an entry's number as its default user data, which is where
 * nGetComboSelData looks for it.
 */
#include "widgets/control_utils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include "platform/dc.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/format.h"
#include "util/stringlist.h"

namespace {
QString ToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

void vAddStrings(QComboBox* pCombo, std::initializer_list<UINT> ids) {
  for (UINT nId : ids) pCombo->addItem(ToQ(sLoadString(nId)));
}
}  // namespace

void vCreateDialogFont(const QWidget* pWnd, int nWeight, QFont& font) {
  // Without a widget the application font is used, whereas bCreateWeightFont fails and leaves font
  // unchanged.
  font = pWnd ? pWnd->font() : QApplication::font();
  font.setWeight(static_cast<QFont::Weight>(nWeight));
}

bool bCreateWeightFont(const QWidget* pWnd, int nWeight, QFont& font) {
  if (!pWnd) return false;
  font = pWnd->font();
  font.setWeight(static_cast<QFont::Weight>(nWeight));
  return true;
}

void vFillComboFromStrings(UINT nStringId, QComboBox* pCombo, bool bClear, bool bTextData, bool bIndexData) {
  if (!pCombo) return;
  // The string at nStringId holds the number of entries, and the entries follow it: with "3" at id
  // 500, the texts come from 501 to 503. A count of zero or less returns before the combo is
  // cleared.
  const int n = static_cast<int>(lTextToLong(sLoadString(nStringId).c_str()));
  if (n <= 0) return;
  if (bClear) pCombo->clear();
  for (int i = 1; i <= n; ++i) {
    const CString entry = sLoadString(nStringId + static_cast<UINT>(i));
    CString text = entry;
    long nData = 0;
    if (bTextData) {
      CStringArray parts;
      vSplitString(entry, "|", parts);
      // "Oak|12" becomes the text "Oak" with the number 12; an entry without a bar keeps its whole
      // text and gets 0.
      if (parts.GetSize() >= 2) {
        text = parts[0];
        nData = lTextToLong(parts[1].c_str());
      }
    }
    pCombo->addItem(ToQ(text));
    const int nIndex = pCombo->count() - 1;
    if (bTextData) pCombo->setItemData(nIndex, static_cast<qlonglong>(nData));
    // Written last, so the index replaces the text's number when both flags are set. It counts
    // from 1, unlike vSetIndexItemData, which counts from 0.
    if (bIndexData) pCombo->setItemData(nIndex, i);
  }
}

void vSetComboItemData(QComboBox* pCombo, const long* pValues, int nCount) {
  if (!pCombo || !pValues) return;
  // Stops at the shorter of the two, so extra values are ignored and extra entries keep their
  // data.
  for (int i = 0; i < nCount && i < pCombo->count(); ++i) pCombo->setItemData(i, static_cast<qlonglong>(pValues[i]));
}

void vSetIndexItemData(QComboBox* pCombo) {
  if (!pCombo) return;
  for (int i = 0; i < pCombo->count(); ++i) pCombo->setItemData(i, i);
}

// -1 stands for no combo or no selection, so a stored -1 cannot be told apart from it; an entry
// without data gives 0.
long nGetComboSelData(const QComboBox* pCombo) {
  if (!pCombo || pCombo->currentIndex() < 0) return -1;
  return static_cast<long>(pCombo->currentData().toLongLong());
}

void vFillChoiceCombos(QComboBox* pFirst, QComboBox* pSecond) {
  enum : UINT {
    IDS_CHOICE_MIDDLE = 63104,
    IDS_CHOICE_BELOW = 63105,
  };
  // Entries are appended without clearing, so a second call would list them twice.
  if (pSecond) vAddStrings(pSecond, {IDS_CHOICE_ABOVE, IDS_CHOICE_MIDDLE, IDS_CHOICE_BELOW});
  if (pFirst) vAddStrings(pFirst, {IDS_CHOICE_LEFT, IDS_CHOICE_BOTH, IDS_CHOICE_RIGHT});
}

int nToggleThreeState(QCheckBox* pBox) {
  if (pBox) {
    // Flips whether the box offers a third state, not whether it is ticked.
    pBox->setTristate(!pBox->isTristate());
    pBox->update();
  }
  return 0;
}

bool bIsWindowEnabled(const QWidget* pWnd) { return pWnd && pWnd->isEnabled(); }

// Only the low byte counts: 256 gives FALSE and 257 gives TRUE.
BOOL bIsTrue(int n) { return (n & 0xFF) != 0 ? TRUE : FALSE; }

// The result can carry TA_UPDATECP besides the horizontal bits, so a comparison with a plain
// alignment value must allow for it.
UINT nGetHorzAlign(const CDC& dc) { return dc.GetTextAlign() & (kTextAlignHorizontalMask | TA_UPDATECP); }

UINT nGetVertAlign(const CDC& dc) { return dc.GetTextAlign() & kTextAlignVerticalMask; }
