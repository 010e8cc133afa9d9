// A wall of hand-laid stone as POV-Ray scene text: courses of different heights on a gentle
// curve (or flat), stones of different lengths, some of a course split into two smaller ones, each stone
// with rounded, chipped edges and its face tilted its own way, so the light catches every one
// differently. Shared by the scenes whose backdrop is such a wall.
#pragma once

#include <string>

namespace assetgen {

// Every field is scene text (an expression, a vector or a statement) so that a scene can lay its
// wall in terms of its own declarations. The stones draw from the random stream R, which the
// scene declares first (and may go on drawing from afterwards).
struct StoneWallLayout {
    // The curve's radius, or empty for a flat wall facing the camera (-z).
    std::string radius;
    // The curve's centre: the wall bows away from it. For a flat wall, the point on the stones'
    // middle plane that U = 0, V = 0 name: U runs along x from it, V up y, and the stones' faces
    // lie about 0.22 in front of it.
    std::string centre;
    std::string firstCourse;   // the height of the lowest course's foot
    std::string lastCourse;    // no course starts at or above this height
    std::string courseHeight;  // each course's height (may draw from R)
    std::string tallCourse;    // a course taller than this may have stones split in two
    std::string courseStart;   // where each course starts along the curve (may draw from R)
    std::string courseEnd;     // no stone of a course starts at or beyond this
    // The textures of one stone, laid after it is placed; may use Tone (its shade, about 1).
    std::string stoneTextures;
    // Optional: a condition on a stone's place and size (U, V its centre along the curve and up,
    // L, H its size) and an object cut out of every stone for which it holds, such as a window.
    std::string cutWhere, cut;
    // Optional: an object (with a texture for the faces it leaves) every stone is trimmed to, so
    // the wall is laid to a shape such as a hearth's face or a chimney breast. Trimming stone by
    // stone, rather than the whole wall at once, keeps each stone in the renderer's bounding
    // hierarchy, so a shaped wall costs no more than a whole one.
    std::string keep = {};
};

// The declarations (WallR for a curved wall, WallC, the OnWall and Stone macros) and the union of
// stones. A scene may lay several walls: each call declares these afresh.
std::string handLaidWall(const StoneWallLayout& layout);

}  // namespace assetgen
