// The encrypted file store's files (the receipt backup): the layout is read and the
// cipher text deciphered under the test key. Odd first bytes instead check that a text
// enciphered and deciphered again comes back exactly.
#include "game/data/net/EncryptionManager.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Engine();
    if (size == 0) return 0;
    const std::string_view rest = fuzz::Bytes(data + 1, size - 1);
    if (data[0] == 'R') {
        auto sealed = EncryptionManager::EncryptAesBase64(rest);
        if (!sealed) __builtin_trap();
        auto text = EncryptionManager::DecryptAesBase64(sealed->cipher, sealed->iv);
        if (!text || *text != rest) __builtin_trap();
        return 0;
    }
    if (auto file = EncryptionManager::Unpack(fuzz::Bytes(data, size)))
        (void)EncryptionManager::DecryptAesBase64(file->cipher, file->iv);
    return 0;
}
