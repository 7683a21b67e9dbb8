/*
 * Checks the App-Id header, the account marker and the device identifier against two witnesses:
 * the stored preferences and the fake server's own Python check. Headers made in C++ go line by
 * line to ServerVerdicts, which returns one JSON verdict each in the same order, so tests match
 * them by position. Settings supply the keys and Prefs hold the identifier, the marker and the
 * flags. The fixture therefore loads the settings and drops the cache before each test body runs.
 */
#include "game/data/net/CryptographicProtection.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Guid.h"
#include "engine/storage/Prefs.h"
#include "support/HeadlessTest.h"
#include "RunPython.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at each separator and keeps empty pieces, so field positions stay true: "a,,b" gives
// three pieces. Empty text gives no piece at all.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(text);
    while (std::getline(in, cur, sep)) out.push_back(cur);
    // getline reports no last piece after a trailing separator, so it is added here: "a,b,"
    // becomes "a", "b" and "".
    if (!text.empty() && text.back() == sep) out.emplace_back();
    return out;
}

// The fake server's own check of App-Id headers, one per line; one JSON answer per line.
std::vector<nlohmann::json> ServerVerdicts(const std::vector<std::string>& headers) {
    // The configuration directory is spliced in by joining adjacent string literals, so
    // LUMORA_CONFIG_DIR has to be a literal itself. The script catches IdentityError per header,
    // so one refused header still yields its own line and the rest are checked too.
    const std::string program = R"PY(
import json, sys
sys.path.insert(0, ".")
import identity
secrets = identity.load_secrets(")PY" LUMORA_CONFIG_DIR R"PY(/test-secrets.json")
for line in sys.stdin.read().split("\n"):
    if not line:
        continue
    try:
        print(json.dumps(dict(ok=True, **identity.verify_app_id(line, secrets).describe())))
    except identity.IdentityError as e:
        print(json.dumps(dict(ok=False, error=str(e))))
)PY";
    std::string input;
    // The newline ends one header. A header with a line break inside would be read as two, and the
    // callers' size comparison would then fail.
    for (const auto& h : headers) input += h + "\n";
    PythonResult r = RunPython(program, input);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns a vector.
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<nlohmann::json> out;
    // With exceptions off, a line that is not JSON becomes a discarded value instead of throwing,
    // and it still counts as one verdict.
    for (const auto& line : Split(r.out, '\n'))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
    return out;
}

class CryptographicProtectionTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Settings::Load(LUMORA_CONFIG_DIR, "", &error)) << error;
        // The cache is static and outlives a test, so it is dropped once the settings of this test
        // are in place.
        CryptographicProtection::ResetCache();
    }
};

TEST_F(CryptographicProtectionTest, FakeServerRecoversTheStoredIdentityFromEveryHeader) {
    // No identifier may exist yet, or the test could not show that making a header creates one.
    ASSERT_FALSE(CryptographicProtection::IsUUId());
    std::vector<std::string> headers;
    for (int i = 0; i < 8; ++i) headers.push_back(CryptographicProtection::EncryptAppId());

    // The first header made the identifier; the others reused it.
    const std::string uuid = engine::Prefs::GetString("uuid");
    EXPECT_TRUE(engine::crypto::IsGuidText(uuid)) << uuid;

    auto verdicts = ServerVerdicts(headers);
    ASSERT_EQ(verdicts.size(), headers.size());
    for (const auto& v : verdicts) {
        ASSERT_TRUE(v.value("ok", false)) << v.dump();
        EXPECT_EQ(v["uuid"], uuid);
        // The server reports the operating-system text with the "2." prefix that the header's
        // fifth field carries.
        EXPECT_EQ(v["os_version"], "2." + engine::Application::operatingSystem());
        EXPECT_EQ(v["app_version"], engine::Application::version());
    }

    // A fresh IV and key pair per header: the digest stays, cipher, IV and pair change.
    std::set<std::string> ciphers, ivs, digests, pairs;
    for (const auto& h : headers) {
        auto f = Split(h, ',');
        // At least eight, not exactly eight: a comma in the host's own operating-system text goes
        // out unescaped and makes more pieces. The first four fields are unaffected.
        ASSERT_GE(f.size(), 8u) << h;
        EXPECT_EQ(f[0].size(), 64u);
        // Base64 writes 16 bytes as 24 characters, the size of one AES IV, and 64 bytes as the 88
        // characters expected of the digest below.
        EXPECT_EQ(f[1].size(), 24u);
        EXPECT_EQ(f[2].size(), 88u);
        EXPECT_EQ(f[3].size(), 24u);
        ciphers.insert(f[0]);
        ivs.insert(f[1]);
        digests.insert(f[2]);
        pairs.insert(f[3]);
    }
    EXPECT_EQ(ciphers.size(), headers.size());
    EXPECT_EQ(ivs.size(), headers.size());
    // One digest for eight headers shows that it does not depend on the fresh IV or on the key
    // pair drawn.
    EXPECT_EQ(digests.size(), 1u);
    EXPECT_GT(pairs.size(), 1u);  // eight draws from 16 pairs all alike: odds of 1 in 16^7
}

// The fifth field keeps the operating-system text as given, while the seventh and eighth lose
// their parentheses. In the first case "(API-28 (PPR1))" stays nested in field five and becomes
// "API-28 PPR1" in field seven.
TEST_F(CryptographicProtectionTest, DeviceTextsKeepTheirParenthesesOnlyInTheFifthField) {
    struct Case {
        const char* os;
        const char* model;
        std::vector<std::string> fields5to8;
    };
    const std::vector<Case> cases = {
        {"Android OS 9 (API-28 (PPR1))", "Pixel 3", {"2.Android OS 9 (API-28 (PPR1))", "1.2.3", "Android OS 9 API-28 PPR1", "Pixel 3"}},
        {"Linux 6.1", "Box (rev 2)", {"2.Linux 6.1", "1.2.3", "Linux 6.1", "Box rev 2"}},
        // A line break cannot travel in a header: it is left out, the rest stays.
        {"Linux\r\n6.1", "PC\n", {"2.Linux6.1", "1.2.3", "Linux6.1", "PC"}},
    };
    // One enciphered identity serves all cases, since only the device texts differ. It fills the
    // first four fields, which is why the comparison below starts at index 4.
    const std::string id = CryptographicProtection::EncryptId("", CryptographicProtection::AppIdKeys(),
                                                               CryptographicProtection::HashKeyAppId());
    std::vector<std::string> headers;
    for (const auto& c : cases) {
        const std::string h = CryptographicProtection::ComposeAppId(id, std::string("2.") + c.os, "1.2.3", c.os, c.model);
        auto f = Split(h, ',');
        ASSERT_EQ(f.size(), 8u) << h;
        EXPECT_EQ(std::vector<std::string>(f.begin() + 4, f.end()), c.fields5to8) << c.os;
        headers.push_back(h);
    }
    // A comma in the operating-system text goes out unescaped; the server sorts it out.
    headers.push_back(CryptographicProtection::ComposeAppId(id, "2.Linux 6.1, SMP (x86_64)", "1.2.3",
                                                            "Linux 6.1, SMP (x86_64)", "PC"));
    auto verdicts = ServerVerdicts(headers);
    ASSERT_EQ(verdicts.size(), headers.size());
    for (const auto& v : verdicts) EXPECT_TRUE(v.value("ok", false)) << v.dump();
    // The comma case was pushed last and verdicts keep the order of the headers. The server has to
    // rejoin the text around the comma, here without the parentheses.
    EXPECT_EQ(verdicts.back()["os_name"], "Linux 6.1, SMP x86_64");
}

TEST_F(CryptographicProtectionTest, HeaderNeedsTheKeysFromTheSettingsAndIsNeverLogged) {
    // The capture has to exist before the header is made, or lines written while composing it
    // would be missed.
    engine::LogCapture log;
    const std::string header = CryptographicProtection::EncryptAppId();
    ASSERT_FALSE(header.empty());
    EXPECT_FALSE(log.Contains(header));
    // The enciphered fields; the device texts ("osVersion:") may well be in the log.
    auto f = Split(header, ',');
    for (size_t i = 0; i < 4 && i < f.size(); ++i) EXPECT_FALSE(log.Contains(f[i])) << f[i];

    // Loading from JSON replaces the settings, so the digest key is present but the key pairs are
    // gone. The result is an empty header and a log line naming the missing setting.
    engine::Settings::LoadFromJson({{"hashKeyAppId", "WpubiXdUCVHqN7Nm"}});
    EXPECT_EQ(CryptographicProtection::EncryptAppId(), "");
    EXPECT_TRUE(log.Contains("appIdKeys"));

    // A pair of the wrong shape is refused as a whole, not used half.
    std::string error;
    ASSERT_TRUE(engine::Settings::Load(LUMORA_CONFIG_DIR, "", &error));
    // Only entry 3 is spoilt, yet the whole list has to come back empty.
    engine::Settings::Set("appIdKeys.3", nlohmann::json{{"indexKey", "short"}, {"hashKey", "lhQ7THAjkUDqZKgv"}});
    EXPECT_TRUE(CryptographicProtection::AppIdKeys().empty());
}

TEST_F(CryptographicProtectionTest, AccountMarkerAndFlags) {
    EXPECT_FALSE(CryptographicProtection::IsUserCreated());
    CryptographicProtection::CreateUser("", "pub");
    EXPECT_FALSE(CryptographicProtection::IsUserCreated());
    // The default "unset" tells a stored empty marker from one never written: CreateUser with an
    // empty id writes the marker as empty and still keeps the crypt id.
    EXPECT_EQ(engine::Prefs::GetString("userId", "unset"), "");
    EXPECT_EQ(CryptographicProtection::GetCryptId(), "pub");

    CryptographicProtection::CreateUser("100001", "c-100001");
    EXPECT_TRUE(CryptographicProtection::IsUserCreated());
    EXPECT_EQ(CryptographicProtection::GetCryptId(), "c-100001");
    // The marker is an enciphered identity of this device, not the user id.
    const std::string marker = engine::Prefs::GetString("userId");
    auto f = Split(marker, ',');
    // Four fields, as in the enciphered part of an App-Id header, with the IV in Base64 at index
    // 1.
    ASSERT_EQ(f.size(), 4u) << marker;
    EXPECT_TRUE(engine::crypto::Base64Decode(f[1]).has_value());
    EXPECT_EQ(marker.find("100001"), std::string::npos);

    CryptographicProtection::DeleteUser();
    EXPECT_FALSE(CryptographicProtection::IsUserCreated());
    // The numeric overload has to leave a marker just as the text one does.
    CryptographicProtection::CreateUser(int64_t{7}, "c-7");
    EXPECT_TRUE(CryptographicProtection::IsUserCreated());

    EXPECT_FALSE(CryptographicProtection::IsFinishConfirmAge());
    CryptographicProtection::CreateFinishConfirmAge();
    EXPECT_TRUE(CryptographicProtection::IsFinishConfirmAge());
    // The two flags are stored differently: the age confirmation as the text "1", the agreement as
    // the integer 1.
    EXPECT_EQ(engine::Prefs::GetString("confirmAge"), "1");
    EXPECT_FALSE(CryptographicProtection::IsAgreementOk());
    CryptographicProtection::SaveAgreement();
    EXPECT_TRUE(CryptographicProtection::IsAgreementOk());
    EXPECT_EQ(engine::Prefs::GetInt("agreement"), 1);
}

TEST_F(CryptographicProtectionTest, IdentifierIsKeptUntilDeleted) {
    const std::string first = CryptographicProtection::GetUUId();
    EXPECT_TRUE(engine::crypto::IsGuidText(first));
    // The first call makes and stores the identifier; the second has to find it rather than make
    // another.
    EXPECT_EQ(CryptographicProtection::GetUUId(), first);
    // The account transfer writes a kept identifier back.
    CryptographicProtection::DeleteUUIdKey();
    EXPECT_FALSE(CryptographicProtection::IsUUId());
    CryptographicProtection::SetUUId(first);
    EXPECT_EQ(CryptographicProtection::GetUUId(), first);
    CryptographicProtection::DeleteUUIdKey();
    // With the key deleted, GetUUId makes a new identifier, so equality here would mean that the
    // old one had survived.
    EXPECT_NE(CryptographicProtection::GetUUId(), first);
}

}  // namespace
