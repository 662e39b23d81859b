#pragma once
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Template.h"
#include "ui/PopUpsController.h"

namespace Norq {

class LineBehavior;
class SlotController;

// The paytable window: pages of symbol pays and rules that the player leafs through, and a picture of
// every payline of the machine, made each time the window is shown.
class PayTableController : public PopUpsController {
public:
    std::vector<Weak<GameObject>> tabs;
    // One payline picture: a PayLineHelper on its root; a text named "number" shows the line's number.
    Template payLineHelperPrefab;
    Weak<GameObject> payLinesGridParent;
    bool createPayLinesAuto = true;
    int currTabIndex = 0;
    Weak<SlotController> slot;

    void NextTab_Click();
    void PrevTab_Click();
    void SetActiveTab(int index);
    void CreatePayLinesInfo();
    void RefreshWindow() override;
    // Appends every descendant of g, depth first.
    static void GetChilds(GameObject* g, std::vector<GameObject*>& gList);
    // The paylines of the loaded scenes in the order of their object names, numbers in names taken
    // by value ("Line 2" before "Line 10").
    static std::vector<LineBehavior*> SortedSceneLines();

private:
    std::vector<Weak<GameObject>> pictures_;
};

}  // namespace Norq
