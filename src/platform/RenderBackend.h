#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Event.h"
#include "platform/FontCache.h"
#include "platform/LetterBox.h"
#include "platform/Math3D.h"
#include "platform/TextureCache.h"
#include "platform/UIGraphic.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Norq {

class Camera;
class Engine;
class GameObject;
class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class TextMesh;
class Transform;

struct RenderOptions {
    // Draw into an off-screen picture; no window is opened and no display is needed.
    bool headless = false;
    std::string title = "Norq Slots";
    // The window or off-screen picture in pixels. A window of 0x0 opens at a size that fits the display
    // it is on, in the display's own shape; an off-screen picture of 0x0 is 1280x720.
    int windowWidth = 0;
    int windowHeight = 0;
    bool vsync = true;
    // Drawing on the processor, plain copies of pictures go straight into the output picture where
    // the renderer keeps pictures readable; off, the renderer draws every one (the same picture).
    bool directCopies = true;
};

// Draws the scene with SDL2's renderer: the world through every enabled camera (in rising camera
// depth), then every canvas on top. The logical screen takes the window's shape (see Screen) and
// follows it when the player resizes it. Headless backends draw into an off-screen picture of the
// size asked for with the software renderer; any frame of either kind can be saved as PNG.
//
// World drawing: sprites, meshes and texts are quads and triangles carried through their objects'
// whole 3D transforms and projected by the camera (turned cells are foreshortened; a quad whose front
// faces away from the camera is skipped); lines are strips of their width facing the camera. Order:
// lower sortingLayerID, then lower sortingOrder, then farther from the camera, then scene order.
class RenderBackend {
public:
    struct FrameStats {
        int worldItems = 0;
        int interfaceItems = 0;
        int drawCalls = 0;
        int triangles = 0;
        int rectCopies = 0;  // draw calls that went out as plain (scaled) picture copies
        int variantCopies = 0;  // of those, copies of a picture kept ready at its drawn size and colour
        int directCopies = 0;   // plain copies drawn straight into the output picture, by pixel runs
        // Output pixels inside the box that was drawn again (0: the frame showed no change).
        long long redrawnPixels = 0;
        bool fullRedraw = false;
    };

    // Null (with the reason in error) when it cannot start, for instance when there is no display
    // for a window.
    static std::unique_ptr<RenderBackend> Create(const RenderOptions& options, std::string* error = nullptr);
    ~RenderBackend();
    RenderBackend(const RenderBackend&) = delete;
    RenderBackend& operator=(const RenderBackend&) = delete;

    // Draws and shows a frame after every engine frame.
    void Attach(Engine& engine);
    void Detach();

    // Draws the current scene and shows it. A frame in which nothing changed is neither drawn nor
    // shown (a window then waits out the rest of the frame instead).
    void DrawFrame();
    // The next frame is drawn whole, whatever changed.
    void Invalidate() { havePrevious_ = false; }
    // Draws the current scene without showing it (the picture stays readable).
    void Render();
    // Draws the current scene and saves it (the logical screen, without the bars) as PNG.
    bool SaveScreenshot(const std::string& path);
    // The colour at a screen point of the last drawn picture (headless; windowed reads the back buffer).
    Color ReadPixel(Vector2 screenPoint) const;

    bool headless() const { return headless_; }
    LetterBox letterBox() const { return box_; }
    // Window coordinates (as pointer events give them) to a screen point.
    Vector2 WindowToScreenPoint(Vector2 windowPoint) const;
    std::string videoDriver() const;
    // A window's place and the usable area of the display it is on, in the window system's pixels
    // (all zero when headless).
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
        int areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
    };
    Placement placement() const;
    // Resizes the window as a player dragging its corner would; the game follows on the next frame.
    void ResizeWindow(int width, int height);

    TextureCache& textures() { return *textures_; }
    FontCache& fonts() { return *fonts_; }
    const FrameStats& lastFrameStats() const { return stats_; }
    // Pictures kept ready at the size and colour they are drawn with, and the bytes they hold.
    std::size_t variantCount() const { return variants_.size(); }
    std::size_t variantBytes() const { return variantBytes_; }
    // What the kept variants may hold at most: two screens of pixels, and never less than 4 MB; the
    // least recently drawn go first. What one frame draws stays well inside that; more would only
    // keep the sizes an opening window passed through. A picture stretched far past the screen may go
    // over it by its own kept part, which is still far less than drawing it without.
    std::size_t variantBudget() const {
        const std::size_t screen = static_cast<std::size_t>(std::max(0, box_.outputWidth)) *
                                   static_cast<std::size_t>(std::max(0, box_.outputHeight)) * 4;
        return std::max<std::size_t>(4u << 20, 2 * screen);
    }

    // The colour of the bars around the logical screen.
    Color barColor{0, 0, 0, 1};
    // The line height in world units of a TextMesh with fontSize 0 is its characterSize; other sizes
    // scale from this one.
    static constexpr int kTextMeshDefaultFontSize = 32;

private:
    RenderBackend() = default;
    struct Projection;

    void UpdateLetterBox();
    void DrawWorld(Camera& camera);
    void CollectWorld(GameObject* g, const Projection& p, const ClipBox* clip);
    // Whether a shape with these output corners lies wholly outside the active clip box.
    bool OutsideClip(const Vector3* pts, int n) const;
    // Each with its object's world values, as the walk down the tree worked them out.
    void DrawSprite(const SpriteRenderer& r, const Projection& p, const Matrix34& world, const Quaternion& rotation);
    void DrawLine(const LineRenderer& r, const Projection& p);
    void DrawMesh(const MeshRenderer& r, const Projection& p, const Matrix34& world, const Quaternion& rotation);
    void DrawTextMesh(const TextMesh& r, const Projection& p, const Matrix34& world, const Quaternion& rotation);
    void DrawInterface();
    void DrawInterfaceTree(GameObject* g, const struct UIFrame& parent, bool isRoot, const ClipBox* clip);
    void Flush(DrawList& list, const std::vector<ClipBox>& boxes);

    // A picture drawn scaled, tinted, faded or flipped, kept ready as it is drawn, so that the
    // software renderer copies it plainly instead of resampling and modulating every pixel anew.
    struct VariantKey {
        const Texture* texture;
        int sx, sy, sw, sh;  // the part of the picture
        int w, h;            // drawn at this size
        std::uint32_t rgba;  // the colour it is multiplied by
        int flip;
        int vx, vy, vw, vh;  // the part of that kept: what lies on the screen
        bool operator==(const VariantKey&) const = default;
    };
    struct VariantKeyHash {
        std::size_t operator()(const VariantKey& k) const;
    };
    struct Variant {
        std::unique_ptr<Texture> texture;
        std::uint64_t lastUsed = 0;
    };
    // The ready variant for a draw, made once the same draw has been seen twice in a row (a picture
    // scaled by a running animation changes every frame and is not worth keeping); null: draw it
    // the usual way.
    const Texture* VariantFor(const VariantKey& key);
    std::unique_ptr<Texture> Bake(const VariantKey& key);
    void SweepVariants();
    // Hands freed heap pages back to the system once much has been freed.
    static void ReturnFreedMemory(std::size_t freed);

    // One camera's world drawing, or the interface, as built for a frame.
    struct Pass {
        bool clear = false;
        std::uint32_t background = 0;
        DrawList list;
        std::vector<ClipBox> boxes;  // each item's reach in output pixels, clipped
    };
    // What one drawn item was: what it looks like and where it reached.
    struct Mark {
        std::uint64_t hash;
        ClipBox box;
    };
    Pass& NextPass();
    void MarkPass(Pass& pass, std::size_t number);
    // The box that must be drawn again: empty when the frame is the same as the last one.
    ClipBox Damage();

    bool headless_ = false;
    bool software_ = false;  // drawing on the processor: every blended pixel costs
    bool direct_ = false;    // pictures keep readable pixels, and plain copies go straight to the output
    SDL_Surface* target_ = nullptr;  // this frame's output picture for such copies (null: none)
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool videoStarted_ = false;
    LetterBox box_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontCache> fonts_;
    DrawList list_;
    std::vector<Pass> passes_;
    std::size_t passCount_ = 0;
    std::vector<Mark> marks_;
    std::vector<Mark> previous_;
    std::unordered_map<std::uint64_t, int> previousIndex_;
    std::unordered_map<std::uint64_t, int> currentIndex_;
    std::vector<std::uint64_t> passKeys_;
    std::vector<std::uint64_t> previousPassKeys_;
    std::uint64_t texturesReleased_ = 0;
    bool havePrevious_ = false;
    ClipBox drawBox_;            // what this frame draws again; the rest keeps the last frame's pixels
    bool partial_ = false;       // drawBox_ is smaller than the logical screen
    unsigned long long lastShown_ = 0;     // when a window last showed a frame (ms)
    unsigned long long lastFrameEnd_ = 0;  // when a window's last frame was done (ms)
    unsigned long long lastInput_ = 0;     // when the player last did something in a window (ms)
    static constexpr unsigned long long kCalmAfterMs = 1500;
    ClipBox changedBox_;                   // what changed in the last drawn frame
    long long changedArea_ = 0;            // its pixels (0: nothing changed)
    bool watching_ = false;
    unsigned FramePeriodMs(unsigned long long now) const;
    static int WatchEvent(void* self, SDL_Event* event);
    UIMesh mesh_;
    std::unordered_map<VariantKey, Variant, VariantKeyHash> variants_;
    std::unordered_map<VariantKey, std::uint64_t, VariantKeyHash> sightings_;  // when last seen, unmade
    std::size_t variantBytes_ = 0;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t variantReleases_ = 0;
    bool targetsSupported_ = false;
    std::vector<int> scratch_;
    // Scratch kept between frames, so that a frame allocates nothing once it has been seen.
    std::vector<DrawVertex> cutVerts_;
    std::vector<int> cutIdx_;
    std::vector<Vector2> linePoints_;
    std::vector<float> lineAlong_;
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Cover {
        std::size_t item;
        PixelRect rect;
    };
    std::vector<Cover> covers_;
    std::vector<PixelRect> pieces_, spare_;
    static bool Overlap(const PixelRect& a, const PixelRect& b, PixelRect& out);
    ClipBox logical_;
    const ClipBox* activeClip_ = nullptr;
    FrameStats stats_;
    Connection frameConnection_;
    Connection sizeConnection_;
    bool drawFailureReported_ = false;
};

}  // namespace Norq
