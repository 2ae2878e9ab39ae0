#include "host/sdl_frontend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "host/process.h"

namespace host {

PictureArea FitPicture(int areaWidth, int areaHeight) {
  PictureArea area;
  if (areaWidth <= 0 || areaHeight <= 0) return area;
  if (int64_t(areaWidth) * 3 > int64_t(areaHeight) * 4) {
    area.height = areaHeight;
    area.width = int(int64_t(areaHeight) * 4 / 3);
  } else {
    area.width = areaWidth;
    area.height = int(int64_t(areaWidth) * 3 / 4);
  }
  area.x = (areaWidth - area.width) / 2;
  area.y = (areaHeight - area.height) / 2;
  return area;
}

void AreaToScreen(const PictureArea& area, int ax, int ay, int* x, int* y) {
  if (area.width <= 0 || area.height <= 0) {
    *x = *y = 0;
    return;
  }
  // The screen pixel under the middle of the area's pixel; left of and above the picture
  // counts as outside before clamping.
  int64_t sx = (2 * (int64_t(ax) - area.x) + 1) * kScreenWidth;
  int64_t sy = (2 * (int64_t(ay) - area.y) + 1) * kScreenHeight;
  sx = sx >= 0 ? sx / (2 * int64_t(area.width)) : -1;
  sy = sy >= 0 ? sy / (2 * int64_t(area.height)) : -1;
  *x = int(std::clamp<int64_t>(sx, 0, kScreenWidth - 1));
  *y = int(std::clamp<int64_t>(sy, 0, kScreenHeight - 1));
}

void ScreenToArea(const PictureArea& area, int x, int y, int* ax, int* ay) {
  *ax = area.x + int((2 * int64_t(x) + 1) * area.width / (2 * kScreenWidth));
  *ay = area.y + int((2 * int64_t(y) + 1) * area.height / (2 * kScreenHeight));
}

namespace {

// Where one target row or column takes its colour from: two source pixels and the weight
// of the second, out of 256.
struct Sample {
  int first = 0, second = 0, weight = 0;
};

// The source is first enlarged by the smallest whole factor that reaches the target's
// size, then sampled at the middle of each target pixel with linear weights.
std::vector<Sample> Samples(int sourceCount, int targetCount) {
  int factor = std::max(1, (targetCount + sourceCount - 1) / sourceCount);
  int64_t enlarged = int64_t(sourceCount) * factor;
  std::vector<Sample> samples(size_t(std::max(targetCount, 0)));
  for (int i = 0; i < targetCount; i++) {
    // The position in the enlarged picture, in 1/256 of a pixel.
    int64_t position = ((2 * int64_t(i) + 1) * enlarged * 256) / (2 * int64_t(targetCount)) - 128;
    position = std::max<int64_t>(position, 0);
    int64_t left = std::min<int64_t>(position >> 8, enlarged - 1);
    int64_t right = std::min<int64_t>(left + 1, enlarged - 1);
    Sample& s = samples[size_t(i)];
    s.first = int(left / factor);
    s.second = int(right / factor);
    s.weight = s.first == s.second ? 0 : int(position & 255);
  }
  return samples;
}

uint32_t Blend(uint32_t a, uint32_t b, int weight) {
  if (weight == 0 || a == b) return a;
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    int from = int((a >> shift) & 255), to = int((b >> shift) & 255);
    result |= uint32_t((from * (256 - weight) + to * weight + 128) >> 8) << shift;
  }
  return result;
}

}  // namespace

void DrawSharpPicture(const uint32_t* frame, const PictureArea& area, uint32_t* target, int pitch) {
  if (area.width <= 0 || area.height <= 0) return;
  std::vector<Sample> columns = Samples(kScreenWidth, area.width);
  std::vector<Sample> rows = Samples(kScreenHeight, area.height);
  for (int y = 0; y < area.height; y++) {
    const Sample& row = rows[size_t(y)];
    const uint32_t* upper = frame + size_t(row.first) * kScreenWidth;
    const uint32_t* lower = frame + size_t(row.second) * kScreenWidth;
    uint32_t* out = target + size_t(area.y + y) * size_t(pitch) + size_t(area.x);
    for (int x = 0; x < area.width; x++) {
      const Sample& column = columns[size_t(x)];
      uint32_t top = Blend(upper[column.first], upper[column.second], column.weight);
      uint32_t bottom = Blend(lower[column.first], lower[column.second], column.weight);
      out[x] = Blend(top, bottom, row.weight);
    }
  }
}

namespace {

constexpr int kStartWidth = 960;
constexpr int kStartHeight = 720;

Key NamedKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    case SDLK_PAGEUP: return Key::PageUp;
    case SDLK_PAGEDOWN: return Key::PageDown;
    case SDLK_INSERT: return Key::Insert;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    case SDLK_F6: return Key::F6;
    case SDLK_F7: return Key::F7;
    case SDLK_F8: return Key::F8;
    case SDLK_F9: return Key::F9;
    case SDLK_F10: return Key::F10;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    default: return Key::None;
  }
}

// Whether the machine has a graphics device (a DRM node) that OpenGL could draw with.
bool HasGraphicsDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
}

Modifiers HeldModifiers(Uint16 mod) {
  Modifiers held;
  held.leftShift = mod & KMOD_LSHIFT;
  held.rightShift = mod & KMOD_RSHIFT;
  held.ctrl = mod & KMOD_CTRL;
  held.alt = mod & KMOD_ALT;
  return held;
}

bool SameModifiers(const Modifiers& a, const Modifiers& b) {
  return a.leftShift == b.leftShift && a.rightShift == b.rightShift && a.ctrl == b.ctrl &&
         a.alt == b.alt;
}

// The code points of a UTF-8 text; a malformed byte is skipped.
std::vector<char32_t> CodePoints(const char* text) {
  std::vector<char32_t> points;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    int extra = *p < 0x80 ? 0 : (*p >> 5) == 6 ? 1 : (*p >> 4) == 14 ? 2 : (*p >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      p++;
      continue;
    }
    char32_t c = extra == 0 ? *p : *p & (0x3F >> extra);
    const unsigned char* start = p++;
    for (int i = 0; i < extra && (*p & 0xC0) == 0x80; i++) c = (c << 6) | (*p++ & 0x3F);
    if (p - start == extra + 1) points.push_back(c);
  }
  return points;
}

class SdlFrontend : public Frontend {
 public:
  SdlFrontend() : start_(std::chrono::steady_clock::now()) {}
  ~SdlFrontend() override;

  bool Open(const std::string& title, std::string* error);

  void PollEvents(EventSink& sink) override;
  void Present(const Picture& frame) override;
  void Wait(uint32_t micros) override;
  uint64_t NowMicros() const override;
  void WarpPointer(int x, int y) override;
  bool Headless() const override { return false; }

 private:
  bool OpenRenderer(std::string* error);
  bool CreateTextures();
  bool SurfaceTakesFrames();
  void Render();
  void RenderIntoSurface();
  void OutputSize(int* width, int* height) const;
  PictureArea Area() const;
  // Window coordinates and the drawing's pixels differ on high-density screens.
  void WindowToArea(int wx, int wy, int* ax, int* ay) const;
  void AreaToWindow(int ax, int ay, int* wx, int* wy) const;
  void Pointer(int wx, int wy, int* x, int* y);
  void HandleKey(const SDL_KeyboardEvent& key, EventSink& sink);
  void HandleText(const char* text, EventSink& sink);
  void ReportModifiers(Uint16 mod, EventSink& sink);

  std::chrono::steady_clock::time_point start_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;  // none when the frames go into the window's surface
  SDL_Texture* picture_ = nullptr;  // the frame, 640 x 350
  SDL_Texture* sharp_ = nullptr;    // the frame enlarged by whole pixels, then smoothed down
  int sharpWidth_ = 0, sharpHeight_ = 0;
  std::vector<uint32_t> last_;      // the last frame, for redrawing after expose or reset
  Modifiers held_;
  bool hostPointerShown_ = true;
};

SdlFrontend::~SdlFrontend() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlFrontend::Open(const std::string& title, std::string* error) {
  // Close signals are the process's own (host/process.h); SDL must not take them over.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot start the display: ") + SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that show nothing, and a window no one can
  // see is no window. Only such a driver asked for by name (as the tests do) is taken.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
      !(asked && std::strcmp(asked, driver) == 0)) {
    *error = "there is no display to show it on";
    return false;
  }

  int width = kStartWidth, height = kStartHeight;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    PictureArea fit = FitPicture(std::min(width, usable.w * 9 / 10),
                                 std::min(height, usable.h * 9 / 10));
    if (fit.width >= 320) {
      width = fit.width;
      height = fit.height;
    }
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 240);
  last_.assign(size_t(kScreenWidth) * kScreenHeight, 0);
  // Without a graphics device every way of drawing runs in software. Only starting OpenGL
  // then takes a quarter of a second, and a renderer's textures take tens of milliseconds
  // to fill the first time; the frames go straight into the window's own surface instead,
  // which must then not be made through OpenGL either.
  bool intoSurface = false;
  if (!HasGraphicsDevice()) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    intoSurface = SurfaceTakesFrames();
  }
  if (!intoSurface && !OpenRenderer(error)) return false;
  SDL_StartTextInput();
  Render();
  return true;
}

bool SdlFrontend::OpenRenderer(std::string* error) {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    *error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  if (!CreateTextures()) {
    *error = std::string("cannot make the picture: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool SdlFrontend::CreateTextures() {
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (picture_) SDL_DestroyTexture(picture_);
  sharp_ = nullptr;
  sharpWidth_ = sharpHeight_ = 0;
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (!picture_) return false;
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  SDL_UpdateTexture(picture_, nullptr, last_.data(), kScreenWidth * 4);
  return true;
}

// Whether the window's surface holds 0x00RRGGBB pixels, as the frames are made.
bool SdlFrontend::SurfaceTakesFrames() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  const SDL_PixelFormat* f = surface->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000 && f->Gmask == 0x0000FF00 &&
         f->Bmask == 0x000000FF;
}

void SdlFrontend::OutputSize(int* width, int* height) const {
  *width = *height = 0;
  if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, width, height);
  } else {
    SDL_GetWindowSizeInPixels(window_, width, height);
  }
}

PictureArea SdlFrontend::Area() const {
  int w = 0, h = 0;
  OutputSize(&w, &h);
  return FitPicture(w, h);
}

void SdlFrontend::RenderIntoSurface() {
  // After a resize SDL makes the surface anew at the new size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, 0);
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  DrawSharpPicture(last_.data(), FitPicture(surface->w, surface->h),
                   static_cast<uint32_t*>(surface->pixels), surface->pitch / 4);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window_);
}

void SdlFrontend::Render() {
  if (!renderer_) {
    RenderIntoSurface();
    return;
  }
  PictureArea area = Area();
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect to{area.x, area.y, area.width, area.height};
  // The picture is stretched unevenly (350 rows into a 4:3 shape). Enlarging it first by
  // whole pixels and smoothing only the last step keeps the text sharp without uneven rows.
  int wantWidth = kScreenWidth * std::max(1, (area.width + kScreenWidth - 1) / kScreenWidth);
  int wantHeight = kScreenHeight * std::max(1, (area.height + kScreenHeight - 1) / kScreenHeight);
  if (SDL_RenderTargetSupported(renderer_) &&
      (wantWidth != sharpWidth_ || wantHeight != sharpHeight_)) {
    if (sharp_) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                               wantWidth, wantHeight);
    if (sharp_) SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
    sharpWidth_ = wantWidth;
    sharpHeight_ = wantHeight;
  }
  if (sharp_ && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, sharp_, nullptr, &to);
  } else {
    SDL_RenderCopy(renderer_, picture_, nullptr, &to);
  }
  SDL_RenderPresent(renderer_);
}

void SdlFrontend::Present(const Picture& frame) {
  if (frame.pixels.size() != last_.size()) return;
  last_ = frame.pixels;
  if (picture_) SDL_UpdateTexture(picture_, nullptr, last_.data(), kScreenWidth * 4);
  Render();
}

void SdlFrontend::WindowToArea(int wx, int wy, int* ax, int* ay) const {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  OutputSize(&outputWidth, &outputHeight);
  *ax = windowWidth > 0 ? int(int64_t(wx) * outputWidth / windowWidth) : wx;
  *ay = windowHeight > 0 ? int(int64_t(wy) * outputHeight / windowHeight) : wy;
}

void SdlFrontend::AreaToWindow(int ax, int ay, int* wx, int* wy) const {
  int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  OutputSize(&outputWidth, &outputHeight);
  *wx = outputWidth > 0 ? int(int64_t(ax) * windowWidth / outputWidth) : ax;
  *wy = outputHeight > 0 ? int(int64_t(ay) * windowHeight / outputHeight) : ay;
}

void SdlFrontend::Pointer(int wx, int wy, int* x, int* y) {
  int ax = 0, ay = 0;
  WindowToArea(wx, wy, &ax, &ay);
  PictureArea area = Area();
  AreaToScreen(area, ax, ay, x, y);
  // The program draws its own pointer over the picture; the host's shows over the bars.
  bool overPicture = ax >= area.x && ax < area.x + area.width && ay >= area.y &&
                     ay < area.y + area.height;
  if (overPicture == hostPointerShown_) {
    hostPointerShown_ = !overPicture;
    SDL_ShowCursor(hostPointerShown_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

void SdlFrontend::ReportModifiers(Uint16 mod, EventSink& sink) {
  Modifiers held = HeldModifiers(mod);
  if (SameModifiers(held, held_)) return;
  held_ = held;
  sink.OnModifiers(held_);
}

void SdlFrontend::HandleKey(const SDL_KeyboardEvent& key, EventSink& sink) {
  ReportModifiers(key.keysym.mod, sink);
  if (key.type != SDL_KEYDOWN) return;
  KeyEvent event;
  event.ctrl = key.keysym.mod & KMOD_CTRL;
  event.alt = key.keysym.mod & KMOD_ALT;
  event.shift = key.keysym.mod & KMOD_SHIFT;
  event.key = NamedKey(key.keysym.sym);
  if (event.key == Key::None) {
    // Without Ctrl or Alt the character comes from the text input, which knows the layout.
    SDL_Keycode sym = key.keysym.sym;
    if (!(event.ctrl || event.alt) || sym < 33 || sym > 126) return;
    event.key = Key::Character;
    event.character = char32_t(sym);
  }
  sink.OnKey(event);
}

void SdlFrontend::HandleText(const char* text, EventSink& sink) {
  if (held_.ctrl || held_.alt) return;
  for (char32_t c : CodePoints(text)) {
    if (c == U' ') continue;  // the space bar arrives as a named key
    KeyEvent event;
    event.key = Key::Character;
    event.character = c;
    event.shift = held_.leftShift || held_.rightShift;
    sink.OnKey(event);
  }
}

void SdlFrontend::PollEvents(EventSink& sink) {
  if (TakeCloseSignal()) sink.OnCloseRequest(CloseReason::Unattended);
  // Every queued event in one go: SDL_PollEvent would stop early at the marker that a
  // previous wait left in the queue.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    int x = 0, y = 0;
    switch (e.type) {
      case SDL_QUIT: sink.OnCloseRequest(CloseReason::CloseBox); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(e.key, sink); break;
      case SDL_TEXTINPUT: HandleText(e.text.text, sink); break;
      case SDL_MOUSEMOTION:
        Pointer(e.motion.x, e.motion.y, &x, &y);
        sink.OnMouseMove(x, y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        MouseButton button;
        if (e.button.button == SDL_BUTTON_LEFT) {
          button = MouseButton::Left;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
          button = MouseButton::Right;
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
          button = MouseButton::Middle;
        } else {
          break;
        }
        Pointer(e.button.x, e.button.y, &x, &y);
        sink.OnMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, x, y);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE: sink.OnCloseRequest(CloseReason::CloseBox); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: Render(); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_FOCUS_LOST: ReportModifiers(SDL_GetModState(), sink); break;
          case SDL_WINDOWEVENT_LEAVE:
            if (!hostPointerShown_) {
              hostPointerShown_ = true;
              SDL_ShowCursor(SDL_ENABLE);
            }
            break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET: Render(); break;
      case SDL_RENDER_DEVICE_RESET:
        CreateTextures();
        Render();
        break;
      default: break;
    }
  }
}

void SdlFrontend::Wait(uint32_t micros) {
  if (micros < 1000) {
    std::this_thread::sleep_for(std::chrono::microseconds(micros));
    return;
  }
  // Sleeps until input arrives or the time is up; the event stays queued for PollEvents.
  SDL_WaitEventTimeout(nullptr, int(micros / 1000));
}

uint64_t SdlFrontend::NowMicros() const {
  return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::steady_clock::now() - start_)
                      .count());
}

void SdlFrontend::WarpPointer(int x, int y) {
  int ax = 0, ay = 0, wx = 0, wy = 0;
  ScreenToArea(Area(), std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1),
               &ax, &ay);
  AreaToWindow(ax, ay, &wx, &wy);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

}  // namespace

std::unique_ptr<Frontend> OpenSdlFrontend(const std::string& title, std::string* error) {
  auto frontend = std::make_unique<SdlFrontend>();
  if (!frontend->Open(title, error)) return nullptr;
  return frontend;
}

}  // namespace host
