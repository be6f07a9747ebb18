// The DXF picture reader: hand-written drawings for each reading rule, the
// drawings ezdxf writes (tests/services/fixtures, made by make_dxf_fixtures.py),
// fitting and drawing into a recording device, and hostile files refused.
#include "services/dxf/dxf_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_dxf.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"
#include "support/fuzz_corpus.h"

namespace {

const std::string kFixtures = std::string(TEGVALD_SOURCE_DIR) + "/tests/services/fixtures/";

// A DXF text from its pairs, one "code\nvalue\n" each.
std::string Dxf(const std::vector<std::pair<int, std::string>>& pairs) {
  std::string text;
  for (const auto& [code, value] : pairs) text += std::to_string(code) + "\n" + value + "\n";
  return text;
}

std::string Entities(const std::vector<std::pair<int, std::string>>& pairs) {
  std::vector<std::pair<int, std::string>> all{{0, "SECTION"}, {2, "ENTITIES"}};
  all.insert(all.end(), pairs.begin(), pairs.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return Dxf(all);
}

const std::vector<std::pair<int, std::string>> kLine{{0, "LINE"}, {8, "0"},    {10, "0"},  {20, "0"},
                                                     {30, "0"},   {11, "100"}, {21, "50"}, {31, "0"}};

// The drawn segments, as device points from and to.
std::vector<std::pair<CPoint, CPoint>> Segments(const CRDxfObj& picture) {
  CRecordingDC dc;
  CGViewTransform vt;
  picture.vDraw(dc, vt, 2);
  std::vector<std::pair<CPoint, CPoint>> segments;
  for (const CDCRecord& r : dc.RecordsOf(CDCRecord::kLine)) segments.emplace_back(r.m_points.at(0), r.m_points.at(1));
  return segments;
}

TEST(DxfPicture, OneLineFitsWithTheHeightOrWidthThatDecides) {
  CRDxfObj picture;
  ASSERT_TRUE(picture.bReadText(Entities(kLine)));
  ASSERT_EQ(1, picture.nGetEntityCount());
  // 200 x 100 device units: w 100, h 50; 50 x 2 is not above 100, so the width decides.
  picture.vFitInto(0, 100, 200, 0);
  EXPECT_DOUBLE_EQ(2.0, picture.m_dScale);
  EXPECT_DOUBLE_EQ(50.0, picture.m_pntModelCentre.x);
  EXPECT_DOUBLE_EQ(25.0, picture.m_pntModelCentre.y);
  EXPECT_EQ(100, picture.m_nDevCentreX);
  EXPECT_EQ(50, picture.m_nDevCentreY);
  const auto segments = Segments(picture);
  ASSERT_EQ(1u, segments.size());
  EXPECT_EQ(CPoint(0, 0), segments[0].first);
  EXPECT_EQ(CPoint(200, 100), segments[0].second);
  // A tall rectangle: 100 wide, 400 high; 50 x 0.25 is not above 100, width decides, scale 1.
  picture.vFitInto(0, 400, 100, 0);
  EXPECT_DOUBLE_EQ(1.0, picture.m_dScale);
  // A flat one: 400 wide, 20 high; 50 x 20 is above 100, the height decides: 20 / 50.
  picture.vFitInto(0, 20, 400, 0);
  EXPECT_DOUBLE_EQ(0.4, picture.m_dScale);
}

TEST(DxfPicture, HeaderBoxAroundTheEntitiesFitsTheEntities) {
  const std::string header = Dxf({{0, "SECTION"},
                                  {2, "HEADER"},
                                  {9, "$EXTMIN"},
                                  {10, "-1000"},
                                  {20, "-1000"},
                                  {9, "$EXTMAX"},
                                  {10, "1000"},
                                  {20, "1000"},
                                  {0, "ENDSEC"}});
  CRDxfObj picture;
  ASSERT_TRUE(picture.bReadText(header + Entities(kLine)));
  EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.left);
  EXPECT_DOUBLE_EQ(100.0, picture.m_rcExtents.right);
  EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.bottom);
  EXPECT_DOUBLE_EQ(50.0, picture.m_rcExtents.top);
  // The box writers use for "not set" (minimum 1e+20, maximum -1e+20) is not
  // taken, or the line would shrink to a dot in a box of 2e+20.
  const std::string unset = Dxf({{0, "SECTION"},
                                 {2, "HEADER"},
                                 {9, "$EXTMIN"},
                                 {10, "1e+20"},
                                 {20, "1e+20"},
                                 {9, "$EXTMAX"},
                                 {10, "-1e+20"},
                                 {20, "-1e+20"},
                                 {0, "ENDSEC"}});
  ASSERT_TRUE(picture.bReadText(unset + Entities(kLine)));
  EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.left);
  EXPECT_DOUBLE_EQ(100.0, picture.m_rcExtents.right);
  // A header after the entities still leaves every point inside the extents.
  const std::string late = Dxf({{0, "SECTION"},
                                {2, "HEADER"},
                                {9, "$EXTMIN"},
                                {10, "40"},
                                {20, "20"},
                                {9, "$EXTMAX"},
                                {10, "60"},
                                {20, "30"},
                                {0, "ENDSEC"}});
  ASSERT_TRUE(picture.bReadText(Entities(kLine) + late));
  EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.left);
  EXPECT_DOUBLE_EQ(100.0, picture.m_rcExtents.right);
  EXPECT_DOUBLE_EQ(50.0, picture.m_rcExtents.top);
}

TEST(DxfPicture, PolylinesDrawOpenAndOnlyWhenFinished) {
  const std::vector<std::pair<int, std::string>> poly{
      {0, "POLYLINE"}, {8, "0"},   {66, "1"},     {10, "0"},     {20, "0"}, {0, "VERTEX"},
      {10, "0"},       {20, "0"},  {0, "VERTEX"}, {10, "10"},    {20, "0"}, {42, "1"},
      {0, "VERTEX"},   {10, "10"}, {20, "10"},    {0, "SEQEND"}, {8, "0"}};
  CRDxfObj picture;
  ASSERT_TRUE(picture.bReadText(Entities(poly)));
  ASSERT_EQ(1, picture.nGetEntityCount());
  picture.vFitInto(0, 100, 100, 0);
  const auto segments = Segments(picture);
  ASSERT_EQ(2u, segments.size());  // the last vertex is not joined to the first
  EXPECT_EQ(CPoint(0, 0), segments[0].first);
  EXPECT_EQ(CPoint(100, 0), segments[0].second);
  EXPECT_EQ(CPoint(100, 100), segments[1].second);
  // Left open at the end of the file: dropped; the line before it stays.
  std::string open = Dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  open += Dxf(kLine) + Dxf({{0, "POLYLINE"}, {0, "VERTEX"}, {10, "1"}, {20, "1"}, {0, "VERTEX"}, {10, "2"}});
  ASSERT_TRUE(picture.bReadText(open));
  ASSERT_EQ(1, picture.nGetEntityCount());
  EXPECT_NE(nullptr, dynamic_cast<const CRDxfLine*>(picture.pGetEntity(0)));
}

TEST(DxfPicture, WhatIsNotALineOrPolylineDrawsNothing) {
  struct Case {
    const char* pszName;
    std::string text;
  };
  const Case cases[] = {
      {"insert", Entities({{0, "INSERT"}, {2, "B"}, {10, "5"}, {20, "5"}})},
      {"trailing blank", Entities({{0, "LINE "}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}})},
      {"lower case", Entities({{0, "line"}, {10, "0"}, {20, "0"}, {11, "5"}, {21, "5"}})},
      {"block contents", Dxf({{0, "SECTION"},
                              {2, "BLOCKS"},
                              {0, "BLOCK"},
                              {0, "LINE"},
                              {10, "1"},
                              {11, "9"},
                              {0, "ENDBLK"},
                              {0, "ENDSEC"}})},
      {"not DXF", "Hello\nworld\n\x01\x02\x03"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRDxfObj picture;
    EXPECT_TRUE(picture.bReadText(c.text));
    EXPECT_EQ(0, picture.nGetEntityCount());
    picture.vFitInto(0, 100, 100, 0);
    EXPECT_TRUE(Segments(picture).empty());
  }
  CRDxfObj missing;
  EXPECT_FALSE(missing.bReadFile(kFixtures + "no-such-file.dxf"));
  EXPECT_EQ(0, missing.nGetEntityCount());
  EXPECT_FALSE(missing.sGetError().IsEmpty());
}

TEST(DxfPicture, CarriageReturnsAndTruncationKeepWhatWasComplete) {
  std::string text = Entities(kLine);
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  CRDxfObj picture;
  ASSERT_TRUE(picture.bReadText(crlf));
  EXPECT_EQ(1, picture.nGetEntityCount());
  EXPECT_DOUBLE_EQ(100.0, picture.m_rcExtents.right);
  // Cut inside the second line: the first stays, the second is lost.
  const std::string twice = Dxf({{0, "SECTION"}, {2, "ENTITIES"}}) + Dxf(kLine) + Dxf(kLine);
  ASSERT_TRUE(picture.bReadText(twice.substr(0, twice.size() - 10)));
  EXPECT_EQ(1, picture.nGetEntityCount());
  // A value line far longer than 255 characters is read whole, so the pairs
  // after it keep their pairing.
  ASSERT_TRUE(picture.bReadText(Entities({{0, "TEXT"}, {1, std::string(5000, 'x')}, {0, "LINE"}, {11, "4"}})));
  EXPECT_EQ(1, picture.nGetEntityCount());
}

TEST(DxfPicture, DegenerateExtentsAndRectanglesDrawOnTheCentre) {
  CRDxfObj picture;
  ASSERT_TRUE(picture.bReadText(Entities({{0, "LINE"}, {10, "5"}, {20, "5"}, {11, "5"}, {21, "5"}})));
  picture.vFitInto(0, 100, 200, 0);
  EXPECT_DOUBLE_EQ(0.0, picture.m_dScale);
  auto segments = Segments(picture);
  ASSERT_EQ(1u, segments.size());
  EXPECT_EQ(CPoint(100, 50), segments[0].first);
  // A horizontal line into a rectangle without height.
  ASSERT_TRUE(picture.bReadText(Entities({{0, "LINE"}, {11, "10"}})));
  picture.vFitInto(0, 0, 200, 0);
  EXPECT_DOUBLE_EQ(0.0, picture.m_dScale);
  // A vertical line: the height decides.
  ASSERT_TRUE(picture.bReadText(Entities({{0, "LINE"}, {21, "10"}})));
  picture.vFitInto(0, 100, 200, 0);
  EXPECT_DOUBLE_EQ(10.0, picture.m_dScale);
  // Nothing read: nothing drawn, no scale.
  ASSERT_TRUE(picture.bReadText(""));
  picture.vFitInto(0, 100, 200, 0);
  EXPECT_DOUBLE_EQ(0.0, picture.m_dScale);
}

TEST(DxfPicture, HostileDrawingsAreRefusedWithAReason) {
  std::string many = Dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}});
  for (size_t i = 0; i <= kMaxDxfPoints; ++i) many += "0\nVERTEX\n";
  // Polylines without vertices draw nothing, but each would be kept.
  std::string empty = Dxf({{0, "SECTION"}, {2, "ENTITIES"}});
  for (size_t i = 0; i <= kMaxDxfPoints; ++i) empty += "0\nPOLYLINE\n0\nSEQEND\n";
  struct Case {
    const char* pszName;
    std::string text;
    const char* pszReason;
  };
  const Case cases[] = {
      {"nan", Entities({{0, "LINE"}, {10, "nan"}}), "not finite"},
      {"infinity", Entities({{0, "LINE"}, {21, "-inf"}}), "not finite"},
      {"overflow", Entities({{0, "POLYLINE"}, {0, "VERTEX"}, {10, "1e400"}, {0, "SEQEND"}}), "out of range"},
      {"far away", Entities({{0, "LINE"}, {11, "2e12"}}), "out of range"},
      {"header nan", Dxf({{0, "SECTION"}, {2, "HEADER"}, {9, "$EXTMAX"}, {10, "NaN"}, {20, "0"}}), "not finite"},
      {"too many points", many, "more than"},
      {"too many empty polylines", empty, "more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRDxfObj picture;
    EXPECT_FALSE(picture.bReadText(Entities(kLine) + c.text));
    EXPECT_EQ(0, picture.nGetEntityCount());
    EXPECT_NE(-1, picture.sGetError().Find(c.pszReason)) << picture.sGetError().c_str();
  }
}

// ezdxf's R12 and R2013 files: four frame lines on a layer, a polyline with a
// bulge (drawn with straight segments), a 3-D line; the lightweight polyline,
// arc, circle, texts and block references are passed over.
TEST(DxfPicture, DrawingsWrittenByEzdxf) {
  for (const char* pszFile : {"logo_r12.dxf", "logo_r2013.dxf"}) {
    SCOPED_TRACE(pszFile);
    CRDxfObj picture;
    ASSERT_TRUE(picture.bReadFile(kFixtures + pszFile)) << picture.sGetError().c_str();
    ASSERT_EQ(6, picture.nGetEntityCount());
    const auto* pPoly = dynamic_cast<const CRPolyLine*>(picture.pGetEntity(4));
    ASSERT_NE(nullptr, pPoly);
    EXPECT_EQ(4, pPoly->m_arPoints.GetSize());
    EXPECT_DOUBLE_EQ(60.0, pPoly->m_arPoints[1].x);
    const auto* pLine3D = dynamic_cast<const CRDxfLine*>(picture.pGetEntity(5));
    ASSERT_NE(nullptr, pLine3D);
    EXPECT_DOUBLE_EQ(7.0, pLine3D->m_pntEnd.z);
    EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.left);
    EXPECT_DOUBLE_EQ(200.0, picture.m_rcExtents.right);
    EXPECT_DOUBLE_EQ(0.0, picture.m_rcExtents.bottom);
    EXPECT_DOUBLE_EQ(100.0, picture.m_rcExtents.top);
    // Into a 400 x 200 rectangle at (1000, 500): scale 2, the frame on its border.
    picture.vFitInto(1000, 700, 1400, 500);
    const auto segments = Segments(picture);
    ASSERT_EQ(8u, segments.size());  // 4 frame lines, 3 polyline segments, the 3-D line
    EXPECT_EQ(CPoint(1000, 500), segments[0].first);
    EXPECT_EQ(CPoint(1400, 500), segments[0].second);
    EXPECT_EQ(CPoint(1400, 700), segments[1].second);
    EXPECT_EQ(CPoint(1040, 540), segments[4].first);  // the polyline's first vertex (20, 20)
  }
  // Blocks nested 200 deep, each inserting the one before: only the model's own line.
  CRDxfObj deep;
  ASSERT_TRUE(deep.bReadFile(kFixtures + "deep_blocks.dxf"));
  ASSERT_EQ(1, deep.nGetEntityCount());
  EXPECT_DOUBLE_EQ(10.0, deep.m_rcExtents.right);
  EXPECT_DOUBLE_EQ(5.0, deep.m_rcExtents.top);
}

TEST(DxfPicture, FuzzCorpusReadsOrIsRefused) { vReplayFuzzCorpus("dxf", &nFuzzDxf); }

}  // namespace
