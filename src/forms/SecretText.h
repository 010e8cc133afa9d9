// Text that leaves no copy of itself in memory: what a user types into a text box (a password
// among it) travels in this type from the view to the model and is compared and converted in it.
//
// A plain std::string leaves its old bytes behind wherever it lived: a short one sits inside the
// object itself, so a move or a copy of it on the stack or in a queue leaves the characters there;
// a long one frees its old buffer untouched when it grows or is replaced. A SecretText keeps its
// characters on the heap from the start (never inside the object), moves by handing the buffer
// over, and zeroes every buffer it gives up, and the rest of a buffer a shorter text leaves unused,
// with a store the compiler may not drop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorka::forms {

// Zeroes `size` bytes at `data`, even when nothing reads them afterwards.
void WipeBytes(void* data, size_t size);
// Zeroes the whole buffer of `s` (its capacity, not only its length) and empties it.
void WipeString(std::string& s);

class SecretText {
public:
    SecretText();
    SecretText(std::string_view text);  // NOLINT: implicit, as text literals are
    SecretText(const char* text) : SecretText(std::string_view(text)) {}  // NOLINT
    SecretText(const SecretText& other);
    SecretText(SecretText&& other) noexcept;
    SecretText& operator=(const SecretText& other);
    SecretText& operator=(SecretText&& other) noexcept;
    SecretText& operator=(std::string_view text);
    SecretText& operator=(const char* text) { return *this = std::string_view(text); }
    ~SecretText();

    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }  // NOLINT: read like any text
    const char* data() const { return text_.data(); }
    size_t size() const { return text_.size(); }
    bool empty() const { return text_.empty(); }

    // Replaces the text; the old characters are zeroed, never freed as they are.
    void assign(std::string_view text);
    void append(char c);
    void push_back(char c) { append(c); }
    // Keeps the first `size` bytes and zeroes the rest.
    void truncate(size_t size);
    void clear() { truncate(0); }

    friend bool operator==(const SecretText& a, const SecretText& b) { return a.text_ == b.text_; }
    friend bool operator==(const SecretText& a, std::string_view b) { return a.text_ == b; }
    friend bool operator==(const SecretText& a, const char* b) { return a.text_ == b; }

private:
    // Makes room for `size` bytes on the heap, moving what is there into a new buffer and zeroing
    // the old one when it does not fit.
    void reserve(size_t size);

    std::string text_;
};

}  // namespace vorka::forms
