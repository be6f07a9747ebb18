// Two projects open at once: walls and annotations of one project work on
// their own project whichever project is the current one. Each case builds
// its objects in project A and acts on them, once while A is current and once
// while another project B is; A's result must be the same both times, and B
// must be left as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "annotation/arc.h"
#include "annotation/group.h"
#include "annotation/groupmark.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/roof_section.h"
#include "annotation_support.h"
#include "document/vogdoc.h"
#include "model/obarray.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using annotest::CDrawPass;
using annotest::MacroOf;

// A wall of project A between two points, added to it, of the project's
// second wall type (the first is a decoy).
CRWall* pAddWall(CVogDoc& doc, const CGPoint& a, const CGPoint& b) {
  CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
  if (pTypes->GetSize() == 0) {
    pTypes->Add(new CRWallType("T100", 100.0, 45.0, 10.0, CRWallType::kInner));
    pTypes->Add(new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter));
  }
  auto* w = new CRWall;
  w->vSetWallType(pTypes->pGetAt(1));
  w->vSetEnd(0, a);
  w->vSetEnd(1, b);
  w->nRef = 1;
  w->nDir = 1;
  for (int e = 0; e < 2; ++e) w->vSetHeight(e, 1, 2500.0);
  w->vAdd(&doc);
  return w;
}

// What a case could have changed in a project.
std::string State(CVogDoc& doc) {
  return "walls " + std::to_string(doc.pGetWallAr()->GetSize()) + ", wall types " +
         std::to_string(doc.pGetWallTypeAr()->GetSize()) + ", drawing lists " +
         std::to_string(doc.m_DrawObjs.GetCount()) + "/" + std::to_string(doc.m_DrawObjs2.GetCount()) +
         ", dimension lines " + std::to_string(doc.pGetMLineAr()->GetSize()) + ", selected " +
         std::to_string(doc.m_pSelection ? doc.m_pSelection->GetSize() : -1) + ", line types " +
         std::to_string(doc.pGetLineTypeAr()->GetSize()) + ", DXF layer '" + doc.m_sDxfLayer.str() + "'";
}

struct Case {
  const char* pszWhat;
  // Builds the objects in A, acts on them and describes A's result.
  std::function<std::string(CVogDoc& a)> act;
  std::string expected;
};

const Case kCases[] = {
    {"a wall's type index is its place among its project's types",
     [](CVogDoc& a) {
       return std::to_string(pAddWall(a, {0, 0}, {4000, 0})->nGetWallTypeIndex());
     },
     "1"},
    {"a wall at the end of a move links its free end to its project's walls",
     [](CVogDoc& a) {
       CRWall* pFirst = pAddWall(a, {0, 0}, {1000, 0});
       CRWall* pMoved = pAddWall(a, {1000, 0}, {2000, 0});
       pMoved->vBeginMove();
       pMoved->vEndMove();
       return std::string(pMoved->bIsLinked(0) && pMoved->pGetLink(0) == pFirst ? "linked" : "free");
     },
     "linked"},
    {"walls and lines picked in a rectangle join their project's point selection",
     [](CVogDoc& a) {
       a.vSetSelection(new CRSelPntAr);
       CRWall* pWall = pAddWall(a, {0, 0}, {1000, 0});
       auto* pLine = new CRLine(CGPoint(0, 500), CGPoint(1000, 500));
       pLine->vAdd(&a);
       const CGRect all(-100, 600, 1100, -100);
       pWall->vSelectPntsInRect(all);
       pLine->vSelectPntsInRect(all);
       std::string s = std::to_string(a.m_pSelection->GetSize()) + " points:";
       for (int i = 0; i < a.m_pSelection->GetSize(); ++i)
         s += a.m_pSelection->pGetItem(i) == pWall ? " wall" : a.m_pSelection->pGetItem(i) == pLine ? " line" : " ?";
       return s;
     },
     "4 points: wall wall line line"},
    {"a dimension line writes its lengths in its project's unit",
     [](CVogDoc& a) {
       a.m_nDisplayFactor = 1;  // metres
       auto* pLeft = new CRLine(CGPoint(0, 0), CGPoint(0, -100));
       auto* pRight = new CRLine(CGPoint(1234.4, 0), CGPoint(1234.4, -100));
       pLeft->vAdd(&a);
       pRight->vAdd(&a);
       auto* pDim = new CRMLine;
       pDim->m_nDirection = 2;
       pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(pLeft, 1)));
       pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(pRight, 1)));
       pDim->vPlaceAt(CGPoint(0, 1000));
       pDim->vAdd(&a);
       CDrawPass pass;
       pDim->vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
       std::string s;
       for (const std::string& t : pass.Texts()) s += t + ";";
       return s;
     },
     "1.234;"},
    {"a circle's macro writes the line type of its project's table",
     [](CVogDoc& a) {
       auto* pCircle = new CRCircle(CGPoint(0, 0), 500);
       pCircle->m_nLineType = static_cast<short>(a.pGetLineTypeAr()->nFindOrAdd(2, 30, 10, 5));
       pCircle->vAdd(&a);
       const std::string s = MacroOf(*pCircle);
       return s.substr(0, s.find('\n'));
     },
     "LineType 2, 1, 30.00, 10.00, 5.00"},
    {"a group dissolved gives its members back to its project",
     [](CVogDoc& a) {
       auto* pGroup = new CRGroupObject;
       pGroup->vAdd(&a);
       auto* pMember = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
       pGroup->vTakeMember(pMember);
       pGroup->vDissolve(&a);
       const bool bBack = a.m_DrawObjs2.GetCount() == 1 && a.m_DrawObjs2.GetHead() == pMember;
       return std::string(bBack ? "member back, group gone" : "member lost");
     },
     "member back, group gone"},
};

TEST(TwoProjects, ObjectsOfOneProjectWorkOnItWhileAnotherIsCurrent) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pszWhat);
    std::string sAlone;
    {
      CVogDoc a;
      const CRCurrentDocScope scope(&a);
      sAlone = c.act(a);
    }
    EXPECT_EQ(sAlone, c.expected) << "with its own project current";

    CVogDoc b;
    b.vSetSelection(new CRSelPntAr);
    const std::string sBefore = State(b);
    CVogDoc a;
    std::string sBeside;
    {
      const CRCurrentDocScope scope(&b);
      sBeside = c.act(a);
    }
    EXPECT_EQ(sBeside, sAlone) << "with another project current";
    EXPECT_EQ(State(b), sBefore) << "the current project is left alone";
  }
}

// What a command, a macro or a reader makes for a project takes that project's
// defaults and knows the project before it is added, whichever project is
// current; made for no project it takes the neutral values.
TEST(TwoProjects, ObjectsMadeForAProjectTakeItsDefaults) {
  CVogDoc a;
  a.vSetCommonShort(21, 3);    // line type
  a.vSetCommonShort(22, 4);    // thickness
  a.vSetCommonDouble(5, 3.5);  // dimension text height
  a.vSetCommonDouble(6, 4.5);  // dimension leg length
  a.vSetCommonShort(309, 2);   // group mark orientation
  a.pGetRoofSectionSettings()->sName = "K";
  a.pGetRoofSectionSettings()->nMarkStyle = 1;
  CVogDoc b;
  const CRCurrentDocScope scope(&b);
  struct Case {
    const char* pszWhat;
    CVogDoc* pDoc;
    std::string expected;
  };
  const Case cases[] = {
      {"made for project A", &a, "line 3/4, dimension 3.5/4.5, group mark 2, section K/1"},
      {"made for no project", nullptr, "line 0/1, dimension 2.5/2.5, group mark 0, section A/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    const CRLine line(c.pDoc, CGPoint(0, 0), CGPoint(1, 0));
    const CRMLine dim(c.pDoc);
    const CRGroupmark mark(c.pDoc);
    const CRRoofSection section(c.pDoc, CGPoint(0, 0), CGPoint(1, 0));
    for (const CRObject* p : std::initializer_list<const CRObject*>{&line, &dim, &mark, &section})
      EXPECT_EQ(p->pGetDoc(), c.pDoc);
    char sz[200];
    std::snprintf(sz, sizeof sz, "line %d/%d, dimension %.1f/%.1f, group mark %d, section %s/%d", line.m_nLineType,
                  line.m_nThickness, dim.m_dTextHeight, dim.m_dLegLength, mark.nGetOrientation(),
                  section.m_sName.c_str(), section.m_nMarkStyle);
    EXPECT_EQ(sz, c.expected);
  }
}

}  // namespace
