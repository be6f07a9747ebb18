// Every field gate of the annotation objects at its edge: each object is
// written and read at the version before the gate, at the gate and after it,
// and the field is there exactly from the gate on. A gate moved by one either
// way misreads every later byte of files of that version.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "annotation/arc.h"
#include "annotation/line.h"
#include "annotation/mline.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "model/version_gates.h"
#include "support/archive_io.h"

namespace gate_edges_test {

// A table drives one test: each row names a gate, makes an object and tells how to recognise the
// gated field after reading. The test stores the object at three versions, loads the bytes into a
// new object of the same run-time class and compares the row's answer with the version. The maker
// functions below set several fields at once, so that one object can serve several rows; changing
// a value in a maker means changing the rows that look for it.
struct Gate {
  const char* pszName;
  int nGate;                             // first version that stores the field
  std::function<CObject*()> make;        // an object whose field differs from what a reader assumes without it
  std::function<bool(CObject&)> stored;  // whether the read object has the written field
};

// The cast to a reference throws std::bad_cast when the class is wrong, so a row whose two
// functions do not match fails instead of reading a foreign object.
template <class T>
T& As(CObject& o) {
  return dynamic_cast<T&>(o);
}

CRText* pText() {
  auto* p = new CRText;
  p->m_sText = "First";
  p->m_pntPos = CGPoint(100, 200, 0);
  p->m_dHeight = 300;
  p->m_dAngle = 30;
  p->m_nVAlign = 8;
  // A height in model units is needed by two rows: a reader before 235 takes the height to be on
  // paper, and the change at 240 concerns model-unit heights only.
  p->m_bHeightOnPaper = 0;
  p->m_sFont = "Courier";
  p->vSetLayer(2);
  p->m_PrintColor.vSetOwnColor(true);
  return p;
}

CRLine* pLine() {
  auto* p = new CRLine;
  p->vSetPnts(CGPoint(1, 2, 3), CGPoint(4, 5, 6));
  p->m_nLineType = 4;
  // Must differ from the layer a new line has, or the row would find it below the gate as well.
  // The same holds for the layers of the other makers.
  p->vSetLayer(7);
  p->m_PrintColor.vSetOwnColor(true);
  return p;
}

CRCircle* pCircle() {
  auto* p = new CRCircle(CGPoint(5, 6), 7);
  // Filled, because a circle read without the flag has to come out unfilled for its row to hold at
  // 236.
  p->m_bFilled = TRUE;
  p->m_nLineType = 2;
  p->m_PrintColor.vSetOwnColor(true);
  return p;
}

CRArc* pArc() {
  auto* p = new CRArc(CGPoint(0, 0), CGPoint(10, 0), -5);
  p->vSetLayer(6);
  p->m_PrintColor.vSetOwnColor(true);
  return p;
}

CRRectangle* pRectangle() {
  auto* p = new CRRectangle(CGPoint(0, 0), CGPoint(100, -50));
  p->vSetLayer(4);
  p->m_PrintColor.vSetOwnColor(true);
  return p;
}

CRImageRect* pImage() {
  auto* p = new CRImageRect;
  // The size alone is set, since the row looks at nothing else.
  p->m_pntSize = CGPoint(20, 10);
  return p;
}

CRMLine* pMLine() {
  auto* p = new CRMLine;
  p->m_Scale = CRScaleRatio(1, 2);
  p->m_sText = "L=#";
  p->vSetLayer(8);
  return p;
}

CRPolygon* pPolygon() {
  auto* p = new CRPolygon;
  p->m_aVertices.Add(CGPoint(0, 0));
  p->m_aVertices.Add(CGPoint(10, 0));
  p->m_aVertices.Add(CGPoint(0, 10));
  // Any value will do that a new polygon does not have: at 452 the read object must show a spacing
  // other than 55.
  p->m_dSpacing = 55;
  return p;
}

// The rows do not depend on each other, and several may share a gate. A condition has to be false
// for a newly made object, otherwise the version before the gate fails.
const Gate kGates[] = {
    {"line type", 123, [] { return pLine(); }, [](CObject& o) { return As<CRLine>(o).m_nLineType == 4; }},
    {"line layer", kVerObjectLayer, [] { return pLine(); }, [](CObject& o) { return As<CRLine>(o).nGetLayer() == 7; }},
    {"line print colour", kVerPrintColour, [] { return pLine(); },
     [](CObject& o) { return As<CRLine>(o).m_PrintColor.bGetOwnColor(); }},
    // A text of 120 or older stores nothing at all.
    {"text stored", 121, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).m_sText == "First"; }},
    {"text angle", 127, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).m_dAngle == 30; }},
    {"text layer", kVerObjectLayer, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).nGetLayer() == 2; }},
    {"text font", 232, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).m_sFont == "Courier"; }},
    {"text vertical alignment", 234, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).m_nVAlign == 8; }},
    // Without the flag a text's height was on paper.
    {"text height on paper", 235, [] { return pText(); },
     [](CObject& o) { return As<CRText>(o).m_bHeightOnPaper == 0; }},
    // Before it a model-unit height was the font cell, 1.5 times the character.
    {"text character height", 240, [] { return pText(); }, [](CObject& o) { return As<CRText>(o).m_dHeight == 300; }},
    {"text print colour", kVerPrintColour, [] { return pText(); },
     [](CObject& o) { return As<CRText>(o).m_PrintColor.bGetOwnColor(); }},
    {"circle fill", 237, [] { return pCircle(); }, [](CObject& o) { return As<CRCircle>(o).m_bFilled != 0; }},
    {"circle line type", 238, [] { return pCircle(); }, [](CObject& o) { return As<CRCircle>(o).m_nLineType == 2; }},
    {"circle print colour", kVerPrintColour, [] { return pCircle(); },
     [](CObject& o) { return As<CRCircle>(o).m_PrintColor.bGetOwnColor(); }},
    {"arc layer", 248, [] { return pArc(); }, [](CObject& o) { return As<CRArc>(o).nGetLayer() == 6; }},
    {"arc print colour", kVerPrintColour, [] { return pArc(); },
     [](CObject& o) { return As<CRArc>(o).m_PrintColor.bGetOwnColor(); }},
    {"rectangle layer", 249, [] { return pRectangle(); },
     [](CObject& o) { return As<CRRectangle>(o).nGetLayer() == 4; }},
    {"rectangle print colour", kVerPrintColour, [] { return pRectangle(); },
     [](CObject& o) { return As<CRRectangle>(o).m_PrintColor.bGetOwnColor(); }},
    {"image rectangle data", 364, [] { return pImage(); },
     [](CObject& o) { return As<CRImageRect>(o).m_pntSize.bEqual(CGPoint(20, 10)); }},
    {"dimension line layer", kVerObjectLayer, [] { return pMLine(); },
     [](CObject& o) { return As<CRMLine>(o).nGetLayer() == 8; }},
    {"dimension line scale", 267, [] { return pMLine(); },
     [](CObject& o) { return As<CRMLine>(o).m_Scale == CRScaleRatio(1, 2); }},
    {"dimension line text", 443, [] { return pMLine(); }, [](CObject& o) { return As<CRMLine>(o).m_sText == "L=#"; }},
    {"polygon hatch spacing", 453, [] { return pPolygon(); },
     [](CObject& o) { return As<CRPolygon>(o).m_dSpacing == 55; }},
};

TEST(AnnotationGateEdges, FieldsAppearExactlyAtTheirVersion) {
  for (const Gate& g : kGates) {
    // For the line type, gate 123, this gives 122, where the 4 must be lost, and 123 and 124,
    // where it must be kept.
    for (const int v : {g.nGate - 1, g.nGate, g.nGate + 1}) {
      SCOPED_TRACE(testing::Message() << g.pszName << " at " << v);
      const std::unique_ptr<CObject> written(g.make());
      const auto bytes = StoreAt(static_cast<short>(v), [&](CArchive& ar) {
        written->Serialize(ar);
        // Written straight after the object: if the reader takes a byte too many or too few, this
        // number no longer comes out right, even when the field itself looks correct.
        ar << 0x5EED;
      });
      // A new object rather than the written one, so a field that was not read shows what the
      // constructor or the reader put there.
      const std::unique_ptr<CObject> read(written->GetRuntimeClass()->CreateObject());
      ASSERT_NE(read, nullptr);
      LoadAt(static_cast<short>(v), bytes, [&](CArchive& ar) {
        read->Serialize(ar);
        int nSentinel = 0;
        ar >> nSentinel;
        EXPECT_EQ(nSentinel, 0x5EED) << "the record reads back in step";
      });
      // Checks both directions: the field is missing below the gate and present from it on.
      EXPECT_EQ(g.stored(*read), v >= g.nGate);
    }
  }
}

}  // namespace gate_edges_test
