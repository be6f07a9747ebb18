// The routing of the plan view's mouse and keys to the current input and
// command, without a window: which operation each button, move, key and
// character reaches, and what the view is told back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/command.h"
#include "commands/input.h"
#include "commands/view_input.h"
#include "platform/keys.h"

namespace {

std::vector<std::string> g_log;

std::string Entry(const char* pszWhat, UINT n, CPoint p) {
  return std::string(pszWhat) + " " + std::to_string(n) + " " + std::to_string(p.x) + "," + std::to_string(p.y);
}

// Logs every operation it is handed; takes only the Up key.
class CLoggingInput : public CRInput {
 public:
  bool bOnLButtonDown(UINT n, CPoint p) override { return bLog("left down", n, p); }
  bool bOnLButtonUp(UINT n, CPoint p) override { return bLog("left up", n, p); }
  bool bOnLButtonDblClk(UINT n, CPoint p) override { return bLog("left double", n, p); }
  bool bOnRButtonDown(UINT n, CPoint p) override { return bLog("right down", n, p); }
  bool bOnRButtonUp(UINT n, CPoint p) override { return bLog("right up", n, p); }
  bool bOnKeyDown(UINT nKey, UINT, UINT) override {
    g_log.push_back("key " + std::to_string(nKey));
    return nKey == VK_UP;
  }
  void vOnChar(UINT nChar, UINT, UINT) override { g_log.push_back("char " + std::to_string(nChar)); }

 private:
  static bool bLog(const char* psz, UINT n, CPoint p) {
    g_log.push_back(Entry(psz, n, p));
    return true;
  }
};

class CLoggingCommand : public CRCommand {
 public:
  void vOnMouseMove(UINT n, CPoint p) override { g_log.push_back(Entry("move", n, p)); }
};

TEST(ViewInputTest, EachButtonMoveKeyAndCharacterReachesItsOperation) {
  using K = CRViewInput::EKind;
  using B = CRViewInput::EButton;
  struct Case {
    const char* pszName;
    CRViewInput in;
    std::string logged;  // empty: nothing is called
    bool bTaken;
  };
  const CPoint at(12, 34);
  const Case cases[] = {
      {"left press", {K::kButtonDown, B::kLeft, MK_LBUTTON, at}, "left down 1 12,34", false},
      {"left release", {K::kButtonUp, B::kLeft, MK_SHIFT, at}, "left up 4 12,34", false},
      {"left double click", {K::kDoubleClick, B::kLeft, MK_LBUTTON, at}, "left double 1 12,34", false},
      {"right press", {K::kButtonDown, B::kRight, MK_RBUTTON, at}, "right down 2 12,34", false},
      {"right release", {K::kButtonUp, B::kRight, 0, at}, "right up 0 12,34", false},
      // The middle button shares the right button's route.
      {"middle press", {K::kButtonDown, B::kMiddle, MK_MBUTTON, at}, "right down 16 12,34", false},
      {"middle release", {K::kButtonUp, B::kMiddle, 0, at}, "right up 0 12,34", false},
      // A double click of the other buttons is not the input's.
      {"right double click", {K::kDoubleClick, B::kRight, MK_RBUTTON, at}, "", false},
      {"middle double click", {K::kDoubleClick, B::kMiddle, MK_MBUTTON, at}, "", false},
      // Moves go to the command.
      {"move", {K::kMove, B::kNone, MK_LBUTTON, at}, "move 1 12,34", false},
      // A key the input takes is not the view's to scroll with; one it leaves is.
      {"key taken", {K::kKeyDown, B::kNone, 0, CPoint(), VK_UP}, "key 38", true},
      {"key left", {K::kKeyDown, B::kNone, 0, CPoint(), VK_LEFT}, "key 37", false},
      {"no key", {K::kKeyDown, B::kNone, 0, CPoint(), 0}, "", false},
      {"character", {K::kChar, B::kNone, 0, CPoint(), 0, '7'}, "char 55", false},
      {"no character", {K::kChar, B::kNone, 0, CPoint(), 0, 0}, "", false},
  };
  CLoggingInput input;
  CLoggingCommand command;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    g_log.clear();
    EXPECT_EQ(bRouteViewInput(&input, &command, c.in), c.bTaken);
    EXPECT_EQ(g_log, c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged});
  }
}

TEST(ViewInputTest, WithoutAnInputOrACommandNothingIsCalled) {
  CLoggingInput input;
  CLoggingCommand command;
  g_log.clear();
  CRViewInput press;
  press.eKind = CRViewInput::EKind::kButtonDown;
  press.eButton = CRViewInput::EButton::kLeft;
  EXPECT_FALSE(bRouteViewInput(nullptr, &command, press));
  CRViewInput key;
  key.eKind = CRViewInput::EKind::kKeyDown;
  key.nKey = VK_UP;
  EXPECT_FALSE(bRouteViewInput(nullptr, &command, key));
  CRViewInput move;
  move.eKind = CRViewInput::EKind::kMove;
  EXPECT_FALSE(bRouteViewInput(&input, nullptr, move)) << "a move without a command reaches no input either";
  EXPECT_TRUE(g_log.empty());
}

}  // namespace
