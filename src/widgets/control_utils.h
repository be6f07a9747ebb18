// Small functions the dialogs share for fonts, combo boxes, check boxes and
// windows. Combo boxes keep a 32-bit item data with each item (Qt's item
// data); nSelectComboData and the other combo functions of the data exchange
// are in platform/qt/ddx.h.
#pragma once

#include <QFont>

#include "platform/tstring.h"

class QCheckBox;
class QComboBox;
class QWidget;
class CDC;

// The window's font (the application's when it has none) with the weight
// (400 normal, 700 bold) into the font object.
void vCreateDialogFont(const QWidget* pWnd, int nWeight, QFont& font);
// The same without the fallback: false when there is no window.
bool bCreateWeightFont(const QWidget* pWnd, int nWeight, QFont& font);

// Catalogue text S holds the item count n; texts S+1..S+n are the items. With
// bTextData an item "text|data" shows the text and keeps the data (a text
// without "|" keeps 0); with bIndexData the data is the item's number 1..n
// (this wins). A count of 0 or a missing text changes nothing, not even with bClear.
void vFillComboFromStrings(UINT nStringId, QComboBox* pCombo, bool bClear, bool bTextData, bool bIndexData);
// Item i gets values[i], for i below the count.
void vSetComboItemData(QComboBox* pCombo, const long* pValues, int nCount);
// Every item gets its own index.
void vSetIndexItemData(QComboBox* pCombo);
// The item data of the selection, -1 without one.
long nGetComboSelData(const QComboBox* pCombo);
// The two three-way choices of the truss-plan, 3-D object and hoist-load dialogs.
void vFillChoiceCombos(QComboBox* pFirst, QComboBox* pSecond);

// Switches a check box between two and three states; answers 0.
int nToggleThreeState(QCheckBox* pBox);
bool bIsWindowEnabled(const QWidget* pWnd);
BOOL bIsTrue(int n);

// The horizontal (with the update-position bit) and vertical text alignment of a device context.
UINT nGetHorzAlign(const CDC& dc);
UINT nGetVertAlign(const CDC& dc);
