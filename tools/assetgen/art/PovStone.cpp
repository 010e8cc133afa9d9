/*
 * Supplies, as constant scene text, a macro that lays a wall stone by stone, course upon course,
 * with sizes, chips and tilts drawn from one random stream.
 */
#include "art/PovStone.h"

namespace assetgen {

// The draws from R come in a fixed order, so adding, removing or moving one reshapes the stones
// after it. CourseKeep meets a stone already moved into place, so it must be given in the wall's
// own coordinates.
std::string povHandLaidCoursesMacro() {
    // A split stone's two pieces fill its course: with H 0.4 and Hs 0.2, the lower spans -0.2 to 0
    // and the upper 0 to 0.2, before gaps.
    return R"pov(#macro HandLaidCourses(R, X0, X1, Y0, Y1, WallZ)
union {
  #local Yc = Y0;
  #while (Yc < Y1)
    #local H = 0.30 + 0.22 * rand(R);
    #local Xc = X0 - 0.6 * rand(R);
    #while (Xc < X1)
      #local L = 0.45 + 0.85 * rand(R);
      #local Gap = 0.035 + 0.02 * rand(R);
      #local Tone = 0.75 + 0.5 * rand(R);
      #local Split = (rand(R) < 0.25 & L < 0.9);
      #local Hs = (Split ? H * (0.4 + 0.2 * rand(R)) : H);
      #local E = 0.12 + 0.25 * rand(R);
      #local Cut = 0;
      #ifdef (CourseKeep) #local Cut = 1; #ifdef (CourseCutWhere) #local Cut = CourseCutWhere(Xc + L/2, Yc + H/2, L, H); #end #end
      #if (Cut) intersection { #end
      difference {
        #if (Split)
          union { superellipsoid { <E, E> scale <L/2 - Gap, Hs/2 - Gap, 0.22> translate <0, -(H - Hs)/2, 0> }
                  superellipsoid { <E, E> scale <L/2 - Gap * 1.5 - 0.03 * rand(R), (H - Hs)/2 - Gap, 0.21> translate <0.02 * rand(R), Hs/2, 0> } }
        #else
          superellipsoid { <E, E> scale <L/2 - Gap, H/2 - Gap, 0.22> }
        #end
        #local k = 0; #while (k < 3)
          #local C = 0.03 + 0.07 * rand(R);
          box { <-C, -C, -C>, <C, C, C> rotate <rand(R)*90, rand(R)*90, rand(R)*90>
                translate <(rand(R) - 0.5) * L, (rand(R) < 0.5 ? -1 : 1) * H/2, -0.22 + 0.1 * rand(R)> }
        #local k = k + 1; #end
        texture { StoneT(Tone) translate <rand(R)*10, rand(R)*10, 0> }
        texture { Soot }
        rotate <(rand(R) - 0.5) * 6, (rand(R) - 0.5) * 6, (rand(R) - 0.5) * 3>
        translate <Xc + L/2, Yc + H/2, WallZ + rand(R) * 0.06>
      }
      #if (Cut) object { CourseKeep } } #end
      #local Xc = Xc + L;
    #end
    #local Yc = Yc + H;
  #end
}
#end
)pov";
}

}  // namespace assetgen
