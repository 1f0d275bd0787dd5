#include "platform/host/system/PictureClipboard.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace lamina::test {
namespace {

/// Paths of files, and names and contents of what came as bytes; of an error its subject.
std::vector<std::string> found(const QMimeData& offered)
{
    const Result<std::vector<PhotoSource>> pictures = picturesOf(offered);
    if (!pictures)
        return {"not " + pictures.error().subject};
    std::vector<std::string> texts;
    for (const PhotoSource& picture : *pictures)
        texts.push_back(picture.bytes ? picture.name + ": " + std::string(picture.bytes->begin(), picture.bytes->end())
                                      : picture.path);
    return texts;
}

TEST(PictureClipboard, TakesFilesThenTheBestBytesAndTellsOfLinksToElsewhere)
{
    using Texts = std::vector<std::string>;
    const char* const kUris = "text/uri-list";
    const struct {
        std::vector<std::pair<const char*, QByteArray>> offered;
        bool offersPictures;
        Texts wanted;
    } table[] = {
        {{{kUris, "# a comment\r\nfile:///z/second%20one.png\r\nhttps://example.org/x.jpg\r\nfile:///a/caf%E9.jpg\r\n"},
          {"image/png", "bytes"}},
         true,
         {"/z/second one.png", "/a/caf\xe9.jpg"}},
        // The PNG is offered, but not delivered.
        {{{"image/bmp", "BM"}, {"image/jpeg", QByteArray("\xff\xd8\0\xff", 4)}, {"image/png", ""}, {"text/plain", "x"}},
         true,
         {std::string("pasted picture: \xff\xd8\0\xff", 20)}},
        {{{kUris, "https://example.org/x.jpg\r\n"}, {"image/webp", "RIFF"}}, true, {"pasted picture: RIFF"}},
        {{{kUris, "https://me:secret@example.org/album/x.jpg\r\nftp://example.org/y.jpg\r\n"}}, true, {"not x.jpg"}},
        {{{"text/plain", "/home/me/a.jpg"}, {"image/svg+xml", "<svg/>"}}, false, {}},
        {{}, false, {}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(&c - table);
        QMimeData offered;
        for (const auto& [type, bytes] : c.offered)
            offered.setData(type, bytes);
        EXPECT_EQ(offersPictures(offered), c.offersPictures);
        EXPECT_EQ(found(offered), c.wanted);
    }
}

} // namespace
} // namespace lamina::test
