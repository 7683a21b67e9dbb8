// The transfer account on the device and the title's account-transfer windows.
#include "engine/storage/Prefs.h"
#include "game/framework/scenes/TransferAccount.h"
#include "platform/credentials/CredentialStore.h"
#include "tests/support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TransferAccountTest : public HeadlessTest {};

TEST_F(TransferAccountTest, PasswordLeftInThePlainStoreMovesToTheProtectedStorage) {
    engine::Prefs::SetString("Transfar_Pass", "abc123xyz");
    EXPECT_EQ(TransferAccount::Password(), "abc123xyz");
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    EXPECT_EQ(platform::CredentialStore::Read("Transfar_Pass").value_or(""), "abc123xyz");
    EXPECT_EQ(FileText(engine::Prefs::path()).find("abc123xyz"), std::string::npos);
    EXPECT_EQ(TransferAccount::Password(), "abc123xyz");  // later reads from the protected storage
}

TEST_F(TransferAccountTest, StoredPasswordNeverReachesThePlainStore) {
    TransferAccount::SetMail("a@example.com");
    ASSERT_TRUE(TransferAccount::SetPassword("secret99"));
    EXPECT_EQ(TransferAccount::Mail(), "a@example.com");
    EXPECT_EQ(TransferAccount::Password(), "secret99");
    EXPECT_FALSE(engine::Prefs::HasKey("Transfar_Pass"));
    engine::Prefs::Save();
    EXPECT_EQ(FileText(engine::Prefs::path()).find("secret99"), std::string::npos);
    EXPECT_EQ(FileText(platform::CredentialStore::storePath()).find("secret99"), std::string::npos);

    ASSERT_TRUE(TransferAccount::SetPassword(""));
    EXPECT_EQ(TransferAccount::Password(), "");
    EXPECT_FALSE(platform::CredentialStore::Has("Transfar_Pass"));
}

TEST_F(TransferAccountTest, WipeRemovesEveryPreferenceAndTheProtectedPassword) {
    engine::Prefs::SetString("uuid", "device-1");
    engine::Prefs::SetFloat("BGM", 0.2f);
    TransferAccount::SetMail("a@example.com");
    ASSERT_TRUE(TransferAccount::SetPassword("secret99"));
    TransferAccount::WipeAllPreferences();
    EXPECT_FALSE(engine::Prefs::HasKey("uuid"));
    EXPECT_FALSE(engine::Prefs::HasKey("BGM"));
    EXPECT_EQ(TransferAccount::Mail(), "");
    EXPECT_EQ(TransferAccount::Password(), "");
}

}  // namespace
