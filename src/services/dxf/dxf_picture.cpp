#include "services/dxf/dxf_picture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/view_transform.h"
#include "platform/dc.h"
#include "platform/paths.h"

void CREntities::vDraw(CDC&, const CGViewTransform&, int, const CGPoint&) const {}

void CRDxfLine::vDraw(CDC& dc, const CGViewTransform& vt, int, const CGPoint&) const {
  dc.MoveTo(vt.vToDevice(m_pntStart));
  dc.LineTo(vt.vToDevice(m_pntEnd));
}

void CRPolyLine::vDraw(CDC& dc, const CGViewTransform& vt, int, const CGPoint&) const {
  if (m_arPoints.GetSize() < 2) return;
  dc.MoveTo(vt.vToDevice(m_arPoints[0]));
  for (int i = 1; i < m_arPoints.GetSize(); ++i) dc.LineTo(vt.vToDevice(m_arPoints[i]));
}

namespace {

struct Pair {
  int nCode = 0;
  std::string_view value;
};

// A refusal ends the reading; its text says why.
struct Refusal {
  CString sText;
};

bool bIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Group codes are read as atoi reads them: leading blanks skipped, digits up
// to the first other character; nonsense reads as 0.
int nAtoi(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && bIsBlank(text[i])) ++i;
  bool bNegative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) bNegative = text[i++] == '-';
  long long n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > 1'000'000'000) break;  // no group code is that large
  }
  return static_cast<int>(bNegative ? -n : n);
}

// Reals as atof reads them (leading blanks, then the longest number); text
// that is no number reads as 0. A value beyond the range of a double, or one
// that is not a number at all ("nan", "inf"), refuses the file.
double dAtof(std::string_view text, long long nLine) {
  size_t i = 0;
  while (i < text.size() && bIsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  double d = 0.0;
  const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), d);
  if (ec == std::errc::result_out_of_range)
    throw Refusal{CString::Formatted("number out of range in line %lld", nLine)};
  if (ec != std::errc()) return 0.0;
  if (!std::isfinite(d)) throw Refusal{CString::Formatted("number that is not finite in line %lld", nLine)};
  return d;
}

class CDxfReading {
 public:
  CDxfReading(std::string_view text, CRDxfObj& obj) : m_p(text.data()), m_pEnd(text.data() + text.size()), m_obj(obj) {}

  void vRun() {
    Pair pair;
    while (bNext(pair)) {
      if (pair.nCode == 0 && pair.value == "SECTION") vReadSection();
    }
    vSetExtents();
  }

 private:
  // One line without its end (LF, or CR LF); false at the end of the text.
  bool bLine(std::string_view& line) {
    if (m_p >= m_pEnd) return false;
    const char* pNewLine = static_cast<const char*>(std::memchr(m_p, '\n', static_cast<size_t>(m_pEnd - m_p)));
    const char* pStop = pNewLine ? pNewLine : m_pEnd;
    const char* pLineEnd = pStop;
    if (pLineEnd > m_p && pLineEnd[-1] == '\r') --pLineEnd;
    line = std::string_view(m_p, static_cast<size_t>(pLineEnd - m_p));
    m_p = pNewLine ? pNewLine + 1 : m_pEnd;
    ++m_nLine;
    return true;
  }

  // A group code and its value; false at the end of the text.
  bool bNext(Pair& pair) {
    std::string_view code;
    if (!bLine(code) || !bLine(pair.value)) return false;
    pair.nCode = nAtoi(code);
    return true;
  }

  double dValue(const Pair& pair) const { return dAtof(pair.value, m_nLine); }

  void vCheck(double d) const {
    if (std::fabs(d) > kMaxDxfCoordinate)
      throw Refusal{CString::Formatted("coordinate out of range in line %lld", m_nLine)};
  }

  // A kept point: inside the range and counted.
  void vTakePoint(const CGPoint& p) {
    vCheck(p.x);
    vCheck(p.y);
    vCheck(p.z);
    vCount();
  }

  // Points and entities share one budget: a file of empty polylines would
  // otherwise keep millions of entities that draw nothing.
  void vCount() {
    if (++m_nPoints > kMaxDxfPoints)
      throw Refusal{CString::Formatted("more than %zu points and entities", static_cast<size_t>(kMaxDxfPoints))};
  }

  void vAppend(std::unique_ptr<CREntities> pEntity) {
    vCount();
    m_obj.m_arEntities.push_back(std::move(pEntity));
  }

  static void vWiden(CGRect& ext, const CGPoint& p) {
    if (p.x < ext.left) ext.left = p.x;
    if (p.x > ext.right) ext.right = p.x;
    if (p.y > ext.top) ext.top = p.y;
    if (p.y < ext.bottom) ext.bottom = p.y;
  }

  // The extents: the header box, crosswise, widened by every kept point. Done
  // once at the end, so a header that follows the entities cannot leave points
  // outside the extents.
  void vSetExtents() {
    CGRect& ext = m_obj.m_rcExtents;
    if (m_bHeaderMin && m_bHeaderMax && (m_dMinX > m_dMaxX || m_dMinY > m_dMaxY)) m_bHeaderMin = m_bHeaderMax = false;
    if (m_bHeaderMin) {
      ext.right = m_dMinX;
      ext.top = m_dMinY;
    }
    if (m_bHeaderMax) {
      ext.left = m_dMaxX;
      ext.bottom = m_dMaxY;
    }
    for (const auto& pEntity : m_obj.m_arEntities) {
      if (const auto* pLine = dynamic_cast<const CRDxfLine*>(pEntity.get())) {
        vWiden(ext, pLine->m_pntStart);
        vWiden(ext, pLine->m_pntEnd);
      } else if (const auto* pPoly = dynamic_cast<const CRPolyLine*>(pEntity.get())) {
        for (int i = 0; i < pPoly->m_arPoints.GetSize(); ++i) vWiden(ext, pPoly->m_arPoints[i]);
      }
    }
  }

  void vReadSection() {
    Pair pair;
    while (bNext(pair)) {
      if (pair.nCode != 2) continue;
      if (pair.value == "HEADER") return vReadHeader();
      if (pair.value == "TABLES") return vSkipTo("ENDSEC");
      if (pair.value == "BLOCKS") return vReadBlocks();
      if (pair.value == "ENTITIES") return vReadEntities();
    }
  }

  // Passes over pairs up to one with code 0 and the value.
  void vSkipTo(std::string_view value) {
    Pair pair;
    while (bNext(pair)) {
      if (pair.nCode == 0 && pair.value == value) return;
    }
  }

  // The two values after "$EXTMIN" or "$EXTMAX", whatever their codes.
  bool bReadXY(double& x, double& y) {
    Pair pair;
    if (!bNext(pair)) return false;
    x = dValue(pair);
    if (!bNext(pair)) return false;
    y = dValue(pair);
    return true;
  }

  static bool bInRange(double x, double y) {
    return std::fabs(x) <= kMaxDxfCoordinate && std::fabs(y) <= kMaxDxfCoordinate;
  }

  // $EXTMIN goes to right and top, $EXTMAX to left and bottom: the points of
  // the entities then widen the box to their own bounds. A header box that is
  // not set (writers mark that with a minimum above the maximum, 1e+20 and
  // -1e+20) or that lies beyond the coordinate range is not taken: crosswise
  // it would become a huge box and shrink the picture to a dot.
  void vReadHeader() {
    Pair pair;
    while (bNext(pair)) {
      if (pair.value == "ENDSEC") break;
      double x = 0, y = 0;
      if (pair.value == "$EXTMIN") {
        if (!bReadXY(x, y)) break;
        m_bHeaderMin = bInRange(x, y);
        m_dMinX = x;
        m_dMinY = y;
      } else if (pair.value == "$EXTMAX") {
        if (!bReadXY(x, y)) break;
        m_bHeaderMax = bInRange(x, y);
        m_dMaxX = x;
        m_dMaxY = y;
      }
    }
  }

  // Block contents are never kept.
  void vReadBlocks() {
    Pair pair;
    while (bNext(pair)) {
      if (pair.nCode != 0) continue;
      if (pair.value == "ENDSEC") return;
      if (pair.value == "BLOCK") vSkipTo("ENDBLK");
    }
  }

  // Reads pairs up to the next one with code 0, which is left in pair; codes
  // 10, 20, 30 give the first point, 11, 21, 31 the second. False at the end.
  bool bReadPoints(Pair& pair, CGPoint& first, CGPoint* pSecond) {
    while (bNext(pair)) {
      switch (pair.nCode) {
        case 0:
          return true;
        case 10:
          first.x = dValue(pair);
          break;
        case 20:
          first.y = dValue(pair);
          break;
        case 30:
          first.z = dValue(pair);
          break;
        case 11:
          if (pSecond) pSecond->x = dValue(pair);
          break;
        case 21:
          if (pSecond) pSecond->y = dValue(pair);
          break;
        case 31:
          if (pSecond) pSecond->z = dValue(pair);
          break;
        default:
          break;
      }
    }
    return false;
  }

  void vReadEntities() {
    Pair pair;
    if (!bNext(pair)) return;
    while (pair.value != "ENDSEC") {
      if (pair.value == "LINE") {
        CGPoint start(0, 0, 0), end(0, 0, 0);
        if (!bReadPoints(pair, start, &end)) return;
        vTakePoint(start);
        vTakePoint(end);
        vAppend(std::make_unique<CRDxfLine>(start, end));
      } else if (pair.value == "POLYLINE") {
        auto pPoly = std::make_unique<CRPolyLine>();
        for (;;) {
          if (!bNext(pair)) return;  // unfinished: dropped
          if (pair.nCode != 0) continue;
          while (pair.value.find("VERTEX") != std::string_view::npos) {
            CGPoint vertex(0, 0, 0);
            if (!bReadPoints(pair, vertex, nullptr)) return;
            vTakePoint(vertex);
            pPoly->m_arPoints.Add(vertex);
          }
          if (pair.value.find("SEQEND") != std::string_view::npos) break;
        }
        vAppend(std::move(pPoly));
        if (!bNext(pair)) return;
      } else {
        do {
          if (!bNext(pair)) return;
        } while (pair.nCode != 0);
      }
    }
  }

  const char* m_p;
  const char* m_pEnd;
  CRDxfObj& m_obj;
  long long m_nLine = 0;
  size_t m_nPoints = 0;
  bool m_bHeaderMin = false;
  bool m_bHeaderMax = false;
  double m_dMinX = 0, m_dMinY = 0, m_dMaxX = 0, m_dMaxY = 0;
};

}  // namespace

CRDxfObj::CRDxfObj() : m_rcExtents(0, 0, 0, 0), m_pntModelCentre(0, 0, 0) {}

CRDxfObj::~CRDxfObj() = default;

void CRDxfObj::vClear() {
  m_arEntities.clear();
  m_sError.Empty();
  m_rcExtents.left = 1e20;
  m_rcExtents.right = -1e20;
  m_rcExtents.bottom = 1e10;
  m_rcExtents.top = -1e10;
}

bool CRDxfObj::bReadText(std::string_view text) {
  vClear();
  try {
    CDxfReading(text, *this).vRun();
  } catch (const Refusal& refusal) {
    m_arEntities.clear();
    m_sError = refusal.sText;
    return false;
  }
  return true;
}

bool CRDxfObj::bReadFile(const CString& sFileName) {
  vClear();
  const CString sPath = sNativePath(sFileName);
  std::FILE* pFile = std::fopen(sPath.c_str(), "rb");
  if (!pFile) {
    m_sError = CString::Formatted("cannot open %s", sPath.c_str());
    return false;
  }
  std::string text;
  bool bOk = std::fseek(pFile, 0, SEEK_END) == 0;
  const long nSize = bOk ? std::ftell(pFile) : -1;
  bOk = bOk && nSize >= 0 && std::fseek(pFile, 0, SEEK_SET) == 0;
  if (bOk && static_cast<unsigned long>(nSize) > kMaxDxfFileBytes) {
    std::fclose(pFile);
    m_sError = CString::Formatted("%s is larger than %zu MiB", sPath.c_str(), kMaxDxfFileBytes >> 20);
    return false;
  }
  if (bOk) {
    text.resize(static_cast<size_t>(nSize));
    bOk = std::fread(text.data(), 1, text.size(), pFile) == text.size();
  }
  std::fclose(pFile);
  if (!bOk) {
    m_sError = CString::Formatted("cannot read %s", sPath.c_str());
    return false;
  }
  return bReadText(text);
}

void CRDxfObj::vFitInto(int nLeft, int nTop, int nRight, int nBottom) {
  const CGRect& ext = m_rcExtents;
  m_pntModelCentre = CGPoint((ext.left + ext.right) / 2, (ext.bottom + ext.top) / 2, 0);
  m_nDevLeft = nLeft;
  m_nDevTop = nTop;
  m_nDevRight = nRight;
  m_nDevBottom = nBottom;
  m_nDevCentreX = static_cast<int>((static_cast<long long>(nLeft) + nRight) / 2);
  m_nDevCentreY = static_cast<int>((static_cast<long long>(nTop) + nBottom) / 2);
  const double w = ext.right - ext.left;
  const double h = ext.top - ext.bottom;
  const double W = static_cast<double>(nRight) - nLeft;
  const double H = static_cast<double>(nBottom) - nTop;
  // A picture without width and height (one point, or no entities), or a
  // device rectangle without both sides, has nothing to scale by: it is drawn
  // at scale 0, on the centre, and stays out of the way.
  if (!(w > 0 || h > 0) || W == 0 || H == 0 || !std::isfinite(w) || !std::isfinite(h)) {
    m_dScale = 0.0;
    if (!std::isfinite(m_pntModelCentre.x) || !std::isfinite(m_pntModelCentre.y)) m_pntModelCentre = CGPoint(0, 0, 0);
    return;
  }
  if (h * std::fabs(W / H) > w)
    m_dScale = std::fabs(H) / h;
  else
    m_dScale = std::fabs(W) / w;
}

void CRDxfObj::vDraw(CDC& dc, CGViewTransform& vt, int nMode) const {
  vt.dScale = m_dScale;
  vt.pntOrigin = m_pntModelCentre;
  vt.nOffsetX = m_nDevCentreX;
  vt.nOffsetY = -m_nDevCentreY;
  for (const auto& pEntity : m_arEntities) pEntity->vDraw(dc, vt, nMode, m_pntModelCentre);
}
