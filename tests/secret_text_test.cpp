// SecretText, the text typed into boxes: it keeps its characters where it can zero them and
// zeroes every byte it stops using.
#include "forms/SecretText.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace vorka {
namespace {

using forms::SecretText;

const std::string Password = "Zq7#wrongPass";

// The bytes at `at` are all zero.
bool Zeroed(const char* at, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (at[i] != 0) return false;
    return true;
}

TEST(SecretText, ShortTextLivesOutsideTheObjectSoNoCopyOrMoveLeavesItInAnotherPlace) {
    const SecretText text(Password);
    const char* object = reinterpret_cast<const char*>(&text);
    EXPECT_TRUE(text.data() < object || text.data() >= object + sizeof text)
        << "a short std::string keeps its characters inside itself, where a move leaves them";
    EXPECT_EQ(text, Password);
}

TEST(SecretText, EveryByteItStopsUsingIsZeroed) {
    struct Case {
        const char* what;
        std::function<void(SecretText&)> change;
        std::string after;
    };
    const Case cases[] = {
        {"cleared", [](SecretText& t) { t.clear(); }, ""},
        {"a shorter text", [](SecretText& t) { t = "ab"; }, "ab"},
        {"cut", [](SecretText& t) { t.truncate(4); }, "Zq7#"},
        {"a part of itself", [](SecretText& t) { t.assign(std::string_view(t).substr(4, 5)); }, "wrong"},
        {"moved away", [](SecretText& t) { SecretText taken(std::move(t)); }, ""},
        {"moved over", [](SecretText& t) { t = SecretText("xy"); }, "xy"},
        {"grown past its buffer",
         [](SecretText& t) {
             for (int i = 0; i < 300; ++i) t.append('x');
         },
         Password + std::string(300, 'x')},
    };
    for (const Case& c : cases) {
        SecretText text(Password);
        const char* where = text.data();
        c.change(text);
        EXPECT_EQ(text, c.after) << c.what;
        if (text.data() == where) {
            EXPECT_TRUE(Zeroed(where + c.after.size(), Password.size() - std::min(c.after.size(), Password.size())))
                << c.what << ": the old characters are gone from the buffer";
        }
        // A buffer given up is zeroed before it is freed: nothing to look at once it is freed.
    }
}

TEST(SecretText, AMoveHandsTheBufferOverAndACopyHasItsOwn) {
    SecretText text(Password);
    const char* where = text.data();
    SecretText moved(std::move(text));
    EXPECT_EQ(moved.data(), where) << "no second copy of the characters";
    EXPECT_TRUE(text.empty());
    const SecretText copy(moved);
    EXPECT_NE(copy.data(), moved.data());
    EXPECT_EQ(copy, moved);
}

TEST(SecretText, WipeStringZeroesTheWholeBufferAndEmptiesIt) {
    std::string s(40, 'p');
    s.resize(10);  // the 30 bytes past the end still hold 'p'
    const char* where = s.data();
    const size_t capacity = s.capacity();
    forms::WipeString(s);
    EXPECT_TRUE(s.empty());
    ASSERT_EQ(s.data(), where);
    EXPECT_TRUE(Zeroed(where, capacity));
}

}  // namespace
}  // namespace vorka
