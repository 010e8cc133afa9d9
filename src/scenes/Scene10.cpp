/*
 * Runs three animations from one divider: a sheet played back and forth, a figure driven by a
 * state table, and a 36-frame loop. StepB counts the steps spent in a state, lets LeaveStateB
 * choose the next one once the state has played through, and draws the frame that state and count
 * give. The pages sit in the kit's shared lists, so Release clears the same slots that SetUp
 * fills.
 */
#include "scenes/Scene10.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {

constexpr const char* GunCock = "guncock";
constexpr const char* Shotgun = "shotgun2";
constexpr const char* AxeSwing = "axemiss";
constexpr const char* Background = "sc10back";

constexpr Rect FigureAt{193, 130, 269, 239};

// Each state of the figure: its first frame and how many steps it shows before it is left.
struct StateB {
    int16_t base;
    int16_t limit;  // left when the count passes it
};
// A limit of 6 gives seven steps, counts 0 to 6: state 1 shows frames 12-18. Within the scene's
// methods the name StateB means the member, not the struct.
constexpr StateB States[8] = {{0, 11}, {12, 6}, {19, 4}, {25, 4}, {30, 4}, {29, 4}, {35, 4}, {40, 5}};

}  // namespace

void Scene10::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    SceneDivider = FrameA = StateB = CountB = RepeatB = FrameB = FrameC = 0;
    StepA = 1;
    const std::string& dir = kit.V1Dir();
    kit.Pages().second.at(0) = kit.LoadSheet(dir, "sc10_1.bmp");
    kit.Pages().second.at(1) = kit.LoadSheet(dir, "sc10_2.bmp");
    sheetA_ = kit.LoadSheet(dir, "sc10_3.bmp");
    backdrop_ = kit.LoadSheet(dir, "sc10_20.bmp");
    for (int i = 0; i <= 11; ++i) {
        // Slot i holds file number i + 4, so slot 11 holds number 15.
        kit.Pages().main.at(static_cast<size_t>(i)) = kit.LoadKeyedSheet(dir, PageFile("sc10_", i + 4, ".bmp"));
        kit.DeliverEvents();
    }
    kit.OpenSound(GunCock, 1);
    kit.OpenSound(Shotgun, 4);
    kit.OpenSound(AxeSwing, 1);
    kit.StartBackground(Background);
}

// Called when a state has played through; a draw without a case of its own keeps the state, which
// then plays again from count 0. The way to the firing state 7 leads through 6, 3 and 4, and state
// 5 leads back from 4 to 6.
void Scene10::LeaveStateB(Kit& kit) {
    switch (StateB) {
    case 0:
        switch (kit.Rand(1, 10)) {
        case 4: StateB = 1; break;
        case 5:
            StateB = 6;
            kit.PlayOnce(GunCock);
            break;
        default: break;
        }
        break;
    case 1:
        switch (kit.Rand(1, 3)) {
        case 1: StateB = 0; break;
        case 2: StateB = 2; break;
        default: StateB = 1; break;
        }
        break;
    case 2: StateB = kit.Rand(1, 2) == 1 ? 1 : 0; break;
    case 3: StateB = 4; break;
    case 4:
        switch (kit.Rand(1, 15)) {
        case 4: StateB = 5; break;
        case 5:
            StateB = 7;
            RepeatB = kit.Rand(1, 3);
            break;
        default: break;
        }
        break;
    case 5: StateB = 6; break;
    case 6:
        switch (kit.Rand(1, 11)) {
        case 4: StateB = 0; break;
        case 6: StateB = 3; break;
        default: break;
        }
        break;
    case 7:
        // The number drawn is the passes in all: with 3 the state plays three times, firing once
        // in each, before it returns to 4.
        RepeatB = static_cast<int16_t>(RepeatB - 1);
        if (RepeatB <= 0) StateB = 4;
        break;
    default: break;
    }
}

void Scene10::StepB(Kit& kit) {
    CountB = static_cast<int16_t>(CountB + 1);
    if (CountB > States[StateB].limit) {
        CountB = 0;
        LeaveStateB(kit);
    }
    // State 5 plays its frames backwards.
    const int16_t base = States[StateB].base;
    FrameB = static_cast<int16_t>(StateB == 5 ? base - CountB : base + CountB);

    const display::Surface& backdrop = Page(backdrop_);
    // Four frames to a page, in two rows of two: frame 22 is on page 5, column 0, row 1.
    const display::Surface& page = Page(kit.Pages().main.at(static_cast<size_t>(FrameB / 4)));
    kit.DrawOverBackdrop(backdrop, {0, 0, FigureAt.w, FigureAt.h}, page,
                         display::CellRect(FrameB % 2, (FrameB / 2) % 2, FigureAt.w, FigureAt.h), FigureAt);

    if (FrameB == 15 || FrameB == 22) kit.PlayOnce(AxeSwing);
    if (FrameB == 40) kit.PlayOnce(Shotgun);
}

void Scene10::Tick(Kit& kit) {
    if (!StepDivider(SceneDivider, 2)) return;

    // Actor A runs back and forth, showing each end twice.
    FrameA = static_cast<int16_t>(FrameA + StepA);
    if (FrameA > 15) {
        FrameA = 15;
        StepA = -1;
    }
    if (FrameA < 0) {
        FrameA = 0;
        StepA = 1;
    }
    kit.DrawCell(Page(sheetA_), FrameA % 4, FrameA / 4, 142, 90, {24, 119, 142, 90});

    StepB(kit);

    FrameC = static_cast<int16_t>(FrameC + 1);
    if (FrameC > 35) FrameC = 0;
    // Thirty cells fill page 0, so frames 30-35 come from page 1.
    const display::GridCell c = display::GridSplit(FrameC, 6, 5);
    kit.DrawCell(Page(kit.Pages().second.at(static_cast<size_t>(c.page))), c.column, c.row, 94, 93,
                 {123, 208, 94, 93});
}

void Scene10::Release(Kit& kit) {
    ReleaseSlots(kit.Pages().second.data(), 0, 1);
    sheetA_.reset();
    backdrop_.reset();
    ReleaseSlots(kit.Pages().main.data(), 0, 11);
    for (const char* s : {GunCock, Shotgun, AxeSwing}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
