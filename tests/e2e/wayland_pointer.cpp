// A pointer for a Wayland compositor that has none (a headless one): a virtual pointer of the
// wlroots protocol moves and clicks as told, as a user's mouse would.
//   wayland_pointer ACTION...   move DX DY (pixels) | click (the left button) | wait MS
// The pointer appears first and the seat has one from then on: a client binds it only once it is
// there, so the actions start a moment later. Exits 0 once the compositor has had them all, 1 when
// there is no compositor or it offers no virtual pointer, 2 on a mistyped action.
#include <wayland-client.h>

#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The two interfaces of zwlr_virtual_pointer_unstable_v1 that are used, version 1, as
// wayland-scanner would write them. Their requests in protocol order; the pointer sends no events.
extern const wl_interface virtualPointerInterface;

const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* createTypes[] = {&wl_seat_interface, &virtualPointerInterface};

const wl_message managerRequests[] = {
    {"create_virtual_pointer", "?on", createTypes},
    {"destroy", "", noTypes},
};
const wl_interface managerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, managerRequests, 0, nullptr};

enum PointerRequest : uint32_t { Motion, MotionAbsolute, Button, Axis, Frame, AxisSource, AxisStop, AxisDiscrete, Destroy };
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},        {"motion_absolute", "uuuuu", noTypes}, {"button", "uuu", noTypes},
    {"axis", "uuf", noTypes},          {"frame", "", noTypes},                {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes},      {"axis_discrete", "uufi", noTypes},    {"destroy", "", noTypes},
};
const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};

constexpr uint32_t LeftButton = 0x110;  // BTN_LEFT

struct Globals {
    wl_proxy* manager = nullptr;
    wl_seat* seat = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, managerInterface.name) == 0)
        g->manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &managerInterface, 1));
    else if (std::strcmp(interface, "wl_seat") == 0 && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
void withdrawn(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registryListener = {announced, withdrawn};

uint32_t nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

void pause(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_pointer: no Wayland compositor\n");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &g);
    wl_display_roundtrip(display);
    if (!g.manager || !g.seat) {
        std::fprintf(stderr, "wayland_pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    wl_proxy* pointer = wl_proxy_marshal_constructor(g.manager, 0, &virtualPointerInterface, g.seat, nullptr);
    wl_display_roundtrip(display);
    pause(400);
    for (int i = 1; i < argc; ++i) {
        const std::string action = argv[i];
        if (action == "move" && i + 2 < argc) {
            const double dx = std::atof(argv[i + 1]), dy = std::atof(argv[i + 2]);
            i += 2;
            wl_proxy_marshal(pointer, Motion, nowMs(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
            wl_proxy_marshal(pointer, Frame);
        } else if (action == "click") {
            wl_proxy_marshal(pointer, Button, nowMs(), LeftButton, 1u);
            wl_proxy_marshal(pointer, Frame);
            wl_display_roundtrip(display);
            wl_proxy_marshal(pointer, Button, nowMs(), LeftButton, 0u);
            wl_proxy_marshal(pointer, Frame);
        } else if (action == "wait" && i + 1 < argc) {
            pause(std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "wayland_pointer: unknown action '%s'\n", argv[i]);
            return 2;
        }
        wl_display_roundtrip(display);
    }
    wl_proxy_marshal(pointer, Destroy);
    wl_proxy_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
