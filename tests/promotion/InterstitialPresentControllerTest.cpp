// Where the picture leads, and where it never does.
#include "promotion/InterstitialPresentController.h"

#include "export/ShareController.h"
#include "platform/application/UIApplication.h"
#include "platform/base/Clock.h"
#include "platform/base/DispatchQueue.h"
#include "platform/view/UIAlertController.h"
#include "promotion/PromotionInstallation.h"

#include <gtest/gtest.h>

namespace lamina::test {
namespace {

TEST(Interstitial, OpensPagesOfTheWebAndTellsOfAllElse)
{
    const char* const none = "this is no address of a web page or file";
    const struct {
        std::optional<std::string> link;
        const char* host;
        std::string told;
    } cases[] = {
        {"https://example.org/app?id=1", "example.org", ""},
        {"HTTP://user:pass@evil.example/", "evil.example", ""},
        {"https://b\u00fc.example/", "xn--b-eha.example", ""},
        {"https://closed.example/", "closed.example", "closed.example: no program takes it."},
        {std::nullopt, "", "there is no link"},
        {"//example.org/", "", none},
        {"https://a b/", "", none},
        {"mailto:a@example.org", "", none},
        {"file:///etc/passwd", "", none},
        {"https://example.org/" + std::string(4000, 'x'), "", none},
    };
    std::string opened;
    UIApplication::shared().setURLOpener([&](const std::string& url) {
        opened = url;
        return url.find("closed") == std::string::npos;
    });
    for (const auto& each : cases) {
        opened.clear();
        const auto share = std::make_shared<UIViewController>();
        const auto screen = std::make_shared<InterstitialPresentController>();
        screen->setAppstoreLink(each.link);
        share->present(screen, false);
        screen->taponImageView();
        DispatchQueue::main().drain();
        EXPECT_EQ(screen->host(), each.host);
        EXPECT_EQ(opened, *each.host ? *each.link : "");
        const auto alert = std::dynamic_pointer_cast<UIAlertController>(screen->presentedViewController());
        EXPECT_EQ(alert ? alert->message() : "", each.told);
        EXPECT_EQ(share->presentedViewController(), screen);
    }
    UIApplication::shared().setURLOpener({});
}

TEST(Promotion, IsAskedForWhereAServerIsNamedAlone)
{
    const auto clock = std::make_shared<ManualClock>();
    Clock::setShared(clock);
    for (const std::string root : {"", "https://127.0.0.1:1/"}) {
        ::setenv("LAMINA_PROMOTION_ROOT", root.c_str(), 1);
        installPromotion("Lamina");
        const auto editor = std::make_shared<UIViewController>();
        const auto share = std::make_shared<ShareController>();
        share->setDetails({UIImage(), "a.svg", SavingtypeMethod::svg});
        editor->present(share, false);
        share->view();
        DispatchQueue::main().drain();
        std::dynamic_pointer_cast<UIActivityViewController>(share->presentedViewController())->cancel();
        clock->advance(5);
        DispatchQueue::main().drain();
        EXPECT_EQ(share->promotionCoordinator() != nullptr, !root.empty());
    }
    ::unsetenv("LAMINA_PROMOTION_ROOT");
    installPromotion("Lamina");
    Clock::setShared(nullptr);
}

} // namespace
} // namespace lamina::test
