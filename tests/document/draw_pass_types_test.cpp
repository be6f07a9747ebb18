// A draw pass over an array asks each element whether it is a drawable
// object once per class, not once per element: the answer kept for one
// class must never be given to an element of another, whatever order the
// classes come in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/object.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

// Two drawable classes that write their name into one log when drawn.
class CLoggedDrawing : public CRObject {
 public:
  CLoggedDrawing(std::vector<std::string>& log, std::string name) : m_log(log), m_sName(std::move(name)) {}
  void vDraw(CDC*, CRDrawContext*, short, int) override { m_log.push_back(m_sName); }

 private:
  std::vector<std::string>& m_log;
  std::string m_sName;
};

class COtherLoggedDrawing : public CLoggedDrawing {
 public:
  using CLoggedDrawing::CLoggedDrawing;
};

// A class whose object part does not start the object: the drawable part
// lies behind another polymorphic base.
class CSideBase {
 public:
  virtual ~CSideBase() = default;
  long m_anPadding[3] = {1, 2, 3};
};

class CSideLoggedDrawing : public CSideBase, public CLoggedDrawing {
 public:
  using CLoggedDrawing::CLoggedDrawing;
};

// Not a drawable object at all: a pass must leave it alone.
class CPlainRecord : public CObject {};

TEST(DrawPassTypes, EachElementIsDrawnByItsOwnClassInArrayOrder) {
  std::vector<std::string> log;
  CLoggedDrawing a1(log, "a1"), a2(log, "a2"), a3(log, "a3"), hidden(log, "hidden");
  COtherLoggedDrawing b1(log, "b1"), b2(log, "b2");
  CSideLoggedDrawing s1(log, "s1"), s2(log, "s2");
  CPlainRecord plain1, plain2;
  hidden.vSetExcluded(true);
  CObArray array;
  // Runs of one class, single elements between them, a class seen again
  // after others, records that draw nothing, and a null entry.
  for (CObject* p :
       std::initializer_list<CObject*>{&a1, &a2, &plain1, &b1, &a3, &hidden, &s1, nullptr, &s2, &plain2, &b2})
    array.Add(p);

  CVogDoc doc;
  CNullDC dc;
  CGViewTransform transform;
  CRShowMode show;
  show.vSetValue(SHOW_TEXTS, 1);
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pShowMode = &show;
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  doc.vDrawTextArray(&array, &dc, &ctx, 0, 0);
  const std::vector<std::string> expected = {"a1", "a2", "b1", "a3", "s1", "s2", "b2"};
  EXPECT_EQ(log, expected);

  // A second pass starts afresh and draws the same.
  log.clear();
  doc.vDrawTextArray(&array, &dc, &ctx, 0, 0);
  EXPECT_EQ(log, expected);
}

}  // namespace
