// Printers and the combo boxes of the print settings.
//
// Printers come from Qt's printer information (CUPS underneath). The system's
// default printer is the user's setting: this program never switches it, so
// bSetDefaultPrinter answers true only for the printer that is the default
// already, and callers go on with the printer they chose.
#pragma once

#include "platform/tstring.h"

class QComboBox;

// What a print job needs to know of a printer.
struct CPrinterSetup {
  CString sDriver;     // make and model
  CString sDevice;     // the printer's name
  CString sPort;       // where it prints (its location; empty when unknown)
  int nPaperCode = 0;  // the default paper as a paper number (0 when not one of ours)
  bool bDefault = false;
};

bool bPrinterExists(const CString& sPrinter);
bool bGetPrinterSetup(const CString& sPrinter, CPrinterSetup& setup);
bool bSetDefaultPrinter(const CString& sPrinter);
// The default printer's name. The name is copied when it is shorter than
// nBufferSize; nBufferSize becomes its length + 1 either way. False when it
// does not fit or there is no default printer.
bool bGetDefaultPrinter(CString& sName, int& nBufferSize);
bool bGetDefaultPrinterPort(CString& sPort);
bool bGetPrinterPort(const CString& sPrinter, CString& sPort, int nBufferSize);

// Adds the paper names of the codes with the codes as item data and selects
// the item of nSelect (none when it is absent).
void vFillPaperCombo(QComboBox* pCombo, const int* pCodes, int nCount, int nSelect);
// Rewrites every non-empty item (with bLettersOnly: those starting with a
// letter): mode 0 lower case, 1 upper case, 2 lower case with a capital first
// letter. Order and item data stay.
void vRecaseComboItems(QComboBox* pCombo, int nMode, bool bLettersOnly);
// Adds the files of the folder (stored form, ending in its separator) that
// match each of the "|"-separated patterns.
void vFillComboWithFiles(QComboBox* pCombo, const CString& sFolder, const CString& sPatterns);
