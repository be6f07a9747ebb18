// Page-frame templates: the border, title block, logo, signatures and
// captions of a printed sheet, drawn from a small line-oriented text file
// ("frame01.sec" and others named by the project's print set-up).
//
// CRFrameForm runs a template on a device context in the metric mapping mode
// (0.1 mm a logical unit, y up; template position 0 0 is the lower-left
// corner of the sheet). It hands the printout the picture areas of the
// template's BILD lines and collects its texts as CRFormTextJobs, drawn last
// with their field references (a code number in angle brackets) replaced by
// project data. Without a device context the template runs all the same and
// only collects (instruction values, picture areas, texts).
//
// A template is outside input, so a run is bounded: templates larger than
// kMaxFrameTemplateBytes are not read, one run executes at most
// kMaxFrameLines lines (FOR passes included), FOR nests at most
// kMaxFrameForDepth deep, and variables, texts, picture areas and the field
// replacements of one text are capped likewise. What lies beyond a cap is
// left out; the rest of the sheet is drawn.
//
// So are the texts, whose fields come from the project and may bring fields
// of their own, even their own: a text is cut at kMaxFrameTextLength bytes,
// the field replacements of one drawing of the texts write at most
// kMaxFrameFieldBytes bytes in all (each replacement counts the text it
// leaves; a text that needs more is left out, as is any later text with a
// field), and one drawing of the texts writes and measures at most
// kMaxFrameTextLines lines. Sound sheets stay far below these.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "model/view_transform.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDC;
class CVogDoc;
struct CFont;

inline constexpr size_t kMaxFrameTemplateBytes = size_t{1} << 20;
inline constexpr int kMaxFrameLines = 200000;
inline constexpr int kMaxFrameForDepth = 8;
inline constexpr int kMaxFrameVariables = 1000;
inline constexpr int kMaxFrameTextJobs = 2000;
inline constexpr int kMaxFramePictureAreas = 100;
inline constexpr int kMaxFrameFieldsPerText = 200;
inline constexpr int kMaxFrameTextLength = 1 << 16;
inline constexpr size_t kMaxFrameFieldBytes = size_t{4} << 20;
inline constexpr int kMaxFrameTextLines = 20000;
// Lines longer than this are read in pieces of this length.
inline constexpr int kFrameLinePiece = 79;
// A template's values are 0.1 mm; a sheet no larger than this (both sides)
// is reduced when the printout asks for it.
inline constexpr int kFrameReducibleSide = 3000;
inline constexpr double kFrameReduction = 0.707;

// The print kinds whose frame templates the print set-up names.
inline constexpr int kFrameKindPlan = 0;
inline constexpr int kFrameKindGrid = 1;
inline constexpr int kFrameKind3D = 2;
inline constexpr int kFrameKindCassettes = 3;

struct CRFormTextJob {
  CString m_sText;
  int m_x = 0;  // page coordinates of the reference point on the baseline
  int m_y = 0;
  int m_nHeight = 0;      // logical units
  int m_nWeightType = 0;  // 1 bold, 2 thin, else normal
  int m_nUnderline = 0;   // 1 on
  UINT m_nAlign = 0;      // 0 left, 2 right, 6 centre (drawn on the baseline)
};

// A page rectangle in page coordinates: top is the larger vertical value.
struct CRFramePage {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

class CRFrameForm {
 public:
  // The device context may be null (collecting only); the print transform is
  // the printout's (its scale follows a reduced sheet); the document gives
  // the print set-up, the project texts and the settings folder and may be
  // null (no fields, no files beyond the template). With the floor flag,
  // field 11 shows the chosen floor.
  CRFrameForm(CDC* pDC, CGViewTransform* pTransform, CVogDoc* pDoc, bool bFloor = false);
  CRFrameForm(const CRFrameForm&) = delete;
  CRFrameForm& operator=(const CRFrameForm&) = delete;

  void vSetTypes(const std::vector<UINT>& types) { m_aTypes = types; }
  void vSetPageNumbers(int nPage, int nCount) {
    m_nPage = nPage;
    m_nPageCount = nCount;
  }
  // Sets $ROW and $COL, appending them when absent.
  void vSetRowCol(int nRow, int nCol);
  void vSet3D(bool b3D) { m_b3D = b3D; }
  // Asks for a sheet reduced to 0.707 of its size.
  void vSetReduce(bool bReduce) { m_bReduce = bReduce; }
  // Another device for the texts drawn after the printout's own contents.
  void vSetDC(CDC* pDC) { m_pDC = pDC; }

  // Runs the template file over the page rectangle and appends the picture
  // areas to the caller's; with bDrawTexts the texts are drawn at the end.
  // An unreadable template draws nothing and gives no area.
  void vRun(const CString& sTemplatePath, const CRFramePage& page, int nLogoGate, std::vector<CRFramePage>& areas,
            bool bDrawTexts);
  // The same over a template's bytes.
  void vRunText(std::string_view text, const CRFramePage& page, int nLogoGate, std::vector<CRFramePage>& areas,
                bool bDrawTexts);
  void vDrawTextJobs();

  // Replaces the first field reference of the text by its value. True, but
  // for a replacement beyond what is left of kMaxFrameFieldBytes: the text
  // then stays as it was.
  bool bResolveField(CString& sText);
  // The project fields read as texts (codes 200 to 318); false for others.
  bool bGetProjectField(CString& sCode);
  // The value of one field code ("¤" not yet replaced by the layer's name).
  CString sGetFieldValue(const CString& sCode);

  // What a run left, for the printout and its tests.
  const std::vector<CRFormTextJob>& TextJobs() const { return m_aTextJobs; }
  double dGetFact() const { return m_dFact; }
  bool bGetVariable(const CString& sName, int& nValue) const;
  CPoint GetOrigo() const { return m_PointOrigo; }
  CPoint GetStart() const { return m_PointStart; }
  // Whether a run stopped at one of its caps.
  bool bHitLimit() const { return m_bHitLimit; }

  // The words of a line after its command word.
  using CWords = std::vector<CString>;
  bool bEvalCondition(const CWords& words, size_t nFirst = 0) const;
  int nEvalExpression(const CWords& words, size_t nFirst) const;

 private:
  bool bReadLine(CWords& words);
  void vInterpret();
  void vExecute(const CWords& words);
  void vDoFor(const CWords& words);
  void vDoLogo(const CWords& words, int nPen);
  void vDoSignature(const CWords& words, const CString& sKind);
  void vDoText(const CWords& words, bool bCaption);
  void vDrawTextJob(const CRFormTextJob& job);
  // Draws a block of lines ("\r\n" between them) with its control lines.
  void vDrawTextLines(const CRFormTextJob& job, const CString& sText, const CFont& font);
  // Takes one line of those the texts may write or measure; false once spent.
  bool bTakeTextLine();
  bool bGetValue(const CString& sWord, int& nValue) const;
  bool bGetPoint(const CWords& words, size_t i, CPoint& pnt) const;
  bool bGetRect(const CWords& words, size_t i, int rect[4]) const;
  int nScaled(int nValue) const;
  void vSetVariable(const CString& sName, int nValue);
  void vClampPoint(CPoint& pnt) const;
  // The rectangle of LOGO and the signatures: w by h centred on x y.
  bool bGetCentredRect(const CWords& words, CRFramePage& rc) const;
  CString sFieldValue(const CString& sCode);

  CDC* m_pDC;
  CGViewTransform* m_pTransform;
  CVogDoc* m_pDoc;
  bool m_bFloor;
  std::vector<CRFormTextJob> m_aTextJobs;
  int m_nLogoGate = 0;
  std::vector<CString> m_asVarNames;
  std::vector<int> m_anVarValues;
  std::vector<UINT> m_aTypes;
  int m_nPage = 0;
  int m_nPageCount = 0;
  bool m_b3D = false;
  std::vector<CRFramePage> m_aAreas;
  CRFramePage m_Page;
  bool m_bReduce = false;
  double m_dFact = 1.0;
  CPoint m_PointOrigo;
  CPoint m_PointStart;
  // The template's lines, and the installed line source of a FOR pass.
  std::vector<std::string> m_aLines;
  size_t m_nNextLine = 0;
  std::deque<CWords>* m_pLineSource = nullptr;
  int m_nLinesLeft = kMaxFrameLines;
  int m_nForDepth = 0;
  bool m_bHitLimit = false;
  // While the notes' own fields are resolved.
  bool m_bInNotes = false;
  // What one drawing of the texts may still write.
  size_t m_nFieldBytesLeft = kMaxFrameFieldBytes;
  int m_nTextLinesLeft = kMaxFrameTextLines;
};

// The key's value with the fallback key's value as default; false when empty.
bool bGetFrameCaptionEx(const CString& sKey, const CString& sLangFile, CString& sText);
// The part of the text after the first tag <n> up to the next '<' or the end.
CString sGetTaggedSection(const CString& sText, int n);
// The first non-empty tagged section n of project texts 0 to 3.
CString sGetTaggedProjectText(CVogDoc& doc, int n);
// A file of the settings folder; when the folder has none, the copy the
// program ships beside it ("frames/" in the program's folder), if any.
CString sFindFrameFile(CVogDoc* pDoc, const CString& sName);
// The settings folder plus the frame template of a print kind; empty when
// the print set-up names none.
CString sGetFramePath(CVogDoc& doc, int nKind);
