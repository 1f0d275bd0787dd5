#include "platform/files/FileURL.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lamina::test {
namespace {

TEST(FileURL, NamesAFileOfThisDevice)
{
    for (const auto& [url, path] : {std::pair{"file:///tmp/a%20b%C3%A4.png", "/tmp/a b\xC3\xA4.png"},
                                    {"FILE://LocalHost/tmp/100%25.png", "/tmp/100%.png"},
                                    {"file:/tmp/50%.png", "/tmp/50%.png"},
                                    {"file:///tmp/%f%2.png", "/tmp/%f%2.png"},
                                    {"file:///tmp/%ff%41.png", "/tmp/\xFF\x41.png"},
                                    {"file:///tmp/a%3Fb.png?size=1#top", "/tmp/a?b.png"}}) {
        const Result<std::string> found = pathOfFileURL(url);
        EXPECT_EQ(found ? *found : found.error().cause, path) << url;
    }
}

TEST(FileURL, SaysWhatIsWrong)
{
    constexpr const char* kElsewhere = "the photo is not on this device";
    constexpr const char* kNoName = "this is not the name of a file";
    struct Case {
        const char* url;
        const char* subject;
        const char* cause;
    };
    for (const Case& c :
         {Case{"https://example.org/far%20off.png?x=1", "far off.png", kElsewhere},
          Case{"https://me:secret@example.org/", "https://example.org/", kElsewhere},
          Case{"file://other/a.png", "a.png", kElsewhere}, Case{"file://localhosts/a.png", "a.png", kElsewhere},
          Case{"/tmp/a.png", "a.png", kElsewhere}, Case{"", "", kElsewhere}, Case{"file:", "file:", kNoName},
          Case{"file:a.png", "a.png", kNoName}, Case{"file:///tmp/%00.png", "\0.png", kNoName}}) {
        const Result<std::string> found = pathOfFileURL(c.url);
        ASSERT_FALSE(found) << c.url;
        EXPECT_EQ(found.error().cause, c.cause) << c.url;
        EXPECT_STREQ(found.error().subject.c_str(), c.subject) << c.url;
    }
}

} // namespace
} // namespace lamina::test
