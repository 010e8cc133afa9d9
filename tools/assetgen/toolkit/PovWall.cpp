/*
 * Writes POV-Ray text that lays a wall stone by stone. The text first declares the wall's place
 * and two macros, OnWall to position a stone and Stone to shape it, then runs two nested loops
 * that climb by courses and step along each one. Layout fields are pasted in as they are, so they
 * are evaluated when POV-Ray parses the scene, and the stream R must be declared before this text.
 */
#include "toolkit/PovWall.h"

namespace assetgen {

std::string handLaidWall(const StoneWallLayout& w) {
    const bool cuts = !w.cutWhere.empty(), flat = w.radius.empty(), kept = !w.keep.empty();
    std::string s;
    if (!flat) s += "#declare WallR = " + w.radius + ";\n";
    s += "#declare WallC = " + w.centre + ";\n";
    // On the curved wall U is a length along the arc, so U / WallR is the angle. D moves a stone
    // out towards the viewer in both forms.
    if (flat)
        s += "#macro OnWall(U, V, D) transform { translate WallC + <U, V, -D> } #end\n";
    else
        s += R"pov(#macro OnWall(U, V, D) transform { Reorient_Trans(<0, 0, -1>, <-sin(U / WallR), 0, -cos(U / WallR)>) translate WallC + <WallR * sin(U / WallR), V, WallR * cos(U / WallR)> + D * <-sin(U / WallR), 0, -cos(U / WallR)> } #end
)pov";
    s += R"pov(#macro Stone(L, H, D, Tone, Tilt, U, V, Out)
  #local E1 = 0.3 + 0.35 * rand(R); #local E2 = 0.3 + 0.35 * rand(R);
)pov";
    if (kept) s += "  intersection {\n";
    // The condition is worked out per stone inside the macro, where U, V, L and H are its
    // parameters. The difference opened here is closed under the same Cut below, inside the
    // optional intersection, so the closing order must mirror this one.
    if (cuts) s += "  #local Cut = (" + w.cutWhere + ");\n  #if (Cut) difference { #end\n";
    s += R"pov(  difference {
    superellipsoid { <E1, E2> scale <L / 2, H / 2, D> }
    // Chips knocked out of the edges and corners: round scoops, as stone breaks.
    #local k = 0; #while (k < 3)
      #local C = 0.05 + 0.07 * rand(R);
      #local Side = floor(rand(R) * 4);
      #local P = (Side < 2 ? <(rand(R) - 0.5) * L, (Side = 0 ? -1 : 1) * H / 2, -D> : <(Side = 2 ? -1 : 1) * L / 2, (rand(R) - 0.5) * H, -D>);
      sphere { 0, 1 scale <C * 1.6, C, C> rotate z * rand(R) * 180 translate P }
    #local k = k + 1; #end
    rotate Tilt OnWall(U, V, Out)
    // After the stone is placed, so the soot follows the smoke's rise in the world.
)pov";
    s += "    " + w.stoneTextures + "\n  }\n";
    if (cuts) s += "  #if (Cut) " + w.cut + " } #end\n";
    if (kept) s += "  " + w.keep + " }\n";
    s += "#end\nunion {\n  #declare Yc = " + w.firstCourse + ";\n  #while (Yc < " + w.lastCourse + ")\n";
    s += "    #declare H = " + w.courseHeight + ";\n    #declare Uc = " + w.courseStart + ";\n";
    s += "    #while (Uc < " + w.courseEnd + ")\n";
    // A course 0.4 high gets stones about 0.36 to 1.04 long.
    s += R"pov(      #declare L = max(0.25, H * (0.9 + 1.7 * rand(R)));
      #declare Gap = 0.025 + 0.025 * rand(R);
      #declare Tone = 0.7 + 0.6 * rand(R);
      #declare Lift = (rand(R) - 0.5) * 0.08;
      #declare Tilt = <(rand(R) - 0.5) * 10, (rand(R) - 0.5) * 10, (rand(R) - 0.5) * 5>;
      #declare Out = rand(R) * 0.1;
)pov";
    s += "      #if (rand(R) < 0.22 & H > " + w.tallCourse + ")\n";
    // The upper stone takes 0.45 to 0.95 of the length. With L = 1 and L2 = 0.9 the 0.1 left over
    // is under 0.15 and stays without a stone.
    s += R"pov(        // Two small stones stacked where one course is too tall for them.
        #declare Hs = H * (0.4 + 0.2 * rand(R));
        Stone(L - 2 * Gap, Hs - 2 * Gap, 0.2, Tone, Tilt, Uc + L / 2, Yc + Hs / 2 + Lift, Out)
        #declare L2 = L * (0.45 + 0.5 * rand(R));
        Stone(L2 - 2 * Gap, H - Hs - 2 * Gap, 0.19, 0.7 + 0.6 * rand(R), Tilt, Uc + L2 / 2, Yc + Hs + (H - Hs) / 2, rand(R) * 0.07)
        #if (L - L2 > 0.15)
          Stone(L - L2 - 2 * Gap, H - Hs - 2 * Gap, 0.19, 0.7 + 0.6 * rand(R), -Tilt, Uc + L2 + (L - L2) / 2, Yc + Hs + (H - Hs) / 2, rand(R) * 0.07)
        #end
      #else
        Stone(L - 2 * Gap, H - 2 * Gap - abs(Lift), 0.22, Tone, Tilt, Uc + L / 2, Yc + H / 2 + Lift / 2, Out)
      #end
      #declare Uc = Uc + L;
    #end
    #declare Yc = Yc + H;
  #end
}
)pov";
    return s;
}

}  // namespace assetgen
