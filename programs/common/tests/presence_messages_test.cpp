// A window answers the messages another program sends to the title it holds:
// Activate shows it in front, Close closes it, and nothing is done once the
// window is gone.
#include <gtest/gtest.h>

#include <memory>
#include <system_error>

#include <QPointer>
#include <QSocketNotifier>
#include <QTest>
#include <QWidget>

#include "platform/presence/presence.h"
#include "programs/common/presence_messages.h"

namespace {

using platform::presence::Message;

TEST(PresenceMessages, CloseOrActivateAnswersTheHeldTitle) {
    std::error_code error;
    std::unique_ptr<platform::presence::Registration> title =
        platform::presence::Registration::create("PresenceMessagesTest", error);
    ASSERT_TRUE(title) << error.message();

    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    const QPointer<QWidget> watched = window;
    const std::unique_ptr<QSocketNotifier> messages = PresenceMessages::Listen(
        title.get(), PresenceMessages::CloseOrActivate([watched]() -> QWidget* { return watched; }));
    ASSERT_TRUE(messages);

    ASSERT_TRUE(platform::presence::send_message("PresenceMessagesTest", Message::Activate));
    QTest::qWait(100);
    EXPECT_TRUE(watched && watched->isVisible());

    ASSERT_TRUE(platform::presence::send_message("PresenceMessagesTest", Message::Close));
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), 2000);

    // The window is gone: a late message finds nothing to act on.
    ASSERT_TRUE(platform::presence::send_message("PresenceMessagesTest", Message::Close));
    QTest::qWait(100);
}

TEST(PresenceMessages, NoRegistrationListensToNothing) {
    EXPECT_FALSE(PresenceMessages::Listen(nullptr, [](Message) { FAIL(); }));
}

}  // namespace
