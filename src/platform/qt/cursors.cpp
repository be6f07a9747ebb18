/*
 * Builds the help cursor from Qt's standard what's-this shape.
 */
#include "platform/qt/cursors.h"

QCursor hGetHelpCursor() { return QCursor(Qt::WhatsThisCursor); }
