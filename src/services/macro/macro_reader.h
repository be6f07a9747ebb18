// CRMacroReader: the interpreter of macro files (".vgt") and text import files
// (".vgi"), one line-oriented keyword language that builds 2-D drawings,
// walls and wall types, roofs, trusses, dimension lines and job data.
//
// A reader lives for one run on its document. vRun reads the file line by
// line and dispatches each line by its keyword; the created model objects go
// to the caller's object array (not yet in the document) and the truss-macro
// blocks to the caller's parser array. Layers, wall types, line types, common
// settings, project texts and the other job data are changed in the project
// directly while the file is read.
//
// Macro files come from other programs, which rely on the language being
// read leniently: a line that cannot be used (an unknown keyword, a wrong
// number of arguments, an unknown name in a block) is skipped and the run
// goes on; a number is read as far as it goes, 0 when not at all; a block
// that runs to the end of the file ends there. Each such line is noted with
// its number and why (GetLineNotes), written to the log, and the caller
// lists them to the user after the run.
//
// What still stops a run before anything changes is a file that cannot be
// opened, is no text or is larger than the limit; and a run the model
// refuses stops it too. bFailed() then answers true, GetError() names the
// line and the reason, and the caller restores the document (CRMacroRun
// does). What the reader created is then the caller's to delete, as on
// success. Lines that are read correctly but change nothing (a wall type that
// does not exist, an end with no wall begun) are noted as warnings.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "geometry/point.h"
#include "geometry/point_array.h"
#include "platform/collections.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CObArray;
class CRArc;
class CRCircle;
class CRDimensionParser;
class CRGroupObject;
class CRLine;
class CRMacroRoofBuilder;
class CRObject;
class CRRectangle;
class CRText;
class CRTruss;
class CRTrussMacroParser;
class CRWall;
class CVogDoc;

using CRTrussMacroParserAr = std::vector<std::unique_ptr<CRTrussMacroParser>>;

// The largest macro file the reader takes, and the longest line.
inline constexpr long long kMaxMacroFileBytes = 32LL * 1024 * 1024;
inline constexpr int kMaxMacroLineBytes = 64 * 1024;

// Where a run stopped: the line (1-based; 0 for the file as a whole) and why.
struct CRMacroError {
  int nLine = 0;
  CString sLine;
  CString sReason;
  // "<file>, line <n>: <reason>", the form of the log and the messages.
  CString sDescribe(const CString& sFile) const;
};

class CRMacroReader {
 public:
  // For the project the run builds into, whichever project is current.
  explicit CRMacroReader(CVogDoc& doc);
  ~CRMacroReader();
  CRMacroReader(const CRMacroReader&) = delete;
  CRMacroReader& operator=(const CRMacroReader&) = delete;

  // Runs the file; appends the created objects and the truss-macro blocks.
  void vRun(const CString& sFile, CObArray& objects, CRTrussMacroParserAr& parsers);
  // The same over a text in memory (named sName in the messages).
  void vRunText(const std::string& text, const CString& sName, CObArray& objects, CRTrussMacroParserAr& parsers);

  bool bFailed() const { return m_bFailed; }
  const CRMacroError& GetError() const { return m_error; }
  const CStringArray& GetWarnings() const { return m_asWarnings; }
  // The lines skipped or repaired, in file order: the line's number, its
  // text and what was done with it.
  const std::vector<CRMacroError>& GetLineNotes() const { return m_lineNotes; }
  // Display items the caller switches on in the active window (in order, once each).
  const std::vector<int>& GetShowItems() const { return m_anShowItems; }
  // Whether the run added layers (the caller refills the layer tool bar).
  bool bLayersAdded() const { return m_bLayersAdded; }

  // Members, in order.
  CVogDoc* m_pDoc;  // never null
  int m_nImportMode = -1;
  bool m_bOwnColor = false;
  // The layer given to every created object; the run takes the current layer
  // of the active plan window (through the shell's services) when it starts,
  // and keeps this value when there is none.
  int m_nLayer = 0;
  COLORREF m_crColor = 0;

  // The program-wide chord depths of list trusses and truss macros; they
  // outlive runs and change only through "TCDepth" and "BCDepth".
  static int s_nTCDepth;
  static int s_nBCDepth;

 private:
  struct CRRunState;
  friend class CRMacroDispatch;

  void vRunLines(const std::string& text, CObArray& objects, CRTrussMacroParserAr& parsers);
  bool bNextLine(CString& sLine);
  void vDispatch(const CString& sKeyword, const CString& sArgs, CObArray& objects, CRTrussMacroParserAr& parsers);
  void vAssemble(CObArray& objects);
  // Links the pending walls to each other; false when the user stopped it
  // (the run then fails).
  bool bLinkWalls();
  void vFail(int nLine, const CString& sLine, const CString& sReason);
  // Notes a line skipped or repaired (and logs it).
  void vNoteLine(int nLine, const CString& sLine, const CString& sReason);
  // Carries out one line (of the file or of a block) with its own list of
  // repairs: a line that cannot be used is skipped and noted, one read with
  // repairs is noted with them.
  void vCarryOut(int nLine, const CString& sLine, const std::function<void()>& fnLine);
  void vWarn(const CString& sText);
  void vShowItem(int nItem);

  // ---- 2-D drawings.
  bool bDrawKeyword(const CString& sKeyword, const CString& sArgs);
  void vSetLineType(const CString& sArgs);
  void vPolyline(const CString& sKeyword, const CString& sArgs);
  void vAddArc(const CString& sArgs);
  void vAddText(const CString& sArgs, bool bExtended);
  void vSetFont(const CString& sArgs);
  void vBeginGroup(const CString& sArgs);
  void vSetLayerByName(const CString& sArgs);
  void vSetColor(const CString& sArgs, bool bFill);
  // The finishing steps every created drawing object goes through.
  void vAssignLayer(CRObject* pObj);
  void vApplyColor(CRObject* pObj);
  void vFinishLine(CRLine* pLine);
  void vFinishCircle(CRCircle* pCircle);
  void vFinishArc(CRArc* pArc);
  void vFinishRectangle(CRRectangle* pRect);
  void vFinishText(CRText* pText);
  // Into the current group, or into the run's list of its kind.
  void vPlace(CRObject* pObj, std::vector<CRObject*>& list);

  // ---- Walls and wall types.
  bool bWallKeyword(const CString& sKeyword, const CString& sArgs);
  void vStartWall(const CString& sArgs);
  void vEndWall(const CString& sArgs);
  void vSetWallType(const CString& sArgs);
  void vNewWallType(const CString& sArgs, bool bExtended);
  void vDeleteAllWallTypes();
  void vChimney(const CString& sArgs);

  // ---- Roofs.
  bool bRoofKeyword(const CString& sKeyword, const CString& sArgs);

  // ---- Trusses.
  void vReadBasicTruss(int nStartLine, CObArray& objects);
  CRTruss* pReadLayoutTruss(int nStartLine);
  void vFinishLayoutTrusses();
  void vReadTrussMacro(int nStartLine, CRTrussMacroParserAr& parsers);
  void vSetChordDepth(const CString& sKeyword, int& nDepth);

  // ---- Dimension lines.
  void vReadDimension(int nStartLine, int nKind);

  // ---- Job data.
  void vSetJobData(const CString& sArgs);
  // The project's timber dimension of a member kind (0 when the program has no timber dimensions).
  double dTimberDepth(int nKind);

  // The lines of a block up to its end keyword: comments skipped, blanks
  // and tabs removed, each line with its number. A file that ends first ends
  // the block there: bEnded answers false and the block's first line is noted.
  struct CRBlockLine {
    int nLine;
    CString sText;
  };
  std::vector<CRBlockLine> ReadBlock(int nStartLine, const char* pszStart, const char* pszEnd, bool bSkipComments,
                                     bool& bEnded, const char* pszOpenEnd);
  // Carries out each line of a block on its own (vCarryOut).
  void vEachBlockLine(const std::vector<CRBlockLine>& lines, const std::function<void(const CRBlockLine&)>& fnLine);

  std::unique_ptr<CRRunState> m_pRun;
  bool m_bFailed = false;
  CRMacroError m_error;
  CStringArray m_asWarnings;
  std::vector<CRMacroError> m_lineNotes;
  std::vector<int> m_anShowItems;
  bool m_bLayersAdded = false;
  CString m_sFile;
};
