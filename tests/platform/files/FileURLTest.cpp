#include "platform/files/FileURL.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

namespace lamina::test {
namespace {

TEST(FileURL, NamesAFileOfThisDevice)
{
    for (const auto& [url, path] : {std::pair{"file:///tmp/a%20b%C3%A4.png", "/tmp/a b\xC3\xA4.png"},
                                    {"FILE://LocalHost/tmp/100%25.png", "/tmp/100%.png"},
                                    {"file:/tmp/50%.png", "/tmp/50%.png"},
                                    {"file:///tmp/%f%2", "/tmp/%f%2"},
                                    {"file:///tmp/%ff%41", "/tmp/\xFF\x41"},
                                    {"file:///tmp/a%3Fb.png?size=1#top", "/tmp/a?b.png"}}) {
        const Result<std::string> found = pathOfFileURL(url);
        EXPECT_EQ(found ? *found : found.error().cause, path) << url;
        EXPECT_EQ(*pathOfFileURL(fileURLOfPath(path)), path);
    }
    EXPECT_EQ(fileURLOfPath("/a b/\xC3\xA4%?#.png"), "file:///a%20b/%C3%A4%25%3F%23.png");
}

TEST(FileURL, SaysWhatIsWrong)
{
    constexpr const char* kElsewhere = "the file is not on this device";
    constexpr const char* kNoName = "this is not the name of a file";
    for (const auto& [url, subject, cause] :
         {std::tuple{"https://example.org/far%20off.png?x=1", "far off.png", kElsewhere},
          {"https://me:secret@example.org/", "https://example.org/", kElsewhere},
          {"file://localhosts/a.png", "a.png", kElsewhere},
          {"/tmp/a.png", "a.png", kElsewhere},
          {"file:", "file:", kNoName},
          {"file:a.png", "a.png", kNoName},
          {"file:///tmp/%00.png", "\0.png", kNoName}}) {
        const Result<std::string> found = pathOfFileURL(url);
        ASSERT_FALSE(found) << url;
        EXPECT_EQ(found.error().cause, cause) << url;
        EXPECT_STREQ(found.error().subject.c_str(), subject) << url;
    }
}

} // namespace
} // namespace lamina::test
