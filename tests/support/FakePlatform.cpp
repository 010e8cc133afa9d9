// The fake platform's core: the service accessors, clock, random numbers, injected errors, the
// settings store, processes and the input-building helpers.
#include "support/FakePlatform.h"

#include <algorithm>
#include <cctype>

#include "support/FakeServices.h"

namespace vorka::fake {

namespace {
// Both the constructor and RandomImpl::seed start from this value; seed(0) brings the generator
// back to it exactly, because 0 times the multiplier is 0.
constexpr uint64_t StartSeed = 0x9E3779B97F4A7C15ull;

// The names that failAt, failAlways and calls accept. hit does not consult this set, so an
// operation newly passed to hit must also be added here before a test can fail or count it.
const std::set<std::string>& knownOperations() {
    static const std::set<std::string> ops = {
        "present",      "surface",   "loadPicture", "createDevice", "setCooperativeLevel",
        "createBuffer", "duplicate", "play",        "stop",         "status",
        "setPosition",  "setVolume", "restore",     "storeGet",     "storeSet",
        "lookupName",   "showView",  "createView",
    };
    return ops;
}
}  // namespace

// services_ is the last member declared, so the rest of the state exists before Services receives
// the reference to this object, and outlives it on destruction.
FakePlatform::FakePlatform() : rng_(StartSeed), services_(std::make_unique<Services>(*this)) {}

// Defined here because the header only forward-declares Services, and unique_ptr needs the
// complete type to delete it.
FakePlatform::~FakePlatform() = default;

platform::Clock& FakePlatform::clock() {
    return services_->clock;
}
platform::Random& FakePlatform::random() {
    return services_->random;
}
platform::WindowSystem& FakePlatform::windows() {
    return services_->windows;
}
platform::PictureLoader& FakePlatform::pictures() {
    return services_->pictures;
}
platform::SoundSystem& FakePlatform::sound() {
    return services_->sound;
}
platform::SoundClaim& FakePlatform::soundClaim() {
    return services_->soundClaim;
}
platform::SettingsStore& FakePlatform::store() {
    return services_->store;
}
platform::FileSystem& FakePlatform::files() {
    return services_->files;
}
platform::Processes& FakePlatform::processes() {
    return services_->processes;
}
platform::DrawProbe& FakePlatform::probe() {
    return services_->probe;
}
platform::System& FakePlatform::system() {
    return services_->system;
}

void FakePlatform::setScreen(int widthPx, int heightPx, int twipsPerPixel, int dialogScale) {
    // The one twips value fills two fields of screen_, so a test cannot set them apart.
    screen_ = {widthPx, heightPx, twipsPerPixel, twipsPerPixel, dialogScale};
}

void FakePlatform::setPlatformId(int32_t id) {
    platformId_ = id;
}

// Only this path adds to waited_; advance and setTime move now_ alone, so a test that moves the
// clock itself uses up none of the limit. Waiting exactly the limit is still allowed, and the
// clock has already moved when TestStuck is thrown.
void FakePlatform::programWaited(uint32_t ms) {
    waited_ += ms;
    now_ += ms;
    if (waited_ > timeLimit_)
        throw TestStuck("the program waited " + std::to_string(waited_) +
                        " ms of virtual time, past the test's limit");
}

// ---- random ------------------------------------------------------------------------------------

void FakePlatform::queueRandom(std::initializer_list<float> values) {
    for (float v : values) {
        // Written as a negated range test so that NaN is refused too. Values ahead of a bad one in
        // the list stay queued.
        if (!(v >= 0.0f && v < 1.0f)) throw std::invalid_argument("queued random value outside [0, 1)");
        queued_.push_back(v);
    }
}

void FakePlatform::RandomImpl::seed(uint32_t value) {
    f_.seed_ = value;
    ++f_.seedCalls_;
    // The product wraps modulo 2^64. Reseeding leaves queued values and the draw count as they
    // were.
    f_.rng_ = StartSeed ^ (static_cast<uint64_t>(value) * 0xD1B54A32D192ED03ull);
}

float FakePlatform::RandomImpl::next() {
    ++f_.draws_;
    // A queued value is handed out without stepping rng_, so the generated sequence after the
    // queue runs dry is the same as if nothing had been queued. draws_ counts both kinds.
    if (f_.queuedNext_ < f_.queued_.size()) return f_.queued_[f_.queuedNext_++];
    // splitmix64; the top 24 bits give a float strictly below 1.
    uint64_t z = (f_.rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves at most 16777215, which a float holds exactly, so the largest result is
    // 16777215/16777216 and rounding cannot reach 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

// ---- injected errors ---------------------------------------------------------------------------

static void checkOperation(const std::string& operation) {
    if (!knownOperations().count(operation))
        throw std::invalid_argument("no injectable operation named \"" + operation + "\"");
}

void FakePlatform::failAt(std::string operation, int nth, int32_t number) {
    checkOperation(operation);
    if (nth < 1) throw std::invalid_argument("failAt counts calls from 1");
    // nth is compared with the count since construction, not since this call: after three plays,
    // the next one is nth 4, and an entry for nth 1 would never fire.
    failures_[operation].at[nth] = number;
}

void FakePlatform::failAlways(std::string operation, int32_t number) {
    checkOperation(operation);
    // Holds for later calls until clearFailures; a failAt entry for a particular call takes
    // precedence over it.
    failures_[operation].always = number;
}

// The call counts survive, so a later failAt must still number its call from the platform's
// construction.
void FakePlatform::clearFailures() {
    for (auto& [op, f] : failures_) {
        f.at.clear();
        f.always.reset();
    }
}

int FakePlatform::calls(const std::string& operation) const {
    checkOperation(operation);
    auto it = failures_.find(operation);
    return it == failures_.end() ? 0 : it->second.count;
}

// Counting comes before throwing, so a failed call uses up its number. With failAt("play", 2, e)
// the first play passes, the second throws e and the third passes again.
void FakePlatform::hit(const std::string& operation) {
    Failure& f = failures_[operation];
    ++f.count;
    if (auto it = f.at.find(f.count); it != f.at.end()) throw RuntimeError(it->second);
    if (f.always) throw RuntimeError(*f.always);
}

// ---- settings store ----------------------------------------------------------------------------

void FakePlatform::setStore(std::string app, std::string section, std::string key, std::string value) {
    // Goes straight into the map, so preparing values neither counts as a "storeSet" call nor
    // appears in storeWrites.
    storeValues[{std::move(app), std::move(section), std::move(key)}] = std::move(value);
}

std::string FakePlatform::stored(std::string key, std::string app, std::string section) const {
    auto it = storeValues.find({app, section, key});
    // A key that was never stored and one stored as an empty string look the same to the caller.
    return it == storeValues.end() ? std::string() : it->second;
}

std::string FakePlatform::StoreImpl::get(const std::string& app, const std::string& section,
                                         const std::string& key) {
    // An injected error leaves here before storeGetsInReadings is raised, so that count covers
    // only gets that got past this point.
    f_.hit("storeGet");
    if (f_.storeReadingsHeld > 0) ++f_.storeGetsInReadings;
    return f_.stored(key, app, section);
}

void FakePlatform::StoreImpl::releaseReading() {
    // Checked before the decrement, so an unmatched release cannot drive the count negative.
    if (f_.storeReadingsHeld <= 0) throw std::logic_error("a reading of the store released but never held");
    --f_.storeReadingsHeld;
}

void FakePlatform::StoreImpl::set(const std::string& app, const std::string& section, const std::string& key,
                                  const std::string& value) {
    // Must come first: an injected failure then leaves both the write log and the stored value
    // untouched. Repeated writes of one key each stay in the log, while the map keeps the last.
    f_.hit("storeSet");
    f_.storeWrites.push_back({app, section, key, value});
    f_.storeValues[{app, section, key}] = value;
}

// ---- input helpers -----------------------------------------------------------------------------

using forms::InputEvent;
using Kind = InputEvent::Kind;

InputEvent keyDown(int vk, int shift) {
    InputEvent e;
    e.kind = Kind::KeyDown;
    e.key = vk;
    e.shift = shift;
    return e;
}

InputEvent keyUp(int vk, int shift) {
    InputEvent e = keyDown(vk, shift);
    e.kind = Kind::KeyUp;
    return e;
}

InputEvent mouseMove(float x, float y, int button, int shift) {
    InputEvent e;
    e.kind = Kind::MouseMove;
    e.x = x;
    e.y = y;
    e.button = button;
    e.shift = shift;
    return e;
}

InputEvent mouseDown(int button, float x, float y, int shift) {
    // The parameter order differs from mouseMove, which takes the position before the button.
    InputEvent e = mouseMove(x, y, button, shift);
    e.kind = Kind::MouseDown;
    return e;
}

static InputEvent forControl(Kind kind, std::string control) {
    InputEvent e;
    e.kind = kind;
    e.control = std::move(control);
    return e;
}

InputEvent click(std::string control) {
    return forControl(Kind::Click, std::move(control));
}

InputEvent type(std::string control, std::string text) {
    InputEvent e = forControl(Kind::SetText, std::move(control));
    e.text = std::move(text);
    return e;
}

InputEvent scroll(std::string control, int value) {
    InputEvent e = forControl(Kind::SetValue, std::move(control));
    e.value = value;
    return e;
}

InputEvent focus(std::string control) {
    return forControl(Kind::Focus, std::move(control));
}
InputEvent activate() {
    return forControl(Kind::Activate, "");
}
InputEvent close() {
    return forControl(Kind::Close, "");
}

InputEvent on(std::string control, InputEvent e) {
    // Replaces whatever control the event had and keeps the rest, as in on("box", mouseDown(1, 10,
    // 20)).
    e.control = std::move(control);
    return e;
}

uint64_t hashPixels(const platform::PixelView& view) {
    // Four independent FNV-1a lanes over whole pixels (lane = column modulo 4) keep the multiplies
    // from waiting on each other: a full-screen present hashes in a few milliseconds. The lanes
    // and the size are then folded together byte by byte.
    constexpr uint64_t Basis = 0xCBF29CE484222325ull, Prime = 0x100000001B3ull;
    uint64_t h0 = Basis, h1 = Basis ^ 1, h2 = Basis ^ 2, h3 = Basis ^ 3;
    for (int y = 0; y < view.height; ++y) {
        // stride counts pixels, not bytes, and anything between width and stride is left out of
        // the hash. The cast comes before the multiplication so the offset is not computed in int.
        const uint32_t* row = view.pixels + static_cast<size_t>(y) * view.stride;
        int x = 0;
        for (; x + 4 <= view.width; x += 4) {
            h0 = (h0 ^ row[x]) * Prime;
            h1 = (h1 ^ row[x + 1]) * Prime;
            h2 = (h2 ^ row[x + 2]) * Prime;
            h3 = (h3 ^ row[x + 3]) * Prime;
        }
        // At most three columns remain, and each test sees the x the previous one advanced. At
        // width 7 the loop stops at x = 4, and columns 4, 5 and 6 go to h0, h1 and h2.
        if (x < view.width) h0 = (h0 ^ row[x++]) * Prime;
        if (x < view.width) h1 = (h1 ^ row[x++]) * Prime;
        if (x < view.width) h2 = (h2 ^ row[x]) * Prime;
    }
    uint64_t h = Basis;
    // The size is needed to tell shapes apart: a 4 x 2 view and an 8 x 1 view with the same pixels
    // in reading order feed the lanes identically.
    for (uint64_t v : {h0, h1, h2, h3, static_cast<uint64_t>(static_cast<uint32_t>(view.width)),
                       static_cast<uint64_t>(static_cast<uint32_t>(view.height))})
        for (int b = 0; b < 8; ++b) {
            // Bytes are taken by shifting, lowest first, so the folding does not depend on the
            // machine's byte order.
            h ^= (v >> (8 * b)) & 0xFFu;
            h *= Prime;
        }
    return h;
}

uint64_t hashPixels(const platform::Picture& picture) {
    // Every empty picture gets the hash of a default PixelView, whatever its width and height say.
    // Otherwise the rows are taken as packed, with the width as stride.
    if (picture.empty()) return hashPixels(platform::PixelView{});
    return hashPixels(
        platform::PixelView{picture.pixels.data(), picture.width, picture.height, picture.width});
}

}  // namespace vorka::fake
