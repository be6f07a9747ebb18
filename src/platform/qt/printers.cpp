#include "platform/qt/printers.h"

#include <QComboBox>
#include <QPageSize>
#include <QPrinterInfo>

#include <cctype>

#include "platform/findfile.h"
#include "platform/paper.h"

namespace {

QPrinterInfo Find(const CString& sPrinter) {
  if (sPrinter.IsEmpty()) return QPrinterInfo();
  return QPrinterInfo::printerInfo(QString::fromUtf8(sPrinter.c_str()));
}

int nPaperCodeOf(const QPageSize& size) {
  switch (size.id()) {
    case QPageSize::A2:
      return DMPAPER_A2;
    case QPageSize::A3:
      return DMPAPER_A3;
    case QPageSize::A4:
      return DMPAPER_A4;
    case QPageSize::A5:
      return DMPAPER_A5;
    default:
      return 0;
  }
}

bool bCopyIfFits(const CString& sValue, CString& sOut, int nBufferSize) {
  if (sValue.GetByteLength() >= nBufferSize) return false;
  sOut = sValue;
  return true;
}

CString sQt(const QString& s) { return CString(s.toStdString()); }

}  // namespace

bool bPrinterExists(const CString& sPrinter) { return !Find(sPrinter).isNull(); }

bool bGetPrinterSetup(const CString& sPrinter, CPrinterSetup& setup) {
  const QPrinterInfo info = Find(sPrinter);
  if (info.isNull()) return false;
  setup.sDriver = sQt(info.makeAndModel());
  setup.sDevice = sQt(info.printerName());
  setup.sPort = sQt(info.location());
  setup.nPaperCode = nPaperCodeOf(info.defaultPageSize());
  setup.bDefault = false;  // the device names of a chosen printer never claim the default
  return true;
}

bool bSetDefaultPrinter(const CString& sPrinter) {
  // Qt tells which printer is the system's default but has no way to make
  // another one the default: that is the user's setting of the print system
  // (CUPS), which this program leaves alone. So the answer is true only when
  // the printer named already is the default, and false for any other (or
  // unknown) printer; callers then go on with the printer they chose.
  const QPrinterInfo info = Find(sPrinter);
  return !info.isNull() && info.printerName() == QPrinterInfo::defaultPrinter().printerName();
}

bool bGetDefaultPrinter(CString& sName, int& nBufferSize) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  const CString sDefault = sQt(info.printerName());
  const int nSize = nBufferSize;
  nBufferSize = sDefault.GetByteLength() + 1;
  return bCopyIfFits(sDefault, sName, nSize);
}

bool bGetDefaultPrinterPort(CString& sPort) {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return false;
  sPort = sQt(info.location());
  return true;
}

bool bGetPrinterPort(const CString& sPrinter, CString& sPort, int nBufferSize) {
  const QPrinterInfo info = Find(sPrinter);
  if (info.isNull()) return false;
  return bCopyIfFits(sQt(info.location()), sPort, nBufferSize);
}

void vFillPaperCombo(QComboBox* pCombo, const int* pCodes, int nCount, int nSelect) {
  int nSelected = -1;
  for (int i = 0; i < nCount; ++i) {
    pCombo->addItem(QString::fromUtf8(sGetPaperName(pCodes[i]).c_str()), pCodes[i]);
    if (pCodes[i] == nSelect && nSelected < 0) nSelected = pCombo->count() - 1;
  }
  pCombo->setCurrentIndex(nSelected);
}

void vRecaseComboItems(QComboBox* pCombo, int nMode, bool bLettersOnly) {
  for (int i = 0; i < pCombo->count(); ++i) {
    QString text = pCombo->itemText(i);
    if (text.isEmpty() || (bLettersOnly && !text.front().isLetter())) continue;
    text = nMode == 1 ? text.toUpper() : text.toLower();
    if (nMode == 2) text[0] = text[0].toUpper();
    // Replaced in place: the item keeps its position and data.
    const QVariant data = pCombo->itemData(i);
    pCombo->insertItem(i, text, data);
    pCombo->removeItem(i + 1);
  }
}

void vFillComboWithFiles(QComboBox* pCombo, const CString& sFolder, const CString& sPatterns) {
  int nStart = 0;
  for (CString sPattern = sPatterns.Tokenize("|", nStart); nStart >= 0; sPattern = sPatterns.Tokenize("|", nStart)) {
    CGFindFile finder;
    finder.vSetFilesOnly(true);
    if (!finder.bOpen(sFolder + sPattern)) continue;
    CString sName;
    while (finder.bFindNext(sName)) pCombo->addItem(QString::fromUtf8(sName.c_str()));
  }
}
