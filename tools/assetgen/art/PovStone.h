// POV-Ray scene text shared by the 8-bit scenes whose walls are courses of stone laid by hand (the
// curved and trimmed walls of scenes 16-18 are toolkit/PovWall's).
#pragma once

#include <string>

namespace assetgen {

// Declares the macro HandLaidCourses(R, X0, X1, Y0, Y1, WallZ): a wall face of rough stones
// from x X0 to past X1 and y Y0 to past Y1, their fronts near z = WallZ (facing -z). Courses vary
// in height, stones in length, some split in two, every one with chipped edges, a tilt of its
// own and a tone of its own. The caller declares StoneT(Tone) (a stone texture) and Soot (a
// texture laid over it) before using the macro; R is a seed() stream the macro draws from. When
// CourseKeep is declared (an object with a texture for its cut faces), every stone is cut to it:
// cutting stone by stone, rather than the whole wall at once, keeps each stone in the renderer's
// bounding hierarchy, so a wall cut to a shape costs no more than a whole one. Testing a ray
// against the cut still costs every part of CourseKeep, so when the macro CourseCutWhere(X, Y, L, H)
// is declared too (a stone's centre and size; true where the shape's edges may cross it) only the
// stones for which it holds are cut.
std::string povHandLaidCoursesMacro();


}  // namespace assetgen
