// The small control helpers the display-settings pages share: a check box
// with its control id, and a control enabled or read by its id.
#pragma once

#include <QString>

#include "platform/tstring.h"

class QCheckBox;
class QWidget;

QString sPageText(const CString& s);
QCheckBox* pAddPageCheck(QWidget* pPage, int nId, const char* pszText);
void vEnablePageControl(const QWidget* pPage, int nId, bool bEnable);
bool bPageControlChecked(const QWidget* pPage, int nId);
