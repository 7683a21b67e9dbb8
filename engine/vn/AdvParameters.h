#pragma once
// The engine's named text parameters ("cat001_name", "boy_name"). A text names one as
// ${name}; Substitute puts in its value. A name that holds no value stays as written, so a
// missing name shows in the story instead of vanishing.
#include <map>
#include <string>
#include <string_view>

namespace engine::vn {

class AdvParameters {
public:
    void SetParameterString(const std::string& name, std::string value) { values_[name] = std::move(value); }
    // The value, or empty when the name holds none.
    std::string GetParameterString(const std::string& name) const;
    bool HasParameter(const std::string& name) const { return values_.count(name) > 0; }
    void Clear() { values_.clear(); }
    const std::map<std::string, std::string>& Values() const { return values_; }

    std::string Substitute(std::string_view text) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace engine::vn
