/*
 * CEnhMetaFileDC records drawing calls as an enhanced metafile, and CEnhMetaFile checks such a
 * picture and plays it into another device context. While recording, points are converted to
 * device units, and the vSync methods write pens, brushes, fonts and text state when they differ
 * from what was last written. vRecord appends to m_records, vAddBounds widens the bounds, and
 * Close puts header and end record around the result. On the reading side bRead must accept the
 * bytes first: vPlay follows sizes, counts and object indices without testing them again.
 */
#include "platform/emf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// One device unit is 0.1 mm; the device is 200 m square so that no drawing
// of a plan is clipped by it.
constexpr int kDotsPerInch = 254;
// At 254 dots to the 25.4 mm inch a unit is 0.1 mm, so 2,000,000 units make 200,000 mm, or 200 m.
constexpr int kDevicePixels = 2'000'000;
constexpr int kDeviceMillimetres = kDevicePixels / 10;
// Index 0 belongs to the picture itself. The other six are two slots each for pens (1 and 2),
// brushes (3 and 4) and fonts (5 and 6), the bases passed to vSelectNew.
constexpr int kHandles = 7;
// The top bit of an object index marks a stock object, which needs no create record and has no
// place in the table.
constexpr DWORD kStockObject = 0x80000000u;

CDeviceInfo MetafileDevice() {
  CDeviceInfo device;
  device.m_nWidth = kDevicePixels;
  device.m_nHeight = kDevicePixels;
  device.m_nDpiX = kDotsPerInch;
  device.m_nDpiY = kDotsPerInch;
  return device;
}

// Writes the low byte first, as the format wants it, whatever the byte order of the machine.
void vPut32(std::vector<BYTE>& out, DWORD n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(n >> (8 * i)));
}

DWORD nGet32(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
         static_cast<DWORD>(p[3]) << 24;
}

int nGetInt(const BYTE* p) { return static_cast<int>(nGet32(p)); }

// Carries a signed value in a record's unsigned word: -1 becomes 0xFFFFFFFF, and nGetInt turns it
// back.
DWORD nOf(int n) { return static_cast<DWORD>(n); }

}  // namespace

// ---------------------------------------------------------------- writing

CEnhMetaFileDC::CEnhMetaFileDC() : CDC(MetafileDevice()) {}

// Works on a copy, so the caller's logical points stay unchanged.
std::vector<CPoint> CEnhMetaFileDC::ToDevice(const CPoint* pPoints, int nCount) const {
  std::vector<CPoint> out(pPoints, pPoints + nCount);
  if (nCount > 0) LPtoDP(out.data(), nCount);
  return out;
}

// A record is its kind, its size in bytes including these two words, and the body. A body of two
// words, as for a move, gives 8 + 4 * 2 = 16. The count goes into the header in Close.
void CEnhMetaFileDC::vRecord(DWORD nType, const std::vector<DWORD>& body) {
  vPut32(m_records, nType);
  vPut32(m_records, static_cast<DWORD>(8 + 4 * body.size()));
  for (DWORD n : body) vPut32(m_records, n);
  ++m_nRecords;
}

// Takes device points, not logical ones. Each point is widened by half the pen, so a thick line's
// edge falls inside the frame; a null pen adds nothing. Counting the call in m_nDrawn is what
// tells Close that there is a picture.
void CEnhMetaFileDC::vAddBounds(const CPoint* pPoints, int nCount) {
  const int nHalfPen = GetCurrentPen().m_nStyle == PS_NULL ? 0 : nPenWidthPixels(GetCurrentPen()) / 2;
  for (int i = 0; i < nCount; ++i) {
    const CRect r(pPoints[i].x - nHalfPen, pPoints[i].y - nHalfPen, pPoints[i].x + nHalfPen, pPoints[i].y + nHalfPen);
    if (!m_bHaveBounds) {
      m_bounds = r;
      m_bHaveBounds = true;
    } else {
      m_bounds.left = std::min(m_bounds.left, r.left);
      m_bounds.top = std::min(m_bounds.top, r.top);
      m_bounds.right = std::max(m_bounds.right, r.right);
      m_bounds.bottom = std::max(m_bounds.bottom, r.bottom);
    }
  }
  ++m_nDrawn;
}

void CEnhMetaFileDC::vSelectNew(int nSlotBase, int& nCurrent, const std::vector<BYTE>& create) {
  // The new object goes into the slot that is not selected, so the one in use is not deleted while
  // selected. Pens take slots 1, 2, 1 and so on: the third pen deletes the first from slot 1, is
  // created there and is then selected.
  const int nSlot = nCurrent == nSlotBase ? nSlotBase + 1 : nSlotBase;
  if (m_bSlotUsed[nSlot]) vRecord(EMR_DELETEOBJECT, {nOf(nSlot)});
  m_records.insert(m_records.end(), create.begin(), create.end());
  // The create record was appended as finished bytes, past vRecord, so it is counted here.
  ++m_nRecords;
  // The create record's handle index is its first field.
  const size_t nIndexAt = m_records.size() - create.size() + 8;
  // The callers leave the index as zero because the slot is chosen here; it is patched in after
  // the record's kind and size, at byte 8.
  for (int i = 0; i < 4; ++i) m_records[nIndexAt + i] = static_cast<BYTE>(nSlot >> (8 * i));
  m_bSlotUsed[nSlot] = true;
  vRecord(EMR_SELECTOBJECT, {nOf(nSlot)});
  nCurrent = nSlot;
}

void CEnhMetaFileDC::vSyncPen(const CPen& pen) {
  // Widths up to 1 are written as 0, the thinnest line; wider ones are converted to device units.
  // m_pen keeps the converted width, so a pen whose width in pixels has changed is written again
  // even if its logical width has not.
  const int nWidth = pen.m_nWidth <= 1 ? 0 : nPenWidthPixels(pen);
  if (m_bPenWritten && m_pen.m_nStyle == pen.m_nStyle && m_pen.m_color == pen.m_color && m_pen.m_nWidth == nWidth)
    return;
  std::vector<BYTE> create;
  vPut32(create, EMR_CREATEPEN);
  vPut32(create, 28);
  // Place of the handle index, which vSelectNew fills in.
  vPut32(create, 0);
  vPut32(create, nOf(pen.m_nStyle));
  vPut32(create, nOf(nWidth));
  vPut32(create, 0);
  vPut32(create, pen.m_color);
  vSelectNew(1, m_nPenSlot, create);
  m_pen = CPen(pen.m_nStyle, nWidth, pen.m_color);
  m_bPenWritten = true;
}

void CEnhMetaFileDC::vSyncBrush(const CBrush& brush) {
  if (m_bBrushWritten && m_brush == brush) return;
  std::vector<BYTE> create;
  vPut32(create, EMR_CREATEBRUSHINDIRECT);
  vPut32(create, 24);
  vPut32(create, 0);
  vPut32(create, nOf(brush.m_nStyle));
  vPut32(create, brush.m_color);
  vPut32(create, nOf(brush.m_nHatch));
  vSelectNew(3, m_nBrushSlot, create);
  m_brush = brush;
  m_bBrushWritten = true;
}

void CEnhMetaFileDC::vSyncText() {
  const CFont& font = GetCurrentFont();
  // The height in pixels is compared besides the font itself, since an equal font needs a new
  // record when its pixel height differs.
  const int nPixels = nFontHeightPixels(font);
  if (!m_bFontWritten || !(m_font == font) || m_nFontPixels != nPixels) {
    std::vector<BYTE> create;
    vPut32(create, EMR_EXTCREATEFONTINDIRECTW);
    // 12 bytes of kind, size and index, then 92 of font: five numbers (20), eight single bytes,
    // and 32 characters of two bytes each (64).
    vPut32(create, 12 + 92);
    vPut32(create, 0);
    // A negative height: the character height, as the device's font takes it.
    vPut32(create, nOf(-nPixels));
    vPut32(create, 0);
    vPut32(create, nOf(font.m_nEscapement));
    vPut32(create, nOf(font.m_nOrientation));
    vPut32(create, nOf(font.m_nWeight));
    create.push_back(font.m_bItalic ? 1 : 0);
    create.push_back(font.m_bUnderline ? 1 : 0);
    create.push_back(font.m_bStrikeOut ? 1 : 0);
    for (int i = 0; i < 5; ++i) create.push_back(0);  // character set, precisions, quality, pitch
    std::u16string face = font.m_sFaceName.ToUtf16();
    // The face name field holds 32 UTF-16 units; cutting at 31 leaves room for the closing zero.
    face.resize(std::min<size_t>(face.size(), 31));
    for (size_t i = 0; i < 32; ++i) {
      const char16_t c = i < face.size() ? face[i] : u'\0';
      create.push_back(static_cast<BYTE>(c & 0xFF));
      create.push_back(static_cast<BYTE>(c >> 8));
    }
    vSelectNew(5, m_nFontSlot, create);
    m_font = font;
    m_nFontPixels = nPixels;
    m_bFontWritten = true;
  }
  // The first text writes all three settings, since nothing is known yet of the player's state;
  // later texts write those that changed.
  if (!m_bTextStateWritten || m_textColor != GetTextColor()) vRecord(EMR_SETTEXTCOLOR, {GetTextColor()});
  if (!m_bTextStateWritten || m_nTextAlign != GetTextAlign()) vRecord(EMR_SETTEXTALIGN, {GetTextAlign()});
  if (!m_bTextStateWritten || m_nBkMode != GetBkMode()) vRecord(EMR_SETBKMODE, {nOf(GetBkMode())});
  m_textColor = GetTextColor();
  m_nTextAlign = GetTextAlign();
  m_nBkMode = GetBkMode();
  m_bTextStateWritten = true;
}

void CEnhMetaFileDC::DoLine(CPoint from, CPoint to) {
  vSyncPen(GetCurrentPen());
  const std::vector<CPoint> p = ToDevice(std::vector<CPoint>{from, to}.data(), 2);
  // The start is written for each line, so a line does not depend on where the one before it
  // ended.
  vRecord(EMR_MOVETOEX, {nOf(p[0].x), nOf(p[0].y)});
  vRecord(EMR_LINETO, {nOf(p[1].x), nOf(p[1].y)});
  vAddBounds(p.data(), 2);
}

namespace {

// Builds the body shared by polylines and polygons: the box around the points, their count, then
// the points. There must be at least one point, as the box starts from the first. Three points
// give 4 + 1 + 6 = 11 words, a record of 52 bytes with the count at byte 24.
std::vector<DWORD> PolyBody(const std::vector<CPoint>& points) {
  CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
  for (const CPoint& pt : points) {
    box.left = std::min(box.left, pt.x);
    box.top = std::min(box.top, pt.y);
    box.right = std::max(box.right, pt.x);
    box.bottom = std::max(box.bottom, pt.y);
  }
  std::vector<DWORD> body{nOf(box.left), nOf(box.top), nOf(box.right), nOf(box.bottom),
                          static_cast<DWORD>(points.size())};
  for (const CPoint& pt : points) {
    body.push_back(nOf(pt.x));
    body.push_back(nOf(pt.y));
  }
  return body;
}

std::vector<DWORD> BoxBody(const CRect& r) { return {nOf(r.left), nOf(r.top), nOf(r.right), nOf(r.bottom)}; }

}  // namespace

void CEnhMetaFileDC::DoPolyline(const CPoint* pPoints, int nCount) {
  if (nCount < 2) return;
  vSyncPen(GetCurrentPen());
  const std::vector<CPoint> p = ToDevice(pPoints, nCount);
  vRecord(EMR_POLYLINE, PolyBody(p));
  vAddBounds(p.data(), nCount);
}

void CEnhMetaFileDC::DoPolygon(const CPoint* pPoints, int nCount) {
  // The same lower limit as for a polyline: fewer than two points record nothing, not even a pen
  // or brush.
  if (nCount < 2) return;
  vSyncPen(GetCurrentPen());
  vSyncBrush(GetCurrentBrush());
  const std::vector<CPoint> p = ToDevice(pPoints, nCount);
  vRecord(EMR_POLYGON, PolyBody(p));
  vAddBounds(p.data(), nCount);
}

void CEnhMetaFileDC::DoRectangle(const CRect& rect) {
  vSyncPen(GetCurrentPen());
  vSyncBrush(GetCurrentBrush());
  CRect r = rect;
  LPtoDP(&r);
  vRecord(EMR_RECTANGLE, BoxBody(r));
  const CPoint corners[2] = {r.TopLeft(), r.BottomRight()};
  vAddBounds(corners, 2);
}

void CEnhMetaFileDC::DoEllipse(const CRect& rect) {
  vSyncPen(GetCurrentPen());
  vSyncBrush(GetCurrentBrush());
  CRect r = rect;
  LPtoDP(&r);
  vRecord(EMR_ELLIPSE, BoxBody(r));
  const CPoint corners[2] = {r.TopLeft(), r.BottomRight()};
  vAddBounds(corners, 2);
}

void CEnhMetaFileDC::DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  vSyncPen(GetCurrentPen());
  CRect r = rect;
  LPtoDP(&r);
  const CPoint s = LPtoDP(ptStart);
  const CPoint e = LPtoDP(ptEnd);
  std::vector<DWORD> body = BoxBody(r);
  // Start and end follow the box, at bytes 24 and 32 of the record, where vPlay reads them.
  for (DWORD n : {nOf(s.x), nOf(s.y), nOf(e.x), nOf(e.y)}) body.push_back(n);
  vRecord(EMR_ARC, body);
  const CPoint corners[2] = {r.TopLeft(), r.BottomRight()};
  // The bounds take the box of the whole ellipse, which may be larger than the arc drawn.
  vAddBounds(corners, 2);
}

void CEnhMetaFileDC::DoTextOut(CPoint pt, const CString& text) {
  const std::u16string chars = text.ToUtf16();
  // An empty text leaves no record and does not count as something drawn.
  if (chars.empty()) return;
  vSyncText();
  const CPoint p = LPtoDP(pt);
  // The characters start after the fixed part: 8 bytes of kind and size and the 17 words below, 8
  // + 68 = 76. A word added to or taken from the body must change this too.
  constexpr DWORD kStringAt = 76;
  std::vector<DWORD> body{
      0,         0, nOf(-1), nOf(-1), 1,       0,       0, nOf(p.x), nOf(p.y), static_cast<DWORD>(chars.size()),
      kStringAt, 0, 0,       0,       nOf(-1), nOf(-1), 0};
  // Two UTF-16 units share a word, the earlier one in the low half; an odd last unit is paired
  // with zero, which keeps the record a multiple of four bytes. "abc" takes two words.
  for (size_t i = 0; i < chars.size(); i += 2) {
    const DWORD lo = chars[i];
    const DWORD hi = i + 1 < chars.size() ? chars[i + 1] : 0;
    body.push_back(lo | hi << 16);
  }
  vRecord(EMR_EXTTEXTOUTW, body);
  // The text's box, from its extent and alignment, for the picture's bounds.
  const CSize extent = DoGetTextExtentPixels(text);
  CPoint corner = p;
  const UINT h = GetTextAlign() & kTextAlignHorizontalMask;
  if (h == TA_CENTER)
    corner.x -= extent.cx / 2;
  else if (h == TA_RIGHT)
    corner.x -= extent.cx;
  // The reference point is the box's top for top alignment; for the others the box is moved up by
  // the full height.
  if ((GetTextAlign() & kTextAlignVerticalMask) != TA_TOP) corner.y -= extent.cy;
  const CPoint box[2] = {corner, CPoint(corner.x + extent.cx, corner.y + extent.cy)};
  vAddBounds(box, 2);
}

void CEnhMetaFileDC::DoFillSolidRect(const CRect& rect, COLORREF color) {
  // The null pen keeps an outline from being drawn. This pen and brush replace the last written
  // ones, so the next shape writes the context's own again if they differ.
  vSyncPen(CPen(PS_NULL, 0, color));
  vSyncBrush(CBrush(color));
  CRect r = rect;
  LPtoDP(&r);
  const std::vector<CPoint> p{r.TopLeft(), CPoint(r.right, r.top), r.BottomRight(), CPoint(r.left, r.bottom)};
  vRecord(EMR_POLYGON, PolyBody(p));
  vAddBounds(p.data(), 4);
}

std::vector<BYTE> CEnhMetaFileDC::Close() const {
  // No drawing gives no bytes at all rather than a picture without content.
  if (m_nDrawn == 0) return {};
  std::vector<BYTE> out;
  // Header, records and the end record of 20 bytes; this sum also goes into the header as the
  // picture's length, so it must match what is appended.
  const size_t nTotal = kEmfHeaderSize + m_records.size() + 20;
  out.reserve(nTotal);
  vPut32(out, EMR_HEADER);
  vPut32(out, kEmfHeaderSize);
  for (int n : {m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom}) vPut32(out, nOf(n));
  // The frame in 0.01 mm: ten times the device's 0.1 mm units.
  for (int n : {m_bounds.left, m_bounds.top, m_bounds.right, m_bounds.bottom}) vPut32(out, nOf(n * 10));
  vPut32(out, kEmfSignature);
  vPut32(out, 0x10000);
  vPut32(out, static_cast<DWORD>(nTotal));
  // The header and the end record count as records too.
  vPut32(out, static_cast<DWORD>(m_nRecords + 2));
  vPut32(out, kHandles);  // handles (16 bits) and the reserved 16 bits
  vPut32(out, 0);         // description: none
  vPut32(out, 0);
  vPut32(out, 0);  // palette entries
  vPut32(out, kDevicePixels);
  vPut32(out, kDevicePixels);
  vPut32(out, kDeviceMillimetres);
  vPut32(out, kDeviceMillimetres);
  out.insert(out.end(), m_records.begin(), m_records.end());
  vPut32(out, EMR_EOF);
  vPut32(out, 20);
  vPut32(out, 0);
  vPut32(out, 16);
  // The end record closes with its own size repeated, so that the end can be found from the back.
  vPut32(out, 20);
  return out;
}

// ---------------------------------------------------------------- reading

namespace {

// The least size of each record kind this reader plays; 0 for kinds passed over.
DWORD nMinSize(DWORD nType) {
  // The sizes cover the fixed fields that vPlay reads: a polyline needs 28 bytes because its count
  // ends there, a font 12 + 92 = 104. A kind newly played in vPlay needs its size here.
  switch (nType) {
    case EMR_POLYGON:
    case EMR_POLYLINE:
      return 28;
    case EMR_SETBKMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
      return 12;
    case EMR_MOVETOEX:
    case EMR_LINETO:
      return 16;
    case EMR_CREATEPEN:
      return 28;
    case EMR_CREATEBRUSHINDIRECT:
      return 24;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
      return 24;
    case EMR_ARC:
      return 40;
    case EMR_EXTCREATEFONTINDIRECTW:
      return 104;
    case EMR_EXTTEXTOUTW:
      return 76;
    default:
      return 8;
  }
}

// A record's own checks beyond its least size; false refuses the picture.
bool bRecordSound(DWORD nType, const BYTE* p, DWORD nSize, int nHandles, std::string& reason) {
  // Runs after the least size has been checked, so the fixed fields can be read and the
  // subtractions below do not wrap around.
  switch (nType) {
    case EMR_POLYGON:
    case EMR_POLYLINE: {
      const DWORD n = nGet32(p + 24);
      // Dividing the room avoids the overflow that multiplying a huge count would bring. A record
      // of 52 bytes has room for (52 - 28) / 8 = 3 points.
      if (n > (nSize - 28) / 8) {
        reason = "a polyline holds more points than its record";
        return false;
      }
      return true;
    }
    case EMR_CREATEPEN:
    case EMR_CREATEBRUSHINDIRECT:
    case EMR_EXTCREATEFONTINDIRECTW:
    case EMR_DELETEOBJECT: {
      const DWORD ih = nGet32(p + 8);
      if (ih == 0 || ih >= static_cast<DWORD>(nHandles)) {
        reason = "an object index outside the picture's table";
        return false;
      }
      return true;
    }
    case EMR_SELECTOBJECT: {
      const DWORD ih = nGet32(p + 8);
      // Stock objects pass with any number, since they do not index the table; vPlay ignores those
      // it does not know.
      if ((ih & kStockObject) == 0 && (ih == 0 || ih >= static_cast<DWORD>(nHandles))) {
        reason = "an object index outside the picture's table";
        return false;
      }
      return true;
    }
    case EMR_EXTTEXTOUTW: {
      const DWORD nChars = nGet32(p + 44);
      const DWORD nAt = nGet32(p + 48);
      // The order matters: nAt is known to be within the record before it is subtracted from its
      // size.
      if (nAt < 76 || nAt > nSize || nChars > (nSize - nAt) / 2) {
        reason = "a text outside its record";
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

int nClampInt(double d) {
  // NaN is the one value unequal to itself. Larger values are held to a thousand million either
  // way, because converting a double beyond the range of int is undefined.
  if (!(d == d)) return 0;
  return static_cast<int>(std::clamp(d, -1.0e9, 1.0e9));
}

}  // namespace

bool CEnhMetaFile::bRead(const BYTE* pData, size_t nSize, std::string* pReason) {
  // Cleared before any check, so that after a refused picture vPlay finds no data and draws
  // nothing.
  m_data.clear();
  std::string reason;
  const auto fail = [&](const char* psz) {
    // A reason given by bRecordSound goes before the text passed in, which is why that call passes
    // an empty one.
    if (pReason) *pReason = reason.empty() ? psz : reason;
    return false;
  };
  if (!pData || nSize < static_cast<size_t>(kEmfHeaderSize)) return fail("too short for a picture header");
  if (nSize > kMaxBytes) return fail("larger than a preview picture may be");
  if (nGet32(pData) != EMR_HEADER) return fail("no picture header");
  const DWORD nHeader = nGet32(pData + 4);
  // A longer header than the one written here is accepted; the records start after the size it
  // gives.
  if (nHeader < static_cast<DWORD>(kEmfHeaderSize) || nHeader % 4 != 0 || nHeader > nSize)
    return fail("a picture header of a wrong size");
  if (nGet32(pData + 40) != kEmfSignature) return fail("no picture signature");
  const DWORD nBytes = nGet32(pData + 48);
  // The picture may be shorter than the bytes handed over; what follows its stated length is
  // ignored.
  if (nBytes < nHeader || nBytes > nSize || nBytes % 4 != 0) return fail("a picture length beyond its bytes");
  // The table's size is the low 16 bits; the upper half of the word is reserved.
  const int nHandles = static_cast<int>(nGet32(pData + 56) & 0xFFFF);
  if (nHandles < 1 || nHandles > kMaxHandles) return fail("an object table of a wrong size");
  const CSize device(nGetInt(pData + 72), nGetInt(pData + 76));
  const CSize millimetres(nGetInt(pData + 80), nGetInt(pData + 84));
  if (device.cx <= 0 || device.cy <= 0 || millimetres.cx <= 0 || millimetres.cy <= 0)
    return fail("a reference device without a size");
  const CRect frame(nGetInt(pData + 24), nGetInt(pData + 28), nGetInt(pData + 32), nGetInt(pData + 36));
  // A frame without width or height passes; dAspect and vPlay deal with it.
  if (frame.right < frame.left || frame.bottom < frame.top) return fail("a frame turned inside out");

  bool bEnd = false;
  // Starts at 1 for the header.
  int nRecords = 1;
  for (size_t at = nHeader; at < nBytes && !bEnd;) {
    if (nBytes - at < 8) return fail("a record cut short");
    const DWORD nType = nGet32(pData + at);
    const DWORD nRecordSize = nGet32(pData + at + 4);
    // The least size of 8 makes each step move on, so a record of size zero cannot hold the loop
    // in place.
    if (nRecordSize < 8 || nRecordSize % 4 != 0 || nRecordSize > nBytes - at) return fail("a record of a wrong size");
    if (++nRecords > kMaxRecords) return fail("more records than a preview picture may hold");
    if (nRecordSize < nMinSize(nType)) return fail("a record shorter than its kind");
    if (!bRecordSound(nType, pData + at, nRecordSize, nHandles, reason)) return fail("");
    bEnd = nType == EMR_EOF;
    at += nRecordSize;
  }
  if (!bEnd) return fail("no end record");

  // The members are filled once the whole picture has passed.
  m_data.assign(pData, pData + nBytes);
  m_frame = frame;
  m_bounds = CRect(nGetInt(pData + 8), nGetInt(pData + 12), nGetInt(pData + 16), nGetInt(pData + 20));
  m_device = device;
  m_millimetres = millimetres;
  m_nHandles = nHandles;
  return true;
}

double CEnhMetaFile::dAspect() const {
  // Converted to double before subtracting, since the difference of two ints may not fit an int.
  const double w = static_cast<double>(m_frame.right) - m_frame.left;
  const double h = static_cast<double>(m_frame.bottom) - m_frame.top;
  return w > 0 && h > 0 ? w / h : 1.0;
}

namespace {

// One entry of the picture's object table; m_kind tells which of the three members counts. An
// entry never created, or deleted, selects nothing.
struct CRPlayObject {
  enum Kind { kNone, kPen, kBrush, kFont } m_kind = kNone;
  CPen m_pen;
  CBrush m_brush;
  CFont m_font;
};

}  // namespace

void CEnhMetaFile::vPlay(CDC& dc, const CRect& target) const {
  if (m_data.empty()) return;
  // The frame (0.01 mm) in the records' device units.
  const double dUnitsX = static_cast<double>(m_device.cx) / (m_millimetres.cx * 100.0);
  const double dUnitsY = static_cast<double>(m_device.cy) / (m_millimetres.cy * 100.0);
  // For a picture recorded above, the factor is 2,000,000 / (200,000 * 100) = 0.1, so a left bound
  // of 50, written as a frame edge of 500, comes back as 50.
  const double x0 = m_frame.left * dUnitsX;
  const double y0 = m_frame.top * dUnitsY;
  // At least one unit, so that a flat frame does not divide by zero below.
  const double w = std::max((m_frame.right - static_cast<double>(m_frame.left)) * dUnitsX, 1.0);
  const double h = std::max((m_frame.bottom - static_cast<double>(m_frame.top)) * dUnitsY, 1.0);
  // A frame 600 units wide shown in a target 300 wide gives 0.5. A target with its edges swapped
  // gives a negative scale and so a mirrored picture.
  const double sx = (target.right - static_cast<double>(target.left)) / w;
  const double sy = (target.bottom - static_cast<double>(target.top)) / h;
  const auto X = [&](const BYTE* p) { return nClampInt(target.left + (nGetInt(p) - x0) * sx); };
  const auto Y = [&](const BYTE* p) { return nClampInt(target.top + (nGetInt(p) - y0) * sy); };
  const auto Pt = [&](const BYTE* p) { return CPoint(X(p), Y(p + 4)); };
  const auto Box = [&](const BYTE* p) { return CRect(X(p), Y(p + 4), X(p + 8), Y(p + 12)); };
  // Pen widths and font heights have no direction, so they use the smaller scale without its sign.
  const double dScale = std::min(std::abs(sx), std::abs(sy));

  const int nSaved = dc.SaveDC();
  // The picture starts from default objects and alignment, not from what the caller had selected;
  // RestoreDC at the end brings the caller's state back.
  dc.SelectObject(CPen());
  dc.SelectObject(CBrush());
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  std::vector<CRPlayObject> objects(static_cast<size_t>(m_nHandles));
  const BYTE* pData = m_data.data();
  const size_t nBytes = m_data.size();
  size_t at = nGet32(pData + 4);
  std::vector<CPoint> points;
  while (at < nBytes) {
    const BYTE* p = pData + at;
    const DWORD nType = nGet32(p);
    // Moved on before the record is played, so the cases below work from p, and the end record can
    // stop the loop by setting the position to the end.
    at += nGet32(p + 4);
    switch (nType) {
      case EMR_EOF:
        at = nBytes;
        break;
      case EMR_CREATEPEN: {
        CRPlayObject& o = objects[nGet32(p + 8)];
        o.m_kind = CRPlayObject::kPen;
        // Width 0 stays 0, and any other width keeps at least one pixel: 4 at a scale of 0.1 gives
        // 0.4, which is cut to 0 and raised to 1.
        const int nWidth = nGetInt(p + 16);
        o.m_pen = CPen(static_cast<int>(nGet32(p + 12) & 0xF),
                       nWidth <= 0 ? 0 : std::max(1, nClampInt(nWidth * dScale)), nGet32(p + 24) & 0xFFFFFF);
        break;
      }
      case EMR_CREATEBRUSHINDIRECT: {
        CRPlayObject& o = objects[nGet32(p + 8)];
        o.m_kind = CRPlayObject::kBrush;
        const DWORD nStyle = nGet32(p + 12);
        const COLORREF color = nGet32(p + 16) & 0xFFFFFF;
        if (nStyle == BS_HATCHED)
          o.m_brush = CBrush(static_cast<int>(std::min<DWORD>(nGet32(p + 20), HS_DIAGCROSS)), color);
        else if (nStyle == BS_SOLID)
          o.m_brush = CBrush(color);
        else
          o.m_brush = CBrush::Null();
        break;
      }
      case EMR_EXTCREATEFONTINDIRECTW: {
        CRPlayObject& o = objects[nGet32(p + 8)];
        o.m_kind = CRPlayObject::kFont;
        const BYTE* f = p + 12;
        o.m_font = CFont();
        const int nHeight = nGetInt(f);
        // Made negative whatever its sign, the same form the recorder writes, and at least one
        // pixel high: -40 at a scale of 0.5 becomes -20. Zero stays zero.
        o.m_font.m_nHeight = nHeight == 0 ? 0 : std::min(-1, -std::abs(nClampInt(nHeight * dScale)));
        o.m_font.m_nEscapement = nGetInt(f + 8);
        o.m_font.m_nOrientation = nGetInt(f + 12);
        o.m_font.m_nWeight = nGetInt(f + 16);
        o.m_font.m_bItalic = f[20] != 0;
        o.m_font.m_bUnderline = f[21] != 0;
        o.m_font.m_bStrikeOut = f[22] != 0;
        std::u16string face;
        // Stops at the closing zero, or after 32 units when there is none.
        for (int i = 0; i < 32; ++i) {
          const char16_t c = static_cast<char16_t>(f[28 + 2 * i] | f[29 + 2 * i] << 8);
          if (c == 0) break;
          face.push_back(c);
        }
        o.m_font.m_sFaceName = CString::FromUtf16(face);
        break;
      }
      case EMR_DELETEOBJECT:
        objects[nGet32(p + 8)] = CRPlayObject();
        break;
      case EMR_SELECTOBJECT: {
        const DWORD ih = nGet32(p + 8);
        if (ih & kStockObject) {
          // The stock brushes and pens a picture may select without creating them.
          switch (ih & ~kStockObject) {
            case 0:
              dc.SelectObject(CBrush(RGB(255, 255, 255)));
              break;
            case 4:
              dc.SelectObject(CBrush(RGB(0, 0, 0)));
              break;
            case 5:
              dc.SelectObject(CBrush::Null());
              break;
            case 6:
              dc.SelectObject(CPen(PS_SOLID, 0, RGB(255, 255, 255)));
              break;
            case 7:
              dc.SelectObject(CPen(PS_SOLID, 0, RGB(0, 0, 0)));
              break;
            case 8:
              dc.SelectObject(CPen(PS_NULL, 0, 0));
              break;
            default:
              break;
          }
          // Leaves before the table is read, since an index with the top bit set lies far outside
          // it.
          break;
        }
        const CRPlayObject& o = objects[ih];
        if (o.m_kind == CRPlayObject::kPen) dc.SelectObject(o.m_pen);
        if (o.m_kind == CRPlayObject::kBrush) dc.SelectObject(o.m_brush);
        if (o.m_kind == CRPlayObject::kFont) dc.SelectObject(o.m_font);
        break;
      }
      case EMR_SETTEXTCOLOR:
        dc.SetTextColor(nGet32(p + 8) & 0xFFFFFF);
        break;
      case EMR_SETTEXTALIGN:
        // Bits outside the two alignment masks are dropped.
        dc.SetTextAlign(nGet32(p + 8) & (kTextAlignHorizontalMask | kTextAlignVerticalMask));
        break;
      case EMR_SETBKMODE:
        dc.SetBkMode(nGet32(p + 8) == TRANSPARENT ? TRANSPARENT : OPAQUE);
        break;
      case EMR_MOVETOEX:
        dc.MoveTo(Pt(p + 8));
        break;
      case EMR_LINETO:
        dc.LineTo(Pt(p + 8));
        break;
      case EMR_POLYLINE:
      case EMR_POLYGON: {
        const DWORD n = nGet32(p + 24);
        // One vector serves all polylines and polygons, so its memory is reused from record to
        // record.
        points.clear();
        for (DWORD i = 0; i < n; ++i) points.push_back(Pt(p + 28 + 8 * i));
        if (nType == EMR_POLYLINE)
          dc.Polyline(points.data(), static_cast<int>(n));
        else
          dc.Polygon(points.data(), static_cast<int>(n));
        break;
      }
      case EMR_RECTANGLE:
        dc.Rectangle(Box(p + 8));
        break;
      case EMR_ELLIPSE:
        dc.Ellipse(Box(p + 8));
        break;
      case EMR_ARC:
        dc.Arc(Box(p + 8), Pt(p + 24), Pt(p + 32));
        break;
      case EMR_EXTTEXTOUTW: {
        const DWORD nChars = nGet32(p + 44);
        // The offset counts from the start of the record, not from the end of its fixed part.
        const BYTE* s = p + nGet32(p + 48);
        std::u16string text(nChars, u'\0');
        for (DWORD i = 0; i < nChars; ++i) text[i] = static_cast<char16_t>(s[2 * i] | s[2 * i + 1] << 8);
        dc.TextOut(X(p + 36), Y(p + 40), CString::FromUtf16(text));
        break;
      }
      // Kinds not handled above are passed over, so a picture holding them still plays the rest.
      default:
        break;
    }
  }
  dc.RestoreDC(nSaved);
}
