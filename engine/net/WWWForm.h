#pragma once
// The fields of an HTML form, sent as an ordinary URL-encoded body
// (application/x-www-form-urlencoded), in the order they were added.
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WWWForm {
public:
    void AddField(const std::string& name, const std::string& value);
    void AddField(const std::string& name, int value);

    // "name=value&name2=value2", every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded.
    std::string Encode() const;
    static const char* contentType() { return "application/x-www-form-urlencoded"; }

    const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
    bool empty() const { return fields_.empty(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
