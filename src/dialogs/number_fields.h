// The numeric fields of pages built in code: made with their control id and
// input style, and found again by that id.
#pragma once

#include "platform/types.h"

class CParsedEdit;
class QWidget;

CParsedEdit* pNewNumberField(QWidget* pPage, int nId, WORD nStyle);
CParsedEdit* pGetNumberField(const QWidget* pPage, int nId);
