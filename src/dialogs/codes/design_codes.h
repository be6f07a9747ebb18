// The design codes: a project is designed to one national or European code,
// a 16-bit number the document holds. Here are the names of the numbers, the
// reverse look-up of a name, the code a design-program file was made for, and
// the tests and per-code constants the rest of the program asks. Every
// function is a pure function of a code number (arguments are cut to 16 bits
// first) or of a document's code; nothing is stored.
//
// The UK and UK-or-SA tests live with the trusses (truss/truss_kind.h), the
// Eurocode test with the wind settings (loads/wind_settings.h) and the plate
// tolerance of a code with the design exchange (exchange/kbi_exchange.h);
// this header adds what they do not cover.
#pragma once

#include "platform/tstring.h"

class CVogDoc;

enum : short {
  kCodeNS = 2,
  kCodeUK = 3,
  kCodeDN = 4,
  kCodeDS = 5,
  kCodeD4 = 13,
  kCodeD6 = 14,
  kCodeSA = 15,
  kCodeECNO = 104,
  kCodeECGB = 102,
  kCodeECDK = 105,
  // Listed among the codes, never offered for a project.
  kCodeNeverOffered = 11,
  // Stands for the code of the document being worked on.
  kCodeOfCurrentDoc = -2,
};

// The short name of a code ("NS", "ECGB" ...); empty for a number without one.
CString sGetCodeName(int nCode);
// The code of a name as design-program files store it: exact case, the
// Eurocodes by their two country letters; -1 for any other text.
int nCodeFromName(const CString& sName);
// The code a design-program file was made for (its header's text ends in the
// code's letters); false, and -1, when the file is missing, short, or older
// than version 142. The header's reader is the design-file import's.
bool bReadCodeFromFile(const CString& sPath, int& nCode);
// The code's tag of window titles is the document's (document/project_texts.h).

// The UK test of a code, where -2 stands for the project's code.
bool bIsUkCodeOrProjects(const CVogDoc* pDoc, int nCode);
bool bIsUkNationalCode(int nCode);
bool bIsNotDnCode(int nCode);
// The plan view's context-menu command 33392 is offered.
bool bCodeAllowsCmd33392(int nCode);
// The document exists and its code is a UK code or SA.
bool bIsUkOrSaDoc(const CVogDoc* pDoc);
// The bracing list may switch the second option of a bracing kind.
bool bCodeAllowsBraceOption(const CVogDoc* pDoc, int nBracingKind);

int nGetUkMode(int nCode);
double dGetMatchTolerance(int nCode);
double dGetDefaultCommonReal66(int nCode);
// The least plate tolerance of the project's code (0 while test flag 55 is 1).
double dGetMinPlateTolerance(const CVogDoc* pDoc);
double dGetDefaultFormatValue(const CVogDoc* pDoc);
int nGetDefaultFormatMode(const CVogDoc* pDoc, int nEntry);
int nGetDefaultReal95(int nCode);

// The defaults of the named truss dimensions 30, 31, 32 and 35, in millimetres.
int nGetDefaultDim30(int nCode);
int nGetDefaultDim31(int nCode);
int nGetDefaultDim32(int nCode);
int nGetDefaultDim35(int nCode);
