/*
 * Plays a story that moves from random idling through a table of cells and sounds to a fall, while
 * small loops run beside it. SequenceStep chooses the phase: IdleStep below 50, ScriptStep up to
 * 130, then FallStepOnce on every tick. Figure cells go through DrawFigureCell, and a step that
 * draws nothing leaves the last picture standing. The fall keeps the pixels under the moving
 * object in fallSave_, so its restore, draw and save calls depend on their order.
 */
#include "scenes/Scene6.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {

constexpr const char* Scream = "scream2";
constexpr const char* Rocket = "rpg";
constexpr const char* RocketBlast = "rpgexp";
constexpr const char* Gib = "Gib1";
constexpr const char* Boom = "boom2";
constexpr const char* Click = "Click1";
constexpr const char* Background = "sc6back";

constexpr Rect FigureAt{107, 157, 134, 187};
constexpr int FallW = 261, FallH = 49, FallX = 71, FallDrop = 40;

// The fall's save surface, its restore rectangle and its save rectangle all use this rounding, so
// their sizes agree at fractional scales.
int Round(double v) { return display::RoundHalfEven(v); }

// One step of the script: the figure's cell to show (sheet 0: none) and the sound after it.
struct ScriptEntry {
    // Only steps from 50 to 130 ever reach the table, and each step should appear once, since the
    // search stops at the first match.
    int16_t step;
    int8_t sheet, column, row;
    const char* sound;
};

// Gaps are holds: steps 69 and 70 have no entry, so the cell of step 68 stays for three steps. An
// entry with sheet 0, such as 58, also keeps the picture but plays its sound.
constexpr ScriptEntry Script[] = {
    {51, 2, 1, 0, nullptr},  {52, 2, 2, 0, nullptr},  {53, 2, 3, 0, nullptr},  {54, 2, 0, 1, nullptr},
    {55, 2, 1, 1, nullptr},  {56, 2, 2, 1, nullptr},  {57, 2, 3, 1, nullptr},  {58, 0, 0, 0, Click},
    {60, 2, 2, 1, nullptr},  {61, 2, 1, 1, nullptr},  {62, 2, 0, 1, nullptr},  {63, 2, 3, 0, nullptr},
    {64, 2, 2, 0, nullptr},  {65, 2, 1, 0, nullptr},  {66, 2, 0, 0, nullptr},  {67, 3, 0, 1, nullptr},
    {68, 3, 1, 1, nullptr},  {71, 3, 1, 1, nullptr},  {72, 3, 0, 1, nullptr},  {73, 2, 0, 0, nullptr},
    {74, 2, 1, 0, nullptr},  {75, 2, 2, 0, nullptr},  {76, 2, 3, 0, nullptr},  {77, 2, 0, 1, nullptr},
    {78, 2, 1, 1, nullptr},  {79, 2, 2, 1, nullptr},  {80, 2, 3, 1, nullptr},  {81, 0, 0, 0, Click},
    {83, 0, 0, 0, Click},    {84, 2, 2, 1, nullptr},  {85, 2, 1, 1, nullptr},  {86, 2, 0, 1, nullptr},
    {87, 2, 3, 0, nullptr},  {88, 2, 2, 0, nullptr},  {89, 2, 1, 0, nullptr},  {90, 2, 0, 0, nullptr},
    {91, 3, 0, 1, nullptr},  {92, 3, 1, 1, nullptr},  {95, 3, 1, 1, nullptr},  {96, 3, 0, 1, nullptr},
    {97, 2, 0, 0, nullptr},  {100, 1, 2, 0, nullptr}, {101, 1, 3, 0, nullptr}, {102, 1, 0, 1, nullptr},
    {106, 0, 0, 0, Rocket},  {107, 1, 2, 1, nullptr}, {108, 1, 3, 1, nullptr}, {109, 3, 0, 1, nullptr},
    {111, 1, 1, 0, RocketBlast}, {112, 3, 1, 0, nullptr}, {113, 3, 3, 0, nullptr}, {114, 3, 0, 0, nullptr},
    {115, 2, 3, 1, nullptr}, {116, 3, 0, 0, nullptr}, {117, 2, 3, 1, nullptr}, {118, 3, 0, 0, nullptr},
    {119, 2, 3, 1, nullptr}, {121, 2, 0, 1, nullptr}, {122, 2, 2, 0, nullptr}, {123, 3, 1, 0, nullptr},
    {127, 3, 3, 1, Scream},  {128, 3, 2, 1, nullptr},
};

}  // namespace

void Scene6::SetUp(Kit& kit) {
    kit.SetDesignSize(512, 384);
    AmbientTick = -1;
    AmbientFrameAB = AmbientFrameCD = 0;
    SequenceTick = SequenceStep = 0;
    IdlePose = 0;
    IdleDirection = 1;
    PauseBlocked = true;
    // -1 means that nothing has been saved yet, so the first fall step has nothing to restore.
    FallStep = -1;

    const std::string& dir = kit.V1Dir();
    falling_ = kit.LoadKeyedSheet(dir, "/sc6_1.bmp");
    // Sized in scaled pixels, not design units, because it holds a copy of what is already on the
    // screen.
    fallSave_ = kit.MakeSurface("fall save", Round(FallW * double(kit.ScaleX())), Round(FallH * double(kit.ScaleY())));
    debris_ = kit.LoadKeyedSheet(dir, "/sc6_2.bmp");
    figure_[0] = kit.LoadSheet(dir, "/sc6_3.bmp");
    figure_[1] = kit.LoadSheet(dir, "/sc6_4.bmp");
    figure_[2] = kit.LoadSheet(dir, "/sc6_5.bmp");
    ambientA_ = kit.LoadSheet(dir, "/sc6_6.bmp");
    ambientB_ = kit.LoadSheet(dir, "/sc6_7.bmp");
    ambientC_ = kit.LoadSheet(dir, "/sc6_8.bmp");
    ambientD_ = kit.LoadSheet(dir, "/sc6_9.bmp");

    kit.OpenSound(Scream, 1);
    kit.OpenSound(Rocket, 1);
    kit.OpenSound(RocketBlast, 1);
    kit.OpenSound(Gib, 2);
    kit.OpenSound(Boom, 1);
    kit.OpenSound(Click, 2);
    kit.StartBackground(Background);
}

void Scene6::DrawFigureCell(Kit& kit, int sheet, int column, int row) {
    if (sheet < 1 || sheet > 3) return;
    kit.DrawCell(Page(figure_[sheet - 1]), column, row, FigureAt.w, FigureAt.h, FigureAt);
}

void Scene6::Tick(Kit& kit) {
    if (StepDivider(AmbientTick, 2)) {
        AmbientFrameAB = NextInLoop(AmbientFrameAB, 5);
        kit.DrawRect(Page(ambientA_), {14 * AmbientFrameAB, 0, 14, 17}, {70, 58, 14, 17});
        kit.DrawRect(Page(ambientB_), {14 * AmbientFrameAB, 0, 14, 19}, {191, 75, 14, 19});
        AmbientFrameCD = NextInLoop(AmbientFrameCD, 6);
        kit.DrawRect(Page(ambientC_), {11 * AmbientFrameCD, 0, 11, 24}, {325, 154, 11, 24});
        kit.DrawRect(Page(ambientD_), {15 * AmbientFrameCD, 0, 15, 32}, {438, 59, 15, 32});
    }

    // The story steps every second tick; the fall, once it comes, every tick.
    SequenceTick = static_cast<int16_t>(SequenceTick + 1);
    // Past step 130 the tick count no longer matters, which gives the fall its full speed.
    if (SequenceTick != 2 && SequenceStep <= 130) return;
    SequenceTick = 0;
    SequenceStep = static_cast<int16_t>(SequenceStep + 1);
    if (SequenceStep > 130) {
        // Held at 131, so the number cannot grow while the scene stays on and each later tick
        // comes back to the fall.
        SequenceStep = 131;
        FallStepOnce(kit);
    } else if (SequenceStep < 50) {
        IdleStep(kit);
    } else {
        ScriptStep(kit);
    }
}

void Scene6::IdleStep(Kit& kit) {
    // A pause is allowed once the pose has bounced at an end or a draw has freed it.
    if (kit.Rand(1, 7) == 1 && !PauseBlocked) {
        // A pause uses up its own permission, so two cannot follow each other directly. The pose
        // on screen simply stays for one more step.
        PauseBlocked = true;
        return;
    }
    IdlePose = static_cast<int16_t>(IdlePose + IdleDirection);
    if (IdlePose < 0) {
        IdleDirection = 1;
        PauseBlocked = false;
        IdlePose = 0;
    }
    // Pose 4 is pulled back to 3, so the end pose is shown twice before the figure turns; the same
    // happens at 0.
    if (IdlePose > 3) {
        IdleDirection = -1;
        PauseBlocked = false;
        IdlePose = 3;
    }
    // One time in four something changes: the direction is set to up or down, or a pause is
    // allowed. It takes effect from the next step, as the pose to draw is already fixed.
    if (kit.Rand(0, 3) == 1) {
        switch (kit.Rand(1, 3)) {
        case 3: IdleDirection = 1; break;
        case 2: IdleDirection = -1; break;
        case 1: PauseBlocked = false; break;
        default: break;
        }
    }
    DrawFigureCell(kit, 2, IdlePose, 0);
}

void Scene6::ScriptStep(Kit& kit) {
    for (const ScriptEntry& e : Script) {
        if (e.step != SequenceStep) continue;
        DrawFigureCell(kit, e.sheet, e.column, e.row);
        if (e.sound && kit.SoundEffects()) kit.PlayOnce(e.sound);
        return;
    }
}

void Scene6::FallStepOnce(Kit& kit) {
    const double sx = kit.ScaleX(), sy = kit.ScaleY();
    const int w = Round(FallW * sx), h = Round(FallH * sy);
    // Uses the old FallStep, so it must run before the increment: the object drawn at step 3, y
    // 120, is removed from y 120. Step 7 is left out, so the object is not lifted away after it
    // lands.
    if (FallStep >= 0 && FallStep <= 6)
        kit.RestoreUnder(Page(fallSave_), {0, 0, w, h}, Round(FallX * sx), Round(FallDrop * FallStep * sy));
    // Stops at 15, after which the last debris picture is drawn again on every tick. Steps 8 and 9
    // draw nothing, a short rest between the landing and the debris.
    if (FallStep < 15) FallStep = static_cast<int16_t>(FallStep + 1);

    if (FallStep < 8) {
        if (FallStep == 5) {
            kit.StopSound(Scream);  // even when effects are off: nothing may outlast the figure
            if (kit.SoundEffects()) kit.PlayOnce(Gib);
        }
        if (FallStep == 7 && kit.SoundEffects()) kit.PlayOnce(Boom);
        // Drawn before the save, so the saved strip holds this cell and not the object. The cell
        // also covers what the previous step left of the figure.
        if (FallStep > 4) DrawFigureCell(kit, 1, 0, 0);
        kit.SaveUnder(Page(fallSave_), {Round(FallX * sx), Round(FallDrop * FallStep * sy), w, h});
        if (FallStep == 4) DrawFigureCell(kit, 1, 1, 0);
        // Step 5 drops the top 45 rows and shows 142 from y 202; step 6 drops 90 and shows 97 from
        // y 247. The source is the second cell of the sheet, shifted by the same amount, so the
        // remaining part does not move.
        if (FallStep == 5 || FallStep == 6) {
            // The figure eaten away from the top.
            const int k = FallStep - 4;
            kit.DrawRect(Page(figure_[0]), {FigureAt.w, 45 * k, FigureAt.w, FigureAt.h - 45 * k},
                         {FigureAt.x, FigureAt.y + 45 * k, FigureAt.w, FigureAt.h - 45 * k});
        }
        kit.DrawRect(Page(falling_), {0, 0, FallW, FallH}, {FallX, FallDrop * FallStep, FallW, FallH},
                     display::bltflags::Keyed);
    } else if (FallStep >= 10) {
        // Step 10 takes the strip at y 0 of the sheet and step 15 the one at y 165, six strips in
        // all.
        kit.DrawRect(Page(debris_), {0, 33 * (FallStep - 10), 91, 33}, {146, 323, 91, 33}, display::bltflags::Keyed);
    }
}

void Scene6::Release(Kit& kit) {
    falling_.reset();
    fallSave_.reset();
    debris_.reset();
    for (auto& f : figure_) f.reset();
    ambientA_.reset();
    ambientB_.reset();
    ambientC_.reset();
    ambientD_.reset();
    for (const char* s : {Scream, Rocket, RocketBlast, Gib, Boom, Click}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
