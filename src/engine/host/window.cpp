/*
 * Opens an SDL window with an OpenGL ES 2 context and turns its events into calls on Pointer,
 * TextInput, Application and the WindowListener. Window::run handles the pending events one by one
 * and shows a frame only when none is left, so a frame sees the input queued before it. A frame
 * lets the listener update first, then paints into a Painter that the renderer presents inside a
 * letterboxed viewport. fitViewport sets that viewport and the ratio of pixels to points, which
 * the pointer and keyboard conversions share. captureFrame paints the same way, but into a hidden
 * window.
 */
#include "engine/host/window.h"

#include "engine/host/application.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/painter.h"
#include "engine/ui/pointer.h"
#include "engine/ui/text_field.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <malloc.h>

namespace qv {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Outside these shapes the game is letterboxed.
constexpr float narrowestAspect = 9.f / 21, widestAspect = 3.f / 4;
// For so long a start stands on its first picture, since waiting for the display would only slow it.
constexpr std::chrono::milliseconds longestStillStart{500}, unseenFramePause{1};

class GlSurface {
public:
    // SDL reads the attributes when it creates the window and context, so they are set first. A
    // failed window leaves the context null as well, so the one check at the end covers both.
    GlSurface(const char* title, Uint32 flags) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_Rect desktop{0, 0, 1920, 1080};
        SDL_GetDisplayUsableBounds(0, &desktop);
        // A usable height of 800 gives a window of 405 x 720; one of 1080 would give 972, which is
        // cut to 960, with a width of 540.
        const int height = std::clamp(desktop.h * 9 / 10, 320, 960);
        window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, height * 9 / 16,
                                       height, SDL_WINDOW_OPENGL | flags));
        if (window_) context_.reset(SDL_GL_CreateContext(window_.get()));
        if (!context_) fail("cannot draw with OpenGL ES 2: {}", SDL_GetError());
    }

    SDL_Window* window() const { return window_.get(); }

private:
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window_{nullptr, &SDL_DestroyWindow};
    // Declared after the window so that it is deleted before it.
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context_{nullptr, &SDL_GL_DeleteContext};
};

struct Video {
    Video() {
        // Wayland's library prints a complaint of its own when it is tried outside a desktop session.
        if (!SDL_getenv("XDG_RUNTIME_DIR"))
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open a display: {}", SDL_GetError());
    }
    ~Video() { SDL_Quit(); }
};

// With no display SDL falls back to drivers that show nothing, which only count when asked for by name.
struct VisibleVideo : Video {
    // The base is already constructed here, so a failure below still runs its destructor and shuts
    // SDL down.
    VisibleVideo() {
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy"))
            fail("cannot open a display: neither X11 nor Wayland is available");
        // SDL turns TERM and INT into a quit, which saves; a closed terminal must end the game the same way.
        struct sigaction hangUp {};
        hangUp.sa_handler = [](int) { std::raise(SIGTERM); };
        sigemptyset(&hangUp.sa_mask);
        sigaction(SIGHUP, &hangUp, nullptr);
    }
};

} // namespace

struct Window::State {
    explicit State(const std::string& title)
        : surface(title.c_str(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI) {
        SDL_SetWindowMinimumSize(surface.window(), 180, 320);
        SDL_GL_SetSwapInterval(1);
        fitViewport();
        // SDL starts with the keyboard up on desktops; here it comes up for a focused field only.
        SDL_StopTextInput();
    }

    // Bars go at the sides of a wide window and above and below a tall one. A drawable of 1600 x
    // 900 gets a viewport of 675 x 900 at x = 462; one of 400 x 1200 gets 400 x 933 at y = 133.
    void fitViewport() {
        int width = 1, height = 1, pointsWide = 1;
        SDL_GL_GetDrawableSize(surface.window(), &width, &height);
        SDL_GetWindowSize(surface.window(), &pointsWide, nullptr);
        // On a high-density display a window 800 points wide may have 1600 pixels, a ratio of 2.
        // Mouse events come in points, while drawing counts in pixels.
        pixelsPerPoint = static_cast<float>(width) / static_cast<float>(std::max(pointsWide, 1));
        viewport.width = std::min(width, roundToInt(static_cast<float>(height) * widestAspect));
        viewport.height = std::min(height, roundToInt(static_cast<float>(width) / narrowestAspect));
        viewport.x = (width - viewport.width) / 2;
        viewport.y = (height - viewport.height) / 2;
        Screen::resize(Vec2(viewport.width, viewport.height));
    }

    // Design units to window points, the inverse of toScreen.
    Vec2 toPoints(Vec2 design) const {
        // Design units count upwards from the centre and pixels downwards from the top left, hence
        // the flipped y and the added half size. In a viewport of 540 x 960 showing 1080 x 1920
        // units, the corner (540, 960) becomes pixel (540, 0).
        const Vec2 pixels = Screen::pixelSize();
        const Vec2 pixel = design * Vec2(1, -1) * (pixels.x / Screen::size().x) + pixels * 0.5f;
        return (pixel + Vec2(viewport.x, viewport.y)) / pixelsPerPoint;
    }

    Vec2 toScreen(int x, int y) const {
        return Screen::fromPixels(Vec2(x, y) * pixelsPerPoint - Vec2(viewport.x, viewport.y));
    }

    // Several SDL events can report one change, so the listener is told only when the value
    // differs. Restarting lastFrame keeps the time spent in the background out of the next frame's
    // elapsed seconds.
    void setMinimised(bool value, WindowListener& listener) {
        if (std::exchange(minimised, value) == value) return;
        listener.setInBackground(value);
        lastFrame = SteadyClock::now();
    }

    void handleWindowEvent(Uint8 event, WindowListener& listener) {
        switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: return fitViewport();
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: return setMinimised(true, listener);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED: return setMinimised(false, listener);
        }
    }

    void handle(const SDL_Event& event, WindowListener& listener) {
        switch (event.type) {
        case SDL_QUIT: return Application::quit();
        case SDL_WINDOWEVENT: return handleWindowEvent(event.window.event, listener);
        case SDL_APP_WILLENTERBACKGROUND: return setMinimised(true, listener);
        case SDL_APP_DIDENTERFOREGROUND: return setMinimised(false, listener);
        case SDL_RENDER_DEVICE_RESET: return renderer.contextLost();
        case SDL_MOUSEMOTION: return Pointer::move(toScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                Pointer::press(toScreen(event.button.x, event.button.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Pointer::release(toScreen(event.button.x, event.button.y));
            return;
        case SDL_TEXTINPUT: return TextInput::commit(event.text.text);
        case SDL_TEXTEDITING: return TextInput::compose(event.edit.text);
        case SDL_KEYDOWN:
            const SDL_Keycode key = event.key.keysym.sym;
            // Repeats are left out here, so holding Escape goes back once, but they do reach
            // typeKey, so a held Backspace goes on deleting.
            if (!event.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK)) listener.back();
            if (TextInput::wanted()) typeKey(key, event.key.keysym.mod);
        }
    }

    // Handles the keys that do not arrive as SDL_TEXTINPUT. Pasted text takes the same way in as
    // typed text, through commit.
    static void typeKey(SDL_Keycode key, Uint16 modifiers) {
        if (key == SDLK_BACKSPACE) TextInput::key(TextInput::Key::Backspace);
        if (key == SDLK_RETURN || key == SDLK_KP_ENTER) TextInput::key(TextInput::Key::Enter);
        if (key == SDLK_v && (modifiers & KMOD_CTRL) && SDL_HasClipboardText()) {
            const std::unique_ptr<char, decltype(&SDL_free)> pasted(SDL_GetClipboardText(), &SDL_free);
            if (pasted) TextInput::commit(pasted.get());
        }
    }

    // The keyboard is up exactly while a field has the focus.
    void followTextInput() {
        const bool wanted = TextInput::wanted();
        // Comparing with SDL's own state makes this act on a change only, so the field's area is
        // sent once, when the keyboard comes up.
        if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
        if (!wanted) return SDL_StopTextInput();
        const Rect area = TextInput::area();
        // With y counting upwards, the top left corner is min.x with max.y. Taking the corners
        // this way keeps the box's height positive once y is flipped.
        const Vec2 corner = toPoints(Vec2(area.min.x, area.max.y)),
                   far = toPoints(Vec2(area.max.x, area.min.y));
        SDL_Rect box{static_cast<int>(corner.x), static_cast<int>(corner.y),
                     static_cast<int>(far.x - corner.x), static_cast<int>(far.y - corner.y)};
        SDL_SetTextInputRect(&box);
        SDL_StartTextInput();
    }

    void present() {
        renderer.present(painter, viewport);
        SDL_GL_SwapWindow(surface.window());
        shownAnything = true;
    }

    void showFrame(WindowListener& listener) {
        // Taken before the work, so that the sleep at the end covers just what the frame leaves
        // over: at 60 frames a second it ends 16.5 ms after this moment, and a frame that took 6
        // ms sleeps for 10.5.
        const auto now = SteadyClock::now();
        listener.frame(std::chrono::duration<double>(now - std::exchange(lastFrame, now)).count());
        // Comes after the listener's frame, which may have moved the focus.
        followTextInput();
        if (listener.starting() && now < runningSince + longestStillStart) {
            // A painting without batches is not presented, so the picture that stays up during the
            // start is the first one with something in it. Until then each pass paints again.
            if (!shownAnything) {
                Application::paint(painter);
                if (painter.batchCount() > 0) present();
            }
            return std::this_thread::sleep_until(now + unseenFramePause);
        }
        Application::paint(painter);
        present();
        // A little short of the period, so that a display at the same rate sets the pace.
        std::this_thread::sleep_until(now +
                                      std::chrono::microseconds(990'000 / Application::targetFrameRate()));
    }

    // The order matters: video starts before the window and context are made, and the renderer is
    // constructed after them and destroyed while they still exist.
    VisibleVideo video;
    GlSurface surface;
    GlRenderer renderer;
    Painter painter;
    PixelRect viewport{};
    float pixelsPerPoint = 1;
    bool minimised = false, shownAnything = false;
    SteadyClock::time_point runningSince, lastFrame;
};

// Setting the threshold also stops glibc from raising it by itself. A block of 1 MiB or more is
// then mapped on its own and goes back to the system when it is freed.
Window::Window(const std::string& title) {
    // Left to itself, the allocator keeps freed blocks as large as the largest asset that was ever read.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    state_ = std::make_unique<State>(title);
}

// Defined here because unique_ptr needs the complete State to delete it.
Window::~Window() = default;

void Window::run(WindowListener& listener) {
    // Set here and not in the constructor, so that whatever the program does between making the
    // window and running it counts neither as the first frame's time nor towards the still start.
    state_->runningSince = state_->lastFrame = SteadyClock::now();
    // Asked again after each event, so a quit leaves the rest of the queue unhandled. While
    // minimised, the loop waits for events and shows no frames.
    while (!Application::quitRequested()) {
        SDL_Event event;
        // The time-out lets a signal through while nothing else happens.
        if (state_->minimised ? SDL_WaitEventTimeout(&event, 2000) : SDL_PollEvent(&event))
            state_->handle(event, listener);
        else if (!state_->minimised)
            state_->showFrame(listener);
    }
}

Bitmap captureFrame() {
    struct Offscreen {
        Video video;
        GlSurface surface{"", SDL_WINDOW_HIDDEN};
        GlRenderer renderer;
        Painter painter;
    };
    // Both hints must be set before the first Offscreen starts video. The override priority wins
    // over the environment variable and over the default that Video may set.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // Keeps SDL from taking over INT and TERM in the process that asks for a picture.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Kept to the end of the process: the driver is unloaded with it.
    static Offscreen& offscreen = *new Offscreen;
    Application::paint(offscreen.painter);
    return offscreen.renderer.capture(offscreen.painter);
}

std::string programFolder() {
    // SDL allocates the path, so SDL_free must release it; the returned string is a copy made
    // before that.
    const std::unique_ptr<char, decltype(&SDL_free)> path(SDL_GetBasePath(), &SDL_free);
    if (!path) fail("cannot find the program's folder: {}", SDL_GetError());
    return path.get();
}

} // namespace qv
