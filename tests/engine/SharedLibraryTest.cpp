/*
 * Checks opening a shared library from a list of candidate names and looking up functions in it,
 * with the C library libc.so.6 as the one that loads.
 */
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/dynlib/SharedLibrary.h"

using ::testing::HasSubstr;

namespace engine {
namespace {

TEST(SharedLibrary, OpensTheFirstNameThatLoadsAndFindsItsFunctions) {
    // The first name cannot be opened, so success depends on going on to the second.
    SharedLibrary library({"libbramo-no-such-library.so.1", "libc.so.6"});
    ASSERT_TRUE(library.open()) << library.error();
    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library.Resolve("strlen", length));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_TRUE(library.error().empty());
}

TEST(SharedLibrary, SaysWhichLibraryOrFunctionIsMissing) {
    SharedLibrary missing({"libbramo-no-such-library.so.1", "libbramo-nor-this.so.2"});
    EXPECT_FALSE(missing.open());
    EXPECT_THAT(missing.error(), HasSubstr("libbramo-no-such-library.so.1"));
    EXPECT_THAT(missing.error(), HasSubstr("libbramo-nor-this.so.2"));
    // Starts as a valid pointer, so the null check below shows that a failed Resolve clears it.
    decltype(&std::strlen) length = &std::strlen;
    EXPECT_FALSE(missing.Resolve("strlen", length));
    EXPECT_EQ(length, nullptr);

    SharedLibrary libc({"libc.so.6"});
    decltype(&std::strlen) unknown = nullptr;
    EXPECT_FALSE(libc.Resolve("bramo_no_such_function", unknown));
    EXPECT_EQ(unknown, nullptr);
    EXPECT_THAT(libc.error(), HasSubstr("libc.so.6 has no function bramo_no_such_function"));
}

}  // namespace
}  // namespace engine
