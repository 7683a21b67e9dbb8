#pragma once
// Types and new objects by name, limited to the types registered with the engine so a
// name that came from outside can never pick arbitrary code.
#include "engine/core/Component.h"
#include "game/framework/util/Helper.h"

#include <memory>
#include <string_view>

namespace LumoraProject {

class Utility {
public:
    static const engine::TypeInfo* StringToType(std::string_view typeName) { return Helper::StringToType(typeName); }

    // A new, unattached object of the named registered type; null when the name is
    // unknown, the type cannot be made by name, or it is not a T.
    template <class T>
    static std::unique_ptr<T> StringToInstance(std::string_view typeName) {
        const engine::TypeInfo* info = StringToType(typeName);
        if (!info || !info->createComponent) return nullptr;
        std::unique_ptr<engine::Component> made = info->createComponent();
        if (auto* t = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(t);
        }
        return nullptr;
    }
    // The named component added to go; null (nothing added) when it is not a T.
    template <class T>
    static T* StringToComponent(std::string_view typeName, engine::GameObject* go) {
        const engine::TypeInfo* info = StringToType(typeName);
        if (!go || !info || !info->isComponent) return nullptr;
        std::unique_ptr<engine::Component> made = info->createComponent();
        if (!dynamic_cast<T*>(made.get())) return nullptr;
        T* t = dynamic_cast<T*>(made.get());
        go->AttachComponent(std::move(made));
        return t;
    }
    template <class T>
    static std::unique_ptr<T> StringToComponent(std::string_view typeName) {
        return StringToInstance<T>(typeName);
    }
};

}  // namespace LumoraProject
