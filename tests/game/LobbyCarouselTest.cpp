/*
 * Drives the lobby's carousel with injected taps, swipes and screen turns, and checks the grid
 * arithmetic without a lobby in a test of its own. The fixture builds a temporary asset folder,
 * runs from the start scene to the lobby and closes the windows lying over it. The tests then send
 * input at the centre of a named object, run some frames so the page can settle, and read the page
 * number and the tiles that take touches. Opening a machine only adds its id to a list, which is
 * how a test tells a tap from a swipe.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/GameScenes.h"
#include "game/LobbyLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputSystem.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Time.h"
#include "platform/UIButton.h"
#include "support/LayoutCheck.h"
#include "support/TempDir.h"
#include "ui/GuiController.h"
#include "ui/GuiFader_v2.h"
#include "ui/PopUpsController.h"
#include "widgets/GuiSlider.h"

using namespace Norq;

namespace {

const std::string kLobbyAssets = std::string(NORQ_FIXTURE_DIR) + "/lobby";

// The lobby of nine machines (the fixture's six and three files that cannot be read), played through
// the input system. At 1280x720 the carousel holds three tiles a page: three pages, the first one of
// the three playable machines.
class LobbyCarouselTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir.path() / "machines");
        // The machines are copied so that the spares can be added without changing the fixture
        // folder.
        for (const auto& f : fs::directory_iterator(kLobbyAssets + "/machines"))
            fs::copy_file(f.path(), dir.path() / "machines" / f.path().filename());
        // The zz_spare names sort behind all the others, which puts these three together on the
        // last page.
        for (const char* spare : {"zz_spare1.json", "zz_spare2.json", "zz_spare3.json"})
            std::ofstream(dir.path() / "machines" / spare) << "{}";
        // With this clock 60 frames are exactly one second, however fast the test runs; the quiet
        // time test counts on it.
        engine.SetFrameClock(std::make_unique<FixedFrameClock>(1.0 / 60));
        Screen::SetPixels(1280, 720);
        SettingsStore::UseMemory();
        input.Attach(engine);
        GameSceneOptions options;
        options.assetDir = dir.path().string();
        // Stands in for the real machine scene: it notes which id was opened and creates one bare
        // object.
        options.buildMachineScene = [this](const std::string& id) {
            built.push_back(id);
            GameObject::Create("machine " + id);
        };
        RegisterGameScenes(engine, options);
        engine.LoadScene(GameScenes::kStartScene);
        ASSERT_TRUE(
            engine.RunUntil([&] { return engine.ActiveSceneNumber() == GameScenes::kLobbyScene; }, 600));
        // Four seconds for the daily reward to open, because CloseWindows closes only the windows
        // that are there when it is called.
        engine.RunFrames(240);
        CloseWindows();
        carousel = GameObject::Find("machines")->GetComponent<LobbyCarousel>();
        ASSERT_NE(carousel, nullptr);
    }
    void TearDown() override { input.Detach(); }

    // A new player's daily reward opens over the lobby; the carousel is what is tested here.
    void CloseWindows() {
        if (GuiController* gui = GuiController::Instance())
            for (PopUpsController* w : gui->GetAllPopUps()) w->CloseWindow();
        // The windows get 90 frames, a second and a half, to leave the controller's list before it
        // is expected to be empty.
        engine.RunFrames(90);
        ASSERT_TRUE(GuiController::Instance()->GetAllPopUps().empty());
    }
    // The part before the first slash is found by name and the rest is looked up below it:
    // "machines/machine bell_tower" finds "machines", then its child "machine bell_tower". The
    // object must exist, and a path without a slash names the object itself.
    static Vector2 CenterOf(const std::string& path) {
        const GameObject* g = GameObject::Find(path.substr(0, path.find('/')));
        if (path.find('/') != std::string::npos) g = g->FindChild(path.substr(path.find('/') + 1));
        const Vector3 c = GuiFader_v2::BoxOf(g).center();
        return {c.x, c.y};
    }
    void Tap(const std::string& path) {
        input.InjectClick(CenterOf(path));
        engine.RunFrames(40);
    }
    // A finger drawn sideways over the tiles, starting on a tile.
    void Swipe(const std::string& tile, float dx) {
        const Vector2 from = CenterOf("machines/" + tile);
        input.InjectPointerDown(from, 0);
        engine.Tick();
        // Five moves with a tick after each let the engine see a drag and not a jump. With dx =
        // -220 each step goes 44 to the left and 3 in y, and the finger is lifted where the last
        // move left it.
        for (int i = 1; i <= 5; ++i) {
            input.InjectPointerMove({from.x + dx * i / 5, from.y + 3.0f * i}, 0);
            engine.Tick();
        }
        input.InjectPointerUp({from.x + dx, from.y + 15}, 0);
        engine.RunFrames(40);
    }
    // The tiles that take a touch now, by name.
    static std::vector<std::string> TouchableTiles() {
        std::vector<std::string> out;
        const GameObject* area = GameObject::Find("machines");
        // Goes through the children in order, so the result can be compared with the page lists
        // below, order included. Children without a button are passed over.
        for (std::size_t i = 0; i < area->childCount(); ++i) {
            const GameObject* t = area->GetChild(i);
            const auto* b = t->GetComponent<UIButton>();
            if (b && b->isActiveAndEnabled()) out.push_back(t->name);
        }
        return out;
    }
    std::string Faults() const {
        std::string out;
        for (const std::string& f : Testing::LayoutFaults(Testing::TouchablesOnScreen())) out += "\n  " + f;
        return out;
    }

    Testing::TempDir dir;
    Engine engine;
    InputSystem input;
    LobbyCarousel* carousel = nullptr;
    std::vector<std::string> built;
};

const std::vector<std::string> kPage1{"machine bell_tower", "machine classic_fruits", "machine diamond_rush"};
// zz_repeat repeats classic_fruits' machine id; its tile has the id's name.
const std::vector<std::string> kPage2{"machine lucky_sevens.json", "machine no_name.json",
                                      "machine classic_fruits"};
const std::vector<std::string> kPage3{"machine zz_spare1.json", "machine zz_spare2.json",
                                      "machine zz_spare3.json"};

}  // namespace

TEST_F(LobbyCarouselTest, ArrowsPageBothWaysRoundTheRing) {
    ASSERT_EQ(carousel->PageCount(), 3);
    EXPECT_EQ(TouchableTiles(), kPage1);
    Tap("carousel/next machines");
    EXPECT_EQ(carousel->CurrentPage(), 1);
    EXPECT_EQ(TouchableTiles(), kPage2) << "only the page on show takes touches";
    // The second and third tap go from page 1 to 2 and from 2 round to 0.
    Tap("carousel/next machines");
    Tap("carousel/next machines");
    EXPECT_EQ(carousel->CurrentPage(), 0) << "past the last page comes the first";
    Tap("carousel/previous machines");
    EXPECT_EQ(carousel->CurrentPage(), 2) << "before the first page comes the last";
    EXPECT_EQ(TouchableTiles(), kPage3);
    EXPECT_EQ(Faults(), "");
    // Paging with the arrows must not open a machine either.
    EXPECT_TRUE(built.empty());
}

TEST_F(LobbyCarouselTest, ASwipeOverATilePagesWithoutOpeningItAndATapOpensIt) {
    Swipe("machine bell_tower", -220);
    EXPECT_EQ(carousel->CurrentPage(), 1) << "a swipe to the left brings the next page";
    EXPECT_TRUE(built.empty()) << "the tile under the swipe does not open";
    // Each swipe has to start on a tile of the page on show. This one goes back from page 1 to 0,
    // the next from 0 round to 2, and the last from 2 on to 0.
    Swipe("machine lucky_sevens.json", 220);
    Swipe("machine bell_tower", 220);
    EXPECT_EQ(carousel->CurrentPage(), 2) << "to the right from the first page: the last";
    Swipe("machine zz_spare2.json", -220);
    EXPECT_EQ(carousel->CurrentPage(), 0);
    EXPECT_TRUE(built.empty());

    // A finger that wobbles a little is still a tap.
    const Vector2 at = CenterOf("machines/machine classic_fruits");
    input.InjectPointerDown(at, 0);
    // The tick gives the press a frame of its own before the finger moves and lifts.
    engine.Tick();
    input.InjectPointerMove({at.x + 4, at.y - 3}, 0);
    input.InjectPointerUp({at.x + 4, at.y - 3}, 0);
    ASSERT_TRUE(engine.RunUntil([&] { return !built.empty(); }, 600));
    // Comparing the whole list also shows that the tap opened the machine just once.
    EXPECT_EQ(built, std::vector<std::string>{"classic_fruits"});
}

TEST_F(LobbyCarouselTest, TurningTheScreenKeepsTheTilesOnShow) {
    Tap("carousel/previous machines");
    ASSERT_EQ(TouchableTiles(), kPage3);
    // A phone held upright takes six tiles a page: the page that holds the spares.
    Screen::SetPixels(1080, 2340);
    engine.RunFrames(40);
    // Nine tiles at six a page make two pages. The spares are tiles 6 to 8 counted from 0, so they
    // stand alone on page 6 / 6 = 1.
    EXPECT_EQ(carousel->PageCount(), 2);
    EXPECT_EQ(carousel->CurrentPage(), 1);
    EXPECT_EQ(TouchableTiles(), kPage3);
    EXPECT_EQ(Faults(), "") << "portrait";
    Tap("carousel/next machines");
    EXPECT_EQ(carousel->CurrentPage(), 0) << "the new ring pages and wraps too";
    // Returns to the spares' page, so that turning back has the same tiles to keep.
    Tap("carousel/next machines");
    ASSERT_EQ(carousel->CurrentPage(), 1);

    Screen::SetPixels(1920, 1080);
    engine.RunFrames(40);
    // At three tiles a page again, tile 6 falls on page 6 / 3 = 2.
    EXPECT_EQ(carousel->PageCount(), 3);
    EXPECT_EQ(TouchableTiles(), kPage3) << "back in landscape on the same tiles";
    EXPECT_EQ(Faults(), "") << "landscape";
}

TEST_F(LobbyCarouselTest, TurnsAPageByItselfOnlyAfterAQuietWhile) {
    // The frames that end one second short of the quiet time. Running 2 * 60 more ends one second
    // past it, so the turn is caught between the two checks.
    const int almost = static_cast<int>((carousel->quietTime - 1) * 60);
    // A touch anywhere starts the wait again.
    input.InjectClick({640, 700});
    engine.RunFrames(almost);
    EXPECT_EQ(carousel->CurrentPage(), 0);
    engine.RunFrames(2 * 60);
    EXPECT_EQ(carousel->CurrentPage(), 1);
    input.InjectClick({640, 700});
    engine.RunFrames(almost);
    EXPECT_EQ(carousel->CurrentPage(), 1);
    // Held down, the finger keeps the carousel still however long it rests.
    input.InjectPointerDown({640, 700}, 0);
    // Since the last click the quiet time has now passed by two seconds, so only the resting
    // finger can be what holds the page.
    engine.RunFrames(3 * 60);
    EXPECT_EQ(carousel->CurrentPage(), 1);
    input.InjectPointerUp({640, 700}, 0);
    // Lifting the finger starts a full wait again; this run ends one second after it, time for one
    // turn.
    engine.RunFrames(almost + 2 * 60);
    EXPECT_EQ(carousel->CurrentPage(), 2);
}

TEST(LobbyGridTest, MoreTilesAPageOnWiderScreens) {
    struct Case {
        int w, h;
        int columns, rows;
    };
    const Case cases[] = {
        {1280, 720, 3, 1}, {1680, 720, 4, 1}, {1280, 960, 3, 2}, {720, 1560, 2, 3}, {960, 1280, 2, 2}};
    for (const Case& c : cases) {
        const LobbyGrid g = LobbyGrid::For({c.w, c.h}, 9);
        EXPECT_EQ(g.columns, c.columns) << c.w << "x" << c.h;
        EXPECT_EQ(g.rows, c.rows) << c.w << "x" << c.h;
        // The page count is rounded up: 3x2 tiles give (9 + 5) / 6 = 2 pages, the second one
        // partly filled.
        EXPECT_EQ(g.pages, (9 + g.perPage() - 1) / g.perPage());
        EXPECT_GE(g.tile.x, 300);
        EXPECT_GE(g.tile.y, 300);
    }
    // Rows that no tile fills give their room to the others.
    const LobbyGrid few = LobbyGrid::For({720, 1560}, 4);
    // Two columns hold four tiles in two rows, so the third row that nine tiles get on this screen
    // is dropped and the tiles grow taller.
    EXPECT_EQ(few.rows, 2);
    EXPECT_EQ(few.pages, 1);
    EXPECT_GT(few.tile.y, LobbyGrid::For({720, 1560}, 9).tile.y);
    // A page that is not full is laid out balanced: four tiles on a 3x2 page stand 2 and 2.
    const LobbyGrid g = LobbyGrid::For({1280, 960}, 4);
    // Cell takes a tile's place on the page and the number of tiles there. Tiles 0 and 1 share the
    // first row, tile 2 starts the next at a smaller y, and the opposite x values show that a row
    // is centred on zero.
    EXPECT_EQ(g.Cell(0, 4).y, g.Cell(1, 4).y);
    EXPECT_GT(g.Cell(0, 4).y, g.Cell(2, 4).y);
    EXPECT_FLOAT_EQ(g.Cell(0, 4).x, -g.Cell(1, 4).x);
}
