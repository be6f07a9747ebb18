/*
 * Turns the production dialog's entries into the design program's notation, writing the exchange
 * files of the trusses they name on the way, then sends heading texts and job. bRunProduction
 * drives it: it collects the valley runs when the job is for valleys and passes each entry through
 * bProcessProdEntry. Only after that loop does it look for the design program and send its
 * requests. CRProdState carries the writing mode and the asked flag from one entry to the next, so
 * an answer given for one mark holds for the rest of the job. The entries are rewritten in place,
 * also when the run stops halfway.
 */
#include "printing/frame/prod_run.h"

#include <algorithm>

#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/project_folders.h"
#include "document/vogdoc.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "marks/truss_runs.h"
#include "marks/truss_searches.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/service.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/pathutil.h"
#include "util/stringlist.h"

namespace {

// The batched printouts' printing types, and where their PDF names go.
constexpr int kProdBatchCutting = 4;
constexpr int kProdBatchProd = 5;
constexpr int kProdBatchProdValleys = 6;
constexpr int kProdBatchPicklist = 10;
constexpr const char* kProdPdfSection = "PDF";

// Strips every trailing slash of either kind, so "C:\Jobs\" gives "C:\Jobs" and a text of slashes
// alone comes back empty.
CString sWithoutSlash(CString s) {
  while (!s.IsEmpty() && (s.Right(1) == "\\" || s.Right(1) == "/")) s = s.Left(s.GetLength() - 1);
  return s;
}

// Writing modes of the exchange files.
constexpr int kProdModeByGroup = 65;
constexpr int kProdModeHiddenLayers = 4;

// The trusses to produce for the trusses: a list-only truss its quantity, any
// other its plies.
int nProdCountPieces(const std::vector<CRTruss*>& trusses, short nGroup) {
  // A basic truss counts by its group count when a group is given and by its plain count
  // otherwise; any other truss counts as at least 1, even with a count of 0.
  int n = 0;
  for (CRTruss* t : trusses) {
    if (const auto* b = dynamic_cast<const CRBasicTruss*>(t))
      n += nGroup > 0 ? b->nGetGroupCount(nGroup) : t->nGetCount();
    else
      n += std::max(1, t->nGetCount());
  }
  return n;
}

// Holds references only, so the document, job, frame and runs must outlive it. nMode and bAsked
// change while the entries are processed.
struct CRProdState {
  CVogDoc& doc;
  const CRProdJob& job;
  CRProdFrame& frame;
  const std::vector<std::unique_ptr<CRNamedTrussAr>>& runs;
  int nMode;
  bool bAsked = false;
};

// One entry processed; false when the layer question was cancelled.
bool bProcessProdEntry(CRProdState& st, const CString& sEntry, CString& sOut) {
  const bool bValley = sEntry.Left(1) == "*";
  CStringArray parts;
  vSplitString(bValley ? sEntry.Mid(1) : sEntry, bValley ? ";" : "?", parts);
  for (CString& s : parts) s.Trim();
  const CRNamedTrussAr* pRun = nullptr;
  int nFirstMark = 0;
  if (bValley) {
    // Part 0 of a valley entry is the run's name, not a mark; it is passed on unchanged.
    nFirstMark = 1;
    for (const auto& r : st.runs)
      if (parts.GetSize() > 0 && r->m_sName == parts[0]) pRun = r.get();
  }
  CObArray all;
  if (CRTrussAr* pAll = st.doc.pGetAllTrusses()) all.Append(*pAll);
  for (int i = nFirstMark; i < parts.GetSize(); ++i) {
    const CString sMark = parts[i];
    // The question comes at most once per job. No raises the mode by 4, from 1 to 5 or from 65 to
    // 69, for this file and all later ones; files written before the question keep the lower mode.
    if (!st.bAsked && bMarkHasMixedVisibility(&st.doc, sMark)) {
      st.bAsked = true;
      const int nAnswer = st.frame.nAsk(kIdsProdMarkPartlyShown);
      if (nAnswer == IDCANCEL) return false;
      if (nAnswer == IDNO) st.nMode += kProdModeHiddenLayers;
    }
    auto* pTruss = dynamic_cast<CRTruss*>(st.doc.pFindFlaggedTruss(sMark, st.job.bByGroup ? st.job.nGroup : 0));
    // A mark without a truss stays in the entry as its own text, and no file is written for it.
    if (!pTruss) continue;
    vWriteFiles(st.doc, pTruss, true, st.nMode, false);
    const CString sDesign = pTruss->sGetDesignName();
    if (!bValley || !pRun) {
      parts[i] = sDesign;
      continue;
    }
    // From here on only valley entries with a known run: the trusses that count for this mark are
    // gathered, by group from the whole project, otherwise from the run alone.
    std::vector<CRTruss*> kept;
    int nExtra = 0;
    if (st.job.bByGroup) {
      CObArray same;
      vGetTrussesByMark(all, sMark, same);
      for (CObject* p : same) {
        auto* t = dynamic_cast<CRTruss*>(p);
        if (!t) continue;
        if (const auto* b = dynamic_cast<const CRBasicTruss*>(t)) {
          const int q = b->nGetGroupCount(st.job.nGroup);
          if (q <= 0) continue;
          kept.push_back(t);
          nExtra += q - 1;
        } else if (t->m_nGroup == st.job.nGroup) {
          kept.push_back(t);
        }
      }
    } else {
      for (CObject* p : *pRun)
        if (auto* t = dynamic_cast<CRTruss*>(p); t && t->m_sMark.CompareNoCase(sMark) == 0) kept.push_back(t);
    }
    int nCount = st.frame.nGetTestFlag(kTestFlagProdPlainCount) != 0
                     ? static_cast<int>(kept.size())
                     : nProdCountPieces(kept, st.job.bByGroup ? st.job.nGroup : 0);
    nCount += nExtra;
    // A multiplier setting of 0 or less works as 1, so it can't wipe out the count.
    nCount *= std::max<int>(1, st.doc.nGetCommonShort(kCommonShortQuantityMultiplier));
    // Three pieces with a multiplier of 2 give "design:6"; a count of 1 or 0 leaves the bare
    // design name.
    parts[i] = nCount >= 2 ? CString::Formatted("%s:%i", sDesign.c_str(), nCount) : sDesign;
  }
  if (bValley) {
    CString s = "<";
    for (int i = 0; i < parts.GetSize(); ++i) s += (i > 0 ? "|" : "") + parts[i];
    sOut = s + ">";
  } else {
    // The first part goes to the end.
    if (parts.GetSize() > 1) {
      // "A?B?C" leaves as "B?C?A"; a single part has nothing to move.
      const CString sFirst = parts[0];
      parts.RemoveAt(0);
      parts.Add(sFirst);
    }
    CString s;
    for (int i = 0; i < parts.GetSize(); ++i) s += (i > 0 ? "?" : "") + parts[i];
    sOut = s;
  }
  return true;
}

}  // namespace

std::vector<std::unique_ptr<CRNamedTrussAr>> ProdValleyRuns(CVogDoc& doc) {
  std::vector<std::unique_ptr<CRNamedTrussAr>> runs;
  CRTrussAr valleys;
  if (CRTrussAr* pAll = doc.pGetAllTrusses())
    for (CObject* p : *pAll)
      if (auto* t = dynamic_cast<CRTruss*>(p); t && t->GetKind().bIs0Sub4()) valleys.Add(t);
  // Without valley trusses the grouping is not called and the result is empty; valley entries then
  // find no run.
  if (valleys.GetSize() > 0) vGetValleyGroups(&doc, valleys, runs);
  return runs;
}

void vWriteBatchPdfNames(CVogDoc& doc, const CString& sGeneralKbi) {
  if (sGeneralKbi.IsEmpty()) return;
  for (int nType : {kProdBatchCutting, kProdBatchPicklist, kProdBatchProd, kProdBatchProdValleys})
    bWriteIniString(kProdPdfSection, sGetPrintingTypeKey(nType).c_str(),
                    sGetPdfName(doc, nType, false, true, CString(), 0).c_str(), sGeneralKbi.c_str());
  // The program's ini supplies the folder pattern, with the PDF folder pattern as default. %p
  // becomes the project folder without its trailing slash and %f the project name before the path
  // is written to the project's file.
  CString sViewer = sGetIniString(kProdPdfSection, "ViewerOutputPath", CDocFolders::sGetPdfFolderPattern(true).c_str(),
                                  sGetProgramIni().c_str());
  sViewer.Replace("%p", sWithoutSlash(doc.sGetProjectDir()));
  sViewer.Replace("%f", doc.sGetProjectName());
  bWriteIniString(kProdPdfSection, "ViewerOutputPath", sNativePath(sViewer).c_str(), sGeneralKbi.c_str());
}

CString sProdJobText(long nOptions, int nValue, const CStringArray& processed) {
  // Only the low 16 bits are sent, so -1 goes out as 65535. Options 0x100 with value 5 and entries
  // A and B give "256|5|A|B"; without that bit the value field is left out altogether.
  const CString sValue = (nOptions & kProdOptionValue) != 0 ? CString::Formatted("|%i", nValue & 0xFFFF) : CString();
  CString sJoined;
  for (int i = 0; i < processed.GetSize(); ++i) sJoined += (i > 0 ? "|" : "") + processed[i];
  return CString::Formatted("%li%s|%s", nOptions, sValue.c_str(), sJoined.c_str());
}

bool bRunProduction(CVogDoc& doc, CStringArray& entries, const CRProdJob& job, CRProdFrame& frame) {
  if (entries.GetSize() == 0) {
    if (job.bWizard) frame.vPostWizardDone();
    return false;
  }
  std::vector<std::unique_ptr<CRNamedTrussAr>> runs;
  if (job.bValleys) runs = ProdValleyRuns(doc);
  // The state refers to runs, so the runs are filled first and live until the function ends.
  CRProdState st{doc, job, frame, runs, job.bByGroup ? kProdModeByGroup : 1};
  for (int i = 0; i < entries.GetSize(); ++i) {
    CString sOut;
    // On Cancel the entries before this one are already rewritten and their files written; nothing
    // has been sent.
    if (!bProcessProdEntry(st, entries[i], sOut)) return false;
    entries[i] = sOut;
  }
  if (!frame.bFindKbw(job.bByGroup ? job.nGroup : 0)) return false;
  frame.vSendToKbw(kProdReqJobNumber, doc.sGetProjectText(4));
  frame.vSendToKbw(kProdReqJobTexts, doc.sGetProjectText(7) + "|" + doc.sGetProjectText(8) + "|" +
                                         doc.sGetProjectText(9) + "|" + doc.sGetProjectText(10));
  if ((job.nOptions & kProdOptionPdfNames) != 0) {
    CRDocExchangeServices* pExchange = TRService<CRDocExchangeServices>::Get();
    vWriteBatchPdfNames(doc, pExchange ? pExchange->sGetGeneralKbiPath(doc)
                                       : sCombinePath(doc.sGetProjectDir(), CString("general.kbi")));
  }
  // Parts that are still marks of the project name their design files, unless
  // the test flag keeps them.
  if (frame.nGetTestFlag(kTestFlagProdMarks) == 0)
    if (CRTrussAr* pAll = doc.pGetAllTrusses())
      for (int i = 0; i < entries.GetSize(); ++i) {
        // Valley entries are joined by "|" rather than "?", so they normally pass through here as
        // one part.
        CStringArray parts;
        vSplitString(entries[i], "?", parts);
        CString s;
        for (int k = 0; k < parts.GetSize(); ++k) {
          const CRTruss* t = pFindTrussByMark(parts[k], *pAll);
          s += (k > 0 ? "?" : "") + (t ? t->sGetDesignName() : parts[k]);
        }
        entries[i] = s;
      }
  // The job goes last, after the heading texts and the PDF names it relies on have been handed
  // over.
  frame.vSendToKbw(kProdReqJob, sProdJobText(job.nOptions, job.nValue, entries));
  return true;
}
