// The game in a real window with the adventure open. The map picture, which a camera draws into a texture
// before each frame, is read back from the display: it must show, follow what its rig holds, and survive a
// resize into a letterboxed shape. Ends with status 0 when all of that holds.
//
//     xvfb-run build/adventure_window DATA_DIR

#include "app/game_app.h"
#include "engine/host/application.h"
#include "engine/host/clocks.h"
#include "engine/ui/image.h"
#include "game/adventure/adventure_map_rig.h"
#include "game/adventure/adventure_screens.h"
#include "game/boot/game_root.h"
#include "game/ui/ui_system.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <set>

namespace qv {
namespace {

// Frames given to each change before the display is read.
constexpr int settleFrames = 20;

using Pixels = std::vector<unsigned long>;

struct Picture {
    Pixels pixels;
    int distinctColours = 0;
};

// Pixels of the two pictures that differ.
int differing(const Picture& a, const Picture& b) {
    if (a.pixels.size() != b.pixels.size())
        return static_cast<int>(std::max(a.pixels.size(), b.pixels.size()));
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

// The rectangle of `node` as the window shows it, in window pixels from the top left.
SDL_Rect onDisplay(const Node& node, SDL_Window* window) {
    int width = 1, height = 1;
    SDL_GL_GetDrawableSize(window, &width, &height);
    // The window letterboxes the game to between 9:21 and 3:4, centred.
    const int shownWidth = std::min(width, roundToInt(height * 3.0 / 4)),
              shownHeight = std::min(height, roundToInt(width * 21.0 / 9));
    const Vec2 corner{static_cast<float>((width - shownWidth) / 2),
                      static_cast<float>((height - shownHeight) / 2)};
    const Rect screen = Screen::rect(), shown = node.worldRect();
    const float scale = Screen::pixelSize().x / screen.size().x;
    const auto left = roundToInt(corner.x + (shown.min.x - screen.min.x) * scale),
               top = roundToInt(corner.y + (screen.max.y - shown.max.y) * scale),
               right = roundToInt(corner.x + (shown.max.x - screen.min.x) * scale),
               bottom = roundToInt(corner.y + (screen.max.y - shown.min.y) * scale);
    // A few pixels in from the edges, where filtering blends with what lies around.
    return {left + 4, top + 4, right - left - 8, bottom - top - 8};
}

Picture read(SDL_Window* window, SDL_Rect area) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        fail("the window is not on an X display");
    Display* display = info.info.x11.display;
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, area.x, area.y, static_cast<unsigned>(area.w),
                              static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
    if (!image) fail("cannot read the window's pixels");
    Picture picture;
    std::set<unsigned long> colours;
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            picture.pixels.push_back(XGetPixel(image, x, y));
            colours.insert(picture.pixels.back());
        }
    XDestroyImage(image);
    picture.distinctColours = static_cast<int>(colours.size());
    return picture;
}

class MapPictureCheck final : public WindowListener {
public:
    explicit MapPictureCheck(GameApp& game) : game_(game) {}

    void frame(double elapsedSeconds) override {
        game_.frame(elapsedSeconds);
        if (!GameRoot::LoadComplete() || ++frames_ < wakeAt_) return;
        wakeAt_ = frames_ + settleFrames;
        try {
            step();
        } catch (const std::exception& error) {
            finish(error.what());
        }
    }
    bool starting() const override { return game_.starting(); }
    void back() override { game_.back(); }
    void setInBackground(bool inBackground) override { game_.setInBackground(inBackground); }

    bool passed() const { return passed_; }

private:
    void step() {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        Adventure_Map_Rig& rig = Adventure_Map_Rig::Get();
        switch (stage_++) {
        case 0: return greetingsClosed() ? ui().OpenUI<PopupAdventure>() : void(--stage_);
        case 1: return rig.ShowPets({});
        case 2: bare_ = look(window); return rig.ShowPets({0, 1, 2, 3});
        case 3: withPets_ = look(window); return rig.Camera->setEnabled(false);
        case 4:
            judge(look(window));
            rig.Camera->setEnabled(true);
            rig.ShowPets({});
            // Wider than 3:4, so the game stands in the middle of the window.
            return SDL_SetWindowSize(window, 1000, 800);
        case 5: bare_ = look(window); return rig.ShowPets({0, 1, 2, 3});
        case 6: withPets_ = look(window); return rig.Camera->setEnabled(false);
        case 7: judge(look(window)); return finish(failure_);
        }
    }

    // What greets a launch is closed, and nothing more has come for a while.
    bool greetingsClosed() {
        UIBase* top = ui().GetLastOpenedUI();
        if (top && top->uiType != UIBaseType::Page) {
            if (++closed_ > 20) fail("the popups that greet a launch do not end");
            top->Hide();
            quiet_ = 0;
            return false;
        }
        return ++quiet_ >= 3;
    }

    void finish(const std::string& failure) {
        passed_ = failure.empty();
        if (!passed_) std::fprintf(stderr, "adventure_window: %s\n", failure.c_str());
        Application::quit();
    }

    Picture look(SDL_Window* window) {
        auto* popup = ui().GetUI<PopupAdventure>();
        if (!popup || ui().GetLastOpenedUI() != popup) fail("the adventure is not the screen on top");
        const auto images = popup ? popup->node().allInChildren<RawImage>() : std::vector<RawImage*>{};
        if (images.size() != 1) fail("the adventure shows {} map pictures, not one", images.size());
        return read(window, onDisplay(images.front()->node(), window));
    }

    void judge(const Picture& withoutCamera) {
        const int size = static_cast<int>(bare_.pixels.size()), tenth = size / 10;
        const auto check = [&](bool holds, std::string_view what) {
            if (!holds && failure_.empty())
                failure_ = fmt::format("{}, in the {} window", what, sizes_ == 0 ? "first" : "letterboxed");
        };
        check(size > 10000 && bare_.distinctColours > 500, "the map picture is blank");
        check(differing(bare_, withPets_) > size / 100, "the picture does not follow the rig's pets");
        check(differing(bare_, withoutCamera) > tenth, "the picture is not the camera's");
        ++sizes_;
    }

    GameApp& game_;
    int frames_ = 0, wakeAt_ = 60, stage_ = 0, sizes_ = 0, closed_ = 0, quiet_ = 0;
    Picture bare_, withPets_;
    std::string failure_;
    bool passed_ = false;
};

} // namespace
} // namespace qv

int main(int argc, char** argv) {
    using namespace qv;
    if (argc != 2) {
        std::fputs("usage: adventure_window DATA_DIR\n", stderr);
        return 2;
    }
    try {
        qv::Window window("Quarvell");
        const SystemClock clock;
        GameApp game(LocalOptions{.dataDir = argv[1]}, clock, 1);
        game.launch();
        MapPictureCheck check(game);
        window.run(check);
        return check.passed() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "adventure_window: %s\n", error.what());
        return 1;
    }
}
