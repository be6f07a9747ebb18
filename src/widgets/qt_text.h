// Text conversions the widget files share (internal to the widget library).
#pragma once

#include <QString>

#include "platform/tstring.h"

inline QString QText(const CString& s) { return QString::fromUtf8(s.c_str()); }
inline CString CText(const QString& s) { return CString(s.toUtf8().toStdString()); }
