// The mouse driver's state as the program reads it.
#include <gtest/gtest.h>

#include "pc/mouse.h"
#include "test_machine.h"

namespace {

// The callback is scheduled at the frontend's present time, so its events are already in place
// when the driver call right after it reads the state.
void Host(TestMachine& t, std::function<void(host::EventSink&)> input) {
  t.frontend.Schedule(t.frontend.NowMicros(), std::move(input));
}

TEST(MouseDriver, CountsPressesAndReleasesWithTheirPositionsUntilRead) {
  TestMachine t;
  Host(t, [](host::EventSink& s) {
    s.OnMouseButton(host::MouseButton::Left, true, 10, 20);
    s.OnMouseButton(host::MouseButton::Left, false, 11, 21);
    s.OnMouseButton(host::MouseButton::Left, true, 30, 40);
    s.OnMouseButton(host::MouseButton::Right, true, 50, 60);
  });
  // Left went down, up and down again, and right went down, so both are held: buttons reads 3, at
  // the last event's position.
  pc::MouseState state = pc::ReadMouseState();
  EXPECT_EQ(state.buttons, 3);
  EXPECT_EQ(state.x, 50);
  EXPECT_EQ(state.y, 60);

  // Presses count 2 and report the last press's position, (30, 40); releases are counted apart,
  // one at (11, 21).
  pc::MouseButtonReport left = pc::ReadMousePresses(host::MouseButton::Left);
  EXPECT_EQ(left.count, 2);
  EXPECT_EQ(left.x, 30);
  EXPECT_EQ(left.y, 40);
  EXPECT_EQ(pc::ReadMousePresses(host::MouseButton::Left).count, 0) << "reading clears";

  pc::MouseButtonReport released = pc::ReadMouseReleases(host::MouseButton::Left);
  EXPECT_EQ(released.count, 1);
  EXPECT_EQ(released.x, 11);
  EXPECT_EQ(pc::ReadMousePresses(host::MouseButton::Right).count, 1);
}

TEST(MouseDriver, RepeatedDownWithoutUpIsOnePress) {
  TestMachine t;
  Host(t, [](host::EventSink& s) {
    s.OnMouseButton(host::MouseButton::Left, true, 1, 1);
    s.OnMouseButton(host::MouseButton::Left, true, 2, 2);
  });
  EXPECT_EQ(pc::ReadMousePresses(host::MouseButton::Left).count, 1);
}

TEST(MouseDriver, KeepsThePointerInsideItsRanges) {
  TestMachine t;
  // Y's limits come reversed and are taken as 50..300. The pointer is pulled into the new ranges
  // at once, x to 200 and y to 175; later moves and set positions are clamped the same way, (5,
  // 349) to (100, 300) and y 10 to 50.
  pc::SetMouseRangeX(100, 200);
  pc::SetMouseRangeY(300, 50);  // given the wrong way round
  pc::MouseState s = pc::ReadMouseState();
  EXPECT_EQ(s.x, 200);
  EXPECT_EQ(s.y, 175);
  Host(t, [](host::EventSink& e) { e.OnMouseMove(5, 349); });
  s = pc::ReadMouseState();
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 300);
  pc::SetMousePointerPosition(150, 10);
  s = pc::ReadMouseState();
  EXPECT_EQ(s.x, 150);
  EXPECT_EQ(s.y, 50);
}

TEST(MouseDriver, PointerShowsOnlyWhenShowsBalanceHides) {
  TestMachine t;
  const pc::Mouse& m = t.machine->mouse;
  EXPECT_FALSE(pc::MousePointerShown(m)) << "hidden after start";
  // Show and hide move a counter that Show never raises past shown, so after two hides it takes
  // two shows before the pointer appears.
  pc::ShowMousePointer();
  EXPECT_TRUE(pc::MousePointerShown(m));
  pc::ShowMousePointer();  // never beyond shown
  pc::HideMousePointer();
  EXPECT_FALSE(pc::MousePointerShown(m));
  pc::HideMousePointer();
  pc::ShowMousePointer();
  EXPECT_FALSE(pc::MousePointerShown(m));
  pc::ShowMousePointer();
  EXPECT_TRUE(pc::MousePointerShown(m));
}

}  // namespace
