/*
 * Checks how CreatePaytableSymbs fills a parent object with one row per sprite, taking the pays
 * from the slot machine's pay table. SetUp builds a small machine with three icons and five pay
 * lines and hands the builder everything it needs. One test compares the finished rows, and the
 * other removes one input at a time and compares the reported errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PaytableSymb.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "spin/CreatePaytableSymbs.h"
#include "spin/SlotController.h"
#include "support/LogCapture.h"

using namespace Norq;
using Norq::Testing::LogCapture;

namespace {

// The function inside runs for every row made from the template, so each row gets its own image
// and three texts as children. The builder reaches them through the PaytableSymb fields, not by
// their object names.
Template RowTemplate() {
    return Template("Row", [](GameObject& g) {
        auto* row = g.AddComponent<PaytableSymb>();
        row->image = GameObject::Create("image", &g)->AddComponent<UIImage>();
        row->pay5x = GameObject::Create("5", &g)->AddComponent<UIText>();
        row->pay4x = GameObject::Create("4", &g)->AddComponent<UIText>();
        row->pay3x = GameObject::Create("3", &g)->AddComponent<UIText>();
    });
}

// Members are public because the cases in the last test change the fixture through a reference to
// this base class, which protected access would not allow.
class PaytableSymbsTest : public ::testing::Test {
public:
    void SetUp() override {
        engine = std::make_unique<Engine>();
        slot = GameObject::Create("Machine")->AddComponent<SlotController>();
        // The position in this list is the symbol's ID used by the pay lines: cherry 0, bell 1,
        // seven 2.
        for (const char* n : {"cherry", "bell", "seven"})
            slot->slotIcons.push_back(std::make_shared<SlotIcon>(
                MakeSprite(n, std::string("sprites/") + n + ".svg"), std::vector<WinSymbolPrefab>{}, true));
        // -1 stands for any symbol. A line with three cherries and two -1 is therefore the
        // three-of-a-kind pay of 10. Bell has no line for four, and seven has none at all.
        slot->payTable = {PayLine({0, 0, 0, -1, -1}, 10, 0), PayLine({0, 0, 0, 0, -1}, 40, 0),
                          PayLine({0, 0, 0, 0, 0}, 200, 0), PayLine({1, 1, 1, -1, -1}, 5, 0),
                          PayLine({1, 1, 1, 1, 1}, 50, 0)};
        parent = GameObject::Create("Rows");
        builder = GameObject::Create("Builder")->AddComponent<CreatePaytableSymbs>();
        builder->prefab = RowTemplate();
        builder->parent = parent;
        builder->slotController = slot;
        // The same sprite objects as in the icons, so each sprite can be matched back to its
        // symbol ID.
        for (auto& icon : slot->slotIcons) builder->sprites.push_back(icon->iconSprite);
    }
    void TearDown() override { engine.reset(); }

    std::unique_ptr<Engine> engine;
    SlotController* slot = nullptr;
    GameObject* parent = nullptr;
    CreatePaytableSymbs* builder = nullptr;
};

TEST_F(PaytableSymbsTest, ARowPerSpriteWithItsFiveFourAndThreePays) {
    // A leftover from an earlier build. Create has to remove it, so after one frame the parent
    // holds three rows and not four.
    GameObject::Create("old row", parent);
    LogCapture log;
    ASSERT_TRUE(builder->Create());
    engine->RunFrames(1);
    ASSERT_EQ(parent->childCount(), 3u);
    struct Want {
        const char* name;
        // Pays for five, four and three of a kind. A missing line shows as " - 0", as with four
        // bells, and a symbol without any line still gets its row.
        const char *p5, *p4, *p3;
    } want[] = {{"Row(cherry)", " - 200", " - 40", " - 10"},
                {"Row(bell)", " - 50", " - 0", " - 5"},
                {"Row(seven)", " - 0", " - 0", " - 0"}};
    for (std::size_t i = 0; i < 3; ++i) {
        GameObject* g = parent->GetChild(i);
        auto* row = g->GetComponent<PaytableSymb>();
        EXPECT_EQ(g->name, want[i].name);
        EXPECT_EQ(row->pay5x->text, want[i].p5);
        EXPECT_EQ(row->pay4x->text, want[i].p4);
        EXPECT_EQ(row->pay3x->text, want[i].p3);
        EXPECT_EQ(row->image->sprite, slot->slotIcons[i]->iconSprite);
    }
    const auto lines = log.All();
    EXPECT_EQ(lines.front(), "Paytable length: 5");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Sprite: bell; ID: 1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "payLine3x found: cherry;cherry;cherry;any;any"),
              lines.end());
}

// Each case breaks one thing in a complete setup and expects exactly the listed errors. A missing
// machine reference is an error but not yet a failure: the builder then searches the scene, and
// gives up with a second error if no machine is there.
TEST_F(PaytableSymbsTest, MissingInputsAreReportedInOrder) {
    struct Case {
        const char* what;
        std::function<void(PaytableSymbsTest&)> breakIt;
        std::vector<std::string> errors;
    } cases[] = {
        {"sprites", [](PaytableSymbsTest& t) { t.builder->sprites.clear(); }, {"sprite array is empty"}},
        {"prefab", [](PaytableSymbsTest& t) { t.builder->prefab = {}; }, {"prefab - failed"}},
        {"parent", [](PaytableSymbsTest& t) { t.builder->parent.reset(); }, {"parent - failed"}},
        {"icons",
         [](PaytableSymbsTest& t) { t.slot->slotIcons.clear(); },
         {"slotcontroller sloticons array is empty"}},
        {"paytable",
         [](PaytableSymbsTest& t) { t.slot->payTable.clear(); },
         {"slot controller paylines array is empty"}},
        {"machine found in the scene",
         [](PaytableSymbsTest& t) { t.builder->slotController.reset(); },
         {"slotController - failed, try to find in hierarchy"}},
        {"no machine at all",
         [](PaytableSymbsTest& t) {
             t.builder->slotController.reset();
             // Clearing the reference alone would let the search find this machine, so the object
             // has to go as well.
             Destroy(t.slot->gameObject());
         },
         {"slotController - failed, try to find in hierarchy", "slotController - failed"}},
    };
    for (Case& c : cases) {
        // The framework has already run SetUp once, so the old scene is torn down before a new one
        // is built. No case sees the damage done by the one before it.
        TearDown();
        SetUp();
        c.breakIt(*this);
        // Starts after the input was broken, so it holds just the messages from Create.
        LogCapture log;
        const bool built = builder->Create();
        EXPECT_EQ(log.Errors(), c.errors) << c.what;
        // The one case that still succeeds is the one where the search finds the machine.
        EXPECT_EQ(built, std::string(c.what) == "machine found in the scene") << c.what;
    }
}

}  // namespace
