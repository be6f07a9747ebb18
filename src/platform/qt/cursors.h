// Cursors the program asks for by purpose.
#pragma once

#include <QCursor>

// The help cursor (an arrow with a question mark) of context help.
QCursor hGetHelpCursor();
