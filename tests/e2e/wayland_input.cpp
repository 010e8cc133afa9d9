// A keyboard and a pointer for a Wayland compositor that has none (a headless one): virtual
// devices of the wlroots protocols press keys, type, move and click as told, as a user would.
//   wayland_input ACTION...    carries out the actions, then the devices go
//   wayland_input -            reads lines of actions from standard input and answers each with
//                              "ok" (or "failed") once the compositor has had it; the devices
//                              stay until the input ends, as a desktop's keyboard and mouse stay
// where an action is one of
//     key NAME     presses and releases a key: a-z, 0-9, space, Return, Escape, KP_Multiply,
//                  KP_Add, KP_Subtract
//     type TEXT    types letters (upper case with shift) and digits
//     move DX DY   moves the pointer by so many pixels
//     click        the left button
//     wait MS
// A device appears at its first action and the seat has one from then on: a client binds it only
// once it is there, so that action comes a moment later. Devices that come and go for every
// action confuse the compositor's keyboard focus (sway 1.7 then sends every other keyboard's keys
// nowhere): a test keeps them with "-". The keyboard's keymap is the standard US one with the
// kernel's key codes, so a client that bound the keyboard before the compositor had our keymap
// reads the same keys from the default one. Exits 0 once the compositor has had every action, 1
// when there is no compositor or it offers no virtual device, 2 on a mistyped action.
#include <wayland-client.h>

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The interfaces used of zwlr_virtual_pointer_unstable_v1 and zwp_virtual_keyboard_unstable_v1,
// version 1, as wayland-scanner would write them: their requests in protocol order (neither
// device sends events).
extern const wl_interface virtualPointerInterface;
extern const wl_interface virtualKeyboardInterface;

const wl_interface* noTypes[] = {nullptr, nullptr, nullptr, nullptr, nullptr};
const wl_interface* pointerTypes[] = {&wl_seat_interface, &virtualPointerInterface};
const wl_interface* keyboardTypes[] = {&wl_seat_interface, &virtualKeyboardInterface};

const wl_message pointerManagerRequests[] = {{"create_virtual_pointer", "?on", pointerTypes}, {"destroy", "", noTypes}};
const wl_interface pointerManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, pointerManagerRequests, 0, nullptr};
enum PointerRequest : uint32_t { Motion, MotionAbsolute, Button, Axis, Frame, AxisSource, AxisStop, AxisDiscrete, PointerDestroy };
const wl_message pointerRequests[] = {
    {"motion", "uff", noTypes},        {"motion_absolute", "uuuuu", noTypes}, {"button", "uuu", noTypes},
    {"axis", "uuf", noTypes},          {"frame", "", noTypes},                {"axis_source", "u", noTypes},
    {"axis_stop", "uu", noTypes},      {"axis_discrete", "uufi", noTypes},    {"destroy", "", noTypes},
};
const wl_interface virtualPointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, pointerRequests, 0, nullptr};

const wl_message keyboardManagerRequests[] = {{"create_virtual_keyboard", "on", keyboardTypes}};
const wl_interface keyboardManagerInterface = {"zwp_virtual_keyboard_manager_v1", 1, 1, keyboardManagerRequests, 0, nullptr};
enum KeyboardRequest : uint32_t { Keymap, Key, Modifiers, KeyboardDestroy };
const wl_message keyboardRequests[] = {
    {"keymap", "uhu", noTypes}, {"key", "uuu", noTypes}, {"modifiers", "uuuu", noTypes}, {"destroy", "", noTypes}};
const wl_interface virtualKeyboardInterface = {"zwp_virtual_keyboard_v1", 1, 4, keyboardRequests, 0, nullptr};

constexpr uint32_t LeftButton = 0x110;  // BTN_LEFT
constexpr uint32_t ShiftMask = 1;       // the first modifier of the standard keymap
constexpr uint32_t KeymapXkbV1 = 1;
const char StandardKeymap[] =
    "xkb_keymap { xkb_keycodes { include \"evdev+aliases(qwerty)\" }; xkb_types { include \"complete\" };"
    " xkb_compat { include \"complete\" }; xkb_symbols { include \"pc+us+inet(evdev)\" }; };";

// The kernel's key codes (linux/input-event-codes.h) of the keys the tests press.
const std::map<std::string, uint32_t>& KeyCodes() {
    static const std::map<std::string, uint32_t> codes = [] {
        std::map<std::string, uint32_t> c = {{"space", 57}, {"Return", 28}, {"Escape", 1}, {"KP_Multiply", 55},
                                             {"KP_Add", 78}, {"KP_Subtract", 74}, {"0", 11}};
        const char* rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
        const uint32_t firsts[] = {16, 30, 44};
        for (int r = 0; r < 3; ++r)
            for (int i = 0; rows[r][i]; ++i) c[std::string(1, rows[r][i])] = firsts[r] + i;
        for (int d = 1; d <= 9; ++d) c[std::to_string(d)] = 1 + d;
        return c;
    }();
    return codes;
}

struct Globals {
    wl_proxy* pointerManager = nullptr;
    wl_proxy* keyboardManager = nullptr;
    wl_seat* seat = nullptr;
};

void announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    if (std::strcmp(interface, pointerManagerInterface.name) == 0)
        g->pointerManager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &pointerManagerInterface, 1));
    else if (std::strcmp(interface, keyboardManagerInterface.name) == 0)
        g->keyboardManager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, &keyboardManagerInterface, 1));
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

// A moment for the client to bind a device that has just appeared.
constexpr int BindMs = 400;
constexpr int HoldMs = 120;

class Devices {
public:
    Devices(wl_display* display, const Globals& g) : display_(display), g_(g) {}
    ~Devices() {
        if (pointer_) wl_proxy_marshal(pointer_, PointerDestroy), wl_proxy_destroy(pointer_);
        if (keyboard_) wl_proxy_marshal(keyboard_, KeyboardDestroy), wl_proxy_destroy(keyboard_);
        wl_display_roundtrip(display_);
    }
    wl_proxy* pointer() {
        if (!pointer_ && g_.pointerManager && g_.seat) {
            pointer_ = wl_proxy_marshal_constructor(g_.pointerManager, 0, &virtualPointerInterface, g_.seat, nullptr);
            wl_display_roundtrip(display_);
            pause(BindMs);
        }
        return pointer_;
    }
    wl_proxy* keyboard() {
        if (!keyboard_ && g_.keyboardManager && g_.seat) {
            keyboard_ = wl_proxy_marshal_constructor(g_.keyboardManager, 0, &virtualKeyboardInterface, g_.seat, nullptr);
            const int fd = memfd_create("keymap", MFD_CLOEXEC);
            if (fd < 0 || write(fd, StandardKeymap, sizeof StandardKeymap) != static_cast<ssize_t>(sizeof StandardKeymap))
                return nullptr;
            wl_proxy_marshal(keyboard_, Keymap, KeymapXkbV1, fd, static_cast<uint32_t>(sizeof StandardKeymap));
            close(fd);
            wl_display_roundtrip(display_);
            pause(BindMs);
        }
        return keyboard_;
    }
    void press(uint32_t code, bool shift) {
        // The client reads the shift from the modifiers we send, not from a key of their own.
        if (shift) wl_proxy_marshal(keyboard_, Modifiers, ShiftMask, 0u, 0u, 0u);
        wl_proxy_marshal(keyboard_, Key, nowMs(), code, 1u);
        wl_display_roundtrip(display_);
        // Held as a finger holds it: longer than a tick of the saver, so that a window the press
        // closed is gone when the release comes, as with a real keyboard.
        pause(HoldMs);
        wl_proxy_marshal(keyboard_, Key, nowMs(), code, 0u);
        if (shift) wl_proxy_marshal(keyboard_, Modifiers, 0u, 0u, 0u, 0u);
        wl_display_roundtrip(display_);
    }

private:
    wl_display* display_;
    const Globals& g_;
    wl_proxy* pointer_ = nullptr;
    wl_proxy* keyboard_ = nullptr;
};

bool Refused(const char* what) {
    std::fprintf(stderr, "wayland_input: the compositor offers no virtual %s\n", what);
    return false;
}

// Carries out one action at argv[i], moving i past its arguments; false when it could not be done.
bool Act(Devices& devices, wl_display* display, int argc, char** argv, int& i, int& status) {
    const std::string action = argv[i];
    const auto& codes = KeyCodes();
    if (action == "key" && i + 1 < argc) {
        const auto it = codes.find(argv[++i]);
        if (it == codes.end()) return status = 2, false;
        if (!devices.keyboard()) return Refused("keyboard");
        devices.press(it->second, false);
    } else if (action == "type" && i + 1 < argc) {
        const std::string text = argv[++i];
        if (!devices.keyboard()) return Refused("keyboard");
        for (char c : text) {
            const auto it = codes.find(std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))));
            if (it == codes.end()) return status = 2, false;
            devices.press(it->second, std::isupper(static_cast<unsigned char>(c)) != 0);
        }
    } else if (action == "move" && i + 2 < argc) {
        const double dx = std::atof(argv[i + 1]), dy = std::atof(argv[i + 2]);
        i += 2;
        wl_proxy* pointer = devices.pointer();
        if (!pointer) return Refused("pointer");
        wl_proxy_marshal(pointer, Motion, nowMs(), wl_fixed_from_double(dx), wl_fixed_from_double(dy));
        wl_proxy_marshal(pointer, Frame);
    } else if (action == "click") {
        wl_proxy* pointer = devices.pointer();
        if (!pointer) return Refused("pointer");
        wl_proxy_marshal(pointer, Button, nowMs(), LeftButton, 1u);
        wl_proxy_marshal(pointer, Frame);
        wl_display_roundtrip(display);
        wl_proxy_marshal(pointer, Button, nowMs(), LeftButton, 0u);
        wl_proxy_marshal(pointer, Frame);
    } else if (action == "wait" && i + 1 < argc) {
        pause(std::atoi(argv[++i]));
    } else {
        return status = 2, false;
    }
    wl_display_roundtrip(display);
    return true;
}

// Carries out a list of actions; 0 when all were done.
int ActAll(Devices& devices, wl_display* display, std::vector<char*>& words) {
    int status = 0;
    const int count = static_cast<int>(words.size());
    for (int i = 0; i < count; ++i) {
        if (Act(devices, display, count, words.data(), i, status)) continue;
        if (status == 2) std::fprintf(stderr, "wayland_input: cannot do '%s'\n", words[i]);
        return status ? status : 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_input: no Wayland compositor\n");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &g);
    wl_display_roundtrip(display);
    int status = 0;
    {
        Devices devices(display, g);
        if (argc == 2 && std::string(argv[1]) == "-") {
            // Both devices at once, before the first line: every later action finds them bound.
            if (!devices.keyboard() || !devices.pointer()) status = 1;
            for (std::string line; status == 0 && std::getline(std::cin, line);) {
                std::istringstream in(line);
                std::vector<std::string> texts;
                for (std::string word; in >> word;) texts.push_back(word);
                std::vector<char*> words;
                for (std::string& t : texts) words.push_back(t.data());
                std::cout << (ActAll(devices, display, words) == 0 ? "ok" : "failed") << std::endl;
            }
        } else {
            std::vector<char*> words(argv + 1, argv + argc);
            status = ActAll(devices, display, words);
        }
    }
    wl_display_disconnect(display);
    return status;
}
