/*
 * Fills the output directories by running the art writers in a fixed order and stopping at the
 * first failure. generateAll writes the carried pictures, the sounds and the help document, then
 * paints and writes scenes 16 to 18. Given a v1 directory, it hands over to writeV1Scenes, which
 * ends with the check picture. Nothing here removes files written before a failure.
 */
#include "Generator.h"

#include <filesystem>
#include <stdexcept>

#include "art/Carried.h"
#include "art/HelpDocument.h"
#include "art/SceneRooms.h"
#include "art/Scenes.h"
#include "art/Sounds.h"
#include "art/V1Scenes.h"

namespace assetgen {

bool generateAll(const OutputDirs& dirs, std::string* error) {
    std::error_code ec;
    for (const std::string& d : {dirs.saver, dirs.v1, dirs.carried, dirs.contact})
        if (!d.empty()) std::filesystem::create_directories(d, ec);
    // An empty result means no contact sheet; without the test, an empty directory would give
    // "/carried.png", a path at the file system's root.
    auto contact = [&](const std::string& name) { return dirs.contact.empty() ? std::string() : dirs.contact + "/" + name; };
    if (!writeCarried(dirs.carried, contact("carried.png"), error)) return false;
    if (!writeSounds(dirs.saver, error)) return false;
    if (!writeHelpDocument(dirs.saver, error)) return false;
    SceneArt crypt;
    if (!scene16(&crypt, error)) return false;
    if (!writeScene(crypt, dirs.saver, contact("scene16.png"), error)) return false;
    SceneArt forge;
    if (!scene17(&forge, error)) return false;
    if (!writeScene(forge, dirs.saver, contact("scene17.png"), error)) return false;
    SceneArt pit;
    if (!scene18(&pit, error)) return false;
    if (!writeScene(pit, dirs.saver, contact("scene18.png"), error)) return false;
    if (!dirs.v1.empty() && !writeV1Scenes(dirs.v1, dirs.contact, error)) return false;
    return true;
}

bool writeV1Scenes(const std::string& dir, const std::string& contactDir, std::string* error) {
    const std::vector<V1Scene> scenes = v1Scenes();
    for (const V1Scene& s : scenes) {
        const std::string contact =
            contactDir.empty() ? std::string() : contactDir + "/scene" + std::to_string(s.number) + ".png";
        SceneArt art;
        // A scene with a render function can fail and report why; any other must supply paint,
        // which returns its art directly.
        if (s.render) {
            if (!s.render(&art, error)) return false;
        } else {
            art = s.paint();
        }
        finishV1SceneSounds(s.number, art.sounds);
        if (!writeScene(art, dir, contact, error)) return false;
    }
    // The sibling is usable only when every one of its scenes is there: the check picture the
    // saver looks for is written last, and only then.
    std::error_code ec;
    const std::filesystem::path check = std::filesystem::path(dir) / "vorka15.bmp";
    // Removed even when scenes are still lacking, so an earlier run's check picture does not vouch
    // for an incomplete set. copy_file without options also fails if the target exists.
    std::filesystem::remove(check, ec);
    if (scenes.size() == kV1SceneCount) {
        std::filesystem::copy_file(std::filesystem::path(dir) / "Vorka15.BMP", check, ec);
        if (ec) {
            if (error) *error = "cannot write vorka15.bmp: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
