// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// A value's bits read as another type of the same size. std::bit_cast where
// the C++ library has it; the compiler's builtin, which std::bit_cast wraps,
// where it does not (the libc++ of Emscripten 3.1.6, Debian 12's, has none).
#pragma once

#include <bit>
#include <type_traits>

namespace velmora {

template <typename To, typename From> constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace velmora
