/*
 * Turns a scene number into a newly built scene object, with one concrete class for each number
 * from 1 to 18. The caller gets it as a Scene pointer and owns it, so two calls with the same
 * number give two separate objects.
 */
#include "scenes/Scenes.h"

#include "scenes/Scene1.h"
#include "scenes/Scene2.h"
#include "scenes/Scene3.h"
#include "scenes/Scene4.h"
#include "scenes/Scene5.h"
#include "scenes/Scene6.h"
#include "scenes/Scene7.h"
#include "scenes/Scene8.h"
#include "scenes/Scene9.h"
#include "scenes/Scene10.h"
#include "scenes/Scene11.h"
#include "scenes/Scene12.h"
#include "scenes/Scene13.h"
#include "scenes/Scene14.h"
#include "scenes/Scene15.h"
#include "scenes/Scene16.h"
#include "scenes/Scene17.h"
#include "scenes/Scene18.h"

namespace vorka::scenes {

std::unique_ptr<Scene> MakeScene(int number) {
    switch (number) {
    case 1: return std::make_unique<Scene1>();
    case 2: return std::make_unique<Scene2>();
    case 3: return std::make_unique<Scene3>();
    case 4: return std::make_unique<Scene4>();
    case 5: return std::make_unique<Scene5>();
    case 6: return std::make_unique<Scene6>();
    case 7: return std::make_unique<Scene7>();
    case 8: return std::make_unique<Scene8>();
    case 9: return std::make_unique<Scene9>();
    case 10: return std::make_unique<Scene10>();
    case 11: return std::make_unique<Scene11>();
    case 12: return std::make_unique<Scene12>();
    case 13: return std::make_unique<Scene13>();
    case 14: return std::make_unique<Scene14>();
    case 15: return std::make_unique<Scene15>();
    case 16: return std::make_unique<Scene16>();
    case 17: return std::make_unique<Scene17>();
    case 18: return std::make_unique<Scene18>();
    // Zero, negative numbers and numbers above 18 end here, so the result has to be tested before
    // use. A new scene needs both its include and its own case, or its number keeps giving null.
    default: return nullptr;
    }
}

}  // namespace vorka::scenes
