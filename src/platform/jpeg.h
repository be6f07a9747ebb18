// The JPEG picture writer: a bitmap in memory to a JPEG file through libjpeg.
//
// Failures are reported only through the error text; a file that could not be
// written completely is removed again.
#pragma once

#include "platform/dib.h"
#include "platform/tstring.h"

// Writes the bitmap at the quality (0 to 100). True when the file was written
// without error. Without an error text the call does nothing and answers false.
bool bSaveJpeg(const CDib& bitmap, int nQuality, const CString& fileName, CString* pError);

// Fills the rows (row 0 = the picture's top row) with 8-bit red, green and blue
// samples of the bitmap; each row holds nRowLength bytes. Pictures of 1, 4 and 8
// bits per pixel go through their colour table (grey levels without one).
bool bGetBitmapRgbRows(const CDib& bitmap, int nRowLength, BYTE* const* ppRows, CString* pError);

// One 16-bit pixel (5 bits each of red, green, blue) as red << 16 | green << 8 | blue.
DWORD nRgb555ToRgb(WORD nPixel);

// The version of the JPEG library, for the system report.
CString sJpegLibraryVersion();
