// The run of a macro file: reading, the keyword dispatch, blocks, the
// assembly of the results and the errors. The keyword families live in
// macro_draw.cpp, macro_walls.cpp, macro_roof.cpp, macro_trusses.cpp,
// macro_dimension.cpp and macro_jobdata.cpp.
#include "services/macro/macro_reader.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>

#include "annotation/group.h"
#include "annotation/mline.h"
#include "annotation/text.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "roof/roof_plane.h"
#include "services/macro/macro_run_state.h"
#include "services/macro/macro_services.h"
#include "services/macro/macro_syntax.h"
#include "services/macro/macro_truss.h"
#include "truss/truss.h"
#include "util/log.h"
#include "walls/wall.h"
#include "walls/wall_linker.h"

int CRMacroReader::s_nTCDepth = 0;
int CRMacroReader::s_nBCDepth = 0;

namespace {

bool bReaderIs(const CString& sKeyword, const char* psz) { return sKeyword.CompareNoCase(psz) == 0; }

// Runs with this many walls show their linking in the status bar, moved on
// every so many walls.
constexpr int kWallsShowingProgress = 2000;
constexpr int kWallsPerProgressStep = 250;

// A byte no text file holds: controls other than tab, line feed, form feed
// and carriage return.
bool bIsBinaryByte(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f'; }

}  // namespace

CString CRMacroError::sDescribe(const CString& sFile) const {
  if (nLine <= 0) return sFile + ": " + sReason;
  return CString::Formatted("%s, line %d: %s", sFile.c_str(), nLine, sReason.c_str());
}

CRMacroReader::CRRunState::CRRunState(CVogDoc& doc) : roof(doc) {}
CRMacroReader::CRRunState::~CRRunState() { vDeleteOwned(); }

void CRMacroReader::CRRunState::vDeleteOwned() {
  for (auto* pList : {&lines, &circles, &arcs, &rectangles, &texts, &groups}) {
    for (CRObject* p : *pList) delete p;
    pList->clear();
  }
  for (CRWall* p : walls) delete p;
  walls.clear();
  for (CRTruss* p : layoutTrusses) delete p;
  layoutTrusses.clear();
  runTrusses.clear();  // owned by the output array
  layerGroups.clear();
  pGroup = nullptr;
}

CRMacroReader::CRMacroReader(CVogDoc& doc) : m_pDoc(&doc) {}

CRMacroReader::~CRMacroReader() = default;

void CRMacroReader::vRun(const CString& sFile, CObArray& objects, CRTrussMacroParserAr& parsers) {
  m_sFile = sFile;
  namespace fs = std::filesystem;
  const fs::path path(sNativePath(sFile).str());
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    vFail(0, CString(), "cannot be opened: no such file");
    return;
  }
  const auto nSize = fs::file_size(path, ec);
  if (ec) {
    vFail(0, CString(), "cannot be opened");
    return;
  }
  if (static_cast<long long>(nSize) > kMaxMacroFileBytes) {
    vFail(0, CString(),
          CString::Formatted("is %llu bytes long; a macro file may hold at most %lld bytes",
                             static_cast<unsigned long long>(nSize), kMaxMacroFileBytes));
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    vFail(0, CString(), "cannot be opened");
    return;
  }
  std::string text(static_cast<size_t>(nSize), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  vRunText(text, sFile, objects, parsers);
}

void CRMacroReader::vRunText(const std::string& text, const CString& sName, CObArray& objects,
                             CRTrussMacroParserAr& parsers) {
  m_sFile = sName;
  if (static_cast<long long>(text.size()) > kMaxMacroFileBytes) {
    vFail(0, CString(), CString::Formatted("holds more than %lld bytes", kMaxMacroFileBytes));
    return;
  }
  // A file with bytes no text holds is refused before anything is done: a
  // project or template file handed over by mistake starts with text too.
  int nLine = 1;
  for (const char c : text) {
    if (c == '\n') ++nLine;
    if (bIsBinaryByte(static_cast<unsigned char>(c))) {
      vFail(
          nLine, CString(),
          CString::Formatted("is not a text file (byte 0x%02X)", static_cast<unsigned>(static_cast<unsigned char>(c))));
      return;
    }
  }
  vRunLines(text, objects, parsers);
}

void CRMacroReader::vFail(int nLine, const CString& sLine, const CString& sReason) {
  if (m_bFailed) return;
  m_bFailed = true;
  m_error.nLine = nLine;
  m_error.sLine = sLine.GetByteLength() > 200 ? sLine.Left(200) + "..." : sLine;
  m_error.sReason = sReason;
  vWriteLog(kLogLevelHigh, "Macro " + m_error.sDescribe(m_sFile) + "; nothing was changed");
}

void CRMacroReader::vWarn(const CString& sText) {
  const CString sLine = m_pRun ? CString::Formatted("line %d: %s", m_pRun->nLine, sText.c_str()) : sText;
  m_asWarnings.Add(sLine);
  vWriteLog(kLogLevelMiddle, "Macro " + m_sFile + ", " + sLine);
}

void CRMacroReader::vShowItem(int nItem) {
  if (std::find(m_anShowItems.begin(), m_anShowItems.end(), nItem) == m_anShowItems.end())
    m_anShowItems.push_back(nItem);
}

void CRMacroReader::vNoteLine(int nLine, const CString& sLine, const CString& sReason) {
  CRMacroError note;
  note.nLine = nLine;
  note.sLine = sLine.GetByteLength() > 200 ? sLine.Left(200) + "..." : sLine;
  note.sReason = sReason;
  vWriteLog(kLogLevelMiddle, "Macro " + note.sDescribe(m_sFile) + " (" + note.sLine + ")");
  m_lineNotes.push_back(std::move(note));
}

void CRMacroReader::vCarryOut(int nLine, const CString& sLine, const std::function<void()>& fnLine) {
  CStringArray repairs;
  {
    const CRMacroRepairScope scope(repairs);
    try {
      fnLine();
    } catch (const CRMacroLineError& e) {
      vNoteLine(nLine, sLine, "skipped: " + CString(e.what()));
      return;
    }
  }
  if (repairs.GetSize() == 0) return;
  // In the order of the arguments, whatever order they were read in.
  std::vector<CString> sorted(repairs.begin(), repairs.end());
  std::sort(sorted.begin(), sorted.end(), [](const CString& a, const CString& b) { return a.str() < b.str(); });
  repairs.RemoveAll();
  for (const CString& s : sorted) repairs.Add(s);
  CString sReason = "read as far as it goes: ";
  for (int i = 0; i < repairs.GetSize(); ++i) sReason += (i ? "; " : "") + repairs[i];
  vNoteLine(nLine, sLine, sReason);
}

void CRMacroReader::vEachBlockLine(const std::vector<CRBlockLine>& lines,
                                   const std::function<void(const CRBlockLine&)>& fnLine) {
  CRRunState& run = *m_pRun;
  for (const CRBlockLine& line : lines) {
    run.nLine = line.nLine;
    run.sCurrentLine = line.sText;
    vCarryOut(line.nLine, line.sText, [&] { fnLine(line); });
  }
}

bool CRMacroReader::bNextLine(CString& sLine) {
  CRRunState& run = *m_pRun;
  if (run.nPos >= run.text.size()) return false;
  size_t nEnd = run.text.find('\n', run.nPos);
  if (nEnd == std::string::npos) nEnd = run.text.size();
  size_t nStop = nEnd;
  if (nStop > run.nPos && run.text[nStop - 1] == '\r') --nStop;
  // The count of lines read is kept apart from the line the messages name,
  // which a block sets back to its first line when it is done.
  run.nLine = ++run.nLinesRead;
  const std::string_view bytes(run.text.data() + run.nPos, nStop - run.nPos);
  run.nPos = nEnd + 1;
  if (bytes.size() > static_cast<size_t>(kMaxMacroLineBytes)) {
    // A line that long is no line of the language: it is skipped whole.
    vNoteLine(run.nLine, CString::FromExternal(bytes.substr(0, 60)),
              CString::Formatted("skipped: the line is longer than %d bytes", kMaxMacroLineBytes));
    sLine.Empty();
    run.sCurrentLine.Empty();
    return true;
  }
  sLine = CString::FromExternal(bytes);
  run.sCurrentLine = sLine;
  return true;
}

void CRMacroReader::vRunLines(const std::string& text, CObArray& objects, CRTrussMacroParserAr& parsers) {
  m_pRun = std::make_unique<CRRunState>(*m_pDoc);
  CRRunState& run = *m_pRun;
  run.text = text;
  // A byte-order mark of UTF-8 is no part of the first line.
  if (run.text.starts_with("\xEF\xBB\xBF")) run.nPos = 3;
  if (auto* pShell = TRService<CRMacroShellServices>::Get()) m_nLayer = pShell->nCurrentLayer(*m_pDoc);
  run.nStartLayer = m_nLayer;
  run.dWallHeight = m_pDoc->dGetCommonDouble(kCommonRealWallHeight);
  try {
    CString sLine;
    while (bNextLine(sLine)) {
      if (sLine.str().starts_with(";")) continue;
      CString sKeyword;
      CString sArgs;
      vSplitKeyword(sLine, sKeyword, sArgs);
      if (sKeyword.IsEmpty()) continue;
      const int nLine = run.nLine;
      vCarryOut(nLine, sLine, [&] { vDispatch(sKeyword, sArgs, objects, parsers); });
    }
    vAssemble(objects);
    // A block's lines are noted before the line that opened it.
    std::stable_sort(m_lineNotes.begin(), m_lineNotes.end(),
                     [](const CRMacroError& a, const CRMacroError& b) { return a.nLine < b.nLine; });
  } catch (const CRMacroLineError& e) {
    vFail(run.nLine, run.sCurrentLine, CString(e.what()));
  } catch (const CException& e) {
    vFail(run.nLine, run.sCurrentLine, "the model refused it: " + CString(e.what()));
  } catch (const std::exception& e) {
    vFail(run.nLine, run.sCurrentLine, "the model refused it: " + CString(e.what()));
  }
  m_pRun.reset();
}

void CRMacroReader::vDispatch(const CString& sKeyword, const CString& sArgs, CObArray& objects,
                              CRTrussMacroParserAr& parsers) {
  CRRunState& run = *m_pRun;
  if (bReaderIs(sKeyword, "IMPORT_AS")) {
    m_nImportMode = nWholeInt(sArgs);
    return;
  }
  if (bDrawKeyword(sKeyword, sArgs)) return;
  if (bWallKeyword(sKeyword, sArgs)) return;
  bool bHandled = false;
  if (bReaderIs(sKeyword, "TrussStart")) {
    // The block is read whatever follows the keyword: its lines are no
    // lines of the file's own.
    if (!sArgs.IsEmpty()) vNoteMacroRepair("\"TrussStart\" takes no arguments; they are ignored");
    vReadBasicTruss(run.nLine, objects);
    bHandled = true;
  }
  // The chord depths carry their value in the keyword itself: TCDepth:=45.
  if (sKeyword.Find("TCDepth") >= 0) {
    vSetChordDepth(sKeyword, s_nTCDepth);
    bHandled = true;
  }
  if (sKeyword.Find("BCDepth") >= 0) {
    vSetChordDepth(sKeyword, s_nBCDepth);
    bHandled = true;
  }
  if (bHandled) return;
  if (bRoofKeyword(sKeyword, sArgs)) return;
  if (bReaderIs(sKeyword, "TrussMacroStart")) {
    vReadTrussMacro(run.nLine, parsers);
    return;
  }
  if (bReaderIs(sKeyword, "TrussLayoutStart")) {
    if (CRTruss* pTruss = pReadLayoutTruss(run.nLine)) run.layoutTrusses.push_back(pTruss);
    return;
  }
  if (bReaderIs(sKeyword, "DimensionLineStart")) return vReadDimension(run.nLine, CRDimensionParser::kLine);
  if (bReaderIs(sKeyword, "DimensionAngleStart")) return vReadDimension(run.nLine, CRDimensionParser::kAngle);
  if (bReaderIs(sKeyword, "DimensionZLevelStart")) return vReadDimension(run.nLine, CRDimensionParser::kZLevel);
  if (bReaderIs(sKeyword, "SET")) return vSetJobData(sArgs);
  throw CRMacroLineError("no keyword \"" + sKeyword + "\" is known");
}

std::vector<CRMacroReader::CRBlockLine> CRMacroReader::ReadBlock(int nStartLine, const char* pszStart,
                                                                 const char* pszEnd, bool bSkipComments, bool& bEnded,
                                                                 const char* pszOpenEnd) {
  std::vector<CRBlockLine> lines;
  CString sLine;
  bEnded = false;
  while (bNextLine(sLine)) {
    if (bSkipComments && sLine.str().starts_with(";")) continue;
    vRemoveBlanks(sLine);
    if (sLine == pszEnd) {
      bEnded = true;
      return lines;
    }
    if (sLine.IsEmpty()) continue;
    lines.push_back({m_pRun->nLine, sLine});
  }
  // The block ends with the file; the note belongs to the line that opened it.
  vNoteLine(nStartLine, pszStart,
            CString::Formatted("the block has no \"%s\" before the file ends; %s", pszEnd, pszOpenEnd));
  return lines;
}

bool CRMacroReader::bLinkWalls() {
  CObArray walls;
  for (CRWall* p : m_pRun->walls) walls.Add(p);
  CRWallLinker linker(walls);
  // A long run shows how far it got and stops on Escape, leaving the project
  // as it was.
  std::unique_ptr<CRProgress> pProgress;
  if (linker.nGetCount() >= kWallsShowingProgress)
    pProgress = std::make_unique<CRProgress>("Linking walls (Esc stops)", linker.nGetCount(), true);
  while (linker.bLinkNext()) {
    if (!pProgress) continue;
    if (linker.nGetDone() % kWallsPerProgressStep == 0) pProgress->vSetPos(linker.nGetDone());
    // Asked after every wall: walls piled on each other make each one slow.
    if (pProgress->bIsCancelled()) {
      vFail(0, CString(), "was stopped while its walls were linked");
      return false;
    }
  }
  return true;
}

void CRMacroReader::vAssemble(CObArray& objects) {
  CRRunState& run = *m_pRun;
  // Pending walls: those shorter than 1 in plan go, the rest are linked to each other.
  for (int i = static_cast<int>(run.walls.size()) - 1; i >= 0; --i) {
    CRWall* pWall = run.walls[static_cast<size_t>(i)];
    if (pWall->pntGetEnd(0).dDist2D(pWall->pntGetEnd(1)) < 1.0) {
      delete pWall;
      run.walls.erase(run.walls.begin() + i);
    }
  }
  if (!bLinkWalls()) return;
  for (CRWall* p : run.walls) p->vUpdate();

  const int nBefore = objects.GetSize();
  for (auto* pList : {&run.arcs, &run.circles, &run.lines, &run.rectangles}) {
    for (CRObject* p : *pList) objects.Add(p);
    pList->clear();
  }
  bool bGroupText = false;
  for (CRObject* p : run.groups) {
    bGroupText = bGroupText || static_cast<CRGroupObject*>(p)->bHasText();
    objects.Add(p);
  }
  run.groups.clear();
  run.layerGroups.clear();
  run.pGroup = nullptr;
  if (objects.GetSize() > nBefore) vShowItem(SHOW_DRAWING_OBJECTS);
  const bool bTexts = !run.texts.empty();
  for (CRObject* p : run.texts) objects.Add(p);
  run.texts.clear();
  if (bTexts || bGroupText) vShowItem(SHOW_TEXTS);

  for (CRWall* p : run.walls) objects.Add(p);
  run.walls.clear();
  std::vector<CRRoofPlane*> planes;
  run.roof.vTakePlanes(planes);
  for (CRRoofPlane* p : planes) objects.Add(p);

  vFinishLayoutTrusses();
  for (CRTruss* p : run.layoutTrusses) objects.Add(p);
  run.layoutTrusses.clear();

  // Dimension lines bind to everything built so far.
  CObArray built;
  built.Append(objects);
  for (const auto& pParser : run.dimensions)
    if (CRMLine* pLine = pParser->pBuild(built)) objects.Add(pLine);
  run.dimensions.clear();

  if (m_bLayersAdded) vShowItem(SHOW_ALL_LAYERS);
}
