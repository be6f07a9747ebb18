// Stored references and value lists at the edges of their limits: the wall
// reference's third selector appears exactly with file version 152, a stored
// wall position is valid up to the last wall and refused at the wall count,
// and a list of reals whose count cannot fit the bytes left is refused before
// any value is read. Each fixture is written byte by byte.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/meas_obj.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "support/archive_io.h"
#include "walls/wall.h"

namespace {

std::vector<BYTE> Shorts(std::initializer_list<int> values) {
  std::vector<BYTE> bytes;
  for (int v : values) {
    bytes.push_back(static_cast<BYTE>(v & 0xFF));
    bytes.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
  }
  return bytes;
}

class ReferenceEdges : public ::testing::Test {
 protected:
  ReferenceEdges() {
    for (int i = 0; i < 3; ++i) {
      auto* pWall = new CRWall;
      pWall->vSetDoc(&m_doc);
      m_doc.pGetWallAr()->Add(pWall);
    }
  }
  CRWall* Wall(int i) { return static_cast<CRWall*>(m_doc.pGetWallAr()->GetAt(i)); }
  std::unique_ptr<CRIDWall> Read(short nVersion, const std::vector<BYTE>& bytes) {
    auto p = std::make_unique<CRIDWall>();
    LoadWith(m_doc, nVersion, bytes, [&](CArchive& ar) {
      p->Serialize(ar);
      EXPECT_EQ(ar.GetRemaining(), 0u) << "the whole reference is read";
    });
    return p;
  }

  CVogDoc m_doc;
};

// Side, corner, wall position, and from 152 on the layer.
TEST_F(ReferenceEdges, WallReferenceLayerAppearsWithVersion152) {
  struct Case {
    short nVersion;
    std::vector<BYTE> bytes;
    short nLayer;
  };
  const Case cases[] = {
      {151, Shorts({1, 2, 1}), 0},       // derived from the corner
      {151, Shorts({1, 0, 1}), -1},      // derived
      {152, Shorts({1, 2, 1, 1}), 1},    // stored
      {152, Shorts({1, 0, 1, 1}), 1},    // stored, whatever the corner says
      {153, Shorts({1, 2, 1, -1}), -1},  // stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nVersion);
    const auto p = Read(c.nVersion, c.bytes);
    EXPECT_EQ(p->m_nLayer, c.nLayer);
    EXPECT_EQ(p->pGetObj(), Wall(1));
  }
  // Written for each version, the layer goes with it from 152 on.
  for (const short nVersion : {short(151), short(152)}) {
    SCOPED_TRACE(nVersion);
    CRIDWall ref(Wall(2), 1, 0, 1);
    const auto bytes = StoreWith(m_doc, nVersion, [&](CArchive& ar) { ref.Serialize(ar); });
    EXPECT_EQ(bytes, nVersion >= 152 ? Shorts({1, 0, 2, 1}) : Shorts({1, 0, 2}));
  }
}

// Three walls: positions 0 to 2 bind, 3 (the count) is refused as outside,
// and the message names the position and the valid range.
TEST_F(ReferenceEdges, StoredWallPositionUpToTheLastWall) {
  for (int nPos = 0; nPos < 3; ++nPos) EXPECT_EQ(Read(466, Shorts({0, 5, nPos, -1}))->pGetObj(), Wall(nPos));
  for (const int nPos : {3, 4, 0xFFFE}) {
    SCOPED_TRACE(nPos);
    try {
      Read(466, Shorts({0, 5, nPos, -1}));
      ADD_FAILURE() << "read";
    } catch (const CInvalidArgException& e) {
      const std::string want = "stored position " + std::to_string(nPos) + " outside 0..2";
      EXPECT_EQ(std::string(e.what()), want);
    }
  }
  EXPECT_EQ(Read(466, Shorts({0, 5, 0xFFFF, -1}))->pGetObj(), nullptr) << "no position: unbound";
}

// A list of reals: a 16-bit count, then the values. A count that needs more
// bytes than are left is refused before a value is read, so the list stays
// empty; a count that uses the bytes exactly reads.
TEST(RealListEdges, CountCheckedAgainstTheBytesLeft) {
  const auto Values = [](int nCount, std::initializer_list<double> values) {
    std::vector<BYTE> bytes = Shorts({nCount});
    for (double d : values) {
      BYTE b[8];
      std::memcpy(b, &d, 8);
      bytes.insert(bytes.end(), b, b + 8);
    }
    return bytes;
  };
  struct Case {
    const char* pszName;
    std::vector<BYTE> bytes;
    bool bRead;
  };
  const Case cases[] = {
      {"count 2, two values", Values(2, {1.5, -2.25}), true},           {"count 0", Values(0, {}), true},
      {"count 3, two values", Values(3, {1.5, -2.25}), false},          {"count 1, no value", Values(1, {}), false},
      {"count 65535, two values", Values(0xFFFF, {1.5, -2.25}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CRDoubleAr list;
    list.Add(9.0);
    try {
      LoadAt(466, c.bytes, [&](CArchive& ar) { list.Serialize(ar); });
      EXPECT_TRUE(c.bRead);
      const int nCount = static_cast<int>(c.bytes.size() - 2) / 8;
      ASSERT_EQ(list.GetSize(), nCount);
      if (nCount == 2) {
        EXPECT_EQ(list[0], 1.5);
        EXPECT_EQ(list[1], -2.25);
      }
    } catch (const CArchiveException& e) {
      EXPECT_FALSE(c.bRead);
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      EXPECT_NE(std::string(e.what()).find("cannot fit"), std::string::npos) << e.what();
      EXPECT_EQ(list.GetSize(), 0) << "nothing read before the count was refused";
    }
  }
}

}  // namespace
