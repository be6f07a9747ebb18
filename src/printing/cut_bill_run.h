// The cut-bill command, alone or as a step of the print wizard: the dialog;
// after its OK the configuration recorded in "general.kbi"; the cut list
// drawn by this program on paper and/or as PDF, as the dialog's step asks;
// and the run that hands the trusses to the design program.
#pragma once

#include "printing/frame/cut_bill.h"

class CRPrintingType;
class CRCutDlg;
class CVogDoc;
class QWidget;

// What a cut-bill command came to.
enum class ERCutBill { kCancelled, kFailed, kDone };

// The dialog run on the project, as a wizard step when a row is given. The
// design program's run goes through the job when one is given (the main
// frame's). Failed when the cut list was asked for and did not print; the
// reason (a damaged design file) is told to the user.
ERCutBill eRunCutBill(CVogDoc& doc, QWidget* pParent, const CRPrintingType* pRow, bool bShowPdf, CRCutbillJob* pJob);

// What follows the dialog's OK (the dialog already closed with its results).
ERCutBill eFinishCutBill(CVogDoc& doc, const CRCutDlg& dlg, CRCutbillJob* pJob);

// The key of "general.kbi" that records the configuration of a request.
inline constexpr const char* kCutConfigSection = "Printing";
inline constexpr const char* kCutConfigKey = "CutbillConfig";
