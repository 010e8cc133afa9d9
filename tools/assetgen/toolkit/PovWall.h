// A wall of hand-laid stone as POV-Ray scene text: courses of different heights on a gentle
// curve, stones of different lengths, some of a course split into two smaller ones, each stone
// with rounded, chipped edges and its face tilted its own way, so the light catches every one
// differently. Shared by the scenes whose backdrop is such a wall.
#pragma once

#include <string>

namespace assetgen {

// Every field is scene text (an expression, a vector or a statement) so that a scene can lay its
// wall in terms of its own declarations. The stones draw from the random stream R, which the
// scene declares first (and may go on drawing from afterwards).
struct StoneWallLayout {
    std::string radius;        // the curve's radius
    std::string centre;        // the curve's centre: the wall bows away from it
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
};

// The declarations (WallR, WallC, the OnWall and Stone macros) and the union of stones.
std::string handLaidWall(const StoneWallLayout& layout);

}  // namespace assetgen
