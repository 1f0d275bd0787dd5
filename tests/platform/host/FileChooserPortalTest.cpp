#include "platform/host/system/FileChooserPortal.h"
#include "TestPaths.h"

#include "CommandRunner.h"
#include "Environment.h"
#include "EventPump.h"
#include "PrivateBus.h"
#include "TestPortal.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace lamina::test {
namespace {

using Kind = FileChooserAnswer::Kind;
using Manner = TestPortal::Manner;

class FileChooser : public testing::Test {
protected:
    void open(const FileChooserQuestion& question = {
                  .parentWindow = {}, .title = "Choose", .acceptLabel = {}, .folder = "/"})
    {
        chooser->open(question, [this](const FileChooserAnswer& given) {
            ++answers;
            answer = given;
        });
        EXPECT_EQ(answers, 0);
    }
    void openAndWaitForQuestion(TestPortal& portal)
    {
        const std::size_t before = portal.questions().size();
        open();
        ASSERT_TRUE(runUntil([&] { return portal.questions().size() > before; }));
    }
    bool waitForAnswer(Kind kind)
    {
        const bool came = runUntil([this] { return answers > 0; });
        runFor(20); // whatever else may be under way
        return came && answers == 1 && answer.kind == kind;
    }

    std::unique_ptr<FileChooserPortal> chooser = std::make_unique<FileChooserPortal>();
    int answers = 0;
    FileChooserAnswer answer;
};

TEST_F(FileChooser, AsksForOnePicture)
{
    TestPortal portal;
    ASSERT_TRUE(portal.isRunning());
    const std::string folder = "/tmp/caf\xe9"; // Latin-1: a path need not be text
    open({.parentWindow = "x11:1a2b", .title = "Wähle", .acceptLabel = "Nimm", .folder = folder});
    ASSERT_TRUE(runUntil([&] { return !portal.questions().empty(); }));
    const TestPortal::Question& asked = portal.questions().front();
    EXPECT_EQ(asked.parentWindow, "x11:1a2b");
    EXPECT_EQ(asked.title, "Wähle");
    EXPECT_EQ(asked.options["accept_label"], "Nimm");
    EXPECT_EQ(asked.options["modal"], true);
    EXPECT_EQ(asked.options["multiple"], false);
    EXPECT_EQ(asked.options["current_folder"], QByteArray("/tmp/caf\xe9\0", 10));
    const QRegularExpression partOfAPath("^[A-Za-z0-9_]+$");
    EXPECT_TRUE(partOfAPath.match(asked.options["handle_token"].toString()).hasMatch());
    const std::vector<TestPortal::Filter> wanted = {
        {"Pictures",
         {{1, "image/jpeg"},
          {1, "image/png"},
          {1, "image/webp"},
          {1, "image/heif"},
          {1, "image/heic"},
          {1, "image/avif"},
          {1, "image/tiff"},
          {1, "image/gif"},
          {1, "image/bmp"}}},
        {"All files", {{0, "*"}}},
    };
    EXPECT_EQ(asked.filters, wanted);

    runFor(30);
    EXPECT_EQ(answers, 0) << "the user thinks";
    portal.choose({"file:///home/a%20b/caf%E9%23.jpg"});
    ASSERT_TRUE(waitForAnswer(Kind::Chosen));
    EXPECT_EQ(answer.path, "/home/a b/caf\xe9#.jpg");
    EXPECT_TRUE(portal.closed().isEmpty());
}

TEST_F(FileChooser, StartsAmongTheSamplesWhileThereAreNoPictures)
{
    const TemporaryFolder home;
    const Variable homeVariable("HOME", home.path());
    const Variable configuration("XDG_CONFIG_HOME", home.path("none"));
    const Variable samples("LAMINA_SAMPLES", test::samples().c_str());
    TestPortal portal;
    portal.setAnswer(1, {});
    const auto startFolder = [&] {
        answers = 0;
        open({.parentWindow = {}, .title = "Choose", .acceptLabel = {}, .folder = {}});
        EXPECT_TRUE(waitForAnswer(Kind::Cancelled));
        return portal.questions().empty() ? QVariant() : portal.questions().back().options.value("current_folder");
    };
    EXPECT_EQ(startFolder(), QByteArray::fromStdString(test::samples()) + '\0');
    std::filesystem::create_directories(home.path("Pictures/Camera"));
    writeFile(home.path("Pictures/.thumb.jpg"), "");
    EXPECT_EQ(startFolder(), QByteArray::fromStdString(test::samples()) + '\0');
    writeFile(home.path("Pictures/Camera/one.JPG"), "");
    EXPECT_FALSE(startFolder().isValid());
}

TEST_F(FileChooser, TellsTheAnswersApart)
{
    const QString uris = "uris";
    const struct {
        QVariantList response;
        Kind kind;
        std::string path;
        std::string subject;
    } table[] = {
        {{0u, QVariantMap{{uris, QStringList{"file://localhost/a.png", "file:///b.png"}}}}, Kind::Chosen, "/a.png", ""},
        {{1u, QVariantMap{}}, Kind::Cancelled, "", ""},
        {{1u, QVariantMap{{uris, QStringList{"file:///a.png"}}}}, Kind::Cancelled, "", ""},
        {{2u, QVariantMap{}}, Kind::Unavailable, "", ""},
        {{77u, QVariantMap{}}, Kind::Unavailable, "", ""},
        {{0u, QVariantMap{}}, Kind::Failed, "", "photo"},
        {{0u, QVariantMap{{uris, 5}}}, Kind::Failed, "", "photo"},
        {{0u, QVariantMap{{uris, QStringList{"sftp://me:secret@nas/p/beach.jpg"}}}}, Kind::Failed, "", "beach.jpg"},
        {{0u, QVariantMap{{uris, QStringList{"file://nas/p/beach.jpg"}}}}, Kind::Failed, "", "beach.jpg"},
        {{0u, QVariantMap{{uris, QStringList{"file:///a%00b.jpg"}}}}, Kind::Failed, "", ""},
        {{0u, QVariantMap{{uris, QStringList{"%"}}}}, Kind::Failed, "", ""},
        {{QString("0"), QString("what?")}, Kind::Unavailable, "", ""},
        {{}, Kind::Unavailable, "", ""},
    };
    TestPortal portal;
    for (const auto& c : table) {
        SCOPED_TRACE(&c - table);
        answers = 0;
        openAndWaitForQuestion(portal);
        portal.respondWith(c.response);
        EXPECT_TRUE(waitForAnswer(c.kind));
        EXPECT_EQ(answer.path, c.path);
        EXPECT_EQ(answer.error.cause.empty(), c.kind == Kind::Chosen || c.kind == Kind::Cancelled);
        if (!c.subject.empty()) {
            EXPECT_EQ(answer.error.subject, c.subject);
        }
    }
}

TEST_F(FileChooser, HearsPortalsThatNameTheRequestOrAnswerEarly)
{
    TestPortal portal;
    for (const Manner manner : {Manner::NamesItself, Manner::AnswersFirst}) {
        answers = 0;
        portal.setManner(manner);
        if (manner == Manner::AnswersFirst)
            portal.setChoice({"file:///late.png"});
        openAndWaitForQuestion(portal);
        if (manner == Manner::NamesItself) {
            runFor(30); // until the other handle is known
            portal.choose({"file:///late.png"});
        }
        EXPECT_TRUE(waitForAnswer(Kind::Chosen));
        EXPECT_EQ(answer.path, "/late.png");
    }
}

TEST_F(FileChooser, SaysWhenNothingCanAsk)
{
    open();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "nobody on the bus";

    TestPortal portal;
    portal.setManner(Manner::Refuses);
    answers = 0;
    open();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "an error";
    EXPECT_EQ(answer.error.cause, "there is no display");

    portal.setManner(Manner::Hesitates);
    chooser->setPatience(100);
    answers = 0;
    openAndWaitForQuestion(portal);
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "silence";
    EXPECT_TRUE(portal.closed().contains(portal.questions().back().handle));

    portal.setManner(Manner::Asks);
    answers = 0;
    openAndWaitForQuestion(portal);
    runFor(20);
    portal.vanish();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "the portal crashed";

    chooser = std::make_unique<FileChooserPortal>(
        [] { return QDBusConnection::connectToBus("unix:path=/nowhere/bus", "no bus"); });
    answers = 0;
    open();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable)) << "no bus";
}

TEST_F(FileChooser, SurvivesTheEndOfTheBus)
{
    ExtraBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    TestPortal portal(bus.address());
    ASSERT_TRUE(portal.isRunning());
    chooser = std::make_unique<FileChooserPortal>(
        [address = bus.address()] { return QDBusConnection::connectToBus(address, "ending bus"); });
    openAndWaitForQuestion(portal);
    runFor(20);
    bus.end();
    EXPECT_TRUE(waitForAnswer(Kind::Unavailable));
    QDBusConnection::disconnectFromBus("ending bus");
}

TEST_F(FileChooser, AQuestionTakenBackIsClosedAndNotHeard)
{
    TestPortal portal;
    openAndWaitForQuestion(portal);
    const QString handle = portal.questions().back().handle;
    portal.choose({"file:///too-late.png"});
    chooser->cancel();
    ASSERT_TRUE(runUntil([&] { return portal.closed().contains(handle); }));
    chooser->cancel();

    // Before the portal has said under which handle it asks.
    portal.setManner(Manner::Hesitates);
    openAndWaitForQuestion(portal);
    chooser.reset();
    const auto closes = [&] { return portal.closed().count(portal.questions().back().handle); };
    ASSERT_TRUE(runUntil([&] { return closes() == 1; }));
    portal.giveHandle();
    EXPECT_TRUE(runUntil([&] { return closes() == 2; })) << "the first may have come before there was a request";
    EXPECT_EQ(answers, 0);

    // A new question is not answered by an old one's answer.
    portal.setManner(Manner::Asks);
    chooser = std::make_unique<FileChooserPortal>();
    openAndWaitForQuestion(portal);
    portal.choose({"file:///old.png"});
    QThread::msleep(100); // it lies in this thread's queue by then
    open();
    ASSERT_TRUE(runUntil([&] { return portal.questions().size() == 4; }));
    portal.choose({"file:///new.png"});
    EXPECT_TRUE(waitForAnswer(Kind::Chosen));
    EXPECT_EQ(answer.path, "/new.png");
}

TEST_F(FileChooser, MayBeDestroyedByItsAnswer)
{
    TestPortal portal;
    portal.setChoice({"file:///a.png"});
    chooser->open({.parentWindow = {}, .title = "Choose", .acceptLabel = {}, .folder = "/"},
                  [this](const FileChooserAnswer& given) {
                      chooser.reset();
                      answer = given;
                      ++answers;
                  });
    ASSERT_TRUE(runUntil([this] { return answers == 1; }));
    EXPECT_EQ(answer.path, "/a.png");
}

} // namespace
} // namespace lamina::test
