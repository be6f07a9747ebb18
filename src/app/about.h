#pragma once

#include "platform/tstring.h"

class QWidget;

// The about box: the program's version, its file and its INI file, the two
// paths clickable.
void vShowAboutBox(QWidget* pParent, const CString& sIniPath);
