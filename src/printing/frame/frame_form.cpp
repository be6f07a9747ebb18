/*
 * Runs a page-frame template, a small command language with one command per line, and draws the
 * sheet's frame from it. vRun reads the file and vRunText sets up scale, fixed variables and
 * origin; vInterpret then fetches lines through bReadLine and passes them to vExecute. Rules,
 * boxes, logos and signatures are drawn at once, while picture areas go to the caller and texts
 * are queued, to be drawn last with their field references resolved. A FOR re-enters vInterpret
 * with its body as the line source. Variables, origin and the budgets for lines and texts are
 * shared by these steps; a spent budget sets m_bHitLimit and cuts the work short.
 */
#include "printing/frame/frame_form.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "document/common.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/page_frame_ops.h"
#include "model/common_settings.h"
#include "platform/dc.h"
#include "platform/image_object.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/resources.h"
#include "printing/records/print_records.h"
#include "services/dxf/dxf_picture.h"
#include "services/project/signing.h"
#include "services/project/users.h"
#include "services/records/notes.h"
#include "services/records/sign_block.h"
#include "truss/truss.h"
#include "util/instr.h"

namespace {

// The variables every run starts with, in this order.
constexpr const char* kFrameFixedVariables[] = {"$WIDTH",    "$HEIGHT",      "$NOTES_WIDTH", "$MARG_LEFT",
                                                "$MARG_TOP", "$MARG_BOTTOM", "$MARG_RIGHT"};
// Numbered setting (1, 16): whether gated logos print.
constexpr short kSettingPrintLogo = 16;
// Quotation instruction defaults of the MULTICOLUMN condition.
constexpr int kInstrTrussTop = 0;
// These numbers index the same CRInstr table that the template's INSTR lines write, so a template
// can change what MULTICOLUMN calculates with.
constexpr int kInstrTrussBottom = 22;
constexpr int kInstrTrussRow = 24;
// The drawing mode of logos: printing.
constexpr int kFrameDrawPrinting = 2;

// Coordinates are added in 64 bits and brought back here, since a template may give any number up
// to the 32-bit limit and a plain int sum could overflow.
int nFrameClampToInt(long long n) {
  return static_cast<int>(std::clamp<long long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int nFrameAdd(int a, int b) { return nFrameClampToInt(static_cast<long long>(a) + b); }

// One UTF-8 character's length at the byte.
size_t nFrameCharBytes(unsigned char c) {
  // A stray continuation byte or other invalid lead byte counts as one character, so the caller
  // moves on by at least one byte each time.
  if (c < 0x80) return 1;
  if ((c & 0xE0) == 0xC0) return 2;
  if ((c & 0xF0) == 0xE0) return 3;
  if ((c & 0xF8) == 0xF0) return 4;
  return 1;
}

// The template's lines without their line ends; lines longer than the piece
// length cut into pieces (counted in characters).
std::vector<std::string> FrameTemplateLines(std::string_view text) {
  const CString sText = CString::FromExternal(text);
  const std::string& s = sText.str();
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < s.size()) {
    size_t nEnd = s.find('\n', i);
    const bool bLast = nEnd == std::string::npos;
    // Text that ends with a line end gives no extra empty line after it, and a last line without
    // one is still taken.
    if (bLast) nEnd = s.size();
    std::string_view line(s.data() + i, nEnd - i);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Pieces of at most kFrameLinePiece characters.
    do {
      size_t nBytes = 0;
      int nChars = 0;
      while (nBytes < line.size() && nChars < kFrameLinePiece) {
        nBytes += nFrameCharBytes(static_cast<unsigned char>(line[nBytes]));
        ++nChars;
      }
      // A character cut off at the end of the line claims more bytes than are left; without this
      // limit remove_prefix would run past the view.
      nBytes = std::min(nBytes, line.size());
      // Each piece becomes a line of its own, so the tail of an overlong line is read as a new
      // command. An empty line still gives one empty entry, because the loop body runs before its
      // test.
      lines.emplace_back(line.substr(0, nBytes));
      line.remove_prefix(nBytes);
    } while (!line.empty());
    i = bLast ? s.size() : nEnd + 1;
  }
  return lines;
}

// A line's words: the comment from "!!" on cut off, comment lines (empty, or
// "C" or "c" in the first column) giving none, the first word in upper case.
CRFrameForm::CWords FrameLineWords(std::string line) {
  CRFrameForm::CWords words;
  // The cut comes before the words are split, so "!!" also ends a TEXT_ line's text and cannot be
  // printed from one.
  const size_t nComment = line.find("!!");
  if (nComment != std::string::npos) line.resize(nComment);
  // Only column one is tested. A command that begins with C, such as CONS, must therefore be
  // indented, or its line counts as a comment.
  if (line.empty() || line[0] == 'C' || line[0] == 'c') return words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
    if (j > i) words.emplace_back(line.substr(i, j - i));
    i = j;
  }
  // Only the command is raised to upper case. Variable names, condition names and caption keys are
  // compared as written, so their case matters.
  if (!words.empty()) words[0].MakeUpper();
  return words;
}

bool bFrameIsDigit(char c) { return c >= '0' && c <= '9'; }

// The pen width digits behind a keyword; none is 0.
int nFramePenWidth(const CString& sWord, int nFrom) {
  const std::string& s = sWord.str();
  // A bare keyword ends before any digits and gets width 0. "FRAME3" with nFrom 5 gives 3, and a
  // negative number is raised to 0.
  if (static_cast<size_t>(nFrom) >= s.size()) return 0;
  return std::max(0, std::atoi(s.c_str() + nFrom));
}

bool bFrameFileExists(const CString& sPath) {
  std::error_code ec;
  // The error_code form keeps an unreadable path from throwing: it counts as no file, as does a
  // folder.
  return !sPath.IsEmpty() && std::filesystem::is_regular_file(std::filesystem::path(sNativePath(sPath).str()), ec);
}

CString sFrameJoin(const CString& sFolder, const CString& sName) {
  if (sFolder.IsEmpty()) return sName;
  const char cLast = sFolder.str().back();
  if (cLast == '/' || cLast == '\\') return sFolder + sName;
  return sFolder + "/" + sName;
}

}  // namespace

// The pointers are kept as given and may be null. Without a device context the drawing commands do
// nothing, but a run still evaluates the template and collects its picture areas and texts.
CRFrameForm::CRFrameForm(CDC* pDC, CGViewTransform* pTransform, CVogDoc* pDoc, bool bFloor)
    : m_pDC(pDC), m_pTransform(pTransform), m_pDoc(pDoc), m_bFloor(bFloor) {}

void CRFrameForm::vSetRowCol(int nRow, int nCol) {
  vSetVariable("$ROW", nRow);
  vSetVariable("$COL", nCol);
}

void CRFrameForm::vSetVariable(const CString& sName, int nValue) {
  // An existing name is overwritten, so each name occurs once in the two parallel arrays. At the
  // limit known variables can still change; only new names are dropped.
  for (size_t i = m_asVarNames.size(); i-- > 0;)
    if (m_asVarNames[i] == sName) {
      m_anVarValues[i] = nValue;
      return;
    }
  if (m_asVarNames.size() >= static_cast<size_t>(kMaxFrameVariables)) {
    m_bHitLimit = true;
    return;
  }
  m_asVarNames.push_back(sName);
  m_anVarValues.push_back(nValue);
}

bool CRFrameForm::bGetVariable(const CString& sName, int& nValue) const {
  for (size_t i = m_asVarNames.size(); i-- > 0;)
    if (m_asVarNames[i] == sName) {
      nValue = m_anVarValues[i];
      return true;
    }
  return false;
}

void CRFrameForm::vRun(const CString& sTemplatePath, const CRFramePage& page, int nLogoGate,
                       std::vector<CRFramePage>& areas, bool bDrawTexts) {
  // Only a regular file of a sane size is a template; anything else draws nothing.
  const std::filesystem::path path(sNativePath(sTemplatePath).str());
  std::error_code ec;
  const bool bFile = bFrameFileExists(sTemplatePath);
  const auto nSize = bFile ? std::filesystem::file_size(path, ec) : 0;
  std::ifstream in;
  if (bFile && !ec && nSize <= kMaxFrameTemplateBytes) in.open(path, std::ios::binary);
  if (!in) {
    m_Page = page;
    return;
  }
  std::string text(static_cast<size_t>(nSize), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // The string is cut to the bytes really read, so a file that became shorter after its size was
  // taken leaves no zero bytes behind the text.
  text.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
  vRunText(text, page, nLogoGate, areas, bDrawTexts);
}

void CRFrameForm::vRunText(std::string_view text, const CRFramePage& page, int nLogoGate,
                           std::vector<CRFramePage>& areas, bool bDrawTexts) {
  m_Page = page;
  m_nLogoGate = nLogoGate;
  m_dFact = m_bReduce ? kFrameReduction : 1.0;
  int nWidth = 0, nHeight = 0, nOffX = 0, nOffY = 0;
  if (m_pDC) {
    // In this mode a unit is 0.1 mm and y grows upwards, so positions on the sheet below the
    // device origin are negative. It must be set before the DPtoLP calls, which convert with the
    // current mode.
    m_pDC->SetMapMode(MM_LOMETRIC);
    CSize size(m_pDC->GetDeviceCaps(PHYSICALWIDTH), m_pDC->GetDeviceCaps(PHYSICALHEIGHT));
    CSize offset(m_pDC->GetDeviceCaps(PHYSICALOFFSETX), m_pDC->GetDeviceCaps(PHYSICALOFFSETY));
    m_pDC->DPtoLP(&size);
    m_pDC->DPtoLP(&offset);
    nWidth = std::abs(size.cx);
    nHeight = std::abs(size.cy);
    nOffX = std::abs(offset.cx);
    nOffY = std::abs(offset.cy);
    // Only sheets no larger than 300 mm both ways are reduced.
    if (nWidth > kFrameReducibleSide && nHeight > kFrameReducibleSide) m_dFact = 1.0;
  }
  // The factor is multiplied into the object the pointer leads to and is not taken back here, so
  // whatever is drawn through that transform after the run has the reduced scale too.
  if (m_pTransform) m_pTransform->dScale *= m_dFact;
  if (text.size() > kMaxFrameTemplateBytes) return;
  m_aLines = FrameTemplateLines(text);
  m_nNextLine = 0;
  // One budget serves the whole run: blank and comment lines, the lines of every loop pass and the
  // passes themselves all draw on it.
  m_nLinesLeft = kMaxFrameLines;
  // The values stand in the order of kFrameFixedVariables and the two must change together. Sizes
  // are divided by the factor because nScaled multiplies by it later: at a factor of 0.5 a sheet
  // 2100 wide is 4200 to the template, and an x of 4200 lands at 2100 again. The device gives only
  // the left and top offsets, so the right and bottom margins repeat them.
  const int anFixed[] = {
      static_cast<int>(nWidth / m_dFact),
      static_cast<int>(nHeight / m_dFact),
      m_pDoc && m_pDoc->pGetCommon() ? m_pDoc->pGetCommon()->nGetShort(kCommonShortNotesWidth) * 10 : 0,
      static_cast<int>(nOffX / m_dFact),
      static_cast<int>(nOffY / m_dFact),
      static_cast<int>(nOffY / m_dFact),
      static_cast<int>(nOffX / m_dFact)};
  for (size_t i = 0; i < std::size(kFrameFixedVariables); ++i) vSetVariable(kFrameFixedVariables[i], anFixed[i]);
  // The lower left corner of the physical sheet, seen from the device origin at the upper left of
  // the printable area. With a height of 2970 and offsets of 40 and 50 it is (-40, -2920).
  // Template coordinates count from here, to the right and up.
  m_PointStart = CPoint(-nOffX, -(nHeight - nOffY));
  m_PointOrigo = m_PointStart;
  vInterpret();
  m_aLines.clear();
  areas.insert(areas.end(), m_aAreas.begin(), m_aAreas.end());
  // Texts come last and so lie over the frame's lines and logos. With bDrawTexts false they stay
  // queued in m_aTextJobs.
  if (bDrawTexts) vDrawTextJobs();
}

// Gives the next line from the innermost FOR body if one is running, otherwise from the template.
// False means that this source is at its end or the budget is spent.
bool CRFrameForm::bReadLine(CWords& words) {
  for (;;) {
    if (m_nLinesLeft <= 0) {
      m_bHitLimit = true;
      return false;
    }
    if (m_pLineSource) {
      // An empty body queue ends the pass. Falling through to the template here would run the
      // lines after the loop inside it.
      if (m_pLineSource->empty()) return false;
      words = std::move(m_pLineSource->front());
      m_pLineSource->pop_front();
      --m_nLinesLeft;
      return true;
    }
    if (m_nNextLine >= m_aLines.size()) return false;
    --m_nLinesLeft;
    words = FrameLineWords(m_aLines[m_nNextLine++]);
    if (!words.empty()) return true;
  }
}

void CRFrameForm::vInterpret() {
  // The state is one flag and not a stack, so IF blocks do not nest: an IF sets it by its own
  // condition even inside a skipped branch, and any ENDIF turns execution on again. Conditions
  // that belong together are joined with AND. Each call has its own flag, so a loop pass starts
  // executing and an IF left open in it ends with the pass.
  bool bExecuting = true;
  CWords words;
  while (bReadLine(words)) {
    if (words.empty()) continue;
    const CString& sCommand = words[0];
    if (sCommand == "IF") {
      bExecuting = bEvalCondition(words, 1);
    } else if (sCommand == "ELSE") {
      bExecuting = !bExecuting;
    } else if (sCommand == "ENDIF") {
      bExecuting = true;
    } else if (bExecuting) {
      vExecute(words);
    }
  }
}

// Chooses the command by the first word; unknown words, END among them, do nothing. FRAME, BOX and
// LINE are looked for anywhere in the word, so a new command whose name contains one of them must
// be tested before these branches.
void CRFrameForm::vExecute(const CWords& words) {
  const CString& w = words[0];
  const size_t nArgs = words.size() - 1;
  if (w == "SETV") {
    if (nArgs >= 2) vSetVariable(words[1], nEvalExpression(words, 2));
  } else if (w.Find("FRAME") >= 0) {
    int r[4];
    // The four numbers are distances from the sheet's left, bottom, right and top edges. At full
    // scale on a sheet of 2100 by 2970 with the origin at (-40, -2920), "FRAME 100 100 50 50"
    // gives left 60, top 0, right 2010 and bottom -2820.
    if (nArgs != 4 || !bGetRect(words, 1, r)) return;
    int nWidth = 0, nHeight = 0;
    bGetVariable("$WIDTH", nWidth);
    bGetVariable("$HEIGHT", nHeight);
    // The right and top edges count from the sheet's size as the template sees it.
    int rect[4] = {
        nFrameAdd(r[0], m_PointOrigo.x), nFrameClampToInt(static_cast<long long>(nHeight) - r[3] + m_PointOrigo.y),
        nFrameClampToInt(static_cast<long long>(nWidth) - r[2] + m_PointOrigo.x), nFrameAdd(r[1], m_PointOrigo.y)};
    vClipRectToRect(m_Page.left, m_Page.top, m_Page.right, m_Page.bottom, rect);
    // A rectangle wholly off the page is turned inside out by the clipping: nothing of it shows.
    if (!m_pDC || rect[0] > rect[2] || rect[3] > rect[1]) return;
    const CPen old = m_pDC->SelectObject(CPen(PS_SOLID, nFramePenWidth(w, 5), RGB(0, 0, 0)));
    m_pDC->Rectangle(rect[0], rect[1], rect[2], rect[3]);
    m_pDC->SelectObject(old);
  } else if (w.Find("BOX") >= 0) {
    int r[4];
    if (nArgs != 4 || !bGetRect(words, 1, r)) return;
    // Two opposite corners in either order: the smaller x becomes the left edge and the larger y
    // the top, the order that the test after the clipping relies on.
    int rect[4] = {nFrameAdd(std::min(r[0], r[2]), m_PointOrigo.x), nFrameAdd(std::max(r[1], r[3]), m_PointOrigo.y),
                   nFrameAdd(std::max(r[0], r[2]), m_PointOrigo.x), nFrameAdd(std::min(r[1], r[3]), m_PointOrigo.y)};
    vClipRectToRect(m_Page.left, m_Page.top, m_Page.right, m_Page.bottom, rect);
    // A rectangle wholly off the page is turned inside out by the clipping: nothing of it shows.
    if (!m_pDC || rect[0] > rect[2] || rect[3] > rect[1]) return;
    const CPen old = m_pDC->SelectObject(CPen(PS_SOLID, nFramePenWidth(w, 3), RGB(0, 0, 0)));
    m_pDC->MoveTo(rect[0], rect[1]);
    m_pDC->LineTo(rect[2], rect[1]);
    m_pDC->LineTo(rect[2], rect[3]);
    m_pDC->LineTo(rect[0], rect[3]);
    m_pDC->LineTo(rect[0], rect[1]);
    m_pDC->SelectObject(old);
  } else if (w.Find("LINE") >= 0) {
    CPoint a, b;
    if (nArgs != 4 || !bGetPoint(words, 1, a) || !bGetPoint(words, 3, b)) return;
    vClampPoint(a);
    vClampPoint(b);
    if (!m_pDC) return;
    const CPen old = m_pDC->SelectObject(CPen(PS_SOLID, nFramePenWidth(w, 4), RGB(0, 0, 0)));
    m_pDC->MoveTo(a);
    m_pDC->LineTo(b);
    m_pDC->SelectObject(old);
  } else if (w == "ORIGO" || w == "PLACE") {
    int x = 0, y = 0;
    if (nArgs != 2 || !bGetValue(words[1], x) || !bGetValue(words[2], y)) return;
    // The new origin counts from the sheet's corner and not from the previous origin, so repeated
    // ORIGO lines do not add up. It holds for the commands after it; what is already drawn or
    // queued keeps its place.
    m_PointOrigo = CPoint(nFrameClampToInt(static_cast<long long>(nScaled(x)) + m_PointStart.x),
                          nFrameClampToInt(static_cast<long long>(nScaled(y)) + m_PointStart.y));
    if (w == "PLACE") vClampPoint(m_PointOrigo);
  } else if (w == "BILD") {
    int x = 0, y = 0, cx = 0, cy = 0;
    if (nArgs != 4 || !bGetValue(words[1], x) || !bGetValue(words[2], y) || !bGetValue(words[3], cx) ||
        !bGetValue(words[4], cy))
      return;
    // The limit counts the areas of the whole run, so a BILD inside a loop cannot grow the list
    // without end.
    if (m_aAreas.size() >= static_cast<size_t>(kMaxFramePictureAreas)) {
      m_bHitLimit = true;
      return;
    }
    CRFramePage area;
    area.left = nFrameClampToInt(static_cast<long long>(m_PointOrigo.x) + nScaled(x));
    area.top = nFrameClampToInt(static_cast<long long>(m_PointOrigo.y) + nScaled(y));
    area.right = nFrameClampToInt(static_cast<long long>(area.left) + nScaled(cx));
    // Here y is the upper edge and the height goes down from it, unlike logos and signatures,
    // which are given by their centre.
    area.bottom = nFrameClampToInt(static_cast<long long>(area.top) - nScaled(cy));
    m_aAreas.push_back(area);
  } else if (w == "INSTR") {
    int n = 0;
    // The table grows to the number given: a number beyond any layout's is refused.
    if (nArgs < 2 || !bGetValue(words[1], n) || n > kMaxFrameVariables) return;
    CRInstr::vSetInstr(n, nEvalExpression(words, 2));
  } else if (w.Left(4) == "TEX_") {
    vDoText(words, true);
  } else if (w.Left(5) == "TEXT_") {
    vDoText(words, false);
  } else if (w.Left(4) == "LOGO") {
    vDoLogo(words, nFramePenWidth(w, 4));
  } else if (w == "SIGN" || w == "CONS" || w == "REVW") {
    vDoSignature(words, w);
  } else if (w == "FOR") {
    vDoFor(words);
  }
}

// Brings a template length to sheet units and drops the fraction: at a factor of 0.5 a length of
// 25 becomes 12.
int CRFrameForm::nScaled(int nValue) const { return CGViewTransform::nTrunc(static_cast<double>(nValue) * m_dFact); }

// Reads a word as a number or variable with an optional sign, such as "-$WIDTH". Digits end at the
// first other character, so "12ab" is 12, and a variable whose name starts with a digit can never
// be read. An unknown name gives false and leaves nValue alone.
bool CRFrameForm::bGetValue(const CString& sWord, int& nValue) const {
  const std::string& s = sWord.str();
  size_t i = 0;
  bool bNegative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    bNegative = s[i] == '-';
    ++i;
  }
  if (i >= s.size()) return false;
  long long n = 0;
  if (bFrameIsDigit(s[i])) {
    // An integer: the digits up to the first other character.
    for (; i < s.size() && bFrameIsDigit(s[i]); ++i) n = std::min<long long>(n * 10 + (s[i] - '0'), INT32_MAX);
  } else {
    int nVar = 0;
    if (!bGetVariable(CString(s.substr(i)), nVar)) return false;
    n = nVar;
  }
  nValue = nFrameClampToInt(bNegative ? -n : n);
  return true;
}

bool CRFrameForm::bGetPoint(const CWords& words, size_t i, CPoint& pnt) const {
  int x = 0, y = 0;
  if (i + 1 >= words.size() || !bGetValue(words[i], x) || !bGetValue(words[i + 1], y)) return false;
  pnt = CPoint(nFrameClampToInt(static_cast<long long>(nScaled(x)) + m_PointOrigo.x),
               nFrameClampToInt(static_cast<long long>(nScaled(y)) + m_PointOrigo.y));
  return true;
}

bool CRFrameForm::bGetRect(const CWords& words, size_t i, int rect[4]) const {
  for (int k = 0; k < 4; ++k) {
    int n = 0;
    if (i + k >= words.size() || !bGetValue(words[i + k], n)) return false;
    rect[k] = nScaled(n);
  }
  return true;
}

void CRFrameForm::vClampPoint(CPoint& pnt) const {
  vClampPointToRect(m_Page.left, m_Page.top, m_Page.right, m_Page.bottom, pnt.x, pnt.y);
}

// Works strictly from left to right without precedence, and a word without an operator is added:
// "10 20 *3" gives 10, 30, then 90. The operator must be joined to its operand, since a lone "*"
// is skipped and the next word is simply added.
int CRFrameForm::nEvalExpression(const CWords& words, size_t nFirst) const {
  long long nResult = 0;
  for (size_t i = nFirst; i < words.size(); ++i) {
    CString sWord = words[i];
    char cOp = '+';
    // The prefix wins over names: a variable called MAXW cannot be read in an expression, because
    // the word means the larger of the result so far and W.
    if (sWord.Left(3) == "MAX") {
      cOp = 'M';
      sWord = sWord.Mid(3);
    } else if (!sWord.IsEmpty() && (sWord[0] == '*' || sWord[0] == '/' || sWord[0] == '-')) {
      cOp = static_cast<char>(sWord[0]);
      sWord = sWord.Mid(1);
    }
    if (sWord.IsEmpty()) continue;
    int nValue = 0;
    // One unknown variable makes the whole expression 0, not only its own term.
    if (!bGetValue(sWord, nValue)) return 0;
    switch (cOp) {
      case '*':
        // Both factors are within 32 bits, as the result is limited after every step, so the
        // 64-bit product cannot overflow.
        nResult *= nValue;
        break;
      case '/':
        // A zero divisor leaves the result as it is.
        if (nValue != 0) nResult /= nValue;
        break;
      case '-':
        nResult -= nValue;
        break;
      case 'M':
        if (nValue >= nResult) nResult = nValue;
        break;
      default:
        nResult += nValue;
        break;
    }
    // The arithmetic is 32-bit: a result beyond it stays at its limit.
    nResult = nFrameClampToInt(nResult);
  }
  return static_cast<int>(nResult);
}

bool CRFrameForm::bEvalCondition(const CWords& words, size_t nFirst) const {
  if (nFirst >= words.size()) return false;
  // The line is split at the first AND before anything else, so NOT covers only its own part: "NOT
  // 3D AND NOTES" means no 3-D sheet, and notes present. An AND with nothing on one side is false.
  for (size_t i = nFirst; i < words.size(); ++i)
    if (words[i] == "AND") {
      const CWords left(words.begin() + static_cast<std::ptrdiff_t>(nFirst),
                        words.begin() + static_cast<std::ptrdiff_t>(i));
      return bEvalCondition(left, 0) && bEvalCondition(words, i + 1);
    }
  const CString& sName = words[nFirst];
  if (sName == "NOT") return !bEvalCondition(words, nFirst + 1);
  const CString sIni = sGetProgramIni();
  const char* ini = sIni.c_str();
  if (sName == "3D") return m_b3D;
  if (sName == "NOTES") return !m_b3D && m_pDoc && m_pDoc->pGetNotesAr() && m_pDoc->pGetNotesAr()->GetSize() > 0;
  // Compares the sides of the page rectangle the run was given, not the device's sheet; a square
  // page is not portrait.
  if (sName == "PORTRAIT")
    return std::llabs(static_cast<long long>(m_Page.right) - m_Page.left) <
           std::llabs(static_cast<long long>(m_Page.top) - m_Page.bottom);
  if (sName == "TREATMENT")
    return !(m_pDoc && m_pDoc->bIsFloorMode()) && nGetIniInt("Quote", "ShowTreatment", 1, ini) != 0;
  if (sName == "CUTTING") return nGetIniInt("Quote", "ShowCut", 0, ini) != 0;
  if (sName == "PRESSING") return nGetIniInt("Quote", "ShowPress", 0, ini) != 0;
  if (sName == "WPANAREA") {
    bool bPanels = false;
    if (m_pDoc && m_pDoc->pGetTrussAr()) {
      const CRTrussAr& trusses = *m_pDoc->pGetTrussAr();
      for (int i = 0; i < trusses.GetSize() && !bPanels; ++i)
        bPanels = trusses.pGetTruss(i) && trusses.pGetTruss(i)->m_nMainType == kMainTypeWallPanel;
    }
    return bPanels && nGetIniInt("Quote", "ShowWPanArea", 0, ini) != 0;
  }
  if (sName == "MULTICOLUMN") {
    int nTop = -220, nBottom = -1600, nRow = 30;
    CRInstr::bGetInstr(kInstrTrussTop, nTop);
    CRInstr::bGetInstr(kInstrTrussBottom, nBottom);
    CRInstr::bGetInstr(kInstrTrussRow, nRow);
    // A row height of 0 would be a division by zero below. With the defaults the span is 1380, and
    // 1380 / 30 + 1 gives 47 rows, so the condition holds from a TrussRows setting of 48 on.
    if (nRow == 0) return false;
    const long long nRows =
        std::llabs(static_cast<long long>(nBottom) - nTop) / std::llabs(static_cast<long long>(nRow)) + 1;
    return nRows < nGetIniInt("Quote", "TrussRows", 0, ini);
  }
  if (sName == "TYPE") {
    int n = 0, v = 0;
    // Exactly an index and a value must follow the name. That works in a combined condition too,
    // where the part before an AND is copied into a list of its own.
    if (words.size() - nFirst != 3 || !bGetValue(words[nFirst + 1], n) || !bGetValue(words[nFirst + 2], v))
      return false;
    return n >= 0 && static_cast<size_t>(n) < m_aTypes.size() &&
           m_aTypes[static_cast<size_t>(n)] == static_cast<UINT>(v);
  }
  if (sName == "FLOORMODE") return m_pDoc && m_pDoc->bIsFloorMode();
  // KROVER and STAVVER: no joist product is in use at this workstation.
  return false;
}

// "FOR 1 3" runs its body three times. The loop has no counter variable: a body that has to move
// on changes a variable of its own with SETV, and the bounds are read once, before the first pass.
void CRFrameForm::vDoFor(const CWords& words) {
  if (words.size() != 3) return;
  // The body up to the matching END, the END itself included.
  std::deque<CWords> body;
  int nDepth = 1;
  CWords line;
  // The body is taken from the current source before the bounds are checked, so a loop with no
  // passes or nested too deep still leaves the reader behind its END. Inner FOR lines raise the
  // depth so that their END does not close this loop. Without an END the rest of the source is the
  // body.
  while (nDepth > 0 && bReadLine(line)) {
    if (!line.empty() && line[0] == "FOR") ++nDepth;
    if (!line.empty() && line[0] == "END") --nDepth;
    body.push_back(std::move(line));
    line = CWords();
  }
  int nFrom = 0, nTo = 0;
  if (!bGetValue(words[1], nFrom) || !bGetValue(words[2], nTo) || nTo < nFrom) return;
  if (m_nForDepth >= kMaxFrameForDepth) {
    m_bHitLimit = true;
    return;
  }
  ++m_nForDepth;
  std::deque<CWords>* pPrevious = m_pLineSource;
  const long long nPasses = static_cast<long long>(nTo) - nFrom + 1;
  for (long long n = 0; n < nPasses; ++n) {
    // Every pass costs one line, so that an empty body cannot run forever.
    if (--m_nLinesLeft <= 0) {
      m_bHitLimit = true;
      break;
    }
    // Reading empties the queue, so each pass needs a fresh copy of the body.
    std::deque<CWords> pass = body;
    m_pLineSource = &pass;
    vInterpret();
    // The source must be set back before the pass's queue goes out of scope, or the reader would
    // hold a pointer to a destroyed object.
    m_pLineSource = pPrevious;
  }
  m_pLineSource = pPrevious;
  --m_nForDepth;
}

bool CRFrameForm::bGetCentredRect(const CWords& words, CRFramePage& rc) const {
  int x = 0, y = 0, cx = 0, cy = 0;
  // Further words are allowed, because a LOGO line may carry a file name behind the four numbers.
  if (words.size() < 5 || !bGetValue(words[1], x) || !bGetValue(words[2], y) || !bGetValue(words[3], cx) ||
      !bGetValue(words[4], cy))
    return false;
  x = nScaled(x);
  y = nScaled(y);
  cx = nScaled(cx);
  cy = nScaled(cy);
  // x and y are the centre. The far edges are taken from the near ones plus the full size, so an
  // odd size loses nothing to the halving: x 1000 with width 301 gives 850 to 1151 at full scale
  // and origin 0.
  const long long nLeft = static_cast<long long>(x) - cx / 2 + m_PointOrigo.x;
  const long long nBottom = static_cast<long long>(y) - cy / 2 + m_PointOrigo.y;
  rc.left = nFrameClampToInt(nLeft);
  rc.bottom = nFrameClampToInt(nBottom);
  rc.right = nFrameClampToInt(nLeft + cx);
  rc.top = nFrameClampToInt(nBottom + cy);
  return true;
}

// The settings folder goes before the shipped copy, so a file of the same name there replaces it.
// When neither exists the settings path comes back all the same, so the caller must test that the
// file is there.
CString sFindFrameFile(CVogDoc* pDoc, const CString& sName) {
  if (sName.IsEmpty()) return CString();
  const CString sFolder = pDoc ? pDoc->sGetSettingsDir() : CString();
  const CString sPath = sFrameJoin(sFolder, sName);
  if (bFrameFileExists(sPath)) return sPath;
  // The program's own copy of the templates and logos it ships.
  const CString sShippedFolder = sGetShippedDataFolder("frames");
  if (sShippedFolder.IsEmpty()) return sPath;
  const CString sShipped = sShippedFolder + sName;
  if (bFrameFileExists(sShipped)) return sShipped;
  return sPath;
}

void CRFrameForm::vDoLogo(const CWords& words, int nPen) {
  if (!m_pDC) return;
  if (m_nLogoGate && nGetSetting(1, kSettingPrintLogo) == 0) return;
  CRFramePage rc;
  if (!bGetCentredRect(words, rc)) return;
  // A name on the line goes before the logo of the project's print record. It is a single word, so
  // a file name with blanks cannot be given here.
  CString sName = words.size() > 5 ? words[5] : CString();
  if (sName.IsEmpty() && m_pDoc) {
    if (const CRPrint* pPrint = m_pDoc->m_pData->m_Print.pAs<CRPrint>()) sName = pPrint->sGetLogoFile();
  }
  const CString sPath = sFindFrameFile(m_pDoc, sName);
  if (!bFrameFileExists(sPath)) return;
  const CPen old = m_pDC->SelectObject(CPen(PS_SOLID, nPen, RGB(0, 0, 0)));
  CImageObject picture;
  // The file's content decides, not its extension: what does not load as a picture is tried as a
  // DXF drawing, and if that has no entities nothing is drawn.
  if (picture.bLoad(sNativePath(sPath)) && picture.bIsLoaded()) {
    picture.vSetRect(rc.left, rc.top, rc.right, rc.bottom);
    picture.vDraw(m_pDC);
  } else {
    CRDxfObj dxf;
    if (dxf.bReadFile(sNativePath(sPath)) && dxf.nGetEntityCount() > 0) {
      dxf.vFitInto(rc.left, rc.top, rc.right, rc.bottom);
      // The logo sets its own scale and centre: the printout's transform stays as it is.
      CGViewTransform vt = m_pTransform ? *m_pTransform : CGViewTransform();
      dxf.vDraw(*m_pDC, vt, kFrameDrawPrinting);
    }
  }
  m_pDC->SelectObject(old);
}

void CRFrameForm::vDoSignature(const CWords& words, const CString& sKind) {
  if (!m_pDC || !m_pDoc) return;
  CRFramePage rc;
  if (!bGetCentredRect(words, rc)) return;
  vCheckSignatures(*m_pDoc);
  const CRUsersSettings& users = GetUsersSettings();
  const CRSignBlock* pBlock = pGetSignBlock(*m_pDoc);
  if (!users.m_nActive || !pBlock) return;
  CString sPicture;
  // SIGN takes the signature of the second signer for sign type 1, otherwise the first's. CONS and
  // REVW take the initials of the first and second signer, each only with its own switch on.
  if (sKind == "SIGN") {
    const int nSigner = users.m_nSignType == 1 ? 1 : 0;
    sPicture = pBlock->m_Signers[nSigner].sSignaturePicture;
  } else if (sKind == "CONS") {
    if (!users.m_nDesignInitials) return;
    sPicture = pBlock->m_Signers[0].sInitialsPicture;
  } else {
    if (!users.m_nReviewInitials) return;
    sPicture = pBlock->m_Signers[1].sInitialsPicture;
  }
  if (sPicture.IsEmpty()) return;
  // Signature pictures are looked for in the project's folder alone, without the fallback that
  // logos have.
  const CString sPath = sFrameJoin(m_pDoc->sGetProjectDir(), sPicture);
  if (!bFrameFileExists(sPath)) return;
  CImageObject picture;
  if (!picture.bLoad(sNativePath(sPath)) || !picture.bIsLoaded()) return;
  // A signature starts at the left edge when the height limits it.
  picture.m_bAlignLeft = true;
  picture.vSetRect(rc.left, rc.top, rc.right, rc.bottom);
  picture.vDraw(m_pDC);
}

void CRFrameForm::vDoText(const CWords& words, bool bCaption) {
  const CString& w = words[0];
  const std::string& s = w.str();
  // The exact length guarantees the five code characters that are indexed below: "TEX_" or "TEXT_"
  // and five more.
  if (s.size() != (bCaption ? 9u : 10u)) return;
  if (bCaption ? words.size() != 4 : words.size() < 4) return;
  const std::string code = s.substr(bCaption ? 4 : 5);
  CRFormTextJob job;
  CPoint pnt;
  if (!bGetPoint(words, 1, pnt)) return;
  job.m_x = pnt.x;
  job.m_y = pnt.y;
  // The code is two digits of height, then underline, weight and alignment. "TEXT_35012" is height
  // 35, not underlined, bold and centred; a character that is no digit counts as 0 in the height.
  job.m_nHeight = (bFrameIsDigit(code[0]) ? code[0] - '0' : 0) * 10 + (bFrameIsDigit(code[1]) ? code[1] - '0' : 0);
  // On a reduced sheet the letters shrink as well: a height of 35 becomes 24.85, rounded to 25.
  if (std::fabs(m_dFact - 1.0) > 0.01) job.m_nHeight = static_cast<int>(std::lround(job.m_nHeight * 71.0 / 100.0));
  job.m_nUnderline = code[2] == '1' ? 1 : 0;
  job.m_nWeightType = code[3] == '1' ? 1 : code[3] == '2' ? 2 : 0;
  job.m_nAlign = code[4] == '1' ? TA_RIGHT : code[4] == '2' ? TA_CENTER : TA_LEFT;
  if (bCaption) {
    // The captions of the sheet's own document; a sheet of no project has none.
    const bool bFound = m_pDoc && bGetFrameCaptionEx(words[3], m_pDoc->sGetLanguageFilePath(), job.m_sText);
    if (!bFound) return;
  } else {
    for (size_t i = 3; i < words.size(); ++i) {
      // The words were split at blanks and tabs, so any run of them in the template prints as one
      // blank.
      if (i > 3) job.m_sText += " ";
      job.m_sText += words[i];
    }
  }
  if (m_aTextJobs.size() >= static_cast<size_t>(kMaxFrameTextJobs)) {
    m_bHitLimit = true;
    return;
  }
  m_aTextJobs.push_back(job);
}

void CRFrameForm::vDrawTextJobs() {
  // Both budgets are for all texts of the sheet together, so when one runs out it is the texts
  // further down the template that suffer.
  m_nFieldBytesLeft = kMaxFrameFieldBytes;
  m_nTextLinesLeft = kMaxFrameTextLines;
  for (const CRFormTextJob& job : m_aTextJobs) vDrawTextJob(job);
}

bool CRFrameForm::bTakeTextLine() {
  if (m_nTextLinesLeft <= 0) {
    m_bHitLimit = true;
    return false;
  }
  --m_nTextLinesLeft;
  return true;
}

void CRFrameForm::vDrawTextJob(const CRFormTextJob& jobIn) {
  // With the sheet's lines all written, nothing more shows.
  if (m_nTextLinesLeft <= 0) {
    m_bHitLimit = true;
    return;
  }
  // Every reference of the template's text in turn, from the left, each
  // resolved once: a value prints as it is, "<" and ">" included.
  CString sText;
  CString sRest = jobIn.m_sText;
  for (int n = 0; n < kMaxFrameFieldsPerText; ++n) {
    const std::string& s = sRest.str();
    const size_t nOpen = s.find('<');
    if (nOpen == std::string::npos) break;
    const size_t nClose = s.find('>', nOpen);
    if (nClose == std::string::npos) break;
    // Copied before sRest is assigned, because s refers to the string inside sRest.
    const CString sAfter(s.substr(nClose + 1));
    // The piece ends with the first reference, the one bResolveField replaces. "Page <20> of <21>"
    // on page 2 of 5 gives "Page 2", then " of 5". Only sRest is searched again, which is why a
    // "<" brought in by a value stays plain text.
    CString sField(s.substr(0, nClose + 1));
    // The sheet's fields have written all they may: the text is left out.
    if (!bResolveField(sField)) return;
    sText += sField;
    sRest = sAfter;
    if (sText.GetByteLength() > kMaxFrameTextLength) break;
  }
  // What follows the last reference, or remains beyond the number of fields allowed, is added
  // unresolved.
  sText += sRest;
  if (sText.GetByteLength() > kMaxFrameTextLength) {
    // Cut at a character's start.
    size_t nCut = static_cast<size_t>(kMaxFrameTextLength);
    while (nCut > 0 && (static_cast<unsigned char>(sText.str()[nCut]) & 0xC0) == 0x80) --nCut;
    sText.str().resize(nCut);
  }
  if (!m_pDC) return;
  const UINT nOldAlign = m_pDC->SetTextAlign(jobIn.m_nAlign | TA_BASELINE);
  CFont font;
  font.m_nHeight = jobIn.m_nHeight;
  font.m_bUnderline = jobIn.m_nUnderline == 1;
  font.m_nWeight = jobIn.m_nWeightType == 1 ? FW_BOLD : jobIn.m_nWeightType == 2 ? FW_THIN : FW_NORMAL;
  font.m_sFaceName = "Arial";
  const CFont oldFont = m_pDC->SelectObject(font);
  const int nOldBk = m_pDC->SetBkMode(TRANSPARENT);
  // Only a carriage return followed by a line feed breaks a text. Control lines in brackets
  // therefore work only in texts of several lines; a single line in brackets prints as it stands.
  if (sText.str().find("\r\n") == std::string::npos) {
    if (bTakeTextLine()) m_pDC->TextOut(jobIn.m_x, jobIn.m_y, sText);
  } else {
    vDrawTextLines(jobIn, sText, font);
  }
  // Also undoes any font that a control line selected in vDrawTextLines, which does not restore it
  // itself.
  m_pDC->SelectObject(oldFont);
  m_pDC->SetBkMode(nOldBk);
  m_pDC->SetTextAlign(nOldAlign);
}

void CRFrameForm::vDrawTextLines(const CRFormTextJob& jobIn, const CString& sText, const CFont& font) {
  // The lines in one pass over the text, each trimmed of blanks.
  const std::string_view s = sText.str();
  std::vector<std::string_view> lines;
  size_t nLines = 1;
  // The breaks are counted first so that the list is reserved once and does not grow line by line.
  for (size_t n = s.find("\r\n"); n != std::string_view::npos; n = s.find("\r\n", n + 2)) ++nLines;
  lines.reserve(nLines);
  for (size_t nStart = 0;;) {
    const size_t nEnd = s.find("\r\n", nStart);
    std::string_view line = s.substr(nStart, (nEnd == std::string_view::npos ? s.size() : nEnd) - nStart);
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    if (nEnd == std::string_view::npos) break;
    nStart = nEnd + 2;
  }
  long long nLineHeight = jobIn.m_nHeight;
  long long nOffset = 0;
  bool bUpward = false;
  long long nPrinted = 0;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = lines[k];
    // A line wholly in brackets is never printed, even when its word is unknown, and takes no row.
    // An empty line does take one.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      // A control line: its inside split at ','.
      const std::string_view inside = line.substr(1, line.size() - 2);
      std::vector<CString> parts;
      for (size_t nFrom = 0;;) {
        const size_t nComma = inside.find(',', nFrom);
        parts.emplace_back(inside.substr(nFrom, (nComma == std::string_view::npos ? inside.size() : nComma) - nFrom));
        if (nComma == std::string_view::npos) break;
        nFrom = nComma + 1;
      }
      if (parts.size() == 2) {
        // Starts from the text's own font, so underline and weight stay while face and height
        // change. The new font holds until the next such control line.
        CFont control = font;
        control.m_sFaceName = parts[0];
        const long long nHeight = std::atoll(parts[1].c_str());
        control.m_nHeight = CGViewTransform::nTrunc(static_cast<double>(nHeight) * m_dFact);
        m_pDC->SelectObject(control);
        nLineHeight = control.m_nHeight;
      } else {
        CString sWord = parts[0];
        sWord.MakeUpper();
        if (sWord == "BLOCK_INVERSE_NEWLINE") {
          bUpward = true;
        } else if (sWord == "BLOCK_ALIGN") {
          int nWidest = 0;
          // Measures the printable lines that follow in the font selected now, so a font line must
          // come before BLOCK_ALIGN. With left-aligned text and a widest line of 420, every line
          // moves 420 to the left: the block ends at the text's x and its lines still start in one
          // column.
          for (size_t j = k + 1; j < lines.size(); ++j) {
            if (!lines[j].empty() && lines[j].front() == '[') continue;
            // Measuring costs budget just as printing does, so five lines under BLOCK_ALIGN use up
            // ten.
            if (!bTakeTextLine()) return;
            nWidest = std::max(nWidest, m_pDC->GetTextExtent(CString(lines[j])).cx);
          }
          nOffset = -nWidest;
        }
      }
      continue;
    }
    if (!bTakeTextLine()) return;
    // From y 1000 with height 30 the rows lie at 1000, 970 and 940, or with BLOCK_INVERSE_NEWLINE
    // at 1000, 1030 and 1060, so that the block grows up from its first line.
    const long long y = bUpward ? jobIn.m_y + nPrinted * nLineHeight : jobIn.m_y - nPrinted * nLineHeight;
    m_pDC->TextOut(nFrameClampToInt(jobIn.m_x + nOffset), nFrameClampToInt(y), CString(line));
    ++nPrinted;
  }
}
