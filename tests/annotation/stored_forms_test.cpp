// The stored forms of the annotation objects: a round trip at the current
// file version and the reads of older versions, one row per case.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"

namespace stored_forms_test {

// Rows of kCases pair a file version with a factory for a filled object, a factory for a blank one
// and a check. StoredFormTest writes the filled object and a marker through StoreAt, loads the
// bytes into the blank object through LoadAt under the same version number, and hands the result
// to the check. A field the version does not hold must then show the value expected of an older
// file, not the one the factory set. The LineListTest cases take whole line lists through the same
// two calls and delete the lines themselves.
struct StoredCase {
  std::string name;
  short nVersion;
  std::function<CObject*()> make;             // the object written
  std::function<CObject*()> makeEmpty;        // the object read into
  std::function<void(CObject& read)> expect;  // what the version keeps
};

// The values differ from what the older rows expect in their place: line type 4 against 1,
// thickness 5 against 0, layer 7 against 0. A value that slipped through from a version that does
// not hold it would therefore show. The caller owns the line.
CRLine* pLine() {
  auto* p = new CRLine;
  p->vSetPnts(CGPoint(1, 2, 3), CGPoint(4, 5, 6));
  p->m_nLineType = 4;
  p->m_nThickness = 5;
  p->vSetLayer(7);
  p->m_PrintColor.vSetOwnColor(true);
  p->m_PrintColor.vSetColor(RGB(10, 20, 30));
  return p;
}

// The rows for versions that hold the paper flag, and the height rows 236 and 240, pass 0; the row
// for version 126 passes 1. The line break inside the text checks that both of its characters
// survive storing.
CRText* pText(int bOnPaper) {
  auto* p = new CRText;
  p->m_sText = "Dach\r\nFirst";
  p->m_pntPos = CGPoint(100, 200, 0);
  p->m_dHeight = 300;
  p->m_dAngle = 30;
  p->m_nHAlign = 6;
  p->m_nVAlign = 8;
  p->m_bHeightOnPaper = bOnPaper;
  p->m_nWeight = 1;
  p->m_bItalic = 1;
  p->m_sFont = "Courier";
  p->vSetLayer(2);
  return p;
}

// Spacing 55 is chosen apart from the 300 that the version 452 row expects, so the two cannot be
// confused.
CRPolygon* pPolygon() {
  auto* p = new CRPolygon;
  p->m_aVertices.Add(CGPoint(0, 0));
  p->m_aVertices.Add(CGPoint(10, 0));
  p->m_aVertices.Add(CGPoint(0, 10));
  p->m_nPattern = 12;
  p->m_dSpacing = 55;
  p->m_fillColor = RGB(1, 2, 3);
  p->m_nHatchThickness = 4;
  p->m_bSnapToHatch = TRUE;
  p->vSetLayer(3);
  return p;
}

CRCircle* pCircle() {
  auto* p = new CRCircle(CGPoint(5, 6), 7);
  p->m_bFilled = TRUE;
  p->m_fillColor = RGB(9, 9, 9);
  p->m_nLineType = 2;
  p->m_nThickness = 4;
  return p;
}

// The radius is negative on purpose: the check for version 466 expects -5, so the sign has to
// survive as well as the size.
CRArc* pArc() {
  auto* p = new CRArc(CGPoint(0, 0), CGPoint(10, 0), -5);
  p->m_nLineType = 3;
  p->vSetLayer(6);
  return p;
}

// Because the first point is (0, 0), the second equals the size the check expects, (100, -50). The
// negative height must come back without being normalised.
CRRectangle* pRectangle() {
  auto* p = new CRRectangle(CGPoint(0, 0), CGPoint(100, -50));
  p->m_dAngle = 30;
  p->m_bFilled = TRUE;
  p->vSetLayer(4);
  return p;
}

CRImageRect* pImage() {
  auto* p = new CRImageRect;
  p->m_pntOrigin = CGPoint(1, 1);
  p->m_pntSize = CGPoint(20, 10);
  // The picture's fields have to agree with each other: 1 pixel wide, 1 high and 3 bytes per pixel
  // make the 3 bytes put into m_bytes.
  p->m_Picture.m_nWidth = 1;
  p->m_Picture.m_nHeight = 1;
  p->m_Picture.m_nBytesPerPixel = 3;
  p->m_Picture.m_nFormat = 0x1907;
  p->m_Picture.m_nType = 0x1401;
  p->m_Picture.m_bytes = {255, 0, 0};
  p->vSetLayer(5);
  return p;
}

CRMLine* pMLine() {
  auto* p = new CRMLine;
  p->m_nType = 2;
  p->m_nDirection = 1;
  p->m_dOffset = -250;
  p->m_PntAlignAbs = CGPoint(10, 20);
  p->m_nSide = 1;
  p->m_Scale = CRScaleRatio(1, 2);
  p->m_sText = "L=#";
  p->m_nTextPos = 9;
  p->vSetLayer(8);
  return p;
}

// The cast to a reference throws std::bad_cast when a row's factory and check name different
// classes, so a mismatched row fails instead of reading the wrong members.
template <class T>
T& As(CObject& o) {
  return dynamic_cast<T&>(o);
}

// Shared by the line rows and the line list test. The end points are fixed to those of pLine, so
// changing them there means changing them here; the arguments cover the fields whose result
// depends on the version. The colour value is left to the version 466 row, the one that expects an
// own colour.
void ExpectLine(CObject& o, short nLineType, short nThickness, int nLayer, bool bOwnColor) {
  auto& l = As<CRLine>(o);
  EXPECT_TRUE(l.m_pntStart.bEqual(CGPoint(1, 2, 3)));
  EXPECT_TRUE(l.m_pntEnd.bEqual(CGPoint(4, 5, 6)));
  EXPECT_EQ(l.m_nLineType, nLineType);
  EXPECT_EQ(l.m_nThickness, nThickness);
  EXPECT_EQ(l.nGetLayer(), nLayer);
  EXPECT_EQ(l.m_PrintColor.bGetOwnColor(), bOwnColor);
}

// The rows hold factories, not objects, so no annotation object is built until its test runs.
// Neighbouring rows fix when a field enters the file: a line has no layer at 157 but has one at
// 312, and its own colour is still absent at 312. When a stored field is added, add a row for the
// last version without it.
const StoredCase kCases[] = {
    {"line 466", 466, [] { return pLine(); }, [] { return new CRLine; },
     [](CObject& o) {
       ExpectLine(o, 4, 5, 7, true);
       EXPECT_EQ(As<CRLine>(o).m_PrintColor.nGetColor(), RGB(10, 20, 30));
     }},
    {"line 122: no line type, thickness, layer", 122, [] { return pLine(); }, [] { return new CRLine; },
     [](CObject& o) { ExpectLine(o, 1, 0, 0, false); }},
    {"line 157: no layer", 157, [] { return pLine(); }, [] { return new CRLine; },
     [](CObject& o) { ExpectLine(o, 4, 5, 0, false); }},
    {"line 312: no own colour", 312, [] { return pLine(); }, [] { return new CRLine; },
     [](CObject& o) { ExpectLine(o, 4, 5, 7, false); }},
    {"text 466", 466, [] { return pText(0); }, [] { return new CRText; },
     [](CObject& o) {
       auto& t = As<CRText>(o);
       EXPECT_EQ(t.m_sText, "Dach\r\nFirst");
       EXPECT_DOUBLE_EQ(t.m_dHeight, 300);
       EXPECT_DOUBLE_EQ(t.m_dAngle, 30);
       EXPECT_EQ(t.m_nHAlign, 6);
       EXPECT_EQ(t.m_nVAlign, 8);
       EXPECT_EQ(t.m_bHeightOnPaper, 0);
       EXPECT_EQ(t.m_sFont, "Courier");
       EXPECT_EQ(t.nGetLayer(), 2);
     }},
    {"text 236: a model-unit height was the font cell", 236, [] { return pText(0); }, [] { return new CRText; },
     [](CObject& o) { EXPECT_DOUBLE_EQ(As<CRText>(o).m_dHeight, 200); }},
    {"text 240: the height as stored", 240, [] { return pText(0); }, [] { return new CRText; },
     [](CObject& o) { EXPECT_DOUBLE_EQ(As<CRText>(o).m_dHeight, 300); }},
    {"text 233: no vertical alignment, on paper", 233, [] { return pText(0); }, [] { return new CRText; },
     [](CObject& o) {
       auto& t = As<CRText>(o);
       EXPECT_EQ(t.m_nVAlign, 0);
       // The text was written with the flag at 0, so the 1 expected here cannot be the written
       // value carried over. The height of such a text counts as a height on paper.
       EXPECT_EQ(t.m_bHeightOnPaper, 1);
       EXPECT_EQ(t.m_sFont, "Courier");
     }},
    {"text 126: no angle, no font", 126, [] { return pText(1); }, [] { return new CRText; },
     [](CObject& o) {
       auto& t = As<CRText>(o);
       // pText sets 30 degrees and Courier; this version holds neither, so the angle must be 0 and
       // the font Arial, while the text itself is kept.
       EXPECT_DOUBLE_EQ(t.m_dAngle, 0);
       EXPECT_EQ(t.m_sFont, "Arial");
       EXPECT_EQ(t.m_sText, "Dach\r\nFirst");
     }},
    {"polygon 466", 466, [] { return pPolygon(); }, [] { return new CRPolygon; },
     [](CObject& o) {
       auto& p = As<CRPolygon>(o);
       EXPECT_EQ(p.m_aVertices.GetSize(), 3);
       EXPECT_EQ(p.m_nPattern, 12);
       EXPECT_DOUBLE_EQ(p.m_dSpacing, 55);
       EXPECT_EQ(p.m_fillColor, RGB(1, 2, 3));
       EXPECT_EQ(p.m_nHatchThickness, 4);
       EXPECT_TRUE(p.m_bSnapToHatch);
       EXPECT_EQ(p.nGetLayer(), 3);
     }},
    {"polygon 452: spacing 300", 452, [] { return pPolygon(); }, [] { return new CRPolygon; },
     [](CObject& o) { EXPECT_DOUBLE_EQ(As<CRPolygon>(o).m_dSpacing, 300); }},
    {"circle 466", 466, [] { return pCircle(); }, [] { return new CRCircle; },
     [](CObject& o) {
       auto& c = As<CRCircle>(o);
       EXPECT_TRUE(c.m_bFilled);
       EXPECT_EQ(c.m_fillColor, RGB(9, 9, 9));
       EXPECT_EQ(c.m_nLineType, 2);
       EXPECT_DOUBLE_EQ(c.m_dRadius, 7);
     }},
    {"circle 236: unfilled white, line type 0, thickness 1", 236, [] { return pCircle(); }, [] { return new CRCircle; },
     [](CObject& o) {
       auto& c = As<CRCircle>(o);
       // The circle written is filled, with line type 2 and thickness 4. None of that may reach
       // the object read at this version. The next row, one version later, expects the fill to be
       // kept, which places the change exactly between 236 and 237.
       EXPECT_FALSE(c.m_bFilled);
       EXPECT_EQ(c.m_fillColor, RGB(255, 255, 255));
       EXPECT_EQ(c.m_nLineType, 0);
       EXPECT_EQ(c.m_nThickness, 1);
     }},
    {"circle 237: filled, line type not yet", 237, [] { return pCircle(); }, [] { return new CRCircle; },
     [](CObject& o) {
       EXPECT_TRUE(As<CRCircle>(o).m_bFilled);
       EXPECT_EQ(As<CRCircle>(o).m_nLineType, 0);
     }},
    {"arc 466", 466, [] { return pArc(); }, [] { return new CRArc; },
     [](CObject& o) {
       auto& a = As<CRArc>(o);
       EXPECT_DOUBLE_EQ(a.m_dRadius, -5);
       EXPECT_EQ(a.m_nLineType, 3);
       EXPECT_EQ(a.nGetLayer(), 6);
     }},
    {"arc 247: no layer", 247, [] { return pArc(); }, [] { return new CRArc; },
     [](CObject& o) { EXPECT_EQ(As<CRArc>(o).nGetLayer(), 0); }},
    {"rectangle 466", 466, [] { return pRectangle(); }, [] { return new CRRectangle; },
     [](CObject& o) {
       auto& r = As<CRRectangle>(o);
       EXPECT_TRUE(r.m_pntSize.bEqual(CGPoint(100, -50)));
       EXPECT_DOUBLE_EQ(r.m_dAngle, 30);
       EXPECT_EQ(r.nGetLayer(), 4);
     }},
    {"rectangle 248: no layer", 248, [] { return pRectangle(); }, [] { return new CRRectangle; },
     [](CObject& o) { EXPECT_EQ(As<CRRectangle>(o).nGetLayer(), 0); }},
    {"image rectangle 466", 466, [] { return pImage(); }, [] { return new CRImageRect; },
     [](CObject& o) {
       auto& r = As<CRImageRect>(o);
       EXPECT_TRUE(r.m_pntSize.bEqual(CGPoint(20, 10)));
       EXPECT_EQ(r.m_Picture.m_bytes, (std::vector<BYTE>{255, 0, 0}));
       EXPECT_EQ(r.nGetLayer(), 5);
       // pImage does not set a thickness, so 3 is the value the class supplies by itself.
       EXPECT_EQ(r.m_nThickness, 3);
     }},
    {"image rectangle 363: empty", 363, [] { return pImage(); }, [] { return new CRImageRect; },
     [](CObject& o) {
       auto& r = As<CRImageRect>(o);
       // The picture and size written by pImage must both be gone: the size is (0, 0), not (20,
       // 10). The marker after the record still has to match, so writing and reading must agree on
       // how long the record is at this version.
       EXPECT_TRUE(r.m_pntSize.bEqual(CGPoint(0, 0)));
       EXPECT_TRUE(r.m_Picture.bIsEmpty());
     }},
    {"dimension line 466", 466, [] { return pMLine(); }, [] { return new CRMLine; },
     [](CObject& o) {
       auto& m = As<CRMLine>(o);
       EXPECT_EQ(m.m_nType, 2);
       EXPECT_EQ(m.m_nDirection, 1);
       EXPECT_DOUBLE_EQ(m.m_dOffset, -250);
       EXPECT_EQ(m.m_nSide, 1);
       EXPECT_EQ(m.m_Scale, CRScaleRatio(1, 2));
       EXPECT_EQ(m.m_sText, "L=#");
       EXPECT_EQ(m.m_nTextPos, 9);
       EXPECT_EQ(m.nGetLayer(), 8);
     }},
    {"dimension line 157: no layer", 157, [] { return pMLine(); }, [] { return new CRMLine; },
     [](CObject& o) { EXPECT_EQ(As<CRMLine>(o).nGetLayer(), 0); }},
    {"dimension line 266: scale 1:1", 266, [] { return pMLine(); }, [] { return new CRMLine; },
     [](CObject& o) {
       // The layer is already held here but the scale is not, so the 1:2 that pMLine sets comes
       // back as the default ratio. The version 442 row shows the next stage, with the scale kept
       // and the text still missing.
       EXPECT_EQ(As<CRMLine>(o).m_Scale, CRScaleRatio());
       EXPECT_EQ(As<CRMLine>(o).nGetLayer(), 8);
     }},
    {"dimension line 442: no text", 442, [] { return pMLine(); }, [] { return new CRMLine; },
     [](CObject& o) {
       EXPECT_EQ(As<CRMLine>(o).m_sText, "");
       EXPECT_EQ(As<CRMLine>(o).m_Scale, CRScaleRatio(1, 2));
     }},
    {"line types 239: the nine defaults", 239,
     [] {
       auto* p = new CRLineTypeAr;
       p->nFindOrAdd(1, 7, 7, 0);
       return p;
     },
     [] { return new CRLineTypeAr; },
     [](CObject& o) {
       auto& t = As<CRLineTypeAr>(o);
       // The table written holds one added type, yet nine must come back, because this version
       // supplies the defaults in place of a stored table. The assertion stops the check before
       // types 4 and 8 are fetched from a shorter table.
       ASSERT_EQ(t.GetSize(), 9);
       EXPECT_EQ(t.pGetType(4)->m_nGap, 90);
       EXPECT_EQ(t.pGetType(8)->m_nDot, 25);
     }},
    {"line types 466", 466,
     [] {
       auto* p = new CRLineTypeAr;
       p->nFindOrAdd(3, 11, 12, 13);
       return p;
     },
     [] { return new CRLineTypeAr; },
     [](CObject& o) {
       auto& t = As<CRLineTypeAr>(o);
       // One type was added and one must come back; the nine defaults of the older version must
       // not be mixed in.
       ASSERT_EQ(t.GetSize(), 1);
       EXPECT_EQ(t.pGetType(0)->m_nKind, 3);
       EXPECT_EQ(t.pGetType(0)->m_nDot, 13);
     }},
};

// GoogleTest finds this through the namespace of StoredCase and prints the row's name for the
// parameter instead of its raw bytes, so it must stay in the same namespace.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredFormTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredFormTest, ReadsBackWhatTheVersionHolds) {
  const StoredCase& c = GetParam();
  const std::unique_ptr<CObject> written(c.make());
  const auto bytes = StoreAt(c.nVersion, [&](CArchive& ar) {
    written->Serialize(ar);
    // The marker follows the record directly. If Serialize reads fewer or more bytes than it
    // wrote, the next read starts at the wrong place and the marker does not match, even when the
    // fields themselves look right. It is written as an int and must be read as one.
    ar << 0x5EED;
  });
  const std::unique_ptr<CObject> read(c.makeEmpty());
  LoadAt(c.nVersion, bytes, [&](CArchive& ar) {
    read->Serialize(ar);
    int nSentinel = 0;
    ar >> nSentinel;
    EXPECT_EQ(nSentinel, 0x5EED) << "the record reads back in step";
  });
  c.expect(*read);
}

INSTANTIATE_TEST_SUITE_P(Annotation, StoredFormTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StoredCase>& info) {
                           std::string s;
                           for (char ch : info.param.name) s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return s;
                         });

TEST(LineListTest, HoldsItsLinesWithoutClassInformation) {
  CRLineAr lines;
  lines.Add(pLine());
  lines.Add(pLine());
  const auto bytes = StoreAt(200, [&](CArchive& ar) { lines.Serialize(ar); });
  CRLineAr read;
  LoadAt(200, bytes, [&](CArchive& ar) { read.Serialize(ar); });
  ASSERT_EQ(read.GetSize(), 2);
  // Checking the second line also shows that the first was read to its exact end. Version 200
  // already holds the layer, 7, but no own colour.
  ExpectLine(*read.pGetLine(1), 4, 5, 7, false);
  for (CObject* p : lines) delete p;
  for (CObject* p : read) delete p;

  CRLineAr empty;
  // An empty list takes two bytes, the size of its count, with nothing after it.
  EXPECT_EQ(StoreAt(200, [&](CArchive& ar) { empty.Serialize(ar); }).size(), 2u) << "only the count";
}

// A line list cut short in a damaged file: the read fails and leaves the list
// as it was, without lines of its own making (the list does not own them, and
// the archive may drop a list whose reading failed).
TEST(LineListTest, AListCutShortLeavesNoLinesBehind) {
  CRLineAr lines;
  lines.Add(pLine());
  lines.Add(pLine());
  auto bytes = StoreAt(200, [&](CArchive& ar) { lines.Serialize(ar); });
  for (CObject* p : lines) delete p;
  // The count at the front still says two, so the reader goes on to the second line and runs out
  // of bytes inside it.
  bytes.resize(bytes.size() - 3);  // the second line loses its end
  CRLineAr read;
  EXPECT_THROW(LoadAt(200, bytes, [&](CArchive& ar) { read.Serialize(ar); }), CArchiveException);
  // The first line was complete in the bytes, but it must not stay in the list either: a failed
  // read adds nothing.
  EXPECT_EQ(read.GetSize(), 0);
  // With the list empty this loop does nothing; it frees the lines if the expectation above has
  // failed.
  for (CObject* p : read) delete p;
}

}  // namespace stored_forms_test
