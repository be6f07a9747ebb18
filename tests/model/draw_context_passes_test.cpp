// The lists a paint's first pass fills for the later passes: an object is
// listed for the kept passes it names, for all of them when it names none,
// in the order the first pass drew the objects.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/draw_context.h"
#include "model/draw_context_passes.h"
#include "model/draw_view.h"
#include "model/object.h"
#include "platform/dc_record.h"

namespace {

constexpr unsigned nBit(int nPass) { return 1u << nPass; }

TEST(LaterPassListsTest, EachObjectIsListedForTheKeptPassesItNames) {
  CRObject a, b, c, d, e;
  struct Case {
    const char* pszWhat;
    CRObject* pObject;
    bool bNotes;
    unsigned nNoted;
  };
  const Case cases[] = {
      {"names two passes, one of them not kept", &a, true, nBit(7) | nBit(3)},
      {"names nothing", &b, false, 0},
      {"names no pass", &c, true, 0},
      {"names every pass", &d, true, ~0u},
      {"left out", &e, false, 0},
  };
  CRLaterPassLists lists(nBit(7) | nBit(8) | nBit(10));
  for (const Case& k : cases) {
    lists.vBegin(k.pObject);
    if (k.bNotes) lists.vNote(k.pObject, k.nNoted);
    if (k.pObject == &e) lists.vNoteLeftOut(k.pObject);
    lists.vEnd();
  }
  EXPECT_EQ(lists.Objects(7), (std::vector<CRObject*>{&a, &b, &d}));
  EXPECT_EQ(lists.Objects(8), (std::vector<CRObject*>{&b, &d}));
  EXPECT_EQ(lists.Objects(10), (std::vector<CRObject*>{&b, &d}));
  EXPECT_TRUE(lists.Objects(3).empty()) << "a pass not kept lists nobody";
  EXPECT_FALSE(lists.bKeeps(3));
  EXPECT_TRUE(lists.bKeeps(8));
  EXPECT_FALSE(lists.bKeeps(-1));
  EXPECT_FALSE(lists.bKeeps(CRLaterPassLists::kMaxPasses));
}

TEST(LaterPassListsTest, OnlyTheOuterObjectBeingDrawnIsListed) {
  CRObject outer, inner, stranger;
  CRLaterPassLists lists(nBit(7) | nBit(9));
  lists.vBegin(&outer);
  // An object drawing others through a walk of its own: they are not listed,
  // and what they name is not the outer object's.
  lists.vBegin(&inner);
  lists.vNote(&inner, nBit(9));
  lists.vEnd();
  // Another object naming passes while the outer one draws.
  lists.vNote(&stranger, nBit(9));
  lists.vNote(&outer, nBit(7));
  lists.vEnd();
  // Outside any walk nothing is listed.
  lists.vNote(&stranger, nBit(7));
  lists.vEnd();
  EXPECT_EQ(lists.Objects(7), (std::vector<CRObject*>{&outer}));
  EXPECT_TRUE(lists.Objects(9).empty());
}

// An object that logs the passes it is drawn in and makes itself the
// context's object, as the plan's objects do.
class CPassProbe : public CRObject {
 public:
  explicit CPassProbe(std::vector<std::pair<CPassProbe*, int>>& log) : m_log(log) {}
  void vDraw(CDC*, CRDrawContext* pCtx, short nMode, int nPass) override {
    m_log.push_back({this, nPass});
    pCtx->pSetObject(this, nMode);
  }

 private:
  std::vector<std::pair<CPassProbe*, int>>& m_log;
};

TEST(LaterPassListsTest, AListedPassLeavesTheContextAsTheWholeWalkWould) {
  std::vector<std::pair<CPassProbe*, int>> log;
  CPassProbe first(log), listed(log), last(log), leftOut(log);
  CRLaterPassLists lists(nBit(7) | nBit(8));
  for (CPassProbe* p : {&first, &listed, &last, &leftOut}) {
    lists.vBegin(p);
    if (p == &listed) lists.vNote(p, nBit(7) | nBit(8));
    if (p == &first || p == &last) lists.vNote(p, p == &last ? nBit(8) : 0);
    if (p == &leftOut) lists.vNoteLeftOut(p);
    lists.vEnd();
  }
  CNullDC dc;
  CRDrawContext ctx(dc, CRDrawView(), DRAWOUT_SCREEN, nullptr);
  struct Case {
    int nPass;
    std::vector<std::pair<CPassProbe*, int>> drawn;
    CRObject* pObject;
  };
  const Case cases[] = {
      // The last object, though it draws nothing in the pass, is drawn after
      // the list: it leaves the context as the whole walk would.
      {7, {{&listed, 7}, {&last, 7}}, &last},
      // The last object draws in the pass: its own drawing leaves it.
      {8, {{&listed, 8}, {&last, 8}}, &last},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.nPass);
    log.clear();
    ctx.pSetObject(nullptr, 0);
    lists.vDraw(k.nPass, &dc, &ctx, 0);
    EXPECT_EQ(log, k.drawn);
    EXPECT_EQ(ctx.pGetObject(), k.pObject);
  }
  // A pass without a list draws nothing through the lists.
  log.clear();
  lists.vDraw(9, &dc, &ctx, 0);
  EXPECT_TRUE(log.empty());
  // The selection, flagged to be left out of the paint, is not drawn.
  listed.vSetExcluded(true);
  log.clear();
  lists.vDraw(8, &dc, &ctx, 0);
  EXPECT_EQ(log, (std::vector<std::pair<CPassProbe*, int>>{{&last, 8}}));
  listed.vSetExcluded(false);
}

}  // namespace
