#include "platform/RenderBackend.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/UIRect.h"

namespace Norq {

struct TextMeshLayout {
    std::string text;
    const FontFace* face = nullptr;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextBlock block;
};

// Flush hands arrays of DrawVertex to SDL by casting the pointer to SDL_Vertex, so size and field
// offsets must agree. A change to either struct's layout stops the build here instead of garbling
// the picture.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, uv) == offsetof(SDL_Vertex, tex_coord));

namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Whether an OpenGL renderer's driver is one of the software rasterisers.
bool RasterisesOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("Software Rasterizer") != std::string::npos || n.find("SWR") != std::string::npos;
}
}  // namespace

// Where a window opens: the size asked for, or the design screen in the display's own shape, made
// smaller where it would not fit the display's usable area, and centred on it.
struct WindowPlace {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = Screen::kDesignLong, height = Screen::kDesignShort;
};

WindowPlace PlaceWindow(int askedWidth, int askedHeight) {
    WindowPlace p;
    SDL_Rect usable{0, 0, 0, 0};
    const bool known = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (askedWidth > 0 && askedHeight > 0) {
        p.width = askedWidth;
        p.height = askedHeight;
    } else if (known && usable.h > usable.w) {
        p.width = Screen::kDesignShort;
        p.height = Screen::kDesignLong;
    }
    if (!known) return p;
#ifdef __EMSCRIPTEN__
    // In a page the window is the canvas at the size the page gave it: no frame to leave room for.
    if (askedWidth > 0 && askedHeight > 0) return p;
#endif
    // Room for the window's frame and title bar.
    const double room = std::min(usable.w * 0.95 / p.width, usable.h * 0.9 / p.height);
    if (room < 1) {
        const int w = std::max(1, static_cast<int>(p.width * room));
        const int h = std::max(1, static_cast<int>(p.height * room));
        if (askedWidth > 0)
            Log::Info("The window of " + std::to_string(askedWidth) + "x" + std::to_string(askedHeight) +
                      " does not fit the display; it opens at " + std::to_string(w) + "x" + std::to_string(h));
        p.width = w;
        p.height = h;
    }
    p.x = usable.x + (usable.w - p.width) / 2;
    p.y = usable.y + (usable.h - p.height) / 2;
    return p;
}

// What one camera sees: world to logical screen, then to output pixels.
struct RenderBackend::Projection {
    Matrix34 view;
    // Logical screen pixels per world unit; box.scale turns those into output pixels.
    float ppu = 1;
    LetterBox box;
    Vector3 forward{0, 0, 1};
    Matrix34 toOutput;  // world straight to output pixels (x, y) and view depth (z)

    Projection(const Camera& cam, const LetterBox& b)
        : view(cam.worldToCameraMatrix()), ppu(cam.pixelsPerUnit()), box(b) {
        forward = cam.forward();
        // Fold the screen mapping into one affine map: out = offset + (centre + v * ppu) * scale, with
        // y turned downwards.
        const float s = ppu * box.scale;
        Matrix34 screen;
        screen.m[0][0] = s;
        screen.m[0][3] = box.offsetX + box.logicalWidth * 0.5f * box.scale;
        screen.m[1][1] = -s;
        screen.m[1][3] = box.offsetY + box.logicalHeight * 0.5f * box.scale;
        screen.m[2][2] = 1;
        toOutput = screen * view;
    }
    // Whether a flat object's front (its local -z side) points away from the camera.
    bool FacesAway(const Quaternion& rotation) const {
        const Vector3 front = rotation * Vector3{0, 0, -1};
        return Vector3::Dot(front, forward) > -1e-4f;
    }
    bool Outside(const Vector3* pts, int n) const {
        const float x0 = box.offsetX, y0 = box.offsetY;
        const float x1 = x0 + box.logicalWidth * box.scale, y1 = y0 + box.logicalHeight * box.scale;
        bool left = true, right = true, up = true, down = true;
        for (int i = 0; i < n; ++i) {
            left = left && pts[i].x < x0;
            right = right && pts[i].x > x1;
            up = up && pts[i].y < y0;
            down = down && pts[i].y > y1;
        }
        return left || right || up || down;
    }
};

std::unique_ptr<RenderBackend> RenderBackend::Create(const RenderOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<RenderBackend> {
        if (error) *error = why;
        return nullptr;
    };
    std::unique_ptr<RenderBackend> b(new RenderBackend());
    b->headless_ = options.headless;
#if defined(__GLIBC__)
    // Pictures and their kept copies are big blocks made and freed as scenes and windows come and
    // go. They are taken straight from the system and given straight back: left to itself, the
    // allocator raises that bar as big blocks are freed and then keeps their pages in its heap,
    // where they sit as holes that the process still holds.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (options.headless) {
        b->surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options.windowWidth > 0 ? options.windowWidth : Screen::kDesignLong,
                                           options.windowHeight > 0 ? options.windowHeight : Screen::kDesignShort,
                                           32, SDL_PIXELFORMAT_ARGB8888);
        if (!b->surface_)
            return fail(std::string("The off-screen picture could not be made: ") + SDL_GetError());
        b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
        b->software_ = true;
        if (!b->renderer_)
            return fail(std::string("The software renderer could not start: ") + SDL_GetError());
    } else {
        // SDL quietly falls back to an invisible driver without a display; a player would see nothing.
        const bool explicitDriver = EnvSet("SDL_VIDEODRIVER");
#ifdef __EMSCRIPTEN__
        // A page always has its canvas.
        constexpr bool noDisplay = false;
#else
        const bool noDisplay = !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY");
#endif
        if (!explicitDriver && noDisplay)
            return fail(
                "No display: neither DISPLAY nor WAYLAND_DISPLAY is set, so no window can be opened "
                "(run headless to play without a window)");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return fail(std::string("No display: the video system could not start: ") + SDL_GetError());
        b->videoStarted_ = true;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!explicitDriver && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))
            return fail(std::string("No display: only the invisible \"") + driver +
                        "\" video driver is available");
        const WindowPlace place = PlaceWindow(options.windowWidth, options.windowHeight);
        b->window_ = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!b->window_) return fail(std::string("The window could not be opened: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(b->window_, 320, 180);
        SDL_AddEventWatch(&RenderBackend::WatchEvent, b.get());
        b->watching_ = true;
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        b->renderer_ = SDL_CreateRenderer(b->window_, -1, flags);
        // A graphics driver that rasterises on the processor (a virtual display, a machine without a
        // graphics card) redraws and presents the whole window every frame; drawing on the processor
        // ourselves keeps the window's pixels, so only what changed is drawn again.
        const bool slowDriver = b->renderer_ && !EnvSet("SDL_RENDER_DRIVER") && RasterisesOnProcessor(b->renderer_);
        if (slowDriver) SDL_DestroyRenderer(b->renderer_);
        if (slowDriver || !b->renderer_) {
            // The window's pixels then go straight to the display, not through that same driver again.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
        }
        SDL_RendererInfo info;
        if (b->renderer_ && SDL_GetRendererInfo(b->renderer_, &info) == 0)
            b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        if (!b->renderer_) return fail(std::string("No renderer for the window: ") + SDL_GetError());
        if (SDL_GetRendererInfo(b->renderer_, &info) == 0 && info.name)
            Log::Info(std::string("The window draws with the \"") + info.name + "\" renderer");
    }
    SDL_SetRenderDrawBlendMode(b->renderer_, SDL_BLENDMODE_BLEND);
    b->targetsSupported_ = b->software_ && SDL_RenderTargetSupported(b->renderer_);
    // Drawing on the processor, a plain copy of a picture whose pixels the processor can read goes
    // straight into the output picture, by its runs of opaque and soft pixels.
    b->direct_ = options.directCopies && b->software_ && TextureCache::ReadableInPlace(b->renderer_);
    b->textures_ = std::make_unique<TextureCache>(b->renderer_, b->direct_);
    b->fonts_ = std::make_unique<FontCache>(b->renderer_);
    b->UpdateLetterBox();
    return b;
}

RenderBackend::~RenderBackend() {
    frameConnection_.Reset();
    if (watching_) SDL_DelEventWatch(&RenderBackend::WatchEvent, this);
    variants_.clear();
    fonts_.reset();
    textures_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RenderBackend::Attach(Engine& engine) {
    // Scenes lay themselves out for the screen's shape as they are built, before the first frame, and
    // a resized window is known before the frame's updates, so layouts follow it in the same frame.
    UpdateLetterBox();
    sizeConnection_ = engine.BeforeUpdateEvent.Connect([this] { UpdateLetterBox(); });
    frameConnection_ = engine.AfterFrameEvent.Connect([this] { DrawFrame(); });
}

void RenderBackend::Detach() {
    frameConnection_.Reset();
    sizeConnection_.Reset();
}

std::string RenderBackend::videoDriver() const {
    if (headless_) return "software (off-screen)";
    const char* d = SDL_GetCurrentVideoDriver();
    return d ? d : "";
}

void RenderBackend::UpdateLetterBox() {
    int w = 0, h = 0;
    if (headless_) {
        w = surface_->w;
        h = surface_->h;
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    box_ = LetterBox::Fit(w, h);
    Screen::SetPixels(w, h);
}

Vector2 RenderBackend::WindowToScreenPoint(Vector2 p) const {
    if (window_) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Window coordinates become output pixels first. With a window 800 wide and an output 1600
        // wide, x = 400 becomes 800. Without a window the point is taken as output pixels already.
        if (ww > 0 && wh > 0) p = {p.x * box_.outputWidth / ww, p.y * box_.outputHeight / wh};
    }
    return box_.ToScreen(p);
}

void RenderBackend::DrawFrame() {
    Render();
    if (headless_) return;
    const unsigned long long now = SDL_GetTicks64();
    const bool show = stats_.redrawnPixels > 0 || now - lastShown_ >= 1000;
    if (show) {
        // Unchanged for a second: shown whole again, in case something covered the window meanwhile.
        if (stats_.redrawnPixels == 0) {
            Invalidate();
            Render();
        }
        if (software_ && partial_ && stats_.redrawnPixels > 0) {
            // Drawn on the processor into the window's own pixels: only the part drawn again needs
            // to reach the display.
            const SDL_Rect r{static_cast<int>(drawBox_.x0), static_cast<int>(drawBox_.y0),
                             static_cast<int>(drawBox_.x1 - drawBox_.x0), static_cast<int>(drawBox_.y1 - drawBox_.y0)};
            SDL_RenderFlush(renderer_);
            if (SDL_UpdateWindowSurfaceRects(window_, &r, 1) != 0) SDL_RenderPresent(renderer_);
        } else {
            SDL_RenderPresent(renderer_);
        }
        lastShown_ = now;
    }
#ifndef __EMSCRIPTEN__
    // Without a display to wait for (a software renderer, no vsync, or no frame shown), the loop
    // would spin as fast as the processor allows: it rests out the rest of its frame. (Waiting on
    // the event queue instead would leave a marker in it that holds the next frame's input back. A
    // page's frames come at the browser's pace, and a wait there would only keep the processor busy.)
    const unsigned long long spent = SDL_GetTicks64() - lastFrameEnd_;
    const unsigned period = FramePeriodMs(now);
    if (spent < period) SDL_Delay(static_cast<Uint32>(period - spent));
#endif
    lastFrameEnd_ = SDL_GetTicks64();
}

unsigned RenderBackend::FramePeriodMs(unsigned long long now) const {
    // While the player plays, and for a moment after, every frame counts. Left alone, a screen
    // where nothing or only small things stir (a pulsing button, a sparkle) is drawn at a calmer
    // rate: time-driven animations, timers and countdowns keep their timing, they are only sampled
    // less often, and the first touch waits at most one calm frame.
    if (now - lastInput_ < kCalmAfterMs) return 16;
    if (changedArea_ == 0) return 50;
    const double whole = static_cast<double>(logical_.x1 - logical_.x0) * static_cast<double>(logical_.y1 - logical_.y0);
    if (static_cast<double>(changedArea_) < 0.05 * whole) return 50;
    return 16;
}

int RenderBackend::WatchEvent(void* self, SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_WINDOWEVENT:
            static_cast<RenderBackend*>(self)->lastInput_ = SDL_GetTicks64();
            break;
        default:
            break;
    }
    return 0;
}

RenderBackend::Pass& RenderBackend::NextPass() {
    if (passCount_ == passes_.size()) passes_.emplace_back();
    Pass& p = passes_[passCount_++];
    p.clear = false;
    p.background = 0;
    return p;
}

void RenderBackend::Render() {
    stats_ = FrameStats{};
    ++frameNumber_;
    SweepVariants();
    const LetterBox before = box_;
    UpdateLetterBox();
    if (before.scale != box_.scale || before.offsetX != box_.offsetX || before.offsetY != box_.offsetY ||
        before.outputWidth != box_.outputWidth || before.outputHeight != box_.outputHeight)
        Invalidate();
    auto col = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f); };
    if (box_.scale <= 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, col(barColor.r), col(barColor.g), col(barColor.b), 255);
        SDL_RenderClear(renderer_);
        Invalidate();
        return;
    }
    const SDL_Rect logical{static_cast<int>(std::lround(box_.offsetX)),
                           static_cast<int>(std::lround(box_.offsetY)),
                           static_cast<int>(std::lround(box_.logicalWidth * box_.scale)),
                           static_cast<int>(std::lround(box_.logicalHeight * box_.scale))};
    logical_ = ClipBox{static_cast<float>(logical.x), static_cast<float>(logical.y),
                       static_cast<float>(logical.x + logical.w), static_cast<float>(logical.y + logical.h)};

    // The whole frame is built first: what changed since the last one decides what is drawn.
    passCount_ = 0;
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->IsAlive() && c->isActiveAndEnabled()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* cam : cams) {
        Pass& pass = NextPass();
        pass.clear = cam->clearBackground;
        const Color& bg = cam->backgroundColor;
        pass.background = std::uint32_t{col(bg.r)} << 16 | std::uint32_t{col(bg.g)} << 8 | col(bg.b);
        DrawWorld(*cam);
        std::swap(pass.list, list_);
    }
    {
        Pass& pass = NextPass();
        DrawInterface();
        std::swap(pass.list, list_);
    }
    marks_.clear();
    passKeys_.clear();
    for (std::size_t i = 0; i < passCount_; ++i) MarkPass(passes_[i], i);
    const ClipBox damage = Damage();
    changedArea_ = 0;
    if (damage.Empty()) return;
    changedArea_ = static_cast<long long>(changedBox_.x1 - changedBox_.x0) * static_cast<long long>(changedBox_.y1 - changedBox_.y0);

    drawBox_ = damage;
    partial_ = !(damage == logical_);
    stats_.fullRedraw = !partial_;
    stats_.redrawnPixels = static_cast<long long>(damage.x1 - damage.x0) * static_cast<long long>(damage.y1 - damage.y0);
    if (!partial_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, col(barColor.r), col(barColor.g), col(barColor.b), 255);
        SDL_RenderClear(renderer_);
    }
    const SDL_Rect area{static_cast<int>(damage.x0), static_cast<int>(damage.y0),
                        static_cast<int>(damage.x1 - damage.x0), static_cast<int>(damage.y1 - damage.y0)};
    SDL_RenderSetClipRect(renderer_, &area);
    target_ = nullptr;
    if (direct_) {
        SDL_Surface* t = headless_ ? surface_ : SDL_GetWindowSurface(window_);
        if (t && !SDL_MUSTLOCK(t) && t->pixels && t->w == box_.outputWidth && t->h == box_.outputHeight &&
            (t->format->format == SDL_PIXELFORMAT_ARGB8888 || t->format->format == SDL_PIXELFORMAT_RGB888))
            target_ = t;
    }
    for (std::size_t i = 0; i < passCount_; ++i) {
        Pass& pass = passes_[i];
        if (pass.clear) {
            // An opaque fill needs no blending, which the software renderer would do pixel by pixel.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(pass.background >> 16),
                                   static_cast<Uint8>(pass.background >> 8), static_cast<Uint8>(pass.background),
                                   255);
            SDL_RenderFillRect(renderer_, &area);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        Flush(pass.list, pass.boxes);
    }
}

namespace {
std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}
template <class T>
std::uint64_t MixBytes(std::uint64_t h, const T& value) {
    static_assert(sizeof(T) % 4 == 0);
    std::uint32_t words[sizeof(T) / 4];
    std::memcpy(words, &value, sizeof(T));
    for (std::uint32_t w : words) h = Mix(h, w);
    return h;
}
}  // namespace

void RenderBackend::MarkPass(Pass& pass, std::size_t number) {
    pass.boxes.clear();
    passKeys_.push_back(Mix(Mix(number, pass.clear ? 1 : 0), pass.background));
    const auto& verts = pass.list.vertices();
    const auto& idx = pass.list.indices();
    const auto& clips = pass.list.clips();
    for (const DrawList::Item& it : pass.list.items()) {
        std::uint64_t h = Mix(number + 1, reinterpret_cast<std::uintptr_t>(it.texture));
        ClipBox box{0, 0, 0, 0};
        bool first = true;
        const std::uint32_t end = it.firstIndex + it.indexCount;
        for (std::uint32_t k = it.firstIndex; k < end; ++k) {
            const DrawVertex& v = verts[static_cast<std::size_t>(idx[k])];
            h = MixBytes(h, v);
            if (first) {
                box = ClipBox{v.position.x, v.position.y, v.position.x, v.position.y};
                first = false;
            } else {
                box.x0 = std::min(box.x0, v.position.x);
                box.y0 = std::min(box.y0, v.position.y);
                box.x1 = std::max(box.x1, v.position.x);
                box.y1 = std::max(box.y1, v.position.y);
            }
        }
        // A pixel reaches one further on each side where an edge is rounded or blended.
        box = ClipBox{box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1};
        if (it.clip >= 0) {
            const ClipBox& c = clips[static_cast<std::size_t>(it.clip)];
            h = MixBytes(Mix(h, 1), c);
            box = box.Intersect(c);
        }
        box = box.Intersect(logical_);
        pass.boxes.push_back(box);
        marks_.push_back(Mark{h, box});
    }
}

ClipBox RenderBackend::Damage() {
    if (textures_->releases() != texturesReleased_) {
        texturesReleased_ = textures_->releases();
        havePrevious_ = false;
    }
    // Items that look the same and lie in the same place (a line drawn twice) are told apart by how
    // many came before them; which of them is which does not change the picture.
    currentIndex_.clear();
    for (Mark& m : marks_) {
        const int seen = currentIndex_[m.hash]++;
        if (seen > 0) m.hash = Mix(m.hash, static_cast<std::uint64_t>(seen));
    }
    const bool full = !havePrevious_ || passKeys_ != previousPassKeys_;
    ClipBox d{0, 0, 0, 0};
    bool any = false;
    auto add = [&](const ClipBox& b) {
        if (b.Empty()) return;
        if (!any) {
            d = b;
            any = true;
            return;
        }
        d = ClipBox{std::min(d.x0, b.x0), std::min(d.y0, b.y0), std::max(d.x1, b.x1), std::max(d.y1, b.y1)};
    };
    if (!full) {
        // Items by what they look like, each with its place in the drawing order; -1: seen twice, so
        // not told apart.
        auto index = [](const std::vector<Mark>& marks, std::unordered_map<std::uint64_t, int>& out) {
            out.clear();
            for (std::size_t i = 0; i < marks.size(); ++i) {
                auto [it, fresh] = out.emplace(marks[i].hash, static_cast<int>(i));
                if (!fresh) it->second = -1;
            }
        };
        index(previous_, previousIndex_);
        index(marks_, currentIndex_);
        // Gone, or new: the picture can differ only where they were or are.
        for (const Mark& m : previous_) {
            auto it = currentIndex_.find(m.hash);
            if (it == currentIndex_.end() || it->second < 0) add(m.box);
        }
        // Kept, but drawn in another order than before: of two items that swapped, one at least
        // breaks the rising order of their old places, and its box holds their overlap.
        int lastPlace = -1;
        for (const Mark& m : marks_) {
            auto it = previousIndex_.find(m.hash);
            const auto own = currentIndex_.find(m.hash);
            if (it == previousIndex_.end() || it->second < 0 || own->second < 0 || it->second < lastPlace) {
                add(m.box);
                continue;
            }
            lastPlace = it->second;
        }
    }
    std::swap(previous_, marks_);
    previousPassKeys_ = passKeys_;
    havePrevious_ = true;
    changedBox_ = logical_;
    if (full) return logical_;
    if (!any) return ClipBox{};
    d = ClipBox{std::floor(d.x0), std::floor(d.y0), std::ceil(d.x1), std::ceil(d.y1)}.Intersect(logical_);
    changedBox_ = d;
    // Only pictures drawn on the processor are sure to keep their pixels from one frame to the next
    // (an accelerated window's back buffer need not); and past most of the screen, cutting saves
    // nothing.
    const float area = (d.x1 - d.x0) * (d.y1 - d.y0);
    const float whole = (logical_.x1 - logical_.x0) * (logical_.y1 - logical_.y0);
    if (!software_ || area > 0.6f * whole) return logical_;
    return d;
}

void RenderBackend::DrawWorld(Camera& camera) {
    if (!Engine::Exists()) return;
    list_.Clear();
    const Projection p(camera, box_);
    const auto& roots = Engine::Current().Roots();
    for (std::size_t i = 0; i < roots.size(); ++i) CollectWorld(roots[i].get(), p, nullptr);
    list_.SetClip(nullptr);
    activeClip_ = nullptr;
    list_.SortWorld();
    stats_.worldItems += static_cast<int>(list_.items().size());
}

namespace {
// Needs at least one point, since the box starts from the first. For a turned shape the box is
// larger than the shape: a diamond with corners (0,5), (5,0), (10,5), (5,10) gives 0 to 10 both
// ways.
ClipBox BoxAround(const Vector3* pts, int n) {
    ClipBox b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (int i = 1; i < n; ++i) {
        b.x0 = std::min(b.x0, pts[i].x);
        b.y0 = std::min(b.y0, pts[i].y);
        b.x1 = std::max(b.x1, pts[i].x);
        b.y1 = std::max(b.y1, pts[i].y);
    }
    return b;
}

const ClipRect* ClipOf(const GameObject* g) {
    const ClipRect* c = g->clipRect();
    return c && c->enabled() ? c : nullptr;
}
}  // namespace

bool RenderBackend::OutsideClip(const Vector3* pts, int n) const {
    if (!activeClip_) return false;
    const ClipBox b = BoxAround(pts, n);
    // Touching counts as outside: with a clip from x = 100 to 200, a box from 50 to 100 has no
    // area in common with it and is dropped.
    return b.x1 <= activeClip_->x0 || b.x0 >= activeClip_->x1 || b.y1 <= activeClip_->y0 ||
           b.y0 >= activeClip_->y1;
}

void RenderBackend::CollectWorld(GameObject* g, const Projection& p, const ClipBox* clip) {
    if (!g->IsAlive() || !g->activeSelf()) return;
    // The walk reached this object through its parent, whose world values are fresh: its own follow
    // from them without going up the chain again.
    const Transform::World world = g->transform.WorldBelowFreshParent();
    ClipBox own;
    if (const ClipRect* c = ClipOf(g)) {
        const Matrix34 m = p.toOutput * world.matrix;
        const float hx = c->size.x * 0.5f, hy = c->size.y * 0.5f;
        const Vector3 pts[4] = {m.MultiplyPoint({c->center.x - hx, c->center.y - hy, 0}),
                                m.MultiplyPoint({c->center.x - hx, c->center.y + hy, 0}),
                                m.MultiplyPoint({c->center.x + hx, c->center.y + hy, 0}),
                                m.MultiplyPoint({c->center.x + hx, c->center.y - hy, 0})};
        own = BoxAround(pts, 4);
        if (clip) own = own.Intersect(*clip);
        clip = &own;
    }
    list_.SetClip(clip);
    activeClip_ = clip;
    const std::vector<Renderer*>& renderers = g->drawing().renderers;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (!r->IsAlive() || !r->visible()) continue;
        switch (r->kind()) {
            case RendererKind::Sprite:
                DrawSprite(static_cast<const SpriteRenderer&>(*r), p, world.matrix, world.rotation);
                break;
            case RendererKind::Line:
                DrawLine(static_cast<const LineRenderer&>(*r), p);
                break;
            case RendererKind::Mesh:
                DrawMesh(static_cast<const MeshRenderer&>(*r), p, world.matrix, world.rotation);
                break;
            case RendererKind::Text:
                DrawTextMesh(static_cast<const TextMesh&>(*r), p, world.matrix, world.rotation);
                break;
            case RendererKind::Other:
                break;
        }
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        CollectWorld(g->GetChild(i), p, clip);
        list_.SetClip(clip);
        activeClip_ = clip;
    }
}

void RenderBackend::DrawSprite(const SpriteRenderer& r, const Projection& p, const Matrix34& world,
                               const Quaternion& rotation) {
    if (!r.sprite || r.color.a <= 0) return;
    if (p.FacesAway(rotation)) return;
    const Texture* tex = textures_->Get(r.sprite);
    if (!tex) return;
    const Vector2 size = r.sprite->worldSize();
    const float x0 = -r.sprite->pivot.x * size.x, y0 = -r.sprite->pivot.y * size.y;
    const float x1 = x0 + size.x, y1 = y0 + size.y;
    const Matrix34 m = p.toOutput * world;
    const Vector3 pts[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0, y1, 0}),
                            m.MultiplyPoint({x1, y1, 0}), m.MultiplyPoint({x1, y0, 0})};
    if (p.Outside(pts, 4) || OutsideClip(pts, 4)) return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (r.flipX) std::swap(u0, u1);
    if (r.flipY) std::swap(v0, v1);
    const Vector2 uvs[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    list_.BeginItem(tex, r.sortingLayerID, r.sortingOrder, m.MultiplyPoint({0, 0, 0}).z);
    int idx[4];
    for (int i = 0; i < 4; ++i) idx[i] = list_.AddVertex({pts[i].x, pts[i].y}, r.color, uvs[i]);
    list_.AddQuad(idx[0], idx[1], idx[2], idx[3]);
}

void RenderBackend::DrawLine(const LineRenderer& r, const Projection& p) {
    const std::vector<Vector3> world = r.WorldPositions();
    if (world.size() < 2) return;
    // Project once; drop points that land on the previous one (they have no direction).
    std::vector<Vector2>& pts = linePoints_;
    std::vector<float>& along = lineAlong_;
    pts.clear();
    along.clear();
    float depth = 0;
    for (const Vector3& w : world) {
        const Vector3 o = p.toOutput.MultiplyPoint(w);
        const Vector2 q{o.x, o.y};
        if (!pts.empty() && (q - pts.back()).magnitude() < 1e-3f) continue;
        along.push_back(pts.empty() ? 0 : along.back() + (q - pts.back()).magnitude());
        pts.push_back(q);
        depth += o.z;
    }
    if (pts.size() < 2) return;
    depth /= static_cast<float>(pts.size());
    const float total = along.back();
    const Texture* tex = r.sprite ? textures_->Get(r.sprite) : nullptr;
    if (r.sprite && !tex) return;
    const float pxPerUnit = p.ppu * p.box.scale;
    auto normalOf = [](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        const float len = d.magnitude();
        return len > 0 ? Vector2{-d.y / len, d.x / len} : Vector2{0, 1};
    };
    list_.BeginItem(tex, r.sortingLayerID, r.sortingOrder, depth);
    int prevA = -1, prevB = -1;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const float tt = total > 0 ? along[i] / total : static_cast<float>(i) / (pts.size() - 1);
        const float half = 0.5f * pxPerUnit * (r.startWidth + (r.endWidth - r.startWidth) * tt);
        Vector2 n;
        float miter = 1;
        if (i == 0) {
            n = normalOf(pts[0], pts[1]);
        } else if (i + 1 == pts.size()) {
            n = normalOf(pts[i - 1], pts[i]);
        } else {
            // Mitred joint, capped so that sharp turns do not spike.
            const Vector2 n0 = normalOf(pts[i - 1], pts[i]), n1 = normalOf(pts[i], pts[i + 1]);
            Vector2 sum = n0 + n1;
            const float len = sum.magnitude();
            n = len > 1e-4f ? sum * (1.0f / len) : n0;
            const float cosHalf = n.x * n0.x + n.y * n0.y;
            miter = cosHalf > 0.5f ? 1.0f / cosHalf : 2.0f;
        }
        const Color c = r.ColorAt(tt);
        const Vector2 off = n * (half * miter);
        const int a = list_.AddVertex(pts[i] + off, c, {tt, 0});
        const int b = list_.AddVertex(pts[i] - off, c, {tt, 1});
        if (prevA >= 0) list_.AddQuad(prevA, a, b, prevB);
        prevA = a;
        prevB = b;
    }
}

void RenderBackend::DrawMesh(const MeshRenderer& r, const Projection& p, const Matrix34& world,
                             const Quaternion& rotation) {
    if (!r.mesh || r.color.a <= 0) return;
    const Mesh& mesh = *r.mesh;
    if (mesh.vertices.empty() || !mesh.Valid()) return;
    if (p.FacesAway(rotation)) return;
    const Texture* tex = r.texture ? textures_->Get(r.texture) : nullptr;
    if (r.texture && !tex) return;
    const Matrix34 m = p.toOutput * world;
    list_.BeginItem(tex, r.sortingLayerID, r.sortingOrder, m.MultiplyPoint({0, 0, 0}).z);
    const int base = static_cast<int>(list_.vertices().size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3 o = m.MultiplyPoint(mesh.vertices[i]);
        const Vector2 uv = mesh.uv[i];
        list_.AddVertex({o.x, o.y}, r.color, {uv.x, 1 - uv.y});
    }
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3)
        list_.AddTriangle(base + mesh.triangles[i], base + mesh.triangles[i + 1],
                          base + mesh.triangles[i + 2]);
}

void RenderBackend::DrawTextMesh(const TextMesh& r, const Projection& p, const Matrix34& world,
                                 const Quaternion& rotation) {
    if (r.text.empty() || r.color.a <= 0) return;
    if (p.FacesAway(rotation)) return;
    const float lineWorld =
        r.characterSize * (r.fontSize > 0 ? static_cast<float>(r.fontSize) / kTextMeshDefaultFontSize : 1.0f);
    if (lineWorld <= 0) return;
    const Matrix34 m = p.toOutput * world;
    // Rasterise at about the size the text shows on screen, so that it stays sharp when zoomed.
    const Vector3 up = m.MultiplyVector({0, lineWorld, 0});
    const float shownPx = std::sqrt(up.x * up.x + up.y * up.y);
    const int size = std::clamp(static_cast<int>(std::lround(shownPx / 1.17f / 2)) * 2, 8, 160);
    FontFace* face = fonts_->Get(size);
    if (!face) return;
    auto& cached = const_cast<TextMesh&>(r).layout_;
    if (!cached) cached = std::make_shared<TextMeshLayout>();
    if (cached->face != face || cached->anchor != r.anchor || cached->text != r.text) {
        TextLayoutOptions o;
        o.alignment = r.anchor;
        cached->block = FontCache::Layout(*face, r.text, o);
        cached->face = face;
        cached->anchor = r.anchor;
        cached->text = r.text;
    }
    const TextBlock& block = cached->block;
    const float k = lineWorld / static_cast<float>(face->lineSkip());
    const float depth = m.MultiplyPoint({0, 0, 0}).z;
    const Texture* current = nullptr;
    bool open = false;
    for (const TextBlock::Quad& q : block.quads) {
        if (!open || q.page != current) {
            list_.BeginItem(q.page, r.sortingLayerID, r.sortingOrder, depth);
            current = q.page;
            open = true;
        }
        const Vector3 c0 = m.MultiplyPoint({q.x0 * k, q.y0 * k, 0}),
                      c1 = m.MultiplyPoint({q.x0 * k, q.y1 * k, 0});
        const Vector3 c2 = m.MultiplyPoint({q.x1 * k, q.y1 * k, 0}),
                      c3 = m.MultiplyPoint({q.x1 * k, q.y0 * k, 0});
        const int a = list_.AddVertex({c0.x, c0.y}, r.color, {q.u0, q.v1});
        const int b = list_.AddVertex({c1.x, c1.y}, r.color, {q.u0, q.v0});
        const int c = list_.AddVertex({c2.x, c2.y}, r.color, {q.u1, q.v0});
        const int d = list_.AddVertex({c3.x, c3.y}, r.color, {q.u1, q.v1});
        list_.AddQuad(a, b, c, d);
    }
}

void RenderBackend::DrawInterface() {
    list_.Clear();
    for (Canvas* c : Canvas::RootCanvases()) {
        if (!c->isActiveAndEnabled()) continue;
        DrawInterfaceTree(c->gameObject(), UIFrame{}, true, nullptr);
    }
    list_.EndItem();
    list_.SetClip(nullptr);
    stats_.interfaceItems += static_cast<int>(list_.items().size());
}

void RenderBackend::DrawInterfaceTree(GameObject* g, const UIFrame& parent, bool isRoot,
                                      const ClipBox* clip) {
    if (!g->IsAlive() || !g->activeSelf()) return;
    const UIFrame f = isRoot ? UIFrame{} : UIRect::ChildFrame(parent, g);
    ClipBox own;
    if (const ClipRect* c = ClipOf(g)) {
        Rect r = f.rect;
        if (!c->useElementRect || !g->uiRect())
            r = Rect{c->center.x - c->size.x * 0.5f, c->center.y - c->size.y * 0.5f, c->size.x, c->size.y};
        const Vector3 local[4] = {
            {r.x, r.y, 0}, {r.x, r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.y, 0}};
        Vector3 pts[4];
        for (int i = 0; i < 4; ++i) {
            const Vector3 s = f.toCanvas.MultiplyPoint(local[i]);
            const Vector2 o = box_.ToOutput({s.x, s.y});
            pts[i] = {o.x, o.y, 0};
        }
        own = BoxAround(pts, 4);
        if (clip) own = own.Intersect(*clip);
        clip = &own;
    }
    list_.SetClip(clip);
    UIDrawContext context{*textures_, *fonts_};
    const GameObject::Drawing& drawing = g->drawing();
    for (std::size_t i = 0; i < drawing.graphics.size(); ++i) {
        UIGraphic* gr = drawing.graphics[i];
        if (!gr->IsAlive() || !gr->isActiveAndEnabled()) continue;
        mesh_.Clear();
        gr->PopulateMesh(mesh_, f.rect, context);
        for (const auto& [c, mod] : drawing.modifiers)
            if (c->IsAlive() && c->isActiveAndEnabled()) mod->ModifyMesh(mesh_);
        if (mesh_.indices.empty()) continue;
        const int base = static_cast<int>(list_.vertices().size());
        const LetterBox& b = box_;
        for (const UIVertex& v : mesh_.vertices) {
            const Vector3 s = f.toCanvas.MultiplyPoint(v.position);
            list_.AddVertex(b.ToOutput({s.x, s.y}), v.color, v.uv);
        }
        const int count = static_cast<int>(mesh_.vertices.size());
        auto valid = [count](int i) { return i >= 0 && i < count; };
        auto quad = mesh_.quadStarts.begin();
        for (const UIMesh::Part& part : mesh_.parts) {
            list_.BeginItem(part.texture);
            const std::size_t end = std::min(part.firstIndex + part.indexCount, mesh_.indices.size());
            for (std::size_t k = part.firstIndex; k + 3 <= end; k += 3) {
                while (quad != mesh_.quadStarts.end() && *quad < k) ++quad;
                const int i0 = mesh_.indices[k], i1 = mesh_.indices[k + 1], i2 = mesh_.indices[k + 2];
                if (quad != mesh_.quadStarts.end() && *quad == k && k + 6 <= end) {
                    const int i5 = mesh_.indices[k + 5];
                    // Still the quad it was made as (a modifier may have reshaped its corners, not
                    // its triangles).
                    if (mesh_.indices[k + 3] == i0 && mesh_.indices[k + 4] == i2 && valid(i0) && valid(i1) &&
                        valid(i2) && valid(i5)) {
                        list_.AddQuad(base + i0, base + i1, base + i2, base + i5);
                        k += 3;
                        continue;
                    }
                }
                if (!valid(i0) || !valid(i1) || !valid(i2)) continue;
                list_.AddTriangle(base + i0, base + i1, base + i2);
            }
        }
    }
    for (std::size_t i = 0; i < g->childCount(); ++i) {
        DrawInterfaceTree(g->GetChild(i), f, false, clip);
        list_.SetClip(clip);
    }
}

namespace {
// Cuts a triangle to a box (Sutherland-Hodgman), carrying colour and texture position along; SDL's
// software renderer does not clip triangles itself. Returns the corners of the convex remainder.
int ClipTriangle(const DrawVertex* tri, const ClipBox& box, DrawVertex* out) {
    DrawVertex a[9], b[9];
    int n = 3;
    for (int i = 0; i < 3; ++i) a[i] = tri[i];
    auto lerp = [](const DrawVertex& p, const DrawVertex& q, float t) {
        DrawVertex v;
        v.position = {p.position.x + (q.position.x - p.position.x) * t,
                      p.position.y + (q.position.y - p.position.y) * t};
        auto ch = [t](std::uint8_t x, std::uint8_t y) {
            return static_cast<std::uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
        };
        v.r = ch(p.r, q.r);
        v.g = ch(p.g, q.g);
        v.b = ch(p.b, q.b);
        v.a = ch(p.a, q.a);
        v.uv = {p.uv.x + (q.uv.x - p.uv.x) * t, p.uv.y + (q.uv.y - p.uv.y) * t};
        return v;
    };
    // Each edge of the box as (axis, limit, keep below the limit).
    const struct {
        int axis;
        float limit;
        bool below;
    } edges[4] = {{0, box.x0, false}, {0, box.x1, true}, {1, box.y0, false}, {1, box.y1, true}};
    DrawVertex* in = a;
    DrawVertex* res = b;
    for (const auto& e : edges) {
        int m = 0;
        auto coord = [&](const DrawVertex& v) { return e.axis == 0 ? v.position.x : v.position.y; };
        auto inside = [&](const DrawVertex& v) {
            return e.below ? coord(v) <= e.limit : coord(v) >= e.limit;
        };
        for (int i = 0; i < n; ++i) {
            const DrawVertex& p = in[i];
            const DrawVertex& q = in[(i + 1) % n];
            const bool pin = inside(p), qin = inside(q);
            if (pin) res[m++] = p;
            if (pin != qin) {
                const float t = (e.limit - coord(p)) / (coord(q) - coord(p));
                res[m++] = lerp(p, q, t);
            }
        }
        n = m;
        std::swap(in, res);
        if (n == 0) return 0;
    }
    for (int i = 0; i < n; ++i) out[i] = in[i];
    return n;
}
}  // namespace

bool RenderBackend::Overlap(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return false;
    out = PixelRect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

void RenderBackend::Flush(DrawList& list, const std::vector<ClipBox>& boxes) {
    const auto& items = list.items();
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    const Texture* batchTex = nullptr;
    int appliedClip = -1;
    auto applyClip = [&](int index) {
        ClipBox b = drawBox_;
        if (index >= 0) b = b.Intersect(list.clips()[static_cast<std::size_t>(index)]);
        const int x0 = static_cast<int>(std::lround(b.x0)), y0 = static_cast<int>(std::lround(b.y0));
        const SDL_Rect r{x0, y0, std::max(0, static_cast<int>(std::lround(b.x1)) - x0),
                         std::max(0, static_cast<int>(std::lround(b.y1)) - y0)};
        SDL_RenderSetClipRect(renderer_, &r);
        appliedClip = index;
    };
    // Triangles that cross the clip box go out cut to it, each in its place among the item's others:
    // a text's shadow, outline and letter overlap, and a piece drawn late lies over what came after it.
    std::vector<DrawVertex>& cutVerts = cutVerts_;
    std::vector<int>& cutIdx = cutIdx_;
    cutVerts.clear();
    cutIdx.clear();
    // Opaque pictures at full alpha are copied; everything else blends. Triangles always blend.
    auto blendFor = [&](const Texture* t, bool copy) {
        if (t) SDL_SetTextureBlendMode(t->native(), copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    };
    // A copy of a picture with fully transparent blocks goes out as the runs of blocks that hold
    // something; false when that is not worth it and the copy should go out whole. Piece edges are
    // rounded once, so that neighbouring pieces meet without a gap or an overlap.
    auto copyLeavingOutEmpty = [&](const Texture& t, const SDL_Rect& src, const SDL_FRect& dst) {
        if (!software_ || !t.HasEmptyTiles() || src.w <= 0 || src.h <= 0) return false;
        const int T = Texture::kTile;
        const int c0 = src.x / T, c1 = (src.x + src.w - 1) / T;
        const int r0 = src.y / T, r1 = (src.y + src.h - 1) / T;
        int empty = 0;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) empty += t.EmptyTile(c, r);
        if (empty * 4 < (c1 - c0 + 1) * (r1 - r0 + 1)) return false;
        const float sx = dst.w / static_cast<float>(src.w), sy = dst.h / static_cast<float>(src.h);
        auto X = [&](int x) { return std::round(dst.x + static_cast<float>(x - src.x) * sx); };
        auto Y = [&](int y) { return std::round(dst.y + static_cast<float>(y - src.y) * sy); };
        for (int r = r0; r <= r1; ++r) {
            const int y0 = std::max(src.y, r * T), y1 = std::min(src.y + src.h, (r + 1) * T);
            for (int c = c0; c <= c1;) {
                if (t.EmptyTile(c, r)) {
                    ++c;
                    continue;
                }
                int e = c;
                while (e < c1 && !t.EmptyTile(e + 1, r)) ++e;
                const int x0 = std::max(src.x, c * T), x1 = std::min(src.x + src.w, (e + 1) * T);
                const SDL_Rect s{x0, y0, x1 - x0, y1 - y0};
                const SDL_FRect d{X(x0), Y(y0), X(x1) - X(x0), Y(y1) - Y(y0)};
                if (d.w > 0 && d.h > 0) SDL_RenderCopyF(renderer_, t.native(), &s, &d);
                c = e + 1;
            }
        }
        return true;
    };
    // A plain copy of a readable picture, drawn here rather than by the renderer (whose queued
    // drawing goes first); false: the renderer must draw it.
    auto copyDirect = [&](const Texture& t, const SDL_Rect& src, const SDL_FRect& dst, const PixelRect& clip) {
        const PixelRuns* runs = target_ ? t.runs() : nullptr;
        if (!runs) return false;
        PixelRect c;
        if (!Overlap(clip, PixelRect{0, 0, target_->w, target_->h}, c)) return true;
        SDL_RenderFlush(renderer_);
        BlendRuns(t.pixels(), t.pitch(), *runs, PixelBox{src.x, src.y, src.w, src.h},
                  static_cast<std::uint32_t*>(target_->pixels), target_->pitch, static_cast<int>(dst.x),
                  static_cast<int>(dst.y), PixelBox{c.x, c.y, c.w, c.h});
        ++stats_.directCopies;
        return true;
    };
    auto flushCut = [&] {
        if (cutIdx.empty()) return;
        blendFor(batchTex, false);
        if (SDL_RenderGeometry(renderer_, batchTex ? batchTex->native() : nullptr,
                               reinterpret_cast<const SDL_Vertex*>(cutVerts.data()),
                               static_cast<int>(cutVerts.size()), cutIdx.data(),
                               static_cast<int>(cutIdx.size())) == 0) {
            ++stats_.drawCalls;
            stats_.triangles += static_cast<int>(cutIdx.size() / 3);
        }
        cutVerts.clear();
        cutIdx.clear();
    };
    auto flushGeometry = [&] {
        if (scratch_.empty()) return;
        int lo = static_cast<int>(verts.size()), hi = -1;
        for (int k : scratch_) {
            lo = std::min(lo, k);
            hi = std::max(hi, k);
        }
        // Hand over only the vertices this batch uses: SDL checks every vertex it is given.
        for (int& k : scratch_) k -= lo;
        const auto* v = reinterpret_cast<const SDL_Vertex*>(verts.data() + lo);
        blendFor(batchTex, false);
        if (SDL_RenderGeometry(renderer_, batchTex ? batchTex->native() : nullptr, v, hi - lo + 1,
                               scratch_.data(), static_cast<int>(scratch_.size())) != 0) {
            if (!drawFailureReported_) Log::Error(std::string("Drawing failed: ") + SDL_GetError());
            drawFailureReported_ = true;
        }
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(scratch_.size() / 3);
        scratch_.clear();
    };
    // The box an item's clip leaves drawable, in whole pixels as the renderer is given it.
    auto clipRectOf = [&](int index) {
        ClipBox b = drawBox_;
        if (index >= 0) b = b.Intersect(list.clips()[static_cast<std::size_t>(index)]);
        const int x0 = static_cast<int>(std::lround(b.x0)), y0 = static_cast<int>(std::lround(b.y0));
        return PixelRect{x0, y0, std::max(0, static_cast<int>(std::lround(b.x1)) - x0),
                         std::max(0, static_cast<int>(std::lround(b.y1)) - y0)};
    };
    // A cell turned about the horizontal axis (a reel's drum) is drawn at another height every
    // frame, so a picture kept at its drawn size would never be drawn twice: it is kept at its drawn
    // width in its own proportions instead, and stretched to the height as it is copied. False: it
    // must be drawn the usual way.
    auto stretchFromKept = [&](const Texture& t, const SDL_Rect& src, const DrawList::Quad& q, int flip,
                               std::uint32_t rgba, int clip) {
        const int w = static_cast<int>(q.w), h = static_cast<int>(q.h);
        if (!target_ || flip != 0 || rgba != 0xffffffffu || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0) return false;
        const int full = static_cast<int>(std::lround(static_cast<double>(src.h) * w / src.w));
        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
        // Only a picture made shorter (not taller: that would lose detail), not too far, and wholly
        // on the screen.
        if (h >= full || 2 * h < full || static_cast<long long>(w) * full > 1024 * 1024) return false;
        if (x < logical_.x0 || y < logical_.y0 || x + w > logical_.x1 || y + full > logical_.y1) return false;
        const VariantKey key{&t, src.x, src.y, src.w, src.h, w, full, rgba, 0, 0, 0, w, full};
        const Texture* kept = VariantFor(key);
        const PixelRuns* runs = kept ? kept->runs() : nullptr;
        if (!runs) return false;
        // Making it drew elsewhere: the renderer's clip for what it draws next is set again.
        applyClip(clip);
        PixelRect c;
        if (Overlap(clipRectOf(clip), PixelRect{0, 0, target_->w, target_->h}, c)) {
            SDL_RenderFlush(renderer_);
            BlendStretchedRuns(kept->pixels(), kept->pitch(), *runs, PixelBox{0, 0, w, full}, h,
                               static_cast<std::uint32_t*>(target_->pixels), target_->pitch, x, y,
                               PixelBox{c.x, c.y, c.w, c.h});
        }
        ++stats_.variantCopies;
        ++stats_.directCopies;
        return true;
    };
    auto skipped = [&](std::size_t itemIndex) {
        if (!partial_ || itemIndex >= boxes.size()) return false;
        const ClipBox& b = boxes[itemIndex];
        return b.x1 <= drawBox_.x0 || b.x0 >= drawBox_.x1 || b.y1 <= drawBox_.y0 || b.y0 >= drawBox_.y1;
    };
    // Opaque pictures copied at full alpha replace whatever lies under them: what an earlier item
    // would draw there is left out (the background under the reels).
    covers_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawList::Item& it = items[i];
        if (it.indexCount != 6 || !it.texture || !it.texture->opaque() || skipped(i)) continue;
        const DrawList::Quad* q = list.RectAt(it.firstIndex);
        if (!q || q->color.a != 255) continue;
        const PixelRect d{static_cast<int>(q->x), static_cast<int>(q->y), static_cast<int>(q->w),
                          static_cast<int>(q->h)};
        PixelRect r;
        if (Overlap(d, clipRectOf(it.clip), r)) covers_.push_back(Cover{i, r});
    }
    // What of a copy at (x, y, w, h) is left once the covers drawn after item `after` are taken
    // out, in at most a few boxes; false when nothing is covered.
    auto uncovered = [&](std::size_t after, const PixelRect& whole) {
        pieces_.assign(1, whole);
        bool cut = false;
        for (const Cover& cover : covers_) {
            if (cover.item <= after) continue;
            spare_.clear();
            for (const PixelRect& p : pieces_) {
                PixelRect o;
                if (!Overlap(p, cover.rect, o)) {
                    spare_.push_back(p);
                    continue;
                }
                cut = true;
                if (o.y > p.y) spare_.push_back(PixelRect{p.x, p.y, p.w, o.y - p.y});
                if (o.y + o.h < p.y + p.h) spare_.push_back(PixelRect{p.x, o.y + o.h, p.w, p.y + p.h - o.y - o.h});
                if (o.x > p.x) spare_.push_back(PixelRect{p.x, o.y, o.x - p.x, o.h});
                if (o.x + o.w < p.x + p.w) spare_.push_back(PixelRect{o.x + o.w, o.y, p.x + p.w - o.x - o.w, o.h});
            }
            std::swap(pieces_, spare_);
            if (pieces_.size() > 16) {
                pieces_.assign(1, whole);
                return false;
            }
        }
        return cut;
    };
    for (std::size_t itemIndex = 0; itemIndex < items.size(); ++itemIndex) {
        const DrawList::Item& it = items[itemIndex];
        // Outside the box drawn again, the last frame's pixels are this item's already.
        if (skipped(itemIndex)) continue;
        const Texture* tex = it.texture;
        if (it.clip != appliedClip) {
            flushGeometry();
            applyClip(it.clip);
        }
        if (tex != batchTex) {
            flushGeometry();
            batchTex = tex;
        }
        // Triangles are not clipped by the renderer: they are cut to the item's clip and, while only a
        // part of the screen is drawn again, to that part, so that nothing blends twice outside it.
        ClipBox cutBox = drawBox_;
        if (it.clip >= 0) {
            const ClipBox& own = list.clips()[static_cast<std::size_t>(it.clip)];
            cutBox = partial_ ? cutBox.Intersect(own) : own;
        }
        const ClipBox* cut = it.clip >= 0 || partial_ ? &cutBox : nullptr;
        const std::uint32_t end = it.firstIndex + it.indexCount;
        for (std::uint32_t k = it.firstIndex; k < end;) {
            const DrawList::Quad* quad = k + 6 <= end ? list.RectAt(k) : nullptr;
            if (quad) {
                const DrawList::Quad& q = *quad;
                flushGeometry();
                flushCut();
                const DrawVertex& c = q.color;
                if (tex) {
                    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
                    const float su0 = std::min(q.u0, q.u1), su1 = std::max(q.u0, q.u1);
                    const float sv0 = std::min(q.v0, q.v1), sv1 = std::max(q.v0, q.v1);
                    SDL_Rect src{static_cast<int>(std::lround(su0 * w)), static_cast<int>(std::lround(sv0 * h)),
                                 std::max(1, static_cast<int>(std::lround((su1 - su0) * w))),
                                 std::max(1, static_cast<int>(std::lround((sv1 - sv0) * h)))};
                    int flip = (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
                    const Texture* drawn = tex;
                    DrawVertex mod = c;
                    const int dw = static_cast<int>(q.w), dh = static_cast<int>(q.h);
                    std::uint32_t rgba = 0;
                    std::memcpy(&rgba, &c.r, 4);
                    SDL_FRect dst{q.x, q.y, q.w, q.h};
                    const bool plain = flip == 0 && src.w == dw && src.h == dh && rgba == 0xffffffffu;
                    if (!plain && stretchFromKept(*tex, src, q, flip, rgba, it.clip)) {
                        ++stats_.drawCalls;
                        ++stats_.rectCopies;
                        stats_.triangles += 2;
                        k += 6;
                        continue;
                    }
                    if (!plain && targetsSupported_ && dw > 0 && dh > 0 && tex->width() * tex->height() > 4) {
                        // Only the part on the screen is kept (a background wider than a tall screen).
                        const int x = static_cast<int>(q.x), y = static_cast<int>(q.y);
                        const int vx0 = std::max(x, static_cast<int>(logical_.x0)) - x;
                        const int vy0 = std::max(y, static_cast<int>(logical_.y0)) - y;
                        const int vx1 = std::min(x + dw, static_cast<int>(logical_.x1)) - x;
                        const int vy1 = std::min(y + dh, static_cast<int>(logical_.y1)) - y;
                        const VariantKey key{tex, src.x, src.y, src.w, src.h, dw, dh, rgba, flip,
                                             vx0, vy0, vx1 - vx0, vy1 - vy0};
                        if (const Texture* v = vx1 > vx0 && vy1 > vy0 ? VariantFor(key) : nullptr) {
                            drawn = v;
                            src = SDL_Rect{0, 0, v->width(), v->height()};
                            dst = SDL_FRect{q.x + static_cast<float>(vx0), q.y + static_cast<float>(vy0),
                                            static_cast<float>(v->width()), static_cast<float>(v->height())};
                            flip = 0;
                            mod.r = mod.g = mod.b = mod.a = 255;
                            ++stats_.variantCopies;
                            // Making it drew elsewhere: this batch's clip must be set again.
                            applyClip(it.clip);
                        }
                    }
                    SDL_Texture* t = drawn->native();
                    // A plain copy can be cut exactly; a resampled one is drawn whole.
                    const bool exact = flip == 0 && src.w == static_cast<int>(dst.w) && src.h == static_cast<int>(dst.h);
                    const bool white = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
                    const bool direct = exact && white && target_ && drawn->runs();
                    if (!direct) {
                        SDL_SetTextureColorMod(t, mod.r, mod.g, mod.b);
                        SDL_SetTextureAlphaMod(t, mod.a);
                        blendFor(drawn, drawn->opaque() && mod.a == 255);
                    }
                    const PixelRect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                                          static_cast<int>(dst.h)};
                    PixelRect shown;
                    if (exact && !covers_.empty() && Overlap(whole, clipRectOf(it.clip), shown) &&
                        uncovered(itemIndex, shown)) {
                        for (const PixelRect& piece : pieces_) {
                            if (direct) {
                                copyDirect(*drawn, src, dst, piece);
                                continue;
                            }
                            const SDL_Rect r{piece.x, piece.y, piece.w, piece.h};
                            SDL_RenderSetClipRect(renderer_, &r);
                            if (!copyLeavingOutEmpty(*drawn, src, dst)) SDL_RenderCopyF(renderer_, t, &src, &dst);
                        }
                        if (!direct) applyClip(it.clip);
                    } else if (direct) {
                        copyDirect(*drawn, src, dst, clipRectOf(it.clip));
                    } else if (flip) {
                        SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
                    } else if (!copyLeavingOutEmpty(*drawn, src, dst)) {
                        SDL_RenderCopyF(renderer_, t, &src, &dst);
                    }
                } else {
                    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                    const SDL_FRect box{q.x, q.y, q.w, q.h};
                    SDL_RenderFillRectF(renderer_, &box);
                }
                ++stats_.drawCalls;
                ++stats_.rectCopies;
                stats_.triangles += 2;
                k += 6;
                continue;
            }
            if (cut) {
                const DrawVertex tri[3] = {verts[idx[k]], verts[idx[k + 1]], verts[idx[k + 2]]};
                bool inside = true;
                for (const DrawVertex& v : tri)
                    inside = inside && v.position.x >= cut->x0 && v.position.x <= cut->x1 &&
                             v.position.y >= cut->y0 && v.position.y <= cut->y1;
                if (!inside) {
                    flushGeometry();
                    DrawVertex poly[9];
                    const int n = ClipTriangle(tri, *cut, poly);
                    const int base = static_cast<int>(cutVerts.size());
                    for (int i = 0; i < n; ++i) cutVerts.push_back(poly[i]);
                    for (int i = 1; i + 1 < n; ++i)
                        cutIdx.insert(cutIdx.end(), {base, base + i, base + i + 1});
                    k += 3;
                    continue;
                }
            }
            flushCut();
            scratch_.insert(scratch_.end(), {idx[k], idx[k + 1], idx[k + 2]});
            k += 3;
        }
        if (!cutIdx.empty()) {
            flushGeometry();
            flushCut();
        }
    }
    flushGeometry();
    if (appliedClip != -1) applyClip(-1);
}

bool RenderBackend::SaveScreenshot(const std::string& path) {
    // A window's back buffer holds nothing worth keeping between frames: draw it whole.
    if (!headless_) Invalidate();
    Render();
    SDL_Surface* shot = nullptr;
    if (headless_) {
        shot = surface_;
    } else {
        const SDL_Rect r{static_cast<int>(std::lround(box_.offsetX)),
                         static_cast<int>(std::lround(box_.offsetY)),
                         static_cast<int>(std::lround(box_.logicalWidth * box_.scale)),
                         static_cast<int>(std::lround(box_.logicalHeight * box_.scale))};
        shot = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_RGB888);
        if (!shot ||
            SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGB888, shot->pixels, shot->pitch) != 0) {
            Log::Error(std::string("Screenshot could not be read: ") + SDL_GetError());
            if (shot) SDL_FreeSurface(shot);
            return false;
        }
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot could not be saved to " + path + ": " + IMG_GetError());
    if (shot != surface_) SDL_FreeSurface(shot);
    return ok;
}

// Gives the colour at a logical screen point as it stands on the target, without drawing first.
// Points outside the output and failed reads give a clear colour.
Color RenderBackend::ReadPixel(Vector2 screenPoint) const {
    const Vector2 o = box_.ToOutput(screenPoint);
    // Rounding down sends -0.3 to -1, which the test rejects; cutting off the fraction would make
    // it 0 and read the border pixel.
    const int x = static_cast<int>(std::floor(o.x)), y = static_cast<int>(std::floor(o.y));
    if (x < 0 || y < 0 || x >= box_.outputWidth || y >= box_.outputHeight) return Color::clear();
    Uint32 px = 0;
    if (headless_) {
        const auto* row =
            static_cast<const Uint8*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
        // Rows are pitch bytes apart, which can be more than width times 4. The bytes land in a
        // 32-bit value with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the same
        // layout the windowed read asks for.
        std::memcpy(&px, row + x * 4, 4);
    } else {
        const SDL_Rect r{x, y, 1, 1};
        if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::clear();
    }
    // The frame is opaque; its fourth byte carries nothing.
    return Color{((px >> 16) & 0xff) / 255.0f, ((px >> 8) & 0xff) / 255.0f, (px & 0xff) / 255.0f, 1};
}

}  // namespace Norq

namespace Norq {

RenderBackend::Placement RenderBackend::placement() const {
    Placement p;
    if (!window_) return p;
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
    SDL_Rect area{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &area) == 0) {
        p.areaX = area.x;
        p.areaY = area.y;
        p.areaWidth = area.w;
        p.areaHeight = area.h;
    }
    return p;
}

void RenderBackend::ResizeWindow(int width, int height) {
    if (window_) SDL_SetWindowSize(window_, width, height);
}

std::size_t RenderBackend::VariantKeyHash::operator()(const VariantKey& k) const {
    std::uint64_t h = Mix(reinterpret_cast<std::uintptr_t>(k.texture), static_cast<std::uint64_t>(k.rgba));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sx)) << 32 | static_cast<std::uint32_t>(k.sy));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.sw)) << 32 | static_cast<std::uint32_t>(k.sh));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.w)) << 32 | static_cast<std::uint32_t>(k.h));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.vx)) << 32 | static_cast<std::uint32_t>(k.vy));
    h = Mix(h, static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.vw)) << 32 | static_cast<std::uint32_t>(k.vh));
    return static_cast<std::size_t>(Mix(h, static_cast<std::uint64_t>(k.flip)));
}

const Texture* RenderBackend::VariantFor(const VariantKey& key) {
    if (auto it = variants_.find(key); it != variants_.end()) {
        it->second.lastUsed = frameNumber_;
        return it->second.texture.get();
    }
    // A picture stretched far past the screen (a backdrop covering a screen of another shape) would,
    // drawn the usual way, be stretched whole into a picture of its full drawn size first: it is made
    // at once, from the part of it on the screen only.
    const bool hangsOff = static_cast<long long>(key.w) * key.h > 2LL * key.vw * key.vh &&
                          static_cast<long long>(key.w) * key.h * 4 > (8LL << 20);
    auto [seen, fresh] = sightings_.try_emplace(key, frameNumber_);
    if (!hangsOff && (fresh || seen->second + 1 < frameNumber_)) {
        seen->second = frameNumber_;
        return nullptr;
    }
    seen->second = frameNumber_;
    const std::size_t bytes = static_cast<std::size_t>(key.vw) * static_cast<std::size_t>(key.vh) * 4;
    const std::size_t budget = variantBudget();
    if (bytes > budget * 3 / 4) return nullptr;
    // Room is made from the least recently drawn; what this frame draws stays.
    while (variantBytes_ + bytes > budget) {
        auto oldest = variants_.end();
        for (auto it = variants_.begin(); it != variants_.end(); ++it)
            if (oldest == variants_.end() || it->second.lastUsed < oldest->second.lastUsed) oldest = it;
        if (oldest == variants_.end() || oldest->second.lastUsed == frameNumber_) {
            // Drawn the usual way, it would take a scratch picture several times its kept size.
            if (hangsOff) break;
            return nullptr;
        }
        variantBytes_ -= static_cast<std::size_t>(oldest->second.texture->width()) *
                         static_cast<std::size_t>(oldest->second.texture->height()) * 4;
        variants_.erase(oldest);
    }
    std::unique_ptr<Texture> made = Bake(key);
    sightings_.erase(key);
    if (!made) return nullptr;
    variantBytes_ += bytes;
    Variant& v = variants_[key];
    v.texture = std::move(made);
    v.lastUsed = frameNumber_;
    return v.texture.get();
}

std::unique_ptr<Texture> RenderBackend::Bake(const VariantKey& k) {
    SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k.vw, k.vh);
    if (!made) return nullptr;
    if (SDL_SetRenderTarget(renderer_, made) != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    // Drawn the way the frame would draw it, resampled and multiplied by the colour, but stored
    // instead of blended: blending the stored pixels later gives what blending them at once did.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_Texture* source = k.texture->native();
    SDL_SetTextureColorMod(source, static_cast<Uint8>(k.rgba), static_cast<Uint8>(k.rgba >> 8),
                           static_cast<Uint8>(k.rgba >> 16));
    SDL_SetTextureAlphaMod(source, static_cast<Uint8>(k.rgba >> 24));
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_Rect src{k.sx, k.sy, k.sw, k.sh};
    SDL_Rect dst{-k.vx, -k.vy, k.w, k.h};
    if (!k.flip && static_cast<long long>(k.w) * k.h > 2LL * k.vw * k.vh) {
        // Only the source pixels that reach the kept part are stretched (and the one beyond each edge,
        // so that the resampling sees the same neighbours): the renderer would otherwise stretch the
        // whole picture into a scratch picture of its full drawn size first.
        const double fx = static_cast<double>(k.sw) / k.w, fy = static_cast<double>(k.sh) / k.h;
        const int x0 = std::max(0, static_cast<int>(std::floor(k.vx * fx)) - 1);
        const int y0 = std::max(0, static_cast<int>(std::floor(k.vy * fy)) - 1);
        const int x1 = std::min(k.sw, static_cast<int>(std::ceil((k.vx + k.vw) * fx)) + 1);
        const int y1 = std::min(k.sh, static_cast<int>(std::ceil((k.vy + k.vh) * fy)) + 1);
        const int dx0 = static_cast<int>(std::lround(x0 / fx)), dy0 = static_cast<int>(std::lround(y0 / fy));
        const int dx1 = static_cast<int>(std::lround(x1 / fx)), dy1 = static_cast<int>(std::lround(y1 / fy));
        src = SDL_Rect{k.sx + x0, k.sy + y0, x1 - x0, y1 - y0};
        dst = SDL_Rect{dx0 - k.vx, dy0 - k.vy, dx1 - dx0, dy1 - dy0};
    }
    int rc = k.flip ? SDL_RenderCopyEx(renderer_, source, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(k.flip))
                    : SDL_RenderCopy(renderer_, source, &src, &dst);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(k.vw) * static_cast<std::size_t>(k.vh));
    if (rc == 0) rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), k.vw * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (rc != 0) {
        SDL_DestroyTexture(made);
        return nullptr;
    }
    bool opaque = false;
    std::vector<bool> empty = TextureCache::MeasureCoverage(pixels.data(), k.vw, k.vh, k.vw * 4, opaque);
    const std::uint32_t* readable = nullptr;
    int pitch = 0;
    if (direct_) {
        // Kept where the processor reads it, instead of as a drawing target.
        if (SDL_Texture* kept = TextureCache::UploadReadable(renderer_, pixels.data(), k.vw, k.vh, k.vw * 4, readable, pitch)) {
            SDL_DestroyTexture(made);
            made = kept;
        }
    }
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    auto texture = std::make_unique<Texture>(made, k.vw, k.vh, k.texture->key() + "~", opaque, std::move(empty));
    if (readable) texture->SetPixels(readable, pitch);
    return texture;
}

void RenderBackend::SweepVariants() {
    // Pictures unseen for a while give their pixels back (their Textures stay, so variants made from
    // them stay good too). That happens seldom, and those pages are not wanted again soon: they go
    // back to the system. What variants free is soon taken by new ones, so it stays in the heap.
    ReturnFreedMemory(textures_->NextFrame());
    // Textures let go may hand their addresses to new ones: nothing made from them is kept.
    if (textures_->releases() != variantReleases_) {
        variantReleases_ = textures_->releases();
        variants_.clear();
        sightings_.clear();
        variantBytes_ = 0;
        return;
    }
    if (frameNumber_ % 64 != 0) return;
    // What has not been drawn for two seconds (at 60 frames a second) is let go.
    for (auto it = variants_.begin(); it != variants_.end();) {
        if (it->second.lastUsed + 120 < frameNumber_) {
            variantBytes_ -= static_cast<std::size_t>(it->second.texture->width()) *
                             static_cast<std::size_t>(it->second.texture->height()) * 4;
            it = variants_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sightings_.begin(); it != sightings_.end();)
        it = it->second + 1 < frameNumber_ ? sightings_.erase(it) : std::next(it);
}

void RenderBackend::ReturnFreedMemory(std::size_t freed) {
#if defined(__GLIBC__)
    // Pictures are large blocks that the allocator keeps inside its heap once freed; without this
    // their pages would stay with the process. Only worth a walk of the heap when much was freed.
    if (freed >= (1u << 20)) malloc_trim(0);
#else
    (void)freed;
#endif
}

}  // namespace Norq
