// The picture file dialog of image rectangles (sAskImageFile): opens in the
// folder last used for pictures ("Images"/"PrevPath" of the program INI, else
// the project's folder) with the filter chosen last ("PrevFilter", from 1),
// and remembers both when a picture is chosen.
#pragma once

#include "platform/tstring.h"

class CVogDoc;
class QWidget;

inline constexpr const char* kImagesSection = "Images";
inline constexpr const char* kImagesPathKey = "PrevPath";
inline constexpr const char* kImagesFilterKey = "PrevFilter";

// The chosen picture's full path; empty, with nothing remembered, on cancel.
// The project (may be null) gives the folder first offered.
CString sAskImageFile(const CVogDoc* pDoc, QWidget* pParent = nullptr);
