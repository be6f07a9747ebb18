// Opening a project archive in the running program: the archive is unpacked
// by the project services (settings of section "OpenArchive"), and the
// project inside opens in a window of its own, remembering its archive so
// that closing packs it back. Interactive opening (the command line) may ask
// for the project name and the unpack folder, as the settings say.
#pragma once

#include "platform/tstring.h"

class QWidget;

// The archive kinds the program opens: ".vgz" and plain ".zip" (any case).
bool bIsProjectArchive(const CString& sPath);
// True when a project was opened.
bool bOpenProjectArchive(const CString& sArchive, bool bInteractive, QWidget* pParent = nullptr);
// The open-archive command: the dialog, then the archive it found.
void vRunOpenArchiveDialog(QWidget* pParent = nullptr);
