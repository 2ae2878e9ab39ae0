#include "host/sdl_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// A target with room around the area; what lies outside the area must stay as it was.
constexpr uint32_t kUntouched = 0x123456;

std::vector<uint32_t> Draw(const std::vector<uint32_t>& frame, const host::PictureArea& area,
                           int pitch, int rows) {
  std::vector<uint32_t> target(size_t(pitch) * size_t(rows), kUntouched);
  host::DrawSharpPicture(frame.data(), area, target.data(), pitch);
  return target;
}

TEST(SdlSharpPicture, WholeFactorsRepeatEachPixelAndNothingLandsOutsideTheArea) {
  std::vector<uint32_t> frame(640 * 350);
  for (size_t i = 0; i < frame.size(); i++) frame[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
  for (int factor : {1, 2}) {
    host::PictureArea area{3, 2, 640 * factor, 350 * factor};
    int pitch = area.width + 5, rows = area.height + 4;
    std::vector<uint32_t> target = Draw(frame, area, pitch, rows);
    for (int y = 0; y < rows; y++) {
      for (int x = 0; x < pitch; x++) {
        bool inside = x >= area.x && x < area.x + area.width && y >= area.y && y < area.y + area.height;
        uint32_t expected = inside ? frame[size_t((y - area.y) / factor) * 640 + size_t((x - area.x) / factor)]
                                   : kUntouched;
        ASSERT_EQ(target[size_t(y) * size_t(pitch) + size_t(x)], expected) << factor << ": " << x << "," << y;
      }
    }
  }
}

// Along one line of the target: how much white it holds (in whole pixels) and how many of
// its pixels are neither black nor white.
struct Line {
  double white = 0;
  int blended = 0;
};

Line Measure(const std::vector<uint32_t>& target, size_t first, size_t step, int count) {
  Line line;
  for (int i = 0; i < count; i++) {
    uint32_t pixel = target[first + size_t(i) * step];
    EXPECT_TRUE((pixel & 0xFF) == ((pixel >> 8) & 0xFF) && (pixel & 0xFF) == (pixel >> 16)) << pixel;
    line.white += (pixel & 0xFF) / 255.0;
    if (pixel != 0 && pixel != 0xFFFFFF) line.blended++;
  }
  return line;
}

// Enlarged to an uneven size, every row and column of the frame still gets its share of the
// picture (shown by whole pixels alone, some rows would be a pixel thicker than others); at
// any size its two edges blur by at most one pixel each.
TEST(SdlSharpPicture, UnevenSizesGiveEveryRowAndColumnItsShareWithSharpEdges) {
  const host::PictureArea areas[] = {{0, 0, 960, 720}, {7, 3, 1366, 1024}, {0, 0, 320, 240}};
  for (const host::PictureArea& area : areas) {
    for (int line = 1; line < 349; line += 31) {
      std::vector<uint32_t> frame(640 * 350, 0);
      for (int x = 0; x < 640; x++) frame[size_t(line) * 640 + size_t(x)] = 0xFFFFFF;
      for (int y = 0; y < 350; y++) frame[size_t(y) * 640 + size_t(line)] = 0xFFFFFF;
      int pitch = area.x + area.width, rows = area.y + area.height;
      std::vector<uint32_t> target = Draw(frame, area, pitch, rows);
      // Down a column away from the white column, and along a row away from the white row.
      int column = area.x + area.width * 3 / 4, row = area.y + area.height * 3 / 4;
      Line down = Measure(target, size_t(area.y) * size_t(pitch) + size_t(column), size_t(pitch), area.height);
      Line along = Measure(target, size_t(row) * size_t(pitch) + size_t(area.x), 1, area.width);
      if (area.width >= 640) {
        EXPECT_NEAR(down.white, area.height / 350.0, 0.25) << area.width << " row " << line;
        EXPECT_NEAR(along.white, area.width / 640.0, 0.25) << area.width << " column " << line;
      }
      EXPECT_LE(down.blended, 2) << area.width << " row " << line;
      EXPECT_LE(along.blended, 2) << area.width << " column " << line;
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
  // Without a graphics device (as on the display-less driver here) the frame goes into the
  // window's surface.
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000; id++) {
    if (SDL_Window* w = SDL_GetWindowFromID(id)) window = w;
  }
  ASSERT_TRUE(window);
  if (!SDL_GetRenderer(window)) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_TRUE(surface);
    const auto* pixels = static_cast<const uint32_t*>(surface->pixels);
    EXPECT_EQ(pixels[size_t(surface->h / 2) * size_t(surface->pitch / 4) + size_t(surface->w / 2)] & 0xFFFFFF,
              0x00AA00u);
  }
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
