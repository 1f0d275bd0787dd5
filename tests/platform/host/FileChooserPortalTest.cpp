#include "platform/host/system/FileChooserPortal.h"

#include "CommandRunner.h"
#include "Environment.h"
#include "EventPump.h"
#include "PrivateBus.h"
#include "TestPaths.h"
#include "TestPortal.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <memory>

namespace lamina::test {
namespace {

using Kind = FileChooserAnswer::Kind;
using Manner = TestPortal::Manner;

class FileChooser : public testing::Test {
protected:
    void open(const FileChooserQuestion& question = {{}, "Choose", {}, "/"})
    {
        answers = 0;
        chooser->open(question, [this](const FileChooserAnswer& given) {
            ++answers;
            answer = given;
            if (destroysChooser)
                chooser.reset();
        });
        EXPECT_EQ(answers, 0);
    }
    void openAndWait(const TestPortal& portal)
    {
        const std::size_t before = portal.questions().size();
        open();
        ASSERT_TRUE(runUntil([&] { return portal.questions().size() > before; }));
        runFor(20); // until the handle is known as well
    }
    bool waitForAnswer(Kind kind)
    {
        const bool came = runUntil([this] { return answers > 0; });
        runFor(20); // whatever else may be under way
        return came && answers == 1 && answer.kind == kind;
    }

    std::unique_ptr<FileChooserPortal> chooser = std::make_unique<FileChooserPortal>();
    bool destroysChooser = false;
    int answers = 0;
    FileChooserAnswer answer;
};

TEST_F(FileChooser, AsksForOnePicture)
{
    TestPortal portal;
    // Latin-1: a path need not be text.
    open({.parentWindow = "x11:1a2b", .title = "Wähle", .acceptLabel = "Nimm", .folder = "/tmp/caf\xe9"});
    ASSERT_TRUE(runUntil([&] { return !portal.questions().empty(); }));
    const TestPortal::Question& asked = portal.questions().front();
    EXPECT_EQ(asked.parentWindow, "x11:1a2b");
    EXPECT_EQ(asked.title, "Wähle");
    QVariantMap options = asked.options;
    const QRegularExpression partOfAPath("^[A-Za-z0-9_]+$");
    EXPECT_TRUE(partOfAPath.match(options.take("handle_token").toString()).hasMatch());
    EXPECT_EQ(options, (QVariantMap{{"accept_label", "Nimm"},
                                    {"modal", true},
                                    {"multiple", false},
                                    {"current_folder", QByteArray("/tmp/caf\xe9\0", 10)}}));
    ASSERT_EQ(asked.filters.size(), 2u);
    EXPECT_EQ(asked.filters[0].name, "Pictures");
    for (const char* const type : {"image/jpeg", "image/png", "image/webp", "image/heif", "image/heic", "image/avif",
                                   "image/tiff", "image/gif", "image/bmp"})
        EXPECT_EQ(std::ranges::count(asked.filters[0].rules, std::pair(1u, std::string(type))), 1) << type;
    EXPECT_EQ(asked.filters[1], (TestPortal::Filter{"All files", {{0, "*"}}}));
    runFor(30);
    EXPECT_EQ(answers, 0) << "the user thinks";
    portal.choose({"file:///home/a%20b/caf%E9%23.jpg"});
    ASSERT_TRUE(waitForAnswer(Kind::Chosen));
    EXPECT_EQ(answer.path, "/home/a b/caf\xe9#.jpg");
    EXPECT_TRUE(portal.closed().isEmpty());
}

TEST_F(FileChooser, TellsTheAnswersApart)
{
    const auto taken = [](const QVariant& uris) { return QVariantList{0u, QVariantMap{{"uris", uris}}}; };
    const struct {
        QVariantList response;
        Kind kind;
        std::string path;
        std::string subject;
    } table[] = {
        {taken(QStringList{"file://localhost/a.png", "file:///b.png"}), Kind::Chosen, "/a.png", ""},
        {{1u, QVariantMap{{"uris", QStringList{"file:///a.png"}}}}, Kind::Cancelled, "", ""},
        {{2u, QVariantMap{}}, Kind::Unavailable, "", ""},
        {{0u, QVariantMap{}}, Kind::Failed, "", "photo"},
        {taken(5), Kind::Failed, "", "photo"},
        {taken(QStringList{"sftp://me:secret@nas/p/beach.jpg"}), Kind::Failed, "", "beach.jpg"},
        {{QString("0"), QString("what?")}, Kind::Unavailable, "", ""},
        {{}, Kind::Unavailable, "", ""},
    };
    TestPortal portal;
    for (const auto& c : table) {
        SCOPED_TRACE(&c - table);
        openAndWait(portal);
        portal.respondWith(c.response);
        EXPECT_TRUE(waitForAnswer(c.kind));
        EXPECT_EQ(answer.path, c.path);
        EXPECT_EQ(answer.error.subject, c.subject);
        EXPECT_EQ(answer.error.cause.empty(), c.kind == Kind::Chosen || c.kind == Kind::Cancelled);
    }
}

TEST_F(FileChooser, HearsPortalsThatNameTheRequestOrAnswerEarly)
{
    const TemporaryFolder home;
    const Variable homeVariable("HOME", home.path());
    const Variable configuration("XDG_CONFIG_HOME", home.path("none"));
    const Variable samplesVariable("LAMINA_SAMPLES", samples());
    TestPortal portal;
    portal.setManner(Manner::NamesItself);
    openAndWait(portal);
    portal.choose({"file:///named.png"});
    EXPECT_TRUE(waitForAnswer(Kind::Chosen));
    portal.setManner(Manner::AnswersFirst);
    portal.setChoice({"file:///early.png"});
    destroysChooser = true;
    open({});
    EXPECT_TRUE(waitForAnswer(Kind::Chosen));
    EXPECT_EQ(answer.path, "/early.png");
    EXPECT_EQ(portal.questions().back().options["current_folder"], QByteArray::fromStdString(samples()) + '\0')
        << "among the samples while there are no pictures";
}

TEST_F(FileChooser, SaysWhenNothingCanAsk)
{
    TestPortal portal;
    portal.setManner(Manner::Refuses);
    open();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "an error";
    EXPECT_EQ(answer.error.cause, "there is no display");
    portal.setManner(Manner::Hesitates);
    chooser->setPatience(100);
    openAndWait(portal);
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "silence";
    EXPECT_TRUE(portal.closed().contains(portal.questions().back().handle));
    portal.setManner(Manner::Asks);
    openAndWait(portal);
    portal.vanish();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "the portal crashed";

    ExtraBus bus;
    const TestPortal other(bus.address());
    chooser = std::make_unique<FileChooserPortal>(
        [address = bus.address()] { return QDBusConnection::connectToBus(address, "ending bus"); });
    openAndWait(other);
    bus.end();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "the bus ended";
    QDBusConnection::disconnectFromBus("ending bus");
    open();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "no bus";
}

TEST_F(FileChooser, AQuestionTakenBackIsClosedAndNotHeard)
{
    TestPortal portal;
    openAndWait(portal);
    const QString handle = portal.questions().back().handle;
    portal.choose({"file:///too-late.png"});
    chooser->cancel();
    ASSERT_TRUE(runUntil([&] { return portal.closed().contains(handle); }));
    // Before the portal has said under which handle it asks.
    portal.setManner(Manner::Hesitates);
    openAndWait(portal);
    chooser.reset();
    const auto closes = [&] { return portal.closed().count(portal.questions().back().handle); };
    ASSERT_TRUE(runUntil([&] { return closes() == 1; }));
    portal.giveHandle();
    EXPECT_TRUE(runUntil([&] { return closes() == 2; })) << "the first may have come before there was a request";
    EXPECT_EQ(answers, 0);
    // A new question is not answered by an old one's answer.
    portal.setManner(Manner::Asks);
    chooser = std::make_unique<FileChooserPortal>();
    openAndWait(portal);
    portal.choose({"file:///old.png"});
    QThread::msleep(100); // it lies in this thread's queue by then
    open();
    ASSERT_TRUE(runUntil([&] { return portal.questions().size() == 4; }));
    portal.choose({"file:///new.png"});
    EXPECT_TRUE(waitForAnswer(Kind::Chosen));
    EXPECT_EQ(answer.path, "/new.png");
}

} // namespace
} // namespace lamina::test
