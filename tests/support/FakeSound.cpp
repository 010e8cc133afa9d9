// The fake sound device: buffers play on the virtual clock, every call is recorded.
#include "support/FakePlatform.h"
#include "support/FakeServices.h"

namespace vorka::fake {

// Every call makes a separate device and raises devices_, so a test can tell a reused device from
// one created again.
std::unique_ptr<platform::SoundDevice> FakePlatform::SoundImpl::createDevice() {
    f_.hit("createDevice");
    ++f_.devices_;
    return std::make_unique<DeviceImpl>(f_);
}

void FakePlatform::DeviceImpl::setCooperativeLevel(uint64_t, int) {
    f_.hit("setCooperativeLevel");
}

// Fails in two steps: a path that doesn't resolve gives FileNotFound, and a resolved file that has
// no entry or isn't a wave gives SoundBadFormat. Neither failure adds a buffer or a sound call.
std::shared_ptr<platform::SoundBuffer> FakePlatform::DeviceImpl::createBuffer(const std::string& wavePath) {
    f_.hit("createBuffer");
    const std::string resolved = f_.resolvePath(wavePath);
    if (resolved.empty()) throw RuntimeError(err::FileNotFound);
    const FileEntry* e = f_.entry(resolved);
    if (!e || e->kind != FileKind::Wave) throw RuntimeError(err::SoundBadFormat);
    auto state = std::make_shared<BufferState>();
    // Keeps the path as the program spelled it, not the resolved one, so findBuffer and the other
    // queries need that same spelling.
    state->file = wavePath;
    state->durationMs = e->durationMs;
    f_.buffers_.push_back(state);
    f_.soundCalls.push_back({f_.now_, wavePath, 0, "create", 0});
    return std::make_shared<BufferImpl>(f_, state);
}

std::shared_ptr<platform::SoundBuffer> FakePlatform::DeviceImpl::duplicate(
    const std::shared_ptr<platform::SoundBuffer>& original) {
    f_.hit("duplicate");
    // A null original also gives a null result here, so it ends in InvalidParams like a buffer of
    // another class.
    auto* source = dynamic_cast<BufferImpl*>(original.get());
    if (!source) throw RuntimeError(err::InvalidParams);
    const BufferState& from = *source->state();
    auto state = std::make_shared<BufferState>();
    state->file = from.file;
    state->durationMs = from.durationMs;
    state->volume = from.volume;
    // Numbers run per file from 1, while the created buffer is logged as 0. A duplicate of a
    // duplicate continues the same series. Play position and looping are not taken over from the
    // source.
    state->index = ++f_.duplicatesPerFile_[from.file];
    f_.buffers_.push_back(state);
    f_.soundCalls.push_back({f_.now_, state->file, state->index, "duplicate", 0});
    return std::make_shared<BufferImpl>(f_, state);
}

// ---- play state --------------------------------------------------------------------------------

uint32_t FakePlatform::positionOf(const BufferState& b) const {
    if (!b.playing) return b.basePosition;
    // The 32-bit subtraction survives a wrap of the clock: started at 4294967290 and read at 10
    // gives 16 ms. The sum is 64 bits wide so that adding the base position cannot overflow.
    const uint64_t pos = static_cast<uint64_t>(b.basePosition) + static_cast<uint32_t>(now_ - b.playStart);
    // With a duration of 1000, a base of 900 and 250 ms elapsed, 1150 wraps to 150. The zero test
    // prevents a division by zero.
    if (b.looping) return b.durationMs == 0 ? 0 : static_cast<uint32_t>(pos % b.durationMs);
    return static_cast<uint32_t>(std::min<uint64_t>(pos, b.durationMs));
}

// Nothing runs when a sound ends, so the end is noticed late: status, stop, setPosition and play
// call this before they look at the state.
void FakePlatform::settle(BufferState& b) const {
    if (!b.playing || b.looping) return;
    const uint64_t pos = static_cast<uint64_t>(b.basePosition) + static_cast<uint32_t>(now_ - b.playStart);
    if (pos >= b.durationMs) {
        // A one-shot that reached its end stops and rewinds.
        b.playing = false;
        b.basePosition = 0;
    }
}

void FakePlatform::BufferImpl::record(const char* op, int32_t value) {
    f_.soundCalls.push_back({f_.now_, s_->file, s_->index, op, value});
}

uint32_t FakePlatform::BufferImpl::status() {
    f_.hit("status");
    f_.settle(*s_);
    uint32_t st = 0;
    // Lost takes precedence over playing, and looping isn't reported separately.
    if (s_->lost)
        st = platform::snd::StatusLost;
    else if (s_->playing)
        st = platform::snd::StatusPlaying;
    record("status", static_cast<int32_t>(st));
    return st;
}

void FakePlatform::BufferImpl::stop() {
    f_.hit("stop");
    f_.settle(*s_);
    // Must come before playing is cleared, since positionOf then returns just the base. A 500 ms
    // sound stopped after 300 ms keeps 300; stopped after 700 ms it was already rewound to 0 by
    // settle.
    s_->basePosition = f_.positionOf(*s_);
    s_->playing = false;
    record("stop", 0);
}

void FakePlatform::BufferImpl::setPosition(uint32_t position) {
    f_.hit("setPosition");
    f_.settle(*s_);
    s_->basePosition = std::min(position, s_->durationMs);
    // Restarts the count of elapsed time, otherwise the time played before the jump would be added
    // to the new position.
    s_->playStart = f_.now_;
    record("setPosition", static_cast<int32_t>(position));
}

void FakePlatform::BufferImpl::restore() {
    f_.hit("restore");
    // Makes the buffer playable again but doesn't resume it: losing it also cleared playing.
    s_->lost = false;
    record("restore", 0);
}

void FakePlatform::BufferImpl::setVolume(int32_t hundredthsDb) {
    f_.hit("setVolume");
    // Checked before anything changes, so a refused volume is neither stored nor recorded.
    if (hundredthsDb < -10000 || hundredthsDb > 0) throw RuntimeError(err::InvalidParams);
    s_->volume = hundredthsDb;
    record("setVolume", hundredthsDb);
}

void FakePlatform::BufferImpl::play(uint32_t flags) {
    f_.hit("play");
    if (s_->lost) throw RuntimeError(err::SoundBufferLost);
    f_.settle(*s_);
    // Playing a buffer that already plays keeps its position and only changes the looping.
    s_->basePosition = f_.positionOf(*s_);
    // The time played so far is now in the base position, so counting starts afresh from here.
    s_->playStart = f_.now_;
    s_->playing = true;
    s_->looping = (flags & platform::snd::PlayLooping) != 0;
    record("play", static_cast<int32_t>(flags));
}

// ---- queries -----------------------------------------------------------------------------------

const FakePlatform::BufferState* FakePlatform::findBuffer(const std::string& file, int buffer) const {
    // Searches from the newest, because creating a buffer twice for one file gives two states with
    // the same file and index.
    for (auto it = buffers_.rbegin(); it != buffers_.rend(); ++it)
        if ((*it)->file == file && (*it)->index == buffer) return it->get();
    return nullptr;
}

bool FakePlatform::isPlaying(const std::string& file, int buffer) const {
    const BufferState* b = findBuffer(file, buffer);
    if (!b || !b->playing) return false;
    if (b->looping) return true;
    // Works out the end of a one-shot without settling it, as this query is const and leaves the
    // state alone.
    return static_cast<uint64_t>(b->basePosition) + static_cast<uint32_t>(now_ - b->playStart) <
           b->durationMs;
}

int FakePlatform::volumeOf(const std::string& file, int buffer) const {
    const BufferState* b = findBuffer(file, buffer);
    // An unknown buffer gives 0, which is also the highest volume setVolume accepts, so 0 alone
    // doesn't prove that the buffer exists.
    return b ? b->volume : 0;
}

int FakePlatform::buffersCreated(const std::string& file) const {
    int n = 0;
    // Duplicates carry the file of their source and are counted as well.
    for (const auto& b : buffers_) n += b->file == file;
    return n;
}

void FakePlatform::loseSoundBuffers() {
    for (auto& b : buffers_) {
        b->lost = true;
        b->playing = false;
    }
}

std::vector<FakePlatform::SoundCall> FakePlatform::soundCallsOf(const std::string& op) const {
    std::vector<SoundCall> out;
    for (const SoundCall& c : soundCalls)
        if (c.op == op) out.push_back(c);
    return out;
}

}  // namespace vorka::fake
