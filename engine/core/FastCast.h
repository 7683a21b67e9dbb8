#pragma once
// dynamic_cast with its answer remembered per (dynamic type of the object, asked type): the
// component lookups ask the same few questions thousands of times while a board is built,
// and the runtime's cast walks the class tree every time.
//
// The answer kept is the offset from the source pointer to the asked type (or "not one").
// That offset is fixed by the object's complete type as long as the source type occurs once
// in it, which holds for every class of ours (Object, Component, a piece: single bases; the
// handler interfaces are side bases without an Object of their own).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

struct CastAnswer {
    const std::type_info* type;  // the object's dynamic type; null: a free slot
    std::ptrdiff_t offset;       // source pointer to the asked type, or kNotA
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
// Per (asked type, source type); answers past this many dynamic types are worked out each
// time instead of kept.
inline constexpr std::size_t kCastSlots = 32;

template <class To, class From>
struct CastAnswers {
    // Zero-initialised plain data: one table per thread, no guard on access.
    static thread_local inline CastAnswer slots[kCastSlots] = {};
};

inline std::size_t CastSlotOf(const std::type_info* t) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(t) * 0x9E3779B97F4A7C15ull) >> 59) % kCastSlots;
}

}  // namespace detail

// Same result as dynamic_cast<To*>(p).
template <class To, class From>
To* FastCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "FastCast needs a polymorphic source type");
    if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
        return p;
    } else {
        if (!p) return nullptr;
        const std::type_info* dyn = &typeid(*p);
        detail::CastAnswer* slots = detail::CastAnswers<std::remove_cv_t<To>, std::remove_cv_t<From>>::slots;
        std::size_t i = detail::CastSlotOf(dyn);
        for (std::size_t n = 0; n < detail::kCastSlots; ++n, i = (i + 1) % detail::kCastSlots) {
            detail::CastAnswer& s = slots[i];
            if (s.type == dyn) {
                if (s.offset == detail::kNotA) return nullptr;
                return reinterpret_cast<To*>(reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(s.offset));
            }
            if (!s.type) {
                To* r = dynamic_cast<To*>(p);
                s.offset = r ? static_cast<std::ptrdiff_t>(reinterpret_cast<std::uintptr_t>(r) -
                                                           reinterpret_cast<std::uintptr_t>(p))
                             : detail::kNotA;
                s.type = dyn;
                return r;
            }
        }
        return dynamic_cast<To*>(p);
    }
}

}  // namespace engine
