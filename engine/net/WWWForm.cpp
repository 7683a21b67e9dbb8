/*
 * Keeps form fields as text pairs and joins them into one URL-encoded body; a repeated name stays
 * a separate pair.
 */
#include "engine/net/WWWForm.h"

#include "engine/crypto/PercentEncoding.h"

namespace engine {

void WWWForm::AddField(const std::string& name, const std::string& value) { fields_.emplace_back(name, value); }

void WWWForm::AddField(const std::string& name, int value) { fields_.emplace_back(name, std::to_string(value)); }

std::string WWWForm::Encode() const {
    std::string out;
    for (const auto& [name, value] : fields_) {
        // Even an empty name and value leave "=" behind, so later fields get their separator.
        if (!out.empty()) out += '&';
        out += crypto::PercentEncode(name);
        out += '=';
        out += crypto::PercentEncode(value);
    }
    return out;
}

}  // namespace engine
