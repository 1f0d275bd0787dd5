// Where the picture leads, and where it never does.
#include "promotion/InterstitialPresentController.h"

#include "LogCapture.h"
#include "platform/application/UIApplication.h"
#include "platform/base/DispatchQueue.h"
#include "platform/view/UIAlertController.h"

#include <gtest/gtest.h>

namespace lamina::test {
namespace {

TEST(Interstitial, OpensPagesOfTheWebAndTellsOfAllElse)
{
    const char* const noAddress = "this is no address of a web page or file";
    const struct {
        std::optional<std::string> link;
        const char* host;
        const char* told;
    } cases[] = {
        {"https://example.org/app?id=1", "example.org", nullptr},
        {"HTTP://user:pass@evil.example/", "evil.example", nullptr},
        {"https://b\xc3\xbc"
         "cher.example/",
         "xn--bcher-kva.example", nullptr},
        {"https://closed.example/", "closed.example", "closed.example: no program takes it."},
        {std::nullopt, "", "there is no link"},
        {"", "", noAddress},
        {"example.org", "", noAddress},
        {"//example.org/", "", noAddress},
        {"https://", "", noAddress},
        {"https://a b/", "", noAddress},
        {"mailto:a@example.org", "", noAddress},
        {"file:///etc/passwd", "", noAddress},
        {"javascript:alert(1)", "", noAddress},
        {"https://example.org/" + std::string(4000, 'x'), "", noAddress},
    };
    const LogCapture log;
    std::string opened;
    UIApplication::shared().setURLOpener([&](const std::string& url) {
        opened = url;
        return url.find("closed") == std::string::npos;
    });
    const auto share = std::make_shared<UIViewController>();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.link.value_or("none").substr(0, 60));
        opened.clear();
        const auto screen = std::make_shared<InterstitialPresentController>();
        screen->setAppstoreLink(each.link);
        share->present(screen, false);
        DispatchQueue::main().drain();
        EXPECT_EQ(screen->host().toStdString(), each.host);
        screen->taponImageView();
        DispatchQueue::main().drain();
        EXPECT_EQ(opened, *each.host ? *each.link : "");
        const auto alert = std::dynamic_pointer_cast<UIAlertController>(screen->presentedViewController());
        ASSERT_EQ(alert != nullptr, each.told != nullptr);
        if (alert) {
            EXPECT_EQ(alert->message(), each.told);
            alert->tap(0);
            DispatchQueue::main().drain();
        }
        EXPECT_EQ(share->presentedViewController(), screen);
        screen->cancelClick();
        DispatchQueue::main().drain();
        EXPECT_EQ(share->presentedViewController(), nullptr);
    }
    UIApplication::shared().setURLOpener({});
}

} // namespace
} // namespace lamina::test
