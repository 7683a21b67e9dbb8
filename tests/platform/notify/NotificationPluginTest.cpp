// The notification stand-in keeps what is pending: a new notification of an id replaces
// the old one, a cancel removes it, and both are recorded.
#include "platform/notify/NotificationPlugin.h"
#include "support/HeadlessTest.h"

using platform::NotificationPlugin;

class NotificationPluginTest : public HeadlessTest {};

TEST_F(NotificationPluginTest, SameIdReplacesAndCancelRemoves) {
    NotificationPlugin::Reset();
    NotificationPlugin::SetRepeat(0);
    NotificationPlugin::SetNotification(1, 5000, 0, 0xFF4444, "m", "t", "m", "large", "small", "pkg", 1, 1, 0);
    NotificationPlugin::SetRepeat(1);
    NotificationPlugin::SetNotification(1, 9000, 0, 0xFF4444, "m2", "t", "m2", "large", "small", "pkg", 0, 1, 1);
    ASSERT_EQ(NotificationPlugin::pending().size(), 1u);
    const auto& n = NotificationPlugin::pending()[0];
    EXPECT_EQ(n.delayMs, 9000);
    EXPECT_EQ(n.message, "m2");
    EXPECT_TRUE(n.repeat);
    EXPECT_FALSE(n.sound);
    EXPECT_EQ(NotificationPlugin::scheduled().size(), 2u);
    NotificationPlugin::CancelNotification(1);
    NotificationPlugin::CancelNotification(7);
    EXPECT_TRUE(NotificationPlugin::pending().empty());
    EXPECT_EQ(NotificationPlugin::cancelled(), (std::vector<int>{1, 7}));
}
