#include "platform/host/system/PictureClipboard.h"

#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace lamina::test {
namespace {

std::vector<std::string> names(const Result<std::vector<PhotoSource>>& pictures)
{
    std::vector<std::string> names;
    if (pictures)
        for (const PhotoSource& picture : *pictures)
            names.push_back(picture.name);
    return names;
}

TEST(PictureClipboard, FilesComeFirstAndInOrder)
{
    QMimeData offered;
    offered.setData("text/uri-list", "# a comment\r\nfile:///z/second%20one.png\r\nhttps://example.org/x.jpg\r\n"
                                     "file:///a/caf%E9.jpg\r\n");
    offered.setData("image/png", "bytes");
    EXPECT_TRUE(offersPictures(offered));
    const auto pictures = picturesOf(offered);
    ASSERT_TRUE(pictures);
    ASSERT_EQ(pictures->size(), 2u);
    EXPECT_EQ((*pictures)[0].path, "/z/second one.png");
    EXPECT_EQ((*pictures)[0].name, "second one.png");
    EXPECT_EQ((*pictures)[1].path, "/a/caf\xe9.jpg");
    EXPECT_FALSE((*pictures)[0].bytes);
}

TEST(PictureClipboard, ThenTheBestBytes)
{
    const std::string jpeg("\xff\xd8\0\xff", 4);
    QMimeData offered;
    offered.setData("image/bmp", "BM");
    offered.setData("image/jpeg", QByteArray::fromStdString(jpeg));
    offered.setData("image/png", ""); // offered, but not delivered
    offered.setData("text/plain", "a photo");
    EXPECT_TRUE(offersPictures(offered));
    for (const bool withAddress : {false, true}) {
        if (withAddress)
            offered.setUrls({QUrl("https://example.org/x.jpg")});
        const auto pictures = picturesOf(offered);
        ASSERT_EQ(names(pictures), std::vector<std::string>{"pasted picture"});
        const auto& bytes = *pictures->front().bytes;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), jpeg);
        EXPECT_EQ(pictures->front().path, "");
    }
}

TEST(PictureClipboard, LinksToElsewhereAreAnErrorAndTheRestIsNothing)
{
    QMimeData link;
    link.setUrls({QUrl("https://me:secret@example.org/album/x.jpg"), QUrl("ftp://example.org/y.jpg")});
    EXPECT_TRUE(offersPictures(link));
    const auto pictures = picturesOf(link);
    ASSERT_FALSE(pictures);
    EXPECT_EQ(pictures.error().subject, "x.jpg");
    EXPECT_FALSE(pictures.error().cause.empty());

    QMimeData text;
    text.setText("/home/me/a.jpg");
    text.setData("image/svg+xml", "<svg/>");
    const QMimeData nothing;
    for (const QMimeData* const offered : {&std::as_const(text), &nothing}) {
        EXPECT_FALSE(offersPictures(*offered));
        const auto found = picturesOf(*offered);
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->empty());
    }
}

} // namespace
} // namespace lamina::test
