#include "forms/SecretText.h"

#include <string.h>  // explicit_bzero

#include <algorithm>

namespace vorka::forms {

namespace {

// Well above the longest password (20 characters of up to four bytes) and above the length a
// string keeps inside itself, so every SecretText's characters live on the heap.
constexpr size_t SmallestBuffer = 96;

}  // namespace

void WipeBytes(void* data, size_t size) {
    if (data && size > 0) ::explicit_bzero(data, size);
}

void WipeString(std::string& s) {
    // Lengthening to the capacity reaches every byte of the buffer without moving it.
    s.resize(s.capacity());
    WipeBytes(s.data(), s.size());
    s.clear();
}

SecretText::SecretText() { text_.reserve(SmallestBuffer); }

SecretText::SecretText(std::string_view text) : SecretText() { assign(text); }

SecretText::SecretText(const SecretText& other) : SecretText() { assign(other.text_); }

SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) {
    // A heap buffer changes hands as it is; `other` is left empty and keeps nothing.
    WipeString(other.text_);
}

SecretText& SecretText::operator=(const SecretText& other) {
    if (this != &other) assign(other.text_);
    return *this;
}

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        WipeString(text_);
        text_.swap(other.text_);
        WipeString(other.text_);
    }
    return *this;
}

SecretText& SecretText::operator=(std::string_view text) {
    assign(text);
    return *this;
}

SecretText::~SecretText() { WipeString(text_); }

void SecretText::reserve(size_t size) {
    if (size <= text_.capacity() && text_.capacity() >= SmallestBuffer) return;
    std::string bigger;
    bigger.reserve(std::max({size, SmallestBuffer, 2 * text_.capacity()}));
    bigger.assign(text_);
    WipeString(text_);
    text_.swap(bigger);
}

void SecretText::assign(std::string_view text) {
    if (text.size() > text_.capacity() || text_.capacity() < SmallestBuffer) {
        // `text` may be a view of this very text: copy it out before the old buffer is zeroed.
        std::string fresh;
        fresh.reserve(std::max(text.size(), SmallestBuffer));
        fresh.assign(text);
        WipeString(text_);
        text_.swap(fresh);
        return;
    }
    const size_t before = text_.size();
    text_.assign(text);  // fits: copied in place
    if (before > text_.size()) WipeBytes(text_.data() + text_.size(), before - text_.size());
}

void SecretText::append(char c) {
    reserve(text_.size() + 1);
    text_.push_back(c);
}

void SecretText::truncate(size_t size) {
    if (size >= text_.size()) return;
    WipeBytes(text_.data() + size, text_.size() - size);
    text_.resize(size);
}

}  // namespace vorka::forms
