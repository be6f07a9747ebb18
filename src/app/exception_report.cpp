/*
 * Catches what event handlers throw and lets the user choose between ending and going on.
 * CRApplication::notify is the entry: it names the exception's type, has the report shown and,
 * after a Yes, has the modified projects offered for saving. The process is aborted only if both
 * steps agree; otherwise the event counts as not handled and the event loop continues.
 */
#include "app/exception_report.h"

#include <cxxabi.h>

#include <QEvent>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

#include "app/doc_questions.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/messages.h"
#include "platform/object.h"
#include "platform/resources.h"

namespace {

constexpr UINT kIdsReport = 64590;
constexpr const char* kBuiltInReport =
    "An unhandled error occured in this program.\n\ntype\t%s\naddress\t%s\n\nDo you want to terminate the "
    "program?\n\nSelect:\nYes\tTo terminate the program and use the last backupfile next time.\nNo\tTo stay in the "
    "program and have the chance to save modified projects.";

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
// the raw name is returned.
CString sDemangled(const char* pszName) {
  int nStatus = 0;
  std::unique_ptr<char, decltype(&std::free)> pName(abi::__cxa_demangle(pszName, nullptr, nullptr, &nStatus),
                                                    &std::free);
  return CString(nStatus == 0 && pName ? pName.get() : pszName);
}

}  // namespace

CString sExceptionReportText(const CString& sType, const CString& sAddress) {
  const char* pszCatalogue = pszGetCatalogueText(kIdsReport);
  // Only the two texts are put in: a catalogue text is used only when it holds exactly two "%s".
  const CString sFormat = pszCatalogue ? CString(pszCatalogue) : CString(kBuiltInReport);
  // The placeholders are filled by hand, searching the format and never the inserted texts, so a
  // "%s" inside a type name stays as it is. With "a %s b %s", "T" and "X", the finds are at 2 and
  // 7, nStart becomes 4 and then 9, and the result is "a T b X".
  CString sText;
  int nStart = 0;
  int nFilled = 0;
  for (int n = sFormat.Find("%s"); n >= 0 && nFilled < 2; n = sFormat.Find("%s", nStart)) {
    sText += sFormat.Mid(nStart, n - nStart) + (nFilled == 0 ? sType : sAddress);
    nStart = n + 2;
    ++nFilled;
  }
  return sText + sFormat.Mid(nStart);
}

bool bReportException(const CString& sType, const CString& sAddress) {
  const CString sText = sExceptionReportText(sType, sAddress);
  // Any answer other than Yes counts as staying and is logged, with the full question text in the
  // entry.
  if (nMessageBoxText(sText, MB_YESNO | MB_ICONWARNING) == IDYES) return true;
  if (CRCrashLogServices* pLog = TRService<CRCrashLogServices>::Get()) pLog->vWriteCrashEntry(sType, sText);
  return false;
}

bool bSaveBeforeEnding() {
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return true;
  // A copy: a save may change the list of documents (Save As of a viewer package).
  const std::vector<CVogDoc*> documents = pApp->GetDocuments();
  // The first project that is cancelled or fails to save stops the round; projects saved before it
  // remain saved.
  for (CVogDoc* pDoc : documents)
    if (pDoc && !bDocSaveModified(*pDoc, pApp->pGetMainFrame())) return false;
  return true;
}

bool bEndAfterException(const CString& sType, const CString& sAddress) {
  // The order matters: saving is offered only after a Yes to the report.
  return bReportException(sType, sAddress) && bSaveBeforeEnding();
}

CString sExceptionTypeName(const std::exception_ptr& pException) {
  // An exception_ptr can't be inspected directly, so it is thrown again and sorted by the
  // handlers, tried from top to bottom. typeid on the reference gives the actual derived type, not
  // std::exception.
  try {
    std::rethrow_exception(pException);
  } catch (const CObject& object) {
    return CString(object.GetRuntimeClass()->m_lpszClassName);
  } catch (const std::exception& e) {
    return sDemangled(typeid(e).name());
  } catch (...) {
    return CString("Unknown");
  }
}

bool CRApplication::notify(QObject* pReceiver, QEvent* pEvent) {
  try {
    return QApplication::notify(pReceiver, pEvent);
  } catch (...) {
    const std::exception_ptr pException = std::current_exception();
    // There are no fault addresses of the processor's to report here.
    if (bEndAfterException(sExceptionTypeName(pException), "Unknown")) std::abort();
    return false;
  }
}
