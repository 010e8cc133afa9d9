/*
 * Animates a landscape by redrawing rectangles on the back buffer, on several counters. SetUp has
 * to come first, because it sets the scale that sizes the runner's save surface and loads the
 * sheets Tick draws from. Tick steps the loops, either counts down to the next run or hands over
 * to RunnerStep, and ends with the lightning. Runner and sky are undone from stored pictures: the
 * runner from what was saved under it a step earlier, the sky from the kit's snapshot.
 */
#include "scenes/Scene1.h"

#include "scenes/SceneKit.h"

namespace vorka::scenes {

namespace {

constexpr const char* Thunder = "thunder";
constexpr const char* NearTeleport = "telenear";
constexpr const char* FarTeleport = "telefar";
constexpr const char* Gun1 = "gun1";
constexpr const char* Gun2 = "gun2";
constexpr const char* Background = "sc1back";

constexpr int RunnerW = 115, RunnerH = 120;
// Bounds of the two flash pieces together: the right one ends at 503 + 200 = 703 and 222 + 56 =
// 278. Moving or enlarging a piece changes these too.
constexpr int SkyW = 703, SkyH = 278;

int Round(double v) { return display::RoundHalfEven(v); }

// The running cells of the run into the distance, by leg count.
constexpr int16_t RunningColumns[5] = {3, 1, 0, 4, 2};

}  // namespace

// Phase -1 and X -50 lie one step before the entry: the first RunnerStep raises them to phase 0
// and X 0.
void Scene1::ResetRunner(Kit& kit) {
    kit.Routine("ResetRunner");
    RunnerLegCount = 0;
    RunnerX = -50;
    RunnerY = 360;
    RunnerPhase = -1;
    RunnerDepth = 1.0f;
}

void Scene1::SetUp(Kit& kit) {
    kit.SetDesignSize(800, 600);
    ResetRunner(kit);
    PortalTick = PortalFrame = 0;
    FlameTick = -1;
    RightFlameFrame = LeftFlameFrame = TorchFrame = 0;
    SoulsTick = -1;
    SoulsFrame = 0;
    LavaActive = false;
    LavaFrame = -1;
    // 21 is below the marks at 26, 24 and 22 that Lightning tests, so the first countdown passes
    // without a flash or a restore.
    ThunderTimer = 21;
    RunnerCountdown = kit.Rand(75, 500);
    FarTeleportDelay = -1;
    RunnerTick = -1;

    const std::string& dir = kit.V1Dir();
    rightFlame_ = kit.LoadSheet(dir, "/RFlame.BMP");
    leftFlame_ = kit.LoadSheet(dir, "/LFlame.BMP");
    rightTorch_ = kit.LoadSheet(dir, "/RTorch.BMP");
    leftTorch_ = kit.LoadSheet(dir, "/LTorch.BMP");
    sky1_ = kit.LoadKeyedSheet(dir, "/sky1.BMP");
    sky2_ = kit.LoadKeyedSheet(dir, "/sky2.BMP");
    lava1_ = kit.LoadSheet(dir, "/lava1.BMP");
    lava2_ = kit.LoadSheet(dir, "/lava2.BMP");
    leftSouls_ = kit.LoadSheet(dir, "/lftsouls.BMP");
    rightSouls_ = kit.LoadSheet(dir, "/righsoul.BMP");
    portal_ = kit.LoadSheet(dir, "/portal.BMP");
    runner_ = kit.LoadKeyedSheet(dir, "/runner.BMP");
    // One cell at full size is enough, since depth starts at 1 and only grows, which shrinks the
    // runner.
    runnerSave_ = kit.MakeSurface("runner save", Round(RunnerW * double(kit.ScaleX())),
                                  Round(RunnerH * double(kit.ScaleY())));

    kit.OpenSound(Thunder, 2);
    kit.OpenSound(NearTeleport, 1);
    kit.OpenSound(FarTeleport, 1);
    kit.OpenSound(Gun1, 2);
    kit.OpenSound(Gun2, 2);
    kit.StartBackground(Background);
}

void Scene1::Tick(Kit& kit) {
    kit.Progress(8);
    kit.Progress(9);
    if (StepDivider(PortalTick, 1)) {
        PortalFrame = NextInLoop(PortalFrame, 9);
        kit.DrawRect(Page(portal_), {31 * PortalFrame, 0, 31, 47}, {615, 367, 31, 47});
    }
    kit.Progress(10);

    if (StepDivider(FlameTick, 2)) {
        kit.Progress(11);
        RightFlameFrame = NextInLoop(RightFlameFrame, 9);
        kit.DrawRect(Page(rightFlame_), {52 * RightFlameFrame, 0, 52, 133}, {748, 354, 52, 133});
        kit.Progress(12);
        LeftFlameFrame = NextInLoop(LeftFlameFrame, 4);
        kit.DrawRect(Page(leftFlame_), {23 * LeftFlameFrame, 0, 23, 29}, {7, 386, 23, 29});
        kit.Progress(13);
        TorchFrame = NextInLoop(TorchFrame, 4);
        kit.DrawRect(Page(rightTorch_), {5 * TorchFrame, 0, 5, 25}, {441, 336, 5, 25});
        kit.DrawRect(Page(leftTorch_), {7 * TorchFrame, 0, 7, 18}, {273, 349, 7, 18});
    }

    if (RunnerCountdown == 0) {
        RunnerStep(kit);
    } else {
        kit.Progress(16);
        // The delay of 4 set at the end of a run reaches 0 on the fourth tick of the wait and
        // sounds then; afterwards it rests at -1, so the sound comes once a run.
        FarTeleportDelay = static_cast<int16_t>(FarTeleportDelay - 1);
        if (FarTeleportDelay < -1) FarTeleportDelay = -1;
        if (FarTeleportDelay == 0 && kit.SoundEffects()) kit.PlayOnce(FarTeleport);
        RunnerCountdown = static_cast<int16_t>(RunnerCountdown - 1);
        if (RunnerCountdown < 0) RunnerCountdown = 0;
    }

    kit.Progress(17);
    if (StepDivider(SoulsTick, 3)) {
        kit.Progress(18);
        SoulsFrame = NextInLoop(SoulsFrame, 11);
        kit.DrawRect(Page(leftSouls_), {41 * SoulsFrame, 0, 41, 82}, {497, 327, 41, 82});
        kit.Progress(19);
        kit.DrawCell(Page(rightSouls_), SoulsFrame % 6, SoulsFrame / 6, 54, 86, {702, 310, 54, 86});
    }

    kit.Progress(20);
    if (LavaActive) {
        LavaFrame = static_cast<int16_t>(LavaFrame + 1);
        if (LavaFrame > 27) {
            LavaFrame = 0;
            LavaActive = false;  // frame 0 is still drawn: it is what rests between bursts
        }
        // Frames 20 to 27 come from the second sheet, counted from 0 again: frame 23 is cell 3 of
        // lava2_.
        const bool second = LavaFrame >= 20;
        const int f = second ? LavaFrame - 20 : LavaFrame;
        kit.DrawCell(Page(second ? lava2_ : lava1_), f % 10, f / 10, 64, 184, {566, 298, 64, 184});
    } else if (kit.Rand(0, 150) == 100) {
        LavaActive = true;
        LavaFrame = -1;
    }

    Lightning(kit);
}

// A strike sets the timer to 30 and flashes at once; the countdown then restores the sky at 26,
// flashes again at 24 and restores it at 22. At 0 each tick draws from 0-50, and only a 50
// strikes.
void Scene1::Lightning(Kit& kit) {
    ThunderTimer = static_cast<int16_t>(ThunderTimer - 1);
    if (ThunderTimer == 26 || ThunderTimer == 22) RestoreSky(kit);
    if (ThunderTimer == 24) Flash(kit);
    if (ThunderTimer > 0) return;
    ThunderTimer = 0;
    if (kit.Rand(0, 50) != 50) return;
    // Only the sound depends on the thunder setting; the flash comes either way.
    if (kit.Thunder()) kit.PlayOnce(Thunder);
    ThunderTimer = 30;
    Flash(kit);
}

void Scene1::Flash(Kit& kit) {
    kit.DrawRect(Page(sky1_), {0, 0, 529, 241}, {0, 0, 529, 241}, display::bltflags::Keyed);
    kit.DrawRect(Page(sky2_), {0, 0, 200, 56}, {503, 222, 200, 56}, display::bltflags::Keyed);
}

void Scene1::RestoreSky(Kit& kit) {
    const int w = Round(SkyW * double(kit.ScaleX())), h = Round(SkyH * double(kit.ScaleY()));
    kit.RestoreUnder(Page(kit.SkySnapshot()), {0, 0, w, h}, 0, 0);
}

// Position is only scaled, while size is also divided by depth: at scale 1 and depth 2 a 115 x 120
// cell becomes 58 x 60, 57.5 being rounded to the even number.
Rect Scene1::RunnerOnScreen(Kit& kit, int cellWidth) const {
    const double sx = kit.ScaleX(), sy = kit.ScaleY(), depth = RunnerDepth;
    return {Round(RunnerX * sx), Round(RunnerY * sy), Round(sx / depth * cellWidth), Round(sy / depth * RunnerH)};
}

// One step of a run: phases 0-4 enter, 5-24 stand and fire, 25-32 run away, 33-35 draw nothing and
// 36 ends the run. Erasing has to come before the move, because its place is worked out from the
// old position and depth.
void Scene1::RunnerStep(Kit& kit) {
    if (!StepDivider(RunnerTick, 1)) return;
    RunnerLegCount = static_cast<int16_t>(RunnerLegCount + 1);
    RunnerPhase = static_cast<int16_t>(RunnerPhase + 1);
    if (RunnerLegCount == 5) RunnerLegCount = 0;
    // One run in two skips the standing and firing.
    if (kit.Rand(0, 1) > 0 && RunnerPhase == 5) RunnerPhase = 25;
    // A skipped stand leaves out 20 phases, four full turns of the leg count, so phase 25 begins
    // with leg count 1 and column 1 on both routes.
    if (RunnerPhase > 24) RunnerColumn = RunningColumns[RunnerLegCount];

    // Put back what the previous step covered; position and depth are still the previous step's.
    const display::Surface& save = Page(runnerSave_);
    // Phase 0 drew a strip 75 wide at the left edge, so its restore uses that size. Phase 33 is
    // the last to restore, as nothing is drawn after 32.
    if (RunnerPhase == 1) {
        kit.RestoreUnder(save, {0, 0, Round(75 * double(kit.ScaleX())), Round(RunnerH * double(kit.ScaleY()))}, 0,
                         Round(RunnerY * double(kit.ScaleY())));
    } else if (RunnerPhase >= 2 && RunnerPhase <= 33) {
        const Rect was = RunnerOnScreen(kit, RunnerW);
        kit.RestoreUnder(save, {0, 0, was.w, was.h}, was.x, was.y);
    }

    // Columns run 0-4 in row 1 (phases 5-9), 0-4 in row 2 (10-14), then 2, 3, 4, 2, 1, 0 (15-20),
    // and 4, 3, 2, 1 in row 1 (21-24). Both shots fall on column 3 of row 2, at phases 13 and 16.
    if (RunnerPhase >= 5 && RunnerPhase <= 24) {
        // Standing and firing, in place.
        switch (RunnerPhase) {
        case 5: RunnerStandColumn = 0, RunnerStandRow = 1; break;
        case 10: RunnerStandColumn = 0, RunnerStandRow = 2; break;
        case 21: RunnerStandColumn = 4, RunnerStandRow = 1; break;
        case 15:
        case 18: RunnerStandColumn = static_cast<int16_t>(RunnerStandColumn - 2); break;
        case 19:
        case 20:
        case 22:
        case 23:
        case 24: RunnerStandColumn = static_cast<int16_t>(RunnerStandColumn - 1); break;
        default: RunnerStandColumn = static_cast<int16_t>(RunnerStandColumn + 1); break;
        }
        const Rect at = RunnerOnScreen(kit, RunnerW);
        kit.SaveUnder(Page(runnerSave_), at);
        kit.DrawRectOnScreen(Page(runner_), {RunnerW * RunnerStandColumn, RunnerH * RunnerStandRow, RunnerW, RunnerH},
                             at, display::bltflags::Keyed);
        if (kit.SoundEffects()) {
            if (RunnerPhase == 13) kit.PlayOnce(Gun1);
            if (RunnerPhase == 16) kit.PlayOnce(Gun2);
        }
        // Returning here keeps position and depth at their phase 4 values, from which phase 25
        // runs on.
        return;
    }

    kit.Progress(14);
    if (RunnerPhase == 0 && kit.SoundEffects()) kit.PlayOnce(NearTeleport);
    RunnerX = static_cast<int16_t>(RunnerX + 50);
    // The step of 50 shrinks as the runner recedes: 25 is left at phase 25 and 0 at phase 30,
    // before the small addition further down.
    if (RunnerPhase > 24) RunnerX = static_cast<int16_t>(RunnerX - 5 * (RunnerPhase - 20));
    RunnerY = static_cast<int16_t>(RunnerY - 9);
    if (RunnerPhase == 2 || RunnerPhase == 4) {
        RunnerY = static_cast<int16_t>(RunnerY + 55);
        RunnerX = static_cast<int16_t>(RunnerX + 11);
    }
    if (RunnerPhase > 1) {
        // Phase 25 counts as 5, so the growth carries on from phase 4, where depth is 1 + (2 + 3 +
        // 4) * 0.0175 = 1.1575.
        const int k = RunnerPhase > 24 ? RunnerPhase - 20 : RunnerPhase;
        RunnerDepth = static_cast<float>(double(RunnerDepth) + k * 0.0175);
    }
    if (RunnerPhase > 24) {
        RunnerY = static_cast<int16_t>(Round(RunnerY + 0.65 * (RunnerPhase - 20)));
        RunnerX = static_cast<int16_t>(Round(RunnerX + 1.5 * (RunnerPhase - 20)));
    }
    if (RunnerPhase == 32) {
        RunnerY = static_cast<int16_t>(RunnerY - 10);
        RunnerX = static_cast<int16_t>(RunnerX + 17);
    }
    kit.Progress(15);
    if (RunnerPhase >= 36) {
        ResetRunner(kit);
        // A countdown of 400 or more outlasts this delay, so the far teleport sounds before the
        // next run can begin.
        FarTeleportDelay = 4;
        RunnerCountdown = kit.Rand(400, 900);
        return;
    }

    if (RunnerPhase == 32) {
        // Far away only the front of the figure is left.
        kit.SaveUnder(Page(runnerSave_), RunnerOnScreen(kit, RunnerW));
        // The save above takes the full cell width although 65 is drawn, because the restore in
        // phase 33 uses the full width.
        kit.DrawRectOnScreen(Page(runner_), {RunnerW * RunnerColumn, 0, 65, RunnerH}, RunnerOnScreen(kit, 65),
                             display::bltflags::Keyed);
    } else if (RunnerPhase == 0) {
        // It comes in at the left edge, the back of its cell cut off.
        const double sx = kit.ScaleX(), sy = kit.ScaleY();
        kit.SaveUnder(Page(runnerSave_), {0, Round(RunnerY * sy), Round(75 * sx), Round(RunnerH * sy)});
        // 40 + 75 = 115, so the strip ends exactly at the cell's right edge.
        kit.DrawRect(Page(runner_), {RunnerW * RunnerColumn + 40, 0, 75, RunnerH}, {0, RunnerY, 75, RunnerH},
                     display::bltflags::Keyed);
    } else if (RunnerPhase >= 1 && RunnerPhase <= 31) {
        const Rect at = RunnerOnScreen(kit, RunnerW);
        kit.SaveUnder(Page(runnerSave_), at);
        kit.DrawRectOnScreen(Page(runner_), {RunnerW * RunnerColumn, 0, RunnerW, RunnerH}, at,
                             display::bltflags::Keyed);
    }
}

void Scene1::Release(Kit& kit) {
    rightFlame_.reset();
    leftFlame_.reset();
    rightTorch_.reset();
    leftTorch_.reset();
    lava1_.reset();
    lava2_.reset();
    leftSouls_.reset();
    rightSouls_.reset();
    portal_.reset();
    runner_.reset();
    runnerSave_.reset();
    for (const char* s : {Thunder, NearTeleport, FarTeleport, Gun1, Gun2}) kit.ReleaseSound(s);
    kit.StopBackground(Background);
}

}  // namespace vorka::scenes
