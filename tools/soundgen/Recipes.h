#pragma once
// Recipes: one function per kind of sound, driven by the parameters of its table entry.
#include "Synth.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace soundgen {

using Json = nlohmann::json;

// Reads an entry's parameters with defaults; a value of the wrong type is an error.
class Params {
public:
    explicit Params(const Json& j) : j_(j) {}
    double Num(const char* key, double def) const;
    bool Bool(const char* key, bool def) const;
    std::string Str(const char* key, const std::string& def) const;
    // A frequency: a number of Hz or a note name ("A4").
    double Hz(const char* key, double def) const;
    std::vector<std::string> Strings(const char* key) const;
    const Json* Get(const char* key) const;
    const Json& json() const { return j_; }

private:
    const Json& j_;
};

// Renders one table entry (mono, -1..1, not yet normalised).
std::vector<float> Render(const Params& p, Rng& rng, double rate);
std::vector<std::string> RecipeNames();

}  // namespace soundgen
