#include "host/sdl_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/process.h"

namespace {

struct AreaCase {
  int width, height;
  host::PictureArea expected;
};

TEST(SdlPictureArea, FillsTheLargestFourByThreeShapeWithBarsAround) {
  const AreaCase cases[] = {
      {960, 720, {0, 0, 960, 720}},
      {1000, 720, {20, 0, 960, 720}},   // bars left and right
      {960, 800, {0, 40, 960, 720}},    // bars above and below
      {641, 481, {0, 0, 641, 480}},
      {0, 0, {0, 0, 0, 0}},
  };
  for (const AreaCase& c : cases) {
    host::PictureArea a = host::FitPicture(c.width, c.height);
    EXPECT_EQ(a.x, c.expected.x) << c.width << "x" << c.height;
    EXPECT_EQ(a.y, c.expected.y) << c.width << "x" << c.height;
    EXPECT_EQ(a.width, c.expected.width) << c.width << "x" << c.height;
    EXPECT_EQ(a.height, c.expected.height) << c.width << "x" << c.height;
  }
}

TEST(SdlPictureArea, PointsMapToScreenPixelsAndBack) {
  host::PictureArea a = host::FitPicture(1000, 720);
  struct PointCase {
    int ax, ay, x, y;
  };
  const PointCase points[] = {
      {20, 0, 0, 0},          {979, 719, 639, 349}, {21, 1, 1, 0},    {23, 3, 2, 1},
      {0, 0, 0, 0},           {-50, -50, 0, 0},     {999, 719, 639, 349},
      {5000, 5000, 639, 349}, {500, 360, 320, 175},
  };
  for (const PointCase& p : points) {
    int x = -1, y = -1;
    host::AreaToScreen(a, p.ax, p.ay, &x, &y);
    EXPECT_EQ(x, p.x) << p.ax << "," << p.ay;
    EXPECT_EQ(y, p.y) << p.ax << "," << p.ay;
  }
  // A warped pointer lands on the pixel it was sent to, at any size the picture is shown.
  for (host::PictureArea area : {a, host::FitPicture(640, 480), host::FitPicture(2561, 1440)}) {
    for (int sx = 0; sx < 640; sx++) {
      int sy = sx % 350, ax = 0, ay = 0, x = -1, y = -1;
      host::ScreenToArea(area, sx, sy, &ax, &ay);
      host::AreaToScreen(area, ax, ay, &x, &y);
      ASSERT_EQ(x, sx) << area.width;
      ASSERT_EQ(y, sy) << area.width;
    }
  }
}

class Recorder : public host::EventSink {
 public:
  void OnKey(const host::KeyEvent&) override { keys++; }
  void OnModifiers(const host::Modifiers&) override {}
  void OnMouseMove(int, int) override {}
  void OnMouseButton(host::MouseButton, bool, int, int) override {}
  void OnCloseRequest(host::CloseReason why) override {
    closes++;
    reason = why;
  }
  host::Picture VisiblePicture() override { return {}; }
  host::Picture ShownPicture() override { return {}; }
  std::vector<std::string> TextRows() override { return {}; }
  int keys = 0;
  int closes = 0;
  host::CloseReason reason = host::CloseReason::CloseBox;
};

// Opens the window on SDL's display-less driver, so that this runs without a screen.
class SdlFrontendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = old;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    frontend_ = host::OpenSdlFrontend("Tonmeld test", &error);
    if (!frontend_) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    frontend_.reset();
    if (oldDriver_) {
      setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
    } else {
      unsetenv("SDL_VIDEODRIVER");
    }
  }

  std::optional<std::string> oldDriver_;
  std::unique_ptr<host::Frontend> frontend_;
};

// A signal closes with no one to answer; the window's close box with the user there.
TEST_F(SdlFrontendTest, ShowsFramesWaitsAndReportsACloseSignalAndTheCloseBox) {
  EXPECT_FALSE(frontend_->Headless());
  host::Picture frame;
  frame.pixels.assign(640 * 350, 0x00AA00);
  frontend_->Present(frame);
  frontend_->WarpPointer(700, -3);

  Recorder sink;
  frontend_->PollEvents(sink);
  EXPECT_EQ(sink.closes, 0);

  uint64_t before = frontend_->NowMicros();
  frontend_->Wait(5000);
  frontend_->Wait(200);
  EXPECT_GT(frontend_->NowMicros(), before);

  host::CatchCloseSignals();
  std::raise(SIGINT);
  frontend_->PollEvents(sink);
  std::signal(SIGINT, SIG_DFL);
  EXPECT_EQ(sink.closes, 1);
  EXPECT_EQ(sink.reason, host::CloseReason::Unattended);
  EXPECT_EQ(sink.keys, 0);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  frontend_->PollEvents(sink);
  EXPECT_EQ(sink.closes, 2);
  EXPECT_EQ(sink.reason, host::CloseReason::CloseBox);
}

}  // namespace
